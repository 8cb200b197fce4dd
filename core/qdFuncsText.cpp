#include "core/qdFuncsText.h"

#include "core/HLRandom.h"
#include "core/HLRunTime.h"
#include "core/qdStringChars.h"

#include <algorithm>
#include <cstring>
#include <string.h> // explicit_bzero

namespace hl {

namespace {

constexpr char OtherPathDelim = '\\';

std::string StripQuotePair(std::string part) {
    if (part.size() >= 2) {
        if ((part.front() == '"' && part.back() == '"') || (part.front() == '\'' && part.back() == '\'')) {
            return part.substr(1, part.size() - 2);
        }
    }
    return part;
}

// A byte that starts no valid sequence counts as one character.
std::size_t FirstCodePointBytes(std::string_view text) {
    if (text.empty()) return 0;
    char32_t cp;
    const int len = Utf8SequenceLength(text, 0, cp);
    return len == 0 ? 1 : static_cast<std::size_t>(len);
}

// The part of text before the first separator; text keeps what follows the first `skip` bytes of that
// separator. Without a separator (or with an empty one) the whole text is the item and text is emptied.
std::string TakeItem(std::string& text, std::string_view separator, std::size_t skip) {
    const std::size_t p = separator.empty() ? std::string::npos : text.find(separator);
    std::string item;
    if (p == std::string::npos) {
        item = std::move(text);
        text.clear();
    } else {
        item = text.substr(0, p);
        text.erase(0, p + skip);
    }
    return item;
}

std::string ReplaceEach(std::string_view text, char c, std::string_view by) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        if (ch == c) {
            out.append(by);
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

} // namespace

// --- delimited fields -----------------------------------------------------------------------------

std::string ExtractDelimitedField(int fieldNumber, std::string_view text, char separator, char quote) {
    const std::size_t n = text.size();
    std::size_t pos = 0;
    // Moves past one field starting at `from`; returns the index of its field end (or n).
    auto fieldEnd = [&](std::size_t from) {
        std::size_t k = from;
        if (k < n && text[k] == quote) {
            ++k;
            while (k < n && text[k] != quote) ++k;
            if (k < n) ++k; // the closing quote
        }
        while (k < n && !textcp::IsFieldEnd(text[k], separator)) ++k;
        return k;
    };
    for (int skipped = 1; skipped < fieldNumber; ++skipped) {
        const std::size_t end = fieldEnd(pos);
        if (end >= n) return {};
        pos = end + 1;
    }
    if (pos >= n) return {};
    const std::size_t end = fieldEnd(pos);
    std::string field(text.substr(pos, end - pos));
    if (field.size() >= 2 && field.front() == quote && field.back() == quote) field = field.substr(1, field.size() - 2);
    return field;
}

std::string GetDelimitedField(std::string_view text, int fieldNumber, char separator) {
    return ExtractDelimitedField(fieldNumber, text, separator, '"');
}

int GetDelimitedFieldInt(std::string_view text, int fieldNumber, char separator) {
    return StrToIntDef(GetDelimitedField(text, fieldNumber, separator), 0);
}

int CountFieldsByChar(std::string_view text, char c) {
    if (text.empty()) return 0;
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), c));
}

std::string SplitFirstItem(std::string& text, std::string_view separator) {
    return StripQuotePair(TakeItem(text, separator, FirstCodePointBytes(separator)));
}

std::string SplitAtText(std::string& text, std::string_view separator) {
    return TakeItem(text, separator, separator.size());
}

// --- wildcard masks -------------------------------------------------------------------------------

bool MatchesWildcard(std::string_view name, std::string_view mask) {
    return textcp::MatchWildcards(textcp::UpperAll(DecodeCodePoints(name)), textcp::UpperAll(DecodeCodePoints(mask)),
                                  true);
}

bool MatchesAnyWildcard(std::string_view name, std::string_view masks) {
    const std::string trimmedName = Trim(name);
    const int count = CountDelimitedFields(masks, ';');
    for (int i = 1; i <= count; ++i) {
        if (MatchesWildcard(trimmedName, Trim(GetDelimitedField(masks, i, ';')))) return true;
    }
    return false;
}

// --- trimming, padding and small conversions -------------------------------------------------------

std::string AddTrailingBackslash(std::string_view path) {
    return RemoveTrailingBackslash(path) + PathDelim;
}

std::string SlashesToBackslashes(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), OtherPathDelim, PathDelim);
    return out;
}

