/*
 * Pins the output of three text codes and checks that decoding restores the input: a 6-bit code
 * without padding, a scrambler with a text key and one with a 16-bit key. Fixed vectors guard the
 * stored form; loops over lengths, keys and seeded random texts guard the way back. The text
 * functions take UTF-8 but work on one 8-bit unit per character, so results are compared with a
 * byte form or with decoded characters. The text-key scrambler can pass its result through the
 * 6-bit code, and its add and xor steps are also tested on their own.
 */
#include "core/qdFuncsScramble.h"

#include "core/HLRunTime.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace hl {
namespace {

// The view carries the length, so the bytes come over without a terminating zero.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> AllByteValues() {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
    return bytes;
}

// A repeated character would let two 6-bit values share one symbol, and decoding could not tell
// them apart.
TEST(Base64Alphabet, HoldsSixtyFourDistinctPrintableCharacters) {
    std::set<char> seen(Base64Alphabet.begin(), Base64Alphabet.end());
    EXPECT_EQ(seen.size(), 64u);
    for (char c : Base64Alphabet) {
        // The cast matters where char is signed: a byte above 127 would otherwise compare as a
        // negative number. The range 33 to 126 leaves out the blank, control characters and DEL.
        EXPECT_GE(static_cast<unsigned char>(c), 33);
        EXPECT_LE(static_cast<unsigned char>(c), 126);
    }
}

// Golden vectors: these texts are stored by every program; they must never change.
TEST(EncodeBytes64, GoldenVectors) {
    // Bits are taken from the highest down, and the last symbol is filled up with zero bits. 0xFF
    // gives 111111 = 63, written "h", then 11 and four zero bits = 48, written "c". Two zero bytes
    // are 16 bits and need three symbols.
    const struct {
        std::vector<std::uint8_t> bytes;
        std::string encoded;
    } cases[] = {
        {{}, ""},
        {{0x00}, "ff"},
        {{0x00, 0x00}, "fff"},
        {{0x00, 0x00, 0x00}, "ffff"},
        {{0xFF}, "hc"},
        {{0xFF, 0xFF, 0xFF}, "hhhh"},
        {Bytes("Hallo Welt"), "I-AMq-9XDLDM6f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(EncodeBytes64(c.bytes), c.encoded);
        EXPECT_EQ(DecodeBytes64(c.encoded), c.bytes);
    }
    const std::string all = EncodeBytes64(AllByteValues());
    // The bytes 0, 1, 2 form the bits 000000 000000 000100 000010, the values 0, 0, 4, 2, written
    // "ff4S".
    EXPECT_EQ(all.substr(0, 16), "ff4SfczAaXVZSzBY");
    EXPECT_EQ(all.size(), 342u); // 2048 bits in 6-bit symbols, no padding
    // 255 bytes fill 340 symbols exactly, so the last byte, 0xFF, starts afresh and ends the text
    // with the same "hc" as the one-byte vector.
    EXPECT_EQ(all.substr(all.size() - 8), "nNhHxGhc");
}

TEST(EncodeBytes64, LengthIsSmallestThatHoldsAllBits) {
    for (std::size_t n = 0; n <= 12; ++n) {
        const std::vector<std::uint8_t> bytes(n, 0xA5);
        // Adding 5 before dividing rounds up: 4 bytes are 32 bits, (32 + 5) / 6 = 6 symbols, of
        // which the last carries two data bits.
        EXPECT_EQ(EncodeBytes64(bytes).size(), (8 * n + 5) / 6) << n;
    }
}

TEST(EncodeBytes64, CountLimitsTheEncodedBytes) {
    const std::vector<std::uint8_t> bytes = Bytes("Hallo Welt");
    const struct {
        // A count of 0 means no limit, not an empty result, and a count beyond the end is cut to
        // the 10 bytes there are.
        std::size_t count;
        std::string expected;
    } cases[] = {
        {0, EncodeBytes64(Bytes("Hallo Welt"))},
        {5, EncodeBytes64(Bytes("Hallo"))},
        {100, EncodeBytes64(Bytes("Hallo Welt"))},
    };
    for (const auto& c : cases) EXPECT_EQ(EncodeBytes64(bytes, c.count), c.expected) << c.count;
}

TEST(Base64, RoundTripsEveryLengthAndByteValue) {
    // The fixed seed repeats the same bytes on each run, so a failing length can be reproduced.
    std::mt19937 random(7);
    for (std::size_t n = 0; n < 300; ++n) {
        std::vector<std::uint8_t> bytes(n);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        ASSERT_EQ(DecodeBytes64(EncodeBytes64(bytes)), bytes) << n;
        const std::string ansi(bytes.begin(), bytes.end());
        // The string form must agree on the same bytes, including zeros, which is why the text is
        // built from iterators and not from a C string.
        ASSERT_EQ(DecodeAnsi64(EncodeAnsi64(ansi)), ansi) << n;
    }
    EXPECT_EQ(DecodeBytes64(EncodeBytes64(AllByteValues())), AllByteValues());
}

// The second text has 12 characters but 15 UTF-8 bytes. Its code has 16 symbols, 96 bits, so the
// units are characters; coding the bytes would take 20 symbols.
TEST(Encode64, TakesEveryCharacterAsOneUnit) {
    const struct {
        std::string text;
        std::string encoded;
    } cases[] = {
        {"Passwort", "d-AiVx67Vlz"},
        {"geheim \u00E7 \u00E9 \u00E8", "sLDBseCQZTVXjIUB"}, // ç é è: one unit each
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Encode64(c.text), c.encoded);
        EXPECT_EQ(Decode64(c.encoded), c.text);
    }
    // A Latin-1 character and its 8-bit byte give the same code.
    EXPECT_EQ(Encode64("\u00E9"), EncodeAnsi64("\xE9"));
    EXPECT_EQ(DecodeAnsi64(Encode64("\u00E9")), "\xE9");
}

