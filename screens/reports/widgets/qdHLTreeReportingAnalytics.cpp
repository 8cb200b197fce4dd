/*
 * Puts the analytics list and its pie side by side and redraws the pie from the binding's chart
 * data. DisplayStatus is where data and visibility reach the chart widget; the constructor, the
 * binding's change callback and ExecuteCommand all go through it.
 */
#include "screens/reports/widgets/qdHLTreeReportingAnalytics.h"

#include "reporting/charts/widgets/qdHLChart.h"
#include "screens/reports/widgets/qdHLReportListNewEntry.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace hl {

TqdHLTreeReportingAnalyticsWindow::TqdHLTreeReportingAnalyticsWindow(TqdHLListCore& core,
                                                                     TqdHLTreeReportingAnalytics& list, QWidget* parent)
    : QWidget(parent), fCore(core), fList(list), fBinding(std::make_unique<THLAnalyticsListBinding>(core, list)) {
    fList.ChartLinked = true; // the pie beside the list
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    fTree = new TqdHLCustomTree(fCore, splitter);
    fChart = new TqdHLChart(splitter);
    fChart->WindowCaption = "Gewinn/Verlust";
    splitter->addWidget(fTree);
    splitter->addWidget(fChart);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({940, 340});
    layout->addWidget(splitter);
    fBinding->OnChartChanged = [this] { DisplayStatus(); };
    HLReportListConnectNewEntry(fBinding->NewEntry, *fTree, fList.Env.Context);
    HLReportListConnectPrintKey(*fTree, pmcrpaPrint);
    // A first pass by hand, so the pie has its data and visibility before any change is reported.
    DisplayStatus();
}

TqdHLTreeReportingAnalyticsWindow::~TqdHLTreeReportingAnalyticsWindow() {
    fList.ChartLinked = false; // the chart goes with the window
}

QAction* TqdHLTreeReportingAnalyticsWindow::MenuButton(int command) const {
    // The main toolbar wins if both carry the command.
    QAction* button = HLFindToolbutton(fTree->Toolbar(), command);
    return button ? button : HLFindToolbutton(fTree->FilterToolbar(), command);
}

void TqdHLTreeReportingAnalyticsWindow::ExecuteCommand(int command, const std::string& value) {
    fTree->ExecuteCommand(command, value);
    // Runs whether or not the command raised OnChartChanged.
    DisplayStatus();
}

void TqdHLTreeReportingAnalyticsWindow::DisplayStatus() {
    // The data goes in even while the pie is hidden, so it is current when shown again.
    fChart->SetData(fBinding->Chart);
    fChart->setVisible(fList.ChartMode != hlcmNone);
}

} // namespace hl
