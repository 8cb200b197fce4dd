// The sums list without a database: the rows of a small fixture of query rows summed up and grouped, prices and
// currencies, the cell texts, the one percentage rule, the footer's place, the user parameters and the chart values.
#include "screens/reports/HLRPSumsListCommands.h"
#include "screens/reports/HLRPSumsListExport.h"
#include "screens/reports/HLRPSumsListPrint.h"
#include "tests/support/HLTestDesktopContext.h"

#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "screens/reports/tests/HLRPListCommandTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace hl::test::reporting {
namespace {

std::string Guid(int n) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "{00000000-0000-4000-8000-%012d}", n);
    return buffer;
}

// One query row: a time entry of a project with its prices.
struct TEntry {
    int Times;
    int Project, Parent;
    std::string Name;
    int Minutes;
    int Accountmode = hlamInternalAndExternal;
    int Unit = 60;
    double Rate = 90;
    int Lcid = 1031;
    double Flatrate = 0;
    int State = 0;
    int Day = 4;
};

class SumsList : public ::testing::Test {
protected:
    void SetUp() override {
        fSettings.currency_lcid = 1031;
        fList.Env.Context = test::DesktopContextPtr({.User = THLUserContext(),
                                                     .Rights = [this](const std::string&) { return fPrices; },
                                                     .Settings = {&fSettings, nullptr}});
        fList.Query.GroupBy = hlgbrpNone;
        fList.OptionsExt.Exclude(hloerpSeperateItemsPerBillingUnit);
    }

    void Load(const std::vector<TEntry>& entries) {
        THLMemTable t;
        for (const THLReadColumn& c : HLSumsListRowColumns()) t.AddFieldDef(c.Name, c.Type);
        t.CreateDataSet();
        for (const TEntry& e : entries) {
            t.Insert();
            const auto set = [&t](const char* f, const Variant& v) { t.FieldByName(f).SetValue(v); };
            set("times_nr", Variant(Guid(e.Times)));
            set("project_nr", Variant(Guid(e.Project)));
            set("parent_project_nr", Variant(Guid(e.Parent)));
            set("client_nr", Variant(Guid(5)));
            set("clientname", Variant(std::string("Kunde")));
            set("projectname", Variant(e.Name));
            set("mainprojectname", Variant(std::string(e.Parent == e.Project ? e.Name : "Hauptbau")));
            set("user_nr", Variant(Guid(e.Times % 2 + 1)));
            set("username", Variant(std::string(e.Times % 2 ? "Bert" : "Anna")));
            set("currency_lcid", Variant(e.Lcid));
            set("accountmode", Variant(e.Accountmode));
            set("timestampstate", Variant(e.State));
            set("GetPriceFromP", Variant(static_cast<int>(gpmProject)));
            set("BillingUnitP", Variant(e.Unit));
            t.FieldByName("PricePerBillingUnitP").SetAsCurrency(Currency::FromDouble(e.Rate));
            t.FieldByName("FlatratePriceP").SetAsCurrency(Currency::FromDouble(e.Flatrate));
            set("BillingUnitUser", Variant(60));
            t.FieldByName("PricePerBillingUnitInternalUser").SetAsCurrency(Currency::FromInt(40));
            set("TotalMinutesNeeded", Variant(e.Minutes));
            const TDateTime day = EncodeDate(2024, 3, e.Day);
            for (const char* f : {"itemdate", "daterange_from", "daterange_till"}) t.FieldByName(f).SetAsDateTime(day);
            t.FieldByName("fromtime").SetAsDateTime(day + 8 / 24.0);
            t.FieldByName("tilltime").SetAsDateTime(day + 9 / 24.0);
            set("project_color", Variant(fProjectColors[e.Project]));
            t.Post();
        }
        fCore.Store = &fStore;
        fCore.SetTreeGUID("{2F6A1C3E-9B47-4D8A-8E21-5C7B0A4D9E16}");
        if (!fBinding) { // one binding per core: it chains the core's callbacks
            fBinding = std::make_unique<THLSumsListBinding>(fCore, fList);
            fCore.Initialize(0);
        }
        fBinding->Fill(t);
    }

    // "<indent><name> | <minutes> | <intern> | <extern> | <percent> | <currency> | <unit> | <rate>"
    std::vector<std::string> Outline() {
        std::vector<std::string> lines;
        const std::function<void(const THLTreeNode&, std::string)> walk = [&](const THLTreeNode& node,
                                                                              std::string indent) {
            for (const auto& c : node.Children) {
                std::string line = indent + c->Value(0);
                for (int col = 1; col < kHLSumsListColumnCount - 1; ++col) line += " | " + c->Value(col);
                lines.push_back(line);
                walk(*c, indent + "  ");
            }
        };
        walk(fCore.Nodes().Root(), "");
        return lines;
    }

    // The key of the last summed row; empty without one.
    std::string SummedRowKey() {
        std::string key;
        for (const THLTreeNode* node : fCore.Nodes().All())
            if (const TReportItemRec* rec = HLReportItemRecOf(node); rec && rec->Nodetype == ntrpReportItem)
                key = node->Key;
        return key;
    }

    bool fPrices = true;
    TSysConfiguration fSettings;       // the system settings of the list's context
    std::map<int, int> fProjectColors; // as the database keeps colours: red in the low byte
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    TqdHLTreeReporting fList;
    std::unique_ptr<THLSumsListBinding> fBinding;
};

TEST(SumsListPercent, OneRoundingRuleAndNoDivisionByZero) {
    const struct {
        std::int64_t Minutes, Total;
        std::optional<std::int64_t> Hundredths;
        const char* Text;
    } cases[] = {
        {1, 3, 3333, "33,33%"},      {2, 3, 6667, "66,67%"}, {75, 180, 4167, "41,67%"},   {180, 180, 10000, "100,00%"},
        {1, 8, 1250, "12,50%"},      {1, 20000, 1, "0,01%"}, // exactly half a hundredth rounds up
        {1, 20001, 0, "0,00%"},      {0, 60, 0, "0,00%"},    {-30, 60, -5000, "-50,00%"}, {30, 0, std::nullopt, " "},
        {30, -5, std::nullopt, " "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HLSumsListPercentHundredths(c.Minutes, c.Total), c.Hundredths) << c.Minutes << "/" << c.Total;
        EXPECT_EQ(HLSumsListPercentText(c.Minutes, c.Total), c.Text) << c.Minutes << "/" << c.Total;
    }
}

