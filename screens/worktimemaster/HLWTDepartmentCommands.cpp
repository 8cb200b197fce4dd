/*
 * Turns the department list's buttons, menu entries and list actions into changes of the tree and
 * the database. Table() describes the toolbar and ContextMenu() the popup; both take enabled
 * states from CheckEnabled, and toolbar choices end in ExecutePopupmenuCommand, which dispatches
 * to ActionNew, ActionEdit, DeleteSelected or the core. Rights, the core's options and its
 * read-only flag are asked anew on each call, so nothing is cached here. Grouping and employee
 * display live in the list object; a command changes them, has the settings written and then
 * rereads the rows. The dialogs are reached only through the service callbacks.
 */
#include "screens/worktimemaster/HLWTDepartmentCommands.h"

#include "core/HLFuncsUserParams.h"
#include "data/HLDBRightNames.h"

namespace hl {

namespace r = hlrights;

// Wires the list to the department broadcast and to the core's signals. The lambdas capture this
// and the references to core and list are kept, so both must outlive this object.
THLWTDepartmentsCommands::THLWTDepartmentsCommands(TqdHLListCore& core, THLWTDepartmentsList& list,
                                                   THLWTDepartmentsCommandServices services)
    : fCore(core), fList(list), fServices(std::move(services)), fReceiver(core, hlitDepartment) {
    fReceiver.Select = [this](const std::string& nr) { fList.SetSelectedDepartment_Nr(nr); };
    fReceiver.RemoveRow = [this](const std::string& nr) { fList.DeleteNodeByNr(nr); };
    // A changed department is fetched alone through AddDepartmentEntry, always with a re-sort,
    // because its new name or site may give it another place.
    fReceiver.RereadRow = [this](const std::string& nr, bool clear, bool select) {
        fList.AddDepartmentEntry(nr, true, clear, select);
    };
    // The connections are stored as members because their handlers call into this object.
    fConnections.push_back(fCore.UserparamsRead.Connect([this] { ReadUserparams(); }));
    fConnections.push_back(fCore.UserparamsWriting.Connect([this] { WriteUserparams(); }));
    // The loop runs over the enum's numeric order, so a command added after
    // pmcdpGroupByCompanysite would get no entry here. Edit is the one button switched off by
    // default.
    for (int c = pmcdpNew; c <= pmcdpGroupByCompanysite; ++c) fCore.VisibleButtons[c] = c != pmcdpEdit;
}

// Takes the core's own store if there is one, else the shared parameter store; with neither, the
// list keeps its present values. Both settings default to 1, so a user without stored values
// starts with site groups and employee rows.
void THLWTDepartmentsCommands::ReadUserparams() {
    const TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore();
    if (!store) return;
    // Only the value 1 means grouping by site; any other number, such as 0 or 2, gives the
    // ungrouped list.
    fList.GroupBy =
        store->ReadInteger(HLTreeBaseSection(fCore.TreeGUID()), "GroupBy", 1) == 1 ? wtgbdpCompanysite : wtgbdpNone;
    if (store->ReadInteger(HLTreeBaseSection(fCore.TreeGUID()), "ShowUsers", 1) == 1)
        fList.OptionsExt.Include(wtoedpShowUsers);
    else
        fList.OptionsExt.Exclude(wtoedpShowUsers);
}

// Mirrors ReadUserparams with the same section and key names. GroupBy is stored as the enum's
// number and read back by comparing with 1, so wtgbdpCompanysite has to keep the value 1 for the
// choice to survive.
void THLWTDepartmentsCommands::WriteUserparams() {
    TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore();
    if (!store) return;
    store->WriteString(HLTreeBaseSection(fCore.TreeGUID()), "GroupBy", std::to_string(fList.GroupBy));
    store->WriteString(HLTreeBaseSection(fCore.TreeGUID()), "ShowUsers",
                       fList.OptionsExt.Contains(wtoedpShowUsers) ? "1" : "0");
}

// Tells whether a command can run now. An empty key stands for the focused row's department; on a
// site row that is empty too, while an employee row yields the department it belongs to.
bool THLWTDepartmentsCommands::CheckEnabled(TqdWTTreeDepartmentsPopupmenuCommand command,
                                            const std::string& key) const {
    const std::string k = key.empty() ? fList.SelectedDepartment_Nr() : key;
    const TWTDepartmentNodeRec* focused = fList.SelectedData();
    const auto off = [this](TqdHLTreeOption o) { return fCore.HasOption(o); };
    switch (command) {
    // A new department needs a site to hang on: either a master site is set or the list may show
    // data without one.
    case pmcdpNew:
        return Has(r::NewDepartment) && !off(hlopActionDisabledNew) && Writes() &&
               (HLCheckGuidNotEmpty(fList.MasterCompanysite_nr) || fList.DisplayDataWithoutMaster);
    // Two ways lead to an enabled edit: a department number with the edit or new right, or a
    // focused site row with the right to view sites, where no department number exists.
    case pmcdpEdit:
        return !off(hlopActionDisabledEdit) && Writes() &&
               ((!k.empty() && (Has(r::EditDepartment) || Has(r::NewDepartment))) ||
                (focused && focused->Nodetype == ntdpCompanysite && Has(r::ViewCompanysite)));
    case pmcdpDelete:
        return !off(hlopActionDisabledDelete) && !k.empty() && Writes() && Has(r::DeleteDepartment);
    case pmcdpPrint:
        // The empty key asks for the statement of the whole list; printing also needs at least one
        // row.
        return Has(r::ViewDepartment) && !fList.BuildSQL(std::string()).SQL.empty() && !fCore.Nodes().Empty();
    case pmcdpExpandAll:
        return !fCore.Nodes().Empty() && HLHasExpandableNodes(fCore.Nodes());
    // Collapsing needs a node that is open now, whereas expanding is offered as long as some node
    // has something to open.
    case pmcdpCollapseAll:
        return HLAreNodesExpanded(fCore.Nodes()) && HLHasExpandableNodes(fCore.Nodes());
    default:
        return true;
    }
}

// Decides whether a toolbar button is shown. Apart from the expand pair it ignores the rows, so a
// button does not vanish when the focus moves; that case is left to CheckEnabled.
bool THLWTDepartmentsCommands::CheckVisible(TqdWTTreeDepartmentsPopupmenuCommand command) const {
    const auto off = [this](TqdHLTreeOption o) { return fCore.HasOption(o); };
    switch (command) {
    case pmcdpNew:
        return Has(r::NewDepartment) && !off(hlopActionDisabledNew) && Writes();
    case pmcdpEdit:
        return Has(r::EditDepartment) && !off(hlopActionDisabledEdit) && Writes();
    case pmcdpDelete:
        return Has(r::DeleteDepartment) && !off(hlopActionDisabledDelete) && Writes();
    case pmcdpPrint:
        return Has(r::ViewDepartment) && !off(hlopActionDisabledPrint);
    case pmcdpRefresh:
        return fCore.HasOption(hlopShowButtonRefresh);
    case pmcdpExpandAll:
    case pmcdpCollapseAll:
        return fList.OptionsExt.Contains(wtoedpShowGroupBy) && HLHasExpandableNodes(fCore.Nodes());
    case pmcdpGroupByOpenPopupmenu:
        return fList.OptionsExt.Contains(wtoedpShowGroupBy);
    default:
        return true;
    }
}

// Both check marks derive from Grouped(), so exactly one entry is checked, and the checked one is
// also the default entry.
THLMenuItems THLWTDepartmentsCommands::GroupByItems() const {
    THLMenuItem none = HLMenuItem("&Keine", pmcdpGroupByNone, "", !fList.Grouped(), 2);
    none.Default = none.Checked;
    THLMenuItem site = HLMenuItem("Standort", pmcdpGroupByCompanysite, "", fList.Grouped(), 2);
    site.Default = site.Checked;
    return {none, HLMenuSeparator(), site};
}

// Builds the command table. Its callbacks capture this, so the table must not be used after this
// object is gone.
THLListCommands THLWTDepartmentsCommands::Table() {
    const auto command = [this](TqdWTTreeDepartmentsPopupmenuCommand c, const char* text, int image, const char* hint) {
        THLListCommand cmd;
        cmd.Id = c;
        cmd.Text = text;
        cmd.ImageIndex = image;
        cmd.Hint = hint;
        // State is computed when the toolbar asks, not when the table is built, so changed rights,
        // options or rows take effect without a new table.
        cmd.Enabled = [this, c](const TqdHLListCore&) { return CheckEnabled(c); };
        cmd.Visible = [this, c](const TqdHLListCore&) { return CheckVisible(c); };
        // No key is passed on, so a toolbar command works on the focused row.
        cmd.Run = [this, c](TqdHLListCore&, const THLListCommand&, const std::string&) { ExecutePopupmenuCommand(c); };
        return cmd;
    };
    // A separator shows as long as one command of its group is visible; otherwise a line would
    // stand with no button beside it. The group is captured by value because the caller's list is
    // a temporary.
    const auto separator = [this](std::vector<TqdWTTreeDepartmentsPopupmenuCommand> group,
                                  std::uint8_t places = hlcpMainToolbar) {
        THLListCommand sep = HLCommandSeparator(places);
        sep.Visible = [this, group](const TqdHLListCore&) {
            for (const auto c : group)
                if (CheckVisible(c)) return true;
            return false;
        };
        return sep;
    };
    THLListCommands t;
    t.push_back(command(pmcdpNew, "&Neu", 0, "Neue Abteilung anlegen"));
    t.push_back(command(pmcdpDelete, "&Löschen", 1, "Abteilung löschen"));
    t.push_back(command(pmcdpEdit, "&Bearbeiten", 2, "Abteilung bearbeiten"));
    THLListCommand print = command(pmcdpPrint, "Liste &drucken", 3, "Abteilungen drucken");
    print.Shortcut = "Ctrl+P";
    print.Style = hlcsDropDown;
    print.Menu = [](const TqdHLListCore& core) { return core.BuildPrintViewsMenu(); };
    t.push_back(print);
    t.push_back(separator({pmcdpRefresh}));
    t.push_back(command(pmcdpRefresh, "Aktualisieren", 186, "Aktualisieren"));
    t.push_back(separator({pmcdpExpandAll, pmcdpCollapseAll}));
    t.push_back(command(pmcdpExpandAll, "Auf", 67, "Alles aufklappen"));
    t.push_back(command(pmcdpCollapseAll, "Zu", 66, "Alles zuklappen"));
    // The bar is chosen once, while the table is built: with a filter toolbar the grouping and
    // options buttons go there, else to the main one.
    const std::uint8_t filterBar = fCore.Toolbars.HasFilter ? hlcpFilterToolbar : hlcpMainToolbar;
    t.push_back(separator({pmcdpGroupByOpenPopupmenu}, filterBar));
    THLListCommand group = command(pmcdpGroupByOpenPopupmenu, "&Gruppierung", 65, "Gruppierung ändern");
    group.Places = filterBar;
    group.Style = hlcsDropDown;
    group.Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        return fList.Grouped() ? "G:" + fList.GroupByText() : std::string("Gruppierung");
    };
    // The icon follows the state as the caption does: 106 while grouped, 65 otherwise.
    group.Image = [this](const TqdHLListCore&, const THLListCommand&) { return fList.Grouped() ? 106 : 65; };
    group.Menu = [this](const TqdHLListCore& core) {
        THLMenuItems items = GroupByItems();
        // The title is put into the menu only when the filter toolbar shows no captions, where the
        // button alone would not name it.
        if (!core.Toolbars.FilterCaptions) HLMenuInsertTitle(items, "&Gruppierung");
        return items;
    };
    t.push_back(group);
    t.push_back(separator({pmcdpOptionsOpenPopupMenu}, filterBar));
    THLListCommand options = command(pmcdpOptionsOpenPopupMenu, "Optionen", 172, "Optionen");
    options.Places = filterBar;
    options.Style = hlcsDropDown;
    options.Menu = [this](const TqdHLListCore& core) {
        THLMenuItem users =
            HLMenuItem("Mitarbeiter anzeigen", pmcdpOptionsShowUsers, "", fList.OptionsExt.Contains(wtoedpShowUsers));
        users.Default = users.Checked;
        THLMenuItems items{users};
        if (!core.Toolbars.FilterCaptions) HLMenuInsertTitle(items, "Optionen");
        return items;
    };
    t.push_back(options);
    // The commands of the menus only.
    for (const auto c : {pmcdpOptionsShowUsers, pmcdpGroupByNone, pmcdpGroupByCompanysite}) {
        THLListCommand m = command(c, "", -1, "");
        // Replaces the visibility test set by the helper with none, as these entries have no
        // button of their own to hide.
        m.Visible = {};
        m.Places = hlcpContextMenu;
        m.Configurable = false;
        t.push_back(m);
    }
    return t;
}

