#pragma once
// The server settings dialog without widgets: the server's part of horasync.ini as the dialog edits it (address
// and port, basic login, encoding, TLS files, proxy, allowed client addresses), loaded with the dialog's defaults
// and saved back; which controls are shown and usable; the database connection text shown masked and its test.
//
// Passwords are never shown: a stored one is kept as it is (scrambled) unless a new one is typed, which is saved
// scrambled. The settings file stays readable by its owner only.
#include <string>
#include <vector>

namespace hl {

inline constexpr char kHLConfigWebserverCaption[] = "Zodazuravi Konfiguration";
inline constexpr char kHLConfigAutoIP[] = "Auto";
inline constexpr char kHLDefaultCertificateFile[] = "hlsync_certificate.crt";
inline constexpr char kHLDefaultKeyFile[] = "hlsync_privatekey.pem";

// A password field: the stored (scrambled) value, and a new text when one was typed.
struct THLPasswordField {
    std::string Scrambled; // as stored in the settings file
    bool Changed = false;
    std::string NewText; // the typed password while Changed
    bool Stored() const { return !Scrambled.empty(); }
    // The value to store: the new text scrambled when changed (empty stays empty), else the stored value.
    std::string ValueToStore() const;
};

struct THLConfigWebserverSettings {
    std::vector<std::string> IPItems; // "Auto" and the local addresses
    int IPIndex = 0;
    std::string PortText = "8090";
    std::string LoginName = "admin";
    THLPasswordField LoginPassword;
    bool LoginActive = true;
    std::string ProxyServer;
    std::string ProxyPortText = "0";
    std::string ProxyUsername;
    THLPasswordField ProxyPassword;
    bool ProxyActive = false;
    bool DisableFirewallCheck = false;
    bool Logging = false;        // [General] Logging: the service's debug log
    bool ControlProgram = false; // inside the control program, which alone saves Logging
    bool UseSSL = true;
    int EncodingIndex = 1; // 0 "Web (lesbar)", 1 "Standard", 2 "Web (Base64)"
    std::string CertificateFile, RootCertificateFile, KeyFile;
    THLPasswordField KeyPassword;
    std::vector<std::string> ValidIPLines; // one pattern a line, as the memo holds them
    std::string ConnectionParams;          // the database connection parameter text
};

// Reads the dialog's settings from the file; a file name without folder gets the program folder in front.
THLConfigWebserverSettings HLLoadConfigWebserver(const std::string& iniFileName, const std::string& programFolder,
                                                 const std::vector<std::string>& localAddresses);

// The port of the text when it is a number from 1 to 65535; else false with the message in error.
bool HLParseServerPort(const std::string& text, int& port, std::string& error);

// Writes the settings; raises when the port is invalid or the file cannot be written. When TLS is on and the
// default certificate and key files do not exist yet, a key and a self-signed certificate are made for this
// installation with a random pass phrase (stored scrambled).
void HLSaveConfigWebserver(const std::string& iniFileName, THLConfigWebserverSettings& settings);

// The message of a failed save: the exception text and the hint about write rights.
std::string HLConfigSaveFailedText(const std::string& exceptionText);

// The state of the controls after an update.
struct THLConfigWebserverControls {
    std::string IPLabel;
    bool WarningSSLVisible = false;
    bool SSLFilesEnabled = true;
    bool TestConnectionEnabled = false;
    // Inside the control program, an MS SQL connection with the Windows login: the service cannot log in so.
    bool WarningLoginNeededVisible = false;
    bool CertificateMissing = false, RootCertificateMissing = false, KeyMissing = false;
    std::string MaskedConnection;
};
THLConfigWebserverControls HLConfigWebserverControls(const THLConfigWebserverSettings& settings,
                                                     const std::string& ipDisplay);

// The database connection test of the dialog under the caption "Verbindungstest": a connection with the
// integrated login is refused before any connect (a warning), else the outcome of the connect and its message.
enum THLConnectionTestResult { hlctConnected, hlctIntegratedLogin, hlctFailed };
THLConnectionTestResult HLTestDatabaseConnection(const std::string& params, std::string& message);

// Makes a private key (encrypted with the pass phrase) and a self-signed certificate for this computer; raises
// on failure.
void HLCreateSelfSignedCertificate(const std::string& certificateFile, const std::string& keyFile,
                                   const std::string& passPhrase);

} // namespace hl
