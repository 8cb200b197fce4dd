/*
 * Serves two kinds of rule list with one class. The overtime flag given to the constructor picks
 * the kind's definition and the matching pair of dialogs, and the choice holds for the life of the
 * widget.
 */
#include "screens/worktimemaster/widgets/qdWTTreeRules.h"

#include "screens/worktimemaster/widgets/FormWTRuleEdits.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

namespace hl {

// The base class is constructed before fDefinition, so its name and GUID come from the kind
// functions and not from the member.
TqdWTTreeRules::TqdWTTreeRules(bool overtime, THLADConnection& connection, const THLUserContext& user, QWidget* parent)
    : TqdWTList((overtime ? WTOvertimeRuleListKind() : WTBreaktimeRuleListKind()).ClassName,
                (overtime ? WTOvertimeRuleListKind() : WTBreaktimeRuleListKind()).TreeGUID, "Regelungen", parent),
      fConnection(connection),
      fDefinition(overtime ? WTOvertimeRuleListKind() : WTBreaktimeRuleListKind(), connection) {
    // The key column differs by kind, so it is taken from the definition.
    Core().KeyField = fDefinition.Kind.KeyColumn;
    Core().Options.Include(hlopActionDisabledPrint);
    fCommands = std::make_unique<THLWTRuleCommands>(Core(), fDefinition.Kind, user, connection);
    // Captured as a pointer by the callbacks below; the user context must outlive this widget.
    const THLUserContext* u = &user;
    if (overtime) {
        fCommands->OpenNew = [this, u](std::string& key) { return ShowWTOvertimeRuleNew(this, key, &fConnection, u); };
        fCommands->OpenEdit = [this, u](const std::string& key) {
            return ShowWTOvertimeRuleEdit(this, key, &fConnection, u);
        };
    } else {
        fCommands->OpenNew = [this, u](std::string& key) { return ShowWTBreaktimeRuleNew(this, key, &fConnection, u); };
        fCommands->OpenEdit = [this, u](const std::string& key) {
            return ShowWTBreaktimeRuleEdit(this, key, &fConnection, u);
        };
    }
    Attach(fDefinition, *fCommands);
}

TqdWTTreeRules::~TqdWTTreeRules() = default;

} // namespace hl
