#pragma once
// Putting invoices out: one invoice by its output type (the invoice document of the print run for print, QR bill,
// GiroCode and ZUGFeRD; the e-invoice file for XRechnung), the selected invoices of the list printed, mailed or
// sent to the tax advisor's upload address, the preview, and the dialog's output with its flags. The e-invoice file
// is offered for the document store and mailed; a file neither mailed nor uploaded is opened with the desktop's
// program. Everything reads and writes on the context's connection and shows through the context's print outputs.
#include "core/qdHLDialogsExtInteraction.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
struct THLDesktopContext;
struct THLInvoicePrintOptions;

// The non-empty lines of a document's stored print columns ("name=value" each), the defaults when there are none.
std::vector<std::string> HLDocumentPrintColumns(const std::string& printcolumns,
                                                const std::vector<std::string>& defaults);
// The invoice's print columns, one "name=value" line each; without a stored list the eleven defaults (every
// column visible).
std::vector<std::string> HLInvoicePrintColumns(const std::string& printcolumns);

// What the output of one invoice reads of its row.
struct THLInvoiceOutputRow {
    std::string InvoiceNr, InvoiceNumber, TemplateName, PrintColumns, ContactNr, ClientNr, ProjectNr;
    int OutputType = 0;
};
// False when the invoice is not found.
bool HLReadInvoiceOutputRow(THLADConnection& connection, const std::string& invoiceNr, THLInvoiceOutputRow& row);

// The e-invoice file of the invoice (the mandatory fields asked first): with the document module and the right to
// create documents, the question whether to file it ("Rechnung XRechnung <number>" in the invoices' folder with
// the client and project); with email, the mail dialog with the file, the contact's address and the subject
// "Rechnung <number>". The written file (kept), empty when none was written.
std::string HLWriteInvoiceEInvoiceFile(const THLDesktopContext& context, const std::string& invoiceNr, bool email,
                                       THLDialogOwner owner = nullptr);

// The e-invoice file mailed to the upload address (company_datev_email) with the file's name as subject; after a
// sent mail the file is removed and the invoice's upload time stamped. True when sent.
bool HLSendEInvoiceFileToDatev(const THLDesktopContext& context, const std::string& invoiceNr, const std::string& file);

// One invoice put out by its output type (batch: printed without the print dialog). A printed document asks
// whether the booked time entries are printed too (when there are any). False for an unknown output type, a
// missing invoice or an output not completed.
bool HLOutputInvoice(const THLDesktopContext& context, const std::string& invoiceNr, bool batch, bool toDatev,
                     bool byEmail, THLDialogOwner owner = nullptr);

enum class THLInvoiceBatchOutput : std::uint8_t { Print, Email, Datev };
// The invoices in the order given, after the question when there is more than one (switchable off under its
// key); false without invoices or unless the question was answered Yes. Printing and mailing: true when every
// invoice was put out; the upload: the result of the last one, each sent one stamped with the upload time.
bool HLOutputInvoices(const THLDesktopContext& context, const std::vector<std::string>& invoiceNrs,
                      THLInvoiceBatchOutput kind, THLDialogOwner owner = nullptr);

// The invoice document in the preview, with the invoice's print columns.
bool HLPreviewInvoice(const THLDesktopContext& context, const std::string& invoiceNr);

// The output the invoice dialog asks for; all off: printed without a dialog.
struct THLInvoiceDialogOutput {
    bool Preview = false, Email = false, PDFExport = false, SendToDatev = false;
    std::string TemplateName;
    std::vector<std::string> Columns; // the print columns of the line grid
    bool PrintTimestampList = false;
};
// The dialog's output of a saved invoice by the output type chosen in the dialog: the print run (filed in the
// document store after asking, ZUGFeRD with the embedded e-invoice, the upload time stamped after an upload), or
// the e-invoice file (mailed to the upload address, or opened when neither mailed nor uploaded). True when put out.
bool HLInvoiceDialogOutput(const THLDesktopContext& context, const std::string& invoiceNr, int outputType,
                           const THLInvoiceDialogOutput& output, THLDialogOwner owner = nullptr);

// "Vorlage bearb." of the invoice and quote lists: the print run opens the designer over the template (no preview).
// The flag is set while the designer is open, and the list's state is shown before and after (the list's button
// stays disabled meanwhile). True when the designer was shown.
bool HLEditListPrintTemplate(bool& editing, const std::function<void()>& displayStatus, const std::string& templatename,
                             const std::function<bool(THLInvoicePrintOptions&)>& print);

} // namespace hl
