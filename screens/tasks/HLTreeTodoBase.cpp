/*
 * Turns the settings of a task list (grouping, sorting, filters, masters, rights) into the SQL
 * statement that reads it, and into the column table, captions and new-task defaults that go with
 * them. BuildSQL is the centre: it joins the tables, takes its order from GetSQLSortOrder, then
 * adds the conditions for search, dates, projects, security level and visibility, with their
 * values bound as named parameters. User, rights, modules and clock come from Env.Context, so Env
 * has to be filled before columns are fitted or a statement is built. ReadUserparams and
 * WriteUserparams carry part of the settings to and from an ini store. The caption methods
 * describe the same members BuildSQL filters by, so a new filter value needs its text here too.
 */
#include "screens/tasks/HLTreeTodoBase.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "ui/qdListViewNodeRecords.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hl {

namespace {

constexpr int kNone = 0;

// The Monday of the day's week.
TDateTime WeekStart(TDateTime day) {
    // Drops the time of day, so every moment of one day gives the same Monday.
    const auto days = static_cast<long long>(std::floor(day));
    // Day 2 of the TDateTime count is a Monday, and (2 + 5) % 7 is 0, so the remainder is the
    // number of days since Monday. Day 45000, a Wednesday, has 45005 % 7 = 2 and gives 44998. The
    // sum has to stay at 0 or above, since a negative remainder would move the result forward.
    return static_cast<TDateTime>(days - ((days + 5) % 7));
}

} // namespace

// Builds the table once, on the first call, and hands out the same array afterwards. The rows
// stand in index order: GetSQLSortOrder counts on the first user field being row 22, counted from
// 0, and HLTodoColumnDisplayOrder on the subject being row 12. A column put in between shifts both
// numbers.
const std::array<THLTodoColumnDef, kHLTodoColumnCount>& HLTodoColumns() {
    using R = const char*;
    // The right carried by the needed and the remaining minutes, since the remaining minutes would
    // give away the needed ones. The table keeps the pointer, not a copy of the text.
    const R needed = hlrights::TimeSumsVisible;
    static const std::array<THLTodoColumnDef, kHLTodoColumnCount> columns{{
        {vtcCategory, "Kategorie", 100, kNone, kNone, hltcCategory, -1, hltcaLeft, nullptr, false},
        {vtcTodoNumber, "ID", 60, 40, kNone, hltcTodoNumber, -1, hltcaLeft, nullptr, false},
        {vtcDateDone, "Erledigt am", 120, 20, kNone, hltcDoneDate, -1, hltcaLeft, nullptr, false},
        {vtcDateDue, "Fällig am", 90, 20, kNone, hltcDueDate, -1, hltcaLeft, nullptr, false},
        {vtcDateStart, "Erledigen ab", 90, 20, kNone, hltcStartDate, -1, hltcaLeft, nullptr, false},
        {vtcDateCreated, "Erstellt am", 90, 20, kNone, hltcDate, -1, hltcaLeft, nullptr, false},
        {vtcUser, "Bearbeiter", 100, 50, 300, hltcUser, -1, hltcaLeft, nullptr, false},
        {vtcCreator, "Ersteller", 100, 50, 300, hltcCreator, -1, hltcaLeft, nullptr, false},
        {vtcTaskstate, "Status", 24, 24, kNone, hltcTaskstate, 2, hltcaLeft, nullptr, false},
        {vtcTaskstateComment, "Bemerkung", 150, 20, kNone, hltcTaskstateComment, -1, hltcaLeft, nullptr, false},
        {vtcProgress, "Fortschritt", 70, 20, kNone, hltcProgress, -1, hltcaLeft, nullptr, false},
        {vtcPriority, "Priorität", 20, 20, kNone, hltcPriority, 105, hltcaLeft, nullptr, false},
        {vtcSubject, "Betreff", 200, 100, 800, hltcSubject, -1, hltcaLeft, nullptr, true},
        {vtcMinutesEstimated, "Geschätzt", 65, 20, 100, hltcMinutesEstimated, -1, hltcaRight, nullptr, false},
        {vtcMinutesNeeded, "Benötigt", 60, 20, 100, hltcMinutesNeeded, -1, hltcaRight, needed, false},
        {vtcMinutesLeft, "Verbleibend", 70, 20, 100, hltcMinutesLeft, -1, hltcaRight, needed, false},
        {vtcText, "Text", 800, 100, kNone, hltcText, -1, hltcaLeft, nullptr, true},
        {vtcProject, "Projektname", 200, 100, 800, hltcProjectname, -1, hltcaLeft, nullptr, false},
        {vtcTodoGroup, "Aufgabenpaket", 200, 20, kNone, hltcTodoGroup, -1, hltcaLeft, nullptr, false},
        {vtcLastChange, "Letzte Änderung", 120, 20, kNone, hltcLastChange, -1, hltcaLeft, nullptr, false},
        {vtcNoteCount, "Notizen", 24, 20, kNone, hltcNoteCount, 42, hltcaCenter, nullptr, false},
        {vtcAttachmentCount, "Anhänge", 24, 20, kNone, hltcAttachmentCount, 239, hltcaCenter, nullptr, false},
        {vtcUserdefined1, "", 120, 50, kNone, hltcUserDefined1, -1, hltcaLeft, nullptr, false},
        {vtcUserdefined2, "", 120, 50, kNone, hltcUserDefined2, -1, hltcaLeft, nullptr, false},
        {vtcUserdefined3, "", 120, 50, kNone, hltcUserDefined3, -1, hltcaLeft, nullptr, false},
        {vtcUserdefined4, "", 120, 50, kNone, hltcUserDefined4, -1, hltcaLeft, nullptr, false},
        {vtcUserdefined5, "", 120, 50, kNone, hltcUserDefined5, -1, hltcaLeft, nullptr, false},
        {vtcTextformat, "Format", 24, 100, kNone, hltcTextformat, -1, hltcaLeft, nullptr, false},
        {vtcActions, "Start/Stopp", 24, 24, kNone, hltcActions, 278, hltcaLeft, nullptr, false},
    }};
    return columns;
}

// Takes the table order without the start/stop column, which is the last row there, and puts that
// column back at its display place.
std::vector<THLTodoColumnIndex> HLTodoColumnDisplayOrder() {
    std::vector<THLTodoColumnIndex> order;
    for (const auto& column : HLTodoColumns())
        if (column.Index != vtcActions) order.push_back(column.Index);
    // With the start/stop column left out, positions 0 to 11 run from the category to the
    // priority, so position 12 puts it right before the subject.
    order.insert(order.begin() + 12, vtcActions);
    return order;
}

