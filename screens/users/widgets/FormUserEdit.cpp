/*
 * Builds and runs the dialog that edits one user: a first tab with the master data, further tabs
 * chosen by page rules, and a photo. Data goes in a circle: ShowForm() fills the controls from the
 * presenter, Form() reads them back, and Displaystatus() hands that form to the presenter after a
 * change and adjusts buttons, colours and visibility to the answer. Save() is the one path to
 * storing, used by both save buttons and by a page change that needs a stored user.
 * HLMakeUserEdit() keeps a fixed order: presenter loaded or initialised, dialog built on it, pages
 * added, presenter handed over. ShowUserEdit() puts the access checks and the modal run around it.
 */
#include "screens/users/widgets/FormUserEdit.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsTables.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsSyncActivation.h"
#include "screens/users/widgets/FormUserEditReports.h"
#include "screens/users/widgets/FormUserEditWorktime.h"
#include "screens/users/widgets/HLUserEditEmbeddedLists.h"
#include "screens/users/widgets/qdHLTreeProjectsAssign.h"
#include "screens/users/widgets/qdHLTreeUsergroups.h"
#include "screens/users/widgets/qdHLTreeWorkgroups.h"
#include "ui/components/qdEdits.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdStringHelpers.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "screens/users/HLWorkgroupsCommands.h"
#include "ui/HLFuncsUserSettings.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/components/qdFuncsFilesQt.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPreviewHost.h"
#include "ui/lists/widgets/qdHLDialogEnter.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace hl {

namespace {

// QString::toStdString() gives UTF-8, so umlauts in names take two bytes in the std::string side
// of the form.
std::string S(const QString& s) {
    return s.toStdString();
}

// A number field read by the one reader of numbers: a text that does not read is answered, never corrected.
QDoubleSpinBox* Spin(double min, double max, int decimals) {
    auto* e = new TqdHLDoubleSpinBox;
    // Fixed to German whatever the system locale is, so 7,5 is seven and a half and the comma is
    // the decimal sign.
    e->setLocale(QLocale(QLocale::German, QLocale::Germany));
    e->setRange(min, max);
    e->setDecimals(decimals);
    return e;
}

// Selects by the item's data, not by its position or text. A value the combo does not offer falls
// back to the first entry: level 9 in a combo holding 0 to 5 gives findData() = -1 and so index 0,
// and Form() then reads back the data of that first entry.
void SelectData(QComboBox* combo, const QVariant& value) {
    const int i = combo->findData(value);
    combo->setCurrentIndex(i < 0 ? 0 : i);
}

} // namespace

