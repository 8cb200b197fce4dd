// The drop of mails and files on the task list.
#include "screens/tasks/HLTodoMailDrop.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "exchange/HLImportMail.h"
#include "model/documents/HLFuncsDMSImport.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace hl {

namespace fs = std::filesystem;

namespace {

// A dropped message saved as a temporary mail file, removed when the scope ends.
class TDroppedMessage {
public:
    // The bytes are written unchanged in binary mode, since the import reads the message back from
    // this path. The eight characters taken from a new GUID string keep the names of several
    // dropped messages apart.
    explicit TDroppedMessage(const std::string& bytes)
        : fPath((fs::path(GetTempDir()) / ("email_" + CreateGUIDString().substr(1, 8) + ".eml")).string()) {
        std::ofstream out(fPath, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The overload with an error code does not throw when the file can't be removed, so leaving
    // the scope can't fail here.
    ~TDroppedMessage() {
        std::error_code ignored;
        fs::remove(fPath, ignored);
    }
    // Not copyable: two objects with one path would let the first destructor delete the file under
    // the other.
    TDroppedMessage(const TDroppedMessage&) = delete;
    TDroppedMessage& operator=(const TDroppedMessage&) = delete;
    const std::string& Path() const { return fPath; }

private:
    std::string fPath;
};

} // namespace

bool HLTodoDropIsMailFile(const std::string& path) {
    // Lower-casing makes "Brief.EML" count as a mail. A file named just ".eml" has no extension
    // for std::filesystem and so counts as a document.
    const std::string extension = LowerCase(fs::path(path).extension().string());
    return extension == ".eml" || extension == ".msg";
}

// clientNr and projectNr are taken by value because the project question writes its answer into
// them.
THLTodoDropResult HLTodoDrop(const THLOpsContext& ctx, const THLTodoDropData& data, std::string clientNr,
                             std::string projectNr, bool openDialogOnDropOfEmails,
                             const THLTodoDropProjectQuestion& askProject) {
    THLTodoDropResult result;
    if (data.Empty()) return result;
    std::vector<std::string> mails, files;
    for (const std::string& dropped : data.Files) {
        std::error_code e;
        // The target of a link decides whether it is a mail or a document. A link whose target is
        // gone sets e in canonical and ends up in Errors under the dropped name; the other items
        // go on.
        const fs::path target = fs::is_symlink(dropped, e) ? fs::canonical(dropped, e) : fs::path(dropped);
        if (e || !fs::exists(target, e)) {
            result.Errors.push_back(ExtractFileName(dropped) + ": Datei nicht gefunden.");
            continue;
        }
        (HLTodoDropIsMailFile(target.string()) ? mails : files).push_back(target.string());
    }
    // This chooses only the wording of the question: one mail file together with one document asks
    // for a document, while a dropped message makes it a mail question.
    const bool mailDrop = !data.Messages.empty() || (!mails.empty() && files.empty());
    // When no item could be found, the user isn't asked for a project; the result carries just the
    // errors.
    if (mails.empty() && files.empty() && data.Messages.empty()) return result;
    if (HLCheckGuidEmpty(projectNr)) {
        const bool asMail = mailDrop;
        if (!askProject ||
            !askProject(asMail ? "E-Mail hinzufügen" : "Dokument hinzufügen",
                        asMail ? "Bitte wählen Sie ein Projekt dem Sie die E-Mail als Aufgabe hinzufügen "
                                 "möchten."
                               : "Bitte wählen Sie ein Projekt dem Sie das Dokument als Aufgabe hinzufügen "
                                 "möchten.",
                        clientNr, projectNr) ||
            HLCheckGuidEmpty(projectNr))
            return result;
    }
    const THLMailImportContext mailCtx{ctx.Connection, ctx.User, ctx.Owner};
    auto addMail = [&](const std::string& file) {
        std::string error;
        const std::string nr = HLCreateTaskFromMailFile(mailCtx, file, clientNr, projectNr, error);
        if (nr.empty())
            result.Errors.push_back(error);
        else
            result.Tasks.push_back(nr);
    };
    // The temporary file exists for one pass of the loop, so the import has to be finished with it
    // when addMail returns.
    for (const std::string& message : data.Messages) {
        const TDroppedMessage file(message);
        addMail(file.Path());
    }
    for (const std::string& mail : mails) addMail(mail);
    // Counted before the documents add their tasks. Two mails of which one fails give one task but
    // open no dialog, because the number of dropped mails must be one as well.
    const std::size_t mailTasks = result.Tasks.size();
    if (openDialogOnDropOfEmails && mailTasks == 1 && data.Messages.size() + mails.size() == 1) {
        result.OpenTask = result.Tasks.front();
        result.OpenDelayMs = 100;
    }
    std::string lastFileTask;
    for (const std::string& file : files) {
        const std::string nr = CreateTaskFromFile(ctx, file, projectNr, 1, kHLDocumentsDocumentFolder);
        if (nr.empty()) {
            result.Errors.push_back(ExtractFileName(file) + ": keine Aufgabe angelegt.");
            continue;
        }
        result.Tasks.push_back(nr);
        lastFileTask = nr;
    }
    // Runs after the mail case and replaces its choice: one mail plus one document opens the
    // document's task after 10 ms, not the mail's after 100.
    if (!lastFileTask.empty()) {
        result.OpenTask = lastFileTask;
        result.OpenDelayMs = 10;
    }
    return result;
}

} // namespace hl
