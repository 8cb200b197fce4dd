/*
 * Checks the system functions that read the program's surroundings: switches, environment,
 * processes, user, network address and language. Switches are tested in two forms, from a list of
 * parameters and from one command line text, which follow different rules. Environment and home
 * folder are replaced for the length of a test and put back by scope objects. Process and user
 * checks compare with what the system reports about the running test program itself.
 */
#include "core/qdFuncsSystem.h"

#include "core/HLException.h"
#include "core/qdFuncsFiles.h"
#include "platform/HLFolders.h"
#include "tests/support/HLTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace hl;
using hl::test::ScopedEnv;

TEST(qdFuncsSystem, SwitchesInTheProgramParameters) {
    using Params = std::vector<std::string>;
    // Switch names ignore case, may start with "-", "/" or "\" and take a value after "=" or ":".
    // A switch without a separator gives "TRUE", one with nothing after it gives an empty text,
    // which looks the same as a missing switch. Values are cut to 255 characters.
    struct Row {
        std::string name;
        Params params;
        std::string expected;
    } rows[] = {
        {"LocalID", {"/LocalID=1031"}, "1031"},
        {"LocalID", {"-localid:1031"}, "1031"},
        {"localid", {"\\LOCALID=1031"}, "1031"},
        {"dev", {"-dev"}, "TRUE"},
        {"DEV", {"/dev"}, "TRUE"},
        {"dev", {"\\Dev"}, "TRUE"},
        {"dev", {"\"-dev\""}, "TRUE"},
        // The first parameter that begins with the switch decides, also when it continues otherwise.
        {"dev", {"-devmode", "-dev"}, ""},
        {"dev", {"file.txt", "dev", "+dev", "-dev"}, "TRUE"},
        {"pa", {"-pa=\"C:/Mit Blank\""}, "C:/Mit Blank"},
        {"pa", {"-pa="}, ""},
        {"pa", {"-pa:x=y"}, "x=y"},
        {"tracesql", {}, ""},
        {"x", {"-x=" + std::string(300, 'v')}, std::string(255, 'v')},
        {"", {"-", "-x"}, ""},
        {"x", {"-"}, ""},
    };
    for (const auto& r : rows) {
        // Some rows have no parameters, so the first one is read only after a check.
        SCOPED_TRACE(r.name + " in " + (r.params.empty() ? std::string() : r.params[0]));
        EXPECT_EQ(GetCommandLineSwitchOf(r.name, r.params), r.expected);
    }
    // This test program is started without the switch.
    EXPECT_EQ(GetCommandLineSwitch("nodrivercheck"), "");
    EXPECT_FALSE(HasProgramSwitch("nodrivercheck"));
}

TEST(qdFuncsSystem, SwitchesInACommandLineText) {
    // The command line may begin with the program's own path, quoted or not, as the first three
    // rows show.
    const std::string program = GetProgramFileName();
    // Unlike in the parameter list, "-pa=" counts as set here, and "-pause" does not hide a later
    // "-pa". Quotes may enclose the value or the whole switch, and blanks inside them do not end
    // it.
    struct Row {
        std::string name, commandLine, expected;
    } rows[] = {
        {"pa", "\"" + program + "\" -pa", "TRUE"},
        {"pa", program + " -pa", "TRUE"},
        {"pa", "\"" + program + "\" /PA=12", "12"},
        {"LocalID", "-localid:1031", "1031"},
        {"LocalID", "x \\LocalID=\"10 31\"", "10 31"},
        {"LocalID", "\"-LocalID=10 31\"", "10 31"},
        {"pa", "-pa=", "TRUE"},
        {"pa", "-pause -pa", "TRUE"}, // keys must equal the name
        {"pa", "pa -pax=1", ""},
        {"pa", "", ""},
        {"a", "-a:b=c", ""}, // "=" decides when it gives a value: the key is "a:b"
        {"a:b", "-a:b=c", "c"},
        {"create", "/create  \t -x", "TRUE"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.commandLine);
        EXPECT_EQ(GetCommandLineSwitchFromText(r.name, r.commandLine), r.expected);
        // A switch is present exactly when its text is not empty, so the two functions must not
        // drift apart.
        EXPECT_EQ(HasCommandLineSwitch(r.name, r.commandLine), !r.expected.empty());
    }
}

