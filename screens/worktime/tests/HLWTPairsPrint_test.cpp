// The printed and exported clock-stamp pairs: the rows (the selected ones from two on), the print table's hours,
// the report's groups, columns and sums, the export's columns.
#include "screens/worktime/HLWTPairsPrint.h"

#include "core/HLClock.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtpairsprint {
namespace {

// A Thursday, so the seeded days kToday - 3 to kToday - 1 are 16, 17 and 18 March 2026 and fall
// into one week. The expected date captions and sums further down depend on this value.
const TDateTime kToday = EncodeDate(2026, 3, 19);

// Builds one pair from minutes after midnight. TDateTime counts in days, so minutes are divided by
// 1440: 480 becomes 8:00, and 480 to 720 gives a duration of 240 / 60 = 4 hours. A negative
// tillMinutes makes an open pair with tilltime 0; its duration of 1.5 is a marker that must not
// turn up in any table or sum.
TWorktimestampPairRec Pair(int n, TDateTime day, int fromMinutes, int tillMinutes, TWTStampMode mode = wtsmWorktime) {
    TWorktimestampPairRec r;
    r.worktimestamp_pair_nr = "{P" + std::to_string(n) + "}";
    r.itemdate = day;
    r.fromtime = day + fromMinutes / 1440.0;
    r.tilltime = tillMinutes < 0 ? 0 : day + tillMinutes / 1440.0;
    r.duration = tillMinutes < 0 ? 1.5 : (tillMinutes - fromMinutes) / 60.0; // an open pair's hours never count
    r.stampmode = mode;
    r.user_nr = "{U1}";
    r.username = "Erika Muster";
    r.comment = "Nr " + std::to_string(n);
    return r;
}

// Holds a pairs list without a window or database: the core takes its settings from the INI text
// in memory and its rows from ShowPairs. Each test gets the same four pairs afresh, so selections
// made in one test do not reach the next.
class WTPairsPrint : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock stands at 10:15 on kToday for the whole test, so nothing computed from the
        // current time can vary between runs.
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(kToday + EncodeTime(10, 15, 0, 0)));
        fStore.SetText("[Start]\nx=1\n");
        // Store, tree GUID and definition are set before Initialize, and the filter before
        // ShowPairs. Keep this order when adding settings.
        fCore.Store = &fStore;
        fCore.SetTreeGUID("{23C57578-2893-44E3-AD0A-49AAC11CF774}");
        fCore.SetDefinition(&fBinding);
        fCore.Initialize();
        fBinding.Filter.MasterUser_Nr = "{U1}";
        fBinding.Filter.GroupBy = wtgbwtspDay;
        // The four pairs cover the cases the tests need: work and a pause on one day, a plain day,
        // and a pair still open. Their hours are 4, 0.5 and 2, and none for the open one.
        ASSERT_TRUE(fBinding.ShowPairs(fCore,
                                       {Pair(1, kToday - 3, 480, 720), Pair(2, kToday - 3, 720, 750, wtsmPause),
                                        Pair(3, kToday - 2, 480, 600), Pair(4, kToday - 1, 480, -1)},
                                       std::string()));
    }
    std::unique_ptr<ScopedFixedClock> fClock;
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    THLWTPairsListBinding fBinding;
};

TEST_F(WTPairsPrint, RowsAndTable) {
    EXPECT_EQ(HLWTPairsPrintRows(fCore).size(), 4u);
    // The last argument decides whether the earlier selection goes. With true {P1} stands alone;
    // the later call for {P3} passes false and keeps {P1}, which makes two selected rows.
    fCore.SetNodeState(*fCore.Nodes().Find("{P1}"), true, true);
    EXPECT_EQ(HLWTPairsPrintRows(fCore).size(), 4u) << "one selected pair: the whole list";
    fCore.SetNodeState(*fCore.Nodes().Find("{P3}"), true, false);
    const std::vector<TWorktimestampPairRec> selected = HLWTPairsPrintRows(fCore);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[1].worktimestamp_pair_nr, "{P3}");
    fCore.ClearSelection(true);
    // With the selection cleared the print falls back to all four rows. The table shows the open
    // pair with 0 hours instead of the 1.5 in its record, and a mode name only for the pause;
    // plain work time has an empty one.
    std::unique_ptr<THLMemTable> table = HLWTPairsPrintTable(HLWTPairsPrintRows(fCore), "Erika Muster");
    std::vector<std::string> rows;
    for (table->First(); !table->Eof(); table->Next())
        rows.push_back(table->FieldByName("comment").AsString() + "|" + table->FieldByName("duration").AsString() +
                       "|" + table->FieldByName("stampmode").AsString() + "|" +
                       table->FieldByName("stampmodename").AsString());
    EXPECT_EQ(rows, (std::vector<std::string>{"Nr 1|4|0|", "Nr 2|0,5|1|Pause", "Nr 3|2|0|", "Nr 4|0|0|"}));
}

