/*
 * Both ways to a new document ask for the NewDocument right first: without it && stops there, so
 * no dialog opens and no file is added.
 */
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "screens/documents/HLDocumentsAdd.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"

namespace hl {

// Documents are added only by a user who may create them.
bool HLProjectsOpenNewDocument(const std::shared_ptr<const THLDesktopContext>& context, QWidget*,
                               const std::string& project_nr, const std::string& client_nr, const std::string&) {
    return HLContextHasRight(context, hlrights::NewDocument) &&
           !HLNewDocument(HLDocumentPresetsFor(client_nr, project_nr)).empty();
}

// The one file travels as a list of one, and a non-empty result counts as success. The presets
// take the client before the project, the reverse of this parameter order.
bool HLProjectsAddDocument(const std::shared_ptr<const THLDesktopContext>& context, const std::string& file,
                           const std::string& project_nr, const std::string& client_nr) {
    return HLContextHasRight(context, hlrights::NewDocument) &&
           !HLAddFilesAsDocuments({file}, HLDocumentPresetsFor(client_nr, project_nr), HLContextConnection(context))
                .empty();
}

} // namespace hl
