// labels: sqlite
// The workbook export, read back through the zip archive and the XML of its parts: headings, data and footer
// rows, sums, number formats, hidden zeros, the shading rule, the auto filter, header and footer codes, the
// template's data row and a cancelled export.
#include "exchange/HLFuncsExport.h"

#include "core/HLDateTime.h"
#include "core/qdHLProgress.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "exchange/qdXMLDoc.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <zip.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hl {
namespace {

// Gives the unpacked bytes of one archive entry. An entry that is not in the archive yields an
// empty string, which the workbook reader takes to mean that there are no shared strings.
std::string Entry(zip_t* archive, const char* name) {
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) != 0) return std::string();
    // The size in the entry's record is the unpacked one, so a single read of that length fetches
    // the whole part.
    std::string bytes(st.size, '\0');
    zip_file_t* f = zip_fopen(archive, name, 0);
    zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    return bytes;
}

// An attribute's text. libxml2 hands out a buffer the caller owns, so it is turned into a
// std::string before xmlFree releases it. For a missing attribute libxml2 returns null, and the
// reader below tests the resulting text for empty.
std::string Prop(xmlNode* n, const char* name) {
    xmlChar* v = xmlGetProp(n, XMLChars(name));
    std::string text = XMLText(v);
    xmlFree(v);
    return text;
}

// The text of a node with all its descendants joined together, so a shared string split into
// several formatted runs still comes out as one text.
std::string Content(xmlNode* n) {
    xmlChar* v = xmlNodeGetContent(n);
    std::string text = XMLText(v);
    xmlFree(v);
    return text;
}

// Every element below the node, depth first.
void Walk(xmlNode* node, const std::function<void(xmlNode*)>& visit) {
    // The loop runs over the node and its following siblings, and the recursion over the children.
    // A parent is visited before its children and siblings in document order. The reader depends
    // on that order, because shared strings and cell styles are addressed by their position.
    for (xmlNode* n = node; n; n = n->next) {
        // Text and comment nodes are skipped, so a visitor can count on an element with a name and
        // attributes.
        if (n->type != XML_ELEMENT_NODE) continue;
        visit(n);
        Walk(n->children, visit);
    }
}

// One cell as the assertions need it. A cell with a formula can also carry the stored result in
// Value: a footer sum has the value "0" next to "SUM(B2:B3)".
struct TCell {
    std::string Value;   // the text, or the number as written
    std::string Formula; // without "="
    std::string NumFmt;  // the number format of its style
};

// A workbook read back: the cells of its first sheet and that sheet's XML.
struct TBook {
    // Keyed by the cell reference from the XML, such as "B2". A cell that the sheet does not write
    // has no entry, which differs from a written cell without a value.
    std::map<std::string, TCell> Cells;
    // The raw XML text, still escaped, so searches in it must spell an ampersand as &amp; and a
    // less-than sign as &lt;.
    std::string SheetXml;

    // Reads the three parts first and closes the archive, since the parsing works on the copies.
    // Shared strings and styles are resolved before the cells, because a cell holds only indexes
    // into both.
    explicit TBook(const std::string& file) {
        int error = 0;
        zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
        if (!archive) throw std::runtime_error("no workbook " + file);
        SheetXml = Entry(archive, "xl/worksheets/sheet1.xml");
        const std::string strings = Entry(archive, "xl/sharedStrings.xml");
        const std::string styles = Entry(archive, "xl/styles.xml");
        zip_close(archive);
        std::vector<std::string> shared;
        if (!strings.empty()) {
            TXMLDocPtr doc(xmlReadMemory(strings.data(), static_cast<int>(strings.size()), nullptr, nullptr, 0));
            Walk(xmlDocGetRootElement(doc.get()), [&](xmlNode* n) {
                // One entry is added per si element in document order, so the position in the
                // vector is the index a cell refers to.
                if (XMLText(n->name) == "si") shared.push_back(Content(n));
            });
        }
        // Built-in number formats are not declared in the styles part, so the ones the tests meet
        // are entered by hand. Any other number without a declaration reads as an empty format,
        // because looking it up in the map inserts an empty text.
        std::map<std::string, std::string> formats = {{"0", ""}, {"1", "0"}, {"49", "@"}};
        std::vector<std::string> xfFormats;
        TXMLDocPtr st(xmlReadMemory(styles.data(), static_cast<int>(styles.size()), nullptr, nullptr, 0));
        Walk(xmlDocGetRootElement(st.get()), [&](xmlNode* n) {
            if (XMLText(n->name) == "numFmt") formats[Prop(n, "numFmtId")] = Prop(n, "formatCode");
            // Two lists in the styles part hold xf elements. A cell's style index counts those
            // below cellXfs only; taking in the ones below cellStyleXfs would shift the indexes.
            if (XMLText(n->name) == "xf" && XMLText(n->parent->name) == "cellXfs")
                xfFormats.push_back(Prop(n, "numFmtId"));
        });
        TXMLDocPtr sheet(xmlReadMemory(SheetXml.data(), static_cast<int>(SheetXml.size()), nullptr, nullptr, 0));
        Walk(xmlDocGetRootElement(sheet.get()), [&](xmlNode* n) {
            if (XMLText(n->name) != "c") return;
            TCell cell;
            const std::string s = Prop(n, "s");
            // Two steps lead from cell to format: the s attribute picks an xf by position, and
            // that xf's numFmtId picks the format code. A cell without the attribute keeps an
            // empty format, and an index beyond the list throws.
            if (!s.empty()) cell.NumFmt = formats[xfFormats.at(std::stoul(s))];
            for (xmlNode* c = n->children; c; c = c->next) {
                if (XMLText(c->name) == "v") cell.Value = Content(c);
                if (XMLText(c->name) == "f") cell.Formula = Content(c);
            }
            // For type "s" the v element holds an index, not the text: <v>0</v> becomes the first
            // shared string. This has to follow the loop over the children, which is what reads
            // the index.
            if (Prop(n, "t") == "s") cell.Value = shared.at(std::stoul(cell.Value));
            Cells[Prop(n, "r")] = cell;
        });
    }
    bool Has(const std::string& ref) const { return Cells.count(ref) != 0; }
    // Throws for a reference that is not in the sheet, so comparing a value with "" also proves
    // that the cell was written.
    const TCell& operator[](const std::string& ref) const { return Cells.at(ref); }
};

