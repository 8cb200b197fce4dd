/*
 * Runs CreateSQLLogin against a live server and checks both its result and the dialogs it shows.
 * The fixture takes the server kind as the test parameter, records dialogs and opens a privileged
 * connection; the tests create logins through it and note their names in fMade, from which
 * TearDown drops them. A test must enter a login right after creating it, otherwise it stays on
 * the server. The including file has to instantiate the suite with a kind, or no test runs.
 */
#pragma once
// CreateSQLLogin on the test servers named by HL_TEST_<KIND>_* (skipped when those are not set, unless
// HL_TEST_DATABASES_REQUIRED=1): the new login connects with its password; names with quotes and brackets work,
// names the statement preparation would read are refused. One test file per kind instantiates the suite.
#include "core/qdHLDialogsExtHeadless.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBSQLLogins.h"
#include "tests/support/HLDBTestServers.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace hl;

namespace hl::test::logins {

// Puts the text in quotes and doubles the quote character inside it, as SQL expects: a"b quoted
// with " becomes "a""b".
inline std::string Quoted(const std::string& text, char quote) {
    std::string out(1, quote);
    for (const char ch : text) {
        out += ch;
        if (ch == quote) out += quote;
    }
    return out + quote;
}

class SQLLogins : public ::testing::TestWithParam<THLDBKind> {
protected:
    void SetUp() override {
        fKind = GetParam();
        const auto server = TestServerSettings(fKind);
        // The skip has to leave SetUp by return, since a skip inside the helper ends only the
        // helper. fConnection then stays null. A port that is not a number reads as 0 and is
        // treated like a missing server.
        if (!server || std::atoi(server->Port.c_str()) == 0) return SkipWithoutTestServer(fKind);
        fServer = *server;
        fDialogs = std::make_shared<TRecordingHeadlessDialogs>();
        HLSetDialogInteraction(fDialogs);
        // Making logins needs the privileged role.
        fConnection = Open(Params(TestServerAdminUser(fKind), TestServerAdminPassword(fKind)));
    }
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        // TearDown runs after a skipped or failed SetUp too, and then there may be no connection
        // to clean up with.
        if (!fConnection) return;
        for (const std::string& login : fMade) {
            // Caught per login, so that one failed drop does not leave the remaining logins
            // behind.
            try {
                if (fKind == hldbPostgreSQL) {
                    // PostgreSQL refuses to drop a role that still holds privileges, so the grants
                    // go first.
                    fConnection->ExecuteDirect("DROP OWNED BY " + Quoted(login, '"'));
                    fConnection->ExecuteDirect("DROP USER " + Quoted(login, '"'));
                } else {
                    fConnection->ExecuteDirect("DROP USER " + Quoted(login, '\'') + "@'%'");
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << "clean-up: " << e.what();
            }
        }
        fConnection->Close();
    }
    std::string Params(const std::string& user, const std::string& password) const {
        return TestServerParamsAs(fKind, fServer, user, password);
    }
    static std::unique_ptr<THLADConnection> Open(const std::string& params) { return OpenTestConnection(params); }

    THLDBKind fKind = hldbPostgreSQL;
    TTestServerSettings fServer;
    std::shared_ptr<TRecordingHeadlessDialogs> fDialogs;
    std::unique_ptr<THLADConnection> fConnection;
    std::vector<std::string> fMade;
};

} // namespace hl::test::logins

using hl::test::logins::SQLLogins;

TEST_P(SQLLogins, NewLoginConnectsWithItsPassword) {
    // A random part keeps the names apart from logins left by other runs.
    const std::string suffix = hl::test::RandomTestName("", 8);
    const struct {
        std::string Login;
        std::string Password;
        bool Elevated;
    } cases[] = {
        {"hlpe_" + suffix, "kvmrobfeln", false},
        {"hlpe_q\"o]'[x" + suffix, "pa'ss\"wo\\rd;--", true},
    };
    for (const auto& c : cases) {
        fDialogs->Shown.clear();
        ASSERT_TRUE(
            CreateSQLLogin(fConnection.get(), nullptr, c.Login, c.Password, fServer.Database, false, true, c.Elevated))
            << c.Login;
        // Entered before the further checks, because a failing ASSERT leaves the test and TearDown
        // must still know the login.
        fMade.push_back(c.Login);
        ASSERT_EQ(fDialogs->Shown.size(), 1u);
        EXPECT_EQ(fDialogs->Shown[0].Text,
                  "Benutzer \"" + c.Login + "\" wurde für Datenbank \"" + fServer.Database + "\" angelegt.");
        auto login = Open(Params(c.Login, c.Password));
        EXPECT_EQ(HLDBOpenSQLFieldValueNE(login.get(), "select 1 + 1 as x", 0), 2);
        login->Close();
    }
}

TEST_P(SQLLogins, NamesTheStatementWouldReadAreRefused) {
    for (const std::string login : {"hlpe:now", "hlpe{id x}", "hlpe\r\nx", ""}) {
        fDialogs->Shown.clear();
        EXPECT_FALSE(CreateSQLLogin(fConnection.get(), nullptr, login, "x", fServer.Database, false, true, false));
        // A refusal shows two messages: first the reason, which mentions the user name, then the
        // general failure.
        ASSERT_EQ(fDialogs->Shown.size(), 2u);
        EXPECT_NE(fDialogs->Shown[0].Text.find("Benutzername"), std::string::npos) << fDialogs->Shown[0].Text;
        EXPECT_EQ(fDialogs->Shown[1].Text, "Es ist ein Fehler bei der Benutzererstellung aufgetreten.");
    }
}

TEST_P(SQLLogins, AnExistingLoginStillGetsTheGrants) {
    const std::string login = "hlpe_" + hl::test::RandomTestName("", 8);
    ASSERT_TRUE(CreateSQLLogin(fConnection.get(), nullptr, login, "geheim", fServer.Database, false, false, false));
    // Entered once, although creation is tried twice: there is a single login to drop.
    fMade.push_back(login);
    // MySQL/MariaDB: the second creation fails, the grant decides; PostgreSQL: the creation decides
    EXPECT_EQ(CreateSQLLogin(fConnection.get(), nullptr, login, "geheim", fServer.Database, false, false, false),
              fKind == hldbMySQL);
}
