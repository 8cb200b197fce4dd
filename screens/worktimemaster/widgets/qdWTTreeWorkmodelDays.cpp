/*
 * Sets the key field and print option on the base widget's core, builds the commands over that
 * core, gives them their dialogs and attaches list and commands last.
 */
#include "screens/worktimemaster/widgets/qdWTTreeWorkmodelDays.h"

#include "screens/worktimemaster/widgets/FormWTWorkmodelDayEdit.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

namespace hl {

TqdWTTreeWorkmodelDays::TqdWTTreeWorkmodelDays(THLADConnection& connection, const THLUserContext& user, QWidget* parent)
    : TqdWTList("TqdWTTreeWorkmodelDays", kWTWorkmodelDaysTreeGUID, "Tagesmodelle", parent), fConnection(connection) {
    Core().KeyField = "workmodelday_nr";
    Core().Options.Include(hlopActionDisabledPrint);
    fCommands = std::make_unique<THLWTWorkmodelDayCommands>(Core(), fDefinition, user, connection);
    // The callbacks keep this pointer, not a copy, so the user context must outlive the widget.
    const THLUserContext* u = &user;
    fCommands->OpenNew = [this, u](std::string& key) { return ShowWTWorkmodelDayNew(this, key, &fConnection, u); };
    fCommands->OpenEdit = [this, u](const std::string& key) {
        return ShowWTWorkmodelDayEdit(this, key, &fConnection, u);
    };
    Attach(fDefinition, *fCommands);
}

// Members go in reverse order, so the commands are destroyed before the definition they were built
// on.
TqdWTTreeWorkmodelDays::~TqdWTTreeWorkmodelDays() = default;

} // namespace hl
