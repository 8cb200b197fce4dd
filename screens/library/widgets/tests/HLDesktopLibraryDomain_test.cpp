// labels: ui sqlite
// The questions of the domain layer asked in the desktop's dialogs, through the real windows with the library
// installed: completing the running task in the project dialog's task tab shows the done dialog and stops the entry
// first (Cancel changes nothing), and a task ticked there as another state stays open; assigning a user with a price
// group to a project priced from a price table asks for the group from the person in charge, the users tab and a drop
// onto the project list (Cancel assigns nothing), and one who may not see the groups gives the user his own; quick
// start from the client list and the project list starts a quick-start project, and without the start right the
// commands and keys are disabled; the overview's links open only the records the page offers.
#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"

#include "funcs/HLFuncsDisplayNames.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLFuncsTaskHistory.h"
#include "model/HLFuncsTimeMeasure.h"
#include "screens/clients/widgets/qdHLTreeClients.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace hl::test::library {
namespace {

QAction* BarAction(TqdHLCustomTree& tree, const QString& text) {
    tree.ShowState();
    for (QToolBar* bar : {tree.Toolbar(), tree.FilterToolbar()})
        if (bar)
            for (QAction* a : bar->actions())
                if (a->text().remove('&') == text) return a;
    return nullptr;
}

// True when a desktop alert shows a text that holds the part.
bool AlertShown(const QString& part) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "qdHLDesktopalert" && w->isVisible())
            for (const QLabel* label : w->findChildren<QLabel*>())
                if (label->text().contains(part)) return true;
    return false;
}

class DomainServices : public ProjectDialogLists {
protected:
    int OpenEntries() {
        return Rows("select count(*) from times where user_nr = :nr and tilltime is null and storniert is null", Id(1));
    }
    std::string RunningTodo() { return GetRunningTodoNr(*C(), Id(1)); }
    // The project dialog with the task started from its task tab ("Aufgabe starten"), the tab's list in tree; null
    // when the task does not run.
    std::unique_ptr<TfrmProjectEdit> StartTheTask(TqdHLCustomTree*& tree) {
        std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
        tree = form ? TabList(*form, form->tsTodos, Id(70)) : nullptr;
        if (!tree || !Click(*tree, "Aufgabe starten") || RunningTodo() != Id(70)) return nullptr;
        return form;
    }
};

TEST_P(DomainServices, TheLibraryInstallsTheDomainServicesAndTakesThemBack) {
    EXPECT_EQ(fLibrary->MissingServices(), std::vector<std::string>());
    const std::shared_ptr<const THLDesktopContext> context = fLibrary->Context();
    fLibrary.reset();
    EXPECT_TRUE(HLTaskServices()->ActiveTodoNr().empty());
    EXPECT_FALSE(context->Services->NewReminder) << "it reached the library that went";
    // without a library nobody answers for the user: the default is no window and no running task
    TDateTime date = 0;
    int state = 6;
    std::string note;
    EXPECT_TRUE(HLTaskServices()->ShowTaskDoneDialog(nullptr, "", "", "", "", "", date, state, note));
}

