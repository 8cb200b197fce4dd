/*
 * Puts a stored invoice out as a printed document or as an e-invoice file, depending on its output
 * type. The list's entry points read the invoice row first and take type, template and columns
 * from it, while the dialog's entry point gets these from its caller. Printed types fill a
 * THLInvoicePrintOptions between Initialize and Finalize and go to the print run. XRechnung writes
 * a file that is then mailed, uploaded or opened. The upload time is stamped only after a
 * successful send, and on the print path the caller of the print run does it.
 */
#include "screens/invoices/HLInvoiceOutput.h"

#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "core/HLIncludesRecords.h"
#include "core/qdFuncsShell.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsNumbers.h"
#include "model/documents/HLFuncsDMS.h"
#include "model/invoices/HLEInvoiceExport.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRInvoicePrint.h"

#include <cstdio>
#include <filesystem>

namespace hl {

namespace {

// Stands in for a missing column list and has the same "name=value" form as a stored line, so the
// print run gets either kind unchanged.
const char* const kDefaultColumns[] = {
    "memItemDateCol_Visible=true",      "memItemPosCol_Visible=true",  "memItemTextCol_Visible=true",
    "memCatalogNumberCol_Visible=true", "memDiscountCol_Visible=true", "memDiscountPriceCol_Visible=true",
    "memQuantityCol_Visible=true",      "memPriceCol_Visible=true",    "memPriceSumCol_Visible=true",
    "memVATPercentageCol_Visible=true", "memVATPriceCol_Visible=true",
};

// May be null, so callers test the pointer before they read a setting through it.
const TSysConfiguration* System(const THLDesktopContext& context) {
    return context.Settings.System;
}

void StampUpload(const THLDesktopContext& context, const std::string& invoiceNr) {
    HLSetInvoiceDatevUploadDate(invoiceNr, Now(), context.Connection());
}

// Opens the written e-invoice file with the desktop's program and keeps it.
bool OpenFile(const std::string& file) {
    return ShellOpen(file);
}

} // namespace

// Splits at line feeds and drops carriage returns, so both line ending styles work. Lines are
// trimmed and blank ones skipped: "A=1\r\n\r\n B=2" gives "A=1" and "B=2". A text of nothing but
// blanks and line breaks counts as no list and yields the defaults.
std::vector<std::string> HLDocumentPrintColumns(const std::string& printcolumns,
                                                const std::vector<std::string>& defaults) {
    std::vector<std::string> lines;
    std::string line;
    // The added line feed closes the last line, which would otherwise be lost when the text does
    // not end with one.
    for (const char c : printcolumns + "\n") {
        if (c == '\r') continue;
        if (c != '\n') {
            line += c;
            continue;
        }
        if (!Trim(line).empty()) lines.push_back(Trim(line));
        line.clear();
    }
    return lines.empty() ? defaults : lines;
}

std::vector<std::string> HLInvoicePrintColumns(const std::string& printcolumns) {
    return HLDocumentPrintColumns(printcolumns, {std::begin(kDefaultColumns), std::end(kDefaultColumns)});
}

// Fills the row only once the invoice is found; on false it is left as the caller passed it. The
// fields are read by position, so the order of the select list and the indexes below must change
// together.
bool HLReadInvoiceOutputRow(THLADConnection& connection, const std::string& invoiceNr, THLInvoiceOutputRow& row) {
    if (invoiceNr.empty()) return false;
    THLDBQueryPtr q =
        HLDBOpenSql(&connection,
                    "select invoicenumber, templatename, printcolumns, contact_nr, client_nr, project_nr, "
                    "invoiceoutputtype from invoices where invoice_nr = :nr",
                    THLDBParams::Texts({{"nr", invoiceNr}}), false);
    if (!q || q->Eof()) return false;
    row.InvoiceNr = invoiceNr;
    row.InvoiceNumber = q->Fields(0).AsString();
    row.TemplateName = q->Fields(1).AsString();
    row.PrintColumns = q->Fields(2).AsString();
    row.ContactNr = q->Fields(3).AsString();
    row.ClientNr = q->Fields(4).AsString();
    row.ProjectNr = q->Fields(5).AsString();
    // A null type becomes 0, the same value as the record's default.
    row.OutputType = q->Fields(6).IsNull() ? 0 : q->Fields(6).AsInteger();
    return true;
}

// The returned path says only that the file was written. Neither the answer to the filing question
// nor the outcome of the mail changes it, so a caller that needs to know about a sent mail can't
// learn it here.
std::string HLWriteInvoiceEInvoiceFile(const THLDesktopContext& context, const std::string& invoiceNr, bool email,
                                       THLDialogOwner owner) {
    const TSysConfiguration* sys = System(context);
    THLInvoiceOutputRow row;
    // Without the system settings nothing is exported, because the export takes them by reference.
    if (!sys || !HLReadInvoiceOutputRow(context.Connection(), invoiceNr, row)) return std::string();
    const std::string file = ExportEInvoice(context.Connection(), *sys, invoiceNr);
    if (file.empty()) return file;
    // The order of the conditions matters: the user is asked only when the module is active and
    // the right is there, and the document is added only after a Yes.
    if (sys->ModuleActiveDMS && context.HasRight(hlrights::NewDocument) &&
        HLShowQuestionOnForm(owner,
                             "Wollen Sie die Rechnung als XML-Dokument\r\n\r\n\"XRechnung " + row.InvoiceNumber +
                                 "\"\r\n\r\nin der Dokumentenverwaltung ablegen?",
                             "Rechnung in Dokumentenverwaltung", "{162BA9BF-8766-4F7C-8F2E-275E895B66FC}", 0,
                             "icoQuestion"))
        AddDocumentFromFile(file, "Rechnung " + row.InvoiceNumber, row.ClientNr, row.ProjectNr, "",
                            kHLInvoiceDocumentFolder, context.User.UserNr(), dtDatabaseReadOnly, sys, "", "",
                            &context.Connection());
    if (email) {
        // An invoice without a contact still gets its mail, just with an empty recipient.
        const std::string recipient =
            row.ContactNr.empty() ? std::string() : HLGetContactEmailText(row.ContactNr, &context.Connection());
        HLDocumentPrintOutputsOf(&context).Email(&context, {file}, recipient, "Rechnung " + row.InvoiceNumber, true,
                                                 row.ContactNr, "Invoice");
    }
    return file;
}

bool HLSendEInvoiceFileToDatev(const THLDesktopContext& context, const std::string& invoiceNr,
                               const std::string& file) {
    const TSysConfiguration* sys = System(context);
    // The subject is the file name without folder and extension, so "out/R-100.xml" is mailed as
    // "R-100".
    const std::string subject = std::filesystem::path(file).stem().string();
    if (!HLDocumentPrintOutputsOf(&context).Email(&context, {file}, sys ? sys->company_datev_email : std::string(),
                                                  subject, true, "", "InvoiceDatev"))
        return false;
    // Reached only after a sent mail. Until then the file stays on disk and the invoice unstamped,
    // so a failed upload can be repeated.
    std::remove(file.c_str());
    StampUpload(context, invoiceNr);
    return true;
}

// The stored output type picks the path. The print path does not stamp an upload, whereas the
// XRechnung path does so through HLSendEInvoiceFileToDatev; callers with toDatev set have to allow
// for this difference.
bool HLOutputInvoice(const THLDesktopContext& context, const std::string& invoiceNr, bool batch, bool toDatev,
                     bool byEmail, THLDialogOwner owner) {
    THLInvoiceOutputRow row;
    if (!HLReadInvoiceOutputRow(context.Connection(), invoiceNr, row)) return false;
    // The options hold only a pointer to this vector, so it has to live until the print run and
    // Finalize are done.
    std::vector<std::string> columns = HLInvoicePrintColumns(row.PrintColumns);
    THLInvoicePrintOptions o;
    o.Initialize();
    bool result = false;
    switch (row.OutputType) {
    case hliotPrint:
    case hliotSwissInvoice:
    case hliotGiroCode:
    case hliotZugferd:
        o.slParameters = &columns;
        // The question appears only when there are time entries to print; otherwise the option
        // keeps its value from Initialize.
        if (HLGetInvoiceTimestampCount(invoiceNr, &context.Connection()) > 0)
            o.PrintTimestampList = HLShowQuestionOnForm(
                owner, "Wollen Sie die Zeitstempelliste für Rechnung \"" + row.InvoiceNumber + "\" ebenfalls drucken?",
                "Zeitnachweis drucken", "{62AB1A78-6573-45FB-B499-6DA0B28D8FE1}");
        o.DirectPrint = batch;
        o.preview = false;
        o.SendByEmail = byEmail;
        o.SendToDATEV = toDatev;
        o.IsZugferd = row.OutputType == hliotZugferd;
        o.templatename = row.TemplateName;
        result = PrintInvoiceWithOptions(invoiceNr, o, context);
        break;
    case hliotXRechnung: {
        const std::string file = HLWriteInvoiceEInvoiceFile(context, invoiceNr, byEmail, owner);
        result = !file.empty();
        // The upload works on the file just written, and its result replaces the success of
        // writing. The file is opened only when it was neither uploaded nor mailed.
        if (result && toDatev)
            result = HLSendEInvoiceFileToDatev(context, invoiceNr, file);
        else if (result && !byEmail)
            OpenFile(file);
        break;
    }
    default:
        break;
    }
    o.Finalize();
    return result;
}

// Runs through the whole selection even if one invoice fails.
bool HLOutputInvoices(const THLDesktopContext& context, const std::vector<std::string>& invoiceNrs,
                      THLInvoiceBatchOutput kind, THLDialogOwner owner) {
    if (invoiceNrs.empty()) return false;
    const int count = static_cast<int>(invoiceNrs.size());
    if (count > 1) {
        struct TQuestion {
            const char *Text, *Caption, *Icon, *Key;
        };
        // Indexed by the value of THLInvoiceBatchOutput, so the entries must stay in the order
        // Print, Email, Datev. Each has its own key. The text takes the count through its one %d.
        static const TQuestion questions[] = {
            {"Wollen Sie wirklich die %d Rechnungen drucken?", "Rechnungen drucken", "icoPrinter",
             "{352DD465-19F8-41EA-89F1-812FD28097BD}"},
            {"Wollen Sie wirklich die %d Rechnungen per E-Mail versenden?", "Rechnungen drucken", "icoEmail",
             "{EAE05F18-1841-40F5-A223-B67919E36B5E}"},
            {"Wollen Sie wirklich die %d Rechnungen per E-Mail an DATEV-Upload versenden?", "DATEV-Upload", "icoEmail",
             "{232D19EC-69A9-45D3-AF1B-12D1A44C2254}"},
        };
        const TQuestion& q = questions[static_cast<int>(kind)];
        if (!HLShowQuestionOnForm(owner, Format(q.Text, count), q.Caption, q.Key, 0, q.Icon)) return false;
    }
    bool all = true, last = false;
    for (const std::string& nr : invoiceNrs) {
        switch (kind) {
        case THLInvoiceBatchOutput::Print:
            // A single invoice is printed with batch off, several with it on. Mailing and
            // uploading below set it even for one invoice.
            last = HLOutputInvoice(context, nr, count > 1, false, false, owner);
            break;
        case THLInvoiceBatchOutput::Email:
            last = HLOutputInvoice(context, nr, true, false, true, owner);
            break;
        case THLInvoiceBatchOutput::Datev:
            last = HLOutputInvoice(context, nr, true, true, false, owner);
            // the print run leaves the stamp to its caller; the e-invoice file path stamped already
            if (last) StampUpload(context, nr);
            break;
        }
        all = all && last;
    }
    // If three invoices end with true, false, true, printing or mailing returns false, but the
    // upload returns true.
    return kind == THLInvoiceBatchOutput::Datev ? last : all;
}

// Calls PrintInvoiceReport directly instead of going through PrintInvoiceWithOptions, and sets
// none of the mail or upload options.
bool HLPreviewInvoice(const THLDesktopContext& context, const std::string& invoiceNr) {
    THLInvoiceOutputRow row;
    if (!HLReadInvoiceOutputRow(context.Connection(), invoiceNr, row)) return false;
    std::vector<std::string> columns = HLInvoicePrintColumns(row.PrintColumns);
    THLInvoicePrintOptions o;
    o.Initialize();
    o.preview = true;
    o.slParameters = &columns;
    o.templatename = row.TemplateName;
    const bool result = PrintInvoiceReport(invoiceNr, o, context);
    o.Finalize();
    return result;
}

// Uses the type and columns passed in by the dialog and doesn't read the invoice row for them, so
// a choice there counts even where it differs from the stored one.
bool HLInvoiceDialogOutput(const THLDesktopContext& context, const std::string& invoiceNr, int outputType,
                           const THLInvoiceDialogOutput& output, THLDialogOwner owner) {
    switch (outputType) {
    case hliotPrint:
    case hliotSwissInvoice:
    case hliotGiroCode:
    case hliotZugferd: {
        // An empty text makes HLInvoicePrintColumns return the defaults. The local copy is needed
        // because the options keep a pointer to it.
        std::vector<std::string> columns = output.Columns.empty() ? HLInvoicePrintColumns("") : output.Columns;
        THLInvoicePrintOptions o;
        o.Initialize();
        o.preview = output.Preview;
        o.SaveToDMS = true;
        o.templatename = output.TemplateName;
        o.SendByEmail = output.Email;
        o.SendToDATEV = output.SendToDatev;
        o.slParameters = &columns;
        o.PDFExport = output.PDFExport;
        o.IsZugferd = outputType == hliotZugferd;
        o.PrintTimestampList = output.PrintTimestampList;
        const bool result = PrintInvoiceWithOptions(invoiceNr, o, context);
        o.Finalize();
        // The print run leaves the stamp to its caller; the XRechnung case below gets it from
        // HLSendEInvoiceFileToDatev.
        if (result && output.SendToDatev) StampUpload(context, invoiceNr);
        return result;
    }
    case hliotXRechnung: {
        const std::string file = HLWriteInvoiceEInvoiceFile(context, invoiceNr, output.Email, owner);
        if (file.empty()) return false;
        // The upload comes before the check for opening, since a successful upload removes the
        // file and there would be nothing left to open.
        if (output.SendToDatev) return HLSendEInvoiceFileToDatev(context, invoiceNr, file);
        if (!output.Email) OpenFile(file);
        return true;
    }
    default:
        return false;
    }
}

// The flag is changed before each call of displayStatus, so that the callback sees the new state.
// The caller's flag must outlive the call, as it is written again once print returns.
bool HLEditListPrintTemplate(bool& editing, const std::function<void()>& displayStatus, const std::string& templatename,
                             const std::function<bool(THLInvoicePrintOptions&)>& print) {
    editing = true;
    displayStatus();
    bool shown = false;
    try {
        THLInvoicePrintOptions o;
        o.Initialize();
        o.preview = false;
        o.Edit = true;
        o.templatename = templatename;
        shown = print(o);
        o.Finalize();
    } catch (...) {
        // Without this reset an exception from print would leave the flag set and the list showing
        // the editing state. The exception is passed on afterwards.
        editing = false;
        displayStatus();
        throw;
    }
    editing = false;
    displayStatus();
    return shown;
}

} // namespace hl
