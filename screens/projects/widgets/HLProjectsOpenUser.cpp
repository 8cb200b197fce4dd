#include "funcs/HLFuncsDesktopContext.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/qdHLTreeUsers.h"

namespace hl {

bool HLProjectsOpenUser(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                        const std::string& user_nr) {
    THLADConnection* connection = HLContextConnection(context);
    // the dialog as the user lists open it: the workgroup mode, password rules and telephony of the library
    return connection &&
           ShowUserEdit(owner, user_nr, std::string(), std::string(), *connection, HLUsersListDialogsFor(context));
}

} // namespace hl
