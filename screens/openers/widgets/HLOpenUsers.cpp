/*
 * Opens the edit dialog of a user by its number.
 */
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/users/widgets/FormUserEdit.h"

namespace hl {

bool HLOpenUserDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner, const std::string& nr) {
    THLADConnection* connection = HLContextConnection(context);
    // The form takes the connection by reference, so the null test has to stand before the
    // dereference.
    return connection && !nr.empty() &&
           ShowUserEdit(owner, nr, std::string(), std::string(), *connection, HLUserEditEnvironmentOf(context));
}

} // namespace hl
