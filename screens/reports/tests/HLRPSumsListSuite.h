#pragma once
// The sums list on a database at the program's level: the list core reads the query through the binding; the rows,
// their minutes and prices, the group and footer totals and the percentages, and the workbook export whose
// percentages are those the list shows. One test file per kind instantiates the suite.
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRFunctions.h"
#include "reporting/engine/HLRPReport.h"
#include "reporting/engine/HLRPTemplate.h"
#include "screens/reports/HLRPAnalytics.h"
#include "screens/reports/HLRPSumsListExport.h"
#include "screens/reports/HLRPSumsListPrint.h"
#include "tests/support/HLTestDesktopContext.h"

#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsUserFields.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "screens/reports/HLRPSumsListCommands.h"
#include "screens/reports/tests/HLRPFilterMenuTesting.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestSupport.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace hl::test::reporting {

using patchlevel::Id;

class SumsListDB : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kU1 = Id(1), kClient = Id(5), kMain = Id(21), kSub = Id(22), kIntern = Id(23);

    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams user = P({{"nr", kU1}});
        user.Add("unit", Variant(60));
        user.Add("rate", Variant(Currency::FromInt(90)));
        user.Add("cost", Variant(Currency::FromInt(40)));
        Exec("insert into users (user_nr, shortcut, firstname, lastname, billingunit, priceperbillingunit, "
             "priceperbillingunitinternal) values (:nr, 'anna', 'Anna', 'Berg', :unit, :rate, :cost)",
             user);
        Exec("insert into clients (client_nr, clientname, clientid, currency_lcid) values (:nr, 'Kunde', 7, 1031)",
             P({{"nr", kClient}}));
        // The main project prices by quarter hours, its sub-project takes the user's rate, the third project is
        // internal only.
        const struct {
            std::string Nr, Parent, Name, Number;
            int Accountmode, From, Unit, Rate;
        } projects[] = {{kMain, kMain, "Hauptbau", "P-100", 2, gpmProject, 15, 20},
                        {kSub, kMain, "Übergabe", "P-101", 2, gpmUser, 0, 0},
                        {kIntern, kIntern, "Intern", "I-1", 1, gpmProject, 60, 0}};
        for (const auto& p : projects) {
            THLDBParams v =
                P({{"nr", p.Nr}, {"parent", p.Parent}, {"name", p.Name}, {"number", p.Number}, {"client", kClient}});
            v.Add("mode", Variant(p.Accountmode));
            v.Add("src", Variant(p.From));
            v.Add("unit", Variant(p.Unit));
            v.Add("rate", Variant(Currency::FromInt(p.Rate)));
            Exec("insert into projects (project_nr, parent_project_nr, projectname, projectnumber, client_nr, "
                 "accountmode, getpricefrom, billingunit, priceperbillingunit) values (:nr, :parent, :name, "
                 ":number, :client, :mode, :src, :unit, :rate)",
                 v);
        }
        const struct {
            int N;
            std::string Project;
            int Day, Minutes;
        } times[] = {{61, kMain, 4, 30}, {62, kMain, 5, 45}, {63, kSub, 5, 60}, {64, kIntern, 6, 45}};
        for (const auto& t : times) {
            THLDBParams p = P({{"nr", Id(t.N)}, {"u", kU1}, {"p", t.Project}});
            p.Add("m", Variant(t.Minutes));
            p.SetDateTime("day", EncodeDate(2024, 3, t.Day));
            p.SetDateTime("from", EncodeDateTime(2024, 3, t.Day, 8, 0, 0));
            Exec("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, minutesneeded, "
                 "state) values (:nr, :u, :p, :day, :from, :from, :m, 0)",
                 p);
        }
        // Anna at security level 3 logs in, her rights group giving her what the list shows, prints and exports
        Exec("update users set securitylevel = 3 where user_nr = :nr", P({{"nr", kU1}}));
        fUser = LoginWithOwnRights(*C(), kU1,
                                   {hlrights::PricesVisible, hlrights::ViewEstimates, hlrights::ViewProjectItems,
                                    hlrights::ExportReport, hlrights::ExportData, hlrights::PrintReport,
                                    hlrights::ViewTimestamps, hlrights::ViewProject, hlrights::ViewBookingArchive});
        Commit();
        fStart = std::make_unique<TProgramStart>(*C());
        fStart->WriteSystemSettings([](TSysConfiguration& s) { s.currency_lcid = 1031; });
        fList.Env.Context = fStart->ContextPtr(kU1);
        fList.Query.Kind = GetParam();
        fList.OptionsExt.Exclude(hloerpSeperateItemsPerBillingUnit);
        fStore.WriteString("Fixture", "Filled", "1"); // an empty store is not used
        fCore.Store = &fStore;
        fCore.Connection = C();
        fCore.SetTreeGUID("{8B3D2F61-4C7A-4E19-A0B5-6D2E9F1C7A38}");
    }

    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }

    // Every node as "<indent><name> | <minutes> | <intern> | <extern> | <percent>".
    std::vector<std::string> Outline() {
        std::vector<std::string> lines;
        const std::function<void(const THLTreeNode&, std::string)> walk = [&](const THLTreeNode& node,
                                                                              std::string indent) {
            for (const auto& c : node.Children) {
                lines.push_back(indent + c->Value(rpcReportitemname) + " | " + c->Value(rpcMinutesNeeded) + " | " +
                                c->Value(rpcTotalPriceIntern) + " | " + c->Value(rpcTotalPriceExtern) + " | " +
                                c->Value(rpcPercentage));
                walk(*c, indent + "  ");
            }
        };
        walk(fCore.Nodes().Root(), "");
        return lines;
    }

    // Initialises the list and reads its rows summed per project, without grouping or an account-mode filter.
    void ReadPerProject() {
        fCore.Initialize(0);
        fList.Query.GroupBy = hlgbrpNone;
        fList.Query.SumUpMode = hlsurpProject;
        fList.Query.FilterAccountMode = hlfamAll;
        ASSERT_TRUE(fCore.Read());
    }

    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fUser;
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    TqdHLTreeReporting fList;
};

