/*
 * Stores day totals through the fixture it derives from, reads them back with the list's own read
 * functions and mostly compares the result as a short text such as "U1/2 U2/3". Each test arranges
 * its rows first, then sets the rights of the logged-in user where they matter, and reads last.
 * The tests are parameterised by the kind of database, so they run only where a source file
 * includes this header and instantiates the suite. Two such source files in one program would
 * define the tests twice.
 */
#pragma once
// The daily totals list on a database (SQLite, and PostgreSQL for its dialect): the statement with the placeholder
// request, the period, the comment search, the accounted filters, the visibility modes with their rights, the
// master users, one daily total read again, the computation of missing days and the sums of a real read, and the
// workgroup visibility (on PostgreSQL: SQLite has no workgroup mode).
#include "data/HLDBRightNames.h"
#include "screens/worktime/HLWTDayTotalsBinding.h"
#include "screens/worktime/HLWTDayTotalsRead.h"
#include "screens/worktime/tests/HLWTDayTotalsTestLookups.h"

#include "core/datefuncCalendar.h"
#include "worktime/WTDayTotals.h"
#include "worktime/tests/WTTotalsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace hl::test::wtdaytotals {

using namespace hl::test::wttotals;

class WTDayTotalsListDB : public WTDayTotalsDB {
protected:
    // A skip or fatal failure in the base only leaves the base's own SetUp, so it has to be asked
    // for here before the program is started and logged in.
    void SetUp() override {
        WTDayTotalsDB::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        StartAndLogIn({});
    }
    // The users of the read days in order, "U1" / "U2" / "S", with the day of month.
    std::string Read(THLWTDayTotalsReadArgs args) {
        THLWTDayTotals list;
        // A fatal assertion is not possible in a function that returns a string, so a failed read
        // is recorded and the days are still returned. The read writes the period it worked out
        // into the filter; args is taken by value, which keeps that from the caller.
        EXPECT_TRUE(HLWTDayTotalsRead(A(), args, list));
        return DaysOf(list);
    }
    // The order is that of the list and the month is not shown, so "U1/28 U1/2" means 28 February
    // followed by 2 March. A user who is neither kUser nor kUser2 is printed as S.
    static std::string DaysOf(const THLWTDayTotals& list) {
        std::string out;
        for (const TWorktimetotalRec* d : list.Days())
            out += (out.empty() ? "" : " ") +
                   std::string(d->user_nr == kUser    ? "U1"
                               : d->user_nr == kUser2 ? "U2"
                                                      : "S") +
                   "/" + std::to_string(DayOfDate(d->itemdate));
        return out;
    }
};

