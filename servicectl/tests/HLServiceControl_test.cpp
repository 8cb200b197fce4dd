// labels: unit
#include "servicectl/HLServiceControl.h"
#include "servicectl/tests/HLServiceControlTesting.h"

#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace hl;

namespace {

std::string HostName() {
    // Zeroed, and the call below gets one byte less than the size: gethostname need not end a name
    // it had to cut, so the last byte has to stay zero.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return host;
}

std::string Upper(std::string text) {
    // std::toupper is defined for unsigned char values and EOF only; a negative char passed
    // directly would be undefined behaviour.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

TEST(HLServiceControl, StateTexts) {
    // The index of a text is the number of its state, so the order here fixes the numbering that
    // callers compare with.
    const char* texts[] = {"SERVICE_NOT_FOUND",     "SERVICE_STOPPED", "SERVICE_START_PENDING",
                           "SERVICE_STOP_PENDING",  "SERVICE_RUNNING", "SERVICE_CONTINUE_PENDING",
                           "SERVICE_PAUSE_PENDING", "SERVICE_PAUSED"};
    for (int state = 0; state <= 7; ++state) EXPECT_EQ(HLServiceStateText(state), texts[state]);
    // Numbers outside 0 to 7, above as well as below, fall back to the text of state 0.
    EXPECT_EQ(HLServiceStateText(8), "SERVICE_NOT_FOUND");
    EXPECT_EQ(HLServiceStateText(-1), "SERVICE_NOT_FOUND");
}

// Local are the empty name, ".", "localhost" and the computer's own host name, the last two in any
// letter case and also behind two leading backslashes. The backslashes need a name after them:
// alone they are not local, although the empty name is. A trailing dot is not dropped, so
// "localhost." is refused.
TEST(HLServiceControl, OnlyThisComputerIsReached) {
    struct Row {
        std::string machine;
        bool local;
    } rows[] = {
        {"", true},
        {".", true},
        {"localhost", true},
        {"LocalHost", true},
        {"\\\\localhost", true},
        {HostName(), true},
        {Upper(HostName()), true},
        {"\\\\" + HostName(), true},
        {"\\\\", false},
        {"otherhost-that-is-not-this-one", false},
        {"\\\\fileserver", false},
        {"localhost.", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.machine);
        EXPECT_EQ(HLIsLocalMachine(r.machine), r.local);
    }
}

// An unknown state, a missing service, a failed query and another machine all answer
// kHLServiceNotFound, so a caller cannot tell them apart by the number. The pending and steady
// states keep numbers of their own.
TEST(HLServiceControl, ServiceGetStatusAnswersTheStateNumbers) {
    using S = THLServiceState;
    struct Row {
        const char* topic;
        bool installed, queryFails;
        S state;
        std::string machine;
        int status;
    } rows[] = {
        {"stopped", true, false, S::Stopped, "", kHLServiceStopped},
        {"start pending", true, false, S::StartPending, "", kHLServiceStartPending},
        {"stop pending", true, false, S::StopPending, "", kHLServiceStopPending},
        {"running", true, false, S::Running, "", kHLServiceRunning},
        {"paused", true, false, S::Paused, "", kHLServicePaused},
        {"unknown", true, false, S::Unknown, "", kHLServiceNotFound},
        {"not installed", false, false, S::Running, "", kHLServiceNotFound},
        {"query fails", true, true, S::Running, "", kHLServiceNotFound},
        {"other machine", true, false, S::Running, "\\\\fileserver", kHLServiceNotFound},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.topic);
        THLFakeServiceManager fake;
        THLScopedServiceManager scope(fake);
        // Without an entry in FServices the fake knows no such service, and the state column of
        // that row has no effect.
        if (r.installed) {
            auto& s = fake.FServices[kHLServiceName];
            s.States = {r.state};
            s.QueryFails = r.queryFails;
        }
        EXPECT_EQ(ServiceGetStatus(r.machine, kHLServiceName), r.status);
        // Another machine is turned away before the manager is asked, hence no call. For this
        // computer a single query has to do, even when it fails.
        EXPECT_EQ(fake.FCalls.size(), r.machine.empty() ? 1u : 0u);
    }
}

// Each accepted row goes through the whole life of a service: install, refused second install,
// uninstall, refused second uninstall. An empty description is replaced by the display name, so
// the manager gets a readable text either way.
TEST(HLServiceControl, InstallAndUninstallGoThroughTheServiceManager) {
    struct Row {
        const char* topic;
        std::string machine, account, displayname, description;
        THLServiceStartType startType;
        std::string shown; // the description the manager got
        bool ok;
    } rows[] = {
        {"as the control program installs it", "", "", kHLServiceDisplayName, kHLServiceDescription,
         THLServiceStartType::Automatic, kHLServiceDescription, true},
        {"display name only", "", "", kHLServiceDisplayName, "", THLServiceStartType::Manual, kHLServiceDisplayName,
         true},
        {"own account", "localhost", "horasync", kHLServiceDisplayName, "", THLServiceStartType::Automatic,
         kHLServiceDisplayName, true},
        {"other machine", "\\\\fileserver", "", kHLServiceDisplayName, "", THLServiceStartType::Automatic, "", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.topic);
        THLFakeServiceManager fake;
        THLScopedServiceManager scope(fake);
        EXPECT_EQ(ServiceInstall(r.machine, "/opt/horasync/horasyncsvc", kHLServiceName, r.startType, "geheim",
                                 r.account, r.displayname, r.description),
                  r.ok);
        // Another machine fails for both operations, and the empty call list proves that this
        // computer's manager was not touched instead.
        if (!r.ok) {
            EXPECT_TRUE(fake.FCalls.empty());
            EXPECT_FALSE(ServiceUninstall(r.machine, kHLServiceName));
            EXPECT_TRUE(fake.FCalls.empty());
            continue;
        }
        // at() throws when nothing was installed; operator[] would add an empty definition and
        // hide the reason.
        const THLServiceDefinition& d = fake.FInstalled.at(kHLServiceName);
        EXPECT_EQ(d.Name, kHLServiceName);
        EXPECT_EQ(d.Program, "/opt/horasync/horasyncsvc");
        EXPECT_EQ(d.Description, r.shown);
        EXPECT_EQ(d.Account, r.account);
        EXPECT_EQ(d.StartType, r.startType);
        // Installing does not start the service, not even with the automatic start type.
        EXPECT_EQ(ServiceGetStatus("", kHLServiceName), kHLServiceStopped);
        EXPECT_FALSE(
            ServiceInstall("", "/opt/horasync/horasyncsvc", kHLServiceName, r.startType, "", "", r.displayname))
            << "installed already";
        EXPECT_TRUE(ServiceUninstall(r.machine, kHLServiceName));
        // The first call removed the service, so the second finds nothing and says so.
        EXPECT_FALSE(ServiceUninstall(r.machine, kHLServiceName));
        EXPECT_EQ(ServiceGetStatus("", kHLServiceName), kHLServiceNotFound);
    }
}

// Uses the real systemd manager, but with a scripted systemctl and a temporary unit folder: the
// unit file is really written while no process is started.
TEST(HLServiceControl, InstallWritesTheSystemdUnit) {
    test::TempDir folder("hlunits");
    // The scripted runner keeps a reference to this list, so it must be declared before the
    // manager and outlive it.
    std::vector<std::vector<std::string>> calls;
    THLSystemdServiceManager systemd(test::ScriptedSystemctl(calls), folder.Path());
    THLScopedServiceManager scope(systemd);
    ASSERT_TRUE(ServiceInstall("", "/opt/horasync/horasyncsvc", kHLServiceName, THLServiceStartType::Automatic,
                               "geheim", "", kHLServiceDisplayName, kHLServiceDescription));
    std::ifstream in(folder / "HoralogWebserver.service");
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\nDescription=Horalog REST Zodazuravi for remote access to the Horalog database\n"),
              std::string::npos);
    EXPECT_NE(text.str().find("\nExecStart=\"/opt/horasync/horasyncsvc\"\n"), std::string::npos);
    EXPECT_EQ(text.str().find("geheim"), std::string::npos) << "the password is written nowhere";
    // The account argument was empty; the unit then names a default account instead of leaving
    // User= out, which systemd would take as root for a system service.
    EXPECT_NE(text.str().find("\nUser=horasync\n"), std::string::npos) << "the service's own account, never root";
    ASSERT_EQ(calls.size(), 2u);
    // The automatic start type shows as "enable". The "--" ends the options, so systemctl cannot
    // take the unit name for one.
    EXPECT_EQ(calls[1], (std::vector<std::string>{"systemctl", "enable", "--", "HoralogWebserver.service"}));

