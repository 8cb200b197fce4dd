/*
 * Runs the main window of a REST server program: it starts and stops the server through the
 * control object it is given, shows status, last command and log, and adds a tray icon where the
 * desktop has one. The constructor builds the widgets, then hangs callbacks on the control; log
 * lines, commands and timer requests come back through these until the destructor detaches them.
 * The first showing starts a short timer whose handler connects the database and then takes the
 * same path as the start button. Changes of state are drawn by UpdateStatusDisplay, which collects
 * figures for a prepared view and ends in UpdateButtons.
 */
#include "desktop/horasync/FormMainHorasync.h"
#include "funcs/HLFuncsManualURLs.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsRegistry.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "desktop/horasync/FormAboutWebserver.h"
#include "desktop/horasync/FormAboutWebserverRules.h"
#include "desktop/horasync/FormConfigWebserver.h"
#include "desktop/horasync/HLHorasyncControl.h"
#include "desktop/horasync/HLLogindPowerEvents.h"
#include "screens/library/widgets/HLDesktopLibrary.h"
#include "server/HLRESTServer.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/components/qdFuncsFilesQt.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdHLLogoHeader.h"
#include "ui/components/qdHint.h"
#include "ui/components/qdPanels.h"
#include "ui/dialogs/FormHLDBReconnect.h"
#include "ui/qdHLConnect.h"
#include "ui/qdLocalizeQt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QSystemTrayIcon>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace hl {

namespace {

// Registry section for the keep-awake check box and the collapsed panels; the constructor reads it
// and the destructor writes it.
constexpr char kRegistrySection[] = "GUI";

// The label has no parent yet; it gets one when StatusPanel adds it to its form row. Its text is
// selectable so that a path or address can be copied.
QLabel* StatusLabel() {
    auto* label = new TqdElidedLabel("-"); // a long value is cut with "..." and shown whole as the hint
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(120);
    return label;
}

// Starts hidden; the code that knows the condition shows it later. The colour is pasted into a
// style sheet, so it must be a colour name or hex value that style sheets accept.
QLabel* WarningLabel(const QString& text, const QString& color) {
    auto* label = new QLabel(text);
    label->setStyleSheet("QLabel { color: " + color + "; font-weight: bold; padding: 4px; }");
    label->setVisible(false);
    return label;
}

// A click on a panel's caption bar collapses it to the bar or expands it again.
class TPanelCollapse final : public QObject {
public:
    using QObject::QObject;
    // Returning true consumes the press, so the panel does not handle a click on its caption;
    // every other event returns false and goes on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only a press is a panel's: while the panel is destroyed, its QWidget part still sends events here.
        if (event->type() != QEvent::MouseButtonPress) return false;
        auto* panel = qobject_cast<TqdHLHeaderPanel*>(watched);
        // The position is relative to the panel. With a caption 24 high, a press at y = 23 toggles
        // the panel and one at y = 24 is left to it.
        if (!panel || static_cast<QMouseEvent*>(event)->position().y() >= panel->CaptionHeight()) return false;
        SetCollapsed(panel, panel->Body()->isVisible());
        return true;
    }
    // Static, so that the constructor can restore stored states with the same code a click uses.
    static void SetCollapsed(TqdHLHeaderPanel* panel, bool collapsed) {
        panel->Body()->setVisible(!collapsed);
        // Hiding the body alone would let the grid keep the panel stretched, so its height is
        // capped just above the caption. QWIDGETSIZE_MAX is Qt's "no limit" and lifts the cap
        // again.
        panel->setMaximumHeight(collapsed ? panel->CaptionHeight() + 2 : QWIDGETSIZE_MAX);
    }
};

// A header panel holding label rows: a caption and its value label; named for its stored collapsed state.
TqdHLHeaderPanel* StatusPanel(const std::string& caption, const std::vector<std::pair<QString, QWidget*>>& rows,
                              const char* name) {
    auto* panel = new TqdHLHeaderPanel;
    panel->SetCaption(caption);
    // The name is also the registry key: a changed name forgets the stored state, and two panels
    // with one name would share it.
    panel->setObjectName(name);
    panel->setCursor(Qt::PointingHandCursor);
    panel->SetCollapsible(true);
    // The filter is a child of the panel it watches, so the panel deletes it.
    panel->installEventFilter(new TPanelCollapse(panel));
    auto* form = new QFormLayout(panel->Body());
    form->setContentsMargins(8, 4, 8, 4);
    form->setVerticalSpacing(2);
    for (const auto& [text, widget] : rows) form->addRow(text, widget);
    return panel;
}