// 28 February and 1 April lie just outside the month and 31 March is its last day, so both borders
// are tested. The day of kUser2 must not turn up in any case. Week 10 runs from 2 to 8 March and
// therefore holds the 2nd and the 4th, but not the 31st.
TEST_P(WTDayTotalsListDB, FiltersOfTheStatementSelectTheDays) {
    Day(kUser, EncodeDate(2026, 2, 28), 8, 8, 0);
    const std::string d2 = Day(kUser, EncodeDate(2026, 3, 2), 8, 8, 0);
    Day(kUser, EncodeDate(2026, 3, 31), 8, 8, 0);
    Day(kUser, EncodeDate(2026, 4, 1), 8, 8, 0);
    Day(kUser2, EncodeDate(2026, 3, 3), 8, 8, 0);
    // Only the day of 4 March is tied to this request, so the accounted filters can tell it from
    // the same user's other days in March.
    const std::string accounted = Request(kUser, 2026, 3, 3, true, true, true, false);
    Day(kUser, EncodeDate(2026, 3, 4), 8, 8, 0, kEmpty, "", accounted);
    THLDBParams p;
    // The quote must survive both storing and searching. The search text counts as plain text
    // throughout: the one with "or 1=1" has to find nothing, whereas read as SQL it would bring up
    // days.
    p.Add("c", Variant(std::string("Arzt O'Brien")));
    p.Add("nr", Variant(d2));
    Exec("update worktimetotals set comment = :c where worktimetotal_nr = :nr", p);

    // Every case starts from fresh arguments, so a filter changed for one does not stay on for the
    // next.
    const auto with = [&](auto change) {
        THLWTDayTotalsReadArgs args = Args();
        change(args.Filter);
        return Read(args);
    };
    const struct {
        const char* Name;
        std::function<void(THLWTDayTotalsFilter&)> Change;
        const char* Days;
    } cases[] = {
        {"own month, till inclusive", [](THLWTDayTotalsFilter&) {}, "U1/2 U1/4 U1/31"},
        {"search with a quote, any case", [](THLWTDayTotalsFilter& f) { f.FilterText = "o'bri"; }, "U1/2"},
        {"search that finds nothing", [](THLWTDayTotalsFilter& f) { f.FilterText = "x' or 1=1 --"; }, ""},
        {"not accounted", [](THLWTDayTotalsFilter& f) { f.OptionsExt |= HLWTOption(wtoewttFilterDontShowAccounted); },
         "U1/2 U1/31"},
        {"only accounted", [](THLWTDayTotalsFilter& f) { f.OptionsExt |= HLWTOption(wtoewttFilterOnlyShowAccounted); },
         "U1/4"},
        {"both accounted options: the first applies",
         [](THLWTDayTotalsFilter& f) {
             f.OptionsExt |= HLWTOption(wtoewttFilterDontShowAccounted) | HLWTOption(wtoewttFilterOnlyShowAccounted);
         },
         "U1/2 U1/31"},
        {"week 10", [](THLWTDayTotalsFilter& f) { f.ViewMode = wtvmWeek, f.FilterWeek = 10; }, "U1/2 U1/4"},
        {"year", [](THLWTDayTotalsFilter& f) { f.ViewMode = wtvmYear; }, "U1/28 U1/2 U1/4 U1/31 U1/1"},
        {"all dates", [](THLWTDayTotalsFilter& f) { f.ViewMode = wtvmAll; }, "U1/28 U1/2 U1/4 U1/31 U1/1"},
        {"descending", [](THLWTDayTotalsFilter& f) { f.SortDirection = 1; }, "U1/31 U1/4 U1/2"},
    };
    for (const auto& c : cases) EXPECT_EQ(with(c.Change), c.Days) << c.Name;
}

// A mode without its matching right falls back to the user's own days and does not fail. The
// master users then narrow what is visible; they never widen it in these cases.
TEST_P(WTDayTotalsListDB, VisibilityOpensOnlyWithTheModesRight) {
    Day(kUser, EncodeDate(2026, 3, 2), 8, 8, 0);
    Day(kUser2, EncodeDate(2026, 3, 3), 8, 8, 0);
    THLDBParams p;
    p.Add("s", Variant(kUser));
    p.Add("u", Variant(kUser2));
    // Makes kUser the supervisor of kUser2. In the mode for employees in one's charge, the right
    // then shows the day of kUser2 and no longer the own one.
    Exec("update employments set supervisor_nr = :s where user_nr = :u", p);
    const struct {
        TqdHLVisibilityMode Mode;
        std::vector<std::string> Rights;
        // User ids separated by semicolons. An entry that is no id is passed over, but if nothing
        // valid remains the list is empty, not unfiltered.
        std::string Master;
        const char* Days;
    } cases[] = {
        {hlvmOwn, {hlrights::SeeDayTotalsOfCompany}, "", "U1/2"},
        {hlvmAll, {}, "", "U1/2"},
        {hlvmAll, {hlrights::SeeDayTotalsOfCompany}, "", "U1/2 U2/3"},
        // The right of another mode opens nothing here.
        {hlvmAll, {hlrights::SeeDayTotalsOfWorkgroups}, "", "U1/2"},
        {hlvmInChargeOfEmployee, {}, "", "U1/2"},
        {hlvmInChargeOfEmployee, {hlrights::SupervisorSeesDayTotalsOfStaff}, "", "U2/3"},
        {hlvmAll, {hlrights::SeeDayTotalsOfCompany}, kUser2, "U2/3"},
        {hlvmAll, {hlrights::SeeDayTotalsOfCompany}, kUser2 + ";no-id;" + kUser, "U1/2 U2/3"},
        {hlvmAll, {hlrights::SeeDayTotalsOfCompany}, "no-id", ""},
    };
    for (const auto& c : cases) {
        // The rights of the case replace those of the case before; otherwise the company right
        // would still be there when only the workgroup right is tested.
        MeWith(c.Rights);
        THLWTDayTotalsReadArgs args = Args(c.Mode);
        args.Filter.MasterUser_Nr = c.Master;
        args.Filter.GroupBy = wtgbwttNone;
        EXPECT_EQ(Read(args), c.Days) << int(c.Mode) << " " << c.Master;
    }
}

