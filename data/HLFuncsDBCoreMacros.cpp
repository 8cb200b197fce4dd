// The statement preparation per database kind: the number-sign rewrite of MS SQL Server, the macros, the escapes
// in braces, the backslashes of MySQL/MariaDB and the short identifiers of Firebird 3.
//
// Every pass scans the text once with the same rules: quoted texts ('...', "...", `...`, a doubled quote stays
// inside), comments (-- to the end of the line, /* ... */) and the string escape {s ...}, whose content is raw
// text up to the brace that balances its opening one (so that apostrophes in it cannot end anything). A quote or
// brace that is never closed makes the rest of the text plain text that is copied unchanged.
#include "data/HLFuncsDBCoreMacros.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>

namespace hl {

namespace {

constexpr std::size_t npos = std::string::npos;
// Escapes nested deeper than this are copied as written (no statement of the system comes near it).
constexpr int kMaxEscapeDepth = 64;

bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// A character of an identifier or a word: ASCII letters, digits, underscore and every byte of a UTF-8 sequence.
bool IsIdentChar(char c) {
    return IsAsciiAlnum(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
bool IsQuote(char c) {
    return c == '\'' || c == '"' || c == '`';
}
// The blanks of a statement: a space and the ASCII white-space controls.
constexpr std::string_view kBlanks = " \t\r\n\f\v";
std::string_view TrimSpace(std::string_view s) {
    return TrimCharsView(s, kBlanks);
}

// The index after the closing quote of the quoted text that starts at i; npos when it is never closed.
std::size_t QuotedEnd(std::string_view t, std::size_t i) {
    const char q = t[i];
    std::size_t j = i + 1;
    while (j < t.size()) {
        if (t[j] == q) {
            // A doubled quote is passed as a pair. In 'it''s' the pair at 3 and 4 moves j to 5,
            // the quote at 6 closes the text, and 7 is returned.
            if (j + 1 < t.size() && t[j + 1] == q) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return npos;
}

bool CommentAt(std::string_view t, std::size_t i) {
    return i + 1 < t.size() && ((t[i] == '-' && t[i + 1] == '-') || (t[i] == '/' && t[i + 1] == '*'));
}
// A line comment includes its line feed, so scanning resumes at the start of the next line. The
// end of a block comment is searched from i + 2, so the star of the opening mark cannot also serve
// the closing one. A comment that is never closed runs to the end of the text.
std::size_t CommentEnd(std::string_view t, std::size_t i) {
    if (t[i] == '-') {
        const std::size_t e = t.find('\n', i + 2);
        return e == npos ? t.size() : e + 1;
    }
    const std::size_t e = t.find("*/", i + 2);
    return e == npos ? t.size() : e + 2;
}

// "{s" followed by anything but an identifier character opens a string escape.
bool StringEscapeAt(std::string_view t, std::size_t i) {
    // "{s}" is the shortest string escape and stands for an empty text. "{substring(" is none,
    // because the "u" after the "s" continues a word.
    return t[i] == '{' && i + 2 < t.size() && (t[i + 1] == 's' || t[i + 1] == 'S') && !IsIdentChar(t[i + 2]);
}

// Where the braces of a text close, computed once per pass so that every scan stays linear.
struct TBraceMap {
    // For every "{": the "}" that balances it when every brace counts (the end of a string escape).
    std::vector<std::size_t> Raw;
    // For every "{" outside quoted texts and comments: the "}" that closes it, braces inside quoted texts and
    // string escapes not counted.
    std::vector<std::size_t> Escape;

    // Both maps are filled with a stack of open braces: a "}" closes the brace on top. The first
    // pass looks at nothing but braces. The second one follows quotes, comments and string escapes
    // and needs Raw finished, because it leaps over string escapes with it.
    explicit TBraceMap(std::string_view t, bool withEscapes = true) : Raw(t.size(), npos) {
        std::vector<std::size_t> stack;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '{') {
                stack.push_back(i);
            } else if (t[i] == '}' && !stack.empty()) {
                Raw[stack.back()] = i;
                stack.pop_back();
            }
        }
        // Without escapes the second map stays empty, so a caller that passes false may read Raw
        // only, as ScanCode does.
        if (!withEscapes) return;
        Escape.assign(t.size(), npos);
        stack.clear();
        std::size_t i = 0;
        while (i < t.size()) {
            const char c = t[i];
            // Comments count only outside open braces, which matches RewriteRange, where they are
            // recognised only at the top level. Within an escape two minus signs are ordinary
            // text, as in {fn ROUND(a--1, 2)}.
            if (stack.empty() && CommentAt(t, i)) {
                i = CommentEnd(t, i);
            } else if (IsQuote(c)) {
                const std::size_t e = QuotedEnd(t, i);
                // A quote that is never closed ends the pass. Braces still open at this point and
                // those after it keep npos, so they are later copied as plain characters.
                if (e == npos) break;
                i = e;
            } else if (c == '{' && StringEscapeAt(t, i) && Raw[i] != npos) {
                Escape[i] = Raw[i];
                i = Raw[i] + 1;
            } else if (c == '{') {
                stack.push_back(i++);
            } else {
                if (c == '}' && !stack.empty()) {
                    Escape[stack.back()] = i;
                    stack.pop_back();
                }
                ++i;
            }
        }
    }
};

// The common scanner of the simple passes: it copies quoted texts, comments and string escapes through `keep`
// and hands every other character to `code`, which returns how many characters it consumed (0: copy one).
using TCodeHandler = std::function<std::size_t(std::string_view t, std::size_t i, std::string& out)>;
using TQuotedHandler = std::function<void(std::string_view quoted, std::string& out)>;

// The result is built in one pass over t, and what a handler appends to out is not scanned again.
// Replacement text can therefore hold quotes, colons or braces without being taken for code by the
// same pass.
std::string ScanCode(std::string_view t, const TCodeHandler& code, const TQuotedHandler& quoted = nullptr) {
    const TBraceMap braces(t, false);
    std::string out;
    out.reserve(t.size() + 16);
    std::size_t i = 0;
    while (i < t.size()) {
        const char c = t[i];
        if (CommentAt(t, i)) {
            const std::size_t e = CommentEnd(t, i);
            out.append(t.substr(i, e - i));
            i = e;
        } else if (IsQuote(c)) {
            const std::size_t e = QuotedEnd(t, i);
            const std::size_t end = e == npos ? t.size() : e;
            // The quoted handler gets closed texts only, with both quotes included. After an open
            // quote the rest of the statement is copied as it stands.
            if (quoted && e != npos)
                quoted(t.substr(i, end - i), out);
            else
                out.append(t.substr(i, end - i));
            i = end;
        } else if (StringEscapeAt(t, i) && braces.Raw[i] != npos) {
            // The whole string escape is kept, braces included, for TEscapeWriter to turn into a
            // literal later. A macro name in it, as in {s at :now}, stays text.
            out.append(t.substr(i, braces.Raw[i] + 1 - i));
            i = braces.Raw[i] + 1;
        } else {
            // A handler that returns 0 must not have appended anything, as the character is then
            // copied here. Otherwise the number it returns is the length of input it has dealt
            // with, not the length of what it wrote.
            const std::size_t used = code(t, i, out);
            if (used == 0) {
                out += c;
                ++i;
            } else {
                i += used;
            }
        }
    }
    return out;
}

// --- macros ----------------------------------------------------------------------------------------------------

std::string DateMacro(TDateTime value) {
    return DateTimeToSQL(value);
}

// A macro is a name and a function that computes its SQL text at the time of the call. With
// ExactCase the name matches only as spelled in the table: ":date" is a macro, ":Date" is left in
// the statement.
struct TMacro {
    std::string_view Name; // without the colon, lower case
    bool ExactCase;
    std::string (*Value)(const THLSQLMacroContext&);
};

int ThisYear() {
    return YearOfDate(Date());
}

// Names are compared as whole words, so "thisyear" standing after "thisyearbegin" or before it
// makes no difference. The value of "thisyearend" is 1 January of the next year: a condition that
// is to hold the whole year and no more compares with "<", not "<=".
const TMacro kMacros[] = {
    {"date", true, [](const THLSQLMacroContext&) { return DateMacro(Date()); }},
    {"now", false, [](const THLSQLMacroContext&) { return DateMacro(Now()); }},
    {"utcnow", false, [](const THLSQLMacroContext&) { return DateMacro(NowUTC()); }},
    {"today", false, [](const THLSQLMacroContext&) { return DateMacro(Date()); }},
    {"hluser_nr", false,
     [](const THLSQLMacroContext& c) {
         // The user number goes into the statement as text between apostrophes, so it is used only
         // when HLIsStrictGUID accepts it. Any other value is replaced by the empty GUID's
         // literal, which keeps the statement well formed.
         return HLIsStrictGUID(c.UserNr) ? "'" + c.UserNr + "'" : std::string(HLEmptyGuidQuoted);
     }},
    {"yesterday", false, [](const THLSQLMacroContext&) { return DateMacro(Date() - 1); }},
    {"lastweek", false, [](const THLSQLMacroContext&) { return DateMacro(GetWeekStart(Date() - 7)); }},
    {"lastmonth", false, [](const THLSQLMacroContext&) { return DateMacro(SubtractMonths(1, Date())); }},
    {"lastyear", false, [](const THLSQLMacroContext&) { return DateMacro(EncodeDate(ThisYear() - 1, 1, 1)); }},
    {"thisweek", false, [](const THLSQLMacroContext&) { return DateMacro(GetWeekStart(Date())); }},
    {"thismonth", false,
     [](const THLSQLMacroContext&) {
         // The date is read once so that year and month belong to the same day. With two reads
         // around midnight of 31 December 2024 the year could be 2024 and the month 1, a date
         // eleven months back.
         const TDateTime today = Date();
         return DateMacro(EncodeDate(YearOfDate(today), MonthOfDate(today), 1));
     }},
    {"thisyearbegin", false, [](const THLSQLMacroContext&) { return DateMacro(EncodeDate(ThisYear(), 1, 1)); }},
    {"thisyearend", false, [](const THLSQLMacroContext&) { return DateMacro(EncodeDate(ThisYear() + 1, 1, 1)); }},
    {"thisyear", false, [](const THLSQLMacroContext&) { return DateMacro(EncodeDate(ThisYear(), 1, 1)); }},
    {"emptyguid", false, [](const THLSQLMacroContext&) { return std::string(HLEmptyGuidQuoted); }},
};

// The word comes without its colon. The result points into the static table, so it and the Name in
// it stay valid for the whole run; null means that the word is no macro.
const TMacro* FindMacro(std::string_view word) {
    for (const TMacro& m : kMacros)
        if (m.ExactCase ? word == m.Name : SameText(word, m.Name)) return &m;
    return nullptr;
}

// --- the escapes ----------------------------------------------------------------------------------------------

struct TDateTimeParts {
    // The defaults are day zero of TDateTime at midnight. A time escape fills in only the time, so
    // on SQLite {t 8:30} becomes '1899-12-30 08:30:00.000'; a date without a time keeps 00:00:00.
    int Year = 1899, Month = 12, Day = 30, Hour = 0, Minute = 0, Second = 0, MSec = 0;
    bool HasMSec = false;
};

// Reads 1..maxDigits digits at i.
bool ReadNumber(std::string_view s, std::size_t& i, int minDigits, int maxDigits, int& value) {
    int digits = 0;
    value = 0;
    while (i < s.size() && IsDigit(s[i]) && digits < maxDigits) {
        value = value * 10 + (s[i] - '0');
        ++i;
        ++digits;
    }
    // Too many digits fail as too few do: with a maximum of 4, "20245" stops before the "5" and is
    // refused instead of being read as 2024. The position i has moved even when the result is
    // false, so a caller gives up then. The small maximums used here keep value far from overflow.
    return digits >= minDigits && !(i < s.size() && IsDigit(s[i]));
}

// Reads the time at i and leaves i behind it, so the caller has to check that nothing follows. The
// hour may have one digit, minutes and seconds need two, and a fraction can stand only after
// seconds.
bool ReadTime(std::string_view s, std::size_t& i, TDateTimeParts& p) {
    if (!ReadNumber(s, i, 1, 2, p.Hour) || i >= s.size() || s[i] != ':') return false;
    ++i;
    if (!ReadNumber(s, i, 2, 2, p.Minute)) return false;
    if (i < s.size() && s[i] == ':') {
        ++i;
        if (!ReadNumber(s, i, 2, 2, p.Second)) return false;
        if (i < s.size() && s[i] == '.') {
            ++i;
            const std::size_t start = i;
            if (!ReadNumber(s, i, 1, 3, p.MSec)) return false;
            for (std::size_t n = i - start; n < 3; ++n) p.MSec *= 10; // ".5" is 500 ms
            p.HasMSec = true;
        }
    }
    // The ranges are tested last, once all parts are read: 24:00 and a second of 60 are refused,
    // and the escape then stays as written.
    return p.Hour <= 23 && p.Minute <= 59 && p.Second <= 59;
}

// "yyyy-mm-dd[ hh:nn[:ss[.zzz]]]" (dateOnly: no time) or, for a time escape, "hh:nn[:ss[.zzz]]"; the whole text
// may stand in apostrophes.
bool ParseDateTimeEscape(std::string_view s, bool timeOnly, bool dateOnly, TDateTimeParts& p) {
    s = TrimSpace(s);
    // The blanks are trimmed again inside the apostrophes, so ' 2024-05-01 ' reads like the bare
    // date.
    if (s.size() >= 2 && s.front() == '\'' && s.back() == '\'') s = TrimSpace(s.substr(1, s.size() - 2));
    std::size_t i = 0;
    if (timeOnly) return ReadTime(s, i, p) && i == s.size();
    // The year needs four digits, while month and day may have one: "2024-5-1" is accepted and
    // FormatParts writes it as 2024-05-01.
    if (!ReadNumber(s, i, 4, 4, p.Year) || i >= s.size() || s[i] != '-') return false;
    ++i;
    if (!ReadNumber(s, i, 1, 2, p.Month) || i >= s.size() || s[i] != '-') return false;
    ++i;
    if (!ReadNumber(s, i, 1, 2, p.Day)) return false;
    // The encoded value itself is not used. The call only tells whether the day exists in the
    // calendar, which the digit counts cannot show for a date such as 2023-02-29.
    TDateTime check;
    if (!TryEncodeDate(p.Year, p.Month, p.Day, check)) return false;
    if (i == s.size()) return true;
    // At least one blank must part date and time, so the form with a "T" between them is refused.
    if (dateOnly || !IsBlank(s[i])) return false;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return ReadTime(s, i, p) && i == s.size();
}

// The blank before the time is written only when a date precedes it, so each combination of the
// flags gives a text without stray blanks. Numbers are padded with zeros, which the text
// comparison on SQLite depends on.
std::string FormatParts(const TDateTimeParts& p, bool date, bool time, bool msec) {
    char buf[64];
    std::string r;
    if (date) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.Year, p.Month, p.Day);
        r += buf;
    }
    if (time) {
        std::snprintf(buf, sizeof buf, "%s%02d:%02d:%02d", date ? " " : "", p.Hour, p.Minute, p.Second);
        r += buf;
        if (msec) {
            std::snprintf(buf, sizeof buf, ".%03d", p.MSec);
            r += buf;
        }
    }
    return r;
}

enum class TLiteralClass { DateTime, Date, Time };

// The kind's literal of a date-time, date or time value. SQLite keeps every date-time as the text
// "yyyy-mm-dd hh:nn:ss.zzz" (a time of day on 30 December 1899), so its literals take that form to compare as
// text; the other kinds get typed literals.
bool WriteDateTimeLiteral(THLDBKind kind, TLiteralClass cls, const TDateTimeParts& p, std::string& out) {
    // Milliseconds are written where the escape had them; SQLite and MS SQL Server's times get
    // three digits in any case, ".000" when none were given.
    const bool ms = p.HasMSec;
    switch (kind) {
    case hldbSQLite:
        out += "'" + FormatParts(p, true, true, true) + "'";
        return true;
    case hldbPostgreSQL:
    case hldbFirebird:
        if (cls == TLiteralClass::Date)
            out += "DATE '" + FormatParts(p, true, false, false) + "'";
        else if (cls == TLiteralClass::Time)
            out += "TIME '" + FormatParts(p, false, true, ms) + "'";
        else
            out += "TIMESTAMP '" + FormatParts(p, true, true, ms) + "'";
        return true;
    case hldbMySQL:
        // MySQL gets a plain string with just the parts of its class: {d ...} has no time, {t ...}
        // no date, and a date has no fraction.
        out +=
            "'" +
            FormatParts(p, cls != TLiteralClass::Time, cls != TLiteralClass::Date, ms && cls != TLiteralClass::Date) +
            "'";
        return true;
    case hldbMSSQL:
        // The third argument of CONVERT fixes how the text is read, so that the result does not
        // depend on the date format set for the session or login.
        if (cls == TLiteralClass::Date)
            out += "CONVERT(DATE, '" + FormatParts(p, true, false, false) + "', 23)";
        else if (cls == TLiteralClass::Time)
            out += "CONVERT(TIME, '" + FormatParts(p, false, true, true) + "', 114)";
        else
            out += "CONVERT(DATETIME, '" + FormatParts(p, true, true, true) + "', 121)";
        return true;
    case hldbMSAccess:
        // Access literals stand between number signs and lose their milliseconds: 10:20:30.5 is
        // written as 10:20:30.
        out += "#" + FormatParts(p, cls != TLiteralClass::Time, cls != TLiteralClass::Date, false) + "#";
        return true;
    case hldbOracle:
        // Oracle has no type for a time of day alone, so a time escape becomes a TIMESTAMP on the
        // default day, 1899-12-30.
        if (cls == TLiteralClass::Date)
            out += "DATE '" + FormatParts(p, true, false, false) + "'";
        else
            out += "TIMESTAMP '" + FormatParts(p, true, true, ms) + "'";
        return true;
    default:
        return false;
    }
}

// [+-]digits[.digits][e[+-]digits] or [+-].digits...
bool IsNumberText(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        // An exponent without digits is refused: "1e5" and ".5" pass, while "1e", "." and "1 2" do
        // not. Blanks are not accepted either, so callers trim first.
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

// No quote, bracket or blank gets through, so QuoteIdentifierPart can put its marks around the
// part without doubling anything inside. An empty part fails as well.
bool IsIdentifierPart(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!IsIdentChar(c) && c != '$') return false;
    return true;
}

// Quoting makes a name case-sensitive on PostgreSQL, Firebird and Oracle. The name is therefore
// first put in the case to which the server folds unquoted names, so {id Users} finds a table
// created as plain Users: "users" on PostgreSQL, "USERS" on Firebird and Oracle.
std::string QuoteIdentifierPart(THLDBKind kind, std::string_view part) {
    switch (kind) {
    case hldbSQLite:
        return "\"" + std::string(part) + "\"";
    case hldbPostgreSQL:
        return "\"" + LowerCase(part) + "\"";
    case hldbMySQL:
        return "`" + std::string(part) + "`";
    case hldbFirebird:
    case hldbOracle:
        return "\"" + UpperCase(part) + "\"";
    default:
        return "[" + std::string(part) + "]"; // Access, MS SQL Server
    }
}

std::string Join(const std::vector<std::string>& parts, std::string_view sep) {
    std::string r;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) r += sep;
        r += parts[i];
    }
    return r;
}

