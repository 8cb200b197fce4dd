/*
 * Runs the REST server in the test process, talks to it over HTTP and compares the answers with
 * what the database holds afterwards. A test calls Start with its settings, takes a token from a
 * login or sends Basic credentials, makes its requests and then reads the tables directly, because
 * a status alone does not show that nothing was written. Two users carry most tests: anna, who has
 * no administrator rights, and the administrator added by the fixture below. Rows written straight
 * into the database have to be committed before the server can see them. Such changes may reach
 * the server late, so tests wait for them, while changes made through the server must count for
 * the very next request.
 */
#pragma once
// The REST server against a peer that tries what it should not: statements of the report route that reach other
// files or later requests, tokens of users who are not administrators writing the records that carry rights, tokens
// of users who are gone, and the protection of a server that anybody could log in to. On every engine: one test
// file per kind, written by hl_add_tests.
#include "server/HLRESTServer.h"

#include "core/HLFuncsLog.h"
#include "core/HLFuncsPassword.h"
#include "core/HLJSONParse.h"
#include "core/qdFuncsLog.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "model/HLObjectMapping.h"

#include "server/HLRESTServerChecks.h"
#include "server/tests/HLRESTServerTesting.h"
#include "server/tests/HLTestCertificates.h"
#include "tests/support/HLTestDataBuilder.h"

#include <boost/json.hpp>
#include <ctime>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hl::restsecurity {

using test::patchlevel::Id;
using namespace test::restserver;

// The identifier is needed again wherever this user's password is hashed, since the hash functions
// take it together with the password.
const std::string kChef = Id(2);
const std::string kChefPassword = "Chef!2026";

// Adds to the base fixture what the tests below share: an administrator who can log in, and a call
// that sends a statement to the report route under a token.
class RestServerSecurity : public TRestServerFixture {
protected:
    // Runs before every test, so each starts with the administrator in place and no server of its
    // own yet; the tests call Start themselves.
    void SetUp() override {
        TRestServerFixture::SetUp();
        // A skip or a fatal failure in the base ends that function alone, not this one. Without
        // the check the insert would go on with a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // The password is stored as a bcrypt hash made with the user's own identifier. It has to
        // be the key of the same row, because the check of a password is given that identifier
        // too.
        test::TDataBuilder(C())
            .User()
            .Key(kChef)
            .Shortcut("chef")
            .Set({{"password", HLHashPasswordBCrypt(kChefPassword, kChef)}, {"active", 1}, {"admin", 1}})
            .FirstName("Carla")
            .LastName("Chef")
            .Insert();
        // Other connections do not see the row until it is committed, and a login as chef would
        // fail.
        Commit();
    }

    // Sends one statement as a block with a single member: "sqlselect" asks for rows, "sqlcommand"
    // runs a change. The answer comes back unchecked, so a test can expect a refusal as well as a
    // result.
    TAnswer Report(const std::string& token, const std::string& member, const std::string& sql) {
        // Serializing the object escapes quotes and backslashes in the statement. The URL escape
        // that follows keeps its spaces, slashes and percent signs from splitting the path.
        const std::string block = boost::json::serialize(boost::json::object{{member, sql}});
        return Call(Req("GET", "/report/*/" + URLEscape(block), "", "", {"LoginToken: " + token}));
    }
};

// --- statements of the report route ---------------------------------------------------------------------------------

TEST_P(RestServerSecurity, PeerStatementsReachNeitherOtherFilesNorLaterRequests) {
    // An administrator's token is used throughout, so a refusal here is about the statement and
    // not about missing rights.
    Start(kTokenSettings);
    const std::string token = Token("chef", kChefPassword);
    ASSERT_FALSE(token.empty());
    // Both files would appear in the directory of the test if the statements naming them ran;
    // neither is created beforehand, so their absence at the end is proof.
    const std::string copy = *fDir / "copy.db";
    const std::string other = *fDir / "other.db";
    // The member decides how a refusal in this table looks: a refused "sqlcommand" gives 409 and a
    // refused "sqlselect" gives 400. Status 200 marks the statements that must keep working, so
    // that the checks do not refuse more than they should.
    struct TCase {
        const char* Name;
        std::string Member;
        std::string Sql;
        long Status;
    };
    // The order matters: the plain statements come after the attempts to open a transaction, so
    // they also show that a refused one does not spoil the requests behind it. The plain update
    // has a condition that is never true and leaves the data as it is.
    std::vector<TCase> cases = {
        {"a transaction begun", "sqlcommand", "BEGIN", 409},
        {"a transaction begun, lower case", "sqlcommand", "begin", 409},
        {"a savepoint", "sqlcommand", "savepoint x", 409},
        {"two statements", "sqlcommand", "update clients set info = 'x'; delete from clients", 409},
        {"two selects", "sqlselect", "select 1; select 2", 400},
        {"a plain select", "sqlselect", "select count(*) as n from users", 200},
        {"a plain statement", "sqlcommand", "update users set lastname = lastname where 1 = 0", 200},
    };
    // what the embedded engine offers besides
    if (fKind == hldbSQLite)
        cases.insert(
            cases.end(),
            {
                {"a copy of the database", "sqlcommand", "VACUUM INTO '" + copy + "'", 409},
                {"another database attached", "sqlcommand", "ATTACH DATABASE '" + other + "' AS o", 409},
                {"a write transaction begun", "sqlcommand", "BEGIN IMMEDIATE", 409},
                {"a pragma that changes", "sqlcommand", "PRAGMA journal_mode = DELETE", 409},
                {"a pragma that reads", "sqlselect", "PRAGMA user_version", 200},
                {"an extension", "sqlselect", "select load_extension('/tmp/x.so')", 400},
                {"the tokenizer's address", "sqlselect", "select hex(fts3_tokenizer('simple')) t", 400},
                {"a tokenizer registered", "sqlselect", "select hex(fts3_tokenizer('probe', x'4141414141414141')) t",
                 400},
                {"a tokenizer read back", "sqlselect", "select hex(fts3_tokenizer('probe')) t", 400},
                {"a virtual table over it", "sqlcommand",
                 "create virtual table probe_fts using fts3(a, tokenize=probe)", 409},
                {"a virtual table", "sqlcommand", "create virtual table probe_fts using fts3(a)", 409},
                {"a compile option", "sqlselect", "select sqlite_compileoption_used('ENABLE_FTS3_TOKENIZER') tok", 400},
                {"the functions of the program's statements", "sqlselect",
                 "select upper(clientname) n, coalesce(clientid, 0) i, strftime('%Y', 'now', 'localtime') y, "
                 "count(*) over () c from clients",
                 200},
            });
    // All cases go to one server under one token, as a client would send them. State left behind
    // by one case could therefore disturb a later one and would show there.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TAnswer answer = Report(token, c.Member, c.Sql);
        EXPECT_EQ(answer.Status, c.Status) << answer.Body;
        // A refused command tells the client nothing but this general text; the reason given by
        // the engine is not in the body.
        if (c.Status == 409) {
            EXPECT_EQ(answer.Body, ErrorEnvelope(409, "ExecuteSQL error"));
        }
        // A library built without this function would fail with 400 as well, so the status does
        // not tell who refused. The words "not authorized" show that the call was denied and not
        // merely unknown. The search minds upper and lower case, so the compile option case, which
        // spells the name in capitals, is not meant.
        if (c.Sql.find("fts3_tokenizer") != std::string::npos) {
            EXPECT_NE(answer.Body.find("not authorized"), std::string::npos) << answer.Body;
        }
    }
    // Checked on disk, since a statement could have written its file and still been answered with
    // an error.
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_FALSE(std::filesystem::exists(other));

    // A temporary table of one request is gone for the next; a write after a refused BEGIN stays written.
    const char* temporary = fKind == hldbMySQL ? "temporary" : "temp";
    // Creating the table succeeds; what is tested is that it does not last. The select in the next
    // request fails with 400 because the name is unknown by then.
    EXPECT_EQ(Report(token, "sqlcommand", std::string("create ") + temporary + " table t_left (a integer)").Status,
              200);
    EXPECT_EQ(Report(token, "sqlselect", "select count(*) as n from t_left").Status, 400);
    // From here four requests belong together: a refused BEGIN, a write, a refused ROLLBACK and
    // the count of the row.
    EXPECT_EQ(Report(token, "sqlcommand", "BEGIN").Status, 409);
    const TAnswer put = WithToken(token, "PUT", "/client/" + Id(70), "clientname=Bleibt");
    EXPECT_EQ(put.Status, 201) << put.Body;
    // Had the BEGIN opened a transaction that the PUT then wrote into, a ROLLBACK could take the
    // row away again. The count of 1 after it shows that the PUT was committed on its own.
    EXPECT_EQ(Report(token, "sqlcommand", "ROLLBACK").Status, 409);
    EXPECT_EQ(Rows("clients", "client_nr", Id(70)), 1);
}

