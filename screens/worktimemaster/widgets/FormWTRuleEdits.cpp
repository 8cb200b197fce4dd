/*
 * Builds the dialogs for the overtime rule and the break rule and moves their values between the
 * inputs and the record held by each dialog's presenter. The constructors lay out the inputs under
 * paMain, DisplayData fills them from fPresenter.Data(), and GetData writes them back into the
 * same record. Hours are stored as floats but edited in whole minutes, so ShowHours and TakeHours
 * belong together as a pair. Drop-down positions and radio button ids are cast straight to the
 * stored modes, which ties the order of the captions to the enums. The functions at the end open
 * the dialogs with the matching rights.
 */
#include "screens/worktimemaster/widgets/FormWTRuleEdits.h"

#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/qdFuncsQt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace hl {

namespace {

// The flag sets the display and the entry mode together, so that a number is read in the same unit
// in which it is shown. The value itself passes as minutes in both cases, through SetMinutesTotal
// and MinutesTotal. A zero stays visible as a value and does not turn into an empty field.
TqdHLEditDuration* Duration(QWidget* parent, bool minutes) {
    auto* e = new TqdHLEditDuration(parent);
    e->SetDisplaymode(minutes ? hlddmTextualMinutes : hlddmTextualHours);
    e->SetEntrymode(minutes ? hldemMinutes : hldemHours);
    e->SetShowEmptyStringWhenZero(false);
    e->setMinimumWidth(90);
    return e;
}

// The range also limits what GetData can return: a box with the maximum 100 turns a set value of
// 150 into 100.
QSpinBox* Percent(QWidget* parent, int maximum) {
    auto* e = new TqdHLSpinBox(parent);
    e->setRange(0, maximum);
    e->setMinimumWidth(60);
    return e;
}

// Shows the hours as whole minutes; takes the minutes back only when they differ (an unrounded value stays).
void ShowHours(TqdHLEditDuration* e, float hours) {
    // 7.5 hours become 450 minutes. The edit holds whole minutes only, so a fraction of a minute
    // is lost here and TakeHours has to protect the stored value.
    e->SetMinutesTotal(WTHoursToMinutes(hours));
}
// With 0.33 hours stored, the edit shows 20 minutes (19.8 rounded). Left untouched, both sides
// compare as 20 and 0.33 stays, where a plain conversion would store 0.3333. Entering 30 minutes
// stores 0.5.
void TakeHours(const TqdHLEditDuration* e, float& hours) {
    if (WTHoursToMinutes(hours) != e->MinutesTotal()) hours = WTMinutesToHours(e->MinutesTotal());
}
// Leaves the value as a bare time of day. The second condition catches a stored value that also
// carries a date: it is replaced even if its time is unchanged, so a day with 18:00 becomes 18:00
// alone. A plain 18:00 that still matches the edit is not assigned again.
void TakeTime(const TqdHLDateTimeEdit* e, TDateTime& value) {
    if (WTTimePart(value) != e->TimeValue() || value != WTTimePart(value)) value = e->TimeValue();
}

// Builds the head that both dialogs share and hands its three inputs back through the reference
// parameters, so the constructors pass their own member pointers. The returned layout already
// belongs to the panel, and the constructors append their groups to it below the head; that is why
// they call this before adding anything else.
QVBoxLayout* Frame(QWidget* panel, QLineEdit*& name, QLineEdit*& shortcut, QCheckBox*& active) {
    auto* main = new QVBoxLayout(panel);
    main->setContentsMargins(8, 8, 8, 4);
    auto* top = new QGridLayout;
    top->setColumnStretch(1, 1);
    name = new QLineEdit(panel);
    name->setObjectName("edRulename");
    shortcut = new QLineEdit(panel);
    shortcut->setMaximumWidth(100);
    active = new QCheckBox("Aktiv", panel);
    tsdialogs::AddRow(top, 0, "&Name", name);
    tsdialogs::AddRow(top, 1, "&Kürzel", tsdialogs::Row(panel, {shortcut, active}, false));
    main->addLayout(top);
    return main;
}

} // namespace

