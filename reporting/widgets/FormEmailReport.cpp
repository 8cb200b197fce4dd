/*
 * Sends a report file by e-mail, with or without a dialog in which the user checks recipient,
 * subject and text. ShowEmailReport and EmailReportToClient pack their arguments into
 * THLPrintOptions and end in SendReportEmail. That function finds the contact's address, fills the
 * placeholders, shows the dialog if wanted and passes the result to SMTP or MAPI. The dialog works
 * on its own copy of the options, which the caller gets back only after Ok. Last recipient and
 * last text are kept as user parameters and serve as defaults when the caller gives none.
 */
#include "reporting/widgets/FormEmailReport.h"

#include "core/HLBase64.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLIncludesEnums.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "exchange/HLTransferSettings.h"
#include "exchange/QDInternet.h"
#include "funcs/HLFuncsCategories.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsManualURLs.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "platform/HLShellOpen.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/exchange/FormEmailtextEdit.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>

namespace hl {

namespace {

// Parameter section for what the dialog remembers about the recipient. The mail texts lie in
// sections of their own, one for each userconfigsection.
const char* const kEmailReport = "EmailReport";

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Counterpart of the write in Ok, which stores the text Base64 encoded. A stored value that cannot
// be decoded counts as no text; clearing drops whatever the failed attempt may have left behind.
std::string RememberedBody(const std::string& section) {
    std::string text;
    const std::string stored =
        HLReadUserParam(HLFREmailBodySection(section), "Emailbody", Variant(std::string())).AsString();
    if (!stored.empty() && !HLBase64Decode(stored, text)) text.clear();
    return text;
}

} // namespace

// The widgets are built and connected first and filled afterwards, so the handlers already run
// while the start values are set. The context is copied, because the dialog must not depend on how
// long the caller's pointer stays valid; a null context stays null. Without an owner the active
// window becomes the parent.
TFrmEmailReport::TFrmEmailReport(QWidget* owner, const THLDesktopContext* context, const THLPrintOptions& options)
    : QDialog(owner ? owner : QApplication::activeWindow()), MyPrintOptions(options), FileName(options.FileName),
      fContext(context ? std::make_shared<const THLDesktopContext>(*context) : nullptr) {
    setWindowTitle("E-Mailreport senden");
    setMinimumWidth(480);
    auto* layout = new QVBoxLayout(this);
    dialogheader = new TqdWizardheader(this);
    dialogheader->SetTitel("E-Mailtext bearbeiten");
    dialogheader->SetText({"Empfänger, Betreff und Text der E-Mail mit dem Bericht als Anhang."});
    layout->addWidget(dialogheader);

    auto* grid = new QGridLayout;
    rbUser = new QRadioButton("&Mitarbeiter", this);
    rbClient = new QRadioButton("&Kunde", this);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(rbUser);
    kinds->addWidget(rbClient);
    kinds->addStretch();
    grid->addLayout(kinds, 0, 1);
    pickUser = new THLPickUser(this);
    pickContact = new THLReportContactPicker(this);
    grid->addWidget(pickUser, 1, 1);
    grid->addWidget(pickContact, 2, 1);
    auto* addressLabel = new QLabel("&E-Mail-Adresse", this);
    cbEmail = new TqdHLMRUComboBox(this);
    cbEmail->Section = "MRUEmail";
    addressLabel->setBuddy(cbEmail);
    grid->addWidget(addressLabel, 3, 0);
    grid->addWidget(cbEmail, 3, 1);
    auto* subjectLabel = new QLabel("&Betreff", this);
    cbSubject = new TqdHLMRUComboBox(this);
    cbSubject->Section = "MRUEmailSubject";
    subjectLabel->setBuddy(cbSubject);
    grid->addWidget(subjectLabel, 4, 0);
    grid->addWidget(cbSubject, 4, 1);
    auto* textLabel = new QLabel("&Text", this);
    cbAddTextphrase = new QCheckBox("Als Textbaustein aufnehmen", this);
    auto* textLine = new QHBoxLayout;
    textLine->addWidget(textLabel);
    textLine->addStretch();
    textLine->addWidget(cbAddTextphrase);
    grid->addLayout(textLine, 5, 0, 1, 2);
    memText = new QPlainTextEdit(this);
    // The memo only displays the text. A click opens the mail text editor through eventFilter, and
    // the filter sits on the viewport because that is the widget of a scroll area that receives
    // the mouse events.
    memText->setReadOnly(true);
    memText->setMinimumHeight(140);
    memText->viewport()->installEventFilter(this);
    textLabel->setBuddy(memText);
    grid->addWidget(memText, 6, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    pnlAttachment = new QFrame(this);
    pnlAttachment->setFrameShape(QFrame::StyledPanel);
    auto* attachment = new QHBoxLayout(pnlAttachment);
    lbAttachment = new QLabel(pnlAttachment);
    btnShowReport = new QPushButton("Bericht &anzeigen", pnlAttachment);
    attachment->addWidget(lbAttachment, 1);
    attachment->addWidget(btnShowReport);
    layout->addWidget(pnlAttachment);

    auto* buttons = new QHBoxLayout;
    btnCancel = new QPushButton("Abbruch", this);
    btnHelp = new QPushButton("Hilfe", this);
    HLConnect(btnHelp, &QPushButton::clicked, this, [] { OpenURL(HLGetManualPageURL("email_report.htm")); });
    btnOk = new QPushButton("&Ok", this);
    btnOk->setDefault(true);
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOk);
    layout->addLayout(buttons);
    // The dialog filters its own events too, which is how eventFilter sees Ctrl+Enter and F1.
    installEventFilter(this);

    // The text is stored as a phrase of the mail group only by those who may add phrases; the memo's menu offers
    // the group's phrases (the text itself is edited in the mail text editor).
    cbAddTextphrase->setVisible(HLContextHasRight(fContext, hlrights::NewTextphrase));
    HLAttachMemoTextphrases(memText, hltpEmail, nullptr, false, fContext);

    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    HLConnect(btnOk, &QPushButton::clicked, this, &TFrmEmailReport::Ok);
    HLConnect(btnShowReport, &QPushButton::clicked, this, [this] {
        if (!HLShell().Open(FileName)) HLShowErrorMessage("Kein PDF-Reader installiert");
    });
    // The signal comes for typed text and for setEditText alike, so the Ok button also follows
    // addresses filled in by the pickers.
    HLConnect(cbEmail, &QComboBox::editTextChanged, this, &TFrmEmailReport::UpdateStatus);
    HLConnect(cbSubject, &QComboBox::editTextChanged, this, &TFrmEmailReport::UpdateStatus);
    HLConnect(memText, &QPlainTextEdit::textChanged, this, &TFrmEmailReport::UpdateStatus);
    // Changing the kind toggles both radio buttons. The button switched off only refreshes the
    // state; the one switched on also fetches its address. Without the test of "on" the kind just
    // left would try to fill the field as well.
    HLConnect(rbClient, &QRadioButton::toggled, this, [this](bool on) {
        if (on) FillFromContact();
        UpdateStatus();
    });
    HLConnect(rbUser, &QRadioButton::toggled, this, [this](bool on) {
        if (on) FillFromUsers();
        UpdateStatus();
    });
    // The client is set along with the contact, so that Result returns a pair that belongs
    // together.
    HLConnect(pickContact, &THLCustomPicker::SelectionChanged, this, [this] {
        pickContact->client_nr = HLGetClientNrFromContact(pickContact->Guid());
        FillFromContact();
    });
    // FillFromUsers reads the options and not the picker, so the choice must be stored there
    // first. It replaces a list of several users the caller may have passed.
    HLConnect(pickUser, &THLCustomPicker::SelectionChanged, this, [this] {
        MyPrintOptions.user_nr = pickUser->Guid();
        FillFromUsers();
    });

    // The record: the recipient (else the last one), the pickers and the recipient kind.
    std::string recipient = MyPrintOptions.emailrecepient;
    if (recipient.empty()) recipient = HLReadUserParam(kEmailReport, "Recepient", Variant(std::string())).AsString();
    if (!recipient.empty()) cbEmail->setEditText(Q(recipient));
    pickContact->client_nr = MyPrintOptions.client_nr;
    if (!MyPrintOptions.contact_nr.empty()) {
        pickContact->SetGuid(MyPrintOptions.contact_nr);
        // The contact's own client takes the place of the client_nr set above, even if the caller
        // passed a different one.
        pickContact->client_nr = HLGetClientNrFromContact(MyPrintOptions.contact_nr);
    }
    // user_nr may hold several users separated by semicolons. The picker can show just one, so it
    // stays empty for a list, while the addresses are still collected from the whole list in
    // MyPrintOptions.
    if (!MyPrintOptions.user_nr.empty() && MyPrintOptions.user_nr.find(';') == std::string::npos)
        pickUser->SetGuid(MyPrintOptions.user_nr);
    // A given user decides for the user kind, even when a client is known too. A client alone
    // selects the client kind, and only when both are missing does the remembered choice apply.
    bool byClient = !pickContact->client_nr.empty();
    if (!MyPrintOptions.user_nr.empty()) byClient = false;
    if (pickContact->client_nr.empty() && MyPrintOptions.user_nr.empty())
        byClient = HLReadUserParam(kEmailReport, "EmailRecepientClient", Variant(false)).AsBoolean();
    {
        // The preset address stays: the handlers fill only what the kind finds.
        const QString keep = cbEmail->currentText();
        (byClient ? rbClient : rbUser)->setChecked(true);
        // Checking the button runs its toggled handler at once, and a recipient without an address
        // empties the field. The kept text then returns; an address that was found remains in its
        // place.
        if (cbEmail->currentText().isEmpty()) cbEmail->setEditText(keep);
    }
    cbSubject->setEditText(Q(MyPrintOptions.emailsubject));
    fText = MyPrintOptions.emailbody;
    // A text from the caller goes before the remembered one, which is looked up in the section of
    // this kind of report.
    if (fText.empty()) fText = RememberedBody(MyPrintOptions.userconfigsection);
    memText->setPlainText(Q(fText));

    const std::string name = ExtractFileName(FileName);
    lbAttachment->setText(Q(name));
    btnShowReport->setToolTip(Q(name));
    if (HLFRIsInvoiceAttachment(FileName)) {
        btnShowReport->setText("Rechnung anzeigen");
        setWindowTitle("Rechnung per E-Mail senden");
    }
    UpdateStatus();
}

void TFrmEmailReport::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        QDialog::showEvent(event);
        CenterFormOnOwner(this, parentWidget());
        raise();
        activateWindow();
        // The focus goes to the first empty field.
        if (cbEmail->currentText().isEmpty())
            cbEmail->setFocus();
        else if (cbSubject->currentText().isEmpty())
            cbSubject->setFocus();
        else
            memText->setFocus();
    });
}

