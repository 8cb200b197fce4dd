#pragma once
// Changing the selected tasks of a task list at once: the field a command sets with the task rule that writes it,
// the row fields a change updates in place, the states that ask for a comment first, the question before a
// deletion and the selected task rows in tree order. The list's side (the walk, one transaction, the broadcasts
// and the one re-read) is THLTodoListBinding's (HLTreeTodo.h).
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "ui/lists/HLFuncsTreeNodes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;
struct TTodoRec;

enum THLTodoBulkField : std::uint8_t {
    hltbfTaskstate, // Number the state, Text the comment, Date the done time of state 6
    hltbfPriority,
    hltbfReadDate,
    hltbfCategory,
    hltbfTodoGroup,
    hltbfProgress,
    hltbfMinutesEstimated,
    hltbfUser, // the pool's GUID puts the task into the pool
    hltbfDateDone,
    hltbfDateDue,
    hltbfDateStart,
    hltbfTaskstateComment,
};
struct THLTodoBulkValue {
    int Number = 0;
    TDateTime Date = 0; // 0 clears a date
    std::string Text;   // a GUID or the comment
};

// The state asks for a comment before it is set: 3 to 10 and the user-defined states 100 to 104.
bool HLTodoStateAsksComment(int state);
// The question before deleting count tasks; the subject (its first 80 characters) of a single one.
std::string HLTodoDeleteQuestion(int count, const std::string& subject);
// The question before a done task is reopened.
std::string HLTodoReopenQuestion(const std::string& subject);
// The selected task rows in tree order.
std::vector<const THLTreeNode*> HLTodoSelectedTaskNodes(const THLTreeNodes& nodes);
// Writes the value to one task through its task rule; false when the rule's statement did not run. An unchanged
// state comment and a due date without a reminder to move count as written.
bool HLTodoWriteField(THLDialogOwner owner, const THLUserContext& acting, const std::string& todo_nr,
                      THLTodoBulkField field, const THLTodoBulkValue& value, bool broadcast,
                      THLADConnection& connection);
// Updates the row's own field for the changes the list shows at once (the done, due and start dates and the state
// comment); false for the others.
bool HLTodoApplyToRow(TTodoRec& rec, THLTodoBulkField field, const THLTodoBulkValue& value);

} // namespace hl
