/*
 * Puts prepared pages on a QPrinter, for direct printing as well as for the preview. Both ways
 * create a high-resolution printer, give it the document name, pass it through HLFRSetUpPrinter
 * and end in HLFRPrintPages, which the preview runs anew at every paint request. The one shared
 * state is the installed set-up, which applies to all later prints and previews until it is
 * replaced.
 */
#include "reporting/widgets/HLFRPrinting.h"

#include "reporting/engine/HLRPRender.h"
#include "ui/qdHLConnect.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

namespace hl {

namespace {

// A local static is constructed at its first use, so a set-up can be installed even while other
// statics are still being initialised. The reference lets HLSetReportPrinterSetup replace the
// stored function.
std::function<void(QPrinter&)>& PrinterSetup() {
    static std::function<void(QPrinter&)> setup;
    return setup;
}

// Converts units of 1/96 inch to millimetres: a width of 816 gives 816 * 25.4 / 96 = 215.9 mm. The
// fuzzy match lets a size within Qt's tolerance of a standard paper count as that paper.
QPageSize PageSizeOf(const THLRPPreparedPage& page) {
    return QPageSize(QSizeF(page.Width * 25.4 / 96.0, page.Height * 25.4 / 96.0), QPageSize::Millimeter, QString(),
                     QPageSize::FuzzyMatch);
}

} // namespace

std::vector<std::string> HLFRPrinterNames() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
    return names;
}

std::string HLFRDefaultPrinterName() {
    return QPrinterInfo::defaultPrinterName().toStdString();
}

void HLSetReportPrinterSetup(std::function<void(QPrinter&)> setup) {
    PrinterSetup() = std::move(setup);
}

bool HLFRSetUpPrinter(QPrinter& printer, const std::string& printerName) {
    // An unknown name is passed over, and the printer keeps the one it was constructed with.
    if (!printerName.empty() && !QPrinterInfo::printerInfo(QString::fromStdString(printerName)).isNull())
        printer.setPrinterName(QString::fromStdString(printerName));
    // Runs after the choice by name, so the set-up has the last word. An output file it sets makes
    // the result true even without a valid printer.
    if (PrinterSetup()) PrinterSetup()(printer);
    return printer.isValid() || !printer.outputFileName().isEmpty();
}

bool HLFRPrintPages(QPrinter& printer, const THLRPPrepared& pages) {
    // Pages[0] is read below before the loop, so an empty report has to end here.
    if (pages.Pages.empty()) return false;
    // The pages are laid out in units of 1/96 inch and their fonts in points: at that resolution both hold as they
    // are (text and shapes stay vectors, pictures keep their own resolution).
    printer.setResolution(96);
    // Full page and zero margins put the painter's origin at the corner of the paper; with margins
    // the page contents would be shifted.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setPageSize(PageSizeOf(pages.Pages[0]));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (std::size_t i = 0; i < pages.Pages.size(); ++i) {
        if (i > 0) {
            // A new page size takes effect with the next newPage(), so it is set before that call;
            // the first page's size is set before begin() for the same reason.
            printer.setPageSize(PageSizeOf(pages.Pages[i]));
            // end() is called for its effect of closing the job; "&& false" makes the result false
            // whatever it returns.
            if (!printer.newPage()) return painter.end() && false;
        }
        HLRPPaintPage(painter, pages.Pages[i]);
    }
    return painter.end();
}

bool HLFRPrintReport(QWidget* owner, const THLRPPrepared& pages, const std::string& printerName, bool withDialog,
                     const std::string& title) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(title));
    if (!HLFRSetUpPrinter(printer, printerName)) return false;
    if (withDialog) {
        QPrintDialog dialog(&printer, owner);
        // A cancelled dialog and a failed print both give false, so the caller can't tell them
        // apart.
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    return HLFRPrintPages(printer, pages);
}

bool HLFRShowPreview(QWidget* owner, const THLRPPrepared& pages, const std::string& printerName,
                     const std::string& title) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(title));
    HLFRSetUpPrinter(printer, printerName);
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(QString::fromStdString(title.empty() ? std::string("Vorschau") : title));
    // Holding pages by reference is enough because exec() blocks until the preview is closed, and
    // the preview object ends with this function.
    HLConnect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
              [&pages](QPrinter* p) { HLFRPrintPages(*p, pages); });
    preview.exec();
    return true;
}

} // namespace hl