// The style is written in both cases, because a label that was red would otherwise stay red after
// its value has recovered.
void ShowLabel(QLabel* label, const THLStatusLabel& value) {
    label->setText(QString::fromStdString(value.Text));
    label->setToolTip(QString::fromStdString(value.Hint));
    label->setStyleSheet(value.Red ? "color: red;" : "");
}

} // namespace

// The order matters: widgets and timers first, then the callbacks that use them, then the stored
// settings, and last the button states. The control is optional; without one there are no
// callbacks and no tray icon.
TFrmMainHorasync::TFrmMainHorasync(THLHorasyncControl* control, QWidget* parent)
    : QMainWindow(parent), fControl(control) {
    setWindowTitle(QString::fromStdString(HLHorasyncTitle(IsExe32Bit())));
    // While this is set, chkbxLoggingActiveClick returns at once; it is cleared when the check
    // boxes hold their stored values.
    noevents = true;
    BuildControls();
    if (fControl) {
        // These callbacks capture the window, so they must not outlive it; the destructor replaces
        // them.
        fControl->OnLog = [this](const std::string& text) { MyOnLog(text); };
        fControl->OnCommand = [this](const std::string& method, const std::string& url, const std::string& params) {
            MyOnCommand(method, url, params);
        };
        // The control chooses the interval for each start. The timer is single-shot, so a further
        // attempt needs a further call.
        fControl->StartRecoverTimer = [this](int interval) {
            TimerStandbyRecover->setInterval(interval);
            TimerStandbyRecover->start();
        };
        fControl->StopRecoverTimer = [this] { TimerStandbyRecover->stop(); };
        // the reconnect window for the global connection, when the program has one to reconnect
        fControl->ReconnectDialog = [](const std::string& title, const std::string& text) {
            // Without a main connection, or with one that has no parameter text, there is nothing
            // to reconnect, and the answer is true without a window.
            if (!adcMain || adcMain->ParamsText().empty()) return true;
            return ShowDBReconnect("kein Fehler", title, text, true, nullptr,
                                   HLDBParamsValue(adcMain->ParamsText(), "Server"), adcMain);
        };
        fControl->Wait = [](int ms) {
            // A local event loop keeps the window painting during the wait. It also means that
            // clicks, timers and queued calls can run in the middle of it, so state may have
            // changed when the wait returns.
            QEventLoop loop;
            HLSingleShot(ms, &loop, &QEventLoop::quit);
            loop.exec();
        };
        // Static, so that the two lambdas below share one pointer without capturing it.
        static TqdHintwindow* hint = nullptr;
        fControl->ShowHint = [this](const std::string& text) {
            hint = ShowHintWindow(text, -1, hsInformation, -1, this);
        };
        fControl->CloseHint = [] { FreeHintWindow(hint, false); };
        // the server's queued notifications run on this window's thread
        fControl->Server().OnNotificationsPending = [this] {
            // The queued call returns to the server at once and runs later in the window's event
            // loop. As the window is the context object, Qt drops calls still waiting when it is
            // destroyed.
            QMetaObject::invokeMethod(this, HLGuarded([this] { fControl->Server().ProcessNotifications(); }),
                                      Qt::QueuedConnection);
        };
        // the update check once the server first reached its database; its outcome in the hint label
        QPointer<TFrmMainHorasync> self(this);
        // (on the server's database: the check opens a connection of its own with the server's connection text)
        fControl->Server().OnStartUpdateCheck = [self](THLRestServer&, THLADConnection& connection) {
            // The connection text is taken here, before the change of thread; the queued part
            // works with the request alone and does not touch the connection.
            const THLUpdateCheckRequest request{cuaHLZodaZuravi, connection.ParamsText()};
            // The context is the application, not the window, so Qt does not cancel this call when
            // the window goes. The QPointer turns null then, and it is tested twice: when the
            // queued call runs, and again when the result arrives.
            QMetaObject::invokeMethod(qApp, HLGuarded([self, request] {
                                          if (!self) return;
                                          HLUpdateCheck().Check(request, [self](const THLUpdateResult& result) {
                                              if (self) self->ShowUpdateStatus(result);
                                          });
                                      }),
                                      Qt::QueuedConnection);
        };
        chkbxLoggingActive->setChecked(fControl->Server().UseLogging());
        BuildTray();
    }
    // Restored with or without a control, but the destructor stores it only with one.
    chkbxNoStandBy->setChecked(ReadRegistryValue(kRegistrySection, "chkbxNoStandBy", Variant(false)).AsBoolean());
    // The default is false, so panels without a stored state start expanded.
    if (fControl)
        for (TqdHLHeaderPanel* panel : findChildren<TqdHLHeaderPanel*>())
            TPanelCollapse::SetCollapsed(
                panel,
                ReadRegistryValue(kRegistrySection, panel->objectName().toStdString(), Variant(false)).AsBoolean());
    noevents = false;
    UpdateButtons();
}

