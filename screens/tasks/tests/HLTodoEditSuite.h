#pragma once
// The task dialog's rules on a database at the program's level: a new task's number and category, the save's
// checks and messages in their order (a closed project before the subject, the subject, the project, the project
// assignment), the write with its broadcast, the first opening by the assignee and the lock rules. One test file per
// kind instantiates the suite.
#include "screens/tasks/HLTodoEdit.h"

#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::tasks {

using patchlevel::Id;

class TodoEditDB : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kMe = Id(1), kOther = Id(2), kClient = Id(5), kOpen = Id(21), kClosed = Id(22), kCat = Id(8),
                      kGone = Id(9);

    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const auto& [nr, s] : {std::pair{kMe, "anna"}, std::pair{kOther, "bert"}})
            Exec("insert into users (user_nr, shortcut, firstname) values (:nr, :s, :s)", P({{"nr", nr}, {"s", s}}));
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
        Exec("insert into todocategory (todocategory_nr, categoryname, active, storniert) values (:nr, 'B', 1, :now)",
             P({{"nr", kGone}}));
        Commit();
        fContext->User.Context().UserNr = kMe;
        fContext->User.Context().Rights = {hlrights::EditTodos, hlrights::ViewTodos};
        fContext->Settings.System = &fSys;
        fSys.UseProjectAssignments = false;
        fContext->Now = [] { return LocalDateTimeToTimePoint(EncodeDateTime(2024, 3, 13, 10, 0, 0)); };
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
        HLSetItemChangedHandler(
            [this](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
                if (type == hlitTodo) Broadcasts.push_back(std::to_string(state) + (nr == Id(301) ? "" : "?"));
            });
    }
    void TearDown() override {
        HLSetItemChangedHandler(nullptr);
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }

    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }

    std::unique_ptr<THLTodoEditPresenter> NewTask(const std::string& project, const std::string& category = {}) {
        auto dialog = std::make_unique<THLTodoEditPresenter>(fContext, *C());
        std::string nr = Id(301);
        THLTodoNewTask presets;
        presets.Project_Nr = project;
        presets.Todocategory_Nr = category;
        dialog->InitNewTask(nr, presets);
        return dialog;
    }

    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    TSysConfiguration fSys;
    std::shared_ptr<TQueuedDialogs> fDialogs;
    std::vector<std::string> Broadcasts;
};

TEST_P(TodoEditDB, NewTaskNumberAndCategory) {
    if (IsSkipped()) GTEST_SKIP();
    const THLUserContextScope scope(fContext->User.Context());
    const int next = Count("select coalesce(max(todonumber), 0) + 1 from todo where istemplate <> 1");
    EXPECT_EQ(NewTask(kOpen, kCat)->Task.fields.todonumber, next);
    EXPECT_EQ(NewTask(kOpen, kCat)->Task.fields.todocategory_nr, kCat);
    EXPECT_EQ(NewTask(kOpen, kGone)->Task.fields.todocategory_nr, HLEmptyGuid); // deleted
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
    EXPECT_EQ(generated.size(), 38U); // a new GUID given back
}

