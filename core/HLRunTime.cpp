/*
 * Converts numbers, money, truth values and text to and from their written forms, and handles
 * case, searching and UTF-8. Number output goes through Decimal: a double or a scaled integer
 * becomes decimal digits, RoundDigits cuts them, and FixedMagnitude, GeneralText or ApplySection
 * lays them out with the separators of the format settings. Number input goes through ParseInteger
 * and ParseDecimal, whose results the Try functions check for range; the throwing and the fallback
 * forms are built on those. Text functions work either on bytes with ASCII case or on code points
 * read by NextCodePoint. No state is kept between calls.
 */
#include "core/HLRunTime.h"

#include "core/HLException.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace hl {

namespace {

// ------------------------------------------------------------------------------------------------
// Decimal digits of a number: value = 0.d1 d2 d3 ... * 10^exponent, digits without trailing zeros;
// an empty digit string is zero.
struct Decimal {
    std::string digits;
    // 1234.5 is "12345" with exponent 4, 0.05 is "5" with exponent -1, and 100 is "1" with
    // exponent 3.
    int exponent = 0;
    bool Zero() const { return digits.empty(); }
};

// Brings a Decimal to its normal form. Zero() looks at nothing but the digit string, and callers
// derive the number of decimals to show from its length, so trailing zeros would mislead both.
void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // A zero needs exponent 0, or IntegerDigits would write a row of zeros for it.
    if (d.digits.empty()) d.exponent = 0;
}

// The magnitude of a finite double with `precision` significant digits (1..17), rounded from its exact value.
Decimal DecimalFromDouble(double value, int precision) {
    Decimal d;
    value = std::fabs(value);
    if (value == 0) return d;
    char buffer[64];
    // 1234.5 with 15 digits prints as 1.23450000000000e+03, which ends as the digits "12345" and
    // the exponent 3 + 1 = 4.
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
    const std::string_view text(buffer);
    const auto ePos = text.find('e');
    for (char c : text.substr(0, ePos))
        if (c >= '0' && c <= '9') d.digits.push_back(c);
    int exponent = 0;
    // from_chars takes a minus sign but no plus sign, so a plus is stepped over.
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    // printf puts one digit before the point and Decimal none, hence one more.
    d.exponent = exponent + 1;
    StripTrailingZeros(d);
    return d;
}

// Reads an integer as a number with scaleDigits decimals: 12345 with 4 is 1.2345, digits "12345"
// and exponent 5 - 4 = 1. The exponent counts from the front, so stripping zeros afterwards does
// not change it.
Decimal DecimalFromUnsigned(std::uint64_t magnitude, int scaleDigits) {
    Decimal d;
    if (magnitude == 0) return d;
    d.digits = std::to_string(magnitude);
    d.exponent = static_cast<int>(d.digits.size()) - scaleDigits;
    StripTrailingZeros(d);
    return d;
}

// The lowest 64-bit value has no positive counterpart, so negating it directly would overflow;
// adding 1 before and after the sign change keeps each step in range.
std::uint64_t Magnitude(std::int64_t v) {
    return v < 0 ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
}

// Keeps the first `keep` significant digits, rounding halves away from zero.
void RoundDigits(Decimal& d, int keep) {
    // Callers that want a number of decimals pass d.exponent + decimals, so keep can be zero or
    // negative for small numbers.
    if (d.Zero() || keep >= static_cast<int>(d.digits.size())) return;
    // The first digit lies at least two places below the last one kept, so that even a 9 there
    // rounds to zero: 0.04 to no decimals has keep = -1.
    if (keep < 0) {
        d = Decimal();
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        // The carry runs left over nines. 9.96 to one decimal keeps "99", turns it to "00", and
        // the 1 put in front with the exponent raised to 2 makes 10. With keep = 0 there is no
        // digit to raise, and 0.6 becomes 1 the same way.
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    StripTrailingZeros(d);
}

// The digit at decimal position p of the number (p = 0 is the first digit after the point, p = -1 the units).
char DigitAt(const Decimal& d, int p) {
    // Positions outside the stored digits read as zero, on the left for numbers such as 0.05 and
    // on the right for stripped zeros such as those of 100, so callers need no range check.
    const int index = d.exponent + p;
    if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<size_t>(index)];
}

// Empty for a magnitude below 1, which leaves the choice between "0" and nothing to the caller.
// Stripped zeros come back through DigitAt: "1" with exponent 3 gives "100".
std::string IntegerDigits(const Decimal& d) {
    std::string out;
    for (int i = 0; i < d.exponent; ++i) out.push_back(DigitAt(d, i - d.exponent));
    return out;
}

std::string Group(const std::string& digits, char separator) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        const size_t rest = n - 1 - i;
        // rest is the number of digits still to come; 1234567 gets its separators after the 1 (6
        // left) and after the 4 (3 left).
        if (rest > 0 && rest % 3 == 0) out.push_back(separator);
    }
    return out;
}

// Magnitude text with exactly `decimals` decimals (the number already rounded).
std::string FixedMagnitude(const Decimal& d, int decimals, bool thousands, const TFormatSettings& fs) {
    std::string whole = IntegerDigits(d);
    // 0.5 has no integer digits but still shows a zero before the separator.
    if (whole.empty()) whole = "0";
    std::string out = thousands ? Group(whole, fs.ThousandSeparator) : whole;
    if (decimals > 0) {
        out.push_back(fs.DecimalSeparator);
        for (int i = 0; i < decimals; ++i) out.push_back(DigitAt(d, i));
    }
    return out;
}

// 3 with a plus sign and three digits gives "+003", -5 with no minimum gives "-5"; minDigits pads
// but does not cut.
std::string ExponentText(int exponent, bool plusSign, int minDigits) {
    std::string out;
    if (exponent < 0) {
        out.push_back('-');
    } else if (plusSign) {
        out.push_back('+');
    }
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    return out + digits;
}

