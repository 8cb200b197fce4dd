/*
 * Edits one workgroup on a details page, to which the caller can add a page of members and one of
 * projects. The widgets hold the input: Form() collects it, Displaystatus() passes it to the
 * presenter on each change and sets the buttons by the answer, and Save() hands it over for
 * storing. The added pages take the workgroup number from the presenter's record whenever they
 * read. ReadUserparams() has to follow the adding of pages, since it restores their options and
 * the last page shown. The destructor writes these settings back and then deletes the widgets
 * while the presenter still exists.
 */
#include "screens/users/widgets/FormWorkgroupEdit.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsFailure.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "screens/users/widgets/qdHLTreeProjectsAssign.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "ui/components/qdEdits.h"
#include "ui/lists/HLFuncsBaseForms.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLDialogEnter.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace hl {

namespace {

// An empty date shows as today by the program's clock.
TDateTime ShownDate(TDateTime t) {
    // Zero and negative values count as empty, and a time of day is cut off: 45000.75 shows as
    // 45000. This is for display only; Form() keeps the record's own dates while the deputy is
    // inactive.
    return t > 0 ? DateOf(t) : Date();
}

} // namespace

// The users come as pairs of number and name. The presenter is held by reference and has to
// outlive the dialog, unless it is handed over through Keep().
TFrmWorkgroupEdit::TFrmWorkgroupEdit(THLWorkgroupEditPresenter& presenter,
                                     std::vector<std::pair<std::string, std::string>> users, QWidget* parent)
    : QDialog(parent), fPresenter(presenter) {
    setObjectName("FrmWorkgroupEdit");
    setWindowTitle(HLQ(presenter.Caption()));
    edGroupname = new QLineEdit;
    edGroupname->setObjectName("edGroupname");
    edShortcut = new QLineEdit;
    edShortcut->setMaxLength(10);
    chkbxIsDefault = new QCheckBox("Standard");
    chkbxIsDefault->setToolTip("Diese Arbeitsgruppe wird für alle neu angelegten Mitarbeiter automatisch vergeben.");
    auto* head = new QFormLayout;
    head->addRow("&Arbeitsgruppenname", edGroupname);
    auto* shortRow = new QHBoxLayout;
    shortRow->addWidget(edShortcut);
    shortRow->addWidget(chkbxIsDefault);
    shortRow->addStretch();
    auto* lbShortcut = new QLabel("&Kürzel");
    // The row's field is a layout, which cannot take the focus, so the label's shortcut key needs
    // its target named here.
    lbShortcut->setBuddy(edShortcut);
    head->addRow(lbShortcut, shortRow);

    auto* details = new QWidget;
    auto* form = new QFormLayout(details);
    cbIncharge = new QComboBox;
    cbSecondIncharge = new QComboBox;
    for (QComboBox* c : {cbIncharge, cbSecondIncharge}) {
        // The empty entry stands for nobody. It has to stay at index 0, where ShowForm() falls
        // back for a number it does not find.
        c->addItem("", QString());
        // The name is only shown; Form() reads the number stored with it, so two users of the same
        // name stay distinct.
        for (const auto& [nr, name] : users) c->addItem(HLQ(name), HLQ(nr));
        c->setMinimumWidth(220);
    }
    chkbxSecondInchargeActive = new QCheckBox("Aktiv");
    // the deputy's period, read by the one reader of dates
    edSecondInChargeActiveFrom = new THLPickDate;
    edSecondInChargeActiveTill = new THLPickDate;
    edSecondInChargeActiveFrom->setToolTip("Vertretung von");
    edSecondInChargeActiveTill->setToolTip("Vertretung bis");
    edCostCenter = new QLineEdit;
    edCostCenter->setMaxLength(20);
    memText = new QPlainTextEdit;
    memText->setTabChangesFocus(true); // Tab moves on to the next field
    form->addRow("&Leiter", cbIncharge);
    auto* deputy = new QHBoxLayout;
    deputy->addWidget(cbSecondIncharge);
    deputy->addWidget(chkbxSecondInchargeActive);
    auto* lbDeputy = new QLabel("Ver&tretung");
    lbDeputy->setBuddy(cbSecondIncharge);
    form->addRow(lbDeputy, deputy);
    auto* period = new QHBoxLayout;
    period->addWidget(edSecondInChargeActiveFrom);
    period->addWidget(new QLabel("-"));
    period->addWidget(edSecondInChargeActiveTill);
    period->addStretch();
    auto* lbPeriod = new QLabel("&Zeitraum");
    lbPeriod->setBuddy(edSecondInChargeActiveFrom);
    form->addRow(lbPeriod, period);
    form->addRow("K&ostenstelle", edCostCenter);
    form->addRow("&Beschreibung", memText);
    auto* pages = fPages = new QTabWidget;
    // Details has to remain the first page: the page change handler lets index 0 through without
    // asking the presenter.
    pages->addTab(details, "Details");

    btnOk = new QPushButton("OK");
    HLRecordDialogEnterRule(this);
    btnCancel = new QPushButton("Schließen");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(pages);
    layout->addLayout(buttons);

    // When saving fails the dialog stays open and keeps the input.
    HLConnect(btnOk, &QPushButton::clicked, this, [this] {
        if (Save()) accept();
    });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* e : {edGroupname, edShortcut, edCostCenter})
        HLConnect(e, &QLineEdit::textChanged, this, [this] { Displaystatus(); });
    for (QCheckBox* c : {chkbxIsDefault, chkbxSecondInchargeActive})
        HLConnect(c, &QCheckBox::toggled, this, [this] { Displaystatus(); });
    for (QComboBox* c : {cbIncharge, cbSecondIncharge})
        HLConnect(c, &QComboBox::currentIndexChanged, this, [this] { Displaystatus(); });
    for (THLPickDate* e : {edSecondInChargeActiveFrom, edSecondInChargeActiveTill})
        HLConnect(e, &QDateEdit::dateChanged, this, [this] { Displaystatus(); });
    HLConnect(memText, &QPlainTextEdit::textChanged, this, [this] { Displaystatus(); });
    // Comes last because it fills every field and then calls Displaystatus(), which needs all
    // widgets and both buttons.
    ShowForm(presenter.DisplayData());
}

