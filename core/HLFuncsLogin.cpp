#include "core/HLFuncsLogin.h"

#include "core/HLRunTime.h"

#include <unicode/uchar.h>

namespace hl {

namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when text holds `key` (lower case) at position pos, compared without regard to ASCII case.
bool KeyAt(std::string_view text, std::size_t pos, std::string_view key) {
    if (pos + key.size() > text.size()) return false;
    for (std::size_t k = 0; k < key.size(); ++k)
        if (LowerAscii(text[pos + k]) != key[k]) return false;
    return true;
}

// Position just after the "=" of a password key that starts at pos, or npos.
std::size_t PasswordValueStart(std::string_view text, std::size_t pos) {
    static constexpr std::string_view keys[] = {"password", "pwd"};
    for (std::string_view key : keys) {
        if (!KeyAt(text, pos, key)) continue;
        std::size_t i = pos + key.size();
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i < text.size() && text[i] == '=') return i + 1;
    }
    return std::string_view::npos;
}

bool EndsLine(char c) {
    return c == '\r' || c == '\n';
}

// End of the value that starts at pos (exclusive). In the line-based parameter text (one "Name=value" per line) a
// value runs to the end of its line, whatever it holds; in a ";"-separated connection string it ends at ";".
std::size_t PasswordValueEnd(std::string_view text, std::size_t pos, bool lineBased) {
    std::size_t i = pos;
    if (lineBased) {
        while (i < text.size() && !EndsLine(text[i])) ++i;
        return i;
    }
    if (i < text.size() && (text[i] == '{' || text[i] == '"' || text[i] == '\'')) {
        const char closer = text[i] == '{' ? '}' : text[i];
        ++i;
        while (i < text.size()) {
            if (text[i] == closer) {
                if (i + 1 < text.size() && text[i + 1] == closer) {
                    i += 2; // a doubled closing character belongs to the value
                    continue;
                }
                ++i;
                break;
            }
            ++i;
        }
    }
    while (i < text.size() && text[i] != ';' && !EndsLine(text[i])) ++i;
    return i;
}

} // namespace

bool HLIsValidLoginnameChar(char32_t c) {
    switch (c) {
    case 1:  // Ctrl+A
    case 3:  // Ctrl+C
    case 8:  // backspace
    case 22: // Ctrl+V
    case 24: // Ctrl+X
    case U' ':
    case U'+':
    case U'-':
    case U'.':
    case U'/':
    case U'@':
    case U'\\':
    case U'_':
        return true;
    case U'\r':
    case U'"':
    case U'\'':
    case U',':
        return false;
    default:
        break;
    }
    if (c > 0x10FFFF) return false;
    const auto cp = static_cast<UChar32>(c);
    return u_isalpha(cp) || u_isdigit(cp);
}

std::string HLCleanLoginname(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        const int len = Utf8SequenceLength(text, i, cp);
        // A byte that is no valid UTF-8 never belongs to a login name.
        if (len > 0 && HLIsValidLoginnameChar(cp)) result.append(text.substr(i, static_cast<std::size_t>(len)));
        i += len > 0 ? static_cast<std::size_t>(len) : 1;
    }
    return result;
}

std::string HLMaskPasswordInConnectionString(std::string_view connectionText) {
    std::string result;
    result.reserve(connectionText.size());
    const bool lineBased = connectionText.find_first_of("\r\n") != std::string_view::npos;
    std::size_t i = 0;
    while (i < connectionText.size()) {
        const std::size_t valueStart = PasswordValueStart(connectionText, i);
        if (valueStart == std::string_view::npos) {
            result.push_back(connectionText[i++]);
            continue;
        }
        result.append(connectionText.substr(i, valueStart - i));
        const std::size_t valueEnd = PasswordValueEnd(connectionText, valueStart, lineBased);
        for (std::size_t k = valueStart; k < valueEnd; ++k)
            if (!IsUtf8ContinuationByte(connectionText[k])) result.push_back('*');
        i = valueEnd;
    }
    return result;
}

} // namespace hl
