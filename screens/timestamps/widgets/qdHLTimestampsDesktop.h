#pragma once
// The commands of a time-entry list on its widget: the input dialogs, the clipboard, the drop-down buttons, the
// status of the widget, opening addresses and files. The list is read again through the core; every other change
// of its rows reaches the widget's model row by row, and the widget shows its state after each command.
#include "screens/timestamps/HLTimestampsCommands.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

namespace hl {

// Fills the seams that the widget answers (the others stay as they are) and the commands table. The commands and
// the widget must outlive each other's use.
void HLTimestampsConnectWidget(TqdHLTreeTimestampsCommands& commands, TqdHLCustomTree& tree);

} // namespace hl
