/*
 * Builds and runs the edit dialogs for departments, company sites and workplaces. TfrmWTOrgEdit
 * creates the shared controls, and each derived constructor appends its own rows to the same
 * panels. DisplayData copies the typed record of the dialog's core into the controls and GetData
 * copies them back. The entry functions at the end test the right, create the core, build the form
 * on it and hand both to Edit or New.
 */
#include "screens/worktimemaster/widgets/FormWTOrgEdit.h"

#include "core/HLFuncsPassword.h"
#include "core/HLIncludesEnums.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsCategories.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "screens/worktimemaster/widgets/qdWTTreeOrgLists.h"
#include "ui/components/qdFuncsControlsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hl {

namespace r = hlrights;

namespace {

const THLUserContext& UserOf(const std::shared_ptr<const THLDesktopContext>& context) {
    return HLContextUser(context);
}

// Reads the bytes as UTF-8, the encoding in which toStdString writes them in GetCommon, so umlauts
// survive the way to the screen and back.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

bool WTShowUserDialog(QWidget* owner, const std::string& user_nr, THLADConnection* connection,
                      std::shared_ptr<const THLDesktopContext> context) {
    // The two tests come first because the call dereferences the connection: a null connection or
    // an empty user number answers false and no dialog is built.
    return connection && !user_nr.empty() &&
           ShowUserEdit(owner, user_nr, std::string(), std::string(), *connection,
                        HLUsersListDialogsFor(std::move(context)));
}

// --- the shared controls ----------------------------------------------------------------------------------------

TfrmWTOrgEdit::TfrmWTOrgEdit(QWidget* owner, THLWTDialogCore& core, const std::string& nameLabel)
    : TfrmWTRecordDialog(owner, core) {
    setWindowTitle(Q(core.Title()));
    setMinimumSize(350, 250);
    // The derived dialogs append group boxes through paMain->layout() and rows through
    // paDetail->layout(), so both layouts must exist before a derived constructor goes on.
    auto* main = new QVBoxLayout(paMain);
    paDetail = new QWidget(paMain);
    auto* detail = new QVBoxLayout(paDetail);
    detail->setContentsMargins(0, 0, 0, 0);
    auto* name = new QHBoxLayout;
    auto* lbName = new QLabel(Q(nameLabel), paDetail);
    lbName->setMinimumWidth(130);
    edName = new QLineEdit(paDetail);
    edName->setMaxLength(100);
    chkbxActive = new QCheckBox("Aktiv", paDetail);
    name->addWidget(lbName);
    name->addWidget(edName, 1);
    name->addWidget(chkbxActive);
    detail->addLayout(name);
    main->addWidget(paDetail);
    auto* comment = new QHBoxLayout;
    auto* lbComment = new QLabel("&Kommentar", paMain);
    comment->addWidget(lbComment);
    comment->addStretch(1);
    chkbxAddTextphrase = new QCheckBox("Als Textbaustein aufnehmen", paMain);
    // Without a focus policy the box stays out of the Tab order, and Tab goes from the details
    // straight to the comment.
    chkbxAddTextphrase->setFocusPolicy(Qt::NoFocus);
    comment->addWidget(chkbxAddTextphrase);
    main->addLayout(comment);
    edRichViewText = new QPlainTextEdit(paMain);
    edRichViewText->setTabChangesFocus(true); // Tab moves on to the next field
    edRichViewText->setMinimumHeight(60);
    lbComment->setBuddy(edRichViewText);
    dialogheader->hide();
    btnSaveAndNew->hide(); // Shift+Enter still saves and starts the next record
    btnSave->setToolTip("Datensatz speichern ohne den Dialog zu schließen");
    main->addWidget(edRichViewText, 1);
    InputPanel = paDetail;
    NameField = edName;
    fLastDetail = chkbxActive;
}

void TfrmWTOrgEdit::TakeTabPlace(QWidget* control) {
    // Each call puts the new control between the last one and the comment. In the department
    // dialog the chain starts at chkbxActive; the site combo gives chkbxActive, combo, comment,
    // then the "..." button gives combo, button, comment, and the two supervisors follow in the
    // same way. The order of the calls is therefore the Tab order.
    HLSetTabChain({fLastDetail, control, edRichViewText});
    fLastDetail = control;
}

// Builds one labelled row at the end of the details and returns its combo without data;
// DisplayData opens it later. The select has to deliver both displayField and keyField. The row
// goes out through rowOut for callers that add to it or look something up in it, and null means it
// is not wanted.
TqdHLSQLComboBoxCustom* TfrmWTOrgEdit::AddCombo(const char* label, const std::string& sql,
                                                const std::string& displayField, const std::string& keyField,
                                                const char* emptyText, QWidget** rowOut) {
    auto* row = new QWidget(paDetail);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* lb = new QLabel(label, row);
    lb->setMinimumWidth(130);
    auto* combo = new TqdHLSQLComboBoxCustom(row);
    combo->Core().SQL = sql;
    combo->Core().DisplayFieldname = displayField;
    combo->Core().Keyfieldname = keyField;
    combo->Core().EmptyText = emptyText;
    combo->Core().EmptyGUID = std::string(HLEmptyGuid);
    combo->Core().Connection = &Core().Connection();
    combo->setMaxVisibleItems(16);
    layout->addWidget(lb);
    layout->addWidget(combo, 1);
    paDetail->layout()->addWidget(row);
    TakeTabPlace(combo);
    HLConnect(combo, &TqdHLSQLComboBoxCustom::GuidChanged, this, [this] {
        // DisplayData sets the combo too. While NoEvents is set the handler stays quiet, so a
        // half-filled form is not evaluated.
        if (!NoEvents) Displaystatus();
    });
    if (rowOut) *rowOut = row;
    return combo;
}

// Puts both pickers into one row under a single label. It has to run before DisplayData and
// GetData of a dialog that uses the two pointers without a test; the workplace dialog does not
// call it and leaves them null.
void TfrmWTOrgEdit::AddSupervisors(const std::shared_ptr<const THLDesktopContext>& context) {
    auto* row = new QWidget(paDetail);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* lb = new QLabel("Vorgesetzter", row);
    lb->setMinimumWidth(130);
    layout->addWidget(lb);
    // The loop runs over the addresses of the two members, so each pass creates a picker, stores
    // it in its member and gives it the same settings, Tab place and handler.
    for (THLPickUser** picker : {&cbSupervisor, &cbSupervisor2}) {
        *picker = new THLPickUser(row);
        (*picker)->Context = context;
        (*picker)->Connection = &Core().Connection(); // the dialog's connection
        (*picker)->ShowSYSTEMOnEmptyUser = false;
        layout->addWidget(*picker, 1);
        TakeTabPlace(*picker);
        HLConnect(*picker, &THLPickUser::SelectionChanged, this, [this] {
            if (!NoEvents) Displaystatus();
        });
    }
    paDetail->layout()->addWidget(row);
}

bool TfrmWTOrgEdit::RequiredPresent() const {
    return !edName->text().isEmpty();
}

void TfrmWTOrgEdit::ShowCommon(const std::string& name, bool active, const std::string& comment) {
    edName->setText(Q(name));
    chkbxActive->setChecked(active);
    edRichViewText->setPlainText(Q(comment));
}

// Counterpart of ShowCommon, writing into the caller's record by reference. The text phrase box is
// in neither, as it is an order for SaveData and not a value of the record.
void TfrmWTOrgEdit::GetCommon(std::string& name, bool& active, std::string& comment) const {
    name = edName->text().toStdString();
    active = chkbxActive->isChecked();
    comment = edRichViewText->toPlainText().toStdString();
}

bool TfrmWTOrgEdit::SaveData() {
    // The record goes first: when the base save fails, no text phrase is added and the caller gets
    // false. After a good save the answer is true, whatever becomes of the phrase.
    if (!TfrmWTRecordDialog::SaveData()) return false;
    if (chkbxAddTextphrase->isChecked())
        HLAddTextphrase(Core().Connection(), Core().User(), edRichViewText->toPlainText().toStdString(), hltpTimestamp,
                        false);
    return true;
}

// --- department ---------------------------------------------------------------------------------------------------

TfrmDepartmentEditWT::TfrmDepartmentEditWT(QWidget* owner, THLWTDepartmentDialog& core,
                                           std::shared_ptr<const THLDesktopContext> context)
    : TfrmWTOrgEdit(owner, core, "Abteilungsname"), fDepartment(core), fContext(std::move(context)) {
    // The initialiser list has moved the context parameter into fContext, so the body and its
    // lambdas have to use the member.
    setObjectName("frmDepartmentEditWT");
    HelpTopic = "department_edit.htm";
    QWidget* row = nullptr;
    // The row is asked for because the "..." button is placed in it, to the right of the combo.
    cbCompanysite = AddCombo("Standort",
                             "select sitename, companysite_nr from companysites where storniert is null and active = "
                             "1 order by sitename",
                             "sitename", "companysite_nr", "< ohne >", &row);
    btnOpenConfigCompanys = new QPushButton("...", row);
    btnOpenConfigCompanys->setToolTip("Standort bearbeiten");
    row->layout()->addWidget(btnOpenConfigCompanys);
    TakeTabPlace(btnOpenConfigCompanys);
    // Opens the site stored in the record. Only a true answer makes the combo read its list again,
    // so a changed site name shows up without reopening this dialog.
    HLConnect(btnOpenConfigCompanys, &QPushButton::clicked, this, [this] {
        if (ShowWTCompanysiteEdit(this, fDepartment.Data().companysite_nr, Core().Connection(), fContext))
            cbCompanysite->Reread();
    });
    AddSupervisors(fContext);
    // the department's employees below; the list's columns are declared before its first read
    gbUsers = new QGroupBox("Mitarbeiter", paMain);
    auto* usersLayout = new QVBoxLayout(gbUsers);
    THLUsersEnvironment env;
    env.Context = fContext;
    env.Kind = Core().Connection().GetDatabaseType();
    vtvUsers = new TqdHLTreeUsers(env, gbUsers);
    vtvUsers->Core().Objectname = "Mitarbeiter";
    vtvUsers->Core().Connection = &Core().Connection();
    vtvUsers->List().OptionsExt.Include(hloeuNoHLADMIN);
    vtvUsers->List().UsageMode = hlumProjecttime;
    vtvUsers->List().ColumnsAvailable = {hlcoluAdmin,    hlcoluActive,    hlcoluPersnr,
                                         hlcoluUsername, hlcoluFirstname, hlcoluLastname};
    // The list takes its department at the start of each read, because a key copied while the
    // dialog is being built would miss the record opened later. The THLConnection is kept in
    // fEvents for as long as the dialog exists.
    fEvents.push_back(vtvUsers->Core().ReadStarted.Connect([this] {
        vtvUsers->Core().Options.Exclude(hlopCheckboxSupport);
        vtvUsers->List().MasterDepartment_Nr = fDepartment.Data().department_nr;
    }));
    usersLayout->addWidget(vtvUsers);
    paMain->layout()->addWidget(gbUsers);
    WatchInputs(paMain);
    resize(560, 560);
}

// Initialises the tree before its first read only. No key is passed, as the ReadStarted handler
// sets the department.
void TfrmDepartmentEditWT::ReadUsers() {
    if (!vtvUsers->Core().IsInitialized()) vtvUsers->Tree().Initialize();
    vtvUsers->Tree().Read();
}

void TfrmDepartmentEditWT::DisplayData() {
    const TWTDepartmentData& d = fDepartment.Data();
    ShowCommon(d.departmentname, d.active, d.comment);
    // The method may run again for another record, so the combo is opened only while it is not
    // active. Opening comes before SetGUID_Nr so that the key meets an opened list.
    if (!cbCompanysite->Active()) cbCompanysite->Open();
    cbCompanysite->SetGUID_Nr(WTKeyToCombo(d.companysite_nr));
    cbSupervisor->Setuser_nr(d.supervisor_nr);
    cbSupervisor2->Setuser_nr(d.supervisor2_nr);
    // isVisibleTo asks whether the box would show if the dialog did. It can be true before the
    // dialog is on screen, where isVisible would be false and the first read would be missed; a
    // box hidden explicitly is not read.
    if (gbUsers->isVisibleTo(this)) ReadUsers();
}

void TfrmDepartmentEditWT::GetData() {
    TWTDepartmentData& d = fDepartment.Data();
    GetCommon(d.departmentname, d.active, d.comment);
    // "No site" is stored as HLEmptyGuid and not as an empty string: an empty GUID_Nr gives
    // HLEmptyGuid, a chosen site gives its key. The supervisors are stored just as the pickers
    // return them.
    d.companysite_nr = cbCompanysite->GUID_Nr().empty() ? std::string(HLEmptyGuid) : cbCompanysite->GUID_Nr();
    d.supervisor_nr = cbSupervisor->user_nr();
    d.supervisor2_nr = cbSupervisor2->user_nr();
}

void TfrmDepartmentEditWT::Displaystatus() {
    TfrmWTRecordDialog::Displaystatus();
    // Runs after the base status, so the state set here is the one that stays. The button needs
    // the right to view sites and a site in the record, and the key tested is the one the click
    // hands to ShowWTCompanysiteEdit.
    btnOpenConfigCompanys->setEnabled(HLUserHasRight(Core().User(), r::ViewCompanysite) &&
                                      HLCheckGuidNotEmpty(fDepartment.Data().companysite_nr));
}

// --- company site -------------------------------------------------------------------------------------------------

TfrmCompanysiteEditWT::TfrmCompanysiteEditWT(QWidget* owner, THLWTCompanysiteDialog& core,
                                             std::shared_ptr<const THLDesktopContext> context)
    : TfrmWTOrgEdit(owner, core, "Standortbezeichnung"), fSite(core) {
    setObjectName("frmCompanysiteEditWT");
    HelpTopic = "companysite_edit.htm";
    QWidget* row = nullptr;
    cbHolidayCalendar = AddCombo("Feiertagskalender",
                                 "select calendarname, holidaycalendar_nr from holidaycalendars where storniert is "
                                 "null and active = 1 order by calendarname",
                                 "calendarname", "holidaycalendar_nr", "< kein >", &row);
    cbHolidayCalendar->setMaxVisibleItems(20);
    // AddCombo does not return its label, so it is looked up in the row for ShowValidation to
    // colour. A second QLabel put into that row could make the lookup ambiguous.
    lbHolidayCalendar = row->findChild<QLabel*>();
    AddSupervisors(context);
    auto* departments = new QGroupBox("Abteilungen", paMain);
    auto* departmentsLayout = new QVBoxLayout(departments);
    vtvDepartments = new TqdWTTreeDepartments(context, departments);
    THLWTDepartmentsList& list = vtvDepartments->List();
    list.OptionsExt = {wtoedpShowGroupBy, wtoedpShowUsers};
    list.ColumnsAvailable = {wtdpcDepartmentname, wtdpcSupervisor, wtdpcActive,
                             wtdpcDate,           wtdpcComment,    wtdpcUsercount};
    vtvDepartments->Core().Options.Include(hlopCheckboxSupport);
    vtvDepartments->Core().Options.Exclude(hlopActionDisabledPrint);
    // The site's key is taken at each read for the same reason as the department's in the employee
    // list.
    fEvents.push_back(vtvDepartments->Core().ReadStarted.Connect(
        [this] { vtvDepartments->List().MasterCompanysite_nr = fSite.Data().companysite_nr; }));
    ConnectWTDepartmentsListDialogs(*vtvDepartments, context);
    departmentsLayout->addWidget(vtvDepartments);
    paMain->layout()->addWidget(departments);
    WatchInputs(paMain);
    resize(560, 560);
}

TfrmCompanysiteEditWT::~TfrmCompanysiteEditWT() = default;

void TfrmCompanysiteEditWT::DisplayData() {
    const TWTCompanySiteData& d = fSite.Data();
    ShowCommon(d.sitename, d.active, d.comment);
    if (!cbHolidayCalendar->Active()) cbHolidayCalendar->Open();
    cbHolidayCalendar->SetGUID_Nr(WTKeyToCombo(d.holidaycalendar_nr));
    cbSupervisor->Setuser_nr(d.supervisor_nr);
    cbSupervisor2->Setuser_nr(d.supervisor2_nr);
    // A new site has no departments to list yet, so the tree stays unread.
    if (!fSite.IsNew()) vtvDepartments->Read(Core().Connection());
}

void TfrmCompanysiteEditWT::GetData() {
    TWTCompanySiteData& d = fSite.Data();
    GetCommon(d.sitename, d.active, d.comment);
    d.holidaycalendar_nr =
        cbHolidayCalendar->GUID_Nr().empty() ? std::string(HLEmptyGuid) : cbHolidayCalendar->GUID_Nr();
    d.supervisor_nr = cbSupervisor->user_nr();
    d.supervisor2_nr = cbSupervisor2->user_nr();
}

bool TfrmCompanysiteEditWT::RequiredPresent() const {
    // A site needs a calendar as well as a name; an empty name already decides the answer.
    return TfrmWTOrgEdit::RequiredPresent() && !cbHolidayCalendar->GUID_Nr().empty();
}

void TfrmCompanysiteEditWT::ShowValidation() {
    const bool set = HLCheckGuidNotEmpty(cbHolidayCalendar->GUID_Nr());
    // The empty style sheet takes the red away again once a calendar is chosen.
    lbHolidayCalendar->setStyleSheet(set ? QString() : QStringLiteral("color: red"));
}

// --- workplace ----------------------------------------------------------------------------------------------------

TfrmWorkplaceEditWT::TfrmWorkplaceEditWT(QWidget* owner, THLWTWorkplaceDialog& core)
    : TfrmWTOrgEdit(owner, core, "Arbeitsplatzbezeichnung"), fWorkplace(core) {
    // No context is passed in, as this dialog has neither supervisors nor an embedded list. The
    // two pick lists stand on their own: the site chosen in the first does not narrow the
    // departments in the second.
    setObjectName("frmWorkplaceEditWT");
    HelpTopic = "workplace_edit.htm";
    cbCompanysite = AddCombo("Standort",
                             "select sitename, companysite_nr from companysites where storniert is null and active = "
                             "1 order by sitename",
                             "sitename", "companysite_nr", "< ohne >");
    cbDepartment = AddCombo("Abteilung",
                            "select departmentname, department_nr from departments where storniert is null and "
                            "active = 1 order by departmentname",
                            "departmentname", "department_nr", "< ohne >");
    WatchInputs(paMain);
    resize(439, 307);
}

void TfrmWorkplaceEditWT::DisplayData() {
    const TWTWorkplaceData& d = fWorkplace.Data();
    ShowCommon(d.workplacename, d.active, d.comment);
    for (TqdHLSQLComboBoxCustom* c : {cbCompanysite, cbDepartment})
        if (!c->Active()) c->Open();
    cbCompanysite->SetGUID_Nr(WTKeyToCombo(d.companysite_nr));
    cbDepartment->SetGUID_Nr(WTKeyToCombo(d.department_nr));
}

void TfrmWorkplaceEditWT::GetData() {
    TWTWorkplaceData& d = fWorkplace.Data();
    GetCommon(d.workplacename, d.active, d.comment);
    // Site and department are each optional, and either one left empty is stored as HLEmptyGuid.
    d.companysite_nr = cbCompanysite->GUID_Nr().empty() ? std::string(HLEmptyGuid) : cbCompanysite->GUID_Nr();
    d.department_nr = cbDepartment->GUID_Nr().empty() ? std::string(HLEmptyGuid) : cbDepartment->GUID_Nr();
}

// --- entries ------------------------------------------------------------------------------------------------------

namespace {

// Common end of the edit entries: tests right and key, loads the record into the form and runs the
// dialog. The right is tested before OpenEdit, so a refused user causes no read, and a record that
// cannot be opened answers false before the dialog runs.
template <class TForm, class TCore>
bool Edit(TCore& core, const TWTDialogRights& rights, const std::string& key, TForm& form) {
    if (!WTMayOpenEdit(core.User(), rights, key) || !form.OpenEdit(key)) return false;
    return WTExecRecordDialog(form);
}

// Counterpart of Edit for new records. OpenNew gets the caller's key by reference before the
// dialog runs, so the key may have been written even when the answer is false.
template <class TForm, class TCore>
bool New(TCore& core, const TWTDialogRights& rights, std::string& key, TForm& form) {
    if (!WTMayOpenNew(core.User(), rights)) return false;
    form.OpenNew(key);
    return WTExecRecordDialog(form);
}

} // namespace

bool ShowWTDepartmentEdit(QWidget* owner, const std::string& key, THLADConnection& connection,
                          std::shared_ptr<const THLDesktopContext> context) {
    // Tested ahead of Edit, which repeats it, so that a refused call does not build the core and
    // the form with its controls.
    if (!WTMayOpenEdit(UserOf(context), HLWTDepartmentDialogRights(), key)) return false;
    // The core is declared before the form and so destroyed after it. The order matters because
    // the form keeps a reference to the core.
    auto core = HLWTDepartmentDialogCore(connection, UserOf(context));
    TfrmDepartmentEditWT form(owner, *core, context);
    return Edit(*core, HLWTDepartmentDialogRights(), key, form);
}

bool ShowWTDepartmentNew(QWidget* owner, std::string& key, const std::string& companysite_nr,
                         THLADConnection& connection, std::shared_ptr<const THLDesktopContext> context) {
    if (!WTMayOpenNew(UserOf(context), HLWTDepartmentDialogRights())) return false;
    // The caller's site goes to the core and not to the form, which takes its values from the
    // core's record.
    auto core = HLWTDepartmentDialogCore(connection, UserOf(context), companysite_nr);
    TfrmDepartmentEditWT form(owner, *core, context);
    return New(*core, HLWTDepartmentDialogRights(), key, form);
}

bool ShowWTCompanysiteEdit(QWidget* owner, const std::string& key, THLADConnection& connection,
                           std::shared_ptr<const THLDesktopContext> context) {
    // Also reached from the "..." button of the department dialog, which is then the owner.
    if (!WTMayOpenEdit(UserOf(context), HLWTCompanysiteDialogRights(), key)) return false;
    auto core = HLWTCompanysiteDialogCore(connection, UserOf(context));
    TfrmCompanysiteEditWT form(owner, *core, context);
    return Edit(*core, HLWTCompanysiteDialogRights(), key, form);
}

bool ShowWTCompanysiteNew(QWidget* owner, std::string& key, THLADConnection& connection,
                          std::shared_ptr<const THLDesktopContext> context) {
    if (!WTMayOpenNew(UserOf(context), HLWTCompanysiteDialogRights())) return false;
    auto core = HLWTCompanysiteDialogCore(connection, UserOf(context));
    TfrmCompanysiteEditWT form(owner, *core, context);
    return New(*core, HLWTCompanysiteDialogRights(), key, form);
}

bool ShowWTWorkplaceEdit(QWidget* owner, const std::string& key, THLADConnection& connection,
                         std::shared_ptr<const THLDesktopContext> context) {
    if (!WTMayOpenEdit(UserOf(context), HLWTWorkplaceDialogRights(), key)) return false;
    auto core = HLWTWorkplaceDialogCore(connection, UserOf(context));
    TfrmWorkplaceEditWT form(owner, *core);
    return Edit(*core, HLWTWorkplaceDialogRights(), key, form);
}

bool ShowWTWorkplaceNew(QWidget* owner, std::string& key, const std::string& companysite_nr,
                        const std::string& department_nr, THLADConnection& connection,
                        std::shared_ptr<const THLDesktopContext> context) {
    if (!WTMayOpenNew(UserOf(context), HLWTWorkplaceDialogRights())) return false;
    // Both keys are strings, so the compiler would not notice a swap: the site comes first, then
    // the department.
    auto core = HLWTWorkplaceDialogCore(connection, UserOf(context), companysite_nr, department_nr);
    TfrmWorkplaceEditWT form(owner, *core);
    return New(*core, HLWTWorkplaceDialogRights(), key, form);
}

} // namespace hl
