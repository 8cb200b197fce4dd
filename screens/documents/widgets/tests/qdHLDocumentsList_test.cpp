// labels: sqlite ui
// The document list window of a user logged in to the program on SQLite from his rights group: the rows read through
// the list core into the view, grouped by project and folder with their counts, the header's captions, the checked-out
// holder's name and what the focused row stands for; the toolbar, the keys, the double click and files dropped from
// outside through the widget.
#include "screens/documents/widgets/qdHLDocumentsList.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "exchange/HLImportMail.h"
#include "funcs/HLFuncsUserContext.h"
#include "platform/scanner/HLScanner.h"
#include "screens/documents/widgets/DocumentsFixtureRows.h"
#include "screens/documents/widgets/FormScannerSource.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestProgramStartFixture.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserParams.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace hl {

namespace {

// Sets up the list window for a logged-in user without reading documents from the database: user,
// rights and settings come from the started program, the rows from a table in memory. The services
// that would open a document, add a reminder or show the document dialog only write down what they
// were called with, and the tests compare these records.
class DocumentsListWidget : public test::ProgramStartDatabase {
protected:
    // The base's data stays empty because the documents come from HLDocumentsFixtureRows.
    void Rows(test::TDataBuilder&) override {}
    void SetUp() override {
        ProgramStartDatabase::SetUp();
        // A failed ASSERT or a skip in the base's SetUp returns only from that function, so it has
        // to be asked for here before its connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // he logs in to the started program, his own rights group giving him the list's rights
        user = test::LoginWithOwnRights(*C(), "{A0000000-0000-0000-0000-000000000001}",
                                        {hlrights::ViewDocuments, hlrights::EditDocument, hlrights::DeleteDocument,
                                         hlrights::NewDocument, hlrights::NewReminder});
        window = std::make_unique<TqdHLDocumentsList>(user, connection);
        window->Context = Program();
        window->Core().Toolbars.MainCaptions = true;
        window->Core().Services.VisibilityFacts = [](const THLDesktopContext*, THLADConnection*) {
            return THLVisibilityFacts();
        }; // no database asked
        THLDocumentsServices& s = window->Commands().Services;
        // The words "edit" and "with" are added only for flags that are set, so a bare number in
        // opened also proves that both were false.
        s.Open = [this](const std::string& nr, bool edit, bool with) {
            opened.push_back(nr + (edit ? " edit" : "") + (with ? " with" : ""));
            return false;
        };
        s.AddReminder = [this](const std::string& nr, const std::string& title) {
            reminded.push_back(nr + " " + title);
        };
        // Keeps file, project and folder in one text separated by spaces, and the complete presets
        // at the same index of droppedPresets.
        s.AddWithDialog = [this](const std::string& file, const THLDocumentPresets& p) {
            dropped.push_back(file + " " + p.Project_Nr + " " + p.DocumentFolder_Nr);
            droppedPresets.push_back(p);
            return std::string(); // cancelled: no read
        };
        window->Core().Store = &store;
        // The grouping has to be set before ReadRows, which builds the project and folder levels
        // the tests walk through.
        window->Definition().Filter.GroupBy = hlgbdProject;
        window->Definition().Filter.FollowServerFileLinks = false;
        // The list's connection is never opened, so the holder's name is supplied here, the same
        // for every user number.
        window->Definition().UserName = [](const THLUserContext&, const std::string&, THLADConnection*) {
            return std::string("Bert Brandt");
        };
        window->Tree().Initialize(0);
        HLDocumentsFixtureRows(rows);
        // The rows are read inside the model's Change, so the nodes the view shows are not
        // exchanged without the model knowing.
        window->Tree().Model().Change([this] { window->Core().ReadRows(rows); });
        window->resize(900, 300);
        window->show();
    }
    void TearDown() override {
        // The window goes first because its context points to the program's data and to the
        // connection; as a member it would otherwise live until after the base's TearDown.
        window.reset();
        ProgramStartDatabase::TearDown();
    }
    // His context in the program, on the list's connection (the rows are the fixture's).
    std::shared_ptr<const THLDesktopContext> Program() {
        // A copy of the program's context in which only the main connection is exchanged. It shows
        // the state at the time of the call: after changing rights or settings, assign a new one
        // to the window.
        THLDesktopContext program = fStart->Context(user.UserNr);
        program.Connections.Main = &connection;
        return std::make_shared<const THLDesktopContext>(std::move(program));
    }
    // His own rights group holds exactly these rights; he logs in again and the window takes his new context.
    void LogIn(const std::vector<std::string>& rights) {
        // The given rights replace the former ones, so a test must name each right it still needs.
        user = test::LoginWithOwnRights(*C(), user.UserNr, rights);
        // The window itself is kept, and with it the rows, the filter and the recording services.
        window->Context = Program();
    }
    void Focus(const std::string& key) {
        // Moves the focus in the core and then lets ShowState carry it to the view, so that
        // currentIndex can be used right after. The key must belong to a listed row: Find returns
        // null for another one, and the result is dereferenced here.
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
    // These only grow; a test that compares exact contents after several steps clears them in
    // between.
    std::vector<std::string> opened, reminded, dropped;
    std::vector<THLDocumentPresets> droppedPresets;
};

} // namespace

TEST_P(DocumentsListWidget, RowsGroupedByProjectAndFolderInTheView) {
    TqdHLTreeModel& model = window->Tree().Model();
    // The levels are project, folder, document: the two rows at the top are projects, and index(0,
    // 0) taken three times leads to the first document.
    ASSERT_EQ(model.rowCount(QModelIndex()), 2);
    const QModelIndex rohbau = model.index(0, 0, QModelIndex());
    EXPECT_TRUE(Text(rohbau).contains("Rohbau"));
    const QModelIndex offers = model.index(0, 0, rohbau);
    EXPECT_EQ(Text(offers), "Angebote");
    // The count is a static text of the node beside its caption; "/ 3" covers the documents of all
    // folders in the project.
    EXPECT_EQ(window->Core().Nodes().Root().Children[0]->StaticText(0), "/ 3");
    EXPECT_EQ(offers.siblingAtRow(1).data().toString(), "Verträge");
    EXPECT_EQ(Text(model.index(0, 0, offers)), "Angebot Rohbau");
    // The column constants serve directly as the section numbers of the model and of the header.
    EXPECT_EQ(model.headerData(hldcDocumentstate, Qt::Horizontal).toString(), "Status");
    EXPECT_FALSE(window->Tree().View()->header()->isSectionHidden(hldcFilename));
    EXPECT_TRUE(window->Tree().View()->header()->isSectionHidden(hldcDocumentNumber));
}

TEST_P(DocumentsListWidget, CheckedOutHolderAndSelection) {
    // In the fixture's rows document 2 is checked out, document 4 is checked in again and document
    // 1 was never checked out.
    const THLTreeNode* dach = window->Core().Nodes().Find(HLDocumentsFixtureNr(2));
    ASSERT_TRUE(dach);
    // The name is the one the UserName function of SetUp supplies; the four leading spaces are
    // part of the value.
    EXPECT_EQ(dach->Value(hldcDocumentstate), "    Bert Brandt");
    EXPECT_EQ(dach->Value(hldcFilesize).find("KB") != std::string::npos, true);
    // The status cell's picture: checked out (on red), checked in, none for a document never checked out.
    const auto statusPicture = [this](int n) {
        // Focus makes the document's row the current one, from which the status cell is reached as
        // a sibling. A cell without an icon ends as a null image, which is how the missing picture
        // is recognised.
        Focus(HLDocumentsFixtureNr(n));
        const QModelIndex cell = window->Tree().View()->currentIndex().siblingAtColumn(hldcDocumentstate);
        return cell.data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage();
    };
    // Both are plain images, so the comparison below goes by pixels and not by the identity of the
    // icons.
    const QImage out = statusPicture(2), in = statusPicture(4);
    EXPECT_FALSE(out.isNull());
    EXPECT_FALSE(in.isNull());
    EXPECT_NE(out, in);
    EXPECT_TRUE(statusPicture(1).isNull());
    // The checked-in picture stands in the middle of the status cell (its green mark a little right of the middle).
    Focus(HLDocumentsFixtureNr(1));
    // visualRect is empty for a row under a collapsed parent, so all groups are opened before the
    // cell is measured.
    window->Tree().View()->expandAll();
    const QModelIndex inCell = window->Tree().Model().IndexOf(window->Core().Nodes().Find(HLDocumentsFixtureNr(4)));
    const QRect cell = window->Tree().View()->visualRect(inCell.siblingAtColumn(hldcDocumentstate));
    // With an empty rectangle the search below would look at nothing and fail with a misleading
    // message.
    ASSERT_FALSE(cell.isEmpty());
    // The picture is searched for in the painted view, because the icon alone does not tell where
    // the cell draws it.
    const QImage shot = window->Tree().View()->viewport()->grab().toImage();
    int first = -1, last = -1;
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            // The grabbed image may have more pixels than the widget has units. On a screen with a
            // ratio of 2, a viewport 900 wide gives an image 1800 wide, and x = 50 reads pixel 50
            // * 1800 / 900 = 100.
            const QColor c = shot.pixelColor(x * shot.width() / window->Tree().View()->viewport()->width(),
                                             y * shot.height() / window->Tree().View()->viewport()->height());
            // Matches clearly green pixels only; white, grey and black fail because their red and
            // blue are as strong as their green.
            if (c.green() > 120 && c.red() < 100 && c.blue() < 100) {
                // The outer loop runs from left to right, so first becomes the leftmost and last
                // the rightmost green column.
                if (first < 0) first = x;
                last = x;
            }
        }
    ASSERT_GE(first, 0) << "the picture is drawn";
    // With the cell's centre at x = 200, the middle of the green mark may lie from 197 to 209.
    EXPECT_NEAR((first + last) / 2, cell.center().x() + 3, 6) << "in the middle of the cell";
    Focus(HLDocumentsFixtureNr(2));
    EXPECT_EQ(window->SelectedDocument_Nr(), HLDocumentsFixtureNr(2));
    EXPECT_EQ(window->SelectedDocumentFolder_Nr(), "");
    const QModelIndex folder = window->Tree().View()->currentIndex().parent();
    // The row is changed in the view this time, and the selection the window reports has to
    // follow. Only one of the two numbers is filled: the document's on a document row, the
    // folder's on a folder row.
    window->Tree().View()->setCurrentIndex(folder);
    EXPECT_EQ(window->SelectedDocument_Nr(), "");
    EXPECT_EQ(window->SelectedDocumentFolder_Nr(), "{F0000000-0000-0000-0000-00000000000A}");
}

