#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/prices/widgets/FormProjectItemEdit.h"

namespace hl {

bool HLOpenProjectItemDialog(QWidget* owner, const std::string& nr) {
    THLADConnection* connection = HLDBConnectionOrMain(nullptr);
    if (!connection || nr.empty()) return false;
    std::string key = nr;
    return ShowProjectItemEdit(owner, key, std::string(), std::string(), std::string(), 0, 0, 0, false, connection,
                               &HLCurrentUser());
}

} // namespace hl