// Gives each test a small data set, options with nine columns and a logged-in user with export
// settings. fData has two rows: zeros are spread over them so that hidden and shown zeros can be
// told apart. Tests change fOptions before they call Export().
class ExcelExport : public ::testing::Test {
protected:
    // The order matters: the settings database must exist and be open before the program start
    // receives it, and the start must exist before Settings() can write a user's settings and log
    // him in.
    void SetUp() override {
        // the user's export settings as his settings dialog writes them, read when he logs in
        std::string database = fProgramDir / "settings.sqlite";
        ASSERT_TRUE(CreateSQLiteDatabase(nullptr, database, std::string(), std::string()));
        fSettingsDatabase.SetParamsText(HLDBParamsSQLite(database, "", "", "Test", false));
        fSettingsDatabase.Open();
        fStart = std::make_unique<test::TProgramStart>(fSettingsDatabase);
        // The formats are entered with German letters and a decimal comma. The tests expect them
        // translated in the workbook, for example "TT.MM.JJJJ" as "dd.MM.yyyy".
        Settings([](TConfiguration& c) {
            c.ExportExcelAutoFilter = true;
            c.ExportExcelHeaderColor = false;
            c.ExportExcelNumberFormatHours = "0,00";
            c.ExportExcelNumberFormatDate = "TT.MM.JJJJ";
        });
        fData.AddFieldDef("NAME", TFieldType::ftString, 40);
        fData.AddFieldDef("QTY", TFieldType::ftInteger);
        fData.AddFieldDef("AMOUNT", TFieldType::ftFloat);
        fData.AddFieldDef("PRICE", TFieldType::ftCurrency);
        fData.AddFieldDef("DONE", TFieldType::ftBoolean);
        fData.AddFieldDef("MINUTES", TFieldType::ftInteger);
        fData.AddFieldDef("CLIENT_NR", TFieldType::ftString, 38);
        fData.CreateDataSet();
        // Quantity and minutes are zero in this row, the price in the next one. The line break in
        // the second name is CR LF here and is expected as a single LF in the cell.
        Row("A", 0, 0.0, 1.5, true, 0);
        Row("B\r\nC", 3, 2.5, 0, false, 90);
        fOptions.exportpath = fDir.Path();
        // The old extension is deliberate: the workbook is expected as out.xlsx.
        fOptions.exportfilename = "out.xls";
        // The ampersand tests two escapings at once, that of the page header codes and that of the
        // XML.
        fOptions.exporttitle = "Projekte & Co";
        fOptions.exportobject = hleoTimes;
        // The columns name their fields in lower case while the data set has them in upper case,
        // and they are still expected to meet. The second flag asks for a sum in the footer row,
        // as the quantity and amount columns show.
        fOptions.AddColumn("name", "Name", true, false, 20, hlftString);
        fOptions.AddColumn("qty", "Menge", true, true, 0, hlftInteger);
        fOptions.AddColumn("amount", "Betrag", true, true, 0, hlftFloat);
        fOptions.AddColumn("price", "Preis", true, false, 0, hlftCurrency);
        // The field holds an identifier in braces, so by default the column is dropped and the
        // later ones move up: "Erledigt" lands in E and "Dauer" in F.
        fOptions.AddColumn("client_nr", "Kunde", true, false, 0, hlftString);
        fOptions.AddColumn("missing", "Fehlt", true, false, 0, hlftString);
        fOptions.AddColumn("done", "Erledigt", true, false, 0, hlftBoolean);
        fOptions.AddColumn("hidden", "Versteckt", false, false, 0, hlftString);
        fOptions.AddColumn("minutes", "Dauer", true, false, 0, hlftHours);
        // No file of this name is created, so the workbook is made without a template and starts
        // in cell A1.
        fOptions.templatefilename = fDir / "none.xltm";
    }
    // The program start was given the settings database, so it is taken down while that connection
    // still exists.
    void TearDown() override { fStart.reset(); }
    // Changes the user's stored settings, logs him in again so that the program reads them, and
    // points the options at the result. A test that calls this again must take the settings from
    // fOptions afterwards, not use a pointer kept from before.
    void Settings(const std::function<void(TConfiguration&)>& change) {
        const std::string user = "{00000000-0000-0000-0000-0000000000E1}";
        fStart->WriteUserSettings(user, change);
        ASSERT_TRUE(HLProgramUserLoggedIn(user, fSettingsDatabase));
        fOptions.UserSettings = Configuration; // his settings as the program read them, which his windows carry
    }

