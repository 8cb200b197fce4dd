/*
 * Opens the edit dialog of a project item by its number, with the connection, user and system
 * settings of the context.
 */
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/prices/widgets/FormProjectItemEdit.h"

namespace hl {

bool HLOpenProjectItemDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                             const std::string& nr) {
    THLADConnection* connection = HLContextConnection(context);
    if (!connection || nr.empty()) return false;
    // The form gets a local copy of the key, made only after the connection and number have passed
    // the test.
    std::string key = nr;
    return ShowProjectItemEdit(owner, key, std::string(), std::string(), std::string(), 0, 0, 0, false, connection,
                               &HLContextUser(context), nullptr, HLContextSystemSettings(context), context);
}

} // namespace hl
