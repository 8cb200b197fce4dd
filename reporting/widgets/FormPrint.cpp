/*
 * Lets the user send a report to a printer, by e-mail, into a file or to an FTP server, in one
 * dialog with a group of fields for each way. The constructor builds the widgets and fills them
 * from the caller's record and the user's remembered choices; Output stores the choices again,
 * exports or prints, and reports whether that worked. The pages come from a callback that runs at
 * the first use and are then shared by every further attempt. The free functions at the end wrap
 * the dialog and can skip the question when the user has chosen direct printing. The context is
 * borrowed from the caller and has to outlive the dialog.
 */
#include "reporting/widgets/FormPrint.h"

#include "reporting/engine/HLRPRTFExport.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "exchange/HLTransferSettings.h"
#include "exchange/QDInternet.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsUserContext.h"
#include "platform/HLShellOpen.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/engine/HLFRPDFExport.h"
#include "reporting/engine/HLRPRTFExport.h"
#include "reporting/widgets/FormEmailReport.h"
#include "reporting/widgets/HLFRPrinting.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFilesQt.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/exchange/FormConfigTransfer.h"
#include "ui/exchange/FormEmailtextEdit.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>

namespace hl {

namespace {

// Section of the user parameters for the window: done() writes width and height here and the
// constructor reads them back, so both have to use the same name.
const char* const kPrint = "Print";
const char* const kInvalidNameDialog = "{481A6631-0A06-4714-955E-E72EC83F73FD}";

// The user settings of the print's context, which remember the output choices; none without a context.
const TConfiguration* UserSettings(const THLDesktopContext* context) {
    return context ? context->Settings.User : nullptr;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Clicks on a label run the handler.
class TClickFilter : public QObject {
public:
    // The parent owns the filter. Callers pass the watched widget, or the text field whose
    // viewport is watched, so the filter goes away together with what it serves.
    TClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), fOnClick(std::move(onClick)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Reacts to the release of any mouse button. The event is then passed on to the base
        // class, which does not swallow it, so the widget still handles the click itself.
        if (event->type() == QEvent::MouseButtonRelease) fOnClick();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> fOnClick;
};

} // namespace

THLReportContactPicker::THLReportContactPicker(QWidget* parent) : THLCustomPicker(THLPickerKind::Contact, parent) {
    SetKindTexts({2, "Kontakt auswählen", "< kein Kontakt gewählt >", "Filter auf Kontakt",
                  "Bitte wählen Sie einen Kontakt nach dem Sie filtern möchten."});
}

// An empty guid means the picker's own selection. With no selection either, the text is empty and
// no name is looked up.
std::string THLReportContactPicker::GetDisplaytext(const std::string& guid) const {
    const std::string contact = guid.empty() ? Guid() : guid;
    return contact.empty() ? std::string() : HLGetContactnameExt(contact, false, false, false, false, Connection);
}

// Narrows the base search to client_nr. The field is read at the time of the search, so a client
// set after construction still counts.
THLPickerSearch THLReportContactPicker::SearchInput() const {
    THLPickerSearch search = THLCustomPicker::SearchInput();
    search.FilterClientNr = client_nr;
    return search;
}

// The order inside matters: several handlers end in DisplayStatus, which touches widgets of many
// groups, so no button with a connected handler may be checked before all groups exist. That is
// why the values are filled in only after the whole layout has been built.
TFrmPrint::TFrmPrint(QWidget* owner, const THLDesktopContext* context, THLFRPrepareReport prepare,
                     const THLPrintOptions& options)
    : QDialog(owner), fContext(context), fPrepare(std::move(prepare)), fOptions(options) {
    setWindowTitle("Drucken");
    setMinimumWidth(480);
    auto* layout = new QVBoxLayout(this);
    dialogheader = new TqdWizardheader(this);
    dialogheader->SetTitel("Drucken");
    dialogheader->SetText({"Wählen Sie, wohin der Bericht ausgegeben wird."});
    layout->addWidget(dialogheader);

    rgOutput = new QGroupBox("Ausgabe", this);
    auto* modes = new QHBoxLayout(rgOutput);
    rbPrinter = new QRadioButton("&Drucker", rgOutput);
    rbEmail = new QRadioButton("&E-Mail", rgOutput);
    rbFile = new QRadioButton("Datei (&PDF,RTF)", rgOutput);
    rbFtp = new QRadioButton("&FTP-Upload", rgOutput);
    // Radio buttons exclude each other within one parent. These four share rgOutput, the recipient
    // kinds share gbEmail and the document kinds gbOptions, so a choice in one set does not clear
    // another.
    for (QRadioButton* b : {rbPrinter, rbEmail, rbFile, rbFtp}) {
        modes->addWidget(b);
        // A switch fires twice, once for the button going off and once for the one going on;
        // reacting to "on" alone refreshes the dialog once.
        HLConnect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) DisplayStatus();
        });
    }
    layout->addWidget(rgOutput);

    gbPrinter = new QGroupBox("Gewählter Drucker", this);
    auto* printer = new QGridLayout(gbPrinter);
    lbPrinter = new QLabel(gbPrinter);
    lbPrinter->setCursor(Qt::PointingHandCursor);
    btnPrinterProps = new QPushButton("Eigenschaften", gbPrinter);
    btnPrinterProps->setToolTip("Druckereigenschaften ändern");
    cbPrintOptions = new QComboBox(gbPrinter);
    // The position in the list is the meaning: Output compares the index with 1 for the preview
    // and 2 for the print properties, and index 0 prints directly. New entries belong at the end.
    cbPrintOptions->addItems({"Direktdruck", "Vorschau anzeigen", "Druckeigenschaften anzeigen"});
    printer->addWidget(lbPrinter, 0, 0);
    printer->addWidget(btnPrinterProps, 0, 1);
    printer->addWidget(cbPrintOptions, 1, 0, 1, 2);
    printer->setColumnStretch(0, 1);
    // Shared by the button and the click on the label. The label's text is the chosen printer
    // itself, not just a display of it: it is read here and again in Output.
    auto printerSetup = [this] {
        QPrinter p;
        HLFRSetUpPrinter(p, lbPrinter->text().toStdString());
        QPageSetupDialog setup(&p, this);
        if (setup.exec() == QDialog::Accepted) lbPrinter->setText(p.printerName());
    };
    HLConnect(btnPrinterProps, &QPushButton::clicked, this, printerSetup);
    lbPrinter->installEventFilter(new TClickFilter(lbPrinter, printerSetup));
    layout->addWidget(gbPrinter);

    gbEmail = new QGroupBox("E-Mail", this);
    auto* mail = new QGridLayout(gbEmail);
    rbUser = new QRadioButton("Mitarbeiter", gbEmail);
    rbClient = new QRadioButton("Kunde", gbEmail);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(rbUser);
    kinds->addWidget(rbClient);
    kinds->addStretch();
    mail->addLayout(kinds, 0, 0, 1, 2);
    pickContact = new THLReportContactPicker(gbEmail);
    pickUser = new THLPickUser(gbEmail);
    mail->addWidget(pickContact, 1, 0, 1, 2);
    mail->addWidget(pickUser, 2, 0, 1, 2);
    mail->addWidget(new QLabel("E-Mail-Adresse", gbEmail), 3, 0);
    cbEmail = new TqdHLMRUComboBox(gbEmail);
    cbEmail->Section = "MRUEmail";
    mail->addWidget(cbEmail, 3, 1);
    mail->addWidget(new QLabel("Betreff", gbEmail), 4, 0);
    cbSubject = new TqdHLMRUComboBox(gbEmail);
    cbSubject->Section = "MRUEmailSubject";
    mail->addWidget(cbSubject, 4, 1);
    mail->addWidget(new QLabel("Text", gbEmail), 5, 0, Qt::AlignTop);
    memEmailtext = new QPlainTextEdit(gbEmail);
    memEmailtext->setReadOnly(true);
    memEmailtext->setMaximumHeight(70);
    // Mouse events of a text edit arrive at its viewport, so a filter on memEmailtext itself would
    // miss the clicks. The field is read-only; a click opens the editor, which works on a copy
    // that is written back only when the editor returns true.
    memEmailtext->viewport()->installEventFilter(new TClickFilter(memEmailtext, [this] {
        std::string text = memEmailtext->toPlainText().toStdString();
        // the editor acts in the dialog's context, which outlives it (the editor is modal)
        const std::shared_ptr<const THLDesktopContext> opener(std::shared_ptr<const THLDesktopContext>(), fContext);
        if (ShowEmailtextEdit(this, text, opener)) memEmailtext->setPlainText(Q(text));
    }));
    mail->addWidget(memEmailtext, 5, 1);
    mail->addWidget(new QLabel("Dateiname", gbEmail), 6, 0);
    edAttachment = new QLineEdit(gbEmail);
    mail->addWidget(edAttachment, 6, 1);
    lbTransport = new QLabel(gbEmail);
    btnEmailProps = new QPushButton("Eigenschaften", gbEmail);
    btnEmailProps->setToolTip("E-Mail-Einstellungen ändern");
    auto* transport = new QHBoxLayout;
    transport->addWidget(lbTransport, 1);
    transport->addWidget(btnEmailProps);
    mail->addLayout(transport, 7, 0, 1, 2);
    mail->setColumnStretch(1, 1);
    HLConnect(btnEmailProps, &QPushButton::clicked, this, [this] {
        ShowConfigEmail();
        DisplayStatus();
    });
    // Turning the button on replaces the address with those of the chosen users; turning it off
    // only refreshes which picker is visible.
    HLConnect(rbUser, &QRadioButton::toggled, this, [this](bool on) {
        if (on) FillFromUsers();
        DisplayStatus();
    });
    HLConnect(rbClient, &QRadioButton::toggled, this, [this](bool on) {
        if (on) FillFromContact(true);
        DisplayStatus();
    });
    HLConnect(pickContact, &THLCustomPicker::SelectionChanged, this, [this] { FillFromContact(true); });
    // A user picked by hand replaces the whole list in fUserNrs, even when the record came with
    // several users.
    HLConnect(pickUser, &THLCustomPicker::SelectionChanged, this, [this] {
        fUserNrs = pickUser->Guid();
        FillFromUsers();
    });
    layout->addWidget(gbEmail);

    gbFile = new QGroupBox("Datei&name", this);
    auto* file = new QHBoxLayout(gbFile);
    edFile = new QLineEdit(gbFile);
    btnBrowse = new QPushButton("…", gbFile);
    btnBrowse->setToolTip("Ausgabedatei");
    btnBrowse->setFixedWidth(btnBrowse->fontMetrics().horizontalAdvance("…") + 24);
    btnDesktop = new QPushButton("Desktop", gbFile);
    btnDesktop->setToolTip("Datei auf dem Arbeitsplatz erstellen");
    file->addWidget(edFile, 1);
    file->addWidget(btnBrowse);
    file->addWidget(btnDesktop);
    HLConnect(edFile, &QLineEdit::textChanged, this, [this] { CheckFileEdit(); });
    HLConnect(btnBrowse, &QPushButton::clicked, this, [this] {
        std::string chosen = edFile->text().toStdString();
        if (ShowFileDialog("Ausgabedatei", "Alle Dateien (*.*);;PDF (*.pdf);;RTF (*.rtf)", chosen, this, true))
            edFile->setText(Q(chosen));
    });
    // Keeps the file name and exchanges only the folder, so a name already typed is not lost.
    HLConnect(btnDesktop, &QPushButton::clicked, this, [this] {
        edFile->setText(Q(AddTrailingBackslash(GetDesktopDir()) + ExtractFileName(edFile->text().toStdString())));
    });
    layout->addWidget(gbFile);

    gbFtp = new QGroupBox("FTP-Upload", this);
    auto* ftp = new QGridLayout(gbFtp);
    ftp->addWidget(new QLabel("FTP-Server", gbFtp), 0, 0);
    lbFtpServer = new QLabel(gbFtp);
    ftp->addWidget(lbFtpServer, 0, 1);
    btnFtpProps = new QPushButton("Eigenschaften", gbFtp);
    btnFtpProps->setToolTip("FTP-Einstellungen ändern");
    ftp->addWidget(btnFtpProps, 0, 2);
    ftp->addWidget(new QLabel("Zielverzeichnis", gbFtp), 1, 0);
    edFtpPath = new QLineEdit(gbFtp);
    ftp->addWidget(edFtpPath, 1, 1, 1, 2);
    ftp->setColumnStretch(1, 1);
    HLConnect(btnFtpProps, &QPushButton::clicked, this, [this] {
        ShowConfigFTP();
        DisplayStatus();
    });
    layout->addWidget(gbFtp);

    gbOptions = new QGroupBox("Optionen", this);
    auto* opts = new QVBoxLayout(gbOptions);
    cbShowPDF = new QCheckBox("Dokumentdatei nach dem Erzeugen anzeigen", gbOptions);
    rbPDF = new QRadioButton("PDF-Datei", gbOptions);
    rbRTF = new QRadioButton("RTF-Datei (Textverarbeitung)", gbOptions);
    rbPDF->setChecked(true);
    // the kind of document decides the output file's extension
    HLConnect(rbRTF, &QRadioButton::toggled, this, [this](bool rtf) {
        fExtension = rtf ? ".rtf" : ".pdf";
        edFile->setText(Q(ChangeFileExt(edFile->text().toStdString(), fExtension)));
        DisplayStatus();
    });
    cbEmbedFonts = new QCheckBox("Zeichensätze in Dokument einbetten", gbOptions);
    cbOptimized = new QCheckBox("Dokumentdatei für Druck optimieren (Bessere Qualität)", gbOptions);
    cbCompressed = new QCheckBox("Dokumentdatei komprimieren", gbOptions);
    for (QWidget* w : std::initializer_list<QWidget*>{cbShowPDF, rbPDF, rbRTF, cbEmbedFonts, cbOptimized, cbCompressed})
        opts->addWidget(w);
    layout->addWidget(gbOptions);

    auto* buttons = new QHBoxLayout;
    btnHelp = new QPushButton("Hilfe", this);
    btnHelp->setVisible(false); // no help file is configured
    cbDirectPrint = new QCheckBox("Dialog nicht mehr anzeigen", this);
    cbDirectPrint->setToolTip("Diesen Dialog in Zukunft überspringen. Halten Sie beim öffnen die Umschalttaste "
                              "(Shift) gedrückt um den Dialog wieder anzuzeigen.");
    btnOutput = new QPushButton("&Ausgeben", this);
    btnOutput->setDefault(true);
    btnClose = new QPushButton("Schließen", this);
    buttons->addWidget(btnHelp);
    buttons->addWidget(cbDirectPrint);
    buttons->addStretch();
    buttons->addWidget(btnOutput);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    layout->addStretch();
    // The dialog closes only after a successful output. After an error or a declined question it
    // stays open, with all entries kept for another try.
    HLConnect(btnOutput, &QPushButton::clicked, this, [this] {
        if (Output()) accept();
    });
    HLConnect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // The output name and the presets of the record.
    fPrintFile = HLFRPrintFileBase(fOptions.FileName, GetTempDir());
    const THLPrintDialogChoices choices = HLFRReadPrintChoices(UserSettings(fContext));
    cbPrintOptions->setCurrentIndex(choices.PrintOption);
    const int width = HLReadUserParam(kPrint, "width", Variant(0)).AsInteger();
    const int height = HLReadUserParam(kPrint, "height", Variant(0)).AsInteger();
    // Zero is the default for a size never stored, so the layout's own size stays unless both
    // values are positive.
    if (width > 0 && height > 0) resize(width, height);
    if (!fOptions.emailrecepient.empty()) cbEmail->setEditText(Q(fOptions.emailrecepient));
    edAttachment->setText(Q(ExtractFileName(fPrintFile)));
    std::string contact = fOptions.contact_nr;
    // Without a contact in the record the client's main contact steps in; with neither contact nor
    // client the picker stays empty.
    if (contact.empty() && !fOptions.client_nr.empty()) contact = HLClientGetMainContact_Nr(fOptions.client_nr);
    pickContact->client_nr = fOptions.client_nr;
    if (!contact.empty()) {
        pickContact->SetGuid(contact);
        // The client of the contact actually chosen replaces the one from the record, so the
        // picker's search and the mail sent later refer to the same client as the contact.
        pickContact->client_nr = HLGetClientNrFromContact(contact);
    }
    fUserNrs = fOptions.user_nr;
    // The picker holds one user. For a list such as "A;B" it stays empty, while fUserNrs keeps
    // both and FillFromUsers still collects their addresses.
    if (!fUserNrs.empty() && fUserNrs.find(';') == std::string::npos) pickUser->SetGuid(fUserNrs);

    // The remembered values.
    const std::vector<std::string> printers = HLFRPrinterNames();
    // A remembered printer counts only while it is still among the installed ones; otherwise the
    // default printer is proposed.
    if (std::find(printers.begin(), printers.end(), choices.Printer) != printers.end())
        lbPrinter->setText(Q(choices.Printer));
    else
        lbPrinter->setText(Q(HLFRDefaultPrinterName()));
    // The placeholder must match the text compared in Output, which turns it back into an empty
    // printer name.
    if (lbPrinter->text().isEmpty()) lbPrinter->setText("< keiner >");
    if (cbEmail->currentText().isEmpty()) cbEmail->setEditText(Q(choices.Email));
    cbSubject->setEditText(Q(fOptions.reporttitle));
    cbShowPDF->setChecked(choices.ShowPDF);
    cbEmbedFonts->setChecked(choices.EmbeddedFonts);
    cbCompressed->setChecked(choices.Compressed);
    cbOptimized->setChecked(choices.Optimized);
    memEmailtext->setPlainText(Q(fOptions.emailbody.empty() ? choices.EmailText : fOptions.emailbody));
    edFtpPath->setText(Q(choices.FTPPath));
    cbDirectPrint->setChecked(choices.DirectPrint);
    (choices.RTF ? rbRTF : rbPDF)->setChecked(true);
    // Set explicitly because rbPDF is already checked: when PDF is the remembered kind nothing
    // toggles, and the handler that normally sets the extension does not run. The next line needs
    // the right value.
    fExtension = choices.RTF ? ".rtf" : ".pdf";
    edFile->setText(Q(HLFRProposedOutputFile(choices.File, fPrintFile, fExtension)));

    // The recipient kind: the client when the contact picker is filtered, the user when one is given (the user wins).
    const bool byUser = !fUserNrs.empty() || (pickContact->client_nr.empty() && !choices.EmailRecipientClient);
    (byUser ? rbUser : rbClient)->setChecked(true);
    // A given recipient opens the dialog in e-mail mode whatever was remembered. This comes after
    // the recipient kind is checked: until then Mode() is still omPrinter, so FillFromContact does
    // not show its message about a missing address while the dialog is being built.
    SetMode(fOptions.emailrecepient.empty() ? choices.Mode : omEmail);
    // Checking the recipient kind above may have run FillFromUsers or FillFromContact, and both
    // can overwrite the address; the record's recipient is therefore put back.
    if (!fOptions.emailrecepient.empty()) cbEmail->setEditText(Q(fOptions.emailrecepient));
    DisplayStatus();
}

