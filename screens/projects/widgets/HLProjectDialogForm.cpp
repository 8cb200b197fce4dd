/*
 * Shows and edits one project, or creates a new one, in a dialog of many tabs. Data moves in a
 * circle between the widgets and the presenter's Inputs: Show writes Inputs into the controls,
 * Changed reads the controls back, and Displaystatus applies the presenter's rules to visibility,
 * enabling and texts. fShowing is true while Show fills controls, so their signals don't write
 * half-filled values back. Lists are read when their tab opens. SaveWith handles the save, OK and
 * start buttons, and ShowProjectEdit wraps the whole cycle for callers. Code that changes Inputs
 * through the presenter must call Changed before and Show after.
 */
#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "screens/tasks/widgets/HLTodoListPart.h"
#include "ui/components/qdFuncsControlsQt.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsSystem.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLDialogsFailure.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsTables.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsUserFields.h"
#include "model/HLFuncsTimeMeasure.h"
#include "model/HLItemChanged.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/widgets/FormEmailReport.h"
#include "reporting/widgets/FormPrint.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/documents/widgets/qdHLButtonReminder.h"
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "screens/history/widgets/qdHLHistoryList.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"
#include "screens/tasks/HLTreeTodo.h"
#include "screens/tasks/widgets/FormTodoEdit.h"
#include "screens/tasks/widgets/qdHLTodoListWidget.h"
#include "screens/telephony/widgets/qdHLCTILogTree.h"
#include "screens/timestamps/widgets/FormTimeAdd.h"
#include "screens/timestamps/widgets/FormTimestamps.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/qdHLTreeWorkgroups.h"
#include "ui/components/qdColorPickerButton.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/dialogs/qdHLUserdefinedFields.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLDialogEnter.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/lists/widgets/qdHLQuickEntryEdit.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// Both directions, here and in S, treat the std::string as UTF-8, so umlauts survive the round
// trip between Inputs and the controls.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string S(const QString& text) {
    return text.toStdString();
}

// The numbers of a ";"-list of the picker.
std::vector<std::string> HLSplitUserNumbers(const std::string& picked) {
    std::vector<std::string> users;
    for (std::size_t from = 0; from < picked.size();) {
        // A missing separator gives npos, which min cuts to the length so that the last part is
        // taken too. "a;;b;" yields "a" and "b": the empty part between the two semicolons and the
        // end after the last one add nothing.
        const std::size_t to = std::min(picked.find(';', from), picked.size());
        if (to > from) users.push_back(picked.substr(from, to - from));
        from = to + 1;
    }
    return users;
}

QString ForTextBrowser(const std::string& page) {
    return Q(HLOverviewForTextBrowser(page));
}

// A picker's key, empty for none.
std::string Key(const std::string& nr) {
    // Pickers may report "none" as the empty GUID. Inputs use the empty string for it, so picker
    // values pass through here before they are stored or compared.
    return nr == HLEmptyGuid ? std::string() : nr;
}

// A narrow button beside a field, its caption in the tool tip.
QPushButton* SmallButton(QWidget* parent, const char* face, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(face), parent);
    b->setToolTip(QString::fromUtf8(caption));
    b->setFixedWidth(32);
    return b;
}

// A row of a field and its buttons.
QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    // The widgets get the row as their new parent, and the first one takes the spare width.
    // Displaystatus relies on this: cbClient->parentWidget() is the row that was added to the
    // form, and hiding it hides the client's buttons with it.
    auto* row = new QWidget(parent);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    bool first = true;
    for (QWidget* w : widgets) {
        w->setParent(row);
        box->addWidget(w, first ? 1 : 0);
        first = false;
    }
    return row;
}

TfrmProjectEdit::THLClientOpener& ClientOpener() {
    // One opener shared by all project dialogs, created on first use. The reference returned lets
    // SetClientOpener replace it.
    static TfrmProjectEdit::THLClientOpener opener = HLProjectsOpenClient;
    return opener;
}

} // namespace

// The task list of the tab with every command of the task list.
struct TfrmProjectEdit::TTodoTab : THLTodoListPart {
    using THLTodoListPart::THLTodoListPart;
};

THLPickerDialogEnvironment TfrmProjectEdit::PickerEnvironment() const {
    return HLPickerEnvironmentOf(fPresenter.Env.Context, fPresenter.Env.Connection);
}

void TfrmProjectEdit::OpenOverviewRecord(const std::string& table, const std::string& nr) {
    static constexpr std::pair<const char*, THLItemType> kOpened[] = {
        {"projects", hlitProject}, {"todo", hlitTodo},        {"notes", hlitNote},
        {"quotes", hlitQuote},     {"contacts", hlitContact}, {"invoices", hlitInvoice}};
    // The record is not opened here; an "open for editing" message with its type and number is
    // sent out instead. A link to "quotes", for example, goes out as hlitQuote, and a table
    // missing from the list above does nothing.
    for (const auto& [name, type] : kOpened)
        if (table == name) HLItemChanged(type, hlicsOpenDialogEdit, nr);
}

