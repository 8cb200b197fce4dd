/*
 * Shows a task or task template in a dialog, lets the user change and save it, and hooks that
 * dialog into a task list's commands. The values go round in a circle: a control's signal runs
 * Changed(), which hands Controls() to fPresenter; a presenter rule may alter its record; Show()
 * writes the record back into the controls, and Displaystatus() sets what is visible and enabled.
 * NoEvents is the shared brake: it is set while Show() fills the controls, so that half-filled
 * controls do not flow back into the record. OpenTask() or OpenNew() has to succeed before the
 * form is displayed, which ShowTodoEdit() sees to. Save() is the common end of the buttons and
 * keys, and the button passed to it decides whether the dialog stays, starts a new task or closes.
 */
#include "screens/tasks/widgets/FormTodoEdit.h"
#include "screens/tasks/widgets/HLTodoSpelling.h"
#include "ui/components/qdFuncsControlsQt.h"

#include "core/HLException.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLDialogsFailure.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsStateTexts.h"
#include "screens/documents/widgets/qdHLButtonReminder.h"
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "screens/documents/widgets/qdHLRichViewEditBars.h"
#include "screens/tasks/HLTodoInteraction.h"
#include "screens/tasks/HLTodoMailExt.h"
#include "screens/tasks/HLTodoPrint.h"
#include "screens/tasks/HLTodoText.h"
#include "screens/tasks/widgets/FormQDHLPickerTodoTemplate.h"
#include "screens/tasks/widgets/HLTodoDialogPages.h"
#include "screens/tasks/widgets/HLTodoHtmlImport.h"
#include "screens/tasks/widgets/HLTodoPrintForms.h"
#include "screens/timestamps/widgets/FormTimestamps.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/components/qdPreviewHost.h"
#include "ui/lists/widgets/qdHLDialogEnter.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/lists/widgets/qdHLQuickEntryEdit.h"
#include "ui/lists/widgets/qdHLTextSpelling.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIconsLists.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace hl {

namespace {

// Both directions convert through UTF-8, so a std::string given to a control has to hold UTF-8;
// umlauts survive the way from record to control and back.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string S(const QString& text) {
    return text.toStdString();
}

// The position in this list is the text format number: cbTextformat's index is stored and read
// back as Textformat, and index 2, "Text", is the fallback wherever no entry is selected. A new
// format can't be put in between without changing the meaning of stored numbers.
const char* const kTextformats[] = {"Formatierung + Bilder", "Formatierung", "Text"};
// Each state goes into cbTaskstate as item data and is found again with findData, so the order
// here decides the order shown and not the state that is saved.
constexpr int kTaskstates[] = {0, 1, 2, 3, 4, 5, 6};

// The caption is just "...", so the hint also serves as the accessible name; without it a screen
// reader could not tell these buttons apart.
QToolButton* ToolButton(QWidget* parent, const char* name, const char* hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText("...");
    b->setToolTip(QString::fromUtf8(hint));
    b->setAccessibleName(QString::fromUtf8(hint));
    return b;
}

// A date edit and its time edit side by side.
QWidget* DateAndTime(QWidget* parent, TqdHLDateTimeEdit*& date, TqdHLDateTimeEdit*& time) {
    // Both pointers are references to the caller's fields, so the edits are reachable as members
    // as soon as the row is returned.
    date = tsdialogs::DateEdit(parent);
    time = tsdialogs::TimeEdit(parent);
    return tsdialogs::Row(parent, {date, time}, false);
}

TDateTime Combined(const TqdHLDateTimeEdit* date, const TqdHLDateTimeEdit* time) {
    const TDateTime day = std::floor(date->DateValue());
    return day > 0 ? day + (time->TimeValue() - std::floor(time->TimeValue())) : 0;
}

// Counterpart of Combined(): 45000.25 gives 45000 to the date edit and 0.25 to the time edit. Zero
// or a negative value sets both edits to 0.
void Split(TDateTime value, TqdHLDateTimeEdit* date, TqdHLDateTimeEdit* time) {
    date->SetDateValue(value > 0 ? std::floor(value) : 0);
    time->SetTimeValue(value > 0 ? value - std::floor(value) : 0);
}

// The user's setting for modal dialogs.
bool UseModalDialogs(const THLDesktopContext* context) {
    // Without a context or without user settings the answer is false, so the dialog then counts as
    // not modal by setting.
    return context && context->Settings.User && context->Settings.User->UseModalDialogs;
}

} // namespace

// Gives a reference and throws when neither the context nor the own field yields a connection, so
// callers need no null check. The form's constructor calls it while initializing its members, so
// without a connection no form comes into being.
THLADConnection& THLTodoDialogEnv::C() const {
    THLADConnection* connection = HLContextConnection(Context, Connection);
    if (!connection) throw Exception("Keine Datenbankverbindung");
    return *connection;
}

// Returns an empty string when the file dialog is cancelled; the caller has to treat that as "no
// file".
std::string TfrmTodoEdit::AskHtmlFile() {
    return QFileDialog::getOpenFileName(this, QString::fromUtf8("Datei wählen"), QString(),
                                        "Alle Dateien (*.*);;Html-Dateien (*.htm)")
        .toStdString();
}

void TfrmTodoEdit::PrintTask(const std::string& todo_nr) {
    PrintTodo(this, todo_nr, fEnv);
}

void TfrmTodoEdit::ShowTimestampsOfTask(const THLTimestampsViewerArgs& args) {
    THLTimestampDialogEnv times;
    times.Connection = &fEnv.C();
    times.Context = fEnv.Context;
    ShowTimestampsDialog(this, args, times);
}

// On Cancel the input dialog returns an empty text, so name is overwritten then too. Callers have
// to go by the return value and not by the name.
bool TfrmTodoEdit::AskTodoGroupNameInDialog(std::string& name) {
    bool accepted = false;
    const QString entered =
        QInputDialog::getText(this, "Neues Aufgabenpaket", "Paketname:", QLineEdit::Normal, Q(name), &accepted);
    name = S(entered);
    return accepted;
}

