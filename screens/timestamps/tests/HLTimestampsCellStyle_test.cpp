// The looks of the time-entry list's cells: fonts and colours by the entry's state, the running gradient, the
// billed fill, the seam and overlap marks, drop-down arrows, corner marks, the pictures of the running entry (blinking
// on the injected clock) and of the start/stop column, the row heights of group rows and wrapped comments.
#include "screens/timestamps/HLTimestampsCells.h"

#include "core/HLDateTime.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace hl {

namespace {

// Anna is the logged-in user and the default owner of an entry; Bert stands for somebody else.
const std::string kAnna = "{00000000-0000-4000-8000-000000000001}", kBert = "{00000000-0000-4000-8000-000000000002}";
const std::string kProject = "{00000000-0000-4000-8000-000000000021}";
// TColor keeps red in the lowest byte and blue in the third, so 0x0000FF is red and 0x800000 a
// dark blue.
constexpr TColor kNavy = 0x800000, kGrey = 0x808080, kSilver = 0xC0C0C0, kRed = 0x0000FF;

TDateTime At(int day, int hour, int minute = 0) {
    return EncodeDateTime(2024, 3, day, hour, minute, 0);
}

// A billable entry without archive, comment or activity, so that a test sets just the property it
// looks at. Passing 0 as till makes it a running one.
TTimestampRec Entry(TDateTime from, TDateTime till, int minutes, const std::string& user = kAnna) {
    TTimestampRec r;
    r.nodetype = nttsTimestamp;
    r.user_nr = user;
    r.project_nr = kProject;
    r.FromTime = from;
    r.TillTime = till;
    r.MinutesNeeded = minutes;
    r.Accountmode = hlamInternalAndExternal;
    r.nodeimageindex = 12;
    return r;
}

// The clock stands still at 11:00 on 15 March, so running entries and blinking give the same
// result on every run.
THLTimestampCellContext Context() {
    THLTimestampCellContext ctx;
    ctx.LoggedInUser = kAnna;
    ctx.Now = [] { return At(15, 11); };
    return ctx;
}

// Each call builds a new list and context, so no option or hook carries over between checks. setUp
// runs after the defaults and may override them, the clock included. The neighbours are passed as
// pointers and must live until the call returns.
THLCellStyle Style(const TTimestampRec& rec, int column, THLTimestampNeighbours around = {},
                   const std::function<void(TqdHLTreeTimestampsBase&, THLTimestampCellContext&)>& setUp = {}) {
    TqdHLTreeTimestampsBase list;
    THLTimestampCellContext ctx = Context();
    if (setUp) setUp(list, ctx);
    return HLTimestampCellStyle(list, ctx, around, rec, column);
}

// False both when the cell sets no font style at all and when its set lacks this one; a case with
// HasFont false therefore accepts either.
bool Has(const THLCellStyle& style, THLFontStyle font) {
    return style.FontStyle && style.FontStyle->Contains(font);
}

} // namespace

