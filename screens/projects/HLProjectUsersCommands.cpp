// The commands of the project users list: the table the toolbar is built from, their enabled and visible rules,
// the context menu, the price-group and grouping menus, and what each command does.
#include "screens/projects/HLProjectUsersList.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsFieldSetters.h"
#include "model/prices/HLPrices.h"

namespace hl {

namespace {

// Cuts a list at the semicolons and drops empty parts: "a;;b" gives "a" and "b", and an empty list
// gives no items. After the last part from becomes size + 1, which ends the loop.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> items;
    std::size_t from = 0;
    while (from <= list.size()) {
        const std::size_t to = std::min(list.find(';', from), list.size());
        if (to > from) items.push_back(list.substr(from, to - from));
        from = to + 1;
    }
    return items;
}

} // namespace

// Every entry gets its rules and its action from the same three methods, selected by the command
// id. The lambdas hold this, so the commands must not be used after the list is gone.
THLListCommands THLProjectUsersList::Table() {
    const auto command = [this](TqdHLTreeUserProjectsPopupmenuCommand c, const char* text, int image,
                                const char* hint) {
        THLListCommand cmd;
        cmd.Id = c;
        cmd.Text = text;
        cmd.ImageIndex = image;
        cmd.Hint = hint;
        cmd.Enabled = [this, c](const TqdHLListCore&) { return CheckEnabled(c); };
        cmd.Visible = [this, c](const TqdHLListCore&) { return CommandVisible(c); };
        // No user number is passed on, so the command acts on the selection; data carries the
        // price group's number for pmcupSetPricegroup.
        cmd.Run = [this, c](TqdHLListCore&, const THLListCommand&, const std::string& data) {
            ExecutePopupmenuCommand(c, "", data);
        };
        return cmd;
    };
    THLListCommands t;
    t.push_back(command(pmcupCollapseAll, "Zu", 66, "Alles zuklappen"));
    t.push_back(command(pmcupExpandAll, "Auf", 67, "Alles aufklappen"));
    t.push_back(HLCommandSeparator());
    t.push_back(command(pmcupNewTodo, "Neue Aufgabe", 74, "Neue Aufgabe"));
    t.push_back(command(pmcupManualEntry, "Nachtrag", 63, "Zeitstempel nachtragen"));
    t.push_back(HLCommandSeparator());
    THLListCommand print = command(pmcupPrint, "&Drucken", 3, "Mitarbeiterliste drucken");
    print.Installed = [](const TqdHLListCore&) { return false; }; // the list has no printout yet
    t.push_back(print);
    t.push_back(command(pmcupEdit, "&Bearbeiten", 2, "Mitarbeiter öffnen"));
    t.push_back(command(pmcupDelete, "&Löschen", 1, "Mitarbeiterzuordnung löschen"));
    t.push_back(command(pmcupNew, "Mitarbeiter zuordnen", 0, "Mitarbeiter zuordnen"));
    THLListCommand groupBy = command(pmcupGroupByOpenPopupmenu, "&Gruppierung", 65, "Gruppierung");
    groupBy.Places = hlcpFilterToolbar;
    groupBy.Style = hlcsDropDown;
    // Replaces the action set by the helper: a click opens the menu instead of reaching
    // ExecutePopupmenuCommand, and the entries of that menu carry the real commands.
    groupBy.Run = HLDropDownCommandMenu;
    // The button shows the current grouping, so the image is worked out from Filter at each call
    // and not fixed here.
    groupBy.Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return Filter.GroupBy == hlgbupProject ? 106 : 65;
    };
    groupBy.Menu = [this](const TqdHLListCore&) { return BuildGroupByMenu(); };
    t.push_back(groupBy);
    // the commands of the menus alone
    for (TqdHLTreeUserProjectsPopupmenuCommand c : {pmcupGroupByNone, pmcupGroupByProject, pmcupSetPricegroup}) {
        // These entries have no caption or place of their own, but they do have an id, rules and
        // an action. BuildGroupByMenu and BuildPricegroupMenu put the same ids on their items.
        THLListCommand item = command(c, "", -1, "");
        item.Places = hlcpNone;
        item.Configurable = false;
        t.push_back(item);
    }
    return t;
}

