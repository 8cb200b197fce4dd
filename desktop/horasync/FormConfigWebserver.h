#pragma once
// TfrmConfigWebserver: the server settings dialog ("Zodazuravi Konfiguration") of the desktop server over
// horasync.ini. The rules are in FormConfigWebserverRules; this class shows and forwards.
#include "core/HLHook.h"
#include "desktop/horasync/FormConfigWebserverRules.h"
#include "desktop/horasync/HLUPnPPortMapping.h"
#include "service/HLServiceStatusBlock.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace hl {

// What the dialog uses inside the control program: the service's status block, its start and its stop. Without it
// (the desktop program) the dialog works with this computer's address.
struct THLConfigWebserverService {
    THLHook<THLWebserverInfo()> ReadStatus;
    // Start and stop of the service; true when it worked.
    THLHook<bool()> Start;
    THLHook<bool()> Stop;
};

// The database connection dialog of the settings file (parameter text in and out; true when confirmed).
bool HLConfigWebserverConnectionAssistant(QWidget* owner, const std::string& iniFileName, std::string& params);

class TfrmConfigWebserver : public QDialog {
    Q_OBJECT
public:
    TfrmConfigWebserver(const std::string& iniFileName, const std::string& ipDisplay, QWidget* parent = nullptr,
                        std::optional<THLConfigWebserverService> service = std::nullopt);

    // Reads the settings file into the controls.
    void Load();
    // Takes the controls into the settings and writes them; false (with the error shown) when that failed.
    bool Save();
    void UpdateControls();
    THLConfigWebserverSettings& Settings() { return fSettings; }
    bool InControlProgram() const { return fService.has_value(); }
    // The server's address for the router and the connection test: the status block's inside the control
    // program, this computer's otherwise.
    std::string ServerAddress() const;
    // "Router Port öffnen" / "Router Port schließen" with the server's address.
    void OpenRouterPort();
    void CloseRouterPort();
    // "Zodazuravi-Verbindung prüfen": asks for the server's address and calls its system route.
    void TestServerConnection();
    // The control program's service buttons: start (after a silent save), stop, and the service's debug log.
    void StartService();
    void StopService();
    std::string DebugLogFile() const;
    // The database connection dialog that "Verbindungsassistent" opens (tests give a fake one).
    THLHook<bool(QWidget* owner, const std::string& iniFileName, std::string& params)> ConnectionAssistant =
        &HLConfigWebserverConnectionAssistant;
    // Where the routers come from (the network's search unless a test gives fake ones).
    std::shared_ptr<THLUPnPFinder> Finder;

    QComboBox* cbWebserverIP = nullptr;
    QLineEdit *edWebserverPort = nullptr, *edWebServerLoginname = nullptr, *edWebServerPassword = nullptr;
    QCheckBox *chkbxWebserverLoginActive = nullptr, *chkbxDisableFirewallcheck = nullptr;
    QComboBox* cbEncoding = nullptr;
    QCheckBox* chkbxUseSSL = nullptr;
    QLineEdit *edSSL_SCERT = nullptr, *edSSL_ROOTCERT = nullptr, *edSSL_RSAKEY = nullptr, *edSSL_Password = nullptr;
    QLabel *lbWarningSSL = nullptr, *lbIP = nullptr;
    QLineEdit *edProxyServer = nullptr, *edProxyPort = nullptr, *edProxyUsername = nullptr, *edProxyPassword = nullptr;
    QCheckBox* chkbxProxyActive = nullptr;
    QGroupBox* gbDebugLog = nullptr;
    QCheckBox* chkbxUseLogging = nullptr;
    QPushButton *btnOpenDebugLog = nullptr, *btnStartService = nullptr, *btnStopService = nullptr;
    QPlainTextEdit *memCS = nullptr, *memValidIPs = nullptr;
    QLabel* lbWarningLoginNeeded = nullptr;
    QPushButton *btnTestConnection = nullptr, *btnAssistant = nullptr, *btnSave = nullptr, *btnCancel = nullptr;
    QPushButton *btnTestServer = nullptr, *btnOpenPort = nullptr, *btnClosePort = nullptr;
    QListWidget* lbDebug = nullptr;
    QTabWidget* pages = nullptr;

private:
    void TakeControls();
    QWidget* FileEdit(QLineEdit*& edit);
    // The router search and the mapping action with the hint shown meanwhile; the search's lines in lbDebug.
    bool RouterAction(const char* hint, int port, bool open);

    std::string fIniFileName;
    std::string fIPDisplay;
    std::optional<THLConfigWebserverService> fService;
    THLWebserverInfo wsi;
    THLConfigWebserverSettings fSettings;
    bool fLoading = false;
};

// Shows the dialog modally on the settings file; true when it was closed by "Speichern".
bool ShowConfigWebserver(QWidget* owner, const std::string& iniFileName, const std::string& ipDisplay,
                         std::optional<THLConfigWebserverService> service = std::nullopt);

} // namespace hl
