/*
 * Fills the arguments of the history and the note dialog from the given numbers and shows them.
 * Both dialogs get the connection, a pointer to the context's user and the context itself.
 */
#include "core/HLIncludesEnums.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/history/widgets/FormHistoryEdit.h"
#include "screens/history/widgets/FormNoteEdit.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"

namespace hl {

bool HLProjectsOpenNewHistory(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                              const std::string& project_nr, const std::string& client_nr, const std::string& user_nr) {
    THLHistoryEditArgs args;
    args.Project_Nr = project_nr;
    args.Client_Nr = client_nr;
    args.User_Nr = user_nr;
    THLHistoryDialogEnv env;
    env.Connection = HLContextConnection(context);
    env.User = &HLContextUser(context);
    env.Opener = context;
    return ShowHistoryEdit(owner, args, env);
}

bool HLProjectsOpenNewNote(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner, int objectKind,
                           const std::string& project_nr, const std::string& client_nr) {
    THLNoteEditArgs args;
    // Only the value 2 attaches the note to the project; 0, 1 or 3 all give a client note. Both
    // numbers are passed either way, so a project note still carries its client.
    args.AddForObject = objectKind == 2 ? hlobjProject : hlobjClient;
    args.Project_Nr = project_nr;
    args.Client_Nr = client_nr;
    return ShowNoteEdit(owner, args, HLContextConnection(context), &HLContextUser(context), context);
}

} // namespace hl
