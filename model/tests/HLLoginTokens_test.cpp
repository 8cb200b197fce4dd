// labels: unit
// The token table of the REST server and the token operations that need no database: issuing with the removal of
// expired rows, the lookups with and without the validity check, removal, and the form of new tokens.
#include "model/HLLoginTokens.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsGUID.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace hl::test::login {

// Every validity below is reckoned from this fixed instant, which the tests hand to Issue and
// IsValid, so those results do not depend on the clock of the machine.
const TDateTime kNow = EncodeDateTime(2026, 5, 4, 12, 0, 0);

// A TDateTime counts days, so adding 1.0 gives a validity of 24 hours: a login at kNow is valid
// till 5 May 2026, 12:00.
THLLoginTokenRow Row(const std::string& token, TDateTime logindate) {
    THLLoginTokenRow r;
    r.logintoken_nr = token;
    r.user_nr = "{00000000-0000-0000-0000-000000000001}";
    r.database_nr = "{00000000-0000-0000-0000-000000000002}";
    r.ip = "127.0.0.1";
    r.logindate = logindate;
    r.validtill = logindate + 1.0;
    return r;
}

TEST(LoginTokenTable, IssueRemovesExpiredRowsAndKeepsValidOnes) {
    struct TCase {
        const char* Name;
        int Valid;   // rows logged in within the last day
        int Expired; // rows whose day is over
        std::size_t After;
    } cases[] = {
        {"empty table", 0, 0, 1},
        {"1000 valid rows", 1000, 0, 1001},
        {"1001 rows, 3 expired", 998, 3, 999},
        {"only expired rows", 0, 5, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THLLoginTokenTable table;
        for (int i = 0; i < c.Valid; ++i) ASSERT_TRUE(table.Issue(Row(HLNewLoginToken(), kNow - 0.5), kNow - 0.5));
        // These rows are issued with a clock two days back, as a later Issue at kNow would already
        // remove them. Their validity ends at kNow - 1, that of the rows above at kNow + 0.5.
        for (int i = 0; i < c.Expired; ++i) ASSERT_TRUE(table.Issue(Row(HLNewLoginToken(), kNow - 2), kNow - 2));
        const std::string fresh = HLNewLoginToken();
        // The first call in the case that runs at kNow, so it is the one that clears the table: of
        // 998 valid and 3 expired rows it drops the 3 and adds its own, which leaves 999.
        ASSERT_TRUE(table.Issue(Row(fresh, kNow), kNow));
        EXPECT_EQ(table.Count(), c.After);
        EXPECT_TRUE(table.Contains(fresh));
    }
}

TEST(LoginTokenTable, LookupsAndRemoval) {
    THLLoginTokenTable table;
    const std::string token = HLNewLoginToken();
    ASSERT_TRUE(table.Issue(Row(token, kNow), kNow));
    EXPECT_FALSE(table.Issue(Row(token, kNow), kNow)) << "the primary index holds one row per token";
    EXPECT_EQ(table.Count(), 1u);

    // The moment of validtill still counts as valid; one second later, 1/86400 of a day, IsValid
    // refuses the token while Contains goes on finding its row.
    struct TCase {
        TDateTime At;
        bool Valid;
    } cases[] = {{kNow, true}, {kNow + 1.0, true}, {kNow + 1.0 + 1.0 / 86400, false}};
    for (const TCase& c : cases) {
        EXPECT_TRUE(table.Contains(token)) << "the table check ignores validtill";
        EXPECT_EQ(table.IsValid(token, c.At), c.Valid) << DateTimeToStr(c.At);
    }
    ASSERT_TRUE(table.Find(token).has_value());
    EXPECT_EQ(table.Find(token)->validtill, kNow + 1.0);
    EXPECT_TRUE(table.Remove(token));
    EXPECT_FALSE(table.Remove(token));
    EXPECT_FALSE(table.Contains(token));
    EXPECT_FALSE(table.IsValid(token, kNow));
}

TEST(LoginTokenTable, ThreadsShareTheTable) {
    THLLoginTokenTable table;
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                const std::string token = HLNewLoginToken();
                // A token must be valid at once for the thread that issued it, whatever the others
                // issue or remove meanwhile. Failures are only counted here and checked after the
                // join.
                if (!table.Issue(Row(token, kNow), kNow) || !table.IsValid(token, kNow)) ++refused;
                if (i % 2 == 0 && !table.Remove(token)) ++refused;
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(refused, 0);
    // Four threads issue 250 tokens each and take back those with an even i, 125 per thread, so
    // 1000 - 500 rows remain.
    EXPECT_EQ(table.Count(), 500u);
}

TEST(LoginTokenObject, CheckAndRemoveResultCodes) {
    THLLoginTokenTable table;
    const std::string token = HLNewLoginToken();
    // The row's validity ended at kNow - 2. CheckToken is given no time and still answers 0 while
    // the row is there; that the address passed differs from the row's does not change this.
    ASSERT_TRUE(table.Issue(Row(token, kNow - 3), kNow - 3)); // expired, still in the table
    THLObjectLoginDB login;
    struct TCase {
        const char* Name;
        THLLoginTokenTable* Table;
        std::string Token;
        int Check;
    } cases[] = {
        {"expired token still in the table", &table, token, 0},
        {"unknown token", &table, HLNewLoginToken(), 5},
        {"no table", nullptr, token, 5},
    };
    for (const TCase& c : cases) EXPECT_EQ(login.CheckToken(c.Token, "10.0.0.1", c.Table), c.Check) << c.Name;
    // Without a table nothing is removed, so the next call still finds the row and the one after
    // it does not.
    EXPECT_EQ(login.RemoveToken(token, nullptr), 5);
    EXPECT_EQ(login.RemoveToken(token, &table), 0);
    EXPECT_EQ(login.RemoveToken(token, &table), 5);
}

TEST(LoginTokenObject, NewTokensAreDistinctVersion4Guids) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string token = HLNewLoginToken();
        ASSERT_EQ(token.size(), 38u);
        EXPECT_TRUE(HLIsStrictGUID(token)) << token;
        // Index 0 is the opening brace, so the third group starts at 15 with the version digit and
        // the fourth at 20 with the variant digit. The letters must be upper case.
        EXPECT_EQ(token[15], '4') << token;
        EXPECT_NE(std::string("89AB").find(token[20]), std::string::npos) << token;
        EXPECT_TRUE(seen.insert(token).second);
    }
}

TEST(LoginTokenObject, RecordJSONHasTheSixMembersInOrder) {
    THLObjectLogin login;
    EXPECT_EQ(login.Objectname(), "login");
    const std::string json = login.ToJSONString();
    const std::vector<std::string> members = {"logintoken_nr", "database_nr", "user_nr", "ip",
                                              "logindate",     "validtill"};
    // Each search starts where the last name was found, so a member that stands too early is
    // missed and the order is checked along with the presence.
    std::size_t at = 0;
    for (const std::string& m : members) {
        const std::size_t found = json.find("\"" + m + "\"", at);
        ASSERT_NE(found, std::string::npos) << m << " in " << json;
        at = found;
    }
}

} // namespace hl::test::login