// Turns the key into an action by the shared key rules and performs it through the buttons, so a
// disabled OK does nothing. Other keys without an action go on to QDialog, which decides there
// whether the event is accepted.
void TFrmWorkgroupEdit::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        THLFormButtons b;
        b.OkEnabled = btnOk->isEnabled();
        b.FocusInEditOrList = HLEditOrListFocused(this);
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const THLFormKey key = enter ? hlfkEnter : event->key() == Qt::Key_Escape ? hlfkEscape : hlfkOther;
        const THLFormAction action = HLRecordDialogKeyAction(key, event->modifiers() & Qt::ShiftModifier,
                                                             event->modifiers() & Qt::ControlModifier, b);
        if (action == hlfaOk)
            btnOk->click();
        else if (action == hlfaCancel)
            btnCancel->click();
        else if (key == hlfkOther)
            return QDialog::keyPressEvent(event);
        event->accept(); // Enter presses no button of its own, Esc in a field does not close
    });
}

// Collects the input without changing anything, so it can be called at any time after
// construction.
THLWorkgroupEditForm TFrmWorkgroupEdit::Form() const {
    THLWorkgroupEditForm f;
    f.Groupname = edGroupname->text().toStdString();
    f.Shortcut = edShortcut->text().toStdString();
    f.Costcenter = edCostCenter->text().toStdString();
    f.Description = memText->toPlainText().toStdString();
    f.Incharge_nr = cbIncharge->currentData().toString().toStdString();
    f.SecondIncharge_nr = cbSecondIncharge->currentData().toString().toStdString();
    f.IsDefault = chkbxIsDefault->isChecked();
    f.SecondInchargeActive = chkbxSecondInchargeActive->isChecked();
    const THLWorkgroupData& d = fPresenter.Record();
    // An inactive deputy's date fields may show today for an empty date. Taking the record's
    // values instead keeps a stored 0 at 0, and the mere display does not count as a change.
    f.SecondFrom = f.SecondInchargeActive ? edSecondInChargeActiveFrom->Date() : d.date_secondinchargeactive_from;
    f.SecondTill = f.SecondInchargeActive ? edSecondInChargeActiveTill->Date() : d.date_secondinchargeactive_till;
    return f;
}

