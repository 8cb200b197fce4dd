/*
 * Turns the come/go stamp pairs of one or more employees into the rows of a tree list: pair rows,
 * optional group rows above them and a total row at the end. The free functions work on single
 * records and supply texts, styles, hints, sort order and sums; the binding reads the pairs and
 * hangs the records into the tree. Reading fills fPairs first and then hands the list rows that
 * carry only an index into it, so fPairs must stay unchanged until the list has taken its rows.
 * During that pass the group cache is reset, each row finds its parent and gets its record, and at
 * the end the total row, the sums and the texts follow in that order. Later clock updates change
 * only the records inside the tree.
 */
#include "screens/worktime/HLWTPairsList.h"

#include "core/HLException.h"
#include "core/HLFormatSettings.h"
#include "core/HLFuncsPassword.h"
#include "core/datefuncCalendar.h"
#include "core/qdGraphicFuncs.h"
#include "core/qdStringHelpers.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDateRules.h"
#include "worktime/WTWorktimestampQueries.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// Colours are in the TColor byte order, blue-green-red: 0x800000 is a dark blue and 0x0000FF is
// red.
constexpr TColor kDarkBlue = 0x800000;
constexpr TColor kPauseShade = 0xF1F1F1;
constexpr TColor kRed = 0x0000FF;

// Text of nothing but blanks gives an empty string. The early return is needed because npos as a
// start position would make substr throw.
std::string Trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return std::string();
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

std::string Time(TDateTime value, const THLWTPairsDisplay& display) {
    std::string text;
    return WTFormatTime(display.Seconds, display.Seconds, text, value);
}

std::string ShortDate(TDateTime day) {
    return FormatDateTime(FormatSettings().ShortDateFormat, day);
}

// Tells a forgotten stamp from one that may still be closed. A pair begun at 09:00 today without a
// go time is not past-open; once the day has changed it is. With neither a come nor a go time it
// counts at once, even today. The node type is tested first because group and total rows carry no
// go time either.
bool PastOpen(const TWorktimestampPairRec& r, TDateTime now) {
    return r.Nodetype == ntwtspWorktimestamp && r.tilltime == 0 &&
           (r.fromtime == 0 || DateOf(r.itemdate) < DateOf(now));
}

// Reduces a difference to -1, 0 or 1. Times are fractions of a day, so a plain cast to int would
// lose them: one hour is about 0.04 and would become 0, that is "equal".
int Sign(double value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

bool IsGroup(const TWorktimestampPairRec& r) {
    return r.Nodetype == ntwtspMasterGroup || r.Nodetype == ntwtspUser || r.Nodetype == ntwtspWorkplace;
}

} // namespace

std::string HLWTStampModeName(TWTStampMode mode) {
    return mode == wtsmPause ? "Pause" : mode == wtsmDienstgang ? "Dienstgang" : "";
}

// Any device without a case of its own is shown as "PC".
std::string HLWTStampDeviceName(TWTStampDevice device) {
    switch (device) {
    case wtsdWeb:
        return "Web";
    case wtsdTerminal:
        return "Terminal";
    case wtsdManualEntry:
        return "Nachtrag";
    default:
        return "PC";
    }
}

// Splits the semicolon list and keeps the order and any duplicates. Blank entries and empty keys
// are dropped, so "A; ;B;" gives A and B.
std::vector<std::string> HLWTPairsMasterUsers(const std::string& masterUsers) {
    std::vector<std::string> users;
    std::size_t start = 0;
    // The test is <= so that the part after a trailing semicolon is still looked at; it is empty
    // and gets dropped. When no further semicolon is found, min turns npos into the text length,
    // start then becomes length + 1 and the loop ends.
    while (start <= masterUsers.size()) {
        const std::size_t end = std::min(masterUsers.find(';', start), masterUsers.size());
        const std::string user = Trimmed(masterUsers.substr(start, end - start));
        if (HLCheckGuidNotEmpty(user)) users.push_back(user);
        start = end + 1;
    }
    return users;
}

// Two or more employees force the grouping by employee, whatever the user chose. Otherwise the
// setting is clamped to 0..6, so a stored value of 9 becomes 6 and a negative one 0.
int HLWTPairsEffectiveGroupBy(int groupBy, const std::string& masterUsers) {
    return HLWTPairsMasterUsers(masterUsers).size() >= 2 ? wtgbwtspUser : std::clamp(groupBy, 0, 6);
}

