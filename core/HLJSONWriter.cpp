#include "core/HLJSONWriter.h"

#include "core/HLRunTime.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace hl {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// The bytes that stand for themselves in a literal: 32 to 127 but the quote and the backslash.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 32; c <= 127; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// The two hex digits of every byte value.
constexpr auto kHexPairs = [] {
    std::array<char, 512> pairs{};
    for (std::size_t b = 0; b < 256; ++b) {
        pairs[2 * b] = kHex[b >> 4];
        pairs[2 * b + 1] = kHex[b & 15];
    }
    return pairs;
}();

inline char* PutUnit(char* to, unsigned unit) {
    to[0] = '\\';
    to[1] = 'u';
    std::memcpy(to + 2, &kHexPairs[2 * ((unit >> 8) & 255)], 2);
    std::memcpy(to + 4, &kHexPairs[2 * (unit & 255)], 2);
    return to + 6;
}

// Writes the literal's content for the characters that start in bytes[i, limit) to `to`, at most six characters
// for every byte (twelve for the four of a sequence above U+FFFF); a sequence may end beyond limit. Answers the
// index after the last character written.
std::size_t QuoteSome(const unsigned char* bytes, std::size_t n, std::size_t i, std::size_t limit, char*& to) {
    while (i < limit) {
        const unsigned char c = bytes[i];
        if (kPlain[c]) {
            *to++ = static_cast<char>(c);
            ++i;
            continue;
        }
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                *to++ = '\\';
                *to++ = static_cast<char>(c);
            } else {
                to = PutUnit(to, c);
            }
            ++i;
            continue;
        }
        // A two-byte sequence (the accented letters) is always well-formed with a continuation byte.
        if (c >= 0xC2 && c <= 0xDF && i + 1 < n && (bytes[i + 1] & 0xC0) == 0x80) {
            to = PutUnit(to, ((c & 0x1Fu) << 6) | (bytes[i + 1] & 0x3Fu));
            i += 2;
            continue;
        }
        char32_t cp = 0;
        const int length = Utf8SequenceLength(std::string_view(reinterpret_cast<const char*>(bytes), n), i, cp);
        if (length == 0) {
            to = PutUnit(to, 0xFFFD);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            to = PutUnit(PutUnit(to, 0xD800 + static_cast<unsigned>(cp >> 10)),
                         0xDC00 + static_cast<unsigned>(cp & 0x3FF));
        } else {
            to = PutUnit(to, static_cast<unsigned>(cp));
        }
        i += static_cast<std::size_t>(length);
    }
    return i;
}

// The bytes of the text read per piece: the piece's room is made at once, the unused rest cut off after.
constexpr std::size_t kPiece = 512;

} // namespace

void HLJSONQuoteTo(std::string& out, std::string_view text) {
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    // a text of characters that stand for themselves (names, keys, most values) is copied at once
    const std::size_t plain = HLJSONPlainLength(text.data(), text.data() + n, true);
    out += '"';
    out.append(text.data(), plain);
    for (std::size_t i = plain; i < n;) {
        const std::size_t at = out.size();
        const std::size_t piece = std::min(n - i, kPiece);
        out.resize(at + 6 * (piece + 3));
        char* to = out.data() + at;
        i = QuoteSome(bytes, n, i, i + piece, to);
        out.resize(static_cast<std::size_t>(to - out.data()));
    }
    out += '"';
}

std::string HLJSONQuote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    HLJSONQuoteTo(out, text);
    return out;
}

void HLJSONNumberTo(std::string& out, double value) {
    // "-0" would read back as the integer 0: a negative zero is written as that 0
    if (value == 0) value = 0;
    char buffer[32];
    const auto [ptr, ec] = std::isfinite(value) ? std::to_chars(buffer, buffer + sizeof buffer, value)
                                                : std::to_chars_result{buffer, std::errc::invalid_argument};
    if (ec == std::errc())
        out.append(buffer, static_cast<std::size_t>(ptr - buffer));
    else
        out += '0';
}

std::string HLJSONNumber(double value) {
    std::string out;
    HLJSONNumberTo(out, value);
    return out;
}

} // namespace hl
