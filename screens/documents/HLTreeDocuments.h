#pragma once
// The document list on the list core: the documents linked to a client, project or task (or to one record of any
// table), grouped by client, security level, project, task or creator and, below that, by storage folder. Its
// filters and query (every value from outside a bound parameter), the rows built in the query's order, the group
// counts, the cells, the hints, the sort and the selection. Plain C++.
#include "core/HLDateTime.h"
#include "screens/documents/HLTreeRecordRows.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/qdListViewNodeRecords.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;

enum TqdHLTreeDocumentsGroupBy : std::uint8_t {
    hlgbdNone = 0,
    hlgbdClient,
    hlgbdSecuritylevel,
    hlgbdProject,
    hlgbdTodo,
    hlgbdCreator
};
enum TqdHLTreeDocumentsFilterFileType : std::uint8_t {
    hldsAll = 0,
    hldsDatabase,
    hldsDatabaseReadOnly,
    hldsLink,
    hldsLinkServer,
    hldsTemplate,
    hldsLinkServerHierarchic
};
enum TqdHLTreeDocumentFilterDatefield : std::uint8_t { hlfdfCreated = 0, hlfdfFileDate, hlfdfModified };

// The columns by index (the header's order).
enum TqdHLTreeDocumentsColumnIndex : std::uint8_t {
    hldcTitle = 0,
    hldcDocumentNumber,
    hldcDocumenttype,
    hldcDocumentstate,
    hldcSecuritylevel,
    hldcFiledate,
    hldcFilesize,
    hldcFilename,
    hldcClientname,
    hldcProjectname,
    hldcFolder,
    hldcCreator,
    hldcTodo,
    hldcDateCreated,
    hldcComment,
    hldcCount
};

// What limits the list and how it is grouped.
struct THLDocumentsFilter {
    std::string MasterClient_Nr, MasterProject_Nr, MasterTodo_Nr;
    std::string MasterTablename, MasterObject_Nr;
    std::string FilterText, FilterDocumentnumber, FilterCreator_Nr, FilterWorkgroup_Nr;
    // A statement of the program (never text from outside) that selects projects, alias p: only their documents.
    std::string FilterProjectsSQL;
    TqdHLTreeDocumentsFilterFileType FilterFiletype = hldsAll;
    TqdHLTreeDocumentFilterDatefield FilterDatefield = hlfdfCreated;
    TDateTime FilterDateFrom = 0, FilterDateTill = 0; // 0: open
    TqdHLTreeDocumentsGroupBy GroupBy = hlgbdNone;
    bool GroupByFolder = true;
    bool ShowArchivedProjectsOnly = false; // hloedShowArchivedProjectsOnly
    bool ShowTaskDocuments = false;        // hloedShowTaskDocuments
    bool FollowServerFileLinks = true;     // hloedFollowServerFileLinks
    int SortColumn = hldcTitle;            // the header's sort column
    bool SortDescending = false;           // the header's sort direction
    TqdHLVisibilityMode Visibilitymode = hlvmOwn;
    bool WorkgroupsActive = false;
    bool MultiWorkgroup = true; // else single-workgroup mode

    // A master table of clients, projects or tasks stands for that master.
    void ResolveMasterTable();
    // Some master is a valid identifier.
    bool HasMaster() const;
};

// The ORDER BY fields: the grouping's fields, the folder's and the sort column's.
std::string HLDocumentsSortOrder(const THLDocumentsFilter& filter);
// The statement of the list (of one document when given) for the user.
THLListSQL HLBuildDocumentsSQL(THLDocumentsFilter filter, const THLUserContext& user,
                               const std::string& document_nr = std::string());

// The caption of the grouping: "Kunde", "Sicherheitsst.", "Projekt", "Aufgabe", "Ersteller" or empty; with the
// folder level "Ordner" and, behind a slash, that caption.
std::string HLDocumentsGroupByText(TqdHLTreeDocumentsGroupBy groupBy, bool groupByFolder);

// The record of a row; null for a node without one.
const TDocumentRec* HLDocumentRecord(const THLTreeNode& node);
TDocumentRec* HLDocumentRecord(THLTreeNode& node);

// The cell texts of a row by column index (group and folder rows: their caption in the first column).
std::string HLDocumentCellText(const TDocumentRec& rec, int column);
// A row's hint over the column; empty when the cell has none. userName gives the name of a user number.
std::string HLDocumentHint(const TDocumentRec& rec, int column,
                           const std::function<std::string(const std::string&)>& userName = {});