std::string TrimTrailingLineBreaks(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' ')) --n;
    return std::string(text.substr(0, n));
}

std::string TrimTrailingBlanks(std::string_view text) {
    return TrimTrailingChar(text, ' ');
}

std::string TrimTrailingSeparator(std::string_view text, char c) {
    std::size_t n = text.size();
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == c)) --n;
    return std::string(text.substr(0, n));
}

std::string TrimLeadingSeparator(std::string_view text, char c) {
    return TrimLeadingChar(TrimLeadingChar(text, ' '), c);
}

std::string EnsureTrailingChar(std::string_view text, char c) {
    std::string out(text);
    if (out.empty() || out.back() != c) out.push_back(c);
    return out;
}

std::string PadLeft(std::string_view text, int width, std::string_view fill) {
    const int missing = width - Utf8Length(text);
    std::string out;
    for (int k = 0; k < missing; ++k) out.append(fill);
    out.append(text);
    return out;
}

std::string ReverseString(std::string_view text) {
    std::u32string cps = DecodeCodePoints(text);
    std::reverse(cps.begin(), cps.end());
    return EncodeCodePoints(cps);
}

std::string GetFirstLine(std::string_view text) {
    const std::size_t p = text.find_first_of("\r\n");
    return std::string(text.substr(0, p));
}

std::string RemoveBlanks(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != ' ') out.push_back(c);
    }
    return out;
}

std::string RemoveChars(std::string_view chars, std::string_view text) {
    const std::u32string remove = DecodeCodePoints(chars);
    std::u32string cps = DecodeCodePoints(text);
    std::erase_if(cps, [&](char32_t cp) { return remove.find(cp) != std::u32string::npos; });
    return EncodeCodePoints(cps);
}

std::string RemoveTags(std::string_view text) {
    std::string out(text);
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = out.find('<', from);
        if (open == std::string::npos) break;
        const std::size_t close = out.find('>', open + 1);
        if (close == std::string::npos) break;
        out.erase(open, close - open + 1);
        from = open; // nothing before `open` holds a "<"
    }
    return out;
}

std::string TruncateText(std::string_view text, int n) {
    const std::u32string cps = DecodeCodePoints(text);
    if (static_cast<int>(cps.size()) <= n) return std::string(text);
    const std::size_t keep = static_cast<std::size_t>(std::max(0, n - 3));
    return EncodeCodePoints(std::u32string_view(cps).substr(0, keep)) + "...";
}

std::string TruncateTextMiddle(std::string_view text, int n) {
    const std::u32string cps = DecodeCodePoints(text);
    if (static_cast<int>(cps.size()) <= n) return std::string(text);
    const std::size_t head = static_cast<std::size_t>(std::max(0, n / 2 - 3));
    const std::size_t tail = static_cast<std::size_t>(std::max(0, n / 2));
    const std::u32string_view view(cps);
    return EncodeCodePoints(view.substr(0, head)) + "..." + EncodeCodePoints(view.substr(cps.size() - tail));
}

std::string ShortenPath(std::string_view path, int n) {
    const std::u32string cps = DecodeCodePoints(SlashesToBackslashes(path));
    if (static_cast<int>(cps.size()) <= n) return EncodeCodePoints(cps);
    const std::size_t lastDelim = cps.rfind(static_cast<char32_t>(PathDelim));
    const std::size_t nameStart = lastDelim == std::u32string::npos ? 0 : lastDelim + 1;
    const std::u32string_view view(cps);
    const std::u32string_view folder = view.substr(0, nameStart);
    const std::u32string_view name = view.substr(nameStart);
    const int keep = std::clamp(n - static_cast<int>(name.size()) - 4, 0, static_cast<int>(folder.size()));
    return EncodeCodePoints(folder.substr(0, static_cast<std::size_t>(keep))) + "..." + PathDelim +
           EncodeCodePoints(name);
}

std::string EscapeAmpersands(std::string_view text) {
    return ReplaceEach(ReplaceEach(text, '&', "|"), '|', "&&");
}

std::string FilterDateChars(std::string_view text, const TFormatSettings& fs) {
    std::string out;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == fs.DateSeparator) out.push_back(c);
    }
    return out;
}

std::string FilterNumberChars(std::string_view text, const TFormatSettings& fs) {
    std::string out;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '-' || c == fs.DecimalSeparator) out.push_back(c);
    }
    return out;
}

