// labels: sqlite
// The extended time-entry list of a user logged in to the program on SQLite: the presets of a new entry, the new and
// edit actions' dialogs, the commands that open the other areas' dialogs, and the refusals of moving the system
// user's entries.
#include "screens/timestamps/HLTimestampsExt.h"

#include "screens/timestamps/tests/HLTimestampsCommandsTestSupport.h"

#include <gtest/gtest.h>

namespace hl::test::timestamps {

namespace {

// Later than the dates of the rows the tests use, so a preset's date shows whether it came from a
// day row or from today.
const TDateTime kToday = EncodeDate(2024, 3, 20);

class TimestampsExt : public TProgramCommandsList {
protected:
    // Binds the extended list to the fixture's list and swaps its dialogs for recorders: time-add
    // presets go to Added, the other dialogs to Opened as "name:key". A test has to call it before
    // it uses Ext, which is null until then. No connection is passed, unlike in the database
    // suite.
    void Attach() {
        Ext = std::make_unique<TqdHLTreeTimestampsExt>(Commands, List, Core);
        Ext->Dialogs.Today = [] { return kToday; };
        Ext->Dialogs.ListActive = [this] { return Active; };
        Ext->Dialogs.ShowTimeAdd = [this](const THLTimestampsNewPresets& p) {
            Added.push_back(p);
            return true;
        };
        // Builds one recorder per dialog name. The inner lambda reads Answer when the dialog is
        // called, so a test can switch to a cancelled dialog after Attach. It keeps only the
        // pointer to the name, which is enough because the names are string literals.
        const auto record = [this](const char* name) {
            return [this, name](const std::string& key) {
                Opened.push_back(std::string(name) + ":" + key);
                return Answer;
            };
        };
        Ext->Dialogs.ShowTimeEdit = record("time");
        Ext->Dialogs.EditProject = record("project");
        Ext->Dialogs.EditTodo = record("todo");
        Ext->Dialogs.EditProjectitem = record("projectitem");
        Ext->Dialogs.EditInvoice = record("invoice");
        Ext->Dialogs.EditClient = record("client");
        Ext->Dialogs.EditUser = record("user");
        // This dialog returns nothing, so Answer has no effect on it.
        Ext->Dialogs.ReminderAdd = [this](const std::string& text, const std::string& key, const std::string& table) {
            Opened.push_back("reminder:" + table + ":" + key + ":" + text);
        };
        Ext->Dialogs.ProjectitemNew = [this](const THLTimestampsProjectitemPresets& p) {
            Opened.push_back("newitem:" + p.Project_Nr + ":" + p.User_Nr);
            return Answer;
        };
    }
    std::unique_ptr<TqdHLTreeTimestampsExt> Ext;
    bool Active = true, Answer = true;
    std::vector<THLTimestampsNewPresets> Added;
    std::vector<std::string> Opened;
};

} // namespace

// Calls the preset function directly, without the fixture. The date comes from a focused day row,
// otherwise from today, even for an entry dated 5 March. An active list takes the user from a
// focused entry, otherwise the first one of the filter "2;3" is used. The master project 22 wins
// over the entry's project 21 unless all projects are shown, and a task row keeps 22 even then.
TEST(TimestampsExtPresets, ByRowAndFocus) {
    TqdHLTreeTimestampsBase list;
    list.FilterUser_Nr = Nr(2) + ";" + Nr(3);
    list.MasterClient_Nr = Nr(40);
    TTimestampRec day;
    day.nodetype = nttsDate;
    day.itemdate = EncodeDate(2024, 3, 3);
    TTimestampRec entry;
    entry.nodetype = nttsTimestamp;
    entry.itemdate = EncodeDate(2024, 3, 5);
    entry.user_nr = Nr(7);
    entry.project_nr = Nr(21);
    TTimestampRec task = entry;
    task.todo_nr = Nr(30);
    const struct {
        const TTimestampRec* Focused;
        bool Active;
        std::string Master;
        bool AllProjects;
        TDateTime Date;
        std::string User, Project, Todo;
    } cases[] = {
        {&day, true, "", false, EncodeDate(2024, 3, 3), "", "", ""},
        {&entry, true, "", false, kToday, Nr(7), Nr(21), ""},
        {&entry, false, "", false, kToday, Nr(2), "", ""},
        {&entry, true, Nr(22), false, kToday, Nr(7), Nr(22), ""},
        {&entry, true, Nr(22), true, kToday, Nr(7), Nr(21), ""},
        {&task, true, Nr(22), true, kToday, Nr(7), Nr(22), Nr(30)},
        {nullptr, true, Nr(22), false, kToday, Nr(2), Nr(22), ""},
    };
    // One list serves all cases, so both the master project and the flag are set in each round and
    // nothing carries over from the case before.
    for (const auto& c : cases) {
        list.MasterProject_Nr = c.Master;
        list.FilterShowAllProjects = c.AllProjects;
        const THLTimestampsNewPresets p = HLTimestampsNewPresets(list, c.Focused, c.Active, Nr(1), kToday);
        EXPECT_EQ(p.Date, c.Date);
        // An empty User in the table stands for the first user of the filter, as for the day row.
        EXPECT_EQ(p.User_Nr, c.User.empty() ? Nr(2) : c.User);
        EXPECT_EQ(p.Project_Nr, c.Project);
        EXPECT_EQ(p.Todo_Nr, c.Todo);
        EXPECT_EQ(p.Client_Nr, Nr(40));
    }
    // Without a user filter the user passed in, here 1, is the fallback.
    list.FilterUser_Nr.clear();
    EXPECT_EQ(HLTimestampsNewPresets(list, nullptr, true, Nr(1), kToday).User_Nr, Nr(1));
}

// The new action opens the add-afterwards dialog; a window that shows another dialog replaces the action after the
// extended list is bound, and the extended list's dialog stays closed then.
TEST_P(TimestampsExt, NewOpensTheAddDialogUnlessTheWindowReplacesIt) {
    Attach();
    EXPECT_EQ(Commands.ClassName, "TqdHLTreeTimestampsExt");
    THLTreeNode* day = Add({.N = 5}, nullptr, nttsDate);
    Select({day});
    std::string key;
    EXPECT_TRUE(Ext->ExecuteActionNew(key));
    ASSERT_EQ(Added.size(), 1U);
    // The day row's own date, not kToday, reaches the dialog.
    EXPECT_EQ(Added[0].Date, EncodeDate(2024, 3, 4));
    EXPECT_TRUE(Reads.empty()); // the dialog puts its entries into the lists itself

    Added.clear();
    bool asked = false;
    // Clearing reread makes the action return false, where the dialog's path above returned true.
    Commands.Events.OnActionNewClicked = [&](std::string&, bool& reread) {
        asked = true;
        reread = false;
    };
    EXPECT_FALSE(Ext->ExecuteActionNew(key));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(Added.empty());
}

TEST_P(TimestampsExt, CommandsOpenTheirDialogs) {
    Attach();
    THLTreeNode* entry = Add({.N = 5, .Comment = "Dach"});
    // Each record gets a different number, so a command that took the wrong key would show up in
    // the recorded text.
    Rec(entry).todo_nr = Nr(30);
    Rec(entry).client_nr = Nr(40);
    Rec(entry).projectitem_nr = Nr(50);
    Rec(entry).invoice_nr = Nr(60);
    Select({entry});
    const struct {
        int Command;
        std::string Opened;
        bool Reads;
    } cases[] = {
        {pmctsReminderAdd, "reminder:times:" + Nr(5) + ":Dach", false},
        {pmctsEditProject, "project:" + Nr(21), true},
        {pmctsEditTodo, "todo:" + Nr(30), true},
        {pmctsEditProjectitem, "projectitem:" + Nr(50), true},
        {pmctsEditInvoiceitem, "invoice:" + Nr(60), true},
        {pmctsEditClient, "client:" + Nr(40), true},
        {pmctsEditUser, "user:" + Nr(1), true},
        {pmctsInvoice, "newitem:" + Nr(21) + ":", true},
    };
    // Runs each command through the popup menu path and expects exactly one dialog. Both records
    // are emptied first, so a round sees only its own calls.
    for (const auto& c : cases) {
        Opened.clear();
        Reads.clear();
        Commands.ExecutePopupmenuCommand(c.Command);
        ASSERT_EQ(Opened.size(), 1U) << c.Command;
        EXPECT_EQ(Opened[0], c.Opened);
        EXPECT_EQ(Reads.empty(), !c.Reads) << c.Command;
        if (c.Reads) {
            // The list is read again with the key of the entry, not of the edited record: after
            // the client dialog got 40, the last read still names 5.
            EXPECT_EQ(Reads.back(), Nr(5));
        }
    }
    // A cancelled dialog reads nothing; a cancel of the screen's own handling still runs the extended part.
    Answer = false;
    Reads.clear();
    Commands.ExecutePopupmenuCommand(pmctsEditUser);
    EXPECT_TRUE(Reads.empty());
    Answer = true;
    Commands.Events.OnBeforeExecuteCommand = [](int, std::string&, bool& canceled) { canceled = true; };
    // The cancelled user dialog was recorded too, so its entry has to go before the exact
    // comparison below.
    Opened.clear();
    Commands.ExecutePopupmenuCommand(pmctsEditTodo);
    EXPECT_EQ(Opened, std::vector<std::string>{"todo:" + Nr(30)});
    Commands.Events.OnBeforeExecuteCommand = nullptr;
    // Without a row the row's dialogs do nothing; the project dialog takes the master project.
    Select({});
    // The selection and the focused key are both emptied, so neither can supply a row to the
    // commands.
    Core.SetFocusedKey(std::string());
    List.MasterProject_Nr = Nr(22);
    Opened.clear();
    // Called directly rather than through the menu, because the returned value is checked here.
    for (int c : {pmctsEditTodo, pmctsEditProjectitem, pmctsEditInvoiceitem, pmctsEditUser, pmctsMoveToOtherUser})
        EXPECT_FALSE(Ext->ExecuteExtendedCommand(c, ""));
    EXPECT_TRUE(Opened.empty());
    Ext->ExecuteExtendedCommand(pmctsEditProject, "");
    EXPECT_EQ(Opened, std::vector<std::string>{"project:" + Nr(22)});
}

// Checks the two refusals one after the other. The right is granted before the list becomes
// read-only, so the second refusal can only come from ReadOnly. The empty Shown proves that the
// move stops before its note with the count of entries.
TEST_P(TimestampsExt, MovingTheSystemUsersEntriesNeedsBothRights) {
    Attach();
    Select({Add({.N = 5})});
    // Without the right to change other users' entries nothing is counted or asked.
    EXPECT_FALSE(Ext->MoveSystemUserEntries());
    EXPECT_TRUE(Dialogs->Shown.empty());
    GrantAnna({hlrights::EditTimestampsOfOthers});
    Core.ReadOnly = true;
    EXPECT_FALSE(Ext->MoveSystemUserEntries());
    EXPECT_TRUE(Dialogs->Shown.empty());
}

// The TEST_P cases run on SQLite only; the preset test is a plain TEST and runs once, outside this
// instantiation.
INSTANTIATE_TEST_SUITE_P(Kinds, TimestampsExt, ::testing::Values(hldbSQLite), ProgramKindName);

} // namespace hl::test::timestamps