// Returning true ends the handling of an event; everything not dealt with here goes on to QDialog.
bool TFrmEmailReport::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (watched == memText->viewport() && event->type() == QEvent::MouseButtonRelease) {
            std::string text = memText->toPlainText().toStdString();
            // The memo is changed only when the editor reports success; otherwise the edited copy
            // is dropped.
            if (ShowEmailtextEdit(this, text, fContext)) memText->setPlainText(Q(text));
            return true;
        }
        if (watched == this && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & Qt::ControlModifier)) {
                // The shortcut calls Ok directly and so bypasses the disabled button. The state
                // has to be asked here, or a mail without address or subject could be accepted.
                if (btnOk->isEnabled()) Ok();
                return true;
            }
            if (key->key() == Qt::Key_F1) {
                btnHelp->click();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    });
}

// Ok needs an address and a subject that are more than blanks; the text may be empty. The file is
// looked up on each call, so the attachment panel disappears once the file no longer exists. Only
// the picker of the chosen kind is visible.
void TFrmEmailReport::UpdateStatus() {
    btnOk->setEnabled(!cbEmail->currentText().trimmed().isEmpty() && !cbSubject->currentText().trimmed().isEmpty());
    const bool exists = !FileName.empty() && std::filesystem::is_regular_file(FileName);
    btnShowReport->setEnabled(exists);
    pnlAttachment->setVisible(!FileName.empty() && exists);
    pickContact->setVisible(rbClient->isChecked());
    pickUser->setVisible(rbUser->isChecked());
}

