#include "reporting/HLFRInvoicePrint.h"

#include "core/HLDateTime.h"
#include "core/HLException.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsCurrency.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsPaymentCodes.h"
#include "funcs/HLFuncsReportPath.h"
#include "model/invoices/HLEInvoice.h"
#include "model/invoices/HLEInvoiceExport.h"
#include "model/invoices/HLInvoiceEditRules.h"
#include "model/invoices/HLInvoiceTotals.h"
#include "platform/HLFileContent.h"
#include "reporting/HLFRDefaultReports.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRPaymentSections.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRTemplateUpgrade.h"
#include "reporting/engine/HLRPTemplate.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <vector>

namespace hl {

namespace {

// The print outputs of the context; a run without them cannot show anything.
THLDocumentPrintOutputs& Outputs(const THLDesktopContext& context) {
    if (!context.Outputs) throw Exception("Keine Druckausgabe");
    return *context.Outputs;
}

std::string InvoiceValue(THLADConnection* connection, const std::string& invoiceNr, const std::string& column,
                         const std::string& def = "") {
    return HLFRReadDocumentValue(*connection, "invoices", "invoice_nr", invoiceNr, column, def);
}

// The e-invoice of the invoice as the attachment of its PDFs; nothing when the writer wrote no file.
std::optional<THLFRPDFAttachment> EInvoiceAttachment(THLADConnection* connection, const TSysConfiguration* sys,
                                                     const std::string& invoiceNr) {
    if (!sys) return std::nullopt;
    const std::string file = ExportEInvoice(*connection, *sys, invoiceNr);
    if (file.empty()) return std::nullopt;
    THLFRPDFAttachment a;
    HLReadFileContent(file, a.Data);
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        std::tm tm{};
        ::gmtime_r(&st.st_mtime, &tm);
        char buffer[32];
        std::strftime(buffer, sizeof buffer, "D:%Y%m%d%H%M%SZ", &tm);
        a.ModificationDate = buffer;
    }
    std::remove(file.c_str());
    return a;
}

// The report of the run; null when the template file was not found (reported to the user).
std::unique_ptr<THLReport> LoadInvoiceReport(const TSysConfiguration* sys, const std::string& folder,
                                             const std::string& templateName, std::string& templateFile) {
    const THLFRCreateSettings settings = HLFRDocumentSettings(sys, folder);
    if (HLFRIsSimpleTemplate(templateName)) return CreateDefaultInvoiceReport(settings, HLFRCompanySettingsOf(sys));
    templateFile = HLFRFindTemplate(settings, templateName);
    if (templateFile.empty()) {
        HLShowErrorMessage("Rechnungsvorlage\r\r\"" + templateName + "\"\r\rnicht gefunden.", "Vorlage nicht gefunden");
        return nullptr;
    }
    auto report = HLFRLoadDocumentTemplate(templateFile, settings);
    UpgradeInvoiceTemplate(*report);
    return report;
}

// Below the gross of the built-in layout's totals (both its rows, with and without discount): what was paid
// already, the rounding to 0.05 of a QR bill in francs and what is left to pay, where they differ from the gross.
void AddPayableRows(THLReport& report, const THLInvoicePayable& payable, int lcid) {
    if (payable.Paid == Currency() && payable.Rounding == Currency()) return;
    THLRPTemplate& t = report.Template();
    THLRPBand* band = t.FindBand("gfTotal");
    if (!band) return;
    std::vector<std::tuple<std::string, Currency, bool>> rows;
    if (payable.Paid != Currency()) rows.emplace_back("Bisher bezahlt", -payable.Paid, false);
    if (payable.Rounding != Currency()) rows.emplace_back("Rundung", payable.Rounding, false);
    // paid more than asked: the balance in the buyer's favour
    if (payable.Due < Currency())
        rows.emplace_back("Ihr Guthaben", -payable.Due, true);
    else
        rows.emplace_back("Zu zahlen", payable.Due, true);
    std::vector<THLRPObject> added;
    for (const auto& [labelName, valueName] :
         {std::pair{"memTotalLabel", "memTotal"}, std::pair{"memTotalLabelNoDiscount", "memTotalNoDiscount"}}) {
        const THLRPObject* label = t.FindObject(labelName);
        const THLRPObject* value = t.FindObject(valueName);
        const THLRPObject* plain = t.FindObject("memTotalNetLabel");
        if (!label || !value || !plain) continue;
        double top = label->Top;
        for (const auto& [caption, amount, bold] : rows) {
            top += label->Height;
            THLRPObject l = *label, v = *value;
            l.Name = std::string(labelName) + "Payable" + std::to_string(added.size());
            v.Name = std::string(valueName) + "Payable" + std::to_string(added.size());
            l.Text = caption;
            v.Text = HLFormatCurrency(lcid, 2, true, amount);
            l.AllowExpressions = v.AllowExpressions = false;
            l.Top = v.Top = top;
            if (!bold) l.Font.Style = v.Font.Style = plain->Font.Style;
            added.push_back(std::move(l));
            added.push_back(std::move(v));
        }
    }
    for (THLRPObject& o : added) band->Objects.push_back(std::move(o));
}

// A VAT rate as the lines print it: with the decimal separator of the document's currency and the decimals it has
// ("19", "8.1" in francs, "8,1" in euros).
std::string RateText(double percent, int lcid) {
    if (std::abs(percent - std::round(percent)) < 0.0001) return std::to_string(std::llround(percent));
    std::string digits = HLFormatCurrencyNumber(lcid, 4, Currency::FromDouble(percent));
    if (std::abs(percent * 10 - std::round(percent * 10)) < 0.0001 && !digits.empty()) digits.pop_back();
    return digits;
}

// The built-in layout's totals of an invoice with lines at several VAT rates: above its "MwSt." row (the VAT in all)
// one row for each rate that bears tax, its net and its VAT as the e-invoice states them ("MwSt. 19 % auf
// 2.076,30 €" and 394,50 €); the rows below move down.
void AddRateRows(THLReport& report, THLADConnection& connection, const TSysConfiguration& settings,
                 const std::string& invoiceNr, int lcid) {
    THLEInvoice model;
    if (!HLBuildEInvoice(connection, settings, invoiceNr, model)) return;
    const THLEInvoiceSums sums = HLEInvoiceSums(model);
    if (sums.Subtotals.size() < 2 || !sums.AgreesWithStored) return;
    THLRPTemplate& t = report.Template();
    THLRPBand* band = t.FindBand("gfTotal");
    if (!band) return;
    std::vector<std::pair<std::string, Currency>> rows;
    for (const THLEInvoiceTaxSubtotal& g : sums.Subtotals)
        if (g.Percent != 0)
            rows.emplace_back(
                "MwSt. " + RateText(g.Percent, lcid) + " % auf " + HLFormatCurrency(lcid, 2, true, g.Taxable), g.Tax);
    if (rows.empty()) return;
    std::vector<THLRPObject> added;
    double extra = 0;
    for (const auto& [labelName, valueName] : {std::pair{"memTotalVATLabel", "memTotalVAT"},
                                               std::pair{"memTotalVATLabelNoDiscount", "memTotalVATNoDiscount"}}) {
        THLRPObject* label = t.FindObject(labelName);
        THLRPObject* value = t.FindObject(valueName);
        if (!label || !value) continue;
        const double top = label->Top, step = label->Height;
        const double shift = step * static_cast<double>(rows.size());
        // the rows below the VAT in the same variant of the totals make room
        for (THLRPObject& o : band->Objects)
            if (o.Top >= top && o.VisibleWhen == label->VisibleWhen) o.Top += shift;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            THLRPObject l = *label, v = *value;
            l.Name = std::string(labelName) + "Rate" + std::to_string(i);
            v.Name = std::string(valueName) + "Rate" + std::to_string(i);
            l.Text = rows[i].first;
            v.Text = HLFormatCurrency(lcid, 2, true, rows[i].second);
            l.AllowExpressions = v.AllowExpressions = false;
            l.Top = v.Top = top + step * static_cast<double>(i);
            added.push_back(std::move(l));
            added.push_back(std::move(v));
        }
        extra = std::max(extra, shift);
    }
    for (THLRPObject& o : added) band->Objects.push_back(std::move(o));
    band->Height += extra;
}