// Four column sets serve six views: a for unread and important tasks, b for open ones, c for
// started ones, d for those done this week. The two views on done tasks sort by the done date, the
// others by priority.
std::vector<THLTodoPresetView> HLTodoPresetViews(bool anonymised) {
    TqdHLTreeTodoColumns a{hltcDueDate,  hltcDate,    hltcCreator,          hltcTaskstate,
                           hltcPriority, hltcSubject, hltcMinutesEstimated, hltcActions};
    // Set a is the one that holds the creator, so the other sets need no such step.
    if (anonymised) a.Exclude(hltcCreator);
    const TqdHLTreeTodoColumns b{hltcTaskstate,        hltcPriority,      hltcSubject,
                                 hltcMinutesEstimated, hltcMinutesNeeded, hltcActions};
    TqdHLTreeTodoColumns c = b;
    c.Include(hltcTaskstateComment);
    const TqdHLTreeTodoColumns d{hltcDoneDate,         hltcPriority,      hltcSubject,
                                 hltcMinutesEstimated, hltcMinutesNeeded, hltcActions};
    return {
        {"Ungelesene", a, hlfstdUnread, false, hlgbtdNone, {}, vtcPriority, vtcSubject, 0},
        {"Noch zu erledigen [Geschätzt/Benötigt]", b, hlfstdOpen, false, hlgbtdNone, {}, vtcPriority, vtcSubject, 0},
        {"Angefangene [Geschätzt/Benötigt]", c, hlfstdStarted, false, hlgbtdNone, {}, vtcPriority, vtcSubject, 0},
        {"Bereits erledigt diese Woche [Geschätzt/Benötigt]",
         d,
         hlfstdDoneThisWeek,
         false,
         hlgbtdNone,
         {},
         vtcDateDone,
         vtcSubject,
         1},
        {"Erledigte Aufgaben für diese Woche gegenprüfen [Mitarbeiter]",
         d,
         hlfstdDoneThisWeek,
         true,
         hlgbtdUser,
         {},
         vtcDateDone,
         vtcSubject,
         1},
        {"Wichtige Aufgaben [Priorität]",
         a,
         hlfstdOpen,
         true,
         hlgbtdNone,
         {hlpriASAP, hlpriHighest, hlpriHigh},
         vtcPriority,
         vtcSubject,
         0},
    };
}

// Packs the two state ranges into one unbroken run of commands: 1 to 11 become 103 to 113, 100 to
// 104 become 114 to 118. State 7 gives 109, state 102 gives 116. State 0 and any number outside
// both ranges give 102.
int HLTodoTaskstateToCommand(int state) {
    if (state >= 1 && state <= 11) return 102 + state;
    if (state >= 100 && state <= 104) return state + 14;
    return 102;
}

// The way back from HLTodoTaskstateToCommand: 109 gives 7 and 116 gives 102. Command 102 and
// foreign commands give 0, so a state outside the two ranges, such as 12, comes back as 0. The
// offsets of both functions have to change together.
int HLTodoCommandToTaskstate(int command) {
    if (command >= 103 && command <= 113) return command - 102;
    if (command >= 114 && command <= 118) return command - 14;
    return 0;
}

// States 0 to 11 take the bits of their own number, states 100 to 104 the bits 12 to 16. The
// states 0, 7 and 101 give 1 + 128 + 8192 = 8321. WriteUserparams stores this number, so a changed
// bit layout would misread settings already saved.
std::int64_t HLTodoStatusFilterToBits(const TFilterTaskStates& states) {
    std::int64_t bits = 0;
    for (int state = 0; state <= 11; ++state)
        if (states.Contains(state)) bits |= std::int64_t{1} << state;
    for (int state = 100; state <= 104; ++state)
        if (states.Contains(state)) bits |= std::int64_t{1} << (state - 88);
    return bits;
}

// Undoes HLTodoStatusFilterToBits: 8321 has the bits 0, 7 and 13 set and gives the states 0, 7 and
// 13 + 88 = 101. Bits above 16 in a stored value are ignored.
TFilterTaskStates HLTodoStatusFilterFromBits(std::int64_t bits) {
    TFilterTaskStates states;
    for (int bit = 0; bit <= 16; ++bit)
        if ((bits >> bit) & 1) states.Include(bit <= 11 ? bit : bit + 88);
    return states;
}

// The columns a list starts with before rights are looked at. The minute columns and the
// start/stop column are not among them; the latter is added by InitColumnsAvailable when the user
// may start tasks.
TqdHLTreeTodoBase::TqdHLTreeTodoBase()
    : ColumnsAvailable{hltcCategory, hltcTodoNumber,  hltcDoneDate,  hltcDueDate,  hltcDate,
                       hltcUser,     hltcCreator,     hltcTaskstate, hltcProgress, hltcPriority,
                       hltcSubject,  hltcProjectname, hltcTextformat} {}

// Only adds the start/stop column and takes nothing away. FitColumnsToRights has to run after it,
// or a start/stop column switched off through hloeDisableTodoStart would come back.
void TqdHLTreeTodoBase::InitColumnsAvailable() {
    if (HasRight(hlrights::StartTodos)) ColumnsAvailable.Include(hltcActions);
}

// Without a context every module counts as active, so a list that runs without one is not cut down
// by missing modules.
bool TqdHLTreeTodoBase::ModuleActive(const char* module) const {
    return !Env.Context || Env.Context->Modules.Active(module);
}
bool TqdHLTreeTodoBase::HasRight(const std::string& right) const {
    return HLContextHasRight(Env.Context, right);
}
const THLUserContext& TqdHLTreeTodoBase::User() const {
    return HLContextUser(Env.Context);
}
// The context's clock comes first, so the date filters of BuildSQL follow it when it is set to
// another time. The fallback needs the hl:: in front: a plain Now() would call this method again
// without end.
TDateTime TqdHLTreeTodoBase::Now() const {
    return Env.Context ? TimePointToLocalDateTime(Env.Context->Now()) : hl::Now();
}

// A date counts as set above 0, the same test BuildSQL uses for its bounds. Restrictions by user,
// pool, project or workgroup do not count as a filter here.
bool TqdHLTreeTodoBase::HasFilter() const {
    return !FilterStatus.Empty() || !FilterText.empty() || FilterState != hlfstdAll || !FilterCategory_Nr.empty() ||
           !FilterPriority.Empty() || FilterDateFrom > 0 || FilterDateTill > 0 || FilterDateCreatedFrom > 0 ||
           FilterDateCreatedTill > 0 || FilterDateDueFrom > 0 || FilterDateDueTill > 0 || FilterDateStartFrom > 0 ||
           FilterDateStartTill > 0 || FilterDateDoneFrom > 0 || FilterDateDoneTill > 0;
}

