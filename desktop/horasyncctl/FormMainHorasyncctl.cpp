#include "desktop/horasyncctl/FormMainHorasyncctl.h"

#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "desktop/horasync/FormAboutWebserver.h"
#include "desktop/horasync/FormAboutWebserverRules.h"
#include "desktop/horasync/FormConfigWebserver.h"
#include "funcs/HLFuncsManualURLs.h"
#include "servicectl/HLServiceActions.h"
#include "servicectl/HLServiceControl.h"
#include "ui/components/qdHLLogoHeader.h"
#include "ui/qdHLConnect.h"
#include "ui/qdLocalize.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

namespace hl {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Texts of the message dialogs break lines with CR; the labels' hints take LF.
QString Hint(const std::string& text) {
    return Q(text).replace("\r\n", "\n").replace('\r', '\n');
}

const char kCloseGuid[] = "{BC41EBF5-76E9-43FA-A910-1DBB41CD277D}";
// "Änderungen übernehmen" after the settings dialog
const char kRestartGuid[] = "{36E04AB5-3127-4BEE-96D9-BD0B4F8289E2}";
const char kStartAfterInstallGuid[] = "{0864BEB0-FEDA-40E1-879A-E613059787AD}";

// Busy cursor while an action runs.
class TBusy {
public:
    TBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusy() { QApplication::restoreOverrideCursor(); }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;
};

} // namespace

