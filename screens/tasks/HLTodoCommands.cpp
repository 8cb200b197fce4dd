#include "screens/tasks/HLTodoCommands.h"

namespace hl {

THLTodoCommandTable::THLTodoCommandTable() {
    HLAddTodoCommandRules(*this);
    HLAddTodoViewCommands(*this);
}

bool THLTodoCommandTable::CheckEnabled(const TqdHLTreeTodoBase& list, const THLTodoCommandState& state,
                                       int command) const {
    const THLTodoCommand* c = Find(command);
    return state.Enabled && (!c || !c->Enabled || c->Enabled(list, state));
}

bool THLTodoCommandTable::CheckVisible(const TqdHLTreeTodoBase& list, const THLTodoCommandState& state,
                                       int command) const {
    const THLTodoCommand* c = Find(command);
    return state.ButtonVisible && (!c || !c->Visible || c->Visible(list, state));
}

bool THLTodoCommandTable::Execute(TqdHLTreeTodoBase& list, THLTodoCommandCall& call) const {
    const THLTodoCommand* c = Find(call.Command);
    if (!c || !c->Run) return false;
    c->Run(list, call);
    return true;
}

} // namespace hl