bool IsKnownKind(THLDBKind kind) {
    // The test rests on the order of the enumeration: a kind with a value above hldbPostgreSQL
    // counts as unknown, and SQLRewriteEscapes returns its statements unchanged. A new kind placed
    // after it needs this bound moved as well as its cases in the writers.
    return kind <= hldbPostgreSQL;
}

// --- function escapes ----------------------------------------------------------------------------------------
// {fn NAME(args)}: each function is one row of the table below, with the numbers of arguments it takes and its
// writer for the database kind. A writer that returns false leaves the escape as written.

using TFunctionArgs = std::vector<std::string>;

void WriteCall(std::string& piece, std::string_view fn, const TFunctionArgs& a) {
    piece += std::string(fn) + "(" + Join(a, ", ") + ")";
}

void WriteExtract(std::string& piece, std::string_view part, const std::string& x) {
    piece += "EXTRACT(" + std::string(part) + " FROM " + x + ")";
}

bool WriteUcase(THLDBKind k, std::string_view, const TFunctionArgs& a, std::string& piece) {
    WriteCall(piece, k == hldbMSAccess ? "UCASE" : "UPPER", a);
    return true;
}

bool WriteIfnull(THLDBKind k, std::string_view, const TFunctionArgs& a, std::string& piece) {
    switch (k) {
    case hldbSQLite:
    case hldbMySQL:
        WriteCall(piece, "IFNULL", a);
        break;
    case hldbMSSQL:
        WriteCall(piece, "ISNULL", a);
        break;
    case hldbOracle:
        WriteCall(piece, "NVL", a);
        break;
    case hldbMSAccess:
        // The first argument appears twice in the result, so an expression with escapes in it is
        // doubled with its rewritten text.
        piece += "IIF(" + a[0] + " IS NULL, " + a[1] + ", " + a[0] + ")";
        break;
    default:
        WriteCall(piece, "COALESCE", a);
    }
    return true;
}

