// labels: sqlite ui
// The notes list window of a user logged in to the program on SQLite from his rights group: the rows read through the
// list core into the view under their categories, the toolbar (edit entered hidden), the double click, Enter and Ctrl+R
// through the widget, the question of the Delete key and the broadcast that removes a note.
#include "screens/documents/widgets/qdHLNotesList.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/engine/HLRPRender.h"
#include "screens/documents/widgets/NotesFixtureRows.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestProgramStartFixture.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace hl {

namespace {

// Each test gets a shown window whose notes come from an in-memory table. The services for editing
// and reminders are replaced by recorders, so a test reads from edited and reminded what a key or
// click set off, and no further dialog is needed.
class NotesListWidget : public test::ProgramStartDatabase {
protected:
    // Adds nothing to the database; SetUp fills the notes from HLNotesFixtureRows instead.
    void Rows(test::TDataBuilder&) override {}
    void SetUp() override {
        ProgramStartDatabase::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it is checked
        // again before C() is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // he logs in to the started program, his own rights group giving him the list's rights
        user = test::LoginWithOwnRights(
            *C(), "{A0000000-0000-0000-0000-000000000001}",
            {hlrights::ViewNotes, hlrights::NewNote, hlrights::EditNote, hlrights::DeleteNote, hlrights::NewReminder});
        window = std::make_unique<TqdHLNotesList>(user, connection);
        window->Context = Program();
        window->Core().Store = &store;
        window->Core().Toolbars.MainCaptions = true;
        window->Definition().Filter.MasterProject_Nr = "{C0000000-0000-0000-0000-000000000021}";
        THLNotesServices& s = window->Commands().Services;
        s.EditNote = [this](std::string& nr) {
            edited.push_back(nr);
            return false;
        };
        s.AddReminder = [this](const std::string& nr, const std::string& subject) {
            // Key and subject are joined with a space, so one comparison checks both arguments.
            reminded.push_back(nr + " " + subject);
        };
        window->Tree().Initialize(0);
        HLNotesFixtureRows(rows);
        // A Qt view learns of new rows only through its model, so the core reads them inside the
        // model's Change call.
        window->Tree().Model().Change([this] { window->Core().ReadRows(rows); });
        window->resize(900, 300);
        // Qt reports a child widget as visible only when its ancestors are shown too, and the F2
        // test asks the in-place editor just that.
        window->show();
    }
    void TearDown() override {
        // The window goes before the base class takes down the started program that supplied its
        // context. Left to the destructor it would outlive that program, as members are destroyed
        // only after TearDown.
        window.reset();
        ProgramStartDatabase::TearDown();
    }
    // His context in the program, on the list's connection (the rows are the fixture's).
    std::shared_ptr<const THLDesktopContext> Program(THLDocumentPrintOutputs* outputs = nullptr) {
        THLDesktopContext program = fStart->Context(user.UserNr, {.Outputs = outputs});
        // The main connection is exchanged while the context can still be changed; it is handed
        // out as const. The address is that of a fixture member, which outlives the window.
        program.Connections.Main = &connection;
        return std::make_shared<const THLDesktopContext>(std::move(program));
    }
    // Makes the note the only selected and focused node in the core, then has the tree take over
    // that state, so that the view's currentIndex is the note's row. The key must belong to a
    // loaded node, because the result of Find is dereferenced unchecked.
    void Focus(const std::string& key) {
        TqdHLListCore& core = window->Core();
        core.ClearSelection(true);
        core.SetNodeState(*core.Nodes().Find(key), true, true);
        core.SetFocusedKey(key);
        window->Tree().ShowState();
    }

    THLUserContext user;
    THLADConnection connection; // never opened: the rows are the fixture's
    TqdMemIniFile store;
    THLMemTable rows;
    // Declared after the store and the connection, whose addresses the window is given, and
    // therefore destroyed before them.
    std::unique_ptr<TqdHLNotesList> window;
    std::vector<std::string> edited, reminded;
};

} // namespace

TEST_P(NotesListWidget, RowsUnderTheirCategoriesAndTheToolbar) {
    TqdHLTreeModel& model = window->Tree().Model();
    ASSERT_EQ(model.rowCount(QModelIndex()), 3) << "two categories and the note without one";
    QModelIndex visit, loose;
    // Both rows are searched by their text, so the test does not depend on the order of the top
    // rows. A category is known by its first column, the loose note by its subject column.
    for (int r = 0; r < 3; ++r) {
        const QModelIndex top = model.index(r, 0, QModelIndex());
        if (top.data().toString() == "Besuch") visit = top;
        if (model.index(r, hlncSubject, QModelIndex()).data().toString() == "Ohne Kategorie") loose = top;
    }
    // Must stop the test here: an invalid parent index means the root in a Qt model, and the text
    // check below would then read a top row instead of the note under the category.
    ASSERT_TRUE(visit.isValid());
    EXPECT_TRUE(loose.isValid()) << "a note without category hangs at the top";
    EXPECT_EQ(model.index(0, hlncText, visit).data().toString().toStdString(), "Dachfenster nach Plan B.Angebot folgt");
    EXPECT_EQ(model.headerData(hlncContactname, Qt::Horizontal).toString().toStdString(), "Gesprächspartner");
    QToolBar* bar = window->Tree().Toolbar();
    for (const int command : {pmcnNew, pmcnDelete, pmcnPrint}) {
        QAction* button = HLFindToolbutton(bar, command);
        ASSERT_TRUE(button) << command;
        EXPECT_TRUE(button->isVisible()) << command;
    }
    QAction* edit = HLFindToolbutton(bar, pmcnEdit);
    // A button that is missing altogether passes as well as a hidden one.
    EXPECT_TRUE(!edit || !edit->isVisible()) << "edit is entered hidden";
}

