// horasyncsvc: the synchronisation server without a window. Runs in the foreground until SIGTERM or SIGINT;
// a systemd unit runs it as a service. On its first start it creates an SQLite database and horasync.ini beside
// the program; at every start it brings the database of horasync.ini to the program's schema level.
#include "HLBuildVersion.h"
#include "core/HLFuncsStartup.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsLog.h"
#include "core/qdFuncsText.h"
#include "data/schema/HLDBPatchlevel.h"
#include "funcs/HLFuncsProgramStartup.h"
#include "server/HLRESTServer.h"
#include "server/HLServerStartup.h"
#include "service/HLServiceFirstStart.h"
#include "service/UnitWebServerService.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace {

void printVersion() {
    std::cout << "horasyncsvc " << HL_VERSION_MAJOR << '.' << HL_VERSION_MINOR << '.' << HL_VERSION_RELEASE << '.'
              << HL_VERSION_BUILD << '\n';
}

void printHelp() {
    std::cout << "Usage: horasyncsvc [option]\n"
                 "Runs the synchronisation server in the foreground until it receives SIGTERM or SIGINT.\n"
                 "SIGUSR1 pauses the server (it stops serving and keeps running), SIGUSR2 continues it.\n"
                 "Its settings are horasync.ini in the program's folder; on the first start, without that file,\n"
                 "an SQLite database and the settings file are created there.\n"
                 "\n"
                 "Options:\n"
                 "  -h, --help      show this help and exit\n"
                 "  -v, --version   show the program version and exit\n";
}

// Where the server listens and how a client logs in.
void printAccess(hl::THoralogWebserver& service) {
    service.WithServer([](hl::THLRestServer& server) {
        const std::string scheme = server.UseSSL() ? "https" : "http";
        std::set<std::string> shown;
        for (const hl::THLHTTPBinding& binding : server.BoundBindings()) {
            const std::string host =
                binding.Address.find(':') != std::string::npos ? "[" + binding.Address + "]" : binding.Address;
            const std::string url = scheme + "://" + host + ":" + std::to_string(binding.Port) +
                                    (server.DocumentPrefix().empty() ? "/" : server.DocumentPrefix());
            if (shown.insert(url).second) std::cout << "horasyncsvc: serving " << url << '\n';
        }
        const std::string port = std::to_string(server.DefaultPort());
        const std::string echo = scheme + "://127.0.0.1:" + port +
                                 (server.DocumentPrefix().empty() ? "/" : server.DocumentPrefix()) + "echo";
        if (server.ProtectedMode()) {
            std::cout << "horasyncsvc: no login password is set, so only clients on this computer are served\n";
            if (server.UseLogin())
                std::cout << "horasyncsvc: try: curl -u " << server.LoginName() << ": " << echo << '\n';
            else
                std::cout << "horasyncsvc: try: curl " << echo << '\n';
        } else {
            std::cout << "horasyncsvc: try: curl -u " << server.LoginName() << ":<password> " << echo << '\n';
        }
        std::cout << "horasyncsvc: settings " << server.IniFileName() << '\n';
    });
    std::cout << "horasyncsvc: running; stop with Ctrl+C or SIGTERM" << std::endl;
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

    // SIGTERM and SIGINT, SIGUSR1 and SIGUSR2 are taken by one thread of their own (blocked in every other
    // thread, which inherit the mask from here), and turned into the service's stop, pause and continue
    // requests.
    sigset_t controlSignals;
    sigemptyset(&controlSignals);
    for (int signal : {SIGTERM, SIGINT, SIGUSR1, SIGUSR2}) sigaddset(&controlSignals, signal);
    pthread_sigmask(SIG_BLOCK, &controlSignals, nullptr);

    // The thread that takes the control signals runs from here on, before the schema step: a stop while the
    // program waits for another program's schema step ends the wait, and one during the step ends it after the
    // current level; once the service is there, the signals become its requests.
    using TControl = hl::THoralogWebserver::TServiceControl;
    std::mutex controlLock;
    hl::THoralogWebserver* controlled = nullptr;
    bool stopAsked = false;
    std::thread signalWaiter([&] {
        for (;;) {
            int signal = 0;
            if (sigwait(&controlSignals, &signal) != 0) continue;
            std::lock_guard lock(controlLock);
            if (signal == SIGUSR1 || signal == SIGUSR2) {
                if (controlled) controlled->Controller(signal == SIGUSR1 ? TControl::Pause : TControl::Continue);
                continue;
            }
            stopAsked = true;
            hl::HLDBRequestSchemaStop();
            if (controlled) controlled->Controller(TControl::Stop);
            return;
        }
    });
    // An end before the service runs leaves the thread waiting for a signal that no longer matters.
    const auto leave = [&](int code) {
        {
            std::lock_guard lock(controlLock);
            controlled = nullptr;
        }
        signalWaiter.detach();
        return code;
    };
    const auto stopped = [&] {
        std::lock_guard lock(controlLock);
        return stopAsked;
    };

    // Run by systemd as a service (which names every run in INVOCATION_ID), the program sends nothing to the
    // system log's debug channel.
    if (std::getenv("INVOCATION_ID")) hl::SetDebugOutputOff(true);
    hl::HLInitProgramStartupState();
    hl::HLServerStartup();
    printVersion();

    const std::string folder = hl::AddTrailingBackslash(hl::ExtractFilePath(hl::GetProgramFileName()));
    try {
        std::string report;
        const bool prepared = hl::HLServiceFirstStart(folder, report);
        if (!report.empty()) (prepared ? std::cout : std::cerr) << "horasyncsvc: " << report << std::endl;
        if (!prepared) return leave(1);
        // a database made elsewhere (a new one on a database server, or one of an older version) gets the schema
        // of this program's level before the server serves it; a newer one is refused
        const bool raised = hl::HLServiceRaiseDatabase(folder + "horasync.ini", report);
        if (!report.empty()) (raised || stopped() ? std::cout : std::cerr) << "horasyncsvc: " << report << std::endl;
        if (stopped()) return leave(0);
        if (!raised) return leave(1);
    } catch (const std::exception& e) {
        std::cerr << "horasyncsvc: the first start failed: " << e.what() << std::endl;
        return leave(stopped() ? 0 : 1);
    }

    hl::THoralogWebserver service;
    service.LogEcho = &std::cout;
    {
        std::lock_guard lock(controlLock);
        if (!stopAsked) controlled = &service;
    }
    if (stopped()) return leave(0);
    bool started = false;
    try {
        service.ServiceStart(started);
    } catch (const std::exception& e) {
        std::cerr << "horasyncsvc: the server did not start: " << e.what() << std::endl;
        return leave(1);
    }
    if (!started) {
        std::cerr << "horasyncsvc: the server did not start" << std::endl;
        return leave(1);
    }
    printAccess(service);

    service.ServiceExecute();
    {
        std::lock_guard lock(controlLock);
        controlled = nullptr;
    }
    if (stopped())
        signalWaiter.join();
    else
        signalWaiter.detach();
    return 0;
}
