#pragma once
// The invoice list's commands on the document list's: its table of numbers and texts, paid and unpaid, cancel and
// its undoing, the note, the payment reminder, the new invoices from a billing period or the open project items,
// the output of the selected invoices, the context menu and when each command is enabled. Windows of the program
// (the invoice dialog, the client dialog) open through the services the host fills; empty ones do nothing.
#include "model/HLFuncsNotifications.h"
#include "screens/invoices/HLDocListCommands.h"
#include "screens/invoices/HLInvoiceList.h"
#include "screens/invoices/HLInvoiceListPrint.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLUserContext;
struct THLDesktopContext;

// The commands of the list by number.
enum TqdHLTreeInvoicePopupmenuCommand : std::uint8_t {
    pmciNew,
    pmciEdit,
    pmciDelete,
    pmciPreview,
    pmciMarkPayed,
    pmciMarkNotPayed,
    pmciSendInvoiceReminder,
    pmciSendByEmail,
    pmciSendToDATEV,
    pmciPrintInvoice,
    pmciPrint,
    pmciEditProject,
    pmciEditClient,
    pmciRefresh,
    pmciExportToExcel,
    pmciExportToXML,
    pmciExportToCSV,
    pmciExportOpenPopupmenu,
    pmciEditTemplate,
    pmciDuplicate,
    pmciCancelInvoice,
    pmciUncancelInvoice,
    pmciCollapseAll,
    pmciExpandAll,
    pmciReminderAdd,
    pmciChangeComment,
    pmciGroupByPredecessorOn,
    pmciGroupByPredecessorOff,
    pmciGroupByOpenPopupmenu,
    pmciGroupByNone,
    pmciGroupByMonthInvoice,
    pmciGroupByClient,
    pmciGroupByMonthDue,
    pmciGroupByMonthPaid,
    pmciGroupByUserdef,
    pmciFilterDateAll,
    pmciFilterDateUserdefined = pmciFilterDateAll + 11,
    pmciFilterDateOpenPopupmenu,
    pmciNewOpenPopupmenu,
    pmciNewFromDateRange,
    pmciNewFromProjectItems,
    pmciNewFromPredecessor,
    pmciNewPartialInvoice,
    pmciFilterStatusOpenPopupmenu,
    pmciFilterStatusShowAll,
    pmciFilterStatusUnpayed,
    pmciFilterStatusDue,
    pmciFilterStatusPayed,
    pmciFilterStatusUnprinted,
    pmciFilterStatusPrinted,
    pmciFilterStatusCanceled,
    pmciFilterStatusInvoicereminder,
    pmciFilterStatusWithoutInvoicereminder
};

// What the host fills beside the shared windows: the windows the invoice commands open.
struct THLInvoiceListServices : THLDocListServices {
    // The invoice dialog: a new invoice of the client and project giving its key (empty when none was saved); a new
    // one made from a billing period or the open project items (command pmciNewFromDateRange or
    // pmciNewFromProjectItems; unset: the menu does not offer them); an invoice opened, true when saved.
    std::optional<THLHook<std::string(const std::string& clientNr, const std::string& projectNr)>> NewInvoice;
    std::optional<THLHook<std::string(int command, const std::string& clientNr, const std::string& projectNr)>>
        NewInvoiceFrom;
    std::optional<THLHook<bool(const std::string& invoiceNr)>> EditInvoice;
    // The payment reminder dialog for a new reminder of the invoice; true when saved. The host gives it; by default
    // none is written.
    std::function<bool(const std::string& invoiceNr)> NewPaymentReminder = [](const std::string&) { return false; };
    // The note typed ("Notiz ändern"); none when cancelled (by default nothing is asked and the note stays).
    std::function<std::optional<std::string>(const std::string& comment)> InputComment = [](const std::string&) {
        return std::optional<std::string>();
    };
    // The amount and date inputs of "Als Bezahlt markieren".
    THLPaymentInputs PaymentInputs;
    // The report options and the print of the list's invoices; false when nothing printed (by default nothing is).
    std::function<bool(const THLInvoiceListPrintArgs& args, const std::vector<THLDocListRec>& invoices)> Print =
        [](const THLInvoiceListPrintArgs&, const std::vector<THLDocListRec>&) { return false; };
};

using THLInvoiceListFacts = THLDocListFacts;

class THLInvoiceListCommands
    : public THLDocListCommandsOf<THLInvoiceListBinding, THLInvoiceListServices,
                                  &THLInvoiceListFilter::FilterInvoiceState, &THLInvoiceListFilter::FilterDatefield,
                                  &THLInvoiceListServices::NewInvoice, &THLInvoiceListServices::EditInvoice> {
public:
    // The core, the binding, the user, the connection and the system settings must outlive the commands.
    THLInvoiceListCommands(TqdHLListCore& core, THLInvoiceListBinding& binding, const THLUserContext& user,
                           THLADConnection& connection, const TSysConfiguration& sys);
    ~THLInvoiceListCommands() override;

    bool CheckEnabled(int command) const override;
    const THLDocListRec* FocusedInvoice() const { return FocusedDocument(); }
    std::vector<const THLTreeNode*> SelectedInvoices() const { return SelectedDocuments(); }
    // The print's arguments (grouping, status, the visible columns in display order, the header's names) and the
    // invoices of the list in its order.
    THLInvoiceListPrintArgs PrintArgs() const;
    std::vector<THLDocListRec> PrintInvoices() const { return PrintDocuments(); }
    // The selected invoices printed, mailed or sent to the upload address (Print, Email, Datev), the list read
    // again afterwards; the preview of the focused invoice.
    bool OutputSelected(int command);
    bool Preview();
    // "Vorlage bearb.": the system's invoice template in the report designer (its button disabled meanwhile).
    bool EditTemplate();
    bool ExportToFile(THLExportmode mode, std::string& fileName) override;

private:
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool Print(const std::string& guid, bool preview) override;
    bool RunOwnCommand(int command, const std::string& data, std::string& select) override;
    THLMenuItems OwnMenu(int command) const override;

    void Register();
    // The export button (exportButton) or the output buttons with the commands of the menus.
    void RegisterOutput(bool exportButton);
    std::optional<bool> OutputEnabled(int command) const;
    // The output items of the context menu for the focused invoice.
    void OutputMenu(THLMenuItems& items) const;
};

} // namespace hl