bool WriteLeft(THLDBKind k, std::string_view, const TFunctionArgs& a, std::string& piece) {
    // SQLite and Oracle have no LEFT function; a substring from position 1 gives the same text.
    if (k == hldbSQLite || k == hldbOracle)
        piece += "SUBSTR(" + a[0] + ", 1, " + a[1] + ")";
    else
        WriteCall(piece, "LEFT", a);
    return true;
}

bool WriteLength(THLDBKind k, std::string_view, const TFunctionArgs& a, std::string& piece) {
    // LENGTH on MySQL counts bytes, so CHAR_LENGTH is used there to count characters.
    switch (k) {
    case hldbMySQL:
    case hldbFirebird:
        WriteCall(piece, "CHAR_LENGTH", a);
        break;
    case hldbMSSQL:
    case hldbMSAccess:
        WriteCall(piece, "LEN", a);
        break;
    default:
        WriteCall(piece, "LENGTH", a);
    }
    return true;
}

bool WriteSubstring(THLDBKind k, std::string_view, const TFunctionArgs& a, std::string& piece) {
    switch (k) {
    case hldbFirebird:
        piece += "SUBSTRING(" + a[0] + " FROM " + a[1] + " FOR " + a[2] + ")";
        break;
    case hldbMySQL:
    case hldbMSSQL:
        WriteCall(piece, "SUBSTRING", a);
        break;
    case hldbMSAccess:
        WriteCall(piece, "MID", a);
        break;
    default:
        WriteCall(piece, "SUBSTR", a);
    }
    return true;
}

