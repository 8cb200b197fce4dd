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

bool Named(const std::string& nr) {
    return !nr.empty() && nr != HLEmptyGuid;
}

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

// The status menu in its order: the filter of each item.
constexpr struct {
    int Command;
    const char* Caption;
    bool SeparatorBefore;
} kStates[] = {
    {pmcqFilterStatusShowAll, "Alle anzeigen", false},    {pmcqFilterStatusProcessing, "In Bearbeitung", true},
    {pmcqFilterStatusSent, "Angeboten", false},           {pmcqFilterStatusAccepted, "Angenommen", false},
    {pmcqFilterStatusDeclined, "Abgelehnt", false},       {pmcqFilterStatusFinished, "Abgeschlossene", false},
    {pmcqFilterStatusUnprinted, "Nicht gedruckte", true}, {pmcqFilterStatusPrinted, "Gedruckte", false},
};
// The filter of each command pmcqFilterStatusShowAll ... pmcqFilterStatusProcessing.
constexpr TqdHLTreeQuoteFilterState kStateOfCommand[] = {hlqfsAll,     hlqfsDeclined, hlqfsAccepted, hlqfsUnprinted,
                                                         hlqfsPrinted, hlqfsSent,     hlqfsFinished, hlqfsProcessing};
// The state each state command sets, in the state sub-menu's order.
constexpr struct {
    int Command, State;
} kStateCommands[] = {
    {pmcqMarkProcessing, 4}, {pmcqMarkSent, 0}, {pmcqMarkAccepted, 1}, {pmcqMarkDeclined, 2}, {pmcqMarkFinished, 3}};

} // namespace

bool HLDeleteQuotesInDB(THLADConnection& connection, const std::vector<std::string>& quoteNrs,
                        const std::string& userNr) {
    return HLSoftDeleteInDB(connection, quoteNrs, userNr, {std::begin(kDeleteStatements), std::end(kDeleteStatements)});
}

