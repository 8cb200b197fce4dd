#include "core/qdStringHelpers.h"

#include "core/HLDateTime.h"
#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/qdStringChars.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdlib>

namespace hl {

// --- code points ---------------------------------------------------------------------------------

namespace textcp {

char32_t Upper(char32_t cp) {
    if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(cp)));
}

std::u32string UpperAll(std::u32string_view codePoints) {
    std::u32string out(codePoints);
    for (char32_t& cp : out) cp = Upper(cp);
    return out;
}

bool MatchWildcards(std::u32string_view s, std::u32string_view p, bool maskRests) {
    static constexpr std::u32string_view anyRest = U"*.*";
    std::size_t i = 0, j = 0;
    std::size_t star = std::u32string_view::npos, mark = 0;
    while (i < s.size()) {
        if (j < p.size() && p[j] == U'*') {
            if (maskRests && (p.size() - j == 1 || p.substr(j) == anyRest)) return true;
            star = j++;
            mark = i;
        } else if (j < p.size() && (p[j] == U'?' || p[j] == s[i])) {
            ++i;
            ++j;
        } else if (star != std::u32string_view::npos) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    if (maskRests && p.substr(j) == anyRest) return true;
    while (j < p.size() && p[j] == U'*') ++j;
    return j == p.size();
}

} // namespace textcp

namespace {

bool IsDelimOrBlank(char c) {
    return c == ' ' || c == '/' || c == '\\';
}

std::uint16_t NextScrambleKey(std::uint16_t key, std::uint16_t c) {
    const std::uint32_t product = (std::uint32_t{key} + c) * TextScrambleMultiplier;
    return static_cast<std::uint16_t>(TextScrambleConstant - product);
}

} // namespace

int FirstDifferencePos(std::string_view a, std::string_view b) {
    const std::u32string ca = DecodeCodePoints(a);
    const std::u32string cb = DecodeCodePoints(b);
    const std::size_t n = std::min(ca.size(), cb.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (ca[i] != cb[i]) return static_cast<int>(i) + 1;
    }
    return -1;
}

std::string PadToLength(std::string_view text, int n, std::string_view fill, bool atEnd) {
    std::u32string cps = DecodeCodePoints(text);
    if (n < 0) n = 0;
    if (cps.size() > static_cast<std::size_t>(n)) cps.resize(n);
    const std::size_t missing = static_cast<std::size_t>(n) - cps.size();
    std::string padding;
    padding.reserve(missing * fill.size());
    for (std::size_t k = 0; k < missing; ++k) padding.append(fill);
    const std::string kept = EncodeCodePoints(cps);
    return atEnd ? kept + padding : padding + kept;
}

std::string StringToHex(std::string_view text) {
    std::string out;
    for (char32_t cp : DecodeCodePoints(text)) out += IntToHex(cp, 2);
    return out;
}

std::string HexToString(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigitValue(hex[i]);
        if (hi < 0) break;
        if (i + 1 == hex.size()) {
            AppendCodePoint(out, static_cast<char32_t>(hi));
            break;
        }
        const int lo = HexDigitValue(hex[i + 1]);
        if (lo < 0) break;
        AppendCodePoint(out, static_cast<char32_t>(hi * 16 + lo));
    }
    return out;
}

std::string AddTrailingBackslashNonEmpty(std::string_view path) {
    if (path.empty()) return {};
    return RemoveTrailingBackslash(path) + PathDelim;
}

std::string RemoveTrailingBackslash(std::string_view path) {
    std::size_t n = path.size();
    while (n > 0 && IsDelimOrBlank(path[n - 1])) --n;
    return std::string(path.substr(0, n));
}

std::string TrimTrailingChar(std::string_view text, char c) {
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == c) --n;
    return std::string(text.substr(0, n));
}

std::string TrimLeadingChar(std::string_view text, char c) {
    std::size_t k = 0;
    while (k < text.size() && text[k] == c) ++k;
    return std::string(text.substr(k));
}

std::string TrimBlanks(std::string_view text) {
    return TrimTrailingChar(TrimLeadingChar(text, ' '), ' ');
}

std::string IntToStrPadded(std::int64_t value, int width) {
    std::string digits = IntToStr(value);
    std::string sign;
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    const int missing = width - static_cast<int>(sign.size() + digits.size());
    if (missing > 0) digits.insert(0, static_cast<std::size_t>(missing), '0');
    return sign + digits;
}

std::string DigitsOnly(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c >= '0' && c <= '9') out.push_back(c);
    }
    return out;
}