bool WriteConcat(THLDBKind k, std::string_view, const TFunctionArgs& a, std::string& piece) {
    // The operator form stands in parentheses so that it remains one operand whatever operator
    // follows the escape. {fn CONCAT(a, b, c)} becomes (a || b || c) on SQLite and (a & b & c) on
    // Access.
    if (k == hldbMySQL || k == hldbPostgreSQL || k == hldbMSSQL)
        WriteCall(piece, "CONCAT", a);
    else
        piece += "(" + Join(a, k == hldbMSAccess ? " & " : " || ") + ")";
    return true;
}

// The target types of CONVERT.
bool IsConvertType(std::string_view type) {
    return type == "INTEGER" || type == "CHAR" || type == "FLOAT" || type == "DECIMAL";
}

// Reads a[1] without a check of its own: TEscapeWriter::Accepts calls it only after
// FindFunctionWriter has found the number of arguments right, which is two for CONVERT.
bool AcceptsConvert(const std::vector<std::string_view>& a) {
    return IsConvertType(UpperCase(a[1]));
}

bool WriteConvert(THLDBKind k, std::string_view, const TFunctionArgs& a, std::string& piece) {
    const std::string& x = a[0];
    const std::string type = UpperCase(a[1]);
    auto cast = [&](std::string_view t) { piece += "CAST(" + x + " AS " + std::string(t) + ")"; };
    auto fn = [&](std::string_view f) { piece += std::string(f) + "(" + x + ")"; };
    const bool isInt = type == "INTEGER", isChar = type == "CHAR", isFloat = type == "FLOAT";
    // From here on the type is one of four, so the last branch of each chain below stands for
    // whatever the tests before it leave: DECIMAL, or FLOAT and DECIMAL together where a kind gets
    // one type for both, as REAL on SQLite and CDBL on Access.
    if (!IsConvertType(type)) return false;
    switch (k) {
    case hldbSQLite:
        cast(isInt ? "INTEGER" : isChar ? "TEXT" : "REAL");
        break;
    case hldbPostgreSQL:
        cast(isInt ? "INTEGER" : isChar ? "VARCHAR" : isFloat ? "DOUBLE PRECISION" : "NUMERIC");
        break;
    case hldbMySQL:
        cast(isInt ? "SIGNED" : isChar ? "CHAR" : isFloat ? "DOUBLE" : "DECIMAL(18,4)");
        break;
    case hldbFirebird:
        cast(isInt ? "INTEGER" : isChar ? "VARCHAR(1024)" : isFloat ? "DOUBLE PRECISION" : "DECIMAL(18,4)");
        break;
    case hldbMSSQL:
        cast(isInt ? "INT" : isChar ? "NVARCHAR(4000)" : isFloat ? "FLOAT" : "DECIMAL(18,4)");
        break;
    case hldbMSAccess:
        fn(isInt ? "CLNG" : isChar ? "CSTR" : "CDBL");
        break;
    case hldbOracle:
        if (isChar)
            fn("TO_CHAR");
        else
            cast(isInt ? "NUMBER(10)" : isFloat ? "BINARY_DOUBLE" : "NUMBER(18,4)");
        break;
    default:
        return false;
    }
    return true;
}

bool WriteRound(THLDBKind k, std::string_view, const TFunctionArgs& a, std::string& piece) {
    // PostgreSQL rounds to a number of digits only for NUMERIC, not for DOUBLE PRECISION, so the
    // value is cast first.
    if (k == hldbPostgreSQL)
        piece += "ROUND(CAST(" + a[0] + " AS NUMERIC), " + a[1] + ")";
    else
        WriteCall(piece, "ROUND", a);
    return true;
}

bool WriteIif(THLDBKind k, std::string_view, const TFunctionArgs& a, std::string& piece) {
    if (k == hldbMSAccess)
        WriteCall(piece, "IIF", a);
    else
        piece += "CASE WHEN " + a[0] + " THEN " + a[1] + " ELSE " + a[2] + " END";
    return true;
}

// YEAR, MONTH, DAYOFMONTH, HOUR and MINUTE.
bool WriteDatePart(THLDBKind k, std::string_view name, const TFunctionArgs& a, std::string& piece) {
    // The part is called DAY where it is a keyword or the function of Access. MySQL keeps the
    // function name as it came, because it has DAYOFMONTH itself.
    const std::string part = name == "DAYOFMONTH" ? "DAY" : std::string(name);
    switch (k) {
    case hldbSQLite: {
        const char* f = name == "YEAR"     ? "%Y"
                        : name == "MONTH"  ? "%m"
                        : name == "HOUR"   ? "%H"
                        : name == "MINUTE" ? "%M"
                                           : "%d";
        // STRFTIME returns text with a leading zero, such as "05"; the cast makes it the number 5,
        // so that it compares as a number like on the other kinds.
        piece += "CAST(STRFTIME('" + std::string(f) + "', " + a[0] + ") AS INTEGER)";
        break;
    }
    case hldbPostgreSQL:
        piece += "CAST(EXTRACT(" + part + " FROM " + a[0] + ") AS INTEGER)";
        break;
    case hldbMySQL:
        WriteCall(piece, name, a);
        break;
    case hldbMSSQL:
        piece += "DATEPART(" + part + ", " + a[0] + ")";
        break;
    case hldbMSAccess:
        WriteCall(piece, part, a);
        break;
    case hldbOracle:
        // An Oracle DATE gives no HOUR or MINUTE to EXTRACT, so the value is cast to TIMESTAMP for
        // these two.
        if (name == "HOUR" || name == "MINUTE")
            piece += "EXTRACT(" + part + " FROM CAST(" + a[0] + " AS TIMESTAMP))";
        else
            WriteExtract(piece, part, a[0]);
        break;
    default:
        WriteExtract(piece, part, a[0]);
    }
    return true;
}

// The ISO 8601 week (Monday first, week 1 holds the year's first Thursday) on every kind.
bool WriteWeek(THLDBKind k, std::string_view, const TFunctionArgs& a, std::string& piece) {
    switch (k) {
    case hldbSQLite:
        // The date is moved to the Thursday of its week, whose day of the year gives the week
        // number. For Sunday 2021-01-03, three days back is Thursday 2020-12-31, day 366, and (366
        // - 1) / 7 + 1 is 53. For Monday 2021-01-04 it is 2021-01-07, day 7, which gives week 1.
        piece += "((CAST(STRFTIME('%j', DATE(" + a[0] + ", '-3 days', 'weekday 4')) AS INTEGER) - 1) / 7 + 1)";
        break;
    case hldbPostgreSQL:
        piece += "CAST(EXTRACT(WEEK FROM " + a[0] + ") AS INTEGER)";
        break;
    case hldbMySQL:
        // Mode 3 of WEEK is the one with Monday first, weeks from 1 to 53 and at least four days
        // of the year in week 1.
        piece += "WEEK(" + a[0] + ", 3)";
        break;
    case hldbMSSQL:
        piece += "DATEPART(ISO_WEEK, " + a[0] + ")";
        break;
    case hldbMSAccess:
        piece += "DATEPART('ww', " + a[0] + ", 2, 2)";
        break;
    case hldbOracle:
        piece += "TO_NUMBER(TO_CHAR(" + a[0] + ", 'IW'))";
        break;
    default:
        WriteExtract(piece, "WEEK", a[0]);
    }
    return true;
}

