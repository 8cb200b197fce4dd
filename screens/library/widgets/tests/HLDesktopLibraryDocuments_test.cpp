// labels: ui sqlite
// The document list of a client with the library installed: "Synchronisierte Datei reparieren" asks how many files
// it repairs and then cuts the synchronisation's head from each stored file.
#include "screens/library/widgets/tests/HLDesktopLibraryFixture.h"

#include "model/documents/HLFuncsDMS.h"
#include "screens/documents/widgets/qdHLDocumentsList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace hl::test::library {

namespace {

// Binary mode keeps the bytes as stored, with no line-end translation. A file that cannot be
// opened gives an empty string, which fails the caller's comparison.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST_P(DesktopLibrary, RepairingASyncedFileAsksAndCutsTheHead) {
    const std::string file = fFolder / "Rechnung.pdf";
    // The head is a marker line, a content type and an empty line; the real content starts at
    // "%PDF". The temporary stream closes at the end of this statement, so the file is complete
    // before it is read below.
    std::ofstream(file, std::ios::binary) << "--sync\r\nContent-Type: application/pdf\r\n\r\n%PDF-1.4 Rechnung";
    const std::string nr =
        AddDocumentFromFile(file, "Rechnung", Id(5), Id(21), "", "", "", dtDatabase, nullptr, "", "", C());
    ASSERT_FALSE(nr.empty());
    Commit();

    TqdHLDocumentsList list(fMe, *C(), nullptr, fContext);
    list.Context = fContext;
    list.Tree().Initialize(0);
    list.Definition().Filter.MasterClient_Nr = Id(5);
    list.show();
    ASSERT_TRUE(list.Read(nr));
    TqdHLListCore& core = list.Core();
    const THLTreeNode* row = nullptr;
    // The row is matched by its record's number; nodes without a document record are passed over.
    for (const THLTreeNode* node : core.Nodes().All())
        if (const TDocumentRec* rec = HLDocumentRecord(*node); rec && rec->document_nr == nr) row = node;
    ASSERT_TRUE(row);
    core.SetNodeState(*row, true, true);
    core.SetFocusedKey(row->Key);

    // Built only after the row is selected and focused. The menu has no parent, so the pointer
    // here owns it and must outlive the trigger of its action.
    std::unique_ptr<QMenu> menu(list.Tree().BuildMenu(core.BuildContextMenu(-1), nullptr));
    QAction* repair = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == "Synchronisierte Datei reparieren") repair = a;
    ASSERT_TRUE(repair);
    ASSERT_TRUE(repair->isEnabled());
    // Set before the trigger, because the question is answered while the command runs.
    fDialogs->Answer = HLDialogIdYes;
    repair->trigger();
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_EQ(fDialogs->Shown.back().Text, "Wollen Sie wirklich 1 synchronisierte Dateien reparieren?");
    EXPECT_EQ(fDialogs->Shown.back().Caption, "Datei reparieren");
    // Saved under a second name: the source file on disk still has its head, so only a fresh copy
    // shows what is stored now.
    const std::string copy = SaveDocumentToFile(nr, std::string(fFolder / "kopie.pdf"), false, nullptr, C());
    EXPECT_EQ(ReadAll(copy), "%PDF-1.4 Rechnung");
}

} // namespace hl::test::library
