// The workgroup visibility filters: condition texts with bound values, and the member and default-workgroup reads.
#include "funcs/HLFuncsWorkgroupFilters.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace hl {

namespace {

// Keeps the rows as they are. The spaces on both sides let the text be glued between other SQL
// words, and a real condition instead of an empty one keeps combinations such as "(a) AND (b)"
// valid.
const char* const kNeutral = " 1=1 ";
// Matches no row. It is returned for an alias or column that fails its check, so a bad name hides
// rows instead of dropping the restriction.
const char* const kNothing = " 1=0 ";

using TWorkgroupState = THLWorkgroupSettings;

// The workgroup settings of the context the user acts in, read once per operation.
TWorkgroupState ReadState(const THLUserContext& user) {
    // The settings come back by value, so one build decides on one state even if the configuration
    // changes meanwhile.
    return HLUserWorkgroupSettings(user);
}

// A plain SQL identifier: letters, digits and "_", not starting with a digit.
bool IsIdentifier(const std::string& text) {
    // Aliases cannot be bound as parameters and are pasted into the SQL text, which is why they
    // have to pass this test first. An empty text fails it too; callers that allow an empty alias
    // test for that beforehand.
    if (text.empty()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        // "u1" passes; "1u" fails at index 0 because a digit needs i > 0; "a.b" fails at the dot.
        if (!letter && !(digit && i > 0)) return false;
    }
    return true;
}

// The columns of userprojects a leader condition may be built over.
const char* const kAssignmentColumns[] = {"user_nr", "project_nr"};

// Returns the constant from the list and not the caller's text, so only these two spellings reach
// the SQL. The comparison is case-sensitive: "USER_NR" gives null.
const char* AssignmentColumn(const std::string& column) {
    for (const char* c : kAssignmentColumns)
        if (column == c) return c;
    return nullptr;
}

// Hands out the parameter names of one condition: ":hlwg<n>" from the first number not used by the caller's
// parameters; the same value keeps its name.
class TBinder {
public:
    // Only a reference is kept, so the parameters passed in must outlive the binder.
    explicit TBinder(const THLDBParams& used) : fUsed(used) {}