TfrmProjectEdit::TfrmProjectEdit(QWidget* owner, THLProjectDialogEnv env)
    : TfrmHLBaseDialog(owner), fPresenter(std::move(env)) {
    setObjectName("frmProjectEdit");
    // Set on the dialog before its fields exist, so it does not depend on the order in which they
    // are built below.
    HLRecordDialogEnterRule(this);
    // The callbacks below are filled in where the caller left them empty, so a caller can supply
    // its own. With neither a callback nor an opener EditClient stays empty, and Displaystatus
    // then hides the client buttons.
    if (!fPresenter.Env.EditClient && ClientOpener())
        fPresenter.Env.EditClient = [this](std::string& clientNr) {
            // The opener is looked up at the moment of the call, so one installed while the dialog
            // is open already applies.
            return ClientOpener()(fPresenter.Env.Context, this, clientNr);
        };
    if (!fPresenter.Env.EditContact)
        fPresenter.Env.EditContact = [this](std::string& contactNr, const std::string& clientNr) {
            // The contact dialog shares context and connection with this one. False is returned
            // when the user may not open it, when the contact can't be loaded or when the dialog
            // is cancelled.
            THLContactDialogEnvironment contacts;
            contacts.Context = fPresenter.Env.Context;
            contacts.Connection = fPresenter.Env.Connection;
            contacts.TelephonyModule = fPresenter.Env.SysConfig().ModuleActiveCTI;
            TfrmContactEdit form(contacts, this);
            if (!form.Presenter().MayOpen() || !form.OpenContact(contactNr, clientNr)) return false;
            if (form.exec() != QDialog::Accepted) return false;
            // Written after OK alone, so a cancelled dialog leaves the caller's contact number as
            // it was. For a new contact this is how its number gets back.
            contactNr = form.Presenter().Contact.fields.contact_nr;
            return true;
        };
    if (!fPresenter.Env.InputMemo)
        fPresenter.Env.InputMemo = [this](const std::string& caption, const std::string& label, const std::string& key,
                                          bool readOnly, int width, int height, std::string& text) {
            // The key, size and read-only flag come from the presenter, so one function serves the
            // different texts it lets the user edit.
            THLInputMemoOptions options;
            options.ReadOnly = readOnly;
            options.PositionKey = key;
            options.Width = width;
            options.Height = height;
            options.Connection = fPresenter.Env.Connection;
            options.Context = fPresenter.Env.Context;
            return InputMemo(this, caption, label, text, options);
        };
    // a project that notifies on a changed state or progress: the report mail to the client's main contact in its
    // dialog, else the notification to the recipients sent as it is
    fPresenter.Env.NotificationHandOff = HLProjectNotificationDialogs(this, fPresenter.Env.Context);
    if (!fPresenter.Env.PickUsers)
        fPresenter.Env.PickUsers = [this](const std::string& caption, const std::string& prompt, bool several) {
            // A cancelled picker and an empty choice both return an empty list; callers can't tell
            // them apart and need not.
            std::string picked;
            if (!ShowUserPickerEx(this, PickerEnvironment(), picked, std::string(), std::string(), false, several,
                                  std::string(), prompt, caption))
                return std::vector<std::string>();
            return HLSplitUserNumbers(picked);
        };
    setWindowTitle("Projekteigenschaften");
    HelpTopic = "projectinfo";
    // ReadSettings uses this minimum again when it restores a stored size.
    setMinimumSize(850, 500);
    // every tab and the rows of a new sub-project in view, on a screen that has the room
    HLResizeWithinWorkArea(this, QSize(1060, 840));
    btnOk->setText("&Speichern");
    btnSave = new QPushButton(QString::fromUtf8("Übernehmen"), paButtons);
    btnSave->setToolTip(QString::fromUtf8("Projektdaten speichern ohne den Dialog zu schließen"));
    btnStartProject = new QPushButton("Projekt starten", paButtons);
    btnStartProject->setToolTip("Projekt starten und Dialog schliessen");
    if (auto* box = qobject_cast<QBoxLayout*>(paButtons->layout())) {
        // Both buttons are inserted at the place OK has at that moment. The second call finds OK
        // one place further on, so the order becomes start, save, OK.
        box->insertWidget(box->indexOf(btnOk), btnStartProject);
        box->insertWidget(box->indexOf(btnOk), btnSave);
    }
    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    pcMain = new QTabWidget(paMain);
    main->addWidget(pcMain);

    // "Allgemein": its groups scroll on a screen lower than they need
    auto* generalPage = new QWidget;
    // The tab is the scrolling wrapper and not the page with the layout. Tab comparisons use
    // tsGeneral, while the groups are laid out on generalPage.
    tsGeneral = HLScrolledPage(generalPage);
    auto* general = new QHBoxLayout(generalPage);
    auto* left = new QVBoxLayout;
    // The columns join the page layout before they are filled, so a widget added to them is moved
    // to the page at once. The factors 3 and 2 share the width between left and right.
    general->addLayout(left, 3);
    lbMessageNewSubProject = new QLabel(tsGeneral);
    left->addWidget(lbMessageNewSubProject);
    auto* base = new QGroupBox("Projekt", tsGeneral);
    auto* baseForm = new QFormLayout(base);
    edProjectnumber = new QLineEdit(base);
    edProjectnumber->setMaxLength(25);
    edProjectname = new QLineEdit(base);
    edProjectname->setMaxLength(200);
    btnShowBarcode = SmallButton(base, "|||", "Barcode des Projekts anzeigen");
    btnAutoIncNumber = SmallButton(base, "#", "Neue Projektnummer erzeugen");
    cbClient = new THLPickClient(base);
    cbClient->Connection = fPresenter.Env.Connection;
    cbClient->Context = fPresenter.Env.Context;
    btnClientAdd = SmallButton(base, "+", "Neuen Kunden anlegen");
    btnClientEdit = SmallButton(base, "...", "Kunde öffnen");
    btnMainProjectEdit = SmallButton(base, "...", "Hauptprojekt öffnen");
    baseForm->addRow("Projekt&nummer", Row(base, {edProjectnumber, btnAutoIncNumber, btnShowBarcode}));
    baseForm->addRow("Projektna&me", edProjectname);
    baseForm->addRow("Kunde", Row(base, {cbClient, btnClientAdd, btnClientEdit}));
    left->addWidget(base);
    gbContact = new QGroupBox("Ansprechpartner", tsGeneral);
    auto* contact = new QVBoxLayout(gbContact);
    cbMaincontact = new THLPickContact(gbContact);
    cbMaincontact->Connection = fPresenter.Env.Connection;
    cbMaincontact->Context = fPresenter.Env.Context;
    btnContactAdd = SmallButton(gbContact, "+", "Ansprechpartner hinzufügen");
    btnEditContact = SmallButton(gbContact, "...", "Ansprechpartner bearbeiten");
    contact->addWidget(Row(gbContact, {cbMaincontact, btnContactAdd, btnEditContact}));
    left->addWidget(gbContact);
    auto* description = new QGroupBox("Beschreibung", tsGeneral);
    auto* descriptionBox = new QVBoxLayout(description);
    // formatted text, stored as RTF (a description stored as plain text is read as such)
    edRichViewText = new TqdHLRichViewEdit(description);
    edRichViewText->setTabChangesFocus(true); // Tab moves on to the next field
    edRichViewText->setObjectName("edRichViewText");
    edRichViewText->SetTextformat(hlrvtfRTF);
    edRichViewText->Connection = &fPresenter.Env.C();
    // The editor keeps plain pointers to the connection and the user held by the presenter's
    // environment, so both must outlive its use. Loaded() follows when format, connection, user
    // and settings key are set.
    edRichViewText->User = &fPresenter.Env.User();
    edRichViewText->SetSettingsGUID("{E212F11B-E217-4397-9335-0AE16A05CC95}");
    edRichViewText->Loaded();
    descriptionBox->addWidget(edRichViewText);
    left->addWidget(description, 1);
    BuildFieldControls(baseForm, left, description);
    auto* right = new QVBoxLayout;
    general->addLayout(right, 2);
    auto* status = new QGroupBox("Status", tsGeneral);
    auto* statusForm = new QFormLayout(status);
    cbState = new QComboBox(status);
    // The state number is kept as the entry's data. Changed reads it with currentData and Show
    // finds it with findData, so the order of the entries could change without changing stored
    // states.
    for (int state : {0, 1, 2, 3, 4, 5, 6}) cbState->addItem(Q(HLGetProjectstateText(state, true)), state);
    cbPriority = new QComboBox(status);
    // Here the position itself is the stored priority, 0 to 5, so the entries must stay in this
    // order.
    for (int n = 0; n < 6; ++n) cbPriority->addItem(Q(HLGetPrioritytext(n)));
    edProgress = new TqdHLSpinBox(status);
    edProgress->setRange(0, 100);
    edProgress->setSuffix(" %");
    edFortschrittSoll = new QLabel(status);
    lbMinutesNeeded = new QLabel(status);
    lbDays = new QLabel(status);
    edMinutesEstimated = new TqdHLDoubleSpinBox(status);
    edMinutesEstimated->setDecimals(2);
    // The field shows hours while Inputs hold minutes. The limit of 999999 minutes is therefore
    // 16666.65 hours.
    edMinutesEstimated->setRange(0, 999999 / 60.0);
    edMinutesEstimated->setSuffix(" h");
    lbEstimate = new QLabel(QString::fromUtf8("Geschätzte Stunden"), status);
    statusForm->addRow(QString::fromUtf8("Projekts&tatus"), cbState);
    statusForm->addRow(QString::fromUtf8("Priorität"), cbPriority);
    cbEscalationstate = new QComboBox(status);
    // The position is the stored escalation state; entries must not be sorted or inserted in
    // between.
    for (const char* text : {"unbekannt", "Im Plan", "Außer Plan", "Kritisch", "Eskalation wird bearbeitet"})
        cbEscalationstate->addItem(QString::fromUtf8(text));
    btnEscalationstateComment = SmallButton(status, "...", "Kommentar zum Eskalationsstatus hinterlegen");
    statusForm->addRow("Eskalationsstatus", Row(status, {cbEscalationstate, btnEscalationstateComment}));
    statusForm->addRow("&Fertiggestellt zu", edProgress);
    statusForm->addRow("Zeit verbraucht", edFortschrittSoll);
    auto* needed = new QHBoxLayout;
    needed->addWidget(lbMinutesNeeded);
    needed->addWidget(lbDays);
    btnRecalcTotal = SmallButton(status, "↻", "Projektsumme neu berechnen");
    needed->addWidget(btnRecalcTotal);
    statusForm->addRow("Stunden bisher", needed);
    btnCalcEstimateFromTodos = new QPushButton(QString::fromUtf8("Σ"), status);
    btnCalcEstimateFromTodos->setToolTip(QString::fromUtf8("Projektschätzung aus Aufgabenschätzungen berechnen"));
    auto* estimate = new QHBoxLayout;
    estimate->addWidget(edMinutesEstimated, 1);
    estimate->addWidget(btnCalcEstimateFromTodos);
    statusForm->addRow(lbEstimate, estimate);
    edDateStart = new THLPickDate(status);
    edDateEnd = new THLPickDate(status);
    btnCalcEnd = new QPushButton("...", status);
    btnCalcEnd->setToolTip("Voraussichtliches Ende berechnen");
    for (QPushButton* b : {btnCalcEstimateFromTodos, btnCalcEnd}) b->setFixedWidth(32);
    // the reminders of the planned dates, written after the project (ID 1 the start, 2 the end)
    for (const auto& [button, id, purpose] :
         {std::tuple{&btnReminderStart, 1, "Projekt beginnt"}, std::tuple{&btnReminderEnd, 2, "Projekt endet"}}) {
        *button = new TqdHLButtonReminder(status, fPresenter.Env.Connection, &HLContextUser(fPresenter.Env.Context));
        (*button)->setObjectName(id == 1 ? "btnReminderStart" : "btnReminderEnd");
        // The object number is left open at this point, since the project is not known yet; Open
        // sets it for an existing project that has the date in question.
        THLReminderButton& core = (*button)->Core();
        core.Tablename = "projects";
        core.ID = id;
        core.Purpose = purpose;
        (*button)->UpdateAppearance();
        HLConnect(*button, &TqdHLButtonReminder::Chosen, this, [this] { Changed(); });
    }
    // The presenter gets pointers to the cores inside the two buttons, so both must exist before
    // this line and must not be replaced while the dialog lives.
    fPresenter.Reminders = {&btnReminderStart->Core(), &btnReminderEnd->Core()};
    auto* start = new QHBoxLayout;
    start->addWidget(edDateStart, 1);
    start->addWidget(btnReminderStart);
    auto* end = new QHBoxLayout;
    end->addWidget(edDateEnd, 1);
    end->addWidget(btnReminderEnd);
    end->addWidget(btnCalcEnd);
    statusForm->addRow("Geplanter Start", start);
    statusForm->addRow("Geplantes Ende", end);
    right->addWidget(status);
    auto* options = new QGroupBox("Optionen", tsGeneral);
    auto* optionsBox = new QGridLayout(options); // two columns
    chkbxZeitkonto = new QCheckBox("Zeitkonto", options);
    chkbxTeam = new QCheckBox("Team", options);
    optionsBox->addWidget(chkbxZeitkonto, 0, 0);
    optionsBox->addWidget(chkbxTeam, 0, 1);
    chkbxIdlePause = new QCheckBox("Automatische Pause erlaubt", options);
    chkbxSubmenu = new QCheckBox("Unterprojekte als Untermenü", options);
    chkbxBlinking = new QCheckBox("Blinkend", options);
    chkbxIsInterrupt = new QCheckBox("Unterbrechungsprojekt", options);
    chkbxIsTasksOnly = new QCheckBox("Zeiten nur auf Aufgaben buchen", options);
    // Cells 0 and 1 are taken by the two boxes above, so counting starts at 2: option 2 goes to
    // row 1, column 0, option 3 to row 1, column 1, and option 6 to row 3, column 0.
    int option = 2;
    for (QCheckBox* c : {chkbxIdlePause, chkbxSubmenu, chkbxBlinking, chkbxIsInterrupt, chkbxIsTasksOnly}) {
        optionsBox->addWidget(c, option / 2, option % 2);
        ++option;
        HLConnect(c, &QCheckBox::toggled, this, [this] { Changed(); });
    }
    auto* accounting = new QGroupBox("Abrechnung", tsGeneral);
    auto* accountingBox = new QHBoxLayout(accounting);
    const char* const accountModes[] = {"Nicht verrechnen", "nur interne Kalkulation", "Verrechnen"};
    // The position in the array is the accounting mode in Inputs: 0 not billed, 1 internal
    // calculation, 2 billed. Show and Changed use the same index.
    for (std::size_t n = 0; n < rbAbrechnung.size(); ++n) {
        rbAbrechnung[n] = new QRadioButton(QString::fromUtf8(accountModes[n]), accounting);
        accountingBox->addWidget(rbAbrechnung[n]);
        // Choosing another radio button raises toggled twice, for the one going off and the one
        // going on. Reacting to the second alone runs Changed once, when the new choice is
        // complete.
        HLConnect(rbAbrechnung[n], &QRadioButton::toggled, this, [this](bool on) {
            if (on) Changed();
        });
    }
    // Inserting at the place of the description puts each such group directly above it.
    // Accounting, progress query and automatic comments thus stack in the order of the code, with
    // the description staying last in the column.
    left->insertWidget(left->indexOf(description), accounting);
    auto* progressQuery = new QGroupBox("Automatische Fortschrittsabfrage", tsGeneral);
    auto* progressQueryBox = new QVBoxLayout(progressQuery);
    cbProgressmode = new QComboBox(progressQuery);
    // The index is stored as Progressmode, so the three entries have a fixed order.
    for (const char* text : {"Aus", "bei Stoppen der Zeitmessung", "bei Programmende"})
        cbProgressmode->addItem(QString::fromUtf8(text));
    progressQueryBox->addWidget(cbProgressmode);
    HLConnect(cbProgressmode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { Changed(); });
    left->insertWidget(left->indexOf(description), progressQuery);
    right->addWidget(options);
    auto* autoComments = new QGroupBox("Automatische Kommentareingabe", tsGeneral);
    auto* autoForm = new QFormLayout(autoComments);
    // Takes the member pointers by reference and creates both widgets, once for time stamps and
    // once for the history. The combo index is the stored mode, so both lists share one fixed
    // order of texts.
    const auto autoRow = [autoComments](QComboBox*& combo, QPushButton*& button) {
        combo = new QComboBox(autoComments);
        for (const char* text :
             {"Nie", "Bei Projektstart Kommentar eingeben", "Bei Projektstopp Kommentar eingeben",
              "Bei Projektstart und Stopp Kommentar eingeben", "Bei Projektstart festen Text eintragen",
              "Bei Projektstopp festen Text eintragen", "Aus Konfigurationseinstellung (Benutzer)"})
            combo->addItem(QString::fromUtf8(text));
        button = SmallButton(autoComments, "...", "Vorgabetext bearbeiten");
        // The row is returned and kept because a form row can be hidden only through the widget
        // that was added to it; Displaystatus does that for the history.
        return Row(autoComments, {combo, button});
    };
    paTimesAutocomment = autoRow(cbTimesAutocomment, btnTimesAutoText);
    paHistoryAutoComment = autoRow(cbHistoryAutoComment, btnHistoryAutoText);
    autoForm->addRow("Zeitstempel", paTimesAutocomment);
    autoForm->addRow("Historie", paHistoryAutoComment);
    left->insertWidget(left->indexOf(description), autoComments);
    right->addStretch(1);
    // Tab reads the left column down, then the right one (the groups were made in another order).
    HLSetTabChain({edProjectnumber,
                   btnAutoIncNumber,
                   btnShowBarcode,
                   edProjectname,
                   cbClient,
                   btnClientAdd,
                   btnClientEdit,
                   cbMainproject,
                   btnMainProjectEdit,
                   cbMaincontact,
                   btnContactAdd,
                   btnEditContact,
                   rbAbrechnung[0],
                   rbAbrechnung[1],
                   rbAbrechnung[2],
                   cbProgressmode,
                   cbTimesAutocomment,
                   btnTimesAutoText,
                   cbHistoryAutoComment,
                   btnHistoryAutoText,
                   cbCreatedWorkgroup,
                   edRichViewText,
                   cbProjecttype,
                   cbColor,
                   cbSecuritylevel,
                   cbState,
                   cbPriority,
                   cbEscalationstate,
                   btnEscalationstateComment,
                   edProgress,
                   btnRecalcTotal,
                   edMinutesEstimated,
                   btnCalcEstimateFromTodos,
                   edDateStart,
                   btnReminderStart,
                   edDateEnd,
                   btnReminderEnd,
                   btnCalcEnd,
                   chkbxZeitkonto,
                   chkbxTeam,
                   chkbxIdlePause,
                   chkbxSubmenu,
                   chkbxBlinking,
                   chkbxIsInterrupt,
                   chkbxIsTasksOnly});
    pcMain->addTab(tsGeneral, "Allgemein");

    // "Abrechnung"
    tsCharges = new QWidget(pcMain);
    auto* charges = new QVBoxLayout(tsCharges);
    lbMessageProjectNotAccountable = new QLabel("Dieses Projekt ist als nicht verrechenbar markiert", tsCharges);
    charges->addWidget(lbMessageProjectNotAccountable);
    lbMessageSaveForAbrechnungssatz =
        new QLabel(QString::fromUtf8("Bitte speichern Sie das Projekt, um die Änderungen "
                                     "in der Gewinn/Verlustberechnung anzuzeigen. (Strg+S)"),
                   tsCharges);
    lbMessageSaveForFlatrate = new QLabel(
        "Bitte speichern Sie das Projekt, um die Pauschale in der Gewinn/Verlustberechnung anzuzeigen. (Strg+S)",
        tsCharges);
    for (QLabel* message : {lbMessageSaveForAbrechnungssatz, lbMessageSaveForFlatrate}) {
        message->setWordWrap(true);
        // Hidden until Displaystatus finds changes to the rate or the flat price that the profit
        // figures do not contain yet.
        message->hide();
        charges->addWidget(message);
    }
    auto* kind = new QGroupBox("Abrechnungsart", tsCharges);
    auto* kindBox = new QHBoxLayout(kind);
    // Radio buttons exclude one another among those with the same parent. Billing kind, rate
    // source and accounting mode therefore sit in separate group boxes, so that a choice in one
    // does not clear another.
    rbAbrechnungsartStunden = new QRadioButton("Auf Stundenbasis", kind);
    rbAbrechnungsartPauschale = new QRadioButton("Pauschalpreis", kind);
    kindBox->addWidget(rbAbrechnungsartStunden);
    kindBox->addWidget(rbAbrechnungsartPauschale);
    charges->addWidget(kind);
    auto* rate = new QGroupBox("Abrechnungssatz", tsCharges);
    auto* rateForm = new QFormLayout(rate);
    rbKostenBenutzer = new QRadioButton("Von Mitarbeiter", rate);
    rbKostenHauptprojekt = new QRadioButton("Aus Hauptprojekt", rate);
    rbKostenProjekt = new QRadioButton("Eigener Abrechnungssatz", rate);
    rbKostenPreistabelle = new QRadioButton("Aus Preisliste", rate);
    lbKostenBenutzerMessage = new QLabel(rate);
    for (QWidget* w : {static_cast<QWidget*>(rbKostenBenutzer), static_cast<QWidget*>(lbKostenBenutzerMessage),
                       static_cast<QWidget*>(rbKostenHauptprojekt), static_cast<QWidget*>(rbKostenProjekt),
                       static_cast<QWidget*>(rbKostenPreistabelle)})
        rateForm->addRow(w);
    // the rate's pages: the own rate, the main project's, the user's, the price table
    pcBillingRate = new QStackedWidget(rate);
    tsRateProject = new QWidget(pcBillingRate);
    auto* projectRate = new QFormLayout(tsRateProject);
    projectRate->setContentsMargins(0, 0, 0, 0);
    edPreisProEinheit = new TqdHLDoubleSpinBox(tsRateProject);
    edPreisProEinheit->setRange(0, 1e9);
    edAbrechnungseinheit = new TqdHLSpinBox(tsRateProject);
    // The lower bound of 1 means the field can't hand a billing unit of 0 minutes to Inputs.
    edAbrechnungseinheit->setRange(1, 999);
    edAbrechnungseinheit->setSuffix(" min");
    projectRate->addRow("Preis pro Einheit", edPreisProEinheit);
    projectRate->addRow("Abrechnungseinheit", edAbrechnungseinheit);
    cbFulltimestampMode = new QComboBox(tsRateProject);
    // The position is the stored rounding mode, which is why "Volle 6 Min." stands at the end as
    // mode 8 and not in front of "Volle 5 Min.". Sorting the list would give existing projects
    // another rounding.
    for (const char* text : {"Aus", "Volle Abrechnungseinheit", "Volle 5 Min.", "Volle 10 Min.", "Volle 15 Min.",
                             "Volle 30 Min.", "Volle 45 Min.", "Volle 60 Min.", "Volle 6 Min."})
        cbFulltimestampMode->addItem(QString::fromUtf8(text));
    edFulltimestampThreshold = new TqdHLSpinBox(tsRateProject);
    edFulltimestampThreshold->setRange(0, 99);
    edFulltimestampThreshold->setPrefix("Nur runden wenn mindestens ");
    edFulltimestampThreshold->setSuffix(" Minuten angefallen");
    projectRate->addRow("Zeitstempel runden beim Erfassen", cbFulltimestampMode);
    projectRate->addRow(QString(), edFulltimestampThreshold);
    HLConnect(cbFulltimestampMode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { Changed(); });
    HLConnect(edFulltimestampThreshold, qOverload<int>(&QSpinBox::valueChanged), this, [this] { Changed(); });
    BuildRatePages(rateForm);
    charges->addWidget(rate);
    auto* flat = new QGroupBox("Pauschalpreis", tsCharges);
    auto* flatForm = new QFormLayout(flat);
    edFlatratePrice = new TqdHLDoubleSpinBox(flat);
    edFlatratePrice->setRange(0, 1e9);
    flatForm->addRow("Pauschal&preis", edFlatratePrice);
    lbFlatrateProfit = new QLabel("G/V:", flat);
    flatForm->addRow(lbFlatrateProfit);
    charges->addWidget(flat);
    BuildProfitList(charges);
    pcMain->addTab(tsCharges, "Abrechnung");

    // "Zeiten": the time-entry list of the project, made when the tab is first shown
    tsTimes = new QWidget(pcMain);
    // An empty layout is enough here: the widget owns it, and the contents are added later.
    new QVBoxLayout(tsTimes);
    pcMain->addTab(tsTimes, "Zeiten");

    // "Mitarbeiter"
    tsUsers = new QWidget(pcMain);
    auto* users = new QVBoxLayout(tsUsers);
    auto* inCharge = new QHBoxLayout;
    // The loop runs over the addresses of the two members, so it can both create the pickers and
    // tell by the address which of them it is working on.
    for (THLPickUser** picker : {&cbInCharge1, &cbInCharge2}) {
        auto* group = new QGroupBox(picker == &cbInCharge1 ? "Verantwortlicher 1" : "Verantwortlicher 2", tsUsers);
        auto* box = new QVBoxLayout(group);
        *picker = new THLPickUser(group);
        (*picker)->Connection = fPresenter.Env.Connection;
        (*picker)->Context = fPresenter.Env.Context;
        (*picker)->EmptyUserText = "< leer >";
        (*picker)->ShowSYSTEMOnEmptyUser = false;
        (*picker)->Title = "Verantwortlichen Mitarbeiter wählen";
        box->addWidget(*picker);
        inCharge->addWidget(group);
    }
    users->addLayout(inCharge);
    // The order matters: the user list and the tree both hold references to this core. The
    // destructor therefore deletes the tree itself before the core and the list go.
    fUsersCore = std::make_unique<TqdHLListCore>();
    fUsersCore->Context = fPresenter.Env.Context;
    fUsersCore->SetTreeGUID("{A00B8E23-1D46-4C08-9265-50BFE9995F5D}");
    fUsers = std::make_unique<THLProjectUsersList>(*fUsersCore, UsersEnv());
    vtvUsers = new TqdHLCustomTree(*fUsersCore, tsUsers);
    // Editing starts with a click on a cell already selected or with the edit key. A double click
    // is not among the triggers and does not open a cell editor.
    vtvUsers->View()->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    HLConnect(vtvUsers->View()->selectionModel(), &QItemSelectionModel::currentChanged, this,
              [this](const QModelIndex& current) { fUsers->SetCurrentColumn(current.column()); });
    BuildUsersChart(users);
    pcMain->addTab(tsUsers, "Mitarbeiter");

    // "Weiteres": the notifications, the user fields and the telephony on tabs of their own
    tsMore = new QWidget(pcMain);
    auto* more = new QVBoxLayout(tsMore);
    more->setContentsMargins(4, 4, 4, 4);
    pcDetails = new QTabWidget(tsMore);
    pcDetails->setObjectName("pcDetails");
    more->addWidget(pcDetails);

    // "Benachrichtigungen"
    tsNotifications = new QWidget(pcDetails);
    auto* notifications = new QFormLayout(tsNotifications);
    // The index runs through everything on this page: 0 progress, 1 project state, 2 quick status.
    // Check boxes, recipients, buttons and the arrays in Inputs must keep the same order.
    const char* const notifyCaptions[] = {"Bei Fortschrittsänderung", "Bei Projektstatusänderung",
                                          "Schnellstatus per E-Mail verschicken"};
    for (std::size_t n = 0; n < chkbxNotify.size(); ++n) {
        chkbxNotify[n] = new QCheckBox(Q(notifyCaptions[n]), tsNotifications);
        cbNotifyEmail[n] = new TqdHLMRUComboBox(tsNotifications); // the addresses used last
        cbNotifyEmail[n]->Section = "MRUEmail";
        cbNotifyEmail[n]->MaxItemCount = 10;
        // The addresses used before come from the user's parameter store, so the list is not
        // opened when there is none. SaveWith makes the same check before adding to it.
        if (HLUserParamStore()) cbNotifyEmail[n]->Open(false);
        btnAddRecipients[n] = new QPushButton("Mitarbeiter zu Benachrichtigung", tsNotifications);
        btnEmailtexts[n] = new QPushButton("E-Mailtext bearbeiten", tsNotifications);
        auto* row = new QHBoxLayout;
        row->addWidget(cbNotifyEmail[n], 1);
        row->addWidget(btnAddRecipients[n]);
        row->addWidget(btnEmailtexts[n]);
        HLConnect(btnEmailtexts[n], &QPushButton::clicked, this, [this, n] {
            // Changed first brings what the controls hold into Inputs, so the presenter works on
            // the current entries. Displaystatus is enough afterwards, as the edited mail text has
            // no control of its own here.
            Changed();
            if (fPresenter.EditNotificationText(n)) Displaystatus();
        });
        notifications->addRow(chkbxNotify[n]);
        notifications->addRow(row);
        HLConnect(chkbxNotify[n], &QCheckBox::toggled, this, [this] { Changed(); });
        HLConnect(cbNotifyEmail[n], &QComboBox::editTextChanged, this, [this] { Changed(); });
        HLConnect(btnAddRecipients[n], &QPushButton::clicked, this, [this, n] {
            Changed();
            // When recipients were added Inputs are newer than the field, so Show must follow; the
            // next Changed would otherwise overwrite them with the field's old text.
            if (fPresenter.AddRecipients(n) > 0) Show();
        });
    }
    pcDetails->addTab(tsNotifications, "Benachrichtigungen");

    // "Benutzerdefinierte Felder": the project's ten user fields, their captions defined for all users
    tsUserfields = new QWidget(pcDetails);
    auto* userfields = new QVBoxLayout(tsUserfields);
    Userdefs = new TqdHLUserdefinedFields(tsUserfields);
    Userdefs->Tablename = "projects";
    // The field widget knows no database itself and reads and writes its captions through these
    // functions, which use the dialog's connection at the time of the call.
    Userdefs->ReadDefinitions = [this](const std::string& key) { return HLReadUserdefFields(key, fPresenter.Env.C()); };
    Userdefs->WriteDefinitions = [this](const std::vector<std::string>& lines, const std::string& key) {
        return HLWriteUserdefFields(lines, key, fPresenter.Env.C());
    };
    // Asked whenever the widget needs it and not kept, so the answer comes from the environment
    // each time.
    Userdefs->HasRight = [this] { return fPresenter.Env.Right(hlrights::CreateUserFields); };
    userfields->addWidget(Userdefs);
    HLConnect(Userdefs, &TqdHLUserdefinedFields::FieldValueChanged, this, [this] { Changed(); });
    pcDetails->addTab(tsUserfields, "Benutzerdefinierte Felder");

    // "Telefonie"
    tsTelephony = new QWidget(pcDetails);
    auto* telephony = new QVBoxLayout(tsTelephony);
    telephony->addWidget(new QLabel("Reagiert auf folgende Telefonnummern", tsTelephony));
    memCTI_Phonenumbers = new QPlainTextEdit(tsTelephony);
    memCTI_Phonenumbers->setTabChangesFocus(true); // Tab moves on to the next field
    memCTI_Phonenumbers->setMaximumHeight(80);
    telephony->addWidget(memCTI_Phonenumbers);
    HLConnect(memCTI_Phonenumbers, &QPlainTextEdit::textChanged, this, [this] { Changed(); });
    pcDetails->addTab(tsTelephony, "Telefonie");

    BuildListTabs();

    // "Aufgaben"
    tsTodos = new QWidget(pcMain);
    new QVBoxLayout(tsTodos);
    pcMain->addTab(tsTodos, "Aufgaben");

    // "Historie"
    tsHistory = new QWidget(pcMain);
    new QVBoxLayout(tsHistory);
    pcMain->addTab(tsHistory, "Historie");

    BuildAreaTabs();
    // a task of the quick entry: the list reads it selected; Ctrl+Enter starts it at once
    HLConnect(edQuickTask, &THLQuickTaskEntry::OnAfterAdd, this, [this](const QString& nr, bool autoStart) {
        // The first call makes sure the task list exists and has its filters; it is created when
        // first needed. The second read selects the new task.
        ReadTodos();
        if (fTodos) fTodos->Tree->Read(nr.toStdString());
        const THLDesktopServices* services = HLContextServices(fPresenter.Env.Context);
        // Starting needs the program's services and a registered start function. Without them the
        // task is still added, it is just not started.
        if (autoStart && services && services->StartTask)
            (*services->StartTask)(this, fPresenter.Record().project_nr, nr.toStdString(), std::string(), false);
    });
    pcMain->addTab(tsMore, "Weiteres");
    BuildChartsTab();

    // "Übersicht"
    tsOverview = new QWidget(pcMain);
    auto* overview = new QVBoxLayout(tsOverview);
    // Holds the visibility and the mark of each overview item. ReadSettings later loads the stored
    // marks into it, and the menu and the page are both built from it.
    fOverviewMenu = HLOverviewMenu(fPresenter.Env.User(), fPresenter.Env.SysConfig());
    tbOverview = new QToolBar(tsOverview);
    tbOverview->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* elements = new QToolButton(tbOverview);
    elements->setText("Anzeige");
    elements->setPopupMode(QToolButton::InstantPopup);
    pmOverviewElements = new QMenu(elements);
    elements->setMenu(pmOverviewElements);
    tbOverview->addWidget(elements);
    // The menu is filled again each time it opens, so its marks agree with fOverviewMenu even
    // after ReadSettings changed them.
    HLConnect(pmOverviewElements, &QMenu::aboutToShow, this, [this] { FillOverviewMenu(); });
    tbOverview->addAction("Aktualisieren", this, HLGuarded([this] { RefreshOverview(); }));
    btnOverviewPrint = tbOverview->addAction("Drucken", this, HLGuarded([this] {
                                                 QPrinter printer;
                                                 QPrintDialog dialog(&printer, this);
                                                 if (dialog.exec() == QDialog::Accepted) hvOverview->print(&printer);
                                             }));
    overview->addWidget(tbOverview);
    tbVisibilityOverview = new TqdHLToolbarVisibility(tsOverview, fPresenter.Env.Context);
    HLSetUpOverviewVisibilityBar(tbVisibilityOverview->Presenter, fPresenter.Env.SysConfig());
    tbVisibilityOverview->SetSettingsGUID(kHLOverviewVisibilityGUID);
    tbVisibilityOverview->VisibilityFacts = [this] {
        THLVisibilityFacts facts = HLVisibilityFactsOfContext(fPresenter.Env.Context.get(), fPresenter.Env.Connection);
        // Replaces the value from the context by the dialog environment's own answer, so that the
        // visibility bar follows the same workgroup rule as the rest of the dialog.
        facts.WorkgroupsActive = fPresenter.Env.Workgroups();
        return facts;
    };
    tbVisibilityOverview->OnButtonClick = [this] { RefreshOverview(); };
    overview->addWidget(tbVisibilityOverview);
    hvOverview = new QTextBrowser(tsOverview);
    // The browser must not follow links itself, since they name records and not pages. They arrive
    // in the anchorClicked handler below.
    hvOverview->setOpenLinks(false);
    overview->addWidget(hvOverview);
    pcMain->addTab(tsOverview, QString::fromUtf8("Übersicht"));
    // the tabs in their order, whatever order they were built in
    const QWidget* const order[] = {tsGeneral,     tsWorkgroups, tsUsers,  tsCharges, tsNotes,        tsDocuments,
                                    tsSubprojects, tsTodos,      tsTimes,  tsHistory, tsProjectItems, tsInvoices,
                                    tsQuotes,      tsMore,       tsCharts, tsOverview};
    // Going up from 0, each step fixes one place: the tab for place i is still at i or behind it,
    // so tabs already placed are not moved. The loop runs before the page handler is connected and
    // causes no reads. The stored tab number in WriteSettings counts in this order.
    for (int i = 0; i < static_cast<int>(std::size(order)); ++i)
        pcMain->tabBar()->moveTab(pcMain->indexOf(order[i]), i);
    HLConnect(pcDetails, &QTabWidget::currentChanged, this, [this] {
        // The inner tabs can also change while another page is in front, and then there is nothing
        // to read.
        if (pcMain->currentWidget() != tsMore) return;
        Show();
        if (pcDetails->currentWidget() == tsTelephony) ReadCalls();
    });
    HLConnect(hvOverview, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        std::string table, nr;
        // Percent escapes are undone before the link is split, so "%7B" arrives as "{". A link
        // that does not split into table and number, or a dialog without a handler, is ignored.
        if (HLSplitOverviewLink(S(QUrl::fromPercentEncoding(url.toString().toUtf8())), table, nr) && OnOverviewLink) {
            OnOverviewLink(table, nr);
            RefreshOverview(); // the record opened from the page may have changed
        }
    });

    // "Allgemein" and "Abrechnung" open without a save. The isVisible test leaves out page changes
    // made in code before the dialog is shown, as in Open and ReadSettings, so these never trigger
    // a save.
    HLConnect(pcMain, &QTabWidget::currentChanged, this, [this](int index) {
        // a project never saved is saved before a tab with a list opens
        if (index != pcMain->indexOf(tsGeneral) && index != pcMain->indexOf(tsCharges) && isVisible() &&
            !fPresenter.AllowTabChange(btnOk->isEnabled())) {
            // Going back to the first page is itself a page change. Without the blocker this
            // handler would run again from inside itself.
            const QSignalBlocker block(pcMain);
            pcMain->setCurrentWidget(tsGeneral);
            edProjectname->setFocus();
            return;
        }
        // The check above may have saved the project, so the controls are filled from Inputs again
        // before the page reads its list.
        Show();
        // A list is read when its page comes to the front, not when the dialog opens, which keeps
        // opening quick. RefreshTab has the same list of pages for F5; a new page belongs in both.
        QWidget* page = pcMain->currentWidget();
        if (page == tsOverview) RefreshOverview();
        if (page == tsUsers) ReadUsers();
        if (page == tsHistory) ReadHistory();
        if (page == tsMore && pcDetails->currentWidget() == tsTelephony) ReadCalls();
        if (page == tsTodos) ReadTodos();
        if (page == tsWorkgroups) ReadWorkgroups();
        if (page == tsSubprojects) ReadSubprojects();
        if (page == tsCharges) ReadProfit();
        ReadAreaTab(page);
        if (page == tsTimes) ReadTimes();
    });
    for (QLineEdit* e : {edProjectnumber, edProjectname})
        HLConnect(e, &QLineEdit::textChanged, this, [this] { Changed(); });
    HLConnect(edRichViewText, &QTextEdit::textChanged, this, [this] { Changed(); });
    for (QComboBox* c : {cbState, cbPriority})
        HLConnect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, c] {
            if (c == cbState && !fShowing) {
                // The presenter hears of the new state before Changed runs, because StateChanged
                // can alter the progress.
                fPresenter.Inputs.State = cbState->currentData().toInt();
                fPresenter.StateChanged();
                // The progress from the presenter must reach the spin box before Changed reads it,
                // else the old value in the control would overwrite the new one in Inputs.
                // fShowing keeps setValue from starting that Changed too early.
                fShowing = true;
                edProgress->setValue(static_cast<int>(fPresenter.Inputs.Progress));
                fShowing = false;
            }
            Changed();
        });
    for (QSpinBox* s : {edProgress, edAbrechnungseinheit})
        HLConnect(s, qOverload<int>(&QSpinBox::valueChanged), this, [this] { Changed(); });
    for (QDoubleSpinBox* s : {edMinutesEstimated, edPreisProEinheit, edFlatratePrice}) {
        s->setLocale(QLocale(QLocale::German, QLocale::Germany)); // "40,00 h", as the program's numbers are written
        HLConnect(s, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this] { Changed(); });
    }
    for (QCheckBox* c : {chkbxZeitkonto, chkbxTeam}) HLConnect(c, &QCheckBox::toggled, this, [this] { Changed(); });
    for (QRadioButton* r : {rbKostenBenutzer, rbKostenHauptprojekt, rbKostenProjekt, rbKostenPreistabelle})
        HLConnect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) Changed();
        });
    for (QRadioButton* r : {rbAbrechnungsartStunden, rbAbrechnungsartPauschale})
        HLConnect(r, &QRadioButton::toggled, this, [this](bool on) {
            // Runs for the button switched on, and not while Show sets the buttons.
            if (!on || fShowing) return;
            // Kind and price are written directly, without Changed, so that BillingKindChanged
            // decides first what the new kind means for the other inputs. Show then brings its
            // result into the controls.
            fPresenter.Inputs.Flatrate = rbAbrechnungsartPauschale->isChecked();
            fPresenter.Inputs.FlatratePrice = Currency::FromDouble(edFlatratePrice->value());
            fPresenter.BillingKindChanged();
            Show();
        });
    for (THLPickDate* d : {edDateStart, edDateEnd}) HLConnect(d, &QDateEdit::dateChanged, this, [this] { Changed(); });
    HLConnect(btnCalcEstimateFromTodos, &QPushButton::clicked, this, [this] {
        // The usual order for a button: Changed saves what was typed into Inputs, the presenter
        // calculates, and Show displays the result. When nothing was calculated the controls stay
        // as they are.
        Changed();
        if (fPresenter.CalcEstimateFromTodos()) Show();
    });
    HLConnect(btnCalcEnd, &QPushButton::clicked, this, [this] {
        Changed();
        if (fPresenter.CalcEndDate()) Show();
    });
    HLConnect(btnSave, &QPushButton::clicked, this, [this] { SaveWith(hlpsbSave); });
    // The three buttons share SaveWith and differ in the value they pass; "Übernehmen" leaves the
    // dialog open, the start button closes it after a successful save.
    HLConnect(btnStartProject, &QPushButton::clicked, this, [this] {
        if (btnStartProject->isEnabled()) SaveWith(hlpsbStart);
    });
    ConnectGeneralTab();
}

