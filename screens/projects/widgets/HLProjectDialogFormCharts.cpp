// The charts of the project dialog: on the tab "Charts" the hours per month of the project and its sub-projects or
// the history of its progress, for the period (and, for the hours, the visibility) of the tab's date range; on the
// tab "Mitarbeiter" the hours per user below the users list.
#include "screens/projects/widgets/HLProjectDialogForm.h"

#include "core/HLFuncsTimeFormats.h"
#include "core/qdHLDialogsExt.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "reporting/charts/HLChartSetups.h"
#include "reporting/charts/widgets/qdHLChart.h"
#include "ui/components/qdHLDateRange.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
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
    edChartsRange = new TqdHLDateRangeEdit(tsCharts, fPresenter.Env.Context);
    edChartsRange->setObjectName("edChartsRange");
    edChartsRange->SetGUID("{99FC3EBB-1BCE-46E1-A68D-1B32F4667D1E}");
    edChartsRange->SetOptions({hldroShowVisibilitymode});
    layout->addWidget(edChartsRange);
    pcMain->addTab(tsCharts, "Charts");
    HLConnect(cbCharts, qOverload<int>(&QComboBox::activated), this, [this] { ReadCharts(); });
    HLConnect(edChartsRange, &TqdHLDateRangeEdit::DateChanged, this, [this] { ReadCharts(); });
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

// The users list above the chart "Zeitaufwand nach Mitarbeiter" and its date range; the chart only for a user who may
// see the time entries while names are shown.
void TfrmProjectEdit::BuildUsersChart(QVBoxLayout* users) {
    spUsers = new QSplitter(Qt::Vertical, tsUsers);
    spUsers->setObjectName("spUsers");
    spUsers->addWidget(vtvUsers);
    auto* panel = new QWidget(spUsers);
    panel->setMinimumHeight(240); // room for the pie beside its legend
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    chartUsers = new TqdHLChart(panel);
    chartUsers->setObjectName("chartUsers");
    layout->addWidget(chartUsers, 1);
    edUsersChartRange = new TqdHLDateRangeEdit(panel, fPresenter.Env.Context);
    edUsersChartRange->setObjectName("edUsersChartRange");
    edUsersChartRange->SetGUID("{B8212508-7BAF-4817-B600-5E25B9CDE06D}");
    edUsersChartRange->SetOptions({hldroShowVisibilitymode});
    layout->addWidget(edUsersChartRange);
    spUsers->addWidget(panel);
    spUsers->setStretchFactor(0, 2);
    spUsers->setStretchFactor(1, 1);
    users->addWidget(spUsers, 1);
    // a changed period reads the users list again, and with it the chart
    HLConnect(edUsersChartRange, &TqdHLDateRangeEdit::DateChanged, this, [this] {
        if (pcMain->currentWidget() == tsUsers) ReadUsers();
    });
}

void TfrmProjectEdit::ReadUsersChart() {
    QWidget* panel = chartUsers->parentWidget();
    panel->setVisible(HLUserCanViewTimestamps(fPresenter.Env.User()) && !HLAnonymousNames());
    if (panel->isHidden() || fPresenter.Record().project_nr.empty()) return;
    const TDateTime from = edUsersChartRange->DateFrom(), till = edUsersChartRange->DateTill();
    THLDBChart chart;
    try {
        FillChartTimePerUser(chart, fPresenter.Env.C(), fPresenter.Env.User(), fPresenter.Record().project_nr,
                             HLGetFilterDateFromRange(hlfdDateAll, true, from, till), from, till,
                             edUsersChartRange->Visibilitymode());
    } catch (const std::exception& e) {
        HLShowErrorMessageOnForm(this, e.what());
        return;
    }
    chartUsers->SetData(chart.Data);
}

} // namespace hl
