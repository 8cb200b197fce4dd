/*
 * Changes, moves, copies, deletes, ticks off and reopens tasks of the to-do list. Most operations
 * collect the selected task nodes, ask the user where needed, write task by task inside a
 * transaction and then bring the list up to date. A single change is patched into the rows in
 * place, while large runs read the whole list again. Change broadcasts can be held back by a
 * global flag for the length of a bulk run, and moves and copies of more than 10 tasks report
 * progress through a callback that can stop them.
 */
#include "screens/tasks/HLTodoBulk.h"

#include "core/HLFuncsPassword.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsCopies.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/HLFuncsRowCopy.h"
#include "model/HLFuncsTaskHistory.h"
#include "model/HLFuncsTasks.h"
#include "model/HLItemChanged.h"
#include "model/HLObjectServices.h"
#include "screens/tasks/HLTodoCommands.h"
#include "screens/tasks/HLTodoInteraction.h"
#include "screens/tasks/HLTodoRows.h"
#include "screens/tasks/HLTreeTodo.h"
#include "ui/qdListViewNodeRecords.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hl {

namespace {

// Holds the change broadcasts for a bulk change, and lets them go again whatever happens.
class TBulkSwitch {
public:
    // The flag is global and not a counter, so two active switches must not be nested: the end of
    // the inner one would release the broadcasts for the outer one too.
    explicit TBulkSwitch(bool on) : fOn(on) {
        if (fOn) HLItemChangedSuspended = true;
    }
    ~TBulkSwitch() {
        if (fOn) HLItemChangedSuspended = false;
    }
    // Not copyable, because the end of a copy would release the broadcasts while the first object
    // still holds them.
    TBulkSwitch(const TBulkSwitch&) = delete;
    TBulkSwitch& operator=(const TBulkSwitch&) = delete;

private:
    bool fOn;
};

using rowcopy::InTransaction;

} // namespace

// True for the states 3 to 10 and 100 to 104, ends included; 2, 11 and 99 do not ask.
bool HLTodoStateAsksComment(int state) {
    return (state >= 3 && state <= 10) || (state >= 100 && state <= 104);
}

// For several tasks only the number is named and the subject is not used: a count of 3 gives
// "Wollen Sie die 3 Aufgaben wirklich löschen?". A single task is named by its subject, cut at 80
// so that the dialog stays small.
std::string HLTodoDeleteQuestion(int count, const std::string& subject) {
    if (count > 1) return "Wollen Sie die " + std::to_string(count) + " Aufgaben wirklich löschen?";
    return "Wollen Sie die Aufgabe\r\n\r\n\"" + Utf8Copy(subject, 0, 80) + "\"\r\n\r\nwirklich löschen?";
}

std::string HLTodoReopenQuestion(const std::string& subject) {
    return "Wollen Sie wirklich die Aufgabe\r\n\r\n\"" + subject + "\"\r\n\r\nwiedereröffnen?";
}

// Selected group rows and the footer are left out, as only nodes of the task type count. The order
// is that of the list, and callers build on it: the first node supplies the suggested comment, the
// last one decides where the focus goes after a delete. The pointers belong to the list and end
// with its nodes.
std::vector<const THLTreeNode*> HLTodoSelectedTaskNodes(const THLTreeNodes& nodes) {
    std::vector<const THLTreeNode*> selected;
    for (const THLTreeNode* n : nodes.All())
        if (const TTodoRec* rec = HLTodoRecOf(n); rec && n->Selected && rec->Nodetype == nttdTodo)
            selected.push_back(n);
    return selected;
}

