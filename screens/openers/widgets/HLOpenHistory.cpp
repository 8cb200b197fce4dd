/*
 * Opens the edit dialog of an existing note by its number, handed over in THLNoteEditArgs; an
 * empty number returns false before the context is asked for anything.
 */
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/history/widgets/FormNoteEdit.h"
#include "screens/openers/widgets/HLOpenDialogs.h"

namespace hl {

bool HLOpenNoteDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner, const std::string& nr) {
    if (nr.empty()) return false;
    THLNoteEditArgs args;
    args.Note_Nr = nr;
    return ShowNoteEdit(owner, args, HLContextConnection(context), &HLContextUser(context), context);
}

} // namespace hl
