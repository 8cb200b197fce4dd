// labels: unit
// The control program's actions against the fake service manager and a scripted system: installation as the
// service account (root only), the unit it writes, start, stop, pause and continue, and the command line.
#include "servicectl/HLServiceActions.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsIni.h"
#include "servicectl/HLServiceControl.h"
#include "servicectl/HLServiceControlCommand.h"
#include "servicectl/tests/HLServiceControlTesting.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace hl;

namespace {

// The system as a script: root or not, and what installation asked of it.
struct TScriptedSystem {
    bool root = true;
    // The scripted outcome of making the account: empty lets the installation go on, other text
    // stops it and becomes the Detail of the result.
    std::string accountError;
    std::vector<std::string> calls; // "account x", "folder path", "file path"

    // The functions capture this, so the returned system must not outlive this object. In
    // exchange, a test can change root or accountError later and the next action sees the new
    // value.
    THLServiceSystem System() {
        THLServiceSystem s;
        s.IsRoot = [this] { return root; };
        s.EnsureAccount = [this](const std::string& account) {
            // Recorded before the outcome is returned, so a failed account creation leaves its
            // entry too. A test that checks for an empty list after such a failure has to clear it
            // first.
            calls.push_back("account " + account);
            return accountError;
        };
        s.GiveTo = [this](const std::string& path, const std::string& account, bool folder) {
            // The entry holds kind, path and account parted by spaces, for example "file
            // /x/horasync.ini horasync", so a test can compare what was handed over, to whom and
            // in which order.
            calls.push_back(std::string(folder ? "folder " : "file ") + path + " " + account);
            return std::string();
        };
        return s;
    }
};

// Each test gets a temporary program folder, a scripted system and a fake service manager. Actions
// and ServiceGetStatus reach the fake through the scope object and not through a parameter, so a
// test can script its states directly and read its recorded calls afterwards.
class ServiceActions : public ::testing::Test {
protected:
    void SetUp() override {
        // The trailing slash is part of the value, because file names are appended to it directly.
        // Results that name the folder itself are compared with dir.Path(), which has none.
        folder = dir.Path() + "/";
        std::ofstream(folder + "horasyncsvc") << "program";
    }
    // The context keeps pointers to the input and to the fixture's streams, so the caller's stream
    // has to live until the command has returned.
    THLServiceCommandContext Command(std::istream& in, bool terminal = false) {
        THLServiceCommandContext c;
        c.ProgramFolder = folder;
        c.System = system.System();
        c.In = &in;
        c.InIsTerminal = terminal;
        c.Out = &out;
        c.Err = &err;
        return c;
    }
    // Returns the exit code of the command. Output piles up in out and err over several runs, so a
    // test that needs the text of one run alone clears them first.
    int Run(const std::string& command) {
        std::istringstream none;
        return HLRunServiceControlCommand({command}, Command(none));
    }
    // Indexing creates a missing entry, so a mere call registers the service in the fake and tests
    // can script states without installing. A test that expects SERVICE_NOT_FOUND must therefore
    // not call it beforehand.
    THLFakeServiceManager::Service& Service() { return manager.FServices[kHLServiceName]; }

    test::TempDir dir{"hlctl"};
    std::string folder;
    TScriptedSystem system;
    THLFakeServiceManager manager;
    // Declared after manager on purpose: members are destroyed in reverse order, so the scope ends
    // while the manager it refers to still exists.
    THLScopedServiceManager scope{manager};
    std::ostringstream out, err;
};

} // namespace