// Sends one field of one task to its writer and uses the member of the value that fits the field:
// Number, Date or Text. A false makes SetForSelectedItems abandon the whole run, so it must mean a
// real failure; a field without a case gives false as well.
bool HLTodoWriteField(THLDialogOwner owner, const THLUserContext& acting, const std::string& todo_nr,
                      THLTodoBulkField field, const THLTodoBulkValue& value, bool broadcast,
                      THLADConnection& connection) {
    switch (field) {
    case hltbfTaskstate:
        if (value.Number == HLTaskstateDone) {
            // The value is const, so the done date goes into the call as a local copy.
            TDateTime done = value.Date;
            return SetTasksDone(owner, acting, todo_nr, done, value.Text, false, broadcast, connection);
        }
        return SetTaskState(acting, todo_nr, value.Number, value.Text, broadcast, connection);
    case hltbfPriority:
        return SetTaskPriority(todo_nr, value.Number, broadcast, connection);
    case hltbfReadDate:
        return SetTaskReadDate(todo_nr, value.Date, broadcast, connection);
    case hltbfCategory:
        return SetTaskCategory(todo_nr, value.Text, broadcast, connection);
    case hltbfTodoGroup:
        return SetTaskGroup(todo_nr, value.Text, broadcast, connection);
    case hltbfProgress:
        return SetTaskProgress(todo_nr, value.Number, broadcast, connection);
    case hltbfMinutesEstimated:
        return SetTaskMinutesEstimated(todo_nr, value.Number, broadcast, connection);
    case hltbfUser:
        return SetTaskUser(acting, todo_nr, value.Text, broadcast, connection);
    case hltbfDateDone:
        return SetTaskDoneDate(todo_nr, value.Date, broadcast, connection);
    case hltbfDateDue:
        // False also for a task without a reminder to move; the date is written either way.
        SetTaskDueDate(acting, todo_nr, value.Date, broadcast, connection);
        return true;
    case hltbfDateStart:
        return SetTaskStartDate(todo_nr, value.Date, broadcast, connection);
    case hltbfTaskstateComment:
        SetTaskStateComment(acting, todo_nr, value.Text, broadcast, connection); // false also when it is unchanged
        return true;
    }
    return false;
}

// Puts a value just written into the row on screen. Only the three dates and the state comment are
// handled; for other fields false tells the caller that the row was left as it was.
bool HLTodoApplyToRow(TTodoRec& rec, THLTodoBulkField field, const THLTodoBulkValue& value) {
    switch (field) {
    case hltbfDateDone:
        rec.donedate = value.Date;
        return true;
    case hltbfDateDue:
        rec.duedate = value.Date;
        return true;
    case hltbfDateStart:
        rec.startdate = value.Date;
        return true;
    case hltbfTaskstateComment:
        rec.TaskStateComment = value.Text;
        return true;
    default:
        return false;
    }
}

// --- the list's side --------------------------------------------------------------------------------------------

bool THLTodoListBinding::SetForSelectedItems(THLTodoBulkField field, THLTodoBulkValue value) {
    // With no task selected the call ends with false and without a message.
    const std::vector<const THLTreeNode*> nodes = HLTodoSelectedTaskNodes(fCore.Nodes());
    if (nodes.empty()) return false;
    std::vector<std::string> tasks;
    for (const THLTreeNode* n : nodes) tasks.push_back(HLTodoRecOf(n)->todo_nr);
    if (field == hltbfTaskstate) {
        if (HLTodoStateAsksComment(value.Number)) {
            // The comment of the first selected task is offered as the suggestion, and the user's
            // answer then applies to all of them.
            std::string comment = HLTodoRecOf(nodes.front())->TaskStateComment;
            // Cancelling leaves here before anything has been written.
            if (!AskStateComment(value.Number, comment)) return false;
            value.Text = comment;
        }
        value.Date = fList.Now(); // one done time for all
    }
    const bool bulk = tasks.size() > 1;
    bool written = false;
    {
        // Several tasks are written with broadcasts held and switched off per call; a single one
        // is announced as usual. The block ends before the error message and the reread, so the
        // broadcasts are free again by then.
        const TBulkSwitch hold(bulk);
        THLADConnection& c = *HLContextConnection(fList.Env.Context, fCore.Connection);
        written = InTransaction(c, [&] {
            // The first write that fails ends the loop and hands false to the transaction, which
            // is the basis for telling the user that none of the tasks was changed.
            for (const std::string& todo_nr : tasks)
                if (!HLTodoWriteField(ReadContext.Owner, fList.User(), todo_nr, field, value, !bulk, c)) return false;
            return true;
        });
    }
    if (!written) {
        HLShowErrorMessageOnForm(ReadContext.Owner,
                                 "Die Änderung konnte nicht gespeichert werden; keine der Aufgaben wurde geändert.",
                                 "Aufgaben ändern");
        return false;
    }
    if (bulk) {
        // Nothing was announced during the bulk run, so the list gets its new values from a full
        // read.
        fCore.Read();
        return true;
    }
    fCore.ChangeValues([&](THLTreeNodes& changing) {
        bool changed = false;
        // The walk does not stop at the first hit, so each row with this number is updated. The
        // call stands to the left of || on purpose: the other way round, a first success would
        // skip the remaining rows.
        for (THLTreeNode* n : changing.All())
            if (TTodoRec* rec = HLTodoRecOf(n); rec && rec->Nodetype == nttdTodo && rec->todo_nr == tasks.front())
                changed = HLTodoApplyToRow(*rec, field, value) || changed;
        // A new group is not patched into the row, yet the list still has to be finished, hence
        // the extra condition.
        if (changed || field == hltbfTodoGroup) Finish(changing);
    });
    return true;
}

