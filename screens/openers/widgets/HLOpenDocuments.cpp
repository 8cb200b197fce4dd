/*
 * Opens the edit dialog of a document by its number, with the connection, user and system settings
 * of the context.
 */
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/documents/widgets/FormDocumentEdit.h"
#include "screens/openers/widgets/HLOpenDialogs.h"

namespace hl {

bool HLOpenDocumentDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                          const std::string& nr) {
    THLADConnection* connection = HLContextConnection(context);
    // The tests run left to right, so the form is reached only with a connection and a number.
    return connection && !nr.empty() &&
           ShowDocumentEditByLink(owner, nr, connection, &HLContextUser(context), HLContextSystemSettings(context),
                                  context);
}

} // namespace hl
