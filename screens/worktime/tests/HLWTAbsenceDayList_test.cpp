// labels: sqlite
// The absence day list as the programs open it, on SQLite: the rows it reads (texts, styles, hints, the
// comparison), the groups by employee and by absence type, the ranges of the view modes, the statement's bound
// values and order, the menus and toolbars by the rights of the acting user's group, the date-filter command, and
// the printed list (rows, table order, report, title, new page per group, the print run through its outputs). The
// clock stands at Saturday 31 January 2026.
#include "screens/worktime/HLWTAbsenceDayList.h"
#include "screens/worktime/HLWTAbsencesPrint.h"

#include "core/HLClock.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "screens/worktimemaster/tests/HLWTMasterListFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestUserRights.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/tests/WTTotalsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtabsencedays {
namespace {

using namespace hl::test::wttotals;

// Two employees of one display name, one without employment, and the empty employee of every database.
const std::string kAnna = "{00000000-0000-4000-8000-000000000001}", kAnne = "{00000000-0000-4000-8000-000000000002}",
                  kBert = "{00000000-0000-4000-8000-000000000003}";
// Shared by kA1 and kA3; kA2 and kA4 carry kEmpty instead, and that difference decides whether a
// focused day can be edited.
const std::string kBlock = "{00000000-0000-4000-9000-000000000001}";
// Key order differs from date order on purpose of the checks: by date the days run kA3, kA4, kA1,
// kA2, so a result sorted by key would not pass.
const std::string kA1 = "{00000000-0000-4000-A000-000000000001}", kA2 = "{00000000-0000-4000-A000-000000000002}",
                  kA3 = "{00000000-0000-4000-A000-000000000003}", kA4 = "{00000000-0000-4000-A000-000000000004}";

// SetUp fills the tables, starts the program and opens the list without reading it. Each test
// calls Load for the rows it needs, then looks at the tree, the definition or the commands through
// the accessors below.
class WTAbsenceDayList : public WTTotals {
protected:
    void SetUp() override {
        WTTotals::SetUp();
        // The base may have skipped or failed, and then there is no database to fill; fL and
        // fContext stay null, which TearDown tolerates.
        if (IsSkipped() || HasFatalFailure()) return;
        InsertAbsenceTypes();
        for (const auto& [user, first, last] :
             {std::tuple{kAnna, "Anna", "Berg"}, std::tuple{kAnne, "Anna", "Berg"}, std::tuple{kBert, "Bert", "Ohne"}})
            Insert("users", {V("user_nr", user), V("shortcut", last), V("firstname", first), V("lastname", last),
                             I("accessmode", 0)});
        // kBert is left out here, so his day is the one that lists as lying outside any
        // employment. The other two are employed since 1 January 2025, well before their days.
        for (const std::string& user : {kAnna, kAnne})
            Insert("employments",
                   {V("employment_nr", CreateGUIDString()), V("user_nr", user), D("date_start", EncodeDate(2025, 1, 1)),
                    V("workmodelweek_nr", kWeekModel), V("holidaycalendar_nr", kCalendar)});
        // The list's statement asks for u.active = 1, and the inserts above set no such value. The
        // update has no condition, so it also covers users rows that were there before, such as
        // the empty employee of kA4.
        Exec("update users set active = 1");
        // Writes one absence day of 8 hours. An empty employee or block is passed as kEmpty, not
        // as an empty string.
        const auto day = [&](const std::string& nr, const std::string& user, TDateTime date, const std::string& type,
                             const std::string& block) {
            Insert("absencedays", {V("absenceday_nr", nr), V("user_nr", user), V("absenceblock_nr", block),
                                   V("absencetype_nr", type), D("itemdate", date), N("hours", 8)});
        };
        day(kA1, kAnna, EncodeDate(2026, 1, 30), kVacation, kBlock);
        // A TDateTime counts days, so + 0.5 is noon of 30 January. Together with kA1 at midnight
        // this gives two different values on the same day, which the date comparison has to treat
        // as equal.
        day(kA2, kAnne, EncodeDate(2026, 1, 30) + 0.5, kSick, kEmpty);
        day(kA3, kBert, EncodeDate(2026, 1, 12), kVacationHalf, kBlock);
        day(kA4, kEmpty, EncodeDate(2026, 1, 20), kSick, kEmpty);
        // "This month" is worked out from this clock, so the expected ranges of 1 to 31 January
        // 2026 in the tests below hang on it.
        SetToday(2026, 1, 31);
        // The supervisor sees the absences of the whole company and may change them.
        SetOwnRights(C(), kSupervisor,
                     {hlrights::ViewAbsences, hlrights::NewAbsence, hlrights::EditAbsences, hlrights::DeleteAbsences,
                      hlrights::SeeAbsencesOfCompany});
        Commit();
        StartProgram();
        LogInAndOpen();
    }
    // The list goes before the context because its commands were built with a reference to the
    // user inside that context; the base cleans up last.
    void TearDown() override {
        fL.reset();
        fContext.reset();
        WTTotals::TearDown();
    }
    // The supervisor logs in as his rows now say, and the list is opened in the context of that login: every
    // employee without a master, the employee and half-day columns.
    void LogInAndOpen() {
        Commit();
        // The old list must be gone before fContext is assigned, since the assignment gives up the
        // context that the old commands refer to.
        fL.reset();
        fContext = fProgram->ContextPtr(kSupervisor);
        fL = std::make_unique<TList>();
        fL->Core.Context = fContext;
        fL->Core.SetVisibilitymode(hlvmAll);
        fL->Definition.DisplayDataWithoutMaster = true;
        // The row test reads these columns as values 0 to 3: date, absence name, employee, half
        // day.
        fL->Definition.ColumnsAvailable = {hlalcDate, hlalcAbsencename, hlalcUsername, hlalcHalfDay};
        // Refers into the context held by fContext and is passed on to the commands, so fContext
        // has to live at least as long as fL.
        const THLUserContext& user = fContext->User.Context();
        fL->Attach(A(), "{6F2D1C3B-8E47-4A5D-9B21-3C4E5F607182}", "absenceday_nr",
                   [this, &user](TqdHLListCore& core, THLWTAbsenceDayList& list) {
                       return std::make_unique<THLWTAbsenceDayCommands>(core, list, user, A());
                   });
    }
    // The list read in the grouping; masters limit it to their days.
    void Load(int groupBy = hlgbalNone, const std::string& masters = std::string()) {
        // Grouping and masters are set before Read, as the tree is built from them. Several
        // masters are joined by semicolons; the empty default, together with
        // DisplayDataWithoutMaster, brings the days of all employees.
        Commands().GroupBy = groupBy;
        List().MasterUser_nr = masters;
        ASSERT_TRUE(Core().Read());
    }
    TqdHLListCore& Core() const { return fL->Core; }
    THLWTAbsenceDayList& List() const { return fL->Definition; }
    THLWTAbsenceDayCommands& Commands() const { return *fL->Commands; }
    // The key must belong to a row that the last Load brought in, because the result of Find is
    // dereferenced directly.
    const THLTreeNode& Node(const std::string& key) const { return *Core().Nodes().Find(key); }
    // Joins value and static text of column 0 for each top-level node, so a group reads as its
    // name with its row count, for instance "Anna Berg(2)". Child rows are not visited.
    std::vector<std::string> TopTexts() const {
        std::vector<std::string> texts;
        for (const auto& n : Core().Nodes().Root().Children) texts.push_back(n->Value(0) + n->StaticText(0));
        return texts;
    }

