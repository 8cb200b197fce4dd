#pragma once
// The two transfer settings dialogs: TfrmConfigFTP ("FTP Einstellungen": server, transfer, proxy and firewall
// values of section "FTP") and TfrmConfigEmail ("E-Mail Einstellungen": SMTP or the desktop's mail program, and the
// SMTP account of section "Email"), each with a test button. The settings and the dialog rules are in
// exchange/HLTransferSettings.h.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace hl {

class TqdWizardheader;
class TqdHLValueEdit;

class TfrmConfigFTP : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConfigFTP(QWidget* parent = nullptr);

    TqdWizardheader* dialogheader;
    QLineEdit *edFTPHost, *edFTPHostDir, *edFtpusername, *edFtpPassword;
    QSpinBox *edFtpTimeout, *edFtpRetries, *edFtpRetryDelay;
    QLineEdit* edProxy;
    QSpinBox* edProxyPort;
    QCheckBox* chkbxPassive;
    QCheckBox* chkbxRequireTls;
    QComboBox* cbFirewallType;
    QLineEdit *edFirewallUser, *edFirewallPassword;
    QCheckBox* chkbxFirewallAuthenticate;
    QPushButton *btnOk, *btnCancel, *btnTest;

    void Ok();
    void Test();
};

class TfrmConfigEmail : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConfigEmail(QWidget* parent = nullptr);
    void UpdateControls();

    TqdWizardheader* dialogheader;
    QRadioButton *rbSMTP, *rbMAPI;
    QGroupBox *gbSMTP, *gbMAPI, *gbOptions;
    QLineEdit *edSMTPServer, *edSender;
    QComboBox* cbSMTPAuth;
    QLineEdit *edIMAPServer, *edUsername, *edPassword;
    TqdHLValueEdit* edSMTPPort; // a whole number, read as the user typed it
    QLabel *lbPortHint, *lbSSLNotice;
    QRadioButton *rbMAPIClientOutlookSMTP, *rbMAPIClientOutlookExchange, *rbMAPIClientOther;
    QCheckBox* chkbxMAPIClientOutlookOpenDialog;
    QPushButton *btnOk, *btnCancel, *btnTest;
    std::string sSection = "Email";
    std::string sSender;

    void Ok();
    void Test();

private:
    QFormLayout* fSmtpForm;
};

// Modal over the active window; true when closed with "Ok".
bool ShowConfigFTP();
bool ShowConfigEmail();

} // namespace hl
