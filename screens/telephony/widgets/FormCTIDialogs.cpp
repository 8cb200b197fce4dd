/*
 * Puts three windows on the telephony core: the dialog for outgoing calls, the box that offers
 * actions for a call, and the viewer of the event log. The windows decide little themselves: input
 * goes to a presenter object held as a member, and the window then paints what that object
 * reports. The call dialog and the viewer also poll twice a second while they are visible, because
 * the state of a call changes without any input. Their timers start in showEvent and stop in
 * hideEvent. The core is passed in by reference and has to outlive the windows.
 */
#include "screens/telephony/widgets/FormCTIDialogs.h"

#include "core/qdHLDialogsExt.h"
#include "model/HLItemChanged.h"
#include "ui/components/qdHint.h"
#include "ui/components/qdPanels.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <fstream>

namespace hl {

namespace {

// Texts of the core are UTF-8, which is what fromStdString expects, so umlauts survive.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The parent owns the button. Both texts are read as UTF-8 because the hints contain umlauts.
QToolButton* Tool(QWidget* parent, const char* text, const char* hint) {
    auto* b = new QToolButton(parent);
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    return b;
}

// Enter in the number box presses the dialog's OK button.
class TEnterFilter : public QObject {
public:
    TEnterFilter(QObject* parent, QPushButton* ok) : QObject(parent), fOk(ok) {}
    // Returning true swallows the key, so the dialog does not handle the same Enter a second time.
    // While OK is disabled the key passes on untouched.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && fOk->isEnabled()) {
                fOk->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Not owned. Button and filter both belong to the dialog.
    QPushButton* fOk;
};

} // namespace

// --- the outgoing-call dialog --------------------------------------------------------------------------------------

TfrmCTIMakeCall::TfrmCTIMakeCall(THLCTI& cti, THLADConnection& connection, bool predialZero, bool closeWhenConnected,
                                 QWidget* owner)
    : TfrmHLBaseDialog(owner), fCti(cti), fPresenter(cti, connection, predialZero, closeWhenConnected) {
    setObjectName("frmCTIMakeCall");
    setWindowTitle("Anruf vornehmen");
    dialogheader->SetTitel("Anruf vornehmen");
    dialogheader->SetText({QString::fromUtf8("Wählen Sie Kunde, Kontakt und Rufnummer und beginnen Sie den Anruf.")});
    btnOk->setText("&Anruf beginnen");
    btnCancel->setText("Schliessen");
    btnDropCall = new QPushButton("Anruf &beenden", paButtons);
    // Places the button in front of the others. If the button panel had another kind of layout,
    // the button would stay a child of the panel without a place in it.
    if (auto* buttons = qobject_cast<QBoxLayout*>(paButtons->layout())) buttons->insertWidget(0, btnDropCall);
    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);

    gbKeypad = new QGroupBox(QString::fromUtf8("Wählblock"), paMain);
    auto* keys = new QGridLayout(gbKeypad);
    const char* const kKeys[] = {"1",     "2 ABC", "3 DEF", "4 GHI", "5 JKL", "6 MNO",
                                 "7 PRS", "8 TUV", "9 WXY", "*",     "0",     "#"};
    for (int i = 0; i < 12; ++i) {
        auto* key = new QPushButton(kKeys[i], gbKeypad);
        key->setObjectName(QString("btnKey%1").arg(i));
        // The first character of the caption is the tone to send: "2 ABC" sends 2. It is copied
        // into the handler, since the loop variable is gone by the time of a click.
        const char digit = kKeys[i][0];
        HLConnect(key, &QPushButton::clicked, this, [this, digit] {
            fPresenter.SendKey(digit);
            Displaystatus();
        });
        // Three keys to a row: index 10, the zero, lands in row 3, column 1, between star and
        // hash.
        keys->addWidget(key, i / 3, i % 3);
    }
    gbKeypad->hide();
    main->addWidget(gbKeypad);

