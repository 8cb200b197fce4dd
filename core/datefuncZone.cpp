// Time zone, UTC and fixed-layout date texts of datefunc.
#include "core/datefuncZone.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

namespace hl {

namespace {

// --- the local zone's rule per year, cached ----------------------------------------------------------

struct ZoneYear {
    // When false, only StandardOffsetMinutes of the zone is used, and the daylight functions
    // return 0 for start and end.
    bool hasRule = false;
    TLocalZoneYear zone;
};

// Looks up the rule for a year, asking LocalZoneYear only on a miss. The result is returned by
// value, since another thread may clear the map once the lock is released.
ZoneYear zoneYear(int year) {
    static std::mutex lock;
    static std::map<std::pair<std::string, int>, ZoneYear> cache;
    const char* tz = std::getenv("TZ");
    // The TZ setting is part of the key, so a change during the run does not meet old rules. The
    // "=" keeps an empty TZ apart from one that is not set.
    auto key = std::make_pair(tz ? std::string("=") + tz : std::string(), year);
    {
        std::lock_guard<std::mutex> guard(lock);
        if (auto it = cache.find(key); it != cache.end()) return it->second;
    }
    ZoneYear result;
    // Runs without the lock, so slow lookups do not hold up other threads. Two threads may work
    // out the same year; emplace then keeps the entry that came first.
    result.hasRule = LocalZoneYear(year, result.zone);
    std::lock_guard<std::mutex> guard(lock);
    // Bounds the cache by starting afresh, so it holds at most 257 entries.
    if (cache.size() > 256) cache.clear();
    cache.emplace(std::move(key), result);
    return result;
}

// Before day 0 the time is subtracted, as in joinValue: date -1 with 0.25 gives -1.25.
TDateTime joinDateTime(TDateTime date, TDateTime time) {
    return date < 0 ? date - time : date + time;
}

// A copy of the program's settings that reads "yyyy-mm-dd" and "hh:nn:ss".
TFormatSettings isoSettings() {
    TFormatSettings fs = FormatSettings();
    fs.DateSeparator = '-';
    fs.ShortDateFormat = "yyyy-mm-dd";
    fs.TimeSeparator = ':';
    return fs;
}

// Points are accepted as time separators, so "10.30.00" reads like "10:30:00".
std::string timeAt(std::string_view text, int index, int count) {
    std::string time = Copy(text, index, count);
    for (char& c : time)
        if (c == '.') c = ':';
    return time;
}

// A time part of a fixed-layout text: the number, or 0 when it is missing or not numeric.
int timePart(std::string_view text, int index, int count) {
    return StrToIntDef(Copy(text, index, count), 0);
}

// --- ISO 8601 reader -----------------------------------------------------------------------------------

struct IsoScanner {
    std::string_view text;
    size_t pos = 0;

    // On failure the position does not move, but value may already hold some digits; it must be
    // used only after true.
    bool digits(int count, int& value) {
        if (pos + static_cast<size_t>(count) > text.size()) return false;
        value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = text[pos + static_cast<size_t>(i)];
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            value = value * 10 + (c - '0');
        }
        pos += static_cast<size_t>(count);
        return true;
    }
    bool peek(char c) const { return pos < text.size() && text[pos] == c; }
    bool take(char c) {
        if (!peek(c)) return false;
        ++pos;
        return true;
    }
    bool peekDigit() const { return pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); }
    bool atEnd() const { return pos >= text.size(); }
};

