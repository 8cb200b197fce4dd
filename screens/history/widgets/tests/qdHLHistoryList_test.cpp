// labels: sqlite ui
// The history list window of a user logged in to the program on SQLite from his rights group: its toolbar from the
// commands table, the keys, the double click and the copy through the widget, the broadcast's answer in the view, the
// move's progress window and the export button.
#include "screens/history/widgets/qdHLHistoryList.h"

#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestProgramStartFixture.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace hl {

namespace {

constexpr const char* kFirst = "{B0000000-0000-0000-0000-000000000001}";
constexpr const char* kSecond = "{B0000000-0000-0000-0000-000000000002}";

// Two entries of one day and project.
void FixtureRows(THLMemTable& t) {
    for (const char* f : {"history_nr", "user_nr", "project_nr", "text", "projectname", "clientname", "firstname"})
        t.AddFieldDef(f, TFieldType::ftString);
    t.AddFieldDef("itemdate", TFieldType::ftDateTime);
    t.CreateDataSet();
    for (const auto& [nr, text] :
         {std::pair{kFirst, "Kran aufgestellt"}, std::pair{kSecond, "Bodenplatte abgenommen"}}) {
        t.Append();
        t.FieldByName("history_nr").SetValue(Variant(std::string(nr)));
        t.FieldByName("user_nr").SetValue(Variant(std::string("{A0000000-0000-0000-0000-000000000001}")));
        t.FieldByName("project_nr").SetValue(Variant(std::string("{C0000000-0000-0000-0000-000000000021}")));
        t.FieldByName("text").SetValue(Variant(std::string(text)));
        t.FieldByName("projectname").SetValue(Variant(std::string("Rohbau")));
        t.FieldByName("clientname").SetValue(Variant(std::string("Berger")));
        t.FieldByName("itemdate").SetAsDateTime(EncodeDateTime(2026, 3, 2, 9, 0, 0));
        t.Post();
    }
}

class HistoryListWidget : public test::ProgramStartDatabase {
protected:
    void Rows(test::TDataBuilder&) override {}
    void SetUp() override {
        ProgramStartDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // he logs in to the started program, his own rights group giving him the list's rights
        user = test::LoginWithOwnRights(*C(), "{A0000000-0000-0000-0000-000000000001}",
                                        {hlrights::NewHistory, hlrights::EditHistory, hlrights::DeleteHistory,
                                         hlrights::ViewHistory, hlrights::ExportData});
        window = std::make_unique<TqdHLHistoryList>(user, connection);
        THLDesktopContext program = fStart->Context(user.UserNr);
        program.Connections.Main = &connection; // the rows are the fixture's
        window->Context = std::make_shared<const THLDesktopContext>(std::move(program));
        window->Core().Store = &store;
        window->Core().Toolbars.MainCaptions = true;
        THLHistoryServices& s = window->Commands().Services;
        s.EditEntry = [this](std::string& nr) {
            edited.push_back(nr);
            return false; // nothing saved: the list is not read again
        };
        s.Print = [this](const std::string& nr) {
            printed.push_back(nr);
            return true;
        };
        window->Tree().Initialize(0);
        FixtureRows(rows);
        window->Tree().Model().Change([this] { window->Core().ReadRows(rows); });
        window->resize(700, 300);
        window->show();
        Focus(kSecond);
    }
    void TearDown() override {
        window.reset();
        ProgramStartDatabase::TearDown();
    }
    void Focus(const char* key) {
        TqdHLListCore& core = window->Core();
        core.ClearSelection(true);
        core.SetNodeState(*core.Nodes().Find(key), true, true);
        core.SetFocusedKey(key);
        window->Tree().ShowState();
    }
    QModelIndex Current() { return window->Tree().View()->currentIndex(); }

    THLUserContext user;
    THLADConnection connection; // never opened: the rows are the fixture's
    TqdMemIniFile store;
    THLMemTable rows;
    std::unique_ptr<TqdHLHistoryList> window;
    std::vector<std::string> edited, printed;
};

} // namespace

TEST_P(HistoryListWidget, ToolbarShowsTheCommandsButEdit) {
    QToolBar* bar = window->Tree().Toolbar();
    for (const int command : {pmchNew, pmchDelete, pmchPrint, pmchExportToExcel}) {
        QAction* button = HLFindToolbutton(bar, command);
        ASSERT_TRUE(button) << command;
        EXPECT_TRUE(button->isVisible()) << command;
    }
    QAction* edit = HLFindToolbutton(bar, pmchEdit);
    EXPECT_TRUE(!edit || !edit->isVisible()) << "edit is entered hidden";
    bool exported = false;
    window->Commands().Services.ExportToExcel = [&exported] { return exported = true; };
    HLFindToolbutton(bar, pmchExportToExcel)->trigger();
    EXPECT_TRUE(exported);
}

