#pragma once
// Rights and roles of the logged-in user: the built-in administrators, the rights tests with the administrator
// rule, the settings rule and the implied rights, the visibility tests, the in-charge-of queries, the listing of a
// user's assigned rights, the names and image-list indexes of the rights groups and the security-level check.
//
// Every operation works on the user context its caller gives (funcs/HLFuncsUserContext.h).
// The rights tests answer from the context's rights set and never query the database. The queries bind every value; a
// connection of null means the global connection. Database errors are shown as the query helpers show them and give
// false or an empty text.
#include "core/qdHLDialogsExtInteraction.h"
#include "funcs/HLFuncsUserContext.h"

#include <string>
#include <vector>

namespace hl {

// The two built-in administrator users.
inline constexpr const char* HLAdminUserNr = "{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}";
inline constexpr const char* HLAdminUserNr2 = "{E31BD71F-E187-4C0D-8D6D-4D56C855049E}";
// The administrators rights group.
inline constexpr const char* HLAdministratorsUsergroupNr = "{D57E371C-56A4-4EA4-8C6F-069A0C94F217}";

// True when the number (empty: the context's user) is one of the two built-in administrators.
bool HLIsAdminUser(const THLUserContext& user, const std::string& userNr = std::string());
// True when the number equals the context user's number.
bool HLIsCurrentUser(const THLUserContext& user, const std::string& userNr);

// One right, or several separated by semicolons (any one of them suffices). False for an empty text and while the
// global connection does not exist; an administrator holds every right but "Mitarbeiter anonymisieren"; the
// company-wide visibility rights of projects, tasks and clients follow from the user's settings (THLUserContext::
// Settings: no project assignments, the workgroups module on, the workgroup mode off); the implications of single
// rights follow.
bool HLUserHasRight(const THLUserContext& user, const std::string& rights);
// The same rules for a user who comes with the connection he acts on (a window's or a request's context), whatever
// the program's global connection: false only for an empty text.
bool HLUserHasRightByRules(const THLUserContext& user, const std::string& rights);
// True at the first right held, in order.
bool HLUserHasAnyRight(const THLUserContext& user, const std::vector<std::string>& rights);

// The visibility tests of time entries, tasks and history entries (five rights each).
bool HLUserCanViewTimestamps(const THLUserContext& user);
bool HLUserCanViewTodos(const THLUserContext& user);
bool HLUserCanViewHistory(const THLUserContext& user);
// The five rights of each visibility test, in the order tested.
const std::vector<std::string>& HLViewTimestampsRights();
const std::vector<std::string>& HLViewTodosRights();
const std::vector<std::string>& HLViewHistoryRights();

// Whether the user leads a workgroup (also as an active second in charge within the optional dates), a project,
// an employee (employments, else departments) or vacation requests. Nobody logged in counts as the empty
// identifier.
bool HLUserIsInChargeOfWorkgroup(const THLUserContext& user, THLADConnection* connection = nullptr);
bool HLUserIsInChargeOfProject(const THLUserContext& user, THLADConnection* connection = nullptr);
bool HLUserIsInChargeOfEmployee(const THLUserContext& user, THLADConnection* connection = nullptr);
bool HLUserIsInChargeOfVacationRequests(const THLUserContext& user, THLADConnection* connection = nullptr);

// The rights of a user (empty: the context's user), or of a user group, as a text grouped by rights group; with
// the header the user's display name (and the group's name) above it. "< keine Rechte zugewiesen >" when nothing
// is assigned; empty without a global connection or without a user.
std::string HLGetAssignedRightsText(const THLUserContext& user, const std::string& userNr, bool header,
                                    const std::string& usergroupNr, THLADConnection* connection = nullptr);

// The name of a rights group 0 to 39 ("nicht gefunden" otherwise), after the business-term replacement.
std::string HLGetRightsgroupName(int rightsgroup);
// The index of a rights group's picture in the shared image list; numbers outside 0 to 39 give group 0's.
int HLGetRightsgroupImageIndex(int rightsgroup);

// The object kinds of HLCheckSecuritylevel.
enum THLSecurityObjectKind : int { hlsoClient = 0, hlsoProject = 1, hlsoTodo = 2, hlsoNote = 3, hlsoDocument = 4 };
// True when the user may open the object: an administrator always, an empty object number always, else the
// user's security level is at least the object's (0 when it cannot be read). With message set a refusal shows an
// information box on the owner form.
bool HLCheckSecuritylevel(const THLUserContext& user, THLDialogOwner owner, int objectKind, const std::string& objectNr,
                          bool message, THLADConnection* connection = nullptr);

} // namespace hl
