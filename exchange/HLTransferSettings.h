#pragma once
// The user's transfer settings: section "FTP" (server, transfer options, proxy, firewall) and section "Email"
// (SMTP or the desktop's mail program, the SMTP account) of the user parameters, with the passwords stored
// scrambled as the other settings passwords are (HLDBEncodePassword). And the rules of the two settings dialogs
// without widgets: which parts of the e-mail dialog are visible or enabled for a choice, and what the test buttons
// check first.
#include <string>

namespace hl {

class TqdMemIniFile;

struct THLFtpSettings {
    std::string Host, HostDir, Username, Password;
    int Port = 21; // read only; the dialog does not write it
    int Timeout = 30, Retries = 3, RetryDelay = 1;
    std::string Proxy;
    int ProxyPort = 0;
    bool Passive = false;
    int FWType = 0; // 0 Off, 1 Open, 2 Site, 3 User
    std::string FWUserID, FWPassword;
    bool FWAuthenticate = false;
    // "RequireTLS" (1: no login without TLS, so that user and password never travel in the clear; 0: plain FTP
    // allowed, TLS when the server offers it). Not stored yet: on for new settings (no host yet), off for settings
    // made before it, which worked without it. Read only: "CAFile" (the authorities that verify the server; empty:
    // the system's).
    bool RequireTls = true;
    std::string CAFile;
};

struct THLEmailSettings {
    bool UseSMTP = false;
    std::string SMTPServer, Absender;
    int SMTPAuth = 3; // a TSmtpAuthType
    std::string IMAPServer, Username, Password;
    std::string SMTPPort = "465"; // written as text, read as a number
    int MAPIClient = 2;           // 0 Outlook, 1 Outlook over Exchange, 2 the standard mail program
    bool OutlookOpenDialog = false;
};

THLFtpSettings HLReadFtpSettings();
void HLWriteFtpSettings(const THLFtpSettings& settings);
// The user's mail account from his parameters (his context's user settings); none: the program's user parameters.
THLEmailSettings HLReadEmailSettings(const TqdMemIniFile* userParams = nullptr);
void HLWriteEmailSettings(const THLEmailSettings& settings);

// The visible and enabled parts of the e-mail settings dialog for the current choice.
struct THLEmailDialogState {
    bool SmtpGroupVisible = false, MapiGroupVisible = false;
    bool TestEnabled = false;
    bool AccountPanelVisible = false, UserPasswordVisible = false, ImapVisible = false;
    bool SslNoticesVisible = false;
    bool OutlookEnabled = false;
    bool OptionsVisible = false;
    std::string OutlookCaption;
};
// useSmtp: "&SMTP" chosen; authIndex: the authentication list's index; outlookChecked: the "Outlook" button;
// outlookAvailable: whether the Outlook route can be used (never on this system).
THLEmailDialogState HLEmailDialogState(bool useSmtp, const std::string& smtpServer, int authIndex, bool outlookChecked,
                                       bool outlookAvailable);
// The caption of the "Outlook" button: with the note "(nicht gefunden oder nicht ansprechbar)" once while
// disabled.
std::string HLOutlookCaption(const std::string& caption, bool enabled);

// The hint of the FTP connection test when a value is missing, and the field it concerns ("host", "user");
// empty text when the test may run.
std::string HLFtpTestMissingValue(const std::string& host, const std::string& username, std::string& field);

} // namespace hl
