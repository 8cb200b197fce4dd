// The invoice dialog's open time entries (the block of the client's or project's entries still to be billed above
// the lines, its sum-up and date menus, its take-over) and the invoice's own entries of the line grid's context
// menu (hide hours, billing period, the entries of an open-time row).
#include "screens/invoices/widgets/FormInvoiceEdit.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsTables.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/invoices/HLInvoiceItemsAdd.h"
#include "screens/prices/widgets/FormProjectItemEdit.h"
#include "screens/timestamps/widgets/FormTimestamps.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace hl {

namespace {

// Shows the client's or project's open times as a block of sums among the invoice lines and lets
// the user take them over. The choices fShowOpenTimes, fSumUpMode, fSumUpByUser and fOpenTimesDate
// are the shared state: each setter changes one and calls ReadOpenTimes, which queries the sums,
// puts them into fEdit.Items and refreshes list and buttons. TakeOverOpenTimes turns the block
// into invoice lines and switches the display off. BuildOpenTimeCommands must run first, as it
// reads the stored choices and creates the buttons and the context menu entries.
const char* const kSection = "TqdHLTreeInvoiceItems";

// One entry of the sum-up menu: its caption, the mode it sets and whether a separator follows. The
// table's order is the order in the menu.
struct TSumUpEntry {
    const char* Caption;
    TqdHLTreeReportingSumUpMode Mode;
    bool SeparatorAfter;
};

const TSumUpEntry kSumUpEntries[] = {
    {"Mitarbeiter", hlsurpUser, true},
    {"Kunde", hlsurpClient, false},
    {"Hauptprojekt", hlsurpMainProject, false},
    {"Projekt", hlsurpProject, false},
    {"Aufgabe", hlsurpTodo, true},
    {"Projekttyp", hlsurpProjecttype, true},
    {"Tätigkeit", hlsurpActivity, false},
    {"Preisgruppe", hlsurpPricegroup, true},
    {"Tagessummen", hlsurpDailySum, false},
    {"Kalenderwoche", hlsurpWeek, false},
    {"Monat", hlsurpMonth, true},
};

// One entry of the date menu, built like TSumUpEntry but with a date filter in place of the mode.
struct TDateEntry {
    const char* Caption;
    TqdHLTreeFilterDate Date;
    bool SeparatorAfter;
};

const TDateEntry kDateEntries[] = {
    {"Alle anzeigen", hlfdDateAll, true},       {"Heute", hlfdDateToday, false},
    {"Gestern", hlfdDateYesterday, false},      {"Diese Woche", hlfdDateThisWeek, false},
    {"Letzte Woche", hlfdDateLastWeek, false},  {"Dieser Monat", hlfdDateThisMonth, false},
    {"Letzter Monat", hlfdDateLastMonth, true}, {"Dieses Jahr", hlfdDateThisYear, false},
    {"Letztes Jahr", hlfdDateLastYear, false},
};

// Carries a report row over into the form HLSetOpenTimes takes. The values are passed on as read,
// without rounding or recalculation; a field added to THLOpenTimeSum has to be filled here as well
// to reach the block.
THLOpenTimeSum SumOf(const TReportItemRec& r) {
    THLOpenTimeSum s;
    s.ReportItemName = r.reportitemname; // the line text adds the user where the sums are by user
    s.UserName = r.username;
    s.User_Nr = r.user_nr;
    s.Client_Nr = r.client_nr;
    s.Project_Nr = r.project_nr;
    s.Todo_Nr = r.todo_nr;
    s.TotalMinutesNeeded = r.TotalMinutesNeeded;
    s.TotalPriceExtern = r.TotalPriceExtern;
    s.PricePerBillingUnit = r.PricePerBillingUnit;
    s.BillingUnit = r.BillingUnit;
    s.DateMin = r.daterange_min;
    s.DateMax = r.daterange_max;
    s.State = r.timestampstate;
    return s;
}

} // namespace