    // Appends one record to fData. The client identifier is the same in all rows.
    void Row(const std::string& name, int qty, double amount, double price, bool done, int minutes) {
        fData.Append();
        fData.FieldByName("NAME").SetAsString(name);
        fData.FieldByName("QTY").SetAsInteger(qty);
        fData.FieldByName("AMOUNT").SetAsFloat(amount);
        fData.FieldByName("PRICE").SetAsCurrency(Currency::FromDouble(price));
        fData.FieldByName("DONE").SetAsBoolean(done);
        fData.FieldByName("MINUTES").SetAsInteger(minutes);
        fData.FieldByName("CLIENT_NR").SetAsString("{00000000-0000-0000-0000-000000000001}");
        fData.Post();
    }

    // Runs a silent export of fData under the sheet name "projects" and returns the path of the
    // workbook. A failure is recorded but does not end the test, so the file name can come back
    // empty and TBook then throws.
    std::string Export(THLDialogOwner owner = nullptr) {
        std::string file;
        EXPECT_TRUE(ExportToExcel(fConnection, owner, "projects", fOptions, file, true, &fData));
        return file;
    }

    // The target of the exports. The settings database has a folder of its own because some tests
    // require this one to hold nothing but the workbook, or nothing at all.
    hl::test::TempDir fDir{"hlxlsx"};
    // Stays closed in most tests, as the rows come from a data set passed to the export. Only the
    // test with its own query opens it.
    THLADConnection fConnection;
    hl::test::TempDir fProgramDir{"hlxlsxdb"}; // the program's database, which holds the user's settings
    // Declared after the folder with its file and before the program start that uses it. Members
    // are destroyed in reverse order, so the connection goes before the folder and after the
    // start.
    THLADConnection fSettingsDatabase;
    std::unique_ptr<test::TProgramStart> fStart;
    THLMemTable fData;
    THLExportOptions fOptions;
};

TEST_F(ExcelExport, HeadingsDataFooterFormatsAndPageTexts) {
    const std::string file = Export();
    EXPECT_EQ(file, fDir / "out.xlsx");
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(fDir.Path())) files.push_back(e.path().filename());
    // Comparing the whole folder also shows that no temporary file was left beside the workbook.
    EXPECT_EQ(files, std::vector<std::string>({"out.xlsx"}));
    const TBook book(file);
    struct Case {
        const char* ref;
        const char* value;
        const char* formula;
        const char* numFmt;
    } cases[] = {
        {"A1", "Name", "", ""},
        {"B1", "Menge", "", ""},
        {"E1", "Erledigt", "", ""},
        {"F1", "Dauer", "", ""},
        {"A2", "A", "", "@"},
        {"B2", "", "", "0"}, // hidden zero
        {"C2", "0", "", "#0.00_ ;[Red]\\-#0.00\\ "},
        {"D2", "1.5", "", "\\€* #0.00_ ;[Red]\\€* -#0.00\\ "},
        {"E2", "1", "", "[=1]\"Ja\";\"Nein\""},
        {"F2", "", "", "@"}, // "0:00" hidden
        {"A3", "B\nC", "", "@"},
        {"B3", "3", "", "0"},
        {"D3", "", "", "\\€* #0.00_ ;[Red]\\€* -#0.00\\ "},
        {"E3", "0", "", "[=1]\"Ja\";\"Nein\""},
        {"F3", "1:30", "", "@"},
        {"A4", "", "", "@"},
        {"B4", "0", "SUM(B2:B3)", "0"},
        {"C4", "0", "SUM(C2:C3)", "#0.00_ ;[Red]\\-#0.00\\ "},
    };
    for (const Case& c : cases) {
        // Ends the test at a missing cell, since the lookups that follow would throw.
        ASSERT_TRUE(book.Has(c.ref)) << c.ref;
        EXPECT_EQ(book[c.ref].Value, c.value) << c.ref;
        EXPECT_EQ(book[c.ref].Formula, c.formula) << c.ref;
        EXPECT_EQ(book[c.ref].NumFmt, c.numFmt) << c.ref;
    }
    EXPECT_FALSE(book.Has("G1")); // identifier, missing and invisible columns take no column
    const std::string& x = book.SheetXml;
    // The filter sits on the heading row, while the shading covers just the data rows 2 and 3 and
    // leaves out the footer in row 4.
    EXPECT_NE(x.find("<autoFilter ref=\"A1:F1\"/>"), std::string::npos) << x;
    EXPECT_NE(x.find("<conditionalFormatting sqref=\"A2:F3\">"), std::string::npos) << x;
    EXPECT_NE(x.find("<formula>MOD(ROW(),2)=0</formula>"), std::string::npos) << x;
    EXPECT_NE(x.find("<formula>MOD(ROW(),2)&lt;&gt;0</formula>"), std::string::npos) << x;
    // In the header codes a literal ampersand is doubled, and the XML then escapes each of the
    // two: "Projekte & Co" becomes "Projekte && Co" and is stored with &amp;&amp;. The codes
    // around it mean left, bold, right, date and time.
    EXPECT_NE(x.find("<oddHeader>&amp;L&amp;BProjekte &amp;&amp; Co&amp;R&amp;D &amp;T</oddHeader>"), std::string::npos)
        << x;
    EXPECT_NE(x.find("<oddFooter>&amp;RSeite &amp;P von &amp;N</oddFooter>"), std::string::npos) << x;
    EXPECT_NE(x.find("<col min=\"1\" max=\"1\" width=\"24.7109375\""), std::string::npos) << x;
}

