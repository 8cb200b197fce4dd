/*
 * Checks where the settings file is looked for and that reads and writes go to the file found. A
 * fixture builds program, home, application data and configuration folders below one temporary
 * folder and redirects the folder functions and environment variables to them. The tests then
 * place files in some of these and compare the resolved name. The resolved name, the portable
 * switch and the data path are globals, so they are reset before and after a test.
 */
#include "core/HLFuncsIni.h"

#include "core/HLFuncsStartup.h"
#include "core/qdFuncsIni.h"
#include "platform/HLFolders.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace hl {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;
using test::TempDir;
using test::WriteFile;

// The lookup cases delete whole folders and then create files inside them, so the write has to
// make missing parent folders. The value 7 is what the read test expects back as LocalID.
void Touch(const std::string& file) {
    WriteFile(file, "[General]\nLocalID=7\n");
}

// Member order matters: members are destroyed in reverse, so the folder override ends before the
// THLFakeFolders it was built from, and the temporary folder goes last.
struct ProductIni : ::testing::Test {
    TempDir dir{"hlprodini"};
    THLFakeFolders folders;
    // Optional because the override can only be set up once SetUp has filled in the paths.
    std::optional<THLScopedFolders> scoped;
    // Unset for the test, because a home folder from the real environment would otherwise decide
    // the result on the developer's machine.
    ScopedEnv homePath{"HOMEPATH", std::nullopt};
    ScopedEnv homeDrive{"HOMEDRIVE", std::nullopt};
    ScopedEnv configPath{"HLDBCONFIGPATH", std::nullopt};
    std::string program, home, local, roaming, env;

    void SetUp() override {
        program = dir.Path() + "/prog";
        home = dir.Path() + "/home";
        local = dir.Path() + "/local";
        roaming = dir.Path() + "/roaming";
        env = dir.Path() + "/env";
        for (const auto& folder : {program, home, local, roaming, env}) fs::create_directories(folder);
        folders.FProgramFile = program + "/horasync";
        folders.FHome = home;
        folders.FLocalAppData = local;
        folders.FRoamingAppData = roaming;
        scoped.emplace(folders);
        HLPortableMode = false;
        HLDataPath.clear();
        // An empty name makes the next read or write resolve the file afresh; a name kept from an
        // earlier test would point into a deleted folder.
        SetHLIniFileName("");
    }
    void TearDown() override {
        HLPortableMode = false;
        HLDataPath.clear();
        SetHLIniFileName("");
    }
};

// Most rows place files in two spots to show which one wins. Together they give this order: given
// folder before program folder, then configuration path, home, local and roaming application data.
// If nothing is found, the roaming name is returned, unless creation is asked for and the given or
// program folder can be written.
TEST_F(ProductIni, LookupOrder) {
    struct Case {
        const char* label;
        std::vector<std::string> existing; // files made before the lookup, below the temporary folder
        std::string folder;                // the folder argument, below the temporary folder ("" for none)
        bool create;
        bool setConfigPath;
        std::string expected; // below the temporary folder
    } cases[] = {
        {"beside the program", {"prog/Horalog.ini", "home/Horalog.ini"}, "", false, true, "prog/Horalog.ini"},
        {"in the given folder", {"given/Horalog.ini", "prog/Horalog.ini"}, "given", false, true, "given/Horalog.ini"},
        {"in the given folder with slash", {"given/Horalog.ini"}, "given/", false, false, "given/Horalog.ini"},
        {"the configuration path", {"env/Horalog.ini", "home/Horalog.ini"}, "", false, true, "env/Horalog.ini"},
        {"an unset configuration path is skipped", {"home/Horalog.ini"}, "", false, false, "home/Horalog.ini"},
        {"the home folder", {"home/Horalog.ini", "local/Horalog/Horalog.ini"}, "", false, true, "home/Horalog.ini"},
        {"local application data",
         {"local/Horalog/Horalog.ini", "roaming/Horalog/Horalog.ini"},
         "",
         false,
         true,
         "local/Horalog/Horalog.ini"},
        {"roaming application data", {"roaming/Horalog/Horalog.ini"}, "", false, true, "roaming/Horalog/Horalog.ini"},
        {"nowhere: the roaming candidate", {}, "", false, false, "roaming/Horalog/Horalog.ini"},
        {"nowhere, create, writable program folder", {}, "", true, false, "prog/Horalog.ini"},
        {"nowhere, create, a given folder that can be made", {}, "new", true, false, "new/Horalog.ini"},
        {"nowhere, create, a folder that cannot be made",
         {},
         "prog/horasync/x",
         true,
         false,
         "roaming/Horalog/Horalog.ini"},
        {"found elsewhere, create does not move it", {"home/Horalog.ini"}, "", true, false, "home/Horalog.ini"},
    };
    std::ofstream(program + "/horasync") << "program"; // a file, so that no folder can be made below it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears what the previous row left. The program folder itself must stay, since it holds
        // the plain file "horasync" that the row with the impossible folder relies on.
        for (const auto& sub : {"given", "new", "prog/Horalog.ini", "home/Horalog.ini", "env/Horalog.ini",
                                "local/Horalog", "roaming/Horalog"})
            fs::remove_all(dir.Path() + "/" + sub);
        for (const auto& file : c.existing) Touch(dir.Path() + "/" + file);
        // Set anew for each row and restored at the end of the loop body, on top of the fixture's
        // own unset value.
        ScopedEnv config("HLDBCONFIGPATH", c.setConfigPath ? std::optional<std::string>(env) : std::nullopt);
        const std::string folder = c.folder.empty() ? "" : dir.Path() + "/" + c.folder;
        EXPECT_EQ(HLGetIniFileName(folder, c.create), dir.Path() + "/" + c.expected);
        EXPECT_FALSE(fs::exists(dir.Path() + "/new")); // the probe removes what it made
    }
}

