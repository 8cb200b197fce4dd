/*
 * Builds and drives the common frame of the document dialogs, while the kind's class supplies the
 * record and the rules through virtual methods. The kind builds from top to bottom: BeginHead,
 * BuildHeadFields, LayHead, EndHead, BuildPages and BuildClosingRow, each relying on widgets made
 * by an earlier one. ShowRecord then fills the controls. A user's change usually ends in
 * UpdateDialogState, where the kind works out a state that ShowHeadState applies to the controls.
 * FormToHead carries the controls back into the record and recalculates the totals before a save,
 * and done asks about changes on closing.
 */
#include "screens/invoices/widgets/FormDocEdit.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsReportPath.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/invoices/HLInvoiceEditRules.h"
#include "model/invoices/HLInvoiceTotals.h"
#include "reporting/HLFRDocumentPrint.h"
#include "screens/documents/widgets/qdHLButtonReminder.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace hl {

// Only references are kept, so the kind's table must live as long as the dialog; StoreLayout still
// reads its name at the end. No widgets are made here, because virtual calls from this constructor
// would not reach the kind's class.
TfrmDocEdit::TfrmDocEdit(const THLDocDialogKind& kind, THLADConnection& connection, const THLUserContext& user,
                         const TSysConfiguration& settings, QWidget* parent)
    : QDialog(parent), fKind(kind), fConnection(connection), fUser(user), fSettings(settings) {
    setObjectName(kind.Name);
    setWindowTitle(kind.Caption);
}

TfrmDocEdit::~TfrmDocEdit() = default;

void TfrmDocEdit::StoreLayout() {
    HLWriteUserParam(fKind.Name, "PrintOnClose", Variant(chkbxPrintOnClose->isChecked()));
    HLWriteUserParam(fKind.Name, "paKeyHintsVisible", Variant(fItemsPage->KeyHintsWanted()));
    // Read before the line page is deleted: it is the first tab, and its removal would shift the
    // index of the page shown.
    HLWriteUserParam(fKind.Name, "pcItems.ActivePageIndex", Variant(pcItems->currentIndex()));
    // Qt would destroy the page as a child widget only in the base destructor, after the members
    // of the kind's class are gone. The page works on a line list passed in by reference, so it
    // has to go while that list still exists.
    delete fItemsPage;
    fItemsPage = nullptr;
}

// The returned grid has no parent yet. The caller fills it with LayHead and must hand it to
// EndHead, which gives it to the layout.
QGridLayout* TfrmDocEdit::BeginHead(QVBoxLayout* layout) {
    lbTitle = HLAddDocTitle(this, layout);
    lbHeaderText = HLAddDocHeaderText(this, layout);
    lbClient = new QLabel(this);
    lbClient->setObjectName("cbClient");
    cbRecepient = new QComboBox(this);
    cbRecepient->setObjectName("cbRecepient");
    // Qt emits activated for a user's choice only, so refilling the combo from code does not start
    // a state refresh.
    HLConnect(cbRecepient, &QComboBox::activated, this, [this] { UpdateDialogState(); });
    return new QGridLayout;
}

