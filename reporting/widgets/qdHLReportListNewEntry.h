#pragma once
// The new-entry action ("Nachtrag") of the report list windows: the add-afterwards dialog over the list's widget,
// which counts as the active control while it has the focus, and the widget's enabled state.
#include "reporting/HLRPListMenus.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

namespace hl {

// Fills the members of the entry that are still empty. The widget must outlive the entry's use.
void HLReportListConnectNewEntry(THLReportListNewEntry& entry, TqdHLCustomTree& tree);

} // namespace hl
