#pragma once
// The times not yet booked as project items ("Noch nicht verbuchte Zeiten") and the pie chart of the project items
// list. The sums list (screens/reports) sums up the time entries of the list's masters and date range that are
// neither accounted nor in a booking archive; the list shows them as a group of its own above its items, one row
// per sum-up unit, whose prices count once in the sums. The chart shows the accountable amounts of the group rows
// (or of the category rows when only grouped by category). Plain C++.
#include "core/HLIncludesRecords.h"
#include "reporting/charts/HLChartData.h"
#include "screens/reports/HLRPSumsListSQL.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/qdListViewNodeRecords.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;
class TSysConfiguration;

// What the open times are read for.
struct THLOpenTimesRequest {
    std::string MasterClient_Nr, MasterProject_Nr;
    TDateTime From = 0, Till = 0; // 0: open
    TqdHLTreeReportingSumUpMode SumUpMode = hlsurpProject;
    bool SumUpByUser = false;
    bool WithoutMaster = false; // the list shows rows without a master client or project
    std::string User_Nr;        // only this user's entries; empty: all users
    bool OpenOnly = true;       // only entries still to be billed; else every state
    // The price tables, booking archive and system currency of the system settings; null: none of them.
    const TSysConfiguration* Sys = nullptr;
};

// The summed rows of the open times (no group or footer rows), in the sums list's order.
struct THLOpenTimesSums {
    bool Read = false;
    int TotalMinutes = 0;
    std::vector<TReportItemRec> Rows;
};
using THLOpenTimesSource = std::function<THLOpenTimesSums(const THLOpenTimesRequest&)>;

// The open times through a hidden sums list on the connection for the user: time entries not accounted, not in a
// booking archive, internal and external, summed by the mode (and by user), a row per billing unit.
THLOpenTimesSums HLReadOpenTimesSums(THLADConnection& connection, const THLUserContext& user,
                                     const THLOpenTimesRequest& request);

// The caption of the sum-up unit row: its name, with the user after " - " when summed up by user besides another
// mode; "Aufwand" when nothing is left.
std::string HLOpenTimesRowText(const TReportItemRec& row, const THLOpenTimesRequest& request);

// Removes an existing open-times group; with sums read and above 0 minutes inserts the group as the first top-level
// row, expanded, with one row per summed row. True when a group was inserted. The caller sums the groups again.
bool HLProjectItemsPlaceOpenTimes(THLTreeNodes& nodes, const THLOpenTimesRequest& request, const THLOpenTimesSums& sums,
                                  TColor categoryColor);

// The pie of the accountable amounts ("Preis"): the group rows, or the category rows in their colours when the list
// is grouped by category alone; rows without an amount above 0 add nothing.
THLChartData HLProjectItemsChartData(const THLTreeNodes& nodes, bool grouped, bool groupByCategory,
                                     TqdHLChartOptions options);

} // namespace hl
