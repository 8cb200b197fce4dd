/*
 * Edits one payment reminder in a modal dialog and prints or exports it. Data moves between the
 * widgets and the record in fEdit through RecordToForm and FormToRecord; nearly every edit ends in
 * UpdateReminderDialogState, which reads the form back and sets the buttons and the title from the
 * result. fLoading holds that update off while the code itself fills the widgets. Saving, printing
 * and closing meet in SaveReminder: an output of a changed reminder goes through the save question
 * first, and done() asks before unsaved changes are dropped. HLShowInvoiceReminderEdit checks the
 * right, loads or starts the reminder and runs the dialog.
 */
#include "screens/invoices/widgets/FormInvoiceReminderEdit.h"

#include "funcs/HLFuncsRights.h"
#include "screens/documents/widgets/qdHLButtonReminder.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLDialogsFailure.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsCategories.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsReportPath.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRQuotePrint.h"
#include "reporting/HLFRReportCreation.h"
#include "screens/documents/widgets/qdHLButtonReminder.h"
#include "screens/invoices/widgets/FormDocItemsPage.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "ui/components/qdEdits.h"
#include "ui/lists/widgets/qdHLDialogEnter.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace hl {

namespace {

// The section of the user parameters under which this dialog keeps its settings; changing it loses
// the stored values.
const char* const kSection = "TfrmInvoiceReminderEdit";
const char* const kCaption = "Zahlungserinnerung speichern";
const char* const kOutputQuestion =
    "Um die Zahlungserinnerungsvorschau ansehen zu können, müssen Sie erst die vorgenommenen Änderungen "
    "übernehmen.\r\n\r\nWollen Sie die Zahlungserinnerung nun speichern?";
// Two masks separated by a semicolon: a template is listed when its file name contains one of the
// two words and ends in .json.
const char* const kTemplateMasks = "*REMINDER*.json;*MAHNUNG*.json";
const char* const kModifiedMarker = " (*)";

QString Money(int lcid, Currency amount) {
    return HLDocQ(HLFormatCurrencyTwoDecimals(lcid, true, amount));
}

} // namespace

TfrmInvoiceReminderEdit::TfrmInvoiceReminderEdit(THLADConnection& connection, const THLUserContext& user,
                                                 const TSysConfiguration& settings,
                                                 std::shared_ptr<const THLDesktopContext> opener, QWidget* parent)
    : QDialog(parent), fConnection(connection), fUser(user), fSettings(settings),
      fContext(HLDocDialogContext(opener, user, connection, settings)), fEdit(connection, user, settings) {
    // Checked before a widget is built, because the invoice picker and the outputs take fContext
    // as it is. HLDocDialogContext gives null for a missing opener.
    if (!fContext) throw std::logic_error("the payment reminder dialog was opened without a context");
    setObjectName("frmInvoiceReminderEdit");
    setWindowTitle("Zahlungserinnerung");
    // A handler that fires while the widgets are being made would reach UpdateReminderDialogState
    // and through it buttons that are still null. The flag makes it return at once.
    fLoading = true;
    BuildWidgets();
    FillTemplates();
    fLoading = false;
}

// The child widgets are still alive here, since QDialog deletes them after this body has run, so
// their last values can be read.
TfrmInvoiceReminderEdit::~TfrmInvoiceReminderEdit() {
    HLWriteUserParam(kSection, "PrintOnClose", Variant(chkbxPrintOnClose->isChecked()));
    HLWriteUserParam(kSection, "gbComment.height", Variant(gbComment->height()));
}

