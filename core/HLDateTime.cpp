#include "core/HLDateTime.h"

#include "core/HLException.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace hl {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (after H. Hinnant's civil-date algorithms).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

constexpr std::int64_t UnixDays = 25569; // 1970-01-01 as a day number
constexpr std::int64_t MSecsPerDayInt = 86400000;

// The first and the last day of the years 1 to 9999.
constexpr double FirstDayNumber = -693593;
constexpr double LastDayNumber = 2958465;

// Splits a date-time into its day number (the whole part, towards zero) and the milliseconds of its absolute
// fraction, carrying a rounded-up full day. A value before the first or after the last day of the years 1 to
// 9999 counts as that day, one that is no number as 0.
void splitDateTime(TDateTime value, std::int64_t& dayNumber, std::int64_t& msOfDay) {
    if (std::isnan(value))
        value = 0;
    else if (value >= LastDayNumber + 1)
        value = LastDayNumber;
    else if (value <= FirstDayNumber - 1)
        value = FirstDayNumber;
    double whole = std::trunc(value);
    std::int64_t ms = std::llround(std::fabs(value - whole) * MSecsPerDay);
    if (ms >= MSecsPerDayInt) {
        ms -= MSecsPerDayInt;
        whole += value < 0 ? -1 : 1;
    }
    dayNumber = static_cast<std::int64_t>(whole);
    msOfDay = ms;
}

int floorMod(std::int64_t a, int b) {
    const int r = static_cast<int>(a % b);
    return r < 0 ? r + b : r;
}

} // namespace

// --- civil dates -----------------------------------------------------------------------------------

bool CivilIsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int CivilDaysInMonth(int year, int month) {
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && CivilIsLeapYear(year) ? 29 : lengths[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > CivilDaysInMonth(year, month))
        return false;
    result =
        static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + UnixDays);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime result;
    if (!TryEncodeDate(year, month, day, result)) throw EConvertError("Invalid argument to date encode");
    return result;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return false;
    result = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    TDateTime result;
    if (!TryEncodeTime(hour, minute, second, msec, result)) throw EConvertError("Invalid argument to time encode");
    return result;
}

bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec, TDateTime& result) {
    TDateTime date, time;
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, msec, time)) return false;
    result = date < 0 ? date - time : date + time;
    return true;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
    const TDateTime date = EncodeDate(year, month, day);
    const TDateTime time = EncodeTime(hour, minute, second, msec);
    return date < 0 ? date - time : date + time;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    std::int64_t dayNumber, ms;
    splitDateTime(value, dayNumber, ms);
    civilFromDays(dayNumber - UnixDays, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec) {
    std::int64_t dayNumber, ms;
    splitDateTime(value, dayNumber, ms);
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second, int& msec) {
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
}

TDateTime DateOf(TDateTime value) {
    return std::trunc(value);
}
TDateTime TimeOf(TDateTime value) {
    return std::fabs(value - std::trunc(value));
}

int DayOfWeek(TDateTime value) {
    std::int64_t dayNumber, ms;
    splitDateTime(value, dayNumber, ms);
    // Day 0 (30 December 1899) was a Saturday.
    return floorMod(dayNumber + 6, 7) + 1;
}

// --- now and time zone -----------------------------------------------------------------------------

