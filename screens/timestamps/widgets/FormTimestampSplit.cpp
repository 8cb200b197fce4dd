/*
 * Builds and runs the dialog that divides one time entry into two, by clock time, duration or
 * percentage. The controls hold no rules: ReadInputs copies them into the presenter's Inputs, the
 * presenter computes Result and Status, and CalcSplit and Displaystatus write those back. NoEvents
 * is shared by the setters and signal handlers, so that filling a control from code does not start
 * another calculation. The presenter must have loaded an entry before ShowEntry, and ShowEntry
 * must run before the dialog is executed; ShowTimestampSplit keeps that order. Saving happens on
 * accept, while the settings are written whenever the dialog closes through done.
 */
#include "screens/timestamps/widgets/FormTimestampSplit.h"

#include "core/qdHLDialogsExt.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace hl {

namespace {

TqdHLEditDuration* Duration(QWidget* parent, bool enabled) {
    auto* d = new TqdHLEditDuration(parent);
    d->setMaximumWidth(90);
    d->SetDisplaymode(hlddmTime);
    d->setEnabled(enabled);
    return d;
}

// Returns the pointer it was given, so a field can be created, locked and assigned in one
// expression. Read-only leaves the field enabled, unlike the durations of the result rows, which
// are disabled.
TqdHLDateTimeEdit* ReadOnly(TqdHLDateTimeEdit* e) {
    e->setReadOnly(true);
    return e;
}

// Passing the parent to the constructor installs the layout on it, so the parent must not have a
// layout yet.
QHBoxLayout* HBox(QWidget* parent) {
    auto* l = new QHBoxLayout(parent);
    l->setContentsMargins(6, 4, 6, 4);
    return l;
}

} // namespace

