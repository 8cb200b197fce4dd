/*
 * Runs real starts, stops and amount calculations against one small price table, once per database
 * kind that a test file instantiates. The fixture writes the table, its rate and its day factor to
 * the database, ties the project kOther to them and then has the price model read them. The tests
 * vary the module switch, the price group and the fixed clock, and compare the stored minutes or
 * the amount. The price services and the loaded tables outlive a single test, so the teardown has
 * to remove them again.
 */
#pragma once
// The price tables in the time measurement and the amounts of time entries: the rounding rule of a price group's
// rate at the stop, the split of a stopped entry at the day factors, and the amount of an entry priced by a rate.
#include "model/HLFuncsRunningStatus.h"
#include "model/HLFuncsTimestampAmounts.h"
#include "model/prices/HLPrices.h"
#include "model/tests/HLFuncsTimeMeasureFixture.h"

#include "funcs/HLFuncsCurrency.h"
#include "tests/support/HLTestDataBuilder.h"

namespace hl::test::timemeasure {

// A price table has two identifiers: the rate and the day entry refer to its row by kTableNr,
// while the project and the price functions name it by kTableId. Swapping them breaks the link
// between project and rate.
const std::string kTableNr = Id(60), kTableId = Id(61), kGroup = Id(62), kOtherGroup = Id(63);

class PricedTimeMeasure : public TimeMeasure {
protected:
    void SetUp() override {
        TimeMeasure::SetUp();
        // A skip or a fatal failure in the base only leaves the base's own SetUp, so it must be
        // checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        HLInstallPriceServices();
        System([&](TSysConfiguration& written) { written.ModuleActivePricetables = true; });
        TDataBuilder data(C());
        data.Row("pricetables", "pricetable_nr")
            .Key(kTableNr)
            .Set({{"pricetable_id_nr", kTableId},
                  {"pricetablename", "Tarif"},
                  {"date_valid_from", Variant()},
                  {"date_valid_to", Variant()},
                  {"active", 1},
                  {"dayfactorsactive", 1},
                  {"discountpercentage", 0},
                  {"currency_lcid", 1031}})
            .Insert();
        // Both groups exist, but only kGroup gets a rate below; kOtherGroup serves the cases where
        // the price table has no rule to offer.
        for (const std::string& g : {kGroup, kOtherGroup})
            data.Row("pricegroups", "pricegroup_nr").Key(g).Set({{"pricegroupname", "Gruppe"}, {"active", 1}}).Insert();
        // 20.00 per 15 minutes, rounded up to whole quarters (mode 4, threshold 1).
        data.Row("pricegrouprates", "pricegrouprate_nr")
            .Key(Id(64))
            .Set({{"pricetable_nr", kTableNr},
                  {"pricegroup_nr", kGroup},
                  {"priceperunit", Currency::FromInt(20)},
                  {"billingunit", 15},
                  {"priceperday", 0},
                  {"fulltimestampmode", 4},
                  {"fulltimestampthreshold", 1}})
            .Insert();
        // Monday to Friday from 10:00 to 12:00 at one and a half.
        data.Row("pricetabledays", "pricetableday_nr")
            .Key(Id(65))
            .Set({{"pricetable_nr", kTableNr},
                  {"weekday_start", 1},
                  {"weekday_end", 5},
                  {"date_fromtime", Variant::FromDateTime(EncodeTime(10, 0, 0))},
                  {"date_tilltime", Variant::FromDateTime(EncodeTime(12, 0, 0))},
                  {"factor", 1.5},
                  {"active", 1}})
            .Insert();
        // Price source 4 makes the project take its prices from the table. Its own rounding mode
        // is 0, so 50 minutes stay 50 whenever the rate's rule does not apply, which tells the two
        // rules apart.
        Exec("update projects set getpricefrom = 4, accountmode = 2, pricetable_id_nr = :id, fulltimestampmode = 0 "
             "where project_nr = :p",
             P({{"id", Variant(kTableId)}, {"p", Variant(kOther)}}));
        // Must follow the inserts, so that the tables read here include the rows above.
        ASSERT_TRUE(HLReadPricetables(*C()));
    }
    // GoogleTest also calls this when SetUp returned early, so these calls must work without
    // loaded tables or installed services. The base teardown comes last.
    void TearDown() override {
        HLClearPricetables();
        HLSetTimestampPriceServices(nullptr);
        HLSetCurrencyPriceServices(nullptr);
        TimeMeasure::TearDown();
    }
    void UserGroup(const std::string& group) {
        Exec("update users set pricegroup_nr = :g where user_nr = :u", P({{"g", Variant(group)}, {"u", Variant(kMe)}}));
    }
    // Sorted by start time, the parts of a split entry come back in the order they were worked;
    // cancelled entries are left out.
    std::vector<int> EntryMinutesInOrder() {
        std::vector<int> minutes;
        THLDBQueryPtr q = HLDBOpenSql(C(), "select minutesneeded from times where storniert is null order by fromtime",
                                      THLDBParams(), true);
        for (q->First(); !q->Eof(); q->Next()) minutes.push_back(q->Fields(0).AsInteger());
        return minutes;
    }
};

// With the rate's rule, 50 minutes are three full quarters and a part of a fourth, so four
// quarters or 60 minutes are stored.
TEST_P(PricedTimeMeasure, TheStopRoundsByTheRateOfTheEntrysPriceGroup) {
    const struct {
        const char* Name;
        bool Module;
        std::string Group;
        int Minutes;
    } cases[] = {
        {"the rate's rule rounds 50 up to 60 minutes", true, kGroup, 60},
        {"the price-table module off: the project's own rule (none)", false, kGroup, 50},
        {"a price group without a rate: the project's own rule", true, kOtherGroup, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec("delete from times");
        System([&](TSysConfiguration& written) { written.ModuleActivePricetables = c.Module; });
        UserGroup(c.Group);
        THLStartRequest r;
        r.ProjectNr = kOther;
        r.PricegroupNr = c.Group;
        ASSERT_TRUE(StartProject(Ctx(), r));
        // Fetched while the entry is still the running one, so that its minutes can be read by key
        // after the stop.
        const std::string nr = GetRunningTimesNr(*C(), kMe);
        Wait(minutes(50));
        ASSERT_TRUE(Stop());
        EXPECT_EQ(EntryMinutes(nr), c.Minutes);
    }
}

// The entry runs from 9:00 to 10:30 and the day factor begins at 10:00, which gives parts of 60
// and 30 minutes. With the module off it stays one entry of 90.
TEST_P(PricedTimeMeasure, AStoppedEntryIsSplitAtTheDayFactorsWithThePriceTableModuleOn) {
    for (const bool module : {true, false}) {
        SCOPED_TRACE(module ? "module on" : "module off");
        Exec("delete from times");
        // The project total is checked in each pass; without the reset the second pass would add
        // its 90 minutes to those of the first.
        Exec("update projects set minutesneeded = 0");
        System([&](TSysConfiguration& written) { written.ModuleActivePricetables = module; });
        UserGroup(kOtherGroup);     // no rounding rule from a rate
        ASSERT_TRUE(Start(kOther)); // Monday 9:00
        Wait(minutes(90));
        ASSERT_TRUE(Stop());
        EXPECT_EQ(EntryMinutesInOrder(), module ? std::vector<int>({60, 30}) : std::vector<int>({90}));
        EXPECT_EQ(ProjectMinutes(kOther), 90) << "the split moves no minutes of the total";
        // The wait has moved the clock to 10:30. The second pass must again start on Monday at
        // 9:00.
        Clock::SetFixed(system_clock::time_point(sys_days(year(2026) / 3 / 2)) + hours(9));
    }
}

TEST_P(PricedTimeMeasure, TheAmountOfAnEntryComesFromTheRateOfItsPriceGroup) {
    const std::string nr = AddEntry(kOther, At(0), At(50));
    Exec("update times set pricegroup_nr = :g where times_nr = :t", P({{"g", Variant(kGroup)}, {"t", Variant(nr)}}));
    Exec("update projects set roundmode = 1 where project_nr = :p", P({{"p", Variant(kOther)}}));
    EXPECT_EQ(GetTimestampAmount(*C(), 50, nr, true, &Sys()), Currency::FromInt(80)) << "50 minutes as four quarters";
    // Only the clock changes, to a time inside the 10:00 to 12:00 window, and the same entry goes
    // from 80 to 80 x 1.5 = 120. The time of the calculation picks the factor, not the time of the
    // entry.
    Clock::SetFixed(system_clock::time_point(sys_days(year(2026) / 3 / 2)) + hours(11));
    EXPECT_EQ(GetTimestampAmount(*C(), 50, nr, true, &Sys()), Currency::FromInt(120)) << "at the day factor of now";
    EXPECT_EQ(GetTimestampAmount(*C(), 50, nr, false, &Sys()), Currency()) << "without the module no price source 4";
    int minutes = 50;
    const THLTimestampAmounts a = CalcTimestampPricesFromPricetable(
        kTableId, std::string(HLDefaultPricegroupNr), minutes, 2, 0, 0, Now(), 60, Currency(), &Sys(), C());
    EXPECT_EQ(a.External, Currency()) << "the default group has no rate in this table";
    // Relies on the clock still standing at 11:00: the unit price is 20 x 1.5 = 30 per 15 minutes.
    const THLUnitPriceCurrency unit = GetPricetableUnitPrice(kTableId, kGroup, 2, Now(), &Sys(), C());
    EXPECT_EQ(unit.BillingUnit, 15);
    EXPECT_EQ(unit.Price, Currency::FromInt(30));
    EXPECT_EQ(unit.CurrencyLcid, 1031);
}

} // namespace hl::test::timemeasure