    using TList = wtmaster::TWTTestList<THLWTAbsenceDayList, THLWTAbsenceDayCommands>;
    // Declared before fL: members are destroyed in reverse order, so the list also goes first when
    // TearDown has not done it.
    std::shared_ptr<const THLDesktopContext> fContext;
    std::unique_ptr<TList> fL;
};

TEST_P(WTAbsenceDayList, RowTextsStylesAndOrder) {
    if (IsSkipped()) GTEST_SKIP();
    Load();
    EXPECT_EQ(Commands().RecordCount(), 4);
    // 12 January 2026 is a Monday, hence "Mo."; the half-day type kVacationHalf yields the "J" in
    // the last column, where kA1 with a whole day of vacation has "N".
    EXPECT_EQ(Node(kA3).Values, (std::vector<std::string>{"Mo. 12.01.2026", "Urlaub halber Tag", "Bert Ohne", "J"}));
    EXPECT_EQ(Node(kA1).Value(3), "N");
    // A day without employment: grey over silver, and its hint says so.
    const std::optional<THLCellStyle> grey = List().CellStyle(Core(), Node(kA3), 1);
    // Stops the test here if there is no style, since the next lines dereference the optional.
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->FontColor, 0x808080);
    EXPECT_TRUE(grey->HasBackground());
    // kAnna is employed on 30 January 2026, so her row gets no style of its own.
    EXPECT_FALSE(List().CellStyle(Core(), Node(kA1), 1));
    // The hint starts with the absence name and adds the missing employment on a second line; with
    // an employment the name stands alone.
    EXPECT_EQ(*List().Hint(Core(), Node(kA3), 1), "Urlaub halber Tag\nKeine Beschäftigung vorhanden");
    EXPECT_EQ(*List().Hint(Core(), Node(kA1), 1), "Urlaub");
    // The date compares whole days; names and employees by text.
    EXPECT_EQ(List().CompareNodes(Node(kA1), Node(kA2), vtcDate), 0);
    EXPECT_LT(List().CompareNodes(Node(kA3), Node(kA1), vtcDate), 0);
    // "Krank" sorts before "Urlaub", so kA2 comes first although both days have the same date.
    EXPECT_LT(List().CompareNodes(Node(kA2), Node(kA1), vtcAbsencename), 0);
    EXPECT_GT(List().CompareNodes(Node(kA3), Node(kA1), vtcUsername), 0);
}