TEST_P(DocumentsListWidget, TheBroadcastGoesToTheDocumentAndRemovesIt) {
    THLItemChangedState state = hlicsGoto;
    window->Receiver().ItemChanged(hlitDocument, state, HLDocumentsFixtureNr(3), std::string(), nullptr);
    // The core's focus and the view's current row are both checked, since they are kept
    // separately.
    EXPECT_EQ(window->Core().FocusedKey(), HLDocumentsFixtureNr(3));
    EXPECT_EQ(Text(window->Tree().View()->currentIndex()), "Bauvertrag");
    state = hlicsDelete;
    window->Receiver().ItemChanged(hlitDocument, state, HLDocumentsFixtureNr(3), std::string(), nullptr);
    EXPECT_EQ(window->Core().Nodes().Find(HLDocumentsFixtureNr(3)), nullptr);
    // The indexes are fetched again after the removal, because a QModelIndex must not be used
    // across a change of the model.
    const QModelIndex contracts = window->Tree().Model().index(1, 0, window->Tree().Model().index(0, 0, {}));
    EXPECT_EQ(Text(contracts), "Verträge");
    EXPECT_EQ(window->Tree().Model().rowCount(contracts), 1) << "the view follows";
    // Set once more although the value was the same, so the call does not depend on what the one
    // before left in the variable.
    state = hlicsDelete;
    window->Receiver().ItemChanged(hlitProject, state, "{C0000000-0000-0000-0000-000000000022}", std::string(),
                                   nullptr);
    // Of the two projects at the top only one is left, without a separate message for each
    // document.
    EXPECT_EQ(window->Tree().Model().rowCount(QModelIndex()), 1) << "the project's group goes with its documents";
}

