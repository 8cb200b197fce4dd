#pragma once
// What the print runs of business documents share: the outputs they hand a prepared report to (the designer, the
// preview, the printer, the print dialog, the PDF save dialog and the e-mail dialog, installed by the desktop; the
// headless set completes none of them), the PDF written to a private temporary file and moved into place, the
// cleaned file names, and the filing of a PDF in the document store.
#include "core/HLIncludesRecords.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/engine/HLFRPDFExport.h"
#include "reporting/engine/HLRPReport.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl {

struct THLDesktopContext;

class THLADConnection;
class TConfiguration;
class TSysConfiguration;

// What a print run tells its outputs.
struct THLDocumentPrintInfo {
    std::string Title;     // "Rechnung R-7"
    std::string FileName;  // the print dialog's file name, without extension ("Rechnung_R-7")
    std::string Recipient; // the contact's e-mail text
    std::string ClientNr, ProjectNr, ContactNr;
    std::string Section; // the settings section of the e-mail and print dialogs ("Invoice")
    // The context of the print (its window's): the print dialog acts in it and remembers its choices in the
    // context's user settings; none: nothing is remembered.
    const THLDesktopContext* Context = nullptr;
};

// The outputs of the print runs. Every function answers whether its output was completed.
class THLDocumentPrintOutputs {
public:
    virtual ~THLDocumentPrintOutputs() = default;
    // The report designer over the template file; true when it was shown.
    virtual bool Design(THLReport& report, const std::string& templateFile);
    virtual bool Preview(const THLRPPrepared& pages, const THLDocumentPrintInfo& info);
    // Prints on the default printer without a dialog.
    virtual bool DirectPrint(const THLRPPrepared& pages, const THLDocumentPrintInfo& info);
    virtual bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo& info);
    // The save dialog for a PDF: the chosen file, or nothing when cancelled.
    virtual std::optional<std::string> ChoosePDFFile(const std::string& proposedFile);
    // The e-mail dialog (or, without showing it, the mail sent at once) with the attachments, in the context of the
    // print (its window's): its user sends, from the mail account of his settings.
    virtual bool Email(const THLDesktopContext* context, const std::vector<std::string>& attachments,
                       const std::string& recipient, const std::string& subject, bool showDialog,
                       const std::string& contactNr, const std::string& section);
    // The report options dialog in the context of the print (its window's, whose system settings give the default
    // template and the template folder); false when cancelled. Without a dialog the stored choices hold: true.
    virtual bool ReportOptions(THLReportOptions& options, const THLDesktopContext* context);
};
// The outputs of the desktop context (THLDesktopContext::Outputs, which the program's main fills); without a
// context or outputs the headless set above (nothing shown, nothing printed).
THLDocumentPrintOutputs& HLDocumentPrintOutputsOf(const THLDesktopContext* context);

// The user settings of the context, in which the print runs and the print dialog keep the user's last output choices:
// the settings object the program made at his login and writes back with his other settings; null without any.
TConfiguration* HLFRUserSettingsKeepingChoices(const THLDesktopContext& context);

// The file name cleaned of path separators and of the characters no file name may hold.
std::string HLFRCleanFileName(const std::string& name);

// Writes the pages as PDF (PDF/A-3b, with the attachment when given) to a private temporary file in the folder of
// fileName and moves it into place; false with the reason in error, leaving no file behind.
bool HLFRExportDocumentPDF(const THLRPPrepared& pages, const std::string& fileName,
                           const THLFRPDFExportSettings& settings, const std::optional<THLFRPDFAttachment>& attachment,
                           std::string& error);

// A single value of a document's row, read with the identifier as a bound parameter (table and column are the
// run's own names); def when there is no row or the value is null.
std::string HLFRReadDocumentValue(THLADConnection& connection, const std::string& table, const std::string& keyColumn,
                                  const std::string& id, const std::string& column, const std::string& def = "");

// The current report settings with the template folder (empty: the report folder).
THLFRCreateSettings HLFRDocumentSettings(const TSysConfiguration* system, const std::string& folder);
// A template file of our format as a report, with the sender lines of the settings.
std::unique_ptr<THLReport> HLFRLoadDocumentTemplate(const std::string& file, const THLFRCreateSettings& settings);
bool HLFRIsSimpleTemplate(const std::string& name);
// Every line "name=value" of the list becomes a report variable holding the expression value, verbatim.
void HLFRSetReportParameters(THLReport& report, const std::vector<std::string>* lines);
// The contact's address with its name, lines separated by CR LF; a sample address when there is none.
std::string HLFRContactAddressText(const std::string& contactNr, THLADConnection* connection);
// The quantity and price columns over the item dataset, unless the template brings its own "hidequantity" after
// its first variable; a billing period's hours with hoursDecimals decimals, as they are billed.
void HLFRSetQuantityExpressions(THLReport& report, const std::string& itemDataset, int hoursDecimals);
// A negative discount is a surcharge: the labels of the totals say so (the document dataset gives the percentage).
// A document of several pages repeats its column headings below the carried-over sum of each continuation page,
// with the document's number ("Rechnungsnr. RE-0042") beside that sum: the headings band's memos are copied into
// the carry-over column header. Nothing for a template without the two bands.
void HLFRRepeatColumnHeadings(THLReport& report, const std::string& headingsBand, const std::string& carryBand,
                              const std::string& numberCaption, const std::string& number);
void HLFRSetSurchargeLabels(THLReport& report, const std::string& documentDataset);
// Whether the VAT of an invoice's (or a quote's) lines, each in cents, adds up to the VAT it charges; a VAT column
// that would not is left out, and the totals state the VAT.
bool HLFRLinesAddUpToTheVat(THLADConnection& connection, bool invoice, const std::string& documentNr);
// False when the report has no object of that name; otherwise sets its text.
bool SetReportMemoText(THLReport& report, const std::string& memoName, const std::string& text);
// False when there is no such object; otherwise whether its text holds text, compared in upper case.
bool ReportMemoContains(THLReport& report, const std::string& memoName, const std::string& text);

// The filing offer after a print: when asked for and the document store is active, the question (its caption and
// don't-ask-again key); on Yes the PDF is written to the temporary folder and stored with the client and project
// under the document folder (the PDF is removed afterwards). Offered: the question was asked; Accepted: answered
// Yes; DocumentNr: the stored document, empty when nothing was stored.
struct THLFROfferResult {
    bool Offered = false, Accepted = false;
    std::string DocumentNr;
};
// The document is stored on the context's connection with the context's user as its creator.
THLFROfferResult HLFROfferDocumentStore(const THLDesktopContext& context, const THLRPPrepared& pages,
                                        const THLFRPDFExportSettings& settings,
                                        const std::optional<THLFRPDFAttachment>& attachment, const std::string& pdfName,
                                        const std::string& question, const std::string& caption,
                                        const std::string& dontAskKey, const std::string& title,
                                        const std::string& clientNr, const std::string& projectNr,
                                        const std::string& folderNr);

} // namespace hl