std::string DecimalHoursMask(int minDecimals, int maxDecimals) {
    const int zeros = std::clamp(minDecimals, 0, 9);
    const int signs = std::clamp(maxDecimals - minDecimals, 0, 9);
    return "0." + std::string(static_cast<std::size_t>(zeros), '0') + std::string(static_cast<std::size_t>(signs), '#');
}

std::string MinutesToHoursText(int minutes, bool asDecimal, int minDecimals, int maxDecimals,
                               const TFormatSettings& fs) {
    const std::int64_t wide = minutes;
    const std::string sign = wide < 0 ? "-" : "";
    const std::int64_t count = wide < 0 ? -wide : wide;
    if (asDecimal) {
        return sign + FormatFloat(DecimalHoursMask(minDecimals, maxDecimals), static_cast<double>(count) / 60.0, fs);
    }
    return sign + IntToStr(count / 60) + ":" + IntToStrPadded(count % 60, 2);
}

int PosFrom(std::string_view pattern, std::string_view text, int start) {
    if (pattern.empty()) return 0;
    const std::size_t from = start <= 1 ? 0 : static_cast<std::size_t>(start - 1);
    if (from >= text.size()) return 0;
    const std::size_t p = text.find(pattern, from);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::string GetTrimmedField(std::string_view text, int index, char separator) {
    std::size_t pos = 0;
    for (int skipped = 1; skipped < index; ++skipped) {
        while (pos < text.size() && !textcp::IsFieldEnd(text[pos], separator)) ++pos;
        if (pos >= text.size()) return {};
        ++pos; // the separator
    }
    std::size_t end = pos;
    while (end < text.size() && !textcp::IsFieldEnd(text[end], separator)) ++end;
    std::string field = Trim(text.substr(pos, end - pos));
    if (field.size() >= 2 && (field.front() == '\'' || field.front() == '"') && field.back() == field.front()) {
        field = field.substr(1, field.size() - 2);
    }
    return field;
}

std::string ExtractTrimmedField(int index, std::string_view text, char separator) {
    return GetTrimmedField(text, index, separator);
}

int CountDelimitedFields(std::string_view text, char separator) {
    if (text.empty()) return 0;
    int count = 1;
    for (char c : text) {
        if (textcp::IsFieldEnd(c, separator)) ++count;
    }
    return count;
}

bool IsValidDateTime(std::string_view text) {
    TDateTime value = 0;
    try {
        return TryStrToDateTime(text, value, FormatSettings());
    } catch (const Exception&) {
        return false;
    }
}

std::string ReplaceTextAllNoCase(std::string_view text, std::string_view pattern, std::string_view replacement) {
    if (pattern.empty()) return std::string(text);
    const std::u32string cps = DecodeCodePoints(text);
    const std::u32string upper = textcp::UpperAll(cps);
    const std::u32string find = textcp::UpperAll(DecodeCodePoints(pattern));
    if (find.empty() || find.size() > upper.size()) return std::string(text);
    std::string out;
    std::size_t i = 0;
    std::size_t copiedFrom = 0;
    while (i + find.size() <= upper.size()) {
        if (upper.compare(i, find.size(), find) == 0) {
            out += EncodeCodePoints(std::u32string_view(cps).substr(copiedFrom, i - copiedFrom));
            out.append(replacement);
            i += find.size();
            copiedFrom = i;
        } else {
            ++i;
        }
    }
    out += EncodeCodePoints(std::u32string_view(cps).substr(copiedFrom));
    return out;
}

bool WildcardMatch(std::string_view text, std::string_view pattern) {
    if (pattern == "*") return true;
    return textcp::MatchWildcards(DecodeCodePoints(text), DecodeCodePoints(pattern), false);
}

bool MatchesWildcardText(std::string_view text, std::string_view pattern) {
    if (pattern == "*") return true;
    return textcp::MatchWildcards(textcp::UpperAll(DecodeCodePoints(text)), textcp::UpperAll(DecodeCodePoints(pattern)),
                                  false);
}

std::string UnscrambleText(std::string_view text, std::uint16_t key) {
    std::string out;
    for (char32_t cp : DecodeCodePoints(text)) {
        const auto c = static_cast<std::uint16_t>(cp & 0xFF);
        AppendCodePoint(out, static_cast<char32_t>(c ^ (key >> 8)));
        key = NextScrambleKey(key, c);
    }
    return out;
}

std::string ScrambleText(std::string_view text, std::uint16_t key) {
    std::string out;
    for (char32_t cp : DecodeCodePoints(text)) {
        const auto c = static_cast<std::uint16_t>((cp & 0xFF) ^ (key >> 8));
        AppendCodePoint(out, static_cast<char32_t>(c));
        key = NextScrambleKey(key, c);
    }
    return out;
}

} // namespace hl
