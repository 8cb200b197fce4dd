/*
 * Seeds a database with two users, five projects, six time entries and two project items, and
 * checks what the analytics list makes of them. A test calls the fixture's Read, which builds both
 * statements from fList, runs them and hands the results to fBinding, or it sets fCore.Connection
 * and lets fCore read by itself. Both ways put the rows into fCore and the sums into
 * fBinding.Totals, which are compared with amounts worked out from the seeded data. Settings on
 * fList must precede the read they are meant for, and data a test adds is committed before the
 * list reads it.
 */
#pragma once
// The analytics list on a database at the program's level: the time-entry and project-item queries with every
// value bound, the summed rows with minutes, prices, flat rates and item margins, the group and footer sums, the
// profit and time percentages, and the exported workbook. One test file per kind instantiates the suite.
#include "screens/reports/HLRPAnalytics.h"
#include "tests/support/HLTestDesktopContext.h"

#include "core/HLFuncsPassword.h"
#include "data/HLConfigGlobal.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsProgramStartup.h"
#include "screens/reports/tests/HLRPFilterMenuTesting.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace hl::test::reporting {

using patchlevel::Id;

// The test parameter is the database kind, which Configure hands to fList so that the statements
// are built for the database they run on. Keys are made from small numbers through Id. A test that
// inserts a row takes a number the fixture has not used for that table: time entries hold 61 to 66
// and items 71 and 72, so the tests go on with 67, 68 and 73.
class AnalyticsDB : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kU1 = Id(1), kU2 = Id(2), kClient = Id(5), kType = Id(7), kTask = Id(41);
    const std::string kMain = Id(21), kSub = Id(22), kFixed = Id(23), kInternal = Id(24), kOld = Id(25);
    const std::string kUnit = Id(31), kCategory = Id(32), kCatalog = Id(33);
    static constexpr int kLcid = 1031;

    // The order matters: the rows go in first, then Anna's security level and rights, then the
    // program start on the same connection with the system currency, and last Configure, which
    // fetches Anna's context from that start.
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside the called function only returns from that function, so
        // it has to be asked for here; otherwise the inserts would run on a database that is not
        // set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // Anna: 80,00 an hour billed, 40,00 an hour cost; Bert: 80,00 and 39,60.
        const struct {
            std::string Nr;
            const char *Short, *Internal;
        } users[] = {{kU1, "anna", "40"}, {kU2, "bert", "39.6"}};
        TDataBuilder data(C());
        // Currency keeps four decimals as a whole number, so 39.6 becomes 396000. The added 0.5
        // rounds to the nearest unit before the cast cuts off the fraction, because 39.6 has no
        // exact binary form and its product could end just below the whole number.
        for (const auto& u : users)
            data.User()
                .Key(u.Nr)
                .Shortcut(u.Short)
                .FirstName(u.Short)
                .LastName("X")
                .Set({{"billingunit", 60},
                      {"priceperbillingunit", Currency::FromInt(80)},
                      {"priceperbillingunitinternal",
                       Currency::FromRaw(static_cast<std::int64_t>(std::atof(u.Internal) * 10000 + 0.5))}})
                .Insert();
        data.Client().Key(kClient).Name("Kunde").Number(0).Set("currency_lcid", 1031).Insert();
        data.ProjectType().Key(kType).Name("Typ").Insert();
        data.Task().Key(kTask).Text("Aufgabe").Insert();
        // A main project names itself as its parent; here Übergabe alone hangs below another
        // project, Hauptbau. Two rows differ for the sake of a test: Intern has account mode 0 and
        // its minutes appear in no expected sum, and Altbau was created in 2023, so a filter on
        // the creation year can tell it from the others.
        const struct {
            std::string Nr, Parent, Name, Number;
            int Accountmode, Estimate, Flatrate, CreatedYear;
        } projects[] = {{kMain, kMain, "Hauptbau", "P-100", 2, 600, 0, 2024},
                        {kSub, kMain, "Übergabe", "P-101", 2, 0, 1000, 2024},
                        {kFixed, kFixed, "Festpreis", "F-1", 2, 0, 0, 2024},
                        {kInternal, kInternal, "Intern", "I-1", 0, 0, 0, 2024},
                        {kOld, kOld, "Altbau", "A-1", 2, 0, 0, 2023}};
        for (const auto& pr : projects)
            data.Project(kClient)
                .Key(pr.Nr)
                .Parent(pr.Parent)
                .Name(pr.Name)
                .Number(pr.Number)
                .Type(kType)
                .Set({{"accountmode", pr.Accountmode},
                      {"minutesestimated", pr.Estimate},
                      {"flatrateprice", Currency::FromInt(pr.Flatrate)},
                      {"getpricefrom", 2},
                      {"date_created", Variant::FromDateTime(EncodeDate(pr.CreatedYear, 3, 1))}})
                .Insert();
        // By project these are 450 minutes for Hauptbau, 90 for Übergabe, 60 for Festpreis, 45 for
        // Intern and 30 for Altbau. Without Intern that makes the 630 minutes, or 10:30, that the
        // footers show. Festpreis is the one project Bert has worked on, which the test with one
        // user depends on.
        const struct {
            int N;
            std::string User, Project;
            int Day, Minutes;
        } times[] = {{61, kU1, kMain, 4, 300}, {62, kU1, kMain, 5, 150},    {63, kU1, kSub, 5, 90},
                     {64, kU2, kFixed, 6, 60}, {65, kU1, kInternal, 6, 45}, {66, kU1, kOld, 7, 30}};
        // From and till are the same moment, so an expected duration can only come from the
        // minutes column and not from the difference of the two times.
        for (const auto& t : times)
            data.TimeEntry(t.User, t.Project)
                .Key(Id(t.N))
                .Task(kTask)
                .Day(EncodeDate(2024, 3, t.Day))
                .From(EncodeDateTime(2024, 3, t.Day, 8, 0, 0))
                .Till(EncodeDateTime(2024, 3, t.Day, 8, 0, 0))
                .Minutes(t.Minutes)
                .Set("state", 0)
                .Insert();
        data.Row("itemunits", "itemunit_nr").Key(kUnit).Set("shortcut", "Stk").Insert();
        data.Row("itemcategory", "itemcategory_nr").Key(kCategory).Set("itemcategoryname", "Material").Insert();
        data.CatalogItem().Key(kCatalog).Set("itemnumber", 4711).Insert();
        // Two pieces bought at 30,00 and sold at 50,00; the built-in flat-rate item stands for the flat rate and is
        // left out.
        const struct {
            int N;
            std::string Catalog;
        } items[] = {{71, kCatalog}, {72, kHLCatalogItemProjectFlatrate}};
        // Each of the two items has a margin of 2 x (50 - 30) = 40,00. An items' total of 80,00
        // instead of 40,00 would therefore show that the flat-rate item had been counted.
        for (const auto& i : items) InsertItem(data, i.N, kMain, kU1, i.Catalog, 2, 50, 30);
        Commit();
        // Anna at security level 5 logs in, her group giving her all times of the company and what the analytics show
        Exec("update users set securitylevel = 5 where user_nr = :u", [&] {
            THLDBParams p;
            p.Add("u", Variant(kU1));
            return p;
        }());
        // The rights are set before Configure asks for the user's context. The workgroup test
        // keeps the same order when it changes the rights between its cases.
        SetOwnRights(C(), kU1, Analyst("{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}"));
        fStart = std::make_unique<TProgramStart>(*C());
        fStart->WriteSystemSettings([](TSysConfiguration& s) { s.currency_lcid = kLcid; });
        Configure();
    }
    void TearDown() override {
        // The program start was built on the connection of the base class, so it is released
        // before the base class tears the database down.
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

    // An accountable project item of the fixture's unit and category.
    void InsertItem(TDataBuilder& data, int n, const std::string& project, const std::string& user,
                    const std::string& catalog, int quantity, int sell, int buy) {
        // Quantity and both prices are Currency values, so the margin is quantity x (sell - buy):
        // 1, 30 and 10 give 20,00. The user matters as well as the project, since the visibility
        // modes pick items by either of them.
        data.Row("projectitems", "projectitem_nr")
            .Key(Id(n))
            .Set({{"project_nr", project},
                  {"user_nr", user},
                  {"itemunit_nr", kUnit},
                  {"itemcategory_nr", kCategory},
                  {"catalogitem_nr", catalog},
                  {"quantity", Currency::FromInt(quantity)},
                  {"price_accountable", Currency::FromInt(sell)},
                  {"price_payable", Currency::FromInt(buy)},
                  {"accountable", 1},
                  {"currency_lcid", kLcid}})
            .Insert();
    }

    // The visibility right given and the rights of the list's prices, estimates, project items, exports, prints, its
    // projects and its entries added afterwards.
    static std::vector<std::string> Analyst(const std::string& visibility) {
        // The visibility right is the one entry that varies between callers; the others stay the
        // same, so a difference between two cases comes from the visibility and not from a price
        // or item column that went missing.
        return {visibility,
                hlrights::PricesVisible,
                hlrights::ViewEstimates,
                hlrights::ViewProjectItems,
                hlrights::ExportReport,
                hlrights::ExportData,
                hlrights::PrintReport,
                hlrights::ViewTimestamps,
                hlrights::ViewProject,
                hlrights::ViewBookingArchive,
                hlrights::SeeProjectsOfCompany,
                hlrights::AddTimestamps};
    }
    void Configure() {
        // Assigning a new list in place resets its filters, grouping and options while fBinding,
        // which was built with this very object, keeps working on it. Calling it between two cases
        // stops the settings of the first from reaching the second. Options a test needs must be
        // set again afterwards.
        fList = TqdHLTreeReportingAnalytics();
        fList.Env.Context = fStart->ContextPtr(kU1);
        fList.Env.Kind = GetParam();
    }

    // Each value is bound as a string, which suits the keys made by Id. Numbers and currencies
    // need their own Variant, as the broadcast test does for the price.
    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }

    // Reads both queries into the list; false (with the failure) when one does not run.
    bool Read() {
        // Both statements come from the same query object and the same user, so filters and
        // visibility are applied alike to time entries and items.
        THLAnalyticsQuery query = fList.Query();
        const THLUserContext& user = fList.Env.Context->User.Context();
        const THLListSQL times = HLBuildAnalyticsSQL(query, user, "");
        const THLListSQL items = HLBuildAnalyticsProjectItemsSQL(query, user, "");
        THLADQuery t(C()), i(C());
        t.SQL = times.SQL;
        t.Params = times.Params;
        i.SQL = items.SQL;
        i.Params = items.Params;
        // Both queries are opened before the list is touched, so when either statement fails the
        // rows of the earlier read stay as they were. The failure prints both statements, because
        // the exception alone does not say which one was rejected. Exceptions from Fill are
        // outside this block and reach the caller.
        try {
            t.Open();
            i.Open();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << times.SQL << "\n" << items.SQL;
            return false;
        }
        fBinding.Fill(t, &i);
        return true;
    }

    // "<name> | <column texts ...>" of every node, indented by level.
    std::vector<std::string> Rows(std::initializer_list<int> columns) {
        std::vector<std::string> rows;
        for (const THLTreeNode* node : fCore.Nodes().All()) {
            // The hidden root is the parent of the top-level nodes, so they get no indent. Nodes
            // further down get the same two spaces whatever their depth.
            std::string line = node->Parent && node->Parent != &fCore.Nodes().Root() ? "  " : "";
            line += node->Value(acName);
            for (int c : columns) line += " | " + node->Value(static_cast<std::size_t>(c));
            rows.push_back(line);
        }
        return rows;
    }

    std::unique_ptr<TProgramStart> fStart;
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    TqdHLTreeReportingAnalytics fList;
    // Declared after fCore and fList because it is built from both: members are initialised in the
    // order of their declaration and destroyed in reverse, so the binding is gone before the two
    // objects it works on.
    THLAnalyticsListBinding fBinding{fCore, fList};
};

