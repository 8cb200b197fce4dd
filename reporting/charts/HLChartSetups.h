#pragma once
// The database charts of the project and client dialogs: a chart that reads its points from a query of its own
// (THLDBChart), and the three set-ups that configure and open it: the progress history of a project, the hours
// per month of a project or client and the hours per user of a project. Every outside value is a bound
// parameter; a date of 0 means no bound, an upper bound takes the whole last day.
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/charts/HLChartData.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLADQuery;

struct THLDBChart;
// The current row's point of the chart's value and X-axis fields as they are (a date as a date).
void HLReadChartRowOfFields(THLADQuery& query, THLDBChart& chart);

struct THLDBChart {
    THLChartData Data; // Kind and Title set by the set-up; the points after Open
    THLListSQL SQL;
    std::string FieldnameValue, FieldnameXAxis;
    // Turns the current row into a point; by default HLReadChartRowOfFields.
    std::function<void(THLADQuery&, THLDBChart&)> ReadRow = HLReadChartRowOfFields;
    bool Active = false;
};

// Runs the chart's query and reads its points (palette colours); false, and not active, without SQL text.
// Database errors raise, the chart staying inactive.
bool HLOpenDBChart(THLDBChart& chart, THLADConnection& connection);

void FillChartProjectProgress(THLDBChart& chart, THLADConnection& connection, const std::string& project_nr,
                              TDateTime dateFrom, TDateTime dateTill);
void FillChartTimePerMonth(THLDBChart& chart, THLADConnection& connection, const THLUserContext& user,
                           const std::string& client_nr, const std::string& project_nr, const std::string& user_nr,
                           TDateTime dateFrom, TDateTime dateTill, TqdHLVisibilityMode visibilityMode);
void FillChartTimePerUser(THLDBChart& chart, THLADConnection& connection, const THLUserContext& user,
                          const std::string& project_nr, int dateFilter, TDateTime dateFrom, TDateTime dateTill,
                          TqdHLVisibilityMode visibilityMode);

} // namespace hl
