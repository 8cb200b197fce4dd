/*
 * Sends bytes through the compression functions and back, between files, streams and strings, and
 * checks that the same bytes return. The file tests work in a temporary folder and use contents
 * sized around the block limits, along with gzip data produced directly by zlib. Missing files and
 * damaged data must end in exceptions. The text tests stay in memory and add the encoding,
 * including the retry as UTF-16 and the check that tells whether a text was read in the right
 * encoding.
 */
#include "core/qdFuncsZlib.h"

#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <vector>

namespace hl {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

class ZlibFiles : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return fDir / name; }
    test::TempDir fDir{"hl_zlib_"};
};

// A fixed seed gives the same bytes in every run. Random bytes hardly shrink, so the packed data
// is about as long as the source and crosses block limits as well.
std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
}

// A gzip file made by zlib itself, as other tools write them.
std::string Gzip(const std::string& bytes) {
    z_stream zs{};
    // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer instead
    // of its own format.
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest possible result for this input, so a single call with
    // Z_FINISH can complete the stream.
    std::string out(deflateBound(&zs, bytes.size()) + 32, '\0');
    // The cast is needed because zlib declares the input pointer without const; deflate does not
    // change the input.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    // Cuts the buffer, which was sized for the worst case, to the bytes actually written.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

struct TFileContent {
    const char* name;
    std::string content;
};

// Made on first use rather than at the program's start: the test program holds many files' tests, and every test
// runs in a process of its own.
const std::vector<TFileContent>& FileContents() {
    // The sizes lie on and just beyond the limits: nothing, exactly 655360, one byte more, 1048576
    // plus one, and 3 * 655360 + 17 = 1966097, which ends in a partly filled block.
    static const std::vector<TFileContent> contents = {
        {"empty", ""},
        {"text", "Hallo Welt\r\n"},
        {"one inflate block", std::string(655360, 'a')},
        {"inflate block plus one", RandomBytes(655361, 2)},
        {"compress block plus one", RandomBytes(1048577, 3)},
        {"several blocks", std::string(3 * 655360 + 17, 'q')},
    };
    return contents;
}

TEST_F(ZlibFiles, CompressFileRoundTripsAtEveryLevel) {
    for (const auto& c : FileContents()) {
        for (TZCompressionLevel level : {zcNone, zcFastest, zcDefault, zcMax}) {
            SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(level));
            // The three file names are reused in each round, so the functions also have to replace
            // files that already exist.
            WriteFile(Path("source"), c.content);
            CompressFile(Path("source"), Path("packed"), level);
            const std::string packed = ReadFile(Path("packed"));
            // Two header bytes and a four-byte checksum are the least a zlib stream can have. The
            // assertion also guards the access to the first byte below.
            ASSERT_GE(packed.size(), 6u);
            EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78); // zlib header
            DecompressFile(Path("packed"), Path("unpacked"));
            // Compared inside EXPECT_TRUE, so a failure does not print contents of more than a
            // megabyte.
            EXPECT_TRUE(ReadFile(Path("unpacked")) == c.content);
        }
    }
}

TEST_F(ZlibFiles, GzipFilesAndStreamsInflate) {
    // 700005 bytes, more than one inflate block of 655360, so inflating has to go on over a block
    // limit.
    const std::string content = "gzip " + RandomBytes(700000, 5);
    WriteFile(Path("file.gz"), Gzip(content));
    DecompressFile(Path("file.gz"), Path("out"));
    EXPECT_TRUE(ReadFile(Path("out")) == content);

    std::stringstream stream;
    DecompressFileToStream(Path("file.gz"), stream);
    EXPECT_TRUE(stream.str() == content);

    std::stringstream gz(Gzip(content));
    DecompressStreamToFile(gz, Path("out2"));
    EXPECT_TRUE(ReadFile(Path("out2")) == content);
}