// The percentage is taken from the flat rate where there is one, and from the hourly revenue
// otherwise. Hauptbau earns 600 - 300 + 40 = 340,00, which is 57 % of 600. Übergabe earns 1.000 -
// 60 = 940,00, or 94 % of its flat rate. Their group adds up to 1.280,00 against the summed flat
// rate of 1.000,00, hence 128 %, and its progress is 540 of 600 minutes, 90 %. The number after
// the slash in a group's name is its count of rows.
TEST_P(AnalyticsDB, RowsGroupsAndFooterShowExactMinutesPricesAndPercentages) {
    if (IsSkipped()) GTEST_SKIP();
    fList.OptionsExt.Exclude(hloerpaOptionUseEstimateOfTask);
    ASSERT_TRUE(Read());
    // Hauptbau: 450 min at 80,00/h = 600,00, costs 300,00, items 2 x 20,00; Übergabe: flat rate 1.000,00 over
    // costs 60,00; Festpreis: 80,00 over 39,60 = 50.5 % and halves go to the even 50 %.
    const std::vector<std::string> expected = {
        "[A-1] Altbau  / 1 | 50% | 20,00 € |   | 40,00 € | 20,00 € | 0:30 |   |  ",
        "  [A-1] Altbau | 50% | 20,00 € |   | 40,00 € | 20,00 € | 0:30 |   |  ",
        "[F-1] Festpreis  / 1 | 50% | 40,40 € |   | 80,00 € | 39,60 € | 1:00 |   |  ",
        "  [F-1] Festpreis | 50% | 40,40 € |   | 80,00 € | 39,60 € | 1:00 |   |  ",
        "[P-100] Hauptbau  / 2 | 128% | 1.280,00 € | 1.000,00 € | 720,00 € | 360,00 € | 9:00 | 10:00 | 90%",
        "  [P-100] Hauptbau | 57% | 340,00 € |   | 600,00 € | 300,00 € | 7:30 | 10:00 | 75%",
        "  [P-101] Übergabe | 94% | 940,00 € | 1.000,00 € | 120,00 € | 60,00 € | 1:30 |   |  ",
        "Gesamt: |   | 1.340,40 € | 1.000,00 € | 840,00 € | 419,60 € | 10:30 | 10:00 |  ",
    };
    fList.OptionsExt.Exclude(hloerpaOptionDisplayTimesDecimal);
    // The option for decimal times was changed after the read, so the texts are made anew from the
    // records already in the tree; no query runs.
    fCore.ChangeValues([this](THLTreeNodes& nodes) { HLAnalyticsFillTexts(fList, nodes); });
    EXPECT_EQ(Rows({acProfitPercentage, acProfit, acFlatrate, acExtern, acIntern, acMinutesNeeded, acMinutesEstimated,
                    acProgress}),
              expected);
    EXPECT_EQ(fBinding.Totals.TotalMinutesNeeded, 630);
    EXPECT_EQ(fBinding.Totals.TotalPriceExtern, Currency::FromInt(840));
    EXPECT_EQ(fBinding.Totals.TotalPriceProjectItems, Currency::FromInt(40));
    // the costs are in the system currency the settings dialog wrote
    fStart->WriteSystemSettings([](TSysConfiguration& s) { s.currency_lcid = 2057; });
    // Again only the texts are rebuilt. The amount of 419,60 stays and the currency it is written
    // in changes, which shows that the currency is looked up when the text is made.
    fCore.ChangeValues([this](THLTreeNodes& nodes) { HLAnalyticsFillTexts(fList, nodes); });
    EXPECT_EQ(Rows({acIntern}).back(), "Gesamt: | " + HLFormatCurrency(2057, 2, true, Currency::FromDouble(419.6)));
    // Looks for the three UTF-8 bytes of the euro sign. Without this check the line above would
    // also hold if the formatting ignored the currency number and wrote euros in both places.
    EXPECT_EQ(HLFormatCurrency(2057, 2, true, Currency::FromInt(1)).find("\xE2\x82\xAC"), std::string::npos)
        << "not in euros";
}