// The session of a peer statement is not lent again as it was left: a setting a statement changes does not reach the
// next request. On SQLite the full-text tokenizer registration reads and writes raw pointers of the library: after
// the statements of the table above tried it, the server lives on, no virtual table is there, and the writes of a
// session, which count in total_changes(), are not seen by the next peer statement's session.
TEST_P(RestServerSecurity, PeerStatementsLeaveNothingInTheSession) {
    // Works with pairs of requests: the first tries to change its session, the second looks for
    // the trace. The engines keep different things in a session, so the probes differ by engine.
    Start(kTokenSettings);
    const std::string token = Token("chef", kChefPassword);
    ASSERT_FALSE(token.empty());
    // The embedded engine runs inside the server's process, so damage done by a statement could
    // end the server itself. That is why a plain request follows the two attempts before anything
    // else is looked at.
    if (fKind == hldbSQLite) {
        EXPECT_EQ(Report(token, "sqlselect", "select hex(fts3_tokenizer('probe', x'4141414141414141')) t").Status, 400);
        EXPECT_EQ(Report(token, "sqlcommand", "create virtual table probe_fts using fts3(a, tokenize=probe)").Status,
                  409);
        EXPECT_EQ(Call(Req("GET", "/echo", "", "", {"LoginToken: " + token})).Status, 200);
        // The catalog of the database is asked directly, because the 409 above does not prove that
        // no table was left.
        EXPECT_EQ(Count("select count(*) from sqlite_master where name = 'probe_fts'"), 0);
        // There is no condition, so the update touches every user, which is at least two rows:
        // anna and chef. In the session that ran it total_changes() is then 2 or more.
        EXPECT_EQ(Report(token, "sqlcommand", "update users set lastname = lastname").Status, 200);
        const TAnswer count = Report(token, "sqlselect", "select total_changes() as n");
        EXPECT_EQ(count.Status, 200);
        // total_changes() counts from the opening of a connection. Exactly 0 therefore means that
        // this select ran on a connection that has written nothing, not on the one of the update
        // before it.
        EXPECT_EQ(count.Body, R"([{"n":0}])");
        // What follows concerns settings of a session on a database server, which this engine does
        // not have.
        return;
    }
    // a session variable and the schema search of the server's own statements
    const bool postgres = fKind == hldbPostgreSQL;
    // Setting the value is allowed and answered with 200. The rule is kept by not handing the
    // changed session on, not by refusing the statement.
    EXPECT_EQ(Report(token, "sqlcommand", postgres ? "set application_name = 'probe'" : "set @probe = 'probe'").Status,
              200);
    // Reads the same setting in a request of its own. The column is named n, so the word searched
    // for below can come into the body through the value alone.
    const TAnswer left =
        Report(token, "sqlselect", postgres ? "select current_setting('application_name') as n" : "select @probe as n");
    EXPECT_EQ(left.Status, 200);
    EXPECT_EQ(left.Body.find("probe"), std::string::npos) << left.Body;
    // The schema search decides which table an unqualified name means. If a changed one survived,
    // the server's own statements, which name tables without a schema, could miss theirs.
    if (postgres) {
        // the schema search is refused outright
        EXPECT_EQ(Report(token, "sqlcommand", "set search_path to pg_catalog").Status, 400);
        // The unqualified name still finds the table of the database after the refused change.
        const TAnswer users = Report(token, "sqlselect", "select count(*) as n from users");
        EXPECT_EQ(users.Status, 200) << users.Body;
    }
    // Finally a read that the server builds itself, not a peer's statement, to show that its own
    // work goes on after the probes.
    EXPECT_EQ(Call(Req("GET", "/user/" + kChef, "", "", {"LoginToken: " + token})).Status, 200);
}

// Sends the same statements under two tokens, so that the user's rights are the one difference
// between a refusal and an answer.
TEST_P(RestServerSecurity, PeerStatementsOfATokenNeedAnAdministrator) {
    Start(kTokenSettings);
    const std::string anna = Token("anna", kPassword);
    const std::string chef = Token("chef", kChefPassword);
    ASSERT_FALSE(anna.empty());
    ASSERT_FALSE(chef.empty());
    const std::string select = "select count(*) as n from users";
    const std::string command = "update users set lastname = 'X'";
    EXPECT_EQ(Report(anna, "sqlselect", select).Status, 400);
    // The command has no condition and would rename every user. Its answer is the general 409 that
    // a forbidden statement gets too, so anna does not learn that her rights were the reason.
    const TAnswer refused = Report(anna, "sqlcommand", command);
    EXPECT_EQ(refused.Status, 409);
    EXPECT_EQ(refused.Body, ErrorEnvelope(409, "ExecuteSQL error"));
    // "Test" is the last name the fixture gave her; "X" here would mean that the command ran
    // despite the 409.
    EXPECT_EQ(Column("users", "user_nr", "lastname", kUser), "Test");
    EXPECT_EQ(Report(chef, "sqlselect", select).Status, 200);

    // Basic authentication is the server's own credential and keeps that power.
    Start(SecuredSettings());
    // Written out instead of using Report, which sends a token and uses another path. With Basic
    // credentials no user record stands behind the request, so there is no administrator flag to
    // ask for.
    const std::string block = boost::json::serialize(boost::json::object{{"sqlselect", select}});
    EXPECT_EQ(Call(Req("GET", "/api/report/" + URLEscape(block), "admin", kPassword)).Status, 200);
}

// --- users and their rights -----------------------------------------------------------------------------------------

TEST_P(RestServerSecurity, ATokenOfAUserWhoIsNoAdministratorCannotRaiseRights) {
    // Has three parts: what anna can read, what she tries to write, and what the tables hold
    // afterwards. The hashes are fetched first, as they serve both as text to look for and as the
    // expected final state.
    Start(kTokenSettings);
    const std::string anna = Token("anna", kPassword);
    ASSERT_FALSE(anna.empty());
    const std::string annaHash = Column("users", "user_nr", "password", kUser);
    const std::string chefHash = Column("users", "user_nr", "password", kChef);
    const std::string group = Id(80);
    // The group exists, so the 403 for changing it is about rights and cannot be mistaken for the
    // answer to a missing record.
    test::TDataBuilder(C()).Row("usergroups", "usergroup_nr").Key(group).Set("groupname", "Alle").Insert();
    Commit();

    // No user record she reads carries a password hash; without the rights of the users list she reads no other
    // user.
    for (const auto& [path, status] :
         {std::pair{std::string("/user/*"), 200L}, {"/user/" + kChef, 404L}, {"/user/" + kUser, 200L}}) {
        // Both hashes are looked for whatever the status is, so an error text that quoted one
        // would fail as well.
        const TAnswer read = WithToken(anna, "GET", path);
        EXPECT_EQ(read.Status, status) << path << ": " << read.Body;
        EXPECT_EQ(read.Body.find(annaHash), std::string::npos) << path;
        EXPECT_EQ(read.Body.find(chefHash), std::string::npos) << path;
    }
    // Every case but the last is refused outright with 403. The last one is anna's change of her
    // own record: it is accepted, and the checks behind the loop show which of its fields were
    // really stored.
    struct TCase {
        const char* Name;
        std::string Method;
        std::string Path;
        std::string Body;
        long Status;
    } cases[] = {
        {"the administrator's password", "POST", "/user/" + kChef, "password=" + URLEscape(annaHash), 403},
        {"another user's name", "POST", "/user/" + kChef, "lastname=Weg", 403},
        {"a new user", "PUT", "/user/" + Id(81), "loginname=neu&isadmin=1", 403},
        {"her own record deleted", "DELETE", "/user/" + kUser, "", 403},
        {"a user group", "POST", "/usergroup/" + group, "groupname=Meine", 403},
        {"a membership", "PUT", "/userusergroup/" + Id(82), "user_nr=" + URLEscape(kUser), 403},
        {"a right of a group", "PUT", "/usergroupright/" + Id(83), "usergroup_nr=" + URLEscape(group), 403},
        {"a workgroup member", "PUT", "/workgroupuser/" + Id(84), "user_nr=" + URLEscape(kUser), 403},
        {"a sync client", "PUT", "/syncclient/" + Id(85), "", 403},
        {"her own record, with powers", "POST", "/user/" + kUser,
         "lastname=Neu&isadmin=1&securitylevel=5&active=1&password=" + URLEscape(chefHash), 200},
    };
    // The cases run in order on the same rows, and the tables are compared once after all of them;
    // a write that slipped through anywhere is still found there.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TAnswer answer = WithToken(anna, c.Method, c.Path, c.Body);
        EXPECT_EQ(answer.Status, c.Status) << answer.Body;
    }
    EXPECT_EQ(Column("users", "user_nr", "password", kChef), chefHash);
    EXPECT_EQ(Column("users", "user_nr", "lastname", kChef), "Chef");
    // The accepted request did its work, for the harmless field was stored. The next two checks
    // show that the password and the administrator flag sent along with it were left out without
    // an error.
    EXPECT_EQ(Column("users", "user_nr", "lastname", kUser), "Neu");
    // She sent chef's hash for her own record. Her stored hash is still the one read at the
    // beginning.
    EXPECT_EQ(Column("users", "user_nr", "password", kUser), annaHash);
    // The request calls the field isadmin, the table calls the column admin.
    EXPECT_NE(Column("users", "user_nr", "admin", kUser), "1");
    EXPECT_EQ(Column("usergroups", "usergroup_nr", "groupname", group), "Alle");
    EXPECT_EQ(Rows("users", "user_nr", Id(81)), 0);
    // Reading the groups stays allowed; it is writing them that needs the right.
    EXPECT_EQ(WithToken(anna, "GET", "/usergroup/*").Status, 200);
}

