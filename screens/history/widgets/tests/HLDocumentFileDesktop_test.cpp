// The desktop's trash for the files a document move leaves behind: the file goes, and comes back listed in the
// user's trash.
#include "screens/history/widgets/HLDocumentFileDesktop.h"

#include "tests/support/HLTestQt.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// The document dialog: a file chosen first when none was given, another one while the dialog asks for it, nothing
// added when the choice or the dialog is cancelled.
TEST(DocumentFileDesktop, AddingThroughTheDocumentDialog) {
    test::HLTestApplication();
    const struct {
        std::vector<std::string> Given;
        std::vector<bool> Chosen; // the answers of the file choice in turn
        std::vector<int> Answers; // the document dialog's
        bool Added;
        std::string Files; // the files the dialog saw
    } cases[] = {
        {{"/srv/plan.pdf"}, {}, {1}, true, "/srv/plan.pdf|"},
        {{}, {true, true}, {4, 1}, true, "/tmp/f1|/tmp/f2|"},
        {{}, {true, false}, {4}, true, "/tmp/f1|"},
        {{}, {false}, {}, false, ""},
        {{"/srv/plan.pdf"}, {}, {2}, false, "/srv/plan.pdf|"},
    };
    for (const auto& c : cases) {
        THLDocumentAddRequest request;
        request.Files = c.Given;
        std::size_t chosen = 0, answered = 0;
        std::string files, nr;
        const auto choose = [&](QWidget*, bool, std::string& path) {
            const bool ok = chosen < c.Chosen.size() && c.Chosen[chosen];
            path = "/tmp/f" + std::to_string(++chosen);
            return ok;
        };
        const auto dialog = [&](QWidget*, THLDocumentAddRequest& r, std::string& documentNr) {
            files += r.Files.front() + "|";
            documentNr = "{D}";
            return answered < c.Answers.size() ? c.Answers[answered++] : 2;
        };
        EXPECT_EQ(AddDocumentWithDialog(nullptr, request, nr, dialog, choose), c.Added) << c.Files;
        EXPECT_EQ(files, c.Files);
    }
}

} // namespace

} // namespace hl
