/*
 * Writes a value twice into a fresh table, once through a bound parameter of an insert and once
 * through a row appended to an open query, then reads both rows back and compares them with the
 * original. The row number ties the steps together: case i is stored as rows i and i + 1000, so nr
 * % 1000 finds the case again. The fixture connects, makes the table and drops it afterwards, and
 * a test returns at once where there is no connection. kKind must be defined before the include,
 * because the connection and the column types follow from it.
 */
#pragma once
// Raw bytes and date-times with milliseconds, written through bound parameters and through the editable rows of a
// query and read back unchanged. Included by one test file per database kind, which defines kKind first.
#include "core/HLDateTime.h"
#include "data/HLFuncsDBCore.h"
#include "data/tests/HLFuncsDBCoreSchemaTestKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl::test {
namespace {

// The column types of the kind for raw bytes and for date-times with fractions of a second.
struct TValueColumnTypes {
    const char* Blob;
    const char* DateTime;
};

TValueColumnTypes ValueColumnTypes(THLDBKind kind) {
    switch (kind) {
    case hldbPostgreSQL:
        return {"bytea", "timestamp"};
    case hldbMySQL:
        // A MySQL datetime without a precision keeps whole seconds, so the milliseconds need the
        // (6).
        return {"longblob", "datetime(6)"};
    case hldbFirebird:
        return {"blob sub_type 0", "timestamp"};
    default:
        return {"blob", "datetime"};
    }
}

class HLDBValues : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a connection fTable stays empty and fDrop null, so TearDown has nothing to drop.
        if (!fKind.Connect()) return;
        fTable = RandomTestName("hlval_");
        fDrop = std::make_unique<TDropTables>(fKind.Get(), std::vector<std::string>{fTable});
        const TValueColumnTypes types = ValueColumnTypes(kKind);
        fKind.Exec("create table " + fTable + " (nr integer not null primary key, bl " + types.Blob + ", d " +
                   types.DateTime + ")");
    }
    void TearDown() override { fDrop.reset(); }

    THLADConnection* C() const { return fKind.Get(); }

    // Writes the value of row nr through a bound parameter (set) and row nr + 1000 through Append/Post (assign).
    template <class Set, class Assign> void WriteBothWays(int nr, const char* column, Set set, Assign assign) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        set(p);
        std::int64_t rows = 0;
        // A failed ASSERT leaves only WriteBothWays: the second write is skipped and the calling
        // test goes on with its next case. The row count checked after the loop then shows the
        // gap.
        ASSERT_TRUE(HLDBExecuteParams("insert into " + fTable + " (nr, " + column + ") values (:nr, :" + column + ")",
                                      rows, C(), p));
        // Row numbers start at 0, so nr < 0 matches nothing: the query opens empty and serves only
        // as the editable set for Append.
        auto q = HLDBOpenSql(C(), "select nr, " + std::string(column) + " from " + fTable + " where nr < 0", false);
        q->Append();
        q->FieldByName("nr").SetAsInteger(nr + 1000);
        assign(q->FieldByName(column));
        q->Post();
    }

    // Declared before fDrop and therefore destroyed after it, so the connection outlives the guard
    // that was given it.
    TKindConnection fKind{kKind};
    std::string fTable;
    std::unique_ptr<TDropTables> fDrop;
};

// Keeps failure messages short: "abc" gives x'616263', while the large case gives just "102400
// bytes".
std::string Printable(const std::string& bytes) {
    if (bytes.size() > 40) return std::to_string(bytes.size()) + " bytes";
    static const char* digits = "0123456789abcdef";
    std::string r;
    for (unsigned char c : bytes) {
        r += digits[c >> 4];
        r += digits[c & 15];
    }
    return "x'" + r + "'";
}

