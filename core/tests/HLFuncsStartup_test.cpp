/*
 * Checks how the start-up state is worked out from a set of inputs: environment, parameters,
 * program file, folder test, screen height and optional probes. Inputs builds the basic set, a
 * test adjusts it where needed, HLInitStartupState runs, and the test then reads the global HL
 * values. The tests share these globals, so each one runs the initialisation before it checks
 * anything and relies on it to overwrite what an earlier run left.
 */
#include "core/HLFuncsStartup.h"

#include "core/HLFormatSettings.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>

namespace hl {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Builds inputs without touching the real environment. Fields not set here, such as the probes and
// the screen height, keep their defaults until a test fills them.
THLStartupInputs Inputs(std::map<std::string, std::string> environment, std::vector<std::string> parameters,
                        std::string programFile) {
    THLStartupInputs inputs;
    // The map is captured by copy because the function is called after this helper has returned.
    // An unknown name gives an empty string instead of an error.
    inputs.Environment = [environment](const std::string& name) {
        auto it = environment.find(name);
        return it == environment.end() ? std::string() : it->second;
    };
    inputs.Parameters = std::move(parameters);
    inputs.ProgramFile = std::move(programFile);
    // The folder test asks the real file system, so the layout cases have to create their folders.
    inputs.FolderExists = [](const std::string& folder) { return fs::is_directory(folder); };
    return inputs;
}

TEST(HLStartupState, PortableModeTitleAndFolders) {
    TempDir dir("hlstart");
    // X lies one level below the temporary folder, so a case can delete it whole while dir itself
    // stays in place.
    const std::string x = dir.Path() + "/X";
    // Portable mode comes from the pa switch or from a pair of App and Data folders. With the
    // program in X/App, the pair X/App and X/Data wins and gives X/Data; the pair below the
    // program would give X/App/Data. The switch alone turns the mode on but leaves both paths
    // empty.
    struct Case {
        const char* label;
        std::vector<std::string> folders; // below X
        std::string programFolder;        // below X
        std::vector<std::string> parameters;
        std::map<std::string, std::string> environment;
        bool portable;
        std::string dataPath, helpPath; // below X, "" for empty
        const char* title;
    } cases[] = {
        {"nothing", {}, "bin", {}, {}, false, "", "", "Horalog"},
        {"switch -pa without a layout", {}, "bin", {"-pa"}, {}, true, "", "", "Horalog Portable"},
        {"switch /pa", {}, "bin", {"/pa"}, {}, true, "", "", "Horalog Portable"},
        {"switch \\PA", {}, "bin", {"\\PA"}, {}, true, "", "", "Horalog Portable"},
        {"a longer switch is another one", {}, "bin", {"-pax"}, {}, false, "", "", "Horalog"},
        {"program in App beside Data",
         {"App", "Data"},
         "App",
         {},
         {},
         true,
         "/Data",
         "/Other/Help",
         "Horalog Portable"},
        {"the first layout wins over the second",
         {"App", "Data", "App/App", "App/Data"},
         "App",
         {},
         {},
         true,
         "/Data",
         "/Other/Help",
         "Horalog Portable"},
        {"App and Data beside the program",
         {"bin/App", "bin/Data"},
         "bin",
         {},
         {},
         true,
         "/bin/Data",
         "/bin/Other/Help",
         "Horalog Portable"},
        {"App alone is no layout", {"bin/App"}, "bin", {}, {}, false, "", "", "Horalog"},
        {"U3 device and portable",
         {},
         "bin",
         {"-pa"},
         {{"U3_DEVICE_SERIAL", "123"}},
         true,
         "",
         "",
         "Horalog U3 Portable"},
        {"U3 paths without a serial", {}, "bin", {}, {{"U3_APP_DATA_PATH", "/u3"}}, false, "", "", "Horalog"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Folders left from the case before could pass for a layout, so X is built anew.
        fs::remove_all(x);
        fs::create_directories(x + "/" + c.programFolder);
        for (const auto& folder : c.folders) fs::create_directories(x + "/" + folder);
        // Only the program's folder exists; the file horasync itself is not created.
        HLInitStartupState(Inputs(c.environment, c.parameters, x + "/" + c.programFolder + "/horasync"));
        EXPECT_EQ(HLPortableMode, c.portable);
        EXPECT_EQ(HLDataPath, c.dataPath.empty() ? "" : x + c.dataPath);
        EXPECT_EQ(HLHelpPath, c.helpPath.empty() ? "" : x + c.helpPath);
        EXPECT_EQ(HLProgramTitle, c.title);
    }
}

TEST(HLStartupState, U3ValuesFromTheEnvironment) {
    HLInitStartupState(Inputs({{"U3_APP_DATA_PATH", "a"},
                               {"U3_HOST_EXEC_PATH", "b"},
                               {"U3_DEVICE_EXEC_PATH", "c"},
                               {"U3_DEVICE_DOCUMENT_PATH", "d"},
                               {"U3_DEVICE_SERIAL", "e"}},
                              {"-nsr"}, "/opt/hl/horasync"));
    EXPECT_EQ(HLU3AppDataPath, "a");
    EXPECT_EQ(HLU3HostExecPath, "b");
    EXPECT_EQ(HLU3DeviceExecPath, "c");
    EXPECT_EQ(HLU3DeviceDocumentPath, "d");
    EXPECT_EQ(HLU3DeviceSerial, "e");
    EXPECT_TRUE(HLU3Mode);
    EXPECT_EQ(HLProgramTitle, "Horalog U3");
    EXPECT_TRUE(HLNoRedrawSuspend);
    // A second run with empty inputs must reset what the first one set.
    HLInitStartupState(Inputs({}, {}, "/opt/hl/horasync"));
    EXPECT_FALSE(HLU3Mode);
    EXPECT_FALSE(HLNoRedrawSuspend);
    EXPECT_EQ(HLU3AppDataPath, "");
}

TEST(HLStartupState, ScreenAdminProgramAndOfficeProbes) {
    // A height of 600 counts as small and 601 does not; -1 means that no screen is known and is
    // not small either. Outlook counts as installed only when the probe returns a text: a missing
    // probe, an empty text and an exception each give false.
    struct Case {
        const char* label;
        std::string programFile;
        int workAreaHeight;
        std::function<std::string()> outlook;
        bool smallScreen, admin, outlookInstalled;
    } cases[] = {
        {"600 pixels are small", "/opt/hl/horasync", 600, nullptr, true, false, false},
        {"601 pixels are not", "/opt/hl/horasync", 601, [] { return std::string("16"); }, false, false, true},
        {"no screen known", "/opt/hl/horasync", -1, [] { return std::string(); }, false, false, false},
        {"admin program in capitals", "/opt/hl/HLADMIN", 800, nullptr, false, true, false},
        {"a further character", "/opt/hl/hladmin2", 800, nullptr, false, false, false},
        {"a failing probe", "/opt/hl/hladmin", 800, []() -> std::string { throw std::runtime_error("x"); }, false, true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        THLStartupInputs inputs = Inputs({}, {}, c.programFile);
        inputs.WorkAreaHeight = c.workAreaHeight;
        inputs.OutlookVersions = c.outlook;
        HLInitStartupState(inputs);
        EXPECT_EQ(HLSmallScreen, c.smallScreen);
        // In the case with the failing probe this is still true, so the exception does not stop
        // the rest of the state from being set.
        EXPECT_EQ(HLIsAdminProgram, c.admin);
        EXPECT_EQ(HLOutlookInstalled, c.outlookInstalled);
        EXPECT_FALSE(HLExcelInstalled);
    }
}

TEST(HLStartupState, NoDateTextTimeFormatsAndManual) {
    struct Case {
        TFormatSettings settings;
        const char* expected;
    } cases[] = {
        {TFormatSettings::German(), "01.01.4501"},
        {TFormatSettings::English(), "1/1/4501"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The date text depends on the current format settings, so they are swapped for this pass
        // and put back at its end.
        const test::ScopedValue<TFormatSettings> settings(FormatSettings, SetFormatSettings, c.settings);
        // Counts the calls, so a hook that is skipped or run twice fails the test.
        int timeFormatRuns = 0;
        THLStartupInputs inputs = Inputs({}, {}, "/opt/hl/horasync");
        inputs.InitTimeFormats = [&] { ++timeFormatRuns; };
        inputs.ManualURL = [] { return std::string("https://manual.example/1/index.html?"); };
        HLInitStartupState(inputs);
        EXPECT_EQ(HLOutlookNoDateText, c.expected);
        EXPECT_EQ(timeFormatRuns, 1);
        EXPECT_EQ(HLManualURL, "https://manual.example/1/index.html?");
    }
}

TEST(HLStartupState, AFolderTestThatFailsCountsAsMissing) {
    THLStartupInputs inputs = Inputs({}, {}, "/opt/hl/horasync");
    // The exception must stay inside HLInitStartupState, or a lost network share would end the
    // program's start.
    inputs.FolderExists = [](const std::string&) -> bool { throw std::runtime_error("share gone"); };
    HLInitStartupState(inputs);
    EXPECT_FALSE(HLPortableMode);
    EXPECT_EQ(HLDataPath, "");
}

TEST(HLStartupState, HotkeysStartEmpty) {
    // The entry is put in first because an already empty list would prove nothing.
    HLHotkeys()["x"] = THLHotkey{};
    HLInitStartupState(Inputs({}, {}, "/opt/hl/horasync"));
    EXPECT_TRUE(HLHotkeys().empty());
}

} // namespace
} // namespace hl