// The first read goes through the fixture and the second through the core. The comparison covers
// one column fed by both queries, one by the time entries and one by the items. The items' total
// is 40,00 after the second read too, not 80,00, so reading again replaces the sums.
TEST_P(AnalyticsDB, TheListCoreReadsBothQueriesIntoTheSameRows) {
    if (IsSkipped()) GTEST_SKIP();
    fList.OptionsExt.Exclude(hloerpaOptionDisplayTimesDecimal);
    ASSERT_TRUE(Read());
    const std::vector<std::string> filled = Rows({acProfit, acMinutesNeeded, acProjectItems});
    fCore.Connection = C();
    fCore.CreateHeader();
    ASSERT_TRUE(fCore.Read());
    std::vector<std::string> read = Rows({acProfit, acMinutesNeeded, acProjectItems});
    EXPECT_EQ(read, filled);
    EXPECT_EQ(fBinding.Totals.TotalPriceProjectItems, Currency::FromInt(40)) << "the items' query ran too";
}

TEST_P(AnalyticsDB, OneProjectReadAgainTakesAllItsEntries) {
    if (IsSkipped()) GTEST_SKIP();
    fList.GroupBy = hlgbrpaNone;
    fList.OptionsExt.Exclude(hloerpaOptionDisplayTimesDecimal);
    ASSERT_TRUE(Read());
    // The new entry has state 1 while the one already there has state 0. The query can therefore
    // return two rows for the project, and taking just the first would give 60 or 30 minutes
    // instead of 90.
    TDataBuilder(C())
        .TimeEntry(kU2, kFixed)
        .Key(Id(67))
        .Task(kTask)
        .Day(EncodeDate(2024, 3, 8))
        .From(EncodeDateTime(2024, 3, 8, 8, 0, 0))
        .Till(EncodeDateTime(2024, 3, 8, 8, 0, 0))
        .Minutes(30)
        .Set("state", 1)
        .Insert();
    Commit();
    fCore.Connection = C();
    // Reading one project again has to take its old minutes out of the totals before adding the
    // new ones: 630 - 60 + 90 = 660. The footer must also still be the last node at the top after
    // the row is put back.
    const THLTreeNode* node = fBinding.AddReportItemEntry(kFixed);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(HLAnalyticsRecOf(node)->TotalMinutesNeeded, 90) << "both rows of the project (two states)";
    EXPECT_EQ(fBinding.Totals.TotalMinutesNeeded, 660);
    EXPECT_EQ(fCore.Nodes().Root().Children.back()->Kind, ntrpaFooter);
    // Nothing changed on Hauptbau, so its row has to come back with the same figures. It is the
    // project with an item, which shows that the single read runs the items' query as well.
    const THLTreeNode* main = fBinding.AddReportItemEntry(kMain);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(HLAnalyticsRecOf(main)->TotalPriceProjectItems, Currency::FromInt(40)) << "the items count again";
    EXPECT_EQ(fBinding.Totals.TotalMinutesNeeded, 660) << "nothing counted twice";
}

