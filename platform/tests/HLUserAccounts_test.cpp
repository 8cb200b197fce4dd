// The user accounts of the system's database: the person's name of a passwd comment, and the listing leaves out
// the system's own accounts.
#include "platform/HLUserAccounts.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(UserAccounts, FullNameIsTheFirstCommentField) {
    const struct {
        const char *Gecos, *Name;
    } cases[] = {{"Anna Berger,Raum 2,,", "Anna Berger"}, {"", ""}, {",,,", ""}, {" Bernd Kaiser ", "Bernd Kaiser"}};
    for (const auto& c : cases) EXPECT_EQ(HLAccountFullName(c.Gecos), c.Name) << c.Gecos;
}

TEST(UserAccounts, TheSystemsOwnAccountsAreLeftOut) {
    for (const THLUserAccount& account : THLSystemUserAccounts().List()) {
        EXPECT_NE(account.Name, "root");
        EXPECT_NE(account.Name, "nobody");
        EXPECT_NE(account.Name, "daemon");
    }
}

} // namespace
} // namespace hl