// Without a heading the data starts in row 1, and without a footer the two records end the sheet,
// so there is no A3. With identifiers allowed, the client column is the fifth one, E. The user's
// settings ask for the auto filter, yet none is written without a heading row.
TEST_F(ExcelExport, WithoutHeadingAndWithIdentifiers) {
    fOptions.showheader = false;
    fOptions.showfooter = false;
    fOptions.exportguids = true;
    const TBook book(Export());
    EXPECT_EQ(book["A1"].Value, "A");
    EXPECT_EQ(book["E1"].Value, "{00000000-0000-0000-0000-000000000001}");
    EXPECT_FALSE(book.Has("A3"));
    EXPECT_EQ(book.SheetXml.find("autoFilter"), std::string::npos);
}

// Writes a template with just the two parts this test needs. It covers both ways of storing text:
// fixed text and the %data% mark are inline strings, %TITLE% is a shared string. The gaps at rows
// 2 and 4 show that the row numbers are respected.
void WriteTemplate(const std::string& file) {
    const std::string sheet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Bericht</t></is></c><c r=\"B1\"><v>7</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>0</v></c></row>"
        "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>%data%</t></is></c></row></sheetData></worksheet>";
    const std::string strings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                                "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>%TITLE%"
                                "</t></si></sst>";
    int error = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The zero as last argument means that libzip neither copies nor frees the buffer. It reads
    // the bytes when the archive is closed, so both strings must live until zip_close.
    zip_file_add(z, "xl/worksheets/sheet1.xml", zip_source_buffer(z, sheet.data(), sheet.size(), 0), 0);
    zip_file_add(z, "xl/sharedStrings.xml", zip_source_buffer(z, strings.data(), strings.size(), 0), 0);
    zip_close(z);
}

TEST_F(ExcelExport, TemplateGivesTheDataRowAndLosesItsPlaceholders) {
    fOptions.templatefilename = fDir / "hltemplate.xltm";
    WriteTemplate(fOptions.templatefilename);
    const TBook book(Export());
    // The template has this as an inline string, which TBook does not read. The match therefore
    // also shows that the export wrote the text back as a cell value.
    EXPECT_EQ(book["A1"].Value, "Bericht");
    EXPECT_EQ(book["B1"].Value, "7");
    EXPECT_FALSE(book.Has("A3"));
    // The headings take the place of %data% in row 5. The two records follow in rows 6 and 7 and
    // the sums in row 8, so the formula covers B6:B7.
    EXPECT_EQ(book["A5"].Value, "Name");
    EXPECT_EQ(book["A6"].Value, "A");
    EXPECT_EQ(book["B8"].Formula, "SUM(B6:B7)");
}

// No data set is passed, so the export runs sqlselect on the open connection. The three total
// columns are not fields of the table; the export computes them from quantity and the two prices.
TEST_F(ExcelExport, ProjectItemTotalsAndAnOwnQuery) {
    std::string db = fDir / "x.sqlite";
    fConnection.SetCheckCreateRightsAfterConnect(false);
    fConnection.SetParamsText(HLDBParamsSQLite(db, "", "", "", true));
    fConnection.Open();
    fConnection.ExecuteDirect("create table projectitems (quantity float, price_payable money, price_accountable "
                              "money, itemunit_nr varchar(38))");
    fConnection.ExecuteDirect("insert into projectitems values (2, 30, 50, '{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}')");
    fConnection.ExecuteDirect("insert into projectitems values (2, 30, 50, '{00000000-0000-0000-0000-000000000001}')");
    THLExportOptions o;
    o.exportpath = fDir.Path();
    o.exportfilename = "items";
    o.exportobject = hleoProjectitems;
    o.showalternaterowcolors = false;
    o.templatefilename = fDir / "none.xltm";
    // Descending order puts the identifier that starts with 4 before the one that starts with 0,
    // so row 2 holds the special unit and row 3 the ordinary one.
    o.sqlselect = "select * from projectitems order by itemunit_nr desc";
    o.AddColumn("TOTAL", "Summe", true, true, 0, hlftCurrency);
    o.AddColumn("TOTAL_PAYABLE", "EK", true, false, 0, hlftCurrency);
    o.AddColumn("TOTAL_ACCOUNTABLE", "VK", true, false, 0, hlftCurrency);
    std::string file;
    ASSERT_TRUE(ExportToExcel(fConnection, nullptr, "projectitems", o, file, true, nullptr));
    const TBook book(file);
    // With this unit the amounts come out as hundredths: 2 * 30 / 100 = 0.6 payable, 2 * 50 / 100
    // = 1 accountable, and the difference is 0.4. In the next row the same figures give 2 * (50 -
    // 30) = 40.
    EXPECT_EQ(book["A2"].Value, "0.4");
    EXPECT_EQ(book["B2"].Value, "0.6");
    EXPECT_EQ(book["C2"].Value, "1");
    EXPECT_EQ(book["A3"].Value, "40");
    EXPECT_EQ(book.SheetXml.find("conditionalFormatting"), std::string::npos);
}