// Puts together the group fields, then the category, then the sort column. The group fields have
// to come first, because the rows of one group must arrive one after the other. A second term is
// left out where its table is not joined or the grouping already orders by it.
std::string TqdHLTreeTodoBase::GetSQLSortOrder() const {
    // Both groupings order by t.user_nr themselves, so sorting by user adds nothing under them;
    // sorting by project likewise leaves the order to the grouping.
    const bool projectOrClient = GroupBy == hlgbtdProject || GroupBy == hlgbtdClient;
    std::string group;
    switch (GroupBy) {
    case hlgbtdUser:
        group = "t.user_nr";
        break;
    case hlgbtdProject:
        group = SortColumn == vtcProject ? "c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, "
                                           "p.subprojectorder, p.projectname, t.project_nr, t.text "
                                         : "c.clientname, p.client_nr, pp.projectname, p.subprojectorder, "
                                           "p.projectname, t.project_nr";
        group += ", t.text, t.user_nr";
        break;
    case hlgbtdClient:
        group = "c.clientname, c.client_nr, t.user_nr";
        break;
    case hlgbtdDateCreated:
        group = "t.date_created";
        break;
    case hlgbtdDateStart:
        group = "t.ToBeDoneFrom";
        break;
    case hlgbtdDateDue:
        group = "t.ToBeDoneTill";
        break;
    case hlgbtdDateDone:
        group = "t.donedate";
        break;
    case hlgbtdPriority:
        group = "t.priority";
        break;
    case hlgbtdCreator:
        group = "t.creator_nr";
        break;
    case hlgbtdTaskstate:
        group = "t.taskstate";
        break;
    case hlgbtdTodoGroup:
        // The table tg is joined in BuildSQL under the same test. Naming it here without the join
        // would make the statement fail.
        if (!nt) group = "tg.groupname";
        break;
    case hlgbtdTaskstateComment:
        // Comments that agree in their first 80 characters sort as equal. The sort by the comment
        // column further down uses the same expression.
        group = "{SUBSTRING(t.taskstatecomment,1,80)}";
        break;
    case hlgbtdUserdef1:
    case hlgbtdUserdef2:
    case hlgbtdUserdef3:
    case hlgbtdUserdef4:
    case hlgbtdUserdef5:
        // The five user groupings have to follow one another in the enum: hlgbtdUserdef3 is 2
        // above hlgbtdUserdef1 and gives t.userdefined3.
        group = "t.userdefined" + std::to_string(GroupBy - hlgbtdUserdef1 + 1);
        break;
    default:
        break;
    }
    // The category is the inner level below the group, hence behind its fields; without a group it
    // is the outer one.
    if (GroupByCategory) {
        group += group.empty() ? "tdc.categoryname" : ", tdc.categoryname";
        // Sorting by category has to turn the category groups themselves, so the direction is
        // attached to the group term. Direction 1 is descending.
        if (SortColumn == vtcCategory) group += SortDirection == 1 ? " desc" : " asc";
    }
    std::string sort;
    switch (SortColumn) {
    case vtcCategory:
        sort = "tdc.categoryname";
        break;
    case vtcTodoNumber:
        sort = "t.todonumber";
        break;
    case vtcDateDone:
        sort = "t.donedate";
        break;
    case vtcDateDue:
        sort = "t.ToBeDoneTill";
        break;
    case vtcDateStart:
        sort = "t.ToBeDoneFrom";
        break;
    case vtcDateCreated:
        sort = "t.date_created";
        break;
    case vtcUser:
        if (!projectOrClient) sort = "t.user_nr";
        break;
    case vtcCreator:
        sort = "t.creator_nr";
        break;
    case vtcTaskstate:
        sort = "t.taskstate";
        break;
    case vtcTaskstateComment:
        sort = "{SUBSTRING(t.taskstatecomment,1,80)}";
        break;
    case vtcProgress:
        sort = "t.progress";
        break;
    case vtcPriority:
        sort = "t.priority";
        break;
    case vtcSubject:
        sort = "t.text";
        break;
    case vtcMinutesEstimated:
        sort = "t.minutesestimated";
        break;
    case vtcMinutesNeeded:
        sort = "t.minutesneeded";
        break;
    case vtcMinutesLeft:
        // Remaining minutes have no field of their own, so the difference is worked out in the
        // order. It turns negative once a task has used more than its estimate, and such tasks
        // come first when ascending.
        sort = "(t.minutesestimated-t.minutesneeded)";
        break;
    case vtcProject:
        if (!projectOrClient) sort = "c.clientname, pp.projectname, p.projectname, t.text";
        break;
    case vtcTodoGroup:
        if (!nt) sort = "tg.groupname";
        break;
    case vtcUserdefined1:
    case vtcUserdefined2:
    case vtcUserdefined3:
    case vtcUserdefined4:
    case vtcUserdefined5:
        // vtcUserdefined1 is 22, its row in HLTodoColumns, so 22 - 21 gives t.userdefined1 and
        // vtcUserdefined5 gives t.userdefined5.
        sort = "t.userdefined" + std::to_string(SortColumn - 21);
        break;
    case vtcTextformat:
        sort = "t.textformat";
        break;
    default:
        // Columns without a case of their own, such as the text and the note and attachment
        // counts, sort by the creation date.
        sort = "t.date_created";
        break;
    }
    return AddOrderByField(group, sort, SortDirection);
}

