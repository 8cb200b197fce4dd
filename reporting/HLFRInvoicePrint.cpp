#include "reporting/HLFRInvoicePrint.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsCurrency.h"
#include "funcs/HLFuncsReportPath.h"
#include "model/invoices/HLEInvoiceExport.h"
#include "reporting/HLFRDefaultReports.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRPaymentSections.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLRPTemplate.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace hl {

namespace {

constexpr const char* kNullGuid = "{00000000-0000-0000-0000-000000000000}";
constexpr const char* kWorkingTimeItem = "{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}";

std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool IsSimpleTemplate(const std::string& name) {
    return SameText(name, "einfach") || SameText(name, "simple");
}

std::string InvoiceValue(THLADConnection* connection, const std::string& invoiceNr, const std::string& column,
                         const std::string& def = "") {
    return HLFRReadDocumentValue(connection, "invoices", "invoice_nr", invoiceNr, column, def);
}

// The e-invoice of the invoice as the attachment of its PDFs; nothing when the writer wrote no file.
std::optional<THLFRPDFAttachment> EInvoiceAttachment(THLADConnection* connection, const std::string& invoiceNr) {
    if (!SysConfiguration) return std::nullopt;
    const std::string file = ExportEInvoice(*HLDBConnectionOrMain(connection), *SysConfiguration, invoiceNr);
    if (file.empty()) return std::nullopt;
    THLFRPDFAttachment a;
    a.Data = ReadText(file);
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
std::unique_ptr<THLReport> LoadInvoiceReport(const std::string& folder, const std::string& templateName,
                                             std::string& templateFile) {
    THLFRCreateSettings settings = HLFRCurrentSettings();
    if (!folder.empty()) settings.ReportFolder = AddTrailingBackslash(folder);
    if (IsSimpleTemplate(templateName)) return CreateDefaultInvoiceReport(settings);
    templateFile = HLFRFindTemplate(settings, templateName);
    if (templateFile.empty()) {
        HLShowErrorMessage("Rechnungsvorlage\r\r\"" + templateName + "\"\r\rnicht gefunden.", "Vorlage nicht gefunden");
        return nullptr;
    }
    auto report = std::make_unique<THLReport>(HLRPLoadTemplate(ReadText(templateFile)));
    report->SetReportFolder(settings.ReportFolder);
    report->SetVariable("addressline", Variant(HLFRAddressLine(settings)));
    report->SetVariable("addressblock", Variant(settings.AddressBlock));
    return report;
}

// The quantity and price columns, unless the template brings its own "hidequantity" after its first variable.
void SetQuantityExpressions(THLReport& report) {
    const auto& vars = report.Template().Variables;
    for (std::size_t i = 1; i < vars.size(); ++i)
        if (SameText(vars[i].Name, "hidequantity")) return;
    report.SetVariableExpression("hidequantity", std::string("IIF( (<sqlInvoiceItems.\"catalogitem_nr\"> = '") +
                                                     kWorkingTimeItem + "') ,true, false)");
    report.SetVariableExpression(
        "quantity", "iif(<hidequantity>, iif(<sqlInvoiceItems.\"daterange_hidehours\"> = 1,'-', "
                    "format('%1.2f',[<sqlInvoiceItems.\"daterange_minutesneeded\">/60])+ ' '+"
                    "<sqlInvoiceItems.\"itemunit\">),format('%1.2f',[<sqlInvoiceItems.\"quantity\">]) + ' '+"
                    "<sqlInvoiceItems.\"itemunit\">)");
    report.SetVariableExpression("price", "iif(<hidequantity>, '-',VarToStr(<sqlInvoiceItems.\"price\">) )");
    SetReportMemoText(report, "memQuantity", "[quantity]");
    SetReportMemoText(report, "memPrice", "[price]");
}

void SetParameters(THLReport& report, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        report.SetVariableExpression(line.substr(0, eq), line.substr(eq + 1));
    }
}

void StampPrinted(THLADConnection* connection, const std::string& invoiceNr) {
    THLADQuery q(HLDBConnectionOrMain(connection));
    q.SQL = "update invoices set date_printed = :printed, lastchange = :changed where invoice_nr = :invoice_nr";
    q.Params.SetDateTime("printed", Now());
    q.Params.SetDateTime("changed", NowUTC());
    q.Params.Add("invoice_nr", Variant(invoiceNr));
    q.ExecSQL();
}

} // namespace

bool SetReportMemoText(THLReport& report, const std::string& memoName, const std::string& text) {
    THLRPObject* o = report.Template().FindObject(memoName);
    if (!o) return false;
    o->Text = text;
    return true;
}

bool ReportMemoContains(THLReport& report, const std::string& memoName, const std::string& text) {
    const THLRPObject* o = report.Template().FindObject(memoName);
    return o && AnsiUpperCase(o->Text).find(AnsiUpperCase(text)) != std::string::npos;
}

bool PrintInvoiceWithOptions(const std::string& invoiceNr, const THLInvoicePrintOptions& options,
                             THLADConnection* connection) {
    return PrintInvoiceReport(invoiceNr, options, connection);
}

