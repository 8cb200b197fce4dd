#pragma once
// The service program itself, started in a program folder of its own (linked or copied there) on the settings file
// there, its output in out.txt and err.txt. Its status block has a name of the test program's own; the tests that
// start the service run one at a time (label "statusblock").
#include "platform/HLSharedMemory.h"
#include "service/HLServiceStatusBlock.h"
#include "service/tests/HLServiceStatusBlockTesting.h"
#include "tests/HLServerLoadSuite.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

extern char** environ;

namespace hl::test::load {

class TServiceProgram {
public:
    explicit TServiceProgram(std::string folder) : fFolder(std::move(folder)), fProgram(fFolder + "/horasyncsvc") {
        std::error_code ec;
        std::filesystem::create_hard_link(HL_HORASYNCSVC_PATH, fProgram, ec);
        if (ec) std::filesystem::copy_file(HL_HORASYNCSVC_PATH, fProgram, ec);
    }
    ~TServiceProgram() {
        Kill();
        // the killed program leaves its block behind
        HLSharedMemory().Remove(fBlock.empty() ? HLServiceStatusBlockName() : fBlock);
    }

    // A status block of this program's own, so that a second service runs beside the first.
    void UseStatusBlock(std::string name) { fBlock = std::move(name); }
    TServiceProgram(const TServiceProgram&) = delete;
    TServiceProgram& operator=(const TServiceProgram&) = delete;

    void Start() {
        // no status block left by a program that was killed
        test::UseOwnServiceStatusBlock();
        CloseServiceStatusBlock();
        HLSharedMemory().Remove(fBlock.empty() ? HLServiceStatusBlockName() : fBlock);
        std::vector<std::string> variables;
        for (char** v = environ; *v; ++v)
            if (fBlock.empty() || std::string_view(*v).rfind(std::string(kHLServiceStatusBlockVariable) + "=", 0) != 0)
                variables.emplace_back(*v);
        if (!fBlock.empty()) variables.push_back(std::string(kHLServiceStatusBlockVariable) + "=" + fBlock);
        std::vector<char*> envp;
        for (std::string& v : variables) envp.push_back(v.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string out = fFolder + "/out.txt", err = fFolder + "/err.txt";
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        std::vector<char*> argv{fProgram.data(), nullptr};
        const int failed = posix_spawn(&fPid, fProgram.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(failed, 0) << fProgram;
    }

    // Starts the program and waits until it answers at the address (any answer: without a token the server refuses
    // everything but the login) or ends; true when it serves.
    bool StartServing(const std::string& base) {
        Start();
        if (::testing::Test::HasFatalFailure()) return false;
        return Eventually([&] {
                   THttpCall call;
                   call.Url = base + "/echo";
                   return !Running() || THttpClient(10).Perform(call).Status > 0;
               }) &&
               Running();
    }

    bool Running() {
        if (fPid <= 0) return false;
        int status = 0;
        if (::waitpid(fPid, &status, WNOHANG) != fPid) return true;
        fPid = -1;
        return false;
    }

    void Kill() {
        if (fPid <= 0) return;
        ::kill(fPid, SIGKILL);
        int status = 0;
        ::waitpid(fPid, &status, 0);
        fPid = -1;
    }

    // SIGTERM and the exit code (-1 when it did not exit normally within a minute).
    int Stop() {
        if (fPid <= 0) return -1;
        ::kill(fPid, SIGTERM);
        int status = 0;
        if (!Eventually([&] { return ::waitpid(fPid, &status, WNOHANG) == fPid; })) return -1;
        fPid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The peak of its resident memory so far, in bytes (VmHWM of /proc/<pid>/status; 0 when it does not run).
    std::size_t PeakMemory() const {
        std::ifstream status("/proc/" + std::to_string(fPid) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::size_t(std::atoll(line.c_str() + 6)) << 10;
        return 0;
    }

    std::string Output() const { return test::ReadFile(fFolder + "/out.txt") + test::ReadFile(fFolder + "/err.txt"); }

private:
    std::string fFolder;
    std::string fProgram;
    std::string fBlock;
    pid_t fPid = -1;
};

} // namespace hl::test::load
