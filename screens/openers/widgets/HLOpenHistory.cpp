#include "screens/history/widgets/FormNoteEdit.h"
#include "screens/openers/widgets/HLOpenDialogs.h"

namespace hl {

bool HLOpenNoteDialog(QWidget* owner, const std::string& nr) {
    if (nr.empty()) return false;
    THLNoteEditArgs args;
    args.Note_Nr = nr;
    return ShowNoteEdit(owner, args);
}

} // namespace hl