TfrmOvertimeruleEditWT::TfrmOvertimeruleEditWT(QWidget* owner, THLADConnection& connection, const THLUserContext& user)
    : TfrmWTRecordDialog(owner), fPresenter(connection, user) {
    // The presenter is a member and is constructed after the base class, so it is handed over here
    // in the body and not as an argument of the base constructor.
    SetCore(fPresenter);
    setObjectName("frmOvertimeruleEditWT");
    HelpTopic = "overtimerule_edit.htm";
    dialogheader->setVisible(false);
    btnSaveAndNew->setVisible(false);
    setMinimumSize(480, 400);
    resize(500, 430);
    QVBoxLayout* main = Frame(paMain, edRulename, edShortcut, chkbxActive);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(3, 1);
    edCompensatedHoursDay = Duration(paMain, false);
    edCompensatedHoursMonth = Duration(paMain, false);
    tsdialogs::AddRow(grid, 0, "Abgegolten &täglich", edCompensatedHoursDay);
    tsdialogs::AddRow(grid, 1, "Abgegolten &monatlich", edCompensatedHoursMonth);
    edNotifyHours = Duration(paMain, false);
    cbNotifyHoursMode = new QComboBox(paMain);
    // The position in this list is the stored mode: DisplayData selects by it and GetData casts it
    // back. Reordering or inserting entries without the enum would change the meaning of stored
    // rules.
    cbNotifyHoursMode->addItems({"Aus", "Zähler in Rot", "Hinweis an Mitarbeiter", "Hinweis an Verwaltung"});
    tsdialogs::AddRow(
        grid, 2, "&Hinweis bei",
        tsdialogs::Row(paMain, {edNotifyHours, tsdialogs::Label(paMain, "Modus"), cbNotifyHoursMode}, false));
    edCuthours = Duration(paMain, false);
    cbCutHoursMode = new QComboBox(paMain);
    cbCutHoursMode->addItems({"Aus", "Monat"}); // the month closing cuts off by the month only
    tsdialogs::AddRow(
        grid, 3, "&Abschneiden bei",
        tsdialogs::Row(paMain, {edCuthours, tsdialogs::Label(paMain, "Abschneidezeitraum"), cbCutHoursMode}, false));
    main->addLayout(grid);

    auto* weekend = new QGroupBox("Wochenend-, Feiertagsarbeit", paMain);
    auto* w = new QHBoxLayout(weekend);
    edFactorSaturday = Percent(weekend, 100);
    edFactorSunday = Percent(weekend, 100);
    edFactorHoliday = Percent(weekend, 100);
    for (auto [label, edit] : {std::pair{"Samstag", edFactorSaturday}, std::pair{"Sonntag", edFactorSunday},
                               std::pair{"Feiertag", edFactorHoliday}}) {
        w->addWidget(tsdialogs::Label(weekend, label, edit));
        w->addWidget(edit);
        w->addWidget(tsdialogs::Label(weekend, "%"));
    }
    w->addStretch(1);
    main->addWidget(weekend);

    auto* charges = new QGroupBox("Zuschlagszeiten", paMain);
    auto* c = new QGridLayout(charges);
    c->addWidget(tsdialogs::Label(charges, "von"), 0, 0);
    c->addWidget(tsdialogs::Label(charges, "bis"), 0, 1);
    edExtraCharge50_from = tsdialogs::TimeEdit(charges);
    edExtraCharge50_till = tsdialogs::TimeEdit(charges);
    edExtraCharge100_from = tsdialogs::TimeEdit(charges);
    edExtraCharge100_till = tsdialogs::TimeEdit(charges);
    // Surcharges may go up to 400 percent, while the weekend and holiday boxes above stop at 100.
    edFactorExtracharge50 = Percent(charges, 400);
    edFactorExtracharge100 = Percent(charges, 400);
    // Row 0 holds the captions "von" and "bis", so the first window goes into row 1 and the second
    // into row 2.
    int row = 1;
    for (auto [from, till, factor] :
         {std::tuple{edExtraCharge50_from, edExtraCharge50_till, edFactorExtracharge50},
          std::tuple{edExtraCharge100_from, edExtraCharge100_till, edFactorExtracharge100}}) {
        // Five characters are enough for a time such as 23:59.
        from->setMaxLength(5);
        till->setMaxLength(5);
        c->addWidget(from, row, 0);
        c->addWidget(till, row, 1);
        c->addWidget(factor, row, 2);
        c->addWidget(tsdialogs::Label(charges, "%"), row, 3);
        ++row;
    }
    c->setColumnStretch(4, 1);
    main->addWidget(charges);
    main->addStretch(1);
    // Set only now because Frame has to fill edRulename first; before that call the pointer has no
    // defined value. WatchInputs follows when all inputs exist under paMain.
    NameField = edRulename;
    WatchInputs(paMain);
}

