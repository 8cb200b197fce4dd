#include "data/HLFuncsDBCoreConnection.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/worktimemaster/widgets/FormWTOrgEdit.h"

namespace hl {

namespace {

template <class TShow> bool Open(const std::string& nr, TShow show) {
    THLADConnection* connection = HLDBConnectionOrMain(nullptr);
    return connection && !nr.empty() && show(*connection);
}

} // namespace

bool HLOpenCompanysiteDialog(QWidget* owner, const std::string& nr) {
    return Open(nr, [&](THLADConnection& c) { return ShowWTCompanysiteEdit(owner, nr, c); });
}
bool HLOpenDepartmentDialog(QWidget* owner, const std::string& nr) {
    return Open(nr, [&](THLADConnection& c) { return ShowWTDepartmentEdit(owner, nr, c); });
}
bool HLOpenWorkplaceDialog(QWidget* owner, const std::string& nr) {
    return Open(nr, [&](THLADConnection& c) { return ShowWTWorkplaceEdit(owner, nr, c); });
}

} // namespace hl
