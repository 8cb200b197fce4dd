#pragma once
// The activity history list on the list core: the entries of the table history, always grouped by day and, within
// a day, by project (a day row, under it a project row, under it the entries). Its filters and query (every value
// from outside a bound parameter), the rows built in the query's order, the cells and the sort. Plain C++.
#include "core/HLDateTime.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/qdListViewNodeRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLUserContext;

enum TqdHLTreeHistoryFilterState : std::uint8_t { hlfshOwn = 0, hlfshAll };
enum TqdHLTreeHistoryGroupBy : std::uint8_t { hlgbhNone = 0, hlgbhUser, hlgbhProject, hlgbhDate };

// What limits the list.
struct THLHistoryFilter {
    TqdHLTreeHistoryFilterState FilterState = hlfshOwn;
    std::string FilterUser_Nr, FilterWorkgroup_Nr, FilterText;
    TDateTime FilterDateFrom = 0, FilterDateTill = 0; // 0: open
    std::vector<std::string> FilterProjectGUIDS;
    std::string MasterClient_Nr, MasterProject_Nr;
    bool ShowArchivedProjectsOnly = false; // hlhtShowArchivedProjectsOnly
    bool SortDescending = false;           // the header's sort direction
    TqdHLVisibilityMode Visibilitymode = hlvmOwn;
    bool WorkgroupsActive = false;
    bool MultiWorkgroup = true; // else single-workgroup mode
};

// The statement of the list (of one entry when given) for the user.
THLListSQL HLBuildHistorySQL(const THLHistoryFilter& filter, const THLUserContext& user,
                             const std::string& history_nr = std::string());

// How the entry rows read.
struct THLHistoryTextOptions {
    bool ShowTime = false;        // HistoryShowTime: the time of day in front
    bool ShowLocation = false;    // HistoryShowLocation: the place in brackets behind
    bool ShowUser = false;        // the user in brackets behind (the list shows all users' entries)
    bool HasMasterClient = false; // the project rows leave the client out
};

// Builds the tree from the query's rows in their order: a new day row whenever the day differs from the previous
// row's, a new project row whenever the project or the day differs, then the entry row (none for a blank text).
// The users are named as the acting user may see them.
class THLHistoryTreeBuilder {
public:
    THLHistoryTreeBuilder(THLTreeNodes& nodes, THLHistoryTextOptions options, const THLUserContext& acting)
        : fNodes(nodes), fOptions(options), fActing(acting) {}
    // The entry row of the current row; null when its text is blank.
    THLTreeNode* AddItem(THLDataSet& row);
    // Goes on under an existing project row (its day and project are the last ones); null: as at the start, so
    // that the next row opens a new day row at the end.
    void Continue(THLTreeNode* projectNode);

private:
    THLTreeNodes& fNodes;
    THLHistoryTextOptions fOptions;
    const THLUserContext& fActing;
    TDateTime fLastDate = 0;
    std::string fLastProject_Nr;
    THLTreeNode* fDayNode = nullptr;
    THLTreeNode* fProjectNode = nullptr;
};

// The text of an entry row: [time " - "] text [" (" user ")"] [" (" place ")"], the text without trailing line
// breaks and blanks; empty when that text is blank.
std::string HLHistoryEntryText(TDateTime itemdate, const std::string& text, const std::string& user,
                               const std::string& location, const THLHistoryTextOptions& options);
// A row's hint: its text, cut to 997 characters (not bytes) and "..." beyond 1000.
std::string HLHistoryHint(const std::string& text);

class THLHistoryListDefinition : public IHLListDefinition {
public:
    explicit THLHistoryListDefinition(const THLUserContext& user) : fUser(user) {}
    THLHistoryFilter Filter;
    THLHistoryTextOptions TextOptions;
    // The statement of the list's last read (its visibility mode and sort included), which the print and the
    // export run again; empty before the first read.
    THLListSQL LastSQL;

    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& core) override;
    // The statement of one entry with the list's filters.
    THLListSQL BuildEntrySQL(const TqdHLListCore& core, const std::string& history_nr) const;
    // How the rows read with the list's filters: the user behind the text only when all users are shown.
    THLHistoryTextOptions RowTextOptions() const;
    // The user the list is read for.
    const THLUserContext& User() const { return fUser; }
    void BeginRows(TqdHLListCore& core) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& core) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    // By the whole days between the item dates.
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;

private:
    const THLUserContext& fUser;
    std::unique_ptr<THLHistoryTreeBuilder> fBuilder;
    THLTreeNode fScratch; // the core's node of each query row: the builder places the rows itself
};

} // namespace hl
