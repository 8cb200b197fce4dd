#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/worktime/widgets/FormWTVacationRequestEdit.h"

namespace hl {

bool HLOpenVacationRequestDialog(QWidget* owner, const std::string& nr) {
    THLADConnection* connection = HLDBConnectionOrMain(nullptr);
    return connection && !nr.empty() && ShowVacationRequestEdit(owner, nr, connection, &HLCurrentUser());
}

} // namespace hl
