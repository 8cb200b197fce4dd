#pragma once
// The control program's actions on the service, shared by its window and its command line: installing the
// service to run as its own system account (root only), removing it, starting (a paused service continues),
// stopping, pausing and continuing it, and writing the login password into the settings file.
#include "platform/HLFirewall.h"
#include "platform/HLServiceManager.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace hl {

// The system account the service runs under.
inline constexpr char kHLServiceAccount[] = "horasync";
inline constexpr char kHLServiceProgramName[] = "horasyncsvc";
inline constexpr char kHLServiceIniName[] = "horasync.ini";
inline constexpr int kHLServiceStartTimeout = 30; // seconds

// The outcome of an action: on failure the caption and text of the error the window shows.
struct THLServiceActionResult {
    bool Ok = false;
    std::string Caption;
    std::string Text;
    std::string Detail; // what the system answered, for the command line
};

// The program runs with root rights.
bool HLSystemIsRoot();
// Makes sure the system account exists (creating it, without home folder or login shell); empty: done, else the
// reason.
std::string HLEnsureSystemAccount(const std::string& account);
// Gives the file to the account (owner and group), or lets the account's group create files in the folder without
// replacing those of others (group write and the sticky bit); empty: done, else the reason.
std::string HLGiveToSystemAccount(const std::string& path, const std::string& account, bool folder);

// What installing needs of the system beside the service manager: by default the real system; tests put in their
// own.
struct THLServiceSystem {
    std::function<bool()> IsRoot = HLSystemIsRoot;
    std::function<std::string(const std::string& account)> EnsureAccount = HLEnsureSystemAccount;
    std::function<std::string(const std::string& path, const std::string& account, bool folder)> GiveTo =
        HLGiveToSystemAccount;
};

// The folder of the running program with a trailing "/".
std::string HLServiceProgramFolder();
// The service as it is installed from the program folder: the service program there, started automatically,
// as the service account, allowed to write the program folder only.
THLServiceDefinition HLServiceDefinitionFor(const std::string& programFolder);

// Needs root: refused without it, changing nothing. Refuses a service program on a network file system, and
// changes nothing while the service manager does not answer or knows the service already. Removes a service of the
// former name, creates the account, gives it the program folder's settings file, database and log, and installs the
// service.
THLServiceActionResult HLServiceInstallAction(const std::string& programFolder, const THLServiceSystem& system);
// Needs root. The account and its files stay.
THLServiceActionResult HLServiceUninstallAction(const THLServiceSystem& system);
// Refused while the settings file exists without an active database configuration ([DBConfigSettings]
// Active = 1); a settings file that does not exist yet is made by the service's first start. A paused service
// continues.
THLServiceActionResult HLServiceStartAction(const std::string& iniFile);
// True when the settings file exists and names no active database connection ([DBConfigSettings] Active is not 1).
bool HLServiceNeedsDatabaseConnection(const std::string& iniFile);
THLServiceActionResult HLServiceStopAction();
// Stop, then start when stopped.
THLServiceActionResult HLServiceRestartAction(const std::string& iniFile);
// Ask and wait until the service is paused (running again); refused when it does not run (is not paused).
THLServiceActionResult HLServicePauseAction();
THLServiceActionResult HLServiceContinueAction();

// --- the firewall and the backup request --------------------------------------------------------------------------
// The service's firewall rule "Horalog Zodazuravi" for the port of its settings file ([Connection] Port, 8090).
THLFirewallRule HLServiceFirewallRule(const std::string& iniFile);
// True when the firewall blocks the service: a firewall service answers, it filters, and the rule's port is not
// open ("Der Zugriff ist durch die Firewall blockiert.").
bool HLServiceFirewallBlocks(IHLFirewall& firewall, const THLFirewallRule& rule);
// The firewall step of an installation: with addRule and a blocking firewall, the rule of that name is removed and
// added again (hint shows "Trage Dienst automatisch in die Firewall ein..." first); when the port stays closed,
// the failure "Firewallfehler" names the service program. Ok otherwise.
THLServiceActionResult HLServiceFirewallAfterInstall(IHLFirewall& firewall, const THLFirewallRule& rule, bool addRule,
                                                     const std::string& serviceProgram,
                                                     const std::function<void(const std::string&)>& hint);
// The text of the hint of the firewall step.
std::string HLServiceFirewallHintText(const THLFirewallRule& rule);
// Asks the service for a database backup through the command block; true when written.
bool HLServiceRequestBackup();

// The settings file as the commands that change it read it: its text, owner and group.
struct THLServiceSettingsFile {
    bool Exists = false; // false: there is none yet (Content empty, owner and group those of a new file)
    std::string Content;
    uid_t Owner = static_cast<uid_t>(-1);
    gid_t Group = static_cast<gid_t>(-1);
};
// Reads the settings file without following a link. Raises hl::Exception, reading nothing, when it is a link or no
// plain file, has more than one name, belongs to none of allowedOwners or cannot be read, and when it does not exist
// unless mayBeMissing.
THLServiceSettingsFile HLReadServiceSettingsFile(const std::string& iniFile, const std::vector<unsigned>& allowedOwners,
                                                 bool mayBeMissing);
// Replaces the file by a new one beside it with the content, the owner and group of `file` and mode 0600 (so that
// the service account can still read it). Raises hl::Exception when it cannot.
void HLReplaceServiceSettingsFile(const std::string& iniFile, const THLServiceSettingsFile& file,
                                  const std::string& content);

// The owners a settings file may have for HLSetLoginPassword: root, the running user and the service account.
std::vector<unsigned> HLLoginPasswordFileOwners();
// Writes the password scrambled into [Connection] LoginPassword of the settings file. An empty password removes
// the password. The file is read without following a link and replaced by a new file beside it with the same owner
// and group and mode 0600 (so that the service account can still read it). Raises hl::Exception, writing nothing,
// when the file does not exist yet (the service's first start makes it), is a link or no plain file, has more than
// one name, belongs to none of allowedOwners, or cannot be read or replaced.
void HLSetLoginPassword(const std::string& iniFile, const std::string& password,
                        const std::vector<unsigned>& allowedOwners = HLLoginPasswordFileOwners());

} // namespace hl
