#pragma once
// The outputs of a time-entry list on its widget: the pie in a chart control beside the list, the status beyond
// the list core's own (the hint of the selection sums, the tree lines, the width of the date column, whether the
// chart shows), the workbook export and the clipboard text.
#include "screens/timestamps/HLTimestampsCommands.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

namespace hl {

class TqdHLChart;

// Fills the seams of the outputs (after HLTimestampsConnectWidget, whose status refresh it extends). The chart may
// be null (no pie); the commands, the list, the tree and the chart must outlive each other's use.
void HLTimestampsConnectOutputs(TqdHLTreeTimestampsCommands& commands, TqdHLTreeTimestampsBase& list,
                                TqdHLCustomTree& tree, TqdHLChart* chart = nullptr);

} // namespace hl