std::string NonFiniteText(double value) {
    // A NaN compares false with 0, so without this test first it would come out as INF.
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// The general form: fixed unless the number has more than `precision` integer digits or is below 1E-4 in
// magnitude; then "d,dddE-x" with at least `minExpDigits` exponent digits and no plus sign.
std::string GeneralText(double value, int precision, int minExpDigits, const TFormatSettings& fs) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    // Fifteen significant digits survive in a double, so 0.1 shows as 0.1 and not with the binary
    // error of its later digits.
    precision = std::clamp(precision, 1, 15);
    const Decimal d = DecimalFromDouble(value, precision);
    if (d.Zero()) return "0";
    std::string out = value < 0 ? "-" : "";
    // Exponent -3 still means a first digit in the fourth decimal: 0.0001 stays fixed, 0.00001
    // becomes 1E-5. At the upper end 1E15 has exponent 16, more than 15 digits can fill.
    if (d.exponent > precision || d.exponent < -3) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out.push_back(fs.DecimalSeparator);
            out.append(d.digits, 1);
        }
        out.push_back('E');
        out += ExponentText(d.exponent - 1, false, minExpDigits);
        return out;
    }
    // Just the decimals that carry digits are shown: 1234.5 has 5 digits and exponent 4, hence
    // one; 1200 has 2 and 4, which the max turns into none.
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
    return out + FixedMagnitude(d, decimals, false, fs);
}

// "d,ddddE+ddd": `precision` significant digits, sign and at least three digits in the exponent.
std::string ExponentFormText(double value, int precision, const TFormatSettings& fs) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    precision = std::clamp(precision, 1, 17);
    Decimal d = DecimalFromDouble(value, precision);
    std::string out = value < 0 && !d.Zero() ? "-" : "";
    const int exponent = d.Zero() ? 0 : d.exponent - 1;
    // Puts back the zeros that DecimalFromDouble stripped, and for a zero supplies the first digit
    // read below. With a point as separator 1234.5 in 6 digits becomes 1.23450E+003.
    d.digits.resize(static_cast<size_t>(precision), '0');
    out.push_back(d.digits[0]);
    if (precision > 1) {
        out.push_back(fs.DecimalSeparator);
        out.append(d.digits, 1);
    }
    out.push_back('E');
    return out + ExponentText(exponent, true, 3);
}

// Fixed text of a double with `decimals` decimals, halves rounded away from zero on the number's
// 15-digit decimal form.
std::string FixedText(double value, int decimals, bool thousands, const TFormatSettings& fs) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    // From 1E18 on the general form takes over, and decimals and thousands have no effect.
    if (std::fabs(value) >= 1e18) return GeneralText(value, 15, 0, fs);
    decimals = std::clamp(decimals, 0, 18);
    // The 15-digit form hides the binary error: 1.005 is stored slightly below that value, yet
    // reads here as "1005" with exponent 1, keeps three digits and rounds up to 1.01.
    Decimal d = DecimalFromDouble(value, 15);
    RoundDigits(d, d.exponent + decimals);
    // The sign is decided after rounding, so -0.004 with two decimals shows as zero without a
    // minus.
    return (value < 0 && !d.Zero() ? "-" : "") + FixedMagnitude(d, decimals, thousands, fs);
}

// Places the currency string around an amount text after CurrencyFormat / NegCurrFormat.
std::string MoneyText(const std::string& amount, bool negative, const TFormatSettings& fs) {
    const std::string& c = fs.CurrencyString;
    const std::string& a = amount;
    // The amount comes without a sign; negative alone decides which of the two settings applies.
    if (!negative) {
        switch (fs.CurrencyFormat) {
        case 0:
            return c + a;
        case 1:
            return a + c;
        case 2:
            return c + " " + a;
        // Format 3, and any other number as well.
        default:
            return a + " " + c;
        }
    }
    switch (fs.NegCurrFormat) {
    case 0:
        return "(" + c + a + ")";
    case 1:
        return "-" + c + a;
    case 2:
        return c + "-" + a;
    case 3:
        return c + a + "-";
    case 4:
        return "(" + a + c + ")";
    case 5:
        return "-" + a + c;
    case 6:
        return a + "-" + c;
    case 7:
        return a + c + "-";
    case 8:
        return "-" + a + " " + c;
    case 9:
        return "-" + c + " " + a;
    case 10:
        return a + " " + c + "-";
    case 11:
        return c + " " + a + "-";
    case 12:
        return c + " -" + a;
    case 13:
        return a + "- " + c;
    case 14:
        return "(" + c + " " + a + ")";
    // Format 15, and any number outside the table as well.
    default:
        return "(" + a + " " + c + ")";
    }
}

// ------------------------------------------------------------------------------------------------
// Number texts.

bool IsBlank(char c) {
    // Control characters, tabs and line ends count as blank. Without the cast, bytes from 0x80 on
    // would be negative where char is signed, and trimming would eat into umlauts.
    return static_cast<unsigned char>(c) <= ' ';
}

// Sign, magnitude and whether the digits were hexadecimal.
bool ParseInteger(std::string_view text, bool& negative, std::uint64_t& magnitude, bool& hex) {
    // Blanks around the number are allowed, blanks inside it fail at the digit test. The sign
    // comes before the hexadecimal mark, so "-$10" is negative with a magnitude of 16.
    std::string_view s = TrimView(text);
    negative = false;
    hex = false;
    magnitude = 0;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (!s.empty() && s[0] == '$') {
        hex = true;
        s.remove_prefix(1);
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        hex = true;
        s.remove_prefix(2);
    }
    // A sign or a hexadecimal mark without digits is no number.
    if (s.empty()) return false;
    const std::uint64_t base = hex ? 16 : 10;
    for (char c : s) {
        const int digit = hex ? HexDigitValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0) return false;
        // Tests before multiplying, because an unsigned product would wrap silently. With base 10
        // and the digit 5 the largest magnitude let through is 1844674407370955161, which ends
        // exactly at 2^64 - 1.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(digit)) / base)
            return false;
        magnitude = magnitude * base + static_cast<std::uint64_t>(digit);
    }
    return true;
}

// A decimal number text: sign, digits (leading zeros removed) and the power of ten they are scaled by.
struct ParsedNumber {
    bool negative = false;
    std::string digits; // all mantissa digits, leading zeros removed
    long exponent = 0;  // value = digits * 10^exponent
};

bool ParseDecimal(std::string_view text, char decimalSeparator, ParsedNumber& out) {
    std::string_view s = TrimView(text);
    out = ParsedNumber();
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) out.negative = s[i++] == '-';
    // Counts the leading zeros too, which are not stored: "0.00" leaves no digits but is a number,
    // while "-" alone is not.
    int digitCount = 0;
    long fractionDigits = 0;
    bool inFraction = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            ++digitCount;
            // A zero dropped here still counts for the scale: "0.05" stores "5" with two fraction
            // digits, hence 5 * 10^-2.
            if (!(out.digits.empty() && c == '0')) out.digits.push_back(c);
            if (inFraction) ++fractionDigits;
        } else if (c == decimalSeparator && !inFraction) {
            inFraction = true;
        } else {
            // Whatever else comes ends the mantissa, a second decimal separator included; unless
            // an exponent starts here, the test for the end of the text below fails.
            break;
        }
    }
    if (digitCount == 0) return false;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) expNegative = s[i++] == '-';
        // Refuses "1e" and "1e+".
        if (i >= s.size()) return false;
        for (; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            // Further digits are checked but no longer counted, which keeps the exponent below a
            // million and out of overflow.
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (expNegative) exponent = -exponent;
    }
    if (i != s.size()) return false;
    // With a point as separator "12.50e3" gives the digits "1250" and the exponent 3 - 2 = 1, that
    // is 12500.
    out.exponent = exponent - fractionDigits;
    return true;
}

