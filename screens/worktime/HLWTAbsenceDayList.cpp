/*
 * Reads absence days from the database into a tree list, flat or grouped by employee or absence
 * type, and adds the list's commands, menus and stored settings. THLWTAbsenceDayList holds the
 * filters, turns them into one SQL query and makes each row into a node with a TAbsenceRec, which
 * sorting, styling and hints read later. THLWTAbsenceDayCommands attaches itself to that list,
 * supplies the acting user and the rights, and handles opening, deleting and filtering. A list
 * without an acting user reads nothing, so the commands object has to exist before the first read.
 * Messages about single absences go through the same query, narrowed to one key.
 */
#include "screens/worktime/HLWTAbsenceDayList.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreStartup.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "worktime/WTAbsences.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTFuncsCaches.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// TColor keeps blue in the high byte, so 0x800000 is a blue of 128 with no red or green.
constexpr TColor kNavy = 0x800000, kGrey = 0x808080, kSilver = 0xC0C0C0;
// RGB(225, 225, 255) and the same hue at 90 % lightness (red in the low byte).
constexpr TColor kCheckedTop = 0xFFE1E1, kCheckedBottom = 0xFFCCCC;
// Stands in for a missing name in the group rows, so days without a usable user still get a
// readable heading.
const char* const kNoUser = "< ohne Mitarbeiter >";

std::string ShortDate(TDateTime d) {
    return FormatDateTime(FormatSettings().ShortDateFormat, d);
}
// Leading blanks and dots removed.
std::string TrimName(const std::string& name) {
    // For example " . Adler" becomes "Adler", and a text of blanks and dots only becomes empty.
    // Such rests remain when the SQL name expression joins empty name parts.
    const std::size_t at = name.find_first_not_of(" .");
    return at == std::string::npos ? std::string() : name.substr(at);
}
bool Has(const std::set<int>& set, int value) {
    return set.count(value) > 0;
}

// One table drives three places: the commands that are registered, the entries of the filter menu
// and the handling in Execute. A new filter added here reaches all three.
constexpr struct {
    int Command;
    TqdHLTreeFilterDate Filter;
    const char* Caption; // empty: not in the menu
    bool SeparatorBefore;
} kDateFilters[] = {
    {pmcalFilterDateAll, hlfdDateAll, "Alle anzeigen", false},
    {pmcalFilterDateToday, hlfdDateToday, "", false},
    {pmcalFilterDateYesterday, hlfdDateYesterday, "", false},
    {pmcalFilterDateThisWeek, hlfdDateThisWeek, "", false},
    {pmcalFilterDateLastWeek, hlfdDateLastWeek, "", false},
    {pmcalFilterDateThisMonth, hlfdDateThisMonth, "Dieser Monat", true},
    {pmcalFilterDateLastMonth, hlfdDateLastMonth, "Letzter Monat", false},
    {pmcalFilterDateThisYear, hlfdDateThisYear, "Dieses Jahr", true},
    {pmcalFilterDateLastYear, hlfdDateLastYear, "Letztes Jahr", false},
    {pmcalFilterDateUserdefined, hlfdDateUserdefined, "", false},
};

} // namespace

// --- the date range ---------------------------------------------------------------------------------------------

void THLWTAbsenceDayList::SetFilterDate(TqdHLTreeFilterDate filter) {
    fFilterDate = filter;
    // The range is worked out at once, so the getters and FilterDateText are right before the next
    // read.
    HLGetFilterDateRange(filter, fFrom, fTill);
}

// Sets the range but not the kind of filter. BuildSQLOf recalculates the range for every kind
// except hlfdDateUserdefined, so the dates given here last only while that kind is set.
void THLWTAbsenceDayList::SetFilterDateRange(TDateTime from, TDateTime till) {
    fFrom = from;
    fTill = till;
}

// Derives the range from the year and, depending on ViewMode, the week or month. Values out of
// range leave the old dates untouched. As with SetFilterDateRange, the result survives the next
// query only under the user-defined filter.
void THLWTAbsenceDayList::RangeOfViewMode() {
    const int year = static_cast<int>(fYear);
    if (year < 1 || year > 9999) return;
    switch (ViewMode) {
    case hlablvmWeek:
        // Weeks are numbered from 1; the initial or an unset 0 must not reach the calendar
        // functions.
        if (fWeek < 1 || fWeek > 53) return;
        fFrom = HLWeekFirstDay(year, static_cast<int>(fWeek));
        fTill = HLWeekLastDay(year, static_cast<int>(fWeek));
        return;
    case hlablvmMonth:
        if (fMonth < 1 || fMonth > 12) return;
        fFrom = EncodeDate(year, static_cast<int>(fMonth), 1);
        // The last day depends on month and year: February gives 29 in a leap year and 28
        // otherwise.
        fTill = EncodeDate(year, static_cast<int>(fMonth), CivilDaysInMonth(year, static_cast<int>(fMonth)));
        return;
    case hlablvmYear:
        fFrom = EncodeDate(year, 1, 1);
        fTill = EncodeDate(year, 12, 31);
        return;
    }
}

// The year matters in every view mode, so the range always follows. If the week or month changes
// too, setting it afterwards brings the final range; between the two calls the new year is
// combined with the old week or month.
void THLWTAbsenceDayList::SetFilterYear(unsigned year) {
    fYear = year;
    RangeOfViewMode();
}

void THLWTAbsenceDayList::SetFilterMonth(unsigned month) {
    fMonth = month;
    // In another mode the month is only remembered and takes effect when the range is next derived
    // in month mode.
    if (ViewMode == hlablvmMonth) RangeOfViewMode();
}

