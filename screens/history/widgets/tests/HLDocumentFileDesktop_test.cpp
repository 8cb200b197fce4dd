// The desktop's trash for the files a document move leaves behind: the file goes, and comes back listed in the
// user's trash.
#include "screens/history/widgets/HLDocumentFileDesktop.h"

#include "tests/support/HLTestQt.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace hl {

namespace {

namespace fs = std::filesystem;

TEST(DocumentFileDesktop, AFileGoesToTheUsersTrash) {
    test::HLTestApplication();
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string kept = old ? old : "";
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    fs::create_directories(root / "data");
    const fs::path file = root / "plan.txt";
    std::ofstream(file) << "Plan";
    EXPECT_TRUE(HLMoveFileToDesktopTrash(file.string()));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(root / "data/Trash/files/plan.txt"));
    EXPECT_FALSE(HLMoveFileToDesktopTrash((root / "fehlt.txt").string())) << "a missing file";
    if (old)
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace

} // namespace hl