// The whole text is compared, so a changed, added or reordered directive has to be changed here
// too. ProtectSystem=strict makes the file system read-only for the service, and ReadWritePaths
// opens just the program folder again, where settings, database and log lie. Without that line the
// service could not write them.
TEST(HLServiceActions, TheUnitRunsTheServiceAsItsOwnHardenedAccount) {
    EXPECT_EQ(HLSystemdUnitText(HLServiceDefinitionFor("/opt/horasync/")),
              "[Unit]\n"
              "Description=Horalog REST Zodazuravi for remote access to the Horalog database\n"
              "Wants=network-online.target\n"
              "After=network-online.target\n"
              "\n"
              "[Service]\n"
              "Type=simple\n"
              "ExecStart=\"/opt/horasync/horasyncsvc\"\n"
              "User=horasync\n"
              "NotifyAccess=main\n"
              "KillSignal=SIGTERM\n"
              "TimeoutStopSec=30\n"
              "LimitNOFILE=32768\n"
              "NoNewPrivileges=yes\n"
              "ProtectSystem=strict\n"
              "ReadWritePaths=\"/opt/horasync\"\n"
              "ProtectHome=yes\n"
              "PrivateTmp=yes\n"
              "ProtectKernelTunables=yes\n"
              "ProtectKernelModules=yes\n"
              "ProtectControlGroups=yes\n"
              "RestrictSUIDSGID=yes\n"
              "RestrictRealtime=yes\n"
              "LockPersonality=yes\n"
              "UMask=0077\n"
              "\n"
              "[Install]\n"
              "WantedBy=multi-user.target\n");
}

TEST_F(ServiceActions, InstallCreatesTheAccountGivesItItsFilesAndInstallsTheService) {
    // The three files exist before the installation so that the handover of each can be seen in
    // the recorded calls.
    std::ofstream(folder + "horasync.ini") << "[General]\n";
    std::ofstream(folder + "horasync.sqlite") << "db";
    std::ofstream(folder + "horasyncsvc.log") << "log";
    // A service registered under the former name, which the installation has to remove.
    manager.FServices[kHLServiceFormerName] = {};

    const THLServiceActionResult done = HLServiceInstallAction(folder, system.System());
    ASSERT_TRUE(done.Ok) << done.Detail;
    // The order matters: the account has to exist before anything can belong to it. The folder
    // follows, then the files in it.
    EXPECT_EQ(system.calls, (std::vector<std::string>{"account horasync", "folder " + dir.Path() + " horasync",
                                                      "file " + folder + "horasync.ini horasync",
                                                      "file " + folder + "horasync.sqlite horasync",
                                                      "file " + folder + "horasyncsvc.log horasync"}));
    // The query comes first, so a service manager that does not answer is noticed before anything
    // changes. The former service is gone before the new one is registered.
    EXPECT_EQ(manager.FCalls, (std::vector<std::string>{"query HoralogWebserver", "uninstall HoralgWebserver",
                                                        "install HoralogWebserver"}));
    const THLServiceDefinition& installed = manager.FInstalled.at(kHLServiceName);
    EXPECT_EQ(installed.Program, folder + "horasyncsvc");
    EXPECT_EQ(installed.Account, "horasync");
    EXPECT_EQ(installed.WritableFolder, dir.Path());
    EXPECT_EQ(installed.StartType, THLServiceStartType::Automatic);
    // Installing does not start the service; the automatic start type takes effect at system
    // start.
    EXPECT_EQ(ServiceGetStatus("", kHLServiceName), kHLServiceStopped);

    // a second installation is refused by the service manager
    const THLServiceActionResult again = HLServiceInstallAction(folder, system.System());
    // The first installation left the service registered, so the refusal comes from the service
    // manager, and its reason is found in Detail and not in the caption.
    EXPECT_FALSE(again.Ok);
    EXPECT_EQ(again.Caption, "Adminrechte benötigt");
    EXPECT_NE(again.Detail.find("exists"), std::string::npos);
}

