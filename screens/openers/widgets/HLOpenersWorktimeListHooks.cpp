// The work-time lists' hooks to the dialogs of the users and work-time master data areas, and the new reminder of a
// record that every list of the context offers.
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
    services.NewReminder = [weak](QWidget* owner, const std::string& table, const std::string& key,
                                  const std::string& text, const std::string& memo) {
        const std::shared_ptr<const THLDesktopContext> c = weak.lock();
        std::string reminder;
        return c && ShowReminderEdit(owner, c->Connections.Main, c->User.Context(), c, reminder, text, table, key, "",
                                     0, memo);
    };
}

} // namespace hl