// ------------------------------------------------------------------------------------------------
// UTF-8.

constexpr char32_t InvalidBase = 0x110000; // invalid bytes decode to InvalidBase + byte

// Next code point at s[i]; advances i. Invalid bytes give InvalidBase + byte and advance by one, so that they
// stay apart from the characters of the same value.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    // i must be below s.size(), since the byte at i is read even when no sequence starts there.
    // Each call moves i on by at least one byte, which is what ends the loops built on it.
    char32_t cp;
    const int len = Utf8SequenceLength(s, i, cp);
    if (len == 0) return InvalidBase + static_cast<unsigned char>(s[i++]);
    i += static_cast<size_t>(len);
    return cp;
}

// Byte offset of code point number n (0-based); the text's size when it has fewer.
size_t CodePointOffset(std::string_view s, long n) {
    // Zero and negative n give 0, and an invalid byte counts as one code point.
    size_t i = 0;
    while (n > 0 && i < s.size()) {
        NextCodePoint(s, i);
        --n;
    }
    return i;
}

bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

char32_t Fold(char32_t cp) {
    // Marked invalid bytes are no Unicode code points, so they bypass ICU and match nothing but
    // the same byte.
    if (cp >= InvalidBase) return cp;
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(cp), U_FOLD_CASE_DEFAULT));
}

// Length in bytes of text's part at `at` that equals `pattern` without regard to case (code point by code
// point, simple case folding); npos when it does not match there.
size_t MatchNoCase(std::string_view text, size_t at, std::string_view pattern) {
    // Both sides advance on their own, because characters equal but for case may differ in byte
    // length: the Kelvin sign U+212A takes three bytes and folds to k, so the pattern "k" matches
    // three bytes there. An empty pattern matches with length 0.
    size_t t = at, p = 0;
    while (p < pattern.size()) {
        if (t >= text.size()) return std::string_view::npos;
        if (Fold(NextCodePoint(text, t)) != Fold(NextCodePoint(pattern, p))) return std::string_view::npos;
    }
    return t - at;
}

icu::UnicodeString ToUnicode(std::string_view text) {
    // ICU takes the length as a 32-bit number and reads malformed sequences as U+FFFD, so invalid
    // bytes do not survive the way there and back through FromUnicode.
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string FromUnicode(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

// Windows-1252 characters of 0x80..0x9F (0 where the code page leaves the byte undefined).
constexpr char16_t Cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

// --- hexadecimal digits --------------------------------------------------------------------------

int HexDigitValue(char c) {
    // The negative result for other characters is what ParseInteger tests to refuse a text.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char HexDigitChar(unsigned value, bool lowerCase) {
    // The mask keeps the index inside the 16 digits, so higher bits of value are ignored.
    return (lowerCase ? "0123456789abcdef" : "0123456789ABCDEF")[value & 0xF];
}

std::string BytesToHex(std::string_view bytes, bool lowerCase) {
    std::string out;
    out.reserve(bytes.size() * 2);
    // The high half of a byte comes first: 0xFC gives "FC", or "fc" in lower case.
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += HexDigitChar(b >> 4, lowerCase);
        out += HexDigitChar(b & 0xF, lowerCase);
    }
    return out;
}

// --- integers ------------------------------------------------------------------------------------

std::string IntToStr(std::int64_t value) {
    return std::to_string(value);
}

void AppendZeroPadded(std::string& out, int number, int digits) {
    // Digits are gathered from the right and written out backwards. 7 with 3 digits gives "007",
    // 2024 with 2 stays "2024", and padding stops at 11 digits to stay inside the buffer.
    char buffer[12];
    int n = 0;
    do {
        buffer[n++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0 && n < 11);
    while (n < digits && n < 11) buffer[n++] = '0';
    while (n > 0) out += buffer[--n];
}

std::string IntToHex(std::uint64_t value, int digits) {
    std::string out;
    // Runs at least once, so that 0 gives "0" and not an empty text.
    do {
        out.insert(out.begin(), HexDigitChar(static_cast<unsigned>(value & 0xF)));
        value >>= 4;
    } while (value != 0);
    // digits is a minimum: 255 with 4 gives "00FF", while 0x12345 with 4 keeps its five digits.
    if (static_cast<int>(out.size()) < digits) out.insert(0, static_cast<size_t>(digits) - out.size(), '0');
    return out;
}

// result is written on success alone, so a caller's earlier value survives a bad text.
bool TryStrToInt64(std::string_view text, std::int64_t& result) {
    bool negative, hex;
    std::uint64_t magnitude;
    if (!ParseInteger(text, negative, magnitude, hex)) return false;
    constexpr std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The negative range reaches one further than the positive: -9223372036854775808 passes,
    // 9223372036854775808 does not.
    if (!hex && magnitude > limit + (negative ? 1 : 0)) return false;
    // Hexadecimal texts may use all 64 bits ("$FFFFFFFFFFFFFFFF" is -1).
    const std::uint64_t bits = negative ? (~magnitude + 1) : magnitude;
    // The negation was done on unsigned bits, where it wraps by rule; for the magnitude 2^63 it
    // yields the lowest value without an overflow.
    result = static_cast<std::int64_t>(bits);
    return true;
}

bool TryStrToInt(std::string_view text, int& result) {
    bool negative, hex;
    std::uint64_t magnitude;
    if (!ParseInteger(text, negative, magnitude, hex)) return false;
    if (hex) {
        // Hexadecimal texts may use all 32 bits: "$FFFFFFFF" is -1 here but 4294967295 in
        // TryStrToInt64, and "$100000000" fails.
        if (magnitude > 0xFFFFFFFFu) return false;
        auto bits = static_cast<std::uint32_t>(magnitude);
        if (negative) bits = ~bits + 1;
        result = static_cast<int>(bits);
        return true;
    }
    constexpr std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (magnitude > limit + (negative ? 1 : 0)) return false;
    // Negated in 64 bits, since 2147483648 does not fit an int before the sign is applied.
    result = negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
    return true;
}

int StrToInt(std::string_view text) {
    int result;
    // The message quotes the text as it was given, blanks included.
    if (!TryStrToInt(text, result)) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return result;
}

std::int64_t StrToInt64(std::string_view text) {
    std::int64_t result;
    if (!TryStrToInt64(text, result)) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return result;
}

int StrToIntDef(std::string_view text, int fallback) {
    int result;
    // A number out of range takes the fallback too, not just a text that is no number.
    return TryStrToInt(text, result) ? result : fallback;
}

std::int64_t StrToInt64Def(std::string_view text, std::int64_t fallback) {
    std::int64_t result;
    return TryStrToInt64(text, result) ? result : fallback;
}

// --- floating point ------------------------------------------------------------------------------

std::string FloatToStr(double value, const TFormatSettings& fs) {
    // Up to 15 significant digits, with no padding of the exponent: 1E20 gives "1E20".
    return GeneralText(value, 15, 0, fs);
}

std::string FloatToStrF(double value, int decimals, bool thousands, const TFormatSettings& fs) {
    return FixedText(value, decimals, thousands, fs);
}

namespace {

// One section of a FormatFloat format, analysed.
struct FloatSection {
    // A view into the caller's format, which has to outlive the section.
    std::string_view text;
    // "#,##0.00" has 4 integer placeholders with the first zero at 3, and 2 decimal placeholders
    // with the last zero at 1.
    int intPlaceholders = 0;
    int intFirstZero = -1; // index among the integer placeholders of the first "0"
    int decPlaceholders = 0;
    int decLastZero = -1; // index among the decimal placeholders of the last "0"
    bool thousands = false;
    bool scientific = false;
};

FloatSection AnalyseSection(std::string_view s) {
    FloatSection f;
    f.text = s;
    bool afterPoint = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // Placeholders inside quotes do not count; a quote left open runs to the end of the
        // section.
        if (c == '"' || c == '\'') {
            const size_t close = s.find(c, i + 1);
            i = close == std::string_view::npos ? s.size() : close;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                if (c == '0') f.decLastZero = f.decPlaceholders;
                ++f.decPlaceholders;
            } else {
                if (c == '0' && f.intFirstZero < 0) f.intFirstZero = f.intPlaceholders;
                ++f.intPlaceholders;
            }
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            // A comma turns on grouping for the whole section, wherever it stands before the
            // exponent.
            f.thousands = true;
        } else if ((c == 'E' || c == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
            // The zeros after the exponent mark size the exponent and not the number, so counting
            // stops here; ApplySection reads them itself.
            f.scientific = true;
            break;
        }
    }
    return f;
}

std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A semicolon inside quotes does not split the format.
        if (c == '"' || c == '\'') {
            const size_t close = format.find(c, i + 1);
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
            // What follows the second semicolon is the third section, further semicolons included.
            if (sections.size() == 2) break;
        }
    }
    // The result holds one to three sections. A format that ends in a semicolon gives an empty
    // last one, which FormatFloat treats as not given.
    sections.push_back(format.substr(std::min(start, format.size())));
    return sections;
}

