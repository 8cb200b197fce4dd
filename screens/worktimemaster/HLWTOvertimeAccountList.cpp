/*
 * Queries overtime accounts and turns the rows into a tree, flat or grouped by user. The
 * constructor makes the list the core's definition; BuildSQL then collects filters and visibility
 * rules, ParentOfRow picks the group, FillNode stores texts and record in the node, and EndRows
 * labels the groups once their children are known. CellStyle, Hint and the dump read that stored
 * record back instead of the database row. GroupBy is shared by sorting and grouping, so it must
 * be settled before the SQL is built.
 */
#include "screens/worktimemaster/HLWTOvertimeAccountList.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsRowVisibility.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "screens/worktimemaster/HLWTOrgLists.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "worktime/WTFuncsWarnings.h"

namespace hl {

namespace {

const char* const kWithoutUser = "< ohne Mitarbeiter >";

void AddParams(THLDBParams& to, const THLDBParams& from) {
    for (const THLDBParam& p : from.Items()) to.Add(p.Name, p.Value, p.DataType);
}

void AddWorkgroupCondition(THLListSQL& sql, const THLSQLWorkgroupCondition& c) {
    // An empty condition means no restriction; its parameters are dropped too, so none is bound
    // without a place in the SQL.
    if (c.Condition.empty()) return;
    AddParams(sql.Params, c.Params);
    HLSQLAddCondition(sql, c.Condition);
}

std::string Hours(double hours) {
    return FormatFloat("0.00", hours) + " h";
}

} // namespace

// The pointer form of any_cast gives null for a foreign or empty record instead of throwing, so
// callers test the result. The stored type must match exactly.
const TOvertimeaccountRec* HLOvertimeaccountRecOf(const THLTreeNode* node) {
    return node ? std::any_cast<TOvertimeaccountRec>(&node->Record) : nullptr;
}

// These four rights reach the query through fCore.VisibilityRights, which the constructor sets and
// BuildSQL reads.
THLVisibilityRights HLWTOvertimeaccountsVisibilityRights() {
    THLVisibilityRights r;
    r.All = hlrights::SeeOvertimeaccountsOfCompany;
    r.Workgroup = hlrights::SeeOvertimeaccountsOfWorkgroups;
    r.InChargeOfWorkgroupUsers = hlrights::WorkgroupLeaderSeesOvertimeaccountsOfStaff;
    r.InChargeOfEmployee = hlrights::SupervisorSeesOvertimeaccountsOfStaff;
    return r;
}

// The filter builder sees the parameters collected so far; its own condition and parameters are
// then added to the same statement.
void HLWTAddUserVisibility(THLListSQL& sql, const THLUserContext& user, const THLVisibilityRights& rights,
                           TqdHLVisibilityMode mode, THLWorkgroupMode workgroupMode,
                           const std::string& filterWorkgroup_nr, TDateTime today) {
    AddWorkgroupCondition(
        sql, HLBuildSQLUserVisibilityFilter(user, rights, mode, workgroupMode, filterWorkgroup_nr, today, sql.Params));
}

// Leading dots and blanks are removed in any mixture: " . .Huber" becomes "Huber", and "..."
// becomes empty, which counts as no user.
std::string HLWTUserGroupName(const std::string& username) {
    std::string name = Trim(username);
    while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(0, 1);
    return name;
}

// The group key comes from the name alone, so rows whose names reduce to the same text have the
// same key. The user number affects only the caption: an empty GUID shows the text for no user
// even if a name is present.
THLTreeNode* HLWTUserGroupRow(TqdHLListCore& core, const std::string& username, const std::string& user_nr, int kind,
                              std::string& key, std::string& caption) {
    const std::string name = HLWTUserGroupName(username);
    key = name.empty() ? std::string(kWithoutUser) : name;
    caption = HLCheckGuidEmpty(user_nr) || name.empty() ? std::string(kWithoutUser) : name;
    return HLWTGroupNode(core.ChangingNodes(), HLWTGroupKey(key), caption, kind);
}

// The columns argument must be greater than the index of the first visible column, as both vectors
// are written at that index.
void HLWTUserGroupTexts(TqdHLListCore& core, THLTreeNode& node, const std::string& caption, std::size_t columns) {
    const auto first = static_cast<std::size_t>(HLWTFirstVisibleColumn(core));
    node.Values.assign(columns, std::string());
    node.Values[first] = caption;
    node.StaticTexts.assign(columns, std::string());
    // Counts direct children, so it has to run after the rows are in place; three accounts give
    // "(3)", an empty group gets no count.
    if (!node.Children.empty()) node.StaticTexts[first] = "(" + std::to_string(node.Children.size()) + ")";
}

THLWTOvertimeaccountsList::THLWTOvertimeaccountsList(TqdHLListCore& core, const THLUserContext& user)
    : fCore(core), fUser(user) {
    fCore.Objectname = "Überstundenkonten";
    fCore.ClassName = "TqdWTTreeOvertimeaccounts";
    fCore.KeyField = "overtimeaccount_nr";
    fCore.VisibilityRights = HLWTOvertimeaccountsVisibilityRights();
    fCore.SetDefinition(this);
}

bool THLWTOvertimeaccountsList::Has(const std::string& right) const {
    // An empty right name is refused here and not passed on to the rules.
    return !right.empty() && HLUserHasRightByRules(fUser, right);
}

std::string THLWTOvertimeaccountsList::UserName() const {
    const THLADConnection* c = fCore.Connection;
    // Name joining differs between databases, so the connection's kind selects the expression;
    // without a connection the general form is used.
    return c ? SQLUserNameExpressionForKind(c->GetDatabaseType(), "u.firstname", "u.lastname", "u.title", "u.nickname",
                                            true)
             : SQLUserNameExpression("u.firstname", "u.lastname", "u.title", "u.nickname", true);
}

std::string THLWTOvertimeaccountsList::GetSQLSortOrder() const {
    const std::string field =
        fCore.Header().SortColumn <= 0 ? "u.lastname,u.firstname, ota.user_nr" : "ota.accounttype";
    // When grouping by user, the user number is handed over as a separate field beside the chosen
    // sort field. In the name order it is also the last criterion, which separates users with
    // equal names.
    return AddOrderByField(GroupBy == wtgbotaUser ? "ota.user_nr" : "", field, fCore.Header().SortDirection);
}

// Called with a key for a single account and with an empty key for the whole list; both go through
// the same master, name and visibility conditions.
THLListSQL THLWTOvertimeaccountsList::BuildSQL(const std::string& overtimeaccount_nr) const {
    THLListSQL sql;
    // The inner join leaves out accounts whose user_nr has no row in users.
    sql.SQL = SQLSetOrderBy("select ota.Overtimeaccount_Nr as overtimeaccount_nr,ota.user_nr,accounttype, totalhours, "
                            "date_lastbooked, date_closed,  " +
                                UserName() +
                                " as username  from overtimeaccounts ota, users u  where ota.storniert is null and "
                                "u.user_nr = ota.user_nr ",
                            GetSQLSortOrder());
    HLWTAddBoundCondition(sql, "ota.user_nr = :otamaster", "otamaster", MasterUser_nr);
    if (!FilterUsername.empty()) {
        // The percent signs belong to the bound value, not to the SQL text: "hub" is searched as
        // "%hub%" and, with upper case on both sides, finds "Huber" in first name, last name or
        // nickname.
        sql.Params.Add("otaname", Variant("%" + FilterUsername + "%"));
        HLSQLAddCondition(sql, "({fn UCASE(u.firstname)} like {fn UCASE(:otaname)} or {fn UCASE(u.lastname)} like "
                               "{fn UCASE(:otaname)} or {fn UCASE(u.nickname)} like {fn UCASE(:otaname)})");
    }
    HLWTAddUserVisibility(sql, fUser, fCore.VisibilityRights, fCore.Visibilitymode(), HLWTSystemWorkgroupMode(fCore),
                          FilterWorkgroup_Nr, Today());
    HLWTAddBoundCondition(sql, "ota.Overtimeaccount_Nr = :otaone ", "otaone", overtimeaccount_nr);
    return sql;
}

THLListSQL THLWTOvertimeaccountsList::BuildSQL(const TqdHLListCore&) {
    // Taken over before the SQL is built, because the sort order and later ParentOfRow depend on
    // it.
    if (Kit) GroupBy = Kit->GroupBy;
    THLListSQL sql = BuildSQL(std::string());
    // A condition that is never true gives an empty list while the statement and its columns stay
    // valid.
    if (Kit && !Kit->DisplayDataWithoutMaster && !IsValidGUID(MasterUser_nr)) HLSQLAddCondition(sql, "1 = 0");
    return sql;
}

// The order is a contract: FillNode writes its texts in the same order, CellStyle addresses the
// hours as column 1, and EndRows passes the count of 4. Clearing first keeps a repeated call from
// doubling the columns.
void THLWTOvertimeaccountsList::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    columns.clear();
    HLAddColumn(columns, "Mitarbeiter", 150, 50, 300, true, hlcaLeft, 0, "", core.Dpi);
    HLAddColumn(columns, "Stunden", 80, 80, 400, true, hlcaLeft, 0, "", core.Dpi);
    HLAddColumn(columns, "Typ", 90, 40, -1, true, hlcaLeft, 0, "", core.Dpi);
    HLAddColumn(columns, "Letzte Buchung", 120, 40, -1, true, hlcaLeft, 0, "", core.Dpi);
}

