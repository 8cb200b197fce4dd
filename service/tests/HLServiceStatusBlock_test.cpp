// labels: unit
#include "service/HLServiceStatusBlock.h"

#include "service/tests/HLSharedRecordTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace hl;
namespace O = hl::WebserverInfoOffset;

namespace {

using test::Bytes;
using test::Le32;
using test::Le64;
using test::Short;

// Gives a record whose numbers and texts nearly all differ, so that two swapped fields show up.
// The texts fit their fields and the date-times are exact binary fractions, so the record comes
// back unchanged from a round trip through the bytes. The connection text holds no password, so
// nothing in it gets masked.
THLWebserverInfo Filled() {
    THLWebserverInfo r;
    r.DateTimeCreated = 46010.5;
    r.DateTimeLastWrite = 46010.25;
    r.DateTimeLastCommand = 46009.125;
    r.DateTimeLastError = 46008.75;
    r.IP = "192.168.178.20";
    r.ExternalIP = "203.0.113.7";
    // Four different bytes make the byte order visible: the block must hold 04 03 02 01.
    r.Port = 0x01020304;
    r.CommandCount = 123456;
    r.ErrorCount = 7;
    r.BytesReceived = -2; // wrapped counters stay as they are
    r.BytesSent = 0x7FFFFFFF;
    r.DateTimeStarted = 46000.0625;
    // Login is 2 and SSL is 8, so the offset table expects 10.
    r.Options = kHLWebserverOptionLogin | kHLWebserverOptionSSL;
    r.WebserverUsername = "sync";
    r.WebserverLoginActive = true;
    r.WebserverUseSSL = true;
    r.WebserverEncoding = 2;
    r.Titel = "horasyncsvc";
    r.Version = "1.0.0.1";
    r.Exename = "/opt/horasync/horasyncsvc";
    r.DatabaseInifile = "/opt/horasync/horasync.ini";
    r.Database = "Server=db\r\nDatabase=horasync";
    r.PatchlevelApplication = 93;
    r.PatchlevelDatabase = 92;
    r.REST_API_LEVEL = 12;
    return r;
}

// The writer keeps its block open between calls, so each test has to close it, or the next test
// would start with a block from a memory that is gone. TearDown runs before the fixture's members
// are destroyed, so the close still reaches this test's fake memory.
class HLServiceStatusBlockWriter : public test::SharedBlockTest {
protected:
    void TearDown() override { CloseServiceStatusBlock(); }
};

} // namespace