TEST_F(ServiceActions, InstallWritesTheHardenedUnitThroughSystemd) {
    test::TempDir units("hlctlunits");
    std::vector<std::vector<std::string>> calls;
    // The scripted answer reports the unit as not found, which lets the installation go on. The
    // command lines are collected in calls, and the unit file goes to a temporary folder instead
    // of the system's.
    THLSystemdServiceManager systemd(test::ScriptedSystemctl(calls, "LoadState=not-found\nActiveState=inactive\n"),
                                     units.Path());
    // Takes the place of the fixture's fake until the end of the test, so the installation below
    // writes a real unit file.
    THLScopedServiceManager systemdScope(systemd);
    ASSERT_TRUE(HLServiceInstallAction(folder, system.System()).Ok);
    const std::string unit = test::ReadFile(units.Path() + "/HoralogWebserver.service");
    EXPECT_EQ(unit, HLSystemdUnitText(HLServiceDefinitionFor(folder)));
    // The braced list needs elements of one type, hence the std::string around the plain literals.
    // The loop names the single directive that is absent, which the comparison of the whole text
    // does not do as clearly.
    for (const std::string& line : {"ExecStart=\"" + folder + "horasyncsvc\"\n", std::string("User=horasync\n"),
                                    "ReadWritePaths=\"" + dir.Path() + "\"\n", std::string("NoNewPrivileges=yes\n"),
                                    std::string("ProtectSystem=strict\n"), std::string("PrivateTmp=yes\n")})
        EXPECT_NE(unit.find(line), std::string::npos) << line << unit;
    // Enabling comes last, since systemctl can only enable a unit whose file is already written.
    // No start follows it.
    EXPECT_EQ(calls.back(), (std::vector<std::string>{"systemctl", "enable", "--", "HoralogWebserver.service"}));
}

TEST_F(ServiceActions, InstallAndRemoveNeedRootAndChangeNothingWithoutIt) {
    system.root = false;
    for (const char* command : {"install", "remove"}) {
        SCOPED_TRACE(command);
        // Cleared for each command, otherwise the message of "install" would still be there when
        // "remove" is checked.
        err.str("");
        EXPECT_EQ(Run(command), 1);
        EXPECT_NE(err.str().find(std::string(command) + " needs root rights; nothing was changed"), std::string::npos)
            << err.str();
    }
    EXPECT_FALSE(HLServiceInstallAction(folder, system.System()).Ok);
    EXPECT_FALSE(HLServiceUninstallAction(system.System()).Ok);
    // Root is checked before everything else: not even a query reaches the service manager.
    EXPECT_TRUE(system.calls.empty());
    EXPECT_TRUE(manager.FCalls.empty());

    // with root: a missing program or an account that cannot be made stop the installation
    system.root = true;
    system.accountError = "useradd: failed";
    EXPECT_EQ(HLServiceInstallAction(folder, system.System()).Detail, "useradd: failed");
    std::filesystem::remove(folder + "horasyncsvc");
    // accountError is still set here, yet the missing program is what gets reported. So the
    // program is checked before the account is made, and a wrong folder leaves no account behind.
    EXPECT_NE(HLServiceInstallAction(folder, system.System()).Detail.find("no such program"), std::string::npos);
    // count leaves the map as it is, whereas indexing would create the entry that must be absent.
    EXPECT_EQ(manager.FInstalled.count(kHLServiceName), 0u);

    // a service manager that does not answer: no account, no files given away
    system.accountError.clear();
    std::ofstream(folder + "horasyncsvc") << "program";
    // The attempt with the failing account left its entry, which would spoil the check for an
    // empty list below.
    system.calls.clear();
    THLSystemdServiceManager unreachable([](const std::vector<std::string>&) {
        THLProcessResult run;
        // The process ran to its end and failed by its exit code, which differs from a systemctl
        // that could not be started. Its error output has to reach Detail.
        run.Started = run.Finished = true;
        run.ExitCode = 1;
        run.ErrorOutput = "System has not been booted with systemd as init system (PID 1). Can't operate.\n";
        return run;
    });
    THLScopedServiceManager unreachableScope(unreachable);
    const THLServiceActionResult refused = HLServiceInstallAction(folder, system.System());
    EXPECT_FALSE(refused.Ok);
    EXPECT_NE(refused.Detail.find("not been booted with systemd"), std::string::npos);
    EXPECT_TRUE(system.calls.empty());
}