// Saves the settings, stops the server, then detaches the callbacks. The first two steps have a
// try block each: an exception leaving a destructor would end the program, and a failed save must
// not keep the server from being stopped.
TFrmMainHorasync::~TFrmMainHorasync() {
    if (fControl) {
        try {
            WriteRegistryValue(kRegistrySection, "chkbxNoStandBy", Variant(chkbxNoStandBy->isChecked()));
            // isVisibleTo asks whether the body would show if its panel did. By now the window is
            // usually hidden, and isVisible would report every panel as collapsed.
            for (TqdHLHeaderPanel* panel : findChildren<TqdHLHeaderPanel*>())
                WriteRegistryValue(kRegistrySection, panel->objectName().toStdString(),
                                   Variant(!panel->Body()->isVisibleTo(panel)));
        } catch (...) {
        }
        try {
            fControl->Stop();
        } catch (...) {
        }
        // Detaching comes after Stop, so whatever Stop reports still reaches the window, whose
        // widgets exist until this body has ended.
        fControl->Server().OnNotificationsPending = nullptr;
        fControl->OnLog = nullptr;
        fControl->OnCommand = nullptr;
        // the window's timer and dialogs go with it
        fControl->StartRecoverTimer = [](int) {};
        // Functions that do nothing, not null ones, because calling an empty std::function throws.
        // The answer true matches the case without a connection. Wait keeps its function, as that
        // captures nothing of the window.
        fControl->ReconnectDialog = [](const std::string&, const std::string&) { return true; };
        fControl->StopRecoverTimer = [] {};
        fControl->ShowHint = [](const std::string&) {};
        fControl->CloseHint = [] {};
    }
}

