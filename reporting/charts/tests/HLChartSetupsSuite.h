/*
 * Runs the chart set-ups against a real test database. SetUp inserts two users, a client, three
 * projects and five time entries and then loads Anna's user context, which the time charts take as
 * their user. The tests fill a chart through a set-up and compare its points as "caption=value"
 * texts. The time entries sit on the edges of months and bounds, so a wrong comparison of dates
 * shows up as a changed sum.
 */
#pragma once
// The database charts of the project and client dialogs on a database at the program's level: the hours per month
// and per user with the subprojects, the date bounds and the account modes, and the progress history.
#include "reporting/charts/HLChartSetups.h"

#include "core/HLFuncsTimeFormats.h"
#include "core/HLRunTime.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl::test::reporting {

using patchlevel::Id;

// The ids are fixed so that rows can refer to each other before they are inserted. Both tests rely
// on the rows of SetUp; the progress rows are added by the one test that needs them.
class ChartSetupsDB : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kU1 = Id(1), kU2 = Id(2), kClient = Id(5), kType = Id(7), kTask = Id(41);
    const std::string kMain = Id(21), kSub = Id(22), kInternal = Id(23);

    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside the called function only leaves that function, so SetUp
        // has to ask for it before it uses the connection.
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder data(C());
        for (const auto& [nr, first] : {std::pair{kU1, "Anna"}, {kU2, "Bert"}})
            data.User()
                .Key(nr)
                .Shortcut(first)
                .FirstName(first)
                .LastName("Berg")
                .Set({{"active", 1}, {"securitylevel", 5}})
                .Insert();
        GrantRights(C(), kU1, {"{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}"}); // all times of the company
        data.Client().Key(kClient).Name("Kunde").Insert();
        data.ProjectType().Key(kType).Name("Typ").Insert();
        const struct {
            std::string Nr, Parent;
            int Accountmode;
        } projects[] = {{kMain, kMain, 2}, {kSub, kMain, 1}, {kInternal, kMain, 0}};
        // The main project is its own parent and the other two hang below it. The internal one has
        // account mode 0, and its 500 minutes must not appear in the sums expected below.
        for (const auto& pr : projects)
            data.Project(kClient)
                .Key(pr.Nr)
                .Parent(pr.Parent)
                .Name("P")
                .Type(kType)
                .Set("accountmode", pr.Accountmode)
                .Insert();
        // From and Till are equal in each entry, so the expected hours can only come from the
        // minutes. Entry 61 lies one minute before 1 March, 63 late on the last day of March, and
        // 65 exactly at midnight of 1 April.
        const struct {
            int N;
            std::string User, Project;
            int Month, Day, Hour, Minute, Minutes;
        } times[] = {{61, kU1, kMain, 2, 28, 23, 59, 600},
                     {62, kU1, kMain, 3, 1, 8, 0, 90},
                     {63, kU2, kSub, 3, 31, 22, 0, 45},
                     {64, kU1, kInternal, 3, 10, 8, 0, 500},
                     {65, kU2, kMain, 4, 1, 0, 0, 30}};
        for (const auto& t : times)
            data.TimeEntry(t.User, t.Project)
                .Key(Id(t.N))
                .Day(EncodeDate(2025, t.Month, t.Day))
                .From(EncodeDateTime(2025, t.Month, t.Day, t.Hour, t.Minute, 0))
                .Till(EncodeDateTime(2025, t.Month, t.Day, t.Hour, t.Minute, 0))
                .Minutes(t.Minutes)
                .Set("state", 0)
                .Insert();
        Commit();
        ASSERT_TRUE(HLLoadUserContext(fUser, kU1, *C())) << "Anna logs in";
    }

    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        return THLDBParams::Texts(values);
    }

    // Values are written with a decimal comma and without trailing zeros: 2.25 gives
    // "3/2025=2,25", 10 gives "2/2025=10".
    static std::vector<std::string> Points(const THLDBChart& chart) {
        std::vector<std::string> points;
        for (const THLChartSlice& s : chart.Data.Slices) points.push_back(s.Caption + "=" + FloatToStr(s.Value));
        return points;
    }

    THLUserContext fUser;
};

