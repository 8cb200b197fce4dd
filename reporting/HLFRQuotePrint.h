#pragma once
// The print runs of payment reminders, quotes and order confirmations: like the invoice run, without the payment
// section, the e-invoice, the direct print and the printed stamp; their outputs are the designer, the preview, the
// e-mail or PDF file, else the print dialog, and a completed output can file the PDF in the document store.
// The options used: preview, Edit, SaveToDMS, templatename, SendByEmail, slParameters, templatepath, PDFExport.
#include "core/HLIncludesRecords.h"

#include <string>

namespace hl {

class THLADConnection;
struct THLDesktopContext;

inline constexpr const char* kHLReminderDocumentFolder = "{11C66112-19C3-4469-A6CB-CFCB58AA4155}";
inline constexpr const char* kHLQuoteDocumentFolder = "{5C34EF46-B15C-4501-960C-D321DC8E72A2}";
inline constexpr const char* kHLOrderConfirmationDocumentFolder = "{E10E45BD-EBD1-4322-AB74-A6393A27FFBA}";

// True when the chosen output was completed. The runs read on the context's connection, show through the context's
// print outputs (raise without them) and file the PDF under the context's user.
bool PrintInvoiceReminderReport(const std::string& invoiceReminderNr, const THLInvoicePrintOptions& options,
                                const THLDesktopContext& context);
bool PrintQuoteReport(const std::string& quoteNr, const THLInvoicePrintOptions& options,
                      const THLDesktopContext& context);
// Asks for the report options ("orderconfirmations") first; false when they are cancelled.
bool PrintOrderConfirmationReport(const std::string& quoteNr, const THLInvoicePrintOptions& options,
                                  const THLDesktopContext& context);

} // namespace hl
