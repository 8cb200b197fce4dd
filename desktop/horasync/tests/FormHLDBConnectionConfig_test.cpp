// labels: sqlite ui
// The database connection dialog on an SQLite file: the fields of the loaded configuration, the connection test,
// compacting and saving the configuration.
#include "desktop/horasync/FormHLDBConnectionConfig.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "data/schema/HLDBPatchlevel.h"
#include "funcs/HLFuncsManualURLs.h"
#include "server/HLServerStartup.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace hl {
namespace {

class DBConnectionConfigDialog : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        HLServerStartup();
        HLSetDialogInteraction(fDialogs);
        fDatabase = fDir / "cfg.sqlite";
        ASSERT_TRUE(CreateSQLiteDatabase(nullptr, fDatabase, std::string(), std::string()));
        std::string file = fDatabase;
        ASSERT_TRUE(HLDBWriteConfig(nullptr, fIni, HLDBParamsSQLite(file, "", "", "Firma", false), 0, true, false,
                                    false, "Firma"));
    }
    void TearDown() override { HLSetDialogInteraction(nullptr); }

    test::TempDir fDir{"hldbcfgw"};
    std::string fIni = fDir / "horasync.ini";
    std::string fDatabase;
    std::shared_ptr<test::TQueuedDialogs> fDialogs = std::make_shared<test::TQueuedDialogs>();
};

TEST_F(DBConnectionConfigDialog, ShowsTheConfigurationConnectsCompactsAndSaves) {
    TfrmDBConnectionConfig dialog(fIni, "", true, 0);
    EXPECT_TRUE(dialog.Radios[kHLDBKindSQLite]->isChecked());
    EXPECT_EQ(dialog.Edits["edFilenameSQLite"]->text().toStdString(), fDatabase);
    EXPECT_EQ(dialog.edTitle->text(), "Firma");
    EXPECT_TRUE(dialog.ConnectButtons[kHLDBKindSQLite]->isEnabled());
    EXPECT_TRUE(dialog.Connect());

    fDialogs->Answers = {HLDialogIdYes};
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == "Komprimieren / Reparieren") b->click();
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_NE(fDialogs->Shown.back().find("wurde repariert und komprimiert."), std::string::npos)
        << fDialogs->Shown.back();

    dialog.edTitle->setText("Umbenannt");
    ASSERT_TRUE(dialog.Save());
    EXPECT_EQ(HLDBParamsValue(dialog.ResultParams(), "Database"), fDatabase);
    TfrmDBConnectionConfig again(fIni, "", true, 0);
    EXPECT_EQ(again.edTitle->text(), "Umbenannt");
}

TEST_F(DBConnectionConfigDialog, AnEmptyFileNameKeepsTheDialogOpen) {
    TfrmDBConnectionConfig dialog(fIni, "", true, 0);
    dialog.Edits["edFilenameSQLite"]->clear();
    EXPECT_FALSE(dialog.Save());
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_NE(fDialogs->Shown.back().find("Sie haben noch keinen Datenbankdateinamen angegeben."), std::string::npos);
    EXPECT_EQ(fDialogs->Icons.back(), "icoShield");
    EXPECT_FALSE(dialog.NewDatabaseButtons[kHLDBKindSQLite]->isHidden());
}

