// labels: http ui
// "Router Port öffnen" and "Router Port schließen" of the settings dialog against a fake gateway on loopback.
#include "desktop/horasync/FormConfigWebserver.h"

#include "core/qdFuncsIni.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "desktop/horasync/tests/HLFakeGateway.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <utility>

#include <gtest/gtest.h>

namespace hl {
namespace {

// The control program's service with the status block given; its start and stop work.
THLConfigWebserverService ControlService(
    THLWebserverInfo info, std::function<bool()> stop = [] { return true; }) {
    // The status is copied into the lambda, so changing the caller's record afterwards does not
    // alter what the service reports.
    return {.ReadStatus = [info] { return info; }, .Start = [] { return true; }, .Stop = std::move(stop)};
}

// Gives each test a dialog on its own ini file, a fake gateway that records the requests it gets,
// and queued answers in place of message boxes. Tests press or call what a user would, then read
// the requests, the texts in Shown and the dialog's log list. Some tests replace the dialog to
// give it a service, which turns it into the one of the control program.
class ConfigWebserverRouter : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        // Must be in place before a test makes the dialog ask or report something, as the texts
        // are then read from Shown.
        HLSetDialogInteraction(fDialogs);
        test::WriteFile(fDir / "horasync.ini", "[Connection]\r\nPort=8091\r\nUseSSL=0\r\n");
        fDialog = std::make_unique<TfrmConfigWebserver>(fDir / "horasync.ini", "127.0.0.1");
        // The finder gets the fake gateway's URL as its only one, so the port mapping goes there.
        // It belongs to the dialog: a test that makes a new dialog and maps a port has to set it
        // again.
        fDialog->Finder = std::make_shared<THLUPnPUrlFinder>(std::vector<std::string>{fGateway.URL()});
    }
    // The interaction is set outside the dialog and would otherwise outlast the test.
    void TearDown() override { HLSetDialogInteraction(nullptr); }

    test::TempDir fDir{"hlcfgrt"};
    test::TFakeGateway fGateway{"Router", false};
    std::shared_ptr<test::TQueuedDialogs> fDialogs = std::make_shared<test::TQueuedDialogs>();
    // Declared last and so destroyed first, while the folder, the gateway and the queued answers
    // still exist.
    std::unique_ptr<TfrmConfigWebserver> fDialog;
};

TEST_F(ConfigWebserverRouter, OpeningAsksFirstAndMapsThePortOfTheDialog) {
    fDialogs->Answers = {HLDialogIdNo}; // "Abbrechen"
    fDialogs->ByCustomButton = true;
    fDialog->OpenRouterPort();
    // A refusal has to end the call before the gateway hears of it, so the one request counted
    // below belongs to the second run.
    EXPECT_TRUE(fGateway.Requests().empty());
    fDialogs->Answers = {HLDialogIdYes}; // "Port 8091 freigeben"
    fDialog->OpenRouterPort();
    ASSERT_EQ(fGateway.Requests().size(), 1u);
    // 8091 is the port that SetUp wrote to the ini file.
    EXPECT_NE(fGateway.Requests()[0].find("<NewExternalPort>8091</NewExternalPort>"), std::string::npos);
    EXPECT_NE(fDialogs->Shown.back().find("Port 8091 wurde erfolgreich für IP"), std::string::npos);
    EXPECT_EQ(fDialog->lbDebug->item(0)->text(), "Number of UPnP devices: 1");
    EXPECT_EQ(fDialog->lbDebug->item(fDialog->lbDebug->count() - 1)->text(), "Port Freischaltung erfolgreich !");
}

// No answer is queued, and the single text shown is the result, so no question came before it.
TEST_F(ConfigWebserverRouter, ClosingRemovesTheMappingWithoutAsking) {
    fDialog->CloseRouterPort();
    ASSERT_EQ(fGateway.Requests().size(), 1u);
    EXPECT_NE(fGateway.Requests()[0].find("#DeletePortMapping"), std::string::npos);
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].find("Port 8091 wurde erfolgreich geschlossen."), std::string::npos);
}

TEST_F(ConfigWebserverRouter, WithoutARouterTheFailureIsShown) {
    fDialog->Finder = std::make_shared<THLUPnPUrlFinder>(std::vector<std::string>{});
    // Consent is given here so that the message comes from the missing router and not from a
    // refusal.
    fDialogs->Answers = {HLDialogIdYes};
    fDialogs->ByCustomButton = true;
    fDialog->OpenRouterPort();
    EXPECT_NE(fDialogs->Shown.back().find("Port 8091 konnte nicht geöffnet werden."), std::string::npos);
    EXPECT_EQ(fDialog->lbDebug->item(0)->text(), "Number of UPnP devices: 0");
}

