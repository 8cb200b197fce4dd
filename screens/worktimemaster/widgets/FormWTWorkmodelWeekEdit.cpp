/*
 * Builds the week-model form, in which each weekday is assigned a day model, and carries its
 * values to and from the record in fPresenter. The lookup combos are created in the constructor
 * but opened only when the form is first shown. GetData stores the fields, has the presenter
 * compute the week totals and shows them in two read-only fields. Day models can be opened or
 * created from the weekday rows, after which the combos and the presenter's own day models are
 * read again. NoEvents mutes the weekday combos during such loading, and ShowValidation switches
 * the form between week and month hours.
 */
#include "screens/worktimemaster/widgets/FormWTWorkmodelWeekEdit.h"

#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "screens/worktimemaster/HLWTWorkmodelDayEdit.h"
#include "screens/worktimemaster/widgets/FormWTWorkmodelDayEdit.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "worktime/WTFuncsCaches.h"

#include <QCheckBox>
#include <QComboBox>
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

// The field holds its value between 0 and the given maximum and rounds it to two decimals. The
// callers pass 168 for a week (7 times 24 hours), 744 for a month (31 times 24) and 24 for a
// vacation day.
QDoubleSpinBox* Hours(QWidget* parent, double maximum) {
    auto* e = new TqdHLDoubleSpinBox(parent);
    e->setRange(0, maximum);
    e->setDecimals(2);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setLocale(QLocale(QLocale::German));
    e->setMinimumWidth(80);
    return e;
}

// The order is fixed by the index: entry i labels combo i, which stands for day i + 1 in the
// presenter, so "Montag" is day 1 and "Sonntag" day 7.
const char* const kWeekdays[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};

} // namespace

