#pragma once
// The built-in invoice and quote layouts, used when a document prints without a template of its own ("Einfach"):
// templates of our format kept in the program's resources, with their queries, bands, rules for the item types
// and the carried-over sums.
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLRPReport.h"

#include <memory>
#include <string>

namespace hl {

// The template text of "HL_INVOICE_DEFAULT" or "HL_QUOTE_DEFAULT"; empty for another name.
std::string HLFRBuiltInTemplate(const std::string& name);

std::unique_ptr<THLReport> CreateDefaultInvoiceReport(const THLFRCreateSettings& settings = HLFRCurrentSettings());
std::unique_ptr<THLReport> CreateDefaultQuoteReport(const THLFRCreateSettings& settings = HLFRCurrentSettings());

// Sample documents with fixed data (the gallery's pictures and the tests): an invoice or quote with `items` rows
// of the item types in turn, in the datasets the default layouts read.
void HLFRFillSampleDocument(THLReport& report, bool invoice, int items);

} // namespace hl