    // With "hlwg1" already used by the caller, Bind("A") gives ":hlwg2", a second Bind("A") gives
    // ":hlwg2" again and Bind("B") gives ":hlwg3".
    std::string Bind(const std::string& value) {
        const auto found = fNames.find(value);
        if (found != fNames.end()) return found->second;
        std::string name;
        // The counter only rises, and each candidate is checked against the caller's names and the
        // binder's own, so the condition can be merged into the caller's statement without a
        // clash.
        do name = "hlwg" + std::to_string(fNext++);
        while (fUsed.FindParam(name) || fParams.FindParam(name));
        fParams.Add(name, Variant(value));
        // The parameter is stored without the colon, the placeholder for the SQL text with it.
        fNames.emplace(value, ":" + name);
        return ":" + name;
    }
    THLDBParams& Params() { return fParams; }

private:
    const THLDBParams& fUsed;
    THLDBParams fParams;
    // From a value to its placeholder. Fragments built separately on one binder share a parameter
    // through this map when they bind the same user or workgroup.
    std::map<std::string, std::string> fNames;
    int fNext = 1;
};

// Gives back a reference to one of its two arguments, so the result is valid only as long as both
// are.
const std::string& UserOr(const THLUserContext& user, const std::string& userNr) {
    return userNr.empty() ? user.UserNr : userNr;
}

// LED: the workgroups the user leads, in brackets.
std::string Led(TBinder& b, const std::string& userNr) {
    const std::string u = b.Bind(userNr);
    // The first person in charge counts without a time limit. The second one counts only while
    // secondinchargeactive is 1 and :date lies in the range; both ends are inclusive and a null
    // end is open, so a null start with an end equal to :date still matches. The binder does not
    // add :date, so it has to be supplied when the statement runs.
    return "( SELECT DISTINCT workgroup_nr FROM workgroups WHERE storniert IS null AND  (  incharge_nr = " + u +
           " OR   (secondincharge_nr = " + u +
           " AND secondinchargeactive = 1 AND    (    (date_secondinchargeactive_FROM <= :date OR "
           "date_secondinchargeactive_FROM IS null) AND     (date_secondinchargeactive_till >= :date OR "
           "date_secondinchargeactive_till IS null)   )  ) ) )  ";
}

// UW: " workgroup_nr = W AND " when W is given.
std::string Uw(TBinder& b, const std::string& workgroupNr) {
    // The AND stands at the end because this fragment goes in front of another condition, while
    // the two below follow one and start with "and". Without a workgroup all of them are empty and
    // leave the surrounding SQL valid.
    return workgroupNr.empty() ? std::string() : " workgroup_nr = " + b.Bind(workgroupNr) + " AND ";
}

// WG: " and wgu.workgroup_nr = W"; MG: " and mainworkgroup_nr = W" when W is given.
std::string Wg(TBinder& b, const std::string& workgroupNr) {
    // Needs a table with the alias wgu in the SQL around it.
    return workgroupNr.empty() ? std::string() : " and wgu.workgroup_nr = " + b.Bind(workgroupNr);
}
std::string Mg(TBinder& b, const std::string& workgroupNr) {
    return workgroupNr.empty() ? std::string() : " and mainworkgroup_nr = " + b.Bind(workgroupNr);
}

// Staff condition: the column values of the project assignments of the led workgroups' members.
std::string StaffCondition(TBinder& b, const THLUserContext& user, const std::string& alias, const std::string& column,
                           const std::string& workgroupNr) {
    // Runs from the led workgroups to their members and on to the members' assignments. With the
    // column "project_nr" it yields the projects the staff work on, with "user_nr" the staff who
    // have an assignment. The placeholder :emptyguid is not added by the binder.
    return alias + "." + column + " in (SELECT DISTINCT " + column +
           " FROM userprojects WHERE project_nr <> :emptyguid AND storniert IS null AND user_nr in "
           "(SELECT DISTINCT user_nr FROM workgroupusers WHERE storniert IS null AND " +
           Uw(b, workgroupNr) + " workgroup_nr in " + Led(b, user.UserNr) + "))";
}

// Project condition: the column values of the assignments to projects of the led workgroups.
std::string ProjectCondition(TBinder& b, const THLUserContext& user, const std::string& alias,
                             const std::string& column, const std::string& workgroupNr) {
    // The mirror of the staff condition: from the led workgroups to their projects and on to the
    // assignments of those projects. With the column "user_nr" it yields the people assigned to
    // them, whether or not they are members of a led workgroup.
    return alias + "." + column + " in (SELECT DISTINCT " + column +
           " FROM userprojects WHERE user_nr <> :emptyguid AND storniert IS null AND project_nr in "
           "(SELECT DISTINCT project_nr FROM workgroupprojects WHERE storniert IS null AND " +
           Uw(b, workgroupNr) + " workgroup_nr in " + Led(b, user.UserNr) + "))";
}

std::string JoinConditions(const std::string& a, const std::string& b) {
    // "x" and "y" become "((x) or (y))"; the outer brackets keep the "or" together when the caller
    // adds further conditions with AND. A single condition is returned as it is, and two empty
    // ones give an empty text.
    if (!a.empty() && !b.empty()) return "((" + a + ") or (" + b + "))";
    return a.empty() ? b : a;
}

// Moves the parameters out of the binder, so this has to be the last use of it. Text and
// parameters belong together: the placeholders mean nothing without the values returned beside
// them.
THLSQLWorkgroupCondition Result(std::string condition, TBinder& b) {
    return {std::move(condition), std::move(b.Params())};
}

// --- the builders on a binder --------------------------------------------------------------------------------------

std::string InChargeOfWorkgroup(TBinder& b, const TWorkgroupState& s, const THLUserContext& user,
                                const std::string& userAlias, const std::string& projectAlias,
                                const std::string& workgroupNr) {
    // Leader conditions of this kind exist only in multi mode; otherwise, and for administrators,
    // the condition restricts nothing.
    if (!s.Active || HLIsAdminUser(user) || !s.Multi()) return kNeutral;
    // An empty alias is not an error here but means that this side is not wanted, so only aliases
    // that are given are checked. One bad alias blocks the whole condition, even if the other is
    // fine.
    if ((!userAlias.empty() && !IsIdentifier(userAlias)) || (!projectAlias.empty() && !IsIdentifier(projectAlias)))
        return kNothing;
    std::string staff, projects;
    if (!userAlias.empty()) staff = StaffCondition(b, user, userAlias, "user_nr", workgroupNr);
    if (!projectAlias.empty()) projects = ProjectCondition(b, user, projectAlias, "project_nr", workgroupNr);
    // Two empty aliases give an empty text, which WorkgroupVisibility tests for before adding its
    // OR.
    return JoinConditions(staff, projects);
}

std::string WorkgroupUsers(TBinder& b, const TWorkgroupState& s, const THLUserContext& user, const std::string& alias,
                           const std::string& userNr, const std::string& workgroupNr) {
    // The neutral cases come before the alias check, so an administrator gets the neutral
    // condition even with an alias that would be refused otherwise.
    if (!s.Active || HLIsAdminUser(user) || alias.empty()) return kNeutral;
    if (!IsIdentifier(alias)) return kNothing;
    // In multi mode a row is visible when its user shares a workgroup with the acting user: wgu is
    // the row user's membership, and the inner select looks for a membership of the acting user in
    // the same workgroup.
    if (s.Multi())
        return "exists (select user_nr from workgroupusers wgu  where wgu.storniert is null and " + alias +
               ".user_nr = wgu.user_nr and exists (select workgroup_nr from workgroupusers where workgroup_nr = "
               "wgu.workgroup_nr and storniert is null and workgroupusers.user_nr = " +
               b.Bind(UserOr(user, userNr)) + " " + Wg(b, workgroupNr) + "))";
    // Outside multi mode the main workgroup decides, taken from the user context; userNr has no
    // effect here. If workgroupNr is given too, both comparisons must hold, so a workgroup other
    // than the user's main one matches nobody. If both are the same, they share one placeholder.
    return "exists (select user_nr from users  where storniert is null and active = 1 and " + alias +
           ".user_nr = user_nr and mainworkgroup_nr = " + b.Bind(user.MainWorkgroupNr) + " " + Mg(b, workgroupNr) + ")";
}

std::string WorkgroupProjects(TBinder& b, const TWorkgroupState& s, const THLUserContext& user,
                              const std::string& alias, const std::string& userNr, const std::string& workgroupNr) {
    if (!s.Active || HLIsAdminUser(user) || alias.empty()) return kNeutral;
    if (!IsIdentifier(alias)) return kNothing;
    // A project is visible when it is assigned to a workgroup in which the user has a membership.
    // Unlike the user condition, this goes through workgroupusers in both modes.
    return "exists(select project_nr from workgroupprojects wgp, workgroupusers wgu where " + alias +
           ".project_nr = project_nr and wgp.workgroup_nr = wgu.workgroup_nr and  wgu.storniert is null and "
           "wgp.storniert is null and  wgu.user_nr = " +
           b.Bind(UserOr(user, userNr)) + " " + Wg(b, workgroupNr) + ")";
}

std::string WorkgroupVisibility(TBinder& b, const TWorkgroupState& s, const THLUserContext& user,
                                const std::string& userAlias, const std::string& projectAlias,
                                const std::string& userNr, const std::string& workgroupNr,
                                const std::string& staffRight, const std::string& projectRight) {
    if (!s.Active) return kNeutral;
    // The member part requires both sides, user and project. A side whose alias is empty turns
    // into the neutral condition and drops out, so this works for statements that have only one of
    // the two.
    const std::string c = "(" + WorkgroupUsers(b, s, user, userAlias, userNr, workgroupNr) + ") AND (" +
                          WorkgroupProjects(b, s, user, projectAlias, userNr, workgroupNr) + ")";
    std::string d;
    const bool staff = HLUserHasRight(user, staffRight);
    const bool projects = HLUserHasRight(user, projectRight);
    // Each right opens its own side only: an empty alias is passed for a right the user lacks, and
    // InChargeOfWorkgroup then leaves that side out.
    if (staff || projects)
        d = InChargeOfWorkgroup(b, s, user, staff ? userAlias : std::string(), projects ? projectAlias : std::string(),
                                workgroupNr);
    // The leader part is empty if the only right held belongs to a side without an alias; testing
    // for that avoids an "OR ()". The OR stands at the top level of the text, so brackets are
    // needed round it before it is joined to something else with AND.
    return d.empty() ? "(" + c + ")" : "(" + c + ") OR (" + d + ")";
}

} // namespace

