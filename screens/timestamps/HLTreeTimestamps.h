#pragma once
// The time-entry list on the list core: its header (19 columns shown by the available columns, rights and
// modules), the query and the rows through the tree builder, the cell texts of every node after a read and the
// node order. What a window needs beyond the core; the widget is the generic list widget.
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "screens/timestamps/HLTimestampsCells.h"
#include "screens/timestamps/HLTimestampsRows.h"
#include "screens/timestamps/HLTimestampsSums.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <memory>
#include <optional>

namespace hl {

// What a read needs of its window, and what it reports back (HLTreeTimestampsRead.h).
struct THLTimestampsReadContext {
    bool Visible = true; // the list is shown: only then the slow-read notice
    bool DisplayDataWithoutMaster = false;
    THLWorkgroupMode WorkgroupMode = hlwmOff;                    // of the system settings
    std::function<TDateTime()> Now = [] { return ::hl::Now(); }; // the clock
    THLDialogOwner Owner = nullptr;                              // the list's form
    bool IsBookingArchiveAvailable = false;                      // set by every read
};

inline constexpr const char* kHLTimestampsSlowReadNotice = "{0DB4FEA8-6034-4FD0-9DAF-548FDD64D5CC}";

// The columns of the header in index order (THLTimestampsColumnIndex).
void HLTimestampsDeclareColumns(const TqdHLTreeTimestampsBase& list, THLTreeColumns& columns, int dpi = 96);

// The texts of every node's columns: the cell text, and the static text behind it after two blanks.
void HLTimestampsFillTexts(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx,
                           THLTreeNodes& nodes);
// The same for one node, leaving its expansion alone.
void HLTimestampsFillNodeTexts(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx,
                               THLTreeNode& node);

// The time-entry list's definition on the core: columns, query, rows, footer and sums, texts, order and the objects'
// name. The model must live as long as the core. The rows' and cells' look-ups come from the list's context on the
// list's connection (HLTimestampsLookups.h), taken at each read: prices, price groups, activities, names, the
// anonymisation and the pause.
class THLTimestampsListBinding : public IHLListDefinition {
public:
    THLTimestampsListBinding(TqdHLListCore& core, TqdHLTreeTimestampsBase& list, THLTimestampCellContext ctx = {});
    // The rows of a dataset (sorted as the query sorts them) instead of a read, for fixtures and tests.
    void Fill(THLDataSet& rows);
    // Reads one entry again (HLTreeTimestampsRefresh.cpp): its row replaces or adds its node in its group (a new
    // group or user row when there is none), its old group goes when it is left empty, the sums and the footer
    // follow; an entry the query no longer returns loses its node. The entry's node, or null.
    const THLTreeNode* AddTimeStamp(const std::string& times_nr, bool ReSort = true, bool ClearSel = false,
                                    bool SelectItem = false);
    // Clears the selection and selects and focuses the entry, its groups expanded; false when it is not listed.
    bool SelectTimes_Nr(const std::string& times_nr);
    // The list reads as a window's list does (HLTreeTimestampsRead.cpp): every read of the core (F5, commands,
    // views, the broadcast) goes through HLTimestampsRead with ReadContext, and with background set
    // HLTimestampsReadThread, its rows fetched on a worker thread (the core's IsThread).
    void ReadLikeWindow(bool background = true);
    THLTimestampsReadContext ReadContext;
    // The list totals of the last read (with a footer row).
    THLTimestampTotals Totals;

    // --- the definition ---------------------------------------------------------------------------------------
    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& core) override;
    void BeginRows(TqdHLListCore& core) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& core) override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    // The cells' looks (HLTimestampCellStyle) with the neighbouring entries of the node's group.
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    // Marks the logged-in user's running entry as blinking (with the blink setting); true when there is one.
    bool HasBlinkingItems() const override;
    // The statement's order builds the groups: a new sort order reads again.
    bool SortReads() const override { return true; }
    // The group rows (users, projects, days, ...) span the row; entries and the footer keep their columns.
    bool SpansRow(const THLTreeNode& node) const override;
    // The hints of the entry rows (HLTimestampHint); other rows have none.
    std::optional<std::string> Hint(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    // What the texts, looks and hints look up beside the rows.
    THLTimestampCellContext& CellContext() { return fCtx; }
    bool HasFilter() const override { return fList.HasFilter(); }
    std::string FilterTextSimple() const override { return fList.FilterTextSimple(); }
    bool Read(TqdHLListCore& core, const std::string& times_nr) override;
    // Whose list it is: the list's environment's context.
    const THLDesktopContext* ListContext() const override { return fList.Env.Context.get(); }
    std::vector<std::string> EmptyLookups() const override;

private:
    // The cell context with the logged-in user and the blink setting of the list's context where it has none.
    THLTimestampCellContext LookContext() const;
    // Before the rows of a read go in: the row services and the cell look-ups of the list's context.
    void TakeLookups();
    TqdHLListCore& fCore;
    TqdHLTreeTimestampsBase& fList;
    std::optional<THLTimestampRowServices> fServices; // of the list's context, taken anew by each read (none before)
    THLTimestampCellContext fCtx;
    bool fUserPaused = false; // the list's user's running entry, at the last read
    std::unique_ptr<THLTimestampsTreeBuilder> fBuilder;
    bool fReadLikeWindow = false;
    THLConnection fReadFinished;
};

} // namespace hl
