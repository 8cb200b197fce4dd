/*
 * Prints payment reminders, quotes and order confirmations, or opens their templates in the
 * designer. Each public function settles a template name, loads the template or builds a default
 * layout, sets the report variables from the stored record, and fills a TDocumentRun with titles,
 * file names and the filing question. RunOutputs then takes that run through one output and may
 * offer the result to the document store. The connection, user, settings and outputs come from the
 * desktop context passed in. The report must be loaded before variables are set, and the run
 * filled before RunOutputs starts, since that call reads nothing from the database itself. False
 * tells the caller that no template was found, or that an output or an accepted filing did not
 * complete.
 */
#include "reporting/HLFRQuotePrint.h"

#include "core/HLDateTime.h"
#include "core/HLException.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsCurrency.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsReportPath.h"
#include "reporting/HLFRDefaultReports.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRPaymentSections.h"
#include "reporting/HLFRTemplateUpgrade.h"
#include "reporting/engine/HLRPTemplate.h"

#include <cstdio>
#include <filesystem>

namespace hl {

namespace {

// The print outputs of the context; a run without them cannot show anything.
THLDocumentPrintOutputs& Outputs(const THLDesktopContext& context) {
    // Thrown rather than returned as false, because false already stands for a cancelled or failed
    // output.
    if (!context.Outputs) throw Exception("Keine Druckausgabe");
    return *context.Outputs;
}

// What a run hands its outputs.
struct TDocumentRun {
    // Owned by the run and dereferenced by RunOutputs without a check, so every path that gets
    // that far must have set it.
    std::unique_ptr<THLReport> Report;
    // Stays empty when a built-in layout is used; the designer then receives an empty path along
    // with the report.
    std::string TemplateFile;
    THLDocumentPrintInfo Info; // Title: the document title; FileName: the print dialog's file name
    std::string PrintTitle;    // the print dialog's title
    std::string PdfName;       // title and file name of the PDF
    // Question holds a "%s" that RunOutputs fills with QuestionTitle, or with StoredTitle when
    // QuestionTitle is empty. StoredTitle is also passed on for the filing itself, so the question
    // may name the document differently.
    std::string Question, QuestionTitle, Caption, DontAskKey, DocumentFolder, StoredTitle;
};

// Reads one column of the record whose key column equals id. An empty id returns def without
// touching the database, which is what lets the print functions run without a record: numbers,
// contacts and titles then come out as their defaults.
std::string Value(THLADConnection* c, const char* table, const char* key, const std::string& id, const char* column,
                  const std::string& def = "") {
    return id.empty() ? def : HLFRReadDocumentValue(*c, table, key, id, column, def);
}

// A text of the system settings of the context the document is printed in.
std::string Setting(const THLDesktopContext& context, std::string TSysConfiguration::*field) {
    // The text is copied into the return value while the shared lock is still held, so a writer
    // cannot change it halfway. Each call locks anew, so two calls in a row may see settings from
    // different moments. Without system settings the result is empty.
    const TSysConfiguration* sys = context.Settings.System;
    if (!sys) return std::string();
    std::shared_lock lock(sys->Guard());
    return sys->*field;
}

// The outputs in their order (designer, preview, e-mail or PDF file, print dialog), then the filing offer.
bool RunOutputs(TDocumentRun& run, const THLInvoicePrintOptions& o, const THLDesktopContext& context) {
    // Exactly one output runs, and the order of the tests decides when several options are set:
    // with both preview and PDFExport on, only the preview is shown. SendByEmail likewise wins
    // over PDFExport, and the print dialog is what remains.
    THLReport& r = *run.Report;
    THLDocumentPrintOutputs& out = Outputs(context);
    // Only a pointer is kept, so the run must not outlive the caller's context.
    run.Info.Context = &context;
    THLFRPDFExportSettings pdf;
    InitPDFExport(pdf, context.Settings.User);
    // The designer gets the report itself, before any pages are prepared. This path returns true
    // whatever happens there, and never reaches the filing offer.
    if (o.Edit) {
        out.Design(r, run.TemplateFile);
        StorePDFExportOptions(pdf, HLFRUserSettingsKeepingChoices(context));
        return true;
    }
    // Prepared once and used for both the output and the filing, so the filed document has the
    // same pages as the one just shown, sent or printed.
    const THLRPPrepared pages = r.Prepare();
    bool result = false;
    std::string error;
    if (o.preview) {
        result = out.Preview(pages, run.Info);
    } else if (o.SendByEmail || o.PDFExport) {
        // The PDF takes the document's own name here; when the user picks a file below, the title
        // follows that choice instead.
        pdf.Title = run.PdfName;
        pdf.OpenAfterExport = false;
        if (o.SendByEmail) {
            const std::string file = CreatePrivateTempFile(run.PdfName); // only the user can read it
            if (HLFRExportDocumentPDF(pages, file, pdf, std::nullopt, error)) {
                // The file is deleted as soon as this call returns, so the mail output must have
                // finished with it by then.
                result = out.Email(run.Info.Context, {file}, run.Info.Recipient, run.Info.Title, true,
                                   run.Info.ContactNr, run.Info.Section);
                std::remove(file.c_str());
            } else {
                HLShowErrorMessage(error, "PDF-Export");
            }
        } else {
            // The folder is remembered per section, so reminders, quotes and order confirmations
            // each reopen in their own last folder. The user's documents folder serves until one
            // has been stored.
            const std::string folder =
                HLReadUserParam(run.Info.Section, "PDFExportFolder", Variant(GetMyDocumentsDir())).AsString();
            if (const std::optional<std::string> chosen =
                    out.ChoosePDFFile(AddTrailingBackslash(folder) + run.PdfName)) {
                // Reached only when a file was chosen; a cancelled dialog leaves result false and
                // shows no message. The folder is stored before the export, so it is remembered
                // even if writing fails.
                const std::filesystem::path path(*chosen);
                HLWriteUserParam(run.Info.Section, "PDFExportFolder", Variant(path.parent_path().string()));
                pdf.Title = path.filename().string();
                // A written file is the completed output.
                result = HLFRExportDocumentPDF(pages, *chosen, pdf, std::nullopt, error);
                if (!result) HLShowErrorMessage(error, "PDF-Export");
            }
        }
    } else {
        // A copy, so that only the print dialog sees PrintTitle. An order confirmation for quote
        // 1001 has the title "Auftragsbestätigung 1001", while the dialog shows
        // "Auftragsbestätigung zu Angebot 1001".
        THLDocumentPrintInfo info = run.Info;
        info.Title = run.PrintTitle;
        result = out.PrintDialog(pages, info);
    }
    // Only a completed output is offered for filing, and a preview never is.
    if (result && !o.preview && o.SaveToDMS) {
        const THLFROfferResult filed = HLFROfferDocumentStore(
            context, pages, pdf, std::nullopt, run.PdfName,
            StringReplaceAll(run.Question, "%s", run.QuestionTitle.empty() ? run.StoredTitle : run.QuestionTitle),
            run.Caption, run.DontAskKey, run.StoredTitle, run.Info.ClientNr, run.Info.ProjectNr, run.DocumentFolder);
        // Declining the offer keeps the output's success. Once accepted, the filing decides: a
        // printed document whose filing yields no document number makes the whole run return
        // false.
        if (filed.Accepted) result = !filed.DocumentNr.empty();
    }
    // Also reached after a cancelled or failed output, so the export options are stored in those
    // cases too.
    StorePDFExportOptions(pdf, HLFRUserSettingsKeepingChoices(context));
    return result;
}

// The quote's names for the outputs, shared by the quote and the order confirmation.
void QuoteInfo(TDocumentRun& run, const std::string& quoteNr, THLADConnection* c, const char* section) {
    // The section names the user parameters under which RunOutputs keeps the PDF folder, and it is
    // handed to the outputs as well.
    run.Info.Section = section;
    run.Info.ClientNr = Value(c, "quotes", "quote_nr", quoteNr, "client_nr");
    run.Info.ProjectNr = Value(c, "quotes", "quote_nr", quoteNr, "project_nr");
    run.Info.ContactNr = Value(c, "quotes", "quote_nr", quoteNr, "contact_nr");
    // The e-mail address is looked up only when the quote has a contact; otherwise the recipient
    // stays empty.
    run.Info.Recipient = run.Info.ContactNr.empty() ? std::string() : HLGetContactEmailText(run.Info.ContactNr, c);
    const std::string number = Value(c, "quotes", "quote_nr", quoteNr, "quotenumber");
    // Quote number 1001 gives the title "Angebot 1001" and the file name "Angebot_1001". Without a
    // quote the title is empty, but the file name keeps its prefix.
    run.Info.Title = quoteNr.empty() ? std::string() : "Angebot " + number;
    run.PdfName = HLFRCleanFileName("Angebot_" + number + ".pdf");
    run.Info.FileName = "Angebot_" + number;
    run.PrintTitle = run.Info.Title;
    run.StoredTitle = run.Info.Title;
}

// The variables of a quote's report: identifier, currency, contact and the quantity and price columns.
void QuoteVariables(THLReport& r, const std::string& quoteNr, const THLInvoicePrintOptions& o, THLADConnection* c,
                    const THLDesktopContext& context) {
    // The report must already be loaded, as everything here is set on that instance. The
    // connection comes first, then the user, the caller's parameters and the quote's own
    // variables.
    r.SetConnection(c);
    r.SetUser(&context.User.Context());
    HLFRSetReportParameters(r, o.slParameters);
    // An empty identifier is allowed: the report then gets a fixed placeholder key and currency 0,
    // and the quote's currency is not looked up.
    r.SetVariable("Quote_nr", Variant(quoteNr.empty() ? std::string(HLAllZeroGuid) : quoteNr));
    r.SetVariable("currency_lcid",
                  Variant(quoteNr.empty() ? 0 : HLGetQuoteOutputCurrency(quoteNr, context.Settings.System, c)));
    r.SetVariable("ContactAddress",
                  Variant(HLFRContactAddressText(Value(c, "quotes", "quote_nr", quoteNr, "contact_nr"), c)));
    HLFRSetQuantityExpressions(r, "sqlQuoteitems", HLContextTimes(&context).DecimalDigits);
}

// Always returns false, so a caller can show the message and leave in one statement.
bool TemplateNotFound(const std::string& path) {
    HLShowErrorMessage("Angebotsvorlage\r\r\"" + path + "\"\r\rnicht gefunden.", "Vorlage nicht gefunden");
    return false;
}

// The file looked for: the template's base name with our extension in the template folder.
std::string LookedFor(const THLFRCreateSettings& s, const std::string& name) {
    // Backslashes are turned into slashes first, so that filename() also splits Windows paths
    // where only the slash is a separator. With the report folder "reports/", the name
    // "old\Offer.fr3" gives "reports/Offer.json". The folder is joined as it stands and must bring
    // its own trailing separator.
    std::string base = std::filesystem::path(StringReplaceAll(name, "\\", "/")).filename().string();
    return s.ReportFolder + std::filesystem::path(base).replace_extension(".json").string();
}

} // namespace

// Prints a reminder and reaches the invoice through it: the invoice identifier is read from the
// reminder, and client, project, contact, currency and open amount all follow from that invoice.
// The template name comes from the options first, then from the reminder, with the system setting
// as default. Returns false when a named template is not found; otherwise the result is that of
// RunOutputs.
bool PrintInvoiceReminderReport(const std::string& reminderNr, const THLInvoicePrintOptions& o,
                                const THLDesktopContext& context) {
    THLADConnection* c = &context.Connection();
    std::string name = o.templatename;
    if (name.empty())
        name = Value(c, "invoicereminders", "invoicereminder_nr", reminderNr, "templatename",
                     Setting(context, &TSysConfiguration::invoicereminder_template));
    const bool standard = name.empty() || HLFRIsSimpleTemplate(name) || SameText(name, "HL_REMINDER");
    // All standard cases share one name, so a template file found under HL_REMINDER takes
    // precedence over the built-in layout. Only when there is no such file is the layout built in
    // code, whereas any other name without a file ends in an error.
    if (standard) name = "HL_REMINDER";
    const THLFRCreateSettings settings = HLFRDocumentSettings(context.Settings.System, o.templatepath);
    TDocumentRun run;
    run.TemplateFile = HLFRFindTemplate(settings, name);
    if (!run.TemplateFile.empty()) {
        run.Report = HLFRLoadDocumentTemplate(run.TemplateFile, settings);
    } else if (standard) {
        // the layout that comes with the program
        run.Report = CreateDefaultReminderReport(settings, HLFRCompanySettingsOf(context.Settings.System));
    } else {
        HLShowErrorMessage("Mahnungsvorlage\r\r\"" + name + "\"\r\rnicht gefunden.", "Vorlage nicht gefunden");
        return false;
    }
    THLReport& r = *run.Report;
    r.SetConnection(c);
    r.SetUser(&context.User.Context());
    HLFRSetReportParameters(r, o.slParameters);
    r.SetVariable("invoicereminder_nr", Variant(reminderNr.empty() ? std::string(HLAllZeroGuid) : reminderNr));
    const std::string invoiceNr = Value(c, "invoicereminders", "invoicereminder_nr", reminderNr, "invoice_nr");
    if (!reminderNr.empty()) {
        // A level that is missing or not a number counts as 0. The report title is set only for a
        // real reminder; otherwise the variable is left alone.
        const int level =
            StrToIntDef(Value(c, "invoicereminders", "invoicereminder_nr", reminderNr, "reminderlevel", "0"), 0);
        r.SetVariable("reporttitle", Variant(HLGetReminderleveltext(level)));
    }
    // A reminder without an invoice still prints: the reads below then return their defaults,
    // currency and open amount become 0, and ContactAddress is not set.
    r.SetVariable("invoice_nr", Variant(invoiceNr.empty() ? std::string(HLAllZeroGuid) : invoiceNr));
    const std::string contactNr = Value(c, "invoices", "invoice_nr", invoiceNr, "contact_nr");
    if (!invoiceNr.empty()) r.SetVariable("ContactAddress", Variant(HLFRContactAddressText(contactNr, c)));
    r.SetVariable("currency_lcid",
                  Variant(invoiceNr.empty() ? 0 : HLGetInvoiceOutputCurrency(invoiceNr, context.Settings.System, c)));
    // what is open as the invoice asks it (a QR bill in francs: rounded to 0.05)
    r.SetVariable(
        "invoice_open",
        Variant(invoiceNr.empty() ? Currency() : HLFRInvoicePayable(*c, invoiceNr, context.Settings.System).Due));

    const std::string number = Value(c, "invoices", "invoice_nr", invoiceNr, "invoicenumber");
    run.Info.Section = "InvoiceReminder";
    run.Info.ClientNr = Value(c, "invoices", "invoice_nr", invoiceNr, "client_nr");
    run.Info.ProjectNr = Value(c, "invoices", "invoice_nr", invoiceNr, "project_nr");
    run.Info.ContactNr = contactNr;
    run.Info.Recipient = contactNr.empty() ? std::string() : HLGetContactEmailText(contactNr, c);
    run.Info.Title = invoiceNr.empty() ? std::string() : "Zahlungserinnerung zu Rechnung " + number;
    run.Info.FileName = "Zahlungserinnerung_Rechnung_" + number;
    run.PdfName = HLFRCleanFileName(run.Info.FileName + ".pdf");
    // The same title serves the outputs, the print dialog and the filed document, so QuestionTitle
    // can stay empty.
    run.PrintTitle = run.StoredTitle = run.Info.Title;
    run.Question = "Wollen Sie die Zahlungserinnerung als PDF-Dokument\r\n\r\n\"%s\"\r\n\r\nin der "
                   "Dokumentenverwaltung ablegen?";
    run.Caption = "Zahlungserinnerung in Dokumentenverwaltung";
    run.DontAskKey = "{97832A30-910E-45D4-B091-0D9E9CF37C8E}";
    run.DocumentFolder = kHLReminderDocumentFolder;
    return RunOutputs(run, o, context);
}

// Prints a quote. An empty or simple template name goes straight to the built-in layout without
// looking for a file, unlike the reminder, which searches first. Any other name must lead to a
// file, or the function reports the path it looked for and returns false.
bool PrintQuoteReport(const std::string& quoteNr, const THLInvoicePrintOptions& o, const THLDesktopContext& context) {
    THLADConnection* c = &context.Connection();
    std::string name = o.templatename;
    if (name.empty())
        name = Value(c, "quotes", "quote_nr", quoteNr, "templatename",
                     Setting(context, &TSysConfiguration::quote_template));
    const THLFRCreateSettings settings = HLFRDocumentSettings(context.Settings.System, o.templatepath);
    TDocumentRun run;
    if (name.empty() || HLFRIsSimpleTemplate(name)) {
        run.Report = CreateDefaultQuoteReport(settings, HLFRCompanySettingsOf(context.Settings.System));
    } else {
        run.TemplateFile = HLFRFindTemplate(settings, name);
        if (run.TemplateFile.empty()) return TemplateNotFound(LookedFor(settings, name));
        run.Report = HLFRLoadDocumentTemplate(run.TemplateFile, settings);
    }
    QuoteVariables(*run.Report, quoteNr, o, c, context);
    // as on invoices: a surcharge is named so, and a VAT column that would not add up is left out
    if (StrToFloatDef(Value(c, "quotes", "quote_nr", quoteNr, "discountpercentage", "0"), 0) < 0)
        HLFRSetSurchargeLabels(*run.Report, "sqlQuote");
    // Columns are removed only for output. The designer must receive the full template, or hidden
    // columns would be missing from the layout being edited.
    if (!o.Edit) {
        if (!HLCheckGuidEmpty(quoteNr) && !HLFRLinesAddUpToTheVat(*c, false, quoteNr))
            run.Report->SetVariable("memVATPriceCol_Visible", Variant(std::string("false")));
        for (const char* column : kHLQuoteColumns) RemoveHiddenColumn(*run.Report, column);
        HLFRRepeatColumnHeadings(*run.Report, "ghColumns", "chHeaderTotal", "Angebotsnr.",
                                 Value(c, "quotes", "quote_nr", quoteNr, "quotenumber"));
    }
    QuoteInfo(run, quoteNr, c, "Quote");
    run.Question = "Wollen Sie das Angebot als PDF-Dokument\r\n\r\n\"%s\"\r\n\r\nin der Dokumentenverwaltung ablegen?";
    run.Caption = "Angebot in Dokumentenverwaltung";
    run.DontAskKey = "{97832A30-910E-45D4-B091-0D9E9CF37C8E}";
    run.DocumentFolder = kHLQuoteDocumentFolder;
    return RunOutputs(run, o, context);
}

// Prints the order confirmation of a quote, using the quote's record and report variables but its
// own titles, texts and document folder. The user confirms the options first, and cancelling
// returns false before anything is loaded. There is no built-in layout to fall back on, so a
// template file must be found.
bool PrintOrderConfirmationReport(const std::string& quoteNr, const THLInvoicePrintOptions& o,
                                  const THLDesktopContext& context) {
    THLADConnection* c = &context.Connection();
    std::string name = o.templatename;
    if (name.empty())
        name = Value(c, "quotes", "quote_nr", quoteNr, "templatename",
                     Setting(context, &TSysConfiguration::OrderConfirmation_Template));
    THLReportOptions options;
    InitReportOptions(options);
    options.reportname = "orderconfirmations";
    options.templatename = name;
    options.dialogtype = dtOrderConfirmation;
    if (!Outputs(context).ReportOptions(options, &context)) return false;
    // The dialog may have changed the template, so its choice replaces the name found above before
    // the file is searched.
    name = options.templatename;
    const THLFRCreateSettings settings = HLFRDocumentSettings(context.Settings.System, o.templatepath);
    TDocumentRun run;
    run.TemplateFile = HLFRFindTemplate(settings, name);
    if (run.TemplateFile.empty()) return TemplateNotFound(LookedFor(settings, name));
    run.Report = HLFRLoadDocumentTemplate(run.TemplateFile, settings);
    THLReport& r = *run.Report;
    QuoteVariables(r, quoteNr, o, c, context);
    const std::pair<const char*, std::string TSysConfiguration::*> texts[] = {
        {"lbreporttitle", &TSysConfiguration::OrderConfirmation_Title},
        {"memCommentBefore", &TSysConfiguration::OrderConfirmation_TextBefore},
        {"memcomment", &TSysConfiguration::OrderConfirmation_TextAfter}};
    // A text left empty in the settings keeps the template's own wording; only a filled one
    // replaces the memo's text.
    for (const auto& [memo, field] : texts)
        if (const std::string text = Setting(context, field); !text.empty()) SetReportMemoText(r, memo, text);
    // The confirmation carries the day it is printed.
    if (THLRPObject* date = r.Template().FindObject("memDate"))
        date->Text = ReplaceAllCaseSensitive(date->Text, "[sqlQuote.\"quotedate\"]", DateToStr(Date()));
    // A surcharge is a negative discount: -5 switches the labels, while 0, a positive value or
    // unreadable text, which counts as 0, leaves them as they are.
    if (StrToFloatDef(Value(c, "quotes", "quote_nr", quoteNr, "discountpercentage", "0"), 0) < 0)
        HLFRSetSurchargeLabels(r, "sqlQuote");
    if (!o.Edit)
        for (const char* column : kHLInvoiceColumns) RemoveHiddenColumn(r, column);
    // Must run before the assignments below: it fills in the quote's titles and file name, which
    // are then replaced with those of the confirmation. Called later, it would put "Angebot" back.
    QuoteInfo(run, quoteNr, c, "OrderConfirmation");
    const std::string number = Value(c, "quotes", "quote_nr", quoteNr, "quotenumber");
    run.Info.Title = quoteNr.empty() ? std::string() : "Auftragsbestätigung " + number;
    run.Info.FileName = "Auftragsbestätigung_" + number;
    run.PrintTitle = "Auftragsbestätigung zu Angebot " + number;
    run.StoredTitle = run.Info.Title;
    // The question refers to the quote, as in "Auftragsbestätigung zu Angebot 1001", while the
    // document is filed under the shorter StoredTitle.
    run.QuestionTitle = run.PrintTitle;
    run.Question = "Wollen Sie die Auftragsbestätigung als PDF-Dokument\r\n\r\n\"%s\"\r\n\r\nin der "
                   "Dokumentenverwaltung ablegen?";
    run.Caption = "Auftragsbestätigung in Dokumentenverwaltung";
    run.DontAskKey = "{14A4FA26-CC59-4A0D-BE83-AE5FDD71B67B}";
    run.DocumentFolder = kHLOrderConfirmationDocumentFolder;
    return RunOutputs(run, o, context);
}

} // namespace hl
