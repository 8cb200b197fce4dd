/*
 * Runs the REST server as a service: ServiceStart creates and activates it, then ServiceExecute
 * loops over queued requests, a wait, the server's notifications and a publication until a stop
 * request ends it. Controller just queues a request, so the work happens on the loop's thread.
 * fServerLock guards the server and fRequestLock the queue; where both are held, fServerLock is
 * taken first. The mutexes are not recursive, so a method that locks fServerLock must not be
 * called while it is held.
 */
#include "service/UnitWebServerService.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsLog.h"
#include "core/HLFuncsLogin.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsVersion.h"
#include "data/schema/HLDBPatchlevel.h"
#include "platform/HLServiceManager.h"
#include "server/HLRESTServer.h"
#include "server/HLServerStartup.h"
#include "service/HLServiceNotify.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <ostream>
#include <thread>

namespace hl {

THoralogWebserver::THoralogWebserver() = default;

THoralogWebserver::~THoralogWebserver() {
    std::lock_guard lock(fServerLock);
    HLRestServer.reset();
}

// Takes no lock but fEchoLock, so it may be called with fServerLock held, as start and stop do.
// fEchoLock keeps lines from different threads from mixing on the echo stream.
void THoralogWebserver::Log(const std::string& text) {
    HLWriteLogLine(text);
    if (!LogEcho) return;
    std::lock_guard lock(fEchoLock);
    *LogEcho << text << std::endl;
}

void THoralogWebserver::ServiceStart(bool& Started) {
    Log("Starting ZodaZuravi-Service ...");
    Log("Creating RestServer");
    // Holds an exception from the start until the queued log lines are written, Started is set and
    // the outcome is logged; it is raised again at the end.
    std::exception_ptr failure;
    bool active = false;
    {
        std::lock_guard lock(fServerLock);
        try {
            HLRestServer = std::make_unique<THLRestServer>();
            // The server's own lines go to the log directly and not through Log, so they do not
            // appear on LogEcho.
            HLRestServer->OnLog = [](const THLRestServerNotify&, const std::string& logtext) {
                HLWriteLogLine(logtext);
            };
            HLRestServer->OnCommand = [](const THLRestServerNotify&, const std::string&, const std::string&,
                                         const std::string&) {};
            HLRestServer->OnResponse = [](const THLRestServerNotify&, int, const std::string&) {};
            HLServerWireRestServer(*HLRestServer);
            Log("Starting RestServer");
            HLRestServer->SetActive(true);
            active = HLRestServer->Active();
            if (active) Log("RestServer active");
        } catch (...) {
            failure = std::current_exception();
        }
        // Runs after a failure too, so that what the server queued before it failed still reaches
        // the log.
        if (HLRestServer) HLRestServer->ProcessNotifications();
    }
    // Called outside the locked block because PublishServiceStatus takes fServerLock itself. It
    // makes the first record available before the execute loop runs.
    if (active) PublishServiceStatus();
    {
        std::lock_guard lock(fServerLock);
        // Asked again under the lock, since the server may have changed while the lock was free.
        Started = HLRestServer && HLRestServer->Active();
    }
    Log(Started ? "ZodaZuravi-Service started" : "ZodaZuravi-Service NOT started");
    if (Started) HLServiceNotifyStatus(kHLServiceStatusRunning);
    if (failure) std::rethrow_exception(failure);
}

void THoralogWebserver::ServiceStop(bool& Stopped) {
    Log("Stopping ZodaZuravi-Service ...");
    {
        // Held from switching off until the server is freed, including the one-second wait, so
        // publications and WithServer calls on other threads block meanwhile and then find no
        // server.
        std::lock_guard lock(fServerLock);
        if (HLRestServer) {
            try {
                HLRestServer->SetActive(false);
            } catch (const std::exception& e) {
                // Logged and not passed on, so that the server is still freed below.
                Log(std::string("Exception: ") + e.what());
            }
            // connections that are still answering finish before the server goes away; of a backlog of log
            // lines only the first are written (the rest are counted), so that the stop does not wait for it
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            HLRestServer->ProcessNotifications(kStopBacklog);
            HLRestServer.reset();
        }
        Stopped = !HLRestServer;
        if (Stopped) fPaused = false;
    }
    Log("ZodaZuravi-Service stopped");
}

void THoralogWebserver::ServicePause(bool& Paused) {
    {
        std::lock_guard lock(fServerLock);
        if (HLRestServer) {
            HLRestServer->SetActive(false);
            HLRestServer->ProcessNotifications();
        }
        // Without a server Paused comes back true, but fPaused stays false, so no "Paused" status
        // is sent.
        Paused = !(HLRestServer && HLRestServer->Active());
        fPaused = Paused && HLRestServer;
    }
    if (fPaused) HLServiceNotifyStatus(kHLServiceStatusPaused);
}

void THoralogWebserver::ServiceContinue(bool& Continued) {
    {
        std::lock_guard lock(fServerLock);
        if (HLRestServer) {
            try {
                HLRestServer->SetActive(true);
            } catch (...) {
                // When switching on fails, the queued lines are written before the exception goes
                // on. fPaused is left as it was, so a paused service still counts as paused.
                HLRestServer->ProcessNotifications();
                throw;
            }
            HLRestServer->ProcessNotifications();
        }
        Continued = HLRestServer && HLRestServer->Active();
        if (Continued) fPaused = false;
    }
    if (Continued) HLServiceNotifyStatus(kHLServiceStatusRunning);
}

void THoralogWebserver::Controller(TServiceControl code) {
    {
        std::lock_guard lock(fRequestLock);
        fRequests.push_back(code);
    }
    fRequestPosted.notify_all();
}

bool THoralogWebserver::RequestPending() {
    std::lock_guard lock(fRequestLock);
    return !fRequests.empty();
}

// Runs requests in the order they were queued. Each is taken out under the lock and carried out
// without it, so Controller can queue more meanwhile. A standard exception is logged and the next
// request follows; after a stop, requests still queued are not run.
void THoralogWebserver::ProcessRequests() {
    for (;;) {
        TServiceControl code;
        {
            std::lock_guard lock(fRequestLock);
            if (fRequests.empty()) return;
            code = fRequests.front();
            fRequests.pop_front();
        }
        bool done = false;
        try {
            switch (code) {
            case TServiceControl::Stop:
                ServiceStop(done);
                fTerminated = true;
                return;
            case TServiceControl::Pause:
                ServicePause(done);
                break;
            case TServiceControl::Continue:
                ServiceContinue(done);
                break;
            }
        } catch (const std::exception& e) {
            Log(std::string("Exception: ") + e.what());
        }
    }
}

void THoralogWebserver::ServiceExecute() {
    while (!fTerminated) {
        ProcessRequests();
        if (fTerminated) break;
        {
            std::unique_lock lock(fRequestLock);
            // The predicate is checked before waiting, so a request queued just after
            // ProcessRequests returned is picked up at once and not after a second.
            fRequestPosted.wait_for(lock, std::chrono::milliseconds(1000), [this] { return !fRequests.empty(); });
        }
        {
            // A request to stop, pause or go on is not kept waiting by a backlog of log lines.
            std::lock_guard lock(fServerLock);
            // RequestPending takes fRequestLock while fServerLock is held. This cannot deadlock
            // with ProcessRequests, which releases fRequestLock before a handler takes
            // fServerLock.
            if (HLRestServer) HLRestServer->ProcessNotifications(SIZE_MAX, [this] { return RequestPending(); });
        }
        PublishServiceStatus();
    }
    // Comes after the loop, because a later publication from it would create the block again.
    CloseServiceStatusBlock();
}

THLWebserverInfo HLBuildWebserverInfo(const THLRestServer& server, const std::string& title) {
    THLWebserverInfo info;
    info.Titel = title;
    info.Version = GetFileVersionString(std::string(), false, false);
    info.Exename = GetProgramFileName();
    info.IP = server.IP();
    info.ExternalIP = server.ExternalIP();
    info.Port = static_cast<std::int32_t>(server.DefaultPort());
    info.CommandCount = server.CommandCount();
    info.ErrorCount = server.ErrorCount();
    info.BytesReceived = server.BytesReceived();
    info.BytesSent = server.BytesSent();
    info.DateTimeLastCommand = server.DateTimeLastCommand();
    info.DateTimeLastError = server.DateTimeLastError();
    info.DateTimeStarted = server.DateTimeStarted();
    info.Options = HLWebserverOptions(server.UseLogin(), server.UseLogging(), server.UseSSL());
    info.WebserverUsername = server.LoginName();
    info.WebserverLoginActive = server.UseLogin();
    info.WebserverUseSSL = server.UseSSL();
    info.WebserverEncoding = static_cast<std::int32_t>(server.Encoding());
    info.DatabaseInifile = server.IniFileName();
    // Masked here as well as in the encoder, because a caller may show this record without passing
    // it through the block.
    info.Database = HLMaskPasswordInConnectionString(server.ConnectionString());
    info.PatchlevelApplication = HLDBProgramPatchlevel;
    info.PatchlevelDatabase = server.PatchlevelDatabase();
    info.REST_API_LEVEL = server.REST_API_LEVEL();
    // Taken after the counters: a request counted while they were read is no later than the block's time.
    info.DateTimeCreated = Now();
    return info;
}

// The caller must hold fServerLock. The record is reset first, so without a server it holds
// defaults and nothing from before.
bool THoralogWebserver::FillLocked(THLWebserverInfo& info) const {
    info = THLWebserverInfo{};
    if (!HLRestServer) return false;
    info = HLBuildWebserverInfo(*HLRestServer, Title);
    return true;
}

bool THoralogWebserver::FillServiceStatus(THLWebserverInfo& info) const {
    std::lock_guard lock(fServerLock);
    return FillLocked(info);
}

void THoralogWebserver::PublishServiceStatus() {
    // Held over both filling and writing, so records reach the block in the order they were taken
    // and the server cannot be freed in between.
    std::lock_guard lock(fServerLock);
    THLWebserverInfo info;
    if (!FillLocked(info)) return;
    WriteServiceStatusBlock(info);
}

// The action runs with fServerLock held: it must not call back into a method that takes this lock,
// such as FillServiceStatus, nor keep the reference after it returns.
bool THoralogWebserver::WithServer(const std::function<void(THLRestServer& server)>& action) const {
    std::lock_guard lock(fServerLock);
    if (!HLRestServer) return false;
    action(*HLRestServer);
    return true;
}

} // namespace hl
