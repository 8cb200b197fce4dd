#include "core/qdFuncsScramble.h"

#include "core/HLRunTime.h"

#include <array>

namespace hl {

namespace {

// Symbol value of every character code; -1 for characters outside the alphabet.
constexpr std::array<int, 256> MakeSymbolValues() {
    std::array<int, 256> values{};
    for (int& v : values) v = -1;
    for (std::size_t i = 0; i < Base64Alphabet.size(); ++i)
        values[static_cast<unsigned char>(Base64Alphabet[i])] = static_cast<int>(i);
    return values;
}
constexpr std::array<int, 256> SymbolValues = MakeSymbolValues();

static_assert(Base64Alphabet.size() == 64, "the base-64 alphabet has 64 symbols");
constexpr bool AlphabetIsValid() {
    for (std::size_t i = 0; i < Base64Alphabet.size(); ++i) {
        const auto c = static_cast<unsigned char>(Base64Alphabet[i]);
        if (c < 33 || c > 126) return false;
        if (SymbolValues[c] != static_cast<int>(i)) return false; // a duplicate would map elsewhere
    }
    return true;
}
static_assert(AlphabetIsValid(), "the base-64 alphabet holds 64 distinct printable characters");

// The shared encoder over 8-bit units, appending to out: three units make four symbols.
class TUnitEncoder {
public:
    TUnitEncoder(std::string& out, std::size_t units) : fOut(out) {
        const std::size_t start = out.size();
        out.resize(start + (units * 8 + 5) / 6);
        fTo = out.data() + start;
    }
    // Three units at the start of a group make their four symbols at once.
    bool AtGroup() const { return fPending == 0; }
    void PutGroup(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const std::uint32_t group = (a << 16) | (b << 8) | c;
        fTo[0] = Base64Alphabet[(group >> 18) & 0x3F];
        fTo[1] = Base64Alphabet[(group >> 12) & 0x3F];
        fTo[2] = Base64Alphabet[(group >> 6) & 0x3F];
        fTo[3] = Base64Alphabet[group & 0x3F];
        fTo += 4;
    }
    void Put(std::uint32_t unit) {
        fAcc = (fAcc << 8) | (unit & 0xFF);
        if (++fPending < 3) return;
        *fTo++ = Base64Alphabet[(fAcc >> 18) & 0x3F];
        *fTo++ = Base64Alphabet[(fAcc >> 12) & 0x3F];
        *fTo++ = Base64Alphabet[(fAcc >> 6) & 0x3F];
        *fTo++ = Base64Alphabet[fAcc & 0x3F];
        fAcc = 0;
        fPending = 0;
    }
    // The last one or two units, their last symbol filled with zero bits; the room not used is cut off.
    void Finish() {
        if (fPending == 1) {
            *fTo++ = Base64Alphabet[(fAcc >> 2) & 0x3F];
            *fTo++ = Base64Alphabet[(fAcc << 4) & 0x3F];
        } else if (fPending == 2) {
            *fTo++ = Base64Alphabet[(fAcc >> 10) & 0x3F];
            *fTo++ = Base64Alphabet[(fAcc >> 4) & 0x3F];
            *fTo++ = Base64Alphabet[(fAcc << 2) & 0x3F];
        }
        fOut.resize(static_cast<std::size_t>(fTo - fOut.data()));
    }

private:
    std::string& fOut;
    char* fTo = nullptr;
    std::uint32_t fAcc = 0;
    int fPending = 0;
};

template <class Units> std::string EncodeUnits(const Units& units, std::size_t count) {
    std::string out;
    TUnitEncoder encoder(out, count);
    for (std::size_t i = 0; i < count; ++i) encoder.Put(static_cast<std::uint32_t>(units[i]));
    encoder.Finish();
    return out;
}

// The shared decoder: calls emit(unit) for every decoded 8-bit unit.
template <class Emit> void DecodeUnits(std::string_view text, Emit emit) {
    std::uint32_t acc = 0;
    int pending = 0;
    for (char ch : text) {
        const int value = SymbolValues[static_cast<unsigned char>(ch)];
        if (value < 0) break;
        acc = (acc << 6) | static_cast<std::uint32_t>(value);
        pending += 6;
        if (pending >= 8) {
            pending -= 8;
            emit(static_cast<std::uint8_t>((acc >> pending) & 0xFF));
            acc &= (1u << pending) - 1;
        }
    }
}

// Running key of the word-key scrambler after the scrambled character s (unsigned arithmetic, 16 bits kept).
std::uint16_t NextWordKey(std::uint16_t r, std::uint8_t s) {
    const std::uint32_t next = (std::uint32_t{s} + r) * WordKeyMultiplier + WordKeyAddend;
    return static_cast<std::uint16_t>(next & 0xFFFF);
}

char32_t KeyAt(const std::u32string& key, std::size_t i) {
    return key[i % key.size()];
}

} // namespace

std::string EncodeBytes64(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    if (count == 0 || count > bytes.size()) count = bytes.size();
    return EncodeUnits(bytes, count);
}

std::vector<std::uint8_t> DecodeBytes64(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 6 / 8);
    DecodeUnits(text, [&](std::uint8_t u) { out.push_back(u); });
    return out;
}