TFrmPrint::~TFrmPrint() = default;

void TFrmPrint::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        QDialog::showEvent(event);
        CenterFormOnOwner(this, parentWidget());
    });
}

// QDialog leads OK, cancel and closing the window through here, so the window size and "Dialog
// nicht mehr anzeigen" are remembered even when nothing was output. Without a context, or without
// settings to write to, DirectPrint is skipped.
void TFrmPrint::done(int result) {
    if (TConfiguration* config = fContext ? HLFRUserSettingsKeepingChoices(*fContext) : nullptr)
        config->DirectPrint = cbDirectPrint->isChecked();
    HLWriteUserParam(kPrint, "cbPrintOptions", Variant(cbPrintOptions->currentIndex()));
    HLWriteUserParam(kPrint, "width", Variant(width()));
    HLWriteUserParam(kPrint, "height", Variant(height()));
    QDialog::done(result);
}

// With no button checked, as during construction, the answer is the printer.
TOutputMode TFrmPrint::Mode() const {
    if (rbEmail->isChecked()) return omEmail;
    if (rbFile->isChecked()) return omFile;
    if (rbFtp->isChecked()) return omFtp;
    return omPrinter;
}

// The mode is used as an index, so the array has to follow the order of the enum's values. A value
// above omFtp, for instance from stored settings, falls back to the printer.
void TFrmPrint::SetMode(TOutputMode mode) {
    QRadioButton* buttons[] = {rbPrinter, rbEmail, rbFile, rbFtp};
    buttons[mode <= omFtp ? mode : omPrinter]->setChecked(true);
}