// The file beside the program would win in normal mode, but here it is ignored. With an empty data
// path the bare file name comes back, which is relative to the current folder.
TEST_F(ProductIni, PortableModeUsesTheDataFolderWhetherOrNotTheFileExists) {
    Touch(program + "/Horalog.ini");
    HLPortableMode = true;
    HLDataPath = dir.Path() + "/Data";
    EXPECT_EQ(HLGetIniFileName("", true), dir.Path() + "/Data/Horalog.ini");
    HLDataPath.clear(); // portable by switch only
    EXPECT_EQ(HLGetIniFileName("", false), "Horalog.ini");
}

// Drive and path are joined with one separator: the drive ends in "/" and the path starts with
// "/", yet the result holds a single slash between them.
TEST_F(ProductIni, HomeFolderFromTheEnvironment) {
    ScopedEnv path("HOMEPATH", "/users/me");
    ScopedEnv drive("HOMEDRIVE", dir.Path() + "/");
    Touch(dir.Path() + "/users/me/Horalog.ini");
    EXPECT_EQ(HLGetIniFileName("", false), dir.Path() + "/users/me/Horalog.ini");
}

// The first read fixes the name, and later calls reuse it even if a file appears in a place that
// ranks higher. Otherwise one run could read from one file and write to another.
TEST_F(ProductIni, ReadsAndWritesGoToTheFileResolvedOnce) {
    Touch(home + "/Horalog.ini");
    EXPECT_EQ(HLReadIniValue("General", "LocalID", Variant(0)), Variant(7));
    EXPECT_EQ(HLIniFileName(), home + "/Horalog.ini");
    Touch(program + "/Horalog.ini"); // found first now, but the name is fixed already
    HLWriteIniValue("General", "maxfilterprojects", Variant(50));
    // Read back through the function that takes a file name, so that the check does not depend on
    // the remembered name it is testing.
    EXPECT_EQ(IniReadVariant(home + "/Horalog.ini", "General", "maxfilterprojects", Variant(0)), Variant(50));

    // The server points the reads at its own settings file.
    const std::string server = program + "/horasync.ini";
    // An explicit name replaces the one already resolved. The file does not exist yet, so the
    // write below also has to create it.
    SetHLIniFileName(server);
    HLWriteIniValue("Database", "UseTransactionsOnUpgrade", Variant(true));
    EXPECT_EQ(HLReadIniValue("Database", "UseTransactionsOnUpgrade", Variant(false)), Variant(true));
    EXPECT_EQ(IniReadVariant(server, "Database", "UseTransactionsOnUpgrade", Variant(false)), Variant(true));
}

} // namespace
} // namespace hl
