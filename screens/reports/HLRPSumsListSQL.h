#pragma once
// The query of the sums list: one row per time entry with its project, main project, client, task, user and the
// prices of each, the filters of the list as conditions, and the sort order of its grouping. Every value that
// comes from outside (filters, masters, the project of a single re-read) is a bound parameter.
#include "core/HLFuncsTimeFormats.h"
#include "core/HLIncludesEnums.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/reports/HLRPListSQL.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <cstdint>
#include <string>

namespace hl {

// How the list sums up; the modes 5..8 sum by date.
enum TqdHLTreeReportingSumUpMode : std::uint8_t {
    hlsurpClient,
    hlsurpMainProject,
    hlsurpProject,
    hlsurpTodo,
    hlsurpProjecttype,
    hlsurpDailySum,
    hlsurpWeek,
    hlsurpMonth,
    hlsurpYear,
    hlsurpUser,
    hlsurpAccountmode,
    hlsurpTimestampstate,
    hlsurpWorkgroup,
    hlsurpActivity,
    hlsurpPricegroup,
    hlsurpLocation,
};

// How the list groups its rows; month, year and week (6..8) group by date.
enum TqdHLTreeReportingGroupBy : std::uint8_t {
    hlgbrpNone,
    hlgbrpClient,
    hlgbrpMainProject,
    hlgbrpProject,
    hlgbrpTodo,
    hlgbrpUser,
    hlgbrpMonth,
    hlgbrpYear,
    hlgbrpWeek,
    hlgbrpCurrency,
    hlgbrpWorkgroup,
    hlgbrpActivity,
    hlgbrpPricegroup,
    hlgbrpUserdef1,
    hlgbrpUserdef10 = hlgbrpUserdef1 + 9,
};

// The settings and filters the query reads, and the system state it depends on.
struct THLSumsListQuery : THLReportListQuery {
    TqdHLTreeReportingSumUpMode SumUpMode = hlsurpProject;
    TqdHLTreeReportingGroupBy GroupBy = hlgbrpNone;
};

// Whether the query carries the date columns (sum-up by date or grouping by month, year or week).
bool HLSumsListDateMode(const THLSumsListQuery& query);

// The ORDER BY field list of the grouping (without ORDER BY), with "p.projectname" in the header's direction
// added as AddOrderByField does.
std::string HLSumsListSortOrder(TqdHLTreeReportingGroupBy groupBy, int direction);

// The query of the whole list (empty project) or of one project. The project-name filter is stored with its
// braces doubled and its opening square brackets removed, and the date range is recomputed from FilterDate and
// cut to whole days (both stored back into the query).
THLListSQL HLBuildSumsListSQL(THLSumsListQuery& query, const THLUserContext& user, const std::string& guid_nr);

} // namespace hl
