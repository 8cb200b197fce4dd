#pragma once
// The task list's menus on a database at the program's level: the categories, task packages, users (by project
// assignment) and notes they read, the current value that one selected task cannot choose again; an item chosen
// from a menu writes the selected tasks; task rows dropped onto a group row take the group's value. One test file
// per kind instantiates the suite.
#include "screens/tasks/HLTodoMenus.h"
#include "screens/tasks/tests/HLTreeTodoQueryFixture.h"

namespace hl::test::tasks {

class TodoMenusDB : public TodoQueryDB {
protected:
    // Captions one a line, "[x]" for a ticked item, "-" after a disabled one; sub-menus indented.
    static std::string Dump(const THLMenuItems& items, int depth = 0) {
        std::string dump;
        for (const THLMenuItem& i : items) {
            if (!i.Visible) continue;
            dump += std::string(static_cast<std::size_t>(depth) * 2, ' ') + i.Caption;
            if (i.Checked) dump += " [x]";
            if (!i.Enabled && !i.IsSeparator()) dump += " -";
            dump += "\n";
            if (depth == 0 && !i.Items.empty()) dump += Dump(i.Items, depth + 1);
        }
        return dump;
    }
    // The item at the path of captions ("&Priorität setzen/Niedrig"); null when there is none.
    static const THLMenuItem* Find(const THLMenuItems& items, const std::string& path) {
        const std::size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (const THLMenuItem& i : items)
            if (i.Caption == first) return slash == std::string::npos ? &i : Find(i.Items, path.substr(slash + 1));
        return nullptr;
    }
    // The column of the tasks with these numbers, in their order, joined by "|".
    std::string Values(const std::string& column, const std::vector<int>& numbers) {
        std::string joined;
        for (int n : numbers) {
            THLDBParams p;
            p.Add("n", Variant(n));
            if (!joined.empty()) joined += "|";
            joined += HLDBOpenSQLFieldValue(C(), "select " + column + " from todo where todonumber = :n", p,
                                            std::string(), std::string(), true);
        }
        return joined;
    }
    void ResetEditor() {
        Reset({hlrights::SeeTodosOfCompany, hlrights::ViewTodos, hlrights::EditTodos, hlrights::NewTodo,
               hlrights::EditOthersTodos, hlrights::NewNote});
        fList.FilterState = hlfstdAll;
        fList.ColumnsAvailable = {hltcSubject, hltcPriority, hltcTaskstate};
    }
};

TEST_P(TodoMenusDB, MenusReadTheirItems) {
    if (IsSkipped()) GTEST_SKIP();
    ResetEditor();
    TodoBulkList list(C(), fList);
    THLTodoListCommands commands(list.Core(), fList);
    commands.RegisterCommands();
    const THLTodoMenus menus(commands, list.Core(), fList);
    list.Select({9});
    // The current category, package or user cannot be chosen for one task, for two it can.
    // (the database's own categories beside the fixture's two)
    const auto has = [](const std::string& dump, const std::string& part) {
        return dump.find(part) != std::string::npos;
    };
    EXPECT_TRUE(has(Dump(menus.SetCategoryMenu(kCatB)), "\nA\nB [x] -\n")) << Dump(menus.SetCategoryMenu(kCatB));
    // (the stored "no package" row, without a name, gives no item)
    EXPECT_EQ(Dump(menus.SetTodoGroupMenu(kGroup)), "Paket Dach\nPaket Rohbau [x] -\n");
    EXPECT_EQ(Dump(menus.SetUserMenu(kU1)), "Allg. Aufgabenpool\n-\nanna [x] -\nbert\n");
    list.Select({9, 1});
    EXPECT_TRUE(has(Dump(menus.SetCategoryMenu(kCatB)), "\nA\nB [x]\n"));
    // With project assignments only the users of the focused task's project (the second user on the sub-project).
    commands.Facts.ProjectAssignments = true;
    EXPECT_EQ(Dump(menus.SetUserMenu(kU1)), "Allg. Aufgabenpool\n-\nbert\n");
    commands.Facts.ProjectAssignments = false;
    // The context menu of the category column is the category menu with the task's category.
    EXPECT_EQ(Dump(list.Core().BuildContextMenu(vtcCategory)), Dump(menus.SetCategoryMenu(kCatB)));

    // The notes menu lists the task's newest notes with their creators; a count that differs is stored again.
    for (const auto& [nr, subject, day] : {std::tuple{Id(61), "Aufmaß", 11}, std::tuple{Id(62), "Rückruf", 12}}) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        p.Add("t", Variant(Id(109)));
        p.Add("u", Variant(kU1));
        p.Add("s", Variant(std::string(subject)));
        p.SetDateTime("d", EncodeDateTime(2024, 3, day, 9, 30, 0));
        Exec("insert into notes (note_nr, todo_nr, creator_nr, subject, date_created) values (:nr, :t, :u, :s, :d)", p);
    }
    Commit();
    const TTodoRec* task = HLTodoRecOf(list.Core().Nodes().Find(Id(109)));
    ASSERT_NE(task, nullptr);
    const std::string notes = Dump(menus.NotesMenu(*task));
    EXPECT_EQ(notes.substr(0, notes.find("12.03")), "Notizen -\n-\nNeue Notiz\n-\n") << notes;
    // the program's long time format is its short one
    EXPECT_NE(notes.find("12.03.2024 09:30: Rückruf [anna"), std::string::npos) << notes;
    EXPECT_LT(notes.find("Rückruf"), notes.find("Aufmaß")) << notes;
    EXPECT_EQ(Values("notecount", {9}), "2");
}

