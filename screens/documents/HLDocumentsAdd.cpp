#include "screens/documents/HLDocumentsAdd.h"

#include "model/documents/HLFuncsDMS.h"

namespace hl {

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
        const std::string nr = AddDocumentFromFile(file, presets.Title, presets.Client_Nr, presets.Project_Nr,
                                                   presets.Todo_Nr, presets.DocumentFolder_Nr, std::string(),
                                                   dtDatabase, presets.Tablename, presets.Object_Nr, connection);
        if (!nr.empty()) added.push_back(nr);
    }
    return added;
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

} // namespace hl
