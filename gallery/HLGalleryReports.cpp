// The gallery's report pages: the built-in invoice and quote layouts with sample documents, the Swiss QR bill and a
// list built with the layout builder, each page as the report engine paints it.
#include "gallery/HLGallery.h"

#include "core/HLRunTime.h"
#include "reporting/HLFRDefaultReports.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/HLFRPaymentSections.h"
#include "reporting/engine/HLRPRender.h"

#include <QLabel>
#include <QPixmap>

namespace hl {

namespace {

// Each call builds and prepares its own report and returns the prepared pages by value, as the
// report itself goes out of scope here. The number of items drives the length: the gallery asks
// for 40 to show a first and a second page, and for 4 together with the bill.
THLRPPrepared Invoice(int items, bool bill) {
    auto report = CreateDefaultInvoiceReport(THLFRCreateSettings{}, THLFRCompanySettings{});
    HLFRFillSampleDocument(*report, true, items);
    // The bill has to be added before Prepare, or it would be missing from the pages returned.
    if (bill) AddSwissQRBill(*report, HLFRSampleSwissCompany(hlQRIT_QRR));
    return report->Prepare();
}

THLRPPrepared Quote() {
    auto report = CreateDefaultQuoteReport(THLFRCreateSettings{}, THLFRCompanySettings{});
    HLFRFillSampleDocument(*report, false, 6);
    return report->Prepare();
}

// A list of the layout builder: column headings, rows with alternate colours, groups with sums, a summary.
THLRPPrepared List() {
    auto report = CreateReport(
        [] {
            THLFRReportArgs a;
            a.ReportTitle = "Projektliste";
            a.TemplateName = "Einfach";
            a.ShowHeader = true;
            a.ClientName = "Muster AG";
            a.DateRange = "01.11.2026 - 30.11.2026";
            return a;
        }(),
        THLFRCreateSettings{});
    // The name "sqlquery" and the three column names are repeated in the expressions below, so a
    // renaming must reach those strings too.
    auto rows = std::make_shared<THLRPDataset>("sqlquery", std::vector<std::string>{"project", "text", "minutes"});
    // The rows come ordered by project, so each project forms one group: 10 rows of Alpha, then 14
    // of Beta. The minutes run 30, 45, 60, 75, 90, 105 and start again, which makes 615 (10 h 15
    // min) for Alpha and 1005 (16 h 45 min) for Beta.
    for (int i = 0; i < 24; ++i)
        rows->AddRow({Variant(std::string(i < 10 ? "Alpha" : "Beta")), Variant("Eintrag " + IntToStr(i + 1)),
                      Variant(30 + 15 * (i % 6))});
    THLRPPage& page = *GetReportPage(*report);
    THLRPBand* header = AddReportColumnHeader(page, 8, 0.8);
    THLRPBand* group = AddReportGroupHeader(page, "<sqlquery.\"project\">", true, 0.8, 6);
    AddReportGroupHeaderMemo(*group, "[sqlquery.\"project\"]", 0, true, 0);
    THLRPBand* master = AddReportMasterData(*report, page, "sqlquery", "MasterData", rows, 0.55, 7, "");
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());
    AddReportColumnHeaderMemo(*header, "Beschreibung", 0, 12, 0, 0, 2, true);
    AddReportColumnHeaderMemo(*header, "Zeit", 1, 3, HLRPcm(12), 0, 2, false);
    AddReportDataMemo(*master, "[sqlquery.\"text\"]", 0, 12, 0, 0, 2, "", 0, false, 0);
    AddReportDataMemo(*master, "[HLMinutesToTimeString(<sqlquery.\"minutes\">)]", 1, 3, 12, 0, 2, "", 0, false, 0);
    THLRPBand* footer = AddReportGroupFooter(page, false, 0, 0.7, 8, 0);
    // SUM adds up over the band named as its second argument, so that name must stay the one given
    // to AddReportMasterData above.
    AddReportMemo(*footer, "Summe: [HLMinutesToTimeString(SUM(<sqlquery.\"minutes\">, MasterData))]", 1, 15, 0.1, 0, 0,
                  2, "", 1, 9, true);
    SetReportBandFrames(*report, 0, 1);
    return report->Prepare();
}

// Counts pages from 0. A page the report does not have leaves the label without a picture instead
// of reading past the end. The label has no parent, so it belongs to the caller; it keeps its own
// pixmap, so the report may be a temporary.
QWidget* PageLabel(const THLRPPrepared& report, std::size_t page) {
    auto* label = new QLabel;
    label->setStyleSheet("background: #808080; padding: 8px;");
    if (page < report.Pages.size()) label->setPixmap(QPixmap::fromImage(HLRPRenderPage(report.Pages[page], 96)));
    return label;
}

std::vector<THLGalleryEntry> ReportEntries() {
    return {
        {"report_invoice_page1", QSize(), [] { return PageLabel(Invoice(40, false), 0); }},
        {"report_invoice_page2", QSize(), [] { return PageLabel(Invoice(40, false), 1); }},
        {"report_invoice_swiss_qr_bill", QSize(), [] { return PageLabel(Invoice(4, true), 1); }},

        {"report_quote", QSize(), [] { return PageLabel(Quote(), 0); }},
        {"report_list", QSize(), [] { return PageLabel(List(), 0); }},
    };
}

// the reports' fixtures bill November 2026: they are printed the day after
const THLGalleryPages pages(&ReportEntries, EncodeDateTime(2026, 12, 1, 10, 0, 0));

} // namespace

} // namespace hl
