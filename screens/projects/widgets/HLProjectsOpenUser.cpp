#include "data/HLFuncsDBCoreConnection.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"
#include "screens/users/widgets/FormUserEdit.h"

namespace hl {

bool HLProjectsOpenUser(QWidget* owner, const std::string& user_nr) {
    THLADConnection* connection = HLDBConnectionOrMain(nullptr);
    return connection && ShowUserEdit(owner, user_nr, std::string(), std::string(), *connection, {});
}

} // namespace hl
