#include "screens/worktime/HLWTVacationRequestList.h"

#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreStartup.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "screens/worktime/HLWTList.h"
#include "screens/worktime/HLWTVacationRequestStates.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "worktime/WTVacationRequests.h"

#include <cmath>
#include <cstdio>

namespace hl {

namespace {

constexpr TColor kNavy = 0x800000;
const char* const kNoUser = "< ohne Mitarbeiter >";

std::string ShortDate(TDateTime d) {
    return FormatDateTime(FormatSettings().ShortDateFormat, d);
}
std::string DateOrBlank(TDateTime d) {
    return d == 0 ? std::string(" ") : ShortDate(d);
}
std::string OrBlank(const std::string& s) {
    return s.empty() ? std::string(" ") : s;
}
// Leading blanks and dots removed.
std::string TrimName(const std::string& name) {
    const std::size_t at = name.find_first_not_of(" .");
    return at == std::string::npos ? std::string() : name.substr(at);
}
struct TColumnDef {
    int Member;
    const char* Caption;
    int Width, Min, Max;
};
constexpr TColumnDef kColumns[] = {
    {wtvrcUsername, "Mitarbeiter", 150, 50, 300},
    {wtvrcApprovementstate, "Status", 90, 40, -1},
    {wtvrcDateCreated, "Erstellt", 90, 80, 400},
    {wtvrcDateBeginEnd, "Datum", 140, 80, 400},
    {wtvrcDays, "Tage", 60, 40, -1},
    {wtvrcDepartment, "Abteilung", 120, 40, -1},
    {wtvrcSupervisor, "Prüfer", 120, 40, -1},
    {wtvrcSubstitute, "Vertretung", 120, 40, -1},
    {wtvrcApproved, "Genehmigt", 100, 80, 400},
    {wtvrcRejected, "Abgelehnt", 100, 80, 400},
    {wtvrcChecked, "Geprüft", 100, 80, 400},
    {wtvrcComment, "Kommentar", 200, 40, -1},
};

} // namespace

THLWTVacationRequestList::THLWTVacationRequestList() {
    // Every column but "Geprüft" (never filled) and the department (never offered).
    for (const TColumnDef& c : kColumns)
        if (c.Member != wtvrcChecked && c.Member != wtvrcDepartment) ColumnsAvailable.insert(c.Member);
}

const TVacationrequestRec* THLWTVacationRequestList::Rec(const THLTreeNode& node) {
    return std::any_cast<TVacationrequestRec>(&node.Record);
}

bool THLWTVacationRequestList::MasterSet() const {
    return !WTGuidList(MasterUser_nr).empty();
}

void THLWTVacationRequestList::DeclareColumns(const TqdHLListCore&, THLTreeColumns& columns) {
    for (const TColumnDef& c : kColumns)
        HLAddColumn(columns, c.Caption, c.Width, c.Min, c.Max, ColumnsAvailable.count(c.Member) > 0, hlcaLeft);
}

THLListSQL HLWTVacationRequestsBuildSQL(const THLWTVacationRequestList& l, THLDBKind kind, int sortColumn,
                                        int sortDirection, int groupBy) {
    THLListSQL q;
    q.SQL = "select vr.VacationRequest_Nr, vr.user_nr, vr.approvementstate, vr.comment, vr.daystotal, "
            "vr.daysneeded, vr.absencetype_nr, vr.department_nr, vr.supervisor_nr, vr.supervisor2_nr, "
            "vr.substitute_nr,  vr.approvedby_nr, vr.date_approved, vr.rejectedby_nr, vr.date_rejected, "
            "vr.rejectedcomment, vr.date_created, vr.creator_nr,  " +
            SQLUserNameExpressionForKind(kind, "u.firstname", "u.lastname", "u.title", "u.nickname", true) +
            " as username, u.firstname, u.lastname ,vr.date_begin, vr.date_end from vacationrequests vr, users u, "
            "departments dep  where u.storniert is null and vr.storniert is null and u.active = 1  and vr.user_nr "
            "= u.user_nr  and dep.department_nr = vr.department_nr ";
    const std::string group = groupBy == wtgbvrUser               ? "vr.user_nr"
                              : groupBy == wtgbvrApprovementstate ? "vr.approvementstate"
                                                                  : std::string();
    const std::string sort = sortColumn == 0 ? "u.lastname,u.firstname, vr.user_nr" : "vr.date_begin";
    std::string order = sort + (sortDirection == 1 ? " desc " : " asc ");
    if (!group.empty() && sort.find(group) == std::string::npos) order = group + "," + order;
    q.SQL = SQLSetOrderBy(q.SQL, order);
    THLDBParams& p = q.Params;
    const auto add = [&](const std::string& condition) {
        if (!condition.empty()) q.SQL = SQLAddWhere(q.SQL, condition);
    };
    if (!l.FilterUsername.empty()) {
        p.Add("vrname", Variant("%" + l.FilterUsername + "%"));
        add("({fn ucase(u.firstname)} like {fn ucase(:vrname)} or {fn ucase(u.lastname)} like {fn ucase(:vrname)} "
            "or {fn ucase(u.nickname)} like {fn ucase(:vrname)})");
    }
    if (l.FilterDateFrom > 0) {
        p.Add("vrfrom", Variant::FromDateTime(std::floor(l.FilterDateFrom)), TFieldType::ftDateTime);
        add("vr.date_begin >= :vrfrom");
    }
    if (l.FilterDateTill > 0) {
        p.Add("vrtill", Variant::FromDateTime(std::floor(l.FilterDateTill) + 1), TFieldType::ftDateTime);
        add("vr.date_begin < :vrtill");
    }
    // Visibility.
    static const THLUserContext nobody;
    const THLUserContext& acting = l.Acting ? *l.Acting : nobody;
    const THLWTVacationRequestsVisibility& v = l.Visibility;
    const bool anyRight = acting.HoldsRight(hlrights::SeeVacationRequestsOfCompany) ||
                          acting.HoldsRight(hlrights::SeeVacationRequestsOfWorkgroups) ||
                          acting.HoldsRight(hlrights::WorkgroupLeaderSeesVacationRequestsOfStaff) ||
                          acting.HoldsRight(hlrights::SupervisorSeesVacationRequestsOfStaff);
    const auto own = [&] {
        p.Add("vrown", Variant(acting.UserNr));
        add("u.user_nr = :vrown");
    };
    const auto condition = [&](const THLSQLWorkgroupCondition& c) { WTAddSQLCondition(q, c); };
    const bool supervisor = acting.HoldsRight(hlrights::SupervisorSeesVacationRequestsOfStaff);
    if (v.WorkgroupsActive) {
        const bool leader = acting.HoldsRight(hlrights::WorkgroupLeaderSeesVacationRequestsOfStaff);
        if (v.Mode == hlvmWorkgroup && acting.HoldsRight(hlrights::SeeVacationRequestsOfWorkgroups))
            condition(HLBuildSQLWorkgroupUsersFilter(acting, "u", std::string(), std::string(), p));
        else if (v.MultiWorkgroups && v.Mode == hlvmInChargeOfWorkgroup && leader)
            condition(HLBuildSQLInChargeOfWorkgroupUsersFilter(acting, "u", std::string(), std::string(), p));
        else if (!((v.Mode == hlvmInChargeOfWorkgroup && leader) || (v.Mode == hlvmInChargeOfEmployee && supervisor) ||
                   (v.Mode == hlvmAll && acting.HoldsRight(hlrights::SeeVacationRequestsOfCompany))))
            own();
        if (IsValidGUID(l.MasterWorkgroup_Nr))
            condition(HLBuildSQLWorkgroupMemberFilter(acting, "u", l.MasterWorkgroup_Nr, p));
    } else if (!(v.Mode != hlvmOwn && anyRight)) {
        own();
    }
    if (v.Mode == hlvmInChargeOfEmployee && supervisor) {
        p.Add("vrtoday", Variant::FromDateTime(Date()), TFieldType::ftDateTime);
        p.Add("vrsuper", Variant(acting.UserNr));
        const std::string valid =
            " and em.user_nr = u.user_nr and em.date_start <= :vrtoday and (em.date_end is null or em.date_end >= "
            ":vrtoday)";
        add("((u.user_nr in (select distinct em.user_nr from employments em  where em.storniert is null and  "
            "(em.supervisor_nr = :vrsuper or em.supervisor2_nr = :vrsuper) " +
            valid +
            ")) OR ((u.user_nr in (select distinct em.user_nr from employments em, departments dep "
            " where em.storniert is null and dep.storniert is null and em.department_nr = dep.department_nr and "
            "dep.active = 1  and (dep.supervisor_nr = :vrsuper or dep.supervisor2_nr = :vrsuper) " +
            valid + "))) OR ((vr.supervisor_nr = :vrsuper) or vr.supervisor2_nr = :vrsuper))");
    }
    // Master employees.
    std::string masters;
    int n = 0;
    for (const std::string& key : WTGuidList(l.MasterUser_nr)) {
        const std::string name = "vrmu" + std::to_string(++n);
        p.Add(name, Variant(key));
        masters += (masters.empty() ? "" : " OR ") + std::string(" (vr.user_nr = :") + name + ") ";
    }
    if (!masters.empty()) add("(" + masters + ")");
    return q;
}

THLListSQL THLWTVacationRequestList::BuildSQL(const TqdHLListCore& list) {
    return HLWTVacationRequestsBuildSQL(*this, HLDBGetDatabaseType(list.Connection), list.Header().SortColumn,
                                        list.Header().SortDirection, GroupBy());
}

bool THLWTVacationRequestList::Read(TqdHLListCore& list, const std::string& guid) {
    if (!Acting || Acting->UserNr.empty()) return false;
    if (!MasterSet() && !DisplayDataWithoutMaster) {
        list.ChangeRows([&] { list.ChangingNodes().Clear(); });
        return false;
    }
    return IHLListDefinition::Read(list, guid);
}

THLTreeNode* THLWTVacationRequestList::ParentOfRow(TqdHLListCore& list, THLDataSet& row) {
    const int group = GroupBy();
    if (group != wtgbvrUser && group != wtgbvrApprovementstate) return nullptr;
    TVacationrequestRec rec;
    if (group == wtgbvrUser) {
        rec.user_nr = row.FieldByName("user_nr").AsString();
        const std::string name = TrimName(row.FieldByName("username").AsString());
        rec.groupby = name.empty() ? std::string(kNoUser) : name;
        rec.username = !HLCheckGuidNotEmpty(rec.user_nr) ? std::string(kNoUser) : rec.groupby;
        rec.groupbytext = rec.username;
        rec.Nodetype = ntvrUser;
    } else {
        rec.approvementstate = row.FieldByName("approvementstate").AsInteger();
        const std::string name = WTVacationrequestGetApprovementstatename(rec.approvementstate);
        rec.groupby = name.empty() ? std::string("< ohne >") : name;
        rec.groupbytext = rec.groupby;
        rec.Nodetype = ntvrApprovementstate;
    }
    THLTreeNode* node = HLWTGroupNode(list.ChangingNodes(), rec.groupby, rec.groupbytext, rec.Nodetype);
    if (!node->Record.has_value()) {
        node->ImageIndex = -1;
        node->Record = std::move(rec);
    }
    return node;
}

void THLWTVacationRequestList::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    TVacationrequestRec r;
    const auto text = [&](const char* field) { return row.FieldByName(field).AsString(); };
    const auto when = [&](const char* field) { return row.FieldByName(field).AsDateTime(); };
    r.vacationrequest_nr = text("vacationrequest_nr");
    r.user_nr = text("user_nr");
    r.date_begin = when("date_begin");
    r.date_end = when("date_end");
    r.daystotal = row.FieldByName("daystotal").AsFloat();
    r.daysneeded = row.FieldByName("daysneeded").AsFloat();
    r.absencetype_nr = text("absencetype_nr");
    r.department_nr = text("department_nr");
    r.supervisor_nr = text("supervisor_nr");
    r.supervisor2_nr = text("supervisor2_nr");
    r.substitute_nr = text("substitute_nr");
    r.approvementstate = row.FieldByName("approvementstate").AsInteger();
    r.nodecomment = text("comment");
    r.approvedby_nr = text("approvedby_nr");
    r.date_approved = when("date_approved");
    r.rejectedby_nr = text("rejectedby_nr");
    r.date_rejected = when("date_rejected");
    r.rejectedcomment = text("rejectedcomment");
    r.date_created = when("date_created");
    r.creator_nr = text("creator_nr");
    const auto name = [&](const std::string& key) {
        if (!HLCheckGuidNotEmpty(key)) return std::string();
        return Username ? Username(key) : key;
    };
    r.username = Username ? Username(r.user_nr) : std::string();
    if (r.username.empty()) r.username = TrimName(text("username"));
    r.supervisorname = name(r.supervisor_nr);
    if (HLCheckGuidNotEmpty(r.supervisor2_nr)) r.supervisorname += ", " + name(r.supervisor2_nr);
    r.substitutename = name(r.substitute_nr);
    node.Key = r.vacationrequest_nr;
    node.Kind = ntvrVacationRequest;
    node.ImageIndex = GetVacationRequestStateImageIndex(r.approvementstate);
    std::string range = r.date_begin == 0 ? std::string(" ") : ShortDate(r.date_begin);
    if (r.date_begin != 0 && r.date_end > 0) range += " - " + ShortDate(r.date_end);
    char days[32];
    std::snprintf(days, sizeof days, "%.2f", r.daysneeded);
    node.Values = {r.username,
                   WTVacationrequestGetApprovementstatename(r.approvementstate),
                   DateOrBlank(r.date_created),
                   range,
                   days,
                   OrBlank(r.departmentname),
                   OrBlank(r.supervisorname),
                   OrBlank(r.substitutename),
                   DateOrBlank(r.date_approved),
                   DateOrBlank(r.date_rejected),
                   " ",
                   OrBlank(r.nodecomment)};
    node.Record = std::move(r);
}