// Reads the stored choices, then builds the three buttons with their menus and the context menu
// entries.
void TfrmInvoiceEdit::BuildOpenTimeCommands() {
    TqdDocItemsPage& page = *fItemsPage;
    // The parameters hold the enum's number, so renumbering the enum would change the meaning of
    // choices already stored. With nothing stored, the sums are by project and user over all
    // dates.
    fSumUpMode = static_cast<TqdHLTreeReportingSumUpMode>(
        HLReadUserParam(kSection, "OpenTimesSumUpMode", Variant(static_cast<int>(hlsurpProject))).AsInteger());
    fSumUpByUser = HLReadUserParam(kSection, "OpenTimesSumUpByUser", Variant(true)).AsBoolean();
    fOpenTimesDate = static_cast<TqdHLTreeFilterDate>(
        HLReadUserParam(kSection, "OpenTimesDate", Variant(static_cast<int>(hlfdDateAll))).AsInteger());

    btnOpenTimesDate = new QToolButton(&page);
    btnOpenTimesDate->setObjectName("btnOpenTimesDate");
    btnOpenTimesDate->setText("Datum");
    btnOpenTimesDate->setToolTip("Datumsbereich für offene Zeiten");
    btnOpenTimesDate->setPopupMode(QToolButton::InstantPopup);
    auto* dates = new QMenu(btnOpenTimesDate);
    dates->setObjectName("mnuOpenTimesDate");
    auto* dateGroup = new QActionGroup(dates);
    for (const TDateEntry& e : kDateEntries) {
        QAction* a = dates->addAction(e.Caption);
        a->setCheckable(true);
        a->setActionGroup(dateGroup);
        a->setData(static_cast<int>(e.Date));
        // The date is copied into the lambda, as the handler runs long after the loop has ended.
        HLConnect(a, &QAction::triggered, this, [this, date = e.Date] { SetOpenTimesDate(date); });
        if (e.SeparatorAfter) dates->addSeparator();
    }
    // The marks are set from fOpenTimesDate at each opening, so the menu also agrees with a date
    // that was not chosen through it. Separators are not checkable and are left out.
    HLConnect(dates, &QMenu::aboutToShow, this, [this, dates] {
        for (QAction* a : dates->actions())
            if (a->isCheckable()) a->setChecked(a->data().toInt() == static_cast<int>(fOpenTimesDate));
    });
    btnOpenTimesDate->setMenu(dates);

    btnOpenTimesSumUp = new QToolButton(&page);
    btnOpenTimesSumUp->setObjectName("btnOpenTimesSumUp");
    btnOpenTimesSumUp->setText("Summierung");
    btnOpenTimesSumUp->setToolTip("Summierung der offenen Zeiten");
    btnOpenTimesSumUp->setPopupMode(QToolButton::InstantPopup);
    auto* sumUp = new QMenu(btnOpenTimesSumUp);
    sumUp->setObjectName("mnuOpenTimesSumUp");
    // The entries follow the modules and rights each time the menu opens.
    HLConnect(sumUp, &QMenu::aboutToShow, this, [this, sumUp] {
        // Emptied first, otherwise each opening would append the entries once more.
        sumUp->clear();
        auto* group = new QActionGroup(sumUp);
        for (const TSumUpEntry& e : kSumUpEntries) {
            // Modes without a condition below are shown to everybody. If the current mode is among
            // the hidden ones, no mode is ticked, while fSumUpMode keeps its value and is still
            // used for reading.
            bool shown = true;
            if (e.Mode == hlsurpClient)
                shown = fSettings.ModuleActiveClients && HLUserHasRightByRules(fUser, hlrights::ViewClients);
            if (e.Mode == hlsurpTodo)
                shown = fSettings.ModuleActiveTodo && HLUserHasRightByRules(fUser, hlrights::ViewTodos);
            if (e.Mode == hlsurpActivity) shown = HLUserHasRightByRules(fUser, hlrights::ViewActivities);
            if (e.Mode == hlsurpPricegroup) shown = HLPricetablesAllowed(fUser);
            if (shown) {
                QAction* a = sumUp->addAction(e.Caption);
                a->setCheckable(true);
                a->setActionGroup(group);
                a->setChecked(e.Mode == fSumUpMode);
                HLConnect(a, &QAction::triggered, this, [this, mode = e.Mode] { SetOpenTimesSumUpMode(mode); });
            }
            // Added even when the entry itself is hidden; QMenu by default collapses separators
            // that follow one another, so no double line appears.
            if (e.SeparatorAfter) sumUp->addSeparator();
        }
        // Stands outside the group because it combines with each mode: "Projekt" can be summed
        // with or without the user.
        QAction* byUser = sumUp->addAction("Mitarbeiter (Zusatz)");
        byUser->setObjectName("actSumUpByUser");
        byUser->setCheckable(true);
        byUser->setChecked(fSumUpByUser);
        HLConnect(byUser, &QAction::triggered, this, [this] { ToggleOpenTimesSumUpByUser(); });
    });
    btnOpenTimesSumUp->setMenu(sumUp);

    btnOpenTimes = new QToolButton(&page);
    btnOpenTimes->setObjectName("btnOpenTimes");
    btnOpenTimes->setText("Offene Zeiten");
    btnOpenTimes->setToolTip("Offene Zeiten einblenden");
    btnOpenTimes->setCheckable(true);
    // clicked comes from the user and not from setChecked, so UpdateOpenTimeCommands can set the
    // button's state without starting another read.
    HLConnect(btnOpenTimes, &QToolButton::clicked, this, [this](bool on) { SetShowOpenTimes(on); });
    for (QToolButton* b : {btnOpenTimesDate, btnOpenTimesSumUp, btnOpenTimes}) page.Bar->addWidget(b);

    // The invoice's own entries of the grid's context menu.
    const auto focusedRow = [this](const TqdHLListCore&) { return fItemsPage->Binding.FocusedRow(fItemsPage->Core); };
    // Gives the focused row's record if it belongs to the open-time block, and null for other rows
    // or without a focus. It serves as the condition for the block's two entries.
    const auto openTimeRow = [this](const TqdHLListCore& list) -> const TInvoiceItemRec* {
        const THLTreeNode* node = list.Nodes().Find(list.FocusedKey());
        if (!node || node->Kind != THLInvoiceItemListBinding::KindOpenTimes) return nullptr;
        return THLInvoiceItemListBinding::RecordOf(*node);
    };
    // Like every row entry of the grid, these are shown only on a writable list.
    const auto writable = [this](const TqdHLListCore&) { return !fItemsPage->Binding.Facts.ReadOnly; };
    THLListCommands own;
    // Appends one context menu entry and returns its index in own. The visibility passed in is
    // always combined with writable, so the callers give just their own condition. The list is
    // captured by reference, which holds because add is not used after this method.
    const auto add = [&own, writable](int id, const char* text, auto enabled, auto visible, auto run) {
        THLListCommand c = HLListCommand({}, id, text, "", -1, hlcpContextMenu);
        c.Configurable = false;
        c.Enabled = enabled;
        c.Visible = [writable, visible](const TqdHLListCore& list) { return writable(list) && visible(list); };
        c.Run = [run](TqdHLListCore&, const THLListCommand&, const std::string&) { run(); };
        own.push_back(std::move(c));
        return own.size() - 1;
    };
    // The ids count up from the first one left to the owner and must stay distinct. The list keeps
    // the order of the calls, so base + 4 comes before base + 3.
    const int base = TqdDocItemsPage::FirstOwnerCommand;
    own.push_back(HLCommandSeparator(hlcpContextMenu));
    const auto onOpenTime = [openTimeRow](const TqdHLListCore& list) { return openTimeRow(list) != nullptr; };
    // Needs the display switched on as well as an open-time row in focus, the same flag that
    // TakeOverOpenTimes checks again.
    add(
        base, "Offene Zeiten als Rechnungsposten einfügen", onOpenTime,
        [this, onOpenTime](const TqdHLListCore& list) { return fShowOpenTimes && onOpenTime(list); },
        [this] { TakeOverOpenTimes(); });
    add(base + 1, "Zeitstempel ansehen", onOpenTime, onOpenTime, [this] { ShowOpenTimeEntries(); });
    // The separator stays only when one of the line's entries below is shown.
    own.push_back(HLCommandSeparator(hlcpContextMenu));
    add(
        base + 2, "Abrechnungszeitraum bearbeiten", writable,
        [focusedRow](const TqdHLListCore& list) {
            const TInvoiceItemRec* r = focusedRow(list);
            return r && r->IsBillingPeriod();
        },
        [this] { EditBillingPeriod(); });
    add(
        base + 4, "Verknüpfte Projektleistung öffnen", writable,
        [focusedRow](const TqdHLListCore& list) {
            const TInvoiceItemRec* r = focusedRow(list);
            return r && HLIsSetNr(r->projectitem_nr);
        },
        [this] {
            // The row is looked up anew when the command runs, since the menu's condition was
            // evaluated earlier.
            TInvoiceItemRec* row = fItemsPage->Binding.FocusedRow(fItemsPage->Core);
            if (!row || !HLIsSetNr(row->projectitem_nr)) return;
            std::string nr = row->projectitem_nr;
            if (ShowProjectItemEdit(this, nr, row->project_nr, std::string(), row->client_nr, 0, 0, 0, false,
                                    &fConnection, &fUser, nullptr, &fSettings))
                fItemsPage->Binding.RowChanged(fItemsPage->Core, std::string(row->invoiceitem_nr));
        });
    // Offered for billing periods and for other rows with minutes from a date range. The index is
    // kept instead of a pointer, as a further push_back could move the commands.
    const std::size_t hide = add(
        base + 3, "Abzurechnende Stunden ausblenden", writable,
        [focusedRow](const TqdHLListCore& list) {
            const TInvoiceItemRec* r = focusedRow(list);
            return r && (r->IsBillingPeriod() || r->daterange_minutesneeded > 0);
        },
        [this] { ToggleHideHours(); });
    // The tick shows the current state of the focused row, which ToggleHideHours reverses. It must
    // be set before own is moved into the page.
    own[hide].Checked = [focusedRow](const TqdHLListCore& list) {
        const TInvoiceItemRec* r = focusedRow(list);
        return r && r->daterange_hidehours;
    };
    page.InsertOwnerCommands(std::move(own));
    // A double click on an open-time row shows its entries (on the other rows it edits their texts).
    page.Binding.OnDoubleClick = [this, lines = page.Binding.OnDoubleClick](const THLTreeNode& node) {
        if (node.Kind != THLInvoiceItemListBinding::KindOpenTimes) return lines(node);
        ShowOpenTimeEntries();
        return true;
    };
}