// The port of a server page typed key by key and left by Tab: "Ok" stores the port typed (empty: the kind's own, no
// "Port" line), or answers a text that is no port with the text kept, the dialog open and the stored configuration
// the one before.
TEST_F(DBConnectionConfigDialog, APortIsStoredAsTypedOrRefusedWithTheTextKept) {
    const struct {
        const char* Typed;
        const char* Port; // the "Port" line stored; null: refused
    } cases[] = {
        {"3307", "3307"},    {"3.307", "3307"},  {"", ""},           {"33a6", nullptr},
        {"3307,5", nullptr}, {"-3306", nullptr}, {"70000", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        fDialogs->Shown.clear();
        const std::string stored = test::ReadFile(fIni);
        TfrmDBConnectionConfig dialog(fIni, "", true, 0);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.Radios[kHLDBKindMySQL]->setEnabled(true);
        dialog.Radios[kHLDBKindMySQL]->click();
        dialog.Edits["edServerMySQL"]->setText("db.example.test");
        dialog.Edits["edUsernameMySQL"]->setText("hl");
        dialog.Edits["cbDatabasenameMySQL"]->setText("horalog");
        QLineEdit* port = dialog.Edits["edPortMySQL"];
        port->setFocus();
        port->selectAll();
        QTest::keyClick(port, Qt::Key_Delete);
        QTest::keyClicks(port, c.Typed);
        QTest::keyClick(port, Qt::Key_Tab);
        dialog.btnOk->click();
        if (c.Port) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(HLDBParamsValue(dialog.ResultParams(), "Port"), c.Port);
            continue;
        }
        const std::string answer = "\"" + std::string(c.Typed) + "\" ist keine gültige Zahl.";
        EXPECT_TRUE(std::any_of(fDialogs->Shown.begin(), fDialogs->Shown.end(), [&](const std::string& shown) {
            return shown.ends_with(answer);
        })) << answer;
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(port->text().toStdString(), c.Typed) << "the text is kept";
        EXPECT_EQ(QApplication::focusWidget(), port);
        EXPECT_EQ(test::ReadFile(fIni), stored) << "nothing stored";
    }
}

// The file edits choose their file in a file dialog ("..."); an empty name starts it in the current folder and a name
// without extension gets the kind's. Choosing a kind moves the focus to its first field and draws it bold; the MySQL
// fields carry their hints and the UTF-8 box its note.
TEST_F(DBConnectionConfigDialog, FileChoosersFocusOnAKindAndTheMySQLHints) {
    TfrmDBConnectionConfig dialog(fIni, "", true, 0);
    dialog.show();
    QCoreApplication::processEvents();
    std::vector<std::string> asked;
    dialog.ChooseDatabaseFile = [&](THLDBKind kind, const std::string& current) {
        asked.push_back(std::to_string(kind) + ":" + current);
        return current.empty() ? std::string() : fDir / "gewaehlt.sqlite";
    };
    ASSERT_TRUE(dialog.FileButtons.count(kHLDBKindSQLite) && dialog.FileButtons.count(kHLDBKindAccess));
    dialog.FileButtons[kHLDBKindSQLite]->click();
    EXPECT_EQ(dialog.Edits["edFilenameSQLite"]->text().toStdString(), fDir / "gewaehlt.sqlite");
    dialog.Edits["edFilenameSQLite"]->clear();
    dialog.FileButtons[kHLDBKindSQLite]->click();
    EXPECT_EQ(dialog.Edits["edFilenameSQLite"]->text(), "") << "cancelled: the edit stays empty";
    EXPECT_EQ(asked, (std::vector<std::string>{std::to_string(kHLDBKindSQLite) + ":" + fDatabase,
                                               std::to_string(kHLDBKindSQLite) + ":"}));

    dialog.Radios[kHLDBKindMySQL]->setEnabled(true);
    dialog.Radios[kHLDBKindMySQL]->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialog.Edits["edServerMySQL"]);
    EXPECT_TRUE(dialog.Radios[kHLDBKindMySQL]->font().bold());
    EXPECT_FALSE(dialog.Radios[kHLDBKindSQLite]->font().bold());
    EXPECT_EQ(dialog.Edits["edServerMySQL"]->toolTip(), "Name des Servers bzw. IP-Adresse");
    EXPECT_EQ(dialog.Edits["edPortMySQL"]->toolTip(), "Netzwerk-Port für Serververbindung");
    EXPECT_EQ(dialog.Checks["chkbxIsUTF8MySQL"]->toolTip(),
              "Diese Einstellung sollte nur bei Einrichten der Datenbank verändert werden.");
    ASSERT_NE(dialog.lbUTF8NoteMySQL, nullptr);
    EXPECT_TRUE(dialog.lbUTF8NoteMySQL->isVisible());
    EXPECT_LT(dialog.lbUTF8NoteMySQL->geometry().bottom(), dialog.Checks["chkbxIsUTF8MySQL"]->geometry().top() + 2);
    dialog.Radios[kHLDBKindSQLite]->click();
    EXPECT_EQ(QApplication::focusWidget(), dialog.Edits["edFilenameSQLite"]);

    // MS SQL Server logs in with the Windows security or the server's own login, one of the two
    dialog.Radios[kHLDBKindMSSQL]->setEnabled(true);
    dialog.Radios[kHLDBKindMSSQL]->click();
    QAbstractButton* windows = dialog.Checks["rbSecurityWindows"];
    QRadioButton* sql = dialog.LoginRadios["rbSecuritySQL"];
    ASSERT_TRUE(qobject_cast<QRadioButton*>(windows) && sql);
    EXPECT_EQ(sql->text(), "SQL-Serveranmeldung verwenden");
    EXPECT_NE(windows->isChecked(), sql->isChecked());
    sql->click();
    EXPECT_TRUE(sql->isChecked());
    EXPECT_FALSE(windows->isChecked());
    EXPECT_TRUE(dialog.AddUserButtons[kHLDBKindMSSQL]->isVisible()) << "a user is made for the server's login";
    windows->click();
    EXPECT_FALSE(sql->isChecked());
    EXPECT_FALSE(dialog.AddUserButtons[kHLDBKindMSSQL]->isVisible());
}