TEST_P(TodoEditDB, SaveChecksInOrderWriteAndBroadcast) {
    if (IsSkipped()) GTEST_SKIP();
    const THLUserContextScope scope(fContext->User.Context());
    std::vector<std::string> focused;
    // A closed project refuses a new task before the subject is checked.
    auto dialog = NewTask(kClosed);
    dialog->FocusField = [&focused](const std::string& f) { focused.push_back(f); };
    EXPECT_FALSE(dialog->SaveData());
    EXPECT_EQ(fDialogs->Shown.back(), "Neue Aufgabe nicht möglich|Sie können keine neuen Aufgaben für bereits "
                                      "abgeschlossene oder abgerechnete Projekte erstellen.");
    dialog->Task.fields.project_nr = kOpen;
    EXPECT_FALSE(dialog->SaveData());
    EXPECT_EQ(fDialogs->Shown.back(), "Eingabeprüfung|Bitte geben Sie erst einen Betreff ein.");
    dialog->Task.fields.subject = "Dach decken";
    dialog->Task.fields.project_nr = std::string(HLEmptyGuid);
    EXPECT_FALSE(dialog->SaveData());
    EXPECT_EQ(fDialogs->Shown.back(),
              "Eingabeprüfung|Bitte geben Sie erst ein Projekt ein mit dem die Aufgabe verknüpft werden soll.");
    EXPECT_EQ(focused, (std::vector<std::string>{"subject", "project"}));
    EXPECT_EQ(Count("select count(*) from todo where todo_nr = :t", P({{"t", Id(301)}})), 0);

    // With project assignments: No stops; Yes without the right says so; with it the user is assigned.
    dialog->Task.fields.project_nr = kOpen;
    fSys.UseProjectAssignments = true;
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(dialog->SaveData());
    EXPECT_EQ(fDialogs->Shown.back().substr(0, 24), "Projekt nicht zugeordnet");
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_FALSE(dialog->SaveData());
    EXPECT_EQ(fDialogs->Shown.back(), "Rechtesystem|Sie haben keine Rechte um Projekte an Mitarbeiter zuzuweisen.");
    fContext->User.Context().Rights.insert(hlrights::AssignProjectToUser);
    std::vector<std::string> assigned;
    dialog->AssignUserToProject = [&assigned](const std::string& p, const std::string& u) {
        assigned.push_back(p + u);
        return true;
    };
    fDialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(dialog->SaveData());
    EXPECT_EQ(assigned, std::vector<std::string>{kOpen + kMe});
    EXPECT_EQ(Count("select count(*) from todo where todo_nr = :t and text = 'Dach decken'", P({{"t", Id(301)}})), 1);
    // The first save announces a new task, the next one a change.
    fSys.UseProjectAssignments = false;
    dialog->Task.fields.progress = 50;
    ASSERT_TRUE(dialog->SaveData());
    EXPECT_EQ(Broadcasts,
              (std::vector<std::string>{std::to_string(hlicsNew), std::to_string(hlicsUpdateAndKeepSelection)}));
    // The state note with a changed state.
    dialog->Task.fields.taskstate = 2;
    ASSERT_TRUE(dialog->SaveData());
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

TEST_P(TodoEditDB, OpeningAndLocks) {
    if (IsSkipped()) GTEST_SKIP();
    const THLUserContextScope scope(fContext->User.Context());
    auto dialog = NewTask(kOpen);
    dialog->Task.fields.subject = "Fenster";
    ASSERT_TRUE(dialog->SaveData());
    THLTodoEditPresenter opened(fContext, *C());
    EXPECT_FALSE(opened.ReadTask(Id(399)));
    ASSERT_TRUE(opened.ReadTask(Id(301)));
    EXPECT_FALSE(opened.IsNewTask);
    EXPECT_EQ(opened.Task.fields.dateread, EncodeDateTime(2024, 3, 13, 10, 0, 0)); // the assignee's first opening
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
        THLTodoLock Expected;
    } cases[] = {
        {"own open task", kMe, 0, 0, false, {false, false}},     {"done", kMe, 45000, 0, false, {true, false}},
        {"another user's", kOther, 0, 0, false, {false, false}}, // created by me
        {"project state 2", kMe, 0, 2, false, {true, true}},     {"project state 5", kMe, 0, 5, false, {true, true}},
        {"no project", kMe, 0, -1, false, {false, false}},
    };
    for (const auto& c : cases) {
        opened.Task.fields.user_nr = c.User;
        opened.Task.fields.datedone = c.Done;
        EXPECT_EQ(opened.Lock(c.ProjectState), c.Expected) << c.Name;
    }
    opened.Task.fields.user_nr = opened.Task.fields.creator_nr = kOther;
    opened.Task.fields.datedone = 0;
    EXPECT_EQ(opened.Lock(0), (THLTodoLock{true, false})) << "another user's, created by another";
    fContext->User.Context().Rights.insert(hlrights::EditOthersTodos);
    EXPECT_EQ(opened.Lock(0), (THLTodoLock{false, false}));
    EXPECT_EQ(opened.ProjectState(), 0);
}

} // namespace hl::test::tasks
