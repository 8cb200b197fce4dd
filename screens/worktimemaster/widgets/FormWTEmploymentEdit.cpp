/*
 * Builds and runs the dialog in which one employment is created or edited. The constructor lays
 * out the controls and connects their signals; the record and its rules stay in fPresenter.
 * DisplayData copies the record into the controls, GetData copies them back, and ShowValidation
 * derives marks, visibility and enabled states from the result. The pick lists are opened in
 * showEvent, and NoEvents and IsDisplayingData keep their change handlers quiet while code, not
 * the user, sets the values. A successful SaveData stores the model and calendar as user
 * parameters, which OpenNewFor reads for the next new employment.
 */
#include "screens/worktimemaster/widgets/FormWTEmploymentEdit.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLIncludesEnums.h"
#include "core/datefuncCalendar.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCategories.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/worktimemaster/HLWTVacationAccountEdit.h"
#include "screens/worktimemaster/HLWTWorkmodelDayEdit.h"
#include "screens/worktimemaster/widgets/FormWTConfig.h"
#include "screens/worktimemaster/widgets/FormWTOvertimeAccountEdit.h"
#include "screens/worktimemaster/widgets/FormWTVacationAccountEdit.h"
#include "screens/worktimemaster/widgets/FormWTWorkmodelWeekEdit.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "worktime/WTVacationAccounts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <memory>