TEST_P(AnalyticsDB, BroadcastsOfProjectsAndItems) {
    if (IsSkipped()) GTEST_SKIP();
    fList.GroupBy = hlgbrpaNone;
    fCore.Connection = C();
    fStore.WriteString("General", "Created", "1");
    fCore.Store = &fStore;
    fCore.SetTreeGUID("{2F6A9C14-7B3E-4D58-A0C1-6E9B3D7F2A85}");
    fCore.Initialize(0);
    ASSERT_TRUE(fCore.Read());
    EXPECT_EQ(HLAnalyticsRecOf(fCore.Nodes().Find(kMain))->TotalPriceProjectItems, Currency::FromInt(40));
    THLDBParams p;
    p.Add("sell", Variant(Currency::FromInt(60)));
    p.Add("nr", Variant(Id(71)));
    // The higher selling price makes the margin 2 x (60 - 30) = 60,00. The change is made behind
    // the list's back, so the new amount can reach the row only through the broadcast that
    // follows.
    Exec("update projectitems set price_accountable = :sell where projectitem_nr = :nr", p);
    Commit();
    THLItemChangedState state = hlicsUpdateAndKeepSelection;
    fBinding.ItemChanged(hlitProjectItem, state, Id(71), "", nullptr);
    EXPECT_EQ(HLAnalyticsRecOf(fCore.Nodes().Find(kMain))->TotalPriceProjectItems, Currency::FromInt(60))
        << "the item's project read again";
    // The project is still in the database here; the broadcast alone takes its row out of the
    // list.
    state = hlicsDelete;
    fBinding.ItemChanged(hlitProject, state, kMain, "", nullptr);
    EXPECT_EQ(fCore.Nodes().Find(kMain), nullptr);
    // Item 71 belongs to the project whose row was just removed and which still exists in the
    // database. If the handled broadcast were acted on, the project would be read again and its
    // row would return.
    state = hlicsHandled;
    fBinding.ItemChanged(hlitProjectItem, state, Id(71), "", nullptr);
    EXPECT_EQ(fCore.Nodes().Find(kMain), nullptr) << "a handled broadcast changes nothing";
}