// Covers the three ways a password gets into the table: plain text for an existing user, a ready
// hash, and plain text for a user whose identifier is not known yet.
TEST_P(RestServerSecurity, EveryStoredPasswordIsAHash) {
    Start(kTokenSettings);
    const std::string chef = Token("chef", kChefPassword);
    ASSERT_FALSE(chef.empty());
    const TAnswer changed = WithToken(chef, "POST", "/user/" + kUser, "password=Klartext9");
    EXPECT_EQ(changed.Status, 200) << changed.Body;
    const std::string stored = Column("users", "user_nr", "password", kUser);
    // The form of the value is checked first, then that it fits the password, then that a real
    // login accepts it. A hash made with the wrong identifier could pass the first check and fail
    // the others.
    EXPECT_TRUE(HLIsBCryptHash(stored)) << stored;
    EXPECT_TRUE(HLCheckPassword("Klartext9", stored, kUser));
    EXPECT_FALSE(Token("anna", "Klartext9").empty());

    // A hash is stored as it is sent.
    const std::string hash = HLHashPasswordBCrypt("Anders1", kUser);
    // Hashing it once more would turn the hash itself into the password, and "Anders1" would no
    // longer open the account. The comparison below is therefore with the exact text sent.
    EXPECT_EQ(WithToken(chef, "POST", "/user/" + kUser, "password=" + URLEscape(hash)).Status, 200);
    EXPECT_EQ(Column("users", "user_nr", "password", kUser), hash);

    // A new user gets the hash of the identifier the server gives it.
    Start(SecuredSettings());
    // The star in place of a key lets the server choose the identifier, so the password arrives
    // before anybody outside knows which one it belongs to.
    const TAnswer created = Call(Req("PUT", "/api/user/*", "admin", kPassword, {}, "loginname=neu&password=Neu1"));
    ASSERT_EQ(created.Status, 201) << created.Body;
    boost::json::value envelope;
    ASSERT_TRUE(HLParseJSON(created.Body, envelope));
    // The reply names the new identifier under "return". The password check needs it, since a hash
    // made with the star or with another key would not match.
    const std::string id(envelope.at("return").as_string());
    EXPECT_TRUE(HLCheckPassword("Neu1", Column("users", "user_nr", "password", id), id));
}

// A login finds its user by the login name: no second user gets one that another live user has, and nothing is
// stored then.
TEST_P(RestServerSecurity, ALoginNameIsGivenToOneUserOnly) {
    // The rule is tried on both ways of writing a user, creating a second one and renaming an
    // existing one, and then on the two cases that must not be refused.
    Start(SecuredSettings());
    const auto put = [&](const std::string& body) {
        return Call(Req("PUT", "/api/user/*", "admin", kPassword, {}, body));
    };
    const TAnswer first = put("loginname=neu&lastname=Erster");
    ASSERT_EQ(first.Status, 201) << first.Body;
    boost::json::value envelope;
    ASSERT_TRUE(HLParseJSON(first.Body, envelope));
    const std::string id(envelope.at("return").as_string());
    // Puts the code and the text of an error envelope into one string, such as "409 Der
    // Benutzername ...", so that one comparison covers both. A body that is no JSON object is
    // returned as it is and shows up in the failed comparison.
    const auto refusal = [](const TAnswer& answer) {
        boost::json::value body;
        if (!HLParseJSON(answer.Body, body) || !body.is_object()) return answer.Body;
        return std::to_string(body.at("errorcode").to_number<int>()) + " " +
               std::string(body.at("errortext").as_string());
    };
    // The quotes stand here without backslashes because the lambda has already parsed the JSON.
    const std::string taken = "409 Der Benutzername \"neu\" ist bereits vergeben.";
    EXPECT_EQ(refusal(put("loginname=neu&lastname=Zweiter")), taken);
    // The arguments of Column are table, key column, wanted column and key value. The search goes
    // by last name here, as the refused user never got an identifier that could be used.
    EXPECT_EQ(Column("users", "lastname", "shortcut", "Zweiter"), "");
    // The same name is now given to anna, who already exists. Her name must stay as it was, which
    // the next line reads from the column shortcut, where login names are stored.
    EXPECT_EQ(refusal(Call(Req("POST", "/api/user/" + kUser, "admin", kPassword, {}, "loginname=neu"))), taken);
    EXPECT_EQ(Column("users", "user_nr", "shortcut", kUser), "anna");
    // The user himself keeps his name; a user without login has none to compare.
    EXPECT_EQ(Call(Req("POST", "/api/user/" + id, "admin", kPassword, {}, "loginname=neu&lastname=E")).Status, 200);
    EXPECT_EQ(put("loginname=neu&loginmode=1&lastname=Ohne").Status, 201);
}

// Shows two ways a user can end: anna is set inactive, chef gets a date in storniert. Both tokens
// work first, so the later refusal has to come from the change.
TEST_P(RestServerSecurity, ATokenEndsWithItsUser) {
    Start(kTokenSettings);
    const std::string anna = Token("anna", kPassword);
    const std::string chef = Token("chef", kChefPassword);
    ASSERT_FALSE(anna.empty());
    ASSERT_FALSE(chef.empty());
    EXPECT_EQ(WithToken(anna, "GET", "/echo").Status, 200);
    EXPECT_EQ(WithToken(chef, "GET", "/echo").Status, 200);
    // Both updates go past the server, which gets no notice of them and has to find out by reading
    // the users again.
    Insert("update users set active = 0 where user_nr = :u", {{"u", kUser}});
    Insert("update users set storniert = :d where user_nr = :u", {{"d", "2026-05-06 10:00:00"}, {"u", kChef}});
    Commit();
    // A change made beside the server reaches it within two seconds (its users are kept for a moment).
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    // The deadline is one for both tokens and counts from the commit. The 2500 ms are the two
    // seconds allowed plus half a second to spare.
    for (const std::string& token : {anna, chef}) {
        TAnswer refused = WithToken(token, "GET", "/echo");
        // Asks again about every 50 ms while the old answer still comes. When time runs out the
        // loop ends with that answer, and the expectations below report it.
        while (refused.Status == 200 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            refused = WithToken(token, "GET", "/echo");
        }
        EXPECT_EQ(refused.Status, 400) << refused.Body;
        // The answer repeats no more than the first four characters of the token, enough to
        // recognize it but not to use it.
        EXPECT_EQ(refused.Body, ErrorEnvelope(400, "Wrong login token: " + token.substr(0, 4) + "..."));
    }
}

