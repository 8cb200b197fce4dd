#pragma once
// The quote list on the list core: its twenty-two columns with their cell rules and the rows of the invoices core's
// quote query (groups by client, month, state or a user field, then the sum row "Summe:"); texts, looks, hints,
// order and the sums are the document list's.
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

// The quote list's columns and cells: the group and sum rows blank their zero sums, the state column shows the
// state's picture and sorts by the acceptance date.
class THLQuoteListBinding : public THLDocListBinding {
public:
    THLQuoteListBinding();
    THLQuoteListFilter Filter;

    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    bool HasFilter() const override;

protected:
    const THLDocListFilter& DocFilter() const override { return Filter; }
    bool ReadDocs(THLADConnection& connection, const TqdHLListCore& list, THLDocList& docs) override;
    void PrepareGroup(THLDocListRec& row) const override;
    void RecalcSums(THLDocList& docs) const override;
};

} // namespace hl