// "Verbinden" on a database below the program's level asks before the upgrade when the check is on; "Nein" leaves
// the database unchanged and the connection test unanswered.
TEST_F(DBConnectionConfigDialog, ConnectingChecksThePatchLevelWhenAsked) {
    {
        TfrmDBConnectionConfig lower(fIni, "", false, 0);
        ASSERT_TRUE(lower.Connect());
        ASSERT_TRUE(HLDBExecSql(lower.Local(), "update {id system} set patchlevel = 92"));
    }
    const struct {
        bool check;
        bool connected;
        std::size_t questions;
    } rows[] = {{false, true, 0}, {true, false, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.check);
        fDialogs->Shown.clear();
        fDialogs->ByCustomButton = true;
        fDialogs->Answers = {HLDialogIdNo};
        TfrmDBConnectionConfig dialog(fIni, "", row.check, 0);
        EXPECT_EQ(dialog.Connect(), row.connected);
        // A connection made is reported with the file; a refused upgrade ends without a message.
        ASSERT_EQ(fDialogs->Shown.size(), row.questions + (row.connected ? 1 : 0));
        if (row.connected) {
            EXPECT_NE(fDialogs->Shown.back().find("Verbindung zu Datenbank \"" + fDatabase + "\" hergestellt."),
                      std::string::npos)
                << fDialogs->Shown.back();
        }
        if (row.questions) {
            EXPECT_NE(fDialogs->Shown[0].find("Datenbankaktualisierung"), std::string::npos) << fDialogs->Shown[0];
        }
        EXPECT_EQ(HLDBGetPatchlevel(dialog.Local(), 0), 92);
    }
}