std::string NormalizePhoneNumber(std::string_view number, bool zeros) {
    std::string s;
    for (std::size_t i = 0; i < number.size(); ++i) {
        s.push_back(number[i]);
        if (number[i] == '+' && i + 1 < number.size() && number[i + 1] == '0') ++i;
    }
    if (zeros) {
        s = ReplaceEach(s, '+', "00");
    } else if (s.starts_with("00")) {
        s = "+" + s.substr(2);
    }
    std::string out;
    for (char c : s) {
        if (c == '+' || (c >= '0' && c <= '9')) out.push_back(c);
    }
    return out;
}

bool ContainsAtSign(std::string_view text) {
    return text.find('@') != std::string_view::npos;
}

std::string RandomDigits(int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out.push_back(static_cast<char>('0' + HLRandomInt(1, 9)));
    return out;
}

void AppendToStringArray(std::vector<std::string>& array, std::string_view text) {
    array.emplace_back(text);
}

void* ZeroBuffer(void* buffer, std::size_t size) {
    if (buffer != nullptr && size > 0) explicit_bzero(buffer, size);
    return buffer;
}

// --- replacing and file names ---------------------------------------------------------------------

std::string ReplaceTextAll(std::string_view text, std::string_view find, std::string_view replacement) {
    return ReplaceTextAllNoCase(text, find, replacement);
}

std::string ReplaceAllCaseSensitive(std::string_view text, std::string_view find, std::string_view replacement) {
    if (find.empty()) return std::string(text);
    std::string out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t p = text.find(find, from);
        if (p == std::string_view::npos) break;
        out.append(text.substr(from, p - from));
        out.append(replacement);
        from = p + find.size();
    }
    out.append(text.substr(from));
    return out;
}

std::string MakeValidFileName(std::string_view text, bool keepPath, bool dots) {
    std::string folder;
    std::string name(text);
    if (keepPath) {
        const std::size_t p = name.rfind(PathDelim);
        if (p != std::string::npos) {
            folder = name.substr(0, p + 1);
            name.erase(0, p + 1);
        }
    }
    for (char& c : name) {
        if (std::strchr("\"*/:<>?\\|", c) != nullptr && c != '\0') c = '_';
        if (dots && c == '.') c = '_';
    }
    name = ReplaceAllCaseSensitive(name, "__", "_");
    name = ReplaceAllCaseSensitive(name, "__", "_");
    return folder + name;
}

int InvalidFileNameCharPos(std::string_view text) {
    const std::u32string cps = DecodeCodePoints(text);
    for (char32_t c : std::u32string_view(U":/*\\?\"<>|")) {
        const std::size_t p = cps.find(c);
        if (p != std::u32string::npos) return static_cast<int>(p) + 1;
    }
    return (!text.empty() && text[0] == '.') ? 1 : 0;
}

std::string InvalidFileNameCharText(std::string_view text) {
    for (char c : std::string_view(":/\\*?\"<>|")) {
        if (text.find(c) != std::string_view::npos) return std::string(1, c);
    }
    if (!text.empty() && text[0] == '.') return "\".\" an erster Stelle";
    return {};
}

std::string WordWrapText(std::string_view text, int width, int indent, std::string_view prefix, bool indentFirst) {
    const std::u32string cps = DecodeCodePoints(text);
    const std::u32string_view all(cps);
    std::string out;
    std::size_t pos = 0; // start of the rest
    bool first = true;
    while (pos < cps.size()) {
        const bool indented = !first || indentFirst;
        const int lineIndent = indented ? std::max(0, indent) : 0;
        const std::size_t w = static_cast<std::size_t>(std::max(2, indented ? width - indent : width));
        const std::u32string_view rest = all.substr(pos);
        std::u32string_view line;
        const std::size_t cr = rest.find(U'\r');
        if (rest.size() <= w && cr == std::u32string_view::npos) {
            line = rest;
            pos = cps.size();
        } else if (cr != std::u32string_view::npos && cr + 1 < w) {
            line = rest.substr(0, cr);
            pos += cr + 1;
            if (pos < cps.size() && cps[pos] == U'\n') ++pos;
        } else {
            const std::size_t blank = rest.substr(0, w).rfind(U' ');
            if (blank != std::u32string_view::npos) {
                line = rest.substr(0, blank);
                pos += blank + 1;
            } else {
                line = rest.substr(0, w - 1);
                pos += w - 1;
            }
        }
        if (!first) out += "\r\n";
        out.append(prefix);
        out.append(static_cast<std::size_t>(lineIndent), ' ');
        out += EncodeCodePoints(line);
        first = false;
    }
    return out;
}

} // namespace hl
