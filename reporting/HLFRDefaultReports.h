#pragma once
// The built-in invoice and quote layouts, used when a document prints without a template of its own ("Einfach"):
// templates of our format kept in the program's resources, with their queries, bands, rules for the item types
// and the carried-over sums.
#include "reporting/HLFRPaymentSections.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/engine/HLRPReport.h"

#include <memory>
#include <string>

namespace hl {

// The template text of "HL_INVOICE_DEFAULT" or "HL_QUOTE_DEFAULT"; empty for another name.
std::string HLFRBuiltInTemplate(const std::string& name);

// The built-in layouts show the sender of the company data given (those of the document's context).
std::unique_ptr<THLReport> CreateDefaultInvoiceReport(const THLFRCreateSettings& settings,
                                                      const THLFRCompanySettings& company);
std::unique_ptr<THLReport> CreateDefaultQuoteReport(const THLFRCreateSettings& settings,
                                                    const THLFRCompanySettings& company);
// The built-in reminder layout: the letter with the invoice's amounts, the fee and the sum to pay, for an
// installation whose report folder holds no reminder template.
std::unique_ptr<THLReport> CreateDefaultReminderReport(const THLFRCreateSettings& settings,
                                                       const THLFRCompanySettings& company);

// Adds (or refills) the landscape page "PageTimestamps" listing the time entries booked on the invoice, with the
// client and project of the invoice in its header block; the query takes the invoice as a bound parameter.
void AddInvoiceTimestampPage(THLReport& report, const std::string& invoiceNr, const std::string& clientName,
                             const std::string& projectName, const std::string& mainProjectName);
// The same with the names read from the database.
void AddInvoiceTimestampPage(THLReport& report, const std::string& invoiceNr);

// Sample documents with fixed data (the gallery's pictures and the tests): an invoice or quote with `items` rows
// of the item types in turn, in the datasets the default layouts read.
void HLFRFillSampleDocument(THLReport& report, bool invoice, int items);

} // namespace hl
