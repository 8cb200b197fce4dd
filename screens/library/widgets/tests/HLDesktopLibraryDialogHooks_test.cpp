// labels: ui sqlite
// What the dialogs do by themselves once the library is installed, read as a user sees it: "Hilfe" and F1 of the
// dialogs with a help topic (and of the work-time settings, the SQL console and the user dialog) open the topic's page
// of the manual (and are not offered without the program's help system); the task dialog's question about an assignee
// without the project assigns on "Ja" and saves, and keeps everything on "Nein"; moving many tasks shows the progress
// window, which cancels the rest.
#include "screens/library/widgets/tests/HLDesktopLibraryFixture.h"
#include "screens/library/widgets/tests/HLDesktopLibraryTaskList.h"

#include "core/HLFuncsStartup.h"
#include "funcs/HLFuncsManualURLs.h"
#include "screens/history/widgets/FormNoteEdit.h"
#include "screens/tasks/widgets/FormTodoEdit.h"
#include "screens/timestamps/widgets/FormTimeEdit.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/worktimemaster/widgets/FormWTConfig.h"
#include "tests/support/HLTestProgressWatch.h"
#include "ui/dialogs/FormQDHLProgress.h"
#include "ui/dialogs/FormSQLConsole.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPicker.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace hl::test::library {
namespace {

class DialogHooks : public DesktopLibrary {
protected:
    // without the price tables: an assignment asks no price group (the price-group question has its own suite)
    void BeforeInstall() override {
        WriteSystem([](TSysConfiguration& s) { s.ModuleActivePricetables = false; });
    }
    void TearDown() override {
        HLManualURL.clear();
        DesktopLibrary::TearDown();
    }
    // Twelve more tasks of Anna's on the main project.
    void AddTasks() {
        for (int i = 0; i < 12; ++i) {
            THLDBParams p;
            p.Add("todo", Variant(Id(100 + i)));
            p.Add("main", Variant(Id(21)));
            p.Add("anna", Variant(Id(1)));
            p.Add("none", Variant(std::string(HLEmptyGuid)));
            Exec("insert into todo (todo_nr, project_nr, user_nr, creator_nr, todocategory_nr, text, taskstate, "
                 "lastchange) values (:todo, :main, :anna, :anna, :none, 'Fliesen', 0, :now)",
                 p);
        }
        Commit();
    }
};

// The button "Hilfe" of a dialog, by its text.
QPushButton* HelpButton(QWidget& dialog) {
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == "Hilfe") return b;
    return nullptr;
}

TEST_P(DialogHooks, HelpAndF1OpenTheManualPageOfTheDialogsTopic) {
    THLTodoDialogEnv todo;
    todo.Context = fContext;
    todo.Connection = C();
    THLTimestampDialogEnv times;
    times.Connection = C();
    times.Context = fContext;
    times.Sys = &Sys();
    times.Settings = &Settings();
    struct TDialog {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
        const char* topic;
    };
    const std::vector<TDialog> dialogs = {
        {"task",
         [&] {
             auto form = std::make_unique<TfrmTodoEdit>(nullptr, todo);
             return form->OpenTask(Id(70), false) ? std::unique_ptr<QDialog>(std::move(form)) : nullptr;
         },
         "todo_edit.htm"},
        {"note",
         [&] {
             auto form = std::make_unique<TfrmNoteEdit>(nullptr, *C(), fMe, fContext, nullptr);
             THLNoteEditArgs args;
             args.Note_Nr = Id(80);
             return form->Open(args) ? std::unique_ptr<QDialog>(std::move(form)) : nullptr;
         },
         "note_edit.htm"},
        {"time entry", [&] { return std::make_unique<TfrmTimeEdit>(nullptr, times); }, "timestamp_edit.htm"},
        {"work-time settings on the work models",
         [&] { return std::make_unique<TfrmWTConfig>(nullptr, *C(), fMe, *SysConfiguration, 0, fContext); },
         "wtconfig.htm"},
        {"SQL console", [&] { return std::make_unique<TfrmSQLConsole>(nullptr, false, C(), fContext); }, "sqlconsole"},
        {"client", [&] { return std::unique_ptr<QDialog>(OpenClientDialog()); },
         "client_edit_contacts.htm"}, // the shown tab's
    };
    for (const bool helpSystem : {true, false}) {
        if (helpSystem)
            HLGetManualURL(); // the program's start sets the manual's address
        else
            HLManualURL.clear();
        for (const TDialog& d : dialogs) {
            SCOPED_TRACE(std::string(d.name) + (helpSystem ? "" : " without the help system"));
            const std::unique_ptr<QDialog> dialog = d.make();
            ASSERT_TRUE(dialog);
            dialog->setWindowModality(Qt::ApplicationModal); // the buttons as the opener shows them
            dialog->show();
            QPushButton* help = HelpButton(*dialog);
            ASSERT_NE(help, nullptr);
            EXPECT_EQ(help->isVisible() && help->isEnabled(), helpSystem);
            fShellOpen.FOpened.clear();
            if (helpSystem) help->click();
            QTest::keyClick(dialog.get(), Qt::Key_F1);
            const std::string page = "/" + std::string(d.topic);
            ASSERT_EQ(fShellOpen.FOpened.size(), helpSystem ? 2u : 0u) << ::testing::PrintToString(fShellOpen.FOpened);
            for (const std::string& opened : fShellOpen.FOpened) {
                EXPECT_EQ(opened.rfind("https://", 0), 0u) << opened;
                EXPECT_EQ(opened.substr(opened.size() - page.size()), page) << opened;
            }
            dialog->hide();
        }
    }
}