TfrmWorkmodelWeekEditWT::TfrmWorkmodelWeekEditWT(QWidget* owner, THLADConnection& connection,
                                                 const THLUserContext& user)
    : TfrmWTRecordDialog(owner), fPresenter(connection, user) {
    SetCore(fPresenter);
    setObjectName("frmWorkmodelWeekEditWT");
    HelpTopic = "workmodelweek_edit.htm";
    dialogheader->setVisible(false);
    btnSaveAndNew->setVisible(false); // Shift+Enter still reaches it
    setMinimumSize(620, 520);
    resize(660, 560);
    // The presenter keeps its own reading of the day models beside the lists in the combos. Both
    // have to be renewed together, which RereadLookupCombos does.
    fPresenter.ReadDayModels();

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 8, 8, 4);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    int row = 0;
    edWeekmodelname = new QLineEdit(paMain);
    edWeekmodelname->setObjectName("edWeekmodelname");
    chkbxActive = new QCheckBox("Aktiv", paMain);
    tsdialogs::AddRow(grid, row++, "&Name", tsdialogs::Row(paMain, {edWeekmodelname, chkbxActive}));
    edShortcut = new QLineEdit(paMain);
    edShortcut->setMaximumWidth(120);
    tsdialogs::AddRow(grid, row++, "&Kürzel", tsdialogs::Row(paMain, {edShortcut}, false));
    cbHoursMode = new QComboBox(paMain);
    // The order of the entries matters: DisplayData uses the stored mode directly as the index,
    // and GetData takes index 1 as the month total and anything else as the day total.
    cbHoursMode->addItems({"Wochenstunden", "Monatsstunden"});
    edHoursWeek = Hours(paMain, 168);
    // The week hours and the working days are results of the presenter's calculation, so neither
    // field accepts input.
    edHoursWeek->setEnabled(false);
    edDaysPerWeek = new QLineEdit(paMain);
    edDaysPerWeek->setEnabled(false);
    edDaysPerWeek->setMaximumWidth(40);
    edHoursMonth = Hours(paMain, 744);
    tsdialogs::AddRow(grid, row++, "&Art",
                      tsdialogs::Row(paMain,
                                     {cbHoursMode, tsdialogs::Label(paMain, "Wochenstunden"), edHoursWeek,
                                      tsdialogs::Label(paMain, "Arbeitstage"), edDaysPerWeek,
                                      tsdialogs::Label(paMain, "Monatsstunden"), edHoursMonth},
                                     false));
    edVacationValue = Hours(paMain, 24);
    edVacationValue->setToolTip("Gemittelter Wert eines Urlaubstages in Stunden");
    tsdialogs::AddRow(grid, row++, "&Urlaubswert/Tag",
                      tsdialogs::Row(paMain, {edVacationValue, tsdialogs::Label(paMain, "Stunden")}, false));
    cbBreakMode = new QComboBox(paMain);
    // Index 0 is off and index 1 is flexible breaks; DisplayData and GetData both rely on these
    // positions.
    cbBreakMode->addItems({"Aus", "Flexible Pausen"});
    tsdialogs::AddRow(grid, row++, "&Pausenmodus", tsdialogs::Row(paMain, {cbBreakMode}, false));
    // Offers active rules whose storniert column is null. The row with the empty key is left out
    // of the query because "< keine >" stands for it; GetData turns that choice into an empty
    // string.
    cbBreaktimeRule =
        WTLookupCombo(paMain, connection,
                      "select breakrulename, breaktimerule_nr from breaktimerules where storniert is null and "
                      "active = 1 and breaktimerule_nr <> :emptyguid order by breakrulename",
                      "breakrulename", "breaktimerule_nr", "< keine >");
    tsdialogs::AddRow(grid, row++, "&Gesetzliche Pausenregelung", cbBreaktimeRule);
    cbOvertimerule =
        WTLookupCombo(paMain, connection,
                      "select rulename, overtimerule_nr from overtimerules where storniert is null and active = "
                      "1  and overtimerule_nr <> :emptyguid order by rulename",
                      "rulename", "overtimerule_nr", "< keine >");
    tsdialogs::AddRow(grid, row++, "Ü&berstundenregelung", cbOvertimerule);
    main->addLayout(grid);

    auto* switches = new QGridLayout;
    chkbxFlextimeActive = new QCheckBox("Gleitzeit möglich", paMain);
    chkbxCoreTimeActive = new QCheckBox("Kernzeit verwenden", paMain);
    chkbxFrameTimeActive = new QCheckBox("Rahmenzeit verwenden", paMain);
    chkbxShortworkActive = new QCheckBox("Kurzarbeit berücksichtigen", paMain);
    chkbxCanWorkOnHolidays = new QCheckBox("Feiertagsarbeit erlaubt", paMain);
    chkbxCanWorkOnVacation = new QCheckBox("Urlaubsarbeit erlaubt", paMain);
    switches->addWidget(chkbxFlextimeActive, 0, 0);
    switches->addWidget(chkbxCoreTimeActive, 0, 1);
    switches->addWidget(chkbxFrameTimeActive, 0, 2);
    switches->addWidget(chkbxShortworkActive, 1, 0);
    switches->addWidget(chkbxCanWorkOnHolidays, 1, 1);
    switches->addWidget(chkbxCanWorkOnVacation, 1, 2);
    main->addLayout(switches);

    gbDaymodels = new QGroupBox("Tagesmodelle", paMain);
    auto* days = new QGridLayout(gbDaymodels);
    days->setColumnStretch(1, 1);
    // The seven weekday combos share this query but each holds its own list, so a changed day
    // model means rereading all seven.
    const std::string daySQL = "select daymodelname, workmodelday_nr from workmodeldays where storniert is null and "
                               "active = 1 and workmodelday_nr <> :emptyguid order by daymodelname";
    for (int i = 0; i < 7; ++i) {
        cbWorkmodelday[i] =
            WTLookupCombo(gbDaymodels, connection, daySQL, "daymodelname", "workmodelday_nr", "< kein Arbeitstag >");
        btnOpenDaymodel[i] = tsdialogs::EditButton(gbDaymodels, "Tagesmodell öffnen");
        btnNewDayModel[i] = tsdialogs::EditButton(gbDaymodels, "Neues Tagesmodell anlegen");
        btnNewDayModel[i]->setText("+");
        days->addWidget(tsdialogs::Label(gbDaymodels, kWeekdays[i], cbWorkmodelday[i]), i, 0);
        days->addWidget(cbWorkmodelday[i], i, 1);
        days->addWidget(btnOpenDaymodel[i], i, 2);
        days->addWidget(btnNewDayModel[i], i, 3);
        // The index is captured by value because the loop variable is gone when the click comes.
        // The connection and the user are captured by reference and must therefore outlive the
        // dialog.
        HLConnect(btnOpenDaymodel[i], &QToolButton::clicked, this, [this, i, &connection, &user] {
            // When the day dialog reports nothing saved, the lists are still current and no
            // reading is needed.
            if (!ShowWTWorkmodelDayEdit(this, cbWorkmodelday[i]->GUID_Nr(), &connection, &user)) return;
            // Renews the cached work-time data first, then the combos and the presenter's day
            // models, so that a changed name or changed hours show up here too.
            WTReadAllFromDatabase(true, false, connection);
            RereadLookupCombos();
        });
        HLConnect(btnNewDayModel[i], &QToolButton::clicked, this, [this, i, &connection, &user] {
            std::string key;
            if (!ShowWTWorkmodelDayNew(this, key, &connection, &user)) return;
            // The new day model has to be in the combo's list before its key can be selected,
            // hence the rereading comes first.
            RereadLookupCombos();
            cbWorkmodelday[i]->SetGUID_Nr(key);
            // RereadLookupCombos has already refreshed the status, but before the new day was
            // selected, so it is refreshed once more.
            Displaystatus();
        });
        HLConnect(cbWorkmodelday[i], &TqdHLSQLComboBoxCustom::GuidChanged, this, [this] {
            // While the combos are being opened, reread or filled, a change is not the user's.
            // Without this test the status would be refreshed on a half-filled form, for instance
            // with three of the seven days set.
            if (!NoEvents && !IsDisplayingData) Displaystatus();
        });
    }
    main->addWidget(gbDaymodels, 1);

    NameField = edWeekmodelname;
    WatchInputs(paMain);
}

