#include "ui/exchange/FormConfigTransfer.h"
#include "ui/components/qdEdits.h"

#include "core/HLFuncsTypedTexts.h"
#include "core/qdHLDialogsExt.h"
#include "exchange/HLTransferSettings.h"
#include "exchange/QDInternet.h"
#include "platform/HLMailClient.h"
#include "ui/components/qdPanels.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace hl {

namespace {

QLineEdit* Edit(QWidget* parent, const std::string& text, bool password = false) {
    auto* edit = new QLineEdit(HLQ(text), parent);
    if (password) edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QSpinBox* Spin(QWidget* parent, int min, int max, int value) {
    auto* spin = new TqdHLSpinBox(parent);
    spin->setRange(min, max);
    spin->setValue(value);
    return spin;
}

// A spin box with its unit label behind it, in one row.
QWidget* WithUnit(QWidget* parent, QWidget* field, const QString& unit) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(new QLabel(unit, row));
    layout->addStretch();
    return row;
}

QHBoxLayout* ButtonRow(const std::vector<QPushButton*>& left, const std::vector<QPushButton*>& right) {
    auto* row = new QHBoxLayout;
    for (QPushButton* b : left) row->addWidget(b);
    row->addStretch();
    for (QPushButton* b : right) row->addWidget(b);
    return row;
}

std::string Std(const QLineEdit* edit) {
    return edit->text().toStdString();
}

} // namespace

// --- FTP ---------------------------------------------------------------------------------------------------------

