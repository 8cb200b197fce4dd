// The task list's menus without a database: the columns the column chooser lists by list kind, options and rights
// (the subject listed but not to be switched off), as the list core's column menu shows them; the texts of the
// estimate items.
#include "screens/tasks/HLTodoMenus.h"

#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

// Each case gets its own context and list, so rights or options set for one case cannot carry over
// to the next. The second half feeds three columns into a list core and reads them back from the
// finished menu, which also covers the way from the chooser's rules to the menu items.
TEST(TodoMenus, ColumnChooserListsTheColumnsOfTheListAndRights) {
    const struct {
        const char* Name;
        bool Templates;
        THLRightSet Rights;
        int Column;
        bool Listed;
    } cases[] = {
        {"subject", false, {}, vtcSubject, true},
        {"package in a task list", false, {}, vtcTodoGroup, false},
        {"package in the template list", true, {}, vtcTodoGroup, true},
        {"state in the template list", true, {}, vtcTaskstate, false},
        {"start/stop without the right", false, {}, vtcActions, false},
        {"start/stop with it", false, {hlrights::StartTodos}, vtcActions, true},
        {"estimate without the right", false, {}, vtcMinutesEstimated, false},
        {"estimate with it", false, {hlrights::ViewEstimates}, vtcMinutesEstimated, true},
        {"needed with the sums", false, {hlrights::TimeSumsVisible}, vtcMinutesNeeded, true},
        {"left needs both", false, {hlrights::TimeSumsVisible}, vtcMinutesLeft, false},
        {"left with both", false, {hlrights::TimeSumsVisible, hlrights::ViewEstimates}, vtcMinutesLeft, true},
    };
    // The rights go into the context before the list receives it, and the template option is set
    // before the query, because the answer depends on both. With TimeSumsVisible alone
    // vtcMinutesLeft is not listed; adding ViewEstimates lists it.
    for (const auto& c : cases) {
        auto context = std::make_shared<THLDesktopContext>();
        context->User.Context().Rights = c.Rights;
        TqdHLTreeTodoBase list;
        list.Env.Context = context;
        if (c.Templates) list.OptionsExt.Include(hloeShowTemplatesOnly);
        EXPECT_EQ(HLTodoColumnListed(list, c.Column, "Spalte"), c.Listed) << c.Name;
    }
    TqdHLTreeTodoBase list;
    list.Env.Context = std::make_shared<THLDesktopContext>();
    // An empty caption is enough to keep a column out of the chooser.
    EXPECT_FALSE(HLTodoColumnListed(list, vtcUserdefined1, "")) << "no caption";
    EXPECT_FALSE(HLTodoColumnCanHide(vtcSubject));
    EXPECT_TRUE(HLTodoColumnCanHide(vtcPriority));

    // The core's column menu: the package column is not offered, the shown subject cannot be switched off.
    TqdHLListCore core;
    // The package column is deliberately among the available ones: this list does not show
    // templates, so the menu has to drop it by itself.
    list.ColumnsAvailable = {hltcSubject, hltcPriority, hltcTodoGroup};
    THLTodoListBinding binding(core, list);
    THLTodoListCommands commands(core, list);
    core.Initialize(0);
    std::vector<std::string> shown;
    for (const THLMenuItem& item : core.BuildViewsMenu())
        if (item.Caption == "Spalten ein/ausblenden")
            for (const THLMenuItem& column : item.Items) {
                // String1 carries the column number as text, hence the comparison through
                // std::to_string.
                if (column.String1 == std::to_string(vtcTodoGroup)) ADD_FAILURE() << "package column listed";
                if (column.String1 == std::to_string(vtcSubject)) {
                    EXPECT_FALSE(column.Enabled);
                }
                if (column.String1 == std::to_string(vtcPriority)) {
                    EXPECT_TRUE(column.Enabled);
                }
                shown.push_back(column.String1);
            }
    // If the submenu were missing or its caption changed, the loops above would run no check at
    // all and the test would pass; this line turns that into a failure.
    EXPECT_FALSE(shown.empty());
}

// Full hours switch the unit: 45 stays in minutes, 60 becomes 1 and 480 becomes 8 hours. The
// plural word is used for 1 as well.
TEST(TodoMenus, EstimateItemTexts) {
    const struct {
        int Minutes;
        const char* Text;
    } cases[] = {{0, "0 Minuten"}, {45, "45 Minuten"}, {60, "1 Stunden"}, {480, "8 Stunden"}};
    for (const auto& c : cases) EXPECT_EQ(HLTodoMinutesItemText(c.Minutes), c.Text);
}

} // namespace

} // namespace hl
