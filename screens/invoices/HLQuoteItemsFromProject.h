#pragma once
// The lines a quote takes from a project: one line per billable direct sub-project (and the project itself when it
// is a main project without billable sub-projects), priced by its flat rate or by the estimated minutes at the
// billing unit and price the project takes its price from. Plain C++ on the line list.
#include "core/HLCurrency.h"
#include "model/invoices/HLInvoiceItemRows.h"

#include <string>

namespace hl {

class THLADConnection;

struct THLQuoteFromProjectSettings {
    bool PricesVisible = true; // without: no flat rate, billing unit 60, price 0
    double DefaultVat = 0;
    // The logged-in user's billing unit and price per billing unit (the price source "user").
    int UserBillingUnit = 60;
    Currency UserPricePerBillingUnit;
};

struct THLQuoteFromProjectResult {
    int Added = 0;
    std::string Subject;  // the main project's name, else the first line's project name
    std::string ClientNr; // the client of the last project read (empty when none)
};

// The lines of the project appended before the summary rows of the list (with comment rows), the totals left to
// the caller. The project's key is a bound parameter.
THLQuoteFromProjectResult HLAddQuoteItemsFromProject(THLADConnection& connection, const std::string& projectNr,
                                                     const THLQuoteFromProjectSettings& settings, THLItemList& list);

// The logged-in user's billing unit (60 when below 1) and price per billing unit.
void HLReadUserBillingUnit(THLADConnection& connection, const std::string& userNr, THLQuoteFromProjectSettings& s);

} // namespace hl
