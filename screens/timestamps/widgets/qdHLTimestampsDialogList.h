#pragma once
// The time-entry list that a dialog embeds: the windows' list with its commands (toolbar, context menu, keys and
// filters from the commands table), the extended commands with their dialogs, the outputs (print, export,
// clipboard, the selection's sums), the refresh of single entries and the delegate that draws the group rows with
// their sums.
#include "screens/timestamps/HLTimestampsExt.h"
#include "screens/timestamps/HLTreeTimestamps.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

namespace hl {

class TqdHLTimestampsDialogList {
public:
    // Commands and dialogs on the tree; the core, the list, the binding and the tree must outlive it.
    TqdHLTimestampsDialogList(TqdHLListCore& core, TqdHLTreeTimestampsBase& list, THLTimestampsListBinding& binding,
                              TqdHLCustomTree& tree, THLADConnection* connection);
    TqdHLTreeTimestampsCommands Commands;
    TqdHLTreeTimestampsExt Ext;
};

} // namespace hl
