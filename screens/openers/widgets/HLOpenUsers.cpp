#include "funcs/HLFuncsDesktopContext.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/qdHLTreeUsers.h"

namespace hl {

bool HLOpenUserDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner, const std::string& nr) {
    THLADConnection* connection = HLContextConnection(context);
    // the dialog as the user lists open it: the workgroup mode, password rules and telephony of the library
    const THLUserEditEnvironment env = HLUsersListDialogsFor(context);
    return connection && !nr.empty() && ShowUserEdit(owner, nr, std::string(), std::string(), *connection, env);
}

} // namespace hl