TfrmOvertimeruleEditWT::~TfrmOvertimeruleEditWT() = default;

void TfrmOvertimeruleEditWT::DisplayData() {
    const auto& d = fPresenter.Data();
    edRulename->setText(HLQ(d.rulename));
    edShortcut->setText(HLQ(d.ruleshortcut));
    chkbxActive->setChecked(d.active);
    ShowHours(edCompensatedHoursDay, d.compensatedhoursday);
    ShowHours(edCompensatedHoursMonth, d.compensatedhoursmonth);
    ShowHours(edNotifyHours, d.notifyhours);
    // A stored mode beyond the last entry selects position 0, "Aus". The next GetData then writes
    // 0 into the record, so the fallback is more than a matter of display.
    cbNotifyHoursMode->setCurrentIndex(d.notifyhoursmode <= wtnmManagementHint ? d.notifyhoursmode : 0);
    ShowHours(edCuthours, d.cuthours);
    // a stored longer period shows as the month, and is saved so with the rule
    cbCutHoursMode->setCurrentIndex(std::clamp(static_cast<int>(d.cuthoursmode), 0, 1));
    edFactorSaturday->setValue(d.factor_saturday);
    edFactorSunday->setValue(d.factor_sunday);
    edFactorHoliday->setValue(d.factor_holiday);
    edFactorExtracharge50->setValue(d.factor_extracharge50);
    edFactorExtracharge100->setValue(d.factor_extracharge100);
    // Only the time of day goes to the edit; a date part in the stored value is dropped here and
    // removed from the record by TakeTime.
    edExtraCharge50_from->SetTimeValue(WTTimePart(d.extracharge50_from));
    edExtraCharge50_till->SetTimeValue(WTTimePart(d.extracharge50_till));
    edExtraCharge100_from->SetTimeValue(WTTimePart(d.extracharge100_from));
    edExtraCharge100_till->SetTimeValue(WTTimePart(d.extracharge100_till));
}

void TfrmOvertimeruleEditWT::GetData() {
    // Must be a reference: with a copy the entered values would be lost at the end of the function
    // and the presenter would keep the old ones.
    auto& d = fPresenter.Data();
    d.rulename = edRulename->text().toStdString();
    d.ruleshortcut = edShortcut->text().toStdString();
    d.active = chkbxActive->isChecked();
    TakeHours(edCompensatedHoursDay, d.compensatedhoursday);
    TakeHours(edCompensatedHoursMonth, d.compensatedhoursmonth);
    TakeHours(edNotifyHours, d.notifyhours);
    TakeHours(edCuthours, d.cuthours);
    // currentIndex() is -1 when nothing is selected; max turns that into 0, so the cast gets a
    // position of the list and not a negative number.
    d.notifyhoursmode = static_cast<TWTNotifyhoursMode>(std::max(0, cbNotifyHoursMode->currentIndex()));
    d.cuthoursmode = static_cast<TWTCuthoursMode>(std::max(0, cbCutHoursMode->currentIndex()));
    d.factor_saturday = edFactorSaturday->value();
    d.factor_sunday = edFactorSunday->value();
    d.factor_holiday = edFactorHoliday->value();
    d.factor_extracharge50 = edFactorExtracharge50->value();
    d.factor_extracharge100 = edFactorExtracharge100->value();
    TakeTime(edExtraCharge50_from, d.extracharge50_from);
    TakeTime(edExtraCharge50_till, d.extracharge50_till);
    TakeTime(edExtraCharge100_from, d.extracharge100_from);
    TakeTime(edExtraCharge100_till, d.extracharge100_till);
}

// Required() gives a single result for the whole rule, and the name field is where it is shown.
// RequiredPresent returns the same result, so the mark and the answer agree.
void TfrmOvertimeruleEditWT::ShowValidation() {
    tsdialogs::SetValidation(edRulename, fPresenter.Required());
}