void THLWTAbsenceDayList::SetFilterWeek(unsigned week) {
    fWeek = week;
    if (ViewMode == hlablvmWeek) RangeOfViewMode();
}

std::string THLWTAbsenceDayList::FilterDateText() const {
    return HLGetFilterDateText(fFilterDate, fFrom, fTill);
}

// --- rows -------------------------------------------------------------------------------------------------------

const TAbsenceRec* THLWTAbsenceDayList::Rec(const THLTreeNode& node) {
    // The pointer form of any_cast returns null, and does not throw, if the node has no record or
    // one of another type. Callers therefore test the result.
    return std::any_cast<TAbsenceRec>(&node.Record);
}

// Read clears the list while this is false, and the commands ask the same question through their
// MasterSet callback, so rows and commands agree on it.
bool THLWTAbsenceDayList::MasterSet() const {
    return IsValidGUID(MasterUser_nr) || DisplayDataWithoutMaster;
}

// The order of these calls gives the column numbers. FillNode fills Values in the same order, and
// EndRows makes group rows with the same four cells, so a new column has to be added in all three.
void THLWTAbsenceDayList::DeclareColumns(const TqdHLListCore&, THLTreeColumns& columns) {
    HLAddColumn(columns, "Datum", 140, 80, 400, Has(ColumnsAvailable, hlalcDate), hlcaLeft);
    HLAddColumn(columns, "Bezeichnung", 150, 40, -1, Has(ColumnsAvailable, hlalcAbsencename), hlcaLeft);
    HLAddColumn(columns, "Mitarbeiter", 150, 50, 300, Has(ColumnsAvailable, hlalcUsername), hlcaLeft);
    HLAddColumn(columns, "Halber Tag", 60, 50, 100, Has(ColumnsAvailable, hlalcHalfDay), hlcaLeft);
}

// Puts the grouping field first, so that the rows of one group arrive together, and then the
// chosen column. Grouping by user and sorting by name downwards gives "ad.user_nr, u.lastname desc
// , u.firstname desc ". Only a direction of 1 sorts downwards. Absence types are ordered by key
// here, while CompareNodes compares their names.
std::string HLWTAbsenceDaysSortOrder(int sortColumn, int sortDirection, int groupBy) {
    const std::string direction = sortDirection == 1 ? " desc " : " asc ";
    std::string order = groupBy == hlgbalUser          ? "ad.user_nr, "
                        : groupBy == hlgbalAbsencetype ? "ad.absencetype_nr, "
                                                       : "";
    switch (sortColumn) {
    case vtcAbsencename:
        return order + "ad.absencetype_nr" + direction;
    case vtcUsername:
        return order + "u.lastname" + direction + ", u.firstname" + direction;
    default:
        return order + "ad.itemdate" + direction;
    }
}

bool HLWTAbsenceDayEmployed(THLADConnection* connection, const std::string& user_nr, TDateTime day) {
    // Without a connection the question cannot be answered, and the day counts as employed, so the
    // row is not shown in grey.
    return !connection || WTFindEmploymentByUserNr(*connection, user_nr, day) != nullptr;
}

std::string HLWTAbsenceDayUsername(const THLUserContext* acting, const std::string& user_nr,
                                   THLADConnection* connection) {
    // An empty or zero user key gives an empty name without asking the cache.
    if (!HLCheckGuidNotEmpty(user_nr)) return std::string();
    return HLGetUsernameCached(HLGivenUser(acting), user_nr, false, false, false, connection);
}

std::string HLWTAbsenceMasterNames(const THLUserContext* acting, const std::string& user_nrs,
                                   THLADConnection* connection) {
    // Without an acting user no name is looked up and the result is empty.
    return acting ? HLGetUsername(*acting, user_nrs, false, false, true, connection) : std::string();
}

