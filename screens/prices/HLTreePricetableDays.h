#pragma once
// The day entry list of a price-table version on the list core: its columns, the statement of the version's entries
// (with the status filter), the rows with the overlap marking and colours of HLPricetableDaysRules.h, the edit in
// place written to the database at once, a new entry and the delete of one.
#include "screens/prices/HLPricesCellMessage.h"
#include "screens/prices/HLPricetableDaysRules.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <string>

namespace hl {

enum THLPricetableDaysFilterStatus : std::uint8_t { hlfspgAll, hlfspgActiveOnly, hlfspgInactiveOnly };

class THLPricetableDaysBinding : public IHLListDefinition, public THLPricesCellMessage {
public:
    std::string MasterPricetable_Nr; // the version; empty or the empty identifier: every version
    THLPricetableDaysFilterStatus FilterStatus = hlfspgAll;
    bool ReadOnly = false;
    THLDBKind Kind = hldbSQLite;
    std::string UserNr; // the acting user, the creator of new entries

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    // The overlap marking of every row.
    void EndRows(TqdHLListCore& list) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    // Column 0 by weekday, from-time and till-time; the others by their value.
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;

    // Checks the text for the cell and writes the entry's column; the message of a refused text in Message.
    bool AcceptCellText(TqdHLListCore& list, const std::string& dayNr, int column, const std::string& text);
    // Runs after an accepted text was written (the window sorts the list once the edit has ended).
    std::function<void()> OnEdited;

    // The cells edited in place (HLPricetableDayEditable) through the list the binding is set on (Core).
    TqdHLListCore* Core = nullptr;
    int EditColumn(const TqdHLListCore& list, const THLTreeNode& node) const override;
    bool CellEditable(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override;
    // A new entry of the version (Monday to Friday, the whole day, factor 1), read with it focused; its number.
    std::string NewEntry(TqdHLListCore& list);
    // Cancels the entry and removes its row; false when it is not listed or nothing was written.
    bool DeleteEntry(TqdHLListCore& list, const std::string& dayNr);

private:
    std::string fSortFields;
};

} // namespace hl
