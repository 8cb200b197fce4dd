// The project list window: its toolbar from the commands table, the keys and buttons through the widget reaching
// the commands and the window's action hook, and the addresses it opens.
#include "screens/projects/widgets/FormHLPickerProject.h"
#include "screens/projects/widgets/qdHLProjectsList.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestModals.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace hl {

namespace {

// Drives the project list window and its picker dialog on rows held in memory, without a database.
// Rows builds a client with a main project and a sub-project, and ReadRows turns them into the
// tree. The list tests share a fixture with a visible window: they focus a row, send keys, clicks
// or drag events, and compare what the replaced hooks have recorded. Rights change by putting a
// new user into the context the window shares. The picker tests use an environment of their own,
// and those that call ShowProjectPicker queue a step for the modal dialog first.
constexpr const char* kMe = "{00000000-0000-4000-8000-000000000001}";
constexpr const char* kClient = "{00000000-0000-4000-8000-000000000011}";
constexpr const char* kMain = "{00000000-0000-4000-8000-000000000021}";
constexpr const char* kSub = "{00000000-0000-4000-8000-000000000022}";

// A client with a main project of the logged-in user over a sub-project.
void Rows(THLMemTable& t) {
    using namespace readtypes;
    // The fields are defined before CreateDataSet, which builds the table from them. The date and
    // price columns exist, but both rows leave them unset.
    for (const THLReadColumn& c : {THLReadColumn{"client_nr", S},
                                   {"clientname", S},
                                   {"active", I},
                                   {"project_nr", S},
                                   {"parent_project_nr", S},
                                   {"projectname", S},
                                   {"mainprojectname", S},
                                   {"incharge_nr", S},
                                   {"timeaccount", I},
                                   {"StartDate", D},
                                   {"EndDate", D},
                                   {"archived", D},
                                   {"storniert", D},
                                   {"flatrateprice", C},
                                   {"flatratepricemp", C},
                                   {"priceperbillingunit", C},
                                   {"priceperbillingunitmp", C}})
        t.AddFieldDef(c.Name, c.Type);
    t.CreateDataSet();
    for (const char* project : {kMain, kSub}) {
        t.Insert();
        t.FieldByName("client_nr").SetValue(Variant(std::string(kClient)));
        t.FieldByName("clientname").SetValue(Variant(std::string("Lindner")));
        t.FieldByName("active").SetValue(Variant(1));
        t.FieldByName("project_nr").SetValue(Variant(std::string(project)));
        // Both rows name kMain as parent, so the main project is its own parent; only the
        // sub-project's number differs from it.
        t.FieldByName("parent_project_nr").SetValue(Variant(std::string(kMain)));
        // Compares pointers, not texts. It works because the loop hands on kMain itself; with a
        // copied string each row would be called "Dach".
        t.FieldByName("projectname").SetValue(Variant(std::string(project == kMain ? "Haus" : "Dach")));
        t.FieldByName("mainprojectname").SetValue(Variant(std::string("Haus")));
        t.FieldByName("incharge_nr").SetValue(Variant(std::string(kMe)));
        t.FieldByName("timeaccount").SetValue(Variant(1));
        t.Post();
    }
}

// Every test gets a fresh window with the three rows read and no row focused by the fixture. What
// the window asks of its action hook is collected in actions, as command number, space and key.
class ProjectsListWidget : public ::testing::Test {
protected:
    ProjectsListWidget() {
        // Qt needs the application object before the first widget is made.
        test::HLTestApplication();
        // The user's own rights name only the deletion, while the function below answers for three
        // rights. Tests that need others replace context->User as a whole.
        THLUserContext user;
        user.UserNr = kMe;
        user.Rights = {hlrights::DeleteProject};
        // the contact column is the user's to see
        context->User = THLDesktopUser(user, [](const std::string& right) {
            return right == hlrights::DeleteProject || right == hlrights::CreateProject ||
                   right == hlrights::ViewContacts;
        });
        THLProjectsEnvironment env;
        // The window holds the same context object as the fixture, which is why a test can change
        // the user or the services after the window was built.
        env.Context = context;
        window = std::make_unique<TqdHLProjectsList>(env);
        // The settings stay in memory, so no test finds the columns or filters another one left
        // behind.
        window->Core().Store = &store;
        window->Core().Toolbars.MainCaptions = true;
        // Takes the place of the window's own handling: a command that reaches the hook is
        // recorded and opens nothing.
        window->Commands().Action = [this](int command, std::string& guid, const std::string&) {
            actions.push_back(std::to_string(command) + " " + guid);
            return false;
        };
        // The tree is set up first, then filled from the rows. ReadRows works on the core, and
        // ShowState brings the widget into line with it.
        window->Tree()->Initialize(0);
        Rows(rows);
        window->Core().ReadRows(rows);
        window->Tree()->ShowState();
        window->resize(900, 400);
        window->show();
    }
    // Makes the row the one selected and focused row and shows it. The key must be in the tree,
    // because the node found is dereferenced without a check.
    void Focus(const char* key) {
        TqdHLListCore& core = window->Core();
        core.ClearSelection(true);
        core.SetNodeState(*core.Nodes().Find(key), true, true);
        core.SetFocusedKey(key);
        window->Tree()->ShowState();
    }

