#pragma once
// Project checks: the yes/no questions asked of a project before a time entry is booked, a task or a service item
// is created, a project is started or its state is changed: may times still be booked on it, may new tasks or
// items be added, is its time estimate exceeded, must times be booked on tasks only, how is a duration rounded by
// the project's rule, and does the user really want to close a project with unaccounted times or open tasks.
//
// A check that can show a dialog takes a show switch; without it the check is silent. Reads show database
// errors; a failed read gives the default value (0, empty), which the rules then judge. Every value is a bound
// parameter on the caller's connection. The checks that depend on a right are asked for the
// acting user the caller gives.
#include "core/qdHLDialogsExtInteraction.h"

#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// The state GetProjectState gives for no project.
inline constexpr int HLProjectStateNone = 200;

// The project's `state`: 200 when the number is not assigned, 0 when the row is missing.
int GetProjectState(const std::string& projectNr, THLADConnection& connection);
// Times may be booked: the right, or a state below 2 or from 100 to 109.
bool CheckProjectOpenForTimestamps(THLDialogOwner owner, const THLUserContext& user, const std::string& projectNr,
                                   bool show, THLADConnection& connection);
bool CheckProjectStateOpenForTimestamps(THLDialogOwner owner, const THLUserContext& user, int state, bool show);
// New tasks allowed: the state is neither 3 nor 5.
bool CheckProjectOpenForTasks(THLDialogOwner owner, const std::string& projectNr, bool show,
                              THLADConnection& connection);
// New service items allowed: the state is not 5.
bool CheckProjectOpenForProjectItems(THLDialogOwner owner, const std::string& projectNr, bool show,
                                     THLADConnection& connection);
// False when the estimate is exceeded by `minutesneeded` less the correction minutes (the leader and the second
// in charge are told, the user is warned while the acting user's or his context's system ProjectWarnOnEstimation
// is on).
bool CheckProjectEstimate(THLDialogOwner owner, const THLUserContext& acting, const std::string& projectNr,
                          int correctionMinutes, THLADConnection& connection);
// The same with the warning switch given by the caller (the user's or the system's ProjectWarnOnEstimation).
bool CheckProjectEstimate(THLDialogOwner owner, const std::string& projectNr, int correctionMinutes, bool warn,
                          THLADConnection& connection);
// True when starting is blocked because the estimate is exceeded (ProjectsNoStartOnEstimationExceeded of the system
// settings the acting user acts in).
bool IsProjectEstimateExceeded(THLDialogOwner owner, const THLUserContext& acting, const std::string& projectNr,
                               bool show, THLADConnection& connection);
// The same with that switch given by the caller (the system settings of its context).
bool IsProjectEstimateExceeded(THLDialogOwner owner, const std::string& projectNr, bool show, bool noStartOnExceeded,
                               THLADConnection& connection);
// True when times of the project (or of its main project) must be booked on tasks.
bool IsProjectTasksOnly(THLDialogOwner owner, const std::string& projectNr, bool show, THLADConnection& connection);
// The minutes rounded by the project's rule; with ask the user chooses between the rounded and the given minutes.
int RoundTimestampByProjectRule(THLDialogOwner owner, const std::string& projectNr, int minutes, bool ask,
                                THLADConnection& connection);
// Asks before a project is set to "abgerechnet" with unaccounted times, or closed without times or with open
// tasks (while the tasks module is on in the system settings the acting user acts in); true to go ahead.
bool ConfirmProjectStateChange(THLDialogOwner owner, const THLUserContext& acting, const std::string& projectNr,
                               int newState, THLADConnection& connection);

} // namespace hl