// Shows the group of the current mode and hides the others. The FTP and mail settings are read
// anew on each call, which is why the handlers of the two "Eigenschaften" buttons call this after
// their dialogs: host "srv" with folder "in" shows as "srv/in".
void TFrmPrint::DisplayStatus() {
    const TOutputMode mode = Mode();
    gbPrinter->setVisible(mode == omPrinter);
    gbEmail->setVisible(mode == omEmail);
    gbFile->setVisible(mode == omFile);
    gbFtp->setVisible(mode == omFtp);
    gbOptions->setVisible(mode != omPrinter);
    pickContact->setVisible(rbClient->isChecked());
    pickUser->setVisible(rbUser->isChecked());
    cbEmbedFonts->setVisible(rbPDF->isChecked());
    const THLFtpSettings ftp = HLReadFtpSettings();
    lbFtpServer->setText(Q(ftp.Host + "/" + ftp.HostDir));
    const TConfiguration* own = HLContextUserSettings(fContext);
    const THLEmailSettings mail = HLReadEmailSettings(own ? &own->userparamsini : nullptr);
    lbTransport->setText(Q(HLFRMailTransportText(mail.UseSMTP, mail.SMTPServer, mail.MAPIClient)));
    adjustSize();
}

// Does nothing while the client is the recipient kind, so setting the user picker cannot disturb a
// contact's address. Each user without an address gets a message of its own, and an empty user
// list clears the field.
void TFrmPrint::FillFromUsers() {
    if (!rbUser->isChecked()) return;
    std::vector<std::string> missing;
    const std::string addresses = fUserNrs.empty() ? std::string() : HLFRCollectUserEmails(fUserNrs, missing);
    for (const std::string& user : missing) HLShowInfoMessage(HLFRUserWithoutEmailText(user), "Hinweis");
    cbEmail->setEditText(Q(addresses));
}

