#pragma once
// The types of the list views beside the shared ones of core/HLIncludesEnums.h: the default options, the font
// scales, the check states of the nodes and the command numbers that belong to the list base. Plain C++; the widgets
// are in ui/lists/widgets/.
#include "core/HLIncludesEnums.h"

#include <cstdint>

namespace hl {

// Header and list menus, toolbar, context menu, preset views, alternating colours, single-column auto size and
// blinking icons. The options, the visibility modes and the reading phases are the shared list-view types of
// core/HLIncludesEnums.h.
inline constexpr TqdHLTreeOptions kHLDefaultTreeOptions = TqdHLTreeOptions::FromBits(491551);

enum TqdHLTreeFontScale : std::uint8_t { hlfsSmall, hlfsDefault, hlfsLarge, hlfsBig };

// The check states of a node; the pressed states are the disabled marks.
enum TqdHLCheckState : std::uint8_t {
    csUncheckedNormal,
    csUncheckedPressed,
    csCheckedNormal,
    csCheckedPressed,
    csMixedNormal,
    csMixedPressed,
};

// The configuration and visibility commands of the list base.
enum THLTreeCommandId : int {
    hlcmdViews = 200,
    hlcmdSaveViewAs = 201,
    hlcmdSwitchView = 202,
    hlcmdDeleteView = 203,
    hlcmdResetSettings = 204,
    hlcmdShowLegend = 205,
    hlcmdToggleCaptions = 206,
    hlcmdToggleButton = 207,
    hlcmdShowAllButtons = 208,
    hlcmdPrintView = 209,
    hlcmdOpenInWindow = 210,
    hlcmdToggleFilterToolbar = 211,
    hlcmdToggleQuickEntry = 212,
    hlcmdWriteColumnTitles = 213,
    hlcmdToggleViewsToolbar = 214,
    hlcmdToggleColumn = 215,
    hlcmdToggleSearchField = 216,
    hlcmdVisibility = 300,
    hlcmdVisibilityAll = 301,
    hlcmdVisibilityWorkgroup = 302,
    hlcmdVisibilityOwn = 303,
    hlcmdHelp = 304,
    hlcmdVisibilityInChargeOfProject = 305,
    hlcmdVisibilityInChargeOfWorkgroup = 306,
    hlcmdVisibilityInChargeOfEmployee = 307,
};

// The visibility mode a command 301..303, 305..307 selects; hlvmNotInitialized for every other command.
TqdHLVisibilityMode HLVisibilityModeOfCommand(int command);

} // namespace hl
