#pragma once
// Rights of an existing user as the group rights dialog writes them: a rights group of his own (the group's key is
// his, made with the first grant) and its rights rows, their removal, or exactly the rights given. The program reads
// them when he logs in:
//   test::GrantRights(C(), kMe, {hlrights::NewDocument});
//   fMe = fStart->Context(kMe).User.Context();
#include "core/HLException.h"
#include "core/HLVariant.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLTestDataBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl::test {

inline void GrantRights(THLADConnection* connection, const std::string& user, const std::vector<std::string>& rights) {
    THLDBParams group;
    group.Add("g", Variant(user));
    TDataBuilder data(connection);
    if (HLDBOpenSQLFieldValue(connection, "select count(*) from usergroups where usergroup_nr = :g", group, "", 0,
                              false) == 0) {
        data.Row("usergroups", "usergroup_nr").Key(user).Set("groupname", "Rechte " + user).Insert();
        data.Row("userusergroups", "userusergroup_nr").Set("usergroup_nr", user).Set("user_nr", user).Insert();
    }
    for (const std::string& right : rights)
        data.Row("usergrouprights", "usergroupright_nr").Set("usergroup_nr", user).Set("right_nr", right).Insert();
}

inline void WithdrawRights(THLADConnection* connection, const std::string& user,
                           const std::vector<std::string>& rights) {
    for (const std::string& right : rights) {
        THLDBParams params;
        params.Add("g", Variant(user));
        params.Add("r", Variant(right));
        if (!HLDBExecSql(connection, "delete from usergrouprights where usergroup_nr = :g and right_nr = :r", params,
                         false))
            throw Exception("test data: the right " + right + " stays with " + user);
    }
}

// The rights taken from his own group together with every named right that grants one of them by the rules (an
// implied right), so that he holds none of them by his group any more.
inline void WithdrawRightsByRules(THLADConnection* connection, const std::string& user,
                                  const std::vector<std::string>& rights) {
    std::vector<std::string> granting = rights;
    for (const THLNamedRight& named : HLNamedRights) {
        THLUserContext holder;
        holder.Rights = {std::string(named.RightNr)};
        for (const std::string& right : rights)
            if (HLUserHasRightByRules(holder, right)) {
                granting.emplace_back(named.RightNr);
                break;
            }
    }
    WithdrawRights(connection, user, granting);
}

// His own rights group holds exactly the rights given (none: he keeps only what his other groups give him).
inline void SetOwnRights(THLADConnection* connection, const std::string& user, const std::vector<std::string>& rights) {
    THLDBParams params;
    params.Add("g", Variant(user));
    if (!HLDBExecSql(connection, "delete from usergrouprights where usergroup_nr = :g", params, false))
        throw Exception("test data: the rights of " + user + " stay");
    GrantRights(connection, user, rights);
}

// A user as the login reads him (the desktop's login, and the server for the user of a token on each request): his
// row and the rights of his groups.
inline THLUserContext LoginUser(THLADConnection& connection, const std::string& userNr) {
    THLUserContext user;
    EXPECT_TRUE(HLLoadUserContext(user, userNr, connection)) << "no user " << userNr;
    return user;
}

// The acting user of a test logs in: his row (an active one made when the test has none), his own rights group
// holding exactly the rights given, read as the login reads him.
inline THLUserContext LoginWithOwnRights(THLADConnection& connection, const std::string& userNr,
                                         const std::vector<std::string>& rights) {
    THLDBParams key;
    key.Add("u", Variant(userNr));
    if (HLDBOpenSQLFieldValue(&connection, "select count(*) from users where user_nr = :u", key, "", 0, false) == 0)
        TDataBuilder(&connection).User().Key(userNr).LastName("Test").Set({{"active", 1}}).Insert();
    SetOwnRights(&connection, userNr, rights);
    return LoginUser(connection, userNr);
}

// Rights given to the user's own group or taken from it, and the user read again as his next login reads him.
inline void GrantAndLogIn(THLADConnection& connection, THLUserContext& user, const std::vector<std::string>& rights) {
    GrantRights(&connection, user.UserNr, rights);
    user = LoginUser(connection, user.UserNr);
}
inline void WithdrawAndLogIn(THLADConnection& connection, THLUserContext& user,
                             const std::vector<std::string>& rights) {
    WithdrawRights(&connection, user.UserNr, rights);
    user = LoginUser(connection, user.UserNr);
}

} // namespace hl::test
