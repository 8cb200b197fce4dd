// The project dialog's profit list ("Gewinn / Verlust") and the flat rate's profit line.
#include "screens/projects/widgets/HLProjectDialogForm.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLConfigSys.h"
#include "screens/reports/widgets/qdHLTreeReportingAnalytics.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace hl {

struct TfrmProjectEdit::TProfitList {
    TqdMemIniFile Store; // the layout when the program keeps no user parameters
    TqdHLListCore Core;
    TqdHLTreeReportingAnalytics List;
    TqdHLTreeReportingAnalyticsWindow* Window = nullptr;
    bool Read = false;
};

void TfrmProjectEdit::BuildProfitList(QVBoxLayout* charges) {
    gbProfit = new QGroupBox("Gewinn / Verlust", tsCharges);
    new QVBoxLayout(gbProfit);
    charges->addWidget(gbProfit, 1);
    fProfit = std::make_shared<TProfitList>();
    TProfitList& p = *fProfit;
    if (!HLUserParamStore()) p.Core.Store = &p.Store;
    p.Core.Connection = fPresenter.Env.Connection;
    p.Core.SetTreeGUID("{4B6280DC-783E-4BEB-9E34-280D775EC958}");
    p.Core.Objectname = "Summen";
    p.List.Env.Context = fPresenter.Env.Context;
    p.List.Env.SystemCurrency = fPresenter.Env.SysConfig().currency_lcid;
}

void TfrmProjectEdit::ReadProfit() {
    if (!fProfit || fPresenter.Record().lastchange <= 0) return; // a project never stored has no entries
    TProfitList& p = *fProfit;
    if (!p.Window) {
        p.Window = new TqdHLTreeReportingAnalyticsWindow(p.Core, p.List, gbProfit);
        gbProfit->layout()->addWidget(p.Window);
        p.Window->Tree()->Initialize(0);
    }
    p.List.Filter.MasterProject_Nr = fPresenter.Record().project_nr;
    p.Window->Tree()->Read();
    p.Window->DisplayStatus();
    p.Read = true;
    ShowFlatrateProfit();
}

void TfrmProjectEdit::ShowFlatrateProfit() {
    if (!fProfit || !fProfit->Window || !fProfit->Read) {
        lbFlatrateProfit->hide();
        return;
    }
    const THLAnalyticsTotals& totals = fProfit->Window->Binding().Totals;
    lbFlatrateProfit->setText(QString::fromStdString(
        HLProjectFlatrateProfitText(Currency::FromDouble(edFlatratePrice->value()), totals.TotalPriceIntern,
                                    totals.TotalPriceProjectItems, fPresenter.Env.SysConfig().currency_lcid)));
    lbFlatrateProfit->show();
}

void TfrmProjectEdit::DeleteProfitList() {
    if (fProfit) delete fProfit->Window; // before the list it shows
}

} // namespace hl
