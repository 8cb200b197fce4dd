#include "screens/tasks/HLTodoBulk.h"

#include "core/HLFuncsPassword.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsTaskHistory.h"
#include "model/HLFuncsTasks.h"
#include "model/HLItemChanged.h"
#include "screens/tasks/HLTodoRows.h"
#include "screens/tasks/HLTreeTodo.h"
#include "ui/qdListViewNodeRecords.h"

#include <utility>

namespace hl {

namespace {

// Holds the change broadcasts for a bulk change, and lets them go again whatever happens.
class TBulkSwitch {
public:
    explicit TBulkSwitch(bool on) : fOn(on) {
        if (fOn) HLItemChangedSuspended = true;
    }
    ~TBulkSwitch() {
        if (fOn) HLItemChangedSuspended = false;
    }
    TBulkSwitch(const TBulkSwitch&) = delete;
    TBulkSwitch& operator=(const TBulkSwitch&) = delete;

private:
    bool fOn;
};

// Runs the body in one transaction: committed when it returns true, else rolled back; a database failure is
// rolled back and shown.
bool InTransaction(THLADConnection& c, const std::function<bool()>& body) {
    try {
        c.StartTransaction();
        const bool ok = body();
        if (ok)
            c.Commit();
        else
            c.Rollback();
        return ok;
    } catch (const std::exception& e) {
        if (c.InTransaction()) c.Rollback();
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        return false;
    }
}

} // namespace

bool HLTodoStateAsksComment(int state) {
    return (state >= 3 && state <= 10) || (state >= 100 && state <= 104);
}

std::string HLTodoDeleteQuestion(int count, const std::string& subject) {
    if (count > 1) return "Wollen Sie die " + std::to_string(count) + " Aufgaben wirklich löschen?";
    return "Wollen Sie die Aufgabe\r\n\r\n\"" + Utf8Copy(subject, 0, 80) + "\"\r\n\r\nwirklich löschen?";
}

std::vector<const THLTreeNode*> HLTodoSelectedTaskNodes(const THLTreeNodes& nodes) {
    std::vector<const THLTreeNode*> selected;
    for (const THLTreeNode* n : nodes.All())
        if (const TTodoRec* rec = HLTodoRecOf(n); rec && n->Selected && rec->Nodetype == nttdTodo)
            selected.push_back(n);
    return selected;
}

bool HLTodoWriteField(THLDialogOwner owner, const THLUserContext& acting, const std::string& todo_nr,
                      THLTodoBulkField field, const THLTodoBulkValue& value, bool broadcast,
                      THLADConnection& connection) {
    switch (field) {
    case hltbfTaskstate:
        if (value.Number == HLTaskstateDone) {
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
        SetTaskStateComment(todo_nr, value.Text, broadcast, connection); // false also when it is unchanged
        return true;
    }
    return false;
}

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
    const std::vector<const THLTreeNode*> nodes = HLTodoSelectedTaskNodes(fCore.Nodes());
    if (nodes.empty()) return false;
    std::vector<std::string> tasks;
    for (const THLTreeNode* n : nodes) tasks.push_back(HLTodoRecOf(n)->todo_nr);
    if (field == hltbfTaskstate) {
        if (HLTodoStateAsksComment(value.Number)) {
            std::string comment = HLTodoRecOf(nodes.front())->TaskStateComment;
            if (AskStateComment && !AskStateComment(value.Number, comment)) return false;
            value.Text = comment;
        }
        value.Date = fList.Now(); // one done time for all
    }
    const bool bulk = tasks.size() > 1;
    bool written = false;
    {
        const TBulkSwitch hold(bulk);
        THLADConnection& c = *HLDBConnectionOrMain(fCore.Connection);
        written = InTransaction(c, [&] {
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
        fCore.Read();
        return true;
    }
    fCore.ChangeValues([&](THLTreeNodes& changing) {
        bool changed = false;
        for (THLTreeNode* n : changing.All())
            if (TTodoRec* rec = HLTodoRecOf(n); rec && rec->Nodetype == nttdTodo && rec->todo_nr == tasks.front())
                changed = HLTodoApplyToRow(*rec, field, value) || changed;
        if (changed || field == hltbfTodoGroup) Finish(changing);
    });
    return true;
}

bool THLTodoListBinding::DeleteByNr(const std::string& todo_nr, bool ask) {
    const THLTreeNode* target = todo_nr.empty() ? nullptr : fCore.Nodes().Find(todo_nr);
    const TTodoRec* rec = HLTodoRecOf(target);
    if (!rec || rec->Nodetype != nttdTodo) return false;
    std::vector<const THLTreeNode*> nodes = HLTodoSelectedTaskNodes(fCore.Nodes());
    if (nodes.empty()) nodes.push_back(target);
    const int count = static_cast<int>(nodes.size());
    if (ask && !HLShowQuestionOnForm(ReadContext.Owner, HLTodoDeleteQuestion(count, rec->subject), "Aufgabe löschen",
                                     std::string(), 0, "icoDelete")) {
        fCore.ChangeValues([this](THLTreeNodes& changing) { Finish(changing); });
        return false;
    }
    // The row after the last one deleted takes the focus.
    std::string next;
    const THLTreeNode* last = nodes.back();
    if (const THLTreeNode* parent = last->Parent.get()) {
        const auto& siblings = parent->Children;
        for (std::size_t i = 0; i + 1 < siblings.size(); ++i)
            if (siblings[i].get() == last) next = siblings[i + 1]->Key;
    }
    std::vector<std::string> tasks;
    for (const THLTreeNode* n : nodes) tasks.push_back(HLTodoRecOf(n)->todo_nr);
    bool result = false;
    THLADConnection& c = *HLDBConnectionOrMain(fCore.Connection);
    fCore.ReadStarted();
    InTransaction(c, [&] {
        for (const std::string& nr : tasks) result = DeleteTask(ReadContext.Owner, fList.User(), nr, true, true, c);
        return true;
    });
    // Every list drops the rows; this one too when the broadcast does not reach it.
    for (const std::string& nr : tasks) {
        HLItemChanged(hlitTodo, hlicsDelete, nr);
        if (const THLTreeNode* n = fCore.Nodes().Find(nr)) fCore.RemoveNodeAndFocusNext(*n);
    }
    const THLTreeNode* focus = next.empty() ? nullptr : fCore.Nodes().Find(next);
    if (!focus)
        for (const THLTreeNode* n : fCore.Nodes().All())
            if (!n->Key.empty()) focus = n;
    fCore.ClearSelection();
    if (focus) {
        fCore.SetNodeState(*focus, true, true);
        fCore.SetFocusedKey(focus->Key);
    }
    fCore.ChangeValues([this](THLTreeNodes& changing) {
        PlaceFooterRow(changing);
        Finish(changing);
    });
    fCore.ReadFinished();
    return result;
}

} // namespace hl
