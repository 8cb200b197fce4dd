/*
 * Modal selection dialogs for six record kinds, built from one base form. A show function creates
 * the form for the kind, fills in its inputs before it is shown, runs it and copies the focused
 * row's GUID back to the caller. The first show event lets the kind prepare its filter widgets and
 * then reads the list; later filter changes read it again through the same path. Each read builds
 * its SQL from the search text, the user's security level and the kind's own filters. NoEvents and
 * the shown flag hold back reads while widgets are being set by code.
 */
#include "ui/lists/widgets/qdHLPickerDialogs.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsManualURLs.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "model/HLItemChanged.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/qdHLPickerDialogRules.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace hl {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The fixed strings of one dialog kind, all UTF-8. Name becomes the object name of the form and so
// part of the section under which its filters are stored: "FrmQDHLPickerUser" gives
// "dialog_FrmQDHLPickerUser". Renaming it cuts users off from the filters they have saved.
// ListGuid is handed to the list core as its tree GUID, so it has to differ per kind.
struct TKindTexts {
    const char *Name, *Title, *Text, *Help, *SearchLabel, *SearchPlaceholder, *ListGuid;
};

TKindTexts TextsOf(THLPickerDialogKind kind) {
    switch (kind) {
    case THLPickerDialogKind::Workgroup:
        return {"FrmQDHLPickerWorkgroup",
                "Arbeitsgruppe wählen",
                "Bitte wählen Sie eine Arbeitsgruppe aus.",
                "selector_workgroup.htm",
                "Na&me",
                "Suche nach Name",
                "{A6745A22-9DD6-4EE1-BB2B-EAFED1D12018}"};
    case THLPickerDialogKind::Contact:
        return {"FrmQDHLPickerContact",
                "Kontakt wählen",
                "",
                "selector_contacts.htm",
                "&Vorname/Nachname",
                "Suchen",
                "{773126F7-EB3C-4901-8460-D06C25E0C956}"};
    case THLPickerDialogKind::Invoice:
        return {"FrmQDHLPickerInvoice",
                "Rechnung wählen",
                "Bitte wählen Sie eine Rechnung aus.",
                "selector_invoice.htm",
                "&Rechnungsbetreff / Rech.Nr. ",
                "Suchen",
                "{5B0F3C8E-6A41-4B8E-9E55-2C7B91E0D4A3}"};
    case THLPickerDialogKind::User:
        return {"FrmQDHLPickerUser",
                "Mitarbeiter wählen",
                "Bitte wählen Sie einen Mitarbeiter aus.",
                "selector_user.htm",
                "Na&me",
                "Suche nach Nr./Name/Vorname",
                "{3E5D8B21-7C44-4F0A-8D6E-1A9B2C3D4E5F}"};
    case THLPickerDialogKind::Client:
        return {"FrmQDHLPickerClient",
                "Kunde wählen",
                "Bitte wählen Sie einen Kunden aus.",
                "selector_client.htm",
                "&Kundenname / Nr. / Ref. Nr.",
                "Suchen",
                "{F0B45CE5-7039-498F-80C3-6FBB84E00605}"};
    case THLPickerDialogKind::Todo:
        return {"FrmQDHLPickerTodo",
                "Aufgabe wählen",
                "Bitte wählen Sie eine Aufgabe aus.",
                "selector_todo.htm",
                "&Betreff",
                "Suche nach Nr./Betreff/Text",
                "{525469FC-C5B9-42FF-B076-3C9E4248CC42}"};
    }
    return {};
}

// The kinds whose list follows the typing; the others read on Enter or the search button.
bool ReadsOnTyping(THLPickerDialogKind kind) {
    return kind == THLPickerDialogKind::Workgroup || kind == THLPickerDialogKind::User ||
           kind == THLPickerDialogKind::Todo;
}

// The parent owns the button. The caption is UTF-8, and an "&" in it marks the shortcut letter.
// Without a hint no tooltip is set.
QPushButton* Button(QWidget* parent, const char* caption, const char* hint = nullptr) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    if (hint) button->setToolTip(QString::fromUtf8(hint));
    return button;
}

// Creates the dialog for one call, runs it and frees it.
template <class TForm, class TPrepare, class TDone>
bool RunDialog(QWidget* owner, const THLPickerDialogEnvironment& environment, TPrepare prepare, TDone done) {
    // The form lives on the stack, so prepare runs before anything is shown or read, and done runs
    // while the form still exists. It is called after a cancel too and must look at ok before it
    // copies a result. Destructors that store filter settings run after done.
    if (!owner) owner = QApplication::activeWindow();
    TForm form(owner, environment);
    prepare(form);
    const bool ok = form.exec() == QDialog::Accepted;
    done(form, ok);
    return ok;
}

// Decides in the contact dialog whether the user may change the client filter. It is the right to
// view clients, as choosing there means browsing them.
constexpr const char* kRightContactClientFilter = hlrights::ViewClients;

// The module switches are the context's (all on without one, as the switches of no settings).
bool ClientsActive(const THLPickerDialogEnvironment& environment) {
    return !environment.Context || environment.Context->Modules.Clients;
}

bool InvoicesActive(const THLPickerDialogEnvironment& environment) {
    return !environment.Context || environment.Context->Modules.Invoice;
}

// The client filter row: a client picker used as a filter.
THLPickClient* AddClientFilter(QWidget* parent, QFormLayout* filters, int row,
                               const THLPickerDialogEnvironment& environment, QLabel*& label) {
    // The label goes back through the reference parameter, since the caller has to show and hide
    // both widgets of the row together. Row 0 puts the filter above the search edit, the current
    // row count puts it last. Both widgets belong to parent.
    label = new QLabel("&Kunde", parent);
    auto* picker = new THLPickClient(parent);
    // The filter is a full picker that can open a client dialog of its own, so it needs the same
    // connection and context as the form around it.
    picker->Connection = environment.Connection;
    picker->Context = environment.Context;
    picker->SetTitleUseAsFilter(true);
    picker->SetEmptyText("Suchen");
    label->setBuddy(picker);
    filters->insertRow(row, label, picker);
    return picker;
}

