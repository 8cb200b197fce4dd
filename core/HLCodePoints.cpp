/*
 * Converts between UTF-8 bytes and code points. Decoding accepts any bytes, so a stray byte comes
 * back from encoding as valid UTF-8 rather than as itself: E9 alone is read as U+00E9 and written
 * as C3 A9.
 */
#include "core/HLCodePoints.h"

namespace hl {

std::u32string DecodeCodePoints(std::string_view text) {
    std::u32string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        char32_t cp = b0;
        std::size_t len = 1;
        // Continuation bytes, C0 and C1 (overlong by nature) and F5 upwards (beyond U+10FFFF)
        // cannot lead a sequence and keep their own value.
        if (b0 >= 0xC2 && b0 <= 0xF4) {
            const std::size_t need = b0 < 0xE0 ? 2 : (b0 < 0xF0 ? 3 : 4);
            // A sequence cut off by the end of the text is read byte by byte.
            if (i + need <= text.size()) {
                char32_t value = b0 & (need == 2 ? 0x1F : (need == 3 ? 0x0F : 0x07));
                bool ok = true;
                for (std::size_t k = 1; k < need && ok; ++k) {
                    const auto b = static_cast<unsigned char>(text[i + k]);
                    ok = (b & 0xC0) == 0x80;
                    // Each continuation byte adds six bits: E2 82 AC runs 0x2, 0x82, 0x20AC.
                    value = (value << 6) | (b & 0x3F);
                }
                // Reject overlong forms, surrogates and values beyond the Unicode range.
                if (ok && need == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) ok = false;
                if (ok && need == 4 && (value < 0x10000 || value > 0x10FFFF)) ok = false;
                if (ok) {
                    cp = value;
                    len = need;
                }
            }
        }
        result.push_back(cp);
        // After a failed sequence len is still 1, so the bytes behind the lead are examined afresh
        // and none is lost.
        i += len;
    }
    return result;
}

void AppendCodePoint(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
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

std::string EncodeCodePoints(const std::u32string& codePoints) {
    std::string out;
    // A lower bound only, since a code point takes one to four bytes.
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) AppendCodePoint(out, cp);
    return out;
}

} // namespace hl