// Fixes the layout byte by byte. A text field takes one length byte plus its capacity: IP starts
// at 32 and takes 1 + 20 bytes, so ExternalIP starts at 53 and ends at 74, and two zero bytes then
// bring Port to 76. Moving a field breaks every program that reads the block by these offsets.
TEST(HLServiceStatusBlock, FieldsStandAtTheirOffsets) {
    const THLWebserverInfoBytes b = HLWebserverInfoToBytes(Filled());
    struct Row {
        const char* field;
        std::size_t offset;
        Bytes bytes;
    } rows[] = {
        {"DateTimeCreated", 0, Le64(46010.5)},
        {"DateTimeLastWrite", 8, Le64(46010.25)},
        {"DateTimeLastCommand", 16, Le64(46009.125)},
        {"DateTimeLastError", 24, Le64(46008.75)},
        {"IP", 32, Short("192.168.178.20", 20)},
        {"ExternalIP", 53, Short("203.0.113.7", 20)},
        {"gap", 74, {0, 0}},
        {"Port", 76, {0x04, 0x03, 0x02, 0x01}},
        {"CommandCount", 80, Le32(123456)},
        {"ErrorCount", 84, Le32(7)},
        {"BytesReceived", 88, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"BytesSent", 92, Le32(0x7FFFFFFF)},
        {"DateTimeStarted", 96, Le64(46000.0625)},
        {"Options", 104, Le32(10)},
        {"WebserverUsername", 108, Short("sync", 40)},
        {"WebserverPassword", 149, Bytes(41, 0)},
        {"WebserverLoginActive", 190, {1}},
        {"WebserverUseSSL", 191, {1}},
        {"WebserverEncoding", 192, Le32(2)},
        {"Titel", 196, Short("horasyncsvc", 255)},
        {"Version", 452, Short("1.0.0.1", 255)},
        {"Exename", 708, Short("/opt/horasync/horasyncsvc", 255)},
        {"Data", 964, Bytes(256, 0)},
        {"DatabaseInifile", 1220, Short("/opt/horasync/horasync.ini", 255)},
        {"Database", 1476, Short("Server=db\r\nDatabase=horasync", 255)},
        {"PatchlevelApplication", 1732, Le32(93)},
        {"PatchlevelDatabase", 1736, Le32(92)},
        {"REST_API_LEVEL", 1740, Le32(12)},
    };
    // The end of the row before, where the next row has to start. A field left out of the table
    // therefore fails here too.
    std::size_t next = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.field);
        EXPECT_EQ(r.offset, next) << "the fields follow each other without holes";
        // Has to be an ASSERT: the next line builds iterators from these offsets, and going past
        // the end of the block would be undefined.
        ASSERT_LE(r.offset + r.bytes.size(), b.size());
        EXPECT_EQ(Bytes(b.begin() + r.offset, b.begin() + r.offset + r.bytes.size()), r.bytes);
        next = r.offset + r.bytes.size();
    }
    // The last row starts at 1740 and has four bytes, so the record is 1744 bytes long with
    // nothing behind REST_API_LEVEL.
    EXPECT_EQ(next, kHLWebserverInfoSize);
    EXPECT_EQ(O::REST_API_LEVEL + 4, kHLWebserverInfoSize);

    EXPECT_EQ(HLWebserverInfoFromBytes(b), Filled());
    // An all-zero block decodes to a default record. The reader's "no service" answer and the
    // cleared block after a close both rest on this.
    EXPECT_EQ(HLWebserverInfoFromBytes(THLWebserverInfoBytes{}), THLWebserverInfo{});
}