// The client, main-project and contact buttons, the persons in charge, the escalation and auto-comment texts, the
// barcode, and the help topic that follows the tab.
void TfrmProjectEdit::ConnectGeneralTab() {
    HLConnect(cbClient, &THLCustomPicker::SelectionChanged, this, [this] {
        // Show sets the client in this picker as well. Without the test, filling the dialog would
        // look like a choice by the user and lead back into Show.
        if (fShowing) return;
        Changed();
        // Changed does not collect the client number. It goes through ClientChosen, where the
        // presenter can adjust what depends on the client; Show then also sets the contact picker
        // to the new client.
        fPresenter.ClientChosen(Key(cbClient->client_nr()));
        Show();
    });
    HLConnect(btnClientAdd, &QPushButton::clicked, this, [this] {
        Changed();
        if (fPresenter.AddClient()) Show();
    });
    HLConnect(btnClientEdit, &QPushButton::clicked, this, [this] {
        Changed();
        // False means nothing was changed, so the controls need no refilling.
        if (fPresenter.EditClient()) Show();
    });
    HLConnect(btnMainProjectEdit, &QPushButton::clicked, this, [this] {
        Changed();
        std::string nr = fPresenter.Inputs.MainProjectNr;
        // Opens the same dialog again for the main project, with a copy of the environment. The
        // callbacks in the copy point to this dialog, which outlives the modal one opened from it.
        if (nr.empty() || !ShowProjectEdit(this, nr, std::string(), std::string(), fPresenter.Env)) return;
        // The number is the same as before; only the name shown may have changed, so it is read
        // again.
        fPresenter.Inputs.MainProjectText = HLGetProjectname(nr, false, true, &fPresenter.Env.C());
        Show();
    });
    HLConnect(btnContactAdd, &QPushButton::clicked, this, [this] {
        Changed();
        if (fPresenter.AddContact()) Show();
    });
    HLConnect(btnEditContact, &QPushButton::clicked, this, [this] {
        Changed();
        if (fPresenter.EditContact()) Show();
    });
    for (THLPickUser* picker : {cbInCharge1, cbInCharge2})
        HLConnect(picker, &THLCustomPicker::SelectionChanged, this, [this, picker] {
            if (fShowing) return;
            Changed();
            // The picker's place, 1 or 2, goes along so that the presenter knows which person in
            // charge is meant. If it reports false, the list of users is not read again.
            if (!fPresenter.InChargeChosen(picker == cbInCharge1 ? 1 : 2, Key(picker->user_nr()), false)) return;
            ReadUsers(); // with the user selected
            // Selected after the read, as the read has just put the user into the list.
            fUsers->SetSelectedUser_Nr(Key(picker->user_nr()));
        });
    for (QComboBox* c : {cbTimesAutocomment, cbHistoryAutoComment})
        HLConnect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, c](int mode) {
            if (fShowing) return;
            // The first argument tells history from time stamps. The presenter is told of the mode
            // before Changed copies the index into Inputs.
            fPresenter.AutoCommentModeChosen(c == cbHistoryAutoComment, mode);
            Changed();
        });
    HLConnect(cbEscalationstate, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { Changed(); });
    for (QPushButton* b : {btnTimesAutoText, btnHistoryAutoText})
        HLConnect(b, &QPushButton::clicked, this, [this, b] {
            Changed();
            // The fixed text has no field on the page, so after editing only the states of the
            // controls are updated.
            if (fPresenter.EditAutoText(b == btnHistoryAutoText)) Displaystatus();
        });
    HLConnect(btnEscalationstateComment, &QPushButton::clicked, this, [this] {
        Changed();
        if (fPresenter.EditEscalationComment()) Displaystatus();
    });
    HLConnect(btnRecalcTotal, &QPushButton::clicked, this, [this] {
        Changed();
        // The presenter is told whether saving is possible at the moment, judged by the OK button
        // that Displaystatus set.
        if (fPresenter.RecalcTotal(btnOk->isEnabled())) Show();
    });
    HLConnect(btnShowBarcode, &QPushButton::clicked, this, [this] {
        const std::string& nr = fPresenter.Record().project_nr;
        // Uses the number as it stands in the field, trimmed, and not the stored one, so a new
        // number can be printed at once. The record's project_nr is passed along as well.
        const auto report = CreateBarcodeLabel(HLProjectBarcodeText(Trim(S(edProjectnumber->text())), nr),
                                               HLGetProjectname(nr, true, true, &fPresenter.Env.C()));
        ShowPrintDialog(this, fPresenter.Env.Context.get(), *report, THLPrintOptions(), true);
    });
    // A second handler on the page change. The topic is found by the tab's caption without its
    // "&", so renaming a tab also needs a look at the help topics.
    HLConnect(pcMain, &QTabWidget::currentChanged, this,
              [this](int index) { HelpTopic = HLProjectDialogHelpTopic(S(pcMain->tabText(index).remove('&'))); });
}

