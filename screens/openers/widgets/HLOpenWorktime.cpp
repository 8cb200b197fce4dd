/*
 * Opens the edit dialog of a vacation request by its number, with the connection, user and system
 * settings of the context.
 */
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/worktime/widgets/FormWTVacationRequestEdit.h"

namespace hl {

bool HLOpenVacationRequestDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                                 const std::string& nr) {
    THLADConnection* connection = HLContextConnection(context);
    // Without a connection or with an empty number the form is not called and the result is false.
    return connection && !nr.empty() &&
           ShowVacationRequestEdit(owner, nr, connection, &HLContextUser(context), HLContextSystemSettings(context),
                                   context);
}

} // namespace hl
