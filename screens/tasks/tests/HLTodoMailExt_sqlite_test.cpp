// labels: sqlite
// The task list's extended actions and commands on SQLite: which dialog each opens with which values, the rights
// and options that stop the actions, the refusal of a closed project, the tasks of a template and the transfer of
// tasks to the task folder.
#include "screens/tasks/HLTodoMailExt.h"

#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "model/documents/tests/HLFuncsDMSFilesFixture.h"
#include "screens/tasks/tests/HLTodoTestRows.h"
#include "tests/support/HLDBTestServers.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/HLFuncsTreeList.h"

namespace hl::test::todoext {

using dmsfiles::Id;
using dmsfiles::kClient;
using dmsfiles::kMe;
using dmsfiles::kProject;
namespace fs = std::filesystem;

// The other project and client belong to the list's project row, so a dialog opened with the wrong
// row's values shows up in the comparison.
const std::string kTask = Id(31), kTemplate = Id(41), kOtherProject = Id(22), kOtherClient = Id(11);

// A list with one task row and one project row, without a window. The dialogs are replaced by
// lambdas that write a line into Seen, so a test runs a command and compares the lines.
class TodoListExt : public dmsfiles::DocumentFiles {
protected:
    void SetUp() override {
        DocumentFiles::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The task exists in the database and, further down, as a row in the list. The template is
        // in the database only and is reached through the picker.
        TDataBuilder(C()).Task(kProject).Key(kTask).Text("Dach decken").Insert();
        TDataBuilder(C()).Task().Key(kTemplate).Text("Vorlage Abnahme").Set("istemplate", Variant(1)).Insert();
        // Comes before the extension is made, because the services below take fMe. It also commits
        // the two tasks.
        LogIn(kMyRights);
        // Rows are added inside ChangeRows, through ChangingNodes(). The project row gets the
        // short key "p", which the tests use to focus it.
        fCore.ChangeRows([this] {
            TTodoRec task = TodoTask(kTask, "Dach decken");
            task.client_nr = kClient;
            task.project_nr = kProject;
            AddTodoRow(fCore.ChangingNodes().Root(), task);
            TTodoRec project;
            project.Nodetype = nttdProject;
            project.project_nr = kOtherProject;
            project.client_nr = kOtherClient;
            fCore.ChangingNodes().Root().Add({}, "p")->Record = project;
        });
        fCore.SetFocusedKey(kTask);
        fExt = std::make_unique<THLTodoListExt>(
            fCommands, fCore, fList,
            THLTodoExtServices{THLOpsContext{*C(), fMe, Sys(), nullptr}, THLTaskStore(*fDir / "tasks")});
        THLTodoExtDialogs& d = fExt->Dialogs;
        // Returns false like a dialog that was cancelled, so the tests see which task and presets
        // it got and nothing is stored.
        d.ShowTodoEdit = [this](std::string& nr, const THLTodoNewTask& presets) {
            Seen.push_back("edit " + (nr.empty() ? "new" : nr) + (presets.IsTemplate ? " template" : ""));
            return false;
        };
        // Returns true, unlike the edit dialog, so the command goes on and really creates tasks
        // from the template.
        d.PickTemplate = [this](const std::string& user, std::string& nr) {
            const std::string chosen = kTemplate;
            Seen.push_back("pick " + user);
            nr = chosen;
            return true;
        };
        // Client, project, task and user are joined without separators; an empty one simply leaves
        // a shorter line. The date is not recorded.
        d.ShowTimeAdd = [this](const std::string& c, const std::string& p, const std::string& t, const std::string& u,
                               TDateTime) { Seen.push_back("time " + c + p + t + u); };
        d.ReminderAdd = [this](const std::string&, const std::string& key, const std::string& table) {
            Seen.push_back("reminder " + table + key);
        };
        d.EditClient = [this](const std::string& c) {
            Seen.push_back("client " + c);
            return false;
        };
        d.EditProject = [this](const std::string& p) {
            Seen.push_back("project " + p);
            return false;
        };
        // Answer is read when the question comes, so a test can change it between two commands.
        d.Ask = [this](const std::string&) { return Answer; };
        d.ShowMessage = [this](const std::string& text) { Seen.push_back(text); };
    }
    // I log in with exactly the rights given, as my own rights group holds them; the list's context is my login's.
    void LogIn(const std::vector<std::string>& rights) {
        fMe = LoginWithOwnRights(*C(), kMe, rights);
        Commit();
        // The list holds a context of its own and would keep the former login's without this line.
        fList.Env.Context = fStart->ContextPtr(kMe);
    }
    // Clears Seen first, so the result holds the lines of this one command. The focus goes back to
    // the task unless another row is named.
    std::vector<std::string> Run(int command, const std::string& focus = kTask) {
        Seen.clear();
        fCore.SetFocusedKey(focus);
        fCommands.ExecutePopupmenuCommand(command);
        return Seen;
    }
    TqdHLListCore fCore;
    TqdHLTreeTodoBase fList;
    // Declared after the core and the list, which it is built on, and before fExt, which is built
    // on it and must be destroyed first.
    THLTodoListCommands fCommands{fCore, fList};
    std::unique_ptr<THLTodoListExt> fExt;
    const std::vector<std::string> kMyRights{hlrights::ViewTodos, hlrights::NewTodo, hlrights::NewTodoTemplate,
                                             hlrights::EditTodos};
    std::vector<std::string> Seen;
    bool Answer = true;
};

TEST_P(TodoListExt, EachCommandOpensItsDialogWithTheRowsValues) {
    // Two users are in the filter, but the lines below hold only kMe: neither the joined text nor
    // the second user may reach a dialog.
    fList.FilterUser_Nr = kMe + ";" + Id(3);
    const struct {
        int Command;
        std::string Focus;
        std::string Expected;
    } cases[] = {
        {pmctEdit, kTask, "edit " + kTask},
        {pmctNew, kTask, "edit new"},
        {pmctNewTemplate, kTask, "edit new template"},
        {pmctNewFromtemplate, kTask, "pick " + kMe},
        {pmctTimeAdd, kTask, "time " + kClient + kProject + kTask + kMe},
        {pmctTimeAdd, "p", "time " + kOtherClient + kOtherProject + kMe},
        {pmctReminderAdd, kTask, "reminder todo" + kTask},
        {pmctReminderAdd, "p", "reminder projects" + kOtherProject},
        {pmctEditClient, kTask, "client " + kClient},
        {pmctEditProject, "p", "project " + kOtherProject},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.Command, c.Focus), std::vector<std::string>{c.Expected}) << c.Command << " " << c.Focus;

