/*
 * Walks the nodes once, adds a pie slice for each row of the counted type that has hours, then
 * passes the slices and the list's chart options to HLFinishListChart.
 */
#include "screens/tasks/HLTodoChart.h"

#include "screens/tasks/HLTodoRows.h"
#include "ui/qdListViewNodeRecords.h"

namespace hl {

THLChartData HLTodoChartData(const TqdHLTreeTodoBase& list, const THLTreeNodes& nodes) {
    THLChartData chart;
    chart.SeriesCaption = "Zeit benötigt";
    chart.ValueFormat = "%0.2fh";
    // Only one row type counts, so a task and the category row above it never both get a slice.
    const THLTodoNodeType counted = list.GroupByCategory ? nttdCategory : nttdTodo;
    for (const THLTreeNode* node : nodes.All()) {
        const TTodoRec* rec = HLTodoRecOf(node);
        if (!rec || rec->Nodetype != counted) continue;
        // Dividing by 60.0 keeps fractions: 90 minutes give 1.5 hours.
        const double hours = rec->minutesneeded / 60.0;
        if (hours > 0) AddChartValue(chart, hours, counted == nttdCategory ? rec->groupbytext : rec->subject);
    }
    TqdHLChartOptions options;
    if (list.ChartShowLegend) options.Include(hlctShowLegend);
    if (list.ChartShow3D) options.Include(hlctShow3D);
    HLFinishListChart(chart, options);
    return chart;
}

bool HLTodoChartVisible(const TqdHLTreeTodoBase& list) {
    return list.ChartMode != hlcmNone;
}

} // namespace hl