TEST_P(WTAbsenceDayList, GroupsByEmployeeAndByType) {
    if (IsSkipped()) GTEST_SKIP();
    Load(hlgbalUser);
    // Two employees of one display name share a group; a row without employee has its own.
    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"Anna Berg(2)", "Bert Ohne(1)", "< ohne Mitarbeiter >(1)"}));
    // The first group holds kA1 and kA2, which belong to two different user keys but show the same
    // name.
    const THLTreeNode& group = *Core().Nodes().Root().Children.front();
    EXPECT_EQ(group.Kind, ntablUser);
    EXPECT_EQ(List().CellStyle(Core(), group, 0)->FontColor, 0x800000);
    EXPECT_FALSE(group.Expanded) << "three groups stay collapsed";
    Load(hlgbalAbsencetype);
    std::vector<std::string> texts = TopTexts();
    // The order of the type groups is not what is checked, so the texts are sorted first. In byte
    // order a space comes before "(", which puts "Urlaub halber Tag(1)" ahead of "Urlaub(1)".
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Krank(2)", "Urlaub halber Tag(1)", "Urlaub(1)"}));
    // Two master keys, yet one group, because both employees are shown as "Anna Berg". The days of
    // kBert and of the empty employee drop out.
    Load(hlgbalUser, kAnna + ";" + kAnne);
    ASSERT_EQ(Core().Nodes().Root().Children.size(), 1u);
    EXPECT_TRUE(Core().Nodes().Root().Children.front()->Expanded) << "at most two groups: expanded";
}

TEST_P(WTAbsenceDayList, RangesOfTheViewModes) {
    if (IsSkipped()) GTEST_SKIP();
    struct TCase {
        TqdHLTreeAbsencesListViewMode Mode;
        unsigned Year, Month, Week;
        TDateTime From, Till;
    };
    // From and Till are both whole days inside the range. February is taken once with 28 days and
    // once, in the leap year 2028, with 29; the week case compares with the calendar functions for
    // week 2.
    const TCase cases[] = {
        {hlablvmMonth, 2026, 2, 0, EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28)},
        {hlablvmMonth, 2028, 2, 0, EncodeDate(2028, 2, 1), EncodeDate(2028, 2, 29)},
        {hlablvmYear, 2026, 5, 0, EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31)},
        {hlablvmWeek, 2026, 0, 2, HLWeekFirstDay(2026, 2), HLWeekLastDay(2026, 2)},
    };
    // Every case starts with a fresh definition so no range carries over. The mode is set first
    // and the year last, so the final range has to take up the month or week stored before it.
    for (const TCase& c : cases) {
        THLWTAbsenceDayList l;
        l.ViewMode = c.Mode;
        l.SetFilterMonth(c.Month);
        l.SetFilterWeek(c.Week);
        l.SetFilterYear(c.Year);
        EXPECT_EQ(l.FilterDateFrom(), c.From) << c.Mode;
        EXPECT_EQ(l.FilterDateTill(), c.Till) << c.Mode;
    }
    // In year mode the month only stores its number; a named filter takes its range, the user-defined one keeps it.
    THLWTAbsenceDayList l;
    l.ViewMode = hlablvmYear;
    l.SetFilterYear(2026);
    // March must not narrow the range: it still starts on 1 January, as the year mode set it.
    l.SetFilterMonth(3);
    EXPECT_EQ(l.FilterDateFrom(), EncodeDate(2026, 1, 1));
    // Switching to the user-defined filter leaves the year's end of 31 December in place.
    l.SetFilterDate(hlfdDateUserdefined);
    EXPECT_EQ(l.FilterDateTill(), EncodeDate(2026, 12, 31));
    // The start is 1 January before and after, so it is the end, moving from 31 December to 31
    // January, that shows the new range.
    l.SetFilterDate(hlfdDateThisMonth);
    EXPECT_EQ(l.FilterDateFrom(), EncodeDate(2026, 1, 1));
    EXPECT_EQ(l.FilterDateTill(), EncodeDate(2026, 1, 31));
    EXPECT_TRUE(l.HasFilter());
    l.SetFilterDate(hlfdDateAll);
    EXPECT_FALSE(l.HasFilter());
}