TfrmWorkmodelWeekEditWT::~TfrmWorkmodelWeekEditWT() = default;

// Opens the nine lookup combos on the first show, before the base class handles the event. The
// break-rule combo stands for all of them: they are opened together, so once it is active a later
// show skips the loading.
void TfrmWorkmodelWeekEditWT::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        if (!cbBreaktimeRule->Active()) {
            NoEvents = true;
            for (TqdHLSQLComboBoxCustom* c : cbWorkmodelday) c->Open();
            cbBreaktimeRule->Open();
            cbOvertimerule->Open();
            NoEvents = false;
        }
        TfrmWTRecordDialog::showEvent(event);
    });
}

// Needed after a day model was edited or added. The events stay muted until the combos and the
// presenter's day models are both up to date, and then a single Displaystatus covers all the
// changes.
void TfrmWorkmodelWeekEditWT::RereadLookupCombos() {
    NoEvents = true;
    for (TqdHLSQLComboBoxCustom* c : cbWorkmodelday) c->Reread();
    cbBreaktimeRule->Reread();
    cbOvertimerule->Reread();
    fPresenter.ReadDayModels();
    NoEvents = false;
    Displaystatus();
}

void TfrmWorkmodelWeekEditWT::DisplayData() {
    const auto& d = fPresenter.Data();
    edWeekmodelname->setText(HLQ(d.weekmodelname));
    edShortcut->setText(HLQ(d.weekmodelshortcut));
    chkbxActive->setChecked(d.active);
    cbHoursMode->setCurrentIndex(d.hoursmode);
    edHoursWeek->setValue(d.hoursweek);
    edHoursMonth->setValue(d.hoursmonth);
    edVacationValue->setValue(d.vacationvalue);
    // The combo array counts from 0 and the presenter's days from 1, so combo 0 receives day 1.
    for (int i = 0; i < 7; ++i) cbWorkmodelday[i]->SetGUID_Nr(fPresenter.Day(i + 1));
    cbOvertimerule->SetGUID_Nr(d.overtimerule_nr);
    cbBreaktimeRule->SetGUID_Nr(d.breaktimerule_nr);
    chkbxFlextimeActive->setChecked(d.flextimeactive);
    chkbxCoreTimeActive->setChecked(d.coretimeactive);
    chkbxFrameTimeActive->setChecked(d.frametimeactive);
    chkbxShortworkActive->setChecked(d.shortworkactive);
    chkbxCanWorkOnHolidays->setChecked(d.canworkonholidays);
    chkbxCanWorkOnVacation->setChecked(d.canworkonvacation);
    // A stored fixed-break mode is read as flexible breaks (the record class); the list offers only the two.
    cbBreakMode->setCurrentIndex(d.breakmode == wtbmOff ? 0 : 1);
    edDaysPerWeek->setText(QString::number(fPresenter.DaysPerWeek()));
}

