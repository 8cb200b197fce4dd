#pragma once
// The invoice list on the list core: its thirty columns, the rows of the invoices core's list query (groups with
// their invoices, then the sum row), the cell texts, pictures, tints and fonts, the hints, the order of a column
// sort, and the sums of the groups and of the sum row computed again after rows went.
#include "screens/invoices/HLDocListBinding.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

// The columns by index.
enum THLInvoiceListColumn : std::uint8_t {
    hlilcInvoicedate,
    hlilcInvoicenumber,
    hlilcClientname,
    hlilcInvoicename,
    hlilcPrintDate,
    hlilcDueDate,
    hlilcDatePayed,
    hlilcDiscount,
    hlilcPaymentReceived,
    hlilcTotal,
    hlilcVAT,
    hlilcTotalVAT,
    hlilcHasReminder,
    hlilcDateCreated,
    hlilcPaymentRemaining,
    hlilcSkontoPercentage,
    hlilcSkontoDays,
    hlilcUserDefined1,
    hlilcContactEmail = hlilcUserDefined1 + 10,
    hlilcDatevUpload,
    hlilcComment,
    hlilcCount
};

// The text of a cell of an invoice, group or sum row; firstVisible: the column is the first one shown.
std::string HLInvoiceListCellText(const THLDocListRec& row, int column, bool firstVisible);
// The look of a cell: the tints of paid and due invoices, the note's corner mark, the pictures of cancelled, due
// and reminded invoices, bold and struck-out texts, the navy group rows with their client's colour.
THLCellStyle HLInvoiceListCellStyle(const THLDocListRec& row, int column, bool firstVisible, TDateTime today);
// The hint of an invoice row: its note and the cancel date, at most 1000 characters.
std::string HLInvoiceListHint(const THLDocListRec& row);
// The order of two rows by a column (-1, 0, 1); the sum row is not compared here.
int HLInvoiceListCompare(const THLDocListRec& a, const THLDocListRec& b, int column);

class THLInvoiceListBinding : public THLDocListBinding {
public:
    static constexpr int KindInvoice = KindDocument;

    THLInvoiceListFilter Filter;
    // The time that decides which invoices are due; Now() when empty.
    std::function<TDateTime()> Clock;

    TDateTime NowTime() const { return Clock ? Clock() : Now(); }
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
