// labels: ui sqlite
// The sweep through the client's history, note and document lists with the library installed (see
// HLDesktopLibrarySweep_test.cpp): every enabled entry of their toolbars and context menus, on a fitting row, shows
// an effect a user sees.
#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "model/documents/HLFuncsDMS.h"
#include "screens/documents/widgets/qdHLDocumentsList.h"
#include "screens/documents/widgets/qdHLNotesList.h"
#include "screens/history/widgets/qdHLHistoryList.h"

#include <fstream>

namespace hl::test::library {
namespace {

// the windows this file sweeps
const TSwept kSwept({"Historie", "Notizen", "Dokumente"});

// One history entry of client Id(5) is written and committed, the list is opened on it, and
// SweepList returns the names of the entries that showed nothing. The test passes when that list
// is empty.
TEST_P(Sweep, HistoryListEveryEnabledEntryShowsAnEffect) {
    THLDBParams p;
    p.Add("nr", Variant(Id(41)));
    p.Add("anna", Variant(Id(1)));
    p.Add("main", Variant(Id(21)));
    p.SetDateTime("at", EncodeDateTime(2026, 3, 2, 10, 15, 0));
    Exec("insert into history (history_nr, user_nr, project_nr, text, itemdate, location, lastchange) values (:nr, "
         ":anna, :main, 'Bauabnahme', :at, 'Baustelle', :now)",
         p);
    Commit();
    TqdHLHistoryList list(fContext->User.Context(), *C());
    list.Context = fContext;
    list.Tree().Initialize(0);
    list.Definition().Filter.MasterClient_Nr = Id(5);
    list.Definition().Filter.FilterState = hlfshAll;
    list.resize(900, 400);
    list.show();
    ASSERT_TRUE(list.Read(Id(41)));
    const auto onEntry = [&] {
        // The row is read again only when it is missing from the nodes, then focused, so the
        // callback can be called in any state of the list.
        if (!list.Core().Nodes().Find(Id(41))) list.Read(Id(41));
        FocusRow(list.Tree(), Id(41));
    };
    const std::vector<std::string> silent = SweepList("Historie", list, list.Tree(), onEntry);
    // An empty silent list alone would also come from a sweep that triggered nothing, so at least
    // nine entries must have been triggered.
    EXPECT_GT(fTriggered, 8);
    EXPECT_EQ(silent, std::vector<std::string>());
}

TEST_P(Sweep, NotesListEveryEnabledEntryShowsAnEffect) {
    // the client's note as the note dialog writes it: no project, task or category is the empty identifier
    Exec("update notes set project_nr = :none, todo_nr = :none, notecategory_nr = :none, date_created = :now",
         THLDBParams::Texts({{"none", std::string(HLEmptyGuid)}}));
    Commit();
    TqdHLNotesList list(fContext->User.Context(), *C(), nullptr, fContext);
    list.Context = fContext;
    list.Tree().Initialize(0);
    list.Definition().Filter.MasterClient_Nr = Id(5);
    list.resize(900, 400);
    list.show();
    ASSERT_TRUE(list.Read(Id(80)));
    const auto onNote = [&] {
        if (!list.Core().Nodes().Find(Id(80))) list.Read(Id(80));
        FocusRow(list.Tree(), Id(80));
    };
    // Run once before the sweep, so that the assertion below stops the test if the note's row
    // cannot be read.
    onNote();
    ASSERT_NE(list.Core().Nodes().Find(Id(80)), nullptr);
    const std::vector<std::string> silent = SweepList("Notizen", list, list.Tree(), onNote);
    EXPECT_GT(fTriggered, 5);
    EXPECT_EQ(silent, std::vector<std::string>());
}

TEST_P(Sweep, DocumentListEveryEnabledEntryShowsAnEffect) {
    const std::string file = fFolder / "Plan.pdf";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before AddDocumentFromFile gets its path. Binary mode keeps the line ends exactly as
    // written.
    std::ofstream(file, std::ios::binary) << "--sync\r\n\r\n%PDF-1.4 Plan";
    const std::string nr =
        AddDocumentFromFile(file, "Plan", Id(5), Id(21), "", "", "", dtDatabase, nullptr, "", "", C());
    ASSERT_FALSE(nr.empty());
    Commit();
    TqdHLDocumentsList list(fContext->User.Context(), *C(), nullptr, fContext);
    list.Context = fContext;
    list.Tree().Initialize(0);
    list.Definition().Filter.MasterClient_Nr = Id(5);
    list.resize(1000, 400);
    list.show();
    const auto onDocument = [&] {
        // Finds the row by the document number in its record, not by the node's key, which
        // FocusRow needs and which is taken from the node found. Nodes without a document record
        // are passed over.
        const auto row = [&]() -> const THLTreeNode* {
            for (const THLTreeNode* node : list.Core().Nodes().All())
                if (const TDocumentRec* rec = HLDocumentRecord(*node); rec && rec->document_nr == nr) return node;
            return nullptr;
        };
        if (!row()) list.Read(nr);
        // The nodes are searched again because the read above may have added the row; if it is
        // still missing, the focus stays where it was.
        if (const THLTreeNode* r = row()) FocusRow(list.Tree(), r->Key);
    };
    // The first call finds no row in the list, which has not been read yet, so it also does the
    // first read.
    onDocument();
    const std::vector<std::string> silent = SweepList("Dokumente", list, list.Tree(), onDocument);
    EXPECT_GT(fTriggered, 8);
    EXPECT_EQ(silent, std::vector<std::string>());
}

} // namespace
} // namespace hl::test::library