// "Laufende Aufgabe erledigt" on the started task: the done dialog; OK closes the entry with its minutes and then
// completes the task, Cancel leaves both as they were.
TEST_P(DomainServices, CompletingTheRunningTaskAsksInTheDoneDialogAndStopsItsEntryFirst) {
    WriteSettings([&](TConfiguration& s) { s.UseBalloonHint = true; });
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        Exec("update todo set taskstate = 0, donedate = null", THLDBParams());
        Exec("delete from times where tilltime is null", THLDBParams());
        Commit();
        TqdHLCustomTree* tree = nullptr;
        const std::unique_ptr<TfrmProjectEdit> form = StartTheTask(tree);
        ASSERT_TRUE(form && tree);
        // the entry began an hour ago
        THLDBParams p;
        p.SetDateTime("from", Now() - 1.0 / 24);
        Exec("update times set fromtime = :from where tilltime is null", p);
        Commit();

        std::string title, stateShown;
        bool dateShown = false;
        TModalScript modals;
        modals.Steps = {[&](QWidget& modal) {
            title = modal.windowTitle().toStdString();
            if (auto* states = modal.findChild<QComboBox*>("cbTaskstate"))
                stateShown = states->currentText().toStdString();
            if (QWidget* date = modal.findChild<QWidget*>("edDate")) dateShown = date->isVisible();
            if (ok)
                static_cast<QDialog&>(modal).accept();
            else
                TModalScript::Reject(modal);
        }};
        QAction* done = BarAction(*tree, "Laufende Aufgabe erledigt");
        ASSERT_NE(done, nullptr);
        ASSERT_TRUE(done->isEnabled());
        done->trigger();
        QCoreApplication::processEvents();

        EXPECT_EQ(title, "Aufgabe erledigt") << ::testing::PrintToString(modals.Opened);
        EXPECT_EQ(stateShown, "Erledigt");
        EXPECT_TRUE(dateShown);
        EXPECT_EQ(OpenEntries(), ok ? 0 : 1);
        EXPECT_EQ(RunningTodo().empty(), ok);
        EXPECT_EQ(Rows("select count(*) from todo where todo_nr = :nr and taskstate = 6", Id(70)), ok ? 1 : 0);
        if (ok) {
            EXPECT_TRUE(AlertShown("Projekt gestoppt")) << "the stop's note passes on the desktop";
            EXPECT_EQ(Rows("select count(*) from times where todo_nr = :nr and tilltime is not null and "
                           "minutesneeded between 59 and 61",
                           Id(70)),
                      1);
        }
    }
}

// The running task saved as done in its own dialog: its entry is stopped before the task is stored.
TEST_P(DomainServices, TheRunningTaskSavedAsDoneInItsDialogStopsItsEntryFirst) {
    TqdHLCustomTree* tree = nullptr;
    const std::unique_ptr<TfrmProjectEdit> form = StartTheTask(tree);
    ASSERT_TRUE(form && tree);
    TModalScript modals;
    modals.Steps = {[](QWidget& modal) {
        ASSERT_EQ(std::string(modal.metaObject()->className()), "hl::TfrmTodoEdit");
        // the state combo: the one that offers "Erledigt"
        for (QComboBox* combo : modal.findChildren<QComboBox*>())
            if (combo->findText("Erledigt") >= 0 && combo->findData(HLTaskstateDone) >= 0)
                combo->setCurrentIndex(combo->findData(HLTaskstateDone));
        for (QPushButton* button : modal.findChildren<QPushButton*>())
            if (button->text() == "&Speichern") {
                button->click();
                return;
            }
        ADD_FAILURE() << "no save button";
    }};
    HLOpenTodoDialog(fContext, form.get(), Id(70));
    QCoreApplication::processEvents();
    EXPECT_EQ(Rows("select count(*) from todo where todo_nr = :nr and taskstate = 6", Id(70)), 1)
        << ::testing::PrintToString(modals.Opened) << ::testing::PrintToString(fDialogs->Captions());
    EXPECT_EQ(OpenEntries(), 0);
    EXPECT_TRUE(RunningTodo().empty());
}

