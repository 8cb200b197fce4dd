#pragma once
// Reading and saving the lines of an invoice or a quote: the list's rows from the tables invoiceitems and
// quoteitems, and the save of the rows in one transaction (new lines inserted, changed ones updated, removed
// ones soft-deleted), with the time entries of billing-period lines bound to their line at save and released
// (back to "to be billed") when their line is removed.
#include "model/invoices/HLInvoiceItemRows.h"
#include "model/invoices/HLInvoiceTotals.h"

#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

struct THLItemReadOptions {
    std::string MasterClient_Nr;  // copied into the rows (and the binding of their time entries)
    std::string MasterProject_Nr; // copied into the rows
    std::string FilterText;       // item text containing it, without regard to case
    TDateTime FilterDateFrom = 0; // whole days; 0: open
    TDateTime FilterDateTill = 0;
    // The order of the query: a group part (0 none, 1 invoice or quote, 2 project, 3 month of the item date), the
    // category first when asked, then the sort column of the list (0: the stored order).
    int GroupBy = 0;
    bool GroupByCategory = false;
    int SortColumn = 0;
    bool SortDescending = false;
};

// The ORDER BY list of a line list's query ("ii." the invoice lines' alias, "qi." the quote lines').
std::string HLItemsSortOrder(bool quote, const THLItemReadOptions& options);

// Reads the lines of the invoice (the quote with list.IsQuote) into the list, replacing its rows, and
// recomputes the totals with renumbering. False (and the list emptied) when neither the invoice nor the client
// is a valid identifier.
bool HLReadItems(THLADConnection& connection, THLItemList& list, const std::string& masterNr,
                 const THLItemReadOptions& options, const THLItemTotalsSettings& settings);

// The question whether the time entries bound at a save are also marked billed, asked once per save with the
// count of the first line's entries. Unset: the question "Zeitstempel abrechnen" through the dialogs.
using THLAskMarkBilled = std::function<bool(int count)>;

// Writes every item row of the list in one transaction (inside the caller's transaction when one runs):
// removed rows that were stored are soft-deleted (and their time entries released and reset to "to be billed"),
// the others updated by identifier or inserted. Invoice lines that bill time entries and are not yet bound bind
// them. A billing line with neither client nor project shows the information message and writes nothing: false.
// Afterwards the removed rows leave the list and it counts as unmodified. Database errors roll back and raise.
bool HLPostItems(THLADConnection& connection, const THLUserContext& user, THLItemList& list,
                 const std::string& masterNr, const THLAskMarkBilled& askMarkBilled = {});

// Soft-deletes one stored line at once; an invoice line's time entries are released. True when a row changed.
bool HLDeleteItemInDB(THLADConnection& connection, bool quote, const std::string& itemNr);

// The time entries a billing line would bind: the condition and its parameters (exposed for the tests and the
// open-time views).
struct THLTimesCondition {
    std::string Where;
    std::vector<std::pair<std::string, TDateTime>> Dates;
    std::vector<std::pair<std::string, std::string>> Texts;
};
THLTimesCondition HLBillingTimesCondition(const TInvoiceItemRec& row);

} // namespace hl