void TFrmPrint::FillFromContact(bool report) {
    const std::string contact = pickContact->Guid();
    // Without a contact the address stays as it is, whereas a contact that has no address empties
    // the field.
    if (contact.empty()) return;
    const std::string email = HLGetContactEmailText(contact);
    cbEmail->setEditText(Q(email));
    // The hint appears only where the address matters: client chosen as recipient and e-mail as
    // output.
    if (email.empty() && report && rbClient->isChecked() && Mode() == omEmail)
        HLShowInfoMessage(HLFRContactWithoutEmailText(pickContact->GetDisplaytext(), false), "Hinweis");
}

// Judges the file name alone, not the folder, after each change of the text. It only colours the
// field and sets the tooltip; Output decides what happens to an invalid name.
void TFrmPrint::CheckFileEdit() {
    const std::string hint = HLFRInvalidFileNameHint(ExtractFileName(edFile->text().toStdString()));
    edFile->setStyleSheet(hint.empty() ? QString() : QString("background: #FF8080;"));
    edFile->setToolTip(Q(hint));
}

// Prepares the report at the first call and returns the same pages afterwards, so a second attempt
// after a failed output does not prepare it again. Without a callback the result is empty.
const THLRPPrepared& TFrmPrint::Pages() {
    if (!fPrepared) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            fPages = fPrepare ? fPrepare() : THLRPPrepared{};
        } catch (...) {
            // Override cursors are stacked, so the wait cursor has to be taken off before the
            // exception leaves. fPrepared is still false then, and the next call prepares again.
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        fPrepared = true;
        // A column that leaves the paper: the user learns it once, before the pages are used.
        for (const std::string& warning : fPages.Warnings) HLShowWarningMessage(warning);
    }
    return fPages;
}

