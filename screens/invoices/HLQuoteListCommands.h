#pragma once
// The quote list's commands on the list core: the commands table (date, status and grouping filters with their
// drop-down menus, collapse and expand, the state changes, refresh, edit, delete, new, the preview and print of
// quotes, the order confirmation, an invoice made from a quote), the context menu with its state sub-menu, when
// each command is enabled, the list's actions, the deletion of the selected quotes after the question and the
// list's answer to the change broadcast. Windows of the program (the quote dialog, the invoice dialog, the client
// dialog) open through the services the host fills; empty ones do nothing.
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLConfigSys.h"
#include "exchange/HLFuncsExport.h"
#include "model/HLItemChanged.h"
#include "screens/invoices/HLInvoiceListPrint.h"
#include "screens/invoices/HLQuoteList.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLUserContext;
struct THLDesktopContext;

// The commands of the list by number.
enum TqdHLTreeQuotePopupmenuCommand : std::uint8_t {
    pmcqNew,
    pmcqEdit,
    pmcqDelete,
    pmcqPreview,
    pmcqPrintQuote,
    pmcqPrint,
    pmcqMarkProcessing,
    pmcqMarkSent,
    pmcqMarkAccepted,
    pmcqMarkDeclined,
    pmcqMarkFinished,
    pmcqEditProject,
    pmcqEditClient,
    pmcqRefresh,
    pmcqExportToExcel,
    pmcqExportToXML,
    pmcqExportToCSV,
    pmcqExportOpenPopupmenu,
    pmcqEditTemplate,
    pmcqDuplicate,
    pmcqConvertToInvoice,
    pmcqConvertToProject,
    pmcqPrintOrderConfirmation,
    pmcqCollapseAll,
    pmcqExpandAll,
    pmcqReminderAdd,
    pmcqGroupByOpenPopupmenu,
    pmcqGroupByNone,
    pmcqGroupByMonthQuote,
    pmcqGroupByClient,
    pmcqGroupByMonthDue,
    pmcqGroupByState,
    pmcqGroupByUserdef,
    pmcqFilterDateAll,
    pmcqFilterDateUserdefined = pmcqFilterDateAll + 11,
    pmcqFilterDateOpenPopupmenu,
    pmcqNewOpenPopupmenu,
    pmcqNewFromProject,
    pmcqFilterStatusOpenPopupmenu,
    pmcqFilterStatusShowAll,
    pmcqFilterStatusDeclined,
    pmcqFilterStatusAccepted,
    pmcqFilterStatusUnprinted,
    pmcqFilterStatusPrinted,
    pmcqFilterStatusSent,
    pmcqFilterStatusFinished,
    pmcqFilterStatusProcessing
};

// Soft-deletes the quotes with their lines and reminders in one transaction (any failure undoes everything,
// shown as a database error); false without quotes or after a failure.
bool HLDeleteQuotesInDB(THLADConnection& connection, const std::vector<std::string>& quoteNrs,
                        const std::string& userNr);
// The question before deleting: one quote by its number (and subject), several by their count.
std::string HLDeleteQuotesQuestion(int count, const std::string& number, const std::string& subject);
// Sets the state of a quote: "In Bearbeitung" (4) and "Angeboten" (0) unlock it and clear both dates,
// "Angenommen" (1) and "Abgelehnt" (2) lock it with their date (the other cleared), "Abgeschlossen" (3) locks it.
// False when the statement failed (shown).
bool HLSetQuoteStateInDB(THLADConnection& connection, const std::string& quoteNr, int state, TDateTime date = 0);
// The quote's print columns: its own lines, or the ten defaults (every column visible).
std::vector<std::string> HLQuotePrintColumns(const std::string& printcolumns);