TEST_P(WTAbsenceDayList, StatementBindsEveryValue) {
    if (IsSkipped()) GTEST_SKIP();
    THLWTAbsenceDayList l;
    // The middle entry is not a key and has to be dropped. The two real keys are then numbered
    // without a gap, as almu1 and almu2.
    l.MasterUser_nr = kAnna + ";x' or '1'='1;" + kBert;
    l.FilterUsername = "o'ne";
    l.FilterAbsencetype_Nr = kVacation + ";' or 1=1 --";
    l.FilterAbsencetypeCategory = wtatcSick;
    l.SetFilterDate(hlfdDateThisMonth);
    // The last argument is a row key with a quote in it; it must come back unchanged as the
    // parameter alkey and not appear in the text.
    const THLListSQL q = HLWTAbsenceDaysBuildSQL(l, hldbSQLite, vtcDate, 0, hlgbalNone, "{K'}");
    // The search begins at the from clause, so literals in the select list do not count. From
    // there on no quote may appear, which means that texts are passed as parameters.
    EXPECT_EQ(q.SQL.find('\'', q.SQL.find(" from absencedays")), std::string::npos) << q.SQL;
    // Each parameter is flattened to "name=value", so name and value are checked in one
    // comparison, independent of their order.
    std::vector<std::string> values;
    for (const THLDBParam& p : q.Params.Items()) values.push_back(p.Name + "=" + p.Value.AsString());
    EXPECT_EQ(values.size(), 8u);
    for (const std::string& v : {"almu1=" + kAnna, "almu2=" + kBert, std::string("alname=%o'ne%"), "alat1=" + kVacation,
                                 std::string("alcat=2"), std::string("alkey={K'}")})
        EXPECT_NE(std::find(values.begin(), values.end(), v), values.end()) << v;
    // The upper bound is exclusive, which suits item dates that carry a time of day, as kA2 does
    // with noon.
    EXPECT_NE(q.SQL.find("ad.itemdate < :altill"), std::string::npos);
    EXPECT_NE(q.SQL.find("u.active = 1"), std::string::npos);
    EXPECT_NE(q.SQL.find("ad.storniert is null"), std::string::npos);
    // MasterUser_nr is still filled; the flag alone has to keep the master condition out of the
    // statement.
    l.IgnoreUserMaster = true;
    EXPECT_EQ(HLWTAbsenceDaysBuildSQL(l, hldbSQLite, 0, 0, 0).SQL.find("almu"), std::string::npos);

    // One call of the sort-order function and the exact text expected from it, including the
    // trailing space.
    struct TOrder {
        int Column, Direction, GroupBy;
        std::string Order;
    };
    // The group field leads so that rows of one group stay together, and the direction applies
    // only to the chosen column: column vtcAbsencename with direction 1 under hlgbalUser gives
    // "ad.user_nr, ad.absencetype_nr desc ". The half-day column has no order of its own here and
    // falls back to the date.
    for (const TOrder& o :
         {TOrder{vtcDate, 0, hlgbalNone, "ad.itemdate asc "},
          TOrder{vtcAbsencename, 1, hlgbalUser, "ad.user_nr, ad.absencetype_nr desc "},
          TOrder{vtcUsername, 0, hlgbalAbsencetype, "ad.absencetype_nr, u.lastname asc , u.firstname asc "},
          TOrder{vtcHalfDay, 1, hlgbalNone, "ad.itemdate desc "}})
        EXPECT_EQ(HLWTAbsenceDaysSortOrder(o.Column, o.Direction, o.GroupBy), o.Order);
}

