/*
 * Edits one reminder through a rules object that holds the values and does the saving, while the
 * dialog carries them between rules and controls. The constructor fills the controls first and
 * connects the signals afterwards. From then on UpdateControls copies date and time into the rules
 * after a change and asks them whether the signalling controls are usable. Save collects the
 * entries and closes the dialog only on success. ShowReminderEdit owns the rules and must keep
 * them alive longer than the dialog, whose destructor still writes to them.
 */
#include "screens/documents/widgets/FormReminderEdit.h"

#include "core/HLDateTime.h"
#include "core/qdHLDialogsFailure.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsTables.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/documents/HLReminderButton.h"
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLDialogEnter.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace hl {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

constexpr int kGroupReminder = 9;

// Whether a list of the open windows shows the record: only there can the jump select it.
bool ListedInAnOpenWindow(const std::string& nr) {
    if (nr.empty()) return false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QList<TqdHLCustomTree*> lists = window->findChildren<TqdHLCustomTree*>();
        // findChildren() does not return the window itself, so a tree that is its own top-level
        // window is added here. A list then counts only if it has an ItemChangedReceiver and a
        // node with this number.
        if (auto* own = qobject_cast<TqdHLCustomTree*>(window)) lists.push_back(own);
        for (TqdHLCustomTree* list : lists)
            if (list->ItemChangedReceiver && list->List().Nodes().Find(nr)) return true;
    }
    return false;
}

} // namespace

