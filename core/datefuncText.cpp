// Date and time texts of datefunc for the date and time edits.
#include "core/datefuncText.h"

#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"

#include <algorithm>
#include <cctype>
#include <langinfo.h>
#include <locale.h>
#include <vector>

namespace hl {

namespace {

// Times are formatted with midnight shown as hour 24, and partly typed dates and times are turned
// into full ones. The two 24-hour formatters share one helper that swaps the hour digits in the
// finished text. The completion functions cut the typed text, split it at the separator from the
// settings, read leading digits, clamp them and format the result again, so the edit always gets
// back the settings' own layout or, for some dates, the text as typed. The remaining functions
// decide between a 12-hour and a 24-hour clock.
std::string with24AtMidnight(std::string text, TDateTime value, const TFormatSettings& fs) {
    if (TimeOf(value) != 0) return text;
    const size_t separator = text.find(fs.TimeSeparator);
    if (separator == std::string::npos) return text;
    size_t first = separator;
    while (first > 0 && std::isdigit(static_cast<unsigned char>(text[first - 1]))) --first;
    if (first == separator) return text;
    return text.replace(first, separator - first, "24");
}

// A typed part: its leading digits after blanks; false when it has none.
bool typedNumber(std::string_view part, int& value) {
    size_t i = 0;
    while (i < part.size() && part[i] == ' ') ++i;
    // Set before any digit is read, because CompleteTimeText ignores the return value and counts
    // on 0 for a missing part.
    value = 0;
    size_t digits = 0;
    // Nine digits at most keep the value within an int; further digits are left unread.
    while (i < part.size() && std::isdigit(static_cast<unsigned char>(part[i])) && digits < 9) {
        value = value * 10 + (part[i] - '0');
        ++i;
        ++digits;
    }
    return digits > 0;
}

// Returns at least one part, even for an empty text, so callers may read parts[0] unchecked. "12:"
// gives "12" and an empty part.
std::vector<std::string> splitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t next = text.find(separator, start);
        parts.emplace_back(text.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start));
        if (next == std::string_view::npos) break;
        start = next + 1;
    }
    return parts;
}

// Puts a blank in front of the designator when the text holds it right after another character.
void blankBeforeDesignator(std::string& text, const std::string& designator) {
    if (designator.empty()) return;
    const int at = Pos(UpperCase(designator), UpperCase(text));
    // Pos counts from 1, so the character before the designator is at index at - 2. In "10:30PM"
    // the designator is at 6, and the blank goes in at index 5. A designator that opens the text
    // needs none.
    if (at > 1 && text[static_cast<size_t>(at - 2)] != ' ') text.insert(static_cast<size_t>(at - 1), " ");
}

} // namespace

std::string TimeToText24(TDateTime value, const TFormatSettings& fs) {
    return with24AtMidnight(TimeToStr(value, fs), value, fs);
}

std::string FormatDateTime24(std::string_view format, TDateTime value, const TFormatSettings& fs) {
    return with24AtMidnight(FormatDateTime(format, value, fs), value, fs);
}

std::string CompleteDateText(std::string_view text, bool allow19xx, const TFormatSettings& fs) {
    if (text.empty()) return DateToStr(Date(), fs);
    const std::vector<std::string> parts = splitAt(Copy(text, 1, 10), fs.DateSeparator);
    int day = 0, month = 0, year = 0;
    const bool hasDay = typedNumber(parts[0], day);
    const bool hasMonth = parts.size() > 1 && typedNumber(parts[1], month);
    const bool hasYear = parts.size() > 2 && typedNumber(parts[2], year);
    if (!hasDay) return std::string(text);
    int currentYear, currentMonth, currentDay;
    DecodeDate(Date(), currentYear, currentMonth, currentDay);
    if (!hasMonth) {
        month = currentMonth;
        year = currentYear;
    } else if (!hasYear) {
        year = currentYear;
    } else if (year >= 1000 || year <= 0) {
        return std::string(text);
    } else {
        // The && binds tighter than the ?:, so 99 becomes 1999 with allow19xx and 2099 without it,
        // while 24 becomes 2024 either way.
        year += allow19xx && year > 25 ? 1900 : 2000;
    }
    // The month must be clamped before the day, whose limit depends on it: "31" and "2" in 2023
    // give 28 February. Month 0 is not corrected and is refused by EncodeDate.
    month = std::min(month, 12);
    day = std::min(day, std::max(GetMonthDayCount(year, month), 1));
    return DateToStr(EncodeDate(year, month, day), fs);
}