// These inputs do not come back unchanged: the code has 8 bits per unit, so wider characters are
// replaced, and bytes that are no UTF-8 come back as proper two-byte characters.
TEST(Encode64, WideCharactersAndStrayBytesStayWithinTheAlphabet) {
    const struct {
        std::string text;
        std::string decoded;
    } cases[] = {
        {"\u20AC", "?"},         // above 255: written as "?"
        {"a\U0001F600b", "a?b"}, // four-byte sequence: one unit
        {"\xE9", "\u00E9"},      // a Latin-1 byte that is no UTF-8 reads as its character
        {"\xC3", "\u00C3"},      // truncated sequence
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decoded);
        const std::string encoded = Encode64(c.text);
        // A symbol from outside the alphabet would end decoding early and cut the text.
        for (char ch : encoded) EXPECT_NE(Base64Alphabet.find(ch), std::string_view::npos);
        EXPECT_EQ(Decode64(encoded), c.decoded);
    }
}

// The units of any byte text are its characters as DecodeCodePoints reads them, "?" above 255; the appending
// and overwriting forms keep what they must.
TEST(Encode64, AnyTextCodesItsCharactersAsUnits) {
    std::mt19937 random(23);
    // Neighbouring pieces can join: "\xC3" followed by "\x80" is the valid sequence for U+00C0.
    // The expected units are therefore read from the finished text and not collected piece by
    // piece.
    const std::string pieces[] = {"a", "\u00E9", "\u20AC", "\U0001F600", "\xC3", "\xFF", "\x80", "\r\n"};
    for (int round = 0; round < 500; ++round) {
        std::string text;
        for (std::size_t n = random() % 30; n > 0; --n) text += pieces[random() % std::size(pieces)];
        std::string units;
        for (const char32_t cp : DecodeCodePoints(text)) units += static_cast<char>(cp > 0xFF ? U'?' : cp);
        SCOPED_TRACE(text);
        const std::string encoded = Encode64(text);
        EXPECT_EQ(encoded, EncodeAnsi64(units));
        // The leading "x" shows that Encode64To adds to the text it is given, while Decode64To
        // below must replace the longer text completely.
        std::string appended = "x";
        Encode64To(appended, text);
        EXPECT_EQ(appended, "x" + encoded);
        std::string characters; // every unit as the character of its value
        // Without the cast a signed char such as 0xE9 would widen to a huge code point instead of
        // 233.
        for (const char u : units) AppendCodePoint(characters, static_cast<unsigned char>(u));
        std::string decoded = "a longer text that is overwritten";
        Decode64To(decoded, encoded);
        EXPECT_EQ(decoded, characters);
        EXPECT_EQ(Decode64(encoded), characters);
        EXPECT_EQ(DecodeAnsi64(encoded), units);
    }
}

TEST(Decode64, StopsAtTheFirstCharacterOutsideTheAlphabet) {
    const std::string hallo = EncodeAnsi64("Hallo");
    const struct {
        // Bits left over after the last whole unit are dropped. "Hallo" is 40 bits in 7 symbols,
        // so 2 of the 42 bits fall away. The row with the zero byte needs the explicit length 5;
        // "ff" before it holds 12 bits, which give one zero unit and 4 spare bits.
        std::string text;
        std::string decoded;
    } cases[] = {
        {hallo, "Hallo"},
        {hallo + " " + hallo, "Hallo"},
        {hallo + "\r\n" + hallo, "Hallo"},
        {hallo + "=", "Hallo"},
        {" " + hallo, ""},
        {"f", ""}, // 6 bits: no whole unit
        {std::string("ff\0ff", 5), std::string(1, '\0')},
        {"\xFF\xFE", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecodeAnsi64(c.text), c.decoded);
        EXPECT_EQ(DecodeBytes64(c.text), Bytes(c.decoded));
    }
}