TEST_F(WTPairsPrint, ReportByDayAndWeek) {
    THLWTPairsPrintArgs args;
    args.GroupBy = wtgbwtspDay;
    // wtwtspDate is requested on purpose: grouping by day has to drop it again, because the group
    // caption already shows the date.
    args.VisibleColumns = {wtwtspDate, wtwtspFromTime, wtwtspTillTime, wtwtspDuration, wtwtspStampMode, wtwtspComment};
    args.UserName = "Erika Muster";
    const auto rows = HLWTPairsPrintRows(fCore);
    std::unique_ptr<THLReport> report =
        HLWTPairsBuildReport(args, HLWTPairsReportDataset(rows, args.GroupBy, ""), THLFRCreateSettings{});
    ASSERT_TRUE(report);
    const std::string text = report->Prepare().PlainText();
    for (const char* expected : {"Arbeitszeitstempel", "16. März 2026", "17. März 2026", "Summe:", "Gesamt:", "Pause",
                                 "Von", "Kommentar", "Nr 4"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("Datum"), std::string::npos) << "no date column when grouped by day";
    EXPECT_EQ(HLWTPairsReportGroupCaption(Pair(9, EncodeDate(2024, 12, 31), 0, 60), wtgbwtspWeek), "KW1/2024");
    // Without "Dauer": no sums.
    args.VisibleColumns = {wtwtspDate, wtwtspComment};
    // Without grouping the date column comes back, as no caption carries the day any more. The
    // same args go on to the empty dataset below, for which no report is built and the caller gets
    // a null pointer.
    args.GroupBy = wtgbwtspNone;
    report = HLWTPairsBuildReport(args, HLWTPairsReportDataset(rows, args.GroupBy, ""), THLFRCreateSettings{});
    ASSERT_TRUE(report);
    const std::string plain = report->Prepare().PlainText();
    EXPECT_EQ(plain.find("Gesamt:"), std::string::npos);
    EXPECT_NE(plain.find("Datum"), std::string::npos);
    EXPECT_FALSE(HLWTPairsBuildReport(args, HLWTPairsReportDataset({}, 0, ""), THLFRCreateSettings{}));
    args.DateRange = "16.03.2026 - 19.03.2026";
    // The name joins user name and date range with an underscore. The range has to be set before
    // the call, as it is read from args.
    EXPECT_EQ(HLWTPairsPrintFileName(args), "Erika Muster_16.03.2026 - 19.03.2026");
}

// The printed sums are the hours worked as the list sums them: a pause adds nothing. Each sum stands under the
// duration column; the options' orientation, font size and header switch reach the page.
TEST_F(WTPairsPrint, SumsLeaveOutPausesAndFollowTheOptions) {
    THLWTPairsPrintArgs args;
    args.GroupBy = wtgbwtspDay;
    args.VisibleColumns = {wtwtspFromTime, wtwtspTillTime, wtwtspDuration, wtwtspStampMode, wtwtspComment};
    const auto rows = HLWTPairsPrintRows(fCore);
    std::unique_ptr<THLReport> report =
        HLWTPairsBuildReport(args, HLWTPairsReportDataset(rows, args.GroupBy, ""), THLFRCreateSettings{});
    ASSERT_TRUE(report);
    const THLRPPrepared pages = report->Prepare();
    std::vector<std::string> sums;
    // Right edge of the last printed duration value. It starts at -1, so a sum printed ahead of
    // any duration fails the position check.
    double columnRight = -1;
    // The items are walked in drawing order, so each sum is compared with the duration cell
    // printed before it, and the group sums are collected ahead of the final one. Right edges are
    // compared because cell widths may differ.
    for (const THLRPDrawItem& item : pages.Pages.at(0).Items) {
        if (item.Name == "memZwischensummeDuration" || item.Name == "memEndsummeDuration") {
            sums.push_back(item.Text);
            EXPECT_NEAR(item.X + item.W, columnRight, 0.5) << item.Name << " stands under its column";
        }
        if (item.Name == "memDuration") columnRight = item.X + item.W;
    }
    // 4:00 of work and 0:30 of pause on the 16th, 2:00 on the 17th, the open pair of the 18th without hours
    EXPECT_EQ(sums, (std::vector<std::string>{"4:00", "2:00", "", "6:00"}));
    EXPECT_EQ(report->Template().Pages.at(0).Orientation, 0) << "portrait at first";

    args.Orientation = 1;
    args.FontSize = rpfsSmall;
    args.ShowHeader = false;
    // The name is set so that its absence proves something: wtwtspUsername is not among the
    // visible columns, so only the header could print it.
    args.UserName = "Erika Muster";
    report = HLWTPairsBuildReport(args, HLWTPairsReportDataset(rows, args.GroupBy, ""), THLFRCreateSettings{});
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Template().Pages.at(0).Orientation, 1);
    // Points into the template owned by report, so it is valid only until report is assigned
    // again.
    const THLRPObject* value = report->Template().FindObject("memDuration");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Font.Size, GetReportFontSizes(report->Template(), rpfsSmall).DataFontSize);
    EXPECT_EQ(report->Prepare().PlainText().find("Erika Muster"), std::string::npos) << "no header";
}