TEST_P(DocumentsListWidget, ToolbarShowsTheCommandsButEdit) {
    QToolBar* bar = window->Tree().Toolbar();
    for (const int command : {pmcdNewOpenPopupmenu, pmcdDelete, pmcdPrint, pmcdOpen}) {
        QAction* button = HLFindToolbutton(bar, command);
        ASSERT_TRUE(button) << command;
        EXPECT_TRUE(button->isVisible()) << command;
    }
    // HLFindToolbutton may return null, so both a missing and a hidden button are accepted here.
    QAction* edit = HLFindToolbutton(bar, pmcdEdit);
    EXPECT_TRUE(!edit || !edit->isVisible()) << "edit is entered hidden";
    // The print button's drop-down offers the views to print.
    QMenu* prints = HLFindToolbutton(bar, pmcdPrint)->menu();
    ASSERT_NE(prints, nullptr);
    // The signal a menu sends before it opens is emitted by hand, which prepares the entries
    // without showing a popup that would wait for input.
    emit prints->aboutToShow();
    ASSERT_FALSE(prints->actions().isEmpty());
    EXPECT_EQ(prints->actions().front()->text().toStdString(), "Aktuelle Ansicht drucken");
    QAction* outlook = HLFindToolbutton(bar, pmcdImportEmailsFromOutlook);
    EXPECT_TRUE(!outlook || !outlook->isVisible()) << "without the user's e-mail module";
}

