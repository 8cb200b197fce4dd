#pragma once
// Installing, removing, starting, stopping, pausing, continuing and asking the state of a system service. The
// Linux implementation talks to systemd through "systemctl", run with an argument vector, and installs a service
// by writing its unit file; unit names are checked against a strict character set before they reach it. systemd
// knows no paused services: a service pauses on SIGUSR1 and continues on SIGUSR2, and says that it is paused
// through the status text it hands to systemd (kHLServiceStatusPaused).
#include "platform/HLProcess.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hl {

enum class THLServiceState { Unknown, Stopped, StartPending, StopPending, Running, Paused };

// The status texts a service hands to the service manager while it runs or is paused.
inline constexpr char kHLServiceStatusRunning[] = "Running";
inline constexpr char kHLServiceStatusPaused[] = "Paused";

struct THLServiceStatus {
    bool Ok = false;           // the state could be asked
    bool NotInstalled = false; // the service manager knows no such service
    THLServiceState State = THLServiceState::Unknown;
    int WaitHintMs = 0; // how long to wait before asking again while a change is pending
    std::string Error;  // what went wrong when not Ok
};

struct THLServiceResult {
    bool Ok = false;
    std::string Error;
};

enum class THLServiceStartType {
    Automatic, // started when the system starts
    Manual,    // started only on request
    Disabled   // installed but not to be started automatically
};

// What a service is installed as.
struct THLServiceDefinition {
    std::string Name;           // service name
    std::string Program;        // absolute path of the program the service runs, without arguments
    std::string Description;    // one line the service manager shows for the service
    std::string Account;        // the account it runs under; empty: kHLDefaultServiceAccount (never root)
    std::string WritableFolder; // the one folder the service may write besides its own temporary files
    THLServiceStartType StartType = THLServiceStartType::Automatic;
};

class IHLServiceManager {
public:
    virtual ~IHLServiceManager() = default;
    virtual THLServiceStatus Query(const std::string& service) = 0;
    // Ask for a start or stop without waiting for it to complete.
    virtual THLServiceResult Start(const std::string& service) = 0;
    virtual THLServiceResult Stop(const std::string& service) = 0;
    // Ask a running service to pause (stop serving, keep running) or to continue, without waiting.
    virtual THLServiceResult Pause(const std::string& service) = 0;
    virtual THLServiceResult Continue(const std::string& service) = 0;
    // Makes a new service known to the service manager; refused when one of that name exists.
    virtual THLServiceResult Install(const THLServiceDefinition& service) = 0;
    // Removes an installed service; one that still runs goes on until it is stopped.
    virtual THLServiceResult Uninstall(const std::string& service) = 0;
};

// True for a unit name of 1 to 255 characters from letters, digits and ":_.@-" that does not begin with
// a dash or a dot.
bool HLIsValidServiceName(const std::string& name);

// The file name of a service's systemd unit: the name with ".service" appended unless it ends so already;
// empty for a name that is no valid service name, or that names a template ("@") or another kind of unit.
std::string HLServiceUnitFileName(const std::string& service);
// True for an account name of 1 to 32 characters from lower-case letters, digits, "_" and "-" that begins
// with a letter or "_".
bool HLIsValidServiceAccount(const std::string& account);
// The account of the service when none is given: a user of its own that owns the program folder.
inline constexpr const char* kHLDefaultServiceAccount = "horasync";
// The text of the systemd unit that runs the service, hardened: no new privileges, the system read-only but
// for the writable folder (the program's folder when none is given), no home folders, a private temporary folder.
// Empty, with the reason in error, when a value cannot be written into a unit as it is (no absolute program path or
// writable folder, a line break or other control character, a description ending in a backslash, an invalid name or
// account).
std::string HLSystemdUnitText(const THLServiceDefinition& service, std::string* error = nullptr);

using THLProcessRunner = std::function<THLProcessResult(const std::vector<std::string>& argv)>;

class THLSystemdServiceManager : public IHLServiceManager {
public:
    static constexpr const char* kUnitFolder = "/etc/systemd/system";

    // The runner executes systemctl; by default HLRunProcess with captured output. Installed units are written
    // to unitFolder.
    explicit THLSystemdServiceManager(THLProcessRunner runner = {}, std::string unitFolder = kUnitFolder);
    THLServiceStatus Query(const std::string& service) override;
    THLServiceResult Start(const std::string& service) override;
    THLServiceResult Stop(const std::string& service) override;
    // Sends SIGUSR1 (pause) or SIGUSR2 (continue) to the service's main process.
    THLServiceResult Pause(const std::string& service) override;
    THLServiceResult Continue(const std::string& service) override;
    // Writes the unit file (mode 0644; never over an existing one), reloads systemd and, for an automatic
    // start, enables the unit. A failed reload or enable removes the file again.
    THLServiceResult Install(const THLServiceDefinition& service) override;
    // Disables the unit, removes its file from the unit folder and reloads systemd. Refused when the folder
    // holds no unit file of that name.
    THLServiceResult Uninstall(const std::string& service) override;
    const std::string& UnitFolder() const { return fUnitFolder; }

    // The pause between two state queries while a start or stop is pending.
    static constexpr int kPollMs = 250;

private:
    THLServiceResult Run(const std::vector<std::string>& argv, THLProcessResult* output);
    THLProcessRunner fRunner;
    std::string fUnitFolder;
};

// Scripted services (tests). Each query takes the next state of the service's script; the last one stays.
class THLFakeServiceManager : public IHLServiceManager {
public:
    struct Service {
        std::deque<THLServiceState> States{THLServiceState::Stopped};
        bool QueryFails = false;
        std::string StartError; // a start refused with this text
        // States that follow an accepted start, stop, pause or continue (replacing the script); empty: unchanged.
        std::deque<THLServiceState> AfterStart, AfterStop, AfterPause, AfterContinue;
    };
    std::map<std::string, Service> FServices;
    std::map<std::string, THLServiceDefinition> FInstalled; // what Install was given, by name
    std::vector<std::string> FCalls; // "query x", "start x", "stop x", "pause x", "continue x", "install x", ...
    int FWaitHintMs = 1;
    std::string FInstallError;   // every install refused with this text
    std::string FUninstallError; // every uninstall refused with this text

    THLServiceStatus Query(const std::string& service) override;
    THLServiceResult Start(const std::string& service) override;
    THLServiceResult Stop(const std::string& service) override;
    THLServiceResult Pause(const std::string& service) override;
    THLServiceResult Continue(const std::string& service) override;
    // Adds a stopped service of that name; refused when it is known already.
    THLServiceResult Install(const THLServiceDefinition& service) override;
    THLServiceResult Uninstall(const std::string& service) override;
};

// The process-wide service manager: systemd unless a test installed another (none: back to the default).
IHLServiceManager& HLServiceManager();
void HLSetServiceManager(IHLServiceManager* manager);

class THLScopedServiceManager {
public:
    explicit THLScopedServiceManager(IHLServiceManager& manager) { HLSetServiceManager(&manager); }
    ~THLScopedServiceManager() { HLSetServiceManager(nullptr); }
    THLScopedServiceManager(const THLScopedServiceManager&) = delete;
    THLScopedServiceManager& operator=(const THLScopedServiceManager&) = delete;
};

} // namespace hl