// Starts from the active days of active users and adds a condition for each filter that is set,
// every value bound as a parameter. Then it limits the rows to what the acting user may see, and
// last to a single key if one is given. The al prefixes keep the parameter names apart.
THLListSQL HLWTAbsenceDaysBuildSQL(const THLWTAbsenceDayList& l, THLDBKind kind, int sortColumn, int sortDirection,
                                   int groupBy, const std::string& key) {
    THLListSQL q;
    q.SQL = "select ad.absenceday_nr, ad.user_nr, ad.itemdate, ad.absenceblock_nr, ad.absencetype_nr, abt.category "
            "as absencetypecategory, ad.hours, " +
            SQLUserNameExpressionForKind(kind, "u.firstname", "u.lastname", "u.title", "u.nickname", false) +
            " as username from absencedays ad, users u, absencetypes abt where ad.user_nr = u.user_nr and "
            "ad.absencetype_nr = abt.absencetype_nr and ad.storniert is null and u.active = 1 ";
    // The order is set before the conditions, so each later SQLAddWhere works on a text that
    // already ends in an ORDER BY and has to put its condition in front of it.
    q.SQL = SQLSetOrderBy(q.SQL, HLWTAbsenceDaysSortOrder(sortColumn, sortDirection, groupBy));
    THLDBParams& p = q.Params;
    const auto add = [&](const std::string& condition) { q.SQL = SQLAddWhere(q.SQL, condition); };
    // Turns a list of keys into one bracketed OR group with numbered parameters. Two master
    // employees give (ad.user_nr = :almu1) OR (ad.user_nr = :almu2). The outer brackets are needed
    // because the group is joined to other conditions. An empty list adds no condition at all.
    const auto keys = [&](const std::string& list, const char* field, const char* prefix) {
        std::string any;
        int n = 0;
        for (const std::string& nr : WTGuidList(list)) {
            const std::string name = prefix + std::to_string(++n);
            p.Add(name, Variant(nr));
            any += (any.empty() ? "" : " OR ") + std::string(" (") + field + " = :" + name + ") ";
        }
        if (!any.empty()) add("(" + any + ")");
    };
    if (!l.IgnoreUserMaster) keys(l.MasterUser_nr, "ad.user_nr", "almu");
    // Finds the text anywhere in the first name, last name or nickname. Both sides are turned to
    // upper case with the ODBC escape, so the result does not depend on the database's own case
    // rules.
    if (!l.FilterUsername.empty()) {
        p.Add("alname", Variant("%" + l.FilterUsername + "%"));
        add("({fn ucase(u.firstname)} like {fn ucase(:alname)} or {fn ucase(u.lastname)} like {fn ucase(:alname)} "
            "or {fn ucase(u.nickname)} like {fn ucase(:alname)})");
    }
    // A date of 0 or less means that this end of the range is open.
    if (l.FilterDateFrom() > 0) {
        p.Add("alfrom", Variant::FromDateTime(std::floor(l.FilterDateFrom())), TFieldType::ftDateTime);
        add("ad.itemdate >= :alfrom");
    }
    if (l.FilterDateTill() > 0) {
        // The upper end is the start of the next day, and the comparison excludes it. A till value
        // of 45000.5 becomes "< 45001", so entries at any time of day 45000 are included.
        p.Add("altill", Variant::FromDateTime(std::floor(l.FilterDateTill()) + 1), TFieldType::ftDateTime);
        add("ad.itemdate < :altill");
    }
    keys(l.FilterAbsencetype_Nr, "ad.absencetype_nr", "alat");
    if (l.FilterAbsencetypeCategory != wtatcNone) {
        p.Add("alcat", Variant(static_cast<std::int64_t>(l.FilterAbsencetypeCategory)));
        add("abt.category = :alcat");
    }
    // Visibility: without master employees only the employees the acting user may see.
    if (l.IgnoreUserMaster || WTGuidList(l.MasterUser_nr).empty()) {
        // Without an acting user the rights are checked against an empty context instead of a null
        // pointer.
        static const THLUserContext nobody;
        const THLUserContext& acting = l.Acting ? *l.Acting : nobody;
        const THLWTAbsencesVisibility& v = l.Visibility;
        const bool company = HLUserHasRightByRules(acting, hlrights::SeeAbsencesOfCompany);
        const bool workgroups = HLUserHasRightByRules(acting, hlrights::SeeAbsencesOfWorkgroups);
        const bool leader = HLUserHasRightByRules(acting, hlrights::WorkgroupLeaderSeesAbsencesOfStaff);
        const bool supervisor = HLUserHasRightByRules(acting, hlrights::SupervisorSeesAbsencesOfStaff);
        // Limits the rows to the acting user's own days. It is the fallback wherever the mode is
        // not backed by the right that belongs to it.
        const auto own = [&] {
            p.Add("alown", Variant(acting.UserNr));
            add("ad.user_nr = :alown");
        };
        const auto condition = [&](const THLSQLWorkgroupCondition& c) { WTAddSQLCondition(q, c); };
        if (v.WorkgroupsActive) {
            // Each mode needs its own right. The mode hlvmWorkgroup without
            // SeeAbsencesOfWorkgroups, for example, passes the first two branches, is not among
            // the exceptions of the last one and so ends at own().
            if (v.Mode == hlvmWorkgroup && workgroups)
                condition(HLBuildSQLWorkgroupUsersFilter(acting, "u", std::string(), std::string(), p));
            else if (v.MultiWorkgroups && v.Mode == hlvmInChargeOfWorkgroup && leader)
                condition(HLBuildSQLInChargeOfWorkgroupUsersFilter(acting, "u", std::string(), std::string(), p));
            else if (!((v.Mode == hlvmInChargeOfWorkgroup && leader) ||
                       (v.Mode == hlvmInChargeOfEmployee && supervisor) || (v.Mode == hlvmAll && company)))
                own();
        } else if (!(v.Mode != hlvmOwn && v.Mode != hlvmNotInitialized &&
                     (company || workgroups || leader || supervisor))) {
            // Without workgroups only the user's own days are shown if the mode is hlvmOwn or not
            // initialized, or if the user has none of the four rights.
            own();
        }
        // Staff are found in two ways, each with an employment valid today: the acting user is one
        // of the two supervisors in the employment itself, or one of the two of its department,
        // which must be active. An end date of today still counts as valid.
        if (v.Mode == hlvmInChargeOfEmployee && supervisor) {
            // Date() carries no time of day, so an employment that begins or ends today passes
            // both comparisons.
            p.Add("altoday", Variant::FromDateTime(Date()), TFieldType::ftDateTime);
            p.Add("alsuper", Variant(acting.UserNr));
            const std::string valid = " and em.user_nr = u.user_nr and em.date_start <= :altoday and (em.date_end is "
                                      "null or em.date_end >= :altoday)";
            add("((u.user_nr in (select distinct em.user_nr from employments em  where em.storniert is null and  "
                "(em.supervisor_nr = :alsuper or em.supervisor2_nr = :alsuper) " +
                valid +
                ")) OR ((u.user_nr in (select distinct em.user_nr from employments em, departments dep "
                " where em.storniert is null and dep.storniert is null and em.department_nr = dep.department_nr and "
                "dep.active = 1  and (dep.supervisor_nr = :alsuper or dep.supervisor2_nr = :alsuper) " +
                valid + "))))");
        }
    }
    // The other filters stay in force together with the key. A day outside the current date range
    // or visibility therefore gives no row, even when it is asked for by key.
    if (!key.empty()) {
        p.Add("alkey", Variant(key));
        add("ad.absenceday_nr = :alkey");
    }
    return q;
}

