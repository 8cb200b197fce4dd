// The printed daily totals and their CSV export from rows in memory: which days go in, the group sums in both hours
// displays, the columns that depend on the grouping and the workflow, the file name and the export columns.
#include "data/HLConfigSys.h"
#include "screens/worktime/HLWTDayTotalsBinding.h"
#include "screens/worktime/HLWTDayTotalsCells.h"
#include "screens/worktime/HLWTDayTotalsPrint.h"

#include "core/qdFuncsMemIni.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"

#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace hl {
namespace {

const std::string kU1 = "{00000000-0000-0000-0000-000000000001}", kU2 = "{00000000-0000-0000-0000-000000000002}";

// Fixed answers in place of the caches. Any key but kU1 is "Max Beispiel", which is enough for two
// users, and each day counts as employed and as no holiday, so deriving a day adds no remark of
// its own to the comments.
class TLookups final : public IHLWTDayTotalsLookups {
public:
    std::string Username(const std::string& nr) const override { return nr == kU1 ? "Erika Muster" : "Max Beispiel"; }
    std::string AbsencetypeName(const std::string&) const override { return ""; }
    int AbsencetypeCategory(const std::string&) const override { return 0; }
    std::string WorkmodelName(const std::string&) const override { return "Vollzeit"; }
    bool HasEmployment(const std::string&, TDateTime) const override { return true; }
    std::string HolidayName(const std::string&, TDateTime) const override { return ""; }
};
// Shared by all tests; the print binding below takes its address, so it has to outlive them.
const TLookups kLookups;

// Three days of two users; the first with the warnings of the tags ("0;2": core time start, frame time start).
THLWTDayTotals List(TqdWTTreeWorktimeTotalsGroupBy by, const std::string& firstWarnings = std::string()) {
    // The grouping is set before the first AddDay, the footer follows the last day, and the sums
    // come at the end, when the groups are complete.
    THLWTDayTotals list;
    list.Effective = by;
    int n = 0;
    for (const auto& [user, day, actual] :
         {std::tuple{kU1, 2, 8.5}, std::tuple{kU1, 3, 7.5}, std::tuple{kU2, 2, 8.0}}) {
        TWorktimetotalRec r;
        // The row keys follow the pattern of the user keys: the first row's key is the same text
        // as kU1, the second row's the same as kU2, although both rows belong to kU1. One digit is
        // appended, so the key keeps its length up to nine rows.
        r.worktimetotal_nr = "{00000000-0000-0000-0000-00000000000" + std::to_string(++n) + "}";
        r.user_nr = user;
        r.fromtime = EncodeDate(2026, 3, day) + 8.0 / 24;
        // The end is the start plus the actual hours (8.5 h from 08:00 gives 16:30), so presence
        // equals work and no absence arises.
        r.tilltime = r.fromtime + actual / 24;
        r.actualhours = actual;
        r.targethours = 8;
        // Gives +0.5, -0.5 and 0: the first user's overtime cancels out, and a negative value is
        // among the printed ones.
        r.overtimehours = actual - 8;
        r.comment = "Tag " + std::to_string(n);
        if (n == 1) r.warningtags = firstWarnings;
        // Derived before adding, because grouping by user works with the derived user name. The
        // reference day lies in April, so none of the March days is "today", whose overtime the
        // sums would leave out.
        HLWTDayTotalsDerive(r, kLookups, EncodeDate(2026, 4, 15));
        list.AddDay(r, kLookups);
    }
    list.AddFooter();
    list.RecalcGroupSum(EncodeDate(2026, 4, 15));
    return list;
}

THLWTDayTotalsPrintArgs Args(TqdWTTreeWorktimeTotalsGroupBy by, bool decimal) {
    THLWTDayTotalsPrintArgs a;
    a.Effective = by;
    a.Decimal = decimal;
    // The work model and "confirmed by" are asked for on purpose: the report test expects neither
    // to be printed as long as the workflow is off.
    a.VisibleColumns = {wtdtcWeekday, wtdtcDate,     wtdtcFrom,    wtdtcTill,     wtdtcBreak,     wtdtcActual,
                        wtdtcTarget,  wtdtcOvertime, wtdtcComment, wtdtcUsername, wtdtcWorkmodel, wtdtcConfirmedBy};
    a.DateRange = "01.03.2026 - 31.03.2026";
    return a;
}

TEST(WTDayTotalsPrint, TheSelectionDecidesTheRows) {
    const THLWTDayTotals list = List(wtgbwttUser);
    EXPECT_EQ(HLWTDayTotalsPrintRows(list, {}).size(), 3u);
    // A single selected row is treated like no selection, so a list with just its focused row
    // selected still prints in full.
    EXPECT_EQ(HLWTDayTotalsPrintRows(list, {"{00000000-0000-0000-0000-000000000001}"}).size(), 3u) << "one: all";
    // From two rows on the selection counts. The keys are those of rows, not of users: row 3
    // belongs to kU2, which the check of the second result relies on.
    const auto two = HLWTDayTotalsPrintRows(
        list, {"{00000000-0000-0000-0000-000000000001}", "{00000000-0000-0000-0000-000000000003}"});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].user_nr, kU2);
}