// Group rows and the footer get no box, and a read-only list shows none at all.
bool THLTodoListBinding::HasCheckBox(const TqdHLListCore& core, const THLTreeNode& node) const {
    const TTodoRec* rec = HLTodoRecOf(&node);
    return rec && rec->Nodetype == nttdTodo && !core.ReadOnly;
}

// Handles a click on the check box. True means the click was dealt with, also when it was refused
// and the box was put back; false is returned only for a row that is not a task.
bool THLTodoListBinding::UserChecked(TqdHLListCore& core, const THLTreeNode& node, TqdHLCheckState state) {
    const TTodoRec* rec = HLTodoRecOf(&node);
    if (!rec || rec->Nodetype != nttdTodo) return false;
    // Copied, since the record belongs to a node that may be changed or removed further down.
    const std::string todo_nr = rec->todo_nr;
    // Sets only the box on the screen; the task itself is not written.
    const auto keep = [&](TqdHLCheckState kept) {
        core.ChangeNode(node, [kept](THLTreeNode& n) { n.CheckState = kept; });
    };
    if (!HLTodoOwnerRule(fList, *rec)) {
        // A user the owner rule turns away sees the box return to the state the node already had.
        keep(node.CheckState);
        return true;
    }
    THLADConnection& c = *HLContextConnection(fList.Env.Context, core.Connection);
    if (state == csCheckedNormal) {
        // The whole part of a TDateTime is the day and the fraction the time, so 45000.75 becomes
        // 45000.0, the day without a time.
        TDateTime done = std::floor(fList.Now());
        // Two outcomes count as not done: the call fails, or the done date is 0 or less
        // afterwards. In both the box is cleared again.
        if (!SetTasksDone(ReadContext.Owner, fList.User(), todo_nr, done, rec->TaskStateComment, true, true, c) ||
            done <= 0) {
            keep(csUncheckedNormal);
            return true;
        }
        core.ChangeValues([&](THLTreeNodes& changing) {
            // The node is looked up by number within the change, because the one passed in is
            // const; a miss leaves the row alone.
            THLTreeNode* n = changing.Find(todo_nr);
            if (TTodoRec* r = HLTodoRecOf(n)) r->donedate = done;
            if (n) n->CheckState = csCheckedNormal;
            Finish(changing);
        });
        // Where the filter also shows done tasks, the row stays in the list with its tick.
        if (!HLTodoDoneLeavesList(fList.FilterState)) return true;
        // The parent is fetched first, because node must not be used after its removal.
        const THLTreeNode* parent = node.Parent.get();
        core.RemoveNode(node);
        // A group that has just lost its last task goes too; the root is exempt, as it has to
        // stay.
        if (parent && parent != &core.Nodes().Root() && parent->Children.empty()) core.RemoveNode(*parent);
        return true;
    }
    // From here on the tick was taken away, so the task is to be reopened. That needs the user's
    // consent, and a no sets the tick again.
    if (!HLShowQuestionOnForm(ReadContext.Owner, HLTodoReopenQuestion(rec->subject), "Aufgabe wiedereröffnen",
                              "{15933A5E-6FCD-4C06-9F0E-367C116E1B74}")) {
        keep(csCheckedNormal);
        return true;
    }
    THLDBParams params;
    params.Add("taskstate", Variant(0));
    params.Add("todo_nr", Variant(todo_nr));
    std::int64_t affected = 0;
    try {
        // State and done date change in one statement, so a task cannot end up open with a done
        // date or the reverse.
        HLDBExecuteParams("update todo set taskstate = :taskstate, DoneDate = null, LastChange = :utcnow where "
                          "todo_nr = :todo_nr",
                          affected, &c, params);
    } catch (const std::exception&) {
        keep(csCheckedNormal); // shown by the database core
        return true;
    }
    // Taken before the rows change, because it is still needed for the message afterwards.
    const std::string user_nr = rec->user_nr;
    core.ChangeValues([&](THLTreeNodes& changing) {
        THLTreeNode* n = changing.Find(todo_nr);
        if (TTodoRec* r = HLTodoRecOf(n)) r->donedate = 0;
        if (n) n->CheckState = csUncheckedNormal;
        Finish(changing);
    });
    HLObjectSendMessage(&c, fList.User(), 7, user_nr, todo_nr, "", 0);
    // Sent only after the database and this list's own row are up to date, so a list that reacts
    // finds the new state.
    HLItemChanged(hlitTodo, hlicsUpdateAndKeepSelection, todo_nr, HLTaskServices()->FormClassName(ReadContext.Owner));
    return true;
}