    gbCallState = new QGroupBox("Anrufstatus", paMain);
    auto* state = new QGridLayout(gbCallState);
    edCallstate = new TqdElidedLineEdit(gbCallState); // a long state is cut with "..." and shown whole as the hint
    edCallstate->setReadOnly(true);
    btnCallMonitor = Tool(gbCallState, "...", "CTI-Logger öffnen");
    chkbxCTICloseWhenConnected = new QCheckBox("Fenster schliessen wenn verbunden", gbCallState);
    // Set before the toggled signal is connected further down, so the preset is not written back
    // as if the user had clicked. The same goes for the predial box.
    chkbxCTICloseWhenConnected->setChecked(fPresenter.FCloseWhenConnected);
    state->addWidget(edCallstate, 0, 0);
    state->addWidget(btnCallMonitor, 0, 1);
    state->addWidget(chkbxCTICloseWhenConnected, 1, 0, 1, 2);
    main->addWidget(gbCallState);

    gbPhonenumber = new QGroupBox(QString::fromUtf8("Zu wählende Telefonnummer"), paMain);
    auto* number = new QGridLayout(gbPhonenumber);
    edClient = new TqdElidedLineEdit(gbPhonenumber);
    edClient->setReadOnly(true);
    edClient->setPlaceholderText("Kunde / Nr.");
    btnClientEdit = Tool(gbPhonenumber, "...", "Kunde öffnen");
    cbContact = new QComboBox(gbPhonenumber);
    btnContactEdit = Tool(gbPhonenumber, "...", "Kontakt öffnen");
    cbPhonenumber = new QComboBox(gbPhonenumber);
    cbPhonenumber->setEditable(true);
    cbPhonenumber->lineEdit()->setPlaceholderText(QString::fromUtf8("Rufnummer wählen "));
    // Key events can arrive at the combo box or at the edit field inside it, so each gets a
    // filter.
    cbPhonenumber->installEventFilter(new TEnterFilter(this, btnOk));
    cbPhonenumber->lineEdit()->installEventFilter(new TEnterFilter(this, btnOk));
    btnShowKeypad = Tool(gbPhonenumber, "#", "Wählblock öffnen");
    btnShowKeypad->setCheckable(true);
    chkbxCTIPredialZero = new QCheckBox(QString::fromUtf8("\"0\" vorwählen"), gbPhonenumber);
    chkbxCTIPredialZero->setChecked(fPresenter.FPredialZero);
    auto label = [&](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), gbPhonenumber);
        // The buddy makes the letter marked with & in the label move the focus to its field.
        l->setBuddy(buddy);
        return l;
    };
    number->addWidget(label("&Kunde:", edClient), 0, 0);
    number->addWidget(edClient, 0, 1);
    number->addWidget(btnClientEdit, 0, 2);
    number->addWidget(label("Kon&takt:", cbContact), 1, 0);
    number->addWidget(cbContact, 1, 1);
    number->addWidget(btnContactEdit, 1, 2);
    number->addWidget(label("Ruf&nummer:", cbPhonenumber), 2, 0);
    number->addWidget(cbPhonenumber, 2, 1);
    number->addWidget(btnShowKeypad, 2, 2);
    number->addWidget(chkbxCTIPredialZero, 3, 1);
    number->setColumnStretch(1, 1);
    main->addWidget(gbPhonenumber);
    setMinimumWidth(440);

    timerCheck = new QTimer(this);
    timerCheck->setInterval(500);
    TimerAutoDial = new QTimer(this);
    TimerAutoDial->setInterval(100);
    // Fires once per start: automatic dialling is tried a single time after the window is shown
    // and is not repeated by the timer.
    TimerAutoDial->setSingleShot(true);
    HLConnect(timerCheck, &QTimer::timeout, this, [this] {
        // Stopped for the length of the check, so no second tick can enter it if the check runs an
        // event loop of its own.
        timerCheck->stop();
        Check();
        // Check may have closed the dialog. Starting the timer again without asking would keep it
        // polling behind a hidden window.
        if (isVisible()) timerCheck->start();
    });
    HLConnect(TimerAutoDial, &QTimer::timeout, this, [this] {
        if (fPresenter.AutoDial()) Displaystatus();
    });
    HLConnect(cbContact, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Filling the list raises this signal as well, and index -1 means no contact is selected.
        // Neither is a choice by the user.
        if (NoEvents || index < 0) return;
        fPresenter.SetContact(cbContact->itemData(index).toString().toStdString());
        // The numbers offered depend on the contact, so they are read again from the presenter
        // right after it learns of the change.
        FillNumbers();
        Displaystatus();
    });
    // Fires for typing as well as for picking an entry, so the presenter holds the number as it
    // stands in the field and Dial needs no parameter.
    HLConnect(cbPhonenumber, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (NoEvents) return;
        fPresenter.SetNumber(text.toStdString());
        Displaystatus();
    });
    HLConnect(btnCallMonitor, &QToolButton::clicked, this, [this] { ShowLogger(); });
    // the client's and the contact's dialogs through the program's openers by record type
    HLConnect(btnClientEdit, &QToolButton::clicked, this, [this] {
        // Without a client there is nothing to open, so no request is sent out.
        if (!fPresenter.ClientNr().empty()) HLItemChanged(hlitClient, hlicsOpenDialogEdit, fPresenter.ClientNr());
    });
    HLConnect(btnContactEdit, &QToolButton::clicked, this, [this] {
        if (!fPresenter.ContactNr().empty()) HLItemChanged(hlitContact, hlicsOpenDialogEdit, fPresenter.ContactNr());
    });
    HLConnect(btnShowKeypad, &QToolButton::toggled, this, [this](bool down) {
        gbKeypad->setVisible(down);
        Displaystatus();
        // The window grows or shrinks with the keypad. This has to follow the change of visibility
        // to measure the new content.
        adjustSize();
    });
    HLConnect(btnDropCall, &QPushButton::clicked, this, [this] {
        fPresenter.DropCall();
        Displaystatus();
    });
    // Both check boxes write straight into the presenter, so a change counts for the next check or
    // call without a separate step to apply it.
    HLConnect(chkbxCTICloseWhenConnected, &QCheckBox::toggled, this,
              [this](bool on) { fPresenter.FCloseWhenConnected = on; });
    HLConnect(chkbxCTIPredialZero, &QCheckBox::toggled, this, [this](bool on) { fPresenter.FPredialZero = on; });
}