// Grouped by project, with the stored defaults (one row per rate, its rate behind the name): the sub-project's group
// nests under its main project's group and counts into it; an internal-only project adds cost but no price; the footer
// holds the list totals; the shares add up to 100 %.
TEST_P(SumsListDB, ReadsRowsGroupsTotalsAndPercentages) {
    if (IsSkipped()) GTEST_SKIP();
    THLSumsListBinding binding(fCore, fList);
    fCore.Initialize(0);
    fList.Query.GroupBy = hlgbrpProject;
    fList.Query.SumUpMode = hlsurpProject;
    fList.Query.FilterAccountMode = hlfamAll;
    ASSERT_TRUE(fCore.Read());
    const std::vector<std::string> expected = {
        "[7] Kunde » [I-1] Intern  / 1 | 0,75 | 30,00 € | 0,00 € | 25,00%",
        "  [7] Kunde » [I-1] Intern | 0,75 | 30,00 € |   | 25,00%",
        "[7] Kunde » [P-100] Hauptbau  / 2 | 2,25 | 90,00 € | 190,00 € | 75,00%",
        "  [7] Kunde » [P-100] Hauptbau  (20,00 €/15min) | 1,25 | 50,00 € | 100,00 € | 41,67%",
        "  [7] Kunde » [P-100] Hauptbau » [P-101] Übergabe  / 1 | 1 | 40,00 € | 90,00 € | 33,33%",
        "    [7] Kunde » [P-100] Hauptbau » [P-101] Übergabe  (90,00 €/60min) | 1 | 40,00 € | 90,00 € | 33,33%",
        "Gesamt: | 3 | 120,00 € | 190,00 € | 100,00%",
    };
    EXPECT_EQ(Outline(), expected);
    EXPECT_EQ(fList.TotalMinutesNeeded, 180);
    EXPECT_EQ(fList.TotalPriceIntern, Currency::FromInt(120));
    EXPECT_EQ(fList.TotalPriceExtern, Currency::FromInt(190));
}

