#pragma once
// The lists of invoices and of quotes without widgets: their queries with every filter (each outside value a
// bound parameter), the rows in groups (client, month, state, user field) and the currency-aware sums of the
// groups and of the whole list.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLDBParams;

enum TqdHLTreeInvoiceFilterDatefield : std::uint8_t {
    hlfdfCreated,
    hlfdfInvoicedate,
    hlfdfPrinted,
    hlfdfDue,
    hlfdfPayed
};
enum TqdHLTreeInvoiceFilterState : std::uint8_t {
    hlisAll,
    hlisUnpayed,
    hlisDue,
    hlisPayed,
    hlisUnprinted,
    hlisPrinted,
    hlisCanceled,
    hlisInvoiceReminder,
    hlisWithoutInvoiceReminder,
    hlisUserdef
};
// hlgbivUserdef1 ... hlgbivUserdef10 are 5 ... 14.
enum TqdHLTreeInvoiceGroupBy : std::uint8_t {
    hlgbivNone,
    hlgbivClient,
    hlgbivMonthInvoice,
    hlgbivMonthDue,
    hlgbivMonthPaid,
    hlgbivUserdef1
};

enum TqdHLTreeQuoteFilterState : std::uint8_t {
    hlqfsAll,
    hlqfsAccepted,
    hlqfsDeclined,
    hlqfsFinished,
    hlqfsUnprinted,
    hlqfsPrinted,
    hlqfsSent,
    hlqfsProcessing,
    hlqfsUserdef
};
// The quote list's date fields (a scoped enumeration: the invoice list's names are the same).
enum class TqdHLTreeQuoteFilterDatefield : std::uint8_t { hlfdfCreated, hlfdfQuoted, hlfdfPrinted, hlfdfAccepted };
// hlgbqUserdef1 ... hlgbqUserdef10 are 4 ... 13.
enum TqdHLTreeQuoteGroupBy : std::uint8_t { hlgbqNone, hlgbqClient, hlgbqMonthQuote, hlgbqState, hlgbqUserdef1 };

// Row kinds of both lists (the values of THLInvoiceNodeType and THLQuoteNodeType).
enum THLDocListNodeType : std::uint8_t { ntdlDocument = 0, ntdlMastergroup = 1, ntdlFooter = 2, ntdlClient = 3 };

// A row of the invoice or quote list: an invoice or quote, a group or the footer.
struct THLDocListRec {
    THLDocListNodeType Nodetype = ntdlDocument;
    std::string nodetext;
    std::string nodecomment;
    std::string groupby;
    std::string groupbytext;
    int totalcount = 0;
    int duecount = 0;
    std::string nr; // invoice_nr or quote_nr
    std::string number;
    std::string name;
    TDateTime date = 0; // invoice or quote date
    TDateTime date_printed = 0, date_payed = 0, date_canceled = 0, date_due = 0, date_created = 0;
    TDateTime date_reminder = 0, date_accepted = 0, date_declined = 0;
    TDateTime date_datev_upload = 0; // an invoice's upload to the tax office's mailbox
    double discountpercentage = 0;
    double skontopercentage = 0;
    int skontodays = 0;
    Currency total, vat, discount, skonto, payment_received, grandtotal, payment_remaining;
    int state = 0;
    bool isreadonly = false;
    int currency_lcid = 0;
    int invoiceoutputtype = 0; // an invoice's output (THLInvoiceOutputType): a franc QR bill asks its rest in 0.05
    bool issamecurrency = true;
    std::array<std::string, 10> userdef;
    std::string contactemail;
    std::string clientname, client_nr, project_nr;
    int client_color = 0;
    std::vector<THLDocListRec> Children; // the documents of a group
};

struct THLDocList {
    std::vector<THLDocListRec> Rows; // top level: groups or documents, then the footer
    int Count() const;
    const THLDocListRec* Footer() const;
    // The document row with that identifier, null when none.
    const THLDocListRec* FindByNr(const std::string& nr) const;
};

// What the invoice and the quote list filter alike: the master client and project, the free text, the date range,
// the grouping, the sort column and the user fields' captions.
struct THLDocListFilter {
    std::string MasterClient_Nr;
    std::string MasterProject_Nr;
    std::string MasterParentProject_Nr; // wins over MasterProject_Nr
    bool DisplayDataWithoutMaster = false;
    std::string FilterText;
    int FilterUserField = 0;
    TDateTime FilterDateFrom = 0; // whole days; 0: open
    TDateTime FilterDateTill = 0;
    int GroupBy = 0; // none
    int SortColumn = 0;
    bool SortDescending = false;
    std::array<std::string, 10> UserFieldNames; // the captions of the user fields
};

struct THLInvoiceListFilter : THLDocListFilter {
    std::string FilterInvoicenumber;
    TqdHLTreeInvoiceFilterDatefield FilterDatefield = hlfdfCreated;
    TqdHLTreeInvoiceFilterState FilterInvoiceState = hlisAll;
};

struct THLQuoteListFilter : THLDocListFilter {
    std::string FilterQuotenumber;
    TqdHLTreeQuoteFilterDatefield FilterDatefield = TqdHLTreeQuoteFilterDatefield::hlfdfCreated;
    TqdHLTreeQuoteFilterState FilterQuoteState = hlqfsAll;
};

// The query of the list (guidNr: one invoice or quote only) and its parameters; today for the due filters.
std::string HLInvoiceListSQL(const THLInvoiceListFilter& filter, const std::string& guidNr, TDateTime today,
                             THLDBParams& params);
std::string HLQuoteListSQL(const THLQuoteListFilter& filter, const std::string& guidNr, THLDBParams& params);

// Reads the whole list (groups, rows, footer) and computes its sums; false (empty list) without a valid master
// client unless DisplayDataWithoutMaster. now: the time that decides which invoices are due.
bool HLReadInvoiceList(THLADConnection& connection, const THLInvoiceListFilter& filter, TDateTime now,
                       THLDocList& list);
bool HLReadQuoteList(THLADConnection& connection, const THLQuoteListFilter& filter, THLDocList& list);

// The sums of the groups and of the footer: cancelled invoices count nowhere; the footer stops adding at the
// first document of another currency (its flag cleared), a group goes on adding with its own flag cleared.
void HLRecalcInvoiceListSums(THLDocList& list, TDateTime now);
void HLRecalcQuoteListSums(THLDocList& list);

// A percentage of a list cell: at most two decimals, trailing zeros removed ("12,5%", "100%", "" for 0).
std::string HLFormatListPercent(double percent);

} // namespace hl
