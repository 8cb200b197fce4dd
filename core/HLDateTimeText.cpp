// Date-time texts: FormatDateTime and the readers of dates and times after TFormatSettings.
#include "core/HLDateTime.h"
#include "core/HLException.h"
#include "core/HLRunTime.h"

#include <cctype>
#include <cmath>
#include <string>

namespace hl {

namespace {

// The cast is needed because tolower is undefined for a negative char, which the bytes of UTF-8
// text become where char is signed.
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Pads with zeros after the sign and never cuts a longer number: 7 with two digits gives "07", -5
// gives "-05" and 2024 stays "2024".
void appendNumber(std::string& out, int value, int digits) {
    std::string s = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    for (int i = static_cast<int>(s.size()); i < digits; ++i) out += '0';
    out += s;
}

// Whether a format (outside quoted literals) holds an AM/PM code, which makes hours 12-hour hours.
bool usesTwelveHours(std::string_view format) {
    // Holds the character that opened the literal, so only the same character ends it and an
    // apostrophe inside double quotes is plain text.
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (lower(c) == 'a' &&
                   (SameTextAt(format, i, "am/pm") || SameTextAt(format, i, "a/p") || SameTextAt(format, i, "ampm"))) {
            return true;
        }
    }
    return false;
}

// The fields of one date-time, decoded once and shared by all nested formatInto calls; dayOfWeek
// runs from 1 for Sunday to 7.
struct Parts {
    int year, month, day, hour, minute, second, msec, dayOfWeek;
    bool hasTime;
};

// Walks the format from left to right, takes each run of equal letters as one code and appends to
// out. Codes that stand for a whole format (c, ddddd, t and their longer forms) call this method
// again with that format from fs, which then gets its own twelve and lastToken.
void formatInto(std::string& out, std::string_view format, const Parts& p, const TFormatSettings& fs, int depth) {
    // A format in fs can name itself, such as a ShortDateFormat that holds "ddddd"; this limit
    // ends the recursion. The caller's format runs at depth 0, two nested levels still write, a
    // third adds nothing.
    if (depth > 2) return;
    // Must be known before the walk, since the AM/PM code usually follows the hours it changes.
    const bool twelve = usesTwelveHours(format);
    // Serves to tell minutes from months at "m". Literals and separators leave it as it is, so the
    // colon in "hh:mm" does not part the two codes.
    char lastToken = 0;
    size_t i = 0;
    auto run = [&](char c) {
        size_t n = 0;
        while (i + n < format.size() && lower(format[i + n]) == c) ++n;
        return n;
    };
    while (i < format.size()) {
        const char c = format[i];
        const char lc = lower(c);
        if (c == '"' || c == '\'') {
            // A literal without a closing quote runs to the end of the format. The quotes
            // themselves are not written.
            const size_t close = format.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? format.size() : close;
            out.append(format.substr(i + 1, end - i - 1));
            i = end == format.size() ? end : end + 1;
            continue;
        }
        switch (lc) {
        case 'c':
            formatInto(out, fs.ShortDateFormat, p, fs, depth + 1);
            // With the German defaults midnight gives "24.12.2024" alone, six in the morning
            // "24.12.2024 06:00:00".
            if (p.hasTime) {
                out += ' ';
                formatInto(out, fs.LongTimeFormat, p, fs, depth + 1);
            }
            ++i;
            lastToken = 'c';
            break;
        case 'd': {
            const size_t n = run('d');
            // The name arrays start with Sunday at index 0, hence dayOfWeek - 1. Six or more
            // letters all give the long date.
            if (n == 1)
                appendNumber(out, p.day, 1);
            else if (n == 2)
                appendNumber(out, p.day, 2);
            else if (n == 3)
                out += fs.ShortDayNames[p.dayOfWeek - 1];
            else if (n == 4)
                out += fs.LongDayNames[p.dayOfWeek - 1];
            else if (n == 5)
                formatInto(out, fs.ShortDateFormat, p, fs, depth + 1);
            else
                formatInto(out, fs.LongDateFormat, p, fs, depth + 1);
            i += n;
            lastToken = 'd';
            break;
        }
        case 'e': {
            const size_t n = run('e');
            appendNumber(out, p.year, n >= 2 ? 2 : 1);
            i += n;
            lastToken = 'e';
            break;
        }
        case 'y': {
            const size_t n = run('y');
            // 2024 gives "24" for one or two letters and "2024" for three or more.
            if (n <= 2)
                appendNumber(out, p.year % 100, 2);
            else
                appendNumber(out, p.year, 4);
            i += n;
            lastToken = 'y';
            break;
        }
        case 'm': {
            const size_t n = run('m');
            // Setting lastToken to 'n' uses up the hour, so a later "m" is a month again: "h:mm m"
            // at 14:05 in March gives "14:05 3".
            if (lastToken == 'h') {
                appendNumber(out, p.minute, n >= 2 ? 2 : 1);
                lastToken = 'n';
            } else {
                if (n == 1)
                    appendNumber(out, p.month, 1);
                else if (n == 2)
                    appendNumber(out, p.month, 2);
                else if (n == 3)
                    out += fs.ShortMonthNames[p.month - 1];
                else
                    out += fs.LongMonthNames[p.month - 1];
                lastToken = 'm';
            }
            i += n;
            break;
        }
        case 'h': {
            const size_t n = run('h');
            // Works on a copy because the AM/PM codes test p.hour on the 24-hour scale. On the
            // 12-hour clock 0 and 12 both show as 12, and 13 as 1.
            int hour = p.hour;
            if (twelve) {
                hour %= 12;
                if (hour == 0) hour = 12;
            }
            appendNumber(out, hour, n >= 2 ? 2 : 1);
            i += n;
            lastToken = 'h';
            break;
        }
        case 'n': {
            const size_t n = run('n');
            appendNumber(out, p.minute, n >= 2 ? 2 : 1);
            i += n;
            lastToken = 'n';
            break;
        }
        case 's': {
            const size_t n = run('s');
            appendNumber(out, p.second, n >= 2 ? 2 : 1);
            i += n;
            lastToken = 's';
            break;
        }
        case 'z': {
            const size_t n = run('z');
            // Five milliseconds give "5" for z or zz and "005" for zzz.
            appendNumber(out, p.msec, n >= 3 ? 3 : 1);
            i += n;
            lastToken = 'z';
            break;
        }
        case 't': {
            const size_t n = run('t');
            formatInto(out, n >= 2 ? fs.LongTimeFormat : fs.ShortTimeFormat, p, fs, depth + 1);
            i += n;
            lastToken = 't';
            break;
        }
        case 'a':
            // The two forms with a slash write fixed letters in the case of the code's first
            // letter; "ampm" takes its texts from fs and writes nothing while they are empty. An
            // "a" that starts none of the three is copied as text.
            if (SameTextAt(format, i, "am/pm")) {
                const bool upper = std::isupper(static_cast<unsigned char>(format[i])) != 0;
                out += p.hour >= 12 ? (upper ? "PM" : "pm") : (upper ? "AM" : "am");
                i += 5;
            } else if (SameTextAt(format, i, "a/p")) {
                const bool upper = std::isupper(static_cast<unsigned char>(format[i])) != 0;
                out += p.hour >= 12 ? (upper ? 'P' : 'p') : (upper ? 'A' : 'a');
                i += 3;
            } else if (SameTextAt(format, i, "ampm")) {
                out += p.hour >= 12 ? fs.TimePMString : fs.TimeAMString;
                i += 4;
            } else {
                out += c;
                ++i;
            }
            break;
        // A slash or colon stands for the separator in fs: "d/m" gives "24.12" with the German
        // defaults. To print a slash as such, the format must quote it.
        case '/':
            out += fs.DateSeparator;
            ++i;
            break;
        case ':':
            out += fs.TimeSeparator;
            ++i;
            break;
        default:
            out += c;
            ++i;
        }
    }
}

Parts partsOf(TDateTime value) {
    Parts p{};
    DecodeDateTime(value, p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec);
    p.dayOfWeek = DayOfWeek(value);
    // Tests the decoded fields, not the fraction of value, so a remainder that decodes to 0
    // milliseconds counts as no time.
    p.hasTime = p.hour != 0 || p.minute != 0 || p.second != 0 || p.msec != 0;
    return p;
}

// --- readers -----------------------------------------------------------------------------------------

struct Scanner {
    // A view, not a copy: the caller's text must outlive the scanner.
    std::string_view text;
    size_t pos = 0;

