// The looks of the time-entry list's cells (HLTimestampsCells.h): what the view draws beyond the texts.
#include "screens/timestamps/HLTimestampsCells.h"

#include "core/HLFuncsTimeFormats.h"
#include "core/HLRunTime.h"

#include <cmath>

namespace hl {

namespace {

// Colour values with red in the low byte.
constexpr TColor kNavy = 0x800000, kGrey = 0x808080, kSilver = 0xC0C0C0, kRed = 0x0000FF, kBlack = 0x000000;
// With red in the low byte, 0xFFEEDD is blue FF, green EE, red DD, so a running entry starts in
// light blue, and kAccounted (blue DD, green FF, red EE) is a light green.
constexpr TColor kRunningTop = 0xFFEEDD, kRunningBottom = 0xFDFDFD, kAccounted = 0xDDFFEE;
constexpr TColor kSeam = 0xAAEEAA, kSeamFade = 0xFDFDFD, kOverlap = kRed, kOverlapFade = 0xE6E6FF,
                 kOverlapFull = 0xFFDDCC;
constexpr int kGroupRowHeight = 22;
// This text is the key handed to HasRight and not a caption, so rewording or translating it would
// ask for a different right.
constexpr const char* kRightBookClosedProjects = "Zeiten nachtragen wenn Projekt abgeschlossen";

// The button pictures of the running entry, the start and the stop.
enum : int {
    kPicStart = 14,
    kPicStop = 59,
    kPicPaused = 95,
    kPicRunningBlink = 175,
    kPicPausedBlink = 176,
    kPicRunningOther = 327,
    kPicStartSelected = 328,
    kPicStartHot = 329,
};

// An entry with storniert set does not count as running here even when its end is open, so it gets
// no gradient, no bold font and no running picture. The function of the same name in
// HLTimestampsCells.cpp looks at TillTime alone.
bool Running(const TTimestampRec& rec) {
    return rec.TillTime == 0 && rec.storniert == 0;
}
bool Visible(const THLTimestampCellContext& ctx, int column) {
    return ctx.ColumnVisible(column);
}
std::string Minute(TDateTime value) {
    return FormatDateTime(HLTimeFormat(), value);
}
// Zero counts as "no colour" just like kHLCellNoColor, so a stored pure black never becomes a cell
// background.
bool SetColor(TColor color) {
    return color > 0 && color != kHLCellNoColor;
}
void Fill(THLCellStyle& style, TColor color) {
    style.Background = color;
    style.BackgroundOpacity = 255;
}

// Two entries overlap when their times do with the ends moved a second earlier (a seam is no overlap).
bool Overlap(const TTimestampRec& a, const TTimestampRec& b, TDateTime now) {
    // With a from 09:00 to 10:00 and b from 10:00 to 11:00, a's end becomes 09:59:59, b starts
    // after it and nothing overlaps. If b starts at 09:30, both comparisons hold. An open end
    // counts as now, so a running entry can overlap as well.
    constexpr double kSecond = 1.0 / 86400.0;
    const TDateTime aEnd = (a.TillTime == 0 ? now : a.TillTime) - kSecond;
    const TDateTime bEnd = (b.TillTime == 0 ? now : b.TillTime) - kSecond;
    return a.FromTime < bEnd && b.FromTime < aEnd;
}

// The test for an empty LoggedInUser keeps entries without a user from matching when nobody is
// logged in.
bool RunningEntryOfUser(const THLTimestampCellContext& ctx, const TTimestampRec& rec) {
    return Running(rec) && !ctx.LoggedInUser.empty() && rec.user_nr == ctx.LoggedInUser;
}

// The seam where an entry meets its neighbour to the minute, or the overlap with one.
void SeamMark(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx,
              const THLTimestampNeighbours& around, const TTimestampRec& rec, THLCellStyle& style) {
    const TDateTime now = ctx.Now();
    // Neighbours of another user are dropped, because two people working at the same time are
    // neither a seam nor an overlap.
    const TTimestampRec* earlier = around.Earlier && around.Earlier->user_nr == rec.user_nr ? around.Earlier : nullptr;
    const TTimestampRec* later = around.Later && around.Later->user_nr == rec.user_nr ? around.Later : nullptr;
    // The formatted times are compared and not the raw values, so differences finer than
    // HLTimeFormat shows do not break a seam. An open end meets nothing.
    const bool startMeets = earlier && earlier->TillTime != 0 && Minute(earlier->TillTime) == Minute(rec.FromTime);
    const bool endMeets = later && rec.TillTime != 0 && Minute(rec.TillTime) == Minute(later->FromTime);
    style.MarkWholeCell = list.MarkFullEntry;
    // Overlap is tested before the seams: an entry that touches one neighbour and overlaps the
    // other is shown as overlapping.
    if ((earlier && Overlap(*earlier, rec, now)) || (later && Overlap(rec, *later, now))) {
        style.MarkTop = list.MarkFullEntry ? kOverlapFull : kOverlap;
        style.MarkBottom = list.MarkFullEntry ? kSeamFade : kOverlapFade;
    } else if (startMeets && endMeets) {
        style.MarkTop = style.MarkBottom = kSeam;
    } else if (endMeets) {
        // The top of the mark stands for the entry's start and the bottom for its end. The strong
        // colour sits on the side that touches, and the other side fades out.
        style.MarkTop = kSeamFade;
        style.MarkBottom = kSeam;
    } else if (startMeets) {
        style.MarkTop = kSeam;
        style.MarkBottom = kSeamFade;
    }
}

// The order of the assignments is the priority of the colours, since a later one replaces an
// earlier one. An archived entry that is not to be accounted ends up grey instead of navy, and the
// red warnings at the end win over everything before them. Font styles add up instead, so a
// strike-out survives a later colour.
void EntryFont(const THLTimestampCellContext& ctx, const TTimestampRec& rec, int column, THLCellStyle& style) {
    THLFontStyles font;
    if (!rec.bookingarchive_nr.empty()) style.FontColor = kNavy;
    if (RunningEntryOfUser(ctx, rec)) {
        font.Include(fsBold);
        if (column == tscMinutes) style.FontColor = kGrey;
    }
    if (rec.storniert != 0) {
        font.Include(fsStrikeOut);
        style.FontColor = kSilver;
    }
    if (rec.timestampstate == hltssDontAccount) style.FontColor = kGrey;
    if (column == tscState && rec.Accountmode != hlamInternalAndExternal) style.FontColor = kGrey;
    // A price group is set but no price list was found for it. Only this column turns red.
    if (column == tscPricetable && !rec.Pricegroup_nr.empty() && rec.Pricetable_id_nr.empty()) style.FontColor = kRed;
    if (column == tscMinutes && rec.MinutesNeeded < 0) style.FontColor = kRed;
    if ((column == tscDate || column == tscMinutes) && HLTimestampTooLong(rec)) style.FontColor = kRed;
    style.FontStyle = font;
}

void EntryPictures(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx, const TTimestampRec& rec,
                   int column, THLCellStyle& style) {
    const bool own = !ctx.LoggedInUser.empty() && rec.user_nr == ctx.LoggedInUser;
    // This test comes before the one for tscActions, so if the actions column is the first visible
    // one it shows the entry's picture and no buttons.
    if (column == ctx.FirstVisibleColumn) {
        if (RunningEntryOfUser(ctx, rec)) {
            style.ImageList = hlciButtons;
            // Blinking needs both the context's switch and the record's own flag. The phase then
            // alternates between the two pictures of the running or paused state.
            const bool blink = ctx.BlinkIcon && rec.nodeblinking && HLTimestampBlinkPhase(ctx.Now());
            style.ImageIndex =
                ctx.UserPaused ? (blink ? kPicPausedBlink : kPicPaused) : (blink ? kPicRunningBlink : kPicStart);
        } else {
            style.ImageList = hlciProjectTree;
            style.ImageIndex = rec.nodeimageindex;
        }
        return;
    }
    if (column != tscActions) {
        style.ImageList = hlciNone;
        return;
    }
    style.ImageList = hlciButtons;
    // Entries of other users keep the image list but get no picture index, so no start or stop
    // button is set for them.
    if (!own) return;
    const auto [runningProjectNr, runningTodoNr] = ctx.RunningEntry();
    // An entry without a task matches whatever task is running in its project, one with a task
    // only that task. While task T of project P runs, rows P without task and P/T show the running
    // picture, and P/U is offered for starting.
    const bool runningProject = !runningProjectNr.empty() && rec.project_nr == runningProjectNr &&
                                (rec.todo_nr.empty() || rec.todo_nr == runningTodoNr);
    if (runningProject) {
        style.ImageIndex = ctx.UserPaused ? kPicPausedBlink : kPicRunningOther;
        style.ImageIndexHot = ctx.UserPaused ? kPicPaused : kPicStop;
        return;
    }
    // States below 2 and from 100 to 109 can be booked by everyone. Any other state, such as 2 or
    // 110, needs the right.
    const bool bookable = rec.projectstate < 2 || (rec.projectstate >= 100 && rec.projectstate <= 109) ||
                          list.HasRight(kRightBookClosedProjects);
    if (!bookable) return;
    style.ImageIndex = kPicStart;
    style.ImageIndexSelected = kPicStartSelected;
    style.ImageIndexHot = kPicStartHot;
}

THLCellStyle EntryStyle(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx,
                        const THLTimestampNeighbours& around, const TTimestampRec& rec, int column) {
    THLCellStyle style;
    EntryFont(ctx, rec, column, style);
    if (Running(rec)) {
        style.GradientTop = kRunningTop;
        style.GradientBottom = kRunningBottom;
    } else if (rec.timestampstate == hltssIsAccounted) {
        Fill(style, kAccounted);
    }
    // This runs after the accounted fill, so in the activity column the activity's own colour
    // replaces the light green.
    if (column == tscActivity && !rec.Activity_nr.empty() && SetColor(rec.Activitycolor))
        Fill(style, rec.Activitycolor);
    // The mark is normally drawn in one cell per row. With MarkFullEntry each column gets it, and
    // SeamMark then picks other overlap colours.
    if (column == ctx.FirstVisibleColumn || list.MarkFullEntry) SeamMark(list, ctx, around, rec, style);
    // An archived entry offers no drop-down even in an editable list. The price group column also
    // needs the price to come from the price table.
    const bool locked = list.ReadOnly(false) || !rec.bookingarchive_nr.empty();
    if (!locked && (column == tscState || column == tscComment || column == tscLocation || column == tscActivity ||
                    (column == tscPricegroup && rec.GetPriceFrom == gpmPricetable)))
        style.DropDown = true;
    const bool comment = !rec.nodecomment.empty();
    const bool otherChanger = !rec.LastChangeBy_Nr.empty() && rec.LastChangeBy_Nr != rec.user_nr;
    // A TillTimeBeforeRounding of 0 means that no rounding was recorded. An end moved from 10:07
    // to 10:15 counts as rounded and sets the corner mark in the first visible column.
    const bool rounded = rec.TillTimeBeforeRounding != 0 && rec.TillTimeBeforeRounding != rec.TillTime;
    if (column == ctx.FirstVisibleColumn)
        style.CornerMark = (comment && !Visible(ctx, tscComment)) || otherChanger || rounded;
    else if (column == tscComment)
        style.CornerMark = comment;
    if (column == tscComment && list.OptionsExt.Contains(hltsMultiline)) style.Wrap = true;
    EntryPictures(list, ctx, rec, column, style);
    return style;
}

} // namespace

// The phase comes from the time alone, so all rows drawn within the same half second agree and no
// blink state has to be kept. 1200 ms gives 1200 / 500 = 2, even and off; 1700 ms gives 3, odd and
// on.
bool HLTimestampBlinkPhase(TDateTime now) {
    const long long milliseconds = std::llround(now * 86400000.0);
    return (milliseconds / 500) % 2 != 0;
}

// Entries go to EntryStyle; the rest of this function is for group rows and the total, which share
// the bold font and the fixed height. The total returns before any fill or picture is chosen.
THLCellStyle HLTimestampCellStyle(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx,
                                  const THLTimestampNeighbours& around, const TTimestampRec& rec, int column) {
    if (rec.nodetype == nttsTimestamp) return EntryStyle(list, ctx, around, rec, column);
    THLCellStyle style;
    style.RowHeight = kGroupRowHeight;
    THLFontStyles bold;
    bold.Include(fsBold);
    style.FontStyle = bold;
    style.ImageList = hlciNone;
    if (rec.nodetype == nttsTimestampTotal) {
        style.FontColor = kGrey;
        return style;
    }
    // User rows stay navy. Other groups turn black where the list can group by user, which sets
    // them apart from the user rows.
    style.FontColor = rec.nodetype != nttsUser && list.CanGroupByUser() ? kBlack : kNavy;
    if (rec.nodetype == nttsActivity && !rec.Activity_nr.empty() && SetColor(rec.Activitycolor))
        Fill(style, rec.Activitycolor);
    else if (rec.nodetype == nttsClient && !rec.client_nr.empty() && SetColor(rec.client_color))
        Fill(style, rec.client_color);
    else if ((rec.nodetype == nttsProjekt || rec.nodetype == nttsTeilprojekt) && !rec.project_nr.empty() &&
             SetColor(rec.project_color))
        Fill(style, rec.project_color);
    // Indexes up to 10 leave the row without a picture, because ImageList then stays at hlciNone.
    if (column == ctx.FirstVisibleColumn && rec.nodeimageindex > 10) {
        style.ImageList = hlciProjectTree;
        style.ImageIndex = rec.nodeimageindex;
    }
    return style;
}

} // namespace hl
