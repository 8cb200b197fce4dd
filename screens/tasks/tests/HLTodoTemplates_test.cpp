// The task template list's settings and fixed columns, and the template picker's rules: what shows, the list's
// filters before a read, the choice of a focused row and the OK button.
#include "screens/tasks/HLTodoTemplates.h"

#include "core/HLFuncsPassword.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/tasks/HLTreeTodo.h"
#include "screens/tasks/tests/HLTodoTestRows.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

// Two different numbers, so the picker's result tells whether the task's or the package's was
// taken.
const std::string kTemplate = "{7A3E2B10-0000-4000-8000-000000000001}",
                  kPackage = "{7A3E2B10-0000-4000-8000-000000000002}";

// The first half checks the list's settings up to the SQL they lead to; the second applies the
// fixed columns to a core with a header.
TEST(TodoTemplates, ListSettingsAndFixedColumns) {
    TqdHLTreeTodoBase list;
    list.Env.Context = std::make_shared<THLDesktopContext>();
    HLTodoTemplatesSetup(list);
    EXPECT_TRUE(list.OptionsExt.Contains(hloeShowTemplatesOnly));
    EXPECT_FALSE(list.nt);
    EXPECT_EQ(list.GroupBy, hlgbtdTodoGroup);
    EXPECT_TRUE(list.GroupByCategory);
    EXPECT_TRUE(list.ColumnsAvailable.Contains(hltcTodoGroup));
    EXPECT_FALSE(list.ColumnsAvailable.Contains(hltcProjectname));
    EXPECT_NE(list.BuildSQL().SQL.find("t.istemplate = 1"), std::string::npos);

    // Declared before the core, which keeps a plain pointer to it, so the store outlives the core.
    TqdMemIniFile store;
    TqdHLListCore core;
    core.Store = &store;
    core.SetTreeGUID(kHLTodoTemplatePickerTreeGUID);
    // The binding comes before CreateHeader so that the header is created with the core already
    // tied to this list's columns.
    THLTodoListBinding binding(core, list);
    core.CreateHeader();
    // One column that must be hidden is shown and one that must be shown is hidden, so the fix has
    // to work in both directions.
    core.SetColumnVisible(vtcTodoNumber, true); // as a stored layout might have it
    core.SetColumnVisible(vtcSubject, false);
    HLTodoTemplatesFixColumns(core);
    for (int c : {vtcCategory, vtcTodoGroup, vtcSubject}) EXPECT_TRUE(core.Columns()[c].Visible) << c;
    for (int c : {vtcTodoNumber, vtcDateDone, vtcDateDue, vtcDateStart, vtcTaskstate, vtcTaskstateComment, vtcProgress,
                  vtcMinutesNeeded, vtcProject, vtcCreator})
        EXPECT_FALSE(core.Columns()[c].Visible) << c;
}

// The same list goes through several BeforeRead calls, each building on the state the last one
// left; moving a step changes what the later ones prove.
TEST(TodoTemplates, PickerRules) {
    THLTodoTemplatePicker picker;
    EXPECT_FALSE(picker.UserVisible());
    EXPECT_FALSE(picker.ProjectVisible());
    TqdHLTreeTodoBase list;
    list.FilterUser_Nr = "kept";
    picker.FilterCategory_nr = "{C}";
    picker.BeforeRead(list, "Abnahme", "{U}");
    EXPECT_EQ(list.FilterText, "Abnahme");
    EXPECT_EQ(list.FilterState, hlfstdAll);
    EXPECT_EQ(list.FilterUser_Nr, "kept") << "without the user picker the user filter is not touched";
    // Overwrites what the first call may have set from the picker's category, to show that a later
    // read does not put it back.
    list.FilterCategory_Nr = "{chosen}";
    picker.BeforeRead(list, "Abnahme", "{U}");
    EXPECT_EQ(list.FilterCategory_Nr, "{chosen}") << "the category chosen in the list's toolbar stays";
    // Once MyUser_nr is set, the filter takes the user passed to the call, "{U}", not the preset
    // "{U0}".
    picker.MyUser_nr = "{U0}";
    picker.BeforeRead(list, "", "{U}");
    EXPECT_EQ(list.FilterUser_Nr, "{U}");

    TTodoRec task = test::TodoTask(kTemplate, "Abnahme");
    TTodoRec package;
    package.Nodetype = nttdTodogroup;
    package.todogroup_nr = kPackage;
    // A copy of the package with the empty GUID, that is, the row for tasks without a package.
    TTodoRec poolPackage = package;
    poolPackage.todogroup_nr = std::string(HLEmptyGuid);
    // With packages allowed, the pool package overwrites the number with the empty GUID but leaves
    // OK disabled, so the number alone does not show whether a choice is valid. A package that may
    // not be chosen and a missing focus leave the old number.
    const struct {
        const TTodoRec* Focused;
        bool Packages, Ok;
        std::string Chosen;
    } cases[] = {
        {&task, false, true, kTemplate},    {&package, false, false, "{before}"},
        {&package, true, true, kPackage},   {&poolPackage, true, false, std::string(HLEmptyGuid)},
        {nullptr, true, false, "{before}"},
    };
    for (const auto& c : cases) {
        picker.myCanSelectTodoGroups = c.Packages;
        // Reset for each case, so that "{before}" in the result proves the selection left the
        // number alone.
        picker.mytodo_nr = "{before}";
        picker.SelectionChanged(c.Focused);
        EXPECT_EQ(picker.OkEnabled(c.Focused), c.Ok) << c.Chosen;
        EXPECT_EQ(picker.mytodo_nr, c.Chosen);
    }
}

} // namespace

} // namespace hl
