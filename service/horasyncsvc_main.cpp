// horasyncsvc: the synchronisation server without a window. Runs in the foreground until SIGTERM or SIGINT;
// a systemd unit runs it as a service.
#include "HLBuildVersion.h"
#include "core/HLFuncsStartup.h"

#include <csignal>
#include <cstring>
#include <iostream>
#include <string_view>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void onStopSignal(int) { stopRequested = 1; }

void printVersion() {
    std::cout << "horasyncsvc " << HL_VERSION_MAJOR << '.' << HL_VERSION_MINOR << '.' << HL_VERSION_RELEASE << '.'
              << HL_VERSION_BUILD << '\n';
}

void printHelp() {
    std::cout << "Usage: horasyncsvc [option]\n"
                 "Runs the synchronisation server in the foreground until it receives SIGTERM or SIGINT.\n"
                 "\n"
                 "Options:\n"
                 "  -h, --help      show this help and exit\n"
                 "  -v, --version   show the program version and exit\n";
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help" || arg == "/?") {
            printHelp();
            return 0;
        }
        if (arg == "-v" || arg == "--version") {
            printVersion();
            return 0;
        }
        std::cerr << "horasyncsvc: unknown option '" << arg << "'\n";
        printHelp();
        return 2;
    }

    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    hl::HLInitStartupState();

    printVersion();
    std::cout << "horasyncsvc: running; stop with Ctrl+C or SIGTERM" << std::endl;
    while (!stopRequested) pause();
    std::cout << "horasyncsvc: stopped" << std::endl;
    return 0;
}
