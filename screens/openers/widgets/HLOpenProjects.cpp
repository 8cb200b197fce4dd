/*
 * Opens the edit dialog of an existing project by its number, in an environment made of the
 * context and its connection.
 */
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"

namespace hl {

bool HLOpenProjectDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                         const std::string& nr) {
    std::string project_nr = nr;
    THLProjectDialogEnv env;
    env.Context = context;
    env.Connection = HLContextConnection(context);
    // The environment is moved into the form only if the number is not empty.
    return !project_nr.empty() && ShowProjectEdit(owner, project_nr, std::string(), std::string(), std::move(env));
}

} // namespace hl
