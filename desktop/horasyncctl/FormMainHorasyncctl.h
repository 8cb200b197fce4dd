#pragma once
// The service control window (TfrmHorasyncctl): installs, removes, starts, stops, restarts, pauses and continues
// the service, shows its state once a second and its statistics from the status block, and sits in the tray.
// The rules are THLServiceControlPresenter's (servicectl/); this window shows its labels and forwards the
// buttons to the actions of servicectl/HLServiceActions.h.
#include "desktop/horasync/FormMainHorasyncRules.h"
#include "servicectl/HLServiceActions.h"
#include "servicectl/HLServiceControlPresenter.h"

#include <QWidget>

#include <functional>

#include <map>
#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTimer;

namespace hl {

struct THLDesktopContext;
class THLLanguageController;

class TfrmHorasyncctl : public QWidget {
    Q_OBJECT
public:
    // programFolder: the folder of horasync.ini and the service program (with a trailing "/").
    explicit TfrmHorasyncctl(const std::string& programFolder, THLServiceSystem system = {}, QWidget* parent = nullptr);
    ~TfrmHorasyncctl() override;

    // The desktop's context that the program's main built, for what the window opens.
    std::shared_ptr<const THLDesktopContext> Context;

    // One round of the timer: the state from the service manager, the labels from the status block.
    void TimerIntervalTimer();
    // Shows a given state and block (tests and the gallery).
    void ShowStatus(int state, const THLWebserverInfo& info, const THLServiceLabelContext& context);

    void btnInstallClick();
    void btnDeinstallClick();
    void btnStartClick();
    void btnStopClick();
    void btnRestartClick();
    void btnPauseClick();
    void btnContinueClick();
    // The settings dialog of the service's horasync.ini; when saved while the service runs, the offer to restart.
    void btnConfigClick();
    // The database backup request for the service (a hidden button).
    void btnBackupClick();
    // Shows the result of the update check: the hint when a newer version is available.
    void ShowUpdateResult(const THLUpdateResult& result);

    const THLServiceControlPresenter& Presenter() const { return fPresenter; }
    // A status label by its name ("lbStatusIP" ...), a button by its name ("btnStart" ...).
    QLabel* Label(const std::string& name) const;
    QPushButton* Button(const std::string& name) const;
    QLabel* WarningSSL() const { return lbWarningSSL; }
    QLabel* WarningFirewall() const { return lbWarningFirewall; }
    QLabel* HintUpdate() const { return lbHintUpdate; }
    QCheckBox* FirewallAuto() const { return chkbxFirewallAuto; }
    // The firewall the installation opens the service's port in (the system's when none is given).
    std::shared_ptr<IHLFirewall> Firewall;
    // The interface language that "Sprache" switches, and where the choice is stored for the user
    // (Configuration\LocalID); the program's main gives both. FillLanguageMenus lists its languages: the button
    // and the tray's submenu show with more than one.
    THLLanguageController* Language = nullptr;
    std::function<void(int id)> StoreLanguage = [](int) {}; // by default the choice is not kept
    void FillLanguageMenus();
    void SwitchLanguageTo(int id);
    // When false, closing does not ask (tests).
    bool AskOnClose = true;
    // When false, the window shows only what ShowStatus gives it, and no timer runs (gallery).
    bool LiveStatus = true;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateLabels();
    void UpdateButtons();
    // Shows the failure of an action; true when it succeeded.
    bool Check(const THLServiceActionResult& result);
    void RestoreFromTray();
    IHLFirewall& TheFirewall();
    // "Der Zugriff ist durch die Firewall blockiert." after an installation or a start.
    void UpdateFirewallWarning();

    std::string fProgramFolder;
    THLServiceSystem fSystem;
    THLServiceControlPresenter fPresenter;
    std::map<std::string, QLabel*> fLabels;
    std::map<std::string, QPushButton*> fButtons;
    QLabel* lbWarningSSL = nullptr;
    QLabel* lbWarningFirewall = nullptr;
    QLabel* lbHintUpdate = nullptr;
    QCheckBox* chkbxFirewallAuto = nullptr;
    bool fUpdateChecked = false;
    QMenu* fLanguageMenu = nullptr;     // of the button
    QMenu* fTrayLanguageMenu = nullptr; // the tray's submenu
    QAction* fTrayLanguageSeparator = nullptr;
    QTimer* TimerInterval = nullptr;
    QSystemTrayIcon* TrayIcon = nullptr;
};

} // namespace hl