// Entries of one project merge into one row; an internal-only project adds cost but no price; a state "not to be
// charged" adds minutes and cost; the footer sums everything and stays last when sorted either way.
TEST_F(SumsList, RowsMergeAndTheFooterSums) {
    Load({{61, 21, 21, "Hauptbau", 30, hlamInternalAndExternal, 15, 20},
          {62, 21, 21, "Hauptbau", 45, hlamInternalAndExternal, 15, 20},
          {63, 23, 23, "Intern", 45, hlamInternalOnly},
          {64, 24, 24, "Garten", 60, hlamInternalAndExternal, 60, 95, 1031, 0, hltssDontAccount},
          {65, 25, 25, "Ohne", 10, hlamNone}});
    const std::vector<std::string> expected = {
        "Kunde » Garten | 1 | 40,00 € |   | 31,58% | € | 60min  (P) | 95 €  (P)",
        "Kunde » Hauptbau | 1,25 | 50,00 € | 100,00 € | 39,47% | € | 15min  (P) | 20 €  (P)",
        "Kunde » Intern | 0,75 | 30,00 € |   | 23,68% | € |   |  ",
        "Kunde » Ohne | 0,17 | 0,00 € |   | 5,26% | € |   |  ",
        "Gesamt: | 3,17 | 120,00 € | 100,00 € | 100,00% |   |   |  ",
    };
    EXPECT_EQ(Outline(), expected);
    EXPECT_EQ(fList.TotalMinutesNeeded, 190);
    EXPECT_EQ(fList.TotalPriceExtern, Currency::FromInt(100));
    for (int direction : {0, 1}) {
        fCore.SetSort(rpcMinutesNeeded, direction);
        fCore.SortLoaded();
        EXPECT_EQ(fCore.Nodes().Root().Children.back()->Kind, ntrpFooter) << direction;
    }
}

// Euro and franc entries of one project give two rows; a group holding both mixes currencies and the footer's
// price shows as mixed, with a list price total of 0.
TEST_F(SumsList, MixedCurrencies) {
    fList.Query.GroupBy = hlgbrpMainProject;
    Load({{61, 21, 21, "Hauptbau", 60, hlamInternalAndExternal, 60, 100, 1031},
          {62, 21, 21, "Hauptbau", 30, hlamInternalAndExternal, 60, 100, 2055}});
    ASSERT_EQ(fCore.Nodes().Root().Children.size(), 2u);
    const THLTreeNode& group = *fCore.Nodes().Root().Children[0];
    ASSERT_EQ(group.Children.size(), 2u);
    const TReportItemRec& g = *HLReportItemRecOf(&group);
    EXPECT_FALSE(g.issamecurrency);
    EXPECT_EQ(g.totalcount, 2);
    EXPECT_EQ(group.Value(rpcTotalPriceExtern), "Untersch.Währungen");
    EXPECT_EQ(fCore.Nodes().Root().Children[1]->Value(rpcTotalPriceExtern), "Untersch.Währungen");
    EXPECT_EQ(fList.TotalPriceExtern, Currency());
    EXPECT_EQ(fList.TotalMinutesNeeded, 90);
    // Printed, neither the group's nor the report's price adds francs to euros.
    const auto report = HLSumsListBuildReport(fList, fCore.Nodes(), fCore.Columns(), HLSumsListReportOptions(fList, ""),
                                              {}, THLFRCreateSettings{});
    const std::string text = report->Prepare().PlainText();
    EXPECT_EQ(text.find("150,00"), std::string::npos) << text;
    EXPECT_NE(text.find("Untersch.Währungen"), std::string::npos) << text;
}

// With separate rows per rate, two rates of one project give two rows with their rate behind the name; a
// flat-rate project is "(Pauschale)" with no price; without the price right every price is blank but the minutes.
TEST_F(SumsList, RatesFlatRatesAndThePriceRight) {
    fList.OptionsExt.Include(hloerpSeperateItemsPerBillingUnit);
    fList.Query.GroupBy = hlgbrpNone;
    fList.Query.SumUpMode = hlsurpMainProject;
    Load({{61, 21, 21, "Hauptbau", 60, hlamInternalAndExternal, 60, 80},
          {62, 22, 21, "Dach", 60, hlamInternalAndExternal, 60, 95},
          {63, 24, 24, "Garten", 60, hlamInternalAndExternal, 60, 50, 1031, 500},
          {64, 25, 25, "Zaun", 30, hlamInternalAndExternal, 60, 0, 1031, 300}});
    std::vector<std::string> names, prices;
    for (const auto& node : fCore.Nodes().Root().Children) {
        names.push_back(node->Value(rpcReportitemname));
        prices.push_back(node->Value(rpcTotalPriceExtern));
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Kunde » Garten  (Pauschale)", "Kunde » Hauptbau  (80,00 €/60min)",
                                        "Kunde » Hauptbau  (95,00 €/60min)", "Kunde » Zaun  (Pauschale)", "Gesamt:"}))
        << "a flat rate also without a rate";
    EXPECT_EQ(prices, (std::vector<std::string>{"(Pauschale)", "80,00 €", "95,00 €", "(Pauschale)", "175,00 €"}));

    fPrices = false;
    Load({{61, 21, 21, "Hauptbau", 60, hlamInternalAndExternal, 60, 80}});
    const THLTreeNode& row = *fCore.Nodes().Root().Children[0];
    EXPECT_EQ(row.Value(rpcTotalPriceExtern), " ");
    EXPECT_EQ(row.Value(rpcTotalPriceIntern), " ");
    EXPECT_EQ(row.Value(rpcMinutesNeeded), "1");
    EXPECT_EQ(row.Value(rpcReportitemname), "Kunde » Hauptbau  (? €/60min)");
}

// Rounding to the billing unit: 7 minutes at 15-minute units count 15 and their price; the times in decimal or
// as hours and minutes.
TEST_F(SumsList, RoundingAndTimeTexts) {
    fList.RoundMode = rtsmTimestamp;
    Load({{61, 21, 21, "Hauptbau", 7, hlamInternalAndExternal, 15, 25}, {62, 22, 22, "Dach", 90}});
    EXPECT_EQ(fList.TotalMinutesNeeded, 15 + 120);
    EXPECT_EQ(fList.TotalPriceExtern, Currency::FromInt(25 + 180));
    std::vector<std::string> times;
    for (const auto& node : fCore.Nodes().Root().Children) times.push_back(node->Value(rpcMinutesNeeded));
    EXPECT_EQ(times, (std::vector<std::string>{"2", "0,25", "2,25"}));
    fList.OptionsExt.Exclude(hloerpDisplayTimesDecimal);
    fCore.ChangeValues([this](THLTreeNodes& nodes) { HLSumsListFillTexts(fList, nodes); });
    times.clear();
    for (const auto& node : fCore.Nodes().Root().Children) times.push_back(node->Value(rpcMinutesNeeded));
    EXPECT_EQ(times, (std::vector<std::string>{"2:00", "0:15", "2:15"}));
}

// The chart takes the group rows when grouped, the summed rows otherwise, in hours or money, never the footer.
TEST_F(SumsList, ChartSeries) {
    fList.Query.GroupBy = hlgbrpMainProject;
    Load({{61, 21, 21, "Hauptbau", 60, hlamInternalAndExternal, 60, 100},
          {62, 22, 21, "Dach", 30, hlamInternalAndExternal, 60, 100},
          {63, 24, 24, "Garten", 90, hlamInternalAndExternal, 60, 100}});
    THLSumsListChartSeries series = HLSumsListChartSeries(fList, fCore.Nodes());
    EXPECT_EQ(series.Caption, "Zeit benötigt");
    EXPECT_EQ(series.ValueFormat, "%0.2fh");
    ASSERT_EQ(series.Slices.size(), 2u);
    EXPECT_EQ(series.Slices[0].Name, "Kunde » Garten");
    EXPECT_DOUBLE_EQ(series.Slices[0].Value, 1.5);
    EXPECT_DOUBLE_EQ(series.Slices[1].Value, 1.5);
    fList.ChartMode = hlcmShowMoney;
    series = HLSumsListChartSeries(fList, fCore.Nodes());
    EXPECT_EQ(series.Caption, "Preis");
    EXPECT_DOUBLE_EQ(series.Slices[1].Value, 150);
    fList.ChartMode = hlcmNone;
    EXPECT_TRUE(HLSumsListChartSeries(fList, fCore.Nodes()).Slices.empty());
}

