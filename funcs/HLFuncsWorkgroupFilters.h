#pragma once
// Workgroup visibility filters: the conditions that limit lists of users, projects, clients and time entries to
// what a user's workgroups let him see, and the two reads of workgroup members and the default workgroup.
//
// Every condition builder answers the neutral condition " 1=1 " while workgroups are not in use, so callers can
// always add its result to their WHERE clause. A condition comes with the values it binds: every user and
// workgroup number is a named parameter (":hlwg1", ":hlwg2" ..., numbered from the first number not yet used in
// the parameters the caller passes), never SQL text. The macros ":date" and ":emptyguid" of the texts are replaced
// when the query runs.
//
// The user whose workgroups limit a list is the user context the caller gives (funcs/HLFuncsUserContext.h). An empty
// user number argument means the context's user. Table aliases and column names are the caller's own identifiers: a
// text that is no plain SQL identifier (letters, digits, "_", not starting with a digit) gives the condition " 1=0 ",
// which lets nothing through.
#include "core/HLIncludesEnums.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreTypes.h"
#include "funcs/HLFuncsUserContext.h"

#include <string>

namespace hl {

class THLADConnection;
class TSysConfiguration;

// A condition with the values of its parameters.
struct THLSQLWorkgroupCondition {
    std::string Condition;
    THLDBParams Params;
};

// The workgroup settings a condition is built by: in use while the workgroups module is on and the mode is not off.
struct THLWorkgroupSettings {
    bool Active = false;
    THLWorkgroupMode Mode = hlwmOff;
    bool Multi() const { return Mode == hlwmMultiWorkgroup; }
    bool Single() const { return Mode == hlwmSingleworkgroup; }
};
// The workgroup settings of those system settings, read under their lock; not in use without settings.
THLWorkgroupSettings HLWorkgroupSettingsOf(const TSysConfiguration* settings);

// True when the settings exist, their workgroups module is on and their workgroup mode is not off: the settings of
// the context the question is asked in (a window's Settings.System, a request's Settings(), the settings of the
// context a user acts in, THLUserContext::Settings).
bool HLWorkgroupsActive(const TSysConfiguration* settings);
// The workgroup settings of the context the user acts in (THLUserContext::Settings: his window's or his request's);
// not in use where that context carries none. The builders below without a settings argument decide by them.
THLWorkgroupSettings HLUserWorkgroupSettings(const THLUserContext& user);
bool HLUserWorkgroupsActive(const THLUserContext& user);
// The same for the program's own settings objects, for the readers that are asked in no context: the start-up's
// caches (the workgroup names) and the report functions.
bool HLProgramWorkgroupsActive();

// --- sub-selects of workgroups (in brackets) ----------------------------------------------------------------------
// The non-deleted workgroups the user leads, directly or as second in charge while that is switched on and today
// lies in its optional date range.
THLSQLWorkgroupCondition HLBuildSQLWorkgroupsInCharge(const THLUserContext& user,
                                                      const std::string& userNr = std::string(),
                                                      const THLDBParams& usedParams = THLDBParams());
// The workgroups of the projects the user leads.
THLSQLWorkgroupCondition HLBuildSQLWorkgroupsOfLedProjects(const THLUserContext& user,
                                                           const std::string& userNr = std::string(),
                                                           const THLDBParams& usedParams = THLDBParams());
// The workgroups of the projects the user is assigned to.
THLSQLWorkgroupCondition HLBuildSQLWorkgroupsOfAssignedProjects(const THLUserContext& user,
                                                                const std::string& userNr = std::string(),
                                                                const THLDBParams& usedParams = THLDBParams());

// --- conditions of workgroup leaders (multi-workgroup mode; " 1=1 " in single-workgroup mode) ---------------------
// The leader conditions always use the workgroups the context's user leads, whatever user they are given; W (the
// workgroup number) narrows them to that workgroup when it is not empty.
// Users (user alias, column user_nr) and projects (project alias, column project_nr) reached through project
// assignments of the members and of the projects of the led workgroups; " 1=1 " for a built-in administrator; an
// empty text when both aliases are empty.
THLSQLWorkgroupCondition HLBuildSQLInChargeOfWorkgroupFilter(const THLUserContext& user, const std::string& userAlias,
                                                             const std::string& projectAlias, const std::string& userNr,
                                                             const std::string& workgroupNr,
                                                             const THLDBParams& usedParams = THLDBParams());
THLSQLWorkgroupCondition HLBuildSQLInChargeOfWorkgroupFilter(const THLWorkgroupSettings& settings,
                                                             const THLUserContext& user, const std::string& userAlias,
                                                             const std::string& projectAlias, const std::string& userNr,
                                                             const std::string& workgroupNr,
                                                             const THLDBParams& usedParams = THLDBParams());
// Users that are members of the led workgroups; in single-workgroup mode only users whose main workgroup is a led
// workgroup (the alias then names a users table). No administrator rule.
THLSQLWorkgroupCondition HLBuildSQLInChargeOfWorkgroupUsersFilter(const THLUserContext& user, const std::string& alias,
                                                                  const std::string& userNr,
                                                                  const std::string& workgroupNr,
                                                                  const THLDBParams& usedParams = THLDBParams());
THLSQLWorkgroupCondition HLBuildSQLInChargeOfWorkgroupUsersFilter(const THLWorkgroupSettings& settings,
                                                                  const THLUserContext& user, const std::string& alias,
                                                                  const std::string& userNr,
                                                                  const std::string& workgroupNr,
                                                                  const THLDBParams& usedParams = THLDBParams());
// Users assigned to projects together with members of the led workgroups or to projects of the led workgroups.
// No administrator rule.
THLSQLWorkgroupCondition HLBuildSQLInChargeOfWorkgroupUserProjectsFilter(const THLUserContext& user,
                                                                         const std::string& alias,
                                                                         const std::string& userNr,
                                                                         const std::string& workgroupNr,
                                                                         const THLDBParams& usedParams = THLDBParams());
// Clients of projects reached through the led workgroups' members and projects.
THLSQLWorkgroupCondition HLBuildSQLInChargeOfWorkgroupClientsFilter(const THLUserContext& user,
                                                                    const std::string& alias, const std::string& userNr,
                                                                    const std::string& workgroupNr,
                                                                    const THLDBParams& usedParams = THLDBParams());
// A user or project column (user_nr or project_nr, a column of userprojects) limited by the two leader rights:
// through the members of the led workgroups when the user holds hlrights::WorkgroupLeaderSeesProjectsOfStaff, through
// their projects when he holds hlrights::WorkgroupLeaderSeesStaffOfProjects; an empty text with neither right.
THLSQLWorkgroupCondition HLBuildSQLInChargeOfWorkgroupRightsFilter(const THLUserContext& user, const std::string& alias,
                                                                   const std::string& column, const std::string& userNr,
                                                                   const std::string& workgroupNr,
                                                                   const THLDBParams& usedParams = THLDBParams());

// --- conditions of members ------------------------------------------------------------------------------------------
// The users and projects of the user's workgroups, or the leader condition by the staff and project rights.
THLSQLWorkgroupCondition HLBuildSQLWorkgroupVisibilityFilter(const THLUserContext& user, const std::string& userAlias,
                                                             const std::string& projectAlias, const std::string& userNr,
                                                             const std::string& workgroupNr,
                                                             const std::string& staffRight,
                                                             const std::string& projectRight,
                                                             const THLDBParams& usedParams = THLDBParams());
THLSQLWorkgroupCondition HLBuildSQLWorkgroupVisibilityFilter(
    const THLWorkgroupSettings& settings, const THLUserContext& user, const std::string& userAlias,
    const std::string& projectAlias, const std::string& userNr, const std::string& workgroupNr,
    const std::string& staffRight, const std::string& projectRight, const THLDBParams& usedParams = THLDBParams());
// Users sharing a non-deleted workgroup membership with the user; in single-workgroup mode the active users of the
// context user's main workgroup.
THLSQLWorkgroupCondition HLBuildSQLWorkgroupUsersFilter(const THLUserContext& user, const std::string& alias,
                                                        const std::string& userNr, const std::string& workgroupNr,
                                                        const THLDBParams& usedParams = THLDBParams());
THLSQLWorkgroupCondition HLBuildSQLWorkgroupUsersFilter(const THLWorkgroupSettings& settings,
                                                        const THLUserContext& user, const std::string& alias,
                                                        const std::string& userNr, const std::string& workgroupNr,
                                                        const THLDBParams& usedParams = THLDBParams());
// Users that are members of the workgroup (of any workgroup when it is empty; " 1=1 " for the all-zero GUID); in
// single-workgroup mode as HLBuildSQLWorkgroupUsersFilter there. No administrator rule.
THLSQLWorkgroupCondition HLBuildSQLWorkgroupMemberFilter(const THLUserContext& user, const std::string& alias,
                                                         const std::string& workgroupNr,
                                                         const THLDBParams& usedParams = THLDBParams());
// Projects of the user's workgroups.
THLSQLWorkgroupCondition HLBuildSQLWorkgroupProjectsFilter(const THLUserContext& user, const std::string& alias,
                                                           const std::string& userNr, const std::string& workgroupNr,
                                                           const THLDBParams& usedParams = THLDBParams());
// Clients with a project of the user's workgroups, or created in one of them (single mode: the context user's main
// workgroup). The client table of the caller's query must carry the alias c.
THLSQLWorkgroupCondition HLBuildSQLWorkgroupClientsFilter(const THLUserContext& user, const std::string& alias,
                                                          const std::string& userNr, const std::string& workgroupNr,
                                                          const THLDBParams& usedParams = THLDBParams());

// --- time entries ----------------------------------------------------------------------------------------------------
// The SQL text with the visibility conditions of a time-entry list added (SQLAddWhere); their values are added to
// params. The time entries carry the alias t and the parent project the alias pp.
std::string HLBuildSQLTimestampVisibilityFilter(const THLUserContext& user, const std::string& sql,
                                                TqdHLVisibilityMode mode, const std::string& userAlias,
                                                const std::string& projectAlias, const std::string& workgroupNr,
                                                bool ignoreWorkgroups, THLDBParams& params);
std::string HLBuildSQLTimestampVisibilityFilter(const THLWorkgroupSettings& settings, const THLUserContext& user,
                                                const std::string& sql, TqdHLVisibilityMode mode,
                                                const std::string& userAlias, const std::string& projectAlias,
                                                const std::string& workgroupNr, bool ignoreWorkgroups,
                                                THLDBParams& params);

// --- reads
// --------------------------------------------------------------------------------------------------------------- The
// ";"-separated user numbers of the workgroup's members (the all-zero GUID counts as empty: every membership); in
// single-workgroup mode the active users of the context user's main workgroup. Empty while workgroups are not in use.
// With onlyEmployed only users with a non-deleted employment. Duplicates stay. A database error is shown and gives an
// empty text.
std::string HLGetWorkgroupUserNrs(const THLUserContext& user, const std::string& workgroupNr, bool onlyEmployed,
                                  THLADConnection& connection);
// The number of the non-deleted default workgroup, or empty.
std::string HLGetDefaultWorkgroupNr(THLADConnection& connection);

} // namespace hl