TEST_P(NotesListWidget, KeysDoubleClickAndTheBroadcast) {
    Focus(HLNotesFixtureNr(3));
    QTreeView* view = window->Tree().View();
    view->setFocus();
    const QModelIndex row = view->currentIndex();
    emit view->doubleClicked(row);
    EXPECT_EQ(edited, std::vector<std::string>{HLNotesFixtureNr(3)});
    // The parent of the note's index is its category row; the count must stay at 1.
    emit view->doubleClicked(row.parent());
    EXPECT_EQ(edited.size(), 1u) << "a category row opens nothing";
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(edited, (std::vector<std::string>{HLNotesFixtureNr(3), HLNotesFixtureNr(3)}))
        << "Enter as the double click";
    QTest::keyClick(view, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(reminded, std::vector<std::string>{HLNotesFixtureNr(3) + " Anruf Statik"});
    // The question is answered with No, so the note is still in the list for the broadcast further
    // down.
    auto dialogs = std::make_shared<test::TScriptedDialogs>(mrNo);
    HLSetDialogInteraction(dialogs);
    QTest::keyClick(view, Qt::Key_Delete);
    // Taken out before the assertions, since a failing ASSERT leaves the test at once and would
    // keep the scripted dialogs installed.
    HLSetDialogInteraction(nullptr);
    ASSERT_EQ(dialogs->Texts.size(), 1u);
    EXPECT_EQ(dialogs->Texts.front(), "Wollen Sie die Notiz\r\n\r\n\"Anruf Statik\"\r\n\r\nwirklich löschen?");
    THLItemChangedState state = hlicsDelete;
    // The note was the last one in its category, so the three top rows become two.
    window->Receiver().ItemChanged(hlitNote, state, HLNotesFixtureNr(3), std::string(), nullptr);
    EXPECT_EQ(HLFindNoteNode(window->Core().Nodes(), HLNotesFixtureNr(3)), nullptr);
    EXPECT_EQ(window->Tree().Model().rowCount(QModelIndex()), 2) << "the empty category goes with it";
}

// Ctrl+P prints the list's rows through the program's print outputs.
TEST_P(NotesListWidget, CtrlPPrintsTheRows) {
    HLRPEnsureGuiApplication();
    struct TOutputs : THLDocumentPrintOutputs {
        bool ReportOptions(THLReportOptions&, const THLDesktopContext*) override { return true; }
        // Keeps the pages' text and title for the checks instead of opening a dialog.
        bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) override {
            Text = pages.PlainText();
            Title = info.Title;
            return true;
        }
        std::string Text, Title;
    };
    auto outputs = std::make_shared<TOutputs>();
    // Replaces the context from SetUp, which has no outputs of its own, before the key is pressed.
    window->Context = Program(outputs.get());
    window->Definition().Filter.MasterProject_Nr.clear(); // no names to read for the header
    Focus(HLNotesFixtureNr(3));
    QTreeView* view = window->Tree().View();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(outputs->Title, "Notizen");
    EXPECT_NE(outputs->Text.find("Anruf Statik"), std::string::npos) << outputs->Text;
    EXPECT_NE(outputs->Text.find("Besuch"), std::string::npos) << "the category group\n" << outputs->Text;
}

// F2 edits the subject of the user's own note in place, not another user's note.
TEST_P(NotesListWidget, F2EditsTheSubjectOfTheUsersOwnNote) {
    QTreeView* view = window->Tree().View();
    view->setFocus();
    // Searched anew at each call, because the view creates the editor under its viewport only when
    // editing begins. A hidden line edit counts as none.
    const auto editor = [view] {
        auto* line = view->viewport()->findChild<QLineEdit*>();
        return line && line->isVisible() ? line : nullptr;
    };
    Focus(HLNotesFixtureNr(2));
    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_FALSE(editor()) << "created by another user";
    Focus(HLNotesFixtureNr(3));
    QTest::keyClick(view, Qt::Key_F2);
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->text().toStdString(), "Anruf Statik");
    // Focus names no column, so it is F2 that moves to the subject.
    EXPECT_EQ(view->currentIndex().column(), static_cast<int>(hlncSubject));
    // Escape closes the editor without committing, so no change of the subject has to be stored
    // over the unopened connection.
    QTest::keyClick(editor(), Qt::Key_Escape);
}

// Each kind listed here runs all tests of the fixture. The name function supplies the suffix of
// the test names, which must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, NotesListWidget, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(test::patchlevel::KindName(param.param));
                         });

} // namespace hl
