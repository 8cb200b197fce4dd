#pragma once
// The currency of clients, projects, invoices and quotes. A currency is a locale identifier (Windows numbering,
// LCID); it comes from the document itself, from its project or client, from the price table the prices come
// from, or from the system setting `currency_lcid`.
//
// The clients and price-table switches and the system currency are those of the settings the caller acts in (its
// window's or request's; each its catalogue default for none). A connection of null means the global connection;
// every value is a bound parameter; a failing query is shown in the database-error dialog and gives the answer
// reached so far.
#include <memory>
#include <string>

namespace hl {

class THLADConnection;
class TSysConfiguration;

// --- what the currency lookups need of the price tables ------------------------------------------------------
// The price tables belong to a higher layer, which installs its implementation here. The default one knows no
// price table: no project has one and a price table has no version valid today.
class THLCurrencyPriceServices {
public:
    virtual ~THLCurrencyPriceServices() = default;
    // HLGetProjectPricetableNr: the project's price table (with hierarchy: its own, its parent's, its client's,
    // the system default valid today); empty when none.
    // the system settings given decide the clients module and the system default (their defaults for none)
    virtual std::string GetProjectPricetableNr(const std::string& projectNr, bool hierarchy,
                                               const TSysConfiguration* settings, THLADConnection* connection);
    // HLGetPricetableCurrencyLCID: the currency of the price table's version valid today, -1 when none is.
    virtual int GetPricetableCurrencyLCID(const std::string& pricetableNr, THLADConnection* connection);
};
// The installed services (the default ones until another is installed): the same for every user and database,
// since the settings and the connection the answer depends on are passed to them. Safe from any thread.
std::shared_ptr<THLCurrencyPriceServices> HLCurrencyPriceServices();
// Installs services (null: back to the default ones). Start-up and tests only.
void HLSetCurrencyPriceServices(std::shared_ptr<THLCurrencyPriceServices> services);

// --- the lookups -------------------------------------------------------------------------------------------------
// The system currency for an invalid or empty client number or with the clients module off; otherwise the
// currency of the client's price table of today (when it has one and the price-table module is on; -1 when no
// version is valid today), else the client's `currency_lcid` (0 when there is no such client).
int HLGetClientCurrency(const std::string& clientNr, const TSysConfiguration* settings, THLADConnection* connection);
// The system currency for an invalid or empty project number; 0 when the project (with its client) does not
// exist. When its prices come from a price table (getpricefrom 4) and the price-table module is on, the currency
// of the project's price table through the hierarchy when there is one; in every other case the client's
// `currency_lcid`. (The clients module is not asked.)
int HLGetProjectCurrency(const std::string& projectNr, const TSysConfiguration* settings, THLADConnection* connection);
// 0 for an invalid number, with the clients module off or when the document (with its client) does not exist.
// Otherwise the document's own `currency_lcid` when it is not 0, else the currency of its project when it has
// one, else the currency of its client (both looked up on the same connection).
int HLGetInvoiceCurrency(const std::string& invoiceNr, const TSysConfiguration* settings, THLADConnection* connection);
int HLGetQuoteCurrency(const std::string& quoteNr, const TSysConfiguration* settings, THLADConnection* connection);

// The currency a document is billed in: `stored` when above 0, else its project's (when one is set), else its
// client's, else the system currency of the settings. A document's amounts never take the currency of the computer's
// locale.
int HLResolveDocumentCurrency(int stored, const std::string& projectNr, const std::string& clientNr,
                              const TSysConfiguration* settings, THLADConnection* connection);
// The same for a stored invoice or quote (table "invoices" or "quotes"); the system currency when the document does
// not exist.
int HLGetInvoiceOutputCurrency(const std::string& invoiceNr, const TSysConfiguration* settings,
                               THLADConnection* connection);
int HLGetQuoteOutputCurrency(const std::string& quoteNr, const TSysConfiguration* settings,
                             THLADConnection* connection);

// The icon number of the currency symbol: the euro sign (249, large 273) when the user-interface language is
// German or the program's currency string is "€", else the general one (248, large 272).
int HLGetCurrencyImageIndex(bool large);

} // namespace hl