// A category row: a drop-down list of 30 lines over the statement with "< Alle >" first.
TqdHLSQLComboBoxCustom* AddCategoryFilter(QWidget* parent, QFormLayout* filters, const char* caption, const char* sql,
                                          const char* keyField, int emptyIcon,
                                          const THLPickerDialogEnvironment& environment) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    auto* combo = new TqdHLSQLComboBoxCustom(parent);
    combo->setMaxVisibleItems(30);
    TqdHLSQLComboCore& core = combo->Core();
    core.Connection = environment.Connection;
    core.Context = environment.Context;
    // Only the settings are stored here; the list is filled when the form later calls Open. The
    // statement has to return a column categoryname and the column named by keyField, which
    // supplies the GUID used as the filter.
    core.SQL = sql;
    core.DisplayFieldname = "categoryname";
    core.Keyfieldname = keyField;
    core.EmptyText = "< Alle >";
    core.EmptyIconIndex = emptyIcon;
    label->setBuddy(combo);
    filters->addRow(label, combo);
    return combo;
}

// Fills the combo and chooses the entry.
void OpenCombo(TqdHLSQLComboBoxCustom* combo, const std::string& guid) {
    // Open comes first: the entry to be chosen has to be in the list before it can be selected by
    // its GUID.
    combo->Open();
    combo->SetGUID_Nr(guid);
}

// The project row, shown only with a project.
void ShowProject(QLabel* label, QLabel* name, const std::string& project_nr, THLADConnection* connection) {
    // The name is looked up only when there is a project, so a dialog opened without one costs no
    // query for the hidden label.
    label->setVisible(!project_nr.empty());
    name->setVisible(!project_nr.empty());
    if (!project_nr.empty()) name->setText(Q(HLGetProjectname(project_nr, true, true, connection)));
}

} // namespace

// --- base ------------------------------------------------------------------------------------------------------

TFrmQDHLPickerBase::TFrmQDHLPickerBase(QWidget* owner, THLPickerDialogKind kind,
                                       const THLPickerDialogEnvironment& environment)
    : TfrmHLBase(owner), fKind(kind), fEnvironment(environment), fCore(std::make_unique<TqdHLListCore>()) {
    // Builds everything the kinds have in common. Nothing is read here: a read ends in BeforeRead,
    // which for most kinds looks at filter widgets that the derived constructor creates only after
    // this one has finished. The first read therefore waits for the show event.
    const TKindTexts texts = TextsOf(kind);
    setObjectName(texts.Name);
    fHelpTopic = texts.Help;
    setWindowTitle(Q(HLGetCaptionWithWorkgroups(User(), "Auswahl", Connection())));
    setMinimumSize(400, 300);
    resize(582, 456);
    CenterOnOwner = true;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    dialogheader = new TqdWizardheader(this);
    dialogheader->SetTyp(itInfo);
    dialogheader->SetTitel(QString::fromUtf8(texts.Title));
    dialogheader->SetText({QString::fromUtf8(texts.Text)});
    layout->addWidget(dialogheader);

    paContainer = new QWidget(this);
    auto* container = new QVBoxLayout(paContainer);
    // The search row is row 0 at this point. Derived constructors add their filter rows to the
    // same layout, after it or, as the contact dialog does, before it.
    Filters = new QFormLayout;
    lbSearch = new QLabel(QString::fromUtf8(texts.SearchLabel), paContainer);
    edSearch = new THLSearchEdit(paContainer);
    edSearch->SetEmptyText(texts.SearchPlaceholder);
    lbSearch->setBuddy(edSearch);
    Filters->addRow(lbSearch, edSearch);
    container->addLayout(Filters);

    const THLPickerDialogList list = HLPickerDialogList(kind);
    TqdHLListCore& core = *fCore;
    core.SetTreeGUID(texts.ListGuid);
    core.Connection = Connection();
    // The list uses the same context as the form, so rights and user settings apply to both alike.
    core.Context = fEnvironment.Context; // the list acts in the picker's context
    core.Objectname = list.Objectname;
    core.Toolbars.HasMain = false;
    core.Options.Include(hlopActionDisabledDelete);
    // The definition keeps a reference to this form and is how the list core gets its SQL and
    // reports its edit action. The core receives only a raw pointer, so the form has to keep the
    // definition alive as long as the core may use it.
    fDefinition = std::make_unique<TDefinition>(*this, list.Columns);
    core.SetDefinition(fDefinition.get());
    core.KeyField = list.KeyField;
    // Count and OK button follow each finished read of the core, also one that did not start in
    // ReadList.
    fAfterRead = core.ReadFinished.Connect([this] { Displaystatus(); });
    List = new TqdHLCustomTree(core, paContainer);
    List->Toolbar()->hide();
    List->ViewsToolbar()->hide();
    container->addWidget(List, 1);
    layout->addWidget(paContainer, 1);
    // Moving through the list updates the OK button and the remembered GUID. The connection
    // belongs to the selection model the view has now; giving the view another model would create
    // a new selection model and these updates would stop.
    HLConnect(List->View()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!NoEvents) Displaystatus();
    });

    auto* paButtons = new QWidget(this);
    auto* buttons = new QHBoxLayout(paButtons);
    btnNew = Button(paButtons, "&Neu");
    btnNew->hide();
    lbCount = new QLabel("Anzahl: 0", paButtons);
    lbCount->hide();
    btnHelp = Button(paButtons, "Hilfe");
    btnOk = Button(paButtons, "&Ok");
    // Stays disabled until Displaystatus finds a row that can be chosen, so the dialog cannot be
    // accepted before the first read.
    btnOk->setEnabled(false);
    // In a QDialog, push buttons are auto-default and may be pressed by Enter. OK and Cancel opt
    // out because Enter in the search edit has its own meaning, which is wired up below.
    btnOk->setDefault(false);
    btnOk->setAutoDefault(false);
    btnCancel = Button(paButtons, "Abbruch");
    btnCancel->setAutoDefault(false);
    buttons->addWidget(btnNew);
    buttons->addWidget(lbCount);
    buttons->addStretch(1);
    buttons->addWidget(btnHelp);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addWidget(paButtons);

    HLConnect(btnOk, &QPushButton::clicked, this, [this] { OkClick(); });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    HLConnect(btnHelp, &QPushButton::clicked, this, [this] {
        if (OnHelp) OnHelp(fHelpTopic);
    });
    // Two ways to work with the search edit. Where the list follows the typing, the text is
    // already applied when Enter is pressed, so Enter can only mean OK and the search button is
    // not needed. Hiding the button's action does not stop the ButtonClicked signal that Enter
    // sends.
    if (ReadsOnTyping(kind)) {
        edSearch->Button()->setVisible(false);
        HLConnect(edSearch, &QLineEdit::textChanged, this, [this] { Changed(); });
        HLConnect(edSearch, &THLCustomSearchPicker::ButtonClicked, this, [this] { OkClick(); });
    } else {
        // Enter searches a changed text; on the text the list was read for it chooses, as Enter in the list does.
        HLConnect(edSearch, &THLCustomSearchPicker::ButtonClicked, this, [this] {
            // Example: the list was read with an empty text and the user types "Meier". The first
            // Enter finds "Meier" different from fReadFor and reads the list; the second finds
            // them equal and takes the focused row. If the search found nothing, OK is disabled
            // and Enter reads again instead of closing.
            if (edSearch->text() == fReadFor && btnOk->isEnabled()) return OkClick();
            ReadList();
            edSearch->selectAll();
        });
    }
}

