/*
 * Converts task text both ways between the stored form and a plain editor, and turns file paths
 * into link lines. Reading strips RTF and reduces every line break to one line feed; writing
 * builds a small RTF document character by character, for which the UTF-8 input is decoded to code
 * points and written as RTF escapes. The functions keep no state.
 */
#include "screens/tasks/HLTodoText.h"

#include "core/qdFuncsRtf.h"

#include <cstdint>

namespace hl {

namespace {

// The code point of the UTF-8 sequence at i (advanced past it); a broken sequence gives its first byte.
std::uint32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto byte = [&s](std::size_t n) { return static_cast<unsigned char>(s[n]); };
    const unsigned char b = byte(i);
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A lone continuation byte, or a sequence cut off by the end of the string, counts as one
    // byte. Every path advances i by at least one, so the caller's loop ends even on broken text.
    if (extra == 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return b;
    }
    // The mask leaves the payload bits of the lead byte: "ä" is C3 A4, so 3 is shifted by 6 and
    // joined with 0x24, giving 0xE4.
    std::uint32_t cp = b & (0x3FU >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + static_cast<std::size_t>(k));
        if ((c & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        cp = (cp << 6) | (c & 0x3FU);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void AppendUnicode(std::string& out, std::uint32_t cp) {
    // RTF takes signed 16-bit numbers: characters beyond the basic plane as their surrogate pair
    const auto one = [&out](std::uint32_t unit) {
        out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(unit))) + "?";
    };
    if (cp > 0xFFFF) {
        cp -= 0x10000;
        one(0xD800 + (cp >> 10));
        one(0xDC00 + (cp & 0x3FF));
    } else {
        one(cp);
    }
}

} // namespace

std::string HLTodoTextForEditor(const std::string& stored) {
    const std::string plain = IsBalancedRtf(stored) ? RtfToPlainText(stored) : stored;
    std::string out;
    out.reserve(plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == '\r') {
            out += '\n';
            if (i + 1 < plain.size() && plain[i + 1] == '\n') ++i;
        } else {
            out += plain[i];
        }
    }
    return out;
}

std::string HLTodoTextForRecord(const std::string& plain, int textformat) {
    // Any format other than 0 and 1 returns the text unchanged, without escaping.
    if (textformat != 0 && textformat != 1) return plain;
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 ";
    for (std::size_t i = 0; i < plain.size();) {
        const char c = plain[i];
        if (c == '\n') {
            out += "\\par\n";
            ++i;
        } else if (c == '\r') {
            // The line feed alone makes the paragraph, so CR LF yields one \par and not two.
            ++i;
        } else if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
            ++i;
        } else if (c == '\t') {
            // The blank ends the control word; without it, letters that follow would be read as
            // part of its name.
            out += "\\tab ";
            ++i;
        } else if (static_cast<unsigned char>(c) < 0x80) {
            out += c;
            ++i;
        } else {
            AppendUnicode(out, NextCodePoint(plain, i));
        }
    }
    out += "}";
    return out;
}

std::string HLTodoFileLinks(const std::vector<std::string>& paths) {
    std::string links;
    for (const std::string& path : paths) {
        links += "file://";
        for (const char c : path) links += c == ' ' ? std::string("%20") : std::string(1, c);
        links += "\n";
    }
    return links;
}

} // namespace hl
