/*
 * Edits one vacation account and connects the account list to this dialog. DisplayData and GetData
 * carry the values between the inputs and fAccount, which also does the recalculation, the change
 * of type and the change of year. Those commands alter the account and not the inputs, so their
 * handlers show the record again after a success. View() is the one source for what is valid,
 * enabled and visible. The functions at the end open the dialog for an existing or a prefilled new
 * account and install the openers in the list's kit.
 */
#include "screens/worktimemaster/widgets/FormWTVacationAccountEdit.h"

#include "core/HLDateTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "screens/worktime/widgets/FormWTAbsenceEdit.h"
#include "screens/worktimemaster/widgets/FormWTOrgEdit.h"
#include "screens/worktimemaster/widgets/qdWTTreeVacationaccounts.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTVacationAccounts.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace hl {

namespace {

// The box rounds to two decimals and keeps to its range, so GetData returns the rounded amount:
// 2.333 set here comes back as 2.33. The German locale gives the decimal comma. Negative amounts
// are allowed. Amounts that the user may not type are created disabled but still take part in
// DisplayData and GetData.
QDoubleSpinBox* Amount(QWidget* parent, bool enabled = true) {
    auto* edit = new TqdHLDoubleSpinBox(parent);
    edit->setRange(-9999, 9999);
    edit->setDecimals(2);
    edit->setLocale(QLocale(QLocale::German));
    edit->setEnabled(enabled);
    return edit;
}

// "<entitlement> + <last year> - <taken> = <left>" with the captions above and the recalculation beside.
QWidget* Sum(QWidget* parent, const char* entitlement, QDoubleSpinBox* const (&edits)[4], QPushButton*& recalc) {
    // The edits are created under another parent; adding them to this grid moves them into the
    // panel. Hiding or disabling the panel therefore covers them too.
    auto* panel = new QWidget(parent);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    const char* captions[] = {entitlement, "Vorjahr/Rest", "Genommen", "Resturlaub"};
    const char* signs[] = {"+", "-", "="};
    // The edits take the even columns 0, 2, 4 and 6, the signs the odd ones between them, as in 30
    // + 2.5 - 10 = 22.5. The row only depicts the sum; nothing is calculated here.
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), panel), 0, 2 * i);
        grid->addWidget(edits[i], 1, 2 * i);
        // There is one sign fewer than there are edits, so the last edit gets none and the array
        // is not read past its end.
        if (i < 3) grid->addWidget(new QLabel(signs[i], panel), 1, 2 * i + 1);
    }
    recalc = new QPushButton("Neu berechnen", panel);
    recalc->setToolTip("Urlaubskonto neu berechnen");
    grid->addWidget(recalc, 1, 8);
    grid->setColumnStretch(9, 1);
    return panel;
}

} // namespace

