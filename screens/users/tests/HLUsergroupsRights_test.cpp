// Which rights the switched-on modules offer.
#include "screens/users/HLUsergroupsRights.h"

#include "screens/users/HLUsergroupsCommands.h"

#include "data/HLDBRightNames.h"

#include <gtest/gtest.h>

#include <functional>

namespace hl {
namespace {

// Each row takes a default THLRightsModules, turns off at most two settings and asks for a single
// right, so a row stands for the defaults plus its own change. Pairs of rows with the same setting
// show both sides: with Clients off, NewClient goes but NewTodo is still offered.
TEST(UsergroupsRights, RightsOfActiveModules) {
    using M = THLRightsModules;
    const struct {
        const char* Name;
        // Empty for the rows that test the defaults as they are.
        std::function<void(M&)> Set;
        const char* Right;
        bool Expected;
    } cases[] = {
        {"every module on", {}, hlrights::NewClient, true},
        {"clients off", [](M& m) { m.Clients = false; }, hlrights::NewClient, false},
        {"clients off, another right", [](M& m) { m.Clients = false; }, hlrights::NewTodo, true},
        {"tasks off", [](M& m) { m.Todo = false; }, hlrights::NewTodo, false},
        {"reminders off", [](M& m) { m.Reminders = false; }, hlrights::NewReminder, false},
        {"invoices off", [](M& m) { m.Invoices = false; }, hlrights::NewInvoice, false},
        {"no workgroups", [](M& m) { m.WorkgroupMode = hlwmOff; }, hlrights::ViewWorkgroups, false},
        {"workgroups module off", [](M& m) { m.Workgroups = false; }, "{85A43101-D60E-4B08-A996-ABC35DB9455E}", false},
        {"no workgroups, assignments on", [](M& m) { m.WorkgroupMode = hlwmOff; }, hlrights::SeeProjectsOfCompany,
         true},
        {"no workgroups, no assignments",
         [](M& m) {
             // Turning off the workgroup mode alone leaves SeeProjectsOfCompany on offer, as the
             // row before shows; here the project assignments go too, and only then is the right
             // gone.
             m.WorkgroupMode = hlwmOff;
             m.UseProjectAssignments = false;
         },
         hlrights::SeeProjectsOfCompany, false},
        {"work time off", [](M& m) { m.Worktime = false; }, hlrights::PunchClock, false},
        {"work time only", [](M& m) { m.Projecttime = false; }, hlrights::NewTodo, false},
        {"work time only, a work-time right", [](M& m) { m.Projecttime = false; }, hlrights::PunchClock, true},
        {"with work time", {}, "{3399B6F9-4C15-4609-9CC7-37D4C80404B2}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        M m;
        // Calling an empty std::function throws, so rows without a change must skip the call.
        if (c.Set) c.Set(m);
        EXPECT_EQ(IsRightOfActiveModule(c.Right, m), c.Expected);
    }
}

// The display filter's menu: the states with the current one ticked, the work-time items only with that module.
TEST(UsergroupsMenus, FilterStateMenu) {
    TqdHLListCore core;
    THLUsergroupsList list(core);
    THLUsergroupsCommands commands(core, list, std::make_shared<THLDesktopContext>());
    // Set after the commands object was built, so the tick on the web entry shows that the menu
    // reads the list's state when it is built.
    list.FilterState = hlfsugWebOnly;
    // Builds the menu anew on each call, so the later changes to list.Modules show up in the next
    // result.
    const auto captions = [&commands] {
        std::vector<std::string> out;
        for (const THLMenuItem& i : commands.BuildPopupMenuFilterState())
            out.push_back(i.Caption + (i.Checked ? " *" : ""));
        return out;
    };
    EXPECT_EQ(captions(),
              (std::vector<std::string>{"Anzeigefilter", "-", "Alle Anzeigen", "-", "Nur zugewiesene Rechte",
                                        "Nur noch nicht zugewiesene Rechte", "-", "Nur Rechte für Android",
                                        "Nur Rechte für Web *", "Nur Rechte für Projektzeiterfassung",
                                        "Nur Rechte für Arbeitszeiterfassung", "Nur Sichtbarkeitsrechte"}));
    // Index 9 held the project-time entry; without it the work-time entry moves up from 10 to 9.
    list.Modules.Projecttime = false;
    EXPECT_EQ(captions()[9], "Nur Rechte für Arbeitszeiterfassung");
    // Project time is still off here, so both entries are missing and the visibility entry has
    // moved from 11 to 9.
    list.Modules.Worktime = false;
    EXPECT_EQ(captions()[9], "Nur Sichtbarkeitsrechte");
    // The categories: 1 and 3 to 19, by name.
    const THLMenuItems categories = commands.BuildPopupMenuCategories();
    // Category 1 plus 3 to 19 makes 1 + 17 = 18 entries; the other four come on top of them.
    EXPECT_EQ(categories.size(), 2U + 2U + 18U);
    for (const THLMenuItem& i : categories) EXPECT_NE(i.String1, "2");
}

} // namespace
} // namespace hl