// Writes the select with its joins and order first and then narrows it condition by condition; the
// blocks below are joined by "and", so each can only take rows away. A value goes into Params
// under a name starting with td, and the names must stay distinct across the blocks.
THLListSQL TqdHLTreeTodoBase::BuildSQL(const std::string& todo_nr) const {
    THLListSQL sql;
    std::string& s = sql.SQL;
    THLDBParams& params = sql.Params;
    // Some conditions hold a bare "or" and some calls pass an empty text, so this step depends on
    // HLSQLAddCondition to bracket the former and pass over the latter.
    const auto add = [&sql](const std::string& condition) { HLSQLAddCondition(sql, condition); };
    // Sets the parameter and adds its condition in one step, so neither is left without the other.
    const auto addDate = [&](const char* name, TDateTime value, const std::string& condition) {
        params.SetDateTime(name, value);
        add(condition);
    };

    s = "select ";
    // The limit cuts after sorting, so it keeps the first rows of the chosen order. 0 means no
    // limit.
    if (LimitRecordCount > 0) s += " {limit(" + std::to_string(LimitRecordCount) + ")} ";
    s += " t.Todo_Nr, t.date_created ,t.text, t.creator_nr, t.user_nr, t.priority, t.ToBeDoneFrom, t.ToBeDoneTill,"
         "t.project_nr, t.lastchange, ";
    // The long text is read just when something shows it: the text column, or the hint while no
    // preview control does that job. TextColumnVisible therefore has to be current before the
    // statement is built, or the column stays without its text.
    if (TextColumnVisible || (ShowPreviewHint && !HasPreviewControl)) s += "t.comment, ";
    // The fields, the table and the join condition of tg depend on the same test, here and twice
    // below, as do its uses in the sort order and the search. They have to change together.
    if (!nt) s += "t.todogroup_nr,tg.groupname as todogroupname,";
    s += "t.textformat, t.notecount,t.attachmentcount, t.DoneDate, t.ReadDate, t.minutesneeded,t.minutesestimated, "
         "t.todonumber, t.progress ,t.taskstate, t.taskstatecomment, t.dependsontodo_nr,t.todocategory_nr, "
         " c.color as client_color,p.color as project_color,c.client_nr, c.clientid, c.clientname, p.projectname, "
         "p.projectnumber, pp.projectname as mainprojectname, pp.projectnumber as mainprojectnumber, "
         " pt.icon, p.parent_project_nr as myparent_project_nr, tdc.categoryname, tdc.color as categorycolor ";
    if (Env.UserFieldsDefined) s += ", t.userdefined1,t.userdefined2,t.userdefined3,t.userdefined4,t.userdefined5 ";
    // These are inner joins: a task comes back only when its project, parent project, client,
    // project type and category all have a row. A project whose parent number matches no row would
    // lose its tasks from the list.
    s += " from todo t, projects p, projects pp, clients c, projecttypes pt, todocategory tdc ";
    if (!nt) s += ",todogroups tg ";
    s += " where t.storniert is null and p.projecttype_nr = pt.projecttype_nr "
         " and t.todocategory_nr = tdc.todocategory_nr ";
    if (!nt) s += " and t.todogroup_nr = tg.todogroup_nr and tg.storniert is null ";
    s += " and t.project_nr = p.project_nr and p.parent_project_nr = pp.project_nr and p.client_nr = c.client_nr";
    // The order is set before the conditions are added, so HLSQLAddCondition has to place them
    // ahead of the "order by".
    s = SQLSetOrderBy(s, GetSQLSortOrder());

    // The search text: a task number alone, or a substring of the chosen fields (both sides upper-cased).
    const bool searching = !FilterText.empty();
    // Anything that is not a positive whole number becomes 0 and is no number search: "4711" gives
    // 4711, "12a" and "-5" give 0.
    const int number = std::max(0, StrToIntDef(FilterText, 0));
    // The exact number replaces the substring search just when the number is the one chosen field.
    // When tg is joined this branch is skipped, because the search then covers the group name as
    // well.
    if (number > 0 && Searchfields == TqdHLTreeTodoSearchfields{hltdsfNumber} && nt) {
        params.Add("tdnumber", Variant(number));
        add("(t.todonumber = :tdnumber)");
    } else if (searching) {
        params.Add("tdsearch", Variant("%" + FilterText + "%"));
        // On SQL Server the two comment fields are compared without UCASE, so whether upper and
        // lower case differ there depends on the collation of the column.
        const bool mssql = Env.Kind == hldbMSSQL;
        std::vector<std::string> parts;
        if (Searchfields.Contains(hltdsfNumber) && number > 0) {
            params.Add("tdnumber", Variant(number));
            parts.emplace_back("(t.todonumber = :tdnumber)");
        }
        if (Searchfields.Contains(hltdsfSubject)) parts.emplace_back("({fn UCASE(t.text)} like {fn UCASE(:tdsearch)})");
        if (Searchfields.Contains(hltdsfText))
            parts.emplace_back(mssql ? "(t.comment like :tdsearch)"
                                     : "({fn UCASE(t.comment)} like {fn UCASE(:tdsearch)})");
        if (Searchfields.Contains(hltdsfTaskstateComment))
            parts.emplace_back(mssql ? "(t.taskstatecomment like :tdsearch)"
                                     : "({fn UCASE(t.taskstatecomment)} like {fn UCASE(:tdsearch)})");
        if (!nt) parts.emplace_back("({fn UCASE(tg.groupname)} like {fn UCASE(:tdsearch)})");
        std::string list;
        for (const auto& part : parts) list += (list.empty() ? "" : " or ") + part;
        add(list);
    }

    // A search may look past the category filter: with hligfCategory in FilterIgnore the filter
    // rests while a search text is set. The priority filter below follows the same rule.
    if (!(searching && FilterIgnore.Contains(hligfCategory)))
        add(HLSQLGuidListCondition("t.todocategory_nr", FilterCategory_Nr, "tdcategory", params));
    // A search drops this filter without asking FilterIgnore, so it finds tasks of other packages
    // too.
    if (!searching && !nt) add(HLSQLGuidListCondition("tg.TodoGroup_Nr", FilterTodoGroup_Nr, "tdgroup", params));

    // Builds one bracketed "or" list with a parameter per value. Values 1 and 3 with the prefix
    // tdprio give (t.priority = :tdprio1) OR (t.priority = :tdprio3), in brackets. The value is
    // part of the name, so a value may occur once per list. No values give an empty text.
    const auto numberList = [&params](const char* field, const char* prefix, const std::vector<int>& values) {
        std::string list;
        for (const int value : values) {
            const std::string name = prefix + std::to_string(value);
            params.Add(name, Variant(value));
            list += (list.empty() ? "" : " OR ") + std::string(" (") + field + " = :" + name + ") ";
        }
        return list.empty() ? list : "(" + list + ")";
    };
    if (!(searching && FilterIgnore.Contains(hligfPriority))) {
        std::vector<int> priorities;
        for (int priority = hlpriASAP; priority <= hlpriLowest; ++priority)
            if (FilterPriority.Contains(static_cast<THLPriority>(priority))) priorities.push_back(priority);
        add(numberList("t.priority", "tdprio", priorities));
    }
    // The chosen states count just while FilterState is hlfstdAll, since other filters, such as
    // the one for testing, ask for a state themselves and the two could rule each other out. A
    // search switches them off as well.
    if (!FilterStatus.Empty() && !searching && FilterState == hlfstdAll) {
        std::vector<int> states;
        for (int state = 0; state <= 11; ++state)
            if (FilterStatus.Contains(state) && HLIsTaskstateActive(state)) states.push_back(state);
        for (int state = 100; state <= 104; ++state)
            if (FilterStatus.Contains(state)) states.push_back(state);
        add(numberList("t.taskstate", "tdstate", states));
    }

    // Date bounds: "from" the day itself, "till" before the day after it.
    const auto bounds = [&](const char* column, const char* name, TDateTime from, TDateTime till) {
        // The name becomes a prefix: tddue gives tdduefrom and tdduetill, so each call needs its
        // own. Times are cut off: from 45000.7 till 45002.3 asks for at least 45000 and less than
        // 45003, which keeps a task dated late on the last day.
        const std::string c = std::string("t.") + column;
        if (from > 0) addDate((std::string(name) + "from").c_str(), DateOf(from), c + " >= :" + name + "from ");
        if (till > 0)
            addDate((std::string(name) + "till").c_str(), DateOf(till) + 1,
                    c + " < :" + name + "till and " + c + " is not null");
    };
    bounds("date_created", "tdcreated", FilterDateCreatedFrom, FilterDateCreatedTill);
    bounds("ToBeDoneTill", "tddue", FilterDateDueFrom, FilterDateDueTill);
    bounds("ToBeDoneFrom", "tdstart", FilterDateStartFrom, FilterDateStartTill);
    bounds("donedate", "tddone", FilterDateDoneFrom, FilterDateDoneTill);
    // FilterDatefield is the index, so the order has to match its enum and its value has to stay
    // below 5. The array is read even when no date is set.
    static constexpr const char* kDateColumns[] = {"date_created", "ToBeDoneFrom", "ToBeDoneTill", "donedate",
                                                   "lastchange"};
    bounds(kDateColumns[FilterDatefield], "tddate", FilterDateFrom, FilterDateTill);

    // The clock is read once, so that today and the week start cannot fall on different days
    // around midnight.
    const TDateTime now = Now(), today = DateOf(now), week = WeekStart(today);
    // The helpers from here on share the name tdstate, which works because a single case of the
    // switch runs per statement. The state list above uses names with a number behind, such as
    // tdstate7.
    const auto doneSince = [&](TDateTime day) {
        addDate("tdstate", day, "t.donedate is not null and t.donedate >= :tdstate ");
    };
    // The bound itself is excluded here but included in startBy, hence the different offsets
    // below. With a week starting on day 44998, due this week means before 45005, the next Monday,
    // and start this week means up to 45004, the Sunday. Neither has a lower end, so overdue tasks
    // are included.
    const auto dueBefore = [&](TDateTime day) {
        addDate("tdstate", day, "t.donedate is null and t.ToBeDoneTill is not null and t.ToBeDoneTill < :tdstate ");
    };
    const auto startBy = [&](TDateTime day) {
        addDate("tdstate", day, "t.donedate is null and t.ToBeDoneFrom is not null and t.ToBeDoneFrom <= :tdstate ");
    };
    const auto createdSince = [&](TDateTime day) {
        addDate("tdstate", day, "t.donedate is null and t.date_created >= :tdstate ");
    };
    // Serves the filters tied to one state: 7 for testing, 9 for a passed test, 8 for a failed
    // one, 10 for a problem, 11 for ready. A task already done is left out even when it still
    // carries the state.
    const auto openInState = [&](int state) {
        params.Add("tdstate", Variant(state));
        add("t.donedate is null and t.taskstate = :tdstate");
    };
    switch (FilterState) {
    case hlfstdAll:
        break;
    case hlfstdDone:
        add("t.donedate is not null ");
        break;
    case hlfstdOpen:
        add("t.donedate is null ");
        break;
    case hlfstdDueToday:
        // Compares with the present moment and not the end of the day: a task due at 17:00 appears
        // from 17:00 on, one with a bare date from the start of that day.
        addDate("tdstate", now, "t.donedate is null and t.ToBeDoneTill is not null and t.ToBeDoneTill <= :tdstate ");
        break;
    case hlfstdUnread:
        add("t.readdate is null and t.donedate is null ");
        break;
    case hlfstdStarted:
        add("t.donedate is null and t.taskstate > 0");
        break;
    case hlfstdDoneThisWeek:
        doneSince(week);
        break;
    case hlfstdDoneYesterday:
        doneSince(today - 1);
        break;
    case hlfstdDoneToday:
        doneSince(today);
        break;
    case hlfstdDone7Days:
        doneSince(today - 7);
        break;
    case hlfstdDueThisWeek:
        dueBefore(week + 7);
        break;
    case hlfstdDueTomorow:
        dueBefore(today + 2);
        break;
    case hlfstdDue7Days:
        dueBefore(today + 7);
        break;
    case hlfstdToBeDoneToday:
        startBy(now);
        break;
    case hlfstdToBeDoneThisWeek:
        startBy(week + 6);
        break;
    case hlfstdToBeDoneTomorow:
        startBy(today + 1);
        break;
    case hlfstdToBeDone7Days:
        startBy(today + 6);
        break;
    case hlfstdCreatedToday:
        createdSince(today);
        break;
    case hlfstdCreatedThisWeek:
        createdSince(week);
        break;
    case hlfstdCreatedLast7Days:
        createdSince(today - 7);
        break;
    case hlfstdTesting:
        openInState(7);
        break;
    case hlfstdTestOk:
        openInState(9);
        break;
    case hlfstdTestFailed:
        openInState(8);
        break;
    case hlfstdProblem:
        openInState(10);
        break;
    case hlfstdReady:
        openInState(11);
        break;
    }

    // Projects and masters.
    bool projectListApplied = false;
    if (FilterProjectsSQL.empty()) {
        // A chosen project list gives way to a master project or master parent project unless
        // hltimProject is ignored. With neither set, it gives way to a master client on the same
        // terms.
        const bool allowed = (!MasterParentProject_Nr.empty() || !MasterProject_Nr.empty())
                                 ? IgnoreMaster.Contains(hltimProject)
                                 : (MasterClient_Nr.empty() || IgnoreMaster.Contains(hltimProject));
        projectListApplied =
            HLAddProjectFilterToSQL(sql, FilterProjectGUIDS, allowed, Env.Kind, Env.MaxFilterProjects, "tdpfilter");
    }
    // Once the project list has been applied the masters are skipped, as they would cut the list
    // down further.
    if (!projectListApplied) {
        if (!HLCheckGuidEmpty(MasterClient_Nr) && !IgnoreMaster.Contains(hltimClient)) {
            params.Add("tdclient", Variant(MasterClient_Nr));
            add("p.client_nr = :tdclient ");
        }
        if (!MasterProject_Nr.empty() && !IgnoreMaster.Contains(hltimProject)) {
            params.Add("tdproject", Variant(MasterProject_Nr));
            // Takes in the tasks of the project and of its direct subprojects; deeper levels are
            // not reached. One parameter serves both places.
            add("p.project_nr = :tdproject or p.parent_project_nr = :tdproject");
        }
        if (!MasterParentProject_Nr.empty()) {
            params.Add("tdmainproject", Variant(MasterParentProject_Nr));
            add("p.parent_project_nr = :tdmainproject");
        }
    }
    // The normal list wants the project and its parent unarchived, so archiving a main project
    // hides the tasks of its subprojects. The archive view looks at the project itself.
    add(OptionsExt.Contains(hloeShowArchivedProjectsOnly) ? "p.archived is not null "
                                                          : "p.archived is null and pp.archived is null");
    // Templates live in the same table as tasks, so one of the two conditions has to be there in
    // either case, or both kinds would mix.
    add(OptionsExt.Contains(hloeShowTemplatesOnly) ? "t.istemplate = 1" : "t.istemplate <> 1");

    const THLUserContext& user = User();
    // Project, parent project and client are checked one by one, and the strictest decides. A user
    // of level 3 sees levels up to 3 and rows without a level, but nothing of a client at level 4,
    // whatever its projects say. Admins skip the check.
    if (!HLIsAdminUser(user)) {
        params.Add("tdlevel", Variant(user.Securitylevel));
        add("(p.securitylevel <= :tdlevel or p.securitylevel is null) ");
        add("(pp.securitylevel <= :tdlevel or pp.securitylevel is null) ");
        add("(c.securitylevel <= :tdlevel or c.securitylevel is null) ");
    }

    // Visibility by user: the filtered user when the user may see other users' tasks, else the logged-in user.
    const bool poolRight = HasRight(hlrights::SeePoolTodos);
    const bool seesOthers = HasRight(hlrights::SeeTodosOfCompany) || HasRight(hlrights::SeeTodosOfAssignedWorkgroups) ||
                            HasRight(hlrights::ProjectLeaderSeesTodosOfStaff) ||
                            HasRight(hlrights::WorkgroupLeaderSeesTodosOfStaff) ||
                            HasRight(hlrights::WorkgroupLeaderSeesTodosOfProjects);
    const std::vector<std::string> users = HLSQLGuidList(FilterUser_Nr);
    // Binds the user whose tasks may be seen. Without one of the rights above, a filter on someone
    // else leaves the logged-in user here; together with the user filter further down, none of the
    // other user's tasks come through.
    const auto visibleUser = [&] {
        params.Add("tdvisible", Variant(!users.empty() && seesOthers ? users.front() : user.UserNr));
    };
    const bool workgroups = Env.WorkgroupMode != hlwmOff && ModuleActive("Workgroups");
    if (workgroups) {
        const char* staffRight = hlrights::WorkgroupLeaderSeesTodosOfStaff;
        const char* projectRight = hlrights::WorkgroupLeaderSeesTodosOfProjects;
        // The helper's condition names parameters of its own. They are copied into this statement
        // before the text is returned, or the names in it would have no value.
        const auto merge = [&params](const THLSQLWorkgroupCondition& c) {
            for (const THLDBParam& p : c.Params.Items()) params.Add(p.Name, p.Value, p.DataType);
            return c.Condition;
        };
        // With the pool right the pool tasks of the projects of the user's workgroups stay visible.
        std::string poolTerm;
        if (poolRight)
            poolTerm = " or ((t.user_nr is null or t.user_nr = :emptyguid) and (" +
                       merge(HLBuildSQLWorkgroupVisibilityFilter(user, "", "t", user.UserNr, FilterWorkgroup_Nr,
                                                                 staffRight, projectRight, params)) +
                       "))";
        // The pool term has to go into the same condition as the visibility, joined by "or"; as a
        // condition of its own it would narrow the list to pool tasks. An empty condition
        // restricts nothing and therefore needs no pool term.
        const auto addVisible = [&](const std::string& condition) {
            if (!condition.empty()) add(poolTerm.empty() ? condition : "(" + condition + ")" + poolTerm);
        };
        // The order of the branches matters: a workgroup or leader view for which the user lacks
        // the right falls through to the last one, which under nt leaves the user's own tasks or
        // those visibleUser allows. A pool view with the pool right is exempt, as pool tasks have
        // no user.
        if (Env.WorkgroupMode == hlwmMultiWorkgroup) {
            if (Visibilitymode == hlvmWorkgroup && HasRight(hlrights::SeeTodosOfAssignedWorkgroups)) {
                addVisible(
                    merge(HLBuildSQLWorkgroupVisibilityFilter(user, FilterTaskPoolOnly() ? "" : "t", "p", user.UserNr,
                                                              FilterWorkgroup_Nr, staffRight, projectRight, params)));
            } else if (Visibilitymode == hlvmInChargeOfWorkgroup && (HasRight(staffRight) || HasRight(projectRight))) {
                // Passes the alias of a table just for the right that covers it: t for the tasks
                // of the staff, p for the projects.
                addVisible(merge(HLBuildSQLInChargeOfWorkgroupFilter(user, HasRight(staffRight) ? "t" : "",
                                                                     HasRight(projectRight) ? "p" : "", user.UserNr,
                                                                     FilterWorkgroup_Nr, params)));
            } else if (Visibilitymode != hlvmAll && Visibilitymode != hlvmInChargeOfProject && nt &&
                       !(FilterTaskPoolOnly() && poolRight)) {
                visibleUser();
                addVisible("t.user_nr = :tdvisible");
            }
        } else if (!user.MainWorkgroupNr.empty() && Visibilitymode != hlvmAll) {
            if (nt) {
                params.Add("tdmainworkgroup", Variant(user.MainWorkgroupNr));
                add(" p.created_workgroup_nr = :tdmainworkgroup or p.created_workgroup_nr = :emptyguid");
            }
            if (Visibilitymode == hlvmOwn) {
                params.Add("tdme", Variant(user.UserNr));
                add("t.user_nr = :tdme");
            }
        }
    } else if ((Visibilitymode == hlvmOwn || !users.empty()) && !(FilterTaskPool == hlftpOnly && poolRight)) {
        // Without workgroups the user is the sole limit. A pool-only view with the pool right
        // skips this, since its tasks belong to nobody and the condition would empty it.
        visibleUser();
        add(FilterTaskPool == hlftpMixed ? "(t.user_nr = :emptyguid or t.user_nr = :tdvisible)"
                                         : "t.user_nr = :tdvisible");
    }
    if (Visibilitymode == hlvmInChargeOfProject && HasRight(hlrights::ProjectLeaderSeesTodosOfStaff)) {
        // tdme may already be there from a condition merged above, and a second one would double
        // the name.
        if (!params.FindParam("tdme")) params.Add("tdme", Variant(user.UserNr));
        // The leader and the second in charge count, on the project as well as on its parent
        // project.
        add("p.user_nr = :tdme or pp.user_nr = :tdme or p.secondincharge_nr = :tdme or pp.secondincharge_nr = :tdme");
    }

    // The workgroup filter.
    if (!FilterWorkgroup_Nr.empty() && workgroups) {
        // A filter on top of the visibility above, not in place of it. With several workgroups a
        // project is looked up in its assignments; otherwise the workgroup that created it
        // decides.
        params.Add("tdworkgroup", Variant(FilterWorkgroup_Nr));
        add(Env.WorkgroupMode == hlwmMultiWorkgroup
                ? "exists (select project_nr from workgroupprojects where project_nr = p.project_nr and workgroup_nr "
                  "= :tdworkgroup and storniert is null) "
                : " p.created_workgroup_nr = :tdworkgroup ");
    }

    // User and pool.
    if (FilterUser_Nr.empty() || FilterTaskPool == hlftpOnly) {
        // With the pool right, pool-only asks for tasks without a user, and the mixed setting adds
        // no condition, so both kinds come. With the pool off or without the right, pool tasks are
        // shut out, even when pool-only is set.
        if (FilterTaskPool != hlftpOff && poolRight) {
            if (FilterTaskPool == hlftpOnly) add("(t.user_nr is null or t.user_nr = :emptyguid)");
        } else {
            add("(t.user_nr is not null and t.user_nr <> :emptyguid)");
        }
    } else {
        // The first term gives the list its start, so the users can be appended with "OR".
        // Parameters are numbered by position, tduser1, tduser2 and so on, so a user listed twice
        // does not clash.
        std::string list = "t.user_nr is null ";
        if (FilterTaskPool == hlftpMixed && poolRight) list += " or t.user_nr = :emptyguid";
        for (std::size_t i = 0; i < users.size(); ++i) {
            const std::string name = "tduser" + std::to_string(i + 1);
            params.Add(name, Variant(users[i]));
            list += " OR (t.user_nr = :" + name + ") ";
        }
        add("(" + list + ")");
    }

    if (!todo_nr.empty()) {
        // Comes on top of the other conditions: a single task that no longer fits the filters
        // gives no row, which is how a refresh learns that it has left the list.
        params.Add("tdtodo_nr", Variant(todo_nr));
        add("t.todo_nr = :tdtodo_nr ");
    }
    if (!FilterProjectsSQL.empty()) {
        // Cuts the statement down to one field and drops its order, since a subquery behind "in"
        // has to return a single column and SQL Server refuses an order there. The statement has
        // to call its projects table p. Its text alone is taken over, without parameters.
        const std::string sub = SQLSetSelectFields(SQLSetOrderBy(FilterProjectsSQL, std::string()), "p.project_nr");
        add("p.project_nr in (" + sub + ")");
    }
    return sql;
}

