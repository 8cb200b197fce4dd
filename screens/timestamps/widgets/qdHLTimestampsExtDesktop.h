#pragma once
// The dialogs of the extended time-entry list on the desktop: add afterwards and the time-entry dialog over the
// list's widget, which counts as the active control while it has the focus. The other areas' dialogs stay empty
// until their areas register them.
#include "screens/timestamps/HLTimestampsExt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

namespace hl {

// Fills the members of the dialogs that are still empty. The list and the widget must outlive each other's use.
void HLTimestampsConnectExtWidget(TqdHLTreeTimestampsExt& list, TqdHLCustomTree& tree);

} // namespace hl