void TfrmInvoiceReminderEdit::BuildWidgets() {
    auto* layout = new QVBoxLayout(this);
    lbTitle = HLAddDocTitle(this, layout);
    lbHeaderText = new QLabel(this);
    lbHeaderText->setObjectName("lbHeaderText");
    layout->addWidget(lbHeaderText);

    auto* grid = new QGridLayout;
    // Each logical column takes two grid columns, the caption and the field: column 0 uses grid
    // columns 0 and 1. The buttons beside the fields therefore go to grid column 2.
    const auto add = [&](int row, int column, const char* caption, QWidget* w) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(w);
        grid->addWidget(label, row, column * 2);
        grid->addWidget(w, row, column * 2 + 1);
    };
    const auto value = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    cbInvoice = new THLPickInvoice(this);
    cbInvoice->setObjectName("cbInvoice");
    cbInvoice->Connection = &fConnection;
    cbInvoice->Context = fContext;
    cbInvoice->setPlaceholderText("< Rechnung wählen >");
    // The typed values go into the record before the invoice changes, so that they are kept.
    // RecordToForm sets the picker as well, and fLoading stops that from counting as a choice of
    // the user.
    HLConnect(cbInvoice, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fLoading) return;
        FormToRecord();
        fEdit.ChooseInvoice(cbInvoice->invoice_nr());
        ShowInvoice();
        UpdateReminderDialogState();
    });
    lbClient = new QLabel(this);
    lbClient->setObjectName("cbClient");
    lbInvoiceAmount = value("lbInvoiceAmount");
    lbPaid = value("lbPaid");
    lbOpenAmount = value("lbOpenAmount");
    lbInvoiceDue = value("lbInvoiceDue");
    cbReminderlevel = new QComboBox(this);
    cbReminderlevel->setObjectName("cbReminderlevel");
    // Levels run from 0 up to and including kHLLastReminderLevel and are added in order, so the
    // combo's index is the level itself. RecordToForm and FormToRecord depend on that.
    for (int level = 0; level <= kHLLastReminderLevel; ++level)
        cbReminderlevel->addItem(HLDocQ(HLGetReminderleveltext(level)));
    // The signal comes from a choice by the user, not from setCurrentIndex.
    HLConnect(cbReminderlevel, &QComboBox::activated, this, [this](int level) {
        if (fLoading) return;
        FormToRecord();
        fEdit.ChooseLevel(level);
        // The fee has to reach its field before the state update: that update runs FormToRecord,
        // which would otherwise put the old fee from the field back over the one in the record.
        edReminderfee->SetAmount(fEdit.Record().reminderfee);
        UpdateReminderDialogState();
    });
    const auto typed = [this](const char* name, bool date, const char* format) {
        return HLDocValueEdit(this, name, date, format, [this] { UpdateReminderDialogState(); });
    };
    edReminderfee = typed("edReminderfee", false, "#,##0.00");
    edReminderfee->SetAmountField();
    edDueDate = typed("edDueDate", true, "");
    edDateSent = typed("edDateSent", true, "");
    cbTemplates = new QComboBox(this);
    cbTemplates->setObjectName("cbTemplates");
    HLConnect(cbTemplates, &QComboBox::activated, this, [this] { UpdateReminderDialogState(); });
    btnOpenInvoice = new QPushButton("Rechnung öffnen", this);
    btnOpenInvoice->setObjectName("btnOpenInvoice");
    // The invoice may have been changed in its own dialog, so the same number is chosen again
    // before the amounts are shown. The number is copied first, and the picker is not read again
    // after the dialog.
    HLConnect(btnOpenInvoice, &QPushButton::clicked, this, [this] {
        const std::string nr = cbInvoice->invoice_nr();
        EditInvoice(nr);
        fEdit.ChooseInvoice(nr);
        ShowInvoice();
        UpdateReminderDialogState();
    });
    btnOpenClient = new QPushButton("Kunde öffnen", this);
    btnOpenClient->setObjectName("btnOpenClient");
    HLConnect(btnOpenClient, &QPushButton::clicked, this, [this] {
        if (EditClient(fEdit.Invoice().ClientNr)) ShowInvoice();
    });
    btnEditTemplate = new QPushButton("Rechnungsvorlage bearbeiten", this);
    btnEditTemplate->setObjectName("btnEditTemplate");
    HLConnect(btnEditTemplate, &QPushButton::clicked, this, [this] { EditTemplate(); });

    add(0, 0, "Rechnung", cbInvoice);
    grid->addWidget(btnOpenInvoice, 0, 2);
    add(1, 0, "Kunde", lbClient);
    grid->addWidget(btnOpenClient, 1, 2);
    add(2, 0, "Mahnstufe", cbReminderlevel);
    add(3, 0, "Mahngebühr", edReminderfee);
    // The reminder of the due date (the reminder module and the right to add reminders).
    btnReminder =
        HLDocReminderButton(this, fConnection, fUser, "invoicereminders", "Zahlungserinnerung fällig",
                            fSettings.ModuleActiveReminders && HLUserHasRightByRules(fUser, hlrights::NewReminder),
                            [this] { UpdateReminderDialogState(); });
    add(4, 0, "Erinnerung wird fällig am", HLDocFieldRow(this, edDueDate, {btnReminder}));
    add(5, 0, "Erinnerung gesendet am", edDateSent);
    add(6, 0, "Vorlage", cbTemplates);
    grid->addWidget(btnEditTemplate, 6, 2);
    auto* amounts = new QGridLayout;
    const auto amount = [&](int row, const char* caption, QLabel* l) {
        amounts->addWidget(new QLabel(caption, this), row, 0);
        amounts->addWidget(l, row, 1);
    };
    amount(0, "Rechnungsbetrag", lbInvoiceAmount);
    amount(1, "Bezahlt", lbPaid);
    amount(2, "Offener Betrag", lbOpenAmount);
    amount(3, "Rech. war fällig am", lbInvoiceDue);
    amounts->setRowStretch(4, 1);
    // The amounts stand to the right of the fields: five rows from row 2 on, which is 2 to 6, in
    // grid columns 3 and 4.
    grid->addLayout(amounts, 2, 3, 5, 2);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(4, 1);
    layout->addLayout(grid);

    gbComment = new QGroupBox("Kommentar", this);
    gbComment->setObjectName("gbComment");
    auto* commentLayout = new QVBoxLayout(gbComment);
    edComment = new QPlainTextEdit(gbComment);
    edComment->setTabChangesFocus(true); // Tab moves on to the next field
    edComment->setObjectName("edComment");
    HLConnect(edComment, &QPlainTextEdit::textChanged, this, [this] { UpdateReminderDialogState(); });
    chkbxAddTextphrase = new QCheckBox("Als Textbaustein aufnehmen", gbComment);
    chkbxAddTextphrase->setObjectName("chkbxAddTextphrase");
    commentLayout->addWidget(edComment);
    commentLayout->addWidget(chkbxAddTextphrase);
    // The stored height is used as a minimum, so the layout may give the box more. A value of 0 or
    // less falls back to 140, which is also the default when nothing is stored.
    gbComment->setMinimumHeight(
        HLReadUserParam(kSection, "gbComment.height", Variant(140)).AsInteger() > 0
            ? static_cast<int>(HLReadUserParam(kSection, "gbComment.height", Variant(140)).AsInteger())
            : 140);
    layout->addWidget(gbComment, 1);

    auto* bottom = new QHBoxLayout;
    btnPreview = new QPushButton("Vorschau der Zahlungserinnerung", this);
    btnPreview->setObjectName("btnPreview");
    HLConnect(btnPreview, &QPushButton::clicked, this, [this] { PrintInvoiceReminder(true, false, false); });
    btnPDFExport = new QPushButton("PDF-Export", this);
    btnPDFExport->setObjectName("btnPDFExport");
    HLConnect(btnPDFExport, &QPushButton::clicked, this, [this] { PrintInvoiceReminder(false, false, true); });
    chkbxPrintOnClose = new QCheckBox("Erinnerung senden beim Schließen", this);
    chkbxPrintOnClose->setObjectName("chkbxPrintOnClose");
    btnOK = new QPushButton("&Speichern", this);
    btnOK->setObjectName("btnOK");
    HLRecordDialogEnterRule(this, THLEscapeInField::DialogAsks);
    // A save that fails leaves the dialog open. The PDF button's state is looked at after the
    // save, because SaveReminder has just worked it out again; it stands for whether an output is
    // possible at all. The dialog then closes whatever the output returns.
    HLConnect(btnOK, &QPushButton::clicked, this, [this] {
        if (!SaveReminder()) return;
        if (chkbxPrintOnClose->isChecked() && btnPDFExport->isEnabled()) PrintInvoiceReminder(false, false, false);
        accept();
    });
    btnSave = new QPushButton("Übernehmen", this);
    btnSave->setObjectName("btnSave");
    btnSave->setToolTip("Daten speichern ohne den Dialog zu schließen");
    HLConnect(btnSave, &QPushButton::clicked, this, [this] { SaveReminder(); });
    btnCancel = new QPushButton("Abbrechen", this);
    btnCancel->setObjectName("btnCancel");
    // reject() ends in done(), where the question about unsaved changes is asked.
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The output on a row of its own, so that no caption is cut.
    auto* output = new QHBoxLayout;
    output->addWidget(btnPreview);
    output->addWidget(btnPDFExport);
    output->addStretch(1);
    output->addWidget(chkbxPrintOnClose);
    layout->addLayout(output);
    bottom->addStretch(1);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnSave);
    bottom->addWidget(btnCancel);
    btnHelp = new QPushButton("Hilfe", this);
    btnHelp->setObjectName("btnHelp");
    // Without this, Enter in the dialog could press the help button, as push buttons in a QDialog
    // are auto-default.
    btnHelp->setAutoDefault(false);
    bottom->addWidget(btnHelp);
    HLDocInstallHelp(this, btnHelp, [] { return std::string("invoicereminders.htm#invoicereminder_edit"); });
    layout->addLayout(bottom);
    setMinimumSize(0, 520); // no explicit width: the layout gives the width the buttons need
}

