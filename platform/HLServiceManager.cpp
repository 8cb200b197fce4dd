#include "platform/HLServiceManager.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace hl {

namespace {

// Limit in milliseconds handed to HLRunProcess by the default runner; a runner given to the
// constructor does not get it.
constexpr int kSystemctlWaitMs = 30000;

// Cuts blanks and line ends from both ends: for "  ok\n" first is 2 and the last match is 3, so 3
// - 2 + 1 = 2 characters remain. Text made only of blanks returns early, which is why the second
// search always finds something.
std::string TrimText(const std::string& text) {
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Maps systemd's ActiveState words. A reloading unit still serves and counts as running; a failed
// one has no running service and counts as stopped. Words not listed give Unknown, which Query
// reports as an error rather than as a state.
THLServiceState StateOf(const std::string& activeState) {
    if (activeState == "active" || activeState == "reloading") return THLServiceState::Running;
    if (activeState == "inactive" || activeState == "failed") return THLServiceState::Stopped;
    if (activeState == "activating") return THLServiceState::StartPending;
    if (activeState == "deactivating") return THLServiceState::StopPending;
    return THLServiceState::Unknown;
}

// The installed manager, not owned; null selects the systemd one built in HLServiceManager.
std::atomic<IHLServiceManager*> currentManager{nullptr};

constexpr const char kServiceSuffix[] = ".service";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A line break in a value would end its line in the unit file and let the rest be read as a new
// setting, so callers refuse such text instead of escaping it.
bool HasControlCharacter(const std::string& text) {
    for (char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be -61 and pass for a control
        // character; unsigned it is 195 and is accepted.
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return true;
    }
    return false;
}

// A value as systemd reads it literally: "%" starts a specifier.
std::string EscapeSpecifiers(const std::string& text) {
    // Example: "50% done" becomes "50%% done", which systemd shows as "50% done".
    std::string result;
    for (char c : text) {
        if (c == '%') result += '%';
        result += c;
    }
    return result;
}

// One double-quoted word of a command line: backslash escapes, "%" specifiers and "$" variables taken literally.
std::string QuoteCommandWord(const std::string& word) {
    // Example: /opt/a$b%c becomes "/opt/a$$b%%c" with its quotes. The quotes keep a path with
    // spaces one word.
    std::string result = "\"";
    for (char c : word) {
        if (c == '\\' || c == '"')
            result += '\\';
        else if (c == '%')
            result += '%';
        else if (c == '$')
            result += '$';
        result += c;
    }
    return result + '"';
}

// One double-quoted path of a path list: backslashes and quotes escaped, "%" specifiers taken literally.
std::string QuotePath(const std::string& path) {
    // Differs from QuoteCommandWord in leaving "$" alone: variables are expanded in command lines,
    // not in path lists, so a doubled "$" would name another folder.
    std::string result = "\"";
    for (char c : path) {
        if (c == '\\' || c == '"')
            result += '\\';
        else if (c == '%')
            result += '%';
        result += c;
    }
    return result + '"';
}

// True for a path inside the folders that ProtectHome hides.
bool InHomeFolders(const std::string& path) {
    for (const char* home : {"/home", "/root", "/run/user"}) {
        const std::string folder = home;
        // The added "/" makes the match end at a folder boundary: "/home/x" matches, "/homework"
        // does not.
        if (path == folder || path.rfind(folder + "/", 0) == 0) return true;
    }
    return false;
}

// Repeats the write until all bytes are out, since one call may take only part of them. A call
// interrupted by a signal before it wrote anything is tried again; other errors end with false and
// can leave part of the text in the file.
bool WriteWholeFile(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

// Besides the character set, the first character matters: a leading dash could be read as an
// option. "/" is not in the set, so a name joined to the unit folder stays one file name in it.
bool HLIsValidServiceName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name[0] == '-' || name[0] == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '_' ||
                  c == '.' || c == '@' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string HLServiceUnitFileName(const std::string& service) {
    if (!HLIsValidServiceName(service) || service.find('@') != std::string::npos) return {};
    // sizeof counts the closing null, hence the - 1: the suffix has 8 characters, and
    // "sync.service" gives the base "sync".
    std::string base =
        EndsWith(service, kServiceSuffix) ? service.substr(0, service.size() - (sizeof(kServiceSuffix) - 1)) : service;
    // A dot left in the base means another unit type or a dotted name: "sync" and "sync.service"
    // both give "sync.service", while "sync.timer" and "a.b.service" give an empty result.
    if (base.empty() || base.find('.') != std::string::npos) return {};
    return base + kServiceSuffix;
}

// The first character cannot be a digit, so "0" is refused; systemd would take a number in User=
// as a user id. "root" passes here and is refused separately in HLSystemdUnitText.
bool HLIsValidServiceAccount(const std::string& account) {
    if (account.empty() || account.size() > 32) return false;
    if (!((account[0] >= 'a' && account[0] <= 'z') || account[0] == '_')) return false;
    for (char c : account) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Checks each value before any text is built, so the result is either a complete unit or empty.
// The first check that fails sets the reason; error is left untouched on success.
std::string HLSystemdUnitText(const THLServiceDefinition& service, std::string* error) {
    auto refuse = [&](const std::string& reason) {
        if (error) *error = reason;
        return std::string();
    };
    if (HLServiceUnitFileName(service.Name).empty()) return refuse("Invalid service name");
    if (service.Program.empty() || service.Program[0] != '/' || HasControlCharacter(service.Program))
        return refuse("The service program needs an absolute path on one line");
    std::string description = service.Description.empty() ? service.Name : service.Description;
    // A backslash at the end of a line joins the next line to it in a unit file, which would
    // swallow the Wants= line. back() needs text that is not empty; the name, checked above,
    // guarantees that when no description is given.
    if (HasControlCharacter(description) || description.back() == '\\')
        return refuse("The service description must be one line that does not end in a backslash");
    if (!service.Account.empty() && !HLIsValidServiceAccount(service.Account)) return refuse("Invalid account name");
    // The service never runs as root: without an account it runs as the account of its own.
    const std::string account = service.Account.empty() ? std::string(kHLDefaultServiceAccount) : service.Account;
    // Compared after the default is filled in, so the test covers the account that is really
    // written.
    if (account == "root") return refuse("The service does not run as root");
    // Without a writable folder of its own the program folder (settings, database, log) is the writable one.
    std::string writable = service.WritableFolder;
    if (writable.empty()) {
        // Example: "/opt/app/server" gives "/opt/app"; "/server" gives an empty string, which
        // becomes "/".
        writable = service.Program.substr(0, service.Program.rfind('/'));
        if (writable.empty()) writable = "/";
    }
    if (writable[0] != '/' || HasControlCharacter(writable))
        return refuse("The writable folder needs an absolute path on one line");

    std::string text = "[Unit]\n"
                       "Description=" +
                       EscapeSpecifiers(description) +
                       "\n"
                       "Wants=network-online.target\n"
                       "After=network-online.target\n"
                       "\n"
                       "[Service]\n"
                       "Type=simple\n"
                       "ExecStart=" +
                       QuoteCommandWord(service.Program) + "\n";
    text += "User=" + account + "\n";
    // the service hands its paused and running state to systemd as its status text
    text += "NotifyAccess=main\n"
            "KillSignal=SIGTERM\n"
            "TimeoutStopSec=30\n"
            // one descriptor per connection: room for the server's 20,000 connections and its files
            "LimitNOFILE=32768\n"
            // Hardening: only the writable folder is writable; the shared-memory status block lives below /dev,
            // which stays reachable.
            "NoNewPrivileges=yes\n"
            "ProtectSystem=strict\n"
            "ReadWritePaths=" +
            QuotePath(writable) + "\n";
    // a program folder below a home folder stays visible, read-only but for the writable folder
    const bool home = InHomeFolders(service.Program) || InHomeFolders(writable);
    text += home ? "ProtectHome=read-only\n" : "ProtectHome=yes\n";
    text += "PrivateTmp=yes\n"
            "ProtectKernelTunables=yes\n"
            "ProtectKernelModules=yes\n"
            "ProtectControlGroups=yes\n"
            "RestrictSUIDSGID=yes\n"
            "RestrictRealtime=yes\n"
            "LockPersonality=yes\n"
            "UMask=0077\n"
            "\n"
            "[Install]\n"
            "WantedBy=multi-user.target\n";
    return text;
}

THLSystemdServiceManager::THLSystemdServiceManager(THLProcessRunner runner, std::string unitFolder)
    : fRunner(std::move(runner)), fUnitFolder(std::move(unitFolder)) {
    // Calling an empty std::function throws, so filling it here lets Run call the runner without a
    // test.
    if (!fRunner) {
        fRunner = [](const std::vector<std::string>& argv) { return HLRunProcess(argv, kSystemctlWaitMs); };
    }
}

// Translates the process result in order: not started, not finished, exit code other than 0,
// success. The order matters because the exit code means something only for a process that ran to
// its end.
THLServiceResult THLSystemdServiceManager::Run(const std::vector<std::string>& argv, THLProcessResult* output) {
    THLServiceResult result;
    THLProcessResult run = fRunner(argv);
    if (!run.Started) {
        result.Error = "systemctl: " + std::string(std::strerror(run.SystemError ? run.SystemError : ENOENT));
    } else if (!run.Finished) {
        result.Error = "systemctl did not answer";
    } else if (run.ExitCode != 0) {
        result.Error = TrimText(run.ErrorOutput);
        // A failure with no error output still gets a text, so a result that is not Ok always
        // carries one.
        if (result.Error.empty()) result.Error = "systemctl failed with exit code " + std::to_string(run.ExitCode);
    } else {
        result.Ok = true;
    }
    // Moved last, because the branches above read run; the caller gets the output after a failure
    // too.
    if (output) *output = std::move(run);
    return result;
}

// Asks for three properties and reads them by name, so their order in the output does not matter.
// Ok is set only at the end; each earlier return leaves it false with a text in Error.
THLServiceStatus THLSystemdServiceManager::Query(const std::string& service) {
    THLServiceStatus status;
    if (!HLIsValidServiceName(service)) {
        status.Error = "Invalid service name";
        return status;
    }
    THLProcessResult run;
    THLServiceResult done =
        Run({"systemctl", "show", "--property=LoadState,ActiveState,StatusText", "--", service}, &run);
    if (!done.Ok) {
        status.Error = done.Error;
        return status;
    }
    std::string loadState, activeState, statusText;
    std::istringstream lines(run.Output);
    std::string line;
    while (std::getline(lines, line)) {
        line = TrimText(line);
        // rfind from position 0 tests for a prefix; 10, 12 and 11 are the lengths of the three
        // prefixes including "=".
        if (line.rfind("LoadState=", 0) == 0) loadState = line.substr(10);
        if (line.rfind("ActiveState=", 0) == 0) activeState = line.substr(12);
        if (line.rfind("StatusText=", 0) == 0) statusText = line.substr(11);
    }
    // "systemctl show" also succeeds for a unit it does not know, so absence is recognised by the
    // load state, not by the exit code.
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
    // The status text counts only while the unit is running, so a "Paused" seen in any other state
    // does not hide that state.
    if (status.State == THLServiceState::Running && statusText == kHLServiceStatusPaused)
        status.State = THLServiceState::Paused;
    status.Ok = true;
    status.WaitHintMs = kPollMs;
    return status;
}

THLServiceResult THLSystemdServiceManager::Start(const std::string& service) {
    if (!HLIsValidServiceName(service)) return {false, "Invalid service name"};
    // With --no-block the call returns once the job is queued. Ok therefore means accepted, not
    // running; Query shows StartPending and then Running.
    return Run({"systemctl", "start", "--no-block", "--", service}, nullptr);
}

THLServiceResult THLSystemdServiceManager::Stop(const std::string& service) {
    if (!HLIsValidServiceName(service)) return {false, "Invalid service name"};
    return Run({"systemctl", "stop", "--no-block", "--", service}, nullptr);
}

THLServiceResult THLSystemdServiceManager::Pause(const std::string& service) {
    if (!HLIsValidServiceName(service)) return {false, "Invalid service name"};
    // --kill-whom=main keeps the signal from the service's child processes, where an unhandled
    // SIGUSR1 would end them. Ok means the signal was sent; Query reports Paused once the service
    // has changed its status text.
    return Run({"systemctl", "kill", "--kill-whom=main", "--signal=SIGUSR1", "--", service}, nullptr);
}

THLServiceResult THLSystemdServiceManager::Continue(const std::string& service) {
    if (!HLIsValidServiceName(service)) return {false, "Invalid service name"};
    return Run({"systemctl", "kill", "--kill-whom=main", "--signal=SIGUSR2", "--", service}, nullptr);
}

// Leaves the unit file in place only when every step succeeded. StartType decides just whether the
// unit is enabled: Manual and Disabled both end after the reload.
THLServiceResult THLSystemdServiceManager::Install(const THLServiceDefinition& service) {
    std::string error;
    const std::string text = HLSystemdUnitText(service, &error);
    if (text.empty()) return {false, error};
    const std::string unit = HLServiceUnitFileName(service.Name);
    const std::string path = fUnitFolder + "/" + unit;
    // O_EXCL makes the test for an existing unit and the creation one step, so two installs at
    // once cannot both succeed.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (errno == EEXIST) return {false, "Unit " + unit + " exists already."};
        return {false, path + ": " + std::strerror(errno)};
    }
    // The mode given to open is reduced by the umask, for example to 0600 under 0077; fchmod sets
    // 0644 regardless.
    const bool written = ::fchmod(fd, 0644) == 0 && WriteWholeFile(fd, text);
    // Kept before close, which may overwrite errno.
    const int writeError = errno;
    // close is called whether or not the write succeeded, and its own failure counts too, as a
    // write error may show up only there.
    if (::close(fd) != 0 || !written) {
        ::unlink(path.c_str());
        return {false, path + ": " + std::strerror(written ? errno : writeError)};
    }
    THLServiceResult done = Run({"systemctl", "daemon-reload"}, nullptr);
    if (done.Ok && service.StartType == THLServiceStartType::Automatic) {
        done = Run({"systemctl", "enable", "--", unit}, nullptr);
        if (!done.Ok) {
            ::unlink(path.c_str());
            // systemd has already loaded the unit by now, so a second reload makes it forget the
            // removed file. Its result is dropped, and done keeps the error from enable.
            Run({"systemctl", "daemon-reload"}, nullptr);
        }
    } else if (!done.Ok) {
        ::unlink(path.c_str());
    }
    return done;
}

THLServiceResult THLSystemdServiceManager::Uninstall(const std::string& service) {
    const std::string unit = HLServiceUnitFileName(service);
    if (unit.empty()) return {false, "Invalid service name"};
    const std::string path = fUnitFolder + "/" + unit;
    struct stat info {};
    // lstat looks at the entry itself, so a symbolic link counts as present even when its target
    // is gone. Disabling comes before the removal because systemctl reads the unit file to find
    // the links to take away.
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return {false, "Unit " + unit + " not found."};
        return {false, path + ": " + std::strerror(errno)};
    }
    // A unit that was never enabled has nothing to disable; the outcome does not matter.
    Run({"systemctl", "disable", "--", unit}, nullptr);
    if (::unlink(path.c_str()) != 0) return {false, path + ": " + std::strerror(errno)};
    // The file is gone by now, so the result of this reload does not change the success reported.
    Run({"systemctl", "daemon-reload"}, nullptr);
    return {true, {}};
}

// Looks the service up by the exact name, so "sync" and "sync.service" are two entries here. A
// failing query returns before the script advances.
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
    // Example: with StartPending, Running the first query gives StartPending, and every later one
    // gives Running, because the last state is never removed.
    if (s.States.size() > 1) s.States.pop_front();
    return status;
}

THLServiceResult THLFakeServiceManager::Start(const std::string& service) {
    FCalls.push_back("start " + service);
    auto it = FServices.find(service);
    if (it == FServices.end()) return {false, "Unit " + service + " not found."};
    // A refused start leaves the script as it was; the call has been recorded all the same.
    if (!it->second.StartError.empty()) return {false, it->second.StartError};
    // Copied, not moved, so a second start plays the same states again.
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

THLServiceResult THLFakeServiceManager::Pause(const std::string& service) {
    FCalls.push_back("pause " + service);
    auto it = FServices.find(service);
    if (it == FServices.end()) return {false, "Unit " + service + " not found."};
    if (!it->second.AfterPause.empty()) it->second.States = it->second.AfterPause;
    return {true, {}};
}

THLServiceResult THLFakeServiceManager::Continue(const std::string& service) {
    FCalls.push_back("continue " + service);
    auto it = FServices.find(service);
    if (it == FServices.end()) return {false, "Unit " + service + " not found."};
    if (!it->second.AfterContinue.empty()) it->second.States = it->second.AfterContinue;
    return {true, {}};
}

THLServiceResult THLFakeServiceManager::Install(const THLServiceDefinition& service) {
    FCalls.push_back("install " + service.Name);
    if (!FInstallError.empty()) return {false, FInstallError};
    if (FServices.count(service.Name)) return {false, "Unit " + service.Name + " exists already."};
    // A fresh Service has the script Stopped and no follow-up states, so a later Start succeeds
    // but leaves it Stopped until a test fills AfterStart.
    FServices[service.Name] = Service{};
    FInstalled[service.Name] = service;
    return {true, {}};
}

THLServiceResult THLFakeServiceManager::Uninstall(const std::string& service) {
    FCalls.push_back("uninstall " + service);
    if (!FUninstallError.empty()) return {false, FUninstallError};
    // erase returns the number of entries removed, so 0 means the name was not known.
    if (!FServices.erase(service)) return {false, "Unit " + service + " not found."};
    FInstalled.erase(service);
    return {true, {}};
}

// The systemd manager is built on the first call, even when another is installed, and lives until
// the program ends. The pointer is read anew each time, so a reference kept by a caller does not
// follow a later HLSetServiceManager.
IHLServiceManager& HLServiceManager() {
    static THLSystemdServiceManager systemd;
    IHLServiceManager* manager = currentManager.load(std::memory_order_acquire);
    return manager ? *manager : systemd;
}

void HLSetServiceManager(IHLServiceManager* manager) {
    // Release pairs with the acquire in HLServiceManager: a thread that sees the new pointer also
    // sees the object as it was set up before this call. The object must outlive its use, as no
    // ownership is taken.
    currentManager.store(manager, std::memory_order_release);
}

} // namespace hl
