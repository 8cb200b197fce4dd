#pragma once
// The invoice list on the list core: its thirty columns with their cell rules, the rows of the invoices core's list
// query (groups with their invoices, then the sum row), the payment marks of a cell, and the sums of the groups and
// of the sum row computed again after rows went; texts, looks, hints and order are the document list's.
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

// The invoice list's columns and cells: the invoice footer shows its sums also when they are zero, the tints of
// paid and due invoices, the pictures of cancelled, due and reminded invoices, the struck-out cancelled ones.
class THLInvoiceListBinding : public THLDocListBinding {
public:
    static constexpr int KindInvoice = KindDocument;
    THLInvoiceListBinding();

    THLInvoiceListFilter Filter;
    // The time that decides which invoices are due (Now()).
    std::function<TDateTime()> Clock = [] { return Now(); };

    TDateTime NowTime() const { return Clock(); }

    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    bool HasFilter() const override;

protected:
    const THLDocListFilter& DocFilter() const override { return Filter; }
    bool ReadDocs(THLADConnection& connection, const TqdHLListCore& list, THLDocList& docs) override;
    void PrepareGroup(THLDocListRec& row) const override;
    void RecalcSums(THLDocList& docs) const override;
    TDateTime Today() const override { return NowTime(); }
};

} // namespace hl
