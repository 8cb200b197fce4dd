// The printed history list: the report options, the day groups, the time or bullet in front, the project path
// without what the header names, the user line only when all users are listed, the small font's positions, the
// PDF's text and the proposed file name.
#include "screens/history/HLHistoryPrint.h"

#include "data/HLFuncsDBCoreMemTable.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

// Day is a day of March 2024; Rows adds the year and month. The numbers and the user's name are
// not listed here because Rows derives or fixes them.
struct TEntry {
    int Day, Hour, Minute;
    const char *Client, *MainProject, *Project, *Text;
};

// Two days with one client. The first entry lies at midnight and is the case for the bullet; the
// third belongs to another main project, so its path has to name that project even when the header
// names "Haus".
const std::vector<TEntry> kEntries = {
    {4, 0, 0, "Alpha", "Haus", "Dach", "Ziegel bestellt"},
    {4, 14, 5, "Alpha", "Haus", "Keller", "Wand geprüft"},
    {5, 9, 30, "Alpha", "Stall", "Tor", "Angebot geschrieben"},
};

// A test sets filter, header and settings first and then calls Build or PdfText, which read them
// at the time of the call. fRows is a member, so the table outlives the report built on it within
// a test.
class HistoryPrint : public ::testing::Test {
protected:
    void SetUp() override { HLRPEnsureGuiApplication(); }

    // Can be called repeatedly in one test: the table is closed and created anew, while the field
    // definitions survive the closing and must be added just once, or the second call would define
    // the same names again.
    std::shared_ptr<THLRPDataset> Rows() {
        fRows.Close();
        if (fRows.FieldDefs().empty()) {
            for (const char* name : {"clientname", "mainprojectname", "projectname", "projectnumber",
                                     "mainprojectnumber", "text", "firstname", "lastname"})
                fRows.AddFieldDef(name, TFieldType::ftString);
            fRows.AddFieldDef("itemdate", TFieldType::ftDateTime);
            fRows.AddFieldDef("clientid", TFieldType::ftInteger);
        }
        fRows.CreateDataSet();
        for (const TEntry& e : fEntries) {
            fRows.Append();
            fRows.FieldByName("clientname").SetAsString(e.Client);
            fRows.FieldByName("mainprojectname").SetAsString(e.MainProject);
            fRows.FieldByName("projectname").SetAsString(e.Project);
            // The numbers are derived from the names, as in "P-Dach", so a search in the printed
            // text can tell the number from the name "Dach" alone.
            fRows.FieldByName("projectnumber").SetAsString(std::string("P-") + e.Project);
            fRows.FieldByName("mainprojectnumber").SetAsString(std::string("M-") + e.MainProject);
            fRows.FieldByName("text").SetAsString(e.Text);
            fRows.FieldByName("firstname").SetAsString("Anna");
            fRows.FieldByName("lastname").SetAsString("Berg");
            fRows.FieldByName("itemdate").SetAsDateTime(EncodeDateTime(2024, 3, e.Day, e.Hour, e.Minute, 0));
            fRows.FieldByName("clientid").SetAsInteger(0);
            fRows.Post();
        }
        return THLRPDataset::FromDataSet("sqlquery", fRows);
    }

    // The result is null when there are no rows, so callers test it before they use the report.
    std::unique_ptr<THLReport> Build(const THLReportOptions& options) {
        return HLHistoryBuildReport(fFilter, Rows(), options, fHeader, fSettings, THLFRCreateSettings{});
    }

    // Goes the whole way from rows to a PDF file and back to text through the external pdftotext,
    // whose -layout option keeps the arrangement on the page. A missing report or a failed export
    // gives an empty string. The file is read before the temporary directory goes out of scope.
    std::string PdfText(const THLReportOptions& options) {
        const auto report = Build(options);
        if (!report) return {};
        test::TempDir dir("hlhistprint");
        if (!HLRPExportPDF(report->Prepare(), dir / "history.pdf", {"Tätigkeitshistorie", " "})) return {};
        return test::Shell("pdftotext -layout '" + (dir / "history.pdf") + "' - 2>/dev/null");
    }

    // Searches the bands of the report's design, not the prepared pages. Null means that the
    // object was not built at all, which is how the missing user line is recognised.
    static const THLRPObject* Find(THLReport& report, const std::string& name) {
        for (const THLRPBand& b : GetReportPage(report)->Bands)
            for (const THLRPObject& o : b.Objects)
                if (o.Name == name) return &o;
        return nullptr;
    }