struct THLQuoteListServices {
    THLDialogOwner Owner = nullptr;
    // The quote dialog: a new quote of the client and project giving its key (empty when none was saved); a quote
    // opened, true when saved.
    std::function<std::string(const std::string& clientNr, const std::string& projectNr)> NewQuote;
    // "Neu aus Projekt": a new quote of the client that takes the lines of a project at once (unset: not offered).
    std::function<std::string(const std::string& clientNr)> NewQuoteFromProject;
    std::function<bool(const std::string& quoteNr)> EditQuote;
    // The invoice dialog for a new invoice made from the quote; true when saved.
    std::function<bool(const std::string& quoteNr)> NewInvoiceFromQuote;
    std::function<bool(const std::string& clientNr)> EditClient;
    // The project dialog on the project made from a quote (unset: not opened).
    std::function<void(const std::string& projectNr)> EditProject;
    // A new reminder of the quote with its text (the reminders' dialog); true when saved.
    std::function<bool(const std::string& quoteNr, const std::string& objectText)> AddReminder;
    // The printed list "Angebote" of the listed quotes (the options dialog and the print dialog).
    std::function<bool(const THLInvoiceListPrintArgs&, TqdHLTreeQuoteFilterState,
                       const std::vector<THLDocListRec>& quotes)>
        Print;
    // The date of an acceptance or a decline; false when cancelled.
    std::function<bool(const std::string& caption, const std::string& prompt, TDateTime& date)> InputDate;
    // The context the quotes are previewed and printed with; none: those commands do nothing.
    std::shared_ptr<const THLDesktopContext> Output;
    std::function<void(THLItemType type, THLItemChangedState state, const std::string& nr)> ItemChanged;
    // The options of a workbook export (unset: the options dialog); a written export file opened (unset:
    // ShellOpen).
    std::function<bool(THLExportOptions& options)> ExportOptions;
    std::function<void(const std::string& file)> OpenFile;
};

struct THLQuoteListFacts {
    bool ShowFilterStatus = true, ShowDateFilter = true, ShowDateFilterUserdefined = false, ShowRefresh = false;
    bool ClientsModule = true;
    bool ShowExport = true;
    bool ShowEditTemplate = true; // "Vorlage bearb." offered (with the print-template right)
    bool UseExcel = false;        // the workbook export is offered
};

class THLQuoteListCommands : private IHLListCommandHandler, public THLItemChangedReceiver {
public:
    // The core, the binding, the user, the connection and the settings must outlive the commands.
    THLQuoteListCommands(TqdHLListCore& core, THLQuoteListBinding& binding, const THLUserContext& user,
                         THLADConnection& connection, const TSysConfiguration& sys);
    ~THLQuoteListCommands() override;
    THLQuoteListCommands(const THLQuoteListCommands&) = delete;
    THLQuoteListCommands& operator=(const THLQuoteListCommands&) = delete;

    THLQuoteListServices Services;
    THLQuoteListFacts Facts;
    TqdHLTreeFilterDate FilterDate = hlfdDateAll;

    bool CheckEnabled(int command) const;
    void ExecutePopupmenuCommand(int command, const std::string& data = std::string());
    const THLDocListRec* FocusedQuote() const;
    const THLDocListRec* FocusedRow() const;
    std::vector<const THLTreeNode*> SelectedQuotes() const;
    bool DeleteSelected(bool ask);
    // "Angebot duplizieren": the copy of the focused quote (next number, dated today, " - Kopie"), selected after
    // the list is read again; its key, empty when none was made.
    std::string DuplicateQuote();
    // "Projektstruktur erzeugen": the project made from the focused quote, opened with EditProject and announced;
    // its key, empty when none was made.
    std::string ConvertToProject();
    // The selected quotes printed (after the question when more than one); true when every print succeeded.
    bool PrintSelected();
    // The printed list's arguments (columns in header order, grouping, header texts) and its quotes in list order.
    THLInvoiceListPrintArgs PrintArgs() const;
    std::vector<THLDocListRec> PrintQuotes() const;
    // The listed quotes written to a file (exCSV, exXML, exExcel); false when nothing was written.
    bool ExportToFile(THLExportmode mode, std::string& fileName);
    std::string GroupByCaption() const;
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
    void ReadUserparams();
    void WriteUserparams();
    bool Right(const char* right) const;
    bool Editable() const;
    bool StateChange(int command, const std::string& nr);
    bool PrintOne(const std::string& nr, bool preview);
    bool OrderConfirmation(const std::string& nr);
    // "Vorlage bearb.": the system's quote template in the report designer (its button disabled meanwhile).
    bool EditTemplate();
    THLMenuItem Item(const std::string& caption, int command, int image) const;

    TqdHLListCore& fCore;
    THLQuoteListBinding& fBinding;
    const THLUserContext& fUser;
    THLADConnection& fConnection;
    const TSysConfiguration& fSys;
    THLConnections fEvents;
    bool fEditingTemplate = false;
};

} // namespace hl