    std::shared_ptr<THLDesktopContext> context = std::make_shared<THLDesktopContext>();
    // The window keeps a pointer to the store. Members are destroyed in reverse order, so the
    // store has to stand before the window to outlive it.
    TqdMemIniFile store;
    THLMemTable rows;
    std::unique_ptr<TqdHLProjectsList> window;
    std::vector<std::string> actions;
};

} // namespace

// Both keys find the row still there, because the hook only records the deletion. The new project
// also gets the focused row's key, and the order of the entries is the order of the keys.
TEST_F(ProjectsListWidget, KeysReachTheCommands) {
    Focus(kSub);
    window->Tree()->View()->setFocus();
    QTest::keyClick(window->Tree()->View(), Qt::Key_Delete);
    QTest::keyClick(window->Tree()->View(), Qt::Key_Insert);
    EXPECT_EQ(actions, (std::vector<std::string>{std::to_string(pmcprDelete) + " " + kSub,
                                                 std::to_string(pmcprNew) + " " + kSub}));
}

// The Ctrl keys of the commands: Ctrl+P prints the list, Ctrl+T adds times afterwards through the window.
TEST_F(ProjectsListWidget, CtrlKeysRunTheirCommands) {
    std::vector<std::string> printed;
    // Replaces the printing, so that the test sends nothing to a printer and can see the key that
    // would be handed over.
    window->Commands().Services.Outputs.Print = [&printed](const std::string& key, bool) {
        printed.push_back(key);
        return true;
    };
    THLUserContext user;
    user.UserNr = kMe;
    // The fixture's user has only three rights; this one has every right, so neither command can
    // be held back for lack of one.
    context->User = THLDesktopUser(user, [](const std::string&) { return true; });
    Focus(kSub);
    window->Tree()->View()->setFocus();
    QTest::keyClick(window->Tree()->View(), Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(window->Tree()->View(), Qt::Key_T, Qt::ControlModifier);
    // Printing concerns the whole list and gets an empty key, and it goes to its own service. Only
    // the manual entry appears among the actions, with the row's key.
    EXPECT_EQ(printed, std::vector<std::string>{""});
    EXPECT_EQ(actions, (std::vector<std::string>{std::to_string(pmcprManualEntry) + " " + kSub}));
}

TEST_F(ProjectsListWidget, ToolbarButtonsFollowTheRules) {
    // the toolbar is built anew with the state: its buttons are looked up each time
    const auto button = [this](int command) { return HLFindToolbutton(window->Tree()->Toolbar(), command); };
    Focus(kSub);
    // Both buttons are dereferenced below, so a missing one must end the test here.
    ASSERT_TRUE(button(pmcprDelete) && button(pmcprCollapseAll));
    EXPECT_TRUE(button(pmcprDelete)->isEnabled());
    // the client expanded: a click on "Zu" collapses it
    window->Core().SetNodeExpanded(*window->Core().Nodes().Find(kClient), true);
    window->Tree()->ShowState();
    button(pmcprCollapseAll)->trigger();
    // Read from the core's node, not from the view: the click has to change the state the tree is
    // shown from.
    EXPECT_FALSE(window->Core().Nodes().Find(kClient)->Expanded);
    // without a focused row there is nothing to delete
    window->Core().ClearSelection(true);
    // An empty key means that no row is focused. Selection and focus are separate, so both are
    // cleared before the toolbar is built again.
    window->Core().SetFocusedKey("");
    window->Tree()->ShowState();
    EXPECT_FALSE(button(pmcprDelete)->isEnabled());
}

// Files dropped from the file manager on a row go to the document store for the row's project (a link as the file
// it points to); without a document store the list refuses them.
TEST_F(ProjectsListWidget, DroppedFilesGoToTheDocumentStore) {
    test::TempDir dir("hlprojectsdrop");
    // The dropped link and its target have different names, so the recorded path tells which of
    // the two was handed over.
    const std::string file = dir / "Angebot.pdf", link = dir / "Verknüpfung.pdf";
    { std::ofstream(file) << "pdf"; }
    std::filesystem::create_symlink(file, link);
    // A row under a collapsed parent has no rectangle in the view, and the events below need a
    // point inside the row.
    window->Core().ExpandParents(window->Core().Nodes().Find(kSub));
    window->Tree()->ShowState();
    QTreeView* view = window->Tree()->View();
    const QRect row = view->visualRect(window->Tree()->Model().IndexOf(window->Core().Nodes().Find(kSub)));
    ASSERT_TRUE(row.isValid());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(link))});
    // Entering the row: accepted only with a document store; then the drop.
    const auto enter = [&] {
        // Drag events reach an item view through its viewport. sendEvent delivers at once, so the
        // answer can be read straight after it.
        QDragEnterEvent event(row.center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
        return event.isAccepted();
    };
    const auto drop = [&] {
        QDropEvent event(row.center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    };
    // An unset hook stands for a list without a document store. The same drag is refused now and
    // accepted after the hook is set, so the hook alone makes the difference.
    window->Commands().AddDocument.reset();
    EXPECT_FALSE(enter()); // no document store
    std::vector<std::string> stored;
    window->Commands().AddDocument = [&](const std::string& f, const std::string& project, const std::string& client) {
        stored.push_back(f + "|" + project + "|" + client);
        return true;
    };
    // The drop follows an accepted entry, as in a real drag, where Qt delivers no drop to a widget
    // that refused it.
    EXPECT_TRUE(enter());
    drop();
    // The expected path is made canonical because the temporary folder may itself lie behind a
    // link. One entry is expected: the target's path, the sub-project and its client.
    EXPECT_EQ(stored,
              (std::vector<std::string>{std::filesystem::canonical(file).string() + "|" + kSub + "|" + kClient}));
    // The test never calls Focus, so it is the dragging that has put the focus on the row.
    EXPECT_EQ(window->Core().FocusedKey(), kSub);
}

// Space and Ctrl+Enter start the focused project, or stop it when it is the running one (the start request goes to
// the window that measures the time); without the right to start, or on a list that does not start, they do nothing.
TEST_F(ProjectsListWidget, SpaceAndCtrlEnterStartOrStop) {
    // The options are fetched as a copy, so the change takes effect only when they are set again.
    const auto canStart = [this](bool on) {
        TqdHLTreeProjectsOptionsExt options = window->List().OptionsExt();
        if (on)
            options.Include(hlpoCanStartStopProject);
        else
            options.Exclude(hlpoCanStartStopProject);
        window->List().SetOptionsExt(options);
    };
    canStart(true);
    std::vector<std::string> requests;
    // Collects the requests as type and key. They are only recorded, so the running project is
    // whatever each case writes into Facts.
    window->Commands().ItemChanged = [&](THLItemType type, THLItemChangedState, const std::string& key, bool) {
        requests.push_back(std::to_string(type) + " " + key);
    };
    // What counts is whether the focused project itself is running. With kMain running and kSub
    // focused the request is still a start; with kSub running it is a stop, whose key is empty.
    // Return and Enter are the keys of the main block and the number pad, and both work with Ctrl.
    const struct {
        const char* Running;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool MayStart;
        std::string Expected;
    } cases[] = {
        {"", Qt::Key_Space, Qt::NoModifier, true, std::to_string(hlitStartProject) + " " + kSub},
        {kMain, Qt::Key_Space, Qt::NoModifier, true, std::to_string(hlitStartProject) + " " + kSub},
        {kSub, Qt::Key_Space, Qt::NoModifier, true, std::to_string(hlitStopProject) + " "},
        {kSub, Qt::Key_Return, Qt::ControlModifier, true, std::to_string(hlitStopProject) + " "},
        {"", Qt::Key_Enter, Qt::ControlModifier, true, std::to_string(hlitStartProject) + " " + kSub},
        {"", Qt::Key_Space, Qt::NoModifier, false, ""},
    };
    for (const auto& c : cases) {
        THLUserContext user;
        user.UserNr = kMe;
        // Copied into the function below, which stays in the context after this round of the loop
        // is over.
        const bool may = c.MayStart;
        context->User =
            THLDesktopUser(user, [may](const std::string& right) { return may || right != hlrights::StartProjects; });
        window->Commands().Facts.RunningProject_Nr = c.Running;
        requests.clear();
        Focus(kSub);
        window->Tree()->View()->setFocus();
        QTest::keyClick(window->Tree()->View(), c.Key, c.Modifiers);
        // Comparing the whole list shows that a key leads to exactly one request, or to none at
        // all.
        EXPECT_EQ(requests, c.Expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Expected})
            << c.Running << " " << c.Key;
    }
    THLUserContext mayStart;
    mayStart.UserNr = kMe;
    context->User = THLDesktopUser(mayStart, [](const std::string&) { return true; });
    // Now the user has every right and only the list's option is off. Neither a start nor, with
    // kSub running, a stop may be requested.
    canStart(false);
    for (const char* running : {"", kSub}) {
        window->Commands().Facts.RunningProject_Nr = running;
        requests.clear();
        Focus(kSub);
        window->Tree()->View()->setFocus();
        QTest::keyClick(window->Tree()->View(), Qt::Key_Space);
        EXPECT_EQ(requests, std::vector<std::string>{}) << "a list that does not start: " << running;
    }
}

