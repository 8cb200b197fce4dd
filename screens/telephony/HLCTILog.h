#pragma once
// The call log list without widgets: its statement with every value bound, its rows and groups with their call counts
// and duration sums, the chart values, the cell texts, and what its commands write: the soft delete of calls and the
// time entry made from a call ("Zeitstempel erstellen").
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLDataSet;

enum THLCTILogGroupBy : int {
    hlgbctiNone = 0,
    hlgbctiUser = 1,
    hlgbctiClient = 2,
    hlgbctiCalltype = 3,
    hlgbctiProject = 4,
    hlgbctiContact = 5
};
enum THLCTILogFilterState : int { hlclfsAll = 0, hlclfsIncoming = 1, hlclfsOutgoing = 2 };

// The columns in header order.
enum THLCTILogColumn : int {
    hlcolCalltype,
    hlcolPhonenumber,
    hlcolPhonenumberUser,
    hlcolFromTime,
    hlcolTillTime,
    hlcolDuration,
    hlcolComment,
    hlcolClient,
    hlcolContact,
    hlcolProject,
    hlcolUser
};

// What limits and orders the list.
struct THLCTILogFilter {
    std::string FilterUserNr; // only calls created by this user
    std::string SearchText;   // number (in any of its spellings) or comment
    bool ArchivedProjectsOnly = false;
    TDateTime DateFrom = 0, DateTill = 0; // days; 0: no bound
    THLCTILogFilterState State = hlclfsAll;
    bool Admin = false;
    int Securitylevel = 0;
    // Whose calls: the list's visibility mode, backed by the logged-in user's rights (the number, main workgroup
    // and rights of the user whose workgroups and projects decide); without a backed mode only the own calls.
    TqdHLVisibilityMode Visibility = hlvmOwn;
    std::string UserNr, MainWorkgroupNr;
    THLRightSet Rights;
    bool WorkgroupsActive = false;
    bool MultiWorkgroup = true; // else single-workgroup mode
    std::string FilterWorkgroupNr;
    // The projects of the list's project filter; while it limits the statement the masters do not.
    std::vector<std::string> FilterProjectGUIDS;
    std::string MasterClientNr, MasterProjectNr, MasterParentProjectNr;
    bool IgnoreMasterClient = false, IgnoreMasterProject = false;
    // A statement of our own whose projects limit the list (its select list and order are replaced).
    std::string FilterProjectsSQL;
    std::string CtilogNr;                 // one row only
    std::vector<std::string> SelectedNrs; // only these calls (none: no limit)
    THLCTILogGroupBy GroupBy = hlgbctiCalltype;
    int SortColumn = hlcolFromTime;
    int SortDirection = 1; // 0 ascending, 1 descending
    int RecordLimit = 0;   // 0: all
};

THLListSQL HLCTILogBuildSQL(const THLCTILogFilter& filter);

// One call row as read.
struct THLCTILogRow {
    std::string CtilogNr, Phonenumber, PhonenumberUser, Comment;
    std::string ClientNr, ContactNr, ProjectNr, CreatorNr; // project: empty for the empty and the zero identifier
    std::string ClientText, ContactText, UserText, ProjectText, ProjectTextWithoutClient;
    int ClientColor = 0, ProjectColor = 0;
    TDateTime FromTime = 0, TillTime = 0;
    int Duration = 0; // minutes from start to end; 0 while the call runs
    int Calltype = 0; // 0 incoming, 1 outgoing
};
// The row of the list's statement at the current position, its user named as the acting user may see him.
THLCTILogRow HLCTILogReadRow(const THLUserContext& acting, THLDataSet& data);

// A group of the list: its key, caption and the calls below with their count and duration sum.
struct THLCTILogGroup {
    std::string Key, Caption;
    std::vector<THLCTILogRow> Calls;
    int Count = 0, Duration = 0;
};
// The group value of a row.
std::string HLCTILogGroupKey(const THLCTILogRow& row, THLCTILogGroupBy groupBy);
std::string HLCTILogGroupCaption(const THLCTILogRow& row, THLCTILogGroupBy groupBy);
// The rows in groups: a new group whenever the group value differs from the previous row's (the statement orders by
// the group first). Without grouping one group with an empty key.
std::vector<THLCTILogGroup> HLCTILogGroupRows(const std::vector<THLCTILogRow>& rows, THLCTILogGroupBy groupBy);
// The secondary text of a group row: "/ 3 Anrufe / Dauer: 1:05"; empty without calls.
std::string HLCTILogGroupSumText(const THLCTILogGroup& group);

// The values of the time chart: one per group with a positive duration sum (hours), only when grouped.
struct THLCTILogChartValue {
    std::string Label;
    double Hours = 0;
};
std::vector<THLCTILogChartValue> HLCTILogChartValues(const std::vector<THLCTILogGroup>& groups,
                                                     THLCTILogGroupBy groupBy);

// The text of a call row's cell.
std::string HLCTILogCellText(const THLCTILogRow& row, int column, THLCTILogGroupBy groupBy, bool clientColumnVisible);

// The comment of a call, edited in place or by "Kommentar bearbeiten": its first line is written with the change
// stamp; false (nothing written) when the call is gone. Gives the text written.
bool HLCTILogSetComment(THLADConnection& connection, const std::string& ctilogNr, const std::string& text,
                        std::string& written);

// --- commands --------------------------------------------------------------------------------------------------------
// The question before deleting: one call by its number and start, else the count.
std::string HLCTILogDeleteQuestion(const std::vector<THLCTILogRow>& selected);
// Soft-deletes the calls in one transaction; false (and nothing deleted) when a write fails.
bool HLCTILogDelete(THLADConnection& connection, const std::vector<std::string>& ctilogNrs);

// "Zeitstempel erstellen": enabled for a finished call without project (with the right, not read-only); offered in
// the context menu only for calls of more than 0 minutes.
bool HLCTILogTimeEntryEnabled(const THLCTILogRow& row, bool hasRight, bool readOnly);
bool HLCTILogTimeEntryVisible(const THLCTILogRow& row, bool hasRight, bool readOnly);

// The presets of the manual time entry made from a call.
struct THLCTILogTimeEntry {
    std::string ClientNr, ProjectNr, CtilogNr, UserNr;
    TDateTime Day = 0, From = 0, Till = 0;
};
// After the project picker: the call takes the project (and its client, read from the project when the call has
// none) in one transaction; the presets of the time entry follow. False when the write failed.
bool HLCTILogAssignProject(THLADConnection& connection, const THLCTILogRow& row, const std::string& projectNr,
                           THLCTILogTimeEntry& entry);

} // namespace hl