std::string TqdHLTreeTodoBase::FilterStatusText() const {
    static constexpr const char* kTexts[] = {"",
                                             "Erledigte",
                                             "Offene",
                                             "Fällige",
                                             "Ungelesene",
                                             "Angefangene",
                                             "Erledigte diese Woche",
                                             "Erledigte Gestern",
                                             "Erledigte Heute",
                                             "Erledigte letzte 7 Tage",
                                             "Fällig diese Woche",
                                             "Fällig Morgen",
                                             "Fällig nächste 7 Tage",
                                             "Zu erledigen Heute",
                                             "Zu erledigen diese Woche",
                                             "Zu erledigen Morgen",
                                             "Zu erledigen nächste 7 Tage",
                                             "Erstellt Heute",
                                             "Erstellt diese Woche",
                                             "Erstellt letzte 7 Tage",
                                             "Zu testen",
                                             "Test bestanden",
                                             "Test nicht bestanden",
                                             "Problem",
                                             "Kann begonnen werden"};
    // Catches a filter state added without a text, but not texts in the wrong order: they have to
    // follow the enum, as FilterState is the index.
    static_assert(std::size(kTexts) == kHLTodoFilterStateLast + 1);
    return kTexts[FilterState];
}

std::string TqdHLTreeTodoBase::FilterTaskstateText() const {
    std::string text;
    // Runs over the gap between 11 and 100 too, where a filter built from
    // HLTodoStatusFilterFromBits holds nothing.
    for (int state = 0; state <= 104; ++state)
        if (FilterStatus.Contains(state) && HLIsTaskstateActive(state))
            text += (text.empty() ? "" : ",") + HLGetTaskstateFilterText(state);
    // Many chosen states would make the caption too long, so it is cut in the middle to 60
    // characters and keeps its start and end.
    return TruncateTextMiddle(text, 60);
}

