/*
 * Checks the analytics list without a database. The AnalyticsRows fixture keeps an in-memory table
 * with the columns of the time query; tests add rows to it, let fBinding.Fill sum them into fCore,
 * and then look at records, cell texts, charts, menus, commands or the printed report. Options and
 * grouping on fList are set before Fill when they shape the rows, while rights are asked again
 * whenever a text or column is made. The tests of the settings need no rows and work on a list of
 * their own.
 */
#include "screens/reports/HLRPAnalytics.h"
#include "screens/reports/HLRPAnalyticsPrint.h"
#include "tests/support/HLTestDesktopContext.h"

#include "core/qdFuncsErrors.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "screens/reports/tests/HLRPListCommandTesting.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <functional>
#include <map>

#include <string>
#include <vector>

namespace hl {
namespace {

// Halves go to the even neighbour: 101 of 200 is 50.5 and gives 50, 103 of 200 is 51.5 and gives
// 52, and -101 of 200 gives -50. A base of zero has no percentage at all, which differs from the 0
// that 0 of 7 gives.
TEST(HLRPAnalytics, PercentagesRoundHalvesToEvenAndNeverDivideByZero) {
    const struct {
        std::int64_t Part, Base;
        std::optional<int> Expected;
    } cases[] = {
        {450, 600, 75}, {610, 600, 102}, {690, 600, 115},  {1, 0, std::nullopt}, {0, 0, std::nullopt}, {101, 200, 50},
        {103, 200, 52}, {-50, 500, -10}, {-101, 200, -50}, {1800, 5000, 36},     {900, 4100, 22},      {0, 7, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(HLAnalyticsPercent(c.Part, c.Base), c.Expected) << c.Part << "/" << c.Base;
    EXPECT_EQ(HLAnalyticsPercent(Currency::FromInt(-50), Currency::FromInt(500)), -10);
}

// The list, its core and the binding are the real ones; the system settings, the rights and the
// rows are supplied by the fixture. A test changes fRights or fEstimates to take a right away,
// even after the rows are filled.
class AnalyticsRows : public ::testing::Test {
protected:
    void SetUp() override {
        // The context is given a pointer to fSys and the rights function reads the two flags
        // through the fixture. Later changes to these members therefore take effect without
        // building a new context.
        fSys.currency_lcid = 1031;
        fList.Env.Context = test::DesktopContextPtr({.User = THLUserContext(),
                                                     .Rights =
                                                         [this](const std::string& right) {
                                                             return (fRights || right != hlrights::PricesVisible) &&
                                                                    (fEstimates || right != hlrights::ViewEstimates);
                                                         },
                                                     .Settings = {.System = &fSys}});
        fList.Env.ModuleActive = [](const THLAnalyticsEnvironment&, const char*) { return true; };
        fList.OptionsExt.Exclude(hloerpaOptionUseEstimateOfTask);
        fList.OptionsExt.Exclude(hloerpaOptionDisplayTimesDecimal);
        // The table takes its fields from the list of columns the time query is read by, so a
        // column added there appears here as well. The two fields after the loop belong to the
        // task estimates and are added by hand. CreateDataSet comes last, when the set of fields
        // is complete.
        for (const THLReadColumn& c : HLAnalyticsTimeColumns()) fRows.AddFieldDef(c.Name, c.Type);
        fRows.AddFieldDef("MinutesEstimatedTask", TFieldType::ftInteger); // with the estimates of tasks
        fRows.AddFieldDef("todo_nr", TFieldType::ftString);
        fRows.CreateDataSet();
    }
    // A project's entries: minutes, estimate, flat rate; 60 minutes bill 4100/hours and cost 3200/hours.
    void Add(const std::string& project, int minutes, int estimate, int flatrate, int hourly = 0, int cost = 0,
             int taskEstimate = 0, const std::string& parent = std::string()) {
        // The billing unit is set to the minutes of the entry itself, so the price and cost passed
        // in are the amounts for the whole entry: 45 minutes with 4100 and 3200 bring 4.100,00 and
        // cost 3.200,00. An entry without minutes gets a unit of 60, which keeps the unit from
        // being zero. Revenue comes from the project's price and cost from the user's internal
        // price. An empty parent makes the project its own main project, and the client is the
        // same for each row.
        fRows.Append();
        const auto set = [this](const char* field, const Variant& v) { fRows.FieldByName(field).SetValue(v); };
        set("TotalMinutesNeeded", Variant(minutes));
        set("project_nr", Variant(project));
        set("parent_project_nr", Variant(parent.empty() ? project : parent));
        set("client_nr", Variant(std::string("{00000000-0000-4000-8000-000000000005}")));
        set("projectname", Variant(project));
        set("clientname", Variant(std::string("Kunde")));
        set("accountmode", Variant(2));
        set("MinutesEstimated", Variant(estimate));
        set("FlatratePriceP", Variant(Currency::FromInt(flatrate)));
        set("GetPriceFromP", Variant(0));
        set("BillingUnitP", Variant(minutes > 0 ? minutes : 60));
        set("PricePerBillingUnitP", Variant(Currency::FromInt(hourly)));
        set("BillingUnitUser", Variant(minutes > 0 ? minutes : 60));
        set("PricePerBillingUnitInternalUser", Variant(Currency::FromInt(cost)));
        set("currency_lcid", Variant(1031));
        set("MinutesEstimatedTask", Variant(taskEstimate));
        set("todo_nr", Variant(std::string("T")));
        set("project_color", Variant(fProjectColors[project]));
        fRows.Post();
    }
    // Returns the first node with a record of this name, searching groups and rows alike, so in a
    // grouped list the name of a group can match too. An unknown name throws instead of giving
    // back a null pointer, which ends the test with the name in the message. The reference points
    // into the tree, so it is fetched again after another Fill.
    const TReportItemAnalyticsRec& Row(const std::string& name) {
        for (const THLTreeNode* n : fCore.Nodes().All())
            if (const TReportItemAnalyticsRec* r = HLAnalyticsRecOf(n); r && r->reportitemname == name) return *r;
        throw std::runtime_error("no row " + name);
    }

    // Both flags are read at the moment a right is asked for, so setting fRights before Fill
    // affects the sums and setting it afterwards affects only the texts and columns.
    bool fRights = true;
    bool fEstimates = true;
    // Add looks the colour up with the index operator, so a project without an entry gets 0. A
    // colour has to be entered before the project is added, as the value is copied into the row.
    std::map<std::string, int> fProjectColors; // as the database keeps colours: red in the low byte
    TqdHLListCore fCore;
    TSysConfiguration fSys; // the system currency
    TqdHLTreeReportingAnalytics fList;
    THLAnalyticsListBinding fBinding{fCore, fList};
    THLMemTable fRows;
};

// A flat rate replaces the hourly revenue: Flat earns 5000 - 3200 = 1800, which is 36 % of 5000,
// and its 4100 play no part. Hourly earns 4100 - 3200 = 900. The texts tell two empty cases apart:
// progress without an estimate is a single blank, and a profit percentage without revenue is an
// empty string.
TEST_F(AnalyticsRows, ProfitPercentageAndProgress) {
    fList.GroupBy = hlgbrpaNone;
    Add("Flat", 60, 600, 5000, 4100, 3200);
    Add("Hourly", 60, 0, 0, 4100, 3200);
    Add("Spent", 450, 600, 0);
    Add("Over", 610, 600, 0);
    fBinding.Fill(fRows, nullptr);
    EXPECT_EQ(Row("Flat").TotalPriceProfit, Currency::FromInt(1800));
    EXPECT_EQ(Row("Flat").TotalPriceProfitPercentage, 36);
    EXPECT_EQ(Row("Hourly").TotalPriceProfit, Currency::FromInt(900));
    EXPECT_EQ(Row("Hourly").TotalPriceProfitPercentage, 22) << "21.95 rounds to 22";
    EXPECT_EQ(Row("Spent").Progress, 75);
    EXPECT_EQ(Row("Over").Progress, 102) << "101.67 rounds to 102";
    EXPECT_EQ(Row("Hourly").Progress, 0) << "no estimate";
    EXPECT_EQ(HLAnalyticsCellText(fList, Row("Hourly"), acProgress), " ");
    EXPECT_EQ(HLAnalyticsCellText(fList, Row("Spent"), acProfitPercentage), "") << "no revenue: no percentage";
    EXPECT_EQ(HLAnalyticsCellText(fList, Row("Flat"), acProfitPercentage), "36%");
}

// Without the prices right the profit percentage is neither shown nor filled; without the estimates right neither is
// the time-used percentage.
TEST_F(AnalyticsRows, PercentagesFollowThePricesAndTheEstimatesRights) {
    // The rows are filled once with both rights. Each case then changes the rights and asks for
    // the texts and columns again, so neither may rely on what was allowed at the time of the
    // fill. Flat has used 60 of 600 minutes, the 10 % of the progress.
    fList.GroupBy = hlgbrpaNone;
    Add("Flat", 60, 600, 5000, 4100, 3200);
    fBinding.Fill(fRows, nullptr);
    const struct {
        bool Prices, Estimates;
        const char *Profit, *Progress;
    } cases[] = {{true, true, "36%", "10%"}, {false, true, " ", "10%"}, {true, false, "36%", " "}};
    for (const auto& c : cases) {
        fRights = c.Prices;
        fEstimates = c.Estimates;
        SCOPED_TRACE(std::to_string(c.Prices) + std::to_string(c.Estimates));
        EXPECT_EQ(HLAnalyticsCellText(fList, Row("Flat"), acProfitPercentage), c.Profit);
        EXPECT_EQ(HLAnalyticsCellText(fList, Row("Flat"), acProgress), c.Progress);
        THLTreeColumns columns;
        HLAnalyticsDeclareColumns(fList, columns, 96);
        EXPECT_EQ(columns[acProfitPercentage].Allowed, c.Prices);
        EXPECT_EQ(columns[acProgress].Allowed, c.Estimates);
    }
}

// The row carries both estimates, 600 minutes for the project and 300 for its task. With 150
// minutes used, the progress is 50 % against the task and 25 % against the project. The caption of
// the column has to change together with the figures, so that the reader knows which estimate is
// shown.
TEST_F(AnalyticsRows, TaskEstimatesReplaceProjectEstimatesWhenChosen) {
    fList.GroupBy = hlgbrpaNone;
    Add("P", 150, 600, 0, 0, 0, 300);
    for (const auto& [tasks, progress, caption] :
         {std::tuple{true, "50%", "Zeit geschätzt (Aufgaben)"}, {false, "25%", "Zeit geschätzt (Projekte)"}}) {
        if (tasks)
            fList.OptionsExt.Include(hloerpaOptionUseEstimateOfTask);
        else
            fList.OptionsExt.Exclude(hloerpaOptionUseEstimateOfTask);
        // The same table is summed a second time with the other option. The results belong to that
        // option alone, so nothing of the first pass may remain in the record.
        fBinding.Fill(fRows, nullptr);
        EXPECT_EQ(HLAnalyticsCellText(fList, Row("P"), acProgress), progress);
        EXPECT_EQ(HLAnalyticsCellText(fList, Row("P"), acMinutesEstimated), tasks ? "5:00" : "10:00");
        THLTreeColumns columns;
        HLAnalyticsDeclareColumns(fList, columns);
        EXPECT_EQ(columns[acMinutesEstimated].Caption, caption);
    }
}

// A group for the main project holds the main project's own row first and then the group of the
// subproject. Minutes move up through the levels, 60 + 30 = 90 in the outer group, but the grand
// total must add each entry once; adding the groups of both levels would give 120.
TEST_F(AnalyticsRows, SubprojectGroupsNestUnderTheirMainProject) {
    fList.GroupBy = hlgbrpaProject;
    Add("M", 60, 0, 0);
    Add("S", 30, 0, 0, 0, 0, 0, "M");
    fBinding.Fill(fRows, nullptr);
    const auto& top = fCore.Nodes().Root().Children;
    ASSERT_EQ(top.size(), 2U) << "the main project's group and the footer";
    const THLTreeNode& main = *top.front();
    ASSERT_EQ(main.Children.size(), 2U) << "its own row and the subproject's group";
    EXPECT_EQ(HLAnalyticsRecOf(&main)->TotalMinutesNeeded, 90) << "the subproject's minutes count in the main group";
    EXPECT_EQ(HLAnalyticsRecOf(main.Children[1].get())->TotalMinutesNeeded, 30);
    EXPECT_EQ(fBinding.Totals.TotalMinutesNeeded, 90) << "and once in the total";
}

// The flat rate is a property of the project and is repeated on each of its rows. The two rows of
// A follow one another and count its 1000 once, so the client has 1000 + 2000 = 3000, whereas the
// minutes of all three rows add up to 90.
TEST_F(AnalyticsRows, FlatRatesCountOncePerProjectWhileItsEntriesFollow) {
    fList.GroupBy = hlgbrpaNone;
    fList.SumUpMode = hlrpasuClient;
    Add("A", 30, 0, 1000);
    Add("A", 30, 0, 1000);
    Add("B", 30, 0, 2000);
    fBinding.Fill(fRows, nullptr);
    EXPECT_EQ(Row("Kunde").FlatratePrice, Currency::FromInt(3000));
    EXPECT_EQ(Row("Kunde").TotalMinutesNeeded, 90);
}

TEST_F(AnalyticsRows, WithoutThePriceRightOnlyFlatRatesAreSummed) {
    // The right is taken away before the fill, so revenue and cost are never summed and stay zero.
    // The flat rate is summed all the same, and it is the cell text that hides it. Code that reads
    // the record directly therefore has to ask for the right itself.
    fRights = false;
    fList.GroupBy = hlgbrpaNone;
    Add("Flat", 60, 0, 5000, 4100, 3200);
    fBinding.Fill(fRows, nullptr);
    EXPECT_EQ(Row("Flat").TotalPriceExtern, Currency());
    EXPECT_EQ(Row("Flat").TotalPriceIntern, Currency());
    EXPECT_EQ(Row("Flat").FlatratePrice, Currency::FromInt(5000));
    EXPECT_EQ(HLAnalyticsCellText(fList, Row("Flat"), acFlatrate), " ") << "money columns blank without the right";
}

// Two projects without minutes get no slice, so the chart has one, and its value is in hours: 90
// minutes are 1.5.
TEST_F(AnalyticsRows, ChartTakesRowsAboveZeroInHours) {
    fList.GroupBy = hlgbrpaNone;
    Add("A", 0, 0, 0);
    Add("B", 0, 0, 0);
    Add("C", 90, 0, 0);
    fBinding.Fill(fRows, nullptr);
    ASSERT_EQ(fBinding.Chart.Slices.size(), 1U);
    EXPECT_EQ(fBinding.Chart.Slices[0].Caption, "C");
    EXPECT_DOUBLE_EQ(fBinding.Chart.Slices[0].Value, 1.5);
    EXPECT_EQ(fBinding.Chart.Slices[0].Explode, 20);
    EXPECT_EQ(fBinding.Chart.SeriesCaption, "Zeit benötigt");
}

// The footer carries the total of 120 minutes, more than either row. Sorted like a normal row it
// would come first in descending order, so the comparison has to treat it apart in both
// directions.
TEST_F(AnalyticsRows, SortingKeepsTheFooterLast) {
    fList.GroupBy = hlgbrpaNone;
    Add("A", 30, 0, 0);
    Add("B", 90, 0, 0);
    fBinding.Fill(fRows, nullptr);
    for (int direction : {0, 1}) {
        // Sorting happens inside ChangeRows, which gives access to the nodes for changing; outside
        // it the tests read the tree through Nodes.
        fCore.ChangeRows([&] {
            HLSortNodes(fCore.ChangingNodes(), acMinutesNeeded, direction, HLAnalyticsNodeCompare(fList, direction));
        });
        const auto& rows = fCore.Nodes().Root().Children;
        ASSERT_EQ(rows.size(), 3U);
        EXPECT_EQ(rows.back()->Kind, ntrpaFooter) << "direction " << direction;
        EXPECT_EQ(HLAnalyticsRecOf(rows.front().get())->reportitemname, direction ? "B" : "A");
    }
}

// Deleting the last row of a project leaves its group without content, so the group has to go as
// well, and the totals fall from 120 to 90 minutes. The return value tells whether something was
// removed, so asking twice for the same project gives false the second time. Here a row's own
// number is that of its project, which is why B can be deleted by either method.
TEST_F(AnalyticsRows, DeletingAProjectRemovesItsRowsAndEmptiedGroupsAndSumsAgain) {
    fList.GroupBy = hlgbrpaMainProject;
    Add("A", 30, 0, 0);
    Add("B", 90, 0, 0);
    fBinding.Fill(fRows, nullptr);
    ASSERT_EQ(fCore.Nodes().Root().Children.size(), 3U) << "two groups and the footer";
    EXPECT_TRUE(fBinding.DeleteNodeByProjectNr("A"));
    ASSERT_EQ(fCore.Nodes().Root().Children.size(), 2U) << "the emptied group goes";
    EXPECT_EQ(fBinding.Totals.TotalMinutesNeeded, 90);
    EXPECT_FALSE(fBinding.DeleteNodeByProjectNr("A"));
    EXPECT_FALSE(fBinding.DeleteNodeByNr("unknown"));
    EXPECT_TRUE(fBinding.DeleteNodeByNr("B"));
    EXPECT_EQ(fBinding.Totals.TotalMinutesNeeded, 0);
}

TEST_F(AnalyticsRows, PrintedReportShowsTheVisibleColumnsAndTotals) {
    fList.GroupBy = hlgbrpaNone;
    // The profit percentage is made available before the header is created, so that the column is
    // there when the report collects the visible ones.
    fList.ColumnsAvailable.Include(hlrpaProfitPercentage);
    fCore.CreateHeader();
    Add("Flat", 60, 600, 5000, 4100, 3200);
    Add("Hourly", 60, 0, 0, 4100, 3200);
    fBinding.Fill(fRows, nullptr);
    THLReportOptions options;
    InitReportOptions(options);
    options.reporttitle = "Gewinn/Verlust";
    options.templatename = "Einfach";
    options.orientation = 1;
    std::unique_ptr<THLReport> report = HLAnalyticsBuildReport(fList, fCore, options, THLFRCreateSettings{});
    ASSERT_NE(report, nullptr);
    const std::string text = report->Prepare().PlainText();
    // The texts include both rows and the sums: 1.800,00 + 900,00 = 2.700,00 and twice 60 minutes
    // = 2:00. The full plain text is added to the message, as a missing part is hard to find
    // without it.
    for (const char* part : {"Bezeichnung", "Gewinn %", "Mitarb.kosten", "Flat", "Hourly", "36%", "22%", "1.800,00 €",
                             "900,00 €", "Gesamt:", "2.700,00 €", "2:00"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // An empty part is left out together with its separator, otherwise the name would contain two
    // underscores in a row.
    EXPECT_EQ(HLAnalyticsPrintFileName("A", "", "B", 0, 0), "A_B");
    THLTreeNodes none;
    TqdHLListCore empty;
    // A caller has to be ready for a null pointer: a list without rows builds no report.
    EXPECT_EQ(HLAnalyticsBuildReport(fList, empty, options, THLFRCreateSettings{}), nullptr) << "no rows, no report";
}

// The widest values on paper: a project name of 80 characters and a word longer than the name column, ten thousand
// hours, amounts in the millions and a loss. On either page every word lies in its cell and no column leaves the
// paper without the print's warning; each group's and the report's sum is the sum of the column it stands under.
TEST_F(AnalyticsRows, ThePrintedReportHoldsItsWidestValuesAndItsColumnsSums) {
    // Qt needs an application object before fonts can be measured and drawn, so this comes before
    // the first report is prepared.
    HLRPEnsureGuiApplication();
    fList.GroupBy = hlgbrpaMainProject;
    fList.ColumnsAvailable.Include(hlrpaProfitPercentage);
    fList.OptionsExt.Include(hloerpaShowFooter);
    fCore.CreateHeader();
    // 600000 minutes are the ten thousand hours. The second project is a child of the first, so
    // both fall into one group, and its 10 of revenue against 99999 of cost give the loss of
    // 99.989,00. Zaun forms a second group, which shows whether the group sums start again.
    Add("Gartengestaltung mit Bewässerung, Beleuchtung und Pflanzplan für die Außenanlage Nord", 600000, 600000,
        9999999, 999999, 12345);
    Add("Bewässerungssystemsteuerungseinheitsverbindungskabelanschlussdosenabdeckungen", 60, 0, 0, 10, 99999, 0,
        "Gartengestaltung mit Bewässerung, Beleuchtung und Pflanzplan für die Außenanlage Nord");
    Add("Zaun", 45, 30, 0, 4100, 3200);
    fBinding.Fill(fRows, nullptr);
    for (const int orientation : {0, 1}) {
        SCOPED_TRACE(orientation);
        THLReportOptions options;
        InitReportOptions(options);
        options.reporttitle = "Gewinn/Verlust";
        options.orientation = orientation;
        const std::unique_ptr<THLReport> report = HLAnalyticsBuildReport(fList, fCore, options, THLFRCreateSettings{});
        ASSERT_NE(report, nullptr);
        const THLRPPrepared pages = report->Prepare();
        EXPECT_EQ(test::RenderFaults(pages), std::vector<std::string>{});
        for (const std::string n :
             {"PriceProfit", "PriceFlatrate", "Extern", "PriceEstimated", "Intern", "MinutesNeeded"}) {
            // The helpers return descriptions of what does not fit, so comparing with an empty
            // list prints the findings when the check fails. The cells of a column, its group sums
            // and its report sum share the ending of their names, and the loop depends on that.
            EXPECT_EQ(test::SumsThatAreNotTheirColumns(pages, "memTotal" + n, "memGroupTotal" + n),
                      std::vector<std::string>{});
            EXPECT_EQ(test::SumsThatAreNotTheirColumns(pages, "memTotal" + n, "memFooterTotal" + n),
                      std::vector<std::string>{});
        }
        // When this variable is set, the pages are also written there as PDF files, one for each
        // orientation, to be looked at by eye. The checks do not depend on it.
        if (const char* out = std::getenv("HL_PRINT_OUT"))
            HLRPExportPDF(pages, std::string(out) + "/analytics-" + std::to_string(orientation) + ".pdf");
    }
}

// Printed with colours: a project group's heading takes the project's colour (the light shade where it has none), a
// summed row's name its project's colour, the other rows alternate from the second row of a group; a loss and its
// percentage print maroon, a group's profit sum too when the group lost, and the next group's sum starts again.
TEST_F(AnalyticsRows, PrintedColoursAndLosses) {
    HLRPEnsureGuiApplication();
    fList.ColumnsAvailable.Include(hlrpaProfitPercentage);
    fList.OptionsExt.Include(hloerpaShowColorsGroupBy);
    fList.OptionsExt.Include(hloerpaShowColorsSumBy);
    fList.SumUpMode = hlrpasuProject;
    fCore.CreateHeader();
    // The stored colour has red in the low byte, while the colours of the drawn items below have
    // it in the high byte. The expected 0xFF0000 therefore also shows that the bytes are swapped
    // on the way.
    fProjectColors["Alpha"] = 0x0000FF; // red
    Add("Alpha", 60, 0, 0, 1000, 3200); // a loss of 2.200,00 €
    Add("Beta", 60, 0, 0, 4100, 3200);  // a profit of 900,00 €
    Add("Gamma", 60, 0, 0, 4200, 3200); // a profit of 1.000,00 €
    // The rows are filled this one time. Alpha loses 1000 - 3200 = -2200, Beta gains 900 and Gamma
    // 1000, which makes -300 for the client they share.
    fBinding.Fill(fRows, nullptr);
    THLReportOptions options;
    InitReportOptions(options);
    options.reporttitle = "Gewinn/Verlust";
    options.orientation = 1;
    static constexpr std::uint32_t red = 0xFF0000, maroon = 0x800000, shade = 0xF9F9F9, tint = 0xF4F4F4,
                                   plain = 0xFFFFFF;
    // An item without a fill shows the paper, so it is treated as white. That lets the expected
    // colours be written as plain numbers.
    const auto fillOf = [](const THLRPDrawItem& item) { return item.Fill.value_or(plain); };
    // Only the grouping and the print colours change between the prints, without another Fill. The
    // expected headings hold only if the report groups the rows by the current setting of fList.
    const auto print = [&](TqdHLTreeReportingAnalysisGroupBy groupBy, bool colors) {
        fList.GroupBy = groupBy;
        options.printcolors = colors;
        const std::unique_ptr<THLReport> report = HLAnalyticsBuildReport(fList, fCore, options, THLFRCreateSettings{});
        EXPECT_NE(report, nullptr);
        return report ? report->Prepare() : THLRPPrepared{};
    };
    // The text has to match exactly, so "Alpha" does not find a longer text containing it. The
    // items keep the order they were drawn in, and the indexes used below depend on that: a
    // group's heading comes before its rows and a group's sum before the report's total.
    const auto items = [](const THLRPPrepared& pages, const std::string& text) {
        std::vector<THLRPDrawItem> found;
        for (const THLRPPreparedPage& page : pages.Pages)
            for (const THLRPDrawItem& item : page.Items)
                if (item.Kind == THLRPDrawKind::Text && item.Text == text) found.push_back(item);
        return found;
    };

    // Grouped by project: each heading, each row's name, the losses and the group sums.
    const THLRPPrepared byProject = print(hlgbrpaProject, true);
    // Each name is drawn twice, first as the group's heading and then as the name of the row. Beta
    // has no colour, so its heading takes the shade and its row stays white.
    for (const auto& [name, heading, row] : {std::tuple{"Alpha", red, red}, std::tuple{"Beta", shade, plain}}) {
        const std::vector<THLRPDrawItem> drawn = items(byProject, name);
        ASSERT_EQ(drawn.size(), 2U) << name << "\n" << byProject.PlainText();
        EXPECT_EQ(drawn[0].Name, "memGroup") << name;
        EXPECT_EQ(fillOf(drawn[0]), heading) << name;
        EXPECT_EQ(fillOf(drawn[1]), row) << name << ": the first row of a group is not tinted";
    }
    // An amount appears twice, in the row and as the sum of its group, but a percentage once,
    // because the group has no percentage of its own. Beta's sum of 900,00 in black shows that
    // neither Alpha's amount nor its colour is carried over.
    const struct {
        const char* Text;
        std::size_t Count; // the row's cell and its group's sum
        std::uint32_t Color;
    } amounts[] = {{"-2.200,00 €", 2, maroon}, {"-220%", 1, maroon}, {"900,00 €", 2, 0}, {"22%", 1, 0}};
    for (const auto& a : amounts) {
        const std::vector<THLRPDrawItem> drawn = items(byProject, a.Text);
        ASSERT_EQ(drawn.size(), a.Count) << a.Text << "\n" << byProject.PlainText();
        for (const THLRPDrawItem& item : drawn) EXPECT_EQ(item.Font.Color, a.Color) << a.Text;
    }

    // The PDF: its text, and on the page (96 dpi: a pixel to the report unit) the red heading and name, and the loss
    // written in maroon.
    test::TempDir dir("hlrpanalyticscolors");
    ASSERT_TRUE(HLRPExportPDF(byProject, dir / "analytics.pdf"));
    const std::string pdfText = test::Shell("pdftotext -layout '" + (dir / "analytics.pdf") + "' - 2>/dev/null");
    for (const char* part : {"Gewinn/Verlust", "Alpha", "-2.200,00 €", "-220%", "900,00 €"})
        EXPECT_NE(pdfText.find(part), std::string::npos) << part << "\n" << pdfText;
    // Without a loss of scale, the positions of the prepared items can be used directly as pixel
    // positions in the picture.
    test::Shell("pdftoppm -r 96 -png -f 1 -l 1 -singlefile '" + (dir / "analytics.pdf") + "' '" + (dir / "analytics") +
                "'");
    const QImage png(QString::fromStdString(dir / "analytics.png"));
    ASSERT_FALSE(png.isNull());
    for (const THLRPDrawItem& item : items(byProject, "Alpha")) {
        // The point lies near the right edge and just below the top of the cell, away from the
        // short name at its left, so the background is measured and not the writing.
        const QColor pixel = png.pixelColor(static_cast<int>(item.X + item.W - 4), static_cast<int>(item.Y + 3));
        EXPECT_GT(pixel.red(), 240) << item.Name;
        EXPECT_LT(pixel.green() + pixel.blue(), 30) << item.Name;
    }
    const THLRPDrawItem loss = items(byProject, "-2.200,00 €").at(0);
    // Smoothed letters are mixed with the white around them, so a single pixel says little. The
    // darkest pixel of the cell comes closest to the true colour of the text.
    QColor darkest(Qt::white);
    for (int x = static_cast<int>(loss.X); x < static_cast<int>(loss.X + loss.W); ++x)
        for (int y = static_cast<int>(loss.Y); y < static_cast<int>(loss.Y + loss.H); ++y)
            if (const QColor c = png.pixelColor(x, y); c.lightness() < darkest.lightness()) darkest = c;
    // Maroon has 128 red and no green or blue, so the condition holds with a wide margin. Black or
    // grey text fails it, as its three parts are equal.
    EXPECT_GT(darkest.red(), 2 * darkest.green() + 20) << "maroon text";
    EXPECT_GT(darkest.red(), 2 * darkest.blue() + 20) << "maroon text";

    // Grouped by client, whose colour is not set: the shaded heading; the second row of the group tinted, the third
    // not; the group lost in sum.
    const THLRPPrepared byClient = print(hlgbrpaClient, true);
    ASSERT_EQ(items(byClient, "Kunde").size(), 1U) << byClient.PlainText();
    EXPECT_EQ(fillOf(items(byClient, "Kunde")[0]), shade);
    // The alternation counts within the group: the first row would be plain, the second is tinted
    // and the third is plain again. Alpha's own colour takes the place of the plain fill.
    for (const auto& [name, fill] : {std::pair{"Alpha", red}, std::pair{"Beta", tint}, std::pair{"Gamma", plain}}) {
        ASSERT_EQ(items(byClient, name).size(), 1U) << name;
        EXPECT_EQ(fillOf(items(byClient, name)[0]), fill) << name;
    }
    // The sum of the group and the total of the report have the same text because there is one
    // client, so only their order tells them apart.
    ASSERT_EQ(items(byClient, "-300,00 €").size(), 2U) << "the group's sum and the total: " << byClient.PlainText();
    EXPECT_EQ(items(byClient, "-300,00 €")[0].Font.Color, maroon) << "the group lost";
    EXPECT_EQ(items(byClient, "-300,00 €")[1].Font.Color, 0U) << "the report's total is not marked";

    // Without print colours: no project colour, the alternation stays; losses stay maroon.
    const THLRPPrepared plainPrint = print(hlgbrpaProject, false);
    // Alpha's colour must be gone from both its heading and its row, so the loop goes over each
    // place where the name is drawn.
    for (const THLRPDrawItem& item : items(plainPrint, "Alpha")) EXPECT_NE(fillOf(item), red) << item.Name;
    EXPECT_EQ(items(plainPrint, "-2.200,00 €").at(0).Font.Color, maroon);
}

TEST_F(AnalyticsRows, FilterCommandsTakeTheirData) {
    const std::string a = "{00000000-0000-4000-8000-0000000000A1}", b = "{00000000-0000-4000-8000-0000000000B2}";
    // The cases build on one another, because the filters are not reset in between. The project
    // types go from a to "a;b"; choosing a again takes it out and leaves ";b" with the separator
    // in front, and empty data clears the filter. The project state switches on and off in the
    // same manner. A number that cannot be read counts as 0.
    const struct {
        int Command;
        std::string Data;
        std::function<std::string()> Result;
        std::string Expected;
    } cases[] = {
        {pmcrpaFilterProjecttype, a, [this] { return fList.Filter.FilterProjectType_Nr; }, a},
        {pmcrpaFilterProjecttype, b, [this] { return fList.Filter.FilterProjectType_Nr; }, a + ";" + b},
        {pmcrpaFilterProjecttype, a, [this] { return fList.Filter.FilterProjectType_Nr; }, ";" + b},
        {pmcrpaFilterProjecttype, "", [this] { return fList.Filter.FilterProjectType_Nr; }, ""},
        {pmcrpaFilterAccountmode, "3", [this] { return std::to_string(fList.Filter.FilterAccountMode); }, "3"},
        {pmcrpaFilterAccountmode, "abc", [this] { return std::to_string(fList.Filter.FilterAccountMode); }, "0"},
        {pmcrpaFilterCurrency, "1031", [this] { return std::to_string(fList.Filter.FilterCurrency); }, "1031"},
        {pmcrpaFilterCurrency, "", [this] { return std::to_string(fList.Filter.FilterCurrency); }, "0"},
        {pmcrpaFilterBookingArchive, a, [this] { return fList.Filter.FilterBookingArchive_Nr; }, a},
        {pmcrpaFilterBookingArchive, "2",
         [this] { return std::to_string(fList.Filter.FilterBookingArchive) + fList.Filter.FilterBookingArchive_Nr; },
         "2"},
        {pmcrpaFilterProjectstate, "3", [this] { return std::to_string(fList.Filter.FilterStatus.Contains(3)); }, "1"},
        {pmcrpaFilterProjectstate, "3", [this] { return std::to_string(fList.Filter.FilterStatus.Contains(3)); }, "0"},
    };
    for (const auto& c : cases) {
        const THLListCommand* command = fCore.FindCommand(c.Command);
        ASSERT_NE(command, nullptr) << c.Command;
        // The command is run directly with its data, as if an entry of its menu had been chosen.
        // For the booking archive, a key is kept as the key, while a short number goes into the
        // other field and empties the key, which the joined result "2" proves.
        command->Run(fCore, *command, c.Data);
        EXPECT_EQ(c.Result(), c.Expected) << c.Command << " " << c.Data;
    }
}

TEST(HLRPAnalyticsSettings, UserParametersRoundTrip) {
    TqdMemIniFile store;
    // A stored number above the last grouping is brought down to it rather than being turned into
    // an enumeration value that does not exist.
    store.WriteString("S", "GroupBy", "20");
    store.WriteString("S", "UseEstimateOfTask", "1");
    TqdHLTreeReportingAnalytics list;
    list.Env.Context = test::DesktopContextPtr({.User = THLUserContext()});
    list.ReadUserparams(store, "S");
    EXPECT_EQ(list.GroupBy, hlgbrpaUserdef10) << "values above 16 become 16";
    EXPECT_TRUE(list.UseEstimateOfTasks());
    THLTreeColumns columns;
    HLAnalyticsDeclareColumns(list, columns);
    EXPECT_EQ(columns[acMinutesEstimated].Caption, "Zeit geschätzt (Aufgaben)");
    // The range is written to one section and read back by a second list, so the values must have
    // passed through the store. The new list gets its context before it reads, as the first one
    // did.
    list.SetFilterDate(hlfdDateUserdefined);
    list.Filter.FilterDateFrom = 45000;
    list.Filter.FilterDateTill = 45010;
    list.WriteUserparams(store, "T");
    TqdHLTreeReportingAnalytics back;
    back.Env.Context = list.Env.Context;
    back.ReadUserparams(store, "T");
    EXPECT_EQ(back.FilterDate(), hlfdDateUserdefined);
    EXPECT_DOUBLE_EQ(back.Filter.FilterDateFrom, 45000);
    EXPECT_DOUBLE_EQ(back.Filter.FilterDateTill, 45010);
    list.SetFilterDate(hlfdDateAll);
    list.WriteUserparams(store, "U");
    // The default passed here is an empty string, so "0" shows that the key was really written and
    // not left out.
    EXPECT_EQ(store.ReadString("U", "FilterDateFrom", ""), "0") << "other date filters store 0";
}

TEST(HLRPAnalyticsSettings, WithoutEstimateRightNoEstimateColumns) {
    TqdHLTreeReportingAnalytics list;
    list.Env.Context = test::DesktopContextPtr({.User = THLUserContext(), .Rights = [](const std::string& right) {
                                                    return right != hlrights::ViewEstimates;
                                                }});
    list.Env.ModuleActive = [](const THLAnalyticsEnvironment&, const char*) { return true; };
    // The progress column is first made available, so that its absence in the end is due to the
    // missing right and not to the default choice of columns. The profit column stays visible,
    // since FitColumnsToRights has to remove only what depends on the estimates.
    list.ColumnsAvailable.Include(hlrpaProgress);
    list.FitColumnsToRights();
    THLTreeColumns columns;
    HLAnalyticsDeclareColumns(list, columns);
    EXPECT_FALSE(columns[acMinutesEstimated].Visible);
    EXPECT_FALSE(columns[acPriceEstimated].Visible);
    EXPECT_FALSE(columns[acProgress].Visible);
    EXPECT_TRUE(columns[acProfit].Visible);
}

// "sepFilter" shows while one of the filters that narrow the projects shows (account mode, project type, project
// state, time-entry state, date, booking archive), not for the currency alone.
TEST_F(AnalyticsRows, TheFilterSeparatorFollowsTheNarrowingFilters) {
    using test::reporting::SeparatorBeforeShown;
    const TqdHLTreeReportingAnalysisOptionExt narrowing[] = {
        hloerpaShowFilterAccountMode,    hloerpaShowFilterProjecttype, hloerpaShowFilterStatus,
        hloerpaShowFilterTimestampState, hloerpaShowFilterDate,        hloerpaShowFilterBookingArchive};
    for (auto o : narrowing) fList.OptionsExt.Exclude(o);
    fList.OptionsExt.Include(hloerpaShowFilterCurrency);
    // Makes sure that the currency button itself is shown; otherwise a missing separator would
    // prove nothing.
    ASSERT_TRUE(test::reporting::CommandShown(fCore, pmcrpaFilterCurrencyOpenPopupmenu));
    EXPECT_FALSE(SeparatorBeforeShown(fCore, pmcrpaGroupByOpenPopupmenu));
    // Each option is tried alone and removed again, so one that does not bring the separator
    // cannot be covered up by another.
    for (auto o : narrowing) {
        fList.OptionsExt.Include(o);
        EXPECT_TRUE(SeparatorBeforeShown(fCore, pmcrpaGroupByOpenPopupmenu)) << o;
        fList.OptionsExt.Exclude(o);
    }
    // The booking-archive button needs its module.
    fList.OptionsExt.Include(hloerpaShowFilterBookingArchive);
    // The option is still on here, but with its module off the button does not show, and the
    // separator must follow the button and not the option.
    fList.Env.ModuleActive = [](const THLAnalyticsEnvironment&, const char* module) {
        return std::string(module) != "BookingArchive";
    };
    EXPECT_FALSE(SeparatorBeforeShown(fCore, pmcrpaGroupByOpenPopupmenu));
}

// The export is offered with both export rights, the user setting and the action not disabled, and runs only on
// summed rows; the print likewise needs a summed row.
TEST_F(AnalyticsRows, TheExportFollowsTheUserSettingAndNeedsSummedRows) {
    // The first case has what is needed, and each of the others lacks a single condition, so a
    // failing case points to the condition that is not respected. The option for the disabled
    // action is set or cleared in each pass, as it would otherwise stay on the core for the next
    // one.
    const struct {
        bool Excel, ExportRight, Disabled, Shown;
    } cases[] = {
        {true, true, false, true},
        {false, true, false, false},
        {true, false, false, false},
        {true, true, true, false},
    };
    for (const auto& c : cases) {
        fList.Env.UseExcel = [&c](const THLAnalyticsEnvironment&) { return c.Excel; };
        fList.Env.Context =
            test::DesktopContextPtr({.User = THLUserContext(), .Rights = [&c](const std::string& right) {
                                         return c.ExportRight || right != hlrights::ExportData;
                                     }});
        if (c.Disabled)
            fCore.Options.Include(hlopActionDisabledExport);
        else
            fCore.Options.Exclude(hlopActionDisabledExport);
        EXPECT_EQ(test::reporting::CommandShown(fCore, pmcrpaExportToExcel), c.Shown)
            << c.Excel << c.ExportRight << c.Disabled;
    }
    const THLListCommand* exportCommand = fCore.FindCommand(pmcrpaExportToExcel);
    const THLListCommand* print = fCore.FindCommand(pmcrpaPrint);
    ASSERT_TRUE(exportCommand && print);
    fList.Env.Context = test::DesktopContextPtr({.User = THLUserContext()});
    fList.GroupBy = hlgbrpaNone;
    // Being shown and being enabled are separate questions: the rights and options decide the
    // first, the rows the second. A footer alone is not enough for the second, so the test looks
    // at the commands before and after one row is added and the table is filled again.
    fBinding.Fill(fRows, nullptr); // no rows: at most a footer
    EXPECT_FALSE(fCore.CommandEnabled(*exportCommand));
    EXPECT_FALSE(fCore.CommandEnabled(*print));
    Add("A", 60, 0, 0, 4100, 3200);
    fBinding.Fill(fRows, nullptr);
    EXPECT_TRUE(fCore.CommandEnabled(*exportCommand));
    EXPECT_TRUE(fCore.CommandEnabled(*print));
}

// Without switches of its own the list takes the modules from its desktop context (the switches of the system
// settings) and the workgroup mode from the system settings; without either every module is on and workgroups are
// off.
TEST(HLRPAnalyticsSettings, ModulesComeFromTheContextAndWorkgroupModeFromTheSystemSettings) {
    // This list has no context and no switches of its own, so the first three checks show the
    // defaults.
    TqdHLTreeReportingAnalytics list;
    EXPECT_TRUE(list.ModuleActive("BookingArchive"));
    EXPECT_EQ(list.WorkgroupMode(), hlwmOff);
    EXPECT_FALSE(list.UseExcel()) << "no user settings: no export";
    TSysConfiguration sys;
    sys.ModuleActiveClients = true;
    sys.ModuleActiveBookingArchive = false;
    sys.ModuleActiveProjectItems = true;
    sys.WorkgroupMode = hlwmSingleworkgroup;
    // The switch for price tables is not set here, and the list reports that module as off. So a
    // switch that is left alone counts as off once there are system settings, whereas without them
    // the same question is answered with on.
    list.Env.Context = test::DesktopContextPtr({.Modules = HLModuleSwitchesOf(&sys), .Settings = {&sys, nullptr}});
    const bool clients = list.ModuleActive("Clients"), archive = list.ModuleActive("BookingArchive"),
               items = list.ModuleActive("ProjectItems"), prices = list.ModuleActive("Pricetables");
    const THLWorkgroupMode mode = list.WorkgroupMode();
    // A mode set on the list itself goes before the one of the system settings, which stays at the
    // single workgroup.
    list.Env.WorkgroupMode = hlwmMultiWorkgroup;
    const THLWorkgroupMode own = list.WorkgroupMode();
    EXPECT_TRUE(clients && items);
    EXPECT_FALSE(archive || prices);
    EXPECT_EQ(mode, hlwmSingleworkgroup);
    EXPECT_EQ(own, hlwmMultiWorkgroup);
}

// The refresh button by its option, the print by the project right and its option, the chart by the project right.
TEST_F(AnalyticsRows, ButtonsFollowTheirOptionsAndRights) {
    // Each row names a button, an option to switch on or -1 for none, a right that is taken away
    // or an empty text, and whether the button shows. The print therefore appears twice as hidden,
    // once for the missing right and once for the disabling option.
    test::reporting::ExpectButtons(fCore,
                                   [this](auto rights) {
                                       fList.Env.Context =
                                           test::DesktopContextPtr({.User = THLUserContext(), .Rights = rights});
                                   },
                                   {
                                       {pmcrpaRefresh, -1, "", false},
                                       {pmcrpaRefresh, hlopShowButtonRefresh, "", true},
                                       {pmcrpaPrint, -1, "", true},
                                       {pmcrpaPrint, -1, hlrights::ViewProject, false},
                                       {pmcrpaPrint, hlopActionDisabledPrint, "", false},
                                       {pmcrpaShowChartOpenPopupMenu, -1, "", true},
                                       {pmcrpaShowChartOpenPopupMenu, -1, hlrights::ViewProject, false},
                                   });
}

// Ctrl+P prints only on a writable list while the print is enabled (its rights and a summed row); the button
// prints also on a read-only list. The chart button is enabled only while a chart is linked.
TEST_F(AnalyticsRows, ThePrintKeyAndTheChartButton) {
    // The summed row is there from the start, because without one the print is disabled and the
    // cases below could not tell a missing right from a missing row.
    fList.GroupBy = hlgbrpaNone;
    Add("A", 60, 0, 0, 4100, 3200);
    fBinding.Fill(fRows, nullptr);
    // The first value of a case says whether the list is read-only, the second which right is
    // missing, and the third whether the key prints. The last case combines a read-only list with
    // a missing right.
    test::reporting::ExpectPrintKey(fCore, pmcrpaPrint,
                                    [this](auto rights) {
                                        fList.Env.Context =
                                            test::DesktopContextPtr({.User = THLUserContext(), .Rights = rights});
                                    },
                                    {
                                        {false, "", true},
                                        {true, "", false},
                                        {false, hlrights::PrintReport, false},
                                        {false, hlrights::ViewTimestamps, false},
                                        {true, hlrights::PrintReport, false},
                                    });
    test::reporting::ExpectChartButtonFollowsTheLink(fCore, pmcrpaShowChartOpenPopupMenu,
                                                     [this](bool linked) { fList.ChartLinked = linked; });
}

// A date command sets the filter, then tells the list's owner before the list is read again, also for the same
// choice again; the other commands do not.
TEST_F(AnalyticsRows, DateCommandsFireTheDateFilterEvent) {
    std::vector<std::string> events;
    TqdMemIniFile store;
    fCore.Store = &store;
    // The reads and the date events go into the same list of texts, so their order can be compared
    // as well as their number.
    const THLConnection reads = fCore.ReadStarted.Connect([&events] { events.push_back("read"); });
    // The event notes the filter as it is at that moment. The expected text would differ if the
    // list's owner were told before the new filter was set.
    fList.OnFilterDateChanged = [this, &events] {
        events.push_back("date " + std::to_string(static_cast<int>(fList.FilterDate())));
    };
    const auto date = [](TqdHLTreeFilterDate d) { return "date " + std::to_string(static_cast<int>(d)); };
    // The date commands are numbered in the order of the date filters, so the first after "all" is
    // today and the seventh is this quarter. Today is chosen twice on purpose: an event sent only
    // for a changed value would be missing the second time.
    const struct {
        int Command;
        std::vector<std::string> Events;
    } cases[] = {
        {pmcrpaFilterDateAll + 1, {date(hlfdDateToday), "read"}},
        {pmcrpaFilterDateAll + 1, {date(hlfdDateToday), "read"}},
        {pmcrpaFilterDateAll + 7, {date(hlfdDateThisQuarter), "read"}},
        {pmcrpaFilterDateUserdefined, {date(hlfdDateUserdefined), "read"}},
        {pmcrpaFilterDateAll, {date(hlfdDateAll), "read"}},
        {pmcrpaGroupByNone, {"read"}},
        {pmcrpaFilterCurrency, {"read"}},
    };
    for (const auto& c : cases) {
        events.clear();
        fCore.ExecuteCommand(c.Command);
        EXPECT_EQ(events, c.Events) << c.Command;
    }
}

// The grouping menu offers the main workgroup and the project user fields with a caption only to the developer,
// the workgroup only while workgroups are on.
TEST(HLRPAnalyticsSettings, TheDevelopersGroupings) {
    TqdHLTreeReportingAnalytics list;
    list.Env.ModuleActive = [](const THLAnalyticsEnvironment&, const char*) { return true; };
    // User fields are numbered from 1, and only the third has a caption here. Fields with an empty
    // caption get no entry in the menu.
    list.Services.UserFieldCaption = [](int field) { return field == 3 ? std::string("Kostenstelle") : std::string(); };
    // Counting two on from the first user field gives the third, the one with a caption, so its
    // entry is the checked one and gets the star in the expected texts.
    list.GroupBy = static_cast<TqdHLTreeReportingAnalysisGroupBy>(hlgbrpaUserdef1 + 2);
    // The first case has workgroups on but no developer, so both conditions of the workgroup entry
    // are tested apart: the first case lacks the developer, the second the workgroups. The
    // separator before the user fields disappears together with them.
    const struct {
        bool Developer;
        THLWorkgroupMode Mode;
        std::vector<std::string> Captions;
    } cases[] = {
        {false, hlwmMultiWorkgroup, {"Keine", "-", "Kunde", "Hauptprojekt", "Projekt"}},
        {true, hlwmOff, {"Keine", "-", "Kunde", "Hauptprojekt", "Projekt", "-", "Kostenstelle*"}},
        {true,
         hlwmSingleworkgroup,
         {"Keine", "-", "Kunde", "Hauptprojekt", "Projekt", "Hauptarbeitsgruppe", "-", "Kostenstelle*"}},
    };
    for (const auto& c : cases) {
        HLDeveloperSwitch = c.Developer;
        list.Env.WorkgroupMode = c.Mode;
        std::vector<std::string> captions;
        for (const THLMenuItem& item : HLAnalyticsMenu(list, pmcrpaGroupByOpenPopupmenu))
            captions.push_back(item.Caption + (item.Checked ? "*" : ""));
        // The switch is global to the program, so it is turned off before the comparison and no
        // later test sees it on.
        HLDeveloperSwitch = false;
        EXPECT_EQ(captions, c.Captions) << c.Developer << c.Mode;
    }
}

} // namespace
} // namespace hl