void TfrmInvoiceReminderEdit::FillTemplates() {
    // Without a template in the report folder the built-in reminder layout prints.
    HLFillDocTemplateCombo(cbTemplates, HLGetReportPath(&fSettings), kTemplateMasks);
}

// Loads before it touches the form: for an unknown key it returns false and the titles and fields
// stay as they were.
bool TfrmInvoiceReminderEdit::OpenReminder(const std::string& reminderNr) {
    if (!fEdit.Open(reminderNr)) return false;
    fHeaderTitle = "Zahlungserinnerung bearbeiten";
    lbHeaderText->setText("Hier können Sie die Erfassungsdaten einer Zahlungserinnerung ändern.");
    RecordToForm();
    return true;
}

// Starts a new record for the invoice; nothing is stored until SaveReminder. The titles are set
// before RecordToForm, whose state update writes fHeaderTitle into the title label.
void TfrmInvoiceReminderEdit::NewReminder(const std::string& invoiceNr) {
    fEdit.InitNew(invoiceNr);
    fHeaderTitle = "Neue Zahlungserinnerung erstellen";
    lbHeaderText->setText("Bitte ergänzen Sie die Angaben zur Zahlungserinnerung.");
    RecordToForm();
}

// Fills the widgets from the record. fLoading is on throughout, because otherwise the first field
// set would trigger FormToRecord and overwrite the rest of the record with the values still in the
// other widgets.
void TfrmInvoiceReminderEdit::RecordToForm() {
    fLoading = true;
    const THLInvoiceReminderData& r = fEdit.Record();
    cbInvoice->Setinvoice_nr(r.invoice_nr);
    // A level outside the list is shown as the nearest one in it, so the combo has a selection.
    cbReminderlevel->setCurrentIndex(std::clamp(static_cast<int>(r.reminderlevel), 0, kHLLastReminderLevel));
    edReminderfee->SetAmount(r.reminderfee);
    edDueDate->SetDate(r.date_due);
    edDateSent->SetDate(r.date_sent);
    // The name is compared without regard to case. An unlisted name shows the first template, an
    // empty list shows nothing (-1).
    const int index = cbTemplates->findText(HLDocQ(r.templatename), Qt::MatchFixedString);
    cbTemplates->setCurrentIndex(index >= 0 ? index : (cbTemplates->count() > 0 ? 0 : -1));
    fShownTemplate = cbTemplates->currentText();
    edComment->setPlainText(HLDocQ(r.comment));
    // Sending on closing is preset for a reminder that has no sent date yet; one already sent
    // starts with the box clear, whatever the user's setting.
    chkbxPrintOnClose->setChecked(HLReadUserParam(kSection, "PrintOnClose", Variant(true)).AsBoolean() &&
                                  r.date_sent == 0);
    HLDocBindReminder(btnReminder, r.invoicereminder_nr, r.date_due);
    ShowInvoice();
    fLoading = false;
    // Has to follow the reset of fLoading, as the update returns at once while that is set.
    UpdateReminderDialogState();
}

