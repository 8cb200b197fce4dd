/*
 * Drives THLTodoEditPresenter against a real database, parameterized so that each instantiation
 * runs the same cases. SetUp stores two users, a client, projects and categories, starts the
 * program on them and logs the first user in; a test then opens a presenter, writes into
 * Task.fields or the controls in place of the window, and checks return values, stored rows, shown
 * messages and broadcasts. Presenters made with fContext share it with the fixture, so a new login
 * reaches a dialog that is already open. NewTask gives its tasks the id Id(301), on which the
 * broadcast check relies.
 */
#pragma once
// The task dialog's rules on a database at the program's level: a new task's number and category, the save's
// checks and messages in their order (a closed project before the subject, the subject, the project, the project
// assignment), the write with its broadcast, the first opening by the assignee and the lock rules; the mapping of the
// controls, the opening mode, what shows, the controls' state and the actions. One test file per kind instantiates
// the suite.
#include "screens/tasks/HLTodoEdit.h"

#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::tasks {

using patchlevel::Id;

class TodoEditDB : public patchlevel::PatchlevelDatabase {
protected:
    // Fixed ids, so tests can name rows without querying them. kOpen is stored with project state
    // 0 and kClosed with 3; kGone is a category that exists but is marked deleted.
    const std::string kMe = Id(1), kOther = Id(2), kClient = Id(5), kOpen = Id(21), kClosed = Id(22), kCat = Id(8),
                      kGone = Id(9);

