// The invoice dialog's output: the buttons of the line grid's tool bar, the save question before an output, the
// output by the invoice's type and the print date afterwards.
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsReportPath.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWindowContext.h"
#include "reporting/widgets/HLFRQtOutputs.h"
#include "screens/invoices/HLInvoiceOutput.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"

#include "reporting/HLFRInvoicePrint.h"
#include "ui/qdHLConnect.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>

#include <filesystem>

namespace hl {

namespace {

const char* const kOutputQuestion = "Um die Rechnungsvorschau ansehen zu können, müssen Sie erst die vorgenommenen "
                                    "Änderungen übernehmen.\r\n\r\nWollen Sie die Rechnung nun speichern?";

} // namespace

// Gives a dialog the context for its outputs: the opener's, narrowed to this user and connection.
// A null opener gives null, which a caller has to check for. The outputs are replaced only when
// the caller passes its own and they differ from the narrowed context's.
std::shared_ptr<const THLDesktopContext> HLDocDialogContext(const std::shared_ptr<const THLDesktopContext>& opener,
                                                            const THLUserContext& user, THLADConnection& connection,
                                                            const TSysConfiguration&,
                                                            THLDocumentPrintOutputs* outputs) {
    if (!opener) return nullptr;
    std::shared_ptr<const THLDesktopContext> narrowed = HLNarrowContext(opener, &user, &connection);
    if (!outputs || narrowed->Outputs == outputs) return narrowed;
    // Contexts are shared as const, so the outputs are set on a copy; other holders of the
    // narrowed context keep theirs.
    auto withOutputs = std::make_shared<THLDesktopContext>(*narrowed);
    withOutputs->Outputs = outputs;
    return withOutputs;
}

void TfrmInvoiceEdit::BuildOutputButtons(QWidget* page, QHBoxLayout* bar) {
    const auto tool = [&](const char* name, const char* caption, const char* hint, auto run) {
        auto* b = new QToolButton(page);
        b->setObjectName(name);
        b->setText(caption);
        b->setToolTip(hint);
        HLConnect(b, &QToolButton::clicked, this, run);
        bar->addWidget(b);
        return b;
    };
    btnXRechnung = tool("btnXRechnung", "&XRechnung", "XRechnung in XML-Datei ausgeben", [this] { ExportXRechnung(); });
    // The same flags as "PDF-Export": the ZUGFeRD case is told apart by the output type, which
    // PrintInvoice reads from the combo itself.
    btnZugferd = tool("btnZugferd", "ZUGFeRD", "Rechnung als ZUGFeRD exportieren",
                      [this] { PrintInvoice(false, false, true, false); });
    btnPrint = tool("btnPrint", "&Drucken", "Rechnung drucken", [this] { PrintInvoice(false, false, false, false); });
    btnDatev = tool("btnDatev", "DATEV-Upload", "An DATEV-Upload per E-Mail senden",
                    [this] { PrintInvoice(false, false, false, true); });
    btnEmail = tool("btnEmail", "Per E-Mail", "Rechnung per E-Mail versenden",
                    [this] { PrintInvoice(false, true, false, false); });
    btnPDFExport = tool("btnPDFExport", "PDF-Export", "Rechnung als PDF speichern",
                        [this] { PrintInvoice(false, false, true, false); });
    btnPreview =
        tool("btnPreview", "Vorschau", "Rechnungsvorschau", [this] { PrintInvoice(true, false, false, false); });
}

void TfrmInvoiceEdit::UpdateOutputButtons() {
    // btnPreview is the last button BuildOutputButtons makes, so once it is set the others are
    // too. Before that an update has nothing to do.
    if (!btnPreview) return;
    const bool mayPrint = HLUserHasRightByRules(fUser, hlrights::ViewInvoices);
    const bool enabled =
        (HLUserHasRightByRules(fUser, hlrights::EditInvoice) || HLUserHasRightByRules(fUser, hlrights::ViewInvoices)) &&
        !fEdit.Items.Rows.empty();
    // An empty selection gives index -1 and is treated as type 0.
    const int type = std::max(0, cbInvoiceOutputType->currentIndex());
    const struct {
        QToolButton* Button;
        bool Visible;
    } buttons[] = {
        {btnXRechnung, type == hliotXRechnung},
        {btnZugferd, type == hliotZugferd},
        {btnPrint, HLUserHasRightByRules(fUser, hlrights::PrintInvoice)},
        {btnDatev, !fSettings.company_datev_email.empty()},
        {btnEmail, true},
        {btnPDFExport, type != hliotZugferd},
        {btnPreview, true},
    };
    // Visibility follows the view right and the type, enabling follows the rights and the lines.
    // With hliotZugferd chosen, the ZUGFeRD button shows and "PDF-Export" hides, so the two are
    // not seen together; an invoice without lines shows its buttons greyed.
    for (const auto& b : buttons) {
        b.Button->setVisible(mayPrint && b.Visible);
        b.Button->setEnabled(enabled);
    }
}

bool TfrmInvoiceEdit::SaveInvoiceIfModified(const std::string& text) {
    return SaveIfModified(text);
}

// Puts the invoice out in the way the flags say; all false means printing. False when the save
// question was not passed or the output failed, and then the print date stays as it was.
bool TfrmInvoiceEdit::PrintInvoice(bool preview, bool email, bool pdfExport, bool sendToDatev) {
    // The output below gets the invoice's key and not the record, so edits have to be stored
    // before it runs.
    if (!SaveInvoiceIfModified(kOutputQuestion)) return false;
    const std::shared_ptr<const THLDesktopContext> context = Output();
    THLInvoiceDialogOutput output;
    output.Preview = preview;
    output.Email = email;
    output.PDFExport = pdfExport;
    output.SendToDatev = sendToDatev;
    output.PrintTimestampList = PrintTimestampList;
    // The template chosen from the report folder; otherwise the print run takes the invoice's (the built-in layout
    // when its file is missing).
    const std::string chosen = fEdit.Record().templatename;
    if (!chosen.empty() &&
        std::filesystem::exists(std::filesystem::path(HLGetReportPath(&fSettings)) / (chosen + ".json")))
        output.TemplateName = chosen;
    output.Columns = HLInvoicePrintColumns(fEdit.Record().printcolumns);
    const int type = std::max(0, cbInvoiceOutputType->currentIndex());
    if (!HLInvoiceDialogOutput(*context, InvoiceNr(), type, output, this)) return false;
    THLInvoiceData& r = fEdit.Record();
    // A real output sets the print date to today on each run and saves. A preview fills in an
    // empty date only and leaves the saving to the user; an invoice printed last week keeps that
    // date when it is previewed today.
    if (!preview) {
        r.date_printed = Date();
        InvoiceRecordToForm();
        SaveInvoice();
    } else if (r.date_printed == 0) {
        r.date_printed = Date();
        InvoiceRecordToForm();
    }
    UpdateInvoiceDialogState();
    return true;
}

void TfrmInvoiceEdit::EditTemplate() {
    // The template editor calls back with its own options and context, so its print run bypasses
    // the save question and the print date of PrintInvoice.
    EditTemplateWith([this](THLInvoicePrintOptions& o, const THLDesktopContext& context) {
        PrintInvoiceWithOptions(InvoiceNr(), o, context);
    });
}

bool TfrmInvoiceEdit::ExportXRechnung() {
    if (!SaveInvoiceIfModified(kOutputQuestion)) return false;
    const std::shared_ptr<const THLDesktopContext> context = Output();
    // An empty result means that no file was written. The print date is not touched on this path.
    return !HLWriteInvoiceEInvoiceFile(*context, InvoiceNr(), true, this).empty();
}

} // namespace hl