// Flattens a pair of the model into the record the list works with. The two names are passed in
// because the pair itself holds only the keys. An image index of -1 means no picture.
TWorktimestampPairRec HLWTPairRec(const TWTWorktimestampPair& p, const std::string& username,
                                  const std::string& workplacename) {
    TWorktimestampPairRec r;
    r.nodeimageindex = p.iscurrenttimestamp ? 14 : -1;
    r.worktimestamp_pair_nr = p.worktimestamp_pair_nr;
    r.worktimestamp_from_Nr = p.worktimestamp_comes_nr;
    r.worktimestamp_till_Nr = p.worktimestamp_leaves_nr;
    r.itemdate = p.itemdate;
    r.fromtime = p.fromtime;
    r.tilltime = p.tilltime;
    r.stampmode = p.stampmode;
    r.stampdevice = p.stampdevice;
    r.workplace_nr = p.workplace_nr;
    r.workplacename = workplacename;
    // The model counts minutes, the list hours: 90 minutes become 1.5. Dividing by 60.0 keeps the
    // fraction.
    r.duration = p.minutes / 60.0;
    r.user_nr = p.user_nr;
    r.username = username;
    r.comment = p.comment;
    r.ismanualentry = p.hasmanualentries;
    r.hasnoemployment = p.hasnoemployment;
    r.isvirtual_from = p.isvirtual_from;
    r.isvirtual_till = p.isvirtual_till;
    r.iscurrenttimestamp = p.iscurrenttimestamp;
    return r;
}

// Pairs with equal keys belong under one group row. The key is compared while the rows are built
// and also becomes part of the group's node key, so it is a stable text and not the caption,
// except where both happen to be the same. An unknown grouping gives an empty key.
std::string HLWTPairsGroupKey(const TWorktimestampPairRec& r, int groupBy) {
    switch (groupBy) {
    case wtgbwtspUser:
        return r.username.empty() ? "< ohne Mitarbeiter >" : r.username;
    case wtgbwtspDay:
        return FormatDateTime("yyyymmdd", r.itemdate);
    case wtgbwtspWeek: {
        // The year is taken from the week's Monday so that a week across New Year stays in one
        // group: Thursday 31 December 2020 and Friday 1 January 2021 both go back to Monday 28
        // December 2020 and share the key "53/2020".
        const TDateTime monday = DateOf(r.itemdate) - (GetISODayOfWeek(r.itemdate) - 1);
        return std::to_string(CalcISOWeekNumber(r.itemdate)) + "/" + FormatDateTime("yyyy", monday);
    }
    case wtgbwtspMonth:
        return FormatDateTime("yyyymm", r.itemdate);
    case wtgbwtspYear:
        return FormatDateTime("yyyy", r.itemdate);
    case wtgbwtspWorkplace:
        return r.workplacename.empty() ? "< ohne Arbeitsplatz >" : r.workplacename;
    default:
        return std::string();
    }
}

// Builds the group row from the first pair that needs it. Its sums are filled later by
// HLWTPairsRecalcSums; groupby keeps the key by which ParentOfRow finds the row again. A grouping
// outside the cases leaves the node type and the caption unset, which is why ParentOfRow returns
// before calling this when there is no grouping.
TWorktimestampPairRec HLWTPairsGroupRow(const TWorktimestampPairRec& r, int groupBy) {
    TWorktimestampPairRec g;
    g.groupby = HLWTPairsGroupKey(r, groupBy);
    g.itemdate = DateOf(r.itemdate);
    switch (groupBy) {
    case wtgbwtspUser:
        g.Nodetype = ntwtspUser;
        g.user_nr = r.user_nr;
        g.username = r.user_nr.empty() ? "< ohne Mitarbeiter >" : r.username;
        g.groupbytext = g.username.empty() ? "< ohne Mitarbeiter >" : g.username;
        g.nodeimageindex = r.user_nr == HLEmptyGuid ? 100 : 28;
        break;
    case wtgbwtspDay:
        g.Nodetype = ntwtspMasterGroup;
        g.groupbytext = FormatDateTime("ddd", r.itemdate) + ", " + ShortDate(r.itemdate);
        break;
    case wtgbwtspWeek:
        g.Nodetype = ntwtspMasterGroup;
        g.groupbytext = "KW " + g.groupby;
        break;
    case wtgbwtspMonth:
        g.Nodetype = ntwtspMasterGroup;
        g.groupbytext = FormatDateTime("mmmm yyyy", r.itemdate);
        break;
    case wtgbwtspYear:
        g.Nodetype = ntwtspMasterGroup;
        g.groupbytext = g.groupby;
        break;
    case wtgbwtspWorkplace:
        g.Nodetype = ntwtspWorkplace;
        g.workplace_nr = r.workplace_nr;
        g.workplacename =
            HLCheckGuidNotEmpty(r.workplace_nr) && !r.workplacename.empty() ? r.workplacename : "< ohne Arbeitsplatz >";
        g.groupbytext = g.workplacename;
        break;
    default:
        break;
    }
    return g;
}

