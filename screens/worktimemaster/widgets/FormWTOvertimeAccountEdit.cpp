/*
 * Shows one overtime account with its user, dates, balance and bookings, and connects the list of
 * accounts to that dialog. The account core is a member of the dialog; DisplayData and GetData
 * move values between it and the controls, and Displaystatus takes what is enabled and visible
 * from the core's View. Changed bookings, a month closing and a recalculation alter the account
 * outside the input fields, so the record is shown again after them. Closing has to be set before
 * the record is shown, since View takes it.
 */
#include "screens/worktimemaster/widgets/FormWTOvertimeAccountEdit.h"

#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "screens/worktime/widgets/FormWTOvertimeEdit.h"
#include "screens/worktime/widgets/qdWTOvertimeTree.h"
#include "screens/worktimemaster/widgets/FormWTOrgEdit.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "worktime/WTFuncsWarnings.h"
#include "worktime/WTWorktimeTotals.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace hl {

namespace {

// The month closing of an account's user as the acting user on the window's connection, every period offered.
bool CloseAccountMonths(QWidget* owner, THLADConnection* connection, const THLUserContext& user,
                        const std::string& user_nr, const THLDesktopContext* context) {
    const TSysConfiguration* sys = HLContextSystemSettings(context);
    // The guards stand before the call because it dereferences both pointers: without a
    // connection, system settings or a user number the answer is false and nothing opens.
    return connection && sys && !user_nr.empty() &&
           WTMonthEndClosingDialog(*connection, user, *sys, owner, user_nr, 31);
}

} // namespace

namespace {

// Stacks the label above the control. The layout makes both children of the panel, so disabling or
// hiding the panel acts on label and field together.
QWidget* Panel(QWidget* parent, QLabel* label, QWidget* control) {
    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(control);
    return panel;
}

THLPickDate* DatePicker(QWidget* parent) {
    auto* picker = new THLPickDate(parent);
    picker->setToolTip("Datum wählen");
    return picker;
}

} // namespace