TFrmReminderEdit::TFrmReminderEdit(QWidget* owner, THLReminderEdit& rules,
                                   std::shared_ptr<const THLDesktopContext> opener)
    : TfrmHLBaseDialog(owner), fRules(rules), fOpener(std::move(opener)) {
    setObjectName("FrmReminderEdit");
    HLRecordDialogEnterRule(this);
    setWindowTitle("Erinnerung");
    HelpTopic = "reminder_edit.htm";
    dialogheader->SetTitel(Q(rules.Title));
    dialogheader->SetText({"Nutzen Sie die Erinnerungen für nicht abgeschlossene Tätigkeiten."});
    auto* layout = new QVBoxLayout(paMain);
    layout->setContentsMargins(8, 4, 8, 4);
    auto* form = new QFormLayout();
    layout->addLayout(form);

    auto* userRow = new QHBoxLayout();
    lbUser = new QLabel(this);
    btnUser = new QPushButton("...", this);
    btnUser->setFixedWidth(28);
    userRow->addWidget(lbUser, 1);
    userRow->addWidget(btnUser);
    form->addRow("Benutzer", userRow);

    const std::string table = rules.Record().fields.tablename;
    auto* objectRow = new QHBoxLayout();
    edObjectname = new QLineEdit(Q(rules.Objecttext), this);
    edObjectname->setReadOnly(true);
    btnEditObject = new QPushButton("Objekt öffnen", this);
    btnGotoObject = new QPushButton("Springe zu Objekt im Objektmanager", this);
    objectRow->addWidget(edObjectname, 1);
    objectRow->addWidget(btnEditObject);
    objectRow->addWidget(btnGotoObject);
    const QString objectName = Q(HLReminderGetObjectnameFromTablename(table, true));
    form->addRow(objectName, objectRow);
    if (QWidget* label = form->labelForField(objectRow)) label->setToolTip(objectName);

    cbDateMode = new QComboBox(this);
    // The index of the chosen mode goes unchanged to HLReminderApplyDateMode, so the entries must
    // keep the order of HLReminderDateModes().
    for (const std::string& mode : HLReminderDateModes()) cbDateMode->addItem(Q(mode));
    form->addRow("Zeitpunkt", cbDateMode);
    auto* dateRow = new QHBoxLayout();
    edDate = new THLPickDate(this);
    edTime = new TqdHLDateTimeEdit(this);
    edTime->SetDataType(dtTime);
    dateRow->addWidget(edDate);
    dateRow->addWidget(edTime);
    dateRow->addStretch();
    form->addRow("Datum", dateRow);

    cbPriority = new QComboBox(this);
    // The index is the priority value itself, from 0 "Sofort" to 5 "Niedrigste", so a Priority of
    // 3 selects "Normal". Reordering or inserting entries would change what existing values mean;
    // the same holds for the actions below, 0 to 2.
    cbPriority->addItems({"Sofort", "Höchste", "Hoch", "Normal", "Niedrig", "Niedrigste"});
    form->addRow("Priorität", cbPriority);
    cbAction = new QComboBox(this);
    cbAction->addItems({"< keine >", "Desktophinweis", "Dialogfenster"});
    form->addRow("Signalisierung", cbAction);
    cbLeadTime = new TqdHLEditDuration(this);
    cbLeadTime->SetListmode(hldlmLeadTime);
    cbLeadTime->SetEntrymode(hldemMinutes);
    cbLeadTime->setToolTip("Vorlaufzeit z.B. \"1.5\" , \"2h 30m\", \"30min\", \"1d\", \"1w\" oder \"2:25\"");
    form->addRow("Vorlaufzeit", cbLeadTime);

    edRichViewText = new TqdHLRichViewEdit(this);
    edRichViewText->setTabChangesFocus(true); // Tab moves on to the next field
    edRichViewText->SetTextformat(hlrvtfText);
    edRichViewText->TextphrasesGroupID = kGroupReminder;
    edRichViewText->Connection = rules.Connection();
    edRichViewText->User = &rules.User();
    edRichViewText->DefaultFontName = "Segoe UI";
    edRichViewText->DefaultFontSize = 9;
    edRichViewText->SetSettingsGUID("{8BAA43FA-9798-49A2-B8D6-1B96A96ED1F5}");
    // Comes after the phrase group, connection, user, default font and settings key have been set;
    // keep further setup of this kind above it.
    edRichViewText->Loaded();
    edRichViewText->installEventFilter(this);
    layout->addWidget(edRichViewText, 1);
    chkbxAddTextphrase = new QCheckBox("Als Textbaustein aufnehmen", this);
    chkbxAddTextphrase->setVisible(rules.AddTextphraseVisible);
    layout->addWidget(chkbxAddTextphrase);

    btnOk->setText("&Speichern");
    // "&Speichern" saves (the base's button would only close).
    disconnect(fOkAccepts);

    // The record's values into the controls.
    lbUser->setText(
        Q(rules.UserNr.empty() ? std::string("< ohne >") : HLGetUsernameCached(rules.User(), rules.UserNr)));
    cbAction->setCurrentIndex(rules.Action);
    cbPriority->setCurrentIndex(rules.Priority);
    // Filling must stay ahead of the connects below. With dateChanged already connected, SetDate
    // could run UpdateControls, which would copy the still unfilled edTime into fRules.Time, and
    // the next line would show that instead of the record's time.
    edDate->SetDate(rules.Date);
    edTime->SetTimeValue(rules.Time);
    // The lead time travels as a total in minutes: 150 stands for 2h 30m.
    cbLeadTime->SetMinutesTotal(rules.LeadMinutes);
    edRichViewText->FromStringAnsi(rules.Comment);
    cbDateMode->setCurrentIndex(0);

    HLConnect(btnUser, &QPushButton::clicked, this, [this] {
        // The picker works on a copy, so cancelling it leaves the rules' user alone. A chosen user
        // goes into the rules at once, which is why Save does not collect it; an empty number
        // shows as "< ohne >".
        std::string nr = fRules.UserNr;
        THLADConnection* connection = fRules.Connection();
        if (!connection ||
            !ShowUserPicker(
                this, HLPickerEnvironmentOf(tsdialogs::DialogContext(fOpener, fRules.User(), *connection), connection),
                nr))
            return;
        fRules.UserNr = nr;
        lbUser->setText(Q(nr.empty() ? std::string("< ohne >") : HLGetUsernameCached(fRules.User(), nr)));
    });
    HLConnect(cbDateMode, &QComboBox::activated, this, [this](int index) {
        // Both values are kept in locals until they are set, because SetDate can already fire
        // UpdateControls while edTime still shows the old time. The last call below brings the
        // rules to the new pair.
        TDateTime date = edDate->Date(), time = edTime->TimeValue();
        HLReminderApplyDateMode(index, Now(), date, time);
        edDate->SetDate(date);
        edTime->SetTimeValue(time);
        UpdateControls();
    });
    HLConnect(edDate, &QDateEdit::dateChanged, this, [this] { UpdateControls(); });
    HLConnect(edTime, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    HLConnect(btnEditObject, &QPushButton::clicked, this, [this] {
        // Looked up at click time and tested again, so without the service the click does nothing.
        // The reminder dialog stays open either way.
        const THLDesktopServices* services = HLContextServices(fOpener);
        if (services && services->OpenRecord)
            (*services->OpenRecord)(fRules.Record().fields.tablename, fRules.Record().fields.object_nr);
    });
    HLConnect(btnGotoObject, &QPushButton::clicked, this, [this] {
        const THLDesktopServices* services = HLContextServices(fOpener);
        if (services && services->GotoRecord)
            (*services->GotoRecord)(fRules.Record().fields.tablename, fRules.Record().fields.object_nr);
    });
    HLConnect(btnOk, &QPushButton::clicked, this, &TFrmReminderEdit::Save);
    setMinimumSize(560, 520);
    resize(600, 560);
    UpdateControls();
}

TFrmReminderEdit::~TFrmReminderEdit() {
    // Also reached after cancelling, so the rules get these two values and Close() without a save
    // as well. The controls can still be read here, since Qt deletes child widgets only in the
    // base class destructor.
    fRules.LeadMinutes = cbLeadTime->MinutesTotal();
    fRules.Action = cbAction->currentIndex();
    fRules.Close();
}

void TFrmReminderEdit::UpdateControls() {
    // Date and time go into the rules first, because SignalPanelEnabled() is asked of the rules
    // and not of the controls; asked earlier, it would work with the values from before the
    // change.
    fRules.Date = edDate->Date();
    edTime->Commit();
    fRules.Time = edTime->TimeValue();
    const bool on = fRules.SignalPanelEnabled();
    cbPriority->setEnabled(on);
    cbAction->setEnabled(on);
    cbLeadTime->setEnabled(on);
    // the record's window and its list where the program installed them
    const THLDesktopServices* services = HLContextServices(fOpener);
    btnEditObject->setEnabled(services && services->OpenRecord);
    // The search through the open windows comes last in the condition, so it is skipped while no
    // GotoRecord service is installed.
    btnGotoObject->setEnabled(services && services->GotoRecord &&
                              ListedInAnOpenWindow(fRules.Record().fields.object_nr));
    btnOk->setEnabled(true);
}

void TFrmReminderEdit::Save() {
    // Ctrl+Enter clicks the button without moving the focus, so the field being edited would get
    // no focus-out. Moving the focus first gives it that event before the values are read.
    btnOk->setFocus();
    edTime->Commit();
    fRules.Priority = cbPriority->currentIndex();
    fRules.Action = cbAction->currentIndex();
    fRules.Date = edDate->Date();
    fRules.Time = edTime->TimeValue();
    fRules.LeadMinutes = cbLeadTime->MinutesTotal();
    fRules.Comment = edRichViewText->ToRTFStringAnsi();
    if (!HLRunReportingFailure([this] { return fRules.Save(); }, this)) return; // stays open
    // Reached only after a successful save, so a failed one creates no text phrase and a second
    // try does not add it twice. The visibility test keeps a box hidden by the rules from
    // counting.
    if (chkbxAddTextphrase->isVisible() && chkbxAddTextphrase->isChecked()) edRichViewText->AddTextphrase();
    accept();
}

void TFrmReminderEdit::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        // Goes through the button's click and so takes the same path as the mouse, then returns
        // without the base dialog's own key handling.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            (event->modifiers() & Qt::ControlModifier)) {
            if (btnOk->isEnabled()) btnOk->click();
            return;
        }
        TfrmHLBaseDialog::keyPressEvent(event); // F1 help, Esc "Abbruch"
    });
}

