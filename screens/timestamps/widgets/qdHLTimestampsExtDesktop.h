#pragma once
// The dialogs of the extended time-entry list on the desktop: add afterwards and the time-entry dialog over the
// list's widget, which counts as the active control while it has the focus; the invoice dialog once the invoices
// area installed it; the user picker; the reminder and the new project item through the services the desktop
// library installs on the list's context.
#include "screens/timestamps/HLTimestampsExt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <functional>
#include <string>

class QWidget;

namespace hl {

// Fills the dialogs over the widget; a new reminder of the record and a new project item that bills the list's
// times are the context's services NewReminder and NewBillingProjectItem (nothing while they are not installed). The
// list and the widget must outlive each other's use.
void HLTimestampsConnectExtWidget(TqdHLTreeTimestampsExt& list, TqdHLCustomTree& tree);

} // namespace hl