// The windows of other areas open through the list's openers and the context's services, with the focused row's
// project, client, user and object text; a command whose service is not installed is not offered.
TEST_F(ProjectsListWidget, OtherAreasOpenThroughTheOpeners) {
    std::vector<std::string> opened;
    THLProjectsOpeners& openers = window->Openers;
    // Makes a recorder for the openers that take three texts. The name is captured by value, since
    // the parameter is gone when the opener runs. A missing owner or context is written into the
    // entry, so the comparison with the expected text fails.
    const auto three = [&](const char* what) {
        return [&opened, what](const std::shared_ptr<const THLDesktopContext>& in, QWidget* owner, const std::string& a,
                               const std::string& b, const std::string& c) {
            opened.push_back(std::string(what) + " " + a + " " + b + " " + c + (owner ? "" : " without owner") +
                             (in ? "" : " without context"));
            return true;
        };
    };
    openers.NewTodo = three("task");
    openers.NewHistory = three("history");
    openers.NewDocument = three("document");
    // The kind is recorded too, because it tells a note on a project from one on a client.
    openers.NewNote = [&](const std::shared_ptr<const THLDesktopContext>&, QWidget*, int kind,
                          const std::string& project, const std::string& client) {
        opened.push_back("note " + std::to_string(kind) + " " + project + " " + client);
        return true;
    };
    // The client comes before the project here, the other way round than for a note; the entry
    // keeps the order of the call.
    openers.NewInvoice = [&](const std::shared_ptr<const THLDesktopContext>&, QWidget*, const std::string& client,
                             const std::string& project) {
        opened.push_back("invoice " + client + " " + project);
        return true;
    };
    openers.EditClient = [&](const std::shared_ptr<const THLDesktopContext>&, QWidget*, std::string& client) {
        opened.push_back("client " + client);
        return false;
    };
    // These commands are served by the context, not by the list's openers. The window shares the
    // context, so services set now reach it.
    THLDesktopServices& services = *context->Services;
    services.NewProjectItem = [&](QWidget*, const std::string& a, const std::string& b, const std::string& c) {
        opened.push_back("item " + a + " " + b + " " + c);
        return true;
    };
    services.NewQuote = [&](QWidget*, const std::string& client, const std::string& project) {
        opened.push_back("quote " + client + " " + project);
        return true;
    };
    services.NewReminder = [&](QWidget*, const std::string& table, const std::string& key, const std::string& text,
                               const std::string&) {
        opened.push_back("reminder " + table + " " + key + " " + text);
        return true;
    };
    TqdHLProjectsList* w = window.get();
    // The fixture's recorder would end each command at the hook. Handing it to RunAction lets it
    // go on to the openers.
    window->Commands().Action = [w](int command, std::string& guid, const std::string&) {
        return w->RunAction(command, guid);
    };
    // a new project item reads the list again with its project
    std::vector<std::string> reads;
    // Stands in for reading from a database: it records the key and reports success.
    window->Commands().Services.Window.Read = [&reads](TqdHLListCore&, const std::string& key) {
        reads.push_back(key);
        return true;
    };
    THLUserContext user;
    user.UserNr = kMe;
    context->User = THLDesktopUser(user, [](const std::string&) { return true; });
    // Starts with a space so that it can follow the name directly. "task" + sub + " " ends in a
    // space because the third text is empty.
    const std::string sub = std::string(" ") + kSub + " " + kClient;
    // A note is of kind 2 on a project row and of kind 1 on a client row, where the empty project
    // leaves two spaces. Writing an invoice for the client from a project row passes no project. A
    // reminder names the table of the row's kind and the path down to it, "Lindner » Haus » Dach"
    // for the sub-project.
    const struct {
        const char* Row;
        int Command;
        std::string Expected;
    } cases[] = {
        {kSub, pmcprNewTodo, "task" + sub + " "},
        {kSub, pmcprNewHistory, "history" + sub + " "},
        {kSub, pmcprNewDocument, "document" + sub + " "},
        {kSub, pmcprNewProjectItem, "item" + sub + " "},
        {kSub, pmcprNewNote, std::string("note 2") + sub},
        {kClient, pmcprNewNote, std::string("note 1  ") + kClient},
        {kSub, pmcprInvoiceProject, std::string("invoice ") + kClient + " " + kSub},
        {kSub, pmcprQuoteProject, std::string("quote ") + kClient + " " + kSub},
        {kSub, pmcprClientWriteInvoice, std::string("invoice ") + kClient + " "},
        {kSub, pmcprReminderAdd, std::string("reminder projects ") + kSub + " Lindner » Haus » Dach"},
        {kClient, pmcprReminderAdd, std::string("reminder clients ") + kClient + " Lindner"},
        {kSub, pmcprEditClient, std::string("client ") + kClient},
        {kClient, pmcprNewHistory, ""}, // no project
    };
    for (const auto& c : cases) {
        opened.clear();
        Focus(c.Row);
        window->Commands().ExecutePopupmenuCommand(c.Command);
        EXPECT_EQ(opened, c.Expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Expected})
            << c.Command;
    }
    // The reads are not cleared between the cases, so this covers the whole table: only the new
    // project item has read the list, and only once.
    EXPECT_EQ(reads, std::vector<std::string>{kSub});
    // Ctrl+G and Ctrl+R through the widget
    opened.clear();
    Focus(kSub);
    window->Tree()->View()->setFocus();
    QTest::keyClick(window->Tree()->View(), Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(window->Tree()->View(), Qt::Key_R, Qt::ControlModifier);
    // The keys give the same entries as the commands in the table, in the order they were pressed.
    EXPECT_EQ(opened, (std::vector<std::string>{"task" + sub + " ",
                                                std::string("reminder projects ") + kSub + " Lindner » Haus » Dach"}));
    // without the context's service the command is not offered and nothing opens
    services.NewQuote.reset();
    opened.clear();
    EXPECT_FALSE(window->Commands().CheckEnabled(pmcprQuoteProject));
    // Run although the check has said no: the command itself must refuse too, as a key could reach
    // it without a menu.
    window->Commands().ExecutePopupmenuCommand(pmcprQuoteProject);
    EXPECT_TRUE(opened.empty());
}