// Carries the presenter's client, contact and number into the fields, which the constructor leaves
// empty. The presenter names the field to focus as a text, and anything other than "contact" or
// "number" falls back to the client field.
void TfrmCTIMakeCall::ShowPresets() {
    edClient->setText(Q(fPresenter.ClientText()));
    FillContacts();
    FillNumbers();
    const std::string& focus = fPresenter.Focus();
    QWidget* first = focus == "contact"  ? static_cast<QWidget*>(cbContact)
                     : focus == "number" ? static_cast<QWidget*>(cbPhonenumber)
                                         : static_cast<QWidget*>(edClient);
    first->setFocus();
    adjustSize();
    Displaystatus();
}

// Rebuilds the list under NoEvents. Clearing and adding change the current index, and without the
// flag each change would be taken for a new contact and overwrite the presenter's choice.
void TfrmCTIMakeCall::FillContacts() {
    NoEvents = true;
    cbContact->clear();
    int current = -1;
    for (const THLCTIContactChoice& c : fPresenter.Contacts()) {
        // The count before adding is the index the new row will get: with two rows present the
        // third one has index 2.
        if (c.ContactNr == fPresenter.ContactNr()) current = cbContact->count();
        cbContact->addItem(Q(c.Text), Q(c.ContactNr));
    }
    // Needed even for -1, because a combo box selects its first entry by itself when it is filled.
    // With -1 no contact shows as chosen.
    cbContact->setCurrentIndex(current);
    NoEvents = false;
}

