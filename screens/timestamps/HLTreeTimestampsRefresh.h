#pragma once
// Refreshing one entry of a time-entry list after it changed (THLTimestampsListBinding::AddTimeStamp, defined in
// HLTreeTimestampsRefresh.cpp), and handing that refresh to the list's commands.
#include "screens/timestamps/HLTimestampsCommands.h"
#include "screens/timestamps/HLTreeTimestamps.h"

#include <functional>

namespace hl {

// The commands' refresh of single entries (after the bulk edits, moves, joins and copies) goes to the binding: the
// entry's rows change one by one, the list is sorted again and the user's selection is kept. A window may pass how
// its widget follows a change of the rows (the list widget's ChangeRows, which shows its state afterwards). The
// hints of the binding learn the running entry from the commands' facts.
using THLTimestampsRowsChange = std::function<void(const std::function<void()>& change)>;
void HLTimestampsConnectRefresh(TqdHLTreeTimestampsCommands& commands, THLTimestampsListBinding& binding,
                                THLTimestampsRowsChange wrap = nullptr);

} // namespace hl
