#pragma once
// The server pages of the database connection dialog on the test servers named by HL_TEST_<KIND>_* (skipped when
// those are not set): "Test" with its light and report, the database list of the drop-down and "Verbinden". One test
// file per kind instantiates the suite.
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExtHeadless.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreStartup.h"
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBSQLLogins.h"
#include "desktop/horasync/FormHLDBConnectionConfig.h"
#include "server/HLServerStartup.h"
#include "tests/support/HLDBTestServers.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"
#include "tests/support/HLTestTemplateDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace hl;

namespace hl::test::dbconfig {

class DBConnectionConfigServers : public ::testing::TestWithParam<THLDBKind> {
protected:
    void SetUp() override {
        HLTestApplication();
        HLServerStartup();
        const auto server = TestServerSettings(GetParam());
        if (!server) return SkipWithoutTestServer(GetParam());
        fServer = *server;
        fKind = GetParam() == hldbPostgreSQL ? kHLDBKindPostgreSQL : kHLDBKindMySQL;
        fPage = fKind == kHLDBKindPostgreSQL ? "PostgreSQL" : "MySQL";
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override { HLSetDialogInteraction(nullptr); }

    // The dialog on the kind's page with the test server's data.
    std::unique_ptr<TfrmDBConnectionConfig> Dialog(bool checkPatchlevel = false) {
        auto dialog = std::make_unique<TfrmDBConnectionConfig>("", "", checkPatchlevel, 0, nullptr, "Test");
        dialog->Radios[fKind]->click();
        Field(*dialog, "edServer")->setText(QString::fromStdString(fServer.Host));
        Field(*dialog, "edPort")->setText(QString::fromStdString(fServer.Port));
        Field(*dialog, "edUsername")->setText(QString::fromStdString(fServer.User));
        Field(*dialog, "edPassword")->setText(QString::fromStdString(fServer.Password));
        Field(*dialog, "cbDatabasename")->setText(QString::fromStdString(fServer.Database));
        return dialog;
    }
    QLineEdit* Field(TfrmDBConnectionConfig& dialog, const std::string& prefix) {
        return dialog.Edits.at(prefix + fPage);
    }

    THLDBKind fKind = kHLDBKindPostgreSQL;
    std::string fPage;
    TTestServerSettings fServer;
    std::shared_ptr<TQueuedDialogs> fDialogs = std::make_shared<TQueuedDialogs>();
};

} // namespace hl::test::dbconfig

using hl::test::dbconfig::DBConnectionConfigServers;

// "Test": a login that works turns the light green and reports the server; a wrong password or a port that is no
// number turns it red and reports the error; a change of a field brings yellow back.
TEST_P(DBConnectionConfigServers, TestSetsTheLightAndReports) {
    const struct {
        const char* name;
        std::string password, port;
        bool ok;
        const char* report;
    } rows[] = {
        {"working login", fServer.Password, fServer.Port, true, "-Server \"%s\" hergestellt."},
        {"wrong password", fServer.Password + "falsch", fServer.Port, false, "\" konnte nicht hergestellt werden."},
        {"port no number", fServer.Password, "abc", false, "\" konnte nicht hergestellt werden."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto dialog = Dialog();
        Field(*dialog, "edPassword")->setText(QString::fromStdString(row.password));
        Field(*dialog, "edPort")->setText(QString::fromStdString(row.port));
        EXPECT_EQ(dialog->Light(fKind), THLDBTestLight::Yellow);
        fDialogs->Shown.clear();
        ASSERT_TRUE(dialog->TestButtons[fKind]->isEnabled());
        dialog->TestButtons[fKind]->click();
        EXPECT_EQ(dialog->Light(fKind), row.ok ? THLDBTestLight::Green : THLDBTestLight::Red);
        ASSERT_EQ(fDialogs->Shown.size(), 1u);
        EXPECT_NE(fDialogs->Shown[0].find(Format(row.report, fServer.Host)), std::string::npos) << fDialogs->Shown[0];
        EXPECT_EQ(fDialogs->Shown[0].find(fServer.Password + "falsch"), std::string::npos);
        if (row.ok) {
            EXPECT_NE(fDialogs->Shown[0].find("SQL-Server-Rechte für DB-Erstellung sind"), std::string::npos);
        }
        EXPECT_FALSE(dialog->Local()->Connected()) << "a test leaves the dialog's connection alone";
        QTest::keyClick(Field(*dialog, "edServer"), Qt::Key_End);
        QTest::keyClicks(Field(*dialog, "edServer"), " ");
        EXPECT_EQ(dialog->Light(fKind), THLDBTestLight::Yellow);
    }
}

// The drop-down of the database-name box lists the server's databases; the typed name stays.
TEST_P(DBConnectionConfigServers, DropDownListsTheDatabases) {
    auto dialog = Dialog();
    QComboBox* box = dialog->Combos.at("cbDatabasename" + fPage);
    box->showPopup();
    box->hidePopup();
    QStringList names;
    for (int i = 0; i < box->count(); ++i) names << box->itemText(i);
    EXPECT_TRUE(names.contains(QString::fromStdString(fServer.Database))) << names.join(",").toStdString();
    EXPECT_EQ(box->currentText().toStdString(), fServer.Database);
}

// "Verbinden" reports the server, a backslash and the database with the rights line; a failure shows the masked text.
TEST_P(DBConnectionConfigServers, ConnectReportsTheDatabaseOrTheMaskedParameters) {
    auto dialog = Dialog();
    fDialogs->Shown.clear();
    dialog->ConnectButtons[fKind]->click();
    ASSERT_TRUE(dialog->Local()->Connected());
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].find("-Server \"" + fServer.Host + "\\" + fServer.Database + "\" hergestellt."),
              std::string::npos)
        << fDialogs->Shown[0];
    EXPECT_NE(fDialogs->Shown[0].find("SQL-Server-Rechte für DB-Update sind"), std::string::npos);