    void skipBlanks() {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    }
    // Moves past blanks before it answers, so trailing blanks are accepted by the readers.
    bool atEnd() {
        skipBlanks();
        return pos >= text.size();
    }
    // Stops after maxDigits and leaves further digits unread for the next step to refuse. Nine
    // digits still fit a 32-bit int. The count includes leading zeros, so "05" reports 2; on
    // failure value and digits are both 0.
    bool number(int& value, int& digits, int maxDigits = 9) {
        skipBlanks();
        digits = 0;
        value = 0;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && digits < maxDigits) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        return digits > 0;
    }
    // On a miss only blanks are consumed, so the caller can go on to try another character.
    bool character(char c) {
        skipBlanks();
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
};

enum class DateOrder { DMY, MDY, YMD };

// The first d, m or y decides: "dd.mm.yyyy" gives DMY, "m/d/yyyy" MDY, "yyyy-mm-dd" YMD.
DateOrder dateOrderOf(std::string_view format) {
    for (char c : format) {
        const char lc = lower(c);
        if (lc == 'd') return DateOrder::DMY;
        if (lc == 'm') return DateOrder::MDY;
        if (lc == 'y') return DateOrder::YMD;
    }
    return DateOrder::DMY;
}

int expandTwoDigitYear(int year) {
    // Two-digit years lie within 50 years of the current year.
    int currentYear, m, d;
    DecodeDate(Date(), currentYear, m, d);
    // The window covers the hundred years from threshold on. If the current year is 2024,
    // threshold is 1974 and century 1900: 74 gives 1974, while 73 gives 1973, lies below and
    // becomes 2073.
    const int threshold = currentYear - 50;
    int century = (threshold / 100) * 100;
    int result = century + year;
    if (result < threshold) result += 100;
    return result;
}

// Reads a date at the scanner's position and leaves what follows to the caller, who must check
// atEnd. Two numbers are the least it accepts; TryEncodeDate then judges whether the day exists.
bool scanDate(Scanner& s, TDateTime& result, const TFormatSettings& fs) {
    int n[3] = {0, 0, 0}, digits[3] = {0, 0, 0};
    if (!s.number(n[0], digits[0], 4)) return false;
    if (!s.character(fs.DateSeparator)) return false;
    if (!s.number(n[1], digits[1], 4)) return false;
    int count = 2;
    const size_t afterTwo = s.pos;
    if (s.character(fs.DateSeparator)) {
        // "24.12." without a year is allowed: the position stays after the separator.
        if (s.number(n[2], digits[2], 4)) count = 3;
    } else {
        // The failed search for a separator may have skipped blanks; this takes that back.
        s.pos = afterTwo;
    }
    int year, month, day, yearDigits = 4;
    const DateOrder order = dateOrderOf(fs.ShortDateFormat);
    if (count == 2) {
        int cy, cm, cd;
        DecodeDate(Date(), cy, cm, cd);
        year = cy;
        // Without a year the month still comes first in both orders: "12-24" under "yyyy-mm-dd" is
        // 24 December.
        if (order == DateOrder::MDY || order == DateOrder::YMD) {
            month = n[0];
            day = n[1];
        } else {
            day = n[0];
            month = n[1];
        }
    } else {
        switch (order) {
        case DateOrder::MDY:
            month = n[0], day = n[1], year = n[2], yearDigits = digits[2];
            break;
        case DateOrder::YMD:
            year = n[0], month = n[1], day = n[2], yearDigits = digits[0];
            break;
        default:
            day = n[0], month = n[1], year = n[2], yearDigits = digits[2];
        }
        // Goes by the digits typed, not the value: "24" is expanded, "0024" stays the year 24.
        if (yearDigits <= 2) year = expandTwoDigitYear(year);
    }
    return TryEncodeDate(year, month, day, result);
}

// Parts left out stay 0, so "14" reads as 14:00, but a separator must be followed by a number and
// "14:" fails.
bool scanTime(Scanner& s, TDateTime& result, const TFormatSettings& fs) {
    int hour = 0, minute = 0, second = 0, msec = 0, digits = 0;
    if (!s.number(hour, digits, 2)) return false;
    if (s.character(fs.TimeSeparator)) {
        if (!s.number(minute, digits, 2)) return false;
        if (s.character(fs.TimeSeparator)) {
            if (!s.number(second, digits, 2)) return false;
            if (s.character(fs.DecimalSeparator) || s.character('.')) {
                // The digits are a decimal fraction, scaled to milliseconds: ".5" becomes 500 and
                // ".05" becomes 50.
                if (!s.number(msec, digits, 3)) return false;
                while (digits < 3) msec *= 10, ++digits;
            }
        }
    }
    s.skipBlanks();
    // Optional AM/PM designator.
    auto designator = [&](std::string_view word) {
        // An empty word, the German default, must not count as found, or a plain 14:30 could be
        // taken for AM and refused below.
        if (!word.empty() && SameTextAt(s.text, s.pos, word)) {
            s.pos += word.size();
            return true;
        }
        return false;
    };
    int ampm = 0;
    if (designator(fs.TimeAMString) || designator("AM"))
        ampm = 1;
    else if (designator(fs.TimePMString) || designator("PM"))
        ampm = 2;
    if (ampm) {
        // With a designator only 1 to 12 are valid: 12 AM becomes 0, 12 PM stays 12, 1 PM becomes
        // 13.
        if (hour < 1 || hour > 12) return false;
        if (ampm == 1 && hour == 12) hour = 0;
        if (ampm == 2 && hour < 12) hour += 12;
    }
    return TryEncodeTime(hour, minute, second, msec, result);
}

} // namespace

