/*
 * Supplies the quote list's commands: which are enabled, how they appear in toolbar and menus, and
 * what they do. The table kQuotes tells the shared document list commands the quote's command
 * numbers, rights and functions, and this class adds what only quotes have. RunOwnCommand asks
 * CheckEnabled before most actions and passes state changes on to StateChange, which writes
 * through HLSetQuoteStateInDB. Printing, dialogs and the creation of other documents go through
 * Services, whose Output has to be set before a report can run.
 */
#include "screens/invoices/HLQuoteListCommands.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "exchange/FormExportOptions.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsCopies.h"
#include "model/HLFuncsProjectOps.h"
#include "model/HLItemChanged.h"
#include "reporting/HLFRQuotePrint.h"
#include "screens/invoices/HLInvoiceDelete.h"
#include "screens/invoices/HLInvoiceExport.h"
#include "screens/invoices/HLInvoiceListCommands.h"
#include "screens/invoices/HLInvoiceOutput.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"
#include "ui/lists/HLFuncsTreeSettings.h"

#include <exception>

namespace hl {

namespace {

// Deleting only stamps the rows: the quote, its items and the reminders that point to it. The
// condition "storniert is null" keeps the stamp of an earlier deletion when the same quote is
// deleted again. Only the quote itself records who deleted it.
const char* const kDeleteStatements[] = {
    "update quotes set storniert = :now, LastChange = :utcnow, storniertvon_nr = :deleter "
    "where quote_nr = :nr and storniert is null",
    "update quoteitems set storniert = :now, lastchange = :utcnow where quote_nr = :nr and storniert is null",
    "update reminders set storniert = :now, LastChange = :utcnow where object_nr = :nr and storniert is null",
};

const char* const kDefaultColumns[] = {
    "memItemPosCol_Visible=true",  "memItemTextCol_Visible=true",      "memCatalogNumberCol_Visible=true",
    "memDiscountCol_Visible=true", "memDiscountPriceCol_Visible=true", "memQuantityCol_Visible=true",
    "memPriceCol_Visible=true",    "memPriceSumCol_Visible=true",      "memVATPercentageCol_Visible=true",
    "memVATPriceCol_Visible=true",
};

constexpr THLDocListStatus kStates[] = {
    {pmcqFilterStatusShowAll, hlqfsAll, "Alle anzeigen", false},
    {pmcqFilterStatusProcessing, hlqfsProcessing, "In Bearbeitung", true},
    {pmcqFilterStatusSent, hlqfsSent, "Angeboten", false},
    {pmcqFilterStatusAccepted, hlqfsAccepted, "Angenommen", false},
    {pmcqFilterStatusDeclined, hlqfsDeclined, "Abgelehnt", false},
    {pmcqFilterStatusFinished, hlqfsFinished, "Abgeschlossene", false},
    {pmcqFilterStatusUnprinted, hlqfsUnprinted, "Nicht gedruckte", true},
    {pmcqFilterStatusPrinted, hlqfsPrinted, "Gedruckte", false},
};

constexpr THLDocListGrouping kGroupings[] = {
    {pmcqGroupByNone, hlgbqNone, "&Keine", false},
    {pmcqGroupByClient, hlgbqClient, "Kunde", true},
    {pmcqGroupByMonthQuote, hlgbqMonthQuote, "Monat geschrieben", false},
    {pmcqGroupByState, hlgbqState, "Status", false},
};

// The state each state command sets, in the state sub-menu's order.
constexpr struct {
    // The context menu builds its state sub-menu from these pairs. StateChange and CheckEnabled
    // use the same numbers written out, so a changed number has to be changed there as well.
    int Command, State;
} kStateCommands[] = {
    {pmcqMarkProcessing, 4}, {pmcqMarkSent, 0}, {pmcqMarkAccepted, 1}, {pmcqMarkDeclined, 2}, {pmcqMarkFinished, 3}};

// The designated initialisers have to follow the order in which THLDocListKind declares its
// members, otherwise this does not compile.
const THLDocListKind kQuotes{
    .Item = hlitQuote,
    .SeeAllRight = hlrights::SeeProjectsOfCompany,
    .SeeWorkgroupRight = hlrights::SeeProjectsOfAssignedWorkgroups,
    .ViewRight = hlrights::ViewQuotes,
    .New = pmcqNew,
    .Edit = pmcqEdit,
    .Delete = pmcqDelete,
    .Refresh = pmcqRefresh,
    .CollapseAll = pmcqCollapseAll,
    .ExpandAll = pmcqExpandAll,
    .EditClient = pmcqEditClient,
    .EditTemplate = pmcqEditTemplate,
    .Duplicate = pmcqDuplicate,
    .ReminderAdd = pmcqReminderAdd,
    .ExportMenu = pmcqExportOpenPopupmenu,
    .ExportToCSV = pmcqExportToCSV,
    .ExportToXML = pmcqExportToXML,
    .ExportToExcel = pmcqExportToExcel,
    .GroupByMenu = pmcqGroupByOpenPopupmenu,
    .GroupByUserdef = pmcqGroupByUserdef,
    .DateMenu = pmcqFilterDateOpenPopupmenu,
    .DateAll = pmcqFilterDateAll,
    .StatusMenu = pmcqFilterStatusOpenPopupmenu,
    .Groupings = kGroupings,
    .GroupByUserdef1 = hlgbqUserdef1,
    .GroupByLast = hlgbqUserdef1 + 9,
    .States = kStates,
    .StateLast = hlqfsProcessing,
    .DatefieldLast = static_cast<int>(TqdHLTreeQuoteFilterDatefield::hlfdfAccepted),
    .StatusHint = "Nach Angebotsstatus filtern",
    .DeleteTitle = "Angebot löschen",
    .StateKey = "FilterStatus",
    .AsksDateRange = false,
    .AnswersGoto = false,
    .DeleteQuestion = HLDeleteQuotesQuestion,
    .DeleteInDB = HLDeleteQuotesInDB,
    .Copy = [](THLADConnection& c, const THLUserContext& user, const TSysConfiguration& sys,
               const std::string& nr) { return CopyQuote(c, user, sys, nr); },
};

} // namespace

// The placeholders in the statements are not bound here; HLSoftDeleteInDB gets the keys and the
// user for them.
bool HLDeleteQuotesInDB(THLADConnection& connection, const std::vector<std::string>& quoteNrs,
                        const std::string& userNr) {
    return HLSoftDeleteInDB(connection, quoteNrs, userNr, {std::begin(kDeleteStatements), std::end(kDeleteStatements)});
}

// Three quotes are asked about by their count alone. A single one is named, for example "A-17 -
// Umbau", or just "A-17" when it has no subject.
std::string HLDeleteQuotesQuestion(int count, const std::string& number, const std::string& subject) {
    if (count > 1) return "Wollen Sie die " + std::to_string(count) + " Angebote wirklich löschen?";
    const std::string name = subject.empty() ? number : number + " - " + subject;
    return "Wollen Sie das Angebot\r\n\r\n\"" + name + "\"\r\n\r\nwirklich löschen?";
}

// Writes the state together with what depends on it, so that lock and dates fit the state: 0 and 4
// unlock the quote and clear both dates, 1 and 2 lock it and keep only their own date, 3 locks it.
// True means that the statement ran without an exception; the number of rows touched is not looked
// at.
bool HLSetQuoteStateInDB(THLADConnection& connection, const std::string& quoteNr, int state, TDateTime date) {
    std::string sql;
    THLDBParams p;
    p.Add("nr", Variant(quoteNr));
    p.Add("state", Variant(static_cast<std::int64_t>(state)));
    switch (state) {
    case 0:
    case 4:
        sql = "update quotes set isreadonly = 0, date_accepted = null, date_declined = null, state = :state, "
              "lastchange = :utcnow where quote_nr = :nr";
        break;
    case 1:
        sql = "update quotes set isreadonly = 1, date_accepted = :day, date_declined = null, state = :state, "
              "lastchange = :utcnow where quote_nr = :nr";
        // The day is bound only where the statement has a :day placeholder; the other states
        // ignore the date passed in.
        p.SetDateTime("day", date);
        break;
    case 2:
        sql = "update quotes set isreadonly = 1, date_accepted = null, date_declined = :day, state = :state, "
              "lastchange = :utcnow where quote_nr = :nr";
        p.SetDateTime("day", date);
        break;
    case 3:
        // Finishing leaves both dates alone, so a quote accepted earlier still shows when that
        // was.
        sql = "update quotes set state = :state, isreadonly = 1, lastchange = :utcnow where quote_nr = :nr";
        break;
    default:
        // An unknown state ends here, before anything reaches the database.
        return false;
    }
    try {
        std::int64_t rows = 0;
        HLDBExecuteParams(sql, rows, &connection, p);
        return true;
    } catch (const std::exception& e) {
        // The user sees the database error here, so callers have to deal with the false only.
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        return false;
    }
}

std::vector<std::string> HLQuotePrintColumns(const std::string& printcolumns) {
    return HLDocumentPrintColumns(printcolumns, {std::begin(kDefaultColumns), std::end(kDefaultColumns)});
}

THLQuoteListCommands::THLQuoteListCommands(TqdHLListCore& core, THLQuoteListBinding& binding,
                                           const THLUserContext& user, THLADConnection& connection,
                                           const TSysConfiguration& sys)
    : THLDocListCommandsOf(kQuotes, core, binding, user, connection, sys) {
    // Register reads rights and editability at this moment, so user and core have to be ready when
    // the commands are created.
    Register();
}

THLQuoteListCommands::~THLQuoteListCommands() = default;

// Decides from the rights, the list's options, the selection and the focused quote's state.
// RunOwnCommand relies on it as well, so a condition dropped here also opens the action itself,
// not just its button.
bool THLQuoteListCommands::CheckEnabled(int command) const {
    const THLDocListRec* quote = FocusedQuote();
    const std::size_t selected = SelectedQuotes().size();
    const bool one = selected == 1;
    const bool editable = Editable();
    const bool edit = Right(hlrights::EditQuote);
    // Without a focused quote the state is -1, which matches none of the states compared below.
    const int state = quote ? quote->state : -1;
    const bool stateCommand = edit && quote && editable && one;
    // The shared commands answer first; a case below counts only for a command they leave open.
    if (const std::optional<bool> shared = SharedEnabled(command)) return *shared;
    switch (command) {
    case pmcqNew:
    case pmcqNewOpenPopupmenu:
        // A new quote needs either a master client to belong to or a list that also shows data
        // without one.
        return Right(hlrights::NewQuote) && !fCore.HasOption(hlopActionDisabledNew) && editable &&
               (!fBinding.Filter.MasterClient_Nr.empty() || fBinding.Filter.DisplayDataWithoutMaster);
    case pmcqNewFromProject:
        return Right(hlrights::NewQuote) && Right(hlrights::ViewProject) && !fCore.HasOption(hlopActionDisabledNew) &&
               editable && (!fBinding.Filter.MasterClient_Nr.empty() || fBinding.Filter.DisplayDataWithoutMaster);
    case pmcqEdit:
        // The right to view is enough here, so a user without the edit right can still open a
        // quote.
        return (Right(hlrights::NewQuote) || edit || Right(hlrights::ViewQuotes)) &&
               !fCore.HasOption(hlopActionDisabledEdit) && quote && editable && one;
    case pmcqDelete:
        // Unlike editing, deleting does not ask for a single selection, so several quotes can go
        // at once.
        return Right(hlrights::DeleteQuote) && !fCore.HasOption(hlopActionDisabledDelete) && quote && editable;
    case pmcqPreview:
    case pmcqPrintQuote:
        // The preview takes exactly one quote, printing one or more. Neither asks for an editable
        // list.
        return Right(hlrights::PricesVisible) && (Right(hlrights::ViewQuotes) || Right(hlrights::PrintQuotes)) &&
               quote && (command == pmcqPreview ? one : selected >= 1);
    case pmcqPrint:
        return (Right(hlrights::ViewQuotes) || Right(hlrights::NewQuote) || edit) && !fCore.Nodes().Empty();
    case pmcqMarkProcessing:
        return stateCommand && state != 4;
    case pmcqMarkSent:
        return stateCommand && state != 0;
    case pmcqMarkAccepted:
        // A finished quote (3) cannot be accepted directly. It first has to go back to sent or in
        // processing, which are open from every other state.
        return stateCommand && (state == 0 || state == 2 || state == 4);
    case pmcqMarkDeclined:
    case pmcqMarkFinished:
        // Declining and finishing start from sent (0) or accepted (1) only, so a quote in
        // processing (4) has to be marked as sent first.
        return stateCommand && (state == 0 || state == 1);
    case pmcqConvertToInvoice:
        // Quotes that are declined (2) or still in processing (4) give no invoice.
        return Right(hlrights::NewInvoice) && quote && editable && one && (state == 0 || state == 1 || state == 3);
    case pmcqPrintOrderConfirmation:
        return quote && editable && one && (state == 0 || state == 1);
    case pmcqDuplicate:
        return Right(hlrights::NewQuote) && quote && editable && one;
    case pmcqConvertToProject:
        return Right(hlrights::CreateProject) && quote && editable && one;
    case pmcqReminderAdd:
        return Right(hlrights::NewReminder) && quote && editable && one;
    case pmcqExportToExcel:
        return Right(hlrights::ViewQuotes) && fBinding.Count(fCore) > 0 && Right(hlrights::ExportData);
    case pmcqEditTemplate:
        return Right(hlrights::EditPrintTemplates) && Facts.ShowEditTemplate && !fSys.quote_template.empty() &&
               !fEditingTemplate;
    default:
        // A command that neither the shared check nor this switch knows counts as enabled.
        return true;
    }
}

void THLQuoteListCommands::Register() {
    THLListCommands& table = fCore.Commands;
    // Emptying the table first lets Register run again without doubling the commands.
    table.clear();
    const auto command = [this](int id, const std::string& text, const std::string& hint, int image,
                                std::uint8_t places, const std::string& shortcut = std::string()) {
        return AddCommand(id, text, hint, image, places, shortcut);
    };
    // Fixes the visibility at registration: a right that changes later shows only after another
    // Register. The export and template commands use their own functions instead, which read
    // rights and Facts each time they are asked.
    const auto always = [](bool on) { return [on](const TqdHLListCore&) { return on; }; };
    const bool editable = Editable();
    const bool edit = Right(hlrights::EditQuote);
    RegisterFilters();
    THLListCommand* exports =
        AddDropDown(pmcqExportOpenPopupmenu, "Export", "Exportieren in Datei", 44, hlcpMainToolbar);
    exports->Visible = [this](const TqdHLListCore&) { return Right(hlrights::ExportData) && Facts.ShowExport; };
    command(pmcqEditTemplate, "Vorlage bearb.", "Angebotsvorlage bearbeiten", 52, hlcpMainToolbar)->Visible =
        [this](const TqdHLListCore& core) {
            return Right(hlrights::EditPrintTemplates) && !core.ReadOnly && Facts.ShowEditTemplate &&
                   !fSys.quote_template.empty();
        };
    table.push_back(HLCommandSeparator());
    command(pmcqConvertToInvoice, "Rechnung erzeugen", "Rechnung aus Angebot erzeugen", 19, hlcpMainToolbar)->Visible =
        always(Right(hlrights::NewInvoice) && editable);
    command(pmcqPrintOrderConfirmation, "Auftragsbest.", "Auftragsbestätigung drucken", 245, hlcpMainToolbar);
    command(pmcqMarkDeclined, "Abgelehnt", "Angebot als \"abgelehnt\" markieren", 12, hlcpMainToolbar)->Visible =
        always(edit && editable);
    command(pmcqMarkAccepted, "Angenommen", "Angebot als \"angenommen\" markieren", 11, hlcpMainToolbar)->Visible =
        always(edit && editable);
    table.push_back(HLCommandSeparator());
    command(pmcqPreview, "&Anzeigen", "Angebot ansehen", 18, hlcpMainToolbar)->Visible =
        always(edit || Right(hlrights::NewQuote) || Right(hlrights::ViewQuotes));
    command(pmcqPrintQuote, "Drucken", "Angebot drucken", 3, hlcpMainToolbar)->Visible =
        always(Right(hlrights::ViewQuotes));
    RegisterKeyCommands("Angebot duplizieren");
    command(pmcqPrint, "Liste &drucken", "Angebotsliste drucken", 3, hlcpMainToolbar, "Ctrl+P")->Visible =
        always(Right(hlrights::ViewQuotes) || Right(hlrights::NewQuote) || edit);
    table.push_back(HLCommandSeparator());
    RegisterRefresh();
    // In a list that is not editable these three are missing from the table altogether, not just
    // hidden, and their shortcuts Return and Del with them.
    if (editable) {
        command(pmcqEdit, "&Bearbeiten", "Angebot bearbeiten", 2, hlcpMainToolbar, "Return")->Visible =
            always(edit || Right(hlrights::NewQuote) || Right(hlrights::ViewQuotes));
        command(pmcqDelete, "&Löschen", "Angebot löschen", 1, hlcpMainToolbar, "Del")->Visible =
            always(Right(hlrights::DeleteQuote));
        AddDropDown(pmcqNewOpenPopupmenu, "&Neues Angebot", std::string(), 0, hlcpMainToolbar)->Visible =
            always(Right(hlrights::NewQuote));
    }
    // Has no place on the toolbar, where the drop-down above stands for it; the entry is there to
    // carry the Ins key.
    command(pmcqNew, std::string(), std::string(), -1, hlcpNone, "Ins");
    // These commands have no button either. They are registered without text because the menus
    // that offer them bring their own captions.
    for (int id : {pmcqEditClient, pmcqMarkProcessing, pmcqMarkSent, pmcqMarkFinished, pmcqConvertToProject,
                   pmcqExportToCSV, pmcqExportToXML, pmcqExportToExcel})
        command(id, std::string(), std::string(), -1, hlcpNone);
    RegisterMenuCommands();
}

THLMenuItems THLQuoteListCommands::OwnMenu(int command) const {
    THLMenuItems items;
    if (command != pmcqNewOpenPopupmenu) return items;
    items.push_back(Item("&Neues Angebot", pmcqNew, 0));
    // The entry appears only when the window has supplied the function behind it; RunOwnCommand
    // tests for it again before the call.
    if (Services.NewQuoteFromProject) items.push_back(Item("Neu aus Projekt", pmcqNewFromProject, 0));
    return items;
}

// Builds the menu for the focused quote. Without one, just the client entries, the new quote, the
// Excel export and the list print are offered.
std::optional<THLMenuItems> THLQuoteListCommands::ContextMenu(const TqdHLListCore&, int) const {
    THLMenuItems items;
    const THLDocListRec* quote = FocusedQuote();
    const bool editable = Editable();
    const bool edit = Right(hlrights::EditQuote);
    const auto add = [&](THLMenuItems& into, const std::string& caption, int command, int image, bool visible) {
        THLMenuItem item = Item(caption, command, image);
        item.Visible = visible && editable;
        into.push_back(std::move(item));
        // The pointer is good only until the next entry is added, since the growing list may move
        // its items; use it at once, as for the default entry below.
        return &into.back();
    };
    ClientMenu(items);
    if (quote) {
        add(items, "&Bearbeiten", pmcqEdit, 2, edit || Right(hlrights::ViewQuotes))->Default = true;
        add(items, "&Anzeigen", pmcqPreview, 18, Right(hlrights::ViewQuotes));
        add(items, "Angebot drucken", pmcqPrintQuote, 3, Right(hlrights::ViewQuotes));
        items.push_back(HLMenuSeparator());
    }
    add(items, "&Neues Angebot\t\t" + HLShortcutText("Ins"), pmcqNew, 0, Right(hlrights::NewQuote));
    if (quote) {
        add(items, "&Löschen\t\t\t" + HLShortcutText("Del"), pmcqDelete, 1, Right(hlrights::DeleteQuote));
        items.push_back(HLMenuSeparator());
        THLMenuItem states = HLMenuItem("Status setzen", -1, std::string(), false, 0, 145);
        for (const auto& s : kStateCommands)
            add(states.Items, HLGetQuoteStateText(s.State), s.Command, HLGetQuoteStateImageIndex(s.State), edit);
        states.Visible = editable;
        items.push_back(std::move(states));
        items.push_back(HLMenuSeparator());
        add(items, "Rechnung erzeugen", pmcqConvertToInvoice, 19, Right(hlrights::NewInvoice));
        items.push_back(HLMenuSeparator());
        add(items, "Projektstruktur erzeugen", pmcqConvertToProject, 212, Right(hlrights::CreateProject));
        items.push_back(HLMenuSeparator());
        add(items, "Auftragsbestätigung drucken", pmcqPrintOrderConfirmation, 245, true);
        items.push_back(HLMenuSeparator());
        add(items, "Erinnerung hinzufügen\t" + HLShortcutText("Ctrl+R"), pmcqReminderAdd, 149,
            Right(hlrights::NewReminder) && fSys.ModuleActiveReminders);
        add(items, "Angebot duplizieren\t" + HLShortcutText("Ctrl+D"), pmcqDuplicate, 43, Right(hlrights::NewQuote));
    }
    ExcelMenu(items);
    items.push_back(HLMenuSeparator());
    add(items, "Liste &drucken\t\t" + HLShortcutText("Ctrl+P"), pmcqPrint, 3,
        Right(hlrights::ViewQuotes) && !fCore.HasOption(hlopActionDisabledPrint));
    // Separators are added without regard to hidden entries, so a user with few rights would
    // otherwise see several in a row.
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

// Prints or previews one quote with the columns stored for it. The caller has to make sure that
// Services.Output is set, because it is dereferenced here without a test.
bool THLQuoteListCommands::PrintOne(const std::string& nr, bool preview) {
    const THLDocListRec* row = nullptr;
    if (const THLTreeNode* node = fCore.Nodes().Find(nr)) row = THLQuoteListBinding::RecordOf(*node);
    std::string stored;
    // The stored columns are looked up only for a quote that is in the list; for another key the
    // text stays empty and goes into HLQuotePrintColumns like that.
    if (row) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        stored =
            HLDBOpenSQLFieldValue<std::string>(&fConnection, "select printcolumns from quotes where quote_nr = :nr", p,
                                               std::string(), std::string(), false);
    }
    std::vector<std::string> columns = HLQuotePrintColumns(stored);
    THLInvoicePrintOptions o;
    o.Initialize();
    o.preview = preview;
    // The options hold only a pointer to the local columns, so these have to live until the report
    // is done.
    o.slParameters = &columns;
    const bool result = PrintQuoteReport(nr, o, *Services.Output);
    o.Finalize();
    return result;
}

bool THLQuoteListCommands::PrintSelected() {
    if (!Services.Output) return false;
    std::vector<std::string> nrs;
    for (const THLTreeNode* node : SelectedQuotes()) nrs.push_back(node->Key);
    if (nrs.empty()) return false;
    // Only a print of several quotes is confirmed first; a single one goes out at once.
    if (nrs.size() > 1 &&
        !HLShowQuestionOnForm(Services.Owner,
                              "Wollen Sie wirklich die " + std::to_string(nrs.size()) + " Angebote drucken?",
                              "Angebote drucken", std::string(), 0, "icoPrinter"))
        return false;
    bool all = true;
    // PrintOne stands before the && on purpose of order: one failed quote makes the result false,
    // but the remaining ones are still printed.
    for (const std::string& nr : nrs) all = PrintOne(nr, false) && all;
    // The list is read again with the same row focused, even if a print has failed.
    fCore.Read(fCore.FocusedKey());
    return all;
}

bool THLQuoteListCommands::EditTemplate() {
    if (!Services.Output || !CheckEnabled(pmcqEditTemplate)) return false;
    // CheckEnabled looks at fEditingTemplate, so the flag handed over here keeps the command off
    // during editing. The report gets an empty quote key, as the template is edited without a
    // particular quote.
    return HLEditListPrintTemplate(
        fEditingTemplate, [this] { fCore.DisplayStatus(); }, fSys.quote_template,
        [this](THLInvoicePrintOptions& o) { return PrintQuoteReport(std::string(), o, *Services.Output); });
}

// Prints without a preview, asks for the document to be saved to the DMS and takes the template
// from the system settings instead of the quote's own.
bool THLQuoteListCommands::OrderConfirmation(const std::string& nr) {
    if (!Services.Output) return false;
    THLInvoicePrintOptions o;
    o.Initialize();
    o.preview = false;
    o.SaveToDMS = true;
    o.templatename = fSys.OrderConfirmation_Template;
    const bool result = PrintOrderConfirmationReport(nr, o, *Services.Output);
    o.Finalize();
    return result;
}

bool THLQuoteListCommands::StateChange(int command, const std::string& nr) {
    switch (command) {
    case pmcqMarkProcessing:
        return HLSetQuoteStateInDB(fConnection, nr, 4);
    case pmcqMarkSent:
        return HLSetQuoteStateInDB(fConnection, nr, 0);
    case pmcqMarkFinished:
        return HLSetQuoteStateInDB(fConnection, nr, 3);
    case pmcqMarkAccepted:
    case pmcqMarkDeclined: {
        const bool accepted = command == pmcqMarkAccepted;
        // The dialog starts with today's date. Cancelling it returns before the write, so state
        // and dates stay as they were.
        TDateTime day = Date();
        if (!Services.InputDate(accepted ? "Angebot angenommen" : "Angebot abgelehnt",
                                accepted ? "Angenommen am" : "Abgelehnt am", day))
            return false;
        const bool done = HLSetQuoteStateInDB(fConnection, nr, accepted ? 1 : 2, day);
        if (accepted && HLShowQuestionOnForm(Services.Owner, "Wollen Sie eine Auftragsbestätigung drucken?",
                                             "Auftragsbestätigung drucken", "{309B62E0-6D05-4C23-9F31-6AE1270FE37D}"))
            OrderConfirmation(nr);
        // Reports the state change alone; whether the confirmation was printed does not alter the
        // result.
        return done;
    }
    default:
        return false;
    }
}

// Returns true only after a successful state change or a new invoice. The other commands return
// false even when they worked, and those that need the list read again or other windows told do so
// themselves.
bool THLQuoteListCommands::RunOwnCommand(int command, const std::string&, std::string&) {
    const THLDocListRec* focused = FocusedQuote();
    // Stays empty without a focused quote; CheckEnabled refuses the state, invoice and
    // confirmation commands in that case, so they never run with an empty key.
    const std::string nr = focused ? focused->nr : std::string();
    switch (command) {
    case pmcqNewFromProject:
        if (CheckEnabled(command) && Services.NewQuoteFromProject) {
            const std::string made = (*Services.NewQuoteFromProject)(fBinding.Filter.MasterClient_Nr);
            // An empty key means that no quote was made; otherwise the list is read again with the
            // new quote focused.
            if (!made.empty()) fCore.Read(made);
        }
        return false;
    case pmcqPreview:
        if (CheckEnabled(command) && Services.Output) PrintOne(nr, true);
        return false;
    case pmcqPrintQuote:
        if (CheckEnabled(command)) PrintSelected();
        return false;
    case pmcqPrint:
        Print(nr, true);
        return false;
    case pmcqMarkProcessing:
    case pmcqMarkSent:
    case pmcqMarkAccepted:
    case pmcqMarkDeclined:
    case pmcqMarkFinished:
        return CheckEnabled(command) && StateChange(command, nr);
    case pmcqConvertToInvoice:
        return CheckEnabled(command) && Services.NewInvoiceFromQuote(nr);
    case pmcqEditTemplate:
        EditTemplate();
        return false;
    case pmcqPrintOrderConfirmation:
        if (CheckEnabled(command)) OrderConfirmation(nr);
        return false;
    case pmcqConvertToProject:
        if (CheckEnabled(command)) ConvertToProject();
        return false;
    default:
        return false;
    }
}

// Exports every quote in the list, whatever is selected. Group and sum rows are left out by their
// kind, and a list that has not been initialised yet exports nothing.
bool THLQuoteListCommands::ExportToFile(THLExportmode mode, std::string& fileName) {
    if (!fCore.IsInitialized()) return false;
    std::vector<std::string> nrs;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (node->Kind == THLDocListBinding::KindDocument && !node->Key.empty()) nrs.push_back(node->Key);
    return ExportDocuments(HLQuoteExportToFile, nrs, fCore.TreeGUID(), mode, fileName);
}

THLInvoiceListPrintArgs THLQuoteListCommands::PrintArgs() const {
    THLInvoiceListPrintArgs a = DocPrintArgs();
    a.Title = "Angebote";
    return a;
}

// Both parameters are ignored: the print covers the list as filtered, described by PrintArgs and
// the state filter.
bool THLQuoteListCommands::Print(const std::string&, bool) {
    return Services.Print(PrintArgs(), fBinding.Filter.FilterQuoteState, PrintQuotes());
}

// Creates a project from the focused quote and returns its key, or an empty text when there is no
// focused quote or no project came about.
std::string THLQuoteListCommands::ConvertToProject() {
    const THLDocListRec* focused = FocusedQuote();
    if (!focused) return std::string();
    const THLOpsContext ops{fConnection, fUser, fSys, Services.Owner};
    const std::string project = CreateProjectFromQuote(ops, focused->nr, std::string());
    if (project.empty()) return project;
    Services.EditProject(project);
    // The reread has to come before the selection, since lists read earlier do not contain the new
    // project yet and could not select it.
    Broadcast(hlitProject, hlicsRereadList, project);
    Broadcast(hlitProject, hlicsUpdateAndSelect, project);
    return project;
}

} // namespace hl
