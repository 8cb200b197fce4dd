/*
 * Gives the task tests a database with known rows and takes over the program's global hooks for
 * the length of one test. SetUp swaps in its own main connection, task services and item-changed
 * handler, inserts the rows, then starts the program on them and logs in as kMe. Operations under
 * test run with the context fMe, and their side effects end up in Broadcasts, in the fake services
 * and in the tables, where the query helpers read them. TearDown gives the globals back, but only
 * if SetUp got far enough to replace them.
 */
#pragma once
// A database at the program's level for the task, history and project-check operations: the acting user with
// the delete right, own system and user settings, internal messages on, the item-changed broadcasts and the
// desktop services recorded, and a few rows to work on (users, a main project with a sub-project, tasks).
#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsServices.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLMessaging.h"
#include "model/HLFuncsTaskHistory.h"
#include "model/HLItemChanged.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hl::test::tasks {

using hl::test::patchlevel::Id;

// The numbers are kept apart by kind: users from 1, the client 10, projects from 20, tasks from
// 30. AddReminder takes 500 plus its argument, so a test's own rows should stay clear of these.
const std::string kMe = Id(1), kAnna = Id(2), kBen = Id(3), kNoLogin = Id(4);
const std::string kClient = Id(10);
const std::string kMain = Id(20), kSub = Id(21), kOther = Id(22);
const std::string kTask = Id(30), kTask2 = Id(31), kTask3 = Id(32);
const std::string kEmpty(HLEmptyGuid);
const std::string kDeleteRight = "{AE95B9F5-EA9B-44A7-8998-D1EF1B3B9E29}";

// Turns name and value pairs into query parameters, so that a query and its values fit in one
// expression.
inline THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
    THLDBParams params;
    for (const auto& [name, value] : values) params.Add(name, value);
    return params;
}

// One call of the item-changed handler, kept as it came in.
struct TBroadcast {
    THLItemType Type;
    THLItemChangedState State;
    std::string Nr, Sender;
    bool operator==(const TBroadcast&) const = default;
};

// The desktop side: a running task, the task-done dialog's answer, tickets and alerts recorded.
class TFakeTaskServices : public THLTaskServices {
public:
    std::string ActiveTodoNr() override { return Active; }
    void ClearActiveTodoNr() override { Active.clear(); }
    void StopProject(THLDialogOwner) override { ++Stops; }
    // Plays the user: it records what the dialog was given, then answers from the fields below.
    // The date parameter is left unnamed, so the caller's date stays as it was.
    bool ShowTaskDoneDialog(THLDialogOwner, const std::string& caption, const std::string& dateLabel,
                            const std::string& stateLabel, const std::string& commentLabel, const std::string& mru,
                            TDateTime&, int& state, std::string& comment) override {
        DialogTexts = {caption, dateLabel, stateLabel, commentLabel, mru};
        // Has to come before the next line, which may overwrite the offered state.
        DialogPresetState = state;
        // A negative DialogState means that the user keeps the offered state; in the same way an
        // empty DialogComment keeps the comment.
        if (DialogState >= 0) state = DialogState;
        if (!DialogComment.empty()) comment = DialogComment;
        return DialogOK;
    }
    void SendTaskToTicketsystem(THLADConnection&, const THLUserContext&, THLDialogOwner, const std::string& todoNr,
                                bool) override {
        Tickets.push_back(todoNr);
    }
    void ShowDesktopAlert(const std::string& text, int image, int ms) override {
        Alerts.push_back(text);
        AlertImage = image;
        AlertMs = ms;
    }
    // Any handle but null counts as the task list form, so tests can pass an arbitrary non-null
    // one.
    std::string FormClassName(THLDialogOwner form) override { return form ? "TFormTodoList" : ""; }

    std::string Active;
    int Stops = 0;
    bool DialogOK = true;
    int DialogState = -1, DialogPresetState = -1, AlertImage = 0, AlertMs = 0;
    std::string DialogComment;
    std::vector<std::string> DialogTexts, Tickets, Alerts;
};

