/*
 * Creates two small tables in a database of the kind given as test parameter, fills them, writes
 * them to XML and reads them back. A test typically inserts TItem rows, takes a text snapshot with
 * Rows, exports to a file in the fixture's temporary folder, changes or empties the table, imports
 * and compares. The tables are not among the program's own, so the imports pass rights that name
 * them explicitly. The connection, the temporary folder and the recorded dialogs come from the
 * base fixture. Being parameterized, the tests run only where a source file includes this header
 * and instantiates the suite.
 */
#pragma once
// The XML data files on a real database: an export followed by an import gives the same rows (negative numbers,
// NULL against "null", Base64 texts, blobs of every length, date-times), the key-column rule, the last-change
// skip, the rights of the import and the file's own base64 flag. One test file per database kind instantiates
// the suite.
#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"
#include "core/HLRunTime.h"
#include "exchange/qdXMLTables.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hl::test::xmltables {

using hl::test::patchlevel::KindName;
using hl::test::patchlevel::PatchlevelDatabase;

// An empty optional stands for NULL; the key is never NULL. The tests fill this by position, so a
// change in the order of the fields changes the meaning of their initializers. Picture holds raw
// bytes, including zero bytes.
struct TItem {
    std::string Nr;
    std::optional<std::string> Name, Note;
    std::optional<int> Qty;
    std::optional<std::int64_t> Total;
    std::optional<double> Amount, Price;
    std::optional<TDateTime> Created;
    std::optional<std::string> Picture;
    std::optional<TDateTime> LastChange;
};

// The keys have to be GUIDs, because the import refuses a record whose key is not one, such as
// "12".
inline std::string Key(int n) {
    return hl::test::patchlevel::Id(n);
}

// Adds the tables and the export and import helpers to the database fixture. fKind, the test
// parameter, decides the column types.
class XmlTables : public PatchlevelDatabase {
protected:
    void SetUp() override {
        PatchlevelDatabase::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function. Without this
        // check the statements below would run although the database was not prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        const bool pg = fKind == hldbPostgreSQL;
        // The money and blob columns need a different type on PostgreSQL. Insert never fills
        // storniert, so new rows count as not cancelled until a test sets the column.
        Exec(std::string("create table items (item_nr varchar(38) primary key, name varchar(80), note text, qty "
                         "integer, total bigint, amount double precision, price ") +
             (pg ? "numeric(19,4)" : "money") + ", created timestamp, picture " + (pg ? "bytea" : "blob") +
             ", lastchange timestamp, storniert timestamp)");
        Exec("create table users (user_nr varchar(38) primary key, username varchar(40))");
    }

    // Turns an empty optional into a NULL value, so Insert can bind every column whether or not it
    // has a value.
    template <class T> static Variant V(const std::optional<T>& v) { return v ? Variant(*v) : Variant::Null(); }

    void Insert(const TItem& item) {
        THLDBParams p;
        p.Add("nr", Variant(item.Nr));
        p.Add("name", V(item.Name));
        p.Add("note", V(item.Note));
        p.Add("qty", item.Qty ? Variant(*item.Qty) : Variant::Null());
        p.Add("total", item.Total ? Variant(*item.Total) : Variant::Null());
        p.Add("amount", V(item.Amount));
        // Goes through Currency so that the price is bound as a fixed-point amount and not as a
        // binary float.
        p.Add("price", item.Price ? Variant(Currency::FromDouble(*item.Price)) : Variant::Null());
        // A NULL value does not tell its type, so the field type is given along with it here and
        // for the other date and blob columns.
        if (item.Created)
            p.SetDateTime("created", *item.Created);
        else
            p.Add("created", Variant::Null(), TFieldType::ftDateTime);
        if (item.Picture)
            p.SetBytes("picture", *item.Picture);
        else
            p.Add("picture", Variant::Null(), TFieldType::ftBlob);
        if (item.LastChange)
            p.SetDateTime("lastchange", *item.LastChange);
        else
            p.Add("lastchange", Variant::Null(), TFieldType::ftDateTime);
        Exec("insert into items (item_nr, name, note, qty, total, amount, price, created, picture, lastchange) values "
             "(:nr, :name, :note, :qty, :total, :amount, :price, :created, :picture, :lastchange)",
             p);
    }