// Creates the widgets from top to bottom, then timers and actions, and connects the signals last,
// when everything the handlers use exists. Widgets made without a parent get their owner from the
// layout or from setCentralWidget.
void TFrmMainHorasync::BuildControls() {
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    auto* logo = new TqdHLLogoHeader;
    logo->SetLogotype(hlltSync);
    column->addWidget(logo);

    lbWarningFirewall = WarningLabel("Der Zugriff ist durch die Firewall blockiert.", "red");
    lbWarningSSL = WarningLabel("Sie haben die SSL-Verschlüsselung nicht aktiviert", "#b35900");
    lbHintUpdate = WarningLabel("Es ist ein Programmupdate vorhanden.", "#1f5fa8");
    column->addWidget(lbWarningFirewall);
    column->addWidget(lbWarningSSL);
    column->addWidget(lbHintUpdate);

    auto* buttons = new QHBoxLayout;
    // Appends to the row in the order of the calls; an empty hint sets no tooltip.
    const auto button = [&](const char* caption, const char* hint) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        if (*hint) b->setToolTip(QString::fromUtf8(hint));
        buttons->addWidget(b);
        return b;
    };
    // The "&" marks the access key: S for starting, and T for stopping, because S is already
    // taken.
    btnStart = button("&Starten", "Zodazuravi starten");
    btnStop = button("S&toppen", "Zodazuravi anhalten");
    btnConfig = button("Konfiguration", "Konfiguration");
    btnBackup = button("Backup", "Datensicherung anlegen");
    btnInfo = button("Info", "");
    btnHelp = button("Hilfe", "");
    btnLanguage = button("Sprache", "Sprache umschalten");
    btnLanguage->setObjectName("btnLanguage");
    fLanguageMenu = new QMenu(btnLanguage);
    btnLanguage->setMenu(fLanguageMenu);
    // Stays hidden until UpdateLanguageMenus finds more than one entry to choose from.
    btnLanguage->hide();
    paProgress = new TQDProgressCircle;
    paProgress->setVisible(false);
    buttons->addWidget(paProgress);
    buttons->addStretch();
    column->addLayout(buttons);

    auto* checks = new QHBoxLayout;
    chkbxLoggingActive = new QCheckBox("Logging aktiv");
    chkbxLoggingActive->setToolTip("Zodazuravilogdatei aktivieren");
    chkbxNoStandBy = new QCheckBox("Energiesparmodus verhindern");
    chkbxNoStandBy->setToolTip("Verhindern das der Rechner in den Energiesparmodus schalten kann");
    chkbxFirewallAuto = new QCheckBox("Firewall hinz.");
    chkbxFirewallAuto->setToolTip("Automatisch beim Starten zur Firewall hinzufügen");
    checks->addWidget(chkbxLoggingActive);
    checks->addWidget(chkbxNoStandBy);
    checks->addWidget(chkbxFirewallAuto);
    checks->addStretch();
    column->addLayout(checks);

    lbStatusIP = StatusLabel();
    lbStatusPort = StatusLabel();
    lbStatus = StatusLabel();
    lbStatusStarted = StatusLabel();
    lbStatusCommands = StatusLabel();
    lbStatusErrors = StatusLabel();
    lbStatusReceived = StatusLabel();
    lbStatusSent = StatusLabel();
    lbStatusInifile = StatusLabel();
    lbStatusDatabase = StatusLabel();
    lbStatusVersion = StatusLabel();
    lbStatusFilename = StatusLabel();
    lbStatusOptions = StatusLabel();
    edLastCommandUrl = new QLineEdit;
    edLastCommandUrl->setReadOnly(true);
    edLastCommand = new QLineEdit;
    edLastCommand->setReadOnly(true);
    memLastCommandParams = new QPlainTextEdit;
    memLastCommandParams->setReadOnly(true);
    memLastCommandParams->setMaximumHeight(60);

    auto* panels = new QGridLayout;
    panels->addWidget(
        StatusPanel("Status", {{"IP:", lbStatusIP}, {"Port:", lbStatusPort}, {"Status:", lbStatus}}, "paStatus"), 0, 0);
    panels->addWidget(StatusPanel("Statistik",
                                  {{"Gestartet:", lbStatusStarted},
                                   {"Befehle:", lbStatusCommands},
                                   {"Fehler:", lbStatusErrors},
                                   {"Empfangen:", lbStatusReceived},
                                   {"Gesendet:", lbStatusSent}},
                                  "paStatistic"),
                      0, 1);
    panels->addWidget(StatusPanel("Einstellungen",
                                  {{"Inidatei:", lbStatusInifile},
                                   {"Verbindung:", lbStatusDatabase},
                                   {"Version:", lbStatusVersion},
                                   {"Programmdatei:", lbStatusFilename},
                                   {"Optionen:", lbStatusOptions}},
                                  "paDatabase"),
                      1, 0);
    panels->addWidget(
        StatusPanel("Letzter Befehl",
                    {{"Url:", edLastCommandUrl}, {"Params:", memLastCommandParams}, {"Command:", edLastCommand}},
                    "paLastCommand"),
        1, 1);
    panels->setColumnStretch(0, 1);
    panels->setColumnStretch(1, 1);
    column->addLayout(panels);

    gbLog = new QGroupBox("Log-Server");
    auto* logColumn = new QVBoxLayout(gbLog);
    auto* logButtons = new QHBoxLayout;
    btnClearLog = new QPushButton("Clear Log");
    btnSaveLog = new QPushButton("Save Log");
    btnFindLog = new QPushButton("Find in Log");
    cbFilterRequest = new QComboBox;
    // The order is a contract: the index is cast straight to THLFilterRequest. "POST" is entry 2
    // and reaches the server as value 2, so a new entry in the middle would shift the ones behind
    // it.
    cbFilterRequest->addItems({"All", "GET", "POST", "DELETE", "PUT"});
    logButtons->addWidget(btnClearLog);
    logButtons->addWidget(btnSaveLog);
    logButtons->addWidget(btnFindLog);
    logButtons->addStretch();
    logButtons->addWidget(cbFilterRequest);
    logColumn->addLayout(logButtons);
    memLogServer = new QPlainTextEdit;
    memLogServer->setReadOnly(true);
    memLogServer->setLineWrapMode(QPlainTextEdit::NoWrap);
    memLogServer->setMinimumHeight(160);
    logColumn->addWidget(memLogServer);
    // The log is the only row with a stretch factor, so a taller window gives its extra height to
    // the log.
    column->addWidget(gbLog, 1);
    setCentralWidget(central);
    setMinimumSize(760, 560);

    // Fires once, 50 ms after the first showing, which lets the window appear before connecting to
    // the database holds up the event loop.
    StartupTimer = new QTimer(this);
    StartupTimer->setInterval(50);
    StartupTimer->setSingleShot(true);
    // Refreshes the status once a second. It is not started here but by btnStartClick or a
    // confirmed configuration, and it runs on after a stop.
    TimerInterval = new QTimer(this);
    TimerInterval->setInterval(1000);
    TimerStandbyRecover = new QTimer(this);
    TimerStandbyRecover->setSingleShot(true);
    // Only a starting value; StartRecoverTimer sets the interval anew each time.
    TimerStandbyRecover->setInterval(kHLStandbyRecoverInterval);

    acDecodeBase64 = new QAction("Base64-Decode-String", this);
    acDecodeBase64->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    acEncodeBase64 = new QAction("Base64-Encode-String", this);
    acEncodeBase64->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    auto* acFind = new QAction("Find", memLogServer);
    acFind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // Ctrl+F works only while the log has the focus, and for that the action must be added to the
    // log widget itself. The two Base64 actions belong to the window and work anywhere in it.
    acFind->setShortcutContext(Qt::WidgetShortcut);
    memLogServer->addAction(acFind);
    addAction(acDecodeBase64);
    addAction(acEncodeBase64);

    HLConnect(StartupTimer, &QTimer::timeout, this, &TFrmMainHorasync::StartupTimerTimer);
    HLConnect(TimerInterval, &QTimer::timeout, this, &TFrmMainHorasync::UpdateStatusDisplay);
    HLConnect(TimerStandbyRecover, &QTimer::timeout, this, [this] {
        if (fControl) fControl->RecoverTimerFired();
        UpdateStatusDisplay();
    });
    HLConnect(btnStart, &QPushButton::clicked, this, &TFrmMainHorasync::btnStartClick);
    HLConnect(btnStop, &QPushButton::clicked, this, &TFrmMainHorasync::btnStopClick);
    HLConnect(btnConfig, &QPushButton::clicked, this, &TFrmMainHorasync::btnConfigClick);
    HLConnect(btnInfo, &QPushButton::clicked, this, &TFrmMainHorasync::btnInfoClick);
    HLConnect(btnHelp, &QPushButton::clicked, this,
              [] { OpenURL(HLGetManualPageURL("webservice_configuration.htm")); });
    HLConnect(btnBackup, &QPushButton::clicked, this, [this] {
        if (fControl) fControl->Server().BackupDatabase(this, false);
    });
    HLConnect(chkbxLoggingActive, &QCheckBox::clicked, this, &TFrmMainHorasync::chkbxLoggingActiveClick);
    HLConnect(chkbxNoStandBy, &QCheckBox::clicked, this, &TFrmMainHorasync::chkbxLoggingActiveClick);
    // Connected after the list was filled, so choosing the first entry during filling sends no
    // filter to the server.
    HLConnect(cbFilterRequest, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (fControl) fControl->Server().SetFilterRequest(static_cast<THLFilterRequest>(index));
    });
    HLConnect(btnClearLog, &QPushButton::clicked, this, [this] {
        // Stored lines and display are emptied together, since SyncLogMemo can rebuild the display
        // from the stored lines.
        fLog.Clear();
        memLogServer->clear();
    });
    HLConnect(btnSaveLog, &QPushButton::clicked, this, [this] {
        const QString proposed =
            QString::fromStdString(HLProposedLogFileName(GetMyDocumentsDir(), GetProgramFileName(), Now()));
        // Goes into the dialog as the proposed name and is read back as the chosen one.
        std::string file = proposed.toStdString();
        if (ShowFileDialog("Logdatei speichern", "Logfile (*.log);;All files(*.*) (*)", file, this, true))
            SaveLogTo(QString::fromStdString(file));
    });
    // Shared by the button and Ctrl+F. A cancelled input ends here; an empty one goes on and gets
    // the "not found" message of FindInLog.
    const auto find = [this] {
        FindDialogShow();
        bool ok = false;
        const QString search = QInputDialog::getText(this, "Suchen", "Suchen nach:", QLineEdit::Normal, "", &ok);
        if (!ok) return;
        FindInLog(search);
    };
    HLConnect(btnFindLog, &QPushButton::clicked, this, find);
    HLConnect(acFind, &QAction::triggered, this, find);
    // Reacts only to a link within the hint text; a click beside it does nothing.
    HLConnect(lbHintUpdate, &QLabel::linkActivated, this, [this] { btnInfoClick(); });
    HLConnect(acDecodeBase64, &QAction::triggered, this, [this] { EncodingShortcut(true); });
    HLConnect(acEncodeBase64, &QAction::triggered, this, [this] { EncodingShortcut(false); });
}

