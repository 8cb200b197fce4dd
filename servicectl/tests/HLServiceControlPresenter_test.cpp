// labels: unit
// The rules of the service control window: the buttons of each state, the status labels made from a status
// block (all "-" unless the service runs, is paused or a change is pending), and the settings-file warning.
#include "servicectl/HLServiceControlPresenter.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsNumbers.h"
#include "platform/HLServiceManager.h"
#include "service/tests/HLSharedRecordTesting.h"
#include "servicectl/HLServiceControl.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {

// A block as a running service publishes it.
THLWebserverInfo RunningBlock() {
    THLWebserverInfo info;
    info.IP = "0.0.0.0";
    info.ExternalIP = "203.0.113.7";
    info.Port = 8090;
    info.CommandCount = 12345;
    info.ErrorCount = 2;
    // Both sums divide evenly by the three days from start to "today": 3 MB gives 1 MB a day, 1500
    // bytes give 500.
    info.BytesReceived = 3 * 1024 * 1024;
    info.BytesSent = 1500;
    info.DateTimeStarted = EncodeDateTime(2026, 12, 25, 8, 0, 0, 0);
    info.DateTimeLastCommand = EncodeDateTime(2026, 12, 27, 10, 15, 0, 0);
    // The SSL bit is left out, which is what turns on the SSL warning in the tests below.
    info.Options = kHLWebserverOptionLogin | kHLWebserverOptionLogging;
    info.WebserverEncoding = 2;
    info.Version = "1.0.0.1";
    info.Exename = "/opt/horasync/horasyncsvc";
    info.DatabaseInifile = "/opt/horasync/horasync.ini";
    // The password stands in the middle and the parts are split by line breaks, not ";", the
    // harder case for hiding it.
    info.Database = "Server=db\r\nPassword=geheim\r\nUser=anna";
    info.PatchlevelApplication = 93;
    info.REST_API_LEVEL = 12;
    return info;
}

// What the labels need besides the block: the day up to which the averages count, the time shown
// after "Erstellt", and the zone text shown behind the start time. Fixed values keep the expected
// texts independent of the clock and zone of the computer.
THLServiceLabelContext Context() {
    return {EncodeDate(2026, 12, 27), EncodeDateTime(2026, 12, 1, 9, 30, 0, 0), "Europe/Berlin CET"};
}

// For the tests that go through Refresh() without arguments, which asks the service manager and
// reads the shared status block. Both are process-wide, so the fixture puts a fake manager in
// place and closes the block after each test.
class ServiceControlPresenter : public test::SharedBlockTest {
protected:
    void TearDown() override { CloseServiceStatusBlock(); }
    THLFakeServiceManager manager;
    // Declared after manager, so it is destroyed first and the fake is still alive when the scope
    // ends.
    THLScopedServiceManager managerScope{manager};
};

} // namespace

// All states from -1 to paused are covered. Not yet asked (-1) and not found offer Install alone,
// the four pending states offer nothing. Paused offers Start next to Continue, and also Uninstall,
// which a running service does not.
TEST(HLServiceControlPresenter, ButtonsFollowTheState) {
    struct Row {
        int state;
        THLServiceControlButtons buttons; // start, stop, restart, pause, continue, install, uninstall
    } rows[] = {
        {-1, {false, false, false, false, false, true, false}},
        {kHLServiceNotFound, {false, false, false, false, false, true, false}},
        {kHLServiceStopped, {true, false, false, false, false, false, true}},
        {kHLServiceStartPending, {false, false, false, false, false, false, false}},
        {kHLServiceStopPending, {false, false, false, false, false, false, false}},
        {kHLServiceRunning, {false, true, true, true, false, false, false}},
        {kHLServiceContinuePending, {false, false, false, false, false, false, false}},
        {kHLServicePausePending, {false, false, false, false, false, false, false}},
        {kHLServicePaused, {true, true, true, false, true, false, true}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.state);
        EXPECT_EQ(HLServiceControlButtons(r.state), r.buttons);
    }
}

TEST(HLServiceControlPresenter, LabelsShowADashUnlessTheServiceRunsIsPausedOrPending) {
    const THLWebserverInfo info = RunningBlock();
    // Counting through the states works because their numbers follow each other without a gap,
    // from not found (0) to paused (7).
    for (int state = -1; state <= kHLServicePaused; ++state) {
        SCOPED_TRACE(state);
        const THLServiceStatusLabels l = HLServiceStatusLabels(state, info, Context());
        EXPECT_EQ(l.Status, HLServiceStateText(state));
        EXPECT_EQ(l.StatusGreen, state == kHLServiceRunning);
        // Compared by number: start pending (2) and stop pending (3) lie below running (4) and get
        // the dash, while continue pending (5) and pause pending (6) show the values of the block.
        // A new order of the constants would change which labels are filled.
        const bool shown = state >= kHLServiceRunning;
        for (const THLServiceLabel* label : {&l.IP, &l.Port, &l.Started, &l.Commands, &l.Errors, &l.Received, &l.Sent,
                                             &l.Inifile, &l.Database, &l.Version, &l.Filename, &l.Options}) {
            // Checks both directions: a dash where nothing is shown, and no label left at "-"
            // where the block is shown.
            EXPECT_EQ(label->Text == "-", !shown) << label->Text;
            if (!shown) {
                EXPECT_EQ(label->Hint, "");
            }
        }
        // The block lacks the SSL option in each round, yet the warning belongs to the running
        // state alone; a paused service does not raise it.
        EXPECT_EQ(l.WarningSSL, state == kHLServiceRunning);
        // The block counts two errors, so the red follows the label being shown at all.
        EXPECT_EQ(l.ErrorsRed, shown);
    }
}

