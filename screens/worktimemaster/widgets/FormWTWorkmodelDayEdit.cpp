/*
 * Builds the day-model form in code and carries values between its fields and the record held by
 * fPresenter. DisplayData fills the fields from that record and GetData writes them back, leaving
 * durations and times alone when their shown value has not changed. The calculation button runs
 * the same GetData first, lets the presenter compute, and then shows the new target hours.
 * ShowValidation marks the fields by the presenter's verdicts. The two functions at the end open
 * the form for an existing or a new record.
 */
#include "screens/worktimemaster/widgets/FormWTWorkmodelDayEdit.h"

#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

namespace {

// The target hours as "##0.0#####": up to six decimals, no trailing zeros after the first ("7,5", "0,0").
class THoursSpinBox : public TqdHLDoubleSpinBox {
public:
    using TqdHLDoubleSpinBox::TqdHLDoubleSpinBox;
    // Formats with all decimals first and then cuts zeros from the end. With German settings 7.25
    // becomes "7,250000" and is cut to "7,25"; the length test stops the loop at one decimal, so 8
    // ends as "8,0" and not as "8,".
    QString textFromValue(double value) const override {
        QString text = locale().toString(value, 'f', decimals());
        const QString point = locale().decimalPoint();
        const qsizetype decimalsAt = text.lastIndexOf(point);
        // Without a decimal point the zeros at the end belong to the whole number, and cutting
        // them would turn "10" into "1".
        if (decimalsAt < 0) return text;
        while (text.size() > decimalsAt + point.size() + 1 && text.endsWith('0')) text.chop(1);
        return text;
    }
};

// Both duration fields count in minutes whatever unit they show, so the limit of 1440 is 24 hours
// for the break in minutes and for the short work in hours alike.
TqdHLEditDuration* Duration(QWidget* parent, TqdHLEditDurationDisplaymode mode, TqdHLEditDurationEntrymode entry) {
    auto* e = new TqdHLEditDuration(parent);
    e->SetDisplaymode(mode);
    e->SetEntrymode(entry);
    e->SetShowEmptyStringWhenZero(false);
    e->SetShowUnit(false); // the unit's label stands beside the field
    e->SetMinutesMaximum(1440);
    return e;
}

} // namespace