TEST_F(ZlibFiles, StreamOperationsWriteAtThePositionAndRewind) {
    const std::string content = RandomBytes(100000, 9) + std::string(100000, 'z');
    WriteFile(Path("source"), content);

    std::stringstream packed;
    // Moves the write position to 4; the compressed data must follow there and leave these bytes
    // alone.
    packed << "HEAD";
    CompressFileToStream(Path("source"), packed, zcMax);
    // The read position is back at the start of the whole stream, not at the start of the
    // compressed part.
    EXPECT_EQ(packed.tellg(), 0);
    const std::string all = packed.str();
    ASSERT_EQ(all.substr(0, 4), "HEAD");
    // Without the four bytes of "HEAD" the stream begins with the zlib header, as inflating
    // expects.
    std::stringstream compressed(all.substr(4));

    std::stringstream inflated;
    inflated << "PRE";
    compressed.seekg(50); // inflating always starts at the source's start
    DecompressStreamToStream(compressed, inflated);
    EXPECT_EQ(inflated.tellg(), 0);
    EXPECT_TRUE(inflated.str() == "PRE" + content);

    // Reads the same source a second time without rewinding it here, which works because inflating
    // goes back to the start itself.
    DecompressStreamToFile(compressed, Path("out"));
    EXPECT_TRUE(ReadFile(Path("out")) == content);

    WriteFile(Path("packed"), all.substr(4));
    std::stringstream fromFile;
    DecompressFileToStream(Path("packed"), fromFile);
    EXPECT_TRUE(fromFile.str() == content);
}

TEST_F(ZlibFiles, FileSystemErrorsRaise) {
    EXPECT_THROW(CompressFile(Path("missing"), Path("t"), zcDefault), Exception);
    EXPECT_THROW(DecompressFile(Path("missing"), Path("t")), Exception);
    WriteFile(Path("source"), "abc");
    // The source exists at this point, so the error can come only from the target's missing
    // folder.
    EXPECT_THROW(CompressFile(Path("source"), Path("no/such/folder/t")), Exception);
    std::stringstream stream;
    EXPECT_THROW(CompressFileToStream(Path("missing"), stream), Exception);
    // The same call was already required to throw above; here the message is checked for the name
    // of the file.
    try {
        DecompressFile(Path("missing"), Path("t"));
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos) << e.what();
    }
}

TEST_F(ZlibFiles, DamagedDataRaisesAClearError) {
    // Texts are packed in the zlib format, so the result can serve as the content of a packed
    // file.
    const std::string good = CompressText(std::string(5000, 'x') + "end", TZTextEncoding::Utf8);
    std::string flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x55);
    // Cutting five bytes removes the four-byte checksum and the last byte of the data. Changing
    // one bit of the last byte leaves the data itself intact, so just the checksum comparison can
    // notice it.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"no zlib data", "this is plain text"},
        {"truncated", good.substr(0, good.size() - 5)},
        {"header only", good.substr(0, 2)},
        {"flipped byte", flipped},
        {"bad checksum", good.substr(0, good.size() - 1) + static_cast<char>(good.back() ^ 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Path("bad"), c.bytes);
        try {
            DecompressFile(Path("bad"), Path("out"));
            ADD_FAILURE() << "no error";
        } catch (const EZDecompressionError& e) {
            // rfind with position 0 looks at the beginning only, so this checks that the message
            // starts with the prefix.
            EXPECT_EQ(std::string(e.what()).rfind("Decompression error: ", 0), 0u) << e.what();
        }
        // The stream functions must report the same damage with the same exception type.
        std::stringstream in(c.bytes), out;
        EXPECT_THROW(DecompressStreamToStream(in, out), EZDecompressionError);
    }
}

// --- texts -------------------------------------------------------------------------------------------

TEST(CompressText, EmptyTextIsTheEightByteStreamOfNoData) {
    const std::string packed = CompressText("", TZTextEncoding::Ansi);
    // The explicit length is needed because the literal contains zero bytes and would otherwise
    // end at the first of them.
    EXPECT_EQ(packed, std::string("\x78\x9C\x03\x00\x00\x00\x00\x01", 8));
    EXPECT_EQ(DecompressText(packed, TZTextEncoding::Ansi), "");
}

TEST(CompressText, RoundTripsInEveryEncoding) {
    // The ANSI text keeps to characters the code page has. U+1F600 lies above the 16-bit range and
    // takes two units in UTF-16. The single "\r" line ends must return unchanged.
    const struct {
        std::string text;
        TZTextEncoding encoding;
    } cases[] = {
        {"[Config]\rName=M\u00FCller \u20AC\r", TZTextEncoding::Ansi},
        {"[Config]\rName=M\u00FCller \u20AC \u4E2D \U0001F600\r", TZTextEncoding::Utf16},
        {"[Config]\rName=M\u00FCller \u20AC \u4E2D \U0001F600\r", TZTextEncoding::Utf8},
        {std::string(200000, 'A'), TZTextEncoding::Utf16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 30));
        EXPECT_EQ(DecompressText(CompressText(c.text, c.encoding), c.encoding), c.text);
        // Unpacking takes no level: data stored with zcNone is read by the same call.
        EXPECT_EQ(DecompressText(CompressTextLevel(c.text, zcNone, c.encoding), c.encoding), c.text);
    }
}

