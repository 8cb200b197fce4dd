#pragma once
// The price tables in the time measurement and the amounts of time entries: the rounding rule of a price group's
// rate at the stop, the split of a stopped entry at the day factors, and the amount of an entry priced by a rate.
#include "model/HLFuncsRunningStatus.h"
#include "model/HLFuncsTimestampAmounts.h"
#include "model/prices/HLPrices.h"
#include "model/tests/HLFuncsTimeMeasureFixture.h"

#include "funcs/HLFuncsCurrency.h"

namespace hl::test::timemeasure {

const std::string kTableNr = Id(60), kTableId = Id(61), kGroup = Id(62), kOtherGroup = Id(63);

class PricedTimeMeasure : public TimeMeasure {
protected:
    void SetUp() override {
        TimeMeasure::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        HLInstallPriceServices();
        fSys.ModuleActivePricetables = true;
        THLDBParams t = P({{"nr", Variant(kTableNr)}, {"id", Variant(kTableId)}});
        t.Add("from", Variant::Null(), TFieldType::ftDateTime);
        t.Add("to", Variant::Null(), TFieldType::ftDateTime);
        Exec("insert into pricetables (pricetable_nr, pricetable_id_nr, pricetablename, date_valid_from, "
             "date_valid_to, active, dayfactorsactive, discountpercentage, currency_lcid) values (:nr, :id, 'Tarif', "
             ":from, :to, 1, 1, 0, 1031)",
             t);
        for (const std::string& g : {kGroup, kOtherGroup})
            Exec("insert into pricegroups (pricegroup_nr, pricegroupname, active) values (:g, 'Gruppe', 1)",
                 P({{"g", Variant(g)}}));
        // 20.00 per 15 minutes, rounded up to whole quarters (mode 4, threshold 1).
        Exec("insert into pricegrouprates (pricegrouprate_nr, pricetable_nr, pricegroup_nr, priceperunit, billingunit, "
             "priceperday, fulltimestampmode, fulltimestampthreshold) values (:r, :t, :g, :price, 15, 0, 4, 1)",
             P({{"r", Variant(Id(64))},
                {"t", Variant(kTableNr)},
                {"g", Variant(kGroup)},
                {"price", Variant(Currency::FromInt(20))}}));
        // Monday to Friday from 10:00 to 12:00 at one and a half.
        THLDBParams d = P({{"nr", Variant(Id(65))}, {"t", Variant(kTableNr)}});
        d.SetDateTime("from", EncodeTime(10, 0, 0));
        d.SetDateTime("till", EncodeTime(12, 0, 0));
        Exec("insert into pricetabledays (pricetableday_nr, pricetable_nr, weekday_start, weekday_end, "
             "date_fromtime, date_tilltime, factor, active) values (:nr, :t, 1, 5, :from, :till, 1.5, 1)",
             d);
        Exec("update projects set getpricefrom = 4, accountmode = 2, pricetable_id_nr = :id, fulltimestampmode = 0 "
             "where project_nr = :p",
             P({{"id", Variant(kTableId)}, {"p", Variant(kOther)}}));
        ASSERT_TRUE(HLReadPricetables(C()));
    }
    void TearDown() override {
        HLClearPricetables();
        HLSetTimestampPriceServices(nullptr);
        HLSetCurrencyPriceServices(nullptr);
        TimeMeasure::TearDown();
    }
    void UserGroup(const std::string& group) {
        Exec("update users set pricegroup_nr = :g where user_nr = :u", P({{"g", Variant(group)}, {"u", Variant(kMe)}}));
    }
    std::vector<int> EntryMinutesInOrder() {
        std::vector<int> minutes;
        THLDBQueryPtr q = HLDBOpenSql(C(), "select minutesneeded from times where storniert is null order by fromtime",
                                      THLDBParams(), true);
        for (q->First(); !q->Eof(); q->Next()) minutes.push_back(q->Fields(0).AsInteger());
        return minutes;
    }
};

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
        fSys.ModuleActivePricetables = c.Module;
        UserGroup(c.Group);
        THLStartRequest r;
        r.ProjectNr = kOther;
        r.PricegroupNr = c.Group;
        ASSERT_TRUE(StartProject(Ctx(), r));
        const std::string nr = GetRunningTimesNr(*C(), kMe);
        Wait(minutes(50));
        ASSERT_TRUE(Stop());
        EXPECT_EQ(EntryMinutes(nr), c.Minutes);
    }
}

TEST_P(PricedTimeMeasure, AStoppedEntryIsSplitAtTheDayFactorsWithThePriceTableModuleOn) {
    for (const bool module : {true, false}) {
        SCOPED_TRACE(module ? "module on" : "module off");
        Exec("delete from times");
        Exec("update projects set minutesneeded = 0");
        fSys.ModuleActivePricetables = module;
        UserGroup(kOtherGroup);     // no rounding rule from a rate
        ASSERT_TRUE(Start(kOther)); // Monday 9:00
        Wait(minutes(90));
        ASSERT_TRUE(Stop());
        EXPECT_EQ(EntryMinutesInOrder(), module ? std::vector<int>({60, 30}) : std::vector<int>({90}));
        EXPECT_EQ(ProjectMinutes(kOther), 90) << "the split moves no minutes of the total";
        Clock::SetFixed(system_clock::time_point(sys_days(year(2026) / 3 / 2)) + hours(9));
    }
}

TEST_P(PricedTimeMeasure, TheAmountOfAnEntryComesFromTheRateOfItsPriceGroup) {
    const std::string nr = AddEntry(kOther, At(0), At(50));
    Exec("update times set pricegroup_nr = :g where times_nr = :t", P({{"g", Variant(kGroup)}, {"t", Variant(nr)}}));
    Exec("update projects set roundmode = 1 where project_nr = :p", P({{"p", Variant(kOther)}}));
    EXPECT_EQ(GetTimestampAmount(*C(), 50, nr, true), Currency::FromInt(80)) << "50 minutes as four quarters";
    Clock::SetFixed(system_clock::time_point(sys_days(year(2026) / 3 / 2)) + hours(11));
    EXPECT_EQ(GetTimestampAmount(*C(), 50, nr, true), Currency::FromInt(120)) << "at the day factor of now";
    EXPECT_EQ(GetTimestampAmount(*C(), 50, nr, false), Currency()) << "without the module no price source 4";
    int minutes = 50;
    const THLTimestampAmounts a = CalcTimestampPricesFromPricetable(kTableId, std::string(HLDefaultPricegroupNr),
                                                                    minutes, 2, 0, 0, Now(), 60, Currency());
    EXPECT_EQ(a.External, Currency()) << "the default group has no rate in this table";
    const THLUnitPriceCurrency unit = GetPricetableUnitPrice(kTableId, kGroup, 2, Now());
    EXPECT_EQ(unit.BillingUnit, 15);
    EXPECT_EQ(unit.Price, Currency::FromInt(30));
    EXPECT_EQ(unit.CurrencyLcid, 1031);
}

} // namespace hl::test::timemeasure
