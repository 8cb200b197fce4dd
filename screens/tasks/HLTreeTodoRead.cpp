/*
 * Reads a task list into its tree and puts the view back as the user had it. HLTodoRead checks the
 * preconditions, notes which rows are open, follows the core's progress while ReadNow runs, then
 * restores or expands the rows and times the whole. The order matters: the expansion must be saved
 * before ReadNow replaces the rows, and the tree must be collapsed before the saved rows are
 * reopened. The pace and notice rules are functions of their own that need no running read.
 */
#include "screens/tasks/HLTreeTodoRead.h"

#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/tasks/HLTodoRows.h"
#include "ui/qdListViewNodeRecords.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// A row without children is set to collapsed even when expanding, so the flag stays with rows that
// have something to show.
void SetAllExpanded(TqdHLListCore& core, bool expanded) {
    for (const THLTreeNode* n : core.Nodes().All()) core.SetNodeExpanded(*n, expanded && !n->Children.empty());
}

// Returns a reference into the record, valid as long as the record lives; saving the state copies
// the string.
const std::string& ExpansionKey(const TTodoRec& rec) {
    return rec.groupby.empty() ? rec.groupbycategory : rec.groupby;
}

} // namespace

bool HLTodoHasMaster(const TqdHLTreeTodoBase& list) {
    return IsValidGUID(list.MasterProject_Nr) || IsValidGUID(list.MasterClient_Nr);
}

std::vector<std::string> HLTodoSaveExpansionState(const THLTreeNodes& nodes) {
    std::vector<std::string> state;
    for (const THLTreeNode* n : nodes.All()) {
        const TTodoRec* rec = HLTodoRecOf(n);
        if (rec && n->Expanded && !n->Children.empty()) state.push_back(ExpansionKey(*rec));
    }
    return state;
}

// Opens rows but closes none, so the caller collapses the tree first; otherwise rows the user had
// closed could stay open.
void HLTodoRestoreExpansionState(TqdHLListCore& core, const std::vector<std::string>& state) {
    int tasks = 0;
    for (const THLTreeNode* n : core.Nodes().All()) {
        const TTodoRec* rec = HLTodoRecOf(n);
        if (!rec) continue;
        if (rec->Nodetype == nttdTodo) ++tasks;
        // Saving stores one key per row, but either key matches here: with "G1" stored, every
        // parent row whose groupby is "G1" opens, whatever its groupbycategory.
        const bool listed = std::ranges::find(state, rec->groupby) != state.end() ||
                            std::ranges::find(state, rec->groupbycategory) != state.end();
        if (!n->Children.empty() && listed) core.SetNodeExpanded(*n, true);
    }
    if (tasks != 1) return;
    // The focus walks every row: the last one with a key ends focused (the footer has none).
    for (const THLTreeNode* n : core.Nodes().All())
        if (!n->Key.empty()) core.SetFocusedKey(n->Key);
}

// Row 50 of 999 is reported and row 50 of 1000 is not, while row 100 is reported in both; counter
// 0 is due as well.
bool HLTodoProgressDue(int counter, int count) {
    return counter % 100 == 0 || (count < 1000 && counter % 10 == 0);
}

// Row 100 itself is left out, so the first test comes at 200.
bool HLTodoEscapeDue(int counter) {
    return counter > 100 && counter % 100 == 0;
}

std::string HLTodoSlowReadText(const TqdHLTreeTodoBase& list, int taskCount, int doneCount, int seconds) {
    const bool noRange = list.FilterDateFrom == 0 && list.FilterDateTill == 0;
    const bool noLimit = list.LimitRecordCount == 0;
    const bool wideState = list.FilterState == hlfstdAll || list.FilterState == hlfstdDone;
    // One wide setting is enough for a notice. Seconds are whole, so 6 is the first value that
    // passes.
    if (seconds <= 5 || !(noRange || wideState || list.Visibilitymode == hlvmAll || noLimit)) return {};
    const std::string objects = "Aufgaben";
    std::string text = "Eine Zeitmessung hat ergeben, dass das Einlesen der " + std::to_string(taskCount) + " " +
                       objects + " vergleichsweise langsam war. (" + std::to_string(seconds) + " Sek.)";
    text += "\r\n\r\nUm die Anzeigegeschwindigkeit zu erhöhen können Sie z.B. \r\r- Den Datumsbereich einschränken. ";
    if (doneCount > 0)
        text +=
            "\r\n\r\n- Die erledigten " + std::to_string(doneCount) + " Aufgaben über den Filter \"Status\" ausblenden";
    if (!list.FilterText.empty())
        text += "\r\n\r\n- Die Suche nach einem Suchbegriff im Aufgabentext kann ebenfalls die Dauer der Suche "
                "erheblich verzögern.";
    if (noLimit)
        text += "\r\n\r\n- Die Datensätze über die Filterfunktion \"Anzahl einzulesende Datensätze\" reduzieren.";
    // Wider than the condition at the top: every visibility other than hlvmOwn gets this hint, not
    // just hlvmAll.
    if (list.Visibilitymode != hlvmOwn)
        text += "\r\n\r\nEinen großen Geschwindigkeitsvorteil bringt es auch wenn Sie über den Filter \"Sichtbarkeit\" "
                "nur die Ihnen zugeordneten " +
                objects + " anzeigen lassen.";
    return text;
}

