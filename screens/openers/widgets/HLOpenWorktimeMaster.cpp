/*
 * Opens the dialogs of company sites, departments and workplaces. The three openers differ only in
 * the form they call; the shared Open template gets the connection and does the checks.
 */
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/worktimemaster/widgets/FormWTOrgEdit.h"

namespace hl {

namespace {

// Calls show with the connection only if there is one and the number is not empty, otherwise
// returns false. The number is only tested here; each lambda takes it from its own opener.
template <class TShow>
bool Open(const std::shared_ptr<const THLDesktopContext>& context, const std::string& nr, TShow show) {
    THLADConnection* connection = HLContextConnection(context);
    return connection && !nr.empty() && show(*connection);
}

} // namespace

bool HLOpenCompanysiteDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                             const std::string& nr) {
    return Open(context, nr, [&](THLADConnection& c) { return ShowWTCompanysiteEdit(owner, nr, c, context); });
}
bool HLOpenDepartmentDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                            const std::string& nr) {
    return Open(context, nr, [&](THLADConnection& c) { return ShowWTDepartmentEdit(owner, nr, c, context); });
}
bool HLOpenWorkplaceDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                           const std::string& nr) {
    return Open(context, nr, [&](THLADConnection& c) { return ShowWTWorkplaceEdit(owner, nr, c, context); });
}

} // namespace hl