THLWorkgroupSettings HLWorkgroupSettingsOf(const TSysConfiguration* settings) {
    // Without a configuration the answer is a default-constructed settings object, not an error.
    if (!settings) return {};
    // Mode and module switch are read under one shared lock and so belong to the same state. The
    // object returned is a copy that can be used after the lock is released.
    std::shared_lock lock(settings->Guard());
    THLWorkgroupSettings s;
    s.Mode = settings->WorkgroupMode;
    // Both are needed: the module switched on and a mode other than hlwmOff. Code that tests
    // Active need not test for hlwmOff as well.
    s.Active = settings->ModuleActiveWorkgroups && s.Mode != hlwmOff;
    return s;
}

bool HLWorkgroupsActive(const TSysConfiguration* settings) {
    return HLWorkgroupSettingsOf(settings).Active;
}

THLWorkgroupSettings HLUserWorkgroupSettings(const THLUserContext& user) {
    return HLWorkgroupSettingsOf(user.Settings);
}

bool HLUserWorkgroupsActive(const THLUserContext& user) {
    return HLUserWorkgroupSettings(user).Active;
}

bool HLProgramWorkgroupsActive() {
    // Reads the global SysConfiguration instead of a user's settings, so it can differ from
    // HLUserWorkgroupsActive when a user context carries another configuration.
    return HLWorkgroupSettingsOf(SysConfiguration).Active;
}