// List is a child widget, and Qt deletes children only in the base class destructor, which runs
// after the members of this class are gone. Left to Qt, the list would outlive fCore and refer to
// a destroyed core.
TFrmQDHLPickerBase::~TFrmQDHLPickerBase() {
    delete List; // the list widget goes before the list core it shows
    List = nullptr;
}

// An empty title or text leaves the kind's own wording from TextsOf in place, so callers pass
// empty strings for the defaults.
void TFrmQDHLPickerBase::SetHeader(const std::string& title, const std::string& text) {
    if (!title.empty()) dialogheader->SetTitel(Q(title));
    if (!text.empty()) dialogheader->SetText({Q(text)});
}

// The old value of NoEvents is put back instead of false, because some show functions call this
// while they hold NoEvents at true for a longer block. Plainly clearing it would end their block
// early.
void TFrmQDHLPickerBase::SetSearchtext(const std::string& text) {
    if (text.empty()) return;
    const bool events = NoEvents;
    NoEvents = true;
    edSearch->SetSearchtext(text);
    NoEvents = events;
}

// Null when no row is focused or the focused key is not among the nodes just read. Callers have to
// check.
const THLTreeNode* TFrmQDHLPickerBase::SelectedNode() const {
    return fCore->Nodes().Find(fCore->FocusedKey());
}

std::string TFrmQDHLPickerBase::SelectedGuid() const {
    const THLTreeNode* node = SelectedNode();
    return node ? node->Key : std::string();
}

// Counts top-level rows only; children of nested nodes would not be included.
int TFrmQDHLPickerBase::RowCount() const {
    return static_cast<int>(fCore->Nodes().Root().Children.size());
}

// Reads with the current filters. The list is initialized on the first call, when the form is
// complete. fHeld is passed as the row to return to, and fReadFor records the raw text of the
// edit, which the Enter handler compares later. It has to be set on each read, or Enter would
// choose from a list that belongs to another text.
void TFrmQDHLPickerBase::ReadList() {
    if (!fCore->IsInitialized()) List->Initialize();
    List->Read(fHeld);
    fReadFor = edSearch->text();
    Displaystatus();
}

// Brings count, OK button and remembered GUID in line with the list. It is called after reads, on
// row changes and right before accepting, so it must stay cheap and must not start a read itself.
void TFrmQDHLPickerBase::Displaystatus() {
    // An empty focus does not erase fHeld. Example: row A is focused, then the user types a text
    // that matches nothing. The focused key is now empty, fHeld remains A, and once the text is
    // shortened the next read is given A again.
    if (!fCore->FocusedKey().empty()) fHeld = fCore->FocusedKey();
    const THLSelectionDialogState state =
        HLSelectionDialogState(fCore->Objectname, RowCount(), !SelectedGuid().empty());
    lbCount->setText(Q(state.CountText));
    lbCount->setVisible(state.CountVisible);
    btnOk->setEnabled(state.OkEnabled);
}

// The section of the user parameters in which the kinds store their filters. It depends on the
// object name set in the constructor, so that name must not change during the life of the form.
std::string TFrmQDHLPickerBase::Section() const {
    return "dialog_" + objectName().toStdString();
}

// The environment may name a program to be used for this decision; without one the name of the
// running program counts. The New buttons depend on the result.
bool TFrmQDHLPickerBase::IsDesktopClient() const {
    return HLIsDesktopClientProgram(fEnvironment.ProgramFileName.empty() ? GetProgramFileName()
                                                                         : fEnvironment.ProgramFileName);
}