// The number must belong to a task in this list, otherwise nothing happens. It names the task in
// the question, but what is deleted is the selection; the named task itself is taken only when no
// task is selected.
bool THLTodoListBinding::DeleteByNr(const std::string& todo_nr, bool ask) {
    const THLTreeNode* target = todo_nr.empty() ? nullptr : fCore.Nodes().Find(todo_nr);
    const TTodoRec* rec = HLTodoRecOf(target);
    if (!rec || rec->Nodetype != nttdTodo) return false;
    std::vector<const THLTreeNode*> nodes = HLTodoSelectedTaskNodes(fCore.Nodes());
    if (nodes.empty()) nodes.push_back(target);
    const int count = static_cast<int>(nodes.size());
    // With ask set to false the caller has to have the user's consent already.
    if (ask && !HLShowQuestionOnForm(ReadContext.Owner, HLTodoDeleteQuestion(count, rec->subject), "Aufgabe löschen",
                                     std::string(), 0, "icoDelete")) {
        fCore.ChangeValues([this](THLTreeNodes& changing) { Finish(changing); });
        return false;
    }
    // The row after the last one deleted takes the focus.
    std::string next;
    const THLTreeNode* last = nodes.back();
    if (const THLTreeNode* parent = last->Parent.get()) {
        // Kept as a key and not as a pointer, since nodes go away below. With siblings A, B and C,
        // deleting B gives C; deleting C gives nothing, and the fallback further down chooses the
        // row.
        const auto& siblings = parent->Children;
        for (std::size_t i = 0; i + 1 < siblings.size(); ++i)
            if (siblings[i].get() == last) next = siblings[i + 1]->Key;
    }
    std::vector<std::string> tasks;
    // The numbers are copied because the loop after the transaction removes the nodes they come
    // from.
    for (const THLTreeNode* n : nodes) tasks.push_back(HLTodoRecOf(n)->todo_nr);
    bool result = false;
    THLADConnection& c = *HLContextConnection(fList.Env.Context, fCore.Connection);
    // ReadStarted and the ReadFinished at the end enclose the whole rebuild and have to stay
    // paired.
    fCore.ReadStarted();
    InTransaction(c, [&] {
        for (const std::string& nr : tasks) result = DeleteTask(ReadContext.Owner, fList.User(), nr, true, true, c);
        return true;
    });
    // Every list drops the rows; this one too when the broadcast does not reach it.
    for (const std::string& nr : tasks) {
        // The broadcast may already have removed the row here, so each number is looked up again
        // before its node is used.
        HLItemChanged(hlitTodo, hlicsDelete, nr);
        if (const THLTreeNode* n = fCore.Nodes().Find(nr)) fCore.RemoveNodeAndFocusNext(*n);
    }
    const THLTreeNode* focus = next.empty() ? nullptr : fCore.Nodes().Find(next);
    // Without a next row the walk runs through to the end and keeps the last node that has a key;
    // rows without a key cannot take the focus.
    if (!focus)
        for (const THLTreeNode* n : fCore.Nodes().All())
            if (!n->Key.empty()) focus = n;
    // Cleared first, so that the focused row is the only one selected afterwards.
    fCore.ClearSelection();
    if (focus) {
        fCore.SetNodeState(*focus, true, true);
        fCore.SetFocusedKey(focus->Key);
    }
    fCore.ChangeValues([this](THLTreeNodes& changing) {
        // The footer gets its place again now that rows are gone, and only then is the list
        // finished.
        PlaceFooterRow(changing);
        Finish(changing);
    });
    fCore.ReadFinished();
    return result;
}