namespace hl {

namespace {

// Name of the user parameter section shared by OpenNewFor and SaveData, also passed to the
// spelling of the comment. Changing it makes the remembered model and calendar unreachable.
const char* const kSection = "frmWTEmploymentEdit";
// Kept without "order by" because RestrictDepartments may append a further condition; each use
// adds the sorting itself, last.
const char* const kDepartmentsSQL = "select departmentname, department_nr from departments where storniert is null "
                                    "and active = 1 and department_nr <> :emptyguid";

// The configuration's pages opened by the settings buttons.
constexpr int kPageWorkmodels = 0, kPageHolidays = 1, kPageCompanysites = 5, kPageDepartments = 6;

// Number field with one decimal in German notation, so 12.5 appears as "12,5". setValue clamps to
// the range and rounds to the one decimal, and GetData reads that rounded value back. The range
// suits days of a year; the overtime field reuses this and widens it.
QDoubleSpinBox* Days(QWidget* parent) {
    auto* e = new TqdHLDoubleSpinBox(parent);
    e->setRange(0, 366);
    e->setDecimals(1);
    e->setLocale(QLocale(QLocale::German));
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setMinimumWidth(70);
    return e;
}

} // namespace

// Creates all controls but opens none of the pick lists here; showEvent does that. The dialogs
// opened from here get fContext, not the opener's own context, apart from the week model dialog,
// which takes none.
TfrmWTEmploymentEdit::TfrmWTEmploymentEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                                           std::shared_ptr<const THLDesktopContext> opener)
    : TfrmWTRecordDialog(owner), fPresenter(connection, user),
      fContext(tsdialogs::DialogContext(opener, user, connection)) {
    SetCore(fPresenter);
    setObjectName("frmWTEmploymentEdit");
    HelpTopic = "employment_edit.htm";
    dialogheader->setVisible(false);
    btnSaveAndNew->setVisible(false);
    setMinimumSize(600, 400);
    resize(647, 560);
    // The presenter asks for a start date through this callback and so needs no widget of its own;
    // start carries the entered date back by reference.
    fPresenter.InputDate = [this](TDateTime& start) {
        return InputDate(this, "Beginn der neuen Beschäftigung", "Beginn", start);
    };

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 8, 8, 4);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    // Running grid row: the order of the blocks below is the order on screen, so a new field only
    // has to be inserted at its place and use row++.
    int row = 0;
    edUser = new QLineEdit(paMain);
    edUser->setReadOnly(true);
    btnEditUser = tsdialogs::EditButton(paMain, "Mitarbeiter öffnen");
    tsdialogs::AddRow(grid, row++, "&Mitarbeiter", tsdialogs::WithButtons(paMain, edUser, {btnEditUser}));
    edDateFrom = tsdialogs::DateEdit(paMain);
    edDateFrom->setToolTip("Anfang der Nutzung der Zeiterfassung");
    edDateTill = tsdialogs::DateEdit(paMain);
    tsdialogs::AddRow(
        grid, row++, "&Beginn",
        tsdialogs::Row(paMain, {edDateFrom, tsdialogs::Label(paMain, "&Ende", edDateTill), edDateTill}, false));
    // The message labels get grid rows of their own beneath the field they belong to;
    // ShowValidation decides at each run which of them are visible.
    lbMessageBeginInPast = tsdialogs::MessageLabel(paMain);
    lbMessageBeginInPast->setText("Der Beginn sollte ab dem Zeitpunkt der Nutzung des Arbeitszeitmoduls gesetzt "
                                  "sein. Sind Sie sicher, dass Sie so weit in die Vergangenheit alle Arbeitszeiten "
                                  "manuell nachbuchen möchten?");
    grid->addWidget(lbMessageBeginInPast, row++, 1);
    lbMessageBeginChanged = tsdialogs::MessageLabel(paMain);
    lbMessageBeginChanged->setStyleSheet("color: #404040;"); // a hint, not a warning
    lbMessageBeginChanged->setText(
        "Der Beginn der Beschäftigung sollte nach dem Anlegen möglichst nicht mehr geändert werden.");
    grid->addWidget(lbMessageBeginChanged, row++, 1);
    cbEmploymenttype = new QComboBox(paMain);
    // The order matters: DisplayData uses the stored type directly as the index, and GetData takes
    // index 1 as part-time. Another order or an item put in between would change the meaning of
    // saved records.
    cbEmploymenttype->addItems({"Vollzeit", "Teilzeit"});
    tsdialogs::AddRow(grid, row++, "Art der Beschäftigung", tsdialogs::Row(paMain, {cbEmploymenttype}, false));
    edPosition = new QLineEdit(paMain);
    tsdialogs::AddRow(grid, row++, "&Position", edPosition);
    edVacationEntitlement = Days(paMain);
    edVacationEntitlementFirstYear = Days(paMain);
    btnCalcVacationFirstYear = new QPushButton("Anteilig berechnen", paMain);
    btnCalcVacationFirstYear->setToolTip("Anteiliges Urlaubsguthaben berechnen");
    // Label, field, unit and button share one panel so that ShowValidation can hide or disable
    // them together; the yearly entitlement beside them stays visible.
    paFirstYear =
        tsdialogs::Row(paMain,
                       {tsdialogs::Label(paMain, "Resturlaub", edVacationEntitlementFirstYear),
                        edVacationEntitlementFirstYear, tsdialogs::Label(paMain, "Tage"), btnCalcVacationFirstYear},
                       false);
    tsdialogs::AddRow(
        grid, row++, "&Jahresurlaub",
        tsdialogs::Row(paMain, {edVacationEntitlement, tsdialogs::Label(paMain, "Tage/Jahr"), paFirstYear}, false));
    edOvertimeStart = Days(paMain);
    // This field holds hours, not days, and may be negative: an employee can start with -12.5
    // hours.
    edOvertimeStart->setRange(-1000, 1000);
    paOvertimeStart = tsdialogs::Row(paMain, {edOvertimeStart, tsdialogs::Label(paMain, "Stunden")}, false);
    tsdialogs::AddRow(grid, row++, "Überstu&nden", paOvertimeStart);
    btnOpenVacationAccount = new QPushButton("Urlaubskonto", paMain);
    btnOpenVacationAccount->setToolTip("Urlaubskonto öffnen");
    btnOpenOvertimeAccount = new QPushButton("Überstundenkonto", paMain);
    btnOpenOvertimeAccount->setToolTip("Überstundenkonto öffnen");
    grid->addWidget(tsdialogs::Row(paMain, {btnOpenVacationAccount, btnOpenOvertimeAccount}, false), row++, 1);
    cbCompanysite = WTLookupCombo(paMain, connection,
                                  "select sitename, companysite_nr from companysites where storniert is null and "
                                  "active = 1 and companysite_nr <> :emptyguid order by sitename",
                                  "sitename", "companysite_nr", "< kein >");
    btnSettingsCompanysite = tsdialogs::EditButton(paMain, "Standorte bearbeiten");
    tsdialogs::AddRow(grid, row++, "S&tandort",
                      tsdialogs::WithButtons(paMain, cbCompanysite, {btnSettingsCompanysite}));
    // Starts with the departments of all sites; RestrictDepartments replaces this SQL as soon as a
    // record is displayed or the site changes.
    cbDepartment = WTLookupCombo(paMain, connection, std::string(kDepartmentsSQL) + " order by departmentname",
                                 "departmentname", "department_nr", "< kein >");
    btnSettingsDepartment = tsdialogs::EditButton(paMain, "Abteilungen bearbeiten");
    tsdialogs::AddRow(grid, row++, "&Abteilung", tsdialogs::WithButtons(paMain, cbDepartment, {btnSettingsDepartment}));
    const std::string users = "select user_nr, lastname from users where storniert is null order by lastname";
    cbSupervisor = WTLookupCombo(paMain, connection, users, "lastname", "user_nr", "< kein >");
    cbSupervisor->setToolTip("Erster Vorgesetzter");
    cbSupervisor2 = WTLookupCombo(paMain, connection, users, "lastname", "user_nr", "< kein >");
    cbSupervisor2->setToolTip("Zweiter Vorgesetzter");
    tsdialogs::AddRow(grid, row++, "&Vorgesetzter", tsdialogs::Row(paMain, {cbSupervisor, cbSupervisor2}));
    cbWorkmodel =
        WTLookupCombo(paMain, connection,
                      "select weekmodelname, workmodelweek_nr from workmodelweeks where storniert is null and "
                      "active = 1 and workmodelweek_nr <> :emptyguid order by weekmodelname",
                      "weekmodelname", "workmodelweek_nr", "< kein >");
    btnSettingsWorkmodel = tsdialogs::EditButton(paMain, "Arbeitszeitmodell bearbeiten");
    tsdialogs::AddRow(grid, row++, "Arbeitszeitmode&l",
                      tsdialogs::WithButtons(paMain, cbWorkmodel, {btnSettingsWorkmodel}));
    lbMessageWorktimeModelChanged = tsdialogs::MessageLabel(paMain);
    lbMessageWorktimeModelChanged->setText(
        "Das Arbeitszeitmodell sollte nach dem Anlegen möglichst nicht mehr geändert werden. Bitte legen Sie eine "
        "neue Beschäftigung an, um das Arbeitszeitmodell zu ändern.");
    grid->addWidget(lbMessageWorktimeModelChanged, row++, 1);
    cbHolidayCalendar =
        WTLookupCombo(paMain, connection,
                      "select calendarname, holidaycalendar_nr from holidaycalendars where storniert is null "
                      "and active = 1 order by calendarname",
                      "calendarname", "holidaycalendar_nr", "< kein >");
    btnSettingsHolidayCalendar = tsdialogs::EditButton(paMain, "Feiertagskalender bearbeiten");
    tsdialogs::AddRow(grid, row++, "&Feiertagskalender",
                      tsdialogs::WithButtons(paMain, cbHolidayCalendar, {btnSettingsHolidayCalendar}));
    lbMessageHolidayCalendarChanged = tsdialogs::MessageLabel(paMain);
    lbMessageHolidayCalendarChanged->setText(
        "Der Feiertagskalender sollte nach dem Anlegen möglichst nicht mehr geändert werden. Bitte legen Sie eine "
        "neue Beschäftigung an, um das Arbeitszeitmodell zu ändern.");
    grid->addWidget(lbMessageHolidayCalendarChanged, row++, 1);
    chkbxHandicapped = new QCheckBox("Schwerbehindert", paMain);
    grid->addWidget(chkbxHandicapped, row++, 1);
    main->addLayout(grid);
    memComment = new QPlainTextEdit(paMain);
    // Tab moves on to the next control instead of putting a tab character into the comment.
    memComment->setTabChangesFocus(true);
    // the comment with the phrases of the general group and spelling, and the phrase kept on saving
    HLAttachMemoTextphrases(memComment, hltpGeneral, &connection, std::nullopt, fContext);
    HLAttachMemoSpelling(memComment, kSection);
    chkbxAddTextphrase = new QCheckBox("Als Textbaustein aufnehmen", paMain);
    // Without the right the box stays hidden, and SaveData tests the visibility as well as the
    // check mark, so no phrase is added then.
    chkbxAddTextphrase->setVisible(HLUserHasAnyRight(user, {hlrights::NewTextphrase}));
    main->addWidget(chkbxAddTextphrase, 0, Qt::AlignRight);
    main->addWidget(memComment, 1);
    NameField = edDateFrom;
    WatchInputs(paMain);
    // A change of any of the six keys must refresh marks, messages and buttons. The guard leaves
    // out changes made while the lists are opened or a record is displayed, when the controls are
    // only partly filled.
    for (TqdHLSQLComboBoxCustom* c :
         {cbCompanysite, cbDepartment, cbSupervisor, cbSupervisor2, cbWorkmodel, cbHolidayCalendar})
        HLConnect(c, &TqdHLSQLComboBoxCustom::GuidChanged, this, [this] {
            if (!NoEvents && !IsDisplayingData) Displaystatus();
        });
    // The site also decides which departments can be picked, so the list is narrowed before the
    // state is refreshed. During display this is skipped because DisplayData calls
    // RestrictDepartments itself, at the right point between site and department.
    HLConnect(cbCompanysite, &TqdHLSQLComboBoxCustom::GuidChanged, this, [this] {
        if (NoEvents || IsDisplayingData) return;
        RestrictDepartments();
        Displaystatus();
    });
    HLConnect(btnEditUser, &QToolButton::clicked, this, [this] {
        THLUserEditEnvironment env; // the user dialog acts as this dialog's user
        env.Context = fContext;
        ShowUserEdit(this, fPresenter.Data().user_nr, std::string(), std::string(), fPresenter.Connection(), env);
        Displaystatus();
    });
    HLConnect(btnSettingsCompanysite, &QToolButton::clicked, this,
              [this] { OpenSettings(cbCompanysite, kPageCompanysites); });
    HLConnect(btnSettingsDepartment, &QToolButton::clicked, this,
              [this] { OpenSettings(cbDepartment, kPageDepartments); });
    HLConnect(btnSettingsHolidayCalendar, &QToolButton::clicked, this,
              [this] { OpenSettings(cbHolidayCalendar, kPageHolidays); });
    // Not routed through OpenSettings like the other three, because the target depends on whether
    // a model is chosen.
    HLConnect(btnSettingsWorkmodel, &QToolButton::clicked, this, [this] { OpenWorkmodel(); });
    HLConnect(btnOpenVacationAccount, &QPushButton::clicked, this, [this] { OpenVacationAccount(); });
    HLConnect(btnOpenOvertimeAccount, &QPushButton::clicked, this, [this] { OpenOvertimeAccount(); });
    HLConnect(btnCalcVacationFirstYear, &QPushButton::clicked, this, [this] { CalcVacationFirstYear(); });
}