bool TFrmQDHLPickerBase::HasRight(const std::string& right) const {
    return HLContextHasRight(fEnvironment.Context, right);
}
const THLUserContext& TFrmQDHLPickerBase::User() const {
    return HLContextUser(fEnvironment.Context);
}

// Announces the wish for a new record of this type; the record GUID is empty as there is none yet.
// senderData carries a default for it, such as the client for a new contact. The list is not read
// again here, only the status is refreshed.
void TFrmQDHLPickerBase::BroadcastNew(int itemType, const std::string& senderData) {
    HLItemChanged(static_cast<THLItemType>(itemType), hlicsOpenDialogNew, std::string(), senderData);
    Displaystatus();
}

void TFrmQDHLPickerBase::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        TfrmHLBase::showEvent(event);
        // Qt sends a show event each time the window is shown again. Preparing and reading must
        // happen once only, otherwise the user's filter changes would be overwritten.
        if (fShown) return;
        fShown = true;
        // The order matters: FormShow puts the filter widgets into their starting state, and the
        // read after it uses them. As fShown is already true, Changed would react to each widget
        // set in FormShow; the kinds therefore hold NoEvents at true there, which leaves a single
        // read.
        FormShow();
        ReadList();
        edSearch->setFocus();
    });
}

// Ctrl+Enter accepts from any control of the dialog whose key release reaches the form. F1 presses
// the help button only while it is visible, so a kind that hides the button has no F1 help either.
void TFrmQDHLPickerBase::keyReleaseEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        if (ctrl && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            if (btnOk->isEnabled()) OkClick();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_F1 && btnHelp->isVisible()) {
            btnHelp->click();
            return;
        }
        TfrmHLBase::keyReleaseEvent(event);
    });
}

// The status is worked out anew first, so the decision rests on the row focused now and not on an
// older state of the button. With nothing to choose the dialog simply stays open.
void TFrmQDHLPickerBase::OkClick() {
    Displaystatus();
    if (btnOk->isEnabled()) accept();
}

// The common slot of the filter widgets. It does nothing before the first show, when the form is
// still being filled, nor while NoEvents is set.
void TFrmQDHLPickerBase::Changed() {
    if (!NoEvents && fShown) ReadList();
}

// --- workgroup -------------------------------------------------------------------------------------------------

TFrmQDHLPickerWorkgroup::TFrmQDHLPickerWorkgroup(QWidget* owner, const THLPickerDialogEnvironment& environment)
    : TFrmQDHLPickerBase(owner, THLPickerDialogKind::Workgroup, environment) {
    // Replaces the caption that the base constructor built for the user with the plain word.
    setWindowTitle("Auswahl");
}

// Runs on each read. The search text and the security level are filled in for all kinds, then
// BeforeRead lets the form add its own filters. It comes last, so a form could also replace the
// first two values.
THLListSQL TFrmQDHLPickerBase::TDefinition::BuildSQL(const TqdHLListCore&) {
    THLPickerDialogFilter filter;
    filter.Searchtext = fForm.edSearch->Searchtext();
    filter.Securitylevel = fForm.User().Securitylevel;
    fForm.BeforeRead(filter);
    return HLBuildPickerDialogSQL(fForm.fKind, filter);
}

// The list's edit action (a double click, Enter) is OK here.
bool TFrmQDHLPickerBase::TDefinition::ExecuteAction(THLListAction, const std::string&) {
    // The kind of action and the key are not looked at: whatever action the list passes on here is
    // treated as OK for the focused row. True is returned even when OK was disabled and the dialog
    // stayed open.
    fForm.OkClick();
    return true;
}

// --- contact ---------------------------------------------------------------------------------------------------

TFrmQDHLPickerContact::TFrmQDHLPickerContact(QWidget* owner, const THLPickerDialogEnvironment& environment)
    : TFrmQDHLPickerBase(owner, THLPickerDialogKind::Contact, environment) {
    // Only the height changes, from 456 to 500, to make room for the client row above the search.
    resize(width(), 500);
    btnNew->setToolTip("Neuen Kontakt anlegen");
    cbFilterClient = AddClientFilter(paContainer, Filters, 0, Environment(), lbFilterClient);
    HLConnect(cbFilterClient, &THLCustomPicker::SelectionChanged, this, [this] { Changed(); });
    HLConnect(btnNew, &QPushButton::clicked, this, [this] { BroadcastNew(hlitContact, cbFilterClient->client_nr()); });
}

// Keeps the client of each contact with its node, so that the dialog can return both GUIDs without
// another query. The value has to be stored as std::string, because SelectedClient casts it back
// to exactly that type and std::any_cast throws on any other.
void TFrmQDHLPickerContact::FillNode(THLTreeNode& node, THLDataSet& row) {
    node.Record = row.FieldByName("client_nr").AsString();
}

// Empty when no row is focused or the node carries no record.
std::string TFrmQDHLPickerContact::SelectedClient() const {
    const THLTreeNode* node = SelectedNode();
    if (!node || !node->Record.has_value()) return std::string();
    return std::any_cast<std::string>(node->Record);
}

void TFrmQDHLPickerContact::BeforeRead(THLPickerDialogFilter& filter) {
    // A hidden filter must not narrow the list, so its value is ignored. isHidden asks for the
    // state of the widget itself and, unlike isVisible, does not depend on whether the dialog is
    // already on the screen.
    filter.ClientNr = cbFilterClient->isHidden() ? std::string() : cbFilterClient->client_nr();
}