// A user made inactive loses his tokens: made active again, he logs in afresh, whether the deactivation was seen by
// a request of his or written through the server while he sent none.
TEST_P(RestServerSecurity, AReactivatedUserLogsInAfresh) {
    // Goes through both ways in turn: first anna is switched off in the database and her own
    // request notices it, later through the server with no request of hers in between.
    Start(kTokenSettings);
    const std::string anna = Token("anna", kPassword);
    const std::string chef = Token("chef", kChefPassword);
    ASSERT_FALSE(anna.empty());
    ASSERT_FALSE(chef.empty());
    // Repeats a request until it has the wanted status or 2500 ms are over, and returns the last
    // status seen. Callers compare that with the same value, so a failure prints what really came.
    const auto answered = [&](const std::string& token, long status) {
        // A change made beside the server reaches it within two seconds (its users are kept for a moment).
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
        TAnswer answer = WithToken(token, "GET", "/echo");
        while (answer.Status != status && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            answer = WithToken(token, "GET", "/echo");
        }
        return answer.Status;
    };
    Insert("update users set active = 0 where user_nr = :u", {{"u", kUser}});
    Commit();
    // Has to come before the user is made active again. Without a request in between the server
    // might never have seen her inactive, and the old token would have no reason to end.
    EXPECT_EQ(answered(anna, 400), 400);
    Insert("update users set active = 1 where user_nr = :u", {{"u", kUser}});
    Commit();
    const std::string again = Token("anna", kPassword);
    ASSERT_FALSE(again.empty());
    // Waits again, because the return to active was also written beside the server and may be
    // noticed late.
    EXPECT_EQ(answered(again, 200), 200);
    // By now the server knows her as active, so a refusal can only mean that the old token itself
    // is gone.
    EXPECT_EQ(WithToken(anna, "GET", "/echo").Status, 400) << "the old token works again";

    // The two writes follow each other directly and anna sends nothing between them. Her token can
    // therefore end only through the write itself, not through a check at her next request.
    EXPECT_EQ(WithToken(chef, "POST", "/user/" + kUser, "active=0").Status, 200);
    EXPECT_EQ(WithToken(chef, "POST", "/user/" + kUser, "active=1").Status, 200);
    EXPECT_EQ(WithToken(again, "GET", "/echo").Status, 400) << "the token outlived the deactivation";
    // The token of the user who made the changes is not touched by them.
    EXPECT_EQ(WithToken(chef, "GET", "/echo").Status, 200);
    EXPECT_FALSE(Token("anna", kPassword).empty());
}

// With the programming interface switched off for a user ("HLAPI-Zugriff"), or for the whole system, the user gets
// no token (answered as a wrong password) and the tokens he holds end; switched on again, he logs in afresh.
TEST_P(RestServerSecurity, TheProgrammingInterfaceSwitchedOffGivesNoTokenAndEndsTheTokens) {
    // Anna is switched off first, then the whole system. The two parts reach the server
    // differently: one by a write through it, the other by an update of the table.
    Start(kTokenSettings);
    // Returns the whole answer, where Token yields just the token or an empty string. The refusals
    // have to be compared word for word.
    const auto login = [&](const std::string& name, const std::string& password) {
        const std::string block =
            R"({"login":{"commandtype":40,"username":")" + name + R"(","password":")" + password + R"("}})";
        return Call(Req("GET", "/login/" + URLEscape(block)));
    };
    // Taken as the pattern while the interface is still switched on. The refusal for a user
    // without access must look just like it.
    const TAnswer wrongPassword = login("anna", "falsch");
    const std::string anna = Token("anna", kPassword);
    const std::string chef = Token("chef", kChefPassword);
    ASSERT_FALSE(anna.empty());
    ASSERT_FALSE(chef.empty());

    EXPECT_EQ(WithToken(chef, "POST", "/user/" + kUser, "hlapienabled=0").Status, 200);
    // One request without waiting is enough, since the switch was written through the server.
    const TAnswer ended = WithToken(anna, "GET", "/echo");
    EXPECT_EQ(ended.Body, ErrorEnvelope(400, "Wrong login token: " + anna.substr(0, 4) + "..."));
    const TAnswer refused = login("anna", kPassword);
    // Status and body equal those of a wrong password, so a client that has the right one does not
    // learn that it is right.
    EXPECT_EQ(refused.Status, wrongPassword.Status);
    EXPECT_EQ(refused.Body, wrongPassword.Body);
    EXPECT_EQ(WithToken(chef, "GET", "/echo").Status, 200) << "other users keep their tokens";

    EXPECT_EQ(WithToken(chef, "POST", "/user/" + kUser, "hlapienabled=1").Status, 200);
    const std::string again = Token("anna", kPassword);
    ASSERT_FALSE(again.empty());
    // Switching the interface on again opens the way to a new login but does not bring the ended
    // token back.
    EXPECT_EQ(WithToken(anna, "GET", "/echo").Status, 400) << "the old token works again";

    // The system's switch, changed beside the server: the next write of a user through the server (refused or
    // not, whichever sees it first) ends every token.
    Insert("update system set hlapienabled = 0", {});
    Commit();
    WithToken(chef, "POST", "/user/" + kUser, "lastname=Anders");
    // Chef's token ends here too although nothing about chef was changed: the switch of the system
    // counts for all users.
    EXPECT_EQ(WithToken(chef, "GET", "/echo").Status, 400);
    EXPECT_EQ(WithToken(again, "GET", "/echo").Status, 400);
    EXPECT_TRUE(Token("chef", kChefPassword).empty());
    // 100 ms is the delay after one failure. The refused login just before is that failure,
    // although its password was right.
    EXPECT_EQ(fServer->LoginThrottle().Delay("127.0.0.1", "chef").count(), 100) << "counted as a failure";
    Insert("update system set hlapienabled = 1", {});
    Commit();
    // A login works as soon as the switch is back, with no write through the server in between.
    EXPECT_FALSE(Token("chef", kChefPassword).empty());
}

// A token whose user cannot be read (the database fails) is answered with the failure, not as a wrong token, and
// it works again once the database answers.
TEST_P(RestServerSecurity, ATokenIsNotCalledWrongWhileItsUserCannotBeRead) {
    // The distinction matters to a client: one that is told its token is wrong would throw it away
    // and log in again, though the trouble lies with the database and passes.
    Start(kTokenSettings);
    const std::string anna = Token("anna", kPassword);
    ASSERT_FALSE(anna.empty());
    // Renaming the table makes each read of a user fail while the connection itself stays in
    // order. Nothing that needs the table can run until it has its name back.
    Insert("alter table users rename to users_away", {});
    Commit();
    const TAnswer failed = WithToken(anna, "GET", "/echo");
    // A wrong token is answered with 400 as well, so the two expectations on the body are what
    // tells the cases apart.
    EXPECT_EQ(failed.Status, 400);
    EXPECT_EQ(failed.Body.find("Wrong login token"), std::string::npos) << failed.Body;
    EXPECT_NE(failed.Body.find("Server-Exception"), std::string::npos) << failed.Body;
    Insert("alter table users_away rename to users", {});
    Commit();
    // The same token is used again without a new login, which shows that the failure did not
    // remove it.
    EXPECT_EQ(WithToken(anna, "GET", "/echo").Status, 200);
}

// The counterpart to the tests that wait up to 2500 ms: here the change goes through the server,
// and no delay is granted.
TEST_P(RestServerSecurity, AUserChangedThroughTheServerIsReadAfreshAtOnce) {
    Start(kTokenSettings);
    const std::string anna = Token("anna", kPassword);
    const std::string chef = Token("chef", kChefPassword);
    ASSERT_FALSE(anna.empty());
    ASSERT_FALSE(chef.empty());
    // This request makes the server read anna's record and keep it. Without it there might be no
    // kept copy, and the test would pass without showing that a write drops it.
    EXPECT_EQ(WithToken(anna, "GET", "/echo").Status, 200);
    // The write of a user record through the server is seen by the next request, without waiting.
    const TAnswer changed = WithToken(chef, "POST", "/user/" + kUser, "active=0");
    EXPECT_EQ(changed.Status, 200) << changed.Body;
    const TAnswer refused = WithToken(anna, "GET", "/echo");
    // Asked once and not in a loop. A second try would hide a server that noticed the change a
    // moment too late.
    EXPECT_EQ(refused.Body, ErrorEnvelope(400, "Wrong login token: " + anna.substr(0, 4) + "..."));
}

