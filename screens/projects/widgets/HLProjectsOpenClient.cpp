/*
 * Shows the client dialog and returns its result. The context goes into both the dialog's and the
 * clients' part of the environment, while client_nr is handed on by reference as the caller's own
 * string.
 */
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"

namespace hl {

bool HLProjectsOpenClient(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                          std::string& client_nr) {
    THLClientEditEnvironment env;
    env.Dialog.Context = context;
    env.Dialog.Connection = HLContextConnection(context);
    env.Clients.Context = context;
    return ShowClientEdit(owner, client_nr, true, std::move(env));
}

} // namespace hl