TfrmConfigFTP::TfrmConfigFTP(QWidget* parent) : QDialog(parent) {
    setWindowTitle("FTP Einstellungen");
    setMinimumWidth(420);
    const THLFtpSettings s = HLReadFtpSettings();
    auto* layout = new QVBoxLayout(this);
    dialogheader = new TqdWizardheader(this);
    dialogheader->SetTitel("FTP-Server-Einstellungen");
    dialogheader->SetText({"Bitte geben Sie die Konfigurationseinstellungen Ihres FTP-Servers ein"});
    layout->addWidget(dialogheader);

    auto* gbServer = new QGroupBox("FTP-Server", this);
    auto* server = new QFormLayout(gbServer);
    server->addRow("Host:", edFTPHost = Edit(this, s.Host));
    server->addRow("Verzeichnis", edFTPHostDir = Edit(this, s.HostDir));
    server->addRow("User:", edFtpusername = Edit(this, s.Username));
    server->addRow("Passwort:", edFtpPassword = Edit(this, s.Password, true));
    layout->addWidget(gbServer);

    auto* gbTransfer = new QGroupBox("&Transfer", this);
    auto* transfer = new QFormLayout(gbTransfer);
    edFtpTimeout = Spin(this, 0, 360, s.Timeout);
    edFtpTimeout->setToolTip("Time out for ftp transfer");
    edFtpRetries = Spin(this, 0, 9, s.Retries);
    edFtpRetries->setToolTip("Retries of ftp transfer before error message");
    edFtpRetryDelay = Spin(this, 0, 999, s.RetryDelay);
    edFtpRetryDelay->setToolTip("Delay between retries");
    transfer->addRow("FTP Time-&out:", WithUnit(this, edFtpTimeout, "Sek."));
    transfer->addRow("FTP &Wiederh.:", WithUnit(this, edFtpRetries, ""));
    transfer->addRow("Verzögerung:", WithUnit(this, edFtpRetryDelay, "min."));
    chkbxPassive = new QCheckBox("Passiv", this);
    chkbxPassive->setChecked(s.Passive);
    transfer->addRow(chkbxPassive);
    chkbxRequireTls = new QCheckBox("Nur verschlüsselt (TLS) verbinden", this);
    chkbxRequireTls->setToolTip("Ohne TLS gehen Benutzer und Passwort unverschlüsselt über das Netz");
    chkbxRequireTls->setChecked(s.RequireTls);
    transfer->addRow(chkbxRequireTls);
    layout->addWidget(gbTransfer);

    auto* gbProxy = new QGroupBox("&Proxy", this);
    auto* proxy = new QFormLayout(gbProxy);
    proxy->addRow("Proxy:", edProxy = Edit(this, s.Proxy));
    proxy->addRow("Port:", WithUnit(this, edProxyPort = Spin(this, 0, 65535, s.ProxyPort), ""));
    layout->addWidget(gbProxy);

    auto* gbFirewall = new QGroupBox("&Firewall", this);
    auto* firewall = new QFormLayout(gbFirewall);
    cbFirewallType = new QComboBox(this);
    cbFirewallType->addItems({"Off", "Open", "Site", "User"});
    cbFirewallType->setCurrentIndex(std::clamp(s.FWType, 0, 3));
    firewall->addRow("Type:", cbFirewallType);
    firewall->addRow("User:", edFirewallUser = Edit(this, s.FWUserID));
    firewall->addRow("Passwort:", edFirewallPassword = Edit(this, s.FWPassword, true));
    chkbxFirewallAuthenticate = new QCheckBox("Authenticate", this);
    chkbxFirewallAuthenticate->setChecked(s.FWAuthenticate);
    firewall->addRow(chkbxFirewallAuthenticate);
    layout->addWidget(gbFirewall);

    btnTest = new QPushButton("Testen", this);
    btnTest->setToolTip("Verbindung testen");
    btnOk = new QPushButton("Ok", this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Abbruch", this);
    layout->addLayout(ButtonRow({btnTest}, {btnOk, btnCancel}));
    HLConnect(btnOk, &QPushButton::clicked, this, [this] { Ok(); });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    HLConnect(btnTest, &QPushButton::clicked, this, [this] { Test(); });
}

void TfrmConfigFTP::Ok() {
    THLFtpSettings s;
    s.Host = Std(edFTPHost);
    s.HostDir = Std(edFTPHostDir);
    s.Username = Std(edFtpusername);
    s.Password = Std(edFtpPassword);
    s.Timeout = edFtpTimeout->value();
    s.Retries = edFtpRetries->value();
    s.RetryDelay = edFtpRetryDelay->value();
    s.Proxy = Std(edProxy);
    s.ProxyPort = edProxyPort->value();
    s.Passive = chkbxPassive->isChecked();
    s.FWType = cbFirewallType->currentIndex();
    s.FWUserID = Std(edFirewallUser);
    s.FWPassword = Std(edFirewallPassword);
    s.FWAuthenticate = chkbxFirewallAuthenticate->isChecked();
    s.RequireTls = chkbxRequireTls->isChecked();
    HLWriteFtpSettings(s);
    accept();
}

void TfrmConfigFTP::Test() {
    std::string field;
    const std::string missing = HLFtpTestMissingValue(Std(edFTPHost), Std(edFtpusername), field);
    if (!missing.empty()) {
        (field == "host" ? edFTPHost : edFtpusername)->setFocus();
        HLShowInfoMessageOnForm(this, missing, "Verbindungstest", "", "icoInfo");
        return;
    }
    if (CheckFtpConnection(Std(edFTPHost), Std(edFtpusername), Std(edFtpPassword), 21, edFtpTimeout->value(),
                           edFtpRetries->value(), edFtpRetryDelay->value(), Std(edProxy), edProxyPort->value(),
                           chkbxPassive->isChecked(), cbFirewallType->currentIndex(), Std(edFirewallUser),
                           Std(edFirewallPassword), chkbxFirewallAuthenticate->isChecked(),
                           chkbxRequireTls->isChecked()))
        HLShowInfoMessageOnForm(this, "FTP-Verbindungstest ok", "Verbindungstest", "", "icoOK");
    else
        HLShowErrorMessageOnForm(this, "FTP-Verbindungstest fehlgeschlagen", "Verbindungstest");
}

// --- e-mail ------------------------------------------------------------------------------------------------------

TfrmConfigEmail::TfrmConfigEmail(QWidget* parent) : QDialog(parent) {
    setWindowTitle("E-Mail Einstellungen");
    setMinimumWidth(460);
    const THLEmailSettings s = HLReadEmailSettings();
    auto* layout = new QVBoxLayout(this);
    dialogheader = new TqdWizardheader(this);
    dialogheader->SetTitel("E-Mail-Einstellungen");
    dialogheader->SetText({"Bitte geben Sie die Konfigurationseinstellungen Ihres E-Mail-Servers ein"});
    layout->addWidget(dialogheader);

    auto* gbMode = new QGroupBox("&Verfahren", this);
    auto* mode = new QHBoxLayout(gbMode);
    rbSMTP = new QRadioButton("&SMTP", this);
    rbMAPI = new QRadioButton("&MAPI", this);
    (s.UseSMTP ? rbSMTP : rbMAPI)->setChecked(true);
    mode->addWidget(rbSMTP);
    mode->addWidget(rbMAPI);
    mode->addStretch();
    layout->addWidget(gbMode);

    gbSMTP = new QGroupBox("SMTP-Server", this);
    auto* smtp = new QFormLayout(gbSMTP);
    edSMTPServer = Edit(this, s.SMTPServer);
    edSMTPServer->setToolTip("SMTP-Server, z.B. smtp.example.com");
    smtp->addRow("SMTP-Server:", edSMTPServer);
    edSender = Edit(this, s.Absender);
    edSender->setToolTip("Absender, z.B. name@example.com");
    smtp->addRow("Absender:", edSender);
    cbSMTPAuth = new QComboBox(this);
    cbSMTPAuth->addItems({"Keine", "Passwort (SMTPAuth)", "POPBeforeSMTP", "Passwort verschlüsselt (SSL)"});
    cbSMTPAuth->setCurrentIndex(std::clamp(s.SMTPAuth, 0, 3));
    cbSMTPAuth->setToolTip("Bei manchen E-Mailservern kann es notwendig sein sich erst anzumelden bevor eine E-Mail "
                           "verschickt werden kann");
    smtp->addRow("Authentifizierung:", cbSMTPAuth);
    edSMTPPort = new TqdHLValueEdit(TqdHLValueEdit::vkNumber, "0", this);
    edSMTPPort->SetField(HLWholeNumberField(1, 65535));
    edSMTPPort->setText(HLQ(s.SMTPPort));
    edSMTPPort->setToolTip("Der Port des SMTP-Server. z.B. 25 o. 465 bei SSL");
    lbPortHint = new QLabel("(z.B. SSL=465, Gmail SSL=587)", this);
    auto* portRow = new QWidget(this);
    auto* portLayout = new QHBoxLayout(portRow);
    portLayout->setContentsMargins(0, 0, 0, 0);
    portLayout->addWidget(edSMTPPort);
    portLayout->addWidget(lbPortHint);
    smtp->addRow("Port:", portRow);
    lbSSLNotice = new QLabel("Sie benötigen die DLLs der OpenSSL-Bibliothek (libeay32.dll u. ssleay32.dll) um SSL "
                             "verwenden zu können.",
                             this);
    lbSSLNotice->setWordWrap(true);
    lbSSLNotice->setToolTip("Aus Lizenzrechtlichen Gründen können die OpenSSL-Dlls nicht mitgeliefert werden und "
                            "müssen separat installiert werden.");
    lbSSLNotice->setVisible(false); // the TLS library belongs to the system here: nothing to install
    edUsername = Edit(this, s.Username);
    edUsername->setToolTip("Benutzername, z.B. name@example.com");
    smtp->addRow("User:", edUsername);
    edPassword = Edit(this, s.Password, true);
    edPassword->setToolTip("Das Passwort für die Authentifizierung");
    smtp->addRow("Passwort:", edPassword);
    edIMAPServer = Edit(this, s.IMAPServer);
    edIMAPServer->setToolTip("IMAP-Server, z.B. imap.example.com");
    smtp->addRow("IMAP-Server:", edIMAPServer);
    fSmtpForm = smtp;
    layout->addWidget(gbSMTP);

    gbMAPI = new QGroupBox("MAPI-Client", this);
    auto* mapi = new QVBoxLayout(gbMAPI);
    rbMAPIClientOutlookSMTP = new QRadioButton("Outlook", this);
    rbMAPIClientOutlookExchange = new QRadioButton("Outlook Exchange (über Exchange-Server)", this);
    rbMAPIClientOutlookExchange->setVisible(false);
    rbMAPIClientOther = new QRadioButton(HLQ("Standard MAPI-Client (" + HLDesktopMailClientName() + ")"), this);
    QRadioButton* clients[] = {rbMAPIClientOutlookSMTP, rbMAPIClientOutlookExchange, rbMAPIClientOther};
    if (s.MAPIClient >= 0 && s.MAPIClient <= 2) clients[s.MAPIClient]->setChecked(true);
    for (QRadioButton* b : clients) mapi->addWidget(b);
    gbOptions = new QGroupBox("Optionen", this);
    auto* options = new QVBoxLayout(gbOptions);
    chkbxMAPIClientOutlookOpenDialog = new QCheckBox("E-Mail-Dialog öffnen vor dem Senden", this);
    chkbxMAPIClientOutlookOpenDialog->setChecked(s.OutlookOpenDialog);
    options->addWidget(chkbxMAPIClientOutlookOpenDialog);
    mapi->addWidget(gbOptions);
    mapi->addStretch();
    layout->addWidget(gbMAPI, 1);

    btnTest = new QPushButton("&Testen", this);
    btnTest->setToolTip("Testemail verschicken");
    btnOk = new QPushButton("Ok", this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Abbruch", this);
    layout->addLayout(ButtonRow({btnTest}, {btnOk, btnCancel}));
    sSender = s.Absender;

    for (QRadioButton* b : {rbSMTP, rbMAPI, rbMAPIClientOutlookSMTP, rbMAPIClientOutlookExchange, rbMAPIClientOther})
        HLConnect(b, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    HLConnect(cbSMTPAuth, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    HLConnect(edSMTPServer, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    HLConnect(btnOk, &QPushButton::clicked, this, [this] { Ok(); });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    HLConnect(btnTest, &QPushButton::clicked, this, [this] { Test(); });
    UpdateControls();
}

void TfrmConfigEmail::UpdateControls() {
    // The Outlook route does not exist on this system.
    const THLEmailDialogState st =
        HLEmailDialogState(rbSMTP->isChecked(), Std(edSMTPServer), cbSMTPAuth->currentIndex(),
                           rbMAPIClientOutlookSMTP->isChecked(), false);
    gbSMTP->setVisible(st.SmtpGroupVisible);
    gbSMTP->setEnabled(st.SmtpGroupVisible);
    gbMAPI->setVisible(st.MapiGroupVisible);
    btnTest->setEnabled(st.TestEnabled);
    // The account rows: user name and password while a login is chosen, the IMAP server with SMTP.
    fSmtpForm->setRowVisible(edUsername, st.AccountPanelVisible && st.UserPasswordVisible);
    fSmtpForm->setRowVisible(edPassword, st.AccountPanelVisible && st.UserPasswordVisible);
    fSmtpForm->setRowVisible(edIMAPServer, st.AccountPanelVisible && st.ImapVisible);
    lbPortHint->setVisible(st.SslNoticesVisible);
    if (rbMAPI->isChecked()) {
        rbMAPIClientOutlookSMTP->setEnabled(st.OutlookEnabled);
        rbMAPIClientOutlookSMTP->setText(
            HLQ(HLOutlookCaption(rbMAPIClientOutlookSMTP->text().toStdString(), st.OutlookEnabled)));
    }
    gbOptions->setVisible(st.OptionsVisible);
}

void TfrmConfigEmail::Ok() {
    if (!HLCheckTypedInput(this)) return;
    THLEmailSettings s;
    s.UseSMTP = rbSMTP->isChecked();
    s.SMTPServer = Std(edSMTPServer);
    s.Absender = Std(edSender);
    s.SMTPAuth = cbSMTPAuth->currentIndex();
    s.IMAPServer = Std(edIMAPServer);
    s.Username = Std(edUsername);
    s.Password = Std(edPassword);
    // unread only while the SMTP part is off: the stored text stays
    s.SMTPPort =
        edSMTPPort->InputError().empty() ? std::to_string(static_cast<int>(edSMTPPort->Number())) : Std(edSMTPPort);
    s.MAPIClient = rbMAPIClientOutlookSMTP->isChecked()       ? 0
                   : rbMAPIClientOutlookExchange->isChecked() ? 1
                   : rbMAPIClientOther->isChecked()           ? 2
                                                              : -1;
    s.OutlookOpenDialog = chkbxMAPIClientOutlookOpenDialog->isChecked();
    HLWriteEmailSettings(s);
    accept();
}

void TfrmConfigEmail::Test() {
    if (!HLCheckTypedInput(this)) return;
    if (!Std(edSender).empty()) sSender = Std(edSender);
    const std::string subject = "Horalog: Testnachricht";
    bool sent = false;
    if (rbSMTP->isChecked()) {
        sent = SendMailSMTPList(this, {}, Std(edSender), Std(edSender), "Horalog", Std(edSMTPServer), subject,
                                "Wenn Sie diese Nachricht empfangen haben wurde der Horalog korrekt eingerichtet.",
                                Std(edIMAPServer), Std(edUsername), Std(edPassword),
                                static_cast<TSmtpAuthType>(cbSMTPAuth->currentIndex()),
                                static_cast<int>(edSMTPPort->Number()));
    } else {
        std::string recipient = sSender;
        if (!HLShowInputDialogOnForm(this, "Empfänger", "E-Mail", recipient, false, 0)) return;
        sSender = recipient;
        sent = SendMailMAPI(this, "", recipient, "Horalog", subject, "");
    }
    if (sent)
        HLShowInfoMessageOnForm(this, "E-Mail wurde verschickt", "Testnachricht", "", "icoOK");
    else
        HLShowErrorMessageOnForm(this, "E-Mail konnte nicht verschickt werden", "Testnachricht");
}

bool ShowConfigFTP() {
    TfrmConfigFTP dialog(QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool ShowConfigEmail() {
    TfrmConfigEmail dialog(QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace hl
