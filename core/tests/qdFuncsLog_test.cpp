#include "core/HLClock.h"
#include "core/HLFormatSettings.h"
#include "core/HLFuncsLog.h"
#include "core/qdFuncsLog.h"
#include "platform/HLFolders.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

using namespace hl;
using hl::test::ReadFile;
using hl::test::ScopedTimeZone;
namespace fs = std::filesystem;

namespace {

// A fresh temporary folder per test, the log folder setting pointing into it and the indentation at 0.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(fRoot + "/appdata");
        fs::create_directories(fRoot + "/bin");
        fFolders.FProgramFile = fRoot + "/bin/horasync";
        fFolders.FLocalAppData = fRoot + "/appdata";
        fFolders.FTemp = fRoot;
        fScopedFolders = std::make_unique<THLScopedFolders>(fFolders);
        UseLogFolder(fRoot + "/");
        HLLogIndent = 0;
        HLDebugLogEnabled = false;
    }
    void TearDown() override {
        SetLogFileLimit(kLogFileDefaultMaxBytes, kLogFileDefaultKept);
        SetLogUserSettingReader({});
        fScopedFolders.reset();
        HLLogIndent = 0;
        HLDebugLogEnabled = false;
    }
    void UseLogFolder(const std::string& value) {
        SetLogUserSettingReader([value](const std::string& section, const std::string& name, const std::string&) {
            return section == "Configuration" && name == "Logfilepath" ? value : std::string("wrong key");
        });
    }
    static std::string ProgramStem() { return "horasync"; }
    hl::test::TempDir fDir{"hl_log_test_"};
    const std::string fRoot = fDir.Path();
    THLFakeFolders fFolders;
    std::unique_ptr<THLScopedFolders> fScopedFolders;
};

std::string LoginName() {
    return getpwuid(getuid())->pw_name;
}

Clock::TimePoint At(int y, unsigned m, unsigned d, int h, int n, int s) {
    using namespace std::chrono;
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{n} + seconds{s};
}

} // namespace

TEST_F(LogTest, FileNameAndFolderTable) {
    fs::create_directories(fRoot + "/logs");
    fs::create_directories(fRoot + "/parent");
    std::ofstream(fRoot + "/afile") << "x";
    const std::string appData = fRoot + "/appdata/";
    const std::string stem = ProgramStem();
    struct Row {
        std::string setting; // value of "Logfilepath"
        std::string expectedFolder;
        bool created; // the folder did not exist before
    } rows[] = {
        {fRoot + "/logs/", fRoot + "/logs/", false},
        {fRoot + "/logs//", fRoot + "/logs/", false},          // exactly one trailing slash
        {fRoot + "/parent/new", fRoot + "/parent/new/", true}, // parent probed, folder created
        {fRoot + "/missing/", appData, false},                 // folder itself probed: missing
        {fRoot + "/a/b/c", appData, false},                    // parent missing
        {fRoot + "/afile/", appData, false},                   // a file where the folder should be
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.setting);
        UseLogFolder(row.setting);
        EXPECT_EQ(GetLogFileName(), row.expectedFolder + stem + ".log");
        EXPECT_TRUE(fs::is_directory(row.expectedFolder));
        EXPECT_FALSE(fs::exists(row.expectedFolder + "checkwriteaccess.txt")); // the probe cleans up
    }
    EXPECT_FALSE(fs::exists(fRoot + "/missing"));
}

TEST_F(LogTest, WithoutSettingTheLogLiesBesideTheProgram) {
    const std::string expected = fRoot + "/bin/horasync.log";
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        if (installed) {
            // A reader that gives the default, as the per-user store does when nothing is stored.
            SetLogUserSettingReader(
                [](const std::string&, const std::string&, const std::string& fallback) { return fallback; });
        } else {
            SetLogUserSettingReader({});
        }
        EXPECT_EQ(GetLogFileName(), expected);
    }
}

TEST_F(LogTest, UnwritableProgramFolderFallsBackToLocalAppData) {
    SetLogUserSettingReader({});
    fFolders.FProgramFile = fRoot + "/gone/horasync"; // the probe cannot write there
    EXPECT_EQ(GetLogFileName(), fRoot + "/appdata/horasync.log");
}

TEST_F(LogTest, ReadOnlyFolderFallsBackToLocalAppData) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    fs::create_directories(fRoot + "/ro");
    fs::permissions(fRoot + "/ro", fs::perms::owner_read | fs::perms::owner_exec);
    UseLogFolder(fRoot + "/ro/");
    EXPECT_EQ(GetLogFileName(), fRoot + "/appdata/" + ProgramStem() + ".log");
}

