// labels: unit
// Installing and removing a service: the unit file names, the unit text and the systemd installer working on a
// temporary unit folder with a scripted systemctl.
#include "platform/HLServiceManager.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace hl;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

THLServiceDefinition Definition() {
    THLServiceDefinition d;
    d.Name = "HoralogWebserver";
    d.Program = "/opt/hora sync/horasyncsvc";
    d.Description = "Horalog REST Zodazuravi for remote access to the Horalog database";
    return d;
}

// systemctl as a script: every call is kept; a call whose verb is in failing exits with 1.
struct ScriptedSystemctl {
    std::vector<std::vector<std::string>> calls;
    std::vector<std::string> failing;

    THLProcessRunner Runner() {
        return [this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            THLProcessResult run;
            run.Started = run.Finished = true;
            bool fails = argv.size() > 1 && std::find(failing.begin(), failing.end(), argv[1]) != failing.end();
            run.ExitCode = fails ? 1 : 0;
            if (fails) run.ErrorOutput = "Access denied\n";
            return run;
        };
    }
};

using Argv = std::vector<std::string>;
const Argv kReload{"systemctl", "daemon-reload"};
const Argv kEnable{"systemctl", "enable", "--", "HoralogWebserver.service"};
const Argv kDisable{"systemctl", "disable", "--", "HoralogWebserver.service"};

} // namespace

TEST(HLServiceUnit, UnitFileNamesAndAccounts) {
    struct Row {
        std::string service, unitFile;
    } names[] = {
        {"HoralogWebserver", "HoralogWebserver.service"},
        {"HoralogWebserver.service", "HoralogWebserver.service"},
        {"hora_sync-1", "hora_sync-1.service"},
        {".service", ""},
        {"getty@tty1.service", ""},
        {"backup.timer", ""},
        {"a.b", ""},
        {"", ""},
        {"--now", ""},
        {"a/b", ""},
        {"a b", ""},
    };
    for (const auto& r : names) {
        SCOPED_TRACE(r.service);
        EXPECT_EQ(HLServiceUnitFileName(r.service), r.unitFile);
    }
    struct Account {
        std::string name;
        bool valid;
    } accounts[] = {
        {"horasync", true}, {"_hl", true},   {"hl-sync2", true}, {std::string(32, 'a'), true},
        {"", false},        {"Root", false}, {"1user", false},   {std::string(33, 'a'), false},
        {"a b", false},     {"a\nb", false}, {"-x", false},      {"a:b", false},
    };
    for (const auto& a : accounts) {
        SCOPED_TRACE(a.name);
        EXPECT_EQ(HLIsValidServiceAccount(a.name), a.valid);
    }
}

