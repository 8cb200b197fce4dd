#pragma once
// Amounts and unit prices of time entries with booking archives and price tables (the price tables through a fake
// of the price services).
#include "data/HLFuncsDBCoreQuery.h"
#include "model/HLFuncsTimestampAmounts.h"
#include "model/tests/HLFuncsTimeMeasureFixture.h"

namespace hl::test::timemeasure {

// One rate for every price table and group; keeps what it was asked.
class TFakePrices : public THLTimestampPriceServices {
public:
    bool PricegroupRate(const std::string& pricetable, const std::string& group, TDateTime at,
                        THLUnitPriceCurrency& rate, const TSysConfiguration*, THLADConnection&) override {
        Pricetable = pricetable;
        Group = group;
        At = at;
        if (!HasRate) return false;
        rate = Rate;
        return true;
    }
    std::string PricetableFromHierarchy(const std::string& client, const std::string& parent,
                                        const std::string& project, const TSysConfiguration*) override {
        for (const std::string* id : {&project, &parent, &client})
            if (!id->empty()) return *id;
        return "system";
    }
    bool HasRate = true;
    THLUnitPriceCurrency Rate{15, Currency::FromInt(20), 1031};
    std::string Pricetable, Group;
    TDateTime At = 0;
};

class TimestampAmounts : public TimeMeasure {
protected:
    void SetUp() override {
        TimeMeasure::SetUp();
        fPrices = std::make_shared<TFakePrices>();
        HLSetTimestampPriceServices(fPrices);
    }
    void TearDown() override {
        HLSetTimestampPriceServices(nullptr);
        TimeMeasure::TearDown();
    }
    std::shared_ptr<TFakePrices> fPrices;
};

const std::string kArchive = Id(90), kTable = Id(91), kGroup = Id(92);

TEST_P(TimestampAmounts, AnEntryIsPricedByItsArchiveItsPriceTableOrItsPriceSettings) {
    THLPriceSettings own; // the project's own unit 15 at 20.00; the user's internal 30.00 an hour
    own.BillingUnitP = 15;
    own.PricePerBillingUnitP = Currency::FromInt(20);
    own.PricePerBillingUnitInternalUser = Currency::FromInt(30);
    THLPriceSettings fromTable = own;
    fromTable.GetPriceFromP = 4;
    fromTable.PricePerBillingUnitP = Currency::FromInt(999);
    const struct {
        const char* Name;
        std::string Archive;
        THLPriceSettings Prices;
        bool Module;
        std::string Table, Group;
        int Roundmode;
        int Minutes;     // after the call
        double External; // amounts after the call
        double Internal;
        std::string AskedGroup; // what the price table was asked for ("" not asked)
    } cases[] = {
        {"an archived entry keeps its archived totals", kArchive, own, true, kTable, kGroup, 1, 50, 12.5, 7.25, ""},
        {"the empty identifier is no archive", kEmpty, own, false, "", "", 1, 60, 80, 25, ""},
        {"own prices rounded up to the unit", "", own, false, "", "", 1, 60, 80, 25, ""},
        {"own prices unrounded", "", own, false, "", "", 0, 50, 66.6667, 25, ""},
        {"the price table's rate with price source 4", "", fromTable, true, kTable, kGroup, 1, 60, 80, 25, kGroup},
        {"no price group: the default group", "", fromTable, true, kTable, "", 0, 50, 66.6667, 25,
         "{09A384F6-B273-4D18-A575-C65984B09EB3}"},
        {"the module off: the price settings, source 4 unknown there", "", fromTable, false, kTable, kGroup, 1, 60, 0,
         25, ""},
        {"no price table: the price settings", "", fromTable, true, "", kGroup, 1, 60, 0, 25, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fPrices->Group.clear();
        THLTimestampAmountInput in;
        in.BookingarchiveNr = c.Archive;
        in.ArchivedExternal = Currency::FromRaw(125000);
        in.ArchivedInternal = Currency::FromRaw(72500);
        in.Prices = c.Prices;
        in.Accountmode = 2;
        in.Roundmode = c.Roundmode;
        in.ModulePricetables = c.Module;
        in.PricetableIdNr = c.Table;
        in.PricegroupNr = c.Group;
        in.Date = EncodeDateTime(2026, 3, 2, 10, 0, 0);
        int minutes = 50;
        const THLTimestampAmounts a = CalcTimestampAmounts(in, minutes, &Sys(), C());
        EXPECT_EQ(minutes, c.Minutes);
        EXPECT_EQ(a.External, Currency::FromDouble(c.External));
        EXPECT_EQ(a.Internal, Currency::FromDouble(c.Internal));
        EXPECT_EQ(fPrices->Group, c.AskedGroup);
        if (!c.AskedGroup.empty()) {
            EXPECT_EQ(fPrices->Pricetable, kTable);
        }
    }
}

TEST_P(TimestampAmounts, PriceTableAmountsFollowTheAccountModeAndTheEntryState) {
    const struct {
        const char* Name;
        int Accountmode, State, UserUnit;
        bool HasRate;
        double External, Internal;
    } cases[] = {
        {"billed", 2, 0, 60, true, 80, 25},
        {"state 1: cost but no amount", 2, 1, 60, true, 0, 25},
        {"account mode 1: cost only", 1, 0, 60, true, 0, 25},
        {"account mode 0: nothing", 0, 0, 60, true, 0, 0},
        {"a user billing unit of 0 counts as 60", 2, 0, 0, true, 80, 25},
        {"no rate in the table: unit 60 at 0", 2, 0, 60, false, 0, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fPrices->HasRate = c.HasRate;
        int minutes = 50;
        const THLTimestampAmounts a = CalcTimestampPricesFromPricetable(
            kTable, kGroup, minutes, c.Accountmode, c.State, 1, Now(), c.UserUnit, Currency::FromInt(30), &Sys(), C());
        EXPECT_EQ(a.External, Currency::FromDouble(c.External));
        EXPECT_EQ(a.Internal, Currency::FromDouble(c.Internal));
    }
    fPrices->HasRate = true;
    const THLUnitPriceCurrency unit = GetPricetableUnitPrice(kTable, kGroup, 1, Now(), &Sys(), C());
    EXPECT_EQ(unit.BillingUnit, 60) << "account mode 1 has no external price";
    EXPECT_EQ(unit.Price, Currency());
    const THLUnitPriceCurrency billed = GetPricetableUnitPrice(kTable, kGroup, 2, Now(), &Sys(), C());
    EXPECT_EQ(billed.BillingUnit, 15);
    EXPECT_EQ(billed.Price, Currency::FromInt(20));
    EXPECT_EQ(billed.CurrencyLcid, 1031);
}

TEST_P(TimestampAmounts, TheUnitPriceOfARowUsesTheColumnsItHas) {
    const TDateTime from = EncodeDateTime(2026, 3, 2, 18, 30, 0);
    const struct {
        const char* Name;
        std::string Columns; // a select list over the bound values
        bool Module;
        int Unit;
        double Price;
        int Currency;
        bool AskedTable;
    } cases[] = {
        {"an archived row",
         "'" + kArchive +
             "' as bookingarchive_nr, 30 as ba_billingunit_extern, 45.5 as "
             "ba_priceperunit_extern, 2055 as ba_currency_lcid_extern, 4 as GetPriceFromP, '" +
             kGroup + "' as pricegroup_nr, '" + kTable + "' as project_pricetable_id_nr",
         true, 30, 45.5, 2055, false},
        {"a price-table row",
         "'" + kEmpty + "' as bookingarchive_nr, 2 as accountmode, 4 as GetPriceFromP, '" + kGroup +
             "' as pricegroup_nr, '" + kTable + "' as project_pricetable_id_nr, :from as FromTime",
         true, 15, 20, 1031, true},
        {"without the price-table column the price settings",
         "2 as accountmode, 4 as GetPriceFromP, '" + kGroup + "' as pricegroup_nr, 1031 as currency_lcid", true, 60, 0,
         1031, false},
        {"the module off",
         "2 as accountmode, 4 as GetPriceFromP, '" + kGroup + "' as pricegroup_nr, '" + kTable +
             "' as project_pricetable_id_nr",
         false, 60, 0, 0, false},
        {"the project's own price",
         "2 as accountmode, 0 as GetPriceFromP, 15 as BillingUnitP, 20 as "
         "PricePerBillingUnitP, 756 as currency_lcid",
         true, 15, 20, 756, false},
        {"the main project's price",
         "2 as accountmode, 1 as GetPriceFromP, 0 as GetPriceFromMP, 30 as "
         "BillingUnitMP, 40 as PricePerBillingUnitMP",
         true, 30, 40, 0, false},
        {"the user's price, unit 0 counting as 60",
         "2 as accountmode, 2 as GetPriceFromP, 0 as BillingUnitUser, 90 "
         "as PricePerBillingUnitUser",
         true, 60, 90, 0, false},
        {"not billed", "1 as accountmode, 0 as GetPriceFromP, 15 as BillingUnitP, 20 as PricePerBillingUnitP", true, 60,
         0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fPrices->Pricetable.clear();
        THLDBParams p;
        if (c.Columns.find(":from") != std::string::npos) p.SetDateTime("from", from);
        THLDBQueryPtr q = HLDBOpenSql(C(), "select " + c.Columns, p, true);
        q->First();
        const THLUnitPriceCurrency u = GetTimestampUnitPricesFromDataset(*q, c.Module, &Sys(), C());
        EXPECT_EQ(u.BillingUnit, c.Unit);
        EXPECT_EQ(u.Price, Currency::FromDouble(c.Price));
        EXPECT_EQ(u.CurrencyLcid, c.Currency);
        EXPECT_EQ(!fPrices->Pricetable.empty(), c.AskedTable);
        if (c.AskedTable) {
            EXPECT_EQ(fPrices->Pricetable, kTable);
            EXPECT_NEAR(fPrices->At, from, 1.0 / 86400);
        }
    }
}

} // namespace hl::test::timemeasure