// The presenter must already be loaded or initialised, because its record, stamp cards, access
// modes and rights are read while the controls are built. The order inside is controls, then
// signals, then ShowForm() as the last step. The dialog holds the presenter by reference; who owns
// it is settled later by Keep().
TFrmUserEdit::TFrmUserEdit(THLUserEditPresenter& presenter, std::vector<std::pair<std::string, std::string>> workgroups,
                           QWidget* parent)
    : QDialog(parent), fPresenter(presenter) {
    setWindowTitle("Mitarbeiterdaten");
    setObjectName("FrmUserEdit");
    auto* pages = fPages = new QTabWidget;
    auto* general = new QWidget;
    pages->addTab(general, "Allgemein");

    // The login and the password.
    gbLogin = new QGroupBox("Anmeldung");
    auto* login = new QFormLayout(gbLogin);
    edLoginname = new QLineEdit;
    edLoginname->setObjectName("edLoginname");
    edLoginname->setMaxLength(40);
    edPW1 = new QLineEdit;
    edPW2 = new QLineEdit;
    edPW1->setObjectName("edPW1");
    edPW2->setObjectName("edPW2");
    for (QLineEdit* e : {edPW1, edPW2}) {
        e->setEchoMode(QLineEdit::Password);
        // The limit cuts input at typing time; the tooltip set next comes from asking the rules
        // about an empty password, which yields the text of the rules.
        e->setMaxLength(kHLPasswordMaximumLength);
        e->setToolTip(HLQ(presenter.PasswordRules("")));
    }
    login->addRow("Benutzername", edLoginname);
    login->addRow("Passwort", edPW1);
    login->addRow("Passwort Wiederholung", edPW2);

    // The names and the account.
    auto* person = new QGroupBox("Allgemein");
    auto* names = new QFormLayout(person);
    cbTitle = new QComboBox;
    cbTitle->setEditable(true);
    cbTitle->addItems({"", "Dr.", "Prof.", "Prof. Dr."});
    edFirstname = new QLineEdit;
    edLastname = new QLineEdit;
    edLastname->setObjectName("edLastname");
    edNickname = new QLineEdit;
    auto* persnr = new TqdHLValueEdit(TqdHLValueEdit::vkNumber, "#");
    THLNumberField whole;
    whole.Minimum = 0;
    whole.Maximum = 2147483647;
    whole.Decimals = 0;
    persnr->SetField(whole); // "12a" is answered, never stored as 0
    persnr->setObjectName("edPersnr");
    edPersnr = persnr;
    for (QLineEdit* e : {edFirstname, edLastname, edNickname}) e->setMaxLength(20);
    edEmail = new QLineEdit;
    cbEmailReports = new QComboBox;
    cbEmailReports->setEditable(true);
    edCostCenter = new QLineEdit;
    edCostCenter->setMaxLength(20);
    // One minimum width for the fields of both group boxes keeps the two form layouts aligned. The
    // explicit initializer_list type is needed because the widgets have different classes.
    for (QWidget* w : std::initializer_list<QWidget*>{cbTitle, edFirstname, edLastname, edNickname, edPersnr, edEmail,
                                                      cbEmailReports, edCostCenter, edLoginname, edPW1, edPW2})
        w->setMinimumWidth(240);
    names->addRow("Titel", cbTitle);
    names->addRow("Vorname", edFirstname);
    names->addRow("Nachname", edLastname);
    names->addRow("Kurzname", edNickname);
    names->addRow("Pers.Nr.", edPersnr);
    names->addRow("E-Mail", edEmail);
    // The recipients picked from the users: their addresses appended.
    auto* recipients = new QHBoxLayout;
    recipients->addWidget(cbEmailReports, 1);
    auto* btnAddUser2 = new QPushButton("...");
    btnAddUser2->setObjectName("btnAddUser2");
    // Width of the three dots in the current font plus 16 pixels, so the button stays narrow and
    // still grows with a larger font.
    btnAddUser2->setFixedWidth(btnAddUser2->fontMetrics().horizontalAdvance("...") + 16);
    HLConnect(btnAddUser2, &QPushButton::clicked, this, [this] { AddRecipients(); });
    recipients->addWidget(btnAddUser2);
    names->addRow("Standardempfänger für E-Mailreports", recipients);
    names->addRow("Kostenstelle", edCostCenter);

    auto* account = new QGroupBox("Zugang");
    auto* modes = new QFormLayout(account);
    chkbxAdmin = new QCheckBox("&Administrator");
    chkbxAdmin->setObjectName("chkbxAdmin");
    chkbxActive = new QCheckBox("Aktiv");
    chkbxChangePW = new QCheckBox("Passwort bei nächster Anmeldung ändern");
    chkbxHLAPIEnabled = new QCheckBox("HLAPI-Zugriff");
    cbSecuritylevel = new QComboBox;
    cbSecuritylevel->setObjectName("cbSecuritylevel");
    // The level travels as item data, which is what Form() and SelectData() use; the texts can
    // change or be reordered without touching stored values.
    for (int level = 0; level <= 5; ++level) cbSecuritylevel->addItem(HLQ(HLGetSecuritytext(level)), level);
    cbLoginmode = new QComboBox;
    cbLoginmode->setObjectName("cbLoginmode");
    // This list sets the order of display. The mode itself is the item data, so the position in
    // the combo has no meaning.
    for (int mode : {hllmUniversal, hllmDesktopOnly, hllmWebOnly, hllmNoLogin, hllmMobileOnly})
        cbLoginmode->addItem(HLQ(HLGetLoginmodetext(mode)), mode);
    cbAccessmode = new QComboBox;
    const std::vector<int> access = presenter.AccessModes();
    // The wording of the access modes depends on whether mode 0 is among those offered, so this is
    // found out once before the texts are fetched.
    const bool both = std::find(access.begin(), access.end(), 0) != access.end();
    for (int mode : access) cbAccessmode->addItem(HLQ(HLGetAccessmodeText(mode, both)), mode);
    cbMainWorkgroup = new QComboBox;
    // The leading blank entry carries an empty number and means no main workgroup. It is also
    // where SelectData() lands when the stored workgroup is not in the list.
    cbMainWorkgroup->addItem("", QString());
    for (const auto& [nr, name] : workgroups) cbMainWorkgroup->addItem(HLQ(name), HLQ(nr));
    modes->addRow(chkbxAdmin);
    modes->addRow(chkbxActive);
    modes->addRow(chkbxChangePW);
    modes->addRow(chkbxHLAPIEnabled);
    modes->addRow("Sicherheitsstufe", cbSecuritylevel);
    modes->addRow("Anmelde&modus", cbLoginmode);
    modes->addRow("&Zugriffsmodus", cbAccessmode);
    modes->addRow("Hauptarbeitsgruppe", cbMainWorkgroup);
    // The stamp card: the cards no other user holds; a number another user holds shows them in the hint.
    cbStampcard = new QComboBox;
    cbStampcard->setObjectName("cbStampcard");
    cbStampcard->setEditable(true);
    // This entry has to stay at index 0: the refresh after editing the cards keeps index 0 and
    // replaces what follows. The same text is compared in CheckStampcard() and set in ShowForm(),
    // so the three places must change together.
    cbStampcard->addItem("< Keine >");
    for (const std::string& number : presenter.StampcardNumbers()) cbStampcard->addItem(HLQ(number));
    auto* stampcard = new QHBoxLayout;
    stampcard->addWidget(cbStampcard, 1);
    // The installed stamp-card editor, for those who may open it.
    std::function<void()> editStampcards;
    // Two conditions lead to the button: an editor is installed, and its right is either empty,
    // which means no right is asked for, or held by the acting user. Otherwise editStampcards
    // stays empty and no button is made.
    if (const THLUserEditStampcardsEditor& editor = HLUserEditEmbeddedLists().Stampcards;
        editor && (editor.Right.empty() || presenter.HasRight(editor.Right)))
        editStampcards = [this, open = *editor.Open] {
            const THLUserEditEnvironment& env = fPresenter.Environment();
            THLUserEditListArgs args;
            args.Connection = &fPresenter.Connection();
            args.Context = env.Context;
            args.User = &HLContextUser(env.Context);
            args.Parent = this;
            open(args);
        };
    if (editStampcards) {
        auto* btnEditStampcards = new QPushButton("...");
        btnEditStampcards->setObjectName("btnEditStampcards");
        btnEditStampcards->setToolTip("Stempelkarten bearbeiten");
        btnEditStampcards->setFixedWidth(btnEditStampcards->fontMetrics().horizontalAdvance("...") + 16);
        HLConnect(btnEditStampcards, &QPushButton::clicked, this, [this, editStampcards] {
            editStampcards();
            // The text is remembered first because removing the selected item changes what an
            // editable combo shows. It is put back at the end, so a number typed by hand survives
            // even if it is not among the cards read again.
            const QString current = cbStampcard->currentText();
            // Keeps the combo's own signals quiet while its entries are swapped, so handlers do
            // not see the half-filled list.
            const QSignalBlocker blocker(cbStampcard);
            while (cbStampcard->count() > 1) cbStampcard->removeItem(1);
            for (const std::string& number : fPresenter.StampcardNumbers()) cbStampcard->addItem(HLQ(number));
            cbStampcard->setCurrentText(current);
        });
        stampcard->addWidget(btnEditStampcards);
    }
    modes->addRow("Stempelkarte", stampcard);

    gbHours = new QGroupBox("Arbeitsstunden");
    auto* hours = new QFormLayout(gbHours);
    // Hours take two decimals, so a quarter of an hour is entered as 0,25; the range ends at 24.
    // Days per week below are whole numbers from 0 to 7.
    edWorkingHoursDay = Spin(0, 24, 2);
    edWorkingHoursDayPlan = Spin(0, 24, 2);
    edDaysPerWeek = Spin(0, 7, 0);
    hours->addRow("Arbeitsstunden pro Tag", edWorkingHoursDay);
    hours->addRow("Verplanbare Stunden pro Tag", edWorkingHoursDayPlan);
    hours->addRow("Arbeitstage pro Woche", edDaysPerWeek);

    gbBilling = new QGroupBox("Abrechnung");
    auto* billing = new QFormLayout(gbBilling);
    // The range starts at 1, so a billing unit of zero minutes cannot be entered; a smaller value
    // set by ShowForm() is raised to 1 by the spin box.
    edAbrechnungseinheit = Spin(1, 999, 0);
    edStundensatzIntern = Spin(0, 9999, 2);
    edStundensatzExtern = Spin(0, 9999, 2);
    billing->addRow("Abrechnungseinheit (Minuten)", edAbrechnungseinheit);
    billing->addRow("Preis pro Einheit (intern)", edStundensatzIntern);
    billing->addRow("Preis pro Einheit (verrechenbar)", edStundensatzExtern);
    // The price group only while price tables are allowed; both combos read their entries when first set or
    // dropped down.
    cbPricegroup = new THLPricegroupPickerCombobox;
    cbPricegroup->setObjectName("cbPricegroup");
    // The picker reads its own entries from the database, so connection and context must be in
    // place before ShowForm() sets a value at the end of the constructor.
    cbPricegroup->Core().Connection = &presenter.Connection();
    cbPricegroup->Core().Context = presenter.Environment().Context;
    billing->addRow("Preisgruppe", cbPricegroup);
    // Hiding the row also hides the combo itself, and ShowForm() relies on that: it tests
    // isHidden() to decide whether a price group is set at all.
    billing->setRowVisible(cbPricegroup, HLPricetablesAllowed(HLContextUser(presenter.Environment().Context)));
    cbActivity = new THLActivityPickerCombobox;
    cbActivity->setObjectName("cbActivity");
    cbActivity->Core().Connection = &presenter.Connection();
    billing->addRow("Vorgabe-Tätigkeit", cbActivity);

    // The photo: a click loads one, the menu offers the rest.
    imgPhoto = new QLabel;
    imgPhoto->setObjectName("imgPhoto");
    imgPhoto->setFixedSize(96, 120);
    imgPhoto->setFrameShape(QFrame::StyledPanel);
    imgPhoto->setAlignment(Qt::AlignCenter);
    imgPhoto->setContextMenuPolicy(Qt::CustomContextMenu);
    // A QLabel has no clicked signal, so the left click is caught in eventFilter(). The right
    // click goes separately through the custom context menu.
    imgPhoto->installEventFilter(this);
    pmPhoto = new QMenu(this);
    pmPhoto->setObjectName("pmPhoto");
    HLConnect(pmPhoto->addAction("Laden ..."), &QAction::triggered, this, [this] { LoadPhoto(); });
    HLConnect(pmPhoto->addAction("Zuschneiden ..."), &QAction::triggered, this, [this] { CropPhoto(); });
    HLConnect(pmPhoto->addAction("Entfernen"), &QAction::triggered, this, [this] { RemovePhoto(); });
    pmPhoto->addSeparator();
    HLConnect(pmPhoto->addAction("Speichern unter ..."), &QAction::triggered, this, [this] { SavePhotoAs(); });
    HLConnect(pmPhoto->addAction("In die Zwischenablage"), &QAction::triggered, this, [this] { CopyPhoto(); });
    // The menu entries are adjusted just before opening, and without the right to edit users no
    // menu appears. The position arrives in label coordinates and has to be mapped to the screen.
    HLConnect(imgPhoto, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (PreparePhotoMenu()) pmPhoto->popup(imgPhoto->mapToGlobal(at));
    });
    ShowPhoto();

    auto* left = new QVBoxLayout;
    auto* photoRow = new QHBoxLayout;
    photoRow->addWidget(gbLogin, 1);
    photoRow->addWidget(imgPhoto, 0, Qt::AlignTop);
    left->addLayout(photoRow);
    left->addWidget(person);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(account);
    right->addWidget(gbHours);
    right->addWidget(gbBilling);
    right->addStretch();
    auto* columns = new QHBoxLayout(general);
    columns->addLayout(left);
    columns->addLayout(right);

    btnOk = new QPushButton("&Speichern");
    btnOk->setObjectName("btnOk");
    HLRecordDialogEnterRule(this);
    btnSave = new QPushButton("Übernehmen");
    btnSave->setObjectName("btnSave");
    btnCancel = new QPushButton("Schließen");
    // The reset of the user's settings and the deletion of his running time entry.
    btnReset = new QPushButton("Rücksetzen");
    btnReset->setObjectName("btnReset");
    pmReset = new QMenu(btnReset);
    pmReset->setObjectName("pmReset");
    // Copied so that the reset actions carry the number in their closures and do not depend on a
    // reference into the record.
    const std::string nr = presenter.Record().user_nr;
    QAction* full = pmReset->addAction("Vollständig rücksetzen");
    QAction* dontShow = pmReset->addAction("\"Dialog nicht mehr anzeigen\" rücksetzen");
    QAction* windows = pmReset->addAction("Fenstereinstellungen rücksetzen");
    // The full reset and the two partial ones have separate permissions; ResetAllowed() below
    // governs the button that opens the menu.
    full->setEnabled(presenter.FullResetAllowed());
    dontShow->setEnabled(presenter.PartialResetAllowed());
    windows->setEnabled(presenter.PartialResetAllowed());
    // The acting user is the dialog's: a reset of his own settings reads them again.
    HLConnect(full, &QAction::triggered, this, [this, nr] {
        HLResetUserSettings(this, fPresenter.Environment().Context.get(), nr, false, fPresenter.Connection());
    });
    HLConnect(dontShow, &QAction::triggered, this,
              [this, nr] { HLResetUserDontShowSettings(this, fPresenter.Environment().Context.get(), nr); });
    HLConnect(windows, &QAction::triggered, this,
              [this, nr] { HLResetUserWindowSettings(this, fPresenter.Environment().Context.get(), nr, nullptr); });
    btnReset->setMenu(pmReset);
    btnReset->setEnabled(presenter.ResetAllowed());
    btnDeleteCurrentTimestamp = new QPushButton("Aktuellen Zeitstempel löschen");
    btnDeleteCurrentTimestamp->setObjectName("btnDeleteCurrentTimestamp");
    btnDeleteCurrentTimestamp->setVisible(presenter.HasActiveTimestamp());
    auto* buttons = new QHBoxLayout;
    // If no help is offered, no button is made, and the F1 shortcut further down finds no button
    // to click.
    if (const auto& help = presenter.Environment().Help; HLHelpOffered(help)) {
        auto* btnHelp = new QPushButton("Hilfe");
        btnHelp->setObjectName("btnHelp");
        fBtnHelp = btnHelp;
        HLConnect(btnHelp, &QPushButton::clicked, this, [this, help] {
            // The first tab is not in fPageKinds, so hluepUser is the answer when nothing matches.
            // Pages are matched by widget since tab numbers depend on the visible pages: with just
            // rights groups and projects added, index 2 is the projects page.
            THLUserEditPage page = hluepUser;
            for (const auto& [widget, kind] : fPageKinds)
                if (widget == fPages->currentWidget()) page = kind;
            help(HLUserEditHelpTopic(page));
        });
        buttons->addWidget(btnHelp);
    }
    buttons->addWidget(btnReset);
    buttons->addWidget(btnDeleteCurrentTimestamp);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);

    // The dialog closes as accepted after a successful Save(); a refused one leaves it open with
    // the focus on the field at fault.
    HLConnect(btnOk, &QPushButton::clicked, this, [this] {
        if (Save()) accept();
    });
    // F1 is the help, Ctrl+Enter the OK button, from every field (taken before a field sees the key).
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        HLConnect(new QShortcut(keys, this), &QShortcut::activated, this, [this] {
            if (btnOk->isEnabled()) btnOk->click();
        });
    HLConnect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [this] {
        if (fBtnHelp) fBtnHelp->click();
    });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Saving without closing: the stored record is read again and shown.
    HLConnect(btnSave, &QPushButton::clicked, this, [this] {
        if (!Save()) return;
        // Locked during reload so that a second click cannot start another save. The enabling
        // afterwards is provisional: Displaystatus() must come last, as it disables the button
        // again when nothing is left to store.
        btnSave->setEnabled(false);
        // Reading the record again shows what was really stored. If the load fails, the controls
        // keep what the user typed.
        if (fPresenter.LoadUser(fPresenter.Record().user_nr)) ShowForm(fPresenter.DisplayData());
        ShowPhoto();
        btnSave->setEnabled(true);
        Displaystatus();
    });
    HLConnect(btnDeleteCurrentTimestamp, &QPushButton::clicked, this, [this] {
        fPresenter.DeleteCurrentTimestamp();
        // Asked again instead of simply hiding the button, so it stays if the running entry is
        // still there after the attempt.
        btnDeleteCurrentTimestamp->setVisible(fPresenter.HasActiveTimestamp());
    });
    // textChanged also fires when the program sets a text, not just on typing. That is why
    // ShowForm() raises fDisplaying while it fills the fields.
    for (QLineEdit* e :
         {edLoginname, edPW1, edPW2, edFirstname, edLastname, edNickname, edPersnr, edEmail, edCostCenter})
        HLConnect(e, &QLineEdit::textChanged, this, [this] { Displaystatus(); });
    // textEdited comes from typing and not from setText(), so the replacement in capitals does not
    // call this handler again. setText() moves the cursor to the end, hence the saved position:
    // typing b between A and C gives ABC with the cursor still behind the B.
    HLConnect(edLoginname, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int pos = edLoginname->cursorPosition();
        edLoginname->setText(text.toUpper());
        edLoginname->setCursorPosition(pos);
    });
    for (QCheckBox* c : {chkbxAdmin, chkbxActive, chkbxChangePW, chkbxHLAPIEnabled})
        HLConnect(c, &QCheckBox::toggled, this, [this] { Displaystatus(); });
    for (QComboBox* c : {cbSecuritylevel, cbLoginmode, cbAccessmode, cbMainWorkgroup})
        HLConnect(c, &QComboBox::currentIndexChanged, this, [this] { Displaystatus(); });
    // Leaving the stamp-card combo or choosing a card checks the number against the other users.
    const auto checkStampcard = [this] {
        CheckStampcard();
        Displaystatus();
    };
    // The two pickers have different classes; the casts bring them to the common base that
    // declares GuidChanged so one loop can connect both.
    for (TqdHLSQLComboBoxCustom* c :
         {static_cast<TqdHLSQLComboBoxCustom*>(cbPricegroup), static_cast<TqdHLSQLComboBoxCustom*>(cbActivity)})
        HLConnect(c, &TqdHLSQLComboBoxCustom::GuidChanged, this, [this] { Displaystatus(); });
    // activated reports a choice by the user and not a text set by code, so ShowForm() calls
    // CheckStampcard() itself.
    HLConnect(cbStampcard, &QComboBox::activated, this, checkStampcard);
    HLConnect(cbStampcard->lineEdit(), &QLineEdit::editingFinished, this, checkStampcard);
    for (QDoubleSpinBox* e : {edWorkingHoursDay, edWorkingHoursDayPlan, edDaysPerWeek, edAbrechnungseinheit,
                              edStundensatzIntern, edStundensatzExtern})
        HLConnect(e, &QDoubleSpinBox::valueChanged, this, [this] { Displaystatus(); });
    // Runs after the signals are connected and ends with Displaystatus(), which gives buttons,
    // colours and group boxes their first state.
    ShowForm(presenter.DisplayData());
}