// Sets the three buttons from the right, the read-only flag and the display flag. On an editable
// invoice with the block hidden, the switch is enabled while sum-up and date are disabled; once it
// is shown all three are enabled; without the right none is.
void TfrmInvoiceEdit::UpdateOpenTimeCommands() {
    if (!btnOpenTimes) return;
    const bool mayEdit = HLUserHasRightByRules(fUser, hlrights::EditInvoice) && !fItemsPage->Binding.Facts.ReadOnly;
    // After a take-over the block's buttons are gone until the lines are read again.
    for (QToolButton* b : {btnOpenTimes, btnOpenTimesSumUp, btnOpenTimesDate}) b->setVisible(!fOpenTimesAdded);
    btnOpenTimes->setEnabled(mayEdit);
    btnOpenTimes->setChecked(fShowOpenTimes);
    btnOpenTimesSumUp->setEnabled(mayEdit && fShowOpenTimes);
    btnOpenTimesDate->setEnabled(mayEdit && fShowOpenTimes);
}

// Switches the block on or off. ReadOpenTimes leaves the modified flag as it found it, so the
// user's change is marked here. Unlike mode, user and date, this choice is not written to the user
// parameters.
void TfrmInvoiceEdit::SetShowOpenTimes(bool on) {
    fShowOpenTimes = on;
    ReadOpenTimes();
    fEdit.Items.IsModified = true;
    UpdateInvoiceDialogState();
}

