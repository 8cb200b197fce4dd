// Duration and date texts.
#include "core/HLFuncsDurationTexts.h"

#include "core/HLFuncsTimeSettings.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdStringHelpers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace hl {

namespace {

// Removes the decimal separator followed by `zeros` zero digits where no further digit follows, so that only
// an all-zero fraction goes ("1,00" gives "1", "1,05" stays).
std::string stripZeroFraction(std::string text, char separator, int zeros) {
    // Without zeros the pattern would be the separator alone, so such a text goes back unchanged.
    if (zeros <= 0) return text;
    const std::string pattern = std::string(1, separator) + std::string(static_cast<size_t>(zeros), '0');
    size_t at = 0;
    while ((at = text.find(pattern, at)) != std::string::npos) {
        const size_t after = at + pattern.size();
        // A digit after the zeros means that the fraction goes on: with two zeros, "1,005" stays.
        // The cast matters because isdigit is undefined for negative values, which bytes above 127
        // can be as plain char.
        if (after < text.size() && std::isdigit(static_cast<unsigned char>(text[after]))) {
            at = after;
            continue;
        }
        // The position stays where it is, as the rest of the text has moved up to it. A text with
        // several numbers is therefore handled to its end: "1,00 - 2,00" becomes "1 - 2".
        text.erase(at, pattern.size());
    }
    return text;
}

std::string decimalHours(int minutes, bool strip, int minDecimals, int maxDecimals, const TFormatSettings& fs) {
    const int least = minDecimals == -1 ? 2 : minDecimals;
    // The upper limit is raised to the lower one, so the pair passed on is never reversed: with
    // minDecimals 3, maxDecimals -1 and TimesDecimalDigits 2, both limits become 3.
    const int most = std::max(maxDecimals == -1 ? HLTimeSettings()->TimesDecimalDigits() : maxDecimals, least);
    std::string text = MinutesToHoursText(minutes, true, least, most, fs);
    return strip ? stripZeroFraction(std::move(text), fs.DecimalSeparator, least) : text;
}

// The sign of a negative count and its magnitude.
std::int64_t splitSign(int minutes, std::string& sign) {
    // Widened before negating: the smallest int, -2147483648, has no positive counterpart in 32
    // bits, but 64 bits hold it.
    const std::int64_t wide = minutes;
    sign = wide < 0 ? "-" : "";
    return wide < 0 ? -wide : wide;
}

// Expects a magnitude, as its callers put the sign in front themselves. With two digits and a
// comma as separator, 120 minutes give "2,00" in the short form and "2" in the long one, while 90
// minutes give "1,50" in both.
std::string fixedHours(std::int64_t minutes, bool shortForm, const TFormatSettings& fs) {
    const int digits = HLTimeSettings()->TimesDecimalDigits();
    std::string text = FloatToStrF(static_cast<double>(minutes) / 60.0, digits, false, fs);
    return shortForm ? text : stripZeroFraction(std::move(text), fs.DecimalSeparator, digits);
}

std::string twoDigits(int value) {
    return IntToStrPadded(value, 2);
}

} // namespace

int HLTimeToMinutes(TDateTime value) {
    return DateTimeToMinutesRaw(value);
}

std::string HLMinutesToTimeString(int minutes, bool strip, int minDecimals, int maxDecimals,
                                  const TFormatSettings& fs) {
    // The strip flag and both decimal limits matter only in this branch; "h:mm" ignores them.
    if (HLTimeSettings()->TimesDecimal()) return decimalHours(minutes, strip, minDecimals, maxDecimals, fs);
    return MinutesToHoursText(minutes, false, 0, 0, fs);
}

std::string HLMinutesToTimeStringDecimal(int minutes, bool strip, int minDecimals, int maxDecimals,
                                         const TFormatSettings& fs) {
    return decimalHours(minutes, strip, minDecimals, maxDecimals, fs);
}

std::string HLMinutesToTimeStringNotDecimal(int minutes) {
    return MinutesToHoursText(minutes, false, 0, 0);
}

// The unit is chosen by the magnitude, so -45 and 45 get the same one, and the sign is put in
// front at the end. Without allowDays, 1440 minutes and more stay in hours.
std::string HLMinutesToDurationText(int minutes, bool shortForm, bool allowDays, const TFormatSettings& fs) {
    std::string sign;
    const std::int64_t count = splitSign(minutes, sign);
    if (allowDays && count >= MinsPerDay) {
        // Rounding to two decimals comes before the test for zeros, so 1445 minutes (1.0035 days)
        // read "1 Tage" in the long form and "1,00 d" in the short one.
        std::string days = FormatV("%.2f", {FormatArg(static_cast<double>(count) / MinsPerDay)}, fs);
        if (!shortForm) days = stripZeroFraction(std::move(days), fs.DecimalSeparator, 2);
        return sign + days + (shortForm ? " d" : " Tage");
    }
    if (count < 60) return sign + IntToStr(count) + (shortForm ? " min." : " Minuten");
    const std::string hours = HLTimeSettings()->TimesDecimal()
                                  ? fixedHours(count, shortForm, fs)
                                  : MinutesToHoursText(static_cast<int>(count), false, 0, 0, fs);
    return sign + hours + (shortForm ? " h" : " Stunden");
}

