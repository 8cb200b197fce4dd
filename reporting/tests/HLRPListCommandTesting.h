#pragma once
// The commands table of a report list as the tests look at it without a widget: whether a command's button and
// the separator in front of a command would show.
#include "ui/lists/HLFuncsTreeList.h"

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

} // namespace hl::test::reporting
