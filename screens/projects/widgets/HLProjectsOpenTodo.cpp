/*
 * Shows the task dialog with project, client and user preset. The task number starts empty and
 * stays local, so the caller gets only the dialog's result and not the number of a task created
 * there.
 */
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"
#include "screens/tasks/widgets/FormTodoEdit.h"

namespace hl {

bool HLProjectsOpenNewTodo(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                           const std::string& project_nr, const std::string& client_nr, const std::string& user_nr) {
    THLTodoNewTask presets;
    presets.Project_Nr = project_nr;
    presets.Client_Nr = client_nr;
    presets.User_Nr = user_nr;
    std::string todo_nr;
    THLTodoDialogEnv env;
    env.Context = context;
    env.Connection = HLContextConnection(context);
    return ShowTodoEdit(owner, todo_nr, presets, true, false, std::move(env));
}

} // namespace hl