// Two things are checked for both kinds of login: what the client is told, and the delay the
// throttle keeps for an address and a name.
TEST_P(RestServerSecurity, FailedLoginsLookAlikeAndSlowTheAddressDown) {
    THLRestServer& server = Start(kTokenSettings);
    const auto login = [&](const std::string& name, const std::string& password) {
        const std::string block =
            R"({"login":{"commandtype":40,"username":")" + name + R"(","password":")" + password + R"("}})";
        return Call(Req("GET", "/login/" + URLEscape(block)));
    };
    // A control character in the name is not a new name to the throttle.
    EXPECT_EQ(login("an\\tna", "falsch").Status, 409);
    EXPECT_EQ(server.LoginThrottle().Delay("127.0.0.1", "anna").count(), 100);
    EXPECT_EQ(login("\\nanna", "falsch").Status, 409);
    // The second failure, with a line break before the name, doubles the delay to 200 ms. If each
    // spelling had a count of its own, this would still be 100.
    EXPECT_EQ(server.LoginThrottle().Delay("127.0.0.1", "anna").count(), 200);
    EXPECT_EQ(login("anna", kPassword).Status, 200);
    // One name does not exist, the other has a wrong password. Equal status and body keep a client
    // from finding out which names are in use.
    const TAnswer unknown = login("niemand", "falsch");
    const TAnswer wrong = login("anna", "falsch");
    EXPECT_EQ(unknown.Status, 409);
    EXPECT_EQ(unknown.Status, wrong.Status);
    EXPECT_EQ(unknown.Body, wrong.Body);
    EXPECT_GT(server.LoginThrottle().Delay("127.0.0.1", "anna").count(), 0);
    EXPECT_GT(server.LoginThrottle().Delay("127.0.0.1", "niemand").count(), 0);
    // Another user's success from the address leaves anna's failures counted; her own ends them.
    EXPECT_FALSE(Token("chef", kChefPassword).empty());
    EXPECT_GT(server.LoginThrottle().Delay("127.0.0.1", "anna").count(), 0);
    EXPECT_EQ(login("anna", kPassword).Status, 200);
    EXPECT_EQ(server.LoginThrottle().Delay("127.0.0.1", "anna").count(), 0);

    THLRestServer& secured = Start(SecuredSettings());
    EXPECT_EQ(Call(Req("GET", "/api/echo", "admin", "falsch")).Status, 401);
    EXPECT_EQ(Call(Req("GET", "/api/echo", "admin", "falsch")).Status, 401);
    EXPECT_EQ(Call(Req("GET", "/api/echo", "niemand", "falsch")).Status, 401);
    // Two of the three failures were for "admin", hence 100 and then 200 ms. Had the one for
    // "niemand" counted as well, the delay would have doubled once more to 400.
    EXPECT_EQ(secured.LoginThrottle().Delay("127.0.0.1", "admin"), std::chrono::milliseconds(200));
    EXPECT_EQ(Call(Req("GET", "/api/echo", "admin", kPassword)).Status, 200);
    EXPECT_EQ(secured.LoginThrottle().Delay("127.0.0.1", "admin").count(), 0);
}

// While too many answers are held back for a name and address, guesses are answered at once without being
// checked, with the address in the log, whatever their password; a client that succeeded before brings the cookie
// it was given then and is still let through at once with the right password, and other names are served.
TEST_P(RestServerSecurity, AFloodOfGuessesIsRefusedUncheckedButNotAKnownClient) {
    // Works through the same steps twice, first for Basic credentials and then for the login that
    // gives a token, as both have to keep the same promise to a client known from before.
    THLRestServer& secured = Start(SecuredSettings());
    const TAnswer first = Call(Req("GET", "/api/echo", "admin", kPassword));
    EXPECT_EQ(first.Status, 200);
    const std::string setCookie = first.Header("Set-Cookie");
    // rfind with position 0 looks at the beginning of the string alone, so this asks whether the
    // header starts with the cookie's name.
    ASSERT_EQ(setCookie.rfind("hlclient=", 0), 0u) << setCookie;
    EXPECT_NE(setCookie.find("HttpOnly"), std::string::npos);
    // Everything from the first semicolon on, such as HttpOnly, is meant for the browser. A client
    // sends back just the name and the value.
    const std::string cookie = "Cookie: " + setCookie.substr(0, setCookie.find(';'));
    EXPECT_EQ(Call(Req("GET", "/api/echo", "admin", kPassword, {cookie})).Header("Set-Cookie"), "")
        << "a known client keeps its cookie";
    // Failures are entered in the throttle directly until it refuses. Sending them as requests
    // would mean sitting out the growing delay of each.
    while (!secured.LoginThrottle().Refused("127.0.0.1", "admin", ""))
        secured.LoginThrottle().Failed("127.0.0.1", "admin");
    const TAnswer guess = Call(Req("GET", "/api/echo", "admin", "falsch"));
    // 429 instead of the 401 of a checked password: the server did not look at it. The right
    // password gets the same status below, so the two cannot be told apart.
    EXPECT_EQ(guess.Status, 429);
    EXPECT_EQ(guess.Body, ErrorEnvelope(429, "Too many failed logins: try again later"));
    EXPECT_EQ(LogCount("Login refused unchecked (too many failed attempts): 127.0.0.1"), 1) << Recorded();
    EXPECT_EQ(Call(Req("GET", "/api/echo", "admin", kPassword)).Status, 429) << "the password alone tells nothing";
    EXPECT_EQ(Call(Req("GET", "/api/echo", "admin", kPassword, {"Cookie: hlclient=" + std::string(64, '0')})).Status,
              429);
    const auto started = std::chrono::steady_clock::now();
    // "Cookie: " has 8 characters, so substr(8) leaves the bare name and value. Another cookie is
    // put in front, as a browser may send several in one header and the server has to find its own
    // among them.
    EXPECT_EQ(Call(Req("GET", "/api/echo", "admin", kPassword, {"Cookie: other=1; " + cookie.substr(8)})).Status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - started, THLLoginThrottle::kLongest) << "not held back";

    // The flood and the cookie are built up anew for this server, this time for the login name
    // "anna".
    THLRestServer& tokens = Start(kTokenSettings);
    const auto login = [&](const std::string& password, const std::vector<std::string>& headers = {}) {
        const std::string block = R"({"login":{"commandtype":40,"username":"anna","password":")" + password + R"("}})";
        return Call(Req("GET", "/login/" + URLEscape(block), "", "", headers));
    };
    const TAnswer loggedIn = login(kPassword);
    EXPECT_EQ(loggedIn.Status, 200);
    const std::string given = loggedIn.Header("Set-Cookie");
    ASSERT_FALSE(given.empty());
    while (!tokens.LoginThrottle().Refused("127.0.0.1", "anna", "")) tokens.LoginThrottle().Failed("127.0.0.1", "anna");
    const TAnswer refused = login("falsch");
    EXPECT_EQ(refused.Status, 429);
    EXPECT_EQ(refused.Body, ErrorEnvelope(429, "Too many failed logins: try again later"));
    EXPECT_EQ(login(kPassword).Status, 429);
    // The same password as in the line before, now with the cookie: the cookie makes the whole
    // difference.
    EXPECT_EQ(login(kPassword, {"Cookie: " + given.substr(0, given.find(';'))}).Status, 200);
    // Another user at the same address can log in, so the refusal belongs to the pair of address
    // and name.
    EXPECT_FALSE(Token("chef", kChefPassword).empty());
}

