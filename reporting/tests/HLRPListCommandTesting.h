#pragma once
// The commands table of a report list as the tests look at it without a widget: whether a command's button and
// the separator in front of a command would show.
#include "ui/lists/HLFuncsTreeList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hl::test::reporting {

// The command's toolbar button passes its rules; false for a command the table does not hold.
inline bool CommandShown(const TqdHLListCore& core, int command) {
    const THLListCommand* c = core.FindCommand(command);
    return c && core.CommandVisible(*c);
}

// The separator directly in front of the command in the table passes its rule; false when there is none.
inline bool SeparatorBeforeShown(const TqdHLListCore& core, int command) {
    const THLListCommands& commands = core.Commands;
    for (std::size_t i = 1; i < commands.size(); ++i)
        if (commands[i].Id == command && commands[i - 1].Style == hlcsSeparator)
            return !commands[i - 1].Visible || commands[i - 1].Visible(core);
    return false;
}

// A button as the list's options and the user's rights make it show: the option set (or none: -1) and the one
// right the user lacks (or none: empty).
struct TButtonCase {
    int Command;
    int Option;
    std::string MissingRight;
    bool Shown;
};
// Tries each case on the core's options as they were; rights is how the list is given the user's rights.
inline void ExpectButtons(TqdHLListCore& core,
                          const std::function<void(std::function<bool(const std::string&)>)>& rights,
                          const std::vector<TButtonCase>& cases) {
    const TqdHLTreeOptions options = core.Options;
    for (const TButtonCase& c : cases) {
        core.Options = options;
        if (c.Option >= 0) core.Options.Include(static_cast<TqdHLTreeOption>(c.Option));
        rights([missing = c.MissingRight](const std::string& right) { return right != missing; });
        EXPECT_EQ(CommandShown(core, c.Command), c.Shown) << c.Command << " " << c.Option << " " << c.MissingRight;
    }
    core.Options = options;
}

} // namespace hl::test::reporting
