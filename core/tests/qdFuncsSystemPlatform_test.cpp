// The system functions answered by this platform: accounts, version tests, mail, office programs, telephony.
#include "core/qdFuncsSystem.h"

#include "platform/HLShellOpen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace hl {
namespace {

TEST(qdFuncsSystemPlatform, VersionTestsAnswerForTheCurrentGeneration) {
    struct Case {
        const char* Name;
        // A plain function pointer suffices, because lambdas without captures convert to it; they
        // supply the arguments for functions that take some.
        bool (*Test)();
        bool Expected;
    } cases[] = {
        {"NT 3", IsWinNT3, false},
        {"NT 4", IsWinNT4, false},
        {"2000", IsWin2000, false},
        {"XP", IsWinXP, false},
        {"XP or later", IsWinXPOrLater, true},
        {"Vista or later", IsWinVistaOrLater, true},
        {"7", IsWindows7, false},
        {"11", IsWindows11, false},
        {"32 on 64 bits", IsWow64, false},
        {"privileges", [] { return SetPrivilege("SeShutdownPrivilege", true); }, false},
        {"ending the session", [] { return ExitWindowsWithPrivilege(0); }, false},
        {"remote control", IsRemoteControl, false},
        {"component identifiers", [] { return ProgIDExists("Excel.Application.15"); }, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Test(), c.Expected) << c.Name;
    EXPECT_EQ(GetWindowsVersionNumber(), 1000);
    EXPECT_EQ(GetExcelVersion(), 0);
    EXPECT_EQ(GetWindowProcessName(1), "");
    EXPECT_EQ(HLLockWorkstationCommand(), (std::vector<std::string>{"loginctl", "lock-session"}));
}

TEST(qdFuncsSystemPlatform, AccountIdentifiers) {
    // The system may reuse this record on a later account lookup, so the name is passed on at once
    // and not needed afterwards.
    const passwd* me = getpwuid(getuid());
    ASSERT_NE(me, nullptr);
    // The starting text shows that a successful call overwrites it; a failed one must leave it
    // empty, as checked further down.
    std::string sid = "x";
    EXPECT_EQ(LookupAccountSid("", me->pw_name, sid), 0);
    EXPECT_EQ(sid, "S-1-22-1-" + std::to_string(getuid()));
    EXPECT_EQ(LookupAccountSid("", "root", sid), 0);
    EXPECT_EQ(sid, "S-1-22-1-0");
    EXPECT_EQ(LookupAccountSid("", "kein-solches-konto", sid), 1332);
    EXPECT_EQ(sid, "");
    EXPECT_EQ(LookupAccountSid("anderer-rechner.example", "root", sid), 1332);
}

TEST(qdFuncsSystemPlatform, MailAndTelephony) {
    // Both texts start filled, so the check proves that a failed call clears them.
    std::string server = "s", address = "a";
    EXPECT_FALSE(GetDefaultMailAccount(server, address));
    EXPECT_EQ(server + address, "");
    // Without the desktop's tools no mail program is known.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The old value was copied first, since setenv may invalidate the pointer from getenv. The
    // check in between must not abort the test, or PATH would stay changed.
    setenv("PATH", "/nonexistent", 1);
    EXPECT_EQ(GetDefaultMailClient(), "");
    setenv("PATH", path.c_str(), 1);

    THLFakeShellOpen shell;
    HLSetShell(&shell);
    // Outer blanks are trimmed and inner ones stay. A number of blanks alone is refused before the
    // shell is asked, so it is missing from the list below.
    EXPECT_TRUE(DialNumber(" +49 89 123456 "));
    EXPECT_FALSE(DialNumber("  "));
    shell.FOpenResult = false;
    EXPECT_FALSE(DialNumber("110"));
    // The shell is a local object and has to be taken out before it goes out of scope.
    HLSetShell(nullptr);
    EXPECT_EQ(shell.FOpened, (std::vector<std::string>{"tel:+49 89 123456", "tel:110"}));
}

} // namespace
} // namespace hl