TEST_F(ServiceActions, InstallStartStopAndRemoveFromTheCommandLine) {
    EXPECT_EQ(Run("install"), 0) << err.str();
    EXPECT_NE(out.str().find("runs as the user horasync"), std::string::npos);
    // The pending states come before the final ones, so the commands have to wait for Running or
    // Stopped and must not judge by the first answer.
    Service().AfterStart = {THLServiceState::StartPending, THLServiceState::Running};
    Service().AfterStop = {THLServiceState::StopPending, THLServiceState::Stopped};
    EXPECT_EQ(Run("start"), 0) << err.str();
    EXPECT_EQ(ServiceGetStatus("", kHLServiceName), kHLServiceRunning);
    EXPECT_EQ(Run("stop"), 0) << err.str();
    EXPECT_EQ(ServiceGetStatus("", kHLServiceName), kHLServiceStopped);
    EXPECT_EQ(Run("remove"), 0) << err.str();
    EXPECT_EQ(ServiceGetStatus("", kHLServiceName), kHLServiceNotFound);
    // Exit code 1 stands for an action that was refused or failed, 2 for a command line that is
    // not understood and is answered with the usage.
    EXPECT_EQ(Run("start"), 1);
    EXPECT_NE(err.str().find("Dienst nicht gestartet"), std::string::npos);
    EXPECT_EQ(Run("bogus"), 2);
    EXPECT_NE(err.str().find("Usage: horasyncctl"), std::string::npos);
}

TEST_F(ServiceActions, StartNeedsAnActiveDatabaseConfigurationOnceTheSettingsExist) {
    Service().AfterStart = {THLServiceState::Running};
    const std::string ini = folder + "horasync.ini";
    // Creates the settings file with no active configuration. The file's existence is what makes
    // the check apply.
    IniWriteVariant(ini, "DBConfigSettings", "Active", Variant(0));
    const THLServiceActionResult refused = HLServiceStartAction(ini);
    EXPECT_FALSE(refused.Ok);
    EXPECT_EQ(refused.Caption, "Datenbankverbindung benötigt");
    EXPECT_EQ(manager.FCalls, std::vector<std::string>{}) << "nothing asked of the service manager";
    EXPECT_TRUE(HLServiceNeedsDatabaseConnection(ini)) << "the window opens the settings next";

    IniWriteVariant(ini, "DBConfigSettings", "Active", Variant(1));
    EXPECT_FALSE(HLServiceNeedsDatabaseConnection(ini));
    EXPECT_TRUE(HLServiceStartAction(ini).Ok);
    // Without a settings file there is nothing to check and the start is allowed, in contrast to
    // the file with Active=0 above.
    std::filesystem::remove(ini);
    EXPECT_FALSE(HLServiceNeedsDatabaseConnection(ini));
    EXPECT_TRUE(HLServiceStartAction(ini).Ok) << "the first start of the service writes the settings";
}