TfrmWTVacationaccountEdit::TfrmWTVacationaccountEdit(QWidget* owner, THLADConnection& connection,
                                                     const THLUserContext& user,
                                                     std::shared_ptr<const THLDesktopContext> opener)
    : TfrmWTRecordDialog(owner), fAccount(connection, user) {
    SetCore(fAccount);
    setObjectName("frmWTVacationaccountEdit");
    setWindowTitle("Urlaubskonto");
    HelpTopic = "vacationaccount_edit.htm";
    dialogheader->setVisible(false);
    btnSave->setVisible(false); // the save-without-closing button has no icon here (as in the employment dialog)
    btnSaveAndNew->setVisible(false);
    InputPanel = nullptr; // the panels follow the rights and the state of the account themselves
    auto* main = new QVBoxLayout(paMain);

    paUser = new QWidget(paMain);
    auto* userRow = new QHBoxLayout(paUser);
    userRow->setContentsMargins(0, 0, 0, 0);
    cbUser = new THLPickUser(paUser);
    cbUser->Context = tsdialogs::DialogContext(opener, user, connection);
    cbUser->ShowSYSTEMOnEmptyUser = false;
    btnEditUser = new QPushButton("...", paUser);
    btnEditUser->setToolTip("Mitarbeiter öffnen");
    userRow->addWidget(tsdialogs::Label(paUser, "Mitarbeiter", cbUser));
    userRow->addWidget(cbUser, 1);
    userRow->addWidget(btnEditUser);
    main->addWidget(paUser);

    paTop = new QWidget(paMain);
    auto* top = new QHBoxLayout(paTop);
    top->setContentsMargins(0, 0, 0, 0);
    edYear = new TqdHLSpinBox(paTop);
    // The box holds the year within this range, so GetData cannot deliver one outside it.
    edYear->setRange(1900, 2999);
    cbAccounttype = new QComboBox(paTop);
    // The position is the account type: DisplayData selects by it, and GetData and the handler
    // below cast it back. The order has to stay that of TWTVacationaccountType.
    cbAccounttype->addItems({"Stunden", "Tage"});
    btnYearChange = new QPushButton("&Jahreswechsel", paTop);
    top->addWidget(tsdialogs::Label(paTop, "Jahr", edYear));
    top->addWidget(edYear);
    top->addWidget(tsdialogs::Label(paTop, "Art des Kontos", cbAccounttype));
    top->addWidget(cbAccounttype);
    top->addStretch(1);
    top->addWidget(btnYearChange);
    main->addWidget(paTop);

    paDates = new QWidget(paMain);
    auto* dates = new QHBoxLayout(paDates);
    dates->setContentsMargins(0, 0, 0, 0);
    // The pairs hold the addresses of the member pointers, so the loop sets the members
    // themselves. With the plain pointers only the loop's copies would be set.
    for (auto [picker, caption] : {std::pair{&edDateBegin, "Anfang"}, std::pair{&edDateEnd, "Ende"},
                                   std::pair{&edDateClosed, "Geschlossen am"}}) {
        *picker = new THLPickDate(paDates);
        (*picker)->setToolTip("Datum wählen");
        dates->addWidget(tsdialogs::Label(paDates, caption, *picker));
        dates->addWidget(*picker);
    }
    dates->addStretch(1);
    main->addWidget(paDates);

    edDaysEntitlement = Amount(paMain);
    edDaysLastYear = Amount(paMain);
    // Taken and left are results of the account and not input, so the user cannot change them.
    edDaysTaken = Amount(paMain, false);
    edDaysLeft = Amount(paMain, false);
    paValuesDays =
        Sum(paMain, "Jahresurlaub", {edDaysEntitlement, edDaysLastYear, edDaysTaken, edDaysLeft}, btnRecalcDays);
    main->addWidget(paValuesDays);
    edHoursEntitlement = Amount(paMain);
    edHoursLastYear = Amount(paMain);
    edHoursTaken = Amount(paMain, false);
    edHoursLeft = Amount(paMain, false);
    paValuesHours =
        Sum(paMain, "Jahresanspruch", {edHoursEntitlement, edHoursLastYear, edHoursTaken, edHoursLeft}, btnRecalcHours);
    main->addWidget(paValuesHours);

    paBonus = new QWidget(paMain);
    auto* bonus = new QHBoxLayout(paBonus);
    bonus->setContentsMargins(0, 0, 0, 0);
    edVacationSpecial = Amount(paBonus);
    edVacationSpecial->setToolTip("Zweckgebunden für Hochzeit, Geburt, Todesfall");
    btnAddSpecial = new QPushButton("Hinzufügen", paBonus);
    bonus->addWidget(tsdialogs::Label(paBonus, "Sonderurlaub", edVacationSpecial));
    bonus->addWidget(edVacationSpecial);
    bonus->addWidget(new QLabel("Tage", paBonus));
    bonus->addWidget(btnAddSpecial);
    bonus->addStretch(1);
    main->addWidget(paBonus);
    main->addStretch(1);

    // DisplayData sets the user with NoEvents on; without this check the status would be worked
    // out from half-filled inputs.
    HLConnect(cbUser, &THLPickUser::SelectionChanged, this, [this] {
        if (!NoEvents) Displaystatus();
    });
    HLConnect(btnEditUser, &QPushButton::clicked, this, [this] {
        WTShowUserDialog(this, cbUser->user_nr(), HLContextConnection(cbUser->Context), cbUser->Context);
        Displaystatus();
    });
    // activated comes only from a choice by the user, not from setCurrentIndex, so showing the
    // record cannot start another change of type.
    HLConnect(cbAccounttype, &QComboBox::activated, this, [this](int index) {
        if (NoEvents) return;
        // The entries not yet saved go into the account first, so the command works on what the
        // user sees and ShowRecord does not bring back older values.
        GetData();
        fAccount.Owner = this;
        if (fAccount.ChangeType(static_cast<TWTVacationaccountType>(index))) ShowRecord();
        Displaystatus();
    });
    // Both buttons do the same. Each sits in its own panel, and only one of the two panels is
    // visible at a time, depending on the account type.
    for (QPushButton* recalc : {btnRecalcDays, btnRecalcHours})
        HLConnect(recalc, &QPushButton::clicked, this, [this] {
            GetData();
            fAccount.Owner = this;
            // After a success the record has to be shown again: GetData also reads the disabled
            // edits, so old amounts left in them would overwrite the new result at the next save.
            if (fAccount.Recalculate()) ShowRecord();
            Displaystatus();
        });
    // Adds to the number in the input only; the account gets it with the next GetData. A negative
    // number, down to -10, takes days away again. Cancelling the question leaves the input as it
    // is.
    HLConnect(btnAddSpecial, &QPushButton::clicked, this, [this] {
        int days = 1;
        if (!InputNumber(this, "Sonderurlaub hinzufügen", "Tage", days, -10, 99)) return;
        edVacationSpecial->setValue(THLWTVacationaccountDialog::AddDays(edVacationSpecial->value(), days));
    });
    HLConnect(btnYearChange, &QPushButton::clicked, this, [this] {
        fAccount.Owner = this;
        if (fAccount.ChangeYear()) ShowRecord();
        Displaystatus();
    });
    WatchInputs(paMain);
    resize(680, 360);
}