// The new mode is in place before ReadOpenTimes, which takes it from the member for its request.
void TfrmInvoiceEdit::SetOpenTimesSumUpMode(TqdHLTreeReportingSumUpMode mode) {
    fSumUpMode = mode;
    HLWriteUserParam(kSection, "OpenTimesSumUpMode", Variant(static_cast<int>(mode)));
    ReadOpenTimes();
    fEdit.Items.IsModified = true;
    UpdateInvoiceDialogState();
}

void TfrmInvoiceEdit::ToggleOpenTimesSumUpByUser() {
    fSumUpByUser = !fSumUpByUser;
    HLWriteUserParam(kSection, "OpenTimesSumUpByUser", Variant(fSumUpByUser));
    ReadOpenTimes();
    fEdit.Items.IsModified = true;
    UpdateInvoiceDialogState();
}

void TfrmInvoiceEdit::SetOpenTimesDate(TqdHLTreeFilterDate date) {
    fOpenTimesDate = date;
    HLWriteUserParam(kSection, "OpenTimesDate", Variant(static_cast<int>(date)));
    ReadOpenTimes();
    fEdit.Items.IsModified = true;
    UpdateInvoiceDialogState();
}

// Rebuilds the open-time block from the current choices. It also runs with the display off or
// without client and project; sums then stays empty and HLSetOpenTimes gets an empty list, so
// hiding the block takes the same path as showing it.
void TfrmInvoiceEdit::ReadOpenTimes() {
    InvoiceFormToRecord();
    const THLInvoiceData& r = fEdit.Record();
    THLOpenTimesOptions options;
    // A number that is not set becomes an empty string, so the test below and the request have one
    // form of "none" to deal with.
    options.MasterClient_Nr = HLIsSetNr(r.client_nr) ? r.client_nr : std::string();
    options.MasterProject_Nr = HLIsSetNr(r.project_nr) ? r.project_nr : std::string();
    options.SumUpByUser = fSumUpByUser;
    options.SumUpModeIsUser = fSumUpMode == hlsurpUser;
    std::vector<THLOpenTimeSum> sums;
    // At least a client or a project is required, otherwise the request would have nothing that
    // ties it to this invoice.
    if (fShowOpenTimes && (!options.MasterClient_Nr.empty() || !options.MasterProject_Nr.empty())) {
        THLOpenTimesRequest request;
        request.MasterClient_Nr = options.MasterClient_Nr;
        request.MasterProject_Nr = options.MasterProject_Nr;
        // Fills both ends of the range from the chosen filter. The options get the same two
        // values, so the block describes the period that was really read.
        HLGetFilterDateRange(fOpenTimesDate, request.From, request.Till);
        request.SumUpMode = fSumUpMode;
        request.SumUpByUser = fSumUpByUser;
        request.Sys = &fSettings;
        options.DateFrom = request.From;

        options.DateTill = request.Till;
        const THLOpenTimesSums read = OpenTimesSource(request);
        // A failed read and a total of 0 minutes both leave the list empty, even if rows were
        // returned.
        if (read.Read && read.TotalMinutes > 0)
            for (const TReportItemRec& row : read.Rows) sums.push_back(SumOf(row));
        const std::string color = HLDocText(fConnection, "select color from itemcategory where itemcategory_nr = :nr",
                                            kHLItemCategoryTimesNr);
        // A category without a color gives 0, and so does a text that does not start with a
        // number.
        options.CategoryColor = color.empty() ? 0 : std::atoi(color.c_str());
    }
    // Reading is not an edit: the flag is put back after HLSetOpenTimes, so that a mere refresh
    // does not make the invoice look changed. Callers that act on a user's choice set it
    // themselves.
    const bool modified = fEdit.Items.IsModified;
    HLSetOpenTimes(fEdit.Items, sums, options, fEdit.TotalsSettings);
    fEdit.Items.IsModified = modified;
    fItemsPage->Binding.Refresh(fItemsPage->Core, false);
    UpdateOpenTimeCommands();
}