    Field(*dialog, "edPassword")->setText("ganzfalsch");
    fDialogs->Shown.clear();
    dialog->ConnectButtons[fKind]->click();
    EXPECT_FALSE(dialog->Local()->Connected());
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].find("Fehler beim Verbinden zur Datenbank: \""), std::string::npos);
    EXPECT_EQ(fDialogs->Shown[0].find("ganzfalsch"), std::string::npos) << fDialogs->Shown[0];
}

namespace hl::test::dbconfig {

// Answers the dialogs whose text holds a fragment of the script: a position among the custom buttons or the
// identifier Yes or No; every other dialog gets the headless answer. Records "caption|text".
class TAnsweredDialogs : public THLHeadlessDialogInteraction {
public:
    std::vector<std::pair<std::string, int>> Script;
    std::vector<std::string> Shown;
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        const std::string text = dialog.Instruction + "|" + dialog.Content;
        Shown.push_back(text);
        for (const auto& [fragment, answer] : Script)
            if (text.find(fragment) != std::string::npos) {
                if (dialog.CustomButtons.size() < 2) return answer;
                // Questions with "Ja" and "Nein" as their own buttons take Yes and No as the first and second.
                const int position = answer == HLDialogIdYes ? 0 : answer == HLDialogIdNo ? 1 : answer;
                return dialog.CustomButtons.at(position).Id;
            }
        return THLHeadlessDialogInteraction::ExecuteTaskDialog(dialog);
    }
    // The input dialogs in turn: prompt and preset recorded, the text answered.
    std::vector<std::string> Inputs;
    bool ExecuteInputDialog(THLInputDialogRequest& request) override {
        Shown.push_back(request.Caption + "|" + request.Prompt + "|" + request.Text + "|" +
                        (request.Password ? "masked" : "plain"));
        if (Inputs.empty()) return false;
        request.Text = Inputs.front();
        Inputs.erase(Inputs.begin());
        return true;
    }
    bool Saw(const std::string& fragment) const {
        return std::any_of(Shown.begin(), Shown.end(),
                           [&](const std::string& s) { return s.find(fragment) != std::string::npos; });
    }
};

} // namespace hl::test::dbconfig