// The user dialog's "Hilfe" opens the page of the shown tab.
TEST_P(DialogHooks, TheUserDialogsHelpOpensItsPage) {
    HLGetManualURL();
    TModalScript modals;
    bool offered = false;
    modals.Steps = {[&](QWidget& modal) {
        if (QPushButton* help = HelpButton(modal)) {
            offered = true;
            help->click();
        }
        TModalScript::Reject(modal);
    }};
    ShowUserEdit(nullptr, Id(2), "", "", *C(), HLUserEditEnvironmentOf(fContext));
    ASSERT_TRUE(offered) << ::testing::PrintToString(modals.Opened);
    ASSERT_EQ(fShellOpen.FOpened.size(), 1u);
    EXPECT_NE(fShellOpen.FOpened[0].find(".htm"), std::string::npos) << fShellOpen.FOpened[0];
}

// Bert has the task, but not its project: "Ja" assigns him and saves, "Nein" keeps the dialog open and writes
// nothing.
TEST_P(DialogHooks, TheTaskDialogsAssignmentQuestion) {
    WriteSystem([&](TSysConfiguration& s) { s.UseProjectAssignments = true; });
    Exec("update todo set user_nr = :bert", THLDBParams::Texts({{"bert", Id(2)}}));
    Commit();
    THLTodoDialogEnv env;
    env.Context = fContext;
    env.Connection = C();
    struct Case {
        const char* name;
        int answer;
        int assigned; // Bert's rows on the project afterwards
        int saved;    // tasks with the new subject
    } cases[] = {
        {"Nein", HLDialogIdNo, 0, 0},
        {"Ja", HLDialogIdYes, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmTodoEdit form(nullptr, env);
        ASSERT_TRUE(form.OpenTask(Id(70), false));
        form.show();
        form.edSubject->setText("Ziegel liefern lassen");
        fDialogs->Shown.clear();
        fDialogs->Answer = c.answer;
        ASSERT_TRUE(form.btnOk->isEnabled());
        form.btnOk->click();
        EXPECT_TRUE(fDialogs->WasShown("Projekt nicht zugeordnet",
                                       "Sie haben diesem Mitarbeiter das entsprechende Projekt noch nicht "
                                       "zugeordnet.\r\rWollen Sie dies nun tun?"))
            << ::testing::PrintToString(fDialogs->Captions());
        EXPECT_EQ(Count("select count(*) from userprojects where user_nr = :u and project_nr = :p and storniert is "
                        "null",
                        THLDBParams::Texts({{"u", Id(2)}, {"p", Id(21)}})),
                  c.assigned);
        EXPECT_EQ(Rows("select count(*) from todo where todo_nr = :nr and text = 'Ziegel liefern lassen'", Id(70)),
                  c.saved);
        EXPECT_EQ(form.isVisible(), c.saved == 0) << "a task not saved stays in its dialog";
    }
}

// Moving more than ten tasks shows the progress window; "Abbruch" there stops before the next task.
TEST_P(DialogHooks, MovingManyTasksShowsTheProgressAndCancels) {
    AddTasks();
    struct Case {
        const char* name;
        bool cancel;
        int moved;
    } cases[] = {
        {"to the end", false, 13},
        {"cancelled", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("update todo set user_nr = :anna", THLDBParams::Texts({{"anna", Id(1)}}));
        Commit();
        QWidget window;
        const std::unique_ptr<THLTodoListPart> list = TaskListPart(window, fContext, C(), Id(111));
        THLTodoListPart& part = *list;
        // the fixture's task and the twelve
        int selected = 0;
        for (int i = 0; i < 13; ++i)
            if (const THLTreeNode* node = part.Core.Nodes().Find(i < 12 ? Id(100 + i) : Id(70))) {
                part.Core.SetNodeState(*node, true, false);
                ++selected;
            }
        ASSERT_EQ(selected, 13);

        // the user looks at the window as soon as it shows
        THLProgressWatch user(c.cancel);
        part.Binding->MoveSelectedNodesToAnotherUser(Id(2));
        EXPECT_EQ(user.Title, "Fortschritt");
        EXPECT_EQ(user.Text.rfind("Verschiebe Aufgabe 1 / 13 ...", 0), 0u) << user.Text;
        EXPECT_EQ(Count("select count(*) from todo where user_nr = :u", THLDBParams::Texts({{"u", Id(2)}})), c.moved);
        EXPECT_FALSE(THLProgressWatch::Showing()) << "the window goes with the move";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DialogHooks, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