// "Neue Datenbank anlegen" on the SQLite page: the save dialog without a name, a folder name completed, the
// question, the question before an existing file is replaced, and the new file connected.
TEST_F(DBConnectionConfigDialog, NewSQLiteDatabaseAsksCreatesAndConnects) {
    const std::string folder = fDir / "neu";
    const struct {
        const char* name;
        std::string edit, chosen; // the file edit; the save dialog's answer
        std::deque<int> answers;
        std::string file; // the file edit afterwards
        std::size_t questions;
        bool connected;
    } rows[] = {
        {"cancelled save dialog", "", "", {}, "", 0, false},
        {"chosen in the save dialog", "", folder + "/a.sqlite", {HLDialogIdYes}, folder + "/a.sqlite", 1, true},
        {"a folder", folder + "/b", "", {HLDialogIdYes}, folder + "/b/hl.sqlite", 1, true},
        {"not wanted", folder + "/c.sqlite", "", {HLDialogIdNo}, folder + "/c.sqlite", 1, false},
        {"existing kept", fDatabase, "", {HLDialogIdYes, HLDialogIdNo}, fDatabase, 2, false},
        {"existing replaced", folder + "/a.sqlite", "", {HLDialogIdYes, HLDialogIdYes}, folder + "/a.sqlite", 2, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TfrmDBConnectionConfig dialog(fIni, "", true, 0);
        std::string proposed;
        dialog.AskNewSQLiteFile = [&](const std::string& p) {
            proposed = p;
            return row.chosen;
        };
        dialog.Edits["edFilenameSQLite"]->setText(QString::fromStdString(row.edit));
        fDialogs->Shown.clear();
        fDialogs->Answers = row.answers;
        ASSERT_TRUE(dialog.NewDatabaseButtons[kHLDBKindSQLite]->isEnabled());
        dialog.NewDatabaseButtons[kHLDBKindSQLite]->click();
        EXPECT_EQ(proposed.empty(), !row.edit.empty());
        if (!proposed.empty()) {
            EXPECT_EQ(ExtractFileName(proposed), "hl.sqlite");
        }
        EXPECT_EQ(dialog.Edits["edFilenameSQLite"]->text().toStdString(), row.file);
        // "Verbinden" on the new file reports it.
        ASSERT_EQ(fDialogs->Shown.size(), row.questions + (row.connected ? 1 : 0));
        if (row.connected) {
            EXPECT_NE(fDialogs->Shown.back().find("Verbindung zu Datenbank \"" + row.file + "\" hergestellt."),
                      std::string::npos)
                << fDialogs->Shown.back();
        }
        if (row.questions > 0) {
            EXPECT_NE(fDialogs->Shown[0].find("erzeugen?"), std::string::npos);
        }
        if (row.questions > 1) {
            EXPECT_NE(fDialogs->Shown[1].find("ist bereits vorhanden."), std::string::npos);
        }
        EXPECT_EQ(dialog.Local()->Connected(), row.connected);
        if (row.connected) {
            EXPECT_EQ(HLDBParamsValue(dialog.Local()->ParamsText(), "Database"), row.file);
        }
    }
    EXPECT_TRUE(FileExists(fDatabase)) << "kept";

    { // the dialog's own save dialog: the file dialog of the desktop, SQLite files first, the name proposed
        TfrmDBConnectionConfig dialog(fIni, "", true, 0);
        dialog.show();
        QString title, filter, preset;
        QWidget* owner = nullptr;
        QTimer::singleShot(0, [&] {
            auto* fileDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(fileDialog, nullptr);
            title = fileDialog->windowTitle();
            filter = fileDialog->selectedNameFilter();
            owner = fileDialog->parentWidget();
            preset = fileDialog->selectedFiles().isEmpty() ? QString()
                                                           : QFileInfo(fileDialog->selectedFiles().front()).fileName();
            QDialog* asDialog = fileDialog;
            asDialog->reject();
        });
        EXPECT_EQ(dialog.AskNewSQLiteFile(folder + "/vorschlag.sqlite"), "");
        EXPECT_EQ(title, "Neue SQLite-Datenbank anlegen");
        EXPECT_EQ(filter, "SQLite-Datenbank (*.sqlite)");
        EXPECT_EQ(preset, "vorschlag.sqlite");
        EXPECT_EQ(owner, &dialog);
    }

    TfrmDBConnectionConfig dialog(fIni, "", true, 0); // below a file no database can be made
    const std::string impossible = fDatabase + "/d.sqlite";
    dialog.Edits["edFilenameSQLite"]->setText(QString::fromStdString(impossible));
    fDialogs->Shown.clear();
    fDialogs->Answers = {HLDialogIdYes};
    dialog.NewDatabaseButtons[kHLDBKindSQLite]->click();
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_NE(fDialogs->Shown.back().find("Die Datenbank \"" + impossible + "\" konnte nicht erstellt werden."),
              std::string::npos)
        << fDialogs->Shown.back();
    EXPECT_FALSE(dialog.Local()->Connected());
    EXPECT_FALSE(FileExists(folder + "/c.sqlite"));
}

// The dialog as the programs open it: the stored title wins over the given one, the settings file's name shows
// when the opener asks for it.
TEST_F(DBConnectionConfigDialog, OpeningShowsTheSettingsFileWhenAskedAndLoadsOverTheGivenTitle) {
    const struct {
        const char* name;
        bool withIni, showIniFile;
        const char* title;
    } rows[] = {{"stored", true, true, "Firma"},
                {"no file shown", true, false, "Firma"},
                {"none stored", false, true, "Gegeben"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString title;
        bool iniShown = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<TfrmDBConnectionConfig*>(w); dialog && dialog->isVisible()) {
                    title = dialog->edTitle->text();
                    iniShown = dialog->lbInifilename->isVisible();
                    dialog->reject();
                }
        });
        std::string params;
        EXPECT_FALSE(ShowDBConnectionConfig(nullptr, row.withIni ? fIni : std::string(), params, false, "Gegeben", 0,
                                            row.showIniFile, false, ""));
        EXPECT_EQ(title.toStdString(), row.title);
        EXPECT_EQ(iniShown, row.showIniFile);
    }
}

