// labels: http sqlite
// The desktop server's control on a loopback server over an SQLite database beside a fake program file: the
// first connect starts the server, a taken port is reported with its hint, and the standby handling stops the
// server before the sleep and starts it again when the recovery timer fires after the wake-up.
#include "desktop/horasync/HLHorasyncControl.h"

#include "core/HLFuncsStartup.h"
#include "core/qdFuncsIni.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "desktop/horasync/HLServerConnectionTest.h"
#include "desktop/horasync/tests/HLHorasyncTesting.h"
#include "platform/HLFolders.h"
#include "server/HLRESTServer.h"
#include "server/HLServerStartup.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestLoopback.h"
#include "tests/support/HLTestProgramFolders.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace hl {
namespace {

// Tests the control without a window. The timer, the ping, the waiting and the reconnect dialog
// are functions set from outside, so a test can record them and decide their results.
class HorasyncControl : public ::testing::Test {
protected:
    void SetUp() override {
        HLServerStartup();
        fFolders = test::FakeProgramFolders(fDir.Path(), "bin/horasync");
        fFolders.FTemp = fDir.Path();
        fScopedFolders = std::make_unique<THLScopedFolders>(fFolders);
        HLInitStartupState(THLStartupInputs{});
        HLSetDialogInteraction(fDialogs);
        // the program's main connection is each test's own: a recovery after a standby gives it the connection
        // text of the test's database, which is gone with the test
        fMain.Name = "adcMain";
        fMain.AutoReconnect = false;
        fMain.InitializeEvents();
        // The previous connection is remembered because fMain ends with the fixture. TearDown puts
        // it back, so the global pointer does not outlive its target.
        fPreviousMain = adcMain;
        adcMain = &fMain;
    }
    void TearDown() override {
        // The control goes first, while adcMain still points to this test's connection.
        fControl.reset();
        adcMain = fPreviousMain;
        HLSetDialogInteraction(nullptr);
        fScopedFolders.reset();
    }
    void WriteSettings(int port) { test::horasync::WriteHorasyncSettings(fDir / "bin", port, false, 1); }
    // A control whose recovery timer is recorded instead of run.
    THLHorasyncControl& Control() {
        // A second call replaces the control, and a reference from the first call is then invalid.
        // Each test calls this once.
        fControl = std::make_unique<THLHorasyncControl>();
        fControl->StartRecoverTimer = [this](int interval) { fTimerStarts.push_back(interval); };
        fControl->StopRecoverTimer = [this] { ++fTimerStops; };
        return *fControl;
    }
    bool Answers(int port) { return test::horasync::EchoAnswers(port); }

    test::TempDir fDir{"hlhsctl"};
    THLFakeFolders fFolders;
    std::unique_ptr<THLScopedFolders> fScopedFolders;
    std::shared_ptr<test::TRecordingHeadlessDialogs> fDialogs = std::make_shared<test::TRecordingHeadlessDialogs>();
    THLADConnection fMain;
    THLADConnection* fPreviousMain = nullptr;
    std::unique_ptr<THLHorasyncControl> fControl;
    std::vector<int> fTimerStarts;
    int fTimerStops = 0;
};

TEST_F(HorasyncControl, StartupConnectStartsTheServerWithTheServicesStatusRecord) {
    const int port = test::FreePort();
    ASSERT_NO_FATAL_FAILURE(WriteSettings(port));
    THLHorasyncControl& control = Control();
    EXPECT_FALSE(control.Active());
    control.StartupConnect();
    ASSERT_TRUE(control.Active());
    EXPECT_TRUE(Answers(port));
    const THLWebserverInfo record = control.StatusRecord();
    EXPECT_EQ(record.Port, port);
    EXPECT_EQ(record.PatchlevelDatabase, 93);
    // At least 1, as the echo request above has been counted by then.
    EXPECT_GE(record.CommandCount, 1);
    EXPECT_NE(record.Database.find("data.sqlite"), std::string::npos);
    EXPECT_TRUE(fDialogs->Shown.empty());
    control.Stop();
    EXPECT_FALSE(control.Active());
}

TEST_F(HorasyncControl, ATakenPortIsReportedWithTheHintAboutAnotherServer) {
    // Holds the port until the end of the test, so it is still taken when the control tries to
    // start.
    test::TPort taken(true);
    ASSERT_NO_FATAL_FAILURE(WriteSettings(taken.Port()));
    THLHorasyncControl& control = Control();
    // Returns no result: the failure shows in the inactive control and in the single message.
    control.StartupConnect();
    EXPECT_FALSE(control.Active());
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0].Caption, "Fehler beim Zodazuravistart");
    EXPECT_NE(fDialogs->Shown[0].Text.find(kHLStartBindHint), std::string::npos);
}