std::string TqdHLTreeTodoBase::FilterPriorityText() const {
    std::string text;
    for (int priority = hlpriASAP; priority <= hlpriLowest; ++priority)
        if (FilterPriority.Contains(static_cast<THLPriority>(priority)))
            text += (text.empty() ? "" : ", ") + HLGetPrioritytext(priority);
    return text;
}

// Joins the parts in square brackets, empty ones left out: open tasks with the search text
// Rechnung give [Offene] ['Rechnung']. The state filter stays in front during a search because
// BuildSQL still applies it. The category's name has to come from the caller, as this class holds
// just its number.
std::string TqdHLTreeTodoBase::FilterTextSimple(const std::string& categoryText) const {
    std::string text;
    const auto part = [&text](const std::string& value) {
        if (!value.empty()) text += (text.empty() ? "" : " ") + ("[" + value + "]");
    };
    part(FilterStatusText());
    if (FilterText.empty()) {
        if (FilterState == hlfstdAll) part(FilterTaskstateText());
        part(FilterPriorityText());
        part(categoryText);
        if (FilterTaskPool != hlftpOff) part("Aufgabenpool");
    } else {
        part("'" + FilterText + "'");
    }
    return text;
}

std::string TqdHLTreeTodoBase::FilterTextHtml() const {
    static constexpr const char* kGroupCaptions[] = {
        "",          "Bearbeiter", "Projekt", "Kunde", "Erstellt am",   "Erledigen ab", "Fällig am", "Erledigt am",
        "Priorität", "Ersteller",  "Status",  "",      "Aufgabenpaket", "Bemerkung"};
    const auto font = [](const char* color, const std::string& text) {
        return "<FONT size=\"7\" color=\"#" + std::string(color) + "\">" + text + "</FONT>";
    };
    std::string html;
    // User field groupings lie beyond the table and get no caption here; the size check keeps the
    // index inside. Grouping by user and category gives [G: Bearbeiter, Kategorie].
    std::string group = GroupBy < std::size(kGroupCaptions) ? kGroupCaptions[GroupBy] : "";
    if (GroupByCategory) group += group.empty() ? "Kategorie" : ", Kategorie";
    if (!group.empty()) html += font("008000", " [G: " + group + "]");
    if (FilterState != hlfstdAll) {
        // Done, open and unread share one colour, the start and creation date filters a second,
        // the rest a third. The range test depends on the enum keeping the start and creation
        // filters side by side.
        const char* color = (FilterState == hlfstdDone || FilterState == hlfstdOpen || FilterState == hlfstdUnread)
                                ? "000090"
                            : (FilterState >= hlfstdToBeDoneToday && FilterState <= hlfstdCreatedLast7Days) ? "00A000"
                                                                                                            : "FF5050";
        html += font(color, " [" + FilterStatusText() + "]");
    }
    if (FilterText.empty()) {
        if (FilterState == hlfstdAll && !FilterTaskstateText().empty())
            html += font("0000A0", " [" + FilterTaskstateText() + "]");
        if (!FilterPriority.Empty()) html += font("0000A0", " [" + FilterPriorityText() + "]");
        if (FilterTaskPool != hlftpOff) html += font("00A000", " [Aufgabenpool]");
    } else {
        html += font("00A000", " ['" + FilterText + "']");
    }
    return html;
}

