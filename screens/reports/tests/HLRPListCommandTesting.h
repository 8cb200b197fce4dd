#pragma once
// The commands table of a report list as the tests look at it without a widget: whether a command's button and
// the separator in front of a command would show.
#include "screens/reports/HLRPListMenus.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Ctrl+P by the list's rules: on a read-only list or without one right the user lacks (or none: empty), whether
// the key printed (the print command ran once).
struct TPrintKeyCase {
    bool ReadOnly;
    std::string MissingRight;
    bool Prints;
};
// Tries each case with the print command's run counted; afterwards the button prints on the read-only list with
// every right. The cases need a list with a summed row.
inline void ExpectPrintKey(TqdHLListCore& core, int printCommand,
                           const std::function<void(std::function<bool(const std::string&)>)>& rights,
                           const std::vector<TPrintKeyCase>& cases) {
    const auto print = std::find_if(core.Commands.begin(), core.Commands.end(),
                                    [printCommand](const THLListCommand& c) { return c.Id == printCommand; });
    ASSERT_NE(print, core.Commands.end());
    int printed = 0;
    print->Run = [&printed](TqdHLListCore&, const THLListCommand&, const std::string&) { ++printed; };
    for (const TPrintKeyCase& c : cases) {
        core.ReadOnly = c.ReadOnly;
        rights([missing = c.MissingRight](const std::string& right) { return right != missing; });
        printed = 0;
        EXPECT_EQ(HLReportListPrintKey(core, printCommand), c.Prints) << c.ReadOnly << " " << c.MissingRight;
        EXPECT_EQ(printed, c.Prints ? 1 : 0) << c.ReadOnly << " " << c.MissingRight;
    }
    core.ReadOnly = true;
    rights([](const std::string&) { return true; });
    printed = 0;
    core.ExecuteCommand(printCommand); // the button
    EXPECT_EQ(printed, 1);
    core.ReadOnly = false;
}

// The chart button is shown either way and enabled only while link(true) has linked a chart.
inline void ExpectChartButtonFollowsTheLink(const TqdHLListCore& core, int chartCommand,
                                            const std::function<void(bool)>& link) {
    const THLListCommand* chart = core.FindCommand(chartCommand);
    ASSERT_TRUE(chart);
    for (const bool linked : {false, true}) {
        link(linked);
        EXPECT_EQ(core.CommandEnabled(*chart), linked);
        EXPECT_TRUE(core.CommandVisible(*chart)) << "shown either way";
    }
}

} // namespace hl::test::reporting
