#pragma once
// The pieces of JSON text that replies are written from, byte for byte the same on every run.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace hl {

// The JSON string literal of the UTF-8 text with every character below 32 and every character above 127 written as
// \uXXXX (surrogate pairs above U+FFFF); a byte that starts no well-formed UTF-8 sequence is U+FFFD.
std::string HLJSONQuote(std::string_view text);
// The same literal appended to out.
void HLJSONQuoteTo(std::string& out, std::string_view text);
// The JSON number of a double (shortest form that reads back the same; non-finite values as 0).
std::string HLJSONNumber(double value);
// The same number appended to out.
void HLJSONNumberTo(std::string& out, double value);

// The number of bytes from begin on that stand for themselves inside a JSON string literal: printable ASCII but the
// quote and the backslash, and DEL too where withDel (literals take it; a name is kept to printable ASCII). Eight bytes
// are tried at once.
inline std::size_t HLJSONPlainLength(const char* begin, const char* end, bool withDel) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const auto hasZero = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    const char* p = begin;
    while (end - p >= 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, sizeof w);
        // a byte of 128 or more, below the blank, the quote, the backslash (and DEL)
        std::uint64_t special =
            (w & highs) | ((w - ones * 0x20) & ~w & highs) | hasZero(w ^ (ones * '"')) | hasZero(w ^ (ones * '\\'));
        if (!withDel) special |= hasZero(w ^ (ones * 0x7F));
        if (special) break;
        p += 8;
    }
    for (; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\' || (c == 0x7F && !withDel)) break;
    }
    return static_cast<std::size_t>(p - begin);
}

} // namespace hl