// --- sub-selects ---------------------------------------------------------------------------------------------------

THLSQLWorkgroupCondition HLBuildSQLWorkgroupsInCharge(const THLUserContext& user, const std::string& userNr,
                                                      const THLDBParams& usedParams) {
    TBinder b(usedParams);
    // The result is a bracketed sub-select for use after "in", not a condition. It is built
    // whatever the workgroup settings are, as are the two sub-selects that follow.
    std::string text = Led(b, UserOr(user, userNr));
    return Result(std::move(text), b);
}

THLSQLWorkgroupCondition HLBuildSQLWorkgroupsOfLedProjects(const THLUserContext& user, const std::string& userNr,
                                                           const THLDBParams& usedParams) {
    TBinder b(usedParams);
    // The link to the user is projects.user_nr, the user entered in the project itself. All three
    // tables must have a row without storniert.
    std::string text = "(select distinct wg.workgroup_nr from workgroups wg,workgroupprojects wgp,projects p where "
                       "wg.workgroup_nr = wgp.workgroup_nr and p.project_nr = wgp.project_nr and wg.storniert is "
                       "null and wgp.storniert is null and p.storniert is null and p.user_nr = " +
                       b.Bind(UserOr(user, userNr)) + ")";
    return Result(std::move(text), b);
}

THLSQLWorkgroupCondition HLBuildSQLWorkgroupsOfAssignedProjects(const THLUserContext& user, const std::string& userNr,
                                                                const THLDBParams& usedParams) {
    TBinder b(usedParams);
    // Here the link is a row in userprojects, so being assigned to the project is enough.
    // Workgroups reached through several projects appear once because of the distinct.
    std::string text = "(select distinct wg.workgroup_nr from workgroups wg,workgroupprojects wgp,userprojects up "
                       "where wg.workgroup_nr = wgp.workgroup_nr and up.project_nr = wgp.project_nr and "
                       "wg.storniert is null and wgp.storniert is null and up.storniert is null and up.user_nr = " +
                       b.Bind(UserOr(user, userNr)) + ")";
    return Result(std::move(text), b);
}

// --- leader conditions ---------------------------------------------------------------------------------------------

THLSQLWorkgroupCondition HLBuildSQLInChargeOfWorkgroupFilter(const THLWorkgroupSettings& settings,
                                                             const THLUserContext& user, const std::string& userAlias,
                                                             const std::string& projectAlias, const std::string&,
                                                             const std::string& workgroupNr,
                                                             const THLDBParams& usedParams) {
    TBinder b(usedParams);
    // The unnamed parameter is the user number, which is accepted but not used: the leader is the
    // user of the context.
    std::string text = InChargeOfWorkgroup(b, settings, user, userAlias, projectAlias, workgroupNr);
    return Result(std::move(text), b);
}
THLSQLWorkgroupCondition HLBuildSQLInChargeOfWorkgroupFilter(const THLUserContext& user, const std::string& userAlias,
                                                             const std::string& projectAlias, const std::string& userNr,
                                                             const std::string& workgroupNr,
                                                             const THLDBParams& usedParams) {
    // Reads the settings once and hands them on. The overload that takes settings lets a caller
    // build several conditions on the same state.
    return HLBuildSQLInChargeOfWorkgroupFilter(ReadState(user), user, userAlias, projectAlias, userNr, workgroupNr,
                                               usedParams);
}

THLSQLWorkgroupCondition HLBuildSQLInChargeOfWorkgroupUsersFilter(const THLUserContext& user, const std::string& alias,
                                                                  const std::string& userNr,
                                                                  const std::string& workgroupNr,
                                                                  const THLDBParams& usedParams) {
    return HLBuildSQLInChargeOfWorkgroupUsersFilter(ReadState(user), user, alias, userNr, workgroupNr, usedParams);
}
THLSQLWorkgroupCondition HLBuildSQLInChargeOfWorkgroupUsersFilter(const THLWorkgroupSettings& s,
                                                                  const THLUserContext& user, const std::string& alias,
                                                                  const std::string&, const std::string& workgroupNr,
                                                                  const THLDBParams& usedParams) {
    TBinder b(usedParams);
    // There is no exemption for administrators in this filter and no limit to multi mode; only
    // inactive workgroups or an empty alias make it neutral.
    if (!s.Active || alias.empty()) return Result(kNeutral, b);
    if (!IsIdentifier(alias)) return Result(kNothing, b);
    // Starts with a space because one of the two branches below pastes it directly after "AND".
    const std::string ww = workgroupNr.empty() ? std::string() : " wgu.workgroup_nr = " + b.Bind(workgroupNr) + " AND ";
    std::string text = alias + ".user_nr in (SELECT DISTINCT wgu.user_nr FROM workgroupusers wgu WHERE wgu.storniert "
                               "IS null AND ";
    // In multi mode a membership in a led workgroup is enough. Otherwise that workgroup must also
    // be the row user's main workgroup, so the table behind the alias needs a mainworkgroup_nr
    // column as well as user_nr.
    if (s.Multi())
        text += ww + " wgu.workgroup_nr in " + Led(b, user.UserNr) + ")";
    else
        text += alias + ".mainworkgroup_nr = wgu.workgroup_nr AND" + ww + " wgu.workgroup_nr in " +
                Led(b, user.UserNr) + ")";
    return Result(std::move(text), b);
}

