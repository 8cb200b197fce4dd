#include "data/HLFuncsDBCoreConnection.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/users/widgets/FormUserEdit.h"

namespace hl {

bool HLOpenUserDialog(QWidget* owner, const std::string& nr) {
    THLADConnection* connection = HLDBConnectionOrMain(nullptr);
    return connection && !nr.empty() && ShowUserEdit(owner, nr, std::string(), std::string(), *connection, {});
}

} // namespace hl