TEST_P(ChartSetupsDB, HoursPerMonthAndPerUser) {
    if (IsSkipped()) GTEST_SKIP();
    const TDateTime march1 = EncodeDate(2025, 3, 1), march31 = EncodeDate(2025, 3, 31);
    // One chart object is filled again and again, so each set-up must replace the points of the
    // call before it; the expected empty charts further down depend on that.
    THLDBChart chart;
    FillChartTimePerMonth(chart, *C(), fUser, "", kMain, "", 0, 0, hlvmAll);
    EXPECT_TRUE(chart.Active);
    EXPECT_EQ(chart.Data.Kind, hlckBar);
    // February has 600 minutes, 10 hours. March adds 90 of the main project and 45 of the
    // subproject, 135 minutes or 2.25 hours. April has 30 minutes, half an hour.
    EXPECT_EQ(Points(chart), (std::vector<std::string>{"2/2025=10", "3/2025=2,25", "4/2025=0,5"}))
        << "the subproject counts, the project without accounting does not";
    FillChartTimePerMonth(chart, *C(), fUser, "", kMain, "", march1, march31, hlvmAll);
    EXPECT_EQ(Points(chart), (std::vector<std::string>{"3/2025=2,25"}))
        << "28 February 23:59 is before, 31 March 22:00 inside";
    // By client and user instead of by project: only Bert's 45 and 30 minutes remain.
    FillChartTimePerMonth(chart, *C(), fUser, kClient, "", kU2, 0, 0, hlvmAll);
    EXPECT_EQ(Points(chart), (std::vector<std::string>{"3/2025=0,75", "4/2025=0,5"}));
    EXPECT_EQ(chart.Data.Title.rfind("Kunde: ", 0), 0U);

    FillChartTimePerUser(chart, *C(), fUser, kMain, hlfdDateAll, 0, 0, hlvmAll);
    EXPECT_EQ(chart.Data.Kind, hlckPie);
    // The size is asserted, not merely expected, because the next lines index both slices. Anna
    // has 600 + 90 = 690 minutes, 11.5 hours, and Bert 45 + 30 = 75 minutes, 1.25 hours.
    ASSERT_EQ(chart.Data.Slices.size(), 2U);
    EXPECT_DOUBLE_EQ(chart.Data.Slices[0].Value, 11.5);
    EXPECT_DOUBLE_EQ(chart.Data.Slices[1].Value, 1.25);
    FillChartTimePerUser(chart, *C(), fUser, "", hlfdDateAll, 0, 0, hlvmAll);
    EXPECT_TRUE(chart.Data.Slices.empty()) << "no project: an empty chart";
    FillChartTimePerMonth(chart, *C(), fUser, "", "x' or '1'='1", "", 0, 0, hlvmAll);
    EXPECT_TRUE(chart.Data.Slices.empty()) << "a quoted value stays a value";
}

TEST_P(ChartSetupsDB, ProgressHistoryAndEmptySql) {
    if (IsSkipped()) GTEST_SKIP();
    for (const auto& [n, day, progress] : {std::tuple{81, 3, 10}, {82, 10, 40}, {83, 20, 75}}) {
        TDataBuilder(C())
            .Row("projectprogress", "projectprogress_nr")
            .Key(Id(n))
            .Set("project_nr", kMain)
            .Date("itemdate", EncodeDate(2025, 3, day))
            .Set("progress", progress)
            .Insert();
    }
    Commit();
    THLDBChart chart;
    // The entry of 3 March lies before the lower bound; the one of 20 March falls on the upper
    // bound and still counts.
    FillChartProjectProgress(chart, *C(), kMain, EncodeDate(2025, 3, 5), EncodeDate(2025, 3, 20));
    EXPECT_EQ(chart.Data.Kind, hlckArea);
    EXPECT_EQ(Points(chart), (std::vector<std::string>{"10.03.2025=40", "20.03.2025=75"}));
    // A newly made chart has no SQL text, so opening it returns false instead of raising.
    THLDBChart empty;
    EXPECT_FALSE(HLOpenDBChart(empty, *C()));
    EXPECT_FALSE(empty.Active);
}

} // namespace hl::test::reporting