// The address must turn up in three places: in the question, as the internal client of the mapping
// and as the proposal of the connection test.
TEST_F(ConfigWebserverRouter, InsideTheControlProgramTheServicesAddressIsUsed) {
    THLWebserverInfo info;
    info.IP = "192.0.2.7";
    const THLConfigWebserverService service = ControlService(info);
    fDialog = std::make_unique<TfrmConfigWebserver>(fDir / "horasync.ini", "192.0.2.7", nullptr, service);
    fDialog->Finder = std::make_shared<THLUPnPUrlFinder>(std::vector<std::string>{fGateway.URL()});
    EXPECT_EQ(fDialog->ServerAddress(), "192.0.2.7");
    fDialogs->Answers = {HLDialogIdYes};
    fDialogs->ByCustomButton = true;
    fDialog->OpenRouterPort();
    ASSERT_FALSE(fDialogs->Shown.empty());
    // The first text is the question, which names the address before anything is mapped; the
    // result follows it.
    EXPECT_NE(fDialogs->Shown[0].find("Zodazuravi (192.0.2.7)"), std::string::npos) << fDialogs->Shown[0];
    ASSERT_EQ(fGateway.Requests().size(), 1u);
    EXPECT_NE(fGateway.Requests()[0].find("<NewInternalClient>192.0.2.7</NewInternalClient>"), std::string::npos);

    // the connection test proposes the same address
    fDialogs->ScriptInput = true;
    // The input is answered as cancelled, so the last text shown is the prompt with the proposed
    // address.
    fDialogs->InputOk = false;
    fDialog->TestServerConnection();
    EXPECT_EQ(fDialogs->Shown.back().rfind("Verbindungstest|Zodazuravi-IP|192.0.2.7", 0), 0u) << fDialogs->Shown.back();
}

// The server test reads the ports typed as the save does: a port that is none is answered before anything is asked
// or tried, with the text kept; a port that reads goes on to ask for the address.
TEST_F(ConfigWebserverRouter, TheServerTestReadsThePortsAsTyped) {
    // 70000 is a number but lies above 65535, so it is refused like 80a0. An empty server port is
    // refused as well, whereas an empty proxy port passes. The proxy message has its own prefix,
    // which tells the two fields apart.
    const struct {
        const char* Port;
        const char* ProxyPort;
        const char* Reply; // the start of the one message shown
    } cases[] = {
        {"8092", "", "Verbindungstest|Zodazuravi-IP|"},
        {"8092", "3128", "Verbindungstest|Zodazuravi-IP|"},
        {"80a0", "", "Verbindungstest|Der Port \"80a0\" ist ungültig"},
        {"70000", "", "Verbindungstest|Der Port \"70000\" ist ungültig"},
        {"", "", "Verbindungstest|Der Port \"\" ist ungültig"},
        {"8092", "31a8", "Verbindungstest|Proxy: Der Port \"31a8\" ist ungültig"},
    };
    fDialogs->ScriptInput = true;
    // With the address prompt cancelled, a row with valid ports also ends after one text, so the
    // same count holds for all rows.
    fDialogs->InputOk = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Port) + " " + c.ProxyPort);
        fDialog->show();
        QApplication::setActiveWindow(fDialog.get());
        for (const auto& [edit, typed] :
             {std::pair{fDialog->edWebserverPort, c.Port}, {fDialog->edProxyPort, c.ProxyPort}}) {
            // Types as a user does instead of setting the text, so that whatever reacts to keys or
            // to leaving the field takes part. For an empty value the delete key alone does the
            // work, and Tab then leaves the field.
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        // Drops the texts of the row before, so the count covers this click only.
        fDialogs->Shown.clear();
        fDialog->btnTestServer->click();
        ASSERT_EQ(fDialogs->Shown.size(), 1u);
        EXPECT_EQ(fDialogs->Shown[0].rfind(c.Reply, 0), 0u) << fDialogs->Shown[0];
        EXPECT_EQ(fDialog->edWebserverPort->text().toStdString(), c.Port) << "the text is kept";
        EXPECT_EQ(fDialog->edProxyPort->text().toStdString(), c.ProxyPort) << "the text is kept";
    }
}

