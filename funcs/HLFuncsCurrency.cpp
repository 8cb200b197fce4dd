// The currency of clients, projects, invoices and quotes.
#include "funcs/HLFuncsCurrency.h"

#include "core/HLFormatSettings.h"
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLSettingsOfContext.h"
#include "funcs/HLFuncsCurrencyTexts.h"

#include <mutex>
#include <optional>
#include <shared_mutex>
#include <utility>

namespace hl {

namespace {

// getpricefrom: the prices come from a price table.
constexpr int kPriceFromPricetable = 4;

// The settings the lookups depend on, read together at the start of a call so that its decisions
// rest on one set of values.
struct TSettings {
    int Currency = 0;
    bool Clients = false;
    bool Pricetables = false;
};

TSettings Settings(const TSysConfiguration* sys) {
    TSettings s;
    s.Currency = HLSystemSetting(sys, &TSysConfiguration::currency_lcid);
    s.Clients = HLSystemSetting(sys, &TSysConfiguration::ModuleActiveClients);
    s.Pricetables = HLSystemSetting(sys, &TSysConfiguration::ModuleActivePricetables);
    return s;
}

// A number must be a well-formed GUID and not the empty one; anything else is answered without a
// query.
bool ValidNr(const std::string& nr) {
    return IsValidGUID(nr) && HLCheckGuidNotEmpty(nr);
}

// Guards the pointer below, not the services behind it, which are called after the lock has been
// released.
std::mutex servicesLock;
std::shared_ptr<THLCurrencyPriceServices> installedServices;

// The first row of the query with the number bound to :nr, read by the caller; nullopt when there is no row or
// the query failed (shown in the error dialog).
template <class F>
auto FirstRow(THLADConnection* c, const char* sql, const std::string& nr, F&& read)
    -> std::optional<decltype(read(std::declval<THLADQuery&>()))> {
    THLDBParams params;
    params.Add("nr", Variant(nr));
    try {
        // Opening and reading are both inside the try, so an engine error from either becomes
        // nullopt; other exceptions pass on to the caller.
        THLDBQueryPtr q = HLDBOpenSql(c, sql, params, true);
        q->First();
        if (q->Eof()) return std::nullopt;
        return read(*q);
    } catch (const EHLDBEngineError&) {
        return std::nullopt;
    }
}

struct TDocumentRow {
    int Currency = 0;
    std::string ClientNr, ProjectNr;
};

// Looks in the document, then its project, then its client. 0 means no answer: an invalid number,
// the clients module switched off or no row found.
int DocumentCurrency(const char* sql, const std::string& nr, const TSysConfiguration* settings,
                     THLADConnection* connection) {
    if (!ValidNr(nr) || !Settings(settings).Clients) return 0;
    const std::optional<TDocumentRow> row = FirstRow(connection, sql, nr, [](THLADQuery& q) {
        // The currency must be the first selected column; the two numbers are taken by name, so
        // columns between them do not matter.
        return TDocumentRow{q.Fields(0).AsInteger(), q.FieldByName("client_nr").AsString(),
                            q.FieldByName("project_nr").AsString()};
    });
    if (!row) return 0;
    if (row->Currency != 0) return row->Currency;
    // A document with a project takes the project's answer as final, even 0; the client is asked
    // just when there is no project.
    if (HLCheckGuidNotEmpty(row->ProjectNr)) return HLGetProjectCurrency(row->ProjectNr, settings, connection);
    return HLGetClientCurrency(row->ClientNr, settings, connection);
}

} // namespace

// The default knows no price table, which sends HLGetProjectCurrency back to the currency of the
// client.
std::string THLCurrencyPriceServices::GetProjectPricetableNr(const std::string&, bool, const TSysConfiguration*,
                                                             THLADConnection*) {
    return std::string();
}

// -1 stands for no currency. HLGetClientCurrency and HLGetProjectCurrency pass it on, and
// HLResolveDocumentCurrency skips it because it is not above 0.
int THLCurrencyPriceServices::GetPricetableCurrencyLCID(const std::string&, THLADConnection*) {
    return -1;
}

// Creates the default set on first demand, so callers never receive null. The returned shared
// pointer keeps the set alive even if it is replaced during use.
std::shared_ptr<THLCurrencyPriceServices> HLCurrencyPriceServices() {
    std::lock_guard lock(servicesLock);
    if (!installedServices) installedServices = std::make_shared<THLCurrencyPriceServices>();
    return installedServices;
}

// Installing null goes back to the defaults, as the next HLCurrencyPriceServices call then creates
// them.
void HLSetCurrencyPriceServices(std::shared_ptr<THLCurrencyPriceServices> services) {
    std::lock_guard lock(servicesLock);
    installedServices = std::move(services);
}

int HLGetClientCurrency(const std::string& clientNr, const TSysConfiguration* settings, THLADConnection* connection) {
    const TSettings s = Settings(settings);
    // An invalid number or an inactive clients module gives the system currency, while a valid
    // number without a row gives 0 further down.
    if (!ValidNr(clientNr) || !s.Clients) return s.Currency;
    struct TRow {
        int Currency;
        std::string PricetableNr;
    };
    const std::optional<TRow> row =
        FirstRow(connection, "select c.currency_lcid ,c.pricetable_id_nr from clients c where c.client_nr = :nr",
                 clientNr, [](THLADQuery& q) {
                     return TRow{q.Fields(0).AsInteger(), q.Fields(1).AsString()};
                 });
    if (!row) return 0;
    // The price table takes precedence over the client's own currency, and its answer is returned
    // unchanged, including -1.
    if (HLCheckGuidNotEmpty(row->PricetableNr) && s.Pricetables)
        return HLCurrencyPriceServices()->GetPricetableCurrencyLCID(row->PricetableNr, connection);
    return row->Currency;
}

// Unlike HLGetClientCurrency this does not test the clients module; just an invalid number leads
// to the system currency.
int HLGetProjectCurrency(const std::string& projectNr, const TSysConfiguration* settings, THLADConnection* connection) {
    const TSettings s = Settings(settings);
    if (!ValidNr(projectNr)) return s.Currency;
    struct TRow {
        int Currency;
        int GetPriceFrom;
    };
    // The currency comes from the project's client through the join, so a project without a
    // matching client yields no row and the result 0.
    const std::optional<TRow> row = FirstRow(connection,
                                             "select c.currency_lcid,p.getpricefrom  from clients c,projects p "
                                             "where p.client_nr = c.client_nr and p.project_nr = :nr",
                                             projectNr, [](THLADQuery& q) {
                                                 return TRow{q.Fields(0).AsInteger(), q.Fields(1).AsInteger()};
                                             });
    if (!row) return 0;
    if (row->GetPriceFrom == kPriceFromPricetable && s.Pricetables) {
        // One pointer serves both calls, so an exchange of the services in between cannot mix two
        // sets.
        const std::shared_ptr<THLCurrencyPriceServices> services = HLCurrencyPriceServices();
        const std::string pricetableNr = services->GetProjectPricetableNr(projectNr, true, settings, connection);
        // If no price table is found for the project, control falls through to the client's
        // currency.
        if (HLCheckGuidNotEmpty(pricetableNr)) return services->GetPricetableCurrencyLCID(pricetableNr, connection);
    }
    return row->Currency;
}

int HLGetInvoiceCurrency(const std::string& invoiceNr, const TSysConfiguration* settings, THLADConnection* connection) {
    return DocumentCurrency(
        "select iv.currency_lcid,c.currency_lcid as client_currency_lcid,iv.client_nr,iv.project_nr "
        "from clients c,invoices iv where iv.client_nr = c.client_nr and iv.invoice_nr = :nr",
        invoiceNr, settings, connection);
}

int HLGetQuoteCurrency(const std::string& quoteNr, const TSysConfiguration* settings, THLADConnection* connection) {
    return DocumentCurrency("select q.currency_lcid,c.currency_lcid as client_currency_lcid,q.client_nr,q.project_nr "
                            "from clients c,quotes q where q.client_nr = c.client_nr and q.quote_nr = :nr",
                            quoteNr, settings, connection);
}

// Each stage is accepted only above 0, so both 0 and -1 lead on to the next. Stored 0, project -1
// and client 1031 give 1031; if the client has none either, the system currency is returned.
int HLResolveDocumentCurrency(int stored, const std::string& projectNr, const std::string& clientNr,
                              const TSysConfiguration* settings, THLADConnection* connection) {
    if (stored > 0) return stored;
    // Tested here first because the project and client functions answer an invalid number with the
    // system currency, which would end the search too early.
    if (ValidNr(projectNr))
        if (const int project = HLGetProjectCurrency(projectNr, settings, connection); project > 0) return project;
    if (ValidNr(clientNr))
        if (const int client = HLGetClientCurrency(clientNr, settings, connection); client > 0) return client;
    return Settings(settings).Currency;
}

namespace {

// For output there should be a currency where DocumentCurrency may answer 0: an invalid number or
// a missing row gives the system currency, and the rest goes through HLResolveDocumentCurrency.
int OutputCurrency(const char* sql, const std::string& nr, const TSysConfiguration* settings,
                   THLADConnection* connection) {
    const int system = Settings(settings).Currency;
    if (!ValidNr(nr)) return system;
    const std::optional<TDocumentRow> row = FirstRow(connection, sql, nr, [](THLADQuery& q) {
        return TDocumentRow{q.Fields(0).AsInteger(), q.FieldByName("client_nr").AsString(),
                            q.FieldByName("project_nr").AsString()};
    });
    if (!row) return system;
    return HLResolveDocumentCurrency(row->Currency, row->ProjectNr, row->ClientNr, settings, connection);
}

} // namespace

int HLGetInvoiceOutputCurrency(const std::string& invoiceNr, const TSysConfiguration* settings,
                               THLADConnection* connection) {
    // Reads the invoice without joining the client, so one whose client row is missing is still
    // found and its stored currency used.
    return OutputCurrency("select currency_lcid,client_nr,project_nr from invoices where invoice_nr = :nr", invoiceNr,
                          settings, connection);
}

int HLGetQuoteOutputCurrency(const std::string& quoteNr, const TSysConfiguration* settings,
                             THLADConnection* connection) {
    return OutputCurrency("select currency_lcid,client_nr,project_nr from quotes where quote_nr = :nr", quoteNr,
                          settings, connection);
}

int HLGetCurrencyImageIndex(bool large) {
    // The bytes are the euro sign in UTF-8. The German language selects the euro image whatever
    // the currency string is.
    const bool euro = HLCurrencyIsGermanLanguage() || FormatSettings().CurrencyString == "\xE2\x82\xAC";
    // The euro image lies one index above the general one in both sizes: 273 and 272 for large,
    // 249 and 248 for small.
    if (large) return euro ? 273 : 272;
    return euro ? 249 : 248;
}

} // namespace hl