TEST(TimestampsCellStyle, FontsAndColoursByTheEntrysState) {
    struct TCase {
        const char* Name;
        std::function<void(TTimestampRec&)> Make;
        int Column;
        TColor Color;
        THLFontStyle Font;
        bool HasFont;
    };
    // A state is paired with a column because the colours differ by column: a running entry's
    // minutes are grey while its date keeps the default colour. Bold is expected for the logged-in
    // user's running entry, not for Bert's. In the long entries, 4 March 08:00 to 6 March 10:00 is
    // 50 hours, or 3000 minutes; date and minutes turn red, the comment does not.
    const TCase cases[] = {
        {"plain", [](TTimestampRec&) {}, tscDate, kHLCellNoColor, fsBold, false},
        {"archived", [](TTimestampRec& r) { r.bookingarchive_nr = "{A}"; }, tscComment, kNavy, fsBold, false},
        {"running, own", [](TTimestampRec& r) { r.TillTime = 0; }, tscDate, kHLCellNoColor, fsBold, true},
        {"running, minutes", [](TTimestampRec& r) { r.TillTime = 0; }, tscMinutes, kGrey, fsBold, true},
        {"running, other user's", [](TTimestampRec& r) { r.TillTime = 0, r.user_nr = kBert; }, tscDate, kHLCellNoColor,
         fsBold, false},
        {"deleted", [](TTimestampRec& r) { r.storniert = At(5, 8); }, tscProject, kSilver, fsStrikeOut, true},
        {"not to bill", [](TTimestampRec& r) { r.timestampstate = hltssDontAccount; }, tscComment, kGrey, fsBold,
         false},
        {"not billed project, state", [](TTimestampRec& r) { r.Accountmode = hlamNone; }, tscState, kGrey, fsBold,
         false},
        {"price group without table", [](TTimestampRec& r) { r.Pricegroup_nr = "{G}"; }, tscPricetable, kRed, fsBold,
         false},
        {"negative minutes", [](TTimestampRec& r) { r.MinutesNeeded = -5; }, tscMinutes, kRed, fsBold, false},
        {"over ten hours across midnight, date",
         [](TTimestampRec& r) { r.FromTime = At(4, 8), r.TillTime = At(6, 10), r.MinutesNeeded = 3000; }, tscDate, kRed,
         fsBold, false},
        {"over ten hours across midnight, minutes",
         [](TTimestampRec& r) { r.FromTime = At(4, 8), r.TillTime = At(6, 10), r.MinutesNeeded = 3000; }, tscMinutes,
         kRed, fsBold, false},
        {"over ten hours across midnight, comment",
         [](TTimestampRec& r) { r.FromTime = At(4, 8), r.TillTime = At(6, 10), r.MinutesNeeded = 3000; }, tscComment,
         kHLCellNoColor, fsBold, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The base entry is rebuilt for each case, since Make changes it in place.
        TTimestampRec rec = Entry(At(4, 8), At(4, 9), 60);
        c.Make(rec);
        const THLCellStyle style = Style(rec, c.Column);
        EXPECT_EQ(style.FontColor, c.Color);
        EXPECT_EQ(Has(style, c.Font), c.HasFont);
    }
}

TEST(TimestampsCellStyle, BackgroundsOfRunningBilledAndActivity) {
    // A running entry gets a gradient and a billed one a plain fill. The checks also look for the
    // absence of the other kind, so a cell that set both would fail.
    const THLCellStyle running = Style(Entry(At(15, 9), 0, 0), tscComment);
    EXPECT_EQ(running.GradientTop, TColor{0xFFEEDD});
    EXPECT_EQ(running.GradientBottom, TColor{0xFDFDFD});
    EXPECT_FALSE(running.HasBackground());
    TTimestampRec billed = Entry(At(4, 8), At(4, 9), 60);
    billed.timestampstate = hltssIsAccounted;
    const THLCellStyle fill = Style(billed, tscComment);
    EXPECT_FALSE(fill.HasGradient());
    EXPECT_EQ(fill.Background, TColor{0xDDFFEE});
    EXPECT_EQ(fill.BackgroundOpacity, 255);
    TTimestampRec activity = Entry(At(4, 8), At(4, 9), 60);
    activity.Activity_nr = "{T}";
    // The activity's colour fills its own column and leaves the comment cell alone.
    activity.Activitycolor = 0x33AA55;
    EXPECT_EQ(Style(activity, tscActivity).Background, TColor{0x33AA55});
    EXPECT_FALSE(Style(activity, tscComment).HasBackground());
}

// The entry under test runs from 08:00 to 10:00. A neighbour ending at 08:00 or starting at 10:00
// forms a seam; one starting at 09:30 overlaps it by 30 minutes.
TEST(TimestampsCellStyle, SeamAndOverlapMarks) {
    const TTimestampRec before = Entry(At(4, 7), At(4, 8), 60), after = Entry(At(4, 10), At(4, 11), 60);
    const TTimestampRec overlapping = Entry(At(4, 9, 30), At(4, 11), 90);
    const TTimestampRec otherUser = Entry(At(4, 9, 30), At(4, 11), 90, kBert);
    const TTimestampRec rec = Entry(At(4, 8), At(4, 10), 120);
    struct TCase {
        const char* Name;
        // The first pointer is the entry before, the second the entry after; null means there is
        // none on that side.
        THLTimestampNeighbours Around;
        TColor Top, Bottom;
    };
    // An overlap at the end recolours both ends, even though the start still meets its neighbour.
    // A single seam also gives the open end a colour of its own, whereas without a neighbour that
    // counts neither end is marked.
    const TCase cases[] = {
        {"no neighbours", {}, kHLCellNoColor, kHLCellNoColor},
        {"both seams", {&before, &after}, 0xAAEEAA, 0xAAEEAA},
        {"only the end meets", {nullptr, &after}, 0xFDFDFD, 0xAAEEAA},
        {"only the start meets", {&before, nullptr}, 0xAAEEAA, 0xFDFDFD},
        {"overlap", {&before, &overlapping}, kRed, 0xE6E6FF},
        {"another user's entry counts not", {nullptr, &otherUser}, kHLCellNoColor, kHLCellNoColor},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const THLCellStyle style = Style(rec, tscDate, c.Around);
        EXPECT_EQ(style.MarkTop, c.Top);
        EXPECT_EQ(style.MarkBottom, c.Bottom);
        EXPECT_FALSE(style.MarkWholeCell);
        // Only the first visible column carries the mark.
        EXPECT_FALSE(Style(rec, tscComment, c.Around).HasMark());
    }
    // With MarkFullEntry the mark covers the whole cell and reaches the comment column too. The
    // same overlap that gave a red top above gives 0xFFDDCC here.
    const auto full = [](TqdHLTreeTimestampsBase& list, THLTimestampCellContext&) { list.MarkFullEntry = true; };
    const THLCellStyle whole = Style(rec, tscComment, {&before, &overlapping}, full);
    EXPECT_TRUE(whole.MarkWholeCell);
    EXPECT_EQ(whole.MarkTop, TColor{0xFFDDCC});
}

TEST(TimestampsCellStyle, DropDownArrowsAndCornerMarks) {
    const TTimestampRec rec = Entry(At(4, 8), At(4, 9), 60);
    // These four columns offer a choice on a plain entry. The price group gets its arrow when the
    // price comes from the price table, and archiving takes the arrow away from the comment.
    for (int column : {tscState, tscComment, tscLocation, tscActivity}) EXPECT_TRUE(Style(rec, column).DropDown);
    for (int column : {tscDate, tscMinutes, tscPricegroup, tscProject}) EXPECT_FALSE(Style(rec, column).DropDown);
    TTimestampRec table = rec;
    table.GetPriceFrom = gpmPricetable;
    EXPECT_TRUE(Style(table, tscPricegroup).DropDown);
    TTimestampRec archived = rec;
    archived.bookingarchive_nr = "{A}";
    EXPECT_FALSE(Style(archived, tscComment).DropDown);

    TTimestampRec commented = rec;
    commented.nodecomment = "Dachstuhl";
    EXPECT_TRUE(Style(commented, tscComment).CornerMark);
    EXPECT_FALSE(Style(commented, tscDate).CornerMark);
    // With the comment column hidden, the date cell takes over the mark, so that a comment can
    // still be noticed.
    const auto noComment = [](TqdHLTreeTimestampsBase&, THLTimestampCellContext& ctx) {
        ctx.ColumnVisible = [](int c) { return c != tscComment; };
    };
    EXPECT_TRUE(Style(commented, tscDate, {}, noComment).CornerMark);
    // The date cell is also marked when Bert was the last to change Anna's entry, or when rounding
    // moved the end, here from 08:53 to 09:00. The plain entry has neither and stays unmarked.
    TTimestampRec changed = rec;
    changed.LastChangeBy_Nr = kBert;
    EXPECT_TRUE(Style(changed, tscDate).CornerMark);
    TTimestampRec rounded = rec;
    rounded.TillTimeBeforeRounding = At(4, 8, 53);
    EXPECT_TRUE(Style(rounded, tscDate).CornerMark);
    EXPECT_FALSE(Style(rec, tscDate).CornerMark);
}

TEST(TimestampsCellStyle, PicturesOfTheRunningEntryAndTheStartStopColumn) {
    struct TCase {
        const char* Name;
        bool Paused, Blink;
        TDateTime Now;
        int Image;
    };
    // A day has 86400 seconds, so adding 0.75 / 86400 moves the clock on by 0.75 seconds, into the
    // second half of the second. There the running picture changes from 14 to 175, and the paused
    // one from 95 to 176.
    const TCase cases[] = {
        {"running", false, false, At(15, 11), 14},
        {"paused", true, false, At(15, 11), 95},
        {"blinking, first half second", false, true, At(15, 11), 14},
        {"blinking, second half second", false, true, At(15, 11) + 0.75 / 86400.0, 175},
        {"paused, blinking", true, true, At(15, 11) + 0.75 / 86400.0, 176},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTimestampRec running = Entry(At(15, 9), 0, 0);
        // The flag of the record and the one of the context are set together, so the cases cover
        // both on and both off.
        running.nodeblinking = c.Blink;
        const THLCellStyle style = Style(running, tscDate, {}, [&c](auto&, THLTimestampCellContext& ctx) {
            ctx.UserPaused = c.Paused;
            ctx.BlinkIcon = c.Blink;
            // The hook keeps its own copy of the time and so does not depend on how long the case
            // lives.
            ctx.Now = [now = c.Now] { return now; };
        });
        EXPECT_EQ(style.ImageList, hlciButtons);
        EXPECT_EQ(style.ImageIndex, c.Image);
    }
    // A finished entry takes its picture from the record's nodeimageindex and from another image
    // list than a running one, so an index means nothing without its list.
    const THLCellStyle finished = Style(Entry(At(4, 8), At(4, 9), 60), tscDate);
    EXPECT_EQ(finished.ImageList, hlciProjectTree);
    EXPECT_EQ(finished.ImageIndex, 12);

    // The row is finished, but its project is the running one; that is enough for the stop
    // picture.
    const auto runningProject = [](auto&, THLTimestampCellContext& ctx) {
        ctx.RunningEntry = [] { return std::pair<std::string, std::string>(kProject, ""); };
    };
    const THLCellStyle stop = Style(Entry(At(4, 8), At(4, 9), 60), tscActions, {}, runningProject);
    EXPECT_EQ(stop.ImageIndex, 327);
    EXPECT_EQ(stop.ImageIndexHot, 59);
    // Without the RunningEntry hook nothing counts as running, so the row offers the start, with
    // separate pictures for the hot and the selected state.
    const THLCellStyle start = Style(Entry(At(4, 8), At(4, 9), 60), tscActions);
    EXPECT_EQ(start.ImageIndex, 14);
    EXPECT_EQ(start.ImageIndexHot, 329);
    EXPECT_EQ(start.ImageIndexSelected, 328);
    // An index of -1 means no picture: a project in state 3 and another user's entry offer neither
    // start nor stop.
    TTimestampRec closed = Entry(At(4, 8), At(4, 9), 60);
    closed.projectstate = 3;
    EXPECT_EQ(Style(closed, tscActions).ImageIndex, -1);
    EXPECT_EQ(Style(Entry(At(4, 8), At(4, 9), 60, kBert), tscActions).ImageIndex, -1);
}

TEST(TimestampsCellStyle, GroupRowsFooterAndRowHeights) {
    TTimestampRec day = Entry(At(4, 0), At(4, 0), 480);
    day.nodetype = nttsDate;
    const THLCellStyle group = Style(day, tscDate);
    EXPECT_EQ(group.RowHeight, 22);
    EXPECT_TRUE(Has(group, fsBold));
    // The other group rows are copies of the day row, so that a difference in looks comes from the
    // node type. Group row and footer report a height of 22, a plain entry 0.
    TTimestampRec user = day;
    user.nodetype = nttsUser;
    EXPECT_EQ(Style(user, tscDate).FontColor, kNavy);
    TTimestampRec footer = day;
    footer.nodetype = nttsTimestampTotal;
    EXPECT_EQ(Style(footer, tscMinutes).FontColor, kGrey);
    EXPECT_EQ(Style(footer, tscMinutes).RowHeight, 22);
    TTimestampRec project = day;
    project.nodetype = nttsProjekt;
    // The project's colour fills the comment cell of its group row too, unlike an activity's
    // colour on an entry.
    project.project_color = 0xC9E6C8;
    EXPECT_EQ(Style(project, tscComment).Background, TColor{0xC9E6C8});

    const TTimestampRec entry = Entry(At(4, 8), At(4, 9), 60);
    EXPECT_EQ(Style(entry, tscComment).RowHeight, 0);
    // Wrapping needs both the multi-line option and the right column: the project cell stays on
    // one line even with the option on.
    const auto oneLine = [](TqdHLTreeTimestampsBase& list, auto&) { list.OptionsExt.Exclude(hltsMultiline); };
    EXPECT_FALSE(Style(entry, tscComment, {}, oneLine).Wrap);
    const auto multiline = [](TqdHLTreeTimestampsBase& list, auto&) { list.OptionsExt.Include(hltsMultiline); };
    EXPECT_TRUE(Style(entry, tscComment, {}, multiline).Wrap);
    EXPECT_FALSE(Style(entry, tscProject, {}, multiline).Wrap);
}

// The phase is false in the first half of a second and true in the second half. 0.6 seconds gives
// true; 1.1 seconds is 0.1 into the next second and gives false again. Starting from a full hour
// keeps the fraction known.
TEST(TimestampsCellStyle, BlinkPhaseChangesEveryHalfSecond) {
    const TDateTime t = At(15, 11);
    EXPECT_FALSE(HLTimestampBlinkPhase(t));
    EXPECT_TRUE(HLTimestampBlinkPhase(t + 0.6 / 86400.0));
    EXPECT_FALSE(HLTimestampBlinkPhase(t + 1.1 / 86400.0));
}

} // namespace hl
