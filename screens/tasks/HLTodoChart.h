#pragma once
// The pie chart beside a task list: the hours needed of its tasks, or of its category rows while grouped by
// category, the small ones merged, in the list's chart style.
#include "reporting/charts/HLChartData.h"
#include "screens/tasks/HLTreeTodoBase.h"
#include "ui/lists/HLFuncsTreeNodes.h"

namespace hl {

// "Zeit benötigt" in hours ("%0.2fh"): one slice per task row (by its subject), or per category row (by its group
// text) with the category grouping, whose needed minutes are above 0.
THLChartData HLTodoChartData(const TqdHLTreeTodoBase& list, const THLTreeNodes& nodes);
// The chart shows unless the list's chart mode is "none".
bool HLTodoChartVisible(const TqdHLTreeTodoBase& list);

} // namespace hl