std::string HLDeleteQuotesQuestion(int count, const std::string& number, const std::string& subject) {
    if (count > 1) return "Wollen Sie die " + std::to_string(count) + " Angebote wirklich löschen?";
    const std::string name = subject.empty() ? number : number + " - " + subject;
    return "Wollen Sie das Angebot\r\n\r\n\"" + name + "\"\r\n\r\nwirklich löschen?";
}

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
        p.SetDateTime("day", date);
        break;
    case 2:
        sql = "update quotes set isreadonly = 1, date_accepted = null, date_declined = :day, state = :state, "
              "lastchange = :utcnow where quote_nr = :nr";
        p.SetDateTime("day", date);
        break;
    case 3:
        sql = "update quotes set state = :state, isreadonly = 1, lastchange = :utcnow where quote_nr = :nr";
        break;
    default:
        return false;
    }
    try {
        std::int64_t rows = 0;
        HLDBExecuteParams(sql, rows, &connection, p);
        return true;
    } catch (const std::exception& e) {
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
    : fCore(core), fBinding(binding), fUser(user), fConnection(connection), fSys(sys) {
    fEvents += core.SetCommandHandler(this);
    core.Toolbars.HasFilter = true;
    core.VisibilityRights.All = hlrights::SeeProjectsOfCompany;
    core.VisibilityRights.Workgroup = hlrights::SeeProjectsOfAssignedWorkgroups;
    fBinding.PricesVisible = Right(hlrights::PricesVisible);
    fEvents += core.UserparamsRead.Connect([this] { ReadUserparams(); });
    fEvents += core.UserparamsWriting.Connect([this] { WriteUserparams(); });
    Register();
}

THLQuoteListCommands::~THLQuoteListCommands() = default;

bool THLQuoteListCommands::Right(const char* right) const {
    return fUser.HoldsRight(right);
}

bool THLQuoteListCommands::Editable() const {
    return !fCore.ReadOnly;
}

const THLDocListRec* THLQuoteListCommands::FocusedRow() const {
    return THLDocListBinding::FocusedRecord(fCore);
}

const THLDocListRec* THLQuoteListCommands::FocusedQuote() const {
    return THLDocListBinding::FocusedDocument(fCore);
}

std::vector<const THLTreeNode*> THLQuoteListCommands::SelectedQuotes() const {
    return THLDocListBinding::SelectedDocuments(fCore);
}

bool THLQuoteListCommands::CheckEnabled(int command) const {
    const THLDocListRec* quote = FocusedQuote();
    const std::size_t selected = SelectedQuotes().size();
    const bool one = selected == 1;
    const bool editable = Editable();
    const bool edit = Right(hlrights::EditQuote);
    const int state = quote ? quote->state : -1;
    const bool stateCommand = edit && quote && editable && one;
    switch (command) {
    case pmcqNew:
    case pmcqNewOpenPopupmenu:
        return Right(hlrights::NewQuote) && !fCore.HasOption(hlopActionDisabledNew) && editable &&
               (!fBinding.Filter.MasterClient_Nr.empty() || fBinding.Filter.DisplayDataWithoutMaster);
    case pmcqNewFromProject:
        return Right(hlrights::NewQuote) && Right(hlrights::ViewProject) && !fCore.HasOption(hlopActionDisabledNew) &&
               editable && (!fBinding.Filter.MasterClient_Nr.empty() || fBinding.Filter.DisplayDataWithoutMaster);
    case pmcqEdit:
        return (Right(hlrights::NewQuote) || edit || Right(hlrights::ViewQuotes)) &&
               !fCore.HasOption(hlopActionDisabledEdit) && quote && editable && one;
    case pmcqDelete:
        return Right(hlrights::DeleteQuote) && !fCore.HasOption(hlopActionDisabledDelete) && quote && editable;
    case pmcqPreview:
    case pmcqPrintQuote:
        return Right(hlrights::PricesVisible) && (Right(hlrights::ViewQuotes) || Right(hlrights::PrintQuotes)) &&
               quote && (command == pmcqPreview ? one : selected >= 1);
    case pmcqPrint:
        return (Right(hlrights::ViewQuotes) || Right(hlrights::NewQuote) || edit) && !fCore.Nodes().Empty();
    case pmcqMarkProcessing:
        return stateCommand && state != 4;
    case pmcqMarkSent:
        return stateCommand && state != 0;
    case pmcqMarkAccepted:
        return stateCommand && (state == 0 || state == 2 || state == 4);
    case pmcqMarkDeclined:
    case pmcqMarkFinished:
        return stateCommand && (state == 0 || state == 1);
    case pmcqEditClient: {
        const THLDocListRec* row = FocusedRow();
        return Right(hlrights::ViewClients) && !fCore.HasOption(hlopActionDisabledEdit) && editable && row &&
               row->Nodetype == ntdlClient && Named(row->client_nr);
    }
    case pmcqConvertToInvoice:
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
    case pmcqCollapseAll:
        return HLAreNodesExpanded(fCore.Nodes());
    case pmcqExpandAll:
        return fCore.Nodes().All().size() >= 2 && HLHasExpandableNodes(fCore.Nodes());
    default:
        return true;
    }
}

std::string THLQuoteListCommands::GroupByCaption() const {
    if (fBinding.Filter.GroupBy == hlgbqNone) return "Gruppierung";
    return "G:" + fBinding.GroupByText();
}

void THLQuoteListCommands::Register() {
    THLListCommands& table = fCore.Commands;
    table.clear();
    const auto command = [&](int id, const std::string& text, const std::string& hint, int image, std::uint8_t places,
                             const std::string& shortcut = std::string()) -> THLListCommand* {
        THLListCommand c;
        c.Id = id;
        c.Text = text;
        c.Hint = hint;
        c.ImageIndex = image;
        c.Places = places;
        c.Shortcut = shortcut;
        c.Configurable = places != hlcpNone;
        c.Enabled = [this, id](const TqdHLListCore&) { return CheckEnabled(id); };
        c.Run = [this, id](TqdHLListCore&, const std::string& data) { ExecutePopupmenuCommand(id, data); };
        table.push_back(std::move(c));
        return &table.back();
    };
    const auto dropDown = [&](int id, const std::string& text, const std::string& hint, int image,
                              std::uint8_t places) {
        THLListCommand* c = command(id, text, hint, image, places);
        c->Style = hlcsDropDown;
        c->Menu = [this, id](const TqdHLListCore&) { return DropDownMenu(id); };
        c->Run = nullptr; // the button drops its menu
        return c;
    };
    const auto always = [](bool on) { return [on](const TqdHLListCore&) { return on; }; };
    const bool editable = Editable();
    const bool edit = Right(hlrights::EditQuote);
    if (Facts.ShowDateFilter) {
        THLListCommand* dates =
            dropDown(pmcqFilterDateOpenPopupmenu, "Datumsfilter", "Filter auf Datumsbereich", 16, hlcpFilterToolbar);
        dates->Enabled = nullptr;
        dates->Image = [this](const TqdHLListCore&) { return HLFilterDateImage(FilterDate); };
    }
    if (Facts.ShowFilterStatus) {
        THLListCommand* state = dropDown(pmcqFilterStatusOpenPopupmenu, "Statusfilter", "Nach Angebotsstatus filtern",
                                         35, hlcpFilterToolbar);
        state->Enabled = nullptr;
        state->Image = [this](const TqdHLListCore&) { return fBinding.Filter.FilterQuoteState == hlqfsAll ? 35 : 110; };
    }
    THLListCommand* group =
        dropDown(pmcqGroupByOpenPopupmenu, "&Gruppierung", "Gruppierung ändern", 65, hlcpFilterToolbar);
    group->Enabled = nullptr;
    group->Caption = [this](const TqdHLListCore&) { return GroupByCaption(); };
    group->Image = [this](const TqdHLListCore&) { return fBinding.Filter.GroupBy == hlgbqNone ? 65 : 106; };
    table.push_back(HLCommandSeparator(hlcpFilterToolbar));
    const auto childrenShown = [](const TqdHLListCore& core) { return HLHasExpandableNodes(core.Nodes()); };
    command(pmcqCollapseAll, "Zu", "Alles zuklappen", 66, hlcpMainToolbar)->Visible = childrenShown;
    command(pmcqExpandAll, "Auf", "Alles aufklappen", 67, hlcpMainToolbar)->Visible = childrenShown;
    table.push_back(HLCommandSeparator());
    THLListCommand* exports = dropDown(pmcqExportOpenPopupmenu, "Export", "Exportieren in Datei", 44, hlcpMainToolbar);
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
    // The keys of the context menu's duplicate and reminder entries.
    command(pmcqDuplicate, "Angebot duplizieren", "Angebot duplizieren", 43, hlcpNone, "Ctrl+D");
    command(pmcqReminderAdd, "Erinnerung hinzufügen", "Erinnerung hinzufügen", 149, hlcpNone, "Ctrl+R");
    command(pmcqPrint, "Liste &drucken", "Angebotsliste drucken", 3, hlcpMainToolbar, "Ctrl+P")->Visible =
        always(Right(hlrights::ViewQuotes) || Right(hlrights::NewQuote) || edit);
    table.push_back(HLCommandSeparator());
    if (Facts.ShowRefresh) {
        command(pmcqRefresh, "Aktualisieren", "Aktualisieren", 186, hlcpMainToolbar);
        table.push_back(HLCommandSeparator());
    } else {
        command(pmcqRefresh, std::string(), std::string(), -1, hlcpNone);
    }
    if (editable) {
        command(pmcqEdit, "&Bearbeiten", "Angebot bearbeiten", 2, hlcpMainToolbar, "Return")->Visible =
            always(edit || Right(hlrights::NewQuote) || Right(hlrights::ViewQuotes));
        command(pmcqDelete, "&Löschen", "Angebot löschen", 1, hlcpMainToolbar, "Del")->Visible =
            always(Right(hlrights::DeleteQuote));
        dropDown(pmcqNewOpenPopupmenu, "&Neues Angebot", std::string(), 0, hlcpMainToolbar)->Visible =
            always(Right(hlrights::NewQuote));
    }
    command(pmcqNew, std::string(), std::string(), -1, hlcpNone, "Ins");
    for (int id : {pmcqEditClient, pmcqMarkProcessing, pmcqMarkSent, pmcqMarkFinished, pmcqConvertToProject,
                   pmcqExportToCSV, pmcqExportToXML, pmcqExportToExcel})
        command(id, std::string(), std::string(), -1, hlcpNone);
    for (int id = pmcqGroupByNone; id <= pmcqGroupByUserdef; ++id)
        command(id, std::string(), std::string(), -1, hlcpNone)->Enabled = nullptr;
    for (int id = pmcqFilterDateAll; id <= pmcqFilterDateUserdefined; ++id)
        command(id, std::string(), std::string(), -1, hlcpNone)->Enabled = nullptr;
    for (int id = pmcqFilterStatusShowAll; id <= pmcqFilterStatusProcessing; ++id)
        command(id, std::string(), std::string(), -1, hlcpNone)->Enabled = nullptr;
}

THLMenuItem THLQuoteListCommands::Item(const std::string& caption, int command, int image) const {
    THLMenuItem item = HLMenuItem(caption, command, std::string(), false, 0, image);
    item.Enabled = CheckEnabled(command);
    return item;
}

THLMenuItems THLQuoteListCommands::DropDownMenu(int command) const {
    THLMenuItems items;
    const THLQuoteListFilter& f = fBinding.Filter;
    const bool captions = fCore.Toolbars.MainCaptions;
    switch (command) {
    case pmcqNewOpenPopupmenu:
        items.push_back(Item("&Neues Angebot", pmcqNew, 0));
        if (Services.NewQuoteFromProject) items.push_back(Item("Neu aus Projekt", pmcqNewFromProject, 0));
        break;
    case pmcqExportOpenPopupmenu:
        if (!captions) HLMenuInsertTitle(items, "Exportieren");
        items.push_back(Item("Textdatei (.csv)", pmcqExportToCSV, 7));
        items.push_back(Item("XML-Datei (.xml)", pmcqExportToXML, 69));
        if (Facts.UseExcel) items.push_back(Item("Excel (.xls)", pmcqExportToExcel, 70));
        break;
    case pmcqFilterDateOpenPopupmenu:
        if (!captions) HLMenuInsertTitle(items, "Datumsfilter");
        for (THLMenuItem& item : HLDocListDateMenu(FilterDate, Facts.ShowDateFilterUserdefined, pmcqFilterDateAll))
            items.push_back(std::move(item));
        break;
    case pmcqFilterStatusOpenPopupmenu:
        if (!captions) HLMenuInsertTitle(items, "Filter nach Status");
        for (const auto& s : kStates) {
            if (s.SeparatorBefore) items.push_back(HLMenuSeparator());
            items.push_back(HLMenuItem(s.Caption, s.Command, std::string(),
                                       f.FilterQuoteState == kStateOfCommand[s.Command - pmcqFilterStatusShowAll], 1));
        }
        break;
    case pmcqGroupByOpenPopupmenu: {
        if (!captions) HLMenuInsertTitle(items, "&Gruppierung");
        const auto add = [&](const char* caption, int id, int grouping) {
            items.push_back(HLMenuItem(caption, id, std::string(), f.GroupBy == grouping, 2));
        };
        add("&Keine", pmcqGroupByNone, hlgbqNone);
        items.push_back(HLMenuSeparator());
        if (Facts.ClientsModule) add("Kunde", pmcqGroupByClient, hlgbqClient);
        add("Monat geschrieben", pmcqGroupByMonthQuote, hlgbqMonthQuote);
        add("Status", pmcqGroupByState, hlgbqState);
        bool fields = false;
        for (int k = 0; k < 10; ++k) {
            if (f.UserFieldNames[k].empty() || fBinding.UserFieldHidden[k]) continue;
            if (!fields) items.push_back(HLMenuSeparator());
            fields = true;
            items.push_back(HLMenuItem(f.UserFieldNames[k], pmcqGroupByUserdef, std::to_string(k + 1),
                                       f.GroupBy == hlgbqUserdef1 + k, 2));
        }
        break;
    }
    default:
        break;
    }
    return items;
}

std::optional<THLMenuItems> THLQuoteListCommands::ContextMenu(const TqdHLListCore&, int) const {
    THLMenuItems items;
    const THLDocListRec* row = FocusedRow();
    const THLDocListRec* quote = FocusedQuote();
    const bool editable = Editable();
    const bool edit = Right(hlrights::EditQuote);
    const auto add = [&](THLMenuItems& into, const std::string& caption, int command, int image, bool visible) {
        THLMenuItem item = Item(caption, command, image);
        item.Visible = visible && editable;
        into.push_back(std::move(item));
        return &into.back();
    };
    if (row && row->Nodetype == ntdlClient) {
        add(items, "Kunde öffnen", pmcqEditClient, 2, Right(hlrights::ViewClients))->Default = true;
        items.push_back(HLMenuSeparator());
    }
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
    items.push_back(HLMenuSeparator());
    THLMenuItem excel = Item("Export nach Excel", pmcqExportToExcel, 70);
    excel.Visible = Right(hlrights::ViewQuotes) && Right(hlrights::ExportData) &&
                    !fCore.HasOption(hlopActionDisabledExport) && Facts.UseExcel;
    items.push_back(std::move(excel));
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

bool THLQuoteListCommands::PrintOne(const std::string& nr, bool preview) {
    const THLDocListRec* row = nullptr;
    if (const THLTreeNode* node = fCore.Nodes().Find(nr)) row = THLQuoteListBinding::RecordOf(*node);
    std::string stored;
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
    if (nrs.size() > 1 &&
        !HLShowQuestionOnForm(Services.Owner,
                              "Wollen Sie wirklich die " + std::to_string(nrs.size()) + " Angebote drucken?",
                              "Angebote drucken", std::string(), 0, "icoPrinter"))
        return false;
    bool all = true;
    for (const std::string& nr : nrs) all = PrintOne(nr, false) && all;
    fCore.Read(fCore.FocusedKey());
    return all;
}

bool THLQuoteListCommands::EditTemplate() {
    if (!Services.Output || !CheckEnabled(pmcqEditTemplate)) return false;
    return HLEditListPrintTemplate(
        fEditingTemplate, [this] { fCore.DisplayStatus(); }, fSys.quote_template,
        [this](THLInvoicePrintOptions& o) { return PrintQuoteReport(std::string(), o, *Services.Output); });
}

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
        TDateTime day = Date();
        if (!Services.InputDate || !Services.InputDate(accepted ? "Angebot angenommen" : "Angebot abgelehnt",
                                                       accepted ? "Angenommen am" : "Abgelehnt am", day))
            return false;
        const bool done = HLSetQuoteStateInDB(fConnection, nr, accepted ? 1 : 2, day);
        if (accepted && HLShowQuestionOnForm(Services.Owner, "Wollen Sie eine Auftragsbestätigung drucken?",
                                             "Auftragsbestätigung drucken", "{309B62E0-6D05-4C23-9F31-6AE1270FE37D}"))
            OrderConfirmation(nr);
        return done;
    }
    default:
        return false;
    }
}