// Without a system tray this returns before creating anything, which is why other methods test
// TrayIcon, miStart, miStop and fTrayLanguageMenu before using them.
void TFrmMainHorasync::BuildTray() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    TrayIcon = new QSystemTrayIcon(this);
    TrayIcon->setToolTip(kHLHorasyncTrayHint);
    TrayIcon->setIcon(windowIcon());
    auto* menu = new QMenu(this);
    menu->addAction("Öffnen", this, HLGuarded([this] {
                        showNormal();
                        raise();
                        activateWindow();
                    }));
    menu->addSeparator();
    miStart = menu->addAction("Starten", this, HLGuarded(this, &TFrmMainHorasync::btnStartClick));
    miStop = menu->addAction("Stoppen", this, HLGuarded(this, &TFrmMainHorasync::btnStopClick));
    menu->addSeparator();
    fTrayLanguageMenu = menu->addMenu("Sprache");
    fTrayLanguageMenu->menuAction()->setVisible(false);
    fTrayLanguageSeparator = menu->addSeparator();
    fTrayLanguageSeparator->setVisible(false);
    // Closes the window and does not quit directly, so that closeEvent stops the server first.
    menu->addAction("Beenden", this, HLGuarded(this, &QWidget::close));
    TrayIcon->setContextMenu(menu);
    HLConnect(TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason != QSystemTrayIcon::DoubleClick) return;
        showNormal();
        raise();
        activateWindow();
    });
    TrayIcon->show();
}