// Creates and connects the controls but shows no entry data; that waits for ShowEntry, after the
// caller has loaded the presenter.
TfrmTimestampSplit::TfrmTimestampSplit(QWidget* owner, THLTimestampDialogEnv env)
    : TfrmHLBaseDialog(owner), fPresenter(std::move(env)) {
    setObjectName("frmTimestampSplit");
    setWindowTitle("Zeitstempel splitten");
    dialogheader->SetTitel("Zeitstempel splitten");
    dialogheader->SetText({QString::fromUtf8("Bitte geben Sie die Parameter für die Zeitstempelteilung ein.")});
    setMinimumSize(560, 470);
    resize(580, 500);
    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);

    auto* original = new QGroupBox("Original", paMain);
    // Disabling the group disables its children too, so the two durations below are greyed out
    // although they are created with enabled set to true.
    original->setEnabled(false);
    auto* o = HBox(original);
    edDateFrom = tsdialogs::DateEdit(original);
    edTimeFrom = tsdialogs::TimeEdit(original);
    edTimeTill = tsdialogs::TimeEdit(original);
    edMinutesPause = Duration(original, true);
    edTotal = Duration(original, true);
    cbAccountState = new QComboBox(original);
    for (const char* s : {"Verrechnen", "Nicht verrechnen", "Bereits verrechnet"}) cbAccountState->addItem(s);
    cbAccountState->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbAccountState->setMinimumWidth(cbAccountState->sizeHint().width()); // the window widens rather than cut it
    for (QWidget* w : std::initializer_list<QWidget*>{
             edDateFrom, edTimeFrom, tsdialogs::Label(original, "-"), edTimeTill, tsdialogs::Label(original, "Pause"),
             edMinutesPause, tsdialogs::Label(original, "Arbeitszeit"), edTotal, cbAccountState})
        o->addWidget(w);
    main->addWidget(original);

    auto* mode = new QGroupBox("Modus", paMain);
    auto* m = HBox(mode);
    // Radio buttons with the same parent exclude each other in Qt. The separate group boxes
    // therefore keep mode, duration direction and pause choice independent without a button group;
    // moving a button to another parent would change what it excludes.
    rbModeTime = new QRadioButton("&Uhrzeit", mode);
    rbModeDuration = new QRadioButton("&Dauer", mode);
    rbModePercentage = new QRadioButton("&Prozent", mode);
    for (QRadioButton* r : {rbModeTime, rbModeDuration, rbModePercentage}) m->addWidget(r, 1);
    main->addWidget(mode);

    gbModeTime = new QGroupBox("Splitten um", paMain);
    auto* t = HBox(gbModeTime);
    edSplitTime = tsdialogs::TimeEdit(gbModeTime);
    t->addWidget(edSplitTime);
    t->addWidget(tsdialogs::Label(gbModeTime, "Uhr"));
    t->addStretch(1);
    main->addWidget(gbModeTime);

    gbModeDuration = new QGroupBox("Splitten nach", paMain);
    auto* du = HBox(gbModeDuration);
    edSplitHours = Duration(gbModeDuration, true);
    rbDurationModeStart = new QRadioButton("ab &Beginn", gbModeDuration);
    rbDurationModeEnd = new QRadioButton("ab &Ende", gbModeDuration);
    // Set before the toggled signals are connected further down, so this default does not start a
    // calculation while later controls are still uncreated.
    rbDurationModeStart->setChecked(true);
    du->addWidget(edSplitHours);
    du->addWidget(tsdialogs::Label(gbModeDuration, "Stunden"));
    du->addWidget(rbDurationModeStart);
    du->addWidget(rbDurationModeEnd);
    du->addStretch(1);
    main->addWidget(gbModeDuration);

    gbModePercentage = new QGroupBox("Splitten bei", paMain);
    auto* pe = HBox(gbModePercentage);
    edSplitPercentage = new TqdHLSpinBox(gbModePercentage);
    // The spin box and the slider need the same range, because each is set from the other and a
    // narrower one would clamp the mirrored value. 0 and 100 cannot be chosen.
    edSplitPercentage->setRange(1, 99);
    edSplitPercentage->setSuffix(" %");
    tbPercentage = new QSlider(Qt::Horizontal, gbModePercentage);
    tbPercentage->setRange(1, 99);
    tbPercentage->setPageStep(10);
    tbPercentage->setTickInterval(10);
    tbPercentage->setTickPosition(QSlider::TicksBelow);
    pe->addWidget(edSplitPercentage);
    pe->addWidget(tbPercentage, 1);
    main->addWidget(gbModePercentage);

    gbSplitPause = new QGroupBox("Pausenverteilung", paMain);
    auto* pa = HBox(gbSplitPause);
    rbPauseFirst = new QRadioButton("Zum 1. Zeitstempel", gbSplitPause);
    rbPauseSecond = new QRadioButton("Zum 2. Zeitstempel", gbSplitPause);
    rbPauseBoth = new QRadioButton("Anteilig", gbSplitPause);
    for (QRadioButton* r : {rbPauseFirst, rbPauseSecond, rbPauseBoth}) pa->addWidget(r, 1);
    main->addWidget(gbSplitPause);

    auto* result = new QGroupBox("Ergebnis", paMain);
    auto* g = new QGridLayout(result);
    g->setContentsMargins(6, 4, 6, 4);
    // The fields are taken as references to pointers so that the lambda fills the dialog's members
    // themselves. Row 0 gets the label "1." in column 0, then date, start, dash, end, pause, total
    // and check box in columns 1 to 7.
    const auto part = [&](int row, TqdHLDateTimeEdit*& date, TqdHLDateTimeEdit*& from, TqdHLDateTimeEdit*& till,
                          TqdHLEditDuration*& pause, TqdHLEditDuration*& total, QCheckBox*& account) {
        date = ReadOnly(tsdialogs::DateEdit(result));
        from = ReadOnly(tsdialogs::TimeEdit(result));
        till = ReadOnly(tsdialogs::TimeEdit(result));
        pause = Duration(result, false);
        total = Duration(result, false);
        account = new QCheckBox("Verrechnen", result);
        int c = 0;
        g->addWidget(tsdialogs::Label(result, std::to_string(row + 1) + "."), row, c++);
        for (QWidget* w :
             std::initializer_list<QWidget*>{date, from, tsdialogs::Label(result, "-"), till, pause, total, account})
            g->addWidget(w, row, c++);
    };
    part(0, edDateFrom1, edTimeFrom1, edTimeTill1, edMinutesPause1, edTotal1, chkbxAccount1);
    part(1, edDateFrom2, edTimeFrom2, edTimeTill2, edMinutesPause2, edTotal2, chkbxAccount2);
    main->addWidget(result);
    main->addStretch(1);

    TimerRefreshActiveTimestamp = new QTimer(this);
    // Only the interval is set here; ShowEntry starts the timer, and just for a running entry. A
    // tick recalculates only if the presenter reports that the clock has moved.
    TimerRefreshActiveTimestamp->setInterval(1000);
    HLConnect(TimerRefreshActiveTimestamp, &QTimer::timeout, this, [this] {
        if (fPresenter.ClockMoved()) CalcSplit();
    });

    for (QRadioButton* r : {rbModeTime, rbModeDuration, rbModePercentage, rbDurationModeStart, rbDurationModeEnd,
                            rbPauseFirst, rbPauseSecond, rbPauseBoth})
        HLConnect(r, &QRadioButton::toggled, this, [this](bool on) {
            // Switching buttons emits toggled twice, once for the button going off and once for
            // the one going on. Reacting to the latter gives one calculation per choice.
            if (on) CalcSplit();
        });
    HLConnect(edSplitTime, &TqdHLDateTimeEdit::DatetimeChange, this, &TfrmTimestampSplit::CalcSplit);
    HLConnect(edSplitHours, &QComboBox::currentTextChanged, this, &TfrmTimestampSplit::CalcSplit);
    HLConnect(edSplitHours, &TqdHLEditDuration::Exited, this, &TfrmTimestampSplit::CalcSplit);
    HLConnect(tbPercentage, &QSlider::valueChanged, this, [this](int v) {
        if (NoEvents) return;
        // Setting the spin box emits its own valueChanged at once, and the flag makes that handler
        // return. Moving the slider to 30 thus sets the spin box to 30 and calculates once, after
        // the flag is cleared. The spin box handler mirrors this.
        NoEvents = true;
        edSplitPercentage->setValue(v);
        NoEvents = false;
        CalcSplit();
    });
    HLConnect(edSplitPercentage, &QSpinBox::valueChanged, this, [this](int v) {
        if (NoEvents) return;
        NoEvents = true;
        tbPercentage->setValue(v);
        NoEvents = false;
        CalcSplit();
    });
    for (QCheckBox* c : {chkbxAccount1, chkbxAccount2})
        HLConnect(c, &QCheckBox::toggled, this, [this] {
            // A tick is only copied into the inputs; the times and the status are not recomputed.
            if (!NoEvents) ReadInputs();
        });
    // As wide as the rows of fields need at the font, at least the preset size.
    setMinimumWidth(std::max(minimumWidth(), main->minimumSize().width() + 16));
    // The window is widened but its height stays: if the rows need 600, the minimum becomes 616
    // and the preset 580 grows to 616.
    resize(std::max(width(), minimumWidth()), height());
}