// The refresh button, shown by its option, stands between separators of its own; without it the toolbar shows no
// doubled separator.
TEST_P(DocumentsListWidget, TheRefreshButtonHasSeparatorsOfItsOwn) {
    // The visible actions from "Auf" to "Öffnen" (the preview switch before it): "|" for a separator, else the
    // command.
    const auto between = [this] {
        // Collects from the expand button to the open button, both included. Hidden actions are
        // passed over before the end is tested, so with a hidden open button the collection would
        // run to the end of the toolbar and the comparison would fail.
        std::vector<std::string> shown;
        bool on = false;
        for (QAction* a : window->Tree().Toolbar()->actions()) {
            if (a == HLFindToolbutton(window->Tree().Toolbar(), pmcdExpandAll)) on = true;
            if (!on || !a->isVisible()) continue;
            shown.push_back(a->isSeparator() ? std::string("|") : std::to_string(HLToolbuttonTag(a)));
            if (a == HLFindToolbutton(window->Tree().Toolbar(), pmcdOpen)) break;
        }
        return shown;
    };
    const std::string expand = std::to_string(pmcdExpandAll), open = std::to_string(pmcdOpen),
                      refresh = std::to_string(pmcdRefresh), preview = std::to_string(pmcdPreviewSwitch);
    // Brings the buttons up to date with the options; a changed option shows in the toolbar only
    // after this call.
    window->Core().DisplayStatus();
    // Without the refresh button a single separator stands between expand and preview; the second
    // one has to be hidden together with the button.
    EXPECT_EQ(between(), (std::vector<std::string>{expand, "|", preview, open}));
    window->Core().Options.Include(hlopShowButtonRefresh);
    window->Core().DisplayStatus();
    EXPECT_EQ(between(), (std::vector<std::string>{expand, "|", refresh, "|", preview, open}));
}

// Without a filter toolbar the filter buttons stand on the main toolbar, set apart from "Zu" by a separator; on a
// filter toolbar of their own they end without one.
TEST_P(DocumentsListWidget, TheFiltersOnTheMainToolbarStandApart) {
    QToolBar* filters = window->Tree().FilterToolbar();
    ASSERT_TRUE(filters && filters->isVisible());
    // Hidden actions at the end do not count, so the last visible one is what the user sees at the
    // edge of the toolbar.
    QAction* last = nullptr;
    for (QAction* a : filters->actions())
        if (a->isVisible()) last = a;
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->isSeparator());
    // From here on the filter buttons have to appear on the main toolbar, once DisplayStatus has
    // applied the change.
    window->Core().Toolbars.HasFilter = false;
    window->Core().DisplayStatus();
    QToolBar* bar = window->Tree().Toolbar();
    std::vector<std::string> shown;
    bool on = false;
    // Runs from the grouping button to the collapse button, so the expected result is exactly one
    // separator between the two.
    for (QAction* a : bar->actions()) {
        if (a == HLFindToolbutton(bar, pmcdGroupByOpenPopupmenu)) on = true;
        if (!on || !a->isVisible()) continue;
        shown.push_back(a->isSeparator() ? std::string("|") : std::to_string(HLToolbuttonTag(a)));
        if (a == HLFindToolbutton(bar, pmcdCollapseAll)) break;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{std::to_string(pmcdGroupByOpenPopupmenu), "|",
                                               std::to_string(pmcdCollapseAll)}));
}

