/*
 * Drives the rate list through its binding and its core: SetUp fills the tables, commits and
 * attaches the list, and the tests then work on that pair. Edits, new rates and deletes go through
 * fBinding or through the commands set in fCore. Results are read back from the tree nodes and,
 * for writes, from the table by Stored or Count. The steps inside a test build on each other, so a
 * later expectation depends on the edits above it. The tests ask IsSkipped first, because SetUp
 * may return before it has inserted anything.
 */
#pragma once
// The rate list on a database at the program's level: the rates of the version (not deleted, of groups not
// deleted, by the name and status filters) with their cells, an edit in place that is written at once and one that
// is refused, the drop-down of the price groups without a rate, a new rate, the delete after the question and the
// printed list. One test file per kind instantiates the suite.
#include "data/HLConfigSys.h"
#include "screens/prices/HLPricegroupRatesCommands.h"
#include "screens/prices/HLPricesPrint.h"
#include "screens/prices/HLTreePricegroupRates.h"

#include "core/HLDateTime.h"
#include "core/qdGraphicFuncs.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "screens/prices/tests/HLPricesListFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace hl::test::prices {

using patchlevel::Id;

class PricegroupRatesDB : public PricetableRowsDB<THLPricegroupRatesBinding> {
protected:
    // The groups make the cases: kAdvice is active with a rate, kRetired inactive with a rate,
    // kAssembly has just a deleted rate and kFree none. The tree finds its rows by the key of the
    // rate, while NewRate takes the key of the group.
    const std::string kAdvice = Id(71), kAssembly = Id(72), kRetired = Id(73), kFree = Id(74), kAdviceRate = Id(81),
                      kRetiredRate = Id(82), kDeletedRate = Id(83);

    // The table and its key column for the base; the tests then call Stored with a row key and a
    // column name alone.
    PricegroupRatesDB() : PricetableRowsDB("pricegrouprates", "pricegrouprate_nr") {}
    void SetUp() override {
        if (!SetUpWithCreator()) return;
        Exec("insert into pricetables (pricetable_nr, pricetable_id_nr, pricetablename, active, creator_nr, "
             "currency_lcid) values (:v, :v, 'Standard', 1, :u, 1031)",
             THLDBParams::Texts({{"v", kVersion}, {"u", kMe}}));
        const struct {
            std::string Nr, Name;
            int Active;
        } groups[] = {
            {kAdvice, "Beratung", 1}, {kAssembly, "Montage", 1}, {kRetired, "Altgruppe", 0}, {kFree, "Zusatz", 1}};
        for (const auto& g : groups) {
            THLDBParams p = THLDBParams::Texts({{"nr", g.Nr}, {"n", g.Name}});
            p.Add("a", Variant(g.Active));
            Exec("insert into pricegroups (pricegroup_nr, pricegroupname, active, comment) values (:nr, :n, :a, '')",
                 p);
        }
        const struct {
            std::string Nr, Group;
            std::int64_t Raw;
            bool Deleted;
        } rates[] = {{kAdviceRate, kAdvice, 955000, false},
                     {kRetiredRate, kRetired, 100000, false},
                     {kDeletedRate, kAssembly, 500000, true}};
        // Raw carries four decimals: 955000 is 95,50 and 100000 is 10,00. A rate counts as deleted
        // once storniert holds a date; the others get an explicit null, because the one statement
        // binds :st for both kinds.
        for (const auto& r : rates) {
            THLDBParams p = THLDBParams::Texts({{"nr", r.Nr}, {"v", kVersion}, {"g", r.Group}, {"u", kMe}});
            p.Add("price", Variant(Currency::FromRaw(r.Raw)));
            p.SetDateTime("c", EncodeDate(2026, 1, 5));
            if (r.Deleted)
                p.SetDateTime("st", EncodeDate(2026, 1, 6));
            else
                p.Add("st", Variant());
            Exec("insert into pricegrouprates (pricegrouprate_nr, pricetable_nr, pricegroup_nr, priceperunit, "
                 "billingunit, priceperday, fulltimestampmode, fulltimestampthreshold, priceperdaythreshold, "
                 "creator_nr, date_created, storniert) values (:nr, :v, :g, :price, 60, 0, 0, 0, 0, :u, :c, :st)",
                 p);
        }
        Commit();
        AttachList();
    }
    // Takes the top-level rows in the order of the tree, so a comparison with a vector checks the
    // sorting too.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const auto& child : fCore.Nodes().Root().Children) out.push_back(child->Values[hlpgrcPricegroupname]);
        return out;
    }
    std::vector<std::string> Offered() {
        std::vector<std::string> names;
        for (const auto& [nr, name] : fBinding.OfferedPricegroups(fCore)) names.push_back(name);
        return names;
    }
};