namespace {

bool Given(const std::string& nr) {
    return !nr.empty();
}

// The end of a run that reported its progress, however its walk ends.
class TProgressRun {
public:
    // With reported false the object does nothing, so short runs can create it too. The callback
    // may also be empty.
    TProgressRun(const std::function<void()>& done, bool reported) : fDone(done), fReported(reported) {}
    TProgressRun(const TProgressRun&) = delete;
    TProgressRun& operator=(const TProgressRun&) = delete;
    ~TProgressRun() {
        if (fReported && fDone) fDone();
    }

private:
    // A reference, so the function has to outlive the run; both callers pass a member of the
    // binding.
    const std::function<void()>& fDone;
    bool fReported;
};

} // namespace

// Runs move on each selected task in one transaction. The callback's answer has three meanings: no
// value means the task was skipped, false that it was tried without a change, and true that it
// changed. Only the last kind is brought up to date and selected afterwards.
bool THLTodoListBinding::MoveSelected(const std::string& text,
                                      const std::function<std::optional<bool>(const TTodoRec&)>& move) {
    const std::vector<const THLTreeNode*> nodes = HLTodoSelectedTaskNodes(fCore.Nodes());
    const int n = static_cast<int>(nodes.size());
    std::vector<std::string> changed;
    bool result = false;
    THLADConnection& c = *HLContextConnection(fList.Env.Context, fCore.Connection);
    // Progress starts above 10: 10 tasks run silently, 11 are reported.
    const TProgressRun run(MoveProgressDone, n > 10);
    InTransaction(c, [&] {
        // Counts the tasks that gave an answer, because a skipped one passes over the increment.
        // If the first two of 12 are skipped, the third is still reported as 1 / 12.
        int i = 1;
        for (const THLTreeNode* node : nodes) {
            // A false from the progress callback stops the run. The transaction still gets true
            // below, so the tasks moved up to then stay moved.
            if (n > 10 &&
                !MoveProgress(text + " " + std::to_string(std::min(i, n)) + " / " + std::to_string(n) + " ...", i, n))
                break;
            const TTodoRec& rec = *HLTodoRecOf(node);
            const std::optional<bool> moved = move(rec);
            if (!moved) continue;
            result = *moved;
            if (*moved) changed.push_back(rec.todo_nr);
            ++i;
        }
        return true;
    });
    // A long run reads the list once, which replaces an update for each row; a short one refreshes
    // only the changed tasks.
    if (n > 10) {
        fCore.Read();
    } else {
        for (const std::string& todo_nr : changed) AddTodoEntry(todo_nr, true, false, true);
    }
    fCore.ClearSelection();
    // The last changed task ends up selected, so the user can see where it went.
    if (!changed.empty()) SelectTodo_Nr(changed.back());
    return result;
}

// Differs from MoveSelected in that the list is not refreshed and the selection stays, since the
// originals do not change. Broadcasts are held even for a single task.
void THLTodoListBinding::CopySelected(const std::string& text, const std::function<void(const TTodoRec&)>& copy) {
    const std::vector<const THLTreeNode*> nodes = HLTodoSelectedTaskNodes(fCore.Nodes());
    const int n = static_cast<int>(nodes.size());
    THLADConnection& c = *HLContextConnection(fList.Env.Context, fCore.Connection);
    const TBulkSwitch quiet(true); // the copies are not announced
    // Declared after the switch and therefore destroyed before it, so the progress ends while the
    // broadcasts are still held.
    const TProgressRun run(MoveProgressDone, n > 10);
    InTransaction(c, [&] {
        for (int i = 1; i <= n; ++i) {
            // Stopping keeps the copies already made, as the transaction still ends with true.
            if (n > 10 && !MoveProgress(text + " " + std::to_string(i) + " / " + std::to_string(n) + " ...", i, n))
                break;
            // The counter starts at 1 for the display, so the index is one less.
            copy(*HLTodoRecOf(nodes[static_cast<std::size_t>(i - 1)]));
        }
        return true;
    });
}

bool THLTodoListBinding::MoveSelectedNodesToAnotherUser(const std::string& user_nr) {
    if (!Given(user_nr)) return false;
    THLADConnection& c = *HLContextConnection(fList.Env.Context, fCore.Connection);
    return MoveSelected("Verschiebe Aufgabe", [&](const TTodoRec& rec) -> std::optional<bool> {
        // A task the user already has is skipped: it is not written, not announced and not
        // refreshed.
        if (rec.user_nr == user_nr) return std::nullopt;
        ReassignTask(fList.User(), rec.todo_nr, user_nr, true, c);
        return true;
    });
}