TEST_P(TodoMenusDB, ChosenItemsWriteTheSelectedTasks) {
    if (IsSkipped()) GTEST_SKIP();
    ResetEditor();
    const struct {
        const char* Name;
        std::vector<int> Selected;
        bool Cell;  // the menu a click into the cell opens, else the context menu
        int Column; // under the mouse
        const char* Path;
        std::string Column_;
        std::string Expected;
    } cases[] = {
        {"progress", {1}, false, vtcProgress, "40 %", "progress", "40"},
        {"estimate", {1}, false, vtcMinutesEstimated, "2 Stunden", "minutesestimated", "120"},
        {"category", {1}, false, vtcCategory, "B", "todocategory_nr", kCatB},
        {"package of two", {1, 9}, false, vtcTodoGroup, "Paket Dach", "todogroup_nr", kOtherGroup + "|" + kOtherGroup},
        {"another user", {1}, false, vtcUser, "bert", "user_nr", kU2},
        {"to the pool", {2}, false, vtcUser, "Allg. Aufgabenpool", "user_nr", kEmpty},
        {"state from the general menu",
         {1},
         false,
         vtcSubject,
         "&Aufgabenstatus setzen/In Bearbeitung",
         "taskstate",
         "2"},
        {"priority of two from the general menu",
         {1, 9},
         false,
         vtcSubject,
         "&Priorität setzen/Niedrig",
         "priority",
         "4|4"},
        {"taking a task over", {3}, false, vtcSubject, "Aufgabe übernehmen", "user_nr", kU1},
        {"the priority cell", {3}, true, vtcPriority, "Niedrigste", "priority", "5"},
        {"the state cell", {3}, true, vtcTaskstate, "Problem", "taskstate", "10"},
    };
    for (const auto& c : cases) {
        TodoBulkList list(C(), fList);
        THLTodoListCommands commands(list.Core(), fList);
        commands.RegisterCommands();
        HLTodoConnectBulk(commands, *list.Binding, fList);
        list.Select(c.Selected);
        const THLTreeNode* focused = list.Core().Nodes().Find(list.Core().FocusedKey());
        ASSERT_NE(focused, nullptr) << c.Name;
        const THLMenuItems items = c.Cell ? list.Core().CellClickMenu(*focused, c.Column).value_or(THLMenuItems())
                                          : list.Core().BuildContextMenu(c.Column);
        const THLMenuItem* item = Find(items, c.Path);
        ASSERT_NE(item, nullptr) << c.Name << "\n" << Dump(items);
        ASSERT_TRUE(item->Enabled) << c.Name;
        EXPECT_TRUE(commands.ExecutePopupmenuCommand(item->Command, item->String1)) << c.Name;
        EXPECT_EQ(Values(c.Column_, c.Selected), c.Expected) << c.Name;
    }
}