// The list decides by the system settings of the context it was opened in: its internal prices are in the system
// currency the settings dialog wrote (the external ones in the client's currency). A context on other settings
// decides by those, and the program's list follows the settings written again.
TEST_P(SumsListDB, TheSystemCurrencyIsThatOfTheListsContext) {
    if (IsSkipped()) GTEST_SKIP();
    TSysConfiguration pound;
    ASSERT_TRUE(pound.ReadConfig(true, C()));
    pound.currency_lcid = 2057;
    auto other = std::make_shared<THLDesktopContext>(*fList.Env.Context);
    other->Settings.System = &pound;
    other->User.Context().Settings = &pound;
    const std::shared_ptr<const THLDesktopContext> program = fList.Env.Context;
    const auto footer = [](int lcid) {
        return "Gesamt: | 3 | " + HLFormatCurrency(lcid, 2, true, Currency::FromInt(120)) + " | 190,00 € | 100,00%";
    };
    const struct {
        const char* Name;
        std::shared_ptr<const THLDesktopContext> Context;
        int WrittenCurrency; // the program's system currency, as the dialog writes it
        std::string Footer;
    } cases[] = {
        {"the program's settings", program, 1031, footer(1031)},
        {"a context on other settings", other, 1031, footer(2057)},
        {"the program's settings written again", program, 2057, footer(2057)},
        {"the other context keeps its own", other, 1033, footer(2057)},
    };
    THLSumsListBinding binding(fCore, fList);
    for (const auto& c : cases) {
        fStart->WriteSystemSettings([&c](TSysConfiguration& s) { s.currency_lcid = c.WrittenCurrency; });
        fList.Env.Context = c.Context;
        ReadPerProject();
        const std::vector<std::string> outline = Outline();
        EXPECT_EQ(outline.empty() ? std::string() : outline.back(), c.Footer) << c.Name;
    }
    EXPECT_EQ(footer(1031), "Gesamt: | 3 | 120,00 € | 190,00 € | 100,00%");
}

// The report function "HLGetWorkgroupname" of a report made for a user decides by the settings of his context and
// reads on the report's connection: the program's settings with the workgroups on name the group, a context on
// settings with the workgroups module off names none.
TEST_P(SumsListDB, TheReportsWorkgroupNameFollowsTheContextItIsMadeFor) {
    if (IsSkipped()) GTEST_SKIP();
    const std::string group = Id(40);
    Exec("insert into workgroups (workgroup_nr, groupname) values (:nr, 'Montage')", P({{"nr", group}}));
    Commit();
    fStart->WriteWorkgroups(true, hlwmMultiWorkgroup);
    const THLUserContext& anna = fList.Env.Context->User.Context();
    if (!HLUserWorkgroupsActive(anna)) GTEST_SKIP() << "no workgroup mode on this kind";
    HLFRRegisterFunctions();
    const std::string json = R"({"name": "wg", "pages": [{"name": "Page1", "bands": [{"kind": "reportTitle", )"
                             R"("name": "t", "height": 1, "objects": [{"name": "m", "text": "Gruppe: )"
                             R"([HLGetWorkgroupname(')" +
                             group + R"(')] Ende", "width": 10, "height": 0.5}]}]}]})";
    const auto printed = [&](const THLUserContext& user) {
        THLReport report(HLRPLoadTemplate(json));
        report.SetConnection(C());
        report.SetUser(&user);
        return report.Prepare().PlainText();
    };
    TSysConfiguration off;
    ASSERT_TRUE(off.ReadConfig(true, C()));
    off.ModuleActiveWorkgroups = false;
    THLUserContext elsewhere = anna;
    elsewhere.Settings = &off;
    EXPECT_NE(printed(anna).find("Gruppe: Montage Ende"), std::string::npos) << printed(anna);
    EXPECT_NE(printed(elsewhere).find("Gruppe:  Ende"), std::string::npos) << printed(elsewhere);
}