// Rebuilds the department query from the base text each time, so conditions never pile up. With
// site "S1" it becomes the base text plus "and companysite_nr = :site" plus the sorting, with "S1"
// bound as parameter; with "" or kWTEmptyKey, both meaning no site, the condition is left out.
void TfrmWTEmploymentEdit::RestrictDepartments() {
    TqdHLSQLComboCore& core = cbDepartment->Core();
    const std::string site = cbCompanysite->GUID_Nr();
    std::string sql = kDepartmentsSQL;
    // Cleared first so that a site bound by an earlier choice does not remain when the new query
    // has no :site.
    core.Params = THLDBParams();
    if (!site.empty() && site != kWTEmptyKey) {
        sql += " and companysite_nr = :site";
        core.Params = THLDBParams::Texts({{"site", site}});
    }
    core.SQL = sql + " order by departmentname";
    // A list that is not open yet only receives the new SQL; showEvent reads it on opening.
    if (cbDepartment->Active()) cbDepartment->Reread();
}

// The settings are the work-time configuration's (its right); without a configuration they cannot open.
bool TfrmWTEmploymentEdit::MaySetUp() const {
    return HLWTConfigMayOpen(fPresenter.User());
}

// The page must be the one that maintains the entries of combo. The list is read again whatever
// the configuration returned, since its result only tells whether it was closed by "&Speichern",
// not whether master data was edited in its lists.
void TfrmWTEmploymentEdit::OpenSettings(TqdHLSQLComboBoxCustom* combo, int page) {
    ShowWTConfig(this, page, &fPresenter.Connection(), &fPresenter.User(), fContext);
    combo->Reread();
    Displaystatus();
}