TfrmOvertimeaccountEditWT::TfrmOvertimeaccountEditWT(QWidget* owner, THLADConnection& connection,
                                                     const THLUserContext& user,
                                                     std::shared_ptr<const THLDesktopContext> opener)
    : TfrmWTRecordDialog(owner), fAccount(connection, user) {
    // fAccount is a member and is constructed only after the base class, so the base constructor
    // gets the owner alone and the core is handed over here.
    SetCore(fAccount);
    setObjectName("frmOvertimeaccountEditWT");
    HelpTopic = "overtimeaccount_edit.htm";
    setWindowTitle("Überstundenkonto");
    dialogheader->setVisible(false);
    btnSave->setVisible(true);
    btnSave->setToolTip("Datensatz speichern ohne den Dialog zu schließen");
    btnSaveAndNew->setVisible(false);
    InputPanel = nullptr; // the panels follow the rights and the state of the account themselves
    auto* main = new QVBoxLayout(paMain);

    paUser = new QWidget(paMain);
    auto* userRow = new QHBoxLayout(paUser);
    userRow->setContentsMargins(0, 0, 0, 0);
    auto* lbUser = new QLabel("Mitarbeiter", paUser);
    lbUser->setMinimumWidth(100);
    cbUser = new THLPickUser(paUser);
    // This context also serves the booking list, the month closing and the user dialog further
    // down.
    cbUser->Context = tsdialogs::DialogContext(opener, user, connection);
    btnEditUser = new QPushButton("...", paUser);
    btnEditUser->setToolTip("Mitarbeiter öffnen");
    userRow->addWidget(lbUser);
    userRow->addWidget(cbUser, 1);
    userRow->addWidget(btnEditUser);
    main->addWidget(paUser);

    paDetail = new QWidget(paMain);
    auto* detail = new QVBoxLayout(paDetail);
    detail->setContentsMargins(0, 0, 0, 0);
    auto* paEdit = new QWidget(paDetail);
    auto* dates = new QHBoxLayout(paEdit);
    dates->setContentsMargins(0, 0, 0, 0);
    edDateLastbooked = DatePicker(paEdit);
    edDateClosed = DatePicker(paEdit);
    dates->addWidget(tsdialogs::Label(paEdit, "Letzte Buchung", edDateLastbooked));
    dates->addWidget(edDateLastbooked);
    dates->addWidget(tsdialogs::Label(paEdit, "Geschlossen am", edDateClosed));
    dates->addWidget(edDateClosed);
    dates->addStretch(1);
    detail->addWidget(paEdit);

    auto* paDetails = new QWidget(paDetail);
    auto* details = new QHBoxLayout(paDetails);
    details->setContentsMargins(0, 0, 0, 0);
    cbAccounttype = new QComboBox(paDetails);
    // The position in the combo is the account type: DisplayData sets the index from the enum
    // value and GetData casts it back. The entries therefore have to keep the order of
    // TWTOvertimeAccounttype.
    for (const char* type : {"Überstunden", "Gleitzeit", "Konjunktur"}) cbAccounttype->addItem(type);
    auto* paAccounttype = Panel(paDetails, new QLabel("Art des Kontos", paDetails), cbAccounttype);
    paAccounttype->setEnabled(false); // the type of an account does not change
    edTotalhours = new TqdHLEditDuration(paDetails);
    edTotalhours->SetMinutesMinimum(-99999999); // a balance may be negative
    edTotalhours->SetShowEmptyStringWhenZero(false);
    paHoursMonth = Panel(paDetails, new QLabel("Überstunden", paDetails), edTotalhours);
    btnRecalc = new QPushButton("Neu berechnen", paDetails);
    btnRecalc->setToolTip("Überstundenkonto neu berechnen");
    edTotalhoursNotAccounted = new QLineEdit(paDetails);
    paTotalhoursNotAccounted = Panel(paDetails, new QLabel("Noch offen", paDetails), edTotalhoursNotAccounted);
    paTotalhoursNotAccounted->setEnabled(false);
    btnAccountOpenTimes = new QPushButton("Abrechnen", paDetails);
    btnAccountOpenTimes->setToolTip("Offene Überstunden abrechnen");
    edTotalhoursComplete = new QLineEdit(paDetails);
    auto* paOvertimetotal = Panel(paDetails, new QLabel("Gesamt", paDetails), edTotalhoursComplete);
    paOvertimetotal->setEnabled(false);
    for (QWidget* w : {paAccounttype, paHoursMonth, static_cast<QWidget*>(btnRecalc), paTotalhoursNotAccounted,
                       static_cast<QWidget*>(btnAccountOpenTimes), paOvertimetotal})
        details->addWidget(w, 0, Qt::AlignBottom);
    details->addStretch(1);
    main->addWidget(paDetail);
    // Adding paDetails to the layout of paMain makes it a child of paMain, although it was created
    // under paDetail. Disabling paDetail therefore reaches the dates but not the balance, and
    // Displaystatus sets edTotalhours separately.
    main->addWidget(paDetails);

    auto* gbOvertimes = new QGroupBox("Buchungen", paMain);
    auto* bookings = new QVBoxLayout(gbOvertimes);
    const THLDesktopServices* services = HLContextServices(cbUser->Context);
    // A booking list supplied by the desktop services takes precedence. It gets one function that
    // returns the account key and one that rereads the account; without it the list is embedded
    // directly and its commands are wrapped.
    if (services && services->OvertimeBookingList) {
        vtvOvertimes = (*services->OvertimeBookingList)(
            gbOvertimes, [this] { return fAccount.Key(); }, [this] { Reread(); });
    } else {
        // The bookings list of the account; a booking added, changed or cancelled there reads the account again.
        TqdWTOvertimeTree* tree = HLWTEmbedOvertimeList(gbOvertimes, cbUser->Context, user, connection);
        THLWTOvertimeCommands& commands = *tree->Commands();
        // The capture copies the existing command before the new one is assigned, so the wrapper
        // calls the list's own command and not itself. With no command set it answers false and
        // nothing is read again.
        commands.OpenNew = [this, open = commands.OpenNew](std::string& key) {
            const bool saved = open && (*open)(key);
            if (saved) Reread();
            return saved;
        };
        commands.OpenEdit = [this, open = commands.OpenEdit](const std::string& key) {
            const bool saved = open && (*open)(key);
            if (saved) Reread();
            return saved;
        };
        commands.DeleteInDB = [this, remove = commands.DeleteInDB](const std::string& key) {
            const bool deleted = remove && (*remove)(key);
            // Unlike the two above, this reading is deferred with a zero delay, so the delete
            // command can return to the list before the account is read again.
            if (deleted) HLSingleShot(0, this, [this] { Reread(); });
            return deleted;
        };
        // The key is asked for at each read and not captured, as the dialog is built before its
        // account is opened.
        vtvOvertimes = {tree, [this, tree] { tree->ReadAccount(fAccount.Key()); }};
    }
    // The service may hand back no widget; the group box then stays empty.
    if (vtvOvertimes.Widget) bookings->addWidget(vtvOvertimes.Widget);
    main->addWidget(gbOvertimes, 1);

    HLConnect(cbUser, &THLPickUser::SelectionChanged, this, [this] {
        if (!NoEvents) Displaystatus();
    });
    HLConnect(btnEditUser, &QPushButton::clicked, this, [this] {
        WTShowUserDialog(this, cbUser->user_nr(), HLContextConnection(cbUser->Context), cbUser->Context);
        Displaystatus();
    });
    HLConnect(btnRecalc, &QPushButton::clicked, this, [this] { Recalculate(); });
    HLConnect(btnAccountOpenTimes, &QPushButton::clicked, this, [this] {
        // The closing is run for the user in the account's record, and only a true answer leads to
        // reading the account again.
        if (CloseAccountMonths(this, &fAccount.Connection(), fAccount.User(), fAccount.Data().user_nr,
                               cbUser->Context.get()))
            Reread();
    });
    WatchInputs(paMain);
    resize(640, 520);
}