// Refills both language menus. With a single entry the button stays hidden, with two it appears.
// The tray's separator follows the visibility that filling left on the tray menu, so no separator
// stands alone.
void TFrmMainHorasync::UpdateLanguageMenus() {
    const auto switched = [this](int id) { SaveLanguage(id); };
    if (fTrayLanguageMenu && Language) {
        FillLanguageMenu(fTrayLanguageMenu, *Language, true, switched);
        fTrayLanguageSeparator->setVisible(fTrayLanguageMenu->menuAction()->isVisible());
    }
    if (Language) FillLanguageMenu(fLanguageMenu, *Language, false, switched);
    btnLanguage->setVisible(Language && fLanguageMenu->actions().size() > 1);
    UpdateButtons();
}

// Runs when a language is picked. The time formats are renewed before the status is redrawn, so
// the labels already use them; then the choice is stored and the menus are filled again.
void TFrmMainHorasync::SaveLanguage(int id) {
    HLInitTimeFormats();
    UpdateStatusDisplay();
    StoreLanguage(id);
    UpdateLanguageMenus();
}

// The object is also kept for UpdateStatusDisplay, which tells it whether the computer must stay
// awake. Suspending redraws the status at once; after resuming, that is left to the timers.
void TFrmMainHorasync::WatchPowerEvents(THLLogindPowerEvents* events) {
    fPowerEvents = events;
    HLConnect(events, &THLLogindPowerEvents::Suspending, this, [this] {
        if (!fControl) return;
        fControl->Suspend();
        UpdateStatusDisplay();
    });
    HLConnect(events, &THLLogindPowerEvents::Resumed, this, [this] {
        if (fControl) fControl->Resume();
    });
}

void TFrmMainHorasync::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        if (!fShownOnce) HLGrowToLayout(this);
        QMainWindow::showEvent(event);
        // A show event also comes each time the window returns from the tray; the flag limits the
        // automatic start to the first one.
        if (fShownOnce || !fControl) return;
        fShownOnce = true;
        StartupTimer->start();
    });
}

// A failing stop is swallowed so that it cannot keep the window open. The destructor calls Stop
// again, for a window destroyed without being closed, so Stop has to bear a second call.
void TFrmMainHorasync::closeEvent(QCloseEvent* event) {
    HLGuardHandler([&] {
        if (fControl) {
            try {
                fControl->Stop();
            } catch (...) {
            }
        }
        QMainWindow::closeEvent(event);
    });
}

// Hiding waits for a zero timer, so that Qt finishes the state change first. Without a visible
// tray icon the window is minimised as usual, because a hidden one could not be brought back.
void TFrmMainHorasync::changeEvent(QEvent* event) {
    HLGuardHandler([&] {
        QMainWindow::changeEvent(event);
        // minimised with a tray icon: only the tray icon remains
        if (event->type() == QEvent::WindowStateChange && isMinimized() && TrayIcon && TrayIcon->isVisible())
            HLSingleShot(0, this, &QWidget::hide);
    });
}

void TFrmMainHorasync::StartupTimerTimer() {
    StartupTimer->stop();
    // Override cursors form a stack, so this call needs its one matching restore below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    UpdateStatusDisplay();
    try {
        // The server starts only when the database could be connected, and through the same method
        // as the button.
        if (fControl && fControl->Server().ConnectToDB(true)) btnStartClick();
    } catch (const std::exception& e) {
        // the server stays stopped and the window usable; "Starten" tries again
        MyOnLog(e.what());
    }
    QApplication::restoreOverrideCursor();
    UpdateStatusDisplay();
}

void TFrmMainHorasync::btnStartClick() {
    if (!fControl) return;
    // Written by hand, because the regular view is built only after Start has returned;
    // UpdateStatusDisplay then replaces text and colour.
    lbStatus->setText("Verbinde");
    lbStatus->setStyleSheet("color: red;");
    paProgress->setVisible(true);
    paProgress->SetActive(true);
    // Start runs on this thread and blocks painting; without this call neither "Verbinde" nor the
    // progress circle would be drawn beforehand.
    QApplication::processEvents();
    fControl->Start();
    paProgress->SetActive(false);
    paProgress->setVisible(false);
    lbWarningFirewall->setVisible(false); // no application firewall to consult on this system
    // Starting a timer that already runs merely begins its interval again, so repeated starts do
    // not add up.
    TimerInterval->start();
    UpdateStatusDisplay();
}

