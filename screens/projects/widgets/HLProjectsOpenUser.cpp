#include "funcs/HLFuncsDesktopContext.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"
#include "screens/users/widgets/FormUserEdit.h"

namespace hl {

bool HLProjectsOpenUser(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                        const std::string& user_nr) {
    THLADConnection* connection = HLContextConnection(context);
    return connection &&
           ShowUserEdit(owner, user_nr, std::string(), std::string(), *connection, HLUserEditEnvironmentOf(context));
}

} // namespace hl