std::string HLWTPairsHours(double hours, bool decimal) {
    return decimal ? WTFormatHours(wtddmDecimal, true, true, hours, 4)
                   : WTFormatHours(wtddmTime, false, true, hours, 2);
}

// Total and group rows fill just the date and duration columns; the other columns are for pair
// rows. The date column carries their caption, which Texts moves when that column is hidden.
std::string HLWTPairsCellText(const TWorktimestampPairRec& r, int column, const THLWTPairsDisplay& display,
                              TDateTime now) {
    std::string text;
    if (r.Nodetype == ntwtspFooter) {
        if (column == wtwtspDate) text = "Gesamt:";
        if (column == wtwtspDuration) text = HLWTPairsHours(r.duration, display.Decimal);
    } else if (IsGroup(r)) {
        if (column == wtwtspDate) text = r.groupbytext;
        if (column == wtwtspDuration) text = HLWTPairsHours(r.duration, display.Decimal);
    } else {
        const bool pause = r.stampmode == wtsmPause;
        switch (column) {
        case wtwtspDate:
            text = ShortDate(r.itemdate);
            break;
        case wtwtspFromTime:
            text = r.fromtime == 0 ? "Fehlt" : Time(r.fromtime, display);
            break;
        case wtwtspTillTime:
            // Three cases in order: a running pair shows the clock, a closed one its go time, and
            // a forgotten one "Fehlt". An open pair of today that is not the running one matches
            // none of them and stays blank. Without seconds in the display the clock is cut to the
            // minute, as in the sums.
            if (r.iscurrenttimestamp && r.isvirtual_till)
                text = Time(display.Seconds ? now : TruncToMinute(now), display);
            else if (r.tilltime != 0)
                text = Time(r.tilltime, display);
            else if (PastOpen(r, now))
                text = "Fehlt";
            break;
        case wtwtspDuration:
            // An open pair that is not running has no duration to show, so the cell stays blank
            // instead of reading zero.
            if (r.tilltime != 0 || r.iscurrenttimestamp) text = HLWTPairsHours(r.duration, display.Decimal);
            break;
        case wtwtspStampMode:
            text = HLWTStampModeName(r.stampmode);
            break;
        case wtwtspManualEntry:
            text = r.ismanualentry ? "J" : "";
            break;
        case wtwtspUsername:
            text = r.username;
            break;
        case wtwtspWorkplace:
            // Pauses show neither workplace nor comment in their cells. Their comment can still be
            // read through the hint and is marked in the cell's corner.
            text = pause ? "" : r.workplacename;
            break;
        case wtwtspComment:
            text = pause ? "" : r.comment;
            break;
        case wtwtspStampDevice:
            text = HLWTStampDeviceName(r.stampdevice);
            break;
        default:
            break;
        }
    }
    // A blank cell is returned as one space, so callers must not test the result for emptiness.
    return text.empty() ? " " : text;
}

// Small extra text beside the cell value: the number of pairs, such as "/ 5", on employee and date
// groups, and the unit "h" behind a sum. Workplace groups show no count, and a sum of 0 gets no
// unit.
std::string HLWTPairsStaticText(const TWorktimestampPairRec& r, int column) {
    if (column == wtwtspDate && (r.Nodetype == ntwtspUser || r.Nodetype == ntwtspMasterGroup))
        return "/ " + std::to_string(r.totalcount);
    if (column == wtwtspDuration && (IsGroup(r) || r.Nodetype == ntwtspFooter) && r.duration != 0) return "h";
    return std::string();
}