// The date filter's menu as it opens: the named ranges, "Freie Eingabe" only where the list offers it; the button
// itself can be left off.
TEST_P(HistoryListWidget, DateFilterMenuOffersTheFreeRangeOnlyWhenAsked) {
    const auto captions = [this] {
        std::vector<std::string> out;
        QAction* button = HLFindToolbutton(window->Tree().FilterToolbar(), pmchFilterDateOpenPopupmenu);
        QMenu* menu = button ? button->menu() : nullptr;
        if (!menu) return out;
        emit menu->aboutToShow();
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) out.push_back(a->text().toStdString());
        return out;
    };
    const std::vector<std::string> named = {"Alle anzeigen", "Heute",        "Gestern",
                                            "Diese Woche",   "Letzte Woche", "Dieser Monat",
                                            "Letzter Monat", "Dieses Jahr",  "Letztes Jahr"};
    std::vector<std::string> shown = captions();
    std::erase(shown, "Datumsfilter"); // the title when the filter toolbar shows no captions
    EXPECT_EQ(shown, named);
    window->Commands().ShowDateFilterUserdefined = true;
    shown = captions();
    std::erase(shown, "Datumsfilter");
    std::vector<std::string> withFree = named;
    withFree.push_back("Freie Eingabe");
    EXPECT_EQ(shown, withFree);
    window->Commands().HideDateFilterButton = true;
    window->Core().DisplayStatus();
    QAction* button = HLFindToolbutton(window->Tree().FilterToolbar(), pmchFilterDateOpenPopupmenu);
    EXPECT_TRUE(!button || !button->isVisible());
}

TEST_P(HistoryListWidget, KeysAndDoubleClickEditPrintAndCopy) {
    QTreeView* view = window->Tree().View();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed, std::vector<std::string>{kSecond});
    QGuiApplication::clipboard()->setText("vorher");
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Bodenplatte abgenommen");
    // the view's double click (the test's synthetic clicks start a drag of the selected row instead)
    const QModelIndex first = Current().siblingAtRow(0);
    emit view->doubleClicked(first);
    EXPECT_EQ(edited, (std::vector<std::string>{kSecond, kFirst}));
    // a group row opens nothing
    emit view->doubleClicked(first.parent());
    EXPECT_EQ(edited.size(), 2u);
}

TEST_P(HistoryListWidget, TheBroadcastGoesToTheEntry) {
    THLItemChangedState state = hlicsGoto;
    window->Receiver().ItemChanged(hlitHistory, state, kFirst, std::string(), nullptr);
    EXPECT_EQ(window->Core().FocusedKey(), kFirst);
    EXPECT_EQ(Current().data().toString().toStdString(), "Kran aufgestellt");
    state = hlicsDelete;
    window->Receiver().ItemChanged(hlitHistory, state, kFirst, std::string(), nullptr);
    EXPECT_EQ(window->Core().Nodes().Find(kFirst), nullptr);
    EXPECT_EQ(window->Tree().Model().rowCount(Current().parent()), 1) << "the view follows";
}

// A drag from a task or time-entry list's view is taken (the right to add history held); the list it comes from is
// the list widget above the dragging view.
TEST_P(HistoryListWidget, DropsOfTaskAndTimeEntryLists) {
    TqdHLListCore& core = window->Core();
    const THLTreeNode& day = *core.Nodes().Root().Children.front();
    EXPECT_TRUE(core.CanDrop("TqdHLTreeTodo", day));
    EXPECT_TRUE(core.CanDrop("TqdHLTreeTimestampsExt", day));
    EXPECT_FALSE(core.CanDrop("TqdHLTreeClients", day));
    EXPECT_EQ(HLListOfDragSource(window->Tree().View()->viewport()), &window->Tree());
    QWidget other;
    EXPECT_EQ(HLListOfDragSource(&other), nullptr);
    EXPECT_EQ(HLListOfDragSource(nullptr), nullptr);
    EXPECT_TRUE(window->Commands().Services.DraggedItems(core, "TqdHLTreeTodo").empty()) << "no drag under way";
    // where no row is, rows of those lists are taken too, rows of other lists not
    window->resize(600, 400);
    window->show();
    QWidget* viewport = window->Tree().View()->viewport();
    const QPoint empty(40, viewport->height() - 4);
    ASSERT_FALSE(window->Tree().View()->indexAt(empty).isValid());
    const auto enter = [&](const char* source) {
        QMimeData data;
        data.setData(TqdHLTreeModel::RowsMimeType, source);
        QDragEnterEvent event(empty, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(enter("TqdHLTreeTodo"));
    EXPECT_TRUE(enter("TqdHLTreeTimestampsExt"));
    EXPECT_FALSE(enter("TqdHLTreeClients"));
    EXPECT_FALSE(enter("TqdHLTreeHistoryExt")) << "its own rows need a day or project row";
}

TEST_P(HistoryListWidget, AMoveShowsItsProgress) {
    const auto& progress = window->Commands().Services.Progress;
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress(0, 11));
    EXPECT_TRUE(progress(3, 11));
    QProgressDialog* dialog = window->findChild<QProgressDialog*>();
    if (!dialog)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w)) dialog = d;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Fortschritt");
    EXPECT_EQ(dialog->labelText().toStdString(), "Verschiebe Historieneintrag 3 / 11 ...");
    EXPECT_EQ(dialog->maximum(), 11);
    dialog->cancel();
    EXPECT_FALSE(progress(4, 11)) << "cancelled";
    progress(-1, 11);
    QApplication::processEvents();
    EXPECT_EQ(window->findChild<QProgressDialog*>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HistoryListWidget, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(test::patchlevel::KindName(param.param));
                         });

} // namespace hl