TEST_P(DocumentsListWidget, KeysAndDoubleClickOpenRemindAndAskBeforeDeleting) {
    Focus(HLDocumentsFixtureNr(1));
    QTreeView* view = window->Tree().View();
    view->setFocus();
    const QModelIndex row = view->currentIndex();
    // The signal is emitted directly, so the result does not depend on mouse positions or on the
    // double click expanding a row.
    emit view->doubleClicked(row);
    // A bare number: the document is opened without the edit flag and without the "with" flag.
    EXPECT_EQ(opened, std::vector<std::string>{HLDocumentsFixtureNr(1)});
    emit view->doubleClicked(row.parent());
    EXPECT_EQ(opened.size(), 1u) << "a folder row opens nothing";
    QTest::keyClick(view, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(reminded, std::vector<std::string>{HLDocumentsFixtureNr(1) + " Angebot Rohbau"});
    // Answers each question with No and keeps its text.
    auto dialogs = std::make_shared<test::TScriptedDialogs>(mrNo);
    HLSetDialogInteraction(dialogs);
    QTest::keyClick(view, Qt::Key_Delete);
    // The dialogs are installed for the whole program; they are taken out before the ASSERT below,
    // which could leave the test early and pass them on to the next one.
    HLSetDialogInteraction(nullptr);
    ASSERT_EQ(dialogs->Texts.size(), 1u) << ::testing::PrintToString(dialogs->Texts);
    EXPECT_EQ(dialogs->Texts.front(), "Wollen Sie das Dokument\r\n\r\n\"Angebot Rohbau\"\r\n\r\nwirklich löschen?");
    EXPECT_TRUE(window->Core().Nodes().Find(HLDocumentsFixtureNr(1))) << "No keeps it";
}

TEST_P(DocumentsListWidget, FilesDroppedFromOutsideGoThroughTheDialog) {
    QWidget* viewport = window->Tree().View()->viewport();
    TqdHLTreeModel& model = window->Tree().Model();
    const QModelIndex offers = model.index(0, 0, model.index(0, 0, QModelIndex()));
    ASSERT_EQ(Text(offers), "Angebote");
    // The folder row has a rectangle to drop on only when its project is expanded.
    window->Tree().View()->expandAll();
    const QPoint at = window->Tree().View()->visualRect(offers).center();
    // Sends the event straight to the viewport and returns whether it was accepted. sendEvent
    // handles it before returning, so the mime data can live on the stack.
    const auto drop = [&](QEvent::Type type, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        if (type == QEvent::DragEnter) {
            QDragEnterEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
            return event.isAccepted();
        }
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
        return event.isAccepted();
    };
    const QList<QUrl> one{QUrl::fromLocalFile("/tmp/angebot-neu.pdf")};
    EXPECT_TRUE(drop(QEvent::DragEnter, one));
    EXPECT_TRUE(drop(QEvent::Drop, one));
    // The presets come from the row under the mouse: the folder and the project it is grouped
    // under.
    EXPECT_EQ(dropped, std::vector<std::string>{"/tmp/angebot-neu.pdf {C0000000-0000-0000-0000-000000000021} "
                                                "{F0000000-0000-0000-0000-00000000000A}"});
    // Shortcuts go as their targets, a launcher's arguments as the parameter.
    const QTemporaryDir folder; // gone with the test, also when it stops early
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path dir = std::filesystem::path(folder.path().toStdString()) / "links";
    std::filesystem::create_directories(dir);
    // The link's target does not exist and need not, since a symbolic link is created without a
    // look at its target.
    std::filesystem::create_symlink("/srv/ablage/statik.pdf", dir / "Statik.LNK");
    std::ofstream(dir / "plan.desktop") << "[Desktop Entry]\nType=Application\nExec=/opt/cad/bin/viewer --plan 7\n";
    // Both records are emptied together, so that their indexes still match.
    dropped.clear();
    droppedPresets.clear();
    const QList<QUrl> shortcuts{QUrl::fromLocalFile(QString::fromStdString((dir / "Statik.LNK").string())),
                                QUrl::fromLocalFile(QString::fromStdString((dir / "plan.desktop").string()))};
    EXPECT_TRUE(drop(QEvent::DragEnter, shortcuts));
    EXPECT_TRUE(drop(QEvent::Drop, shortcuts));
    // Two files were dropped, but the service returned an empty text for the first; that counts as
    // cancelling and ends the whole drop.
    ASSERT_EQ(dropped.size(), 1u) << "the dialog of the first one was cancelled";
    // The record is "file project folder", so the file is the part before the first space; this
    // holds only for paths without spaces.
    EXPECT_EQ(dropped[0].substr(0, dropped[0].find(' ')), "/srv/ablage/statik.pdf");
    // Returns a document number this time, which counts as accepted and lets the drop go on to its
    // second file. Only the file itself is recorded here.
    window->Commands().Services.AddWithDialog = [this](const std::string& file, const THLDocumentPresets& p) {
        dropped.push_back(file);
        droppedPresets.push_back(p);
        return std::string("{D0000000-0000-0000-0000-000000000099}");
    };
    // A link's relative target starts from the link's folder, not from the program's.
    std::filesystem::create_symlink("../ablage/./plan.pdf", dir / "Plan.lnk");
    const QList<QUrl> accepted{shortcuts[1], QUrl::fromLocalFile(QString::fromStdString((dir / "Plan.lnk").string()))};
    dropped.clear();
    droppedPresets.clear();
    EXPECT_TRUE(drop(QEvent::DragEnter, accepted));
    EXPECT_TRUE(drop(QEvent::Drop, accepted));
    ASSERT_EQ(dropped.size(), 2u);
    // The Exec line is split: its first word becomes the file, the rest "--plan 7" the parameter.
    EXPECT_EQ(dropped[0], "/opt/cad/bin/viewer");
    EXPECT_EQ(droppedPresets[0].Parameter, "--plan 7");
    // From the folder "links" the target "../ablage/./plan.pdf" leads to "ablage/plan.pdf" beside
    // it, and the "." and ".." are resolved before the dialog gets the path.
    EXPECT_EQ(dropped[1], (std::filesystem::path(folder.path().toStdString()) / "ablage" / "plan.pdf").string());
    // The new login leaves only the right to view, and the drag is refused on entering, before any
    // drop.
    LogIn({hlrights::ViewDocuments});
    EXPECT_FALSE(drop(QEvent::DragEnter, one)) << "without the right to edit documents";
}

// A mail file, or a mail program's message, dropped from outside goes into the mail folder with the kind of the
// mail-import setting, fixed; the message through a private temporary file titled with its subject.
TEST_P(DocumentsListWidget, MailsDroppedFromOutsideGoIntoTheMailFolder) {
    // The settings of the window's context: mails open the document dialog and are linked in the central store.
    fStart->WriteSystemSettings([](TSysConfiguration& s) { s.DMSImportEmailsMode = hliemServerLink; });
    fStart->WriteUserSettings(user.UserNr, [](TConfiguration& s) { s.DMSOpenDialogOnDropOfEmail = true; });
    // The context made in SetUp still holds the settings from before, so the window needs a new
    // one to see both changes.
    window->Context = Program();
    THLDocumentsServices& s = window->Commands().Services;
    std::string tempFile;
    // Captures by reference, so tempFile always names the file of the last drop.
    s.AddWithDialog = [&](const std::string& file, const THLDocumentPresets& p) {
        tempFile = file;
        droppedPresets.push_back(p);
        return std::string();
    };
    QWidget* viewport = window->Tree().View()->viewport();
    // Sends the enter and the drop one after the other, as in a real drag, and reports success
    // only if both were accepted.
    const auto drop = [&](QMimeData& data) {
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
        return enter.isAccepted() && event.isAccepted();
    };
    QMimeData file;
    // The extension is in capitals, so recognising a mail file must not depend on case. The title
    // is the file name without the extension.
    file.setUrls({QUrl::fromLocalFile("/tmp/Anfrage Dach.EML")});
    ASSERT_TRUE(drop(file));
    ASSERT_EQ(droppedPresets.size(), 1u);
    EXPECT_EQ(tempFile, "/tmp/Anfrage Dach.EML");
    EXPECT_EQ(droppedPresets[0].DocumentFolder_Nr, kHLEmailDocumentFolder);
    EXPECT_EQ(droppedPresets[0].Title, "Anfrage Dach");
    // The type follows from hliemServerLink in the system settings, and TypeFixed keeps the dialog
    // from offering another.
    EXPECT_EQ(droppedPresets[0].DocumentType, dtLinkServer);
    EXPECT_TRUE(droppedPresets[0].TypeFixed);

    QMimeData message;
    // A message has no file of its own; its raw text comes under the mime type and the title is
    // taken from the Subject line.
    message.setData("message/rfc822", "From: a@example.org\r\nSubject: Angebot Fenster\r\n\r\nText\r\n");
    ASSERT_TRUE(drop(message));
    ASSERT_EQ(droppedPresets.size(), 2u);
    EXPECT_EQ(droppedPresets[1].Title, "Angebot Fenster");
    EXPECT_EQ(droppedPresets[1].DocumentFolder_Nr, kHLEmailDocumentFolder);
    EXPECT_NE(tempFile.find("email_Angebot Fenster_"), std::string::npos) << tempFile;
    // The service returned an empty text, so the file is removed even when the dialog was
    // cancelled.
    EXPECT_FALSE(std::filesystem::exists(tempFile)) << "the temporary file is removed";
}

// "Dokument einscannen": without a scanner the message of a missing one; with one its page goes through the
// document dialog with the list's client and project, and the file is gone afterwards.
TEST_P(DocumentsListWidget, ScanningThroughTheScanner) {
    test::TInstalledDialogs<test::TRecordingHeadlessDialogs> dialogs;
    test::TInstalledUserParams params;
    // Starts without any source, which is the case of the missing scanner.
    THLFakeScanner scanner;
    const THLScopedScanner scoped(scanner);
    // The scanned page has no row under a mouse to go by; its project comes from this filter.
    window->Definition().Filter.MasterProject_Nr = "{C0000000-0000-0000-0000-000000000021}";
    EXPECT_TRUE(window->Commands().ExecutePopupmenuCommand(pmcdNewFromScanner).empty());
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0].Text, "Es wurde kein TWAIN-Kompatibler Scanner gefunden.");
    EXPECT_TRUE(dropped.empty());

    scanner.FSources = {{"flatbed:0", "Flachbett"}};
    // Four bytes of picture data, matching 2 x 2 x 1.
    scanner.FPage = {2, 2, 1, std::string(4, '\x80')};
    window->Commands().ExecutePopupmenuCommand(pmcdNewFromScanner);
    ASSERT_EQ(droppedPresets.size(), 1u);
    EXPECT_EQ(scanner.FScanned, std::vector<std::string>{"flatbed:0"});
    EXPECT_EQ(droppedPresets[0].Project_Nr, "{C0000000-0000-0000-0000-000000000021}");
    EXPECT_EQ(droppedPresets[0].DocumentType, dtDatabase);
    // Cuts the file from the recorded text at the first space, as in the drop test.
    const std::string file = dropped[0].substr(0, dropped[0].find(' '));
    EXPECT_TRUE(file.ends_with("_hlscanner.jpg")) << file;
    // The dialog was cancelled here as well, and the scanned file is still removed.
    EXPECT_FALSE(std::filesystem::exists(file));
    // The one message counted is that of the first attempt.
    EXPECT_EQ(dialogs->Shown.size(), 1u) << "no further message";
}

