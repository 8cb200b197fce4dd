/*
 * Builds a user's time report on screen from the chosen kind, year, month and visibility, and
 * prints or exports it. Control changes lead to RecalcReports, which replaces fReport and draws
 * its prepared pages as picture labels in the preview; ShowOutputs then matches the outputs to the
 * result. Print and ExportExcel work on that same fReport and build nothing themselves. Neither
 * the constructor nor SetUser starts a build, so the user has to be set before RecalcReports runs.
 */
#include "screens/users/widgets/FormUserEditReports.h"

#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/widgets/FormPrint.h"
#include "ui/components/qdEdits.h"
#include "ui/lists/widgets/qdHLToolbarVisibility.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace hl {

TFrmUserEditReports::TFrmUserEditReports(std::shared_ptr<const THLDesktopContext> context, THLADConnection& connection,
                                         QWidget* parent)
    : QWidget(parent), fContext(std::move(context)), fConnection(connection) {
    auto* bar = new QHBoxLayout;
    // The buddy makes the caption's "&" letter work: Alt+A on "&Ansicht:" moves the focus to the
    // combo beside it.
    const auto labelled = [bar](const char* caption, QWidget* control) {
        auto* label = new QLabel(caption);
        label->setBuddy(control);
        bar->addWidget(label);
        bar->addWidget(control);
    };
    cbReports = new QComboBox;
    cbReports->setObjectName("cbReports");
    // The order of the entries matters: RecalcReports and FileName both test for index 1, the
    // in/out report, and treat any other index as the month overview.
    cbReports->addItems({"Monatsübersicht", "Übersicht Kommt/Geht"});
    labelled("&Ansicht:", cbReports);
    edReportFilterYear = new TqdHLSpinBox; // the year typed is read as numbers are, never corrected
    edReportFilterYear->setObjectName("edReportFilterYear");
    // The range has to come before the value. A fresh spin box ends at 99, so a year such as 2024
    // set first would be cut to 99 and then raised to 2000.
    edReportFilterYear->setRange(2000, 2099);
    int year = 0, month = 0, day = 0;
    DecodeDate(Now(), year, month, day);
    edReportFilterYear->setValue(year);
    labelled("&Jahr", edReportFilterYear);
    paReportFilterMonth = new QWidget;
    auto* monthRow = new QHBoxLayout(paReportFilterMonth);
    monthRow->setContentsMargins(0, 0, 0, 0);
    cbReportFilterMonth = new QComboBox;
    cbReportFilterMonth->setObjectName("cbReportFilterMonth");
    // This entry takes index 0, so the index of each name below it is the month's number: the
    // third name has index 3. RecalcReports and FileName pass the index on as the month, with 0
    // for the whole year.
    cbReportFilterMonth->addItem("< Ganzes Jahr >");
    for (const std::string& name : FormatSettings().LongMonthNames)
        cbReportFilterMonth->addItem(QString::fromStdString(name));
    auto* monthLabel = new QLabel("&Monat");
    monthLabel->setBuddy(cbReportFilterMonth);
    monthRow->addWidget(monthLabel);
    monthRow->addWidget(cbReportFilterMonth);
    bar->addWidget(paReportFilterMonth);
    // Whose time entries the reports sum: the visibility bar of time entries.
    tbVisibilityReports = new TqdHLToolbarVisibility(nullptr, fContext);
    tbVisibilityReports->setObjectName("tbVisibilityReports");
    tbVisibilityReports->Presenter.SetObjectType(hlotTimes);
    const TSysConfiguration* sys = HLContextSystemSettings(fContext);
    const bool assignments = sys ? sys->UseProjectAssignments : true;
    tbVisibilityReports->Presenter.SetShowButtons(HLVisibilityButton(hltbWorkgroup) | HLVisibilityButton(hltbAll) |
                                                      HLVisibilityButton(hltbInChargeOfProject) |
                                                      HLVisibilityButton(hltbInChargeOfWorkgroup),
                                                  assignments);
    tbVisibilityReports->SetSettingsGUID("{35216460-5FFE-4030-A080-81E701CFAE0A}");
    // The settings are fetched again on each call instead of capturing sys. Without settings,
    // WorkgroupsActive stays as HLVisibilityFactsOfContext left it.
    tbVisibilityReports->VisibilityFacts = [this] {
        THLVisibilityFacts facts = HLVisibilityFactsOfContext(fContext.get(), &fConnection);
        if (const TSysConfiguration* settings = HLContextSystemSettings(fContext))
            facts.WorkgroupsActive = settings->WorkgroupMode != hlwmOff;

        return facts;
    };
    tbVisibilityReports->ReadSettings();
    tbVisibilityReports->OnButtonClick = [this] { RecalcReports(); };
    bar->addWidget(tbVisibilityReports);
    bar->addStretch();
    btnPrint = new QPushButton("&Drucken");
    btnPrint->setObjectName("btnPrint");
    btnPrint->setToolTip("Auswertung Drucken");
    btnExportToExcel = new QPushButton("&Excel");
    btnExportToExcel->setToolTip("Export nach Excel");
    btnExportToExcel->setObjectName("btnExportToExcel");
    // The text export is not offered: its button stays hidden.
    btnExportToText = new QPushButton("&Text");
    btnExportToText->setToolTip("Export in Textdatei");
    btnExportToText->setObjectName("btnExportToText");
    btnExportToText->setVisible(false);
    bar->addWidget(btnPrint);
    bar->addWidget(btnExportToExcel);
    bar->addWidget(btnExportToText);

    paLoading = new QLabel("Lade ...");
    paLoading->setAlignment(Qt::AlignCenter);
    paLoading->setVisible(false);
    auto* scroll = new QScrollArea;
    // Lets the preview follow its layout's size, so that page labels added later enlarge the
    // scrollable area.
    scroll->setWidgetResizable(true);
    fPreview = new QWidget;
    fPreview->setObjectName("frxPreview");
    // The selector names the object name set above, which keeps the grey background on the preview
    // itself and off the page labels; both names have to change together.
    fPreview->setStyleSheet("#frxPreview { background: #808080; }");
    fPages = new QVBoxLayout(fPreview);
    fPages->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The preview's menu prints as the button does.
    pmReports = new QMenu(this);
    pmReports->setObjectName("pmReports");
    HLConnect(pmReports->addAction("&Drucken"), &QAction::triggered, this, [this] { Print(); });
    fPreview->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the preview's own coordinates, while a popup needs screen
    // coordinates.
    HLConnect(fPreview, &QWidget::customContextMenuRequested, this,
              [this](const QPoint& at) { pmReports->popup(fPreview->mapToGlobal(at)); });
    scroll->setWidget(fPreview);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(paLoading);
    layout->addWidget(scroll, 1);

    TimerRefreshReport = new QTimer(this);
    // Each change of the year restarts the 100 ms, so quick changes end in one build: changes at 0
    // and 60 ms give a single RecalcReports at about 160 ms.
    TimerRefreshReport->setSingleShot(true);
    TimerRefreshReport->setInterval(100);
    HLConnect(TimerRefreshReport, &QTimer::timeout, this, [this] { RecalcReports(); });
    // Connected only after the combos are filled, because adding the first entry already changes
    // the current index and would start a build in the half-made widget.
    HLConnect(cbReports, &QComboBox::currentIndexChanged, this, [this] { RecalcReports(); });
    HLConnect(cbReportFilterMonth, &QComboBox::currentIndexChanged, this, [this] { RecalcReports(); });
    HLConnect(edReportFilterYear, &QSpinBox::valueChanged, this, [this] { TimerRefreshReport->start(); });
    HLConnect(btnPrint, &QPushButton::clicked, this, [this] { Print(); });
    HLConnect(btnExportToExcel, &QPushButton::clicked, this, [this] {
        std::string written;
        if (ExportExcel(std::string(), written)) ShellOpen(written);
    });
    paReportFilterMonth->setVisible(HLUserReportsMonthVisible(hlurMonthOverview));
    ShowOutputs();
}