std::string CompleteTimeText(std::string_view text, bool allow24, const TFormatSettings& fs) {
    const bool ampm = !fs.TimeAMString.empty();
    const std::string format = ampm ? "hh:nn AM/PM" : "hh:nn";
    std::string typed(text);
    if (ampm) {
        blankBeforeDesignator(typed, fs.TimeAMString);
        blankBeforeDesignator(typed, fs.TimePMString);
    }
    // The cut comes after the blanks were inserted, so an added blank counts towards the 11
    // characters of the 12-hour format.
    typed = Copy(typed, 1, static_cast<int>(format.size()));
    const std::vector<std::string> parts = splitAt(typed, fs.TimeSeparator);
    int hour = 0, minute = 0, second = 0;
    typedNumber(parts[0], hour);
    if (parts.size() > 1) typedNumber(parts[1], minute);
    if (parts.size() > 2) typedNumber(parts[2], second);
    hour = std::min(hour, allow24 ? 24 : 23);
    minute = std::min(minute, 59);
    second = std::min(second, 59);
    if (ampm) {
        if (hour == 24) hour = 0; // the end of a day has no 12-hour form of its own
        // 12 PM stays 12, while 1 PM becomes 13.
        if (!fs.TimePMString.empty() && ContainsText(typed, fs.TimePMString) && hour < 12) hour += 12;
    } else if (hour == 24) {
        // Hour 24 is written out directly and typed minutes are dropped, so "24:30" also gives
        // "24:00".
        return std::string("24") + fs.TimeSeparator + "00";
    }
    return FormatDateTime(format, EncodeTime(hour, minute, second, 0), fs);
}

std::string CompleteDateTimeText(std::string_view text, bool allow24, const TFormatSettings& fs) {
    // Character 11, between date and time, is skipped whatever it is.
    return CompleteDateText(Copy(text, 1, 10), false, fs) + " " + CompleteTimeText(Copy(text, 12, 8), allow24, fs);
}

bool UserTimeFormatHasAMPM() {
    locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    // Without a usable locale the answer is that no AM/PM is shown, which makes Is24HourClock
    // true.
    if (locale == static_cast<locale_t>(nullptr)) return false;
    // Copied into a string because the returned pointer belongs to the locale, which is freed
    // next.
    const std::string format = nl_langinfo_l(T_FMT, locale);
    freelocale(locale);
    for (size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%') continue;
        const char code = format[i + 1];
        if (code == 'p' || code == 'P' || code == 'r' || code == 'I' || code == 'l') return true;
        // Steps over the code as well, so that in "%%p" the second percent sign does not start a
        // new code.
        ++i;
    }
    return false;
}

bool Is24HourClock(bool userTimeFormatHasAMPM, const TFormatSettings& fs) {
    return !(userTimeFormatHasAMPM && !fs.TimeAMString.empty());
}

bool Is24HourClock() {
    return Is24HourClock(UserTimeFormatHasAMPM(), FormatSettings());
}

bool HasNoAMPMDesignator(const TFormatSettings& fs) {
    if (UpperCase(fs.TimeAMString) == "AM") return false;
    const std::string now = TimeToStr(Time(), fs);
    return !ContainsText(now, "AM") && !ContainsText(now, "PM");
}

} // namespace hl