TEST(Decode64, ArbitraryInputNeverFails) {
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 40, '\0');
        for (char& ch : text) ch = static_cast<char>(random());
        // n symbols hold at most n * 6 / 8 units, and a unit up to 255 takes at most two UTF-8
        // bytes, so 2 * n is a loose upper bound.
        EXPECT_LE(Decode64(text).size(), text.size() * 2);
        const std::string ansi = DecodeAnsi64(text);
        // The division rounds down like the decoder: 39 symbols are 234 bits, at most 29 whole
        // bytes.
        EXPECT_LE(ansi.size(), text.size() * 6 / 8);
        EXPECT_EQ(DecodeBytes64(text), Bytes(ansi));
    }
}

// --- string scrambler --------------------------------------------------------------------------------

TEST(ScrambleString, GoldenVectors) {
    // The key is added first, then xored. For "sa" with "key": 115 + 107 - 64 + 32 = 190, and 190
    // xor 107 = 213 = 0xD5. Where the xor would give a control character the sum stays: "!" with
    // "4" gives 53, 53 xor 52 = 1, so "5" is written. Changing the order of the steps breaks these
    // vectors.
    const struct {
        std::string text, key;
        bool base64;
        std::string scrambled;
    } cases[] = {
        {"Passwort", "60473", true, "d4-i7qriMnc"},
        {"geheim \u00E7 \u00E9 \u00E8", "60473", true, "IEDZIEG1OO9xiiqZ"},
        {"sa", "key", false, "\u00D5\u00C3"},
        {"Test123!", "60473", false, "\\E\u00B3\u00BCw~s5"},
        {"\u00E7", "9", false, " "}, // c + k - 64 = 224 wraps round to 32 (stays within 8 bits)
        {"", "60473", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ScrambleString(c.text, c.key, c.base64), c.scrambled);
        EXPECT_EQ(UnscrambleString(c.scrambled, c.key, c.base64), c.text);
    }
}