// Rounded to the billing unit, 7 minutes count a quarter hour and its price; a menu command reads the list again;
// the settings persist through the commands.
TEST_P(SumsListDB, RoundingToggleReadsAgainAndPersists) {
    if (IsSkipped()) GTEST_SKIP();
    Exec("update times set minutesneeded = 7 where times_nr = :nr", P({{"nr", Id(61)}}));
    Commit();
    THLSumsListBinding binding(fCore, fList);
    fCore.Initialize(0);
    fList.Query.GroupBy = hlgbrpNone;
    fList.Query.SumUpMode = hlsurpMainProject;
    fList.Query.FilterAccountMode = hlfamAll;
    ASSERT_TRUE(fCore.Read());
    EXPECT_EQ(fList.TotalMinutesNeeded, 157);
    fCore.ExecuteCommand(pmcrpRoundModeToggle);
    EXPECT_EQ(fList.RoundMode, rtsmTimestamp);
    // 7 minutes count a whole quarter hour: 15 + 45 + 60 + 45.
    EXPECT_EQ(fList.TotalMinutesNeeded, 165);
    EXPECT_EQ(fList.TotalPriceExtern, Currency::FromInt(20 + 60 + 90));
    // A menu command through the core: summed up per day and rate, read again (on the 5th two rates).
    fCore.ExecuteCommand(59);
    EXPECT_EQ(fList.Query.SumUpMode, hlsurpDailySum);
    int days = 0;
    for (const auto& node : fCore.Nodes().Root().Children) days += node->Kind == ntrpReportItem ? 1 : 0;
    EXPECT_EQ(days, 4);
    fCore.ExecuteCommand(pmcrpOptionSeperateItems);
    days = 0;
    for (const auto& node : fCore.Nodes().Root().Children) days += node->Kind == ntrpReportItem ? 1 : 0;
    EXPECT_EQ(days, 3);
    fCore.ExecuteCommand(55);
    TqdHLTreeReporting again;
    again.Env = fList.Env;
    again.ReadUserparams(fStore, fCore.Section());
    EXPECT_EQ(again.RoundMode, rtsmTimestamp);
    EXPECT_EQ(again.Query.SumUpMode, hlsurpMainProject);
}

// A changed entry re-reads its project: the project's row is rebuilt from all of its entries (not added to), and
// the group, footer and list totals follow; an unknown project changes nothing.
TEST_P(SumsListDB, ReReadsOneProject) {
    if (IsSkipped()) GTEST_SKIP();
    THLSumsListBinding binding(fCore, fList);
    ReadPerProject();
    if (HasFatalFailure()) return;
    ASSERT_EQ(fList.TotalMinutesNeeded, 180);
    Exec("update times set minutesneeded = 60 where times_nr = :nr", P({{"nr", Id(61)}}));
    Commit();
    binding.ItemChanged(hlitProjectItem, hlicsUpdateAndSelect, kMain, true);
    EXPECT_EQ(fList.TotalMinutesNeeded, 210);
    EXPECT_EQ(fList.TotalPriceExtern, Currency::FromInt(140 + 90));
    int rows = 0;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TReportItemRec* rec = HLReportItemRecOf(node); rec && rec->project_nr == kMain) {
            ++rows;
            EXPECT_EQ(rec->TotalMinutesNeeded, 105);
        }
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(fCore.Nodes().Root().Children.back()->Kind, ntrpFooter);
    EXPECT_EQ(fCore.Nodes().Root().Children.size(), 4u);
    binding.ItemChanged(hlitProjectItem, hlicsUpdateAndSelect, Id(99), true);
    EXPECT_EQ(fList.TotalMinutesNeeded, 210);
    binding.ItemChanged(hlitProject, hlicsDelete, kIntern, true);
    EXPECT_EQ(fList.TotalMinutesNeeded, 165);
}

