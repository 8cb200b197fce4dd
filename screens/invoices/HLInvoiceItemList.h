#pragma once
// The line grid of the invoice dialog on the list core: the lines of the invoice's line list (items with their
// comment rows, layout lines, the summary rows) with their texts and looks, which cells are edited in place, the
// typed values applied to a line (an unreadable date or number keeps the old value and gives the input message),
// and the row operations that keep the numbering: lines added, moved up or down, deleted. Everything stays in the
// line list until the dialog saves it; a locked invoice's grid is read only.
#include "core/HLEvent.h"
#include "model/HLObjectFieldsShown.h"
#include "model/invoices/HLInvoiceItemRows.h"
#include "model/invoices/HLInvoiceTotals.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

enum THLInvoiceItemColumn : std::uint8_t {
    hliicPos,
    hliicDate,
    hliicCatalogNumber,
    hliicText,
    hliicCategory,
    hliicUnit,
    hliicQuantity,
    hliicPrice,
    hliicDiscountPrice,
    hliicDiscount,
    hliicVATPercent,
    hliicVAT,
    hliicTotal,
    hliicCount
};

// What the grid's texts and rules depend on beside the rows.
struct THLInvoiceItemGridFacts {
    bool ReadOnly = false;
    THLItemTotalsSettings Totals;
    bool TimesDecimal = false; // billed hours typed and shown as decimal hours (else as durations)
};

std::string HLInvoiceItemCellText(const TInvoiceItemRec& row, int column, const THLItemList& list,
                                  const THLInvoiceItemGridFacts& facts);
// Whether the cell of the row is edited in place.
bool HLInvoiceItemCellEditable(const TInvoiceItemRec& row, int column, const THLItemList& list,
                               const THLInvoiceItemGridFacts& facts);
// Applies the typed text to the row (its parent for a comment row); the input message when the text does not
// read ("\"abc\" ist keine gültige Zahl."), empty when the value was taken. Catalogue numbers, categories and
// units are looked up on the connection (none: not looked up); a category or unit that names none (or none without a
// connection) is refused with its message, an empty one takes the line's away.
std::string HLInvoiceItemApplyText(THLADConnection* connection, TInvoiceItemRec& row, TInvoiceItemRec* parent,
                                   int column, std::string text, const THLInvoiceItemGridFacts& facts);

// The names the category or unit cell offers (the live ones, in order of their names); none for other columns.
std::vector<std::string> HLInvoiceItemChoices(THLADConnection* connection, int column);

// The catalogue item taken into the line: its name, price, quantity (a whole number), number, comment, unit (its
// short name) and category; the line keeps its key, date, VAT rate and comment row. False when not found.
bool HLApplyCatalogItem(THLADConnection& connection, const std::string& catalogitemNr, TInvoiceItemRec& row);

// --- row operations on the line list ------------------------------------------------------------------------------
// The live items moved one place up or down among the lines, in their order; false when none moved.
bool HLInvoiceItemsMove(THLItemList& list, const std::vector<std::string>& itemNrs, bool up);
// The live items marked deleted (saved as deleted); the number marked.
int HLInvoiceItemsDelete(THLItemList& list, const std::vector<std::string>& itemNrs);
// The question before deleting lines: the line's text (or "Posten" and its position) for one, the count for several.
std::string HLInvoiceItemsDeleteQuestion(const THLItemList& list, const std::vector<std::string>& itemNrs);
// A copy of the live item right after it: a new key, the text, and the item's values except its position label,
// project item, booking archive and bound entries. The copy's key, empty when the item is not found.
std::string HLInvoiceItemDuplicate(THLItemList& list, const std::string& itemNr, const std::string& text);
// The item's comment: a non-empty text creates or updates its comment row, an empty one removes it.
void HLInvoiceItemSetComment(THLItemList& list, const std::string& itemNr, const std::string& comment);
// The item text as a subject: every backslash-r pair (either case) removed.
std::string HLInvoiceItemSubjectText(const std::string& text);

// Merging the selected items (in order, the first being the one kept). Warning set: refused with that text;
// else Question asks, and HLInvoiceItemsMerge applies the plan.
struct THLItemsMergePlan {
    std::string Warning;
    std::string Question;
    std::vector<std::string> ItemNrs;
    TDateTime Earliest = 0;
    std::string Comment;
    bool BillingPeriod = false, DifferentPrices = false;
    int Minutes = 0;
    Currency Total, PriceSum;
    double Quantity = 0;
};
// quote: the quote's texts ("Angebotsposten") and no billing periods; the currency for the texts.
THLItemsMergePlan HLInvoiceItemsMergePlan(const THLItemList& list, const std::vector<std::string>& itemNrs, bool quote,
                                          int currencyLcid = 0);
// Applies the plan: the other items marked deleted, the first takes the sums; false when nothing to merge.
bool HLInvoiceItemsMerge(THLItemList& list, const THLItemsMergePlan& plan);