// The task tab offers the check box; ticking a colleague's task (Anna may edit other users' tasks) opens the done
// dialog. Another state chosen there stores that state and keeps the task open in the list and unticked; "Erledigt"
// completes it and it leaves the list of open tasks.
TEST_P(DomainServices, TickingATaskAsAnotherStateKeepsItOpen) {
    Exec("update todo set user_nr = :bert, creator_nr = :bert", THLDBParams::Texts({{"bert", Id(2)}}));
    Commit();
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    TqdHLCustomTree* tree = TabList(*form, form->tsTodos, Id(70));
    ASSERT_NE(tree, nullptr);
    const auto row = [tree] { return tree->Model().IndexOf(tree->List().Nodes().Find(Id(70))); };
    ASSERT_TRUE(tree->Model().flags(row()) & Qt::ItemIsUserCheckable);
    for (const int chosen : {1, HLTaskstateDone}) {
        SCOPED_TRACE(chosen);
        std::string title;
        TModalScript modals;
        modals.Steps = {[&](QWidget& modal) {
            title = modal.windowTitle().toStdString();
            auto* states = modal.findChild<QComboBox*>("cbTaskstate");
            ASSERT_NE(states, nullptr);
            ASSERT_GE(states->findData(chosen), 0);
            states->setCurrentIndex(states->findData(chosen));
            static_cast<QDialog&>(modal).accept();
        }};
        ASSERT_TRUE(row().isValid());
        tree->Model().setData(row(), Qt::Checked, Qt::CheckStateRole);
        QCoreApplication::processEvents();
        EXPECT_EQ(title, "Aufgabe erledigt");
        if (chosen == HLTaskstateDone) {
            EXPECT_EQ(Rows("select count(*) from todo where todo_nr = :nr and taskstate = 6 and donedate is not null",
                           Id(70)),
                      1);
            EXPECT_FALSE(row().isValid()) << "a done task leaves the open tasks";
        } else {
            EXPECT_EQ(
                Rows("select count(*) from todo where todo_nr = :nr and taskstate = 1 and donedate is null", Id(70)),
                1);
            ASSERT_TRUE(row().isValid()) << "the task stays in the open tasks";
            EXPECT_EQ(row().data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
        }
    }
}

class PricegroupQuestion : public DomainServices {
protected:
    void BeforeInstall() override {
        WriteSystem([&](TSysConfiguration& s) {
            s.ModuleActivePricetables = true;
            s.ModuleActiveWorkgroups = false;
        });
        THLDBParams p;
        p.Add("group", Variant(Id(50)));
        p.Add("other", Variant(Id(51)));
        p.Add("bert", Variant(Id(2)));
        p.Add("main", Variant(Id(21)));
        Exec("insert into pricegroups (pricegroup_nr, pricegroupname, active) values (:group, 'Meister', 1)", p);
        Exec("insert into pricegroups (pricegroup_nr, pricegroupname, active) values (:other, 'Geselle', 1)", p);
        Exec("update users set pricegroup_nr = :group where user_nr = :bert", p);
        Exec("update projects set getpricefrom = 4 where project_nr = :main", p);
        Commit();
    }
    int BertsRows(const std::string& project) {
        return Count("select count(*) from userprojects where user_nr = :u and project_nr = :p and storniert is null",
                     THLDBParams::Texts({{"u", Id(2)}, {"p", project}}));
    }
    int BertsRowsWithHisGroup(const std::string& project) {
        return Count("select count(*) from userprojects where user_nr = :u and project_nr = :p and pricegroup_nr = :g",
                     THLDBParams::Texts({{"u", Id(2)}, {"p", project}, {"g", Id(50)}}));
    }
    // The price-group dialog's step: its caption and preselected group recorded, then OK or Cancel.
    TModalScript::TStep AnswerPricegroup(bool ok) {
        return [this, ok](QWidget& modal) {
            fCaption = modal.windowTitle().toStdString();
            if (auto* combo = modal.findChild<THLPricegroupPickerCombobox*>("cbPricegroup"))
                fPreselected = combo->Pricegroup_Nr();
            // the window at least as large as its layout asks, its label, picker and buttons whole inside it
            fCut.clear();
            if (modal.width() < modal.layout()->sizeHint().width() ||
                modal.height() < modal.layout()->sizeHint().height())
                fCut.push_back("window");
            for (QWidget* w : modal.findChildren<QWidget*>())
                if ((qobject_cast<QLabel*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPushButton*>(w)) &&
                    w->isVisible() &&
                    (!modal.rect().contains(QRect(w->mapTo(&modal, QPoint(0, 0)), w->size())) ||
                     w->width() < w->sizeHint().width() || w->height() < w->minimumSizeHint().height()))
                    fCut.push_back(w->metaObject()->className());
            if (ok)
                static_cast<QDialog&>(modal).accept();
            else
                TModalScript::Reject(modal);
        };
    }
    void ExpectAsked(const std::string& what) {
        EXPECT_EQ(fCaption, "Preisgruppe wählen: " + HLGetUsername(fMe, Id(2), false, false, true, C())) << what;
        EXPECT_EQ(fPreselected, Id(50)) << what;
        EXPECT_TRUE(fCut.empty()) << what << ": " << ::testing::PrintToString(fCut);
        fCaption.clear();
        fPreselected.clear();
    }
    std::string fCaption, fPreselected;
    std::vector<std::string> fCut;
};

TEST_P(PricegroupQuestion, ThePersonInChargeIsAssignedWithThePricegroupHeConfirms) {
    for (const bool ok : {false, true}) {
        const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
        ASSERT_TRUE(form);
        TModalScript modals;
        modals.Steps = {AnswerPricegroup(ok)};
        form->cbInCharge2->Setuser_nr(Id(2));
        QCoreApplication::processEvents();
        ExpectAsked(ok ? "OK" : "Cancel");
        EXPECT_EQ(BertsRows(Id(21)), ok ? 1 : 0);
        EXPECT_EQ(BertsRowsWithHisGroup(Id(21)), ok ? 1 : 0);
    }
}

TEST_P(PricegroupQuestion, TheUsersTabAssignsThePickedUserWithThePricegroupHeConfirms) {
    for (const bool ok : {false, true}) {
        const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
        ASSERT_TRUE(form);
        form->pcMain->setCurrentWidget(form->tsUsers);
        TModalScript modals;
        modals.Steps = {[this](QWidget& modal) {
                            auto* picker = qobject_cast<TFrmQDHLPickerBase*>(&modal);
                            ASSERT_NE(picker, nullptr) << modal.metaObject()->className();
                            ASSERT_TRUE(FocusRow(*picker->List, Id(2)));
                            picker->btnOk->click();
                        },
                        AnswerPricegroup(ok)};
        form->vtvUsers->View()->setFocus();
        QTest::keyClick(form->vtvUsers->View(), Qt::Key_Insert);
        QCoreApplication::processEvents();
        ExpectAsked(ok ? "OK" : "Cancel");
        EXPECT_EQ(BertsRows(Id(21)), ok ? 1 : 0);
        EXPECT_EQ(BertsRowsWithHisGroup(Id(21)), ok ? 1 : 0);
    }
}

// The project lists as the program makes them: one made over the context, the client dialog's "Projekte" and the
// project dialog's "Unterprojekte"; each asks for the dropped user's group from the context's price-table switch.
TEST_P(PricegroupQuestion, AUserDroppedOnAProjectIsAssignedWithThePricegroupHeConfirms) {
    // The tab's project list, shown and read as the dialog reads it, the sub-project focused.
    const auto tabList = [](QTabWidget* pages, QWidget* tab, const char* name,
                            const std::string& key) -> TqdHLCustomTree* {
        pages->setCurrentWidget(tab);
        auto* list = tab->findChild<TqdHLProjectsList*>(name);
        if (!list) return nullptr;
        TqdHLCustomTree& tree = *list->Tree();
        for (int i = 0; i < 500 && !tree.List().Nodes().Find(key); ++i) QTest::qWait(10);
        tree.List().ExpandParents(tree.List().Nodes().Find(key));
        return FocusRow(tree, key) ? &tree : nullptr;
    };
    // The client's page lists its main projects, the others the sub-project (priced from the main project's table).
    const struct {
        const char* Name;
        std::string Project;
        std::function<TqdHLCustomTree*(std::vector<std::unique_ptr<QWidget>>& windows)> Open;
    } places[] = {
        {"list", Id(22),
         [this](std::vector<std::unique_ptr<QWidget>>& windows) {
             auto list = ProjectList(fContext, C(), Id(22));
             TqdHLCustomTree* tree = list->Tree();
             windows.push_back(std::move(list));
             return tree;
         }},
        {"client dialog", Id(21),
         [&](std::vector<std::unique_ptr<QWidget>>& windows) -> TqdHLCustomTree* {
             std::unique_ptr<TfrmClientEdit> form = OpenClientDialog();
             if (!form) return nullptr;
             form->show();
             TqdHLCustomTree* tree = tabList(form->pcMain, form->pgProjects.Page, "vtvProjects", Id(21));
             windows.push_back(std::move(form));
             return tree;
         }},
        {"project dialog", Id(22),
         [&](std::vector<std::unique_ptr<QWidget>>& windows) -> TqdHLCustomTree* {
             std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
             if (!form) return nullptr;
             TqdHLCustomTree* tree = tabList(form->pcMain, form->tsSubprojects, "vtvSubprojects", Id(22));
             windows.push_back(std::move(form));
             return tree;
         }},
    };
    for (const auto& place : places)
        for (const bool ok : {false, true}) {
            const std::string what = std::string(place.Name) + (ok ? " OK" : " Cancel");
            const std::unique_ptr<TqdHLTreeUsers> users = UserList(fContext, C(), Id(2));
            std::vector<std::unique_ptr<QWidget>> windows;
            TqdHLCustomTree* to = place.Open(windows);
            ASSERT_NE(to, nullptr) << what;
            const std::unique_ptr<QMimeData> dragged = DragUser(*users, Id(2));
            ASSERT_TRUE(dragged);
            const QModelIndex roof = to->Model().IndexOf(to->List().Nodes().Find(place.Project));
            ASSERT_TRUE(roof.isValid()) << what;
            TModalScript modals;
            modals.Steps = {AnswerPricegroup(ok)};
            to->Model().dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, roof);
            QCoreApplication::processEvents();
            ExpectAsked(what);
            EXPECT_EQ(BertsRows(place.Project), ok ? 1 : 0) << what;
            EXPECT_EQ(BertsRowsWithHisGroup(place.Project), ok ? 1 : 0) << what;
            windows.clear();
            Exec("delete from userprojects where user_nr = :u", THLDBParams::Texts({{"u", Id(2)}}));
            Commit();
        }
}