// Today is used when it is set; zero means the current date. Each call asks the account afresh, so
// the result reflects the data at that moment and is not kept.
TWTVacationaccountView TfrmWTVacationaccountEdit::View() const {
    return fAccount.View(Today != 0 ? Today : Date());
}

void TfrmWTVacationaccountEdit::DisplayData() {
    const auto& d = fAccount.Data();
    // The old value is remembered and restored at the end, not simply set to false, so a caller
    // that has already switched events off keeps them off.
    const bool noEvents = NoEvents;
    NoEvents = true;
    cbUser->Setuser_nr(d.user_nr);
    edYear->setValue(d.year);
    const int type = static_cast<int>(d.accounttype);
    // A type other than hours or days leaves the list without a selection. GetData then keeps the
    // stored type instead of replacing it with the first entry.
    cbAccounttype->setCurrentIndex(type == wtvaHours || type == wtvaDays ? type : -1);
    // The pickers get the day without its time; GetData puts the stored time back where the day is
    // unchanged.
    edDateBegin->SetDate(WTDatePart(d.date_begin));
    edDateEnd->SetDate(WTDatePart(d.date_end));
    edDateClosed->SetDate(WTDatePart(d.date_closed));
    const std::pair<QDoubleSpinBox*, double> values[] = {{edDaysEntitlement, d.daysentitlement},
                                                         {edDaysLastYear, d.dayslastyear},
                                                         {edDaysTaken, d.daystaken},
                                                         {edDaysLeft, d.daysleft},
                                                         {edHoursEntitlement, d.hoursentitlement},
                                                         {edHoursLastYear, d.hourslastyear},
                                                         {edHoursTaken, d.hourstaken},
                                                         {edHoursLeft, d.hoursleft},
                                                         {edVacationSpecial, d.bonusdaysspecial}};
    for (const auto& [edit, value] : values) edit->setValue(value);
    NoEvents = noEvents;
}