// Counterpart of ShowForm(): a new field needs a line in both, or it is shown without being saved
// or saved without being shown. It only reads the controls and may be called at any time after the
// constructor has built them.
THLUserEditForm TFrmUserEdit::Form() const {
    THLUserEditForm f;
    f.Loginname = S(edLoginname->text());
    f.Password1 = S(edPW1->text());
    f.Password2 = S(edPW2->text());
    f.Title = S(cbTitle->currentText());
    f.Firstname = S(edFirstname->text());
    f.Lastname = S(edLastname->text());
    f.Nickname = S(edNickname->text());
    f.Persnr = S(edPersnr->text());
    f.Email = S(edEmail->text());
    f.EmailReports = S(cbEmailReports->currentText());
    f.Costcenter = S(edCostCenter->text());
    f.Admin = chkbxAdmin->isChecked();
    f.Active = chkbxActive->isChecked();
    f.ChangePW = chkbxChangePW->isChecked();
    f.HLAPIEnabled = chkbxHLAPIEnabled->isChecked();
    // These combos are read through their item data. A combo without a selection yields an invalid
    // QVariant, and toInt() turns that into 0.
    f.Securitylevel = cbSecuritylevel->currentData().toInt();
    f.Loginmode = cbLoginmode->currentData().toInt();
    f.Accessmode = cbAccessmode->currentData().toInt();
    f.MainWorkgroup_Nr = S(cbMainWorkgroup->currentData().toString());
    f.HoursDay = edWorkingHoursDay->value();
    f.HoursDayPlan = edWorkingHoursDayPlan->value();
    f.DaysWeek = edDaysPerWeek->value();
    f.BillingUnit = edAbrechnungseinheit->value();
    f.PriceInternal = edStundensatzIntern->value();
    f.PriceExternal = edStundensatzExtern->value();
    // Derived from the login mode and not from gbLogin->isVisible(), which is false whenever
    // another tab is in front. The same condition decides in Displaystatus() whether the login box
    // is shown; both have to stay in step.
    f.PasswordPanelVisible = f.Loginmode != hllmNoLogin && f.Loginmode != hllmMobileOnly;
    f.PasswordEnabled = edPW1->isEnabled();
    // A combo that could not read its entries keeps the stored value.
    f.Pricegroup_Nr = cbPricegroup->Active() ? cbPricegroup->Pricegroup_Nr() : fPresenter.Record().pricegroup_nr;
    f.Activity_Nr = cbActivity->Active() ? cbActivity->Activity_Nr() : fPresenter.Record().activity_nr;
    // Blanks around a typed number are dropped. The text of the first entry is passed through as
    // it stands when no card is chosen.
    f.Cardnumber = S(cbStampcard->currentText().trimmed());
    return f;
}

