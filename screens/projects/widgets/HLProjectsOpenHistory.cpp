#include "core/HLIncludesEnums.h"
#include "screens/history/widgets/FormHistoryEdit.h"
#include "screens/history/widgets/FormNoteEdit.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"

namespace hl {

bool HLProjectsOpenNewHistory(QWidget* owner, const std::string& project_nr, const std::string& client_nr,
                              const std::string& user_nr) {
    THLHistoryEditArgs args;
    args.Project_Nr = project_nr;
    args.Client_Nr = client_nr;
    args.User_Nr = user_nr;
    return ShowHistoryEdit(owner, args);
}

bool HLProjectsOpenNewNote(QWidget* owner, int objectKind, const std::string& project_nr,
                           const std::string& client_nr) {
    THLNoteEditArgs args;
    args.AddForObject = objectKind == 2 ? hlobjProject : hlobjClient;
    args.Project_Nr = project_nr;
    args.Client_Nr = client_nr;
    return ShowNoteEdit(owner, args);
}

} // namespace hl