    // Refused because ExecStart is built from this path, and the manager wants it absolute.
    EXPECT_FALSE(ServiceInstall("", "horasyncsvc", "Other", THLServiceStartType::Automatic, "", "", "x"))
        << "a relative program path";
    EXPECT_TRUE(ServiceUninstall("", kHLServiceName));
    EXPECT_FALSE(std::filesystem::exists(folder / "HoralogWebserver.service"));
}

TEST(HLServiceControl, RemoteDrives) {
    struct Type {
        // Values such as 0xFF534D42 do not fit into a signed 32-bit number, hence the unsigned
        // type.
        unsigned long type;
        bool network;
    } types[] = {
        {0x6969, true},  {0xFF534D42, true},  {0xFE534D42, true},  {0x517B, true},      {0x01021997, true},
        {0xEF53, false}, {0x01021994, false}, {0x9123683E, false}, {0x58465342, false}, {0x65735546, false},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        EXPECT_EQ(HLIsNetworkFileSystemType(t.type), t.network);
    }

    // Paths need not exist: a missing, a relative and an empty one all answer false, so a target
    // can be checked before anything is copied there. Two leading backslashes make a path remote.
    // The rows for "/" and the temporary folder hold only where both lie on a local file system.
    test::TempDir folder("hlremote");
    struct Row {
        std::string path;
        bool remote;
    } rows[] = {
        {"/", false},
        {folder.Path(), false},
        {folder / "not/there/yet/horasyncsvc", false},
        {"relative/horasyncsvc", false},
        {"", false},
        {"\\\\fileserver\\share\\horasyncsvc", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        EXPECT_EQ(IsRemoteDrive(r.path), r.remote);
    }
}

// The value behind "Password=" or "Pwd=" is replaced up to the next ";" or the end of the text,
// with one star per character; the key is found in any letter case and stays as written. The
// umlaut row has four bytes but three characters, so three stars. A line break does not end the
// value: "geheim" (6), the break (2) and "User=sa" (7) give the 15 stars. An empty value stays
// empty.
TEST(HLServiceControl, HidePasswordInConnectionString) {
    struct Row {
        std::string text, shown;
    } rows[] = {
        {"Server=db;Password=geheim;User=sa", "Server=db;Password=******;User=sa"},
        {"Server=db;PWD=geheim;User=sa", "Server=db;PWD=******;User=sa"},
        {"server=db;PASSWORD=ab", "server=db;PASSWORD=**"},
        {"Password=;User=sa", "Password=;User=sa"},
        {"Password=a;Pwd=bc;x", "Password=*;Pwd=**;x"},
        {"Pwd=bc;Password=a", "Pwd=**;Password=*"},
        {"Password=a;Password=b", "Password=*;Password=b"},
        {"Password=g\xC3\xA4h;x", "Password=***;x"},
        {"Server=db\r\nPassword=geheim\r\nUser=sa", "Server=db\r\nPassword=" + std::string(15, '*')},
        {"Password = x;y", "Password = x;y"},
        {"Server=db", "Server=db"},
        {"", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(HidePasswordInConnectionString(r.text), r.shown);
    }
}
