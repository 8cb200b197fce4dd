#pragma once
// The rows of the project list as a tree: group rows of the list's grouping, client rows, main-project rows above
// their sub-projects, project rows, the users assigned to each project and the total row, with their records
// (TProjectRec) and counts. A read passes the rows of the list query, in its order, to one builder.
#include "screens/projects/HLTreeProjectsBase.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/qdListViewNodeRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace hl {

class THLDataSet;

// The colours of the rows (BGR as TColor).
inline constexpr TColor kHLProjectsGroupColor = 0x008000;        // group rows: green
inline constexpr TColor kHLProjectsClientColor = 0x800000;       // client rows: navy
inline constexpr TColor kHLProjectsInactiveColor = 0x808080;     // inactive clients and users: grey
inline constexpr TColor kHLProjectsDoubleAssignColor = 0x0000FF; // a user assigned twice: red

// A user as the user cache knows him.
struct THLProjectsUser {
    THLProjectsUser(std::string name = {}, bool active = true, std::string shortName = {})
        : Name(std::move(name)), Active(active), ShortName(std::move(shortName)) {}
    std::string Name;
    bool Active = true;
    std::string ShortName; // with the first name's initial, for the persons in charge; empty: Name
};

// What the rows look up beside the query; every member may be empty.
using THLProjectsPricetableName = std::function<std::string(const std::string& pricetableIdNr)>;

struct THLProjectsRowServices {
    // The cached user; none: the user is not in the cache (his assignment rows are skipped). Unset: every user is
    // known, by his number. The list fills an unset one, and the workgroup's name, from its connection.
    std::optional<THLHook<std::optional<THLProjectsUser>(const std::string& userNr)>> User;
    std::optional<THLHook<std::string(const std::string& workgroupNr)>> WorkgroupName;
    // The minutes of the logged-in user's running entry on the project (0 when none runs there); the list sets them
    // at each read.
    THLHook<int(const std::string& projectNr)> RunningMinutes = [](const std::string&) { return 0; };
};

// The counts of the last read.
struct THLProjectsCounts {
    int Projects = 0, Users = 0, SubProjects = 0, ParentProjects = 0, Clients = 0, ClientsNoProjects = 0;
};

// The record of a node; null for a node without one.
TProjectRec* HLProjectRecOf(THLTreeNode* node);
const TProjectRec* HLProjectRecOf(const THLTreeNode* node);

// The group key of a query row's values under the grouping (empty for none), and the percent group of the estimate
// used: rounded, then up to the next multiple of ten.
int HLProjectsProgressTargetGroup(int minutesNeeded, int minutesEstimated);

class THLProjectsTreeBuilder {
public:
    THLProjectsTreeBuilder(const TqdHLTreeProjectsBase& list, THLTreeNodes& nodes, THLProjectsRowServices services);

    // Adds the rows of the dataset's current row and returns the project's node (for a skipped row the current one).
    THLTreeNode* AddItem(THLDataSet& row);
    // The total row, last at root level (only with rows and the footer option).
    void AddTotalRow();
    // A root-level row for every client of the rows (the query of clients without projects) not listed yet, each
    // counted as a client without projects.
    void AddClientsWithoutProjects(THLDataSet& rows);
    // Reads one project again in a tree built before, from the rows of its query (BuildSQL with its number): its
    // row is updated in place (moved when its group, client or main project changed, leaving no empty parent), its
    // user rows are found by their assignment or added; a project the query no longer returns loses its row. The
    // counts change only for new client and user rows. The project's node, or null.
    THLTreeNode* RefreshProject(THLDataSet& rows, const std::string& project_nr);

    THLProjectsCounts Counts;
    // A user was assigned twice to one project (his rows are red); the read asks once whether to clean up, naming
    // the first such user and project.
    bool DoubleAssignment = false;
    std::string DoubleUser_Nr, DoubleProject_Nr;

private:
    void ApplyGrouping(THLDataSet& row);
    void AddClient(THLDataSet& row);
    THLTreeNode* AddProject(THLDataSet& row);
    void AddUser(THLDataSet& row, THLTreeNode& project);
    std::string GroupKey(THLDataSet& row) const;
    std::string Text(THLDataSet& row, const char* name) const;
    int Integer(THLDataSet& row, const char* name) const;

    const TqdHLTreeProjectsBase& fList;
    THLTreeNodes& fNodes;
    THLProjectsRowServices fServices;
    THLColumnMap fColumns;
    std::string fGroupKey, fProject, fClient;
    bool fGrouped = false;
    THLTreeNode* fGroupNode = nullptr;
    THLTreeNode* fClientNode = nullptr;
    THLTreeNode* fMainNode = nullptr;
    THLTreeNode* fProjectNode = nullptr;
    bool fSingle = false;             // a refresh of one project
    THLTreeNode* fExisting = nullptr; // its row before the refresh
};

// The tree as text, one row a line indented by two blanks a level: the kind's letter (G group, C client, M main
// project, P project, U user, T total), the shown name, and the minutes of the team after a "|".
std::string HLProjectsTreeDump(const THLTreeNodes& nodes);

} // namespace hl
