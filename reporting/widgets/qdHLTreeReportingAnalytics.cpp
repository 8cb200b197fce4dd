/*
 * Shows the analytics list and its chart side by side under a bar of drop-down buttons. A menu is
 * built from the list's settings when it opens, and its commands run through the tree. Changes
 * come back through the binding's OnChartChanged or through ExecuteCommand, and both lead to
 * DisplayStatus, which brings captions and chart up to date. The window refers to the core and the
 * list but owns the binding; the widgets belong to their Qt parents.
 */
#include "reporting/widgets/qdHLTreeReportingAnalytics.h"

#include "reporting/charts/widgets/qdHLChart.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

TqdHLTreeReportingAnalyticsWindow::TqdHLTreeReportingAnalyticsWindow(TqdHLListCore& core,
                                                                     TqdHLTreeReportingAnalytics& list, QWidget* parent)
    : QWidget(parent), fCore(core), fList(list), fBinding(std::make_unique<THLAnalyticsListBinding>(core, list)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The list's own menus on a bar of their own: the list widget rebuilds its toolbar from the core's commands.
    auto* toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(toolbar);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    fTree = new TqdHLCustomTree(fCore, splitter);
    fChart = new TqdHLChart(splitter);
    fChart->WindowCaption = "Gewinn/Verlust";
    // The order of these two calls fixes the indexes used by the stretch factors: 0 is the list, 1
    // the chart. When the window grows, the list therefore gets the greater share.
    splitter->addWidget(fTree);
    splitter->addWidget(fChart);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({820, 460});
    layout->addWidget(splitter);
    // Set once the tree and the chart exist, because DisplayStatus uses fChart without a check.
    // Buttons may still be absent then, as MenuButton gives null for them.
    fBinding->OnChartChanged = [this] { DisplayStatus(); };
    const struct {
        int Command;
        const char* Caption;
        const char* Hint;
    } menus[] = {{pmcrpaFilterDateOpenPopupmenu, "Projekt erstellt", "Filter auf Datum der Projekterstellung"},
                 {pmcrpaGroupByOpenPopupmenu, "Gruppierung", "Gruppierung ändern"},
                 {pmcrpaSumUpOpenPopupmenu, "Summierung", "Summierung"},
                 {pmcrpaOptionsOpenPopupmenu, "Optionen", "Optionen"},
                 {pmcrpaShowChartOpenPopupMenu, "Chart", "Kuchendiagramm anzeigen"}};
    for (const auto& m : menus) {
        auto* button = new QToolButton(toolbar);
        button->setText(QString::fromUtf8(m.Caption));
        button->setToolTip(QString::fromUtf8(m.Hint));
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        auto* menu = new QMenu(button);
        const int command = m.Command;
        // Filled anew each time it opens, so that ticks follow the settings.
        connect(menu, &QMenu::aboutToShow, this, [this, menu, command] {
            menu->clear();
            // clear() removes the actions but not the menu built at the last opening, which is a
            // child widget and would pile up. It is found by its name and deleted later, from the
            // event loop, since one of its actions may still be in progress. The search comes
            // before the new menu is built, so it can't catch that one.
            for (QMenu* old : menu->findChildren<QMenu*>("hlBuilt", Qt::FindDirectChildrenOnly)) old->deleteLater();
            QMenu* built = fTree->BuildMenu(HLAnalyticsMenu(fList, command), menu);
            built->setObjectName("hlBuilt");
            // addAction takes no ownership: the actions are shown in this menu while built must
            // stay alive, which it does until the next opening.
            for (QAction* action : built->actions()) menu->addAction(action);
        });
        button->setMenu(menu);
        toolbar->addWidget(button);
        fButtons.emplace_back(command, button);
    }
    DisplayStatus();
}

TqdHLTreeReportingAnalyticsWindow::~TqdHLTreeReportingAnalyticsWindow() = default;

QToolButton* TqdHLTreeReportingAnalyticsWindow::MenuButton(int command) const {
    // A plain search through the few buttons; a command without a button gives null, which callers
    // must check.
    for (const auto& [id, button] : fButtons)
        if (id == command) return button;
    return nullptr;
}

void TqdHLTreeReportingAnalyticsWindow::ExecuteCommand(int command, const std::string& value) {
    fTree->ExecuteCommand(command, value);
    // Refreshes even when the command led to no OnChartChanged, for instance if it touched just a
    // caption.
    DisplayStatus();
}

void TqdHLTreeReportingAnalyticsWindow::DisplayStatus() {
    // Without a grouping the button shows its plain name; otherwise a grouping text of "Kunde"
    // would give "G: Kunde".
    if (QToolButton* b = MenuButton(pmcrpaGroupByOpenPopupmenu))
        b->setText(QString::fromStdString(fList.GroupBy == hlgbrpaNone ? "Gruppierung" : "G: " + fList.GroupByText()));
    if (QToolButton* b = MenuButton(pmcrpaSumUpOpenPopupmenu))
        b->setText(QString::fromStdString("S: " + fList.SumupModeText()));
    fChart->SetData(fBinding->Chart);
    // A hidden chart leaves its room in the splitter to the list. The data is set in either case,
    // so the chart is current when it is shown again.
    fChart->setVisible(fList.ChartMode != hlcmNone);
}

} // namespace hl
