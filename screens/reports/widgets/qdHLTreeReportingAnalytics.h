#pragma once
// The window of the project analytics list: the list widget over the analytics list (screens/reports/HLRPAnalytics.h),
// whose toolbars carry the list's buttons and drop-down menus, and its pie chart beside the list.
#include "screens/reports/HLRPAnalytics.h"

#include <QWidget>

#include <memory>

class QAction;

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
    // The toolbar button of a command on the list's main or filter toolbar; null when there is none.
    QAction* MenuButton(int command) const;
    // Runs a command as a click on its button or menu entry does (with the entry's data).
    void ExecuteCommand(int command, const std::string& value = std::string());
    // The chart after a change.
    void DisplayStatus();

private:
    TqdHLListCore& fCore;
    TqdHLTreeReportingAnalytics& fList;
    std::unique_ptr<THLAnalyticsListBinding> fBinding;
    TqdHLCustomTree* fTree = nullptr;
    TqdHLChart* fChart = nullptr;
};

} // namespace hl
