/*
 * Reads the running time entry, and derives sums, amounts and end dates from entry, project and
 * user rows, on a real database. A test lets the fixture start or insert entries, changes rows by
 * SQL, moves the test clock with Wait and compares what the readers return. The clock stands on
 * Monday, 2 March 2026, and the expected period sums rest on that day. The tests are parameterised
 * by database kind and instantiated by the sources that include this header.
 */
#pragma once
// The running-entry status, the user totals, the amount of an entry and the project end estimate on a database at
// the program's level.
#include "model/HLFuncsRunningStatus.h"
#include "model/HLFuncsTimestampAmounts.h"
#include "model/tests/HLFuncsTimeMeasureFixture.h"

namespace hl::test::timemeasure {

class RunningStatus : public TimeMeasure {
protected:
    THLRunningStatus Read(const THLStatusOptions& options = THLStatusOptions()) {
        THLRunningStatus st;
        EXPECT_TRUE(ReadUserStatus(*C(), kMe, options, st));
        return st;
    }
};

// The pause call is a switch: the first call begins the pause, the second ends it and books its
// minutes. Over 32 clock minutes, 10 are worked, 20 paused and 2 worked again, so the entry stands
// at 12.
TEST_P(RunningStatus, APauseInProgressStopsTheElapsedMinutes) {
    ASSERT_TRUE(Start(kSub, kTask));
    Wait(minutes(10));
    EXPECT_EQ(Read().activetimestamptotal, 10);
    ASSERT_TRUE(PauseRunningTimestamp(Ctx(), false));
    Wait(minutes(15));
    THLRunningStatus st = Read();
    EXPECT_EQ(st.activetimestamptotal, 10);
    EXPECT_EQ(st.activetimestamppause, 0);
    EXPECT_NE(st.activetimestamppausesince, 0);
    Wait(minutes(5));
    EXPECT_EQ(Read().activetimestamptotal, 10);
    ASSERT_TRUE(PauseRunningTimestamp(Ctx(), false));
    Wait(minutes(2));
    st = Read();
    EXPECT_EQ(st.activetimestamptotal, 12);
    EXPECT_EQ(st.activetimestamppause, 20);
    EXPECT_EQ(st.activeproject_nr, kSub);
    EXPECT_EQ(st.activeparentproject_nr, kMain);
    EXPECT_FALSE(st.activeprojectIsMainproject);
    EXPECT_EQ(st.activetodo_nr, kTask);
    EXPECT_EQ(st.activetodosubject, "Prüfen & ändern");
}

TEST_P(RunningStatus, ATaskLessEntryReadsNoTaskFigures) {
    ASSERT_TRUE(Start(kMain));
    THLRunningStatus st = Read();
    EXPECT_TRUE(st.activetodo_nr.empty());
    EXPECT_TRUE(st.activetodosubject.empty());
    EXPECT_EQ(st.TodoMinutesNeededTotal, 0);
    EXPECT_TRUE(st.activeprojectIsMainproject);
    EXPECT_EQ(st.activeprojectaccountmode, 2);
    THLRunningStatus none;
    // Set before the read to show that the reader leaves this flag alone even where it finds no
    // entry for the user.
    none.IsIdlePause = true;
    EXPECT_TRUE(ReadUserStatus(*C(), kAnna, THLStatusOptions(), none));
    EXPECT_TRUE(none.activetimes_nr.empty());
    EXPECT_TRUE(none.IsIdlePause) << "kept across a read";
    EXPECT_FALSE(ReadUserStatus(*C(), "' or 1=1 --", THLStatusOptions(), none));
}

// Sunday 1 March falls into the month but not into the week, which begins on Monday: the week
// stays at 30, the month is 30 + 45 = 75. The year is not cut off at today, so the April entry
// counts too: 75 + 40 = 115.
TEST_P(RunningStatus, SumsCountFinishedEntriesOfTheirPeriod) {
    const TDateTime today = Date();
    const struct {
        TDateTime From;
        int Minutes;
        std::string Project;
    } entries[] = {
        {today + EncodeTime(7, 0, 0), 30, kMain},
        {today - 1 + EncodeTime(7, 0, 0), 45, kSub}, // Sunday: last week, this month
        {EncodeDate(2026, 4, 1) + 0.3, 40, kMain},   // next month
        {EncodeDate(2026, 2, 27) + 0.3, 25, kOther}, // last month
    };
    for (const auto& e : entries) {
        const std::string nr = AddEntry(e.Project, e.From, e.From + e.Minutes / 1440.0);
        Exec("update times set minutesneeded = :m where times_nr = :n",
             P({{"m", Variant(e.Minutes)}, {"n", Variant(nr)}}));
    }
    // With accountmode 0 the 25 minutes of kOther stay out of the sums: year and total give 115
    // and not 140, although 27 February lies in 2026.
    Exec("update projects set accountmode = 0 where project_nr = :p", P({{"p", Variant(kOther)}}));
    const struct {
        const char* Name;
        int Period;
        std::string Project;
        int Minutes;
    } cases[] = {
        {"today", 1, "", 30},
        {"this week", 2, "", 30},
        {"this month", 3, "", 75},
        {"this year", 4, "", 115},
        {"all", 0, "", 115},
        {"the sub-project", 0, kSub, 45},
        {"an unknown period is today", 9, "", 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(GetUserMinutesNeeded(*C(), kMe, c.Period, {}, {}, c.Project), c.Minutes);
    }
    // The fifth argument takes a main project and adds its sub-projects, 30 + 40 + 45. The sixth,
    // used in the loop, counts one project alone, 45 for kSub.
    EXPECT_EQ(GetUserMinutesNeeded(*C(), kMe, 0, {}, kMain), 115) << "the main project with its sub-project";
    ASSERT_TRUE(Start(kMain));
    const THLRunningStatus st = Read();
    EXPECT_EQ(st.UserMinutesNeededToday, 30);
    EXPECT_EQ(st.UserMinutesNeededMonth, 75);
    EXPECT_EQ(st.ProjectMinutesNeededDay, 30);
    EXPECT_EQ(st.MainProjectMinutesNeededtotal, 115);
}

TEST_P(RunningStatus, TheBackgroundReaderUsesAConnectionOfItsOwn) {
    ASSERT_TRUE(Start(kSub, kTask));
    Wait(minutes(7));
    const THLRunningStatus direct = Read();
    int opened = 0;
    auto future = HLBLActiveUserStatusReadThread(
        [&] {
            ++opened;
            return OpenSecond();
        },
        kMe, THLStatusOptions(), THLRunningStatus());
    // get() waits for the reader. The factory writes opened through a reference, so it may only be
    // read after this line.
    const THLRunningStatus st = future.get();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(st.activetimes_nr, direct.activetimes_nr);
    EXPECT_EQ(st.activetimestamptotal, 7);
    EXPECT_EQ(st.activetodosubject, direct.activetodosubject);
    // A factory that yields no connection does not fail at the launch; the exception comes out at
    // get(), where the caller has to expect it.
    auto failing = HLBLActiveUserStatusReadThread([] { return std::unique_ptr<THLADConnection>(); }, kMe,
                                                  THLStatusOptions(), THLRunningStatus());
    EXPECT_THROW(failing.get(), Exception);
}

// Names the price groups and the price tables; a price table of the project, its main project or its client.
class TNamedPrices : public THLTimestampPriceServices {
public:
    std::string PricegroupName(const std::string& nr, THLADConnection&) override {
        return nr == Group ? "Meister" : std::string();
    }
    // The nearest level wins: the project's own table, then the main project's, then the client's.
    // Empty ids are passed over, and an empty result means no table.
    std::string PricetableFromHierarchy(const std::string& client, const std::string& parent,
                                        const std::string& project, const TSysConfiguration*) override {
        for (const std::string* id : {&project, &parent, &client})
            if (!id->empty() && !HLCheckGuidEmpty(*id)) return *id;
        return std::string();
    }
    bool PricetableNameAndCurrency(const std::string& id, TDateTime, std::string& name, int& currency,
                                   THLADConnection&) override {
        if (id != Table) return false;
        name = "Tarif 2026";
        currency = 1031;
        return true;
    }
    std::string Group, Table;
};

TEST_P(RunningStatus, PriceGroupAndPriceTableNamesWithPriceTables) {
    auto prices = std::make_shared<TNamedPrices>();
    prices->Group = Id(81);
    prices->Table = Id(82);
    HLSetTimestampPriceServices(prices);
    System([&](TSysConfiguration& written) { written.ModuleActivePricetables = true; });
    Exec("update projects set pricetable_id_nr = :t where project_nr = :p",
         P({{"t", Variant(prices->Table)}, {"p", Variant(kMain)}}));
    struct TCase {
        bool WithPricetables;
        int GetPriceFrom;
        std::string Group, GroupName, Table, TableName, Currency;
    };
    // Without the option not even the price group is read. With it the group is read, but
    // getpricefrom 0 leaves the table out, while 4 has it looked up through the hierarchy.
    const std::vector<TCase> cases = {
        {false, 4, "", "", "", "", ""},
        {true, 0, Id(81), "Meister", "", "", ""},
        {true, 4, Id(81), "Meister", Id(82), "Tarif 2026", "1031"},
    };
    THLStartRequest r;
    r.ProjectNr = kSub; // its price table comes from the main project
    r.PricegroupNr = Id(81);
    ASSERT_TRUE(StartProject(Ctx(), r));
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.WithPricetables << " " << c.GetPriceFrom);
        // The project is changed while the same entry runs on, so the reader has to take
        // getpricefrom from the project row at each read, not from the entry's start.
        Exec("update projects set getpricefrom = :g where project_nr = :p",
             P({{"g", Variant(c.GetPriceFrom)}, {"p", Variant(kSub)}}));
        THLStatusOptions o;
        o.WithPricetables = c.WithPricetables;
        const THLRunningStatus st = Read(o);
        EXPECT_EQ(st.activepricegroup_nr, c.Group);
        EXPECT_EQ(st.activepricegroupname, c.GroupName);
        EXPECT_EQ(st.activepricetable_id_nr, c.Table);
        EXPECT_EQ(st.activepricetablename, c.TableName);
        if (!c.Currency.empty()) {
            EXPECT_EQ(st.ActiveClientCurrency_Lcid, c.Currency);
        }
    }
    HLSetTimestampPriceServices(nullptr);
}

