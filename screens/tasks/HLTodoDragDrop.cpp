// Dragging task rows and dropping them onto the group rows of a task list: the group's value goes to every
// selected task (another user, project, priority, state, comment, category, task package or date); time entries
// dropped onto a row of a project move there through the window that shows their list.
#include "core/HLFuncsPassword.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/tasks/HLTodoListCommands.h"
#include "screens/tasks/HLTodoRows.h"
#include "screens/tasks/HLTreeTodo.h"
#include "ui/lists/HLFuncsTreeList.h"

namespace hl {

namespace {

constexpr std::string_view kTodoSource = "TqdHLTreeTodo";
constexpr std::string_view kTimestampsSource = "TqdHLTreeTimestamps";

// rfind with start position 0 can only match at the very beginning, so this is a prefix test:
// "TqdHLTreeTodo" followed by more text still counts as tasks, while a name that contains it
// further back does not. Neither of the two names is a prefix of the other, so a source belongs to
// one kind at most.
bool FromTasks(const std::string& source) {
    return source.rfind(kTodoSource, 0) == 0;
}

bool FromTimestamps(const std::string& source) {
    return source.rfind(kTimestampsSource, 0) == 0;
}

} // namespace

// Group rows carry a record too, so the node type decides; a node without a record cannot be
// dragged.
bool THLTodoListCommands::CanDrag(const TqdHLListCore&, const THLTreeNode& node) const {
    const TTodoRec* rec = HLTodoRecOf(&node);
    return rec && rec->Nodetype == nttdTodo;
}

// Drop calls this again before it acts, so each condition here is also a precondition of the code
// there: a record on the target, a Binding for tasks, a service for time entries.
bool THLTodoListCommands::CanDrop(const TqdHLListCore&, const std::string& source, const THLTreeNode& target) const {
    const TTodoRec* rec = HLTodoRecOf(&target);
    if (!rec) return false;
    // Time entries are settled first and need no Binding, as a service moves them. The target must
    // be a task row whose project is set, and both an empty text and HLEmptyGuid count as no
    // project.
    if (FromTimestamps(source))
        return MoveTimeEntries() && rec->Nodetype == nttdTodo && !rec->project_nr.empty() &&
               rec->project_nr != HLEmptyGuid;
    if (!FromTasks(source) || !Binding) return false;
    switch (rec->Nodetype) {
    case nttdUser:
    case nttdProject:
    case nttdPriority:
    case nttdTaskstate:
    case nttdTaskstateComment:
    case nttdCategory:
    case nttdTodogroup:
        return true;
    // A date group can take tasks only when its date is the start or the due date, the two fields
    // Drop can write. Under another date grouping the drop is refused.
    case nttdDate:
        return fList.GroupBy == hlgbtdDateStart || fList.GroupBy == hlgbtdDateDue;
    default:
        return false;
    }
}

bool THLTodoListCommands::Drop(const std::string& source, const THLTreeNode& target) {
    // Passing this test guarantees that the record, and either the service or Binding, can be
    // dereferenced below without further checks.
    if (!CanDrop(fCore, source, target)) return false;
    // The target's values first: a move changes the rows.
    const TTodoRec rec = *HLTodoRecOf(&target);
    if (FromTimestamps(source)) {
        // Without a running drag in this list the service still needs one to work from, so it gets
        // a drag that carries only the source name.
        THLListDrag fromElsewhere;
        fromElsewhere.Kind = source;
        return (*MoveTimeEntries())(fCore.Dropping() ? *fCore.Dropping() : fromElsewhere, rec.project_nr, rec.todo_nr);
    }
    // The parent's record is copied for the same reason as the target's. Only the category move
    // uses it, and a category row at the top level passes null.
    const TTodoRec* parentRec = target.Parent ? HLTodoRecOf(target.Parent) : nullptr;
    const std::optional<TTodoRec> parent = parentRec ? std::optional<TTodoRec>(*parentRec) : std::nullopt;
    // The key is taken before the move, because afterwards the focus may stand on another row.
    const std::string focused = fCore.FocusedKey();
    bool moved = false;
    switch (rec.Nodetype) {
    case nttdUser:
        moved = Binding->MoveSelectedNodesToAnotherUser(rec.user_nr);
        break;
    case nttdProject:
        moved = Binding->MoveSelectedNodesToAnotherProject(rec.project_nr, std::string());
        break;
    case nttdDate:
        moved = fList.GroupBy == hlgbtdDateDue ? Binding->MoveSelectedNodesToAnotherDate(rec.duedate, "ToBeDoneTill")
                                               : Binding->MoveSelectedNodesToAnotherDate(rec.startdate, "tobedonefrom");
        break;
    case nttdPriority:
        moved = Binding->MoveSelectedNodesToAnotherPriority(rec.priority);
        break;
    case nttdTaskstate:
        moved = Binding->MoveSelectedNodesToAnotherTaskstate(rec.TaskState);
        break;
    case nttdTaskstateComment:
        moved = Binding->MoveSelectedNodesToAnotherTaskstateComment(rec.TaskStateComment);
        break;
    case nttdTodogroup:
        moved = Binding->MoveSelectedNodesToAnotherTodogroup(rec.todogroup_nr);
        break;
    case nttdCategory:
        moved = Binding->MoveSelectedNodesToAnotherCategory(rec.todocategory_nr, parent ? &*parent : nullptr);
        break;
    default:
        break;
    }
    // The focus returns to the earlier row only if the list still holds it after the move;
    // otherwise it stays where the move left it.
    if (!focused.empty() && fCore.Nodes().Find(focused)) Binding->SelectTodo_Nr(focused);
    return moved;
}

// Null means that there is no context or that it offers no such service; CanDrop then refuses time
// entries. The pointer refers to the object inside the context's services, so it must not outlive
// them.
const THLTodoListCommands::TMoveTimeEntries* THLTodoListCommands::MoveTimeEntries() const {
    const THLDesktopServices* services = HLContextServices(fList.Env.Context);
    return services && services->MoveTimeEntries ? &*services->MoveTimeEntries : nullptr;
}

bool HLTodoDropOnProject(const THLListDrag& drag, const std::string& project_nr, const std::string& user_nr,
                         bool ctrl) {
    // The cast gives null for a drag whose list is defined by something other than a task list,
    // and the drop is then refused.
    auto* source = drag.Source ? dynamic_cast<THLTodoListBinding*>(drag.Source->Definition()) : nullptr;
    if (!source || project_nr.empty()) return false;
    // A source list without nt shows templates. They are copied whatever ctrl says, so the
    // template stays available for the next project.
    if (!source->List().nt) return source->CopySelectedTemplateNodesToProject(project_nr, user_nr);
    return ctrl ? source->CopySelectedNodesToAnotherProject(project_nr, user_nr)
                : source->MoveSelectedNodesToAnotherProject(project_nr, user_nr);
}

bool THLTodoListCommands::ShowsTemplates() const {
    return !fList.nt;
}

bool THLTodoListCommands::CanDropFromOtherList() const {
    return ShowsTemplates() && !fCore.ReadOnly &&
           (fList.HasRight(hlrights::NewTodoTemplate) || fList.HasRight(hlrights::EditTodoTemplates));
}

bool THLTodoListCommands::DropFromOtherList(THLTodoListBinding& source, const THLTreeNode* target) {
    // CanDropFromOtherList is also content with the right to edit templates, but copying creates
    // new ones, so the right for new templates is required here as well.
    if (!CanDropFromOtherList() || !fList.HasRight(hlrights::NewTodoTemplate)) return false;
    const TTodoRec* rec = target ? HLTodoRecOf(target) : nullptr;
    // Only a task package row passes on its package; a drop on another row, or on no row, passes
    // an empty text.
    const std::string package = rec && rec->Nodetype == nttdTodogroup ? rec->todogroup_nr : std::string();
    const std::string focused = fCore.FocusedKey();
    const bool copied = source.CopySelectedNodesToTemplates(package);
    // The list is read again even when copying failed, with the key remembered before the copy.
    fCore.Read(focused);
    return copied;
}

} // namespace hl
