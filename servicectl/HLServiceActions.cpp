/*
 * Carries out the control program's actions on the service and turns a refusal or a system error
 * into a result with caption, text and technical detail. Installing works through the replaceable
 * functions of THLServiceSystem and the service manager; pausing and continuing ask the manager
 * and then poll it until the wanted state is reached. Changing the settings file is a pair of
 * steps, a checked read that also yields owner and group, then a replacement that needs them, and
 * these report failure by exception instead of a result. The backup request only leaves a record
 * in the command block and does not wait for an answer.
 */
#include "servicectl/HLServiceActions.h"

#include "core/HLException.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsIni.h"
#include "core/qdFuncsNet.h"
#include "core/qdFuncsText.h"
#include "platform/HLFileContent.h"
#include "platform/HLProcess.h"
#include "service/HLServiceFirstStart.h"
#include "servicectl/HLServiceCommandBlock.h"
#include "servicectl/HLServiceControl.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace hl {

namespace {

const std::string kServiceLine = std::string("\r\n\r\nDienst: ") + kHLServiceName;

THLServiceActionResult Failure(const std::string& caption, const std::string& text, const std::string& detail = {}) {
    return {false, caption, text, detail};
}

// Installing and uninstalling return this for nearly all their failures, not just for missing
// rights. The text for the user is then the same each time, so Detail is the only place that tells
// a missing program file from a failed useradd or a refusal by the service manager.
THLServiceActionResult AdminRightsNeeded(const std::string& detail) {
    return Failure(
        "Adminrechte benötigt",
        "Das ansprechen des Dienstes ist fehlgeschlagen.\r\rSie besitzen keine Rechte um einen Windowsdienst "
        "zu steuern.\r\rBitte starten Sie das Programm erneut als Administrator." +
            kServiceLine,
        detail);
}

THLServiceActionResult NotStarted(const std::string& detail) {
    return Failure(
        "Dienst nicht gestartet",
        "Das starten des Dienstes ist fehlgeschlagen.\r\rEvtl. haben Sie noch keine Datenbankverbindung "
        "eingerichtet oder Sie besitzen keine Rechte um einen Windowsdienst zu steuern.\r\rBitte richten Sie "
        "eine korrekte Datenbankverbindung ein und/oder starten Sie das Programm erneut als Administrator." +
            kServiceLine,
        detail);
}

THLServiceActionResult NotStopped(const std::string& detail) {
    return Failure("Adminrechte benötigt",
                   "Das stoppen des Zodazuravidienstes ist fehlgeschlagen. Evtl. besitzen Sie keine "
                   "Administratorrechte um Systemdienste zu steuern." +
                       kServiceLine,
                   detail);
}

// Asks the service manager for a change and waits until the service is in the wanted state.
THLServiceActionResult ChangeAndWait(THLServiceResult (IHLServiceManager::*change)(const std::string&), int wanted,
                                     const THLServiceActionResult& failure) {
    IHLServiceManager& manager = HLServiceManager();
    // The member pointer lets pausing and continuing share this code. An Ok here means only that
    // the request was accepted, so the state is still polled below.
    const THLServiceResult asked = (manager.*change)(kHLServiceName);
    if (!asked.Ok) {
        THLServiceActionResult result = failure;
        result.Detail = asked.Error;
        return result;
    }
    // The time limit starts after the request was accepted. The steady clock keeps a change of the
    // system time from shortening or stretching the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kHLServiceStartTimeout);
    for (;;) {
        const THLServiceStatus status = manager.Query(kHLServiceName);
        // The state is compared before the deadline, so there is at least one query and a state
        // reached during the last sleep still counts as success. A failed query gives the number
        // for "not found", which is not a state waited for here, and so falls through to the
        // failure below.
        if (HLServiceStateNumber(status) == wanted) return {true, {}, {}, {}};
        if (!status.Ok || std::chrono::steady_clock::now() > deadline) {
            THLServiceActionResult result = failure;
            result.Detail = status.Ok ? "the service did not answer in time" : status.Error;
            return result;
        }
        // The manager's own hint sets the polling interval. The deadline is looked at only between
        // sleeps, so the wait can run past it by about one interval.
        std::this_thread::sleep_for(std::chrono::milliseconds(status.WaitHintMs));
    }
}

// Reads errno, so it must be called straight after the failed call, before anything else can
// overwrite it.
std::string SystemError(const std::string& path) {
    return path + ": " + std::strerror(errno);
}

} // namespace

