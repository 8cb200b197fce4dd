#include "screens/invoices/HLInvoiceListCommands.h"

#include "core/HLFuncsTimeFormats.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsCopies.h"
#include "model/HLFuncsNotifications.h"
#include "screens/invoices/HLInvoiceDelete.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"
#include "ui/lists/HLFuncsTreeSettings.h"

#include <algorithm>

namespace hl {

namespace {

bool Named(const std::string& nr) {
    return !nr.empty() && nr != HLEmptyGuid;
}

// The status menu in its order, with the separator after "Alle anzeigen".
constexpr struct {
    TqdHLTreeInvoiceFilterState State;
    const char* Caption;
} kStates[] = {
    {hlisAll, "Alle anzeigen"},
    {hlisUnpayed, "Offene"},
    {hlisDue, "Fällige"},
    {hlisWithoutInvoiceReminder, "Fällig, ohne Zahlungserinnerung"},
    {hlisPayed, "Bezahlte"},
    {hlisUnprinted, "Nicht gedruckte"},
    {hlisPrinted, "Gedruckte"},
    {hlisCanceled, "Stornierte"},
    {hlisInvoiceReminder, "Angemahnte"},
};

int StateCommand(TqdHLTreeInvoiceFilterState state) {
    return pmciFilterStatusShowAll + static_cast<int>(state);
}

constexpr TqdHLTreeInvoiceGroupBy kGroupings[] = {hlgbivNone, hlgbivMonthInvoice, hlgbivClient, hlgbivMonthDue,
                                                  hlgbivMonthPaid}; // by command pmciGroupByNone ...

} // namespace

THLInvoiceListCommands::THLInvoiceListCommands(TqdHLListCore& core, THLInvoiceListBinding& binding,
                                               const THLUserContext& user, THLADConnection& connection,
                                               const TSysConfiguration& sys)
    : fCore(core), fBinding(binding), fUser(user), fConnection(connection), fSys(sys) {
    fEvents += core.SetCommandHandler(this);
    core.Toolbars.HasFilter = true;
    core.VisibilityRights.All = hlrights::SeeInvoicesOfCompany;
    core.VisibilityRights.Workgroup = hlrights::SeeInvoicesOfAssignedWorkgroups;
    fBinding.PricesVisible = Right(hlrights::PricesVisible);
    Register();
    fEvents += core.UserparamsRead.Connect([this] { ReadUserparams(); });
    fEvents += core.UserparamsWriting.Connect([this] { WriteUserparams(); });
}

THLInvoiceListCommands::~THLInvoiceListCommands() = default;

bool THLInvoiceListCommands::Right(const char* right) const {
    return fUser.HoldsRight(right);
}

bool THLInvoiceListCommands::Editable() const {
    return !fCore.ReadOnly;
}

const THLDocListRec* THLInvoiceListCommands::FocusedRow() const {
    return THLDocListBinding::FocusedRecord(fCore);
}

const THLDocListRec* THLInvoiceListCommands::FocusedInvoice() const {
    return THLDocListBinding::FocusedDocument(fCore);
}

std::vector<const THLTreeNode*> THLInvoiceListCommands::SelectedInvoices() const {
    return THLDocListBinding::SelectedDocuments(fCore);
}

bool THLInvoiceListCommands::CheckEnabled(int command) const {
    const THLDocListRec* invoice = FocusedInvoice();
    const bool one = SelectedInvoices().size() == 1;
    const bool editable = Editable();
    const bool prices = Right(hlrights::PricesVisible);
    const bool edit = Right(hlrights::EditInvoice);
    const bool paid = invoice && invoice->date_payed != 0;
    const bool cancelled = invoice && invoice->date_canceled != 0;
    if (const std::optional<bool> output = OutputEnabled(command)) return *output;
    switch (command) {
    case pmciNew:
    case pmciNewOpenPopupmenu:
    case pmciNewFromDateRange:
    case pmciNewFromProjectItems:
    case pmciNewPartialInvoice:
        return prices && Right(hlrights::NewInvoice) && !fCore.HasOption(hlopActionDisabledNew) && editable &&
               (!fBinding.Filter.MasterClient_Nr.empty() || fBinding.Filter.DisplayDataWithoutMaster);
    case pmciEdit:
        return (edit || Right(hlrights::ViewInvoices)) && !fCore.HasOption(hlopActionDisabledEdit) && invoice &&
               editable && one;
    case pmciDelete:
        return Right(hlrights::DeleteInvoice) && !fCore.HasOption(hlopActionDisabledDelete) && invoice && editable;
    case pmciMarkPayed:
        return edit && invoice && editable && !paid && one;
    case pmciMarkNotPayed:
        return edit && invoice && editable && paid && one;
    case pmciDuplicate:
        return Right(hlrights::NewInvoice) && invoice && editable && one;
    case pmciReminderAdd:
        return Right(hlrights::NewReminder) && invoice && editable && one;
    case pmciSendInvoiceReminder:
        return prices && invoice && editable && one && !paid && invoice->date_due != 0 &&
               DateOf(Date()) >= DateOf(invoice->date_due);
    case pmciEditClient: {
        const THLDocListRec* row = FocusedRow();
        return Right(hlrights::ViewClients) && !fCore.HasOption(hlopActionDisabledEdit) && editable && row &&
               row->Nodetype == ntdlClient && Named(row->client_nr);
    }
    case pmciCancelInvoice:
        return edit && invoice && editable && !paid && one && !cancelled;
    case pmciUncancelInvoice:
        return edit && invoice && editable && one && cancelled;
    case pmciChangeComment:
        return edit && invoice && editable;
    case pmciPrint:
        return Right(hlrights::ViewInvoices) && !fCore.Nodes().Empty();
    case pmciCollapseAll:
        return HLAreNodesExpanded(fCore.Nodes());
    case pmciExpandAll:
        return fCore.Nodes().All().size() >= 2 && HLHasExpandableNodes(fCore.Nodes());
    default:
        return true;
    }
}

std::string THLInvoiceListCommands::GroupByCaption() const {
    if (fBinding.Filter.GroupBy == hlgbivNone) return "Gruppierung";
    return "G:" + fBinding.GroupByText();
}

void THLInvoiceListCommands::SetFilterDate(TqdHLTreeFilterDate filter) {
    FilterDate = filter;
    if (filter == hlfdDateAll) {
        fBinding.Filter.FilterDateFrom = fBinding.Filter.FilterDateTill = 0;
    } else if (filter != hlfdDateUserdefined) {
        HLGetFilterDateRange(filter, fBinding.Filter.FilterDateFrom, fBinding.Filter.FilterDateTill);
    }
}

void THLInvoiceListCommands::Register() {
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
    const bool editable = Editable();
    if (Facts.ShowDateFilter) {
        THLListCommand* dates =
            dropDown(pmciFilterDateOpenPopupmenu, "Datumsfilter", "Filter auf Datumsbereich", 16, hlcpFilterToolbar);
        dates->Enabled = nullptr;
        dates->Image = [this](const TqdHLListCore&) { return HLFilterDateImage(FilterDate); };
    }
    if (Facts.ShowFilterStatus) {
        THLListCommand* state = dropDown(pmciFilterStatusOpenPopupmenu, "Statusfilter", "Nach Rechnungsstatus filtern",
                                         35, hlcpFilterToolbar);
        state->Enabled = nullptr;
        state->Image = [this](const TqdHLListCore&) {
            return fBinding.Filter.FilterInvoiceState == hlisAll ? 35 : 110;
        };
    }
    THLListCommand* group =
        dropDown(pmciGroupByOpenPopupmenu, "&Gruppierung", "Gruppierung ändern", 65, hlcpFilterToolbar);
    group->Enabled = nullptr;
    group->Caption = [this](const TqdHLListCore&) { return GroupByCaption(); };
    group->Image = [this](const TqdHLListCore&) { return fBinding.Filter.GroupBy == hlgbivNone ? 65 : 106; };
    table.push_back(HLCommandSeparator(hlcpFilterToolbar));
    const auto childrenShown = [](const TqdHLListCore& core) { return HLHasExpandableNodes(core.Nodes()); };
    command(pmciCollapseAll, "Zu", "Alles zuklappen", 66, hlcpMainToolbar)->Visible = childrenShown;
    command(pmciExpandAll, "Auf", "Alles aufklappen", 67, hlcpMainToolbar)->Visible = childrenShown;
    table.push_back(HLCommandSeparator());
    RegisterOutput(true);
    if (Right(hlrights::EditInvoice) || Right(hlrights::NewInvoice)) {
        const auto payable = [this](bool paid) {
            return [this, paid](const TqdHLListCore& core) {
                const THLDocListRec* row = FocusedInvoice();
                return Right(hlrights::EditInvoice) && !core.HasOption(hlopActionDisabledEdit) && Editable() && row &&
                       (row->date_payed != 0) == paid;
            };
        };
        command(pmciMarkPayed, "Als Bezahlt markieren", "Rechnung als \"bezahlt\" markieren", 23, hlcpMainToolbar)
            ->Visible = payable(false);
        command(pmciMarkNotPayed, "Als \"nicht bezahlt\" markieren", "Rechnung als \"nicht bezahlt\" markieren", 266,
                hlcpMainToolbar)
            ->Visible = payable(true);
    }
    RegisterOutput(false);
    if (Facts.ShowRefresh) {
        command(pmciRefresh, "Aktualisieren", "Aktualisieren", 186, hlcpMainToolbar);
        table.push_back(HLCommandSeparator());
    } else {
        command(pmciRefresh, std::string(), std::string(), -1, hlcpNone);
    }
    // The keys of the context menu's duplicate and reminder entries.
    command(pmciDuplicate, "Rechnung duplizieren", "Rechnung duplizieren", 43, hlcpNone, "Ctrl+D");
    command(pmciReminderAdd, "Erinnerung hinzufügen", "Erinnerung hinzufügen", 149, hlcpNone, "Ctrl+R");
    command(pmciPrint, "Liste &drucken", "Rechnungsliste drucken", 3, hlcpMainToolbar, "Ctrl+P")->Visible =
        [this](const TqdHLListCore& core) {
            return Right(hlrights::ViewInvoices) && !core.HasOption(hlopActionDisabledPrint);
        };
    if (editable) {
        command(pmciEdit, "&Bearbeiten", "Rechnung bearbeiten", 2, hlcpMainToolbar, "Return")->Visible =
            [this](const TqdHLListCore&) { return Right(hlrights::EditInvoice) || Right(hlrights::ViewInvoices); };
        command(pmciDelete, "&Löschen", "Rechnung löschen", 1, hlcpMainToolbar, "Del")->Visible =
            [this](const TqdHLListCore&) { return Right(hlrights::DeleteInvoice); };
        THLListCommand* add =
            dropDown(pmciNewOpenPopupmenu, "&Neue Rechnung", "Neue Rechnung erstellen", 0, hlcpMainToolbar);
        add->Visible = [this](const TqdHLListCore&) { return Right(hlrights::NewInvoice); };
    }
    // The commands of the menus, without buttons.
    for (int id : {pmciNew, pmciNewFromDateRange, pmciNewFromProjectItems})
        command(id, std::string(), std::string(), -1, hlcpNone, id == pmciNew ? "Ins" : "");
    for (int id : {pmciEditClient, pmciCancelInvoice, pmciUncancelInvoice, pmciChangeComment})
        command(id, std::string(), std::string(), -1, hlcpNone);
    for (int id = pmciGroupByNone; id <= pmciGroupByUserdef; ++id)
        command(id, std::string(), std::string(), -1, hlcpNone)->Enabled = nullptr;
    for (int id = pmciFilterDateAll; id <= pmciFilterDateUserdefined; ++id)
        command(id, std::string(), std::string(), -1, hlcpNone)->Enabled = nullptr;
    for (int id = pmciFilterStatusShowAll; id <= pmciFilterStatusWithoutInvoicereminder; ++id)
        command(id, std::string(), std::string(), -1, hlcpNone)->Enabled = nullptr;
}

THLMenuItem THLInvoiceListCommands::Item(const std::string& caption, int command, int image) const {
    THLMenuItem item = HLMenuItem(caption, command, std::string(), false, 0, image);
    item.Enabled = CheckEnabled(command);
    return item;
}

THLMenuItems THLInvoiceListCommands::DropDownMenu(int command) const {
    THLMenuItems items;
    const THLInvoiceListFilter& f = fBinding.Filter;
    const bool captions = fCore.Toolbars.MainCaptions;
    switch (command) {
    case pmciExportOpenPopupmenu:
        return ExportMenu();
    case pmciNewOpenPopupmenu:
        items.push_back(Item("&Neue Rechnung", pmciNew, 0));
        if (Services.NewInvoiceFrom && fSys.ModuleActiveProjectItems)
            items.push_back(Item("Neu aus offenen Projektleistungposten", pmciNewFromProjectItems, 38));
        if (Services.NewInvoiceFrom) items.push_back(Item("Neu aus Abrechnungszeitraum", pmciNewFromDateRange, 74));
        break;
    case pmciFilterDateOpenPopupmenu:
        if (!captions) HLMenuInsertTitle(items, "Datumsfilter");
        for (THLMenuItem& item : HLDocListDateMenu(FilterDate, Facts.ShowDateFilterUserdefined, pmciFilterDateAll))
            items.push_back(std::move(item));
        break;
    case pmciFilterStatusOpenPopupmenu:
        if (!captions) HLMenuInsertTitle(items, "Filter nach Status");
        for (const auto& s : kStates) {
            items.push_back(
                HLMenuItem(s.Caption, StateCommand(s.State), std::string(), f.FilterInvoiceState == s.State, 1));
            if (s.State == hlisAll) items.push_back(HLMenuSeparator());
        }
        break;
    case pmciGroupByOpenPopupmenu: {
        if (!captions) HLMenuInsertTitle(items, "&Gruppierung");
        const auto add = [&](const char* caption, int id) {
            items.push_back(HLMenuItem(caption, id, std::string(), f.GroupBy == kGroupings[id - pmciGroupByNone], 2));
        };
        add("&Keine", pmciGroupByNone);
        items.push_back(HLMenuSeparator());
        if (Facts.ClientsModule) add("Kunde", pmciGroupByClient);
        add("Monat geschrieben", pmciGroupByMonthInvoice);
        add("Monat fällig", pmciGroupByMonthDue);
        add("Monat bezahlt", pmciGroupByMonthPaid);
        bool fields = false;
        for (int k = 0; k < 10; ++k) {
            if (f.UserFieldNames[k].empty() || fBinding.UserFieldHidden[k]) continue;
            if (!fields) items.push_back(HLMenuSeparator());
            fields = true;
            items.push_back(HLMenuItem(f.UserFieldNames[k], pmciGroupByUserdef, std::to_string(k + 1),
                                       f.GroupBy == hlgbivUserdef1 + k, 2));
        }
        break;
    }
    default:
        break;
    }
    return items;
}

std::optional<THLMenuItems> THLInvoiceListCommands::ContextMenu(const TqdHLListCore&, int) const {
    THLMenuItems items;
    const THLDocListRec* row = FocusedRow();
    const THLDocListRec* invoice = FocusedInvoice();
    const bool editable = Editable();
    const auto add = [&](const std::string& caption, int command, int image, bool visible) {
        THLMenuItem item = Item(caption, command, image);
        item.Visible = visible;
        items.push_back(std::move(item));
        return &items.back();
    };
    if (row && row->Nodetype == ntdlClient) {
        add("Kunde öffnen", pmciEditClient, 2, editable && Right(hlrights::ViewClients))->Default = true;
        items.push_back(HLMenuSeparator());
    }
    if (invoice) {
        add("&Bearbeiten", pmciEdit, 2, editable && (Right(hlrights::EditInvoice) || Right(hlrights::ViewInvoices)))
            ->Default = true;
        if (editable) OutputMenu(items);
        items.push_back(HLMenuSeparator());
    }
    add("&Neue Rechnung\t\t" + HLShortcutText("Ins"), pmciNew, 0, editable && Right(hlrights::NewInvoice));
    if (invoice) {
        const bool edit = editable && Right(hlrights::EditInvoice);
        add("&Löschen\t\t\t" + HLShortcutText("Del"), pmciDelete, 1, editable && Right(hlrights::DeleteInvoice));
        items.push_back(HLMenuSeparator());
        if (invoice->date_payed != 0)
            add("Als \"nicht bezahlt\" markieren", pmciMarkNotPayed, 266, edit);
        else
            add("Als Bezahlt markieren", pmciMarkPayed, 23, edit);
        add("Zahlungserinnerung verschicken", pmciSendInvoiceReminder, 24,
            edit && CheckEnabled(pmciSendInvoiceReminder));
        add("Stornieren", pmciCancelInvoice, 12, edit && invoice->date_canceled == 0);
        add("Stornierung aufheben", pmciUncancelInvoice, 12, edit && invoice->date_canceled != 0);
        add("Interne Notiz ändern", pmciChangeComment, 48, edit);
        items.push_back(HLMenuSeparator());
        add("Erinnerung hinzufügen\t" + HLShortcutText("Ctrl+R"), pmciReminderAdd, 149,
            editable && Right(hlrights::NewReminder) && fSys.ModuleActiveReminders);
        add("Rechnung duplizieren\t" + HLShortcutText("Ctrl+D"), pmciDuplicate, 43,
            editable && Right(hlrights::NewInvoice));
    }
    if (!fCore.Toolbars.HasMain && Facts.ShowFilterStatus) {
        items.push_back(HLMenuSeparator());
        THLMenuItem sub = HLMenuItem("Statusfilter", -1, std::string(), false, 0, 35);
        sub.Items = DropDownMenu(pmciFilterStatusOpenPopupmenu);
        if (!sub.Items.empty() && !fCore.Toolbars.MainCaptions)
            sub.Items.erase(sub.Items.begin(), sub.Items.begin() + 2);
        items.push_back(std::move(sub));
    }
    items.push_back(HLMenuSeparator());
    add("Export nach Excel", pmciExportToExcel, 70,
        Right(hlrights::ViewInvoices) && Right(hlrights::ExportData) && !fCore.HasOption(hlopActionDisabledExport) &&
            Facts.UseExcel);
    items.push_back(HLMenuSeparator());
    add("Liste &drucken\t\t" + HLShortcutText("Ctrl+P"), pmciPrint, 3,
        Right(hlrights::ViewInvoices) && !fCore.HasOption(hlopActionDisabledPrint));
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

void THLInvoiceListCommands::Broadcast(THLItemChangedState state, const std::string& nr) const {
    if (Services.ItemChanged)
        Services.ItemChanged(hlitInvoice, state, nr);
    else
        HLItemChanged(hlitInvoice, state, nr);
}

void THLInvoiceListCommands::ExecutePopupmenuCommand(int command, const std::string& data) {
    const THLDocListRec* focused = FocusedInvoice();
    const std::string nr = focused ? focused->nr : std::string();
    const THLDocListRec* row = FocusedRow();
    const std::string clientNr = row && Named(row->client_nr) ? row->client_nr : fBinding.Filter.MasterClient_Nr;
    const std::string projectNr = row ? row->project_nr : std::string();
    const TDateTime grandtotalDate = Date();
    const THLOpsContext ops{fConnection, fUser, fSys, Services.Owner};
    bool reread = false;
    std::string select = nr;
    switch (command) {
    case pmciNew:
        ExecuteAction(THLListAction::New, std::string());
        break;
    case pmciEdit:
        ExecuteAction(THLListAction::Edit, nr);
        break;
    case pmciDelete:
        ExecuteAction(THLListAction::Delete, nr);
        break;
    case pmciNewFromDateRange:
    case pmciNewFromProjectItems:
        if (CheckEnabled(command) && Services.NewInvoiceFrom) {
            select = Services.NewInvoiceFrom(command, clientNr, projectNr);
            reread = !select.empty();
        }
        break;
    case pmciMarkPayed:
        reread =
            focused && CheckEnabled(command) && SetInvoicePaymentReceived(ops, nr, grandtotalDate, focused->grandtotal);
        break;
    case pmciMarkNotPayed:
        reread = focused && CheckEnabled(command) && ClearInvoicePayment(ops, nr);
        break;
    case pmciDuplicate:
        if (focused && CheckEnabled(command)) {
            const std::string copy = CopyInvoice(fConnection, fUser, fSys, nr);
            if (!copy.empty()) {
                fCore.ClearSelection(true);
                fCore.Read(copy);
                if (const THLTreeNode* node = fCore.Nodes().Find(copy)) {
                    fCore.SetNodeState(*node, true, true);
                    fCore.SetFocusedKey(copy);
                }
                Broadcast(hlicsNew, copy);
            }
        }
        break;
    case pmciReminderAdd:
        if (focused && CheckEnabled(command) && Services.AddReminder)
            Services.AddReminder(nr, focused->name.empty() ? focused->number : focused->number + " - " + focused->name);
        break;
    case pmciSendInvoiceReminder:
        reread = focused && CheckEnabled(command) && Services.NewPaymentReminder && Services.NewPaymentReminder(nr);
        break;
    case pmciCancelInvoice:
        reread = focused && CheckEnabled(command) && CancelInvoice(ops, nr, true);
        break;
    case pmciUncancelInvoice:
        reread = focused && CheckEnabled(command) && UncancelInvoice(ops, nr, true);
        break;
    case pmciChangeComment:
        if (focused && CheckEnabled(command) && Services.InputComment)
            if (const std::optional<std::string> text = Services.InputComment(focused->nodecomment))
                reread = SetInvoiceComment(ops, nr, *text);
        break;
    case pmciEditClient:
        reread = CheckEnabled(command) && Services.EditClient && row && Services.EditClient(row->client_nr);
        break;
    case pmciRefresh:
        reread = true;
        break;
    case pmciPrint:
        if (CheckEnabled(command)) Print(nr, true);
        break;
    case pmciPreview:
        Preview();
        break;
    case pmciEditTemplate:
        EditTemplate();
        break;
    case pmciPrintInvoice:
    case pmciSendByEmail:
    case pmciSendToDATEV:
        OutputSelected(command);
        break;
    case pmciExportToCSV:
    case pmciExportToXML:
    case pmciExportToExcel: {
        std::string file;
        const THLExportmode mode = command == pmciExportToCSV ? exCSV : command == pmciExportToXML ? exXML : exExcel;
        if (CheckEnabled(command) && ExportToFile(mode, file)) {
            if (Services.OpenFile)
                Services.OpenFile(file);
            else
                ShellOpen(file);
        }
        break;
    }
    case pmciCollapseAll:
        fCore.FullCollapse();
        fCore.DisplayStatus();
        break;
    case pmciExpandAll:
        fCore.FullExpand();
        fCore.DisplayStatus();
        break;
    case pmciGroupByNone:
    case pmciGroupByClient:
    case pmciGroupByMonthInvoice:
    case pmciGroupByMonthDue:
    case pmciGroupByMonthPaid:
        fBinding.Filter.GroupBy = kGroupings[command - pmciGroupByNone];
        reread = true;
        break;
    case pmciGroupByUserdef: {
        const int field = std::atoi(data.c_str());
        if (field >= 1 && field <= 10) {
            fBinding.Filter.GroupBy = hlgbivUserdef1 + field - 1;
            reread = true;
        }
        break;
    }
    default:
        if (command >= pmciFilterDateAll && command <= pmciFilterDateUserdefined) {
            const TqdHLTreeFilterDate filter = HLDocListDateOfCommand(command - pmciFilterDateAll);
            if (filter == hlfdDateUserdefined) {
                TDateTime from = fBinding.Filter.FilterDateFrom, till = fBinding.Filter.FilterDateTill;
                if (!Services.InputDateRange || !Services.InputDateRange(from, till)) break;
                fBinding.Filter.FilterDateFrom = from;
                fBinding.Filter.FilterDateTill = till;
            }
            SetFilterDate(filter);
            reread = true;
        } else if (command >= pmciFilterStatusShowAll && command <= pmciFilterStatusWithoutInvoicereminder) {
            fBinding.Filter.FilterInvoiceState =
                static_cast<TqdHLTreeInvoiceFilterState>(command - pmciFilterStatusShowAll);
            reread = true;
        }
        break;
    }
    if (reread) fCore.Read(select);
}

bool THLInvoiceListCommands::ExecuteAction(THLListAction action, const std::string& guid) {
    switch (action) {
    case THLListAction::New: {
        if (!CheckEnabled(pmciNew) || !Services.NewInvoice) return false;
        std::string client = fBinding.Filter.MasterClient_Nr;
        std::string project = fBinding.Filter.MasterProject_Nr;
        if (!Named(project) && Named(fBinding.Filter.MasterParentProject_Nr))
            project = fBinding.Filter.MasterParentProject_Nr;
        if (const THLDocListRec* row = FocusedRow()) {
            if (Named(row->client_nr)) client = row->client_nr;
            if (Named(row->project_nr)) project = row->project_nr;
        }
        const std::string made = Services.NewInvoice(client, project);
        fCore.Read(made);
        return true;
    }
    case THLListAction::Edit: {
        if (!CheckEnabled(pmciEdit)) return false;
        const THLDocListRec* focused = FocusedInvoice();
        const std::string nr = !guid.empty() ? guid : (focused ? focused->nr : std::string());
        if (nr.empty() || !Services.EditInvoice) return false;
        const bool saved = Services.EditInvoice(nr);
        if (saved) fCore.Read(nr);
        return saved;
    }
    case THLListAction::Delete:
        if (!CheckEnabled(pmciDelete)) return false;
        DeleteSelected(true);
        return false;
    }
    return false;
}

bool THLInvoiceListCommands::DoubleClick(const THLTreeNode& node) {
    if (node.Kind != THLInvoiceListBinding::KindInvoice) return true; // a group opens, nothing else
    ExecuteAction(THLListAction::Edit, node.Key);
    return true;
}

void HLFillDocListPrintHeader(THLInvoiceListPrintArgs& a, const THLTreeColumns& columns,
                              const std::string& templateName, THLADConnection& connection, const std::string& clientNr,
                              const std::string& projectNr, const std::string& parentProjectNr,
                              TqdHLTreeFilterDate filterDate, TDateTime from, TDateTime till) {
    for (int c : HLColumnsInHeaderOrder(columns))
        if (columns[c].Visible) a.VisibleColumns.push_back(c);
    a.TemplateName = templateName;
    const std::string project = Named(parentProjectNr) ? parentProjectNr : projectNr;
    if (Named(project)) {
        a.ProjectName = HLGetProjectnameOnly(project, false, &connection);
        THLDBParams p;
        p.Add("p", Variant(project));
        const std::string client = HLDBOpenSQLFieldValue<std::string>(
            &connection,
            "select c.client_nr from clients c, projects p where p.project_nr = :p and c.client_nr = p.client_nr", p,
            std::string(), std::string(), false);
        if (Named(client)) a.ClientName = HLGetClientname(client, false, &connection);
    } else if (Named(clientNr)) {
        a.ClientName = HLGetClientname(clientNr, false, &connection);
    }
    if (from != 0 || till != 0)
        a.DateRange = BuildDaterangeText(false, HLFRDateRangeModeOf(filterDate), true, from, till);
}

THLInvoiceListPrintArgs THLInvoiceListCommands::PrintArgs() const {
    THLInvoiceListPrintArgs a;
    const THLInvoiceListFilter& f = fBinding.Filter;
    a.GroupBy = f.GroupBy;
    a.FilterInvoiceState = f.FilterInvoiceState;
    a.UserFieldNames = f.UserFieldNames;
    HLFillDocListPrintHeader(a, fCore.Columns(), fSys.Printtemplate, fConnection, f.MasterClient_Nr, f.MasterProject_Nr,
                             f.MasterParentProject_Nr, FilterDate, f.FilterDateFrom, f.FilterDateTill);
    return a;
}

std::vector<THLDocListRec> THLInvoiceListCommands::PrintInvoices() const {
    std::vector<THLDocListRec> invoices;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const THLDocListRec* r = THLInvoiceListBinding::RecordOf(*node); r && r->Nodetype == ntdlDocument)
            invoices.push_back(*r);
    return invoices;
}

bool THLInvoiceListCommands::Print(const std::string&, bool) {
    if (!Services.Print) return false;
    return Services.Print(PrintArgs(), PrintInvoices());
}

bool THLInvoiceListCommands::DeleteSelected(bool ask) {
    const std::vector<const THLTreeNode*> rows = SelectedInvoices();
    if (rows.empty()) return false;
    const THLDocListRec* focused = FocusedInvoice();
    const THLDocListRec* first = focused ? focused : THLInvoiceListBinding::RecordOf(*rows.front());
    const std::string question =
        HLDeleteInvoicesQuestion(static_cast<int>(rows.size()), first ? first->number : "", first ? first->name : "");
    if (ask && !HLShowQuestionOnForm(Services.Owner, question, "Rechnung löschen", std::string(), 0, "icoDelete"))
        return false;
    std::vector<std::string> nrs;
    for (const THLTreeNode* node : rows) nrs.push_back(node->Key);
    if (!HLDeleteInvoicesInDB(fConnection, nrs, fUser.UserNr)) return false;
    const THLTreeNode* next = nullptr;
    for (const std::string& nr : nrs)
        if (const THLTreeNode* node = fCore.Nodes().Find(nr)) next = fCore.RemoveNodeAndFocusNext(*node);
    fBinding.Resum(fCore);
    // The row after the last one deleted, unless the sums took it.
    if (next && fCore.Nodes().Find(next->Key) == next) {
        fCore.ClearSelection(true);
        fCore.SetFocusedKey(next->Key);
        fCore.SetNodeState(*next, true, true);
    }
    for (const std::string& nr : nrs) Broadcast(hlicsDelete, nr);
    fCore.DisplayStatus();
    return true;
}

void THLInvoiceListCommands::ItemChanged(THLItemType type, THLItemChangedState& state, const std::string& nr,
                                         const std::string&, const THLItemChangedReceiver* self) {
    if (type != hlitInvoice || self == this || state == hlicsHandled || !fCore.IsInitialized()) return;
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
    case hlicsGoto:
        fCore.ClearSelection(true);
        if (const THLTreeNode* node = fCore.Nodes().Find(nr)) {
            fCore.ExpandParents(node);
            fCore.SetFocusedKey(nr);
            fCore.SetNodeState(*node, true, true);
        }
        break;
    case hlicsRereadList:
        fCore.Read();
        break;
    default:
        // A changed or new invoice: the list read again, keeping the selection unless it asks for the invoice.
        fCore.Read(state == hlicsUpdateAndKeepSelection ? fCore.FocusedKey() : nr);
        break;
    }
}