// The capacity counts bytes, not characters, and a character that does not fit whole is dropped.
// With capacity 20, 19 letters and a two-byte character need 21 bytes, so the 19 letters remain;
// with capacity 40, 38 letters leave two bytes, too few for a four-byte character.
TEST(HLServiceStatusBlock, TextsAreCutToTheirFieldsAtWholeCharacters) {
    const std::string ae = "\xC3\xA4"; // two bytes
    struct Row {
        const char* topic;
        std::string text;
        std::size_t capacity;
        std::string stored;
    } rows[] = {
        {"empty", "", 20, ""},
        {"fits", "0.0.0.0", 20, "0.0.0.0"},
        {"exactly full", std::string(20, '1'), 20, std::string(20, '1')},
        {"one too many", std::string(21, '1'), 20, std::string(20, '1')},
        {"character across the end", std::string(19, 'a') + ae, 20, std::string(19, 'a')},
        {"character at the end", std::string(18, 'a') + ae + "b", 20, std::string(18, 'a') + ae},
        {"four-byte character", std::string(38, 'x') + "\xF0\x9F\x98\x80", 40, std::string(38, 'x')},
        {"long path", "/" + std::string(300, 'p'), 255, "/" + std::string(254, 'p')},
        {"umlauts", "Gr" + ae + "n", 255, "Gr" + ae + "n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.topic);
        // Filled with a value other than zero, so that a byte the encoder leaves unwritten behind
        // the text is noticed.
        Bytes field(r.capacity + 1, 0xEE);
        HLPutRecordString(field.data(), r.capacity, r.text);
        EXPECT_EQ(field, Short(r.stored, r.capacity)) << "length byte, text, the rest zero";
        EXPECT_EQ(HLGetRecordString(field.data(), r.capacity), r.stored);
    }

    // The same cut through the whole record: the address has 25 characters and keeps its first 20,
    // and the path of 405 bytes keeps 255, the most a single length byte can state.
    THLWebserverInfo r;
    r.IP = "fe80::1234:5678:9abc:def0"; // longer than the field
    r.Exename = "/opt/" + std::string(400, 'x');
    const THLWebserverInfo back = HLWebserverInfoFromBytes(HLWebserverInfoToBytes(r));
    EXPECT_EQ(back.IP, "fe80::1234:5678:9abc");
    EXPECT_EQ(back.Exename.size(), 255u);
}

// The reader must cope with bytes our encoder would not write. A length of 200 in a field of
// capacity 5 is limited to 5, so nothing behind the field is read. A byte that is not valid UTF-8
// is taken as Latin-1 (FC becomes C3 BC), and letters behind a zero length are ignored.
TEST(HLServiceStatusBlock, ForeignBytesAreReadAsText) {
    struct Row {
        const char* topic;
        Bytes field; // capacity 5
        std::string text;
    } rows[] = {
        {"plain", {3, 'a', 'b', 'c', 0, 0}, "abc"},
        {"utf-8", {2, 0xC3, 0xA4, 0, 0, 0}, "\xC3\xA4"},
        {"latin-1 byte", {3, 'G', 0xFC, 'n', 0, 0}, "G\xC3\xBCn"},
        {"length past the field", {200, 'a', 'b', 'c', 'd', 'e'}, "abcde"},
        {"zero length", {0, 'a', 'b', 0, 0, 0}, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.topic);
        EXPECT_EQ(HLGetRecordString(r.field.data(), 5), r.text);
    }
}

TEST(HLServiceStatusBlock, NumbersAndDateTimes) {
    struct Row {
        // What is put in and what must come out; they differ just for the values that are not
        // finite.
        double value, read;
    } times[] = {
        {0, 0},
        {46010.75, 46010.75},
        {-1.5, -1.5},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    // Not-a-number and infinity come back as 0. A not-a-number is unequal even to itself, so a
    // record holding one could never compare equal to its copy.
    for (const auto& t : times) {
        std::uint8_t at[8];
        HLPutRecordDateTime(at, t.value);
        EXPECT_EQ(HLGetRecordDateTime(at), t.read);
    }
    // Written by hand, lowest byte first, because in the loop above the encoder could already have
    // turned the value into 0. This shows that the reader checks for itself.
    const std::uint8_t nan[8] = {0, 0, 0, 0, 0, 0, 0xF8, 0x7F};
    EXPECT_EQ(HLGetRecordDateTime(nan), 0) << "a foreign not-a-number";

    // The smallest value has only the sign bit set and -1 has all bits set, so a slip in sign or
    // shifting shows.
    for (std::int32_t v : {0, 1, -1, 93, std::numeric_limits<std::int32_t>::min()}) {
        std::uint8_t at[4];
        HLPutRecordInt32(at, v);
        EXPECT_EQ(HLGetRecordInt32(at), v);
    }

    struct Bits {
        bool login, logging, ssl;
        std::int32_t options;
    } bits[] = {{false, false, false, 0},
                {true, false, false, 2},
                {false, true, false, 4},
                {false, false, true, 8},
                {true, true, true, 14}};
    // Each switch has its own bit, and together they add up: 2 + 4 + 8 = 14.
    for (const auto& b : bits) EXPECT_EQ(HLWebserverOptions(b.login, b.logging, b.ssl), b.options);
    THLWebserverInfo info;
    // All four low bits are set, and the round trip must drop the lowest one: 15 becomes 14.
    info.Options = 15;
    EXPECT_EQ(HLWebserverInfoFromBytes(HLWebserverInfoToBytes(info)).Options, 14) << "never the compression bit";
}

// The password in a connection text is masked under both key names, Password and PWD, whether
// semicolons or line breaks part the entries. A text that is already masked stays as it is, so
// masking twice does no harm.
TEST(HLServiceStatusBlock, NoPasswordReachesTheBlock) {
    struct Row {
        std::string connection, stored;
    } rows[] = {
        {"Server=db;Password=geheim;User=sa", "Server=db;Password=******;User=sa"},
        {"Server=db\r\nPWD=geheim\r\nUser=sa", "Server=db\r\nPWD=******\r\nUser=sa"},
        {"Password=******;Server=db", "Password=******;Server=db"},
        {"Server=db", "Server=db"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.connection);
        THLWebserverInfo info = Filled();
        info.Database = r.connection;
        const THLWebserverInfoBytes b = HLWebserverInfoToBytes(info);
        // Searches the whole block and not just the Database field, so a copy of the password in
        // any other field fails as well.
        const std::string all(b.begin(), b.end());
        EXPECT_EQ(all.find("geheim"), std::string::npos);
        EXPECT_EQ(HLWebserverInfoFromBytes(b).Database, r.stored);
        // The password field (41 bytes from 149) and Data (256 bytes from 964) keep their place in
        // the layout but stay zero.
        EXPECT_EQ(Bytes(b.begin() + O::WebserverPassword, b.begin() + O::WebserverLoginActive), Bytes(41, 0));
        EXPECT_EQ(Bytes(b.begin() + O::Data, b.begin() + O::DatabaseInifile), Bytes(256, 0));
    }
}

TEST_F(HLServiceStatusBlockWriter, WriteStampsTheRecordAndReadReturnsIt) {
    THLWebserverInfo read;
    // A value other than the default, so that the comparison below proves the reader resets the
    // caller's record.
    read.Port = 1;
    EXPECT_TRUE(ReadServiceStatusBlock(read)) << "no service: a zero record";
    EXPECT_EQ(read, THLWebserverInfo{});
    EXPECT_EQ(fake.Find(kHLServiceStatusBlockName), nullptr) << "the reader creates no block";

    THLWebserverInfo record = Filled();
    ASSERT_TRUE(WriteServiceStatusBlock(record));
    THLWebserverInfo expected = record;
    // The writer puts in its own time in place of the 46010.25 from Filled(). The comparison can
    // be exact because the fixture's clock stands still.
    expected.DateTimeLastWrite = Now();
    auto content = fake.Find(kHLServiceStatusBlockName);
    ASSERT_NE(content, nullptr);
    const THLWebserverInfoBytes bytes = HLWebserverInfoToBytes(expected);
    // Compares the raw bytes first, so that an error in the writer cannot be hidden by a matching
    // one in the reader.
    EXPECT_EQ(content->Bytes, Bytes(bytes.begin(), bytes.end()));

    EXPECT_TRUE(ReadServiceStatusBlock(read));
    EXPECT_EQ(read, expected);

    record.CommandCount = 99;
    ASSERT_TRUE(WriteServiceStatusBlock(record));
    EXPECT_TRUE(ReadServiceStatusBlock(read));
    EXPECT_EQ(read.CommandCount, 99);
    // Two writes but one create: the second write goes into the block that is already open.
    EXPECT_EQ(std::count(fake.FCalls.begin(), fake.FCalls.end(), std::string("create HLMMFNotify")), 1);
}

TEST(HLServiceStatusBlockName, IsTheVariablesValidNameElseTheProgramsOwn) {
    const char* before = std::getenv(kHLServiceStatusBlockVariable);
    // Copied at once, since the text getenv points to may change with the setenv calls below.
    // Afterwards the pointer only tells whether the variable was set.
    const std::string kept = before ? before : "";
    struct Row {
        const char* value; // null: not set
        const char* name;
    } rows[] = {
        {nullptr, "HLMMFNotify"},    {"HLMMFNotify-test-4711", "HLMMFNotify-test-4711"},
        {"", "HLMMFNotify"},         {"/HLMMFNotify", "HLMMFNotify"},
        {"../other", "HLMMFNotify"}, {".hidden", "HLMMFNotify"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value ? r.value : "(not set)");
        if (r.value)
            ::setenv(kHLServiceStatusBlockVariable, r.value, 1);
        else
            ::unsetenv(kHLServiceStatusBlockVariable);
        // The name is worked out anew at each call, so a changed variable takes effect at once. An
        // empty name, one with a slash and one with a leading dot fall back to the program's own
        // name.
        EXPECT_EQ(HLServiceStatusBlockName(), r.name);
    }
    // Puts the variable back as it was, unset or with its old value, for the tests that follow in
    // this process.
    if (before)
        ::setenv(kHLServiceStatusBlockVariable, kept.c_str(), 1);
    else
        ::unsetenv(kHLServiceStatusBlockVariable);
}

TEST_F(HLServiceStatusBlockWriter, ReaderShowsNothingWithoutAServerAddress) {
    struct Row {
        const char* topic;
        THLWebserverInfo record;
        bool othersMayWrite;
        bool seen;
    } rows[] = {
        {"full", Filled(), false, true},
        {"no address",
         [] {
             auto r = Filled();
             r.IP.clear();
             return r;
         }(),
         false, false},
        {"all addresses",
         [] {
             auto r = Filled();
             r.IP = "0.0.0.0";
             return r;
         }(),
         false, true},
        {"writable by others", Filled(), true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.topic);
        const THLWebserverInfoBytes bytes = HLWebserverInfoToBytes(r.record);
        // Put straight into the memory, past the writer, so no write time is stamped and the
        // record must come back exactly as given.
        fake.Put(kHLServiceStatusBlockName, Bytes(bytes.begin(), bytes.end()), r.othersMayWrite);
        THLWebserverInfo read;
        EXPECT_TRUE(ReadServiceStatusBlock(read));
        EXPECT_EQ(read, r.seen ? r.record : THLWebserverInfo{});
    }
    // 100 bytes instead of 1744, all of them 1, so any use of the short block would show up in the
    // record.
    fake.Put(kHLServiceStatusBlockName, Bytes(100, 1));
    THLWebserverInfo read;
    EXPECT_TRUE(ReadServiceStatusBlock(read)) << "a block too small";
    EXPECT_EQ(read, THLWebserverInfo{});
}

TEST_F(HLServiceStatusBlockWriter, CloseClearsTheBlockAndTheNextWriteCreatesItAgain) {
    ASSERT_TRUE(WriteServiceStatusBlock(Filled()));
    // Held across the close, this stands for a reader that opened the block earlier and still
    // looks at it after its name is gone.
    auto content = fake.Find(kHLServiceStatusBlockName);
    ASSERT_NE(content, nullptr);
    CloseServiceStatusBlock();
    EXPECT_EQ(content->Bytes, Bytes(kHLWebserverInfoSize, 0)) << "cleared for readers that still hold it";
    EXPECT_EQ(fake.Find(kHLServiceStatusBlockName), nullptr);
    THLWebserverInfo read;
    EXPECT_TRUE(ReadServiceStatusBlock(read));
    EXPECT_EQ(read, THLWebserverInfo{});
    CloseServiceStatusBlock(); // nothing open: nothing happens

    ASSERT_TRUE(WriteServiceStatusBlock(Filled()));
    EXPECT_TRUE(ReadServiceStatusBlock(read));
    EXPECT_EQ(read.IP, "192.168.178.20");
}

// A failed create is not remembered: each write tries again, so the service can publish as soon as
// the memory can be had.
TEST_F(HLServiceStatusBlockWriter, ABlockThatCannotBeCreatedIsTriedAgain) {
    fake.FCreateFails = true;
    EXPECT_FALSE(WriteServiceStatusBlock(Filled()));
    EXPECT_FALSE(WriteServiceStatusBlock(Filled()));
    fake.FCreateFails = false;
    EXPECT_TRUE(WriteServiceStatusBlock(Filled()));
    // Two failed attempts and the one that succeeded make three.
    EXPECT_EQ(std::count(fake.FCalls.begin(), fake.FCalls.end(), std::string("create HLMMFNotify")), 3);
    // With the block already open, a failing write must be reported as well.
    fake.FWriteFails = true;
    EXPECT_FALSE(WriteServiceStatusBlock(Filled()));
}