void TFrmQDHLPickerContact::FormShow() {
    btnNew->setVisible(HasRight(hlrights::NewContact) && IsDesktopClient());
    NoEvents = true;
    // A client given without FilterByClient is a fixed limit: with client X the row is visible and
    // shows X but is disabled, and the list holds X's contacts. With neither a client nor
    // FilterByClient the row is hidden and no client filter applies. With the client module
    // switched off the row is hidden in every case.
    const bool visible = ClientsActive(Environment()) && (FilterByClient || !myclient_nr.empty());
    lbFilterClient->setVisible(visible);
    cbFilterClient->setVisible(visible);
    cbFilterClient->Setclient_nr(myclient_nr);
    // Changing the client takes both the right and a caller that asked for filtering.
    cbFilterClient->setEnabled(HasRight(kRightContactClientFilter) && FilterByClient);
    NoEvents = false;
}

// --- invoice ---------------------------------------------------------------------------------------------------

TFrmQDHLPickerInvoice::TFrmQDHLPickerInvoice(QWidget* owner, const THLPickerDialogEnvironment& environment)
    : TFrmQDHLPickerBase(owner, THLPickerDialogKind::Invoice, environment) {
    btnHelp->hide();
    cbFilterClient = AddClientFilter(paContainer, Filters, Filters->rowCount(), Environment(), lbFilterClient);
    // The box is hidden, yet its state goes into OnlyOpen on each read. The stored Filter_Open
    // value therefore decides whether the list is limited to open invoices; with nothing stored it
    // is.
    chkbxNurOffene = new QCheckBox("Nur &offene Rechnungen", this);
    chkbxNurOffene->setToolTip("Nur offene Rechnungen anzeigen");
    chkbxNurOffene->setChecked(true);
    chkbxNurOffene->hide();
    HLConnect(cbFilterClient, &THLCustomPicker::SelectionChanged, this, [this] { Changed(); });
    // clicked is sent for user actions only, not for setChecked, so restoring the stored state
    // does not trigger it.
    HLConnect(chkbxNurOffene, &QCheckBox::clicked, this, [this] { Changed(); });
}

// The filter is stored however the dialog ended, on cancel as well. The check box is still there,
// since Qt deletes child widgets only in the base class destructor.
TFrmQDHLPickerInvoice::~TFrmQDHLPickerInvoice() {
    HLWriteUserParam(Section(), "Filter_Open", Variant(chkbxNurOffene->isChecked()));
}

void TFrmQDHLPickerInvoice::BeforeRead(THLPickerDialogFilter& filter) {
    filter.OnlyOpen = chkbxNurOffene->isChecked();
    filter.ClientNr = cbFilterClient->client_nr();
}

void TFrmQDHLPickerInvoice::FormShow() {
    NoEvents = true;
    chkbxNurOffene->setChecked(HLReadUserParam(Section(), "Filter_Open", Variant(true)).AsBoolean());
    NoEvents = false;
}

// --- user ------------------------------------------------------------------------------------------------------

TFrmQDHLPickerUser::TFrmQDHLPickerUser(QWidget* owner, const THLPickerDialogEnvironment& environment)
    : TFrmQDHLPickerBase(owner, THLPickerDialogKind::User, environment) {
    btnNew->setToolTip("Neuen Mitarbeiter anlegen");
    lbProject = new QLabel("Projekt", paContainer);
    lbProjectName = new QLabel(paContainer);
    Filters->addRow(lbProject, lbProjectName);
    lbWorkgroup = new QLabel("&Arbeitsgruppe", paContainer);
    cbWorkgroup = new THLWorkgroupPickerCombobox(paContainer);
    cbWorkgroup->setToolTip("Filter auf Arbeitsgruppe");
    cbWorkgroup->setMaxVisibleItems(30);
    // The combo needs connection and context before its first Open, which the show function calls
    // even before the dialog appears.
    cbWorkgroup->Core().Connection = Connection();
    cbWorkgroup->Core().Context = Environment().Context;
    lbWorkgroup->setBuddy(cbWorkgroup);
    Filters->addRow(lbWorkgroup, cbWorkgroup);
    HLConnect(cbWorkgroup, &TqdHLSQLComboBoxCustom::GuidChanged, this, [this] { Changed(); });
    HLConnect(btnNew, &QPushButton::clicked, this, [this] {
        // the user dialog of the context's services for a new user; without it the request is broadcast
        const THLDesktopServices* services = HLContextServices(Environment().Context);
        // A broadcast brings no GUID back, so nothing can be selected afterwards. With the service
        // the new user's GUID is returned, and the dialog can go straight to it.
        if (!services || !services->NewUser) return BroadcastNew(hlitUser, std::string());
        const std::string created = (*services->NewUser)(this, Connection());
        // An empty GUID means that no user was created; list and selection stay as they are.
        if (created.empty()) return;
        // The new GUID has to be set right before the read: ReadList passes fHeld to the list, and
        // any Displaystatus in between would replace it with the row focused so far.
        SetHeld(created);
        ReadList();
    });
}

// Stores the group selected at the end, whether the dialog was accepted or cancelled.
// ShowUserPickerEx reads it back when its caller names no group.
TFrmQDHLPickerUser::~TFrmQDHLPickerUser() {
    HLWriteUserParam(Section(), "Filter_Workgroup", Variant(cbWorkgroup->Workgroup_nr()));
}

void TFrmQDHLPickerUser::BeforeRead(THLPickerDialogFilter& filter) {
    // With workgroups not in use the combo is hidden, and a group still selected in it from a
    // stored setting must not filter the list.
    filter.WorkgroupNr = cbWorkgroup->isHidden() ? std::string() : cbWorkgroup->Workgroup_nr();
    filter.ProjectNr = myproject_nr;
    filter.ExcludeProjectNr = ExcludeProject_nr;
    filter.FilterSQL = FilterSQL;
}