TEST_P(TodoMenusDB, DroppedTasksTakeTheGroupsValue) {
    if (IsSkipped()) GTEST_SKIP();
    ResetEditor();
    const struct {
        const char* Name;
        TqdHLTreeTodoGroupBy GroupBy;
        std::function<bool(const TTodoRec&)> Target;
        std::vector<int> Selected;
        std::string Column, Expected;
    } cases[] = {
        {"onto a user",
         hlgbtdUser,
         [this](const TTodoRec& r) { return r.Nodetype == nttdUser && r.user_nr == kU2; },
         {1, 2},
         "user_nr",
         kU2 + "|" + kU2},
        {"onto a priority",
         hlgbtdPriority,
         [](const TTodoRec& r) { return r.Nodetype == nttdPriority && r.priority == hlpriASAP; },
         {1},
         "priority",
         "0"},
        {"onto a state",
         hlgbtdTaskstate,
         [](const TTodoRec& r) { return r.Nodetype == nttdTaskstate && r.TaskState == 2; },
         {9},
         "taskstate",
         "2"},
        {"onto a project keeps the user",
         hlgbtdProject,
         [this](const TTodoRec& r) { return r.Nodetype == nttdProject && r.project_nr == kSub; },
         {1},
         "project_nr || user_nr",
         kSub + kU2},
    };
    for (const auto& c : cases) {
        fList.GroupBy = c.GroupBy;
        TodoBulkList list(C(), fList);
        THLTodoListCommands commands(list.Core(), fList);
        commands.RegisterCommands();
        commands.Binding = list.Binding.get();
        list.Select(c.Selected);
        const THLTreeNode* target = nullptr;
        const THLTreeNode* task = nullptr;
        for (const THLTreeNode* n : list.Core().Nodes().All()) {
            if (const TTodoRec* r = HLTodoRecOf(n); r && c.Target(*r)) target = n;
            if (const TTodoRec* r = HLTodoRecOf(n); r && r->Nodetype == nttdTodo && !task) task = n;
        }
        ASSERT_NE(target, nullptr) << c.Name << "\n" << TodoTreeDump(list.Core());
        ASSERT_NE(task, nullptr);
        // Rows of a time-entry list need the window's move; a task row takes no tasks.
        EXPECT_FALSE(list.Core().CanDrop("TqdHLTreeTimestamps", *task)) << c.Name;
        EXPECT_FALSE(list.Core().CanDrop("TqdHLTreeTodo", *task)) << c.Name;
        EXPECT_FALSE(list.Core().CanDrop("TqdHLTreeProjects", *target)) << c.Name;
        ASSERT_TRUE(list.Core().CanDrop("TqdHLTreeTodo", *target)) << c.Name;
        EXPECT_TRUE(list.Core().Drop("TqdHLTreeTodo", *target)) << c.Name;
        EXPECT_EQ(Values(c.Column, c.Selected), c.Expected) << c.Name;
        // The task focused before stays focused.
        EXPECT_EQ(list.Core().FocusedKey(), Id(100 + c.Selected.front())) << c.Name;
    }
}

