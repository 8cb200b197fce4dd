/*
 * Turns the filter, the absence rows and the cell rules into what the list core asks for: columns,
 * rows, sort order, tints and hints. A read sets the period, builds the header, fills Rows from
 * the database, and then hands the list a small memory table that carries nothing but row indexes.
 * FillNode keeps such an index in the node, and RowOf turns it back into the row for sorting,
 * styles and hints. Rows and Context are shared by these steps, so Context has to be complete
 * before the nodes are filled, because the cell texts are made at that moment.
 */
#include "screens/worktime/HLWTAbsencesTeamList.h"

#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/worktime/HLWTList.h"
#include "worktime/WTWorktimeTotals.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace hl {

// The cell functions see the filter through this pointer, so a change to Rows.Filter reaches them
// without copying. It points into this very object, so a copied binding would still look at the
// filter of its source.
THLWTAbsencesTeamListBinding::THLWTAbsencesTeamListBinding() {
    Context.Filter = &Rows.Filter;
}

// The pointer form of any_cast yields null instead of throwing when the node holds another kind of
// record. The bounds check catches an index from a longer earlier fill: index 5 with 3 rows gives
// nullptr.
const TAbsenceTeamRec* THLWTAbsencesTeamListBinding::RowOf(const THLTreeNode& node) const {
    const std::size_t* index = std::any_cast<std::size_t>(&node.Record);
    return index && *index < Rows.Rows.size() ? &Rows.Rows[*index] : nullptr;
}

// The order here is a contract with the cell functions, which get a bare column number: 0 is the
// name, 1 and 2 are the sums, and day d sits at 3 + d.
void THLWTAbsencesTeamListBinding::DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) {
    const THLWTAbsencesTeamFilter& f = Rows.Filter;
    // The name column is shown when the filter names no employee, or when the user name is asked
    // for explicitly.
    const bool named = f.MasterUser_Nr.empty() || f.MasterUser_Nr == HLEmptyGuid || f.ShowUsername;
    HLAddColumn(columns, "Bezeichnung", 150, 100, 1200, named, hlcaLeft, 0, std::string(), list.Dpi);
    HLAddColumn(columns, "Urlaub", 60, 50, 80, true, hlcaCenter, 0, std::string(), list.Dpi);
    HLAddColumn(columns, "Krank", 60, 50, 80, true, hlcaCenter, 0, std::string(), list.Dpi);
    const int width = f.ViewMode == wtabtvmWeek ? 70 : 45;
    // The month view declares 31 day columns whatever the month is, and HLWTAbsenceDayHidden
    // decides per day which of them are visible.
    const int slots = f.ViewMode == wtabtvmMonth ? 31 : HLWTAbsencesTeamSlotCount(f);
    // The day columns lose the click and drag options, so they keep their calendar order and their
    // headers do not take part in sorting.
    for (int day = 0; day < slots; ++day)
        HLAddColumn(columns, HLWTAbsenceDayCaption(f, day), width, width, f.ViewMode == wtabtvmWeek ? 120 : 70,
                    !HLWTAbsenceDayHidden(f, day), hlcaCenter,
                    kHLDefaultColumnOptions & ~(hlcoAllowClick | hlcoDraggable), std::string(), list.Dpi);
}

THLListSQL THLWTAbsencesTeamListBinding::BuildSQL(const TqdHLListCore& list) {
    if (!Acting) return {};
    return HLWTAbsencesTeamBuildSQL(Rows.Filter, *Acting, Visibility, list.Header().SortDirection);
}

namespace {

// The master employees' rows of a table over the filter's days: user_nr and the date column between them.
THLDBQueryPtr OpenOfPeriod(THLADConnection& connection, const THLWTAbsencesTeamFilter& f, const std::string& sql,
                           const std::string& user_nr) {
    THLDBParams p;
    p.Add("u", Variant(user_nr));
    p.SetDateTime("from", std::floor(f.FilterDateFrom));
    // The upper bound is exclusive and lies one day after the last day: for a period ending on day
    // 45322 it is 45323, so an entry at 45322.5 is still found.
    p.SetDateTime("till", std::floor(f.FilterDateTill) + 1);
    return HLDBOpenSql(&connection, sql, p, false);
}

} // namespace