// The print asks for its options, names the master project's client and project in the header and the file name,
// and hands the prepared pages to the print dialog; cancelled options print nothing.
TEST_P(SumsListDB, PrintsThroughTheOptionsAndThePrintDialog) {
    if (IsSkipped()) GTEST_SKIP();
    struct TRecorder : THLDocumentPrintOutputs {
        bool Accept = true;
        std::vector<std::string> Calls;
        THLDocumentPrintInfo Info;
        std::string Text;
        bool ReportOptions(THLReportOptions& options, const THLDesktopContext*) override {
            Calls.push_back("options " + options.reportname);
            return Accept;
        }
        bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) override {
            Calls.push_back("dialog");
            Info = info;
            Text = pages.PlainText();
            return true;
        }
    };
    auto recorder = std::make_shared<TRecorder>();
    fList.Env.Context = fStart->ContextPtr(kU1, {.Outputs = recorder.get()});
    THLSumsListBinding binding(fCore, fList);
    fCore.Initialize(0);
    fList.Query.GroupBy = hlgbrpNone;
    fList.Query.FilterAccountMode = hlfamAll;
    fList.Query.MasterProject_Nr = kMain;
    ASSERT_TRUE(fCore.Read());
    EXPECT_TRUE(binding.Print());
    EXPECT_EQ(recorder->Calls, (std::vector<std::string>{"options Reporttotals", "dialog"}));
    EXPECT_EQ(recorder->Info.Title, "Reportsummen");
    EXPECT_EQ(recorder->Info.FileName, "Kunde [7]_Hauptbau");
    EXPECT_EQ(recorder->Info.ProjectNr, kMain);
    EXPECT_NE(recorder->Text.find("Gesamt:"), std::string::npos) << recorder->Text;
    recorder->Accept = false;
    recorder->Calls.clear();
    EXPECT_FALSE(binding.Print());
    EXPECT_EQ(recorder->Calls, std::vector<std::string>{"options Reporttotals"});
}

// A list that shows nothing without a master reads no rows until it has one.
TEST_P(SumsListDB, NoRowsWithoutAMasterWhenAskedSo) {
    if (IsSkipped()) GTEST_SKIP();
    THLSumsListBinding binding(fCore, fList);
    fCore.Initialize(0);
    fList.Query.FilterAccountMode = hlfamAll;
    fList.DisplayDataWithoutMaster = false;
    EXPECT_FALSE(fCore.Read());
    EXPECT_TRUE(fCore.Nodes().Empty());
    EXPECT_EQ(fList.TotalMinutesNeeded, 0);
    fList.Query.MasterClient_Nr = "kein;" + kClient;
    EXPECT_TRUE(fCore.Read());
    EXPECT_EQ(fList.TotalMinutesNeeded, 180);
}

// After a read the row selected before stays selected; without one, a single row is focused and of several none.
TEST_P(SumsListDB, ASingleRowIsFocusedAfterARead) {
    if (IsSkipped()) GTEST_SKIP();
    THLSumsListBinding binding(fCore, fList);
    fList.Query.MasterProject_Nr = kIntern;
    ReadPerProject();
    if (HasFatalFailure()) return;
    const std::string only = fCore.FocusedKey();
    ASSERT_FALSE(only.empty());
    const TReportItemRec* rec = HLReportItemRecOf(fCore.Nodes().Find(only));
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->project_nr, kIntern);
    fList.Query.MasterProject_Nr = kMain;
    ASSERT_TRUE(fCore.Read());
    EXPECT_EQ(fCore.FocusedKey(), "") << "several rows: none is chosen for the user";
    std::string kept;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TReportItemRec* r = HLReportItemRecOf(node); r && r->Nodetype == ntrpReportItem) kept = node->Key;
    fCore.SetFocusedKey(kept);
    ASSERT_TRUE(fCore.Read());
    EXPECT_EQ(fCore.FocusedKey(), kept);
}