// Correct requests that find every check of their name taken wait for one instead of being refused as failed logins.
TEST_P(RestServerSecurity, ALoginThatFindsTheChecksTakenWaitsForOne) {
    // The test takes all checks of the name itself, lets the clients queue up behind them and then
    // gives the checks back.
    THLRestServer& server = Start(SecuredSettings());
    const TAnswer first = Call(Req("GET", "/api/echo", "admin", kPassword));
    ASSERT_EQ(first.Status, 200);
    const std::string setCookie = first.Header("Set-Cookie");
    const std::string cookie = "Cookie: " + setCookie.substr(0, setCookie.find(';'));
    // Each element stands for a check in progress and keeps its place as long as it lives.
    std::vector<THLLoginThrottle::TCheck> taken;
    for (int i = 0; i < THLLoginThrottle::kMostChecks; ++i)
        taken.push_back(server.LoginThrottle().Check("127.0.0.1", "admin", ""));
    constexpr int kClients = 16;
    // Sized before the threads start, so each writes an element of its own and no lock is needed.
    // Growing the vector meanwhile would move the elements away under them.
    std::vector<long> statuses(kClients);
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back(
            [&, i] { statuses[i] = Perform(Base(), Req("GET", "/api/echo", "admin", kPassword, {cookie})).Status; });
    // Every request has come and waits for a check before the checks end.
    for (int i = 0; i < 10000 && server.LoginThrottle().Waiting("127.0.0.1", "admin") < kClients; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Has to be an expectation and not an assertion. An assertion would leave the function while
    // threads are still running, and destroying a joinable thread ends the whole program.
    EXPECT_EQ(server.LoginThrottle().Waiting("127.0.0.1", "admin"), kClients);
    // Destroys the checks held, which frees their places for the waiting requests. It has to come
    // before the join, which would otherwise wait for requests that cannot go on.
    taken.clear();
    for (std::thread& client : clients) client.join();
    EXPECT_EQ(statuses, std::vector<long>(kClients, 200));
    // The statuses show that all were served; the log shows in addition that none was turned away
    // unchecked on the way.
    EXPECT_EQ(LogCount("Login refused unchecked"), 0) << Recorded();
}

// Guesses for one user sent at once take as long as guesses sent one by one.
TEST_P(RestServerSecurity, ParallelGuessesAreAnsweredNoFasterThanOneByOne) {
    // With a delay measured from each request alone, five guesses at once would all be back after
    // the longest single delay. The delays have to add up instead.
    Start(SecuredSettings());
    constexpr int kGuesses = 5; // answered after 0, 100, 300, 700 and 1500 ms
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> guesses;
    std::vector<long> statuses(kGuesses);
    // Every guess has a password of its own, "falsch0" to "falsch4", and each thread writes its
    // own element of the statuses.
    for (int i = 0; i < kGuesses; ++i)
        guesses.emplace_back([&, i] {
            statuses[i] = Perform(Base(), Req("GET", "/api/echo", "admin", "falsch" + std::to_string(i))).Status;
        });
    for (std::thread& guess : guesses) guess.join();
    fServer->ProcessNotifications();
    EXPECT_EQ(statuses, std::vector<long>(kGuesses, 401));
    // The delays of 100, 200, 400 and 800 ms add up to 1500 for the last answer. The bound is 100
    // ms lower; without adding up, the last answer would come after about 800 ms and fail it.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1400));
}

// On a token server a request without a token may bring a form body that carries one only when the body is small;
// a larger one is refused before it is read.
TEST_P(RestServerSecurity, ABodyThatMayCarryTheTokenIsReadOnlyWhenSmall) {
    // The server is asked directly whether it would read a body, given the header alone. No body
    // is sent, so the case of 60000000 bytes costs nothing.
    THLRestServer& server = Start(kTokenSettings);
    struct TCase {
        const char* Name;
        std::string ContentType;
        std::string Length; // empty: none declared
        bool Accepted;
    };
    // Taken from the running listener and not written as a number, so the cases stay on the edge
    // if the setting changes: the limit itself is accepted, one byte more is not.
    const std::string limit = std::to_string(server.Listener().Options.MaxUncheckedBodySize);
    const std::string over = std::to_string(server.Listener().Options.MaxUncheckedBodySize + 1);
    const TCase cases[] = {
        {"small form", "application/x-www-form-urlencoded", "100", true},
        {"form at the limit", "application/x-www-form-urlencoded; charset=utf-8", limit, true},
        {"form over the limit", "application/x-www-form-urlencoded", over, false},
        {"large form", "application/x-www-form-urlencoded", "60000000", false},
        {"form without a length (chunked)", "application/x-www-form-urlencoded", "", false},
        {"not a form", "text/plain", "100", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Built by hand with what the decision may look at: the type of the content and its
        // declared length. There is no token in it, which is the situation the rule is for.
        THLHTTPRequest header;
        header.Method = "PUT";
        header.Target = header.Path = "/client/" + Id(70);
        header.ClientAddress = "127.0.0.1";
        header.Headers.emplace("Host", "localhost");
        header.Headers.emplace("Content-Type", c.ContentType);
        // A case with an empty length declares a chunked body instead. Its size cannot be known
        // beforehand, so it is refused like one that is too large.
        if (!c.Length.empty()) header.Headers.emplace("Content-Length", c.Length);
        if (c.Length.empty()) header.Headers.emplace("Transfer-Encoding", "chunked");
        THLHTTPReply reply;
        EXPECT_EQ(server.AcceptsBody(header, reply), c.Accepted);
        // On a refusal the call also fills in the reply for the client, and this is the answer to
        // any request without a token.
        if (!c.Accepted) {
            EXPECT_EQ(reply.Body, ErrorEnvelope(400, "No login token"));
        }
        fServer->ProcessNotifications();
    }
}

// --- protected mode -------------------------------------------------------------------------------------------------

TEST_P(RestServerSecurity, LoginTokensLiftProtectionOnlyWhenNoAdministratorIsOpen) {
    // Writes the hash straight into the table. The server in the loop is started after that, so it
    // finds the passwords already in place.
    const auto setAdminPassword = [&](const std::string& nr, const std::string& hash) {
        Insert("update users set password = :pw where user_nr = :u", {{"pw", hash}, {"u", nr}});
        Commit();
    };
    // Depending on how the database was made, the built-in administrator may be missing; the cases
    // below need the row, since an update of a missing one changes nothing.
    if (Rows("users", "user_nr", HLDBAdminUserNr) == 0) {
        test::TDataBuilder(C())
            .User()
            .Key(HLDBAdminUserNr)
            .Shortcut("HLADMIN")
            .Set({{"active", 1}, {"admin", 1}})
            .LastName("A")
            .Insert();
        Commit();
    }
    // One open administrator is enough for protection. In the second case the built-in one has a
    // strong password, but chef has none, and the server stays protected. The last case has to be
    // the unprotected one, as the login after the loop relies on it.
    struct TCase {
        const char* Name;
        std::string AdminHash;
        std::string ChefHash;
        bool Protected;
    } cases[] = {
        {"initial password", HLHashPassword(HLDBAdminInitialPassword(), HLDBAdminUserNr),
         HLHashPassword(kChefPassword, kChef), true},
        {"an administrator without password", HLHashPassword("Stark!2026", HLDBAdminUserNr), "", true},
        {"every administrator with a password of its own", HLHashPassword("Stark!2026", HLDBAdminUserNr),
         HLHashPassword(kChefPassword, kChef), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        setAdminPassword(HLDBAdminUserNr, c.AdminHash);
        setAdminPassword(kChef, c.ChefHash);
        // Emptied before each start, or the warning of an earlier case would be found again in the
        // case that must not log one.
        fLog.clear();
        THLRestServer& server = Start(kTokenSettings);
        EXPECT_EQ(server.ProtectedMode(), c.Protected);
        // Direct lets the test name the address of the client. This one is not the loopback, which
        // is what protection is about.
        const THLHTTPReply remote = Direct("192.0.2.7", "/echo", "", "");
        // Compares two truth values, so it fails both when a protected server answers and when an
        // open one refuses.
        EXPECT_EQ(remote.Status == 401, c.Protected) << remote.Body;
        // The log names the setting that would lift the protection, and does so just when the
        // server is protected.
        EXPECT_EQ(Recorded().find("LoginPassword") != std::string::npos, c.Protected) << Recorded();
    }
    // An administrator who gives the built-in administrator its initial password back protects the server again.
    const std::string chef = Token("chef", kChefPassword);
    ASSERT_FALSE(chef.empty());
    // This time the password changes while the server runs. The mode has to follow the write, not
    // just the state found at the start.
    const TAnswer reset = WithToken(chef, "POST", "/user/" + URLEscape(HLDBAdminUserNr),
                                    "password=" + URLEscape(HLDBAdminInitialPassword()));
    EXPECT_EQ(reset.Status, 200) << reset.Body;
    EXPECT_TRUE(fServer->ProtectedMode());
}

TEST_P(RestServerSecurity, ProtectedModeServesOnlyRequestsForTheLoopbackName) {
    // The requests of the test really come from the loopback, so the address would let all of them
    // through. What decides here is the name in the Host header.
    Start("LoginActive=0\r\n");
    ASSERT_TRUE(fServer->ProtectedMode());
    // The accepted names may be written in capitals and may carry a port. The refused ones show
    // that the whole name is compared and not its beginning, and that "80x" does not pass as a
    // port.
    struct TCase {
        const char* Host;
        bool Served;
    } cases[] = {
        {"localhost", true},
        {"LOCALHOST:8090", true},
        {"127.0.0.1", true},
        {"127.0.0.1:1234", true},
        {"[::1]", true},
        {"[::1]:8090", true},
        {"evil.example", false},
        {"127.0.0.1.evil.example", false},
        {"localhost.evil.example:80", false},
        {"localhost:80x", false},
        {"192.168.1.5", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Host);
        const TAnswer answer = Call(Req("GET", "/echo", "", "", {std::string("Host: ") + c.Host}));
        EXPECT_EQ(answer.Status, c.Served ? 200 : 401) << answer.Body;
    }
    // With a password the name plays no part.
    Start(SecuredSettings());
    EXPECT_EQ(Call(Req("GET", "/api/echo", "admin", kPassword, {"Host: horasync.example"})).Status, 200);
}

// A proxy on this computer connects from the loopback and may name it as Host: a request it passes on is refused
// while no password is set.
TEST_P(RestServerSecurity, ProtectedModeRefusesWhatAProxyPassesOn) {
    // The connection and the Host header are those of a local client in every case. A single
    // header added by a proxy is the sign that the request began elsewhere.
    Start("LoginActive=0\r\n");
    ASSERT_TRUE(fServer->ProtectedMode());
    // Each header is sent alone, so every one of them has to be enough by itself. Two are in lower
    // case, as the names of headers do not depend on it.
    for (const char* header :
         {"X-Forwarded-For: 203.0.113.5", "Via: 1.1 proxy", "Forwarded: for=203.0.113.5;host=horasync.example.com",
          "x-forwarded-for: 10.0.0.1", "X-Real-IP: 203.0.113.5", "X-Forwarded-Host: horasync.example.com",
          "X-Forwarded-Proto: https", "X-Client-IP: 203.0.113.5", "True-Client-IP: 203.0.113.5",
          "CF-Connecting-IP: 203.0.113.5", "x-real-ip: 10.0.0.1"}) {
        SCOPED_TRACE(header);
        const TAnswer answer = Call(Req("GET", "/echo", "admin", "", {"Host: 127.0.0.1", header}));
        EXPECT_EQ(answer.Status, 401) << answer.Body;
        EXPECT_NE(answer.Body.find("Kein Kennwort gesetzt"), std::string::npos) << answer.Body;
    }
    // The same request without such a header is served, so the refusals above were due to the
    // header alone.
    EXPECT_EQ(Call(Req("GET", "/echo", "admin", "", {"Host: 127.0.0.1"})).Status, 200);
    // With a password a proxy may pass requests on.
    Start(SecuredSettings());
    EXPECT_EQ(Call(Req("GET", "/api/echo", "admin", kPassword, {"X-Forwarded-For: 203.0.113.5"})).Status, 200);
}

// A page of another site in a browser that holds the credential is refused before any handler runs, a statement
// by GET as a form's change; the same requests without a browser's cross-site headers are served.
TEST_P(RestServerSecurity, CrossSiteRequestsAreRefusedBeforeAnyHandler) {
    // Every request carries the right credentials, as a browser would add them by itself. The
    // refusal has to come from the headers that tell where the request began.
    Start(SecuredSettings());
    const std::string client = "{00000000-0000-0000-0000-0000000000C1}";
    ASSERT_EQ(Call(Req("PUT", "/api/client/" + client, "admin", kPassword, {}, "clientname=Kunde")).Status, 201);
    const std::string statement = "/api/report/" + URLEscape("{\"sqlcommand\":\"update clients set info = 'csrf'\"}");
    // Tells whether the mark "csrf" has reached the record. The read carries no browser headers,
    // so it is never refused itself and reports the true state.
    const auto info = [&] {
        return Call(Req("GET", "/api/client/" + client, "admin", kPassword)).Body.find("csrf") != std::string::npos;
    };
    // The case with another port has the server's own host in its origin. Host and port have to
    // match together, so it counts as another site.
    struct TCase {
        const char* Name;
        std::vector<std::string> Headers;
        bool Served;
    } cases[] = {
        {"another site's fetch", {"Sec-Fetch-Site: cross-site", "Sec-Fetch-Dest: image"}, false},
        {"another origin", {"Origin: http://evil.example"}, false},
        {"an opaque origin", {"Origin: null"}, false},
        {"another port", {"Origin: http://127.0.0.1:1"}, false},
        {"the same origin", {"Sec-Fetch-Site: same-origin"}, true},
        {"no browser", {}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TAnswer form = Call(Req("POST", "/api/client/" + client, "admin", kPassword, c.Headers, "info=csrf"));
        EXPECT_EQ(form.Status, c.Served ? 200 : 403) << form.Body;
        // The record has to agree with the status: a request answered with 403 after its handler
        // had run would still have left the mark.
        EXPECT_EQ(info(), c.Served);
        // Takes the mark away, so the statement below is judged by its own effect and not by that
        // of the form.
        Call(Req("POST", "/api/client/" + client, "admin", kPassword, {}, "info=none"));
        const TAnswer get = Call(Req("GET", statement, "admin", kPassword, c.Headers));
        EXPECT_EQ(get.Status, c.Served ? 200 : 403) << get.Body;
        EXPECT_EQ(info(), c.Served);
        Call(Req("POST", "/api/client/" + client, "admin", kPassword, {}, "info=none"));
    }
}

// A statement by GET runs for a browser only when the browser shows the request comes from the server's own pages;
// the product's clients and curl send no browser headers and need no proof, and other reads need none.
TEST_P(RestServerSecurity, AStatementByGETNeedsABrowsersSameOriginProof) {
    // Stricter than the test before: here a request counts as foreign when a browser sends it
    // without saying where it comes from.
    Start(SecuredSettings());
    const std::string client = Id(72);
    ASSERT_EQ(Call(Req("PUT", "/api/client/" + client, "admin", kPassword, {}, "clientname=Kunde")).Status, 201);
    const std::string statement = "/api/report/" + URLEscape("{\"sqlcommand\":\"update clients set info = 'csrf'\"}");
    // A user agent of this kind marks the client as a browser and so makes the proof necessary.
    const std::string browser = "User-Agent: Mozilla/5.0 (X11; Linux x86_64)";
    // Base is the address the test reaches the server under, so this is the origin its own pages
    // would have.
    const std::string origin = "Origin: " + Base();
    struct TCase {
        const char* Name;
        std::vector<std::string> Headers;
        bool Served;
    } cases[] = {
        {"a page of the same site", {"Sec-Fetch-Site: same-site"}, false},
        {"a browser without fetch metadata", {browser}, false},
        {"a browser with another site's page as referrer", {browser, "Referer: http://evil.example/"}, false},
        {"fetch metadata without the site", {"Sec-Fetch-Mode: no-cors"}, false},
        {"the same origin", {browser, "Sec-Fetch-Site: same-origin"}, true},
        {"the user's own navigation", {browser, "Sec-Fetch-Site: none"}, true},
        {"an origin of the server", {browser, origin}, true},
        {"no browser", {}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Sets the value back before each case, otherwise the mark of a case that was served would
        // still stand in the next one.
        Call(Req("POST", "/api/client/" + client, "admin", kPassword, {}, "info=none"));
        const TAnswer get = Call(Req("GET", statement, "admin", kPassword, c.Headers));
        EXPECT_EQ(get.Status, c.Served ? 200 : 403) << get.Body;
        if (!c.Served) {
            EXPECT_EQ(get.Body, ErrorEnvelope(403, "Cross-site request refused"));
        }
        // Read from the table itself, which shows whether the statement ran regardless of the
        // answer.
        EXPECT_EQ(Column("clients", "client_nr", "info", client) == "csrf", c.Served);
        // A read runs for the same request.
        EXPECT_EQ(Call(Req("GET", "/api/client/" + client, "admin", kPassword, c.Headers)).Status, 200);
    }
}

// Concurrent writes of one login name give it to one user.
TEST_P(RestServerSecurity, ConcurrentWritesOfOneLoginNameGiveItToOneUser) {
    // Looking for the name and then storing the user are two steps. With 16 writers at once,
    // several could find the name free unless the server keeps the two together.
    Start(SecuredSettings());
    constexpr int kWriters = 16;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // A new name for each round, as the one from the round before is already taken and would
        // make every writer fail.
        const std::string name = "RC" + std::to_string(round);
        std::vector<long> statuses(kWriters, 0);
        std::vector<std::thread> writers;
        const std::string base = Base();
        for (int i = 0; i < kWriters; ++i)
            writers.emplace_back([&, i] {
                // The keys differ for every writer, from 3000 up to 3215 in the last round, so the
                // login name is the one thing they compete for.
                statuses[i] = Perform(base, Req("PUT", "/api/user/" + Id(3000 + round * 100 + i), "admin", kPassword,
                                                {}, "loginname=" + name + "&lastname=W" + std::to_string(i)))
                                  .Status;
            });
        for (std::thread& writer : writers) writer.join();
        fServer->ProcessNotifications();
        // Exactly one 201 and fifteen 409. Any other status, such as a failure of the database
        // under the load, would break one of the two counts.
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 201), 1);
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 409), kWriters - 1);
        // The table has the last word: one live user of that name, with cancelled ones left out as
        // they do not hold a name.
        EXPECT_EQ(Count("select count(*) from users where shortcut = '" + name + "' and storniert is null"), 1);
    }
}