TfrmWorkmodelDayEditWT::TfrmWorkmodelDayEditWT(QWidget* owner, THLADConnection& connection, const THLUserContext& user)
    : TfrmWTRecordDialog(owner), fPresenter(connection, user) {
    // The presenter is a member and is constructed after the base class, so it can only be handed
    // over here and not through the base constructor.
    SetCore(fPresenter);
    setObjectName("frmWorkmodelDayEditWT");
    HelpTopic = "workmodelday_edit.htm";
    dialogheader->setVisible(false);
    btnSaveAndNew->setVisible(false); // Shift+Enter still reaches it
    setMinimumSize(460, 330);
    resize(480, 340);

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 8, 8, 4);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    edDaymodelname = new QLineEdit(paMain);
    edDaymodelname->setObjectName("edDaymodelname");
    chkbxActive = new QCheckBox("Aktiv", paMain);
    tsdialogs::AddRow(grid, 0, "&Name", tsdialogs::Row(paMain, {edDaymodelname, chkbxActive}));
    edShortcut = new QLineEdit(paMain);
    edShortcut->setObjectName("edShortcut");
    edShortcut->setMaximumWidth(120);
    tsdialogs::AddRow(grid, 1, "&Kürzel", tsdialogs::Row(paMain, {edShortcut}, false));
    edHoursDay = new THoursSpinBox(paMain);
    edHoursDay->setObjectName("edHoursDay");
    edHoursDay->setRange(0, 24);
    // The spin box rounds its value to this many decimals, and GetData writes the rounded value to
    // the record. With two decimals a target of 7 hours 20 minutes would come back as 7.33 instead
    // of 7.333333.
    edHoursDay->setDecimals(6);
    edHoursDay->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edHoursDay->setLocale(QLocale(QLocale::German));
    edHoursDay->setMinimumWidth(90);
    tsdialogs::AddRow(grid, 2, "S&ollzeit",
                      tsdialogs::Row(paMain, {edHoursDay, tsdialogs::Label(paMain, "Stunden")}, false));
    edFlexibreakhours = Duration(paMain, hlddmTextualMinutes, hldemMinutes);
    edFlexibreakhours->setToolTip("Maximale Pausendauer die an einem Tag genommen werden soll.");
    edFlexibreakhours->setMinimumWidth(90);
    tsdialogs::AddRow(grid, 3, "&Flexipause",
                      tsdialogs::Row(paMain, {edFlexibreakhours, tsdialogs::Label(paMain, "Minuten")}, false));
    edShortworkHours = Duration(paMain, hlddmTextualHours, hldemHours);
    edShortworkHours->setToolTip("Anzahl Stunden zur Kurzarbeit");
    edShortworkHours->setMinimumWidth(90);
    tsdialogs::AddRow(grid, 4, "K&urzarbeit",
                      tsdialogs::Row(paMain, {edShortworkHours, tsdialogs::Label(paMain, "Stunden")}, false));
    main->addLayout(grid);

    auto* range = new QGroupBox("Zeitraum", paMain);
    auto* r = new QGridLayout(range);
    r->addWidget(tsdialogs::Label(range, "von"), 0, 1);
    r->addWidget(tsdialogs::Label(range, "bis"), 0, 2);
    edCoreTimeFrom = tsdialogs::TimeEdit(range);
    edCoreTimeTill = tsdialogs::TimeEdit(range);
    edFrameTimeFrom = tsdialogs::TimeEdit(range);
    edFrameTimeTill = tsdialogs::TimeEdit(range);
    // Five characters are enough for a time such as 08:30.
    for (TqdHLDateTimeEdit* e : {edCoreTimeFrom, edCoreTimeTill, edFrameTimeFrom, edFrameTimeTill}) e->setMaxLength(5);
    r->addWidget(tsdialogs::Label(range, "Ke&rnzeit", edCoreTimeFrom), 1, 0);
    r->addWidget(edCoreTimeFrom, 1, 1);
    r->addWidget(edCoreTimeTill, 1, 2);
    r->addWidget(tsdialogs::Label(range, "R&ahmenzeit", edFrameTimeFrom), 2, 0);
    r->addWidget(edFrameTimeFrom, 2, 1);
    r->addWidget(edFrameTimeTill, 2, 2);
    btnCalcTargetHours = tsdialogs::EditButton(range, "Sollzeit berechnen");
    r->addWidget(btnCalcTargetHours, 2, 3);
    r->setColumnStretch(4, 1);
    main->addWidget(range);
    main->addStretch(1);

    NameField = edDaymodelname;
    // Gets only the parent widget, so it is called after the inputs have been created below it.
    WatchInputs(paMain);
    HLConnect(btnCalcTargetHours, &QToolButton::clicked, this, [this] {
        // The calculation needs both ends of the frame time; with either one empty the click
        // changes nothing. ShowValidation disables the button under the same condition.
        if (edFrameTimeFrom->text().isEmpty() || edFrameTimeTill->text().isEmpty()) return;
        // The presenter calculates from the record, not from the fields, so the frame times just
        // typed have to be stored first.
        GetData();
        fPresenter.CalcTargetHours();
        // Only the target hours are copied back; the other fields already hold what GetData has
        // just read from them.
        edHoursDay->setValue(fPresenter.Data().hoursday);
        Displaystatus();
    });
}

TfrmWorkmodelDayEditWT::~TfrmWorkmodelDayEditWT() = default;