TEST(qdFuncsSystem, EnvironmentWithTheHomeFolders) {
    THLFakeFolders fake;
    fake.FHome = "/home/Anna";
    THLScopedFolders scope(fake);
    const char* savedDrive = std::getenv("HOMEDRIVE");
    const char* savedPath = std::getenv("HOMEPATH");
    // The rows expect values made up from the home folder. Variables that are really set would
    // take precedence and spoil them, so the test stops here.
    ASSERT_EQ(savedDrive, nullptr);
    ASSERT_EQ(savedPath, nullptr);
    const ScopedEnv value("HL_TEST_VALUE", "Wert mit Blank");
    struct Row {
        std::string name, expected;
    } rows[] = {
        {"HL_TEST_VALUE", "Wert mit Blank"},
        {"HL_TEST_UNSET_VARIABLE", ""},
        {"HOMEDRIVE", ""},
        {"HOMEPATH", "/home/Anna"},
        {"", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(GetEnvironmentVariableText(r.name), r.expected);
    }
    // Programs join the two variables to get the home folder; the empty drive keeps the joined
    // path correct.
    EXPECT_EQ(GetEnvironmentVariableText("HOMEDRIVE") + GetEnvironmentVariableText("HOMEPATH"), "/home/Anna");
    const ScopedEnv path("HOMEPATH", "/set/explicitly");
    EXPECT_EQ(GetEnvironmentVariableText("HOMEPATH"), "/set/explicitly");
}

TEST(qdFuncsSystem, URLEncode) {
    // Text is encoded byte by byte in UTF-8, so "ü" becomes %C3%BC. The slash and "?" are encoded
    // as well, which suits a single value but not a whole address. As "%" itself becomes %25,
    // encoding twice changes the result.
    struct Row {
        std::string text, expected;
    } rows[] = {
        {"abc-XYZ_0.9~", "abc-XYZ_0.9~"},
        {"a b&c=d/e?f", "a%20b%26c%3Dd%2Fe%3Ff"},
        {"Grüße", "Gr%C3%BC%C3%9Fe"},
        {"100%", "100%25"},
        {"", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(URLEncode(r.text), r.expected);
    }
}

TEST(qdFuncsSystem, ProcessesUserAndMachine) {
    // The entry put in beforehand shows that new entries are appended, so a caller reusing a list
    // has to empty it first.
    std::vector<TProcessListEntry> list{{"vorher", -1}};
    ASSERT_TRUE(GetProcessList(list, false));
    EXPECT_EQ(list.front().Name, "vorher"); // the list is not emptied
    const std::string program = GetProgramFileName();
    // If there were no slash, rfind would give npos, and adding 1 wraps to 0, which takes the
    // whole name.
    const std::string fileName = program.substr(program.rfind('/') + 1);
    auto self = std::find_if(list.begin(), list.end(), [](const auto& e) { return e.ProcessId == ::getpid(); });
    // Must hold before the iterator is used. The flag decides the form of the name: false gives
    // the bare file name, true the full path.
    ASSERT_NE(self, list.end());
    EXPECT_EQ(self->Name, fileName);

    std::vector<TProcessListEntry> full;
    ASSERT_TRUE(GetProcessList(full, true));
    self = std::find_if(full.begin(), full.end(), [](const auto& e) { return e.ProcessId == ::getpid(); });
    ASSERT_NE(self, full.end());
    EXPECT_EQ(self->Name, program);

    EXPECT_EQ(GetProcessImagePath(::getpid()), program);
    EXPECT_THROW(GetProcessImagePath(0), Exception);
    EXPECT_THROW(GetProcessImagePath(-5), Exception);

    EXPECT_FALSE(GetWindowsUserName().empty());
    EXPECT_FALSE(GetComputer().empty());
    EXPECT_EQ(IsUserAdmin(), ::geteuid() == 0);
    EXPECT_EQ(GetAdminElevationState() == 2, ::geteuid() == 0);

    const std::string first = GetLocalIPAddress(false);
    const std::string all = GetLocalIPAddress(true);
    ASSERT_FALSE(first.empty());
    // Searching backwards from position 0 tests whether the list begins with the single address.
    EXPECT_EQ(all.rfind(first, 0), 0u);
    EXPECT_EQ(std::count(first.begin(), first.end(), '.'), 3);
}

TEST(qdFuncsSystem, SystemLanguageName) {
    struct Row {
        std::string lang, expected;
        int id;
    } rows[] = {
        {"de_DE.UTF-8", "Deutsch (Deutschland)", 1031},
        {"de_AT", "Deutsch (Österreich)", 3079},
        {"fr_FR.UTF-8@euro", "français (France)", 1036},
        {"C", "", 0},
        {"", "", 0},
    };
    // Both variables take precedence over LANG, so they are removed for the test; otherwise the
    // rows would have no effect.
    const ScopedEnv all("LC_ALL", std::nullopt);
    const ScopedEnv messages("LC_MESSAGES", std::nullopt);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.lang);
        const ScopedEnv lang("LANG", r.lang);
        // Encoding and modifier after the country are ignored. "C" and an empty value name no
        // language and give an empty text and 0.
        EXPECT_EQ(GetSystemLanguageName(), r.expected);
        EXPECT_EQ(GetSystemLanguageId(), r.id);
    }
}