// The drop-down of the MS SQL Server box offers the servers found as a menu, in the order found, and never opens the
// box's own list; choosing one writes it into the box.
TEST_F(DBConnectionConfigDialog, ServerSearchOffersTheServersFoundAsAMenu) {
    TfrmDBConnectionConfig dialog(fIni, "", true, 0);
    int searches = 0;
    dialog.FindMSSQLServers = [&] {
        ++searches;
        return std::vector<std::string>{"SRV1", "SRV2\\SQLEXPRESS"};
    };
    QComboBox* box = dialog.Combos.at("cbServerMSSQL");
    for (int round = 0; round < 2; ++round) {
        box->showPopup();
        ASSERT_NE(dialog.pmSQLServer, nullptr);
        QStringList items;
        for (QAction* a : dialog.pmSQLServer->actions()) items << a->text();
        EXPECT_EQ(items, (QStringList{"SRV1", "SRV2\\SQLEXPRESS"})) << "the menu is filled anew";
        EXPECT_FALSE(box->view()->isVisible());
        dialog.pmSQLServer->hide();
    }
    EXPECT_EQ(searches, 2);
    dialog.pmSQLServer->actions().at(1)->trigger();
    EXPECT_EQ(box->currentText(), "SRV2\\SQLEXPRESS");
    EXPECT_EQ(dialog.Edits["cbServerMSSQL"]->selectedText(), "SRV2\\SQLEXPRESS");
}

// "Hilfe" opens the manual's page of the dialog; checking "UTF8 Kodierung verwenden" says what it is for, unchecking
// says nothing.
TEST_F(DBConnectionConfigDialog, HelpAndTheUTF8Note) {
    TfrmDBConnectionConfig dialog(fIni, "", true, 0);
    std::string opened;
    dialog.OpenAddress = [&](const std::string& address) { opened = address; };
    ASSERT_TRUE(dialog.btnHelp->isEnabled());
    dialog.btnHelp->click();
    EXPECT_EQ(opened, HLGetManualPageURL("dbconnection.htm"));
    dialog.Radios[kHLDBKindMySQL]->setEnabled(true);
    dialog.Radios[kHLDBKindMySQL]->click();
    fDialogs->Shown.clear();
    dialog.Checks["chkbxIsUTF8MySQL"]->click();
    dialog.Checks["chkbxIsUTF8MySQL"]->click();
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].find("Die UTF8-Kodierung sollte nur zur Erstellung der Datenbank gesetzt sein"),
              std::string::npos);
}

