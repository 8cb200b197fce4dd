#include "rest/server/HLRESTRowVisibility.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBRights.h"
#include "funcs/HLFuncsRowVisibility.h"
#include "funcs/HLFuncsUserContextCache.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "model/HLObjectDB.h"
#include "model/HLObjectFields.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hl {

namespace {

// Security levels run from 0 to 5: the highest reaches every row.
constexpr int kHighestLevel = 5;

enum class TRule : std::uint8_t { None, Times, Documents, Calls, Users, Level };

// Whether the security level of the row's project and client hides it, as in the lists of projects, clients and
// the rows on projects: Items the level of the invoice or quote the item belongs to; Documents the document's own
// level and that of its project links, Links the level of the link's project and client and of its document, Record
// the level of the record a reminder hangs on (its table name and key).
enum class TLevel : std::uint8_t { None, Row, Items, Documents, Links, Record };

// A route's rule: the time entries' own, or the users' whose rows they are (the owner column) with the rights of
// the list of those records (none for a route the level alone limits); Unowned the right that shows the rows of
// nobody (the pool of tasks).
struct TRouteRule {
    TRule Kind = TRule::None;
    std::string_view Owner;
    THLVisibilityRights Rights;
    TLevel Level = TLevel::None;
    const char* Unowned = "";
    std::string_view Parent; // TLevel::Items: the route of the invoice or quote
};
TRouteRule Rule(TRule kind, std::string_view owner, THLVisibilityRights rights, TLevel level = TLevel::None,
                const char* unowned = "", std::string_view parent = {}) {
    TRouteRule r;
    r.Kind = kind;
    r.Owner = owner;
    r.Rights = std::move(rights);
    r.Level = level;
    r.Unowned = unowned;
    r.Parent = parent;
    return r;
}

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

TRouteRule MakeRule(const std::string& route) {
    using namespace hlrights;
    const auto users = [](std::string_view owner, THLVisibilityRights rights) {
        return Rule(TRule::Users, owner, std::move(rights));
    };
    if (route == "timestamp")
        return Rule(TRule::Times, "user_nr",
                    ProjectRights(SeeTimesOfCompany, SeeTimesOfAssignedWorkgroups, ProjectLeaderSeesTimesOfStaff,
                                  WorkgroupLeaderSeesTimesOfStaff, WorkgroupLeaderSeesTimesOfProjects),
                    TLevel::Row);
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
        return Rule(TRule::Calls, "creator_nr",
                    ProjectRights(SeeCallsOfCompany, SeeCallsOfAssignedWorkgroups, ProjectLeaderSeesCallsOfStaff,
                                  WorkgroupLeaderSeesCallsOfStaff, WorkgroupLeaderSeesCallsOfProjects),
                    TLevel::Row);
    if (route == "document")
        return Rule(TRule::Documents, "creator_nr",
                    ProjectRights(SeeDocumentsOfCompany, SeeDocumentsOfAssignedWorkgroups, ProjectLeaderSeesDocuments,
                                  WorkgroupLeaderSeesDocuments, ""),
                    TLevel::Documents);
    if (route == "documentproject") return Rule(TRule::Level, {}, {}, TLevel::Links);
    if (route == "userphoto" || route == "user")
        return users("user_nr", Rights(SeeUsersOfCompany, SeeUsersOfAssignedWorkgroups, SupervisorSeesUsers,
                                       WorkgroupLeaderSeesUsersOfWorkgroups));
    // The application log and the internal messages have no list of other users' rows: their own rows only.
    if (route == "applog" || route == "messaging") return users("user_nr", {});
    // The reminders: the user's own unless the rights to see others' reminders, and hidden with the record they
    // hang on.
    if (route == "reminder")
        return Rule(
            TRule::Users, "user_nr",
            Rights(SeeRemindersOfCompany, SeeRemindersOfAssignedWorkgroups, "", WorkgroupLeaderSeesRemindersOfStaff),
            TLevel::Record);
    // The lists of rows of users on projects: the user's rows unless a right, and the projects' security level.
    const auto onProjects = [](std::string_view owner, THLVisibilityRights rights, const char* unowned = "") {
        return Rule(TRule::Users, owner, std::move(rights), TLevel::Row, unowned);
    };
    if (route == "task")
        return onProjects("user_nr",
                          ProjectRights(SeeTodosOfCompany, SeeTodosOfAssignedWorkgroups, ProjectLeaderSeesTodosOfStaff,
                                        WorkgroupLeaderSeesTodosOfStaff, ""),
                          SeePoolTodos);
    if (route == "note")
        return onProjects("creator_nr",
                          ProjectRights(SeeNotesOfCompany, SeeNotesOfAssignedWorkgroups, ProjectLeaderSeesNotesOfStaff,
                                        WorkgroupLeaderSeesNotesOfStaff, ""));
    if (route == "history")
        return onProjects("user_nr",
                          ProjectRights(SeeHistoryOfCompany, SeeHistoryOfAssignedWorkgroups,
                                        ProjectLeaderSeesHistoryOfStaff, WorkgroupLeaderSeesHistoryOfStaff, ""));
    if (route == "projectitem")
        return onProjects("user_nr", ProjectRights(SeeProjectItemsOfCompany, SeeProjectItemsOfAssignedWorkgroups,
                                                   ProjectLeaderSeesProjectItemsOfStaff,
                                                   WorkgroupLeaderSeesProjectItemsOfStaff, ""));
    // Projects, clients, contacts, invoices, quotes, the users' and the workgroups' project assignments, the
    // projects' progress and the clients' categories: the security level.
    for (std::string_view leveled : {"project", "client", "contact", "invoice", "quote", "userproject",
                                     "workgroupproject", "projectprogress", "clientclientcategory"})
        if (route == leveled) return Rule(TRule::Level, {}, {}, TLevel::Row);
    if (route == "invoiceitem") return Rule(TRule::Level, {}, {}, TLevel::Items, "", "invoice");
    if (route == "quoteitem") return Rule(TRule::Level, {}, {}, TLevel::Items, "", "quote");
    // The payment reminders have no route of their own; a reminder on one has its invoice's level.
    if (route == "invoicereminder") return Rule(TRule::Level, {}, {}, TLevel::Items, "", "invoice");
    return {};
}

// The rule of the route: a registered route's from the table made once (the routes are registered at the program's
// start), another's made anew into made.
const TRouteRule& RuleOf(const std::string& route, TRouteRule& made) {
    static const std::unordered_map<std::string, TRouteRule> kRules = [] {
        std::unordered_map<std::string, TRouteRule> rules;
        for (const std::string& name : HLRegisteredObjectnames()) rules.emplace(name, MakeRule(name));
        return rules;
    }();
    const auto found = kRules.find(route);
    if (found != kRules.end()) return found->second;
    made = MakeRule(route);
    return made;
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
void TimesCondition(THLRESTVisibleRows& rows, const THLWorkgroupSettings& workgroups, const THLUserContext& user,
                    const THLVisibilityRights& rights) {
    const std::string base = "select t." + rows.KeyColumn + " from " + rows.Table +
                             " t left join users u on u.user_nr = t.user_nr left join projects p on p.project_nr = "
                             "t.project_nr left join projects pp on pp.project_nr = p.parent_project_nr";
    ModesCondition(rows, base, HLVisibilityModesOpenedBy(user, rights, workgroups.Active),
                   [&](TqdHLVisibilityMode mode, THLDBParams& params) {
                       return HLBuildSQLTimestampVisibilityFilter(workgroups, user, base, mode, "u", "p", std::string(),
                                                                  false, params);
                   });
}

// The projects and the clients above the user's security level (a project also by its parent and its client), as
// the lists leave them out.
const std::string kHiddenProjects =
    "select hp.project_nr from projects hp left join projects hpp on hpp.project_nr = hp.parent_project_nr left join "
    "clients hc on hc.client_nr = hp.client_nr where hp.securitylevel > :hlvlevel or hpp.securitylevel > :hlvlevel or "
    "hc.securitylevel > :hlvlevel";
const std::string kHiddenClients = "select hc.client_nr from clients hc where hc.securitylevel > :hlvlevel";
// The documents above the level by their own level.
const std::string kHiddenDocuments = "select hd.document_nr from documents hd where hd.securitylevel > :hlvlevel";

// The condition that the row's project and client (of the columns given) are not hidden.
std::string LevelOf(std::string_view projectColumn, std::string_view clientColumn) {
    std::string condition;
    for (const auto& [column, hidden] : {std::pair{projectColumn, &kHiddenProjects}, {clientColumn, &kHiddenClients}})
        if (!column.empty()) {
            const std::string name(column);
            condition +=
                (condition.empty() ? "(" : " and (") + name + " is null or " + name + " not in (" + *hidden + "))";
        }
    return condition;
}
// The rows by a list's builder of the workgroup settings' kind (the document and the call lists).
using TListRule = THLSQLWorkgroupCondition (*)(const THLUserContext&, TqdHLVisibilityMode, bool, bool,
                                               const std::string&, const THLDBParams&);
// The links of documents that are not deleted, as the document lists join them.
const std::string kLiveLinks = "dp.storniert is null";
// linkLevel: where given, the joined links are those whose records the level does not hide, so that a document
// is opened only by a link that the rights and the level both let through.
void ListRuleCondition(THLRESTVisibleRows& rows, const THLWorkgroupSettings& settings, const THLUserContext& user,
                       const THLVisibilityRights& rights, const std::string& base, TListRule rule,
                       const std::string& linkLevel = std::string()) {
    const bool workgroups = settings.Active;
    const bool multi = settings.Multi();
    ModesCondition(rows, base, HLVisibilityModesOpenedBy(user, rights, workgroups),
                   [&](TqdHLVisibilityMode mode, THLDBParams& params) {
                       const THLSQLWorkgroupCondition c = rule(user, mode, workgroups, multi, std::string(), params);
                       AddParams(params, c.Params);
                       if (c.Condition.empty()) return base;
                       // The level's condition holds statements of its own: it joins in after the rule's where.
                       std::string sql = SQLAddWhere(base, c.Condition);
                       const std::size_t links = linkLevel.empty() ? std::string::npos : sql.find(kLiveLinks);
                       if (links != std::string::npos) sql.insert(links + kLiveLinks.size(), " and " + linkLevel);
                       return sql;
                   });
}

// The documents over their project links; the calls over their creator and project.
void DocumentsCondition(THLRESTVisibleRows& rows, const THLWorkgroupSettings& workgroups, const THLUserContext& user,
                        const THLVisibilityRights& rights) {
    ListRuleCondition(rows, workgroups, user, rights,
                      "select d." + rows.KeyColumn + " from " + rows.Table +
                          " d left join documentprojects dp on dp.document_nr = d.document_nr and " + kLiveLinks +
                          " left join projects p on p.project_nr = dp.project_nr left join projects pp on "
                          "pp.project_nr = p.parent_project_nr",
                      &HLBuildSQLDocumentVisibilityFilter,
                      user.Securitylevel < kHighestLevel ? LevelOf("dp.project_nr", "dp.client_nr") : std::string());
}
void CallsCondition(THLRESTVisibleRows& rows, const THLWorkgroupSettings& workgroups, const THLUserContext& user,
                    const THLVisibilityRights& rights) {
    ListRuleCondition(rows, workgroups, user, rights,
                      "select cti." + rows.KeyColumn + " from " + rows.Table +
                          " cti left join users u on u.user_nr = cti.creator_nr left join projects p on "
                          "p.project_nr = cti.project_nr left join projects pp on pp.project_nr = "
                          "p.parent_project_nr",
                      &HLBuildSQLCallVisibilityFilter);
}

std::string_view ColumnOf(const THLRecordType& type, const char* name) {
    const THLFieldDef* field = type.FindField(name);
    return field ? field->ColumnName() : std::string_view();
}

// The records the desktop makes reminders for (the lists' command and the dialogs' reminder buttons) whose routes
// the security level limits.
constexpr std::string_view kRecordsOfReminders[] = {"project", "client",      "contact",  "task",
                                                    "note",    "history",     "invoice",  "invoicereminder",
                                                    "quote",   "projectitem", "document", "timestamp"};

// The security level's condition of the rule over the route's table (empty: the level hides nothing of it): the
// row's own project and client, or those of its invoice or quote. A document shows, as in the document lists (a row
// per project link), while its own level is reached and it has no project link or one whose project and client are
// not hidden. A reminder shows unless it hangs on a record of those that the level of the record's route hides.
std::string LevelCondition(const TRouteRule& rule, const THLRecordType& type, THLDBParams& params) {
    if (rule.Level == TLevel::Record) {
        std::string condition;
        int n = 0;
        for (std::string_view route : kRecordsOfReminders) {
            const std::string name(route);
            const THLPairDef* pair = HLRegisteredPair(name);
            const THLRecordType* recordType = HLRegisteredRecordType(name);
            TRouteRule made;
            const std::string level = pair && recordType ? LevelCondition(RuleOf(name, made), *recordType, params) : "";
            if (level.empty()) continue;
            const std::string table = "hlvtable" + std::to_string(++n);
            params.Add(table, Variant(std::string(pair->Table)));
            condition += std::string(condition.empty() ? "(" : " and (") +
                         "tablename is null or object_nr is null or {ucase(tablename)} <> {ucase(:" + table +
                         ")} or object_nr not in (select " + std::string(pair->KeyColumn) + " from {id " +
                         std::string(pair->Table) + "} where not (" + level + ")))";
        }
        return condition;
    }
    if (rule.Level == TLevel::Row) return LevelOf(ColumnOf(type, "project_nr"), ColumnOf(type, "client_nr"));
    if (rule.Level == TLevel::Links)
        return LevelOf(ColumnOf(type, "project_nr"), ColumnOf(type, "client_nr")) +
               " and (document_nr is null or document_nr not in (" + kHiddenDocuments + "))";
    if (rule.Level == TLevel::Documents) {
        const std::string links = "select dp.document_nr from documentprojects dp where dp.storniert is null and "
                                  "dp.document_nr is not null";
        return "(securitylevel is null or securitylevel <= :hlvlevel) and (document_nr not in (" + links +
               ") or document_nr in (" + links + " and " + LevelOf("dp.project_nr", "dp.client_nr") + "))";
    }
    if (rule.Level != TLevel::Items) return std::string();
    const THLPairDef* parent = HLRegisteredPair(std::string(rule.Parent));
    if (!parent) return " 1=0 ";
    const std::string key(parent->KeyColumn);
    return "(" + key + " is null or " + key + " in (select " + key + " from " + std::string(parent->Table) + " where " +
           LevelOf("project_nr", "client_nr") + "))";
}

// The rows of the users the rights open (by the owner column), with the pool's rows of nobody and the rows on the
// projects the user leads for their rights.
void OwnerCondition(THLRESTVisibleRows& rows, const TRouteRule& rule, const THLRecordType& type,
                    const THLWorkgroupSettings& workgroups, const THLUserContext& user) {
    THLSQLWorkgroupCondition users = HLBuildSQLVisibleUsersFilter(workgroups, user, rule.Rights, Date());
    if (users.Condition.empty()) return;
    rows.Limited = true;
    // A record type without the owner column lets no row through.
    const THLFieldDef* owner = type.FindField(rule.Owner);
    if (!owner) {
        rows.Condition = " 1=0 ";
        return;
    }
    const std::string column(owner->ColumnName());
    std::string condition = column + " in (select u.user_nr from users u where " + users.Condition + ")";
    if (*rule.Unowned && user.HoldsRight(rule.Unowned)) {
        condition += " or " + column + " is null or " + column + " = :hlvnobody";
        users.Params.Add("hlvnobody", Variant(std::string(HLEmptyGuid)));
    }
    const std::string_view project = ColumnOf(type, "project_nr");
    if (!project.empty() && !rule.Rights.InChargeOfProject.empty() && user.HoldsRight(rule.Rights.InChargeOfProject)) {
        condition += " or " + std::string(project) +
                     " in (select lp.project_nr from projects lp left join projects lpp on lpp.project_nr = "
                     "lp.parent_project_nr where lp.user_nr = :hlvleader or lpp.user_nr = :hlvleader or "
                     "lp.secondincharge_nr = :hlvleader or lpp.secondincharge_nr = :hlvleader)";
        users.Params.Add("hlvleader", Variant(user.UserNr));
    }
    rows.Condition = "(" + condition + ")";
    rows.Params = std::move(users.Params);
}

// Every right of the catalogue but the anonymisation of users: what the rights rule gives a user with the
// administrator flag. Made once.
const THLRightSet& AdministratorRights() {
    static const THLRightSet rights = [] {
        THLRightSet all;
        for (const THLRightDef& right : HLDBRightsCatalog())
            if (right.RightNr != hlrights::AnonymizeUsers) all.insert(std::string(right.RightNr));
        return all;
    }();
    return rights;
}

// The user as the rules see him: his own rights, and for a user with the administrator flag those the rights rule
// gives him besides. A context that names them already (a token's) is taken as it is; else administrator is made
// the user's copy that names them.
const THLUserContext& RulesUser(const THLUserContext& user, THLUserContext& administrator) {
    if (!user.Admin || user.GrantedRights == &AdministratorRights()) return user;
    administrator = user;
    HLRESTGrantRulesRights(administrator);
    return administrator;
}

THLRESTVisibleRows VisibleRows(const std::string& route, const THLRecordType& type,
                               const THLWorkgroupSettings& workgroups, const THLUserContext& user) {
    THLRESTVisibleRows rows;
    TRouteRule made;
    const TRouteRule& rule = RuleOf(route, made);
    const THLPairDef* pair = HLRegisteredPair(route);
    if (rule.Kind == TRule::None || !pair) return rows;
    // The table as the database layer names it on every kind.
    rows.Table = "{id " + std::string(pair->Table) + "}";
    rows.KeyColumn = std::string(pair->KeyColumn);
    if (rule.Kind == TRule::Times)
        TimesCondition(rows, workgroups, user, rule.Rights);
    else if (rule.Kind == TRule::Documents)
        DocumentsCondition(rows, workgroups, user, rule.Rights);
    else if (rule.Kind == TRule::Calls)
        CallsCondition(rows, workgroups, user, rule.Rights);
    else if (rule.Kind == TRule::Users)
        OwnerCondition(rows, rule, type, workgroups, user);
    std::string condition = rows.Limited ? rows.Condition : std::string();
    // The highest level's users' rows are limited by their rights alone.
    const std::string level = user.Securitylevel < kHighestLevel ? LevelCondition(rule, type, rows.Params) : "";
    if (!level.empty()) {
        condition += (condition.empty() ? "" : " and ") + level;
        rows.Params.Add("hlvlevel", Variant(user.Securitylevel));
    }
    // A link row shows with the document it links.
    const THLRecordType* documents = route == "documentproject" ? HLRegisteredRecordType("document") : nullptr;
    if (documents) {
        const THLRESTVisibleRows linked = VisibleRows("document", *documents, workgroups, user);
        if (linked.Limited) {
            condition += (condition.empty() ? "" : " and ") +
                         std::string("(document_nr is null or document_nr in (select ") + linked.KeyColumn + " from " +
                         linked.Table + " where " + linked.Condition + "))";
            for (const THLDBParam& p : linked.Params.Items()) rows.Params.Add(p.Name, p.Value, p.DataType);
        }
    }
    if (condition.empty()) return rows;
    rows.Limited = true;
    rows.Condition = condition;
    return rows;
}

bool operator==(const THLWorkgroupSettings& a, const THLWorkgroupSettings& b) {
    return a.Active == b.Active && a.Mode == b.Mode;
}

// The visible rows made for the kept contexts of users (HLKeptUserContextNr), by user and route: their
// conditions are the same text for every request of the context, with the same values. An entry holds while the
// user's context is the one it was made for (a context read afresh, after a change of the user, his rights or his
// groups or after its age, has another number), the workgroup settings of the request and of the context are those
// it was made by, and, for the routes whose rules bind today's date, on the day it was made.
class TKeptVisibleRows {
public:
    THLRESTVisibleRows Get(const std::string& route, const THLRecordType& type, const THLWorkgroupSettings& workgroups,
                           const THLUserContext& user, std::uint64_t keptNr) {
        const THLWorkgroupSettings userWorkgroups = HLUserWorkgroupSettings(user);
        if (const std::shared_ptr<const THLRESTVisibleRows> rows =
                Find(route, type, workgroups, userWorkgroups, user, keptNr))
            return *rows;
        THLUserContext administrator;
        TEntry made{route,
                    &type,
                    workgroups,
                    userWorkgroups,
                    0,
                    std::make_shared<const THLRESTVisibleRows>(
                        VisibleRows(route, type, workgroups, RulesUser(user, administrator)))};
        TRouteRule madeRule;
        if (RuleOf(route, madeRule).Kind == TRule::Users) made.Day = Date();
        std::lock_guard lock(fLock);
        if (fUsers.size() >= kMaxUsers && !fUsers.count(user.UserNr)) fUsers.clear();
        TUser& kept = fUsers[user.UserNr];
        // A request of an older context of the user keeps nothing.
        if (kept.KeptNr > keptNr) return *made.Rows;
        if (kept.KeptNr < keptNr) kept = TUser{keptNr, {}};
        const auto same = std::find_if(kept.Routes.begin(), kept.Routes.end(),
                                       [&](const TEntry& e) { return e.Route == route && e.Type == &type; });
        if (same != kept.Routes.end())
            *same = made;
        else
            kept.Routes.push_back(made);
        return *made.Rows;
    }

private:
    // Beyond this many users the kept rows start over, as the kept contexts do.
    static constexpr std::size_t kMaxUsers = 10000;
    struct TEntry {
        std::string Route;
        const THLRecordType* Type = nullptr;
        THLWorkgroupSettings Workgroups, UserWorkgroups;
        TDateTime Day = 0; // 0: the rows do not depend on the day
        std::shared_ptr<const THLRESTVisibleRows> Rows;
    };
    struct TUser {
        std::uint64_t KeptNr = 0;
        std::vector<TEntry> Routes;
    };

    std::shared_ptr<const THLRESTVisibleRows> Find(const std::string& route, const THLRecordType& type,
                                                   const THLWorkgroupSettings& workgroups,
                                                   const THLWorkgroupSettings& userWorkgroups,
                                                   const THLUserContext& user, std::uint64_t keptNr) {
        std::lock_guard lock(fLock);
        const auto found = fUsers.find(user.UserNr);
        if (found == fUsers.end() || found->second.KeptNr != keptNr) return nullptr;
        for (const TEntry& e : found->second.Routes)
            if (e.Route == route && e.Type == &type && e.Workgroups == workgroups &&
                e.UserWorkgroups == userWorkgroups && (e.Day == 0 || e.Day == Date()))
                return e.Rows;
        return nullptr;
    }

    std::mutex fLock;
    std::unordered_map<std::string, TUser> fUsers;
};

} // namespace

void HLRESTGrantRulesRights(THLUserContext& user) {
    if (user.Admin) user.GrantedRights = &AdministratorRights();
}

THLRESTVisibleRows HLRESTVisibleRows(const std::string& route, const THLRecordType& type,
                                     const THLRequestContext& context) {
    const THLWorkgroupSettings workgroups = HLWorkgroupSettingsOf(context.Settings());
    const THLUserContext& user = context.User();
    if (const std::uint64_t keptNr = HLKeptUserContextNr(user)) {
        static TKeptVisibleRows kept;
        return kept.Get(route, type, workgroups, user, keptNr);
    }
    THLUserContext administrator;
    return VisibleRows(route, type, workgroups, RulesUser(user, administrator));
}

bool HLRESTUserVisible(const std::string& route, const std::string& userNr, THLRequestContext& context) {
    TRouteRule made;
    const TRouteRule& rule = RuleOf(route, made);
    THLUserContext administrator;
    THLSQLWorkgroupCondition users = HLBuildSQLVisibleUsersFilter(
        HLWorkgroupSettingsOf(context.Settings()), RulesUser(context.User(), administrator), rule.Rights, Date());
    if (users.Condition.empty()) return true;
    users.Params.Add("hlvkey", Variant(userNr));
    return HLDBOpenSQLFieldValue(&context.Connection(),
                                 "select count(*) from users u where u.user_nr = :hlvkey and (" + users.Condition + ")",
                                 users.Params, std::string(), 0, false) > 0;
}

std::string HLRESTReminderRecordRoute(std::string_view tablename) {
    const std::string name = Trim(tablename);
    for (std::string_view route : kRecordsOfReminders) {
        const THLPairDef* pair = HLRegisteredPair(std::string(route));
        if (pair && SameText(pair->Table, name)) return std::string(route);
    }
    return std::string();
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