// Task rows of another task list dropped onto the template list become templates: onto a package row in that
// package, elsewhere without one, and the template list reads again. A task list takes no such drop; the right to
// edit templates lets the template list take it, only the right to make them copies.
// Time entries dragged from a time-entry list onto a task go to its project and the task through the list
// context's service; the drop is offered exactly while the service is installed.
TEST_P(TodoMenusDB, TimeEntriesDroppedOntoATaskAreMovedByTheContextsService) {
    if (IsSkipped()) GTEST_SKIP();
    ResetEditor();
    TodoBulkList list(C(), fList);
    THLTodoListCommands commands(list.Core(), fList);
    commands.RegisterCommands();
    list.Select({9});
    const THLTreeNode* task = nullptr;
    for (const THLTreeNode* n : list.Core().Nodes().All())
        if (const TTodoRec* r = HLTodoRecOf(n);
            r && r->Nodetype == nttdTodo && HLCheckGuidNotEmpty(r->project_nr) && !task)
            task = n;
    ASSERT_NE(task, nullptr) << TodoTreeDump(list.Core());
    const std::string todo = HLTodoRecOf(task)->todo_nr, project = HLTodoRecOf(task)->project_nr;
    EXPECT_FALSE(list.Core().CanDrop("TqdHLTreeTimestamps", *task)) << "no service installed";
    EXPECT_FALSE(list.Core().Drop("TqdHLTreeTimestamps", *task));
    std::vector<std::string> moved;
    THLDesktopServices& services = *fContext->Services;
    services.MoveTimeEntries = [&moved](const THLListDrag& drag, const std::string& project_nr,
                                        const std::string& todo_nr) {
        moved.push_back(drag.Kind + " " + project_nr + " " + todo_nr);
        return true;
    };
    EXPECT_TRUE(list.Core().CanDrop("TqdHLTreeTimestamps", *task));
    EXPECT_TRUE(list.Core().Drop("TqdHLTreeTimestamps", *task));
    services.MoveTimeEntries.reset();
    EXPECT_EQ(moved, std::vector<std::string>{"TqdHLTreeTimestamps " + project + " " + todo});
}

TEST_P(TodoMenusDB, TasksOfAnotherListDroppedOntoTheTemplateList) {
    if (IsSkipped()) GTEST_SKIP();
    Reset({hlrights::SeeTodosOfCompany, hlrights::ViewTodos, hlrights::NewTodoTemplate});
    fList.FilterState = hlfstdAll;
    fList.GroupBy = hlgbtdUser;
    fList.ColumnsAvailable = {hltcSubject};
    TqdHLTreeTodoBase templateList;
    templateList.Env = fList.Env;
    templateList.nt = false;
    templateList.OptionsExt.Include(hloeShowTemplatesOnly);
    templateList.FilterState = hlfstdAll;
    templateList.GroupBy = hlgbtdTodoGroup;
    templateList.ColumnsAvailable = {hltcSubject};
    TodoBulkList tasks(C(), fList);
    TodoBulkList templates(C(), templateList);
    THLTodoListCommands taskCommands(tasks.Core(), fList), templateCommands(templates.Core(), templateList);
    EXPECT_FALSE(taskCommands.CanDropFromOtherList());
    ASSERT_TRUE(templateCommands.CanDropFromOtherList());
    ASSERT_TRUE(templates.Core().Read());
    const THLTreeNode* package = nullptr;
    for (const auto& top : templates.Core().Nodes().Root().Children)
        if (HLTodoRecOf(top.get())->todogroup_nr == kGroup) package = top.get();
    ASSERT_NE(package, nullptr) << TodoTreeDump(templates.Core());
    const auto inGroup = [this] {
        return Count("select count(*) from todo where istemplate = 1 and todogroup_nr = :g and storniert is null",
                     P({{"g", kGroup}}));
    };
    const auto all = [this] { return Count("select count(*) from todo where istemplate = 1 and storniert is null"); };
    const int group = inGroup(), templatesBefore = all(), reads = templates.Reads;
    tasks.Select({1});
    EXPECT_TRUE(templateCommands.DropFromOtherList(*tasks.Binding, package));
    EXPECT_EQ(inGroup(), group + 1);
    EXPECT_GT(templates.Reads, reads) << "read again";
    tasks.Select({2});
    EXPECT_TRUE(templateCommands.DropFromOtherList(*tasks.Binding, nullptr));
    EXPECT_EQ(inGroup(), group + 1) << "no package between rows";
    EXPECT_EQ(all(), templatesBefore + 2);
    EXPECT_FALSE(taskCommands.DropFromOtherList(*templates.Binding, nullptr));

    LogIn({hlrights::SeeTodosOfCompany, hlrights::ViewTodos, hlrights::EditTodoTemplates});
    EXPECT_TRUE(templateCommands.CanDropFromOtherList());
    EXPECT_FALSE(templateCommands.DropFromOtherList(*tasks.Binding, package));
    EXPECT_EQ(all(), templatesBefore + 2);
}

} // namespace hl::test::tasks
