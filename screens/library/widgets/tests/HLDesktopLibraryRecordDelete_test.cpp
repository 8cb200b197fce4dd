// labels: ui sqlite
// Deleting a selection of notes, documents or history entries through their windows with the library installed: the
// selection goes whole or not at all. A record the database refuses (a trigger of the test's) leaves every row of the
// selection stored and listed, with the error shown; once the database takes them, the whole selection goes.
#include "screens/library/widgets/tests/HLDesktopLibraryFixture.h"

#include "model/documents/HLFuncsDMS.h"
#include "screens/documents/widgets/qdHLDocumentsList.h"
#include "screens/documents/widgets/qdHLNotesList.h"
#include "screens/history/widgets/qdHLHistoryList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <fstream>

namespace hl::test::library {

namespace {

// A kind of record list: its table and key, and its row of a record.
struct TRecordKind {
    // Table and Key are joined into the SQL text of Kept and of the trigger, not bound, so they
    // must be bare identifiers such as "notes" and "note_nr".
    std::string Table, Key;
    // Null means the record is not listed: Listed counts on that, and DeleteSelection stops on it.
    std::function<const THLTreeNode*(const TqdHLListCore&, const std::string& nr)> RowOf;
};

// The scenario is the same for each kind, so a test only stores two records, says how to find
// their rows, and hands its list to DeletesWholeOrNothing.
class RecordDelete : public DesktopLibrary {
protected:
    // A record counts as kept while its storniert is null, so one marked there counts as deleted
    // although its row is still in the table.
    int Kept(const TRecordKind& kind, const std::vector<std::string>& nrs) {
        int kept = 0;
        for (const std::string& nr : nrs)
            kept +=
                Rows("select count(*) from " + kind.Table + " where " + kind.Key + " = :nr and storniert is null", nr);
        return kept;
    }
    int Listed(const TqdHLListCore& core, const TRecordKind& kind, const std::vector<std::string>& nrs) {
        int listed = 0;
        // The comparison adds 1 for a row found and 0 for null.
        for (const std::string& nr : nrs) listed += kind.RowOf(core, nr) != nullptr;
        return listed;
    }
    // Selects the records' rows, presses Delete in the list and answers Yes.
    void DeleteSelection(TqdHLCustomTree& tree, const TRecordKind& kind, const std::vector<std::string>& nrs) {
        TqdHLListCore& core = tree.List();
        // The second attempt runs on the same list after a refused one, so whatever is still
        // selected is cleared first and the selection is exactly nrs.
        core.ClearSelection(true);
        for (const std::string& nr : nrs) {
            const THLTreeNode* row = kind.RowOf(core, nr);
            // A failed ASSERT leaves only this function, before Delete is pressed; the caller
            // carries on with its own checks.
            ASSERT_TRUE(row) << nr;
            core.SetNodeState(*row, true, true);
            // Each round moves the focus, so it ends on the last record, the one the trigger
            // refuses.
            core.SetFocusedKey(row->Key);
        }
        // The selection was made in the list core; the view has to show it before it gets the key.
        tree.ShowState();
        tree.View()->setFocus();
        QTest::keyClick(tree.View(), Qt::Key_Delete);
    }
    // The second record is refused by the database: nothing goes; without the refusal, all go.
    template <class TList>
    void DeletesWholeOrNothing(TList& list, const TRecordKind& kind, const std::vector<std::string>& nrs,
                               const std::string& question) {
        // Context, filter and size are set before Read. The history test does not pass the context
        // to its list's constructor, so it is set here for every kind.
        list.Context = fContext;
        list.Tree().Initialize(0);
        list.Definition().Filter.MasterClient_Nr = Id(5);
        list.resize(1000, 400);
        list.show();
        ASSERT_TRUE(list.Read(nrs.front()));
        // Both rows must be listed at the start, or the count of 0 at the end would prove nothing.
        // The literal 2 here and below ties the helper to exactly two numbers.
        ASSERT_EQ(Listed(list.Core(), kind, nrs), 2);
        // Only the last record is refused, so the first one's update can succeed before the
        // failure; were it kept alone, Kept would give 1 instead of 2. SQLite takes no bound
        // parameters in a trigger, hence the number in the text.
        Exec("create trigger refuse_delete before update of storniert on " + kind.Table + " when old." + kind.Key +
             " = '" + nrs.back() + "' begin select raise(abort, 'gesperrt'); end");
        // SQLite creates triggers inside the transaction, so an uncommitted one would vanish when
        // the deletion rolls back.
        Commit();
        // Dialogs shown earlier stay in the list, so this count is the index of the first one this
        // attempt shows.
        const std::size_t before = fDialogs->Shown.size();
        DeleteSelection(list.Tree(), kind, nrs);
        // This has to be an ASSERT, because the next line indexes Shown[before].
        ASSERT_GT(fDialogs->Shown.size(), before);
        EXPECT_EQ(fDialogs->Shown[before].Text, question);
        EXPECT_GT(fDialogs->Shown.size(), before + 1) << "the refusal is shown";
        EXPECT_EQ(Kept(kind, nrs), 2) << "the record before the refused one is not deleted alone";
        EXPECT_EQ(Listed(list.Core(), kind, nrs), 2) << "every row of the selection stays listed";

        // With the trigger gone the same selection must go through, which shows that the trigger
        // alone held it back before.
        Exec("drop trigger refuse_delete");
        Commit();
        DeleteSelection(list.Tree(), kind, nrs);
        EXPECT_EQ(Kept(kind, nrs), 0);
        EXPECT_EQ(Listed(list.Core(), kind, nrs), 0);
    }
};

TEST_P(RecordDelete, NotesGoWholeOrNotAtAll) {
    THLDBParams p;
    p.Add("client", Variant(Id(5)));
    p.Add("anna", Variant(Id(1)));
    // Only note Id(81) is inserted here; Id(80) must already be stored by the fixture.
    p.Add("second", Variant(Id(81)));
    Exec("insert into notes (note_nr, client_nr, creator_nr, subject, lastchange) values (:second, :client, :anna, "
         "'Rückruf', :now)",
         p);
    Exec("update notes set project_nr = :none, todo_nr = :none, notecategory_nr = :none, date_created = :now",
         THLDBParams::Texts({{"none", std::string(HLEmptyGuid)}}));
    Commit();
    const TRecordKind kind{"notes", "note_nr", [](const TqdHLListCore& core, const std::string& nr) {
                               return HLFindNoteNode(core.Nodes(), nr);
                           }};
    TqdHLNotesList list(fContext->User.Context(), *C(), nullptr, fContext);
    DeletesWholeOrNothing(list, kind, {Id(80), Id(81)}, "Wollen Sie die 2 Notizen wirklich löschen?");
}

TEST_P(RecordDelete, DocumentsGoWholeOrNotAtAll) {
    // The numbers are known only once AddDocumentFromFile returns them. "Angebot" comes last, so
    // it is the document the trigger refuses.
    std::vector<std::string> nrs;
    for (const std::string name : {"Plan", "Angebot"}) {
        const std::string file = fFolder / (name + ".pdf");
        std::ofstream(file, std::ios::binary) << "%PDF-1.4 " << name;
        nrs.push_back(AddDocumentFromFile(file, name, Id(5), Id(21), "", "", "", dtDatabase, nullptr, "", "", C()));
        ASSERT_FALSE(nrs.back().empty());
    }
    Commit();
    const TRecordKind kind{"documents", "document_nr",
                           [](const TqdHLListCore& core, const std::string& nr) -> const THLTreeNode* {
                               // The number is compared in the node's record, not with its key;
                               // nodes without a document record are passed over.
                               for (const THLTreeNode* node : core.Nodes().All())
                                   if (const TDocumentRec* r = HLDocumentRecord(*node); r && r->document_nr == nr)
                                       return node;
                               return nullptr;
                           }};
    TqdHLDocumentsList list(fContext->User.Context(), *C(), nullptr, fContext);
    DeletesWholeOrNothing(list, kind, nrs, "Wollen Sie die 2 Dokumente wirklich löschen?");
}

TEST_P(RecordDelete, HistoryEntriesGoWholeOrNotAtAll) {
    THLDBParams p;
    p.Add("anna", Variant(Id(1)));
    p.Add("main", Variant(Id(21)));
    p.SetDateTime("at", EncodeDateTime(2026, 3, 2, 10, 15, 0));
    // The parameters are shared by both inserts; only nr changes between the rounds.
    for (const int nr : {41, 42}) {
        p.Add("nr", Variant(Id(nr)));
        Exec("insert into history (history_nr, user_nr, project_nr, text, itemdate, lastchange) values (:nr, :anna, "
             ":main, 'Bauabnahme', :at, :now)",
             p);
    }
    Commit();
    // A history row's key is the record's number itself, so a plain Find is enough.
    const TRecordKind kind{"history", "history_nr",
                           [](const TqdHLListCore& core, const std::string& nr) { return core.Nodes().Find(nr); }};
    TqdHLHistoryList list(fContext->User.Context(), *C());
    // Must be set before DeletesWholeOrNothing reads the list; the helper adds only the client to
    // the filter.
    list.Definition().Filter.FilterState = hlfshAll;
    DeletesWholeOrNothing(list, kind, {Id(41), Id(42)}, "Wollen Sie die 2 Einträge wirklich löschen?");
}

} // namespace

// The refusing trigger uses SQLite's raise(abort), so another database kind here would need its
// own form of it.
INSTANTIATE_TEST_SUITE_P(Kinds, RecordDelete, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace hl::test::library