void THLQuoteListCommands::ExecutePopupmenuCommand(int command, const std::string& data) {
    const THLDocListRec* focused = FocusedQuote();
    const std::string nr = focused ? focused->nr : std::string();
    const THLDocListRec* row = FocusedRow();
    bool reread = false;
    switch (command) {
    case pmcqNew:
        ExecuteAction(THLListAction::New, std::string());
        break;
    case pmcqNewFromProject:
        if (CheckEnabled(command) && Services.NewQuoteFromProject) {
            const std::string made = Services.NewQuoteFromProject(fBinding.Filter.MasterClient_Nr);
            if (!made.empty()) fCore.Read(made);
        }
        break;
    case pmcqEdit:
        ExecuteAction(THLListAction::Edit, nr);
        break;
    case pmcqDelete:
        ExecuteAction(THLListAction::Delete, nr);
        break;
    case pmcqPreview:
        if (CheckEnabled(command) && Services.Output) PrintOne(nr, true);
        break;
    case pmcqPrintQuote:
        if (CheckEnabled(command)) PrintSelected();
        break;
    case pmcqPrint:
        Print(nr, true);
        break;
    case pmcqMarkProcessing:
    case pmcqMarkSent:
    case pmcqMarkAccepted:
    case pmcqMarkDeclined:
    case pmcqMarkFinished:
        reread = CheckEnabled(command) && StateChange(command, nr);
        break;
    case pmcqEditClient:
        reread = CheckEnabled(command) && Services.EditClient && row && Services.EditClient(row->client_nr);
        break;
    case pmcqConvertToInvoice:
        reread = CheckEnabled(command) && Services.NewInvoiceFromQuote && Services.NewInvoiceFromQuote(nr);
        break;
    case pmcqEditTemplate:
        EditTemplate();
        break;
    case pmcqPrintOrderConfirmation:
        if (CheckEnabled(command)) OrderConfirmation(nr);
        break;
    case pmcqDuplicate:
        if (CheckEnabled(command)) DuplicateQuote();
        break;
    case pmcqConvertToProject:
        if (CheckEnabled(command)) ConvertToProject();
        break;
    case pmcqReminderAdd:
        if (CheckEnabled(command) && Services.AddReminder && focused)
            Services.AddReminder(nr, focused->name.empty() ? focused->number : focused->number + " - " + focused->name);
        break;
    case pmcqRefresh:
        reread = true;
        break;
    case pmcqExportToCSV:
    case pmcqExportToXML:
    case pmcqExportToExcel: {
        std::string file;
        const THLExportmode mode = command == pmcqExportToCSV ? exCSV : command == pmcqExportToXML ? exXML : exExcel;
        if (CheckEnabled(command) && ExportToFile(mode, file)) {
            if (Services.OpenFile)
                Services.OpenFile(file);
            else
                ShellOpen(file);
        }
        break;
    }
    case pmcqCollapseAll:
        fCore.FullCollapse();
        fCore.DisplayStatus();
        break;
    case pmcqExpandAll:
        fCore.FullExpand();
        fCore.DisplayStatus();
        break;
    case pmcqGroupByNone:
    case pmcqGroupByMonthQuote:
    case pmcqGroupByClient:
    case pmcqGroupByState:
        fBinding.Filter.GroupBy = command == pmcqGroupByNone         ? hlgbqNone
                                  : command == pmcqGroupByMonthQuote ? hlgbqMonthQuote
                                  : command == pmcqGroupByClient     ? hlgbqClient
                                                                     : hlgbqState;
        reread = true;
        break;
    case pmcqGroupByUserdef: {
        const int field = std::atoi(data.c_str());
        if (field >= 1 && field <= 10) {
            fBinding.Filter.GroupBy = hlgbqState + field;
            reread = true;
        }
        break;
    }
    default:
        if (command >= pmcqFilterDateAll && command <= pmcqFilterDateUserdefined) {
            FilterDate = HLDocListDateOfCommand(command - pmcqFilterDateAll);
            if (FilterDate == hlfdDateAll)
                fBinding.Filter.FilterDateFrom = fBinding.Filter.FilterDateTill = 0;
            else if (FilterDate != hlfdDateUserdefined)
                HLGetFilterDateRange(FilterDate, fBinding.Filter.FilterDateFrom, fBinding.Filter.FilterDateTill);
            reread = true;
        } else if (command >= pmcqFilterStatusShowAll && command <= pmcqFilterStatusProcessing) {
            fBinding.Filter.FilterQuoteState = kStateOfCommand[command - pmcqFilterStatusShowAll];
            reread = true;
        }
        break;
    }
    if (reread) fCore.Read(nr);
}