// Writes the pages as RTF or PDF and shows the error itself, so callers only need to stop on
// false. Success also requires that a regular file exists at the path afterwards.
bool TFrmPrint::Export(const std::string& path) {
    if (rbRTF->isChecked()) {
        if (!HLRPExportRTF(Pages(), path)) {
            HLShowErrorMessage("Die Datei \"" + path + "\" konnte nicht geschrieben werden: " + std::strerror(errno),
                               "RTF-Export");
            return false;
        }
        return std::filesystem::is_regular_file(path);
    }
    THLFRPDFExportSettings pdf;
    // Loads the user's defaults first; the assignments below then override them with what the
    // dialog shows, so this call has to stay in front.
    InitPDFExport(pdf, UserSettings(fContext));
    pdf.Title = ExtractFileName(fPrintFile);
    pdf.Subject = cbSubject->currentText().toStdString();
    pdf.FileName = path;
    pdf.EmbeddedFonts = cbEmbedFonts->isChecked();
    pdf.Compressed = cbCompressed->isChecked();
    pdf.PrintOptimized = cbOptimized->isChecked();
    std::string error;
    if (!HLFRExportDocumentPDF(Pages(), path, pdf, std::nullopt, error)) {
        HLShowErrorMessage(error, "PDF-Export");
        return false;
    }
    return std::filesystem::is_regular_file(path);
}