// Decides from rights, options and the kind of nodes whether a command is offered at all; the
// selection plays no part here and is left to CheckEnabled. Commands without a case, such as the
// grouping, are visible.
bool THLProjectUsersList::CommandVisible(TqdHLTreeUserProjectsPopupmenuCommand command) const {
    switch (command) {
    case pmcupCollapseAll:
    case pmcupExpandAll:
        return HLHasExpandableNodes(fCore.Nodes());
    case pmcupNewTodo:
        return fEnv.TodoModule && Right(hlrights::NewTodo) && Writes();
    case pmcupManualEntry:
        return Right(hlrights::AddTimestamps) && Writes();
    case pmcupNew:
        return Right(hlrights::AssignProjectToUser) && !fCore.HasOption(hlopActionDisabledNew) && Writes();
    case pmcupEdit:
        return Right(hlrights::EditUsers) && !fCore.HasOption(hlopActionDisabledEdit) && Writes();
    case pmcupDelete:
        return Right(hlrights::AssignProjectToUser) && !fCore.HasOption(hlopActionDisabledDelete) && Writes();
    case pmcupPrint:
        return Right(hlrights::ViewUsers) && !fCore.HasOption(hlopActionDisabledPrint);
    default:
        return true;
    }
}

bool THLProjectUsersList::CheckEnabled(TqdHLTreeUserProjectsPopupmenuCommand command, const std::string& userNr) const {
    const std::vector<std::string> selected = Split(SelectedUser_Nr());
    // A given user number wins over the selection; without one the first selected user stands for
    // it. If nothing is selected either, nr stays empty, which disables editing and deleting.
    const std::string nr = userNr.empty() && !selected.empty() ? selected.front() : userNr;
    const bool assign = Right(hlrights::AssignProjectToUser);
    switch (command) {
    case pmcupNew:
        return assign && !fCore.HasOption(hlopActionDisabledNew) && Writes();
    case pmcupEdit:
        return Right(hlrights::EditUsers) && !fCore.HasOption(hlopActionDisabledEdit) && !nr.empty() && Writes();
    case pmcupDelete:
        // Besides right, option and write access, deleting needs a user who is in the list and is
        // not an administrator, and exactly one selected user. Without fEnv.User the administrator
        // test is skipped.
        return assign && !fCore.HasOption(hlopActionDisabledDelete) && !nr.empty() && Writes() && FindByNr(nr) &&
               !(fEnv.User && HLIsAdminUser(*fEnv.User, nr)) && SelectedUsersCount() == 1;
    case pmcupPrint:
        return !fCore.Nodes().Empty();
    case pmcupExpandAll:
        return !fCore.Nodes().Empty() && HLHasExpandableNodes(fCore.Nodes());
    case pmcupCollapseAll:
        // Collapsing also needs something that is expanded, while expanding is enabled as soon as
        // there is a node that can be expanded.
        return HLAreNodesExpanded(fCore.Nodes()) && HLHasExpandableNodes(fCore.Nodes());
    default:
        return true;
    }
}