TEST_P(AnalyticsDB, FiltersAndModes) {
    if (IsSkipped()) GTEST_SKIP();
    // Each case starts from a fresh list, changes a few settings and gives the rows it expects,
    // the footer last. The footer is checked in each case, so a filter that hides a row but leaves
    // its minutes in the sum would be noticed.
    const struct {
        const char* Name;
        std::function<void(TqdHLTreeReportingAnalytics&)> Set;
        std::vector<std::string> Expected;
    } cases[] = {
        {"sum-up by client, no grouping: every accounted project of the client in one row",
         [](auto& l) {
             l.GroupBy = hlgbrpaNone;
             l.SumUpMode = hlrpasuClient;
         },
         {"Kunde | 10:30", "Gesamt: | 10:30"}},
        {"projects created in 2024 only: the old project drops out, not its dates",
         [](auto& l) {
             // Altbau has an entry in March 2024, inside the range, but was created in 2023. It
             // drops out with its 30 minutes, and 10:00 remain of the 10:30. The range therefore
             // applies to the creation of the project and not to the day of the entry.
             l.GroupBy = hlgbrpaNone;
             l.Filter.FilterDate = hlfdDateUserdefined;
             l.Filter.FilterDateFrom = EncodeDate(2024, 1, 1);
             l.Filter.FilterDateTill = EncodeDate(2024, 12, 31);
         },
         {"[F-1] Festpreis | 1:00", "[P-100] Hauptbau | 7:30", "[P-100] Hauptbau » [P-101] Übergabe | 1:30",
          "Gesamt: | 10:00"}},
        {"a quoted project name is a value, matching nothing",
         [](auto& l) {
             // Pasted into the statement, this text would close the quote and make the condition
             // true for each row. Bound as a value it is merely a name no project has, so the
             // footer stands alone.
             l.GroupBy = hlgbrpaNone;
             l.Filter.FilterProjectname = "x' or '1'='1";
         },
         {"Gesamt: |  "}},
        {"one user",
         [this](auto& l) {
             l.GroupBy = hlgbrpaNone;
             l.Filter.FilterUser_Nr = kU2;
         },
         {"[F-1] Festpreis | 1:00", "Gesamt: | 1:00"}},
    };
    for (const auto& c : cases) {
        Configure();
        fList.OptionsExt.Exclude(hloerpaOptionDisplayTimesDecimal);
        c.Set(fList);
        ASSERT_TRUE(Read()) << c.Name;
        std::vector<std::string> rows = Rows({acMinutesNeeded});
        // The expected rows are written in byte order, since the order of ungrouped rows is not
        // the subject here. The last row is kept out of the sort so that the footer stays at the
        // end.
        std::sort(rows.begin(), rows.end() - 1);
        EXPECT_EQ(rows, c.Expected) << c.Name;
    }
}

