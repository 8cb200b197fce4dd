#pragma once
// The rate list of a price-table version on the list core: its columns, the statement of the version's rates (with
// the name filter and the status filter of the price groups), the rows with their look (HLPricegroupRatesRules.h),
// the edit in place written to the database at once, a new rate of a chosen price group and the delete of one.
#include "screens/prices/HLPricegroupRatesRules.h"
#include "screens/prices/HLPricetableRows.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hl {

// The status filter is that of the price groups; the edit of a row starts in its price.
class THLPricegroupRatesBinding : public THLPricetableRowsBinding {
public:
    THLPricegroupRatesBinding() : THLPricetableRowsBinding(hlpgrcPricePerUnit) {}
    std::string FilterText;     // part of the group name; empty: every group
    bool DeveloperMode = false; // shows the columns of the price per day

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;

    // Checks the text for the cell and writes the rate's column.
    bool AcceptCellText(TqdHLListCore& list, const std::string& rateNr, int column, const std::string& text) override;
    bool CellEditable(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;

    // The active price groups without a rate in the version, by name: number and name.
    std::vector<std::pair<std::string, std::string>> OfferedPricegroups(const TqdHLListCore& list) const;
    // A new rate of the group (price 0, 60 min, no price per day), read with it focused; its number, empty when
    // nothing was written.
    std::string NewRate(TqdHLListCore& list, const std::string& pricegroupNr);
    // Cancels the rate and removes its row; false when it is not listed or nothing was written.
    bool DeleteRate(TqdHLListCore& list, const std::string& rateNr);
};

} // namespace hl
