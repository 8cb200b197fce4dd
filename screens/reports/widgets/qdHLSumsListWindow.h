#pragma once
// The sums list window: the list widget over the sums list model and, below it, the place of the linked chart.
// The chart is a widget of its own that the window is given together with the function that fills it; after every
// read the window hands it the chart's series (HLSumsListChartSeries) and shows it exactly while the chart mode is
// not "none"; while the window has a chart the list counts it as linked. The list's "Nachtrag" opens the add-afterwards
// dialog over the window (the binding's NewEntry).
#include "screens/reports/HLRPSumsListExport.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QWidget>

#include <functional>

class QSplitter;

namespace hl {

class TqdHLSumsListWindow : public QWidget {
public:
    // The model, the core and the binding must live as long as the window.
    TqdHLSumsListWindow(TqdHLListCore& core, TqdHLTreeReporting& list, THLSumsListBinding& binding,
                        QWidget* parent = nullptr);
    ~TqdHLSumsListWindow() override;

    TqdHLCustomTree& Tree() { return *fTree; }
    // The chart below the list (the window starts with its pie, TqdHLChart); fill receives the series after each
    // read. Another chart replaces it; null removes nothing: the window keeps the last chart.
    void SetChart(QWidget* chart, std::function<void(const THLSumsListChartSeries&)> fill);
    // Refills the chart from the rows and shows or hides it by the chart mode.
    void CalcChart();

private:
    TqdHLListCore& fCore;
    TqdHLTreeReporting& fList;
    TqdHLCustomTree* fTree = nullptr;
    QSplitter* fSplitter = nullptr;
    QWidget* fChart = nullptr;
    std::function<void(const THLSumsListChartSeries&)> fFillChart;
};

} // namespace hl