void THLProjectUsersList::ExecutePopupmenuCommand(TqdHLTreeUserProjectsPopupmenuCommand command,
                                                  const std::string& userNr, const std::string& data) {
    const std::vector<std::string> selected = Split(SelectedUser_Nr());
    const std::string nr = userNr.empty() && !selected.empty() ? selected.front() : userNr;
    switch (command) {
    case pmcupNew:
        ExecuteActionNew();
        break;
    case pmcupEdit:
        // The order matters: EditUser opens only after right, option and number have been checked,
        // and the list is read again only if it returns true.
        if (Right(hlrights::EditUsers) && !fCore.HasOption(hlopActionDisabledEdit) && !nr.empty() && fEnv.EditUser(nr))
            Reread(nr);
        break;
    case pmcupDelete:
        // Takes its rows from the selection; nr is not used for this command.
        if (Right(hlrights::AssignProjectToUser) && !fCore.HasOption(hlopActionDisabledDelete)) DeleteSelected();
        break;
    case pmcupExpandAll:
        fCore.FullExpand();
        fCore.DisplayStatus();
        break;
    case pmcupCollapseAll:
        fCore.FullCollapse();
        fCore.DisplayStatus();
        break;
    case pmcupManualEntry:
        // Returns instead of breaking, so a refused entry also skips the WriteUserparams at the
        // end.
        if (!Right(hlrights::AddTimestamps) || !Writes()) return;
        // All selected users are handed over, not just the first one held in nr.
        if (fEnv.AddTime(Filter.ProjectNr, fEnv.Today(), selected)) Reread();
        break;
    case pmcupNewTodo:
        if (!Right(hlrights::NewTodo) || !Writes()) return;
        if (fEnv.NewTodo(Filter.ProjectNr, selected)) Reread();
        break;
    case pmcupSetPricegroup:
        SetPricegroupOfSelected(data);
        break;
    case pmcupGroupByNone:
    case pmcupGroupByProject:
        // The grouping is part of the query's ORDER BY, so a change needs a new read and not only
        // a repaint.
        Filter.GroupBy = command == pmcupGroupByProject ? hlgbupProject : hlgbupNone;
        Reread();
        break;
    default: // printing prints nothing; the plan units and the main workgroup are not commands of this list
        break;
    }
    // Reached by each command that leaves the switch with a break, even if its right was missing
    // and nothing was done.
    fCore.WriteUserparams(std::string(), 0);
}

// Returns a condition on the alias u, to be placed in a query over users. If it is not empty, the
// caller must bind "excludeproject" to the project's number; empty means that no user is ruled
// out.
std::string HLProjectUsersPickerFilter(bool workgroupsModule, THLWorkgroupMode mode) {
    if (!workgroupsModule) return std::string();
    switch (mode) {
    case hlwmMultiWorkgroup:
        // Keeps users who share at least one workgroup with the project, where neither the
        // membership nor the project's link to the workgroup is cancelled.
        return "u.user_nr in (select wgu.user_nr from workgroupprojects wgp, workgroupusers wgu where "
               "wgp.workgroup_nr = wgu.workgroup_nr and wgu.storniert is null and wgp.storniert is null and "
               "wgp.project_nr = :excludeproject)";
    case hlwmSingleworkgroup:
        // Here a single workgroup decides: the user's main workgroup must be the one stored as
        // created_workgroup_nr in the project.
        return "u.mainworkgroup_nr in (select created_workgroup_nr from projects where project_nr = :excludeproject)";
    default: // no workgroup mode (always so on SQLite): the module limits nothing
        return std::string();
    }
}

bool THLProjectUsersList::ExecuteActionNew() {
    // Right and option are tested here again because ExecuteAction calls this method directly,
    // without CheckEnabled. Without a project in the filter there is nothing to assign to.
    if (!Right(hlrights::AssignProjectToUser) || fCore.HasOption(hlopActionDisabledNew) || !fEnv.Connection ||
        Filter.ProjectNr.empty())
        return false;
    std::vector<std::string> picked =
        fEnv.PickUsers(Filter.ProjectNr, "Mitarbeiter zuordnen",
                       "Bitte wählen Sie einen oder mehrere Mitarbeiter den/die Sie dem Projekt zuordnen möchten.");
    // With workgroups only the users the picker offers are assigned: of the project's workgroups (or of the
    // workgroup that made it).
    const std::string offered =
        fEnv.Sys ? HLProjectUsersPickerFilter(fEnv.WorkgroupsModule, fEnv.Sys->WorkgroupMode) : std::string();
    if (!offered.empty()) {
        const std::string sql = "select count(*) from users u where u.user_nr = :u and " + offered;
        // Each picked user is checked with a count of their own, and a count of 0 takes them out.
        // If three are picked and one is outside the workgroups, two go on to the assignment.
        std::erase_if(picked, [&](const std::string& user) {
            return HLDBOpenSQLFieldValue<int>(fEnv.Connection, sql,
                                              THLDBParams::Texts({{"excludeproject", Filter.ProjectNr}, {"u", user}}),
                                              std::string(), 0) == 0;
        });
    }
    // Also the way out when nobody was picked or the check left nobody, since HLProjectUsersAssign
    // returns false for an empty list.
    if (!HLProjectUsersAssign(fEnv.Owner, fEnv.Sys, *fEnv.Connection, Filter.ProjectNr, picked, NotifyUserWhenAssigned))
        return false;
    std::string numbers;
    // Joined with ";", the separator that Split cuts at.
    for (const std::string& user : picked) numbers += (numbers.empty() ? "" : ";") + user;
    Reread(numbers);
    return true;
}