// Choosing a newer ODBC driver while MARS is off asks once and checks MARS on Yes; with MARS on nothing is asked; the
// choice reaches the parameter text, "< Auto >" none.
TEST_F(DBConnectionConfigDialog, ANewerODBCDriverOffersMARS) {
    TfrmDBConnectionConfig dialog(fIni, "", true, 0);
    QComboBox* box = dialog.cbMSSQLODBCDriver;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->itemText(0), "< Auto >");
    box->addItem("ODBC DRIVER 17 FOR SQL SERVER");
    box->addItem("FreeTDS SQL Server");
    const struct {
        const char* driver;
        bool marsBefore;
        int answer;
        std::size_t questions;
        bool marsAfter;
    } rows[] = {{"ODBC DRIVER 17 FOR SQL SERVER", false, HLDialogIdYes, 1, true},
                {"FreeTDS SQL Server", false, HLDialogIdYes, 0, false},
                {"ODBC DRIVER 17 FOR SQL SERVER", true, HLDialogIdYes, 0, true},
                {"ODBC DRIVER 17 FOR SQL SERVER", false, HLDialogIdNo, 1, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.driver);
        box->setCurrentIndex(0);
        dialog.Checks["chkbxMSSQLMARS"]->setChecked(row.marsBefore);
        fDialogs->Shown.clear();
        fDialogs->Answers = {row.answer};
        box->setCurrentText(row.driver);
        ASSERT_EQ(fDialogs->Shown.size(), row.questions);
        if (row.questions) {
            EXPECT_NE(fDialogs->Shown[0].find("odbc driver 17 for sql server"), std::string::npos);
        }
        EXPECT_EQ(dialog.Checks["chkbxMSSQLMARS"]->isChecked(), row.marsAfter);
        EXPECT_EQ(dialog.Model().Fields.MSSQLODBCDriver, row.driver);
    }
    box->setCurrentIndex(0);
    EXPECT_EQ(dialog.Model().Fields.MSSQLODBCDriver, "");
}

// The protocol box of MS SQL Server: set from the configuration's "Protocol" (the first entry for none, a text that is
// not a number or a position past the box), its choice the prefix of the server in the connection's parameters.
TEST_F(DBConnectionConfigDialog, TheProtocolBoxSetsTheServersPrefix) {
    const struct {
        const char* protocolLine; // the configuration's line, or none
        int shown;                // the box's entry shown
        int chosen;               // the entry then chosen
        const char* server;       // "Server" of the test parameters
    } rows[] = {
        {"", 0, 1, "TCP:sql1"},           {"Protocol=1\r\n", 1, 1, "TCP:sql1"},
        {"Protocol=2\r\n", 2, 0, "sql1"}, {"Protocol=x\r\n", 0, 2, "NP:sql1"},
        {"Protocol=7\r\n", 0, 0, "sql1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.protocolLine);
        const std::string params = std::string("DriverID=MSSQL\r\nServer=sql1\r\nDatabase=HL\r\n") + row.protocolLine;
        TfrmDBConnectionConfig dialog(fIni, params, false, 0);
        ASSERT_NE(dialog.cbProtocol, nullptr);
        EXPECT_EQ(dialog.cbProtocol->count(), 3);
        EXPECT_EQ(dialog.cbProtocol->itemText(0), "< Standard >");
        EXPECT_EQ(dialog.cbProtocol->itemText(2), "Named Pipes");
        EXPECT_EQ(dialog.cbProtocol->currentIndex(), row.shown);
        dialog.cbProtocol->setCurrentIndex(row.chosen);
        EXPECT_EQ(HLDBParamsValue(dialog.Model().TestParams("horasync"), "Server"), row.server);
    }
}

} // namespace
} // namespace hl