bool AcceptsPrecision(const std::vector<std::string_view>& a) {
    return a.empty() || IsNumberText(a[0]);
}

// The server's local time.
bool WriteCurrentTimestamp(THLDBKind k, std::string_view, const TFunctionArgs& a, std::string& piece) {
    if (a.size() == 1 && !IsNumberText(a[0])) return false;
    // A precision is passed on to PostgreSQL, Oracle, MySQL and Firebird. The other kinds check it
    // but write their text without it.
    const std::string precision = a.size() == 1 ? "(" + a[0] + ")" : "";
    switch (k) {
    case hldbSQLite:
        // The format has the form of the SQLite date-time literals, with milliseconds through %f,
        // so that the result compares with them as text.
        piece += "STRFTIME('%Y-%m-%d %H:%M:%f', 'now', 'localtime')";
        break;
    case hldbPostgreSQL:
    case hldbOracle:
        piece += "LOCALTIMESTAMP" + precision;
        break;
    case hldbMSSQL:
        piece += "CURRENT_TIMESTAMP";
        break;
    case hldbMSAccess:
        piece += "NOW()";
        break;
    default:
        piece += "CURRENT_TIMESTAMP" + precision; // MySQL/MariaDB, Firebird
    }
    return true;
}

// A row states what a function takes and who writes it. Accepts sees the arguments as written and
// is called only when their number fits; Write gets them rewritten and trimmed, and may index them
// up to MinArgs without a check. The name is passed to Write so that one writer can serve several
// rows, as WriteDatePart does.
struct TFunctionWriter {
    std::string_view Name;
    std::size_t MinArgs;
    std::size_t MaxArgs;
    // A further check of the arguments as written (null: none).
    bool (*Accepts)(const std::vector<std::string_view>& a);
    bool (*Write)(THLDBKind kind, std::string_view name, const TFunctionArgs& a, std::string& piece);
};

constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();

// Names stand in upper case, because the lookup compares them exactly with a name already
// converted to upper case. LIMIT has no row: it can change text outside its own braces and is
// handled by WriteLimit.
constexpr TFunctionWriter kFunctionWriters[] = {
    {"UCASE", 1, 1, nullptr, WriteUcase},
    {"IFNULL", 2, 2, nullptr, WriteIfnull},
    {"LEFT", 2, 2, nullptr, WriteLeft},
    {"LENGTH", 1, 1, nullptr, WriteLength},
    {"SUBSTRING", 3, 3, nullptr, WriteSubstring},
    {"CONCAT", 2, kAnyCount, nullptr, WriteConcat},
    {"CONVERT", 2, 2, AcceptsConvert, WriteConvert},
    {"ROUND", 2, 2, nullptr, WriteRound},
    {"IIF", 3, 3, nullptr, WriteIif},
    {"YEAR", 1, 1, nullptr, WriteDatePart},
    {"MONTH", 1, 1, nullptr, WriteDatePart},
    {"DAYOFMONTH", 1, 1, nullptr, WriteDatePart},
    {"HOUR", 1, 1, nullptr, WriteDatePart},
    {"MINUTE", 1, 1, nullptr, WriteDatePart},
    {"WEEK", 1, 1, nullptr, WriteWeek},
    {"CURRENT_TIMESTAMP", 0, 1, AcceptsPrecision, WriteCurrentTimestamp},
};

// The writer of the function for that many arguments; null for a function without one.
const TFunctionWriter* FindFunctionWriter(std::string_view name, std::size_t count) {
    // The first row with the name decides: a wrong number of arguments gives null at once, so a
    // second row with the same name and another count would never be reached.
    for (const TFunctionWriter& w : kFunctionWriters)
        if (w.Name == name) return count >= w.MinArgs && count <= w.MaxArgs ? &w : nullptr;
    return nullptr;
}

// Rewrites the escapes of one statement. RewriteRange copies text and calls RewriteEscape at a
// brace; for a function that leads to RewriteFunction, which calls RewriteRange again for its
// arguments, one level deeper. All positions refer to fText, not to the output, whose length
// differs as soon as something is replaced. fText is only a view, so the statement must outlive
// the object.
class TEscapeWriter {
public:
    TEscapeWriter(std::string_view text, THLDBKind kind) : fText(text), fKind(kind), fBraces(text) {}

    std::string Run() {
        std::string out;
        out.reserve(fText.size() + 32);
        RewriteRange(0, fText.size(), 0, true, out);
        // A row limit may belong at the very end of the statement, a position that the loop in
        // RewriteRange does not visit, so what is left is appended here.
        for (auto& p : fPending) out += p.second;
        return out;
    }

private:
    std::string_view fText;
    THLDBKind fKind;
    TBraceMap fBraces;
    // Texts to insert at positions of the statement (row limits written at the end of their query).
    std::vector<std::pair<std::size_t, std::string>> fPending;

    // Gives npos for a brace that opens no string escape; callers then turn to the Escape map.
    std::size_t RawEnd(std::size_t i) const { return StringEscapeAt(fText, i) ? fBraces.Raw[i] : npos; }

    void FlushPending(std::size_t i, std::string& out) {
        // Takes entries from the front only, which relies on AddPending keeping them sorted.
        // Positions below i are included because the scan moves over quoted texts, comments and
        // escapes in leaps.
        while (!fPending.empty() && fPending.front().first <= i) {
            out += fPending.front().second;
            fPending.erase(fPending.begin());
        }
    }

    // Rewrites the half-open range from b to e into out. With top false, for the arguments of a
    // function, comments are not recognised and row limits are not inserted, since out is then the
    // text of one argument and not the statement.
    void RewriteRange(std::size_t b, std::size_t e, int depth, bool top, std::string& out) {
        std::size_t i = b;
        while (i < e) {
            if (top) FlushPending(i, out);
            const char c = fText[i];
            if (top && CommentAt(fText, i)) {
                const std::size_t end = std::min(CommentEnd(fText, i), e);
                out.append(fText.substr(i, end - i));
                i = end;
                continue;
            }
            if (IsQuote(c)) {
                const std::size_t q = QuotedEnd(fText, i);
                const std::size_t end = q == npos ? e : std::min(q, e);
                out.append(fText.substr(i, end - i));
                i = end;
                continue;
            }
            if (c == '{') {
                const std::size_t raw = RawEnd(i);
                if (raw != npos && raw < e) {
                    WriteString(fText.substr(i + 2, raw - i - 2), out);
                    i = raw + 1;
                    continue;
                }
                const std::size_t close = fBraces.Escape[i];
                // An escape that does not close inside the range, or lies too deep, falls through
                // to the plain copy below. So does one that RewriteEscape refuses: only its "{" is
                // copied, and the scan goes on behind it, so escapes nested in it are still
                // rewritten.
                if (close != npos && close < e && depth < kMaxEscapeDepth) {
                    // Scanning normally goes on behind the closing brace. WriteLimit may move this
                    // further, over a DISTINCT that it has already written.
                    std::size_t resume = close + 1;
                    std::string piece;
                    if (RewriteEscape(i, close, depth, top, piece, out, resume)) {
                        out += piece;
                        i = resume;
                        continue;
                    }
                }
            }
            out += c;
            ++i;
        }
    }

