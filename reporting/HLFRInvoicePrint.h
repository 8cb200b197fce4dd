#pragma once
// The print run of an invoice: the template (its own, the configured default or the built-in layout), the report
// variables, the payment section (Swiss QR bill or GiroCode), the list of booked time entries, the embedded
// e-invoice, then exactly one output; a completed print or PDF export stamps the invoice as printed and can file
// the PDF in the document store.
#include "core/HLIncludesRecords.h"

#include <string>

namespace hl {

class THLADConnection;
struct THLDesktopContext;

// The document folder of the filed invoices.
inline constexpr const char* kHLInvoiceDocumentFolder = "{26FAD0CB-B65C-440F-906B-284DD9F62208}";

// True when the chosen output was completed; the parameter lines of the options are set verbatim as report
// expressions (callers quote texts). invoiceNr may be empty (a template edited without an invoice).
// The run reads and stamps on the context's connection, shows through the context's print outputs (raises without
// them) and files the PDF under the context's user.
bool PrintInvoiceWithOptions(const std::string& invoiceNr, const THLInvoicePrintOptions& options,
                             const THLDesktopContext& context);
bool PrintInvoiceReport(const std::string& invoiceNr, const THLInvoicePrintOptions& options,
                        const THLDesktopContext& context);

} // namespace hl
