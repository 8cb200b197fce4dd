#pragma once
// TFrmMainHorasync: the only window of the desktop server. It owns the server's control, connects and starts the
// server 50 ms after it was shown, refreshes the status panels once a second from the server's status record, and
// holds the server log, the commands, a tray icon, the standby handling and the two encoding shortcuts. The rules
// are in FormMainHorasyncRules and HLHorasyncControl; this class shows and forwards.
#include "desktop/horasync/FormMainHorasyncRules.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSystemTrayIcon;
class QTimer;

namespace hl {

class THLDesktopLibrary;
class THLHorasyncControl;
struct THLDesktopContext;
class THLLanguageController;
class THLLogindPowerEvents;
class TQDProgressCircle;

class TFrmMainHorasync : public QMainWindow {
    Q_OBJECT
public:
    // With a control the window runs its server; without one it only shows (the gallery).
    explicit TFrmMainHorasync(THLHorasyncControl* control, QWidget* parent = nullptr);
    ~TFrmMainHorasync() override;

    // The desktop's context that the program's main built, for what the window opens.
    std::shared_ptr<const THLDesktopContext> Context;
    // The desktop library over the context, as the program installs it at its start; kept while the window lives.
    std::unique_ptr<THLDesktopLibrary> InstallDesktopLibrary() const;

    // The refresh of every status label (once a second once the server was started).
    void UpdateStatusDisplay();
    void ShowStatusView(const THLMainStatusView& view);
    void UpdateButtons();
    // A log line of the server (with the 5000-line rule) and a text added unchanged.
    void MyOnLog(const std::string& text);
    void MyOnCommand(const std::string& method, const std::string& url, const std::string& params);
    void ShowUpdateStatus(const THLUpdateResult& result);
    // The sleep handling through the login manager on the bus.
    void WatchPowerEvents(THLLogindPowerEvents* events);
    // The interface language that "Sprache" (button and tray) switches, and where the choice is stored for the user
    // (Configuration\LocalID); the program's main gives both, then calls UpdateLanguageMenus: the button shows with
    // more than one language, the tray's item with a language resource.
    THLLanguageController* Language = nullptr;
    std::function<void(int id)> StoreLanguage = [](int) {}; // by default the choice is not kept
    void UpdateLanguageMenus();

    // --- the commands -------------------------------------------------------------------------------------
    void StartupTimerTimer();
    void btnStartClick();
    void btnStopClick();
    void btnConfigClick();
    void btnInfoClick();
    // Each opening of the search puts the caret at the log's start; a search goes on after the selection.
    void FindDialogShow();
    void FindInLog(const QString& search);
    void EncodingShortcut(bool decode);
    void SaveLogTo(const QString& file);

    // --- the controls (for the tests and the gallery) ----------------------------------------------------
    QLabel* lbStatus = nullptr;
    QLabel *lbStatusIP = nullptr, *lbStatusPort = nullptr;
    QLabel *lbStatusStarted = nullptr, *lbStatusCommands = nullptr, *lbStatusErrors = nullptr;
    QLabel *lbStatusReceived = nullptr, *lbStatusSent = nullptr;
    QLabel *lbStatusInifile = nullptr, *lbStatusDatabase = nullptr, *lbStatusVersion = nullptr;
    QLabel *lbStatusFilename = nullptr, *lbStatusOptions = nullptr;
    QLabel *lbWarningFirewall = nullptr, *lbWarningSSL = nullptr, *lbHintUpdate = nullptr;
    QCheckBox *chkbxLoggingActive = nullptr, *chkbxNoStandBy = nullptr, *chkbxFirewallAuto = nullptr;
    QPushButton *btnStart = nullptr, *btnStop = nullptr, *btnConfig = nullptr, *btnBackup = nullptr;
    QPushButton *btnInfo = nullptr, *btnHelp = nullptr;
    QPushButton *btnClearLog = nullptr, *btnSaveLog = nullptr, *btnFindLog = nullptr;
    QComboBox* cbFilterRequest = nullptr;
    QGroupBox* gbLog = nullptr;
    QPlainTextEdit* memLogServer = nullptr;
    QLineEdit *edLastCommandUrl = nullptr, *edLastCommand = nullptr;
    QPlainTextEdit* memLastCommandParams = nullptr;
    QTimer *StartupTimer = nullptr, *TimerInterval = nullptr, *TimerStandbyRecover = nullptr;
    QAction *acDecodeBase64 = nullptr, *acEncodeBase64 = nullptr;
    THLServerLog& Log() { return fLog; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void BuildTray();
    void SyncLogMemo(bool rebuilt);
    void chkbxLoggingActiveClick();

    THLHorasyncControl* fControl;
    THLServerLog fLog;
    bool noevents = false;
    bool fShownOnce = false;
    QSystemTrayIcon* TrayIcon = nullptr;
    QAction *miStart = nullptr, *miStop = nullptr;
    QPushButton* btnLanguage = nullptr;
    QMenu *fLanguageMenu = nullptr, *fTrayLanguageMenu = nullptr;
    QAction* fTrayLanguageSeparator = nullptr;
    // After a switch of the language: the formats, the status, the buttons and the menus again, the choice stored.
    void SaveLanguage(int id);
    TQDProgressCircle* paProgress = nullptr;
    THLLogindPowerEvents* fPowerEvents = nullptr;
};

} // namespace hl