    void WriteString(std::string_view content, std::string& out) const {
        // "{s text}": one blank after the s separates it from the text.
        if (!content.empty() && content.front() == ' ') content.remove_prefix(1);
        // The N prefix makes a Unicode literal on MS SQL Server; without it characters outside the
        // database's code page would be lost. Apostrophes are doubled below: {s it's} becomes
        // 'it''s'. Backslashes are left to the later MySQL step in PrepareSQL.
        out += fKind == hldbMSSQL ? "N'" : "'";
        for (char c : content) {
            out += c;
            if (c == '\'') out += '\'';
        }
        out += '\'';
    }

    // The escape between the braces at open and close. `piece` receives the replacement; `out` is the text
    // written so far (a row limit may insert into it). False leaves the escape as written.
    bool RewriteEscape(std::size_t open, std::size_t close, int depth, bool top, std::string& piece, std::string& out,
                       std::size_t& resume) {
        std::size_t w = open + 1;
        while (w < close && (IsAsciiAlnum(fText[w]) || fText[w] == '_')) ++w;
        // The word has to follow the brace directly, so "{}" and "{ fn ..." are left as written.
        if (w == open + 1) return false;
        const std::string word = UpperCase(fText.substr(open + 1, w - open - 1));
        // The keyword forms need a blank after the word. Without one only a function call can
        // follow, as in {ucase(x)}, which is handled at the end and means the same as {fn
        // ucase(x)}.
        if (w < close && IsBlank(fText[w])) {
            const std::string_view rest = TrimSpace(fText.substr(w, close - w));
            if (word == "FN") {
                std::size_t n = w;
                while (n < close && IsBlank(fText[n])) ++n;
                std::size_t ne = n;
                while (ne < close && (IsAsciiAlnum(fText[ne]) || fText[ne] == '_')) ++ne;
                if (ne == n) return false;
                std::size_t paren = ne;
                while (paren < close && IsBlank(fText[paren])) ++paren;
                if (paren >= close || fText[paren] != '(') return false;
                return RewriteFunction(UpperCase(fText.substr(n, ne - n)), paren, open, close, depth, top, piece, out,
                                       resume);
            }
            if (word == "ID") return WriteIdentifier(rest, piece);
            if (word == "DT" || word == "TS" || word == "D" || word == "T") {
                TDateTimeParts p;
                if (!ParseDateTimeEscape(rest, word == "T", word == "D", p)) return false;
                const TLiteralClass cls = word == "D"   ? TLiteralClass::Date
                                          : word == "T" ? TLiteralClass::Time
                                                        : TLiteralClass::DateTime;
                return WriteDateTimeLiteral(fKind, cls, p, piece);
            }
            if (word == "E") {
                if (!IsNumberText(rest)) return false;
                // The parentheses keep the sign away from an operator before it: a-{e -5} would
                // otherwise become a--5, and the server would read a comment.
                if (rest.front() == '-')
                    piece += "(" + std::string(rest) + ")";
                else
                    piece += rest.front() == '+' ? rest.substr(1) : rest;
                return true;
            }
        }
        std::size_t paren = w;
        while (paren < close && IsBlank(fText[paren])) ++paren;
        if (paren >= close || fText[paren] != '(') return false;
        return RewriteFunction(word, paren, open, close, depth, top, piece, out, resume);
    }

    bool WriteIdentifier(std::string_view name, std::string& piece) const {
        std::vector<std::string> parts;
        std::size_t start = 0;
        while (true) {
            const std::size_t dot = name.find('.', start);
            const std::string_view part = name.substr(start, dot == npos ? npos : dot - start);
            // Each part between dots is checked by itself, so "a..b", "a." and an empty name are
            // refused. {id Users.Name} becomes [Users].[Name] on MS SQL Server.
            if (!IsIdentifierPart(part)) return false;
            parts.push_back(QuoteIdentifierPart(fKind, part));
            if (dot == npos) break;
            start = dot + 1;
        }
        piece += Join(parts, ".");
        return true;
    }

    bool RewriteFunction(const std::string& name, std::size_t paren, std::size_t open, std::size_t close, int depth,
                         bool top, std::string& piece, std::string& out, std::size_t& resume) {
        // One pair of positions for each argument, taken from the text as written. Only commas at
        // level 1, directly between the function's own parentheses, part two arguments: in
        // IFNULL(f(a, b), c) the first comma is at level 2 and does not count.
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        std::size_t argStart = paren + 1, endParen = npos;
        int level = 0;
        std::size_t i = paren;
        while (i < close && endParen == npos) {
            const char c = fText[i];
            if (IsQuote(c)) {
                const std::size_t q = QuotedEnd(fText, i);
                // A quoted text must end before the closing brace; otherwise the parentheses
                // cannot be matched and the escape is refused.
                if (q == npos || q > close) return false;
                i = q;
                continue;
            }
            if (c == '{') {
                // A nested escape is stepped over whole, so its commas and parentheses are not
                // counted. {fn IFNULL({fn LEFT(a, 2)}, 'x')} has two arguments.
                std::size_t end = RawEnd(i);
                if (end == npos) end = fBraces.Escape[i];
                if (end != npos && end < close) {
                    i = end + 1;
                    continue;
                }
            } else if (c == '(') {
                ++level;
            } else if (c == ')') {
                if (--level == 0) {
                    endParen = i;
                    ranges.emplace_back(argStart, i);
                }
            } else if (c == ',' && level == 1) {
                ranges.emplace_back(argStart, i);
                argStart = i + 1;
            }
            ++i;
        }
        if (endParen == npos) return false;
        // Only blanks may stand between the closing parenthesis and the brace; for {fn LENGTH(a) +
        // 1} the escape stays as written.
        for (std::size_t j = endParen + 1; j < close; ++j)
            if (!IsBlank(fText[j])) return false;
        // Checked on the texts as written before anything is rewritten, so that a rejected escape costs one
        // scan (its inner escapes are then rewritten once by the caller's loop).
        std::vector<std::string_view> raw;
        for (auto [b, e] : ranges) raw.push_back(TrimSpace(fText.substr(b, e - b)));
        // Empty parentheses give one empty range, which means no argument, as in {fn
        // CURRENT_TIMESTAMP()}. The range stays in the list, so the loop below runs over raw and
        // not over ranges.
        if (raw.size() == 1 && raw[0].empty()) raw.clear();
        if (!Accepts(name, raw, top)) return false;
        std::vector<std::string> args;
        for (std::size_t a = 0; a < raw.size(); ++a) {
            std::string arg;
            // Passing top as false also makes Accepts refuse a LIMIT inside an argument, because a
            // row limit works on the statement's own output.
            RewriteRange(ranges[a].first, ranges[a].second, depth + 1, false, arg);
            args.emplace_back(TrimSpace(arg));
        }
        (void)open;
        // Accepts has already made sure that LIMIT has exactly one argument, made of digits alone.
        if (name == "LIMIT") return WriteLimit(args[0], close, piece, out, resume);
        const TFunctionWriter* writer = FindFunctionWriter(name, args.size());
        return writer && writer->Write(fKind, name, args, piece);
    }

    // Whether a function escape with these arguments is one this unit writes.
    static bool Accepts(const std::string& name, const std::vector<std::string_view>& a, bool top) {
        const std::size_t n = a.size();
        // A sign, a bound parameter or a nested escape is refused as the count. With at most 18
        // digits the number stays below 10 to the 18th and fits a signed 64-bit integer.
        if (name == "LIMIT") {
            // Only directly in the statement (not inside another escape), a plain count.
            if (!top || n != 1 || a[0].empty() || a[0].size() > 18) return false;
            return std::all_of(a[0].begin(), a[0].end(), IsDigit);
        }
        const TFunctionWriter* writer = FindFunctionWriter(name, n);
        return writer && (!writer->Accepts || writer->Accepts(a));
    }