void THLWTVacationRequestList::EndRows(TqdHLListCore& list) {
    list.ChangeRows([&] {
        for (auto& top : list.ChangingNodes().Root().Children) {
            const auto* group = Rec(*top);
            if (!group || group->Nodetype == ntvrVacationRequest) continue;
            top->Values.assign(std::size(kColumns), std::string());
            top->Values[0] = group->groupbytext;
            top->StaticTexts = {top->Children.empty() ? std::string()
                                                      : "(" + std::to_string(top->Children.size()) + ")"};
        }
    });
}

int THLWTVacationRequestList::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TVacationrequestRec *ra = Rec(a), *rb = Rec(b);
    if (!ra || !rb) return 0;
    // Differences cut towards zero: values less than one apart compare equal.
    const auto cut = [](double d) {
        const double t = std::trunc(d);
        return t > 0 ? 1 : t < 0 ? -1 : 0;
    };
    switch (column) {
    case 0:
        return HLCompareTextUserLocale(ra->username, rb->username);
    case 1:
        return ra->approvementstate - rb->approvementstate;
    case 2:
        return cut(ra->date_created - rb->date_created);
    case 3:
        return cut(ra->date_begin - rb->date_begin);
    case 4:
        return cut(ra->daysneeded - rb->daysneeded);
    case 6:
        return HLCompareTextUserLocale(ra->supervisorname, rb->supervisorname);
    case 7:
        return HLCompareTextUserLocale(ra->substitutename, rb->substitutename);
    case 8:
        return cut(ra->date_approved - rb->date_approved);
    case 9:
        return cut(ra->date_rejected - rb->date_rejected);
    default:
        return 0;
    }
}