bool TFrmPrint::Output() {
    const TOutputMode mode = Mode();
    // Starts from the stored choices rather than an empty record, so values that this dialog does
    // not set keep their stored state.
    THLPrintDialogChoices c = HLFRReadPrintChoices(UserSettings(fContext));
    c.Mode = mode;
    c.Printer = lbPrinter->text() == "< keiner >" ? std::string() : lbPrinter->text().toStdString();
    c.Email = cbEmail->currentText().toStdString();
    c.File = mode == omEmail ? AddTrailingBackslash(GetTempDir()) + edAttachment->text().toStdString()
                             : edFile->text().toStdString();
    c.ShowPDF = cbShowPDF->isChecked();
    c.EmbeddedFonts = cbEmbedFonts->isChecked();
    c.Compressed = cbCompressed->isChecked();
    c.Optimized = cbOptimized->isChecked();
    c.EmailText = memEmailtext->toPlainText().toStdString();
    c.FTPPath = edFtpPath->text().toStdString();
    c.RTF = rbRTF->isChecked();
    c.PrintOption = cbPrintOptions->currentIndex();
    c.DirectPrint = cbDirectPrint->isChecked();
    // Stored before the output begins, so the entries are remembered even if the export fails or
    // the user declines a question.
    HLFRStorePrintChoices(c, fContext ? HLFRUserSettingsKeepingChoices(*fContext) : nullptr);

    // The attachment is named as the user typed it: it is written into a folder of the user's own.
    const std::string attachmentFolder = mode == omEmail || mode == omFtp ? CreatePrivateTempFolder() : GetTempDir();
    if (attachmentFolder.empty()) {
        HLShowErrorMessage("Der Anhang kann nicht angelegt werden.", "E-Mail");
        return false;
    }
    std::string path = HLFROutputPath(mode, attachmentFolder, edAttachment->text().toStdString(),
                                      edFile->text().toStdString(), fExtension);
    // Printing writes no file, so its name is not checked. For the other modes "No" ends the
    // output with the dialog unchanged, and "Yes" goes on with the cleaned path.
    if (mode != omPrinter && InvalidFileNameCharPos(ExtractFileName(path)) > 0) {
        if (!HLShowQuestion(HLFRInvalidOutputNameQuestion(ExtractFileName(path)), "Ungültiger Ausgabename",
                            kInvalidNameDialog))
            return false;
        path = HLFRCleanOutputPath(path);
    }
    // Blocks a second start while the output runs. Both ways out, the normal one and the
    // exception, enable the button again, or the open dialog could not be used for another try.
    btnOutput->setEnabled(false);
    bool result = false;
    try {
        switch (mode) {
        case omPrinter:
            if (cbPrintOptions->currentIndex() == 1)
                result = HLFRShowPreview(this, Pages(), c.Printer, fOptions.reporttitle);
            else
                result = HLFRPrintReport(this, Pages(), c.Printer, cbPrintOptions->currentIndex() == 2,
                                         fOptions.reporttitle);
            break;
        case omEmail:
            if (Export(path)) {
                THLPrintOptions o;
                o.reporttitle = fOptions.reporttitle;
                o.emailrecepient = cbEmail->currentText().toStdString();
                o.emailsubject = cbSubject->currentText().toStdString();
                o.emailbody = memEmailtext->toPlainText().toStdString();
                o.FileName = path;
                // Client and contact go along only when the client is the recipient kind; for
                // users they stay empty and the address field alone names the recipients.
                if (rbClient->isChecked()) {
                    o.client_nr = pickContact->client_nr;
                    o.contact_nr = pickContact->Guid();
                }
                // The last argument suppresses the separate e-mail dialog, since address, subject
                // and text were already entered here.
                result = SendReportEmail(this, fContext, o, false);
            }
            break;
        case omFile:
            result = Export(path);
            // Opening the file is an extra: its outcome does not change the result.
            if (result && cbShowPDF->isChecked()) HLShell().Open(path);
            break;
        case omFtp:
            if (Export(path)) {
                const THLFtpSettings ftp = HLReadFtpSettings();
                std::string folder = ftp.HostDir;
                // Joins the two folders with exactly one added slash where it is needed: "in" and
                // "reports" give "in/reports", "in/" gives the same, and an empty server folder
                // leaves just "reports".
                if (!folder.empty() && folder.back() != '/') folder += "/";
                result = SendFileFtp(path, folder + c.FTPPath, ftp.Host, ftp.Username, ftp.Password);
            }
            break;
        }
    } catch (...) {
        btnOutput->setEnabled(true);
        throw;
    }
    btnOutput->setEnabled(true);
    return result;
}

