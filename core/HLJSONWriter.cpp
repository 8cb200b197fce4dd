#include "core/HLJSONWriter.h"

#include "core/HLRunTime.h"

#include <array>
#include <charconv>
#include <cmath>

namespace hl {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// The bytes that stand for themselves in a literal: printable ASCII but the quote and the backslash.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 32; c < 127; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

char* PutUnit(char* to, unsigned unit) {
    *to++ = '\\';
    *to++ = 'u';
    *to++ = kHex[(unit >> 12) & 15];
    *to++ = kHex[(unit >> 8) & 15];
    *to++ = kHex[(unit >> 4) & 15];
    *to++ = kHex[unit & 15];
    return to;
}

void AppendUnit(std::string& out, unsigned unit) {
    char escape[6];
    out.append(escape, static_cast<std::size_t>(PutUnit(escape, unit) - escape));
}

} // namespace

void HLJSONQuoteTo(std::string& out, std::string_view text) {
    out += '"';
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // a run of characters that stand for themselves is copied at once
        std::size_t plain = i;
        while (plain < n && kPlain[bytes[plain]]) ++plain;
        out.append(text.data() + i, plain - i);
        i = plain;
        if (i == n) break;
        const unsigned char c = bytes[i];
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
        // A two-byte sequence (the accented letters) is always well-formed with a continuation byte.
        if (c >= 0xC2 && c <= 0xDF && i + 1 < n && (bytes[i + 1] & 0xC0) == 0x80) {
            AppendUnit(out, ((c & 0x1Fu) << 6) | (bytes[i + 1] & 0x3Fu));
            i += 2;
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
            char pair[12];
            PutUnit(PutUnit(pair, 0xD800 + static_cast<unsigned>(cp >> 10)),
                    0xDC00 + static_cast<unsigned>(cp & 0x3FF));
            out.append(pair, sizeof pair);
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