TEST_P(WTAbsenceDayList, MenusToolbarsAndTheDateFilter) {
    if (IsSkipped()) GTEST_SKIP();
    Load();
    // Marks a checked entry with "*", so one comparison covers captions, order and the current
    // choice.
    const auto captions = [](const THLMenuItems& items) {
        std::vector<std::string> out;
        for (const THLMenuItem& i : items) out.push_back(i.Caption + (i.Checked ? "*" : ""));
        return out;
    };
    EXPECT_EQ(captions(Commands().DateFilterMenu()),
              (std::vector<std::string>{"Alle anzeigen*", "-", "Dieser Monat", "Letzter Monat", "-", "Dieses Jahr",
                                        "Letztes Jahr"}));
    EXPECT_EQ(captions(Commands().GroupByMenu()),
              (std::vector<std::string>{"&Keine*", "-", "Mitarbeiter", "Abwesenheitsart"}));
    std::vector<std::string> main, filter;
    // Places is compared as a whole value, so a command counts for a toolbar only if that is
    // exactly its place. Separators are left out.
    for (const THLListCommand& c : Core().Commands) {
        if (c.Style == hlcsSeparator) continue;
        if (c.Places == hlcpMainToolbar) main.push_back(c.Text);
        if (c.Places == hlcpFilterToolbar) filter.push_back(c.Text);
    }
    EXPECT_EQ(main, (std::vector<std::string>{"&Neu", "&Löschen", "&Bearbeiten", "Liste &drucken", "Aktualisieren",
                                              "Auf", "Zu"}));
    EXPECT_EQ(filter, std::vector<std::string>{"&Gruppierung"}) << "no date filter without the option";
    EXPECT_FALSE(Core().VisibleButtons.at(pmcalEdit)) << "the Edit button starts hidden";
    // Whether Edit is enabled follows the focused row: kA1 has the block kBlock, while kA2 below
    // has kEmpty.
    Core().SetFocusedKey(kA1);
    EXPECT_TRUE(Commands().CheckEnabled(pmcalEdit));
    Core().SetFocusedKey(kA2);
    EXPECT_FALSE(Commands().CheckEnabled(pmcalEdit)) << "a day without block";

    // The date filter: shown with the option, "Dieser Monat" on 31 January is the whole of January.
    List().OptionsExt = {hloealShowGroupBy, hloealShowDateFilter};
    // The commands depend on the options, so they are registered again after the change. The
    // expected list names the grouping once, so a second Register may not pile up entries.
    Commands().Register();
    filter.clear();
    for (const THLListCommand& c : Core().Commands)
        if (c.Places == hlcpFilterToolbar && c.Style != hlcsSeparator) filter.push_back(c.Text);
    EXPECT_EQ(filter, (std::vector<std::string>{"&Gruppierung", "Datumsfilter"}));
    int changed = 0;
    Commands().OnFilterDateChanged = [&] { ++changed; };
    // One command does three things that are checked next: it sets the range, calls the callback
    // once and stores the choice.
    Commands().ExecutePopupmenuCommand(pmcalFilterDateThisMonth);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(List().FilterDateFrom(), EncodeDate(2026, 1, 1));
    EXPECT_EQ(List().FilterDateTill(), EncodeDate(2026, 1, 31));
    // The choice is kept in the section of this tree's GUID. The default of -1 tells a value that
    // was never written from a stored one.
    EXPECT_EQ(fL->Store.ReadInteger(HLTreeBaseSection(Core().TreeGUID()), "FilterDate", -1), hlfdDateThisMonth);

    // Without the edit right (his next login, the right withdrawn with every right that grants it) the context
    // menu opens the row.
    WithdrawRightsByRules(C(), kSupervisor, {hlrights::EditAbsences});
    // This builds a new list and new commands, so the options and the callback set above are gone,
    // and rows and focus have to be set up again.
    LogInAndOpen();
    Load();
    Core().SetFocusedKey(kA1);
    const THLMenuItems menu = Core().BuildContextMenu();
    // front() below needs at least one entry.
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.front().Caption, "&Öffnen");
}

// --- printing ----------------------------------------------------------------------------------------------------