bool TfrmProjectEdit::Open(const std::string& projectNr, const std::string& clientNr, const std::string& mainNr) {
    // An empty number means a new project, which gets a fresh GUID at once. Client and main
    // project count for this case alone; with a number given, the stored project decides. False
    // leaves the dialog unshown.
    const bool ok = projectNr.empty() ? fPresenter.InitNewProject(CreateGUIDString(), clientNr, "", mainNr)
                                      : fPresenter.ReadProject(projectNr);
    if (!ok) return false;
    if (fPresenter.Env.SysConfig().ModuleActiveReminders && !projectNr.empty()) {
        // the reminders of the dates the project has
        if (fPresenter.Record().datebegin > 0) btnReminderStart->SetObjectNr(fPresenter.Record().project_nr);
        // A date of 0 or less means none is set, and its button then gets no object number.
        if (fPresenter.Record().dateend > 0) btnReminderEnd->SetObjectNr(fPresenter.Record().project_nr);
    }
    // Comes before Show, which puts values into the user fields: the fields are set up first and
    // filled second.
    Userdefs->ReadUserdefFields(); // the captions, for all users
    // The presenter turns the record into Inputs, and Show turns Inputs into controls; the order
    // can't be swapped.
    fPresenter.DisplayProject();
    Show();
    pcMain->setCurrentWidget(tsGeneral);
    edProjectname->setFocus();
    // Comes after the switch to the first page, because for an existing project it may bring the
    // tab used last to the front.
    ReadSettings();
    // Set by hand because the page handler runs only on a change. If the dialog stays on the page
    // it started with, no signal comes.
    HelpTopic = HLProjectDialogHelpTopic(S(pcMain->tabText(pcMain->currentIndex()).remove('&')));
    return true;
}