bool HLSystemIsRoot() {
    // The effective user id decides, as that is what the kernel checks, not the user who logged
    // in.
    return ::geteuid() == 0;
}

std::string HLEnsureSystemAccount(const std::string& account) {
    // An existing account is success, so an installation can be repeated without useradd failing
    // on the duplicate name.
    if (::getpwnam(account.c_str())) return {};
    // The arguments go in as a list, each its own element, and the "--" ends the options, so an
    // account name that begins with a dash is still read as a name.
    const THLProcessResult run = HLRunProcess({"useradd", "--system", "--user-group", "--no-create-home", "--home-dir",
                                               "/nonexistent", "--shell", "/usr/sbin/nologin", "--", account},
                                              60000);
    // All three are needed: the program could be started, it ended within the time allowed, and it
    // reported success.
    if (run.Started && run.Finished && run.ExitCode == 0) return {};
    // When useradd wrote nothing to its error output, for instance because it could not be
    // started, the word "failed" stands in, so the reason returned is not left without an
    // explanation.
    const std::string output = Trim(run.ErrorOutput);
    return "useradd " + account + ": " + (output.empty() ? "failed" : output);
}

std::string HLGiveToSystemAccount(const std::string& path, const std::string& account, bool folder) {
    // The record belongs to the C library and is overwritten by the next getpwnam call, so no
    // other lookup may come between here and the chown calls.
    const passwd* user = ::getpwnam(account.c_str());
    if (!user) return "no account " + account;
    // lstat looks at the link itself. chown follows links, so without this test the target of a
    // link would change its owner instead of the file in the folder.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return SystemError(path);
    if (S_ISLNK(info.st_mode)) return path + ": a link is not given away";
    // For a folder the owner stays as it is (user id -1 means unchanged) and only the group
    // becomes the account's. The mask 07777 drops the file type from st_mode and keeps the
    // permission bits, to which group access and the sticky bit are added: 0755 becomes 01775.
    if (folder) {
        // the programs stay root's: the sticky bit keeps the account from replacing them
        if (::chown(path.c_str(), static_cast<uid_t>(-1), user->pw_gid) != 0 ||
            ::chmod(path.c_str(), (info.st_mode & 07777) | S_IRWXG | S_ISVTX) != 0)
            return SystemError(path);
        return {};
    }
    // A plain file changes both owner and group, while its mode is left alone.
    if (::chown(path.c_str(), user->pw_uid, user->pw_gid) != 0) return SystemError(path);
    return {};
}

std::string HLServiceProgramFolder() {
    return AddTrailingBackslash(ExtractFilePath(GetProgramFileName()));
}

THLServiceDefinition HLServiceDefinitionFor(const std::string& programFolder) {
    THLServiceDefinition d;
    d.Name = kHLServiceName;
    d.Program = AddTrailingBackslash(programFolder) + kHLServiceProgramName;
    d.Description = kHLServiceDescription;
    d.Account = kHLServiceAccount;
    d.StartType = THLServiceStartType::Automatic;
    // Trailing slashes are cut so that the folder has one spelling: "/opt/app//" becomes
    // "/opt/app". The size test keeps "/" itself from becoming empty.
    std::string folder = programFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    d.WritableFolder = folder;
    return d;
}

