/*
 * Turns a row record of the task list into what a cell shows, its text, the static text beside it
 * and its font, and supplies the order of the rows. Text and font both tell three kinds of rows
 * apart: the footer with the totals, the group headers and the tasks. HLTodoCellFont also fetches
 * the static text, so its style is complete for the fills and pictures added later. The functions
 * keep no state and leave list, context and record unchanged; what they need about the running
 * task, the visible columns and the user comes in through the context. HLTodoNodeCompare wraps the
 * plain record comparison for the tree and adds the rows that must stay at the end.
 */
#include "screens/tasks/HLTodoCells.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "funcs/HLFuncsStateTexts.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// The values are blue-green-red: 0x0000FF is red, and 0x800000 is a dark blue.
constexpr TColor kRed = 0x0000FF, kWhite = 0xFFFFFF, kGreen = 0x008000, kSilver = 0xC0C0C0, kGray = 0x808080,
                 kMaroon = 0x000080, kNavy = 0x800000;

// Gives an empty cell a single blank as its text. Callers pass "" for a zero number or an unset
// reference and leave the replacement to this function.
std::string OrBlank(std::string text) {
    return text.empty() ? " " : text;
}

// Under these filters the due tasks are what the list was asked for, so HLTodoCellFont does not
// turn them red.
bool IsDueState(TqdHLTreeTodoFilterState state) {
    return state == hlfstdDueToday || state == hlfstdDueThisWeek || state == hlfstdDueTomorow ||
           state == hlfstdDue7Days;
}

// The range test relies on the order of the enumeration: every value between hlfstdDoneThisWeek
// and hlfstdDone7Days counts as done, including one inserted there later.
bool IsDoneState(TqdHLTreeTodoFilterState state) {
    return state == hlfstdDone || (state >= hlfstdDoneThisWeek && state <= hlfstdDone7Days);
}

TDateTime Today(const TqdHLTreeTodoBase& list) {
    return DateOf(list.Now());
}

// A date cell: with weekday when wide, short when narrow (other bounds as the first column), with time.
std::string DateCell(const THLTodoCellContext& ctx, int column, TDateTime value, bool due, bool dateShown) {
    // 0 stands for a date that is not set and leaves the cell blank.
    if (value <= 0) return " ";
    const bool first = ctx.FirstVisibleColumn == column;
    const int width = ctx.ColumnWidth(column);
    // For a start date, a width of 90 gives the normal form without weekday in a later column,
    // because 90 is neither above 110 nor below 70. In the first visible column the same width is
    // below 110 and gives the short form.
    const bool weekday = width > (first ? 150 : 110);
    const bool shortForm = width < (due ? (first ? 100 : 60) : (first ? 110 : 70));
    return OrBlank(due ? HLGetEndDateText(weekday, false, true, value, dateShown)
                       : HLGetStartDateText(weekday, shortForm, true, value, dateShown));
}

bool Visible(const THLTodoCellContext& ctx, int column) {
    return ctx.ColumnVisible(column);
}

} // namespace

// Counts in days with 1 as today: yesterday gives 0, tomorrow 2, five days ago -4. A time within
// the day does not matter from today on, since the fraction is cut off. Truncation goes towards
// zero, so every difference between -2 and 0, both excluded, gives 0. The fills and fonts index
// and compare with these numbers, so they depend on this offset.
int HLTodoDueDistance(TDateTime duedate, TDateTime today) {
    return static_cast<int>(std::trunc(duedate - today + 1));
}

std::string HLTodoMinutesText(int minutes) {
    return HLMinutesToTimeString(minutes, true);
}