void TfrmDocEdit::BuildHeadFields() {
    fNumber = HeadLine(fKind.NumberName);
    fDate = HeadValue(fKind.DateName, true);
    // The limit of 80 characters also cuts text set by the program, such as a line's text taken
    // over as subject by ChangeTitle in EndHead.
    fSubject = HeadLine(fKind.SubjectName, 80);
    if (fKind.SubjectHint) fSubject->setToolTip(fKind.SubjectHint);
    edDueDate = HeadValue("edDueDate", true);
    edPrintdate = HeadLine("edPrintdate");
    edPrintdate->setReadOnly(true);
    chkbxHasVAT = new QCheckBox(fKind.VatCaption, this);
    chkbxHasVAT->setObjectName("chkbxHasVAT");
    // Connected to clicked and not toggled, because setChecked in HeadToForm would emit toggled
    // and take a half-filled form back into the record.
    HLConnect(chkbxHasVAT, &QCheckBox::clicked, this, [this] {
        FormToRecord();
        ShowLines();
    });
    edDiscountpercentage = HeadValue("edDiscountpercentage", false, "0.##");
    edDiscountpercentage->SetField(HLPercentField()); // "150" is answered, never stored as 100
    edDiscountpercentage->setToolTip("Rabatt bzw. Zuschlag auf die Gesamtsumme in Prozent");
    // The lines are recalculated when the field is left or Enter is pressed, not at each
    // keystroke; typing itself only refreshes the state.
    HLConnect(edDiscountpercentage, &QLineEdit::editingFinished, this, [this] { ShowLines(); });
    btnOpenClient = HLDocToolButton(this, "btnOpenClient", "Kunde öffnen");
    HLConnect(btnOpenClient, &QToolButton::clicked, this, [this] {
        const std::string client = ClientNr();
        if (EditClient(client)) ClientEdited(client);
        UpdateDialogState();
    });
    btnOpenProject = HLDocToolButton(this, "btnOpenProject", "Projekt öffnen");
    HLConnect(btnOpenProject, &QToolButton::clicked, this, [this] {
        const std::string project = ProjectNr();
        EditProject(project);
        ProjectShown(project);
        UpdateDialogState();
    });
    btnEditContact = HLDocToolButton(this, "btnEditContact", "Kundenadresse bearbeiten");
    HLConnect(btnEditContact, &QToolButton::clicked, this, [this] {
        // The recipient chosen in the combo gets into the record first, so that the contact
        // opened, and selected again after the refill, is the one on screen and not the one
        // loaded.
        FormToRecord();
        const std::string contact = ContactNr();
        if (EditContact(contact)) HLFillRecipientCombo(fConnection, cbRecepient, ClientNr(), contact);
        UpdateDialogState();
    });
    // The reminder of the due or reminder date (the reminder module and the right to add reminders).
    btnReminder =
        HLDocReminderButton(this, fConnection, fUser, fKind.ReminderTable, fKind.ReminderText,
                            fSettings.ModuleActiveReminders && HLUserHasRightByRules(fUser, hlrights::NewReminder),
                            [this] { UpdateDialogState(); });
    cbTemplates = new QComboBox(this);
    cbTemplates->setObjectName("cbTemplates");
    HLFillDocTemplateCombo(cbTemplates, HLGetReportPath(&fSettings), fKind.TemplateMasks);
    HLConnect(cbTemplates, &QComboBox::activated, this, [this] { UpdateDialogState(); });
    btnEditTemplate = HLDocToolButton(this, "btnEditTemplate", "Rechnungsvorlage bearbeiten");
    btnEditTemplate->setText("...");
    HLConnect(btnEditTemplate, &QToolButton::clicked, this, [this] { EditTemplate(); });
    cbCurrency = HLAddDocCurrencyCombo(this);
}

// Each logical column takes two grid columns, caption then field: Column 0 uses 0 and 1, Column 2
// uses 4 and 5. A field without a caption still goes into the second of the pair, so it lines up
// with the fields above and below.
void TfrmDocEdit::LayHead(QGridLayout* head, std::initializer_list<THLDocHeadField> fields) {
    for (const THLDocHeadField& f : fields) {
        QWidget* placed = f.Buttons.empty() ? f.Field : HLDocFieldRow(this, f.Field, f.Buttons);
        if (f.Caption) {
            auto* label = new QLabel(f.Caption, this);
            if (f.NamedCaption) label->setObjectName(QString("lb") + placed->objectName());
            label->setBuddy(placed);
            head->addWidget(label, f.Row, f.Column * 2);
        }
        head->addWidget(placed, f.Row, f.Column * 2 + 1);
    }
}