// The presenter is built from fEnv and not from env, which has been moved from by then. This needs
// fEnv declared ahead of fPresenter in the class, because members are initialized in the order of
// their declaration.
TfrmTodoEdit::TfrmTodoEdit(QWidget* owner, THLTodoDialogEnv env)
    : TfrmHLBaseDialog(owner), fEnv(std::move(env)), fPresenter(fEnv.Context, fEnv.C()) {
    // The object name is also the section under which ReadSettings(), WriteSettings() and the menu
    // switches keep the user's parameters. Another name here would leave the remembered size, page
    // and switches behind.
    setObjectName("frmTodoEdit");
    HLRecordDialogEnterRule(this);
    setWindowTitle("Aufgabe");
    setMinimumSize(875, 450);
    resize(875, 600);
    fPresenter.Owner = this;
    btnOk->setText("&Speichern");
    btnSave = new QPushButton(QString::fromUtf8("Ü&bernehmen"), paButtons);
    btnSave->setObjectName("btnSave");
    btnSaveAndNew = new QPushButton("Speichern && &Neu", paButtons);
    btnUndo = new QPushButton(QString::fromUtf8("&Wiedereröffnen"), paButtons);
    btnPrint = new QPushButton("Drucken", paButtons);
    btnPrint->setObjectName("btnPrint");
    btnPrint->setToolTip("Aufgabe drucken");
    btnStartTodo = new QPushButton("Starten", paButtons);
    btnStartTodo->setToolTip(QString::fromUtf8("Zeit für Aufgabe stoppen"));
    btnSendToOutlook = new QPushButton("In die Mailablage senden", paButtons);
    btnSendToOutlook->setObjectName("btnSendToOutlook");
    btnSendToOutlook->setToolTip("In die Mailablage senden");
    pbEditor = new QProgressBar(paButtons);
    pbEditor->setObjectName("pbEditor");
    pbEditor->setRange(0, 100);
    pbEditor->setMaximumWidth(120);
    pbEditor->hide();
    // Positions are looked up anew for each insertion, as every insertion shifts the buttons
    // behind it. The first four go to places 0 to 3; the next two are each put directly before OK,
    // which gives "Speichern & Neu", "Übernehmen", OK. The progress bar then lands before that
    // group, and the 10 pixels go between the bar and the group.
    if (auto* box = qobject_cast<QBoxLayout*>(paButtons->layout())) {
        int at = 0;
        for (QPushButton* b : {btnUndo, btnPrint, btnStartTodo, btnSendToOutlook}) box->insertWidget(at++, b);
        for (QPushButton* b : {btnSaveAndNew, btnSave}) box->insertWidget(box->indexOf(btnOk), b);
        box->insertWidget(box->indexOf(btnSaveAndNew), pbEditor);
        box->insertSpacing(box->indexOf(btnSaveAndNew), 10);
    }

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    lbMessage = new QLabel(QString::fromUtf8(kHLTodoLockedProjectText), paMain);
    lbMessage->setStyleSheet("color: rgb(192, 0, 0);");
    main->addWidget(lbMessage);
    auto* top = new QHBoxLayout;
    main->addLayout(top);
    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    top->addLayout(left, 3);
    top->addLayout(right, 2);
    THLADConnection* c = &fEnv.C();

    // left column: subject, creation, dates, project, client, assignee
    edSubject = new THLPickTodoTemplate(paMain);
    edSubject->setObjectName("edSubject");
    edSubject->Connection = c;
    edSubject->Context = fEnv.Context;
    edSubject->AntiSQLInjection = false; // a subject, searched with bound values
    edSubject->CheckOnExit = false;
    edSubject->setMaxLength(128);
    lbTemplate = new QLabel("Vorlage", paMain);
    tsdialogs::AddRow(left, 0, "Betre&ff", tsdialogs::Row(paMain, {edSubject, lbTemplate}));
    // Creator and creation time are for display: Show() fills them, they stay disabled, and
    // Controls() does not read them back.
    cbSender = new THLPickUser(paMain);
    cbSender->Connection = c;
    cbSender->Context = fEnv.Context;
    cbSender->setEnabled(false);
    auto* created = DateAndTime(paMain, edDateCreated, edDateCreatedTime);
    edDateCreated->setEnabled(false);
    edDateCreatedTime->setEnabled(false);
    tsdialogs::AddRow(left, 2, "Erstellt", tsdialogs::Row(paMain, {created, cbSender}));
    btnReminderFrom = new TqdHLButtonReminder(paMain, c, &fEnv.User());
    btnReminderFrom->setObjectName("btnReminderFrom");
    // Both reminder buttons belong to the same table name; the ID, 1 for the start and 2 for the
    // due date, and the purpose text keep the two apart.
    btnReminderFrom->Core().Tablename = "todo";
    btnReminderFrom->Core().ID = 1;
    btnReminderFrom->Core().Purpose = "Aufgabe beginnt";
    btnReminderTill = new TqdHLButtonReminder(paMain, c, &fEnv.User());
    btnReminderTill->setObjectName("btnReminderTill");
    btnReminderTill->Core().Tablename = "todo";
    btnReminderTill->Core().ID = 2;
    btnReminderTill->Core().Purpose = "Aufgabe fällig";
    // The list in braces is evaluated from left to right, so the four date and time edits are
    // created, and their fields set, in the order in which the row reads. The row itself is kept
    // in paDates so that Show() can hide the whole line for a template.
    paDates =
        tsdialogs::Row(paMain,
                       {DateAndTime(paMain, edToBeDoneFrom, edToBeDoneFromTime), btnReminderFrom, new QLabel("bis"),
                        DateAndTime(paMain, edToBeDoneTill, edToBeDoneTillTime), btnReminderTill},
                       false);
    tsdialogs::AddRow(left, 3, "Zu erledigen &von", paDates);
    cbProject = tsdialogs::ProjectPicker(paMain, c, fEnv.Context);
    cbProject->setObjectName("cbProject");
    tsdialogs::AddRow(left, 4, "&Projekt", cbProject);
    cbClient = new THLPickClient(paMain);
    cbClient->Connection = c;
    cbClient->Context = fEnv.Context;
    cbClient->setToolTip("Kundenfilter für Projektauswahl");
    paClient = cbClient;
    tsdialogs::AddRow(left, 1, "Kunde", cbClient);
    // The labels of project and client switch the client filter of the project picker.
    pmFilterPopup = new QMenu(this);
    miClientfilter = pmFilterPopup->addAction(QString::fromUtf8("Kundenfilter für Projekt"));
    miClientfilter->setObjectName("miClientfilter");
    miClientfilter->setCheckable(true);
    // Looks the labels up among the children made so far, so this loop has to stay behind the rows
    // of project and client. A label is recognised by its buddy and not by its caption.
    for (QLabel* label : paMain->findChildren<QLabel*>())
        if (label->buddy() == cbProject || label->buddy() == cbClient) {
            label->setContextMenuPolicy(Qt::CustomContextMenu);
            HLConnect(label, &QWidget::customContextMenuRequested, this, [this, label](const QPoint& at) {
                miClientfilter->setChecked(fClientFilter);
                pmFilterPopup->popup(label->mapToGlobal(at));
            });
        }
    // triggered comes from the user's choice and not from setChecked(), so ticking the entry
    // before the popup opens or in ReadSettings() neither writes the parameter nor runs the
    // filter.
    HLConnect(miClientfilter, &QAction::triggered, this, [this](bool on) {
        fClientFilter = on;
        HLWriteUserParam(S(objectName()), "ClientfilterActive", Variant(on));
        ProjectClientFilter();
        Changed();
        Displaystatus();
    });
    cbUser = new THLPickUser(paMain);
    cbUser->Connection = c;
    cbUser->Context = fEnv.Context;
    cbUser->EmptyUserText = "< Aufgabenpool >";
    paUser = cbUser;
    tsdialogs::AddRow(left, 5, "&Mitarbeiter", cbUser);
    // Tab goes down the left column as it reads (the client row stands above the dates, though made after them).
    HLSetTabChain({edSubject, cbClient, edToBeDoneFrom, edToBeDoneFromTime, btnReminderFrom, edToBeDoneTill,
                   edToBeDoneTillTime, btnReminderTill, cbProject, cbUser});

    // right column: ID, task package, priority, category, the times
    edTodoNumber = new QLineEdit(paMain);
    edTodoNumber->setReadOnly(true);
    btnShowBarcode = ToolButton(paMain, "btnShowBarcode", "Barcode der Aufgabe anzeigen");
    tsdialogs::AddRow(right, 0, "ID", tsdialogs::WithButtons(paMain, edTodoNumber, {btnShowBarcode}));
    cbTodogroup = new QComboBox(paMain);
    btnTodoGroupNew = ToolButton(paMain, "btnTodoGroupNew", "Neues Aufgabenpaket anlegen");
    paTodogroup = tsdialogs::WithButtons(paMain, cbTodogroup, {btnTodoGroupNew});
    tsdialogs::AddRow(right, 1, "Aufgabenpaket", paTodogroup);
    cbPriority = new QComboBox(paMain);
    cbPriority->setObjectName("cbPriority");
    // The index of the entry is the priority itself, 0 to 5. Show() and Controls() pass it on
    // without a lookup, so the entries may not be sorted or given a blank first line.
    for (int n = 0; n < 6; ++n) cbPriority->addItem(Q(HLGetPrioritytext(n)));
    tsdialogs::AddRow(right, 2, "Priorität", cbPriority);
    cbCategory = new QComboBox(paMain);
    btnEditCategory = ToolButton(paMain, "btnEditCategory", "Aufgabenkategorien verwalten");
    tsdialogs::AddRow(right, 3, "&Kategorie", tsdialogs::WithButtons(paMain, cbCategory, {btnEditCategory}));
    edMinutesEstimated = new TqdHLEditDuration(paMain);
    lbMinutesEstimated = new QLabel(QString::fromUtf8("Geschätzt"), paMain);
    right->addWidget(lbMinutesEstimated, 4, 0);
    right->addWidget(edMinutesEstimated, 4, 1);
    edMinutesNeeded = new TqdHLEditDuration(paMain);
    btnTimestampsView = ToolButton(paMain, "btnTimestampsView", "Zeitstempel ansehen");
    lbMinutesNeeded = new QLabel(QString::fromUtf8("Benötigt"), paMain);
    right->addWidget(lbMinutesNeeded, 5, 0);
    // The edit and its button sit together in a wrapper widget. Displaystatus() hides this line
    // through edMinutesNeeded->parentWidget(), which would hit the wrong widget if the edit were
    // placed directly in the page.
    right->addWidget(tsdialogs::WithButtons(paMain, edMinutesNeeded, {btnTimestampsView}), 5, 1);
    right->setRowStretch(6, 1);
    left->setRowStretch(6, 1);

    // the state line
    auto* state = new QGridLayout;
    main->addLayout(state);
    cbTaskstate = new QComboBox(paMain);
    for (int s : kTaskstates) cbTaskstate->addItem(Q(HLGetTaskstateText(s, true)), s);
    edProgress = new TqdHLSpinBox(paMain);
    edProgress->setRange(0, 100);
    edProgress->setSuffix(" %");
    cbTaskStateComment = new TqdHLMRUComboBox(paMain);
    cbTaskStateComment->setEditable(true);
    cbTaskStateComment->Section = "MRUTaskStateComment";
    cbTaskStateComment->MaxItemCount = 50;
    cbTaskStateComment->setMaxCount(50);
    if (HLUserParamStore()) cbTaskStateComment->Open(false);
    chkbxAddNoteOnStateChange = new QCheckBox("Neue Notiz anlegen", paMain);
    chkbxAddNoteOnStateChange->setToolTip(QString::fromUtf8("Die Statusänderung wird automatisch als Notiz angehängt"));
    chkbxAddNoteOnStateChange->setChecked(true);
    paState = tsdialogs::Row(paMain, {cbTaskstate, new QLabel("Fortschritt"), edProgress}, false);
    tsdialogs::AddRow(state, 0, "S&tatus", paState);
    tsdialogs::AddRow(state, 1, "Kommentar", tsdialogs::Row(paMain, {cbTaskStateComment, chkbxAddNoteOnStateChange}));
    paDateDone = DateAndTime(paMain, edDateDone, edDateDoneTime);
    tsdialogs::AddRow(state, 2, "Erledigt am", paDateDone);

    // the pages
    pc = new QTabWidget(paMain);
    pc->setObjectName("pc");
    main->addWidget(pc, 1);
    tsText = new QWidget(pc);
    auto* text = new QVBoxLayout(tsText);
    lbLargeText = new QLabel(tsText);
    lbLargeText->setWordWrap(true);
    text->addWidget(lbLargeText);
    fEditor = HLNewTodoTextEditor(tsText, c, &fEnv.User());
    // The toolbar, the ruler, the spelling and the tab order below are tied to this widget type.
    // The text editor's Widget() therefore has to be a TqdHLRichViewEdit, as the cast gives null
    // for another type.
    auto* rich = qobject_cast<TqdHLRichViewEdit*>(fEditor->Widget());
    // the program's checker goes with the editor's own menu; else the given one or the German dictionary
    if (fEnv.SpellChecker || !HLTextSpellChecker())
        HLTodoAttachSpelling(rich, fEnv.SpellChecker ? fEnv.SpellChecker : HLTodoSpellChecker());
    else
        rich->SetSpellCheckerActive(true);
    tbEditor = new TqdHLRichViewEditToolbar(rich, tsText);
    rulerEditor = new TqdHLRichViewEditRuler(rich, tsText);
    text->addWidget(tbEditor);
    text->addWidget(rulerEditor);
    text->addWidget(fEditor->Widget(), 1);
    // Tab goes through the toolbar's font and size before the text, as they read
    QWidget::setTabOrder(tbEditor->cbFont, tbEditor->cbFontSize);
    QWidget::setTabOrder(tbEditor->cbFontSize, rich);
    pmToolbarPopup = new QMenu(this);
    pmToolbarPopup->setObjectName("pmToolbarPopup");
    miShowToolbar = pmToolbarPopup->addAction("Werkzeugleiste anzeigen");
    miShowToolbar->setObjectName("miShowToolbar");
    miShowRuler = pmToolbarPopup->addAction("Lineal anzeigen");
    miShowRuler->setObjectName("miShowRuler");
    for (QAction* a : {miShowToolbar, miShowRuler}) a->setCheckable(true);
    chkbxTextbaustein = new QCheckBox("Als Textbaustein aufnehmen", tsText);
    paTextbaustein = chkbxTextbaustein;
    cbTextformat = new QComboBox(tsText);
    cbTextformat->setObjectName("cbTextformat");
    for (const char* f : kTextformats) cbTextformat->addItem(Q(f));
    paTextformat = tsdialogs::Row(tsText, {new QLabel("Eingabeformat:"), cbTextformat}, false);
    btnImport = new QPushButton("Import Html", tsText);
    btnImport->setObjectName("btnImport");
    btnImport->hide();
    text->addWidget(tsdialogs::Row(tsText, {chkbxTextbaustein, btnImport, paTextformat}));
    pc->addTab(tsText, "Text");
    // the menu of the toolbar, the ruler and the page tabs shows what is shown now
    for (QWidget* w : std::initializer_list<QWidget*>{tbEditor, rulerEditor, pc->tabBar()}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        HLConnect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& at) {
            miShowToolbar->setChecked(fShowToolbar);
            miShowRuler->setChecked(fShowRuler);
            pmToolbarPopup->popup(w->mapToGlobal(at));
        });
    }
    // each switch remembered at once
    for (auto [item, shown, key] :
         {std::tuple{miShowToolbar, &fShowToolbar, "ShowToolbar"}, std::tuple{miShowRuler, &fShowRuler, "ShowRuler"}})
        HLConnect(item, &QAction::triggered, this, [this, shown, key](bool on) {
            *shown = on;
            HLWriteUserParam(S(objectName()), key, Variant(on));
            Displaystatus();
        });
    tsNotes = new QWidget(pc);
    pc->addTab(tsNotes, "Notizen");
    tsAttachments = new QWidget(pc);
    pc->addTab(tsAttachments, QString::fromUtf8("Anhänge"));
    tsTimes = new QWidget(pc);
    new QVBoxLayout(tsTimes);
    pc->addTab(tsTimes, "Zeiten");
    tsUserDefs = new QWidget(pc);
    auto* defs = new QGridLayout(tsUserDefs);
    for (int n = 0; n < 5; ++n) {
        edUserdefined[n] = new QLineEdit(tsUserDefs);
        tsdialogs::AddRow(defs, n, "Feld " + std::to_string(n + 1), edUserdefined[n]);
    }
    defs->setRowStretch(5, 1);
    pc->addTab(tsUserDefs, "Benutzerdefinierte Felder");
    tsEmailText = new QWidget(pc);
    paEmailPreview = new TqdHLHostPreviewHandler(tsEmailText);
    auto* email = new QVBoxLayout(tsEmailText);
    email->setContentsMargins(0, 0, 0, 0);
    email->addWidget(paEmailPreview);
    pc->addTab(tsEmailText, "E-Mail");

    // every change runs the rules
    fEditor->OnChange = [this] { Changed(); };
    HLConnect(edSubject, &QLineEdit::textChanged, this, [this] { Changed(); });
    // A template picked in the subject: its priority, subject, text, estimate and category taken over.
    edSubject->TodoDialog = [this](const THLPickTodoChoice& held,
                                   const std::string& searchtext) -> std::optional<THLPickTodoChoice> {
        std::string nr = held.TodoNr;
        // The empty strings stand for project, user, title, header text and category: the pickers
        // for project and user are hidden, the form keeps its own texts, and no category is
        // preset. The false allows templates but no whole packages. The held project number is
        // handed back as it came.
        if (!ShowTodoTemplatePicker(this, nr, searchtext, std::string(), std::string(), std::string(), std::string(),
                                    std::string(), false, fEnv))
            return std::nullopt;
        return THLPickTodoChoice{nr, held.ProjectNr};
    };
    HLConnect(edSubject, &THLCustomPicker::SelectionChanged, this, [this] {
        const std::string nr = edSubject->todo_nr();
        // Leaves programmatic selections, a locked subject and a cleared selection alone; just a
        // template really picked goes on.
        if (NoEvents || edSubject->isReadOnly() || HLCheckGuidEmpty(nr)) return;
        // What has been typed so far goes into the record before the template is applied. Show()
        // afterwards rewrites all the controls from the record, so input missing there would be
        // lost.
        Changed();
        if (fPresenter.ApplyTemplate(nr)) Show();
    });
    for (QLineEdit* e : edUserdefined) HLConnect(e, &QLineEdit::textChanged, this, [this] { Changed(); });
    for (QComboBox* box : {cbPriority, cbCategory, cbTodogroup})
        HLConnect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { Changed(); });
    HLConnect(cbTaskStateComment, &QComboBox::currentTextChanged, this, [this] { Changed(); });
    for (TqdHLDateTimeEdit* e :
         {edToBeDoneFrom, edToBeDoneFromTime, edToBeDoneTill, edToBeDoneTillTime, edDateDone, edDateDoneTime})
        HLConnect(e, &TqdHLDateTimeEdit::DatetimeChange, this, [this] { Changed(); });
    // Durations report when the field is left and not at each key, so a value still being typed is
    // not yet in the record. Save() and KeyAction() make up for this by calling Changed()
    // themselves.
    for (TqdHLEditDuration* e : {edMinutesEstimated, edMinutesNeeded})
        HLConnect(e, &TqdHLEditDuration::Exited, this, [this] { Changed(); });
    for (THLCustomPicker* p : std::initializer_list<THLCustomPicker*>{cbProject, cbUser})
        HLConnect(p, &THLCustomPicker::SelectionChanged, this, [this] { Changed(); });
    HLConnect(cbClient, &THLCustomPicker::SelectionChanged, this, [this] {
        if (NoEvents) return;
        const std::string client = cbClient->client_nr(), project = cbProject->project_nr();
        // A project that belongs to another client than the one now chosen is cleared: with client
        // A picked while a project of client B is set, the project becomes empty. An empty client
        // restricts nothing, so the project stays.
        if (!client.empty() && !HLCheckGuidEmpty(project) && HLGetClientNrFromProject(project, &fEnv.C()) != client)
            cbProject->Setproject_nr(std::string());
        ProjectClientFilter();
        Changed();
    });
    HLConnect(edToBeDoneTill, &TqdHLDateTimeEdit::editingFinished, this, [this] {
        if (!edToBeDoneTill->InputError().empty()) return; // kept as typed; the field answers it
        // The due date rule works on the presenter's record, not on the controls. Hence the order:
        // controls into the record, rule, then Show() to bring back what the rule changed.
        Changed();
        fPresenter.DueDateRule();
        Show();
    });
    HLConnect(cbTaskstate, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        // Changed() checks NoEvents itself, but the two calls after it do not. Without this line
        // the setCurrentIndex() in Show() would start the rule and another Show() from within the
        // first one.
        if (NoEvents) return;
        Changed();
        fPresenter.StateChanged();
        Show();
    });
    HLConnect(edProgress, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
        // Same guard as for the state: Show() sets this spin box too, and its signal must not
        // count as the user's input.
        if (NoEvents) return;
        Changed();
        fPresenter.ProgressChanged();
        Show();
    });
    HLConnect(cbTextformat, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (NoEvents) return;
        // The editor gets the new format first; Changed() then finds it different from the
        // record's and takes the text from the editor in that format. No selection, index -1,
        // counts as 2.
        fEditor->SetTextformat(index < 0 ? 2 : index);
        Changed();
    });
    HLConnect(btnSave, &QPushButton::clicked, this, [this] { Save(btnSave); });
    HLConnect(btnSaveAndNew, &QPushButton::clicked, this, [this] { Save(btnSaveAndNew); });
    HLConnect(btnStartTodo, &QPushButton::clicked, this, [this] { Save(btnStartTodo); });
    HLConnect(btnSendToOutlook, &QPushButton::clicked, this, [this] { Save(btnSendToOutlook); });
    HLConnect(btnImport, &QPushButton::clicked, this, [this] { ImportHtmlFile(); });
    for (TqdHLButtonReminder* b : {btnReminderFrom, btnReminderTill})
        HLConnect(b, &TqdHLButtonReminder::Chosen, this, [this] { Displaystatus(); });
    HLConnect(btnPrint, &QPushButton::clicked, this, [this] {
        // Printing works from the saved task, so the input is stored first. Passing btnSave keeps
        // the dialog open, and a failed save prints nothing. The task number is read after the
        // save.
        if (!Save(btnSave)) return;
        OnPrint(fPresenter.Task.fields.todo_nr);
    });
    HLConnect(btnShowBarcode, &QToolButton::clicked, this, [this] {
        const std::string& nr = fPresenter.Task.fields.todo_nr;
        ShowTodoBarcode(this, HLTodoBarcodeText(S(edTodoNumber->text()), nr), HLGetTodoname(nr, true, &fEnv.C()), fEnv);
    });
    HLConnect(btnUndo, &QPushButton::clicked, this, [this] {
        fPresenter.Reopen();
        Show();
    });
    HLConnect(btnTodoGroupNew, &QToolButton::clicked, this, [this] {
        std::string name = "Neues Aufgabenpaket";
        const bool ok = AskTodoGroupName(name);
        std::string nr;
        if (!ok || !fPresenter.NewTodoGroup(name, nr)) return;
        // The new package is in the table but not yet in the combo box. Without refilling,
        // SelectData() would not find its key and would fall back to the blank entry.
        FillCombos();
        SelectData(cbTodogroup, nr);
        Changed();
    });
    // the task's time entries of every day in the time-entry window
    HLConnect(btnTimestampsView, &QToolButton::clicked, this, [this] {
        THLTimestampsViewerArgs args;
        args.TodoNr = fPresenter.Task.fields.todo_nr;
        args.DateFrom = EncodeDate(1900, 1, 1);
        args.DateTill = EncodeDate(2999, 12, 31);
        ShowTimestamps(args);
    });
    // the dialog previews the keys of all its controls
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    // the lists of a page are made and read when it becomes active
    HLConnect(pc, &QTabWidget::currentChanged, this, [this] {
        if (NoEvents || fPresenter.Task.fields.todo_nr.empty()) return;
        QWidget* page = pc->currentWidget();
        if (page == tsText) fEditor->Widget()->setFocus();
        if (page == tsEmailText) ShowEmailPreview();
        if (page == tsNotes) ReadNotes();
        if (page == tsAttachments) ReadDocuments();
        if (page == tsTimes) ReadTimes();
    });
    fEditor->OnProgress = [this](int stage, int percent, const std::string& what) {
        // Stage 0 resets the bar to 0, stage 1 shows the percentage, and other stages fill it to
        // 100. The bar is visible except in stage 2, so a run of 0, then 1 with 40, then 2 shows
        // 0, then 40, then hides it.
        pbEditor->setValue(stage == 0 ? 0 : stage == 1 ? percent : 100);
        pbEditor->setToolTip(stage == 2 ? QString() : Q(what));
        pbEditor->setVisible(stage != 2);
    };
}