// Opens the chosen week model itself, or the models page of the configuration when the key is ""
// or kWTEmptyKey. ShowValidation enables the button by the same distinction, so a change to the
// condition has to be made in both places.
void TfrmWTEmploymentEdit::OpenWorkmodel() {
    const std::string model = cbWorkmodel->GUID_Nr();
    if (!model.empty() && model != kWTEmptyKey)
        ShowWTWorkmodelWeekEdit(this, model, &fPresenter.Connection(), &fPresenter.User());
    else
        ShowWTConfig(this, kPageWorkmodels, &fPresenter.Connection(), &fPresenter.User(), fContext);
    cbWorkmodel->Reread();
    Displaystatus();
}

// Passes the two entitlements as they stand in the controls, so entries not yet saved count too.
// An empty key means there is no account for the current year; then the error is shown and no
// dialog opens.
void TfrmWTEmploymentEdit::OpenVacationAccount() {
    const std::string nr =
        fPresenter.VacationAccountOfThisYear(static_cast<float>(edVacationEntitlement->value()),
                                             static_cast<float>(edVacationEntitlementFirstYear->value()));
    if (nr.empty()) {
        HLShowErrorMessageOnForm(
            this, WTFormat("Es konnte kein Urlaubskonto für das Jahr %d gefunden werden.", YearOfDate(Date())),
            "Fehler");
        return;
    }
    ShowWTVacationaccountEdit(this, nr, &fPresenter.Connection(), &fPresenter.User(), Sys, fContext);
}

