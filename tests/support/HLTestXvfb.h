#pragma once
// Widget tests that need a real X server (focus, activation): a private Xvfb for the test program, stopped when
// the program ends. Call before anything creates the application. Xvfb chooses a free display itself and names it
// on a pipe (-displayfd), so that test programs started side by side never share one server.
#include "tests/support/HLTestChildProcess.h"
#include "tests/support/HLTestQt.h"

#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace hl::test {

// An empty text when the server runs (DISPLAY and the xcb platform set); else why it does not.
inline std::string HLStartXvfb() {
    static pid_t server = 0;
    static std::string failure = []() -> std::string {
        int out[2];
        if (pipe(out) != 0) return "no pipe for Xvfb";
        const pid_t self = getpid();
        const pid_t child = fork();
        if (child == 0) {
            dup2(out[1], 1);
            HLTestChildSetUp(self);
            execlp("Xvfb", "Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        if (child < 0) {
            close(out[0]);
            return "fork failed";
        }
        // The display number and a line end, written once the server accepts connections (up to 20 s).
        std::string number;
        pollfd p{out[0], POLLIN, 0};
        while (poll(&p, 1, 20000) == 1) {
            char c = 0;
            if (read(out[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(out[0]);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            int status = 0;
            kill(child, SIGTERM);
            waitpid(child, &status, 0);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return "Xvfb is not installed (Debian package xvfb)";
            return "Xvfb did not start";
        }
        server = child;
        const std::string name = ":" + number;
        setenv("DISPLAY", name.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        std::atexit([] {
            if (server > 0) {
                kill(server, SIGTERM);
                waitpid(server, nullptr, 0);
            }
        });
        return std::string();
    }();
    return failure;
}

} // namespace hl::test