void TfrmCTIMakeCall::FillNumbers() {
    NoEvents = true;
    cbPhonenumber->clear();
    for (const std::string& n : fPresenter.Numbers()) cbPhonenumber->addItem(Q(n));
    // Comes after the entries, since adding the first one puts its text into the field. The
    // presenter's number may be typed by hand and need not be in the list.
    cbPhonenumber->setEditText(Q(fPresenter.Number()));
    NoEvents = false;
}

// Runs with each tick. The presenter says whether the window should close, and the state is
// painted before that so the last change is still shown.
void TfrmCTIMakeCall::Check() {
    const bool close = fPresenter.Check();
    Displaystatus();
    if (close) reject();
}

// Takes the state of all buttons from one status value, so they fit together. Handlers that change
// the presenter call this afterwards, otherwise the buttons would lag until the next tick.
void TfrmCTIMakeCall::Displaystatus() {
    const THLCTIMakeCallStatus s = fPresenter.Status();
    btnClientEdit->setEnabled(s.ClientEditEnabled);
    btnContactEdit->setEnabled(s.ContactEditEnabled);
    cbContact->setEnabled(s.ContactEnabled);
    btnOk->setEnabled(s.OkEnabled);
    btnShowKeypad->setEnabled(s.KeypadEnabled);
    btnDropCall->setEnabled(s.DropEnabled);
    btnShowKeypad->setVisible(s.KeypadVisible);
    const QString state = Q(fPresenter.CallState());
    edCallstate->setText(state);
    // Setting a text leaves the cursor at its end. Moving it to the start shows the beginning of a
    // long state.
    edCallstate->setCursorPosition(0);
    edCallstate->setToolTip(state);
    gbCallState->setToolTip(state);
}

// Replaces the usual effect of OK: it dials and leaves out the base method, so the dialog stays
// open to show the call, send digits and hang up. It closes through reject, by the button or from
// Check.
void TfrmCTIMakeCall::accept() {
    fPresenter.Dial();
    Displaystatus();
}

void TfrmCTIMakeCall::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        TfrmHLBaseDialog::showEvent(event);
        timerCheck->start();
        // Dialling is left to the short timer, so this handler finishes before the call is made.
        if (fPresenter.AutoDialDue()) TimerAutoDial->start();
        Displaystatus();
    });
}

// The presenter is closed before the base class handles the event, and the timer is stopped so
// that no tick reaches a closed presenter.
void TfrmCTIMakeCall::hideEvent(QHideEvent* event) {
    HLGuardHandler([&] {
        fPresenter.Close();
        timerCheck->stop();
        TfrmHLBaseDialog::hideEvent(event);
    });
}

// --- the call box --------------------------------------------------------------------------------------------------

