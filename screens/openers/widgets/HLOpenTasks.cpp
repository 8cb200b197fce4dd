#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/tasks/widgets/FormTodoEdit.h"

namespace hl {

bool HLOpenTodoDialog(QWidget* owner, const std::string& nr) {
    return !nr.empty() && EditTodoModal(owner, nr, false, THLTodoDialogEnv());
}

} // namespace hl