THLSQLWorkgroupCondition HLBuildSQLInChargeOfWorkgroupUserProjectsFilter(const THLUserContext& user,
                                                                         const std::string& alias, const std::string&,
                                                                         const std::string& workgroupNr,
                                                                         const THLDBParams& usedParams) {
    TBinder b(usedParams);
    const TWorkgroupState s = ReadState(user);
    if (!s.Active || alias.empty() || !s.Multi()) return Result(kNeutral, b);
    if (!IsIdentifier(alias)) return Result(kNothing, b);
    // Both conditions are built over user_nr: the led workgroups' members who have an assignment,
    // or anyone assigned to one of the led workgroups' projects. The order in which the two
    // arguments are evaluated is not fixed, which may change the parameter numbers but not which
    // value a placeholder stands for.
    std::string text = JoinConditions(StaffCondition(b, user, alias, "user_nr", workgroupNr),
                                      ProjectCondition(b, user, alias, "user_nr", workgroupNr));
    return Result(std::move(text), b);
}

THLSQLWorkgroupCondition HLBuildSQLInChargeOfWorkgroupClientsFilter(const THLUserContext& user,
                                                                    const std::string& alias, const std::string&,
                                                                    const std::string& workgroupNr,
                                                                    const THLDBParams& usedParams) {
    TBinder b(usedParams);
    const TWorkgroupState s = ReadState(user);
    if (!s.Active || HLIsAdminUser(user) || alias.empty() || !s.Multi()) return Result(kNeutral, b);
    if (!IsIdentifier(alias)) return Result(kNothing, b);
    // Clients reached through staff: members of the led workgroups, their assignments, the
    // projects of these and then each project's client_nr.
    const std::string staff =
        alias +
        ".client_nr in (SELECT DISTINCT p.client_nr FROM userprojects up,projects p WHERE up.project_nr = "
        "p.project_nr and up.project_nr <> :emptyguid AND up.storniert IS null AND up.user_nr in "
        "(SELECT DISTINCT user_nr FROM workgroupusers WHERE storniert IS null AND " +
        Uw(b, workgroupNr) + " workgroup_nr in " + Led(b, user.UserNr) + "))";
    // Clients reached through projects: those of the led workgroups that have an assignment with a
    // user other than :emptyguid. Workgroup and leader were bound above, so the same placeholders
    // appear again.
    const std::string projects =
        alias +
        ".client_nr in (SELECT DISTINCT p.client_nr FROM userprojects up,projects p WHERE up.project_nr = "
        "p.project_nr and up.user_nr <> :emptyguid AND up.storniert IS null AND up.project_nr in "
        "(SELECT DISTINCT project_nr FROM workgroupprojects WHERE storniert IS null AND " +
        Uw(b, workgroupNr) + " workgroup_nr in " + Led(b, user.UserNr) + "))";
    return Result(JoinConditions(staff, projects), b);
}

THLSQLWorkgroupCondition HLBuildSQLInChargeOfWorkgroupRightsFilter(const THLUserContext& user, const std::string& alias,
                                                                   const std::string& column, const std::string&,
                                                                   const std::string& workgroupNr,
                                                                   const THLDBParams& usedParams) {
    TBinder b(usedParams);
    const TWorkgroupState s = ReadState(user);
    if (!s.Active || HLIsAdminUser(user) || alias.empty() || !s.Multi()) return Result(kNeutral, b);
    // The column ends up in the SQL text in several places, so the constant from the list is used
    // from here on and an unlisted column gives a condition that matches nothing.
    const char* c = AssignmentColumn(column);
    if (!IsIdentifier(alias) || !c) return Result(kNothing, b);
    // Each right adds its own condition and both together widen the result with "or". If the user
    // holds neither, both stay empty and so does the text returned.
    std::string staff, projects;
    if (HLUserHasRight(user, hlrights::WorkgroupLeaderSeesProjectsOfStaff))
        staff = StaffCondition(b, user, alias, c, workgroupNr);
    if (HLUserHasRight(user, hlrights::WorkgroupLeaderSeesStaffOfProjects))
        projects = ProjectCondition(b, user, alias, c, workgroupNr);
    return Result(JoinConditions(staff, projects), b);
}

