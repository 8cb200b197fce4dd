#pragma once
// The day entry list of a price-table version on the list core: its columns, the statement of the version's entries
// (with the status filter), the rows with the overlap marking and colours of HLPricetableDaysRules.h, the edit in
// place written to the database at once, a new entry and the delete of one.
#include "core/HLEvent.h"
#include "screens/prices/HLPricetableDaysRules.h"
#include "screens/prices/HLPricetableRows.h"

#include <functional>
#include <string>

namespace hl {

// The edit of a row starts in its first weekday.
class THLPricetableDaysBinding : public THLPricetableRowsBinding {
public:
    THLPricetableDaysBinding() : THLPricetableRowsBinding(hlptdcWeekdayStart) {}

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    // The overlap marking of every row.
    void EndRows(TqdHLListCore& list) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    // Column 0 by weekday, from-time and till-time; the others by their value.
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;

    // Checks the text for the cell and writes the entry's column; the overlap marking of every row anew.
    bool AcceptCellText(TqdHLListCore& list, const std::string& dayNr, int column, const std::string& text) override;
    // Runs after an accepted text was written (the window sorts the list once the edit has ended).
    THLEvent<void()> OnEdited;

    // The cells edited in place (HLPricetableDayEditable).
    bool CellEditable(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    // A new entry of the version (Monday to Friday, the whole day, factor 1), read with it focused; its number.
    std::string NewEntry(TqdHLListCore& list);
    // Cancels the entry and removes its row; false when it is not listed or nothing was written.
    bool DeleteEntry(TqdHLListCore& list, const std::string& dayNr);

private:
    std::string fSortFields;
};

} // namespace hl