// Each hour is charted once: grouped by project, a sub-project's group inside its project's is no slice of its own,
// so that the slices add up to the list's total and each share is its group's.
TEST_F(SumsList, ThePieCountsEachHourOnce) {
    for (const TqdHLTreeReportingGroupBy by : {hlgbrpProject, hlgbrpMainProject, hlgbrpClient}) {
        SCOPED_TRACE(static_cast<int>(by));
        fList.Query.GroupBy = by;
        Load({{61, 21, 21, "Hauptbau", 60, hlamInternalAndExternal, 60, 100},
              {62, 22, 21, "Dach", 30, hlamInternalAndExternal, 60, 100},
              {63, 24, 24, "Garten", 90, hlamInternalAndExternal, 60, 100}});
        const THLSumsListChartSeries series = HLSumsListChartSeries(fList, fCore.Nodes());
        ASSERT_FALSE(series.Slices.empty());
        double hours = 0;
        for (const THLSumsListChartSlice& slice : series.Slices) hours += slice.Value;
        EXPECT_DOUBLE_EQ(hours, fList.TotalMinutesNeeded / 60.0);
        EXPECT_DOUBLE_EQ(hours, 3.0);
    }
}

// The linked pie: at most ten slices (the smallest beyond nine in "Weitere"), the largest first and pulled out,
// the legend as the list's options say; an empty series leaves the pie without caption and legend.
TEST(SumsListChart, TheSeriesBecomesThePieOfTheList) {
    THLSumsListChartSeries series{"Zeit benötigt", "%0.2fh", {}};
    for (int i = 1; i <= 12; ++i) series.Slices.push_back({"Projekt " + std::to_string(i), 10.0 + i});
    THLChartData chart = HLSumsListChartData(series, TqdHLChartOptions{hlctShowLegend});
    ASSERT_EQ(chart.Slices.size(), 10u);
    // the rest slice (11 + 12 + 13 hours) is sorted like every other one: here it is the largest
    EXPECT_EQ(chart.Slices[0].Caption, "Weitere");
    EXPECT_DOUBLE_EQ(chart.Slices[0].Value, 36);
    EXPECT_EQ(chart.Slices[0].Explode, 20);
    EXPECT_EQ(chart.Slices[1].Caption, "Projekt 12");
    EXPECT_EQ(chart.Slices[1].Explode, 0);
    EXPECT_EQ(chart.Slices.back().Caption, "Projekt 4");
    EXPECT_EQ(chart.SeriesCaption, "Zeit benötigt");
    EXPECT_TRUE(chart.ShowLegend);
    EXPECT_EQ(chart.PieSize, 50);
    double total = 0;
    for (const THLChartSlice& slice : chart.Slices) total += slice.Value;
    EXPECT_DOUBLE_EQ(total, 12 * 10.0 + 78); // nothing lost in the rest slice

    chart = HLSumsListChartData(THLSumsListChartSeries{}, TqdHLChartOptions{hlctShowLegend, hlctShow3D});
    EXPECT_TRUE(chart.Slices.empty());
    EXPECT_TRUE(chart.SeriesCaption.empty());
    EXPECT_FALSE(chart.ShowLegend);
}

