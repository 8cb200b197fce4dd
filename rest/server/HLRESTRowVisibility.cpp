#include "rest/server/HLRESTRowVisibility.h"

#include "core/HLDateTime.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRowVisibility.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "model/HLObjectDB.h"
#include "model/HLObjectFields.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace hl {

namespace {

enum class TRule : std::uint8_t { None, Times, Documents, Calls, Users };

// A route's rule: the time entries' own, or the users' whose rows they are (the owner column) with the rights of
// the list of those records.
struct TRouteRule {
    TRule Kind = TRule::None;
    std::string_view Owner;
    THLVisibilityRights Rights;
};

THLVisibilityRights Rights(const char* all, const char* workgroup, const char* supervisor, const char* leader) {
    THLVisibilityRights r;
    r.All = all;
    r.Workgroup = workgroup;
    r.InChargeOfEmployee = supervisor;
    r.InChargeOfWorkgroupUsers = leader;
    return r;
}
// The rights of the lists of rows on projects: all, workgroup, project leader, workgroup leader of users and of
// projects.
THLVisibilityRights ProjectRights(const char* all, const char* workgroup, const char* projectLeader,
                                  const char* leaderOfUsers, const char* leaderOfProjects) {
    THLVisibilityRights r = Rights(all, workgroup, "", leaderOfUsers);
    r.InChargeOfProject = projectLeader;
    r.InChargeOfWorkgroupProjects = leaderOfProjects;
    return r;
}

TRouteRule RuleOf(const std::string& route) {
    using namespace hlrights;
    const auto users = [](std::string_view owner, THLVisibilityRights rights) {
        return TRouteRule{TRule::Users, owner, std::move(rights)};
    };
    if (route == "timestamp")
        return {TRule::Times, "user_nr",
                ProjectRights(SeeTimesOfCompany, SeeTimesOfAssignedWorkgroups, ProjectLeaderSeesTimesOfStaff,
                              WorkgroupLeaderSeesTimesOfStaff, WorkgroupLeaderSeesTimesOfProjects)};
    if (route == "absenceday" || route == "absenceblock")
        return users("user_nr", Rights(SeeAbsencesOfCompany, SeeAbsencesOfWorkgroups, SupervisorSeesAbsencesOfStaff,
                                       WorkgroupLeaderSeesAbsencesOfStaff));
    if (route == "worktimestamp" || route == "worktimestampslog")
        return users("user_nr", Rights(SeeWorktimeOfCompany, SeeWorktimeOfWorkgroups, SupervisorSeesWorktimeOfStaff,
                                       WorkgroupLeaderSeesWorktimeOfStaff));
    if (route == "worktimetotal")
        return users("user_nr", Rights(SeeDayTotalsOfCompany, SeeDayTotalsOfWorkgroups, SupervisorSeesDayTotalsOfStaff,
                                       WorkgroupLeaderSeesDayTotalsOfStaff));
    if (route == "employment")
        return users("user_nr", Rights(SeeEmploymentsOfCompany, SeeEmploymentsOfWorkgroups,
                                       SupervisorSeesEmploymentsOfStaff, WorkgroupLeaderSeesEmploymentsOfStaff));
    if (route == "vacationaccount")
        return users("user_nr",
                     Rights(SeeVacationaccountsOfCompany, SeeVacationaccountsOfWorkgroups,
                            SupervisorSeesVacationaccountsOfStaff, WorkgroupLeaderSeesVacationaccountsOfStaff));
    if (route == "overtimeaccount")
        return users("user_nr",
                     Rights(SeeOvertimeaccountsOfCompany, SeeOvertimeaccountsOfWorkgroups,
                            SupervisorSeesOvertimeaccountsOfStaff, WorkgroupLeaderSeesOvertimeaccountsOfStaff));
    if (route == "ctilog")
        return {TRule::Calls, "creator_nr",
                ProjectRights(SeeCallsOfCompany, SeeCallsOfAssignedWorkgroups, ProjectLeaderSeesCallsOfStaff,
                              WorkgroupLeaderSeesCallsOfStaff, WorkgroupLeaderSeesCallsOfProjects)};
    if (route == "document")
        return {TRule::Documents, "creator_nr",
                ProjectRights(SeeDocumentsOfCompany, SeeDocumentsOfAssignedWorkgroups, ProjectLeaderSeesDocuments,
                              WorkgroupLeaderSeesDocuments, "")};
    if (route == "userphoto")
        return users("user_nr", Rights(SeeUsersOfCompany, SeeUsersOfAssignedWorkgroups, SupervisorSeesUsers,
                                       WorkgroupLeaderSeesUsersOfWorkgroups));
    // The application log has no list of other users' rows: its own rows only.
    if (route == "applog") return users("user_nr", {});
    return {};
}

void AddParams(THLDBParams& to, const THLDBParams& from) {
    for (const THLDBParam& p : from.Items()) to.Add(p.Name, p.Value, p.DataType);
}

// The rows of every mode the rights open, by the lists' own conditions over the statement base: one sub-select
// per mode (a mode that limits nothing opens every row).
void ModesCondition(THLRESTVisibleRows& rows, const std::string& base, const std::vector<TqdHLVisibilityMode>& modes,
                    const std::function<std::string(TqdHLVisibilityMode, THLDBParams&)>& limited) {
    std::string condition;
    for (TqdHLVisibilityMode mode : modes) {
        THLDBParams params = rows.Params;
        const std::string sql = limited(mode, params);
        if (sql == base) return;
        rows.Params = std::move(params);
        condition += (condition.empty() ? "" : " or ") + rows.KeyColumn + " in (" + sql + ")";
    }
    rows.Condition = "(" + condition + ")";
    rows.Limited = true;
}

// The time entries by the time-entry lists' conditions.
void TimesCondition(THLRESTVisibleRows& rows, const THLUserContext& user, const THLVisibilityRights& rights) {
    const std::string base = "select t." + rows.KeyColumn + " from " + rows.Table +
                             " t left join users u on u.user_nr = t.user_nr left join projects p on p.project_nr = "
                             "t.project_nr left join projects pp on pp.project_nr = p.parent_project_nr";
    ModesCondition(rows, base, HLVisibilityModesOpenedBy(user, rights, HLWorkgroupsActive()),
                   [&](TqdHLVisibilityMode mode, THLDBParams& params) {
                       return HLBuildSQLTimestampVisibilityFilter(user, base, mode, "u", "p", std::string(), false,
                                                                  params);
                   });
}

// The rows by a list's builder of the workgroup settings' kind (the document and the call lists).
using TListRule = THLSQLWorkgroupCondition (*)(const THLUserContext&, TqdHLVisibilityMode, bool, bool,
                                               const std::string&, const THLDBParams&);
void ListRuleCondition(THLRESTVisibleRows& rows, const THLUserContext& user, const THLVisibilityRights& rights,
                       const std::string& base, TListRule rule) {
    const bool workgroups = HLWorkgroupsActive();
    const bool multi = HLSysConfigurationValue(&TSysConfiguration::WorkgroupMode, hlwmOff) == hlwmMultiWorkgroup;
    ModesCondition(rows, base, HLVisibilityModesOpenedBy(user, rights, workgroups),
                   [&](TqdHLVisibilityMode mode, THLDBParams& params) {
                       const THLSQLWorkgroupCondition c = rule(user, mode, workgroups, multi, std::string(), params);
                       AddParams(params, c.Params);
                       return c.Condition.empty() ? base : SQLAddWhere(base, c.Condition);
                   });
}

// The documents over their project links; the calls over their creator and project.
void DocumentsCondition(THLRESTVisibleRows& rows, const THLUserContext& user, const THLVisibilityRights& rights) {
    ListRuleCondition(rows, user, rights,
                      "select d." + rows.KeyColumn + " from " + rows.Table +
                          " d left join documentprojects dp on dp.document_nr = d.document_nr and dp.storniert is "
                          "null left join projects p on p.project_nr = dp.project_nr left join projects pp on "
                          "pp.project_nr = p.parent_project_nr",
                      &HLBuildSQLDocumentVisibilityFilter);
}
void CallsCondition(THLRESTVisibleRows& rows, const THLUserContext& user, const THLVisibilityRights& rights) {
    ListRuleCondition(rows, user, rights,
                      "select cti." + rows.KeyColumn + " from " + rows.Table +
                          " cti left join users u on u.user_nr = cti.creator_nr left join projects p on "
                          "p.project_nr = cti.project_nr left join projects pp on pp.project_nr = "
                          "p.parent_project_nr",
                      &HLBuildSQLCallVisibilityFilter);
}

} // namespace