bool THLQuoteListCommands::ExportToFile(THLExportmode mode, std::string& fileName) {
    if (!fCore.IsInitialized()) return false;
    std::vector<std::string> nrs;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (node->Kind == THLDocListBinding::KindDocument && !node->Key.empty()) nrs.push_back(node->Key);
    THLInvoiceExportSettings settings;
    settings.ClientsModule = Facts.ClientsModule;
    settings.PricesVisible = Right(hlrights::PricesVisible);
    settings.TreeGuid = fCore.TreeGUID();
    const auto options = Services.ExportOptions ? Services.ExportOptions : [this](THLExportOptions& o) {
        return ShowExportOptions(Services.Owner, o, fCore.TreeGUID());
    };
    return HLQuoteExportToFile(fConnection, nrs, mode, fileName, settings, options, Services.Owner);
}

bool THLQuoteListCommands::ExecuteAction(THLListAction action, const std::string& guid) {
    switch (action) {
    case THLListAction::New: {
        if (!CheckEnabled(pmcqNew) || !Services.NewQuote) return false;
        std::string client = fBinding.Filter.MasterClient_Nr;
        std::string project = Named(fBinding.Filter.MasterProject_Nr) ? fBinding.Filter.MasterProject_Nr
                                                                      : fBinding.Filter.MasterParentProject_Nr;
        if (const THLDocListRec* row = FocusedRow()) {
            if (Named(row->client_nr)) client = row->client_nr;
            if (Named(row->project_nr)) project = row->project_nr;
        }
        const std::string made = Services.NewQuote(client, project);
        if (!made.empty()) fCore.Read(made);
        return !made.empty();
    }
    case THLListAction::Edit: {
        if (!CheckEnabled(pmcqEdit) || !Services.EditQuote) return false;
        const THLDocListRec* focused = FocusedQuote();
        const std::string nr = !guid.empty() ? guid : (focused ? focused->nr : std::string());
        if (nr.empty()) return false;
        const bool saved = Services.EditQuote(nr);
        if (saved) fCore.Read(nr);
        return saved;
    }
    case THLListAction::Delete:
        if (CheckEnabled(pmcqDelete)) DeleteSelected(true);
        return false;
    default:
        return false;
    }
}