bool THLTodoListBinding::MoveSelectedNodesToAnotherProject(const std::string& project_nr, const std::string& user_nr) {
    if (!Given(project_nr)) return false;
    THLADConnection& c = *HLContextConnection(fList.Env.Context, fCore.Connection);
    // The project is checked once for the whole selection, before the first write; a refusal
    // leaves all tasks where they are.
    if (!CheckProjectOpenForTasks(ReadContext.Owner, project_nr, true, c)) return false;
    return MoveSelected("Verschiebe Aufgabe", [&](const TTodoRec& rec) -> std::optional<bool> {
        if (user_nr.empty())
            MoveTaskToProject(fList.User(), rec.todo_nr, project_nr, std::string(), HLCheckGuidNotEmpty(rec.user_nr),
                              c);
        else
            ReassignTask(fList.User(), rec.todo_nr, user_nr, rec.user_nr != user_nr, c);
        return true;
    });
}

bool THLTodoListBinding::MoveSelectedNodesToAnotherPriority(int priority) {
    THLADConnection& c = *HLContextConnection(fList.Env.Context, fCore.Connection);
    return MoveSelected("Verschiebe Aufgabe", [&](const TTodoRec& rec) -> std::optional<bool> {
        // The bool turns into an optional that has a value, so a failed write counts as tried and
        // not as skipped. The moves below that return a setter's result work the same way.
        return SetTaskPriority(rec.todo_nr, priority, false, c);
    });
}

bool THLTodoListBinding::MoveSelectedNodesToAnotherTaskstate(int state) {
    THLADConnection& c = *HLContextConnection(fList.Env.Context, fCore.Connection);
    return MoveSelected("Verschiebe Aufgabe", [&](const TTodoRec& rec) -> std::optional<bool> {
        // An empty text is passed for the comment, as no comment is asked for on this path.
        return SetTaskState(fList.User(), rec.todo_nr, state, std::string(), true, c);
    });
}

bool THLTodoListBinding::MoveSelectedNodesToAnotherTaskstateComment(const std::string& comment) {
    THLADConnection& c = *HLContextConnection(fList.Env.Context, fCore.Connection);
    return MoveSelected("Verschiebe Aufgabe", [&](const TTodoRec& rec) -> std::optional<bool> {
        return SetTaskStateComment(fList.User(), rec.todo_nr, comment, false, c);
    });
}

bool THLTodoListBinding::MoveSelectedNodesToAnotherTodogroup(const std::string& todogroup_nr) {
    THLADConnection& c = *HLContextConnection(fList.Env.Context, fCore.Connection);
    return MoveSelected("Verschiebe Aufgabe", [&](const TTodoRec& rec) -> std::optional<bool> {
        return SetTaskGroup(rec.todo_nr, todogroup_nr, false, c);
    });
}

// Gives the tasks a category and, when parent is set, also the property that group row stands for.
// With a priority row as parent, for example, they take over its priority as well. Without a
// parent only the category is written.
bool THLTodoListBinding::MoveSelectedNodesToAnotherCategory(const std::string& todocategory_nr,
                                                            const TTodoRec* parent) {
    if (!Given(todocategory_nr)) return false;
    THLADConnection& c = *HLContextConnection(fList.Env.Context, fCore.Connection);
    MoveSelected("Verschiebe Aufgabe", [&](const TTodoRec& rec) -> std::optional<bool> {
        // If the category cannot be written, the parent's property is not attempted.
        if (!SetTaskCategory(rec.todo_nr, todocategory_nr, false, c)) return false;
        if (!parent) return true;
        switch (parent->Nodetype) {
        case nttdUser:
            return SetTaskUser(fList.User(), rec.todo_nr, parent->user_nr, false, c);
        case nttdProject:
            return SetTaskProject(rec.todo_nr, parent->project_nr, false, c);
        case nttdPriority:
            return SetTaskPriority(rec.todo_nr, parent->priority, false, c);
        case nttdTaskstate:
            return SetTaskState(fList.User(), rec.todo_nr, parent->TaskState, std::string(), false, c);
        case nttdTaskstateComment:
            return SetTaskStateComment(fList.User(), rec.todo_nr, parent->TaskStateComment, false, c);
        // Other kinds of group row have no property to hand on, so the category is enough.
        default:
            return true;
        }
    });
    return true;
}