std::string FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& fs) {
    std::string out;
    // An empty format means "c": the short date, and the long time if there is one.
    formatInto(out, format.empty() ? std::string_view("c") : format, partsOf(value), fs, 0);
    return out;
}

std::string DateToStr(TDateTime value, const TFormatSettings& fs) {
    return FormatDateTime(fs.ShortDateFormat, value, fs);
}

std::string TimeToStr(TDateTime value, const TFormatSettings& fs) {
    return FormatDateTime(fs.LongTimeFormat, value, fs);
}

std::string DateTimeToStr(TDateTime value, const TFormatSettings& fs) {
    return FormatDateTime("c", value, fs);
}

bool TryStrToDate(std::string_view text, TDateTime& result, const TFormatSettings& fs) {
    Scanner s{text};
    TDateTime date;
    if (!scanDate(s, date, fs) || !s.atEnd()) return false;
    // Written only once the whole text is accepted, so a failed call leaves the caller's value
    // alone.
    result = date;
    return true;
}

TDateTime StrToDate(std::string_view text, const TFormatSettings& fs) {
    TDateTime result;
    // result has no value until the reader succeeds, so the throw must come before it is used.
    if (!TryStrToDate(text, result, fs)) throw EConvertError("'" + std::string(text) + "' is not a valid date");
    return result;
}

