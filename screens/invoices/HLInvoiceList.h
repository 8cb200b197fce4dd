#pragma once
// The invoice list on the list core: its thirty columns, the rows of the invoices core's list query (groups with
// their invoices, then the sum row), the cell texts, pictures, tints and fonts, the hints, the order of a column
// sort, and the sums of the groups and of the sum row computed again after rows went.
#include "model/invoices/HLInvoiceLists.h"
#include "ui/lists/HLFuncsTreeList.h"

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

class THLMemTable;

// The rows a list of this area builds from its own records: one row a record, its one field "row" the record's
// place (0, 1, ...), for the list core's read.
void HLFillRowPlaces(THLMemTable& rows, std::size_t count);

// The text of a cell of an invoice, group or sum row; firstVisible: the column is the first one shown.
std::string HLInvoiceListCellText(const THLDocListRec& row, int column, bool firstVisible);
// The look of a cell: the tints of paid and due invoices, the note's corner mark, the pictures of cancelled, due
// and reminded invoices, bold and struck-out texts, the navy group rows with their client's colour.
THLCellStyle HLInvoiceListCellStyle(const THLDocListRec& row, int column, bool firstVisible, TDateTime today);
// The hint of an invoice row: its note and the cancel date, at most 1000 characters.
std::string HLInvoiceListHint(const THLDocListRec& row);
// The order of two rows by a column (-1, 0, 1); the sum row is not compared here.
int HLInvoiceListCompare(const THLDocListRec& a, const THLDocListRec& b, int column);

class THLInvoiceListBinding : public IHLListDefinition {
public:
    // The node kinds are the row kinds of the core.
    static constexpr int KindInvoice = ntdlDocument, KindGroup = ntdlMastergroup, KindFooter = ntdlFooter,
                         KindClient = ntdlClient;

    THLInvoiceListFilter Filter;
    // Whether the user sees prices (the money columns); the user field captions and which fields are hidden.
    bool PricesVisible = true;
    std::array<bool, 10> UserFieldHidden{};
    // The time that decides which invoices are due; Now() when empty.
    std::function<TDateTime()> Clock;

    TDateTime NowTime() const { return Clock ? Clock() : Now(); }
    // The record of a row, null for none.
    static const THLDocListRec* RecordOf(const THLTreeNode& node);
    // The number of invoice rows.
    int Count(const TqdHLListCore& list) const;
    // The caption of the grouping ("Kunde", "Monat geschrieben", ...), empty without one.
    std::string GroupByText() const;

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    bool Read(TqdHLListCore& list, const std::string& guid) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& list, THLDataSet& row) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& list) override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    bool HasFilter() const override;

    // The sums of the groups and of the sum row computed again from the rows the list holds (after rows went);
    // a list without invoices loses its sum row.
    void Resum(TqdHLListCore& list);

private:
    void FillRow(const TqdHLListCore& list, THLTreeNode& node, const THLDocListRec& row) const;
    THLDocList fDocs;
    struct TFlat {
        const THLDocListRec* Row;
        int Parent; // index of the group's entry, -1 at the top
    };
    std::vector<TFlat> fFlat;
    std::vector<THLTreeNode*> fNodeOf;
    int fCurrent = -1;
    const TqdHLListCore* fList = nullptr; // for the sort direction of the sum row
    bool fRestored = false;
};

} // namespace hl
