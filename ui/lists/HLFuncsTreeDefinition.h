#pragma once
// The one interface between the list core (HLFuncsTreeList.h) and a screen: a list definition says which columns
// the list has, which statement reads it, how a row becomes a node, how a cell looks, how nodes compare, which
// context menu and actions it has (IHLListCommandHandler) and how the screen reads when it has rules of its own around
// the rows. Every member but the columns and the statement has a default that a plain list keeps. The core holds its
// definition without owning it; a definition outlives the core's reads. Plain C++.
#include "ui/lists/HLFuncsTreeCellStyle.h"
#include "ui/lists/HLFuncsTreeColumns.h"
#include "ui/lists/HLFuncsTreeCommands.h"
#include "ui/lists/HLFuncsTreeDrag.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class TqdHLListCore;
class THLDataSet;
struct THLDesktopContext;

enum class THLListAction : std::uint8_t { New, Edit, Delete };

// What a list's commands answer: its context menu, its own actions and its print. A definition answers them itself
// unless the screen's commands object takes them over (TqdHLListCore::SetCommandHandler).
class IHLListCommandHandler {
public:
    virtual ~IHLListCommandHandler() = default;
    // The context menu for the column under the mouse (-1: none); none: the menu of the commands table.
    virtual std::optional<THLMenuItems> ContextMenu(const TqdHLListCore&, int) const { return std::nullopt; }
    // The list's own actions (Insert, Enter or a double click, Delete) for the record (empty: the focused one).
    virtual bool HasAction(THLListAction) const { return false; }
    virtual bool ExecuteAction(THLListAction, const std::string&) { return false; }
    // Prints the list (preview first when asked); false when nothing printed.
    virtual bool Print(const std::string&, bool) { return false; }

    // --- the user on the rows ---------------------------------------------------------------------------------------
    // A double click on the row: true when handled (else the list's edit action runs).
    virtual bool DoubleClick(const THLTreeNode&) { return false; }
    // A click on a cell: the menu it opens at the mouse (none: the click only selects), and whether the mouse shows
    // the hand over the cell.
    virtual std::optional<THLMenuItems> CellClickMenu(const TqdHLListCore&, const THLTreeNode&, int) const {
        return std::nullopt;
    }
    virtual bool CellHandCursor(const TqdHLListCore&, const THLTreeNode&, int) const { return false; }
    // The column of the row that is edited in place (F2 edits it; -1: none), and its new text: true when stored.
    virtual int EditColumn(const TqdHLListCore&, const THLTreeNode&) const { return -1; }
    // Whether the cell is edited in place; a list that edits several cells of a row answers it (a click on one
    // of them or F2 edits it). The default: the row's edit column only.
    virtual bool CellEditable(const TqdHLListCore& list, const THLTreeNode& node, int column) const {
        return column >= 0 && EditColumn(list, node) == column;
    }
    virtual bool SetCellText(const THLTreeNode&, int, const std::string&) { return false; }
    // The user ticked (true) or unticked the box of a cell of a check-box column (hlcoCheckBox) that the list edits
    // (CellEditable): true when stored, and the cell then shows the new state; false leaves it as it was. The row
    // stays (the list is not read again meanwhile).
    virtual bool CellChecked(const TqdHLListCore&, const THLTreeNode&, int, bool) { return false; }
    // Whether the column chooser lists the column, and whether the user may switch it off there (both: yes).
    virtual bool ColumnListed(const TqdHLListCore&, int) const { return true; }
    virtual bool ColumnCanHide(const TqdHLListCore&, int) const { return true; }
    // Dragging rows and dropping them onto a row; source is the class name of the list the rows come from (the
    // drops of CanDropRows and DropRows below, which the list asks).
    virtual bool CanDrag(const TqdHLListCore&, const THLTreeNode&) const { return false; }
    virtual bool CanDrop(const TqdHLListCore&, const std::string&, const THLTreeNode&) const { return false; }
    virtual bool Drop(const std::string&, const THLTreeNode&) { return false; }
    // Dragged rows dropped onto the row parent (row -1), between the parent's children before its child row (the
    // number of its children: after the last; the root's for the top level), or onto the list's empty space (the
    // root, row -1). The defaults take drops onto a row by the kind of the source list (CanDrop and Drop).
    virtual bool CanDropRows(const TqdHLListCore& list, const THLListDrag& drag, const THLTreeNode& parent,
                             int row) const {
        return row < 0 && parent.Parent && CanDrop(list, drag.Kind, parent);
    }
    virtual bool DropRows(const THLListDrag& drag, const THLTreeNode& parent, int row) {
        return row < 0 && parent.Parent && Drop(drag.Kind, parent);
    }
};