namespace {

// A minimum of 0 switches the check off, and a pause without a duration is not reported. Hours are
// turned back into minutes for the comparison; the tolerance of 1e-9 keeps a pause of exactly the
// minimum, say 20 minutes stored as 20/60 hours, from counting as short through rounding.
bool ShortBreak(const TWorktimestampPairRec& r, int minBreakMinutes) {
    return r.Nodetype == ntwtspWorktimestamp && r.stampmode == wtsmPause && minBreakMinutes > 0 && r.duration > 0 &&
           r.duration * 60 < minBreakMinutes - 1e-9;
}

// A row's picture comes from the program's button pictures.
void ButtonPicture(THLCellStyle& s, int image) {
    if (image < 0) return;
    s.ImageList = hlciButtons;
    s.ImageIndex = image;
}

} // namespace

// Group and total rows return early, so the shades and marks further down apply to pair rows only.
// For pairs the order matters: the shades are blended one after another, and a later font colour
// replaces an earlier one.
THLCellStyle HLWTPairsCellStyle(const TWorktimestampPairRec& r, int column, bool firstVisible, TDateTime now,
                                int minBreakMinutes, bool minBreakShowHint, bool workplaceDropDown) {
    THLCellStyle s;
    if (IsGroup(r)) {
        s.FontColor = kDarkBlue;
        s.FontStyle = THLFontStyles{fsBold};
        if (column == wtwtspDuration) s.FontColor = clGray;
        if (firstVisible && r.Nodetype != ntwtspWorkplace) ButtonPicture(s, r.nodeimageindex);
        s.StaticText = HLWTPairsStaticText(r, column);
        return s;
    }
    if (r.Nodetype == ntwtspFooter) {
        THLFontStyles styles{fsBold};
        if (column == wtwtspDuration) styles.Include(fsUnderline);
        s.FontStyle = styles;
        s.StaticText = HLWTPairsStaticText(r, column);
        return s;
    }
    const bool pause = r.stampmode == wtsmPause;
    if (pause) s.Blend(kPauseShade, 45);
    if (PastOpen(r, now)) s.Blend(kRed, 45);
    if (r.hasnoemployment) s.Blend(clSilver, 20);
    if (pause) s.FontStyle = THLFontStyles{fsItalic};
    // Silver marks a time that was not stamped: a virtual come or go, or the moving end of the
    // running pair. The gray set below for a missing employment or a missing time takes
    // precedence.
    if ((column == wtwtspFromTime && r.isvirtual_from) ||
        (column == wtwtspTillTime && (r.isvirtual_till || r.iscurrenttimestamp)))
        s.FontColor = clSilver;
    if (r.hasnoemployment) s.FontColor = clGray;
    if ((column == wtwtspFromTime && r.fromtime == 0) || (column == wtwtspTillTime && PastOpen(r, now)))
        s.FontColor = clGray;
    // Set after the other font colours so that a pause that is too short stays red even where the
    // row has turned gray.
    if (column == wtwtspDuration && minBreakShowHint && ShortBreak(r, minBreakMinutes)) s.FontColor = kRed;
    if (column == wtwtspComment) s.CornerMark = !Trimmed(r.comment).empty();
    if (column == wtwtspWorkplace) s.DropDown = workplaceDropDown && !pause;
    if (firstVisible) ButtonPicture(s, r.nodeimageindex);
    return s;
}

// Collects the remarks that apply to the row and separates them with a blank line. The remark on a
// short pause appears over the duration column only, the others over every column. The text is
// limited to 1000 bytes; an empty result means no hint.
std::string HLWTPairsHint(const TWorktimestampPairRec& r, int column, TDateTime now, int minBreakMinutes) {
    if (r.Nodetype != ntwtspWorktimestamp) return std::string();
    std::vector<std::string> parts;
    if (PastOpen(r, now)) parts.emplace_back("Zeitstempel wurde nicht abgeschlossen");
    if (r.hasnoemployment) parts.emplace_back("Keine Beschäftigung vorhanden");
    if (column == wtwtspDuration && ShortBreak(r, minBreakMinutes))
        parts.emplace_back("Minimale Pauseneinheit unterschritten");
    if (!Trimmed(r.comment).empty()) parts.push_back("Kommentar: " + r.comment);
    std::string hint;
    for (const std::string& part : parts) hint += (hint.empty() ? "" : "\r\n\r\n") + part;
    return hint.size() > 1000 ? hint.substr(0, 1000) : hint;
}

