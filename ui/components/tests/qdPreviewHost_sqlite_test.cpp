// labels: sqlite ui
// The preview host shows a stored document by its number: the stored kinds through a temporary copy with the same
// extension, a link by its own file, the file name as the hint; an unknown or empty number shows nothing.
#include "ui/components/qdPreviewHost.h"

#include "model/documents/HLFuncsDMS.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace hl {
namespace {

class PreviewDocument : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        test::HLTestApplication();
        SetUpAtProgramLevel();
    }
    std::string Add(const std::string& name, const std::string& text, THLDocumentType kind) {
        const std::string file = (std::filesystem::path(fDir.Path()) / name).string();
        std::ofstream(file) << text;
        return AddDocumentFromFile(file, "", "", "", "", "", "", kind, nullptr, "", "", C());
    }
    test::TempDir fDir;
};

TEST_P(PreviewDocument, StoredAndLinkedDocuments) {
    if (IsSkipped() || HasFatalFailure()) return;
    const struct {
        const char* Name;
        THLDocumentType Kind;
        bool Copied; // shown from a temporary copy
    } cases[] = {
        {"angebot.txt", dtDatabase, true}, {"vorlage.txt", dtDatabaseReadOnly, true}, {"verweis.txt", dtLink, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string original = (std::filesystem::path(fDir.Path()) / c.Name).string();
        const std::string nr = Add(c.Name, std::string("Inhalt von ") + c.Name, c.Kind);
        ASSERT_FALSE(nr.empty());
        TqdHLHostPreviewHandler host;
        host.SetDocument_Nr(nr, C());
        EXPECT_EQ(host.Document_Nr(), nr);
        EXPECT_EQ(host.Kind(), pkText);
        EXPECT_EQ(host.TextView()->toPlainText().toStdString(), std::string("Inhalt von ") + c.Name);
        EXPECT_EQ(host.FileName() != original, c.Copied);
        EXPECT_EQ(std::filesystem::path(host.FileName()).extension(), ".txt");
        EXPECT_TRUE(host.toolTip().endsWith(c.Name)) << host.toolTip().toStdString(); // the stored file name
        host.SetDocument_Nr("", C());
        EXPECT_EQ(host.Kind(), pkNone);
        EXPECT_EQ(host.FileName(), "");
    }
    TqdHLHostPreviewHandler host;
    host.SetDocument_Nr("{00000000-0000-0000-0000-0000000000AB}", C());
    EXPECT_EQ(host.Kind(), pkNone);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PreviewDocument, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace
} // namespace hl