// The write probe creates and removes a file in the folder: done for every line it would touch the folder each
// time. Once the log file is there, further lines only append to it; a folder that turns read-only is noticed by
// the first line that cannot be written, and the next line goes to the fallback folder.
TEST_F(LogTest, TheFolderIsProbedOnceNotForEveryLine) {
    fs::create_directories(fRoot + "/once");
    UseLogFolder(fRoot + "/once/");
    ASSERT_EQ(WriteLogLine("first"), 0);
    // Every file made in the folder from here on is seen.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, (fRoot + "/once").c_str(), IN_CREATE), 0);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(WriteLogLine("line " + std::to_string(i)), 0);
    alignas(inotify_event) char events[4096];
    const ssize_t read = ::read(watch, events, sizeof events);
    ::close(watch);
    EXPECT_EQ(read, -1) << "files were made in the log folder";
    EXPECT_NE(ReadFile(fRoot + "/once/" + ProgramStem() + ".log").find("line 19"), std::string::npos);

    if (geteuid() == 0) return; // the superuser writes into read-only folders
    fs::remove(fRoot + "/once/" + ProgramStem() + ".log");
    fs::permissions(fRoot + "/once", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NE(WriteLogLine("lost"), 0);
    EXPECT_EQ(WriteLogLine("moved"), 0);
    EXPECT_NE(ReadFile(fRoot + "/appdata/" + ProgramStem() + ".log").find("moved"), std::string::npos);
    fs::permissions(fRoot + "/once", fs::perms::owner_all);
}

TEST_F(LogTest, DatePartsTable) {
    ScopedTimeZone tz("UTC");
    ScopedFixedClock clock(At(2026, 3, 7, 23, 59, 59));
    const std::string prefix = fRoot + "/" + ProgramStem();
    struct Row {
        LogDatePart part;
        std::string expected;
    } rows[] = {
        {LogDatePart::None, prefix + ".log"},
        {LogDatePart::Day, prefix + " 2026-03-07.log"},
        {LogDatePart::Month, prefix + " 2026-03.log"},
        {LogDatePart::Year, prefix + " 2026.log"},
    };
    for (const Row& row : rows) EXPECT_EQ(GetLogFileName(row.part), row.expected);
}

TEST_F(LogTest, LinesAndIndentationTable) {
    ScopedTimeZone tz("UTC");
    ScopedFixedClock clock(At(2026, 12, 16, 17, 5, 9));
    const std::string stamp = "16.12.2026 17:05:09 " + LoginName() + ": ";
    struct Row {
        std::string text;
        int mode;
        std::string expectedLine; // without stamp and line end
        int indentAfter;
    } rows[] = {
        {"Updated Database Patchlevel from 92 to 93.", 0, "Updated Database Patchlevel from 92 to 93.", 0},
        {"closing nothing END", 2, "closing nothing END", 0}, // never below 0
        {"ReadConfig() - START", 1, "ReadConfig() - START", 3},
        {"one", 0, "   one", 3},
        {"Prüfung – ü", 0, "   Prüfung – ü", 3}, // UTF-8 passes through unchanged
        {"inner START", 1, "   inner START", 6},
        {"three", 0, "      three", 6},
        {"inner END", 2, "   inner END", 3}, // written at the outer indentation
        {"ReadConfig() - END", 2, "ReadConfig() - END", 0},
        {"after", 0, "after", 0},
    };
    std::string expected;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        HLWriteLogLine(row.text, row.mode);
        EXPECT_EQ(HLLogIndent.load(), row.indentAfter);
        expected += stamp + row.expectedLine + "\r\n";
    }
    EXPECT_EQ(ReadFile(fRoot + "/" + ProgramStem() + ".log"), expected);
}

TEST_F(LogTest, ANegativeIndentIsTreatedAsZero) {
    ScopedTimeZone tz("UTC");
    ScopedFixedClock clock(At(2026, 12, 16, 17, 5, 9));
    const std::string stamp = "16.12.2026 17:05:09 " + LoginName() + ": ";
    struct Row {
        int indentBefore;
        int mode;
        std::string expectedLine;
        int indentAfter;
    } rows[] = {{-3, 0, "plain", 0}, {-6, 1, "START", 3}, {-3, 2, "END", 0}};
    std::string expected;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expectedLine);
        HLLogIndent = row.indentBefore;
        EXPECT_NO_THROW(HLWriteLogLine(row.expectedLine, row.mode));
        EXPECT_EQ(HLLogIndent.load(), row.indentAfter);
        expected += stamp + row.expectedLine + "\r\n";
    }
    EXPECT_EQ(ReadFile(fRoot + "/" + ProgramStem() + ".log"), expected);
}

TEST_F(LogTest, LineUsesShortDateFormatOfFormatSettings) {
    ScopedTimeZone tz("UTC");
    ScopedFixedClock clock(At(2026, 12, 16, 7, 5, 9));
    {
        const test::ScopedValue<TFormatSettings> english(FormatSettings, SetFormatSettings, TFormatSettings::English());
        HLWriteLogLine("x");
    }
    EXPECT_EQ(ReadFile(fRoot + "/" + ProgramStem() + ".log"), "12/16/2026 07:05:09 " + LoginName() + ": x\r\n");
}