// --- member conditions ---------------------------------------------------------------------------------------------

THLSQLWorkgroupCondition HLBuildSQLWorkgroupVisibilityFilter(const THLUserContext& user, const std::string& userAlias,
                                                             const std::string& projectAlias, const std::string& userNr,
                                                             const std::string& workgroupNr,
                                                             const std::string& staffRight,
                                                             const std::string& projectRight,
                                                             const THLDBParams& usedParams) {
    return HLBuildSQLWorkgroupVisibilityFilter(ReadState(user), user, userAlias, projectAlias, userNr, workgroupNr,
                                               staffRight, projectRight, usedParams);
}
THLSQLWorkgroupCondition HLBuildSQLWorkgroupVisibilityFilter(
    const THLWorkgroupSettings& settings, const THLUserContext& user, const std::string& userAlias,
    const std::string& projectAlias, const std::string& userNr, const std::string& workgroupNr,
    const std::string& staffRight, const std::string& projectRight, const THLDBParams& usedParams) {
    TBinder b(usedParams);
    // Text first, then Result: the parameters are complete only when the last fragment has been
    // built.
    std::string text =
        WorkgroupVisibility(b, settings, user, userAlias, projectAlias, userNr, workgroupNr, staffRight, projectRight);
    return Result(std::move(text), b);
}

THLSQLWorkgroupCondition HLBuildSQLWorkgroupUsersFilter(const THLUserContext& user, const std::string& alias,
                                                        const std::string& userNr, const std::string& workgroupNr,
                                                        const THLDBParams& usedParams) {
    return HLBuildSQLWorkgroupUsersFilter(ReadState(user), user, alias, userNr, workgroupNr, usedParams);
}
THLSQLWorkgroupCondition HLBuildSQLWorkgroupUsersFilter(const THLWorkgroupSettings& settings,
                                                        const THLUserContext& user, const std::string& alias,
                                                        const std::string& userNr, const std::string& workgroupNr,
                                                        const THLDBParams& usedParams) {
    TBinder b(usedParams);
    std::string text = WorkgroupUsers(b, settings, user, alias, userNr, workgroupNr);
    return Result(std::move(text), b);
}

THLSQLWorkgroupCondition HLBuildSQLWorkgroupMemberFilter(const THLUserContext& user, const std::string& alias,
                                                         const std::string& workgroupNr,
                                                         const THLDBParams& usedParams) {
    TBinder b(usedParams);
    const TWorkgroupState s = ReadState(user);
    // Membership of the acting user plays no part in this filter, and administrators are not
    // exempt. HLAllZeroGuid as the workgroup stands for no restriction, while an empty number
    // still asks for a membership in some workgroup.
    if (!s.Active || workgroupNr == HLAllZeroGuid || alias.empty()) return Result(kNeutral, b);
    if (!IsIdentifier(alias)) return Result(kNothing, b);
    std::string text;
    // The inner select does not mention a user, so the outer membership row satisfies it by
    // itself. What remains is that the row's user has a membership, in the given workgroup if
    // there is one.
    if (s.Multi())
        text = "exists (select user_nr from workgroupusers wgu  where wgu.storniert is null and " + alias +
               ".user_nr = wgu.user_nr and exists (select workgroup_nr from workgroupusers where workgroup_nr = "
               "wgu.workgroup_nr and storniert is null " +
               Wg(b, workgroupNr) + "))";
    else
        text = "exists (select user_nr from users  where storniert is null and active = 1 and " + alias +
               ".user_nr = user_nr and mainworkgroup_nr = " + b.Bind(user.MainWorkgroupNr) + " " + Mg(b, workgroupNr) +
               ")";
    return Result(std::move(text), b);
}

THLSQLWorkgroupCondition HLBuildSQLWorkgroupProjectsFilter(const THLUserContext& user, const std::string& alias,
                                                           const std::string& userNr, const std::string& workgroupNr,
                                                           const THLDBParams& usedParams) {
    TBinder b(usedParams);
    // Inactive workgroups, administrators and an empty or unsuitable alias are dealt with in
    // WorkgroupProjects, which WorkgroupVisibility uses too; a change there affects both.
    std::string text = WorkgroupProjects(b, ReadState(user), user, alias, userNr, workgroupNr);
    return Result(std::move(text), b);
}

