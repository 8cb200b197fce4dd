#pragma once
// The new-entry action ("Nachtrag") of the report list windows: the add-afterwards dialog over the list's widget,
// which counts as the active control while it has the focus, and the widget's enabled state. Also their print key.
#include "screens/reports/HLRPListMenus.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

namespace hl {

// Fills the entry's dialog, active and enabled answers from the widget; the dialog acts as the list's user, read from
// the list's context when the entry runs (a window may be made before its list is given its context). The widget and
// the context's holder must outlive the entry's use.
void HLReportListConnectNewEntry(THLReportListNewEntry& entry, TqdHLCustomTree& tree,
                                 const std::shared_ptr<const THLDesktopContext>& context);
// Ctrl+P in the list prints by the rule of HLReportListPrintKeyApplies; the key goes to the list (ahead of the
// window's shortcuts) and is consumed only while it prints.
void HLReportListConnectPrintKey(TqdHLCustomTree& tree, int printCommand);

} // namespace hl