// The checks come first and the changes after them, so a refusal up to the service manager's
// answer leaves the system as it was. Later steps are not undone when one fails; the account and
// the ownership given so far stay, and another attempt goes through them again.
THLServiceActionResult HLServiceInstallAction(const std::string& programFolder, const THLServiceSystem& system) {
    const THLServiceDefinition service = HLServiceDefinitionFor(programFolder);
    if (!system.IsRoot()) return AdminRightsNeeded("installing the service needs root rights");
    // Tested before the file's existence, so a program on a network drive gets its own message
    // even when it cannot be found there.
    if (service.Program.rfind("\\\\", 0) == 0 || IsRemoteDrive(service.Program))
        return Failure("Dienstdatei liegt im Netzwerk",
                       Format("Der Dienst\r\n\r\n\"%s\"\r\n\r\nDarf nicht auf einem Netzwerklaufwerk liegen um "
                              "gestartet werden zu können. Bitte kopieren Sie Ihn auf ein lokales Laufwerk und starten "
                              "Ihn von dort.",
                              service.Program));
    if (!FileExists(service.Program)) return AdminRightsNeeded(service.Program + ": no such program");
    // nothing is changed unless the service manager answers and knows no such service yet
    const THLServiceStatus known = HLServiceManager().Query(kHLServiceName);
    if (known.Ok) return AdminRightsNeeded(std::string("Unit ") + kHLServiceName + " exists already.");
    // A failed query has two meanings: NotInstalled is the answer wanted here, while anything else
    // means that the manager could not tell, and then nothing may be changed.
    if (!known.NotInstalled) return AdminRightsNeeded(known.Error);
    // The result is ignored on purpose: most often there is no service of the former name, and
    // that must not stop the installation.
    ServiceUninstall(std::string(), kHLServiceFormerName);
    // The account must exist before the next steps, because giving a file or folder away looks it
    // up by name.
    if (std::string error = system.EnsureAccount(kHLServiceAccount); !error.empty()) return AdminRightsNeeded(error);
    const std::string folder = AddTrailingBackslash(programFolder);
    if (std::string error = system.GiveTo(service.WritableFolder, kHLServiceAccount, true); !error.empty())
        return AdminRightsNeeded(error);
    const std::string database = kHLFirstStartDatabaseName;
    // The three suffixes are those of the files SQLite keeps beside a database. They change hands
    // together with it, since a database whose side files belong to someone else may not be
    // writable for the service.
    for (const std::string& name : {std::string(kHLServiceIniName), database, database + "-journal", database + "-wal",
                                    database + "-shm", std::string(kHLServiceProgramName) + ".log"}) {
        // Files that do not exist yet are skipped, as giving them away would fail. The service can
        // create them itself, because its group may now write to the folder.
        if (!FileExists(folder + name)) continue;
        if (std::string error = system.GiveTo(folder + name, kHLServiceAccount, false); !error.empty())
            return AdminRightsNeeded(error);
    }
    // Comes last, so that the service is registered only when its account, folder and files are
    // ready.
    const THLServiceResult installed = HLServiceManager().Install(service);
    if (!installed.Ok) return AdminRightsNeeded(installed.Error);
    return {true, {}, {}, {}};
}

THLServiceActionResult HLServiceUninstallAction(const THLServiceSystem& system) {
    if (!system.IsRoot()) return AdminRightsNeeded("removing the service needs root rights");
    const THLServiceResult removed = HLServiceManager().Uninstall(kHLServiceName);
    if (!removed.Ok) return AdminRightsNeeded(removed.Error);
    return {true, {}, {}, {}};
}

bool HLServiceNeedsDatabaseConnection(const std::string& iniFile) {
    // The default -1 makes a file without the entry count as not configured, just like Active = 0.
    // A missing file gives false, so the first start is let through.
    return FileExists(iniFile) && IniReadVariant(iniFile, "DBConfigSettings", "Active", Variant(-1)).AsInteger() != 1;
}

THLServiceActionResult HLServiceStartAction(const std::string& iniFile) {
    if (HLServiceNeedsDatabaseConnection(iniFile))
        return Failure("Datenbankverbindung benötigt", "Bitte konfigurieren Sie erst eine Verbindung zur Datenbank "
                                                       "bevor Sie den Zodazuravidienst starten.");
    // A paused service is already running as a process, so it is continued rather than started.
    // The database check above applies to it as well.
    if (ServiceGetStatus(std::string(), kHLServiceName) == kHLServicePaused) return HLServiceContinueAction();
    // ServiceStart can fail in two ways, by returning false or by an exception, and both end in
    // the same failure with a different Detail.
    try {
        if (!ServiceStart(std::string(), kHLServiceName, kHLServiceStartTimeout))
            return NotStarted("the service did not start");
    } catch (const std::exception& e) {
        return NotStarted(e.what());
    }
    return {true, {}, {}, {}};
}

THLServiceActionResult HLServiceStopAction() {
    if (!ServiceStop(std::string(), kHLServiceName)) return NotStopped("the service did not stop");
    return {true, {}, {}, {}};
}

THLServiceActionResult HLServiceRestartAction(const std::string& iniFile) {
    // A failed stop is returned unchanged and no start is tried.
    const THLServiceActionResult stopped = HLServiceStopAction();
    if (!stopped.Ok) return stopped;
    return HLServiceStartAction(iniFile);
}

