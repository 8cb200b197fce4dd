// The project dialog's profit list ("Gewinn / Verlust") and the flat rate's profit line.
#include "screens/projects/widgets/HLProjectDialogForm.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "screens/reports/widgets/qdHLTreeReportingAnalytics.h"
#include "ui/lists/HLFuncsTreeSQL.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QColor>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

namespace hl {

namespace {

std::string Escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped().toStdString();
}

std::string TimestampStateText(TqdHLTreeReportingFilterState state) {
    switch (state) {
    case hlrpfsNotAccountable:
        return "Nicht zu verrechnen";
    case hlrpfsNotAccounted:
        return "Noch nicht verrechnet";
    case hlrpfsAccounted:
        return "Bereits verrechnet";
    default:
        return std::string();
    }
}

// The text above the profit list: the users it shows (the user filter, else the own or workgroup visibility, else
// its master workgroup, else all), then its filters, each in square brackets in a small coloured font, then its
// sum-up and grouping in the colour of inactive captions (a hex colour: #RRGGBB).
std::string ProfitFilterHtml(const TqdHLTreeReportingAnalytics& list, TqdHLVisibilityMode mode,
                             THLADConnection* connection, const std::string& inactiveColour) {
    const THLAnalyticsQuery& f = list.Filter;
    const THLUserContext& user = list.User();
    THLFilterCaptionInput in;
    THLFilterCaptionNames names;
    in.UseHtml = true;
    in.Mode = mode;
    in.UserFilter = !f.FilterUser_Nr.empty();
    in.MasterWorkgroup = HLCheckGuidNotEmpty(f.MasterWorkgroup_Nr);
    in.MasterWorkgroupEmpty = !in.MasterWorkgroup;
    if (in.UserFilter) names.UserNames = Escaped(HLGetUsername(user, f.FilterUser_Nr, false, false, true, connection));
    if (mode == hlvmOwn) names.LoggedInUser = Escaped(HLGetUsername(user, user.UserNr, false, false, true, connection));
    if (in.MasterWorkgroup)
        names.MasterWorkgroupName = Escaped(HLGetWorkgroupname(user, f.MasterWorkgroup_Nr, connection));
    if (mode == hlvmWorkgroup)
        names.UserWorkgroups =
            Escaped(HLGetUserWorkgroupnames(user, std::string(), false, false, false, false, connection));
    std::string html = HLBuildFilterStringForHeader(in, names);
    const auto part = [&html](const std::string& colour, const std::string& text) {
        if (!text.empty()) html += "<FONT size=\"8\" color=\"#" + colour + "\"> [" + Escaped(text) + "]</FONT>";
    };
    part("FF5050", list.FilterStatusText());
    part("50A050", f.FilterAccountMode == hlfamAll ? std::string() : HLGetFilterAccountmodeText(f.FilterAccountMode));
    part("5050A0", TimestampStateText(f.FilterTimestampState));
    part("A050A0", f.FilterCurrency > 0 ? HLGetCurrency(f.FilterCurrency) : std::string());
    const std::string sumUp = list.SumupModeText(), groupBy = list.GroupByText();
    if (!sumUp.empty()) part(inactiveColour, "S: " + sumUp);
    if (!groupBy.empty()) part(inactiveColour, "G: " + groupBy);
    return html;
}

} // namespace

struct TfrmProjectEdit::TProfitList {
    TqdMemIniFile Store; // the layout when the program keeps no user parameters
    TqdHLListCore Core;
    TqdHLTreeReportingAnalytics List;
    TqdHLTreeReportingAnalyticsWindow* Window = nullptr;
    bool Read = false;
    THLConnection ReadDone; // ends first
};

void TfrmProjectEdit::BuildProfitList(QVBoxLayout* charges) {
    gbProfit = new QGroupBox("Gewinn / Verlust", tsCharges);
    new QVBoxLayout(gbProfit);
    lbProfitFilter = new QLabel(gbProfit);
    lbProfitFilter->setObjectName("lbProfitFilter");
    lbProfitFilter->setTextFormat(Qt::RichText);
    gbProfit->layout()->addWidget(lbProfitFilter);
    charges->addWidget(gbProfit, 1);
    fProfit = std::make_shared<TProfitList>();
    TProfitList& p = *fProfit;
    if (!HLUserParamStore()) p.Core.Store = &p.Store;
    p.Core.Connection = fPresenter.Env.Connection;
    p.Core.SetTreeGUID("{4B6280DC-783E-4BEB-9E34-280D775EC958}");
    p.Core.Objectname = "Summen";
    p.List.Env.Context = fPresenter.Env.Context;
}

void TfrmProjectEdit::ReadProfit() {
    if (!fProfit || fPresenter.Record().lastchange <= 0) return; // a project never stored has no entries
    TProfitList& p = *fProfit;
    if (!p.Window) {
        p.Window = new TqdHLTreeReportingAnalyticsWindow(p.Core, p.List, gbProfit);
        gbProfit->layout()->addWidget(p.Window);
        p.Window->Tree()->Initialize(0);
        p.ReadDone = p.Core.ReadFinished.Connect([this] { ShowProfitFilter(); });
    }
    p.List.Filter.MasterProject_Nr = fPresenter.Record().project_nr;
    p.Window->Tree()->Read();
    p.Window->DisplayStatus();
    p.Read = true;
    ShowProfitFilter();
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

void TfrmProjectEdit::ShowProfitFilter() {
    const QColor inactive = palette().color(QPalette::Inactive, QPalette::PlaceholderText);
    // the rich text of the labels takes a font size as points in a style, not as a size step
    const QString text =
        QString::fromStdString(ProfitFilterHtml(fProfit->List, fProfit->Core.Visibilitymode(), fProfit->Core.Connection,
                                                inactive.name().mid(1).toUpper().toStdString()))
            .replace(QStringLiteral("size=\"8\""), QStringLiteral("style=\"font-size:8pt\""));
    if (lbProfitFilter->text() != text) lbProfitFilter->setText(text); // only when it changes
}

void TfrmProjectEdit::DeleteProfitList() {
    if (fProfit) delete fProfit->Window; // before the list it shows
}

} // namespace hl