bool HLTodoRead(TqdHLListCore& core, TqdHLTreeTodoBase& list, const THLTodoReadContext& ctx,
                const std::string& todo_nr) {
    if (!list.User().LoggedIn() || core.IsReading()) return false;
    if (!core.IsInitialized()) core.Initialize(0);
    if (!ctx.DisplayDataWithoutMaster && !HLTodoHasMaster(list)) {
        core.ChangeRows([&] { core.ChangingNodes().Clear(); });
        core.DisplayStatus();
        return false;
    }
    const auto now = [&] { return ctx.Now(list); };
    const bool hadRows = !core.Nodes().Empty();
    const bool allExpanded = HLAreAllNodesExpanded(core.Nodes());
    const std::vector<std::string> state = HLTodoSaveExpansionState(core.Nodes());
    const TDateTime start = now();

    // The core reports every row; the list's event and the Escape test keep their own pace.
    int counter = 0;
    // Lives outside the handler, so a stop set by Escape or by the event stays set for the rows
    // that follow.
    bool stop = false;
    // The handler captures locals by reference and must not run once this function has returned.
    const THLConnection progress =
        core.ReadProgress.Connect([&](int position, int count, bool& abort, TqdHLReadProgress phase) {
            switch (phase) {
            case rpStart:
                counter = 0;
                if (ctx.OnReadProgress) ctx.OnReadProgress(0, 0, stop, rpStart);
                break;
            case rpProgress:
                counter = position;
                // The pace is checked first, so EscapePressed is not asked for the rows in
                // between.
                if (ctx.Owner && HLTodoEscapeDue(counter) && ctx.EscapePressed()) stop = true;
                if (ctx.OnReadProgress && HLTodoProgressDue(counter, count))
                    ctx.OnReadProgress(counter, count, stop, rpProgress);
                break;
            case rpFinished:
                // The last position serves as the count too: a read that ended at row 200 reports
                // 200 of 200.
                if (ctx.OnReadProgress) ctx.OnReadProgress(counter, counter, stop, rpFinished);
                break;
            }
            // Keeps an abort that was already set when the handler was called.
            abort = abort || stop;
        });
    if (!core.ReadNow(todo_nr)) return false; // the error was shown; the list stays empty

    if (hadRows && !allExpanded) {
        SetAllExpanded(core, false);
        HLTodoRestoreExpansionState(core, state);
        if (core.Nodes().Root().Children.size() < 2 || !list.FilterText.empty()) SetAllExpanded(core, true);
    } else {
        SetAllExpanded(core, true);
    }
    // Collapsing may have hidden the focused row and the restore may have moved the focus, so the
    // key is looked up here, after both.
    core.ExpandParents(core.Nodes().Find(core.FocusedKey()));
    core.DisplayStatus();

    if (ctx.Visible) {
        int tasks = 0, done = 0;
        for (const THLTreeNode* n : core.Nodes().All())
            if (const TTodoRec* rec = HLTodoRecOf(n); rec && rec->Nodetype == nttdTodo) {
                ++tasks;
                if (rec->donedate > 0) ++done;
            }
        // TDateTime counts days, hence the factor 86400. The small addend keeps 6 seconds held as
        // 5.9999999 from being floored to 5; a true 5.9 seconds still gives 5 and no notice.
        const int seconds = static_cast<int>(std::floor((now() - start) * 86400.0 + 1e-6));
        const std::string text = HLTodoSlowReadText(list, tasks, done, seconds);
        if (!text.empty())
            HLShowInfoMessageOnForm(ctx.Owner, text, "Leistungsprüfung", kHLTodoSlowReadNotice, "icoInfo");
    }
    return true;
}

} // namespace hl