TEST_P(PricegroupRatesDB, TheRatesOfTheVersionByTheFilters) {
    if (IsSkipped()) GTEST_SKIP();
    // The status filter goes by the active flag of the group, not by the rate: Altgruppe is stored
    // with active 0. The last text would match every rate if it were pasted into the statement;
    // bound as a value it is a name no group has, and the read still succeeds with an empty list.
    const struct {
        const char* Name;
        THLPricetableDaysFilterStatus Status;
        const char* Text;
        std::vector<std::string> Rows;
    } cases[] = {
        {"all, by name", hlfspgAll, "", {"Altgruppe", "Beratung"}},
        {"active groups", hlfspgActiveOnly, "", {"Beratung"}},
        {"inactive groups", hlfspgInactiveOnly, "", {"Altgruppe"}},
        {"name filter in any case", hlfspgAll, "RAT", {"Beratung"}},
        {"a filter text is bound", hlfspgAll, "' or 1=1 --", {}},
    };
    for (const auto& c : cases) {
        fBinding.FilterStatus = c.Status;
        fBinding.FilterText = c.Text;
        ASSERT_TRUE(fCore.Read()) << c.Name;
        EXPECT_EQ(Names(), c.Rows) << c.Name;
    }
    // The last case left an empty list; without this reset and a new read the lookups below would
    // find no node.
    fBinding.FilterStatus = hlfspgAll;
    fBinding.FilterText.clear();
    ASSERT_TRUE(fCore.Read());
    const THLTreeNode* advice = fCore.Nodes().Find(kAdviceRate);
    ASSERT_NE(advice, nullptr);
    EXPECT_NE(advice->Values[hlpgrcPricePerUnit].find("95,50"), std::string::npos) << advice->Values[2];
    EXPECT_NE(advice->Values[hlpgrcCreatorname].find("Alt"), std::string::npos) << "the creator of the version";
    // A rate stays listed when its group is inactive, but it is written in grey.
    const auto grey = fCore.CellStyle(*fCore.Nodes().Find(kRetiredRate), 0);
    ASSERT_TRUE(grey.has_value());
    EXPECT_EQ(grey->FontColor, clGray);
}

TEST_P(PricegroupRatesDB, EditsInPlaceNewRatesAndDeletes) {
    if (IsSkipped()) GTEST_SKIP();
    ASSERT_TRUE(fCore.Read());
    // A refusal returns false and leaves its reason in Message. The next accepted edit has to
    // clear it, which is what the check after 12,345 is for.
    EXPECT_FALSE(fBinding.AcceptCellText(fCore, kAdviceRate, hlpgrcPricePerUnit, "-1"));
    EXPECT_EQ(fBinding.Message, "Sie können hier keinen negativen Preis eingeben.");
    EXPECT_EQ(Stored(kAdviceRate, "billingunit"), "60");
    EXPECT_FALSE(fBinding.AcceptCellText(fCore, kAdviceRate, hlpgrcCreatorname, "x")) << "not edited";
    ASSERT_TRUE(fBinding.AcceptCellText(fCore, kAdviceRate, hlpgrcPricePerUnit, "12,345"));
    EXPECT_TRUE(fBinding.Message.empty());
    ASSERT_TRUE(fBinding.AcceptCellText(fCore, kAdviceRate, hlpgrcBillingUnit, "15"));
    ASSERT_TRUE(fBinding.AcceptCellText(fCore, kAdviceRate, hlpgrcFulltimestampmode, "Volle Abrechnungseinheit"));
    THLDBParams p;
    p.Add("nr", Variant(kAdviceRate));
    // Raw units are ten-thousandths, so 12,345 is 123450. Had the price been rounded to cents on
    // its way, the count would be 0. The same row must also hold the 15 and the 1 for the chosen
    // text, so three edits are checked in one query.
    p.Add("price", Variant(Currency::FromRaw(123450)));
    EXPECT_EQ(Count("select count(*) from pricegrouprates where pricegrouprate_nr = :nr and priceperunit = :price and "
                    "billingunit = 15 and fulltimestampmode = 1",
                    p),
              1)
        << "12,345 kept with four decimals";

    std::vector<std::string> offered = Offered();
    EXPECT_NE(std::find(offered.begin(), offered.end(), "Montage"), offered.end()) << "its rate is deleted";
    EXPECT_NE(std::find(offered.begin(), offered.end(), "Zusatz"), offered.end());
    EXPECT_EQ(std::find(offered.begin(), offered.end(), "Beratung"), offered.end()) << "it has a rate";
    EXPECT_EQ(std::find(offered.begin(), offered.end(), "Altgruppe"), offered.end()) << "inactive";
    // NewRate returns the key of the stored rate, empty when it fails, and puts the focus on it;
    // the billing unit starts at 60.
    const std::string added = fBinding.NewRate(fCore, kFree);
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(fCore.FocusedKey(), added);
    EXPECT_EQ(Stored(added, "billingunit"), "60");
    // The range expression is evaluated once, before the first rate of the loop is added. kFree
    // has its rate by now, so of the groups inserted above Montage is left.
    for (const auto& [nr, name] : fBinding.OfferedPricegroups(fCore)) ASSERT_FALSE(fBinding.NewRate(fCore, nr).empty());
    EXPECT_TRUE(Offered().empty()) << "every group has a rate";

    // The node goes, but the row stays in the table with storniert set.
    ASSERT_TRUE(fBinding.DeleteRate(fCore, added));
    EXPECT_EQ(fCore.Nodes().Find(added), nullptr);
    EXPECT_NE(Stored(added, "storniert"), "<null>");
}