// Puts the loaded entry and the presenter's starting inputs into the controls, then calculates
// once.
void TfrmTimestampSplit::ShowEntry() {
    fPresenter.Show();
    const THLSplitSource& s = fPresenter.Source;
    const THLSplitInputs& in = fPresenter.Inputs;
    // The variable in refers to the live Inputs. Without the flag, the first setter to signal
    // would run CalcSplit, and ReadInputs would overwrite values not yet shown, such as the
    // percentage, with what the untouched controls hold.
    NoEvents = true;
    edDateFrom->SetDatetime(DateOf(s.FromTime));
    edTimeFrom->SetDatetime(TimeOf(s.FromTime));
    edTimeTill->SetDatetime(s.Running() ? 0 : TimeOf(s.TillTime));
    edMinutesPause->SetMinutesTotal(s.Pause);
    cbAccountState->setCurrentIndex(s.State);
    edSplitTime->SetDatetime(in.SplitTime);
    edSplitHours->SetMinutesTotal(in.DurationMinutes);
    edSplitPercentage->setValue(in.Percentage);
    // Must be set as well, because the handler that normally mirrors the spin box returns while
    // NoEvents is set.
    tbPercentage->setValue(in.Percentage);
    rbModeTime->setChecked(in.Mode == hlsmTime);
    rbModeDuration->setChecked(in.Mode == hlsmDuration);
    rbModePercentage->setChecked(in.Mode == hlsmPercentage);
    rbPauseFirst->setChecked(in.Pause == hlspFirst);
    rbPauseSecond->setChecked(in.Pause == hlspSecond);
    rbPauseBoth->setChecked(in.Pause == hlspBoth);
    chkbxAccount1->setChecked(in.Account1);
    chkbxAccount2->setChecked(in.Account2);
    // Has to be cleared before CalcSplit, which otherwise returns without doing anything.
    NoEvents = false;
    CalcSplit();
    if (s.Running()) TimerRefreshActiveTimestamp->start();
}