THLServiceActionResult HLServicePauseAction() {
    // Prepared once and used for both refusals: a wrong state found here and a failed or late
    // change in ChangeAndWait. Only Detail differs.
    const THLServiceActionResult failure =
        Failure("Dienst nicht angehalten",
                "Das Anhalten des Dienstes ist fehlgeschlagen. Evtl. läuft der Dienst nicht oder Sie besitzen keine "
                "Administratorrechte um Systemdienste zu steuern." +
                    kServiceLine);
    const int state = ServiceGetStatus(std::string(), kHLServiceName);
    // Already paused is success, and the manager is not asked again.
    if (state == kHLServicePaused) return {true, {}, {}, {}};
    // States on the way, such as start pending, are refused too, not waited for. For a stopped
    // service Detail ends in "(SERVICE_STOPPED)".
    if (state != kHLServiceRunning) {
        THLServiceActionResult result = failure;
        result.Detail = "the service is not running (" + HLServiceStateText(state) + ")";
        return result;
    }
    return ChangeAndWait(&IHLServiceManager::Pause, kHLServicePaused, failure);
}

// Mirrors HLServicePauseAction with the states exchanged. HLServiceStartAction also ends here when
// it finds the service paused.
THLServiceActionResult HLServiceContinueAction() {
    const THLServiceActionResult failure =
        Failure("Dienst nicht fortgesetzt",
                "Das Fortsetzen des Dienstes ist fehlgeschlagen. Evtl. ist der Dienst nicht angehalten oder Sie "
                "besitzen keine Administratorrechte um Systemdienste zu steuern." +
                    kServiceLine);
    const int state = ServiceGetStatus(std::string(), kHLServiceName);
    if (state == kHLServiceRunning) return {true, {}, {}, {}};
    if (state != kHLServicePaused) {
        THLServiceActionResult result = failure;
        result.Detail = "the service is not paused (" + HLServiceStateText(state) + ")";
        return result;
    }
    return ChangeAndWait(&IHLServiceManager::Continue, kHLServiceRunning, failure);
}

std::vector<unsigned> HLLoginPasswordFileOwners() {
    // Run by root, the list holds 0 twice. That does no harm, since it is only searched. Without
    // the service account it has just these two entries.
    std::vector<unsigned> owners = {0, static_cast<unsigned>(::geteuid())};
    if (const passwd* account = ::getpwnam(kHLServiceAccount)) owners.push_back(account->pw_uid);
    return owners;
}

THLServiceSettingsFile HLReadServiceSettingsFile(const std::string& iniFile, const std::vector<unsigned>& allowedOwners,
                                                 bool mayBeMissing) {
    // The service account may replace its own file with a link or a file of someone else's: root reads only a
    // plain file of root's or the account's, never through a link, and replaces it rather than writing into it.
    THLServiceSettingsFile file;
    // O_NOFOLLOW makes the open fail when the last part of the path is a link, and O_NONBLOCK
    // keeps it from hanging on a named pipe before the type can be tested. O_CLOEXEC keeps the
    // descriptor out of programs started meanwhile.
    const int fd = ::open(iniFile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT && mayBeMissing) return file;
        // a settings file made here would hold nothing but the password, and the service's first start, which
        // creates the database and the settings, would then be skipped
        if (errno == ENOENT)
            throw Exception(iniFile + ": there is no settings file yet; the service's first start creates it");
        if (errno == ELOOP) throw Exception(iniFile + ": is a link; nothing was written");
        throw Exception(SystemError(iniFile));
    }
    // Closes the descriptor on each way out, including the exceptions below. Their messages are
    // built before the close runs, so errno still belongs to the failed call.
    struct TClose {
        int Fd;
        ~TClose() { ::close(Fd); }
    } closeFile{fd};
    // Asks about the open descriptor, not the path, so the file tested is the file read even if
    // the name is pointed elsewhere in between.
    struct stat before {};
    if (::fstat(fd, &before) != 0) throw Exception(SystemError(iniFile));
    // A link count above 1 means that the same file has another name somewhere, perhaps as a file
    // that is not meant to be a settings file at all. O_NOFOLLOW does not catch such hard links.
    if (!S_ISREG(before.st_mode) || before.st_nlink != 1)
        throw Exception(iniFile + ": is no plain file with one name; nothing was written");
    if (std::find(allowedOwners.begin(), allowedOwners.end(), static_cast<unsigned>(before.st_uid)) ==
        allowedOwners.end())
        throw Exception(iniFile + ": belongs to user " + std::to_string(before.st_uid) +
                        ", neither to root nor to the service account; nothing was written");
    char buffer[8192];
    // A read may return less than the buffer holds, so it goes on until 0 marks the end. An
    // interrupted read is repeated, and the byte count passed to append keeps zero bytes in the
    // text.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Exception(SystemError(iniFile));
        if (n == 0) break;
        file.Content.append(buffer, static_cast<std::size_t>(n));
    }
    file.Exists = true;
    file.Owner = before.st_uid;
    file.Group = before.st_gid;
    return file;
}

