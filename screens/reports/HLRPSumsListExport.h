#pragma once
// What the sums list hands on: the report dataset (a flat copy of the summed rows with their group keys and
// percentages), the workbook export "Reportsummen" over it, and the values of the linked pie chart. The chart
// widget draws the values; everything here runs without a window.
#include "data/HLFuncsDBCoreMemTable.h"
#include "exchange/HLFuncsExport.h"
#include "screens/reports/HLRPSumsList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

// The summed rows (never groups or the footer) in tree order; each row's percentage is stored into its record
// first (null in the dataset while the list total is 0).
std::unique_ptr<THLMemTable> BuildReportDataset(TqdHLTreeReporting& list, const THLTreeNodes& nodes);

// The export columns of the sums list (captions, types, widths, footer sums, visibility) by modules and rights.
struct THLSumsListExportModules {
    bool Clients = true, Todos = true;
};
void HLSumsListExportColumns(const TqdHLTreeReporting& list, const THLSumsListExportModules& modules,
                             THLExportOptions& options);

// Writes the workbook of the summed rows into options' folder (options.exportpath; the desktop when empty) under
// the cleaned name "Reportsummen.xlsx", through a private temporary file. The options dialog may cancel (false);
// without one the options stand. False as well without summed rows. fileName receives the written file.
bool HLSumsListExportToFile(TqdHLTreeReporting& list, const THLTreeNodes& nodes, THLADConnection& connection,
                            const std::string& treeGuid, const std::string& folder, std::string& fileName,
                            const THLSumsListExportModules& modules = {},
                            const std::function<bool(THLExportOptions&)>& showOptions = nullptr);

// One slice of the chart and the series as the list fills it: the caption ("Zeit benötigt" in hours, "Preis" in
// money), its value format and the slices above 0 in tree order. The chart module merges the small slices into
// "Weitere", sorts them and pulls the largest out.
struct THLSumsListChartSlice {
    std::string Name;
    double Value = 0;
};
struct THLSumsListChartSeries {
    std::string Caption;
    std::string ValueFormat; // "%0.2fh" or "%0.2m"
    std::vector<THLSumsListChartSlice> Slices;
};
// With the project-type grouping alone the project-type rows, with a grouping the group rows, otherwise the summed
// rows; empty (no caption) when nothing is above 0 or the chart mode is none.
THLSumsListChartSeries HLSumsListChartSeries(const TqdHLTreeReporting& list, const THLTreeNodes& nodes);
// The linked pie of the series: its slices in their order, then finished as every list's pie.
THLChartData HLSumsListChartData(const THLSumsListChartSeries& series, TqdHLChartOptions options);

} // namespace hl