// --- input that is not what it claims -------------------------------------------------------------------------------

TEST_P(RestServerSecurity, RefusesTextThatIsNoUTF8AndBlocksThatDoNotDecode) {
    // Faulty text must be refused and not quietly repaired or dropped, since a filter that is lost
    // would turn a narrow request into one for everything.
    const std::string client = Id(71);
    test::TDataBuilder(C()).Client().Key(client).Name("Vorher").Insert();
    Commit();
    for (const int encoding : {0, 1, 2}) {
        SCOPED_TRACE("encoding " + std::to_string(encoding));
        // Set before Start, because the blocks below are encoded with the same value and both
        // sides have to agree on it.
        fEncoding = encoding;
        Start(SecuredSettings());
        // The bytes FF and FE never occur in UTF-8, and C3 opens a character of two bytes whose
        // second is missing. The NUL is valid UTF-8 and has a rule and a message of its own.
        struct TCase {
            const char* Name;
            TCall Call;
            std::string Text;
        } cases[] = {
            {"a query value", Req("GET", "/api/client/*?x=%FF%FE", "admin", kPassword),
             "The parameter \\\"x\\\" is not valid UTF-8"},
            {"a form value", Req("POST", "/api/client/" + client, "admin", kPassword, {}, "clientname=a%C3"),
             "The parameter \\\"clientname\\\" is not valid UTF-8"},
            {"a NUL in a form value", Req("POST", "/api/client/" + client, "admin", kPassword, {}, "clientname=a%00b"),
             "The parameter \\\"clientname\\\" holds a NUL character"},
        };
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Name);
            const TAnswer answer = Call(c.Call);
            EXPECT_EQ(answer.Status, 400) << answer.Body;
            EXPECT_NE(answer.Body.find(c.Text), std::string::npos) << answer.Body;
        }
        // The form cases aimed at this record; its name is unchanged, so nothing of the refused
        // text was stored, not even the part before the NUL.
        EXPECT_EQ(Column("clients", "client_nr", "clientname", client), "Vorher");
        // Blocks that would read as no filter at all: not encoded, no JSON, a lone surrogate.
        for (const std::string& block :
             {std::string("!!{not encoded}!!"),
              EncodeRESTParameters(R"({"sqlfilter":"clientname = 'zzz\ud800'"})", encoding),
              EncodeRESTParameters(R"({"sqlfilter":"clientid = 999","x":"\ud800"})", encoding),
              EncodeRESTParameters(R"({"sqlfilter":"clientid = 999")", encoding)}) {
            SCOPED_TRACE(block);
            const TAnswer answer = Call(Req("GET", "/api/client/*/" + URLEscape(block), "admin", kPassword));
            EXPECT_EQ(answer.Status, 400) << answer.Body;
            EXPECT_EQ(answer.Body, ErrorEnvelope(400, "The parameter block cannot be decoded"));
        }
        // The control: a sound block whose filter matches nobody gives an empty list. As the
        // client "Vorher" exists, a filter that was ignored would have returned it.
        const std::string none = EncodeRESTParameters(R"({"sqlfilter":"clientname = 'zzz'"})", encoding);
        EXPECT_EQ(Call(Req("GET", "/api/client/*/" + URLEscape(none), "admin", kPassword)).Body, "[]");
    }
}