class IHLListDefinition : public IHLListCommandHandler {
public:
    // --- columns and statement ------------------------------------------------------------------------------------
    // The header's columns in index order.
    virtual void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) = 0;
    // The statement of a read, its values bound.
    virtual THLListSQL BuildSQL(const TqdHLListCore& list) = 0;

    // --- rows to nodes ----------------------------------------------------------------------------------------------
    // The rows of a read begin; the tree is empty.
    virtual void BeginRows(TqdHLListCore&) {}
    // The node a row goes under (grouping); null: the root.
    virtual THLTreeNode* ParentOfRow(TqdHLListCore&, THLDataSet&) { return nullptr; }
    // Fills a node from the current row after the declared columns' fields were taken (kind, picture, record).
    virtual void FillNode(TqdHLListCore&, THLTreeNode&, THLDataSet&) {}
    // The rows of a read are in the tree, sorted, expanded and focused as they stay (sums, footer, texts).
    virtual void EndRows(TqdHLListCore&) {}

    // --- cells and order ------------------------------------------------------------------------------------------
    // The look of a cell, asked whenever it is shown; none: every cell as the view draws it.
    virtual std::optional<THLCellStyle> CellStyle(const TqdHLListCore&, const THLTreeNode&, int) const {
        return std::nullopt;
    }
    // The order of the column sort (-1, 0, 1).
    virtual int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
        return HLCompareNodeValues(a, b, column);
    }
    // The row's first cell spans the whole row (a group row whose text is wider than its column).
    virtual bool SpansRow(const THLTreeNode&) const { return false; }
    // A new sort order reads the rows again (the statement's order builds the groups); else the loaded rows are
    // sorted.
    virtual bool SortReads() const { return false; }
    // A row whose place the read decides (a group the statement's order builds, a sum row at the end): the column
    // sort leaves it where it stands and sorts the rows around it and below it. The default: none.
    virtual bool KeepsPlace(const THLTreeNode&) const { return false; }
    // The hint of a cell; none: the cell's text.
    virtual std::optional<std::string> Hint(const TqdHLListCore&, const THLTreeNode&, int) const {
        return std::nullopt;
    }
    // Whether the list has blinking items (the widget repaints them).
    virtual bool HasBlinkingItems() const { return false; }
    // With check-box support: whether the row shows a check box, and the user's tick or untick of it; true when
    // the definition answered it (the row keeps the state it set), false lets the row take the state.
    virtual bool HasCheckBox(const TqdHLListCore&, const THLTreeNode&) const { return true; }
    virtual bool UserChecked(TqdHLListCore&, const THLTreeNode&, TqdHLCheckState) { return false; }

    // --- filter texts -------------------------------------------------------------------------------------------
    virtual bool HasFilter() const { return false; }
    virtual std::string FilterTextSimple() const { return std::string(); }

    // --- commands: the context menu, the actions and the print of IHLListCommandHandler -------------------------
    // A new list of the same kind for a window of its own; none: the list opens no window.
    virtual std::unique_ptr<TqdHLListCore> CreateNewTreeView() { return nullptr; }

    // --- whose list it is ---------------------------------------------------------------------------------------
    // The desktop context of the list's window, for a core given none of its own (the definition is made before
    // its window's context is set; TqdHLListCore::UsedContext). None: nobody's list.
    virtual const THLDesktopContext* ListContext() const { return nullptr; }
    // The look-ups (names, prices, rates, rights) the list takes from its context and has left empty at its last
    // read, by name; none when each one is filled, before the first read and for a list without look-ups.
    virtual std::vector<std::string> EmptyLookups() const { return {}; }

    // --- the read -------------------------------------------------------------------------------------------------
    // The screen's read of the whole list, its rules around the rows; it reads them through the core's ReadRows
    // (never Read). The default reads the rows as the core does.
    virtual bool Read(TqdHLListCore& list, const std::string& guid);
};

} // namespace hl