// Nearly every setter here fires a signal that leads to Displaystatus(). The flag holds those
// calls back; without it the first setText() would hand the presenter a form made of one new field
// and many old ones. One Displaystatus() at the end does the work for the finished form.
void TFrmUserEdit::ShowForm(const THLUserEditForm& f) {
    fDisplaying = true;
    edLoginname->setText(HLQ(f.Loginname));
    edPW1->setText(HLQ(f.Password1));
    edPW2->setText(HLQ(f.Password2));
    cbTitle->setCurrentText(HLQ(f.Title));
    edFirstname->setText(HLQ(f.Firstname));
    edLastname->setText(HLQ(f.Lastname));
    edNickname->setText(HLQ(f.Nickname));
    edPersnr->setText(HLQ(f.Persnr));
    edEmail->setText(HLQ(f.Email));
    cbEmailReports->setCurrentText(HLQ(f.EmailReports));
    edCostCenter->setText(HLQ(f.Costcenter));
    chkbxAdmin->setChecked(f.Admin);
    chkbxActive->setChecked(f.Active);
    chkbxChangePW->setChecked(f.ChangePW);
    chkbxHLAPIEnabled->setChecked(f.HLAPIEnabled);
    SelectData(cbSecuritylevel, f.Securitylevel);
    SelectData(cbLoginmode, f.Loginmode);
    SelectData(cbAccessmode, f.Accessmode);
    SelectData(cbMainWorkgroup, HLQ(f.MainWorkgroup_Nr));
    // An empty number is shown as the text of the first entry, so a user without a card does not
    // look like a field left blank.
    cbStampcard->setCurrentText(f.Cardnumber.empty() ? "< Keine >" : HLQ(f.Cardnumber));
    // Setting the text from code triggers neither of the two signals that check the card, so the
    // hint would still belong to the number shown before.
    CheckStampcard();
    // isHidden() is true for a widget hidden explicitly, whereas isVisible() would also be false
    // here simply because the dialog is not on screen yet. With the row hidden the picker gets no
    // value set, and Form() can fall back to the record.
    if (!cbPricegroup->isHidden()) cbPricegroup->SetPricegroup_Nr(f.Pricegroup_Nr);
    cbActivity->SetActivity_Nr(f.Activity_Nr);
    edWorkingHoursDay->setValue(f.HoursDay);
    edWorkingHoursDayPlan->setValue(f.HoursDayPlan);
    edDaysPerWeek->setValue(f.DaysWeek);
    edAbrechnungseinheit->setValue(f.BillingUnit);
    edStundensatzIntern->setValue(f.PriceInternal);
    edStundensatzExtern->setValue(f.PriceExternal);
    chkbxAdmin->setEnabled(fPresenter.AdminEnabled());
    // Whether the mode may be changed depends on the mode being shown, so it is decided from the
    // form and not from what the combo held before.
    cbLoginmode->setEnabled(fPresenter.LoginmodeEnabled(f.Loginmode));
    // Must be lowered before the call below, which would otherwise return at once.
    fDisplaying = false;
    Displaystatus();
}

// Central reaction to a change: reads the form, lets the presenter take it and say whether it
// differs, then sets what follows from that. Handlers call this instead of adjusting controls
// themselves, so the rules for enabling and hiding stay in one place. It does nothing while
// ShowForm() is filling the controls.
void TFrmUserEdit::Displaystatus() {
    if (fDisplaying) return;
    const THLUserEditForm f = Form();
    const bool changed = fPresenter.ControlsToUser(f);
    setWindowTitle(changed ? "Mitarbeiterdaten (*)" : "Mitarbeiterdaten");
    // The label belongs to the rights-group page, which AddPages() builds after the constructor
    // has already come through here, so the pointer has to be tested.
    if (lbMessageUserIsAdmin) lbMessageUserIsAdmin->setHidden(!f.Admin);
    const bool login = f.Loginmode != hllmNoLogin && f.Loginmode != hllmMobileOnly;
    gbLogin->setVisible(login);
    // For an administrator the security level cannot be chosen; the combo keeps its value and is
    // just locked.
    cbSecuritylevel->setEnabled(!f.Admin);
    // The billing box is offered for access modes 0 and 1. In other modes it is hidden, but its
    // values are still read by Form().
    gbBilling->setVisible(f.Accessmode == 0 || f.Accessmode == 1);
    // A new user can be stored without a single change, and a photo counts separately because it
    // is not part of the form that ControlsToUser() compares.
    btnOk->setEnabled(changed || fPresenter.IsNew() || fPresenter.PhotoChanged());
    btnSave->setEnabled(btnOk->isEnabled());
    btnCancel->setText(changed || fPresenter.PhotoChanged() ? "Abbruch" : "Schließen");
    // A typed password is shown red while it breaks the rules.
    const bool typed = f.Password1 != kHLPasswordPlaceholder && !f.Password1.empty();
    const bool bad = typed && !fPresenter.PasswordRules(f.Password1).empty();
    // Both fields take their colour from the first password. Whether the repetition matches is not
    // shown here.
    for (QLineEdit* e : {edPW1, edPW2}) e->setStyleSheet(bad ? "color: red;" : "");
    // Marks a field that still blocks a complete record; an empty style sheet takes the mark away
    // again once the value is valid.
    const auto required = [](QWidget* w, bool valid) { w->setStyleSheet(valid ? "" : "background: #FFE0E0;"); };
    // A login name is demanded just for modes with a login: with hllmNoLogin an empty name stays
    // unmarked, with hllmWebOnly it turns red.
    required(edLoginname, !login || !f.Loginname.empty());
    required(edLastname, !f.Lastname.empty());
    required(edWorkingHoursDay, f.HoursDay > 0);
    // The tooltip doubles as state: CheckStampcard() leaves it empty for a free card and fills it
    // with the hint when there is something to report. Another tooltip on this combo would mark it
    // as invalid.
    required(cbStampcard, cbStampcard->toolTip().isEmpty());
}

// --- the photo ------------------------------------------------------------------------------------------------

