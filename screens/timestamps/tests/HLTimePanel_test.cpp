// The time panel and the power-off at program end: no program of this system registers a panel or sets the flag,
// so every routine returns at once, the punch clock's refresh finds no panel and the program end powers nothing off.
#include "screens/timestamps/HLPowerOff.h"
#include "screens/timestamps/HLTimePanel.h"

#include <gtest/gtest.h>

namespace hl {

TEST(HLTimePanel, NoPanelIsRegistered) {
    EXPECT_EQ(frmTimePanel(), nullptr);
}

TEST(HLTimePanel, EveryRoutineReturnsWithoutAPanelForEveryEdgeAndForce) {
    for (const bool force : {false, true}) {
        RefreshTimePanel(frmTimePanel(), force);
        TimePanelRefreshAll(frmTimePanel(), force);
        for (const int edge : {0, 1, 2, 3}) TimePanelCreateAppbar(frmTimePanel(), edge, force);
    }
    TimePanelRemoveAppbar(frmTimePanel());
    EXPECT_EQ(frmTimePanel(), nullptr);
}

TEST(HLPowerOff, TheProgramEndNeverPowersOff) {
    EXPECT_FALSE(HLPowerOffAtProgramEnd());
    EXPECT_FALSE(HLPowerOffFinalize());
    EXPECT_FALSE(HLPowerOffFinalize());
    EXPECT_FALSE(HLPowerOffAtProgramEnd());
}

} // namespace hl