TfrmCTIDialogBox::TfrmCTIDialogBox(THLCTI& cti, const THLPhoneCall& call, const THLUserContext& user, bool developer,
                                   QWidget* owner)
    : TfrmHLBaseDialog(owner), fBox(cti, call, user, developer) {
    // The texts and visible choices are read from fBox once, here. Nothing refreshes them later,
    // so the box shows the call as it was when the box was built.
    setObjectName("frmCTIDialogBox");
    setWindowTitle("Telefonie");
    dialogheader->SetTitel(Q(fBox.FTitle));
    dialogheader->SetText({QString::fromUtf8("Was wollen Sie mit dem Anruf tun?")});
    // There is no OK because a click on a row is the answer. Only the cancel button remains.
    btnOk->hide();
    btnCancel->setText("Abbruch");
    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);

    gbMemo = new QGroupBox("Anrufinfo", paMain);
    auto* memo = new QGridLayout(gbMemo);
    paProject = new QWidget(gbMemo);
    auto* project = new QHBoxLayout(paProject);
    project->setContentsMargins(0, 0, 0, 0);
    project->addWidget(new QLabel("Projekt:", paProject));
    lbProject = new QLabel(Q(fBox.FProjectText), paProject);
    lbProject->setToolTip(lbProject->text());
    project->addWidget(lbProject, 1);
    paProject->setVisible(fBox.FProjectVisible);
    // The core ends lines with carriage return and line feed, and the label needs just the line
    // feed.
    lbLabelCall = new QLabel(Q(fBox.FLabelCall).replace("\r\n", "\n"), gbMemo);
    lbContactname = new QLabel(Q(fBox.FContactText), gbMemo);
    lbContactname->setToolTip(lbContactname->text());
    QFont bold = lbContactname->font();
    bold.setBold(true);
    lbContactname->setFont(bold);
    lbContactname->setWordWrap(true);
    lbCall = new QLabel(Q(fBox.FCall), gbMemo);
    lbLabelUser = new QLabel(Q(fBox.FLabelUser), gbMemo);
    lbUser = new QLabel(Q(fBox.FUser), gbMemo);
    memo->addWidget(paProject, 0, 0, 1, 2);
    // Spans rows 1 and 2, so a caption of two lines stands beside the contact's name and the
    // call's text.
    memo->addWidget(lbLabelCall, 1, 0, 2, 1, Qt::AlignTop);
    memo->addWidget(lbContactname, 1, 1);
    memo->addWidget(lbCall, 2, 1);
    memo->addWidget(lbLabelUser, 3, 0);
    memo->addWidget(lbUser, 3, 1);
    memo->setColumnStretch(1, 1);
    main->addWidget(gbMemo);

    // Builds one group with its list and stores both in the members passed by reference. Rows that
    // do not apply are hidden, not left out, so the tables below list every choice with its
    // condition.
    auto list = [&](QGroupBox*& group, QListWidget*& items,
                    std::initializer_list<std::tuple<const char*, THLCTICallBox::TItem, bool>> rows) {
        group = new QGroupBox("Was wollen Sie tun?", paMain);
        auto* l = new QVBoxLayout(group);
        items = new QListWidget(group);
        for (const auto& [text, item, visible] : rows) {
            auto* row = new QListWidgetItem(QString::fromUtf8(text), items);
            // The action travels with the row, so a click finds it whatever the position of the
            // row or the number of hidden ones.
            row->setData(Qt::UserRole, static_cast<int>(item));
            row->setHidden(!visible);
            // Jumping to the client can be shown and yet be unavailable. In that case the row
            // stays in the list but is greyed out.
            if (item == THLCTICallBox::GotoClient && !fBox.FGotoClientEnabled)
                row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
        }
        // Room for six rows, the length of the list for known callers, plus a little for the
        // frame. The shorter list gets the same height.
        items->setMinimumHeight(items->sizeHintForRow(0) * 6 + 8);
        HLConnect(items, &QListWidget::itemClicked, this, [this](QListWidgetItem* row) {
            Run(static_cast<THLCTICallBox::TItem>(row->data(Qt::UserRole).toInt()));
        });
        l->addWidget(items);
        main->addWidget(group);
    };
    list(gbActions_Incoming_unknown, lstUnknown,
         {{"Schnellstartprojekt starten", THLCTICallBox::QuickStart, fBox.FQuickStartVisible},
          {"Neuen Ansprechpartner anlegen", THLCTICallBox::AddContact, true},
          {"Neuen Kunden, Ansprechpartner und Telefonprojekt anlegen", THLCTICallBox::AddClientContactAndProject,
           true}});
    list(gbActions_Incoming_Known, lstKnown,
         {{"Schnellstartprojekt starten", THLCTICallBox::QuickStart, fBox.FQuickStartVisible},
          {"Kundenprojekt starten", THLCTICallBox::ClientProject, fBox.FClientProjectVisible},
          {"Kunde öffnen", THLCTICallBox::OpenClient, fBox.FOpenClientVisible},
          {"Kunde in der Kundenverwaltung anspringen", THLCTICallBox::GotoClient, fBox.FGotoClientVisible},
          {"Kundennotiz anlegen", THLCTICallBox::AddNote, fBox.FAddNoteVisible},
          {"Telefonnummer in der Kundenverwaltung filtern", THLCTICallBox::PhoneFilter, fBox.FPhoneFilterVisible}});
    // Both lists exist in any case, and the flags of fBox decide which of them is seen.
    gbActions_Incoming_unknown->setVisible(fBox.FUnknownVisible);
    gbActions_Incoming_Known->setVisible(fBox.FKnownVisible);
    lbContactname->setVisible(!fBox.FContactText.empty());
    setMinimumWidth(460);
    adjustSize();
}