void TfrmDocEdit::EndHead(QVBoxLayout* layout, QGridLayout* head, THLItemList& items,
                          const THLItemTotalsSettings& totals) {
    // The stretched columns 1, 3 and 5 are the field halves of LayHead's pairs. With 3, 1 and 1
    // the first field column gets about three fifths of the width to share, and the captions keep
    // their own size.
    head->setColumnStretch(1, 3);
    head->setColumnStretch(3, 1);
    head->setColumnStretch(5, 1);
    layout->addLayout(head);
    pcItems = new QTabWidget(this);
    pcItems->setObjectName("pcItems");
    fItemsPage = new TqdDocItemsPage(fConnection, items, totals, fKind.Items, pcItems);
    fItemsPage->Changed = [this] { UpdateDialogState(); };
    fItemsPage->User = &fUser;
    fItemsPage->SetContext(OutputContext); // none yet: the opener gives it once the dialog is made
    QLineEdit* subject = fSubject;
    fItemsPage->ChangeTitle = [this, subject](const std::string& text) {
        // A line's text becomes the subject only while that is blank and editable, so neither a
        // typed subject nor a disabled head is changed.
        if (!Trim(HLDocS(subject->text())).empty() || !subject->isEnabled()) return;
        subject->setText(HLDocQ(text));
        // setText does not emit textEdited, so the refresh that typing would start is called by
        // hand.
        UpdateDialogState();
    };
    fItemsPage->SetKeyHintsWanted(HLReadUserParam(fKind.Name, "paKeyHintsVisible", Variant(true)).AsBoolean());
    cbRecepient->setFocus(); // the dialog opens at the head's first field
}

void TfrmDocEdit::BuildPages(QVBoxLayout* layout) {
    pcItems->addTab(fItemsPage, fKind.ItemsCaption);
    const auto text = [this](const char* caption, const char* name, bool phraseBox) {
        return HLAddDocTextPage(pcItems, caption, name, fConnection, fUser, fKind.PhraseGroup, phraseBox,
                                [this] { UpdateDialogState(); });
    };
    edTextBefore = text(fKind.TextBefore, "edTextBefore", true);
    edTextAfter = text(fKind.TextAfter, "edTextAfter", true);
    // Without a notes page edComment stays null, which is why HeadToForm and FormToHead test it
    // before use.
    if (fKind.Notes) edComment = text(fKind.Notes, "edComment", false);
    edUserdefined = HLAddDocUserFieldPage(
        pcItems, fConnection, fKind.UserFieldKey, [this] { UpdateDialogState(); }, &tsUserDefs);
    layout->addWidget(pcItems, 1);
    // The stored index may not fit the pages of this dialog: with four pages a stored 7 opens page
    // 3 and a stored -1 opens page 0. The line page added above guarantees a count of at least
    // one, which the clamp needs for a valid range.
    pcItems->setCurrentIndex(
        std::clamp(static_cast<int>(HLReadUserParam(fKind.Name, "pcItems.ActivePageIndex", Variant(0)).AsInteger()), 0,
                   pcItems->count() - 1));
}

void TfrmDocEdit::HeadToForm(const THLDocHeadRecord& r) {
    lbClient->setText(
        HLDocQ(HLDocText(fConnection, "select clientname from clients where client_nr = :nr", r.ClientNr)));
    HLFillRecipientCombo(fConnection, cbRecepient, r.ClientNr, r.ContactNr);
    fNumber->setText(HLDocQ(r.Number));
    fDate->SetDate(r.Date);
    fSubject->setText(HLDocQ(r.Subject));
    edDueDate->SetDate(r.Due);
    edPrintdate->setText(HLDocDay(r.Printed));
    chkbxHasVAT->setChecked(r.HasVat);
    edDiscountpercentage->SetNumber(r.Discount);
    edTextBefore->Show(r.TextBefore);
    edTextAfter->Show(r.TextAfter);
    if (edComment) edComment->Show(r.Comment);
    // A change of the lock emits toggled, which is connected to UpdateDialogState. The kind's
    // refresh can therefore be entered here, before the template, currency and user fields below
    // are filled.
    btnLock->setChecked(r.ReadOnly);
    HLDocBindReminder(btnReminder, r.Nr, r.Due);
    HLShowDocTemplate(cbTemplates, r.Template);
    HLShowDocCurrency(cbCurrency, r.CurrencyLcid);
    // An array of string pointers does not convert to an array of pointers to const strings, so
    // the ten pointers are copied one by one.
    std::array<const std::string*, 10> userFields{};
    std::copy(r.UserFields.begin(), r.UserFields.end(), userFields.begin());
    HLDocUserFieldsToForm(edUserdefined, userFields);
}