int THLProjectUsersList::DeleteSelected() {
    if (!fEnv.User || !fEnv.Connection) return 0;
    // The rows are copied, as they are still needed after Reread to compare the old selection with
    // the new list.
    std::vector<THLUserProjectRow> rows;
    for (const std::string& nr : Split(SelectedUser_Nr()))
        if (const THLUserProjectRow* row = FindByNr(nr)) rows.push_back(*row);
    const int removed = HLProjectUsersDeleteSelected(fEnv.Owner, *fEnv.User, *fEnv.Connection, Filter.ProjectNr, rows);
    // When every removal was refused the list is still right, so it is not read again and nobody
    // is reported.
    if (removed <= 0) return removed;
    Reread();
    // Only users no longer found after the new read are reported. One whose removal was refused,
    // or who is still listed through another assignment, is left out.
    std::vector<std::string> gone;
    for (const THLUserProjectRow& row : rows)
        if (!FindByNr(row.user_nr)) gone.push_back(row.user_nr);
    if (!gone.empty() && fEnv.Removed) fEnv.Removed(gone);
    return removed;
}

int THLProjectUsersList::SetPricegroupOfSelected(const std::string& pricegroupNr) {
    if (!fEnv.User || !fEnv.Connection) return 0;
    // Looked up once, as every changed row gets the same name.
    const std::string name = HLGetPricegroupname(pricegroupNr, true, *fEnv.Connection);
    const THLSetterContext ctx{*fEnv.Connection, *fEnv.User};
    int changed = 0;
    for (const THLTreeNode* node : fCore.Nodes().All()) {
        const auto* row = node->Kind == ntupUserProject ? std::any_cast<THLUserProjectRow>(&node->Record) : nullptr;
        // The order of the tests keeps the database write last: group nodes have no row and
        // unselected rows stop before SetUserProjectPricegroup. If that call fails, the node keeps
        // its old price group and is not counted.
        if (!row || !node->Selected || !SetUserProjectPricegroup(ctx, row->userproject_nr, pricegroupNr)) continue;
        // The node is changed in place, without a new read of the list. Number and name are set
        // before FillTexts, so that it works on the new values.
        fCore.ChangeNode(*node, [&](THLTreeNode& n) {
            auto& r = std::any_cast<THLUserProjectRow&>(n.Record);
            r.pricegroup_nr = pricegroupNr;
            r.pricegroupname = name;
            FillTexts(n);
        });
        ++changed;
    }
    return changed;
}

THLMenuItems THLProjectUsersList::BuildGroupByMenu() const {
    const auto item = [this](const char* caption, TqdHLTreeUserProjectsPopupmenuCommand c,
                             TqdHLTreeUserProjectsGroupBy g) {
        THLMenuItem i = HLMenuItem(caption, c, std::string(), Filter.GroupBy == g, 2);
        // The entry for the current grouping is both checked and the default one.
        i.Default = i.Checked;
        return i;
    };
    THLMenuItems items{item("&Keine", pmcupGroupByNone, hlgbupNone), HLMenuSeparator(),
                       item("Projekt", pmcupGroupByProject, hlgbupProject)};
    // The title is needed only where the button shows no caption. The filter toolbar decides this
    // if there is one, otherwise the main toolbar.
    const bool captions = fCore.Toolbars.HasFilter ? fCore.Toolbars.FilterCaptions : fCore.Toolbars.MainCaptions;
    if (!captions) HLMenuInsertTitle(items, "&Gruppierung");
    return items;
}

