/*
 * Checks how a report is put together before it reaches a printer, with no database connection.
 * Creation settings name the folders; a template name is resolved to a file in them or to the bare
 * layout, and the created report then gets missing styles, a paper size and a header block
 * according to its arguments. The layout builder tests work one step lower, adding bands and memos
 * to a page by hand and then finishing their frames. The last tests follow report options through
 * storing and loading, where the defaults returned by the load decide what the store writes.
 */
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportOptions.h"

#include "core/HLClock.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "tests/support/HLTestDates.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestSupport.h"
#include "tests/support/HLTestUserParams.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hl {
namespace {

using test::D;

TEST(HLFRReportCreation, DateRangeTexts) {
    // The clock is held at 1 June 2024, so no expected text can depend on the day the test runs.
    // The open end of 31.12.2124 lies a hundred years after that year.
    const ScopedFixedClock clock(LocalDateTimeToTimePoint(EncodeDateTime(2024, 6, 1, 10, 0, 0)));
    struct Case {
        bool forFileName;
        THLFRDateRangeDisplayMode mode;
        bool emptyWhenOpen;
        TDateTime from, till;
        const char* expected;
    };
    // A date of 0 means open on that side. With both sides open the text is "keine Einschränkung",
    // unless it is meant for a file name or the caller wants it empty. Weeks follow the ISO year:
    // 1 January 2021 is a Friday and still belongs to week 53 of 2020, while 10 January closes
    // week 1 of 2021.
    const std::vector<Case> cases = {
        {false, drdmStandard, false, D(2024, 3, 1), D(2024, 3, 31), "01.03.2024 - 31.03.2024"},
        {true, drdmStandard, false, D(2024, 3, 1), D(2024, 3, 31), "01032024-31032024"},
        {false, drdmStandard, false, D(2024, 3, 1), D(2124, 12, 31), "ab 01.03.2024"}, // an open end
        {false, drdmStandard, false, 0, D(2024, 3, 31), "bis 31.03.2024"},
        {false, drdmStandard, false, 0, 0, "keine Einschränkung"},
        {false, drdmStandard, true, 0, 0, ""},
        {true, drdmStandard, false, 0, 0, ""},
        {false, drdmMonthYear, false, D(2024, 3, 1), D(2024, 3, 31), "März 2024"},
        {false, drdmMonthYear, false, D(2024, 3, 1), D(2024, 4, 30), "März 2024 - April 2024"},
        {false, drdmYear, false, D(2024, 1, 1), D(2024, 12, 31), "2024"},
        {false, drdmDayOfWeek, false, D(2024, 3, 1), D(2024, 3, 1), "Freitag, 1. März 2024"},
        {false, drdmCalenderWeek, false, D(2024, 3, 4), D(2024, 3, 10), "KW 10 / 2024"},
        {false, drdmCalenderWeek, false, D(2021, 1, 1), D(2021, 1, 10), "KW 53 / 2020 - KW 1 / 2021"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildDaterangeText(c.forFileName, c.mode, c.emptyWhenOpen, c.from, c.till), c.expected) << c.expected;
}

// Gives each test two new folders. Templates are looked for in the report folder and in the
// Reports subfolder of the program folder, not in the program folder itself.
class CreationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(fPrograms / "Reports");
        // The report folder is given with a closing slash and the program folder without one; the
        // search has to cope with both forms.
        fSettings.ReportFolder = fReports.Path() + "/";
        fSettings.ProgramFolder = fPrograms.Path();
    }
    test::TempDir fReports{"hlreports"}, fPrograms{"hlprogram"};
    THLFRCreateSettings fSettings;
};

TEST_F(CreationTest, TemplatesAreFoundByBaseNameInTheTwoFoldersOnly) {
    test::WriteFile(fReports / "HLBASE.json", "{}");
    test::WriteFile(fPrograms / "Reports/HLBASE_WIDE.json", "{}");
    // This file lies one level above the searched Reports folder, so a name such as "../secret"
    // would reach it if path parts were followed.
    test::WriteFile(fPrograms / "secret.json", "{}");
    EXPECT_EQ(HLFRFindTemplate(fSettings, "HLBASE"), fReports / "HLBASE.json");
    EXPECT_EQ(HLFRFindTemplate(fSettings, "HLBASE.fr3"), fReports / "HLBASE.json"); // the extension is ours
    EXPECT_EQ(HLFRFindTemplate(fSettings, "HLBASE_WIDE"), fPrograms / "Reports/HLBASE_WIDE.json");
    EXPECT_EQ(HLFRFindTemplate(fSettings, "../secret"), "");
    EXPECT_EQ(HLFRFindTemplate(fSettings, "..\\..\\secret"), "");
    EXPECT_EQ(HLFRFindTemplate(fSettings, fPrograms / "secret.json"), "");
    // The simple layout has no file, so the search returns an empty path for it just as for a
    // missing template.
    EXPECT_EQ(HLFRFindTemplate(fSettings, "Einfach"), "");
    EXPECT_EQ(HLFRFindTemplate(fSettings, "missing"), "");
    // Only the folder passed in is listed, so HLBASE_WIDE from the program folder is absent
    // although it fits the mask. Names come without extension, after the entry for the simple
    // layout.
    EXPECT_EQ(FillTemplateList(fReports.Path(), true, "*HEADER*.json", "HLBASE*.json"),
              (std::vector<std::string>{"Einfach", "HLBASE"}));
}