void TFrmQDHLPickerUser::FormShow() {
    // The rule expects a program name. IsDesktopClient has already decided that question, so a
    // fixed name stands for yes and an empty one for no.
    btnNew->setVisible(HLSelectionNewButtonVisible(HasRight(hlrights::NewUser), IsDesktopClient() ? "horalog" : "",
                                                   HLAnonymousNames(), MyAllowNew));
    NoEvents = true;
    // The workgroup filter is offered while workgroups are in use.
    const bool workgroups = HLWorkgroupsActive(User().Settings);
    lbWorkgroup->setVisible(workgroups);
    cbWorkgroup->setVisible(workgroups);
    // The combo was already filled once by the show function, without a user. Now the user is set
    // and the list is filled again, keeping the group chosen before.
    cbWorkgroup->User_Nr = User().UserNr;
    OpenCombo(cbWorkgroup, cbWorkgroup->Workgroup_nr());
    ShowProject(lbProject, lbProjectName, myproject_nr, Connection());
    const bool anonymous = HLAnonymousNames();
    // With anonymous names the search by name is not offered, so label and edit disappear
    // together.
    lbSearch->setVisible(!anonymous);
    edSearch->setVisible(!anonymous);
    NoEvents = false;
}

// --- client ----------------------------------------------------------------------------------------------------

TFrmQDHLPickerClient::TFrmQDHLPickerClient(QWidget* owner, const THLPickerDialogEnvironment& environment)
    : TFrmQDHLPickerBase(owner, THLPickerDialogKind::Client, environment) {
    btnHelp->hide();
    btnNew->setToolTip("Neuen Kunden anlegen");
    cbClientCategory = AddCategoryFilter(paContainer, Filters, "Kundenkate&gorie",
                                         "select categoryname, clientcategory_nr, 117 as icon from clientcategory\n"
                                         "where storniert is null and active = 1\norder by categoryname",
                                         "clientcategory_nr", 117, Environment());
    chkbxNurAktive = new QCheckBox("Nur &aktive Kunden", paContainer);
    chkbxNurAktive->setToolTip("Nur aktive Kunden anzeigen");
    chkbxNurAktive->setChecked(true);
    Filters->addRow(QString(), chkbxNurAktive);
    edSearch->Button()->setVisible(true);
    HLConnect(cbClientCategory, &TqdHLSQLComboBoxCustom::GuidChanged, this, [this] { Changed(); });
    HLConnect(chkbxNurAktive, &QCheckBox::clicked, this, [this] { Changed(); });
    HLConnect(btnNew, &QPushButton::clicked, this, [this] { BroadcastNew(hlitClient, std::string()); });
}

// Only the active flag is remembered between calls; the category starts afresh each time.
TFrmQDHLPickerClient::~TFrmQDHLPickerClient() {
    HLWriteUserParam(Section(), "Filter_Active", Variant(chkbxNurAktive->isChecked()));
}

void TFrmQDHLPickerClient::BeforeRead(THLPickerDialogFilter& filter) {
    filter.OnlyActive = chkbxNurAktive->isChecked();
    filter.CategoryNr = cbClientCategory->GUID_Nr();
    filter.OnlyClientsHavingProjects = DisplayOptions.ShowOnlyClientsHavingProjects;
}

void TFrmQDHLPickerClient::FormShow() {
    // Three conditions have to hold together: the right, the desktop program, and a caller that
    // did not ask to hide the button.
    btnNew->setVisible(HasRight(hlrights::NewClient) && IsDesktopClient() && !DisplayOptions.HideButtonNew);
    // Opening the combo and restoring the check box would otherwise count as filter changes and
    // read the list before the read that follows in showEvent.
    NoEvents = true;
    cbClientCategory->Open();
    chkbxNurAktive->setChecked(HLReadUserParam(Section(), "Filter_Active", Variant(true)).AsBoolean());
    NoEvents = false;
}

// --- task ------------------------------------------------------------------------------------------------------

TFrmQDHLPickerTodo::TFrmQDHLPickerTodo(QWidget* owner, const THLPickerDialogEnvironment& environment)
    : TFrmQDHLPickerBase(owner, THLPickerDialogKind::Todo, environment) {
    btnNew->setToolTip("Neue Aufgabe anlegen");
    lbProject = new QLabel("Projekt", paContainer);
    lbProjectName = new QLabel(paContainer);
    Filters->addRow(lbProject, lbProjectName);
    cbCategory = AddCategoryFilter(paContainer, Filters, "&Kategorie",
                                   "select categoryname,todocategory_nr from todocategory\nwhere storniert is null and "
                                   "active <> 0\norder by categoryname",
                                   "todocategory_nr", -1, Environment());
    // Depends on nothing but the environment, which is known here already, so it need not wait for
    // FormShow.
    btnNew->setVisible(HasRight(hlrights::NewTodo) && IsDesktopClient());
    HLConnect(cbCategory, &TqdHLSQLComboBoxCustom::GuidChanged, this, [this] { Changed(); });
    HLConnect(btnNew, &QPushButton::clicked, this, [this] { BroadcastNew(hlitTodo, std::string()); });
}

// Stores the selected category on OK and on cancel alike. ShowTodoPicker uses it as the starting
// value when its caller gives none.
TFrmQDHLPickerTodo::~TFrmQDHLPickerTodo() {
    HLWriteUserParam(Section(), "Filter_Category", Variant(cbCategory->GUID_Nr()));
}

void TFrmQDHLPickerTodo::BeforeRead(THLPickerDialogFilter& filter) {
    filter.CategoryNr = cbCategory->GUID_Nr();
    filter.ProjectNr = myproject_nr;
}

void TFrmQDHLPickerTodo::FormShow() {
    NoEvents = true;
    ShowProject(lbProject, lbProjectName, myproject_nr, Connection());
    // Fills the list a second time and chooses the category again that the show function had set.
    OpenCombo(cbCategory, cbCategory->GUID_Nr());
    NoEvents = false;
}

