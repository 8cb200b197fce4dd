#pragma once
// The quote list's commands on the document list's: its table of numbers and texts, the state changes with their
// sub-menu, the preview and print of quotes, the order confirmation, an invoice and a project made from a quote,
// "Neu aus Projekt", the context menu and when each command is enabled. Windows of the program (the quote dialog,
// the invoice dialog, the client and project dialogs) open through the services the host fills; empty ones do
// nothing.
#include "screens/invoices/HLDocListCommands.h"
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

// What the host fills beside the shared windows: the windows the quote commands open.
struct THLQuoteListServices : THLDocListServices {
    // The quote dialog: a new quote of the client and project giving its key (empty when none was saved); a quote
    // opened, true when saved.
    std::optional<THLHook<std::string(const std::string& clientNr, const std::string& projectNr)>> NewQuote;
    // "Neu aus Projekt": a new quote of the client that takes the lines of a project at once (unset: not offered).
    std::optional<THLHook<std::string(const std::string& clientNr)>> NewQuoteFromProject;
    std::optional<THLHook<bool(const std::string& quoteNr)>> EditQuote;
    // The invoice dialog for a new invoice made from the quote; true when saved. The host gives it; by default none
    // is made.
    std::function<bool(const std::string& quoteNr)> NewInvoiceFromQuote = [](const std::string&) { return false; };
    // The project dialog on the project made from a quote; by default the program's project dialog (the open-dialog
    // broadcast).
    std::function<void(const std::string& projectNr)> EditProject = [](const std::string& projectNr) {
        HLDocOpenProject(projectNr);
    };
    // The printed list "Angebote" of the listed quotes (the options dialog and the print dialog); false when nothing
    // printed (by default nothing is).
    std::function<bool(const THLInvoiceListPrintArgs&, TqdHLTreeQuoteFilterState,
                       const std::vector<THLDocListRec>& quotes)>
        Print = [](const THLInvoiceListPrintArgs&, TqdHLTreeQuoteFilterState, const std::vector<THLDocListRec>&) {
            return false;
        };
    // The date of an acceptance or a decline; false when cancelled (by default nothing is asked and the state stays).
    std::function<bool(const std::string& caption, const std::string& prompt, TDateTime& date)> InputDate =
        [](const std::string&, const std::string&, TDateTime&) { return false; };
};

using THLQuoteListFacts = THLDocListFacts;

class THLQuoteListCommands
    : public THLDocListCommandsOf<THLQuoteListBinding, THLQuoteListServices, &THLQuoteListFilter::FilterQuoteState,
                                  &THLQuoteListFilter::FilterDatefield, &THLQuoteListServices::NewQuote,
                                  &THLQuoteListServices::EditQuote> {
public:
    // The core, the binding, the user, the connection and the settings must outlive the commands.
    THLQuoteListCommands(TqdHLListCore& core, THLQuoteListBinding& binding, const THLUserContext& user,
                         THLADConnection& connection, const TSysConfiguration& sys);
    ~THLQuoteListCommands() override;

    bool CheckEnabled(int command) const override;
    const THLDocListRec* FocusedQuote() const { return FocusedDocument(); }
    std::vector<const THLTreeNode*> SelectedQuotes() const { return SelectedDocuments(); }
    // "Angebot duplizieren": the copy of the focused quote (next number, dated today, " - Kopie"), selected after
    // the list is read again; its key, empty when none was made.
    std::string DuplicateQuote() { return DuplicateFocused(); }
    // "Projektstruktur erzeugen": the project made from the focused quote, opened with EditProject and announced;
    // its key, empty when none was made.
    std::string ConvertToProject();
    // The selected quotes printed (after the question when more than one); true when every print succeeded.
    bool PrintSelected();
    // The printed list's arguments (columns in header order, grouping, header texts) and its quotes in list order.
    THLInvoiceListPrintArgs PrintArgs() const;
    std::vector<THLDocListRec> PrintQuotes() const { return PrintDocuments(); }
    bool ExportToFile(THLExportmode mode, std::string& fileName) override;

private:
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool Print(const std::string& guid, bool preview) override;
    bool RunOwnCommand(int command, const std::string& data, std::string& select) override;
    THLMenuItems OwnMenu(int command) const override;

    void Register();
    bool StateChange(int command, const std::string& nr);
    bool PrintOne(const std::string& nr, bool preview);
    bool OrderConfirmation(const std::string& nr);
    // "Vorlage bearb.": the system's quote template in the report designer (its button disabled meanwhile).
    bool EditTemplate();
};

} // namespace hl
