/*
 * Registers the invoice list's commands, decides when they are enabled or visible, builds their
 * menus and runs them. kInvoices gives the shared document list code the command ids, rights,
 * filter states and the delete and copy functions for invoices. Single-invoice changes work on the
 * focused invoice, and many of them also ask that exactly one is selected. RunOwnCommand asks
 * CheckEnabled again before it changes an invoice, so a menu entry or shortcut meets the same
 * rules as a button. Visibility is mostly looser than enabling, so an entry can be shown and still
 * be refused.
 */
#include "screens/invoices/HLInvoiceListCommands.h"

#include "core/HLFuncsTimeFormats.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsCopies.h"
#include "model/HLFuncsNotifications.h"
#include "model/invoices/HLInvoiceTotals.h"
#include "screens/invoices/HLInvoiceDelete.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"
#include "ui/lists/HLFuncsTreeSettings.h"

#include <algorithm>

namespace hl {

namespace {

// HLEmptyGuid counts as no key, just like an empty string, so both lead to the fallback client in
// RunOwnCommand.
bool Named(const std::string& nr) {
    return !nr.empty() && nr != HLEmptyGuid;
}

constexpr THLDocListStatus kStates[] = {
    {pmciFilterStatusShowAll, hlisAll, "Alle anzeigen", false},
    {pmciFilterStatusUnpayed, hlisUnpayed, "Offene", true},
    {pmciFilterStatusDue, hlisDue, "Fällige", false},
    {pmciFilterStatusWithoutInvoicereminder, hlisWithoutInvoiceReminder, "Fällig, ohne Zahlungserinnerung", false},
    {pmciFilterStatusPayed, hlisPayed, "Bezahlte", false},
    {pmciFilterStatusUnprinted, hlisUnprinted, "Nicht gedruckte", false},
    {pmciFilterStatusPrinted, hlisPrinted, "Gedruckte", false},
    {pmciFilterStatusCanceled, hlisCanceled, "Stornierte", false},
    {pmciFilterStatusInvoicereminder, hlisInvoiceReminder, "Angemahnte", false},
};

constexpr THLDocListGrouping kGroupings[] = {
    {pmciGroupByNone, hlgbivNone, "&Keine", false},
    {pmciGroupByClient, hlgbivClient, "Kunde", true},
    {pmciGroupByMonthInvoice, hlgbivMonthInvoice, "Monat geschrieben", false},
    {pmciGroupByMonthDue, hlgbivMonthDue, "Monat fällig", false},
    {pmciGroupByMonthPaid, hlgbivMonthPaid, "Monat bezahlt", false},
};

// Designated initialisers have to follow the member order of THLDocListKind, and a member left out
// keeps its default. The user-defined groupings are given as a range, hlgbivUserdef1 to
// hlgbivUserdef1 + 9, which makes ten values without rows in kGroupings. Copy captures nothing and
// gets the connection, user and configuration as arguments, so this one constant can serve every
// list.
const THLDocListKind kInvoices{
    .Item = hlitInvoice,
    .SeeAllRight = hlrights::SeeInvoicesOfCompany,
    .SeeWorkgroupRight = hlrights::SeeInvoicesOfAssignedWorkgroups,
    .ViewRight = hlrights::ViewInvoices,
    .New = pmciNew,
    .Edit = pmciEdit,
    .Delete = pmciDelete,
    .Refresh = pmciRefresh,
    .CollapseAll = pmciCollapseAll,
    .ExpandAll = pmciExpandAll,
    .EditClient = pmciEditClient,
    .EditTemplate = pmciEditTemplate,
    .Duplicate = pmciDuplicate,
    .ReminderAdd = pmciReminderAdd,
    .ExportMenu = pmciExportOpenPopupmenu,
    .ExportToCSV = pmciExportToCSV,
    .ExportToXML = pmciExportToXML,
    .ExportToExcel = pmciExportToExcel,
    .GroupByMenu = pmciGroupByOpenPopupmenu,
    .GroupByUserdef = pmciGroupByUserdef,
    .DateMenu = pmciFilterDateOpenPopupmenu,
    .DateAll = pmciFilterDateAll,
    .StatusMenu = pmciFilterStatusOpenPopupmenu,
    .Groupings = kGroupings,
    .GroupByUserdef1 = hlgbivUserdef1,
    .GroupByLast = hlgbivUserdef1 + 9,
    .States = kStates,
    .StateLast = hlisUserdef,
    .DatefieldLast = hlfdfPayed,
    .StatusHint = "Nach Rechnungsstatus filtern",
    .DeleteTitle = "Rechnung löschen",
    .StateKey = "FilterInvoiceState",
    .AsksDateRange = true,
    .AnswersGoto = true,
    .DeleteQuestion = HLDeleteInvoicesQuestion,
    .DeleteInDB = HLDeleteInvoicesInDB,
    .Copy = [](THLADConnection& c, const THLUserContext& user, const TSysConfiguration& sys,
               const std::string& nr) { return CopyInvoice(c, user, sys, nr); },
};

} // namespace

THLInvoiceListCommands::THLInvoiceListCommands(TqdHLListCore& core, THLInvoiceListBinding& binding,
                                               const THLUserContext& user, THLADConnection& connection,
                                               const TSysConfiguration& sys)
    : THLDocListCommandsOf(kInvoices, core, binding, user, connection, sys) {
    // Runs in the body because it uses fCore and the rights, which are set up once the base
    // constructor is done.
    Register();
}

THLInvoiceListCommands::~THLInvoiceListCommands() = default;

// The answer is built from the focused invoice, the selection count, the rights and the list's
// options, all read anew on each call. Without a focused invoice both paid and cancelled are
// false, so a case that tests !paid or !cancelled has to ask for the invoice as well.
bool THLInvoiceListCommands::CheckEnabled(int command) const {
    const THLDocListRec* invoice = FocusedInvoice();
    const bool one = SelectedInvoices().size() == 1;
    const bool editable = Editable();
    const bool prices = Right(hlrights::PricesVisible);
    const bool edit = Right(hlrights::EditInvoice);
    const bool paid = invoice && invoice->date_payed != 0;
    const bool cancelled = invoice && invoice->date_canceled != 0;
    // The output and shared rules go first, and an answer from them is final even when it is
    // false. Only an empty optional, meaning the command is not theirs, lets the switch decide.
    if (const std::optional<bool> output = OutputEnabled(command)) return *output;
    if (const std::optional<bool> shared = SharedEnabled(command)) return *shared;
    switch (command) {
    case pmciNew:
    case pmciNewOpenPopupmenu:
    case pmciNewFromDateRange:
    case pmciNewFromProjectItems:
    case pmciNewPartialInvoice:
        // A list bound to a master client takes new invoices only when it also displays data
        // without a master; with no master client set this condition holds by itself.
        return prices && Right(hlrights::NewInvoice) && !fCore.HasOption(hlopActionDisabledNew) && editable &&
               (!fBinding.Filter.MasterClient_Nr.empty() || fBinding.Filter.DisplayDataWithoutMaster);
    case pmciEdit:
        return (edit || Right(hlrights::ViewInvoices)) && !fCore.HasOption(hlopActionDisabledEdit) && invoice &&
               editable && one;
    // Does not ask for a single selection, unlike editing, so several invoices can be deleted at
    // once.
    case pmciDelete:
        return Right(hlrights::DeleteInvoice) && !fCore.HasOption(hlopActionDisabledDelete) && invoice && editable;
    // An invoice paid in part has a payment date and counts as paid, so it has to be marked as not
    // paid before this is offered again.
    case pmciMarkPayed:
        return edit && invoice && editable && !paid && one;
    case pmciMarkNotPayed:
        return edit && invoice && editable && paid && one;
    case pmciDuplicate:
        return Right(hlrights::NewInvoice) && invoice && editable && one;
    case pmciReminderAdd:
        return Right(hlrights::NewReminder) && invoice && editable && one;
    // The due day itself counts: due on the 10th, the command is enabled from the 10th on,
    // whatever the time of day. The test for zero is needed because an invoice without a due date
    // would otherwise compare as long overdue.
    case pmciSendInvoiceReminder:
        return prices && invoice && editable && one && !paid && invoice->date_due != 0 &&
               DateOf(Date()) >= DateOf(invoice->date_due);
    // A paid invoice cannot be cancelled until its payment is taken back. Taking a cancellation
    // back does not look at the payment.
    case pmciCancelInvoice:
        return edit && invoice && editable && !paid && one && !cancelled;
    case pmciUncancelInvoice:
        return edit && invoice && editable && one && cancelled;
    case pmciChangeComment:
        return edit && invoice && editable;
    // Depends on the list having rows, not on a focused invoice, because the whole list is
    // printed.
    case pmciPrint:
        return Right(hlrights::ViewInvoices) && !fCore.Nodes().Empty();
    // A command that no rule above claims is enabled, so a new command with a precondition needs
    // its own case here.
    default:
        return true;
    }
}

void THLInvoiceListCommands::Register() {
    THLListCommands& table = fCore.Commands;
    // Emptied first so that registering again does not leave each command in the table twice.
    table.clear();
    const auto command = [this](int id, const std::string& text, const std::string& hint, int image,
                                std::uint8_t places, const std::string& shortcut = std::string()) {
        return AddCommand(id, text, hint, image, places, shortcut);
    };
    // Read once for the whole registration: in a list that is not editable the edit, delete and
    // new commands are not registered at all. The Visible functions, in contrast, ask for the
    // rights each time they are called.
    const bool editable = Editable();
    RegisterFilters();
    RegisterOutput(true);
    if (Right(hlrights::EditInvoice) || Right(hlrights::NewInvoice)) {
        // Makes the visibility test for both payment buttons. With an invoice focused, its payment
        // date matches either payable(false) or payable(true), so at most one of the two is shown;
        // with none focused both are hidden. The inner function copies paid because it is called
        // long after payable has returned.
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
    RegisterRefresh();
    RegisterKeyCommands("Rechnung duplizieren");
    // Stays outside the editable block, so a read-only list can still be printed.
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
            AddDropDown(pmciNewOpenPopupmenu, "&Neue Rechnung", "Neue Rechnung erstellen", 0, hlcpMainToolbar);
        add->Visible = [this](const TqdHLListCore&) { return Right(hlrights::NewInvoice); };
    }
    // The commands of the menus, without buttons.
    for (int id : {pmciNew, pmciNewFromDateRange, pmciNewFromProjectItems})
        command(id, std::string(), std::string(), -1, hlcpNone, id == pmciNew ? "Ins" : "");
    for (int id : {pmciEditClient, pmciCancelInvoice, pmciUncancelInvoice, pmciChangeComment})
        command(id, std::string(), std::string(), -1, hlcpNone);
    RegisterMenuCommands();
}

// Supplies the entries of the drop-down of new invoices; for other commands the result is empty.
// The two entries that start from existing data need Services.NewInvoiceFrom, and the one for
// project items also needs its module, so a list without that service offers just the plain new
// invoice.
THLMenuItems THLInvoiceListCommands::OwnMenu(int command) const {
    THLMenuItems items;
    if (command != pmciNewOpenPopupmenu) return items;
    items.push_back(Item("&Neue Rechnung", pmciNew, 0));
    if (Services.NewInvoiceFrom && fSys.ModuleActiveProjectItems)
        items.push_back(Item("Neu aus offenen Projektleistungposten", pmciNewFromProjectItems, 38));
    if (Services.NewInvoiceFrom) items.push_back(Item("Neu aus Abrechnungszeitraum", pmciNewFromDateRange, 74));
    return items;
}

std::optional<THLMenuItems> THLInvoiceListCommands::ContextMenu(const TqdHLListCore&, int) const {
    THLMenuItems items;
    const THLDocListRec* invoice = FocusedInvoice();
    const bool editable = Editable();
    // The returned pointer points into items and may dangle after the next push_back, so it has to
    // be used at once, as for the default entry below. Hidden entries are still added, with
    // Visible false.
    const auto add = [&](const std::string& caption, int command, int image, bool visible) {
        THLMenuItem item = Item(caption, command, image);
        item.Visible = visible;
        items.push_back(std::move(item));
        return &items.back();
    };
    ClientMenu(items);
    if (invoice) {
        // The right to view is enough here, since the same command also opens an invoice for users
        // who may not change it.
        add("&Bearbeiten", pmciEdit, 2, editable && (Right(hlrights::EditInvoice) || Right(hlrights::ViewInvoices)))
            ->Default = true;
        if (editable) OutputMenu(items);
        items.push_back(HLMenuSeparator());
    }
    // Shown to anyone with the right to create invoices; CheckEnabled also wants visible prices
    // and a fitting master client, and can still refuse it.
    add("&Neue Rechnung\t\t" + HLShortcutText("Ins"), pmciNew, 0, editable && Right(hlrights::NewInvoice));
    if (invoice) {
        const bool edit = editable && Right(hlrights::EditInvoice);
        add("&Löschen\t\t\t" + HLShortcutText("Del"), pmciDelete, 1, editable && Right(hlrights::DeleteInvoice));
        items.push_back(HLMenuSeparator());
        // Follows the payment date alone, so an invoice paid in part offers to be marked as not
        // paid.
        if (invoice->date_payed != 0)
            add("Als \"nicht bezahlt\" markieren", pmciMarkNotPayed, 266, edit);
        else
            add("Als Bezahlt markieren", pmciMarkPayed, 23, edit);
        // shown to who may edit; greyed until the invoice is due
        add("Zahlungserinnerung verschicken", pmciSendInvoiceReminder, 24, edit);
        // Both entries are added and the cancel date shows one of them. A paid invoice still shows
        // the first, which CheckEnabled then refuses.
        add("Stornieren", pmciCancelInvoice, 12, edit && invoice->date_canceled == 0);
        add("Stornierung aufheben", pmciUncancelInvoice, 12, edit && invoice->date_canceled != 0);
        add("Interne Notiz ändern", pmciChangeComment, 48, edit);
        items.push_back(HLMenuSeparator());
        add("Erinnerung hinzufügen\t" + HLShortcutText("Ctrl+R"), pmciReminderAdd, 149,
            editable && Right(hlrights::NewReminder) && fSys.ModuleActiveReminders);
        add("Rechnung duplizieren\t" + HLShortcutText("Ctrl+D"), pmciDuplicate, 43,
            editable && Right(hlrights::NewInvoice));
    }
    StatusSubMenu(items);
    ExcelMenu(items);
    items.push_back(HLMenuSeparator());
    add("Liste &drucken\t\t" + HLShortcutText("Ctrl+P"), pmciPrint, 3,
        Right(hlrights::ViewInvoices) && !fCore.HasOption(hlopActionDisabledPrint));
    // Each section adds its separators without knowing whether its neighbours added anything, so
    // doubled ones can only be removed here, once the menu is complete.
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

// Returns true when something was changed or created. Printing, previewing and output return false
// even when they went well. select is set only by the commands that create an invoice from
// existing data.
bool THLInvoiceListCommands::RunOwnCommand(int command, const std::string&, std::string& select) {
    const THLDocListRec* focused = FocusedInvoice();
    // The key is copied, so it no longer depends on the row once a command runs; it is empty when
    // no invoice is focused.
    const std::string nr = focused ? focused->nr : std::string();
    const THLDocListRec* row = FocusedRow();
    const THLOpsContext ops{fConnection, fUser, fSys, Services.Owner};
    switch (command) {
    case pmciNewFromDateRange:
    case pmciNewFromProjectItems: {
        if (!CheckEnabled(command) || !Services.NewInvoiceFrom) return false;
        // The focused row's client wins if it has one, else the list's master client is used,
        // which may be empty. With no row focused, the service gets the master client and an empty
        // project.
        const std::string clientNr = row && Named(row->client_nr) ? row->client_nr : fBinding.Filter.MasterClient_Nr;
        select = (*Services.NewInvoiceFrom)(command, clientNr, row ? row->project_nr : std::string());
        // An empty key from the service counts as nothing created.
        return !select.empty();
    }
    // The test of focused has to stay first: the arguments read the invoice's total, currency and
    // output type, and && keeps them from being evaluated when it is null. The payment is dated
    // today.
    case pmciMarkPayed:
        // paid in full is what the invoice asks (a franc QR bill its gross in 0.05)
        return focused && CheckEnabled(command) &&
               SetInvoicePaymentReceived(ops, nr, Date(),
                                         HLInvoiceAskedAmount(focused->grandtotal,
                                                              HLGetCurrencyText(focused->currency_lcid),
                                                              focused->invoiceoutputtype),
                                         focused->currency_lcid, Services.PaymentInputs);
    case pmciMarkNotPayed:
        return focused && CheckEnabled(command) && ClearInvoicePayment(ops, nr);
    case pmciSendInvoiceReminder:
        return focused && CheckEnabled(command) && Services.NewPaymentReminder(nr);
    case pmciCancelInvoice:
        return focused && CheckEnabled(command) && CancelInvoice(ops, nr, true);
    case pmciUncancelInvoice:
        return focused && CheckEnabled(command) && UncancelInvoice(ops, nr, true);
    case pmciChangeComment:
        // The dialog starts with the present note. No value means the input was given up and
        // nothing is written, while an empty text is a value and is stored. Only the focused
        // invoice is changed, even when several are selected.
        if (focused && CheckEnabled(command))
            if (const std::optional<std::string> text = Services.InputComment(focused->nodecomment))
                return SetInvoiceComment(ops, nr, *text);
        return false;
    case pmciPrint:
        if (CheckEnabled(command)) Print(nr, true);
        return false;
    case pmciPreview:
        Preview();
        return false;
    case pmciEditTemplate:
        EditTemplate();
        return false;
    case pmciPrintInvoice:
    case pmciSendByEmail:
    case pmciSendToDATEV:
        OutputSelected(command);
        return false;
    default:
        return false;
    }
}

// The shared part comes from DocPrintArgs; the invoice state is added because it belongs to the
// invoice filter.
THLInvoiceListPrintArgs THLInvoiceListCommands::PrintArgs() const {
    THLInvoiceListPrintArgs a = DocPrintArgs();
    a.FilterInvoiceState = fBinding.Filter.FilterInvoiceState;
    return a;
}

// Ignores both arguments: what is printed follows from the filter and PrintInvoices, so the key
// passed by the print command does not narrow the list.
bool THLInvoiceListCommands::Print(const std::string&, bool) {
    return Services.Print(PrintArgs(), PrintInvoices());
}

} // namespace hl
