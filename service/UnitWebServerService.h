#pragma once
// THoralogWebserver: the service that runs the REST server without a window. It creates the server on start and
// frees it on stop, and while the server exists publishes its status once a second in the shared status block.
//
// Threads: start, stop, pause and continue run on the thread that calls them (the program's main thread, or the
// execute loop for requests sent through Controller); the execute loop runs the server's queued notifications
// and the publication. One lock guards the server reference, so that a publication never reads a server that is
// being freed.
#include "service/HLServiceStatusBlock.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>

namespace hl {

class THLRestServer;

// The status record of a server as the service publishes it and the desktop status window shows it: counters,
// addresses, options and the masked connection text, with the title given.
THLWebserverInfo HLBuildWebserverInfo(const THLRestServer& server, const std::string& title);

class THoralogWebserver {
public:
    static constexpr const char* ServiceName = "HoralogWebserver";
    static constexpr const char* DisplayName = "Horalog Zodazuravi";

    // The requests of the service manager that the execute loop carries out.
    enum class TServiceControl { Stop, Pause, Continue };

    THoralogWebserver();
    ~THoralogWebserver();
    THoralogWebserver(const THoralogWebserver&) = delete;
    THoralogWebserver& operator=(const THoralogWebserver&) = delete;

    // Creates the server (it reads horasync.ini beside the program) with its log bound to the debug log and the
    // program's hooks wired, and makes it active; Started tells whether it is active. A failure of the server is
    // raised again after the log line "ZodaZuravi-Service NOT started".
    void ServiceStart(bool& Started);
    // Of the server's queued log lines a stop writes at most this many; the others are counted in the log.
    static constexpr std::size_t kStopBacklog = 1000;
    // Switches the server off, waits a second and frees it; Stopped is true once no server is left.
    void ServiceStop(bool& Stopped);
    // Switches the server off but keeps it (its status stays published); the service manager is told "Paused".
    void ServicePause(bool& Paused);
    // Switches a paused server on again; the service manager is told "Running" once it serves.
    void ServiceContinue(bool& Continued);
    // Until a stop request has been carried out: runs the pending requests, waits a second (a new request ends
    // the wait), runs the server's notifications (a new request ends them too) and publishes the status. Closes the
    // status block at the end.
    void ServiceExecute();
    // Queues a request for the execute loop; any thread (also a signal-waiting one).
    void Controller(TServiceControl code);
    bool Terminated() const { return fTerminated; }
    // True between a pause that switched the server off and the next continue or stop.
    bool Paused() const { return fPaused; }

    // The record as the publication fills it; false without a server.
    bool FillServiceStatus(THLWebserverInfo& info) const;
    // Fills the record and writes it into the status block; nothing happens while there is no server.
    void PublishServiceStatus();

    // Runs the function on the server under the lock; false without a server.
    bool WithServer(const std::function<void(THLRestServer& server)>& action) const;

    // The title published in the status block.
    std::string Title = DisplayName;
    // When set, the service's own log lines are also written there (one per line); the program's console.
    std::ostream* LogEcho = nullptr;

private:
    void Log(const std::string& text);
    void ProcessRequests();
    // A request of the service manager is waiting.
    bool RequestPending();
    bool FillLocked(THLWebserverInfo& info) const;

    mutable std::mutex fServerLock; // guards HLRestServer
    std::unique_ptr<THLRestServer> HLRestServer;

    std::mutex fRequestLock; // guards fRequests
    std::condition_variable fRequestPosted;
    std::deque<TServiceControl> fRequests;
    std::atomic<bool> fTerminated{false};
    std::atomic<bool> fPaused{false};
    std::mutex fEchoLock;
};

} // namespace hl
