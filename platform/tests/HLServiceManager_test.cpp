/*
 * Checks how services are queried and controlled through systemctl, without running it.
 * THLSystemdServiceManager takes a function that runs an argument vector; the tests pass lambdas
 * that record the vector and return a prepared THLProcessResult. From that result the manager
 * derives state, success and error text. Names are checked before anything runs, and the last test
 * covers the scripted fake that other tests can use in place of the manager.
 */
#include "platform/HLServiceManager.h"

#include <gtest/gtest.h>

using namespace hl;

TEST(HLServiceManager, ServiceNamesUseAStrictCharacterSet) {
    // The limit is 255 characters: that length passes and 256 does not. Dots, dashes, colons,
    // underscores and @ are allowed inside a name, but a dash or dot in front is refused, and so
    // are letters outside ASCII.
    struct Row {
        std::string name;
        bool valid;
    } rows[] = {
        {"horasyncsvc", true},
        {"horasyncsvc.service", true},
        {"getty@tty1.service", true},
        {"sys-fs:x_y-z", true},
        {std::string(255, 'a'), true},
        {"", false},
        {std::string(256, 'a'), false},
        {"-H", false},
        {"--host=x", false},
        {".hidden", false},
        {"a b", false},
        {"a;reboot", false},
        {"a/b", false},
        {"$(id)", false},
        {"a\nb", false},
        {"dienst\xC3\xA4", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(HLIsValidServiceName(r.name), r.valid);
    }
}

TEST(HLServiceManager, SystemdQueryReadsTheStates) {
    // The properties may come in either order. StatusText matters only while the service is
    // active, and only if it is exactly "Paused": "Paused by hand" stays Running, and a paused
    // service that is deactivating is StopPending. A failed service counts as Stopped. A missing
    // one is recognised by LoadState=not-found, not by the exit code, which is 0 there as well.
    struct Row {
        std::string output;
        int exitCode;
        bool ok, notInstalled;
        THLServiceState state;
    } rows[] = {
        {"LoadState=loaded\nActiveState=active\n", 0, true, false, THLServiceState::Running},
        {"ActiveState=activating\nLoadState=loaded\n", 0, true, false, THLServiceState::StartPending},
        {"LoadState=loaded\nActiveState=deactivating\n", 0, true, false, THLServiceState::StopPending},
        {"LoadState=loaded\nActiveState=inactive\n", 0, true, false, THLServiceState::Stopped},
        {"LoadState=loaded\nActiveState=failed\n", 0, true, false, THLServiceState::Stopped},
        {"LoadState=loaded\nActiveState=active\nStatusText=Paused\n", 0, true, false, THLServiceState::Paused},
        {"LoadState=loaded\nActiveState=active\nStatusText=Running\n", 0, true, false, THLServiceState::Running},
        {"LoadState=loaded\nActiveState=active\nStatusText=Paused by hand\n", 0, true, false, THLServiceState::Running},
        {"LoadState=loaded\nActiveState=deactivating\nStatusText=Paused\n", 0, true, false,
         THLServiceState::StopPending},
        {"LoadState=loaded\nActiveState=inactive\nStatusText=Paused\n", 0, true, false, THLServiceState::Stopped},
        {"LoadState=not-found\nActiveState=inactive\n", 0, false, true, THLServiceState::Unknown},
        {"LoadState=loaded\nActiveState=strange\n", 0, false, false, THLServiceState::Unknown},
        {"", 1, false, false, THLServiceState::Unknown},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.output);
        std::vector<std::string> seen;
        // Takes the place of the process runner. It captures the row and the list by reference, so
        // both have to outlive the manager.
        THLSystemdServiceManager manager([&](const std::vector<std::string>& argv) {
            seen = argv;
            THLProcessResult run;
            run.Started = run.Finished = true;
            run.ExitCode = r.exitCode;
            run.Output = r.output;
            return run;
        });
        THLServiceStatus status = manager.Query("horasyncsvc");
        // The "--" ends the options, so the name after it can only be read as a name.
        EXPECT_EQ(seen, (std::vector<std::string>{"systemctl", "show", "--property=LoadState,ActiveState,StatusText",
                                                  "--", "horasyncsvc"}));
        EXPECT_EQ(status.Ok, r.ok);
        EXPECT_EQ(status.NotInstalled, r.notInstalled);
        EXPECT_EQ(status.State, r.state);
        // Whatever the reason for a failed query, there is a text to show, also when systemctl
        // printed nothing as in the last row.
        if (!r.ok) {
            EXPECT_FALSE(status.Error.empty());
        }
    }
}