TEST_F(LogTest, HLLogFollowsTheSwitch) {
    const std::string file = fRoot + "/" + ProgramStem() + ".log";
    HLLog("off START", 1);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(HLLogIndent.load(), 0); // nothing written, nothing indented
    HLDebugLogEnabled = true;
    HLLog("on START", 1);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(HLLogIndent.load(), 3);
}

TEST_F(LogTest, WriteFailureIsSwallowedAndReported) {
    // A folder in the place of the log file: the open fails, the caller goes on.
    fs::create_directories(fRoot + "/" + ProgramStem() + ".log");
    EXPECT_EQ(WriteLogLine("lost"), EISDIR);
    EXPECT_NO_THROW(HLWriteLogLine("lost too"));
    fs::remove(fRoot + "/" + ProgramStem() + ".log");
    EXPECT_EQ(WriteLogLine("kept"), 0);
    EXPECT_EQ(ReadFile(fRoot + "/" + ProgramStem() + ".log"), "kept\r\n");
}

// A file that reaches its cap is rotated: the newest lines in the file, the older ones in the numbered files kept,
// nothing beyond them.
TEST_F(LogTest, AFileAtItsCapIsRotatedAndOnlyTheKeptFilesRemain) {
    struct TCase {
        int Kept;
        std::vector<std::string> Files; // the rotated files that remain
    };
    const TCase cases[] = {{2, {".1", ".2"}}, {1, {".1"}}, {0, {}}};
    const std::string file = fRoot + "/" + ProgramStem() + ".log";
    const std::string line(18, 'x'); // 20 bytes with CR LF
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kept);
        for (const char* old : {"", ".1", ".2", ".3"}) fs::remove(file + old);
        SetLogFileLimit(50, c.Kept);
        for (int i = 0; i < 20; ++i) ASSERT_EQ(WriteLogLine(line + std::to_string(i % 10)), 0);
        EXPECT_LE(fs::file_size(file), 50u);
        EXPECT_EQ(ReadFile(file), line + "8\r\n" + line + "9\r\n");
        for (const std::string& rotated : c.Files) {
            EXPECT_TRUE(fs::exists(file + rotated)) << rotated;
            EXPECT_LE(fs::file_size(file + rotated), 50u);
        }
        EXPECT_FALSE(fs::exists(file + "." + std::to_string(c.Kept + 1)));
        if (c.Kept > 0) {
            EXPECT_EQ(ReadFile(file + ".1"), line + "6\r\n" + line + "7\r\n");
        }
    }
    // Without a cap the file grows.
    SetLogFileLimit(0);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(WriteLogLine(line), 0);
    EXPECT_GT(fs::file_size(file), 100u);
}

TEST_F(LogTest, FailingSettingReaderFallsBackToProgramFolder) {
    SetLogUserSettingReader([](const std::string&, const std::string&, const std::string&) -> std::string {
        throw std::runtime_error("store unavailable");
    });
    EXPECT_EQ(GetLogFileName(), fRoot + "/bin/horasync.log");
}

// Only what is meant for the debug channel reaches it: the lines of the log file stay in the file, and a program
// running as a service sends nothing.
TEST_F(LogTest, OnlyDebugOutputReachesTheDebugChannel) {
    std::vector<std::string> sent;
    SetDebugOutputSink([&sent](const std::string& line) { sent.push_back(line); });
    HLDebugLogEnabled = true;
    HLWriteLogLine("a line of the file");
    HLLog("another line of the file");
    WriteLogLine("a plain line");
    DebugOutput("for the debugger");
    SetDebugOutputOff(true);
    DebugOutput("not while running as a service");
    SetDebugOutputOff(false);
    SetDebugOutputSink({});
    EXPECT_EQ(sent, std::vector<std::string>{"horasync: for the debugger"});
    EXPECT_NE(ReadFile(fRoot + "/" + ProgramStem() + ".log").find("a plain line"), std::string::npos);
}

// The start-up progress of the database code goes to the debug channel, named by the program.
TEST_F(LogTest, SplashStatusLinesReachTheDebugChannel) {
    std::vector<std::string> sent;
    SetDebugOutputSink([&sent](const std::string& line) { sent.push_back(line); });
    ShowSplashStatus("Verbinde mit Datenbank Test");
    ShowSplashStatus("Datenbankstruktur aktualisieren ...");
    SetDebugOutputSink({});
    EXPECT_EQ(sent, (std::vector<std::string>{"horasync: Verbinde mit Datenbank Test",
                                              "horasync: Datenbankstruktur aktualisieren ..."}));
}