// The box closes only if the action reports success. Otherwise it stays open, and the user can
// pick another row or cancel.
void TfrmCTIDialogBox::Run(THLCTICallBox::TItem item) {
    if (fBox.Execute(item)) accept();
}

// Asks the program to open the contact by its type and id, the same way as the edit buttons of the
// call dialog.
void TfrmDebugCTViewer::OpenContactDialog(const std::string& contactNr) {
    HLItemChanged(hlitContact, hlicsOpenDialogEdit, contactNr);
}

std::optional<std::string> TfrmDebugCTViewer::AskFileNameInDialog() {
    const QString file = QFileDialog::getSaveFileName(this, "Logfile speichern", QString(), "CTI-Log (*.log)");
    // The dialog returns an empty name when it is cancelled. This is passed on as no value, so the
    // caller does not try to write a file without a name.
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
}

TfrmDebugCTViewer::TfrmDebugCTViewer(THLCTI& cti, QWidget* owner) : TfrmHLBase(owner), fLogger(cti) {
    setObjectName("frmDebugCTViewer");
    setWindowTitle("CTI-Logger");
    // A tool window that is not modal, so the program can be used while events run through the
    // log.
    setWindowFlags(Qt::Tool);
    setModal(false);
    setMinimumSize(200, 200);
    resize(640, 420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tb = new QToolBar(this);
    tb->setObjectName("tb");
    btnClear = tb->addAction("Clear");
    btnSave = tb->addAction("Save");
    tb->addSeparator();
    btnRestart = tb->addAction("Restart");
    tb->addSeparator();
    btnFindByNumber = tb->addAction("Check &phone number");
    btnFindByNumber->setShortcut(QKeySequence("Ctrl+F"));
    // The shortcut works wherever the focus is inside this window, the text field included.
    btnFindByNumber->setShortcutContext(Qt::WindowShortcut);
    layout->addWidget(tb);
    mem = new QPlainTextEdit(this);
    mem->setObjectName("mem");
    mem->setReadOnly(true);
    mem->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The logger may have collected entries already. They are loaded as a whole here, and later
    // ones are appended singly by OnEntry.
    mem->setPlainText(HLQ(fLogger.Text()));
    layout->addWidget(mem, 1);
    sbStatus = new QStatusBar(this);
    sbStatus->setObjectName("sbStatus");
    layout->addWidget(sbStatus);
    TimerCalls = new QTimer(this);
    TimerCalls->setInterval(500);
    fLogger.OnEntry = [this](const std::string& entry) {
        // Text is inserted at the cursor, which the user may have moved to read or select. Without
        // this step a new entry would land in the middle of the log.
        mem->moveCursor(QTextCursor::End);
        mem->insertPlainText(HLQ(entry));
        mem->verticalScrollBar()->setValue(mem->verticalScrollBar()->maximum());
    };
    HLConnect(btnClear, &QAction::triggered, this, [this] {
        // Logger and text field each hold a copy of the log, so both have to be emptied to stay
        // equal.
        fLogger.Clear();
        mem->clear();
    });
    HLConnect(btnSave, &QAction::triggered, this, [this] {
        if (const std::optional<std::string> file = AskFileName()) SaveTo(*file);
    });
    HLConnect(btnRestart, &QAction::triggered, this, [this] {
        fLogger.Restart();
        // Shows the name of the line at once instead of with the next tick.
        RefreshLine();
    });
    HLConnect(btnFindByNumber, &QAction::triggered, this, [this] { FindByNumber(); });
    HLConnect(TimerCalls, &QTimer::timeout, this, [this] {
        // The same pattern as in the call dialog: stopped during the work, and started again only
        // while the window is visible.
        TimerCalls->stop();
        RefreshLine();
        if (isVisible()) TimerCalls->start();
    });
    RefreshLine();
}

// The caption gains the name of the line once there is one, and the status counts calls, for
// example "Calls: 1/1". Both are polled because the line can be restarted from outside this
// window.
void TfrmDebugCTViewer::RefreshLine() {
    setWindowTitle(HLQ(fLogger.Caption()));
    sbStatus->showMessage(HLQ(fLogger.StatusText()));
}

// Writes what the text field shows and replaces an existing file. Binary mode keeps the line ends
// as the field delivers them, a plain line feed, on every platform. A file that cannot be opened
// gives false.
bool TfrmDebugCTViewer::SaveTo(const std::string& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << mem->toPlainText().toStdString();
    return static_cast<bool>(out);
}

// Offers the last number searched for as the preset. Cancelling ends the search without a trace,
// and a number without a contact is reported by CheckPhoneNumber, so this method stays silent
// then.
void TfrmDebugCTViewer::FindByNumber() {
    std::string number = fLogger.LastNumber();
    if (!HLShowInputDialogOnForm(this, "Kontakt suchen nach Nummer", "Telefonnummer", number, false, 0)) return;
    const std::string contact = fLogger.CheckPhoneNumber(number);
    // OpenContact can be replaced or empty. It is tested first because calling an empty
    // std::function throws.
    if (!contact.empty() && OpenContact) OpenContact(contact);
}

void TfrmDebugCTViewer::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        TfrmHLBase::showEvent(event);
        // Brings caption and status up to date before the first tick, which comes half a second
        // later.
        RefreshLine();
        TimerCalls->start();
    });
}

