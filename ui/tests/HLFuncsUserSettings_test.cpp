// labels: unit
#include "ui/HLFuncsUserSettings.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// The separate keys of a column are joined into one value: visibility, width and, if present,
// position. Column 1 with 0, 120 and 3 becomes 0;120;3, while column 0 has no position and ends
// after the width. The old keys are removed, and a section without the TreeOptions_ prefix keeps
// its own.
TEST(HLFuncsUserSettings, TreeOptionsColumnsAreConverted) {
    TqdMemIniFile params;
    params.WriteString("TreeOptions_Projects", "ColWidth0", "80");
    params.WriteString("TreeOptions_Projects", "ColVisible0", "1");
    params.WriteString("TreeOptions_Projects", "ColWidth1", "120");
    params.WriteString("TreeOptions_Projects", "ColVisible1", "0");
    params.WriteString("TreeOptions_Projects", "ColPos1", "3");
    params.WriteString("TreeOptions_Clients", "Col0", "1;50"); // already converted: left alone
    params.WriteString("Other", "ColWidth0", "80");
    HLConvertTreeOptionsColumnsIn(params);
    EXPECT_EQ(params.ReadString("TreeOptions_Projects", "Col0", ""), "1;80");
    EXPECT_EQ(params.ReadString("TreeOptions_Projects", "Col1", ""), "0;120;3");
    EXPECT_FALSE(params.ValueExists("TreeOptions_Projects", "ColWidth0"));
    EXPECT_FALSE(params.ValueExists("TreeOptions_Projects", "ColVisible0"));
    EXPECT_FALSE(params.ValueExists("TreeOptions_Projects", "ColPos1"));
    EXPECT_EQ(params.ReadString("TreeOptions_Clients", "Col0", ""), "1;50");
    EXPECT_TRUE(params.ValueExists("Other", "ColWidth0"));
}

// Window sections are found with Frm at the start as well as frm at the end of the name. General
// stays, and the two DontShow sections go only with the second call.
TEST(HLFuncsUserSettings, SectionsCleared) {
    TqdMemIniFile params;
    params.WriteString("FrmMainPC1", "width", "800");
    params.WriteString("dlgProjectfrm", "x", "1");
    params.WriteString("General", "x", "1");
    params.WriteString("DontShowGUIDS", "{A}", "1");
    params.WriteString("DontShowButtons", "{A}", "6");
    HLClearWindowSections(params);
    EXPECT_FALSE(params.ValueExists("FrmMainPC1", "width"));
    EXPECT_FALSE(params.ValueExists("dlgProjectfrm", "x"));
    EXPECT_TRUE(params.ValueExists("General", "x"));
    HLClearDontShowSections(params);
    EXPECT_FALSE(params.ValueExists("DontShowGUIDS", "{A}"));
    EXPECT_FALSE(params.ValueExists("DontShowButtons", "{A}"));
}

// A context without a user and a null context both have to give false.
TEST(HLFuncsUserSettings, NobodyActs) {
    const THLDesktopContext nobody;
    EXPECT_FALSE(HLConvertTreeOptionsColumns(&nobody));
    EXPECT_FALSE(HLConvertTreeOptionsColumns(nullptr));
    EXPECT_FALSE(HLResetUserWindowSettings(nullptr, &nobody, "{1}", nullptr));
    EXPECT_FALSE(HLResetUserDontShowSettings(nullptr, &nobody, ""));
}

// Rectangles are left, top, width and height. A centred window of 1340 by 750 in 1920 by 1040
// starts at 290 and 145. In the small area it shrinks to 994 by 500, leaving 15 at each side and
// 50 above and below.
TEST(HLFuncsUserSettings, MainWindowPlaces) {
    const THLRect area{0, 0, 1920, 1040}, small{0, 0, 1024, 600}, primary{0, 0, 1920, 1080};
    const THLRect current{5, 5, 300, 200};
    struct Case {
        const char* name;
        THLRect area;
        bool known;
        THLRect placed;
    } cases[] = {
        {"TfrmTimepanel", area, true, {810, 0, 300, 200}},
        {"TfrmToDoList", area, true, {1620, 0, 300, 200}},
        {"TfrmWTPunchClock", area, true, {1620, 0, 300, 200}},
        {"TfrmProjectmanager", area, true, {290, 145, 1340, 750}},
        {"TfrmProjectmanager", small, true, {15, 50, 994, 500}},
        {"TfrmInvoicemanager", area, true, {448, 145, 1024, 750}},
        {"TfrmReporting", area, true, {448, 120, 1024, 800}},
        {"TfrmMain", area, false, {}},
    };
    for (const Case& c : cases) {
        THLRect placed;
        EXPECT_EQ(HLMainWindowPlace(c.name, c.area, primary, current, nullptr, placed), c.known) << c.name;
        if (c.known) {
            EXPECT_EQ(placed, c.placed) << c.name;
        }
    }
    THLRect placed;
    // The optional neighbour shifts the result: the favourites start below the to-do window, at 0
    // + 400, and the reporting window stands 20 to the right of and below the manager.
    const THLRect todo{1620, 0, 300, 400};
    ASSERT_TRUE(HLMainWindowPlace("TfrmFavorites", area, primary, current, &todo, placed));
    EXPECT_EQ(placed.Top, 400);
    const THLRect manager{290, 145, 1340, 750};
    ASSERT_TRUE(HLMainWindowPlace("TfrmReporting", area, primary, current, &manager, placed));
    EXPECT_EQ(placed.Left, 310);
    EXPECT_EQ(placed.Top, 165);
}

} // namespace
} // namespace hl