// Compares two rows by the chosen column and, on a tie, by time. Direction 1 stands for
// descending, where the sort negates the answer: for a total row against a pair this returns -1,
// which becomes 1 and keeps the total at the end. In the other direction 1 is returned directly.
int HLWTPairsCompare(const TWorktimestampPairRec& a, const TWorktimestampPairRec& b, int column, int direction) {
    // The total row stays last whatever the direction (the sort turns the answer round when descending).
    const int last = direction == 1 ? -1 : 1;
    if (a.Nodetype == ntwtspFooter || b.Nodetype == ntwtspFooter)
        return a.Nodetype == b.Nodetype ? 0 : a.Nodetype == ntwtspFooter ? last : -last;
    // Group rows count as equal, so a click on a column header orders the pairs and gives no
    // reason to move the groups.
    if (IsGroup(a) || IsGroup(b)) return 0;
    int result = 0;
    switch (column) {
    case wtwtspDuration:
        result = Sign(a.duration - b.duration);
        break;
    case wtwtspStampMode:
        result = Sign(static_cast<int>(a.stampmode) - static_cast<int>(b.stampmode));
        break;
    case wtwtspUsername:
        result = HLCompareTextUserLocale(a.username, b.username);
        break;
    case wtwtspWorkplace:
        result = HLCompareTextUserLocale(a.workplacename, b.workplacename);
        break;
    case wtwtspComment:
        result = HLCompareTextUserLocale(a.comment, b.comment);
        break;
    case wtwtspStampDevice:
        result = Sign(static_cast<int>(a.stampdevice) - static_cast<int>(b.stampdevice));
        break;
    // The date, from, till and manual-entry columns have no case of their own and are ordered by
    // time alone.
    default:
        break;
    }
    if (result != 0) return result;
    if (a.fromtime == 0 && b.fromtime == 0) return 0;
    const TDateTime ta = a.fromtime != 0 ? a.fromtime : a.tilltime;
    const TDateTime tb = b.fromtime != 0 ? b.fromtime : b.tilltime;
    return Sign(ta - tb);
}

namespace {

// The pointer form of any_cast gives null for a node without such a record instead of throwing.
// The pointer leads into the node itself, so writing through it changes the tree.
TWorktimestampPairRec* RecOf(THLTreeNode& node) {
    return std::any_cast<TWorktimestampPairRec>(&node.Record);
}

} // namespace

// Works in two passes: the first clears the old sums and finds the total row, the second adds up
// the pairs. Clearing first makes repeated calls give the same result and lets the sums build up
// wherever a group row stands. Each pair also gets the running total so far, which follows the
// order of nodes.All(). Pauses add no hours and are not counted. Returns the grand total in hours.
double HLWTPairsRecalcSums(THLTreeNodes& nodes, TDateTime now) {
    TWorktimestampPairRec* footer = nullptr;
    for (THLTreeNode* node : nodes.All())
        if (TWorktimestampPairRec* r = RecOf(*node)) {
            if (r->Nodetype == ntwtspFooter) footer = r;
            r->total = 0;
            if (IsGroup(*r)) {
                r->duration = 0;
                r->totalcount = 0;
            }
        }
    if (footer) footer->duration = 0;
    double running = 0, total = 0;
    for (THLTreeNode* node : nodes.All()) {
        TWorktimestampPairRec* r = RecOf(*node);
        if (!r || r->Nodetype != ntwtspWorktimestamp) continue;
        if (r->iscurrenttimestamp && r->isvirtual_till && r->fromtime != 0) {
            // Both ends are cut to the minute, as in the display without seconds: from 08:00:10 to
            // 10:30:40 gives 150 minutes, or 2.5 hours. Adding 0.5 before floor rounds off the
            // small error of the day fractions. The come time must include its date, since now
            // does. A start later than now gives 0 instead of a negative duration.
            const double minutes = std::floor((TruncToMinute(now) - TruncToMinute(r->fromtime)) * 1440 + 0.5);
            r->duration = std::max(0.0, minutes) / 60;
        }
        // An open pair that is not running adds 0 hours but is still counted in its group.
        const double hours = r->tilltime != 0 || r->iscurrenttimestamp ? r->duration : 0;
        if (r->stampmode == wtsmPause) {
            r->total = running;
            continue;
        }
        running += hours;
        r->total = running;
        if (node->Parent)
            if (TWorktimestampPairRec* g = RecOf(*node->Parent); g && IsGroup(*g)) {
                g->duration += hours;
                ++g->totalcount;
            }
        total += hours;
    }
    if (footer) footer->duration = total;
    return total;
}