void TFrmMainHorasync::btnStopClick() {
    if (!fControl) return;
    paProgress->setVisible(true);
    fControl->Stop();
    paProgress->setVisible(false);
    UpdateStatusDisplay();
    UpdateButtons();
}

void TFrmMainHorasync::btnConfigClick() {
    if (!fControl) return;
    // A cancelled dialog leaves the server as it is. A confirmed one restarts it with the new
    // settings and starts the refresh timer, which may not be running yet if the automatic start
    // failed.
    if (ShowConfigWebserver(this, fControl->Server().IniFileName(), lbStatusIP->text().toStdString())) {
        fControl->RestartWithSettings(chkbxLoggingActive->isChecked());
        TimerInterval->start();
    }
    UpdateStatusDisplay();
}

void TFrmMainHorasync::btnInfoClick() {
    ShowAboutWebserver(this, 0);
}

// Serves both check boxes. Logging is passed to the control directly; the keep-awake box takes
// effect through UpdateStatusDisplay, which reads it.
void TFrmMainHorasync::chkbxLoggingActiveClick() {
    if (noevents || !fControl) return;
    fControl->SetLogging(chkbxLoggingActive->isChecked());
    UpdateStatusDisplay();
}

void TFrmMainHorasync::UpdateStatusDisplay() {
    if (!fControl) return;
    THLRestServer& server = fControl->Server();
    // Taken once, so that the date test and the displayed times rest on the same moment. The test
    // compares days, not hours: a last check at 23:59 is due again at 00:00, one at 08:00 is not
    // due at 20:00.
    const TDateTime now = Now();
    if (fControl->Active() && DateOf(now) > DateOf(server.LastExternalIPCheckDate()) &&
        !server.ExternalIPService().empty())
        server.GetExternalIPThread();
    // Both conditions are needed: once the server has stopped, the next refresh lets the computer
    // sleep again even with the box ticked.
    if (fPowerEvents) fPowerEvents->SetKeepAwake(chkbxNoStandBy->isChecked() && fControl->Active());
    THLMainStatusInputs inputs;
    inputs.Active = fControl->Active();
    inputs.IPText = server.GetIPTextForDisplay();
    inputs.Now = now;
    inputs.ProgramFileDate = FileDateTime(GetProgramFileName());
    inputs.ZoneText = TimeZoneDisplayText();
    ShowStatusView(HLBuildMainStatusView(fControl->StatusRecord(), inputs));
}

void TFrmMainHorasync::ShowStatusView(const THLMainStatusView& view) {
    ShowLabel(lbStatus, view.Status);
    // Has to follow ShowLabel, which clears the style of a value that is not red; this label alone
    // shows its good state in green.
    lbStatus->setStyleSheet(view.Status.Red ? "color: red;" : "color: green;");
    ShowLabel(lbStatusIP, view.IP);
    ShowLabel(lbStatusPort, view.Port);
    ShowLabel(lbStatusVersion, view.Version);
    ShowLabel(lbStatusFilename, view.Filename);
    ShowLabel(lbStatusInifile, view.Inifile);
    ShowLabel(lbStatusDatabase, view.Database);
    ShowLabel(lbStatusOptions, view.Options);
    ShowLabel(lbStatusStarted, view.Started);
    ShowLabel(lbStatusCommands, view.Commands);
    ShowLabel(lbStatusErrors, view.Errors);
    ShowLabel(lbStatusReceived, view.Received);
    ShowLabel(lbStatusSent, view.Sent);
    lbWarningSSL->setVisible(view.WarningSSLVisible);
    UpdateButtons();
}

// HLMainButtons makes the decision, and one result is applied to window and tray menu so that they
// agree. Without a control the database type is passed as -1. The logging state comes from the
// check box, not from the server.
void TFrmMainHorasync::UpdateButtons() {
    const bool active = fControl && fControl->Active();
    const THLMainButtons b =
        HLMainButtons(fControl != nullptr, active, fControl ? fControl->Server().GetDatabaseType() : -1,
                      chkbxLoggingActive->isChecked());
    btnStart->setEnabled(b.StartEnabled);
    btnStop->setEnabled(b.StopEnabled);
    if (miStart) miStart->setEnabled(b.StartEnabled);
    if (miStop) miStop->setEnabled(b.StopEnabled);
    btnBackup->setVisible(b.BackupVisible);
    gbLog->setVisible(b.LogVisible);
}