TEST(HLServiceControlPresenter, LabelsOfARunningService) {
    const THLServiceStatusLabels l = HLServiceStatusLabels(kHLServiceRunning, RunningBlock(), Context());
    EXPECT_EQ(l.IP.Text, "Auto (Extern: 203.0.113.7)");
    EXPECT_EQ(l.Port.Text, "8090");
    EXPECT_EQ(l.Commands.Text, "12.345  (27.12.2026 10:15:00)");
    EXPECT_EQ(l.Errors.Text, "2");
    EXPECT_EQ(l.Started.Text, "25.12.2026 08:00:00 (\"Europe/Berlin CET\")");
    // three days: 25th to 27th
    EXPECT_EQ(l.Received.Text, FormatByteSize(3 * 1024 * 1024) + " (" + FormatByteSize(1024 * 1024) + "/Tag)");
    // Start day and current day both count: the 25th, 26th and 27th make three days, 1500 / 3 =
    // 500.
    EXPECT_EQ(l.Sent.Text, FormatByteSize(1500) + " (" + FormatByteSize(500) + "/Tag)");
    // The version and the two levels come from the block, the date after "Erstellt" from the
    // context.
    EXPECT_EQ(l.Version.Text, "1.0.0.1 | Patchlevel 93 | REST-API-Level 12 | Erstellt: 01.12.2026 09:30:00");
    EXPECT_EQ(l.Version.Hint, l.Version.Text);
    EXPECT_EQ(l.Filename.Text, "/opt/horasync/horasyncsvc");
    EXPECT_EQ(l.Inifile.Hint, "/opt/horasync/horasync.ini");
    EXPECT_EQ(l.Options.Text, "Login aktiv, Logfile aktiv, SSL NICHT aktiv, Kodierung: Webkompatibel");
    EXPECT_TRUE(l.WarningSSL);
    EXPECT_TRUE(l.ErrorsRed);

    // The counterpart of the first block: a fixed address, SSL on, no errors, another encoding.
    THLWebserverInfo other = RunningBlock();
    other.IP = "192.168.1.5";
    other.ExternalIP.clear();
    // Replaces the options instead of adding to them, so login and logging are off. The label
    // passes over those two when they are off, while missing SSL is spelled out as "SSL NICHT
    // aktiv", as seen above.
    other.Options = kHLWebserverOptionSSL;
    other.WebserverEncoding = 0;
    other.ErrorCount = 0;
    const THLServiceStatusLabels o = HLServiceStatusLabels(kHLServiceRunning, other, Context());
    EXPECT_EQ(o.IP.Text, "192.168.1.5");
    EXPECT_EQ(o.Options.Text, "SSL aktiv, Kodierung: Ohne");
    EXPECT_EQ(o.Errors.Text, "0");
    EXPECT_FALSE(o.WarningSSL);
    EXPECT_FALSE(o.ErrorsRed);

    // paused: no start time, the sums per one day
    other.DateTimeStarted = 0;
    const THLServiceStatusLabels p = HLServiceStatusLabels(kHLServicePaused, other, Context());
    EXPECT_EQ(p.Started.Text, "-");
    EXPECT_EQ(p.Sent.Text, FormatByteSize(1500) + " (" + FormatByteSize(1500) + "/Tag)");
    EXPECT_FALSE(p.WarningSSL);
}

// The password is masked first and line breaks become ";" afterwards, for the text only; the hint
// keeps them. In the first row no ";" follows the password, so the mask runs to the end: "geheim"
// (6), the line break (2) and "User=anna" (9) make 17 stars. Were the line breaks replaced first,
// the mask would end at the new ";". Stars count characters, not bytes: the six UTF-8 bytes in the
// third row are four characters and give four stars.
TEST(HLServiceControlPresenter, TheConnectionLabelNeverShowsAPassword) {
    struct Row {
        std::string database, text, hint;
    } rows[] = {
        {"Server=db\r\nPassword=geheim\r\nUser=anna", "Server=db;Password=*****************", // to the end: no ";"
         "Server=db\r\nPassword=*****************"},
        {"Server=db;Password=geheim;User=anna", "Server=db;Password=******;User=anna",
         "Server=db;Password=******;User=anna"},
        {"DSN=x;PWD=Gr\xC3\xBC\xC3\x9F;UID=y", "DSN=x;PWD=****;UID=y", "DSN=x;PWD=****;UID=y"},
        {"Database=/opt/h/data.sqlite", "Database=/opt/h/data.sqlite", "Database=/opt/h/data.sqlite"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.database);
        THLWebserverInfo info = RunningBlock();
        info.Database = r.database;
        const THLServiceStatusLabels l = HLServiceStatusLabels(kHLServiceRunning, info, Context());
        EXPECT_EQ(l.Database.Text, r.text);
        EXPECT_EQ(l.Database.Hint, r.hint);
    }
}