// Leaves ProgramFileName at its default. The context is taken by value and moved on, so the
// environment shares ownership and the context lives at least as long as the dialogs that use it.
THLPickerDialogEnvironment HLPickerEnvironmentOf(std::shared_ptr<const THLDesktopContext> context,
                                                 THLADConnection* connection) {
    THLPickerDialogEnvironment environment;
    environment.Connection = connection;
    environment.Context = std::move(context);
    return environment;
}

// --- show functions --------------------------------------------------------------------------------------------

bool ShowWorkgroupPicker(QWidget* owner, const THLPickerDialogEnvironment& environment, std::string& workgroup_nr,
                         const std::string& searchtext, const std::string& title, const std::string& headertext) {
    // workgroup_nr is both input and output: the group to start on, and after OK the chosen one. A
    // cancel leaves it untouched.
    return RunDialog<TFrmQDHLPickerWorkgroup>(
        owner, environment,
        [&](TFrmQDHLPickerWorkgroup& form) {
            form.SetHeader(title, headertext);
            form.SetHeld(workgroup_nr);
            form.SetSearchtext(searchtext);
        },
        [&](TFrmQDHLPickerWorkgroup& form, bool ok) {
            if (ok) workgroup_nr = form.SelectedGuid();
        });
}

bool ShowContactPicker(QWidget* owner, const THLPickerDialogEnvironment& environment, std::string& contact_nr,
                       std::string& client_nr, const std::string& headertext, const std::string& title,
                       const std::string& filtersql, bool filterByClient, const std::string& searchtext) {
    // Two values go in and out. After OK the client is the one of the chosen contact, which may
    // differ from the client passed in; a cancel changes neither.
    return RunDialog<TFrmQDHLPickerContact>(
        owner, environment,
        [&](TFrmQDHLPickerContact& form) {
            form.SetHeader(title, headertext);
            form.SetHeld(contact_nr);
            form.myclient_nr = client_nr;
            form.myfiltersql = filtersql;
            form.FilterByClient = filterByClient;
            form.SetSearchtext(searchtext);
        },
        [&](TFrmQDHLPickerContact& form, bool ok) {
            if (!ok) return;
            contact_nr = form.SelectedGuid();
            client_nr = form.SelectedClient();
        });
}

bool ShowInvoicePicker(QWidget* owner, const THLPickerDialogEnvironment& environment, std::string& invoice_nr,
                       const std::string& headertext, const std::string& title, const std::string& searchtext) {
    // Checked before a form is created. The user gets a message, the caller gets false as after a
    // cancel, and invoice_nr keeps its value.
    if (!InvoicesActive(environment)) {
        HLShowInfoMessageOnForm(static_cast<THLDialogOwner>(owner),
                                "Die Rechnungsverwaltung ist auf dieser Konfiguration nicht aktiv.", "Rechtesystem");
        return false;
    }
    return RunDialog<TFrmQDHLPickerInvoice>(
        owner, environment,
        [&](TFrmQDHLPickerInvoice& form) {
            form.SetHeader(title, headertext);
            form.SetHeld(invoice_nr);
            form.SetSearchtext(searchtext);
        },
        [&](TFrmQDHLPickerInvoice& form, bool ok) {
            if (ok) invoice_nr = form.SelectedGuid();
        });
}

bool ShowUserPickerEx(QWidget* owner, const THLPickerDialogEnvironment& environment, std::string& user_nr,
                      const std::string& filtersql, const std::string& excludeProject_nr, bool allowNew,
                      bool /*multiSelect*/, const std::string& workgroup_nr, const std::string& headertext,
                      const std::string& title, const std::string& project_nr, const std::string& searchtext) {
    return RunDialog<TFrmQDHLPickerUser>(
        owner, environment,
        [&](TFrmQDHLPickerUser& form) {
            // Holds back list reads while the combo and the search text are set. FormShow runs
            // later and uses the combo as it is left here.
            form.NoEvents = true;
            form.SetHeader(title, headertext);
            form.FilterSQL = filtersql;
            form.ExcludeProject_nr = excludeProject_nr;
            // The caller's group wins over the stored one. Example: called with group A while B is
            // stored, the dialog starts on A; called with an empty group it starts on B; with
            // nothing stored either, no group is chosen.
            const std::string workgroup =
                !workgroup_nr.empty() ? workgroup_nr
                                      : HLReadUserParam(form.Section(), "Filter_Workgroup", Variant("")).AsString();
            OpenCombo(form.cbWorkgroup, workgroup);
            form.SetHeld(user_nr);
            form.myproject_nr = project_nr;
            form.SetSearchtext(searchtext);
            form.MyAllowNew = allowNew;
            form.NoEvents = false;
        },
        [&](TFrmQDHLPickerUser& form, bool ok) {
            if (ok) user_nr = form.SelectedGuid();
        });
}

bool ShowUserPicker(QWidget* owner, const THLPickerDialogEnvironment& environment, std::string& user_nr,
                    const std::string& filtersql, const std::string& excludeProject_nr, bool allowNew,
                    const std::string& workgroup_nr, const std::string& headertext, const std::string& title,
                    const std::string& project_nr, const std::string& searchtext) {
    return ShowUserPickerEx(owner, environment, user_nr, filtersql, excludeProject_nr, allowNew, true, workgroup_nr,
                            headertext, title, project_nr, searchtext);
}