// Unlike the vacation account this one is looked up without a year or any values from the
// controls; an empty key ends with a message.
void TfrmWTEmploymentEdit::OpenOvertimeAccount() {
    const std::string nr = fPresenter.OvertimeAccount();
    if (nr.empty()) {
        HLShowInfoMessageOnForm(this, "Überstundenkonto nicht gefunden", "Fehler");
        return;
    }
    ShowWTOvertimeaccountEdit(this, nr, &fPresenter.Connection(), &fPresenter.User(), Sys, fContext);
}

// Replaces whatever stands in the first-year field, including a value typed by hand, which can
// still be corrected afterwards. A start of 0 means no date, and then nothing is changed. The
// field rounds the result to one decimal, so 17.46 becomes 17.5.
void TfrmWTEmploymentEdit::CalcVacationFirstYear() {
    const TDateTime start = edDateFrom->DateValue();
    if (start == 0) return;
    edVacationEntitlementFirstYear->setValue(
        GetVacationDaysFirstYear(static_cast<float>(edVacationEntitlement->value()), start));
    Displaystatus();
}

TfrmWTEmploymentEdit::~TfrmWTEmploymentEdit() = default;

// Prepares the record before the dialog is shown. The model and calendar come from the user
// parameters written by SaveData, with kWTEmptyKey as default where none was stored. The key is
// read back from the presenter afterwards, so the caller's variable names the new record.
void TfrmWTEmploymentEdit::OpenNewFor(std::string& key, const std::string& user_nr, TDateTime start, TDateTime end) {
    fPresenter.Prepare(key, user_nr, start, end,
                       HLReadUserParam(kSection, "workmodelweek_nr", Variant(std::string(kWTEmptyKey))).AsString(),
                       HLReadUserParam(kSection, "holidaycalendar_nr", Variant(std::string(kWTEmptyKey))).AsString());
    key = fPresenter.Key();
}

