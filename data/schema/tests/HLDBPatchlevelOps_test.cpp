// The counting rules of the upgrade levels.
#include "data/schema/HLDBPatchlevel83.h"
#include "data/schema/HLDBPatchlevelOps.h"

#include <gtest/gtest.h>

#include <string>

using namespace hl;

TEST(HLDBPatchlevelOps, EachRuleRunsAndCountsAsItsLetterSays) {
    using enum THLDBPatchRule;
    const struct {
        THLDBPatchRule Rule;
        bool Before, Ignore, Success;
        bool Runs, After;
    } cases[] = {
        // G: only while R or ignore; R := result
        {G, true, false, true, true, true},
        {G, true, false, false, true, false},
        {G, false, false, true, false, false},
        {G, false, true, true, true, true},
        // A: always; R := result and (R or ignore)
        {A, false, false, true, true, false},
        {A, false, true, true, true, true},
        {A, true, false, false, true, false},
        // S: always; R := result and R
        {S, false, true, true, true, false},
        {S, true, false, true, true, true},
        {S, true, false, false, true, false},
        // H: only while R or ignore; R := result and R
        {H, false, false, true, false, false},
        {H, false, true, true, true, false},
        {H, true, false, true, true, true},
        // R: only while R; R := result
        {R, false, true, true, false, false},
        {R, true, false, false, true, false},
        {R, true, false, true, true, true},
        // N and T: always, R unchanged
        {N, true, false, false, true, true},
        {N, false, false, true, true, false},
        {T, true, false, false, true, true},
    };
    for (const auto& c : cases) {
        THLDBPatchLevelResult r(83, c.Ignore);
        r.Set(c.Before);
        bool ran = false;
        HLDBPatchRun(r, c.Rule, [&] {
            ran = true;
            return c.Success;
        });
        const std::string label = std::string(1, static_cast<char>(c.Rule)) + " before " + std::to_string(c.Before) +
                                  " ignore " + std::to_string(c.Ignore) + " success " + std::to_string(c.Success);
        EXPECT_EQ(ran, c.Runs) << label;
        EXPECT_EQ(r.Ok(), c.After) << label;
    }
}

TEST(HLDBPatchlevelOps, RuleTSwallowsEveryError) {
    THLDBPatchLevelResult r(83, false);
    EXPECT_FALSE(HLDBPatchRun(r, THLDBPatchRule::T, []() -> bool { throw std::runtime_error("no"); }));
    EXPECT_TRUE(r.Ok());
    EXPECT_THROW(HLDBPatchRun(r, THLDBPatchRule::N, []() -> bool { throw std::runtime_error("no"); }),
                 std::runtime_error);
}

TEST(HLDBPatchLevel83, RemindersStatementForSQLite) {
    const std::string sql = HLDBCreateTableSQL(HLDBPatchLevel83LinkTables()[0], hldbSQLite);
    EXPECT_NE(sql.find("reminder_nr"), std::string::npos);
    EXPECT_NE(sql.find("{id Action}"), std::string::npos) << sql;
    EXPECT_NE(sql.find("priority"), std::string::npos);
}