std::string TqdHLTreeTodoBase::GroupByCaption(const std::function<std::string(int field)>& userFieldCaption) const {
    static constexpr const char* kCaptions[] = {"",
                                                "&Bearbeiter",
                                                "&Projekt",
                                                "Kunde",
                                                "&Erstellungsdatum",
                                                "Erledigen ab",
                                                "Fällig am",
                                                "Erledigt am",
                                                "Priorität",
                                                "Ersteller",
                                                "Aufgabenstatus",
                                                "Kategorie",
                                                "Aufgabenpaket",
                                                "Bemerkung"};
    std::string caption;
    // The user groupings close the enum, so this test also keeps the index within kCaptions. A
    // grouping added before hlgbtdUserdef1 needs an entry there and in the table of
    // FilterTextHtml. The callback gets the field number from 1 and may be missing.
    if (GroupBy >= hlgbtdUserdef1)
        caption = userFieldCaption ? userFieldCaption(GroupBy - hlgbtdUserdef1 + 1) : std::string();
    else
        caption = kCaptions[GroupBy];
    if (GroupByCategory) caption = caption.empty() ? "Kategorie" : "Kategorie/" + caption;
    // The & marks a menu shortcut key and has no place in a plain caption. It goes before the
    // translation, which then sees whole words: user and category give Kategorie/Bearbeiter.
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    return TranslateBusinessTerms(caption);
}

