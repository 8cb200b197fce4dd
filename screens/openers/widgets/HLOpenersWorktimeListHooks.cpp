// The work-time lists' hooks to the dialogs of the users, work-time master data and documents areas.
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/documents/widgets/FormReminderEdit.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "screens/worktime/widgets/qdWTListHooks.h"
#include "screens/worktimemaster/widgets/FormWTVacationAccountEdit.h"

namespace hl {

void HLInstallWorktimeListHooks(const std::shared_ptr<const THLDesktopContext>& context) {
    THLWTListHooks& hooks = HLWTListHooks();
    hooks.OpenUser = [context](QWidget* owner, const std::string& user_nr, THLADConnection& connection) {
        ShowUserEdit(owner, user_nr, std::string(), std::string(), connection, HLUsersListDialogsFor(context));
    };
    hooks.OpenVacationAccount = [context](QWidget* owner, const std::string& nr, THLADConnection& connection,
                                          const THLUserContext& user) {
        return ShowWTVacationaccountEdit(owner, nr, &connection, &user, HLContextSystemSettings(context), context);
    };
    hooks.AddReminder = [context](QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                                  const std::string& tablename, const std::string& object_nr,
                                  const std::string& objecttext) {
        std::string reminder;
        ShowReminderEdit(owner, &connection, user, context, reminder, objecttext, tablename, object_nr);
    };
}

} // namespace hl
