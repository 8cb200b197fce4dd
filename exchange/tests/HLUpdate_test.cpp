// labels: transfer
// The update check against update pages served by a local HTTPS server with a test authority's certificate: the
// version rule in each mode, the beta page, invalid and missing pages, an untrusted or plain address, the hint and
// result texts; and the check thread's switch, interval, events, dialog and alerts.
#include "exchange/HLCheckUpdate.h"
#include "exchange/HLMailSmtp.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsIni.h"
#include "core/qdHLDialogsExt.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestLocalServers.h"

#include <gtest/gtest.h>

#include <memory>

namespace hl {
namespace {

using hl::test::TLocalServer;
using hl::test::TTestAuthority;
using hl::test::WriteFile;

// Runs the updater against generated HTML pages and compares the version decision, the error codes
// and the texts. Page builds the meta tags, Serve puts them into the server's folder, Settings
// points the ini file at that server, and Check or a TCheckUpdateThread then fetches and judges
// them. The server and its authority are shared by the tests of a suite, while the ini file, the
// program file and the dialogs are made anew for each test. A test therefore has to serve its page
// before it starts a check.
std::string Page(const std::string& name, const std::string& version, int patchlevel = 93, int beta = 0) {
    // One tag is in lower case and one line ends in CR LF, so the tests that read this page also
    // show that the reader copes with both.
    return "<html><head>\n"
           "<META HTTP-EQUIV=\"dfs-name\" CONTENT=\"" +
           name +
           "\">\r\n"
           "<meta http-equiv=\"dfs-version\" CONTENT=\"" +
           version +
           "\">\n"
           "<META HTTP-EQUIV=\"dfs-versiondate\" CONTENT=\"14.03.2026 10:30\">\n"
           "<META HTTP-EQUIV=\"dfs-patchlevel\" CONTENT=\"" +
           std::to_string(patchlevel) +
           "\">\n"
           "<META HTTP-EQUIV=\"dfs-isbeta\" CONTENT=\"" +
           std::to_string(beta) +
           "\">\n"
           "<META HTTP-EQUIV=\"dfs-releasenotes\" CONTENT=\"https://example.test/notes\">\n"
           "</head></html>\n";
}

// UpdateThread derives from this fixture but is a suite of its own to GoogleTest, so the static
// set-up and tear-down run once more for it, with a new authority and a new server.
class UpdateCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The authority comes first, as the server is started with its certificate and key files;
        // the tear-down goes in reverse.
        fAuthority = std::make_unique<TTestAuthority>();
        fServer = std::make_unique<TLocalServer>(
            "https", std::vector<std::string>{fAuthority->CertFile(), fAuthority->KeyFile()});
    }
    static void TearDownTestSuite() {
        fServer.reset();
        fAuthority.reset();
    }
    void SetUp() override {
        // Without this the server's certificate is not accepted, and checks end with
        // ueUpdateURLNotFound, as one test below shows on purpose.
        SetHLMailTrustedAuthorities(fAuthority->CAFile());
        Settings("");
        fDialogs = std::make_shared<hl::test::TRecordingHeadlessDialogs>();
        HLSetDialogInteraction(fDialogs);
        // The installed program: a file with its version marker.
        WriteFile(fDir / "horasync", "ELF... HLVERSION:9.1.6.1435:0 ...");
    }
    void TearDown() override {
        // Trusted authorities, ini file name and dialogs are set outside the fixture object, so
        // they would outlast the test and point to things that belonged to it.
        SetHLMailTrustedAuthorities("");
        SetHLIniFileName("");
        HLSetDialogInteraction(nullptr);
    }
    // Writes the whole ini file anew, so earlier extra keys are lost. The text in more lands in
    // the [Update] section and needs its own line end, as in "CheckActive=0\n". The server must be
    // running, since its port goes into the address.
    void Settings(const std::string& more) {
        WriteFile(fDir / "horasync.ini",
                  "[Update]\nUpdateURL=https://127.0.0.1:" + std::to_string(fServer->Port()) + "/update/\n" + more);
        SetHLIniFileName(fDir / "horasync.ini");
    }
    // A page stays in the shared folder after the test that wrote it; serving the same name again
    // replaces it.
    static void Serve(const std::string& page, const std::string& text) {
        WriteFile(fServer->Folder() / ("update/" + page), text);
    }
    // Path, mode and application are set before Initialize, and CheckUpdate comes last. The
    // updater is returned by value, so a test can look at its results after the check is over.
    THLUpdater Check(THLCheckUpdateMode mode, THLCheckUpdateApplication application = cuaHLZodaZuravi) {
        THLUpdater updater;
        updater.DestPath = fDir.Path() + "/";
        updater.DoNotUseDatabase = true;
        updater.CheckUpdateMode = mode;
        updater.SetCheckUpdateApplication(application);
        updater.Initialize();
        updater.CheckUpdate();
        return updater;
    }