THLListSQL THLWTAbsenceDayList::BuildSQL(const TqdHLListCore& list) {
    return BuildSQLOf(list, std::string());
}

// Brings everything that may have changed since the last query up to date before the text is
// built: the date range, the visibility mode and the workgroup mode. Read and AddAbsenceEntry both
// come through here, so a full read and a single row follow the same rules.
THLListSQL THLWTAbsenceDayList::BuildSQLOf(const TqdHLListCore& list, const std::string& absenceday_nr) {
    // The named filter's range as of today; the user-defined one keeps its range.
    if (fFilterDate != hlfdDateUserdefined) HLGetFilterDateRange(fFilterDate, fFrom, fTill);
    // Taken from the list each time, since the user can switch the mode. WorkgroupsActive, in
    // contrast, is set once in the constructor of the commands.
    Visibility.Mode = list.Visibilitymode();
    Visibility.MultiWorkgroups = HLWTSystemWorkgroupMode(list) == hlwmMultiWorkgroup;
    return HLWTAbsenceDaysBuildSQL(*this, HLDBGetDatabaseType(list.Connection), list.Header().SortColumn,
                                   list.Header().SortDirection, GroupBy(), absenceday_nr);
}

bool THLWTAbsenceDayList::Read(TqdHLListCore& list, const std::string& guid) {
    // Returns without touching the rows that are shown.
    if (!Acting || Acting->UserNr.empty()) return false;
    if (!MasterSet()) {
        // With no master employee the rows of the previous one must not stay, so the tree is
        // emptied and the status line brought up to date, though nothing was read.
        list.ChangeRows([&] { list.ChangingNodes().Clear(); });
        list.DisplayStatus();
        return false;
    }
    return IHLListDefinition::Read(list, guid);
}

// Finds or creates the group row for a data row. Null means no parent, so without grouping each
// day stands at the top level.
THLTreeNode* THLWTAbsenceDayList::ParentOfRow(TqdHLListCore& list, THLDataSet& row) {
    const int group = GroupBy();
    if (group != hlgbalUser && group != hlgbalAbsencetype) return nullptr;
    TAbsenceRec rec;
    rec.user_nr = row.FieldByName("user_nr").AsString();
    const std::string name = TrimName(row.FieldByName("username").AsString());
    const std::string userText = name.empty() ? std::string(kNoUser) : name;
    rec.username = HLCheckGuidNotEmpty(rec.user_nr) ? userText : std::string(kNoUser);
    std::string caption;
    if (group == hlgbalUser) {
        rec.Nodetype = ntablUser;
        rec.groupby = userText;
        rec.groupbytext = rec.username;
        caption = rec.groupbytext;
    } else {
        rec.Nodetype = ntablAbsencetype;
        rec.absencetype_nr = row.FieldByName("absencetype_nr").AsString();
        // The group is identified by the type's key, while its caption is the type's name.
        rec.groupby = rec.groupbytext = rec.absencetype_nr;
        rec.absencetext = GetAbsencetypeName(rec.absencetype_nr, true);
        caption = rec.absencetext;
    }
    THLTreeNode* node = HLWTGroupNode(list.ChangingNodes(), rec.groupby, caption, rec.Nodetype);
    // A node that already has a record was made for an earlier row of the same group and stays as
    // it is; only a new one gets its record here.
    if (!node->Record.has_value()) {
        node->ImageIndex = -1;
        node->Record = std::move(rec);
    }
    return node;
}

// Copies the row into a record and derives the cell texts from it. The cells hold text only, so
// sorting and styling work on the record.
void THLWTAbsenceDayList::FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) {
    TAbsenceRec r;
    const auto text = [&](const char* field) { return row.FieldByName(field).AsString(); };
    r.Absenceday_Nr = text("absenceday_nr");
    r.user_nr = text("user_nr");
    r.itemdate = row.FieldByName("itemdate").AsDateTime();
    r.absenceblock_nr = text("absenceblock_nr");
    r.absencetype_nr = text("absencetype_nr");
    r.hours = row.FieldByName("hours").AsFloat();
    r.absencetext = GetAbsencetypeName(r.absencetype_nr, true);
    r.isabsencehalfday = IsAbsencetypeHalfday(r.absencetype_nr);
    r.username = Username(Acting, r.user_nr, list.Connection);
    // The name from the query is used only if the lookup gives none, without the leading blanks
    // and dots.
    if (r.username.empty()) r.username = TrimName(text("username"));
    // The time of day is cut off, since the employment is looked up for the day.
    r.hasnoemployment = !HasEmployment(list.Connection, r.user_nr, DateOf(r.itemdate));
    node.Key = r.Absenceday_Nr;
    node.Kind = ntablAbsence;
    // The cells are in the order of DeclareColumns. The date cell begins with the short weekday
    // and a full stop, followed by the date in the user's short format.
    node.Values = {FormatDateTime("ddd", r.itemdate) + ". " + ShortDate(r.itemdate), r.absencetext, r.username,
                   r.isabsencehalfday || r.isholidayhalfday ? "J" : "N"};
    // The record is moved last, because the cell texts above are still read from it.
    node.Record = std::move(r);
}