// The units are the characters of the text, read as DecodeCodePoints reads them (a byte that starts no
// well-formed sequence is its own unit); only 8-bit units are ever coded, a larger character is "?".
void Encode64To(std::string& out, std::string_view text) {
    TUnitEncoder encoder(out, text.size());
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        if (encoder.AtGroup() && i + 3 <= n && ((bytes[i] | bytes[i + 1] | bytes[i + 2]) & 0x80) == 0) {
            encoder.PutGroup(bytes[i], bytes[i + 1], bytes[i + 2]);
            i += 3;
            continue;
        }
        const unsigned char b = bytes[i];
        if (b >= 0xC2 && b <= 0xDF && i + 1 < n && (bytes[i + 1] & 0xC0) == 0x80) {
            // a two-byte sequence (the accented letters)
            const std::uint32_t cp = ((b & 0x1Fu) << 6) | (bytes[i + 1] & 0x3Fu);
            encoder.Put(cp > 0xFF ? std::uint32_t{'?'} : cp);
            i += 2;
            continue;
        }
        char32_t cp = b;
        const int length = b < 0x80 ? 1 : Utf8SequenceLength(text, i, cp);
        if (length == 0) {
            encoder.Put(b);
            ++i;
        } else {
            encoder.Put(cp > 0xFF ? std::uint32_t{'?'} : static_cast<std::uint32_t>(cp));
            i += static_cast<std::size_t>(length);
        }
    }
    encoder.Finish();
}

std::string Encode64(std::string_view text) {
    std::string out;
    Encode64To(out, text);
    return out;
}

// Every unit is a character of at most two UTF-8 bytes.
void Decode64To(std::string& out, std::string_view text) {
    out.resize(text.size() * 6 / 8 * 2);
    char* to = out.data();
    DecodeUnits(text, [&to](std::uint8_t u) {
        if (u < 0x80) {
            *to++ = static_cast<char>(u);
        } else {
            *to++ = static_cast<char>(0xC0 | (u >> 6));
            *to++ = static_cast<char>(0x80 | (u & 0x3F));
        }
    });
    out.resize(static_cast<std::size_t>(to - out.data()));
}

std::string Decode64(std::string_view text) {
    std::string out;
    Decode64To(out, text);
    return out;
}

std::string EncodeAnsi64(std::string_view text) {
    return EncodeUnits(text, text.size());
}

std::string DecodeAnsi64(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 6 / 8);
    DecodeUnits(text, [&](std::uint8_t u) { out.push_back(static_cast<char>(u)); });
    return out;
}

// Characters 32..255 form a ring of 224 values; the key character moves each one round that ring, so the
// result stays within 8 bits and the subtract step finds every character again.
std::u32string ScrambleAddKey(const std::u32string& text, const std::u32string& key) {
    std::u32string out = text;
    if (key.empty()) return out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char32_t c = out[i];
        if (c <= 31 || c > 255) continue;
        const long b = static_cast<long>(c) + static_cast<long>(KeyAt(key, i)) - 64;
        out[i] = static_cast<char32_t>(((b % 224) + 224) % 224 + 32);
    }
    return out;
}

std::u32string ScrambleSubtractKey(const std::u32string& text, const std::u32string& key) {
    std::u32string out = text;
    if (key.empty()) return out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char32_t c = out[i];
        if (c <= 31 || c > 255) continue;
        const long d = static_cast<long>(c) - static_cast<long>(KeyAt(key, i));
        out[i] = static_cast<char32_t>(((d % 224) + 224) % 224 + 32);
    }
    return out;
}

// Only the low 8 bits of the key character take part, so a character stays on its side of 255; the step
// undoes itself.
std::u32string ScrambleXorKey(const std::u32string& text, const std::u32string& key) {
    std::u32string out = text;
    if (key.empty()) return out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char32_t c = out[i];
        if (c <= 31) continue;
        const char32_t x = c ^ (KeyAt(key, i) & 0xFF);
        if (x > 31) out[i] = x;
    }
    return out;
}

std::string ScrambleString(std::string_view text, std::string_view key, bool base64) {
    const std::u32string k = DecodeCodePoints(key);
    const std::string scrambled = EncodeCodePoints(ScrambleXorKey(ScrambleAddKey(DecodeCodePoints(text), k), k));
    return base64 ? Encode64(scrambled) : scrambled;
}

std::string UnscrambleString(std::string_view text, std::string_view key, bool base64) {
    const std::u32string k = DecodeCodePoints(key);
    const std::u32string units = DecodeCodePoints(base64 ? Decode64(text) : std::string(text));
    return EncodeCodePoints(ScrambleSubtractKey(ScrambleXorKey(units, k), k));
}

std::string ScrambleWithWordKey(std::string_view text, std::uint16_t key) {
    std::uint16_t r = key;
    std::u32string out;
    for (char32_t cp : DecodeCodePoints(text)) {
        const auto s = static_cast<std::uint8_t>((cp & 0xFF) ^ (r >> 8));
        out.push_back(s);
        r = NextWordKey(r, s);
    }
    return EncodeCodePoints(out);
}

std::string UnscrambleWithWordKey(std::string_view text, std::uint16_t key) {
    std::uint16_t r = key;
    std::u32string out;
    for (char32_t cp : DecodeCodePoints(text)) {
        const auto s = static_cast<std::uint8_t>(cp & 0xFF);
        out.push_back(static_cast<std::uint8_t>(s ^ (r >> 8)));
        r = NextWordKey(r, s);
    }
    return EncodeCodePoints(out);
}

} // namespace hl