// Unlike HLMinutesToDurationText this does not ask TimesDecimal and stays in hours below 60
// minutes too: 30 minutes with two digits give "0,50 Stunden".
std::string HLMinutesToHoursText(int minutes, bool shortForm, const TFormatSettings& fs) {
    std::string sign;
    const std::int64_t count = splitSign(minutes, sign);
    return sign + fixedHours(count, shortForm, fs) + (shortForm ? " h" : " Stunden");
}

std::string HLMinutesToMinutesText(int minutes, bool shortForm) {
    std::string sign;
    const std::int64_t count = splitSign(minutes, sign);
    return sign + IntToStr(count) + (shortForm ? " min." : " Minuten");
}

// Day 1 is the Monday of the ISO week and day 0 the Sunday before it. HLWeekLastDay uses 7 and 6
// to match, so either setting spans seven days; the numbers in both functions must change
// together.
TDateTime HLWeekFirstDay(int year, int week) {
    return DateFromISOWeek(year, week, HLTimeSettings()->WeekStartsWithMonday() ? 1 : 0);
}

TDateTime HLWeekLastDay(int year, int week) {
    return DateFromISOWeek(year, week, HLTimeSettings()->WeekStartsWithMonday() ? 7 : 6);
}

std::string HLFormatTime(TDateTime value, const TFormatSettings& fs) {
    return FormatDateTime(HLTimeFormat(), value, fs);
}

TDateTime HLTruncSeconds(TDateTime value) {
    return TruncToMinute(value);
}

TDateTime HLAddMinutesIfPositive(int minutes, TDateTime value) {
    return minutes > 0 ? AddMinutes(minutes, value) : value;
}

std::string HLFormatTimezoneBias(int minutes) {
    // Division and remainder both truncate toward zero: -210 gives -3 hours and -30 minutes, and
    // abs drops the second sign. From -60 down the minus comes with the hour number itself.
    const int hours = minutes / 60;
    // Less than an hour west of UTC keeps its sign ("-0:30").
    const std::string hourText = minutes < 0 && hours == 0 ? "-0" : IntToStrPadded(hours, 2);
    return (minutes >= 0 ? "+" : "") + hourText + ":" + twoDigits(std::abs(minutes % 60));
}

std::string HLGetFulltimestampmodeText(int mode, TDateTime unroundedStart, TDateTime roundedEnd,
                                       TDateTime unroundedEnd) {
    // Indexed by mode - 2, so the order follows the mode numbers and not the size: mode 2 is 5
    // minutes, mode 7 is 60 and mode 8 is 6.
    static constexpr std::array<int, 7> steps{5, 10, 15, 30, 45, 60, 6};
    std::string text;
    if (mode == 0)
        text = "Aus";
    else if (mode == 1)
        text = "Volle Abrechnungseinheit";
    else if (mode >= 2 && mode <= 8)
        text = Format("Volle %d Minuten", steps[static_cast<size_t>(mode - 2)]);
    // An unknown mode has left the text empty and gets no stamp either, whereas mode 0 ("Aus")
    // does get one.
    if (!text.empty() && unroundedEnd > 0) {
        text +=
            " " + Format("(Originalstempel: %s - %s = %d Min.)", FormatDateTime("hh:nn", unroundedStart),
                         FormatDateTime("hh:nn", unroundedEnd), DateTimeToMinutesRaw(unroundedEnd - unroundedStart));
        // Drops the whole text, the name of the mode included, and not just the stamp.
        if (unroundedEnd == roundedEnd) text.clear();
    }
    return text;
}