// The footer is handled first, then the group headers, so the long switch below sees tasks only.
// Zero numbers and unset references appear blank instead of as "0".
std::string HLTodoCellText(const TqdHLTreeTodoBase& list, const THLTodoCellContext& ctx, const TTodoRec& r,
                           int column) {
    if (r.Nodetype == nttdFooter) {
        if (column == ctx.FirstVisibleColumn) return "Gesamt:";
        switch (column) {
        case vtcMinutesEstimated:
            return OrBlank(r.minutesestimated ? HLTodoMinutesText(r.minutesestimated) : "");
        case vtcMinutesNeeded:
            return OrBlank(r.minutesneeded ? HLTodoMinutesText(r.minutesneeded) : "");
        case vtcMinutesLeft:
            // The total left needs both sums; with either one missing the footer cell stays blank.
            return OrBlank(
                r.minutesestimated && r.minutesneeded ? HLTodoMinutesText(r.minutesestimated - r.minutesneeded) : "");
        default:
            return " ";
        }
    }
    if (r.Nodetype != nttdTodo) {
        // A header has its caption only in the first visible column, wherever that column
        // currently is.
        if (column != ctx.FirstVisibleColumn) return " ";
        switch (r.Nodetype) {
        case nttdUser:
            return OrBlank(r.username);
        case nttdCreator:
            return OrBlank(r.creatorname);
        case nttdProject:
            return r.fullprojectname.empty() ? "< ohne Projekt >" : r.fullprojectname;
        case nttdClient:
            return r.clientname.empty() ? "< ohne Kunde >" : r.clientname;
        default:
            return OrBlank(r.groupbytext);
        }
    }
    const bool running = !ctx.RunningTodo_Nr.empty() && r.todo_nr == ctx.RunningTodo_Nr;
    // Brackets around the minutes needed and left mark the task whose time is running.
    const auto bracketed = [running](const std::string& text) { return running ? "[" + text + "]" : text; };
    switch (column) {
    case vtcCategory:
        return OrBlank(HLCheckGuidEmpty(r.todocategory_nr) ? "" : r.categoryname);
    case vtcTodoNumber:
        return OrBlank(r.todonumber ? std::to_string(r.todonumber) : "");
    case vtcDateDone:
        // The last argument is false when the list is grouped by this very date, because the group
        // header already shows the day. The other date columns that can be grouped by follow the
        // same rule.
        return DateCell(ctx, column, r.donedate, false, list.GroupBy != hlgbtdDateDone);
    case vtcDateDue:
        return DateCell(ctx, column, r.duedate, true, list.GroupBy != hlgbtdDateDue);
    case vtcDateStart:
        return DateCell(ctx, column, r.startdate, false, list.GroupBy != hlgbtdDateStart);
    case vtcDateCreated:
        return DateCell(ctx, column, r.date_created, false, list.GroupBy != hlgbtdDateCreated);
    case vtcUser:
        return OrBlank(r.username);
    case vtcCreator:
        return OrBlank(r.creatorname);
    case vtcTaskstate:
        return OrBlank(HLGetTaskstateText(r.TaskState));
    case vtcTaskstateComment:
        return OrBlank(r.TaskStateComment);
    case vtcProgress:
        // A progress of 0 is blank for states 0 and 1 and shown as "0%" from state 2 on. Any other
        // progress is shown in every state.
        return OrBlank(r.Progress == 0 && r.TaskState <= 1 ? "" : std::to_string(r.Progress) + "%");
    case vtcPriority:
        return OrBlank(HLGetPrioritytext(r.priority));
    case vtcSubject:
        return OrBlank(r.subject);
    case vtcMinutesEstimated:
        return OrBlank(r.minutesestimated ? HLTodoMinutesText(r.minutesestimated) : "");
    case vtcMinutesNeeded:
        return OrBlank(r.minutesneeded ? bracketed(HLTodoMinutesText(r.minutesneeded)) : "");
    case vtcMinutesLeft:
        // An estimate is enough here. The result is negative once the task has taken longer: 60
        // estimated and 90 needed give -30.
        return OrBlank(r.minutesestimated ? bracketed(HLTodoMinutesText(r.minutesestimated - r.minutesneeded)) : "");
    case vtcText: {
        std::string text = r.text;
        // Works on a copy, so the record keeps its tabs.
        std::replace(text.begin(), text.end(), '\t', ' ');
        return OrBlank(text);
    }
    case vtcProject:
        return OrBlank(r.fullprojectname);
    case vtcTodoGroup:
        return OrBlank(HLCheckGuidEmpty(r.todogroup_nr) ? "" : r.todogroupname);
    case vtcLastChange:
        return DateCell(ctx, column, r.lastchange, false, true);
    case vtcNoteCount:
        return OrBlank(r.Notecount ? std::to_string(r.Notecount) : "");
    case vtcAttachmentCount:
        return OrBlank(r.attachmentcount ? std::to_string(r.attachmentcount) : "");
    case vtcUserdefined1:
        return OrBlank(r.userdef1);
    case vtcUserdefined2:
        return OrBlank(r.userdef2);
    case vtcUserdefined3:
        return OrBlank(r.userdef3);
    case vtcUserdefined4:
        return OrBlank(r.userdef4);
    case vtcUserdefined5:
        return OrBlank(r.userdef5);
    case vtcTextformat:
        return r.textformat == hltdtfRTF ? " " : HLGetDescriptionTypeShortText(r.textformat, true);
    default:
        return " ";
    }
}