// Without a contact the address is left as it is. A contact without an address empties the field,
// so that no other recipient's address remains beside the new name. The hint appears only while
// the client kind is chosen.
void TFrmEmailReport::FillFromContact() {
    const std::string contact = pickContact->Guid();
    if (contact.empty()) return;
    const std::string email = HLGetContactEmailText(contact);
    cbEmail->setEditText(Q(email));
    if (email.empty() && rbClient->isChecked())
        HLShowInfoMessage(HLFRContactWithoutEmailText(pickContact->GetDisplaytext(), false), "Hinweis");
}

// Works on the complete list in the options. Each user without an address is reported in a message
// of its own, and the field then receives the addresses that were found.
void TFrmEmailReport::FillFromUsers() {
    if (!rbUser->isChecked() || MyPrintOptions.user_nr.empty()) return;
    std::vector<std::string> missing;
    const std::string addresses = HLFRCollectUserEmails(MyPrintOptions.user_nr, missing);
    for (const std::string& user : missing) HLShowInfoMessage(HLFRUserWithoutEmailText(user), "Hinweis");
    cbEmail->setEditText(Q(addresses));
}

void TFrmEmailReport::Ok() {
    std::string text = memText->toPlainText().toStdString();
    // isHidden tells whether the box was hidden explicitly, which happens to users without the
    // right to add phrases. They never store one, whatever the box's state.
    if (!cbAddTextphrase->isHidden() && cbAddTextphrase->isChecked() && !Trim(text).empty())
        if (THLADConnection* c = HLContextConnection(fContext))
            HLAddTextphrase(*c, HLContextUser(fContext), text, hltpEmail, false);
    // Saved before the contact's name is inserted: the stored text keeps %CONTACTNAME%, and the
    // next mail can address somebody else. An empty text is not stored, so the previous one
    // remains remembered.
    if (!text.empty())
        HLWriteUserParam(HLFREmailBodySection(MyPrintOptions.userconfigsection), "Emailbody",
                         Variant(HLBase64Encode(text)));
    if (!pickContact->Guid().empty() && rbClient->isChecked())
        text = HLFRReplacePlaceholder(text, "%CONTACTNAME%", pickContact->GetDisplaytext());
    // From here on fText differs from the memo, which still shows the placeholder. Result takes
    // the body from fText.
    fText = text;
    HLWriteUserParam(kEmailReport, "Recepient", Variant(cbEmail->currentText().toStdString()));
    accept();
}