class TOutputs : public THLDocumentPrintOutputs {
public:
    // Notes report name, title and first option caption, joined by "|". With NewPage it ticks the
    // option in the caller's options, as a user would in the dialog; returning false ends the
    // print run.
    bool ReportOptions(THLReportOptions& options, const THLDesktopContext*) override {
        Asked.push_back(options.reportname + "|" + options.reporttitle + "|" + options.arrOptionalParameter[0]);
        if (NewPage) options.arrOptionalParameterValue[kWTAbsencesNewPagePerGroup] = Variant(true);
        return !Cancel;
    }
    // Notes title, file name and page count. The text is copied out because the pages belong to
    // the caller.
    bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) override {
        Printed.push_back(info.Title + "|" + info.FileName + "|" + std::to_string(pages.Pages.size()));
        Text = pages.PlainText();
        return true;
    }
    // Set by a test between runs. Asked and Printed are never cleared here, so they add up over
    // several runs on the same object.
    bool Cancel = false, NewPage = false;
    std::vector<std::string> Asked, Printed;
    std::string Text;
};

TEST_P(WTAbsenceDayList, PrintRowsTableAndReport) {
    if (IsSkipped()) GTEST_SKIP();
    Load();
    EXPECT_EQ(HLWTAbsencesPrintRows(Core()).size(), 4u);
    Core().SetNodeState(Node(kA1), true, true);
    EXPECT_EQ(HLWTAbsencesPrintRows(Core()).size(), 4u) << "one selected row: the whole list";
    // With a second row selected the selection counts and only those two rows are printed.
    Core().SetNodeState(Node(kA3), true, false);
    EXPECT_EQ(HLWTAbsencesPrintRows(Core()).size(), 2u);
    // The checks below expect all four rows, so the selection has to go first.
    Core().ClearSelection(true);

    // Without grouping the table runs by date; a row without employee has the empty key.
    std::shared_ptr<THLRPDataset> d = HLWTAbsencesPrintDataset(HLWTAbsencesPrintRows(Core()), hlgbalNone);
    // Field 0 holds the day's key. By date that is 12 January (kA3), 20 January (kA4), then the
    // two days of 30 January.
    std::vector<std::string> order, users;
    for (int row = 0; row < d->RowCount(); ++row) {
        order.push_back(d->Value(row, 0).AsString());
        users.push_back(d->Value(row, d->FieldIndex("user_nr")).AsString());
    }
    EXPECT_EQ(order, (std::vector<std::string>{kA3, kA4, kA1, kA2}));
    EXPECT_EQ(users, (std::vector<std::string>{kBert, kEmpty, kAnna, kAnne}));

    // The special title belongs to the complete set of vacation types; a filter on kVacation alone
    // keeps the general one.
    EXPECT_EQ(HLWTAbsencesPrintTitle(kWTVacationAbsencetypeKeys), "Urlaubsliste");
    EXPECT_EQ(HLWTAbsencesPrintTitle(kVacation), "Abwesenheiten");
    THLReportOptions options = HLWTAbsencesReportOptions("Abwesenheiten", false, 0, 0);
    EXPECT_EQ(options.reportname, "absences");
    EXPECT_TRUE(options.arrOptionalParameter[0].empty()) << "no page option without grouping";

    THLWTAbsencesPrintArgs args;
    // The name stands before the date here, unlike in the list's own columns, so the position
    // check below shows that the report follows this order.
    args.VisibleColumns = {vtcAbsencename, vtcDate, vtcUsername, vtcHalfDay};
    args.MasterSet = true;
    std::unique_ptr<THLReport> report = HLWTAbsencesBuildReport(args, d, options, THLFRCreateSettings{});
    ASSERT_TRUE(report);
    std::string text = report->Prepare().PlainText();
    EXPECT_LT(text.find("Bezeichnung"), text.find("Datum")) << "the list's column order";
    EXPECT_EQ(text.find("Mitarbeiter"), std::string::npos) << "no employee column with a master employee";
    // The half-day column is not printed, although it is among the visible columns passed in.
    EXPECT_EQ(text.find("Halber Tag"), std::string::npos);
    EXPECT_NE(text.find("12.01.2026"), std::string::npos) << text;
    args.MasterSet = false;
    text = HLWTAbsencesBuildReport(args, d, options, THLFRCreateSettings{})->Prepare().PlainText();
    EXPECT_NE(text.find("Mitarbeiter"), std::string::npos);
    // Without rows the builder returns no report, so a caller has to test the result before it
    // prepares pages.
    EXPECT_FALSE(HLWTAbsencesBuildReport(args, HLWTAbsencesPrintDataset({}, 0), options, THLFRCreateSettings{}));
    // Names and types that wrap make their rows higher: every word inside its cell, no row over the next.
    {
        // Changes a copy of the rows; the list's nodes keep their short texts for the checks that
        // follow.
        std::vector<TAbsenceRec> rows = HLWTAbsencesPrintRows(Core());
        for (TAbsenceRec& r : rows) {
            r.username = "Jörg Ähnlich-Großmann von Hohenstein";
            r.absencetext = "Krankheit mit Arbeitsunfähigkeitsbescheinigung";
        }
        const THLRPPrepared pages =
            HLWTAbsencesBuildReport(args, HLWTAbsencesPrintDataset(rows, hlgbalNone), options, THLFRCreateSettings{})
                ->Prepare();
        EXPECT_EQ(RenderFaults(pages), std::vector<std::string>{});
    }

    // Grouped by employee: a page per group on request; the row without employee under its caption.
    args.GroupBy = hlgbalUser;
    // The grouping has to agree in the arguments, the list, the dataset and the flag of the
    // options, so all of them are made anew for it.
    Load(hlgbalUser);
    d = HLWTAbsencesPrintDataset(HLWTAbsencesPrintRows(Core()), hlgbalUser);
    options = HLWTAbsencesReportOptions("Abwesenheiten", true, 0, 0);
    EXPECT_EQ(options.arrOptionalParameter[0], "Neue Seite pro Gruppe anfangen");
    const THLRPPrepared together = HLWTAbsencesBuildReport(args, d, options, THLFRCreateSettings{})->Prepare();
    EXPECT_NE(together.PlainText().find("< ohne Mitarbeiter >"), std::string::npos) << together.PlainText();
    // Same rows and same arguments; this value alone makes the difference between one page for all
    // groups and three pages: Anna Berg, Bert Ohne and the rows without employee.
    options.arrOptionalParameterValue[kWTAbsencesNewPagePerGroup] = Variant(true);
    const THLRPPrepared apart = HLWTAbsencesBuildReport(args, d, options, THLFRCreateSettings{})->Prepare();
    EXPECT_EQ(together.Pages.size(), 1u);
    EXPECT_EQ(apart.Pages.size(), 3u);
}

