// labels: ui sqlite
// The project dialog's tabs with the library installed, driven as a user drives them: the time-entry list opens the
// records of its group rows and bills the project's times; the search controls of "Zeiten" and "Historie" narrow
// their lists; the quick entries of "Historie", "Aufgaben" and "Unterprojekte" and the client dialog's of "Notizen" and
// "Projekte" add their records as the window's user; rows dragged from
// the time-entry, task and document lists are dropped onto the project list and onto a task; a task of the task lists
// in the project and client dialogs is started, marked while it runs, stopped, discarded and corrected. The time-entry
// list embedded in the project and client dialogs shows its toolbar with its rows and keeps its settings apart from the
// time-entry viewer's, and the lists of the users, sub-project, history and call tabs keep theirs under their own
// identifiers.
#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "model/HLFuncsTimeMeasure.h"
#include "model/documents/HLFuncsDMS.h"
#include "model/invoices/HLInvoiceItemRows.h"
#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/documents/widgets/qdHLDocumentsList.h"
#include "screens/prices/HLTreeCatalogItems.h"
#include "screens/prices/HLTreeProjectItems.h"
#include "screens/timestamps/HLTreeTimestampsBase.h"
#include "screens/timestamps/widgets/FormTimestamps.h"
#include "ui/lists/HLFuncsTreeSettings.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLQuickEntryEdit.h"
#include "ui/lists/widgets/qdHLTreeModel.h"
#include "ui/qdListViewNodeRecords.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QThread>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl::test::library {
namespace {

class ProjectTabs : public ProjectDialogLists {
protected:
    // Anna's choice for the time-entry lists of the project and client dialogs: grouped by project, as the lists
    // keep it in her settings once she picked "Projekt" of their grouping menu (a new user's list is not grouped).
    void GroupTheDialogsTimesByProject() {
        WriteSettings([](TConfiguration& s) {
            for (const char* list :
                 {"{6455ADAF-BA8E-4F3E-9F14-95BA222C8B54}", "{0C9080DB-01A9-4D73-BFEC-BDD6B6DE1E9E}"})
                s.userparamsini.WriteUserParam(HLTreeBaseSection(list), "GroupBy",
                                               Variant(static_cast<int>(hlgbtsProject)));
        });
    }
    // Anna works on the roof too: her entries and items may go there.
    void AssignAnnaToTheRoof() {
        THLDBParams p;
        p.Add("assignment", Variant(Id(32)));
        p.Add("anna", Variant(Id(1)));
        p.Add("sub", Variant(Id(22)));
        Exec("insert into userprojects (userproject_nr, user_nr, project_nr, lastchange) values (:assignment, :anna, "
             ":sub, :now)",
             p);
        Commit();
    }
    // The first row of the kind for the project.
    static const THLTreeNode* GroupRow(TqdHLCustomTree& tree, THLTimestampNodeType kind, const std::string& project) {
        for (const THLTreeNode* n : tree.List().Nodes().All())
            if (const TTimestampRec* rec = HLTimestampRecOf(n);
                rec && rec->nodetype == kind && rec->project_nr == project)
                return n;
        return nullptr;
    }
    // A line typed into the page's quick entry and confirmed with Enter: one row of the query (:nr the record
    // given, :anna the window's user) follows.
    struct TQuickLine {
        QWidget* Page;
        THLCustomQuickEntry* Entry;
        const char* Line;
        const char* Sql;
    };
    void EnterQuickLines(QTabWidget* pages, const std::vector<TQuickLine>& lines, const std::string& nr) {
        for (const TQuickLine& l : lines) {
            pages->setCurrentWidget(l.Page);
            QCoreApplication::processEvents();
            ASSERT_NE(l.Entry, nullptr) << l.Line;
            ASSERT_TRUE(l.Entry->isEnabled()) << l.Line;
            l.Entry->setFocus();
            l.Entry->setText(QString::fromUtf8(l.Line));
            QTest::keyClick(l.Entry, Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(Count(l.Sql, THLDBParams::Texts({{"nr", nr}, {"anna", Id(1)}})), 1) << l.Line;
        }
    }
    // The client dialog on the fixture's client, shown.
    std::unique_ptr<TfrmClientEdit> ClientDialog() {
        auto form = OpenClientDialog();
        if (form) form->show();
        return form;
    }
    // The entry of the tab's toolbars by its caption.
    static QAction* ToolbarEntry(QWidget* tab, const QString& caption) {
        for (QToolBar* bar : tab->findChildren<QToolBar*>())
            for (QAction* a : bar->actions())
                if (a->text().remove('&') == caption) return a;
        return nullptr;
    }
    // Drags the row of the key out of one list and drops it onto the row of the other's key, as the views hand the
    // payload over; false when the target refuses it.
    static bool DragOnto(TqdHLCustomTree& from, const std::string& fromKey, TqdHLCustomTree& to,
                         const std::string& toKey) {
        const QModelIndex row = from.Model().IndexOf(from.List().Nodes().Find(fromKey));
        const QModelIndex target = to.Model().IndexOf(to.List().Nodes().Find(toKey));
        if (!row.isValid() || !target.isValid()) {
            ADD_FAILURE() << "no row of " << fromKey << " or " << toKey;
            return false;
        }
        QTest::mousePress(from.View()->viewport(), Qt::LeftButton, {}, from.View()->visualRect(row).center());
        QTest::mouseRelease(from.View()->viewport(), Qt::LeftButton, {}, from.View()->visualRect(row).center());
        std::unique_ptr<QMimeData> dragged(from.Model().mimeData({row}));
        if (!dragged) {
            ADD_FAILURE() << "nothing dragged";
            return false;
        }
        if (!to.Model().canDropMimeData(dragged.get(), Qt::MoveAction, -1, -1, target)) {
            ADD_FAILURE() << "refused: " << dragged->data(TqdHLTreeModel::RowsMimeType).toStdString();
            return false;
        }
        to.Model().dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, target); // the lists move, the view keeps
        return true;
    }
};

// "Projekt bearbeiten" on the list's project row opens the project; "Abrechnen" opens the new project item that bills
// the project's times.
TEST_P(ProjectTabs, TheTimeEntryListOpensItsProjectRowAndBillsTheTimes) {
    EntryToday();
    GroupTheDialogsTimesByProject();
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    TqdHLCustomTree* tree = TabList(*form, form->tsTimes, Id(91));
    ASSERT_NE(tree, nullptr);
    const THLTreeNode* project = GroupRow(*tree, nttsProjekt, Id(21));
    ASSERT_NE(project, nullptr);
    const QModelIndex projectRow = tree->Model().IndexOf(project);
    ASSERT_TRUE(projectRow.isValid());
    QTest::mouseClick(tree->View()->viewport(), Qt::LeftButton, {}, tree->View()->visualRect(projectRow).center());
    ASSERT_EQ(HLTimestampRecOf(project)->nodetype, nttsProjekt);
    {
        TModalScript modals;
        ASSERT_TRUE(Click(*tree, "Projekt bearbeiten"));
        EXPECT_EQ(modals.Classes(), std::vector<std::string>{"hl::TfrmProjectEdit"});
    }
    {
        TModalScript modals;
        // the list read again after the dialog, on a thread of its own
        for (int i = 0; i < 500 && tree->List().IsReading(); ++i) QTest::qWait(10);
        tree->List().DisplayStatus();
        QAction* bill = ToolbarEntry(form->tsTimes, "Abrechnen");
        ASSERT_NE(bill, nullptr);
        EXPECT_TRUE(bill->isVisible());
        ASSERT_TRUE(bill->isEnabled());
        bill->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(modals.Classes(), std::vector<std::string>{"hl::TFrmProjectItemEdit"});
    }
}

// The comment search and the dates of "Zeiten" and the text search of "Historie" read their lists again.
TEST_P(ProjectTabs, TheSearchControlsOfTimesAndHistoryNarrowTheirLists) {
    EntryToday();
    THLDBParams p;
    p.Add("history", Variant(Id(85)));
    p.Add("anna", Variant(Id(1)));
    p.Add("main", Variant(Id(21)));
    p.SetDateTime("day", Date());
    Exec("insert into history (history_nr, user_nr, project_nr, itemdate, text, lastchange) values (:history, :anna, "
         ":main, :day, 'Angebot besprochen', :now)",
         p);
    Commit();
    WriteSystem([&](TSysConfiguration& s) { s.ModuleActiveHistory = true; });
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    TqdHLCustomTree* times = TabList(*form, form->tsTimes, Id(91));
    ASSERT_NE(times, nullptr);
    const auto search = [](THLSearchEdit* edit, const char* text) {
        edit->setText(QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    const auto waitFor = [](TqdHLCustomTree& tree, const std::string& key, bool shown) {
        for (int i = 0; i < 500 && (tree.List().Nodes().Find(key) != nullptr) != shown; ++i) QTest::qWait(10);
        return (tree.List().Nodes().Find(key) != nullptr) == shown;
    };
    search(form->edSearchTimes, "Ziegel");
    EXPECT_TRUE(waitFor(*times, Id(91), false)) << "the comment does not hold the text";
    search(form->edSearchTimes, "latten");
    EXPECT_TRUE(waitFor(*times, Id(91), true));
    // a day before today only
    form->edTimesDate[0]->SetDate(Date() - 3);
    form->edTimesDate[1]->SetDate(Date() - 1);
    emit form->edTimesDate[1]->AcceptDate();
    EXPECT_TRUE(waitFor(*times, Id(91), false)) << "the entry lies after the dates";

    TqdHLCustomTree* history = TabList(*form, form->tsHistory, Id(85));
    ASSERT_NE(history, nullptr);
    search(form->edSearchHistory, "Rechnung");
    EXPECT_TRUE(waitFor(*history, Id(85), false));
    search(form->edSearchHistory, "Angebot");
    EXPECT_TRUE(waitFor(*history, Id(85), true));
}

// A line typed into a tab's quick entry and confirmed with Enter makes its record for the project, as the window's
// user: the process-wide user is nobody, as in the programs.
TEST_P(ProjectTabs, TheQuickEntriesAddHistoryTasksAndSubprojects) {
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    EnterQuickLines(form->pcMain,
                    {{form->tsHistory, form->edQuickHistory, "Baustelle besichtigt",
                      "select count(*) from history where project_nr = :nr and text like '%Baustelle besichtigt%' and "
                      "user_nr = :anna"},
                     {form->tsTodos, form->edQuickTask, "Gerüst abbauen",
                      "select count(*) from todo where project_nr = :nr and text = 'Gerüst abbauen' and storniert is "
                      "null and creator_nr = :anna"},
                     {form->tsSubprojects, form->edQuickProject, "Keller",
                      "select count(*) from projects where parent_project_nr = :nr and projectname = 'Keller' and "
                      "creator_nr = :anna"}},
                    Id(21));
    EXPECT_FALSE(form->chkbxZeitkonto->isChecked()) << "a main project with a sub-project books no times itself";
}

// The client dialog's quick entries of "Notizen" and "Projekte" add the client's note and project, as the window's
// user too.
TEST_P(ProjectTabs, TheClientDialogsQuickEntriesAddNotesAndProjects) {
    const std::unique_ptr<TfrmClientEdit> client = ClientDialog();
    ASSERT_TRUE(client);
    EnterQuickLines(client->pcMain,
                    {{client->pgNotes.Page, client->edQuickNote, "Rückruf erbeten",
                      "select count(*) from notes where client_nr = :nr and subject = 'Rückruf erbeten' and "
                      "creator_nr = :anna"},
                     {client->pgProjects.Page, client->edQuickProject, "Garage",
                      "select count(*) from projects where client_nr = :nr and projectname = 'Garage' and creator_nr "
                      "= :anna"}},
                    Id(5));
}

// The time-entry list of the project dialog's "Zeiten" and of the client dialog's "Zeiten" shows its toolbar's
// buttons above its rows as soon as the rows have come from the worker thread (the bar is rebuilt with them), not an
// empty band until some later pass of the event loop.
TEST_P(ProjectTabs, TheEmbeddedTimeEntryListShowsItsToolbarWithItsRows) {
    EntryToday();
    GroupTheDialogsTimesByProject(); // the bar's "Zu" and "Auf"
    SetUnstoredSetting([&](TConfiguration& s) {
        s.UseExcel = true;
    }); // the workbook export switched on, as the programs read the settings
    const std::unique_ptr<TfrmProjectEdit> project = ProjectDialog();
    ASSERT_TRUE(project);
    const std::unique_ptr<TfrmClientEdit> client = ClientDialog();
    ASSERT_TRUE(client);
    const std::vector<QString> common = {"Nachtrag", "Löschen", "Drucken", "Export", "Zu", "Auf", "Runden"};
    const struct {
        const char* Name;
        QTabWidget* Pages;
        QWidget* Page;
        std::vector<QString> Own;
    } cases[] = {
        {"Projekt|Zeiten", project->pcMain, project->tsTimes, {"Abrechnen"}},
        {"Kunde|Zeiten", client->pcMain, client->tsTimes, {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.Pages->isTabVisible(c.Pages->indexOf(c.Page))) << c.Name;
        c.Pages->setCurrentWidget(c.Page); // the list is made and reads on the worker thread
        auto* tree = c.Page->findChild<TqdHLCustomTree*>();
        ASSERT_NE(tree, nullptr) << c.Name;
        // the read's answer alone is delivered: no layout request of the bar runs before it is looked at
        for (int i = 0; i < 1000 && tree->List().IsReading(); ++i) {
            QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
            QThread::msleep(5);
        }
        ASSERT_FALSE(tree->List().IsReading()) << c.Name;
        ASSERT_NE(tree->List().Nodes().Find(Id(91)), nullptr) << c.Name;
        QToolBar* bar = nullptr;
        for (QToolBar* b : tree->findChildren<QToolBar*>())
            if (b->isVisible() && !bar) bar = b;
        ASSERT_NE(bar, nullptr) << c.Name << ": no toolbar";
        std::vector<QString> shown;
        for (QAction* a : bar->actions())
            if (QWidget* button = bar->widgetForAction(a);
                !a->isSeparator() && button && button->isVisible() && bar->rect().contains(button->geometry()))
                shown.push_back(a->text().remove('&'));
        for (const std::vector<QString>* entries : {&common, &c.Own})
            for (const QString& entry : *entries)
                EXPECT_TRUE(std::find(shown.begin(), shown.end(), entry) != shown.end())
                    << c.Name << ": " << entry.toStdString() << " not on the bar (" << shown.size() << " shown)";
        EXPECT_GE(bar->height(), 16) << c.Name;
        EXPECT_LE(bar->mapTo(tree, QPoint(0, bar->height())).y(), tree->View()->mapTo(tree, QPoint(0, 0)).y())
            << c.Name << ": the bar stands above the rows";
    }
}

// The captions a user switches on for the toolbar of the project dialog's "Zeiten" stay that list's: the time-entry
// viewer opened afterwards keeps its own bar without them.
TEST_P(ProjectTabs, TheEmbeddedTimeEntryListKeepsItsSettingsApartFromTheViewer) {
    EntryToday();
    // the user's settings as the program keeps them, the test's own store in the program's place meanwhile
    TqdMemIniFile settings;
    settings.WriteUserParam("Fixture", "InUse", Variant(true));
    TqdMemIniFile* const before = HLUserParamStore();
    SetHLUserParamStore(&settings);
    struct TRestore {
        TqdMemIniFile* Store;
        ~TRestore() { SetHLUserParamStore(Store); }
    } restore{before};
    const auto captions = [](TqdHLCustomTree& tree) { return tree.List().Toolbars.MainCaptions; };
    {
        const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
        ASSERT_TRUE(form);
        TqdHLCustomTree* tree = TabList(*form, form->tsTimes, Id(91));
        ASSERT_NE(tree, nullptr);
        ASSERT_FALSE(captions(*tree));
        std::unique_ptr<QMenu> menu(tree->BuildMenu(tree->List().BuildToolbarConfigMenu(), nullptr));
        QAction* toggle = MenuAction(*menu, "Beschriftungen anzeigen");
        ASSERT_NE(toggle, nullptr);
        toggle->trigger();
        ASSERT_TRUE(captions(*tree));
    } // closed: the list writes its settings
    THLTimestampDialogEnv env;
    env.Connection = C();
    env.Context = fContext;
    TfrmTimestamps viewer(nullptr, env);
    THLTimestampsViewerArgs args;
    args.ProjectNr = Id(21);
    viewer.Open(args);
    EXPECT_FALSE(captions(*viewer.vtvTimes)) << "the viewer took the project dialog's setting";
    const std::unique_ptr<TfrmProjectEdit> again = ProjectDialog();
    ASSERT_TRUE(again);
    TqdHLCustomTree* tree = TabList(*again, again->tsTimes, Id(91));
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(captions(*tree)) << "the project dialog's list keeps its own";
}

// A time entry dragged from the time-entry list onto a sub-project of the project list moves there; dragged onto a
// task of the task list it takes the task; a task dragged onto the sub-project moves there.
TEST_P(ProjectTabs, TimeEntriesAndTasksDroppedOntoProjectsAndTasks) {
    EntryToday();
    AssignAnnaToTheRoof();
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    TqdHLCustomTree* times = TabList(*form, form->tsTimes, Id(91));
    ASSERT_NE(times, nullptr);
    const std::unique_ptr<TqdHLProjectsList> projects = ProjectList(fContext, C(), Id(22));
    TqdHLCustomTree& to = *projects->Tree();
    ASSERT_TRUE(DragOnto(*times, Id(91), to, Id(22)));
    const auto entryOn = [this](const std::string& project, const std::string& task) {
        return Count("select count(*) from times where times_nr = :nr and project_nr = :p and todo_nr = :t",
                     THLDBParams::Texts({{"nr", Id(91)}, {"p", project}, {"t", task}}));
    };
    EXPECT_EQ(entryOn(Id(22), std::string(HLEmptyGuid)), 1);

    TqdHLCustomTree* tasks = TabList(*form, form->tsTodos, Id(70));
    ASSERT_NE(tasks, nullptr);
    TqdHLCustomTree* timesAgain = TabList(*form, form->tsTimes, Id(91));
    ASSERT_NE(timesAgain, nullptr);
    ASSERT_TRUE(DragOnto(*timesAgain, Id(91), *tasks, Id(70)));
    EXPECT_EQ(entryOn(Id(21), Id(70)), 1);

    TqdHLCustomTree* tasksAgain = TabList(*form, form->tsTodos, Id(70));
    ASSERT_NE(tasksAgain, nullptr);
    projects->Read(Id(22));
    ASSERT_TRUE(DragOnto(*tasksAgain, Id(70), *projects->Tree(), Id(22)));
    EXPECT_EQ(Count("select count(*) from todo where todo_nr = :nr and project_nr = :p",
                    THLDBParams::Texts({{"nr", Id(70)}, {"p", Id(22)}})),
              1);
}

// "Aufgabe starten" on a task of the project dialog's "Aufgaben" tab and of the client dialog's tasks page starts
// the task's project with the task for the user: the running entry is in the database, the only one that runs.
TEST_P(ProjectTabs, StartingATaskOfTheTaskListsStartsItsProject) {
    EntryToday();
    const std::unique_ptr<TfrmProjectEdit> project = ProjectDialog();
    ASSERT_TRUE(project);
    const std::unique_ptr<TfrmClientEdit> client = ClientDialog();
    ASSERT_TRUE(client);
    const struct {
        const char* Name;
        QTabWidget* Pages;
        QWidget* Page;
    } cases[] = {
        {"Projekt|Aufgaben", project->pcMain, project->tsTodos},
        {"Kunde|Aufgaben", client->pcMain, client->pgTodos.Page},
    };
    const THLDBParams anna = THLDBParams::Texts({{"anna", fMe.UserNr}});
    for (const auto& c : cases) {
        ASSERT_NE(c.Page, nullptr) << c.Name;
        c.Pages->setCurrentWidget(c.Page); // the list is made and reads on the worker thread
        auto* tasks = c.Page->findChild<TqdHLCustomTree*>();
        ASSERT_NE(tasks, nullptr) << c.Name;
        if (!tasks->List().Nodes().Find(Id(70))) tasks->Read(Id(70));
        for (int i = 0; i < 500 && !tasks->List().Nodes().Find(Id(70)); ++i) QTest::qWait(10);
        tasks->List().ExpandParents(tasks->List().Nodes().Find(Id(70)));
        ASSERT_TRUE(FocusRow(*tasks, Id(70))) << c.Name;
        {
            TModalScript modals;
            ASSERT_TRUE(Click(*tasks, "Aufgabe starten")) << c.Name << ": missing or disabled";
            EXPECT_EQ(modals.Opened, std::vector<std::string>()) << c.Name << ": nothing asked";
        }
        EXPECT_EQ(Count("select count(*) from times where user_nr = :anna and project_nr = :main and todo_nr = :todo "
                        "and fromtime is not null and tilltime is null",
                        THLDBParams::Texts({{"anna", fMe.UserNr}, {"main", Id(21)}, {"todo", Id(70)}})),
                  1)
            << c.Name;
        EXPECT_EQ(Count("select count(*) from times where user_nr = :anna and tilltime is null", anna), 1)
            << c.Name << ": one entry runs";
        Exec("delete from times where user_nr = :anna and tilltime is null", anna); // the next window starts afresh
        Commit();
    }
}

// The task lists of the project dialog's "Aufgaben" tab and of the client dialog's tasks page with the running task:
// "Aufgabe starten" marks the task, a window opened while it runs marks it too, "Aufgabe stoppen" ends the entry and
// the cell menu's "Zeitstempel verwerfen" cancels it after the question; the mark goes with each.
TEST_P(ProjectTabs, TheTaskListsStopTheRunningTaskAndMarkIt) {
    // the start/stop column of the task list by its caption
    const auto startStopColumn = [](TqdHLCustomTree& tasks) {
        const THLTreeColumns& columns = tasks.List().Columns();
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (columns[c].Caption == "Start/Stopp") return static_cast<int>(c);
        return -1;
    };
    // the window of the case shown, its task list read with the task focused
    const auto open = [this](bool client, std::unique_ptr<QWidget>& window) -> TqdHLCustomTree* {
        QTabWidget* pages = nullptr;
        QWidget* page = nullptr;
        if (client) {
            std::unique_ptr<TfrmClientEdit> form = ClientDialog();
            if (!form) return nullptr;
            pages = form->pcMain;
            page = form->pgTodos.Page;
            window = std::move(form);
        } else {
            std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
            if (!form) return nullptr;
            pages = form->pcMain;
            page = form->tsTodos;
            window = std::move(form);
        }
        if (!page) return nullptr;
        pages->setCurrentWidget(page); // the list is made and reads on the worker thread
        auto* tasks = page->findChild<TqdHLCustomTree*>();
        if (!tasks) return nullptr;
        if (!tasks->List().Nodes().Find(Id(70))) tasks->Read(Id(70));
        for (int i = 0; i < 500 && !tasks->List().Nodes().Find(Id(70)); ++i) QTest::qWait(10);
        tasks->List().ExpandParents(tasks->List().Nodes().Find(Id(70)));
        return FocusRow(*tasks, Id(70)) ? tasks : nullptr;
    };
    // the running task's row is painted in the running colour, as the delegate paints it
    const auto marked = [](TqdHLCustomTree& tasks) {
        const QModelIndex row = tasks.Model().IndexOf(tasks.List().Nodes().Find(Id(70)));
        return row.isValid() && row.data(TqdHLTreeModel::CellStyleRole).value<THLCellStyle>().HasGradient();
    };
    // the running entry as it was started half an hour ago (an entry under a minute goes at its stop)
    const auto running = [this] {
        const std::string nr = GetRunningTimesNr(*C(), fMe.UserNr);
        if (nr.empty()) return nr;
        THLDBParams p = THLDBParams::Texts({{"nr", nr}});
        p.SetDateTime("from", Now() - 30.0 / 1440);
        Exec("update times set fromtime = :from where times_nr = :nr", p);
        Commit();
        return nr;
    };
    const auto start = [](TqdHLCustomTree& tasks) {
        TModalScript modals;
        return Click(tasks, "Aufgabe starten") && modals.Opened.empty();
    };
    for (const bool client : {false, true}) {
        const char* name = client ? "Kunde|Aufgaben" : "Projekt|Aufgaben";
        std::unique_ptr<QWidget> window;
        TqdHLCustomTree* tasks = open(client, window);
        ASSERT_NE(tasks, nullptr) << name;
        EXPECT_FALSE(marked(*tasks)) << name;
        ASSERT_TRUE(start(*tasks)) << name << ": missing, disabled or asking";
        EXPECT_EQ(GetRunningTodoNr(*C(), fMe.UserNr), Id(70)) << name;
        EXPECT_TRUE(marked(*tasks)) << name << ": the started task is marked";
        const std::string entry = running();
        ASSERT_FALSE(entry.empty()) << name;

        // opened again while the task runs
        window.reset();
        tasks = open(client, window);
        ASSERT_NE(tasks, nullptr) << name;
        EXPECT_TRUE(marked(*tasks)) << name << ": the running task is marked in a new window";
        ASSERT_TRUE(Click(*tasks, "Aufgabe stoppen")) << name << ": missing or disabled";
        EXPECT_TRUE(GetRunningTimesNr(*C(), fMe.UserNr).empty()) << name << ": nothing runs";
        EXPECT_EQ(Rows("select count(*) from times where times_nr = :nr and tilltime is not null and minutesneeded >= "
                       "29 and storniert is null",
                       entry),
                  1)
            << name << ": the entry is ended and booked";
        EXPECT_FALSE(marked(*tasks)) << name;

        // started again, then discarded through the running task's cell menu
        ASSERT_TRUE(FocusRow(*tasks, Id(70))) << name;
        ASSERT_TRUE(start(*tasks)) << name;
        const std::string discarded = running();
        ASSERT_FALSE(discarded.empty()) << name;
        const std::optional<THLMenuItems> cell =
            tasks->List().CellClickMenu(*tasks->List().Nodes().Find(Id(70)), startStopColumn(*tasks));
        ASSERT_TRUE(cell) << name << ": no menu of the running task's cell";
        std::unique_ptr<QMenu> menu(tasks->BuildMenu(*cell, nullptr));
        QAction* discard = MenuAction(*menu, QString::fromUtf8("Zeitstempel verwerfen"));
        ASSERT_NE(discard, nullptr) << name;
        ASSERT_TRUE(discard->isEnabled()) << name;
        discard->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(
            fDialogs->WasShown("Zeitstempel löschen", "Wollen Sie wirklich den aktuellen Zeitstempel verwerfen?"))
            << name << ": " << ::testing::PrintToString(fDialogs->Captions());
        EXPECT_EQ(Rows("select count(*) from times where times_nr = :nr and storniert is not null", discarded), 1)
            << name << ": the entry is cancelled";
        EXPECT_TRUE(GetRunningTimesNr(*C(), fMe.UserNr).empty()) << name;
        EXPECT_FALSE(marked(*tasks)) << name;
    }
}

// The other corrections of the running task's cell menu in the project dialog's task list ask what they need: the
// project the entry is rebooked to, the end it is shortened to, the parts it is split into.
TEST_P(ProjectTabs, TheRunningTasksCorrectionsAskWhatTheyNeed) {
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    TqdHLCustomTree* tasks = TabList(*form, form->tsTodos, Id(70));
    ASSERT_NE(tasks, nullptr);
    ASSERT_TRUE(Click(*tasks, "Aufgabe starten"));
    ASSERT_EQ(GetRunningTodoNr(*C(), fMe.UserNr), Id(70));
    int startStop = -1;
    for (std::size_t c = 0; c < tasks->List().Columns().size(); ++c)
        if (tasks->List().Columns()[c].Caption == "Start/Stopp") startStop = static_cast<int>(c);
    const struct {
        const char* Entry;
        const char* Asks;
    } cases[] = {
        {"Zeitstempel umbuchen", "hl::TfrmHLPickerProject"},
        {"Zeitstempel kürzen", "hl::TFrmHLBaseInputDialog"},
        {"Zeitstempel splitten", "hl::TfrmTimestampSplit"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(FocusRow(*tasks, Id(70))) << c.Entry;
        const std::optional<THLMenuItems> cell =
            tasks->List().CellClickMenu(*tasks->List().Nodes().Find(Id(70)), startStop);
        ASSERT_TRUE(cell) << c.Entry;
        std::unique_ptr<QMenu> menu(tasks->BuildMenu(*cell, nullptr));
        QAction* entry = MenuAction(*menu, QString::fromUtf8(c.Entry));
        ASSERT_NE(entry, nullptr) << c.Entry;
        ASSERT_TRUE(entry->isEnabled()) << c.Entry;
        TModalScript modals; // each cancelled
        entry->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(modals.Classes(), std::vector<std::string>{c.Asks}) << c.Entry;
        EXPECT_EQ(GetRunningTodoNr(*C(), fMe.UserNr), Id(70)) << c.Entry << ": cancelled, the entry runs on";
    }
}

// A project item dragged from the project dialog's "Leistungen" onto a sub-project of the project list moves there.
TEST_P(ProjectTabs, AProjectItemDroppedOntoASubprojectMovesThere) {
    THLDBParams p;
    p.Add("item", Variant(Id(85)));
    p.Add("main", Variant(Id(21)));
    p.Add("anna", Variant(Id(1)));
    p.Add("none", Variant(std::string(HLEmptyGuid)));
    p.SetDateTime("day", Date());
    Exec("insert into projectitems (projectitem_nr, project_nr, user_nr, catalogitem_nr, itemdate, projectitemname, "
         "accountable, quantity, price_accountable, price_payable, itemunit_nr, date_created, creator_nr, lastchange) "
         "values (:item, :main, :anna, :none, :day, 'Ziegel', 1, 2, 30, 20, :none, :day, :anna, :now)",
         p);
    Commit();
    AssignAnnaToTheRoof();
    WriteSystem([&](TSysConfiguration& s) { s.ModuleActiveProjectItems = true; });
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    TqdHLCustomTree* items = TabList(*form, form->tsProjectItems, Id(85));
    ASSERT_NE(items, nullptr);
    const std::unique_ptr<TqdHLProjectsList> projects = ProjectList(fContext, C(), Id(22));
    ASSERT_TRUE(DragOnto(*items, Id(85), *projects->Tree(), Id(22)));
    EXPECT_EQ(Count("select count(*) from projectitems where projectitem_nr = :nr and project_nr = :p and user_nr = :u",
                    THLDBParams::Texts({{"nr", Id(85)}, {"p", Id(22)}, {"u", Id(1)}})),
              1);
}

// Each editable cell of the project dialog's "Leistungen" opens its own editor: the categories not deleted as a
// choice, a date, the prices with four decimals and the VAT with two, each starting at its value, the quantity with
// two decimals (a billing period with the user's digits of decimal times, or as a duration without them); a name or
// a place is a line of text. A price typed into its editor is stored.
TEST_P(ProjectTabs, TheItemsCellsOpenTheirOwnEditors) {
    THLDBParams p = THLDBParams::Texts({{"item", Id(85)},
                                        {"period", Id(86)},
                                        {"main", Id(21)},
                                        {"anna", Id(1)},
                                        {"none", std::string(HLEmptyGuid)},
                                        {"billing", kHLCatalogBillingPeriodItem},
                                        {"hours", kHLItemUnitHoursNr},
                                        {"material", Id(87)},
                                        {"old", Id(88)}});
    p.SetDateTime("day", EncodeDate(2026, 3, 2));
    Exec("insert into itemcategory (itemcategory_nr, itemcategoryname, color) values (:material, 'Material', 0)", p);
    Exec("insert into itemcategory (itemcategory_nr, itemcategoryname, color, storniert) values (:old, 'Alt', 0, "
         ":day)",
         p);
    Exec("insert into projectitems (projectitem_nr, project_nr, user_nr, catalogitem_nr, itemdate, projectitemname, "
         "accountable, quantity, price_accountable, price_payable, vatpercentage, itemunit_nr, itemcategory_nr, "
         "date_created, creator_nr, lastchange) values (:item, :main, :anna, :none, :day, 'Ziegel', 1, 2, 30, 20, "
         "19, :none, :material, :day, :anna, :now)",
         p);
    Exec("insert into projectitems (projectitem_nr, project_nr, user_nr, catalogitem_nr, itemdate, projectitemname, "
         "accountable, quantity, price_accountable, price_payable, itemunit_nr, daterange_minutesneeded, "
         "date_created, creator_nr, lastchange) values (:period, :main, :anna, :billing, :day, 'Arbeitszeit', 1, 0, "
         "60, 40, :hours, 95, :day, :anna, :now)",
         p);
    Commit();
    WriteSystem([&](TSysConfiguration& s) { s.ModuleActiveProjectItems = true; });
    const struct {
        const char* What;
        int Item, Column, Digits; // Digits 0: decimal times off
        const char* Editor;       // the editor's class
        const char* Shown;        // its text
        int Decimals;
    } cases[] = {
        {"category", 85, hlpicCategory, 0, "hl::TqdHLSQLComboBoxCustom", "Material", 0},
        {"date", 85, hlpicDate, 0, "hl::THLPickDate", "02.03.2026", 0},
        {"purchase price", 85, hlpicPricePayable, 0, "hl::TqdHLDoubleSpinBox", "20,0000", 4},
        {"sales price", 85, hlpicPriceAccountable, 0, "hl::TqdHLDoubleSpinBox", "30,0000", 4},
        {"quantity", 85, hlpicQuantity, 0, "hl::TqdHLDoubleSpinBox", "2,00", 2},
        {"VAT", 85, hlpicVat, 0, "hl::TqdHLDoubleSpinBox", "19,00", 2},
        {"place", 85, hlpicLocation, 0, "QLineEdit", "", 0},
        {"billing period, decimal times", 86, hlpicQuantity, 1, "hl::TqdHLDoubleSpinBox", "1,6", 1},
        {"billing period, durations", 86, hlpicQuantity, 0, "hl::TqdHLEditDuration", "1:35", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        WriteSettings([&](TConfiguration& s) {
            s.TimesDecimal = c.Digits != 0;
            s.TimesDecimalDigits = c.Digits ? c.Digits : 2;
        });
        const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
        ASSERT_TRUE(form);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        TqdHLCustomTree* items = TabList(*form, form->tsProjectItems, Id(c.Item));
        ASSERT_NE(items, nullptr);
        TqdHLTreeView* view = items->View();
        view->setFocus();
        view->setCurrentIndex(items->Model().IndexOf(items->List().Nodes().Find(Id(c.Item)), c.Column));
        QTest::keyClick(view, Qt::Key_F2);
        ASSERT_TRUE(view->Editing());
        QWidget* editor = nullptr;
        for (QWidget* child : view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isHidden()) editor = child;
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(std::string(editor->metaObject()->className()), c.Editor);
        if (auto* number = qobject_cast<QDoubleSpinBox*>(editor)) {
            EXPECT_EQ(number->text().toStdString(), c.Shown);
            EXPECT_EQ(number->decimals(), c.Decimals);
        } else if (auto* choice = qobject_cast<QComboBox*>(editor)) {
            EXPECT_EQ(choice->currentText().toStdString(), c.Shown);
            if (c.Column == hlpicCategory) {
                std::vector<std::string> offered;
                for (int i = 0; i < choice->count(); ++i) offered.push_back(choice->itemText(i).toStdString());
                const auto has = [&offered](const char* name) {
                    return std::find(offered.begin(), offered.end(), name) != offered.end();
                };
                EXPECT_TRUE(has("Material")) << testing::PrintToString(offered);
                EXPECT_FALSE(has("Alt")) << "a deleted category";
            }
        } else if (auto* date = qobject_cast<QDateEdit*>(editor)) {
            EXPECT_EQ(date->text().toStdString(), c.Shown);
        }
        if (c.Column == hlpicPricePayable) {
            TModalScript modals;
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, "25,5");
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(Count("select count(*) from projectitems where projectitem_nr = :nr and price_payable = 25.5",
                            THLDBParams::Texts({{"nr", Id(85)}})),
                      1);
            EXPECT_EQ(modals.Opened, std::vector<std::string>{});
        } else {
            QTest::keyClick(editor, Qt::Key_Escape);
        }
    }
}

// Documents of a project and of a client alone, as the document dialog stores them, and the client Krämer with a
// project of its own, each listed in the project list.
class DocumentDrops : public ProjectTabs {
protected:
    void SetUp() override {
        ProjectTabs::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        WriteSystem([&](TSysConfiguration& s) {
            s.ModuleActiveDMS = true;
            s.ModuleActiveClients = true;
        });
        THLDBParams p;
        p.Add("client", Variant(Id(7)));
        p.Add("project", Variant(Id(23)));
        p.Add("anna", Variant(Id(1)));
        p.Add("none", Variant(std::string(HLEmptyGuid)));
        Exec("insert into clients (client_nr, clientname, lastchange) values (:client, 'Krämer', :now)", p);
        Exec("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, timeaccount, "
             "teamproject, user_nr, client_nr, projecttype_nr, lastchange) values (:project, :project, 'Garage', 0, "
             "2, 1, 1, :anna, :client, :none, :now)",
             p);
        Commit();
        fOfProject = Store("Dachplan.pdf", Id(21));
        fOfClient = Store("Vertrag.pdf", "");
    }
    // A file of the fixture's client, and of the project when one is given, kept in the database.
    std::string Store(const std::string& name, const std::string& project) {
        const std::string file = fFolder / name;
        std::ofstream(file, std::ios::binary) << "%PDF-1.4 " << name;
        const std::string nr =
            AddDocumentFromFile(file, name, Id(5), project, "", "", Id(1), dtDatabase, nullptr, "", "", C());
        Commit();
        return nr;
    }
    // Whether the document is stored for the client and the project (none: no project).
    bool StoredAt(const std::string& document, const std::string& client, const std::string& project) {
        return Count("select count(*) from documentprojects where document_nr = :nr and client_nr = :client and "
                     "coalesce(project_nr, :none) = :project and storniert is null",
                     THLDBParams::Texts({{"nr", document},
                                         {"client", client},
                                         {"project", project.empty() ? std::string(HLEmptyGuid) : project},
                                         {"none", std::string(HLEmptyGuid)}})) == 1;
    }
    std::string fOfProject, fOfClient;
};

class DocumentDropsWithoutTheRight : public DocumentDrops {
protected:
    // nor the right to add documents, which grants it, for a user who is not an administrator (who holds every right)
    void BeforeInstall() override { WithholdRights({hlrights::EditDocument}); }
};

// A project's document dragged from the project dialog's "Dokumente" onto a sub-project of the project list moves
// there, onto a client row it stays (it belongs to its project); a document of the client alone dragged from the
// client's document window onto another client's row moves to that client, and onto a project row to that project.
TEST_P(DocumentDrops, DocumentsDroppedOntoProjectsAndClientsMoveThere) {
    const std::unique_ptr<TfrmProjectEdit> project = ProjectDialog();
    ASSERT_TRUE(project);
    const std::unique_ptr<TqdHLProjectsList> projects = ProjectList(fContext, C(), Id(22));
    ASSERT_NE(projects->Core().Nodes().Find(Id(7)), nullptr) << "the client row of Krämer";
    TqdHLCustomTree* documents = TabList(*project, project->tsDocuments, fOfProject);
    ASSERT_NE(documents, nullptr);
    ASSERT_TRUE(DragOnto(*documents, fOfProject, *projects->Tree(), Id(22)));
    EXPECT_TRUE(StoredAt(fOfProject, Id(5), Id(22)));

    // the project's document onto a client row: it stays with its project, and the user is told why
    const std::size_t told = fDialogs->Shown.size();
    ASSERT_TRUE(DragOnto(*documents, fOfProject, *projects->Tree(), Id(7)));
    EXPECT_TRUE(StoredAt(fOfProject, Id(5), Id(22)));
    ASSERT_EQ(fDialogs->Shown.size(), told + 1);
    EXPECT_EQ(fDialogs->Shown.back().Caption, "Dokument kann nicht verschoben werden");

    // the document window of the client
    TqdHLDocumentsList list(fMe, *C(), nullptr, fContext);
    list.Context = fContext;
    list.Tree().Initialize(0);
    list.Definition().Filter.MasterClient_Nr = Id(5);
    list.resize(900, 400);
    list.show();
    ASSERT_TRUE(list.Read(fOfClient));
    ASSERT_TRUE(FocusRow(list.Tree(), fOfClient));
    projects->Read(Id(7));
    ASSERT_TRUE(DragOnto(list.Tree(), fOfClient, *projects->Tree(), Id(7)));
    EXPECT_TRUE(StoredAt(fOfClient, Id(7), ""));
    // now in Krämer's window, onto Krämer's project
    list.Definition().Filter.MasterClient_Nr = Id(7);
    ASSERT_TRUE(list.Read(fOfClient));
    ASSERT_TRUE(FocusRow(list.Tree(), fOfClient));
    projects->Read(Id(23));
    ASSERT_TRUE(DragOnto(list.Tree(), fOfClient, *projects->Tree(), Id(23)));
    EXPECT_TRUE(StoredAt(fOfClient, Id(7), Id(23)));
}

// A document attached to the client on the client dialog's "Dokumente" page, dragged onto a project of the client
// dialog's "Projekte" page, is bound to that project (and stays on the client's page); dragged onto a client's row it
// is refused: the client it belongs to is the record it is attached to.
TEST_P(DocumentDrops, AClientPageDocumentDroppedOntoAProjectIsBoundToIt) {
    const std::string file = fFolder / "Angebot.pdf";
    std::ofstream(file, std::ios::binary) << "%PDF-1.4 Angebot";
    const std::string attached =
        AddDocumentFromFile(file, "Angebot", Id(5), "", "", "", Id(1), dtDatabase, nullptr, "clients", Id(5), C());
    ASSERT_FALSE(attached.empty());
    Commit();
    const std::unique_ptr<TfrmClientEdit> client = ClientDialog();
    ASSERT_TRUE(client);
    // the page's list shown and read, the row of the key focused
    const auto pageList = [&client](QWidget* page, const std::string& key) -> TqdHLCustomTree* {
        if (!page) return nullptr;
        client->pcMain->setCurrentWidget(page);
        auto* tree = page->findChild<TqdHLCustomTree*>();
        if (!tree) return nullptr;
        for (int i = 0; i < 500 && !tree->List().Nodes().Find(key); ++i) QTest::qWait(10);
        tree->List().ExpandParents(tree->List().Nodes().Find(key));
        return FocusRow(*tree, key) ? tree : nullptr;
    };
    TqdHLCustomTree* documents = pageList(client->pgDocuments.Page, attached);
    ASSERT_NE(documents, nullptr);
    TqdHLCustomTree* projects = pageList(client->pgProjects.Page, Id(21));
    ASSERT_NE(projects, nullptr);
    ASSERT_TRUE(FocusRow(*documents, attached));
    ASSERT_TRUE(DragOnto(*documents, attached, *projects, Id(21)));
    EXPECT_TRUE(StoredAt(attached, Id(5), Id(21))) << "bound to the project";
    EXPECT_EQ(Rows("select count(*) from documentlinks where document_nr = :nr and tablename = 'clients' and "
                   "storniert is null",
                   attached),
              1)
        << "still attached to the client";
    EXPECT_NE(documents->List().Nodes().Find(attached), nullptr) << "still on the client's page";

    // another one onto the client row of Krämer in the project list: not taken
    const std::string file2 = fFolder / "Skizze.pdf";
    std::ofstream(file2, std::ios::binary) << "%PDF-1.4 Skizze";
    const std::string other =
        AddDocumentFromFile(file2, "Skizze", Id(5), "", "", "", Id(1), dtDatabase, nullptr, "clients", Id(5), C());
    ASSERT_FALSE(other.empty());
    Commit();
    documents->Read(other);
    ASSERT_NE(pageList(client->pgDocuments.Page, other), nullptr);
    const std::unique_ptr<TqdHLProjectsList> list = ProjectList(fContext, C(), Id(7));
    TqdHLCustomTree& to = *list->Tree();
    const QModelIndex row = documents->Model().IndexOf(documents->List().Nodes().Find(other));
    const QModelIndex otherClient = to.Model().IndexOf(to.List().Nodes().Find(Id(7)));
    ASSERT_TRUE(row.isValid());
    ASSERT_TRUE(otherClient.isValid());
    std::unique_ptr<QMimeData> dragged(documents->Model().mimeData({row}));
    ASSERT_TRUE(dragged);
    EXPECT_FALSE(to.Model().canDropMimeData(dragged.get(), Qt::MoveAction, -1, -1, otherClient));
    const QModelIndex garage = to.Model().IndexOf(to.List().Nodes().Find(Id(23)));
    ASSERT_TRUE(garage.isValid());
    EXPECT_TRUE(to.Model().canDropMimeData(dragged.get(), Qt::MoveAction, -1, -1, garage)) << "a project takes it";
    EXPECT_EQ(Rows("select count(*) from documentprojects where document_nr = :nr", other), 0);
}

// The lists of the "Mitarbeiter", "Unterprojekte", "Historie" and "Telefonie" tabs keep their view settings under
// identifiers of their own and name their rows.
TEST_P(ProjectTabs, TheTabsListsHaveTheirOwnIdentifiers) {
    WriteSystem([&](TSysConfiguration& s) {
        s.ModuleActiveHistory = true;
        s.ModuleActiveCTI = true;
    });
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    const struct {
        QWidget* Page;
        QWidget* Detail; // a page of "Weiteres"
        const char* Guid;
        const char* Objectname;
    } cases[] = {
        {form->tsUsers, nullptr, "{A00B8E23-1D46-4C08-9265-50BFE9995F5D}", "Mitarbeiter"},
        {form->tsSubprojects, nullptr, "{332183C1-31D7-49F0-820D-B4E9BA840D0A}", "Projekte"},
        {form->tsHistory, nullptr, "{8BF10CF6-8D28-4FA6-8669-8BE8F0B7598A}", "Einträge"},
        {form->tsMore, form->tsTelephony, "{C316A2A8-6A0E-4A76-B7B3-C820ACBFE44E}", "Anrufe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Objectname);
        ASSERT_NE(c.Page, nullptr);
        form->pcMain->setCurrentWidget(c.Page);
        if (c.Detail) form->pcDetails->setCurrentWidget(c.Detail);
        QCoreApplication::processEvents();
        auto* tree = (c.Detail ? c.Detail : c.Page)->findChild<TqdHLCustomTree*>();
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->List().TreeGUID(), c.Guid);
        EXPECT_EQ(tree->List().Objectname, c.Objectname);
    }
}

// Without "Dokumente bearbeiten" the list takes the document over a project row and moves nothing when it is dropped.
TEST_P(DocumentDropsWithoutTheRight, ADroppedDocumentStaysWhereItIs) {
    const std::unique_ptr<TfrmProjectEdit> project = ProjectDialog();
    ASSERT_TRUE(project);
    const std::unique_ptr<TqdHLProjectsList> projects = ProjectList(fContext, C(), Id(22));
    TqdHLCustomTree* documents = TabList(*project, project->tsDocuments, fOfProject);
    ASSERT_NE(documents, nullptr);
    ASSERT_TRUE(DragOnto(*documents, fOfProject, *projects->Tree(), Id(22)));
    EXPECT_TRUE(StoredAt(fOfProject, Id(5), Id(21)));
    EXPECT_NE(documents->List().Nodes().Find(fOfProject), nullptr) << "still listed where it is stored";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectTabs, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });
INSTANTIATE_TEST_SUITE_P(Kinds, DocumentDrops, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });
INSTANTIATE_TEST_SUITE_P(Kinds, DocumentDropsWithoutTheRight, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
