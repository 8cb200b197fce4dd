#include "platform/HLServiceManager.h"

#include <atomic>
#include <cstring>
#include <sstream>

namespace hl {

namespace {

constexpr int kSystemctlWaitMs = 30000;

std::string TrimText(const std::string& text) {
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

THLServiceState StateOf(const std::string& activeState) {
    if (activeState == "active" || activeState == "reloading") return THLServiceState::Running;
    if (activeState == "inactive" || activeState == "failed") return THLServiceState::Stopped;
    if (activeState == "activating") return THLServiceState::StartPending;
    if (activeState == "deactivating") return THLServiceState::StopPending;
    return THLServiceState::Unknown;
}

std::atomic<IHLServiceManager*> currentManager{nullptr};

} // namespace

bool HLIsValidServiceName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name[0] == '-' || name[0] == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '_' ||
                  c == '.' || c == '@' || c == '-';
        if (!ok) return false;
    }
    return true;
}

THLSystemdServiceManager::THLSystemdServiceManager(THLProcessRunner runner) : fRunner(std::move(runner)) {
    if (!fRunner) {
        fRunner = [](const std::vector<std::string>& argv) { return HLRunProcess(argv, kSystemctlWaitMs); };
    }
}

THLServiceResult THLSystemdServiceManager::Run(const std::vector<std::string>& argv, THLProcessResult* output) {
    THLServiceResult result;
    THLProcessResult run = fRunner(argv);
    if (!run.Started) {
        result.Error = "systemctl: " + std::string(std::strerror(run.SystemError ? run.SystemError : ENOENT));
    } else if (!run.Finished) {
        result.Error = "systemctl did not answer";
    } else if (run.ExitCode != 0) {
        result.Error = TrimText(run.ErrorOutput);
        if (result.Error.empty()) result.Error = "systemctl failed with exit code " + std::to_string(run.ExitCode);
    } else {
        result.Ok = true;
    }
    if (output) *output = std::move(run);
    return result;
}

THLServiceStatus THLSystemdServiceManager::Query(const std::string& service) {
    THLServiceStatus status;
    if (!HLIsValidServiceName(service)) {
        status.Error = "Invalid service name";
        return status;
    }
    THLProcessResult run;
    THLServiceResult done = Run({"systemctl", "show", "--property=LoadState,ActiveState", "--", service}, &run);
    if (!done.Ok) {
        status.Error = done.Error;
        return status;
    }
    std::string loadState, activeState;
    std::istringstream lines(run.Output);
    std::string line;
    while (std::getline(lines, line)) {
        line = TrimText(line);
        if (line.rfind("LoadState=", 0) == 0) loadState = line.substr(10);
        if (line.rfind("ActiveState=", 0) == 0) activeState = line.substr(12);
    }
    if (loadState == "not-found") {
        status.NotInstalled = true;
        status.Error = "Unit " + service + " not found.";
        return status;
    }
    status.State = StateOf(activeState);
    if (status.State == THLServiceState::Unknown) {
        status.Error = "Unknown state of unit " + service + ": \"" + activeState + "\"";
        return status;
    }
    status.Ok = true;
    status.WaitHintMs = kPollMs;
    return status;
}

THLServiceResult THLSystemdServiceManager::Start(const std::string& service) {
    if (!HLIsValidServiceName(service)) return {false, "Invalid service name"};
    return Run({"systemctl", "start", "--no-block", "--", service}, nullptr);
}

THLServiceResult THLSystemdServiceManager::Stop(const std::string& service) {
    if (!HLIsValidServiceName(service)) return {false, "Invalid service name"};
    return Run({"systemctl", "stop", "--no-block", "--", service}, nullptr);
}

THLServiceStatus THLFakeServiceManager::Query(const std::string& service) {
    FCalls.push_back("query " + service);
    THLServiceStatus status;
    auto it = FServices.find(service);
    if (it == FServices.end()) {
        status.NotInstalled = true;
        status.Error = "Unit " + service + " not found.";
        return status;
    }
    Service& s = it->second;
    if (s.QueryFails) {
        status.Error = "query failed";
        return status;
    }
    status.Ok = true;
    status.WaitHintMs = FWaitHintMs;
    status.State = s.States.empty() ? THLServiceState::Unknown : s.States.front();
    if (s.States.size() > 1) s.States.pop_front();
    return status;
}

THLServiceResult THLFakeServiceManager::Start(const std::string& service) {
    FCalls.push_back("start " + service);
    auto it = FServices.find(service);
    if (it == FServices.end()) return {false, "Unit " + service + " not found."};
    if (!it->second.StartError.empty()) return {false, it->second.StartError};
    if (!it->second.AfterStart.empty()) it->second.States = it->second.AfterStart;
    return {true, {}};
}

THLServiceResult THLFakeServiceManager::Stop(const std::string& service) {
    FCalls.push_back("stop " + service);
    auto it = FServices.find(service);
    if (it == FServices.end()) return {false, "Unit " + service + " not found."};
    if (!it->second.AfterStop.empty()) it->second.States = it->second.AfterStop;
    return {true, {}};
}

IHLServiceManager& HLServiceManager() {
    static THLSystemdServiceManager systemd;
    IHLServiceManager* manager = currentManager.load(std::memory_order_acquire);
    return manager ? *manager : systemd;
}

void HLSetServiceManager(IHLServiceManager* manager) {
    currentManager.store(manager, std::memory_order_release);
}

} // namespace hl
