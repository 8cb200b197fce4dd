#include "screens/library/widgets/HLDesktopLibraryParts.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/telephony/HLFuncsCTI.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"

namespace hl {

void HLLibraryInstallUsers(THLDesktopLibrary::TState& s) {
    THLUserEditEnvironment env;
    env.Context = s.Context;
    if (const TSysConfiguration* sys = s.Context->Settings.System) {
        env.WorkgroupMode = sys->ModuleActiveWorkgroups ? sys->WorkgroupMode : hlwmOff;
        env.ProjecttimeModule = sys->ModuleActiveProjecttimes();
        env.WorktimeModule = sys->ModuleActiveWorktimes();
        env.PasswordComplexity = sys->PasswordComplexity;
        env.PasswordMinimumLength = sys->PasswordMinimumLength;
    }
    // The telephony switch of the user's own record changed: the line follows it.
    env.OwnTelephonyChanged = [&s](bool telephony, bool) {
        if (!s.CTI) return;
        s.CTI->SetUserHasCTI(telephony);
        s.CTI->LineRestart(true);
    };
    HLInstallUsersListDialogs(env);
    // the user picker's new button opens the user dialog too
    HLUsersConnectPickerDialog(env);
}

void HLLibraryRemoveUsers() {
    HLInstallUsersListDialogs(std::nullopt);
    TFrmQDHLPickerUser::NewUserDialog = nullptr;
}

bool HLLibraryUsers() {
    return HLUsersListDialogs().has_value() && static_cast<bool>(TFrmQDHLPickerUser::NewUserDialog);
}

} // namespace hl