    static std::unique_ptr<TTestAuthority> fAuthority;
    static std::unique_ptr<TLocalServer> fServer;
    std::shared_ptr<hl::test::TRecordingHeadlessDialogs> fDialogs;
    hl::test::TempDir fDir{"hlupd"};
};
std::unique_ptr<TTestAuthority> UpdateCheck::fAuthority;
std::unique_ptr<TLocalServer> UpdateCheck::fServer;

TEST_F(UpdateCheck, VersionRuleByMode) {
    struct TCase {
        std::string Offered;
        THLCheckUpdateMode Mode;
        THLUpdateAvailable Expected;
    };
    for (const TCase& c : std::vector<TCase>{{"9.1.6.1500", cumMainRevisionOnly, uvNone},
                                             {"9.1.6.1500", cumDefault, uvUpdateNoCharge},
                                             {"9.1.7.0", cumMainRevisionOnly, uvUpdateNoCharge},
                                             {"9.2", cumDefault, uvUpdateNoCharge},
                                             {"9.1.6.1435", cumDefault, uvNone},
                                             {"9.1", cumDefault, uvNone},
                                             {"8.9.9.9", cumDefault, uvNone}}) {
        Serve("check_update_zodazuravi.php", Page("Horalog", c.Offered));
        const THLUpdater u = Check(c.Mode);
        EXPECT_EQ(u.LastError, ueNone) << c.Offered;
        EXPECT_EQ(u.updateinfo.oldversion, "9.1.6.1435");
        // The offered version is filled in even when it is no update, so newversion alone doesn't
        // say that there is one.
        EXPECT_EQ(u.updateinfo.newversion, c.Offered);
        EXPECT_EQ(u.updateinfo.UpdateAvailable, c.Expected) << c.Offered << " mode " << c.Mode;
    }
}

TEST_F(UpdateCheck, PageValuesBetaPageAndTexts) {
    Serve("check_update_zodazuravi_beta.php", Page("horalog", "9.2.0.7", 94, 1));
    const THLUpdater u = Check(cumBetaOnly);
    ASSERT_EQ(u.LastError, ueNone);
    // The name is accepted in lower case here and as "Horalog" elsewhere, and appname keeps the
    // page's spelling.
    EXPECT_EQ(u.updateinfo.appname, "horalog");
    EXPECT_EQ(u.updateinfo.newpl, 94);
    EXPECT_TRUE(u.updateinfo.isbeta);
    // The page's date text has the day first: "14.03.2026 10:30" becomes 14 March with its time,
    // while the texts below show only the day.
    EXPECT_EQ(u.updateinfo.newdate, EncodeDateTime(2026, 3, 14, 10, 30, 0));
    EXPECT_EQ(u.updateinfo.releasenoteslink, "https://example.test/notes");
    EXPECT_TRUE(u.DownloadOfUpdateInfoOK);
    EXPECT_TRUE(HLUpdateHintVisible(u));
    EXPECT_EQ(HLUpdateHintText(u), "Es ist eine neuere Programmversion verfügbar. v9.2.0.7 (PL94) vom 14.03.2026");
    EXPECT_EQ(HLUpdateResultText(u),
              "Es ist eine neuere Programmversion verfügbar.\rv9.2.0.7 (PL94) vom 14.03.2026 [BETA]");
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(u.RequirementsNeeded, (THLUpdateRequirements{urWriteToSourcePath, urWriteToDestinationPath,
                                                           urModifyDBStruct, urInternetConnection}));
}

