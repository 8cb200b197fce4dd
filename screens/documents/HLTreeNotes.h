#pragma once
// The notes list on the list core: the notes of a client, a project (with its sub-projects) or a task, flat or
// grouped by creator, conversation partner, day, month, client, project or task and, below that, by note category.
// Its filters and query (every value from outside a bound parameter), the rows built in the query's order, the
// cells, the hints and the sort. Plain C++.
#include "core/HLDateTime.h"
#include "core/HLFuncsTimeFormats.h"
#include "screens/documents/HLTreeRecordRows.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/qdListViewNodeRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLUserContext;

enum TqdHLTreeNotesGroupBy : std::uint8_t {
    hlgbnNone = 0,
    hlgbnCreator,
    hlgbnContactname,
    hlgbnDate,
    hlgbnClient,
    hlgbnProject,
    hlgbnTodo,
    hlgbnMonth
};

// The columns by index (the header's order).
enum TqdHLTreeNotesColumn : std::uint8_t {
    hlncDate = 0,
    hlncCreator,
    hlncContactname,
    hlncSubject,
    hlncText,
    hlncCategory,
    hlncObjectname,
    hlncCount
};

// What limits the list and how it is grouped.
struct THLNotesFilter {
    std::string MasterClient_Nr, MasterParentProject_Nr, MasterProject_Nr, MasterTodo_Nr;
    TqdHLTreeNotesObject AddForObject = hlobjAll;
    std::string FilterNoteCategory_Nr, FilterUser_Nr; // ";"-separated identifiers
    std::string FilterSubject, FilterText;
    TqdHLTreeFilterDate FilterDate = hlfdDateAll;
    TDateTime FilterDateFrom = 0, FilterDateTill = 0; // the user-defined range
    std::vector<std::string> FilterProjectGUIDS;
    // A statement of the program (never text from outside) that selects projects, alias p: the list's projects
    // instead of FilterProjectGUIDS; without a master client only notes of those projects.
    std::string FilterProjectsSQL;
    TqdHLTreeNotesGroupBy GroupBy = hlgbnNone;
    bool GroupByCategory = true;
    bool ShowTaskNotes = false;            // hloenShowTaskNotes
    bool ShowArchivedProjectsOnly = false; // hloenShowArchivedProjectsOnly
    bool IgnoreMasterProject = false, IgnoreMasterClient = false;
    int SortColumn = hlncDate;
    bool SortDescending = false;
    TqdHLVisibilityMode Visibilitymode = hlvmOwn;
    bool WorkgroupsActive = false;
    bool MultiWorkgroup = true;

    // Some master holds a valid identifier (the empty identifier included).
    bool HasMaster() const;
    // A search text or a date range is set.
    bool HasFilter() const;
};

// The ORDER BY fields: the grouping's, the category's and the sort column's.
std::string HLNotesSortOrder(const THLNotesFilter& filter);
// The statement of the list (of one note when given) for the user.
THLListSQL HLBuildNotesSQL(THLNotesFilter filter, const THLUserContext& user,
                           const std::string& note_nr = std::string());
// "Mitarbeiter", "Gesprächspartner", "Datum", "Kunde", "Projekt", "Aufgabe", "Monat" or empty; with the category
// level "Kategorie" in front and, behind a slash, that caption.
std::string HLNotesGroupByText(TqdHLTreeNotesGroupBy groupBy, bool groupByCategory);

// The record of a row; null for a node without one.
const TNoteRec* HLNoteRecord(const THLTreeNode& node);

// The cell texts of a row by column index (group rows: their caption in the first column).
std::string HLNoteCellText(const TNoteRec& rec, int column);
// A row's hint over the column: the cell text of the partner, subject and link columns, then the note's text; cut
// at 1000 characters.
std::string HLNoteHint(const TNoteRec& rec, int column);

// Builds the tree from the query's rows in their order: a group row whenever the group key changes, a category row
// whenever the category changes below it, then the note row. The creators are named as the acting user may see them.
class THLNotesTreeBuilder {
public:
    THLNotesTreeBuilder(THLTreeNodes& nodes, const THLNotesFilter& filter, const THLUserContext& acting)
        : fNodes(nodes), fFilter(filter), fActing(acting) {}
    THLTreeNode* AddItem(THLDataSet& row);

private:
    THLTreeNodes& fNodes;
    const THLNotesFilter& fFilter;
    const THLUserContext& fActing;
    std::string fGroupKey, fCategory, fLastProject, fLastParentProject;
    THLTreeNode* fGroupNode = nullptr;
    THLTreeNode* fCategoryNode = nullptr;
    THLTreeNode* fParentNode = nullptr;
};

// The number of direct children behind the caption of the group rows that carry a key.
void HLRecalcNoteGroupCounts(THLTreeNodes& nodes);
// The first row of the note; null when none.
const THLTreeNode* HLFindNoteNode(const THLTreeNodes& nodes, const std::string& note_nr);
std::string HLSelectedNoteNr(const THLTreeNode* focused);

class THLNotesListDefinition : public THLBuiltListDefinition<THLNotesFilter, THLNotesTreeBuilder> {
public:
    explicit THLNotesListDefinition(const THLUserContext& user) : THLBuiltListDefinition(user, hlncDate) {}
    // Which columns start visible (default: date, creator, partner, subject, text).
    std::vector<bool> ColumnsAvailable = {true, true, true, true, true, false, false};

    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& core) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    bool ColumnListed(const TqdHLListCore& core, int column) const override;
    bool ColumnCanHide(const TqdHLListCore& core, int column) const override;

private:
    // The built rows get their group counts.
    void RowsBuilt(THLTreeNodes& nodes) override;
};

} // namespace hl