// Rows of the list dragged where no row is: taken for a project (with the right to edit projects), not for a client.
TEST_F(ProjectsListWidget, DragOverEmptySpace) {
    THLUserContext user;
    user.UserNr = kMe;
    // Only editing projects is allowed, so a refusal below can't be put down to a missing right
    // for projects, nor an acceptance to some other right.
    context->User = THLDesktopUser(user, [](const std::string& right) { return right == hlrights::EditProject; });
    QTreeView* view = window->Tree()->View();
    // A point four pixels above the lower edge; the few rows don't reach that far down, which the
    // assertion confirms.
    const QPoint empty(40, view->viewport()->height() - 4);
    ASSERT_FALSE(view->indexAt(empty).isValid());
    QMimeData data;
    // The dragged data carries the name of the list it comes from. The rows themselves are not in
    // it: what is dragged is taken from the focused row.
    data.setData(TqdHLTreeModel::RowsMimeType, "TqdHLTreeProjects");
    // the drag enters the list, then moves over the empty space
    const auto accepted = [&] {
        QDragEnterEvent enter(empty, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent move(empty, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The event is set to refused before it is sent, so an acceptance can only come from the
        // list.
        move.ignore();
        QApplication::sendEvent(view->viewport(), &move);
        return move.isAccepted();
    };
    Focus(kSub);
    EXPECT_TRUE(accepted());
    Focus(kClient);
    EXPECT_FALSE(accepted());
    // The project is focused again, so the name of another list is the only difference from the
    // first, accepted drag.
    data.setData(TqdHLTreeModel::RowsMimeType, "TqdHLTreeTodo");
    Focus(kSub);
    EXPECT_FALSE(accepted());
}

// A column whose values only a read brings, switched on: the question, and on Yes the list read again; other
// columns and columns switched off ask nothing.
TEST_F(ProjectsListWidget, ColumnsThatNeedAReadAsk) {
    std::vector<std::string> reads;
    // Records the key instead of reading; the number of entries is the number of reads.
    window->Commands().Services.Window.Read = [&reads](TqdHLListCore&, const std::string& key) {
        reads.push_back(key);
        return true;
    };
    // Both columns start hidden, because only a change from hidden to visible can raise the
    // question.
    window->Core().SetColumnVisible(vtcInCharge, false);
    window->Core().SetColumnVisible(vtcContactname, false);
    Focus(kSub);
    const struct {
        int Column;
        bool Visible;
        int Answer;
        // The cases build on each other: the in-charge column is switched on with No, off again,
        // and on with Yes. The question comes both times it is switched on, but only Yes leads to
        // a read. The priority column asks nothing although Yes stands ready as the answer.
        std::size_t Questions, Reads;
    } cases[] = {
        {vtcPriority, true, mrYes, 0, 0}, {vtcInCharge, true, mrNo, 1, 0},     {vtcInCharge, false, mrYes, 0, 0},
        {vtcInCharge, true, mrYes, 1, 1}, {vtcContactname, true, mrYes, 1, 1},
    };
    for (const auto& c : cases) {
        reads.clear();
        // A new interaction for each case, because it holds the case's answer and its texts must
        // be counted alone.
        auto dialogs = std::make_shared<test::TScriptedDialogs>(c.Answer);
        HLSetDialogInteraction(dialogs);
        window->Core().SetColumnVisible(c.Column, c.Visible);
        HLSetDialogInteraction(nullptr);
        // (the list without a database tells its failed look-ups too)
        const auto asked = std::count_if(dialogs->Texts.begin(), dialogs->Texts.end(), [](const std::string& t) {
            return t.rfind("Um den Inhalt dieser Spalte anzeigen zu können", 0) == 0;
        });
        EXPECT_EQ(static_cast<std::size_t>(asked), c.Questions) << c.Column << " " << c.Visible;
        EXPECT_EQ(reads.size(), c.Reads) << c.Column << " " << c.Visible;
        if (!reads.empty()) {
            // The focused project's key goes along with the read.
            EXPECT_EQ(reads[0], kSub);
        }
    }
    // switched on through the header's column menu: asked once, when the command is done
    reads.clear();
    window->Core().SetColumnVisible(vtcContactname, false);
    auto dialogs = std::make_shared<test::TScriptedDialogs>(mrYes);
    HLSetDialogInteraction(dialogs);
    // The command takes the column's number as text. It reaches the column by another way than
    // SetColumnVisible called directly, hence a check of its own.
    window->Core().ExecuteConfigCommand(hlcmdToggleColumn, std::to_string(vtcContactname), "");
    HLSetDialogInteraction(nullptr);
    EXPECT_TRUE(window->Core().Columns()[vtcContactname].Visible);
    // A single entry shows that the menu's way does not ask and read twice.
    EXPECT_EQ(reads, std::vector<std::string>{kSub});
}

TEST(ProjectsListAddresses, OnlyWebMailAndFiles) {
    // The Windows path is the awkward case: its "C:" looks like a scheme but has to count as a
    // drive. Paths without a scheme open, while schemes other than web and mail are refused.
    const struct {
        const char* Target;
        bool Opens;
    } cases[] = {{"https://example.org/plan", true},
                 {"http://example.org", true},
                 {"mailto:anna@example.org?subject=%5BP-1%5D%20Bau", true},
                 {"/home/anna/plan.pdf", true},
                 {"C:\\Plaene\\haus.pdf", true},
                 {"javascript:alert(1)", false},
                 {"ftp://example.org", false},
                 {"smb://server/share", false}};
    for (const auto& c : cases) EXPECT_EQ(HLProjectsMayOpen(c.Target), c.Opens) << c.Target;
}

} // namespace hl

namespace hl {

namespace {

// The picker's environment: the logged-in user holding every right, no connection.
THLProjectsEnvironment PickerEnvironment() {
    // The application comes first, since the pickers are widgets. The context lives on after the
    // return because the environment shares its ownership.
    test::HLTestApplication();
    auto context = std::make_shared<THLDesktopContext>();
    THLUserContext user;
    user.UserNr = kMe;
    context->User = THLDesktopUser(user, [](const std::string&) { return true; });
    THLProjectsEnvironment env;
    env.Context = context;
    return env;
}

} // namespace

// The picker confirms only a project that takes times; the list reads with the dialog's filters.
TEST(ProjectsPickerDialog, ConfirmsOnlyProjects) {
    const THLProjectsEnvironment env = PickerEnvironment();
    // Filled before the form exists, as if an earlier use of the dialog had left its filters
    // there.
    TqdMemIniFile store;
    // the filters left the last time come back
    store.WriteString("dialog_FrmQDHLPickerProject", "Filter_ProjectStatus", "1");
    store.WriteString("dialog_FrmQDHLPickerProject", "Filter_Team", "1");
    TfrmHLPickerProject form(nullptr, env, dopAllowTimeAccountsOnly, "");
    // The store is handed over before the form is shown and opened, so that the filters checked
    // below can come from it.
    form.Store = &store;
    form.resize(700, 560);
    form.show();
    TqdHLListCore& core = form.vtvProjects->Core();
    core.Store = &store;
    form.Open("", "", "", "Da");
    // The stored "1" comes back as the second entry of the filter, which Filters() below turns
    // into the archived state.
    EXPECT_EQ(form.cbFilterStatus->currentIndex(), 1); // "Archiviert" without active states
    EXPECT_TRUE(form.chkbxTeam->isChecked());
    EXPECT_EQ(form.edSearch->text().toStdString(), "Da");
    EXPECT_EQ(form.windowTitle().toStdString(), "Auswahl"); // no workgroups active
    EXPECT_EQ(form.Filters().Team, true);
    EXPECT_EQ(form.Filters().Status, kHLProjectStateArchived);
    // all states and projects again, for the rows below
    form.cbFilterStatus->setCurrentIndex(0);
    form.chkbxTeam->setChecked(false);
    form.edSearch->clear();
    EXPECT_FALSE(form.cbFilterUser->isVisible()); // no user passed, no user filter
    // The user has every right, and nothing in these options takes the button for a new project
    // away.
    EXPECT_FALSE(form.btnNew->isHidden());
    form.vtvProjects->Tree()->Initialize(0);
    THLMemTable rows;
    Rows(rows);
    // With no connection the dialog can't fetch rows, so they are put into its list by hand.
    core.ReadRows(rows);
    ASSERT_NE(core.Nodes().Find(kSub), nullptr);
    // Changing the core by hand does not touch the dialog's buttons; Displaystatus works out their
    // state for the new focus. The key must exist in the tree.
    const auto focus = [&](const char* key) {
        core.ClearSelection(true);
        core.SetNodeState(*core.Nodes().Find(key), true, true);
        core.SetFocusedKey(key);
        form.Displaystatus();
    };
    focus(kClient);
    // A client row is no project, so there is nothing the dialog could hand back.
    EXPECT_FALSE(form.btnOk->isEnabled());
    focus(kSub);
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.Project_Nr(), kSub);
    // The count is of projects: the tree has three rows, and the client is not counted.
    EXPECT_EQ(form.lbCount->text().toStdString(), "Gefundene Projekte: 2");
    // Ctrl+Enter confirms
    QTest::keyClick(&form, Qt::Key_Return, Qt::ControlModifier);
    // The key has accepted the dialog without a click on OK, which is enabled because the
    // sub-project is focused.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // a search entered reads the list with it
    QTest::keyClicks(form.edSearch, "Dach");
    EXPECT_EQ(form.edSearch->text().toStdString(), "Dach");
}

// The picker hands back the project with the user it was chosen for: the one its user filter shows when OK is
// pressed; cancelled, the caller's numbers stay.
TEST(ProjectsPickerDialog, HandsBackTheUserOfItsUserFilter) {
    const THLProjectsEnvironment env = PickerEnvironment();
    const std::string other = "{00000000-0000-4000-8000-0000000000F2}";
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "OK" : "cancelled");
        test::TModalScript script;
        // Set from inside the step and checked after the call, so it also fails when the picker
        // never appeared.
        bool userFilterEnabled = false;
        // The step runs while ShowProjectPicker waits below. It has to be queued before that call,
        // which returns only when the dialog is closed.
        script.Steps.push_back([&](QWidget& modal) {
            auto* form = dynamic_cast<TfrmHLPickerProject*>(&modal);
            if (!form) {
                ADD_FAILURE() << "not the picker: " << modal.metaObject()->className();
                // Whatever dialog came up instead is closed, so that the call below returns and
                // the test fails instead of waiting.
                test::TModalScript::Reject(modal);
                return;
            }
            userFilterEnabled = form->cbFilterUser->isEnabled();
            // Chosen in both rounds, also the cancelled one: there it must not find its way to the
            // caller.
            form->cbFilterUser->Setuser_nr(other);
            TqdHLListCore& core = form->vtvProjects->Core();
            form->vtvProjects->Tree()->Initialize(0);
            THLMemTable rows;
            Rows(rows);
            core.ReadRows(rows);
            ASSERT_NE(core.Nodes().Find(kSub), nullptr);
            core.ClearSelection(true);
            core.SetNodeState(*core.Nodes().Find(kSub), true, true);
            core.SetFocusedKey(kSub);
            // Brings OK up to date after the focus was set on the core; a click on a disabled
            // button would do nothing.
            form->Displaystatus();
            EXPECT_TRUE(form->btnOk->isEnabled()) << "a project is focused";
            if (confirm)
                form->btnOk->click();
            else
                form->btnCancel->click();
            // If the click has not closed the dialog, it is rejected here. The expectations on the
            // result then fail, and the test does not hang.
            if (form->isVisible()) test::TModalScript::Reject(*form);
        });
        // The caller starts with kMe, while the filter is set to another user, so the two outcomes
        // can be told apart.
        std::string project, userNr = kMe, client;
        EXPECT_EQ(ShowProjectPicker(nullptr, project, userNr, "", "", "", dopFilterByUser, "", client, env), confirm);
        EXPECT_TRUE(userFilterEnabled) << "the user filter is offered";
        EXPECT_EQ(project, confirm ? kSub : "");
        // Confirmed, the number is the filter's user; cancelled, it is still the one passed in,
        // and the project above stays empty.
        EXPECT_EQ(userNr, confirm ? other : std::string(kMe));
    }
}

