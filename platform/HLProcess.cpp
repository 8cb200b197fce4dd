#include "platform/HLProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace hl {

namespace {

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// The child side: only async-signal-safe calls until exec.
[[noreturn]] void RunChild(char* const* args, int outFd, int errFd, int reportFd) {
    int nullFd = ::open("/dev/null", O_RDWR);
    if (nullFd >= 0) ::dup2(nullFd, 0);
    if (outFd >= 0) ::dup2(outFd, 1);
    if (errFd >= 0) ::dup2(errFd, 2);
    if (reportFd > 2) {
        // Keep the report pipe (close-on-exec) above 2 and close everything else.
        int target = 3;
        if (reportFd != target) {
            ::dup3(reportFd, target, O_CLOEXEC);
            reportFd = target;
        }
        ::close_range(4, ~0U, 0);
    }
    ::execvp(args[0], args);
    int err = errno;
    if (reportFd >= 0) {
        ssize_t ignored = ::write(reportFd, &err, sizeof err);
        (void)ignored;
    }
    ::_exit(127);
}

} // namespace

THLProcessResult HLRunProcess(const std::vector<std::string>& argv, int timeoutMs, THLProcessOutput output) {
    THLProcessResult result;
    if (argv.empty() || argv[0].empty()) {
        result.SystemError = EINVAL;
        return result;
    }
    std::vector<std::string> copy(argv);
    std::vector<char*> args;
    for (auto& a : copy) args.push_back(a.data());
    args.push_back(nullptr);

    int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1}, reportPipe[2] = {-1, -1};
    int nullOut = -1;
    auto closeAll = [&] {
        for (int* p : {outPipe, errPipe, reportPipe}) {
            CloseFd(p[0]);
            CloseFd(p[1]);
        }
        CloseFd(nullOut);
    };
    if (::pipe2(reportPipe, O_CLOEXEC) != 0) {
        result.SystemError = errno;
        return result;
    }
    if (output == THLProcessOutput::Capture) {
        if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
            result.SystemError = errno;
            closeAll();
            return result;
        }
    } else if (output == THLProcessOutput::Discard) {
        nullOut = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    }

    const int childOut = output == THLProcessOutput::Capture ? outPipe[1] : nullOut;
    const int childErr = output == THLProcessOutput::Capture ? errPipe[1] : nullOut;
    const pid_t pid = ::fork();
    if (pid < 0) {
        result.SystemError = errno;
        closeAll();
        return result;
    }
    if (pid == 0) RunChild(args.data(), childOut, childErr, reportPipe[1]);

    CloseFd(reportPipe[1]);
    CloseFd(outPipe[1]);
    CloseFd(errPipe[1]);
    CloseFd(nullOut);

    // A start failure arrives as an errno on the report pipe; a successful exec closes it empty.
    int childErrno = 0;
    ssize_t got;
    do {
        got = ::read(reportPipe[0], &childErrno, sizeof childErrno);
    } while (got < 0 && errno == EINTR);
    CloseFd(reportPipe[0]);
    if (got == static_cast<ssize_t>(sizeof childErrno)) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.SystemError = childErrno;
        closeAll();
        return result;
    }
    result.Started = true;

    using Steady = std::chrono::steady_clock;
    const auto deadline = Steady::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    auto remainingMs = [&]() -> int {
        if (timeoutMs < 0) return -1;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
        return left < 0 ? 0 : static_cast<int>(left);
    };

    // Read the captured output until both pipes close or the time is up.
    char buffer[4096];
    while (outPipe[0] >= 0 || errPipe[0] >= 0) {
        pollfd fds[2];
        int count = 0;
        if (outPipe[0] >= 0) fds[count++] = {outPipe[0], POLLIN, 0};
        if (errPipe[0] >= 0) fds[count++] = {errPipe[0], POLLIN, 0};
        int wait = remainingMs();
        int ready = ::poll(fds, count, wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break; // time is up (or poll failed)
        for (int i = 0; i < count; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            std::string& sink = fds[i].fd == outPipe[0] ? result.Output : result.ErrorOutput;
            if (n > 0) {
                sink.append(buffer, static_cast<std::size_t>(n));
            } else {
                CloseFd(fds[i].fd == outPipe[0] ? outPipe[0] : errPipe[0]);
            }
        }
    }
    closeAll();

    // Wait for the end of the process within what is left of the time.
    int status = 0;
    for (;;) {
        pid_t done = ::waitpid(pid, &status, timeoutMs < 0 ? 0 : WNOHANG);
        if (done == pid) {
            result.Finished = true;
            result.ExitCode = ExitCodeOf(status);
            return result;
        }
        if (done < 0 && errno != EINTR) return result;
        if (done == 0) {
            if (remainingMs() == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Still running: reap it in the background so that it leaves no zombie.
    std::thread([pid] {
        int ignored = 0;
        while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return result;
}

} // namespace hl