TEST_F(UpdateCheck, InvalidMissingUntrustedAndPlainPages) {
    // The version would be newer than the installed one, so it is the foreign name that makes the
    // page invalid.
    Serve("check_update_hladmin.php", Page("andere", "9.9.9.9"));
    THLUpdater u = Check(cumDefault, cuaHLAdmin);
    EXPECT_EQ(u.LastError, ueInvalidUpdateInfo);
    EXPECT_EQ(HLUpdateHintText(u),
              "Es ist ein Fehler bei der Updateprüfung aufgetreten:\rUngültiger Inhalt der Updateinformationen.");
    EXPECT_FALSE(HLUpdateHintVisible(u));

    u = Check(cumDefault, cuaHLCardreader); // no such page
    EXPECT_EQ(u.LastError, ueUpdateURLNotFound);
    EXPECT_FALSE(u.DownloadOfUpdateInfoOK);

    // A valid page with a newer version is in place, so the two failures below don't come from a
    // missing page.
    Serve("check_update_zodazuravi.php", Page("Horalog", "9.9.9.9"));
    SetHLMailTrustedAuthorities(""); // the test authority is not trusted by the system
    EXPECT_EQ(Check(cumDefault).LastError, ueUpdateURLNotFound);
    // Trust is restored first, so that the plain address is the only thing left to fail.
    SetHLMailTrustedAuthorities(fAuthority->CAFile());
    Settings("");
    WriteFile(fDir / "horasync.ini",
              "[Update]\nUpdateURL=http://127.0.0.1:" + std::to_string(fServer->Port()) + "/update/\n");
    EXPECT_EQ(Check(cumDefault).LastError, ueUpdateURLNotFound); // only HTTPS
}

TEST(UpdateTexts, LinksAndErrorTexts) {
    EXPECT_TRUE(HLUpdateLinkMayOpen("https://example.test/a"));
    // The scheme is compared without regard to case; file and javascript links are refused.
    EXPECT_TRUE(HLUpdateLinkMayOpen("HTTP://example.test/a"));
    EXPECT_FALSE(HLUpdateLinkMayOpen("file:///etc/passwd"));
    EXPECT_FALSE(HLUpdateLinkMayOpen("javascript:alert(1)"));
    THLUpdater u;
    // Choosing the application already sets the file name that the error text quotes; no
    // Initialize is needed.
    u.SetCheckUpdateApplication(cuaHLZodaZuraviService);
    EXPECT_EQ(u.applicationfilename, "horasyncctl");
    EXPECT_EQ(u.GetErrorText(ueNoNewerClientVersionFound),
              "Das Client-Updatearchiv enthält keine neuere Version der Programmdatei \"horasyncctl\"");
    EXPECT_EQ(u.GetErrorText(ueNone), "");
    EXPECT_EQ(HLUpdateBeforeCheckText(cumBetaOnly), "Prüfe auf neue Programmversion ...\rSuche: Neue Betaversionen.");
}

// The check thread, run on the test's thread, with recorded events.
class UpdateThread : public UpdateCheck {
protected:
    // The callbacks hold this fixture and not the local t, so the object can be returned by value.
    // Execute is called directly and not on a second thread, which is why the vectors need no
    // lock.
    TCheckUpdateThread Thread() {
        TCheckUpdateThread t;
        t.CheckUpdateApplication = cuaHLZodaZuravi;
        t.DoNotUseDatabase = true;
        t.OnBeforeCheck = [this](THLUpdater&) { fEvents.push_back("before"); };
        t.OnShowStatus = [this](THLUpdater&) { fEvents.push_back("status"); };
        t.OnAfterCheck = [this](THLUpdater&) { fEvents.push_back("after"); };
        // fLastCheck stands in for the stored date: a test sets it to choose how long ago the last
        // check was and reads it to see whether a new date was written.
        t.ReadLastCheck = [this] { return fLastCheck; };
        t.WriteLastCheck = [this](TDateTime d) { fLastCheck = d; };
        t.ShowAlert = [this](const THLUpdateAlert& a) { fAlerts.push_back(a); };
        t.PrepareUpdater = [this](THLUpdater& u) { u.DestPath = fDir.Path() + "/"; };
        return t;
    }
    std::vector<std::string> fEvents;
    std::vector<THLUpdateAlert> fAlerts;
    TDateTime fLastCheck = 0;
};