THLMenuItems THLProjectUsersList::BuildPricegroupMenu() const {
    THLMenuItems items;
    if (!fEnv.Connection) return items;
    const THLUserProjectRow* focused = SelectedData();
    // The groups on offer come from the price table found for the filter's project, not from one
    // found for each selected row.
    const std::string table =
        HLGetProjectPricetableNr(Filter.ProjectNr, true, fEnv.User ? fEnv.User->Settings : nullptr, *fEnv.Connection);
    THLDBParams params;
    const std::string sql = HLGetPricegroupsSQL(table, fEnv.User ? *fEnv.User : THLUserContext(), params);
    THLDBQueryPtr q;
    try {
        q = HLDBOpenSql(fEnv.Connection, sql, params, true);
    } catch (const std::exception&) {
        // A failed query gives an empty menu instead of passing the exception on to the caller.
        return items; // shown by the database core
    }
    const bool several = SelectedUsersCount() >= 2;
    for (q->First(); !q->Eof(); q->Next()) {
        const std::string nr = q->FieldByName("pricegroup_nr").AsString();
        // The check mark follows the focused row only; other selected rows may have a different
        // price group.
        THLMenuItem i = HLMenuItem(q->FieldByName("pricegroupname").AsString(), pmcupSetPricegroup, nr,
                                   focused && focused->pricegroup_nr == nr);
        // With one selected user the checked group is disabled, because choosing it would change
        // nothing. With two or more it stays enabled, so that the focused row's group can be given
        // to the others.
        i.Enabled = Right(hlrights::AssignProjectToUser) && (!i.Checked || several);
        items.push_back(std::move(i));
    }
    return items;
}

std::optional<THLMenuItems> THLProjectUsersList::ContextMenu(const TqdHLListCore& core, int column) const {
    const bool assign = Right(hlrights::AssignProjectToUser) && Writes();
    // The price group column has its own menu, which replaces the general one. It needs a focused
    // row, the right to assign and an option set that allows editing; otherwise the general menu
    // follows.
    if (column == hlcolupPricegroup && SelectedData() && assign && !core.HasOption(hlopActionDisabledEdit))
        return BuildPricegroupMenu();
    THLMenuItems m;
    const bool edit = CommandVisible(pmcupEdit);
    THLMenuItem open = core.CommandMenuItem("Mitarbeiter öffnen", pmcupEdit, 2, edit);
    open.Default = true;
    m.push_back(open);
    if (edit) m.push_back(HLMenuSeparator());
    m.push_back(core.CommandMenuItem("Mitarbeiter zuordnen", pmcupNew, 0, assign));
    m.push_back(core.CommandMenuItem("Mitarbeiterzuordnung löschen", pmcupDelete, 1, assign));
    // The option that disables "new" also takes these two entries out of the context menu,
    // although CommandVisible does not look at it for them.
    const bool later = CommandVisible(pmcupManualEntry) && !core.HasOption(hlopActionDisabledNew);
    const bool todo = CommandVisible(pmcupNewTodo) && !core.HasOption(hlopActionDisabledNew);
    if (later || todo) m.push_back(HLMenuSeparator());
    m.push_back(core.CommandMenuItem("Nachtrag", pmcupManualEntry, 63, later));
    m.push_back(core.CommandMenuItem("Neue Aufgabe", pmcupNewTodo, 74, todo));
    if (HLHasExpandableNodes(core.Nodes())) {
        m.push_back(HLMenuSeparator());
        m.push_back(core.CommandMenuItem("Alles zuklappen", pmcupCollapseAll, 66));
        m.push_back(core.CommandMenuItem("Alles aufklappen", pmcupExpandAll, 67));
    }
    // Separators are added group by group, before it is known which neighbours are shown, so
    // doubled ones are removed at the end.
    HLPopupmenuStripDuplicateSeperators(m);
    return m;
}

bool THLProjectUsersList::ExecuteAction(THLListAction action, const std::string& userNr) {
    switch (action) {
    case THLListAction::New:
        return ExecuteActionNew();
    case THLListAction::Edit:
        // Returns true once the command has been passed on, whether or not the user was changed;
        // New returns whether anything was assigned.
        ExecutePopupmenuCommand(pmcupEdit, userNr);
        return true;
    case THLListAction::Delete:
        // Tested first, so false tells the caller that deleting was not possible; after that the
        // result is true even if a question was answered with "no".
        if (!CheckEnabled(pmcupDelete, userNr)) return false;
        ExecutePopupmenuCommand(pmcupDelete, userNr);
        return true;
    }
    return false;
}

} // namespace hl
