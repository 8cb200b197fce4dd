/*
 * Puts week models and their day models in reach of one list: the commands get separate callbacks
 * for the two kinds, each opening its own dialog on the list's connection. The constructor
 * prepares the core, builds the commands over it, fills in the callbacks and attaches definition
 * and commands last.
 */
#include "screens/worktimemaster/widgets/qdWTTreeWorkmodelWeeks.h"

#include "screens/worktimemaster/widgets/FormWTWorkmodelDayEdit.h"
#include "screens/worktimemaster/widgets/FormWTWorkmodelWeekEdit.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

namespace hl {

TqdWTTreeWorkmodelWeeks::TqdWTTreeWorkmodelWeeks(THLADConnection& connection, const THLUserContext& user,
                                                 QWidget* parent)
    : TqdWTList("TqdWTTreeWorkmodelWeeks", kWTWorkmodelWeeksTreeGUID, "Arbeitszeitmodelle", parent),
      fConnection(connection), fDefinition(connection) {
    Core().KeyField = "workmodelweek_nr";
    Core().Options.Include(hlopActionDisabledPrint);
    fCommands = std::make_unique<THLWTWorkmodelWeekCommands>(Core(), fDefinition, user, connection);
    // A pointer to the caller's context is captured, so that context has to live as long as this
    // widget.
    const THLUserContext* u = &user;
    fCommands->OpenNew = [this, u](std::string& key) { return ShowWTWorkmodelWeekNew(this, key, &fConnection, u); };
    fCommands->OpenEditWeek = [this, u](const std::string& key) {
        return ShowWTWorkmodelWeekEdit(this, key, &fConnection, u);
    };
    // Day keys open the same day-model dialog as the day-model list does.
    fCommands->OpenEditDay = [this, u](const std::string& key) {
        return ShowWTWorkmodelDayEdit(this, key, &fConnection, u);
    };
    fCommands->OpenNewDay = [this, u](std::string& key) { return ShowWTWorkmodelDayNew(this, key, &fConnection, u); };
    Attach(fDefinition, *fCommands);
}

TqdWTTreeWorkmodelWeeks::~TqdWTTreeWorkmodelWeeks() = default;

} // namespace hl