// The source dialog offers the scanners with the last one chosen selected; the arrow keys and Enter take another.
TEST(ScannerSourceDialog, ChoosingAScanner) {
    test::HLTestApplication();
    const std::vector<THLScannerSource> sources = {{"flatbed:0", "Flachbett"}, {"feeder:1", "Einzug"}};
    // The last argument is the index of the scanner chosen before, here the second.
    TFrmScannerSource form(nullptr, sources, 1);
    form.show();
    ASSERT_EQ(form.lbSources->count(), 2);
    EXPECT_EQ(form.lbSources->item(0)->text().toStdString(), "Flachbett (flatbed:0)");
    EXPECT_EQ(form.Selected(), 1);
    form.lbSources->setFocus();
    // One step up from index 1 selects index 0, which Selected reports before the dialog is
    // accepted.
    QTest::keyClick(form.lbSources, Qt::Key_Up);
    EXPECT_EQ(form.Selected(), 0);
    form.btnOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // An index of -1 stands for no earlier choice and must not leave the list without a selection.
    TFrmScannerSource none(nullptr, sources, -1);
    EXPECT_EQ(none.Selected(), 0) << "the first one without a choice before";
}

// A focused folder row (a row without a key) offers deleting and renaming its folder with the folder rights.
TEST_P(DocumentsListWidget, AFocusedFolderRowOffersItsFolderCommands) {
    LogIn(
        {hlrights::ViewDocuments, hlrights::NewDocument, hlrights::DeleteDocumentFolder, hlrights::EditDocumentFolder});
    Focus(HLDocumentsFixtureNr(1));
    // The parent of the document's row is its folder; the focus is set on the document first
    // because Focus needs a key.
    window->Tree().View()->setCurrentIndex(window->Tree().View()->currentIndex().parent());
    ASSERT_EQ(window->SelectedDocumentFolder_Nr(), "{F0000000-0000-0000-0000-00000000000A}");
    // The menu is optional, so it is checked before it is dereferenced.
    const std::optional<THLMenuItems> menu = window->Commands().ContextMenu(window->Core(), 0);
    ASSERT_TRUE(menu);
    std::vector<std::string> folderItems;
    // A disabled entry gets an addition to its caption, so one comparison checks presence, order,
    // caption and enabling.
    for (const THLMenuItem& i : *menu)
        if (i.Command == pmcdFolderDelete || i.Command == pmcdFolderRename)
            folderItems.push_back(i.Caption + (i.Enabled ? "" : " (disabled)"));
    EXPECT_EQ(folderItems, (std::vector<std::string>{"Ablagekategorie löschen", "Ablagekategorie umbenennen"}));
    EXPECT_TRUE(window->Commands().CheckEnabled(pmcdFolderDelete));
    EXPECT_TRUE(window->Commands().CheckEnabled(pmcdFolderRename));
    // The rights are the same as before; only the focused row has changed, so the command must be
    // judged by both.
    Focus(HLDocumentsFixtureNr(1));
    EXPECT_FALSE(window->Commands().CheckEnabled(pmcdFolderDelete)) << "a document row is no folder";
}