void TFrmWorkgroupEdit::ShowForm(const THLWorkgroupEditForm& f) {
    // Each setter below fires a change signal. Without this flag Displaystatus() would pass a
    // half-filled form to the presenter.
    fDisplaying = true;
    edGroupname->setText(HLQ(f.Groupname));
    edShortcut->setText(HLQ(f.Shortcut));
    edCostCenter->setText(HLQ(f.Costcenter));
    memText->setPlainText(HLQ(f.Description));
    // A number that is not among the entries selects the empty one at index 0.
    const auto select = [](QComboBox* c, const std::string& nr) {
        const int i = c->findData(HLQ(nr));
        c->setCurrentIndex(i < 0 ? 0 : i);
    };
    select(cbIncharge, f.Incharge_nr);
    select(cbSecondIncharge, f.SecondIncharge_nr);
    chkbxIsDefault->setChecked(f.IsDefault);
    chkbxSecondInchargeActive->setChecked(f.SecondInchargeActive);
    edSecondInChargeActiveFrom->SetDate(ShownDate(f.SecondFrom));
    edSecondInChargeActiveTill->SetDate(ShownDate(f.SecondTill));
    setEnabled(fPresenter.Editable());
    btnCancel->setEnabled(true);
    fDisplaying = false;
    // Called after the flag is cleared, since it returns at once while the flag is set.
    Displaystatus();
}

// Runs after every change of a field. It also updates the presenter, so it is more than a refresh
// of the buttons.
void TFrmWorkgroupEdit::Displaystatus() {
    if (fDisplaying) return;
    const THLWorkgroupEditForm f = Form();
    const bool changed = fPresenter.ControlsToData(f);
    const bool deputy = f.SecondInchargeActive;
    // The deputy's name and period can be edited only while the box is ticked; Form() then takes
    // the dates from these fields too.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbSecondIncharge, edSecondInChargeActiveFrom, edSecondInChargeActiveTill})
        w->setEnabled(deputy);
    edGroupname->setStyleSheet(f.Groupname.empty() ? "background: #FFE0E0;" : "");
    // A name is required in any case. An existing workgroup also needs a change, while a new one
    // whose name is filled in can be saved as it stands.
    btnOk->setEnabled(!f.Groupname.empty() && (changed || fPresenter.IsNew()));
    btnCancel->setText(changed ? "Abbruch" : "Schließen");
}

// Returns true only when the presenter has saved; the OK button closes the dialog on that answer.
bool TFrmWorkgroupEdit::Save() {
    if (!HLCheckTypedInput(this)) return false; // a typed date that does not read is answered, nothing saved
    // Moving the focus ends the editing of the field the user was in, before Form() reads it.
    btnOk->setFocus();
    const bool ok = HLRunReportingFailure([this] { return fPresenter.SaveData(Form()); }, this);
    if (!ok) edGroupname->setFocus();
    return ok;
}