THLTreeNode* THLWTOvertimeaccountsList::ParentOfRow(TqdHLListCore& core, THLDataSet& row) {
    // Null means that the row has no group above it.
    return GroupBy == wtgbotaUser ? HLWTUserGroupOf<TOvertimeaccountRec>(core, row, ntotaUser) : nullptr;
}

void THLWTOvertimeaccountsList::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    THLColumnMap columns(row);
    TOvertimeaccountRec rec;
    rec.overtimeaccount_nr = columns.Text(row, "overtimeaccount_nr");
    rec.user_nr = columns.Text(row, "user_nr");
    rec.username = Trim(columns.Text(row, "username"));
    rec.accounttype = static_cast<int>(columns.Integer(row, "accounttype"));
    rec.totalhours = columns.Field(row, "totalhours").AsFloat();
    rec.date_lastbooked = columns.Field(row, "date_lastbooked").AsDateTime();
    rec.date_closed = columns.Field(row, "date_closed").AsDateTime();
    std::string type;
    WTGetOvertimeAccounttypeName(rec.accounttype, type);
    // Hours get two decimals and a unit; a last booking of 0 or less shows a blank instead of a
    // date.
    node.Values = {rec.username, Hours(rec.totalhours), type,
                   rec.date_lastbooked > 0 ? DateToStr(rec.date_lastbooked) : " "};
    node.Key = rec.overtimeaccount_nr;
    node.Kind = ntotaOvertimeaccount;
    // The node holds its own copy of the record, so later calls do not depend on the dataset row.
    node.Record = rec;
}