// Follows the same steps as the overtime constructor: the presenter first, then the head from
// Frame, the groups below it, and the name field and WatchInputs at the end.
TfrmBreaktimeruleEditWT::TfrmBreaktimeruleEditWT(QWidget* owner, THLADConnection& connection,
                                                 const THLUserContext& user)
    : TfrmWTRecordDialog(owner), fPresenter(connection, user) {
    SetCore(fPresenter);
    setObjectName("frmBreaktimeruleEditWT");
    HelpTopic = "breaktimerule_edit.htm";
    dialogheader->setVisible(false);
    btnSaveAndNew->setVisible(false);
    setMinimumSize(520, 420);
    resize(540, 460);
    QVBoxLayout* main = Frame(paMain, edRulename, edShortcut, chkbxActive);
    edMaximumworkhoursday = Duration(paMain, false);
    edMaximumworkhoursday->setToolTip("Die maximale Anzahl Arbeitsstunden pro Tag");
    auto* grid = new QGridLayout;
    tsdialogs::AddRow(grid, 0, "Max. &Tagesstunden", tsdialogs::Row(paMain, {edMaximumworkhoursday}, false));
    main->addLayout(grid);
    auto* minimum = new QGroupBox("Minimale Pauseneinheit", paMain);
    auto* m = new QHBoxLayout(minimum);
    edMinimumBreakMinutes = Duration(minimum, true);
    edMinimumBreakMinutes->setToolTip(
        "Die minimale Pauseneinheit legt fest ab wann eine Pause lang genug ist um erholsam zu sein");
    cbMinimumbreakmode = new QComboBox(minimum);
    // The order has to match TWTMinimumbreakMode, because GetData casts the position to it.
    cbMinimumbreakmode->addItems({"Abwesend", "Arbeitszeit", "Pause"});
    cbMinimumbreakmode->setToolTip("Verfahrensweise für minimale Pauseneinheit");
    chkbxMinimumBreakHint = new QCheckBox("Hinweis anzeigen", minimum);
    m->addWidget(tsdialogs::Label(minimum, "Pause kleiner als", edMinimumBreakMinutes));
    m->addWidget(edMinimumBreakMinutes);
    m->addWidget(tsdialogs::Label(minimum, "gilt als"));
    m->addWidget(cbMinimumbreakmode);
    m->addWidget(chkbxMinimumBreakHint);
    m->addStretch(1);
    main->addWidget(minimum);
    // Index i stands for rule i + 1: the group "Regel 1" fills element 0 of both arrays, which
    // DisplayData and GetData pair with the rule1 fields.
    for (int i = 0; i < 3; ++i) {
        auto* group = new QGroupBox(HLQ("Regel " + std::to_string(i + 1)), paMain);
        auto* g = new QHBoxLayout(group);
        edRuleWorkhours[i] = Duration(group, false);
        edRuleWorkhours[i]->SetShowUnit(false); // "Stunden" follows
        edRuleBreakminutes[i] = Duration(group, true);
        g->addWidget(tsdialogs::Label(group, "Nach", edRuleWorkhours[i]));
        g->addWidget(edRuleWorkhours[i]);
        g->addWidget(tsdialogs::Label(group, "Stunden"));
        g->addWidget(tsdialogs::Label(group, "Arbeit "));
        g->addWidget(edRuleBreakminutes[i]);
        g->addWidget(tsdialogs::Label(group, "Pause"));
        g->addStretch(1);
        main->addWidget(group);
    }
    auto* mode = new QGroupBox("Automatisches Abziehen", paMain);
    mode->setToolTip("Was soll passieren wenn die gesetzliche Pause pro Tag nicht erreicht wurde?");
    auto* r = new QHBoxLayout(mode);
    // The group is not a widget in the layout; it only ties the buttons together and knows their
    // ids. The dialog owns it as its parent.
    rbgbBreakrulemode = new QButtonGroup(this);
    int id = 0;
    for (const char* caption : {"Aus", "Warnung", "Abziehen"}) {
        auto* button = new QRadioButton(caption, mode);
        // The explicit ids 0, 1 and 2 are the stored modes. Without them Qt would assign negative
        // ids, and GetData could not cast the checked id to a mode.
        rbgbBreakrulemode->addButton(button, id++);
        r->addWidget(button);
    }
    main->addWidget(mode);
    main->addStretch(1);
    NameField = edRulename;
    WatchInputs(paMain);
}

TfrmBreaktimeruleEditWT::~TfrmBreaktimeruleEditWT() = default;