// Asks what to do with the sums and translates the button into a choice. A message is placed above
// the question with a blank line between.
THLOpenTimesTakeOver TfrmInvoiceEdit::AskTakeOver(int sums, const std::string& message) {
    const std::vector<std::string> buttons = HLOpenTimesTakeOverButtons(sums);
    const std::string text = (message.empty() ? std::string() : message + "\r\r") + "Was wollen Sie tun?";
    const int answer = AskOpenTimes(text, buttons);
    // An answer outside the list counts as cancel: with three buttons these are -1 and 3, for
    // example.
    if (answer < 0 || answer >= static_cast<int>(buttons.size())) return THLOpenTimesTakeOver::Cancel;
    const std::string& chosen = buttons[static_cast<std::size_t>(answer)];
    // Compared by caption because the list of buttons is made for the number of sums, so an index
    // need not mean the same each time. The texts must match those of HLOpenTimesTakeOverButtons
    // exactly; another caption ends as cancel.
    if (chosen == "Gesamtsumme in Rechnung übernehmen") return THLOpenTimesTakeOver::GrandSum;
    if (chosen == "Einzelsummen in Rechnung übernehmen") return THLOpenTimesTakeOver::SingleSums;
    return THLOpenTimesTakeOver::Cancel;
}

// Turns the shown block into invoice lines after asking. It gives false, with the flags unchanged,
// when the block is not shown or missing, the list is read-only or HLTakeOverOpenTimes reports
// that nothing was taken over.
bool TfrmInvoiceEdit::TakeOverOpenTimes(const std::string& message) {
    const TInvoiceItemRec* block = fEdit.Items.FindByNodeType(ntiiTimestampGrandTotal);
    if (!fShowOpenTimes || !block || fItemsPage->Binding.Facts.ReadOnly) return false;
    // The block's children are the single sums; their number decides which buttons are offered.
    const THLOpenTimesTakeOver choice = AskTakeOver(static_cast<int>(block->Children.size()), message);
    if (!HLTakeOverOpenTimes(fEdit.Items, choice, fEdit.TotalsSettings)) return false;
    fEdit.Items.IsModified = true;
    // Both flags change before the refresh and the state update, so that these already see the
    // block as taken over: its buttons disappear and the display counts as off.
    fOpenTimesAdded = true;
    fShowOpenTimes = false;
    fItemsPage->Binding.Refresh(fItemsPage->Core, true);
    UpdateInvoiceDialogState();
    return true;
}

