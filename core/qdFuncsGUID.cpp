#include "core/qdFuncsGUID.h"

#include "core/HLRunTime.h"
#include "core/qdStringChars.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <random>

namespace hl {

namespace {

// Which bytes are hexadecimal digits: identifiers are checked on every request, one look-up per character.
constexpr std::array<bool, 256> kHexDigits = [] {
    std::array<bool, 256> digits{};
    for (unsigned c = 0; c < digits.size(); ++c)
        digits[c] = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    return digits;
}();

bool IsHexDigit(char c) {
    return kHexDigits[static_cast<unsigned char>(c)];
}

// Exactly "8-4-4-4-12" with hexadecimal digits.
bool IsDashedGuidForm(std::string_view text) {
    constexpr std::string_view form = "01234567-0123-0123-0123-0123456789ab";
    if (text.size() != form.size()) return false;
    for (std::size_t i = 0; i < form.size(); ++i)
        if (form[i] == '-' ? text[i] != '-' : !IsHexDigit(text[i])) return false;
    return true;
}

// Exactly "{8-4-4-4-12}" with hexadecimal digits.
bool IsBracedGuidForm(std::string_view text) {
    return text.size() == 38 && text.front() == '{' && text.back() == '}' && IsDashedGuidForm(text.substr(1, 36));
}

void FillRandom(std::array<std::uint8_t, 16>& bytes) {
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            break;
        }
    }
    if (got < bytes.size()) { // no kernel source: the library's random device
        std::random_device device;
        for (std::size_t i = got; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(device());
    }
}

} // namespace

std::string CreateGUIDString() {
    std::array<std::uint8_t, 16> b{};
    FillRandom(b);
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string out = "{";
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out += IntToHex(b[i], 2);
    }
    out.push_back('}');
    return out;
}

bool IsValidGUID(std::string_view text, bool expand) {
    if (text.empty()) return false;
    std::string_view part = text.substr(0, text.find(';'));
    if (!expand) return IsBracedGuidForm(part);
    // The forms that ExpandGUID completes, checked where they are: 32 digits, or the 36 characters of the groups
    // with their dashes. Any other text stays as it is, and a text with other characters than ASCII is no form.
    if (part.size() == 32) return std::all_of(part.begin(), part.end(), IsHexDigit);
    if (part.size() == 36) return IsDashedGuidForm(part);
    return IsBracedGuidForm(part);
}

bool HLIsStrictGUID(std::string_view text) {
    return IsBracedGuidForm(text);
}

std::string ExpandGUID(std::string_view text) {
    // An identifier of ASCII characters (every one that is valid) has its characters as its bytes.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        if (text.size() != 32 && text.size() != 36) return std::string(text);
        std::string out;
        out.reserve(38);
        out += '{';
        if (text.size() == 36) {
            out.append(text);
        } else {
            // the groups of 8, 4, 4, 4 and 12 digits
            out.append(text.substr(0, 8));
            for (std::size_t at : {8, 12, 16}) {
                out += '-';
                out.append(text.substr(at, 4));
            }
            out += '-';
            out.append(text.substr(20));
        }
        out += '}';
        return out;
    }
    std::u32string cps = DecodeCodePoints(text);
    if (cps.size() != 32 && cps.size() != 36) return std::string(text);
    if (cps.size() == 32) {
        for (std::size_t at : {20, 16, 12, 8}) cps.insert(at, 1, U'-');
    }
    if (cps.size() == 36) cps = U"{" + cps + U"}";
    return EncodeCodePoints(cps);
}

std::string CompressGUID(std::string_view text) {
    return StripGUIDBraces(text, true);
}

std::string StripGUIDBraces(std::string_view text, bool dashes) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '{' || c == '}' || (dashes && c == '-')) continue;
        out.push_back(c);
    }
    return out;
}

std::string GetSpecialGUID(int digit) {
    const std::string zero(HLAllZeroGuid);
    if (digit <= 0) return zero;
    const std::string digitText = IntToStr(digit);
    std::string out;
    for (char c : zero) {
        if (c == '0') {
            out += digitText;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace hl