TEST(HLServiceManager, SystemdStartAndStopRunSystemctlWithoutBlocking) {
    std::vector<std::vector<std::string>> calls;
    // The lambda captures this by reference, so changing it further down changes the outcome of
    // later calls on the same manager.
    int exitCode = 0;
    THLSystemdServiceManager manager([&](const std::vector<std::string>& argv) {
        calls.push_back(argv);
        THLProcessResult run;
        run.Started = run.Finished = true;
        run.ExitCode = exitCode;
        run.ErrorOutput = exitCode ? "Failed to start x.service: Access denied\n" : "";
        return run;
    });
    EXPECT_TRUE(manager.Start("horasyncsvc").Ok);
    EXPECT_TRUE(manager.Stop("horasyncsvc").Ok);
    EXPECT_TRUE(manager.Pause("horasyncsvc").Ok);
    EXPECT_TRUE(manager.Continue("horasyncsvc").Ok);
    exitCode = 4;
    THLServiceResult refused = manager.Start("x");
    EXPECT_FALSE(refused.Ok);
    // The line break at the end of the error output is removed, so the text can be shown as one
    // line.
    EXPECT_EQ(refused.Error, "Failed to start x.service: Access denied");
    // Names outside the character set never reach systemctl.
    EXPECT_FALSE(manager.Start("--force").Ok);
    EXPECT_FALSE(manager.Stop("a b").Ok);
    EXPECT_FALSE(manager.Pause("-x").Ok);
    EXPECT_FALSE(manager.Continue("x/y").Ok);
    EXPECT_FALSE(manager.Query("x;y").Ok);
    // Four successful calls and the refused start of "x" make five. The five calls with invalid
    // names add nothing.
    ASSERT_EQ(calls.size(), 5u);
    // --no-block makes systemctl return once the job is queued. Success therefore means that the
    // request was accepted, not that the service is running; its state has to be queried.
    EXPECT_EQ(calls[0], (std::vector<std::string>{"systemctl", "start", "--no-block", "--", "horasyncsvc"}));
    EXPECT_EQ(calls[1], (std::vector<std::string>{"systemctl", "stop", "--no-block", "--", "horasyncsvc"}));
    // pause and continue are signals to the service's main process only
    EXPECT_EQ(calls[2], (std::vector<std::string>{"systemctl", "kill", "--kill-whom=main", "--signal=SIGUSR1", "--",
                                                  "horasyncsvc"}));
    EXPECT_EQ(calls[3], (std::vector<std::string>{"systemctl", "kill", "--kill-whom=main", "--signal=SIGUSR2", "--",
                                                  "horasyncsvc"}));
}

TEST(HLServiceManager, SystemctlThatCannotStartIsAnError) {
    THLSystemdServiceManager manager([](const std::vector<std::string>&) {
        THLProcessResult run;
        // Started and Finished are not set here; the system error alone tells why there is no
        // output.
        run.SystemError = ENOENT;
        return run;
    });
    THLServiceStatus status = manager.Query("horasyncsvc");
    EXPECT_FALSE(status.Ok);
    // A systemctl that cannot be run says nothing about the service, so this must not be reported
    // as a service that is not installed.
    EXPECT_FALSE(status.NotInstalled);
    EXPECT_NE(status.Error.find("systemctl"), std::string::npos);
}

TEST(HLServiceManager, FakeFollowsItsScript) {
    THLFakeServiceManager fake;
    // The entry made here is what makes "svc" known to the fake; "other" has none and counts as
    // not installed.
    auto& s = fake.FServices["svc"];
    s.States = {THLServiceState::Stopped};
    // A successful Start makes this list the new script. Each Query then takes one step:
    // StartPending first, Running next.
    s.AfterStart = {THLServiceState::StartPending, THLServiceState::Running};
    EXPECT_EQ(fake.Query("svc").State, THLServiceState::Stopped);
    EXPECT_TRUE(fake.Start("svc").Ok);
    EXPECT_EQ(fake.Query("svc").State, THLServiceState::StartPending);
    EXPECT_EQ(fake.Query("svc").State, THLServiceState::Running);
    // The last state of a script repeats, so code that polls more often than the script is long
    // still gets an answer.
    EXPECT_EQ(fake.Query("svc").State, THLServiceState::Running);
    EXPECT_TRUE(fake.Query("other").NotInstalled);
    // The scripts for pause and continue work like the one for start and have to be set before the
    // call that uses them.
    s.AfterPause = {THLServiceState::Paused};
    s.AfterContinue = {THLServiceState::Running};
    EXPECT_TRUE(fake.Pause("svc").Ok);
    EXPECT_EQ(fake.Query("svc").State, THLServiceState::Paused);
    EXPECT_TRUE(fake.Continue("svc").Ok);
    EXPECT_EQ(fake.Query("svc").State, THLServiceState::Running);
    EXPECT_FALSE(fake.Pause("other").Ok);
    // Six calls up to the query of "other" and five after it. Queries are counted as well, and so
    // are calls that fail because the service is unknown.
    EXPECT_EQ(fake.FCalls.size(), 11u);
}
