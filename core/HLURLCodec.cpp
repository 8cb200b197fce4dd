/*
 * Escapes text byte by byte and reads it back, without regard to character sets, so a multi-byte
 * character becomes one %XX per byte. The decoder cannot tell how a text was encoded: plusAsSpace
 * has to match the encoder's spaceAsPlus, or blanks and plus signs get mixed up.
 */
#include "core/HLURLCodec.h"

#include "core/HLRunTime.h"
#include "core/qdStringChars.h"

namespace hl {

std::string HLPercentEncode(std::string_view text, std::string_view keep, bool spaceAsPlus) {
    std::string result;
    result.reserve(text.size());
    // Unsigned, so that c >> 4 gives 0 to 15 for bytes from 0x80 up too: 0xE9 becomes %E9.
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            keep.find(static_cast<char>(c)) != std::string_view::npos) {
            result += static_cast<char>(c);
        } else if (c == ' ' && spaceAsPlus) {
            result += '+';
        } else {
            result += '%';
            result += HexDigitChar(c >> 4);
            result += HexDigitChar(c & 15);
        }
    }
    return result;
}

std::string URLEncode(const std::string& text) {
    return HLPercentEncode(text, "-._~", false);
}

std::string HLURLDecode(std::string_view text, bool plusAsSpace) {
    std::string result;
    result.reserve(text.size());
    // The plain runs between escapes are copied whole.
    const std::string_view escapes = plusAsSpace ? "%+" : "%";
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = text.find_first_of(escapes, i);
        result.append(text.substr(i, at == std::string_view::npos ? std::string_view::npos : at - i));
        if (at == std::string_view::npos) break;
        i = at;
        const char c = text[i];
        // Both digits must lie within the text; otherwise, as in "5%" or "%zz", the % is copied
        // alone below and the scan goes on behind it.
        if (c == '%' && i + 2 < text.size()) {
            const int high = HexDigitValue(text[i + 1]);
            const int low = HexDigitValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                result += static_cast<char>(high * 16 + low);
                i += 3;
                continue;
            }
        }
        result += c == '+' ? ' ' : c;
        ++i;
    }
    return result;
}

} // namespace hl
