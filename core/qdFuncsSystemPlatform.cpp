// The system functions whose answers here are those of this platform: accounts, session, version tests, mail,
// office programs and telephony.
#include "core/qdFuncsSystem.h"

#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "platform/HLProcess.h"
#include "platform/HLShellOpen.h"

#include <grp.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <vector>

namespace hl {

namespace {

constexpr int kErrorNoneMapped = 1332;
constexpr int kCommandTimeoutMs = 3000;

struct TVersion {
    int Major, Minor;
};
constexpr TVersion kVersion{10, 0};

bool LocalSystem(const std::string& system) {
    if (system.empty()) return true;
    char host[256] = {};
    return gethostname(host, sizeof(host) - 1) == 0 && SameText(system, host);
}

} // namespace

int LookupAccountSid(const std::string& system, const std::string& accountName, std::string& sid) {
    sid.clear();
    if (!LocalSystem(system) || accountName.empty()) return kErrorNoneMapped;
    std::vector<char> buffer(16384);
    passwd pw{};
    passwd* user = nullptr;
    if (getpwnam_r(accountName.c_str(), &pw, buffer.data(), buffer.size(), &user) == 0 && user) {
        sid = "S-1-22-1-" + std::to_string(user->pw_uid);
        return 0;
    }
    group gr{};
    group* found = nullptr;
    if (getgrnam_r(accountName.c_str(), &gr, buffer.data(), buffer.size(), &found) == 0 && found) {
        sid = "S-1-22-2-" + std::to_string(found->gr_gid);
        return 0;
    }
    return kErrorNoneMapped;
}

bool SetPrivilege(const std::string&, bool) {
    return false;
}

bool ExitWindowsWithPrivilege(unsigned) {
    return false;
}

bool IsRemoteControl() {
    return false;
}

std::vector<std::string> HLLockWorkstationCommand() {
    return {"loginctl", "lock-session"};
}

bool LockWorkstation() {
    const THLProcessResult r = HLRunProcess(HLLockWorkstationCommand(), kCommandTimeoutMs, THLProcessOutput::Discard);
    if (!r.Started) {
        HLShowErrorMessage("DLL nicht gefunden !");
        return false;
    }
    return r.Finished && r.ExitCode == 0;
}

int GetWindowsVersionNumber() {
    return kVersion.Major * 100 + kVersion.Minor;
}
bool IsWinNT3() {
    return kVersion.Major == 3;
}
bool IsWinNT4() {
    return kVersion.Major == 4;
}
bool IsWin2000() {
    return kVersion.Major == 5 && kVersion.Minor == 0;
}
bool IsWinXP() {
    return kVersion.Major == 5 && kVersion.Minor == 1;
}
bool IsWinXPOrLater() {
    return IsWinXP() || IsWinVistaOrLater();
}
bool IsWinVistaOrLater() {
    return kVersion.Major > 5;
}
bool IsWindows7() {
    return kVersion.Major == 6 && kVersion.Minor == 1;
}
bool IsWindows11() {
    return false; // its test reads a build number that only that platform keeps
}

bool IsWow64() {
    if (sizeof(void*) != 4) return false;
    utsname u{};
    if (uname(&u) != 0) return false;
    const std::string machine = u.machine;
    return machine == "x86_64" || machine == "aarch64" || machine == "ppc64le" || machine == "s390x";
}

std::string GetWindowProcessName(std::uintptr_t) {
    return std::string();
}

bool GetDefaultMailAccount(std::string& server, std::string& address) {
    server.clear();
    address.clear();
    return false;
}

std::string GetDefaultMailClient() {
    const THLProcessResult r =
        HLRunProcess({"xdg-mime", "query", "default", "x-scheme-handler/mailto"}, kCommandTimeoutMs);
    return r.Finished && r.ExitCode == 0 ? Trim(r.Output) : std::string();
}

bool ProgIDExists(const std::string&) {
    return false;
}

int GetExcelVersion() {
    return 0;
}

bool DialNumber(const std::string& number) {
    const std::string digits = Trim(number);
    if (digits.empty()) return false;
    return HLShell().Open("tel:" + digits);
}

} // namespace hl