// --- the binding ------------------------------------------------------------------------------------------------

THLWTPairsListBinding::THLWTPairsListBinding() {
    // Starts with the columns that make sense for a single employee. Employee, workplace and
    // device stay off until the owner switches them on, which has to happen before DeclareColumns
    // reads the flags.
    ColumnsAvailable.assign(wtwtspColumnCount, false);
    for (int c : {wtwtspDate, wtwtspFromTime, wtwtspTillTime, wtwtspDuration, wtwtspStampMode, wtwtspManualEntry,
                  wtwtspComment})
        ColumnsAvailable[c] = true;
}

const TWorktimestampPairRec* THLWTPairsListBinding::Rec(const THLTreeNode& node) {
    return std::any_cast<TWorktimestampPairRec>(&node.Record);
}

void THLWTPairsListBinding::DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) {
    fList = &list;
    // The position in this table is the column number used by the wtwtsp constants and by
    // ColumnsAvailable, so a new column must be put in the same place in each. A column beyond the
    // end of ColumnsAvailable is added hidden.
    static const struct {
        const char* Caption;
        int Width, Min, Max;
        THLColumnAlignment Align;
    } kColumns[] = {{"Datum", 135, 60, -1, hlcaLeft},        {"Von", 60, 60, -1, hlcaLeft},
                    {"Bis", 60, 60, -1, hlcaLeft},           {"Dauer", 65, 60, -1, hlcaLeft},
                    {"Modus", 80, 60, -1, hlcaLeft},         {"Nachtrag", 70, 40, -1, hlcaCenter},
                    {"Mitarbeiter", 100, 50, 400, hlcaLeft}, {"Arbeitsplatz", 120, 60, -1, hlcaLeft},
                    {"Kommentar", 300, 50, 400, hlcaLeft},   {"Gerät", 80, 60, -1, hlcaLeft}};
    int i = 0;
    for (const auto& c : kColumns) {
        const bool visible = i < static_cast<int>(ColumnsAvailable.size()) && ColumnsAvailable[i];
        HLAddColumn(columns, c.Caption, c.Width, c.Min, c.Max, visible, c.Align, 0, std::string(), list.Dpi);
        ++i;
    }
}

// False means that nothing could be asked for: no employee, no connection or no acting user. True
// says only that the reading was tried; the result may still be empty, because an employee who
// cannot be read is passed over.
bool THLWTPairsListBinding::ReadPairs(std::vector<TWorktimestampPairRec>& pairs) const {
    pairs.clear();
    const std::vector<std::string> users = HLWTPairsMasterUsers(Filter.MasterUser_Nr);
    if (users.empty() || !Connection || !Acting) return false;
    const std::string pattern = "*" + Filter.FilterText + "*";
    for (const std::string& user : users) {
        TWTWorktimestamps model;
        try {
            // "Alle anzeigen" has no date bounds: every stamp up to today, not the stamps of day 0.
            const bool all = Filter.FilterDateFrom == 0 && Filter.FilterDateTill == 0;
            if (!model.ReadFromDatabase(*Connection, *Acting, user,
                                        all ? EncodeDate(1900, 1, 1) : Filter.FilterDateFrom,
                                        all ? Date() : Filter.FilterDateTill))
                continue;
        } catch (const Exception&) {
            continue; // that user's pairs stay out; the others are read
        }
        const std::string username = Username(*Acting, user, Connection);
        for (const auto& pair : model.WorktimestampPairs) {
            // The filter looks at the comment only and finds the text anywhere in it, through the
            // asterisks put around it above.
            if (!Filter.FilterText.empty() && !MatchesWildcardText(pair->comment, pattern)) continue;
            pairs.push_back(HLWTPairRec(*pair, username, WTGetWorkplaceName(pair->workplace_nr)));
        }
    }
    return true;
}