TEST_F(ServiceActions, PauseAndContinueWaitForTheServiceAndStartContinuesAPausedOne) {
    Service().States = {THLServiceState::Running};
    // The first state after the request is still the old one. An action that asked only once would
    // take this for a failure.
    Service().AfterPause = {THLServiceState::Running, THLServiceState::Paused};
    Service().AfterContinue = {THLServiceState::Paused, THLServiceState::Running};
    EXPECT_TRUE(HLServicePauseAction().Ok);
    EXPECT_EQ(ServiceGetStatus("", kHLServiceName), kHLServicePaused);
    EXPECT_TRUE(HLServicePauseAction().Ok) << "paused already";
    EXPECT_TRUE(HLServiceContinueAction().Ok);
    EXPECT_EQ(ServiceGetStatus("", kHLServiceName), kHLServiceRunning);
    EXPECT_TRUE(HLServiceContinueAction().Ok) << "runs already";

    Service().States = {THLServiceState::Paused};
    // Drops the earlier pause and continue calls, so the counts below belong to this start alone.
    manager.FCalls.clear();
    EXPECT_EQ(Run("start"), 0) << err.str();
    EXPECT_EQ(std::count(manager.FCalls.begin(), manager.FCalls.end(), "continue HoralogWebserver"), 1);
    EXPECT_EQ(std::count(manager.FCalls.begin(), manager.FCalls.end(), "start HoralogWebserver"), 0);

    // a stopped service cannot be paused, a running one not continued
    Service().States = {THLServiceState::Stopped};
    EXPECT_EQ(Run("pause"), 1);
    EXPECT_NE(err.str().find("Dienst nicht angehalten"), std::string::npos);
    EXPECT_NE(err.str().find("not running (SERVICE_STOPPED)"), std::string::npos);
    // The service is still stopped here. Continue succeeds for a paused service and, as shown
    // above, for one that runs already, but it does not start a stopped one.
    EXPECT_EQ(Run("continue"), 1);
    EXPECT_NE(err.str().find("not paused"), std::string::npos);
}

TEST_F(ServiceActions, StatusPrintsTheStateAndTheDashes) {
    // Nothing is registered in the fake, and status still ends with 0: a missing service is a
    // valid answer, not a failure.
    EXPECT_EQ(Run("status"), 0);
    EXPECT_NE(out.str().find("Status: SERVICE_NOT_FOUND\nIP: -\nPort: -\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Verbindung: -\n"), std::string::npos);
}

