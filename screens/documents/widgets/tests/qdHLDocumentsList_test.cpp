// The document list window: the rows read through the list core into the view, grouped by project and folder with
// their counts, the header's captions, the checked-out holder's name and what the focused row stands for.
#include "screens/documents/widgets/qdHLDocumentsList.h"

#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/documents/widgets/DocumentsFixtureRows.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QHeaderView>

#include <gtest/gtest.h>

namespace hl {

namespace {

class DocumentsListWidget : public ::testing::Test {
protected:
    DocumentsListWidget() {
        test::HLTestApplication();
        user.UserNr = "{A0000000-0000-0000-0000-000000000001}";
        window = std::make_unique<TqdHLDocumentsList>(user, connection);
        window->Core().Store = &store;
        window->Definition().Filter.GroupBy = hlgbdProject;
        window->Definition().Filter.FollowServerFileLinks = false;
        window->Definition().UserName = [](const std::string&) { return std::string("Bert Brandt"); };
        window->Tree().Initialize(0);
        HLDocumentsFixtureRows(rows);
        window->Tree().Model().Change([this] { window->Core().ReadRows(rows); });
        window->resize(900, 300);
        window->show();
    }
    void Focus(const std::string& key) {
        TqdHLListCore& core = window->Core();
        core.SetNodeState(*core.Nodes().Find(key), true, true);
        core.SetFocusedKey(key);
        window->Tree().ShowState();
    }
    QString Text(const QModelIndex& index) { return index.data().toString(); }

    THLUserContext user;
    THLADConnection connection; // never opened: the rows are the fixture's
    TqdMemIniFile store;
    THLMemTable rows;
    std::unique_ptr<TqdHLDocumentsList> window;
};

} // namespace

TEST_F(DocumentsListWidget, RowsGroupedByProjectAndFolderInTheView) {
    TqdHLTreeModel& model = window->Tree().Model();
    ASSERT_EQ(model.rowCount(QModelIndex()), 2);
    const QModelIndex rohbau = model.index(0, 0, QModelIndex());
    EXPECT_TRUE(Text(rohbau).contains("Rohbau"));
    const QModelIndex offers = model.index(0, 0, rohbau);
    EXPECT_EQ(Text(offers), "Angebote");
    EXPECT_EQ(window->Core().Nodes().Root().Children[0]->StaticText(0), "/ 3");
    EXPECT_EQ(offers.siblingAtRow(1).data().toString(), "Verträge");
    EXPECT_EQ(Text(model.index(0, 0, offers)), "Angebot Rohbau");
    EXPECT_EQ(model.headerData(hldcDocumentstate, Qt::Horizontal).toString(), "Status");
    EXPECT_FALSE(window->Tree().View()->header()->isSectionHidden(hldcFilename));
    EXPECT_TRUE(window->Tree().View()->header()->isSectionHidden(hldcDocumentNumber));
}

TEST_F(DocumentsListWidget, CheckedOutHolderAndSelection) {
    const THLTreeNode* dach = window->Core().Nodes().Find(HLDocumentsFixtureNr(2));
    ASSERT_TRUE(dach);
    EXPECT_EQ(dach->Value(hldcDocumentstate), "    Bert Brandt");
    EXPECT_EQ(dach->Value(hldcFilesize).find("KB") != std::string::npos, true);
    Focus(HLDocumentsFixtureNr(2));
    EXPECT_EQ(window->SelectedDocument_Nr(), HLDocumentsFixtureNr(2));
    EXPECT_EQ(window->SelectedDocumentFolder_Nr(), "");
    const QModelIndex folder = window->Tree().View()->currentIndex().parent();
    window->Tree().View()->setCurrentIndex(folder);
    EXPECT_EQ(window->SelectedDocument_Nr(), "");
    EXPECT_EQ(window->SelectedDocumentFolder_Nr(), "{F0000000-0000-0000-0000-00000000000A}");
}

TEST_F(DocumentsListWidget, TheBroadcastGoesToTheDocumentAndRemovesIt) {
    THLItemChangedState state = hlicsGoto;
    window->Receiver().ItemChanged(hlitDocument, state, HLDocumentsFixtureNr(3), std::string(), nullptr);
    EXPECT_EQ(window->Core().FocusedKey(), HLDocumentsFixtureNr(3));
    EXPECT_EQ(Text(window->Tree().View()->currentIndex()), "Bauvertrag");
    state = hlicsDelete;
    window->Receiver().ItemChanged(hlitDocument, state, HLDocumentsFixtureNr(3), std::string(), nullptr);
    EXPECT_EQ(window->Core().Nodes().Find(HLDocumentsFixtureNr(3)), nullptr);
    const QModelIndex contracts = window->Tree().Model().index(1, 0, window->Tree().Model().index(0, 0, {}));
    EXPECT_EQ(Text(contracts), "Verträge");
    EXPECT_EQ(window->Tree().Model().rowCount(contracts), 1) << "the view follows";
    state = hlicsDelete;
    window->Receiver().ItemChanged(hlitProject, state, "{C0000000-0000-0000-0000-000000000022}", std::string(),
                                   nullptr);
    EXPECT_EQ(window->Tree().Model().rowCount(QModelIndex()), 1) << "the project's group goes with its documents";
}

} // namespace hl
