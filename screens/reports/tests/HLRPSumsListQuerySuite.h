/*
 * Builds the sums list statement, runs it on a real database and compares the entries that come
 * back. SetUp stores one client, three projects and five time entries, logs the user in and
 * commits. The filter test then starts from a fresh query for each case, applies the case's change
 * and compares number and minutes of the rows, order included. The other test opens the query for
 * varying modes and groupings and compares column names only. Both share the query and the user
 * context as members, and the database kind comes from the test parameter.
 */
#pragma once
// The sums list query on a database at the program's level: the rows and sums each filter returns, with the values
// bound and the macros and escapes rewritten for the kind. One test file per kind instantiates the suite.
#include "screens/reports/HLRPSumsListSQL.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "screens/reports/HLRPSumsList.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace hl::test::reporting {

using patchlevel::Id;

class SumsListQueryDB : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kEmpty{HLEmptyGuid};
    const std::string kU1 = Id(1), kClient = Id(5), kType = Id(7), kTask = Id(41);
    const std::string kMain = Id(21), kSub = Id(22), kArchived = Id(23);

    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside the call above ends only that function, so SetUp has to
        // check for it before it writes rows.
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder data(C());
        data.User().Key(kU1).Shortcut("anna").FirstName("Anna").LastName("Berg").Insert();
        data.Client().Key(kClient).Name("Kunde").Insert();
        data.ProjectType().Key(kType).Name("Typ").Insert();
        data.Task().Key(kTask).Text("Aufgabe").Insert();
        // A main project is stored as its own parent: kMain and kArchived point to themselves, and
        // only kSub points to another project.
        const struct {
            std::string Nr, Parent, Name, Number;
            bool Archived;
        } projects[] = {{kMain, kMain, "Hauptbau", "P-100", false},
                        {kSub, kMain, "Übergabe", "P-101", false},
                        {kArchived, kArchived, "Altbau", "A-1", true}};
        for (const auto& p : projects) {
            auto row = data.Project(kClient).Key(p.Nr).Parent(p.Parent).Name(p.Name).Number(p.Number).Type(kType);
            row.Set("accountmode", 2);
            if (p.Archived) row.Now("archived");
            row.Insert();
        }
        // Without a filter 61, 62 and 65 remain: 63 lies on the archived project and 64 is
        // cancelled. A new entry changes the expected lists of several cases below.
        const struct {
            int N;
            std::string Project;
            int Day, Minutes;
            bool Deleted;
        } times[] = {{61, kMain, 4, 30, false},
                     {62, kSub, 5, 45, false},
                     {63, kArchived, 5, 60, false},
                     {64, kMain, 5, 90, true},
                     {65, kSub, 6, 15, false}};
        // Start and end are both midnight, so the minutes are set on their own and do not follow
        // from the times. The start at exactly 0:00 is what tests the lower edge of a date range.
        for (const auto& t : times)
            data.TimeEntry(kU1, t.Project)
                .Key(Id(t.N))
                .Task(kTask)
                .Day(EncodeDate(2024, 3, t.Day))
                .From(EncodeDateTime(2024, 3, t.Day, 0, 0, 0))
                .Till(EncodeDateTime(2024, 3, t.Day, 0, 0, 0))
                .Minutes(t.Minutes)
                .Set("state", 0)
                .CancelledIf(t.Deleted)
                .Insert();
        // Anna at security level 3 logs in with no right of her own
        Exec("update users set securitylevel = 3 where user_nr = :nr", P({{"nr", kU1}}));
        fUser = LoginWithOwnRights(*C(), kU1, {});
        Commit();
        fQuery.Kind = GetParam();
        fQuery.GroupBy = hlgbrpProject;
    }

    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        return THLDBParams::Texts(values);
    }

    // "<entry number>:<minutes>" of every row the query returns, in its order.
    std::vector<std::string> Read(const std::string& project = std::string()) {
        // Building can change fQuery: the times of day of a user-defined date range are cut off in
        // place.
        const THLListSQL sql = HLBuildSumsListSQL(fQuery, fUser, project);
        THLADQuery q(C());
        q.SQL = sql.SQL;
        q.Params = sql.Params;
        std::vector<std::string> found;
        // A statement the database refuses is reported with its SQL text, and the empty result
        // lets the remaining cases run.
        try {
            q.Open();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << sql.SQL;
            return found;
        }
        for (; !q.Eof(); q.Next()) {
            const std::string nr = q.FieldByName("times_nr").AsString();
            // The stored key is turned back into its short number by trying 60 to 69. A row with
            // another key would be left out of the result, so new test entries need numbers in
            // this range.
            for (int n = 60; n < 70; ++n)
                if (Id(n) == nr)
                    found.push_back(std::to_string(n) + ":" + q.FieldByName("TotalMinutesNeeded").AsString());
        }
        return found;
    }

    THLUserContext fUser;
    THLSumsListQuery fQuery;
};

