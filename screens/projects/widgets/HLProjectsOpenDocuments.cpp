#include "screens/documents/HLDocumentsAdd.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"

namespace hl {

bool HLProjectsOpenNewDocument(QWidget*, const std::string& project_nr, const std::string& client_nr,
                               const std::string&) {
    return !HLNewDocument(HLDocumentPresetsFor(client_nr, project_nr)).empty();
}

bool HLProjectsAddDocument(const std::string& file, const std::string& project_nr, const std::string& client_nr) {
    return !HLAddFilesAsDocuments({file}, HLDocumentPresetsFor(client_nr, project_nr)).empty();
}

} // namespace hl
