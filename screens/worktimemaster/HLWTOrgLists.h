#pragma once
// What the lists of the company structure (departments, sites, workplaces) and the other master lists share beyond
// the list core: the statement of an organisation list, the order, the columns as a table, the group rows' keys,
// colour and texts, the texts of supervisors and date ranges, the hint of a cell, the focused record, the focus and
// expansion after a read, the gradient of ticked rows, the tree as text for the tests, the delete loop with its
// question, and the answer to the item-changed broadcast.
#include "core/HLDateTime.h"
#include "model/HLItemChanged.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <any>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hl {

class THLADConnection;

inline constexpr TColor kHLWTGroupColor = 0x800000; // navy

// A condition with one bound value added to the statement's WHERE (nothing for an empty value), and the
// case-insensitive "contains" of a filter text on a field (nothing for an empty text).
void HLWTAddBoundCondition(THLListSQL& sql, const std::string& condition, const char* name, const std::string& value);
void HLWTAddContains(THLListSQL& sql, const std::string& field, const char* name, const std::string& filter);

// The statement of a list of the company structure: the select (up to its conditions) in the order, the master site
// and the list of sites (";"-separated) on the site column, the "contains" filters, and with a key the one record.
// The parameters are named after the alias: "<alias>master", "<alias>sites", "<alias>one".
struct THLWTOrgListQuery {
    struct TContains {
        std::string Field, Param, Text; // "dp.departmentname", "dpname", the filter text
    };
    std::string Select{}, OrderBy{};
    std::string Alias{};      // "dp"
    std::string SiteColumn{}; // "dp.companysite_nr"; empty: the list is not limited by sites
    std::string MasterSite{}, SiteList{};
    std::vector<TContains> Contains{};
    std::string KeyColumn{}, Key{}; // "dp.department_nr" and the one record (empty: all)
};
THLListSQL HLWTOrgListSQL(const THLWTOrgListQuery& query);

// The order of a list: the group's field first (empty: none), then the field of the header's sort column (from the
// table; the fallback for any other column) in the header's direction.
std::string HLWTSortOrder(const TqdHLListCore& core, const std::string& group,
                          std::initializer_list<std::pair<int, const char*>> fields, const char* fallback);

// One column of a master list: caption, width, least and largest width (-1: none), shown at first.
struct THLWTColumn {
    const char* Caption;
    int Width, Min, Max;
    bool Visible = true;
};
// The columns of the table, left-aligned, in the core's resolution (the old ones cleared).
void HLWTDeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns, std::initializer_list<THLWTColumn> table);

// The text, a single blank for an empty one (a cell that shows as filled).
std::string HLWTBlank(const std::string& text);

// The record of the node's type (null for none, another type or no node), and that of the focused node.
template <class Rec> const Rec* HLWTRecOf(const THLTreeNode* node) {
    return node ? std::any_cast<Rec>(&node->Record) : nullptr;
}
template <class Rec> const Rec* HLWTFocusedRec(const TqdHLListCore& core) {
    return HLWTRecOf<Rec>(core.FocusedKey().empty() ? nullptr : core.Nodes().Find(core.FocusedKey()));
}

// The hint of a cell: its text cut to 1000 characters (the first column's for a negative column).
std::optional<std::string> HLWTCellHint(const THLTreeNode& node, int column);

// The definition shape of the organisation lists (sites, departments, workplaces) on their core: a cell's text as
// its hint, the first column never hidden, the period column (if any) left out of the column list, and a new sort
// order read from the database (for the lists that sort in their statement).
class THLWTOrgListDefinition : public IHLListDefinition {
public:
    std::optional<std::string> Hint(const TqdHLListCore&, const THLTreeNode& node, int column) const override {
        return HLWTCellHint(node, column);
    }
    bool ColumnListed(const TqdHLListCore&, int column) const override {
        return fUnlistedColumn < 0 || column != fUnlistedColumn;
    }
    bool ColumnCanHide(const TqdHLListCore&, int column) const override { return column != 0; }
    bool SortReads() const override { return fSortReads; }

protected:
    // The core must live as long as the list; unlisted: the column left out of the column list (-1: none).
    THLWTOrgListDefinition(TqdHLListCore& core, int unlisted, bool sortReads)
        : fCore(core), fUnlistedColumn(unlisted), fSortReads(sortReads) {}
    TqdHLListCore& fCore;

private:
    int fUnlistedColumn;
    bool fSortReads;
};