// Optional page, to be added once after construction. The environment is moved into the list. An
// empty pickUsers is allowed and leaves the add button without effect.
void TFrmWorkgroupEdit::AddMembersPage(THLUsersEnvironment env, THLADConnection& connection,
                                       std::function<std::string()> pickUsers) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    edFilterUsersWorkgroup = new QLineEdit;
    edFilterUsersWorkgroup->setPlaceholderText("Suche nach Nr./Name/Vorname");
    edFilterUsersWorkgroup->setToolTip("Mitarbeitersuche");
    btnWorkgroupUsersAdd = new QPushButton("Hinzufügen");
    btnWorkgroupUsersAdd->setToolTip("Mitarbeiter zur Arbeitsgruppe hinzufügen");
    btnWorkgroupUsersDelete = new QPushButton("Entfernen");
    btnWorkgroupUsersDelete->setToolTip("Mitarbeiter aus Arbeitsgruppe entfernen");
    bar->addWidget(edFilterUsersWorkgroup, 1);
    bar->addWidget(btnWorkgroupUsersAdd);
    bar->addWidget(btnWorkgroupUsersDelete);
    column->addLayout(bar);
    auto* list = new TqdHLTreeUsers(std::move(env));
    // Connection, identifier and options are set before the first ReadMembers(), which initializes
    // the tree.
    list->Core().Connection = &connection;
    list->Core().SetTreeGUID("{6CA577A1-8827-433A-BA81-42AE3490C681}");
    list->Core().Options.Include(hlopActionDisabledExport);
    fMembers = list;
    column->addWidget(list, 1);
    chkbxWorkgroupsOnlyActiveUsers = new QCheckBox("Nur aktive Mitarbeiter anzeigen");
    // Ticked before the signals are connected, so this starts no read.
    chkbxWorkgroupsOnlyActiveUsers->setChecked(true);
    const char* assignText = "Projekte allen Mitarbeitern der Arbeitsgruppe autom. zuordnen/entnehmen";
    chkbxWorkgroupAssignProjectToUser = new QCheckBox(assignText);
    chkbxWorkgroupAssignProjectToUser->setToolTip(
        "Sollen die Arbeitsgruppenprojekte gleich allen Mitgliedern der Arbeitsgruppe zugeordnet werden?");
    chkbxNotifyUserWorkgroup = new QCheckBox("Mitarbeiter &benachrichtigen");
    chkbxNotifyUserWorkgroup->setToolTip("Mitarbeiter über neue Projektzuweisung informieren?");
    lbUserCount = new QLabel;
    for (QWidget* w : std::initializer_list<QWidget*>{chkbxWorkgroupsOnlyActiveUsers, chkbxWorkgroupAssignProjectToUser,
                                                      chkbxNotifyUserWorkgroup, lbUserCount})
        column->addWidget(w);
    fPages->addTab(page, "Mitarbeiter");
    // Qt gives a view a new selection model when its model is set, so this connection needs the
    // list's model to be in place already.
    HLConnect(list->Tree().View()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
              [this] { PagesStatus(); });
    // toggled also fires when ReadUserparams() restores the box, so the dependent box follows. The
    // warning below hangs on clicked, which only the user causes.
    HLConnect(chkbxWorkgroupAssignProjectToUser, &QCheckBox::toggled, this, [this] { PagesStatus(); });
    // Reads the list again at every keystroke, unlike a search that waits for Enter.
    HLConnect(edFilterUsersWorkgroup, &QLineEdit::textChanged, this, [this] { ReadMembers(); });
    HLConnect(chkbxWorkgroupsOnlyActiveUsers, &QCheckBox::clicked, this, [this] { ReadMembers(); });
    HLConnect(chkbxWorkgroupAssignProjectToUser, &QCheckBox::clicked, this, [this](bool on) {
        if (on && isVisible()) THLWorkgroupEditPresenter::WarnAssignOption(true);
    });
    // An empty answer from pickUsers changes nothing. The list is read before the selection
    // because new members have no row until then.
    HLConnect(btnWorkgroupUsersAdd, &QPushButton::clicked, this, [this, pickUsers = std::move(pickUsers)] {
        if (!pickUsers) return;
        const std::string users = pickUsers();
        if (users.empty()) return;
        const std::vector<std::string> added = fPresenter.AddMembers(users, chkbxNotifyUserWorkgroup->isChecked(),
                                                                     chkbxWorkgroupAssignProjectToUser->isChecked());
        ReadMembers();
        SelectMembers(added);
    });
    HLConnect(btnWorkgroupUsersDelete, &QPushButton::clicked, this, [this] {
        auto* members = static_cast<TqdHLTreeUsers*>(fMembers);
        const TUserRec* r = members->Binding().SelectedData();
        // Without a selected row, or for a row without a user number, there is nobody to remove.
        if (!r || r->user_nr.empty()) return;
        // The record belongs to the list, so name and number are used before ReadMembers() fills
        // it anew.
        const std::string name = HLBuildUsername(fPresenter.User(), r->firstname, r->lastname, r->title, r->nickname,
                                                 r->persnr, r->user_nr, false, false);
        if (fPresenter.RemoveMember(r->user_nr, name, chkbxWorkgroupAssignProjectToUser->isChecked())) ReadMembers();
    });
    // A new workgroup shows no members yet; with the projects page present, entering this page
    // later reads them.
    if (!fPresenter.IsNew()) ReadMembers();
}