bool TFrmReminderEdit::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        // The editor receives its key presses before the dialog does and may consume them, so
        // keyPressEvent alone is not enough while the comment has the focus.
        if (watched == edRichViewText && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & Qt::ControlModifier)) {
                // Collapses the selection to the cursor position before saving; the text stays as
                // it is.
                QTextCursor c = edRichViewText->textCursor();
                c.clearSelection();
                edRichViewText->setTextCursor(c);
                if (btnOk->isEnabled()) btnOk->click();
                // Keeps the key from the editor, so the shortcut does not act on the comment as
                // well.
                return true;
            }
        }
        return TfrmHLBaseDialog::eventFilter(watched, event);
    });
}

bool ShowReminderEdit(QWidget* owner, THLADConnection* connection, const THLUserContext& user,
                      const std::shared_ptr<const THLDesktopContext>& opener, std::string& reminderNr,
                      const std::string& objecttext, const std::string& tablename, const std::string& objectNr,
                      const std::string& userNr, TDateTime dateDue, const std::string& comment) {
    if (!connection) return false;
    // Declared before the form and therefore destroyed after it, as the form keeps only a
    // reference. If Open fails, no dialog appears and the caller gets false, just as after
    // cancelling.
    THLReminderEdit rules(user, connection);
    if (!rules.Open(reminderNr, objecttext, tablename, objectNr, userNr, dateDue, comment)) return false;
    TFrmReminderEdit form(owner, rules, opener);
    return form.exec() == QDialog::Accepted;
}

} // namespace hl