TfrmHorasyncctl::TfrmHorasyncctl(const std::string& programFolder, THLServiceSystem system, QWidget* parent)
    : QWidget(parent), fProgramFolder(programFolder), fSystem(std::move(system)),
      fPresenter(programFolder + kHLServiceIniName, programFolder + kHLServiceProgramName) {
    setObjectName("frmHorasyncctl");
    setWindowTitle(QString("HLZodaZuravi-Dienst Steuerung") + (sizeof(void*) == 8 ? " (64bit)" : ""));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    auto* header = new TqdHLLogoHeader(this);
    header->SetBackgroundId(7);
    column->addWidget(header);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 4, 10, 0);
    column->addLayout(body);
    lbWarningSSL = new QLabel("Sie haben die SSL-Verschlüsselung nicht aktiviert", this);
    lbWarningSSL->setObjectName("lbWarningSSL");
    lbWarningSSL->setStyleSheet("color: #c00000; font-weight: bold");
    lbWarningSSL->hide();
    body->addWidget(lbWarningSSL);
    lbWarningFirewall = new QLabel("Der Zugriff ist durch die Firewall blockiert.", this);
    lbWarningFirewall->setObjectName("lbWarningFirewall");
    lbWarningFirewall->setStyleSheet("color: #c00000; font-weight: bold");
    lbWarningFirewall->hide();
    body->addWidget(lbWarningFirewall);
    lbHintUpdate = new QLabel("<a href=\"#\">Es ist ein Programmupdate vorhanden.</a>", this);
    lbHintUpdate->setObjectName("lbHintUpdate");
    lbHintUpdate->hide();
    HLConnect(lbHintUpdate, &QLabel::linkActivated, this, [] { ShowAboutWebserver(nullptr, 0); });
    body->addWidget(lbHintUpdate);

    auto* actions = new QGroupBox("Aktionen", this);
    auto* buttons = new QGridLayout(actions);
    const std::pair<const char*, const char*> buttonCaptions[] = {{"btnStart", "&Starten"},
                                                                  {"btnStop", "S&toppen"},
                                                                  {"btnRestart", "&Neustart"},
                                                                  {"btnPause", "&Anhalten"},
                                                                  {"btnContinue", "&Fortsetzen"},
                                                                  {"btnInstall", "Installieren"},
                                                                  {"btnDeinstall", "Deinstallieren"},
                                                                  {"btnConfig", "Konfiguration"},
                                                                  {"btnHelp", "Hilfe"},
                                                                  {"btnInfo", "Info"}};
    int at = 0;
    for (const auto& [name, caption] : buttonCaptions) {
        auto* button = new QPushButton(caption, actions);
        button->setObjectName(name);
        buttons->addWidget(button, at < 5 ? 0 : 1, at < 5 ? at : at - 5);
        fButtons[name] = button;
        ++at;
    }
    fButtons["btnInstall"]->setToolTip(Hint("Dateiname: \r\n" + fPresenter.ServiceProgram()));
    chkbxFirewallAuto = new QCheckBox("Firewall hinz.", actions);
    chkbxFirewallAuto->setObjectName("chkbxFirewallAuto");
    chkbxFirewallAuto->setToolTip("Automatisch beim Installieren zur Firewall hinzufügen");
    chkbxFirewallAuto->setChecked(true);
    buttons->addWidget(chkbxFirewallAuto, 2, 0);
    auto* backup = new QPushButton("Backup", actions);
    backup->setObjectName("btnBackup");
    backup->hide();
    buttons->addWidget(backup, 2, 1);
    fButtons["btnBackup"] = backup;
    HLConnect(backup, &QPushButton::clicked, this, [this] { btnBackupClick(); });
    auto* language = new QPushButton("Sprache", actions);
    language->setObjectName("btnLanguage");
    fLanguageMenu = new QMenu(language);
    language->setMenu(fLanguageMenu);
    language->hide();
    buttons->addWidget(language, 2, 2);
    fButtons["btnLanguage"] = language;
    body->addWidget(actions);
    HLConnect(fButtons["btnStart"], &QPushButton::clicked, this, [this] { btnStartClick(); });
    HLConnect(fButtons["btnStop"], &QPushButton::clicked, this, [this] { btnStopClick(); });
    HLConnect(fButtons["btnRestart"], &QPushButton::clicked, this, [this] { btnRestartClick(); });
    HLConnect(fButtons["btnPause"], &QPushButton::clicked, this, [this] { btnPauseClick(); });
    HLConnect(fButtons["btnContinue"], &QPushButton::clicked, this, [this] { btnContinueClick(); });
    HLConnect(fButtons["btnInstall"], &QPushButton::clicked, this, [this] { btnInstallClick(); });
    HLConnect(fButtons["btnDeinstall"], &QPushButton::clicked, this, [this] { btnDeinstallClick(); });
    HLConnect(fButtons["btnConfig"], &QPushButton::clicked, this, [this] { btnConfigClick(); });
    HLConnect(fButtons["btnHelp"], &QPushButton::clicked, this,
              [] { OpenURL(HLGetManualPageURL("webservice_configuration.htm")); });
    HLConnect(fButtons["btnInfo"], &QPushButton::clicked, this, [] { ShowAboutWebserver(nullptr, 0); });

    const std::pair<const char*, std::vector<std::pair<const char*, const char*>>> groups[] = {
        {"Status", {{"IP:", "lbStatusIP"}, {"Port:", "lbStatusPort"}, {"Status:", "lbStatus"}}},
        {"Statistik",
         {{"Gestartet:", "lbStatusStarted"},
          {"Befehle:", "lbStatusCommands"},
          {"Fehler:", "lbStatusErrors"},
          {"Empfangen:", "lbStatusReceived"},
          {"Gesendet:", "lbStatusSent"}}},
        {"Einstellungen",
         {{"Inidatei:", "lbStatusInifile"},
          {"Verbindung:", "lbStatusDatabase"},
          {"Version:", "lbStatusVersion"},
          {"Programmdatei:", "lbStatusFilename"},
          {"Optionen:", "lbStatusOptions"}}},
    };
    for (const auto& [title, rows] : groups) {
        auto* group = new QGroupBox(title, this);
        auto* form = new QFormLayout(group);
        for (const auto& [caption, name] : rows) {
            auto* label = new QLabel("-", group);
            label->setObjectName(name);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            label->setMinimumWidth(420);
            form->addRow(caption, label);
            fLabels[name] = label;
        }
        body->addWidget(group);
    }
    body->addStretch();

    TimerInterval = new QTimer(this);
    TimerInterval->setInterval(1000);
    HLConnect(TimerInterval, &QTimer::timeout, this, [this] { TimerIntervalTimer(); });

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        TrayIcon = new QSystemTrayIcon(QIcon::fromTheme("network-server"), this);
        TrayIcon->setToolTip("Horalog Service Control");
        auto* menu = new QMenu(this);
        menu->addAction("Öffnen", this, HLGuarded([this] { RestoreFromTray(); }));
        menu->addAction("Starten", this, HLGuarded([this] { btnStartClick(); }));
        menu->addAction("Stoppen", this, HLGuarded([this] { btnStopClick(); }));
        fTrayLanguageMenu = menu->addMenu("Sprache");
        fTrayLanguageMenu->menuAction()->setVisible(false);
        fTrayLanguageSeparator = menu->addSeparator();
        fTrayLanguageSeparator->setVisible(false);
        menu->addSeparator();
        menu->addAction("Beenden", this, HLGuarded([this] { close(); }));
        TrayIcon->setContextMenu(menu);
        HLConnect(TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick) RestoreFromTray();
        });
        TrayIcon->show();
    }
    UpdateLabels();
    UpdateButtons();
}