// Gives the addition next to the cell text. For a task it is "!" on the subject of the three high
// priorities, as long as the priority column is hidden and cannot show them. A group header gets
// its number of tasks and the sums that are not zero, so five tasks without times give "/ 5".
std::string HLTodoStaticText(const TqdHLTreeTodoBase&, const THLTodoCellContext& ctx, const TTodoRec& r, int column) {
    if (r.Nodetype == nttdTodo) {
        const bool high = r.priority == hlpriASAP || r.priority == hlpriHighest || r.priority == hlpriHigh;
        return column == vtcSubject && high && !Visible(ctx, vtcPriority) ? "!" : "";
    }
    if (r.Nodetype == nttdFooter || column != ctx.FirstVisibleColumn) return "";
    std::string text = "/ " + std::to_string(r.totalcount);
    if (r.minutesestimated != 0) text += " / Gesch.: " + HLTodoMinutesText(r.minutesestimated) + "h";
    if (r.minutesneeded != 0) text += " / Benö.: " + HLTodoMinutesText(r.minutesneeded) + "h";
    return text;
}

// Works by overwriting: each later rule replaces the colour of an earlier one, while the font
// styles add up. The order of the steps is therefore the order of precedence, and moving one
// changes which colour wins.
THLCellStyle HLTodoCellFont(const TqdHLTreeTodoBase& list, const THLTodoCellContext& ctx, const TTodoRec& r,
                            int column) {
    THLCellStyle s;
    THLFontStyles font;
    const TDateTime today = Today(list);
    if (r.Nodetype == nttdFooter) {
        font.Include(fsBold);
        s.FontColor = kGray;
    } else if (r.Nodetype != nttdTodo) {
        font.Include(fsBold);
        if (r.Nodetype != nttdCategory && r.Nodetype != nttdTodogroup) s.FontColor = kNavy;
        // Red for due tasks in the group replaces the navy, unless the filter shows due tasks
        // anyway.
        if (r.duecount > 0 && !IsDueState(list.FilterState)) s.FontColor = kRed;
        if (r.Nodetype == nttdDate && list.GroupBy == hlgbtdDateDue && r.duedate > 0 && r.donedate == 0) {
            const int v = HLTodoDueDistance(r.duedate, today);
            // White goes with the strong fill that HLTodoCellBackground puts on the same headers,
            // and it must come after the red to win over it.
            if (v >= 0 && v <= 2) s.FontColor = kWhite;
        }
        // Keeps the counts plain beside the bold caption.
        s.StaticTextStyle = {};
    } else {
        const bool open = r.donedate == 0;
        const bool running = !ctx.RunningTodo_Nr.empty() && r.todo_nr == ctx.RunningTodo_Nr;
        if (running) {
            font.Include(fsBold);
            if (column == vtcMinutesNeeded) s.FontColor = kGray;
        }
        bool dueMarked = false;
        if (column == vtcDateDue && open && r.duedate > 0) {
            const int v = HLTodoDueDistance(r.duedate, today);
            // Distances 0 and 1 get bold type and keep the date cell out of the overdue colour
            // below. A date of yesterday is bold in the default colour; one of five days ago has
            // distance -4 and turns white.
            if (v == 0 || v == 1) {
                font.Include(fsBold);
                dueMarked = true;
            }
        }
        // Overdue tasks and those due today turn red in every column but the category; the due
        // date cell itself takes white instead.
        if (!dueMarked && column != vtcCategory && open && r.duedate > 0 && r.duedate <= today &&
            !IsDueState(list.FilterState))
            s.FontColor = column == vtcDateDue ? kWhite : kRed;
        // A start date that has been reached is green even if the task is overdue. The user's own
        // name steps back in silver, which also replaces the red.
        if (column == vtcDateStart && open && r.startdate > 0 && r.startdate <= today)
            s.FontColor = kGreen;
        else if ((column == vtcUser && r.user_nr == ctx.LoggedInUser) ||
                 (column == vtcCreator && r.creator_nr == ctx.LoggedInUser))
            s.FontColor = kSilver;
        // The strike-out appears only in the unfiltered list, where done and open tasks stand
        // together. Under a filter for done tasks the grey is dropped too, as it would no longer
        // distinguish anything.
        if (r.TaskState == 6 &&
            (column == vtcUser || column == vtcCreator || column == vtcSubject || column == vtcProject)) {
            if (list.FilterState == hlfstdAll) font.Include(fsStrikeOut);
            if (!IsDoneState(list.FilterState)) s.FontColor = kGray;
        }
        // An open task without a read date is bold in all columns.
        if (r.Readdate == 0 && open) font.Include(fsBold);
        // Maroon marks a task over its estimate, such as 60 estimated and 75 needed. It replaces
        // the grey that the running task gets in the minutes column.
        if ((column == vtcMinutesNeeded || column == vtcMinutesLeft) && r.minutesestimated > 0 &&
            r.minutesestimated < r.minutesneeded)
            s.FontColor = kMaroon;
        const bool high = r.priority == hlpriASAP || r.priority == hlpriHighest || r.priority == hlpriHigh;
        if (column == vtcSubject && high) s.StaticTextStyle = {fsBold};
    }
    // Has to follow every rule that sets a colour, since it looks at the final one.
    if (ctx.Selected && s.FontColor == kSilver) s.FontColor = kGray;
    s.FontStyle = font;
    s.StaticText = HLTodoStaticText(list, ctx, r, column);
    return s;
}