void TfrmOvertimeaccountEditWT::DisplayData() {
    const auto& d = fAccount.Data();
    // The old value is kept and put back instead of a plain false, so a caller that has already
    // set NoEvents keeps it set. Without the flag, a change of the user would run Displaystatus
    // while the other fields still show the previous account.
    const bool noEvents = NoEvents;
    NoEvents = true;
    cbUser->Setuser_nr(d.user_nr);
    edDateLastbooked->SetDate(WTDatePart(d.date_lastbooked));
    edDateClosed->SetDate(WTDatePart(d.date_closed));
    const int type = static_cast<int>(d.accounttype);
    // With the three entries, types 0 to 2 select their entry, while a value such as 3 or -1
    // selects none.
    cbAccounttype->setCurrentIndex(type >= 0 && type < cbAccounttype->count() ? type : -1);
    edTotalhours->SetMinutesTotal(WTHoursToMinutes(d.totalhours));
    const double open = fAccount.OpenHours();
    edTotalhoursNotAccounted->setText(HLQ(THLWTOvertimeaccountDialog::HoursText(open)));
    // Open hours plus the balance, for display only: 2.5 open and 10 on the account give 12.5.
    // GetData reads neither this field nor the open hours back.
    edTotalhoursComplete->setText(HLQ(THLWTOvertimeaccountDialog::HoursText(open + d.totalhours)));
    NoEvents = noEvents;
    vtvOvertimes.Read();
}

void TfrmOvertimeaccountEditWT::GetData() {
    auto& d = fAccount.Data();
    d.user_nr = cbUser->user_nr();
    // With no entry selected the record keeps the type it had, so a value outside the combo is not
    // overwritten.
    if (cbAccounttype->currentIndex() >= 0)
        d.accounttype = static_cast<TWTOvertimeAccounttype>(cbAccounttype->currentIndex());
    d.totalhours = WTMinutesToHours(edTotalhours->MinutesTotal());
    d.date_lastbooked = WTDatePart(edDateLastbooked->Date());
    d.date_closed = WTDatePart(edDateClosed->Date());
}

bool TfrmOvertimeaccountEditWT::RequiredPresent() const {
    // ShowValidation asks the same View, so the fields it marks are the ones that count as missing
    // here.
    return fAccount.View(Closing).UserValid && fAccount.View(Closing).TypeValid;
}

void TfrmOvertimeaccountEditWT::ShowValidation() {
    const TWTOvertimeaccountView v = fAccount.View(Closing);
    tsdialogs::SetValidation(cbUser, v.UserValid);
    tsdialogs::SetValidation(cbAccounttype, v.TypeValid);
}

void TfrmOvertimeaccountEditWT::Displaystatus() {
    TfrmWTRecordDialog::Displaystatus();
    // While the form is being filled the controls and the record may not match yet, so the view is
    // not evaluated.
    if (IsDisplayingData || NoEvents) return;
    const TWTOvertimeaccountView v = fAccount.View(Closing);
    paDetail->setEnabled(v.DetailEnabled);
    paUser->setEnabled(v.UserEnabled);
    edTotalhours->setEnabled(v.DetailEnabled);
    btnEditUser->setVisible(v.EditUserVisible);
    // Enabled whatever the state of the details; only its visibility follows the view.
    btnRecalc->setEnabled(true);
    btnAccountOpenTimes->setVisible(v.AccountOpenTimesVisible);
    btnAccountOpenTimes->setEnabled(v.AccountOpenTimesVisible);
    paHoursMonth->setVisible(v.BalanceVisible);
    paTotalhoursNotAccounted->setVisible(v.BalanceVisible);
    btnRecalc->setVisible(v.BalanceVisible);
}