TEST_F(ExcelExport, TypesDatesPercentagesLongTextsAndHeaderColour) {
    Settings([](TConfiguration& c) {
        c.ExportExcelHeaderColor = true;
        c.ExportExcelHeaderColorValue = 0x0000FF; // red in the settings' order (0x00BBGGRR)
        c.ExportExcelNumberFormatDatetime = "TT.MM.JJJJ hh:mm";
    });
    THLMemTable data;
    data.AddFieldDef("D", TFieldType::ftDateTime);
    data.AddFieldDef("P", TFieldType::ftInteger);
    data.AddFieldDef("F", TFieldType::ftFloat);
    data.AddFieldDef("T", TFieldType::ftMemo);
    data.AddFieldDef("H", TFieldType::ftInteger);
    data.CreateDataSet();
    data.Append();
    data.FieldByName("D").SetAsDateTime(EncodeDateTime(2024, 3, 15, 18, 0, 0));
    data.FieldByName("P").SetAsInteger(250);
    data.FieldByName("F").SetAsFloat(12.5);
    // Longer than the limit of 8192 characters that the export keeps of a text, while the 2000
    // characters in the second row stay below it.
    data.FieldByName("T").SetAsString(std::string(9000, 'x'));
    data.FieldByName("H").SetAsInteger(-90);
    data.Post();
    data.Append();
    // The second row is all zeros: date, percentage and hours are expected as empty cells, but the
    // float as a written "0".
    data.FieldByName("D").SetAsDateTime(0);
    data.FieldByName("P").SetAsInteger(0);
    data.FieldByName("F").SetAsFloat(0);
    data.FieldByName("T").SetAsString(std::string(2000, 'y'));
    data.FieldByName("H").SetAsInteger(0);
    data.Post();
    THLExportOptions o;
    o.exportpath = fDir.Path();
    o.exportfilename = "types.xlsx";
    o.templatefilename = fDir / "none.xltm";
    o.AddColumn("D", "Zeit", true, false, 0, hlftDatetime);
    o.AddColumn("P", "Anteil", true, false, 0, hlftPercentage);
    o.AddColumn("F", "Wert", true, true, 0, hlftFloat);
    o.AddColumn("T", "Text", true, false, 0, hlftString);
    o.AddColumn("H", "Stunden", true, true, 0, hlftHoursDecimal);
    // These options are separate from the fixture's, so the settings have to be handed over. The
    // header colour and the date format expected below come from them.
    o.UserSettings = fOptions.UserSettings;
    std::string file;
    ASSERT_TRUE(ExportToExcel(fConnection, nullptr, "types", o, file, true, &data));
    const TBook book(file);
    EXPECT_EQ(book["A1"].Value, "Zeit");
    // A date is stored as a day number with the time as a fraction: 15 March 2024 is day 45366,
    // and 18:00 is 18/24 = 0.75.
    EXPECT_EQ(book["A2"].Value, "45366.75");
    EXPECT_EQ(book["A2"].NumFmt, "dd.MM.yyyy hh:mm");
    EXPECT_EQ(book["A3"].Value, "");
    // The percent sign in a number format multiplies by 100 on display, so 250 is stored as 2.5
    // and shown as 250.00 %.
    EXPECT_EQ(book["B2"].Value, "2.5");
    EXPECT_EQ(book["B2"].NumFmt, "0.00\\ %");
    EXPECT_EQ(book["B3"].Value, "");
    EXPECT_EQ(book["C3"].Value, "0");
    EXPECT_EQ(book["D2"].Value.size(), 8192u);
    EXPECT_EQ(book["D3"].Value.size(), 2000u);
    // Minutes are divided by 60 and keep their sign: -90 / 60 = -1.5.
    EXPECT_EQ(book["E2"].Value, "-1.5");
    EXPECT_EQ(book["E2"].NumFmt, "0.00");
    EXPECT_EQ(book["E3"].Value, "");
    EXPECT_EQ(book["E4"].Formula, "SUM(E2:E3)");
    // The heading fill is the header colour lightened, the footer's pattern colours are fixed.
    zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, nullptr);
    const std::string styles = Entry(z, "xl/styles.xml");
    zip_close(z);
    // The styles give colours as alpha, red, green, blue. Red FF0000 moved four fifths of the way
    // to white has green and blue at 0.8 * 255 = 204, which is CC.
    EXPECT_NE(styles.find("<fgColor rgb=\"FFFFCCCC\"/>"), std::string::npos) << styles;
    EXPECT_NE(styles.find("<fgColor rgb=\"FFCDCD67\"/><bgColor rgb=\"FFFF0000\"/>"), std::string::npos) << styles;
}