bool THLQuoteListCommands::DoubleClick(const THLTreeNode& node) {
    if (node.Kind != THLDocListBinding::KindDocument) return true;
    ExecuteAction(THLListAction::Edit, node.Key);
    return true;
}

THLInvoiceListPrintArgs THLQuoteListCommands::PrintArgs() const {
    THLInvoiceListPrintArgs a;
    const THLQuoteListFilter& f = fBinding.Filter;
    a.Title = "Angebote";
    a.GroupBy = f.GroupBy;
    a.UserFieldNames = f.UserFieldNames;
    HLFillDocListPrintHeader(a, fCore.Columns(), fSys.Printtemplate, fConnection, f.MasterClient_Nr, f.MasterProject_Nr,
                             f.MasterParentProject_Nr, FilterDate, f.FilterDateFrom, f.FilterDateTill);
    return a;
}

std::vector<THLDocListRec> THLQuoteListCommands::PrintQuotes() const {
    std::vector<THLDocListRec> quotes;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const THLDocListRec* r = THLQuoteListBinding::RecordOf(*node); r && r->Nodetype == ntdlDocument)
            quotes.push_back(*r);
    return quotes;
}

bool THLQuoteListCommands::Print(const std::string&, bool) {
    if (!Services.Print) return false;
    return Services.Print(PrintArgs(), fBinding.Filter.FilterQuoteState, PrintQuotes());
}

