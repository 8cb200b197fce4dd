// labels: sqlite
// The lookups in a user's row and the clean-up of failed REST logins on an SQLite database at the program's level.
#include "funcs/HLFuncsUserLookups.h"

#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"

namespace hl::test::userlookups {

using patchlevel::Id;

// Before each test the tables get three users and five log rows: four for user 1 and one for user
// 2. User 3 has no log row and a null login mode.
class UserLookups : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        const struct {
            std::string Nr;
            const char* Email;
            int Mode; // -1: null
        } users[] = {{Id(1), "a@example.org", 1}, {Id(2), "", 2}, {Id(3), "c@example.org", -1}};
        test::TDataBuilder data(C());
        // -1 is a mark of this table only and is stored as null in loginmode, which the lookup
        // test expects to be read as 0.
        for (const auto& u : users)
            data.User()
                .Key(u.Nr)
                .Email(u.Email)
                .Set("loginmode", u.Mode < 0 ? Variant::Null() : Variant(u.Mode))
                .Insert();
        // Codes 0, 5, 6 and 9 give the keys 100, 105, 106 and 109, which stay clear of key 200 of
        // the other user's row.
        for (int code : {0, 5, 6, 9})
            data.Row("restapilog", "restapilog_nr")
                .Key(Id(100 + code))
                .Set({{"user_nr", Id(1)}, {"errorcode", code}})
                .Insert();
        data.Row("restapilog", "restapilog_nr").Key(Id(200)).Set({{"user_nr", Id(2)}, {"errorcode", 7}}).Insert();
    }
};

// Among these users only mode 1 counts as disabled; mode 2 and a null mode do not. A number that
// fits no user, text with quotes included, gives an empty email, mode 0 and a login that is not
// disabled.
TEST_P(UserLookups, EmailLoginModeAndDisabledLogins) {
    const struct {
        std::string Nr;
        const char* Email;
        int Mode;
        bool Disabled;
    } cases[] = {{Id(1), "a@example.org", 1, true},
                 {Id(2), "", 2, false},
                 {Id(3), "c@example.org", 0, false},
                 {Id(9), "", 0, false},
                 {"", "", 0, false},
                 {"' or '1'='1", "", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Nr);
        EXPECT_EQ(HLGetUserEmail(*C(), c.Nr), c.Email);
        EXPECT_EQ(HLGetUserLoginmode(*C(), c.Nr), c.Mode);
        EXPECT_EQ(HLUserLoginDisabled(*C(), c.Nr), c.Disabled);
    }
}

TEST_P(UserLookups, OnlyTheUsersFailedRestLoginsAreDeleted) {
    // Two of the four rows of user 1 have to go and two stay; with the one row of user 2, three of
    // the five are left.
    ASSERT_TRUE(HLDeleteRestApiLoginErrors(*C(), Id(1)));
    EXPECT_EQ(Count("select count(*) from restapilog where user_nr = :u",
                    [] {
                        THLDBParams p;
                        p.Add("u", Variant(Id(1)));
                        return p;
                    }()),
              2);
    EXPECT_EQ(Count("select count(*) from restapilog"), 3) << "the other user's row stays";
    // Without a user number the call reports false, not a success that deleted nothing.
    EXPECT_FALSE(HLDeleteRestApiLoginErrors(*C(), ""));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UserLookups, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::userlookups
