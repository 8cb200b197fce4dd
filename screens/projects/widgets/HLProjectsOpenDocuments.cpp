#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/documents/HLDocumentsAdd.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"

namespace hl {

// Documents are added only by a user who may create them.
bool HLProjectsOpenNewDocument(QWidget*, const std::string& project_nr, const std::string& client_nr,
                               const std::string&) {
    return HLUserHasRight(HLCurrentUser(), hlrights::NewDocument) &&
           !HLNewDocument(HLDocumentPresetsFor(client_nr, project_nr)).empty();
}

bool HLProjectsAddDocument(const std::string& file, const std::string& project_nr, const std::string& client_nr) {
    return HLUserHasRight(HLCurrentUser(), hlrights::NewDocument) &&
           !HLAddFilesAsDocuments({file}, HLDocumentPresetsFor(client_nr, project_nr)).empty();
}

} // namespace hl
