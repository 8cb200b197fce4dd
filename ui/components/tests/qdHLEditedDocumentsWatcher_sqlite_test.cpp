// labels: sqlite ui
// The watch of the kept copies: a copy the editing program left open is watched from the moment it is kept, and a
// later save into it is stored in its document without any further call; a removed copy is no longer watched.
#include "ui/components/qdHLEditedDocumentsWatcher.h"

#include "model/documents/tests/HLFuncsDMSFilesFixture.h"
#include "tests/support/HLTestQt.h"

#include <QTest>

namespace hl::test::dmsfiles {
namespace {

class EditedDocumentsWatcher : public DocumentFiles {};

TEST_P(EditedDocumentsWatcher, ASaveIntoAKeptCopyIsStored) {
    HLTestApplication();
    TqdHLEditedDocumentsWatcher watcher([this]() -> std::optional<THLDocumentFileContext> { return Ctx(); });
    const std::string nr = Add(MakeFile("in/plan.txt", "alt"), dtDatabase);
    ASSERT_TRUE(OpenDocument(Ctx(), nr, true, false)); // the program returns with the file unchanged: kept
    ASSERT_FALSE(HLEditedDocumentCopies().empty());
    const std::string copy = HLEditedDocumentCopies().back().Path;
    EXPECT_TRUE(watcher.Watched().contains(QString::fromStdString(copy)));
    EXPECT_EQ(Doc(nr, "filesize"), "3");

    const std::string text = "im Editor gespeichert";
    WriteFile(copy, text);
    SetFileDateTime(copy, EncodeDate(2026, 3, 6) + 0.5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Doc(nr, "filesize") == std::to_string(text.size()); }, 5000));
    const std::string out = SaveDocumentToFile(nr, std::string(*fDir / "out.txt"), false, nullptr, C());
    EXPECT_EQ(Read(out), text);

    fs::remove(copy);
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.Watched().isEmpty(); }, 5000));
    EXPECT_TRUE(HLEditedDocumentCopies().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditedDocumentsWatcher, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl::test::dmsfiles