// The presenter's inputs into the controls.
void TfrmProjectEdit::Show() {
    // The setters raise the signals that lead to Changed. Without the flag the first of them would
    // read all the controls back and overwrite Inputs with values not filled in yet.
    fShowing = true;
    const THLProjectDialogInputs& in = fPresenter.Inputs;
    edProjectnumber->setText(Q(in.Projectnumber));
    edProjectname->setText(Q(in.Projectname));
    cbClient->Setclient_nr(in.ClientNr);
    // The contact picker is limited to the client first, and then gets the contact.
    cbMaincontact->SetFilterClient_nr(in.ClientNr);
    cbMaincontact->Setcontact_nr(in.MaincontactNr);
    // the search pickers of the tabs: the project's users, the projects of its client
    for (THLPickUser* users : {cbProjectItemsUser, cbTodosUser, cbTimesUser, cbHistoryUser})
        users->project_nr = fPresenter.Record().project_nr;
    cbInvoicesProject->Setclient_nr(in.ClientNr);
    cbInCharge1->Setuser_nr(in.InCharge1);
    cbInCharge2->Setuser_nr(in.InCharge2);
    cbEscalationstate->setCurrentIndex(in.Escalationstate);
    cbTimesAutocomment->setCurrentIndex(in.AddTimestampMode);
    cbHistoryAutoComment->setCurrentIndex(in.AddHistoryMode);
    ShowFields();
    edRichViewText->FromStringAnsi(in.Description);
    // Loading the text counts as a change for the document. Clearing the mark tells Changed that
    // the user has not edited it, and the stored description remains as it is.
    edRichViewText->document()->setModified(false);
    edRichViewText->moveCursor(QTextCursor::End);
    // A state that is not in the list gives -1 from findData and shows the first entry.
    cbState->setCurrentIndex(std::max(0, cbState->findData(in.State)));
    cbPriority->setCurrentIndex(in.Priority);
    edProgress->setValue(static_cast<int>(in.Progress));
    // Minutes become hours, so 90 is shown as 1,50 h. The way back is in Changed.
    edMinutesEstimated->setValue(in.MinutesEstimated / 60.0);
    edDateStart->SetDate(in.StartDate);
    edDateEnd->SetDate(in.EndDate);
    for (std::size_t n = 0; n < chkbxNotify.size(); ++n) {
        chkbxNotify[n]->setChecked(in.Notify[n]);
        cbNotifyEmail[n]->setEditText(Q(in.Recipients[n]));
    }
    // The fields are numbered from 1 and the array from 0, so Userdefined[0] belongs to field 1.
    for (std::size_t n = 0; n < in.Userdefined.size(); ++n)
        Userdefs->SetUserFieldValue(static_cast<int>(n) + 1, in.Userdefined[n]);
    // Set only when the text differs, since setPlainText would move the cursor to the start and
    // drop the undo steps while someone is typing.
    if (memCTI_Phonenumbers->toPlainText() != Q(in.Phonenumbers)) memCTI_Phonenumbers->setPlainText(Q(in.Phonenumbers));
    chkbxZeitkonto->setChecked(in.TimeAccount);
    chkbxTeam->setChecked(in.Team);
    chkbxIdlePause->setChecked(in.IdlePause);
    chkbxSubmenu->setChecked(in.Submenu);
    chkbxBlinking->setChecked(in.Blinking);
    chkbxIsInterrupt->setChecked(in.IsInterrupt);
    chkbxIsTasksOnly->setChecked(in.TasksOnly);
    // A checked radio button ignores being set to false as long as it is the chosen one of its
    // group. The one set to true takes over, so the order of the calls here and in the pairs below
    // does not matter.
    for (std::size_t n = 0; n < rbAbrechnung.size(); ++n)
        rbAbrechnung[n]->setChecked(static_cast<int>(n) == in.Accountmode);
    cbProgressmode->setCurrentIndex(in.Progressmode);
    cbFulltimestampMode->setCurrentIndex(in.FulltimestampMode);
    edFulltimestampThreshold->setValue(static_cast<int>(std::lround(in.FulltimestampThreshold)));
    rbAbrechnungsartPauschale->setChecked(in.Flatrate);
    rbAbrechnungsartStunden->setChecked(!in.Flatrate);
    rbKostenBenutzer->setChecked(in.RateSource == hlprsUser);
    rbKostenHauptprojekt->setChecked(in.RateSource == hlprsMainProject);
    rbKostenProjekt->setChecked(in.RateSource == hlprsOwn);
    rbKostenPreistabelle->setChecked(in.RateSource == hlprsPricetable);
    edPreisProEinheit->setValue(in.PricePerUnit.ToDouble());
    edAbrechnungseinheit->setValue(in.BillingUnit);
    edFlatratePrice->setValue(in.FlatratePrice.ToDouble());
    // Cleared before Displaystatus, so that from here on the controls react to input again.
    fShowing = false;
    Displaystatus();
}

