// The project dialog's tab "Charts": the hours per month of the project and its sub-projects or the history of its
// progress, for the period (and, for the hours, the visibility) of the tab's date range.
#include "screens/projects/widgets/HLProjectDialogForm.h"

#include "core/qdHLDialogsExt.h"
#include "reporting/charts/HLChartSetups.h"
#include "reporting/charts/widgets/qdHLChart.h"
#include "ui/components/qdHLDateRange.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace hl {

void TfrmProjectEdit::BuildChartsTab() {
    tsCharts = new QWidget(pcMain);
    auto* layout = new QVBoxLayout(tsCharts);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* row = new QHBoxLayout;
    cbCharts = new QComboBox(tsCharts);
    cbCharts->setObjectName("cbCharts");
    cbCharts->addItems({"Zeitaufwand pro Monat", "Fortschrittsverlauf in %"});
    row->addWidget(cbCharts);
    row->addStretch(1);
    layout->addLayout(row);
    chartTimePerMonth = new TqdHLChart(tsCharts);
    chartTimePerMonth->setObjectName("chartTimePerMonth");
    chartProgress = new TqdHLChart(tsCharts);
    chartProgress->setObjectName("chartProgress");
    for (TqdHLChart* chart : {chartTimePerMonth, chartProgress}) {
        layout->addWidget(chart, 1);
        chart->hide();
    }
    edChartsRange = new TqdHLDateRangeEdit(tsCharts);
    edChartsRange->setObjectName("edChartsRange");
    edChartsRange->SetGUID("{99FC3EBB-1BCE-46E1-A68D-1B32F4667D1E}");
    edChartsRange->SetOptions({hldroShowVisibilitymode});
    layout->addWidget(edChartsRange);
    pcMain->addTab(tsCharts, "Charts");
    connect(cbCharts, qOverload<int>(&QComboBox::activated), this, [this] { ReadCharts(); });
    connect(edChartsRange, &TqdHLDateRangeEdit::DateChanged, this, [this] { ReadCharts(); });
}

// The chart of the selection fills the tab; the other one is hidden.
void TfrmProjectEdit::ReadCharts() {
    if (fShowing || fPresenter.Record().project_nr.empty()) return;
    chartTimePerMonth->hide();
    chartProgress->hide();
    const bool months = cbCharts->currentIndex() <= 0;
    THLDBChart chart;
    try {
        if (months)
            FillChartTimePerMonth(chart, fPresenter.Env.C(), fPresenter.Env.User(), std::string(),
                                  fPresenter.Record().project_nr, std::string(), edChartsRange->DateFrom(),
                                  edChartsRange->DateTill(), edChartsRange->Visibilitymode());
        else
            FillChartProjectProgress(chart, fPresenter.Env.C(), fPresenter.Record().project_nr,
                                     edChartsRange->DateFrom(), edChartsRange->DateTill());
    } catch (const std::exception& e) {
        HLShowErrorMessageOnForm(this, e.what());
        return;
    }
    TqdHLChart* shown = months ? chartTimePerMonth : chartProgress;
    shown->SetData(chart.Data);
    shown->show();
}

} // namespace hl
