#pragma once
// The quote list on the list core: its twenty-two columns, the rows of the invoices core's quote query (groups by
// client, month, state or a user field, then the sum row "Summe:"), the cell texts, state pictures, tints and fonts,
// the hints and the order of a column sort; reading and the sums are the document list's.
#include "screens/invoices/HLDocListBinding.h"

#include <array>
#include <string>

namespace hl {

// The columns by index.
enum THLQuoteListColumn : std::uint8_t {
    hlqlcQuotedate,
    hlqlcQuotenumber,
    hlqlcClientname,
    hlqlcQuotename,
    hlqlcPrintDate,
    hlqlcDateAccepted,
    hlqlcState,
    hlqlcDiscount,
    hlqlcTotal,
    hlqlcVAT,
    hlqlcTotalVAT,
    hlqlcDateCreated,
    hlqlcUserDefined1,
    hlqlcCount = hlqlcUserDefined1 + 10
};

// The text of a cell of a quote, group or sum row; firstVisible: the column is the first one shown.
std::string HLQuoteListCellText(const THLDocListRec& row, int column, bool firstVisible);
// The look of a cell: the state picture, the note's corner mark, the bold subject, the navy group rows with their
// client's colour, the bold sum row with its underlined gross amount.
THLCellStyle HLQuoteListCellStyle(const THLDocListRec& row, int column, bool firstVisible);
// The order of two rows by a column (-1, 0, 1); dates by whole days, amounts by whole currency units.
int HLQuoteListCompare(const THLDocListRec& a, const THLDocListRec& b, int column);

class THLQuoteListBinding : public THLDocListBinding {
public:
    THLQuoteListFilter Filter;
    // "Kunde", "Monat", "Status" or the user field.
    std::string GroupByText() const override;

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    bool HasFilter() const override;

protected:
    bool ReadDocs(THLADConnection& connection, const TqdHLListCore& list, THLDocList& docs) override;
    void PrepareGroup(THLDocListRec& row) const override;
    std::string CellText(const THLDocListRec& row, int column, bool firstVisible) const override;
    THLCellStyle Style(const THLDocListRec& row, int column, bool firstVisible) const override;
    std::string DocumentHint(const THLDocListRec& row) const override;
    int Compare(const THLDocListRec& a, const THLDocListRec& b, int column) const override;
    int ImageOf(const THLDocListRec& row) const override;
    void RecalcSums(THLDocList& docs) const override;
};

} // namespace hl