class THLInvoiceItemListBinding : public IHLListDefinition {
public:
    static constexpr int KindItem = 1, KindComment = 2, KindSummary = 3, KindOpenTimes = 4;

    // The line list shown (the dialog's); must outlive the binding's reads.
    THLItemList* Items = nullptr;
    THLInvoiceItemGridFacts Facts;
    THLADConnection* Connection = nullptr;
    // The currency of the amounts.
    int CurrencyLcid = 0;
    // The last input message and its change (the dialog shows it under the grid); every change of the lines.
    std::string InputMessage;
    THLEvent<void(const std::string&)> InputMessageChanged;
    THLEvent<void()> Changed;
    // Where a typed value's refresh of the rows runs (the grid runs it once its editor has closed); by default at
    // once.
    std::function<void(std::function<void()>)> AfterEdit = [](const std::function<void()>& refresh) { refresh(); };
    // A typed value that did not read: the cell (the row's key and the column) to open again for editing.
    THLEvent<void(const std::string& key, int column)> EditRejected;

    static const TInvoiceItemRec* RecordOf(const THLTreeNode& node);

    // The item's members a column shows; the columns that show money are offered only with "Preise sichtbar".
    static THLShownMembers ColumnShows(int column);
    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    // The column chooser: the money columns only with "Preise sichtbar", the VAT columns only while items are
    // rounded one by one.
    bool ColumnListed(const TqdHLListCore& list, int column) const override;
    THLListSQL BuildSQL(const TqdHLListCore&) override { return THLListSQL(); }
    bool Read(TqdHLListCore& list, const std::string& guid) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& list, THLDataSet& row) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& list) override;
    int CompareNodes(const THLTreeNode&, const THLTreeNode&, int) const override { return 0; }
    bool SpansRow(const THLTreeNode& node) const override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    bool CellEditable(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override;
    bool HasAction(THLListAction action) const override { return action != THLListAction::Edit; }
    bool ExecuteAction(THLListAction action, const std::string& nr) override { return OnAction(action, nr); }
    bool DoubleClick(const THLTreeNode& node) override { return OnDoubleClick(node); }
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& list, int) const override {
        return OnContextMenu(list);
    }

    // The Insert and Delete keys (new line, delete the selection) and a double click on a row (true: handled); by
    // default none is handled (the page of the lines handles them).
    std::function<bool(THLListAction action, const std::string& nr)> OnAction = [](THLListAction, const std::string&) {
        return false;
    };
    std::function<bool(const THLTreeNode& node)> OnDoubleClick = [](const THLTreeNode&) { return false; };
    // The grid's context menu; by default none (the menu of the commands table).
    std::function<std::optional<THLMenuItems>(const TqdHLListCore& list)> OnContextMenu =
        [](const TqdHLListCore&) -> std::optional<THLMenuItems> { return std::nullopt; };

    // The totals computed again (with renumber the lines numbered and sorted anew) and the rows shown again.
    void Refresh(TqdHLListCore& list, bool renumber, const std::string& focus = std::string());
    // The selected live items (the focused one when none is selected), in tree order.
    std::vector<std::string> SelectedItems(const TqdHLListCore& list) const;
    // Row operations on the selected lines, then the totals, the numbering and the rows shown again; false when
    // nothing changed (read only, nothing selected).
    bool MoveSelected(TqdHLListCore& list, bool up);
    // Whether the focused line moves: a live item, not a partial payment; up below another line and not numbered
    // first, down before another item.
    bool CanMoveFocused(const TqdHLListCore& list, bool up) const;
    bool DeleteSelected(TqdHLListCore& list);
    // The message of a typed value that did not read goes once the focus moves on.
    void ClearInputMessage() { SetMessage(std::string()); }
    // The key of the focused line, or of the line whose comment row is focused; empty when none.
    static std::string FocusedItemKey(const TqdHLListCore& list);
    // A new free or layout line after the focused line (a heading before it); its key.
    std::string AddLine(TqdHLListCore& list, THLInvoiceItemType kind, const std::string& text);
    // A made line (a billing period) after the focused item; its key. Nothing when read only.
    std::string AddRow(TqdHLListCore& list, TInvoiceItemRec row);
    // The focused line of the list (an item, not a comment or summary row), null when none.
    TInvoiceItemRec* FocusedRow(const TqdHLListCore& list) const;
    // The line changed in place (by a dialog): the totals and the rows shown again, the list modified.
    void RowChanged(TqdHLListCore& list, const std::string& itemNr);

private:
    void SetMessage(const std::string& message);
    struct TFlat {
        TInvoiceItemRec* Row;
        int Parent;
    };
    std::vector<TFlat> fFlat;
    std::vector<THLTreeNode*> fNodeOf;
    int fCurrent = -1;
    TqdHLListCore* fList = nullptr;
};

} // namespace hl