// The written value (as local wall-clock time of its zone), and the zone's offset in minutes when given.
bool scanISO8601(std::string_view text, TDateTime& value, bool& hasZone, int& zoneMinutes) {
    IsoScanner s{text};
    int year, month, day;
    if (!s.digits(4, year)) return false;
    // The first dash decides the layout for the whole date: "2024-01-15" and "20240115" pass,
    // while "2024-0115" and "202401-15" are refused.
    const bool extended = s.take('-');
    if (!s.digits(2, month)) return false;
    if (extended && !s.take('-')) return false;
    if (!s.digits(2, day)) return false;
    TDateTime date;
    if (!TryEncodeDate(year, month, day, date)) return false;
    std::int64_t msOfDay = 0;
    hasZone = false;
    zoneMinutes = 0;
    if (s.take('T') || s.take('t')) {
        int hour, minute = 0, second = 0;
        if (!s.digits(2, hour)) return false;
        const bool colon = s.take(':');
        if (!s.digits(2, minute)) return false;
        // Seconds are optional. Without a colon after the hour, two more digits count as seconds,
        // as in "103015"; "10:3015" is refused because the leftover digits fail the end check.
        if (s.take(':') || (!colon && s.peekDigit())) {
            if (!s.digits(2, second)) return false;
            if (s.take('.') || s.take(',')) {
                if (!s.peekDigit()) return false;
                double fraction = 0, scale = 0.1;
                while (s.peekDigit()) {
                    fraction += (s.text[s.pos++] - '0') * scale;
                    scale /= 10;
                }
                // May round up to 1000 ms, as for .9996, which the sum below simply carries into
                // the next second.
                msOfDay = std::llround(fraction * 1000);
            }
        }
        // Hour 24 and second 60 are refused, not rolled over.
        if (hour > 23 || minute > 59 || second > 59) return false;
        msOfDay += (hour * 3600LL + minute * 60LL + second) * 1000LL;
        if (s.take('Z') || s.take('z')) {
            hasZone = true;
        } else if (s.peek('+') || s.peek('-')) {
            const bool negative = s.text[s.pos++] == '-';
            int zh, zm = 0;
            if (!s.digits(2, zh)) return false;
            if (s.take(':')) {
                if (!s.digits(2, zm)) return false;
            } else if (s.peekDigit() && !s.digits(2, zm)) {
                return false;
            }
            if (zh > 23 || zm > 59) return false;
            hasZone = true;
            zoneMinutes = (negative ? -1 : 1) * (zh * 60 + zm);
        }
    }
    if (!s.atEnd()) return false;
    // A fraction that rounds up to the next second may carry into the next day.
    const std::int64_t carry = msOfDay / 86400000;
    // 23:59:59.9996 adds up to 86400000 ms, so the carry is 1 and the value is midnight of the
    // next day.
    value =
        joinDateTime(date + static_cast<double>(carry), static_cast<double>(msOfDay - carry * 86400000) / MSecsPerDay);
    return true;
}

} // namespace

// --- time zone -------------------------------------------------------------------------------------

TDateTime NowUTC() {
    return TimePointToUTCDateTime(Clock::NowPoint());
}

TDateTime LocalToUTCDateTime(TDateTime local) {
    // A value of 0 or less gives 0 and is not shifted by the offset, so an empty date stays empty.
    return local <= 0 ? 0 : LocalToUTC(local);
}

TDateTime UTCToLocalDateTime(TDateTime utc) {
    return utc <= 0 ? 0 : UTCToLocal(utc);
}

TDateTime DaylightStartOfYear(int year) {
    const ZoneYear z = zoneYear(year);
    return z.hasRule ? z.zone.DaylightStart : 0;
}

TDateTime DaylightEndOfYear(int year) {
    const ZoneYear z = zoneYear(year);
    return z.hasRule ? z.zone.DaylightEnd : 0;
}

double GetUTCOffsetHours(TDateTime value) {
    const ZoneYear z = zoneYear(YearOfDate(value));
    if (!z.hasRule) return z.zone.StandardOffsetMinutes / 60.0;
    const TDateTime start = z.zone.DaylightStart, end = z.zone.DaylightEnd;
    // When daylight time starts late in the year and ends early in the next, start is greater than
    // end, and the period covers both ends of the calendar year. With a start in October and an
    // end in April, January passes through value <= end.
    const bool daylight = start <= end ? value >= start && value <= end : value >= start || value <= end;
    return (daylight ? z.zone.DaylightOffsetMinutes : z.zone.StandardOffsetMinutes) / 60.0;
}

// Gives this year's daylight offset even when standard time applies at the moment; without a rule
// it is the standard offset.
double GetDaylightUTCOffsetHours() {
    const ZoneYear z = zoneYear(YearOfDate(Now()));
    return (z.hasRule ? z.zone.DaylightOffsetMinutes : z.zone.StandardOffsetMinutes) / 60.0;
}

std::string GetLocalTimeZoneName() {
    return LocalZoneName(Now());
}

// --- ISO 8601 and fixed-layout texts -----------------------------------------------------------------