// Only stores the values; a report already shown stays until the next RecalcReports. The number
// selects the data and is checked for permission, the name goes into the file name only.
void TFrmUserEditReports::SetUser(const std::string& user_nr, const std::string& username) {
    fUser_Nr = user_nr;
    fUsername = username;
}

void TFrmUserEditReports::RecalcReports() {
    // A call that arrives during a build is dropped, not queued.
    if (fBuilding) return;
    const THLUserReportKind kind = cbReports->currentIndex() == 1 ? hlurInOut : hlurMonthOverview;
    // A refusal returns before anything is cleared, so the preview and the outputs stay as they
    // were.
    if (!HLUserReportsAllowed(fContext.get(), fUser_Nr, true)) return;
    fBuilding = true;
    fReport.reset();
    // takeAt hands over the layout item, and an item does not own its widget, so both are deleted.
    // The loop ends when the layout is empty and takeAt gives null.
    while (QLayoutItem* item = fPages->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    fPageCount = 0;
    fPreview->setVisible(false);
    paLoading->setVisible(true);
    edReportFilterYear->setEnabled(false);
    // Override cursors stack, so this call needs exactly one restore; a return added between here
    // and restoreOverrideCursor would leave the wait cursor on and fBuilding set.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    paReportFilterMonth->setVisible(HLUserReportsMonthVisible(kind));
    THLUserReportsChoice choice;
    choice.Kind = kind;
    choice.Year = edReportFilterYear->value();
    choice.Month = cbReportFilterMonth->currentIndex() > 0 ? cbReportFilterMonth->currentIndex() : 0;
    choice.Mode = tbVisibilityReports->VisibilityMode();
    try {
        fReport = HLUserReportsBuild(fContext.get(), fUser_Nr, choice, fConnection);
        // A build may also give no report without throwing; the preview then stays empty and the
        // outputs are disabled.
        if (fReport) {
            const THLRPPrepared pages = fReport->Prepare();
            for (const THLRPPreparedPage& page : pages.Pages) {
                auto* label = new QLabel;
                label->setPixmap(QPixmap::fromImage(HLRPRenderPage(page, 72)));
                fPages->addWidget(label);
                ++fPageCount;
            }
        }
    } catch (const std::exception&) {
        fReport.reset(); // a failed build leaves the preview empty
    }
    edReportFilterYear->setEnabled(true);
    QApplication::restoreOverrideCursor();
    paLoading->setVisible(false);
    fPreview->setVisible(true);
    fBuilding = false;
    // Comes last because it reads fReport, which is settled only now, whether the build succeeded
    // or not.
    ShowOutputs();
}

void TFrmUserEditReports::ShowOutputs() {
    // print and export take the shown report: without one they have nothing to do
    btnPrint->setEnabled(fReport != nullptr);
    btnExportToExcel->setEnabled(fReport != nullptr);
    // Goes over the whole menu, so an action added to pmReports later is switched along with
    // printing.
    for (QAction* a : pmReports->actions()) a->setEnabled(fReport != nullptr);
}

std::string TFrmUserEditReports::FileName() const {
    const std::string caption = fReport ? fReport->VariableValue("reporttitle").AsString() : std::string();
    // Only the in/out report carries a month in its name: with index 3 chosen it passes 3, the
    // month overview passes 0.
    const int month = cbReports->currentIndex() == 1 ? cbReportFilterMonth->currentIndex() : 0;
    return HLUserReportsFileName(caption, fUsername, edReportFilterYear->value(), month);
}

bool TFrmUserEditReports::Print() {
    if (!fReport) return false;
    return PrintReport(this, fContext.get(), *fReport, fReport->VariableValue("reporttitle").AsString(), FileName(), "",
                       true, "", "", "");
}

// Returns false without a report and also after an exception, whose text is shown here, so callers
// need no message of their own. The caller uses written only after true.
bool TFrmUserEditReports::ExportExcel(const std::string& fileName, std::string& written) {
    if (!fReport) return false;
    try {
        return HLUserReportsExportExcel(*fReport, FileName(), fileName, fConnection, this, written,
                                        HLContextUserSettings(fContext));
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what());
        return false;
    }
}

} // namespace hl