// The fixture itself: one database, one logged-in user and recorded side effects per test.
class TaskDatabase : public hl::test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // After a skip or a fatal failure in the database setup no global may be touched, and
        // fReady stays false for TearDown.
        if (IsSkipped() || HasFatalFailure()) return;
        fSavedMain = adcMain;
        adcMain = C();
        C()->HLUserNr = kMe;
        // Enough for the time being; the full context with rights and settings replaces it at the
        // end of SetUp.
        fMe.UserNr = kMe;
        fSavedMessaging = InternalMessagingAvailable.load();
        InternalMessagingAvailable = true;
        fServices = std::make_shared<TFakeTaskServices>();
        HLSetTaskServices(fServices);
        // The handler holds a pointer to this fixture, so it must be taken out again before the
        // fixture is gone.
        HLSetItemChangedHandler(
            [this](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string& sender) {
                Broadcasts.push_back({type, state, nr, sender});
            });
        // Set as soon as the globals are replaced and before the rows go in, so a failing insert
        // still gets them restored.
        fReady = true;

        AddUser(kMe, "Ich", 0, "Selbst");
        // The right has to be in the database before the log-in below, which builds the context
        // fMe.
        GrantRights(C(), kMe, {kDeleteRight});
        AddUser(kAnna, "Anna", 0);
        AddUser(kBen, "Ben", 0);
        AddUser(kNoLogin, "Niemand", 1);
        TDataBuilder(C()).Client().Key(kClient).Name("Kunde").Insert();
        // A main project is its own parent, while kSub points to kMain.
        AddProject(kMain, kMain, "Hauptprojekt");
        AddProject(kSub, kMain, "Teilprojekt");
        AddProject(kOther, kOther, "Anderes");
        AddTask(kTask, kSub, kAnna, "Prüfen & ändern");
        AddTask(kTask2, kSub, kBen, "Zweite");
        AddTask(kTask3, kOther, kMe, "Dritte");
        Commit();
        // the program started on the database and I logged in
        HLInstallFuncsServices();
        fStart = std::make_unique<TProgramStart>(*C());
        fMe = fStart->Context(kMe).User.Context();
    }

    void TearDown() override {
        // Without this check a skipped test would write the initial null of fSavedMain over the
        // main connection.
        if (fReady) {
            HLSetItemChangedHandler(nullptr);
            HLSetTaskServices(nullptr);
            InternalMessagingAvailable = fSavedMessaging;
            // The program start goes while its connection is still the main one; the database
            // itself is torn down last.
            fStart.reset();
            adcMain = fSavedMain;
        }
        PatchlevelDatabase::TearDown();
    }

    void AddUser(const std::string& nr, const std::string& name, int loginmode, const std::string& lastname = "Test") {
        TDataBuilder(C())
            .User()
            .Key(nr)
            .FirstName(name)
            .LastName(lastname)
            .Set({{"loginmode", loginmode}, {"active", 1}})
            .Insert();
    }
    void AddProject(const std::string& nr, const std::string& parent, const std::string& name) {
        TDataBuilder(C())
            .Project(kClient)
            .Key(nr)
            .Parent(parent)
            .Name(name)
            .Set({{"state", 0}, {"accountmode", 2}})
            .Insert();
    }
    // Ben is the creator whoever the task belongs to, which is why messages to creators are
    // counted for kBen. The note count starts at 0 so that a test can see it rise.
    void AddTask(const std::string& nr, const std::string& project, const std::string& user, const std::string& text) {
        TDataBuilder(C())
            .Task(project)
            .Key(nr)
            .User(user)
            .Set("creator_nr", kBen)
            .Text(text)
            .Set({{"taskstate", 0}, {"minutesneeded", 0}, {"notecount", 0}, {"attachmentcount", 0}})
            .Insert();
    }
    // An open reminder of the user on the object; its number.
    std::string AddReminder(const std::string& objectNr, const std::string& userNr, int n,
                            const std::string& table = "todo") {
        // n makes both the number and the due date: 2 gives Id(502), due on day 46002 with one day
        // of lead time. It must not repeat within a test.
        const std::string nr = Id(500 + n);
        TDataBuilder(C())
            .Reminder(objectNr)
            .Key(nr)
            .Set({{"tablename", table}, {"user_nr", userNr}})
            .Date("date_due", 46000 + n)
            .Date("leadtime", 1)
            .Insert();
        return nr;
    }
    // A time entry of the task on the project.
    void AddTime(const std::string& nr, const std::string& project, const std::string& todo, int minutes,
                 const std::string& user = kMe, bool cancelled = false, int state = 0) {
        // The span is fixed at 46000.25 to 46000.5, six hours, whatever minutes are passed; the
        // two are independent here.
        TDataBuilder(C())
            .TimeEntry(user, project)
            .Key(nr)
            .Task(todo)
            .Minutes(minutes)
            .From(46000.25)
            .Till(46000.5)
            .Set("state", state)
            .CancelledIf(cancelled)
            .Insert();
    }

    // Counts over the whole test, since the table is not emptied between calls.
    int Messages(int command, const std::string& userNr) {
        return Count("select count(*) from messaging where command = :c and user_nr = :u",
                     P({{"c", Variant(command)}, {"u", Variant(userNr)}}));
    }
    // A column name cannot be bound as a parameter, so it goes into the SQL text as it is; only
    // the task number is bound.
    std::string TaskText(const std::string& column, const std::string& todoNr = kTask) {
        return Text("select " + column + " from todo where todo_nr = :t", P({{"t", Variant(todoNr)}}));
    }
    // True only for an existing task with a null column; an unknown task number gives a count of 0
    // and so false.
    bool TaskNull(const std::string& column, const std::string& todoNr = kTask) {
        return Count("select count(*) from todo where todo_nr = :t and " + column + " is null",
                     P({{"t", Variant(todoNr)}})) == 1;
    }
    TDateTime TaskDate(const std::string& column, const std::string& todoNr = kTask) {
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from todo where todo_nr = :t",
                                     P({{"t", Variant(todoNr)}}), std::string(), TDateTime(0), true);
    }
    // Looks through what was recorded since the last clear, in any order, and ignores the sender.
    bool Broadcasted(THLItemType type, THLItemChangedState state, const std::string& nr) const {
        for (const TBroadcast& b : Broadcasts)
            if (b.Type == type && b.State == state && b.Nr == nr) return true;
        return false;
    }

    // The system settings as the settings dialog writes them, and mine as my settings dialog writes them; the
    // program reads both again.
    void System(const std::function<void(TSysConfiguration&)>& change) { fStart->WriteSystemSettings(change); }
    // The log-in call after the write makes the program read the stored settings again. fMe itself
    // is not replaced here.
    void UserSettings(const std::function<void(TConfiguration&)>& change) {
        fStart->WriteUserSettings(kMe, change);
        HLProgramUserLoggedIn(kMe, *C());
    }
    // A right given to my rights group or taken from it, as the group rights dialog writes it; I log in again.
    void Grant(const std::vector<std::string>& rights) {
        // The rights are written first and the context is built afterwards, so the fMe used from
        // here on comes from the new log-in; Withdraw keeps the same order.
        GrantRights(C(), kMe, rights);
        fMe = fStart->Context(kMe).User.Context();
    }
    void Withdraw(const std::vector<std::string>& rights) {
        WithdrawRights(C(), kMe, rights);
        fMe = fStart->Context(kMe).User.Context();
    }
    // The settings the program read.
    static TSysConfiguration& Sys() { return *SysConfiguration; }
    static TConfiguration& Config() { return *Configuration; }

    // The acting user passed to the operations. A test that needs other settings works on a copy.
    THLUserContext fMe;
    std::unique_ptr<TProgramStart> fStart;
    std::shared_ptr<TFakeTaskServices> fServices;
    // Grows from SetUp on; tests clear it before a step whose broadcasts they count.
    std::vector<TBroadcast> Broadcasts;

private:
    // The values to put back, which mean something only once fReady is set.
    THLADConnection* fSavedMain = nullptr;
    bool fSavedMessaging = false;
    bool fReady = false;
};

} // namespace hl::test::tasks
