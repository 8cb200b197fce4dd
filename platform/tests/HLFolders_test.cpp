// test program of its own: a test checks the name of the program it runs in
#include "platform/HLFolders.h"
#include "tests/support/HLTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace hl;
using hl::test::TempDir;
namespace fs = std::filesystem;

TEST(HLFolders, MapsTheXdgFolders) {
    TempDir tmp("hlfolders");
    // Only the row that sets XDG_CONFIG_HOME to this folder sees the user-dirs.dirs file below;
    // the other rows show the defaults.
    const std::string config = tmp / "cfg";
    fs::create_directories(config);
    {
        // The stream lives in a block of its own, so the file is flushed and closed before any
        // folder is looked up. It holds both forms of value: "$HOME/Schreibtisch" becomes
        // /home/Carla/Schreibtisch, and the absolute "/data/Dokumente/" loses its last slash.
        std::ofstream dirs(config + "/user-dirs.dirs");
        dirs << "# written by xdg-user-dirs-update\n"
                "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                "XDG_DOCUMENTS_DIR=\"/data/Dokumente/\"\n"
                "XDG_MUSIC_DIR=\"$HOME/Musik\"\n";
    }
    struct Row {
        const char* name;
        std::map<std::string, std::string> env;
        // Without a user-dirs entry the documents folder is the home folder itself, while the
        // desktop is a folder "Desktop" below it.
        std::string home, documents, desktop, roaming, local, temp;
    } rows[] = {
        {"defaults below home",
         {{"HOME", "/home/anna"}},
         "/home/anna",
         "/home/anna",
         "/home/anna/Desktop",
         "/home/anna/.config",
         "/home/anna/.local/share",
         "/tmp"},
        {"trailing slashes removed",
         {{"HOME", "/home/Bert/"}, {"TMPDIR", "/var/tmp/"}},
         "/home/Bert",
         "/home/Bert",
         "/home/Bert/Desktop",
         "/home/Bert/.config",
         "/home/Bert/.local/share",
         "/var/tmp"},
        {"xdg variables and user-dirs",
         {{"HOME", "/home/Carla"}, {"XDG_CONFIG_HOME", config}, {"XDG_DATA_HOME", "/srv/Data"}},
         "/home/Carla",
         "/data/Dokumente",
         "/home/Carla/Schreibtisch",
         config,
         "/srv/Data",
         "/tmp"},
        {"relative values are ignored",
         {{"HOME", "/home/d"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", "data"}, {"TMPDIR", "tmp"}},
         "/home/d",
         "/home/d",
         "/home/d/Desktop",
         "/home/d/.config",
         "/home/d/.local/share",
         "/tmp"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The lookup goes through this environment, so the row decides which variables are set and
        // the account running the test does not.
        THLFakeEnvironment env(r.env);
        THLXdgFolders folders(env);
        EXPECT_EQ(folders.Home(), r.home);
        EXPECT_EQ(folders.Documents(), r.documents);
        EXPECT_EQ(folders.Desktop(), r.desktop);
        EXPECT_EQ(folders.RoamingAppData(), r.roaming);
        EXPECT_EQ(folders.LocalAppData(), r.local);
        EXPECT_EQ(folders.Temp(), r.temp);
    }
}

TEST(HLFolders, HomeFromTheUserDatabaseWithoutHomeVariable) {
    THLFakeEnvironment env;
    THLXdgFolders folders(env);
    // The real path depends on the account that runs the test, so only its presence and the folder
    // derived from it can be checked.
    EXPECT_FALSE(folders.Home().empty());
    EXPECT_EQ(folders.RoamingAppData(), folders.Home() + "/.config");
}

TEST(HLFolders, ProgramFileIsTheRunningExecutable) {
    THLFakeEnvironment env;
    THLXdgFolders folders(env);
    const std::string program = folders.ProgramFile();
    // The expected name is that of this test's executable; renaming the build target means
    // changing it here too.
    EXPECT_EQ(fs::path(program).filename(), "platform_HLFolders_test");
    EXPECT_TRUE(fs::path(program).is_absolute());
}

TEST(HLFolders, ScopedFoldersReplaceTheProcessFolders) {
    THLFakeFolders fake;
    fake.FDocuments = "/x/Docs";
    {
        // The replacement of the process-wide folders lasts as long as this object, so it ends
        // with the block.
        THLScopedFolders scope(fake);
        EXPECT_EQ(HLFolders().Documents(), "/x/Docs");
    }
    // Addresses are compared, not paths. The fake is still alive here, so no other object can have
    // its address, and a difference proves that the former folders are back.
    EXPECT_NE(&HLFolders(), static_cast<const IHLFolders*>(&fake));
}