// A new document takes the list's task, project and client, the focused row's project and client only where the
// list has none, and the selected folder; a list of one record of another table gives that record and the folder
// only. Clipboard text and an empty text file take the list's client, project and task alone.
TEST_P(DocumentsListWidget, NewDocumentsArePresetFromTheListAndTheSelection) {
    THLDocumentsServices& s = window->Commands().Services;
    std::vector<std::pair<int, THLDocumentPresets>> asked; // the file dialog and the editor are not shown
    // Makes a service that notes which command it belongs to. The command is captured by value, as
    // it is gone once record returns, while asked is the test's own list.
    const auto record = [&asked](int command) {
        return [&asked, command](const THLDocumentPresets& p) {
            asked.emplace_back(command, p);
            return std::string();
        };
    };
    s.NewFromFile = record(pmcdNew);
    s.NewFromClipboard = record(pmcdNewFromClipboard);
    s.NewTextfile = record(pmcdNewTextfile);
    // Keeps the test independent of what the system clipboard holds.
    s.ClipboardHasText = [] { return true; };
    const std::string client = "{C0000000-0000-0000-0000-000000000009}",
                      task = "{70000000-0000-0000-0000-000000000007}",
                      rohbau = "{C0000000-0000-0000-0000-000000000021}",
                      dach = "{C0000000-0000-0000-0000-000000000022}",
                      rowClient = "{C0000000-0000-0000-0000-000000000001}",
                      offers = "{F0000000-0000-0000-0000-00000000000A}";
    THLDocumentsFilter& f = window->Definition().Filter;
    // Executes a command and returns the presets its service got. If no service, several or that
    // of another command was called, it returns empty presets, so that the checks after it fail as
    // well.
    const auto run = [&](int command) {
        asked.clear();
        window->Commands().ExecutePopupmenuCommand(command);
        EXPECT_EQ(asked.size(), 1u) << command;
        return asked.size() == 1 && asked[0].first == command ? asked[0].second : THLDocumentPresets{};
    };
    // An ASSERT inside the lambda leaves only the lambda; the test goes on after a failure.
    const auto folderRow = [&] {
        Focus(HLDocumentsFixtureNr(1));
        window->Tree().View()->setCurrentIndex(window->Tree().View()->currentIndex().parent());
        ASSERT_EQ(window->SelectedDocumentFolder_Nr(), offers);
    };

    // First the list has a client and a task but no project, while the focused document belongs to
    // the other project; each value thus shows where it came from.
    f.MasterClient_Nr = client;
    f.MasterTodo_Nr = task;
    Focus(HLDocumentsFixtureNr(2));
    THLDocumentPresets p = run(pmcdNew);
    EXPECT_EQ(p.Client_Nr, client) << "the list's client stays";
    EXPECT_EQ(p.Project_Nr, dach) << "the focused row's project where the list has none";
    EXPECT_EQ(p.Todo_Nr, task);
    EXPECT_EQ(p.DocumentFolder_Nr, "") << "a document row is no folder";
    // Now the other way round: the list has a project and no client. The focused row is still
    // document 2 of project dach, so rohbau can only come from the list.
    f.MasterProject_Nr = rohbau;
    f.MasterClient_Nr.clear();
    p = run(pmcdNew);
    EXPECT_EQ(p.Project_Nr, rohbau) << "the list's project stays";
    EXPECT_EQ(p.Client_Nr, rowClient) << "the focused row's client where the list has none";
    folderRow();
    p = run(pmcdNew);
    EXPECT_EQ(p.DocumentFolder_Nr, offers);
    EXPECT_TRUE(p.Tablename.empty() && p.Object_Nr.empty());

    f.MasterClient_Nr = client;
    // The folder row is still the focused one, so the empty folder number shows that these
    // commands ignore the selection.
    for (const int command : {pmcdNewFromClipboard, pmcdNewTextfile}) {
        p = run(command);
        EXPECT_EQ(p.Client_Nr, client) << command;
        EXPECT_EQ(p.Project_Nr, rohbau) << command;
        EXPECT_EQ(p.Todo_Nr, task) << command;
        EXPECT_EQ(p.DocumentFolder_Nr, "") << command << ": no folder";
    }

    // From here the list belongs to a single record. Client, project and task stay set in the
    // filter, so their absence from the presets is decided by the command.
    f.MasterTablename = "invoices";
    f.MasterObject_Nr = "{B0000000-0000-0000-0000-000000000005}";
    p = run(pmcdNew);
    EXPECT_EQ(p.Tablename, "invoices");
    EXPECT_EQ(p.Object_Nr, f.MasterObject_Nr);
    EXPECT_EQ(p.DocumentFolder_Nr, offers);
    EXPECT_TRUE(p.Client_Nr.empty() && p.Project_Nr.empty() && p.Todo_Nr.empty()) << "the record's documents only";
    // The same filter gives a text file the project instead of the record.
    p = run(pmcdNewTextfile);
    EXPECT_TRUE(p.Tablename.empty() && p.Object_Nr.empty()) << "a text file belongs to the list's masters";
    EXPECT_EQ(p.Project_Nr, rohbau);
}