TEST_F(ServiceControlPresenter, RefreshReadsTheServiceManagerAndTheStatusBlock) {
    THLServiceControlPresenter presenter("/opt/horasync/horasync.ini", "/opt/horasync/horasyncsvc");
    // Until the first Refresh the state is -1, which has the same buttons as a service that is not
    // installed.
    EXPECT_EQ(presenter.State(), -1);
    EXPECT_TRUE(presenter.Buttons().Install);

    // not installed: only Install, every label "-", whatever the block holds
    ASSERT_TRUE(WriteServiceStatusBlock(RunningBlock()));
    presenter.Refresh();
    EXPECT_EQ(presenter.State(), kHLServiceNotFound);
    EXPECT_EQ(presenter.Labels().Status, "SERVICE_NOT_FOUND");
    EXPECT_EQ(presenter.Labels().IP.Text, "-");
    EXPECT_EQ(presenter.Buttons(), HLServiceControlButtons(kHLServiceNotFound));

    // Indexing the map creates the entry, and with it the service counts as installed for the
    // fake. The block written above is still there, so from now on its values reach the labels.
    manager.FServices[kHLServiceName].States = {THLServiceState::Running};
    presenter.Refresh();
    EXPECT_EQ(presenter.Labels().Status, "SERVICE_RUNNING");
    EXPECT_EQ(presenter.Labels().IP.Text, "Auto (Extern: 203.0.113.7)");
    EXPECT_EQ(presenter.Labels().Commands.Text, "12.345  (27.12.2026 10:15:00)");

    manager.FServices[kHLServiceName].States = {THLServiceState::Paused};
    presenter.Refresh();
    EXPECT_EQ(presenter.Labels().Status, "SERVICE_PAUSED");
    EXPECT_EQ(presenter.Labels().Port.Text, "8090");
    EXPECT_TRUE(presenter.Buttons().Continue);

    // the service ended: its block is gone
    CloseServiceStatusBlock();
    manager.FServices[kHLServiceName].States = {THLServiceState::Stopped};
    presenter.Refresh();
    EXPECT_EQ(presenter.Labels().Port.Text, "-");
    EXPECT_TRUE(presenter.Buttons().Start);
}

// The check works once per arming: the first Refresh of a running service whose block names
// another settings file sets the warning and disarms the check, and the next Refresh clears the
// text again. A Refresh with nothing to report leaves the check armed.
TEST(HLServiceControlPresenter, AnotherSettingsFileIsWarnedAboutOnceAfterAStart) {
    THLServiceControlPresenter presenter("/opt/horasync/horasync.ini", "/opt/horasync/horasyncsvc");
    THLWebserverInfo info = RunningBlock();
    info.DatabaseInifile = "/srv/other/horasync.ini";
    // This form of Refresh takes state, block and context directly, so the test needs neither the
    // fake manager nor the shared block.
    presenter.Refresh(kHLServiceRunning, info, Context());
    EXPECT_EQ(presenter.InifileWarning(), "") << "not armed";
    presenter.ArmInifileCheck();
    presenter.Refresh(kHLServiceRunning, info, Context());
    EXPECT_NE(presenter.InifileWarning().find("/srv/other/horasync.ini"), std::string::npos);
    // The full stop is part of the search: the presenter's own path must stand at the end of a
    // sentence.
    EXPECT_NE(presenter.InifileWarning().find("/opt/horasync/horasync.ini."), std::string::npos);
    presenter.Refresh(kHLServiceRunning, info, Context());
    EXPECT_EQ(presenter.InifileWarning(), "") << "once only";

    // the same file in another letter case, or no file in the block: no warning, the check stays armed
    presenter.ArmInifileCheck();
    // Differs from the presenter's own path in letter case only, which the comparison ignores.
    info.DatabaseInifile = "/OPT/horasync/HORASYNC.ini";
    presenter.Refresh(kHLServiceRunning, info, Context());
    info.DatabaseInifile.clear();
    presenter.Refresh(kHLServiceRunning, info, Context());
    EXPECT_EQ(presenter.InifileWarning(), "");
    info.DatabaseInifile = "/srv/other/horasync.ini";
    presenter.Refresh(kHLServiceStopped, info, Context());
    EXPECT_EQ(presenter.InifileWarning(), "") << "a stopped service has no block to compare";
    // Not armed again since the last call of ArmInifileCheck: the matching path, the empty path
    // and the stopped service each left the check waiting, so this Refresh still warns.
    presenter.Refresh(kHLServiceRunning, info, Context());
    EXPECT_FALSE(presenter.InifileWarning().empty());
}