TfrmHorasyncctl::~TfrmHorasyncctl() = default;

QLabel* TfrmHorasyncctl::Label(const std::string& name) const {
    auto it = fLabels.find(name);
    return it == fLabels.end() ? nullptr : it->second;
}

QPushButton* TfrmHorasyncctl::Button(const std::string& name) const {
    auto it = fButtons.find(name);
    return it == fButtons.end() ? nullptr : it->second;
}

void TfrmHorasyncctl::TimerIntervalTimer() {
    fPresenter.Refresh();
    UpdateLabels();
    UpdateButtons();
    if (!fPresenter.InifileWarning().empty()) HLShowWarningMessage(fPresenter.InifileWarning());
}

void TfrmHorasyncctl::ShowStatus(int state, const THLWebserverInfo& info, const THLServiceLabelContext& context) {
    fPresenter.Refresh(state, info, context);
    UpdateLabels();
    UpdateButtons();
}

void TfrmHorasyncctl::UpdateLabels() {
    const THLServiceStatusLabels& l = fPresenter.Labels();
    auto show = [this](const char* name, const THLServiceLabel& label) {
        fLabels[name]->setText(Q(label.Text));
        fLabels[name]->setToolTip(Hint(label.Hint));
    };
    fLabels["lbStatus"]->setText(Q(l.Status));
    fLabels["lbStatus"]->setStyleSheet(l.StatusGreen ? "color: #008000; font-weight: bold"
                                                     : "color: #c00000; font-weight: bold");
    show("lbStatusIP", l.IP);
    show("lbStatusPort", l.Port);
    show("lbStatusStarted", l.Started);
    show("lbStatusCommands", l.Commands);
    show("lbStatusErrors", l.Errors);
    fLabels["lbStatusErrors"]->setStyleSheet(l.ErrorsRed ? "color: #c00000" : "");
    show("lbStatusReceived", l.Received);
    show("lbStatusSent", l.Sent);
    show("lbStatusInifile", l.Inifile);
    show("lbStatusDatabase", l.Database);
    show("lbStatusVersion", l.Version);
    show("lbStatusFilename", l.Filename);
    show("lbStatusOptions", l.Options);
    lbWarningSSL->setVisible(l.WarningSSL);
}

void TfrmHorasyncctl::UpdateButtons() {
    const THLServiceControlButtons b = fPresenter.Buttons();
    fButtons["btnStart"]->setEnabled(b.Start);
    fButtons["btnStop"]->setEnabled(b.Stop);
    fButtons["btnRestart"]->setEnabled(b.Restart);
    fButtons["btnPause"]->setEnabled(b.Pause);
    fButtons["btnContinue"]->setEnabled(b.Continue);
    fButtons["btnInstall"]->setEnabled(b.Install);
    fButtons["btnDeinstall"]->setEnabled(b.Uninstall);
}