// The controls into the presenter's inputs, then the rules.
void TfrmProjectEdit::Changed() {
    // The client is not collected below, as its number changes through ClientChosen and the
    // presenter's client dialogs. Calling this method with unchanged controls is harmless to
    // Inputs, so handlers may do it as a precaution.
    if (fShowing) return;
    THLProjectDialogInputs& in = fPresenter.Inputs;
    in.Projectnumber = S(edProjectnumber->text());
    in.Projectname = S(edProjectname->text());
    // the stored text stands until it is edited (its RTF is not written anew)
    if (edRichViewText->document()->isModified()) in.Description = edRichViewText->ToRTFStringAnsi();
    in.MaincontactNr = Key(cbMaincontact->contact_nr());
    in.InCharge1 = Key(cbInCharge1->user_nr());
    in.InCharge2 = Key(cbInCharge2->user_nr());
    in.Escalationstate = cbEscalationstate->currentIndex();
    in.AddTimestampMode = cbTimesAutocomment->currentIndex();
    in.AddHistoryMode = cbHistoryAutoComment->currentIndex();
    in.State = cbState->currentData().toInt();
    in.Priority = cbPriority->currentIndex();
    in.Progress = edProgress->value();
    // Rounding undoes what the two decimals lose: 100 minutes are shown as 1.67 hours, 1.67 times
    // 60 is 100.2, and that rounds to 100 again. Cutting off instead could lose a minute with each
    // pass.
    in.MinutesEstimated = static_cast<int>(std::lround(edMinutesEstimated->value() * 60.0));
    in.StartDate = edDateStart->Date();
    in.EndDate = edDateEnd->Date();
    for (std::size_t n = 0; n < chkbxNotify.size(); ++n) {
        in.Notify[n] = chkbxNotify[n]->isChecked();
        in.Recipients[n] = S(cbNotifyEmail[n]->currentText());
    }
    for (std::size_t n = 0; n < in.Userdefined.size(); ++n)
        in.Userdefined[n] = Userdefs->UserFieldValue(static_cast<int>(n) + 1);
    in.Phonenumbers = S(memCTI_Phonenumbers->toPlainText());
    in.TimeAccount = chkbxZeitkonto->isChecked();
    in.Team = chkbxTeam->isChecked();
    in.IdlePause = chkbxIdlePause->isChecked();
    in.Submenu = chkbxSubmenu->isChecked();
    in.Blinking = chkbxBlinking->isChecked();
    in.IsInterrupt = chkbxIsInterrupt->isChecked();
    in.TasksOnly = chkbxIsTasksOnly->isChecked();
    // If no button is checked, the mode in Inputs keeps its value.
    for (std::size_t n = 0; n < rbAbrechnung.size(); ++n)
        if (rbAbrechnung[n]->isChecked()) in.Accountmode = static_cast<int>(n);
    in.Progressmode = cbProgressmode->currentIndex();
    in.FulltimestampMode = cbFulltimestampMode->currentIndex();
    in.FulltimestampThreshold = edFulltimestampThreshold->value();
    in.Flatrate = rbAbrechnungsartPauschale->isChecked();
    // The own rate is the fallback when none of the other three buttons is checked.
    in.RateSource = rbKostenBenutzer->isChecked()       ? hlprsUser
                    : rbKostenHauptprojekt->isChecked() ? hlprsMainProject
                    : rbKostenPreistabelle->isChecked() ? hlprsPricetable
                                                        : hlprsOwn;
    in.PricePerUnit = Currency::FromDouble(edPreisProEinheit->value());
    in.BillingUnit = edAbrechnungseinheit->value();
    in.FlatratePrice = Currency::FromDouble(edFlatratePrice->value());
    ReadFields();
    Displaystatus();
}

void TfrmProjectEdit::Displaystatus() {
    // The presenter works out the whole status from Inputs in one go; the lines below just pass it
    // to the widgets. Rules for what is visible or enabled belong there, not here.
    const THLProjectDialogStatus s = fPresenter.UpdateControls();
    setWindowTitle(Q(s.Caption));
    dialogheader->SetTitel(Q(fPresenter.State().Header));
    const std::string prefix = "Projekteigenschaften: ";
    // The header drops the prefix the window title needs: "Projekteigenschaften: Neubau" becomes
    // "Neubau". rfind with position 0 looks at the start alone, and a caption without the prefix
    // is shown whole.
    dialogheader->SetText({Q(s.Caption.rfind(prefix, 0) == 0 ? s.Caption.substr(prefix.size()) : s.Caption)});
    lbMessageNewSubProject->setText(Q(s.NewSubProjectMessage));
    lbMessageNewSubProject->setVisible(!s.NewSubProjectMessage.empty());
    // Tabs are found by their page and not by a number, so this does not depend on the order set
    // in the constructor.
    pcMain->setTabVisible(pcMain->indexOf(tsCharges), s.TabCharges);
    pcMain->setTabVisible(pcMain->indexOf(tsUsers), s.TabUsers);
    pcMain->setTabVisible(pcMain->indexOf(tsHistory), s.TabHistory);
    pcMain->setTabVisible(pcMain->indexOf(tsMore), s.TabMore);
    pcDetails->setTabVisible(pcDetails->indexOf(tsTelephony), s.TabTelephony);
    pcMain->setTabVisible(pcMain->indexOf(tsTodos), s.TabTodos);
    pcMain->setTabVisible(pcMain->indexOf(tsWorkgroups), s.TabWorkgroups);
    pcMain->setTabVisible(pcMain->indexOf(tsSubprojects), s.TabSubprojects);
    pcMain->setTabEnabled(pcMain->indexOf(tsTodos), s.TabTodosEnabled);
    DisplayAreaTabs(s);
    memCTI_Phonenumbers->setReadOnly(fPresenter.State().IsReadOnly);
    Userdefs->SetReadOnly(fPresenter.State().IsReadOnly);
    pcMain->setTabEnabled(pcMain->indexOf(tsHistory), s.TabHistoryEnabled);
    cbState->setEnabled(s.StateEnabled);
    edProgress->setEnabled(s.ProgressEnabled);
    lbEstimate->setText(Q(s.EstimateLabel));
    lbEstimate->setVisible(s.EstimateVisible);
    edMinutesEstimated->setVisible(s.EstimateVisible);
    edMinutesEstimated->setEnabled(s.EstimateEnabled);
    // Adding up task estimates makes sense only where tasks exist and may be seen, so module and
    // right are asked besides the status.
    btnCalcEstimateFromTodos->setVisible(s.EstimateVisible && fPresenter.Env.SysConfig().ModuleActiveTodo &&
                                         fPresenter.Env.Right(hlrights::ViewTodos));
    btnCalcEstimateFromTodos->setEnabled(s.EstimateEnabled);
    btnCalcEnd->setEnabled(s.CalcEndEnabled);
    btnReminderStart->setVisible(s.RemindersVisible);
    btnReminderEnd->setVisible(s.RemindersVisible);
    btnReminderStart->setEnabled(s.ReminderStartEnabled);
    btnReminderEnd->setEnabled(s.ReminderEndEnabled);
    pcDetails->setTabVisible(pcDetails->indexOf(tsNotifications), s.TabNotifications);
    for (std::size_t n = 0; n < chkbxNotify.size(); ++n) {
        cbNotifyEmail[n]->setEnabled(s.RecipientsEnabled[n]);
        btnAddRecipients[n]->setEnabled(s.RecipientsEnabled[n]);
        btnEmailtexts[n]->setEnabled(s.RecipientsEnabled[n]);
    }
    lbMinutesNeeded->setText(Q(s.MinutesNeededText));
    lbMinutesNeeded->setVisible(s.MinutesNeededVisible);
    lbDays->setText(Q(s.DaysText));
    btnRecalcTotal->setVisible(s.MinutesNeededVisible);
    edFortschrittSoll->setText(Q(s.TimeConsumedText) + " %");
    // Hiding the row through the form takes its caption along; hiding the label alone would leave
    // "Zeit verbraucht" standing.
    if (auto* statusForm = qobject_cast<QFormLayout*>(edFortschrittSoll->parentWidget()->layout()))
        statusForm->setRowVisible(edFortschrittSoll, s.TimeConsumedVisible);
    edRichViewText->setReadOnly(s.DescriptionReadOnly);
    // An empty style sheet brings back the normal look once the name is valid.
    edProjectname->setStyleSheet(s.NameInvalid ? "background-color: rgb(241, 176, 107);" : "");
    lbMessageProjectNotAccountable->setVisible(s.MessageNotAccountable);
    lbMessageSaveForAbrechnungssatz->setVisible(s.MessageSaveForRate);
    lbMessageSaveForFlatrate->setVisible(s.MessageSaveForFlatrate);
    // The parent of a radio button is its group box, so this switches the whole group. The same
    // way is used for the rate, the flat price, the options and the accounting mode.
    rbAbrechnungsartStunden->parentWidget()->setEnabled(s.BillingKindEnabled);
    rbKostenProjekt->parentWidget()->setVisible(s.RateGroupVisible);
    rbKostenProjekt->parentWidget()->setEnabled(s.RateGroupEnabled);
    rbKostenHauptprojekt->setEnabled(s.RateMainEnabled);
    rbKostenBenutzer->setEnabled(s.RateUserEnabled);
    lbKostenBenutzerMessage->setText(Q(s.RateUserMessage));
    lbKostenBenutzerMessage->setVisible(!s.RateUserMessage.empty());
    edPreisProEinheit->setEnabled(s.OwnRateEnabled);
    edAbrechnungseinheit->setEnabled(s.OwnRateEnabled);
    edFlatratePrice->parentWidget()->setVisible(s.FlatrateGroupVisible);
    ShowFlatrateProfit();
    btnOk->setEnabled(s.SaveEnabled);
    btnSave->setEnabled(s.SaveEnabled);
    // Without a start function in the environment the button is hidden, whatever the presenter
    // says.
    btnStartProject->setVisible(s.StartVisible && static_cast<bool>(fPresenter.Env.StartProject));
    btnStartProject->setEnabled(s.StartEnabled);
    btnCancel->setText(Q(s.CancelCaption));
    const THLProjectDialogState& st = fPresenter.State();
    auto* baseForm = qobject_cast<QFormLayout*>(edProjectname->parentWidget()->layout());
    // The widget in the form is the row made by Row, not the picker, hence the step to the parent.
    baseForm->setRowVisible(cbClient->parentWidget(), st.ClientRowVisible);
    baseForm->setRowVisible(cbMainproject->parentWidget(), st.MainProjectRowVisible);
    cbClient->setEnabled(s.AssignmentEnabled);
    // Without a client dialog neither button has anything to open, so both are hidden. With one,
    // adding still depends on the status.
    const bool clientDialog = static_cast<bool>(fPresenter.Env.EditClient);
    btnClientAdd->setVisible(clientDialog && s.ClientAddVisible);
    btnClientEdit->setVisible(clientDialog);
    btnClientEdit->setEnabled(s.ClientEditEnabled);
    btnMainProjectEdit->setEnabled(s.MainProjectEditEnabled);
    btnShowBarcode->setVisible(fPresenter.Env.UserSettings().UseBarcodeScanner);
    gbContact->setVisible(s.ContactGroupVisible);
    cbMaincontact->setEnabled(s.OptionsEnabled);
    btnContactAdd->setEnabled(s.ContactAddEnabled);
    btnEditContact->setEnabled(s.ContactEditEnabled);
    cbTimesAutocomment->setEnabled(s.TimesRowEnabled);
    cbHistoryAutoComment->setEnabled(s.HistoryRowEnabled);
    if (auto* autoForm = qobject_cast<QFormLayout*>(paHistoryAutoComment->parentWidget()->layout()))
        autoForm->setRowVisible(paHistoryAutoComment, fPresenter.Env.SysConfig().ModuleActiveHistory);
    for (THLPickUser* picker : {cbInCharge1, cbInCharge2}) picker->setEnabled(s.InChargeEnabled);
    chkbxIdlePause->setVisible(s.IdlePauseVisible);
    chkbxIsInterrupt->setVisible(s.InterruptVisible);
    chkbxBlinking->setVisible(s.InterruptVisible);
    // Booking on tasks only is offered under the same two conditions as the sum of the task
    // estimates: the task module and the right to see tasks.
    chkbxIsTasksOnly->setVisible(fPresenter.Env.SysConfig().ModuleActiveTodo &&
                                 fPresenter.Env.Right(hlrights::ViewTodos));
    chkbxZeitkonto->parentWidget()->setEnabled(s.OptionsEnabled);
    rbAbrechnung[0]->parentWidget()->setEnabled(s.AccountmodeEnabled);
    cbProgressmode->parentWidget()->setVisible(fPresenter.Env.UserSettings().ProgressReminder);
    cbProgressmode->parentWidget()->setEnabled(s.ProgressQueryEnabled);
    cbFulltimestampMode->setEnabled(s.OwnRateEnabled);
    edFulltimestampThreshold->setVisible(s.ThresholdVisible);
    edFulltimestampThreshold->setEnabled(s.OwnRateEnabled);
    DisplayFields(s);
}