TEST_P(WTDayTotalsListDB, TheWorkgroupModeOpensTheDaysOfTheWorkgroupsMembersWithItsRight) {
    if (GetParam() == hldbSQLite) GTEST_SKIP() << "the program reads the workgroup mode as off on SQLite";
    // the settings dialog switched the workgroups on and the database works in the multi-workgroup mode
    fProgram->WriteWorkgroups(true, hlwmMultiWorkgroup);
    // Stops here if the setting did not take effect, as the days below would then differ for a
    // reason that has nothing to do with rights.
    ASSERT_EQ(Sys().WorkgroupMode, hlwmMultiWorkgroup);
    // The supervisor is in charge of the group but not among its members, so S/4 appears only with
    // the company-wide mode and right.
    Insert("workgroups", {V("workgroup_nr", Id(701)), V("groupname", "Montage"), V("incharge_nr", kSupervisor)});
    for (const std::string& member : {kUser, kUser2})
        Insert("workgroupusers",
               {V("workgroupuser_nr", CreateGUIDString()), V("workgroup_nr", Id(701)), V("user_nr", member)});
    Day(kUser, EncodeDate(2026, 3, 2), 8, 8, 0);
    Day(kUser2, EncodeDate(2026, 3, 3), 8, 8, 0);
    Day(kSupervisor, EncodeDate(2026, 3, 4), 8, 8, 0);
    const struct {
        TqdHLVisibilityMode Mode;
        std::vector<std::string> Rights;
        const char* Days;
    } cases[] = {
        {hlvmWorkgroup, {hlrights::SeeDayTotalsOfWorkgroups}, "U1/2 U2/3"},
        {hlvmWorkgroup, {}, "U1/2"},
        {hlvmWorkgroup, {hlrights::SeeDayTotalsOfCompany}, "U1/2"},
        {hlvmAll, {hlrights::SeeDayTotalsOfCompany}, "U1/2 U2/3 S/4"},
    };
    for (const auto& c : cases) {
        MeWith(c.Rights);
        // the list in the window of her login: its workgroup switches come from the settings of that context
        TqdHLListCore core;
        core.Connection = &A();
        core.Context = fProgram->ContextPtr(kUser);
        THLWTDayTotalsListBinding binding;
        binding.Args = Args(c.Mode);
        ASSERT_TRUE(binding.Read(core, std::string()));
        EXPECT_EQ(DaysOf(binding.Model), c.Days) << int(c.Mode) << " " << c.Rights.size();
    }
}

