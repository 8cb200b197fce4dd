/*
 * The constructor does all the work here: it connects the refresh, the widget, the extended
 * dialogs, the outputs and the delegate to one embedded list, in that order.
 */
#include "screens/timestamps/widgets/qdHLTimestampsDialogList.h"

#include "screens/timestamps/HLTreeTimestampsRefresh.h"
#include "screens/timestamps/widgets/qdHLTimestampsDelegate.h"
#include "screens/timestamps/widgets/qdHLTimestampsDesktop.h"
#include "screens/timestamps/widgets/qdHLTimestampsExtDesktop.h"
#include "screens/timestamps/widgets/qdHLTimestampsOutputs.h"

namespace hl {

TqdHLTimestampsDialogList::TqdHLTimestampsDialogList(TqdHLListCore& core, TqdHLTreeTimestampsBase& list,
                                                     THLTimestampsListBinding& binding, TqdHLCustomTree& tree,
                                                     THLADConnection* connection)
    : Commands(core, list, connection), Ext(Commands, list, core, connection) {
    Commands.DisplayDataWithoutMaster = true;
    TqdHLCustomTree* t = &tree;
    HLTimestampsConnectRefresh(Commands, binding, [t](const std::function<void()>& change) { t->ChangeRows(change); });
    HLTimestampsConnectWidget(Commands, tree);
    HLTimestampsConnectExtWidget(Ext, tree);
    // Must follow HLTimestampsConnectWidget, because it copies the DisplayStatus installed by then
    // and calls that copy from its own. No chart is passed, so the pie calculation returns at
    // once.
    HLTimestampsConnectOutputs(Commands, list, tree);
    HLTimestampsInstallDelegate(tree);
}

} // namespace hl