// 50 minutes are 3.33 units of 15. Roundmode 1 rounds them up to 4 units, 4 x 20 = 80; with
// roundmode 0 the fraction counts, 3.3333 x 20 = 66.6667. Accountmode 0 and an unknown entry both
// give a zero amount.
TEST_P(RunningStatus, TheAmountOfAnEntryFollowsItsProjectsPrices) {
    Exec("update projects set billingunit = 15, priceperbillingunit = 20, roundmode = 1, getpricefrom = 0 where "
         "project_nr = :p",
         P({{"p", Variant(kMain)}}));
    const std::string nr = AddEntry(kMain, At(-50), At(0));
    EXPECT_EQ(GetTimestampAmount(*C(), 50, nr, false, &Sys()), Currency::FromInt(80));
    Exec("update projects set roundmode = 0 where project_nr = :p", P({{"p", Variant(kMain)}}));
    EXPECT_EQ(GetTimestampAmount(*C(), 50, nr, false, &Sys()), Currency::FromDouble(66.6667));
    Exec("update projects set accountmode = 0 where project_nr = :p", P({{"p", Variant(kMain)}}));
    EXPECT_EQ(GetTimestampAmount(*C(), 50, nr, false, &Sys()), Currency());
    EXPECT_EQ(GetTimestampAmount(*C(), 50, Id(998), false, &Sys()), Currency());
}

