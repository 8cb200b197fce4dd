#pragma once
// The call log list on screen: the list widget over the list core with the call log's definition
// (screens/telephony/HLCTILogList.h): the calls in their groups, each group with its call count and duration sum;
// once connected, with its commands (screens/telephony/HLCTILogListCommands.h) on the tool bars, the context menu, the
// keys and the comment cell.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/qdFuncsMemIni.h"
#include "screens/telephony/HLCTILogList.h"
#include "screens/telephony/HLCTILogListCommands.h"
#endif

#include <QWidget>

#include <memory>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;
class TqdHLChart;
class TqdHLCustomTree;
struct THLDesktopContext;

// The print of the call log: the report options ("ctilog"), then the report over the list's calls to the print
// dialog; false when cancelled or nothing printed.
bool HLCTILogPrint(QWidget* owner, const THLDesktopContext* context, THLADConnection& connection,
                   THLCTILogPrintArgs args);

class TqdHLCTILogTree : public QWidget {
    Q_OBJECT
public:
    explicit TqdHLCTILogTree(QWidget* parent = nullptr);
    ~TqdHLCTILogTree() override;
    // Reads the list with the filter; false when the statement failed. The filter's sort is the first read's order,
    // the header's sort orders the reads after it.
    bool Read(THLADConnection& connection, const THLCTILogFilter& filter);
    const std::vector<THLCTILogGroup>& Groups() const { return fBinding.Groups(); }
    TqdHLListCore& Core() { return fCore; }
    TqdHLCustomTree& Tree() { return *fTree; }
    // The commands for the user on the connection (the list acts in the opener's context narrowed to that user and
    // that connection), their input dialogs (the comment with its history, the date range), the comment edited in
    // place, the print and the change broadcast answered through the widget; the line and the other areas' dialogs
    // are the services of the opener's context. The user and the connection must outlive the widget.
    THLCTILogListCommands& Connect(const std::shared_ptr<const THLDesktopContext>& opener, const THLUserContext& user,
                                   THLADConnection& connection);
    // Null before Connect.
    THLCTILogListCommands* Commands() { return fCommands.get(); }
    // The pie of the group durations beside the list, once connected and while the chart mode shows it.
    TqdHLChart& Chart() { return *fChart; }

private:
    THLCTILogListBinding fBinding;
    TqdMemIniFile fStore; // the layout without the program's user parameters
    TqdHLListCore fCore;
    void ShowChart();
    TqdHLCustomTree* fTree = nullptr;
    TqdHLChart* fChart = nullptr;
    std::unique_ptr<THLCTILogListCommands> fCommands;
    THLConnections fChartEvents;
};

} // namespace hl