// The project items are shown by the workgroups like the time entries: in the workgroup mode only the items of the
// projects of the user's workgroups, while workgroups are off every item the visibility rights show. The program
// reads the workgroup settings from the system row, as the settings dialog writes them; SQLite has no workgroup mode.
TEST_P(AnalyticsDB, ProjectItemsFollowTheWorkgroups) {
    if (IsSkipped()) GTEST_SKIP();
    // Anna's one workgroup holds Hauptbau, whose item is worth 40,00. Bert's new item on Festpreis
    // adds 1 x (30 - 10) = 20,00. The total is thus 40,00 when his item is hidden and 60,00 when
    // it is shown, so each case is decided by one number.
    const std::string kGroup = Id(81);
    TDataBuilder data(C());
    data.Workgroup().Key(kGroup).Name("Bau").Insert();
    data.WorkgroupUser(kGroup, kU1).Key(Id(82)).Insert();
    data.Row("workgroupprojects", "workgroupproject_nr")
        .Key(Id(83))
        .Set({{"workgroup_nr", kGroup}, {"project_nr", kMain}})
        .Insert();
    // Bert's item on a project of no workgroup of Anna's.
    InsertItem(data, 73, kFixed, kU2, kCatalog, 1, 30, 10);
    Commit();
    const bool modes = GetParam() != hldbSQLite;
    const struct {
        const char* Name;
        THLWorkgroupMode Mode;
        TqdHLVisibilityMode Visibility;
        std::string Right;
        int Items; // the items' total of the list
    } cases[] = {
        {"workgroups: the items of the workgroup's projects", hlwmMultiWorkgroup, hlvmWorkgroup,
         hlrights::SeeTimesOfAssignedWorkgroups, modes ? 40 : 60},
        {"workgroups off: every item", hlwmOff, hlvmWorkgroup, hlrights::SeeTimesOfAssignedWorkgroups, 60},
        {"workgroups, own mode: the user's items", hlwmMultiWorkgroup, hlvmOwn, hlrights::SeeTimesOfCompany, 40},
        {"workgroups, all of the company", hlwmMultiWorkgroup, hlvmAll, hlrights::SeeTimesOfCompany, 60},
    };
    for (const auto& c : cases) {
        // The mode is written and committed first, then the rights, and Configure comes last
        // because the context it fetches has to reflect both.
        fStart->WriteWorkgroups(true, c.Mode); // the mode is the database's: read at connect
        Commit();
        SetOwnRights(C(), kU1, Analyst(c.Right));
        Configure();
        fList.GroupBy = hlgbrpaNone;
        fList.Filter.Visibilitymode = c.Visibility;
        ASSERT_TRUE(Read()) << c.Name;
        EXPECT_EQ(fBinding.Totals.TotalPriceProjectItems, Currency::FromInt(c.Items)) << c.Name;
        // Where Bert's item is hidden, Festpreis may have no row at all or a row without item
        // amounts. Both count as hidden, so the null check is part of the condition.
        const THLTreeNode* fixed = fCore.Nodes().Find(kFixed);
        EXPECT_EQ(fixed && HLAnalyticsRecOf(fixed)->TotalPriceProjectItems != Currency::FromInt(0), c.Items == 60)
            << c.Name;
    }
}

