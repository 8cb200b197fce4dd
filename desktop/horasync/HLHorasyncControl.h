#pragma once
// The desktop server's control of its REST server without widgets: the first connect and start after the window
// appeared, start and stop with their messages, the restart after a saved settings dialog, the status record of
// a refresh (the same record the service publishes), and the standby handling: before the computer sleeps the
// server stops and the global database connection closes; 4 s after it wakes up the database is reconnected and
// the server starts again.
//
// Main thread only. The window gives it the hooks that need a window system (the recovery timer, the wake-up
// of the main thread for the server's queued notifications).
#include "core/HLEvent.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "platform/HLPing.h"
#include "service/HLServiceStatusBlock.h"

#include <functional>
#include <memory>
#include <string>

namespace hl {

class THLRestServer;

// The suspend flags of the desktop server: set while the server is stopped for a suspend, and while the
// suspend steps run.
extern bool PowerSuspended;
extern bool PowerSuspending;

inline constexpr int kHLStandbyRecoverInterval = 4000; // ms after the resume
inline constexpr int kHLStandbyConnectTries = 3;
inline constexpr int kHLStandbyConnectPause = 2000; // ms after each failed try

// The caption of the message of a failed start, and the hint appended when the port could not be bound.
inline constexpr char kHLStartFailedCaption[] = "Fehler beim Zodazuravistart";
inline constexpr char kHLStartBindHint[] =
    "Bitte prüfen Sie ob bereits ein HLZodaZuravi oder ein HLZodaZuravi-Dienst im Hintergrund aktiv ist.";

class THLHorasyncControl {
public:
    // Creates the server, which reads horasync.ini beside the program, and binds its events.
    explicit THLHorasyncControl(THLDialogOwner owner = nullptr);
    ~THLHorasyncControl();
    THLHorasyncControl(const THLHorasyncControl&) = delete;
    THLHorasyncControl& operator=(const THLHorasyncControl&) = delete;

    THLRestServer& Server() { return *fServer; }
    const THLRestServer& Server() const { return *fServer; }
    bool Active() const;

    // The first connect: connects the server's database and starts it; a failure to connect is raised (the
    // window drops it and the server stays stopped).
    void StartupConnect();
    // Starts the server; a failure is shown as an error message (with the hint about another running server
    // when the port is taken). True when it runs afterwards.
    bool Start();
    void Stop();
    // After a saved settings dialog: stop, read the settings, logging as the window's check box says, start.
    void RestartWithSettings(bool logging);
    void SetLogging(bool logging);

    // The status record of the server, as the service publishes it.
    THLWebserverInfo StatusRecord() const;

    // --- standby ----------------------------------------------------------------------------------------
    // The computer is about to sleep: stop the server and close the global connection (once per sleep).
    void Suspend();
    // The computer woke up: after a suspend, (re)start the recovery timer with kHLStandbyRecoverInterval.
    void Resume();
    // The recovery timer fired: give the global connection back its text of the suspend, reconnect it (up to
    // kHLStandbyConnectTries, each after a ping) and start the server again.
    void RecoverTimerFired();

    // --- hooks ------------------------------------------------------------------------------------------
    // Log lines and commands of the server, on the main thread (when ProcessNotifications runs).
    THLEvent<void(const std::string& text)> OnLog;
    THLEvent<void(const std::string& method, const std::string& url, const std::string& params)> OnCommand;
    // Start and stop of the recovery timer (interval in ms); by default there is none (the window runs one).
    std::function<void(int interval)> StartRecoverTimer = [](int) {};
    std::function<void()> StopRecoverTimer = [] {};
    // The reconnect dialog after a resume (title and text given); true when it connected. By default the recovery
    // goes on at once.
    std::function<bool(const std::string& title, const std::string& text)> ReconnectDialog =
        [](const std::string&, const std::string&) { return true; };
    // Waits the given ms between connect tries (the window lets its messages run meanwhile); by default the tries
    // follow each other at once.
    std::function<void(int ms)> Wait = [](int) {};
    // Whether the database server (the "Server" of the connection text) answers a ping before a connect try; a
    // text without a server (a database file) always counts as answering. By default the system's ping.
    std::function<bool(const std::string& host)> PingDatabase = [](const std::string& host) {
        return HLPingHost(host, 1, 1000);
    };
    // Shown and closed around the suspend steps; by default no hint.
    std::function<void(const std::string& text)> ShowHint = [](const std::string&) {};
    std::function<void()> CloseHint = [] {};

private:
    bool DatabaseAnswers(const std::string& host) const;

    THLDialogOwner fOwner;
    std::unique_ptr<THLRestServer> fServer;
    // The global connection's text at the suspend, given back to it by the recovery.
    std::string fSavedConnectionText;
};

// The texts of the standby handling.
std::string HLStandbyHintText();
inline constexpr char kHLResumeTitle[] = "Rückkehr aus Ruhezustand/Energiesparen";
inline constexpr char kHLResumeText[] = "Der Datenbankserver hat evtl. bereits die Verbindung getrennt. Drücken Sie "
                                        "auf \"Verbinden\" um erneut zur Datenbank zu verbinden.";

} // namespace hl