TfrmTodoEdit::~TfrmTodoEdit() = default;

void TfrmTodoEdit::FillCombos() {
    // clear() and addItem() change the current index. Unblocked, these signals would run Changed()
    // from outside Show() as well, for example after a new package, and put an empty category or
    // package into the record.
    const QSignalBlocker categories(cbCategory), groups(cbTodogroup);
    const auto fill = [this](QComboBox* box, const char* sql) {
        // The selected key is saved before clear() and looked up again after the fill. If it is no
        // longer in the result, for instance because the category was made inactive, the blank
        // entry is selected.
        const std::string held = S(box->currentData().toString());
        box->clear();
        // Entry 0 is blank with an empty key and means "none". SelectData() relies on it as the
        // target for empty and unknown keys.
        box->addItem(QString(), QString());
        THLADQuery q(&fEnv.C());
        q.SQL = sql;
        q.Open();
        const bool colors = box == cbCategory;
        for (; !q.Eof(); q.Next()) {
            // Both statements have to deliver the name as the first column and the key as the
            // second. The colour is the third column and is read for categories alone, as the
            // package statement does not select one.
            box->addItem(Q(q.Fields(0).AsString()), Q(q.Fields(1).AsString()));
            // A category shows its colour square.
            if (colors)
                box->setItemIcon(box->count() - 1,
                                 QIcon(HLCategoryColorPixmap(static_cast<TColor>(q.Fields(2).AsInteger()), false)));
        }
        SelectData(box, held);
    };
    fill(cbCategory, "select categoryname,todocategory_nr,color from todocategory where storniert is null and active "
                     "<> 0 order by categoryname");
    fill(cbTodogroup, "select groupname,todogroup_nr from todogroups where storniert is null order by groupname");
}