    // The end of the query that holds a position: the closing parenthesis of its level, else the end of the
    // last code token before a semicolon or the end of the text.
    std::size_t QueryEnd(std::size_t from) const {
        // The level starts at 0 at the escape itself, so parentheses opened after it balance out,
        // and the first ")" that takes it to -1 closes the subquery in which the escape stands.
        int level = 0;
        std::size_t i = from, lastCode = from;
        while (i < fText.size()) {
            const char c = fText[i];
            // Comments do not move lastCode. In "SELECT {limit(5)} a FROM t -- x" the limit goes
            // directly after t; placed at the end of the text it would become part of the comment.
            if (CommentAt(fText, i)) {
                i = CommentEnd(fText, i);
                continue;
            }
            if (IsBlank(c)) {
                ++i;
                continue;
            }
            if (IsQuote(c)) {
                const std::size_t q = QuotedEnd(fText, i);
                i = lastCode = (q == npos ? fText.size() : q);
                continue;
            }
            if (c == '{') {
                std::size_t end = RawEnd(i);
                if (end == npos) end = fBraces.Escape[i];
                if (end != npos) {
                    // Escapes are stepped over by their end in the source text, so a semicolon or
                    // parenthesis in a string escape does not end the query.
                    i = lastCode = end + 1;
                    continue;
                }
            }
            if (c == '(') ++level;
            if (c == ')' && --level < 0) return i;
            if (c == ';' && level == 0) return lastCode;
            lastCode = ++i;
        }
        return lastCode;
    }

    void AddPending(std::size_t pos, std::string text) {
        // An outer query's limit is found first but belongs later in the text: in "SELECT
        // {limit(5)} a FROM (SELECT {limit(1)} b FROM t) x" the inner limit goes before the ")".
        // The entry is therefore inserted by position, and entries with equal positions keep their
        // order of arrival.
        auto it = std::upper_bound(fPending.begin(), fPending.end(), pos,
                                   [](std::size_t p, const auto& item) { return p < item.first; });
        fPending.emplace(it, pos, std::move(text));
    }

    static bool EndsWithWord(const std::string& s, std::string_view word, std::size_t& wordStart) {
        std::size_t e = s.size();
        while (e > 0 && IsBlank(s[e - 1])) --e;
        if (e < word.size()) return false;
        const std::size_t b = e - word.size();
        if (!SameText(std::string_view(s).substr(b, word.size()), word)) return false;
        // The match must start a word, so a name that merely ends in the letters, such as
        // isdistinct, does not count. wordStart is set only when the result is true.
        if (b > 0 && IsIdentChar(s[b - 1])) return false;
        wordStart = b;
        return true;
    }

    // {limit(n)} directly after SELECT: the row limit of the query it stands in.
    bool WriteLimit(const std::string& n, std::size_t close, std::string& piece, std::string& out,
                    std::size_t& resume) {
        switch (fKind) {
        case hldbSQLite:
        case hldbPostgreSQL:
        case hldbMySQL:
            // The piece stays empty, so the escape vanishes from its place after SELECT, and the
            // limit is written when the scan reaches the end of the query.
            AddPending(QueryEnd(close + 1), " LIMIT " + n);
            return true;
        case hldbOracle:
            AddPending(QueryEnd(close + 1), " FETCH FIRST " + n + " ROWS ONLY");
            return true;
        case hldbFirebird: {
            // FIRST comes before DISTINCT.
            std::size_t at;
            // DISTINCT has already been copied to out, so FIRST is inserted before it there:
            // "SELECT DISTINCT {limit(5)} a" gives "SELECT FIRST 5 DISTINCT a", apart from the
            // blanks. Otherwise it takes the place of the escape.
            if (EndsWithWord(out, "DISTINCT", at))
                out.insert(at, "FIRST " + n + " ");
            else
                piece += "FIRST " + n;
            return true;
        }
        case hldbMSSQL:
        case hldbMSAccess: {
            // TOP comes after DISTINCT.
            std::size_t j = close + 1;
            while (j < fText.size() && IsBlank(fText[j])) ++j;
            std::size_t k = j;
            while (k < fText.size() && IsIdentChar(fText[k])) ++k;
            // A DISTINCT that follows the escape is written before TOP, and resume then moves
            // behind it so that it is not copied twice: "SELECT {limit(5)} DISTINCT a" becomes
            // "SELECT DISTINCT TOP 5 a". When DISTINCT comes before the escape, the order is right
            // already.
            if (SameText(fText.substr(j, k - j), "DISTINCT")) {
                piece += std::string(fText.substr(j, k - j)) + " TOP " + n;
                resume = k;
            } else {
                piece += "TOP " + n;
            }
            return true;
        }
        default:
            return false;
        }
    }
};

// --- Firebird 3 identifiers ---------------------------------------------------------------------------------

const THLFirebird3Identifier* FindLongName(std::string_view name) {
    for (const auto& id : HLFirebird3Identifiers())
        if (SameText(id.LongName, name)) return &id;
    return nullptr;
}

} // namespace

// --- the Firebird 3 table ---------------------------------------------------------------------------------------
// Identifiers of the schema longer than the 31 characters that Firebird 3 allows, with their fixed short forms:
// the column of the employment records and the index names that the schema levels build as table + columns +
// "Index". The short forms are part of the stored schema of a Firebird 3 database: never change one.
const std::vector<THLFirebird3Identifier>& HLFirebird3Identifiers() {
    // The table is read in both directions, by HLFirebird3ShortName from the long side and by
    // HLFirebird3UnmapColumnName from the short side. Both compare without regard to case, so a
    // new row must be unique on each side in that sense.
    static const std::vector<THLFirebird3Identifier> table = {
        {"vacationdaysentitlementfirstyear", "vacationdaysentitlement1styear"},
        {"emailfoldersemailaccount_nrIndex", "emailfoldersemailacc_nrIndex"},
        {"projectcatalogitemsproject_nrIndex", "projcatalogitemsproject_nrIndex"},
        {"projectitemsbookingarchive_nrIndex", "projectitemsbookingarch_nrIndex"},
        {"userprojectspricetable_id_nrIndex", "userprojpricetable_id_nrIndex"},
        {"usersPricePerBillingUnitInternalIndex", "usersPricePerBillUnitIntIndex"},
        {"workgroupprojectsworkgroup_nrIndex", "workgroupprojworkgroup_nrIndex"},
        {"documentprojectsdocument_nrIndex", "documentprojdocument_nrIndex"},
        {"reportreportgroupsreportgroup_nrIndex", "reportrepgroupsrepgroup_nrIndex"},
        {"reportreportgroupsreport_nrIndex", "reportrepgroupsreport_nrIndex"},
        {"reportworkgroupsWorkgroup_NrIndex", "reportworkgroupsWorkgrp_NrIndex"},
        {"clientclientcategoryclientcategory_nrIndex", "clientclientcategorycat_nrIndex"},
    };
    return table;
}

std::string HLFirebird3ShortName(std::string_view name) {
    // The table comes first, so its fixed forms win over the computed ones. A name that fits is
    // returned unchanged; only longer names outside the table go on to the hash.
    if (const THLFirebird3Identifier* id = FindLongName(name)) return std::string(id->ShortName);
    if (name.size() <= HLFirebird3MaxIdentifierLength) return std::string(name);
    // 64-bit FNV-1a of the lower-case name, folded to 32 bits
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char ch : name) {
        // Only ASCII letters are folded, so that the same identifier written in another case gets
        // the same eight hash digits. The cut beginning keeps the case in which it was written.
        hash ^= static_cast<unsigned char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
        hash *= 1099511628211ULL;
    }
    // Nine characters are kept free for the underscore and eight hexadecimal digits: with a limit
    // of 31 the name is 22 + 1 + 8 characters. The result has to stay the same for a given name,
    // since statements that create an object and those that use it each compute it anew.
    std::string text(name.substr(0, HLFirebird3MaxIdentifierLength - 9));
    text += '_';
    const auto folded = static_cast<std::uint32_t>(hash ^ (hash >> 32));
    for (int shift = 28; shift >= 0; shift -= 4) text += HexDigitChar((folded >> shift) & 0xF, true);
    return text;
}

