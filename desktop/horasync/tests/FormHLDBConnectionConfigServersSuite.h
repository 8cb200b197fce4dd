#pragma once
// The server pages of the database connection dialog on the test servers named by HL_TEST_<KIND>_* (skipped when
// those are not set): "Test" with its light and report, the database list of the drop-down and "Verbinden". One test
// file per kind instantiates the suite.
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "desktop/horasync/FormHLDBConnectionConfig.h"
#include "server/HLServerStartup.h"
#include "tests/support/HLDBTestServers.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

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
