#include "screens/projects/widgets/HLProjectsAreaOpeners.h"
#include "screens/tasks/widgets/FormTodoEdit.h"

namespace hl {

bool HLProjectsOpenNewTodo(QWidget* owner, const std::string& project_nr, const std::string& client_nr,
                           const std::string& user_nr) {
    THLTodoNewTask presets;
    presets.Project_Nr = project_nr;
    presets.Client_Nr = client_nr;
    presets.User_Nr = user_nr;
    std::string todo_nr;
    return ShowTodoEdit(owner, todo_nr, presets, true, false, THLTodoDialogEnv());
}

} // namespace hl
