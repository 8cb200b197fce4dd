// The desktop's dialogs of the time measurement with the history entry dialog of the history area and the project
// selection dialog of the project area.
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/history/widgets/FormHistoryEdit.h"
#include "screens/projects/widgets/FormHLPickerProject.h"
#include "screens/timestamps/widgets/qdHLTimeMeasureDialogs.h"

#include <memory>

namespace hl {

void HLInstallTimeMeasureDialogs(const std::shared_ptr<const THLDesktopContext>& context) {
    auto dialogs = std::make_shared<THLTimeMeasureDialogsQt>();
    dialogs->Env.Context = context;
    dialogs->Env.Connection = HLContextConnection(context);
    dialogs->HistoryEdit = [context](QWidget* owner, const std::string& projectNr, const std::string& timesNr,
                                     const std::string& text, bool atStart) {
        THLHistoryEditArgs args;
        args.Project_Nr = projectNr;
        args.Times_Nr = timesNr;
        args.Text = text;
        args.AutoCommentPos = atStart ? acpStart : acpStop;
        args.ProjectSelectable = false; // the entry of the project started or stopped
        THLHistoryDialogEnv env;
        env.Connection = HLContextConnection(context);
        env.User = &HLContextUser(context);
        env.Opener = context;
        return ShowHistoryEdit(owner, args, env);
    };
    dialogs->ProjectPicker = [context](QWidget* owner, const std::string& caption, const std::string& prompt,
                                       const std::string& clientNr, std::string& projectNr) {
        std::string project, user, client = clientNr;
        if (!ShowProjectPicker(owner, project, user, prompt, caption, std::string(), HLDefaultProjectDisplayOptions,
                               std::string(), client, HLProjectsEnvironmentOf(context)) ||
            project.empty())
            return false;
        projectNr = project;
        return true;
    };
    HLSetTimeMeasureDialogs(std::move(dialogs));
}

} // namespace hl