// Opens the entries behind the focused open-time row, from the menu or by double click; on other
// rows it does nothing.
void TfrmInvoiceEdit::ShowOpenTimeEntries() {
    const THLTreeNode* node = fItemsPage->Core.Nodes().Find(fItemsPage->Core.FocusedKey());
    if (!node || node->Kind != THLInvoiceItemListBinding::KindOpenTimes) return;
    const TInvoiceItemRec* row = THLInvoiceItemListBinding::RecordOf(*node);
    if (!row) return;
    ShowOpenTimeRow(*row);
    // The entries may have been changed in the dialog, so the sums are read again. The row pointer
    // belongs to the state before this and must not be used afterwards.
    ReadOpenTimes();
}

// Reverses the flag on the focused row and reports the change through RowChanged. False means no
// row was in focus or the list is read-only.
bool TfrmInvoiceEdit::ToggleHideHours() {
    TInvoiceItemRec* row = fItemsPage->Binding.FocusedRow(fItemsPage->Core);
    if (!row || fItemsPage->Binding.Facts.ReadOnly) return false;
    row->daterange_hidehours = !row->daterange_hidehours;
    const std::string key = row->invoiceitem_nr; // the rows may move with the refresh
    fItemsPage->Binding.RowChanged(fItemsPage->Core, key);
    return true;
}

} // namespace hl
