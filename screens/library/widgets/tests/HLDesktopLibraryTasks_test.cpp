// labels: postgres sqlite ui
// The task, project and time-entry lists where the windows embed them, with the library installed, driven as a user
// drives them (keys, the context menu, the toolbar) on the fixture database: the task list of the project dialog
// duplicates, writes an e-mail, deletes, packs tasks into a new package and opens the project of a task; the
// time-entry list of the project dialog opens the records of its group rows and bills the times; the project list
// asks about a user assigned twice and cleans up, counts and marks the running entry's project, and tells about the
// archive before it archives; a mail dropped on a task list opens its new task in the task dialog.
#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"

#include "funcs/HLFuncsDisplayNames.h"
#include "screens/projects/widgets/FormHLPickerProject.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "screens/timestamps/HLTimestampsRows.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPicker.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace hl::test::library {
namespace {

class EmbeddedLists : public ProjectDialogLists {
protected:
    // without the price tables: an assignment asks no price group (the price-group question has its own suite)
    void BeforeInstall() override {
        WriteSystem([](TSysConfiguration& s) { s.ModuleActivePricetables = false; });
    }
};

TEST_P(EmbeddedLists, TheProjectDialogsTaskListDuplicatesWritesAnEmailAndDeletes) {
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    TqdHLCustomTree* tree = TabList(*form, form->tsTodos, Id(70));
    ASSERT_NE(tree, nullptr);
    const auto tasks = [this] { return Count("select count(*) from todo where storniert is null"); };

    // Ctrl+D: a copy of the task in its project
    tree->View()->setFocus();
    QTest::keyClick(tree->View(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Rows("select count(*) from todo where project_nr = :nr and text = 'Ziegel bestellen' and storniert is "
                   "null",
                   Id(21)),
              2);

    // "E-Mail schreiben": to the main contact of the task's client
    ASSERT_TRUE(FocusRow(*tree, Id(70)));
    ASSERT_TRUE(Click(*tree, "E-Mail schreiben"));
    ASSERT_EQ(fShellOpen.FOpened.size(), 1u);
    EXPECT_EQ(fShellOpen.FOpened[0], "mailto:lea@example.de?subject=Ziegel%20bestellen");

    // Delete: asked, then the task is cancelled and its row goes
    ASSERT_TRUE(FocusRow(*tree, Id(70)));
    tree->View()->setFocus();
    QTest::keyClick(tree->View(), Qt::Key_Delete);
    EXPECT_TRUE(fDialogs->WasShown("Aufgabe löschen", "Wollen Sie die Aufgabe\r\n\r\n\"Ziegel bestellen\"\r\n\r\n"
                                                      "wirklich löschen?"))
        << ::testing::PrintToString(fDialogs->Captions());
    EXPECT_EQ(Rows("select count(*) from todo where todo_nr = :nr and storniert is not null", Id(70)), 1);
    EXPECT_EQ(tree->List().Nodes().Find(Id(70)), nullptr);
    EXPECT_EQ(tasks(), 1);
}

TEST_P(EmbeddedLists, TheProjectDialogsTaskListPacksTasksAndOpensTheProject) {
    AddTask();
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    TqdHLCustomTree* tree = TabList(*form, form->tsTodos, Id(71));
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->List().Nodes().Find(Id(70)), nullptr);
    tree->List().SetNodeState(*tree->List().Nodes().Find(Id(70)), true, false);
    tree->ShowState();
    TModalScript modals;
    // the name as the input offers it
    modals.Steps = {[](QWidget& modal) { static_cast<QDialog&>(modal).accept(); }};
    fDialogs->Answer = HLDialogIdNo; // not packed: the note tells where the package shows
    ASSERT_TRUE(Click(*tree, "Als Aufgabenpaket zusammenfassen"));
    EXPECT_EQ(Count("select count(*) from todogroups where groupname = 'Neues Aufgabenpaket' and storniert is null"),
              1);
    EXPECT_TRUE(fDialogs->WasShown("Neues Aufgabenpaket",
                                   "Wollen Sie die 2 gewählten Aufgabenvorlagen dem Aufgabenpaket zuordnen?"))
        << ::testing::PrintToString(fDialogs->Captions());
    EXPECT_TRUE(fDialogs->WasShown("Programmhinweis", "Bitte beachten Sie das ein neues Arbeitspaket erst in der "
                                                      "Liste sichtbar wird wenn diesem eine Aufgabenvorlage "
                                                      "zugewiesen wurde."));

    ASSERT_TRUE(FocusRow(*tree, Id(70)));
    ASSERT_TRUE(Click(*tree, "Projekt öffnen"));
    ASSERT_FALSE(modals.Classes().empty());
    EXPECT_EQ(modals.Classes().back(), "hl::TfrmProjectEdit") << ::testing::PrintToString(modals.Opened);
}

// The search panel above the task list reads it with the text, and the preview shows the focused task's text.
TEST_P(EmbeddedLists, TheProjectDialogsTaskTabSearchesAndPreviews) {
    AddTask("Bis Freitag");
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    TqdHLCustomTree* tree = TabList(*form, form->tsTodos, Id(71));
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->List().Nodes().Find(Id(70)), nullptr);
    form->edSearchTodos->setText("Gerüst");
    QTest::keyClick(form->edSearchTodos, Qt::Key_Return);
    EXPECT_EQ(tree->List().Nodes().Find(Id(70)), nullptr) << "the other task is not found by the text";
    ASSERT_NE(tree->List().Nodes().Find(Id(71)), nullptr);