// The record is written although r is const, because its members are references to the fields of
// the kind's record. The client, key, print date and currency are not taken back here.
void TfrmDocEdit::FormToHead(const THLDocHeadRecord& r, THLItemList& items, const THLItemTotalsSettings& totals) {
    r.ContactNr = HLDocS(cbRecepient->currentData().toString());
    r.Number = Trim(HLDocS(fNumber->text()));
    r.Date = fDate->Date();
    r.Subject = HLDocS(fSubject->text());
    r.Due = edDueDate->Date();
    r.HasVat = chkbxHasVAT->isChecked();
    r.Discount = edDiscountpercentage->Number(); // outside -100 to 100 refused on save
    edTextBefore->Take(r.TextBefore);
    edTextAfter->Take(r.TextAfter);
    if (edComment) edComment->Take(r.Comment);
    r.ReadOnly = btnLock->isChecked();
    // With no template selected the record keeps the name it has, instead of losing it to an empty
    // text.
    if (cbTemplates->currentIndex() >= 0) r.Template = HLDocS(cbTemplates->currentText());
    HLDocFormToUserFields(edUserdefined, r.UserFields);
    // Discount and VAT flag have to be in the line list before the recalculation, since the
    // record's three totals are read from its result.
    items.DiscountPercentage = r.Discount;
    items.ShowVAT = r.HasVat;
    HLRecalcGroupSum(items, totals, false);
    r.TotalBeforeDiscount = items.Totals.TotalPrice;
    r.Total = items.Totals.TotalPriceWithDiscount;
    r.Vat = items.Totals.TotalVAT;
}

// Needs the pages and the closing row to be built, as it touches their widgets without testing for
// null.
void TfrmDocEdit::ShowHeadState(const THLDocHeadState& s, std::initializer_list<QWidget*> head, bool readOnly,
                                bool locked) {
    // The internal notes, the print date and the currency are not in this list; a kind that wants
    // them to follow the head passes them in head.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbRecepient, fNumber, fDate, fSubject, edDueDate, chkbxHasVAT,
                                         edDiscountpercentage, edTextBefore, edTextAfter, cbTemplates, tsUserDefs})
        w->setEnabled(s.HeadEnabled);
    for (QWidget* w : head) w->setEnabled(s.HeadEnabled);
    btnLock->setEnabled(s.LockEnabled);
    btnLock->setToolTip(HLDocQ(s.LockHint));
    btnOpenClient->setEnabled(s.OpenClientEnabled);
    btnOpenProject->setEnabled(s.OpenProjectEnabled);
    btnEditContact->setEnabled(s.EditContactEnabled);
    btnEditTemplate->setEnabled(s.EditTemplateEnabled && cbTemplates->currentIndex() >= 0 &&
                                !HLFRIsSimpleTemplate(HLDocS(cbTemplates->currentText())));
    HLDocColour(fNumber, false, s.NumberError);
    HLDocColour(fDate, false, s.DateError);
    HLDocColour(cbRecepient, false, s.ContactError);
    cbRecepient->setToolTip(cbRecepient->currentText()); // a long name cut off in the combo reads in full
    fItemsPage->SetReadOnly(!s.HeadEnabled || readOnly);
    btnOK->setEnabled(s.OkEnabled);
    btnSave->setEnabled(s.SaveEnabled);
    lbTitle->setText(HLDocQ(HLEditHeaderTitle(fHeaderTitle, locked, IsDocModified(), fKind.LockText)));
}

// The reminder is written with the record's key, which a new document has only once it is stored.
void TfrmDocEdit::AfterSave(const THLDocHeadRecord& r) {
    edTextAfter->AddPhraseIfChecked();
    edTextBefore->AddPhraseIfChecked();
    HLDocWriteReminder(btnReminder, fSettings.ModuleActiveReminders, r.Nr,
                       "[" + r.Number + "] " + DateToStr(r.Date) + " " + r.Subject + " (" +
                           HLGetClientname(r.ClientNr, true, &fConnection) + ")",
                       r.Due);
}

