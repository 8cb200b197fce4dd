// labels: http sqlite
// The service object in this process: its server on loopback with the settings in horasync.ini beside a fake
// program file, its status block in memory of this process, its log lines in the program folder's log.
#include "service/UnitWebServerService.h"

#include "core/HLFuncsStartup.h"
#include "platform/HLFolders.h"
#include "platform/HLSharedMemory.h"
#include "server/HLRESTServer.h"
#include "server/HLServerStartup.h"
#include "service/tests/HLServiceHostTesting.h"
#include "tests/support/HLTestProgramFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace hl {
namespace {

using namespace test::servicehost;

// Runs the real service object against fake folders and fake shared memory, while the server and
// the requests to it are real. Each test gets its own folder, port and memory.
class WebServerService : public ::testing::Test {
protected:
    // The fake folders are installed before the startup state is set up, and the settings go to
    // bin, beside the fake program file.
    void SetUp() override {
        HLServerStartup();
        fFolders = test::FakeProgramFolders(fDir.Path(), "bin/horasyncsvc");
        fFolders.FTemp = fDir.Path();
        fScopedFolders = std::make_unique<THLScopedFolders>(fFolders);
        HLInitStartupState(THLStartupInputs{});
        fPort = FreePort();
        // A fatal failure inside the helper would only leave the helper. This wrapper ends SetUp
        // too, and GoogleTest then skips the test's body.
        ASSERT_NO_FATAL_FAILURE(WriteServiceSettings(fDir / "bin", fPort));
    }
    // The service goes first, while the fake folders and memory still stand. The block is closed
    // here because only the execute loop's end closes it; a test that published without the loop
    // leaves it open.
    void TearDown() override {
        fService.reset();
        CloseServiceStatusBlock();
        fScopedFolders.reset();
    }

    // The record in the block; a zero record when there is none.
    THLWebserverInfo Published() {
        THLWebserverInfo info;
        ReadServiceStatusBlock(info);
        return info;
    }
    // A request with the login from the settings. No connection at all counts as false, just like
    // any status other than 200.
    bool Answers() { return Get(EchoURL(fPort), "admin", kPassword).Status == 200; }
    std::string Log() const { return test::ReadFile(fDir / "bin/horasyncsvc.log"); }

    test::TempDir fDir{"hlwss"};
    THLFakeFolders fFolders;
    std::unique_ptr<THLScopedFolders> fScopedFolders;
    THLFakeSharedMemory fMemory;
    THLScopedSharedMemory fScopedMemory{fMemory};
    // Constructed before SetUp runs, so a constructor that read folders or settings would not see
    // the fake ones. Declared after the memory, so it would also be destroyed before it.
    std::unique_ptr<THoralogWebserver> fService = std::make_unique<THoralogWebserver>();
    int fPort = 0;
};

// Stopping is answered with true even if nothing was started, and publishing without a server must
// not create a block that readers could take for a running service.
TEST_F(WebServerService, StopWithoutAServerAnswersStoppedAndPublishesNothing) {
    bool stopped = false;
    fService->ServiceStop(stopped);
    EXPECT_TRUE(stopped);
    fService->PublishServiceStatus();
    EXPECT_EQ(fMemory.Find(kHLServiceStatusBlockName), nullptr);
    ExpectLogInOrder(Log(), {"Stopping ZodaZuravi-Service ...", "ZodaZuravi-Service stopped"});
}

TEST_F(WebServerService, PauseAndContinueSwitchTheServerAndKeepPublishing) {
    bool started = false;
    fService->ServiceStart(started);
    ASSERT_TRUE(started);
    ASSERT_TRUE(Answers());
    // Nothing has called PublishServiceStatus yet and no loop is running, so this record comes
    // from ServiceStart itself.
    THLWebserverInfo running = Published();
    EXPECT_EQ(running.Port, fPort);
    EXPECT_GT(running.DateTimeStarted, 0);

    struct TStep {
        const char* Name;
        bool Pause;
        bool Serves;
    };
    for (const TStep& step : {TStep{"pause", true, false}, TStep{"continue", false, true}}) {
        SCOPED_TRACE(step.Name);
        bool done = false;
        if (step.Pause)
            fService->ServicePause(done);
        else
            fService->ServiceContinue(done);
        EXPECT_TRUE(done);
        EXPECT_EQ(Answers(), step.Serves);
        EXPECT_EQ(fService->Paused(), !step.Serves);
        fService->PublishServiceStatus();
        const THLWebserverInfo info = Published();
        // The address stays in the record during a pause, since the reader shows nothing without
        // one. A start time of 0 is what tells a paused server from a running one.
        EXPECT_EQ(info.IP, "127.0.0.1");
        EXPECT_EQ(info.ExternalIP, "");
        EXPECT_EQ(info.DateTimeStarted > 0, step.Serves) << info.DateTimeStarted;
        // The count must not fall below its value after the start, so pausing and continuing do
        // not reset it.
        EXPECT_GE(info.CommandCount, running.CommandCount);
    }

    // a stopped service is not paused, also when it was paused before
    bool paused = false;
    // Paused on purpose before the stop, so that the stop has a pause to clear.
    fService->ServicePause(paused);
    ASSERT_TRUE(fService->Paused());
    bool stopped = false;
    fService->ServiceStop(stopped);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(fService->Paused());
    EXPECT_FALSE(Answers());
    fService->ServicePause(paused);
    EXPECT_FALSE(fService->Paused()) << "nothing to pause without a server";
    THLWebserverInfo none;
    // Without a server there is nothing to fill in, and the false result says so.
    EXPECT_FALSE(fService->FillServiceStatus(none));
    ExpectLogInOrder(Log(), {"Starting ZodaZuravi-Service ...", "Creating RestServer", "Starting RestServer",
                             "RestServer active", "ZodaZuravi-Service started", "Stopping ZodaZuravi-Service ...",
                             "ZodaZuravi-Service stopped"});
}

TEST_F(WebServerService, TheExecuteLoopPublishesUntilAStopRequestAndClosesTheBlock) {
    bool started = false;
    fService->ServiceStart(started);
    ASSERT_TRUE(started);
    // ServiceExecute returns only after a stop request, so it needs a thread of its own while the
    // test sends requests.
    std::thread loop([this] { fService->ServiceExecute(); });
    // the requests counted after the start reach the block through the loop's publication
    ASSERT_TRUE(Answers());
    ASSERT_TRUE(Answers());
    // Kept in a variable and checked after the join: leaving the test here with the thread still
    // running would end the whole program.
    const bool published = Eventually([this] { return Published().CommandCount >= 2; });
    fService->Controller(THoralogWebserver::TServiceControl::Stop);
    // Once the loop has ended, the server is stopped and the block closed, so the checks below
    // need no waiting.
    loop.join();
    EXPECT_TRUE(published);
    EXPECT_TRUE(fService->Terminated());
    EXPECT_FALSE(Answers());
    // the block is cleared and its name removed
    EXPECT_EQ(Published(), THLWebserverInfo{});
    // An empty record alone could also come from a block that was merely zeroed; the fake's list
    // of calls proves that the name was removed.
    EXPECT_NE(
        std::find(fMemory.FCalls.begin(), fMemory.FCalls.end(), std::string("remove ") + kHLServiceStatusBlockName),
        fMemory.FCalls.end());
    ExpectLogInOrder(Log(),
                     {"ZodaZuravi-Service started", "Stopping ZodaZuravi-Service ...", "ZodaZuravi-Service stopped"});
}

} // namespace
} // namespace hl