// Sets all filters from the widgets and reads. It does nothing before the members page exists, so
// callers need not check.
void TFrmWorkgroupEdit::ReadMembers() {
    auto* members = static_cast<TqdHLTreeUsers*>(fMembers);
    if (!members) return;
    TqdHLTreeUsersBase& l = members->List();
    l.FilterWorkgroup_Nr = fPresenter.Record().workgroup_nr;
    // Both searches are cleared first because only one is set below; a number left from the last
    // search would otherwise still restrict a search by name.
    l.FilterPersnr = 0;
    l.SetFilterText(std::string());
    const std::string text = edFilterUsersWorkgroup->text().toStdString();
    // A positive whole number searches by personnel number, anything else as text: "123" sets
    // FilterPersnr to 123, while "Meier", "12a" and "0" go to the text filter.
    if (const int n = StrToIntDef(text, 0); n > 0)
        l.FilterPersnr = n;
    else
        l.SetFilterText(text);
    l.FilterState = chkbxWorkgroupsOnlyActiveUsers->isChecked() ? hlfsuActive : hlfsuAll;
    // The tree is initialized once, just before its first read.
    if (!members->Core().IsInitialized()) members->Tree().Initialize();
    members->Tree().Read();
    PagesStatus();
}

// Selects the rows of the given users and scrolls to the first one shown. If A, B and C were added
// and A is filtered out, B becomes current and B and C are selected.
void TFrmWorkgroupEdit::SelectMembers(const std::vector<std::string>& users) {
    auto* members = static_cast<TqdHLTreeUsers*>(fMembers);
    if (!members || users.empty()) return;
    TqdHLCustomTree& tree = members->Tree();
    QItemSelectionModel& selection = *tree.View()->selectionModel();
    QItemSelection rows;
    QModelIndex first;
    for (const std::string& user : users) {
        const QModelIndex index = tree.Model().IndexOf(members->Core().Nodes().Find(user));
        if (!index.isValid()) continue; // not shown by the list's filters
        if (!first.isValid()) first = index;
        // One cell per user is enough, since the Rows flag below widens it to the whole row.
        rows.select(index, index);
    }
    // When none of them is shown, the present selection stays.
    if (!first.isValid()) return;
    // The current row is moved without touching the selection; the next call then replaces the old
    // selection in one step.
    selection.setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selection.select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tree.View()->scrollTo(first);
    PagesStatus();
}

