#pragma once
// The window of the project analytics list: the list widget over the analytics list (reporting/HLRPAnalytics.h)
// with the drop-down buttons of its grouping, sum-up, options, date and chart menus, and its pie chart beside
// the list.
#include "reporting/HLRPAnalytics.h"

#include <QWidget>

#include <memory>

class QToolButton;

namespace hl {

class TqdHLChart;
class TqdHLCustomTree;

class TqdHLTreeReportingAnalyticsWindow : public QWidget {
public:
    // The core and the list must outlive the window; the binding is the window's.
    TqdHLTreeReportingAnalyticsWindow(TqdHLListCore& core, TqdHLTreeReportingAnalytics& list,
                                      QWidget* parent = nullptr);
    ~TqdHLTreeReportingAnalyticsWindow() override;

    THLAnalyticsListBinding& Binding() { return *fBinding; }
    TqdHLCustomTree* Tree() const { return fTree; }
    TqdHLChart* Chart() const { return fChart; }
    // The drop-down button of a menu command (7, 20, 29, 36, 42); null for another.
    QToolButton* MenuButton(int command) const;
    // Runs a command as a click on its menu entry does (with the entry's data), then refreshes the buttons.
    void ExecuteCommand(int command, const std::string& value = std::string());
    // Button captions and the chart after a change.
    void DisplayStatus();

private:
    TqdHLListCore& fCore;
    TqdHLTreeReportingAnalytics& fList;
    std::unique_ptr<THLAnalyticsListBinding> fBinding;
    TqdHLCustomTree* fTree = nullptr;
    TqdHLChart* fChart = nullptr;
    std::vector<std::pair<int, QToolButton*>> fButtons;
};

} // namespace hl