TEST_P(RestServerSecurity, RefusesATextLongerThanItsColumnNamingTheField) {
    // Tries the limit from both sides: 100 characters fit, 101 do not, on creating a record as
    // well as on changing one.
    Start(SecuredSettings());
    const std::string client = Id(72);
    const std::string fits(100, 'a');
    const std::string tooLong(101, 'a');
    const TAnswer refused =
        Call(Req("PUT", "/api/client/" + client, "admin", kPassword, {}, "info=x&clientname=" + tooLong));
    EXPECT_EQ(refused.Status, 400) << refused.Body;
    EXPECT_EQ(
        refused.Body,
        ErrorEnvelope(400, "The text of the field \\\"clientname\\\" is longer than its column (100 characters)"));
    // The field info was fine, but the request is refused as a whole and no record with half its
    // fields remains.
    EXPECT_EQ(Rows("clients", "client_nr", client), 0);
    // Characters count, not bytes.
    std::string wide;
    // The letter takes two bytes, so the text has 100 characters and 200 bytes. A limit counted in
    // bytes would refuse it.
    for (int i = 0; i < 100; ++i) wide += "\xC3\xA4";
    const TAnswer created =
        Call(Req("PUT", "/api/client/" + client, "admin", kPassword, {}, "clientname=" + URLEscape(wide)));
    EXPECT_EQ(created.Status, 201) << created.Body;
    const TAnswer changed = Call(Req("POST", "/api/client/" + client, "admin", kPassword, {}, "clientname=" + tooLong));
    EXPECT_EQ(changed.Status, 400) << changed.Body;
    // The refused change did not cut the text to length either; the former name is still complete.
    EXPECT_EQ(Column("clients", "client_nr", "clientname", client), wide);
    EXPECT_EQ(Call(Req("POST", "/api/client/" + client, "admin", kPassword, {}, "clientname=" + fits)).Status, 200);
}

// --- secrets and logs -----------------------------------------------------------------------------------------------

TEST_P(RestServerSecurity, LogLinesCannotBeForgedAndFilesAreTheOwnersOnly) {
    // The name is sent as the user of Basic credentials, which can hold any character but the
    // colon, and the server writes it into its log after the failed login.
    Start(SecuredSettings());
    const std::string forged = "x\r\nREQUEST GET forged"; // no colon: it would end the name
    EXPECT_EQ(Call(Req("GET", "/api/echo", forged, "falsch")).Status, 401);
    // The line break appears as the visible characters \r\n within one line. The next check makes
    // sure that no line of the log begins with the forged text.
    EXPECT_EQ(LogCount("Login failed: x\\r\\nREQUEST GET forged"), 1) << Recorded();
    EXPECT_EQ(Recorded().find("\nREQUEST GET forged"), std::string::npos) << Recorded();

    // Masked to the nine bits for owner, group and others, so that special bits do not disturb the
    // comparison.
    const auto mode = [](const std::string& file) {
        return std::filesystem::status(file).permissions() & std::filesystem::perms::all;
    };
    const std::string log = GetLogFileName();
    // An existing file would keep the permissions it has. It is removed so that the next line has
    // to create it and choose them.
    std::filesystem::remove(log);
    HLWriteLogLine("a line");
    ASSERT_TRUE(std::filesystem::exists(log)) << log;
    EXPECT_EQ(mode(log), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string database = *fDir / "new.sqlite";
    // A file made by the program is looked at here, whatever engine the test runs on; the call
    // names its own file and uses no open connection.
    ASSERT_TRUE(CreateSQLiteDatabase(nullptr, database, "", ""));
    EXPECT_EQ(mode(database), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// --- TLS ---------------------------------------------------------------------------------------------------------

TEST_P(RestServerSecurity, WarnsOfAServerCertificateThatExpires) {
    // The time is a parameter of the check, so one certificate serves for all cases and nobody has
    // to wait for it to expire.
    const std::string certificate = *fDir / "server.crt";
    test::MakeSelfSignedCertificate(certificate, *fDir / "server.key"); // valid for one day
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t day = 24 * 3600;
    // With one day left the certificate is inside the 30 days, so the first warning applies from
    // the moment it is made.
    EXPECT_EQ(HLCertificateExpiryWarning(certificate, now),
              "Warning: the server certificate expires within 30 days: " + certificate);
    // Two days on, the single day of validity is over, and the text changes from a warning ahead
    // to a statement.
    EXPECT_EQ(HLCertificateExpiryWarning(certificate, now + 2 * day),
              "Warning: the server certificate has expired: " + certificate);
    // Seen from 40 days earlier the end is about 41 days away, more than the 30, so there is
    // nothing to say.
    EXPECT_EQ(HLCertificateExpiryWarning(certificate, now - 40 * day), "");
    // A certificate that cannot be read gives no warning about its expiry.
    EXPECT_EQ(HLCertificateExpiryWarning(*fDir / "missing.crt", now), "");
}

} // namespace hl::restsecurity
