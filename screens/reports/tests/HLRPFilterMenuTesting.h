#pragma once
// The filter buttons of a report list whose menus offer database rows, as the database suites try them: the menu
// of each button lists the expected entry (and not the one it must leave out), choosing it reads the list again to
// the expected minutes, and the menu opened again ticks it.
#include "ui/lists/HLFuncsTreeList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hl::test::reporting {

struct TFilterMenuCase {
    int Button;
    std::string Entry, Absent; // caption prefixes; no absent entry when empty
    int Minutes;
};

inline void ExpectFilterMenus(TqdHLListCore& core, const std::vector<TFilterMenuCase>& cases,
                              const std::function<void()>& clearFilters, const std::function<int()>& minutes) {
    const auto menu = [&core](int button) {
        const THLListCommand* command = core.FindCommand(button);
        return command ? command->Menu(core) : THLMenuItems();
    };
    const auto find = [](const THLMenuItems& items, const std::string& prefix) -> const THLMenuItem* {
        for (const THLMenuItem& item : items)
            if (item.Caption.starts_with(prefix)) return &item;
        return nullptr;
    };
    for (const TFilterMenuCase& c : cases) {
        SCOPED_TRACE(c.Entry);
        clearFilters();
        const THLMenuItems items = menu(c.Button);
        if (!c.Absent.empty()) {
            EXPECT_EQ(find(items, c.Absent), nullptr);
        }
        const THLMenuItem* entry = find(items, c.Entry);
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->Checked);
        core.ExecuteCommand(entry->Command, entry->String1);
        EXPECT_EQ(minutes(), c.Minutes);
        const THLMenuItems itemsAfter = menu(c.Button);
        const THLMenuItem* again = find(itemsAfter, c.Entry);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->Checked);
    }
}

} // namespace hl::test::reporting
