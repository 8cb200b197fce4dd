/*
 * Compares the project assignments of users with workgroup visibility and with the projects they
 * are in charge of, reports the differences in the user list and corrects them. Two queries,
 * NotVisible and InChargeWithout, feed both sides: the HLGet functions turn their results into
 * project names, while the remove and add functions cancel or create assignments from the same
 * results. The two list-wide functions walk the user rows inside ChangeValues and keep the outcome
 * in two text fields of each record, with a progress callback that can stop the walk. Assigning
 * the selected users to one project is separate and does not depend on the workgroup mode.
 */
#include "screens/users/HLUsersAssignCheck.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLItemChanged.h"
#include "screens/users/HLUsersRows.h"
#include "ui/lists/HLFuncsTreeList.h"

namespace hl {

namespace {

// Gate for the work that depends on workgroups: with the mode off or without a connection the
// callers return false before any query runs.
bool InUse(const THLUsersAssignCheckEnv& env) {
    return env.WorkgroupMode != hlwmOff && env.Connection;
}

// The user's assignments outside his workgroups: project number and assignment number.
std::vector<std::pair<std::string, std::string>> NotVisible(const THLUsersAssignCheckEnv& env,
                                                            const std::string& user_nr) {
    // The rows are collected completely before they are returned, so a caller can cancel
    // assignments without changing the table under an open query.
    std::vector<std::pair<std::string, std::string>> rows;
    THLADQuery q(env.Connection);
    q.SQL = "select up.project_nr,up.userproject_nr from userprojects up where up.storniert is null and up.user_nr = "
            ":user ";
    q.Params.Add("user", Variant(user_nr));
    // In this mode a project counts as visible only if it was created in the main workgroup of
    // env.User, not of the user being examined. A project that is itself marked storniert fails
    // the inner select too, so its assignment is listed.
    if (env.WorkgroupMode == hlwmSingleworkgroup) {
        q.SQL += " and not exists (select project_nr from projects p where p.created_workgroup_nr = :mainwg and "
                 "p.storniert is null and p.project_nr = up.project_nr)";
        q.Params.Add("mainwg", Variant(env.User ? env.User->MainWorkgroupNr : std::string()));
    } else {
        // Otherwise one active link from the project to a workgroup in which the user is an active
        // member is enough. If a project belongs to groups A and B and the user only to B, the
        // assignment is not listed. The parameter user, added once above, serves both places in
        // the text.
        q.SQL += " and not exists (select wgp.project_nr from workgroupprojects wgp, workgroupusers wgu where "
                 "up.project_nr = wgp.project_nr and wgp.workgroup_nr = wgu.workgroup_nr and wgu.storniert is null "
                 "and wgp.storniert is null and wgu.user_nr = :user)";
    }
    try {
        q.Open();
        for (; !q.Eof(); q.Next())
            rows.emplace_back(q.FieldByName("project_nr").AsString(), q.FieldByName("userproject_nr").AsString());
    } catch (const std::exception& e) {
        // A failed query shows its message and the function still returns, with the rows read up
        // to then.
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
    return rows;
}

// Active projects that name the user in user_nr or secondincharge_nr but for which he has no
// active userprojects row. A cancelled assignment does not count, so such a project is listed
// again.
std::vector<std::string> InChargeWithout(const THLUsersAssignCheckEnv& env, const std::string& user_nr) {
    std::vector<std::string> projects;
    THLADQuery q(env.Connection);
    q.SQL = "select p.project_nr from projects p where p.storniert is null and (p.user_nr = :user or "
            "p.secondincharge_nr = :user) and p.project_nr not in (select up.project_nr from userprojects up where "
            "up.storniert is null and up.user_nr = :user)";
    q.Params.Add("user", Variant(user_nr));
    try {
        q.Open();
        for (; !q.Eof(); q.Next()) projects.push_back(q.FieldByName("project_nr").AsString());
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
    return projects;
}

// Joins with a line break between entries and none at the end: "A" and "B" give "A\r\nB", an empty
// list gives an empty text, which clears the field it is stored in.
std::string Lines(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& line : list) text += (text.empty() ? "" : "\r\n") + line;
    return text;
}

// Keeps only user nodes that have a record and a number. The callers rely on this when they
// dereference HLUserRecOf without a test. The pointers belong to the tree.
std::vector<THLTreeNode*> UserRows(THLTreeNodes& nodes) {
    std::vector<THLTreeNode*> rows;
    for (THLTreeNode* node : nodes.All())
        if (const TUserRec* r = HLUserRecOf(node); r && r->nodetype == ntuUser && !r->user_nr.empty())
            rows.push_back(node);
    return rows;
}

// Returns false only when a callback is set and asks to stop; without one the walk goes on. The
// shown position is capped at count, the one passed on is not: position 2 of count 1 reads "1 / 1"
// but is handed over as 2.
bool Step(const THLUsersAssignProgress& progress, const std::string& text, int position, int count) {
    return !progress || progress(text + " " + std::to_string(std::min(position, count)) + " / " + std::to_string(count),
                                 position, count);
}

} // namespace

// True means that nothing was found. False means either findings or no check at all, and in the
// latter case list keeps its old content.
bool HLGetProjectAssignmentsNotVisible(const THLUsersAssignCheckEnv& env, const std::string& user_nr,
                                       std::vector<std::string>& list) {
    if (!InUse(env) || user_nr.empty()) return false;
    list.clear();
    for (const auto& [project, assignment] : NotVisible(env, user_nr))
        list.push_back(HLGetProjectname(project, true, true, env.Connection));
    return list.empty();
}

// True says that the removal ran, even if there was nothing to remove.
bool HLRemoveProjectAssignmentsNotVisible(const THLUsersAssignCheckEnv& env, const std::string& user_nr) {
    if (!InUse(env) || user_nr.empty()) return false;
    for (const auto& [project, assignment] : NotVisible(env, user_nr)) CancelUserProject(assignment, *env.Connection);
    return true;
}

// Needs only the connection, so unlike its neighbours it also answers when the workgroup mode is
// off. The result reads as above: true for an empty list.
bool HLGetProjectsInChargeWithoutAssignment(const THLUsersAssignCheckEnv& env, const std::string& user_nr,
                                            std::vector<std::string>& list) {
    if (!env.Connection || user_nr.empty()) return false;
    list.clear();
    for (const std::string& project : InChargeWithout(env, user_nr))
        list.push_back(HLGetProjectname(project, true, true, env.Connection));
    return list.empty();
}

// InChargeWithout leaves out projects with an active assignment, so repeating the call does not
// assign those again.
bool HLAddProjectAssignmentsInCharge(const THLUsersAssignCheckEnv& env, const std::string& user_nr) {
    if (!InUse(env) || user_nr.empty()) return false;
    for (const std::string& project : InChargeWithout(env, user_nr))
        AssignUserToProject(nullptr, project, user_nr, false, false, "", env.User ? env.User->Settings : nullptr,
                            *env.Connection);
    return true;
}

bool HLUsersCheckProjectAssignment(TqdHLListCore& core, const THLUsersAssignCheckEnv& env,
                                   const THLUsersAssignProgress& progress) {
    if (!InUse(env)) return false;
    bool passed = true;
    core.ChangeValues([&](THLTreeNodes& nodes) {
        const std::vector<THLTreeNode*> rows = UserRows(nodes);
        const int count = static_cast<int>(rows.size());
        for (int i = 0; i < count; ++i) {
            if (!Step(progress, "Prüfe Mitarbeiter", i + 1, count)) break;
            TUserRec* r = HLUserRecOf(rows[static_cast<std::size_t>(i)]);
            std::vector<std::string> notVisible, inCharge;
            // Both checks run before their results are combined, so a finding in the first does
            // not keep the second field from being filled.
            const bool visible = HLGetProjectAssignmentsNotVisible(env, r->user_nr, notVisible);
            const bool assigned = HLGetProjectsInChargeWithoutAssignment(env, r->user_nr, inCharge);
            r->AssignedProjectsNotvisibleInWorkgroups = Lines(notVisible);
            r->ProjectsInchargeWithoutUserproject = Lines(inCharge);
            passed = passed && visible && assigned;
        }
    });
    // After a stop this covers only the rows handled so far; the others keep their earlier texts.
    // A list without user rows passes.
    return passed;
}

bool HLUsersCorrectProjectAssignment(TqdHLListCore& core, const THLUsersAssignCheckEnv& env, const std::string& user_nr,
                                     const THLUsersAssignProgress& progress) {
    if (!InUse(env)) return false;
    std::vector<THLTreeNode*> rows;
    int total = 0;
    // This first pass only counts the rows for the question, which is asked outside ChangeValues.
    // The nodes are fetched anew after the answer.
    core.ChangeValues([&](THLTreeNodes& nodes) {
        rows = UserRows(nodes);
        total = static_cast<int>(rows.size());
    });
    const std::string question =
        user_nr.empty()
            ? "Wollen Sie wirklich die nicht sichtbaren Zuordnungen von " + std::to_string(total) +
                  " Mitarbeitern entfernen?"
            : "Wollen Sie wirklich die nicht sichtbaren Zuordnungen von Mitarbeiter \"" +
                  HLGetUsername(HLGivenUser(env.User), user_nr, false, false, true, env.Connection) + "\" entfernen?";
    if (!HLShowQuestionEx(question, "Ungültige Zuordnungen entfernen", "{7CF0E473-2595-4B70-A311-1DAB31BDA6F0}"))
        return false;
    bool ok = true;
    core.ChangeValues([&](THLTreeNodes& nodes) {
        std::vector<THLTreeNode*> handled = UserRows(nodes);
        if (!user_nr.empty()) {
            // With a number given, only the rows of that user remain; there may be none or
            // several.
            std::erase_if(handled, [&](THLTreeNode* n) { return HLUserRecOf(n)->user_nr != user_nr; });
        }
        // For a single user the progress counts to 1 however many rows he has, which is where the
        // cap in Step takes effect.
        const int count = user_nr.empty() ? static_cast<int>(handled.size()) : 1;
        for (int i = 0; i < static_cast<int>(handled.size()); ++i) {
            if (!Step(progress, "Entferne ungültige Projektzuordnungen", i + 1, count)) break;
            TUserRec* r = HLUserRecOf(handled[static_cast<std::size_t>(i)]);
            // Removal comes before adding: if a project he is in charge of loses its assignment
            // here, the second step finds it without one and assigns it again. In the opposite
            // order it would stay unassigned.
            const bool removed = HLRemoveProjectAssignmentsNotVisible(env, r->user_nr);
            // The texts are emptied without a new query; only another check fills them from the
            // database.
            r->AssignedProjectsNotvisibleInWorkgroups.clear();
            const bool added = HLAddProjectAssignmentsInCharge(env, r->user_nr);
            r->ProjectsInchargeWithoutUserproject.clear();
            ok = ok && removed && added;
        }
    });
    return ok;
}

// Returns false only for an empty project number; true does not tell whether a user was selected
// or an assignment came about.
bool HLUsersAssignSelectedToProject(TqdHLListCore& core, const std::string& project_nr, bool notifyUsers,
                                    const TSysConfiguration* settings, THLADConnection& connection,
                                    bool askPricegroup) {
    if (project_nr.empty()) return false;
    std::vector<std::string> users;
    for (const THLTreeNode* node : core.Nodes().All())
        if (const TUserRec* r = HLUserRecOf(node); r && r->nodetype == ntuUser && node->Selected)
            users.push_back(r->user_nr);
    // The former value is kept and put back, so a caller that had already switched the events off
    // finds them still off.
    const bool events = core.NoEvents;
    core.NoEvents = true;
    for (const std::string& user : users) {
        const std::string assignment =
            AssignUserToProject(nullptr, project_nr, user, notifyUsers, askPricegroup, "", settings, connection);
        // Only an assignment that returned a number is announced.
        if (!assignment.empty()) HLItemChanged(hlitUser, hlicsNew, assignment);
    }
    core.NoEvents = events;
    return true;
}

} // namespace hl
