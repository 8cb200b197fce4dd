#include "funcs/HLFuncsDesktopContext.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/timestamps/widgets/FormTimeEdit.h"

namespace hl {

bool HLOpenTimestampDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                           const std::string& nr) {
    THLTimestampDialogEnv env;
    env.Context = context;
    env.Connection = HLContextConnection(context);
    return !nr.empty() && ShowTimeEdit(owner, nr, std::string(), acpNone, true, env);
}

} // namespace hl