TEST_F(UpdateThread, SwitchedOffNothingHappens) {
    // With the switch off not even "after" is reported, unlike a check skipped by the interval.
    Settings("CheckActive=0\n");
    TCheckUpdateThread t = Thread();
    t.Execute();
    EXPECT_TRUE(fEvents.empty());
}

TEST_F(UpdateThread, IntervalSkipsTheCheckButNotTheEnd) {
    Serve("check_update_zodazuravi.php", Page("Horalog", "9.1.6.1435"));
    TCheckUpdateThread t = Thread();
    t.UseUpdateInterval = true;
    // Six days are too short and seven are enough: the first run reports only "after", the second
    // goes through all three events and stores today's date.
    fLastCheck = Date() - 6;
    t.Execute();
    EXPECT_EQ(fEvents, std::vector<std::string>{"after"});
    fEvents.clear();
    fLastCheck = Date() - 7;
    t.Execute();
    EXPECT_EQ(fEvents, (std::vector<std::string>{"before", "status", "after"}));
    EXPECT_EQ(fLastCheck, Date());
    EXPECT_EQ(t.updateinfo.newversion, "9.1.6.1435");
}

TEST_F(UpdateThread, DialogCancelKeepsTheLastCheckDate) {
    Serve("check_update_zodazuravi.php", Page("Horalog", "9.3.0.0"));
    TCheckUpdateThread t = Thread();
    t.UseUpdateInterval = true;
    t.ShowDialogAfterCheck = true;
    std::vector<std::string> opened;
    t.OpenLink = [&](const std::string& link) { opened.push_back(link); };
    // Thirty days are past the interval, so the check does run, and the old date differs from
    // today, which the comparison after the run needs.
    fLastCheck = Date() - 30;
    // The answer has to be set before Execute, which shows the dialog and takes the answer within
    // the call.
    fDialogs->Answer = HLDialogIdFirstCustom + 2; // "Abbruch"
    t.Execute();
    EXPECT_EQ(fDialogs->Captions(), std::vector<std::string>{"Updateprüfung"});
    EXPECT_NE(fLastCheck, Date());
    EXPECT_TRUE(opened.empty());
}

TEST_F(UpdateThread, AlertsAfterTheCheck) {
    Serve("check_update_zodazuravi.php", Page("Horalog", "9.1.6.1435"));
    TCheckUpdateThread t = Thread();
    t.ShowMessageAfterCheck = true;
    t.Execute();
    EXPECT_TRUE(fAlerts.empty()); // current, not forced: quiet
    // The alerts add up over the three runs of the same t: none, then one for the forced check,
    // then a second one for the newer version.
    t.ForceCheck = true;
    t.Execute();
    ASSERT_EQ(fAlerts.size(), 1u);
    // A search from position 0 that returns 0 means "starts with"; the date after "vom" is left
    // open.
    EXPECT_EQ(fAlerts[0].Text.rfind("Sie sind auf dem aktuellen Stand.\r\rv9.1.6.1435 (PL0) vom ", 0), 0u);
    EXPECT_EQ(fAlerts[0].DurationMs, 5000);
    Serve("check_update_zodazuravi.php", Page("Horalog", "9.4.0.0"));
    // Force is off again, so the second alert is there because of the newer version alone.
    t.ForceCheck = false;
    t.Execute();
    ASSERT_EQ(fAlerts.size(), 2u);
    EXPECT_TRUE(fAlerts[1].IsUpdate);
    EXPECT_EQ(fAlerts[1].DurationMs, 0);
    EXPECT_EQ(fAlerts[1].Link, "https://example.test/notes");
}

} // namespace
} // namespace hl