// Every sum-up mode and grouping, with and without the tasks' estimates, reads both statements: each has every
// column the rows of its kind are read from, also an item of a project without time entries, which the items'
// row describes.
TEST_P(AnalyticsDB, EveryModeReadsBothStatements) {
    if (IsSkipped()) GTEST_SKIP();
    TDataBuilder data(C());
    // This project has an item and no time entry. Its row can be described only by the items'
    // statement, so that statement must bring columns such as the project type along and not just
    // the amounts.
    const std::string project =
        data.Project(kClient).Main().Name("Nur Material").Type(kType).Set("accountmode", 2).Insert();
    data.Row("projectitems", "projectitem_nr")
        .Set({{"project_nr", project},
              {"user_nr", kU1},
              {"itemunit_nr", kUnit},
              {"itemcategory_nr", kCategory},
              {"catalogitem_nr", kCatalog},
              {"quantity", Currency::FromInt(1)},
              {"accountable", 1}})
        .Insert();
    Commit();
    // The loops run over the numeric values of both enumerations from the first to the last name
    // given. A mode or grouping placed beyond these ends would not be covered until the bounds are
    // moved.
    for (int mode = hlrpasuClient; mode <= hlrpasuWorkgroup; ++mode)
        for (int grouping = hlgbrpaNone; grouping <= hlgbrpaUserdef10; ++grouping)
            for (const bool tasks : {false, true}) {
                Configure();
                fList.SumUpMode = static_cast<TqdHLTreeReportingAnalysisSumUpMode>(mode);
                fList.GroupBy = static_cast<TqdHLTreeReportingAnalysisGroupBy>(grouping);
                if (tasks)
                    fList.OptionsExt.Include(hloerpaOptionUseEstimateOfTask);
                else
                    fList.OptionsExt.Exclude(hloerpaOptionUseEstimateOfTask);
                bool read = false;
                // Read turns a failing statement into false, while a column missing from the
                // result shows itself in Fill as an exception. Both are checked, and the flag
                // starts as false so that an exception does not leave it true.
                EXPECT_NO_THROW(read = Read()) << mode << " " << grouping << " " << tasks;
                EXPECT_TRUE(read) << mode << " " << grouping << " " << tasks;
            }
    Configure();
    fList.GroupBy = hlgbrpaNone;
    ASSERT_TRUE(Read());
    const THLTreeNode* node = fCore.Nodes().Find(project);
    ASSERT_NE(node, nullptr) << "the item's project has a row";
    EXPECT_EQ(HLAnalyticsRecOf(node)->projecttypename, "Typ");
}

TEST_P(AnalyticsDB, ExportedPercentagesMatchTheList) {
    if (IsSkipped()) GTEST_SKIP();
    fList.GroupBy = hlgbrpaNone;
    fList.OptionsExt.Exclude(hloerpaOptionUseEstimateOfTask);
    ASSERT_TRUE(Read());
    THLMemTable dataset;
    HLAnalyticsBuildReportDataset(fList, fCore.Nodes(), dataset);
    std::map<std::string, std::string> shown, exported;
    // Only summed rows are compared, as the footer is no row of the dataset. The name serves as
    // the key, which works because no two rows of the ungrouped list have the same name.
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (node->Kind == ntrpaReportItem)
            shown[node->Value(acName)] = node->Value(acProfitPercentage) + " " + node->Value(acProgress);
    for (dataset.First(); !dataset.Eof(); dataset.Next()) {
        // The dataset holds plain numbers, so the list's texts are rebuilt from them. A progress
        // of 0 becomes the single blank the list shows, which gives "50%" and two spaces for
        // Festpreis: one separates the values, the other is the empty progress.
        const int progress = static_cast<int>(dataset.FieldByName("TotalMinutesNeededPercentage").AsFloat());
        exported[dataset.FieldByName("reportitemname").AsString()] =
            dataset.FieldByName("TotalProfitPercentage").AsString() + "% " +
            (progress ? std::to_string(progress) + "%" : std::string(" "));
    }
    EXPECT_EQ(exported, shown);
    EXPECT_EQ(shown["[F-1] Festpreis"], "50%  ");

    // The process number in the name keeps test programs that run at the same time out of each
    // other's directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hlrpa-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string file = (dir / "Gewinn:Verlust.xlsx").string();
    ASSERT_TRUE(HLAnalyticsExportToExcel(fList, fCore.Nodes(), *C(), file));
    // The export changes the name it was given, since a colon is not allowed in file names
    // everywhere, and passes the name really used back through the same variable. The unzip call
    // below depends on that.
    EXPECT_EQ(std::filesystem::path(file).filename(), "Gewinn_Verlust.xlsx") << "the name is cleaned";
    const std::string sheet = dir.string() + "/sheet.xml";
    ASSERT_EQ(std::system(("unzip -p '" + file + "' xl/worksheets/sheet1.xml > '" + sheet + "'").c_str()), 0);
    std::ifstream in(sheet);
    std::stringstream xml;
    xml << in.rdbuf();
    // Percentages are stored as fractions under a percent format: every number of the sheet as hundredths.
    std::set<long> hundredths;
    const std::string text = xml.str();
    // Reading starts three characters on, behind the tag, and stops by itself at the closing tag.
    // Rounding is needed because 0.57 * 100 can come out just below 57. Whole numbers in the sheet
    // become multiples of 100 and so cannot be taken for one of the percentages looked for.
    for (std::size_t at = text.find("<v>"); at != std::string::npos; at = text.find("<v>", at + 3))
        hundredths.insert(std::lround(std::stod(text.substr(at + 3)) * 100));
    for (long percent : {57L, 94L, 50L, 75L}) EXPECT_TRUE(hundredths.count(percent)) << percent << " %";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2) << "the workbook and the sheet only";
    std::filesystem::remove_all(dir);
}