// Proposes the values of a new task so that it lands where the user stands. The masters and
// filters come first, then the focused row overrides them: a task row through the field the list
// is grouped by, a group row through what it stands for. Without a focused row the filters remain.
TqdHLTreeTodoBase::TNewTodoDefaults TqdHLTreeTodoBase::GetFilterBeforeAdd(const TTodoRec* focused,
                                                                          const TTodoRec* parent) const {
    TNewTodoDefaults d{MasterClient_Nr,   MasterProject_Nr,   FilterUser_Nr,
                       FilterCategory_Nr, FilterTodoGroup_Nr, hlpriNormal};
    if (focused) {
        const TTodoRec& r = *focused;
        if (GroupBy == hlgbtdUser) d.User_Nr = r.user_nr;
        if (GroupByCategory) d.Todocategory_Nr = r.todocategory_nr;
        if (GroupBy == hlgbtdPriority) d.Priority = r.priority;
        if (GroupBy == hlgbtdTodoGroup) d.Todogroup_Nr = r.todogroup_nr;
        const auto byType = [&d](const TTodoRec& row) {
            switch (row.Nodetype) {
            case nttdProject:
                d.Project_Nr = row.project_nr;
                d.Client_Nr = row.client_nr;
                break;
            case nttdClient:
                d.Client_Nr = row.client_nr;
                break;
            case nttdUser:
                d.User_Nr = row.user_nr;
                break;
            case nttdCreator:
                d.User_Nr = row.creator_nr;
                break;
            case nttdPriority:
                d.Priority = row.priority;
                break;
            case nttdTodogroup:
                d.Todogroup_Nr = row.todogroup_nr;
                break;
            default:
                break;
            }
        };
        // A category row knows its category but not the group above it, so the parent row supplies
        // that. The parent is not looked at for other rows.
        if (r.Nodetype == nttdCategory) {
            d.Todocategory_Nr = r.todocategory_nr;
            if (parent) {
                byType(*parent);
                // Below a client row, byType sets the client alone; the project number of that row
                // is taken over as well.
                if (parent->Nodetype == nttdClient) d.Project_Nr = parent->project_nr;
            }
        } else if (r.Nodetype != nttdTodo) {
            byType(r);
        }
    }
    // Has to come last, when neither filter nor row gave a category. BuildSQL joins the category
    // table, so a task without a valid one would not show.
    if (HLCheckGuidEmpty(d.Todocategory_Nr)) d.Todocategory_Nr = Env.DefaultCategory_Nr;
    return d;
}

// Brings stored numbers into their valid range before the casts, because GroupBy and FilterState
// later serve as indexes into the caption tables. A missing key takes the fallback; for the state
// filter that is the open tasks, so a new list starts filtered.
void TqdHLTreeTodoBase::ReadUserparams(const TqdMemIniFile& store, const std::string& section) {
    const auto integer = [&](const char* key, std::int64_t fallback) {
        return store.ReadInteger(section, key, fallback);
    };
    ChartMode = static_cast<int>(std::clamp<std::int64_t>(integer("ChartMode", 2), 0, 2));
    ChartShowLegend = integer("ShowChartLegend", 1) != 0;
    ChartShow3D = integer("ShowChart3D", 1) != 0;
    // A negative stored limit becomes 0, which BuildSQL takes as no limit.
    LimitRecordCount = static_cast<int>(std::max<std::int64_t>(0, integer("FilterRecordLimit", 0)));
    GroupBy = static_cast<TqdHLTreeTodoGroupBy>(std::clamp<std::int64_t>(integer("GroupBy", 0), 0, kHLTodoGroupByLast));
    FilterText = store.ReadString(section, "FilterText", std::string());
    FilterShowAllProjects = integer("FilterShowAllProjects", 0) != 0;
    FilterState = static_cast<TqdHLTreeTodoFilterState>(
        std::clamp<std::int64_t>(integer("FilterState", hlfstdOpen), 0, kHLTodoFilterStateLast));
    FilterCategory_Nr = store.ReadString(section, "FilterCategory_Nr", std::string());
    GroupByCategory = integer("GroupByCategory", 0) != 0;
    FilterTaskPool = static_cast<ThlFilterTaskPool>(std::clamp<std::int64_t>(integer("FilterTaskpool", 0), 0, 2));
    // Template lists start without the preview hint, others with it. OptionsExt therefore has to
    // be set before this method runs.
    ShowPreviewHint = integer("ShowPreviewHint", OptionsExt.Contains(hloeShowTemplatesOnly) ? 0 : 1) != 0;
    // Keeps the lowest six bits, the same mask as on writing, so stray higher bits do not make the
    // filter look set: 71 becomes 7.
    FilterPriority = THLPriorities::FromBits(static_cast<std::uint64_t>(integer("FilterPriority", 0)) & 0x3F);
    FilterStatus = HLTodoStatusFilterFromBits(integer("FilterStatus", 0));
}

// Writes the keys ReadUserparams reads, numbers as decimal text and switches as 0 or 1. The
// spelling of a key has to match on both sides, FilterTaskpool included, or the setting falls back
// on the next read. Date, user and project filters are not kept.
void TqdHLTreeTodoBase::WriteUserparams(TqdMemIniFile& store, const std::string& section) const {
    const auto integer = [&](const char* key, std::int64_t value) {
        store.WriteString(section, key, std::to_string(value));
    };
    integer("ChartMode", ChartMode);
    integer("ShowChartLegend", ChartShowLegend ? 1 : 0);
    integer("ShowChart3D", ChartShow3D ? 1 : 0);
    integer("FilterRecordLimit", LimitRecordCount);
    integer("GroupBy", GroupBy);
    store.WriteString(section, "FilterText", FilterText);
    integer("FilterShowAllProjects", FilterShowAllProjects ? 1 : 0);
    integer("FilterState", FilterState);
    store.WriteString(section, "FilterCategory_Nr", FilterCategory_Nr);
    integer("GroupByCategory", GroupByCategory ? 1 : 0);
    integer("FilterTaskpool", FilterTaskPool);
    integer("ShowPreviewHint", ShowPreviewHint ? 1 : 0);
    integer("FilterPriority", static_cast<std::int64_t>(FilterPriority.Bits() & 0x3F));
    integer("FilterStatus", HLTodoStatusFilterToBits(FilterStatus));
}

// Takes away the columns the user may not see; the subject is put in first, so a list is never
// left without it. A right gained later does not bring a column back, as nothing else is added
// here.
void TqdHLTreeTodoBase::FitColumnsToRights() {
    ColumnsAvailable.Include(hltcSubject);
    if (Env.Anonymised) {
        ColumnsAvailable.Exclude(hltcUser);
        ColumnsAvailable.Exclude(hltcCreator);
    }
    if (!HasRight(hlrights::ViewEstimates)) {
        ColumnsAvailable.Exclude(hltcMinutesEstimated);
        // Remaining minutes come from the estimate and the needed time, so losing either right
        // removes them; with one of the two shown, they would reveal the other.
        ColumnsAvailable.Exclude(hltcMinutesLeft);
    }
    if (!HasRight(hlrights::TimeSumsVisible)) {
        ColumnsAvailable.Exclude(hltcMinutesNeeded);
        ColumnsAvailable.Exclude(hltcMinutesLeft);
    }
    if (!HasRight(hlrights::StartTodos) || OptionsExt.Contains(hloeDisableTodoStart))
        ColumnsAvailable.Exclude(hltcActions);
}

} // namespace hl