// The number formats and the filter are those of the user the workbook is made for (his window's settings), not
// the program's: another user's settings decide while the logged-in user's hold other ones, and without settings
// the defaults hold.
TEST_F(ExcelExport, TheFormatsAreThoseOfTheSettingsTheWorkbookIsMadeBy) {
    TConfiguration other; // another user's, as his settings dialog wrote them and his window carries them
    // Reading first fills the object with that user's configuration, so the write below changes
    // just the two values set in between.
    other.ReadConfig("{00000000-0000-0000-0000-0000000000E2}", &fSettingsDatabase);
    other.ExportExcelNumberFormatDate = "JJJJ-MM-TT";
    other.ExportExcelAutoFilter = false;
    ASSERT_TRUE(other.WriteConfig("{00000000-0000-0000-0000-0000000000E2}", &fSettingsDatabase));
    // Only the date format changes here. The filter expected for the logged-in user is the one
    // switched on in SetUp. The table of cases is built after this call, so it takes the pointer
    // to the settings now in force.
    Settings([](TConfiguration& c) { c.ExportExcelNumberFormatDate = "TT.MM.JJ"; });
    ASSERT_NE(Configuration, nullptr);
    THLMemTable data;
    data.AddFieldDef("D", TFieldType::ftDateTime);
    data.CreateDataSet();
    data.Append();
    data.FieldByName("D").SetAsDateTime(EncodeDateTime(2024, 3, 15, 0, 0, 0));
    data.Post();
    const struct {
        const char* Name;
        const TConfiguration* Settings;
        const char* DateFormat;
        bool Filter;
    } cases[] = {
        {"the logged-in user's", Configuration, "dd.MM.yy", true},
        {"another user's", &other, "yyyy-MM-dd", false},
        {"no settings", nullptr, "dd.MM.yyyy", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THLExportOptions o;
        o.exportpath = fDir.Path();
        o.exportfilename = "dates.xlsx";
        o.templatefilename = fDir / "none.xltm";
        o.AddColumn("D", "Datum", true, false, 0, hlftDate);
        o.UserSettings = c.Settings;
        std::string file;
        ASSERT_TRUE(ExportToExcel(fConnection, nullptr, "dates", o, file, true, &data));
        const TBook book(file);
        EXPECT_EQ(book["A2"].NumFmt, c.DateFormat);
        EXPECT_EQ(book.SheetXml.find("<autoFilter") != std::string::npos, c.Filter);
    }
}

// The rate comes from the fields ending in P, 25 per 15 minutes, not from those ending in MP. 31
// minutes are rounded up to three units of 15, so the hours are 45 / 60 = 0.75 and the price is 3
// * 25 = 75.
TEST_F(ExcelExport, ProjectComputedColumns) {
    THLMemTable data;
    for (const char* n : {"accountmode", "GetPriceFromP", "GetPriceFromMP", "BillingUnitP", "BillingUnitMP",
                          "roundmode", "minutesneeded"})
        data.AddFieldDef(n, TFieldType::ftInteger);
    data.AddFieldDef("PricePerBillingUnitP", TFieldType::ftCurrency);
    data.AddFieldDef("PricePerBillingUnitMP", TFieldType::ftCurrency);
    data.CreateDataSet();
    data.Append();
    for (const auto& [n, v] : std::initializer_list<std::pair<const char*, int>>{{"accountmode", 2},
                                                                                 {"GetPriceFromP", 0},
                                                                                 {"GetPriceFromMP", 0},
                                                                                 {"BillingUnitP", 15},
                                                                                 {"BillingUnitMP", 60},
                                                                                 {"roundmode", 1},
                                                                                 {"minutesneeded", 31}})
        data.FieldByName(n).SetAsInteger(v);
    data.FieldByName("PricePerBillingUnitP").SetAsCurrency(Currency::FromInt(25));
    data.FieldByName("PricePerBillingUnitMP").SetAsCurrency(Currency::FromInt(0));
    data.Post();
    THLExportOptions o;
    o.exportpath = fDir.Path();
    o.exportfilename = "projects.xlsx";
    o.templatefilename = fDir / "none.xltm";
    o.exportobject = hleoProjects;
    o.AddColumn("MINUTESNEEDED", "Stunden", true, true, 0, hlftHoursDecimal);
    o.AddColumn("PRICE", "Betrag", true, true, 0, hlftCurrency);
    o.AddColumn("PRICEPERBILLINGUNIT", "Satz", true, false, 0, hlftCurrency);
    o.AddColumn("BILLINGUNIT", "Einheit", true, false, 0, hlftInteger);
    o.AddColumn("TOTAL", "Fehlt", true, false, 0, hlftCurrency); // computed for project items only
    std::string file;
    ASSERT_TRUE(ExportToExcel(fConnection, nullptr, "projects", o, file, true, &data));
    const TBook book(file);
    EXPECT_EQ(book["A2"].Value, "0.75");
    EXPECT_EQ(book["B2"].Value, "75");
    EXPECT_EQ(book["C2"].Value, "25");
    EXPECT_EQ(book["D2"].Value, "15");
    // "TOTAL" is neither a field here nor computed for this kind of object, so the column is left
    // out altogether and not written empty.
    EXPECT_FALSE(book.Has("E1"));
}

// Cancels the first time the export lets the progress window process its messages, so no user
// input or timing is involved.
class CancelAtOnce : public THLHeadlessProgress {
public:
    void ProcessMessages() override { Cancel(); }
};

TEST_F(ExcelExport, CancelledExportLeavesNoFile) {
    HLSetProgressWindowFactory([](THLDialogOwner, const std::string&, int) -> std::unique_ptr<TQDHLProgress> {
        return std::make_unique<CancelAtOnce>();
    });
    // The address of a plain variable serves as an owner that is not null; the tests without a
    // progress window pass nullptr.
    int owner = 0;
    std::string file;
    EXPECT_FALSE(ExportToExcel(fConnection, &owner, "projects", fOptions, file, true, &fData));
    // The factory is global and would cancel exports in later tests. The check above is an EXPECT
    // so that a failure still reaches this line.
    HLSetProgressWindowFactory({});
    // Neither the workbook nor a temporary file may remain.
    EXPECT_TRUE(std::filesystem::is_empty(fDir.Path()));
}

// A link in the workbook's place stays a link and its file gets the workbook.
TEST_F(ExcelExport, ALinkIsWrittenThrough) {
    std::filesystem::create_directory(fDir / "other");
    std::ofstream(fDir / "other/target.xlsx") << "alt";
    std::filesystem::create_symlink(fDir / "other/target.xlsx", fDir / "out.xlsx");
    EXPECT_EQ(Export(), fDir / "out.xlsx");
    EXPECT_TRUE(std::filesystem::is_symlink(fDir / "out.xlsx"));
    // A zip archive starts with the letters PK, so the old text "alt" behind the link has been
    // replaced. The count below shows that nothing else was left in the target's folder.
    EXPECT_TRUE(hl::test::ReadFile(fDir / "other/target.xlsx").starts_with("PK"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fDir / "other"), {}), 1);
}