// Long names, comments and long durations: every word inside its cell on the rendered page; with every column on a
// portrait page the print says that the page is too narrow.
TEST_F(WTPairsPrint, TheRenderedListHoldsEveryWordInItsCell) {
    // 6000 minutes are 100 hours, more than a day holds, to get a wide duration text. With the 3
    // minutes of the last pair the total is 6003 minutes, printed as 100:03; the 45 minutes of
    // pause stay out, and the hours do not wrap at 24.
    std::vector<TWorktimestampPairRec> rows = {Pair(1, kToday - 3, 0, 6000), Pair(2, kToday - 3, 600, 645, wtsmPause),
                                               Pair(3, kToday - 2, 480, 483)};
    for (TWorktimestampPairRec& r : rows) {
        r.username = "Jörg Ähnlich-Großmann von Hohenstein";
        r.workplacename = "Werkstatt Nord, Halle 3";
        r.comment = "Wartung der Bewässerungssystemsteuerungseinheit an der Maschine, Warten auf Ersatzteile";
    }
    THLWTPairsPrintArgs args;
    args.GroupBy = wtgbwtspNone;
    args.MasterSet = false;
    args.VisibleColumns = {wtwtspDate,      wtwtspFromTime, wtwtspTillTime, wtwtspDuration,
                           wtwtspStampMode, wtwtspComment,  wtwtspUsername, wtwtspWorkplace};
    // Landscape and the small font are the setting in which all eight columns must fit. The second
    // half switches to portrait and the normal font, where a report is still built but carries one
    // warning.
    args.Orientation = 1;
    args.FontSize = rpfsSmall;
    std::unique_ptr<THLReport> report =
        HLWTPairsBuildReport(args, HLWTPairsReportDataset(rows, args.GroupBy, ""), THLFRCreateSettings{});
    ASSERT_TRUE(report);
    const THLRPPrepared pages = report->Prepare();
    EXPECT_EQ(RenderFaults(pages), std::vector<std::string>{});
    EXPECT_NE(pages.PlainText().find("100:03"), std::string::npos) << pages.PlainText();
    args.Orientation = 0;
    args.FontSize = rpfsNormal;
    report = HLWTPairsBuildReport(args, HLWTPairsReportDataset(rows, args.GroupBy, ""), THLFRCreateSettings{});
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Prepare().Warnings.size(), 1u) << "wider than the portrait page";
}

// Checks the order of the export columns, not only their presence, and that the hours are summed
// in the footer. The user name comes last.
TEST_F(WTPairsPrint, ExportColumns) {
    const THLExportOptions o = HLWTPairsExportOptions("{G}");
    EXPECT_EQ(o.ColumnListByOrder(),
              (std::vector<std::string>{"ITEMDATE", "FROMTIME", "TILLTIME", "COMMENT", "DURATION", "STAMPMODENAME",
                                        "ISMANUALENTRY", "WORKPLACENAME", "USERNAME"}));
    EXPECT_TRUE(o.Columns.at("DURATION")->SumUpInFooter);
    EXPECT_EQ(o.exporttitle, "Arbeitszeitstempel");
}

} // namespace
} // namespace hl::test::wtpairsprint