TEST_F(CreationTest, TheBareReportPrintsTitleAndFooterAndKeepsValuesAsValues) {
    THLFRReportArgs args;
    // The quotes would end a string literal and [Page#] would be evaluated if the title were
    // pasted into an expression, so it has to arrive on the page character by character.
    args.ReportTitle = "Liste 'A' [Page#] <x>";
    args.TemplateName = "Einfach";
    const auto report = CreateReport(args, fSettings);
    const THLRPPrepared pages = report->Prepare();
    const std::string text = pages.PlainText();
    EXPECT_NE(text.find("Liste 'A' [Page#] <x>"), std::string::npos);
    EXPECT_NE(text.find("1 / 1"), std::string::npos);
    EXPECT_NE(text.find("Druckdatum: "), std::string::npos);
    // A value that was not given is still defined as an empty text, so a template may refer to it.
    EXPECT_EQ(report->VariableValue("clientname").AsString(), "");
    EXPECT_TRUE(report->Template().FindStyle("colheaderleft"));
}

// An English interface offers the US letter size for an A4 report; Yes takes it, No keeps A4, German asks nothing.
TEST_F(CreationTest, AnEnglishInterfaceOffersTheLetterSize) {
    // In the rows 1 is the letter size and 9 is A4. The last row has a Yes ready, but nobody asks,
    // so the paper stays A4.
    struct Row {
        bool english;
        int answer;
        int paper;
        std::size_t asked;
    } rows[] = {{true, HLDialogIdYes, 1, 1}, {true, HLDialogIdNo, 9, 1}, {false, HLDialogIdYes, 9, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.english << "/" << row.answer);
        // The recorder is installed anew for each row, so the number of dialogs shown counts that
        // row alone.
        test::TInstalledDialogs<test::TRecordingHeadlessDialogs> dialogs;
        dialogs->Answer = row.answer;
        fSettings.EnglishInterface = row.english;
        THLFRReportArgs args;
        args.TemplateName = "Einfach";
        const auto report = CreateReport(args, fSettings);
        EXPECT_EQ(report->Template().FindPage("Page1")->PaperSize, row.paper);
        ASSERT_EQ(dialogs->Shown.size(), row.asked);
        for (const test::TShownDialog& shown : dialogs->Shown) {
            EXPECT_EQ(shown.Caption, "Papierformat wählen");
        }
    }
    // The test function is global and outlives this test. Setting it back to an empty one restores
    // the answer false and keeps later tests from being asked about paper.
    HLFRSetEnglishInterfaceTest([] { return true; });
    EXPECT_TRUE(HLFRSettingsOf(nullptr).EnglishInterface);
    HLFRSetEnglishInterfaceTest({});
    EXPECT_FALSE(HLFRSettingsOf(nullptr).EnglishInterface);
}