void THLWTOvertimeaccountsList::EndRows(TqdHLListCore& core) {
    HLWTUserGroupTextsOf<TOvertimeaccountRec>(core, ntotaUser, 4);
}

std::optional<THLCellStyle> THLWTOvertimeaccountsList::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                                 int column) const {
    const TOvertimeaccountRec* r = HLOvertimeaccountRecOf(&node);
    if (!r) return std::nullopt;
    THLCellStyle style;
    // Group rows carry the same record type as accounts and are told apart by Nodetype.
    if (r->Nodetype == ntotaUser) {
        style.FontColor = kHLWTGroupColor;
        style.FontStyle = THLFontStyles{fsBold};
    } else if (column == 1) {
        style.CornerMark = true; // the hint holds the last bookings
    }
    HLWTCheckedGradient(node, style);
    return style;
}

std::optional<std::string> THLWTOvertimeaccountsList::Hint(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TOvertimeaccountRec* r = HLOvertimeaccountRecOf(&node);
    // Groups return an empty text, not nullopt, so the optional holds a value. For accounts the
    // column is ignored, and the hint is the same across the row.
    if (!r || r->Nodetype != ntotaOvertimeaccount) return std::string();
    return BookingsHint(r->overtimeaccount_nr);
}

std::string THLWTOvertimeaccountsList::BookingsHint(const std::string& overtimeaccount_nr) const {
    THLADConnection* c = fCore.Connection;
    if (!c || overtimeaccount_nr.empty()) return std::string();
    THLDBParams p;
    p.Add("ota", Variant(overtimeaccount_nr));
    std::string hint;
    // Sorted by creation date in descending order, so the limit keeps the 12 newest bookings that
    // are not cancelled.
    THLDBQueryPtr q = HLDBOpenSql(c,
                                  "select {limit(12)} totalhours, date_created, date_begin, date_end, manualentry from "
                                  "overtimes where storniert is null and overtimeaccount_nr = :ota order by "
                                  "date_created desc",
                                  p, false);
    for (; q && !q->Eof(); q->Next()) {
        // The heading waits for the first row; an account without bookings therefore has an empty
        // hint and no lone title.
        if (hint.empty()) hint = "Letzte Buchungen:";
        hint += "\r\n" + DateToStr(q->FieldByName("date_created").AsDateTime()) + ": " +
                Hours(q->FieldByName("totalhours").AsFloat());
        const TDateTime begin = q->FieldByName("date_begin").AsDateTime();
        // A begin date of 0 means no period, and the line ends after the hours.
        if (begin != 0) hint += " " + DateToStr(begin) + " - " + DateToStr(q->FieldByName("date_end").AsDateTime());
    }
    return TruncateText(hint, 1000);
}

std::string HLWTOvertimeaccountsTreeDump(const THLTreeNodes& nodes) {
    return HLWTTreeDump(nodes, [](const THLTreeNode& node) {
        const TOvertimeaccountRec* r = HLOvertimeaccountRecOf(&node);
        // Accounts are marked A and user groups U; a node without this record yields the null
        // character.
        return !r ? '\0' : r->Nodetype == ntotaUser ? 'U' : 'A';
    });
}

} // namespace hl