// The workbook's file for a name: the extension added, or in place of a workbook extension of any case.
TEST(ExcelExportFileName, AddsTheExtensionOrPutsItInPlaceOfAWorkbookOne) {
    // Only a workbook extension is replaced. ".2027" and ".csv" count as part of the name, and the
    // dot in the folder "a.b" is not taken for the start of an extension.
    const std::pair<std::string, std::string> cases[] = {{"Zeiten 01.01.2027", "Zeiten 01.01.2027.xlsx"},
                                                         {"Zeiten.XLSX", "Zeiten.xlsx"},
                                                         {"alt.xls", "alt.xlsx"},
                                                         {"alt.Xls", "alt.xlsx"},
                                                         {"a.csv", "a.csv.xlsx"},
                                                         {"/tmp/a.b/c", "/tmp/a.b/c.xlsx"}};
    for (const auto& [name, expected] : cases) EXPECT_EQ(HLExcelExportFileName(name), expected) << name;
}

// Even a silent export has to ask when there is no name. The proposal is built from the export
// folder and the sheet name, and declining the dialog makes the export return false.
TEST_F(ExcelExport, EmptyNameAsksWithTheSheetName) {
    fOptions.exportfilename.clear();
    std::string proposed;
    HLSetExportFileDialog([&](const THLExportFileDialogRequest& r, std::string& name) {
        EXPECT_EQ(r.Title, "Ausgabedatei festlegen");
        proposed = name;
        return false;
    });
    std::string file;
    EXPECT_FALSE(ExportToExcel(fConnection, nullptr, "projects", fOptions, file, true, &fData));
    // The handler refers to local variables of this test, so it is removed before they go out of
    // scope.
    HLSetExportFileDialog({});
    EXPECT_EQ(proposed, fDir / "projects.xlsx");
}

// A name the list sets is a proposal: unless silent the dialog asks with it, Cancel writes nothing and the file
// already there stays; the chosen file is written. Silent exports keep the name without asking.
TEST_F(ExcelExport, APresetNameIsProposedAndReplacesNothingUnasked) {
    const std::string preset = fDir / "out.xlsx";
    const std::string chosen = fDir / "gewaehlt.xlsx";
    struct TCase {
        bool Silent;
        bool Answer;
        std::string Expected; // the file written; empty: none
        bool Asked;
    };
    const TCase cases[] = {{false, false, "", true}, {false, true, chosen, true}, {true, true, preset, false}};
    for (const TCase& c : cases) {
        std::filesystem::remove(chosen);
        // Each round starts with the preset file holding known text and without the chosen file,
        // so the checks below can tell which of the two was written.
        std::ofstream(preset) << "kept";
        std::vector<std::string> proposed;
        HLSetExportFileDialog([&](const THLExportFileDialogRequest& r, std::string& name) {
            EXPECT_TRUE(r.Save);
            EXPECT_TRUE(r.OverwritePrompt);
            proposed.push_back(name);
            // The name is set even when the answer is Cancel, which shows that a declined dialog's
            // name is not used.
            name = chosen;
            return c.Answer;
        });
        std::string file;
        EXPECT_EQ(ExportToExcel(fConnection, nullptr, "projects", fOptions, file, c.Silent, &fData),
                  !c.Expected.empty())
            << c.Silent << c.Answer;
        HLSetExportFileDialog({});
        EXPECT_EQ(proposed, c.Asked ? std::vector<std::string>{preset} : std::vector<std::string>()) << c.Silent;
        if (!c.Expected.empty()) {
            EXPECT_EQ(file, c.Expected);
        }
        EXPECT_EQ(std::filesystem::exists(chosen), c.Expected == chosen) << c.Silent << c.Answer;
        std::ifstream in(preset);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The old text survives in the two rounds that ask and is replaced only in the silent one.
        EXPECT_EQ(text == "kept", c.Expected != preset) << c.Silent << c.Answer;
    }
}

} // namespace
} // namespace hl