THLSQLWorkgroupCondition HLBuildSQLWorkgroupClientsFilter(const THLUserContext& user, const std::string& alias,
                                                          const std::string& userNr, const std::string& workgroupNr,
                                                          const THLDBParams& usedParams) {
    TBinder b(usedParams);
    const TWorkgroupState s = ReadState(user);
    if (!s.Active || HLIsAdminUser(user) || alias.empty()) return Result(kNeutral, b);
    if (!IsIdentifier(alias)) return Result(kNothing, b);
    // Bound once up front because both halves of the condition can use it.
    const std::string u = b.Bind(UserOr(user, userNr));
    // A client is visible in two ways: one of its projects belongs to a workgroup of the user, or
    // the client was created in such a workgroup. The second way keeps clients without a project
    // visible. A given workgroupNr narrows only the first half.
    std::string text =
        "(exists  (select wgp.project_nr from workgroupprojects wgp, workgroupusers wgu, projects myp where " + alias +
        ".client_nr = myp.client_nr and  myp.project_nr = wgp.project_nr and  wgp.workgroup_nr = wgu.workgroup_nr "
        "and  wgu.storniert is null and wgp.storniert is null and  wgu.user_nr = " +
        u + " " + Wg(b, workgroupNr) + ") or ";
    // Single mode compares with the main workgroup from the user context; otherwise a membership
    // in the creating workgroup is looked up for userNr, or for the acting user if that is empty.
    if (s.Single())
        text += " (c.created_workgroup_nr = " + b.Bind(user.MainWorkgroupNr) + ") ";
    else
        text +=
            " (exists (select wgu.user_nr from workgroupusers wgu where wgu.storniert is null and wgu.user_nr = " + u +
            " and wgu.workgroup_nr = c.created_workgroup_nr)) ";
    text += ")";
    return Result(std::move(text), b);
}

// --- time entries --------------------------------------------------------------------------------------------------

std::string HLBuildSQLTimestampVisibilityFilter(const THLUserContext& user, const std::string& sql,
                                                TqdHLVisibilityMode mode, const std::string& userAlias,
                                                const std::string& projectAlias, const std::string& workgroupNr,
                                                bool ignoreWorkgroups, THLDBParams& params) {
    return HLBuildSQLTimestampVisibilityFilter(ReadState(user), user, sql, mode, userAlias, projectAlias, workgroupNr,
                                               ignoreWorkgroups, params);
}
std::string HLBuildSQLTimestampVisibilityFilter(const THLWorkgroupSettings& s, const THLUserContext& user,
                                                const std::string& sql, TqdHLVisibilityMode mode,
                                                const std::string& userAlias, const std::string& projectAlias,
                                                const std::string& workgroupNr, bool ignoreWorkgroups,
                                                THLDBParams& params) {
    // The binder refers to the caller's own parameter set, so new names avoid those the statement
    // already uses. For that reason params is not changed until the end.
    TBinder b(params);
    std::string result = sql;
    // Every restriction goes through SQLAddWhere on the growing statement, so the blocks below can
    // each add a condition independently of the others.
    const auto add = [&result](const std::string& condition) { result = SQLAddWhere(result, condition); };
    // Expects the time entries under the alias t. The user number is bound only when this is
    // called, so no unused parameter is left over.
    const auto own = [&] { add("t.user_nr = " + b.Bind(user.UserNr)); };
    // An empty alias fails the identifier test as well. Here that gives no rows instead of a
    // neutral condition, because the workgroup limit could not be applied.
    const auto createdIn = [&](const std::string& nr) {
        add(IsIdentifier(projectAlias) ? projectAlias + ".created_workgroup_nr = " + b.Bind(nr) : kNothing);
    };
    // Used twice below: to leave out the limit to the user's own entries and to add the project
    // leader condition in its place. The two tests must stay the same, or the mode would end up
    // with both conditions or with neither.
    const bool leadsProjects = HLUserHasRight(user, hlrights::ProjectLeaderSeesTimesOfStaff);

    if (!s.Active || ignoreWorkgroups) {
        // Without workgroups the mode hlvmOwn always limits to the user's own entries; the other
        // modes do so only if the user has none of the rights in HLViewTimestampsRights().
        if (mode == hlvmOwn || !HLUserHasAnyRight(user, HLViewTimestampsRights())) own();
    } else if (mode == hlvmWorkgroup && HLUserHasRight(user, hlrights::SeeTimesOfAssignedWorkgroups)) {
        // Multi mode uses the full member and leader condition with the rights for times.
        // Otherwise the project's creating workgroup has to be the user's main workgroup.
        if (s.Multi())
            add(WorkgroupVisibility(b, s, user, userAlias, projectAlias, user.UserNr, workgroupNr,
                                    hlrights::WorkgroupLeaderSeesTimesOfStaff,
                                    hlrights::WorkgroupLeaderSeesTimesOfProjects));
        else if (!user.MainWorkgroupNr.empty())
            createdIn(user.MainWorkgroupNr);
    } else {
        // The fallback of this branch is the user's own entries. A mode whose right is missing
        // lands here too: hlvmWorkgroup without SeeTimesOfAssignedWorkgroups passes the tests
        // below and ends at own().
        const bool staff = HLUserHasRight(user, hlrights::WorkgroupLeaderSeesTimesOfStaff);
        const bool projects = HLUserHasRight(user, hlrights::WorkgroupLeaderSeesTimesOfProjects);
        // As in WorkgroupVisibility, a side without its right is passed as an empty alias and left
        // out.
        if (s.Multi() && mode == hlvmInChargeOfWorkgroup && (staff || projects))
            add(InChargeOfWorkgroup(b, s, user, staff ? userAlias : std::string(),
                                    projects ? projectAlias : std::string(), workgroupNr));
        else if (!(mode == hlvmInChargeOfProject && leadsProjects) &&
                 !(mode == hlvmAll && HLUserHasRight(user, hlrights::SeeTimesOfCompany)))
            own();
    }
    // Stands outside the branches above, so it applies with workgroups switched off or ignored as
    // well.
    if (mode == hlvmInChargeOfProject && leadsProjects) {
        if (IsIdentifier(projectAlias)) {
            // One placeholder serves all four comparisons. The statement must provide an alias pp
            // with user_nr and secondincharge_nr besides the project alias, since the person in
            // charge and the second one are accepted on either.
            const std::string me = b.Bind(user.UserNr);
            add(projectAlias + ".user_nr = " + me + " or pp.user_nr = " + me + " or " + projectAlias +
                ".secondincharge_nr = " + me + " or pp.secondincharge_nr = " + me);
        } else {
            add(kNothing);
        }
    }
    // A chosen workgroup narrows the result further in every mode, even with ignoreWorkgroups set,
    // because it is added after all the other conditions.
    if (!workgroupNr.empty() && HLCheckGuidNotEmpty(workgroupNr)) createdIn(workgroupNr);
    // Copied only now that the last name has been given out. The loop runs over the binder's own
    // list, so adding to params does not disturb it, and the data type is carried along with the
    // value.
    for (const THLDBParam& p : b.Params().Items()) params.Add(p.Name, p.Value, p.DataType);
    return result;
}