TEST_F(HorasyncControl, APortAbove65535IsRefusedNotWrapped) {
    // 65536 + 8090 is 73626. Cut down to 16 bits it would be 8090, a valid port, and the server
    // would start on an address nobody had set.
    ASSERT_NO_FATAL_FAILURE(WriteSettings(65536 + 8090));
    THLHorasyncControl& control = Control();
    EXPECT_FALSE(control.Start());
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].Text.find("1 bis 65535"), std::string::npos);
    EXPECT_FALSE(control.Active());
}

TEST_F(HorasyncControl, StandbyStopsTheServerAndTheRecoveryStartsItAgain) {
    const int port = test::FreePort();
    ASSERT_NO_FATAL_FAILURE(WriteSettings(port));
    THLHorasyncControl& control = Control();
    control.StartupConnect();
    ASSERT_TRUE(control.Active());

    control.Resume(); // a wake-up without a sleep does nothing
    EXPECT_TRUE(fTimerStarts.empty());

    // Has stopped the server by the time it returns: PowerSuspended is set and PowerSuspending is
    // already cleared again.
    control.Suspend();
    EXPECT_FALSE(control.Active());
    EXPECT_TRUE(PowerSuspended);
    EXPECT_FALSE(PowerSuspending);
    EXPECT_FALSE(Answers(port));
    control.Suspend(); // the second announcement of the same sleep finds the flag set
    EXPECT_TRUE(PowerSuspended);

    // three wake-up messages restart the same timer: it fires once, 4 s after the last
    control.Resume();
    control.Resume();
    control.Resume();
    // Each wake-up stops the timer and starts it anew, so three of them record three stops and
    // three starts of 4000 ms.
    EXPECT_EQ(fTimerStarts, (std::vector<int>{4000, 4000, 4000}));
    EXPECT_EQ(fTimerStops, 3);

    // The test plays the timer's part itself, so the 4 s do not really pass.
    control.RecoverTimerFired();
    EXPECT_FALSE(PowerSuspended);
    ASSERT_TRUE(control.Active());
    EXPECT_TRUE(Answers(port));
}

TEST_F(HorasyncControl, TheRecoveryGivesBackTheConnectionTextAndPingsBeforeEachTry) {
    const int port = test::FreePort();
    ASSERT_NO_FATAL_FAILURE(WriteSettings(port));
    std::string database = fDir / "bin/data.sqlite";
    THLADConnection main;
    main.SetParamsText(HLDBParamsSQLite(database, "", "", "Test", false));
    // SQLite works on the file; the host is entered so that the recovery has something to ping.
    // The text is recorded after this, so the comparison at the end includes the host.
    main.SetParamValue("Server", "db.local");
    const std::string text = main.ParamsText();
    // Opened so that the suspend has a connection to close and the recovery one to open again.
    main.Open();
    THLADConnection* const previous = adcMain;
    adcMain = &main;
    THLHorasyncControl& control = Control();
    control.StartupConnect();
    control.Suspend();
    EXPECT_FALSE(main.Connected());
    main.SetParamsText(""); // lost while the computer slept
    control.Resume();
    std::vector<std::string> pinged;
    std::vector<int> waits;
    control.PingDatabase = [&](const std::string& host) {
        pinged.push_back(host);
        return pinged.size() == 3; // the server answers the third ping only
    };
    // Notes the pauses instead of sleeping. The pings fail, fail and succeed, so there are three
    // pings but only two pauses of 2000 ms.
    control.Wait = [&](int ms) { waits.push_back(ms); };
    control.RecoverTimerFired();
    EXPECT_EQ(main.ParamsText(), text);
    EXPECT_EQ(pinged, (std::vector<std::string>{"db.local", "db.local", "db.local"}));
    EXPECT_EQ(waits, (std::vector<int>{2000, 2000}));
    EXPECT_TRUE(main.Connected());
    EXPECT_TRUE(control.Active());
    // The connection is local to this test, so the pointer must be set back before it goes out of
    // scope.
    adcMain = previous;
}

