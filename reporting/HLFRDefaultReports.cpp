#include "reporting/HLFRDefaultReports.h"

#include "core/HLRunTime.h"
#include "reporting/HLFRFunctions.h"
#include "reporting/HLRPDataset.h"

#include <QFile>

// The resources of a static library are registered by hand (outside any namespace).
static void HLFRInitResources() {
    Q_INIT_RESOURCE(hlreports);
}

namespace hl {

std::string HLFRBuiltInTemplate(const std::string& name) {
    if (name != "HL_INVOICE_DEFAULT" && name != "HL_QUOTE_DEFAULT") return {};
    static const bool registered = (HLFRInitResources(), true);
    (void)registered;
    QFile file(QString::fromStdString(":/reports/" + name + ".json"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

namespace {

std::unique_ptr<THLReport> CreateDefault(const std::string& name, const THLFRCreateSettings& s) {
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
    return report;
}

} // namespace

std::unique_ptr<THLReport> CreateDefaultInvoiceReport(const THLFRCreateSettings& settings) {
    return CreateDefault("HL_INVOICE_DEFAULT", settings);
}
std::unique_ptr<THLReport> CreateDefaultQuoteReport(const THLFRCreateSettings& settings) {
    return CreateDefault("HL_QUOTE_DEFAULT", settings);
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
                                                                       "invoice_zip"});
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
                 Variant(std::string("8001"))});
    report.AddDataset(doc);
    report.AddDataset(rows);
    report.SetVariable(pre + "_nr", Variant(nr));
}

} // namespace hl