void TfrmOvertimeaccountEditWT::Recalculate() {
    fAccount.Owner = this;
    // A failed recalculation leaves the fields as they are, and the status is refreshed in both
    // cases.
    if (fAccount.Recalculate()) ShowRecord();
    Displaystatus();
}

void TfrmOvertimeaccountEditWT::Reread() {
    if (fAccount.Reread()) ShowRecord();
    Displaystatus();
}

bool ShowWTOvertimeaccountEdit(QWidget* owner, const std::string& key, THLADConnection* connection,
                               const THLUserContext* user, const TSysConfiguration* sys,
                               std::shared_ptr<const THLDesktopContext> opener) {
    return WTShowRecordEdit<TfrmOvertimeaccountEditWT>(
        owner, HLWTOvertimeaccountDialogRights(), key, connection, user,
        [sys](TfrmOvertimeaccountEditWT& dialog) { dialog.Closing = HLWTOvertimeaccountClosingOf(sys); },
        std::move(opener));
}

bool ShowWTOvertimeaccountNew(QWidget* owner, std::string& key, const std::string& user_nr, int accounttype,
                              THLADConnection* connection, const THLUserContext* user, const TSysConfiguration* sys,
                              std::shared_ptr<const THLDesktopContext> opener) {
    THLADConnection* c = connection;
    const THLUserContext& u = HLGivenUser(user);
    // Tested before the dialog is built, as the next line dereferences the connection.
    if (!c || !WTMayOpenNew(u, HLWTOvertimeaccountDialogRights())) return false;
    TfrmOvertimeaccountEditWT dialog(HLGetOwnerForm(owner), *c, u, std::move(opener));
    // The order counts from here: Closing first, as the View needs it once the record is shown,
    // then the key, which the caller receives even if the dialog is cancelled, then the new
    // account under that key, which ShowRecord displays.
    dialog.Closing = HLWTOvertimeaccountClosingOf(sys);
    key = CreateGUIDString();
    dialog.Account().NewAccount(key, user_nr, accounttype);
    dialog.ShowRecord();
    return WTExecRecordDialog(dialog);
}

TqdWTTreeOvertimeaccounts::TqdWTTreeOvertimeaccounts(const THLUserContext& user, QWidget* parent)
    : TqdWTList("TqdWTTreeOvertimeaccounts", "{3DC7F55D-DE0A-4B6F-9D4F-6ADFF1611CCB}", "Überstundenkonten", parent),
      fKit(Core(), user) {
    // The base class supplies the Core on which the fKit member is built, so the two can only be
    // joined here, once both exist.
    Attach(fKit.List, fKit.Kit);
}

void ConnectWTOvertimeaccountsListDialogs(TqdWTTreeOvertimeaccounts& list) {
    TqdWTTreeOvertimeaccounts* l = &list;
    THLWTOvertimeaccountsListKit& kit = list.Kit();
    // The commands look up connection, user, settings and context when they run, so values set on
    // the list after this call are used. A new account is preset to the list's MasterUser_nr and
    // the type wtotOvertime.
    kit.Kit.OpenNew = [l](std::string& key) {
        return ShowWTOvertimeaccountNew(l, key, l->Kit().List.MasterUser_nr, wtotOvertime, l->Core().Connection,
                                        &l->Kit().List.User(), l->Kit().Kit.SystemSettings(), l->Core().Context);
    };
    kit.Kit.OpenEdit = [l](const std::string& key) {
        return ShowWTOvertimeaccountEdit(l, key, l->Core().Connection, &l->Kit().List.User(),
                                         l->Kit().Kit.SystemSettings(), l->Core().Context);
    };
    // Takes the same path as the button in the account dialog, so a list without a connection or
    // an empty user number answers false.
    kit.Kit.AccountOpenTimes = [l](const std::string& user_nr) {
        return CloseAccountMonths(l, l->Core().Connection, l->Kit().List.User(), user_nr, l->Core().UsedContext());
    };
}

} // namespace hl
