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
    // the context holds its services, so the services hold the context weakly
    THLDesktopServices& services = *context->Services;
    const std::weak_ptr<const THLDesktopContext> weak = context;
    services.OpenEmployee = [weak](QWidget* owner, const std::string& user_nr, THLADConnection& connection) {
        if (const std::shared_ptr<const THLDesktopContext> c = weak.lock())
            ShowUserEdit(owner, user_nr, std::string(), std::string(), connection, HLUsersListDialogsFor(c));
    };
    services.OpenVacationAccount = [weak](QWidget* owner, const std::string& nr, THLADConnection& connection,
                                          const THLUserContext& user) {
        const std::shared_ptr<const THLDesktopContext> c = weak.lock();
        return c && ShowWTVacationaccountEdit(owner, nr, &connection, &user, HLContextSystemSettings(c), c);
    };
    services.AddRecordReminder = [weak](QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                                        const std::string& tablename, const std::string& object_nr,
                                        const std::string& objecttext) {
        if (const std::shared_ptr<const THLDesktopContext> c = weak.lock()) {
            std::string reminder;
            ShowReminderEdit(owner, &connection, user, c, reminder, objecttext, tablename, object_nr);
        }
    };
}

} // namespace hl
