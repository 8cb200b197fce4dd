// The task list's answers to direct actions without widgets: the selection accessors, the preview's visibility,
// the keys, the in-place edit rule, the cell menus, the double click, the rows a completion removes and the text
// Ctrl+C copies.
#include "screens/tasks/HLTodoInteraction.h"

#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/tasks/HLTodoCommands.h"
#include "screens/tasks/HLTodoRows.h"
#include "ui/qdListViewNodeRecords.h"

#include "screens/tasks/tests/HLTodoTestRows.h"

#include <gtest/gtest.h>

#include <set>

namespace hl {

namespace {

const std::string kMe = "{7A3E2B10-0000-4000-8000-000000000001}";
const std::string kOther = "{7A3E2B10-0000-4000-8000-000000000002}";

using test::AddTodoRow;
using test::TodoTask;

TEST(TodoInteraction, CountAndSelectedList) {
    THLTreeNodes nodes;
    TTodoRec group;
    group.Nodetype = nttdUser;
    THLTreeNode* user = AddTodoRow(nodes.Root(), group, true);
    user->Expanded = false; // a collapsed group's tasks count too
    AddTodoRow(*user, TodoTask("{A}"), true);
    TTodoRec done = TodoTask("{B}");
    done.donedate = 45000;
    AddTodoRow(*user, done);
    AddTodoRow(*user, TodoTask("{C}"), true);
    AddTodoRow(nodes.Root(), TodoTask("{D}"), true);
    EXPECT_EQ(HLTodoCount(nodes), 4);
    EXPECT_EQ(HLTodoSelectedList(nodes), "{A};{C};{D}");
    // Lookups by row kind and the done tasks.
    EXPECT_EQ(HLTodoFindByNodeType(nodes, nttdUser), user);
    EXPECT_EQ(HLTodoFindByNodeType(nodes, nttdTodo)->Key, "{A}");
    EXPECT_EQ(HLTodoFindByNodeType(nodes, nttdProject), nullptr);
    EXPECT_EQ(HLTodoCountByNodeType(nodes, nttdTodo), 4);
    EXPECT_EQ(HLTodoCountByNodeType(nodes, nttdCategory), 0);
    EXPECT_EQ(HLTodoCountItemsDone(nodes), 1);
}

TEST(TodoInteraction, CopyText) {
    TTodoRec task = test::TodoTask("{A}", "Dach decken");
    TTodoRec untitled = test::TodoTask("{B}");
    TTodoRec group;
    group.Nodetype = nttdUser;
    group.subject = "Anna";
    const struct {
        const TTodoRec* Focused;
        const char* Copied;
    } cases[] = {{&task, "Dach decken"}, {&untitled, ""}, {&group, ""}, {nullptr, ""}};
    for (const auto& c : cases) EXPECT_EQ(HLTodoCopyText(c.Focused), c.Copied);
}

TEST(TodoInteraction, ObjectTexts) {
    TTodoRec task = TodoTask("{A}", "", 17);
    task.subject = "Dach decken";
    task.clientnamePrint = "Kunde";
    task.mainprojectnamePrint = "Hauptbau";
    task.projectnamePrint = "Keller";
    task.projectnumber = "P-2";
    TTodoRec user, creator, project, client, date;
    user.Nodetype = nttdUser;
    user.username = "anna";
    creator.Nodetype = nttdCreator;
    creator.creatorname = "bert";
    project.Nodetype = nttdProject;
    project.fullprojectname = "Kunde \xC2\xBB Hauptbau";
    client.Nodetype = nttdClient;
    client.clientname = "  Kunde ";
    date.Nodetype = nttdDate;
    date.username = "anna";
    const struct {
        const TTodoRec& Rec;
        std::string Expected;
    } cases[] = {
        {task, "[17] Dach decken (Kunde \xC2\xBB Hauptbau \xC2\xBB Keller [P-2])"},
        {user, "anna"},
        {creator, "bert"},
        {project, "Kunde \xC2\xBB Hauptbau"},
        {client, "Kunde"},
        {date, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HLTodoObjectText(c.Rec), c.Expected) << c.Expected;
}

TEST(TodoInteraction, PreviewAndEmailPanel) {
    EXPECT_EQ(HLTodoPreviewState(false, false), (THLTodoPreviewState{false, false}));
    EXPECT_EQ(HLTodoPreviewState(false, true), (THLTodoPreviewState{false, false}));
    EXPECT_EQ(HLTodoPreviewState(true, false), (THLTodoPreviewState{true, false}));
    EXPECT_EQ(HLTodoPreviewState(true, true), (THLTodoPreviewState{false, true}));
    TTodoRec rec = TodoTask("{A}");
    EXPECT_FALSE(HLTodoLooksForEmail(rec, true, false)); // no attachment
    rec.attachmentcount = 2;
    EXPECT_TRUE(HLTodoLooksForEmail(rec, true, false));
    EXPECT_FALSE(HLTodoLooksForEmail(rec, false, false));
    EXPECT_FALSE(HLTodoLooksForEmail(rec, true, true));
    const THLListSQL text = HLTodoPreviewTextSQL("{A}");
    EXPECT_EQ(text.SQL, "select comment from todo where todo_nr = :todo_nr");
    const THLListSQL email = HLTodoEmailDocumentSQL("{A}'");
    EXPECT_EQ(email.SQL.find("{A}"), std::string::npos); // bound, not in the text
    EXPECT_NE(email.SQL.find("{fn UCASE(d.filename)} like :pattern"), std::string::npos);
}

TEST(TodoInteraction, Keys) {
    TTodoRec running = TodoTask("{R}"), read = TodoTask("{A}");
    read.Readdate = 45000;
    const std::set<int> enabled{pmctStartTodo,     pmctStopTodo, pmctMarkAsRead, pmctMarkAsUnread,
                                pmctPreviewSwitch, pmctTimeAdd,  pmctPrint};
    using A = THLTodoKeyAnswer;
    const struct {
        const char* Name;
        THLTodoKey Key;
        bool Ctrl, Editing, ReadOnly;
        const TTodoRec* Focused;
        A Expected;
    } cases[] = {
        {"space starts", hltkSpace, false, false, false, &read, {hltkaCommand, pmctStartTodo}},
        {"space stops the running task", hltkSpace, false, false, false, &running, {hltkaCommand, pmctStopTodo}},
        {"ctrl+enter starts", hltkEnter, true, false, false, &read, {hltkaCommand, pmctStartTodo}},
        {"enter alone", hltkEnter, false, false, false, &read, {}},
        {"space without a row", hltkSpace, false, false, false, nullptr, {}},
        {"f2 edits", hltkF2, false, false, false, &read, {hltkaEditSubject}},
        {"f2 ends the edit", hltkF2, false, true, false, &read, {hltkaEndEdit}},
        {"enter ends the edit", hltkEnter, false, true, false, &read, {hltkaEndEdit}},
        {"space while editing", hltkSpace, false, true, false, &read, {}},
        {"ctrl+g on a read task", hltkG, true, false, false, &read, {hltkaCommand, pmctMarkAsUnread}},
        {"ctrl+g on an unread task", hltkG, true, false, false, &running, {hltkaCommand, pmctMarkAsRead}},
        {"ctrl+g read-only", hltkG, true, false, true, &read, {}},
        {"ctrl+v", hltkV, true, false, false, &read, {hltkaCommand, pmctPreviewSwitch}},
        {"ctrl+m not enabled", hltkM, true, false, false, &read, {}},
        {"ctrl+t", hltkT, true, false, false, &read, {hltkaCommand, pmctTimeAdd}},
        {"ctrl+d not enabled", hltkD, true, false, false, &read, {}},
        {"ctrl+p", hltkP, true, false, false, &read, {hltkaCommand, pmctPrint}},
        {"p alone", hltkP, false, false, false, &read, {}},
    };
    for (const auto& c : cases) {
        THLTodoKeyFacts facts;
        facts.Editing = c.Editing;
        facts.ReadOnly = c.ReadOnly;
        facts.Focused = c.Focused;
        facts.RunningTodo_Nr = "{R}";
        facts.Enabled = [&enabled](int command) { return enabled.count(command) != 0; };
        EXPECT_EQ(HLTodoKeyAnswer(c.Key, c.Ctrl, facts), c.Expected) << c.Name;
    }
}

TEST(TodoInteraction, InPlaceEditing) {
    auto context = std::make_shared<THLDesktopContext>();
    context->User.Context().UserNr = kMe;
    TqdHLTreeTodoBase list;
    list.Env.Context = context;
    list.OptionsExt = {};
    TTodoRec mine = TodoTask("{A}"), created = TodoTask("{B}"), other = TodoTask("{C}"), done = TodoTask("{D}"), group;
    mine.user_nr = kMe;
    created.user_nr = kOther;
    created.creator_nr = kMe;
    other.user_nr = other.creator_nr = kOther;
    done.user_nr = kMe;
    done.donedate = 45000;
    group.Nodetype = nttdTodogroup;
    const THLTodoEditFacts all{true, true, true, true};
    const struct {
        const char* Name;
        const TTodoRec& Rec;
        int Column;
        THLTodoEditFacts Facts;
        bool MultiLine, Expected;
    } cases[] = {
        {"own subject", mine, vtcSubject, all, false, true},
        {"created subject", created, vtcSubject, all, false, true},
        {"another user's", other, vtcSubject, all, false, false},
        {"done", done, vtcSubject, all, false, false},
        {"another column", mine, vtcText, all, false, false},
        {"multi-line rows", mine, vtcSubject, all, true, false},
        {"without the right", mine, vtcSubject, {false, true, true, true}, false, false},
        {"edit not enabled", mine, vtcSubject, {true, false, true, true}, false, false},
        {"subject hidden", mine, vtcSubject, {true, true, true, false}, false, false},
        {"package row, any column", group, vtcText, all, false, true},
        {"package edit not enabled", group, vtcText, {true, true, false, true}, false, false},
    };
    for (const auto& c : cases) {
        list.OptionsExt = c.MultiLine ? TqdHLTreeTodoOptionsExt{hloeMultiLine} : TqdHLTreeTodoOptionsExt{};
        EXPECT_EQ(HLTodoCanEditInPlace(list, c.Rec, c.Column, c.Facts), c.Expected) << c.Name;
    }
}

TEST(TodoInteraction, CellMenusDoubleClickAndCompletion) {
    const TTodoRec running = TodoTask("{R}"), other = TodoTask("{A}");
    const auto none = [](int) { return false; };
    const auto only = [](int command) { return [command](int c) { return c == command; }; };
    const struct {
        const char* Name;
        int Column;
        const TTodoRec& Rec;
        bool CanEdit;
        std::function<bool(int)> Enabled;
        THLTodoCellMenu Expected;
    } cases[] = {
        {"start/stop of the running task", vtcActions, running, false, only(pmctStopTodo), hltcmRunningTask},
        {"start/stop of another", vtcActions, other, false, only(pmctStartTodo), hltcmStart},
        {"start/stop not enabled", vtcActions, other, true, none, hltcmNone},
        {"state", vtcTaskstate, other, true, only(pmctSetTaskstate), hltcmTaskstate},
        {"state, may not edit", vtcTaskstate, other, false, only(pmctSetTaskstate), hltcmNone},
        {"priority", vtcPriority, other, true, only(pmctSetPriority), hltcmPriority},
        {"priority not enabled", vtcPriority, other, true, only(pmctSetTaskstate), hltcmNone},
        {"subject", vtcSubject, other, true, nullptr, hltcmNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HLTodoCellMenu(c.Column, c.Rec, c.CanEdit, "{R}", c.Enabled), c.Expected) << c.Name;
    EXPECT_EQ(HLTodoDoubleClickCommand(true), pmctStartTodo);
    EXPECT_EQ(HLTodoDoubleClickCommand(false), pmctEdit);

    std::string leaves;
    for (int s = 0; s <= kHLTodoFilterStateLast; ++s)
        leaves += HLTodoDoneLeavesList(static_cast<TqdHLTreeTodoFilterState>(s)) ? "x" : ".";
    // all, done, open ... to be done in 7 days, created today, this week, in 7 days, the testing states, ready
    EXPECT_EQ(leaves, "..xxxxxxxxxxxxxxx...xxxx.");
}

} // namespace

} // namespace hl
