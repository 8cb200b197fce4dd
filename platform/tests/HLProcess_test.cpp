/*
 * Runs small system programs through HLRunProcess and checks start, end, exit code and captured
 * output. An argument vector goes in, and the result tells apart a program that never started, one
 * that ended and one still running when the wait was over.
 */
#include "platform/HLProcess.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace hl;

TEST(HLProcess, RunsArgumentVectorsWithoutShell) {
    // A program that never started has exit code -1 and no output, and an empty vector counts as
    // such a failure. A started program that fails, like "false", keeps its own code 1.
    struct Row {
        std::vector<std::string> argv;
        bool started, finished;
        int exitCode;
        std::string output;
    } rows[] = {
        // Arguments reach the program as they are: no splitting, no expansion, no substitution.
        {{"printf", "%s|", "a b", "$HOME", "`id`", ";", "*"}, true, true, 0, "a b|$HOME|`id`|;|*|"},
        {{"true"}, true, true, 0, ""},
        {{"false"}, true, true, 1, ""},
        {{"/bin/echo", "x"}, true, true, 0, "x\n"},
        {{"no-such-program-here"}, false, false, -1, ""},
        {{}, false, false, -1, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.argv.empty() ? std::string("(empty)") : r.argv[0]);
        THLProcessResult run = HLRunProcess(r.argv, 10000);
        EXPECT_EQ(run.Started, r.started);
        EXPECT_EQ(run.Finished, r.finished);
        EXPECT_EQ(run.ExitCode, r.exitCode);
        EXPECT_EQ(run.Output, r.output);
    }
}

TEST(HLProcess, ReportsStartFailureAndErrorOutput) {
    THLProcessResult missing = HLRunProcess({"no-such-program-here"}, 1000);
    EXPECT_EQ(missing.SystemError, ENOENT);

    THLProcessResult failing = HLRunProcess({"ls", "/no/such/folder/at/all"}, 10000);
    EXPECT_TRUE(failing.Finished);
    EXPECT_NE(failing.ExitCode, 0);
    // Only the path is looked for, since the wording of the message from ls depends on the
    // language settings.
    EXPECT_NE(failing.ErrorOutput.find("/no/such/folder/at/all"), std::string::npos);
}

TEST(HLProcess, LeavesAProgramRunningPastTheWait) {
    // The wait of 50 is over long before the three seconds of sleep; the call then returns with
    // Started set and Finished unset.
    THLProcessResult run = HLRunProcess({"sleep", "3"}, 50, THLProcessOutput::Discard);
    EXPECT_TRUE(run.Started);
    EXPECT_FALSE(run.Finished);
}

TEST(HLProcess, ChildSeesNoInput) {
    // cat copies its input until the end of file. If the child shared the terminal of the test, it
    // would wait for typing and not finish.
    THLProcessResult run = HLRunProcess({"cat"}, 10000);
    EXPECT_TRUE(run.Finished);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output, "");
}