// Meant for the time after Ok, which puts the final text into fText. It starts from
// MyPrintOptions, so fields without an input here, such as the file name and the configuration
// section, come back unchanged.
THLPrintOptions TFrmEmailReport::Result() const {
    THLPrintOptions o = MyPrintOptions;
    o.emailrecepient = cbEmail->currentText().toStdString();
    o.emailsubject = cbSubject->currentText().toStdString();
    o.emailbody = fText;
    o.client_nr = pickContact->client_nr;
    o.contact_nr = pickContact->Guid();
    return o;
}

// On a cancel the caller's options stay untouched.
bool ShowEmailReportDialog(QWidget* owner, const THLDesktopContext* context, THLPrintOptions& options) {
    TFrmEmailReport dialog(owner, context, options);
    if (dialog.exec() != QDialog::Accepted) return false;
    options = dialog.Result();
    return true;
}

// The options are taken by value, so addresses and texts filled in here do not reach the caller.
// False is returned when the user declines or cancels or when the contact still has no address;
// otherwise the result is that of the mail function.
bool SendReportEmail(QWidget* owner, const THLDesktopContext* context, THLPrintOptions options, bool showDialog) {
    if (options.contact_nr.empty()) options.contact_nr = HLFRRecipientContact(options);
    if (!options.contact_nr.empty()) {
        if (options.emailrecepient.empty()) options.emailrecepient = HLGetContactEmailText(options.contact_nr);
        // The contact is known but has no address: after a confirmation its editor opens, where
        // the context offers one, and the address is read again. Closing the editor without
        // success or without entering an address ends the sending.
        if (options.emailrecepient.empty()) {
            const std::string name = HLGetContactnameExt(options.contact_nr);
            if (!HLShowQuestion(HLFRContactWithoutEmailText(name, true), "E-Mail")) return false;
            const THLDesktopServices* services = HLContextServices(context);
            if (services && services->EditContact && !(*services->EditContact)(owner, options.contact_nr)) return false;
            options.emailrecepient = HLGetContactEmailText(options.contact_nr);
            if (options.emailrecepient.empty()) return false;
        }
        options.emailsalutation = HLGetContactSalutation(options.contact_nr, HLContextSystemSettings(context));
        options.emailbody = HLFRReplacePlaceholder(options.emailbody, "%%salutation%%", options.emailsalutation);
    }
    const THLUserContext& user = HLContextUser(context);
    const std::string userName = HLGetUsername(user, user.UserNr, false, false, true, HLContextConnection(context));
    // Replaced before the dialog opens, so the user sees and can edit the finished name instead of
    // the placeholder.
    options.emailbody = HLFRReplacePlaceholder(options.emailbody, "%%username%%", userName);
    if (showDialog && !ShowEmailReportDialog(owner, context, options)) return false;
    if (QWidget* window = QApplication::activeWindow()) window->raise();

    // the mail account of the sending window's user; without a context nobody's
    const TConfiguration* own = HLContextUserSettings(context);
    const THLEmailSettings mail = own ? HLReadEmailSettings(&own->userparamsini) : THLEmailSettings();
    // With SMTP the mail goes out directly, using the account data of the settings. atoi turns an
    // empty or non-numeric port into 0.
    if (mail.UseSMTP)
        return SendMailSMTP(owner, options.FileName, options.emailrecepient, mail.Absender, userName, mail.SMTPServer,
                            options.emailsubject, options.emailbody, mail.IMAPServer, mail.Username, mail.Password,
                            static_cast<TSmtpAuthType>(mail.SMTPAuth), std::atoi(mail.SMTPPort.c_str()));
    // MAPI leaves the delivery to the installed mail program, so no server or login is passed.
    return SendMailMAPI(owner, options.FileName, options.emailrecepient, userName, options.emailsubject,
                        options.emailbody);
}

bool ShowEmailReport(QWidget* owner, const THLDesktopContext* context, const std::string& fileName,
                     const std::string& recipient, const std::string& subject, const std::string& body, bool showDialog,
                     const std::string& contact_nr, const std::string& configSection) {
    THLPrintOptions o;
    o.FileName = fileName;
    o.emailrecepient = recipient;
    o.emailsubject = subject;
    o.emailbody = body;
    o.contact_nr = contact_nr;
    o.userconfigsection = configSection;
    return SendReportEmail(owner, context, o, showDialog);
}

// The mail goes to the client's main contact, whose address is used if recipient is empty. Without
// a client no contact is preset. The parameter without a name is accepted but has no effect.
bool EmailReportToClient(QWidget* owner, const THLDesktopContext* context, const std::string& fileName,
                         const std::string& subject, const std::string& recipient, const std::string& body,
                         const std::string&, bool showDialog, const std::string& client_nr) {
    const std::string contact = client_nr.empty() ? std::string() : HLClientGetMainContact_Nr(client_nr);
    return ShowEmailReport(owner, context, fileName, recipient, "Horalog: " + subject, body, showDialog, contact, "");
}

} // namespace hl