void TfrmTodoEdit::SelectData(QComboBox* combo, const std::string& key) {
    // An empty GUID is turned into an empty string so that it matches the blank entry's key. For
    // an unknown key findData() gives -1, which max() raises to 0, the same blank entry.
    combo->setCurrentIndex(std::max(0, combo->findData(Q(HLCheckGuidEmpty(key) ? std::string() : key))));
}

// False means that the record could not be read and nothing is displayed; the form is then of no
// use and ShowTodoEdit() deletes it. For treatAsNew the change stamp is reset before Show(), so
// that all that Show() asks of the presenter is already based on it.
bool TfrmTodoEdit::OpenTask(const std::string& todo_nr, bool treatAsNew) {
    if (!fPresenter.ReadTask(todo_nr)) return false;
    if (treatAsNew) fPresenter.Task.fields.lastchange = 0;
    Show();
    return true;
}

bool TfrmTodoEdit::OpenNew(std::string& todo_nr, const THLTodoNewTask& given) {
    THLTodoNewTask presets = given;
    // A negative format means that the caller gave none, so the one remembered by WriteSettings()
    // is taken, or -1 if nothing is stored. Just 0 to 2 exist, so a stored 7, for example, becomes
    // -1 as well and the choice is left to InitNewTask().
    if (presets.Textformat < 0)
        presets.Textformat = static_cast<int>(HLReadUserParam(S(objectName()), "Textformat", Variant(-1)).AsInteger());
    if (presets.Textformat > 2) presets.Textformat = -1;
    if (!fPresenter.InitNewTask(todo_nr, presets)) return false;
    if (!presets.Client_Nr.empty()) {
        // NoEvents is not set at this point and the controls are still unfilled. Without the
        // blocker the client's signal would run Changed() and copy the empty controls over the
        // record that has just been prepared.
        const QSignalBlocker block(cbClient);
        cbClient->Setclient_nr(presets.Client_Nr);
    }
    Show();
    edSubject->setFocus();
    return true;
}