bool TryStrToTime(std::string_view text, TDateTime& result, const TFormatSettings& fs) {
    Scanner s{text};
    TDateTime time;
    if (!scanTime(s, time, fs) || !s.atEnd()) return false;
    result = time;
    return true;
}

TDateTime StrToTime(std::string_view text, const TFormatSettings& fs) {
    TDateTime result;
    if (!TryStrToTime(text, result, fs)) throw EConvertError("'" + std::string(text) + "' is not a valid time");
    return result;
}

bool TryStrToDateTime(std::string_view text, TDateTime& result, const TFormatSettings& fs) {
    Scanner s{text};
    TDateTime date = 0, time = 0;
    // A text that does not start with a valid date is read again from its beginning as a time
    // alone, as with "14:30". After a date, only a time or blanks may follow.
    if (scanDate(s, date, fs)) {
        if (!s.atEnd() && !scanTime(s, time, fs)) return false;
        if (!s.atEnd()) return false;
        // The time is read from the absolute fraction, so before day 0 it must lead away from
        // zero: 06:00 on 29 December 1899, day -1, is -1.25. Adding would give -0.75, which reads
        // as 18:00.
        result = date < 0 ? date - time : date + time;
        return true;
    }
    return TryStrToTime(text, result, fs);
}

TDateTime StrToDateTime(std::string_view text, const TFormatSettings& fs) {
    TDateTime result;
    if (!TryStrToDateTime(text, result, fs))
        throw EConvertError("'" + std::string(text) + "' is not a valid date and time");
    return result;
}

} // namespace hl
