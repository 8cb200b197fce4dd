#pragma once
// The check of the users' project assignments against their workgroups: assignments to projects outside the user's
// workgroups, and projects the user leads without being assigned to them; their repair; and the selected users
// assigned to a project. The findings go into the user rows (shown in red with the lists in their hints).
#include "core/HLIncludesEnums.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;
class TqdHLListCore;
class TSysConfiguration;

// Where the checks run: the workgroup mode (off: workgroups not in use, the checks answer false), the logged-in
// user (single-workgroup mode: his main workgroup counts) and the database.
struct THLUsersAssignCheckEnv {
    THLWorkgroupMode WorkgroupMode = hlwmOff;
    const THLUserContext* User = nullptr;
    THLADConnection* Connection = nullptr;
};

// The display names of the projects the user is assigned to outside his workgroups (single mode: outside the
// logged-in user's main workgroup). False (list untouched) when workgroups are not in use or without a number;
// else true when the list stays empty.
bool HLGetProjectAssignmentsNotVisible(const THLUsersAssignCheckEnv& env, const std::string& user_nr,
                                       std::vector<std::string>& list);
// Cancels those assignments; true when workgroups are in use and a number was given.
bool HLRemoveProjectAssignmentsNotVisible(const THLUsersAssignCheckEnv& env, const std::string& user_nr);
// The display names of the projects the user leads (or deputises) without an assignment; true when there are none.
bool HLGetProjectsInChargeWithoutAssignment(const THLUsersAssignCheckEnv& env, const std::string& user_nr,
                                            std::vector<std::string>& list);
// Assigns the user to those projects (no price-group question, no notification); true when workgroups are in use
// and a number was given.
bool HLAddProjectAssignmentsInCharge(const THLUsersAssignCheckEnv& env, const std::string& user_nr);

// The progress of a pass over the rows: the text with " position / count"; false when cancelled.
using THLUsersAssignProgress = std::function<bool(const std::string& text, int position, int count)>;

// Checks every user row in tree order and writes both lists into the rows; true when every checked user passed
// (also without rows); false without workgroups in use.
bool HLUsersCheckProjectAssignment(TqdHLListCore& core, const THLUsersAssignCheckEnv& env,
                                   const THLUsersAssignProgress& progress = {});
// After the question ("Ungültige Zuordnungen entfernen"), for the user (empty: every user row): the assignments
// outside the workgroups removed and the led projects assigned, the row's lists cleared; true when every handled
// user succeeded in both steps. False without workgroups in use or when answered No.
bool HLUsersCorrectProjectAssignment(TqdHLListCore& core, const THLUsersAssignCheckEnv& env, const std::string& user_nr,
                                     const THLUsersAssignProgress& progress = {});

// Assigns every selected user row to the project (with notify the users are told); each new or revived assignment
// is announced as a new user item; the settings decide whether the price group is asked. False without a
// project number.
bool HLUsersAssignSelectedToProject(TqdHLListCore& core, const std::string& project_nr, bool notifyUsers,
                                    const TSysConfiguration* settings, THLADConnection& connection,
                                    bool askPricegroup = false);

} // namespace hl