std::optional<THLCellStyle> THLWTVacationRequestList::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                                int) const {
    const TVacationrequestRec* r = Rec(node);
    if (!r || r->Nodetype == ntvrVacationRequest) return std::nullopt;
    THLCellStyle s;
    s.FontColor = kNavy;
    s.FontStyle = THLFontStyles{fsBold};
    return s;
}

std::optional<std::string> THLWTVacationRequestList::Hint(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TVacationrequestRec* r = Rec(node);
    if (!r || r->nodecomment.empty()) return std::nullopt;
    return HLWTCutText(r->nodecomment, 1000);
}

THLWTListDescriptor WTVacationRequestListDescriptor() {
    THLWTListDescriptor d;
    d.ItemType = hlitVacationRequest;
    d.ObjectName = "Urlaubsantrag";
    d.Article = "den";
    d.ObjectNamePlural = "Urlaubsanträge";
    d.RightView = hlrights::ViewVacationRequests;
    d.RightCreate = hlrights::NewVacationRequest;
    d.RightEdit = hlrights::EditVacationRequest;
    d.RightDelete = hlrights::DeleteVacationRequest;
    d.RightExport = hlrights::ExportData;
    d.Ids = {pmcvrNew,       pmcvrEdit,        pmcvrDelete,
             pmcvrPrint,     pmcvrRefresh,     pmcvrExportToExcel,
             pmcvrExpandAll, pmcvrCollapseAll, pmcvrGroupByOpenPopupmenu};
    d.Groupings = {{pmcvrGroupByNone, wtgbvrNone, "&Keine", nullptr},
                   {pmcvrGroupByUser, wtgbvrUser, "Mitarbeiter", nullptr, true},
                   {pmcvrGroupByApprovementstate, wtgbvrApprovementstate, "Status", nullptr}};
    d.RecordKinds = {ntvrVacationRequest};
    return d;
}

THLWTVacationRequestCommands::THLWTVacationRequestCommands(TqdHLListCore& core, THLWTVacationRequestList& list,
                                                           const THLUserContext& user, THLADConnection& connection)
    : THLWTListKit(core, WTVacationRequestListDescriptor(), user), fList(list) {
    fList.Kit = this;
    MasterSet = [this] { return fList.MasterSet() || fList.DisplayDataWithoutMaster; };
    // An approved request stays; the others are removed through the model.
    DeleteInDB = [this, &core, &connection, &user](const std::string& key) {
        const THLTreeNode* node = core.Nodes().Find(key);
        const TVacationrequestRec* r = node ? THLWTVacationRequestList::Rec(*node) : nullptr;
        if (r && r->approvementstate == wtasApproved) return false;
        return DeleteVacationRequest(connection, user, Owner, key);
    };
    DeleteEntryText = [](const THLTreeNode& node) {
        const TVacationrequestRec* r = THLWTVacationRequestList::Rec(node);
        if (!r) return node.Value(0);
        std::string text = r->username + " vom " + ShortDate(r->date_begin);
        if (r->date_end > 0) text += "-" + ShortDate(r->date_end);
        return text;
    };
}

} // namespace hl