// Writes captions and counts into the group rows after the rows are in, since the number of
// children is known only then.
void THLWTAbsenceDayList::EndRows(TqdHLListCore& list) {
    int first = HLFirstVisibleColumn(list.Columns());
    // If no column is visible the search gives a negative number, and the first cell is used so
    // that the index stays valid.
    if (first < 0) first = 0;
    const std::size_t at = static_cast<std::size_t>(first);
    list.ChangeRows([&] {
        for (auto& top : list.ChangingNodes().Root().Children) {
            const TAbsenceRec* group = Rec(*top);
            // Without grouping the top level consists of absence days, whose cells must not be
            // overwritten.
            if (!group || group->Nodetype == ntablAbsence) continue;
            // All four cells are cleared first, so a caption does not remain in its old cell when
            // another column becomes the first visible one.
            top->Values.assign(4, std::string());
            top->Values[at] = group->Nodetype == ntablUser ? group->groupbytext : group->absencetext;
            top->StaticTexts.assign(4, std::string());
            // A group with three days shows "(3)" beside its caption; an empty one shows no
            // number.
            if (!top->Children.empty()) top->StaticTexts[at] = "(" + std::to_string(top->Children.size()) + ")";
        }
    });
}

int THLWTAbsenceDayList::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TAbsenceRec *ra = Rec(a), *rb = Rec(b);
    if (!ra || !rb) return 0;
    switch (column) {
    case vtcDate: {
        // Compares whole days, so two entries of the same day are equal whatever their time.
        const double d = std::floor(ra->itemdate) - std::floor(rb->itemdate);
        return d > 0 ? 1 : d < 0 ? -1 : 0;
    }
    case vtcAbsencename:
        return HLCompareTextUserLocale(ra->absencetext, rb->absencetext);
    case vtcUsername:
        return HLCompareTextUserLocale(ra->username, rb->username);
    default:
        // Equal for the other columns, so a click on the half-day column leaves the order to the
        // query.
        return 0;
    }
}

// Combines two independent parts: the font depends on the kind of row, the gradient on its check
// box. A ticked group row therefore gets both, and a row with neither returns nothing and keeps
// the list's default look.
std::optional<THLCellStyle> THLWTAbsenceDayList::CellStyle(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TAbsenceRec* r = Rec(node);
    if (!r) return std::nullopt;
    THLCellStyle s;
    bool styled = false;
    if (r->Nodetype != ntablAbsence) {
        s.FontColor = kNavy;
        s.FontStyle = THLFontStyles{fsBold};
        styled = true;
    } else if (r->hasnoemployment) {
        s.FontColor = kGrey;
        s.Blend(kSilver, 20);
        styled = true;
    }
    if (node.CheckState == csCheckedNormal || node.CheckState == csCheckedPressed) {
        s.GradientTop = kCheckedTop;
        s.GradientBottom = kCheckedBottom;
        styled = true;
    }
    if (!styled) return std::nullopt;
    return s;
}

std::optional<std::string> THLWTAbsenceDayList::Hint(const TqdHLListCore&, const THLTreeNode& node, int column) const {
    const TAbsenceRec* r = Rec(node);
    // A negative column would turn into a huge index in the cast, so it is read as column 0.
    std::string hint = node.Value(static_cast<std::size_t>(std::max(column, 0)));
    // The note also explains the grey text that CellStyle gives these rows.
    if (r && r->Nodetype == ntablAbsence && r->hasnoemployment)
        hint += (hint.empty() ? "" : "\n") + std::string("Keine Beschäftigung vorhanden");
    return HLWTCutText(hint, 1000);
}

// --- commands ---------------------------------------------------------------------------------------------------

THLWTListDescriptor WTAbsenceDayListDescriptor() {
    THLWTListDescriptor d;
    d.ItemType = hlitAbsence;
    d.ObjectName = "Abwesenheit";
    d.Article = "die";
    d.ObjectNamePlural = "Abwesenheiten";
    d.NewMenuCaption = "&Neue Abwesenheit";
    d.RightView = hlrights::ViewAbsences;
    d.RightCreate = hlrights::NewAbsence;
    d.RightEdit = hlrights::EditAbsences;
    d.RightDelete = hlrights::DeleteAbsences;
    d.Ids.New = pmcalNew;
    d.Ids.Edit = pmcalEdit;
    d.Ids.Delete = pmcalDelete;
    d.Ids.Print = pmcalPrint;
    d.Ids.Refresh = pmcalRefresh;
    d.Ids.ExpandAll = pmcalExpandAll;
    d.Ids.CollapseAll = pmcalCollapseAll;
    d.Ids.GroupByMenu = pmcalGroupByOpenPopupmenu;
    // Each entry ties a command to the grouping value that ParentOfRow and the sort order compare
    // with, and to its menu caption.
    d.Groupings = {{pmcalGroupByNone, hlgbalNone, "&Keine"},
                   {pmcalGroupByUser, hlgbalUser, "Mitarbeiter"},
                   {pmcalGroupByAbsencetype, hlgbalAbsencetype, "Abwesenheitsart"}};
    // Only absence days are records of this list; the two kinds of group rows are not named here.
    d.RecordKinds = {ntablAbsence};
    return d;
}

