#pragma once
// The invoice list's commands on the list core: the commands table (date, status and grouping filters with their
// drop-down menus, collapse and expand, paid and unpaid, refresh, edit, delete, new), the context menu, when each
// command is enabled, the list's actions (Insert, Enter or a double click, Delete), the deletion of the selected
// invoices after the question, the status changes, the list's user parameters and its answer to the change
// broadcast. Windows of the program (the invoice dialog, the client dialog) open through the services the host
// fills; empty ones do nothing.
#include "core/HLFuncsTimeFormats.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLConfigSys.h"
#include "exchange/HLFuncsExport.h"
#include "model/HLItemChanged.h"
#include "screens/invoices/HLInvoiceList.h"
#include "screens/invoices/HLInvoiceListPrint.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl {

// The print's columns (the visible ones in header order), template and header texts of a document list: the
// project's (the parent's first) and its client's names, else the client's, and the date range of the filter.
void HLFillDocListPrintHeader(THLInvoiceListPrintArgs& args, const THLTreeColumns& columns,
                              const std::string& templateName, THLADConnection& connection, const std::string& clientNr,
                              const std::string& projectNr, const std::string& parentProjectNr,
                              TqdHLTreeFilterDate filterDate, TDateTime from, TDateTime till);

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

// What the host fills: the windows the commands open.
struct THLInvoiceListServices {
    THLDialogOwner Owner = nullptr;
    // The invoice dialog: a new invoice of the client and project giving its key (empty when none was saved); a new
    // one made from a billing period or the open project items (command pmciNewFromDateRange or
    // pmciNewFromProjectItems; unset: the menu does not offer them); an invoice opened, true when saved.
    std::function<std::string(const std::string& clientNr, const std::string& projectNr)> NewInvoice;
    std::function<std::string(int command, const std::string& clientNr, const std::string& projectNr)> NewInvoiceFrom;
    std::function<bool(const std::string& invoiceNr)> EditInvoice;
    // The payment reminder dialog for a new reminder of the invoice; true when saved.
    std::function<bool(const std::string& invoiceNr)> NewPaymentReminder;
    // A new reminder of the invoice with its text (the reminders' dialog); true when saved.
    std::function<bool(const std::string& invoiceNr, const std::string& objectText)> AddReminder;
    // The client dialog for the client; true when saved.
    std::function<bool(const std::string& clientNr)> EditClient;
    // The note typed ("Notiz ändern"); none when cancelled.
    std::function<std::optional<std::string>(const std::string& comment)> InputComment;
    // The user-defined date range; false when cancelled.
    std::function<bool(TDateTime& from, TDateTime& till)> InputDateRange;
    // The report options and the print of the list's invoices; false when nothing printed.
    std::function<bool(const THLInvoiceListPrintArgs& args, const std::vector<THLDocListRec>& invoices)> Print;
    // The broadcast of a change; HLItemChanged when empty.
    std::function<void(THLItemType type, THLItemChangedState state, const std::string& nr)> ItemChanged;
    // The context the invoices are printed, previewed and mailed with (its print outputs and connection); none:
    // the output commands do nothing.
    std::shared_ptr<const THLDesktopContext> Output;
    // The options of a workbook export; false when cancelled (unset: accepted as they are).
    std::function<bool(THLExportOptions& options)> ExportOptions;
    // Opens a written export file; ShellOpen when unset.
    std::function<void(const std::string& file)> OpenFile;
};

// The list's switches beside the user's rights.
struct THLInvoiceListFacts {
    bool ShowFilterStatus = true, ShowDateFilter = true, ShowDateFilterUserdefined = false, ShowRefresh = false;
    bool ClientsModule = true;
    bool ShowExport = true;
    bool ShowEditTemplate = true; // "Vorlage bearb." offered (with the print-template right)
    bool UseExcel = false;        // the workbook export is offered
};

class THLInvoiceListCommands : private IHLListCommandHandler, public THLItemChangedReceiver {
public:
    // The core, the binding, the user, the connection and the system settings must outlive the commands.
    THLInvoiceListCommands(TqdHLListCore& core, THLInvoiceListBinding& binding, const THLUserContext& user,
                           THLADConnection& connection, const TSysConfiguration& sys);
    ~THLInvoiceListCommands() override;
    THLInvoiceListCommands(const THLInvoiceListCommands&) = delete;
    THLInvoiceListCommands& operator=(const THLInvoiceListCommands&) = delete;

    THLInvoiceListServices Services;
    THLInvoiceListFacts Facts;
    TqdHLTreeFilterDate FilterDate = hlfdDateAll;

    bool CheckEnabled(int command) const;
    // Runs a command of the table or a menu item (its data: the user field's number).
    void ExecutePopupmenuCommand(int command, const std::string& data = std::string());
    // The focused invoice's record (null for a group, the sum row or none) and the selected invoice rows in tree
    // order (the focused one when none is selected).
    const THLDocListRec* FocusedInvoice() const;
    const THLDocListRec* FocusedRow() const;
    std::vector<const THLTreeNode*> SelectedInvoices() const;
    // After the question (when asked) the selected invoices are deleted in one transaction, their rows removed, the
    // row after the last one focused, the sums computed again and the deletions announced; false when nothing went.
    bool DeleteSelected(bool ask);
    void SetFilterDate(TqdHLTreeFilterDate filter);
    // The grouping button's caption: "G:" and the grouping's caption, or "Gruppierung".
    std::string GroupByCaption() const;
    // The print's arguments (grouping, status, the visible columns in display order, the header's names) and the
    // invoices of the list in its order.
    THLInvoiceListPrintArgs PrintArgs() const;
    std::vector<THLDocListRec> PrintInvoices() const;
    // The selected invoices printed, mailed or sent to the upload address (Print, Email, Datev), the list read
    // again afterwards; the preview of the focused invoice.
    bool OutputSelected(int command);
    bool Preview();
    // "Vorlage bearb.": the system's invoice template in the report designer (its button disabled meanwhile).
    bool EditTemplate();
    // The listed invoices written to a file (exCSV, exXML, exExcel); false when nothing was written.
    bool ExportToFile(THLExportmode mode, std::string& fileName);
    // The status menu, the date menu and the grouping menu of their buttons.
    THLMenuItems DropDownMenu(int command) const;

    void ItemChanged(THLItemType type, THLItemChangedState& state, const std::string& nr, const std::string& data,
                     const THLItemChangedReceiver* self) override;

private:
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool HasAction(THLListAction) const override { return true; }
    bool ExecuteAction(THLListAction action, const std::string& guid) override;
    bool DoubleClick(const THLTreeNode& node) override;
    bool Print(const std::string& guid, bool preview) override;

    void Register();
    // The export button (exportButton) or the output buttons with the commands of the menus.
    void RegisterOutput(bool exportButton);
    std::optional<bool> OutputEnabled(int command) const;
    THLMenuItems ExportMenu() const;
    // The output items of the context menu for the focused invoice.
    void OutputMenu(THLMenuItems& items) const;
    void ReadUserparams();
    void WriteUserparams();
    bool Right(const char* right) const;
    bool Editable() const;
    void Broadcast(THLItemChangedState state, const std::string& nr) const;
    THLMenuItem Item(const std::string& caption, int command, int image) const;

    TqdHLListCore& fCore;
    THLInvoiceListBinding& fBinding;
    const THLUserContext& fUser;
    THLADConnection& fConnection;
    const TSysConfiguration& fSys;
    THLConnections fEvents;
    bool fEditingTemplate = false;
};

} // namespace hl