// Besides storing the input this also updates the screen, as the week hours and working days
// depend on the days chosen. Those two fields are written here but never read.
void TfrmWorkmodelWeekEditWT::GetData() {
    auto& d = fPresenter.Data();
    d.weekmodelname = edWeekmodelname->text().toStdString();
    d.weekmodelshortcut = edShortcut->text().toStdString();
    // Mode and days are stored before CalculateWeekTotals runs, so that the totals rest on the
    // current choices and not on those of the previous call.
    d.hoursmode = cbHoursMode->currentIndex() == 1 ? wthmMonthTotal : wthmDayTotal;
    d.hoursmonth = static_cast<float>(edHoursMonth->value());
    d.active = chkbxActive->isChecked();
    d.vacationvalue = static_cast<float>(edVacationValue->value());
    for (int i = 0; i < 7; ++i) fPresenter.SetDay(i + 1, cbWorkmodelday[i]->GUID_Nr());
    // A rule left at "< keine >" is stored as none.
    const auto rule = [](const std::string& key) { return key == kWTEmptyKey ? std::string() : key; };
    // A combo that has not been opened yet offers no choice to store, so the rule in the record
    // stays as it is. The same holds for the break rule below.
    if (cbOvertimerule->Active()) d.overtimerule_nr = rule(cbOvertimerule->GUID_Nr());
    if (cbBreaktimeRule->Active()) d.breaktimerule_nr = rule(cbBreaktimeRule->GUID_Nr());
    d.flextimeactive = chkbxFlextimeActive->isChecked();
    d.coretimeactive = chkbxCoreTimeActive->isChecked();
    d.frametimeactive = chkbxFrameTimeActive->isChecked();
    d.shortworkactive = chkbxShortworkActive->isChecked();
    d.canworkonholidays = chkbxCanWorkOnHolidays->isChecked();
    d.canworkonvacation = chkbxCanWorkOnVacation->isChecked();
    d.breakmode = cbBreakMode->currentIndex() == 1 ? wtbmFlexiBreak : wtbmOff;
    // Has to follow the SetDay calls above; run earlier, it would show the totals of the days
    // selected before.
    fPresenter.CalculateWeekTotals();
    edHoursWeek->setValue(d.hoursweek);
    edDaysPerWeek->setText(QString::number(fPresenter.DaysPerWeek()));
}

// Week mode shows the week hours, the working days and four of the switches; month mode shows the
// month hours instead. Hidden fields keep their values, and GetData goes on storing the inputs
// among them.
void TfrmWorkmodelWeekEditWT::ShowValidation() {
    const bool week = fPresenter.WeekMode();
    const bool editable = fPresenter.MayEdit();
    for (QWidget* w : std::initializer_list<QWidget*>{edHoursWeek, edDaysPerWeek, chkbxFlextimeActive,
                                                      chkbxFrameTimeActive, chkbxCoreTimeActive, chkbxShortworkActive})
        w->setVisible(week);
    // The captions are not kept as members and are found by their exact text, also inside nested
    // row widgets. Rewording one of them in the constructor needs the same change here, or it
    // stays visible in both modes.
    for (QLabel* l : paMain->findChildren<QLabel*>()) {
        if (l->text() == "Wochenstunden" || l->text() == "Arbeitstage") l->setVisible(week);
        if (l->text() == "Monatsstunden") l->setVisible(!week);
    }
    edHoursMonth->setVisible(!week);
    tsdialogs::SetValidation(edWeekmodelname, fPresenter.NameValid());
    tsdialogs::SetValidation(edShortcut, fPresenter.ShortcutValid());
    tsdialogs::SetValidation(edHoursWeek, fPresenter.Data().hoursweek > 0);
    tsdialogs::SetValidation(edHoursMonth, fPresenter.MonthHoursValid());
    tsdialogs::SetValidation(edVacationValue, fPresenter.VacationValueValid());
    // Disabling the group box disables everything in it, so in month mode or without the edit
    // right the combos and both buttons of each row are locked.
    gbDaymodels->setEnabled(week && editable);
    // A row's open button also needs an assigned day. The edit right is not tested again, because
    // Qt keeps a child disabled while its parent is, even after setEnabled(true).
    for (int i = 0; i < 7; ++i) btnOpenDaymodel[i]->setEnabled(week && fPresenter.HasDay(i + 1));
}

// Runs the same generic edit routine as the day-model dialog, only with this form as the template
// argument.
bool ShowWTWorkmodelWeekEdit(QWidget* owner, const std::string& key, THLADConnection* connection,
                             const THLUserContext* user) {
    return WTShowRecordEdit<TfrmWorkmodelWeekEditWT>(owner, kWTWorkmodelRights, key, connection, user);
}

// The key of the new week model is handed back through the reference parameter, while the return
// value carries the outcome of the dialog.
bool ShowWTWorkmodelWeekNew(QWidget* owner, std::string& key, THLADConnection* connection, const THLUserContext* user) {
    return WTShowRecordNew<TfrmWorkmodelWeekEditWT>(owner, kWTWorkmodelRights, key, connection, user);
}

} // namespace hl