// "Neue Datenbank anlegen" on the server: the question, the database created and brought to the program's level, the
// two logins offered (declined here) and the new database connected; on an existing database "Bestehende Datenbank
// verwenden" raises it without CREATE and "&Abbrechen" leaves everything as it was.
TEST_P(DBConnectionConfigServers, NewDatabaseOnTheServer) {
    // one new database at a time on the test server: databases made beside each other race for its template
    hl::test::TTemplateDatabaseFile serial(std::filesystem::temp_directory_path() / "hl_new_database_on_server");
    ASSERT_TRUE(serial.Lock());
    using namespace hl::test;
    auto scripted = std::make_shared<hl::test::dbconfig::TAnsweredDialogs>();
    HLSetDialogInteraction(scripted);
    auto dialog = Dialog(true);
    Field(*dialog, "edUsername")->setText(QString::fromStdString(TestServerAdminUser(GetParam())));
    Field(*dialog, "edPassword")->setText(QString::fromStdString(TestServerAdminPassword(GetParam())));
    const std::string name = RandomTestName("hlneu_", 8);
    Field(*dialog, "cbDatabasename")->setText(QString::fromStdString(name));
    const auto server = OpenTestConnection(
        TestServerParamsAs(GetParam(), fServer, TestServerAdminUser(GetParam()), TestServerAdminPassword(GetParam())));
    const std::string quoted = fKind == kHLDBKindPostgreSQL ? "\"" + name + "\"" : "`" + name + "`";

    scripted->Script = {
        {"erzeugen?", HLDialogIdYes}, {"SQL-Server-Anmeldung", HLDialogIdNo}, {"Programm-Updates", HLDialogIdNo}};
    ASSERT_TRUE(dialog->NewDatabaseButtons[fKind]->isEnabled());
    dialog->NewDatabaseButtons[fKind]->click();
    EXPECT_TRUE(scripted->Saw("Zentralen SQL-Benutzer anlegen|Wollen Sie einen gemeinsamen Benutzer für die zentrale "
                              "SQL-Server-Anmeldung anlegen? (empfohlen)\r\rName: \"hluser\""))
        << "the central login is offered";
    EXPECT_TRUE(scripted->Saw("Administrativen SQL-Benutzer anlegen|Wollen Sie einen SQL-Benutzer mit erhöhten Rechten "
                              "für das Einspielen von Programm-Updates anlegen? (empfohlen)\r\rName: \"hlupdate\""))
        << "declining the central login offers the other";
    EXPECT_FALSE(scripted->Saw("Passwort")) << "no password is proposed, and a declined login asks none";
    ASSERT_TRUE(dialog->Local()->Connected());
    EXPECT_EQ(HLDBParamsValue(dialog->Local()->ParamsText(), "Database"), name);
    EXPECT_EQ(HLDBGetPatchlevel(dialog->Local(), 0), HLDBProgramPatchlevel);
    EXPECT_TRUE(scripted->Saw("\\" + name + "\" hergestellt.")) << "Verbinden on the new database";

    // A table of the existing database shows whether it was kept.
    ASSERT_TRUE(HLDBExecSql(dialog->Local(), "create table hlmarker (x integer)"));
    const struct {
        const char* name;
        int button;
        bool kept, connected;
    } rows[] = {{"cancelled", 2, true, false}, {"kept", 0, true, true}, {"dropped and made anew", 1, false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dialog->Local()->Close();
        scripted->Shown.clear();
        scripted->Script = {{"erzeugen?", HLDialogIdYes},
                            {"Wie wollen Sie fortfahren?", row.button},
                            {"SQL-Server-Anmeldung", HLDialogIdNo},
                            {"Programm-Updates", HLDialogIdNo}};
        dialog->NewDatabaseButtons[fKind]->click();
        EXPECT_TRUE(scripted->Saw("ist bereits auf dem"));
        EXPECT_EQ(dialog->Local()->Connected() && HLDBParamsValue(dialog->Local()->ParamsText(), "Database") == name,
                  row.connected);
        dialog->Local()->Close();
        TTestServerSettings admin = fServer;
        admin.User = TestServerAdminUser(GetParam());
        admin.Password = TestServerAdminPassword(GetParam());
        ASSERT_TRUE(HLDBConnect(TestServerParams(GetParam(), admin, name), dialog->Local()));
        EXPECT_EQ(HLDBOpenSqlCheck(dialog->Local(), "select x from hlmarker", false), false) << "no rows either way";
        EXPECT_EQ(HLDBExecSql(dialog->Local(), "insert into hlmarker (x) values (1)", false), row.kept);
        EXPECT_EQ(HLDBGetPatchlevel(dialog->Local(), 0), HLDBProgramPatchlevel);
        if (row.kept) HLDBExecSql(dialog->Local(), "delete from hlmarker", false);
    }
    dialog->Local()->Close();
    if (fKind == kHLDBKindPostgreSQL)
        server->ExecuteDirect("DROP DATABASE " + quoted + " WITH (FORCE)");
    else
        server->ExecuteDirect("DROP DATABASE " + quoted);
}

// The two logins of a new database have no built-in password: each one accepted asks its password in the masked
// field, and the login made connects with it; a cancelled password makes no login and still offers the other one,
// and a password left empty makes none either and says so.
TEST_P(DBConnectionConfigServers, NewDatabaseAsksThePasswordsOfItsLogins) {
    // one new database at a time on the test server: databases made beside each other race for its template
    hl::test::TTemplateDatabaseFile serial(std::filesystem::temp_directory_path() / "hl_new_database_on_server");
    ASSERT_TRUE(serial.Lock());
    using namespace hl::test;
    auto scripted = std::make_shared<hl::test::dbconfig::TAnsweredDialogs>();
    HLSetDialogInteraction(scripted);
    const THLDBSQLLoginSettings before = HLDBSQLLoginSettings();
    THLDBSQLLoginSettings logins;
    logins.CentralUser = RandomTestName("hlc_", 8);
    logins.UpdateUser = RandomTestName("hlw_", 8);
    HLDBSetSQLLoginSettings(logins);
    const auto server = OpenTestConnection(
        TestServerParamsAs(GetParam(), fServer, TestServerAdminUser(GetParam()), TestServerAdminPassword(GetParam())));
    const auto dropLogin = [&](const std::string& login) {
        if (fKind == kHLDBKindPostgreSQL) {
            HLDBExecSql(server.get(), "DROP OWNED BY \"" + login + "\"", false);
            HLDBExecSql(server.get(), "DROP USER \"" + login + "\"", false);
        } else {
            HLDBExecSql(server.get(), "DROP USER '" + login + "'@'%'", false);
        }
    };
    const struct {
        const char* name;
        std::vector<std::string> inputs; // the central password, then the update password
        bool central, update;
        const char* message;
    } rows[] = {
        {"both typed", {"z3ntr'al", "upd\"ate"}, true, true, nullptr},
        {"central cancelled", {}, false, false, nullptr},
        {"central left empty", {""}, false, false, "Ohne Passwort wird der SQL-Benutzer"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto dialog = Dialog(true);
        Field(*dialog, "edUsername")->setText(QString::fromStdString(TestServerAdminUser(GetParam())));
        Field(*dialog, "edPassword")->setText(QString::fromStdString(TestServerAdminPassword(GetParam())));
        const std::string name = RandomTestName("hlpw_", 8);
        Field(*dialog, "cbDatabasename")->setText(QString::fromStdString(name));
        scripted->Shown.clear();
        scripted->Inputs = row.inputs;
        scripted->Script = {
            {"erzeugen?", HLDialogIdYes}, {"SQL-Server-Anmeldung", HLDialogIdYes}, {"Programm-Updates", HLDialogIdYes}};
        dialog->NewDatabaseButtons[fKind]->click();
        ASSERT_TRUE(dialog->Local()->Connected());
        EXPECT_TRUE(scripted->Saw("Zentralen SQL-Benutzer anlegen|Passwort||masked"));
        EXPECT_TRUE(scripted->Saw("Administrativen SQL-Benutzer anlegen|Passwort||masked"))
            << "the update login is offered after the central one";
        if (row.message) {
            EXPECT_TRUE(scripted->Saw(row.message));
        }
        EXPECT_FALSE(scripted->Saw("Fehler bei der Benutzererstellung"));
        const std::pair<std::string, std::string> made[] = {{logins.CentralUser, row.central ? row.inputs[0] : ""},
                                                            {logins.UpdateUser, row.update ? row.inputs[1] : ""}};
        for (const auto& [login, password] : made) {
            TTestServerSettings as = fServer;
            as.User = login;
            as.Password = password;
            if (password.empty()) {
                EXPECT_ANY_THROW(OpenTestConnection(TestServerParams(GetParam(), as, name)))
                    << login << " was not made";
                continue;
            }
            EXPECT_NO_THROW(OpenTestConnection(TestServerParams(GetParam(), as, name))->Close()) << login;
        }
        dialog->Local()->Close();
        for (const std::string& login : {logins.CentralUser, logins.UpdateUser}) dropLogin(login);
        server->ExecuteDirect("DROP DATABASE " +
                              (fKind == kHLDBKindPostgreSQL ? "\"" + name + "\" WITH (FORCE)" : "`" + name + "`"));
    }
    HLDBSetSQLLoginSettings(before);
}

// "Benutzer anlegen": without a connection the hint; connected, the central login with the entered name and password,
// which then connects.
TEST_P(DBConnectionConfigServers, AddUserCreatesTheEnteredLogin) {
    using namespace hl::test;
    auto scripted = std::make_shared<hl::test::dbconfig::TAnsweredDialogs>();
    HLSetDialogInteraction(scripted);
    auto dialog = Dialog();
    Field(*dialog, "edUsername")->setText(QString::fromStdString(TestServerAdminUser(GetParam())));
    Field(*dialog, "edPassword")->setText(QString::fromStdString(TestServerAdminPassword(GetParam())));
    dialog->AddSQLUser(1);
    EXPECT_TRUE(scripted->Saw("Sie müssen sich erst mit der Datenbank verbinden."));
    dialog->ConnectButtons[fKind]->click();
    ASSERT_TRUE(dialog->Local()->Connected());
    ASSERT_TRUE(dialog->AddUserButtons[fKind]->isEnabled());
    const std::string login = RandomTestName("hlu_", 8);
    scripted->Shown.clear();
    scripted->Inputs = {login, "ge'heim"};
    dialog->AddUserButtons[fKind]->menu()->actions().at(0)->trigger();
    ASSERT_GE(scripted->Shown.size(), 3u);
    EXPECT_EQ(scripted->Shown[0], "Zentralen SQL-Benutzer anlegen|Benutzername|hluser|plain");
    EXPECT_EQ(scripted->Shown[1], "Zentralen SQL-Benutzer anlegen|Passwort||masked");
    EXPECT_TRUE(scripted->Saw("Benutzer \"" + login + "\" wurde für Datenbank \"" + fServer.Database + "\" angelegt."));
    EXPECT_NO_THROW(OpenTestConnection(TestServerParamsAs(GetParam(), fServer, login, "ge'heim"))->Close());
    if (fKind == kHLDBKindPostgreSQL) {
        dialog->Local()->ExecuteDirect("DROP OWNED BY \"" + login + "\"");
        dialog->Local()->ExecuteDirect("DROP USER \"" + login + "\"");
    } else {
        dialog->Local()->ExecuteDirect("DROP USER '" + login + "'@'%'");
    }
}
