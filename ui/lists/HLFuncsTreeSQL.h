#pragma once
// The SQL of a list: the statement a screen's builder gives (text with named parameters and their bound values),
// the project filter that limits it to a set of projects, the sort order, the empty-list texts and the filter
// caption of list headers. No outside value ever becomes SQL text: the projects of the filter are bound values.
#include "core/HLIncludesEnums.h"
#include "data/HLFuncsDBCoreTypes.h"
#include "data/HLFuncsDBKind.h"
#include "ui/lists/HLFuncsTreeTypes.h"

#include <string>
#include <vector>

namespace hl {

// A statement and the values of its parameters.
struct THLListSQL {
    std::string SQL;
    THLDBParams Params;
};

// Whether a filter of `count` projects may go into a statement of the kind: with a limit above 0 that is not
// below the count, always; else by the kind: MySQL/MariaDB and MS SQL Server up to 99999, SQLite up to 899,
// MS Access up to 199, other kinds never.
bool HLProjectFilterAccepted(std::size_t count, THLDBKind kind, int maxFilterProjects);
// The program settings file's "General" / "maxfilterprojects" (default 0).
int HLMaxFilterProjects();

// False and nothing changed for an empty list or when the filter is not accepted (the caller falls back to its
// own conditions). Accepted and apply: the condition "(p.project_nr = :<prefix>1 OR ...)" is added with
// SQLAddWhere, each project a bound parameter, and the answer is true; with apply false the answer is false.
bool HLAddProjectFilterToSQL(THLListSQL& sql, const std::vector<std::string>& projects, bool apply, THLDBKind kind,
                             int maxFilterProjects, const std::string& prefix = "pfilter");
// The same for the main database kind and the setting of the program settings file.
bool AddProjectFilterToSQL(THLListSQL& sql, const std::vector<std::string>& projects, bool apply);

// The order list with the field: a field already in the list is dropped, a list contained in the field is
// dropped; a remaining field gets " asc " (direction 0) or " desc " (1) and follows the list after a comma.
std::string AddOrderByField(const std::string& orderList, const std::string& field, int direction);

// The project type that stands for projects without a type; its filter also matches the empty identifier.
inline constexpr const char* kHLProjecttypeWithoutType = "{2326E200-89A4-4046-BDBB-B2043CA04E45}";

// The valid identifiers of a ";"-separated list (blanks around each trimmed; anything else left out).
std::vector<std::string> HLSQLGuidList(const std::string& list);
// "((<field> = :<prefix>1) OR (<field> = :<prefix>2) ...)" over the valid identifiers of the list, each a bound
// value; empty when none is valid. With untyped, the type that stands for projects without a type also matches the
// empty identifier (":emptyguid", bound by the caller).
std::string HLSQLGuidListCondition(const std::string& field, const std::string& list, const std::string& prefix,
                                   THLDBParams& params, bool untyped = false);
// The condition added to the statement's WHERE; an empty condition adds nothing.
void HLSQLAddCondition(THLListSQL& sql, const std::string& condition);

// The conditions of the account-mode and booking-archive filters of time-entry lists (project alias p, entry
// alias t); empty for "all".
std::string HLSQLAccountmodeCondition(TFilterAccountmodes mode);
std::string HLSQLBookingArchiveCondition(TFilterBookingArchive mode);

// The empty-list text: "Lese %s. Bitte warten ..." while reading; with an active filter
// "< Keine %s im Filterbereich %s>" (the short filter text followed by a blank, or empty); else "< Keine %s >".
// An empty object name reads "Daten".
std::string HLTreeEmptyListText(const std::string& objectname, bool reading, bool hasFilter,
                                const std::string& filterText);

// The resolved names behind a list header's filter caption.
struct THLFilterCaptionNames {
    std::string ProjectWithClient; // the selected project's display name with its client
    std::string ClientNames;       // the selected client's names
    std::string WorkgroupName;     // the selected workgroup
    std::string MasterWorkgroupName;
    std::string UserNames;      // the user filter's names
    std::string LoggedInUser;   // the logged-in user's name
    std::string UserWorkgroups; // the logged-in user's workgroups
    std::string LedWorkgroups;  // the workgroups the user leads
};
struct THLFilterCaptionInput {
    bool AllProjects = false;
    bool SelectedProject = false, SelectedClient = false, SelectedWorkgroup = false;
    bool MasterWorkgroup = false;      // a master workgroup is set
    bool MasterWorkgroupEmpty = false; // the master workgroup is set to none
    bool UserFilter = false;
    TqdHLVisibilityMode Mode = hlvmAll;
    bool UseHtml = false;
};
std::string HLBuildFilterStringForHeader(const THLFilterCaptionInput& input, const THLFilterCaptionNames& names);

} // namespace hl
