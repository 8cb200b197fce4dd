#pragma once
// Widget tests that need a real X server (focus, activation): a private Xvfb on a free display for the test
// program, stopped when the program ends. Call before anything creates the application.
#include "tests/support/HLTestChildProcess.h"
#include "tests/support/HLTestQt.h"

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace hl::test {

// An empty text when the server runs (DISPLAY and the xcb platform set); else why it does not.
inline std::string HLStartXvfb() {
    static pid_t server = 0;
    static std::string failure = [] {
        struct stat st {};
        for (int display = 90; display < 200; ++display) {
            const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
            if (stat(lock.c_str(), &st) == 0 || stat(socket.c_str(), &st) == 0) continue;
            const std::string name = ":" + std::to_string(display);
            const pid_t self = getpid();
            const pid_t child = fork();
            if (child == 0) {
                HLTestChildSetUp(self);
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            if (child < 0) return std::string("fork failed");
            for (int i = 0; i < 200; ++i) { // up to 10 s for the socket
                int status = 0;
                if (waitpid(child, &status, WNOHANG) == child) {
                    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
                        return std::string("Xvfb is not installed (Debian package xvfb)");
                    break; // lost the display to somebody else: try the next one
                }
                if (stat(socket.c_str(), &st) == 0) {
                    server = child;
                    setenv("DISPLAY", name.c_str(), 1);
                    setenv("QT_QPA_PLATFORM", "xcb", 1);
                    std::atexit([] {
                        if (server > 0) {
                            kill(server, SIGTERM);
                            waitpid(server, nullptr, 0);
                        }
                    });
                    return std::string();
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (server == 0) {
                kill(child, SIGTERM);
                waitpid(child, nullptr, 0);
            }
        }
        return std::string("no free X display for Xvfb");
    }();
    return failure;
}

} // namespace hl::test
