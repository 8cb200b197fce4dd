#include "core/HLBase64.h"

#include <array>

namespace hl {

namespace {

constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of every symbol; kSkip for the line breaks, kPad for "=", kBad for every other byte.
constexpr unsigned char kSkip = 64, kPad = 65, kBad = 66;
constexpr auto kValues = [] {
    std::array<unsigned char, 256> values{};
    values.fill(kBad);
    for (std::size_t i = 0; i < kBase64.size(); ++i)
        values[static_cast<unsigned char>(kBase64[i])] = static_cast<unsigned char>(i);
    values['\r'] = kSkip;
    values['\n'] = kSkip;
    values['='] = kPad;
    return values;
}();

unsigned Byte(std::string_view bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

// Whether the four bytes from p on are all symbols (no padding, no line break), their 24 bits in group.
inline bool FourSymbols(const char* p, unsigned& group) {
    const unsigned a = kValues[static_cast<unsigned char>(p[0])], b = kValues[static_cast<unsigned char>(p[1])],
                   c = kValues[static_cast<unsigned char>(p[2])], d = kValues[static_cast<unsigned char>(p[3])];
    group = (a << 18) | (b << 12) | (c << 6) | d;
    return (a | b | c | d) < 64;
}

} // namespace

void HLBase64EncodeTo(std::string& out, std::string_view bytes) {
    const std::size_t n = bytes.size();
    const std::size_t at = out.size();
    out.resize(at + (n + 2) / 3 * 4);
    char* to = out.data() + at;
    std::size_t i = 0;
    for (; i + 2 < n; i += 3) {
        const unsigned v = (Byte(bytes, i) << 16) | (Byte(bytes, i + 1) << 8) | Byte(bytes, i + 2);
        *to++ = kBase64[(v >> 18) & 63];
        *to++ = kBase64[(v >> 12) & 63];
        *to++ = kBase64[(v >> 6) & 63];
        *to++ = kBase64[v & 63];
    }
    if (i < n) {
        unsigned v = Byte(bytes, i) << 16;
        if (i + 1 < n) v |= Byte(bytes, i + 1) << 8;
        *to++ = kBase64[(v >> 18) & 63];
        *to++ = kBase64[(v >> 12) & 63];
        *to++ = i + 1 < n ? kBase64[(v >> 6) & 63] : '=';
        *to++ = '=';
    }
}

std::string HLBase64Encode(std::string_view bytes) {
    std::string out;
    HLBase64EncodeTo(out, bytes);
    return out;
}

// Checked whole before anything is written: the symbols without line breaks come in groups of four, "=" only
// as the last one or two of the last group. Both passes take four symbols at once where they can.
bool HLBase64Decode(std::string_view text, std::string& bytes) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    std::size_t symbols = 0, pads = 0;
    unsigned group = 0;
    for (const char* p = begin; p < end;) {
        if ((symbols & 3) == 0 && pads == 0 && end - p >= 4 && FourSymbols(p, group)) {
            symbols += 4;
            p += 4;
            continue;
        }
        const unsigned char v = kValues[static_cast<unsigned char>(*p++)];
        if (v == kSkip) continue;
        if (v == kBad) return false;
        if (v == kPad) {
            if ((symbols & 3) < 2) return false;
            ++pads;
        } else if (pads > 0) {
            return false;
        }
        ++symbols;
    }
    if ((symbols & 3) != 0 || pads > 2) return false;
    // written over bytes at once, unless the text lies in them
    const bool direct = !(begin >= bytes.data() && begin < bytes.data() + bytes.size());
    std::string copy;
    std::string& out = direct ? bytes : copy;
    out.resize(symbols / 4 * 3 - pads);
    char* to = out.data();
    char* const last = to + out.size();
    int count = 0;
    group = 0;
    for (const char* p = begin; p < end;) {
        unsigned four = 0;
        if (count == 0 && last - to >= 3 && end - p >= 4 && FourSymbols(p, four)) {
            *to++ = static_cast<char>((four >> 16) & 255);
            *to++ = static_cast<char>((four >> 8) & 255);
            *to++ = static_cast<char>(four & 255);
            p += 4;
            continue;
        }
        const unsigned char v = kValues[static_cast<unsigned char>(*p++)];
        if (v == kSkip) continue;
        group = (group << 6) | (v == kPad ? 0u : v);
        if (++count < 4) continue;
        count = 0;
        *to++ = static_cast<char>((group >> 16) & 255);
        if (to < last) *to++ = static_cast<char>((group >> 8) & 255);
        if (to < last) *to++ = static_cast<char>(group & 255);
        group = 0;
    }
    if (!direct) bytes = std::move(copy);
    return true;
}

} // namespace hl
