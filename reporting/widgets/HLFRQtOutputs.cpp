#include "reporting/widgets/HLFRQtOutputs.h"

#include "core/qdHLDialogsExt.h"
#include "reporting/widgets/FormEmailReport.h"
#include "reporting/widgets/FormPrint.h"
#include "reporting/widgets/FormReportOptions.h"
#include "reporting/widgets/HLFRPrinting.h"
#include "ui/components/qdFuncsFilesQt.h"

#include <QApplication>

namespace hl {

bool THLQtDocumentPrintOutputs::Design(THLReport&, const std::string&) {
    HLShowInfoMessage("Die Druckvorlagen werden als Dateien bearbeitet; ein Vorlagendesigner ist nicht enthalten.",
                      "Vorlage bearbeiten");
    return false;
}

bool THLQtDocumentPrintOutputs::Preview(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) {
    return HLFRShowPreview(QApplication::activeWindow(), pages, HLFRReadPrintChoices().Printer, info.Title);
}

bool THLQtDocumentPrintOutputs::DirectPrint(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) {
    return HLFRPrintReport(QApplication::activeWindow(), pages, HLFRReadPrintChoices().Printer, false, info.Title);
}

bool THLQtDocumentPrintOutputs::PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) {
    THLPrintOptions o;
    o.reporttitle = info.Title;
    o.FileName = info.FileName;
    o.emailrecepient = info.Recipient;
    o.client_nr = info.ClientNr;
    o.project_nr = info.ProjectNr;
    o.contact_nr = info.ContactNr;
    o.userconfigsection = info.Section;
    return ShowPrintDialog(
        QApplication::activeWindow(), [&pages] { return pages; }, o, true);
}

bool THLQtDocumentPrintOutputs::ReportOptions(THLReportOptions& options) {
    return ShowReportOptions(QApplication::activeWindow(), options);
}

std::optional<std::string> THLQtDocumentPrintOutputs::ChoosePDFFile(const std::string& proposedFile) {
    std::string chosen = proposedFile;
    if (!ShowFileDialog("PDF-Datei speichern", "PDF (*.pdf)", chosen, nullptr, true)) return std::nullopt;
    return chosen;
}

bool THLQtDocumentPrintOutputs::Email(const std::vector<std::string>& attachments, const std::string& recipient,
                                      const std::string& subject, bool showDialog, const std::string& contactNr,
                                      const std::string& section) {
    std::string files;
    for (const std::string& a : attachments) files += (files.empty() ? "" : ";") + a;
    return ShowEmailReport(QApplication::activeWindow(), files, recipient, subject, "", showDialog, contactNr, section);
}

} // namespace hl