// Compares by the column first and settles ties by priority and then by state. A column without a
// case of its own is thus sorted by priority and state alone.
int HLTodoCompare(const TTodoRec& a, const TTodoRec& b, int column) {
    // Comparing instead of subtracting gives a clean -1, 0 or 1 for integers, enumerations and
    // dates alike: two dates half a day apart would lose their difference when cut to an integer.
    const auto num = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    int result = 0;
    switch (column) {
    case vtcCategory:
        result = HLCompareTextUserLocale(a.categoryname, b.categoryname);
        break;
    case vtcUser:
        result = HLCompareTextUserLocale(a.username, b.username);
        break;
    case vtcCreator:
        result = HLCompareTextUserLocale(a.creatorname, b.creatorname);
        break;
    case vtcTaskstateComment:
        result = HLCompareTextUserLocale(a.TaskStateComment, b.TaskStateComment);
        break;
    case vtcSubject:
        result = HLCompareTextUserLocale(a.subject, b.subject);
        break;
    case vtcText:
        result = HLCompareTextUserLocale(a.text, b.text);
        break;
    case vtcTodoGroup:
        result = HLCompareTextUserLocale(a.todogroupname, b.todogroupname);
        break;
    case vtcUserdefined1:
    case vtcUserdefined2:
    case vtcUserdefined3:
    case vtcUserdefined4:
    case vtcUserdefined5: {
        // The index is the distance from vtcUserdefined1, so the five column constants must follow
        // one another in this order: vtcUserdefined3 gives index 2 and reads userdef3.
        const std::string TTodoRec::*fields[] = {&TTodoRec::userdef1, &TTodoRec::userdef2, &TTodoRec::userdef3,
                                                 &TTodoRec::userdef4, &TTodoRec::userdef5};
        const auto field = fields[column - vtcUserdefined1];
        result = HLCompareTextUserLocale(a.*field, b.*field);
        break;
    }
    case vtcProject:
        // Adding the subject orders the tasks within one project by name.
        result = HLCompareTextUserLocale(a.fullprojectname + " " + a.subject, b.fullprojectname + " " + b.subject);
        break;
    case vtcTodoNumber:
        result = num(a.todonumber, b.todonumber);
        break;
    case vtcProgress:
        result = num(a.Progress, b.Progress);
        break;
    case vtcPriority:
        result = num(a.priority, b.priority);
        break;
    case vtcMinutesEstimated:
        result = num(a.minutesestimated, b.minutesestimated);
        break;
    case vtcMinutesNeeded:
        result = num(a.minutesneeded, b.minutesneeded);
        break;
    case vtcMinutesLeft:
        // A task without an estimate still takes part with its negative time, for example -30,
        // although its cell is blank.
        result = num(a.minutesestimated - a.minutesneeded, b.minutesestimated - b.minutesneeded);
        break;
    case vtcNoteCount:
        result = num(a.Notecount, b.Notecount);
        break;
    case vtcAttachmentCount:
        result = num(a.attachmentcount, b.attachmentcount);
        break;
    case vtcTextformat:
        result = num(a.textformat, b.textformat);
        break;
    case vtcDateDone:
        // Dates that are not set are 0 and come before all real dates in ascending order; this
        // holds for the other date columns too.
        result = num(a.donedate, b.donedate);
        break;
    case vtcDateDue:
        result = num(a.duedate, b.duedate);
        break;
    case vtcDateStart:
        result = num(a.startdate, b.startdate);
        break;
    case vtcDateCreated:
        result = num(a.date_created, b.date_created);
        break;
    case vtcLastChange:
        result = num(a.lastchange, b.lastchange);
        break;
    case vtcTaskstate:
        result = num(a.TaskState, b.TaskState);
        break;
    default:
        break;
    }
    if (result == 0) result = num(a.priority, b.priority);
    if (result == 0) result = num(a.TaskState, b.TaskState);
    return result;
}