TEST_P(WTAbsenceDayList, ThePrintRunAsksThenPrints) {
    if (IsSkipped()) GTEST_SKIP();
    TOutputs outputs;
    // SetUp opened the list but nothing has read it yet, so there are no rows; the run has to give
    // up before it asks for options.
    EXPECT_FALSE(HLWTAbsencesPrint(List(), Core(), outputs)) << "an empty list prints nothing";
    EXPECT_TRUE(outputs.Asked.empty());
    Load(hlgbalUser);
    // These settings come after the read and there is no second one, so the tree still holds all
    // four days in three groups. The run takes title and file name from the definition, but its
    // rows from the tree.
    List().FilterAbsencetype_Nr = kWTVacationAbsencetypeKeys;
    List().MasterUser_nr = kAnna;
    List().SetFilterDate(hlfdDateThisMonth);
    outputs.Cancel = true;
    // Cancelling in the options ends the run after the question and before the print dialog.
    EXPECT_FALSE(HLWTAbsencesPrint(List(), Core(), outputs));
    EXPECT_EQ(outputs.Asked, std::vector<std::string>{"absences|Urlaubsliste|Neue Seite pro Gruppe anfangen"});
    EXPECT_TRUE(outputs.Printed.empty());
    outputs.Cancel = false;
    outputs.NewPage = true;
    EXPECT_TRUE(HLWTAbsencesPrint(List(), Core(), outputs));
    ASSERT_EQ(outputs.Printed.size(), 1u);
    // The file name joins the master's name and the text of the date range by an underscore. The 3
    // at the end is the page count: NewPage is set, and the tree has three groups.
    EXPECT_EQ(outputs.Printed[0],
              "Urlaubsliste|Anna Berg_" +
                  BuildDaterangeText(true, drdmStandard, true, EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31)) + "|3");
    EXPECT_NE(outputs.Text.find("Anna Berg"), std::string::npos);
}

// The suite is parameterised by database kind, but runs for SQLite only; KindLabel supplies the
// readable test names.
INSTANTIATE_TEST_SUITE_P(Kinds, WTAbsenceDayList, ::testing::Values(hldbSQLite), KindLabel);

} // namespace
} // namespace hl::test::wtabsencedays