// The record into the controls, then what shows by rights and kind, then the state.
void TfrmTodoEdit::Show() {
    // From here until the flag is reset near the end the signals of the controls are ignored. The
    // flag is reset by hand, so a return added in between would leave the dialog deaf to input.
    NoEvents = true;
    FillCombos();
    const THLTodoControls c = fPresenter.DisplayData();
    edSubject->setText(Q(c.Subject));
    Split(c.DateCreated, edDateCreated, edDateCreatedTime);
    Split(c.DateStart, edToBeDoneFrom, edToBeDoneFromTime);
    Split(c.DateDue, edToBeDoneTill, edToBeDoneTillTime);
    Split(c.DateDone, edDateDone, edDateDoneTime);
    edProgress->setValue(c.Progress);
    edTodoNumber->setText(c.Todonumber > 0 ? QString::number(c.Todonumber) : QString());
    edMinutesEstimated->SetMinutesTotal(c.MinutesEstimated);
    edMinutesNeeded->SetMinutesTotal(c.MinutesNeeded);
    cbTaskstate->setCurrentIndex(std::max(0, cbTaskstate->findData(c.Taskstate)));
    SelectData(cbCategory, c.Todocategory_Nr);
    SelectData(cbTodogroup, c.Todogroup_Nr);
    cbPriority->setCurrentIndex(c.Priority);
    cbTextformat->setCurrentIndex(c.Textformat);
    cbTaskStateComment->setCurrentText(Q(c.Taskstatecomment));
    cbProject->Setproject_nr(c.Project_Nr);
    cbSender->Setuser_nr(c.Creator_Nr);
    cbUser->Setuser_nr(c.User_Nr);
    // An empty client leaves the picker as it is, so a client that OpenNew() preset survives even
    // if the display data names none.
    if (!c.Client_Nr.empty()) cbClient->Setclient_nr(c.Client_Nr);
    // Follows the setting of both project and client, so the project picker's filter matches the
    // values now shown.
    ProjectClientFilter();
    for (int n = 0; n < 5; ++n) edUserdefined[n]->setText(Q(c.Userdefined[static_cast<std::size_t>(n)]));
    fEditor->SetTextformat(c.Textformat < 0 ? 2 : c.Textformat);
    fEditor->SetText(c.Text);
    // Kept in a field because Displaystatus() needs TaskLines later on, when no Show() runs. It
    // has to be assigned before the call of Displaystatus() at the end.
    fShown = fPresenter.Shown(OutlookModule());
    HelpTopic = fShown.TaskLines ? "todo_edit.htm" : "todo_template.htm";
    pc->setTabVisible(pc->indexOf(tsNotes), fShown.PageNotes);
    pc->setTabVisible(pc->indexOf(tsAttachments), fShown.PageAttachments);
    pc->setTabVisible(pc->indexOf(tsTimes), fShown.PageTimes);
    // The e-mail page shows the task's attached message file; hidden while active, the first page shows.
    fEmailDocument_Nr =
        HLTodoDialogEmailDocument(fEnv.C(), fPresenter.Task.fields.todo_nr, fPresenter.Task.fields.attachmentcount);
    pc->setTabVisible(pc->indexOf(tsEmailText), !fEmailDocument_Nr.empty());
    if (fEmailDocument_Nr.empty() && pc->currentWidget() == tsEmailText) pc->setCurrentIndex(0);
    // The handler for page changes returns early while NoEvents is set, so the page now in front
    // has to be loaded here; the same holds for the lists further down.
    if (pc->currentWidget() == tsEmailText) ShowEmailPreview();
    BindReminders();
    // the barcode is for the users who scan them
    const TConfiguration* settings = fEnv.Context ? fEnv.Context->Settings.User : nullptr;
    btnShowBarcode->setVisible(settings && settings->UseBarcodeScanner);
    const THLTaskData& f = fPresenter.Task.fields;
    QWidget* page = pc->currentWidget();
    // A list is read when the record counts entries, when it was made before and could show the
    // previous task's rows, or when its page is in front. A task without notes opened on the text
    // page therefore creates no note list.
    if (fShown.PageNotes && (f.notecount > 0 || fNotes || page == tsNotes)) ReadNotes();
    if (fShown.PageAttachments && (f.attachmentcount > 0 || fDocuments || page == tsAttachments)) ReadDocuments();
    if (fShown.PageTimes && (f.MinutesNeeded > 0 || fTimes || page == tsTimes)) ReadTimes();
    PageCaptions();
    btnSaveAndNew->setVisible(fShown.SaveAndNew);
    btnSendToOutlook->setVisible(fShown.SendToOutlook);
    btnPrint->setVisible(fShown.Print);
    btnStartTodo->setVisible(fShown.StartTodo);
    // "Aufgabenkategorien verwalten" would open the program's category window, which it has not: hidden for all
    btnEditCategory->setVisible(false);
    chkbxAddNoteOnStateChange->setVisible(fShown.AddNoteOnStateChange);
    tsdialogs::SetRowVisible(paUser, fShown.UserLine);
    // The number edit shares a wrapper with its barcode button, so the row is addressed through
    // the wrapper. Dates, project, state and number disappear together when the record is a
    // template.
    for (QWidget* w : {paDates, static_cast<QWidget*>(cbProject), paState, edTodoNumber->parentWidget()})
        tsdialogs::SetRowVisible(w, fShown.TaskLines);
    tsdialogs::SetRowVisible(paTodogroup, fShown.TodoGroupLine);
    NoEvents = false;
    // Comes last because it reads the controls filled above, such as the project and the two
    // dates, and depends on fShown.
    Displaystatus();
}

