// Time formats, durations and date-filter ranges.
#include "core/HLFuncsTimeFormats.h"

#include "core/HLFuncsTimeSettings.h"
#include "core/datefuncCalendar.h"
#include "core/datefuncText.h"

#include <mutex>

namespace hl {

namespace {

std::mutex gFormatLock;
std::string gTimeFormat = "hh:nn";

int stepOfMode(int mode, int ownStep) {
    switch (mode) {
    case 1:
        return ownStep;
    case 2:
        return 5;
    case 3:
        return 10;
    case 4:
        return 15;
    case 5:
        return 30;
    case 6:
        return 45;
    case 7:
        return 60;
    case 8:
        return 6;
    default:
        return 0;
    }
}

} // namespace

std::string HLTimeFormat() {
    std::lock_guard<std::mutex> guard(gFormatLock);
    return gTimeFormat;
}

void SetHLTimeFormat(const std::string& format) {
    std::lock_guard<std::mutex> guard(gFormatLock);
    gTimeFormat = format;
}

void HLInitTimeFormats() {
    TFormatSettings fs = FormatSettings();
    fs.LongTimeFormat = fs.ShortTimeFormat;
    SetFormatSettings(fs);
    SetHLTimeFormat(HLUses12HourClock() ? "hh:nn AM/PM" : "hh:nn");
}

bool HLUses24HourClock() {
    const auto settings = HLTimeSettings();
    if (settings->TimeFormatMode() == 1) return HasNoAMPMDesignator(FormatSettings());
    return Is24HourClock(settings->UserTimeFormatHasAMPM(), FormatSettings());
}

bool HLUses12HourClock() {
    return !HLUses24HourClock();
}

int HLRoundMinutes(int minutes, int mode, int ownStep, int threshold) {
    const int step = stepOfMode(mode, ownStep);
    if (step < 1) return minutes;
    const int remainder = minutes % step;
    if (remainder < threshold || remainder == 0) return minutes;
    // Up to the next multiple; for a negative count that is towards zero.
    return minutes - remainder + (remainder > 0 ? step : 0);
}

int HLGetDurationMinutes(int breakMinutes, TDateTime start, TDateTime end) {
    start = TruncToMinute(start);
    end = TruncToMinute(end);
    if (end < start) end += 1;
    return DateTimeToMinutes(end - start) - breakMinutes;
}

std::int64_t HLGetDurationSeconds(TDateTime start, TDateTime end) {
    if (end <= start) return 0;
    return DateTimeToSeconds(end - start);
}

void HLGetFilterDateRange(TqdHLTreeFilterDate filter, TDateTime& from, TDateTime& till) {
    const TDateTime today = Date();
    int year, month, day;
    DecodeDate(today, year, month, day);
    const TDateTime monday = GetWeekStart(today);
    auto lastDays = [&](int count) {
        from = today - count;
        till = today;
    };
    switch (filter) {
    case hlfdDateAll:
        from = 0;
        till = 0;
        break;
    case hlfdDateToday:
        from = till = today;
        break;
    case hlfdDateYesterday:
        from = till = today - 1;
        break;
    case hlfdDateThisWeek:
        from = monday;
        till = monday + 6;
        break;
    case hlfdDateLastWeek:
        from = monday - 7;
        till = monday - 1;
        break;
    case hlfdDateThisMonth:
        from = EncodeDate(year, month, 1);
        till = EncodeDate(year, month, GetMonthDayCount(year, month));
        break;
    case hlfdDateLastMonth: {
        from = AddMonths(-1, EncodeDate(year, month, 1));
        till = from + GetMonthDayCount(YearOfDate(from), MonthOfDate(from)) - 1;
        break;
    }
    case hlfdDateThisQuarter:
        from = StartOfQuarter(today);
        till = AddMonths(3, from) - 1;
        break;
    case hlfdDateLastQuarter:
        from = AddMonths(-3, StartOfQuarter(today));
        till = EndOfQuarter(from);
        break;
    case hlfdDateLast3Days:
        lastDays(3);
        break;
    case hlfdDateLast7Days:
        lastDays(7);
        break;
    case hlfdDateLast14Days:
        lastDays(14);
        break;
    case hlfdDateLast21Days:
        lastDays(21);
        break;
    case hlfdDateLast30Days:
        lastDays(30);
        break;
    case hlfdDateThisYear:
        from = EncodeDate(year, 1, 1);
        till = EncodeDate(year, 12, 31);
        break;
    case hlfdDateLastYear:
        from = EncodeDate(year - 1, 1, 1);
        till = EncodeDate(year - 1, 12, 31);
        break;
    case hlfdDateUserdefined:
    default:
        break;
    }
}

TqdHLTreeFilterDate HLGetFilterDateFromRange(TqdHLTreeFilterDate defaultFilter, bool allWhenEmpty, TDateTime from,
                                             TDateTime till) {
    for (int value = hlfdDateToday; value <= hlfdDateLastYear; ++value) {
        const auto filter = static_cast<TqdHLTreeFilterDate>(value);
        TDateTime rangeFrom = 0, rangeTill = 0;
        HLGetFilterDateRange(filter, rangeFrom, rangeTill);
        if (rangeFrom == from && rangeTill == till) return filter;
    }
    if (from == 0 && till == 0) return allWhenEmpty ? hlfdDateAll : defaultFilter;
    return hlfdDateUserdefined;
}

} // namespace hl
