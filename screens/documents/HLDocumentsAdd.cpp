#include "screens/documents/HLDocumentsAdd.h"

#include "model/documents/HLFuncsDMS.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "platform/HLAssociatedProgram.h"
#include "platform/HLProcess.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace hl {

namespace {
constexpr int HLTextEditWaitMs = 65535;
} // namespace

namespace {

THLDocumentDialogOpener& Opener() {
    static THLDocumentDialogOpener opener;
    return opener;
}

} // namespace

void HLSetDocumentDialogOpener(THLDocumentDialogOpener opener) {
    Opener() = std::move(opener);
}

bool HLHasDocumentDialogOpener() {
    return static_cast<bool>(Opener());
}

std::vector<std::string> HLAddFilesAsDocuments(const std::vector<std::string>& files, const THLDocumentPresets& presets,
                                               THLADConnection* connection) {
    std::vector<std::string> added;
    for (const std::string& file : files) {
        if (Opener()) {
            const std::string nr = Opener()(file, presets);
            if (nr.empty()) break; // cancelled: the remaining files too
            added.push_back(nr);
            continue;
        }
        // kept in the database: no server folder of any settings is read
        const std::string nr = AddDocumentFromFile(
            file, presets.Title, presets.Client_Nr, presets.Project_Nr, presets.Todo_Nr, presets.DocumentFolder_Nr,
            std::string(), dtDatabase, nullptr, presets.Tablename, presets.Object_Nr, connection);
        if (!nr.empty()) added.push_back(nr);
    }
    return added;
}

bool HLEditTextFile(const std::string& file) {
    const std::vector<std::string> argv = HLAssociatedProgramCommand(file);
    return !argv.empty() && HLRunProcess(argv, HLTextEditWaitMs, THLProcessOutput::Discard).Started;
}

std::string HLAddTextAsDocument(const std::string& text, const std::string& prefix, THLDocumentPresets presets,
                                const THLDocumentFileAdd& add, const THLTextEditorRunner& editor) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string guid = CreateGUIDString();
    guid.erase(std::remove_if(guid.begin(), guid.end(), [](char c) { return c == '{' || c == '}'; }), guid.end());
    const fs::path file = fs::temp_directory_path(ec) / (prefix + guid + ".txt");
    {
        std::ofstream out(file, std::ios::binary);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
        out << text;
        if (!text.empty() && text.back() != '\n') out << '\n';
    }
    const std::string path = file.string();
    struct TRemove {
        fs::path File;
        ~TRemove() {
            std::error_code e;
            fs::remove(File, e);
        }
    } remove{file};
    if (!fs::exists(file, ec) || !add) return std::string();
    const bool started = editor ? editor(path) : HLEditTextFile(path);
    if (!started) return std::string();
    presets.LinksAllowed = false;
    presets.TypeFixed = true;
    presets.DocumentType = dtDatabase;
    presets.Title.clear();
    return add(path, presets);
}

std::string HLNewDocument(const THLDocumentPresets& presets) {
    return Opener() ? Opener()(std::string(), presets) : std::string();
}

THLDocumentPresets HLDocumentPresetsFor(const std::string& client_nr, const std::string& project_nr,
                                        const std::string& todo_nr) {
    THLDocumentPresets presets;
    presets.Client_Nr = client_nr;
    presets.Project_Nr = project_nr;
    presets.Todo_Nr = todo_nr;
    return presets;
}

bool HLIsMailFile(const std::string& path) {
    const std::string ext = LowerCase(std::filesystem::path(path).extension().string());
    return ext == ".eml" || ext == ".msg";
}

THLDocumentType HLEmailDocumentType(int importMode) {
    switch (importMode) {
    case 1:
        return dtLinkServer;
    case 2:
        return dtLinkServerHierarchic;
    default:
        return dtDatabaseReadOnly;
    }
}

std::string HLWriteMessageToTempFile(const std::string& bytes, const std::string& subject) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string guid = CreateGUIDString();
    guid.erase(std::remove_if(guid.begin(), guid.end(), [](char c) { return c == '{' || c == '}'; }), guid.end());
    std::size_t cut = std::min<std::size_t>(40, subject.size());
    while (cut > 0 && cut < subject.size() && (static_cast<unsigned char>(subject[cut]) & 0xC0) == 0x80) --cut;
    const std::string name = "email_" + MakeValidFileName(subject.substr(0, cut), false, false) + "_" + guid + ".eml";
    const fs::path file = fs::temp_directory_path(ec) / name;
    if (ec) return std::string();
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::string();
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool ok = ::close(fd) == 0 && written == bytes.size();
    if (!ok) {
        fs::remove(file, ec);
        return std::string();
    }
    return file.string();
}

} // namespace hl
