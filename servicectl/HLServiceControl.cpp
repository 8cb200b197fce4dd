/*
 * Offers service functions that take a machine name and a service name, and passes them to the
 * local service manager. A machine name other than the local one is refused before the manager is
 * asked. The manager's states are translated into the numbers the callers compare and into their
 * names. Two helpers stand apart: one tells whether a path lies on a network file system, the
 * other hides passwords in connection strings.
 */
#include "servicectl/HLServiceControl.h"

#include "core/HLRunTime.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sys/vfs.h>
#include <unistd.h>

namespace hl {

namespace {

// Replaces every character from `from` up to the next ";" (or the end) by one "*".
void MaskValue(std::string& text, std::size_t from) {
    std::size_t end = text.find(';', from);
    if (end == std::string::npos) end = text.size();
    std::string stars;
    // Counts characters, not bytes, by skipping UTF-8 continuation bytes: "äb" has three bytes and
    // gives two stars. The text can thus get shorter, which moves everything behind it.
    for (std::size_t i = from; i < end; ++i)
        if (!IsUtf8ContinuationByte(text[i])) stars += '*';
    text.replace(from, end - from, stars);
}

} // namespace

std::string HLServiceStateText(int state) {
    // The state number is the index, so the order must match the kHLService constants. Numbers
    // outside the table are shown as not found.
    static const char* const texts[] = {"SERVICE_NOT_FOUND",     "SERVICE_STOPPED", "SERVICE_START_PENDING",
                                        "SERVICE_STOP_PENDING",  "SERVICE_RUNNING", "SERVICE_CONTINUE_PENDING",
                                        "SERVICE_PAUSE_PENDING", "SERVICE_PAUSED"};
    if (state < 0 || state > kHLServicePaused) state = kHLServiceNotFound;
    return texts[state];
}

bool HLIsLocalMachine(const std::string& machine) {
    std::string name = machine.rfind("\\\\", 0) == 0 ? machine.substr(2) : machine;
    // Two backslashes without a name behind them are not local, although an entirely empty machine
    // name is.
    if (name.empty() && !machine.empty()) return false;
    name = LowerCase(name);
    if (name.empty() || name == "." || name == "localhost") return true;
    char host[256] = {};
    // One byte less than the buffer is offered, so the last one stays zero and the name is
    // terminated even when it is cut.
    if (::gethostname(host, sizeof host - 1) != 0) return false;
    return name == LowerCase(host);
}

int ServiceGetStatus(const std::string& machine, const std::string& servicename) {
    if (!HLIsLocalMachine(machine)) return kHLServiceNotFound;
    return HLServiceStateNumber(HLServiceManager().Query(servicename));
}

// A failed query and an unknown state both become "not found", so callers cannot tell them apart
// by the number.
int HLServiceStateNumber(const THLServiceStatus& status) {
    if (!status.Ok) return kHLServiceNotFound;
    switch (status.State) {
    case THLServiceState::Stopped:
        return kHLServiceStopped;
    case THLServiceState::StartPending:
        return kHLServiceStartPending;
    case THLServiceState::StopPending:
        return kHLServiceStopPending;
    case THLServiceState::Running:
        return kHLServiceRunning;
    case THLServiceState::Paused:
        return kHLServicePaused;
    case THLServiceState::Unknown:
        break;
    }
    return kHLServiceNotFound;
}

// The password is accepted but not used. The display name serves only as a description when none
// is given.
bool ServiceInstall(const std::string& machine, const std::string& binarypath, const std::string& servicename,
                    THLServiceStartType starttype, const std::string& /*password*/, const std::string& account,
                    const std::string& displayname, const std::string& description) {
    if (!HLIsLocalMachine(machine)) return false;
    THLServiceDefinition service;
    service.Name = servicename;
    service.Program = binarypath;
    service.Description = description.empty() ? displayname : description;
    service.Account = account;
    service.StartType = starttype;
    return HLServiceManager().Install(service).Ok;
}

bool ServiceUninstall(const std::string& machine, const std::string& servicename) {
    if (!HLIsLocalMachine(machine)) return false;
    return HLServiceManager().Uninstall(servicename).Ok;
}

bool HLIsNetworkFileSystemType(unsigned long type) {
    static const unsigned long network[] = {
        0x6969,     // NFS
        0x517B,     // SMB
        0xFE534D42, // SMB2
        0xFF534D42, // CIFS
        0x73757245, // Coda
        0x5346414F, // AFS
        0x6B414653, // kAFS
        0x564C,     // NCP
        0x01021997, // 9P
        0x00C36400, // Ceph
        0x0BD00BD0, // Lustre
    };
    // The mask removes sign extension from a signed 32-bit type: 0xFFFFFFFFFF534D42 becomes
    // 0xFF534D42 and matches the CIFS entry.
    return std::find(std::begin(network), std::end(network), type & 0xFFFFFFFFUL) != std::end(network);
}

bool IsRemoteDrive(const std::string& path) {
    if (path.rfind("\\\\", 0) == 0) return true;
    std::filesystem::path at = path.empty() ? std::filesystem::path(".") : std::filesystem::path(path);
    // A path that does not exist yet is judged by its nearest parent that answers: for "/a/b/c"
    // with only "/a" present, the third try decides.
    for (;;) {
        struct statfs info {};
        if (::statfs(at.c_str(), &info) == 0) return HLIsNetworkFileSystemType(static_cast<unsigned long>(info.f_type));
        std::filesystem::path parent = at.parent_path();
        // No parent is left. An absolute path then counts as local, while a relative one such as
        // "x/y" is judged by the current folder.
        if (parent.empty() || parent == at) {
            if (at.is_absolute()) return false;
            at = ".";
            if (::statfs(at.c_str(), &info) == 0)
                return HLIsNetworkFileSystemType(static_cast<unsigned long>(info.f_type));
            return false;
        }
        at = parent;
    }
}

std::string HidePasswordInConnectionString(std::string_view text) {
    // Searching in lower case finds "PWD=" as well. The offsets are used in the original text, so
    // LowerCase must not change the length.
    const std::string lower = LowerCase(text);
    std::string result(text);
    // Both places are found in the original text; masking the later one first keeps the earlier offset valid.
    std::size_t starts[2] = {std::string::npos, std::string::npos};
    std::size_t at = lower.find("password=");
    // 9 and 4 are the lengths of "password=" and "pwd=", so masking starts at the value itself.
    if (at != std::string::npos) starts[0] = at + 9;
    at = lower.find("pwd=");
    if (at != std::string::npos) starts[1] = at + 4;
    // For "password=xyz;pwd=ab" the starts are 9 and 17. They are swapped, so 17 is masked first.
    if (starts[0] != std::string::npos && starts[1] != std::string::npos && starts[0] < starts[1])
        std::swap(starts[0], starts[1]);
    for (std::size_t from : starts)
        if (from != std::string::npos) MaskValue(result, from);
    return result;
}

} // namespace hl
