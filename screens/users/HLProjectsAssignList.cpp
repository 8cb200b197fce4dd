/*
 * Connects the project list to the assignment rules: it narrows the list's query to the chosen
 * user or workgroup, marks the rows once they are read and passes ticked boxes on to be written.
 * BuildSQL comes first and hands the filter to the base binding, EndRows then marks the rows, and
 * UserChecked handles later ticks. Filter is the shared state behind all three. Each marking or
 * tick gets a new assigner made from it, so a changed filter or selection takes effect without
 * further steps.
 */
#include "screens/users/HLProjectsAssignList.h"

#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "ui/qdListViewNodeRecords.h"

namespace hl {

namespace {

// "a;b" gives "a". Without a semicolon find returns npos and substr yields the whole text, so a
// single number or an empty list passes through unchanged.
std::string FirstField(const std::string& list) {
    return list.substr(0, list.find(';'));
}

bool IsProjectRow(const TProjectRec* r) {
    return r && (r->Nodetype == ntProject || r->Nodetype == ntSubProject || r->Nodetype == ntMainProject);
}

// Puts " and " only between conditions, so the result never starts with it and stays empty when no
// condition applies.
void Join(std::string& sql, const std::string& condition) {
    sql += (sql.empty() ? "" : " and ") + condition;
}

} // namespace

// Returns a bare condition without "where", together with its parameters; both are empty when no
// filter applies. The alias p must be the one the list's statement gives to the projects table.
// The assignment filter and the visibility filter are independent and are joined when both apply.
THLListSQL HLProjectsAssignFilterSQL(const THLProjectsAssignFilter& f) {
    THLListSQL out;
    const bool assigned = f.FilterMode == hlpafmAlreadyAssigned, notAssigned = f.FilterMode == hlpafmNotAssigned;
    const std::string negation = notAssigned ? "not " : "";
    if (f.Mode == hlamWorkgroup && !f.FilterWorkgroup_Nr.empty() && (assigned || notAssigned)) {
        if (f.WorkgroupMode == hlwmSingleworkgroup) {
            out.Params.Add("pawg", Variant(f.FilterWorkgroup_Nr));
            Join(out.SQL, assigned ? "p.created_workgroup_nr = :pawg" : "p.created_workgroup_nr <> :pawg");
        } else {
            out.Params.Add("pawg", Variant(FirstField(f.FilterWorkgroup_Nr)));
            // The same subquery serves both filters: with negation it finds the projects that have
            // no valid link to the workgroup.
            Join(out.SQL, negation + "exists (select wp.project_nr from workgroupprojects wp where wp.project_nr = "
                                     "p.project_nr and wp.workgroup_nr = :pawg and wp.storniert is null)");
        }
    } else if (f.Mode == hlamUser && !f.FilterUser_Nr.empty() && (assigned || notAssigned)) {
        out.Params.Add("pauser", Variant(FirstField(f.FilterUser_Nr)));
        Join(out.SQL, negation + "exists (select up.project_nr from userprojects up where up.project_nr = "
                                 "p.project_nr and up.user_nr = :pauser and up.storniert is null)");
    }
    // Limits the list to projects the user can see through his workgroups. The user is bound a
    // second time under a name of its own, since :pauser exists only when the assignment filter
    // was added.
    if (!f.FilterUser_Nr.empty() && f.WorkgroupMode != hlwmOff &&
        (f.Visibility == hlvmOwn || f.Visibility == hlvmWorkgroup)) {
        out.Params.Add("pavuser", Variant(f.FilterUser_Nr));
        if (f.WorkgroupMode == hlwmSingleworkgroup) {
            // A project is visible when it belongs to the user's main workgroup, provided he still
            // has at least one valid workgroup membership.
            Join(out.SQL, "p.created_workgroup_nr in (select u.mainworkgroup_nr from users u where u.user_nr = "
                          ":pavuser and u.storniert is null and exists (select wu.user_nr from workgroupusers wu "
                          "where wu.user_nr = u.user_nr and wu.storniert is null))");
        } else {
            // The bracket of exists stays open here, so that the condition for the master
            // workgroup can still go inside it; the Join below closes it.
            std::string cond = "exists (select wpv.project_nr from workgroupprojects wpv inner join workgroupusers "
                               "wuv on wuv.workgroup_nr = wpv.workgroup_nr where wpv.project_nr = p.project_nr and "
                               "wpv.storniert is null and wuv.user_nr = :pavuser and wuv.storniert is null";
            if (!f.MasterWorkgroup_Nr.empty()) {
                out.Params.Add("pamaster", Variant(f.MasterWorkgroup_Nr));
                cond += " and wpv.workgroup_nr = :pamaster";
            }
            Join(out.SQL, cond + ")");
        }
    }
    return out;
}

std::string HLProjectsAssignCountText(int total, int assigned) {
    return "Anzahl Projekte: " + std::to_string(total) + " / Zugeordnete Projekte: " + std::to_string(assigned);
}

// The display mode is set on construction, so it is in place before the first statement is built.
THLProjectsAssignBinding::THLProjectsAssignBinding(TqdHLTreeProjectsBase& list)
    : THLProjectsListBinding(list), fProjects(list) {
    fProjects.Displaymode = hldmprAssignProjects;
}

// Client rows are not counted in the total, only projects of the three node types.
std::string THLProjectsAssignBinding::CountText(const TqdHLListCore& core) const {
    int total = 0;
    for (const THLTreeNode* node : core.Nodes().All())
        if (IsProjectRow(HLProjectRecOf(node))) ++total;
    return HLProjectsAssignCountText(total, THLProjectsAssigner::CountCheckedProjects(core.Nodes()));
}

// Copies the coupled list's selection into the filter as "a;b". Nothing selected empties the
// filter field, whereas without a coupled list the field stays as it was.
void THLProjectsAssignBinding::TakeCoupledTargets() {
    if (!CoupledTargets) return;
    std::string joined;
    for (const std::string& nr : (*CoupledTargets)()) joined += (joined.empty() ? "" : ";") + nr;
    (Filter.Mode == hlamUser ? Filter.FilterUser_Nr : Filter.FilterWorkgroup_Nr) = joined;
}

// The master workgroup goes before the filter's workgroup. A coupled selection replaces either,
// even when it is empty, and then there is no target to write for.
THLProjectsAssigner THLProjectsAssignBinding::Assigner(TqdHLListCore& core) const {
    THLProjectsAssignTarget target;
    target.Mode = Filter.Mode;
    if (!Filter.FilterUser_Nr.empty()) target.Users = {FirstField(Filter.FilterUser_Nr)};
    const std::string workgroup = !Filter.MasterWorkgroup_Nr.empty()            ? Filter.MasterWorkgroup_Nr
                                  : Filter.WorkgroupMode == hlwmSingleworkgroup ? Filter.FilterWorkgroup_Nr
                                                                                : FirstField(Filter.FilterWorkgroup_Nr);
    if (!workgroup.empty()) target.Workgroups = {workgroup};
    // With a coupled list the change is written for each of its selected rows.
    if (CoupledTargets) (Filter.Mode == hlamUser ? target.Users : target.Workgroups) = (*CoupledTargets)();
    // The assigner knows only single or multiple workgroups, so the mode for none is passed on as
    // multiple.
    target.WorkgroupMode = Filter.WorkgroupMode == hlwmOff ? hlwmMultiWorkgroup : Filter.WorkgroupMode;
    target.NotifyUsers = NotifyUsers;
    target.WorkgroupAssignProjectToAllUsers = WorkgroupAssignProjectToAllUsers;
    return THLProjectsAssigner(*HLContextConnection(fProjects.Env.Context, core.Connection), fProjects.Env.Context,
                               std::move(target));
}

// Multiplying before dividing keeps the fraction: 1 of 3 gives 100 / 3 = 33, while 1 / 3 would
// already be 0. The long long factor keeps large positions from overflowing, and a maximum of 0
// shows 0 instead of dividing by it.
std::string HLProjectsAssignProgressText(const std::string& text, int position, int maximum, bool percentage) {
    if (percentage) return Format("%s %d%%", text, maximum > 0 ? static_cast<int>(100LL * position / maximum) : 0);
    return Format("%s %d / %d", text, position, maximum);
}

THLListSQL THLProjectsAssignBinding::BuildSQL(const TqdHLListCore& core) {
    ProgressText = "Lese Projekte ...";
    ShowProgressPercentage = false;
    // In workgroup mode only team projects can be changed, so the list is limited to them.
    if (Filter.Mode == hlamWorkgroup && !Filter.FilterWorkgroup_Nr.empty()) fProjects.FilterTeam = hlftTeamOnly;
    const THLListSQL condition = HLProjectsAssignFilterSQL(Filter);
    // The condition must be set before the base builds its statement, which is where it is taken
    // in. Its parameters can be added only afterwards, to the finished result; without them the
    // placeholders would have no values.
    fProjects.FilterSQL = condition.SQL;
    THLListSQL sql = THLProjectsListBinding::BuildSQL(core);
    for (const THLDBParam& p : condition.Params.Items()) sql.Params.Add(p.Name, p.Value, p.DataType);
    return sql;
}

// The base finishes the rows first, because marking needs the complete tree to derive parents from
// children. Without a target the boxes stay unmarked, and so they do after an aborted read in
// workgroup mode.
void THLProjectsAssignBinding::EndRows(TqdHLListCore& core) {
    THLProjectsListBinding::EndRows(core);
    const bool target = Filter.Mode == hlamUser
                            ? !Filter.FilterUser_Nr.empty()
                            : !Filter.FilterWorkgroup_Nr.empty() || !Filter.MasterWorkgroup_Nr.empty();
    if (target && !(Filter.Mode == hlamWorkgroup && ReadingAborted)) {
        const std::string name =
            Filter.Mode == hlamUser
                ? HLGetUsername(fProjects.User(), FirstField(Filter.FilterUser_Nr), false, false, true, core.Connection)
                : HLGetWorkgroupname(fProjects.User(),
                                     !Filter.MasterWorkgroup_Nr.empty() ? Filter.MasterWorkgroup_Nr
                                                                        : FirstField(Filter.FilterWorkgroup_Nr),
                                     core.Connection);
        ProgressText = Format("Prüfe Zuordnungen \"%s\" ...", name);
        ShowProgressPercentage = false;
        Assigner(core).Mark(core.ChangingNodes());
    }
}

// A read-only list has no boxes. Client rows get one because ticking them passes the state on to
// their projects.
bool THLProjectsAssignBinding::HasCheckBox(const TqdHLListCore& core, const THLTreeNode& node) const {
    const TProjectRec* r = HLProjectRecOf(&node);
    return !core.ReadOnly && r && (IsProjectRow(r) || r->Nodetype == ntClient);
}

// False means the row has no box to handle. True means the tick was dealt with, which includes a
// refused one, where the row's state is left untouched.
bool THLProjectsAssignBinding::UserChecked(TqdHLListCore& core, const THLTreeNode& node, TqdHLCheckState state) {
    const TProjectRec* r = HLProjectRecOf(&node);
    if (!r || !HasCheckBox(core, node)) return false;
    // Only with several workgroups can a project lose one that is also its main workgroup, so the
    // check is limited to that mode and to unticking a project.
    if (Filter.Mode == hlamWorkgroup && Filter.WorkgroupMode == hlwmMultiWorkgroup && state == csUncheckedNormal &&
        IsProjectRow(r)) {
        std::string target =
            !Filter.MasterWorkgroup_Nr.empty() ? Filter.MasterWorkgroup_Nr : FirstField(Filter.FilterWorkgroup_Nr);
        if (CoupledTargets) {
            const std::vector<std::string> selected = (*CoupledTargets)();
            if (selected.empty()) HLShowInfoMessage("Keine Arbeitsgruppe ausgewählt.");
            target = selected.empty() ? std::string() : selected.front();
        }
        // Returns before the state is set, so the box keeps its tick and nothing is written.
        if (!target.empty() && r->mainworkgroup_nr == target) {
            HLShowErrorMessage("Diese Arbeitsgruppe ist derzeit die Hauptarbeitsgruppe des Projekts und kann nicht "
                               "abgewählt werden.",
                               "Eingabeprüfung");
            return true;
        }
    }
    THLProjectsAssigner assigner = Assigner(core);
    core.ChangeValues([&](THLTreeNodes& nodes) {
        // The interface hands the row over as const, but it belongs to the core's own tree, which
        // ChangeValues opens for changes. The state is set first because Checked reads the wanted
        // value from the row.
        THLTreeNode& changing = const_cast<THLTreeNode&>(node);
        changing.CheckState = state;
        assigner.Checked(nodes, changing);
    });
    // Counted after the change, since one tick can also alter sub-projects and the parent project.
    if (CountChanged) CountChanged(CountText(core));
    return true;
}

} // namespace hl