// Replaces the whole text after a rebuild, otherwise appends just the newest line, which stays
// cheap for a long log. Appending reads the last stored line, so there must be one; MyOnLog calls
// this right after AddLine.
void TFrmMainHorasync::SyncLogMemo(bool rebuilt) {
    if (rebuilt) {
        memLogServer->setPlainText(QString::fromStdString(fLog.Text()));
    } else {
        memLogServer->appendPlainText(QString::fromStdString(fLog.Lines().back()));
    }
}

// Writes to widgets, so it must run on the window's thread; the same holds for MyOnCommand.
void TFrmMainHorasync::MyOnLog(const std::string& text) {
    // the memo may have been emptied by "Clear Log" meanwhile: the log follows it
    if (memLogServer->document()->isEmpty() && !fLog.Lines().empty()) fLog.Clear();
    const bool cleared = fLog.AddLine(text, Now());
    SyncLogMemo(cleared);
    UpdateButtons();
}

// Each command overwrites the one before. The status is redrawn at once, so the counters do not
// wait for the next tick of the timer.
void TFrmMainHorasync::MyOnCommand(const std::string& method, const std::string& url, const std::string& params) {
    edLastCommand->setText(QString::fromStdString(method));
    edLastCommandUrl->setText(QString::fromStdString(url));
    memLastCommandParams->setPlainText(QString::fromStdString(params));
    UpdateStatusDisplay();
}

// The caller owns the returned object.
std::unique_ptr<THLDesktopLibrary> TFrmMainHorasync::InstallDesktopLibrary() const {
    return HLInstallDesktopLibrary(Context);
}

// A failed check still sets the text but keeps the label hidden, as does a check that found no
// update.
void TFrmMainHorasync::ShowUpdateStatus(const THLUpdateResult& result) {
    lbHintUpdate->setText(QString::fromStdString(HLUpdateHintText(result)));
    lbHintUpdate->setVisible(result.UpdateAvailable && !result.Failed);
    UpdateButtons();
}

// Puts the cursor at the start and drops any selection, so a search from the button or Ctrl+F
// begins at the top of the log.
void TFrmMainHorasync::FindDialogShow() {
    QTextCursor cursor = memLogServer->textCursor();
    cursor.setPosition(0);
    memLogServer->setTextCursor(cursor);
}

void TFrmMainHorasync::FindInLog(const QString& search) {
    const QString text = memLogServer->toPlainText();
    const QTextCursor cursor = memLogServer->textCursor();
    // Continues behind a selected hit, so as not to find it again. In "Error error" a search for
    // "error" from 0 selects 0 to 5; a second call without FindDialogShow starts at 5 and finds 6.
    const int from = cursor.hasSelection() ? cursor.selectionEnd() : cursor.position();
    const int found = text.indexOf(search, from, Qt::CaseInsensitive);
    // The empty search needs its own test, because indexOf finds an empty string at the starting
    // position and would not return a negative value.
    if (search.isEmpty() || found < 0) {
        HLShowInfoMessageOnForm(this, HLFindNotFoundText(search.toStdString()));
        return;
    }
    QTextCursor hit(memLogServer->document());
    hit.setPosition(found);
    // KeepAnchor leaves the anchor at the hit and moves only the cursor, which selects the text: a
    // hit at 6 with 5 characters gives the selection 6 to 11.
    hit.setPosition(found + static_cast<int>(search.size()), QTextCursor::KeepAnchor);
    memLogServer->setTextCursor(hit);
}

void TFrmMainHorasync::EncodingShortcut(bool decode) {
    const THLEncodingShortcut shortcut{decode};
    std::string text = memLogServer->textCursor().selectedText().toStdString();
    // The selection in the log comes first, the clipboard is the fallback. Either is only a
    // proposal the user can edit, and cancelling leaves the clipboard as it was.
    if (text.empty()) text = QApplication::clipboard()->text().toStdString();
    if (!HLShowInputDialogOnForm(this, shortcut.Caption(), "String", text, false, 250)) return;
    const int encoding = fControl ? static_cast<int>(fControl->Server().Encoding()) : 1;
    const std::string result = shortcut.Apply(text, encoding);
    // The result replaces the clipboard, so the next shortcut without a selection proposes it as
    // input.
    QApplication::clipboard()->setText(QString::fromStdString(result));
    HLShowInfoMessageOnForm(this, shortcut.Message(result));
}

void TFrmMainHorasync::SaveLogTo(const QString& file) {
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(memLogServer->toPlainText().toUtf8());
    // toPlainText puts line breaks between lines but none after the last, so it is added here.
    out.write("\n");
    out.commit();
}

} // namespace hl
