#pragma once
// Reading the task list for a window: the rule that a list needs a master, the expansion kept over a re-read (by
// the group and category keys, as group rows carry no record key), the pace of the progress event and of the
// Escape test, the stop that keeps the rows read so far, and the notice after a slow read.
#include "core/HLEvent.h"
#include "core/HLHook.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "screens/tasks/HLTreeTodoBase.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

inline constexpr const char* kHLTodoSlowReadNotice = "{A35C2930-D1C5-4281-BE94-B82F32B643B4}";

// What a read needs of its window.
struct THLTodoReadContext {
    bool Visible = true; // the list is shown: only then the slow-read notice
    bool DisplayDataWithoutMaster = false;
    // the clock; the list's own (its context's) unless replaced
    THLHook<TDateTime(const TqdHLTreeTodoBase& list)> Now = [](const TqdHLTreeTodoBase& list) { return list.Now(); };
    THLDialogOwner Owner = nullptr; // the list's form; the Escape key is tested only with one
    std::function<bool()> EscapePressed = [] { return false; }; // Escape was pressed since the last test
    // position, count, stop (the handler may set it), state; at the start, every 10 rows (every 100 rows from
    // 1000 rows on) and at the end.
    THLEvent<void(int, int, bool&, TqdHLReadProgress)> OnReadProgress;
};

// The master project or the master client holds a valid GUID.
bool HLTodoHasMaster(const TqdHLTreeTodoBase& list);
// The group key, else the category key, of every expanded row with children.
std::vector<std::string> HLTodoSaveExpansionState(const THLTreeNodes& nodes);
// Expands the rows with children whose group or category key is in the state; a list of exactly one task row ends
// with the last row of the tree focused.
void HLTodoRestoreExpansionState(TqdHLListCore& core, const std::vector<std::string>& state);
// The progress event fires for this row (counted from 1) of a query of that many rows.
bool HLTodoProgressDue(int counter, int count);
// The Escape key is tested before this row (counted from 0): every 100 rows after the 100th.
bool HLTodoEscapeDue(int counter);
// The text of the notice after a read of that many whole seconds; empty when none is due (5 seconds or less, or a
// date range, a limiting filter state, a visibility and a record limit all narrow the list).
std::string HLTodoSlowReadText(const TqdHLTreeTodoBase& list, int taskCount, int doneCount, int seconds);

// Reads the list, selecting the task afterwards (else the focused one): false without a logged-in user, while a
// read runs, without a master (the list is emptied) or when the query fails. A stop keeps the rows read so far.
// The expansion is kept (a first read and an all-expanded list expand all, as do fewer than two top-level rows and
// a search text) and a slow read is noticed.
bool HLTodoRead(TqdHLListCore& core, TqdHLTreeTodoBase& list, const THLTodoReadContext& ctx,
                const std::string& todo_nr = std::string());

} // namespace hl