bool THLQuoteListCommands::DeleteSelected(bool ask) {
    const std::vector<const THLTreeNode*> rows = SelectedQuotes();
    if (rows.empty()) return false;
    const THLDocListRec* focused = FocusedQuote();
    const THLDocListRec* first = focused ? focused : THLQuoteListBinding::RecordOf(*rows.front());
    const std::string question =
        HLDeleteQuotesQuestion(static_cast<int>(rows.size()), first ? first->number : "", first ? first->name : "");
    if (ask && !HLShowQuestionOnForm(Services.Owner, question, "Angebot löschen", std::string(), 0, "icoDelete"))
        return false;
    std::vector<std::string> nrs;
    for (const THLTreeNode* node : rows) nrs.push_back(node->Key);
    if (!HLDeleteQuotesInDB(fConnection, nrs, fUser.UserNr)) return false;
    const THLTreeNode* next = nullptr;
    for (const std::string& nr : nrs)
        if (const THLTreeNode* node = fCore.Nodes().Find(nr)) next = fCore.RemoveNodeAndFocusNext(*node);
    fBinding.Resum(fCore);
    if (next && fCore.Nodes().Find(next->Key) == next) {
        fCore.ClearSelection(true);
        fCore.SetFocusedKey(next->Key);
        fCore.SetNodeState(*next, true, true);
    }
    for (const std::string& nr : nrs) {
        if (Services.ItemChanged)
            Services.ItemChanged(hlitQuote, hlicsDelete, nr);
        else
            HLItemChanged(hlitQuote, hlicsDelete, nr);
    }
    fCore.DisplayStatus();
    return true;
}

