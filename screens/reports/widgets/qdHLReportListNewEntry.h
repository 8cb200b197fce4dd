#pragma once
// The new-entry action ("Nachtrag") of the report list windows: the add-afterwards dialog over the list's widget,
// which counts as the active control while it has the focus, and the widget's enabled state. Also their print key.
#include "screens/reports/HLRPListMenus.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

namespace hl {

// Fills the members of the entry that are still empty. The widget must outlive the entry's use.
void HLReportListConnectNewEntry(THLReportListNewEntry& entry, TqdHLCustomTree& tree);
// Ctrl+P in the list prints by the rule of HLReportListPrintKeyApplies; the key goes to the list (ahead of the
// window's shortcuts) and is consumed only while it prints.
void HLReportListConnectPrintKey(TqdHLCustomTree& tree, int printCommand);

} // namespace hl