TEST(HLServiceUnit, UnitTextRunsTheProgramAndShowsTheDescription) {
    EXPECT_EQ(HLSystemdUnitText(Definition()),
              "[Unit]\n"
              "Description=Horalog REST Zodazuravi for remote access to the Horalog database\n"
              "Wants=network-online.target\n"
              "After=network-online.target\n"
              "\n"
              "[Service]\n"
              "Type=simple\n"
              "ExecStart=\"/opt/hora sync/horasyncsvc\"\n"
              "User=horasync\n"
              "NotifyAccess=main\n"
              "KillSignal=SIGTERM\n"
              "TimeoutStopSec=30\n"
              "LimitNOFILE=32768\n"
              "NoNewPrivileges=yes\n"
              "ProtectSystem=strict\n"
              "ReadWritePaths=\"/opt/hora sync\"\n"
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

TEST(HLServiceUnit, UnitTextWritesValuesLiterallyOrRefusesThem) {
    struct Row {
        const char* topic;
        std::string program, description, account;
        std::string line; // expected in the text; empty: refused
        std::string writable = {};
    } rows[] = {
        {"specifiers and variables", "/opt/100%/$HOME/svc", "Sync 100%", "", "ExecStart=\"/opt/100%%/$$HOME/svc\"\n"},
        {"quotes and backslashes", "/opt/a\"b\\c", "x", "", "ExecStart=\"/opt/a\\\"b\\\\c\"\n"},
        {"description specifiers", "/p", "Sync 100%", "", "Description=Sync 100%%\n"},
        {"no description", "/p", "", "", "Description=HoralogWebserver\n"},
        {"account", "/p", "x", "sync-user", "User=sync-user\n"},
        {"no account: the service's own", "/p", "x", "", "User=horasync\n"},
        {"never root", "/p", "x", "root", ""},
        {"umlauts", "/opt/d\xC3\xA4mon",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         "", "ExecStart=\"/opt/d\xC3\xA4mon\"\n"},
        {"relative program", "horasyncsvc", "x", "", ""},
        {"empty program", "", "x", "", ""},
        {"line break in program", "/p\nExecStartPre=/bin/sh", "x", "", ""},
        {"line break in description", "/p", "x\n[Service]", "", ""},
        {"carriage return", "/p", "x\ry", "", ""},
        {"continued line", "/p", "x\\", "", ""},
        {"bad account", "/p", "x", "root\nGroup=wheel", ""},
        {"writable folder", "/opt/h/svc", "x", "horasync", "ReadWritePaths=\"/opt/h\"\n", "/opt/h"},
        {"writable folder quoted", "/p", "x", "", "ReadWritePaths=\"/opt/a \\\"b\\\" 100%%\"\n", "/opt/a \"b\" 100%"},
        {"below a home folder", "/home/anna/hs/svc", "x", "", "ProtectHome=read-only\n", "/home/anna/hs"},
        {"relative writable folder", "/p", "x", "", "", "data"},
        {"line break in writable folder", "/p", "x", "", "", "/opt/h\nReadWritePaths=/"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.topic);
        THLServiceDefinition d = Definition();
        d.Program = r.program;
        d.Description = r.description;
        d.Account = r.account;
        d.WritableFolder = r.writable;
        std::string error;
        const std::string text = HLSystemdUnitText(d, &error);
        if (r.line.empty()) {
            EXPECT_EQ(text, "");
            EXPECT_FALSE(error.empty());
        } else {
            EXPECT_NE(text.find(r.line), std::string::npos) << text;
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 28) << "no extra lines";
        }
    }
    THLServiceDefinition bad = Definition();
    bad.Name = "getty@tty1";
    EXPECT_EQ(HLSystemdUnitText(bad), "");
}

TEST(HLServiceUnit, SystemdInstallWritesTheUnitAndReloads) {
    struct Row {
        const char* topic;
        THLServiceStartType startType;
        std::vector<std::string> failing;
        bool ok, fileLeft;
        std::vector<Argv> calls;
    } rows[] = {
        {"automatic", THLServiceStartType::Automatic, {}, true, true, {kReload, kEnable}},
        {"manual", THLServiceStartType::Manual, {}, true, true, {kReload}},
        {"disabled", THLServiceStartType::Disabled, {}, true, true, {kReload}},
        {"reload fails", THLServiceStartType::Automatic, {"daemon-reload"}, false, false, {kReload}},
        {"enable fails", THLServiceStartType::Automatic, {"enable"}, false, false, {kReload, kEnable, kReload}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.topic);
        test::TempDir folder("hlunits");
        ScriptedSystemctl systemctl;
        systemctl.failing = r.failing;
        THLSystemdServiceManager manager(systemctl.Runner(), folder.Path());
        EXPECT_EQ(manager.UnitFolder(), folder.Path());
        THLServiceDefinition d = Definition();
        d.StartType = r.startType;
        THLServiceResult done = manager.Install(d);
        EXPECT_EQ(done.Ok, r.ok) << done.Error;
        EXPECT_EQ(systemctl.calls, r.calls);
        const std::string path = folder / "HoralogWebserver.service";
        EXPECT_EQ(std::filesystem::exists(path), r.fileLeft);
        if (r.fileLeft) {
            EXPECT_EQ(ReadText(path), HLSystemdUnitText(d));
            struct stat info {};
            ASSERT_EQ(::stat(path.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0644u);
        } else {
            EXPECT_EQ(done.Error, "Access denied");
        }
    }
}

TEST(HLServiceUnit, SystemdInstallNeverReplacesAUnitAndRefusesBadValues) {
    test::TempDir folder("hlunits");
    ScriptedSystemctl systemctl;
    THLSystemdServiceManager manager(systemctl.Runner(), folder.Path());
    const std::string path = folder / "HoralogWebserver.service";
    { std::ofstream(path) << "[Unit]\nDescription=someone else's\n"; }
    THLServiceResult done = manager.Install(Definition());
    EXPECT_FALSE(done.Ok);
    EXPECT_NE(done.Error.find("exists"), std::string::npos);
    EXPECT_EQ(ReadText(path), "[Unit]\nDescription=someone else's\n");

    THLServiceDefinition bad = Definition();
    bad.Name = "other";
    bad.Program = "relative/svc";
    EXPECT_FALSE(manager.Install(bad).Ok);
    EXPECT_FALSE(std::filesystem::exists(folder / "other.service"));

    THLSystemdServiceManager missingFolder(systemctl.Runner(), folder / "missing");
    EXPECT_FALSE(missingFolder.Install(Definition()).Ok);
    EXPECT_TRUE(systemctl.calls.empty()) << "nothing reaches systemctl";
}

TEST(HLServiceUnit, SystemdUninstallRemovesTheUnit) {
    test::TempDir folder("hlunits");
    ScriptedSystemctl systemctl;
    systemctl.failing = {"disable"}; // a unit that was never enabled
    THLSystemdServiceManager manager(systemctl.Runner(), folder.Path());
    ASSERT_TRUE(manager.Install(Definition()).Ok);
    systemctl.calls.clear();

    EXPECT_TRUE(manager.Uninstall("HoralogWebserver").Ok);
    EXPECT_FALSE(std::filesystem::exists(folder / "HoralogWebserver.service"));
    EXPECT_EQ(systemctl.calls, (std::vector<Argv>{kDisable, kReload}));

    systemctl.calls.clear();
    THLServiceResult again = manager.Uninstall("HoralogWebserver");
    EXPECT_FALSE(again.Ok);
    EXPECT_NE(again.Error.find("not found"), std::string::npos);
    EXPECT_FALSE(manager.Uninstall("../HoralogWebserver").Ok);
    EXPECT_FALSE(manager.Uninstall("").Ok);
    EXPECT_TRUE(systemctl.calls.empty());
}

TEST(HLServiceUnit, FakeInstallsAndRemovesServices) {
    THLFakeServiceManager fake;
    EXPECT_TRUE(fake.Query("HoralogWebserver").NotInstalled);
    EXPECT_TRUE(fake.Install(Definition()).Ok);
    EXPECT_EQ(fake.FInstalled.at("HoralogWebserver").Program, "/opt/hora sync/horasyncsvc");
    EXPECT_EQ(fake.Query("HoralogWebserver").State, THLServiceState::Stopped);
    EXPECT_FALSE(fake.Install(Definition()).Ok) << "exists already";
    EXPECT_TRUE(fake.Uninstall("HoralogWebserver").Ok);
    EXPECT_FALSE(fake.Uninstall("HoralogWebserver").Ok);
    EXPECT_TRUE(fake.FInstalled.empty());
    fake.FInstallError = "Access denied";
    EXPECT_EQ(fake.Install(Definition()).Error, "Access denied");
    EXPECT_EQ(fake.FCalls,
              (std::vector<std::string>{"query HoralogWebserver", "install HoralogWebserver", "query HoralogWebserver",
                                        "install HoralogWebserver", "uninstall HoralogWebserver",
                                        "uninstall HoralogWebserver", "install HoralogWebserver"}));
}