// Copies the widgets into the record, without checking anything. It runs on nearly every edit, so
// code that changes a record field shown in a widget must set the widget too, or the next call
// takes the change back.
void TfrmInvoiceReminderEdit::FormToRecord() {
    THLInvoiceReminderData& r = fEdit.Record();
    r.invoice_nr = cbInvoice->invoice_nr();
    // No selection gives -1 and is stored as level 0.
    r.reminderlevel = std::max(0, cbReminderlevel->currentIndex());
    r.reminderfee = edReminderfee->Amount();
    r.date_due = edDueDate->Date();
    r.date_sent = edDateSent->Date();
    // The first template standing in for an unlisted name is taken only when the user chooses one.
    if (cbTemplates->currentText() != fShownTemplate) r.templatename = HLDocS(cbTemplates->currentText());
    r.comment = HLDocTrimBreaks(HLDocS(edComment->toPlainText()));
}

// Shows the invoice facts held in fEdit. When the invoice was not found, the three amounts stay
// blank instead of reading as zero.
void TfrmInvoiceReminderEdit::ShowInvoice() {
    const THLReminderInvoiceFacts& f = fEdit.Invoice();
    lbClient->setText(HLDocQ(f.ClientName));
    const int lcid = f.CurrencyLcid;
    lbInvoiceAmount->setText(f.Found ? Money(lcid, f.Amount()) : QString());
    lbPaid->setText(f.Found ? Money(lcid, f.Received) : QString());
    lbOpenAmount->setText(f.Found ? Money(lcid, f.Open()) : QString());
    lbInvoiceDue->setText(HLDocDay(f.DueDate));
}