// Rounds the magnitude for a section: fixed to its decimals, scientific to its significant digits.
// `exponent` receives the exponent shown in scientific form.
Decimal RoundForSection(double value, const FloatSection& f, int& exponent) {
    // The sign is lost here; FormatFloat decides on it by itself.
    Decimal d = DecimalFromDouble(value, 15);
    exponent = 0;
    if (!f.scientific) {
        RoundDigits(d, d.exponent + f.decPlaceholders);
        return d;
    }
    const int intDigits = std::max(1, f.intPlaceholders);
    RoundDigits(d, intDigits + f.decPlaceholders);
    if (!d.Zero()) {
        // Read after rounding, because a carry can raise it: 9.996 in "0.00E+00" rounds to 10, so
        // the exponent shown is 2 - 1 = 1 and the digits are 1.00. Setting d.exponent then moves
        // the point behind the integer digits.
        exponent = d.exponent - intDigits;
        d.exponent = intDigits;
    }
    return d;
}

std::string ApplySection(const FloatSection& f, const Decimal& d, int exponent, const TFormatSettings& fs) {
    // Integer digits, padded to the minimum that the "0" placeholders ask for.
    std::string whole = IntegerDigits(d);
    // Supplies the integer digits of a zero, which has none; other numbers already have this
    // length after RoundForSection.
    if (f.scientific) whole.resize(static_cast<size_t>(std::max(1, f.intPlaceholders)), '0');
    // "#,##0" asks for 4 - 3 = 1 digit and "000" for 3. Without a "0", as in "#.00", no digit is
    // forced, and a half shows nothing before the separator.
    const int minWhole = f.intFirstZero < 0 ? 0 : f.intPlaceholders - f.intFirstZero;
    if (static_cast<int>(whole.size()) < minWhole) whole.insert(0, static_cast<size_t>(minWhole) - whole.size(), '0');
    // Decimal digits, trailing zeros dropped down to the "0" placeholders.
    std::string fraction;
    // 2 in "0.0#" keeps the fraction "0", as decLastZero is 0; in "0.##" it loses both zeros, and
    // the separator is then left out as well.
    for (int i = 0; i < f.decPlaceholders; ++i) fraction.push_back(DigitAt(d, i));
    while (static_cast<int>(fraction.size()) > f.decLastZero + 1 && fraction.back() == '0') fraction.pop_back();

    const std::string_view s = f.text;
    const int wholeLen = static_cast<int>(whole.size());
    const int excess = wholeLen - f.intPlaceholders; // digits beyond the placeholders go at the first one
    std::string out;
    // Grouping counts from the right end of the number and not from the placeholders, so 1234567
    // in "#,##0" gets two separators although the format has one comma.
    auto putWholeDigit = [&](int p) {
        out.push_back(whole[static_cast<size_t>(p)]);
        const int rest = wholeLen - 1 - p;
        if (f.thousands && rest > 0 && rest % 3 == 0) out.push_back(fs.ThousandSeparator);
    };
    bool afterPoint = false, pointWritten = false;
    int intIndex = 0, decIndex = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            const size_t close = s.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? s.size() : close;
            // Quoted text goes out without its quotes, and placeholder characters in it stand for
            // themselves.
            out.append(s.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '0' || c == '#') {
            if (!afterPoint) {
                // Digits and placeholders are aligned at the right. 1234567 in "#,##0" has excess
                // 3, so the first placeholder writes three digits more. 5 has excess -3, so the
                // first three placeholders meet negative positions and write nothing.
                const int p = intIndex + excess;
                if (intIndex == 0)
                    for (int q = 0; q < excess; ++q) putWholeDigit(q);
                if (p >= 0 && p < wholeLen) putWholeDigit(p);
                ++intIndex;
            } else {
                // Placeholders beyond the trimmed fraction write nothing.
                if (decIndex < static_cast<int>(fraction.size()))
                    out.push_back(fraction[static_cast<size_t>(decIndex)]);
                ++decIndex;
            }
        } else if (c == '.') {
            if (!afterPoint) {
                // A section such as ".00" has no place for integer digits, so they all go before
                // the point: 12.5 shows its 12 as well.
                if (f.intPlaceholders == 0)
                    for (int q = 0; q < wholeLen; ++q) putWholeDigit(q);
                afterPoint = true;
                if (!fraction.empty() && !pointWritten) {
                    out.push_back(fs.DecimalSeparator);
                    pointWritten = true;
                }
            }
        } else if (c == ',') {
            // thousands separators come from the digits
        } else if ((c == 'E' || c == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
            out.push_back(c);
            const bool plus = s[i + 1] == '+';
            i += 2;
            int expDigits = 0;
            // The zeros after the sign, up to four, set the minimum number of exponent digits.
            while (i < s.size() && s[i] == '0' && expDigits < 4) {
                ++expDigits;
                ++i;
            }
            // The loop header steps on once more, so i has to stop at the last character used.
            --i;
            out += ExponentText(exponent, plus, expDigits);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

std::string FormatFloat(std::string_view format, double value, const TFormatSettings& fs) {
    // An empty format, a non-finite value and a magnitude from 1E18 on take the general form,
    // whatever the sections say.
    if (format.empty() || !std::isfinite(value) || std::fabs(value) >= 1e18) return FloatToStr(value, fs);
    const std::vector<std::string_view> sections = SplitSections(format);
    size_t index = 0;
    bool minus = false;
    if (value < 0) {
        // The second section shows the magnitude with signs of its own: -5 in "0;(0)" gives "(5)".
        // Without it the first section is used and a minus goes in front.
        if (sections.size() >= 2 && !sections[1].empty()) {
            index = 1;
        } else {
            minus = true;
        }
    }
    FloatSection f = AnalyseSection(sections[index]);
    int exponent = 0;
    Decimal d = RoundForSection(value, f, exponent);
    // Asked after rounding, so -0.001 in "0.00" counts as zero. d is not rounded again for the new
    // section, since a zero stays the same under each.
    if (d.Zero()) {
        // A value that rounds to zero takes the zero section, else the first one, without a sign.
        minus = false;
        index = sections.size() >= 3 && !sections[2].empty() ? 2 : 0;
        f = AnalyseSection(sections[index]);
        exponent = 0;
    }
    return (minus ? "-" : "") + ApplySection(f, d, exponent, fs);
}

bool TryStrToFloat(std::string_view text, double& result, const TFormatSettings& fs) {
    ParsedNumber n;
    if (!ParseDecimal(text, fs.DecimalSeparator, n)) return false;
    // Nothing but zeros was given; a minus sign survives as -0.0.
    if (n.digits.empty()) {
        result = n.negative ? -0.0 : 0.0;
        return true;
    }
    // Written without a decimal separator, as from_chars knows no other than the point: "1,5" with
    // a comma as separator becomes "15e-1".
    const std::string canonical = n.digits + "e" + std::to_string(n.exponent);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    // from_chars reports both directions alike, and the place of the first digit tells them apart:
    // "1e400" gives 400 + 1 > 0 and fails, "1e-400" gives -399 and reads as 0.
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is no valid value.
        if (n.exponent + static_cast<long>(n.digits.size()) > 0) return false;
        value = 0;
    } else if (ec != std::errc() || ptr != canonical.data() + canonical.size() || !std::isfinite(value)) {
        return false;
    }
    result = n.negative ? -value : value;
    return true;
}

double StrToFloat(std::string_view text, const TFormatSettings& fs) {
    double result;
    // The settings have to fit the text: with a comma as decimal separator "1.5" is refused.
    if (!TryStrToFloat(text, result, fs))
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return result;
}

double StrToFloatDef(std::string_view text, double fallback, const TFormatSettings& fs) {
    double result;
    return TryStrToFloat(text, result, fs) ? result : fallback;
}

// --- currency ------------------------------------------------------------------------------------

std::string CurrToStr(Currency value, const TFormatSettings& fs) {
    // Raw() counts ten-thousandths, so the digits come from an integer and no binary fraction is
    // involved: 12345 gives 1.2345.
    const Decimal d = DecimalFromUnsigned(Magnitude(value.Raw()), 4);
    if (d.Zero()) return "0";
    // Trailing zeros are stripped by now, so a raw 15000 shows one decimal (1.5) and 1200000 shows
    // none (120).
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
    return (value.Raw() < 0 ? "-" : "") + FixedMagnitude(d, decimals, false, fs);
}

std::string CurrToStrMoney(Currency value, const TFormatSettings& fs) {
    Decimal d = DecimalFromUnsigned(Magnitude(value.Raw()), 4);
    // The raw value holds four decimals, so a higher setting is cut to four.
    const int decimals = std::min<int>(fs.CurrencyDecimals, 4);
    // Halves go away from zero here: a raw 12350 with two decimals gives 1.24.
    RoundDigits(d, d.exponent + decimals);
    // An amount that rounds to zero counts as not negative, so it gets neither minus nor brackets.
    return MoneyText(FixedMagnitude(d, decimals, true, fs), value.Raw() < 0 && !d.Zero(), fs);
}

bool TryStrToCurr(std::string_view text, Currency& result, const TFormatSettings& fs) {
    ParsedNumber n;
    if (!ParseDecimal(text, fs.DecimalSeparator, n)) return false;
    // Scale to ten-thousandths; digits beyond the fourth decimal round halves to even.
    const long scale = n.exponent + 4;
    const long count = static_cast<long>(n.digits.size());
    if (count == 0) {
        result = Currency();
        return true;
    }
    // count + scale is the number of digits down to the fourth decimal. More than 19 cannot fit in
    // 64 bits, and the limit also keeps units well inside 128 bits in the loops below.
    if (count + scale > 19) return false;
    __int128 units = 0;
    // Negative when the first digit lies more than one place below the fourth decimal: 0.000001
    // has count 1 and scale -2.
    const long keep = std::min(count, count + scale);
    for (long i = 0; i < keep; ++i) units = units * 10 + (n.digits[static_cast<size_t>(i)] - '0');
    for (long i = 0; i < scale; ++i) units *= 10;
    // 1.00005 gives units 10000 and the round digit 5 with nothing after it; 10000 is even and
    // stays. 1.00015 gives 10001, which is odd and goes up to 10002.
    if (keep < count) {
        const int roundDigit = keep >= 0 ? n.digits[static_cast<size_t>(keep)] - '0' : 0;
        bool restNonZero = false;
        for (long i = std::max(keep + 1, 0L); i < count; ++i) restNonZero |= n.digits[static_cast<size_t>(i)] != '0';
        if (keep < 0) restNonZero = true; // every digit lies below the rounding position (and one is not zero)
        if (roundDigit > 5 || (roundDigit == 5 && (restNonZero || units % 2 != 0))) ++units;
    }
    // The sign goes on before the range test, because the negative limit lies one unit further
    // out.
    if (n.negative) units = -units;
    if (units > std::numeric_limits<std::int64_t>::max() || units < std::numeric_limits<std::int64_t>::min())
        return false;
    result = Currency::FromRaw(static_cast<std::int64_t>(units));
    return true;
}

Currency StrToCurr(std::string_view text, const TFormatSettings& fs) {
    Currency result;
    if (!TryStrToCurr(text, result, fs))
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return result;
}

// --- Booleans ------------------------------------------------------------------------------------

std::string BoolToStr(bool value, bool useBoolStrs) {
    if (useBoolStrs) return value ? "True" : "False";
    // TryStrToBool reads these back, as it does the two words.
    return value ? "-1" : "0";
}

bool TryStrToBool(std::string_view text, bool& result) {
    if (SameText(text, "True")) {
        result = true;
        return true;
    }
    if (SameText(text, "False")) {
        result = false;
        return true;
    }
    std::int64_t i;
    // Any number but zero is true. This test also takes hexadecimal texts, which the floating one
    // below refuses.
    if (TryStrToInt64(text, i)) {
        result = i != 0;
        return true;
    }
    double d;
    // Reached by numbers with decimals or an exponent and by those too large for 64 bits; they are
    // read with the default settings.
    if (TryStrToFloat(text, d)) {
        result = d != 0;
        return true;
    }
    return false;
}

// --- text basics ---------------------------------------------------------------------------------

std::string_view TrimView(std::string_view text) {
    // The result is a view into text and must not outlive it; a text of blanks alone gives an
    // empty view.
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::string_view TrimCharsView(std::string_view text, std::string_view chars) {
    const size_t b = text.find_first_not_of(chars);
    // Nothing is left, so the view is empty but still points to the end of text.
    if (b == std::string_view::npos) return text.substr(text.size());
    // Since b was found, the search from the back finds a character too, and the length is at
    // least 1.
    return text.substr(b, text.find_last_not_of(chars) - b + 1);
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}

// Takes the same characters for blank as TrimView, control characters included.
std::string TrimLeft(std::string_view text) {
    size_t b = 0;
    while (b < text.size() && IsBlank(text[b])) ++b;
    return std::string(text.substr(b));
}

std::string TrimRight(std::string_view text) {
    size_t e = text.size();
    while (e > 0 && IsBlank(text[e - 1])) --e;
    return std::string(text.substr(0, e));
}

// The bytes of umlauts in UTF-8 are all 0x80 or more and pass unchanged, so the text keeps its
// length and stays well-formed.
std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string AnsiUpperCase(std::string_view text) {
    // For ASCII both ways give the same result, and this one needs no conversion to UTF-16.
    if (IsAscii(text)) return UpperCase(text);
    icu::UnicodeString u = ToUnicode(text);
    // The root locale keeps language rules such as the Turkish dotted i out. The length can
    // change: ß becomes SS.
    u.toUpper(icu::Locale::getRoot());
    return FromUnicode(u);
}

std::string AnsiLowerCase(std::string_view text) {
    if (IsAscii(text)) return LowerCase(text);
    icu::UnicodeString u = ToUnicode(text);
    u.toLower(icu::Locale::getRoot());
    return FromUnicode(u);
}

bool SameText(std::string_view a, std::string_view b) {
    // ASCII case does not change the length, so texts of different length are told apart without
    // reading them.
    return a.size() == b.size() && CompareText(a, b) == 0;
}

bool SameTextAt(std::string_view text, std::size_t at, std::string_view word) {
    // at is tested first, as the subtraction would wrap around for an at beyond the end.
    if (at > text.size() || text.size() - at < word.size()) return false;
    return CompareText(text.substr(at, word.size()), word) == 0;
}

bool AnsiSameText(std::string_view a, std::string_view b) {
    // Both have to be ASCII for the short way, as a text with other characters can equal an ASCII
    // one: the Kelvin sign folds to k.
    if (IsAscii(a) && IsAscii(b)) return SameText(a, b);
    icu::UnicodeString ua = ToUnicode(a), ub = ToUnicode(b);
    // Full case folding may turn one character into several, so "straße" equals "STRASSE" here,
    // though not for StartsText and ContainsText, which fold one to one.
    return ua.foldCase(U_FOLD_CASE_DEFAULT) == ub.foldCase(U_FOLD_CASE_DEFAULT);
}

int CompareText(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Taken as unsigned, so that UTF-8 characters sort after ASCII whether char is signed or
        // not.
        auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        // Folding to upper case settles the place of the characters between Z and a: "_" comes
        // after the letters. THLNameLess sorts by this order, so both sides must be folded alike
        // or its maps would miss names.
        if (ca >= 'a' && ca <= 'z') ca = static_cast<unsigned char>(ca - 'a' + 'A');
        if (cb >= 'a' && cb <= 'z') cb = static_cast<unsigned char>(cb - 'a' + 'A');
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    // With a common beginning the shorter text comes first: "ab" before "ABC".
    return a.size() < b.size() ? -1 : 1;
}

bool StartsText(std::string_view prefix, std::string_view text) {
    // An empty prefix matches with length 0 and so counts as found.
    return MatchNoCase(text, 0, prefix) != std::string_view::npos;
}

bool EndsText(std::string_view suffix, std::string_view text) {
    if (suffix.empty()) return true;
    // Starts are tried from the front, because the matching end may have another byte length than
    // suffix and its start cannot be computed from the sizes.
    for (size_t i = 0; i < text.size(); NextCodePoint(text, i)) {
        const size_t len = MatchNoCase(text, i, suffix);
        if (len != std::string_view::npos && i + len == text.size()) return true;
    }
    return false;
}

bool ContainsText(std::string_view text, std::string_view part) {
    if (part.empty()) return true;
    // Steps by code point, so that no match begins inside a character.
    for (size_t i = 0; i < text.size(); NextCodePoint(text, i))
        if (MatchNoCase(text, i, part) != std::string_view::npos) return true;
    return false;
}

int Pos(std::string_view part, std::string_view text, int offset) {
    // Positions count bytes from 1, and 0 means not found. An empty part is not found, unlike in
    // ContainsText.
    if (part.empty() || offset < 1 || static_cast<size_t>(offset) > text.size()) return 0;
    // Pos("l", "Hello", 4) searches from byte 3, finds it there and gives 4.
    const size_t found = text.find(part, static_cast<size_t>(offset - 1));
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

std::string Copy(std::string_view text, int index, int count) {
    const long size = static_cast<long>(text.size());
    // Positions are bytes, while Utf8Copy counts characters. Copy("Hello", 2, 3) is "ell"; an
    // index below 1 starts at the first byte without shortening count, and one past the end gives
    // an empty text.
    long start = index < 1 ? 0 : std::min<long>(index - 1L, size);
    long n = count < 0 ? 0 : std::min<long>(count, size - start);
    return std::string(text.substr(static_cast<size_t>(start), static_cast<size_t>(n)));
}

std::string StringReplaceAll(std::string_view text, std::string_view from, std::string_view to, bool ignoreCase) {
    // An empty from would match with length 0, and the loop would not move on.
    if (from.empty()) return std::string(text);
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t len = ignoreCase
                               ? MatchNoCase(text, i, from)
                               : (text.compare(i, from.size(), from) == 0 ? from.size() : std::string_view::npos);
        if (len != std::string_view::npos) {
            // The text put in is not searched again: "aa" to "a" turns "aaaa" into "aa".
            out.append(to);
            i += len;
        } else if (ignoreCase) {
            // Copies a whole character, so that the next try does not start inside one.
            const size_t start = i;
            NextCodePoint(text, i);
            out.append(text.substr(start, i - start));
        } else {
            // Single bytes will do here, as in valid UTF-8 an exact match cannot begin inside a
            // character.
            out.push_back(text[i++]);
        }
    }
    return out;
}

// --- Format --------------------------------------------------------------------------------------

std::string FormatV(std::string_view format, std::initializer_list<FormatArg> args, const TFormatSettings& fs) {
    return FormatV(format, args.begin(), args.size(), fs);
}

std::string FormatV(std::string_view format, const FormatArg* argv, size_t argc, const TFormatSettings& fs) {
    // Misuse ends in one error that quotes the whole format: a lone % at the end, an unknown type,
    // too few arguments or one of the wrong kind.
    auto fail = [&]() -> EConvertError {
        return EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
    };
    size_t nextArg = 0;
    std::string out;
    const size_t n = format.size();
    for (size_t i = 0; i < n; ++i) {
        if (format[i] != '%') {
            out.push_back(format[i]);
            continue;
        }
        if (++i >= n) throw fail();
        if (format[i] == '%') {
            out.push_back('%');
            continue;
        }
        // %[index:][-][width][.precision]type; "*" takes a number from the arguments.
        auto readNumber = [&](long& value) -> bool {
            if (i < n && format[i] == '*') {
                // The star uses up an argument, so "%*d" takes two, the width first.
                if (nextArg >= argc || argv[nextArg].kind() != FormatArg::Int) throw fail();
                value = static_cast<long>(argv[nextArg++].asInt());
                ++i;
                return true;
            }
            if (i >= n || format[i] < '0' || format[i] > '9') return false;
            value = 0;
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                // Longer numbers stop growing here, which rules out an overflow.
                if (value < 100000) value = value * 10 + (format[i] - '0');
                ++i;
            }
            return true;
        };
        // The first number can be an index or a width, and a colon after it decides: in "%1:8d" 1
        // is the index and 8 the width, in "%8d" 8 is the width.
        long number = -1;
        bool hasNumber = readNumber(number);
        if (i < n && format[i] == ':') {
            // Later specifiers go on from here: after "%1:s" a plain "%s" takes argument 2,
            // counted from 0. A colon without a number means argument 0.
            nextArg = hasNumber ? static_cast<size_t>(std::max(0L, number)) : 0;
            ++i;
            hasNumber = false;
            number = -1;
        }
        bool left = false;
        // After a number the minus is no flag, since that number was the width; it then fails as
        // an unknown type.
        if (!hasNumber && i < n && format[i] == '-') {
            left = true;
            ++i;
        }
        long width = -1;
        if (hasNumber) {
            width = number;
        } else {
            readNumber(width);
        }
        long precision = -1;
        if (i < n && format[i] == '.') {
            ++i;
            // A point without a number means 0; with no point at all the -1 stays and stands for
            // the default of the type.
            if (!readNumber(precision)) precision = 0;
        }
        if (i >= n) throw fail();
        // Types work in either case, and hexadecimal digits come out in upper case for both.
        const char type = static_cast<char>(format[i] >= 'A' && format[i] <= 'Z' ? format[i] - 'A' + 'a' : format[i]);
        if (nextArg >= argc) throw fail();
        const FormatArg& arg = argv[nextArg++];
        std::string text;
        switch (type) {
        case 'd':
        case 'u':
        case 'x': {
            if (arg.kind() != FormatArg::Int) throw fail();
            std::int64_t v = arg.asInt();
            bool negative = false;
            std::string digits;
            if (type == 'd') {
                negative = v < 0;
                // The sign is kept apart, so that the zeros of the precision go behind it: -42
                // with ".5" gives -00042.
                digits = std::to_string(Magnitude(v));
            } else {
                // Negative 32-bit values read as their unsigned 32-bit form, as the run-time library's do.
                std::uint64_t u = v < 0 && v >= std::numeric_limits<std::int32_t>::min()
                                      ? static_cast<std::uint32_t>(static_cast<std::int32_t>(v))
                                      : static_cast<std::uint64_t>(v);
                // So -1 gives 4294967295 for u and FFFFFFFF for x.
                digits = type == 'u' ? std::to_string(u) : IntToHex(u, 0);
            }
            // For integers the precision is a minimum number of digits, held to 1000.
            if (precision > static_cast<long>(digits.size()))
                digits.insert(0, static_cast<size_t>(std::min(precision, 1000L)) - digits.size(), '0');
            text = (negative ? "-" : "") + digits;
            break;
        }
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm': {
            // Integers are not converted: an Int argument for "%f" fails.
            if (arg.kind() != FormatArg::Float) throw fail();
            const double v = arg.asFloat();
            if (type == 'e') {
                text = ExponentFormText(v, precision < 0 ? 15 : static_cast<int>(precision), fs);
            } else if (type == 'g') {
                // The exponent has at least three digits here, so 1E20 shows as 1E020.
                text = GeneralText(v, precision < 0 ? 15 : static_cast<int>(precision), 3, fs);
            } else if (type == 'm') {
                if (!std::isfinite(v)) {
                    text = NonFiniteText(v);
                } else {
                    const int decimals =
                        std::clamp(precision < 0 ? fs.CurrencyDecimals : static_cast<int>(precision), 0, 18);
                    // Rounded on the 15-digit form as in FixedText, then grouped and given its
                    // currency string by MoneyText.
                    Decimal d = DecimalFromDouble(v, 15);
                    RoundDigits(d, d.exponent + decimals);
                    text = MoneyText(FixedMagnitude(d, decimals, true, fs), v < 0 && !d.Zero(), fs);
                }
            } else {
                // n differs from f just by its thousands separators.
                text = FixedText(v, precision < 0 ? 2 : static_cast<int>(precision), type == 'n', fs);
            }
            break;
        }
        case 's': {
            if (arg.kind() != FormatArg::Text) throw fail();
            const std::string_view s = arg.asText();
            // The precision cuts between characters and not inside one: "%.2s" gives "Mü" for
            // "Müller".
            text = precision >= 0 ? std::string(s.substr(0, CodePointOffset(s, precision))) : std::string(s);
            break;
        }
        default:
            throw fail();
        }
        // Width counts characters (code points), so that texts with umlauts line up.
        const long length = Utf8Length(text);
        // The width pads but does not cut a longer text.
        if (width > length) {
            const std::string pad(static_cast<size_t>(width - length), ' ');
            text = left ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

// --- UTF-8 ---------------------------------------------------------------------------------------

int Utf8Length(std::string_view text) {
    // the leading ASCII characters are a byte each
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    // Counting goes on by code point from the first other byte; an invalid byte counts as one.
    int count = static_cast<int>(i);
    for (; i < text.size(); ++count) NextCodePoint(text, i);
    return count;
}

std::string Utf8Copy(std::string_view text, int index, int count) {
    const long start = index < 1 ? 0 : index - 1L;
    if (count <= 0) return std::string();
    // In "Müller" index 2 and count 3 give the bytes 1 to 4, "üll". An index past the end gives an
    // empty text.
    const size_t from = CodePointOffset(text, start);
    const size_t to = from + CodePointOffset(text.substr(from), count);
    return std::string(text.substr(from, to - from));
}

bool IsValidUtf8(std::string_view text) {
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        const int len = Utf8SequenceLength(text, i, cp);
        if (len == 0) return false;
        i += static_cast<size_t>(len);
    }
    return true;
}

std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        char32_t cp = b;
        // Bytes 0x80 to 0x9F are read as Windows-1252, so 0x80 becomes the euro sign. The
        // undefined ones, such as 0x81, keep their value, which lets Utf8ToLatin1 restore each
        // byte.
        if (b >= 0x80 && b <= 0x9F && Cp1252High[b - 0x80] != 0) cp = Cp1252High[b - 0x80];
        AppendCodePoint(out, cp);
    }
    return out;
}

std::string Utf8ToLatin1(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        // Stays for characters without a place in the code page and for invalid bytes, one for
        // each.
        char byte = '?';
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            byte = static_cast<char>(cp);
        } else if (cp >= 0x80 && cp <= 0x9F) {
            // Only the bytes that Windows-1252 leaves undefined stand for themselves.
            if (Cp1252High[cp - 0x80] == 0) byte = static_cast<char>(cp);
        } else if (cp < InvalidBase) {
            // The table is searched backwards: U+20AC stands at 0 and gives 0x80. The empty
            // entries cannot match, as cp is above 0xFF here.
            for (int k = 0; k < 32; ++k)
                if (Cp1252High[k] == cp) byte = static_cast<char>(0x80 + k);
        }
        out.push_back(byte);
    }
    return out;
}