    auto* preview = form->tsTodos->findChild<QTextEdit*>("edTodoPreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->isVisible());
    ASSERT_TRUE(FocusRow(*tree, Id(71)));
    ASSERT_TRUE(Click(*tree, "Vorschau anzeigen"));
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(preview->toPlainText().contains("Bis Freitag")) << preview->toPlainText().toStdString();
}

// The entry's reminder (Ctrl+R) opens the reminder dialog of the documents area.
TEST_P(EmbeddedLists, TheProjectDialogsTimeEntryListOpensTheReminderOfAnEntry) {
    EntryToday();
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    TqdHLCustomTree* tree = TabList(*form, form->tsTimes, Id(91));
    ASSERT_NE(tree, nullptr);
    TModalScript modals;
    tree->View()->setFocus();
    QTest::keyClick(tree->View(), Qt::Key_R, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(modals.Classes(), std::vector<std::string>{"hl::TFrmReminderEdit"});
}

// With workgroups the picker of "Mitarbeiter zuordnen" offers only the members of the project's workgroups.
// The cases of the workgroup mode, which SQLite never has: on PostgreSQL.
class EmbeddedListsWorkgroups : public EmbeddedLists {};

TEST_P(EmbeddedListsWorkgroups, TheProjectUsersPickerOffersTheMembersOfTheProjectsWorkgroups) {
    THLDBParams p;
    p.Add("carl", Variant(Id(3)));
    p.Add("group", Variant(Id(40)));
    p.Add("member", Variant(Id(41)));
    p.Add("link", Variant(Id(42)));
    p.Add("main", Variant(Id(21)));
    Exec("insert into users (user_nr, shortcut, firstname, lastname, active) values (:carl, 'CARL', 'Carl', 'Ohm', "
         "1)",
         p);
    Exec("insert into workgroups (workgroup_nr) values (:group)", p);
    Exec("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:member, :group, :carl)", p);
    Exec("insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr) values (:link, :group, :main)",
         p);
    Commit();
    if (!WriteWorkgroups(hlwmMultiWorkgroup))
        GTEST_SKIP() << "SQLite has no workgroup modes: the case runs on PostgreSQL";
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    form->pcMain->setCurrentWidget(form->tsUsers);
    std::string offered;
    TModalScript modals;
    modals.Steps = {[&offered](QWidget& modal) {
        for (const QAbstractItemView* view : modal.findChildren<QAbstractItemView*>())
            if (const QAbstractItemModel* m = view->model())
                for (int r = 0; r < m->rowCount(); ++r)
                    for (int c = 0; c < m->columnCount(); ++c)
                        offered += m->index(r, c).data().toString().toStdString() + ";";
        TModalScript::Reject(modal);
    }};
    form->vtvUsers->View()->setFocus();
    QTest::keyClick(form->vtvUsers->View(), Qt::Key_Insert);
    QCoreApplication::processEvents();
    ASSERT_EQ(modals.Classes(), std::vector<std::string>{"hl::TFrmQDHLPickerUser"});
    EXPECT_NE(offered.find("Ohm"), std::string::npos) << offered;
    EXPECT_EQ(offered.find("Krämer"), std::string::npos) << "Bert is in none of the project's workgroups: " << offered;
}

// A user dragged from the user list onto a project of the project list is assigned to it.
TEST_P(EmbeddedLists, AUserDroppedOnAProjectIsAssignedToIt) {
    const std::unique_ptr<TqdHLTreeUsers> users = UserList(fContext, C(), Id(2));
    const std::unique_ptr<TqdHLProjectsList> projects = ProjectList(fContext, C(), Id(22));
    const std::unique_ptr<QMimeData> dragged = DragUser(*users, Id(2));
    ASSERT_TRUE(dragged);
    TqdHLCustomTree& to = *projects->Tree();
    const QModelIndex roof = to.Model().IndexOf(to.List().Nodes().Find(Id(22)));
    ASSERT_TRUE(roof.isValid());
    ASSERT_TRUE(to.Model().canDropMimeData(dragged.get(), Qt::MoveAction, -1, -1, roof));
    to.Model().dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, roof); // the list assigns, the view keeps its rows
    EXPECT_EQ(Count("select count(*) from userprojects where user_nr = :u and project_nr = :p and storniert is null",
                    THLDBParams::Texts({{"u", Id(2)}, {"p", Id(22)}})),
              1);
}

TEST_P(EmbeddedLists, AUserAssignedTwiceIsAskedAboutAndCleanedUp) {
    THLDBParams p;
    p.Add("assignment", Variant(Id(32)));
    p.Add("anna", Variant(Id(1)));
    p.Add("main", Variant(Id(21)));
    p.SetDateTime("old", EncodeDateTime(2026, 1, 2, 8, 0, 0));
    Exec("insert into userprojects (userproject_nr, user_nr, project_nr, lastchange) values (:assignment, :anna, "
         ":main, :old)",
         p);
    // rows of the empty user and of a user that does not exist go with the repair
    for (const auto& [row, user] : {std::pair{Id(33), std::string(HLEmptyGuid)}, std::pair{Id(34), Id(77)}}) {
        THLDBParams other = THLDBParams::Texts({{"row", row}, {"user", user}, {"main", Id(21)}});
        other.SetDateTime("old", EncodeDateTime(2026, 1, 2, 8, 0, 0));
        Exec("insert into userprojects (userproject_nr, user_nr, project_nr, lastchange) values (:row, :user, :main, "
             ":old)",
             other);
    }
    Commit();
    const std::unique_ptr<TqdHLProjectsList> projects = ProjectList(fContext, C(), Id(21), [](TqdHLProjectsList& l) {
        TqdHLTreeProjectsOptionsExt options = l.List().OptionsExt();
        options.Include(hlpoShowUsers);
        l.List().SetOptionsExt(options);
    });
    TqdHLProjectsList& list = *projects;
    EXPECT_TRUE(fDialogs->WasShown("Doppelzuordnung des Mitarbeiters",
                                   "Der Mitarbeiter\r\n\r\n\"" + HLGetUsername(fMe, Id(1), false, false, true, C()) +
                                       "\"\r\n\r\nwurde dem Projekt\r\n\r\n\"" +
                                       HLGetProjectname(Id(21), true, true, C()) +
                                       "\"\r\n\r\nmehrfach zugeordnet.\r\n\r\nBitte entfernen Sie alle Zuordnungen "
                                       "bis auf eine.\r\n\r\nSollen die Zuordnungen nun automatisch bereinigt "
                                       "werden?"))
        << ::testing::PrintToString(fDialogs->Captions());
    // the newest assignment stays, the list shows one row of the user
    EXPECT_EQ(Rows("select count(*) from userprojects where project_nr = :nr", Id(21)), 1);
    EXPECT_EQ(Rows("select count(*) from userprojects where userproject_nr = :nr", Id(31)), 1);
    int users = 0;
    for (const THLTreeNode* n : list.Core().Nodes().All())
        if (n->Kind == ntUser && HLProjectRecOf(n)->project_nr == Id(21)) ++users;
    EXPECT_EQ(users, 1);
}

TEST_P(EmbeddedLists, TheRunningEntryCountsAndMarksItsProject) {
    THLDBParams p;
    p.Add("times", Variant(Id(92)));
    p.Add("anna", Variant(Id(1)));
    p.Add("sub", Variant(Id(22)));
    p.SetDateTime("from", EncodeDateTime(2026, 3, 3, 8, 0, 0));
    Exec("insert into times (times_nr, user_nr, project_nr, fromtime, minutespause, lastchange) values (:times, "
         ":anna, :sub, :from, 5, :now)",
         p);
    Commit();
    const std::unique_ptr<TqdHLProjectsList> projects = ProjectList(fContext, C(), Id(22), [](TqdHLProjectsList& l) {
        l.Binding().Now = [] { return EncodeDateTime(2026, 3, 3, 8, 30, 0); };
    });
    TqdHLProjectsList& list = *projects;
    const TProjectRec* rec = HLProjectRecOf(list.Core().Nodes().Find(Id(22)));
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->MinutesNeededTeam, 25) << "half an hour less the pause";
    EXPECT_EQ(list.Binding().CellContext().RunningProject_nr, Id(22));
}