// The project cases rest on the names and numbers from SetUp. "GABE" is found inside "Übergabe";
// "P-10*1" fits P-101 with nothing in place of the asterisk; "P-1*0" fits only P-100, yet brings
// in the entries of kSub through its main project.
TEST_P(SumsListQueryDB, RowsOfEachFilter) {
    if (IsSkipped()) GTEST_SKIP();
    const struct {
        const char* Name;
        std::function<void(THLSumsListQuery&)> Set;
        std::string Project;
        std::vector<std::string> Expected;
    } cases[] = {
        {"no filter: neither cancelled nor archived, main project first",
         [](auto&) {},
         "",
         {"61:30", "62:45", "65:15"}},
        {"date range by start, from midnight on",
         [](auto& q) {
             // Noon and midnight of the same day must both become the whole of 5 March. Entry 62
             // starts at 0:00 that day and stays, while 61 on the 4th and 65 on the 6th drop out.
             q.FilterDate = hlfdDateUserdefined;
             q.FilterDateFrom = EncodeDateTime(2024, 3, 5, 12, 0, 0);
             q.FilterDateTill = EncodeDate(2024, 3, 5);
         },
         "",
         {"62:45"}},
        {"project name anywhere, ignoring case", [](auto& q) { q.FilterProjectname = "GABE"; }, "", {"62:45", "65:15"}},
        {"project number with asterisk", [](auto& q) { q.FilterProjectname = "P-10*1"; }, "", {"62:45", "65:15"}},
        {"main project number matches its subprojects",
         [](auto& q) { q.FilterProjectname = "P-1*0"; },
         "",
         {"61:30", "62:45", "65:15"}},
        {"name with a quote matches nothing", [](auto& q) { q.FilterProjectname = "x' or '1'='1"; }, "", {}},
        {"master project with its subprojects",
         [this](auto& q) { q.MasterProject_Nr = kMain; },
         "",
         {"61:30", "62:45", "65:15"}},
        {"master subproject alone", [this](auto& q) { q.MasterProject_Nr = kSub; }, "", {"62:45", "65:15"}},
        {"archived only", [](auto& q) { q.FilterStatus.Include(11); }, "", {"63:60"}},
        {"one project", [](auto&) {}, kSub, {"62:45", "65:15"}},
        {"users: only entries of another user", [](auto& q) { q.FilterUser_Nr = Id(2); }, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A case sets only the fields it is about, so the filters of the one before must be gone.
        // The new query has also lost the kind and grouping given in SetUp, and both are set
        // again.
        fQuery = THLSumsListQuery();
        fQuery.Kind = GetParam();
        fQuery.GroupBy = hlgbrpProject;
        c.Set(fQuery);
        EXPECT_EQ(Read(c.Project), c.Expected);
    }
}

// Every sum-up mode and every grouping selects the same columns, among them every one the rows are read from.
TEST_P(SumsListQueryDB, EveryModeSelectsTheSameColumns) {
    if (IsSkipped()) GTEST_SKIP();
    std::vector<std::pair<int, int>> modes; // sum-up mode, grouping
    // Modes are tried with the project grouping and groupings with the project mode, not in every
    // combination. The loops count enum values, so one added beyond the last named value is not
    // tried until the bound is moved.
    for (int m = hlsurpClient; m <= hlsurpLocation; ++m) modes.emplace_back(m, hlgbrpProject);
    for (int g = hlgbrpNone; g <= hlgbrpUserdef10; ++g) modes.emplace_back(hlsurpProject, g);
    std::vector<std::string> first;
    for (const auto& [mode, grouping] : modes) {
        const std::string name = "mode " + std::to_string(mode) + ", grouping " + std::to_string(grouping);
        fQuery = THLSumsListQuery();
        fQuery.Kind = GetParam();
        fQuery.SumUpMode = static_cast<TqdHLTreeReportingSumUpMode>(mode);
        fQuery.GroupBy = static_cast<TqdHLTreeReportingGroupBy>(grouping);
        const THLListSQL sql = HLBuildSumsListSQL(fQuery, fUser, std::string());
        const std::unique_ptr<THLADQuery> q = OpenQuery(sql.SQL, sql.Params);
        ASSERT_TRUE(q) << name;
        const std::vector<std::string> columns = ColumnNames(*q);
        // The first combination sets the columns, names and order, that the later ones must
        // repeat.
        if (first.empty()) first = columns;
        EXPECT_EQ(columns, first) << name;
    }
    // The names are searched in upper case, so ColumnNames has to deliver them that way.
    for (const THLReadColumn& c : HLSumsListRowColumns())
        EXPECT_NE(std::find(first.begin(), first.end(), UpperCase(c.Name)), first.end()) << c.Name;
}

} // namespace hl::test::reporting