bool THLTodoListBinding::MoveSelectedNodesToAnotherDate(TDateTime date, const std::string& field) {
    // The column is one of two, never the caller's text.
    const char* column = SameText(field, "ToBeDoneTill")   ? "tobedonetill"
                         : SameText(field, "tobedonefrom") ? "tobedonefrom"
                                                           : nullptr;
    // An unknown field name ends the call before any task is touched.
    if (!column) return false;
    THLADConnection& c = *HLContextConnection(fList.Env.Context, fCore.Connection);
    // A column name cannot be bound as a parameter, so it is the one part put into the text, and
    // it comes from the two literals above. Date and task number are bound. The statement is built
    // once and used for each task.
    const std::string sql =
        std::string("update todo set ") + column + " = :datum, LastChange = :utcnow where todo_nr = :todo_nr";
    return MoveSelected("Verschiebe Aufgabe", [&](const TTodoRec& rec) -> std::optional<bool> {
        THLDBParams params;
        params.SetDateTime("datum", date);
        params.Add("todo_nr", Variant(rec.todo_nr));
        std::int64_t affected = 0;
        HLDBExecuteParams(sql, affected, &c, params);
        return true;
    });
}

// An empty project number is refused; user_nr is handed on to CopyTask as it is, also when empty.
bool THLTodoListBinding::CopySelectedNodesToAnotherProject(const std::string& project_nr, const std::string& user_nr) {
    if (!Given(project_nr)) return false;
    THLADConnection& c = *HLContextConnection(fList.Env.Context, fCore.Connection);
    CopySelected("Kopiere Aufgabe",
                 [&](const TTodoRec& rec) { CopyTask(c, fList.User(), rec.todo_nr, project_nr, user_nr); });
    return true;
}

bool THLTodoListBinding::CopySelectedNodesToTemplates(const std::string& todogroup_nr) {
    THLADConnection& c = *HLContextConnection(fList.Env.Context, fCore.Connection);
    CopySelected("Kopiere Aufgabe zu den Vorlagen",
                 [&](const TTodoRec& rec) { SaveTaskAsTemplate(c, fList.User(), rec.todo_nr, todogroup_nr); });
    return true;
}

// Works in two ways, depending on the first selected row. If it is a template group, its tasks are
// copied after a question; otherwise the selected tasks are copied without one.
bool THLTodoListBinding::CopySelectedTemplateNodesToProject(const std::string& project_nr, const std::string& user_nr) {
    if (!Given(project_nr)) return false;
    const THLTreeNode* first = nullptr;
    // Group rows count here too, unlike in HLTodoSelectedTaskNodes, because a selected group
    // stands for its whole package.
    for (const THLTreeNode* n : fCore.Nodes().All())
        if (n->Selected && HLTodoRecOf(n)) {
            first = n;
            break;
        }
    std::vector<std::string> templates;
    if (first && HLTodoRecOf(first)->Nodetype == nttdTodogroup) {
        const std::string question =
            "Wollen Sie wirklich die " + std::to_string(first->Children.size()) + " Aufgaben in das Projekt kopieren?";
        // Declining is a valid answer and not a failure, so the result is true although nothing
        // was copied.
        if (!HLShowQuestionOnForm(ReadContext.Owner, question, "Aufgabenpaket zuweisen",
                                  "{C43D11CD-B25E-45BD-8078-01754B47C6B4}"))
            return true;
        // Only direct children that are tasks are taken.
        for (const auto& child : first->Children)
            if (const TTodoRec* rec = HLTodoRecOf(child.get()); rec && rec->Nodetype == nttdTodo)
                templates.push_back(rec->todo_nr);
    } else {
        // A task node's key is its task number, so no record is needed here.
        for (const THLTreeNode* n : HLTodoSelectedTaskNodes(fCore.Nodes())) templates.push_back(n->Key);
    }
    // The task rule announces every new task.
    THLADConnection& c = *HLContextConnection(fList.Env.Context, fCore.Connection);
    // The numbers were collected beforehand, so rows that the announcements add to the list do not
    // affect this loop. For the same reason as the note above, no TBulkSwitch is used, unlike in
    // CopySelected.
    InTransaction(c, [&] {
        for (const std::string& nr : templates) CopyTask(c, fList.User(), nr, project_nr, user_nr);
        return true;
    });
    return true;
}

} // namespace hl