void THLQuoteListCommands::ItemChanged(THLItemType type, THLItemChangedState& state, const std::string& nr,
                                       const std::string&, const THLItemChangedReceiver* self) {
    if (type != hlitQuote || self == this || state == hlicsHandled || !fCore.IsInitialized()) return;
    switch (state) {
    case hlicsDelete:
        if (const THLTreeNode* node = fCore.Nodes().Find(nr)) {
            fCore.RemoveNodeAndFocusNext(*node);
            fBinding.Resum(fCore);
        }
        break;
    case hlicsDisplayStatus:
        fCore.DisplayStatus();
        break;
    case hlicsRereadList:
        fCore.Read();
        break;
    default:
        fCore.Read(state == hlicsUpdateAndKeepSelection ? fCore.FocusedKey() : nr);
        break;
    }
}

std::string THLQuoteListCommands::DuplicateQuote() {
    const THLDocListRec* focused = FocusedQuote();
    if (!focused) return std::string();
    const std::string copy = CopyQuote(fConnection, fUser, fSys, focused->nr);
    if (copy.empty()) return copy;
    fCore.ClearSelection(true);
    fCore.Read(copy);
    if (const THLTreeNode* node = fCore.Nodes().Find(copy)) {
        fCore.SetNodeState(*node, true, true);
        fCore.SetFocusedKey(copy);
    }
    if (Services.ItemChanged)
        Services.ItemChanged(hlitQuote, hlicsNew, copy);
    else
        HLItemChanged(hlitQuote, hlicsNew, copy);
    return copy;
}