// Copies all input controls at once, so it can be repeated at any time and does not depend on
// which control changed.
void TfrmTimestampSplit::ReadInputs() {
    THLSplitInputs& in = fPresenter.Inputs;
    in.Mode = rbModeDuration->isChecked() ? hlsmDuration : rbModePercentage->isChecked() ? hlsmPercentage : hlsmTime;
    // The field supplies only the time of day and the day comes from the entry's start: a start at
    // 08:00 and a field of 10:30 give 10:30 on the start day.
    in.SplitTime = DateOf(fPresenter.Source.FromTime) + TimeOf(edSplitTime->TimeValue());
    in.DurationMinutes = edSplitHours->MinutesTotal();
    in.DurationFromEnd = rbDurationModeEnd->isChecked();
    in.Percentage = edSplitPercentage->value();
    // None of the three may be checked, since ShowEntry selects a button only when the stored
    // choice matches it; that case is passed on as hlspNone.
    in.Pause = rbPauseFirst->isChecked()    ? hlspFirst
               : rbPauseSecond->isChecked() ? hlspSecond
               : rbPauseBoth->isChecked()   ? hlspBoth
                                            : hlspNone;
    in.Account1 = chkbxAccount1->isChecked();
    in.Account2 = chkbxAccount2->isChecked();
}

// The one path from a changed input to the display: read, compute, write the result fields, then
// refresh the status. It does nothing while controls are being filled from code.
void TfrmTimestampSplit::CalcSplit() {
    if (NoEvents) return;
    ReadInputs();
    fPresenter.CalcSplit();
    const THLSplitResult& r = fPresenter.Result;
    NoEvents = true;
    edTotal->SetMinutesTotal(r.Total);
    edDateFrom1->SetDatetime(DateOf(r.Start1));
    edTimeFrom1->SetDatetime(TimeOf(r.Start1));
    edTimeTill1->SetDatetime(TimeOf(r.End1));
    edMinutesPause1->SetMinutesTotal(r.Pause1);
    edTotal1->SetMinutesTotal(r.Total1);
    edDateFrom2->SetDatetime(DateOf(r.Start2));
    edTimeFrom2->SetDatetime(TimeOf(r.Start2));
    edTimeTill2->SetDatetime(TimeOf(r.End2));
    edMinutesPause2->SetMinutesTotal(r.Pause2);
    edTotal2->SetMinutesTotal(r.Total2);
    NoEvents = false;
    Displaystatus();
}