    // The list's masters come before the focused row.
    fList.MasterClient_Nr = kOtherClient;
    // The masters replace client and project only; the task in the expected line is still the
    // focused row's.
    fList.MasterProject_Nr = kOtherProject;
    EXPECT_EQ(Run(pmctTimeAdd), (std::vector<std::string>{"time " + kOtherClient + kOtherProject + kTask + kMe}));
}

TEST_P(TodoListExt, RightsAndOptionsStopTheActions) {
    std::string nr;
    // The right to make templates allows neither a new ordinary task nor editing one.
    LogIn({hlrights::NewTodoTemplate});
    EXPECT_FALSE(fExt->ExecuteActionNew(nr));
    EXPECT_FALSE(fExt->ExecuteActionEdit(kTask));
    LogIn(kMyRights);
    // The right to make templates is back, so only the option can stop the action now.
    fCore.Options.Include(hlopActionDisabledNew);
    EXPECT_FALSE(fExt->ExecuteActionNewTemplate(nr));
    // Taken out again, so that the next refusal is due to ReadOnly alone.
    fCore.Options.Exclude(hlopActionDisabledNew);
    fCore.ReadOnly = true;
    EXPECT_FALSE(fExt->ExecuteActionNew(nr));
    // The decisive check: the edit dialog of this fixture answers false as well, so the false
    // results above do not show by themselves that it stayed closed.
    EXPECT_TRUE(Seen.empty());
}