// Builds the popup for the current row and rights. Separators are added generously and thinned out
// at the end, which spares each block from knowing whether its neighbours are present.
std::optional<THLMenuItems> THLWTDepartmentsCommands::ContextMenu(const TqdHLListCore& core, int) const {
    const auto item = [this](const std::string& caption, TqdWTTreeDepartmentsPopupmenuCommand c, int image,
                             bool visible) {
        THLMenuItem i = HLMenuItem(caption, c, std::string(), false, 0, image);
        i.Enabled = CheckEnabled(c);
        i.Visible = visible;
        return i;
    };
    const bool writes = !core.ReadOnly;
    THLMenuItems items;
    const bool edit = Has(r::ViewDepartment) && writes;
    // The entry needs only the view right; without the edit right it is captioned as opening
    // instead of editing.
    THLMenuItem e = item(Has(r::EditDepartment) ? "&Bearbeiten" : "&Öffnen", pmcdpEdit, 2, edit);
    e.Default = true;
    items.push_back(e);
    if (edit) items.push_back(HLMenuSeparator());
    items.push_back(item("&Neue Abteilung", pmcdpNew, 0, Has(r::NewDepartment) && writes));
    items.push_back(item("&Löschen", pmcdpDelete, 1, Has(r::DeleteDepartment) && writes));
    items.push_back(HLMenuSeparator());
    if (HLHasExpandableNodes(core.Nodes())) {
        items.push_back(item("Alles zuklappen", pmcdpCollapseAll, 66, true));
        items.push_back(item("Alles aufklappen", pmcdpExpandAll, 67, true));
        items.push_back(HLMenuSeparator());
    }
    // Grouping appears here only when there is no main toolbar.
    if (!core.Toolbars.HasMain) {
        items.push_back(HLMenuSeparator());
        THLMenuItem group = HLMenuItem("&Gruppierung", pmcdpGroupByOpenPopupmenu, "", false, 0, 65);
        group.Items = GroupByItems();
        items.push_back(group);
    }
    items.push_back(HLMenuSeparator());
    THLMenuItem print = item("Liste &drucken\t\t" + HLShortcutText("Ctrl+P"), pmcdpPrint, 3,
                             Has(r::ViewDepartment) && !core.HasOption(hlopActionDisabledPrint));
    items.push_back(print);
    // Needed because optional blocks can leave separators side by side: with no expandable nodes
    // and a main toolbar, the one after delete is directly followed by the one before print.
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

// Runs one command. New and edit reread the list themselves after success and delete removes rows
// singly, so only the grouping, employee and refresh commands set reread.
void THLWTDepartmentsCommands::ExecutePopupmenuCommand(TqdWTTreeDepartmentsPopupmenuCommand command,
                                                       const std::string& key) {
    // Resolved before the command runs, since a reread replaces the rows and the focused one could
    // no longer be asked.
    const std::string k = key.empty() ? fList.SelectedDepartment_Nr() : key;
    bool reread = false;
    switch (command) {
    case pmcdpNew:
        ActionNew();
        break;
    case pmcdpEdit:
        ActionEdit(k);
        break;
    case pmcdpDelete:
        // The key serves the check only; DeleteSelected takes none and starts from the list's
        // focused department.
        if (CheckEnabled(pmcdpDelete, k)) DeleteSelected(true);
        break;
    case pmcdpPrint:
        if (CheckEnabled(pmcdpPrint)) fCore.Print(k, true);
        break;
    case pmcdpExpandAll:
        fCore.FullExpand();
        fCore.DisplayStatus();
        break;
    case pmcdpCollapseAll:
        fCore.FullCollapse();
        fCore.DisplayStatus();
        break;
    case pmcdpOptionsOpenPopupMenu:
    case pmcdpGroupByOpenPopupmenu:
        fCore.DropDownRequested(command);
        break;
    case pmcdpOptionsShowUsers:
        if (fList.OptionsExt.Contains(wtoedpShowUsers))
            fList.OptionsExt.Exclude(wtoedpShowUsers);
        else
            fList.OptionsExt.Include(wtoedpShowUsers);
        reread = true;
        break;
    case pmcdpGroupByNone:
        fList.GroupBy = wtgbdpNone;
        reread = true;
        break;
    case pmcdpGroupByCompanysite:
        fList.GroupBy = wtgbdpCompanysite;
        reread = true;
        break;
    case pmcdpRefresh:
        reread = true;
        break;
    default:
        break;
    }
    // The settings are written before the reread, and after every command, including those that
    // change none of them.
    fCore.WriteUserparams("", 0);
    if (reread) fCore.Read(k);
}

// The dialog gets the site of the focused row. Employee rows carry no site number, so on them, as
// without focus, the master site is used. An empty result means cancelled and leaves the list
// alone; otherwise the reread is given the new number.
bool THLWTDepartmentsCommands::ActionNew() {
    if (!Has(r::NewDepartment) || fCore.HasOption(hlopActionDisabledNew) || !Writes()) return false;
    const TWTDepartmentNodeRec* focused = fList.SelectedData();
    const std::string site =
        focused && !focused->companysite_nr.empty() ? focused->companysite_nr : fList.MasterCompanysite_nr;
    const std::string created = fServices.New(site);
    if (created.empty()) return false;
    fCore.Read(created);
    return true;
}

// The focused row's type decides the dialog before the key does: a site row opens the site, an
// employee row the user, and only otherwise is the key edited. The list is reread only after a
// saved dialog.
bool THLWTDepartmentsCommands::ActionEdit(const std::string& key) {
    if (!Has(r::EditDepartment) || fCore.HasOption(hlopActionDisabledEdit) || !Writes()) return false;
    const TWTDepartmentNodeRec* focused = fList.SelectedData();
    bool done = false;
    if (focused && focused->Nodetype == ntdpCompanysite) {
        done = fServices.EditCompanysite(focused->companysite_nr);
    } else if (focused && focused->Nodetype == ntdpUser) {
        done = fServices.EditUser(focused->user_nr);
    } else if (!key.empty()) {
        done = fServices.Edit(key);
    }
    if (done) fCore.Read(key);
    return done;
}

// Checks right, option and read-only state itself because it can be called directly, without
// CheckEnabled. The loop and its question are in HLWTDeleteSelected; the run supplies the wording
// and the callbacks.
bool THLWTDepartmentsCommands::DeleteSelected(bool ask) {
    if (!Has(r::DeleteDepartment) || fCore.HasOption(hlopActionDisabledDelete) || !Writes()) return false;
    THLWTDeleteRun run;
    run.Article = "die";
    run.Kind = "Abteilung";
    run.Kinds = "Abteilungen";
    run.ItemType = hlitDepartment;
    // Site and employee rows yield an empty number, so that only department rows name a record to
    // delete.
    run.RecordNr = [](const THLTreeNode& node) {
        const TWTDepartmentNodeRec* r = HLDepartmentRecOf(&node);
        return r && r->Nodetype == ntdpDepartment ? r->department_nr : std::string();
    };
    run.Name = [](const THLTreeNode& node) {
        const TWTDepartmentNodeRec* r = HLDepartmentRecOf(&node);
        return r ? r->departmentname : std::string();
    };
    // Database and tree are separate steps, so a row can stay visible when its record could not be
    // deleted.
    run.DeleteInDB = [this](const std::string& nr) { return fList.DeleteByNrInDB(nr); };
    run.RemoveRow = [this](const std::string& nr) { fList.DeleteNodeByNr(nr); };
    return HLWTDeleteSelected(fCore, run, fList.SelectedDepartment_Nr(), ask);
}

// Entry for actions raised by the list itself. Delete is checked against the resolved key first;
// new and edit check their conditions inside.
bool THLWTDepartmentsCommands::ExecuteAction(THLListAction action, const std::string& key) {
    const std::string k = key.empty() ? fList.SelectedDepartment_Nr() : key;
    switch (action) {
    case THLListAction::New:
        return ActionNew();
    case THLListAction::Edit:
        return ActionEdit(k);
    case THLListAction::Delete:
        return CheckEnabled(pmcdpDelete, k) && DeleteSelected(true);
    }
    return false;
}

} // namespace hl