// A QR bill not printed before takes its QR reference from the invoice number now (the dialog's save does so as
// well), so that every later print shows the same; false, with the reason shown, when the number has no room.
bool FixQRReference(THLADConnection* connection, const std::string& invoiceNr, const std::string& besr) {
    if (!Trim(InvoiceValue(connection, invoiceNr, "referencenumber")).empty() ||
        !InvoiceValue(connection, invoiceNr, "date_printed").empty())
        return true;
    const std::string number = InvoiceValue(connection, invoiceNr, "invoicenumber");
    const std::string reference = HLInvoiceQRReference(number, besr);
    if (reference.empty()) {
        HLShowErrorMessage("Die Rechnungsnummer \"" + number +
                               "\" findet mit der BESR-ID in den 26 Ziffern einer "
                               "QR-Referenz keinen Platz.\r\n\r\nBitte geben Sie eine Referenznummer an; die "
                               "QR-Rechnung wurde nicht erstellt.",
                           "Ungültige Referenz");
        return false;
    }
    THLADQuery q(connection);
    q.SQL = "update invoices set referencenumber = :reference where invoice_nr = :invoice_nr";
    q.Params.Add("reference", Variant(reference));
    q.Params.Add("invoice_nr", Variant(invoiceNr));
    q.ExecSQL();
    return true;
}

