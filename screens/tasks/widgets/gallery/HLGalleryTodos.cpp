// The gallery pages of the task list: fixture tasks of two users and the pool in the list widget with its toolbar
// and filter bar from the commands table, grouped by user; grouped by project with the category rows.
#include "core/HLDateTime.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "reporting/charts/widgets/qdHLChart.h"
#include "screens/tasks/HLTodoListCommands.h"
#include "screens/tasks/HLTodoMenus.h"
#include "screens/tasks/HLTreeTodo.h"
#include "screens/tasks/widgets/qdHLTodoListWidget.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QMenu>
#include <QSplitter>
#include <QToolBar>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace hl {

namespace {

// the two users of the memory pages' database
const std::string kAnna = kHLGalleryAnna, kBert = kHLGalleryBen;
// kHaus is the main project: FillRows writes it as the parent of every row, even its own, and
// sorts its rows ahead of the others.
const std::string kHaus = "{00000000-0000-4000-8000-000000000021}", kDach = "{00000000-0000-4000-8000-000000000022}";
// The project sort compares these strings as text, so kPlanung, ending in 31, comes before kBau,
// ending in 32. New keys change the order of the category rows.
const std::string kPlanung = "{00000000-0000-4000-8000-000000000031}", kBau = "{00000000-0000-4000-8000-000000000032}";

// Everything one gallery page needs, kept together because the parts refer to each other: Binding
// and Commands are built on Core and List, and Core.Store points at Store. Members are destroyed
// from the bottom up, so Commands goes before the Binding it points to, and both go before List,
// Core and Store. Keep that order when adding members.
struct TTodosDemo {
    TqdMemIniFile Store;
    TqdHLListCore Core;
    TqdHLTreeTodoBase List;
    std::unique_ptr<THLTodoListBinding> Binding;
    std::unique_ptr<THLTodoListCommands> Commands;
    std::shared_ptr<const THLDesktopContext> Context;
    THLMemTable Rows;
};

// The rows as the query sorts them: by user, or by project (the main project first) and category; then by number.
void FillRows(THLMemTable& t, bool byProject) {
    constexpr TFieldType S = TFieldType::ftString, D = TFieldType::ftDateTime, I = TFieldType::ftInteger;
    // The fields have to be defined before CreateDataSet. The loop below sets only some of them;
    // others, such as comment, tobedonefrom and notecount, stay unset in every row.
    for (const auto& [name, type] :
         std::initializer_list<std::pair<const char*, TFieldType>>{{"todo_nr", S},
                                                                   {"date_created", D},
                                                                   {"text", S},
                                                                   {"comment", S},
                                                                   {"creator_nr", S},
                                                                   {"user_nr", S},
                                                                   {"priority", I},
                                                                   {"tobedonefrom", D},
                                                                   {"tobedonetill", D},
                                                                   {"donedate", D},
                                                                   {"readdate", D},
                                                                   {"lastchange", D},
                                                                   {"minutesestimated", I},
                                                                   {"minutesneeded", I},
                                                                   {"todonumber", I},
                                                                   {"progress", I},
                                                                   {"taskstate", I},
                                                                   {"taskstatecomment", S},
                                                                   {"dependsontodo_nr", S},
                                                                   {"todocategory_nr", S},
                                                                   {"categoryname", S},
                                                                   {"categorycolor", I},
                                                                   {"client_nr", S},
                                                                   {"project_nr", S},
                                                                   {"myparent_project_nr", S},
                                                                   {"textformat", I},
                                                                   {"notecount", I},
                                                                   {"attachmentcount", I},
                                                                   {"clientid", I},
                                                                   {"client_color", I},
                                                                   {"project_color", I},
                                                                   {"projectnumber", S},
                                                                   {"mainprojectnumber", S},
                                                                   {"icon", I},
                                                                   {"clientname", S},
                                                                   {"mainprojectname", S},
                                                                   {"projectname", S}})
        t.AddFieldDef(name, type);
    t.CreateDataSet();
    // One task in short form. Number is also the source of the key and the creation date: 10 is
    // added to it so that the key's ending has two digits, which gives 11 for task 1 and works up
    // to number 89.
    struct TRow {
        std::string User, Project, Category;
        int Number, Priority, State, Progress, Estimated, Needed;
        double Due; // days after the 13th of March, 0: none
        bool Done, Read;
        const char *Subject, *StateComment;
    };
    // Written in the order the grouping by user needs: three tasks of kAnna, two of kBert, then
    // the pool task, which has the empty GUID as its user. Without the project sort this order
    // reaches the list as it stands, so a new row belongs inside its user's block.
    std::vector<TRow> rows = {
        {kAnna, kHaus, kPlanung, 1, 2, 2, 40, 240, 95, -1, false, true, "Bauantrag einreichen", "wartet auf Statik"},
        {kAnna, kDach, kBau, 2, 3, 0, 0, 120, 0, 2, false, false, "Dachziegel bestellen", ""},
        {kAnna, kHaus, kBau, 4, 1, 11, 100, 60, 75, 0, true, true, "Baustelle einrichten", ""},
        {kBert, kHaus, kPlanung, 3, 0, 4, 10, 90, 20, 0.25, false, true, "Statik prüfen lassen", "Rückfrage Büro"},
        {kBert, kDach, kBau, 5, 3, 0, 0, 480, 0, 9, false, true, "Dachstuhl aufrichten", ""},
        {std::string(HLEmptyGuid), kHaus, kPlanung, 6, 4, 0, 0, 30, 0, 0, false, true, "Zufahrt absprechen", ""},
    };
    // The project order turns 1, 2, 4, 3, 5, 6 into 1, 3, 6 (kHaus, kPlanung), 4 (kHaus, kBau),
    // then 2, 5 (kDach, kBau).
    if (byProject)
        std::stable_sort(rows.begin(), rows.end(), [](const TRow& a, const TRow& b) {
            // false sorts before true, so comparing with kHaus puts the main project first
            // whatever the keys of the others are. The numbers are unique, so no two rows tie.
            return std::tuple(a.Project != kHaus, a.Category, a.Number) <
                   std::tuple(b.Project != kHaus, b.Category, b.Number);
        });
    // A fixed day instead of the real one, so the pages look the same on every run. It has to stay
    // the day that Demo sets the gallery clock to.
    const TDateTime today = EncodeDate(2024, 3, 13);
    for (const TRow& r : rows) {
        t.Insert();
        // For values that fit a Variant directly; the dates go through SetAsDateTime instead. The
        // field name must be one of those defined above.
        const auto set = [&t](const char* f, const Variant& v) { t.FieldByName(f).SetValue(v); };
        set("todo_nr", Variant("{00000000-0000-4000-8000-0000000001" + std::to_string(10 + r.Number) + "}"));
        // Task 1 was created on the 4th of March and task 6 on the 9th, so a higher number is also
        // a later task.
        t.FieldByName("date_created").SetAsDateTime(today - 10 + r.Number);
        set("text", Variant(std::string(r.Subject)));
        set("creator_nr", Variant(kAnna));
        set("user_nr", Variant(r.User));
        set("priority", Variant(r.Priority));
        // Due times count from 17:00 on the fixed day: -1 gives the 12th at 17:00, and 0.25 adds
        // six hours and gives the 13th at 23:00. As 0 stands for no date, the field is then left
        // unset.
        if (r.Due != 0) t.FieldByName("tobedonetill").SetAsDateTime(today + r.Due + 17.0 / 24);
        if (r.Done) t.FieldByName("donedate").SetAsDateTime(today - 1);
        // Only task 2 gets no read date, so the list has one unread task to show.
        if (r.Read) t.FieldByName("readdate").SetAsDateTime(today - 1);
        set("minutesestimated", Variant(r.Estimated));
        set("minutesneeded", Variant(r.Needed));
        set("todonumber", Variant(r.Number));
        set("progress", Variant(r.Progress));
        set("taskstate", Variant(r.State));
        set("taskstatecomment", Variant(std::string(r.StateComment)));
        set("todocategory_nr", Variant(r.Category));
        set("categoryname", Variant(std::string(r.Category == kPlanung ? "Planung" : "Bau")));
        set("categorycolor", Variant(r.Category == kPlanung ? 0x00C08040 : 0x004080C0));
        set("client_nr", Variant(std::string("{00000000-0000-4000-8000-000000000005}")));
        set("project_nr", Variant(r.Project));
        set("myparent_project_nr", Variant(kHaus));
        set("projectnumber", Variant(std::string(r.Project == kHaus ? "2024-07" : "2024-07-1")));
        set("clientname", Variant(std::string("Familie Lindner")));
        set("mainprojectname", Variant(std::string("Neubau Haus")));
        set("projectname", Variant(std::string(r.Project == kHaus ? "Neubau Haus" : "Dach")));
        t.Post();
    }
}

// Builds a fresh, fully connected list for each call, so a page can change its grouping, focus or
// chart mode without touching another page. The rows are only put into the memory table here; Tree
// reads them into the Core.
TTodosDemo& Demo(TqdHLTreeTodoGroupBy groupBy, bool byCategory) {
    static std::vector<std::unique_ptr<TTodosDemo>> demos; // the lists live as long as the gallery
    // The vector holds pointers, so when it grows the demos themselves stay where they are. The
    // references returned earlier, and those kept by bindings, commands and widgets, depend on
    // that.
    demos.push_back(std::make_unique<TTodosDemo>());
    TTodosDemo& d = *demos.back();
    // Anna logged in with her rights group: the tasks of the company, hers and the others', made, changed, deleted,
    // started and exported, with their time sums and the pool; the projects opened, time added afterwards, reminders
    // set
    if (THLADConnection* database = HLGalleryMemoryPagesDatabase())
        d.Context = HLGalleryLogIn(*database, kAnna,
                                   {hlrights::ViewTodos, hlrights::EditTodos, hlrights::NewTodo, hlrights::DeleteTodos,
                                    hlrights::EditOthersTodos, hlrights::SeeTodosOfCompany, hlrights::TimeSumsVisible,
                                    hlrights::ExportData, hlrights::StartTodos, hlrights::ViewProject,
                                    hlrights::AddTimestamps, hlrights::NewReminder, hlrights::SeePoolTodos});
    // The same day as in FillRows. At 10:00 the task due on the 12th is overdue, while the one due
    // at 23:00 is still ahead.
    HLGallerySetClock(EncodeDateTime(2024, 3, 13, 10, 0, 0));
    // Without a memory database the log-in is skipped and this hands on a null context.
    d.List.Env.Context = d.Context;
    d.List.GroupBy = groupBy;
    d.List.GroupByCategory = byCategory;
    d.List.FilterState = hlfstdAll;
    d.Core.SetTreeGUID("{8B0E6D21-3C4F-4A59-8E72-1D9C0A3B5F64}");
    // Each demo has a store of its own, although all of them use the same tree GUID.
    d.Core.Store = &d.Store;
    d.Core.Toolbars.MainCaptions = true;
    d.Core.Toolbars.HasFilter = true;
    d.Core.Toolbars.FilterCaptions = true;
    THLTodoRowServices services;
    // Knows just two names: every number other than that of kAnna gets the second one.
    services.UserName = [](const THLUserContext&, const std::string& nr) {
        return nr == kAnna ? "Anna Berger" : "Bert Krämer";
    };
    d.Binding = std::make_unique<THLTodoListBinding>(d.Core, d.List, services);
    d.Binding->ReadContext.DisplayDataWithoutMaster = true;
    d.Commands = std::make_unique<THLTodoListCommands>(d.Core, d.List);
    d.Commands->RegisterCommands();
    // A plain pointer; the demo keeps ownership of the binding. It is set before the bulk
    // functions are connected and before Tree first calls DisplayStatus.
    d.Commands->Binding = d.Binding.get();
    HLTodoConnectBulk(*d.Commands, *d.Binding, d.List);
    // The row order must fit the grouping chosen above, so the sort follows groupBy; byCategory
    // has no influence on it.
    FillRows(d.Rows, groupBy == hlgbtdProject);
    return d;
}

// Puts a demo on a new widget with its rows read, all groups open and the first entry selected and
// focused. The caller takes over the widget, while the demo stays with the static list in Demo.
TqdHLCustomTree* Tree(TTodosDemo& d) {
    auto* tree = new TqdHLCustomTree(d.Core);
    tree->Initialize(0);
    // The tree already stands on this Core, so the rows are replaced inside the model's Change and
    // not behind the model's back.
    tree->Model().Change([&d] { d.Core.ReadRows(d.Rows); });
    HLTodoConnectWidget(*d.Commands, *tree);
    d.Commands->DisplayStatus();
    d.Core.FullExpand();
    // Needs at least one group with one child, as front() on an empty container is undefined. The
    // fixture rows provide that for both groupings.
    const THLTreeNode* first = d.Core.Nodes().Root().Children.front()->Children.front().get();
    d.Core.SetNodeState(*first, true, true);
    d.Core.SetFocusedKey(first->Key);
    // Expansion, selection and focus were set on the Core only; this brings them to the widget, so
    // it has to come last.
    HLTodoShowState(*tree);
    return tree;
}

// The list grouped by user with the pie of its tasks' hours beside it.
QWidget* TodoListWithChart() {
    TTodosDemo& d = Demo(hlgbtdUser, false);
    // Set before the chart is connected, because connecting already asks the list whether the
    // chart is to be seen.
    d.List.ChartMode = hlcmShowTimes;
    auto* splitter = new QSplitter(Qt::Horizontal);
    TqdHLCustomTree* tree = Tree(d);
    // A splitter takes in a child widget as soon as it is created, so the chart is in it first and
    // the tree is then inserted at position 0, to its left.
    auto* chart = new TqdHLChart(splitter);
    splitter->insertWidget(0, tree);
    HLTodoConnectChart(*d.Commands, d.Core, d.List, chart);
    // Tree ran DisplayStatus before there was a chart. This second run works with ChartAttached
    // set and passes through the chart's refresh.
    d.Commands->DisplayStatus();
    HLTodoShowState(*tree);
    // The minimum widths of tree and toolbar are lifted so that they cannot push the splitter away
    // from the sizes below, which add up to the page width: 820 + 460 = 1280.
    tree->setMinimumWidth(0);
    tree->Toolbar()->setMinimumWidth(0);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({820, 460});
    return splitter;
}

// A menu of the list as a picture of its own: the context menu of the subject column, the menu of a click into the
// state cell, the grouping button's drop-down.
QWidget* TodoMenu(int which) {
    TTodosDemo& d = Demo(hlgbtdUser, false);
    TqdHLCustomTree* tree = Tree(d);
    // The focused entry is the one Tree chose, the first child of the first group.
    const THLTreeNode* task = d.Core.Nodes().Find(d.Core.FocusedKey());
    // 0 is the context menu, 1 the state cell and anything else the grouping drop-down. If the
    // cell offers no menu, value_or gives an empty list and the picture shows an empty menu.
    const THLMenuItems items = which == 0 ? d.Core.BuildContextMenu(vtcSubject)
                               : which == 1
                                   ? d.Core.CellClickMenu(*task, vtcTaskstate).value_or(THLMenuItems())
                                   : THLTodoMenus(*d.Commands, d.Core, d.List).DropDownMenu(pmctGroupByOpenPopupmenu);
    QMenu* menu = tree->BuildMenu(items, nullptr);
    // The menu becomes the tree's owner, so deleting the menu deletes the tree as well. The
    // explicit hide keeps the tree from appearing as a child when the menu is shown.
    tree->setParent(menu);
    tree->hide();
    // Lets the menu be shown and laid out for the picture without a window appearing on the
    // screen.
    menu->setAttribute(Qt::WA_DontShowOnScreen);
    return menu;
}

// Each entry builds its widget only when its function is called, and each call makes a new demo.
// The menus pass an empty QSize, as they have no fixed page size.
std::vector<THLGalleryEntry> TodoEntries() {
    return {{"list_tasks_users", QSize(1280, 420), [] { return Tree(Demo(hlgbtdUser, false)); }},
            {"list_tasks_projects", QSize(1280, 460), [] { return Tree(Demo(hlgbtdProject, true)); }},
            {"list_tasks_chart", QSize(1280, 420), [] { return TodoListWithChart(); }},
            {"menu_tasks_context", QSize(), [] { return TodoMenu(0); }},
            {"menu_tasks_state_cell", QSize(), [] { return TodoMenu(1); }},
            {"menu_tasks_groupby", QSize(), [] { return TodoMenu(2); }}};
}

// Constructed with the other static objects of the program; it gets the function itself and not a
// finished list of entries.
const THLGalleryPages pages(&TodoEntries);

} // namespace

} // namespace hl