// Brings the member count and the dependent controls up to date. It works with either added page
// missing, and has to run after each read and each change of the selection.
void TFrmWorkgroupEdit::PagesStatus() {
    const bool assign = fPresenter.MayAssignMembers();
    if (auto* members = static_cast<TqdHLTreeUsers*>(fMembers)) {
        const int users = static_cast<int>(members->Core().Nodes().All().size());
        const int selected = static_cast<int>(members->Tree().View()->selectionModel()->selectedRows().size());
        lbUserCount->setText(HLQ(THLWorkgroupEditPresenter::MemberCountText(users, selected)));
        btnWorkgroupUsersAdd->setEnabled(assign);
        // Removing needs the right and a selected row; adding needs the right alone.
        btnWorkgroupUsersDelete->setEnabled(assign && selected > 0);
        chkbxNotifyUserWorkgroup->setEnabled(chkbxWorkgroupAssignProjectToUser->isChecked());
    }
    // The box for all users can be missing even when the projects page exists, so both are tested.
    if (fProjects && fProjects->chkbxAssignToAllUsers)
        fProjects->chkbxNotifyUsers->setEnabled(fProjects->chkbxAssignToAllUsers->isChecked());
}

// Besides adding the page this installs the handler for page changes, so the members are read
// again on entering their page only in a dialog that has the projects page as well.
void TFrmWorkgroupEdit::AddProjectsPage(THLProjectsEnvironment env, THLADConnection& connection) {
    fProjects = new TqdHLTreeProjectsAssign(hlamWorkgroup, std::move(env), connection);
    fProjects->setObjectName("vtvWorkgroupProjects");
    if (QCheckBox* all = fProjects->chkbxAssignToAllUsers) {
        // As on the members page, only a click by the user in the visible dialog warns, not a
        // restored setting.
        HLConnect(all, &QCheckBox::clicked, this, [this](bool on) {
            if (on && isVisible()) THLWorkgroupEditPresenter::WarnAssignOption(false);
        });
        HLConnect(all, &QCheckBox::toggled, this, [this] { PagesStatus(); });
    }
    fPages->addTab(fProjects, "Projekte");
    // Connected after addTab, so building the pages does not run it. fCurrentPage is the last page
    // that was accepted.
    HLConnect(fPages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == fCurrentPage) return;
        // Any page but Details needs the presenter's consent to the present input. The question
        // comes before the reads below because they use the workgroup number of its record.
        if (index != 0 && !fPresenter.MayChangePage(Form())) {
            // The way back to the old page is silent, so it does not count as another page change.
            const QSignalBlocker blocker(fPages);
            fPages->setCurrentIndex(fCurrentPage);
            return;
        }
        fCurrentPage = index;
        if (fPages->widget(index) == fProjects) ReadProjects();
        // The members list sits inside a wrapper page, hence the search through the ancestors; the
        // projects widget is itself the page and can be compared directly.
        if (fMembers && fPages->widget(index)->isAncestorOf(fMembers)) ReadMembers();
    });
}

void TFrmWorkgroupEdit::ReadProjects() {
    if (!fProjects) return;
    // The target is set before every read, so the list follows the record's present number.
    fProjects->SetTarget(fPresenter.Record().workgroup_nr);
    fProjects->Read();
}

namespace {
// Reading and writing share this section, and each key below has to be spelled alike in
// ReadUserparams() and the destructor.
constexpr const char* kUserparamsSection = "FrmWorkgroupEdit";

bool ReadBool(const char* key) {
    return HLReadUserParam(kUserparamsSection, key, Variant(false)).AsBoolean();
}
} // namespace