TEST(CompressText, AnsiTextsRoundTripAlsoWhenTheCompressedBytesHoldEveryValue) {
    std::mt19937 random(23);
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        // Printable Latin-1: 32..126 and 160..255.
        const int r = static_cast<int>(random() % 191);
        // There are 95 values from 32 to 126 and 96 from 160 to 255, together 191. So r = 94 gives
        // 126, r = 95 gives 160 and r = 190 gives 255.
        const int c = r < 95 ? 32 + r : 160 + (r - 95);
        if (c < 0x80) {
            text.push_back(static_cast<char>(c));
        } else {
            // From 0x80 on, a character takes two bytes in UTF-8: 0xFC becomes 0xC3 0xBC.
            text.push_back(static_cast<char>(0xC0 | (c >> 6)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    const std::string packed = CompressText(text, TZTextEncoding::Ansi);
    // Makes sure the sample really covers all byte values, zero included; a shorter text or
    // another seed might not.
    EXPECT_EQ(std::set<char>(packed.begin(), packed.end()).size(), 256u);
    EXPECT_EQ(DecompressText(packed, TZTextEncoding::Ansi), text);
}

TEST(CompressText, AnsiLosesOnlyWhatTheCodePageCannotHold) {
    // A character outside the code page becomes one question mark, and its neighbours stay.
    EXPECT_EQ(DecompressText(CompressText("a\u4E2Db", TZTextEncoding::Ansi), TZTextEncoding::Ansi), "a?b");
}

TEST(DecompressText, FallsBackToUtf16) {
    const std::string text = "[Config]\rName=x\r";
    const std::string packed = CompressText(text, TZTextEncoding::Utf16);
    // Read as ANSI the text has the character 0 in second place.
    const std::string asAnsi = DecompressText(packed, TZTextEncoding::Ansi);
    // Reading with the wrong encoding raises no error here, so LooksDecoded is what tells a caller
    // to try UTF-16.
    EXPECT_FALSE(LooksDecoded(asAnsi));
    const std::string asUtf16 = DecompressText(packed, TZTextEncoding::Utf16);
    EXPECT_TRUE(LooksDecoded(asUtf16));
    EXPECT_EQ(asUtf16, text);
    // Invalid UTF-8 after inflating fails the first attempt; the second reads the bytes as UTF-16.
    const std::string notUtf8 = CompressText(std::string("\xE9\0", 2), TZTextEncoding::Utf8);
    // 0xE9 opens a longer UTF-8 sequence that the zero byte cannot continue. Read as UTF-16 with
    // the low byte first, the two bytes are the character U+00E9.
    EXPECT_EQ(DecompressText(notUtf8, TZTextEncoding::Utf8), "\u00E9");
}

TEST(DecompressText, NonZlibDataFailsTwiceAndRaises) {
    const std::string cases[] = {"plain settings text", "", "\x1F\x8B\x08\x00", std::string("\x78\x9C", 2)};
    for (const std::string& c : cases) {
        // The second attempt changes only the encoding, so data that cannot be inflated fails
        // again and the error reaches the caller.
        EXPECT_THROW(DecompressText(c, TZTextEncoding::Ansi), EZDecompressionError) << c;
    }
    // Texts accept the zlib format only, not gzip.
    EXPECT_THROW(DecompressText(Gzip("abc"), TZTextEncoding::Ansi), EZDecompressionError);
}

TEST(LooksDecoded, ChecksTheSecondCharacter) {
    // Texts with fewer than two characters pass, as there is no second one to check. In the row
    // with U+00E4 and a zero, that character fills two bytes, so the zero is the third byte but
    // the second character.
    const struct {
        std::string text;
        bool expected;
    } cases[] = {
        {"", true},
        {"a", true},
        {"ab", true},
        {std::string("a\0b\0", 4), false},
        {std::string("\0\0", 2), false},
        {std::string("\u00E4\0", 3), false}, // the second character, not the second byte
        {"\u00E4b", true},
    };
    // Prints the size because the texts themselves may contain zero bytes.
    for (const auto& c : cases) EXPECT_EQ(LooksDecoded(c.text), c.expected) << c.text.size();
}

} // namespace
} // namespace hl
