// The invoice list's output commands: the preview, printing, mailing and uploading the selected invoices, and the
// export of the listed invoices.
#include "core/qdFuncsShell.h"
#include "data/HLDBRightNames.h"
#include "exchange/FormExportOptions.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRInvoicePrint.h"
#include "screens/invoices/HLInvoiceExport.h"
#include "screens/invoices/HLInvoiceListCommands.h"
#include "screens/invoices/HLInvoiceOutput.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"

namespace hl {

namespace {

const char* const kListGuid = "{3E0B6F52-8C1A-4D7B-A1E9-7F2C4B5D6A80}";

} // namespace

// An empty optional means the command is none of the output commands, which the caller can tell
// apart from a plain false. Focus and selection are tested separately: with three rows selected,
// printing can be enabled while preview and e-mail are not, since both want exactly one.
std::optional<bool> THLInvoiceListCommands::OutputEnabled(int command) const {
    const bool invoice = FocusedInvoice() != nullptr;
    const std::size_t selected = SelectedInvoices().size();
    const bool prices = Right(hlrights::PricesVisible);
    const bool show = Right(hlrights::ViewInvoices) || Right(hlrights::PrintInvoice);
    switch (command) {
    case pmciPreview:
    case pmciSendByEmail:
        return prices && show && Right(hlrights::OpenInvoicePDF) && invoice && selected == 1;
    case pmciPrintInvoice:
        return prices && show && invoice && selected >= 1;
    case pmciExportToExcel:
        return Right(hlrights::ViewInvoices) && !fCore.Nodes().Empty() && Right(hlrights::ExportData);
    case pmciEditTemplate:
        return Right(hlrights::EditPrintTemplates) && Facts.ShowEditTemplate && !fSys.invoice_template.empty() &&
               !fEditingTemplate;
    // True whatever is selected: for the upload, RegisterOutput and OutputMenu show the command
    // only with the print right and a company upload address, and OutputSelected returns false
    // when it finds no selected key.
    case pmciSendToDATEV:
    case pmciExportToCSV:
    case pmciExportToXML:
    case pmciExportOpenPopupmenu:
        return true;
    default:
        return std::nullopt;
    }
}

// One call fills one half: with true it adds the export drop-down and the template button and
// returns early, with false the output buttons. The table keeps the order in which entries are
// pushed, so the order of the calls is the order of the commands.
void THLInvoiceListCommands::RegisterOutput(bool exportButton) {
    THLListCommands& table = fCore.Commands;
    // An empty text registers the command under hlcpNone, so that it can be run by number without
    // a place on the main toolbar.
    const auto command = [this](int id, const std::string& text, const std::string& hint, int image,
                                std::function<bool(const TqdHLListCore&)> visible) {
        THLListCommand* c = AddCommand(id, text, hint, image, text.empty() ? hlcpNone : hlcpMainToolbar);
        c->Visible = std::move(visible);
        return c;
    };
    // Freezes the value at registration. A right changed later does not show or hide these
    // buttons, whereas the two lambdas of the export half ask for the rights each time they are
    // called.
    const auto always = [](bool on) { return [on](const TqdHLListCore&) { return on; }; };
    if (exportButton) {
        AddDropDown(pmciExportOpenPopupmenu, "Export", "Exportieren in Datei", 44, hlcpMainToolbar)->Visible =
            [this](const TqdHLListCore&) { return Right(hlrights::ExportData) && Facts.ShowExport; };
        command(pmciEditTemplate, "Vorlage bearb.", "Rechnungsvorlage bearbeiten", 52,
                [this](const TqdHLListCore& core) {
                    return Right(hlrights::EditPrintTemplates) && !core.ReadOnly && Facts.ShowEditTemplate;
                });
        table.push_back(HLCommandSeparator());
        return;
    }
    const bool print = Right(hlrights::PrintInvoice);
    const bool datev = !fSys.company_datev_email.empty();
    command(pmciPreview, "&Anzeigen", "Rechnung ansehen", 18,
            always((print || Right(hlrights::ViewInvoices)) && Right(hlrights::OpenInvoicePDF)));
    command(pmciPrintInvoice, "Drucken", "Rechnung drucken", 3, always(print));
    command(pmciSendToDATEV, "DATEV-Upload", "Per E-Mail an DATEV-Upload versenden", 8, always(print && datev));
    command(pmciSendByEmail, "E-Mail", "Per E-Mail versenden", 8, always(print));
    table.push_back(HLCommandSeparator());
    // These three have no text, no image and an empty Visible function; calling an empty
    // std::function throws, so it has to be tested before the call.
    for (int id : {pmciExportToCSV, pmciExportToXML, pmciExportToExcel})
        command(id, std::string(), std::string(), -1, nullptr);
}

// Works from the focused invoice, so without one the menu gets no output items. Items the user may
// not use are still added, with Visible false.
void THLInvoiceListCommands::OutputMenu(THLMenuItems& items) const {
    const THLDocListRec* invoice = FocusedInvoice();
    if (!invoice) return;
    const bool print = Right(hlrights::PrintInvoice);
    const auto add = [&](const std::string& caption, int command, int image, bool visible) {
        THLMenuItem item = Item(caption, command, image);
        item.Visible = visible;
        items.push_back(std::move(item));
    };
    const std::size_t selected = SelectedInvoices().size();
    add("&Anzeigen", pmciPreview, 18, (print || Right(hlrights::ViewInvoices)) && Right(hlrights::OpenInvoicePDF));
    add("Per E-Mail senden", pmciSendByEmail, 8, print);
    add("Per E-Mail an DATEV-Upload senden", pmciSendToDATEV, 8, print && !fSys.company_datev_email.empty());
    // The caption counts the selection: three selected rows give "3 Rechnungen drucken", one gives
    // "Rechnung drucken".
    add(selected > 1 ? std::to_string(selected) + " Rechnungen drucken" : std::string("Rechnung drucken"),
        pmciPrintInvoice, 3, print);
}

// Copies the keys out of the selected nodes first, so that the output and the later reading of the
// list do not depend on node pointers. A command other than e-mail or upload counts as printing.
bool THLInvoiceListCommands::OutputSelected(int command) {
    if (!Services.Output || !CheckEnabled(command)) return false;
    std::vector<std::string> nrs;
    for (const THLTreeNode* node : SelectedInvoices()) nrs.push_back(node->Key);
    const THLInvoiceBatchOutput kind = command == pmciSendByEmail   ? THLInvoiceBatchOutput::Email
                                       : command == pmciSendToDATEV ? THLInvoiceBatchOutput::Datev
                                                                    : THLInvoiceBatchOutput::Print;
    if (nrs.empty()) return false;
    // Taken before the output, because the list is read again with this key afterwards, also when
    // the output returned false.
    const std::string focused = fCore.FocusedKey();
    const bool result = HLOutputInvoices(*Services.Output, nrs, kind, Services.Owner);
    fCore.Read(focused); // the printed and upload dates
    return result;
}

// Shows the focused invoice, while CheckEnabled looks at the selection too. The list is not read
// again, unlike after OutputSelected.
bool THLInvoiceListCommands::Preview() {
    const THLDocListRec* invoice = FocusedInvoice();
    if (!Services.Output || !invoice || !CheckEnabled(pmciPreview)) return false;
    return HLPreviewInvoice(*Services.Output, invoice->nr);
}

bool THLInvoiceListCommands::EditTemplate() {
    if (!Services.Output || !CheckEnabled(pmciEditTemplate) || fEditingTemplate) return false;
    return HLEditListPrintTemplate(
        fEditingTemplate, [this] { fCore.DisplayStatus(); }, fSys.invoice_template,
        [this](THLInvoicePrintOptions& o) { return PrintInvoiceWithOptions(std::string(), o, *Services.Output); });
}

// Exports the invoices of the list in its order, not the selection. Before the core is initialised
// it returns false and leaves fileName as it was.
bool THLInvoiceListCommands::ExportToFile(THLExportmode mode, std::string& fileName) {
    if (!fCore.IsInitialized()) return false;
    std::vector<std::string> nrs;
    for (const THLDocListRec& r : PrintInvoices()) nrs.push_back(r.nr);
    return ExportDocuments(HLInvoiceExportToFile, nrs, kListGuid, mode, fileName);
}

} // namespace hl
