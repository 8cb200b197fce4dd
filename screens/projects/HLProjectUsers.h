#pragma once
// The users assigned to a project (table `userprojects`) without widgets: the query with its filters and the
// visibility of the users, the rows and their cell texts, the in-place edits of the estimate and the progress
// (validated, then written to the assignment), removing an assignment with its questions in their order, and
// assigning users (to the main project as well for a sub-project). Every value is a bound parameter.
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreTypes.h"

#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;
class TSysConfiguration;

// The don't-show-again keys of the removal questions.
inline constexpr const char* kHLProjectUsersDeleteSelectedGuid = "{9DE1FAFF-7BAD-4AFB-9FAD-4348944B9C5D}";
inline constexpr const char* kHLProjectUsersDeleteGuid = "{EFFFFE01-4FB0-450F-B7D6-DB3AF00CFBC9}";
inline constexpr const char* kHLProjectUsersDeleteSelfGuid = "{0EDF7DE5-F879-4649-8DC0-E0673350756B}";
inline constexpr const char* kHLProjectUsersDeleteSubGuid = "{CA8494E9-F826-41D5-B1E6-51325BE19DD2}";

// The visibility rights of the users list (all of the company, all of the assigned workgroups, the project leader,
// the workgroup leader); named here until the users area names them with the other rights.
namespace hlprojectusersrights {
using hlrights::ProjectLeaderSeesUsersOfProjects;
using hlrights::SeeUsersOfAssignedWorkgroups;
using hlrights::SeeUsersOfCompany;
using hlrights::WorkgroupLeaderSeesUsersOfWorkgroups;
} // namespace hlprojectusersrights

enum TqdHLTreeUserProjectsFilterState { hlfsupAll, hlfsupActive, hlfsupInactive };
enum TqdHLTreeUserProjectsGroupBy { hlgbupNone, hlgbupProject };
// The columns, in the list's order.
enum TqdHLTreeUserProjectsColumn {
    hlcolupPersnr,
    hlcolupLastname,
    hlcolupFirstname,
    hlcolupTitle,
    hlcolupNickname,
    hlcolupPricegroup,
    hlcolupMinutesNeeded,
    hlcolupMinutesEstimated,
    hlcolupProgress,
    hlcolupHoursPerDay,
    hlcolupPlannedHoursPerDay,
    hlcolupDaysPerWeek,
    hlcolupEmail,
    hlcolupMainWorkgroup
};

// What the query asks for.
struct THLProjectUsersQuery {
    std::string ProjectNr; // empty: the assignments of all projects
    int Persnr = 0;        // above 0: only that personnel number, whatever the other filters say
    std::string Text;      // part of first, last or nick name
    TqdHLTreeUserProjectsFilterState State = hlfsupActive;
    bool UseFilterGuids = false;
    std::vector<std::string> FilterGuids;
    std::string UserNr; // one user only
    TqdHLVisibilityMode Mode = hlvmAll;
    TqdHLTreeUserProjectsGroupBy GroupBy = hlgbupNone;
    int SortColumn = -1;
    bool SortDescending = false;
};

// The query text; its values go to params.
std::string HLProjectUsersSQL(const THLUserContext& user, const THLProjectUsersQuery& query, bool workgroupsActive,
                              const TSysConfiguration& sys, THLDBParams& params);
// The ORDER BY fields of the grouping and the sort column.
std::string HLProjectUsersSortOrder(TqdHLTreeUserProjectsGroupBy groupBy, int column, bool descending);

// One assignment row.
struct THLUserProjectRow {
    std::string userproject_nr, user_nr, project_nr, projectname, firstname, lastname, email, nickname, title;
    std::string MainWorkgroup_Nr, pricegroup_nr;
    std::string MainWorkgroupname, pricegroupname; // looked up by the list, empty when not found
    int persnr = 0, progress = 0, minutesneeded = 0, minutesestimated = 0;
    double HoursPerDay = 0, PlannedHoursPerDay = 0, DaysPerWeek = 0;
    bool Active = true;
};
class THLDataSet;
// The current row of the query.
THLUserProjectRow HLReadProjectUserRow(THLDataSet& row);
std::vector<THLUserProjectRow> HLReadProjectUsers(THLADConnection& c, const std::string& sql,
                                                  const THLDBParams& params);
// The cell text of a row; names of the main workgroup and price group given by the caller.
std::string HLProjectUsersCellText(const THLUserProjectRow& row, TqdHLTreeUserProjectsColumn column,
                                   const std::string& workgroupName = std::string(),
                                   const std::string& pricegroupName = std::string());

// --- editing ------------------------------------------------------------------------------------------------------
// The new text of the estimate or the progress cell: validated, then written to the row and to its assignment.
// False with the input message when the text is refused (nothing written).
bool HLProjectUsersEditEstimate(THLADConnection& c, THLUserProjectRow& row, const std::string& text,
                                std::string& message);
bool HLProjectUsersEditProgress(THLADConnection& c, THLUserProjectRow& row, const std::string& text,
                                std::string& message);

// --- commands -----------------------------------------------------------------------------------------------------
// Removes the user's assignment to the project with the questions in their order (ask: the first question as
// well); true when the assignment was cancelled.
bool HLProjectUsersDelete(THLDialogOwner owner, const THLUserContext& user, THLADConnection& c,
                          const std::string& projectNr, const THLUserProjectRow& row, bool ask);
// Several rows: one question (the user's name for one row, the count for several), then each row without its
// first question. The number of rows removed.
int HLProjectUsersDeleteSelected(THLDialogOwner owner, const THLUserContext& user, THLADConnection& c,
                                 const std::string& projectNr, const std::vector<THLUserProjectRow>& rows);
// Assigns the users to the project and, for a sub-project, to its main project too (without the price-group
// question there, which the settings decide); true when anything was assigned.
bool HLProjectUsersAssign(THLDialogOwner owner, const TSysConfiguration* settings, THLADConnection& c,
                          const std::string& projectNr, const std::vector<std::string>& userNrs, bool notify);

} // namespace hl