// "Archiviert" of the project list's menu: the information on the archive first, then the question; the project is
// archived. Lifting it asks only the question.
TEST_P(EmbeddedLists, ArchivingAProjectShowsTheInformationFirst) {
    const std::unique_ptr<TqdHLProjectsList> projects = ProjectList(fContext, C(), Id(22), [](TqdHLProjectsList& l) {
        TqdHLTreeProjectsOptionsExt options = l.List().OptionsExt();
        options.Include(hlpoShowArchivedProjects);
        l.List().SetOptionsExt(options);
    });
    TqdHLCustomTree& tree = *projects->Tree();
    const auto archived = [this] {
        return Rows("select count(*) from projects where project_nr = :nr and archived "
                    "is not null",
                    Id(22));
    };
    ASSERT_TRUE(FocusRow(tree, Id(22)));
    ASSERT_TRUE(Click(tree, "Archiviert"));
    ASSERT_EQ(fDialogs->Shown.size(), 2u) << ::testing::PrintToString(fDialogs->Captions());
    EXPECT_EQ(fDialogs->Shown[0].Caption, "Programmhinweis");
    EXPECT_EQ(fDialogs->Shown[0].Text.rfind("Das Projektarchiv ermöglicht es Ihnen, ", 0), 0u)
        << fDialogs->Shown[0].Text;
    EXPECT_NE(fDialogs->Shown[0].Text.find("\r\rWICHTIG: Archivierte Projekte"), std::string::npos);
    EXPECT_EQ(fDialogs->Shown[1].Caption, "Projekt archivieren");
    EXPECT_EQ(archived(), 1);

    fDialogs->Shown.clear();
    tree.Read(Id(22));
    ASSERT_TRUE(FocusRow(tree, Id(22)));
    ASSERT_TRUE(Click(tree, "Archiviert"));
    EXPECT_EQ(fDialogs->Captions(), std::vector<std::string>{"Archivierung aufheben"});
    EXPECT_EQ(archived(), 0);
}