void TfrmProjectEdit::RefreshOverview() {
    // Holds plain pointers into the presenter's environment and is used up within this call.
    THLOverviewEnv env;
    env.Connection = &fPresenter.Env.C();
    env.Sys = &fPresenter.Env.SysConfig();
    env.User = &fPresenter.Env.User();
    const std::string page = HLBuildHtmlOverview(
        env, fPresenter.Inputs.ClientNr,
        HLOverviewConfig(fOverviewMenu, tbVisibilityOverview->VisibilityMode(), fPresenter.Record().project_nr));
    // An empty result leaves the page shown so far in place.
    if (page.empty()) return;
    // setHtml goes back to the top, so the scroll position is kept and set again; a click on a
    // mark or a refresh then does not lose the place.
    const int position = hvOverview->verticalScrollBar()->value();
    hvOverview->setHtml(ForTextBrowser(page));
    hvOverview->verticalScrollBar()->setValue(position);
}

// The menu "Anzeige": the items shown, with their marks; a click switches its mark and builds the page again.
void TfrmProjectEdit::FillOverviewMenu() {
    pmOverviewElements->clear();
    const auto add = [this](QMenu* menu, THLOverviewMenuItem item) {
        QAction* a = menu->addAction(QString::fromUtf8(HLOverviewMenuCaption(item)));
        a->setCheckable(true);
        // The mark is set before the signal is connected, else filling the menu would build the
        // page again for each marked item.
        a->setChecked(fOverviewMenu.Checked[item]);
        a->setVisible(fOverviewMenu.Visible[item]);
        HLConnect(a, &QAction::toggled, this, [this, item](bool on) {
            fOverviewMenu.Checked[item] = on;
            RefreshOverview();
        });
    };
    for (THLOverviewMenuItem item : {hlomProject, hlomAddress, hlomRelationstate, hlomFields, hlomCalls, hlomNotes})
        add(pmOverviewElements, item);
    QMenu* latest = pmOverviewElements->addMenu("Letzte");
    for (THLOverviewMenuItem item : {hlomProjects, hlomTodos, hlomQuotes, hlomInvoices}) add(latest, item);
    QMenu* pending = pmOverviewElements->addMenu("Offene");
    for (THLOverviewMenuItem item : {hlomProjectsPending, hlomTodosPending, hlomQuotesPending, hlomInvoicesPending})
        add(pending, item);
}

std::string TfrmProjectEdit::OverviewSection() const {
    // The marks are stored per user and computer, as the computer's name is part of the section;
    // size and last tab use the object name alone.
    return S(objectName()) + GetComputer();
}

TfrmProjectEdit::~TfrmProjectEdit() {
    // Children left to Qt are deleted after the members are gone. The tree refers to the core held
    // by a member, so it has to go first, and the lines below take the same care with the others.
    delete vtvUsers; // before the list it shows
    DeleteProfitList();
    fTodos.reset();              // the task list with its tree, before the tab goes
    delete tbVisibilityOverview; // write their choice while the user's facts can still be asked
    delete tbVisibilitySubprojects;
}

THLProjectUsersListEnv TfrmProjectEdit::UsersEnv() {
    // Called once, while the dialog is being built. The values are copied as they are then, while
    // the pointers lead into the presenter's environment and stay valid as long as the presenter.
    const THLProjectDialogEnv& e = fPresenter.Env;
    THLProjectUsersListEnv env;
    env.Connection = e.Connection;
    env.User = &e.User();
    env.Sys = &e.SysConfig();
    env.WorkgroupsActive = e.Workgroups();
    env.WorkgroupsModule = e.SysConfig().ModuleActiveWorkgroups;
    env.PricetablesAllowed = HLPricetablesAllowed(e.User());
    env.Owner = e.Owner;
    // Worked out once and copied into the function below, which runs much later and could no
    // longer use the local variable.
    const std::string offered = HLProjectUsersPickerFilter(env.WorkgroupsModule, env.Sys->WorkgroupMode);
    env.PickUsers = [this, offered](const std::string& projectNr, const std::string& caption,
                                    const std::string& prompt) {
        std::string picked;
        if (!ShowUserPickerEx(this, PickerEnvironment(), picked, offered, projectNr, false, true, std::string(), prompt,
                              caption))
            return std::vector<std::string>();
        return HLSplitUserNumbers(picked);
    };
    env.EditUser = [this](const std::string& userNr) {
        THLUserEditEnvironment users;
        users.Context = fPresenter.Env.Context;
        users.WorkgroupMode = fPresenter.Env.SysConfig().WorkgroupMode;
        return ShowUserEdit(this, userNr, std::string(), std::string(), fPresenter.Env.C(), users);
    };
    // a person in charge whose assignment was removed leaves the picker
    env.Removed = [this](const std::vector<std::string>& userNrs) {
        for (THLPickUser* picker : {cbInCharge1, cbInCharge2})
            if (std::find(userNrs.begin(), userNrs.end(), Key(picker->user_nr())) != userNrs.end())
                picker->Setuser_nr(std::string());
    };
    env.TodoModule = e.SysConfig().ModuleActiveTodo;
    env.NewTodo = [this](const std::string& projectNr, const std::vector<std::string>& userNrs) {
        THLTodoNewTask presets;
        presets.Project_Nr = projectNr;
        presets.Client_Nr = fPresenter.Inputs.ClientNr;
        // The task dialog takes one user, so with several selected the first one is preset.
        if (!userNrs.empty()) presets.User_Nr = userNrs.front();
        THLTodoDialogEnv todos;
        todos.Context = fPresenter.Env.Context;
        todos.Connection = fPresenter.Env.Connection;
        std::string todoNr;
        if (!ShowTodoEdit(this, todoNr, presets, true, false, todos)) return false;
        // Sent after a successful save, so that other views can take in the new task; a cancelled
        // dialog sends nothing.
        HLItemChanged(hlitTodo, hlicsNew, todoNr);
        return true;
    };
    env.AddTime = [this](const std::string& projectNr, TDateTime day, const std::vector<std::string>& userNrs) {
        // The client is the one in the record, not one just chosen in the dialog and not saved
        // yet. As with tasks, the first selected user is preset, and an empty selection gives
        // none.
        return ShowTimeAdd(this, fPresenter.Record().client_nr, projectNr, std::string(),
                           userNrs.empty() ? std::string() : userNrs.front(), day, 0, 0, std::string(),
                           HLTimeAddEnvOf(fPresenter.Env.Context, &fPresenter.Env.C()));
    };
    return env;
}

void TfrmProjectEdit::ReadUsers() {
    // Project and read-only state are set before the read, which uses them. They are set each time
    // because a save or a reload may have changed either.
    fUsers->Filter.ProjectNr = fPresenter.Record().project_nr;
    fUsersCore->ReadOnly = fPresenter.State().IsReadOnly;
    vtvUsers->Initialize();
    vtvUsers->Read();
    ReadUsersChart();
}