THLRESTVisibleRows HLRESTVisibleRows(const std::string& route, const THLRecordType& type, const THLUserContext& user) {
    THLRESTVisibleRows rows;
    const TRouteRule rule = RuleOf(route);
    const THLPairDef* pair = HLRegisteredPair(route);
    if (rule.Kind == TRule::None || !pair) return rows;
    // The table as the database layer names it on every kind.
    rows.Table = "{id " + std::string(pair->Table) + "}";
    rows.KeyColumn = std::string(pair->KeyColumn);
    if (rule.Kind == TRule::Times) {
        TimesCondition(rows, user, rule.Rights);
        return rows;
    }
    if (rule.Kind == TRule::Documents) {
        DocumentsCondition(rows, user, rule.Rights);
        return rows;
    }
    if (rule.Kind == TRule::Calls) {
        CallsCondition(rows, user, rule.Rights);
        return rows;
    }
    const THLFieldDef* owner = type.FindField(rule.Owner);
    THLSQLWorkgroupCondition users = HLBuildSQLVisibleUsersFilter(user, rule.Rights, Date());
    if (users.Condition.empty()) return rows;
    rows.Limited = true;
    // A record type without the owner column lets no row through.
    rows.Condition =
        owner ? std::string(owner->ColumnName()) + " in (select u.user_nr from users u where " + users.Condition + ")"
              : " 1=0 ";
    rows.Params = std::move(users.Params);
    return rows;
}

bool HLRESTRowExists(const THLRESTVisibleRows& rows, const std::string& id, THLADConnection& connection) {
    if (rows.Table.empty()) return false;
    THLDBParams key;
    key.Add("hlvkey", Variant(id));
    return HLDBOpenSQLFieldValue(&connection,
                                 "select count(*) from " + rows.Table + " where " + rows.KeyColumn + " = :hlvkey", key,
                                 std::string(), 0, false) > 0;
}

bool HLRESTRowVisible(const THLRESTVisibleRows& rows, const std::string& id, THLADConnection& connection) {
    if (!rows.Limited) return true;
    THLDBParams params = rows.Params;
    params.Add("hlvkey", Variant(id));
    return HLDBOpenSQLFieldValue(&connection,
                                 "select count(*) from " + rows.Table + " where " + rows.KeyColumn +
                                     " = :hlvkey and (" + rows.Condition + ")",
                                 params, std::string(), 0, false) > 0;
}

} // namespace hl