// Working time is used up day by day, and the begin is the first day. 17 hours at 8 a day are 8 +
// 8 + 1, so the third day: from Friday that is Sunday with weekends counted in (+2) and Tuesday
// without them (+4).
TEST_P(RunningStatus, TheProjectEndFollowsThePlannedHours) {
    const TDateTime monday = EncodeDate(2026, 3, 2), friday = EncodeDate(2026, 3, 6);
    const struct {
        const char* Name;
        double HoursDay;
        int DaysWeek, Minutes;
        TDateTime Begin;
        bool Weekends;
        TDateTime End; // 0: refused
    } cases[] = {
        {"an hour ends on the begin day", 8, 5, 60, monday, true, monday},
        {"17 hours take two more days", 8, 5, 17 * 60, monday, true, monday + 2},
        {"over a weekend counted in", 8, 5, 17 * 60, friday, true, friday + 2},
        {"over a weekend left out", 8, 5, 17 * 60, friday, false, friday + 4},
        {"no planned hours", 0, 5, 60, monday, true, 0},
        {"no working days", 8, 0, 60, monday, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THLDBParams p = P({{"u", Variant(kAnna)}, {"d", Variant(c.DaysWeek)}});
        p.Add("h", Variant(c.HoursDay));
        Exec("update users set hoursdayplan = :h, daysweek = :d where user_nr = :u", p);
        // The first answer decides whether weekends count. The list is replaced for each case, so
        // answers left over from a refused case cannot reach the next one.
        fDialogs->Answers = {c.Weekends ? HLDialogIdYes : HLDialogIdNo, HLDialogIdYes};
        TDateTime end = 0;
        EXPECT_EQ(EstimateProjectEnd(*C(), nullptr, kAnna, c.Minutes, c.Begin, end), c.End != 0);
        EXPECT_EQ(end, c.End);
    }
}

} // namespace hl::test::timemeasure