QToolButton* TfrmDocEdit::ItemsTool(const char* name, const char* caption, const char* hint,
                                    const std::function<void()>& run, bool afterOwn) {
    auto* b = new QToolButton(fItemsPage);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    // The function is captured by copy, because the parameter is a reference that may be gone when
    // the button is clicked.
    HLConnect(b, &QToolButton::clicked, this, [run] { run(); });
    // The position counts the page's own buttons only. With six of them, a first tool goes to
    // index 6 and a second one also to 6, pushing the first to 7, so tools added this way appear
    // in reverse order of the calls.
    if (afterOwn)
        fItemsPage->Bar->insertWidget(static_cast<int>(fItemsPage->Buttons.size()), b);
    else
        fItemsPage->Bar->addWidget(b);
    return b;
}

TqdHLValueEdit* TfrmDocEdit::HeadValue(const char* name, bool date, const char* format) {
    return HLDocValueEdit(this, name, date, format, [this] { UpdateDialogState(); });
}

// Qt emits textEdited for typing but not for setText, so filling the form from a record does not
// refresh the state field by field.
QLineEdit* TfrmDocEdit::HeadLine(const char* name, int maxLength) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    if (maxLength > 0) e->setMaxLength(maxLength);
    HLConnect(e, &QLineEdit::textEdited, this, [this] { UpdateDialogState(); });
    return e;
}

void TfrmDocEdit::BuildClosingRow(QVBoxLayout* layout, const std::function<std::vector<QWidget*>()>& kindButtons) {
    chkbxPrintOnClose = new QCheckBox(fKind.PrintOnClose, this);
    chkbxPrintOnClose->setObjectName("chkbxPrintOnClose");
    std::vector<QWidget*> extra = kindButtons();
    extra.push_back(chkbxPrintOnClose);
    const THLDocDialogBar bar = HLAddDocDialogBar(this, layout, extra);
    btnLock = bar.Lock;
    btnOK = bar.OK;
    btnSave = bar.Save;
    btnCancel = bar.Cancel;
    btnHelp = bar.Help;
    HLDocInstallHelp(this, btnHelp, [this] { return HelpTopic(); });
    HLConnect(btnLock, &QToolButton::toggled, this, [this] { UpdateDialogState(); });
    // A failed save leaves the dialog open and prints nothing. Printing comes before accept, while
    // the dialog is still open; a window of its own is freed after closing.
    HLConnect(btnOK, &QPushButton::clicked, this, [this] {
        if (!SaveDocument(true)) return;
        if (chkbxPrintOnClose->isChecked()) PrintOnClose();
        accept();
    });
    HLConnect(btnSave, &QPushButton::clicked, this, [this] {
        if (SaveDocument(true)) ShowLines();
    });
    // Strg+S saves without closing, as in every other record dialog.
    auto* save = new QShortcut(QKeySequence::Save, this);
    HLConnect(save, &QShortcut::activated, this, [this] {
        // click() works on a hidden button too, so visibility is tested here. Going through the
        // button keeps the shortcut on the same path as the mouse.
        if (btnSave->isVisible() && btnSave->isEnabled()) btnSave->click();
    });
    // No smaller minimum than the layout's: below it the captions of the buttons and the grid would be cut.
    HLResizeWithinWorkArea(this, QSize(1240, 700));
}

// The print-on-close box is set last, since it depends on the print date of the record just shown.
void TfrmDocEdit::ShowRecord(const char* title, const char* text, const std::function<void()>& recordToForm) {
    fItemsPage->SetContext(OutputContext); // the lines and memos act in the context its opener gave the dialog
    fHeaderTitle = title;
    lbHeaderText->setText(text);
    recordToForm();
    PrintOnCloseToForm();
}

QPushButton* TfrmDocEdit::KindButton(const char* name, const char* caption, const std::function<void()>& run) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    HLConnect(button, &QPushButton::clicked, this, [run] { run(); });
    return button;
}

bool TfrmDocEdit::SaveIfModified(const std::string& text) {
    FormToRecord();
    return HLDocSaveIfModified(this, IsDocModified(), text, fKind.SaveCaption, [this] { return SaveDocument(false); });
}

