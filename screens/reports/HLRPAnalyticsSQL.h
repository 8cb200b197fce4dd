#pragma once
// The queries of the project analytics list: the time entries summed per user, project, state, activity, price
// group and archive data with the projects' estimates and prices, and the project items with their margins. The
// projects of the date filter are those created in the range. Every outside value is a bound parameter.
#include "core/HLDateTime.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLIncludesEnums.h"
#include "data/HLFuncsDBKind.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/reports/HLRPListSQL.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <cstdint>
#include <string>

namespace hl {

// Ordinals are stored in user parameters and used as command data: never reorder.
enum TqdHLTreeReportingAnalysisSumUpMode : std::uint8_t {
    hlrpasuClient,
    hlrpasuMainProject,
    hlrpasuProject,
    hlrpasuWorkgroup,
};

enum TqdHLTreeReportingAnalysisGroupBy : std::uint8_t {
    hlgbrpaNone,
    hlgbrpaClient,
    hlgbrpaProject,
    hlgbrpaMainProject,
    hlgbrpaActivity,
    hlgbrpaPricegroup,
    hlgbrpaWorkgroup,
    hlgbrpaUserdef1,
    hlgbrpaUserdef10 = hlgbrpaUserdef1 + 9,
};

struct THLAnalyticsQuery : THLReportListQuery {
    TqdHLTreeReportingAnalysisSumUpMode SumUpMode = hlrpasuProject;
    TqdHLTreeReportingAnalysisGroupBy GroupBy = hlgbrpaMainProject;
    bool UseEstimateOfTasks = false;
    bool FilterShowAllProjects = false;
    bool UseProjectAssignments = false;       // the system's project assignments
    THLWorkgroupMode WorkgroupMode = hlwmOff; // the system's workgroup mode while the workgroups module is on
};

// The built-in catalog items and item categories whose project items stand for times or flat rates.
inline constexpr const char* kHLCatalogItemBillingPeriod = "{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}";
inline constexpr const char* kHLCatalogItemProjectFlatrate = "{E54D1902-77EE-4194-A794-3EA2795810EC}";
inline constexpr const char* kHLItemCategorySystem = "{EE77ABA0-8BB7-4167-BC0A-4A40C84FCE4A}";
inline constexpr const char* kHLItemCategoryTimes = "{9798A0AB-6860-4F5F-8B10-7BBAC4A1986B}";

// Client, main project and project in the header's direction, whatever the grouping.
std::string HLAnalyticsSortOrder(int direction);

// The time-entry query of the whole list (empty project) or of one project. The date range is recomputed from
// FilterDate and cut to whole days (stored back).
THLListSQL HLBuildAnalyticsSQL(THLAnalyticsQuery& query, const THLUserContext& user, const std::string& project_nr);
// The project-item query of the whole list (empty) or of one project item; no order.
THLListSQL HLBuildAnalyticsProjectItemsSQL(THLAnalyticsQuery& query, const THLUserContext& user,
                                           const std::string& projectitem_nr);

} // namespace hl