// Without an employee the list is emptied and false returned, so no rows of the previous selection
// remain. With DisplayDataWithoutMaster set, the empty result is shown like any other and the
// answer is that of the list.
bool THLWTPairsListBinding::Read(TqdHLListCore& list, const std::string& guid) {
    std::vector<TWorktimestampPairRec> pairs;
    if (!ReadPairs(pairs) && !DisplayDataWithoutMaster) {
        fPairs.clear();
        ShowPairs(list, {}, guid);
        return false;
    }
    return ShowPairs(list, std::move(pairs), guid);
}

// The list reads data sets, so each pair is represented by a row holding its index, 0 for the
// first. The pairs must be in fPairs before ReadRows runs, because ParentOfRow and FillNode look
// them up there; an index out of range makes at() throw.
bool THLWTPairsListBinding::ShowPairs(TqdHLListCore& list, std::vector<TWorktimestampPairRec> pairs,
                                      const std::string& guid) {
    fPairs = std::move(pairs);
    THLMemTable rows;
    rows.AddFieldDef("pair_index", TFieldType::ftInteger);
    rows.CreateDataSet();
    for (std::size_t i = 0; i < fPairs.size(); ++i) {
        rows.Insert();
        rows.FieldByName("pair_index").SetValue(Variant(static_cast<std::int64_t>(i)));
        rows.Post();
    }
    rows.First();
    return list.ReadRows(rows, guid);
}

void THLWTPairsListBinding::BeginRows(TqdHLListCore& list) {
    // The cached group points into the tree of the previous read. Without this reset a first row
    // with the same key would be hung under a node that may no longer exist.
    fGroupKey.clear();
    fGroup = nullptr;
    fList = &list;
}

// Finds or creates the group row for a pair; null puts the pair at the top level. The group of the
// previous row is tried first, which covers the usual run of neighbouring rows with one key.
THLTreeNode* THLWTPairsListBinding::ParentOfRow(TqdHLListCore& list, THLDataSet& row) {
    const int groupBy = HLWTPairsEffectiveGroupBy(Filter.GroupBy, Filter.MasterUser_Nr);
    if (groupBy == wtgbwtspNone) return nullptr;
    const TWorktimestampPairRec& pair = fPairs.at(static_cast<std::size_t>(row.FieldByName("pair_index").AsInteger()));
    const std::string key = HLWTPairsGroupKey(pair, groupBy);
    if (fGroup && key == fGroupKey) return fGroup;
    fGroupKey = key;
    THLTreeNodes& nodes = list.ChangingNodes();
    fGroup = nullptr;
    // The same employee or workplace can come up again after other rows, so the existing groups
    // are searched. Date groups are not: their pairs have to arrive next to each other, or a
    // second group with the same caption is opened. Several employees force the grouping by
    // employee, so a date grouping deals with one employee's pairs.
    if (groupBy == wtgbwtspUser || groupBy == wtgbwtspWorkplace)
        for (auto& child : nodes.Root().Children)
            if (const TWorktimestampPairRec* g = Rec(*child); g && IsGroup(*g) && g->groupby == key)
                fGroup = child.get();
    if (!fGroup) {
        TWorktimestampPairRec g = HLWTPairsGroupRow(pair, groupBy);
        fGroup = nodes.Root().Add({g.groupbytext}, "group:" + key);
        fGroup->Kind = g.Nodetype;
        fGroup->FontStyle.Include(fsBold);
        fGroup->Record = std::move(g);
    }
    return fGroup;
}

void THLWTPairsListBinding::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    const TWorktimestampPairRec& pair = fPairs.at(static_cast<std::size_t>(row.FieldByName("pair_index").AsInteger()));
    node.Key = pair.worktimestamp_pair_nr;
    node.Kind = ntwtspWorktimestamp;
    // The node gets its own copy. Sums and the growing duration of a running pair are written
    // there, while fPairs keeps the values as read.
    node.Record = pair;
}

