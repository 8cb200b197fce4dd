// labels: http sqlite ui
// test program of its own
// The start of horasync's window as the program's main does it: the desktop library installed over the window's
// context with every service set (the work-time caches made, and freed again at the end), and the update check started
// once the server first reached its database, its outcome in the window's hint.
#include "desktop/horasync/FormAboutWebserverRules.h"
#include "desktop/horasync/FormMainHorasync.h"
#include "desktop/horasync/HLHorasyncControl.h"
#include "desktop/horasync/HLUpdateCheckExchange.h"
#include "desktop/horasync/tests/HLHorasyncTesting.h"
#include "desktop/horasync/tests/HLLocalUpdateHost.h"
#include "platform/HLFolders.h"
#include "screens/library/widgets/HLDesktopLibrary.h"
#include "server/HLServerStartup.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestLoopback.h"
#include "tests/support/HLTestProgramFolders.h"
#include "tests/support/HLTestQt.h"
#include "worktime/WTFuncsCaches.h"

#include "core/HLFuncsStartup.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl {
namespace {

class HorasyncStart : public ::testing::Test {
protected:
    void SetUp() override {
        HLServerStartup();
        fFolders = test::FakeProgramFolders(fDir.Path(), "bin/horasync");
        fFolders.FTemp = fDir.Path();
        fScopedFolders = std::make_unique<THLScopedFolders>(fFolders);
        HLInitStartupState(THLStartupInputs{});
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        fScopedFolders.reset();
    }
    void WriteSettings(int port) { test::horasync::WriteHorasyncSettings(fDir / "bin", port, false, 1); }

    test::TempDir fDir{"hlhsstart"};
    THLFakeFolders fFolders;
    std::unique_ptr<THLScopedFolders> fScopedFolders;
    std::shared_ptr<test::TRecordingHeadlessDialogs> fDialogs = std::make_shared<test::TRecordingHeadlessDialogs>();
};

// Answers every check at once with a newer version, recording the applications asked for.
class TNewerVersion final : public THLUpdateCheck {
public:
    void Check(THLCheckUpdateApplication application, std::function<void(const THLUpdateResult&)> done) override {
        Applications.push_back(application);
        THLUpdateResult result;
        result.UpdateAvailable = true;
        result.Version = "9.9";
        result.Patchlevel = 99;
        done(result);
    }
    std::vector<THLCheckUpdateApplication> Applications;
};

TEST_F(HorasyncStart, TheWindowStartsWithTheLibraryAndChecksForUpdatesAtTheFirstConnect) {
    test::HLTestApplication();
    const int port = test::FreePort();
    ASSERT_NO_FATAL_FAILURE(WriteSettings(port));
    auto check = std::make_shared<TNewerVersion>();
    HLSetUpdateCheck(check);
    THLHorasyncControl control;
    control.StartRecoverTimer = [](int) {};
    control.StopRecoverTimer = [] {};
    {
        TFrmMainHorasync window(&control);
        window.Context = test::DesktopContextPtr();
        const std::unique_ptr<THLDesktopLibrary> library = window.InstallDesktopLibrary();
        EXPECT_EQ(library->MissingServices(), std::vector<std::string>());
        window.show();
        control.StartupConnect();
        ASSERT_TRUE(control.Active());
        ASSERT_TRUE(test::HLTestWaitFor([&] { return !check->Applications.empty(); }, 10000));
        EXPECT_EQ(check->Applications, std::vector<THLCheckUpdateApplication>{cuaHLZodaZuravi});
        EXPECT_TRUE(window.lbHintUpdate->isVisible());
        control.Stop();
    }
    EXPECT_FALSE(WTCachesExist()) << "freed with the library at the end";
    HLSetUpdateCheck(nullptr);
}

// The program's own update check asks the update host of the settings (here a local HTTPS server) once the server
// reached its database; the newer version it offers reaches the window's hint.
TEST_F(HorasyncStart, TheUpdateCheckAsksTheUpdateHostAndItsAnswerReachesTheHint) {
    test::HLTestApplication();
    const int port = test::FreePort();
    ASSERT_NO_FATAL_FAILURE(WriteSettings(port));
    const test::TLocalUpdateHost host;
    host.Offer("check_update_zodazuravi.php", "9.4.0.1500", 97);
    const std::string ini = fDir / "bin/horasync.ini";
    test::WriteFile(ini, test::ReadFile(ini) + host.Settings());
    // the installed program, with its version marker
    test::WriteFile(fDir / "bin/horasync", "ELF... HLVERSION:9.1.6.1435:0 ...");
    HLSetUpdateCheck(std::make_shared<THLExchangeUpdateCheck>());
    THLHorasyncControl control;
    control.StartRecoverTimer = [](int) {};
    control.StopRecoverTimer = [] {};
    {
        TFrmMainHorasync window(&control);
        window.Context = test::DesktopContextPtr();
        const std::unique_ptr<THLDesktopLibrary> library = window.InstallDesktopLibrary();
        window.show();
        EXPECT_FALSE(window.lbHintUpdate->isVisible());
        control.StartupConnect();
        ASSERT_TRUE(control.Active());
        ASSERT_TRUE(test::HLTestWaitFor([&] { return window.lbHintUpdate->isVisible(); }, 60000));
        const std::string hint = window.lbHintUpdate->text().toStdString();
        EXPECT_NE(hint.find("Es ist eine neuere Programmversion verfügbar."), std::string::npos) << hint;
        EXPECT_NE(hint.find("9.4.0.1500"), std::string::npos) << hint;
        EXPECT_NE(hint.find("PL97"), std::string::npos) << hint;
        control.Stop();
    }
    HLSetUpdateCheck(nullptr);
}

} // namespace
} // namespace hl