// A mail dropped on the client dialog's task list, which has no project: the project is asked for, the task made
// and opened in the task dialog as a new one; Cancel there removes it again.
TEST_P(EmbeddedLists, ADroppedMailOpensTheTaskDialogAndCancelRemovesTheTask) {
    WriteSettings([](TConfiguration& s) { s.TodoOpenDialogOnDropOfEmails = true; });
    const std::unique_ptr<TfrmClientEdit> client = OpenClientDialog();
    ASSERT_TRUE(client);
    client->show();
    client->pcMain->setCurrentWidget(client->pgTodos.Page);
    auto* tree = client->pgTodos.Page->findChild<TqdHLCustomTree*>();
    ASSERT_NE(tree, nullptr);
    tree->Read(Id(70));
    const auto open = [this] {
        return Rows("select count(*) from todo where project_nr = :nr and storniert is null", Id(21));
    };
    ASSERT_EQ(open(), 1);
    int whileShown = -1;
    std::string dialogTitle;
    TModalScript modals;
    std::string picked;
    modals.Steps = {[&](QWidget& modal) {
                        picked = modal.metaObject()->className();
                        if (auto* picker = qobject_cast<TfrmHLPickerProject*>(&modal)) {
                            picker->Open(Id(21), "", "", "");
                            picker->accept();
                        }
                        if (modal.isVisible()) TModalScript::Reject(modal); // nothing chosen: the test fails below
                    },
                    [&](QWidget& modal) {
                        whileShown = open();
                        dialogTitle = modal.metaObject()->className();
                        TModalScript::Reject(modal);
                    }};
    QMimeData mail;
    mail.setData("message/rfc822", "Subject: Dachziegel\r\nFrom: lea@example.de\r\n\r\nBitte liefern.\r\n");
    QWidget* viewport = tree->View()->viewport();
    const QPointF below(10, viewport->height() - 5); // no row there
    QDragEnterEvent enter(below.toPoint(), Qt::CopyAction, &mail, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(below, Qt::CopyAction, &mail, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    for (int i = 0; i < 300 && modals.Opened.size() < 2; ++i) QTest::qWait(10);
    QCoreApplication::processEvents();
    ASSERT_EQ(modals.Opened.size(), 2u) << ::testing::PrintToString(modals.Opened);
    EXPECT_EQ(picked, "hl::TfrmHLPickerProject");
    EXPECT_EQ(dialogTitle, "hl::TfrmTodoEdit");
    EXPECT_EQ(whileShown, 2) << "the dropped mail's task on the chosen project";
    EXPECT_EQ(open(), 1) << "cancelled, the task is gone";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EmbeddedLists, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });
INSTANTIATE_TEST_SUITE_P(Kinds, EmbeddedListsWorkgroups, ::testing::Values(hldbSQLite, hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {
                             return std::string(patchlevel::KindName(kind.param));
                         });

} // namespace
} // namespace hl::test::library