TEST(WTDayTotalsPrint, ReportWithGroupsAndSumsInBothDisplays) {
    const THLWTDayTotals list = List(wtgbwttUser);
    const auto rows = HLWTDayTotalsPrintRows(list, {});
    for (bool decimal : {false, true}) {
        std::unique_ptr<THLReport> report = HLWTDayTotalsBuildReport(
            Args(wtgbwttUser, decimal), HLWTDayTotalsPrintDataset(rows, wtgbwttUser, "", kLookups),
            HLFRSettingsOf(SysConfiguration));
        // An assertion that ends the test here, since the report is dereferenced right after.
        ASSERT_TRUE(report);
        const std::string text = report->Prepare().PlainText();
        for (const char* expected :
             {"Tagesummen", "Erika Muster", "Max Beispiel", "Summe:", "Gesamt:", "Ist-Zeit", "Kommentar", "Tag 2"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
        // The sum of the first user's 8.5 and 7.5 hours; the total of all three.
        EXPECT_NE(text.find(decimal ? "16,00" : "16:00"), std::string::npos) << text;
        EXPECT_NE(text.find(decimal ? "24,00" : "24:00"), std::string::npos) << text;
        // The user column is among the visible ones, but grouping by user drops its heading; the
        // names stand on the group rows instead.
        EXPECT_EQ(text.find("Mitarbeiter\n"), std::string::npos);
        EXPECT_EQ(text.find("Bestätigt"), std::string::npos) << "no workflow: no closing columns";
        EXPECT_EQ(text.find("Vollzeit"), std::string::npos) << "the work model is not printed";
        // every printed sum is the sum of the hours printed above it, the negative ones too
        const THLRPPrepared pages = report->Prepare();
        // Compared with an empty list rather than by size, so a failure prints the faults
        // themselves.
        EXPECT_EQ(test::RenderFaults(pages), std::vector<std::string>{});
        // The object names are put together from their parts: "Totalhours" checks memTotalhours
        // against memZwischensummeTotalhours for the groups and memEndsummeTotalhours for the end.
        // That makes eight comparisons for each display.
        for (const char* column : {"Breakhours", "Totalhours", "Targethours", "Overtimehours"})
            for (const char* level : {"memZwischensumme", "memEndsumme"})
                EXPECT_EQ(
                    test::SumsThatAreNotTheirColumns(pages, std::string("mem") + column, level + std::string(column)),
                    std::vector<std::string>{})
                    << level << column;
    }
    // Without days there is no report at all but a null pointer, so callers have to test the
    // result before they prepare it.
    EXPECT_FALSE(HLWTDayTotalsBuildReport(Args(wtgbwttUser, false),
                                          HLWTDayTotalsPrintDataset({}, wtgbwttUser, "", kLookups),
                                          HLFRSettingsOf(SysConfiguration)));
    // Without grouping the users are a column; without any main hours column no sums.
    THLWTDayTotalsPrintArgs plain = Args(wtgbwttNone, true);
    // With the workflow on, the "confirmed by" column that was suppressed above appears.
    plain.Workflow = true;
    plain.VisibleColumns = {wtdtcDate, wtdtcComment, wtdtcUsername, wtdtcConfirmedBy};
    // The rows come from the list grouped by user; they are plain days, so the dataset can be
    // built from them again under another grouping. The report is a temporary that lives to the
    // end of this statement, long enough for the text to be taken from it.
    const std::string text = HLWTDayTotalsBuildReport(plain, HLWTDayTotalsPrintDataset(rows, wtgbwttNone, "", kLookups),
                                                      HLFRSettingsOf(SysConfiguration))
                                 ->Prepare()
                                 .PlainText();
    EXPECT_NE(text.find("Mitarbeiter"), std::string::npos) << text;
    EXPECT_NE(text.find("Bestätigt"), std::string::npos) << text;
    EXPECT_EQ(text.find("Gesamt:"), std::string::npos) << text;
    EXPECT_EQ(text.find("Summe:"), std::string::npos) << text;
}

// Every column shown, with the workflow's: the columns share the page's width, none runs past its edge, and the
// texts of the warnings and comments wrap within their columns.
TEST(WTDayTotalsPrint, AllColumnsFitThePage) {
    // The list is a temporary that ends with this statement, so the rows have to hold their own
    // data.
    const auto rows = HLWTDayTotalsPrintRows(List(wtgbwttNone), {});
    THLWTDayTotalsPrintArgs args = Args(wtgbwttNone, true);
    args.Workflow = true;
    args.VisibleColumns.clear();
    // Relies on the column numbers running from 0 to wtdtcColumnCount - 1 without gaps.
    for (int c = 0; c < wtdtcColumnCount; ++c) args.VisibleColumns.push_back(c);
    std::unique_ptr<THLReport> report = HLWTDayTotalsBuildReport(
        args, HLWTDayTotalsPrintDataset(rows, wtgbwttNone, "", kLookups), HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    // The template is measured, not the prepared pages. The reference points into the report,
    // which must stay alive as long as it is used.
    const THLRPPage& page = report->Template().Pages.front();
    // Printable width: millimetres become centimetres, then the units of the layout. A page of 297
    // mm with margins of 10 mm, for example, leaves 27.7 cm.
    const double width = HLRPcm((page.PageWidthMM() - page.LeftMargin - page.RightMargin) / 10.0);
    // Records that the warnings object was met at all; otherwise its check would pass on a layout
    // without that column.
    bool warnings = false;
    for (const THLRPBand& band : page.Bands)
        for (const THLRPObject& o : band.Objects) {
            // Left counts from the left margin, as the width excludes both margins. The half unit
            // absorbs rounding.
            EXPECT_LE(o.Left + o.Width, width + 0.5) << o.Name << " " << o.Text;
            if (o.Name == "memWarningtags") {
                warnings = true;
                EXPECT_EQ(o.Stretch, 1) << "the warnings wrap";
            }
        }
    EXPECT_TRUE(warnings);
    // Every heading whole in its column ("Kurzarbeit", "Abwesenheit"), and the date column as wide as a date.
    int headings = 0;
    for (const THLRPBand& band : page.Bands) {
        if (band.Kind != THLRPBandKind::ColumnHeader) continue;
        for (const THLRPObject& o : band.Objects) {
            const THLRPStyle* style = report->Template().FindStyle(o.Style);
            // Objects without a text, a style or a font of that style have no heading to measure.
            if (!style || !style->Font || o.Text.empty()) continue;
            ++headings;
            const THLRPFont& font = *style->Font; // the style's font is the one the layout takes
            // The gap lies on both sides of the text: an object 60 wide with a gap of 2 leaves 56
            // for the heading.
            EXPECT_GE(o.Width - 2 * o.GapX, HLRPTextWidth(font, o.Text) - 0.5) << o.Text;
            if (o.Text == "Datum") {
                // The data is measured in the default font at size 8, not in the font of the
                // heading.
                THLRPFont data;
                data.Size = 8;
                EXPECT_GE(o.Width - 2 * o.GapX, HLRPTextWidth(data, "Mo. 02.03.2026") - 0.5) << "a date on one line";
            }
        }
    }
    // Guards the loop against passing because it skipped nearly everything.
    EXPECT_GT(headings, 10);
}

// The warnings wrap between their words: with the list's default columns each word stands whole in "Hinweise"
// ("Kernzeitanfang," before the next warning), and every column still fits the page.
TEST(WTDayTotalsPrint, AWarningWordStandsWholeInItsColumn) {
    // The tags go to the first day alone; the other two rows have no warnings.
    const auto rows = HLWTDayTotalsPrintRows(List(wtgbwttNone, "0;2"), {});
    for (const bool decimal : {true, false}) {
        SCOPED_TRACE(decimal ? "decimal" : "h:mm");
        // the columns a new user's list shows
        THLWTDayTotalsPrintArgs args = Args(wtgbwttNone, decimal);
        args.VisibleColumns.clear();
        // The last argument, the workflow, is off here as it is in the print arguments, so both
        // agree on the closing columns.
        for (int c = 0; c < wtdtcColumnCount; ++c)
            if (HLWTDayTotalsColumnVisible(c, kWTDayTotalsDefaultColumns, false)) args.VisibleColumns.push_back(c);
        std::unique_ptr<THLReport> report = HLWTDayTotalsBuildReport(
            args, HLWTDayTotalsPrintDataset(rows, wtgbwttNone, "", kLookups), HLFRSettingsOf(SysConfiguration));
        ASSERT_TRUE(report);
        const THLRPPage& page = report->Template().Pages.front();
        const double width = HLRPcm((page.PageWidthMM() - page.LeftMargin - page.RightMargin) / 10.0);
        bool warnings = false;
        for (const THLRPBand& band : page.Bands)
            for (const THLRPObject& o : band.Objects) {
                EXPECT_LE(o.Left + o.Width, width + 0.5) << o.Name;
                if (o.Name != "memWarningtags") continue;
                warnings = true;
                THLRPFont data;
                data.Size = 8;
                // The comma is measured with the first word because it may not break away from it;
                // the second word ends the text and has none.
                for (const char* word : {"Kernzeitanfang,", "Rahmenzeitanfang"})
                    EXPECT_GE(o.Width - 2 * o.GapX, HLRPTextWidth(data, word) - 0.5) << word;
            }
        EXPECT_TRUE(warnings);
    }
}

// Takes the place of the options and print dialogs. Each call is recorded as one string with its
// parts joined by "|", so a test can compare what was asked and printed, and the two flags set the
// answers beforehand.
class TPrintOutputs : public THLDocumentPrintOutputs {
public:
    bool ReportOptions(THLReportOptions& options, const THLDesktopContext*) override {
        Asked.push_back(options.reportname + "|" + options.reporttitle + "|" + options.arrOptionalParameter[0]);
        // The answer is written even when the run is cancelled; the return value alone tells the
        // caller to stop.
        options.arrOptionalParameterValue[0] = Variant(NewPage);
        return !Cancel;
    }
    bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) override {
        // The page count is recorded too, as it shows whether the option for a new page took
        // effect.
        Printed.push_back(info.Title + "|" + info.FileName + "|" + std::to_string(pages.Pages.size()));
        return true;
    }
    bool Cancel = false, NewPage = false;
    std::vector<std::string> Asked, Printed;
};

// The list's print: the options first (cancel prints nothing), then the report of the listed days.
TEST(WTDayTotalsPrint, ThePrintRunAsksThenPrints) {
    THLWTDayTotalsListBinding binding;
    binding.Model = List(wtgbwttUser);
    binding.Args.Lookups = &kLookups;
    binding.Args.Filter.GroupBy = wtgbwttUser;
    binding.Args.Filter.FilterDateFrom = EncodeDate(2026, 3, 1);
    binding.Args.Filter.FilterDateTill = EncodeDate(2026, 3, 31);
    // The store and the binding are declared before the core that gets their addresses, so they
    // are destroyed after it.
    TqdMemIniFile store;
    store.SetText("[Start]\nx=1\n");
    TqdHLListCore core;
    core.Store = &store;
    core.SetTreeGUID("{5D3B2A10-0000-4000-8000-000000000001}");
    core.SetDefinition(&binding);
    // Called once the store, the GUID and the definition are in place.
    core.Initialize();
    const THLUserContext user;
    TPrintOutputs outputs;
    outputs.Cancel = true;
    EXPECT_FALSE(HLWTDayTotalsPrint(binding, core, {}, false, user, outputs));
    // One entry: the options were asked for once, before the cancel took effect.
    EXPECT_EQ(outputs.Asked, std::vector<std::string>{"Worktimetotals|Tagesummen|Neue Seite pro Gruppe anfangen"});
    EXPECT_TRUE(outputs.Printed.empty());
    outputs.Cancel = false;
    outputs.NewPage = true;
    ASSERT_TRUE(HLWTDayTotalsPrint(binding, core, {}, false, user, outputs));
    ASSERT_EQ(outputs.Printed.size(), 1u);
    // The file name is the date range alone, without a user's name in front. Two groups, each on a
    // new page, make two pages.
    EXPECT_EQ(outputs.Printed[0],
              "Tagesummen|" +
                  BuildDaterangeText(true, drdmMonthYear, true, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31)) + "|2")
        << "a page per employee";
    // Cancel is still off, so the refusal can come from the empty model alone. The record is
    // cleared first to show that the options were not asked for again.
    binding.Model = THLWTDayTotals{};
    outputs.Asked.clear();
    EXPECT_FALSE(HLWTDayTotalsPrint(binding, core, {}, false, user, outputs));
    EXPECT_TRUE(outputs.Asked.empty()) << "nothing to print: no options";
}

TEST(WTDayTotalsPrint, FileNameAndExportColumns) {
    // The underscore joins the two parts when both are there; with one of them empty the other
    // stands alone, without a stray separator.
    EXPECT_EQ(HLWTDayTotalsPrintFileName("Erika Muster", "März 2026"), "Erika Muster_März 2026");
    EXPECT_EQ(HLWTDayTotalsPrintFileName("", "März 2026"), "März 2026");
    EXPECT_EQ(HLWTDayTotalsPrintFileName("Erika Muster", ""), "Erika Muster");
    const THLExportOptions options = HLWTDayTotalsExportOptions("{guid}");
    const std::vector<std::string> order = options.ColumnListByOrder();
    // Asserted before the access by index below, which needs at least ten columns.
    ASSERT_EQ(order.size(), 17u);
    EXPECT_EQ(order.front(), "ITEMDATE");
    EXPECT_EQ(order[9], "ACCOUNTTOTALHOURS");
    EXPECT_EQ(order.back(), "WORKMODELNAME");
    EXPECT_EQ(options.exporttitle, "Tagessumme");
    EXPECT_EQ(options.exportfilename, "Tagesummen");
}

TEST(WTDayTotalsPrint, CsvExportOfTheRows) {
    const THLWTDayTotals list = List(wtgbwttNone);
    const auto rows = HLWTDayTotalsPrintRows(list, {});
    test::TempDir dir("hlwtdtcsv");
    std::string file = dir / "tage.csv";
    std::unique_ptr<THLMemTable> table = HLWTDayTotalsExportTable(rows, "", kLookups);
    ASSERT_EQ(table->RecordCount(), 3);
    ASSERT_TRUE(ExportDatasetToCSV(nullptr, *table, "worktimetotals", file, ";", true, false, true));
    // Opened as binary so that the line ends arrive unchanged and can be counted.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string csv = s.str();
    EXPECT_NE(csv.find("ACTUALHOURS"), std::string::npos) << csv;
    // One heading line and three days, the last line ended as well.
    EXPECT_EQ(test::Count(csv, "\r\n"), 4) << csv;
    // This text is the first row's key and its user's key at once, so one search covers both.
    EXPECT_EQ(csv.find("{00000000-0000-0000-0000-000000000001}"), std::string::npos) << "no keys without asking";
    EXPECT_NE(csv.find("Tag 3"), std::string::npos) << csv;
}

} // namespace
} // namespace hl
