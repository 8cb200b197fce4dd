#include "screens/library/widgets/HLDesktopLibraryParts.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/telephony/HLFuncsCTI.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"

namespace hl {

void HLLibraryInstallUsers(THLDesktopLibrary::TState& s) {
    THLUserEditEnvironment env = HLUserEditEnvironmentOf(s.Context);
    // The telephony switch of the user's own record changed: the line follows it.
    env.OwnTelephonyChanged = [&s](bool telephony, bool) {
        if (!s.CTI) return;
        s.CTI->SetUserHasCTI(telephony);
        s.CTI->LineRestart(true);
    };
    HLInstallUsersListDialogs(env);
    // the user picker's new button opens the user dialog too
    HLUsersConnectPickerDialog(*s.Context->Services, env);
}

void HLLibraryRemoveUsers() {
    HLInstallUsersListDialogs(std::nullopt);
}

bool HLLibraryUsers(const THLDesktopLibrary::TState& s) {
    return HLUsersListDialogs().has_value() && s.Context->Services->NewUser.has_value();
}

} // namespace hl
