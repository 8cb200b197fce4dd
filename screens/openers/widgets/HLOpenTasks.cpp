#include "funcs/HLFuncsDesktopContext.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/tasks/widgets/FormTodoEdit.h"

namespace hl {

bool HLOpenTodoDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner, const std::string& nr) {
    THLTodoDialogEnv env;
    env.Context = context;
    env.Connection = HLContextConnection(context);
    return !nr.empty() && EditTodoModal(owner, nr, false, std::move(env));
}

} // namespace hl
