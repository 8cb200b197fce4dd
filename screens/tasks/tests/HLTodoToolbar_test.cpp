// The task list's toolbar: the buttons in their order with the named separators, the faces that follow the filters
// and the grouping, the columns' layout and the tree buttons after a refresh.
#include "screens/tasks/HLTodoToolbar.h"

#include "screens/tasks/HLTodoCommands.h"
#include "screens/tasks/HLTodoRows.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hl {

namespace {

// Returns a reference to the first command with the id. It points into the list passed in, so that
// list has to outlive it, and the id has to be in the list.
const THLListCommand& Command(const THLListCommands& commands, int id) {
    const auto it = std::ranges::find_if(commands, [id](const THLListCommand& c) { return c.Id == id; });
    EXPECT_NE(it, commands.end()) << id;
    return *it;
}

// The buttons by number and the separators by name, left to right.
std::string Outline(const THLListCommands& commands, const TqdHLListCore* core = nullptr) {
    std::string text;
    for (const THLListCommand& c : commands) {
        // Without a core everything is listed, hidden or not. With one, a command is left out only
        // if it has a Visible rule and the rule says no.
        if (core && c.Visible && !c.Visible(*core)) continue;
        // A separator carries its name in Hint. The suffix f marks a place on the filter bar, so
        // 78f is button 78 there and a plain 78 is on the main toolbar.
        text +=
            (c.Style == hlcsSeparator ? c.Hint : std::to_string(c.Id)) + (c.Places == hlcpFilterToolbar ? "f " : " ");
    }
    return text;
}

TEST(TodoToolbar, ButtonsAndSeparatorsInTheirOrder) {
    TqdHLTreeTodoBase list;
    const THLListCommands main = HLTodoToolbarCommands(list, false, nullptr, nullptr);
    EXPECT_EQ(Outline(main), "2 4 3 5 sepTodogroup 99 134 sepRefresh 10 sepChart 38 sepStart 123 127 9 sepCollapse 74 "
                             "73 sepExport 100 sepOutlook 71 69 70 sepFilter 78 39 121 119 120 20 67 ");
    // With a filter bar the filter buttons go there, without their separator.
    const THLListCommands bar = HLTodoToolbarCommands(list, true, nullptr, nullptr);
    // Only the tail from sepOutlook on is compared, because the filter bar changes nothing else
    // that matters here: the same seven filter buttons follow in the same order, now with the
    // suffix and without sepFilter.
    EXPECT_EQ(Outline(bar).substr(Outline(bar).find("sepOutlook")),
              "sepOutlook 71 69 70 78f 39f 121f 119f 120f 20f 67f ");
    EXPECT_EQ(Command(main, pmctPrint).Style, hlcsDropDown);
    EXPECT_EQ(Command(main, pmctPreviewSwitch).Style, hlcsCheck);
    EXPECT_EQ(Command(main, pmctMarkActiveTodoAsDone).Hint, "Laufende Aufgabe als erledigt kennzeichnen");

    // A separator shows with any of its buttons; the rules are the list's.
    TqdHLListCore core;
    // One button each is left of the first group, of sepStart and of sepExport. The outline
    // therefore has to drop the other separators, whose buttons are all hidden.
    const auto visible = [](int id) { return id == pmctStopTodo || id == pmctNew || id == pmctExportToExcel; };
    std::vector<int> asked;
    const THLListCommands ruled = HLTodoToolbarCommands(
        list, false,
        [&asked](int id) {
            // Records each question to the rule, so that the test can see when the rule is asked
            // and not only what it answers.
            asked.push_back(id);
            return id != pmctDelete;
        },
        visible);
    EXPECT_EQ(Outline(ruled, &core), "2 sepStart 127 sepExport 100 ");
    EXPECT_FALSE(Command(ruled, pmctDelete).Enabled(core));
    EXPECT_TRUE(Command(ruled, pmctEdit).Enabled(core));
    // Exactly two questions, in the order of the two Enabled calls: neither building the commands
    // nor checking their visibility may ask the rule. It is asked anew when a button's state is
    // needed.
    EXPECT_EQ(asked, (std::vector<int>{pmctDelete, pmctEdit}));
    EXPECT_EQ(HLTodoSeparatorCommands("sepStart"),
              (std::vector<int>{pmctStartTodo, pmctStopTodo, pmctMarkActiveTodoAsDone}));
    // An unknown separator name gives an empty list of buttons, not an error.
    EXPECT_TRUE(HLTodoSeparatorCommands("sepNone").empty());
}

TEST(TodoToolbar, FacesFollowTheList) {
    const struct {
        const char* Name;
        std::function<void(TqdHLTreeTodoBase&)> Set;
        int Command;
        std::string Text;
        int Image;
    } cases[] = {
        {"no grouping", nullptr, pmctGroupByOpenPopupmenu, "Gruppierung", 65},
        {"by user", [](auto& l) { l.GroupBy = hlgbtdUser; }, pmctGroupByOpenPopupmenu, "G:Bearbeiter", 106},
        {"by category alone", [](auto& l) { l.GroupByCategory = true; }, pmctGroupByOpenPopupmenu, "G:Kategorie", 106},
        {"no record limit", nullptr, pmctFilterRecordLimitOpenPopupMenu, "< Alle >", 315},
        {"a record limit", [](auto& l) { l.LimitRecordCount = 250; }, pmctFilterRecordLimitOpenPopupMenu, "Anzahl: 250",
         323},
        {"no priority filter", nullptr, pmctFilterPriorityOpenPopupMenu, "Priorität", 105},
        {"a priority filter", [](auto& l) { l.FilterPriority.Include(hlpriHigh); }, pmctFilterPriorityOpenPopupMenu,
         "Priorität", 122},
        {"no category filter", nullptr, pmctFilterCategoryOpenPopupMenu, "Kategorie", 99},
        {"a category filter", [](auto& l) { l.FilterCategory_Nr = "{C}"; }, pmctFilterCategoryOpenPopupMenu,
         "Kategorie", 121},
        {"all tasks", [](auto& l) { l.FilterState = hlfstdAll; }, pmctFilterOpenPopupmenu, "Anzeigefilter", 35},
        {"open tasks", nullptr, pmctFilterOpenPopupmenu, "Anzeigefilter", 110},
        {"done tasks", [](auto& l) { l.FilterState = hlfstdDone; }, pmctFilterOpenPopupmenu, "Anzeigefilter", 124},
        {"no pool filter", nullptr, pmctFilterTaskPoolToggle, "Allg. Aufgabenpool", 100},
        {"the pool only", [](auto& l) { l.FilterTaskPool = hlftpOnly; }, pmctFilterTaskPoolToggle, "Allg. Aufgabenpool",
         120},
        {"no state filter", nullptr, pmctFilterTaskstateOpenPopupMenu, "Status", 35},
        {"state filter of all", [](auto& l) { l.FilterStatus.Include(30); }, pmctFilterTaskstateOpenPopupMenu, "Status",
         35},
        {"a state filter", [](auto& l) { l.FilterStatus.Include(2); }, pmctFilterTaskstateOpenPopupMenu, "Status", 124},
        {"new task", nullptr, pmctNew, "Neue Aufgabe", 0},
        {"new template", [](auto& l) { l.OptionsExt.Include(hloeShowTemplatesOnly); }, pmctNew, "Neu", 0},
    };
    for (const auto& c : cases) {
        // A new list for each case keeps one case's filter out of the next. Cases without Set
        // check the defaults: "open tasks" sets nothing and still expects image 110, so a new list
        // shows open tasks.
        TqdHLTreeTodoBase list;
        if (c.Set) c.Set(list);
        // The commands are built after Set, so the texts and images have to be right from the
        // start, without a call of HLTodoButtonFaces.
        const THLListCommands commands = HLTodoToolbarCommands(list, true, nullptr, nullptr);
        EXPECT_EQ(Command(commands, c.Command).Text, c.Text) << c.Name;
        // Often the image alone tells that a filter is on: with a priority filter the text stays
        // "Priorität" while the image goes from 105 to 122. A state filter holding 30 keeps image
        // 35, as if there were none; one holding 2 gets 124.
        EXPECT_EQ(Command(commands, c.Command).ImageIndex, c.Image) << c.Name;
    }
}

TEST(TodoToolbar, DownStatesAndTheNewButton) {
    TqdHLTreeTodoBase list;
    // Built once and kept for the whole test. Checked has to follow later changes of the list, so
    // the commands look at the list itself and it has to outlive them.
    THLListCommands commands = HLTodoToolbarCommands(list, true, nullptr, nullptr);
    TqdHLListCore core;
    EXPECT_FALSE(Command(commands, pmctFilterTaskPoolToggle).Checked(core));
    EXPECT_FALSE(Command(commands, pmctPreviewSwitch).Checked(core));
    // The mixed mode counts as down as well, not just the mode that shows the pool alone.
    list.FilterTaskPool = hlftpMixed;
    list.ShowPreviewHint = true;
    EXPECT_TRUE(Command(commands, pmctFilterTaskPoolToggle).Checked(core));
    EXPECT_TRUE(Command(commands, pmctPreviewSwitch).Checked(core));

    const struct {
        TqdHLTreeTodoOptionsExt Options;
        THLCommandStyle Style;
        std::string New, NewHint, EditHint, DeleteHint;
    } cases[] = {
        {{}, hlcsButton, "Neue Aufgabe", "Neue Aufgabe anlegen", "Aufgabe bearbeiten", "Aufgabe löschen"},
        {{hloeUseNewFromTemplate},
         hlcsDropDown,
         "Neue Aufgabe",
         "Neue Aufgabe anlegen",
         "Aufgabe bearbeiten",
         "Aufgabe löschen"},
        {{hloeShowTemplatesOnly, hloeUseNewFromTemplate},
         hlcsButton,
         "Neu",
         "Neue Aufgabenvorlage",
         "Aufgabenvorlage bearbeiten",
         "Aufgabenvorlage löschen"},
    };
    for (const auto& c : cases) {
        // The same list and commands go through all cases, so each call has to undo the one
        // before: the New button turns into a drop-down in the second case and back into a plain
        // button in the third.
        list.OptionsExt = c.Options;
        // Style, text and hints are values stored in the commands, unlike Checked, so they change
        // only when this call writes them again. It has to follow a change of OptionsExt.
        HLTodoButtonFaces(list, commands);
        // The drop-down needs hloeUseNewFromTemplate without hloeShowTemplatesOnly; with both set,
        // the list of templates wins and the button stays plain.
        EXPECT_EQ(Command(commands, pmctNew).Style, c.Style) << c.New;
        EXPECT_EQ(Command(commands, pmctNew).Text, c.New);
        EXPECT_EQ(Command(commands, pmctNew).Hint, c.NewHint);
        EXPECT_EQ(Command(commands, pmctEdit).Hint, c.EditHint);
        EXPECT_EQ(Command(commands, pmctDelete).Hint, c.DeleteHint);
    }
}

TEST(TodoToolbar, ColumnLayout) {
    // column, alignment and width (0: as declared).
    const struct {
        const char* Name;
        std::vector<int> Visible;
        bool Grouped;
        std::vector<std::tuple<int, THLColumnAlignment, int>> Expected;
    } cases[] = {
        {"number first",
         {vtcTodoNumber, vtcTaskstate, vtcProgress, vtcPriority, vtcSubject, vtcActions},
         false,
         {{vtcTodoNumber, hlcaLeft, 60},
          {vtcTaskstate, hlcaCenter, 24},
          {vtcProgress, hlcaCenter, 0},
          {vtcPriority, hlcaCenter, 24},
          {vtcSubject, hlcaLeft, 0},
          {vtcActions, hlcaCenter, 24}}},
        {"number first, grouped", {vtcTodoNumber, vtcSubject}, true, {{vtcTodoNumber, hlcaLeft, 110}}},
        {"status first",
         {vtcTaskstate, vtcPriority},
         false,
         {{vtcTaskstate, hlcaLeft, 44}, {vtcPriority, hlcaCenter, 24}}},
        {"status first, grouped",
         {vtcTaskstate, vtcPriority},
         true,
         {{vtcTaskstate, hlcaLeft, 74}, {vtcPriority, hlcaCenter, 24}}},
        {"priority first, grouped", {vtcPriority, vtcSubject}, true, {{vtcPriority, hlcaLeft, 74}}},
        {"subject first",
         {vtcSubject, vtcTodoNumber, vtcPriority},
         true,
         {{vtcSubject, hlcaLeft, 0}, {vtcTodoNumber, hlcaRight, 60}, {vtcPriority, hlcaCenter, 24}}},
    };
    for (const auto& c : cases) {
        THLTreeColumns columns;
        for (int i = 0; i < kHLTodoColumnCount; ++i) {
            // Every column is added, the hidden ones too, so that a column's number is its index
            // in the vector. Each starts with width 100 and minimum 10, the values expected where
            // the layout leaves a column alone.
            HLAddColumn(columns, "c", 100, 10, -1, std::ranges::find(c.Visible, i) != c.Visible.end());
        }
        // The layout has to find the leading column by Position, since the vector keeps its order
        // by column number. Here that matters for the subject, which would otherwise not be sure
        // to lead.
        columns[static_cast<std::size_t>(c.Visible.front())].Position = -1; // the first listed stands first
        HLTodoColumnLayout(columns, c.Grouped);
        for (const auto& [column, align, width] : c.Expected) {
            const THLTreeColumn& col = columns[static_cast<std::size_t>(column)];
            EXPECT_EQ(col.Alignment, align) << c.Name << " " << column;
            // An expected 0 means untouched: 100 wide, between 10 and 10000. Any other value is
            // width, minimum and maximum at once, which fixes the column. Grouping widens a
            // leading column, the number from 60 to 110 and the status from 44 to 74, but not a
            // leading subject.
            EXPECT_EQ(col.Width, width ? width : 100) << c.Name << " " << column;
            EXPECT_EQ(col.MinWidth, width ? width : 10) << c.Name << " " << column;
            EXPECT_EQ(col.MaxWidth, width ? width : 10000) << c.Name << " " << column;
        }
    }
}

TEST(TodoToolbar, TreeButtonsOnlyWithChildrenOnTop) {
    THLTreeNodes nodes;
    EXPECT_FALSE(HLTodoShowTreeButtons(nodes));
    THLTreeNode* task = nodes.Root().Add({}, "{T}");
    EXPECT_FALSE(HLTodoShowTreeButtons(nodes));
    // A child below a top row is what turns the buttons on; the top row alone, checked just
    // before, does not.
    task->Add({}, "{U}");
    EXPECT_TRUE(HLTodoShowTreeButtons(nodes));
}

} // namespace

} // namespace hl
