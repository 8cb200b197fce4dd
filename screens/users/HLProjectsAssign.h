#pragma once
// The project assignment list's rules over the rows of the project list (records TProjectRec): the marking of the
// rows after a read (states 0-4: unchecked, unchecked pressed for a project the target may not change, checked,
// checked pressed, mixed), and what a changed check writes for the target users or workgroups, passed on to the
// sub-projects (after a question) and up to the parent project. Every write tests the assignment right first.
#include "core/HLIncludesEnums.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "ui/lists/HLFuncsTreeNodes.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

namespace hlrights::assign {
using hlrights::AssignProjectsToWorkgroups;
using hlrights::AssignProjectToUser;
} // namespace hlrights::assign

enum TqdHLAssignmode : std::uint8_t { hlamUser, hlamWorkgroup };

// The standard workgroup a project moves to when its one workgroup is taken away (single-workgroup mode).
inline constexpr const char* kHLStandardWorkgroupNr = "{6854596C-2562-4AA2-8963-009806F8CA5E}";

// The state of a row without children after a read: assigned team project 2, assigned project led by another than
// the target user 3, unassigned team project 0, unassigned project led by another 1.
TqdHLCheckState HLProjectsAssignLeafState(bool assigned, const TProjectRec& project, const std::string& targetUser);
// The state of a row from its children (checked, unchecked or mixed; pressed children count as their plain state).
TqdHLCheckState HLProjectsAssignParentState(const THLTreeNode& node);

struct THLProjectsAssignTarget {
    TqdHLAssignmode Mode = hlamUser;
    std::vector<std::string> Users;      // user mode: the target users
    std::vector<std::string> Workgroups; // workgroup mode: the target workgroups
    THLWorkgroupMode WorkgroupMode = hlwmMultiWorkgroup;
    bool NotifyUsers = false;
    bool WorkgroupAssignProjectToAllUsers = false;
};

class THLProjectsAssigner {
public:
    THLProjectsAssigner(THLADConnection& connection, std::shared_ptr<const THLDesktopContext> context,
                        THLProjectsAssignTarget target);

    // The project numbers assigned to the first target.
    std::set<std::string> AssignedProjects() const;
    // Marks every row from the last to the first (children before their parents).
    void Mark(THLTreeNodes& nodes) const;
    // The rows of projects (checked and mixed ones) that count as assigned.
    static int CountCheckedProjects(const THLTreeNodes& nodes);

    // The check of the row changed to the state: writes it for every target, passes it on to the sub-projects
    // and to the parent project, and recomputes the parents shown. NoAsk: the sub-project questions are not asked.
    void Checked(THLTreeNodes& nodes, THLTreeNode& node);
    bool NoAsk = false;

private:
    const THLUserContext& User() const;
    bool HasRight(const char* right) const;
    // A row the user may change for the target: team projects, and projects the logged-in user leads when he is
    // the target; in workgroup mode team projects only.
    bool Changeable(const TProjectRec& project, const std::string& user) const;
    bool WriteUser(const std::string& user, const TProjectRec& project, bool assigned);
    bool WriteWorkgroup(const std::string& workgroup, const TProjectRec& project, bool assigned);
    void Apply(THLTreeNodes& nodes, THLTreeNode& node, const std::string& target, bool& asked);
    THLADConnection& fConnection;
    std::shared_ptr<const THLDesktopContext> fContext;
    THLProjectsAssignTarget fTarget;
};

// The rows as text, one a line indented by two blanks a level: the state's number and the project's name.
std::string HLProjectsAssignDump(const THLTreeNodes& nodes);

} // namespace hl