// Connects the commands with the list. The list keeps plain pointers to this object and to the
// user, and the callbacks below capture this, so the list must not be read once either of the two
// is gone.
THLWTAbsenceDayCommands::THLWTAbsenceDayCommands(TqdHLListCore& core, THLWTAbsenceDayList& list,
                                                 const THLUserContext& user, THLADConnection& connection)
    : THLWTListKit(core, WTAbsenceDayListDescriptor(), user), fList(list), fConnection(connection) {
    fList.Kit = this;
    fList.Acting = &user;
    // The same four rights are checked again in HLWTAbsenceDaysBuildSQL. A change here has to be
    // made there as well, or the modes offered and the rows shown no longer match.
    core.VisibilityRights.All = hlrights::SeeAbsencesOfCompany;
    core.VisibilityRights.Workgroup = hlrights::SeeAbsencesOfWorkgroups;
    core.VisibilityRights.InChargeOfWorkgroupUsers = hlrights::WorkgroupLeaderSeesAbsencesOfStaff;
    core.VisibilityRights.InChargeOfEmployee = hlrights::SupervisorSeesAbsencesOfStaff;
    // Read once here; a change of the system setting reaches the list only with a new commands
    // object.
    fList.Visibility.WorkgroupsActive = HLWorkgroupsActive(SystemSettings());
    MasterSet = [this] { return fList.MasterSet(); };
    // A new block of the first master employee, of vacation, without dates.
    OpenNew = [this](std::string& key) {
        key.clear();
        const std::vector<std::string> masters = WTGuidList(fList.MasterUser_nr);
        // Without a master employee the block is opened with an empty user.
        return NewBlock(key, masters.empty() ? std::string() : masters.front(), std::string(WTAbsencetypeUrlaubNr));
    };
    // The block of the absence day, with the edit right.
    OpenEdit = [this](const std::string& key) {
        // The right is checked again at the moment of opening, whatever state the button had.
        if (!Right(hlrights::EditAbsences)) return false;
        const THLTreeNode* node = fCore.Nodes().Find(key);
        const TAbsenceRec* r = node ? THLWTAbsenceDayList::Rec(*node) : nullptr;
        // A day belongs to a block, and it is the block that is edited. A day without one, or a
        // key that is no longer in the tree, gives false.
        return r && HLCheckGuidNotEmpty(r->absenceblock_nr) && EditBlock(r->absenceblock_nr);
    };
    DeleteInDB = [this](const std::string& key) { return CancelAbsenceDay(fConnection, fUser, key); };
    // The date column is wider under groups.
    fEvents += core.ReadFinished.Connect([this] { fCore.ColumnResized(vtcDate, GroupBy != hlgbalNone ? 160 : 100); });
}

// Refresh and the options are offered in any case. A read-only list loses new, edit and delete but
// keeps printing, which changes nothing.
std::vector<int> THLWTAbsenceDayCommands::AvailableCommands() const {
    std::vector<int> set = {pmcalRefresh, pmcalOptionsOpenPopupMenu};
    if (!fCore.ReadOnly) {
        if (Right(hlrights::NewAbsence) && !fCore.HasOption(hlopActionDisabledNew)) set.push_back(pmcalNew);
        if (Right(hlrights::EditAbsences) && !fCore.HasOption(hlopActionDisabledEdit)) set.push_back(pmcalEdit);
        if (Right(hlrights::DeleteAbsences) && !fCore.HasOption(hlopActionDisabledDelete)) set.push_back(pmcalDelete);
    }
    if (Right(hlrights::ViewAbsences) && !fCore.HasOption(hlopActionDisabledPrint)) set.push_back(pmcalPrint);
    if (Has(fList.OptionsExt, hloealShowGroupBy))
        set.insert(set.end(), {pmcalExpandAll, pmcalCollapseAll, pmcalGroupByOpenPopupmenu});
    if (Has(fList.OptionsExt, hloealShowDateFilter)) set.push_back(pmcalFilterDateOpenPopupmenu);
    return set;
}

bool THLWTAbsenceDayCommands::CheckEnabled(int command) const {
    if (command == pmcalEdit) {
        const THLTreeNode* node = FocusedRecord();
        const TAbsenceRec* r = node ? THLWTAbsenceDayList::Rec(*node) : nullptr;
        // An absence day can be edited only through its block, so the command stays off for a day
        // without one, and also in a read-only list.
        return !fCore.HasOption(hlopActionDisabledEdit) && r && !fCore.ReadOnly &&
               (Right(hlrights::EditAbsences) || Right(hlrights::NewAbsence)) &&
               HLCheckGuidNotEmpty(r->absenceblock_nr);
    }
    return THLWTListKit::CheckEnabled(command);
}

bool THLWTAbsenceDayCommands::CheckVisible(int command) const {
    // The option of the list and the user's choice of toolbar buttons must both allow the button.
    if (command == pmcalFilterDateOpenPopupmenu)
        return Has(fList.OptionsExt, hloealShowDateFilter) && fCore.IsToolbarButtonVisible(command);
    if (command == pmcalGroupByOpenPopupmenu)
        return Has(fList.OptionsExt, hloealShowGroupBy) && fCore.IsToolbarButtonVisible(command);
    return THLWTListKit::CheckVisible(command);
}

