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
// as the last one or two of the last group.
bool HLBase64Decode(std::string_view text, std::string& bytes) {
    std::size_t symbols = 0, pads = 0;
    for (const char c : text) {
        const unsigned char v = kValues[static_cast<unsigned char>(c)];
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
    std::string out(symbols / 4 * 3 - pads, '\0');
    char* to = out.data();
    unsigned group = 0;
    int count = 0;
    for (const char c : text) {
        const unsigned char v = kValues[static_cast<unsigned char>(c)];
        if (v == kSkip) continue;
        group = (group << 6) | (v == kPad ? 0u : v);
        if (++count < 4) continue;
        count = 0;
        *to++ = static_cast<char>((group >> 16) & 255);
        if (to < out.data() + out.size()) *to++ = static_cast<char>((group >> 8) & 255);
        if (to < out.data() + out.size()) *to++ = static_cast<char>(group & 255);
        group = 0;
    }
    bytes = std::move(out);
    return true;
}

} // namespace hl
