#pragma once
// Starting, stopping and asking the state of a system service. The Linux implementation talks to systemd
// through "systemctl", run with an argument vector; unit names are checked against a strict character set
// before they reach it.
#include "platform/HLProcess.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hl {

enum class THLServiceState { Unknown, Stopped, StartPending, StopPending, Running };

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

class IHLServiceManager {
public:
    virtual ~IHLServiceManager() = default;
    virtual THLServiceStatus Query(const std::string& service) = 0;
    // Ask for a start or stop without waiting for it to complete.
    virtual THLServiceResult Start(const std::string& service) = 0;
    virtual THLServiceResult Stop(const std::string& service) = 0;
};

// True for a unit name of 1 to 255 characters from letters, digits and ":_.@-" that does not begin with
// a dash or a dot.
bool HLIsValidServiceName(const std::string& name);

using THLProcessRunner = std::function<THLProcessResult(const std::vector<std::string>& argv)>;

class THLSystemdServiceManager : public IHLServiceManager {
public:
    // The runner executes systemctl; by default HLRunProcess with captured output.
    explicit THLSystemdServiceManager(THLProcessRunner runner = {});
    THLServiceStatus Query(const std::string& service) override;
    THLServiceResult Start(const std::string& service) override;
    THLServiceResult Stop(const std::string& service) override;

    // The pause between two state queries while a start or stop is pending.
    static constexpr int kPollMs = 250;

private:
    THLServiceResult Run(const std::vector<std::string>& argv, THLProcessResult* output);
    THLProcessRunner fRunner;
};

// Scripted services (tests). Each query takes the next state of the service's script; the last one stays.
class THLFakeServiceManager : public IHLServiceManager {
public:
    struct Service {
        std::deque<THLServiceState> States{THLServiceState::Stopped};
        bool QueryFails = false;
        std::string StartError; // a start refused with this text
        // States that follow an accepted start or stop (replacing the script); empty: unchanged.
        std::deque<THLServiceState> AfterStart, AfterStop;
    };
    std::map<std::string, Service> FServices;
    std::vector<std::string> FCalls; // "query x", "start x", "stop x"
    int FWaitHintMs = 1;

    THLServiceStatus Query(const std::string& service) override;
    THLServiceResult Start(const std::string& service) override;
    THLServiceResult Stop(const std::string& service) override;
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
