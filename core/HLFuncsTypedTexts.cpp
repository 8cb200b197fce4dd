/*
 * Reads what a user has typed as numbers, dates, times, durations, amounts and yes/no answers, and
 * words the German messages for input that does not read. The functions that return a bool do the
 * parsing; those that return a string build on them, add the limits of a field and give back a
 * message, empty on success. On failure the output argument keeps its former value. Empty text
 * reads as zero, except for a yes/no answer and for number fields whose bounds exclude zero.
 * Nothing is kept between calls: separators and AM/PM texts come from the format settings passed
 * in.
 */
#include "core/HLFuncsTypedTexts.h"

#include "core/HLRunTime.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <vector>

namespace hl {

// Checks and removes the grouping, then allows only a sign, digits and one decimal separator, and
// leaves the conversion to TryStrToFloat. With "." for thousands and "," for decimals, "1.234,5"
// becomes "1234,5" and reads as 1234.5, while "1.5" is refused instead of reading as 15.
bool HLReadNumberText(const std::string& text, double& value, const TFormatSettings& fs) {
    std::string t = Trim(text);
    if (t.empty()) {
        value = 0;
        return true;
    }
    const char thousands = fs.ThousandSeparator;
    // Grouping is optional: text without a thousands separator skips this block, so "1234" reads
    // as well. If both separators are the same character, it counts as the decimal separator.
    if (thousands != 0 && thousands != fs.DecimalSeparator && t.find(thousands) != std::string::npos) {
        const std::size_t sign = t[0] == '-' || t[0] == '+' ? 1 : 0;
        // The end of the whole part: the position of the decimal separator or, as find then
        // returns the largest size_t, the length of the text.
        const std::size_t end = std::min(t.find(fs.DecimalSeparator), t.size());
        if (t.find(thousands, end) != std::string::npos) return false; // no grouping among the decimals
        std::string plain;
        std::size_t groupStart = sign;
        for (std::size_t i = 0; i < t.size(); ++i) {
            // The sign and the decimals are copied unchecked here; the character test further down
            // covers them.
            if (i < sign || i > end) {
                plain.push_back(t[i]);
                continue;
            }
            if (i < end && t[i] != thousands) {
                if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
                plain.push_back(t[i]);
                continue;
            }
            // Reached at a thousands separator or at the decimal separator, both of which close a
            // group. The first group may have one to three digits, later ones exactly three, so
            // "1234.567" fails with a first group of four.
            const std::size_t length = i - groupStart;
            if (groupStart == sign ? length < 1 || length > 3 : length != 3) return false;
            groupStart = i + 1;
            if (i == end) plain.push_back(t[i]);
        }
        // Without a decimal separator no character closes the last group, so it is checked here.
        if (end == t.size()) {
            const std::size_t length = end - groupStart;
            if (groupStart == sign ? length < 1 || length > 3 : length != 3) return false;
        }
        t = plain;
    }
    // Digits with one decimal separator and a leading sign, nothing else (no exponent, no blanks inside).
    const std::size_t digitsFrom = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    // At least one digit is required, which refuses a lone sign or separator.
    bool digit = false, separator = false;
    for (std::size_t i = digitsFrom; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            digit = true;
        else if (t[i] == fs.DecimalSeparator && !separator)
            separator = true;
        else
            return false;
    }
    double number = 0;
    if (!digit || !TryStrToFloat(t, number, fs)) return false;
    value = number;
    return true;
}

// Empty text gives 0, so a caller that must tell a missing date from day zero has to look at the
// text itself.
bool HLReadDateText(const std::string& text, TDateTime& value, const TFormatSettings& fs) {
    const std::string t = Trim(text);
    if (t.empty()) {
        value = 0;
        return true;
    }
    TDateTime date = 0;
    if (!TryStrToDate(t, date, fs)) return false;
    value = date;
    return true;
}

// Splits at the first blank, so the date may contain none, while the time may, as in "8:30 PM".
// Without a blank the whole text is the date and the time stays at midnight. 24:00 is refused, as
// it would move the value into the next day.
bool HLReadDateTimeText(const std::string& text, TDateTime& value, const TFormatSettings& fs) {
    const std::string t = Trim(text);
    const std::size_t blank = t.find(' ');
    TDateTime date = 0, time = 0;
    if (!HLReadDateText(t.substr(0, blank), date, fs)) return false;
    if (blank != std::string::npos && !HLReadTimeText(t.substr(blank + 1), time, false, fs)) return false;
    value = date + time;
    return true;
}

namespace {

bool AllDigits(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digits as a number, false past 9 digits (no part of a time or a unit count needs more).
bool SmallNumber(std::string_view t, int& value) {
    // Nine digits give at most 999999999, which fits a 32-bit int, so the loop cannot overflow.
    if (!AllDigits(t) || t.size() > 9) return false;
    value = 0;
    for (char c : t) value = value * 10 + (c - '0');
    return true;
}

// The length test keeps the subtraction from wrapping below zero. An empty tail matches any text,
// so callers with a configurable tail test it for emptiness first.
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The text without a leading or trailing unit (and the blanks beside it).
std::string WithoutUnit(std::string t, const std::string& prefix, const std::string& suffix) {
    // Units are compared without their outer blanks, so "5 %" and "5%" both give "5". The unit is
    // optional: text without it passes unchanged.
    const std::string p = Trim(prefix), s = Trim(suffix);
    if (!p.empty() && t.compare(0, p.size(), p) == 0) t = Trim(t.substr(p.size()));
    if (!s.empty() && EndsWith(t, s)) t = Trim(t.substr(0, t.size() - s.size()));
    return t;
}

// Counts trailing zeros too: "1,50" has two decimals.
int DecimalsOf(const std::string& t, char decimalSeparator) {
    const std::size_t at = t.find(decimalSeparator);
    return at == std::string::npos ? 0 : static_cast<int>(t.size() - at - 1);
}

// Minutes of one unit word of a duration; 0 for no unit word.
int UnitMinutes(const std::string& unit) {
    // The words are lower case and matched whole, so the caller has to lower the text first. A day
    // counts 24 hours (1440 minutes) and a week seven such days (10080), not working time.
    static const std::pair<const char*, int> units[] = {
        {"m", 1},       {"min", 1},   {"min.", 1},      {"minute", 1},     {"minuten", 1},
        {"h", 60},      {"std", 60},  {"std.", 60},     {"stunde", 60},    {"stunden", 60},
        {"d", 1440},    {"t", 1440},  {"tg", 1440},     {"tg.", 1440},     {"tag", 1440},
        {"tage", 1440}, {"w", 10080}, {"woche", 10080}, {"wochen", 10080},
    };
    for (const auto& [word, minutes] : units)
        if (unit == word) return minutes;
    return 0;
}

constexpr std::int64_t kDurationMinutesLimit = 2147483647; // what a duration of whole minutes holds

} // namespace

// Takes off an AM/PM text, splits the rest into at most three parts and checks their ranges. "8"
// reads as 8:00, "830" as 8:30 and "8:30 pm" as 20:30 where the settings have "PM".
bool HLReadTimeText(const std::string& text, TDateTime& value, bool allow24, const TFormatSettings& fs) {
    std::string t = AnsiLowerCase(Trim(text));
    if (t.empty()) {
        value = 0;
        return true;
    }
    int pm = -1; // -1: no designator, 0: AM, 1: PM
    for (int i = 0; i < 2; ++i) {
        const std::string designator = AnsiLowerCase(i == 0 ? fs.TimeAMString : fs.TimePMString);
        // Locales without AM/PM have empty designators, which would match every text.
        if (!designator.empty() && EndsWith(t, designator)) {
            t = Trim(t.substr(0, t.size() - designator.size()));
            pm = i;
        }
    }
    std::vector<std::string> parts;
    const char sep = fs.TimeSeparator;
    // A colon is accepted beside the configured separator, but not mixed with it: the exchange
    // happens only if that separator does not occur in the text.
    if (t.find(sep) == std::string::npos && sep != ':' && t.find(':') != std::string::npos)
        std::replace(t.begin(), t.end(), ':', sep);
    std::size_t start = 0;
    for (std::size_t at = t.find(sep); at != std::string::npos; at = t.find(sep, start)) {
        parts.push_back(t.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(t.substr(start));
    // Three or four digits without a separator are hours and minutes, the last two being the
    // minutes; one or two digits remain an hour.
    if (parts.size() == 1 && AllDigits(parts[0]) && parts[0].size() >= 3 && parts[0].size() <= 4) {
        const std::string digits = parts[0];
        parts = {digits.substr(0, digits.size() - 2), digits.substr(digits.size() - 2)};
    }
    if (parts.size() > 3) return false;
    int hms[3] = {0, 0, 0};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].size() > 2) return false;
        if (parts[i].empty() && i == parts.size() - 1 && i > 0) continue; // "12:" is 12:00
        if (!SmallNumber(parts[i], hms[i])) return false;
    }
    if (hms[1] > 59 || hms[2] > 59) return false;
    int hour = hms[0];
    if (pm >= 0) {
        if (hour < 1 || hour > 12) return false;
        // The remainder maps 12 to 0 before the afternoon is added, so 12 AM is hour 0 and 12 PM
        // is hour 12.
        hour = hour % 12 + (pm == 1 ? 12 : 0);
    } else if (hour > 23 && !(allow24 && hour == 24 && hms[1] == 0 && hms[2] == 0)) {
        return false;
    }
    // 24:00 gets this far only with allow24 and becomes a full day, 1.0, which keeps it apart from
    // 0:00.
    value = hour == 24 ? 1.0 : EncodeTime(hour, hms[1], hms[2], 0);
    return true;
}

// Reads either hours and minutes with a colon ("1:30", "1:30 h") or numbers with unit words. "1d
// 2h 30m" gives 1440 + 120 + 30 = 1590 minutes. A leading minus applies to the whole duration, and
// a closing "vorher" is dropped without changing the sign.
bool HLReadDurationText(const std::string& text, int borderline, std::int64_t& minutes, const TFormatSettings& fs) {
    std::string t = AnsiLowerCase(Trim(text));
    if (EndsWith(t, "vorher")) t = Trim(t.substr(0, t.size() - 6));
    if (t.empty()) {
        minutes = 0;
        return true;
    }
    const bool negative = t[0] == '-';
    if (negative) t = Trim(t.substr(1));
    // Refuses a lone minus and a second sign.
    if (t.empty() || t[0] == '-' || t[0] == '+') return false;
    std::int64_t total = 0;
    const std::size_t colon = t.find(':');
    if (colon != std::string::npos) {
        std::string hours = t.substr(0, colon), rest = t.substr(colon + 1);
        for (const char* unit : {" h", "h", " std.", " stunden"})
            if (EndsWith(rest, unit)) {
                rest = Trim(rest.substr(0, rest.size() - std::char_traits<char>::length(unit)));
                break;
            }
        int h = 0, m = 0;
        if (rest.size() != 2 || !SmallNumber(hours, h) || !SmallNumber(rest, m) || m > 59) return false;
        // Widened before multiplying, since nine digits of hours times 60 exceed an int; the limit
        // is checked at the end.
        total = static_cast<std::int64_t>(h) * 60 + m;
    } else {
        // Numbers, each with its unit word: "1d 2h 30m", "30 min", "1,5 Std."; a bare number by the borderline.
        std::size_t i = 0;
        bool any = false;
        double sum = 0;
        while (i < t.size()) {
            std::size_t j = i;
            while (j < t.size() && (std::isdigit(static_cast<unsigned char>(t[j])) || t[j] == fs.DecimalSeparator ||
                                    t[j] == fs.ThousandSeparator))
                ++j;
            const std::string number = t.substr(i, j - i);
            while (j < t.size() && t[j] == ' ') ++j;
            std::size_t k = j;
            while (k < t.size() && t[k] != ' ' && !std::isdigit(static_cast<unsigned char>(t[k]))) ++k;
            const std::string unit = t.substr(j, k - j);
            double n = 0;
            // The test for emptiness is needed because HLReadNumberText reads empty text as 0, and
            // "h" alone would pass as zero hours.
            if (number.empty() || !HLReadNumberText(number, n, fs) || n < 0) return false;
            if (unit.empty()) {
                // A number without a unit must be the whole text, so "1h 30" is refused.
                if (any || k != t.size()) return false;
                // A decimal separator makes a bare number hours whatever the borderline: "1,5"
                // gives 90 minutes. For whole numbers a borderline of -1 means minutes throughout
                // and 0 means hours.
                const bool whole = number.find(fs.DecimalSeparator) == std::string::npos;
                const bool asMinutes = whole && (borderline == -1 || (borderline != 0 && n <= borderline));
                sum += asMinutes ? n : n * 60;
            } else {
                const int perUnit = UnitMinutes(unit);
                if (perUnit == 0) return false;
                sum += n * perUnit;
            }
            any = true;
            i = k;
            while (i < t.size() && t[i] == ' ') ++i;
        }
        // The limit is tested before the conversion, because converting a double beyond the range
        // of the integer type is undefined.
        if (!any || sum > static_cast<double>(kDurationMinutesLimit)) return false;
        total = static_cast<std::int64_t>(std::nearbyint(sum)); // halves to the even minute
    }
    if (total > kDurationMinutesLimit) return false;
    minutes = negative ? -total : total;
    return true;
}

// The cast to int loses nothing, since HLReadDurationText keeps the magnitude within 2147483647.
std::string HLReadDurationField(const std::string& text, int borderline, int& minutes, bool allowNegative,
                                const TFormatSettings& fs) {
    std::int64_t read = 0;
    if (!HLReadDurationText(text, borderline, read, fs)) return HLNotADurationMessage(Trim(text));
    if (read < 0 && !allowNegative) return kNegativeDurationMessage;
    minutes = static_cast<int>(read);
    return std::string();
}

std::string HLReadNumberField(const std::string& text, const THLNumberField& field, double& value,
                              const TFormatSettings& fs) {
    const std::string shown = Trim(text);
    const std::string t = WithoutUnit(shown, field.Prefix, field.Suffix);
    double number = 0;
    if (!HLReadNumberText(t, number, fs) || !std::isfinite(number)) return HLNotANumberMessage(shown);
    // Empty text has been read as 0 and counts only if the bounds admit 0.
    if (t.empty() && (field.Minimum > 0 || field.Maximum < 0)) return HLNotANumberMessage(shown);
    if (field.Decimals >= 0 && DecimalsOf(t, fs.DecimalSeparator) > field.Decimals) return HLNotANumberMessage(shown);
    // Bounds with a margin below the last decimal, so that a bound typed as shown always reads.
    const double margin = field.Decimals >= 0 ? 0.5 * std::pow(10.0, -field.Decimals) : 1e-9;
    // With two decimals the margin is 0.005 and the tolerance a thousandth of it, 0.000005: enough
    // for rounding in a bound, while 100,01 still exceeds a maximum of 100.
    if (number < field.Minimum - margin * 1e-3 || number > field.Maximum + margin * 1e-3)
        return HLNotANumberMessage(shown);
    value = number;
    return std::string();
}

// HLReadNumberField checks form and bounds; the amount is then built from the digits in integers,
// so no binary rounding enters. "1.234,5" gives whole 1234 and fraction 5, padded to 5000.
std::string HLReadAmountField(const std::string& text, const THLNumberField& field, Currency& value,
                              const TFormatSettings& fs) {
    double number = 0;
    if (std::string message = HLReadNumberField(text, field, number, fs); !message.empty()) return message;
    const std::string shown = Trim(text);
    // The text read: a sign, digits with their grouping, one decimal separator.
    bool negative = false, decimalPart = false;
    std::int64_t whole = 0, fraction = 0;
    int decimals = 0;
    for (const char c : WithoutUnit(shown, field.Prefix, field.Suffix)) {
        if (c == '-') {
            negative = true;
        } else if (c == fs.DecimalSeparator) {
            decimalPart = true;
        } else if (c >= '0' && c <= '9') {
            const int digit = c - '0';
            if (!decimalPart) {
                constexpr auto kMostWhole = static_cast<std::int64_t>(kAmountLimit);
                // Tests before multiplying that whole * 10 + digit stays within the limit.
                if (whole > (kMostWhole - digit) / 10) return HLNotANumberMessage(shown);
                whole = whole * 10 + digit;
            } else if (decimals < 4) {
                fraction = fraction * 10 + digit;
                ++decimals;
            } else if (digit != 0) {
                return HLNotANumberMessage(shown); // more decimals than an amount holds
            }
        }
    }
    for (; decimals < 4; ++decimals) fraction *= 10;
    const std::int64_t raw = whole * Currency::Scale + fraction;
    // The sign is kept apart until here, as "-0,5" has a whole part of 0 that could not carry it.
    value = Currency::FromRaw(negative ? -raw : raw);
    return std::string();
}

// Writes at least two and at most four decimals: 1234.5 gives "1.234,50" and 0.0012 gives "0,0012"
// with German separators.
std::string HLAmountText(Currency value, const TFormatSettings& fs) {
    const std::int64_t raw = value.Raw();
    // the magnitude in ten-thousandths, also of the smallest amount, whose negation does not fit
    const std::uint64_t magnitude =
        raw < 0 ? static_cast<std::uint64_t>(-(raw + 1)) + 1 : static_cast<std::uint64_t>(raw);
    const std::string whole = std::to_string(magnitude / Currency::Scale);
    std::string fraction = std::to_string(magnitude % Currency::Scale);
    // Restores the leading zeros that to_string drops: 12 ten-thousandths become "0012".
    fraction.insert(0, 4 - fraction.size(), '0');
    while (fraction.size() > 2 && fraction.back() == '0') fraction.pop_back();
    std::string text = raw < 0 ? "-" : "";
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A separator goes before a digit when the number of digits left is a multiple of three:
        // in "1234567" before the 2 and the 5.
        if (i > 0 && (whole.size() - i) % 3 == 0 && fs.ThousandSeparator != 0) text.push_back(fs.ThousandSeparator);
        text.push_back(whole[i]);
    }
    return text + fs.DecimalSeparator + fraction;
}