void THLInvoiceListCommands::ReadUserparams() {
    const TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore();
    if (!store) return;
    const std::string section = HLTreeBaseSection(fCore.TreeGUID());
    THLInvoiceListFilter& f = fBinding.Filter;
    f.GroupBy = static_cast<int>(std::clamp<std::int64_t>(store->ReadInteger(section, "GroupBy", 0), 0, 14));
    const std::int64_t state = store->ReadInteger(section, "FilterInvoiceState", 0);
    f.FilterInvoiceState =
        state >= 0 && state <= hlisUserdef ? static_cast<TqdHLTreeInvoiceFilterState>(state) : hlisAll;
    const std::int64_t field = store->ReadInteger(section, "FilterDatefield", 0);
    f.FilterDatefield =
        field >= 0 && field <= hlfdfPayed ? static_cast<TqdHLTreeInvoiceFilterDatefield>(field) : hlfdfCreated;
    const std::int64_t date = store->ReadInteger(section, "FilterDate", 0);
    const auto filter = date >= 0 && date <= hlfdDateUserdefined ? static_cast<TqdHLTreeFilterDate>(date) : hlfdDateAll;
    if (filter == hlfdDateUserdefined) {
        f.FilterDateFrom = store->ReadUserParam(section, "FilterDateFrom", Variant(f.FilterDateFrom)).AsDateTime();
        f.FilterDateTill = store->ReadUserParam(section, "FilterDateTill", Variant(f.FilterDateTill)).AsDateTime();
    }
    SetFilterDate(filter);
}

void THLInvoiceListCommands::WriteUserparams() {
    TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore();
    if (!store) return;
    const std::string section = HLTreeBaseSection(fCore.TreeGUID());
    const THLInvoiceListFilter& f = fBinding.Filter;
    store->WriteUserParam(section, "GroupBy", Variant(f.GroupBy));
    store->WriteUserParam(section, "FilterInvoiceState", Variant(static_cast<int>(f.FilterInvoiceState)));
    store->WriteUserParam(section, "FilterDatefield", Variant(static_cast<int>(f.FilterDatefield)));
    store->WriteUserParam(section, "FilterDate", Variant(static_cast<int>(FilterDate)));
    const bool own = FilterDate == hlfdDateUserdefined;
    store->WriteUserParam(section, "FilterDateFrom", Variant(own ? f.FilterDateFrom : 0.0));
    store->WriteUserParam(section, "FilterDateTill", Variant(own ? f.FilterDateTill : 0.0));
}

} // namespace hl
