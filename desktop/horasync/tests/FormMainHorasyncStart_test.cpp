// labels: http sqlite ui
// test program of its own
// The start of horasync's window as the program's main does it: the desktop library installed over the window's
// context with every service set (the work-time caches made, and freed again at the end), and the update check started
// once the server first reached its database, its outcome in the window's hint.
#include "data/schema/HLDBPatchlevel.h"
#include "desktop/horasync/FormAboutWebserverRules.h"
#include "desktop/horasync/FormMainHorasync.h"
#include "desktop/horasync/HLHorasyncControl.h"
#include "desktop/horasync/HLUpdateCheckExchange.h"
#include "desktop/horasync/tests/HLHorasyncTesting.h"
#include "desktop/horasync/tests/HLLocalUpdateHost.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "platform/HLFolders.h"
#include "screens/library/widgets/HLDesktopLibrary.h"
#include "server/HLServerStartup.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestLoopback.h"
#include "tests/support/HLTestProgramFolders.h"
#include "tests/support/HLTestQt.h"
#include "worktime/WTFuncsCaches.h"

#include "core/HLFuncsStartup.h"

#include <QCoreApplication>
#include <QLabel>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <filesystem>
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
    // The window's context as the program's main makes it: nobody logged in, with the settings and the connection of
    // the server's start.
    static std::shared_ptr<const THLDesktopContext> ProgramContext() {
        return std::make_shared<const THLDesktopContext>(HLDesktopContextOfProgram(THLUserContext(), nullptr));
    }

    test::TempDir fDir{"hlhsstart"};
    THLFakeFolders fFolders;
    std::unique_ptr<THLScopedFolders> fScopedFolders;
    std::shared_ptr<test::TRecordingHeadlessDialogs> fDialogs = std::make_shared<test::TRecordingHeadlessDialogs>();
};

// Answers every check at once with a newer version, recording the applications asked for.
class TNewerVersion final : public THLUpdateCheck {
public:
    bool Check(const THLUpdateCheckRequest& request, std::function<void(const THLUpdateResult&)> done) override {
        Applications.push_back(request.Application);
        Databases.push_back(request.DatabaseParams);
        THLUpdateResult result;
        result.UpdateAvailable = true;
        result.Version = "9.9";
        result.Patchlevel = 99;
        done(result);
        return true;
    }
    std::vector<THLCheckUpdateApplication> Applications;
    std::vector<std::string> Databases;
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
        window.Context = ProgramContext();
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

// The real check with what it reported and whether it ran.
class TRecordedCheck final : public THLUpdateCheck {
public:
    bool Check(const THLUpdateCheckRequest& request, std::function<void(const THLUpdateResult&)> done) override {
        const bool started = fReal.Check(request, [this, done](const THLUpdateResult& result) {
            Results.push_back(result);
            done(result);
        });
        Started.push_back(started);
        return started;
    }
    std::vector<bool> Started;
    std::vector<THLUpdateResult> Results;

private:
    THLExchangeUpdateCheck fReal;
};

// The program's own update check asks the update host of the settings (here a local HTTPS server that counts the
// requests) once the server reached its database, with the database's patch level; the newer version it offers
// reaches the window's hint. With "Update"/"CheckActive" off no request leaves the computer.
TEST_F(HorasyncStart, TheUpdateCheckAsksTheUpdateHostOnlyWhenSwitchedOn) {
    test::HLTestApplication();
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "CheckActive on" : "CheckActive=0");
        const int port = test::FreePort();
        const std::string ini = fDir / "bin/horasync.ini";
        std::filesystem::remove(ini); // the settings of the case alone
        ASSERT_NO_FATAL_FAILURE(WriteSettings(port));
        const test::TLocalUpdateHost host;
        host.Offer("check_update_zodazuravi.php", "9.4.0.1500", 97);
        test::WriteFile(ini, test::ReadFile(ini) + host.Settings() + (active ? "" : "CheckActive=0\n"));
        // the installed program, with its version marker
        test::WriteFile(fDir / "bin/horasync", "ELF... HLVERSION:9.1.6.1435:0 ...");
        auto check = std::make_shared<TRecordedCheck>();
        HLSetUpdateCheck(check);
        THLHorasyncControl control;
        control.StartRecoverTimer = [](int) {};
        control.StopRecoverTimer = [] {};
        {
            TFrmMainHorasync window(&control);
            window.Context = ProgramContext();
            const std::unique_ptr<THLDesktopLibrary> library = window.InstallDesktopLibrary();
            window.show();
            EXPECT_FALSE(window.lbHintUpdate->isVisible());
            control.StartupConnect();
            ASSERT_TRUE(control.Active());
            ASSERT_TRUE(test::HLTestWaitFor([&] { return !check->Started.empty(); }, 10000));
            EXPECT_EQ(check->Started, std::vector<bool>{active});
            if (active) {
                ASSERT_TRUE(test::HLTestWaitFor([&] { return window.lbHintUpdate->isVisible(); }, 60000));
                const std::string hint = window.lbHintUpdate->text().toStdString();
                EXPECT_NE(hint.find("Es ist eine neuere Programmversion verfügbar."), std::string::npos) << hint;
                EXPECT_NE(hint.find("9.4.0.1500"), std::string::npos) << hint;
                EXPECT_NE(hint.find("PL97"), std::string::npos) << hint;
                ASSERT_EQ(check->Results.size(), 1u);
                EXPECT_EQ(check->Results[0].InstalledPatchlevel, HLDBProgramPatchlevel)
                    << "the patch level of the server's database entered the check";
            }
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
            EXPECT_EQ(host.Requests(), active ? 1 : 0);
            EXPECT_EQ(window.lbHintUpdate->isVisible(), active);
            control.Stop();
        }
        HLSetUpdateCheck(nullptr);
    }
}

} // namespace
} // namespace hl