bool ShowPrintDialog(QWidget* owner, const THLDesktopContext* context, THLFRPrepareReport prepare,
                     const THLPrintOptions& options, bool) {
    THLPrintOptions o = options;
    o.contact_nr = HLFRRecipientContact(options);
    TFrmPrint dialog(owner, context, std::move(prepare), o);
    bool result;
    // Direct printing still builds the dialog, because Output reads its widgets. It is shown
    // without exec(), and done() is called by hand so that the settings are stored as on a normal
    // close. Holding Shift brings the question back, which is the way to undo the choice.
    if (HLFRReadPrintChoices(UserSettings(context)).DirectPrint && !IsShiftPressed()) {
        dialog.show();
        result = dialog.Output();
        dialog.done(result ? QDialog::Accepted : QDialog::Rejected);
    } else {
        result = dialog.exec() == QDialog::Accepted;
    }
    QApplication::processEvents();
    return result;
}

bool ShowPrintDialog(QWidget* owner, const THLDesktopContext* context, THLReport& report,
                     const THLPrintOptions& options, bool modal) {
    // The lambda holds the report by reference. That works because the dialog is finished when the
    // inner call returns, so the callback does not outlive the caller's report.
    return ShowPrintDialog(
        owner, context,
        [&report, context] {
            const TSysConfiguration* sys = context ? context->Settings.System : nullptr;
            std::string company;
            if (sys) {
                // The name is copied under the shared lock, which ends with this block and is
                // therefore not held during the preparation of the report.
                std::shared_lock lock(sys->Guard());
                company = sys->company_name;
            }
            // The footer texts have to be in place before Prepare builds the pages. Without a
            // company name the report keeps the texts it has.
            if (!company.empty()) {
                SetReportMemoText(report, "FooterLeft", company);
                SetReportMemoText(report, "lbFooterRight", company);
            }
            return report.Prepare();
        },
        options, modal);
}

// Packs the single values into a record; users and mail text are not set here. Many neighbouring
// parameters are plain strings, so the compiler does not notice swapped arguments. A given
// emailRecipient makes the dialog start in e-mail mode.
bool PrintReport(QWidget* owner, const THLDesktopContext* context, THLReport& report, const std::string& reportTitle,
                 const std::string& fileName, const std::string& emailRecipient, bool modal,
                 const std::string& client_nr, const std::string& project_nr, const std::string& contact_nr) {
    THLPrintOptions o;
    o.reporttitle = reportTitle;
    o.FileName = fileName;
    o.emailrecepient = emailRecipient;
    o.client_nr = client_nr;
    o.project_nr = project_nr;
    o.contact_nr = contact_nr;
    return ShowPrintDialog(owner, context, report, o, modal);
}

} // namespace hl