bool TfrmHorasyncctl::Check(const THLServiceActionResult& result) {
    if (result.Ok) return true;
    std::string text = result.Text;
    if (!result.Detail.empty()) text += "\r\r(" + result.Detail + ")";
    HLShowErrorMessage(text, result.Caption);
    return false;
}

IHLFirewall& TfrmHorasyncctl::TheFirewall() {
    if (!Firewall) Firewall = HLSystemFirewall();
    return *Firewall;
}

void TfrmHorasyncctl::UpdateFirewallWarning() {
    lbWarningFirewall->setVisible(HLServiceFirewallBlocks(TheFirewall(), HLServiceFirewallRule(fPresenter.IniFile())));
}

void TfrmHorasyncctl::btnInstallClick() {
    bool installed = false;
    {
        TBusy busy;
        installed = Check(HLServiceInstallAction(fProgramFolder, fSystem));
    }
    if (installed) {
        const THLServiceActionResult firewall = HLServiceFirewallAfterInstall(
            TheFirewall(), HLServiceFirewallRule(fPresenter.IniFile()), chkbxFirewallAuto->isChecked(),
            fPresenter.ServiceProgram(),
            [this](const std::string& hint) { HLShowInfoMessageEx(hint, "Firewall", {}, {}, this, 1000); });
        if (!firewall.Ok) HLShowWarningMessage(firewall.Text, firewall.Caption);
    }
    UpdateFirewallWarning();
    TimerIntervalTimer();
    if (installed && HLShowQuestion("Die Installation war erfolgreich.\r\rSoll der HLZodaZuravidienst gleich gestartet "
                                    "werden?",
                                    "Zodazuravidienst starten", kStartAfterInstallGuid))
        btnStartClick();
}

void TfrmHorasyncctl::btnDeinstallClick() {
    if (!HLShowQuestion("Wollen Sie wirklich den HLZodaZuravi-Dienst deinstallieren?",
                        "Zodazuravidienst deinstallieren"))
        return;
    {
        TBusy busy;
        if (Check(HLServiceUninstallAction(fSystem)))
            TheFirewall().RemoveFirewallRule(HLServiceFirewallRule(fPresenter.IniFile()));
    }
    TimerIntervalTimer();
}

void TfrmHorasyncctl::btnStartClick() {
    bool started = false;
    {
        TBusy busy;
        started = Check(HLServiceStartAction(fPresenter.IniFile()));
    }
    // without a database connection the settings come next
    if (!started && HLServiceNeedsDatabaseConnection(fPresenter.IniFile())) btnConfigClick();
    UpdateFirewallWarning();
    fPresenter.ArmInifileCheck();
    TimerIntervalTimer();
}

void TfrmHorasyncctl::btnStopClick() {
    {
        TBusy busy;
        Check(HLServiceStopAction());
    }
    TimerIntervalTimer();
}

void TfrmHorasyncctl::btnRestartClick() {
    {
        TBusy busy;
        Check(HLServiceRestartAction(fPresenter.IniFile()));
    }
    fPresenter.ArmInifileCheck();
    TimerIntervalTimer();
}

void TfrmHorasyncctl::btnPauseClick() {
    {
        TBusy busy;
        Check(HLServicePauseAction());
    }
    TimerIntervalTimer();
}

void TfrmHorasyncctl::btnContinueClick() {
    {
        TBusy busy;
        Check(HLServiceContinueAction());
    }
    TimerIntervalTimer();
}