// The workbook's percentages are the values the list shows, row by row, and the written file has the cleaned
// name in the chosen folder with no temporary file left beside it.
TEST_P(SumsListDB, ExportedPercentagesMatchTheList) {
    if (IsSkipped()) GTEST_SKIP();
    THLSumsListBinding binding(fCore, fList);
    fCore.Initialize(0);
    fList.Query.GroupBy = hlgbrpProject;
    fList.Query.FilterAccountMode = hlfamAll;
    ASSERT_TRUE(fCore.Read());
    std::vector<std::string> shown;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TReportItemRec* rec = HLReportItemRecOf(node); rec && rec->Nodetype == ntrpReportItem) {
            std::string text = node->Value(rpcPercentage);
            text.pop_back(); // "%"
            for (char& c : text)
                if (c == ',') c = '.';
            shown.push_back(text);
        }
    ASSERT_EQ(shown, (std::vector<std::string>{"25.00", "41.67", "33.33"}));

    TempDir dir("hlsums");
    std::string file;
    ASSERT_TRUE(HLSumsListExportToFile(fList, fCore.Nodes(), *C(), fCore.TreeGUID(), dir.Path(), file));
    EXPECT_EQ(file, dir / "Reportsummen.xlsx");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 1);

    // The column headed "Prozent": its numbers below the heading (the footer's sum is a formula).
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    const auto entry = [archive](const char* name) {
        zip_stat_t st;
        if (zip_stat(archive, name, 0, &st) != 0) return std::string();
        std::string bytes(st.size, '\0');
        zip_file_t* f = zip_fopen(archive, name, 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        return bytes;
    };
    const std::string sheet = entry("xl/worksheets/sheet1.xml"), strings = entry("xl/sharedStrings.xml");
    zip_close(archive);
    std::vector<std::string> shared;
    const std::regex si("<si>.*?<t[^>]*>([^<]*)</t>.*?</si>");
    for (auto it = std::sregex_iterator(strings.begin(), strings.end(), si); it != std::sregex_iterator(); ++it)
        shared.push_back((*it)[1]);
    const std::regex cell("<c r=\"([A-Z]+)([0-9]+)\"([^>]*)>(<f>[^<]*</f>)?<v>([^<]*)</v>");
    std::string column;
    int headerRow = 0;
    std::vector<std::string> exported;
    for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), cell); it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        const bool text = m[3].str().find("t=\"s\"") != std::string::npos;
        if (column.empty() && text && shared.at(std::stoul(m[5])) == "Prozent") {
            column = m[1];
            headerRow = std::stoi(m[2]);
        } else if (!column.empty() && m[1] == column && std::stoi(m[2]) > headerRow && !m[4].matched) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.2f", std::stod(m[5]));
            exported.push_back(buffer);
        }
    }
    EXPECT_EQ(exported, shown);
}

// The filter buttons whose menus offer database rows: the menu lists the rows (unused or empty ones left out),
// choosing an entry sets the filter and reads the rows again.
TEST_P(SumsListDB, FilterMenusListTheRowsAndChoosingOneReadsAgain) {
    if (IsSkipped()) GTEST_SKIP();
    const std::string kType = Id(31), kUnused = Id(32), kArchive = Id(41);
    for (const auto& [nr, name] : {std::pair{kType, "Bau"}, std::pair{kUnused, "Leer"}}) {
        THLDBParams p = P({{"nr", nr}, {"name", name}});
        p.Add("icon", Variant(12));
        Exec("insert into projecttypes (projecttype_nr, typename, icon, active) values (:nr, :name, :icon, 1)", p);
    }
    Exec("update projects set projecttype_nr = :t where project_nr = :p", P({{"t", kType}, {"p", kMain}}));
    THLDBParams archive = P({{"nr", kArchive}});
    archive.SetDateTime("from", EncodeDate(2024, 3, 1));
    archive.SetDateTime("till", EncodeDate(2024, 3, 31));
    archive.Add("n", Variant(1));
    Exec("insert into bookingarchives (bookingarchive_nr, archivename, date_from, date_till, timestampcount) values "
         "(:nr, 'März', :from, :till, :n)",
         archive);
    Exec("update times set bookingarchive_nr = :a, ba_currency_lcid_extern = 1031 where times_nr = :t",
         P({{"a", kArchive}, {"t", Id(64)}}));
    Exec("update clients set pricetable_id_nr = :t where client_nr = :c", P({{"t", Id(9)}, {"c", kClient}}));
    Commit();
    fList.MenuFacts = THLSumsListMenuFacts{};
    fList.MenuFacts->BookingArchive = true;
    THLSumsListBinding binding(fCore, fList);
    ReadPerProject();
    if (HasFatalFailure()) return;
    ASSERT_EQ(fList.TotalMinutesNeeded, 180);
    ExpectFilterMenus(
        fCore,
        {
            {pmcrpFilterProjecttypeOpenPopupmenu, "Bau", "Leer", 75},
            {pmcrpFilterBookingArchiveOpenPopupmenu, "März (", "", 45},
            {pmcrpFilterCurrencyOpenPopupmenu, HLGetCurrency(1031), "", 180},
        },
        [this] {
            fList.Query.FilterProjectType_Nr.clear();
            fList.Query.FilterBookingArchive_Nr.clear();
            fList.Query.FilterCurrency = 0;
        },
        [this] { return fList.TotalMinutesNeeded; });
    EXPECT_EQ(fList.Query.FilterCurrency, 1031);
}