void THLWTAbsenceDayCommands::AddCommands(THLListCommands& table) {
    const std::vector<int> available = AvailableCommands();
    // The drop-down button exists only if the list has the date filter option, while the single
    // filter commands further down are registered regardless.
    if (std::find(available.begin(), available.end(), pmcalFilterDateOpenPopupmenu) != available.end()) {
        THLListCommand& c = AddCommand(table, pmcalFilterDateOpenPopupmenu, "Datumsfilter", "Filter auf Datumsbereich",
                                       16, hlcpFilterToolbar);
        c.Style = hlcsDropDown;
        c.Enabled = nullptr;
        // Menu and image are asked for through callbacks, so the tick and the picture follow the
        // filter that is set at that moment.
        c.Menu = [this](const TqdHLListCore&) { return DropDownMenu(pmcalFilterDateOpenPopupmenu); };
        c.Image = [this](const TqdHLListCore&, const THLListCommand&) { return HLFilterDateImage(fList.FilterDate()); };
        // Right of the grouping button, before the separator that ends the filter toolbar's group.
        if (table.size() >= 2 && table[table.size() - 2].Style == hlcsSeparator) {
            THLListCommand moved = std::move(table.back());
            // Taken off before the insertion, so that end() - 1 points to the separator and not to
            // the entry that was moved from.
            table.pop_back();
            table.insert(table.end() - 1, std::move(moved));
        }
    }
    AddCommand(table, pmcalOptionsOpenPopupMenu, std::string(), std::string(), -1, hlcpNone).Enabled = nullptr;
    AddCommand(table, pmcalExportToExcel, std::string(), std::string(), -1, hlcpNone);
    // Filters without a menu caption, such as today or last week, get a command too, so they can
    // still be run by their number.
    for (const auto& d : kDateFilters)
        AddCommand(table, d.Command, std::string(), std::string(), -1, hlcpNone).Enabled = nullptr;
}