// Reads the controls back, the reverse of Show(). A field added to one of the two has to be added
// to the other, or Changed() hands the presenter a default value in its place.
THLTodoControls TfrmTodoEdit::Controls() const {
    THLTodoControls c;
    c.Subject = S(edSubject->text());
    c.Project_Nr = cbProject->project_nr();
    c.User_Nr = cbUser->user_nr();
    c.Client_Nr = cbClient->client_nr();
    c.Todocategory_Nr = S(cbCategory->currentData().toString());
    c.Todogroup_Nr = S(cbTodogroup->currentData().toString());
    c.Taskstatecomment = S(cbTaskStateComment->currentText());
    c.Priority = cbPriority->currentIndex();
    c.Textformat = cbTextformat->currentIndex();
    // the stored text stays as it is until it is typed into or its format changes
    const int format = c.Textformat < 0 ? 2 : c.Textformat;
    // With format 1 in the record, format 1 in the box and an unmodified editor, the record's own
    // text is returned and not a newly generated one. Switching the box to 2 makes the formats
    // differ, and the editor then delivers the text in format 2.
    c.Text = fEditor->Modified() || format != fPresenter.Task.fields.textformat ? fEditor->Text(format)
                                                                                : fPresenter.Task.fields.text;
    c.Taskstate = cbTaskstate->currentData().toInt();
    c.Progress = edProgress->value();
    c.DateStart = Combined(edToBeDoneFrom, edToBeDoneFromTime);
    c.DateDue = Combined(edToBeDoneTill, edToBeDoneTillTime);
    c.DateDone = Combined(edDateDone, edDateDoneTime);
    c.MinutesEstimated = edMinutesEstimated->MinutesTotal();
    c.MinutesNeeded = edMinutesNeeded->MinutesTotal();
    c.MinutesNeededEnabled = edMinutesNeeded->isEnabled();
    for (int n = 0; n < 5; ++n) c.Userdefined[static_cast<std::size_t>(n)] = S(edUserdefined[n]->text());
    return c;
}

void TfrmTodoEdit::Changed() {
    // The way from the controls into the record runs through here. During Show() part of the
    // controls still hold the previous values, which would otherwise overwrite the record that is
    // being displayed.
    if (NoEvents) return;
    fPresenter.GetData(Controls());
    Displaystatus();
}

