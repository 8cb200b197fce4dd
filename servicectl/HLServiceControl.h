#pragma once
// The control program's operations on the synchronisation service through the platform's service manager
// (systemd on Linux): state, installation and removal; the check for a program on a network file system; and
// the masking of passwords in a connection text before it is shown. Only this computer's service manager is
// reached: any other machine name is refused.
#include "platform/HLServiceManager.h"

#include <string>
#include <string_view>

namespace hl {

// The service as the control program installs and addresses it.
inline constexpr char kHLServiceName[] = "HoralogWebserver";
inline constexpr char kHLServiceFormerName[] = "HoralgWebserver"; // removed before every installation
inline constexpr char kHLServiceDisplayName[] = "Horalog Zodazuravi";
inline constexpr char kHLServiceDescription[] = "Horalog REST Zodazuravi for remote access to the Horalog database";

// Service states as ServiceGetStatus answers them.
inline constexpr int kHLServiceNotFound = 0;
inline constexpr int kHLServiceStopped = 1;
inline constexpr int kHLServiceStartPending = 2;
inline constexpr int kHLServiceStopPending = 3;
inline constexpr int kHLServiceRunning = 4;
inline constexpr int kHLServiceContinuePending = 5;
inline constexpr int kHLServicePausePending = 6;
inline constexpr int kHLServicePaused = 7;

// "SERVICE_NOT_FOUND" (0), "SERVICE_STOPPED", "SERVICE_START_PENDING", "SERVICE_STOP_PENDING",
// "SERVICE_RUNNING", "SERVICE_CONTINUE_PENDING", "SERVICE_PAUSE_PENDING", "SERVICE_PAUSED" (1-7); the first
// for any other value.
std::string HLServiceStateText(int state);

// True for the names of this computer: empty, ".", "localhost" or the host name (any letter case), each also
// after two leading backslashes.
bool HLIsLocalMachine(const std::string& machine);

// The state number (1 to 7 as above) of a service manager's answer; 0 when it failed or the state is unknown.
int HLServiceStateNumber(const THLServiceStatus& status);

// The service's state (1 to 7 as above); 0 when the machine is not this computer, the service is not
// installed, or the service manager cannot be asked.
int ServiceGetStatus(const std::string& machine, const std::string& servicename);

// Installs the service to run binarypath under account (empty: the account "horasync"; never root) with the given start
// type; the service manager shows description, or displayname when no description is given. The password is not used: a
// service runs under its account without one, and it is never written anywhere. True when the service manager created
// the service; false for another machine, a service of that name that exists already, or values that cannot be
// installed.
bool ServiceInstall(const std::string& machine, const std::string& binarypath, const std::string& servicename,
                    THLServiceStartType starttype, const std::string& password, const std::string& account,
                    const std::string& displayname, const std::string& description = {});

// True when the service was installed and is removed now.
bool ServiceUninstall(const std::string& machine, const std::string& servicename);

// True when the path lies on a network file system, or is a network path beginning with two backslashes. A
// path that does not exist yet is judged by the nearest folder above it that does.
bool IsRemoteDrive(const std::string& path);
// True for the file-system type numbers (statfs) of network file systems.
bool HLIsNetworkFileSystemType(unsigned long type);

// A copy of a connection text in which the value after the first "password=" and the value after the first
// "pwd=" (each found in any letter case) are replaced by one "*" per character, up to the next ";" or, when no
// ";" follows, to the end of the text (line breaks included).
std::string HidePasswordInConnectionString(std::string_view text);

} // namespace hl