TEST_P(PricegroupRatesDB, TheCommandsAndThePrint) {
    if (IsSkipped()) GTEST_SKIP();
    // The lambdas hold rights and printed by reference, so a right inserted later counts for the
    // commands that are already built.
    std::set<std::string> rights = {hlrights::NewPricetables, hlrights::ViewPricetables};
    int printed = 0;
    fCore.Commands = HLPricegroupRatesCommands(
        fBinding, [&](const std::string& r) { return rights.count(r) != 0; }, [&](TqdHLListCore&) { ++printed; });
    ASSERT_TRUE(fCore.Read());
    fCore.SetFocusedKey(kAdviceRate);
    const THLListCommand* del = fCore.FindCommand(pmcpgrDelete);
    const THLListCommand* add = fCore.FindCommand(pmcpgrNewOpenPopupmenu);
    ASSERT_TRUE(del && add);
    EXPECT_TRUE(fCore.CommandEnabled(*add));
    EXPECT_FALSE(fCore.CommandEnabled(*del)) << "no delete right";
    rights.insert(hlrights::DeletePricetables);
    EXPECT_TRUE(fCore.CommandEnabled(*del));
    const std::vector<THLMenuItem> menu = add->Menu(fCore);
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.front().Command, pmcpgrNewFromPricegroup);

    // The scripted dialogs answer with the given button and keep the text of the question. With No
    // the row has to survive; with Yes the same command removes it.
    auto no = std::make_shared<TScriptedDialogs>(HLDialogIdNo);
    HLSetDialogInteraction(no);
    fCore.ExecuteCommand(pmcpgrDelete);
    ASSERT_EQ(no->Texts.size(), 1u);
    EXPECT_EQ(no->Texts.front(), "Wollen Sie den Abrechnungssatz\r\n\r\n\"Beratung\"\r\n\r\nwirklich löschen?");
    EXPECT_NE(fCore.Nodes().Find(kAdviceRate), nullptr);
    HLSetDialogInteraction(std::make_shared<TScriptedDialogs>(HLDialogIdYes));
    fCore.ExecuteCommand(pmcpgrDelete);
    EXPECT_EQ(fCore.Nodes().Find(kAdviceRate), nullptr);
    // The filter command reads the list again by itself. From here on just Altgruppe is listed,
    // and the report below is built from that one row.
    fCore.ExecuteCommand(pmcpgrFilterStatusInactiveOnly);
    EXPECT_EQ(Names(), std::vector<std::string>{"Altgruppe"});
    fCore.ExecuteCommand(pmcpgrPrint);
    EXPECT_EQ(printed, 1);

    std::unique_ptr<THLReport> report = HLPricegroupRatesBuildReport(
        HLPricesPrintColumns(fCore), HLPricegroupRatesPrintDataset(HLPricegroupRatesPrintRows(fCore)),
        HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Template().Name, "PricegroupRates");
    test::TempDir dir("hlpricegroupratesprint");
    ASSERT_TRUE(HLRPExportPDF(report->Prepare(), dir / "rates.pdf", {"Abrechnungssätze", " "}));
    // The error output of pdftotext is dropped, so a failed call shows as texts that are not
    // found. The check for Kommentar would hold on an empty text as well and means something only
    // together with the loop before it.
    const std::string pdf = test::Shell("pdftotext -layout '" + (dir / "rates.pdf") + "' - 2>/dev/null");
    for (const char* expected : {"Abrechnungssätze", "Bezeichnung", "Altgruppe", "60 min", "10,00", "Erstellt von"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
    EXPECT_EQ(pdf.find("Kommentar"), std::string::npos) << "a hidden column is not printed";
}

} // namespace hl::test::prices