// Collects what the presenter cannot see, asks it for the status and applies the answer to the
// controls. It runs on each key typed in the subject and outside NoEvents, so it should set
// visibility, enabling and captions but no input values: a value set here would come back as a
// change by the user.
void TfrmTodoEdit::Displaystatus() {
    THLTodoDialogInputs in;
    in.ShowToolbar = fShowToolbar;
    in.ClientFilter = fClientFilter;
    in.ProjectPicked = !cbProject->project_nr().empty();
    in.OutlookModule = OutlookModule();
    in.ReminderModified = btnReminderFrom->Core().IsModified() || btnReminderTill->Core().IsModified();
    const THLTodoDialogStatus s = fPresenter.Status(in);
    setWindowTitle(Q(s.Caption));
    dialogheader->SetTitel(Q(s.Caption));
    dialogheader->SetText({Q(fPresenter.Task.fields.subject)});
    lbMessage->setVisible(s.Lock.ProjectMessage);
    lbTemplate->setVisible(s.TemplateLabel);
    // SetValidation() is told whether the field is valid while the status says whether it is
    // invalid, hence the negation.
    tsdialogs::SetValidation(edSubject, !s.SubjectInvalid);
    tsdialogs::SetValidation(cbProject, !s.ProjectInvalid);
    tsdialogs::SetRowVisible(paClient, s.ClientLine);
    lbMinutesEstimated->setVisible(s.EstimateVisible);
    edMinutesEstimated->setVisible(s.EstimateVisible);
    // Two conditions meet: the status may hide the needed time, and a template does not show it at
    // all. The label stands outside the wrapper and has to be switched separately.
    lbMinutesNeeded->setVisible(s.NeededVisible && fShown.TaskLines);
    edMinutesNeeded->parentWidget()->setVisible(s.NeededVisible && fShown.TaskLines);
    edMinutesNeeded->setEnabled(s.NeededEditable);
    btnTimestampsView->setEnabled(s.TimestampsView);
    tsdialogs::SetRowVisible(paDateDone, s.DateDoneLine);
    for (QPushButton* b : {btnOk, btnSave, btnSaveAndNew}) b->setEnabled(s.Save);
    btnPrint->setEnabled(s.Print);
    const THLDesktopServices* services = HLContextServices(fEnv.Context);
    btnStartTodo->setEnabled(s.Start && services && services->StartTask); // without it the button would only save
    btnUndo->setEnabled(s.Reopen);
    btnSendToOutlook->setEnabled(s.SendToOutlook);
    // A reminder needs a day to refer to, so the button stays off while its date edit is empty,
    // even if the status would allow it.
    btnReminderFrom->setEnabled(s.ReminderFrom && edToBeDoneFrom->DateValue() > 0);
    btnReminderTill->setEnabled(s.ReminderTill && edToBeDoneTill->DateValue() > 0);
    // The note list is created on demand, so it may not exist yet when the status changes.
    if (fNotes) fNotes->QuickEntry()->setEnabled(s.QuickNote);
    btnCancel->setText(Q(s.CancelCaption));
    // the lock: the main controls off, subject and text readable, the pages and lists usable
    const bool editable = !s.Lock.ReadOnly;
    for (QWidget* w : std::initializer_list<QWidget*>{
             cbProject, cbClient, cbUser, cbPriority, cbTaskstate, cbTaskStateComment, cbCategory, cbTodogroup,
             edProgress, edMinutesEstimated, edToBeDoneFrom, edToBeDoneFromTime, edToBeDoneTill, edToBeDoneTillTime,
             edDateDone, edDateDoneTime, chkbxAddNoteOnStateChange, btnTodoGroupNew, cbTextformat})
        w->setEnabled(editable);
    edSubject->setReadOnly(!editable);
    fEditor->SetReadOnly(!editable);
    tbEditor->setVisible(s.EditorToolbar);
    tbEditor->ShowState();
    tbEditor->actInsertPicture->setVisible(s.InsertPicture);
    rulerEditor->setVisible(fShowRuler);
    const THLTodoTextSize size = fPresenter.CheckTextSize(fEditor->Length());
    lbLargeText->setText(Q(size.Message));
    lbLargeText->setVisible(!size.Message.empty());
    chkbxTextbaustein->setEnabled(size.PhraseEnabled);
    paTextbaustein->setVisible(size.PhraseVisible);
}

bool TfrmTodoEdit::Save(QPushButton* sender) {
    if (!HLCheckTypedInput(this)) return false; // a typed value that does not read is answered, nothing saved
    Changed();
    // Enter in the due date field or a shortcut can reach the save before editingFinished has run
    // the rule, so it is applied here once more to the values just read.
    fPresenter.DueDateRule();
    // A hidden check box keeps its tick, so visibility is asked as well; otherwise a note would be
    // added for a record whose dialog does not offer that choice.
    fPresenter.AddNoteOnStateChange = chkbxAddNoteOnStateChange->isChecked() && chkbxAddNoteOnStateChange->isVisible();
    // The presenter names the field by a word and knows no widgets; this translates the word into
    // the control. It is set before SaveData() so that it is in place when the save is refused.
    fPresenter.FocusField = [this](const std::string& field) {
        if (field == "subject") edSubject->setFocus();
        if (field == "project") cbProject->setFocus();
    };
    // A false result ends the method with the dialog open and the input kept. Reminders, the mail
    // store, the comment list and the phrase are handled after this line and so happen just for a
    // stored task.
    if (!HLRunReportingFailure([this] { return fPresenter.SaveData(); }, this)) return false;
    WriteReminders();
    const TConfiguration* settings = fEnv.Context ? fEnv.Context->Settings.User : nullptr;
    if (sender == btnSendToOutlook || (settings && settings->TodoSendToOutlookOnSave && OutlookModule())) SendToStore();
    if (!cbTaskStateComment->currentText().trimmed().isEmpty()) cbTaskStateComment->SaveTextToMRU(true);
    // Hidden or disabled boxes may still be ticked, so all three states count. The phrase is taken
    // as plain text, format 2. The tick is removed because the dialog may stay open, and the next
    // save would add the same phrase again.
    if (chkbxTextbaustein->isChecked() && chkbxTextbaustein->isVisible() && chkbxTextbaustein->isEnabled()) {
        tsdialogs::AddTextphrase(fEnv.C(), fEnv.User(), fEditor->Text(2));
        chkbxTextbaustein->setChecked(false);
    }
    // Copies, not references: the branches below replace the presenter's record by reading it
    // again or preparing a new one, and the numbers have to outlast that.
    const std::string todo = fPresenter.Task.fields.todo_nr, project = fPresenter.Task.fields.project_nr;
    if (sender == btnSaveAndNew) {
        // Carries over what tends to be the same in a series of tasks: project, client, category,
        // package, assignee and text format. Subject, text, dates and state are not handed on. The
        // dialog stays open with the next record.
        THLTodoNewTask kept;
        kept.Project_Nr = cbProject->project_nr();
        kept.Client_Nr = cbClient->client_nr();
        kept.Todocategory_Nr = S(cbCategory->currentData().toString());
        kept.Todogroup_Nr = S(cbTodogroup->currentData().toString());
        kept.User_Nr = cbUser->user_nr();
        kept.Textformat = cbTextformat->currentIndex();
        fPresenter.PrepareNextNewTask(kept);
        Show();
        edSubject->setFocus();
        return true;
    }
    if (sender == btnSave || sender == btnSendToOutlook) {
        // The stored record is read again, so the dialog goes on with what the database holds
        // after the save.
        fPresenter.ReadTask(todo);
        Show();
        return true;
    }
    // Runs before the dialog is closed, as the service gets this form as its parent. After the
    // start the method goes on to the closing below, just as for OK.
    if (sender == btnStartTodo)
        if (const THLDesktopServices* services = HLContextServices(fEnv.Context); services && services->StartTask)
            (*services->StartTask)(this, project, todo, std::string(), false);
    // Calls the base class by name, because the own accept() leads back into Save() and the two
    // would call each other without end.
    TfrmHLBaseDialog::accept();
    return true;
}

void TfrmTodoEdit::accept() {
    // The result is not needed: after success Save() has already closed the dialog through the
    // base class, and after a failure the dialog has to stay open.
    Save(btnOk);
}

void TfrmTodoEdit::ShowEmailPreview() {
    try {
        paEmailPreview->SetDocument_Nr(fEmailDocument_Nr, &fEnv.C());
    } catch (const std::exception&) {
        // the page stays empty; the database core has told the user
    }
}