namespace hl {
namespace {

// The workbook's name is its own: a file named without the extension stays; a folder that is not there is
// reported (not raised) and writes nothing.
TEST_F(ExcelExport, AFileWithoutTheExtensionStaysAndAMissingFolderIsReported) {
    fOptions.exportfilename = "Kunden";
    std::ofstream(fDir / "Kunden") << "a file of its own";
    const std::string file = Export();
    EXPECT_EQ(file, fDir / "Kunden.xlsx");
    EXPECT_TRUE(std::filesystem::exists(fDir / "Kunden"));
    EXPECT_GT(std::filesystem::file_size(fDir / "Kunden.xlsx"), 0u);

    test::TInstalledDialogs<test::TQueuedDialogs> dialogs;
    fOptions.exportpath = fDir / "Desktop";
    std::string missing;
    EXPECT_NO_THROW(EXPECT_FALSE(ExportToExcel(fConnection, nullptr, "clients", fOptions, missing, false, &fData)));
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_NE(dialogs->Shown[0].find("ist nicht vorhanden"), std::string::npos) << dialogs->Shown[0];
    // The missing folder is not created on the way.
    EXPECT_FALSE(std::filesystem::exists(fDir / "Desktop"));
}

// The folders of the places below that take no file, and what is left in them afterwards besides what was there.
std::vector<std::string> LeftOver(const std::string& folder) {
    std::vector<std::string> left;
    std::error_code ec;
    // With the error code a folder that cannot be opened gives an empty list and does not throw.
    // The prefix picks out the export's temporary files, since these folders may hold other
    // entries.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().filename().string().starts_with(".hlexport")) left.push_back(e.path().filename());
    return left;
}

// A place that takes no workbook (a folder of the kernel's, one without write permission, a folder standing where
// the file goes) is reported with the reason, raises nothing and leaves no file behind.
TEST_F(ExcelExport, APlaceThatTakesNoFileIsReportedAndLeavesNoHalfFile) {
    for (const std::string& folder : hl::test::FoldersThatTakeNoFile(fDir, "Kunden.xlsx")) {
        SCOPED_TRACE(folder);
        // Installed anew for each folder, so the count of messages starts at zero every time.
        test::TInstalledDialogs<test::TQueuedDialogs> dialogs;
        fOptions.exportpath = folder;
        fOptions.exportfilename = "Kunden";
        std::string file;
        EXPECT_NO_THROW(EXPECT_FALSE(ExportToExcel(fConnection, nullptr, "clients", fOptions, file, false, &fData)));
        ASSERT_EQ(dialogs->Shown.size(), 1u);
        // Ends before the reason, which differs between the places.
        const std::string expected = "Die Datei \"" + folder + "/Kunden.xlsx\" kann nicht geschrieben werden: ";
        EXPECT_NE(dialogs->Shown[0].find(expected), std::string::npos) << dialogs->Shown[0];
        EXPECT_EQ(LeftOver(folder), std::vector<std::string>());
    }
    // The folder standing in the workbook's place must not have been removed or replaced.
    EXPECT_TRUE(std::filesystem::is_directory(fDir / "Kunden.xlsx"));
}

// A disk that fills up while the workbook is written (here a file-size limit, the process ignoring the signal
// the limit sends): the export reports the reason, and the workbook exported before stays as it was.
TEST_F(ExcelExport, AWriteCutShortKeepsTheOldWorkbookAndSaysWhy) {
    // Enough varied rows that the workbook exceeds the size limit set below even when compressed.
    for (int i = 0; i < 20000; ++i) Row("Zeile " + std::to_string(i) + " mit etwas Text", i, i * 0.5, 1.25, i % 2, i);
    fOptions.exportfilename = "alt.xlsx";
    const std::filesystem::path old = fDir / "alt.xlsx";
    {
        // The inner block closes the stream before the fork, so the text is on disk and no
        // unwritten buffer is duplicated in the child.
        std::ofstream out(old, std::ios::binary);
        out << "alter Inhalt";
    }
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // The size limit and the ignored signal apply to a whole process, so the export runs in a
    // child and the test process keeps its own settings.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        // 40 KiB, or 40960 bytes, for any file the child writes. By default the signal would end
        // the process; ignored, the write fails with EFBIG and the export can handle it. The limit
        // does not apply to the pipe.
        const rlimit limit{40 * 1024, 40 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Stays in the report if the export shows no dialog, so that this case fails with a
        // readable difference.
        std::string message = "no message";
        bool result = true;
        try {
            test::TInstalledDialogs<test::TQueuedDialogs> dialogs;
            std::string file;
            result = ExportToExcel(fConnection, nullptr, "clients", fOptions, file, false, &fData);
            if (!dialogs->Shown.empty()) message = dialogs->Shown[0];
        } catch (const std::exception& e) {
            message = std::string("raised: ") + e.what();
        }
        // Result and message travel as one text, since the child's test results do not reach the
        // parent. The child then leaves through _exit, which runs no destructors, so it does not
        // remove the folders that the parent still uses.
        const std::string report = (result ? "true|" : "false|") + message;
        (void)!::write(pipeFds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buffer[512];
    // Reads until the end of the pipe. That end comes only because the parent has closed its own
    // writing side; otherwise the loop would wait forever.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The dialog text starts with its title, "Export", followed by a bar. The reason must be the
    // system's text for EFBIG, which shows that the original error reached the user.
    EXPECT_EQ(report,
              "false|Export|Die Datei \"" + old.string() + "\" kann nicht geschrieben werden: " + std::strerror(EFBIG));
    std::ifstream in(old, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "alter Inhalt");
    EXPECT_EQ(LeftOver(fDir.Path()), std::vector<std::string>());
}

} // namespace
} // namespace hl