void TfrmDocEdit::PrintOnCloseToForm() {
    // Ticked only when the user's stored choice is on, or none is stored, and the document has no
    // print date; one already printed starts unticked.
    chkbxPrintOnClose->setChecked(HLReadUserParam(fKind.Name, "PrintOnClose", Variant(true)).AsBoolean() &&
                                  PrintedOn() == 0);
}

// Compares what the record holds at the moment, so callers run FormToRecord first, as StateInput,
// SaveIfModified and done do. The bell is tested because it may be null.
bool TfrmDocEdit::IsDocModified() const {
    return PresenterModified() || (btnReminder && btnReminder->Core().IsModified()) || HLHasUnreadTypedInput(this);
}

std::shared_ptr<const THLDesktopContext> TfrmDocEdit::Output() const {
    if (!OutputContext)
        throw std::logic_error(std::string("the document dialog ") + fKind.Name + " was opened without a context");
    return OutputContext;
}

void TfrmDocEdit::EditTemplateWith(
    const std::function<void(THLInvoicePrintOptions& options, const THLDesktopContext& context)>& print) {
    const std::shared_ptr<const THLDesktopContext> context = Output();
    // The print lambda captures print and context by reference and is valid only until this method
    // returns. Output throws before the designer is reached if the dialog has no context.
    HLDocEditTemplate(
        btnEditTemplate, HLDocS(cbTemplates->currentText()), HLGetReportPath(&fSettings),
        [&](THLInvoicePrintOptions& o) { print(o, *context); }, [this] { UpdateDialogState(); });
}

// The text and user-field pages have a topic of their own whether or not the document is stored.
// Other pages, such as the lines or notes, depend on the key: with the prefix "invoice" a new
// document gives "invoice_new.htm", a stored one "invoice_edit.htm".
std::string TfrmDocEdit::HelpTopic() const {
    const std::string prefix = fKind.HelpPrefix;
    const QWidget* page = pcItems->currentWidget();
    if (page && page == edTextBefore) return prefix + "_edit_text_before.htm";
    if (page && page == edTextAfter) return prefix + "_edit_text_after.htm";
    if (page && page == tsUserDefs) return prefix + "_edit_userdefined_fields.htm";
    return prefix + (StoredNr().empty() ? "_new.htm" : "_edit.htm");
}

std::shared_ptr<const THLDesktopContext> HLDocWindowContext(bool modal,
                                                            std::shared_ptr<const THLDesktopContext> context) {
    if (modal || !context || !context->Connections.Main || !context->Settings.System) return nullptr;
    // A context without user settings counts as no wish for modal dialogs.
    if (context->Settings.User && context->Settings.User->UseModalDialogs) return nullptr;
    // Under a modal dialog a window of its own could not be used (and would end with it).
    if (QApplication::activeModalWidget()) return nullptr;
    return context;
}

// The dialog must be on the heap with no other owner, since Qt deletes it on closing;
// HLDocShowOrExec releases its pointer for this. The context is kept before show, because
// hideEvent recognises a window of its own by it.
void TfrmDocEdit::ShowWindow(std::shared_ptr<const THLDesktopContext> context) {
    fWindowContext = std::move(context);
    setAttribute(Qt::WA_DeleteOnClose);
    HLReadFormPosition(this);
    show();
}

void TfrmDocEdit::hideEvent(QHideEvent* event) {
    HLGuardHandler([&] {
        // Hiding happens on OK and on Cancel alike, so the place is stored either way; a modal
        // dialog has no window context and stores none.
        if (fWindowContext) HLWriteFormPosition(this);
        QDialog::hideEvent(event);
    });
}

void TfrmDocEdit::done(int result) {
    // An accepted result comes from OK, which has already saved. A dialog that is not visible is
    // closed without a question.
    if (result != QDialog::Accepted && isVisible()) {
        FormToRecord();
        // The question comes only when there are changes and the kind wants it asked. Returning
        // without QDialog::done keeps the dialog open, as after a refused question or a failed
        // save.
        if (IsDocModified() && !ClosesWithoutQuestion() &&
            !HLDocMayCloseChanged(this, fKind.CloseQuestion, fKind.SaveCaption, [this] { return SaveDocument(false); }))
            return;
    }
    QDialog::done(result);
}

} // namespace hl