THLNumberField HLAmountField(double minimum, double maximum) {
    return {minimum, maximum, 4, std::string(), std::string()};
}

THLNumberField HLWholeNumberField(double minimum, double maximum) {
    return {minimum, maximum, 0, std::string(), std::string()};
}

// The -1 leaves the number of decimals open; the "%" may be typed or left out.
THLNumberField HLPercentField() {
    return {-100, 100, -1, std::string(), "%"};
}

std::string HLNotATimeMessage(const std::string& text) {
    return "\"" + text + "\" ist keine gültige Uhrzeit.";
}

// Accepts upper and lower case. Empty text is no answer here and fails.
bool HLReadYesNoText(const std::string& text, bool& value) {
    const std::string answer = UpperCase(Trim(text));
    if (answer != "J" && answer != "N") return false;
    value = answer == "J";
    return true;
}

std::string HLNotYesNoMessage(const std::string& text) {
    return "\"" + text + "\": bitte geben Sie J oder N ein.";
}

std::string HLNotADurationMessage(const std::string& text) {
    return "\"" + text + "\" ist keine gültige Dauer.";
}

std::string HLNotANumberMessage(const std::string& text) {
    return "\"" + text + "\" ist keine gültige Zahl.";
}

std::string HLNotADateMessage(const std::string& text) {
    return "\"" + text + "\" ist kein gültiges Datum.";
}

} // namespace hl