// A user who may not see the price groups is asked nothing when he drops a colleague on a price-table project; the
// colleague is assigned with his own group, never with none.
TEST_P(PricegroupQuestion, AUserDroppedByOneWithoutThePriceRightKeepsHisOwnGroup) {
    const std::shared_ptr<const THLDesktopContext> context = AnnaWithout({hlrights::ViewPricetables});
    ASSERT_FALSE(context->HasRight(hlrights::ViewPricetables));
    const std::unique_ptr<TqdHLTreeUsers> users = UserList(context, C(), Id(2));
    const std::unique_ptr<TqdHLProjectsList> list = ProjectList(context, C(), Id(22));
    TqdHLCustomTree* to = list->Tree();
    const std::unique_ptr<QMimeData> dragged = DragUser(*users, Id(2));
    ASSERT_TRUE(dragged);
    const QModelIndex roof = to->Model().IndexOf(to->List().Nodes().Find(Id(22)));
    ASSERT_TRUE(roof.isValid());
    TModalScript modals;
    to->Model().dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, roof);
    QCoreApplication::processEvents();
    EXPECT_TRUE(modals.Opened.empty()) << ::testing::PrintToString(modals.Opened);
    EXPECT_EQ(BertsRows(Id(22)), 1);
    EXPECT_EQ(BertsRowsWithHisGroup(Id(22)), 1);
}