// A file dropped where no row is, in a list without client, project and task, asks for the client first;
// cancelling ends the drop.
TEST_P(DocumentsListWidget, ADropWithoutAnyMasterAsksForTheClient) {
    int asked = 0;
    std::string answer;
    // The chosen client goes back through the parameter and the result tells whether one was
    // chosen, so an empty answer plays the cancelled dialog.
    window->Commands().Services.ChooseClient = [&](std::string& client) {
        ++asked;
        client = answer;
        return !answer.empty();
    };
    QWidget* viewport = window->Tree().View()->viewport();
    // A point three units above the lower edge, below the last row as long as the groups are
    // collapsed; the next line makes sure of it.
    const QPoint below(5, viewport->height() - 3);
    ASSERT_FALSE(window->Tree().View()->indexAt(below).isValid());
    // The file reaches the record only if the drop gets past the question for the client.
    const auto drop = [&] {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile("/tmp/skizze.png")});
        QDragEnterEvent enter(below, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDropEvent event(below, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    drop();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(droppedPresets.empty()) << "cancelled";
    answer = "{C0000000-0000-0000-0000-000000000002}";
    drop();
    // The client is asked for again, as the cancelled drop leaves no choice behind.
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(droppedPresets.size(), 1u);
    // The chosen client is handed on in the presets, although neither the filter nor a row
    // supplied one.
    EXPECT_EQ(droppedPresets[0].Client_Nr, answer);
}

// The tests run once for each kind listed here, and the kind's name is appended to the test's
// name.
INSTANTIATE_TEST_SUITE_P(Kinds, DocumentsListWidget, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(test::patchlevel::KindName(param.param));
                         });

} // namespace hl