void TfrmWTVacationaccountEdit::GetData() {
    auto& d = fAccount.Data();
    d.user_nr = cbUser->user_nr();
    d.year = edYear->value();
    if (cbAccounttype->currentIndex() >= 0)
        d.accounttype = static_cast<TWTVacationaccountType>(cbAccounttype->currentIndex());
    // whole days; a stored time of day (the period ends at 23:59:59) stays while the day is unchanged
    const auto day = [](THLPickDate* picker, TDateTime stored) {
        const TDateTime picked = WTDatePart(picker->Date());
        // For an end stored as the 31st at 23:59:59, the picker still on the 31st returns the
        // stored value with its time, while picking the 30th returns that day at 0:00. Comparing
        // without WTDatePart would see a change each time and cut the last day short.
        return picked == WTDatePart(stored) ? stored : picked;
    };
    d.date_begin = day(edDateBegin, d.date_begin);
    d.date_end = day(edDateEnd, d.date_end);
    d.date_closed = day(edDateClosed, d.date_closed);
    d.daysentitlement = edDaysEntitlement->value();
    d.dayslastyear = edDaysLastYear->value();
    // Read from the disabled edits as well, so these amounts are the ones DisplayData last showed.
    d.daystaken = edDaysTaken->value();
    d.daysleft = edDaysLeft->value();
    d.hoursentitlement = edHoursEntitlement->value();
    d.hourslastyear = edHoursLastYear->value();
    d.hourstaken = edHoursTaken->value();
    d.hoursleft = edHoursLeft->value();
    d.bonusdaysspecial = edVacationSpecial->value();
}

// Uses the same two results as ShowValidation, so a refused save has its mark on the user or on
// the type.
bool TfrmWTVacationaccountEdit::RequiredPresent() const {
    const TWTVacationaccountView v = View();
    return v.UserValid && v.TypeValid;
}

void TfrmWTVacationaccountEdit::ShowValidation() {
    const TWTVacationaccountView v = View();
    tsdialogs::SetValidation(cbUser, v.UserValid);
    tsdialogs::SetValidation(cbAccounttype, v.TypeValid);
}

// The base class runs first and the states set here come after it, so they are the ones that
// remain. While the record is being filled in, the function stops after the base class, because
// the inputs do not yet agree with the account.
void TfrmWTVacationaccountEdit::Displaystatus() {
    TfrmWTRecordDialog::Displaystatus();
    if (IsDisplayingData || NoEvents) return;
    const TWTVacationaccountView v = View();
    setWindowTitle(QString::fromStdString(v.Caption));
    // A disabled panel disables everything in it, whatever the single inputs are set to. The calls
    // below can therefore only narrow what DetailEnabled allows, not widen it.
    for (QWidget* panel : {paUser, paTop, paDates, paValuesDays, paValuesHours, paBonus})
        panel->setEnabled(v.DetailEnabled);
    for (QWidget* w : std::initializer_list<QWidget*>{cbUser, edYear, btnYearChange, edDateBegin, edDateEnd})
        w->setEnabled(v.IdentityEnabled);
    cbAccounttype->setEnabled(v.TypeEnabled);
    edDateClosed->setEnabled(v.IdentityEnabled && v.AdminFields);
    edVacationSpecial->setEnabled(v.DetailEnabled && v.AdminFields);
    btnEditUser->setVisible(v.EditUserVisible);
    // Exactly one of the two sums is shown, the hours or the days.
    paValuesHours->setVisible(v.HoursPanel);
    paValuesDays->setVisible(!v.HoursPanel);
    btnYearChange->setVisible(v.YearChangeVisible);
    // Comes after the loop that set this button by IdentityEnabled, so YearChangeEnabled decides.
    btnYearChange->setEnabled(v.YearChangeEnabled);
    // The buttons have no condition of their own; they can be used whenever their panel is
    // enabled.
    for (QPushButton* b : {btnRecalcDays, btnRecalcHours}) b->setEnabled(true);
}

