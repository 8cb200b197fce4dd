// The printed task list: the orientation, the date-range mode and the filter name by the list's state; grouped by
// user with the pool's caption, the user column left out, the sums per group and in total; the text column's width
// by the number of columns; no summary without durations; an empty start date; the file name.
#include "screens/tasks/HLTodoListPrint.h"

#include "core/HLFuncsPassword.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "screens/tasks/HLTreeTodo.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace hl {

namespace {

// Two of the three tasks in Rows() and both tasks of the wrapping test belong to this user, so a
// report grouped by user puts them under one header.
const std::string kAnna = "{00000000-0000-4000-8000-000000000001}";

// The three tasks that most tests print: two of Anna's and one without a user. AddRow takes its
// cells by position, so the fifteen values in the lambda must stay in the order of the fifteen
// field names; a field added to one list needs its place in the other as well.
std::shared_ptr<THLRPDataset> Rows() {
    auto data = std::make_shared<THLRPDataset>(
        "sqlquery", std::vector<std::string>{"todo_nr", "subject", "text", "user_nr", "username", "minutesestimated",
                                             "minutesneeded", "tobedonefrom", "tobedonetill", "donedate", "priority",
                                             "todocategory_nr", "categoryname", "progress", "taskstate"});
    // Only the cells that the tests tell apart are parameters. The text, the priority 3 and the
    // empty category are the same in each row.
    const auto row = [&data](const char* nr, const char* subject, const std::string& user, const char* name,
                             int estimated, int needed, TDateTime from) {
        data->AddRow({Variant(std::string(nr)), Variant(std::string(subject)), Variant(std::string("Notiz")),
                      Variant(user), Variant(std::string(name)), Variant(estimated), Variant(needed),
                      Variant::FromDateTime(from), Variant::FromDateTime(0), Variant::FromDateTime(0), Variant(3),
                      Variant(std::string(HLEmptyGuid)), Variant(std::string()), Variant(0), Variant(0)});
    };
    row("{1}", "Dach decken", kAnna, "Anna Berger", 120, 60, EncodeDate(2024, 3, 4));
    // A start date of 0 stands for no date. As a TDateTime it is 30.12.1899, the text that the
    // grouping test makes sure is not printed.
    row("{2}", "Rinne", kAnna, "Anna Berger", 30, 30, 0);
    // The empty guid with an empty name is a task of the pool. The caption "Allgemeiner
    // Aufgabenpool" is therefore not in the data and has to come from the report.
    row("{3}", "Zaun streichen", std::string(HLEmptyGuid), "", 60, 0, 0);
    return data;
}

// Gives the list's declared columns with exactly the given ones visible. The vtc constants serve
// as indexes into the declared columns, so a test may name only columns that HLTodoDeclareColumns
// creates.
THLTreeColumns Columns(const TqdHLTreeTodoBase& list, std::initializer_list<int> shown) {
    THLTreeColumns columns;
    HLTodoDeclareColumns(list, columns);
    // Everything is hidden first, so that no test depends on which columns a list shows by
    // default.
    for (THLTreeColumn& c : columns) c.Visible = false;
    for (int c : shown) columns[static_cast<std::size_t>(c)].Visible = true;
    return columns;
}

TEST(TodoListPrint, StatesAndOrientation) {
    // The mode is 3 for today and the next seven days, 4 for the two "this week" states and 0 for
    // the rest. The last two states have no name, so the list prints no filter for them.
    const struct {
        TqdHLTreeTodoFilterState State;
        int Mode;
        const char* Name;
    } states[] = {{hlfstdDueToday, 3, "Fällige"},
                  {hlfstdDueThisWeek, 4, "Fällig diese Woche"},
                  {hlfstdToBeDone7Days, 3, "Erledigen nächste 7 Tage"},
                  {hlfstdToBeDoneThisWeek, 4, "Diese Woche erledigen"},
                  {hlfstdOpen, 0, "Offene"},
                  {hlfstdCreatedLast7Days, 0, "Erstellt letzte 7 Tage"},
                  {hlfstdAll, 0, ""},
                  {hlfstdTesting, 0, ""}};
    for (const auto& s : states) {
        EXPECT_EQ(HLTodoListPrintDateRangeMode(s.State), s.Mode) << s.Name;
        EXPECT_EQ(HLTodoListPrintFilterName(s.State), s.Name);
    }
    TqdHLTreeTodoBase list;
    list.Env.Context = std::make_shared<THLDesktopContext>();
    // 0 is portrait and 1 is landscape.
    EXPECT_EQ(HLTodoListPrintOrientation(Columns(list, {vtcSubject, vtcPriority})), 0);
    // Each of these columns is shown beside the subject alone, which proves that any one of the
    // four is enough to turn the page.
    for (int c : {vtcUser, vtcCreator, vtcText, vtcProject})
        EXPECT_EQ(HLTodoListPrintOrientation(Columns(list, {vtcSubject, c})), 1) << c;
}

TEST(TodoListPrint, GroupedByUserWithSums) {
    TqdHLTreeTodoBase list;
    list.Env.Context = std::make_shared<THLDesktopContext>();
    list.GroupBy = hlgbtdUser;
    // The user column is made visible on purpose: the report has to drop it because of the
    // grouping, not because it was hidden before.
    const THLTreeColumns columns = Columns(list, {vtcSubject, vtcUser, vtcMinutesEstimated, vtcDateStart});
    const auto report = HLTodoBuildListReport(list, columns, Rows(), {}, {}, THLFRCreateSettings{});
    ASSERT_NE(report, nullptr);
    const std::string text = report->Prepare().PlainText();
    // Anna's estimates are 120 + 30 = 150 minutes, printed as 2:30. The pool's task adds 60, so
    // the total is 210 minutes or 3:30. Her start date of 4 March 2024 comes out as 04.03.2024.
    for (const char* expected : {"Aufgaben", "Bearbeiter:  Anna Berger", "Bearbeiter:  Allgemeiner Aufgabenpool",
                                 "Dach decken", "04.03.2024", "Summe:", "2:30", "Gesamt:", "3:30", "Geschätzt"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("30.12.1899"), std::string::npos) << "no start date, no text";
    EXPECT_EQ(report->Template().FindObject("memUser"), nullptr) << "the grouping's column is in the header";
    // Finding the date column's memo shows that columns do get named memos in the template, so the
    // missing memUser above is not just a failed lookup.
    EXPECT_NE(report->Template().FindObject("memFrom"), nullptr);
}

TEST(TodoListPrint, TextWidthAndSummary) {
    TqdHLTreeTodoBase list;
    list.Env.Context = std::make_shared<THLDesktopContext>();
    // Widths are in centimetres: 16 with two columns, 12 with four, 9 with five. The arrays behind
    // the initializer lists live as long as the table because the struct is an aggregate; with a
    // constructor they would be gone after the initialization and Shown would dangle.
    const struct {
        std::initializer_list<int> Shown;
        double Width;
    } cases[] = {{{vtcSubject, vtcText}, 16},
                 {{vtcSubject, vtcText, vtcPriority, vtcTodoNumber}, 12},
                 {{vtcSubject, vtcText, vtcPriority, vtcTodoNumber, vtcCategory}, 9}};
    for (const auto& c : cases) {
        const auto report = HLTodoBuildListReport(list, Columns(list, c.Shown), Rows(), {}, {}, THLFRCreateSettings{});
        ASSERT_NE(report, nullptr);
        const THLRPObject* memo = report->Template().FindObject("memRichView");
        ASSERT_NE(memo, nullptr);
        // The memo's width is in the report's own unit, so the centimetres are converted before
        // the comparison, and the tolerance absorbs rounding.
        EXPECT_NEAR(memo->Width, HLRPcm(c.Width), 0.01) << c.Shown.size();
        // The rows do hold durations (120, 30 and 60 minutes estimated). The summary is left out
        // because no duration column is visible, not because there is nothing to add up.
        EXPECT_EQ(report->Template().FindObject("memFooterMinutesEstimated"), nullptr) << "no durations, no sums";
    }
    // Without a dataset the result is null and not an empty report, so a caller has to check it
    // before preparing pages.
    EXPECT_EQ(HLTodoBuildListReport(list, Columns(list, {vtcSubject}), nullptr, {}, {}, THLFRCreateSettings{}),
              nullptr);
}

// A subject that wraps and durations of three digits: every word inside its cell on the rendered page, the rows
// growing with the subject; every duration column's sum is the sum of its rows.
TEST(TodoListPrint, TheRenderedListHoldsEveryWordInItsCell) {
    TqdHLTreeTodoBase list;
    list.Env.Context = std::make_shared<THLDesktopContext>();
    auto rows = std::make_shared<THLRPDataset>(
        "sqlquery", std::vector<std::string>{"todo_nr", "subject", "text", "user_nr", "username", "minutesestimated",
                                             "minutesneeded", "tobedonefrom", "tobedonetill", "donedate", "priority",
                                             "todocategory_nr", "categoryname", "progress", "taskstate"});
    // The braced list needs elements of one type, here a tuple of two C strings and two ints; a
    // std::string or a double in one row only would not compile.
    for (const auto& [nr, subject, estimated, needed] :
         {std::tuple{"{1}", "Angebot einholen und mit dem Kunden abstimmen, Termin für die Montage vereinbaren", 6000,
                     150},
          std::tuple{"{2}", "Rinne", 3, 6001}}) {
        rows->AddRow({Variant(std::string(nr)), Variant(std::string(subject)), Variant(std::string()), Variant(kAnna),
                      Variant(std::string("Anna Berger")), Variant(estimated), Variant(needed),
                      Variant::FromDateTime(EncodeDate(2024, 3, 4)), Variant::FromDateTime(0), Variant::FromDateTime(0),
                      Variant(3), Variant(std::string(HLEmptyGuid)), Variant(std::string()), Variant(0), Variant(0)});
    }
    const auto report = HLTodoBuildListReport(
        list, Columns(list, {vtcSubject, vtcMinutesEstimated, vtcMinutesNeeded, vtcDateStart, vtcPriority}), rows, {},
        {}, THLFRCreateSettings{});
    ASSERT_NE(report, nullptr);
    const THLRPPrepared pages = report->Prepare();
    // Comparing with an empty list, instead of asking for empty(), makes a failing run print the
    // faults themselves.
    EXPECT_EQ(test::RenderFaults(pages), std::vector<std::string>{});
    const std::string text = pages.PlainText();
    // 6003 minutes are 100 hours and 3 minutes, 6151 are 102 hours and 31. The hours run on past
    // 24 and past two digits, and the minutes keep their leading zero.
    for (const char* sum : {"100:03", "102:31"}) // 6000 + 3 and 150 + 6001 minutes
        EXPECT_NE(text.find(sum), std::string::npos) << sum << "\n" << text;
}

// The options dialog's orientation and header switch reach the report: its preset follows the visible columns, a
// choice made there holds, and the wide list chosen in portrait keeps every column on the paper or says it does not.
TEST(TodoListPrint, TheOptionsOrientationAndHeaderHold) {
    TqdHLTreeTodoBase list;
    list.Env.Context = std::make_shared<THLDesktopContext>();
    THLTodoListPrintHeader header;
    header.ClientName = "Lindner und Söhne";
    // An empty Chosen leaves the orientation to the columns, a number overrides it. The second and
    // third case show the same columns: without a choice they give 1, with 0 chosen they give 0.
    // The fourth goes the other way, from a preset of 0 to a chosen 1. The last one puts eight
    // columns on a portrait page.
    const struct {
        std::initializer_list<int> Shown;
        std::optional<int> Chosen;
        bool ShowHeader;
        int Orientation;
    } cases[] = {{{vtcSubject, vtcPriority}, std::nullopt, true, 0},
                 {{vtcSubject, vtcUser}, std::nullopt, true, 1},
                 {{vtcSubject, vtcUser}, 0, false, 0},
                 {{vtcSubject, vtcPriority}, 1, true, 1},
                 {{vtcSubject, vtcMinutesEstimated, vtcMinutesNeeded, vtcMinutesLeft, vtcDateStart, vtcDateDue,
                   vtcPriority, vtcProgress},
                  0,
                  true,
                  0}};
    for (const auto& c : cases) {
        // The cases have no names, so the trace tells them apart; -1 stands for no choice.
        SCOPED_TRACE(std::to_string(c.Shown.size()) + " columns, chosen " + std::to_string(c.Chosen.value_or(-1)));
        THLTodoListPrintOptions options;
        options.Orientation = c.Chosen;
        options.ShowHeader = c.ShowHeader;
        const auto report = HLTodoBuildListReport(list, Columns(list, c.Shown), Rows(), options, header, {});
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->Template().Pages.at(0).Orientation, c.Orientation);
        const THLRPPrepared pages = report->Prepare();
        // Both sides are bools, so the client's name must be on the page when the header is on and
        // must be missing when it is off.
        EXPECT_EQ(pages.PlainText().find("Lindner und Söhne") != std::string::npos, c.ShowHeader);
        EXPECT_EQ(test::RenderFaults(pages), std::vector<std::string>{});
    }
}

TEST(TodoListPrint, FileName) {
    THLTodoListPrintHeader header;
    // The slash would split the name into a folder and a file, so an underscore takes its place.
    // The space in the user's name stays.
    header.ClientName = "Lindner/Söhne";
    header.UserName = "Anna Berger";
    EXPECT_EQ(HLTodoListPrintFileName(header, "01.03.2024-31.03.2024"),
              "Lindner_Söhne_Anna Berger_01.03.2024-31.03.2024");
    // Empty parts bring no separator with them: nothing at all gives an empty name and not a row
    // of underscores.
    EXPECT_EQ(HLTodoListPrintFileName({}, ""), "");
}

} // namespace

} // namespace hl
