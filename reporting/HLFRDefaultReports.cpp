#include "reporting/HLFRDefaultReports.h"

#include "core/HLFuncsTimeFormats.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsPaymentCodes.h"
#include "reporting/HLFRFunctions.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/HLFRPaymentSections.h"
#include "reporting/engine/HLRPDataset.h"

#include <QFile>

#include <algorithm>
#include <vector>

// The resources of a static library are registered by hand (outside any namespace).
static void HLFRInitResources() {
    Q_INIT_RESOURCE(hlreports);
}

namespace hl {

std::string HLFRBuiltInTemplate(const std::string& name) {
    if (name != "HL_INVOICE_DEFAULT" && name != "HL_QUOTE_DEFAULT" && name != "HL_REMINDER_DEFAULT") return {};
    static const bool registered = (HLFRInitResources(), true);
    (void)registered;
    QFile file(QString::fromStdString(":/reports/" + name + ".json"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

namespace {

// The date of the document a built-in layout prints: the day it was issued, not the day it is printed (a reminder
// not yet sent, in a preview, carries the day of the preview).
std::string DocumentDateField(const std::string& layout) {
    if (layout == "HL_INVOICE_DEFAULT") return "[sqlInvoice.\"invoicedate\"]";
    if (layout == "HL_QUOTE_DEFAULT") return "[sqlQuote.\"quotedate\"]";
    if (layout == "HL_REMINDER_DEFAULT")
        return "[iif(<sqlReminder.\"date_sent\"> > 0, <sqlReminder.\"date_sent\">, Date)]";
    return "[Date]";
}

// The sender of the built-in layouts from the company's settings: name, address block, place and date of the
// document, and the footer with bank and VAT identifier.
void ShowCompany(THLRPTemplate& t, const THLFRCompanySettings& c, const std::string& dateField) {
    const auto join = [](const std::vector<std::string>& parts, const std::string& separator) {
        std::string text;
        for (const std::string& p : parts)
            if (!Trim(p).empty()) text += (text.empty() ? "" : separator) + Trim(p);
        return text;
    };
    const auto fixed = [&t](const char* name, const std::string& text) {
        if (THLRPObject* o = t.FindObject(name)) {
            o->Text = text;
            o->AllowExpressions = false;
        }
    };
    fixed("memCompanyName", c.company_name);
    const std::string place = join({c.company_zip, c.company_city}, " ");
    std::string address = join({c.company_address1, c.company_address2, place, c.company_country}, "\n");
    if (!Trim(c.company_phone).empty()) address += "\n\nTel. " + Trim(c.company_phone);
    if (!Trim(c.company_email).empty()) address += "\n\n" + Trim(c.company_email);
    fixed("memCompanyAddress", address);
    if (THLRPObject* date = t.FindObject("memDate")) {
        date->Text = Trim(c.company_city).empty() ? dateField : "[companyplace], " + dateField;
        date->DisplayFormat = "dd.mm.yyyy";
        date->FormatKind = 2;
    }
    const bool swiss = StartsText("CHE", Trim(c.company_vatid));
    const std::string iban = RemoveBlanks(c.company_iban);
    fixed(
        "memFooter",
        join({join({c.company_name, c.company_address1, place}, " · "),
              join({iban.empty() ? "" : "IBAN " + HLFormatIBAN(iban),
                    Trim(c.company_bic).empty() ? "" : "BIC " + Trim(c.company_bic),
                    Trim(c.company_vatid).empty() ? "" : (swiss ? "MWST-Nr. " : "USt-IdNr. ") + Trim(c.company_vatid)},
                   " · ")},
             "\n"));
}

std::unique_ptr<THLReport> CreateDefault(const std::string& name, const THLFRCreateSettings& s,
                                         const THLFRCompanySettings& company) {
    HLFRRegisterFunctions();
    auto report = std::make_unique<THLReport>(HLRPLoadTemplate(HLFRBuiltInTemplate(name)));
    report->SetReportFolder(s.ReportFolder);
    const std::string addressLine = HLFRAddressLine(s);
    report->SetVariable("addressline", Variant(addressLine));
    report->SetVariable("addressblock", Variant(s.AddressBlock));
    THLRPTemplate& t = report->Template();
    const bool logo = !s.LogoFile.empty();
    for (const char* logoName : {"imgLogo", "imgLogo2"})
        if (THLRPObject* o = t.FindObject(logoName)) {
            o->Text = s.LogoFile;
            o->Visible = logo;
        }
    if (THLRPBand* header = t.FindBand("PageHeader")) header->VisibleWhen = logo ? "true" : "false";
    report->SetVariable("companyplace", Variant(Trim(company.company_city)));
    ShowCompany(t, company, DocumentDateField(name));
    return report;
}

} // namespace

std::unique_ptr<THLReport> CreateDefaultInvoiceReport(const THLFRCreateSettings& settings,
                                                      const THLFRCompanySettings& company) {
    return CreateDefault("HL_INVOICE_DEFAULT", settings, company);
}
std::unique_ptr<THLReport> CreateDefaultQuoteReport(const THLFRCreateSettings& settings,
                                                    const THLFRCompanySettings& company) {
    return CreateDefault("HL_QUOTE_DEFAULT", settings, company);
}
std::unique_ptr<THLReport> CreateDefaultReminderReport(const THLFRCreateSettings& settings,
                                                       const THLFRCompanySettings& company) {
    return CreateDefault("HL_REMINDER_DEFAULT", settings, company);
}

void AddInvoiceTimestampPage(THLReport& report, const std::string& invoiceNr, const std::string& clientName,
                             const std::string& projectName, const std::string& mainProjectName) {
    THLRPTemplate& t = report.Template();
    THLRPPage* page = t.FindPage("PageTimestamps");
    if (!page) {
        THLRPPage fresh;
        fresh.Name = "PageTimestamps";
        fresh.FontSize = 9;
        fresh.Orientation = 1;
        t.Pages.push_back(std::move(fresh));
        page = &t.Pages.back();
    }
    page->Visible = true;
    report.SetVariable("timestamps_invoice_nr", Variant(invoiceNr));
    report.SetVariable("timestamps_mainprojectname", Variant(mainProjectName));
    const std::string sql =
        "SELECT t.*, a.activityname, p.accountmode, c.clientname, clientid, pp.projectname as mainprojectname, "
        "pp.projectnumber as mainprojectnumber, p.projectname, p.projectnumber FROM times t, activities a, clients c, "
        "projects p, projects pp WHERE t.storniert is null and t.invoiceitem_nr in (select invoiceitem_nr from "
        "invoiceitems where invoice_nr = :invoice_nr and storniert is null) AND t.activity_nr = a.activity_nr AND "
        "t.project_nr = p.project_nr AND p.parent_project_nr = pp.project_nr AND p.client_nr = c.client_nr ORDER by "
        "t.fromtime";
    if (THLRPBand* header = page->FindBand("PageHeaderTimestamps")) {
        for (THLRPObject& o : header->Objects)
            if (o.Name == "memoPageHeader") o.Text = "Zeitnachweis";
    } else {
        THLRPBand* pageHeader = AddReportPageHeader(*page, "Zeitnachweis", page->FontSize, 2.0);
        pageHeader->Name = "PageHeaderTimestamps";
        THLFRReportArgs names;
        names.ClientName = clientName;
        names.ProjectName = projectName;
        THLRPBand* block = AddReportHeaderBlock(*page, names, THLFRCreateSettings{});
        block->Name = "ChildTimestampsHeader";
        pageHeader->Child = block->Name;
        pageHeader->Height = HLRPcm(2.0);
    }
    if (!page->FindBand("MasterData")) {
        const double rowFactor = 1.0;
        THLRPBand* columns = AddReportColumnHeader(*page, page->FontSize, 1.0 * rowFactor);
        THLRPBand* master = nullptr;
        THLRPQuery query{"sqlTimes", sql, {{"invoice_nr", "<timestamps_invoice_nr>"}}};
        bool known = false;
        for (THLRPQuery& q : t.Queries)
            if (q.Name == "sqlTimes") {
                q = query;
                known = true;
            }
        if (!known) t.Queries.push_back(query);
        master = AddReportMasterData(report, *page, "sqlTimes", "MasterData", nullptr, 0.5, 7.0, "");
        master->DataSet = "sqlTimes";
        master->Stretch = true;
        report.SetVariableExpression("MinutesNeeded", "<sqlTimes.\"MinutesNeeded\">");
        report.SetVariableExpression("MinutesPause", "<sqlTimes.\"MinutesPause\">");
        const bool ampm = !FormatSettings().TimeAMString.empty();
        struct Column {
            const char* caption;
            double width, gap;
            std::string value, format;
            int hAlign;
            bool hideZeros;
        };
        // Wide enough for a date and a time at the page's font; the comment takes the rest of the width.
        std::vector<Column> list = {
            {"Datum", 2.6, 10, "[sqlTimes.\"FromTime\"]", FormatSettings().ShortDateFormat, 0, false},
            {"Von", ampm ? 2.0 : 1.6, 10, "[sqlTimes.\"FromTime\"]", HLTimeFormat(), 0, false},
            {"Bis", ampm ? 2.0 : 1.6, 10, "[sqlTimes.\"TillTime\"]", HLTimeFormat(), 0, true},
            {"Stunden", 2.0, 2, "[HLMinutesToTimeString(<MinutesNeeded>)]", "", 1, true},
            {"Projektname", 6.0, 15,
             "[HLBuildProjectName('',iif((<sqlTimes.\"mainprojectname\"> = <timestamps_mainprojectname>),'',"
             "<sqlTimes.\"mainprojectname\">),<sqlTimes.\"projectname\">,'',0,'')]",
             "", 0, false},
            {"Kommentar", 6.0, 10, "[sqlTimes.\"comment\"]", "", 0, false},
        };
        double used = 0;
        for (std::size_t i = 0; i + 1 < list.size(); ++i) used += list[i].width;
        const double printWidth = (page->PageWidthMM() - page->LeftMargin - page->RightMargin) / 10.0;
        list.back().width = std::max(list.back().width, printWidth - used);
        double left = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Column& c = list[i];
            AddReportColumnHeaderMemoEx(*columns, TranslateBusinessTerms(c.caption), c.hAlign, c.width, HLRPcm(left), 0,
                                        c.gap, 12, i == 0);
            THLRPObject* memo =
                AddReportDataMemo(*master, c.value, c.hAlign, c.width, left, 0, c.gap, c.format, 0, false, 0);
            memo->FormatKind = c.format.empty() ? 0 : 2;
            memo->HideZeros = c.hideZeros;
            left += c.width;
        }
        THLRPBand* footer = AddReportColumnFooter(*page, false, 0, 0.6, 8, 0);
        THLRPObject* label =
            AddReportNamedMemo(*footer, "memoLabelGesamt", "Gesamt:", 0, 0, 0.6,
                               list[0].width + list[1].width + list[2].width, 0, 0, -1, false, false, "");
        label->Style = "reportsum";
        THLRPObject* total = AddReportNamedMemo(
            *footer, "memoTotalSummary",
            "[HLMinutesToTimeString(SUM(<MinutesNeeded>*IIF((<sqlTimes.\"accountmode\"> > 0),1,0),MasterData,2))]", 0,
            list[0].width + list[1].width + list[2].width, 0.6, list[3].width, 0, 1, -1, false, true, "");
        total->Style = "reportsum";
    }
}

void AddInvoiceTimestampPage(THLReport& report, const std::string& invoiceNr) {
    const std::string projectNr = HLGetProjectNrFromInvoice(invoiceNr);
    AddInvoiceTimestampPage(report, invoiceNr, HLGetClientname(HLGetClientNrFromInvoice(invoiceNr), true),
                            HLGetProjectname(projectNr, false, true), HLGetProjectname(projectNr, false, false));
    // The page names the invoice it belongs to (the number as it is, no expression).
    const std::string number = HLGetInvoicenumber(invoiceNr);
    THLRPPage* page = report.Template().FindPage("PageTimestamps");
    THLRPBand* header = page ? page->FindBand("PageHeaderTimestamps") : nullptr;
    if (!header || number.empty()) return;
    for (THLRPObject& o : header->Objects)
        if (o.Text == "Zeitnachweis") {
            o.Text = "Zeitnachweis zu Rechnung " + number;
            o.AllowExpressions = false;
            o.AllowHTML = false;
        }
}

void HLFRFillSampleDocument(THLReport& report, bool invoice, int items) {
    const std::string pre = invoice ? "invoice" : "quote";
    const std::string nr = "{4C1B6F2A-7E0D-4A53-9C1E-0B6A2D9F3E71}";
    auto doc = std::make_shared<THLRPDataset>(invoice ? "sqlInvoice" : "sqlQuote",
                                              std::vector<std::string>{pre + "_nr",
                                                                       pre + "number",
                                                                       "clientname",
                                                                       "clientid",
                                                                       "vatid",
                                                                       "contact_nr",
                                                                       pre + "_clientname",
                                                                       pre + "_address1",
                                                                       pre + "_address2",
                                                                       pre + "_zip",
                                                                       "invoice_city",
                                                                       "invoice_country",
                                                                       pre + "_textualaddress",
                                                                       "date_due",
                                                                       "paymentterms",
                                                                       "ordernumber",
                                                                       "date_invoiceperiod_start",
                                                                       "date_invoiceperiod_end",
                                                                       pre + "commentbefore",
                                                                       pre + "comment",
                                                                       "deliveryterms",
                                                                       "currency_lcid",
                                                                       "totalbeforediscount",
                                                                       "discountpercentage",
                                                                       "total",
                                                                       "vat",
                                                                       "referencenumber",
                                                                       "invoicecomment",
                                                                       "invoice_address1",
                                                                       "invoice_address2",
                                                                       "invoice_zip",
                                                                       pre + "date"});
    Currency net;
    auto rows = std::make_shared<THLRPDataset>(
        invoice ? "sqlInvoiceItems" : "sqlQuoteItems",
        std::vector<std::string>{pre + "_nr", "itemtype", "itemposnumber", "itemdate", "catalogitemnumber", "itemtext",
                                 "comment", "quantity", "price", "discountprice", "discountpercentage", "vatpercentage",
                                 "vat", "total"});
    for (int i = 0; i < items; ++i) {
        const int type = i % 9 == 4 ? 2 : (i % 9 == 8 ? 1 : 0);
        const double quantity = 1 + (i % 4) * 0.5, price = 60 + 5 * (i % 7);
        const Currency total = type == 0 ? Currency::FromDouble(quantity * price) : Currency();
        net += total;
        rows->AddRow({Variant(nr), Variant(type), Variant(""), Variant::FromDateTime(EncodeDate(2026, 11, 2 + i % 25)),
                      Variant(type == 0 ? 1000 + i : 0),
                      Variant(type == 2   ? std::string("Phase ") + IntToStr(i / 9 + 2) + ": Umsetzung"
                              : type == 1 ? std::string("Zwischensumme folgt")
                                          : "Beratung und Umsetzung, Arbeitspaket " + IntToStr(i + 1)),
                      Variant(i % 5 == 1 ? std::string("vor Ort beim Kunden") : std::string()), Variant(quantity),
                      Variant(price), Variant(0.0), Variant(0.0), Variant(19.0), Variant(total * 0.19),
                      Variant(total)});
    }
    const Currency vat = net * 0.19;
    doc->AddRow({Variant(nr),
                 Variant(std::string(invoice ? "R-2026-117" : "A-2026-042")),
                 Variant(std::string("Muster AG")),
                 Variant(10042),
                 Variant(std::string("DE123456789")),
                 Variant(""),
                 Variant(std::string("Muster AG")),
                 Variant(std::string("Bahnhofstrasse 1")),
                 Variant(""),
                 Variant(std::string("8001")),
                 Variant(std::string("Zürich")),
                 Variant(std::string("CH")),
                 Variant(""),
                 Variant::FromDateTime(EncodeDate(2026, 12, 31)),
                 Variant(std::string("14 Tage netto")),
                 Variant(std::string("B-7781")),
                 Variant::FromDateTime(EncodeDate(2026, 11, 1)),
                 Variant::FromDateTime(EncodeDate(2026, 11, 30)),
                 Variant(std::string("Vielen Dank für Ihren Auftrag. Wir berechnen Ihnen die folgenden Leistungen:")),
                 Variant(std::string("Bitte überweisen Sie den Betrag innerhalb von 14 Tagen.")),
                 Variant(std::string("4 Wochen")),
                 Variant(2055),
                 Variant(net),
                 Variant(0.0),
                 Variant(net),
                 Variant(vat),
                 Variant(""),
                 Variant(std::string("Projekt Alpha")),
                 Variant(std::string("Bahnhofstrasse 1")),
                 Variant(""),
                 Variant(std::string("8001")),
                 Variant::FromDateTime(EncodeDate(2026, 12, 1))});
    report.AddDataset(doc);
    report.AddDataset(rows);
    report.SetVariable(pre + "_nr", Variant(nr));
}

} // namespace hl
