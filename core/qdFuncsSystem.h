#pragma once
// Facts about the machine, the user and the session, the process list, environment variables and the
// program's command-line switches. Switches begin with "-", "/" or "\" and are compared in any letter case.
#include "core/HLURLCodec.h"

#include <string>
#include <vector>

namespace hl {

// --- user, machine and session -----------------------------------------------------------------------
// The login name of the effective user; raises hl::Exception when it cannot be read.
std::string GetWindowsUserName();
// The host name; on failure the error dialog "Error in function \"GetComputer\": Can not get Local Name !"
// and an empty text.
std::string GetComputer();
// The NIS/YP domain the machine belongs to; empty when it belongs to none.
std::string GetJoinedDomainName();
// The full name of the current user's account (first field of its comment), empty when none is recorded.
std::string GetRegisteredOwner();
// True when the process runs with root rights.
bool IsUserAdmin();
// 0: neither root nor allowed to become root (no member of "sudo", "wheel" or "admin"); 1: such a member
// without root rights; 2: running with root rights.
int GetAdminElevationState();
// True when the session was opened over SSH.
bool IsRemoteSession();
// The display name, in its own language, of the system language ("Deutsch (Deutschland)").
std::string GetSystemLanguageName();
// Its Windows language id (1031 for German in Germany); 0 when no language is set.
int GetSystemLanguageId();
// The machine's IPv4 addresses of its network interfaces other than loopback ("127.0.0.1" when it has
// none): the first one, or with `all` every one separated by CR LF. Empty when they cannot be asked.
std::string GetLocalIPAddress(bool all = false);
// URLEncode: core/HLURLCodec.h.

// --- processes ---------------------------------------------------------------------------------------
struct TProcessListEntry {
    std::string Name; // the program's file name, or its full path
    int ProcessId = 0;
};
// Adds one entry per running process (the list is not emptied); true when the process list could be read.
bool GetProcessList(std::vector<TProcessListEntry>& list, bool fullPath);
// The full path of the process's program; raises hl::Exception when it cannot be asked.
std::string GetProcessImagePath(int processId);

// --- environment and command line ----------------------------------------------------------------------
// The variable's value; empty when it is not set. "HOMEDRIVE" is empty and "HOMEPATH" the home folder
// unless they are set.
std::string GetEnvironmentVariableText(const std::string& name);
// The switch in the program's parameters: its value after "=" or ":", "TRUE" when written alone, empty
// when absent (the first parameter that begins with the switch decides).
std::string GetCommandLineSwitch(const std::string& name);
bool HasProgramSwitch(const std::string& name);
// The same rule on a given list of parameters (without the program itself).
std::string GetCommandLineSwitchOf(const std::string& name, const std::vector<std::string>& parameters);
// The switch in a command-line text that may begin with the program's own path.
std::string GetCommandLineSwitchFromText(const std::string& name, const std::string& commandLine);
bool HasCommandLineSwitch(const std::string& name, const std::string& commandLine);
// The program's parameters (without the program itself).
std::vector<std::string> GetProgramParameters();

} // namespace hl
