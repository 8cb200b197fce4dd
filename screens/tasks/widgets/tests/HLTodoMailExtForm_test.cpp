// labels: ui sqlite
// The dialogs of the task list's extended commands on a new SQLite database: "Neu aus Vorlage" opens the template
// picker with its title, header text and the user; "Neu" and "Bearbeiten" the task dialog; the transfer asks first.
#include "screens/tasks/HLTodoMailExt.h"

#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/tasks/widgets/FormQDHLPickerTodoTemplate.h"
#include "screens/tasks/widgets/FormTodoEdit.h"
#include "screens/tasks/widgets/HLTodoMailDrop.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/components/qdPanels.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace hl::test::todoextform {

using patchlevel::Id;

// Gives each test a database with one user, one project and one task, the user's login context in
// fEnv, and message dialogs that are answered from a queue instead of on screen.
class TodoExtDialogs : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        // The rest needs the open database. TearDown still runs after this early return, so it has
        // to cope with an fStart that was never created.
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams p = THLDBParams::Texts({{"u", Id(1)}, {"p", Id(21)}, {"t", Id(31)}});
        Exec("insert into users (user_nr, shortcut, firstname, active) values (:u, 'anna', 'Anna', 1)", p);
        // The project is its own parent: :p fills both columns.
        Exec("insert into projects (project_nr, parent_project_nr, projectname, state, lastchange) values (:p, :p, "
             "'Neubau', 0, :now)",
             p);
        Exec("insert into todo (todo_nr, project_nr, user_nr, creator_nr, text, taskstate, progress, lastchange) "
             "values (:t, :p, :u, :u, 'Dach decken', 0, 0, :now)",
             p);
        // Rows and rights are written and committed before the login below, which reads them.
        GrantRights(C(), Id(1), {hlrights::EditTodos, hlrights::ViewTodos, hlrights::NewTodo});
        Commit();
        // The program starts on the database and Anna logs in from her rows.
        fStart = std::make_unique<TProgramStart>(*C());
        fEnv.Context = fStart->ContextPtr(Id(1));
        fEnv.Connection = C();
        // Shared with the dialog interaction, so a test can queue Answers and read Shown while the
        // program uses the same object.
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
    }
    // Undoes SetUp backwards: the context came from fStart and goes first, and fStart was built on
    // the connection, so it goes before the database.
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        fEnv.Context.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // The modal window that opens, as its class, title and header texts; closed with Cancel.
    template <class TForm> std::string Opened(const std::function<bool()>& open) {
        // Stays "none" if no modal window of class TForm is active when the timer fires, and the
        // caller's comparison then fails with a readable value.
        std::string seen = "none";
        // Queued before open() is called, because open() blocks in the dialog's own event loop;
        // the timer fires inside that loop. The reference to seen stays valid since this method
        // waits for open() to return.
        QTimer::singleShot(0, [&seen] {
            if (auto* form = qobject_cast<TForm*>(QApplication::activeModalWidget())) {
                seen = form->objectName().toStdString() + "|" + form->dialogheader->TitleLabel()->text().toStdString() +
                       "|" + form->dialogheader->TextLabel()->text().toStdString();
                // Ends the dialog's event loop; without it open() would not come back.
                form->reject();
            }
        });
        EXPECT_FALSE(open()) << "cancelled";
        return seen;
    }
    std::unique_ptr<TProgramStart> fStart;
    THLTodoDialogEnv fEnv;
    std::shared_ptr<TQueuedDialogs> fDialogs;
};

TEST_P(TodoExtDialogs, TheCommandsOpenTheirDialogs) {
    if (IsSkipped()) GTEST_SKIP();
    THLTodoExtDialogs d;
    HLTodoFillExtDialogs(d, nullptr, fEnv);
    EXPECT_EQ(Opened<TFrmQDHLPickerTodoTemplate>([&] {
                  std::string nr;
                  return (*d.PickTemplate)(Id(1), nr);
              }),
              "FrmQDHLPickerTodoTemplate|Aufgabenvorlage oder Aufgabenpaket auswählen.|Bitte wählen Sie eine "
              "Aufgabenvorlage oder ein Aufgabenpaket um sie/es dem Projekt hinzuzufügen.");
    // Opened finds its window through activeModalWidget(), so the task dialog has to open modally.
    Configuration->UseModalDialogs = true; // kept under no settings key: the program's own settings object
    const std::string edited = Opened<TfrmTodoEdit>([&] {
        // The task inserted in SetUp, so the dialog opens on an existing record.
        std::string nr = Id(31);
        return (*d.ShowTodoEdit)(nr, THLTodoNewTask());
    });
    // Only the part before the first "|" is compared, as title and text depend on the task. With
    // "none" there is no "|", find gives npos, and substr returns the whole word, which fails the
    // check.
    EXPECT_EQ(edited.substr(0, edited.find('|')), "frmTodoEdit");
    // The answer must be queued before Ask runs; No makes Ask return false.
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(d.Ask("Möchten Sie die Aufgabe in die Mailablage übertragen?"));
    // Stops the test here if nothing was shown, since back() on an empty container is undefined.
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_NE(fDialogs->Shown.back().find("in die Mailablage übertragen"), std::string::npos);
    // These functions are only checked for being set, not called.
    EXPECT_TRUE(d.ShowTimeAdd && d.ShowMessage) << "the time entry and the messages are this program's";
    EXPECT_TRUE(d.ReminderAdd && d.EditClient && d.EditProject) << "the reminder and the openers by record type";
    EXPECT_FALSE((*d.EditClient)(std::string())) << "no client, no dialog";
}

// The fixture takes the database kind as its parameter; the single value gives one run, whose name
// ends in "/SQLITE".
INSTANTIATE_TEST_SUITE_P(Kinds, TodoExtDialogs, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace hl::test::todoextform