class QuickStart : public DomainServices {
protected:
    void BeforeInstall() override {
        WriteSystem([&](TSysConfiguration& s) { s.ModuleActiveClients = true; });
        WriteSettings([&](TConfiguration& s) { s.QuickStartActive = true; });
    }
    int Projects() { return Count("select count(*) from projects where storniert is null"); }
    // A context of Anna without the right to start projects.
    std::shared_ptr<const THLDesktopContext> WithoutStartRight() { return AnnaWithout({hlrights::StartProjects}); }
    std::unique_ptr<TqdHLTreeClients> ClientList(const std::shared_ptr<const THLDesktopContext>& context) {
        THLClientsEnvironment env;
        env.Context = context;
        auto list = std::make_unique<TqdHLTreeClients>(env);
        list->Core().Connection = C();
        list->resize(1000, 400);
        list->show();
        list->Tree().Initialize(0);
        list->Tree().Read(Id(5));
        FocusRow(list->Tree(), Id(5));
        return list;
    }
};

TEST_P(QuickStart, TheClientListStartsTheQuickStartProjectOfTheClient) {
    {
        const std::unique_ptr<TqdHLTreeClients> clients = ClientList(WithoutStartRight());
        QAction* quick = BarAction(clients->Tree(), "Schnellstart");
        ASSERT_NE(quick, nullptr);
        EXPECT_FALSE(quick->isEnabled()) << "without the right to start projects";
    }
    const std::unique_ptr<TqdHLTreeClients> clients = ClientList(fContext);
    QAction* quick = BarAction(clients->Tree(), "Schnellstart");
    ASSERT_NE(quick, nullptr);
    ASSERT_TRUE(quick->isEnabled());
    TModalScript modals;
    quick->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Projects(), 3);
    EXPECT_EQ(Count("select count(*) from times t join projects p on p.project_nr = t.project_nr where t.tilltime is "
                    "null and t.storniert is null and p.client_nr = :c and p.project_nr not in (:a, :b)",
                    THLDBParams::Texts({{"c", Id(5)}, {"a", Id(21)}, {"b", Id(22)}})),
              1)
        << ::testing::PrintToString(modals.Opened);
}

