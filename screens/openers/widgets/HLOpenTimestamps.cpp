/*
 * Opens the edit dialog of a timestamp by its number; the number is tested first, so an empty one
 * returns false before the environment is built.
 */
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/timestamps/widgets/FormTimeEdit.h"

namespace hl {

bool HLOpenTimestampDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                           const std::string& nr) {
    return !nr.empty() && ShowTimeEdit(owner, nr, std::string(), acpNone, true, HLTimestampDialogEnvOf(context));
}

} // namespace hl