void HLReplaceServiceSettingsFile(const std::string& iniFile, const THLServiceSettingsFile& file,
                                  const std::string& content) {
    // the new file keeps the owner (the service account reads it), readable by it only
    if (!HLWriteFileAtomically(iniFile, content, 0600, file.Owner, file.Group)) throw Exception(SystemError(iniFile));
}

void HLSetLoginPassword(const std::string& iniFile, const std::string& password,
                        const std::vector<unsigned>& allowedOwners) {
    // The false makes a missing file an error. All checks happen in this call, so an exception
    // here leaves the file untouched.
    const THLServiceSettingsFile file = HLReadServiceSettingsFile(iniFile, allowedOwners, false);
    HLReplaceServiceSettingsFile(iniFile, file,
                                 IniTextWithValue(file.Content, "Connection", "LoginPassword",
                                                  password.empty() ? "" : HLEncryptPassword(password)));
}

THLFirewallRule HLServiceFirewallRule(const std::string& iniFile) {
    // 8090 stands in for a missing file and for a missing entry. Both places must be changed
    // together, or the rule's port would depend on whether the file exists.
    const int port =
        FileExists(iniFile) ? IniReadVariant(iniFile, "Connection", "Port", Variant(8090)).AsInteger() : 8090;
    return HLServerFirewallRule(port, std::string());
}

bool HLServiceFirewallBlocks(IHLFirewall& firewall, const THLFirewallRule& rule) {
    // The order matters: the rule is looked up only when the firewall runs and filters. A firewall
    // that is switched off therefore never counts as blocking, and no rule is added for it.
    return firewall.IsFirewallServiceRunning() && firewall.IsFirewallEnabled() && !firewall.IsFirewallRuleActive(rule);
}

std::string HLServiceFirewallHintText(const THLFirewallRule& rule) {
    return Format("Trage Dienst automatisch in die Firewall ein...\r\nName: %s", rule.Name) + "\r\n";
}

THLServiceActionResult HLServiceFirewallAfterInstall(IHLFirewall& firewall, const THLFirewallRule& rule, bool addRule,
                                                     const std::string& serviceProgram,
                                                     const std::function<void(const std::string&)>& hint) {
    THLServiceActionResult result;
    result.Ok = true;
    if (!addRule || !HLServiceFirewallBlocks(firewall, rule)) return result;
    if (hint) hint(HLServiceFirewallHintText(rule));
    // Clears a rule of the same name first, for example one left over with an earlier port. Its
    // result is not looked at, as there may be none.
    firewall.RemoveFirewallRule(rule);
    const THLFirewallResult added = firewall.AddFirewallRule(rule);
    // Success is judged by asking the firewall again, not by what adding returned. That answer
    // only supplies the Detail when the port is still closed.
    if (!HLServiceFirewallBlocks(firewall, rule)) return result;
    result.Ok = false;
    result.Caption = "Firewallfehler";
    result.Text = Format("Die Datei\r\n\r\n\"%s\"\r\n\r\nist nicht in der Firewall eingetragen.\r\n\r\nBitte fügen Sie "
                         "die Datei manuell zu den Firewallausnahmen hinzu.",
                         serviceProgram);
    result.Detail = added.Error;
    return result;
}

bool HLServiceRequestBackup() {
    THLServiceCommand command;
    // Starts from the record already in the block, or from an all-zero one when there is no block,
    // so the creation time of an existing record is kept below.
    ReadCommandBlock(command);
    command.BackupRequest = true;
    if (command.DateTimeCreated == 0) command.DateTimeCreated = Now();
    return WriteCommandBlock(command);
}

} // namespace hl
