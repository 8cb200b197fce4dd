/*
 * Turns one row of the team absence calendar into what a grid cell shows: text, style and hint,
 * plus the day captions, the hidden columns and the row order for sorting. The cell functions
 * share one column numbering, 0 for the name, 1 and 2 for the sums and 3 onwards for the days, and
 * find the day through Slot. Nothing is stored here: the filter, today's date, the hours and the
 * type colours come in through the context, whose filter may be null.
 */
#include "screens/worktime/HLWTAbsencesTeamCells.h"

#include "core/HLFormatSettings.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdGraphicFuncs.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "worktime/WTFuncsDateRules.h"

#include <cmath>

namespace hl {

namespace {

constexpr const char* kHalf = "½";
// Red sits in the lowest byte, so RGB(255, 255, 0) gives 0x00FFFF.
constexpr TColor RGB(int r, int g, int b) {
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

// Column 3 is slot 0, so columns 0 to 2 give a negative index and null; callers use that null to
// tell the name and sum columns from days.
const TAbsenceDayRec* Slot(const TAbsenceTeamRec& row, int column) {
    const int k = column - 3;
    if (k < 0 || k >= static_cast<int>(row.Absences.size())) return nullptr;
    return &row.Absences[static_cast<std::size_t>(k)];
}

bool Weekend(TDateTime day) {
    return GetISODayOfWeek(day) >= 6;
}

std::string Number(double value) {
    return FloatToStr(value);
}

TColor TypeColor(const THLWTAbsenceCellContext& c, const std::string& type) {
    return c.TypeColor(type);
}

} // namespace

std::string HLWTAbsenceDayCaption(const THLWTAbsencesTeamFilter& f, int day) {
    const TDateTime date = DateOf(f.FilterDateFrom) + day;
    switch (f.ViewMode) {
    case wtabtvmMonth:
        return FormatDateTime("ddd", date) + "\r" + FormatDateTime("dd.", date);
    case wtabtvmYear:
        return FormatDateTime("dd.mm.", date);
    default:
        return FormatDateTime("ddd. dd.mm.", date);
    }
}

bool HLWTAbsenceDayHidden(const THLWTAbsencesTeamFilter& f, int day) {
    // The slot count is tested first: in a February of 28 days, days 28 to 30 stay hidden even
    // when weekends are shown.
    if (day >= HLWTAbsencesTeamSlotCount(f)) return true;
    return !f.ShowWeekends && Weekend(DateOf(f.FilterDateFrom) + day);
}

std::string HLWTAbsenceCellText(const TAbsenceTeamRec& row, int column, const THLWTAbsenceCellContext& c) {
    std::string text;
    if (column == 0) text = row.username;
    if (column == 1) text = Number(row.rowsumvacation);
    if (column == 2) text = Number(row.rowsumsick);
    if (const TAbsenceDayRec* s = Slot(row, column)) {
        text = s->absencetype.shortcut.empty() ? s->absencetext : s->absencetype.shortcut;
        // Each later source only fills a text that is still empty, so an absence code wins over a
        // request, a request over a holiday and a holiday over the hours worked.
        if (text.empty() && c.Filter && c.Filter->ShowVacationRequests && s->isvacationrequest)
            text = std::string("[") + (s->isvacationrequesthalfday_begin ? kHalf : "") + "UA]";
        if (text.empty() && (s->isholiday || IsAbsencetypeAnyHoliday(s->absencetype_nr)))
            text = std::string("F") + (s->isholidayhalfday ? kHalf : "");
        // The half sign is added only once, so a code that already contains it stays as it is. A
        // half day without any code becomes the sign alone, which also keeps the hours out.
        if (s->isabsencehalfday && text.find(kHalf) == std::string::npos) text += kHalf;
        if (text.empty() && c.Filter && c.Filter->ShowHours && s->itemdate != 0) {
            const double hours = c.ActualHours(row.user_nr, s->itemdate);
            if (hours > 0) text = FormatFloat("0.00", hours);
        }
    }
    return text.empty() ? " " : text;
}

THLCellStyle HLWTAbsenceCellStyle(const TAbsenceTeamRec& row, int column, const THLWTAbsenceCellContext& c) {
    THLCellStyle style;
    const TAbsenceDayRec* s = Slot(row, column);
    const TDateTime date = c.Filter ? DateOf(c.Filter->FilterDateFrom) + (column - 3) : 0;
    const TDateTime cellDate = column >= 3 ? date : 0; // columns 0-2: day 0, a Saturday
    const bool showWeekends = c.Filter && c.Filter->ShowWeekends;
    if (s && s->hasnoemployment) style.Blend(clSilver, 20);
    const bool monthOrYear = c.Filter && c.Filter->ViewMode != wtabtvmWeek;
    // With weekends shown, Saturdays and Sundays are tinted, and columns 0 to 2 as well through
    // day 0. With weekends hidden, Monday is tinted instead to mark where a week starts, except in
    // the week view.
    if ((showWeekends && Weekend(cellDate)) || (!showWeekends && GetISODayOfWeek(cellDate) == 1 && monthOrYear))
        style.Blend(RGB(175, 179, 188), 100);
    if (cellDate != 0 && cellDate == DateOf(c.Today)) style.Blend(RGB(255, 255, 0), 20);
    if (s) {
        // At most one tint comes from this chain: a set absence type hides the request, and a
        // shown request hides the holiday. Requests take the vacation colour with 128 instead of
        // 255, which sets them apart from entered vacation.
        if (!s->absencetype_nr.empty())
            style.Blend(TypeColor(c, s->absencetype_nr), 255);
        else if (c.Filter && c.Filter->ShowVacationRequests && s->isvacationrequest)
            style.Blend(TypeColor(c, std::string(WTAbsencetypeUrlaubNr)), 128);
        else if (s->isholiday)
            style.Blend(TypeColor(c, std::string(WTAbsencetypeFeiertagNr)), 255);
        if (s->isworkday) style.Blend(RGB(228, 218, 206), 100);
        if (s->hasnoemployment) style.FontColor = clGray;
        if (s->isvacationrequest && c.VacationRequestsActive && s->vacationrequestapprovementstate == wtasRejected)
            style.FontStyle = THLFontStyles{fsStrikeOut};
        if (s->absencetype_nr == WTAbsencetypeKurzarbeitHalfNr) style.SmallFont = true;
    }
    // Blanks and line breaks alone do not count as a comment.
    if (column == 0) style.CornerMark = row.nodecomment.find_first_not_of(" \t\r\n") != std::string::npos;
    return style;
}

std::string HLWTAbsenceCellHint(const TAbsenceTeamRec& row, int column, const THLWTAbsenceCellContext& c) {
    std::vector<std::string> lines;
    if (column == 0) lines.push_back(row.username);
    if (const TAbsenceDayRec* s = Slot(row, column)) {
        lines.push_back(FormatDateTime("dddd dd.mm.yyyy", s->itemdate));
        const std::string name = s->absencetype.absencetypename;
        if (!name.empty()) lines.push_back(name + (s->absencetype.halfday ? " (½ Tag)" : ""));
        if (s->isholiday && !s->holidayname.empty())
            lines.push_back(std::string("Feiertag") + (s->isholidayhalfday ? kHalf : "") + ": " + s->holidayname);
        // Hours appear in the hint whether or not ShowHours is set; the cell text does obey that
        // switch.
        if (const double hours = c.ActualHours(row.user_nr, s->itemdate); hours > 0)
            lines.push_back("Ist-Zeit: " + WTFormatHours(wtddmTime, false, false, hours, 2));
        lines.push_back(s->isworkday ? "Arbeitstag" + (s->daymodelname.empty() ? "" : ": " + s->daymodelname)
                                     : std::string("Kein Arbeitstag"));
        if (Weekend(s->itemdate)) lines.emplace_back("Wochenende");
        if (s->isvacationrequest)
            lines.push_back(std::string("Urlaubsantrag") + (s->isvacationrequesthalfday_begin ? kHalf : ""));
        if (s->hasnoemployment) lines.emplace_back("Keine Beschäftigung vorhanden");
    }
    if (row.nodecomment.find_first_not_of(" \t\r\n") != std::string::npos) lines.push_back(row.nodecomment);
    std::string hint;
    for (const std::string& line : lines) hint += (hint.empty() ? "" : "\r\n\r\n") + line;
    if (hint.size() > 1000) hint = hint.substr(0, 997) + "...";
    return hint;
}

int HLWTAbsenceCompare(const TAbsenceTeamRec& a, const TAbsenceTeamRec& b, int column) {
    const auto sign = [](double d) {
        const double cut = std::trunc(d);
        return cut < 0 ? -1 : cut > 0 ? 1 : 0;
    };
    if (column == 0) return HLCompareTextUserLocale(a.username, b.username);
    if (column == 1) return sign(a.rowsumvacation - b.rowsumvacation);
    if (column == 2) return sign(a.rowsumsick - b.rowsumsick);
    // Day columns compare as equal and so do not order the rows.
    return 0;
}

} // namespace hl