// Three days with 9, 7 and 8 hours make 24, and their overtime of 1, -1 and 0 cancels out. The
// error filter marks days without an error as filtered but keeps them in the list and in the sums,
// so the footer still counts three.
TEST_P(WTDayTotalsListDB, ARealReadGroupsSumsAndRereadsOneDay) {
    MeWith({hlrights::SeeDayTotalsOfCompany});
    const std::string a = Day(kUser, EncodeDate(2026, 3, 2), 9, 8, 1);
    Day(kUser, EncodeDate(2026, 3, 3), 7, 8, -1, kEmpty, "16");
    Day(kUser2, EncodeDate(2026, 3, 3), 8, 8, 0);
    // Kept in a variable because the read fills in the period, and the rereads below go on with
    // the same arguments.
    THLWTDayTotalsReadArgs args = Args(hlvmAll);
    args.Filter.GroupBy = wtgbwttUser;
    args.Filter.FilterStatus = wtfswttErrors;
    THLWTDayTotals list;
    std::string sql;
    ASSERT_TRUE(HLWTDayTotalsRead(A(), args, list, &sql));
    EXPECT_EQ(args.Filter.FilterDateFrom, EncodeDate(2026, 3, 1));
    EXPECT_EQ(args.Filter.FilterDateTill, EncodeDate(2026, 3, 31));
    EXPECT_NE(sql.find("ORDER BY wtt.user_nr"), std::string::npos);
    ASSERT_EQ(list.Groups.size(), 2u);
    ASSERT_TRUE(list.HasFooter);
    EXPECT_EQ(list.Footer.totalcount, 3);
    EXPECT_DOUBLE_EQ(list.Footer.actualhours, 24);
    EXPECT_DOUBLE_EQ(list.Footer.overtimehours, 0);
    EXPECT_EQ(list.ErrorCount(Date()), 1);
    // Used only up to the first reread; afterwards the sums are checked and the day is looked up
    // anew, since the second reread takes its record out of the list.
    const TWorktimetotalRec* first = list.FindByNr(a);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->filtered); // no error on that day
    EXPECT_EQ(first->username, "Erika Muster");
    EXPECT_EQ(first->workmodelname, "Vollzeit");
    EXPECT_DOUBLE_EQ(first->presencehours, 8);
    EXPECT_EQ(first->mtr_approvalstate, wtwtasUnknown);

    // Read again after a change, then after the day went: the sums follow.
    THLDBParams p;
    p.Add("nr", Variant(a));
    Exec("update worktimetotals set actualhours = 10 where worktimetotal_nr = :nr", p);
    ASSERT_TRUE(HLWTDayTotalsReread(A(), args, list, a));
    // The old 9 hours go out and the new 10 come in: 24 - 9 + 10 = 25.
    EXPECT_DOUBLE_EQ(list.Footer.actualhours, 25);
    // The row stays in the table and is only marked in storniert, which is enough for the list to
    // drop it. The reread still returns true, and 25 - 10 leaves 15.
    Exec("update worktimetotals set storniert = :now where worktimetotal_nr = :nr", p);
    ASSERT_TRUE(HLWTDayTotalsReread(A(), args, list, a));
    EXPECT_EQ(list.FindByNr(a), nullptr);
    EXPECT_DOUBLE_EQ(list.Footer.actualhours, 15);
}

TEST_P(WTDayTotalsListDB, MissingDaysOfTheOwnListAreComputed) {
    // Nothing stored for the week; the own list of that week computes the work days up to today.
    THLWTDayTotalsReadArgs args = Args();
    args.Filter.ViewMode = wtvmWeek;
    args.Filter.FilterYear = 2026;
    args.Filter.FilterWeek = 16; // 13 to 19 April; today is the 15th
    args.Filter.MasterUser_Nr = kUser;
    THLWTDayTotals list;
    ASSERT_TRUE(HLWTDayTotalsRead(A(), args, list));
    std::vector<int> days;
    for (const TWorktimetotalRec* d : list.Days()) days.push_back(DayOfDate(d->itemdate));
    // Sorted here so that the first and last day can be checked whatever order the read gives.
    std::sort(days.begin(), days.end());
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(days.front(), 13);
    // An upper limit, as the point is that no day after today is computed.
    EXPECT_LE(days.back(), 15);
    // Another user's list computes nothing.
    args.Filter.MasterUser_Nr = kUser2;
    // Right and mode would show days of kUser2, so the empty result comes from nothing being
    // stored or computed. The list object is reused, and its count of zero also shows that a read
    // discards the days from before.
    MeWith({hlrights::SeeDayTotalsOfCompany});
    args.Filter.Visibility = hlvmAll;
    ASSERT_TRUE(HLWTDayTotalsRead(A(), args, list));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.HasFooter);
    // Nobody logged in: false.
    THLUserContext nobody;
    // A context without a user number makes the read itself fail, unlike the case above, where it
    // succeeds with an empty list.
    args.User = &nobody;
    EXPECT_FALSE(HLWTDayTotalsRead(A(), args, list));
}

} // namespace hl::test::wtdaytotals
