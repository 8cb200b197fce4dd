// labels: ui sqlite
// The sweep through the windows with the library installed on the fixture database: every enabled entry of a
// list's toolbars and context menu, and every enabled button of a dialog, is triggered as a user triggers it, on a
// fitting row; each must show an effect a user sees: a question or message, a window opened (answered with Cancel),
// a menu dropped down, a row written or removed, a file or address opened, the list read again or shown
// differently, the clipboard filled, or the window itself changed. Questions are answered with No, so that
// nothing is lost between the entries. The entries that show nothing by design stand in one table with their
// reason.
#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

namespace hl::test::library {
namespace {

// the windows this file sweeps
const TSwept kSwept({"Projekte", "Projekt|Aufgaben", "Kunde|Projekte", "Kunde|Aufgaben", "Projekt|Zeiten", "Projekt",
                     "Mitarbeiter"});

TEST_P(Sweep, ProjectListEveryEnabledEntryShowsAnEffect) {
    const std::unique_ptr<TqdHLProjectsList> projects = ProjectList(fContext, C(), Id(22));
    TqdHLProjectsList& list = *projects;
    ASSERT_NE(list.Core().Nodes().Find(Id(22)), nullptr);
    const auto onSubProject = [&] {
        if (!list.Core().Nodes().Find(Id(22))) list.Read(Id(22));
        FocusRow(*list.Tree(), Id(22));
    };
    const std::vector<std::string> silent = SweepList("Projekte", list, *list.Tree(), onSubProject);
    EXPECT_GT(fTriggered, 20);
    EXPECT_EQ(silent, std::vector<std::string>());
}

// The task list of the project dialog's "Aufgaben" tab has the task list's own commands.
TEST_P(Sweep, ProjectDialogTaskTabEveryEnabledEntryShowsAnEffect) {
    WriteSystem([](TSysConfiguration& s) { s.ModuleActiveTodo = true; });
    const std::unique_ptr<TfrmProjectEdit> project = OpenProjectDialog(false);
    ASSERT_TRUE(project);
    TfrmProjectEdit& form = *project;
    form.show();
    ASSERT_TRUE(form.pcMain->isTabVisible(form.pcMain->indexOf(form.tsTodos)));
    form.pcMain->setCurrentWidget(form.tsTodos);
    auto* tree = form.tsTodos->findChild<TqdHLCustomTree*>();
    ASSERT_NE(tree, nullptr);
    const auto onTask = [&] {
        if (!tree->List().Nodes().Find(Id(70))) tree->Read();
        FocusRow(*tree, Id(70));
    };
    onTask();
    ASSERT_NE(tree->List().Nodes().Find(Id(70)), nullptr);
    const std::vector<std::string> silent = SweepList("Projekt|Aufgaben", form, *tree, onTask);
    EXPECT_GT(fTriggered, 10);
    EXPECT_EQ(silent, std::vector<std::string>());
}

// The same tab while its task runs: the stop and the running entry's commands show their effect too. Before each
// entry the task runs again, started as a user starts it, when an entry before stopped it (and is open again when one
// completed it).
TEST_P(Sweep, ProjectDialogTaskTabWithTheTaskRunningEveryEnabledEntryShowsAnEffect) {
    WriteSystem([](TSysConfiguration& s) { s.ModuleActiveTodo = true; });
    const std::unique_ptr<TfrmProjectEdit> project = OpenProjectDialog(false);
    ASSERT_TRUE(project);
    TfrmProjectEdit& form = *project;
    form.show();
    form.pcMain->setCurrentWidget(form.tsTodos);
    auto* tree = form.tsTodos->findChild<TqdHLCustomTree*>();
    ASSERT_NE(tree, nullptr);
    const auto running = [this] {
        return Count("select count(*) from times where user_nr = :anna and tilltime is null and storniert is null",
                     THLDBParams::Texts({{"anna", fMe.UserNr}})) > 0;
    };
    const auto onRunningTask = [&] {
        if (!tree->List().Nodes().Find(Id(70))) {
            // "Laufende Aufgabe erledigt" took it out of the open tasks: open again for the next entry
            Exec("update todo set donedate = null, taskstate = 0 where todo_nr = :t",
                 THLDBParams::Texts({{"t", Id(70)}}));
            Commit();
            tree->Read();
        }
        FocusRow(*tree, Id(70));
        if (running()) return;
        std::unique_ptr<QMenu> menu(tree->BuildMenu(tree->List().BuildContextMenu(-1), nullptr));
        if (QAction* start = MenuAction(*menu, "Aufgabe starten"); start && start->isEnabled()) start->trigger();
        QCoreApplication::processEvents();
        FocusRow(*tree, Id(70));
    };
    onRunningTask();
    ASSERT_TRUE(running());
    const std::vector<std::string> silent = SweepList("Projekt|Aufgaben", form, *tree, onRunningTask);
    EXPECT_GT(fTriggered, 10);
    EXPECT_EQ(silent, std::vector<std::string>());
}

// The task list and the project list of the client dialog's pages have their lists' own commands.
TEST_P(Sweep, ClientDialogTaskAndProjectPagesEveryEnabledEntryShowsAnEffect) {
    WriteSystem([](TSysConfiguration& s) { s.ModuleActiveTodo = true; });
    THLClientEditEnvironment env;
    env.Dialog.Context = fContext;
    env.Dialog.Connection = C();
    env.Sys = &Sys();
    env.Settings = &Settings();
    TfrmClientEdit form(env);
    ASSERT_TRUE(form.OpenClient(Id(5)));
    form.show();
    const struct {
        QWidget* Page;
        std::string Name, Key;
    } pages[] = {{form.pgProjects.Page, "Kunde|Projekte", Id(21)}, {form.pgTodos.Page, "Kunde|Aufgaben", Id(70)}};
    std::vector<std::string> silent;
    for (const auto& page : pages) {
        ASSERT_NE(page.Page, nullptr) << page.Name;
        form.pcMain->setCurrentWidget(page.Page);
        auto* tree = page.Page->findChild<TqdHLCustomTree*>();
        ASSERT_NE(tree, nullptr) << page.Name;
        const auto onRow = [&] {
            if (!tree->List().Nodes().Find(page.Key)) tree->Read(page.Key);
            // the pages read on a thread of their own
            for (int i = 0; i < 500 && !tree->List().Nodes().Find(page.Key); ++i) QTest::qWait(10);
            tree->List().ExpandParents(tree->List().Nodes().Find(page.Key));
            FocusRow(*tree, page.Key);
        };
        onRow();
        ASSERT_NE(tree->List().Nodes().Find(page.Key), nullptr) << page.Name;
        for (const std::string& s : SweepList(page.Name, form, *tree, onRow)) silent.push_back(s);
    }
    EXPECT_GT(fTriggered, 20);
    EXPECT_EQ(silent, std::vector<std::string>());
}

// The time-entry list of the project dialog's "Zeiten" tab, on today's entry the tab shows.
TEST_P(Sweep, ProjectDialogTimeTabEveryEnabledEntryShowsAnEffect) {
    THLDBParams p = THLDBParams::Texts({{"none", std::string(HLEmptyGuid)}});
    p.SetDateTime("from", Date() + EncodeTime(8, 0, 0, 0));
    p.SetDateTime("till", Date() + EncodeTime(9, 0, 0, 0));
    p.SetDateTime("day", Date());
    Exec("update times set todo_nr = :none, fromtime = :from, tilltime = :till, itemdate = :day, state = 0", p);
    Commit();
    const std::unique_ptr<TfrmProjectEdit> project = OpenProjectDialog(false);
    ASSERT_TRUE(project);
    TfrmProjectEdit& form = *project;
    form.show();
    form.pcMain->setCurrentWidget(form.tsTimes);
    auto* tree = form.tsTimes->findChild<TqdHLCustomTree*>();
    ASSERT_NE(tree, nullptr);
    const auto onEntry = [&] {
        if (!tree->List().Nodes().Find(Id(91))) tree->Read(Id(91));
        for (int i = 0; i < 500 && !tree->List().Nodes().Find(Id(91)); ++i) QTest::qWait(10);
        tree->List().ExpandParents(tree->List().Nodes().Find(Id(91)));
        FocusRow(*tree, Id(91));
    };
    onEntry();
    ASSERT_NE(tree->List().Nodes().Find(Id(91)), nullptr);
    const std::vector<std::string> silent = SweepList("Projekt|Zeiten", form, *tree, onEntry);
    EXPECT_GT(fTriggered, 10);
    EXPECT_EQ(silent, std::vector<std::string>());
}

TEST_P(Sweep, ProjectDialogEveryEnabledButtonShowsAnEffect) {
    WriteSystem([](TSysConfiguration& s) { s.ModuleActiveTodo = true; });
    std::vector<std::string> silent;
    ASSERT_NO_FATAL_FAILURE(SweepDialog(
        "Projekt", [this]() -> std::unique_ptr<QDialog> { return OpenProjectDialog(false); }, silent));
    EXPECT_GT(fTriggered, 5);
    EXPECT_EQ(silent, std::vector<std::string>());
}

TEST_P(Sweep, UserListEveryEnabledEntryShowsAnEffect) {
    const std::unique_ptr<TqdHLTreeUsers> users = UserList(fContext, C(), Id(2));
    TqdHLTreeUsers& list = *users;
    ASSERT_NE(list.Core().Nodes().Find(Id(2)), nullptr);
    const auto onBert = [&] { FocusRow(list.Tree(), Id(2)); };
    const std::vector<std::string> silent = SweepList("Mitarbeiter", list, list.Tree(), onBert);
    EXPECT_GT(fTriggered, 5);
    EXPECT_EQ(silent, std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Kinds, Sweep, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