// The history entries of the project (and of its sub-projects); other users' entries only for a user who may see
// them, the list's visibility rules beside.
void TfrmProjectEdit::ReadHistory() {
    // The list is made on first use, so a dialog whose history is never opened does not build it.
    // Later calls set the filter and read again.
    if (!fHistory) {
        fHistory = new TqdHLHistoryList(fPresenter.Env.User(), fPresenter.Env.C(), tsHistory);
        fHistory->Context = fPresenter.Env.Context;
        fHistory->Core().SetTreeGUID("{8BF10CF6-8D28-4FA6-8669-8BE8F0B7598A}"); // the tab's own view settings
        // Place 1 lies behind the search controls, and the factor 1 gives the list the remaining
        // height.
        static_cast<QVBoxLayout*>(tsHistory->layout())->insertWidget(1, fHistory, 1);
        fHistory->Tree().Initialize(0);
    }
    THLHistoryFilter& filter = fHistory->Definition().Filter;
    const bool others =
        fPresenter.Env.Right(hlrights::SeeHistoryOfOthers) || HLUserCanViewHistory(fPresenter.Env.User());
    filter.MasterClient_Nr.clear();
    filter.MasterProject_Nr = fPresenter.Record().project_nr;
    // Without the right the filter is fixed to the user's own entries, and the user picker of the
    // page is not even asked. With it, the picker may narrow the list to one user.
    filter.FilterState = others ? hlfshAll : hlfshOwn;
    filter.FilterUser_Nr = others ? cbHistoryUser->user_nr() : fPresenter.Env.UserNr();
    filter.FilterText = edSearchHistory->Searchtext();
    filter.FilterDateFrom = edHistoryDate[0]->Date();
    filter.FilterDateTill = edHistoryDate[1]->Date();
    filter.WorkgroupsActive = fPresenter.Env.Workgroups();
    fHistory->Core().ReadOnly = !fPresenter.UpdateControls().TabHistoryEnabled;
    fHistory->Read();
}

// The tasks of the project, by the task list's own filters and visibility.
void TfrmProjectEdit::ReadTodos() {
    // Built on the first visit or by the first quick-entry task, whichever comes first, and kept
    // until the destructor resets it.
    if (!fTodos) {
        THLTodoDialogEnv todos;
        todos.Context = fPresenter.Env.Context;
        todos.Connection = fPresenter.Env.Connection;
        fTodos = std::make_unique<TTodoTab>(this, tsTodos, todos, "{2E355929-1024-45C5-895B-448420CDFA6F}");
        // between the search controls and the quick entry
        static_cast<QVBoxLayout*>(tsTodos->layout())->insertWidget(1, fTodos->Tree, 1);
        static_cast<QVBoxLayout*>(tsTodos->layout())->insertWidget(2, fTodos->Preview);
    }
    TTodoTab& t = *fTodos;
    t.List.MasterProject_Nr = fPresenter.Record().project_nr;
    t.List.FilterText = edSearchTodos->Searchtext();
    t.List.FilterUser_Nr = cbTodosUser->user_nr();
    t.List.FilterDateDueFrom = edTodosDue[0]->Date();
    t.List.FilterDateDueTill = edTodosDue[1]->Date();
    t.Core.ReadOnly = fPresenter.UpdateControls().TodosReadOnly;
    // Initialising once is enough, while the filters above and the read are repeated on each call.
    if (!t.Core.IsInitialized()) t.Tree->Initialize(0);
    t.Tree->Read();
    HLTodoShowState(*t.Tree);
}

// The calls of the project (of a main project with its sub-projects'), by the call log's visibility rules.
void TfrmProjectEdit::ReadCalls() {
    if (!fCalls) {
        fCalls = new TqdHLCTILogTree(tsTelephony);
        fCalls->Core().SetTreeGUID("{C316A2A8-6A0E-4A76-B7B3-C820ACBFE44E}");
        static_cast<QBoxLayout*>(tsTelephony->layout())->addWidget(fCalls, 1);
        // The core gets its connection before Connect, which ties the tree to context and user.
        fCalls->Core().Connection = fPresenter.Env.Connection;
        fCalls->Connect(fPresenter.Env.Context, fPresenter.Env.User(), fPresenter.Env.C());
    }
    const THLUserContext& user = fPresenter.Env.User();
    // Built anew for each read, so nothing of an earlier filter remains and the user's level is
    // the current one.
    THLCTILogFilter filter;
    filter.MasterProjectNr = fPresenter.Record().project_nr; // with its sub-projects' calls
    filter.Admin = HLIsAdminUser(user);
    filter.Securitylevel = user.Securitylevel;
    fCalls->Read(fPresenter.Env.C(), filter);
}

void TfrmProjectEdit::SaveWith(THLProjectSaveButton sender) {
    // Collects the controls once more right before saving, so that Inputs hold exactly what the
    // dialog shows, whichever button or key started the save.
    Changed();
    THLProjectSaveResult r;
    // A failure while saving is reported to the user and ends here: the dialog stays open with all
    // entries, and the result is not looked at.
    if (!HLRunReportingFailure(
            [&] {
                r = fPresenter.Save(sender);
                return true;
            },
            this))
        return;
    if (!r.Saved) {
        // Not saved, but no check failed either, so there is no field to point to.
        if (r.Check == 0) return;
        // The page comes to the front first, because a field on a hidden page can't take the
        // focus.
        pcMain->setCurrentWidget(r.Page == hlppUsers ? tsUsers : r.Page == hlppWorkgroups ? tsWorkgroups : tsGeneral);
        // the field the check is about, so that a check without a message still shows where to look
        QWidget* const focus[] = {nullptr,     edProjectname, edProjectnumber,    edDateEnd,
                                  cbInCharge1, cbMainproject, cbCreatedWorkgroup, fWorkgroups};
        // The position in the array is the presenter's focus number: 1 leads to the name, 3 to the
        // end date, and 0 to no field. The order must match that numbering.
        if (QWidget* field = focus[r.Focus]) field->setFocus();
        return;
    }
    // Remembered after a successful save, so addresses from a rejected or cancelled entry don't
    // reach the list of recent ones.
    for (TqdHLMRUComboBox* recipients : cbNotifyEmail)
        if (!recipients->currentText().trimmed().isEmpty()) recipients->SaveTextToMRU(HLUserParamStore() != nullptr);
    if (sender == hlpsbSave) {
        // The dialog stays open after "Übernehmen", and saving may have changed what the presenter
        // holds, so the controls are filled again.
        Show();
        if (r.Page == hlppWorkgroups) pcMain->setCurrentWidget(tsWorkgroups);
        return;
    }
    // Calls the base directly, as the accept below would save a second time.
    TfrmHLBaseDialog::accept();
}

void TfrmProjectEdit::accept() {
    // OK does not close the dialog by itself; SaveWith does so once the save has succeeded.
    SaveWith(hlpsbOk);
}

void TfrmProjectEdit::done(int result) {
    // QDialog passes through done for OK and cancel alike, so size, tab and overview marks are
    // kept even when the project is not saved.
    WriteSettings();
    TfrmHLBaseDialog::done(result);
}

void TfrmProjectEdit::WriteSettings() {
    const std::string section = S(objectName());
    HLWriteUserParam(section, "width", Variant(width()));
    HLWriteUserParam(section, "height", Variant(height()));
    HLWriteUserParam(section, "pcMain", Variant(pcMain->currentIndex()));
    HLWriteOverviewMenu(fOverviewMenu, OverviewSection());
    tbVisibilityOverview->WriteSettings();
}

// The stored size; an existing project opens on the tab last used when it can be shown.
void TfrmProjectEdit::ReadSettings() {
    const std::string section = S(objectName());
    HLReadOverviewMenu(fOverviewMenu, OverviewSection());
    tbVisibilityOverview->ReadSettings();
    const int w = HLReadUserParam(section, "width", Variant(0)).AsInteger();
    const int h = HLReadUserParam(section, "height", Variant(0)).AsInteger();
    // Both values must be there, and neither may go below the minimum: a stored 600 by 700 opens
    // as 850 by 700.
    if (w > 0 && h > 0) resize(std::max(w, minimumWidth()), std::max(h, minimumHeight()));
    // A project without a last change was never saved and stays on the first page, as the other
    // tabs expect a stored record.
    if (fPresenter.Record().lastchange <= 0) return;
    const int page = HLReadUserParam(section, "pcMain", Variant(0)).AsInteger();
    // The stored tab may be hidden or disabled for this project or this user, so it is checked
    // before the switch. Page 0 is in front already.
    if (page > 0 && page < pcMain->count() && pcMain->isTabVisible(page) && pcMain->isTabEnabled(page))
        pcMain->setCurrentIndex(page);
}

void TfrmProjectEdit::RefreshTab() {
    // Reads the lists of the page in front again but does not call Show, so entries not saved yet
    // remain in the controls.
    QWidget* page = pcMain->currentWidget();
    if (page == tsUsers) ReadUsers();
    if (page == tsHistory) ReadHistory();
    if (page == tsMore && pcDetails->currentWidget() == tsTelephony) ReadCalls();
    if (page == tsTodos) ReadTodos();
    if (page == tsWorkgroups) ReadWorkgroups();
    if (page == tsSubprojects) ReadSubprojects();
    if (page == tsCharges) ReadProfit();
    if (page == tsOverview) RefreshOverview();
    ReadAreaTab(page);
    if (page == tsTimes) ReadTimes();
}

void TfrmProjectEdit::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        if (ctrl && event->key() == Qt::Key_S) {
            // Goes through the button, so the shortcut obeys the same rule as the mouse. The key
            // counts as handled even when saving is not possible.
            if (btnSave->isEnabled()) btnSave->click();
            event->accept();
            return;
        }
        // With Ctrl held the key is left to the base dialog.
        if (event->key() == Qt::Key_F5 && !ctrl) {
            RefreshTab();
            event->accept();
            return;
        }
        TfrmHLBaseDialog::keyPressEvent(event);
    });
}

void TfrmProjectEdit::SetClientOpener(THLClientOpener opener) {
    // Applies to the whole program, not to one dialog. A dialog whose caller supplied its own
    // EditClient does not use it.
    ClientOpener() = std::move(opener);
}

THLNotificationHandOff HLProjectNotificationDialogs(QWidget* owner, std::shared_ptr<const THLDesktopContext> context) {
    // The function shares ownership of the context, so that stays alive as long as the function
    // does. The owner is a plain pointer and must still exist when a mail is handed over.
    return [owner, context = std::move(context)](const THLNotificationMail& mail) {
        // A report for the client goes to the client number, everything else to the recipients the
        // mail already names.
        if (mail.ClientReport)
            return EmailReportToClient(owner, context.get(), mail.ReportFile, mail.Subject, std::string(), mail.Body,
                                       std::string(), true, mail.ClientNr);
        return ShowEmailReport(owner, context.get(), mail.ReportFile, mail.Recipients, mail.Subject, mail.Body, false,
                               mail.ContactNr, std::string());
    };
}

bool ShowProjectEdit(QWidget* owner, std::string& projectNr, const std::string& clientNr, const std::string& mainNr,
                     THLProjectDialogEnv env) {
    // The empty GUID stands for "no project" and is refused, whereas an empty string asks for a
    // new one.
    if (projectNr == HLEmptyGuid) return false;
    TfrmProjectEdit form(owner, std::move(env));
    if (!form.Open(projectNr, clientNr, mainNr)) return false;
    // Set before the dialog runs, so a new project's number is in the caller's variable even after
    // a cancel. The return value, not the number, tells whether it was confirmed.
    projectNr = form.Presenter().Record().project_nr;
    return form.exec() == QDialog::Accepted;
}

} // namespace hl
