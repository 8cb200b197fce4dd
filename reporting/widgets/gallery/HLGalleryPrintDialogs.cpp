// The print dialog in each of its modes and the e-mail report dialog with an invoice attached.
#include "gallery/HLGallery.h"

#include "reporting/widgets/FormEmailReport.h"
#include "reporting/widgets/FormPrint.h"
#include "ui/components/qdEdits.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace hl {

namespace {

TFrmPrint* Print(TOutputMode mode) {
    THLPrintOptions o;
    o.reporttitle = "Projektliste November";
    o.FileName = "Projektliste 2026.11";
    auto* dialog = new TFrmPrint(nullptr, {}, o);
    dialog->lbPrinter->setText("Büro-Laser");
    dialog->SetMode(mode);
    if (mode == omEmail) {
        dialog->cbEmail->setEditText("einkauf@kunde.example");
        dialog->memEmailtext->setPlainText("Sehr geehrte Damen und Herren,\n\nanbei die Projektliste.");
    }
    if (mode == omFile) dialog->edFile->setText("/home/buero/Berichte/Projektliste 2026_11.pdf");
    dialog->DisplayStatus();
    return dialog;
}

std::vector<THLGalleryEntry> PrintDialogEntries() {
    return {
        {"dialog_print_printer", QSize(), [] { return Print(omPrinter); }},
        {"dialog_print_email", QSize(), [] { return Print(omEmail); }},
        {"dialog_print_file", QSize(), [] { return Print(omFile); }},
        {"dialog_print_file_rtf", QSize(),
         [] {
             TFrmPrint* dialog = Print(omFile);
             dialog->rbRTF->setChecked(true); // the file becomes an RTF file
             return dialog;
         }},
        {"dialog_print_ftp", QSize(), [] { return Print(omFtp); }},
        {"dialog_email_report", QSize(),
         [] {
             THLPrintOptions o;
             o.emailrecepient = "einkauf@kunde.example";
             o.emailsubject = "Rechnung RE/2026:42";
             o.emailbody = "Sehr geehrte Damen und Herren,\n\nanbei erhalten Sie unsere Rechnung.\n\nMit freundlichen "
                           "Grüßen\nBüro Müller";
             o.FileName = "/tmp/Rechnung_RE_2026_42.pdf";
             return new TFrmEmailReport(nullptr, o);
         }},
    };
}

const THLGalleryPages pages(&PrintDialogEntries);

} // namespace

} // namespace hl
