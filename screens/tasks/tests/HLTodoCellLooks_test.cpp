// The task list's cells beyond their texts and fonts on a fixed clock: the fills of task and group rows, the
// pictures, the hints and the row height.
#include "screens/tasks/HLTodoCells.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsText.h"
#include "core/qdGraphicFuncs.h"
#include "funcs/HLFuncsStateTexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace hl {

namespace {

const std::string kMe = "{00000000-0000-4000-8000-000000000001}";
const std::string kOther = "{00000000-0000-4000-8000-000000000002}";
// Wednesday, 13 March 2024, 10:00.
const TDateTime kNow = EncodeDateTime(2024, 3, 13, 10, 0, 0), kToday = EncodeDate(2024, 3, 13);

// Pins the list's clock to kNow, so that "today" and "overdue" do not depend on the day the tests
// run. The context is public because the tests change it between calls.
struct Fixture {
    std::shared_ptr<THLDesktopContext> context = std::make_shared<THLDesktopContext>();
    TqdHLTreeTodoBase list;
    THLTodoCellContext ctx;
    Fixture() {
        context->Now = [] { return LocalDateTimeToTimePoint(kNow); };
        list.Env.Context = context;
        ctx.LoggedInUser = kMe;
    }
    // Reads list and ctx at the time of the call, so a change to f.ctx shows in the next Style
    // call without a new fixture.
    THLCellStyle Style(const TTodoRec& r, int column) const { return HLTodoCellStyle(list, ctx, r, column); }
};

// A neutral task: no due date, no category, no picture index, and the logged-in user as both
// editor and creator. Each test sets just the fields whose effect it checks.
TTodoRec Task() {
    TTodoRec r;
    r.Nodetype = nttdTodo;
    r.todo_nr = "{T1}";
    r.subject = "Dach";
    r.priority = hlpriNormal;
    r.TaskState = 2;
    r.todocategory_nr = std::string(HLEmptyGuid);
    r.user_nr = r.creator_nr = kMe;
    r.nodeimageindex = -1;
    return r;
}

// The fill follows the calendar day and not the hour: 00:00 and 10:00 of today give the same
// colour, and one day late looks like three days late.
TEST(TodoCellLooks, DueDateFillsByDistance) {
    Fixture f;
    const struct {
        const char* Name;
        TDateTime Due;
        TColor Expected; // kHLCellNoColor: none
    } cases[] = {
        {"three days ago", kToday - 3, LightenColor(kHLTodoDueColors[0], 50)},
        {"yesterday", kToday - 1, LightenColor(kHLTodoDueColors[0], 50)},
        {"today at 00:00", kToday, LightenColor(kHLTodoDueColors[1], 50)},
        {"today at 10:00", kToday + 10.0 / 24, LightenColor(kHLTodoDueColors[1], 50)},
        {"in two days", kToday + 2, kHLCellNoColor},
    };
    for (const auto& c : cases) {
        TTodoRec r = Task();
        r.duedate = c.Due;
        const THLCellStyle s = f.Style(r, vtcDateDue);
        // A cell without a fill is mapped to kHLCellNoColor, so one comparison covers both the
        // colour and its absence.
        EXPECT_EQ(s.HasBackground() ? s.Background : kHLCellNoColor, c.Expected) << c.Name;
        // The same due date must leave the subject cell unfilled; the colour belongs to the due
        // date column.
        EXPECT_FALSE(f.Style(r, vtcSubject).HasBackground()) << c.Name;
    }
    // A finished task gets no due fill, although its date is three days past.
    TTodoRec done = Task();
    done.duedate = kToday - 3;
    done.donedate = kToday;
    EXPECT_FALSE(f.Style(done, vtcDateDue).HasBackground());
}

TEST(TodoCellLooks, TaskAndGroupFills) {
    Fixture f;
    // With the text column hidden, the subject's corner mark is what tells that the task has a
    // description.
    f.ctx.ColumnVisible = [](int c) { return c != vtcText; };
    TTodoRec r = Task();
    r.Progress = 40;
    r.text = "Beschreibung";
    r.todocategory_nr = "{C1}";
    r.categorycolor = 0x00FF00;
    EXPECT_EQ(f.Style(r, vtcProgress).Progress, 40);
    EXPECT_EQ(f.Style(r, vtcProgress).ProgressColor, HLTodoAdjustLuma(kHLTodoRunningColor, 50));
    EXPECT_TRUE(f.Style(r, vtcSubject).CornerMark);
    EXPECT_EQ(f.Style(r, vtcCategory).MarkTop, 0x00FF00);
    EXPECT_FALSE(f.Style(r, vtcSubject).HasGradient());
    // A task counts as running when its number equals RunningTodo_Nr. The same cell had no
    // gradient just before, so the gradient comes from this assignment alone.
    f.ctx.RunningTodo_Nr = r.todo_nr;
    EXPECT_EQ(f.Style(r, vtcSubject).GradientTop, HLTodoAdjustLuma(kHLTodoRunningColor, 50));
    EXPECT_EQ(f.Style(r, vtcSubject).GradientBottom, ScaleColorLightness(kHLTodoRunningColor, 0.9));
    // Takes the default predicate from a fresh context, which makes the text column visible again.
    f.ctx.ColumnVisible = THLTodoCellContext{}.ColumnVisible;
    EXPECT_FALSE(f.Style(r, vtcSubject).CornerMark); // the text column shows the description

    // The drop-down marks of the focused row, only where a choice opens.
    f.ctx.Focused = true;
    EXPECT_TRUE(f.Style(r, vtcTaskstate).DropDown);
    EXPECT_TRUE(f.Style(r, vtcDateDue).DropDown);
    EXPECT_FALSE(f.Style(r, vtcSubject).DropDown);
    EXPECT_FALSE(f.Style(r, vtcActions).DropDown);
    EXPECT_FALSE(f.Style(r, vtcMinutesLeft).DropDown) << "its click opens the general menu, no choice";
    EXPECT_FALSE(f.Style(r, vtcUserdefined1).DropDown);
    // Read-only removes the mark from a cell that had it a few lines earlier, with the row still
    // focused.
    f.ctx.ReadOnly = true;
    EXPECT_FALSE(f.Style(r, vtcTaskstate).DropDown);

    TTodoRec project;
    project.Nodetype = nttdProject;
    project.nodecolor = 0x0000FF;
    // The expected fill is computed with the style's own Blend, so this checks the colour and the
    // weight 145 that the row uses, not the blending arithmetic.
    THLCellStyle expected;
    expected.Blend(0x0000FF, 145);
    EXPECT_EQ(f.Style(project, vtcCategory).Background, expected.Background);
    EXPECT_FALSE(f.Style(project, vtcTodoNumber).HasBackground());

    // The date row is tested under the matching grouping. Its gradient starts from the unchanged
    // due colour for tomorrow, whereas the due date cell of a task uses a lightened one.
    f.list.GroupBy = hlgbtdDateDue;
    TTodoRec date;
    date.Nodetype = nttdDate;
    date.duedate = kToday + 1;
    const THLCellStyle d = f.Style(date, vtcCategory);
    EXPECT_EQ(d.GradientTop, kHLTodoDueColors[2]);
    EXPECT_EQ(d.GradientBottom, ScaleColorLightness(kHLTodoDueColors[2], 0.9));
}

TEST(TodoCellLooks, Pictures) {
    Fixture f;
    f.ctx.CanStartStop = [](const TTodoRec&) { return true; };
    // Packs the image list and the normal, hot and selected indexes into one tuple, so a wrong
    // list fails as clearly as a wrong index.
    const auto image = [&f](const TTodoRec& r, int column) {
        const THLCellStyle s = f.Style(r, column);
        return std::tuple(s.ImageList, s.ImageIndex, s.ImageIndexHot, s.ImageIndexSelected);
    };
    TTodoRec r = Task();
    r.priority = hlpriHigh;
    EXPECT_EQ(image(r, vtcPriority), std::tuple(hlciButtons, 93 - hlpriHigh, -1, -1));
    EXPECT_EQ(image(r, vtcActions), std::tuple(hlciButtons, 14, 329, 328));
    r.nodeimageindex = 100;
    EXPECT_EQ(image(r, vtcCategory), std::tuple(hlciNodeImage, 100, -1, -1));
    // The node picture appears in the category cell and must not be repeated in the subject cell.
    EXPECT_EQ(std::get<0>(image(r, vtcSubject)), hlciNone);
    f.ctx.RunningTodo_Nr = r.todo_nr;
    EXPECT_EQ(image(r, vtcTaskstate), std::tuple(hlciButtons, 14, -1, -1));
    EXPECT_EQ(image(r, vtcActions), std::tuple(hlciButtons, 327, 59, -1));
    // Pausing keeps RunningTodo_Nr set; the pictures of both the state and the action cell change
    // on this flag.
    f.ctx.RunningPaused = true;
    EXPECT_EQ(image(r, vtcTaskstate), std::tuple(hlciButtons, 95, -1, -1));
    EXPECT_EQ(image(r, vtcActions), std::tuple(hlciButtons, 176, 95, -1));
    // With the row blinking and the blink phase on, the state cell changes from picture 95 to 176.
    r.nodeblinking = true;
    f.ctx.BlinkOn = true;
    EXPECT_EQ(image(r, vtcTaskstate), std::tuple(hlciButtons, 176, -1, -1));
    // The task is still the running one here, yet the action cell loses its picture once start and
    // stop are not allowed.
    f.ctx.CanStartStop = [](const TTodoRec&) { return false; };
    EXPECT_EQ(std::get<0>(image(r, vtcActions)), hlciNone);

    // Group rows take their pictures from different lists: a user row from the buttons, a project
    // row from the project tree.
    TTodoRec user;
    user.Nodetype = nttdUser;
    user.nodeimageindex = 28;
    EXPECT_EQ(image(user, vtcSubject), std::tuple(hlciButtons, 28, -1, -1));
    TTodoRec project;
    project.Nodetype = nttdProject;
    project.nodeimageindex = 7;
    EXPECT_EQ(std::get<0>(image(project, vtcCategory)), hlciNone); // a project icon of 10 or less shows none
    project.nodeimageindex = 44;
    EXPECT_EQ(image(project, vtcCategory), std::tuple(hlciProjectTree, 44, -1, -1));
}

TEST(TodoCellLooks, Hints) {
    Fixture f;
    TTodoRec r = Task();
    r.user_nr = kOther;
    r.username = "bert";
    r.date_created = EncodeDateTime(2024, 3, 10, 9, 30, 0);
    r.Notecount = 2;
    // Stands in for the caller's source of note texts; its result is the whole hint of the note
    // count cell.
    const auto notes = [] { return std::string("die Notizen"); };
    EXPECT_EQ(HLTodoHint(f.list, f.ctx, r, vtcSubject), ""); // hints off
    f.ctx.ShowHints = true;
    EXPECT_EQ(HLTodoHint(f.list, f.ctx, r, vtcSubject), "Bearbeiter: bert\r\nErstellt am: 10.03.2024 09:30");
    EXPECT_EQ(HLTodoHint(f.list, f.ctx, r, vtcNoteCount, notes), "die Notizen");
    r.TaskStateComment = "wartet";
    // rfind with position 0 tests for a prefix: the state text and its comment must open the hint,
    // and what follows is left unchecked.
    EXPECT_EQ(HLTodoHint(f.list, f.ctx, r, vtcTaskstate).rfind(HLGetTaskstateText(2, true) + "\rwartet\r\n", 0), 0U);
    TTodoRec group;
    group.Nodetype = nttdUser;
    EXPECT_EQ(HLTodoHint(f.list, f.ctx, group, vtcCategory), "");

    // The first text has 70 characters, above the limit of 60 used below, and its author starts
    // with ". ", which the output drops: ". anna" becomes "[anna]".
    const std::vector<THLTodoHintLine> lines = {{EncodeDateTime(2024, 3, 12, 8, 5, 0), std::string(70, 'x'), ". anna"},
                                                {EncodeDateTime(2024, 3, 11, 8, 0, 0), "kurz", "bert"}};
    // With true, long texts are cut in the middle and the author is added; with false, the text
    // stays whole and the author is left out.
    EXPECT_EQ(HLTodoHintLines(lines, true), "12.03.2024 08:05: " + TruncateTextMiddle(std::string(70, 'x'), 60) +
                                                " [anna]\r\n11.03.2024 08:00: kurz [bert]");
    EXPECT_EQ(HLTodoHintLines(lines, false),
              "12.03.2024 08:05: " + std::string(70, 'x') + "\r\n11.03.2024 08:00: kurz");
}

// The height is the taller visible text plus 5, but at least 19: heights 60 and 40 give 65, 20 and
// 40 give 45, and 5 alone gives 19 instead of 10. Hidden columns do not count, and without
// multi-line rows the height is 21 whatever the texts need.
TEST(TodoCellLooks, RowHeight) {
    const struct {
        bool MultiLine, Text, Subject;
        int TextHeight, SubjectHeight, Expected;
    } cases[] = {
        {false, true, true, 60, 40, 21}, {true, true, true, 60, 40, 65}, {true, true, true, 20, 40, 45},
        {true, true, false, 60, 40, 65}, {true, true, false, 5, 0, 19},  {true, false, true, 0, 30, 35},
        {true, false, true, 0, 5, 19},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HLTodoRowHeight(c.MultiLine, c.Text, c.Subject, c.TextHeight, c.SubjectHeight), c.Expected)
            << c.TextHeight << " " << c.SubjectHeight;
}

TEST(TodoCellLooks, ColourSteps) {
    // Adds 50 to each channel and stops at 255: 0x10 becomes 0x42, while 0xF0 would reach 290 and
    // ends at 0xFF.
    EXPECT_EQ(LightenColor(0x10F0FF, 50), 0x42FFFF);
    // 0x64 is 100 and becomes 90, or 0x5A. A plain product would turn 0x0A into 9; the cut after
    // the HSV conversion leaves 8.
    EXPECT_EQ(ScaleColorLightness(0x0A6464, 0.9), 0x085A5A); // the value scaled in HSV, each channel cut
}

TEST(TodoCellLooks, AdjustLuma) {
    EXPECT_EQ(HLTodoAdjustLuma(0x000000, 240), 0xFFFFFF);
    EXPECT_EQ(HLTodoAdjustLuma(0x808080, 0), 0x808080);
    const TColor light = HLTodoAdjustLuma(kHLTodoRunningColor, 50);
    // Compares the three colour bytes one by one: lightening may not darken any of them. The exact
    // shade is left open.
    for (int shift : {0, 8, 16}) EXPECT_GE((light >> shift) & 0xFF, (kHLTodoRunningColor >> shift) & 0xFF);
}

} // namespace

} // namespace hl