// Takes the mode from the presenter's Inputs rather than from the radio buttons, so ReadInputs
// must have run first. One of the three mode groups is visible for each mode, and the warnings and
// the OK button follow the presenter's status.
void TfrmTimestampSplit::Displaystatus() {
    const THLSplitStatus s = fPresenter.Status();
    const THLSplitMode mode = fPresenter.Inputs.Mode;
    for (TqdHLDateTimeEdit* e : {edTimeTill, edTimeTill2}) e->setToolTip(HLQ(s.EndHint));
    gbModeTime->setVisible(mode == hlsmTime);
    gbModeDuration->setVisible(mode == hlsmDuration);
    gbModePercentage->setVisible(mode == hlsmPercentage);
    chkbxAccount1->setVisible(s.AccountVisible);
    chkbxAccount2->setVisible(s.AccountVisible);
    gbSplitPause->setVisible(s.PauseGroupVisible);
    tsdialogs::SetWarning(edSplitHours, s.DurationInvalid);
    tsdialogs::SetWarning(edSplitTime, s.SplitTimeInvalid);
    tsdialogs::SetWarning(edSplitPercentage, s.PercentageInvalid);
    for (QWidget* w : std::initializer_list<QWidget*>{edTimeFrom1, edTimeTill1})
        tsdialogs::SetWarning(w, s.Part1TimesInvalid);
    for (QWidget* w : std::initializer_list<QWidget*>{edTimeFrom2, edTimeTill2})
        tsdialogs::SetWarning(w, s.Part2TimesInvalid);
    tsdialogs::SetWarning(edTotal1, s.Total1Invalid);
    tsdialogs::SetWarning(edTotal2, s.Total2Invalid);
    btnOk->setEnabled(s.OkEnabled);
}

void TfrmTimestampSplit::accept() {
    ReadInputs();
    // Checked again on the freshly read inputs, independently of the button's state. When it
    // fails, the dialog stays open and nothing is saved.
    if (!fPresenter.Status().OkEnabled) return;
    fPresenter.Save();
    TfrmHLBaseDialog::accept();
}

// Qt's accept and reject both end here, so the chosen settings are written after a cancel too. The
// timer stops first, so that no tick recalculates during closing.
void TfrmTimestampSplit::done(int result) {
    TimerRefreshActiveTimestamp->stop();
    ReadInputs();
    fPresenter.WriteSettings();
    TfrmHLBaseDialog::done(result);
}

// Returns true only after the dialog was accepted. newTimesNr is cleared first and stays empty on
// every false return; it must not be the same string as timesNr, which is read after the clearing.
bool ShowTimestampSplit(QWidget* owner, const std::string& timesNr, std::string& newTimesNr,
                        const THLTimestampDialogEnv& env) {
    newTimesNr.clear();
    TfrmTimestampSplit form(HLGetOwnerForm(owner), env);
    if (!form.Presenter().Load(timesNr)) return false;
    // Needs the loaded entry, hence after Load. The caller gets the same false as for a cancel,
    // but the user has seen the reason.
    if (!form.Presenter().MaySplit()) {
        HLShowWarningMessageOnForm(&form, "Sie können nur eigene Zeitstempel splitten.", "Zeitstempel splitten");
        return false;
    }
    form.CenterOnOwner = true;
    form.ShowEntry();
    if (form.exec() == QDialog::Rejected) return false;
    // Read while the form still exists: it lives on the stack, and its presenter goes with it on
    // return.
    newTimesNr = form.Presenter().NewTimesNr;
    return true;
}

bool HLSplitTimestamp(QWidget* owner, const std::string& timesNr, std::string& newTimesNr,
                      const THLTimestampDialogEnv& env) {
    return ShowTimestampSplit(owner, timesNr, newTimesNr, env);
}

} // namespace hl