// Runs one query per employee of the filter's master list and marks the slots of that employee's
// row. It needs Rows to be filled already, as employees without a row are skipped.
void THLWTAbsencesTeamListBinding::ReadVacationRequests() {
    const THLWTAbsencesTeamFilter& f = Rows.Filter;
    if (!Context.VacationRequestsActive || !f.ShowVacationRequests) return;
    for (const std::string& user : WTGuidList(f.MasterUser_Nr)) {
        TAbsenceTeamRec* row = Rows.RowOf(user, false);
        if (!row) continue;
        THLDBQueryPtr q = OpenOfPeriod(*Connection, f,
                                       "select vacationrequest_nr, date_begin, date_end, approvementstate, "
                                       "halfday_begin from vacationrequests where storniert is null and user_nr = :u "
                                       "and date_begin < :till and date_end >= :from order by date_begin",
                                       user);
        for (; q && !q->Eof(); q->Next()) {
            const TDateTime begin = std::floor(q->FieldByName("date_begin").AsDateTime());
            const TDateTime end = std::floor(q->FieldByName("date_end").AsDateTime());
            for (TAbsenceDayRec& slot : row->Absences) {
                const TDateTime day = std::floor(slot.itemdate);
                // a request counts on the work days it covers, not on a weekend or a full-day holiday
                if (slot.itemdate == 0 || day < begin || day > end || !slot.isworkday || slot.isweekend ||
                    (slot.isholiday && !slot.isholidayhalfday))
                    continue;
                // The requests arrive by begin date, so where two with different begins cover the
                // same day, the values of the later one stay.
                slot.isvacationrequest = true;
                slot.vacationrequest_nr = q->FieldByName("vacationrequest_nr").AsString();
                slot.vacationrequestapprovementstate = static_cast<int>(q->FieldByName("approvementstate").AsInteger());
                // Just the first day of a request can be the half one: from the 3rd to the 5th
                // with halfday_begin set, the 3rd is marked and the other two are full days.
                slot.isvacationrequesthalfday_begin = day == begin && q->FieldByName("halfday_begin").AsInteger() != 0;
            }
        }
    }
}

bool THLWTAbsencesTeamListBinding::Read(TqdHLListCore& list, const std::string& guid) {
    if (!Connection || !Acting) return false;
    // The period comes first because the columns and the statement are both derived from the
    // filter, and the header comes before BuildSQL because that reads its sort direction.
    HLWTAbsencesTeamSetPeriod(Rows.Filter);
    list.CreateHeader();
    const THLListSQL sql = BuildSQL(list);
    THLDBQueryPtr query = HLDBOpenSql(Connection, sql.SQL, sql.Params, false);
    Rows.Fill(query.get());
    // the day totals of the rows' employees over the period, whose actual hours "Zeiten anzeigen" shows
    auto totals = std::make_shared<TWTWorktimeTotals>();
    std::string users;
    for (const TAbsenceTeamRec& row : Rows.Rows) users += (users.empty() ? "" : ";") + row.user_nr;
    if (Rows.Filter.ShowHours && !users.empty())
        totals->ReadFromDatabase(*Connection, users, Rows.Filter.FilterDateFrom, Rows.Filter.FilterDateTill, {});
    // The lambda shares ownership of the totals, so they live on after this method for as long as
    // Context keeps the function. A day without a total counts as 0 hours.
    Context.ActualHours = [totals](const std::string& user_nr, TDateTime day) {
        const TWTWorktimeTotal* total = totals->FindByDate(user_nr, day);
        return total ? static_cast<double>(total->actualhours) : 0.0;
    };
    // Has to run before ShowRows, since the marks it sets on the slots go into the cell texts.
    ReadVacationRequests();
    Context.Today = Date(); // the program's clock
    return ShowRows(list, guid);
}

// The sums are refreshed first because the nodes copy their texts. Three rows give a table with
// the records 0, 1 and 2, which the list then reads like a query result.
bool THLWTAbsencesTeamListBinding::ShowRows(TqdHLListCore& list, const std::string& guid) {
    Rows.RecalcSums();
    THLMemTable table;
    table.AddFieldDef("row_index", TFieldType::ftInteger);
    table.CreateDataSet();
    for (std::size_t i = 0; i < Rows.Rows.size(); ++i) {
        table.Insert();
        table.FieldByName("row_index").SetValue(Variant(static_cast<std::int64_t>(i)));
        table.Post();
    }
    table.First();
    return list.ReadRows(table, guid);
}

void THLWTAbsencesTeamListBinding::FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) {
    const auto index = static_cast<std::size_t>(row.FieldByName("row_index").AsInteger());
    const TAbsenceTeamRec& r = Rows.Rows.at(index);
    node.Key = r.user_nr;
    // The stored type must stay std::size_t: any_cast in RowOf matches the exact type, so an int
    // here would make the lookup fail for the node.
    node.Record = index;
    node.Values.clear();
    for (std::size_t c = 0; c < list.Columns().size(); ++c)
        node.Values.push_back(HLWTAbsenceCellText(r, static_cast<int>(c), Context));
}

int THLWTAbsencesTeamListBinding::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TAbsenceTeamRec* ra = RowOf(a);
    const TAbsenceTeamRec* rb = RowOf(b);
    // A node without a row compares as equal to its partner, which leaves their order to the list.
    return ra && rb ? HLWTAbsenceCompare(*ra, *rb, column) : 0;
}

std::optional<THLCellStyle> THLWTAbsencesTeamListBinding::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                                    int column) const {
    const TAbsenceTeamRec* r = RowOf(node);
    if (!r) return std::nullopt;
    return HLWTAbsenceCellStyle(*r, column, Context);
}

std::optional<std::string> THLWTAbsencesTeamListBinding::Hint(const TqdHLListCore&, const THLTreeNode& node,
                                                              int column) const {
    const TAbsenceTeamRec* r = RowOf(node);
    if (!r) return std::nullopt;
    const std::string hint = HLWTAbsenceCellHint(*r, column, Context);
    if (hint.empty()) return std::nullopt;
    return hint;
}

} // namespace hl
