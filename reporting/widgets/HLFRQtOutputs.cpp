/*
 * Passes each output request of a print run to the matching dialog or print function, with the
 * active window as owner, and hands its answer back. The class keeps no state: preview and direct
 * print read the remembered printer from the context's user settings at each call, and the other
 * methods only convert their arguments.
 */
#include "reporting/widgets/HLFRQtOutputs.h"

#include "core/qdHLDialogsExt.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "reporting/widgets/FormEmailReport.h"
#include "reporting/widgets/FormPrint.h"
#include "reporting/widgets/FormReportOptions.h"
#include "reporting/widgets/HLFRPrinting.h"
#include "ui/components/qdFuncsFilesQt.h"

#include <QApplication>

namespace hl {

namespace {
// The printer remembered in the user settings of the print's context.
std::string RememberedPrinter(const THLDocumentPrintInfo& info) {
    // A print without a context passes null and gets the default choices. When the name is empty,
    // HLFRSetUpPrinter makes no selection and the printer stays the default one.
    return HLFRReadPrintChoices(info.Context ? info.Context->Settings.User : nullptr).Printer;
}
} // namespace

bool THLQtDocumentPrintOutputs::Design(THLReport&, const std::string&) {
    HLShowInfoMessage("Die Druckvorlagen werden als Dateien bearbeitet; ein Vorlagendesigner ist nicht enthalten.",
                      "Vorlage bearbeiten");
    // Reports that nothing was designed, after the message has told the user why.
    return false;
}

bool THLQtDocumentPrintOutputs::Preview(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) {
    return HLFRShowPreview(QApplication::activeWindow(), pages, RememberedPrinter(info), info.Title);
}

bool THLQtDocumentPrintOutputs::DirectPrint(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) {
    // The false leaves out the printer's own dialog.
    return HLFRPrintReport(QApplication::activeWindow(), pages, RememberedPrinter(info), false, info.Title);
}

// Copies title, file name, recipient, the client, project and contact identifiers and the section
// into the options of the dialog; the other options keep their initial values.
bool THLQtDocumentPrintOutputs::PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) {
    THLPrintOptions o;
    o.reporttitle = info.Title;
    o.FileName = info.FileName;
    o.emailrecepient = info.Recipient;
    o.client_nr = info.ClientNr;
    o.project_nr = info.ProjectNr;
    o.contact_nr = info.ContactNr;
    o.userconfigsection = info.Section;
    // The function holds pages by reference and returns a copy at each call, so pages must live
    // until the last call.
    return ShowPrintDialog(
        QApplication::activeWindow(), info.Context, [&pages] { return pages; }, o, true);
}

bool THLQtDocumentPrintOutputs::ReportOptions(THLReportOptions& options, const THLDesktopContext* context) {
    return ShowReportOptions(QApplication::activeWindow(), options, context);
}

std::optional<std::string> THLQtDocumentPrintOutputs::ChoosePDFFile(const std::string& proposedFile) {
    // Goes in as the proposal and comes back as the user's choice, since the dialog works on this
    // one string.
    std::string chosen = proposedFile;
    // An empty optional stands for a dialog that ended without a choice, which keeps it distinct
    // from a path.
    if (!ShowFileDialog("PDF-Datei speichern", "PDF (*.pdf)", chosen, nullptr, true)) return std::nullopt;
    return chosen;
}

bool THLQtDocumentPrintOutputs::Email(const THLDesktopContext* context, const std::vector<std::string>& attachments,
                                      const std::string& recipient, const std::string& subject, bool showDialog,
                                      const std::string& contactNr, const std::string& section) {
    std::string files;
    // The separator goes before every name but the first: "a.pdf" and "b.pdf" give "a.pdf;b.pdf",
    // and an empty list gives an empty text.
    for (const std::string& a : attachments) files += (files.empty() ? "" : ";") + a;
    return ShowEmailReport(QApplication::activeWindow(), context, files, recipient, subject, "", showDialog, contactNr,
                           section);
}

} // namespace hl