namespace {

// Milliseconds since 1970-01-01 00:00 and back: 64-bit milliseconds hold every date-time of the years 1 to 9999,
// the clock's time points (nanoseconds) only those of about 1678 to 2261.
std::int64_t dateTimeToUnixMs(TDateTime value) {
    std::int64_t dayNumber, ms;
    splitDateTime(value, dayNumber, ms);
    // Date-times before day 0 carry their time forward from the day's start as well.
    return (dayNumber - UnixDays) * MSecsPerDayInt + ms;
}

// Before day 0 the time of day is the absolute fraction: -1.25 is 29 December 1899, 06:00.
TDateTime unixMsToDateTime(std::int64_t ms) {
    const std::int64_t days = ms >= 0 ? ms / MSecsPerDayInt : -((-ms + MSecsPerDayInt - 1) / MSecsPerDayInt);
    const std::int64_t msOfDay = ms - days * MSecsPerDayInt;
    const std::int64_t dayNumber = days + UnixDays;
    const double time = static_cast<double>(msOfDay) / MSecsPerDay;
    return dayNumber < 0 ? static_cast<double>(dayNumber) - time : static_cast<double>(dayNumber) + time;
}

// A time point of the clock; milliseconds beyond its range give the nearest end of it.
Clock::TimePoint unixMsToTimePoint(std::int64_t ms) {
    using TDuration = Clock::TimePoint::duration;
    constexpr std::int64_t kMax = std::chrono::duration_cast<std::chrono::milliseconds>(TDuration::max()).count();
    constexpr std::int64_t kMin = std::chrono::duration_cast<std::chrono::milliseconds>(TDuration::min()).count();
    return Clock::TimePoint(std::chrono::milliseconds(std::clamp(ms, kMin + 1, kMax - 1)));
}

std::time_t floorSeconds(std::int64_t ms) {
    return static_cast<std::time_t>(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
}

std::tm localTm(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::time_t toTimeT(Clock::TimePoint point) {
    return static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(point.time_since_epoch()).count());
}

// The UTC milliseconds of a local wall-clock value: the value read as if it were UTC, then corrected by the zone's
// offset at that moment.
std::int64_t localToUnixMs(TDateTime local) {
    const std::int64_t wallMs = dateTimeToUnixMs(local);
    const std::time_t wall = floorSeconds(wallMs);
    const std::int64_t subSecond = wallMs - static_cast<std::int64_t>(wall) * 1000;
    std::tm tm{};
    gmtime_r(&wall, &tm);
    tm.tm_isdst = -1;
    const std::time_t t = mktime(&tm);
    return static_cast<std::int64_t>(t) * 1000 + subSecond;
}

} // namespace

TDateTime TimePointToUTCDateTime(Clock::TimePoint point) {
    return unixMsToDateTime(std::chrono::duration_cast<std::chrono::milliseconds>(point.time_since_epoch()).count());
}

Clock::TimePoint UTCDateTimeToTimePoint(TDateTime utc) {
    return unixMsToTimePoint(dateTimeToUnixMs(utc));
}

namespace {

// Counts the changes of the time zone setting (HLTimeZoneChanged).
std::atomic<unsigned> gZoneChanges{0};

// The zone's offset for one second of the clock, as the last conversion on this thread found it, with the count of
// zone changes it was found under: the clock's readings within a second share it, and the conversion (which takes
// the C library's zone lock) runs once per second and thread instead of for every reading.
struct TKeptOffset {
    std::time_t Second = 0;
    long Offset = 0;
    bool Valid = false;
    unsigned ZoneChanges = 0;
};

long OffsetAt(std::time_t second) {
    thread_local TKeptOffset kept;
    const unsigned changes = gZoneChanges.load(std::memory_order_acquire);
    if (kept.Valid && kept.Second == second && kept.ZoneChanges == changes) return kept.Offset;
    const std::tm tm = localTm(second);
    kept.Second = second;
    kept.Offset = tm.tm_gmtoff;
    kept.ZoneChanges = changes;
    kept.Valid = true;
    return kept.Offset;
}

} // namespace

void HLTimeZoneChanged() {
    ::tzset();
    gZoneChanges.fetch_add(1, std::memory_order_acq_rel);
}

TDateTime TimePointToLocalDateTime(Clock::TimePoint point) {
    return TimePointToUTCDateTime(point + std::chrono::seconds(OffsetAt(toTimeT(point))));
}

Clock::TimePoint LocalDateTimeToTimePoint(TDateTime local) {
    return unixMsToTimePoint(localToUnixMs(local));
}

TDateTime LocalToUTC(TDateTime local) {
    return unixMsToDateTime(localToUnixMs(local));
}

TDateTime UTCToLocal(TDateTime utc) {
    const std::int64_t ms = dateTimeToUnixMs(utc);
    return unixMsToDateTime(ms + static_cast<std::int64_t>(localTm(floorSeconds(ms)).tm_gmtoff) * 1000);
}

int LocalUTCOffsetMinutes(TDateTime local) {
    const std::tm tm = localTm(floorSeconds(localToUnixMs(local)));
    return static_cast<int>(tm.tm_gmtoff / 60);
}

bool LocalZoneYear(int year, TLocalZoneYear& result) {
    result = TLocalZoneYear{};
    TDateTime first;
    if (!TryEncodeDate(year, 1, 1, first)) return false;
    const std::time_t start = floorSeconds(dateTimeToUnixMs(first)) - 86400;
    const std::time_t end = start + 368 * 86400;
    bool haveStandard = false, haveDaylight = false;
    bool foundStart = false, foundEnd = false;
    std::tm previous = localTm(start);
    // Step through the year in 6-hour steps; narrow every change of offset down to the second.
    for (std::time_t t = start + 6 * 3600; t <= end; t += 6 * 3600) {
        const std::tm current = localTm(t);
        if (current.tm_isdst > 0) {
            result.DaylightOffsetMinutes = static_cast<int>(current.tm_gmtoff / 60);
            haveDaylight = true;
        } else {
            result.StandardOffsetMinutes = static_cast<int>(current.tm_gmtoff / 60);
            haveStandard = true;
        }
        if (current.tm_gmtoff != previous.tm_gmtoff) {
            std::time_t lo = t - 6 * 3600, hi = t; // offset(lo) == previous, offset(hi) == current
            while (hi - lo > 1) {
                const std::time_t mid = lo + (hi - lo) / 2;
                if (localTm(mid).tm_gmtoff == previous.tm_gmtoff)
                    lo = mid;
                else
                    hi = mid;
            }
            // The change as the clocks showed it just before it happened.
            const TDateTime wallBefore = TimePointToUTCDateTime(std::chrono::system_clock::from_time_t(hi) +
                                                                std::chrono::seconds(previous.tm_gmtoff));
            int y, m, d;
            DecodeDate(wallBefore, y, m, d);
            if (y == year) {
                if (current.tm_isdst > 0 && !foundStart) {
                    result.DaylightStart = wallBefore;
                    foundStart = true;
                } else if (current.tm_isdst <= 0 && previous.tm_isdst > 0 && !foundEnd) {
                    result.DaylightEnd = wallBefore;
                    foundEnd = true;
                }
            }
        }
        previous = current;
    }
    if (!haveStandard) result.StandardOffsetMinutes = result.DaylightOffsetMinutes;
    return haveDaylight && foundStart && foundEnd;
}

std::string LocalZoneName(TDateTime local) {
    const std::tm tm = localTm(floorSeconds(localToUnixMs(local)));
    return tm.tm_zone ? tm.tm_zone : "";
}

TDateTime Now() {
    return TimePointToLocalDateTime(Clock::NowPoint());
}
TDateTime Date() {
    return std::trunc(Now());
}
TDateTime Time() {
    return TimeOf(Now());
}

} // namespace hl