    // A copy for each test, so a test can put its own entries in place before the first Build.
    std::vector<TEntry> fEntries = kEntries;
    THLMemTable fRows;
    THLHistoryFilter fFilter;
    THLHistoryPrintHeader fHeader;
    THLHistoryPrintSettings fSettings;
};

} // namespace

TEST_F(HistoryPrint, OptionsFollowTheDateFilterAndTheGrouping) {
    // The rows pair a date filter with the display mode it leads to. A new page per group is
    // expected for the two grouped cases and the client numbers for the four with the client
    // module.
    const struct {
        TqdHLTreeFilterDate FilterDate;
        TqdHLTreeHistoryGroupBy GroupBy;
        bool ClientModule;
        int Mode;
        bool NewPageOffered, ClientNumbersOffered;
    } cases[] = {
        {hlfdDateToday, hlgbhNone, true, drdmDayOfWeek, false, true},
        {hlfdDateLastWeek, hlgbhDate, true, drdmCalenderWeek, true, true},
        {hlfdDateThisMonth, hlgbhNone, false, drdmMonthYear, false, false},
        {hlfdDateLastYear, hlgbhProject, true, drdmYear, true, true},
        {hlfdDateAll, hlgbhNone, true, drdmStandard, false, true},
    };
    for (const auto& c : cases) {
        fSettings.FilterDate = c.FilterDate;
        fSettings.GroupBy = c.GroupBy;
        fSettings.ClientModule = c.ClientModule;
        const THLReportOptions o = HLHistoryReportOptions(fSettings);
        // Names the failing row by the number of its date filter.
        SCOPED_TRACE(static_cast<int>(c.FilterDate));
        EXPECT_EQ(o.reporttitle, "Tätigkeitshistorie");
        EXPECT_EQ(o.reportname, "History");
        EXPECT_EQ(o.daterangedisplaymode, c.Mode);
        EXPECT_TRUE(o.showheader && o.canchangefontsize && o.daterangedisplaymodecanchange);
        // An option that is not offered has an empty caption in its slot; the slot itself stays,
        // so the indexes of the other options do not move.
        EXPECT_EQ(o.arrOptionalParameter[hpoClientNumbers].empty(), !c.ClientNumbersOffered);
        EXPECT_EQ(o.arrOptionalParameter[hpoProjectNumbers], "Projektnummern anzeigen");
        EXPECT_EQ(o.arrOptionalParameter[hpoNewPagePerGroup].empty(), !c.NewPageOffered);
        // The default value is set even where the option is not offered, as in the third case
        // without the client module.
        EXPECT_TRUE(o.arrOptionalParameterValue[hpoClientNumbers].AsBoolean());
        EXPECT_FALSE(o.arrOptionalParameterValue[hpoNewPagePerGroup].AsBoolean());
    }
}