TEST(ScrambleString, RoundTripsEveryCharacterUpTo255WithPrintableKeys) {
    std::string every; // every character 32..255, then again shifted against the key
    // Characters from 128 on are put together as two UTF-8 bytes by hand: 0xE9 gives 0xC0 | 3 =
    // 0xC3 and 0x80 | 0x29 = 0xA9.
    for (char32_t c = 32; c <= 255; ++c)
        every += c < 0x80 ? std::string(1, static_cast<char>(c))
                          : std::string{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    every += "x" + every;
    const std::string keys[] = {"60473", "9", "key", " ", "~", "Abc xyz ~!", "Schl\u00FCssel"};
    for (const std::string& key : keys) {
        for (bool base64 : {false, true}) {
            SCOPED_TRACE(key + (base64 ? " base64" : ""));
            const std::string scrambled = ScrambleString(every, key, base64);
            EXPECT_EQ(UnscrambleString(scrambled, key, base64), every);
        }
    }
}

TEST(ScrambleString, RandomPrintableTextsAndKeysRoundTrip) {
    std::mt19937 random(3);
    for (int round = 0; round < 500; ++round) {
        // The key has 1 to 8 characters; the empty key has a test of its own. Both strings use the
        // 95 printable characters from 32 to 126.
        std::string text(random() % 30, ' '), key(1 + random() % 8, ' ');
        for (char& ch : text) ch = static_cast<char>(32 + random() % 95);
        for (char& ch : key) ch = static_cast<char>(32 + random() % 95);
        const bool base64 = round % 2 == 0;
        ASSERT_EQ(UnscrambleString(ScrambleString(text, key, base64), key, base64), text) << text << " / " << key;
    }
}

TEST(ScrambleString, KeepsControlCharactersAndOutputStaysEightBit) {
    const std::string text = "a\tb\r\nc\u00FF";
    // The largest sum stays in range after a single wrap: 255 + 255 - 64 = 446, less 224 is 222,
    // plus 32 is 254.
    const std::u32string scrambled = ScrambleAddKey(U"a\tb\r\nc\u00FF", U"\u00FF\u00FF");
    EXPECT_EQ(scrambled[1], U'\t');
    EXPECT_EQ(scrambled[3], U'\r');
    EXPECT_EQ(scrambled[4], U'\n');
    for (char32_t c : scrambled) EXPECT_LE(c, 255u);
    EXPECT_EQ(UnscrambleString(ScrambleString(text, "\u00FF", false), "\u00FF", false), text);
}

TEST(ScrambleString, StepsFollowTheKeyPositions) {
    // Expected add step: c + k - 64 + 32 on the ring 32..255; characters up to 31 stay, but use up a key
    // position all the same.
    const struct {
        // One row splits its literal after "\x01", because a hex escape takes in the hex digits
        // that follow and would swallow "AA". That row shows the used-up position: the control
        // character takes "!", so the first "A" meets the second key character and becomes 0x43.
        std::u32string text, key, added;
    } cases[] = {
        {U"AAAA", U"!\"", U"\x42\x43\x42\x43"},
        {U"\x01"
         U"AA",
         U"!\"", U"\x01\x43\x42"},
        {U"\u00FF\u00FF", U"~~", U"\x7D\x7D"}, // 255 + 126 - 64 = 317 - 224 = 93, + 32
        {U"\u0100", U"!", U"\u0100"},          // wider characters are not moved
    };
    for (const auto& c : cases) {
        const std::u32string added = ScrambleAddKey(c.text, c.key);
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(ScrambleSubtractKey(added, c.key), c.text);
        // Xoring twice with the same key must restore the text, so one function serves both
        // directions.
        EXPECT_EQ(ScrambleXorKey(ScrambleXorKey(c.text, c.key), c.key), c.text);
    }
}

// With no key character to apply, the text must pass through, and no key position may be looked
// up. The 6-bit code still works on top of it.
TEST(ScrambleString, EmptyKeyLeavesTheText) {
    EXPECT_EQ(ScrambleString("geheim", "", false), "geheim");
    EXPECT_EQ(UnscrambleString(ScrambleString("geheim", "", true), "", true), "geheim");
}

// --- word-key scrambler ------------------------------------------------------------------------------

TEST(ScrambleWithWordKey, GoldenVectors) {
    // The first character is xored with the high byte of the key: 4711 is 0x1267, and 0x50 xor
    // 0x12 = 0x42, "B". With key 0 the "g" stays but "e" becomes 0xBF, so later characters depend
    // on more than that byte.
    const struct {
        std::string text;
        std::uint16_t key;
        std::string scrambled;
    } cases[] = {
        {"Passwort", 4711, "B\u00E3Y\u00A27\u00DF\u008D\x0F"},
        {"geheim", 0, "g\u00BF\x0C'+Y"},
        {"\u00E7 \u00E9 \u00E8", 65535, "\x18Il\u00F4\u008C"},
        {"", 1234, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ScrambleWithWordKey(c.text, c.key), c.scrambled);
        EXPECT_EQ(UnscrambleWithWordKey(c.scrambled, c.key), c.text);
    }
}

TEST(ScrambleWithWordKey, RoundTripsAndDiffersFromThePassword) {
    const std::string passwords[] = {"a", "Passwort", "geheim123!", "\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF",
                                     std::string(300, 'x')};
    for (const std::string& password : passwords) {
        // The counter is wider than the key on purpose. The last key tried is 65532; the next
        // step, 65659, ends the loop, whereas 16 bits would wrap to 123 and loop forever.
        for (std::uint32_t key = 0; key <= 0xFFFF; key += 127) {
            const auto k = static_cast<std::uint16_t>(key);
            const std::string scrambled = ScrambleWithWordKey(password, k);
            ASSERT_EQ(UnscrambleWithWordKey(scrambled, k), password) << key;
            // The first character is combined with the key's high byte: every key from 256 on changes it.
            if (key >= 256) {
                // Compares characters, not bytes, because the umlauts take two bytes each.
                // Indexing [0] is valid as no password in the list is empty.
                ASSERT_NE(DecodeCodePoints(scrambled)[0], DecodeCodePoints(password)[0]) << key;
            }
        }
    }
    // A key below 256 leaves the first character as it is.
    EXPECT_EQ(ScrambleWithWordKey("a", 255), "a");
}

TEST(ScrambleWithWordKey, UsesTheLowEightBitsOfWideCharacters) {
    // U+0141 has the low byte 0x41 ("A").
    EXPECT_EQ(ScrambleWithWordKey("\u0141", 99), ScrambleWithWordKey("A", 99));
    // The upper bits are lost for good, so such a character comes back as its low byte and not as
    // itself.
    EXPECT_EQ(UnscrambleWithWordKey(ScrambleWithWordKey("\u0141", 99), 99), "A");
}

} // namespace
} // namespace hl