std::string DateTimeToISO8601(double offsetHours, TDateTime value) {
    // Works on whole minutes of the magnitude, with the sign added separately: -3.5 gives 210 and
    // is written "-03:30".
    const long long minutes = std::llround(std::fabs(offsetHours) * 60);
    // The value is written as it stands, not shifted by the offset. Quoting the colons keeps them
    // whatever time separator the program uses.
    std::string text = FormatDateTime("yyyy-mm-dd\"T\"hh\":\"nn\":\"ss", value);
    // An offset that rounds to 0 minutes gets a plus, so "-00:00" never appears.
    text += offsetHours < 0 && minutes != 0 ? '-' : '+';
    const long long hours = minutes / 60, rest = minutes % 60;
    if (hours < 10) text += '0';
    text += std::to_string(hours);
    text += ':';
    if (rest < 10) text += '0';
    text += std::to_string(rest);
    return text;
}

TDateTime ParseISO8601WithOffset(std::string_view text, double& offsetHours) {
    const TFormatSettings fs = isoSettings();
    const TDateTime result = joinDateTime(StrToDate(Copy(text, 1, 10), fs), StrToTime(timeAt(text, 12, 8), fs));
    const std::string offset = Copy(text, 23, 1) == ":" ? Copy(text, 21, 5) : Copy(text, 21, 2) + ":00";
    // Rounding to whole minutes removes the noise of the day fraction: "02:30" gives 150 minutes
    // and so exactly 2.5 hours.
    const double hours = std::round(StrToTime(offset, fs) * MinsPerDay) / 60.0;
    offsetHours = Copy(text, 20, 1) == "-" ? -hours : hours;
    return result;
}

// Character 11 may be anything, and text after character 19, such as a fraction of a second, is
// not read.
TDateTime ParseSQLDateTime(std::string_view text) {
    const TFormatSettings fs = isoSettings();
    return joinDateTime(StrToDate(Copy(text, 1, 10), fs), StrToTime(timeAt(text, 12, 8), fs));
}

// A false return leaves result unchanged. Errors raised by the conversions also end as false.
bool TryParseISO8601(std::string_view text, bool returnUTC, TDateTime& result) {
    try {
        TDateTime value;
        bool hasZone;
        int zoneMinutes;
        if (!scanISO8601(text, value, hasZone, zoneMinutes)) return false;
        if (hasZone) {
            // The offset is what local time is ahead of UTC, so it is subtracted: 10:30 with
            // +02:00 is 08:30 UTC.
            const TDateTime utc = value - static_cast<double>(zoneMinutes) / MinsPerDay;
            result = returnUTC ? utc : UTCToLocal(utc);
        } else {
            // A text without a zone counts as local time of this machine.
            result = returnUTC ? LocalToUTC(value) : value;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

TDateTime ParseDateTimeYMD(std::string_view text) {
    std::string rest;
    for (char c : text)
        if (c != '-' && c != ':' && c != ' ') rest += c;
    const int length = static_cast<int>(rest.size());
    // The length after stripping chooses the layout: "10:30" leaves 4 digits and is a time only,
    // with the seconds read as 0.
    if (length == 4 || length == 6) return EncodeTime(timePart(rest, 1, 2), timePart(rest, 3, 2), timePart(rest, 5, 2));
    if (length < 8) return 0;
    const TDateTime date =
        EncodeDate(StrToInt(Copy(rest, 1, 4)), StrToInt(Copy(rest, 5, 2)), StrToInt(Copy(rest, 7, 2)));
    if (length < 14) return date;
    // Milliseconds start at 16 because a point or other mark is expected at 15, as in
    // "20240115103000.123".
    return joinDateTime(
        date, EncodeTime(timePart(rest, 9, 2), timePart(rest, 11, 2), timePart(rest, 13, 2), timePart(rest, 16, 3)));
}

TDateTime ParseDateTimeDMY(std::string_view text) {
    const int length = static_cast<int>(text.size());
    // Nothing is stripped here, so the positions are fixed: "10:30" and "10:30:00" are times, and
    // the characters between the numbers are never checked.
    if (length == 5 || length == 8) return EncodeTime(timePart(text, 1, 2), timePart(text, 4, 2), timePart(text, 7, 2));
    if (length < 10) return 0;
    const TDateTime date =
        EncodeDate(StrToInt(Copy(text, 7, 4)), StrToInt(Copy(text, 4, 2)), StrToInt(Copy(text, 1, 2)));
    // Lengths 10 to 15 hold no full hour and minute, so they give the date alone; from 16 on,
    // missing seconds count as 0.
    if (length < 16) return date;
    return joinDateTime(date, EncodeTime(timePart(text, 12, 2), timePart(text, 15, 2), timePart(text, 18, 2)));
}

} // namespace hl