// The direction given here must be the one the sort uses, with 1 meaning descending. The returned
// function holds only a copy of last, so it stays valid after this call.
THLNodeCompare HLTodoNodeCompare(int direction) {
    // HLSortNodes reverses the answer for a descending sort: the rows that stay last answer against it.
    const int last = direction == 1 ? -1 : 1;
    return [last](const THLTreeNode& a, const THLTreeNode& b, int column) {
        // The pointer form of any_cast gives null instead of throwing when a node holds another
        // record type; such a node counts as equal to any other.
        const TTodoRec* ra = std::any_cast<TTodoRec>(&a.Record);
        const TTodoRec* rb = std::any_cast<TTodoRec>(&b.Record);
        if (!ra || !rb) return 0;
        const bool fa = ra->Nodetype == nttdFooter, fb = rb->Nodetype == nttdFooter;
        // Ascending, a footer on the left answers 1 and goes behind. Descending, it answers -1,
        // which the reversal turns into 1 again.
        if (fa || fb) return fa == fb ? 0 : (fa ? last : -last);
        // When sorting by state, tasks with state 0 stay behind all others in both directions, yet
        // before the footer, which has been dealt with above.
        if (column == vtcTaskstate && (ra->TaskState == 0) != (rb->TaskState == 0))
            return ra->TaskState == 0 ? last : -last;
        // The tie rules by priority and state are part of this answer, so a descending sort
        // reverses them as well.
        return HLTodoCompare(*ra, *rb, column);
    };
}

} // namespace hl