// Restoring a deleted project: under its own title the dialog says what to pick and lists with its own settings the
// deletion columns, newest first; a caller's title or the main-project filter keep the picker's text and list.
TEST(ProjectsPickerDialog, RestoreModeHeaderAndListFollowTheTitle) {
    const THLProjectsEnvironment env = PickerEnvironment();
    // The first case has no title from the caller and gets the restore text and list. The second
    // differs only in its title, the third only in the added main-project flag; either is enough
    // for the ordinary text and list.
    const struct {
        TDisplayOptionsProject Options;
        const char* Title;
        const char* ShownTitle;
        bool RestoreList;
    } cases[] = {
        {dopShowStornierteProjectsOnly, "", "Gelöschtes Projekt wiederherstellen", true},
        {dopShowStornierteProjectsOnly, "Projekt zurückholen", "Projekt zurückholen", false},
        {dopShowStornierteProjectsOnly | dopMainprojectsOnly, "", "Filter auf Hauptprojekt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ShownTitle);
        test::TModalScript script;
        std::string title, text, guid;
        // newShown starts as true, so a picker that never opened fails the last expectation. The
        // other two start as false, and the empty title reveals a missing picker there.
        bool deletionColumns = false, sortedByDeletion = false, newShown = true;
        script.Steps.push_back([&](QWidget& modal) {
            auto* form = dynamic_cast<TfrmHLPickerProject*>(&modal);
            if (form) {
                title = form->dialogheader->TitleLabel()->text().toStdString();
                text = form->dialogheader->TextLabel()->text().toStdString();
                guid = form->vtvProjects->Core().TreeGUID();
                deletionColumns = form->vtvProjects->List().ColumnsAvailable().Contains(hlpcStorniert);
                // Both have to match: sorting by the deletion column alone would not show the
                // direction.
                sortedByDeletion =
                    form->vtvProjects->Core().Header().SortColumn == THLProjectPickerPresenter::kRestoreSortColumn &&
                    form->vtvProjects->Core().Header().SortDirection == 1;
                newShown = form->btnNew->isVisible();
            }
            // Everything is read before this line. The dialog is rejected whether it was the
            // picker or not, so the call below returns false in each case.
            test::TModalScript::Reject(modal);
        });
        std::string project, userNr = kMe, client;
        EXPECT_FALSE(ShowProjectPicker(nullptr, project, userNr, "", c.Title, "", c.Options, "", client, env));
        EXPECT_EQ(title, c.ShownTitle);
        EXPECT_EQ(text, c.RestoreList ? "Bitte wählen Sie ein gelöschtes Projekt das Sie wiederherstellen wollen."
                                      : "Bitte wählen Sie ein Projekt.");
        // The tree's identifier tells which set of list settings is in use; restoring has its own,
        // so its columns and sorting stay apart from the ordinary picker's.
        EXPECT_EQ(guid,
                  c.RestoreList ? "{B1047F5A-FC7B-433F-9C67-D14679E2251A}" : "{D5109095-7057-4F6A-B66F-47835F0D5BEC}");
        EXPECT_EQ(deletionColumns, c.RestoreList);
        EXPECT_EQ(sortedByDeletion, c.RestoreList);
        // Holds in all three cases: the button depends on the restore option, not on the title or
        // the list shown.
        EXPECT_FALSE(newShown) << "nothing new is made while restoring";
    }
}

} // namespace hl