// Builds the tree from the query's rows in their order: a group row whenever the group key changes, a folder row
// whenever the folder changes (with the folder level), then the document row. The creators are named as the acting
// user may see them.
class THLDocumentsTreeBuilder {
public:
    THLDocumentsTreeBuilder(THLTreeNodes& nodes, const THLDocumentsFilter& filter, const THLUserContext& acting)
        : fNodes(nodes), fFilter(filter), fActing(acting) {}
    // The document row of the current row; null when the file-date filter drops it.
    THLTreeNode* AddItem(THLDataSet& row);
    // The full name of a user (the holder of a checked-out document); by default a blank.
    std::function<std::string(const std::string& user_nr)> UserName = [](const std::string&) {
        return std::string(" ");
    };
    // Goes on under the group and folder rows of an existing document row with the row's group key and folder
    // (the group alone when no document of the folder is there; none: a new group at the end).
    void Continue(THLDataSet& row);

private:
    // The group record of the row and its key.
    TDocumentRec GroupOf(THLDataSet& row, std::string& key) const;
    THLTreeNodes& fNodes;
    const THLDocumentsFilter& fFilter;
    const THLUserContext& fActing;
    std::string fGroupKey, fLastFolder;
    THLTreeNode* fGroupNode = nullptr;
    THLTreeNode* fFolderNode = nullptr;
};

// Counts the documents below every group and folder row (parent and grandparent) and shows the count behind the
// caption.
void HLRecalcDocumentGroupSum(THLTreeNodes& nodes);
// Removes every document row of the project (and the groups it empties); true when one was removed.
bool HLDeleteDocumentNodesOfProject(THLTreeNodes& nodes, const std::string& project_nr);
// The list's pictures: the document pictures (0 folder, 1 document, 2 text, 3 PDF, 4 spreadsheet, 5 client, 6 user),
// the checked-out and the checked-in document of the status column, then the security levels' from their index on.
// A document's picture by its file's extension (a folder link: 0).
inline constexpr int kHLDocumentsCheckedOutImage = 7;
inline constexpr int kHLDocumentsCheckedInImage = 8;
inline constexpr int kHLDocumentsSecurityImages = 9;
int HLDocumentFileImage(const std::string& fileName, bool isFolder);

// The keys of the expanded group and folder rows (of each its first key of folder, client, project, creator and
// group), and the group and folder rows expanded whose keys (any of them) or caption are among the keys.
std::vector<std::string> HLDocumentsExpandedGroupKeys(const THLTreeNodes& nodes);
void HLExpandDocumentGroups(THLTreeNodes& nodes, const std::vector<std::string>& keys);
// The first document row of the document; null when none.
THLTreeNode* HLFindDocumentNode(THLTreeNodes& nodes, const std::string& document_nr);

// What the focused row stands for (null: nothing).
std::string HLSelectedDocumentNr(const THLTreeNode* focused);
std::string HLSelectedDocumentFolderNr(const THLTreeNode* focused);
std::string HLSelectedClientNr(const THLTreeNode* focused);
std::string HLSelectedProjectNr(const THLTreeNode* focused);
std::string HLSelectedTodoNr(const THLTreeNode* focused);
std::string HLSelectedCreatorNr(const THLTreeNode* focused);

// A user's full name as the viewer may see it, read on the connection.
std::string HLDocumentsUserName(const THLUserContext& viewer, const std::string& user_nr, THLADConnection* connection);

class THLDocumentsListDefinition : public THLBuiltListDefinition<THLDocumentsFilter, THLDocumentsTreeBuilder> {
public:
    explicit THLDocumentsListDefinition(const THLUserContext& user) : THLBuiltListDefinition(user, hldcTitle) {}
    // Which columns start visible, by index (default: the first seven).
    std::vector<bool> ColumnsAvailable = std::vector<bool>(hldcCount, false);
    // The full name of a user (hints, the holder of a checked-out document) as the list's user may see it, on the
    // list's connection.
    std::function<std::string(const THLUserContext& viewer, const std::string& user_nr, THLADConnection* connection)>
        UserName = HLDocumentsUserName;
    // UserName for the list's user on the core's connection.
    std::function<std::string(const std::string&)> NameLookup(const TqdHLListCore& core) const;

    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& core) override;
    THLListSQL BuildDocumentSQL(const TqdHLListCore& core, const std::string& document_nr) const;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    // A document's title is renamed in place (its first line) by a user who may edit documents, while the list is
    // not read-only and the title column is shown; the change is announced to every list (this one reads the row
    // again).
    int EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const override;
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override;
    THLADConnection* Connection = nullptr; // where a rename is written; null: the global connection

private:
    // The builder names the holders of checked-out documents; the built rows get their counts and the groups open
    // before the read open again.
    void BuilderMade(TqdHLListCore& core, THLDocumentsTreeBuilder& builder) override;
    void RowsBuilt(THLTreeNodes& nodes) override;
    std::vector<std::string> fExpandedGroups;
    bool fExpandLoaded = false;
};

} // namespace hl