    // Every row as text, one value per column ("<null>" for NULL), blobs as their bytes in hexadecimal.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        // The fixed order makes two snapshots comparable, since a re-import may store the rows in
        // another order.
        THLDBQueryPtr q = HLDBOpenSql(C(), "select * from items order by item_nr", true);
        for (q->First(); !q->Eof(); q->Next()) {
            std::string row;
            for (int i = 0; i < q->FieldCount(); ++i) {
                const THLDBField& f = q->Fields(i);
                row += f.FieldName() + "=";
                if (f.IsNull()) {
                    row += "<null>";
                } else if (f.DataType() == TFieldType::ftBlob) {
                    // The unsigned type keeps bytes above 0x7f from being sign-extended: the bytes
                    // 00 01 ff give "0001ff".
                    for (const unsigned char c : f.AsBytes()) row += Format("%.2x", static_cast<int>(c));
                } else if (IsDateTimeFieldType(f.DataType())) {
                    row += DateTimeToStr(f.AsDateTime());
                } else if (f.DataType() == TFieldType::ftFloat || f.DataType() == TFieldType::ftCurrency) {
                    row += FloatToStr(f.AsFloat());
                } else {
                    row += f.AsString();
                }
                row += "|";
            }
            rows.push_back(row);
        }
        return rows;
    }

    // The path is passed by reference and the export may change it, so the returned name is the
    // one to read from.
    std::string Export(bool base64, TXMLFileEncoding encoding = TXMLFileEncoding::Utf8) {
        std::string file = *fDir / "items.xml";
        EXPECT_TRUE(ExportTableToXML(*C(), nullptr, "items", "", base64, false, false, "", {}, false, file, encoding));
        return file;
    }

    // The arguments do not say whether the file holds Base64. The import has to take that from the
    // settings in the file.
    bool Import(const std::string& file, bool compareLastchange = false, bool admin = false) {
        THLXMLImportRights rights = Rights();
        rights.Administrator = admin;
        return ImportXMLFile(*C(), file, {}, compareLastchange, true, rights);
    }

    // The fixture's tables stand in for the program's own tables.
    static THLXMLImportRights Rights() {
        // The comparison is exact and in lower case, so a record for "ITEMS" passes only if the
        // import hands the name over in lower case.
        THLXMLImportRights rights;
        rights.OwnTable = [](const std::string& t) { return t == "items" || t == "users"; };
        return rights;
    }

    // Leaves lastchange alone, so the row differs from the file in its name only.
    void SetName(const std::string& nr, const std::string& name) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        p.Add("name", Variant(name));
        Exec("update items set name = :name where item_nr = :nr", p);
    }
};

TEST_P(XmlTables, ExportThenImportGivesTheSameRows) {
    const TDateTime t = EncodeDateTime(2024, 3, 15, 8, 30, 15);
    // Row 1 has markup characters, a euro sign, a line break and a total beyond 32 bits; row 2 is
    // NULL throughout. The pictures of 3, 1, 2 and 4 bytes cover every Base64 padding: none, two,
    // one and again two equal signs. Row 5 adds a float that needs an exponent or many decimals.
    const std::vector<TItem> items = {
        {Key(1), "Müller & <Söhne> €", "two\r\nlines \"quoted\"", -5, -9000000000LL, -1.5, -12.3456, t,
         std::string("\x00\x01\xff", 3), t},
        {Key(2), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt},
        {Key(3), "plain", "x", 0, 0, 0.0, 0.0, EncodeDateTime(1999, 12, 31, 23, 59, 59), std::string("a"), t},
        {Key(4), "b", "y", 42, 7, 1234.5678125, 0.0001, t, std::string("ab"), t},
        {Key(5), "c", "z", 1, 1, 1e-7, 99999.9999, t, std::string("abcd"), t},
    };
    for (const bool base64 : {true, false}) {
        for (const TXMLFileEncoding encoding : {TXMLFileEncoding::Utf8, TXMLFileEncoding::Latin1}) {
            SCOPED_TRACE(std::string("base64 ") + (base64 ? "on" : "off") +
                         (encoding == TXMLFileEncoding::Utf8 ? " UTF-8" : " Latin-1"));
            // Every round inserts the same primary keys, so the rows of the round before have to
            // go first.
            Exec("delete from items");
            for (const TItem& item : items) Insert(item);
            // Taken from the database and not from the list above, so rounding by the column types
            // is the same on both sides.
            const std::vector<std::string> before = Rows();
            const std::string file = Export(base64, encoding);
            Exec("delete from items");
            EXPECT_TRUE(Import(file));
            EXPECT_EQ(Rows(), before);
            // Existing rows are updated back to the file's values.
            SetName(Key(1), "changed");
            // The row exists now, so this import takes the update path. The change dates are
            // equal, and the row is overwritten only because Import leaves the last-change
            // comparison off by default.
            EXPECT_TRUE(Import(file));
            EXPECT_EQ(Rows(), before);
        }
    }
}