TEST_P(QuickStart, TheProjectListStartsOnlyWhereItMayAndForAUserWhoMay) {
    const auto canStart = [](TqdHLProjectsList& l) {
        TqdHLTreeProjectsOptionsExt options = l.List().OptionsExt();
        options.Include(hlpoCanStartStopProject);
        l.List().SetOptionsExt(options);
    };
    struct TCase {
        const char* Name;
        bool CanStart, Right;
    };
    for (const TCase& c : {TCase{"a list without starts", false, true}, TCase{"no right", true, false}}) {
        const std::unique_ptr<TqdHLProjectsList> projects =
            ProjectList(c.Right ? fContext : WithoutStartRight(), C(), Id(21),
                        c.CanStart ? std::function<void(TqdHLProjectsList&)>(canStart) : nullptr);
        projects->Tree()->View()->setFocus();
        QTest::keyClick(projects->Tree()->View(), Qt::Key_Space);
        EXPECT_EQ(OpenEntries(), 0) << c.Name;
        // the quick start is not offered on a list without starts; without the right it is greyed
        if (c.Right)
            EXPECT_FALSE(projects->Commands().CheckVisible(pmcprQuickstartProject)) << c.Name;
        else
            EXPECT_FALSE(projects->Commands().CheckEnabled(pmcprQuickstartProject)) << c.Name;
    }
    const std::unique_ptr<TqdHLProjectsList> projects = ProjectList(fContext, C(), Id(21), canStart);
    TModalScript modals;
    // Space starts the focused project (Anna's main project) through the desktop's time measurement
    projects->Tree()->View()->setFocus();
    QTest::keyClick(projects->Tree()->View(), Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(Rows("select count(*) from times where project_nr = :nr and tilltime is null", Id(21)), 1)
        << ::testing::PrintToString(modals.Opened) << ::testing::PrintToString(fDialogs->Captions());
    // "Schnellstart": a new project of the client, running
    QAction* quick = BarAction(*projects->Tree(), "Schnellstart");
    ASSERT_NE(quick, nullptr);
    ASSERT_TRUE(quick->isEnabled());
    quick->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Projects(), 3);
    EXPECT_EQ(OpenEntries(), 1) << "the quick-start project's entry follows the stopped one";
    EXPECT_EQ(Rows("select count(*) from times where project_nr = :nr and tilltime is null", Id(21)), 0);
}

// The overview opens the records the page lists (a task); its calls and its client open nothing and say nothing.
TEST_P(DomainServices, TheOverviewsLinksOpenOnlyTheRecordsItOffers) {
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    form->pcMain->setCurrentWidget(form->tsOverview);
    for (const std::string& link : {"ctilog;" + Id(95), "clients;" + Id(5)}) {
        TModalScript modals;
        emit form->hvOverview->anchorClicked(QUrl(QString::fromStdString(link)));
        QCoreApplication::processEvents();
        EXPECT_EQ(modals.Opened, std::vector<std::string>()) << link;
    }
    EXPECT_EQ(fDialogs->Captions(), std::vector<std::string>());
    TModalScript modals;
    emit form->hvOverview->anchorClicked(QUrl(QString::fromStdString("todo;" + Id(70))));
    QCoreApplication::processEvents();
    EXPECT_EQ(modals.Classes(), std::vector<std::string>{"hl::TfrmTodoEdit"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, DomainServices, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });
INSTANTIATE_TEST_SUITE_P(Kinds, PricegroupQuestion, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });
INSTANTIATE_TEST_SUITE_P(Kinds, QuickStart, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