// Restores the options of the pages that exist; boxes that were not created are skipped.
void TFrmWorkgroupEdit::ReadUserparams() {
    const auto box = [](QCheckBox* b, const char* key) {
        if (b) b->setChecked(ReadBool(key));
    };
    box(chkbxNotifyUserWorkgroup, "chkbxNotifyUserWorkgroup");
    box(chkbxWorkgroupAssignProjectToUser, "chkbxWorkgroupAssignProjectToUser");
    if (fProjects) {
        // The three filters change in turn; blocking their signals keeps listeners from reacting
        // to each intermediate state.
        const QSignalBlocker typeBlocker(fProjects->cbFilterProjektTyp), statusBlocker(fProjects->cbFilterStatus),
            modeBlocker(fProjects->cbFilterDisplayMode);
        const std::string type = HLReadUserParam(kUserparamsSection, "projecttyp", Variant("")).AsString();
        // The type is found by its stored data, not by its position, so it survives a new order of
        // entries. An unknown type selects the first one.
        const int typeIndex = fProjects->cbFilterProjektTyp->findData(QString::fromStdString(type));
        fProjects->cbFilterProjektTyp->setCurrentIndex(typeIndex >= 0 ? typeIndex : 0);
        // These two are stored by position. One outside the list falls back to the default: a
        // display mode of 5 in a list of three entries becomes 1.
        const auto index = [](QComboBox* combo, const char* key, int def) {
            const int i = static_cast<int>(HLReadUserParam(kUserparamsSection, key, Variant(def)).AsInteger());
            combo->setCurrentIndex(i >= 0 && i < combo->count() ? i : def);
        };
        index(fProjects->cbFilterStatus, "projectstatus", 0);
        index(fProjects->cbFilterDisplayMode, "displaymode", 1);
        fProjects->edFilterProjectname->setText(
            QString::fromStdString(HLReadUserParam(kUserparamsSection, "edFilterProjectname", Variant("")).AsString()));
        box(fProjects->chkbxNotifyUsers, "chkbxNotifyUsersProjects");
        box(fProjects->chkbxAssignToAllUsers, "chkbxWorkgroupAssignProjectToAllUsers");
    }
    // A new workgroup stays on Details.
    if (fPresenter.IsNew()) return;
    const int page = static_cast<int>(HLReadUserParam(kUserparamsSection, "pcMainActivePage", Variant(0)).AsInteger());
    // A stored page is used only if it exists, is visible and enabled: 2 is ignored when there are
    // just two pages. Setting it runs the page change handler where that is installed, with its
    // question and its read.
    if (page > 0 && page < fPages->count() && fPages->isTabVisible(page) && fPages->isTabEnabled(page))
        fPages->setCurrentIndex(page);
}

// The settings are written first, since they are read from the widgets. The children are then
// deleted by hand because Qt would do so only in the base class destructor, when the members, and
// with them a kept presenter, are already gone.
TFrmWorkgroupEdit::~TFrmWorkgroupEdit() {
    const auto write = [](const char* key, const Variant& value) { HLWriteUserParam(kUserparamsSection, key, value); };
    write("pcMainActivePage", Variant(fPages->currentIndex()));
    const auto box = [&write](const QCheckBox* b, const char* key) {
        if (b) write(key, Variant(b->isChecked()));
    };
    box(chkbxNotifyUserWorkgroup, "chkbxNotifyUserWorkgroup");
    box(chkbxWorkgroupAssignProjectToUser, "chkbxWorkgroupAssignProjectToUser");
    if (fProjects) {
        // Written as the entry's data, because ReadUserparams() looks the type up that way.
        write("projecttyp", Variant(fProjects->cbFilterProjektTyp->currentData().toString().toStdString()));
        write("projectstatus", Variant(fProjects->cbFilterStatus->currentIndex()));
        write("displaymode", Variant(fProjects->cbFilterDisplayMode->currentIndex()));
        write("edFilterProjectname", Variant(fProjects->edFilterProjectname->text().toStdString()));
        box(fProjects->chkbxNotifyUsers, "chkbxNotifyUsersProjects");
        box(fProjects->chkbxAssignToAllUsers, "chkbxWorkgroupAssignProjectToAllUsers");
    }
    // the pages and their lists go first, while the presenter they show is there
    while (!children().isEmpty()) delete children().constFirst();
}

// Takes over ownership so that the presenter lives as long as the dialog. It has to be the one
// given to the constructor, as fPresenter still refers to that one.
void TFrmWorkgroupEdit::Keep(std::unique_ptr<THLWorkgroupEditPresenter> presenter) {
    fKept = std::move(presenter);
}

} // namespace hl