    void SetUp() override {
        SetUpAtProgramLevel();
        // SetUpAtProgramLevel can skip or fail, and that ends just the helper, not this method;
        // going on would run the inserts on a database that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const auto& [nr, s] : {std::pair{kMe, "anna"}, std::pair{kOther, "bert"}})
            Exec("insert into users (user_nr, shortcut, firstname, active) values (:nr, :s, :s, 1)",
                 P({{"nr", nr}, {"s", s}}));
        Exec("insert into clients (client_nr, clientname) values (:nr, 'Kunde')", P({{"nr", kClient}}));
        for (const auto& [nr, state] : {std::pair{kOpen, 0}, std::pair{kClosed, 3}}) {
            THLDBParams p = P({{"nr", nr}, {"c", kClient}});
            p.Add("state", Variant(state));
            Exec(
                "insert into projects (project_nr, parent_project_nr, projectname, client_nr, state) values (:nr, :nr, "
                "'Bau', :c, :state)",
                p);
        }
        Exec("insert into todocategory (todocategory_nr, categoryname, active) values (:nr, 'A', 1)",
             P({{"nr", kCat}}));
        // active stays 1 as for kCat, so what keeps this category out of new tasks is storniert
        // alone.
        Exec("insert into todocategory (todocategory_nr, categoryname, active, storniert) values (:nr, 'B', 1, :now)",
             P({{"nr", kGone}}));
        Commit();
        // the program starts on the database; its settings dialog switched the project assignments off
        fStart = std::make_unique<TProgramStart>(*C());
        WriteSystem([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
        // Takes the place of message boxes: questions take their reply from Answers, and the texts
        // land in Shown as title|message, which the tests compare.
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
        // Needs fStart, because it logs in again, and fills *fContext, which is blank until then;
        // so it comes after the program start and before the first presenter.
        SetMyRights({hlrights::EditTodos, hlrights::ViewTodos});
        // The handler is set outside the fixture and captures this, so TearDown must take it out
        // before the fixture is gone.
        HLSetItemChangedHandler(
            [this](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
                // Stores the state as a number and appends a question mark for a task other than
                // Id(301), so a broadcast for the wrong task makes the comparison of Broadcasts
                // fail.
                if (type == hlitTodo) Broadcasts.push_back(std::to_string(state) + (nr == Id(301) ? "" : "?"));
            });
    }
    void TearDown() override {
        // Handler and dialogs go first so that nothing called during the shutdown reaches this
        // object; fStart was built on the connection and is released before the base class tears
        // the database down.
        HLSetItemChangedHandler(nullptr);
        HLSetDialogInteraction(nullptr);
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

    // My rights as the group rights dialog writes them into my own rights group, exactly those given or beside the
    // ones I hold; I log in to the program again, and the dialog's context is that login's.
    void SetMyRights(const std::vector<std::string>& rights) {
        // Replaces the rights held so far, where GrantMine keeps them and adds; a test that counts
        // on a right being absent must use this one.
        SetOwnRights(C(), kMe, rights);
        LogInMe();
    }
    void GrantMine(const std::vector<std::string>& rights) {
        GrantRights(C(), kMe, rights);
        LogInMe();
    }
    // Assigns into the existing context object instead of replacing the pointer, so presenters
    // created earlier see the new rights, as the lock test needs after GrantMine. The clock is
    // fixed at 13 March 2024, 10:00, the value expected later for the first reading and for the
    // done date.
    void LogInMe() {
        *fContext = fStart->Context(kMe, {.Now = LocalDateTimeToTimePoint(EncodeDateTime(2024, 3, 13, 10, 0, 0))});
    }
    // The system settings as the settings dialog writes them, read by the program.
    void WriteSystem(const std::function<void(TSysConfiguration&)>& change) {
        // No new login follows, and none is needed for settings: the save test switches the
        // project assignments on under an open dialog and its next SaveData already asks.
        fStart->WriteSystemSettings(change);
        Commit();
    }

    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }

    // Opens a dialog on a task that is not stored until SaveData, so a test may call this
    // repeatedly with the same id as long as it saves one of them.
    std::unique_ptr<THLTodoEditPresenter> NewTask(const std::string& project, const std::string& category = {}) {
        auto dialog = std::make_unique<THLTodoEditPresenter>(fContext, *C());
        // InitNewTask takes the id by reference: a filled one is used, an empty one is replaced by
        // a new GUID.
        std::string nr = Id(301);
        THLTodoNewTask presets;
        presets.Project_Nr = project;
        presets.Todocategory_Nr = category;
        dialog->InitNewTask(nr, presets);
        return dialog;
    }

    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    std::unique_ptr<TProgramStart> fStart;
    std::shared_ptr<TQueuedDialogs> fDialogs;
    // Grows over a whole test and is never cleared, so an expected list covers all saves so far.
    std::vector<std::string> Broadcasts;
};

TEST_P(TodoEditDB, NewTaskNumberAndCategory) {
    if (IsSkipped()) GTEST_SKIP();
    // Templates have no share in the numbering. In SQL a null flag is neither equal nor unequal to
    // 1, so this count would miss the row inserted below, which the program must include; that is
    // why 501 is written out there.
    const int next = Count("select coalesce(max(todonumber), 0) + 1 from todo where istemplate <> 1");
    EXPECT_EQ(NewTask(kOpen, kCat)->Task.fields.todonumber, next);
    // an old database's task without the template flag is no template: its number counts
    Exec("insert into todo (todo_nr, project_nr, todonumber, istemplate) values (:nr, :p, 500, null)",
         P({{"nr", "{00000000-0000-4000-8000-00000000E401}"}, {"p", kOpen}}));
    // 500 + 1. The dialogs opened before were never saved, so they have not used up a number.
    EXPECT_EQ(NewTask(kOpen, kCat)->Task.fields.todonumber, 501);
    EXPECT_EQ(NewTask(kOpen, kCat)->Task.fields.todocategory_nr, kCat);
    // A deleted preset gives no category at all; the user's default does not step in.
    EXPECT_EQ(NewTask(kOpen, kGone)->Task.fields.todocategory_nr, HLEmptyGuid); // deleted
    // without one the user's default category: the schema's "Eingang" until he chooses a deleted one
    EXPECT_EQ(NewTask(kOpen)->Task.fields.todocategory_nr, "{52084A3F-EB70-4F76-B80C-F6EA584A15C3}");
    fStart->WriteUserSettings(kMe, [this](TConfiguration& s) { s.TodoDefaultCategory_Nr = kGone; });
    EXPECT_EQ(NewTask(kOpen)->Task.fields.todocategory_nr, HLEmptyGuid);
    const auto dialog = NewTask(kOpen);
    EXPECT_EQ(dialog->Task.fields.user_nr, kMe);
    EXPECT_EQ(dialog->Task.fields.creator_nr, kMe);
    EXPECT_EQ(dialog->Task.fields.priority, 3);
    EXPECT_EQ(dialog->Task.fields.textformat, 2);
    EXPECT_TRUE(dialog->IsNewTask);
    std::string generated;
    THLTodoEditPresenter other(fContext, *C());
    other.InitNewTask(generated, {});
    // 32 hex digits, 4 hyphens and 2 braces.
    EXPECT_EQ(generated.size(), 38U); // a new GUID given back
}

TEST_P(TodoEditDB, SaveChecksInOrderWriteAndBroadcast) {
    if (IsSkipped()) GTEST_SKIP();
    std::vector<std::string> focused;
    // A closed project refuses a new task before the subject is checked.
    auto dialog = NewTask(kClosed);
    dialog->FocusField = [&focused](const std::string& f) { focused.push_back(f); };
    EXPECT_FALSE(dialog->SaveData());
    EXPECT_EQ(fDialogs->Shown.back(), "Neue Aufgabe nicht möglich|Sie können keine neuen Aufgaben für bereits "
                                      "abgeschlossene oder abgerechnete Projekte erstellen.");
    // The same dialog is corrected step by step, each time clearing the refusal just seen, so the
    // next message proves which check comes after it.
    dialog->Task.fields.project_nr = kOpen;
    EXPECT_FALSE(dialog->SaveData());
    EXPECT_EQ(fDialogs->Shown.back(), "Eingabeprüfung|Bitte geben Sie erst einen Betreff ein.");
    dialog->Task.fields.subject = "Dach decken";
    dialog->Task.fields.project_nr = std::string(HLEmptyGuid);
    EXPECT_FALSE(dialog->SaveData());
    EXPECT_EQ(fDialogs->Shown.back(),
              "Eingabeprüfung|Bitte geben Sie erst ein Projekt ein mit dem die Aufgabe verknüpft werden soll.");
    // Three refusals but two entries: the closed project is reported without moving the cursor to
    // a field.
    EXPECT_EQ(focused, (std::vector<std::string>{"subject", "project"}));
    EXPECT_EQ(Count("select count(*) from todo where todo_nr = :t", P({{"t", Id(301)}})), 0);

    // With project assignments: No stops; Yes without the right says so; with it the user is assigned.
    dialog->Task.fields.project_nr = kOpen;
    WriteSystem([](TSysConfiguration& s) { s.UseProjectAssignments = true; });
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(dialog->SaveData());
    // The first 24 characters are the title; the rest of the question is not compared.
    EXPECT_EQ(fDialogs->Shown.back().substr(0, 24), "Projekt nicht zugeordnet");
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_FALSE(dialog->SaveData());
    // With Yes the question is followed by the failed check of the right, so the last text shown
    // is the refusal, not the question.
    EXPECT_EQ(fDialogs->Shown.back(), "Rechtesystem|Sie haben keine Rechte um Projekte an Mitarbeiter zuzuweisen.");
    GrantMine({hlrights::AssignProjectToUser});
    std::vector<std::string> assigned;
    // Stands in for the assignment itself: it records project and user and returns true, upon
    // which the save goes on.
    dialog->AssignUserToProject = [&assigned](const std::string& p, const std::string& u) {
        assigned.push_back(p + u);
        return true;
    };
    fDialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(dialog->SaveData());
    EXPECT_EQ(assigned, std::vector<std::string>{kOpen + kMe});
    // The subject is stored in the column text.
    EXPECT_EQ(Count("select count(*) from todo where todo_nr = :t and text = 'Dach decken'", P({{"t", Id(301)}})), 1);
    // The first save announces a new task, the next one a change.
    WriteSystem([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
    dialog->Task.fields.progress = 50;
    ASSERT_TRUE(dialog->SaveData());
    // The refused attempts above sent nothing; the first entry comes from the save after the
    // assignment, the second from the change of progress.
    EXPECT_EQ(Broadcasts,
              (std::vector<std::string>{std::to_string(hlicsNew), std::to_string(hlicsUpdateAndKeepSelection)}));
    // The state note with a changed state.
    dialog->Task.fields.taskstate = 2;
    ASSERT_TRUE(dialog->SaveData());
    // One note after three saves, so neither the creation nor the change of progress wrote one;
    // notecount in the task has to keep step with the rows in notes.
    EXPECT_EQ(Count("select count(*) from notes where todo_nr = :t", P({{"t", Id(301)}})), 1);
    EXPECT_EQ(Count("select notecount from todo where todo_nr = :t", P({{"t", Id(301)}})), 1);

    // A template saves without a project.
    std::string nr;
    THLTodoEditPresenter tmpl(fContext, *C());
    THLTodoNewTask presets;
    presets.IsTemplate = true;
    tmpl.InitNewTask(nr, presets);
    tmpl.Task.fields.subject = "Vorlage";
    tmpl.Task.fields.project_nr = std::string(HLEmptyGuid);
    EXPECT_TRUE(tmpl.SaveData());
}

// The task dialog saves as its window's user (no process-wide user is set): he created the new task and made each
// change.
TEST_P(TodoEditDB, TheSaveStampsTheWindowsUser) {
    if (IsSkipped()) GTEST_SKIP();
    auto dialog = NewTask(kOpen);
    dialog->Task.fields.subject = "Dach decken";
    ASSERT_TRUE(dialog->SaveData());
    const THLDBParams task = P({{"t", Id(301)}});
    EXPECT_EQ(Text("select creator_nr from todo where todo_nr = :t", task), kMe);
    EXPECT_EQ(Text("select lastchangeby_nr from todo where todo_nr = :t", task), kMe);
    dialog->Task.fields.progress = 50;
    ASSERT_TRUE(dialog->SaveData());
    EXPECT_EQ(Text("select lastchangeby_nr from todo where todo_nr = :t", task), kMe) << "a change";
}

// A saved change of the assignee adds the note "Bearbeiter geändert auf ..." by the settings of the logged-in user,
// the window's, not by those the new assignee stored.
TEST_P(TodoEditDB, TheAssigneesNoteFollowsTheWindowUsersSettings) {
    if (IsSkipped()) GTEST_SKIP();
    Exec("update users set active = 1");
    // Rights are written without LogInMe, because each case builds a context of its own after its
    // settings are stored.
    GrantRights(C(), kMe, {hlrights::EditTodos, hlrights::ViewTodos, hlrights::SendTodoToOtherUser});
    const struct {
        const char* Name;
        // The two settings are opposed in both rows, so reading the wrong user's setting would
        // give the wrong number of notes each time.
        bool Mine, Others;
        int Notes;
    } cases[] = {
        {"my note on, the other's off", true, false, 1},
        {"my note off, the other's on", false, true, 0},
    };
    int task = 310;
    for (const auto& c : cases) {
        fStart->WriteUserSettings(kOther, [&c](TConfiguration& s) { s.TodoAddNoteOnStateChange = c.Others; });
        fStart->WriteUserSettings(kMe, [&c](TConfiguration& s) { s.TodoAddNoteOnStateChange = c.Mine; });
        const auto context = fStart->ContextPtr(kMe);
        THLTodoEditPresenter dialog(context, *C());
        // Ids 311 and 312, one task per case, so notes of the first case cannot be counted in the
        // second.
        std::string nr = Id(++task);
        THLTodoNewTask presets;
        presets.Project_Nr = kOpen;
        ASSERT_TRUE(dialog.InitNewTask(nr, presets)) << c.Name;
        dialog.Task.fields.subject = "Angebot";
        // Saved once with me as the assignee, so that the second save is a change of a stored
        // task.
        ASSERT_TRUE(dialog.SaveData()) << c.Name;
        THLTodoControls controls = dialog.DisplayData();
        controls.User_Nr = kOther;
        ASSERT_TRUE(dialog.GetData(controls)) << c.Name;
        ASSERT_TRUE(dialog.SaveData()) << c.Name;
        // Proves that the assignee did change in both cases; otherwise the expected 0 notes could
        // come from a save that changed nothing.
        EXPECT_EQ(Count("select count(*) from todo where todo_nr = :t and user_nr = :u", P({{"t", nr}, {"u", kOther}})),
                  1)
            << c.Name;
        EXPECT_EQ(Count("select count(*) from notes where todo_nr = :t and subject like :s",
                        P({{"t", nr}, {"s", "Bearbeiter geändert auf %"}})),
                  c.Notes)
            << c.Name;
    }
}

TEST_P(TodoEditDB, OpeningAndLocks) {
    if (IsSkipped()) GTEST_SKIP();
    auto dialog = NewTask(kOpen);
    dialog->Task.fields.subject = "Fenster";
    ASSERT_TRUE(dialog->SaveData());
    THLTodoEditPresenter opened(fContext, *C());
    EXPECT_FALSE(opened.ReadTask(Id(399)));
    ASSERT_TRUE(opened.ReadTask(Id(301)));
    EXPECT_FALSE(opened.IsNewTask);
    EXPECT_EQ(opened.Task.fields.dateread, EncodeDateTime(2024, 3, 13, 10, 0, 0)); // the assignee's first opening
    // The arguments are the lock and a changed reminder. The lock beats a changed task, and a
    // subject of blanks counts as empty even when the reminder alone would allow saving.
    EXPECT_TRUE(opened.SaveEnabled(false, true));                                  // a changed reminder
    opened.Task.fields.subject = "Fenster putzen";
    EXPECT_TRUE(opened.SaveEnabled(false, false));
    EXPECT_FALSE(opened.SaveEnabled(true, false)); // locked
    opened.Task.fields.subject = " ";
    EXPECT_FALSE(opened.SaveEnabled(false, true)); // no subject

    const struct {
        const char* Name;
        std::string User;
        TDateTime Done;
        int ProjectState;
        bool EditOthers;
        // The two flags differ by cause: a done task, or one both assigned to and created by
        // another, sets the first; a project in state 2 or 5 sets both. -1 is passed for a task
        // without a project.
        THLTodoLock Expected;
    } cases[] = {
        {"own open task", kMe, 0, 0, false, {false, false}},     {"done", kMe, 45000, 0, false, {true, false}},
        {"another user's", kOther, 0, 0, false, {false, false}}, // created by me
        {"project state 2", kMe, 0, 2, false, {true, true}},     {"project state 5", kMe, 0, 5, false, {true, true}},
        {"no project", kMe, 0, -1, false, {false, false}},
    };
    for (const auto& c : cases) {
        opened.Task.fields.user_nr = c.User;
        // The lock is driven here through DatedoneAsRead, the done date as it was read, and not
        // through the field the user edits.
        opened.DatedoneAsRead = c.Done;
        EXPECT_EQ(opened.Lock(c.ProjectState), c.Expected) << c.Name;
    }
    opened.Task.fields.user_nr = opened.Task.fields.creator_nr = kOther;
    opened.DatedoneAsRead = 0;
    EXPECT_EQ(opened.Lock(0), (THLTodoLock{true, false})) << "another user's, created by another";
    GrantMine({hlrights::EditOthersTodos});
    EXPECT_EQ(opened.Lock(0), (THLTodoLock{false, false}));
    EXPECT_EQ(opened.ProjectState(), 0);
}

TEST_P(TodoEditDB, ControlsMapping) {
    if (IsSkipped()) GTEST_SKIP();
    auto dialog = NewTask(kOpen, kCat);
    THLTodoControls c = dialog->DisplayData();
    EXPECT_EQ(c.Client_Nr, kClient); // the project's client
    EXPECT_EQ(c.Todocategory_Nr, kCat);
    EXPECT_EQ(c.User_Nr, kMe);
    EXPECT_FALSE(c.MinutesNeededEnabled); // a task with a project takes its minutes from its entries
    dialog->Task.fields.dateread = 45000;
    c.Subject = "Dach";
    c.Project_Nr.clear();
    c.User_Nr.clear();
    // -1 is a list without a choice; the task then has 3 and 2, the values a new task starts with.
    c.Priority = -1;
    c.Textformat = -1;
    c.Taskstate = 2;
    // Sent with state 2, so it must be ignored; the same value is taken once the state is 6.
    c.DateDone = 45001;
    // DisplayData switched MinutesNeededEnabled off for this task, so the 30 stays out until the
    // flag is set below.
    c.MinutesNeeded = 30;
    // The array counts from 0, the fields from 1: index 4 is userdefined5.
    c.Userdefined[4] = "fünf";
    EXPECT_TRUE(dialog->GetData(c));
    const THLTaskData& f = dialog->Task.fields;
    EXPECT_EQ(f.project_nr, HLEmptyGuid);
    EXPECT_EQ(f.user_nr, HLEmptyGuid); // the task pool
    EXPECT_EQ(f.dateread, 0);          // another assignee
    EXPECT_EQ(f.priority, 3);
    EXPECT_EQ(f.textformat, 2);
    EXPECT_EQ(f.datedone, 0); // only for the state done
    EXPECT_EQ(f.MinutesNeeded, 0);
    EXPECT_EQ(f.userdefined5, "fünf");
    c.Taskstate = 6;
    c.MinutesNeededEnabled = true;
    dialog->GetData(c);
    EXPECT_EQ(f.datedone, 45001);
    EXPECT_EQ(f.MinutesNeeded, 30);
}

TEST_P(TodoEditDB, OpeningModeAndWhatShows) {
    if (IsSkipped()) GTEST_SKIP();
    const struct {
        bool UseModal, IsNew, Force, Template, Modal;
    } modes[] = {{false, false, false, false, false},
                 {true, false, false, false, true},
                 {false, true, false, false, true},
                 {false, false, true, false, true},
                 {false, false, false, true, true}};
    for (const auto& m : modes)
        EXPECT_EQ(THLTodoEditPresenter::Modal(m.UseModal, m.IsNew, m.Force, m.Template), m.Modal)
            << m.UseModal << m.IsNew << m.Force << m.Template;

    WriteSystem([](TSysConfiguration& s) {
        s.ModuleActiveNotes = true;
        s.ModuleActiveDMS = true;
    });
    SetMyRights({hlrights::ViewNotes, hlrights::NewNote, hlrights::StartTodos, hlrights::EditTodoCategory});
    auto dialog = NewTask(kOpen);
    // The whole structure is compared, so an element shown in excess fails just as a missing one
    // does.
    THLTodoDialogShown task;
    task.PageNotes = task.PageAttachments = task.PageTimes = task.Print = task.StartTodo = task.EditCategory =
        task.AddNoteOnStateChange = task.TaskLines = task.SendToOutlook = true;
    EXPECT_EQ(dialog->Shown(true), task);
    // Same rights and settings as before: a template loses notes, attachments, times, printing,
    // starting, the task lines and Outlook, and gains the package line.
    dialog->Task.fields.istemplate = true;
    THLTodoDialogShown tmpl;
    tmpl.EditCategory = tmpl.AddNoteOnStateChange = tmpl.TodoGroupLine = true;
    EXPECT_EQ(dialog->Shown(true), tmpl);
    SetMyRights({hlrights::NewTodo, hlrights::SendTodoToOtherUser, hlrights::NewReminder});
    // The callback edits the stored settings, so ModuleActiveDMS stays on from the first call and
    // the attachments page is still expected.
    WriteSystem([](TSysConfiguration& s) {
        s.ModuleActiveNotes = false;
        s.ModuleActiveReminders = true;
    });
    dialog->Task.fields.istemplate = false;
    THLTodoDialogShown other;
    other.PageAttachments = other.PageTimes = other.Print = other.TaskLines = true;
    other.SaveAndNew = other.UserLine = other.Reminders = true;
    EXPECT_EQ(dialog->Shown(false), other);
}

TEST_P(TodoEditDB, ControlsState) {
    if (IsSkipped()) GTEST_SKIP();
    auto saved = NewTask(kOpen);
    saved->Task.fields.subject = "Fenster";
    ASSERT_TRUE(saved->SaveData());
    using S = THLTodoDialogStatus;
    using TChange = std::function<void(THLTodoEditPresenter&, THLTodoDialogInputs&)>;
    const std::vector<std::string> all = {hlrights::EditTodos,     hlrights::ViewTodos,       hlrights::StartTodos,
                                          hlrights::ViewEstimates, hlrights::TimeSumsVisible, hlrights::ViewClients};
    // Wraps a change of the task's fields in the signature the table needs. change is captured by
    // value because the lambda passed in is a temporary.
    const auto field = [](auto change) {
        return TChange([change](THLTodoEditPresenter& d, THLTodoDialogInputs&) { change(d.Task.fields); });
    };
    const struct {
        const char* Name;
        std::vector<std::string> Rights;
        // May be empty for the task as read; the loop tests it before calling.
        TChange Change;
        // A pointer to a member, so one table can test whichever flag of the status a row is
        // about.
        bool S::*Field;
        bool Expected;
    } cases[] = {
        {"read unchanged", all, {}, &S::Modified, false},
        {"changed", all, field([](THLTaskData& f) { f.progress = 5; }), &S::Modified, true},
        {"save needs a change", all, {}, &S::Save, false},
        {"save with a changed reminder", all, [](auto&, auto& in) { in.ReminderModified = true; }, &S::Save, true},
        {"save needs the edit right",
         {hlrights::ViewTodos},
         [](auto&, auto& in) { in.ReminderModified = true; },
         &S::Save,
         false},
        {"print", all, {}, &S::Print, true},
        {"no print of a template", all, field([](THLTaskData& f) { f.istemplate = true; }), &S::Print, false},
        {"no print without a subject", all, field([](THLTaskData& f) { f.subject.clear(); }), &S::Print, false},
        {"start", all, {}, &S::Start, true},
        {"no start of the running task", all, [](auto& d, auto& in) { in.RunningTodo_Nr = d.Task.fields.todo_nr; },
         &S::Start, false},
        {"no start of a done task", all, field([](THLTaskData& f) { f.taskstate = 6; }), &S::Start, false},
        {"no start without the right", {hlrights::EditTodos}, {}, &S::Start, false},
        {"no start without a project", all, field([](THLTaskData& f) { f.project_nr = HLEmptyGuid; }), &S::Start,
         false},
        {"send after the first save", all, {}, &S::SendToOutlook, true},
        {"no send before", all, field([](THLTaskData& f) { f.lastchange = 0; }), &S::SendToOutlook, false},
        {"estimate with its right", all, {}, &S::EstimateVisible, true},
        {"no estimate", {hlrights::EditTodos}, {}, &S::EstimateVisible, false},
        {"needed minutes with its right", all, {}, &S::NeededVisible, true},
        {"needed minutes fixed with a project", all, {}, &S::NeededEditable, false},
        {"needed minutes typed without", all, field([](THLTaskData& f) { f.project_nr = HLEmptyGuid; }),
         &S::NeededEditable, true},
        {"time entries with minutes", all, field([](THLTaskData& f) { f.MinutesNeeded = 5; }), &S::TimestampsView,
         true},
        {"client line with the filter", all, [](auto&, auto& in) { in.ClientFilter = true; }, &S::ClientLine, true},
        {"no client line without", all, {}, &S::ClientLine, false},
        {"no client line for a template", all,
         [](auto& d, auto& in) {
             in.ClientFilter = true;
             d.Task.fields.istemplate = true;
         },
         &S::ClientLine, false},
        {"editor toolbar for formatted text", all, field([](THLTaskData& f) { f.textformat = 1; }), &S::EditorToolbar,
         true},
        {"no editor toolbar for text", all, {}, &S::EditorToolbar, false},
        {"pictures only for format 0", all, field([](THLTaskData& f) { f.textformat = 1; }), &S::InsertPicture, false},
        {"done-date line for done", all, field([](THLTaskData& f) { f.taskstate = 6; }), &S::DateDoneLine, true},
        {"due reminder with a due date", all, field([](THLTaskData& f) { f.datedue = 45000; }), &S::ReminderTill, true},
        {"no start reminder without a date", all, {}, &S::ReminderFrom, false},
        {"reopen a done task", all, [](auto& d, auto&) { d.DatedoneAsRead = d.Task.fields.datedone = 45000; },
         &S::Reopen, true},
        {"no reopen of a task marked done here", all, field([](THLTaskData& f) { f.datedone = 45000; }), &S::Reopen,
         false},
        {"no reopen of an open task", all, {}, &S::Reopen, false},
        {"quick note after the first save", all, {}, &S::QuickNote, true},
        {"subject marked when empty", all, field([](THLTaskData& f) { f.subject.clear(); }), &S::SubjectInvalid, true},
        {"project marked when none", all, field([](THLTaskData& f) { f.project_nr = HLEmptyGuid; }), &S::ProjectInvalid,
         true},
    };
    const auto read = [this] {
        auto dialog = std::make_unique<THLTodoEditPresenter>(fContext, *C());
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // lambda that returns one.
        EXPECT_TRUE(dialog->ReadTask(Id(301)));
        // Later edits are measured against this snapshot, so the rows for Modified and Save start
        // from an unchanged task.
        dialog->Task.UnmodifiedData = dialog->Task.ToJSONString(); // the read mark is no change here
        return dialog;
    };
    for (const auto& c : cases) {
        SetMyRights(c.Rights);
        const auto dialog = read();
        THLTodoDialogInputs in;
        if (c.Change) c.Change(*dialog, in);
        EXPECT_EQ(dialog->Status(in).*c.Field, c.Expected) << c.Name;
    }
    SetMyRights(all);
    const auto dialog = read();
    EXPECT_EQ(dialog->Status({}).Caption, "Aufgabe");
    EXPECT_EQ(dialog->Status({}).CancelCaption, "Schließen");
    dialog->Task.fields.subject = "Tür";
    EXPECT_EQ(dialog->Status({}).Caption, "Aufgabe (*)");
    EXPECT_EQ(dialog->Status({}).CancelCaption, "Abbruch");
    dialog->Task.fields.istemplate = true;
    EXPECT_EQ(dialog->Status({}).Caption, "Aufgabenvorlage (*)");
}

TEST_P(TodoEditDB, Actions) {
    if (IsSkipped()) GTEST_SKIP();
    auto dialog = NewTask(kOpen, kCat);
    THLTaskData& f = dialog->Task.fields;
    // The start date follows the due date.
    const struct {
        // 0 means no date. An empty start takes the due date, a start of 45010 after a due date of
        // 45000 is pulled back to it, an earlier start stays, and without a due date nothing
        // changes.
        TDateTime Start, Due, Expected;
    } dates[] = {{0, 45000, 45000}, {45010, 45000, 45000}, {45000, 45010, 45000}, {45000, 0, 45000}};
    for (const auto& d : dates) {
        f.datestart = d.Start;
        f.datedue = d.Due;
        dialog->DueDateRule();
        EXPECT_EQ(f.datestart, d.Expected) << d.Start << " " << d.Due;
    }
    // Done fills an empty done date and the progress; a done date is kept; progress lifts the state.
    f.taskstate = 6;
    dialog->StateChanged();
    EXPECT_EQ(f.datedone, EncodeDateTime(2024, 3, 13, 10, 0, 0));
    EXPECT_EQ(f.progress, 100);
    f.datedone = 45000;
    dialog->StateChanged();
    EXPECT_EQ(f.datedone, 45000);
    // Cleared by hand, as no save has happened yet, to see that Reopen turns it on again.
    dialog->IsNewTask = false;
    dialog->Reopen();
    EXPECT_EQ(f.taskstate, 2);
    EXPECT_EQ(f.datedone, 0);
    EXPECT_TRUE(dialog->IsNewTask);
    f.taskstate = 0;
    // Progress 1 lifts state 0 to 2, while state 4 below keeps its value under the same progress.
    f.progress = 1;
    dialog->ProgressChanged();
    EXPECT_EQ(f.taskstate, 2);
    f.taskstate = 4;
    dialog->ProgressChanged();
    EXPECT_EQ(f.taskstate, 4);

    // The text size.
    GrantMine({hlrights::NewTextphrase});
    // Both flags end between a size of 1023 and 1024, whereas the message waits for a size above
    // kHLTodoLargeText, the limit itself being still allowed.
    EXPECT_EQ(dialog->CheckTextSize(1023), (THLTodoTextSize{"", true, true}));
    EXPECT_EQ(dialog->CheckTextSize(1024), (THLTodoTextSize{"", false, false}));
    EXPECT_TRUE(dialog->CheckTextSize(kHLTodoLargeText).Message.empty());
    EXPECT_EQ(dialog->CheckTextSize(kHLTodoLargeText + 1).Message.rfind("Der Inhalt der Aufgabe ist sehr groß (", 0),
              0U);
    f.istemplate = true;
    EXPECT_EQ(dialog->CheckTextSize(10), (THLTodoTextSize{"", true, false}));
    f.istemplate = false;

    // A new task package: the name is a value.
    std::string group;
    // The quotes would break a statement put together from text; the new id comes back in group.
    ASSERT_TRUE(dialog->NewTodoGroup("Paket 'A'", group));
    EXPECT_EQ(Count("select count(*) from todogroups where todogroup_nr = :g and groupname = :n",
                    P({{"g", group}, {"n", "Paket 'A'"}})),
              1);

    // Before the first save a list command asks to save first; Yes saves, the command stays refused.
    f.subject = "Dach";
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_TRUE(dialog->RefuseBeforeFirstSave(THLTodoSaveFirstList::Notes));
    EXPECT_EQ(fDialogs->Shown.back(), "Änderungen speichern|Sie müssen die Aufgabe erst speichern bevor Sie Notizen "
                                      "anhängen können.\r\n\r\nWollen Sie die Änderungen nun speichern?");
    EXPECT_EQ(Count("select count(*) from todo where todo_nr = :t", P({{"t", Id(301)}})), 0);
    fDialogs->Answers = {HLDialogIdYes};
    // Returns true although Yes has just stored the task: the command that asked is given up and
    // has to be called again. The next call finds the task stored and returns false.
    EXPECT_TRUE(dialog->RefuseBeforeFirstSave(THLTodoSaveFirstList::Times));
    EXPECT_NE(fDialogs->Shown.back().find("bevor Sie Anhänge anhängen"), std::string::npos);
    EXPECT_EQ(Count("select count(*) from todo where todo_nr = :t", P({{"t", Id(301)}})), 1);
    EXPECT_FALSE(dialog->RefuseBeforeFirstSave(THLTodoSaveFirstList::Documents)); // saved now

    // Save and new keeps the presets given, resets the priority and announces the next save as new.
    f.priority = 1;
    THLTodoNewTask kept;
    kept.Project_Nr = kOpen;
    kept.User_Nr = kOther;
    kept.Todocategory_Nr = kCat;
    dialog->PrepareNextNewTask(kept);
    // A new id, so that the next save adds a row and does not overwrite the task just stored.
    EXPECT_NE(f.todo_nr, Id(301));
    EXPECT_EQ(f.project_nr, kOpen);
    EXPECT_EQ(f.user_nr, kOther);
    EXPECT_EQ(f.todocategory_nr, kCat);
    EXPECT_EQ(f.priority, 3);
    EXPECT_TRUE(f.subject.empty());
    EXPECT_EQ(f.lastchange, 0);
    EXPECT_TRUE(dialog->IsNewTask);

    // A template's subject, text, priority, estimate and category taken over.
    THLTodoEditPresenter tmpl(fContext, *C());
    std::string nr;
    THLTodoNewTask presets;
    presets.IsTemplate = true;
    tmpl.InitNewTask(nr, presets);
    tmpl.Task.fields.subject = "Vorlage";
    tmpl.Task.fields.text = "Schritte";
    // 0 is a real priority and differs from the 3 the dialog now holds, so the check below shows
    // that it is copied and not taken for an unset value.
    tmpl.Task.fields.priority = 0;
    tmpl.Task.fields.MinutesEstimated = 90;
    ASSERT_TRUE(tmpl.SaveData());
    EXPECT_FALSE(dialog->ApplyTemplate(Id(398)));
    ASSERT_TRUE(dialog->ApplyTemplate(nr));
    EXPECT_EQ(f.subject, "Vorlage");
    EXPECT_EQ(f.text, "Schritte");
    EXPECT_EQ(f.priority, 0);
    EXPECT_EQ(f.MinutesEstimated, 90);
    EXPECT_EQ(f.project_nr, kOpen);
}

} // namespace hl::test::tasks