TEST_F(HLDBValues, RawBytesReadBackUnchanged) {
    if (!C()) return;
    std::string large(100 * 1024, '\0');
    // i * 7 alone would repeat after 256 bytes. Adding i / 256 shifts the next block by one, so
    // byte 0 is 0 and byte 256 is 1, and a block lost or swapped shows.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    // The explicit lengths matter: without the 2, the text that begins with a zero byte would end
    // before its first character.
    const std::vector<std::string> cases = {
        std::string(),
        "abc",
        std::string("\x00\xFF", 2),
        std::string("\xC3\x28\xA0\xA1\xE2\x28\xA1\xF0\x90\x28\xBC\x80", 12), // invalid UTF-8
        "\\x414243",                                                         // looks like a hex text
        "it's \\ a \"quote\"",
        large,
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(Printable(cases[i]));
        WriteBothWays(
            static_cast<int>(i), "bl", [&](THLDBParams& p) { p.SetBytes("bl", cases[i]); },
            [&](THLDBField& f) { f.SetAsBytes(cases[i]); });
    }
    auto q = HLDBOpenSql(C(), "select nr, bl from " + fTable + " order by nr", false);
    ASSERT_EQ(q->RecordCount(), static_cast<int>(2 * cases.size()));
    EXPECT_EQ(q->FieldByName("bl").DataType(), TFieldType::ftBlob);
    for (; !q->Eof(); q->Next()) {
        const std::size_t i = static_cast<std::size_t>(q->FieldByName("nr").AsInteger() % 1000);
        SCOPED_TRACE(std::to_string(q->FieldByName("nr").AsInteger()) + ": " + Printable(cases[i]));
        const std::string got = q->FieldByName("bl").AsBytes();
        EXPECT_EQ(got.size(), cases[i].size());
        EXPECT_TRUE(got == cases[i]) << Printable(got);
    }
}

TEST_F(HLDBValues, DateTimesKeepTheirMilliseconds) {
    if (!C()) return;
    struct Case {
        int Year, Month, Day, Hour, Minute, Second, Msec;
    };
    // 23:59:59.999 would turn into the next day if the time were rounded up, and 29 February needs
    // the leap day.
    const std::vector<Case> cases = {
        {2026, 12, 19, 9, 50, 48, 0}, {2026, 12, 19, 9, 50, 48, 123},  {2024, 2, 29, 12, 0, 0, 1},
        {2024, 2, 29, 12, 0, 0, 999}, {2025, 12, 31, 23, 59, 59, 999}, {2024, 3, 1, 0, 0, 0, 0},
        {1899, 12, 30, 0, 0, 0, 0},   {1970, 1, 1, 0, 0, 0, 500},
    };
    auto text = [](const Case& c) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", c.Year, c.Month, c.Day, c.Hour, c.Minute,
                      c.Second, c.Msec);
        return std::string(buf);
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(text(c));
        const TDateTime value = EncodeDateTime(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second, c.Msec);
        WriteBothWays(
            static_cast<int>(i), "d", [&](THLDBParams& p) { p.SetDateTime("d", value); },
            [&](THLDBField& f) { f.SetAsDateTime(value); });
    }
    auto q = HLDBOpenSql(C(), "select nr, d from " + fTable + " order by nr", false);
    ASSERT_EQ(q->RecordCount(), static_cast<int>(2 * cases.size()));
    // SQLite has no date-time storage type of its own, so the field may report another type there.
    // Its value must still read as a date-time.
    EXPECT_TRUE(IsDateTimeFieldType(q->FieldByName("d").DataType()) || kKind == hldbSQLite);
    for (; !q->Eof(); q->Next()) {
        const Case& c = cases[static_cast<std::size_t>(q->FieldByName("nr").AsInteger() % 1000)];
        SCOPED_TRACE(std::to_string(q->FieldByName("nr").AsInteger()) + ": " + text(c));
        Case got{};
        DecodeDateTime(q->FieldByName("d").AsDateTime(), got.Year, got.Month, got.Day, got.Hour, got.Minute, got.Second,
                       got.Msec);
        // The decoded parts are compared, not the date-time numbers, so a tiny difference in the
        // fraction of a day does not count as long as the millisecond is the same.
        EXPECT_EQ(text(got), text(c));
    }
}

} // namespace
} // namespace hl::test