// --- reads ---------------------------------------------------------------------------------------------------------

std::string HLGetWorkgroupUserNrs(const THLUserContext& user, const std::string& workgroupNr, bool onlyEmployed,
                                  THLADConnection& connection) {
    const TWorkgroupState s = ReadState(user);
    // With workgroups inactive the answer is an empty list, not all users.
    if (!s.Active) return std::string();
    // From here on an empty number means no limit to one workgroup, which is how Wg and Mg
    // understand it.
    const std::string w = workgroupNr == HLAllZeroGuid ? std::string() : workgroupNr;
    // The binder keeps a reference, so the empty set needs a name and has to live as long as the
    // binder.
    const THLDBParams none;
    TBinder b(none);
    std::string sql;
    // In multi mode this reads membership rows, and a user with memberships in several workgroups
    // is listed once for each of them. Otherwise it reads active users of the acting user's main
    // workgroup. The acting user's own memberships are not tested in either case.
    if (s.Multi())
        sql = "select user_nr from workgroupusers wgu  where wgu.storniert is null and exists (select workgroup_nr "
              "from workgroupusers where workgroup_nr = wgu.workgroup_nr and storniert is null " +
              Wg(b, w) + ")";
    else
        sql = "select user_nr from users  where storniert is null and active = 1 and mainworkgroup_nr = " +
              b.Bind(user.MainWorkgroupNr) + " " + Mg(b, w);
    // Can be appended directly because both statements end inside their where clause.
    if (onlyEmployed) sql += " and user_nr in (select em.user_nr from employments em where em.storniert is null) ";
    std::string result;
    try {
        THLDBQueryPtr q = HLDBOpenSql(&connection, sql, b.Params(), true);
        // A flag instead of a test for an empty result, so that an empty first value still gets
        // its separator. Rows "A" and "B" give "A;B", and no rows give an empty string.
        bool first = true;
        for (q->First(); !q->Eof(); q->Next()) {
            if (!first) result += ";";
            result += q->Fields(0).AsString();
            first = false;
        }
    } catch (const std::exception&) {
        // An error while opening or reading drops what was collected so far, so no partial list
        // gets out. The caller cannot tell a failure from a list without users.
        return std::string();
    }
    return result;
}

std::string HLGetDefaultWorkgroupNr(THLADConnection& connection) {
    try {
        // Independent of the workgroup settings and of any user: it looks only for a row marked
        // isdefault = 1 without storniert.
        return HLDBOpenSQLFieldValue(&connection,
                                     "select workgroup_nr from workgroups where storniert is null and isdefault = 1 ",
                                     std::string(), true);
    } catch (const std::exception&) {
        // A failed query looks the same to the caller as having no default workgroup.
        return std::string();
    }
}

} // namespace hl
