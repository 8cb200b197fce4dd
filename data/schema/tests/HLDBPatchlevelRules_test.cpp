// The counting rules of the upgrade levels and the data of level 83.
#include "data/schema/HLDBPatchlevel83.h"
#include "data/schema/HLDBPatchlevelRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace hl;

// Runs each table row on a fresh result. The callable itself sets ran, so a rule that skipped its
// work is told apart from one that ran and failed.
TEST(HLDBPatchlevelRules, EachRuleRunsAndCountsAsItsLetterSays) {
    using enum THLDBPatchRule;
    // G and H differ when an earlier step failed but errors are ignored. With Before false, Ignore
    // true and Success true, both run. G then replaces R by the result and ends at true, while H
    // also needs the old R and stays at false.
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
        // A new result starts as true, so the rows with Before false need this explicit start
        // value.
        r.Set(c.Before);
        bool ran = false;
        HLDBPatchRun(r, c.Rule, [&] {
            ran = true;
            return c.Success;
        });
        // The rule's enum value is its letter's character code, so a failing row is labelled by
        // letter, for example "G before 1 ignore 0 success 1".
        const std::string label = std::string(1, static_cast<char>(c.Rule)) + " before " + std::to_string(c.Before) +
                                  " ignore " + std::to_string(c.Ignore) + " success " + std::to_string(c.Success);
        EXPECT_EQ(ran, c.Runs) << label;
        EXPECT_EQ(r.Ok(), c.After) << label;
    }
}

// T turns the exception into a returned false and leaves R at true. N also leaves R alone but lets
// the same exception reach the caller.
TEST(HLDBPatchlevelRules, RuleTSwallowsEveryError) {
    THLDBPatchLevelResult r(83, false);
    EXPECT_FALSE(HLDBPatchRun(r, THLDBPatchRule::T, []() -> bool { throw std::runtime_error("no"); }));
    EXPECT_TRUE(r.Ok());
    EXPECT_THROW(HLDBPatchRun(r, THLDBPatchRule::N, []() -> bool { throw std::runtime_error("no"); }),
                 std::runtime_error);
}

TEST(HLDBPatchLevel83, DataMatchesTheLevelsTables) {
    EXPECT_EQ(HLDBPatchLevel83PrimaryKeys().size(), 18u);
    EXPECT_EQ(HLDBPatchLevel83PrimaryKeys().front().Table, "clients");
    EXPECT_EQ(HLDBPatchLevel83PrimaryKeys().back().Key, "documentfolder_nr");
    const auto cats = HLDBPatchLevel83Todocategories();
    ASSERT_EQ(cats.size(), 10u);
    EXPECT_EQ(cats[0].Nr, "{11111111-1111-1111-1111-111111111111}");
    EXPECT_EQ(cats[0].Color, 536870911);
    EXPECT_EQ(cats[3].Name, "Erledigen im Büro");
    EXPECT_EQ(cats[9].Nr, "{F3001038-6067-4836-8FC5-386065D99073}");
    EXPECT_EQ(cats[9].Color, 7789214);
    // A set drops duplicates, so equal sizes prove that no two categories share an identifier.
    std::set<std::string_view> ids;
    for (const auto& c : cats) ids.insert(c.Nr);
    EXPECT_EQ(ids.size(), cats.size());
    // The order counts: entry i is compared with link table i, and other tests take reminders from
    // index 0.
    const struct {
        std::string_view Table;
        std::size_t Columns, Indexes;
    } tables[] = {
        {"reminders", 22, 3}, {"documentlinks", 8, 2}, {"workgroupprojects", 7, 2}, {"projectcatalogitems", 7, 1}};
    const auto links = HLDBPatchLevel83LinkTables();
    // This stops the test on a wrong size, because the loop below indexes the four expected rows
    // with the same i.
    ASSERT_EQ(links.size(), 4u);
    for (std::size_t i = 0; i < links.size(); ++i) {
        EXPECT_EQ(links[i].Name, tables[i].Table);
        EXPECT_EQ(links[i].Columns.size(), tables[i].Columns) << tables[i].Table;
        EXPECT_EQ(links[i].Indexes.size(), tables[i].Indexes) << tables[i].Table;
        EXPECT_TRUE(links[i].Columns[0].IsPrimaryKey());
    }
    // 1 + 1 + 1 + 1 + 4 + 1 + 2 + 7 target rights
    EXPECT_EQ(HLDBPatchLevel83DerivedRights().size(), 18u);
}

TEST(HLDBPatchLevel83, RemindersStatementForSQLite) {
    // Index 0 is reminders. The statement still carries the {id ...} escape around Action, so the
    // column's quoting is left to a later step.
    const std::string sql = HLDBCreateTableSQL(HLDBPatchLevel83LinkTables()[0], hldbSQLite);
    EXPECT_NE(sql.find("reminder_nr"), std::string::npos);
    EXPECT_NE(sql.find("{id Action}"), std::string::npos) << sql;
    EXPECT_NE(sql.find("priority"), std::string::npos);
}