void THLWTPairsListBinding::EndRows(TqdHLListCore& list) {
    THLTreeNodes& nodes = list.ChangingNodes();
    // An empty list gets no total row. The row has to be added before the sums are calculated, or
    // it would miss its total, and the texts come last because they print those sums.
    if (!nodes.Empty()) {
        TWorktimestampPairRec footer;
        footer.Nodetype = ntwtspFooter;
        THLTreeNode* node = nodes.Root().Add({"Gesamt:"}, "footer");
        node->Kind = ntwtspFooter;
        node->FontStyle.Include(fsBold);
        node->Record = footer;
    }
    fTotal = HLWTPairsRecalcSums(nodes, Now());
    Texts(nodes, list.Columns());
}

void THLWTPairsListBinding::Texts(THLTreeNodes& nodes, const THLTreeColumns& columns) const {
    // The clock is read once so that the rows of one pass agree on the time and on what counts as
    // today.
    const TDateTime now = Now();
    const int first = HLFirstVisibleColumn(columns);
    for (THLTreeNode* node : nodes.All())
        if (const TWorktimestampPairRec* r = Rec(*node)) {
            node->Values.assign(wtwtspColumnCount, std::string());
            node->StaticTexts.assign(wtwtspColumnCount, std::string());
            for (int c = 0; c < wtwtspColumnCount; ++c) {
                node->Values[c] = HLWTPairsCellText(*r, c, Filter.Display, now);
                node->StaticTexts[c] = HLWTPairsStaticText(*r, c);
            }
            // Group captions and the total row's text stand in the first visible column.
            if (first > 0 && r->Nodetype != ntwtspWorktimestamp) {
                node->Values[first] = node->Values[0];
                node->StaticTexts[first] = node->StaticTexts[0];
            }
        }
}

// Brings the running pair, the group sums and the total up to the current time from the records in
// the tree, without reading the database. The change runs through ChangeValues so that the list
// knows of it.
void THLWTPairsListBinding::RecalcGroupSum(TqdHLListCore& list) {
    list.ChangeValues([&](THLTreeNodes& nodes) {
        fTotal = HLWTPairsRecalcSums(nodes, Now());
        Texts(nodes, list.Columns());
    });
}

int THLWTPairsListBinding::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TWorktimestampPairRec* ra = Rec(a);
    const TWorktimestampPairRec* rb = Rec(b);
    if (!ra || !rb) return 0;
    // The direction is needed only to hold the total row at the end. Before the list is known it
    // is 0, which is handled like ascending.
    return HLWTPairsCompare(*ra, *rb, column, fList ? fList->Header().SortDirection : 0);
}

// Asks the callback for the minimum that applies to this employee at the start of the pause. Other
// pairs, or a missing callback or connection, get the default value. Cell styles and hints ask
// anew for each cell, so the callback runs many times for one pause row.
TWTMinimumBreak THLWTPairsListBinding::MinimumBreakOf(const TWorktimestampPairRec& pair) const {
    if (!MinimumBreak || !Connection || pair.stampmode != wtsmPause) return {};
    return MinimumBreak(*Connection, pair.user_nr, pair.fromtime);
}

std::optional<THLCellStyle> THLWTPairsListBinding::CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                                             int column) const {
    const TWorktimestampPairRec* r = Rec(node);
    if (!r) return std::nullopt;
    const TWTMinimumBreak minimum = r->Nodetype == ntwtspWorktimestamp ? MinimumBreakOf(*r) : TWTMinimumBreak{};
    // The drop-down for the workplace is offered on the focused row only; HLWTPairsCellStyle
    // further limits it to the workplace column and to pairs that are not pauses.
    const bool dropDown = node.Focused && WorkplaceDropDown(*r);
    return HLWTPairsCellStyle(*r, column, column == HLFirstVisibleColumn(list.Columns()), Now(), minimum.Minutes,
                              minimum.ShowHint, dropDown);
}

std::optional<std::string> THLWTPairsListBinding::Hint(const TqdHLListCore&, const THLTreeNode& node,
                                                       int column) const {
    const TWorktimestampPairRec* r = Rec(node);
    if (!r || r->Nodetype != ntwtspWorktimestamp) return std::nullopt;
    const std::string hint = HLWTPairsHint(*r, column, Now(), MinimumBreakOf(*r).Minutes);
    if (hint.empty()) return std::nullopt;
    return hint;
}

} // namespace hl