void TfrmTodoEdit::ReadSettings() {
    const std::string section = S(objectName());
    TfrmHLBaseDialog::ReadSettings();
    // The sizes have a lower bound of 875 by 450, so a stored width of 600 becomes 875. With
    // nothing stored, the current size is the default and remains.
    resize(std::max(875, static_cast<int>(HLReadUserParam(section, "width", Variant(width())).AsInteger())),
           std::max(450, static_cast<int>(HLReadUserParam(section, "height", Variant(height())).AsInteger())));
    chkbxAddNoteOnStateChange->setChecked(
        HLReadUserParam(section, "chkbxAddNoteOnStateChange", Variant(true)).AsBoolean());
    fClientFilter = HLReadUserParam(section, "ClientfilterActive", Variant(fClientFilter)).AsBoolean();
    fShowToolbar = HLReadUserParam(section, "ShowToolbar", Variant(fShowToolbar)).AsBoolean();
    fShowRuler = HLReadUserParam(section, "ShowRuler", Variant(fShowRuler)).AsBoolean();
    miClientfilter->setChecked(fClientFilter);
    const int page =
        static_cast<int>(HLReadUserParam(section, "pc.ActivePageIndex", Variant(pc->currentIndex())).AsInteger());
    // A stored index is used when such a page exists and is visible now; otherwise the text page
    // opens. Index 5, the e-mail page, thus falls back to 0 for a task without an attached
    // message.
    pc->setCurrentIndex(page >= 0 && page < pc->count() && pc->isTabVisible(page) ? page : 0);
    // Without a task there is nothing to apply the switches to yet, and the later Show() does it.
    // With a task already open, filter and status have to be brought in line with the values just
    // read.
    if (!fPresenter.Task.fields.todo_nr.empty()) {
        ProjectClientFilter();
        Displaystatus();
    }
}

// The client filter is missing here because its menu entry writes it at once. The text format is
// not read back by ReadSettings() but by OpenNew(), as a preset for new tasks.
void TfrmTodoEdit::WriteSettings() {
    const std::string section = S(objectName());
    HLWriteUserParam(section, "width", Variant(width()));
    HLWriteUserParam(section, "height", Variant(height()));
    HLWriteUserParam(section, "chkbxAddNoteOnStateChange", Variant(chkbxAddNoteOnStateChange->isChecked()));
    HLWriteUserParam(section, "pc.ActivePageIndex", Variant(pc->currentIndex()));
    HLWriteUserParam(section, "Textformat", Variant(cbTextformat->currentIndex()));
    HLWriteUserParam(section, "ShowToolbar", Variant(fShowToolbar));
    HLWriteUserParam(section, "ShowRuler", Variant(fShowRuler));
    TfrmHLBaseDialog::WriteSettings();
}

// A modeless task dialog keeps its buttons too.
void TfrmTodoEdit::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        TfrmHLBaseDialog::showEvent(event);
        // Stands after the base class's handler so that this setting is the one that remains.
        paButtons->setVisible(true);
    });
}

// Ctrl+Enter, Shift+Enter, Ctrl+S and F1: nothing on key down (Ctrl+Enter no line in the text), the button on key up.
bool TfrmTodoEdit::KeyAction(QKeyEvent* event, bool run) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The modifiers are compared as a whole: Ctrl+Shift+Enter matches neither of the two Enter
    // cases, and Enter without a modifier is not taken either. F1 is accepted with any modifiers.
    const Qt::KeyboardModifiers m = event->modifiers();
    QPushButton* button = nullptr;
    if (event->key() == Qt::Key_F1)
        button = btnHelp;
    else if (enter && m == Qt::ShiftModifier)
        button = btnSaveAndNew;
    else if (enter && m == Qt::ControlModifier)
        button = btnOk;
    else if (event->key() == Qt::Key_S && m == Qt::ControlModifier)
        button = btnSave;
    if (!button) return false;
    if (run && button != btnHelp) Changed(); // a value still being typed (the estimate) is a change before the save
    // Changed() above has refreshed the buttons, so their state fits the latest input. The key
    // counts as handled even if the button is hidden or disabled, so that it does not reach the
    // control as ordinary input.
    if (run && button->isVisible() && button->isEnabled()) button->click();
    return true;
}

void TfrmTodoEdit::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        // Handles keys that arrive at the dialog itself; those going to a filtered control are
        // caught earlier in eventFilter().
        if (KeyAction(event, false)) return event->accept();
        TfrmHLBaseDialog::keyPressEvent(event);
    });
}

void TfrmTodoEdit::keyReleaseEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        if (KeyAction(event, true)) return event->accept();
        TfrmHLBaseDialog::keyReleaseEvent(event);
    });
}

// The controls give the dialog's keys to the dialog (the editor takes no line for Ctrl+Enter).
bool TfrmTodoEdit::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            // True stops the event at the control, so it does not travel on to keyReleaseEvent()
            // and the button is not clicked twice. Press and release are both held back, but only
            // the release runs the button.
            if (KeyAction(key, event->type() == QEvent::KeyRelease)) return true;
        }
        return TfrmHLBaseDialog::eventFilter(watched, event);
    });
}

bool ShowTodoEdit(QWidget* owner, std::string& todo_nr, const THLTodoNewTask& presets, bool forceModal, bool treatAsNew,
                  THLTodoDialogEnv env) {
    auto* form = new TfrmTodoEdit(owner, env);
    const bool ok = todo_nr.empty() ? form->OpenNew(todo_nr, presets) : form->OpenTask(todo_nr, treatAsNew);
    if (!ok) {
        delete form;
        return false;
    }
    if (THLTodoEditPresenter::Modal(UseModalDialogs(env.Context.get()), form->Presenter().IsNewTask, forceModal,
                                    presets.IsTemplate)) {
        // True stands for a dialog closed through accept(). If the task was stored with
        // "Übernehmen" and the dialog then left in another way, the result is false although the
        // task has been saved.
        const bool accepted = form->exec() == QDialog::Accepted;
        delete form;
        return accepted;
    }
    // Nobody keeps a pointer to a modeless form, so it has to delete itself. The return value
    // false says nothing about saving here, as the function returns while the dialog is still
    // open.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return false;
}

bool EditTodoModal(QWidget* owner, const std::string& todo_nr, bool treatAsNew, THLTodoDialogEnv env) {
    // ShowTodoEdit() wants a string it may change, so it gets a copy and the caller's number stays
    // untouched. Modality is forced because the return value is meaningful just for a modal
    // dialog. An empty number would open a new task.
    std::string nr = todo_nr;
    return ShowTodoEdit(owner, nr, THLTodoNewTask(), true, treatAsNew, std::move(env));
}

void HLTodoConnectTaskDialog(THLTodoListCommands& commands, QWidget* owner, THLTodoDialogEnv env) {
    // The previous handler is copied into before while the new one is built, so the commands not
    // dealt with here still reach it; one has to be set beforehand. commands and owner are
    // captured without ownership and have to live as long as the handler may be called.
    commands.RunOther = [&commands, owner, env, before = commands.RunOther](THLTodoCommandCall& call) {
        if (call.Command == pmctNew || call.Command == pmctNewTemplate) {
            std::string nr;
            // The empty number makes this a new task, with presets taken from the list at the
            // moment of the call. The result is not used: the command counts as handled whether
            // the user saves or not.
            ShowTodoEdit(owner, nr, commands.NewTaskPresets(call.Command == pmctNewTemplate), false, false, env);
            return true;
        }
        // Printing and editing need a task; without a number both fall through to the previous
        // handler.
        if (call.Command == pmctPrintTodo && !call.Todo_Nr.empty()) {
            PrintTodo(owner, call.Todo_Nr, env);
            return true;
        }
        if (call.Command == pmctEdit && !call.Todo_Nr.empty()) {
            std::string nr = call.Todo_Nr;
            ShowTodoEdit(owner, nr, THLTodoNewTask(), false, false, env);
            return true;
        }
        return before(call);
    };
}

} // namespace hl