// The one place that derives the buttons, the colour of the due date and the title. It reads the
// form first, so callers need not do so, and then leaves the rules to HLReminderDialogState.
void TfrmInvoiceReminderEdit::UpdateReminderDialogState() {
    if (fLoading) return;
    FormToRecord();
    const THLInvoiceReminderData& r = fEdit.Record();
    THLReminderDialogInput in;
    in.InvoiceChosen = !r.invoice_nr.empty();
    in.ClientSet = !fEdit.Invoice().ClientNr.empty();
    in.Modified = IsReminderModified();
    in.DueDate = r.date_due;
    in.SentDate = r.date_sent;
    in.Today = Date();
    // An overpaid invoice, with an open amount below zero, counts as having nothing open. An
    // invoice that was not found does not, since its amounts say nothing.
    in.NothingOpen = fEdit.Invoice().Found && fEdit.Invoice().Open() <= Currency();
    const THLReminderDialogState s = HLReminderDialogState(in);
    btnReminder->setEnabled(s.ReminderBellEnabled);
    btnOpenInvoice->setEnabled(s.OpenInvoiceEnabled);
    btnOpenClient->setEnabled(s.OpenClientEnabled);
    // Depends on the list alone and not on the record: without a listed template there is nothing
    // to edit.
    btnEditTemplate->setEnabled(cbTemplates->count() > 0);
    HLDocColour(edDueDate, s.DueDateRed, s.DueDateError);
    QString title = HLDocQ(fHeaderTitle);
    if (in.Modified) title += kModifiedMarker;
    lbTitle->setText(title);
    btnOK->setEnabled(s.OkEnabled);
    btnSave->setEnabled(s.SaveEnabled);
    btnPreview->setEnabled(s.PreviewEnabled);
    btnPDFExport->setEnabled(s.PDFExportEnabled);
}

// Stores the reminder and then what hangs on it: the text phrase and the bell's reminder. It
// returns true only for Saved; a missing due date and a failure both leave the dialog usable for
// another try.
bool TfrmInvoiceReminderEdit::SaveReminder() {
    if (!HLCheckTypedInput(this)) return false;
    FormToRecord();
    // Stops a second save while this one runs. The state update at the end sets the button again,
    // on failure as well.
    btnSave->setEnabled(false);
    // Starts as Failed, so that a save broken off before it returns a value is not taken for a
    // success.
    THLReminderSaveResult result = THLReminderSaveResult::Failed;
    HLRunReportingFailure(
        [&] {
            result = fEdit.Save();
            // Only tells the wrapper that the call came through; the outcome of the save itself is
            // in result.
            return true;
        },
        this);
    // The focus goes to the field before the message, so the user can type the date once the
    // message is closed.
    if (result == THLReminderSaveResult::NoDueDate) {
        edDueDate->setFocus();
        HLShowInfoMessageOnForm(this, "Bitte geben Sie erst noch ein Fälligkeitsdatum ein.", "Pflichteingabe",
                                std::string(), "icoInfo");
    }
    // The comment becomes a text phrase only once the reminder is stored, and a blank one is not
    // added.
    if (result == THLReminderSaveResult::Saved && chkbxAddTextphrase->isChecked() &&
        !Trim(fEdit.Record().comment).empty())
        HLAddTextphrase(fConnection, fUser, fEdit.Record().comment, hltpInvoiceReminder, false);
    if (result == THLReminderSaveResult::Saved)
        HLDocWriteReminder(btnReminder, fSettings.ModuleActiveReminders, fEdit.Record().invoicereminder_nr,
                           cbInvoice->GetDisplaytext(), fEdit.Record().date_due);
    UpdateReminderDialogState();
    return result == THLReminderSaveResult::Saved;
}

bool TfrmInvoiceReminderEdit::IsReminderModified() const {
    // Three sources count: the record, the bell, which keeps its own state, and text typed into a
    // field that has not been read yet. Without the last, closing could drop an unfinished entry
    // unasked.
    return fEdit.IsModified() || btnReminder->Core().IsModified() || HLHasUnreadTypedInput(this);
}