void TfrmHorasyncctl::btnConfigClick() {
    const QLabel* ip = Label("lbStatusIP");
    const THLConfigWebserverService service{
        .ReadStatus =
            [] {
                THLWebserverInfo info;
                ReadServiceStatusBlock(info);
                return info;
            },
        .Start = [ini = fPresenter.IniFile()] { return HLServiceStartAction(ini).Ok; },
        .Stop = [] { return HLServiceStopAction().Ok; }};
    if (!ShowConfigWebserver(this, fPresenter.IniFile(), ip ? ip->text().toStdString() : std::string(), service) ||
        !fButtons["btnStop"]->isEnabled())
        return;
    if (HLShowQuestion("Bitte starten Sie den Zodazuravidienst neu um die Änderungen zu übernehmen.\r\rWollen Sie den "
                       "Neustart nun durchführen?",
                       "Änderungen übernehmen", kRestartGuid))
        btnRestartClick();
}

void TfrmHorasyncctl::FillLanguageMenus() {
    const std::vector<int> ids = Language ? Language->MenuLanguages() : std::vector<int>();
    const int current = Language ? Language->CurrentLanguage() : HLLangGerman;
    for (QMenu* menu : {fLanguageMenu, fTrayLanguageMenu}) {
        if (!menu) continue;
        menu->clear();
        for (const int id : ids) {
            QAction* a =
                menu->addAction(Q(HLLanguageDisplayName(id)), this, HLGuarded([this, id] { SwitchLanguageTo(id); }));
            a->setCheckable(true);
            a->setChecked(HLPrimaryLanguage(id) == HLPrimaryLanguage(current));
            a->setData(id);
        }
    }
    const bool several = ids.size() > 1;
    fButtons["btnLanguage"]->setVisible(several);
    if (fTrayLanguageMenu) fTrayLanguageMenu->menuAction()->setVisible(several);
    if (fTrayLanguageSeparator) fTrayLanguageSeparator->setVisible(several);
}

void TfrmHorasyncctl::SwitchLanguageTo(int id) {
    if (!Language) return;
    Language->SwitchLanguage(id);
    Language->CheckLanguageResourceVersion();
    StoreLanguage(id);
    FillLanguageMenus();
    UpdateLabels();
    UpdateButtons();
    update();
}

void TfrmHorasyncctl::btnBackupClick() {
    HLServiceRequestBackup();
}

void TfrmHorasyncctl::ShowUpdateResult(const THLUpdateResult& result) {
    if (result.Failed) {
        lbHintUpdate->setText(Q(HLUpdateHintText(result)));
    } else {
        lbHintUpdate->setText("<a href=\"#\">" + Q(HLUpdateHintText(result)).toHtmlEscaped() + "</a>");
    }
    lbHintUpdate->setVisible(result.UpdateAvailable && !result.Failed);
}

void TfrmHorasyncctl::RestoreFromTray() {
    showNormal();
    raise();
    activateWindow();
}

void TfrmHorasyncctl::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        QWidget::showEvent(event);
        if (LiveStatus && !TimerInterval->isActive()) {
            TimerInterval->start();
            TimerIntervalTimer();
        }
        if (LiveStatus && !fUpdateChecked) {
            fUpdateChecked = true;
            QPointer<TfrmHorasyncctl> self(this);
            HLUpdateCheck().Check({cuaHLZodaZuraviService, std::string()}, [self](const THLUpdateResult& result) {
                if (self) self->ShowUpdateResult(result);
            });
        }
    });
}

void TfrmHorasyncctl::changeEvent(QEvent* event) {
    HLGuardHandler([&] {
        QWidget::changeEvent(event);
        // minimised into the tray
        if (event->type() == QEvent::WindowStateChange && isMinimized() && TrayIcon)
            HLSingleShot(0, this, [this] { hide(); });
    });
}

void TfrmHorasyncctl::closeEvent(QCloseEvent* event) {
    HLGuardHandler([&] {
        if (AskOnClose && !HLShowQuestion("Wollen Sie die HLZodaZuravi-Dienst-Steuerung wirklich beenden?",
                                          "Programm beenden", kCloseGuid)) {
            event->ignore();
            return;
        }
        TimerInterval->stop();
        if (TrayIcon) TrayIcon->hide();
        event->accept();
    });
}

} // namespace hl