void TfrmDebugCTViewer::hideEvent(QHideEvent* event) {
    HLGuardHandler([&] {
        TimerCalls->stop();
        TfrmHLBase::hideEvent(event);
    });
}

// Returns a function in the form the core expects for its hints: it shows a text and hands back
// the function that closes it. Owner and hint are both held by QPointer, since either may be
// destroyed before the next call.
std::function<std::function<void()>(const std::string& text)> HLCTIDesktopHint(QWidget* owner) {
    QPointer<QWidget> form = owner;
    return [form](const std::string& text) -> std::function<void()> {
        // If the owner is gone, data() gives null and the hint is shown without a parent.
        QPointer<TqdHintwindow> hint = ShowHintWindow(text, 0, hsInformation, -1, form.data());
        // Holds its own copy of the pointer, so it can be called long after the function that made
        // it has returned. If the hint has already vanished it does nothing.
        return [hint] {
            TqdHintwindow* window = hint.data();
            if (window) FreeHintWindow(window, false);
        };
    };
}

// Keeps one viewer per window pointer. A viewer that is merely hidden is shown again with its log,
// and once it is destroyed the QPointer turns null and a new one is created.
TfrmDebugCTViewer* ShowCTILogger(THLCTI& cti, QPointer<TfrmDebugCTViewer>& window, QWidget* owner) {
    if (!window) window = new TfrmDebugCTViewer(cti, owner);
    window->show();
    // Brings a viewer that was already open in front of the other windows, where show alone would
    // change nothing.
    window->raise();
    return window.data();
}

} // namespace hl