// Opens the six lists only once; cbWorkmodel is tested for all of them because they are opened
// together. This happens before the base class handles the event, and NoEvents keeps the
// GuidChanged handlers from reacting to half-opened lists.
void TfrmWTEmploymentEdit::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        if (!cbWorkmodel->Active()) {
            NoEvents = true;
            for (TqdHLSQLComboBoxCustom* c :
                 {cbCompanysite, cbDepartment, cbSupervisor, cbSupervisor2, cbWorkmodel, cbHolidayCalendar})
                c->Open();
            NoEvents = false;
        }
        TfrmWTRecordDialog::showEvent(event);
    });
}

// Counterpart of GetData: a field added to one belongs in the other too, or it is shown but not
// stored. The user appears by last name, which is looked up with the record's user_nr and never
// written back.
void TfrmWTEmploymentEdit::DisplayData() {
    const auto& d = fPresenter.Data();
    THLDBParams p = THLDBParams::Texts({{"u", d.user_nr}});
    edUser->setText(HLQ(HLDBOpenSQLFieldValue(&fPresenter.Connection(), "select lastname from users where user_nr = :u",
                                              p, std::string(), std::string(), false)));
    edDateFrom->SetDateValue(WTDatePart(d.date_start));
    edDateTill->SetDateValue(WTDatePart(d.date_end));
    cbEmploymenttype->setCurrentIndex(d.employmenttype);
    edPosition->setText(HLQ(d.positionname));
    edVacationEntitlement->setValue(d.vacationdaysentitlement);
    edVacationEntitlementFirstYear->setValue(d.vacationdaysentitlementfirstyear);
    cbCompanysite->SetGUID_Nr(WTKeyToCombo(d.companysite_nr));
    // Has to stand between site and department: the list must already hold the departments of this
    // site when the department's key is set.
    RestrictDepartments();
    cbDepartment->SetGUID_Nr(WTKeyToCombo(d.department_nr));
    cbSupervisor->SetGUID_Nr(WTKeyToCombo(d.supervisor_nr));
    cbSupervisor2->SetGUID_Nr(WTKeyToCombo(d.supervisor2_nr));
    cbWorkmodel->SetGUID_Nr(WTKeyToCombo(d.workmodelweek_nr));
    cbHolidayCalendar->SetGUID_Nr(WTKeyToCombo(d.holidaycalendar_nr));
    chkbxHandicapped->setChecked(d.handicapped);
    memComment->setPlainText(HLQ(d.comment));
    // The opening hours are not a field of the record, so there is nothing to show; GetData hands
    // them to the presenter separately.
    edOvertimeStart->setValue(0);
}

void TfrmWTEmploymentEdit::GetData() {
    auto& d = fPresenter.Data();
    d.date_start = WTDatePart(edDateFrom->DateValue());
    d.date_end = WTDatePart(edDateTill->DateValue());
    // Any index other than 1, also -1 for no selection, is stored as full-time.
    d.employmenttype = cbEmploymenttype->currentIndex() == 1 ? wtemtParttime : wtemtFulltime;
    d.positionname = edPosition->text().toStdString();
    d.vacationdaysentitlement = static_cast<float>(edVacationEntitlement->value());
    d.vacationdaysentitlementfirstyear = static_cast<float>(edVacationEntitlementFirstYear->value());
    // A pick list not yet read keeps the record's key; "< kein >" keeps an empty key empty.
    const auto key = [](const TqdHLSQLComboBoxCustom* c, std::string& field) {
        // Example: a field holding "A" becomes "B" when B is picked and kWTEmptyKey when "< kein
        // >" is picked, while a field holding "" stays "" with "< kein >". Without the second
        // test, merely reading the controls back would turn "" into kWTEmptyKey and alter an
        // untouched record.
        if (!c->Active() && c->GUID_Nr().empty()) return;
        if (c->GUID_Nr() == kWTEmptyKey && field.empty()) return;
        field = c->GUID_Nr();
    };
    key(cbCompanysite, d.companysite_nr);
    key(cbDepartment, d.department_nr);
    key(cbSupervisor, d.supervisor_nr);
    key(cbSupervisor2, d.supervisor2_nr);
    key(cbWorkmodel, d.workmodelweek_nr);
    key(cbHolidayCalendar, d.holidaycalendar_nr);
    d.handicapped = chkbxHandicapped->isChecked();
    d.comment = memComment->toPlainText().toStdString();
    fPresenter.OvertimeStartHours = edOvertimeStart->value();
}

