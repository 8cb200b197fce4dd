// labels: sqlite
// The CSV export of a fixture table on SQLite: quoting per kind, the separator, identifier columns, CR LF and
// the Windows-1252 bytes.
#include "exchange/HLFuncsExport.h"

#include "core/HLFormatSettings.h"
#include "core/qdHLProgress.h"
#include "data/HLFuncsDBCore.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <filesystem>
#include <fstream>

namespace hl {
namespace {

// Converts exported bytes to UTF-8 so that tests can compare them with the literals here. Four
// bytes of room per input byte is more than any Windows-1252 character needs. iconv moves the
// pointers on and counts ol down, so the size minus ol is the length written: "K\xF6ln" gets 16
// bytes, leaves 11 and yields 5.
std::string FromCp1252(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
    std::string in = bytes, out(bytes.size() * 4, '\0');
    char* ip = in.data();
    char* op = out.data();
    std::size_t il = in.size(), ol = out.size();
    const std::size_t rc = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    EXPECT_NE(rc, static_cast<std::size_t>(-1));
    out.resize(out.size() - ol);
    return out;
}

class CsvExport : public ::testing::Test {
protected:
    void SetUp() override {
        std::string file = fDir / "csv.sqlite";
        // Has to be set before Open, as it governs what happens right after connecting.
        fConnection.SetCheckCreateRightsAfterConnect(false);
        fConnection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        fConnection.Open();
        // One column for each kind the export treats differently: identifier, text, integer, float
        // and date. 38 characters hold a GUID with its braces.
        fConnection.ExecuteDirect("create table items (item_nr varchar(38), name varchar(80), city varchar(40), "
                                  "qty integer, amount float, created datetime)");
    }
    // Binds the values, so quotes, tabs and line breaks reach the table unchanged. The fixed date
    // keeps the expected lines constant.
    void Add(const std::string& nr, const std::string& name, const std::string& city, int qty, double amount) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        p.Add("name", Variant(name));
        p.Add("city", Variant(city));
        p.Add("qty", Variant(qty));
        p.Add("amount", Variant(amount));
        p.SetDateTime("created", EncodeDateTime(2024, 3, 15, 8, 30, 0, 0));
        fConnection.ExecuteDirect("insert into items values (:nr, :name, :city, :qty, :amount, :created)", p);
    }
    // The first flag writes the heading line, guids keeps identifier columns, and the last flag
    // suppresses dialogs. The guard against formulas is left at its default, which is on.
    std::string Export(const std::string& sql, bool guids, const std::string& sep = ";") {
        std::string name = fDir / "out.csv";
        EXPECT_TRUE(ExportSQLToCSV(fConnection, nullptr, "items", sql, name, sep, true, guids, true));
        return hl::test::ReadFile(name);
    }
    hl::test::TempDir fDir{"hlcsv"};
    // Declared after fDir and so destroyed before it, which closes the database while its folder
    // object still exists.
    THLADConnection fConnection;
};

// Integers stand bare, while texts, floats and dates are quoted, floats with a decimal comma. A
// line break inside a text would split the record, so CR LF becomes the two characters \r, and a
// tab becomes \t. ITEM_NR is missing because identifier columns are off.
TEST_F(CsvExport, QuotingPerKindSeparatorAndIdentifierColumns) {
    Add("{00000000-0000-0000-0000-000000000001}", "Say \"hi\"", "A\r\nB", 42, 1.5);
    Add("{00000000-0000-0000-0000-000000000002}", "Tab\there; semi", "Köln €", -3, 0);
    const std::string csv = Export("select * from items order by item_nr", false);
    EXPECT_EQ(FromCp1252(csv), "NAME;CITY;QTY;AMOUNT;CREATED\r\n"
                               "\"Say \"\"hi\"\"\";\"A\\rB\";42;\"1,5\";\"15.03.2024 08:30:00\"\r\n"
                               "\"Tab\\there; semi\";\"Köln €\";-3;\"0\";\"15.03.2024 08:30:00\"\r\n");
    EXPECT_NE(csv.find("K\xF6ln \x80"), std::string::npos); // Windows-1252 bytes, no byte-order mark
}

// The guard puts an apostrophe before a text that starts with =, +, -, @, tab or CR. It must judge
// the raw text: once escaped, a tab starts with a backslash and would slip past. The apostrophe
// goes inside the quotes and is also set in an unquoted cell. Only the very first character
// counts, so " =1" and "a=1" stay as they are.
TEST(CsvCell, FormulaStartsAreWrittenAsText) {
    struct TCase {
        std::string Text;
        bool Quoted, Guard;
        std::string Expected;
    };
    for (const TCase& c : std::vector<TCase>{
             {"=HYPERLINK(\"http://evil.example/\")", true, true, "\"'=HYPERLINK(\"\"http://evil.example/\"\")\""},
             {"+SUM(1;2)", true, true, "\"'+SUM(1;2)\""},
             {"-2+3", true, true, "\"'-2+3\""},
             {"@SUM(1)", true, true, "\"'@SUM(1)\""},
             {"\t=1", true, true, "\"'\\t=1\""},
             {"\r=1", true, true, "\"'\\r=1\""},
             {"=1+1", false, true, "'=1+1"},
             {"a=1", true, true, "\"a=1\""},
             {"", true, true, "\"\""},
             {" =1", true, true, "\" =1\""},
             {"=1+1", true, false, "\"=1+1\""},
         })
        EXPECT_EQ(HLCSVCell(c.Text, c.Quoted, c.Guard), c.Expected) << c.Text;
}

// The guard goes by the kind of column, not by the written cell: -3 and -2,5 start with a minus
// but are numbers and stay usable as such. The computed column is text and gets its apostrophe
// like a stored one.
TEST_F(CsvExport, TextsThatStartLikeAFormulaAreGuardedUnlessSwitchedOff) {
    Add("{00000000-0000-0000-0000-000000000001}", "=cmd|' /C calc'!A0", "@SUM(1)", -3, -2.5);
    const std::string sql = "select name, city, qty, amount, '+' || city as joined from items";
    EXPECT_EQ(Export(sql, false), "NAME;CITY;QTY;AMOUNT;JOINED\r\n"
                                  "\"'=cmd|' /C calc'!A0\";\"'@SUM(1)\";-3;\"-2,5\";\"'+@SUM(1)\"\r\n");
    std::string name = fDir / "plain.csv";
    // Here the heading line is off, and the additional last argument switches the guard off.
    EXPECT_TRUE(ExportSQLToCSV(fConnection, nullptr, "items", sql, name, ";", false, false, true, false));
    EXPECT_EQ(hl::test::ReadFile(name), "\"=cmd|' /C calc'!A0\";\"@SUM(1)\";-3;\"-2,5\";\"+@SUM(1)\"\r\n");
}

// A result without rows still counts as success and gives a file with just the heading line.
TEST_F(CsvExport, IdentifierColumnsOnCommaSeparatorAndEmptyResult) {
    const std::string csv = Export("select item_nr, name from items", true, ",");
    EXPECT_EQ(csv, "ITEM_NR,NAME\r\n");
}

TEST_F(CsvExport, DefaultFileNameAndDialog) {
    std::string name;
    // With neither a table name nor a file name the export uses "ausgabe.csv" in the working
    // folder, so that folder is moved into the test's own. The name chosen is handed back in the
    // variable.
    hl::test::ScopedWorkingFolder here(fDir.Path());
    THLDBQueryPtr q = HLDBOpenSql(&fConnection, "select name from items", true);
    EXPECT_TRUE(ExportDatasetToCSV(nullptr, *q, "", name, ";", true, false, true));
    EXPECT_EQ(name, "ausgabe.csv");
    // With dialogs allowed, the table name becomes the proposed file name. Returning false stands
    // for the user cancelling: the export returns false and creates no file.
    HLSetExportFileDialog([](const THLExportFileDialogRequest& r, std::string& file) {
        EXPECT_EQ(r.Title, "Ausgabedatei eingeben");
        EXPECT_EQ(file, "items.csv");
        return false;
    });
    name.clear();
    EXPECT_FALSE(ExportDatasetToCSV(nullptr, *q, "items", name, ";", true, false, false));
    // The handler is global, so each test that sets one takes it out again.
    HLSetExportFileDialog({});
    EXPECT_FALSE(std::filesystem::exists(fDir / "items.csv"));
}

// The file keeps the code page its readers expect; a character it cannot hold is written as "?" and the user is told
// which ones, each once.
TEST_F(CsvExport, TheUserLearnsWhichCharactersTheCodePageCannotHold) {
    Add("{A}", "Łódź Sp. z o.o.", "Łódź", 1, 1);
    Add("{B}", "Müller & Söhne", "Köln", 2, 2);
    Add("{C}", "Şişli Yazılım", "İstanbul", 3, 3);
    // Answers the file dialog with a fixed path. The lambda holds this, so it must be removed
    // before the fixture goes away.
    HLSetExportFileDialog([this](const THLExportFileDialogRequest&, std::string& file) {
        file = fDir / "named.csv";
        return true;
    });
    test::TInstalledDialogs<test::TQueuedDialogs> dialogs;
    std::string name;
    THLDBQueryPtr q = HLDBOpenSql(&fConnection, "select name, city from items order by item_nr", true);
    EXPECT_TRUE(ExportDatasetToCSV(nullptr, *q, "items", name, ";", true, false, false));
    HLSetExportFileDialog({});
    // "ó" exists in Windows-1252 and stays, while "Ł" and "ź" become "?".
    EXPECT_EQ(FromCp1252(hl::test::ReadFile(fDir / "named.csv")),
              "NAME;CITY\r\n\"?ód? Sp. z o.o.\";\"?ód?\"\r\n\"Müller & Söhne\";\"Köln\"\r\n"
              "\"?i?li Yaz?l?m\";\"?stanbul\"\r\n");
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    // The file holds nine replaced characters, but the message counts the six different ones, in
    // the order they first appear: "Ł" and "ź" occur in both columns of the first row and are
    // named once.
    EXPECT_EQ(dialogs->Shown[0], "CSV-Export|Die Datei\n\n" + (fDir / "named.csv") +
                                     "\n\nwurde im Zeichensatz Windows-1252 geschrieben. 6 Zeichen gibt es darin "
                                     "nicht; sie stehen in der Datei als \"?\":\n\nŁ ź Ş ş ı İ");
    // All of them in the code page: nothing to say.
    dialogs->Shown.clear();
    HLSetExportFileDialog([this](const THLExportFileDialogRequest&, std::string& file) {
        file = fDir / "plain.csv";
        return true;
    });
    q = HLDBOpenSql(&fConnection, "select name from items where item_nr = '{B}'", true);
    EXPECT_TRUE(ExportDatasetToCSV(nullptr, *q, "items", name, ";", true, false, false));
    HLSetExportFileDialog({});
    EXPECT_TRUE(dialogs->Shown.empty()) << testing::PrintToString(dialogs->Shown);
}

// Cancels as soon as the first step has been counted, so exactly one of the two rows is written.
class CancelAfterFirst : public THLHeadlessProgress {
public:
    void NextStep() override {
        THLHeadlessProgress::NextStep();
        Cancel();
    }
};

// A cancelled export reports the cancel; its rows so far stand only where no earlier file was: a file that was
// there, also through a link, stays as it was.
TEST_F(CsvExport, CancelReportsCancelAndKeepsAnEarlierFile) {
    Add("{00000000-0000-0000-0000-000000000001}", "one", "x", 1, 1);
    Add("{00000000-0000-0000-0000-000000000002}", "two", "y", 2, 2);
    HLSetProgressWindowFactory([](THLDialogOwner, const std::string&, int) -> std::unique_ptr<TQDHLProgress> {
        return std::make_unique<CancelAfterFirst>();
    });
    std::filesystem::create_directory(fDir / "other");
    std::ofstream(fDir / "alt.csv") << "complete";
    std::ofstream(fDir / "other/target.csv") << "complete";
    std::filesystem::create_symlink(fDir / "other/target.csv", fDir / "link.csv");
    // Name is where the export goes, Read the file whose content counts. For the link that is its
    // target, which shows that writing did not pass through to it.
    struct TCase {
        std::string Name, Read, Expected;
    } const cases[] = {{"c.csv", "c.csv", "NAME\r\n\"one\"\r\n"},
                       {"alt.csv", "alt.csv", "complete"},
                       {"link.csv", "other/target.csv", "complete"}};
    for (const TCase& c : cases) {
        std::string name = fDir / c.Name;
        int owner = 0;
        // Passes a non-null owner, unlike the other exports here, together with the factory above
        // that supplies the cancelling progress.
        EXPECT_FALSE(ExportSQLToCSV(fConnection, &owner, "items", "select name from items order by item_nr", name, ";",
                                    true, false, true))
            << c.Name;
        EXPECT_EQ(hl::test::ReadFile(fDir / c.Read), c.Expected) << c.Name;
    }
    HLSetProgressWindowFactory({});
    EXPECT_TRUE(std::filesystem::is_symlink(fDir / "link.csv"));
    EXPECT_EQ(std::filesystem::directory_iterator(fDir / "other")->path().filename(), "target.csv");
}

// A link in the file's place stays a link: its file gets the export, the temporary file goes beside that file.
TEST_F(CsvExport, ALinkIsWrittenThrough) {
    Add("{00000000-0000-0000-0000-000000000001}", "Anker", "Kiel", 2, 1.5);
    std::filesystem::create_directory(fDir / "other");
    std::ofstream(fDir / "other/target.csv") << "alt";
    // The link bears the name that Export always writes to.
    std::filesystem::create_symlink(fDir / "other/target.csv", fDir / "out.csv");
    EXPECT_EQ(Export("select name from items", false), "NAME\r\n\"Anker\"\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(fDir / "out.csv"));
    // Read by its own path: had the finished file been moved over the link, this one would still
    // hold "alt".
    EXPECT_EQ(hl::test::ReadFile(fDir / "other/target.csv"), "NAME\r\n\"Anker\"\r\n");
}

// A place that takes no file (a folder of the kernel's, one without write permission, a folder standing where the
// file goes) raises the reason to the caller and leaves no file behind; a file that was there stays as it was.
TEST_F(CsvExport, APlaceThatTakesNoFileRaisesTheReasonAndLeavesNoHalfFile) {
    Add("{00000000-0000-0000-0000-000000000001}", "Anker", "Kiel", 2, 1.5);
    for (const std::string& folder : hl::test::FoldersThatTakeNoFile(fDir, "items.csv")) {
        SCOPED_TRACE(folder);
        std::string name = folder + "/items.csv";
        try {
            ExportSQLToCSV(fConnection, nullptr, "items", "select * from items", name, ";", true, false, true);
            // Reached only when no exception came, which would mean the export took the place as
            // writable.
            ADD_FAILURE() << "written";
        } catch (const Exception& e) {
            // Only the start is compared, since the reason after the colon differs from folder to
            // folder.
            EXPECT_TRUE(std::string(e.what()).starts_with("Die Datei \"" + name + "\" kann nicht geschrieben werden: "))
                << e.what();
        }
        // With the error code, a folder that cannot be listed ends the loop at once instead of
        // throwing. The names looked for start with ".hlexport", as the export's temporary files
        // do.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".hlexport")) << entry.path();
    }
    // The folder standing where the file should go was neither removed nor replaced.
    EXPECT_TRUE(std::filesystem::is_directory(fDir / "items.csv"));

    // a complete export replaces the file that was there
    std::string name = fDir / "kept.csv";
    hl::test::WriteFile(name, "alt");
    EXPECT_TRUE(ExportSQLToCSV(fConnection, nullptr, "items", "select name from items", name, ";", true, false, true));
    EXPECT_EQ(hl::test::ReadFile(name), "NAME\r\n\"Anker\"\r\n");
}

} // namespace
} // namespace hl