std::string THLQuoteListCommands::ConvertToProject() {
    const THLDocListRec* focused = FocusedQuote();
    if (!focused) return std::string();
    const THLOpsContext ops{fConnection, fUser, fSys, Services.Owner};
    const std::string project = CreateProjectFromQuote(ops, focused->nr, std::string());
    if (project.empty()) return project;
    if (Services.EditProject) Services.EditProject(project);
    const auto announce = [this](THLItemChangedState state, const std::string& nr) {
        if (Services.ItemChanged)
            Services.ItemChanged(hlitProject, state, nr);
        else
            HLItemChanged(hlitProject, state, nr);
    };
    announce(hlicsRereadList, project);
    announce(hlicsUpdateAndSelect, project);
    return project;
}

void THLQuoteListCommands::ReadUserparams() {
    const TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore();
    if (!store) return;
    const std::string section = HLTreeBaseSection(fCore.TreeGUID());
    THLQuoteListFilter& f = fBinding.Filter;
    f.GroupBy = static_cast<int>(std::clamp<std::int64_t>(store->ReadInteger(section, "GroupBy", 0), 0, 13));
    const std::int64_t state = store->ReadInteger(section, "FilterStatus", 0);
    f.FilterQuoteState =
        state >= 0 && state <= hlqfsProcessing ? static_cast<TqdHLTreeQuoteFilterState>(state) : hlqfsAll;
    const std::int64_t field = store->ReadInteger(section, "FilterDatefield", 0);
    f.FilterDatefield = field >= 0 && field <= static_cast<int>(TqdHLTreeQuoteFilterDatefield::hlfdfAccepted)
                            ? static_cast<TqdHLTreeQuoteFilterDatefield>(field)
                            : TqdHLTreeQuoteFilterDatefield::hlfdfCreated;
    const std::int64_t date = store->ReadInteger(section, "FilterDate", 0);
    FilterDate = date >= 0 && date <= hlfdDateUserdefined ? static_cast<TqdHLTreeFilterDate>(date) : hlfdDateAll;
    if (FilterDate == hlfdDateUserdefined) {
        f.FilterDateFrom = store->ReadUserParam(section, "FilterDateFrom", Variant(f.FilterDateFrom)).AsDateTime();
        f.FilterDateTill = store->ReadUserParam(section, "FilterDateTill", Variant(f.FilterDateTill)).AsDateTime();
    } else if (FilterDate == hlfdDateAll) {
        f.FilterDateFrom = f.FilterDateTill = 0;
    } else {
        HLGetFilterDateRange(FilterDate, f.FilterDateFrom, f.FilterDateTill);
    }
}

void THLQuoteListCommands::WriteUserparams() {
    TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore();
    if (!store) return;
    const std::string section = HLTreeBaseSection(fCore.TreeGUID());
    const THLQuoteListFilter& f = fBinding.Filter;
    store->WriteUserParam(section, "GroupBy", Variant(f.GroupBy));
    store->WriteUserParam(section, "FilterDateField", Variant(static_cast<int>(f.FilterDatefield)));
    store->WriteUserParam(section, "FilterStatus", Variant(static_cast<int>(f.FilterQuoteState)));
    store->WriteUserParam(section, "FilterDate", Variant(static_cast<int>(FilterDate)));
    const bool own = FilterDate == hlfdDateUserdefined;
    store->WriteUserParam(section, "FilterDateFrom", Variant(own ? f.FilterDateFrom : 0.0));
    store->WriteUserParam(section, "FilterDateTill", Variant(own ? f.FilterDateTill : 0.0));
}

} // namespace hl