// Works mostly on the presenter's data, so GetData must have run for the result to match what was
// typed. It sets each state from scratch and can be called after every change.
void TfrmWTEmploymentEdit::ShowValidation() {
    const bool fresh = fPresenter.IsNew();
    // Opening overtime and remaining first-year leave are entered only while the employment is
    // new. The overtime panel has a grid row to itself and is hidden as a row; paFirstYear shares
    // its row with the yearly entitlement, so only the panel goes.
    tsdialogs::SetRowVisible(paOvertimeStart, fresh);
    paFirstYear->setVisible(fresh);
    tsdialogs::SetValidation(edDateFrom, fPresenter.StartValid());
    const auto& d = fPresenter.Data();
    // A missing start or end is accepted. With both given the end must be later than the start, so
    // an employment that starts and ends on the same day is marked.
    tsdialogs::SetValidation(edDateTill, d.date_end == 0 || d.date_start == 0 || d.date_start < d.date_end);
    tsdialogs::SetValidation(cbWorkmodel, fPresenter.ModelValid());
    tsdialogs::SetValidation(cbHolidayCalendar, fPresenter.CalendarValid());

    const THLUserContext& user = fPresenter.User();
    btnEditUser->setVisible(!d.user_nr.empty() && HLUserHasAnyRight(user, {hlrights::EditUsers}));
    btnCalcVacationFirstYear->setEnabled(d.date_start != 0);
    // The account buttons need a saved employment and the matching view right.
    btnOpenVacationAccount->setVisible(!fresh && HLUserHasAnyRight(user, {hlrights::ViewVacationaccount}));
    btnOpenOvertimeAccount->setVisible(!fresh && HLUserHasAnyRight(user, {hlrights::ViewOvertimeaccount}));
    const bool setUp = MaySetUp();
    for (QToolButton* b : {btnSettingsCompanysite, btnSettingsDepartment, btnSettingsHolidayCalendar})
        b->setEnabled(setUp);
    // A chosen model opens in its own dialog; without one the configuration's models page.
    const std::string model = cbWorkmodel->GUID_Nr();
    // With a model chosen, the right to view or to edit week models is enough; without one the
    // button leads to the configuration and needs its right. The user may thus have the button
    // enabled in one case and disabled in the other.
    btnSettingsWorkmodel->setEnabled(!model.empty() && model != kWTEmptyKey
                                         ? HLUserHasAnyRight(user, {kWTWorkmodelRights.View, kWTWorkmodelRights.Edit})
                                         : setUp);
    // an ended employment keeps only its end date editable (the detail fields while the end date is being edited,
    // so that it can be moved into the future again); the comment stays open
    if (InputPanel && InputPanel->isEnabled()) {
        const bool ended = fPresenter.Ended();
        for (QWidget* w : std::initializer_list<QWidget*>{edUser, btnEditUser, edDateFrom}) w->setEnabled(!ended);
        // The focus counts only at the moment this method runs: once the user has left the end
        // date of an employment that is still ended, the next run locks the details again.
        // edDateTill and memComment are in neither list and so remain editable.
        const bool details = !ended || edDateTill->hasFocus();
        // Disabling paFirstYear also disables the button inside it, whatever was set for the
        // button above.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 cbEmploymenttype, edPosition, edVacationEntitlement, paFirstYear, edOvertimeStart, cbCompanysite,
                 cbDepartment, cbSupervisor, cbSupervisor2, cbWorkmodel, cbHolidayCalendar, chkbxHandicapped})
            w->setEnabled(details);
        // These buttons are only switched off here. Setting them to details would also switch them
        // on for a user without the right, and the block must come after their own rules, which
        // would otherwise enable them again.
        if (!details) // their own rules above give them back
            for (QWidget* w : std::initializer_list<QWidget*>{btnSettingsCompanysite, btnSettingsDepartment,
                                                              btnSettingsWorkmodel, btnSettingsHolidayCalendar})
                w->setEnabled(false);
    }
    // These four are hints and mark no field, in contrast to the SetValidation calls above.
    lbMessageBeginInPast->setVisible(fPresenter.BeginInPast());
    lbMessageBeginChanged->setVisible(fPresenter.BeginChanged());
    lbMessageWorktimeModelChanged->setVisible(fPresenter.WorkmodelChanged());
    lbMessageHolidayCalendarChanged->setVisible(fPresenter.HolidayCalendarChanged());
}