bool PrintInvoiceReport(const std::string& invoiceNr, const THLInvoicePrintOptions& o, THLADConnection* connection) {
    connection = HLDBConnectionOrMain(connection);
    const bool hasInvoice = !invoiceNr.empty();
    const TSysConfiguration* sys = SysConfiguration;
    const int outputType = hasInvoice ? StrToIntDef(InvoiceValue(connection, invoiceNr, "invoiceoutputtype"), 0) : 0;
    if (!o.Edit && outputType == 1 && (!sys || sys->company_qriban.empty())) {
        HLShowErrorMessage("Sie müssen eine QR-IBAN für Ihre Firma in der Konfiguration auf dem Reiter "
                           "System->Rechnung eingeben.",
                           "Fehlende Eingabe in der Konfiguration");
        return false;
    }
    const std::string folder = o.templatepath.empty() ? HLGetReportPath() : o.templatepath;
    std::string templateName = o.templatename;
    if (templateName.empty()) {
        templateName = sys ? sys->invoice_template : std::string();
        if (hasInvoice) {
            templateName = InvoiceValue(connection, invoiceNr, "templatename", templateName);
            THLFRCreateSettings s;
            s.ReportFolder = AddTrailingBackslash(folder);
            if (HLFRFindTemplate(s, templateName).empty()) templateName = "einfach";
        }
    }
    std::string templateFile;
    std::unique_ptr<THLReport> report = LoadInvoiceReport(folder, templateName, templateFile);
    if (!report) return false;
    THLReport& r = *report;
    r.SetConnection(connection);
    if (o.slParameters) SetParameters(r, *o.slParameters);
    r.SetVariable("invoice_nr", Variant(hasInvoice ? invoiceNr : std::string(kNullGuid)));
    r.SetVariable("currency_lcid", Variant(hasInvoice ? HLGetInvoiceCurrency(invoiceNr, connection) : 0));
    const std::string contactNr = hasInvoice ? InvoiceValue(connection, invoiceNr, "contact_nr") : std::string();
    std::string address =
        contactNr.empty() ? std::string() : HLGetContactAddress(contactNr, "\r\n", false, true, connection);
    if (address.empty()) address = "Firma\r\nMax Mustermann\r\nMusterstraße 1\r\n12345 Musterstadt";
    r.SetVariable("ContactAddress", Variant(address));
    SetQuantityExpressions(r);
    if (hasInvoice && StrToFloatDef(InvoiceValue(connection, invoiceNr, "discountpercentage", "0"), 0) < 0) {
        SetReportMemoText(r, "memTotalDiscountLabel", "Zuschlag [abs(<sqlInvoice.\"discountpercentage\">)]%");
        SetReportMemoText(r, "memTotalWithoutDiscountLabel", "Nettobetrag mit Zuschlag");
    }
    if (hasInvoice && !o.Edit) {
        if (outputType == 1)
            AddSwissQRBill(r);
        else if (outputType == 2)
            AddGiroCode(r, invoiceNr, connection);
    }
    THLRPPrepared pages;
    if (!o.PrintTimestampList) {
        pages = r.Prepare();
    } else if (hasInvoice && !o.Edit) {
        AddInvoiceTimestampPage(r, invoiceNr);
        pages = r.Prepare();
    }

    THLDocumentPrintInfo info;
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
    InitPDFExport(pdf);
    std::optional<THLFRPDFAttachment> xml;
    if (o.IsZugferd && hasInvoice) {
        xml = EInvoiceAttachment(connection, invoiceNr);
        if (!xml) return false; // the writer has shown why
    }
    if (sys) pdf.EmbeddedFonts = sys->template_PDFEmbeddedFonts;
    THLDocumentPrintOutputs& out = HLDocumentPrintOutputs();
    bool result = true;
    std::string error;
    if (o.Edit) {
        out.Design(r, templateFile);
    } else if (o.SendByEmail || o.SendToDATEV) {
        result = false;
        pdf.Title = pdfName;
        pdf.OpenAfterExport = false;
        const std::string file = GetTempDir() + pdfName;
        if (HLFRExportDocumentPDF(pages, file, pdf, xml, error)) {
            if (o.SendByEmail) {
                result = out.Email({file}, info.Recipient, info.Title, true, contactNr, "Invoice");
                std::remove(file.c_str());
            } else {
                std::string xmlFile = sys ? ExportEInvoice(*connection, *sys, invoiceNr) : std::string();
                std::vector<std::string> attachments{file};
                if (!xmlFile.empty()) attachments.push_back(xmlFile);
                result = out.Email(attachments, sys ? sys->company_datev_email : std::string(), info.FileName, false,
                                   "", "InvoiceDatev");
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
                    connection, pages, pdf, xml, pdfName,
                    "Wollen Sie die Rechnung als PDF-Dokument\r\n\r\n\"%s\"\r\n\r\nin der Dokumentenverwaltung "
                    "ablegen?",
                    "Rechnung in Dokumentenverwaltung", "{97832A30-910E-45D4-B091-0D9E9CF37C8E}", info.Title,
                    InvoiceValue(connection, invoiceNr, "client_nr"), InvoiceValue(connection, invoiceNr, "project_nr"),
                    kHLInvoiceDocumentFolder);
                if (filed.Accepted) result = !filed.DocumentNr.empty();
            }
        }
    }
    StorePDFExportOptions(pdf);
    return result;
}

} // namespace hl
