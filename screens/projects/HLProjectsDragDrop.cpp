// The project list's drag and drop: projects dragged within the list onto a project, main-project, client or total
// row are moved or copied under the target (the question asked once for the whole drop, Shift moving and Ctrl
// copying without it), and the list read again selecting the last project moved or copied; dropped where no row is
// they become main projects. Time entries, users, project items, tasks and documents dragged from their lists go to
// the target row's project, user or client through the hooks of those lists.
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "model/HLFuncsProjectOps.h"
#include "screens/projects/HLProjectsCommands.h"

#include <filesystem>

namespace hl {

namespace {

// A null record gives false, so callers can pass a record lookup's result straight in and read the
// record's fields once this returned true.
bool IsProjectRow(const TProjectRec* rec) {
    return rec && (rec->Nodetype == ntProject || rec->Nodetype == ntSubProject || rec->Nodetype == ntMainProject);
}

// The first column of the statement's first row as a number, 0 when it fails.
int CountOf(THLADConnection& c, const std::string& sql, const std::string& projectNr) {
    // The project number is bound as :p and not pasted into the SQL text, so both statements using
    // this helper must name their placeholder p.
    THLDBParams params;
    params.Add("p", Variant(projectNr));
    try {
        // Both a missing query object and an empty result give 0. Callers use the count only to
        // decide whether to ask a question, so a failed statement leaves the question out and the
        // copy goes on without those rows.
        THLDBQueryPtr q = HLDBOpenSql(&c, sql, params, true);
        return q && !q->Eof() ? static_cast<int>(q->Fields(0).AsInteger()) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

// Turns the class name carried by a drag into the kind that CanDrop and Drop branch on. This
// list's own name and the users list must match exactly, while the other lists match by prefix, so
// a name that continues after "TqdHLTreeTodo" still counts as tasks. An unknown name becomes
// Other, which CanDrop refuses.
TqdHLTreeProjectsCommands::TSource TqdHLTreeProjectsCommands::SourceOf(const std::string& source) const {
    if (source == ClassName) return TSource::Projects;
    if (source.rfind("TqdHLTreeTimestamps", 0) == 0) return TSource::Timestamps;
    if (source == "TqdHLTreeUsers") return TSource::Users;
    if (source.rfind("TqdHLTreeProjectItems", 0) == 0) return TSource::ProjectItems;
    if (source.rfind("TqdHLTreeTodo", 0) == 0) return TSource::Todos;
    if (source.rfind("TqdHLTreeDocuments", 0) == 0) return TSource::Documents;
    return TSource::Other;
}

bool TqdHLTreeProjectsCommands::AskCopyTasks(const std::string& project_nr) const {
    // The join also counts tasks of projects whose parent is this one, so for a main project the
    // number shown includes its subprojects. Templates and rows with storniert set are left out.
    const int tasks = CountOf(Conn(),
                              "select count(*) from todo td, projects p where (td.project_nr = :p or "
                              "p.parent_project_nr = :p) and td.istemplate <> 1 and td.storniert is null and "
                              "td.project_nr = p.project_nr",
                              project_nr);
    // With a count of 0 no question is shown and the answer is false.
    return tasks > 0 &&
           HLShowQuestionEx("Sollen die " + std::to_string(tasks) + " Aufgaben ebenfalls dupliziert werden?",
                            "Aufgaben duplizieren", "{4B5BE4B0-70DB-470A-BA2D-5C5F28593455}");
}

// Says only whether a row may be picked up, not where it may land. User, client and user-group
// rows can be dragged, yet CanDrop refuses them as projects within this list because it wants a
// project row as the source.
bool TqdHLTreeProjectsCommands::CanDrag(const TqdHLListCore&, const THLTreeNode& node) const {
    if (fList.Displaymode == hldmprAssignProjects && !fList.DropAllowedExternal) return false;
    const TProjectRec* rec = HLProjectRecOf(&node);
    if (!rec) return false;
    return IsProjectRow(rec) || rec->Nodetype == ntUser || rec->Nodetype == ntClient ||
           (rec->Nodetype == ntMasterGroup && fList.GroupBy() == hlgbprUser);
}

// Has no side effects and is evaluated again by Drop, so every rule about rights, target kinds and
// available services belongs here. The switch settles rows from other lists; only projects of this
// list go on to the checks below it.
bool TqdHLTreeProjectsCommands::CanDrop(const TqdHLListCore&, const std::string& source,
                                        const THLTreeNode& target) const {
    if (fCore.ReadOnly || !fList.DropAllowedInternal) return false;
    const TProjectRec* to = HLProjectRecOf(&target);
    if (!to) return false;
    const bool onProject = IsProjectRow(to);
    // the rows of another list go where the list's context has the service for them
    static const THLDesktopServices none;
    // The context may have no services. The empty set then stands in, so the cases below can test
    // single hooks without a null check first.
    const THLDesktopServices* installed = HLContextServices(fList.Env.Context);
    const THLDesktopServices& s = installed ? *installed : none;
    switch (SourceOf(source)) {
    case TSource::Timestamps:
        // A project row must have Timeaccount set and takes the entries by moving. A user row
        // takes them by copying, which needs the right to add entries on top of the right to edit
        // them.
        return Has(hlrights::EditTimestamps) &&
               ((onProject && to->Timeaccount && s.MoveTimeEntries) ||
                (to->Nodetype == ntUser && Has(hlrights::AddTimestamps) && s.CopyTimeEntries));
    case TSource::Users:
        return onProject && s.DraggedUsers;
    case TSource::ProjectItems:
        return Has(hlrights::EditProjectItem) && (onProject || to->Nodetype == ntUser) && s.MoveProjectItems;
    case TSource::Todos:
        return Has(hlrights::EditTodos) && (onProject || to->Nodetype == ntUser) && s.DropTasks;
    case TSource::Documents:
        // DocumentsCanMove is a further veto that needs the dragged rows. When no drag object is
        // at hand, or the hook is not set, the drop is allowed on the target's kind alone.
        return (onProject || to->Nodetype == ntClient) && s.MoveDocuments &&
               (!fCore.Dropping() || !s.DocumentsCanMove || (*s.DocumentsCanMove)(*fCore.Dropping(), onProject));
    case TSource::Projects:
        break;
    case TSource::Other:
        return false;
    }
    if (!Has(hlrights::EditProject)) return false;
    // The focused row stands for the whole selection here, whereas Drop acts on all selected
    // project rows.
    const THLTreeNode* dragged = FocusedNode();
    const TProjectRec* from = HLProjectRecOf(dragged);
    if (!IsProjectRow(from) || dragged == &target) return false;
    // Client and total rows take any kind of project row, main projects included. Under another
    // project only projects and subprojects may go, and the target must not itself be a
    // subproject.
    if (to->Nodetype == ntClient || to->Nodetype == ntProjectTotal) return true;
    return (from->Nodetype == ntProject || from->Nodetype == ntSubProject) &&
           (to->Nodetype == ntProject || to->Nodetype == ntMainProject) && from->project_nr != to->project_nr;
}

bool TqdHLTreeProjectsCommands::CanDropOnEmpty(const std::string& source) const {
    return !fCore.ReadOnly && fList.DropAllowedInternal && SourceOf(source) == TSource::Projects &&
           Has(hlrights::EditProject) && IsProjectRow(SelectedData());
}

// Empty parent and client numbers are what turn a project into a main project here. A move that
// fails is skipped, and the result is true as soon as one succeeded.
bool TqdHLTreeProjectsCommands::DropOnEmpty(const std::string& source) {
    if (!CanDropOnEmpty(source)) return false;
    const THLOpsContext ops{Conn(), fList.User(), Sys(), nullptr};
    std::string last;
    for (const TProjectRec* r : SelectedRecs({ntProject, ntSubProject, ntMainProject})) {
        const std::string nr = r->project_nr;
        if (MoveProjectToParent(ops, nr, std::string(), std::string())) last = nr;
    }
    if (last.empty()) return false;
    ReadList(last);
    return true;
}

// A node without a parent is the root, meaning the pointer is over no row. Positions of 0 or more
// are refused, so projects cannot be dropped at a chosen place among their siblings.
bool TqdHLTreeProjectsCommands::CanDropRows(const TqdHLListCore& core, const THLListDrag& drag,
                                            const THLTreeNode& parent, int row) const {
    if (row >= 0) return false;
    return parent.Parent ? CanDrop(core, drag.Kind, parent) : CanDropOnEmpty(drag.Kind);
}

bool TqdHLTreeProjectsCommands::DropRows(const THLListDrag& drag, const THLTreeNode& parent, int row) {
    if (row >= 0) return false;
    return parent.Parent ? Drop(drag.Kind, parent) : DropOnEmpty(drag.Kind);
}

// Relies on CanDrop having accepted the same source and target: the hooks are dereferenced without
// a test. Takes the record by reference, so the caller must pass one that outlives a reread of the
// list.
bool TqdHLTreeProjectsCommands::DropFromOtherList(TSource from, const TProjectRec& to) {
    const bool onProject = IsProjectRow(&to);
    const std::string project = onProject || to.Nodetype == ntUser ? to.project_nr : std::string();
    // a user row gives its user; a project row keeps the users of the rows
    const std::string user = to.Nodetype == ntUser ? to.user_nr : std::string();
    THLListDrag fromElsewhere; // a drop without the rows of a list (only the name of the list)
    const THLListDrag& drag = fCore.Dropping() ? *fCore.Dropping() : fromElsewhere;
    // (CanDrop offered the drop only where the service is installed)
    const THLDesktopServices& s = *HLContextServices(fList.Env.Context);
    bool dropped = false;
    switch (from) {
    case TSource::Timestamps:
        // CanDrop lets through only project rows with Timeaccount or user rows, so the second
        // branch always means a user row.
        dropped = onProject && to.Timeaccount ? (*s.MoveTimeEntries)(drag, to.project_nr, std::string())
                                              : (*s.CopyTimeEntries)(drag, to.user_nr);
        break;
    case TSource::ProjectItems:
        dropped = (*s.MoveProjectItems)(drag, project, user);
        break;
    case TSource::Todos: {
        // The second key flag is Ctrl, handed on to ask for copies instead of a move.
        const std::pair<bool, bool> keys = Facts.DropKeys();
        dropped = (*s.DropTasks)(drag, project, user, keys.second);
        break;
    }
    case TSource::Documents:
        dropped = (*s.MoveDocuments)(drag, to.client_nr, onProject ? to.project_nr : std::string());
        break;
    case TSource::Users: {
        if (!to.teamproject) {
            HLShowInfoMessageEx("Dieses Projekt ist kein Teamprojekt!", "Zuweisung nicht möglich.", "", "icoInfo");
            return false;
        }
        const std::string nr = to.project_nr;
        // When nobody was assigned the list is not read again and the drop counts as not done.
        if (AssignUsers(nr, (*s.DraggedUsers)()) <= 0) return false;
        ReadList(nr);
        return true;
    }
    default:
        return false;
    }
    return dropped;
}

bool TqdHLTreeProjectsCommands::Drop(const std::string& source, const THLTreeNode& target) {
    if (!CanDrop(fCore, source, target)) return false;
    const TProjectRec* to = HLProjectRecOf(&target);
    if (const TSource from = SourceOf(source); from != TSource::Projects) {
        const TProjectRec copy = *to; // the hooks may read the list again
        return DropFromOtherList(from, copy);
    }
    // The target's values and the dragged rows first: moving changes the rows.
    const bool onProject = IsProjectRow(to);
    // For a target P2 whose parent is P1, targetProject is P2 and targetMain is P1; for a main
    // project M both are M. Moving uses targetMain, so the project lands beside P2, while copying
    // is given P2 itself. On a client or total row both are empty.
    const std::string targetProject = onProject ? to->project_nr : std::string();
    const std::string targetMain =
        onProject ? (to->parent_project_nr.empty() ? to->project_nr : to->parent_project_nr) : std::string();
    const std::string targetClient = to->client_nr;
    struct TDragged {
        std::string Nr, Main, Client, Name, Shown;
    };
    std::vector<TDragged> rows;
    for (const TProjectRec* r : SelectedRecs({ntProject, ntSubProject, ntMainProject}))
        rows.push_back({r->project_nr, r->parent_project_nr, r->client_nr, r->projectname, r->nodetext});
    if (rows.empty()) return false;
    const std::pair<bool, bool> keys = Facts.DropKeys();
    // Shift is tested first, so it wins when both keys are held. The values match the button order
    // of the dialog: 0 moves, 1 copies, and anything else ends the drop unchanged.
    int answer = keys.first ? 0 : keys.second ? 1 : -1;
    if (answer < 0)
        answer =
            HLShowButtonsDialog("Wollen Sie das gewählte Projekt verschieben oder kopieren?",
                                "Projekt verschieben/kopieren", "icoCopy", {"Verschieben", "Kopieren", "Abbrechen"});
    if (answer != 0 && answer != 1) return false;
    THLADConnection& c = Conn();
    const THLOpsContext ops{c, fList.User(), Sys(), nullptr};
    std::string last;
    for (const TDragged& r : rows) {
        if (answer == 0) {
            if (MoveProjectToParent(ops, r.Nr, targetMain, targetClient)) last = r.Nr;
            continue;
        }
        // The shown text is kept only if both main project and client change. Copying "Website"
        // within the same client gives "Website - Kopie", which tells the two apart.
        const std::string name = targetMain != r.Main && targetClient != r.Client ? r.Shown : r.Name + " - Kopie";
        // Unlike the move or copy choice, the questions about tasks and users come up for each
        // copied project, since their counts differ.
        const bool copyTasks = AskCopyTasks(r.Nr);
        const int users =
            CountOf(c, "select count(*) from userprojects up where up.project_nr = :p and up.storniert is null", r.Nr);
        const bool copyUsers =
            users > 0 && HLShowQuestionEx("Sollen die " + std::to_string(users) +
                                              " Mitarbeiterzuordnungen ebenfalls kopiert werden?",
                                          "Mitarbeiter zuweisen", "{8BB0F774-08D6-4626-8916-697A270C3125}");
        // An empty number means the copy failed; the loop goes on with the remaining rows.
        const std::string copy = CopyProject(ops, r.Nr, targetProject, copyUsers, copyTasks, name, targetClient);
        if (!copy.empty()) last = copy;
    }
    if (last.empty()) return false;
    ReadList(last);
    return true;
}

// Returns how many files were stored, 0 if none could be. A given target row is first made the
// only selected and focused one, so the selection shows where the files went.
int TqdHLTreeProjectsCommands::DropFiles(const std::vector<std::string>& files, const THLTreeNode* target) {
    if (!AcceptsFiles() || files.empty()) return 0;
    if (target) {
        fCore.ClearSelection(true);
        fCore.SetNodeState(*target, true, true);
        fCore.SetFocusedKey(target->Key);
    }
    const TProjectRec* rec = HLProjectRecOf(target);
    const std::string project = IsProjectRow(rec) ? rec->project_nr : std::string();
    const std::string client = rec ? rec->client_nr : std::string();
    // One of the two is enough: a client row stores the files under the client alone, a project
    // row under project and client.
    if (project.empty() && client.empty()) {
        HLShowInfoMessageEx("Sie müssen erst ein Projekt oder einen Kunden auswählen", "Projekt/Kunde wählen", "",
                            "icoInfo");
        return 0;
    }
    int stored = 0;
    for (const std::string& file : files) {
        std::error_code error;
        const std::filesystem::path path(file);
        // Links are replaced by the file they point to. If checking or resolving fails, error is
        // set and the name is passed on as it was dropped.
        const std::filesystem::path resolved =
            std::filesystem::is_symlink(path, error) ? std::filesystem::canonical(path, error) : path;
        if ((*AddDocument)(error ? file : resolved.string(), project, project.empty() ? client : rec->client_nr))
            ++stored;
    }
    return stored;
}

} // namespace hl