// The phrase and the remembered defaults follow only after the base class has saved, so a failed
// save leaves both untouched. When the presenter has prepared a copy instead, that copy is
// displayed and the result is still false.
bool TfrmWTEmploymentEdit::SaveData() {
    const bool ok = TfrmWTRecordDialog::SaveData();
    if (ok) {
        if (chkbxAddTextphrase->isVisible() && chkbxAddTextphrase->isChecked())
            HLAddTextphrase(fPresenter.Connection(), fPresenter.User(), fPresenter.Data().comment, hltpGeneral, false);
        // Done after every successful save, not just that of a new employment, so editing an older
        // one also changes what the next new one is offered.
        HLWriteUserParam(kSection, "holidaycalendar_nr", Variant(fPresenter.Data().holidaycalendar_nr));
        HLWriteUserParam(kSection, "workmodelweek_nr", Variant(fPresenter.Data().workmodelweek_nr));
    } else if (fPresenter.CopyPrepared) {
        ShowRecord(); // the copy, to be saved with a further click
    }
    return ok;
}

// Keeps only the pointer, so sys must live as long as the dialog. Assigning Sys directly would
// leave the presenter with its previous vacation account type.
void TfrmWTEmploymentEdit::SetSystemSettings(const TSysConfiguration* sys) {
    Sys = sys;
    fPresenter.VacationAccounttype = static_cast<int>(HLWTVacationaccountTypeOf(sys));
}

// The dialog is created inside the template, so the settings are handed over by a function that is
// applied to it there.
bool ShowWTEmploymentEdit(QWidget* owner, const std::string& key, THLADConnection* connection,
                          const THLUserContext* user, const TSysConfiguration* sys,
                          std::shared_ptr<const THLDesktopContext> opener) {
    return WTShowRecordEdit<TfrmWTEmploymentEdit>(
        owner, WTEmploymentRights(), key, connection, user,
        [sys](TfrmWTEmploymentEdit& dialog) { dialog.SetSystemSettings(sys); }, std::move(opener));
}

// Without a connection or the right it returns before touching key. After that key is replaced
// even if the user then cancels, so callers have to go by the return value and not by a filled
// key.
bool ShowWTEmploymentNew(QWidget* owner, std::string& key, const std::string& user_nr, THLADConnection* connection,
                         const THLUserContext* user, const TSysConfiguration* sys,
                         std::shared_ptr<const THLDesktopContext> opener) {
    THLADConnection* c = connection;
    const THLUserContext& u = HLGivenUser(user);
    if (!c || !WTMayOpenNew(u, WTEmploymentRights())) return false;
    TfrmWTEmploymentEdit dialog(HLGetOwnerForm(owner), *c, u, std::move(opener));
    // Comes before OpenNewFor so that the presenter knows the vacation account type when it
    // prepares the record.
    dialog.SetSystemSettings(sys);
    key.clear();
    dialog.OpenNewFor(key, user_nr);
    return WTExecRecordDialog(dialog);
}

} // namespace hl