TEST_F(ServiceActions, SetLoginPasswordWritesItScrambledIntoTheSettingsFile) {
    const std::string ini = folder + "horasync.ini";
    std::istringstream early("geheim\n");
    EXPECT_EQ(HLRunServiceControlCommand({"set-login-password"}, Command(early)), 1);
    EXPECT_NE(err.str().find("the service's first start creates it"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(ini)) << "no settings file that would skip the first start";

    // Makes the file exist and gives it a foreign setting, which has to survive each rewrite
    // below.
    IniWriteVariant(ini, "Connection", "Port", Variant(8090));
    struct Row {
        const char* topic;
        std::string input;
        bool terminal;
        int code;
        std::string stored; // empty: removed or unchanged
    } rows[] = {
        {"standard input", "geheim\n", false, 0, "geheim"},
        {"line end of another system", "s3cr3t;x\r\n", false, 0, "s3cr3t;x"},
        {"terminal, twice the same", "neu\nneu\n", true, 0, "neu"},
        {"terminal, entries differ", "neu\nneo\n", true, 1, "neu"},
        {"nothing on standard input", "", false, 1, "neu"},
        {"empty line removes it", "\n", false, 0, ""},
    };
    // The rows build on each other, as they share one settings file. After "neu" is stored, the
    // differing entries "neu" and "neo" and then the empty input both end with 1 and leave "neu"
    // in place, until the empty line removes it.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.topic);
        std::istringstream in(r.input);
        out.str("");
        err.str("");
        EXPECT_EQ(HLRunServiceControlCommand({"set-login-password"}, Command(in, r.terminal)), r.code) << err.str();
        const std::string stored = IniReadVariant(ini, "Connection", "LoginPassword", Variant("")).AsString();
        EXPECT_EQ(HLDecryptPassword(stored), r.stored);
        // An empty text is found in every string at position 0, so this check would fail for the
        // row that removes the password.
        if (!r.stored.empty()) {
            EXPECT_EQ(test::ReadFile(ini).find(r.stored), std::string::npos) << "never in the clear";
        }
        EXPECT_EQ(IniReadVariant(ini, "Connection", "Port", Variant(0)).AsInteger(), 8090);
        struct stat info {};
        ASSERT_EQ(::stat(ini.c_str(), &info), 0);
        // Only the owner may read or write the file that holds the password. The mask drops the
        // file type bits of st_mode.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

// Root runs set-login-password in a folder that the service account may write: a link, a second name or a file of
// someone else's at the settings file's name is refused and left as it was; a file of an allowed owner is replaced
// by a new one of the same owner, never written through.
TEST_F(ServiceActions, SetLoginPasswordRefusesLinksAndFilesOfOthers) {
    const std::string ini = folder + "horasync.ini";
    const std::string victim = dir.Path() + "/victim.txt";
    const std::string victimText = "root:x:0:0:line 1\nline 2\n";
    // Files made by the test belong to this user, whether or not it runs as root. So me + 1 as the
    // only allowed owner makes an own file count as foreign, without any change of ownership.
    const unsigned me = ::geteuid();
    struct Row {
        const char* topic;
        std::function<void()> prepare;
        std::vector<unsigned> owners;
        std::string refusal; // empty: written
    } rows[] = {
        {"a link to another file", [&] { std::filesystem::create_symlink(victim, ini); }, {0, me}, "is a link"},
        {"a second name of another file",
         [&] { std::filesystem::create_hard_link(victim, ini); },
         {0, me},
         "is no plain file with one name"},
        {"a folder", [&] { std::filesystem::create_directory(ini); }, {0, me}, "is no plain file with one name"},
        {"a file of a foreign owner",
         [&] { test::WriteFile(ini, "[Connection]\nPort=8090\n"); },
         {me + 1},
         "belongs to user"},
        {"a file of an allowed owner", [&] { test::WriteFile(ini, "[Connection]\nPort=8090\n"); }, {0, me}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.topic);
        // Removes a link itself and not its target, so each row starts with a free name.
        std::filesystem::remove_all(ini);
        test::WriteFile(victim, victimText);
        // A mode other than the 0600 of a written settings file, so a change of mode that went
        // through the link would show.
        ASSERT_EQ(::chmod(victim.c_str(), 0640), 0);
        r.prepare();
        struct stat before {};
        // lstat looks at the link itself, where stat would follow it to the victim. The inode kept
        // here tells later whether the name still leads to the same entry.
        ASSERT_EQ(::lstat(ini.c_str(), &before), 0);
        if (r.refusal.empty()) {
            ASSERT_NO_THROW(HLSetLoginPassword(ini, "NewSecret1", r.owners));
            EXPECT_EQ(HLDecryptPassword(IniReadVariant(ini, "Connection", "LoginPassword", Variant("")).AsString()),
                      "NewSecret1");
            EXPECT_EQ(IniReadVariant(ini, "Connection", "Port", Variant(0)).AsInteger(), 8090);
            struct stat after {};
            ASSERT_EQ(::lstat(ini.c_str(), &after), 0);
            // Writing into the existing file would keep its inode. A second name of another file
            // shares that inode, which is why writing in place could change the other file as
            // well.
            EXPECT_NE(after.st_ino, before.st_ino) << "a new file took the name";
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            EXPECT_EQ(after.st_mode & 07777, 0600u);
            EXPECT_TRUE(S_ISREG(after.st_mode));
        } else {
            try {
                HLSetLoginPassword(ini, "NewSecret1", r.owners);
                // Reached only when nothing was thrown. It records the failure and lets the
                // remaining checks and rows run.
                ADD_FAILURE() << "not refused";
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find(r.refusal), std::string::npos) << e.what();
            }
            struct stat after {};
            ASSERT_EQ(::lstat(ini.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino) << "left in place";
        }
        // Checked after every row, the successful one included: neither content nor mode of the
        // other file may change.
        EXPECT_EQ(test::ReadFile(victim), victimText);
        struct stat info {};
        ASSERT_EQ(::stat(victim.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        std::filesystem::remove_all(ini);
    }
}

// The firewall step of an installation: the rule for the settings file's port is added while the firewall blocks
// it and "Firewall hinz." is checked; a port that stays closed is the "Firewallfehler".
TEST(HLServiceFirewall, TheInstallationOpensTheServicesPortWhenAsked) {
    test::TempDir dir{"hlsvcfw"};
    const std::string ini = dir / "horasync.ini";
    // Without a settings file the rule falls back to port 8090, so the port can be opened before
    // the service has started for the first time.
    EXPECT_EQ(HLServiceFirewallRule(ini).Port, 8090) << "no settings file yet";
    test::WriteFile(ini, "[Connection]\r\nPort=8091\r\n");
    const THLFirewallRule rule = HLServiceFirewallRule(ini);
    EXPECT_EQ(rule.Port, 8091);
    EXPECT_EQ(rule.Name, "Horalog Zodazuravi");
    struct Case {
        const char* name;
        bool running, enabled, open, refuse, addRule;
        // In these cases blocksBefore is running and enabled and not open, hint is blocksBefore
        // and addRule, and ok is the opposite of blocksAfter. For "blocked, not asked" that gives
        // true, false, false, true: no change is made, and the port that stays closed is reported.
        bool blocksBefore, hint, ok, blocksAfter;
        std::vector<std::string> calls;
    };
    // The rule is removed before it is added, so a repeated installation does not pile up rules of
    // the same name.
    const std::vector<std::string> change = {"remove public 8091/tcp Horalog Zodazuravi",
                                             "add public 8091/tcp Horalog Zodazuravi"};
    const Case cases[] = {
        {"blocked, asked", true, true, false, false, true, true, true, true, false, change},
        {"blocked, not asked", true, true, false, false, false, true, false, true, true, {}},
        {"already open", true, true, true, false, true, false, false, true, false, {}},
        {"no firewall service", false, true, false, false, true, false, false, true, false, {}},
        {"firewall off", true, false, false, false, true, false, false, true, false, {}},
        {"the change refused", true, true, false, true, true, true, true, false, true, change},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THLFakeFirewall firewall;
        firewall.Running = c.running;
        firewall.Enabled = c.enabled;
        if (c.open) firewall.OpenPorts.push_back("public 8091/tcp");
        // The fake still records refused calls, so the last case expects the same change list as
        // the first, although the port stays closed.
        firewall.Refuse = c.refuse;
        EXPECT_EQ(HLServiceFirewallBlocks(firewall, rule), c.blocksBefore);
        std::vector<std::string> hints;
        const THLServiceActionResult r = HLServiceFirewallAfterInstall(
            firewall, rule, c.addRule, "/opt/horasync/horasyncsvc", [&](const std::string& h) { hints.push_back(h); });
        EXPECT_EQ(r.Ok, c.ok);
        EXPECT_EQ(hints.size(), c.hint ? 1u : 0u);
        if (c.hint) {
            EXPECT_EQ(hints[0], "Trage Dienst automatisch in die Firewall ein...\r\nName: Horalog Zodazuravi\r\n");
        }
        std::vector<std::string> calls;
        // Queries are recorded too and are left out here. rfind with position 0 tests whether the
        // call begins with the word.
        for (const std::string& call : firewall.Calls)
            if (call.rfind("add", 0) == 0 || call.rfind("remove", 0) == 0) calls.push_back(call);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(HLServiceFirewallBlocks(firewall, rule), c.blocksAfter);
        // The result depends on whether the port is still closed, not on whether a change was
        // tried, so the declined rule and the refused one give the same caption and text.
        if (!c.ok) {
            EXPECT_EQ(r.Caption, "Firewallfehler");
            EXPECT_NE(r.Text.find("\"/opt/horasync/horasyncsvc\"\r\n\r\nist nicht in der Firewall eingetragen."),
                      std::string::npos)
                << r.Text;
        }
    }
}