// "Nachtrag" opens the add-afterwards dialog with the focused row's project and the logged-in user; the entry the
// dialog saves counts after the list is read again, with the focused row kept. A cancelled dialog reads nothing.
TEST_P(SumsListDB, NewEntryOpensTheDialogAndReadsTheListAgain) {
    if (IsSkipped()) GTEST_SKIP();
    // Anna may add entries: her group gives her the right, and she logs in again
    GrantRights(C(), kU1, {hlrights::AddTimestamps});
    fList.Env.Context = fStart->ContextPtr(kU1);
    THLSumsListBinding binding(fCore, fList);
    ReadPerProject();
    if (HasFatalFailure()) return;
    ASSERT_EQ(fList.TotalMinutesNeeded, 180);
    std::string row;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TReportItemRec* rec = HLReportItemRecOf(node); rec && rec->project_nr == kSub) row = node->Key;
    ASSERT_FALSE(row.empty());
    fCore.SetFocusedKey(row);
    int reads = 0;
    const THLConnection counted = fCore.ReadFinished.Connect([&reads] { ++reads; });
    std::vector<THLReportListNewPresets> opened;
    bool save = true;
    binding.NewEntry.ListActive = [] { return true; };
    binding.NewEntry.Today = [] { return EncodeDate(2024, 3, 7); };
    binding.NewEntry.ShowTimeAdd = [&](const THLReportListNewPresets& p) {
        opened.push_back(p);
        if (!save) return false;
        THLDBParams v = P({{"nr", Id(65)}, {"u", p.User_Nr}, {"p", p.Project_Nr}});
        v.Add("m", Variant(20));
        v.SetDateTime("day", p.Date);
        v.SetDateTime("from", p.Date + 10 / 24.0);
        Exec("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, minutesneeded, state) "
             "values (:nr, :u, :p, :day, :from, :from, :m, 0)",
             v);
        Commit();
        return true;
    };
    fCore.ExecuteCommand(pmcrpNewTimestamp);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Project_Nr, kSub);
    EXPECT_EQ(opened[0].User_Nr, kU1);
    EXPECT_EQ(opened[0].Date, EncodeDate(2024, 3, 7));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(fList.TotalMinutesNeeded, 200) << "the saved entry counts";
    save = false;
    fCore.ExecuteCommand(pmcrpNewTimestamp);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(reads, 1) << "a cancelled dialog reads nothing again";
}

// The developer's groupings by project user fields (of both lists) offer the fields with a caption that are not hidden,
// as their definitions stand when the list is made.
TEST_P(SumsListDB, UserFieldGroupingsTakeTheProjectFieldDefinitions) {
    if (IsSkipped()) GTEST_SKIP();
    ASSERT_TRUE(HLWriteUserdefFields({"Kostenstelle", "_Geheim", "Region"}, "userfields_projects", *C()));
    THLADConnection* const saved = adcMain;
    adcMain = C();
    TqdHLTreeReporting list;
    list.Env.Context = fStart->ContextPtr(kU1);
    list.MenuFacts = THLSumsListMenuFacts{};
    list.MenuFacts->Developer = true;
    std::vector<std::string> fields;
    for (const THLMenuItem& item : HLSumsListGroupByMenu(list, list.Facts()))
        if (item.Command == 42) fields.push_back(item.Caption + "=" + item.String1);
    // The analytics list names its groupings by the same fields.
    const TqdHLTreeReportingAnalytics analytics;
    const auto& caption = analytics.Services.UserFieldCaption;
    const std::string analyticsFields = caption ? caption(1) + ";" + caption(2) + ";" + caption(3) : "none";
    // The definitions go again, so that no later list takes them.
    HLWriteUserdefFields({}, "userfields_projects", *C());
    std::string text;
    HLLoadUserDefFieldsProjects(text);
    adcMain = saved;
    EXPECT_EQ(fields, (std::vector<std::string>{"Kostenstelle=1", "Region=3"}));
    EXPECT_EQ(analyticsFields, "Kostenstelle;;Region") << "the hidden field has no caption";
}

} // namespace hl::test::reporting
