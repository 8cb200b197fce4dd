#pragma once
// What the queries of the sums list and of the project analytics list share: the filters, masters and system state
// both read, and the statement pieces they build alike.
#include "core/HLDateTime.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLIncludesEnums.h"
#include "data/HLFuncsDBKind.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <string>

namespace hl {

// The entry-state filter of both report lists (the stored values of the time-entry lists).
enum TqdHLTreeReportingFilterState : std::uint8_t {
    hlrpfsAll,
    hlrpfsNotAccountable,
    hlrpfsNotAccounted,
    hlrpfsAccounted,
};

// The filters and masters of a report list's query and the system state it depends on; each list's query adds its
// sum-up mode, grouping and own filters.
struct THLReportListQuery {
    bool ShowArchivedProjectsOnly = false;
    int SortDirection = 0; // of the header: 0 ascending, 1 descending

    TqdHLTreeReportingFilterState FilterTimestampState = hlrpfsAll;
    TFilterAccountmodes FilterAccountMode = hlfamAll;
    TFilterBookingArchive FilterBookingArchive = hlfbaAll;
    std::string FilterBookingArchive_Nr;
    int FilterCurrency = 0;    // a currency LCID, 0 = all
    std::string FilterUser_Nr; // ";"-separated GUIDs
    TqdHLTreeFilterDate FilterDate = hlfdDateAll;
    TDateTime FilterDateFrom = 0, FilterDateTill = 0; // the analytics list: of the projects' creation
    std::string FilterProjectname;
    TFilterProjectStates FilterStatus;
    std::string FilterProjectType_Nr; // ";"-separated GUIDs

    std::string MasterClient_Nr; // ";"-separated GUIDs
    std::string MasterProject_Nr;
    std::string MasterWorkgroup_Nr;
    bool IgnoreMasterClient = false, IgnoreMasterProject = false;
    TqdHLVisibilityMode Visibilitymode = hlvmAll;

    bool PriceTablesActive = false;    // the price-table module of the system settings
    bool BookingArchiveActive = false; // the booking-archive module
    int SystemCurrency = 0;            // the system currency's LCID
    THLDBKind Kind = hldbSQLite;       // for the user-name expression
};

// The condition of the entry-state filter (entry alias t, project alias p): not accountable, not accounted yet (of an
// accountable project), accounted; empty for all.
std::string HLReportListEntryStateCondition(TqdHLTreeReportingFilterState state);

} // namespace hl
