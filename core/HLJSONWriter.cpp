#include "core/HLJSONWriter.h"

#include "core/HLRunTime.h"

#include <charconv>
#include <cmath>

namespace hl {

namespace {

void AppendUnit(std::string& out, unsigned unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    const char escape[6] = {
        '\\', 'u', kHex[(unit >> 12) & 15], kHex[(unit >> 8) & 15], kHex[(unit >> 4) & 15], kHex[unit & 15]};
    out.append(escape, sizeof escape);
}

} // namespace

void HLJSONQuoteTo(std::string& out, std::string_view text) {
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // a run of characters that stand for themselves is copied at once
        std::size_t plain = i;
        while (plain < text.size()) {
            const unsigned char c = static_cast<unsigned char>(text[plain]);
            if (c < 32 || c >= 127 || c == '"' || c == '\\') break;
            ++plain;
        }
        out.append(text.data() + i, plain - i);
        i = plain;
        if (i == text.size()) break;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '"')
                out += "\\\"";
            else if (c == '\\')
                out += "\\\\";
            else
                AppendUnit(out, c);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const int length = Utf8SequenceLength(text, i, cp);
        if (length == 0) {
            AppendUnit(out, 0xFFFD);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            AppendUnit(out, 0xD800 + static_cast<unsigned>(cp >> 10));
            AppendUnit(out, 0xDC00 + static_cast<unsigned>(cp & 0x3FF));
        } else {
            AppendUnit(out, static_cast<unsigned>(cp));
        }
        i += static_cast<std::size_t>(length);
    }
    out += '"';
}

std::string HLJSONQuote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    HLJSONQuoteTo(out, text);
    return out;
}

std::string HLJSONNumber(double value) {
    if (!std::isfinite(value)) return "0";
    char buffer[32];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

} // namespace hl