// The printed list: a group per main project with its sums, the rows with the percentages the list shows, the
// report's totals; the proposed file name is cleaned.
TEST_F(SumsList, PrintedReport) {
    fList.Query.GroupBy = hlgbrpMainProject;
    Load({{61, 21, 21, "Hauptbau", 75, hlamInternalAndExternal, 15, 20},
          {62, 22, 21, "Dach", 60, hlamInternalAndExternal, 60, 90},
          {63, 24, 24, "Garten", 45, hlamInternalOnly}});
    const THLReportOptions options = HLSumsListReportOptions(fList, "");
    EXPECT_EQ(options.reporttitle, "Reportsummen");
    EXPECT_EQ(options.orientation, 1);
    THLSumsListPrintHeader header;
    const auto report =
        HLSumsListBuildReport(fList, fCore.Nodes(), fCore.Columns(), options, header, THLFRCreateSettings{});
    ASSERT_NE(report, nullptr);
    const std::string text = report->Prepare().PlainText();
    for (const char* expected : {"Reportsummen", "Kunde » Hauptbau", "Kunde » Dach", "41,67%", "33,33%", "25,00%",
                                 "Summe:", "190,00 €", "Gesamt:", "120,00 €", "3,00", "Prozent"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    header.ClientName = "Kunde";
    header.ProjectName = "Haus/Dach";
    EXPECT_EQ(HLSumsListPrintFileName(header, 0, 0), "Kunde_Haus_Dach");
}

// The widest values on paper: project names of 80 characters, a word longer than the name column, ten thousand
// hours and prices in the millions. On either page every word lies in its cell, and each "Summe:" and "Gesamt:" is
// the sum of the column it stands under.
TEST_F(SumsList, ThePrintedReportHoldsItsWidestValuesAndItsColumnsSums) {
    fList.Query.GroupBy = hlgbrpMainProject;
    const std::string name = "Gartengestaltung mit Bewässerung, Beleuchtung und Pflanzplan für die Außenanlage Nord";
    Load({{61, 21, 21, name, 600000, hlamInternalAndExternal, 15, 999999.99},
          {62, 22, 21, "Bewässerungssystemsteuerungseinheitsverbindungskabelanschlussdosenabdeckungen", 60,
           hlamInternalAndExternal, 60, 12345.67},
          {63, 24, 24, "Garten", 45, hlamInternalOnly},
          {64, 25, 24, "Zaun", 1, hlamInternalAndExternal, 1, 0.01}});
    for (const int orientation : {0, 1}) {
        SCOPED_TRACE(orientation);
        THLReportOptions options = HLSumsListReportOptions(fList, "");
        options.orientation = orientation;
        const auto report = HLSumsListBuildReport(fList, fCore.Nodes(), fCore.Columns(), options,
                                                  THLSumsListPrintHeader{}, THLFRCreateSettings{});
        ASSERT_NE(report, nullptr);
        const THLRPPrepared pages = report->Prepare();
        EXPECT_EQ(test::RenderFaults(pages), std::vector<std::string>{});
        for (const auto& [column, sub, total] :
             {std::tuple{"memTotalPriceIntern", "memSubTotalIntern", "memFooterTotalIntern"},
              {"memTotalPriceExtern", "memSubTotalExtern", "memFooterTotalExtern"},
              {"memTotalMinutesNeeded", "memSubTotalMinutesNeeded", "memFooterTotalMinutesNeeded"}}) {
            EXPECT_EQ(test::SumsThatAreNotTheirColumns(pages, column, sub), std::vector<std::string>{});
            EXPECT_EQ(test::SumsThatAreNotTheirColumns(pages, column, total), std::vector<std::string>{});
        }
        if (const char* out = std::getenv("HL_PRINT_OUT"))
            HLRPExportPDF(pages, std::string(out) + "/sums-" + std::to_string(orientation) + ".pdf");
    }
}

// Printed with colours: a project group's heading takes the project's colour (the light shade where it has none or
// the grouping is not by client or project), a row's name its project's colour; the rows of a group alternate from
// the second row, the rows' other cells too. Without print colours only the alternation stays.
TEST_F(SumsList, PrintedColours) {
    fList.OptionsExt.Include(hloerpShowColorsGroupBy);
    fList.OptionsExt.Include(hloerpShowColorsSumBy);
    fProjectColors[21] = 0x0000FF; // red
    const std::vector<TEntry> entries = {
        {61, 21, 21, "Hauptbau", 60}, {62, 22, 21, "Dach", 30}, {63, 24, 24, "Garten", 45}};
    static constexpr std::uint32_t red = 0xFF0000, shade = 0xF9F9F9, tint = 0xF4F4F4, plain = 0xFFFFFF;
    const auto print = [&](TqdHLTreeReportingGroupBy groupBy, bool colors) {
        fList.Query.GroupBy = groupBy;
        Load(entries);
        THLReportOptions options = HLSumsListReportOptions(fList, "");
        EXPECT_TRUE(options.printcolors) << "offered when the list shows colours";
        options.printcolors = colors;
        const auto report =
            HLSumsListBuildReport(fList, fCore.Nodes(), fCore.Columns(), options, THLSumsListPrintHeader{}, {});
        EXPECT_NE(report, nullptr);
        std::vector<THLRPDrawItem> items;
        if (report)
            for (const THLRPPreparedPage& page : report->Prepare().Pages)
                items.insert(items.end(), page.Items.begin(), page.Items.end());
        return items;
    };
    const auto fillOf = [](const THLRPDrawItem& item) { return item.Fill.value_or(plain); };
    const auto named = [](const std::vector<THLRPDrawItem>& items, const std::string& name) {
        std::vector<THLRPDrawItem> found;
        std::copy_if(items.begin(), items.end(), std::back_inserter(found),
                     [&name](const THLRPDrawItem& item) { return item.Name == name; });
        return found;
    };

    // Grouped by project: the headings.
    std::map<std::string, std::uint32_t> headings;
    for (const THLRPDrawItem& item : named(print(hlgbrpProject, true), "memGroup")) headings[item.Text] = fillOf(item);
    EXPECT_EQ(headings, (std::map<std::string, std::uint32_t>{
                            {"Kunde » Hauptbau", red}, {"Kunde » Hauptbau » Dach", shade}, {"Kunde » Garten", shade}}));

    // Grouped by client: one group of three rows under the shaded heading of a client without a colour.
    const std::vector<THLRPDrawItem> byClient = print(hlgbrpClient, true);
    ASSERT_EQ(named(byClient, "memGroup").size(), 1U);
    EXPECT_EQ(fillOf(named(byClient, "memGroup")[0]), shade);
    const std::vector<THLRPDrawItem> names = named(byClient, "memItemname"),
                                     minutes = named(byClient, "memTotalMinutesNeeded");
    ASSERT_EQ(names.size(), 3U);
    ASSERT_EQ(minutes.size(), 3U);
    for (std::size_t row = 0; row < names.size(); ++row) {
        const std::uint32_t alternate = row % 2 == 1 ? tint : plain;
        EXPECT_EQ(fillOf(names[row]), names[row].Text == "Hauptbau" ? red : alternate) << names[row].Text;
        EXPECT_EQ(fillOf(minutes[row]), alternate) << names[row].Text;
    }

    // Without print colours.
    for (const THLRPDrawItem& item : print(hlgbrpProject, false))
        if (item.Name == "memGroup" || item.Name == "memItemname") {
            EXPECT_NE(fillOf(item), red) << item.Text;
        }
}

// The names of the date modes, each alone and under a grouping by year; the rows sort by date.
TEST_F(SumsList, DateModes) {
    const struct {
        TqdHLTreeReportingSumUpMode Mode;
        TqdHLTreeReportingGroupBy GroupBy;
        std::vector<std::string> Names;
    } cases[] = {
        {hlsurpDailySum, hlgbrpNone, {"Mo. 04.03.2024 (08:00-09:00)", "Mo. 11.03.2024 (08:00-09:00)", "Gesamt:"}},
        {hlsurpWeek, hlgbrpNone, {"KW 10/2024", "KW 11/2024", "Gesamt:"}},
        {hlsurpWeek, hlgbrpYear, {"2024  / 2", "Gesamt:"}},
        {hlsurpMonth, hlgbrpNone, {"März 2024", "Gesamt:"}},
        {hlsurpYear, hlgbrpNone, {"2024", "Gesamt:"}},
    };
    for (const auto& c : cases) {
        fList.Query.SumUpMode = c.Mode;
        fList.Query.GroupBy = c.GroupBy;
        fCore.ChangeRows([this] { fCore.ChangingNodes().Clear(); });
        Load({{61, 21, 21, "Hauptbau", 60, hlamInternalAndExternal, 60, 90, 1031, 0, 0, 11},
              {62, 21, 21, "Hauptbau", 30, hlamInternalAndExternal, 60, 90, 1031, 0, 0, 4}});
        std::vector<std::string> names;
        for (const auto& node : fCore.Nodes().Root().Children) names.push_back(node->Value(rpcReportitemname));
        EXPECT_EQ(names, c.Names) << c.Mode << "/" << c.GroupBy;
    }
    // Under the year the week row shows its number alone.
    EXPECT_EQ(fCore.Nodes().Root().Children.size(), 2u);
}

// With the project-type grouping alone, the rows lie under their type's row, which the chart takes.
TEST_F(SumsList, ProjecttypeGrouping) {
    fList.GroupByProjecttype = true;
    fList.Query.GroupBy = hlgbrpNone;
    Load({{61, 21, 21, "Hauptbau", 60}, {62, 24, 24, "Garten", 30}});
    // The fixture has no project types: the rows stay at the top.
    EXPECT_EQ(fCore.Nodes().Root().Children.size(), 3u);
    THLMemTable t;
    for (const THLReadColumn& c : HLSumsListRowColumns()) t.AddFieldDef(c.Name, c.Type);
    t.CreateDataSet();
    const struct { int Times, Project, Type, Minutes; } rows[] = {{61, 21, 7, 60}, {62, 24, 8, 30}, {63, 25, 7, 30}};
    for (const auto& r : rows) {
        t.Insert();
        t.FieldByName("times_nr").SetValue(Variant(Guid(r.Times)));
        t.FieldByName("project_nr").SetValue(Variant(Guid(r.Project)));
        t.FieldByName("parent_project_nr").SetValue(Variant(Guid(r.Project)));
        t.FieldByName("projectname").SetValue(Variant("P" + std::to_string(r.Project)));
        t.FieldByName("projecttype_nr").SetValue(Variant(Guid(r.Type)));
        t.FieldByName("typename").SetValue(Variant(std::string(r.Type == 7 ? "Bau" : "Garten")));
        t.FieldByName("accountmode").SetValue(Variant(2));
        t.FieldByName("TotalMinutesNeeded").SetValue(Variant(r.Minutes));
        t.Post();
    }
    fBinding->Fill(t);
    ASSERT_EQ(fCore.Nodes().Root().Children.size(), 3u); // two types and the footer
    const THLTreeNode& bau = *fCore.Nodes().Root().Children[0];
    EXPECT_EQ(bau.Kind, ntrpProjecttype);
    EXPECT_EQ(bau.Value(rpcReportitemname), "Bau  / 2");
    EXPECT_EQ(bau.Value(rpcPercentage), "75,00%");
    const THLSumsListChartSeries series = HLSumsListChartSeries(fList, fCore.Nodes());
    ASSERT_EQ(series.Slices.size(), 2u);
    EXPECT_EQ(series.Slices[0].Name, "Bau");
    EXPECT_DOUBLE_EQ(series.Slices[0].Value, 1.5);
}

// Deleting a project's rows removes both rows of it and the group they leave empty; the totals follow.
TEST_F(SumsList, DeleteNodeByProjectNr) {
    fList.Query.GroupBy = hlgbrpProject;
    fList.Query.SumUpMode = hlsurpUser;
    Load({{61, 21, 21, "Hauptbau", 60}, {62, 21, 21, "Hauptbau", 30}, {63, 24, 24, "Garten", 45}});
    ASSERT_EQ(fCore.Nodes().Root().Children.size(), 3u); // two groups and the footer
    EXPECT_EQ(fCore.Nodes().Root().Children[1]->Children.size(), 2u);
    EXPECT_TRUE(fBinding->DeleteNodeByProjectNr(Guid(21)));
    ASSERT_EQ(fCore.Nodes().Root().Children.size(), 2u);
    EXPECT_EQ(fCore.Nodes().Root().Children[0]->Value(rpcReportitemname), "Kunde » Garten  / 1");
    EXPECT_EQ(fList.TotalMinutesNeeded, 45);
    EXPECT_EQ(fCore.Nodes().Root().Children[1]->Value(rpcPercentage), "100,00%");
    EXPECT_FALSE(fBinding->DeleteNodeByProjectNr(Guid(21)));
}

// The menu commands as a table: the state each sets from its value, and whether the rows are read again.
TEST(SumsListCommands, EachCommandSetsItsState) {
    const std::string archive = "{6A1B2C3D-4E5F-4071-8293-A4B5C6D7E8F9}";
    const struct {
        int Command;
        std::string Data;
        bool Reread;
        std::function<bool(const TqdHLTreeReporting&)> Holds;
    } cases[] = {
        {56, "", true, [](const auto& l) { return l.Query.SumUpMode == hlsurpProject; }},
        {59, "", true, [](const auto& l) { return l.Query.SumUpMode == hlsurpDailySum; }},
        {67, "", true, [](const auto& l) { return l.Query.SumUpMode == hlsurpLocation; }},
        {31, "", true, [](const auto& l) { return l.Query.GroupBy == hlgbrpUser; }},
        {41, "", true, [](const auto& l) { return l.Query.GroupBy == hlgbrpPricegroup; }},
        {42, "3", true, [](const auto& l) { return l.Query.GroupBy == hlgbrpUserdef1 + 2; }},
        {42, "11", false, [](const auto& l) { return l.Query.GroupBy == hlgbrpProject; }},
        {47, "", true, [](const auto& l) { return !l.OptionsExt.Contains(hloerpDisplayTimesDecimal); }},
        {10, "", false, [](const auto& l) { return l.ChartMode == hlcmShowMoney; }},
        {11, "", false, [](const auto& l) { return !l.ChartShowLegend; }},
        {16, "", true, [](const auto& l) { return l.RoundMode == rtsmTimestamp; }},
        {24, "", true, [](const auto& l) { return l.GroupByProjecttype; }},
        {80, "2055", true, [](const auto& l) { return l.Query.FilterCurrency == 2055; }},
        {80, "", true, [](const auto& l) { return l.Query.FilterCurrency == 0; }},
        {86, "x", true, [](const auto& l) { return l.Query.FilterAccountMode == hlfamAll; }},
        {88, "2", true, [](const auto& l) { return l.Query.FilterTimestampState == hlrpfsNotAccounted; }},
        {84, "{A}", true, [](const auto& l) { return l.Query.FilterProjectType_Nr == "{A}"; }},
        {82, "0", true, [](const auto& l) { return l.Query.FilterStatus == TFilterProjectStates{0}; }},
        {90, archive, true,
         [archive](const auto& l) {
             return l.Query.FilterBookingArchive == hlfbaAll && l.Query.FilterBookingArchive_Nr == archive;
         }},
        {90, "2", true, [](const auto& l) { return l.Query.FilterBookingArchive == hlfbaOnlyWhenNotArchived; }},
        {76, "", true,
         [](const auto& l) { return l.Query.FilterDate == hlfdDateThisYear && l.Query.FilterDateFrom > 0; }},
        {99, "", false, [](const auto& l) { return l.Query.SumUpMode == hlsurpProject; }},
    };
    for (const auto& c : cases) {
        TqdHLTreeReporting list;
        list.Env.Context = test::DesktopContextPtr({.User = THLUserContext()});
        EXPECT_EQ(HLSumsListApplyCommand(list, c.Command, c.Data), c.Reread) << c.Command << " " << c.Data;
        EXPECT_TRUE(c.Holds(list)) << c.Command << " " << c.Data;
    }
    // A project type chosen twice leaves the filter without it.
    TqdHLTreeReporting list;
    HLSumsListApplyCommand(list, 84, "{A}");
    HLSumsListApplyCommand(list, 84, "{B}");
    HLSumsListApplyCommand(list, 84, "{A}");
    EXPECT_EQ(list.Query.FilterProjectType_Nr, ";{B}");
}

TEST(SumsListCommands, MenusTickTheCurrentChoice) {
    TqdHLTreeReporting list;
    list.Env.Context =
        test::DesktopContextPtr({.User = THLUserContext(), .Rights = [](const std::string&) { return false; }});
    list.Query.SumUpMode = hlsurpMonth;
    std::vector<std::string> ticked, captions;
    for (const THLMenuItem& item : HLSumsListSumUpMenu(list, {})) {
        captions.push_back(item.Caption);
        if (item.Checked) ticked.push_back(item.Caption);
    }
    EXPECT_EQ(ticked, std::vector<std::string>{"Monat"});
    // Without the rights neither clients, tasks nor activities are offered; separators never double.
    EXPECT_EQ(captions, (std::vector<std::string>{"Mitarbeiter", "-", "Hauptprojekt", "Projekt", "-", "Projekttyp", "-",
                                                  "Abr.modus", "Zeitst.status", "-", "Tagessummen", "Kalenderwoche",
                                                  "Monat", "Jahr", "-", "Ort"}));
    THLMenuItems chart = HLSumsListChartMenu(list);
    EXPECT_EQ(chart.size(), 6u);
    EXPECT_TRUE(std::none_of(chart.begin(), chart.end(), [](const THLMenuItem& i) { return i.Command == 10; }))
        << "no money chart without the price right";
}

TEST(SumsListParams, StoredValuesAndTheirLimits) {
    TqdMemIniFile store;
    TqdHLTreeReporting list;
    list.Env.Context = test::DesktopContextPtr({.User = THLUserContext()});
    const std::string section = "TreeOptions_x";
    store.WriteString(section, "GroupBy", "30");
    store.WriteString(section, "DisplayTimesInDecimal", "0");
    list.ReadUserparams(store, section);
    EXPECT_EQ(list.Query.GroupBy, hlgbrpUserdef10);
    EXPECT_FALSE(list.OptionsExt.Contains(hloerpDisplayTimesDecimal));
    EXPECT_TRUE(list.OptionsExt.Contains(hloerpShowClientNumbers)); // missing: on
    EXPECT_EQ(list.Query.SumUpMode, hlsurpProject);

    list.Query.FilterStatus = TFilterProjectStates{0, 6, 10, 11, 101};
    list.Query.FilterDate = hlfdDateUserdefined;
    list.Query.FilterDateFrom = EncodeDate(2024, 3, 1);
    list.Query.FilterDateTill = EncodeDate(2024, 3, 31);
    list.WriteUserparams(store, section);
    EXPECT_EQ(store.ReadInteger(section, "FilterStatus", -1), 1 + 64 + 128 + (1 << 9));
    TqdHLTreeReporting again;
    again.Env = list.Env;
    again.ReadUserparams(store, section);
    EXPECT_EQ(again.Query.FilterStatus, (TFilterProjectStates{0, 6, 11, 101}));
    EXPECT_EQ(again.Query.FilterDateFrom, EncodeDate(2024, 3, 1));
    EXPECT_EQ(again.Query.FilterDateTill, EncodeDate(2024, 3, 31));

    again.Query.FilterDate = hlfdDateToday;
    again.WriteUserparams(store, section);
    EXPECT_EQ(store.ReadString(section, "FilterDateFrom", ""), "0");

    TqdHLTreeReporting noPrices;
    noPrices.Env.Context =
        test::DesktopContextPtr({.User = THLUserContext(), .Rights = [](const std::string&) { return false; }});
    noPrices.ReadUserparams(store, section);
    EXPECT_FALSE(noPrices.ColumnsAvailable.Contains(hlrpTotalExtern));
    THLTreeColumns columns;
    HLSumsListDeclareColumns(noPrices, columns);
    EXPECT_FALSE(columns[rpcTotalPriceIntern].Visible);
    EXPECT_TRUE(columns[rpcPercentage].Visible);
}

// "Nachtrag" (command 0): its button and context-menu entry by the right, the list's state and its options; the
// action by a focused row of a project, a master or the list's showing rows without a master, and the enabled
// control.
TEST_F(SumsList, NewEntryRules) {
    Load({{61, 21, 21, "Hauptbau", 30}});
    const std::string row = SummedRowKey();
    ASSERT_FALSE(row.empty());
    const struct {
        const char* Name;
        bool Right, ReadOnly, DisabledNew, Focused, Master, WithoutMaster, ControlEnabled;
        bool Visible, Enabled;
    } cases[] = {
        {"all given", true, false, false, true, false, false, true, true, true},
        {"no right", false, false, false, true, false, false, true, false, false},
        {"read-only", true, true, false, true, false, false, true, false, false},
        {"new disabled", true, false, true, true, true, true, true, false, false},
        {"no row, no master, rows only with a master", true, false, false, false, false, false, true, true, false},
        {"no row, a master", true, false, false, false, true, false, true, true, true},
        {"no row, rows without a master", true, false, false, false, false, true, true, true, true},
        {"control disabled", true, false, false, true, true, true, false, true, false},
    };
    for (const auto& c : cases) {
        fList.Env.Context =
            test::DesktopContextPtr({.User = THLUserContext(), .Rights = [&c](const std::string& right) {
                                         return c.Right || right != hlrights::AddTimestamps;
                                     }});
        fCore.ReadOnly = c.ReadOnly;
        if (c.DisabledNew)
            fCore.Options.Include(hlopActionDisabledNew);
        else
            fCore.Options.Exclude(hlopActionDisabledNew);
        fCore.SetFocusedKey(c.Focused ? row : std::string());
        fList.Query.MasterProject_Nr = c.Master ? Guid(21) : std::string();
        fList.DisplayDataWithoutMaster = c.WithoutMaster;
        fBinding->NewEntry.ControlEnabled = [&c] { return c.ControlEnabled; };
        EXPECT_EQ(CommandShown(fCore, pmcrpNewTimestamp), c.Visible) << c.Name;
        const THLListCommand* command = fCore.FindCommand(pmcrpNewTimestamp);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(c.Visible && fCore.CommandEnabled(*command), c.Enabled) << c.Name;
        // The context menu's first entry, while the user may add time and the list is writable.
        const THLMenuItems menu = HLSumsListContextMenu(fList, fCore);
        const bool offered = !menu.empty() && menu.front().Command == pmcrpNewTimestamp;
        EXPECT_EQ(offered, c.Right && !c.ReadOnly) << c.Name;
        if (offered) {
            EXPECT_EQ(menu.front().Enabled, c.Enabled) << c.Name;
        }
    }
}

// A summed row's open and invoice items follow their rights, the modules and a writable list, and a row of the
// reserved "no client" is not invoiced; the commands open the row's records through the record opener of the list's
// context and its invoice through the program's opener, and are greyed while those are missing.
TEST_F(SumsList, TheRowsRecordsAndInvoiceOpenByTheirRules) {
    Load({{61, 21, 21, "Hauptbau", 30}});
    const std::string row = SummedRowKey();
    ASSERT_FALSE(row.empty());
    fList.Query.SumUpMode = hlsurpProject;
    const std::vector<std::string> row_items = {"Kunde öffnen",       "Projekt öffnen",     "Aufgabe öffnen",
                                                "Mitarbeiter öffnen", "Rechnung schreiben", "Projekt abrechnen"};
    const struct {
        const char* Name;
        std::string Withheld; // the right the user lacks
        bool ReadOnly, InvoiceModule, NoClient;
        std::vector<std::string> Shown;
    } cases[] = {
        {"every right", "", false, true, false, {"Kunde öffnen", "Projekt öffnen", "Projekt abrechnen"}},
        {"no clients", hlrights::ViewClients, false, true, false, {"Projekt öffnen", "Projekt abrechnen"}},
        {"no projects", hlrights::ViewProject, false, true, false, {"Kunde öffnen", "Projekt abrechnen"}},
        {"no invoices", hlrights::NewInvoice, false, true, false, {"Kunde öffnen", "Projekt öffnen"}},
        {"read-only", "", true, true, false, {"Kunde öffnen", "Projekt öffnen"}},
        {"no invoice module", "", false, false, false, {"Kunde öffnen", "Projekt öffnen"}},
        {"no client", "", false, true, true, {"Kunde öffnen", "Projekt öffnen"}},
    };
    // the row's client as the tests change it (the records are the list's own)
    TReportItemRec* rec = const_cast<TReportItemRec*>(HLReportItemRecOf(fCore.Nodes().Find(row)));
    ASSERT_NE(rec, nullptr);
    for (const auto& c : cases) {
        fList.Env.Context = test::DesktopContextPtr(
            {.User = THLUserContext(), .Rights = [&c](const std::string& right) { return right != c.Withheld; }});
        fCore.ReadOnly = c.ReadOnly;
        THLSumsListMenuFacts facts;
        facts.Invoice = c.InvoiceModule;
        fList.MenuFacts = facts;
        rec->client_nr = c.NoClient ? GetSpecialGUID(1) : Guid(5);
        fCore.SetFocusedKey(row);
        std::vector<std::string> shown;
        for (const THLMenuItem& item : HLSumsListContextMenu(fList, fCore))
            if (item.Visible && std::find(row_items.begin(), row_items.end(), item.Caption) != row_items.end())
                shown.push_back(item.Caption);
        EXPECT_EQ(shown, c.Shown) << c.Name;
    }
    fCore.ReadOnly = false;
    fList.MenuFacts.reset();
    rec->client_nr = Guid(5);
    fList.Env.Context =
        test::DesktopContextPtr({.User = THLUserContext(), .Rights = [](const std::string&) { return true; }});
    // Without the openers the items are greyed and nothing runs.
    for (int command : {pmcrpOpenClient, pmcrpOpenProject, pmcrpInvoiceProject}) {
        const THLListCommand* entry = fCore.FindCommand(command);
        ASSERT_NE(entry, nullptr) << command;
        EXPECT_FALSE(fCore.CommandEnabled(*entry)) << command;
    }
    std::vector<std::string> opened;
    fList.Env.Context->Services->OpenRecord = [&opened](const std::string& table, const std::string& nr) {
        opened.push_back(table + " " + nr);
    };
    fList.Env.Context->Services->NewInvoice = [&opened](const std::string& client, const std::string& project) {
        opened.push_back("invoice " + client + " " + project);
        return true;
    };
    for (int command : {pmcrpOpenClient, pmcrpOpenProject, pmcrpInvoiceProject}) fCore.ExecuteCommand(command);
    // the invoice of a row of no client is not written
    rec->client_nr = GetSpecialGUID(1);
    fCore.ExecuteCommand(pmcrpInvoiceClient);
    EXPECT_EQ(opened, (std::vector<std::string>{"clients " + Guid(5), "projects " + Guid(21),
                                                "invoice " + Guid(5) + " " + Guid(21)}));
}

// The command, its menu entry and the Insert key open the add-afterwards dialog with the list's presets; a
// cancelled dialog reads nothing again, and without the dialog the action does nothing.
TEST_F(SumsList, NewEntryOpensTheDialogWithThePresets) {
    Load({{61, 21, 21, "Hauptbau", 30}});
    const std::string row = SummedRowKey();
    THLUserContext user;
    user.UserNr = Guid(9);
    fList.Env.Context =
        test::DesktopContextPtr({.User = user, .Rights = [this](const std::string&) { return fPrices; }});
    const TDateTime today = EncodeDate(2024, 5, 6);
    std::vector<THLReportListNewPresets> opened;
    bool active = false;
    fBinding->NewEntry.Today = [today] { return today; };
    fBinding->NewEntry.ListActive = [&active] { return active; };
    fBinding->NewEntry.ShowTimeAdd = [&opened](const THLReportListNewPresets& p) {
        opened.push_back(p);
        return false;
    };
    const struct {
        const char* Name;
        std::string MasterClient, MasterProject, FilterUser;
        bool Focused, Active;
        std::string Client, Project, User;
    } cases[] = {
        {"the logged-in user", "", "", "", false, false, "", "", Guid(9)},
        {"the masters", Guid(5), Guid(22), "", true, true, Guid(5), Guid(22), Guid(2)},
        {"the focused row while the list is active", "", "", "", true, true, "", Guid(21), Guid(2)},
        {"not while it is not", "", "", Guid(7), true, false, "", "", Guid(7)},
        {"the first user of the filter", "", "", Guid(7) + ";" + Guid(8), false, true, "", "", Guid(7)},
    };
    for (const auto& c : cases) {
        fList.Query.MasterClient_Nr = c.MasterClient;
        fList.Query.MasterProject_Nr = c.MasterProject;
        fList.Query.FilterUser_Nr = c.FilterUser;
        fCore.SetFocusedKey(c.Focused ? row : std::string());
        active = c.Active;
        opened.clear();
        fCore.ExecuteCommand(pmcrpNewTimestamp);
        ASSERT_EQ(opened.size(), 1u) << c.Name;
        EXPECT_EQ(opened[0].Client_Nr, c.Client) << c.Name;
        EXPECT_EQ(opened[0].Project_Nr, c.Project) << c.Name;
        EXPECT_EQ(opened[0].User_Nr, c.User) << c.Name;
        EXPECT_EQ(opened[0].Date, today) << c.Name;
    }
    // The Insert key runs the same action; the cancelled dialog leaves the rows as they were.
    opened.clear();
    EXPECT_FALSE(fCore.HandleKey(hlkInsert, false, false, false));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(fList.TotalMinutesNeeded, 30);
    // Not while the action is disabled.
    opened.clear();
    fList.Env.Context = test::DesktopContextPtr({.User = THLUserContext(), .Rights = [](const std::string& right) {
                                                     return right != hlrights::AddTimestamps;
                                                 }});
    EXPECT_FALSE(fBinding->ExecuteActionNew());
    EXPECT_TRUE(opened.empty());
}

// The menus take the modules, the workgroup mode and the price-list right from the system settings while the list
// is given no facts of its own; without settings the defaults hold.
TEST(SumsListFacts, TheMenusFollowTheSystemSettings) {
    const struct {
        const char* Name;
        bool Clients, Todos, Pricetables, PricelistRight, BookingArchive;
        THLWorkgroupMode Mode;
        bool GroupByWorkgroup, SumUpByWorkgroup, SumUpByClient, SumUpByPricegroup;
    } cases[] = {
        {"modules off", false, false, false, true, false, hlwmOff, false, false, false, false},
        {"several workgroups", true, true, true, true, true, hlwmMultiWorkgroup, true, false, true, true},
        {"a single workgroup", true, false, true, false, false, hlwmSingleworkgroup, true, true, true, false},
    };
    for (const auto& c : cases) {
        TSysConfiguration sys;
        sys.ModuleActiveClients = c.Clients;
        sys.ModuleActiveTodo = c.Todos;
        sys.ModuleActivePricetables = c.Pricetables;
        sys.ModuleActiveBookingArchive = c.BookingArchive;
        sys.WorkgroupMode = c.Mode;
        const auto hasRight = [&c](const std::string& right) {
            return right != hlrights::ViewPricetables || c.PricelistRight;
        };
        const THLSumsListMenuFacts facts = HLSumsListMenuFacts(&sys, hasRight, false);
        EXPECT_EQ(facts.Clients, c.Clients) << c.Name;
        EXPECT_EQ(facts.Todos, c.Todos) << c.Name;
        EXPECT_EQ(facts.Pricetables, c.Pricetables && c.PricelistRight) << c.Name;
        EXPECT_EQ(facts.BookingArchive, c.BookingArchive) << c.Name;
        EXPECT_EQ(facts.WorkgroupMode, c.Mode) << c.Name;
        // The list reads them from the settings of its context when a menu opens.
        TqdHLTreeReporting list;
        list.Env.Context =
            test::DesktopContextPtr({.User = THLUserContext(), .Rights = hasRight, .Settings = {&sys, nullptr}});
        const auto offers = [](const THLMenuItems& items, int command) {
            return std::any_of(items.begin(), items.end(),
                               [command](const THLMenuItem& i) { return i.Command == command; });
        };
        EXPECT_EQ(offers(HLSumsListGroupByMenu(list, list.Facts()), 38), c.GroupByWorkgroup) << c.Name;
        EXPECT_EQ(offers(HLSumsListSumUpMenu(list, list.Facts()), 64), c.SumUpByWorkgroup) << c.Name;
        EXPECT_EQ(offers(HLSumsListSumUpMenu(list, list.Facts()), 54), c.SumUpByClient) << c.Name;
        EXPECT_EQ(offers(HLSumsListSumUpMenu(list, list.Facts()), 66), c.SumUpByPricegroup) << c.Name;
        // Facts of its own replace the settings'.
        list.MenuFacts = THLSumsListMenuFacts{};
        EXPECT_TRUE(offers(HLSumsListSumUpMenu(list, list.Facts()), 54)) << c.Name;
    }
    const THLSumsListMenuFacts none = HLSumsListMenuFacts(nullptr, nullptr, true);
    EXPECT_TRUE(none.Clients && none.Todos && none.Developer);
    EXPECT_FALSE(none.Pricetables || none.BookingArchive);
    EXPECT_EQ(none.WorkgroupMode, hlwmOff);
}

// "sepFilter" shows while one of the filters that narrow the rows shows (account mode, project type, project state,
// date, time-entry state), not for the currency or the booking archive alone; the export by the user setting.
TEST_F(SumsList, TheFilterSeparatorAndTheExportFollowTheirButtons) {
    Load({{61, 21, 21, "Hauptbau", 30}});
    const TqdHLTreeReportingOptionExt narrowing[] = {hloerpShowFilterAccountMode, hloerpShowFilterProjecttype,
                                                     hloerpShowFilterStatus, hloerpShowFilterDate,
                                                     hloerpShowFilterTimestampState};
    for (auto o : narrowing) fList.OptionsExt.Exclude(o);
    fList.OptionsExt.Include(hloerpShowFilterCurrency);
    fList.MenuFacts = THLSumsListMenuFacts{};
    fList.MenuFacts->BookingArchive = true;
    ASSERT_TRUE(CommandShown(fCore, pmcrpFilterCurrencyOpenPopupmenu));
    ASSERT_TRUE(CommandShown(fCore, pmcrpFilterBookingArchiveOpenPopupmenu));
    EXPECT_FALSE(SeparatorBeforeShown(fCore, pmcrpGroupByOpenPopupmenu));
    for (auto o : narrowing) {
        fList.OptionsExt.Include(o);
        EXPECT_TRUE(SeparatorBeforeShown(fCore, pmcrpGroupByOpenPopupmenu)) << o;
        fList.OptionsExt.Exclude(o);
    }
    // The date filter gives way to a chosen booking archive.
    fList.OptionsExt.Include(hloerpShowFilterDate);
    fList.Query.FilterBookingArchive_Nr = Guid(41);
    EXPECT_FALSE(SeparatorBeforeShown(fCore, pmcrpGroupByOpenPopupmenu));
    // A button the user switched off counts as hidden.
    fList.Query.FilterBookingArchive_Nr.clear();
    fCore.VisibleButtons[pmcrpFilterDateOpenPopupmenu] = false;
    EXPECT_FALSE(SeparatorBeforeShown(fCore, pmcrpGroupByOpenPopupmenu));

    for (const bool excel : {false, true}) {
        fList.Env.UseExcel = [excel](const THLSumsListEnvironment&) { return excel; };
        EXPECT_EQ(CommandShown(fCore, pmcrpExportToExcel), excel);
    }
    fCore.Options.Include(hlopActionDisabledExport);
    EXPECT_FALSE(CommandShown(fCore, pmcrpExportToExcel));
}

// The refresh button by its option, the print by the project right and its option, the chart by the project right.
TEST_F(SumsList, ButtonsFollowTheirOptionsAndRights) {
    Load({{61, 21, 21, "Hauptbau", 30}});
    ExpectButtons(fCore,
                  [this](auto rights) {
                      fList.Env.Context = test::DesktopContextPtr({.User = THLUserContext(), .Rights = rights});
                  },
                  {
                      {pmcrpRefresh, -1, "", false},
                      {pmcrpRefresh, hlopShowButtonRefresh, "", true},
                      {pmcrpPrint, -1, "", true},
                      {pmcrpPrint, -1, hlrights::ViewProject, false},
                      {pmcrpPrint, hlopActionDisabledPrint, "", false},
                      {pmcrpShowChartOpenPopupmenu, -1, "", true},
                      {pmcrpShowChartOpenPopupmenu, -1, hlrights::ViewProject, false},
                  });
}

// Ctrl+P prints only on a writable list while the print is enabled (its rights and a summed row); the button
// prints also on a read-only list. The chart button is enabled only while a chart is linked.
TEST_F(SumsList, ThePrintKeyAndTheChartButton) {
    Load({{61, 21, 21, "Hauptbau", 30}});
    ExpectPrintKey(fCore, pmcrpPrint,
                   [this](auto rights) {
                       fList.Env.Context = test::DesktopContextPtr({.User = THLUserContext(), .Rights = rights});
                   },
                   {
                       {false, "", true},
                       {true, "", false},
                       {false, hlrights::PrintReport, false},
                       {false, hlrights::ViewTimestamps, false},
                       {true, hlrights::ViewTimestamps, false},
                   });
    Load({}); // no summed row: nothing to print
    EXPECT_FALSE(HLReportListPrintKey(fCore, pmcrpPrint));
    ExpectChartButtonFollowsTheLink(fCore, pmcrpShowChartOpenPopupmenu,
                                    [this](bool linked) { fList.ChartLinked = linked; });
}

// Each date command sets the filter and then fires the event, also for the same choice again; other commands do
// not fire it.
TEST(SumsListCommands, DateCommandsFireTheDateFilterEvent) {
    TqdHLTreeReporting list;
    std::vector<int> fired;
    list.OnFilterDateChanged = [&list, &fired] { fired.push_back(static_cast<int>(list.Query.FilterDate)); };
    const struct {
        int Command;
        std::vector<int> Fired;
    } cases[] = {
        {70, {hlfdDateToday}},
        {70, {hlfdDateToday}},
        {77, {hlfdDateLastYear}},
        {78, {hlfdDateUserdefined}},
        {69, {hlfdDateAll}},
        {56, {}},
        {80, {}},
    };
    for (const auto& c : cases) {
        fired.clear();
        EXPECT_TRUE(HLSumsListApplyCommand(list, c.Command, "")) << c.Command;
        EXPECT_EQ(fired, c.Fired) << c.Command;
    }
}

} // namespace
} // namespace hl::test::reporting
