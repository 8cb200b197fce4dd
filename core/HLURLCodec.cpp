#include "core/HLURLCodec.h"

#include "core/HLRunTime.h"
#include "core/qdStringChars.h"

namespace hl {

std::string HLPercentEncode(std::string_view text, std::string_view keep, bool spaceAsPlus) {
    std::string result;
    result.reserve(text.size());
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
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            const int high = HexDigitValue(text[i + 1]);
            const int low = HexDigitValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                result += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        result += (c == '+' && plusAsSpace) ? ' ' : c;
    }
    return result;
}

} // namespace hl