// The outputs are the opener's (its user, connection, printers and files), unless the caller set its own.
bool TfrmInvoiceReminderEdit::PrintInvoiceReminder(bool preview, bool email, bool pdfExport) {
    // Brings the record up to date, so that the check for changes in the next line sees the latest
    // input.
    FormToRecord();
    if (!HLDocSaveIfModified(this, IsReminderModified(), kOutputQuestion, kCaption, [this] { return SaveReminder(); }))
        return false;
    const std::shared_ptr<const THLDesktopContext>& context = fContext;
    THLInvoicePrintOptions o;
    HLDocPrintOptions(o, preview, email, pdfExport);
    o.templatename = HLDocS(cbTemplates->currentText());
    o.templatepath = HLGetReportPath(&fSettings);
    const bool printed = PrintInvoiceReminderReport(ReminderNr(), o, *context);
    // Runs before the result is looked at, so the options are finished after a failed output too.
    o.Finalize();
    if (!printed) return false;
    THLInvoiceReminderData& r = fEdit.Record();
    // Example: a reminder sent on the 3rd and previewed on the 10th keeps the 3rd; printed on the
    // 10th, it gets the 10th and is saved.
    if (preview && r.date_sent != 0) return true;
    r.date_sent = Date();
    // The field gets the date as well, because both SaveReminder and the state update read the
    // sent date back from it.
    edDateSent->SetDate(r.date_sent);
    if (!preview) SaveReminder();
    UpdateReminderDialogState();
    return true;
}

void TfrmInvoiceReminderEdit::EditTemplate() {
    const std::shared_ptr<const THLDesktopContext>& context = fContext;
    // The test print goes straight to the report and bypasses PrintInvoiceReminder, so it neither
    // asks for a save nor sets the sent date. The last callback sets the button by the same rule
    // as the state update.
    HLDocEditTemplate(
        btnEditTemplate, HLDocS(cbTemplates->currentText()), HLGetReportPath(&fSettings),
        [&](THLInvoicePrintOptions& o) { PrintInvoiceReminderReport(ReminderNr(), o, *context); },
        [this] { btnEditTemplate->setEnabled(cbTemplates->count() > 0); });
}

void TfrmInvoiceReminderEdit::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers().testFlag(Qt::ControlModifier)) {
            // Ctrl+Enter presses "Speichern" from within the comment too. With the button disabled
            // the key is still used up and does not reach QDialog.
            if (btnOK->isEnabled()) btnOK->click();
            return;
        }
        QDialog::keyPressEvent(event);
    });
}

// QDialog sends accept() and reject() through here. Returning without the base call keeps the
// dialog open, which is how the user's wish to stay is carried out. After OK no question is
// needed, since the reminder was saved before accept().
void TfrmInvoiceReminderEdit::done(int result) {
    if (result != QDialog::Accepted && isVisible()) {
        FormToRecord();
        if (IsReminderModified() &&
            !HLDocMayCloseChanged(this, "Wollen Sie die Änderungen an der Zahlungserinnerung speichern?", kCaption,
                                  [this] { return SaveReminder(); }))
            return;
    }
    QDialog::done(result);
}

void TfrmInvoiceReminderEdit::ShowInvoiceDialog(const std::string& invoiceNr) {
    // A copy of its own, so the caller's number stays unchanged whatever the invoice dialog does
    // with the string.
    std::string invoice = invoiceNr;
    HLShowInvoiceEdit(this, fConnection, fUser, fSettings, invoice, std::string(), std::string(),
                      THLInvoiceStartAction::None, nullptr, true, fContext);
}

bool HLShowInvoiceReminderEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                               const TSysConfiguration& settings, std::string& reminderNr, const std::string& invoiceNr,
                               const std::shared_ptr<const THLDesktopContext>& opener) {
    // Without the right to see prices the dialog is not even built, because it shows the amounts
    // of the invoice.
    if (!HLUserHasRightByRules(user, hlrights::PricesVisible)) return false;
    TfrmInvoiceReminderEdit form(connection, user, settings, opener, owner);
    if (!reminderNr.empty()) {
        if (!form.OpenReminder(reminderNr)) return false;
    } else {
        form.NewReminder(invoiceNr);
    }
    const bool ok = form.exec() == QDialog::Accepted;
    // The key is handed back after OK only; otherwise the caller's string stays as it was, empty
    // for a new reminder.
    if (ok) reminderNr = form.ReminderNr();
    return ok;
}

} // namespace hl