TEST_F(CreationTest, ATemplatesOwnStylesWin) {
    // The template brings a column header style but no variants of it and no group header style,
    // so the two ways of treating missing styles can be told apart.
    test::WriteFile(
        fReports / "HLBASE.json",
        R"({"styles": [{"name": "colheader", "fill": "#FF0000"}], "pages": [{"name": "Page1", "bands": []}]})");
    THLFRReportArgs args;
    args.TemplateName = "HLBASE";
    const auto report = CreateReport(args, fSettings);
    EXPECT_EQ(*report->Template().FindStyle("colheader")->Fill, 0xFF0000u);
    // The bare report has this variant. It is left out here because the template defines colheader
    // itself, while the unrelated groupheader is still added.
    EXPECT_EQ(report->Template().FindStyle("colheaderleft"), nullptr);
    EXPECT_TRUE(report->Template().FindStyle("groupheader"));
    EXPECT_EQ(report->Template().FindBand("hlreport"), nullptr); // a found template gets no bare title
}

TEST_F(CreationTest, TheHeaderBlockShowsOnlyWhatIsGiven) {
    struct Case {
        const char* name;
        THLFRReportArgs args;
        bool block;
        std::vector<const char*> texts;
    };
    // A project number or a description alone does not open the block, but next to a client name
    // the same "P-1" is printed. A signature field is enough by itself.
    THLFRReportArgs number, signature, full, qr;
    number.ShowHeader = signature.ShowHeader = full.ShowHeader = qr.ShowHeader = true;
    number.ProjectNumber = "P-1";
    number.Description = "only a description";
    signature.ShowSignatureField = true;
    full.ClientName = "Muster AG";
    full.DateRange = "01.03.2024 - 31.03.2024";
    full.ProjectNumber = "P-1";
    qr.ClientName = "Muster AG";
    qr.QRCodeText = "0";
    const std::vector<Case> cases = {
        {"number", number, false, {}},
        {"signature", signature, true, {"Unterschrift:", "________________________________"}},
        {"full", full, true, {"Kunde:", "Muster AG", "Zeitraum:", "Projektnummer:", "P-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THLFRReportArgs args = c.args;
        args.ReportTitle = "T";
        const auto report = CreateReport(args, fSettings);
        const THLRPBand* block = report->Template().FindBand("ChildReportHeader");
        // A band that is missing and one that is there but hidden both count as no block.
        EXPECT_EQ(block != nullptr && block->Visible, c.block);
        const std::string text = report->Prepare().PlainText();
        for (const char* t : c.texts) EXPECT_NE(text.find(t), std::string::npos) << t;
    }
    qr.ReportTitle = "T";
    // The client name makes sure the block exists, so the loop has objects to look at and the
    // absence of a code is down to the text "0".
    const auto report = CreateReport(qr, fSettings);
    for (const THLRPObject& o : report->Template().FindBand("ChildReportHeader")->Objects)
        EXPECT_NE(o.Kind, THLRPObjectKind::QRCode); // "0" adds no code
}

TEST(HLFRLayoutBuilder, BandsMemosAndFormatKinds) {
    THLReport report;
    // The reference taken next points into the page list, so no page may be added after it.
    report.Template().Pages.push_back(THLRPPage{});
    THLRPPage& page = report.Template().Pages[0];
    // An empty condition becomes "true", a constant that never changes, so the header does not
    // start a new group between records.
    THLRPBand* group = AddReportGroupHeader(page, "", true, 0.7, 6);
    EXPECT_EQ(group->Condition, "true");
    THLRPBand* master = AddReportMasterData(report, page, "sqlquery", "MasterData", nullptr, 0.5, 7, "select 1");
    // The height is moved away from the 0.5 both calls pass, so a second call that reset the band
    // would be noticed.
    master->Height = HLRPcm(0.9);
    THLRPBand* again = AddReportMasterData(report, page, "sqlquery2", "MasterData", nullptr, 0.5, 7, "select 2");
    EXPECT_EQ(again, master); // the existing band keeps its size and takes the new query
    EXPECT_DOUBLE_EQ(again->Height, HLRPcm(0.9));
    EXPECT_EQ(again->DataSet, "sqlquery2");
    EXPECT_EQ(group, &page.Bands[0]); // earlier bands stay where they are

    // The kind is derived from the format text: day patterns such as "dd.mm.yyyy" and "dddd" give
    // 2, "%2.2m" gives 1 and "#,##0" stays 0. The plain AddReportMemo below derives nothing and
    // leaves 0 even for "dddd".
    EXPECT_EQ(AddReportDataMemo(*master, "[a]", 0, 2, 0, 0, 2, "dd.mm.yyyy", 0, false, 0)->FormatKind, 2);
    EXPECT_EQ(AddReportDataMemo(*master, "[a]", 0, 2, 0, 0, 2, "%2.2m", 0, false, 0)->FormatKind, 1);
    EXPECT_EQ(AddReportDataMemo(*master, "[a]", 0, 2, 0, 0, 2, "#,##0", 0, false, 0)->FormatKind, 0);
    EXPECT_EQ(AddReportDataMemo(*master, "[a]", 0, 2, 0, 0, 2, "dddd", 0, false, 0)->FormatKind, 2);
    EXPECT_EQ(AddReportMemo(*master, "[a]", 0, 2, 0, 0, 0, 2, "dddd", 0, 0, false)->FormatKind, 0);
    const THLRPObject* code = AddReportQRCode(*master, "x", 2, false, 0, 0, 1, 2);
    EXPECT_DOUBLE_EQ(code->Left, HLRPcm(19));
}

TEST(HLFRLayoutBuilder, SmallModeAndFrameCompletion) {
    THLReport report;
    report.Template().Pages.push_back(THLRPPage{});
    THLRPPage& page = report.Template().Pages[0];
    AddMissingReportStyles(report.Template());
    THLRPBand* header = AddReportColumnHeader(page, 8, 1.1);
    // Three memos, each 3 cm wide and side by side, start with the full frame 15, which is 1 + 2 +
    // 4 + 8.
    for (int i = 0; i < 3; ++i) AddReportColumnHeaderMemoEx(*header, "Spalte", 0, 3, i * HLRPcm(3), 0, 2, 15, i == 0);
    EXPECT_EQ(GetReportFontSizes(report.Template(), 0).HeaderFontSize, 9);
    const THLFRFontSizes small = GetReportFontSizes(report.Template(), 1);
    EXPECT_EQ(small.HeaderFontSize, 6);
    EXPECT_EQ(small.DataFontSize, 6);
    EXPECT_DOUBLE_EQ(small.RowHeightFactor, 0.7);

    SetReportBandFrames(report, 1, 1);
    ASSERT_EQ(header->Objects.size(), 3u);
    // The row ends up as one box: bit 1 stays only on the leftmost memo and bit 2 only on the
    // rightmost, while 4 and 8 stay on all three. That gives 13, 12 and 14.
    EXPECT_EQ(header->Objects[0].Frame.Lines, 1 | 4 | 8);
    EXPECT_EQ(header->Objects[1].Frame.Lines, 4 | 8);
    EXPECT_EQ(header->Objects[2].Frame.Lines, 2 | 4 | 8);
    EXPECT_EQ(header->Objects[0].Font.Size, 6);
    // Small mode scales the width by 0.7, so 3 cm become 2.1 cm. The style name is cleared as
    // well, which leaves the size of 6 as the memo's own.
    EXPECT_DOUBLE_EQ(header->Objects[0].Width, HLRPcm(3) * 0.7);
    EXPECT_TRUE(header->Objects[0].Style.empty());

    THLReport keep;
    keep.Template().Pages.push_back(THLRPPage{});
    THLRPBand* h2 = AddReportColumnHeader(keep.Template().Pages[0], 8, 1.1);
    for (int i = 0; i < 3; ++i) AddReportColumnHeaderMemoEx(*h2, "Spalte", 0, 3, 0, 0, 2, 15, false);
    // A report can opt out through this variable: with "0" each memo keeps its full frame of 15.
    keep.SetVariableExpression("CompleteFrames", "0");
    SetReportBandFrames(keep, 0, 1);
    for (const THLRPObject& o : h2->Objects) EXPECT_EQ(o.Frame.Lines, 15);
}

// User parameters go to an installed test store that lives as long as the fixture, so no test sees
// what another has stored.
class OptionsTest : public ::testing::Test {
protected:
    test::TInstalledUserParams fUserParams;
};

TEST_F(OptionsTest, StoredChoicesComeBackAndDefaultsAreNotStored) {
    THLReportOptions o;
    InitReportOptions(o);
    EXPECT_TRUE(o.showheaderclientname);
    EXPECT_FALSE(o.showheader);
    o.reportname = "History";
    o.reporttitle = "Verlauf";
    o.arrOptionalParameter[0] = "_hidden";
    bool dontShow = true;
    // The returned defaults must be kept until the store call, which compares against them and
    // writes only what the user changed.
    THLFRReportOptionDefaults defaults = HLFRLoadReportOptions(o, dontShow);
    EXPECT_FALSE(dontShow);
    o.showheader = true;
    o.orientation = 1;
    o.arrOptionalParameterValue[0] = Variant(true);
    HLFRStoreReportOptions(o, defaults, true);
    // Reading with the fallback "none" shows that no title was written. A stored title would hide
    // the new default the caller brings further down.
    EXPECT_EQ(HLReadUserParam("Reportoptions_History", "Reporttitle", Variant("none")).AsString(), "none");

    THLReportOptions next;
    next.reportname = "History";
    next.reporttitle = "Verlauf neu"; // the caller's default changed: it reaches the user
    next.arrOptionalParameter[0] = "_hidden";
    next.orientationmode = pomPortraitOnly;
    HLFRLoadReportOptions(next, dontShow);
    EXPECT_TRUE(dontShow);
    EXPECT_TRUE(next.showheader);
    EXPECT_EQ(next.orientation, 0); // portrait only wins over the stored landscape
    EXPECT_EQ(next.reporttitle, "Verlauf neu");
    EXPECT_TRUE(next.arrOptionalParameterValue[0].AsBoolean());

    // Without a report name there is no section to store under, so even the flag passed as true is
    // dropped.
    THLReportOptions nameless;
    HLFRStoreReportOptions(nameless, {}, true);
    EXPECT_EQ(HLReadUserParam("Reportoptions_", "dontshow", Variant("none")).AsString(), "none");
}

} // namespace
} // namespace hl
