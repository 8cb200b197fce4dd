/*
 * Stacks the list widget over a chart in a vertical splitter and keeps the chart in step with the
 * rows. The constructor hooks into the binding's after-recalculation callback, so each
 * recalculation runs CalcChart, which shows or hides the chart and passes a fresh series to the
 * fill function.
 */
#include "screens/reports/widgets/qdHLSumsListWindow.h"

#include "reporting/charts/widgets/qdHLChart.h"
#include "screens/reports/widgets/qdHLReportListNewEntry.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace hl {

TqdHLSumsListWindow::TqdHLSumsListWindow(TqdHLListCore& core, TqdHLTreeReporting& list, THLSumsListBinding& binding,
                                         QWidget* parent)
    : QWidget(parent), fCore(core), fList(list) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fSplitter = new QSplitter(Qt::Vertical, this);
    fTree = new TqdHLCustomTree(core, fSplitter);
    fSplitter->addWidget(fTree);
    layout->addWidget(fSplitter);
    HLReportListConnectNewEntry(binding.NewEntry, *fTree, list.Env.Context);
    HLReportListConnectPrintKey(*fTree, pmcrpPrint);
    // The earlier handler is kept and runs first; a plain assignment would drop whatever was
    // attached before the window.
    const auto before = binding.OnAfterRecalc;
    binding.OnAfterRecalc = [this, before] {
        if (before) before();
        CalcChart();
    };
    auto* chart = new TqdHLChart(this);
    chart->WindowCaption = "Reportsummen";
    SetChart(chart, [chart, &list](const THLSumsListChartSeries& series) {
        chart->SetData(HLSumsListChartData(series, list.ChartOptions));
    });
}

TqdHLSumsListWindow::~TqdHLSumsListWindow() {
    fList.ChartLinked = false; // the chart goes with the window
}

void TqdHLSumsListWindow::SetChart(QWidget* chart, std::function<void(const THLSumsListChartSeries&)> fill) {
    if (!chart) return;
    // Deleting the old chart also takes it out of the splitter, so the new one lands at index 1,
    // which the calls below address.
    delete fChart;
    fChart = chart;
    fFillChart = std::move(fill);
    fList.ChartLinked = true;
    fSplitter->addWidget(chart);
    fSplitter->setStretchFactor(0, 3);
    fSplitter->setStretchFactor(1, 2);
    fSplitter->setSizes({300, 200}); // in that ratio whatever the chart's own size hint
    fSplitter->setCollapsible(1, false);
    chart->setMinimumHeight(120);
    CalcChart();
}

void TqdHLSumsListWindow::CalcChart() {
    if (!fChart) return;
    fChart->setVisible(fList.ChartMode != hlcmNone);
    // While the mode is none no series is computed.
    if (fList.ChartMode != hlcmNone && fFillChart) fFillChart(HLSumsListChartSeries(fList, fCore.Nodes()));
}

} // namespace hl