namespace {

constexpr const char* kPhotoFilter = "Bilddateien (*.jpg);;Alle Dateien (*.*)";

// The first QImage merely borrows the pixel buffer. The line length has to be given because the
// buffer is packed, while QImage assumes lines rounded up to four bytes: a picture 97 pixels wide
// has 291 bytes per line here, not 292.
QImage PhotoImageOf(const THLPicture& picture) {
    QImage image(picture.Rgb.data(), picture.Width, picture.Height, picture.Width * 3, QImage::Format_RGB888);
    return image.copy(); // the pixels outlive the picture
}

// Reverse of PhotoImageOf(): converts whatever format was loaded to 24-bit RGB and stores it
// without gaps between the lines.
THLPicture PictureOf(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    THLPicture picture;
    picture.Width = rgb.width();
    picture.Height = rgb.height();
    // The factors are widened before multiplying so that the size is calculated in size_t and not
    // in int. A photo of 400 by 500 pixels needs 600000 bytes.
    picture.Rgb.resize(static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height) * 3);
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(rgb.constScanLine(y), picture.Width * 3,
                    picture.Rgb.begin() + static_cast<std::ptrdiff_t>(y) * picture.Width * 3);
    return picture;
}

} // namespace

// Turns the release of the left button on the photo into LoadPhoto() and reports the event as
// handled. Other events and other widgets go on to QDialog, which is also what keeps the right
// click free for the menu.
bool TFrmUserEdit::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (watched == imgPhoto && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            LoadPhoto();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    });
}

// Answers whether the menu may open at all and, if so, greys out what needs a photo. Loading stays
// available, since it is how the first photo gets in.
bool TFrmUserEdit::PreparePhotoMenu() {
    if (!fPresenter.HasRight(hlrights::EditUsers)) return false;
    const bool shown = fPresenter.HasPhoto();
    // The load entry is recognised by its caption, so a new wording in the constructor has to be
    // repeated here or loading would be greyed out when there is no photo.
    for (QAction* a : pmPhoto->actions())
        if (!a->isSeparator() && a->text() != "Laden ...") a->setEnabled(shown);
    return true;
}

bool TFrmUserEdit::AskPhotoFile(std::string& file) {
    return ShowPictureFileDialog(this, "Foto auswählen", kPhotoFilter, "", file, "jpg");
}

bool TFrmUserEdit::AskPhotoSaveFile(std::string& file) {
    return ShowFileDialog("Foto speichern", kPhotoFilter, file, this, true);
}

bool TFrmUserEdit::CropInDialog(QImage& picture) {
    return ShowImageCropDialog(this, picture);
}

// Uses fConnection, which AddPages() sets, so the picker belongs to a dialog whose pages have been
// added.
bool TFrmUserEdit::PickRecipients(std::string& users) {
    return ShowUserPickerEx(this, HLPickerEnvironmentOf(fPresenter.Environment().Context, fConnection), users, "", "",
                            false, true, "", "Bitte wählen Sie den Mitarbeiter der die E-Mail erhalten soll.",
                            "Mitarbeiter auswählen");
}

// Replaces the photo in the presenter and then offers cropping. Nothing is stored here;
// PhotoChanged() enables the save buttons through Displaystatus().
void TFrmUserEdit::LoadPhoto() {
    // Checked here as well as in PreparePhotoMenu(), because a left click on the photo arrives
    // without passing the menu.
    if (!fPresenter.HasRight(hlrights::EditUsers)) return;
    std::string file = fPhotoFilename;
    if (!ChoosePhotoFile(file) || file.empty()) return;
    // Remembered before the picture is read, so the next file dialog starts from this name even
    // when the file turned out not to be an image.
    fPhotoFilename = file;
    QImage image;
    if (!image.load(HLQ(file)) || image.isNull()) {
        HLShowErrorMessage("Das Bild kann nicht geladen werden.", "Mitarbeiterfoto");
        return;
    }
    fPresenter.SetPhoto(PictureOf(image));
    ShowPhoto();
    Displaystatus();
    // The full picture is already set at this point, so cancelling the crop keeps it uncropped
    // instead of dropping the photo.
    CropPhoto(); // the crop dialog follows
}

void TFrmUserEdit::CropPhoto() {
    if (!fPresenter.HasPhoto()) return;
    // The dialog works on a copy with its own pixels. The presenter sees the result only after a
    // confirmed crop, so a cancelled one leaves the photo as it was.
    QImage image = PhotoImageOf(fPresenter.Photo());
    if (!CropPhotoImage(image) || image.isNull()) return;
    fPresenter.CropPhoto(PictureOf(image));
    ShowPhoto();
    Displaystatus();
}

void TFrmUserEdit::RemovePhoto() {
    // Without a photo the question is not asked. Removal, like loading, changes the presenter and
    // waits for Save() to be stored.
    if (!fPresenter.HasRight(hlrights::EditUsers) || !fPresenter.HasPhoto()) return;
    if (!HLShowQuestionEx("Wollen Sie wirklich das Foto löschen?", "Foto löschen",
                          "{940F9763-0139-4762-A13C-77FC04156605}", 0, "icoDelete"))
        return;
    fPresenter.RemovePhoto();
    ShowPhoto();
    Displaystatus();
}

void TFrmUserEdit::SavePhotoAs() {
    if (!fPresenter.HasPhoto()) return;
    // Starts from the name of the last loaded file. The name chosen here is not kept, so saving a
    // copy elsewhere does not shift the starting point for the next load.
    std::string file = fPhotoFilename;
    if (!ChoosePhotoSaveFile(file) || file.empty()) return;
    // The format is given explicitly, so the file is a JPEG with quality 80 whatever extension the
    // name carries.
    if (!PhotoImageOf(fPresenter.Photo()).save(HLQ(file), "JPG", 80))
        HLShowErrorMessage("Das Bild kann nicht gespeichert werden.", "Mitarbeiterfoto");
}

void TFrmUserEdit::CopyPhoto() {
    if (!fPresenter.HasPhoto()) return;
    QApplication::clipboard()->setImage(PhotoImageOf(fPresenter.Photo()));
}