// The key of a group row (group rows carry no record number).
std::string HLWTGroupKey(const std::string& group);
// The cached names of both supervisors joined by "; " (no leading separator without the first), as the acting user
// may see them.
std::string HLWTSupervisorNames(const THLUserContext& acting, const std::string& supervisor_nr,
                                const std::string& supervisor2_nr, THLADConnection* connection);
// The opening date as short date (empty when 0 or less), " - " and the closing date when above 0, then a blank.
std::string HLWTDateRangeText(TDateTime opened, TDateTime closed);
// The order of two dates by whole days.
int HLWTCompareDays(TDateTime a, TDateTime b);
// The index of the first visible column (0 when none is visible).
int HLWTFirstVisibleColumn(const TqdHLListCore& core);
// The look of a group row: navy and bold.
void HLWTGroupStyle(THLCellStyle& style);
// The static texts of the row's columns emptied, the column's the number of its children "(n)" when it has any.
void HLWTChildCountText(THLTreeNode& node, std::size_t columns, int column);
// A row whose text stands over the whole row (a group): the column's text alone, and the number of its children.
void HLWTSpanningTexts(THLTreeNode& node, std::size_t columns, int column, const std::string& text);
// The tree as text, one row a line indented by two blanks a level: the row's letter (a row without one, '\0', is
// left out with its children), its first non-empty text and its last non-empty static text.
std::string HLWTTreeDump(const THLTreeNodes& nodes, const std::function<char(const THLTreeNode&)>& letter);
// The ticked row's gradient from (225, 225, 255) to that colour 10 % darker.
void HLWTCheckedGradient(const THLTreeNode& node, THLCellStyle& style);

// The tree emptied.
void HLWTClearList(TqdHLListCore& core);
// After a read: every node expanded when the top level has fewer rows than the threshold, or always with force.
void HLWTExpandAfterRead(TqdHLListCore& core, int fewerThan, bool force);
// The node focused and selected alone, its parents expanded (nothing for null).
void HLWTFocusNode(TqdHLListCore& core, const THLTreeNode* node);

// The question of a delete: "Wollen Sie <article> <kind>\r\n\r\n\"<name cut to 80>\"\r\n\r\nwirklich löschen?" for
// one row, "Wollen Sie die %d <kinds> wirklich löschen?" for several.
std::string HLWTDeleteQuestion(int selected, const std::string& article, const std::string& kind,
                               const std::string& kinds, const std::string& name);

// The delete loop over the selected record rows (the focused one when none is selected): the question (with ask;
// caption "<kind> löschen", icon "icoDelete"), then per row the soft delete, the row removed and the broadcast;
// the next sibling of the last deleted row focused. The result of the last delete (false when declined).
struct THLWTDeleteRun {
    std::string Article, Kind, Kinds; // "die", "Abteilung", "Abteilungen"
    THLItemType ItemType = hlitStatus;
    // The record number of a row (empty: no record row; by default the row's key) and its name for the question
    // (by default its first text).
    std::function<std::string(const THLTreeNode&)> RecordNr = [](const THLTreeNode& node) { return node.Key; };
    std::function<std::string(const THLTreeNode&)> Name = [](const THLTreeNode& node) { return node.Value(0); };
    // Deletes the record in the database; true on success (by default nothing is deleted).
    std::function<bool(const std::string& nr)> DeleteInDB = [](const std::string&) { return false; };
    // Removes the row of the number from the tree (by default the tree is left as it is).
    std::function<void(const std::string& nr)> RemoveRow = [](const std::string&) {};
};
bool HLWTDeleteSelected(TqdHLListCore& core, const THLWTDeleteRun& run, const std::string& focused_nr, bool ask);

// The answer of a list to the broadcast of its item type while it is shown and initialised: the list read again,
// the row selected, removed, the status shown, or the one row read again.
class THLWTItemChangedReceiver : public THLItemChangedReceiver {
public:
    THLWTItemChangedReceiver(TqdHLListCore& core, THLItemType type) : fCore(core), fType(type) {}
    void ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate, const std::string& guid_nr,
                     const std::string& Data, const THLItemChangedReceiver* SelfControl) override;
    std::function<bool()> IsVisible = [] { return true; }; // the list is shown
    // How the list follows a goto, a deletion and any other change of one record; by default it does not.
    std::function<void(const std::string& nr)> Select = [](const std::string&) {};
    std::function<void(const std::string& nr)> RemoveRow = [](const std::string&) {};
    std::function<void(const std::string& nr, bool clearSelection, bool select)> RereadRow = [](const std::string&,
                                                                                                bool, bool) {};

private:
    TqdHLListCore& fCore;
    THLItemType fType;
};

} // namespace hl
