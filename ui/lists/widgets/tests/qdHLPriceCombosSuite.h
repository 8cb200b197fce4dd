#pragma once
// The price-group list on a database at the program's level: nothing while price tables are not allowed, the
// groups that have a rate in the price table, and the hint with the price table and its factor on the item's date;
// a list given a context offers them by the switch its window opened with and its user's rights, whoever logged in to
// the program since.
#include "ui/lists/widgets/qdHLSQLComboBox.h"

#include "data/HLDBRightNames.h"
#include "tests/support/HLTestDesktopContext.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsCurrency.h"
#include "model/prices/HLPrices.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hl::test::lists {

using patchlevel::Id;

class PriceCombos : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        HLInstallPriceServices();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fStart = std::make_unique<TProgramStart>(*C());
        fStart->WriteSystemSettings([](TSysConfiguration& s) { s.ModuleActivePricetables = true; });
        // a user with the administrator flag, and one whose own group gives him the rights of a case
        TDataBuilder(C()).User().Key(kAdmin).LastName("Admin").Set({{"active", 1}, {"admin", 1}}).Insert();
        TDataBuilder(C()).User().Key(kUser).LastName("Preise").Set({{"active", 1}}).Insert();
    }
    // The context of a window in which the user logged in, his group holding "Preislisten anzeigen" or not.
    THLDesktopContext UserContext(bool right) {
        SetOwnRights(C(), kUser,
                     right ? std::vector<std::string>{hlrights::ViewPricetables} : std::vector<std::string>{});
        return fStart->Context(kUser);
    }
    void TearDown() override {
        HLClearPricetables();
        HLSetCurrencyPriceServices(nullptr);
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

    // A price table valid in 2026 with rates of two price groups.
    void InsertPricetable() {
        THLDBParams table;
        table.Add("nr", Variant(Id(1)));
        table.Add("id", Variant(Id(2)));
        table.SetDateTime("from", EncodeDate(2026, 1, 1));
        table.SetDateTime("to", EncodeDate(2026, 12, 31));
        Exec("insert into pricetables (pricetable_nr,pricetable_id_nr,pricetablename,date_valid_from,date_valid_to,"
             "active,dayfactorsactive,discountpercentage,currency_lcid) values (:nr,:id,'Handwerk',:from,:to,1,1,0,"
             "1031)",
             table);
        for (int n : {11, 12, 13}) {
            THLDBParams group;
            group.Add("nr", Variant(Id(n)));
            group.Add("name", Variant("Gruppe " + std::to_string(n)));
            Exec("insert into pricegroups (pricegroup_nr,pricegroupname,active) values (:nr,:name,1)", group);
            if (n == 13) continue; // no rate in the price table
            THLDBParams rate;
            rate.Add("nr", Variant(Id(20 + n)));
            rate.Add("table", Variant(Id(1)));
            rate.Add("group", Variant(Id(n)));
            Exec("insert into pricegrouprates (pricegrouprate_nr,pricetable_nr,pricegroup_nr,priceperunit,"
                 "billingunit,priceperday) values (:nr,:table,:group,50,60,0)",
                 rate);
        }
        ASSERT_TRUE(HLReadPricetables(*C()));
    }

    const std::string kAdmin = Id(90), kUser = Id(91);
    std::unique_ptr<TProgramStart> fStart;
};

TEST_P(PriceCombos, GroupsOfThePriceTableAndTheHint) {
    const TDateTime monday = EncodeDate(2026, 3, 2) + EncodeTime(10, 0, 0, 0);
    InsertPricetable();
    if (HasFatalFailure()) return;

    THLPricegroupPickerCombobox combo;
    combo.Core().Connection = C();
    combo.SetPricetable_id_Nr(Id(2));
    combo.Open();
    EXPECT_EQ(combo.count(), 0); // nobody (no context) may see price tables

    combo.Core().Context = std::make_shared<const THLDesktopContext>(UserContext(false));
    combo.Open();
    EXPECT_EQ(combo.count(), 0) << "the context's user without the right sees none";
    combo.Core().Context = fStart->ContextPtr(kAdmin);
    combo.SetItemdatetime(monday);
    combo.Open();
    ASSERT_EQ(combo.count(), 2);
    combo.SetPricegroup_Nr(Id(12));
    EXPECT_EQ(combo.currentText().toStdString(), "Gruppe 12");
    const std::string name = HLGetPricetablename(Id(2), true, monday, *C());
    EXPECT_FALSE(name.empty());
    const std::string factor = HLGetPricetableDayInfo(Id(2), monday, *C());
    EXPECT_EQ(combo.toolTip().toStdString(),
              name + "\nFaktor: " + (factor.empty() ? std::string("< nicht gefunden >") : factor));

    combo.SetPricetable_id_Nr(Id(99));
    EXPECT_EQ(combo.toolTip().toStdString(), "[unbekannt]\nFaktor: < nicht gefunden >");
}

// The lists given a context: the price-table switch of the program when its window opened and its user's right
// "Preislisten anzeigen" decide, not who logged in to the program after it (an administrator or nobody) nor the
// program's settings changed since.
TEST_P(PriceCombos, ThePriceListsOfTheContextsUser) {
    InsertPricetable();
    if (HasFatalFailure()) return;
    const struct {
        const char* Name;
        bool ProgramAdmin, ProgramSwitch, Right, Switch;
        int Groups, Tables; // the entries of the price-group and the price-table list
    } cases[] = {
        {"the right, nobody logged in since, the program's switch off since", false, false, true, true, 2, 2},
        {"the right, the program's administrator since", true, true, true, true, 2, 2},
        {"no right, the program's administrator since", true, true, false, true, 0, 0},
        {"the right, the switch off when the window opened", true, true, true, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto writeSwitch = [this](bool on) {
            fStart->WriteSystemSettings([on](TSysConfiguration& s) { s.ModuleActivePricetables = on; });
        };
        writeSwitch(c.Switch);
        const auto context = std::make_shared<const THLDesktopContext>(UserContext(c.Right));
        writeSwitch(c.ProgramSwitch);
        if (c.ProgramAdmin) (void)fStart->Context(kAdmin);
        THLPricegroupPickerCombobox groups; // no connection of its own: the context's
        groups.Core().Context = context;
        groups.SetPricetable_id_Nr(Id(2));
        groups.Open();
        EXPECT_EQ(groups.count(), c.Groups);
        THLPricetablePickerCombobox tables;
        tables.Core().Context = context;
        tables.SetItemdate(EncodeDate(2026, 3, 2));
        tables.Open();
        EXPECT_EQ(tables.count(), c.Tables);
        if (c.Tables > 0) {
            EXPECT_NE(tables.itemText(1).toStdString().find("Handwerk"), std::string::npos) << "the table valid then";
        }
    }
}

} // namespace hl::test::lists