std::string HLGetEndDateText(bool weekday, bool countdown, bool showTime, TDateTime value, bool showDate,
                             const TFormatSettings& fs) {
    const TDateTime date = DateOf(value);
    // Tested before showDate is looked at, so this text appears even when the date part is
    // switched off. A value that holds only a time of day also counts as having no date.
    if (date == 0) return "< Kein Enddatum >";
    const TDateTime today = Date();
    // Both sides are whole days, so this counts calendar days and not spans of 24 hours: from late
    // today to early tomorrow is 1.
    const auto days = static_cast<int>(date - today);
    auto plainDate = [&] { return (date < today ? "seit " : "") + DateToStr(date, fs); };
    std::string text;
    // This setting overrides countdown, and neither of these two forms gets the weekday name.
    if (HLTimeSettings()->TodoDateformat()) {
        text = plainDate();
    } else if (countdown) {
        text = Format("%dT", days);
    } else {
        // If today is 24.12.2024, then 07.01.2025 is 14 days ahead and reads "in 14 Tagen", while
        // 08.01.2025 is shown as a date. From two days back on, the date follows "seit".
        if (days == 0)
            text = "Heute";
        else if (days == 1)
            text = "Morgen";
        else if (days == -1)
            text = "Gestern";
        else if (days > 1 && days <= 14)
            text = Format("in %d Tagen", days);
        else
            text = plainDate();
        if (weekday) text += " " + FormatDateTime("dddd", date, fs);
    }
    if (!showDate) text.clear();
    // The time always follows a blank, also when the date part was left out.
    if (showTime && TimeOf(value) > 0) text += " " + FormatDateTime(fs.LongTimeFormat, value, fs);
    return text;
}

std::string HLGetStartDateText(bool weekday, bool shortForm, bool showTime, TDateTime value, bool showDate,
                               const TFormatSettings& fs) {
    const TDateTime date = DateOf(value);
    if (date == 0) return "< Kein Startdatum >";
    const auto days = static_cast<int>(date - Date());
    // The weekday belongs to this form, so "Heute", "Morgen" and "Gestern" stay without it, unlike
    // in the due-date text.
    auto dateForm = [&] {
        if (shortForm)
            return FormatDateTime("dd.mm.", date, fs) + (weekday ? " " + FormatDateTime("ddd", date, fs) : "");
        return DateToStr(date, fs) + (weekday ? " " + FormatDateTime("dddd", date, fs) : "");
    };
    std::string text;
    if (HLTimeSettings()->TodoDateformat())
        text = dateForm();
    else if (days == 0)
        text = "Heute";
    else if (days == 1)
        text = "Morgen";
    else if (days == -1)
        text = "Gestern";
    else
        text = dateForm();
    if (!showDate) text.clear();
    // Midnight counts as no time and is not shown.
    if (showTime && TimeOf(value) > 0) text += " " + FormatDateTime(fs.ShortTimeFormat, value, fs);
    return text;
}

std::string HLGetFilterDateText(int filter, TDateTime from, TDateTime till, const TFormatSettings& fs) {
    const TDateTime today = Date();
    auto dayTitle = [&](const char* word, TDateTime day) {
        return std::string(word) + ": " + FormatDateTime("ddd", day, fs) + ". " + DateToStr(day, fs);
    };
    auto quarterTitle = [&](const char* word, TDateTime day) {
        return std::string(word) + Format(": Q%d/%d", QuarterOfDate(day), YearOfDate(day));
    };
    switch (filter) {
    case hlfdDateAll:
        return "Alles";
    case hlfdDateToday:
        return dayTitle("Heute", today);
    case hlfdDateYesterday:
        return dayTitle("Gestern", today - 1);
    case hlfdDateThisWeek:
        return std::string("Diese Woche") + ": " + "KW" + Format(" %d", CalcISOWeekNumber(today));
    case hlfdDateLastWeek:
        // Going back seven days, instead of taking 1 from the week number, keeps the turn of the
        // year right: on 03.01.2025 (week 1) this gives week 52.
        return std::string("Letzte Woche") + ": " + "KW" + Format(" %d", CalcISOWeekNumber(today - 7));
    case hlfdDateThisMonth:
        return "Dieser Monat: " + FormatDateTime("mmmm", today, fs);
    case hlfdDateLastMonth:
        return "Letzter Monat: " + FormatDateTime("mmmm", AddMonths(-1, today), fs);
    case hlfdDateThisQuarter:
        return quarterTitle("Dieses Quartal", today);
    case hlfdDateLastQuarter:
        // Three months back always lands in the previous quarter, and the year follows: February
        // 2025 leads to November 2024 and so to "Q4/2024".
        return quarterTitle("Letztes Quartal", AddMonths(-3, today));
    case hlfdDateThisYear:
        return Format("Dieses Jahr: %d", YearOfDate(today));
    case hlfdDateLastYear:
        return Format("Letztes Jahr: %d", YearOfDate(today) - 1);
    case hlfdDateUserdefined:
        // A date of 0 marks an open side. Equal dates are shown once instead of as a range.
        if (from != 0 && till != 0)
            return DateToStr(from, fs) + (from != till ? " - " + DateToStr(till, fs) : std::string());
        if (from != 0) return "ab " + DateToStr(from, fs);
        if (till != 0) return "bis " + DateToStr(till, fs);
        return "Alles";
    default: // the last 3 to 30 days and unknown values
        return "";
    }
}

} // namespace hl
