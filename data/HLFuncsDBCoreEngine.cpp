// Session dispatch by kind and the stored date-time forms shared by the engines.
#include "data/HLFuncsDBCoreEngine.h"

#include "core/HLException.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreStatementCount.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace hl::dbengine {

// Chooses the session implementation for a parameter text and converts date-times to and from
// their stored forms. Two process-wide atomic counters serve the sessions: a total of statements
// sent, and a generation that each compares with its own copy to learn that its kept statements
// are stale. Date-times leave through DateTimeStorageText and return through ParseStoredDateTime
// (texts) or NumberToDateTime (numbers); the text parser moves one position forward through Digits
// and ReadTime.
std::unique_ptr<TSession> OpenSession(const std::string& paramsText) {
    const THLDBKind kind = HLDBGetDatabaseTypeFromParams(paramsText);
    switch (kind) {
    case hldbSQLite:
        return OpenSqliteSession(paramsText);
    case hldbPostgreSQL:
    case hldbMySQL:
    case hldbFirebird:
    case hldbMSSQL:
    case hldbMSAccess:
        return OpenSociSession(paramsText, kind);
    default:
        throw Exception("Unknown database driver \"" + HLDBParamsValue(paramsText, "DriverID") + "\"");
    }
}

namespace {
std::atomic<std::uint64_t> gKeptStatementsGeneration{0};
std::atomic<std::uint64_t> gStatementCount{0};
} // namespace

void CountStatement() {
    gStatementCount.fetch_add(1, std::memory_order_relaxed);
}

// Only the number changes here; a session clears its own kept statements when its next query sees
// a different value, so no thread touches another session's statements.
void HLDBForgetKeptStatements() {
    ++gKeptStatementsGeneration;
}

std::uint64_t KeptStatementsGeneration() {
    return gKeptStatementsGeneration.load(std::memory_order_relaxed);
}

// Every date-time cell read from SQLite is compared with this text, and every date-time bound is written in it: the
// digits are put in place directly; a year outside 0 to 9999 is written as printf writes it.
std::string_view DateTimeStorageText(TDateTime value, TDateTimeStorageBuffer& buffer) {
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    // The direct path below has room for four year digits and cannot write a minus sign.
    if (y < 0 || y > 9999) {
        const int n =
            std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, mo, d, h, mi, s, ms);
        // snprintf returns the length it wanted, or a negative number on failure; 39 is the
        // buffer's 40 less the terminating null.
        return std::string_view(buffer.data(), static_cast<std::size_t>(std::clamp(n, 0, 39)));
    }
    char* out = buffer.data();
    // Fills from the last digit backwards, which pads with zeros: put(7, 3) writes "007".
    const auto put = [&out](int number, int digits) {
        for (int i = digits - 1; i >= 0; --i, number /= 10) out[i] = static_cast<char>('0' + number % 10);
        out += digits;
    };
    put(y, 4);
    *out++ = '-';
    put(mo, 2);
    *out++ = '-';
    put(d, 2);
    *out++ = ' ';
    put(h, 2);
    *out++ = ':';
    put(mi, 2);
    *out++ = ':';
    put(s, 2);
    *out++ = '.';
    put(ms, 3);
    // No terminating null is written on this path, so the text ends where the view does, after 23
    // characters.
    return std::string_view(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
}

std::string DateTimeStorageText(TDateTime value) {
    TDateTimeStorageBuffer buffer;
    return std::string(DateTimeStorageText(value, buffer));
}

namespace {

// Reads exactly n digits at pos; false when there are fewer.
bool Digits(std::string_view t, std::size_t& pos, int n, int& value) {
    if (pos + n > t.size()) return false;
    value = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(t[pos + i]);
        if (!std::isdigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    // The position moves only on success; a failed read leaves it where it was.
    pos += n;
    return true;
}

bool ReadTime(std::string_view t, std::size_t& pos, int& h, int& mi, int& s, int& ms) {
    s = 0;
    ms = 0;
    if (!Digits(t, pos, 2, h) || pos >= t.size() || t[pos] != ':') return false;
    ++pos;
    if (!Digits(t, pos, 2, mi)) return false;
    if (pos < t.size() && t[pos] == ':') {
        ++pos;
        if (!Digits(t, pos, 2, s)) return false;
        if (pos < t.size() && (t[pos] == '.' || t[pos] == ',')) {
            ++pos;
            // fraction of any length, rounded to milliseconds
            double frac = 0, scale = 0.1;
            bool any = false;
            while (pos < t.size() && std::isdigit(static_cast<unsigned char>(t[pos]))) {
                frac += (t[pos] - '0') * scale;
                scale /= 10;
                ++pos;
                any = true;
            }
            if (!any) return false;
            ms = static_cast<int>(std::lround(frac * 1000));
            // Rounding can reach a full second: ".9996" gives 1000, which is held at 999 rather
            // than carried into the seconds.
            if (ms > 999) ms = 999;
        }
    }
    return true;
}

} // namespace

bool ParseStoredDateTime(std::string_view text, TDateTime& result) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    const std::string_view t = text.substr(b, e - b);
    std::size_t pos = 0;
    int y, mo, d, h = 0, mi = 0, s = 0, ms = 0;
    // A colon at index 2 cannot occur in a date, which starts with four year digits; the length
    // test also keeps t[2] in range.
    if (t.size() >= 5 && t[2] == ':') { // a time alone
        if (!ReadTime(t, pos, h, mi, s, ms) || pos != t.size()) return false;
        return TryEncodeTime(h, mi, s, ms, result);
    }
    if (!Digits(t, pos, 4, y) || pos >= t.size() || t[pos] != '-') return false;
    ++pos;
    if (!Digits(t, pos, 2, mo) || pos >= t.size() || t[pos] != '-') return false;
    ++pos;
    if (!Digits(t, pos, 2, d)) return false;
    if (pos < t.size()) {
        if (t[pos] != ' ' && t[pos] != 'T') return false;
        ++pos;
        if (!ReadTime(t, pos, h, mi, s, ms)) return false;
        // a trailing zone ("Z", "+01:00") is ignored: stored values are local times
        if (pos < t.size()) {
            const char c = t[pos];
            if (c != 'Z' && c != '+' && c != '-' && c != ' ') return false;
        }
    }
    // Digits checks only the form, so a month of 13 gets this far and the answer rests on the
    // encoding.
    return TryEncodeDateTime(y, mo, d, h, mi, s, ms, result);
}

TDateTime NumberToDateTime(double value) {
    // The larger limit is tested first, since Unix seconds would also pass the Julian test. Julian
    // day 2451545 gives 36526.5, noon on 1 January 2000.
    if (value >= 1e8) return UTCToLocal(UnixDateDelta + value / SecsPerDay); // Unix seconds count UTC
    if (value >= 1e6) return value - 2415018.5; // Julian day number of 30 December 1899, 00:00
    return value;
}

} // namespace hl::dbengine

namespace hl {

// The total covers every session, so the difference between two readings includes what other
// threads sent meanwhile.
std::uint64_t HLDBStatementCount() {
    return dbengine::gStatementCount.load(std::memory_order_relaxed);
}

} // namespace hl