TEST_P(XmlTables, FileTextsOfNullEmptyNegativeAndFloats) {
    Insert({Key(1), std::string(), std::nullopt, -3, std::nullopt, -2.5, std::nullopt, std::nullopt, std::nullopt,
            std::nullopt});
    // With German settings a float is normally written with a comma. The file must still contain
    // -2.5, matching the decimal point it declares.
    hl::test::ScopedValue<TFormatSettings> german(FormatSettings, SetFormatSettings, TFormatSettings::German());
    const std::string text = hl::test::ReadFile(Export(false));
    EXPECT_EQ(text.substr(0, text.find("<items>")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<?settings decimalpoint=\".\" date=\"YYYYMMDD\" "
              "time=\"HHMMSS\" base64encoded=\"false\"?>\r\n");
    // In the text columns the empty text is written as "null" and NULL as an empty element, while
    // the NULL number is written as "null". The import reads "null" as NULL and leaves a column
    // with an empty element as it is.
    EXPECT_NE(text.find("<NAME>null</NAME><NOTE/><QTY>-3</QTY><TOTAL>null</TOTAL><AMOUNT>-2.5</AMOUNT>"),
              std::string::npos)
        << text;
    // The empty text comes back as NULL; the NULL text column is not touched.
    Exec("delete from items");
    // The new row has the same key but other values, so the result shows which columns the import
    // wrote: the name becomes NULL, the note stays and the quantity goes from 1 to -3.
    Insert({Key(1), "kept?", "kept", 1, 1, 1.0, 1.0, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_TRUE(Import(*fDir / "items.xml"));
    EXPECT_EQ(Count("select count(*) from items where name is null and note = 'kept' and qty = -3"), 1);
}

TEST_P(XmlTables, LastChangeSkipsRowsThatAreAsNewOrNewer) {
    const TDateTime t = EncodeDateTime(2024, 5, 1, 12, 0, 0);
    Insert({Key(1), "file", "", 1, 1, 1.0, 1.0, std::nullopt, std::nullopt, t});
    const std::string file = Export(true);
    struct Case {
        const char* what;
        // TDateTime counts in days, so t + 1 is noon on 2 May and t - 1 noon on 30 April.
        TDateTime stored;
        const char* expectedName;
    } cases[] = {
        {"same", t, "db"},
        {"newer in the database", t + 1, "db"},
        {"older in the database", t - 1, "file"},
    };
    for (const Case& c : cases) {
        THLDBParams p;
        p.SetDateTime("lc", c.stored);
        Exec("update items set name = 'db', lastchange = :lc", p);
        // Remembered per case, because a skipped row counts as success and must not raise a
        // dialog.
        const std::size_t dialogs = fDialogs->Shown.size();
        EXPECT_TRUE(Import(file, true)) << c.what;
        EXPECT_EQ(Text("select name from items"), c.expectedName) << c.what;
        EXPECT_EQ(fDialogs->Shown.size(), dialogs) << c.what;
    }
}

TEST_P(XmlTables, RecordRules) {
    struct Case {
        const char* what;
        std::string table;
        std::vector<std::string> values, names;
        bool admin;
        // 1 means that the record was written, -1 that it was refused.
        int result;
    } cases[] = {
        {"key by name", "ITEMS", {"eA==", Key(7)}, {"NAME", "ITEM_NR"}, false, 1},
        {"key is the first value", "items", {Key(8), "eQ=="}, {"OTHER", "NAME"}, false, 1},
        {"Base64 key",
         "items",
         {"ezAwMDAwMDAwLTAwMDAtMDAwMC0wMDAwLTAwMDAwMDAwMDAwOX0=", "eg=="},
         {"ITEM_NR", "NAME"},
         false,
         1},
        {"no GUID", "items", {"12", "a"}, {"ITEM_NR", "NAME"}, false, -1},
        {"unknown table", "nosuchtable", {Key(9)}, {"NOSUCHTABLE_NR"}, true, -1},
        {"users need an administrator", "users", {Key(10), "dXNlcg=="}, {"USER_NR", "USERNAME"}, false, -1},
        {"users by an administrator", "users", {Key(10), "dXNlcg=="}, {"USER_NR", "USERNAME"}, true, 1},
        {"unknown column ignored", "items", {Key(11), "eA=="}, {"ITEM_NR", "DROP TABLE items"}, false, 1},
    };
    // The cases run in order on the same tables. The users record is first refused and then
    // written with the same key by the administrator, so exactly one user exists afterwards.
    for (const Case& c : cases) {
        THLXMLImportRights rights = Rights();
        rights.Administrator = c.admin;
        std::string error;
        EXPECT_EQ(ImportXMLRecord(*C(), c.table, c.values, c.names, true, false, rights, error), c.result)
            << c.what << ": " << error;
    }
    // The Base64 case has to have stored its row under the decoded key, otherwise this lookup by
    // the plain key finds nothing.
    EXPECT_EQ(Text("select name from items where item_nr = :k",
                   [] {
                       THLDBParams p;
                       p.Add("k", Variant(Key(9)));
                       return p;
                   }()),
              "z");
    EXPECT_EQ(Text("select username from users"), "user");
    EXPECT_TRUE(DialogShown("Ungültiges Schlüsselfeld",
                            "\"12\" ist keine gültige GUID für Schlüsselfeld \"ITEM_NR\" in Tabelle \"items\"."));
    // Without the stand-in only the program's own tables are written.
    std::string error;
    // The same table is refused with default rights, so the earlier successes depend on the
    // OwnTable function of the fixture.
    EXPECT_EQ(ImportXMLRecord(*C(), "items", {Key(12)}, {"ITEM_NR"}, false, false, THLXMLImportRights(), error), -1);
    EXPECT_NE(error.find("gehört nicht zum Datenbestand"), std::string::npos) << error;
    EXPECT_TRUE(XMLIsProgramTable("Clients"));
    EXPECT_TRUE(XMLIsProgramTable("quotes"));
    EXPECT_FALSE(XMLIsProgramTable("items"));
    // The key column usually drops the plural s, as in CLIENT_NR, but "times" keeps its s and
    // "projectprogress" its ending.
    EXPECT_EQ(XMLKeyColumn("times"), "TIMES_NR");
    EXPECT_EQ(XMLKeyColumn("projectprogress"), "PROJECTPROGRESS_NR");
    EXPECT_EQ(XMLKeyColumn("clients"), "CLIENT_NR");
}

TEST_P(XmlTables, CancelledRowsTableNamesAndZipTarget) {
    Insert({Key(1), "live", std::nullopt, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
            std::nullopt});
    Insert({Key(2), "gone", std::nullopt, 2, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
            std::nullopt});
    THLDBParams p;
    p.SetDateTime("t", EncodeDateTime(2024, 1, 1, 0, 0, 0));
    Exec("update items set storniert = :t where name = 'gone'", p);
    // A leading underscore brings in cancelled rows even with the flag off, which is why "_items"
    // gives 2 records and "items" 1. Upper case in the table name makes no difference.
    const struct {
        const char* table;
        bool includeCancelled;
        int records;
    } cases[] = {{"items", false, 1}, {"items", true, 2}, {"_items", false, 2}, {"ITEMS", false, 1}};
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        ASSERT_TRUE(TableToXML(*C(), c.table, lines, "", true, c.includeCancelled)) << c.table;
        // The whole table comes as one string, so the records are counted by their opening tags
        // inside it.
        ASSERT_EQ(lines.size(), 1u);
        int records = 0;
        for (std::size_t at = lines[0].find("<records>"); at != std::string::npos;
             at = lines[0].find("<records>", at + 1))
            ++records;
        EXPECT_EQ(records, c.records) << c.table;
    }
    std::vector<std::string> lines;
    EXPECT_FALSE(TableToXML(*C(), "nosuchtable", lines, "", true, false));
    EXPECT_TRUE(lines.empty());
    // The path has no extension. The export adds ".zip" and returns the new name through the same
    // variable.
    std::string file = *fDir / "out";
    ASSERT_TRUE(ExportTableToXML(*C(), nullptr, "items", "", true, true, false, "", {}, false, file));
    EXPECT_EQ(file, *fDir / "out.zip");
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_P(XmlTables, TheFilesOwnBase64FlagAndOlderLatin1Files) {
    const std::string file = *fDir / "old.xml";
    // Byte 0x80 is expected as the euro sign although the header says iso-8859-1, so such files
    // are read with the Windows-1252 meaning of that byte. The name is plain text, and decoding it
    // as Base64 would spoil it.
    WriteFile(file, "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\r\n<?settings decimalpoint=\".\" "
                    "date=\"YYYYMMDD\" time=\"HHMMSS\" base64encoded=\"false\"?>\r\n<items><records><ITEM_NR>" +
                        Key(1) + "</ITEM_NR><NAME>K\xF6ln \x80</NAME><QTY>-2</QTY></records></items>\r\n");
    EXPECT_TRUE(Import(file));
    EXPECT_EQ(Text("select name from items"), "Köln €");
}

TEST_P(XmlTables, ParseErrorsReportLineAndPosition) {
    const std::string file = *fDir / "bad.xml";
    // The closing tag does not match on the third line. Each CRLF counts as one line break, and
    // lines are numbered from 1.
    WriteFile(file, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<items>\r\n<records><NAME>x</NAM></records>\r\n");
    EXPECT_FALSE(Import(file));
    // Guards the call of back() below, which is undefined on an empty list.
    ASSERT_FALSE(fDialogs->Shown.empty());
    const std::string& text = fDialogs->Shown.back().Text;
    EXPECT_NE(text.find("konnte nicht geladen werden."), std::string::npos) << text;
    EXPECT_NE(text.find("Error in: 3."), std::string::npos) << text;
    EXPECT_NE(text.find("<records><NAME>x</NAM></records>"), std::string::npos) << text;
}

} // namespace hl::test::xmltables