void TfrmWorkmodelDayEditWT::DisplayData() {
    const auto& d = fPresenter.Data();
    edDaymodelname->setText(HLQ(d.daymodelname));
    edShortcut->setText(HLQ(d.daymodelshortcut));
    chkbxActive->setChecked(d.active);
    edHoursDay->setValue(d.hoursday);
    // The record keeps both durations as hours, while the fields take whole minutes: 0.5 hours
    // goes in as 30.
    edFlexibreakhours->SetMinutesTotal(WTHoursToMinutes(d.flexibreakhours));
    edShortworkHours->SetMinutesTotal(WTHoursToMinutes(d.shortworkhoursday));
    // Only the time of day reaches the four time fields; a date part in the stored value is not
    // shown.
    edCoreTimeFrom->SetTimeValue(WTTimePart(d.coretime_from));
    edCoreTimeTill->SetTimeValue(WTTimePart(d.coretime_till));
    edFrameTimeFrom->SetTimeValue(WTTimePart(d.frametime_from));
    edFrameTimeTill->SetTimeValue(WTTimePart(d.frametime_till));
}

// Writes straight into the presenter's record, which is also what the calculation and the
// validation read. It may run many times before a save, so it must not alter values the user has
// not touched.
void TfrmWorkmodelDayEditWT::GetData() {
    auto& d = fPresenter.Data();
    d.daymodelname = edDaymodelname->text().toStdString();
    d.daymodelshortcut = edShortcut->text().toStdString();
    d.active = chkbxActive->isChecked();
    // Stored on each call without a comparison, unlike the durations below; the field's double is
    // narrowed to the record's float.
    d.hoursday = static_cast<float>(edHoursDay->value());
    // The minute fields change the record only when their minutes differ, so an unrounded stored value stays.
    const auto minutes = [](float& hours, int shown) {
        // A stored 0.33 hours that shows as 20 minutes stays 0.33 as long as the field still says
        // 20. Entering 25 replaces it with the hours for 25 minutes.
        if (WTHoursToMinutes(hours) != shown) hours = WTMinutesToHours(shown);
    };
    minutes(d.flexibreakhours, edFlexibreakhours->MinutesTotal());
    minutes(d.shortworkhoursday, edShortworkHours->MinutesTotal());
    const auto time = [](TDateTime& value, TDateTime shown) {
        // Compares the time of day alone, so a stored value with a date part keeps it while the
        // time is unchanged. A different time replaces the whole value.
        if (WTTimePart(value) != shown) value = shown;
    };
    time(d.coretime_from, edCoreTimeFrom->TimeValue());
    time(d.coretime_till, edCoreTimeTill->TimeValue());
    time(d.frametime_from, edFrameTimeFrom->TimeValue());
    time(d.frametime_till, edFrameTimeTill->TimeValue());
}

// The presenter knows the record but not the widgets, so its verdicts match the screen only once
// GetData has run. The button, in contrast, follows the text in the two frame-time fields
// directly.
void TfrmWorkmodelDayEditWT::ShowValidation() {
    tsdialogs::SetValidation(edDaymodelname, fPresenter.NameValid());
    tsdialogs::SetValidation(edShortcut, fPresenter.ShortcutValid());
    tsdialogs::SetValidation(edHoursDay, fPresenter.HoursValid());
    btnCalcTargetHours->setEnabled(!edFrameTimeFrom->text().isEmpty() && !edFrameTimeTill->text().isEmpty());
}

// Uses the same rights constant as the week-model dialog, so one set of rights governs both kinds
// of model.
bool ShowWTWorkmodelDayEdit(QWidget* owner, const std::string& key, THLADConnection* connection,
                            const THLUserContext* user) {
    return WTShowRecordEdit<TfrmWorkmodelDayEditWT>(owner, kWTWorkmodelRights, key, connection, user);
}

// The key is an output: the week-model dialog passes an empty string and afterwards selects the
// new day model by it.
bool ShowWTWorkmodelDayNew(QWidget* owner, std::string& key, THLADConnection* connection, const THLUserContext* user) {
    return WTShowRecordNew<TfrmWorkmodelDayEditWT>(owner, kWTWorkmodelRights, key, connection, user);
}

} // namespace hl