// A QLabel shows either a pixmap or a text and setting one clears the other, so the two branches
// need no further tidying up.
void TFrmUserEdit::ShowPhoto() {
    if (!fPresenter.HasPhoto()) {
        imgPhoto->setPixmap(QPixmap());
        imgPhoto->setText("Foto");
        return;
    }
    // Fitted into the fixed 96 by 120 pixels without distortion: a square photo of 400 by 400
    // becomes 96 by 96 and is centred. The full-size picture in the presenter is not affected.
    imgPhoto->setPixmap(QPixmap::fromImage(PhotoImageOf(fPresenter.Photo()))
                            .scaled(imgPhoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Collects the picked users' addresses in a local text and puts it into the combo at the end.
// Until then the field keeps its old content, so a database error in the middle leaves it
// unchanged.
void TFrmUserEdit::AddRecipients() {
    std::string picked;
    if (!ChooseRecipients(picked)) return;
    std::string text = S(cbEmailReports->currentText());
    for (const std::string& user : HLUsersSplitNumbers(picked)) {
        THLDBParams p;
        p.Add("u", Variant(user));
        std::string login, email;
        try {
            THLADQuery q(&fPresenter.Connection());
            q.SQL = "select shortcut, email from users where user_nr = :u";
            q.Params = p;
            q.Open();
            // A number without a matching user is skipped silently and the loop goes on with the
            // next one.
            if (q.Eof()) continue;
            login = q.FieldByName("shortcut").AsString();
            email = TrimBlanks(q.FieldByName("email").AsString());
        } catch (const std::exception& e) {
            HLShowErrorMessage(e.what(), "Datenbankfehler");
            // Leaves the whole method and not just this user; addresses gathered in earlier rounds
            // are dropped with it.
            return;
        }
        if (email.empty()) {
            // The user is told by login name whose address is missing, and the remaining users are
            // still processed.
            HLShowInfoMessage(Format("Mitarbeiter \"%s\" hat keine E-Mailadresse", login));
            continue;
        }
        // Compared without regard to case. Since text grows in this loop, an address shared by two
        // picked users is entered once.
        if (UpperCase(text).find(UpperCase(email)) != std::string::npos) continue;
        // The separator goes in front of an address only if something precedes it, so the text
        // neither starts nor ends with one.
        text += (text.empty() ? "" : " ; ") + email;
    }
    cbEmailReports->setCurrentText(HLQ(text));
    Displaystatus();
}

// Leaves the hint in the combo's tooltip, where Displaystatus() reads it as the sign of an invalid
// card. It does not refresh the colour itself, so callers follow it with Displaystatus(). No card,
// whether blank or as the first entry, is not looked up.
void TFrmUserEdit::CheckStampcard() {
    const std::string number = S(cbStampcard->currentText().trimmed());
    cbStampcard->setToolTip(
        HLQ(number == "< Keine >" || number.empty() ? std::string() : fPresenter.StampcardHint(number)));
}

// Translates the presenter's answer to a refused save into a control. A value without a control
// here leaves the focus where it is.
void TFrmUserEdit::Focus(THLUserEditFocus focus) {
    QWidget* w = nullptr;
    switch (focus) {
    case hlufLoginname:
        w = edLoginname;
        break;
    case hlufPersnr:
        w = edPersnr;
        break;
    case hlufPassword:
        w = edPW1;
        break;
    case hlufPassword2:
        w = edPW2;
        break;
    case hlufLastname:
        w = edLastname;
        break;
    case hlufHoursDay:
        w = edWorkingHoursDay;
        break;
    case hlufMainWorkgroup:
        w = cbMainWorkgroup;
        break;
    default:
        break;
    }
    if (w) w->setFocus();
}

// Returns true when the record has been stored; OK, the button that keeps the dialog open, and
// EnterPage() through its callback depend on this answer.
bool TFrmUserEdit::Save() {
    // Taking the focus away makes the field being edited finish its input, so a number still being
    // typed is taken over and the stamp card is checked before the form is read.
    btnOk->setFocus();
    if (!HLCheckTypedInput(this)) return false; // a typed value that does not read is answered, nothing saved
    const THLUserSaveResult r = fPresenter.SaveUser(Form());
    if (!r.Ok) Focus(r.Focus);
    // Called after success and refusal alike, as the presenter's idea of what has changed may
    // differ in both cases.
    Displaystatus();
    return r.Ok;
}

// Second half of the construction, run once before the dialog is shown. Which tabs exist is
// decided by the page rules; each added page is entered in fPageKinds, which EnterPage() and the
// help use to recognise it. The lists are created here but filled when their tab is first entered.
void TFrmUserEdit::AddPages(std::shared_ptr<THLUserEditPages> pages, THLADConnection& connection) {
    fPageRules = std::move(pages);
    // The second argument says whether the user already exists, so the rules can treat a new user
    // differently.
    const std::vector<THLUserEditPage> shown = fPageRules->VisiblePages(fPresenter.Record(), !fPresenter.IsNew());
    const auto has = [&shown](THLUserEditPage p) { return std::find(shown.begin(), shown.end(), p) != shown.end(); };
    if (has(hluepWorkgroups)) {
        auto* list = new TqdHLTreeWorkgroups(fPresenter.Environment().Context);
        list->setObjectName("vtvWorkgroups");
        list->Core().Connection = &connection;
        list->Core().SetTreeGUID("{C523735E-EC54-4CD3-918E-1F6342E29341}");
        // Set before EnterPage() initialises the tree on the first visit, like the connection and
        // the tree's identifier above.
        list->Core().Options.Include(hlopCheckboxSupport);
        // beside the dialogs the desktop installed in the list
        THLWorkgroupsCommandServices& services = list->Commands().Services();
        // When the main workgroup is set from the list, the combo on the first tab has to follow.
        // Otherwise the next Form() would still deliver the old workgroup and saving would undo
        // the command.
        services.AfterCommand = [this](TqdHLTreeWorkgroupsPopupmenuCommand command, const std::string& workgroup) {
            if (command == pmcwgSetMainWorkgroupUser) SelectData(cbMainWorkgroup, HLQ(workgroup));
        };
        services.MasterUserName = [this] { return fPresenter.Record().lastname; };
        // Kept as a general pointer; the closure below and EnterPage() cast it back to
        // TqdHLTreeWorkgroups, so nothing else may be stored in it.
        fWorkgroups = list;
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->addWidget(list, 1);
        chkbxAssignWorkgroupProjectsToUser =
            new QCheckBox("Projekte der Arbeitsgruppe dem Mitarbeiter automatisch zuordnen/entnehmen");
        chkbxAssignWorkgroupProjectsToUser->setObjectName("chkbxAssignWorkgroupProjectsToUser");
        chkbxAssignWorkgroupProjectsToUser->setVisible(fPageRules->AssignWorkgroupProjectsVisible());
        chkbxNotifyUsersWorkgroup = new QCheckBox("Mitarbeiter &benachrichtigen");
        chkbxNotifyUsersWorkgroup->setObjectName("chkbxNotifyUsersWorkgroup");
        chkbxNotifyUsersWorkgroup->setToolTip("Mitarbeiter über neue Projektzuweisung informieren?");
        chkbxNotifyUsersWorkgroup->setVisible(fPageRules->NotifyWorkgroupVisible());
        column->addWidget(chkbxAssignWorkgroupProjectsToUser);
        column->addWidget(chkbxNotifyUsersWorkgroup);
        // Carries both check boxes over into the list's settings. Visibility is asked of the rules
        // and not of the widgets, since a box on a tab in the background reports itself as not
        // visible.
        const auto boxes = [this] {
            const bool assign =
                fPageRules->AssignWorkgroupProjectsVisible() && chkbxAssignWorkgroupProjectsToUser->isChecked();
            chkbxNotifyUsersWorkgroup->setEnabled(assign);
            THLWorkgroupsList& l = static_cast<TqdHLTreeWorkgroups*>(fWorkgroups)->List();
            l.AssignWorkgroupProjectsToNewUsers = assign;
            l.NotifyUsers = fPageRules->NotifyWorkgroupVisible() && chkbxNotifyUsersWorkgroup->isChecked();
        };
        HLConnect(chkbxAssignWorkgroupProjectsToUser, &QCheckBox::toggled, this, boxes);
        HLConnect(chkbxNotifyUsersWorkgroup, &QCheckBox::toggled, this, boxes);
        // Called once by hand, because the list needs its settings before a box has been clicked.
        boxes();
        fPages->addTab(page, "Arbeitsgruppen");
        fPageKinds.emplace_back(page, hluepWorkgroups);
    }
    // From here on ShowAssignedRights() has a connection; before that it returns without doing
    // anything.
    fConnection = &connection;
    if (has(hluepUsergroups)) {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* list = new TqdHLTreeUsergroups(fPresenter.Environment().Context);
        list->setObjectName("vtvUsergroups");
        list->Core().Connection = &connection;
        list->Core().SetTreeGUID("{3F50878E-6AF3-4C05-A444-F8F84BF5E41F}");
        list->Core().Options.Include(hlopCheckboxSupport);
        list->List().ShowRights = false;
        // Ticking a rights group changes the effective rights, so the text below the list is built
        // anew after each change of membership.
        list->Commands().AfterMembershipChanged = [this] { ShowAssignedRights(); };
        fUsergroups = list;
        // Its existence is what Displaystatus() tests for. The admin box decides whether it is
        // shown, first at the end of this method and later on each change.
        lbMessageUserIsAdmin =
            new QLabel("Dieser Mitarbeiter hat bereits Administratorrechte, daher werden die Rechtegruppen ignoriert.");
        lbMessageUserIsAdmin->setObjectName("lbMessageUserIsAdmin");
        lbMessageUserIsAdmin->setWordWrap(true);
        column->addWidget(lbMessageUserIsAdmin);
        column->addWidget(list, 1);
        auto* rights = new QGroupBox("Zugewiesene Rechte");
        auto* rightsColumn = new QVBoxLayout(rights);
        memAssignedRights = new QPlainTextEdit;
        memAssignedRights->setObjectName("memAssignedRights");
        memAssignedRights->setReadOnly(true);
        rightsColumn->addWidget(memAssignedRights);
        column->addWidget(rights, 1);
        fPages->addTab(page, "Rechtegruppen");
        fPageKinds.emplace_back(page, hluepUsergroups);
    }
    // Common arguments for embedded lists, with no parent yet. A page that needs one works on a
    // copy, as the times page does, so the others are not affected.
    const THLUserEditListArgs listArgs{&connection, fPresenter.Environment().Context,
                                       &HLContextUser(fPresenter.Environment().Context), nullptr};
    // The rules must allow the page and a list must have been installed for it; with one of the
    // two missing, no tab appears.
    if (has(hluepTimes) && HLUserEditEmbeddedLists().Times) {
        auto* times = new QWidget;
        times->setObjectName("tsTimes");
        auto* column = new QVBoxLayout(times);
        column->setContentsMargins(0, 0, 0, 0);
        THLUserEditListArgs a = listArgs;
        a.Parent = times;
        // The result carries the widget and the functions to use it. A missing widget leaves the
        // tab empty, whereas EnterPage() calls Read on this object.
        fTimesList = (*HLUserEditEmbeddedLists().Times.Create)(a);
        if (fTimesList.Widget) column->addWidget(fTimesList.Widget);
        fTimes = times;
        fPages->addTab(times, "Erfasste Zeiten");
        fPageKinds.emplace_back(times, hluepTimes);
    }
    if (has(hluepReports)) {
        auto* reports = new TFrmUserEditReports(fPresenter.Environment().Context, connection);
        reports->setObjectName("tsReports");
        fReports = reports;
        fPages->addTab(reports, "Reports");
        fPageKinds.emplace_back(reports, hluepReports);
    }
    if (has(hluepModules)) {
        auto* modules = new QWidget;
        auto* column = new QVBoxLayout(modules);
        // Pairs each switch with its caption and its state in the record at the time the page is
        // built. A switch hidden by the rules gets no box.
        const struct {
            THLUserModuleSwitch Module;
            const char* Caption;
            bool On;
        } switches[] = {{hlumsTelephony, "Telefonie aktivieren", fPresenter.Record().hascti},
                        {hlumsOutlook, "Outlookmodul aktivieren", fPresenter.Record().hasoutlook},
                        {hlumsReporting, "Externes Reporting aktivieren", fPresenter.Record().hasreporting}};
        for (const auto& sw : switches) {
            if (!fPageRules->SwitchVisible(sw.Module)) continue;
            auto* box = new QCheckBox(sw.Caption);
            box->setChecked(sw.On);
            // clicked is used because setChecked() does not emit it, so setting the initial state
            // does not switch a module. The click goes straight to the page rules and does not
            // wait for Save(); the record passed along is a copy.
            HLConnect(box, &QCheckBox::clicked, this, [this, module = sw.Module](bool on) {
                THLUserData record = fPresenter.Record();
                fPageRules->SetModule(module, record, on);
            });
            column->addWidget(box);
        }
        if (fPageRules->SyncSwitchVisible()) {
            auto* sync = new QCheckBox("Datensynchronisation aktivieren");
            sync->setObjectName("chkbxSyncAktiv");
            auto* gbSync = new QGroupBox("Synchronisationskonfiguration");
            auto* syncColumn = new QVBoxLayout(gbSync);
            auto* memSyncInfo = new QPlainTextEdit;
            memSyncInfo->setObjectName("memSyncInfo");
            memSyncInfo->setReadOnly(true);
            syncColumn->addWidget(memSyncInfo);
            // Whether the switch can be used and whether it is ticked are linked: a locked switch
            // is shown unticked without asking for an active client.
            const bool enabled = fPageRules->SyncSwitchEnabled();
            sync->setEnabled(enabled);
            gbSync->setEnabled(enabled);
            const std::string user = fPresenter.Record().user_nr;
            sync->setChecked(enabled && fPageRules->HasActiveSyncClient(user));
            if (sync->isChecked()) memSyncInfo->setPlainText(QString::fromStdString(fPageRules->SyncInfo(user)));
            HLConnect(sync, &QCheckBox::clicked, this, [this, sync, memSyncInfo](bool on) {
                // The number is read at the click and not when the page is built, so it is the one
                // the record holds by then.
                const std::string nr = fPresenter.Record().user_nr;
                if (!fPageRules->SetSync(nr, on)) {
                    const QSignalBlocker blocker(sync);
                    sync->setChecked(false);
                    return;
                }
                // Read again after the change, because the text describes the configuration as it
                // was before the click.
                memSyncInfo->setPlainText(QString::fromStdString(fPageRules->SyncInfo(nr)));
            });
            column->addWidget(sync);
            column->addWidget(gbSync, 1);
        }
        column->addStretch();
        fPages->addTab(modules, "Zusatzmodule");
        fPageKinds.emplace_back(modules, hluepModules);
    }
    if (has(hluepProjects)) {
        THLProjectsEnvironment env = HLProjectsEnvironmentOf(fPresenter.Environment().Context);
        // The mode comes from the dialog's environment, so the project list follows the same
        // workgroup setting as the rest of the dialog.
        env.WorkgroupMode = fPresenter.Environment().WorkgroupMode;
        auto* list = new TqdHLTreeProjectsAssign(hlamUser, std::move(env), connection);
        list->setObjectName("vtvUserProjects");
        fProjects = list;
        fPages->addTab(list, "Projekte");
        fPageKinds.emplace_back(list, hluepProjects);
    }
    const THLUserEditWorktimeRules worktimeRules(HLUserEditWorktimeFacts(fPresenter.Environment().Context.get(),
                                                                         fPresenter.Environment().WorktimeModule,
                                                                         fPageRules->Modules().VacationRequestsActive));
    // The worktime page needs a stored user and an access mode the rules accept. It is decided
    // here, once; changing the mode in the open dialog does not add or remove the tab.
    if (!fPresenter.IsNew() && worktimeRules.PageVisible(fPresenter.Record().accessmode)) {
        auto* worktime = new TFrmUserEditWorktime(worktimeRules, listArgs);
        // The widget knows only after construction whether it has a tab to show. If not, it is
        // deleted at once, as it has no parent yet that would do so.
        if (worktime->HasTabs()) {
            fWorktime = worktime;
            fPages->addTab(worktime, "Arbeitszeiterfassung");
            fPageKinds.emplace_back(worktime, hluepWorktime);
        } else {
            delete worktime;
        }
    }
    // Connected last, because EnterPage() uses the page rules and the page pointers set above.
    HLConnect(fPages, &QTabWidget::currentChanged, this, [this](int index) { EnterPage(index); });
    if (lbMessageUserIsAdmin) lbMessageUserIsAdmin->setHidden(!chkbxAdmin->isChecked());
}

// Reacts after the tab widget has already switched. Either the change is allowed and the page is
// loaded for the current user, or the old tab is brought back. Data is read at each entry, so a
// page shows changes made on other tabs.
void TFrmUserEdit::EnterPage(int index) {
    // Nothing to do when the index is the one already accepted, so the page is not read a second
    // time.
    if (index == fCurrentPage) return;
    THLUserEditPage target = hluepUser;
    for (const auto& [widget, kind] : fPageKinds)
        if (fPages->widget(index) == widget) target = kind;
    const THLUserEditForm form = Form();
    // The rules get Save() as a callback, so they can have a new user stored before a page that
    // needs his number. For the same reason the number is read from the record further down and
    // not before this call.
    if (!fPageRules->MayChangePage(target, form.Loginname, form.Loginmode, !fPresenter.IsNew(),
                                   [this] { return Save(); })) {
        // Going back would emit currentChanged again and start another check. The blocker silences
        // the tab widget's own signal; its inner tab bar still switches the page.
        const QSignalBlocker blocker(fPages);
        fPages->setCurrentIndex(fCurrentPage);
        return;
    }
    fCurrentPage = index;
    if (target == hluepWorkgroups) {
        auto* list = static_cast<TqdHLTreeWorkgroups*>(fWorkgroups);
        // The list must know the user before it is read. Initialize() runs on the first visit
        // only, Read() on each one.
        list->List().MasterUser_Nr = fPresenter.Record().user_nr;
        if (!list->Core().IsInitialized()) list->Tree().Initialize();
        list->Tree().Read();
    }
    if (target == hluepUsergroups) {
        auto* list = static_cast<TqdHLTreeUsergroups*>(fUsergroups);
        list->List().MasterUser_Nr = fPresenter.Record().user_nr;
        if (!list->Core().IsInitialized()) list->Tree().Initialize();
        list->Tree().Read();
        ShowAssignedRights();
    }
    if (target == hluepReports) {
        auto* reports = static_cast<TFrmUserEditReports*>(fReports);
        const THLUserData& r = fPresenter.Record();
        // The title is built from the record for the acting user, with his rules for displaying
        // names; SetUser() has to come before the recalculation.
        reports->SetUser(r.user_nr,
                         HLBuildUsername(HLContextUser(fPresenter.Environment().Context), r.firstname, r.lastname,
                                         r.title, r.nickname, r.persnr, r.user_nr, false, false));
        reports->RecalcReports();
    }
    if (target == hluepTimes) {
        const std::string& user = fPresenter.Record().user_nr;
        // If the acting user may not see this user's times, Read is skipped. Otherwise the list
        // starts with the current month and not with the whole history.
        if (HLUserReportsAllowed(fPresenter.Environment().Context.get(), user, true))
            fTimesList.Read(HLUserEditListFilterFor(user, HLUserEditCurrentMonth(Date())));
    }
    if (target == hluepWorktime) {
        auto* worktime = static_cast<TFrmUserEditWorktime*>(fWorktime);
        worktime->SetUser(fPresenter.Record().user_nr);
        worktime->ReadActive();
    }
    if (target == hluepProjects) {
        auto* list = static_cast<TqdHLTreeProjectsAssign*>(fProjects);
        list->SetTarget(fPresenter.Record().user_nr);
        list->Read();
    }
}

// Writes the effective rights as text, worded from the acting user's point of view. Without the
// rights-group page there is no field to fill, hence the test at the start.
void TFrmUserEdit::ShowAssignedRights() {
    if (!memAssignedRights || !fConnection) return;
    const THLUserContext& viewer = HLContextUser(fPresenter.Environment().Context);
    memAssignedRights->setPlainText(
        QString::fromStdString(HLGetAssignedRightsText(viewer, fPresenter.Record().user_nr, false, "", fConnection)));
}

// C++ destroys the members after this body and QObject deletes the children later still, so the
// kept presenter would be gone while pages still refer to it. Each deleted child removes itself
// from children(), which is what ends the loop.
TFrmUserEdit::~TFrmUserEdit() {
    // the pages and their lists go first, while the presenter they show is there
    while (!children().isEmpty()) delete children().constFirst();
}

// Makes the dialog the owner of the presenter it has used by reference so far. Moving the
// unique_ptr leaves the object at its address, so fPresenter stays valid.
void TFrmUserEdit::Keep(std::unique_ptr<THLUserEditPresenter> presenter) {
    fKept = std::move(presenter);
}

// An empty user_nr opens the dialog for a new user, while HLEmptyGuid is refused. The result is
// true if the dialog ended with a successful OK, and savedUser_nr is written in that case alone.
bool ShowUserEdit(QWidget* owner, const std::string& user_nr, const std::string& loginPreset,
                  const std::string& workgroupPreset, THLADConnection& connection, THLUserEditEnvironment env,
                  std::string* savedUser_nr) {
    if (user_nr == HLEmptyGuid) return false;
    // Under user anonymisation only the logged-in user's own dialog opens; a new user is another user too.
    const std::string viewerNr = HLContextUser(env.Context).UserNr;
    // With anonymisation on and viewer A, opening A passes, while opening B or an empty number
    // ends in the message.
    if (HLAnonymousNames() && (user_nr.empty() || user_nr != viewerNr)) {
        HLShowInfoMessageOnForm(HLGetOwnerForm(owner),
                                "Durch die Mitarbeiteranonymisierung im Rechtesystem haben Sie keine Rechte den "
                                "Mitarbeiterdialog zu öffnen.",
                                "Rechtesystem", std::string(), "icoShield");
        return false;
    }
    owner = HLGetOwnerForm(owner);
    if (HLIsFormOpen("TFrmUserEdit", true, "Mitarbeiter", owner)) return false;
    std::unique_ptr<TFrmUserEdit> form =
        HLMakeUserEdit(owner, user_nr, loginPreset, workgroupPreset, connection, std::move(env));
    // Covers two cases: no dialog because the user could not be loaded, and a dialog closed
    // without OK.
    if (!form || form->exec() != QDialog::Accepted) return false;
    if (savedUser_nr) *savedUser_nr = form->Presenter().Record().user_nr;
    return true;
}

// Builds the dialog without showing it, for ShowUserEdit() or another caller. The result is null
// if the user cannot be loaded. The connection is used by reference throughout and has to outlive
// the dialog.
std::unique_ptr<TFrmUserEdit> HLMakeUserEdit(QWidget* owner, const std::string& user_nr, const std::string& loginPreset,
                                             const std::string& workgroupPreset, THLADConnection& connection,
                                             THLUserEditEnvironment env) {
    auto presenter = std::make_unique<THLUserEditPresenter>(connection, std::move(env));
    if (user_nr.empty())
        presenter->InitNewUser(loginPreset, workgroupPreset);
    else if (!presenter->LoadUser(user_nr))
        return nullptr;
    std::vector<std::pair<std::string, std::string>> workgroups;
    // The names are read before the dialog exists, as its constructor fills the combo from them.
    // An error is swallowed on purpose: entries read before it stay, and the dialog still opens.
    try {
        THLADQuery q(&connection);
        q.SQL = "select workgroup_nr, groupname from workgroups where storniert is null order by groupname";
        q.Open();
        for (; !q.Eof(); q.Next())
            workgroups.emplace_back(q.FieldByName("workgroup_nr").AsString(), q.FieldByName("groupname").AsString());
    } catch (const std::exception&) {
        // without workgroups the combo offers none
    }
    // Declared after the presenter, so if a later step throws, the dialog is destroyed first and
    // its reference does not outlive the presenter.
    auto form = std::make_unique<TFrmUserEdit>(*presenter, std::move(workgroups), owner);
    THLUserEditModules modules;
    const TSysConfiguration* sys = HLContextSystemSettings(presenter->Environment().Context);
    // Without system settings the modules keep their defaults, and the activation below answers
    // false.
    if (sys) {
        modules.Telephony = sys->ModuleActiveCTI;
        modules.Outlook = sys->ModuleActiveOutlook;
        modules.Reporting = sys->ModuleActiveReporting;
        modules.Sync = sys->ModuleActiveSync;
        modules.WorkgroupsModule = sys->ModuleActiveWorkgroups;
        modules.UseProjectAssignments = sys->UseProjectAssignments;
        modules.VacationRequestsActive = sys->WTVacationRequestActive;
    }
    auto pages = std::make_shared<THLUserEditPages>(connection, presenter->Environment(), modules);
    // The sync switch pairs a device of the user (or switches his synchronisation off) through the activation.
    pages->SyncActivation = [&connection, dialog = form.get(), env = presenter->Environment(),
                             sys](const std::string& nr, bool on) {
        if (!sys) return false;
        const THLUserContext& acting = HLContextUser(env.Context);
        THLSyncActivationRequest request;
        request.UserNr = nr;
        request.Activate = on;
        // The folder dialog is handed in as a function, so the activation itself stays free of
        // window code and asks only if it needs a target.
        request.SelectFolder = [dialog](const THLOpsContext&, std::string& folder) {
            return SelectFolder("Zielverzeichnis für Aktivierungsdatei", folder, dialog);
        };
        return CreateSyncClientActivation(THLOpsContext{connection, acting, *sys, dialog}, request);
    };
    form->AddPages(pages, connection);
    // Needed before returning: the local unique_ptr would otherwise delete the presenter here and
    // leave the dialog with a dangling reference.
    form->Keep(std::move(presenter));
    return form;
}

THLUserEditEnvironment HLUserEditEnvironmentOf(std::shared_ptr<const THLDesktopContext> context) {
    THLUserEditEnvironment env;
    // Read before the context is moved away in the next line; afterwards the parameter is empty.
    const TSysConfiguration* sys = HLContextSystemSettings(context);
    env.Context = std::move(context);

    if (sys) {
        env.ProjecttimeModule = sys->ModuleActiveProjecttimes();
        env.WorktimeModule = sys->ModuleActiveWorktimes();
        // With the workgroup module inactive the configured mode is ignored and hlwmOff is used,
        // so later code need not ask for the module as well.
        env.WorkgroupMode = sys->ModuleActiveWorkgroups ? sys->WorkgroupMode : hlwmOff;
        env.PasswordComplexity = sys->PasswordComplexity;
        env.PasswordMinimumLength = sys->PasswordMinimumLength;
    }
    return env;
}

// Gives user pickers a way to create a user. The environment is copied into the service, so it can
// be called long after this function has returned.
void HLUsersConnectPickerDialog(THLDesktopServices& services, THLUserEditEnvironment env) {
    services.NewUser = [env](QWidget* owner, THLADConnection* connection) {
        std::string created;
        // No connection means no dialog. In that case, and when the dialog is cancelled, the
        // caller gets an empty string, which stands for no user created.
        THLADConnection* c = HLContextConnection(env.Context, connection);
        if (c) ShowUserEdit(owner, "", "", "", *c, env, &created);
        return created;
    };
}

} // namespace hl
