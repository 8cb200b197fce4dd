#pragma once
// Facts about the machine, the user and the session, the process list, environment variables and the
// program's command-line switches. Switches begin with "-", "/" or "\" and are compared in any letter case.
#include "core/HLURLCodec.h"

#include <cstdint>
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
// The security identifier of a local account in the form Unix accounts take ("S-1-22-1-" + user id, "S-1-22-2-"
// + group id for a group): 0 and the identifier when found; 1332 (no such account) when not found or when another
// system is asked.
int LookupAccountSid(const std::string& system, const std::string& accountName, std::string& sid);
// Privileges of a process token and ending the session from the program do not exist here: false.
bool SetPrivilege(const std::string& name, bool enable);
bool ExitWindowsWithPrivilege(unsigned flags);
// Whether the session is controlled remotely cannot be told here: false.
bool IsRemoteControl();
// Locks the session through the login manager ("loginctl lock-session"); when it cannot be asked, the message
// "DLL nicht gefunden !" and false.
bool LockWorkstation();
std::vector<std::string> HLLockWorkstationCommand();

// --- the version tests of the program's other platform ---------------------------------------------------
// This system runs where the current generation of that platform's features exists: its version is 10.0 on the
// NT line, so that the tests for old versions answer false and "Vista or later" true.
int GetWindowsVersionNumber();
bool IsWinNT3();
bool IsWinNT4();
bool IsWin2000();
bool IsWinXP();
bool IsWinXPOrLater();
bool IsWinVistaOrLater();
bool IsWindows7();
bool IsWindows11();
// True for a 32-bit program on a 64-bit machine.
bool IsWow64();

// --- processes ---------------------------------------------------------------------------------------
struct TProcessListEntry {
    std::string Name; // the program's file name, or its full path
    int ProcessId = 0;
};
// Adds one entry per running process (the list is not emptied); true when the process list could be read.
bool GetProcessList(std::vector<TProcessListEntry>& list, bool fullPath);
// The full path of the process's program; raises hl::Exception when it cannot be asked.
std::string GetProcessImagePath(int processId);
// The program of the process owning a window: windows are not known below the desktop layer, so empty.
std::string GetWindowProcessName(std::uintptr_t window);

// --- mail, office programs and telephony -----------------------------------------------------------------
// No mail account is kept by the desktop for other programs: false with both texts empty.
bool GetDefaultMailAccount(std::string& server, std::string& address);
// The desktop's program for mail addresses ("xdg-mime query default x-scheme-handler/mailto", e.g.
// "thunderbird.desktop"); empty when the desktop does not answer.
std::string GetDefaultMailClient();
// Registered component identifiers and the office programs of the other platform do not exist here: false, 0.
bool ProgIDExists(const std::string& progId);
int GetExcelVersion();
// Hands the number to the desktop's telephone program as a "tel:" address; true when the desktop took it.
bool DialNumber(const std::string& number);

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
