/*
 * Sets up the employment list by handing its commands one callback for each question they put to
 * the user: the new and edit dialogs, the closing date and the user to copy to. The callbacks read
 * the listed user, the connection and the context when they run, not when they are set.
 */
#include "screens/worktimemaster/widgets/qdWTTreeEmployments.h"

#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/worktimemaster/widgets/FormWTEmploymentEdit.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"

namespace hl {

TqdWTTreeEmployments::TqdWTTreeEmployments(THLADConnection& connection, const THLUserContext& user, QWidget* parent)
    : TqdWTList("TqdWTTreeEmployments", kWTEmploymentsTreeGUID, "Beschäftigungen", parent), fConnection(connection),
      fDefinition(connection) {
    Core().KeyField = "employment_nr";
    Core().Options.Include(hlopActionDisabledPrint);
    fCommands = std::make_unique<THLWTEmploymentCommands>(Core(), fDefinition, user, connection);
    // The callbacks keep only this address, so the caller's user context has to outlive the list.
    const THLUserContext* u = &user;
    // MasterUser_nr is read at the moment of the call, so a new employment belongs to the user set
    // last through SetMasterUser_nr.
    fCommands->OpenNew = [this, u](std::string& key) {
        return ShowWTEmploymentNew(this, key, fDefinition.MasterUser_nr, &fConnection, u,
                                   HLContextSystemSettings(Core().UsedContext()), Core().Context);
    };
    fCommands->OpenEdit = [this, u](const std::string& key) {
        return ShowWTEmploymentEdit(this, key, &fConnection, u, HLContextSystemSettings(Core().UsedContext()),
                                    Core().Context);
    };
    fCommands->InputCloseDate = [this](TDateTime& date) {
        return InputDate(this, "Beschäftigung abschließen", "Datum", date);
    };
    // Every user with a live employment is left out, the employment's own user among them.
    fCommands->PickUsers = [this](const THLListSQL&) {
        // A cancelled picker and an empty choice both come back as an empty list; otherwise the
        // list holds exactly one user number.
        std::string user_nr;
        if (!ShowUserPickerEx(this, HLPickerEnvironmentOf(Core().Context, &fConnection), user_nr,
                              "(user_nr not in (select user_nr from employments where storniert is null))",
                              std::string(), false, true, std::string(),
                              "Bitte wählen Sie einen oder mehrere Mitarbeiter zu denen die Beschäftigung kopiert "
                              "werden soll.",
                              "Beschäftigung kopieren") ||
            user_nr.empty())
            return std::vector<std::string>();
        return std::vector<std::string>{user_nr};
    };
    // Comes last because it dereferences fCommands, which has to exist by then.
    Attach(fDefinition, *fCommands);
}

TqdWTTreeEmployments::~TqdWTTreeEmployments() = default;

} // namespace hl