std::string HLFirebird3MapIdentifiers(std::string_view sql) {
    auto code = [](std::string_view t, std::size_t i, std::string& out) -> std::size_t {
        if (!IsIdentChar(t[i]) || (i > 0 && IsIdentChar(t[i - 1]))) return 0;
        std::size_t e = i;
        while (e < t.size() && IsIdentChar(t[e])) ++e;
        const std::string_view word = t.substr(i, e - i);
        // A word that begins with a digit is a number, not an identifier, and is copied whatever
        // its length.
        if (IsDigit(word.front()))
            out.append(word);
        else
            out += HLFirebird3ShortName(word);
        return e - i;
    };
    auto quoted = [](std::string_view q, std::string& out) {
        // Only names in double quotes are identifiers; string literals and texts in backquotes are
        // copied.
        if (q.front() == '"' && q.size() >= 2) {
            const std::string_view name = q.substr(1, q.size() - 2);
            const std::string shortName = HLFirebird3ShortName(name);
            if (shortName != name) {
                // A shortened name is written in upper case, the form in which Firebird stores a
                // name created without quotes. A quoted name that needs no shortening keeps its
                // case.
                out += "\"" + UpperCase(shortName) + "\"";
                return;
            }
        }
        out.append(q);
    };
    return ScanCode(sql, code, quoted);
}

std::string HLFirebird3UnmapColumnName(std::string_view name) {
    // Only the table can be reversed. A name shortened by the hash has lost its ending and comes
    // back as it was given.
    for (const auto& id : HLFirebird3Identifiers())
        if (SameText(id.ShortName, name)) return std::string(id.LongName);
    return std::string(name);
}

// --- macros, escapes and the entry point ---------------------------------------------------------------------

namespace {

// Every macro of the text replaced by what write() appends for it.
template <class TWrite> std::string ReplaceMacros(std::string_view sql, const TWrite& write) {
    auto code = [&write](std::string_view t, std::size_t i, std::string& out) -> std::size_t {
        // A colon after an identifier character or another colon starts no macro, which keeps the
        // casts of PostgreSQL intact: in x::date neither colon is taken for ":date".
        if (t[i] != ':' || (i > 0 && (IsIdentChar(t[i - 1]) || t[i - 1] == ':'))) return 0;
        std::size_t e = i + 1;
        while (e < t.size() && IsIdentChar(t[e])) ++e;
        // The word is read to its end before the lookup, so ":nowhere" is not ":now" with a rest.
        // A word that is no macro, such as the name of a bound parameter, stays in the statement
        // with its colon.
        const TMacro* macro = FindMacro(t.substr(i + 1, e - i - 1));
        if (!macro) return 0;
        write(*macro, out);
        return e - i;
    };
    return ScanCode(sql, code);
}

} // namespace

std::string SQLReplacePlaceholders(std::string_view sql, const THLSQLMacroContext& context) {
    return ReplaceMacros(sql, [&context](const TMacro& macro, std::string& out) { out += macro.Value(context); });
}

// Each occurrence gets a number of its own, even when a macro is repeated: "a > :Now AND b <
// :today" is marked with 0 and 1, and macros holds "now" and "today". The names are views into the
// static table in its own spelling, so they stay valid and HLDBMacroValue finds them again, "date"
// included.
std::string SQLMarkPlaceholders(std::string_view sql, std::vector<std::string_view>& macros) {
    macros.clear();
    return ReplaceMacros(sql, [&macros](const TMacro& macro, std::string& out) {
        out += kSQLMacroMark;
        out += std::to_string(macros.size());
        out += kSQLMacroMark;
        macros.push_back(macro.Name);
    });
}

// An unknown name gives an empty text, not an error. The value is computed anew at each call, so a
// date or time is that of the call.
std::string HLDBMacroValue(std::string_view name, const THLSQLMacroContext& context) {
    const TMacro* macro = FindMacro(name);
    return macro ? macro->Value(context) : std::string();
}

std::string_view HLDBMacroName(std::string_view word) {
    const TMacro* macro = FindMacro(word);
    return macro ? macro->Name : std::string_view();
}

std::string SQLRewriteEscapes(std::string_view sql, THLDBKind kind) {
    // Most of the work is avoided for a statement without a brace, since no brace map is built;
    // the text is returned as it came.
    if (!IsKnownKind(kind) || sql.find('{') == npos) return std::string(sql);
    return TEscapeWriter(sql, kind).Run();
}

namespace {

template <class TReplaceMacros>
std::string PrepareSQL(std::string_view sql, THLDBKind kind, const THLSQLMacroContext& context,
                       const TReplaceMacros& replaceMacros) {
    // The steps build on each other. Macros go before the escapes, so that one used as an
    // argument, as in {fn YEAR(:now)}, is already replaced or marked when the function is written.
    // Backslashes are doubled after the escapes, so that texts from {s ...} are included, and
    // identifiers are mapped last.
    std::string text(sql);
    if (kind == hldbMSSQL) {
        // Texts written with number signs around a value: the number signs become apostrophes.
        text = ScanCode(text, [](std::string_view t, std::size_t i, std::string& out) -> std::size_t {
            // ScanCode calls this only for code, so #2024-05-01# becomes '2024-05-01', while a
            // number sign in a quoted text, a comment or a string escape stays.
            if (t[i] != '#') return 0;
            out += '\'';
            return 1;
        });
    }
    text = SQLRewriteEscapes(replaceMacros(text), kind);
    if (kind == hldbMySQL && text.find('\\') != npos) {
        // The server reads a backslash as an escape character: every backslash is doubled.
        std::string doubled;
        doubled.reserve(text.size() + 8);
        for (char c : text) {
            doubled += c;
            if (c == '\\') doubled += '\\';
        }
        text = std::move(doubled);
    }
    // By now {id ...} has become a quoted name in upper case, which the mapping handles too:
    // "USERSPRICEPERBILLINGUNITINTERNALINDEX" is found in the table and written as
    // "USERSPRICEPERBILLUNITINTINDEX".
    if (kind == hldbFirebird && context.Firebird3IdentifierMapping) text = HLFirebird3MapIdentifiers(text);
    return text;
}

} // namespace

std::string HLDBPrepareSQL(std::string_view sql, THLDBKind kind, const THLSQLMacroContext& context) {
    return PrepareSQL(sql, kind, context,
                      [&context](std::string_view text) { return SQLReplacePlaceholders(text, context); });
}

// Prepares like HLDBPrepareSQL but leaves marks where the macros stood, so the text depends
// neither on the clock nor on the user. From the context only Firebird3IdentifierMapping is read
// here; the values are asked for later by the names in macros.
std::string HLDBPrepareSQLMarked(std::string_view sql, THLDBKind kind, const THLSQLMacroContext& context,
                                 std::vector<std::string_view>& macros) {
    return PrepareSQL(sql, kind, context,
                      [&macros](std::string_view text) { return SQLMarkPlaceholders(text, macros); });
}

} // namespace hl