// Whether the VAT of the lines, as the VAT column prints it, adds up to the invoice's VAT (computed per rate, it may
// differ by the rounding of the lines).
void StampPrinted(THLADConnection* connection, const std::string& invoiceNr) {
    THLADQuery q(connection);
    q.SQL = "update invoices set date_printed = :printed, lastchange = :changed where invoice_nr = :invoice_nr";
    q.Params.SetDateTime("printed", Now());
    q.Params.SetDateTime("changed", NowUTC());
    q.Params.Add("invoice_nr", Variant(invoiceNr));
    q.ExecSQL();
}

} // namespace

bool PrintInvoiceWithOptions(const std::string& invoiceNr, const THLInvoicePrintOptions& options,
                             const THLDesktopContext& context) {
    return PrintInvoiceReport(invoiceNr, options, context);
}

bool PrintInvoiceReport(const std::string& invoiceNr, const THLInvoicePrintOptions& o,
                        const THLDesktopContext& context) {
    THLADConnection* const connection = &context.Connection();
    const bool hasInvoice = !invoiceNr.empty();
    // the company data, templates and switches of the context the invoice is printed in
    const TSysConfiguration* sys = context.Settings.System;
    const THLFRCompanySettings company = HLFRCompanySettingsOf(sys);
    const int outputType = hasInvoice ? StrToIntDef(InvoiceValue(connection, invoiceNr, "invoiceoutputtype"), 0) : 0;
    if (!o.Edit && outputType == 1 && (!sys || sys->company_qriban.empty())) {
        HLShowErrorMessage("Sie müssen eine QR-IBAN für Ihre Firma in der Konfiguration auf dem Reiter "
                           "System->Rechnung eingeben.",
                           "Fehlende Eingabe in der Konfiguration");
        return false;
    }
    if (!o.Edit && outputType == 1 && company.invoice_qrinvoice_type == hlQRRT_SCOR) {
        // The creditor reference is made of the reference number, else the invoice number.
        std::string reference = InvoiceValue(connection, invoiceNr, "referencenumber");
        if (reference.empty()) reference = InvoiceValue(connection, invoiceNr, "invoicenumber");
        std::string error;
        if (HLISO11649ReferencePart(reference, &error).empty()) {
            HLShowErrorMessage(error + "\r\n\r\nDie QR-Rechnung wurde nicht erstellt.", "Ungültige Referenz");
            return false;
        }
    }
    if (!o.Edit && outputType == 1 && company.invoice_qrinvoice_type == hlQRIT_QRR &&
        !FixQRReference(connection, invoiceNr, company.company_besr))
        return false;
    const std::string folder = o.templatepath.empty() ? HLGetReportPath(sys) : o.templatepath;
    std::string templateName = o.templatename;
    if (templateName.empty()) {
        templateName = sys ? sys->invoice_template : std::string();
        if (hasInvoice) {
            templateName = InvoiceValue(connection, invoiceNr, "templatename", templateName);
            if (HLFRFindTemplate(HLFRDocumentSettings(sys, folder), templateName).empty()) templateName = "einfach";
        }
    }
    std::string templateFile;
    std::unique_ptr<THLReport> report = LoadInvoiceReport(sys, folder, templateName, templateFile);
    if (!report) return false;
    THLReport& r = *report;
    r.SetConnection(connection);
    r.SetUser(&context.User.Context());
    HLFRSetReportParameters(r, o.slParameters);
    r.SetVariable("invoice_nr", Variant(hasInvoice ? invoiceNr : std::string(HLAllZeroGuid)));
    const int lcid = hasInvoice ? HLGetInvoiceOutputCurrency(invoiceNr, sys, connection) : 0;
    r.SetVariable("currency_lcid", Variant(lcid));
    // What the invoice asks to be paid, on paper as in its payment code.
    const THLInvoicePayable payable =
        hasInvoice ? HLFRInvoicePayable(*connection, invoiceNr, sys) : THLInvoicePayable();
    r.SetVariable("amountpaid", Variant(payable.Paid));
    r.SetVariable("payablerounding", Variant(payable.Rounding));
    r.SetVariable("amountdue", Variant(payable.Due));
    const std::string contactNr = hasInvoice ? InvoiceValue(connection, invoiceNr, "contact_nr") : std::string();
    r.SetVariable("ContactAddress", Variant(HLFRContactAddressText(contactNr, connection)));
    // A reverse-charge, export or exempt invoice says so above the text after the item block, as its e-invoice
    // gives the reason.
    if (hasInvoice && sys)
        if (const std::string note = HLInvoiceTaxNote(*connection, *sys, invoiceNr); !note.empty())
            r.SetVariable("reversechargenote", Variant(note + "\r\n\r\n"));
    HLFRSetQuantityExpressions(r, "sqlInvoiceItems", HLContextTimes(&context).DecimalDigits);
    // An invoice that sums up negative is a credit note (as its e-invoice says) and is titled so.
    if (hasInvoice && StrToFloatDef(InvoiceValue(connection, invoiceNr, "total", "0"), 0) < 0)
        if (THLRPObject* title = r.Template().FindObject("lbReporttitle"); title && title->Text == "Rechnung")
            title->Text = "Gutschrift";
    if (hasInvoice && StrToFloatDef(InvoiceValue(connection, invoiceNr, "discountpercentage", "0"), 0) < 0)
        HLFRSetSurchargeLabels(r, "sqlInvoice");
    if (!o.Edit) {
        if (hasInvoice && sys) AddRateRows(r, *connection, *sys, invoiceNr, lcid);
        if (hasInvoice) AddPayableRows(r, payable, lcid);
        // A VAT column that would not add up to the VAT charged is left out: the totals state the VAT.
        if (hasInvoice && !HLFRLinesAddUpToTheVat(*connection, true, invoiceNr))
            r.SetVariable("memVATPriceCol_Visible", Variant(std::string("false")));
        for (const char* column : kHLInvoiceColumns) RemoveHiddenColumn(r, column);
        if (hasInvoice)
            HLFRRepeatColumnHeadings(r, "ghColumns", "chHeaderTotal", "Rechnungsnr.",
                                     InvoiceValue(connection, invoiceNr, "invoicenumber"));
    }
    // A payment part asks at least a cent: a credit note, a paid or an overpaid invoice gets none.
    if (hasInvoice && !o.Edit && payable.Due >= Currency::FromDouble(0.01)) {
        if (outputType == 1) {
            // the country of the address the bill prints (the invoice's contact)
            r.SetVariable("debtor_countrycode", Variant(HLEInvoiceCountryCode(HLFRReadDocumentValue(
                                                    *connection, "contacts", "contact_nr", contactNr, "country", ""))));
            AddSwissQRBill(r, company);
        } else if (outputType == 2)
            AddGiroCode(r, invoiceNr, *connection, company, sys);
    }
    THLRPPrepared pages;
    if (!o.PrintTimestampList) {
        pages = r.Prepare();
    } else if (hasInvoice && !o.Edit) {
        AddInvoiceTimestampPage(r, invoiceNr);
        pages = r.Prepare();
    }

    THLDocumentPrintInfo info;
    info.Context = &context;
    info.Section = "Invoice";
    info.ContactNr = contactNr;
    std::string number;
    if (hasInvoice) {
        info.ClientNr = InvoiceValue(connection, invoiceNr, "client_nr");
        info.ProjectNr = InvoiceValue(connection, invoiceNr, "project_nr");
        number = InvoiceValue(connection, invoiceNr, "invoicenumber");
        info.Recipient = contactNr.empty() ? std::string() : HLGetContactEmailText(contactNr, connection);
        info.Title = "Rechnung " + number;
    }
    info.FileName = "Rechnung_" + number;
    const std::string pdfName = HLFRCleanFileName(info.FileName + ".pdf");

    THLFRPDFExportSettings pdf;
    InitPDFExport(pdf, context.Settings.User);
    std::optional<THLFRPDFAttachment> xml;
    if (o.IsZugferd && hasInvoice) {
        xml = EInvoiceAttachment(connection, sys, invoiceNr);
        if (!xml) return false; // the writer has shown why
    }
    if (sys) pdf.EmbeddedFonts = sys->template_PDFEmbeddedFonts;
    THLDocumentPrintOutputs& out = Outputs(context);
    bool result = true;
    std::string error;
    if (o.Edit) {
        out.Design(r, templateFile);
    } else if (o.SendByEmail || o.SendToDATEV) {
        result = false;
        pdf.Title = pdfName;
        pdf.OpenAfterExport = false;
        const std::string file = CreatePrivateTempFile(pdfName); // only the user can read it
        if (HLFRExportDocumentPDF(pages, file, pdf, xml, error)) {
            if (o.SendByEmail) {
                result = out.Email(info.Context, {file}, info.Recipient, info.Title, true, contactNr, "Invoice");
                std::remove(file.c_str());
            } else {
                std::string xmlFile = sys ? ExportEInvoice(*connection, *sys, invoiceNr) : std::string();
                std::vector<std::string> attachments{file};
                if (!xmlFile.empty()) attachments.push_back(xmlFile);
                result = out.Email(info.Context, attachments, sys ? sys->company_datev_email : std::string(),
                                   info.FileName, false, "", "InvoiceDatev");
                std::remove(file.c_str());
                if (!xmlFile.empty()) std::remove(xmlFile.c_str());
            }
        } else {
            HLShowErrorMessage(error, "PDF-Export");
        }
    } else if (o.DirectPrint) {
        result = out.DirectPrint(r.Prepare(), info);
    } else if (o.preview) {
        result = out.Preview(pages, info);
    } else {
        pdf.Title = pdfName;
        if (o.PDFExport) {
            result = false;
            pdf.OpenAfterExport = false;
            std::string exportFolder =
                HLReadUserParam("Invoice", "PDFExportFolder", Variant(GetMyDocumentsDir())).AsString();
            const std::optional<std::string> chosen = out.ChoosePDFFile(AddTrailingBackslash(exportFolder) + pdfName);
            if (chosen) {
                const std::filesystem::path path(*chosen);
                HLWriteUserParam("Invoice", "PDFExportFolder", Variant(path.parent_path().string()));
                pdf.Title = path.filename().string();
                result = HLFRExportDocumentPDF(pages, *chosen, pdf, xml, error);
                if (!result) HLShowErrorMessage(error, "PDF-Export");
            }
        } else {
            result = out.PrintDialog(pages, info);
        }
        if (result && hasInvoice) {
            StampPrinted(connection, invoiceNr);
            if (o.SaveToDMS) {
                const THLFROfferResult filed = HLFROfferDocumentStore(
                    context, pages, pdf, xml, pdfName,
                    "Wollen Sie die Rechnung als PDF-Dokument\r\n\r\n\"%s\"\r\n\r\nin der Dokumentenverwaltung "
                    "ablegen?",
                    "Rechnung in Dokumentenverwaltung", "{97832A30-910E-45D4-B091-0D9E9CF37C8E}", info.Title,
                    InvoiceValue(connection, invoiceNr, "client_nr"), InvoiceValue(connection, invoiceNr, "project_nr"),
                    kHLInvoiceDocumentFolder);
                if (filed.Accepted) result = !filed.DocumentNr.empty();
            }
        }
    }
    StorePDFExportOptions(pdf, HLFRUserSettingsKeepingChoices(context));
    return result;
}

} // namespace hl