TEST_F(HorasyncControl, ATerminatedReconnectDialogLeavesTheServerStopped) {
    const int port = test::FreePort();
    ASSERT_NO_FATAL_FAILURE(WriteSettings(port));
    THLHorasyncControl& control = Control();
    control.StartupConnect();
    control.Suspend();
    control.Resume();
    std::string title;
    control.ReconnectDialog = [&](const std::string& t, const std::string&) {
        title = t;
        // False stands for a user who ended the reconnect; the recovery then gives up without
        // starting the server.
        return false;
    };
    control.RecoverTimerFired();
    EXPECT_EQ(title, "Rückkehr aus Ruhezustand/Energiesparen");
    EXPECT_FALSE(control.Active());
    EXPECT_TRUE(PowerSuspended); // a later wake-up tries again
    control.Resume();
    // One start comes from each of the two Resume calls, so the abandoned recovery did not set the
    // timer itself.
    EXPECT_EQ(fTimerStarts.size(), 2u);
}

TEST_F(HorasyncControl, TheConnectionTestReadsTheServersSystemRecord) {
    const int port = test::FreePort();
    ASSERT_NO_FATAL_FAILURE(WriteSettings(port));
    THLHorasyncControl& control = Control();
    control.StartupConnect();
    ASSERT_TRUE(control.Active());
    THLServerConnectionTest t;
    t.Address = "127.0.0.1";
    t.Port = port;
    t.Encoding = 1;
    t.IniFileName = fDir / "bin/horasync.ini";
    t.LoginName = "admin";
    t.LoginPassword = test::horasync::kPassword;
    std::string message;
    ASSERT_TRUE(HLTestServerConnection(t, message)) << message;
    // rfind with position 0 looks at the start of the text only, so this checks how the message
    // begins.
    EXPECT_EQ(message.rfind("Der Verbindungstest zum Zodazuravi unter 127.0.0.1 wurde erfolgreich durchgeführt.", 0),
              0u);
    EXPECT_NE(message.find("Patchlevel: 93"), std::string::npos);

    // The address typed into the test is the one tested, whatever server address the settings file holds.
    IniWriteVariant(t.IniFileName, "Connection", "ServerUrlIntranet", Variant(std::string("127.0.0.1:8090")));
    ASSERT_TRUE(HLTestServerConnection(t, message)) << message;
    EXPECT_EQ(message.rfind("Der Verbindungstest zum Zodazuravi unter 127.0.0.1 wurde erfolgreich durchgeführt.", 0),
              0u);

    t.LoginPassword = "falsch";
    EXPECT_FALSE(HLTestServerConnection(t, message));
    EXPECT_EQ(message.rfind("Fehler bei Verbindungsaufbau mit der Serverdatenbank.\r\n\r\n", 0), 0u);

    // The right password is back, so the next failure can come only from the patch level.
    t.LoginPassword = test::horasync::kPassword;
    // Changes the record through the server's own connection while it runs. The test then reads 90
    // from the server and compares it with the client's 93.
    ASSERT_TRUE(HLDBExecSql(control.Server().Connection(), "update {id system} set patchlevel = 90", false));
    EXPECT_FALSE(HLTestServerConnection(t, message));
    EXPECT_NE(message.find("(PL:90) stimmt nicht mit dem Patchlevel der Clientdatenbank(PL:93)"), std::string::npos)
        << message;

    // The server still runs and the port is still set; the empty address alone leads to this
    // message, which is compared in full.
    t.Address = "";
    EXPECT_FALSE(HLTestServerConnection(t, message));
    EXPECT_EQ(message, "Sie haben noch keine Serverdatenbankverbindung für die Datensynchronisation angegeben.");
}

} // namespace
} // namespace hl
