/*
 * Decides which commands of the workgroup tree are available, builds its buttons and context menu,
 * and carries the commands out. The core calls the rules installed by the constructor;
 * ExecutePopupmenuCommand then passes creating, editing and deleting to ExecuteAction and the
 * other commands to their own methods. Database changes go through fList or the assignment
 * functions, and afterwards the tree is either read again or only the affected row is taken out.
 * Commands mostly act on the focused row, whose kind (workgroup, user or project type) decides
 * what is possible. Check boxes and drag and drop are further ways to change assignments; fStates
 * remembers the last accepted box states.
 */
#include "screens/users/HLWorkgroupsCommands.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLItemChanged.h"

namespace hl {

namespace {

// Accepts null and answers false for it. A true result therefore also proves that the record may
// be dereferenced, which many conditions below rely on.
bool IsKind(const TWorkgroupRec* r, THLWorkgroupNodeType kind) {
    return r && r->nodetype == kind;
}

// The entries are matched by position. Several neighbours have the same type, so two swapped
// captions or rights would still compile and show up only in the user interface.
const THLGroupListKind kWorkgroupsKind{pmcwgNew,
                                       pmcwgEdit,
                                       pmcwgDelete,
                                       pmcwgCollapseAll,
                                       pmcwgExpandAll,
                                       pmcwgAddUser,
                                       pmcwgRemoveUser,
                                       hlrights::workgroups::NewWorkgroup,
                                       hlrights::workgroups::EditWorkgroup,
                                       hlrights::workgroups::DeleteWorkgroup,
                                       "Neu",
                                       "Neue Arbeitsgruppe",
                                       "Bearbeiten",
                                       "Mitarbeiter zu Arbeitsgruppe hinzufügen",
                                       "Mitarbeiter aus Arbeitsgruppe entfernen",
                                       "Arbeitsgruppe",
                                       "Standardarbeitsgruppe festlegen",
                                       "workgroups",
                                       "Workgroup_Nr",
                                       "workgroupusers"};

THLDBParams One(const char* name, const std::string& value) {
    THLDBParams p;
    p.Add(name, Variant(value));
    return p;
}

} // namespace

// Works on its own copy of the text, which SplitFirstItem uses up item by item. Blank items are
// dropped and duplicates stay: "a; ;b;a" gives a, b, a.
std::vector<std::string> HLUsersSplitNumbers(std::string text) {
    std::vector<std::string> out;
    while (!text.empty())
        if (std::string item = Trim(SplitFirstItem(text, ";")); !item.empty()) out.push_back(item);
    return out;
}

THLWorkgroupsCommands::THLWorkgroupsCommands(TqdHLListCore& core, THLWorkgroupsList& list,
                                             THLWorkgroupsCommandServices services)
    : THLGroupListCommands(kWorkgroupsKind, core), fList(list), fServices(std::move(services)) {
    const auto command = [](int c) { return static_cast<TqdHLTreeWorkgroupsPopupmenuCommand>(c); };
    // The rules and the two signal handlers capture this, so the object must stay alive at the
    // same address for as long as the core can call them. The core knows commands as plain
    // integers, hence the cast.
    fRules.Enabled = [this, command](int c) { return CheckEnabled(command(c)); };
    fRules.Installed = [this, command](int c) { return Installed(command(c)); };
    fRules.Run = [this, command](TqdHLListCore&, const THLListCommand& c, const std::string& data) {
        // The empty number makes the command fall back on the selected workgroup.
        ExecutePopupmenuCommand(command(c.Id), "", data);
    };
    // Replaced rows give a new baseline of box states; a tick is then compared with that baseline.
    // Without the first connection BoxesChanged would judge fresh rows by the states of the old
    // ones.
    fConnections.push_back(fCore.RowsReplaced.Connect([this] { TakeCheckStates(); }));
    fConnections.push_back(fCore.Checked.Connect([this] { BoxesChanged(); }));
}

const THLTreeNode* THLWorkgroupsCommands::Focused() const {
    return fCore.FocusedKey().empty() ? nullptr : fCore.Nodes().Find(fCore.FocusedKey());
}

bool THLWorkgroupsCommands::Writes() const {
    return !fCore.ReadOnly;
}

// Looks only at the direct children of the root, where the workgroup rows are. Rows below them
// carry a workgroup_nr too, so the kind is tested as well. Null when the workgroup is not in the
// list.
const THLTreeNode* THLWorkgroupsCommands::WorkgroupRow(const std::string& workgroup_nr) const {
    for (const auto& child : fCore.Nodes().Root().Children)
        if (const TWorkgroupRec* r = HLWorkgroupRecOf(child.get());
            IsKind(r, ntwgWorkgroup) && r->workgroup_nr == workgroup_nr)
            return child.get();
    return nullptr;
}

// A command that hands its work to a service is installed only when that service was supplied; the
// commands without a case need none. This is separate from CheckEnabled, which judges rights,
// options and the focused row.
bool THLWorkgroupsCommands::Installed(TqdHLTreeWorkgroupsPopupmenuCommand command) const {
    switch (command) {
    case pmcwgNew:
        return static_cast<bool>(fServices.New);
    case pmcwgEdit:
        return static_cast<bool>(fServices.Edit);
    case pmcwgEditUser:
        return static_cast<bool>(fServices.EditUser);
    case pmcwgReminderAdd:
        return static_cast<bool>(fServices.Reminder);
    case pmcwgAddUser:
        return static_cast<bool>(fServices.PickUsers);
    default:
        return true;
    }
}

bool THLWorkgroupsCommands::CheckEnabled(TqdHLTreeWorkgroupsPopupmenuCommand command,
                                         const std::string& guid_nr) const {
    // Without a number the selected workgroup is meant. The row kind still comes from the focus,
    // even when a number is passed.
    const std::string guid = guid_nr.empty() ? fList.SelectedWorkgroup_Nr() : guid_nr;
    const TWorkgroupRec* r = FocusedRec();
    const bool workgroupRow = IsKind(r, ntwgWorkgroup);
    const bool edit = Has(hlrights::workgroups::EditWorkgroup);
    const auto off = [this](TqdHLTreeOption o) { return fCore.HasOption(o); };
    const THLTreeNodes& nodes = fCore.Nodes();
    switch (command) {
    case pmcwgNew:
        return Has(hlrights::workgroups::NewWorkgroup) && !off(hlopActionDisabledNew) && Writes();
    case pmcwgEdit:
        return !off(hlopActionDisabledEdit) && !guid.empty() && Writes() && workgroupRow && edit;
    case pmcwgDelete: // the delete names the members, which only a list that shows them knows
        return !off(hlopActionDisabledDelete) && !guid.empty() && Writes() && workgroupRow &&
               Has(hlrights::workgroups::DeleteWorkgroup) && fList.OptionsExt.Contains(hloewgShowUsers);
    case pmcwgPrint:
        return Has(hlrights::ViewWorkgroups) && !fList.BuildSQL(std::string()).SQL.empty() && fList.Count() > 0;
    case pmcwgExpandAll:
        return fList.Count() > 0 && HLHasExpandableNodes(nodes);
    case pmcwgCollapseAll:
        return HLAreNodesExpanded(nodes) && HLHasExpandableNodes(nodes);
    // Adding needs a workgroup number but no particular kind of row, while removing below needs
    // exactly the kind of row that is to be removed.
    case pmcwgAddUser:
    case pmcwgAddProjecttype:
        return edit && !guid.empty();
    case pmcwgRemoveUser:
        return edit && IsKind(r, ntwgUser);
    case pmcwgRemoveProjecttype:
        return edit && IsKind(r, ntwgProjecttype);
    case pmcwgSetDefault:
    case pmcwgChangeDescription:
        return edit && !guid.empty() && workgroupRow;
    // Commands without a case count as enabled here. Their conditions are in the menu's visibility
    // and in the methods that run them, for example the master project that
    // SetMainWorkgroupProject requires.
    default:
        return true;
    }
}

THLListCommands THLWorkgroupsCommands::Table() {
    const auto writes = [](const TqdHLListCore& core) { return !core.ReadOnly; };
    // These predicates are stored in the table and run after this method has returned. They
    // therefore hold writes by value, and read options and rights through this at the time of the
    // call, so a changed option takes effect without building a new table.
    const auto members = [this, writes](const TqdHLListCore& core) {
        return fList.OptionsExt.Contains(hloewgShowUsers) && Has(hlrights::workgroups::EditWorkgroup) && writes(core);
    };
    const auto projecttypes = [this, writes](const TqdHLListCore& core) {
        return fList.OptionsExt.Contains(hloewgShowProjecttypes) && Has(hlrights::workgroups::EditWorkgroup) &&
               writes(core);
    };
    // A separator shown with the buttons it closes.
    const auto separator = [](std::function<bool(const TqdHLListCore&)> visible) {
        THLListCommand sep = HLCommandSeparator();
        sep.Visible = std::move(visible);
        return sep;
    };
    THLListCommands t;
    t.push_back(Command(pmcwgRemoveProjecttype, "Projekttyp aus Gruppe entf.", 1,
                        "Projekttyp aus Arbeitsgruppe entfernen", projecttypes));
    t.push_back(separator(projecttypes));
    AddSharedButtons(t, members);
    // The commands of the menus only.
    for (const TqdHLTreeWorkgroupsPopupmenuCommand c :
         {pmcwgPrint, pmcwgEditUser, pmcwgReminderAdd, pmcwgSetDefault, pmcwgChangeDescription,
          pmcwgSetMainWorkgroupUser, pmcwgSetMainWorkgroupProject}) {
        t.push_back(MenuOnly(c));
    }
    return t;
}

std::optional<THLMenuItems> THLWorkgroupsCommands::ContextMenu(const TqdHLListCore& core, int) const {
    const TWorkgroupRec* r = FocusedRec();
    const bool workgroupRow = IsKind(r, ntwgWorkgroup), writes = !core.ReadOnly;
    const bool edit = Has(hlrights::workgroups::EditWorkgroup), create = Has(hlrights::workgroups::NewWorkgroup);
    const bool masterProject = !fList.MasterProject_Nr.empty(), masterUser = !fList.MasterUser_Nr.empty();
    const auto item = [this](const char* caption, TqdHLTreeWorkgroupsPopupmenuCommand c, int image, bool visible) {
        THLMenuItem i = HLMenuItem(caption, c, std::string(), false, 0, image);
        // Enabled and visible are decided apart: an item can be shown but greyed out because its
        // service is not supplied or CheckEnabled refuses.
        i.Enabled = Installed(c) && CheckEnabled(c);
        i.Visible = visible;
        return i;
    };
    THLMenuItems items;
    // Visible with either right, but enabled only with the edit right through CheckEnabled. A user
    // who may only create workgroups sees the item greyed out.
    THLMenuItem editItem = item("Bearbeiten", pmcwgEdit, 2, workgroupRow && (edit || create) && writes);
    editItem.Default = true;
    items.push_back(editItem);
    items.push_back(item("Neue Arbeitsgruppe", pmcwgNew, 0, workgroupRow && create && writes));
    items.push_back(
        item("&Löschen", pmcwgDelete, 1, workgroupRow && Has(hlrights::workgroups::DeleteWorkgroup) && writes));
    if (workgroupRow && !masterProject) items.push_back(HLMenuSeparator());
    items.push_back(item("Beschreibung ändern", pmcwgChangeDescription, -1, workgroupRow && edit && writes));
    THLMenuItem def = item("Als Standard-Arbeitsgruppe für neue Mitarbeiter festlegen", pmcwgSetDefault, -1,
                           workgroupRow && !masterProject && edit && writes);
    // The test of workgroupRow comes first because r is null when no row has the focus.
    def.Checked = workgroupRow && r->IsDefault;
    items.push_back(def);
    THLMenuItem mainUser = item("Als Hauptarbeitsgruppe für diesen Mitarbeiter festlegen", pmcwgSetMainWorkgroupUser,
                                -1, workgroupRow && masterUser && Has(hlrights::EditUsers) && writes);
    mainUser.Checked = workgroupRow && r->IsMainWorkgroup;
    items.push_back(mainUser);
    // The counterpart of the separator above: with a master project the line stands before the
    // project item, without one before the description.
    if (workgroupRow && masterProject) items.push_back(HLMenuSeparator());
    THLMenuItem mainProject = item("Als Hauptarbeitsgruppe für dieses Projekt festlegen", pmcwgSetMainWorkgroupProject,
                                   -1, workgroupRow && masterProject && Has(hlrights::EditProject) && writes);
    // The main workgroup of a project can only be replaced by another one, not switched off, so
    // the item is disabled on the row that already is it. The user's item above stays enabled,
    // because there a second call clears the flag.
    if (workgroupRow && r->IsMainWorkgroup) mainProject.Enabled = false;
    items.push_back(mainProject);
    THLMenuItem editUser =
        item("Bearbeiten", pmcwgEditUser, 2, IsKind(r, ntwgUser) && Has(hlrights::ViewUsers) && writes);
    // There are two default items, but one is visible only on workgroup rows and the other only on
    // user rows, so no more than one is shown at a time.
    editUser.Default = true;
    items.push_back(editUser);
    if (editUser.Visible) items.push_back(HLMenuSeparator());
    const bool members = fList.OptionsExt.Contains(hloewgShowUsers) && edit && writes;
    items.push_back(HLMenuSeparator());
    items.push_back(item("Mitarbeiter zu Arbeitsgruppe hinzufügen", pmcwgAddUser, 53, members));
    items.push_back(item("Mitarbeiter aus Arbeitsgruppe entfernen", pmcwgRemoveUser, 54, members && r));
    items.push_back(HLMenuSeparator());
    items.push_back(item("Projekttyp aus Arbeitsgruppe entfernen", pmcwgRemoveProjecttype, 1,
                         fList.OptionsExt.Contains(hloewgShowProjecttypes) && edit && writes && r));
    if (HLHasExpandableNodes(core.Nodes())) {
        items.push_back(HLMenuSeparator());
        items.push_back(item("Alles zuklappen", pmcwgCollapseAll, 66, true));
        items.push_back(item("Alles aufklappen", pmcwgExpandAll, 67, true));
    }
    // Separators are added without regard to which neighbours are hidden, so several can meet.
    // They are reduced here, once the whole list is known.
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

// Returns sdata when the command has run through and an empty string when a removal was refused or
// failed; in that case AfterCommand is not called either. The results of New, Edit and Delete are
// not looked at, so AfterCommand follows them even if the user cancelled. Only the commands that
// set reread have the list read again here; the others update the tree themselves or leave it as
// it is.
std::string THLWorkgroupsCommands::ExecutePopupmenuCommand(TqdHLTreeWorkgroupsPopupmenuCommand command,
                                                           const std::string& guid_nr, const std::string& sdata) {
    const std::string guid = guid_nr.empty() ? fList.SelectedWorkgroup_Nr() : guid_nr;
    const TWorkgroupRec* r = FocusedRec();
    bool reread = false;
    switch (command) {
    case pmcwgNew:
        ExecuteAction(THLListAction::New, guid);
        break;
    case pmcwgEdit:
        ExecuteAction(THLListAction::Edit, guid);
        break;
    case pmcwgDelete:
        ExecuteAction(THLListAction::Delete, guid);
        break;
    case pmcwgPrint:
        break; // the list has no printout
    case pmcwgEditUser:
        if (r && !r->user_nr.empty() && fServices.EditUser) (*fServices.EditUser)(r->user_nr);
        break;
    case pmcwgExpandAll:
        fCore.FullExpand();
        break;
    case pmcwgCollapseAll:
        fCore.FullCollapse();
        break;
    case pmcwgReminderAdd:
        // The row is looked up by number rather than by focus, so the reminder also works for a
        // workgroup passed by the caller. A number that is not in the list does nothing.
        if (const THLTreeNode* row = WorkgroupRow(guid); row && fServices.Reminder)
            (*fServices.Reminder)(HLWorkgroupRecOf(row)->Groupname, guid, "workgroups");
        break;
    case pmcwgAddUser:
        if (fServices.PickUsers && !guid.empty()) {
            const std::vector<std::string> users = (*fServices.PickUsers)();
            for (const std::string& user : users) AddMember(user, guid);
            // One read after the whole loop is enough for all picked users. An empty choice leaves
            // the list untouched.
            if (!users.empty()) fCore.Read(guid);
        }
        break;
    case pmcwgRemoveUser:
        if (!RemoveUser()) return std::string();
        break;
    case pmcwgAddProjecttype:
        break;
    case pmcwgRemoveProjecttype:
        if (!RemoveProjecttype()) return std::string();
        break;
    case pmcwgSetDefault:
        reread = SetDefault(guid);
        break;
    case pmcwgChangeDescription:
        reread = ChangeDescription(guid);
        break;
    case pmcwgSetMainWorkgroupUser:
        reread = SetMainWorkgroupUser();
        break;
    case pmcwgSetMainWorkgroupProject:
        reread = SetMainWorkgroupProject();
        break;
    }
    if (reread) fCore.Read(guid);
    if (fServices.AfterCommand) fServices.AfterCommand(command, guid);
    return sdata;
}

bool THLWorkgroupsCommands::ExecuteAction(THLListAction action, const std::string& guid_nr) {
    const TWorkgroupRec* r = FocusedRec();
    switch (action) {
    case THLListAction::New: {
        if (!CheckEnabled(pmcwgNew) || !fServices.New) return false;
        // The service returns the number of the created workgroup. An empty number means that none
        // was created, and the list is then not read again.
        const std::string created = (*fServices.New)();
        if (created.empty()) return false;
        fCore.Read(created);
        return true;
    }
    case THLListAction::Edit:
        return EditAction(guid_nr);
    case THLListAction::Delete:
        // Deleting goes by the focused row and does not use guid_nr. On a workgroup row it deletes
        // the workgroup, on a user or project type row it only removes that entry from its
        // workgroup.
        if (!Has(hlrights::workgroups::DeleteWorkgroup) || fCore.HasOption(hlopActionDisabledDelete) || !Writes() || !r)
            return false;
        if (r->nodetype == ntwgWorkgroup) return DeleteByNr(r->workgroup_nr, true);
        if (r->nodetype == ntwgUser && fList.OptionsExt.Contains(hloewgShowUsers)) return RemoveUser();
        if (r->nodetype == ntwgProjecttype && fList.OptionsExt.Contains(hloewgShowProjecttypes))
            return RemoveProjecttype();
        return false;
    }
    return false;
}

bool THLWorkgroupsCommands::EditAction(const std::string& guid_nr) {
    const TWorkgroupRec* r = FocusedRec();
    if (!r || fCore.HasOption(hlopActionDisabledEdit) || !Writes()) return false;
    // User rows are handled before CheckEnabled is asked, because that accepts the edit command on
    // workgroup rows only and would refuse them.
    if (r->nodetype == ntwgUser) {
        if (!fServices.EditUser) return false;
        (*fServices.EditUser)(r->user_nr);
        return true;
    }
    // A copy of the number, so that it does not depend on the row's record once the list is read
    // again.
    const std::string guid = guid_nr.empty() ? r->workgroup_nr : guid_nr;
    if (r->nodetype != ntwgWorkgroup || !CheckEnabled(pmcwgEdit, guid) || !fServices.Edit || !(*fServices.Edit)(guid))
        return false;
    fCore.Read(guid);
    return true;
}

// The clicked node selects the branch, while EditAction checks the focused row. True means that
// the click was dealt with, even if the edit was refused or no service exists; project type rows
// and nodes without a record give false.
bool THLWorkgroupsCommands::DoubleClick(const THLTreeNode& node) {
    const TWorkgroupRec* r = HLWorkgroupRecOf(&node);
    if (IsKind(r, ntwgWorkgroup)) {
        EditAction(r->workgroup_nr);
        return true;
    }
    if (IsKind(r, ntwgUser)) {
        if (fServices.EditUser) (*fServices.EditUser)(r->user_nr);
        return true;
    }
    return false;
}

bool THLWorkgroupsCommands::DeleteByNr(const std::string& workgroup_nr, bool ask) {
    const THLTreeNode* row = WorkgroupRow(workgroup_nr);
    THLADConnection* c = fList.C();
    if (!row || !c || !fList.OptionsExt.Contains(hloewgShowUsers)) return false;
    // The order matters: first the question, then the database, and the row goes last. A refusal
    // or a failed delete leaves the tree as it was.
    if (!AskDelete(c, workgroup_nr, HLWorkgroupRecOf(row)->Groupname, ask)) return false;
    if (!fList.DeleteByNrInDB(workgroup_nr)) return false;
    fCore.RemoveNodeAndFocusNext(*row);
    return true;
}

bool THLWorkgroupsCommands::RemoveUser() {
    const THLTreeNode* node = Focused();
    const TWorkgroupRec* r = HLWorkgroupRecOf(node);
    THLADConnection* c = fList.C();
    if (!fList.OptionsExt.Contains(hloewgShowUsers) || !IsKind(r, ntwgUser) || r->username.empty() || !c) return false;
    if (!HLShowQuestionEx(Format("Mitarbeiter \"%s\" wirklich aus der Arbeitsgruppe entfernen?", r->username),
                          "Mitarbeiter löschen", "{CB6190DE-114C-44B6-9100-5DB5A876F17C}"))
        return false;
    // Copied because the announcement follows the removal and the row's record disappears with the
    // row.
    const std::string membership = r->workgroupuser_nr;
    if (!RemoveUserFromWorkgroup(r->user_nr, r->workgroup_nr, fList.AssignWorkgroupProjectsToNewUsers,
                                 HLContextSystemSettings(fList.ListContext()), *c, membership))
        return false;
    HLItemChanged(hlitWorkgroupUser, hlicsDelete, membership, kHLWorkgroupsListClass);
    // Only this row and the count of its workgroup change, so the list need not be read again.
    RemoveChildRow(*node);
    return true;
}

bool THLWorkgroupsCommands::RemoveProjecttype() {
    const THLTreeNode* node = Focused();
    const TWorkgroupRec* r = HLWorkgroupRecOf(node);
    THLADConnection* c = fList.C();
    if (!fList.OptionsExt.Contains(hloewgShowProjecttypes) || !IsKind(r, ntwgProjecttype) ||
        r->projecttypename.empty() || !c)
        return false;
    if (!HLShowQuestionEx(Format("Projekttyp \"%s\" wirklich aus der Arbeitsgruppe entfernen?", r->projecttypename),
                          "Projekttyp löschen", "{127F6BEF-0E1C-484B-B8C8-5FB085375493}"))
        return false;
    const std::string link = r->workgroupprojecttype_nr;
    // The link is cancelled in the database first. If that fails, nothing is announced and the row
    // stays.
    if (!CancelWorkgroupProjecttype(link, *c)) return false;
    HLItemChanged(hlitWorkgroupProjecttype, hlicsDelete, link, kHLWorkgroupsListClass);
    RemoveChildRow(*node);
    return true;
}

void THLWorkgroupsCommands::RemoveChildRow(const THLTreeNode& node) {
    // The workgroup has to be found before the node is removed, because its number comes from the
    // node's record.
    const THLTreeNode* workgroup = WorkgroupRow(HLWorkgroupRecOf(&node)->workgroup_nr);
    fCore.RemoveNode(node);
    if (workgroup)
        fCore.ChangeNode(*workgroup, [](THLTreeNode& n) {
            // The count is taken after the removal and covers all children, whatever their kind: a
            // workgroup with four rows shows "/ 3" once one is gone. Rows without static texts are
            // left alone.
            if (!n.StaticTexts.empty()) n.StaticTexts[0] = "/ " + std::to_string(n.Children.size());
        });
}

// Works as a switch. On the default workgroup the flag is taken away without a question; on
// another one it is set after the user agrees. True makes the caller read the list again.
bool THLWorkgroupsCommands::SetDefault(const std::string& workgroup_nr) {
    const THLTreeNode* row = WorkgroupRow(workgroup_nr);
    if (!row) return false;
    const TWorkgroupRec& r = *HLWorkgroupRecOf(row);
    if (r.IsDefault) return fList.SetDefault(workgroup_nr, false);
    if (!AskDefault(r.Groupname)) return false;
    return fList.SetDefault(workgroup_nr, true);
}

bool THLWorkgroupsCommands::ChangeDescription(const std::string& workgroup_nr) {
    const THLTreeNode* row = WorkgroupRow(workgroup_nr);
    // The class name is required: this method hides the base method of the same name, so an
    // unqualified call with three arguments would not compile.
    return row && THLGroupListCommands::ChangeDescription(fList.C(), workgroup_nr, HLWorkgroupRecOf(row)->description);
}

bool THLWorkgroupsCommands::SetMainWorkgroupUser() {
    const TWorkgroupRec* r = FocusedRec();
    // The row must carry a membership number, since the main flag belongs to the membership and
    // not to the workgroup itself.
    if (!IsKind(r, ntwgWorkgroup) || r->workgroupuser_nr.empty()) return false;
    THLADConnection* c = fList.C();
    // A second call on the main workgroup clears the flag without a question. The update names the
    // single membership, so flags of other users in the same workgroup stay.
    if (r->IsMainWorkgroup) {
        THLDBParams p = One("wg", r->workgroup_nr);
        p.Add("wgu", Variant(r->workgroupuser_nr));
        return c && HLDBExecSql(c,
                                "update workgroupusers set ismainworkgroup = 0, lastchange = :utcnow where "
                                "Workgroup_Nr = :wg and ismainworkgroup <> 0 and workgroupuser_nr = :wgu",
                                p, true);
    }
    const std::string user = fServices.MasterUserName();
    if (!HLShowQuestionEx(Format("Wollen Sie wirklich die Arbeitsgruppe\r\n\r\n\"%s\"\r\n\r\nals Hauptarbeitsgruppe "
                                 "für den Mitarbeiter\r\n\r\n\"%s\"\r\n\r\nfestlegen?",
                                 r->Groupname, user),
                          "Hauptrechtegruppe", "{38B0B1E9-6A18-4960-8B7E-518123AE1D4A}"))
        return false;
    return fList.SetMainWorkgroupUser(r->workgroup_nr, r->workgroupuser_nr, r->user_nr);
}

bool THLWorkgroupsCommands::SetMainWorkgroupProject() {
    const THLTreeNode* node = Focused();
    const TWorkgroupRec* r = HLWorkgroupRecOf(node);
    THLADConnection* c = fList.C();
    // A workgroup that already is the main one is refused, so unlike the user's main workgroup
    // this cannot be switched off here.
    if (!IsKind(r, ntwgWorkgroup) || r->IsMainWorkgroup || fList.MasterProject_Nr.empty() || !c) return false;
    const std::string project = fServices.MasterProjectName();
    if (!HLShowQuestionEx(Format("Wollen Sie wirklich die Arbeitsgruppe\r\n\r\n\"%s\"\r\n\r\nals Hauptarbeitsgruppe "
                                 "für das Projekt\r\n\r\n\"%s\"\r\n\r\nfestlegen?",
                                 r->Groupname, project),
                          "Hauptrechtegruppe", "{93CE8198-568C-46EC-A156-4F4D08635C69}"))
        return false;
    const std::string workgroup = r->workgroup_nr;
    // A workgroup that is not ticked yet is first assigned to the project and its box then shown
    // as ticked. If the assignment fails, the project keeps its former main workgroup.
    if (node->CheckState != csCheckedNormal) {
        if (!fList.ApplyCheck(workgroup, true)) return false;
        PutBack(*node, csCheckedNormal);
    }
    THLDBParams p = One("wg", workgroup);
    p.Add("p", Variant(fList.MasterProject_Nr));
    return HLDBExecSql(c, "update projects set created_workgroup_nr = :wg, lastchange = :utcnow where project_nr = :p",
                       p, true);
}

// Adds one user without notifying him, and announces the membership only if one came about. It
// does not read the list again; the callers do that once after their loops.
void THLWorkgroupsCommands::AddMember(const std::string& user_nr, const std::string& workgroup_nr) {
    THLADConnection* c = fList.C();
    if (!c) return;
    const std::string membership =
        AssignUserToWorkgroup(user_nr, workgroup_nr, false, HLContextSystemSettings(fList.ListContext()), *c,
                              fList.AssignWorkgroupProjectsToNewUsers);
    if (!membership.empty()) HLItemChanged(hlitWorkgroupUser, hlicsUpdateAndSelect, membership);
}

// --- check boxes ----------------------------------------------------------------------------------------------

void THLWorkgroupsCommands::TakeCheckStates() {
    // The old entries are dropped first, so keys of rows that have left the list do not linger.
    // Only workgroup rows are remembered, as only their boxes stand for an assignment.
    fStates.clear();
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (IsKind(HLWorkgroupRecOf(node), ntwgWorkgroup)) fStates[node->Key] = node->CheckState;
}

void THLWorkgroupsCommands::BoxesChanged() {
    // Boxes stand for an assignment only when the list belongs to a user or a project. Without
    // either, ticks are not written.
    if (fList.MasterUser_Nr.empty() && fList.MasterProject_Nr.empty()) return;
    for (const THLTreeNode* node : fCore.Nodes().All()) {
        const TWorkgroupRec* r = HLWorkgroupRecOf(node);
        const auto known = fStates.find(node->Key);
        // The signal does not name the row, so all rows are compared with their remembered state.
        // Rows without one are skipped, because there is nothing to compare them with.
        if (!IsKind(r, ntwgWorkgroup) || known == fStates.end() || known->second == node->CheckState) continue;
        const TqdHLCheckState before = known->second;
        // Only csCheckedNormal counts as ticked; another state is passed on as a removal.
        const bool ticked = node->CheckState == csCheckedNormal;
        // The remembered state moves on only after a successful write. If a box goes from unticked
        // to ticked and ApplyCheck fails, it is put back to unticked and fStates still says the
        // same, so the next run finds no difference.
        if (fList.ApplyCheck(r->workgroup_nr, ticked))
            fStates[node->Key] = node->CheckState;
        else
            PutBack(*node, before);
    }
}

// --- drag and drop --------------------------------------------------------------------------------------------

bool THLWorkgroupsCommands::CanDrag(const TqdHLListCore&, const THLTreeNode& node) const {
    // Project type rows cannot be dragged. Of the two kinds that can, only a user row has an
    // effect when dropped within this list; Drop refuses a workgroup row there.
    const TWorkgroupRec* r = HLWorkgroupRecOf(&node);
    return IsKind(r, ntwgWorkgroup) || IsKind(r, ntwgUser);
}

// A project type row stands for the workgroup it belongs to. User rows are no target and give
// null.
const THLTreeNode* THLWorkgroupsCommands::DropTarget(const THLTreeNode& target) const {
    const TWorkgroupRec* r = HLWorkgroupRecOf(&target);
    if (IsKind(r, ntwgWorkgroup)) return &target;
    if (IsKind(r, ntwgProjecttype)) return WorkgroupRow(r->workgroup_nr);
    return nullptr;
}

std::vector<std::string> THLWorkgroupsCommands::DraggedProjecttypes() const {
    const THLListDrag* drag = fCore.Dropping();
    if (!drag || drag->Kind != kHLProjecttypesListClass) return {};
    // With a source list its current selection counts; otherwise the keys carried by the drag are
    // used. Both ways leave out empty numbers.
    if (drag->Source) return HLUsersSplitNumbers(HLSelectedProjecttype_Nr(*drag->Source));
    std::vector<std::string> types;
    for (const std::string& key : drag->Keys)
        if (!key.empty()) types.push_back(key);
    return types;
}

bool THLWorkgroupsCommands::CanDrop(const TqdHLListCore& core, const std::string& source,
                                    const THLTreeNode& target) const {
    const TWorkgroupRec* r = HLWorkgroupRecOf(&target);
    // Users must be dropped on the workgroup row itself. This is tested before DropTarget, which
    // would also accept a project type row.
    if (source == kHLUsersListClass) return IsKind(r, ntwgWorkgroup) && Has(hlrights::AssignUsersToWorkgroups);
    const THLTreeNode* workgroup = DropTarget(target);
    if (!workgroup) return false;
    // Rows of this list are accepted here without a look at the dragged row; its kind and the
    // right to assign users are tested in Drop.
    if (source == kHLWorkgroupsListClass) return true;
    if (source != kHLProjecttypesListClass || !Has(hlrights::workgroups::EditWorkgroup) || core.ReadOnly) return false;
    const std::vector<std::string> types = DraggedProjecttypes();
    if (types.empty()) return false;
    // Only the first dragged type is compared with the workgroup's rows. If P1 and P2 are dragged
    // and P1 is already linked, the drop is refused; if only P2 is linked, it is accepted and Drop
    // skips P2.
    for (const auto& child : workgroup->Children)
        if (const TWorkgroupRec* c = HLWorkgroupRecOf(child.get());
            IsKind(c, ntwgProjecttype) && c->projecttype_nr == types.front())
            return false;
    return true;
}

bool THLWorkgroupsCommands::Drop(const std::string& source, const THLTreeNode& target) {
    THLADConnection* c = fList.C();
    if (!c || !CanDrop(fCore, source, target)) return false;
    const THLTreeNode* row = DropTarget(target);
    const std::string workgroup = HLWorkgroupRecOf(row)->workgroup_nr;
    // Opens the workgroup so that the rows about to be added can be seen.
    fCore.SetNodeExpanded(*row, true);
    bool changed = false;
    if (source == kHLUsersListClass) {
        for (const std::string& user : HLUsersSplitNumbers(fServices.DraggedUsers())) {
            AddMember(user, workgroup);
            // Set for each user handed over, whether or not a membership came about, so the list
            // is read again in either case.
            changed = true;
        }
    } else if (source == kHLProjecttypesListClass) {
        for (const std::string& type : DraggedProjecttypes()) {
            bool has = false;
            for (const auto& child : row->Children)
                if (const TWorkgroupRec* r = HLWorkgroupRecOf(child.get()); IsKind(r, ntwgProjecttype))
                    has = has || r->projecttype_nr == type;
            // Types the workgroup already shows are passed over, which avoids a second link. An
            // empty link number below means that nothing was assigned.
            if (has) continue;
            const std::string link = AssignWorkgroupToProjecttype(type, workgroup, *c);
            if (link.empty()) continue;
            HLItemChanged(hlitWorkgroupProjecttype, hlicsUpdateAndSelect, link);
            changed = true;
        }
    } else {
        // A member row of this list dragged onto another workgroup: the user becomes a member there too.
        const TWorkgroupRec* dragged = FocusedRec();
        // The dragged row is taken to be the focused one. A workgroup row, a list that does not
        // show users or a missing right ends the drop without a change.
        if (!IsKind(dragged, ntwgUser) || dragged->workgroupuser_nr.empty() ||
            !fList.OptionsExt.Contains(hloewgShowUsers) || !Has(hlrights::AssignUsersToWorkgroups))
            return false;
        changed =
            !AssignUserToWorkgroup(dragged->user_nr, workgroup, false, HLContextSystemSettings(fList.ListContext()), *c,
                                   fList.AssignWorkgroupProjectsToNewUsers)
                 .empty();
    }
    // One read for the whole drop, and only if something was handed over or added.
    if (changed) fCore.Read(workgroup);
    return changed;
}

} // namespace hl