void TfrmBreaktimeruleEditWT::DisplayData() {
    const auto& d = fPresenter.Data();
    edRulename->setText(HLQ(d.breakrulename));
    edShortcut->setText(HLQ(d.breakruleshortcut));
    chkbxActive->setChecked(d.active);
    ShowHours(edMaximumworkhoursday, d.maximumworkhoursday);
    // This value is stored in minutes already, as are the breaks of the three rules, so it needs
    // no conversion from hours and no rounding.
    edMinimumBreakMinutes->SetMinutesTotal(d.minimumbreakminutes);
    // A mode beyond the last entry falls back to position 0, "Abwesend", which GetData then
    // stores.
    cbMinimumbreakmode->setCurrentIndex(d.minimumbreakmode <= wtmbmBreaktime ? d.minimumbreakmode : 0);
    chkbxMinimumBreakHint->setChecked(d.minimumbreakshowhint);
    // The record has separate fields for the three rules; the arrays only let the loop reach them
    // by index. Their order has to be the same as in GetData, or the rules would change places on
    // saving.
    const float hours[] = {d.rule1_workhours, d.rule2_workhours, d.rule3_workhours};
    const int minutes[] = {d.rule1_breakminutes, d.rule2_breakminutes, d.rule3_breakminutes};
    for (int i = 0; i < 3; ++i) {
        ShowHours(edRuleWorkhours[i], hours[i]);
        edRuleBreakminutes[i]->SetMinutesTotal(minutes[i]);
    }
    // button() returns null for a mode that has no button, so nothing gets checked for it.
    if (QAbstractButton* b = rbgbBreakrulemode->button(d.breakrulemode)) b->setChecked(true);
}

void TfrmBreaktimeruleEditWT::GetData() {
    auto& d = fPresenter.Data();
    d.breakrulename = edRulename->text().toStdString();
    d.breakruleshortcut = edShortcut->text().toStdString();
    d.active = chkbxActive->isChecked();
    TakeHours(edMaximumworkhoursday, d.maximumworkhoursday);
    d.minimumbreakminutes = edMinimumBreakMinutes->MinutesTotal();
    d.minimumbreakmode = static_cast<TWTMinimumbreakMode>(std::max(0, cbMinimumbreakmode->currentIndex()));
    d.minimumbreakshowhint = chkbxMinimumBreakHint->isChecked();
    // Pointers to the fields, so that the loop writes into the record itself. TakeHours needs the
    // real field as well, since it compares the stored hours before replacing them.
    float* hours[] = {&d.rule1_workhours, &d.rule2_workhours, &d.rule3_workhours};
    std::int32_t* minutes[] = {&d.rule1_breakminutes, &d.rule2_breakminutes, &d.rule3_breakminutes};
    for (int i = 0; i < 3; ++i) {
        TakeHours(edRuleWorkhours[i], *hours[i]);
        *minutes[i] = edRuleBreakminutes[i]->MinutesTotal();
    }
    // checkedId() is -1 while no button is checked. The stored mode is then kept, so a mode that
    // DisplayData could not show is not overwritten.
    if (rbgbBreakrulemode->checkedId() >= 0)
        d.breakrulemode = static_cast<TWTBreakrulemode>(rbgbBreakrulemode->checkedId());
}

void TfrmBreaktimeruleEditWT::ShowValidation() {
    tsdialogs::SetValidation(edRulename, fPresenter.Required());
}

bool ShowWTOvertimeRuleEdit(QWidget* owner, const std::string& key, THLADConnection* connection,
                            const THLUserContext* user) {
    // The dialog class and the rights have to belong to the same kind of rule; mixed up, the user
    // would be judged by the rights of the other one.
    return WTShowRecordEdit<TfrmOvertimeruleEditWT>(owner, WTOvertimeruleRights(), key, connection, user);
}
// The key is a non-const reference here and is passed on as such, whereas the edit functions only
// read theirs.
bool ShowWTOvertimeRuleNew(QWidget* owner, std::string& key, THLADConnection* connection, const THLUserContext* user) {
    return WTShowRecordNew<TfrmOvertimeruleEditWT>(owner, WTOvertimeruleRights(), key, connection, user);
}
bool ShowWTBreaktimeRuleEdit(QWidget* owner, const std::string& key, THLADConnection* connection,
                             const THLUserContext* user) {
    // Differs from the overtime function only in the dialog class and the rights, so a change to
    // the opening itself belongs in the shared template.
    return WTShowRecordEdit<TfrmBreaktimeruleEditWT>(owner, WTBreaktimeruleRights(), key, connection, user);
}
bool ShowWTBreaktimeRuleNew(QWidget* owner, std::string& key, THLADConnection* connection, const THLUserContext* user) {
    return WTShowRecordNew<TfrmBreaktimeruleEditWT>(owner, WTBreaktimeruleRights(), key, connection, user);
}

} // namespace hl