bool ShowWTVacationaccountEdit(QWidget* owner, const std::string& key, THLADConnection* connection,
                               const THLUserContext* user, const TSysConfiguration* sys,
                               std::shared_ptr<const THLDesktopContext> opener) {
    return WTShowRecordEdit<TfrmWTVacationaccountEdit>(
        owner, HLWTVacationaccountDialogRights(), key, connection, user,
        [sys](TfrmWTVacationaccountEdit& dialog) { dialog.Account().SystemType = HLWTVacationaccountTypeOf(sys); },
        std::move(opener));
}

// Opens the dialog itself, without the shared template, because the new account is filled with
// user, year, type and amounts before it is shown. Without a connection or the right to create, it
// returns false and leaves the key as it was.
bool ShowWTVacationaccountNew(QWidget* owner, std::string& key, const std::string& user_nr, int year,
                              TWTVacationaccountType type, double daysentitlement, double daysleft, double dayslastyear,
                              THLADConnection* connection, const THLUserContext* user, const TSysConfiguration* sys,
                              std::shared_ptr<const THLDesktopContext> opener) {
    THLADConnection* c = connection;
    const THLUserContext& u = HLGivenUser(user);
    if (!c || !WTMayOpenNew(u, HLWTVacationaccountDialogRights())) return false;
    TfrmWTVacationaccountEdit dialog(HLGetOwnerForm(owner), *c, u, std::move(opener));
    dialog.Account().SystemType = HLWTVacationaccountTypeOf(sys);
    // The key is set before the user decides, so it holds a new value even when the dialog is
    // cancelled. Callers have to go by the result and not by the key.
    key = CreateGUIDString();
    dialog.Account().NewAccount(key, user_nr, year, type, daysentitlement, daysleft, dayslastyear);
    // Needed after NewAccount, which fills the account and not the inputs.
    dialog.ShowRecord();
    return WTExecRecordDialog(dialog);
}

// The openers capture only the list and read connection, user, settings and context when they are
// called. A change to these after connecting is therefore followed. The list has to outlive the
// openers.
void ConnectWTVacationaccountsListDialogs(TqdWTTreeVacationaccounts& list) {
    TqdWTTreeVacationaccounts* l = &list;
    THLWTVacationaccountsListKit& kit = list.Kit();
    kit.Kit.OpenNew = [l](std::string& key) {
        const TSysConfiguration* sys = l->Kit().Kit.SystemSettings();
        // The new account is for the current year and starts with zero amounts; its type comes
        // from the same settings that are given to the dialog.
        return ShowWTVacationaccountNew(l, key, l->Kit().List.MasterUser_nr, YearOfDate(Date()),
                                        HLWTVacationaccountTypeOf(sys), 0, 0, 0, l->Core().Connection,
                                        &l->Kit().List.User(), sys, l->Core().Context);
    };
    kit.Kit.OpenEdit = [l](const std::string& key) {
        return ShowWTVacationaccountEdit(l, key, l->Core().Connection, &l->Kit().List.User(),
                                         l->Kit().Kit.SystemSettings(), l->Core().Context);
    };
    // "Urlaub eintragen": a new vacation block of the master user, without dates.
    kit.Kit.AddVacation = [l](const std::string& user_nr) {
        // Receives the key of the new block, which is not needed here; the list only gets to know
        // whether the dialog succeeded.
        std::string absenceblock_nr;
        return ShowAbsenceNew(l, absenceblock_nr, user_nr, 0, 0, std::string(WTAbsencetypeUrlaubNr),
                              l->Core().Connection, &l->Kit().List.User(), l->SystemSettings(), l->Core().Context);
    };
}

} // namespace hl
