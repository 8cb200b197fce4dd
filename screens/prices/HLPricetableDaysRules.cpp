// The rules of the day entry list.
#include "screens/prices/HLPricetableDaysRules.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsTypedTexts.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/datefuncText.h"
#include "core/qdGraphicFuncs.h"

#include <algorithm>

namespace hl {

namespace {

std::string WeekdayText(int weekday) {
    std::string text;
    GetDayTypeShortName(weekday, text);
    return text;
}

// Zero in both weekday fields marks a holiday entry; real weekdays count from 1 (Monday) to 7
// (Sunday).
bool IsHoliday(const TPricetableDayRec& row) {
    return row.weekday_start == 0 && row.weekday_end == 0;
}

} // namespace

// The position in this list plus one is the stored weekday number, so the order must stay Monday
// to Sunday.
std::vector<std::string> HLPricetableDayWeekdays() {
    return {"Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa.", "So."};
}

std::string HLPricetableDayCellText(const TPricetableDayRec& row, int column) {
    const TFormatSettings& fs = FormatSettings();
    switch (column) {
    case hlptdcWeekdayStart:
        return WeekdayText(row.weekday_start);
    case hlptdcWeekdayEnd:
        return WeekdayText(row.weekday_end);
    case hlptdcFromTime:
        return FormatDateTime(fs.ShortTimeFormat, row.date_fromtime);
    case hlptdcTillTime:
        return FormatDateTime24(fs.ShortTimeFormat, row.date_tilltime);
    case hlptdcFactor:
        return FormatFloat("0.00", row.factor);
    case hlptdcActive:
        return row.active ? "J" : "N";
    case hlptdcDateCreated:
        // A zero date means none is set and gives an empty cell instead of a formatted date.
        return row.date_created == 0 ? std::string() : DateToStr(row.date_created);
    default:
        return std::string();
    }
}

// Holiday entries fail the weekday test and stay locked. The column test relies on the order of
// the enumeration: a column placed outside the span from hlptdcWeekdayStart to just before
// hlptdcDateCreated cannot be edited.
bool HLPricetableDayEditable(const TPricetableDayRec& row, int column, bool readOnly) {
    return !readOnly && row.weekday_start > 0 && row.weekday_end > 0 && column >= hlptdcWeekdayStart &&
           column < hlptdcDateCreated;
}

// Returns an empty text when the input is accepted, else the message to show. Weekdays, times and
// the factor are read into locals first, so a refusal leaves the row's old value in place. Whether
// the cell may be edited is not tested here; that is HLPricetableDayEditable.
std::string HLPricetableDayAcceptText(TPricetableDayRec& row, int column, std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    const TFormatSettings& fs = FormatSettings();
    switch (column) {
    case hlptdcWeekdayStart:
    case hlptdcWeekdayEnd: {
        const std::vector<std::string> days = HLPricetableDayWeekdays();
        // The match is exact, dot included: "Mi." is found at index 2 and stored as 3, while "Mi"
        // is refused.
        const auto it = std::find(days.begin(), days.end(), text);
        // A text that names no weekday is refused: taken, it would make the entry a holiday one.
        if (it == days.end()) return "\"" + text + "\" ist kein bekannter Wochentag.";
        (column == hlptdcWeekdayStart ? row.weekday_start : row.weekday_end) = static_cast<int>(it - days.begin()) + 1;
        return std::string();
    }
    // The new start is checked against the end the row holds now. To move 08:00-12:00 to
    // 13:00-17:00 the end has to be entered first, as 13:00 is refused while the end is still
    // 12:00.
    case hlptdcFromTime: {
        TDateTime time = 0;
        if (Trim(text).empty() || !HLReadTimeText(text, time, false, fs)) return HLNotATimeMessage(text);
        if (time > row.date_tilltime) return "Die Anfangszeit muss vor der Endezeit liegen!";
        row.date_fromtime = time;
        return std::string();
    }
    case hlptdcTillTime: {
        TDateTime time = 0;
        if (Trim(text).empty() || !HLReadTimeText(text, time, true, fs)) return HLNotATimeMessage(text);
        if (time < row.date_fromtime) return "Die Anfangszeit muss vor der Endezeit liegen!";
        row.date_tilltime = time;
        return std::string();
    }
    case hlptdcFactor: {
        double factor = 0;
        THLNumberField field; // as shown, with two decimals
        field.Decimals = 2;
        field.Minimum = -1e6;
        field.Maximum = 1e6;
        if (const std::string message = HLReadNumberField(text, field, factor, fs); !message.empty()) return message;
        // Zero is refused along with negative numbers, so an accepted factor is above zero before
        // it is narrowed to float.
        if (factor <= 0) return "Sie können hier keinen negativen Faktor eingeben.";
        row.factor = static_cast<float>(factor);
        return std::string();
    }
    case hlptdcActive:
        if (!HLReadYesNoText(text, row.active)) return HLNotYesNoMessage(text);
        return std::string();
    default:
        return std::string();
    }
}

bool HLPricetableDayOverlaps(const TPricetableDayRec& row, const TPricetableDayRec& other) {
    const auto within = [&other](int weekday) {
        return weekday >= other.weekday_start && weekday <= other.weekday_end;
    };
    if (!within(row.weekday_start) && !within(row.weekday_end)) return false;
    // Each end is shortened a little before comparing, so entries that merely touch do not
    // collide: with 08:00-12:00 and 12:00-17:00 the later start lies past the shortened 12:00.
    return other.date_fromtime <= SubtractTimeEpsilon(1, row.date_tilltime) &&
           SubtractTimeEpsilon(1, other.date_tilltime) >= row.date_fromtime;
}

// Sets the flag HLPricetableDayColor reads. It depends on the other rows, so it has to run again
// after a row is added, removed or changed. Each row is tested against the whole list, inactive
// entries included, and the comparison of numbers keeps an entry from overlapping itself.
void HLPricetableDaysRecount(std::vector<TPricetableDayRec>& rows) {
    for (TPricetableDayRec& row : rows) {
        row.isoverlapping = std::any_of(rows.begin(), rows.end(), [&row](const TPricetableDayRec& other) {
            return other.Pricetableday_Nr != row.Pricetableday_Nr && HLPricetableDayOverlaps(row, other);
        });
    }
}

// The overlap colour is tested first, so an inactive or holiday entry that overlaps shows it
// instead of grey.
TColor HLPricetableDayColor(const TPricetableDayRec& row) {
    if (row.isoverlapping) return kHLPricetableDayOverlapColor;
    if (IsHoliday(row) || !row.active) return clGray;
    return clDefault;
}

} // namespace hl