// A list of one project's client: the header names the client and the main project, the entries leave them out
// unless they differ; the time of day or, at midnight, the bullet; the user line only for all users.
TEST_F(HistoryPrint, PdfTextOfDaysEntriesAndUsers) {
    fHeader.ClientName = fHeader.PlainClientName = "Alpha";
    fHeader.MainProjectName = "Haus";
    fHeader.ProjectName = "Dach";
    fSettings.ShowTime = true;
    THLReportOptions options = HLHistoryReportOptions(fSettings);
    // Switched off here and on in the second half, so the same rows show the project number once
    // absent and once present.
    options.arrOptionalParameterValue[hpoProjectNumbers] = Variant(false);
    fFilter.FilterState = hlfshAll;
    std::string text = PdfText(options);
    for (const char* expected : {"Tätigkeitshistorie", "März 2024", "14:05", "\u2022", "Ziegel bestellt",
                                 "Wand geprüft", "Stall » Tor", "(Anna Berg)"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The three entries fall on two days, the 4th and the 5th, so the month appears in two group
    // headings.
    EXPECT_EQ(test::Count(text, "März 2024"), 2) << "one group per day\n" << text;
    EXPECT_EQ(text.find("00:00"), std::string::npos) << text;
    EXPECT_EQ(text.find("Alpha »"), std::string::npos) << "the header's client is left out\n" << text;
    EXPECT_EQ(text.find("Haus »"), std::string::npos) << "the header's main project is left out\n" << text;
    EXPECT_EQ(text.find("P-Dach"), std::string::npos) << text;

    // The second half turns the conditions round: own entries drop the user line, and without the
    // time each of the three entries gets a bullet, not just the one at midnight.
    fFilter.FilterState = hlfshOwn;
    fSettings.ShowTime = false;
    options.arrOptionalParameterValue[hpoProjectNumbers] = Variant(true);
    text = PdfText(options);
    EXPECT_EQ(text.find("Anna Berg"), std::string::npos) << text;
    EXPECT_EQ(text.find("14:05"), std::string::npos) << "without the time only bullets\n" << text;
    EXPECT_EQ(test::Count(text, "\u2022"), 3) << text;
    EXPECT_NE(text.find("P-Tor"), std::string::npos) << text;
}

TEST_F(HistoryPrint, SmallFontMovesTextAndUserLinesUp) {
    fFilter.FilterState = hlfshAll;
    for (const int fontSize : {0, 1}) {
        THLReportOptions options = HLHistoryReportOptions(fSettings);
        options.fontsize = static_cast<THLFRReportFontsize>(fontSize);
        const auto report = Build(options);
        ASSERT_NE(report, nullptr);
        // Traced for the small font: the text's top is 0.75 * 0.7 = 0.525 cm and the user line's
        // 1.25 * 0.7 = 0.875 cm. The left edge starts from a wider column, (2.0 + 0.1) * 0.7 =
        // 1.47 cm, against 1.9 cm in the normal font.
        const double factor = fontSize == 1 ? 0.7 : 1.0;
        const THLRPObject* text = Find(*report, "memText");
        const THLRPObject* user = Find(*report, "memUser");
        ASSERT_TRUE(text && user);
        EXPECT_NEAR(text->Top, HLRPcm(0.75 * factor), 1e-6);
        EXPECT_NEAR(user->Top, HLRPcm(1.25 * factor), 1e-6);
        EXPECT_NEAR(text->Left, HLRPcm(((fontSize == 0 ? 1.8 : 2.0) + 0.1) * factor), 1e-6);
    }
    // The filter still covers all users, but a name in the header is enough to leave the line out.
    fHeader.UserName = "Anna Berg";
    const auto report = Build(HLHistoryReportOptions(fSettings));
    EXPECT_EQ(Find(*report, "memUser"), nullptr) << "the header names the user";
    // Closing and creating the table again empties it and keeps its fields, so the null below is
    // due to the missing rows and not to missing columns.
    fRows.Close();
    fRows.CreateDataSet();
    EXPECT_EQ(HLHistoryBuildReport(fFilter, THLRPDataset::FromDataSet("sqlquery", fRows), {}, fHeader, fSettings,
                                   THLFRCreateSettings{}),
              nullptr);
}

// The widest values on paper: a client, main project and project of 80 characters each, a text with a word longer
// than the page's line. In either font size, with time and user lines, every word lies in its cell and nothing is
// printed on anything else.
TEST_F(HistoryPrint, TheWidestValuesStayInTheirCells) {
    const char* const name = "Gartengestaltung mit Bewässerung, Beleuchtung und Pflanzplan für die Außenanlage Nord";
    // The long entry has a time just before midnight and is followed by a short one, so a cell
    // that grows too little would run into the next entry.
    fEntries = {{4, 23, 59, name, name, name,
                 "Bewässerungssystemsteuerungseinheitsverbindungskabelanschlussdosenabdeckungenbestellungsbestätigung"
                 "sschreibenentwurfsvorlage und ein langer Satz, der über mehrere Zeilen läuft und nicht abbricht"},
                {4, 8, 0, "Alpha", "Haus", "Dach", "Ziegel bestellt"}};
    fFilter.FilterState = hlfshAll;
    fSettings.ShowTime = true;
    for (const int fontSize : {0, 1}) {
        SCOPED_TRACE(fontSize);
        THLReportOptions options = HLHistoryReportOptions(fSettings);
        options.fontsize = static_cast<THLFRReportFontsize>(fontSize);
        const auto report = Build(options);
        ASSERT_NE(report, nullptr);
        const THLRPPrepared pages = report->Prepare();
        // Compared with an empty list rather than tested for emptiness, so a failure prints the
        // faults themselves.
        EXPECT_EQ(test::RenderFaults(pages), std::vector<std::string>{});
        // With HL_PRINT_OUT set to a directory the pages are also written there as PDF, one file
        // for each font size; without it nothing is kept.
        if (const char* out = std::getenv("HL_PRINT_OUT"))
            HLRPExportPDF(pages, std::string(out) + "/history-" + std::to_string(fontSize) + ".pdf");
    }
}

// The parts are joined with an underscore. An empty header with both dates at 0 adds nothing, so
// the proposed name is empty.
TEST_F(HistoryPrint, FileName) {
    fHeader.ClientName = "Alpha";
    fHeader.UserName = "Anna Berg";
    EXPECT_EQ(HLHistoryPrintFileName(fHeader, 0, 0), "Alpha_Anna Berg");
    EXPECT_EQ(HLHistoryPrintFileName({}, 0, 0), "");
}

} // namespace hl
