// The cells of a task list: texts of task, group and footer rows, the static texts, the fonts of due, running, done,
// unread and over-estimated tasks on a fixed clock, and the row order with the footer and state 0 last.
#include "screens/tasks/HLTodoCells.h"

#include "core/HLFuncsPassword.h"

#include <gtest/gtest.h>

#include <functional>

namespace hl {

namespace {

const std::string kMe = "{00000000-0000-4000-8000-000000000001}";
// Wednesday, 13 March 2024, 10:00.
const TDateTime kNow = EncodeDateTime(2024, 3, 13, 10, 0, 0), kToday = EncodeDate(2024, 3, 13);
// TColor holds red in the lowest byte and blue in the highest, so 0x0000FF is red and 0x000080 a
// dark red.
constexpr TColor kRed = 0x0000FF, kWhite = 0xFFFFFF, kGray = 0x808080, kMaroon = 0x000080;

// Pins the clock of the list's context to kNow; the due date cases below are all counted from that
// moment.
struct Fixture {
    std::shared_ptr<THLDesktopContext> context = std::make_shared<THLDesktopContext>();
    TqdHLTreeTodoBase list;
    THLTodoCellContext ctx;
    Fixture() {
        context->Now = [] { return LocalDateTimeToTimePoint(kNow); };
        list.Env.Context = context;
        ctx.LoggedInUser = kMe;
    }
};

// A task already read yesterday, so it is not bold as unread. It has a category name but the empty
// category GUID, which lets a test show that the GUID decides and the name is not displayed.
TTodoRec Task() {
    TTodoRec r;
    r.todo_nr = "{T1}";
    r.subject = "Dach";
    r.priority = hlpriNormal;
    r.Readdate = kToday - 1;
    r.todocategory_nr = std::string(HLEmptyGuid);
    r.categoryname = "keine";
    return r;
}

} // namespace

// A cell with nothing to show gives a single space and not an empty string; the cases pin this for
// zero numbers, missing links and absent dates alike.
TEST(TodoCells, TaskTexts) {
    Fixture f;
    const struct {
        const char* Name;
        // Changes one aspect of a fresh task, so each row of the table shows the effect of that
        // change alone. Progress shows the pattern: state 1 with 0 gives a space, state 2 with 0
        // gives "0%", and 40 gives "40%" even in state 0.
        std::function<void(TTodoRec&)> Set;
        int Column;
        std::string Text;
    } cases[] = {
        {"no category", [](auto&) {}, vtcCategory, " "},
        {"number 0", [](auto&) {}, vtcTodoNumber, " "},
        {"number", [](auto& r) { r.todonumber = 7; }, vtcTodoNumber, "7"},
        {"state 0", [](auto&) {}, vtcTaskstate, " "},
        {"state", [](auto& r) { r.TaskState = 2; }, vtcTaskstate, "In Bearbeitung"},
        {"no progress in state 1", [](auto& r) { r.TaskState = 1; }, vtcProgress, " "},
        {"progress 0 in progress", [](auto& r) { r.TaskState = 2; }, vtcProgress, "0%"},
        {"progress", [](auto& r) { r.Progress = 40; }, vtcProgress, "40%"},
        {"estimate 0", [](auto&) {}, vtcMinutesEstimated, " "},
        {"left without estimate", [](auto& r) { r.minutesneeded = 30; }, vtcMinutesLeft, " "},
        {"text tabs", [](auto& r) { r.text = "a\tb"; }, vtcText, "a b"},
        {"no package", [](auto& r) { r.todogroup_nr = std::string(HLEmptyGuid); }, vtcTodoGroup, " "},
        {"notes", [](auto& r) { r.Notecount = 3; }, vtcNoteCount, "3"},
        {"format RTF", [](auto& r) { r.textformat = hltdtfRTF; }, vtcTextformat, " "},
        {"format RVF", [](auto& r) { r.textformat = hltdtfRVF; }, vtcTextformat, "Bilder"},
        {"format HTML", [](auto& r) { r.textformat = hltdtfHtml; }, vtcTextformat, "Formatierung"},
        {"start/stop", [](auto&) {}, vtcActions, " "},
        {"no due date", [](auto&) {}, vtcDateDue, " "},
    };
    for (const auto& c : cases) {
        TTodoRec r = Task();
        c.Set(r);
        EXPECT_EQ(HLTodoCellText(f.list, f.ctx, r, c.Column), c.Text) << c.Name;
    }
    // With 120 minutes estimated and 90 needed, 30 are left. Without an estimate the same column
    // stays blank, as the table above shows for 30 needed minutes.
    TTodoRec r = Task();
    r.minutesneeded = 90;
    r.minutesestimated = 120;
    // The expected text comes from the formatting function itself, so these checks are about the
    // minutes chosen and the brackets, not the time format.
    const std::string needed = HLTodoMinutesText(90);
    EXPECT_EQ(HLTodoCellText(f.list, f.ctx, r, vtcMinutesNeeded), needed);
    // Making this task the running one puts brackets around its needed and remaining time.
    f.ctx.RunningTodo_Nr = "{T1}";
    EXPECT_EQ(HLTodoCellText(f.list, f.ctx, r, vtcMinutesNeeded), "[" + needed + "]");
    EXPECT_EQ(HLTodoCellText(f.list, f.ctx, r, vtcMinutesLeft), "[" + HLTodoMinutesText(30) + "]");
}

TEST(TodoCells, GroupAndFooterTexts) {
    Fixture f;
    // Neither record has a group text, so the fallback for a missing project or client appears,
    // and it does so in the category column while the subject stays blank.
    TTodoRec project;
    project.Nodetype = nttdProject;
    EXPECT_EQ(HLTodoCellText(f.list, f.ctx, project, vtcCategory), "< ohne Projekt >");
    EXPECT_EQ(HLTodoCellText(f.list, f.ctx, project, vtcSubject), " ");
    TTodoRec client;
    client.Nodetype = nttdClient;
    EXPECT_EQ(HLTodoCellText(f.list, f.ctx, client, vtcCategory), "< ohne Kunde >");
    // A group's title is its cell text; the number of tasks and the estimate follow as static text
    // in the same column, so the two are fetched by separate calls.
    TTodoRec group;
    group.Nodetype = nttdPriority;
    group.groupbytext = "Hoch";
    group.totalcount = 4;
    group.minutesestimated = 60;
    EXPECT_EQ(HLTodoCellText(f.list, f.ctx, group, vtcCategory), "Hoch");
    EXPECT_EQ(HLTodoStaticText(f.list, f.ctx, group, vtcCategory), "/ 4 / Gesch.: " + HLTodoMinutesText(60) + "h");
    EXPECT_EQ(HLTodoStaticText(f.list, f.ctx, group, vtcSubject), "");
    TTodoRec footer;
    footer.Nodetype = nttdFooter;
    footer.minutesestimated = 60;
    EXPECT_EQ(HLTodoCellText(f.list, f.ctx, footer, vtcCategory), "Gesamt:");
    EXPECT_EQ(HLTodoCellText(f.list, f.ctx, footer, vtcMinutesEstimated), HLTodoMinutesText(60));
    // The footer sums the estimate but shows no remaining time, even though its estimate is 60.
    EXPECT_EQ(HLTodoCellText(f.list, f.ctx, footer, vtcMinutesLeft), " ");

    // The exclamation mark of a high priority while the priority column is hidden.
    TTodoRec r = Task();
    r.priority = hlpriHighest;
    EXPECT_EQ(HLTodoStaticText(f.list, f.ctx, r, vtcSubject), "");
    // Hides just the priority column. With it visible, the same task had no mark in the subject
    // cell.
    f.ctx.ColumnVisible = [](int column) { return column != vtcPriority; };
    EXPECT_EQ(HLTodoStaticText(f.list, f.ctx, r, vtcSubject), "!");
}

// Covers due, done, unread, running and over-estimate fonts. Against the clock of 10:00, a task
// due today at 00:00 has a red subject, while one due at exactly 10:00 does not yet and has just
// its due date in bold.
TEST(TodoCells, Fonts) {
    // FontStyle may be unset, which means no style of its own; it is tested before it is
    // dereferenced, so plain cells count as neither bold nor struck.
    const auto bold = [](const THLCellStyle& s) { return s.FontStyle && s.FontStyle->Contains(fsBold); };
    const auto struck = [](const THLCellStyle& s) { return s.FontStyle && s.FontStyle->Contains(fsStrikeOut); };
    const struct {
        const char* Name;
        // Also receives the list, because some fonts depend on its filter as well as on the task.
        std::function<void(TTodoRec&, TqdHLTreeTodoBase&)> Set;
        int Column;
        TColor Color;
        bool Bold, Struck;
    } cases[] = {
        {"plain", [](auto&, auto&) {}, vtcSubject, kHLCellNoColor, false, false},
        {"due three days ago: red", [](auto& r, auto&) { r.duedate = kToday - 3; }, vtcSubject, kRed, false, false},
        {"due three days ago: due date white", [](auto& r, auto&) { r.duedate = kToday - 3; }, vtcDateDue, kWhite,
         false, false},
        {"due yesterday: due date bold in the default colour", [](auto& r, auto&) { r.duedate = kToday - 1; },
         vtcDateDue, kHLCellNoColor, true, false},
        {"due today 00:00: red", [](auto& r, auto&) { r.duedate = kToday; }, vtcSubject, kRed, false, false},
        {"due today 10:00: not red", [](auto& r, auto&) { r.duedate = kToday + 10.0 / 24; }, vtcSubject, kHLCellNoColor,
         false, false},
        {"due today 10:00: due date bold", [](auto& r, auto&) { r.duedate = kToday + 10.0 / 24; }, vtcDateDue,
         kHLCellNoColor, true, false},
        {"due in two days: no mark", [](auto& r, auto&) { r.duedate = kToday + 2; }, vtcDateDue, kHLCellNoColor, false,
         false},
        {"overdue not red under a due filter",
         [](auto& r, auto& l) {
             // The same date gives a red subject without this filter; under a filter for due tasks
             // the red is dropped.
             r.duedate = kToday - 3;
             l.FilterState = hlfstdDueToday;
         },
         vtcSubject, kHLCellNoColor, false, false},
        {"category column never red", [](auto& r, auto&) { r.duedate = kToday - 3; }, vtcCategory, kHLCellNoColor,
         false, false},
        {"done, every state: struck and gray",
         [](auto& r, auto& l) {
             // A done task is set up with both state 6 and a done date. Under the filter for all
             // states it is struck out and gray.
             r.TaskState = 6;
             r.donedate = kToday;
             l.FilterState = hlfstdAll;
         },
         vtcSubject, kGray, false, true},
        {"done under a done filter: not gray",
         [](auto& r, auto& l) {
             // The same done task under a done filter keeps the default font, here checked in the
             // project column.
             r.TaskState = 6;
             r.donedate = kToday;
             l.FilterState = hlfstdDoneThisWeek;
         },
         vtcProject, kHLCellNoColor, false, false},
        {"unread: bold", [](auto& r, auto&) { r.Readdate = 0; }, vtcSubject, kHLCellNoColor, true, false},
        {"needed above the estimate: maroon",
         [](auto& r, auto&) {
             // 45 minutes needed against 30 estimated exceeds the estimate by 15, which colours
             // the remaining time.
             r.minutesestimated = 30;
             r.minutesneeded = 45;
         },
         vtcMinutesLeft, kMaroon, false, false},
        {"own user: silver", [](auto& r, auto&) { r.user_nr = kMe; }, vtcUser, TColor{0xC0C0C0}, false, false},
        {"running: bold, needed gray", [](auto& r, auto&) { r.todo_nr = "{RUN}"; }, vtcMinutesNeeded, kGray, true,
         false},
    };
    for (const auto& c : cases) {
        // A new fixture for each case, since Set may change the list's filter and that must not
        // reach the next case.
        Fixture f;
        // Set for every case, but Task() is numbered "{T1}", so just the last case, which takes
        // the number "{RUN}", is the running task.
        f.ctx.RunningTodo_Nr = "{RUN}";
        TTodoRec r = Task();
        c.Set(r, f.list);
        const THLCellStyle s = HLTodoCellFont(f.list, f.ctx, r, c.Column);
        EXPECT_EQ(s.FontColor, c.Color) << c.Name;
        EXPECT_EQ(bold(s), c.Bold) << c.Name;
        EXPECT_EQ(struck(s), c.Struck) << c.Name;
    }
    Fixture f;
    TTodoRec group;
    group.Nodetype = nttdUser;
    // One due task below a group is enough to turn its title red; with none it returns to
    // 0x800000, a dark blue in TColor's byte order.
    group.duecount = 1;
    EXPECT_EQ(HLTodoCellFont(f.list, f.ctx, group, vtcCategory).FontColor, kRed);
    group.duecount = 0;
    EXPECT_EQ(HLTodoCellFont(f.list, f.ctx, group, vtcCategory).FontColor, TColor{0x800000});
}

// Both directions must keep the footer at the end, and a sort by state must also keep state 0
// behind the other states. A plain reversed comparison would bring them to the front.
TEST(TodoCells, OrderWithFooterAndStateZeroLast) {
    THLTreeNodes nodes;
    // The key is the row's number, so the order after a sort can be read from the keys.
    const auto add = [&nodes](int number, int state, THLTodoNodeType type = nttdTodo) {
        TTodoRec r;
        r.Nodetype = type;
        r.todonumber = number;
        r.TaskState = static_cast<std::uint8_t>(state);
        THLTreeNode* node = nodes.Root().Add({}, std::to_string(number));
        node->Record = r;
    };
    // The footer is added first, so it reaches the end only if the sort moves it there.
    add(9, 0, nttdFooter);
    add(1, 0);
    add(2, 6);
    add(3, 2);
    // Joins the top-level keys in their present order; this stays unambiguous because each number
    // has a single digit.
    const auto order = [&nodes] {
        std::string keys;
        for (const auto& child : nodes.Root().Children) keys += child->Key;
        return keys;
    };
    for (const int direction : {0, 1}) {
        // The direction goes to the comparison as well as to the sort, as the comparison has to
        // know it to hold the footer last when the order is reversed.
        HLSortNodes(nodes, vtcTaskstate, direction, HLTodoNodeCompare(direction));
        // Rows 3 and 2 have states 2 and 6 and swap with the direction; row 1 with state 0 and
        // footer 9 stay behind them.
        EXPECT_EQ(order(), direction == 0 ? "3219" : "2319");
        HLSortNodes(nodes, vtcTodoNumber, direction, HLTodoNodeCompare(direction));
        // By number, row 1 has no special place: it comes first or third, and the footer alone is
        // held at the end.
        EXPECT_EQ(order(), direction == 0 ? "1239" : "3219");
    }
}

} // namespace hl