int Utf8LeadLength(char c) {
    const auto b = static_cast<unsigned char>(c);
    // Looks at the lead bits alone and validates nothing, unlike Utf8SequenceLength: 0xC3 gives 2,
    // 0xE2 gives 3, and a continuation byte gives 1 as ASCII does.
    return (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
}

int Utf8SequenceLength(std::string_view text, std::size_t at, char32_t& cp) {
    // 0 means the end of the text or a malformed sequence; cp may then be unset or half built and
    // must not be used.
    if (at >= text.size()) return 0;
    const auto b0 = static_cast<unsigned char>(text[at]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    int len;
    char32_t min;
    // 0xC0 and 0xC1 could start nothing but overlong forms of ASCII, and lead bytes above 0xF4
    // would pass U+10FFFF, so none of them is taken.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed; the test also keeps the loop below
    // inside the text.
    if (at + static_cast<size_t>(len) > text.size()) return 0;
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[at + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 BC starts with 3 and becomes 3 * 64 + 60 = 252,
        // which is ü.
        cp = (cp << 6) | (b & 0x3F);
    }
    // min refuses forms longer than needed, such as E0 80 80 for zero. Surrogates belong to UTF-16
    // and are not valid in UTF-8.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

std::u32string DecodeCodePoints(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        const int len = Utf8SequenceLength(text, i, cp);
        if (len == 0) {
            // An invalid byte becomes the code point of the same value, unlike in NextCodePoint: a
            // lone 0xFC reads as ü and cannot be told from a real one afterwards.
            out.push_back(static_cast<unsigned char>(text[i++]));
        } else {
            out.push_back(cp);
            i += static_cast<size_t>(len);
        }
    }
    return out;
}

void AppendCodePoint(std::string& out, char32_t cp) {
    // This also catches the marks that NextCodePoint gives invalid bytes, as they lie above the
    // last code point.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC splits into 2, 2 and 44 and gives E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeCodePoints(std::u32string_view codePoints) {
    std::string out;
    // Exact for ASCII; other characters take more bytes and the string grows.
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) AppendCodePoint(out, cp);
    return out;
}

} // namespace hl