TEST_F(ConfigWebserverRouter, InsideTheControlProgramTheServiceIsControlledAndItsDebugLogSaved) {
    int stops = 0;
    THLWebserverInfo info;
    info.IP = "127.0.0.1";
    info.Exename = "/opt/horasync/horasyncsvc";
    // Counts the call and reports success in one expression: the first stop makes the counter 1,
    // and 1 > 0 is true.
    const THLConfigWebserverService service = ControlService(info, [&] { return ++stops > 0; });
    // The control program comes last on purpose of the checks after the loop, which use the dialog
    // that the second round leaves behind.
    for (const bool control : {false, true}) {
        SCOPED_TRACE(control ? "control program" : "desktop program");
        // Written anew in each round, so a Logging key found after the save comes from that round.
        // Only the dialog with a service stores it, although the box is ticked in both.
        test::WriteFile(fDir / "horasync.ini", "[Connection]\r\nPort=8091\r\nUseSSL=0\r\n");
        fDialog = std::make_unique<TfrmConfigWebserver>(fDir / "horasync.ini", "127.0.0.1", nullptr,
                                                        control ? std::optional(service) : std::nullopt);
        fDialog->Load();
        EXPECT_EQ(fDialog->gbDebugLog->isHidden(), !control);
        EXPECT_EQ(fDialog->btnStartService->isHidden(), !control);
        EXPECT_EQ(fDialog->btnStopService->isHidden(), !control);
        fDialog->chkbxUseLogging->setChecked(true);
        ASSERT_TRUE(fDialog->Save());
        EXPECT_EQ(IniReadVariant(fDir / "horasync.ini", "General", "Logging", Variant("<none>")).AsString(),
                  control ? "1" : "<none>");
    }
    // The log lies beside the service's program: its Exename with .log added.
    EXPECT_EQ(fDialog->DebugLogFile(), "/opt/horasync/horasyncsvc.log");
    EXPECT_TRUE(fDialog->btnStopService->isEnabled());
    fDialog->btnStopService->click();
    EXPECT_EQ(stops, 1);
    fDialogs->Shown.clear();
    fDialog->btnStartService->click(); // no database connection yet
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].find("Bitte konfigurieren Sie erst eine Verbindung zur Datenbank"), std::string::npos);
}

// The warning label and the refused test follow different conditions. The label needs a service
// and an integrated login, while the test is refused for that login in either program. The
// lower-case row shows that the spelling of driver and value does not matter.
TEST_F(ConfigWebserverRouter, AnIntegratedMSSQLLoginIsWarnedOfAndNotTested) {
    const THLConfigWebserverService service = ControlService(THLWebserverInfo());
    // The folder does not exist, so opening the database fails and the third row gets a real
    // connection error.
    std::string missing = fDir / "missing/none.sqlite";
    struct Case {
        const char* name;
        bool control;
        std::string params;
        bool warningShown;
        std::string reply; // the caption and the start of the message of "Verbindung prüfen"
    };
    const Case cases[] = {
        {"control program, integrated login", true, "DriverID=MSSQL\r\nOSAuthent=YES\r\n", true,
         "Verbindungstest|Sie haben den Anmeldungsmodus \"Integrierte Sicherheit\""},
        {"desktop program, integrated login", false, "DriverID=mssql\r\nOSAuthent=yes\r\n", false,
         "Verbindungstest|Sie haben den Anmeldungsmodus \"Integrierte Sicherheit\""},
        {"control program, another database", true, HLDBParamsSQLite(missing, "", "", "T", false), false,
         "Verbindungstest|Fehler beim Verbinden zur Datenbank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fDialog = std::make_unique<TfrmConfigWebserver>(fDir / "horasync.ini", "127.0.0.1", nullptr,
                                                        c.control ? std::optional(service) : std::nullopt);
        fDialog->show();
        // Takes the place of the connection assistant: it hands the row's parameters back through
        // the reference and reports that they were accepted.
        fDialog->ConnectionAssistant = [&c](QWidget*, const std::string&, std::string& params) {
            params = c.params;
            return true;
        };
        // Has to come before the checks, as this click brings the parameters into the dialog that
        // the label and the connection test go by.
        fDialog->btnAssistant->click();
        EXPECT_EQ(!fDialog->lbWarningLoginNeeded->isHidden(), c.warningShown);
        fDialogs->Shown.clear();
        fDialog->btnTestConnection->click();
        ASSERT_EQ(fDialogs->Shown.size(), 1u);
        EXPECT_EQ(fDialogs->Shown[0].rfind(c.reply, 0), 0u) << fDialogs->Shown[0];
    }
}

} // namespace
} // namespace hl
