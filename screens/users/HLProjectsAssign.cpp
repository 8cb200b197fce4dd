/*
 * Shows which projects belong to a user or workgroup and writes the changes made by ticking rows.
 * After a read, Mark fetches the first target's project numbers once, sets the rows without
 * children from them and derives the other rows from their children. A tick goes through Checked,
 * which runs Apply for each target; Apply reads the new state from the row itself, writes it,
 * calls itself for the sub-projects and then recomputes the rows above. The caller must therefore
 * set the row's CheckState before calling Checked. NoAsk is shared by the nested calls and
 * restored after each pass.
 */
#include "screens/users/HLProjectsAssign.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsAssignments.h"
#include "ui/qdListViewNodeRecords.h"

namespace hl {

namespace {

// The pointer form of any_cast gives null for an empty record or one of another type instead of
// throwing, so callers need only test for null.
const TProjectRec* Rec(const THLTreeNode* node) {
    return node ? std::any_cast<TProjectRec>(&node->Record) : nullptr;
}

bool IsProject(const TProjectRec* r) {
    return r && (r->Nodetype == ntProject || r->Nodetype == ntSubProject || r->Nodetype == ntMainProject);
}

// Pressed only means that the box can't be changed, so a pressed checked box counts as checked
// here; a mixed one does not.
bool Checked(TqdHLCheckState s) {
    return s == csCheckedNormal || s == csCheckedPressed;
}

THLDBParams Params(std::initializer_list<std::pair<const char*, std::string>> values) {
    THLDBParams p;
    for (const auto& [name, value] : values) p.Add(name, Variant(value));
    return p;
}

// Works upwards, so each row is derived from children that are already up to date. A row without a
// parent of its own is the tree's root, which is not shown, and the loop stops before it.
void RecomputeParents(THLTreeNode& node, int levels) {
    THLTreeNode* parent = node.Parent.get();
    for (int i = 0; i < levels && parent && parent->Parent.get(); ++i) {
        parent->CheckState = HLProjectsAssignParentState(*parent);
        parent = parent->Parent.get();
    }
}

} // namespace

// A project that is not a team project gets a pressed box unless the target user leads it. In
// workgroup mode targetUser is empty, so a project led by user A is pressed there: 3 when
// assigned, 1 when not.
TqdHLCheckState HLProjectsAssignLeafState(bool assigned, const TProjectRec& project, const std::string& targetUser) {
    const bool ledByOther = !project.teamproject && project.incharge_nr != targetUser;
    if (assigned) return project.teamproject || !ledByOther ? csCheckedNormal : csCheckedPressed;
    return project.teamproject || !ledByOther ? csUncheckedNormal : csUncheckedPressed;
}

// One checked and one unchecked child give any = true and all = false, hence mixed. Two mixed
// children also give mixed, because a mixed child counts for any but not for all.
TqdHLCheckState HLProjectsAssignParentState(const THLTreeNode& node) {
    bool any = false, all = true;
    for (const auto& child : node.Children) {
        const TqdHLCheckState s = child->CheckState;
        const bool on = Checked(s) || s == csMixedNormal || s == csMixedPressed;
        any = any || on;
        all = all && Checked(s);
    }
    // Without this return a row with no children would come out as checked, since all starts as
    // true and nothing clears it.
    if (node.Children.empty()) return node.CheckState;
    return all ? csCheckedNormal : (any ? csMixedNormal : csUncheckedNormal);
}

// The connection is held by reference and must outlive the assigner, while the context is kept
// alive by the shared pointer.
THLProjectsAssigner::THLProjectsAssigner(THLADConnection& connection, std::shared_ptr<const THLDesktopContext> context,
                                         THLProjectsAssignTarget target)
    : fConnection(connection), fContext(std::move(context)), fTarget(std::move(target)) {}

const THLUserContext& THLProjectsAssigner::User() const {
    return HLContextUser(fContext);
}
bool THLProjectsAssigner::HasRight(const char* right) const {
    return HLContextHasRight(fContext, right);
}

std::set<std::string> THLProjectsAssigner::AssignedProjects() const {
    std::set<std::string> assigned;
    std::string sql;
    THLDBParams p;
    if (fTarget.Mode == hlamUser && !fTarget.Users.empty()) {
        sql = "select project_nr from userprojects where user_nr = :t and storniert is null";
        p = Params({{"t", fTarget.Users.front()}});
    } else if (fTarget.Mode == hlamWorkgroup && !fTarget.Workgroups.empty()) {
        // In single-workgroup mode the project's own row names its one workgroup; otherwise the
        // links are rows of workgroupprojects, where a project can have several.
        sql = fTarget.WorkgroupMode == hlwmSingleworkgroup
                  ? "select project_nr from projects where created_workgroup_nr = :t and storniert is null"
                  : "select project_nr from workgroupprojects where workgroup_nr = :t and storniert is null";
        p = Params({{"t", fTarget.Workgroups.front()}});
    } else {
        // Without a target no query is run, and Mark then treats the projects as unassigned.
        return assigned;
    }
    try {
        THLADQuery q(&fConnection);
        q.SQL = sql;
        q.Params = p;
        q.Open();
        for (; !q.Eof(); q.Next()) assigned.insert(q.FieldByName("project_nr").AsString());
    } catch (const std::exception& e) {
        // The numbers read before the error are kept, so the list can still be marked with them
        // after the message.
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
    return assigned;
}

void THLProjectsAssigner::Mark(THLTreeNodes& nodes) const {
    const std::set<std::string> assigned = AssignedProjects();
    const std::string user = fTarget.Mode == hlamUser && !fTarget.Users.empty() ? fTarget.Users.front() : "";
    std::vector<THLTreeNode*> all = nodes.All();
    // Going backwards relies on All() listing a parent before its children: the children's states
    // are then final when the parent's is derived from them.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        THLTreeNode& node = **it;
        const TProjectRec* r = Rec(&node);
        // A project with sub-projects takes its box from them alone, not from its own assignment.
        // A client row without children meets neither branch and keeps its state.
        if (!node.Children.empty())
            node.CheckState = HLProjectsAssignParentState(node);
        else if (IsProject(r))
            node.CheckState = HLProjectsAssignLeafState(assigned.count(r->project_nr) > 0, *r, user);
    }
}

// Mixed project rows count as well, because Apply writes a project as assigned when only some of
// its sub-projects are checked. Pressed boxes and client rows are left out.
int THLProjectsAssigner::CountCheckedProjects(const THLTreeNodes& nodes) {
    int n = 0;
    for (const THLTreeNode* node : nodes.All())
        if (IsProject(Rec(node)) && (node->CheckState == csCheckedNormal || node->CheckState == csMixedNormal)) ++n;
    return n;
}

// For a project that is not a team project three numbers must agree: its leader, the logged-in
// user and the target. If A leads it and is logged in, A can change it for A but not for B.
bool THLProjectsAssigner::Changeable(const TProjectRec& project, const std::string& user) const {
    if (project.teamproject) return true;
    if (fTarget.Mode == hlamWorkgroup) return false;
    return project.incharge_nr == User().UserNr && project.incharge_nr == user;
}

// An assignment succeeded when AssignUserToProject returns something that is not empty. A removal
// deletes no row but stamps storniert; the test for null keeps the stamps of rows cancelled
// earlier.
bool THLProjectsAssigner::WriteUser(const std::string& user, const TProjectRec& project, bool assigned) {
    if (!HasRight(hlrights::assign::AssignProjectToUser)) {
        HLShowErrorMessage("Sie haben nicht das Recht Projekte Mitarbeitern zuzuweisen.", "Rechtesystem");
        return false;
    }
    if (assigned)
        return !AssignUserToProject(nullptr, project.project_nr, user, fTarget.NotifyUsers, false, "",
                                    HLContextSystemSettings(fContext), fConnection)
                    .empty();
    return HLDBExecSql(&fConnection,
                       "update userprojects set storniert = :now, lastchange = :utcnow where user_nr = :u and "
                       "project_nr = :p and storniert is null",
                       Params({{"u", user}, {"p", project.project_nr}}), true);
}

// Both rights are needed, as the change can also reach the assignments of the workgroup's users.
bool THLProjectsAssigner::WriteWorkgroup(const std::string& workgroup, const TProjectRec& project, bool assigned) {
    if (!HasRight(hlrights::assign::AssignProjectsToWorkgroups) || !HasRight(hlrights::assign::AssignProjectToUser)) {
        HLShowErrorMessage("Sie haben nicht das Recht um Projekte einer Arbeitsgruppe zuzuordnen.", "Rechtesystem");
        return false;
    }
    if (assigned)
        return AssignWorkgroupToProject(project.project_nr, workgroup, fTarget.NotifyUsers,
                                        fTarget.WorkgroupAssignProjectToAllUsers, HLContextSystemSettings(fContext),
                                        fConnection);
    const THLDBParams p = Params({{"w", workgroup}, {"p", project.project_nr}, {"std", kHLStandardWorkgroupNr}});
    // In single-workgroup mode the project is not left without a workgroup but moves to the
    // standard one. In the other modes only the link row is cancelled.
    const bool ok =
        fTarget.WorkgroupMode == hlwmSingleworkgroup
            ? HLDBExecSql(&fConnection,
                          "update projects set created_workgroup_nr = :std, lastchange = :utcnow, LastChangeBy_Nr = "
                          ":hluser_nr where project_nr = :p",
                          p, true)
            : HLDBExecSql(&fConnection,
                          "update workgroupprojects set storniert = :now, lastchange = :utcnow where workgroup_nr = :w "
                          "and project_nr = :p and storniert is null",
                          p, true);
    // Runs only after the workgroup's own removal succeeded, and takes the project from the users
    // who are still valid members of that workgroup.
    if (ok && fTarget.WorkgroupAssignProjectToAllUsers)
        HLDBExecSql(&fConnection,
                    "update userprojects set storniert = :now, lastchange = :utcnow where project_nr = :p and "
                    "storniert is null and user_nr in (select user_nr from workgroupusers where workgroup_nr = :w and "
                    "storniert is null)",
                    p, true);
    return ok;
}

void THLProjectsAssigner::Checked(THLTreeNodes& nodes, THLTreeNode& node) {
    const std::vector<std::string>& targets = fTarget.Mode == hlamUser ? fTarget.Users : fTarget.Workgroups;
    if (targets.empty()) {
        if (fTarget.Mode == hlamUser)
            HLShowErrorMessage("Kein User übergeben für Projektzuweisung.", "Nachricht für den Entwickler:\r\n\r\n");
        return;
    }
    // asked starts as false for each target, so the question about sub-projects can come up once
    // per target.
    for (const std::string& target : targets) {
        bool asked = false;
        Apply(nodes, node, target, asked);
    }
}

// Handles one row for one target. A client row only hands its state down, a project that can't be
// changed is not written, and any other project is written together with the sub-projects or the
// parent project it affects.
void THLProjectsAssigner::Apply(THLTreeNodes& nodes, THLTreeNode& node, const std::string& target, bool& asked) {
    const TProjectRec* r = Rec(&node);
    const std::string user = fTarget.Mode == hlamUser ? target : std::string();
    const auto write = [&](const TProjectRec& project, bool assigned) {
        return fTarget.Mode == hlamUser ? WriteUser(target, project, assigned)
                                        : WriteWorkgroup(target, project, assigned);
    };
    // state is passed by value on purpose: each child's Apply recomputes this row's CheckState
    // while the loop is still running. Children that already have the state are skipped and so not
    // written again. NoAsk and asked keep the nested calls from repeating the question.
    const auto passDown = [&](TqdHLCheckState state) {
        const bool savedNoAsk = NoAsk;
        NoAsk = true;
        asked = true;
        for (auto& child : node.Children) {
            const TProjectRec* c = Rec(child.get());
            if (!c || !Changeable(*c, user) || child->CheckState == state) continue;
            child->CheckState = state;
            Apply(nodes, *child, target, asked);
        }
        NoAsk = savedNoAsk;
    };
    if (r && r->Nodetype == ntClient) {
        passDown(node.CheckState);
        return;
    }
    if (!IsProject(r)) return;
    if (!Changeable(*r, user)) {
        node.CheckState = csUncheckedPressed;
        RecomputeParents(node, 1);
        return;
    }
    if (node.CheckState == csUncheckedNormal) {
        // No takes the whole change back: the box is checked again and the return comes before any
        // write. The sub-projects can't be kept while their project is removed here.
        if (!node.Children.empty() && !NoAsk && !asked &&
            !HLShowQuestionEx("Wollen Sie die Unterprojekte ebenfalls entfernen?", "Unterprojekte entfernen",
                              "{9A49E87F-49E2-4558-AEDD-A8D11CC13BC0}")) {
            node.CheckState = csCheckedNormal;
            return;
        }
        // The sub-projects are removed first, then the project itself.
        passDown(csUncheckedNormal);
        write(*r, false);
    } else if (node.CheckState == csCheckedNormal || node.CheckState == csMixedNormal) {
        write(*r, true);
        THLTreeNode* parent = node.Parent.get();
        const TProjectRec* pr = Rec(parent);
        // True for a project without children that is checked under a project not yet fully
        // checked. The parent then has to follow the child, instead of a state being passed down.
        const bool underOpenParent = IsProject(pr) && node.Children.empty() &&
                                     (parent->CheckState == csUncheckedNormal || parent->CheckState == csMixedNormal);
        if (!underOpenParent) {
            // Unlike at removal, No leaves only the sub-projects as they are; the project itself
            // has already been written as assigned.
            if (!node.Children.empty() &&
                (NoAsk || asked ||
                 HLShowQuestionEx("Wollen Sie die Unterprojekte ebenfalls zuordnen?", "Unterprojekte zuordnen",
                                  "{02A2C9DC-4A6E-43BD-872B-EDA951C776FD}")))
                passDown(csCheckedNormal);
        } else {
            const TqdHLCheckState before = parent->CheckState;
            const bool savedNoAsk = NoAsk;
            NoAsk = true;
            parent->CheckState = HLProjectsAssignParentState(*parent);
            // The parent is written only when its box changes. With three unchecked sub-projects,
            // the first tick turns it from unchecked to mixed and writes it, the second leaves it
            // mixed and writes nothing, and the third makes it checked and writes it again.
            if (parent->CheckState != before) write(*pr, true);
            NoAsk = savedNoAsk;
        }
    }
    // Two levels are enough to carry a sub-project's change through its project to the row above
    // that.
    RecomputeParents(node, 2);
}

// The lambda is held in a std::function so that it can call itself. The root is not printed and
// its children start at depth 0, so a checked project below a client gives two blanks, "2" and its
// name. A row without a record shows its number only.
std::string HLProjectsAssignDump(const THLTreeNodes& nodes) {
    std::string out;
    const std::function<void(const THLTreeNode&, int)> walk = [&](const THLTreeNode& parent, int depth) {
        for (const auto& child : parent.Children) {
            const TProjectRec* r = Rec(child.get());
            out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + std::to_string(child->CheckState) + " " +
                   (r ? (r->Nodetype == ntClient ? r->clientname : r->projectname) : std::string()) + "\n";
            walk(*child, depth + 1);
        }
    };
    walk(nodes.Root(), 0);
    return out;
}

} // namespace hl