TEST_P(TodoListExt, ATemplateGivesTasksUnlessTheProjectIsClosed) {
    // Templates are left out of the count, so only tasks made from one can raise it.
    const auto tasks = [this] {
        return Count("select count(*) from todo where istemplate = 0 and project_nr = '" + kProject + "'");
    };
    const int before = tasks();
    fList.FilterUser_Nr = kMe;
    Run(pmctNewFromtemplate);
    EXPECT_EQ(tasks(), before + 1);
    // Only the database changes, the list's row stays as it was, so the refusal rests on the
    // stored state. The empty result below means that there is no message either.
    Exec("update projects set state = 3 where project_nr = '" + kProject + "'");
    EXPECT_TRUE(Run(pmctNewFromtemplate).empty()) << "no picker for a closed project";
    EXPECT_EQ(tasks(), before + 1);
}

TEST_P(TodoListExt, TasksGoToTheTaskFolderAfterTheQuestion) {
    fs::create_directories(*fDir / "tasks");
    // Declining leaves the folder empty and shows no summary.
    Answer = false;
    EXPECT_TRUE(Run(pmctSendTasksToOutlook).empty());
    // A new store on the same folder reads what was really written, independent of the one the
    // extension holds.
    EXPECT_TRUE(THLTaskStore(*fDir / "tasks").Tasks().empty());
    Answer = true;
    EXPECT_EQ(Run(pmctSendTasksToOutlook),
              std::vector<std::string>{"Die Aufgaben wurden übertragen.\r\rNeu: 1\rGeändert: 0"});
    const auto sent = THLTaskStore(*fDir / "tasks").Tasks();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Subject, "Dach decken");
    // The task's own number is the UID, which ties the entry in the folder to the task.
    EXPECT_EQ(sent[0].UID, kTask);
}

// A command whose dialog the window did not give goes on to the handler before; without a task folder the transfer
// says that the mail program cannot be reached.
TEST_P(TodoListExt, CommandsWithoutTheirDialogGoOn) {
    std::vector<int> before;
    TqdHLListCore core;
    TqdHLTreeTodoBase list;
    THLTodoListCommands commands(core, list);
    // Set before the extension is made, since this is the handler it passes the commands on to.
    commands.RunOther = [&before](THLTodoCommandCall& call) {
        before.push_back(call.Command);
        return true;
    };
    // The empty path means that there is no task folder.
    THLTodoListExt ext(commands, core, list,
                       THLTodoExtServices{THLOpsContext{*C(), fMe, Sys(), nullptr}, THLTaskStore(std::string())});
    std::vector<std::string> messages;
    ext.Dialogs.ShowMessage = [&messages](const std::string& text) { messages.push_back(text); };
    const int passed[] = {pmctNew,     pmctEdit,        pmctNewTemplate, pmctNewFromtemplate,
                          pmctTimeAdd, pmctReminderAdd, pmctEditClient,  pmctEditProject};
    // The list has no rows yet, so the commands are passed on without a focused task too. The
    // comparison below also checks their order and that each arrives once.
    for (int command : passed) commands.ExecutePopupmenuCommand(command);
    EXPECT_EQ(before, std::vector<int>(std::begin(passed), std::end(passed)));
    // The transfer gets a focused task, so the message is about the folder and not about an empty
    // selection.
    core.ChangeRows([&core] { AddTodoRow(core.ChangingNodes().Root(), TodoTask(kTask, "Dach decken")); });
    core.SetFocusedKey(kTask);
    commands.ExecutePopupmenuCommand(pmctSendTasksToOutlook);
    // Ask is not set here, and the message about the missing folder still comes as the only one.
    EXPECT_EQ(messages, std::vector<std::string>{"Die Mailablage ist nicht eingerichtet oder kann nicht gelesen "
                                                 "werden."});
}

INSTANTIATE_TEST_SUITE_P(Kinds, TodoListExt, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {
                             return std::string(::hl::test::TestServerEnvKind(kind.param));
                         });

} // namespace hl::test::todoext