bool ShowClientPicker(QWidget* owner, const THLPickerDialogEnvironment& environment, std::string& client_nr,
                      const THLClientPickerDialogOptions& options, const std::string& headertext,
                      const std::string& title, const std::string& searchtext) {
    if (!ClientsActive(environment)) {
        HLShowInfoMessageOnForm(static_cast<THLDialogOwner>(owner),
                                "Die Kundenverwaltung ist auf dieser Konfiguration nicht aktiv.", "Rechtesystem");
        return false;
    }
    // Unlike the other show functions this one clears client_nr when the dialog is cancelled. A
    // caller that wants to keep the old client has to pass a copy or restore it on false. The
    // inactive module above returns earlier and leaves the value alone.
    return RunDialog<TFrmQDHLPickerClient>(
        owner, environment,
        [&](TFrmQDHLPickerClient& form) {
            form.SetHeader(title, headertext);
            form.DisplayOptions = options;
            form.SetHeld(client_nr);
            form.SetSearchtext(searchtext);
        },
        [&](TFrmQDHLPickerClient& form, bool ok) { client_nr = ok ? form.SelectedGuid() : std::string(); });
}

bool ShowTodoPicker(QWidget* owner, const THLPickerDialogEnvironment& environment, std::string& todo_nr,
                    const std::string& searchtext, const std::string& category_nr, const std::string& headertext,
                    const std::string& title, const std::string& user_nr, const std::string& project_nr) {
    return RunDialog<TFrmQDHLPickerTodo>(
        owner, environment,
        [&](TFrmQDHLPickerTodo& form) {
            form.NoEvents = true;
            form.SetHeader(title, headertext);
            // The same precedence as the workgroup of the user dialog: the caller's category
            // first, then the stored one, then none.
            const std::string category =
                !category_nr.empty() ? category_nr
                                     : HLReadUserParam(form.Section(), "Filter_Category", Variant("")).AsString();
            OpenCombo(form.cbCategory, category);
            form.SetHeld(todo_nr);
            form.MyUser_nr = user_nr;
            form.myproject_nr = project_nr;
            form.SetSearchtext(searchtext);
            form.NoEvents = false;
        },
        [&](TFrmQDHLPickerTodo& form, bool ok) {
            if (ok) todo_nr = form.SelectedGuid();
        });
}

THLPickerDialog HLPickerDefaultSelectionDialog(THLCustomPicker& picker) {
    // The returned function holds a plain pointer to the picker and so must not be called after
    // the picker is gone. Context and connection are taken now, when the function is made; title,
    // filter and search input are read from the picker at each call, so later changes to those
    // take effect.
    THLCustomPicker* p = &picker;
    const THLPickerDialogEnvironment environment = HLPickerEnvironmentOf(picker.Context, picker.Connection);
    // The dialog header gets only the first line of Titletext; further lines are not used here.
    const auto header = [p] { return p->Titletext.empty() ? std::string() : p->Titletext.front(); };
    switch (picker.Kind()) {
    case THLPickerKind::Workgroup:
        return
            [p, environment, header](const std::string& held, const std::string& text) -> std::optional<std::string> {
                // Each branch works on a copy of the held GUID. On cancel the copy is dropped and
                // nullopt tells the picker that nothing was chosen, which is different from an
                // empty GUID.
                std::string chosen = held;
                if (!ShowWorkgroupPicker(p->window(), environment, chosen, text, p->Title, header()))
                    return std::nullopt;
                return chosen;
            };
    case THLPickerKind::User:
        return
            [p, environment, header](const std::string& held, const std::string& text) -> std::optional<std::string> {
                std::string chosen = held;
                // SearchInput is virtual, so the dialog starts with the workgroup filter the
                // concrete picker uses for its own search at this moment.
                const THLPickerSearch search = p->SearchInput();
                if (!ShowUserPickerEx(p->window(), environment, chosen, p->FilterSQL, "", true, false,
                                      search.FilterWorkgroupNr, header(), p->Title, "", text))
                    return std::nullopt;
                return chosen;
            };
    case THLPickerKind::Client:
        return
            [p, environment, header](const std::string& held, const std::string& text) -> std::optional<std::string> {
                // The copy matters here, as ShowClientPicker empties its argument on cancel;
                // nullopt is returned then and the empty value goes no further.
                std::string chosen = held;
                if (!ShowClientPicker(p->window(), environment, chosen, {}, header(), p->Title, text))
                    return std::nullopt;
                return chosen;
            };
    case THLPickerKind::Contact:
        return
            [p, environment, header](const std::string& held, const std::string& text) -> std::optional<std::string> {
                // The picker's client filter is passed in and switches client filtering on in the
                // dialog when it is not empty. The client that comes back with the contact is not
                // handed on, because this kind of function returns one GUID only.
                std::string chosen = held, client = p->SearchInput().FilterClientNr;
                if (!ShowContactPicker(p->window(), environment, chosen, client, header(), p->Title, p->FilterSQL,
                                       !client.empty(), text))
                    return std::nullopt;
                return chosen;
            };
    case THLPickerKind::Invoice:
        return
            [p, environment, header](const std::string& held, const std::string& text) -> std::optional<std::string> {
                std::string chosen = held;
                if (!ShowInvoicePicker(p->window(), environment, chosen, header(), p->Title, text)) return std::nullopt;
                return chosen;
            };
    case THLPickerKind::Todo:
        return [p, environment, header](const std::string& held,
                                        const std::string& text) -> std::optional<std::string> {
            // the task picker's project, user and category at the time the dialog opens
            std::string chosen = held, category, user, project;
            // The kind alone does not prove the class of the picker. For a picker that is not a
            // THLPickTodo the three values stay empty and the dialog opens without them.
            if (const auto* todo = dynamic_cast<const THLPickTodo*>(p)) {
                category = todo->FilterTodoCategory_Nr;
                user = todo->user_nr;
                project = todo->project_nr;
            }
            if (!ShowTodoPicker(p->window(), environment, chosen, text, category, header(), p->Title, user, project))
                return std::nullopt;
            return chosen;
        };
    default:
        // An empty std::function: a caller has to test it first, since calling it would throw
        // std::bad_function_call.
        return THLPickerDialog();
    }
}

} // namespace hl