// The filter buttons whose menus offer database rows: the menu lists the rows, choosing an entry sets the filter
// and reads the list again.
TEST_P(AnalyticsDB, FilterMenusListTheRowsAndChoosingOneReadsAgain) {
    if (IsSkipped()) GTEST_SKIP();
    const std::string kBau = Id(34), kUnused = Id(35), kArchive = Id(42);
    for (const auto& [nr, name] : {std::pair{kBau, "Bau"}, std::pair{kUnused, "Leer"}})
        TDataBuilder(C()).ProjectType().Key(nr).Name(name).Set("active", 1).Insert();
    // Festpreis is moved to the type "Bau", so choosing that type has to leave its 60 minutes. The
    // type "Leer" is used by no project.
    Exec("update projects set projecttype_nr = :t where project_nr = :p", P({{"t", kBau}, {"p", kFixed}}));
    TDataBuilder(C())
        .Row("bookingarchives", "bookingarchive_nr")
        .Key(kArchive)
        .Set("archivename", "März")
        .Date("date_from", EncodeDate(2024, 3, 1))
        .Date("date_till", EncodeDate(2024, 3, 31))
        .Set("timestampcount", 1)
        .Insert();
    // Entry 63 holds the 90 minutes of Übergabe. It is the one entry put into the archive, so
    // choosing the archive has to leave exactly 90.
    Exec("update times set bookingarchive_nr = :a, ba_currency_lcid_extern = 1031 where times_nr = :t",
         P({{"a", kArchive}, {"t", Id(63)}}));
    Exec("update clients set pricetable_id_nr = :t where client_nr = :c", P({{"t", Id(9)}, {"c", kClient}}));
    Commit();
    fCore.Connection = C();
    fCore.CreateHeader();
    ASSERT_TRUE(fCore.Read());
    const int all = fBinding.Totals.TotalMinutesNeeded;
    // The first function clears the filters between the menus so that one choice does not narrow
    // the next; the second gives the minutes compared after each choice. The expected value for
    // the currency is the total of the first read, as all of these rows are in the system
    // currency.
    ExpectFilterMenus(
        fCore,
        {
            {pmcrpaFilterProjecttypeOpenPopupmenu, "Bau", "Leer", 60},
            {pmcrpaFilterBookingArchiveOpenPopupmenu, "März (", "", 90},
            {pmcrpaFilterCurrencyOpenPopupmenu, HLGetCurrency(kLcid), "", all},
        },
        [this] {
            fList.Filter.FilterProjectType_Nr.clear();
            fList.Filter.FilterBookingArchive_Nr.clear();
            fList.Filter.FilterCurrency = 0;
        },
        [this] { return fBinding.Totals.TotalMinutesNeeded; });
    EXPECT_EQ(fList.Filter.FilterCurrency, kLcid);
}

// "Nachtrag" opens the add-afterwards dialog with the focused project and the logged-in user; what the dialog saves
// counts after the list is read again.
TEST_P(AnalyticsDB, NewEntryOpensTheDialogAndReadsTheListAgain) {
    if (IsSkipped()) GTEST_SKIP();
    fCore.Connection = C();
    fCore.Initialize(0);
    fList.GroupBy = hlgbrpaNone;
    ASSERT_TRUE(fCore.Read());
    const int before = fBinding.Totals.TotalMinutesNeeded;
    ASSERT_NE(fCore.Nodes().Find(kFixed), nullptr);
    fCore.SetFocusedKey(kFixed);
    std::vector<THLReportListNewPresets> opened;
    fBinding.NewEntry.ListActive = [] { return true; };
    // Stands in for the dialog: it notes the presets it is opened with, saves an entry of 20
    // minutes for them and returns true, as if the user had confirmed. Using the presets for the
    // entry ties the sums below to the project and user that were handed over.
    fBinding.NewEntry.ShowTimeAdd = [&](const THLReportListNewPresets& p) {
        opened.push_back(p);
        TDataBuilder(C())
            .TimeEntry(p.User_Nr, p.Project_Nr)
            .Key(Id(68))
            .Day(EncodeDate(2024, 3, 9))
            .From(EncodeDateTime(2024, 3, 9, 8, 0, 0))
            .Till(EncodeDateTime(2024, 3, 9, 8, 0, 0))
            .Minutes(20)
            .Set("state", 0)
            .Insert();
        Commit();
        return true;
    };
    fCore.ExecuteCommand(pmcrpaNewTimestamp);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Project_Nr, kFixed);
    EXPECT_EQ(opened[0].User_Nr, kU1) << "the logged-in user: a project row names no user";
    EXPECT_EQ(fBinding.Totals.TotalMinutesNeeded, before + 20);
    // The row is looked up again because the list was read anew after the dialog. Festpreis goes
    // from 60 to 80 minutes.
    EXPECT_EQ(HLAnalyticsRecOf(fCore.Nodes().Find(kFixed))->TotalMinutesNeeded, 80);
}

} // namespace hl::test::reporting