THLMenuItems THLWTAbsenceDayCommands::DateFilterMenu() const {
    THLMenuItems items;
    for (const auto& d : kDateFilters) {
        if (!*d.Caption) continue;
        if (d.SeparatorBefore || d.Filter == hlfdDateThisMonth) items.push_back(HLMenuSeparator());
        // The filter in force is marked in the menu.
        items.push_back(HLMenuItem(d.Caption, d.Command, std::string(), fList.FilterDate() == d.Filter, 3));
    }
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

THLMenuItems THLWTAbsenceDayCommands::DropDownMenu(int command) const {
    THLMenuItems items;
    switch (command) {
    case pmcalOptionsOpenPopupMenu:
        // The title is added only when the toolbar buttons show no captions, as the menu would
        // otherwise not say what it belongs to.
        if (!fCore.Toolbars.MainCaptions) HLMenuInsertTitle(items, "Optionen");
        return items;
    case pmcalFilterDateOpenPopupmenu:
        if (!fCore.Toolbars.FilterCaptions) HLMenuInsertTitle(items, "Datumsfilter");
        // The temporary list lives until the loop ends, so its entries can be moved out.
        for (THLMenuItem& item : DateFilterMenu()) items.push_back(std::move(item));
        return items;
    default:
        return THLWTListKit::DropDownMenu(command);
    }
}

std::optional<THLMenuItems> THLWTAbsenceDayCommands::ContextMenu(const TqdHLListCore& core, int column) const {
    std::optional<THLMenuItems> items = THLWTListKit::ContextMenu(core, column);
    // With a main toolbar the filter can be reached there, and the menu stays as the base class
    // built it.
    if (!items || fCore.Toolbars.HasMain) return items;
    // Without toolbar the date filter is a sub-menu beside the grouping.
    THLMenuItem dates = HLMenuItem("Datumsfilter", -1, std::string(), false, 0, 16);
    dates.Items = DateFilterMenu();
    for (std::size_t i = 0; i < items->size(); ++i)
        if ((*items)[i].Caption == "&Gruppierung") {
            // The grouping entry is found by its exact caption, mnemonic sign included. If it is
            // missing or named differently, the sub-menu goes to the end. The function returns at
            // once, since dates has been moved from.
            items->insert(items->begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(dates));
            return items;
        }
    items->push_back(std::move(dates));
    return items;
}

// Returns true if the command belongs to this list. The date filters are looked up in the table
// first, then the drop-down buttons.
bool THLWTAbsenceDayCommands::Execute(int command, const std::string&) {
    for (const auto& d : kDateFilters)
        if (d.Command == command) {
            fList.SetFilterDate(d.Filter);
            // Called after the new range is set but before the rows are read, so a host can take
            // over the dates first.
            if (OnFilterDateChanged) OnFilterDateChanged();
            fCore.Read(KeyOr(std::string()));
            return true;
        }
    switch (command) {
    case pmcalOptionsOpenPopupMenu:
    case pmcalFilterDateOpenPopupmenu:
        fCore.DropDownRequested(command);
        return true;
    case pmcalExportToExcel:
        return true; // the list offers no export
    default:
        return false;
    }
}

// Joins the keys of the selected days with semicolons. Selected group rows are left out, and
// without a selection the result is empty.
std::string THLWTAbsenceDayCommands::SelectedListAbsenceday_Nr() const {
    std::string keys;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (node->Selected && IsRecord(*node)) keys += (keys.empty() ? "" : ";") + node->Key;
    return keys;
}

// Deletes the selected rows, or the focused one if none is selected, after one question for all of
// them. Returns true if at least one day was cancelled.
bool THLWTAbsenceDayCommands::DeleteSelected(bool ask) {
    std::vector<const THLTreeNode*> selected;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (node->Selected) selected.push_back(node);
    if (selected.empty())
        if (const THLTreeNode* focused = FocusedRecord()) selected.push_back(focused);
    // The keys are copied as text because removing nodes in the loop below would leave the
    // collected pointers dangling.
    std::vector<std::string> keys;
    for (const THLTreeNode* node : selected)
        if (IsRecord(*node)) keys.push_back(node->Key);
    if (keys.empty()) return false;
    if (ask) {
        std::string question;
        // A single row is named in the question by its date and type; several are given only as a
        // number.
        if (selected.size() == 1) {
            const TAbsenceRec* r = THLWTAbsenceDayList::Rec(*selected.front());
            const std::string entry =
                r ? ShortDate(r->itemdate) + " " + HLWTCutText(r->absencetext, 80) : selected.front()->Value(0);
            question = "Wollen Sie die Abwesenheit\r\n\r\n\"" + entry + "\"\r\n\r\nwirklich löschen?";
        } else {
            question = "Wollen Sie die " + std::to_string(selected.size()) + " Abwesenheiten wirklich löschen?";
        }
        if (!HLShowQuestionOnForm(Owner, question, "Abwesenheit löschen", std::string(), 0, "icoDelete")) return false;
    }
    bool result = false;
    std::string next;
    for (const std::string& key : keys) {
        const bool cancelled = DeleteInDB && (*DeleteInDB)(key);
        // A day that could not be cancelled stays in the list, and the loop goes on with the
        // others.
        if (!cancelled) continue;
        result = true;
        if (const THLTreeNode* node = fCore.Nodes().Find(key)) {
            const THLTreeNode* after = fCore.RemoveNodeAndFocusNext(*node);
            // If the next row is itself about to be deleted, its own removal sets a new successor,
            // so after the loop the value comes from the last row removed.
            next = after ? after->Key : std::string();
        }
        // Tells the other open lists that this day is gone.
        Send(hlicsDelete, key);
    }
    fCore.ClearSelection(true);
    // Group rows that have lost their last day would otherwise remain as the only content.
    if (RecordCount() == 0 && !fCore.Nodes().Empty()) fCore.ChangeRows([this] { fCore.ChangingNodes().Clear(); });
    if (const THLTreeNode* node = fCore.Nodes().Find(next)) {
        // Selection comes after ClearSelection above, which would undo it.
        fCore.SetNodeState(*node, true, true);
        fCore.SetFocusedKey(next);
    } else {
        fCore.SetFocusedKey(std::string());
    }
    fCore.DisplayStatus();
    return result;
}

// Handles news about a single absence by reading just that row. Messages of other types, for the
// whole list, sent by this object itself or arriving before the first read go to the base class.
void THLWTAbsenceDayCommands::ItemChanged(THLItemType type, THLItemChangedState& state, const std::string& nr,
                                          const std::string& data, const THLItemChangedReceiver* self) {
    const bool single = state != hlicsRereadList && state != hlicsGoto && state != hlicsDelete &&
                        state != hlicsDisplayStatus && state != hlicsHandled;
    if (type != hlitAbsence || !single || self == this || !fRead) {
        THLWTListKit::ItemChanged(type, state, nr, data, self);
        return;
    }
    // The selection is kept only for hlicsUpdateAndKeepSelection, and the row is selected and
    // focused only for hlicsUpdateAndSelect.
    AddAbsenceEntry(nr, state != hlicsUpdateAndKeepSelection, state == hlicsUpdateAndSelect);
}

// Reads one day again and shows it in the tree. Returns what ReadEntry reports, and false at once
// for an empty key.
bool THLWTAbsenceDayCommands::AddAbsenceEntry(const std::string& key, bool clearSel, bool selectItem) {
    if (key.empty()) return false;
    // The query keeps the filters of the list, so an absence that lies outside them is not brought
    // in.
    const bool read = ReadEntry(fList, key, fList.BuildSQLOf(fCore, key));
    if (clearSel) fCore.ClearSelection(true);
    // The row may be missing after the read because a filter excludes it; the selection then stays
    // as the step before left it.
    if (selectItem)
        if (const THLTreeNode* node = fCore.Nodes().Find(key)) {
            fCore.SetNodeState(*node, true, true);
            fCore.SetFocusedKey(key);
        }
    fCore.DisplayStatus();
    return read;
}

void THLWTAbsenceDayCommands::ReadUserparams(TqdMemIniFile& store, const std::string& section) {
    // The base class goes first, because the visibility it restores for the columns is corrected
    // below.
    THLWTListKit::ReadUserparams(store, section);
    // The date and the name cannot be hidden: shown again whenever the list has them.
    for (const auto& [column, available] : {std::pair{vtcDate, hlalcDate}, std::pair{vtcAbsencename, hlalcAbsencename}})
        if (Has(fList.ColumnsAvailable, available) && static_cast<std::size_t>(column) < fCore.Columns().size() &&
            !fCore.Columns()[static_cast<std::size_t>(column)].Visible)
            fCore.SetColumnVisible(column, true);
    // A missing entry reads as 0. Numbers outside the known filters, as a damaged or foreign
    // settings file may hold, fall back to showing all dates before the cast to the enumeration.
    const std::int64_t filter = store.ReadInteger(section, "FilterDate", 0);
    fList.SetFilterDate(filter >= hlfdDateAll && filter <= hlfdDateUserdefined
                            ? static_cast<TqdHLTreeFilterDate>(filter)
                            : hlfdDateAll);
}

void THLWTAbsenceDayCommands::WriteUserparams(TqdMemIniFile& store, const std::string& section) {
    THLWTListKit::WriteUserparams(store, section);
    // Stores the number of the filter, which ReadUserparams reads back as an integer, so the
    // values of the enumeration must keep their numbers. The dates of a user-defined range are not
    // written here.
    store.WriteString(section, "FilterDate", std::to_string(static_cast<int>(fList.FilterDate())));
}

} // namespace hl
