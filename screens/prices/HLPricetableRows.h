#pragma once
// The rows a price-table version holds in its own lists (the rates of the price groups, the days with their
// factors): the shape of their list (the version and status filter they are read by, the read-only switch, the
// acting user, the cells edited in place through the list with the message of a refused text), their columns as a
// table with the sort order of the list's column, the row's texts from its rules, the write of an edited cell, a new
// row and a cancelled row. Plain C++ over the list core.
#include "data/HLFuncsDBCoreTypes.h"
#include "data/HLFuncsDBKind.h"
#include "screens/prices/HLPricesCellMessage.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace hl {

enum THLPricetableDaysFilterStatus : std::uint8_t { hlfspgAll, hlfspgActiveOnly, hlfspgInactiveOnly };

// One column of a row list: caption, width, alignment, shown at first, and the order of the statement by it.
struct THLPricetableColumn {
    const char* Caption;
    int Width;
    THLColumnAlignment Alignment;
    bool Shown;
    const char* Sort;
};
// The columns of the table (no least or largest width) in the list's resolution; shown, when given, decides for a
// column whether it is shown at first (its table's value handed in).
void HLPricetableDeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns,
                                std::span<const THLPricetableColumn> table,
                                const std::function<bool(std::size_t column, bool shown)>& shown = {});
// The order clause of the list's sort column (" desc " or " asc " after it): the column's Sort, the first column's
// without a sort column, fallback for a column the table lacks.
std::string HLPricetableRowsOrder(const TqdHLListCore& list, std::span<const THLPricetableColumn> columns,
                                  const char* fallback);

// The row's record of the type (null for another), and the row's texts of every column from its record by the rules.
template <class Rec> const Rec* HLPricetableRecOf(const THLTreeNode& node) {
    return std::any_cast<Rec>(&node.Record);
}
template <class Rec>
void HLPricetableShowValues(THLTreeNode& node, std::size_t count, std::string (*text)(const Rec&, int)) {
    const Rec& r = *HLPricetableRecOf<Rec>(node);
    node.Values.resize(count);
    for (std::size_t c = 0; c < count; ++c) node.Values[c] = text(r, static_cast<int>(c));
}

// Inserts a row of the version by the statement, which takes the new key as ":nr", the version as ":version" and
// the creating user as ":user" besides the parameters given; the list is read again with the new row selected. The
// new key; empty when the statement fails.
std::string HLPricetableInsertRow(TqdHLListCore& list, const std::string& sql, THLDBParams params,
                                  const std::string& pricetableNr, const std::string& userNr, bool showError);

// Cancels the row of the key in the table (its key column keyColumn; both names of the code, never outside input)
// as the user's and takes its node off the list; false when the statement fails.
bool HLPricetableCancelRow(TqdHLListCore& list, const char* table, const char* keyColumn, const std::string& key,
                           const std::string& userNr);

// The definition shape of a version's row list. The list's own columns, statement, rows and rules are its own.
class THLPricetableRowsBinding : public IHLListDefinition, public THLPricesCellMessage {
public:
    std::string MasterPricetable_Nr;                        // the version; empty or the empty identifier: every version
    THLPricetableDaysFilterStatus FilterStatus = hlfspgAll; // of the rows (the rates: of their price groups)
    bool ReadOnly = false;
    THLDBKind Kind = hldbSQLite;
    std::string UserNr; // the acting user, the creator of new rows

    // Checks the text for the cell and writes the row's column; the message of a refused text in Message.
    virtual bool AcceptCellText(TqdHLListCore& list, const std::string& nr, int column, const std::string& text) = 0;

    // The cells edited in place through the list the binding is set on (Core); a row's edit starts in the first
    // editable column of the list when that cell is editable.
    TqdHLListCore* Core = nullptr;
    int EditColumn(const TqdHLListCore& list, const THLTreeNode& node) const override {
        return CellEditable(list, node, fFirstEditColumn) ? fFirstEditColumn : -1;
    }
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override {
        return Core && AcceptCellText(*Core, node.Key, column, text);
    }

protected:
    explicit THLPricetableRowsBinding(int firstEditColumn) : fFirstEditColumn(firstEditColumn) {}
    // The statement's condition of the version ("(<alias>.pricetable_nr = :pricetable_nr)", nothing for every
    // version), and that of the status on the active field ("<field> <> 0", "<field> = 0", nothing for all).
    void AddVersionCondition(THLListSQL& sql, const char* alias) const;
    void AddStatusCondition(THLListSQL& sql, const char* activeField) const;
    // The record of the listed row with the typed text taken in by the rules (take: the refusal's message, empty
    // when taken), when the list is connected and the cell editable (editable); none else (the message of a refused
    // text shown; an older message cleared first).
    template <class Rec, class Editable, class Take>
    std::optional<Rec> TakeText(const TqdHLListCore& list, const std::string& nr, int column, const std::string& text,
                                Editable editable, Take take) {
        ClearMessage();
        const THLTreeNode* node = list.Nodes().Find(nr);
        const Rec* old = node ? HLPricetableRecOf<Rec>(*node) : nullptr;
        if (!old || !list.Connection || !editable(*old)) return std::nullopt;
        Rec r = *old;
        if (std::string refused = take(r, column, std::string(text)); !refused.empty()) {
            Refuse(std::move(refused));
            return std::nullopt;
        }
        return r;
    }
    // Writes the value into the field of the row (table and field are names of the code) as the acting user's
    // change; false when the statement fails (shown).
    bool WriteCell(TqdHLListCore& list, const char* table, const char* keyColumn, const std::string& field,
                   const std::string& nr, const Variant& value) const;
    // The row's record replaced and its texts shown anew (show), then the rest of the change (after), in one change
    // of the rows.
    static void ShowChanged(TqdHLListCore& list, const std::string& nr, std::any record, void (*show)(THLTreeNode&),
                            const std::function<void(THLTreeNodes&)>& after = {});

private:
    int fFirstEditColumn;
};

} // namespace hl
