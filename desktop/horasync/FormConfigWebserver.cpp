/*
 * Edits the web server's settings from an ini file and lets the user try them out. Load fills
 * fSettings and the widgets, TakeControls copies the widgets back, and Save checks the port and
 * writes the file. UpdateControls derives warnings, colours and enabled states from fSettings and
 * the service status in wsi, so it has to run after either changes. The connection tests work on
 * the values in the dialog, saved or not, while starting the service saves first. Router actions
 * and the server test share ServerAddress, which depends on whether the dialog runs in the control
 * program.
 */
#include "desktop/horasync/FormConfigWebserver.h"
#include "funcs/HLFuncsManualURLs.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsIni.h"
#include "core/qdFuncsShell.h"
#include "core/qdFuncsSystem.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "desktop/horasync/FormHLDBConnectionConfig.h"
#include "desktop/horasync/FormMainHorasyncRules.h"
#include "desktop/horasync/HLServerConnectionTest.h"
#include "server/HLRESTServer.h"
#include "ui/components/qdFuncsFilesQt.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdHint.h"
#include "ui/components/qdPanels.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace hl {

bool HLConfigWebserverConnectionAssistant(QWidget* owner, const std::string& iniFileName, std::string& params) {
    return ShowDBConnectionConfig(owner, iniFileName, params, false, "", 0, true, true, "");
}

namespace {

constexpr char kStoredPasswordHint[] = "gespeichert (leer lassen, um es zu behalten)";

QLineEdit* PasswordEdit() {
    auto* edit = new QLineEdit;
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// The stored password is not put into the field; only the placeholder tells that there is one. The
// field must be empty afterwards, because TakePassword takes any text in it as a new password.
void ShowPassword(QLineEdit* edit, const THLPasswordField& field) {
    edit->clear();
    edit->setPlaceholderText(field.Stored() ? kStoredPasswordHint : "");
}

void TakePassword(QLineEdit* edit, THLPasswordField& field) {
    // Emptying the field therefore does not delete a stored password.
    if (edit->text().isEmpty()) return; // kept as stored
    field.Changed = true;
    field.NewText = edit->text().toStdString();
}

} // namespace

// Builds the pages, connects the handlers and calls Load last, because Load and the UpdateControls
// at its end touch widgets from all the pages.
TfrmConfigWebserver::TfrmConfigWebserver(const std::string& iniFileName, const std::string& ipDisplay, QWidget* parent,
                                         std::optional<THLConfigWebserverService> service)
    : QDialog(parent), fIniFileName(iniFileName), fIPDisplay(ipDisplay), fService(std::move(service)) {
    // Has to come before Load: UpdateControls enables the stop button by wsi.Exename. The
    // parameter has been moved from, so only fService may be used here.
    if (fService) wsi = fService->ReadStatus();
    setWindowTitle(kHLConfigWebserverCaption);
    auto* column = new QVBoxLayout(this);
    pages = new QTabWidget;
    column->addWidget(pages, 1);

    // --- "Allgemein" ---
    auto* general = new QWidget;
    auto* generalColumn = new QVBoxLayout(general);
    auto* connection = new QGroupBox("Verbindung");
    auto* form = new QFormLayout(connection);
    cbWebserverIP = new QComboBox;
    cbWebserverIP->setToolTip("IP der Netzwerkkarte die verwendet werden soll");
    edWebserverPort = new QLineEdit;
    edWebServerLoginname = new QLineEdit;
    edWebServerPassword = PasswordEdit();
    chkbxWebserverLoginActive = new QCheckBox("Zodazuravilogin verwenden");
    cbEncoding = new QComboBox;
    // The position in this list is the stored value: it goes into EncodingIndex and on to the
    // connection test. Reordering the entries would change the meaning of settings already saved.
    cbEncoding->addItems({"Web (lesbar)", "Standard", "Web (Base64)"});
    chkbxDisableFirewallcheck = new QCheckBox("Firewallprüfung deaktivieren");
    chkbxDisableFirewallcheck->setToolTip("Behebt Fehler \".. kein weiterer Endpunkt verfügbar.\"");
    btnTestServer = new QPushButton("Zodazuravi-Verbindung prüfen");
    form->addRow("IP", cbWebserverIP);
    form->addRow("Port", edWebserverPort);
    form->addRow("Zodazuravilogin", edWebServerLoginname);
    form->addRow("Passwort", edWebServerPassword);
    form->addRow("", chkbxWebserverLoginActive);
    form->addRow("Kodierung", cbEncoding);
    form->addRow("", chkbxDisableFirewallcheck);
    form->addRow("", btnTestServer);
    btnStartService = new QPushButton("Zodazuravidienst starten");
    btnStopService = new QPushButton("Zodazuravidienst stoppen");
    auto* serviceButtons = new QHBoxLayout;
    serviceButtons->addWidget(btnStartService);
    serviceButtons->addWidget(btnStopService);
    serviceButtons->addStretch();
    form->addRow("", serviceButtons);
    // Visibility is fixed once here; UpdateControls later changes only whether the stop button is
    // enabled.
    btnStartService->setVisible(InControlProgram());
    btnStopService->setVisible(InControlProgram());
    generalColumn->addWidget(connection);

    auto* ssl = new QGroupBox("&SSL");
    auto* sslColumn = new QVBoxLayout(ssl);
    auto* sslHead = new QHBoxLayout;
    chkbxUseSSL = new QCheckBox("SSL verwenden");
    auto* sslHelp = new QToolButton;
    sslHelp->setText("?");
    sslHead->addWidget(chkbxUseSSL);
    sslHead->addStretch();
    sslHead->addWidget(sslHelp);
    sslColumn->addLayout(sslHead);
    auto* sslForm = new QFormLayout;
    // FileEdit creates the line edit, stores it in the member passed in and returns the box around
    // it. The member is valid only after this call.
    sslForm->addRow("Zertifikat", FileEdit(edSSL_SCERT));
    sslForm->addRow("Root-Zertifikat / CA", FileEdit(edSSL_ROOTCERT));
    sslForm->addRow("Privater Schlüssel", FileEdit(edSSL_RSAKEY));
    edSSL_Password = PasswordEdit();
    sslForm->addRow("Passwort für private Schlüsseldatei", edSSL_Password);
    sslColumn->addLayout(sslForm);
    lbWarningSSL = new QLabel("Sie haben die SSL-Verschlüsselung nicht aktiviert");
    lbWarningSSL->setStyleSheet("color: #b35900; font-weight: bold;");
    sslColumn->addWidget(lbWarningSSL);
    generalColumn->addWidget(ssl);

    auto* proxy = new QGroupBox("&Proxy");
    auto* proxyForm = new QFormLayout(proxy);
    edProxyServer = new QLineEdit;
    edProxyPort = new QLineEdit;
    edProxyUsername = new QLineEdit;
    edProxyPassword = PasswordEdit();
    chkbxProxyActive = new QCheckBox("Proxy verwenden");
    proxyForm->addRow("Proxyserver", edProxyServer);
    proxyForm->addRow("Port", edProxyPort);
    proxyForm->addRow("Username", edProxyUsername);
    proxyForm->addRow("Passwort", edProxyPassword);
    proxyForm->addRow("", chkbxProxyActive);
    generalColumn->addWidget(proxy);

    gbDebugLog = new QGroupBox("&Debug-Log");
    auto* debugRow = new QHBoxLayout(gbDebugLog);
    chkbxUseLogging = new QCheckBox("Debug-Logdatei aktiv");
    btnOpenDebugLog = new QPushButton("Debug-Log öffnen");
    debugRow->addWidget(chkbxUseLogging);
    debugRow->addStretch();
    debugRow->addWidget(btnOpenDebugLog);
    gbDebugLog->setVisible(InControlProgram());
    generalColumn->addWidget(gbDebugLog);

    auto* ports = new QGroupBox("Portfreigabe");
    auto* portsColumn = new QVBoxLayout(ports);
    auto* portButtons = new QHBoxLayout;
    btnOpenPort = new QPushButton("Router Port öffnen");
    btnClosePort = new QPushButton("Router Port schließen");
    portButtons->addWidget(btnOpenPort);
    portButtons->addWidget(btnClosePort);
    portButtons->addStretch();
    portsColumn->addLayout(portButtons);
    lbDebug = new QListWidget;
    lbDebug->setMaximumHeight(70);
    portsColumn->addWidget(lbDebug);
    generalColumn->addWidget(ports);
    generalColumn->addStretch();
    pages->addTab(HLScrolledPage(general), "Allgemein");

    // --- "Datenbank" ---
    auto* database = new QWidget;
    auto* databaseColumn = new QVBoxLayout(database);
    databaseColumn->addWidget(new QLabel("Datenbankverbindung"));
    memCS = new QPlainTextEdit;
    // Shows the masked connection text, so it must stay read-only and is never read back. The real
    // text lives in fSettings.ConnectionParams and changes through the assistant.
    memCS->setReadOnly(true);
    databaseColumn->addWidget(memCS, 1);
    lbWarningLoginNeeded =
        new QLabel("Der Login zum MSSQL-Server muss für einen Dienst mit Benutzername und Passwort erfolgen.");
    lbWarningLoginNeeded->setStyleSheet("color: red;");
    lbWarningLoginNeeded->setWordWrap(true);
    databaseColumn->addWidget(lbWarningLoginNeeded);
    auto* databaseButtons = new QHBoxLayout;
    btnAssistant = new QPushButton("Verbindungsassistent");
    btnTestConnection = new QPushButton("Verbindung prüfen");
    databaseButtons->addWidget(btnAssistant);
    databaseButtons->addWidget(btnTestConnection);
    databaseButtons->addStretch();
    databaseColumn->addLayout(databaseButtons);
    pages->addTab(HLScrolledPage(database), "Datenbank");

    // --- "Zulässige IP-Adressen" ---
    memValidIPs = new QPlainTextEdit;
    memValidIPs->setTabChangesFocus(true); // Tab moves on to the next field
    pages->addTab(memValidIPs, "Zulässige IP-Adressen");

    auto* footer = new QHBoxLayout;
    lbIP = new QLabel;
    auto* btnHelp = new QPushButton("Hilfe");
    btnSave = new QPushButton("&Speichern");
    btnCancel = new QPushButton("Abbruch");
    // Enter triggers saving.
    btnSave->setDefault(true);
    footer->addWidget(lbIP);
    footer->addStretch();
    footer->addWidget(btnHelp);
    footer->addWidget(btnSave);
    footer->addWidget(btnCancel);
    column->addLayout(footer);
    // The pages scroll: the dialog fits a screen 768 pixels high with its buttons in reach.
    setMinimumSize(560, 420);
    resize(560, 680);

    HLConnect(btnTestServer, &QPushButton::clicked, this, &TfrmConfigWebserver::TestServerConnection);
    HLConnect(btnStartService, &QPushButton::clicked, this, &TfrmConfigWebserver::StartService);
    HLConnect(btnStopService, &QPushButton::clicked, this, &TfrmConfigWebserver::StopService);
    HLConnect(btnOpenDebugLog, &QPushButton::clicked, this, [this] { ShellOpen(DebugLogFile()); });
    // One finder serves both router buttons; RouterAction dereferences it without a check, so it
    // must be set before either can be clicked.
    Finder = std::make_shared<THLUPnPFinder>();
    HLConnect(btnOpenPort, &QPushButton::clicked, this, &TfrmConfigWebserver::OpenRouterPort);
    HLConnect(btnClosePort, &QPushButton::clicked, this, &TfrmConfigWebserver::CloseRouterPort);

    HLConnect(btnSave, &QPushButton::clicked, this, [this] {
        // When Save fails it has already shown its message, and the dialog stays open with the
        // input kept.
        if (Save()) accept();
    });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    HLConnect(btnHelp, &QPushButton::clicked, this,
              [] { OpenURL(HLGetManualPageURL("webservice_configuration.htm")); });
    HLConnect(sslHelp, &QToolButton::clicked, this, [] { OpenURL(HLGetManualPageURL("ssl-hlzodazuravi.htm")); });
    HLConnect(chkbxUseSSL, &QCheckBox::toggled, this, [this](bool on) {
        // Load sets the check box from fSettings itself; reacting then would update the controls
        // while half of them still hold old values.
        if (fLoading) return;
        fSettings.UseSSL = on;
        UpdateControls();
    });
    // One handler serves all three fields and copies them together, whichever was changed.
    for (QLineEdit* edit : {edSSL_SCERT, edSSL_ROOTCERT, edSSL_RSAKEY})
        HLConnect(edit, &QLineEdit::textChanged, this, [this] {
            // Without this guard Load would lose paths. Setting the certificate text would run
            // this handler while the root and key fields are still empty, copy those empty texts
            // over fSettings, and Load would then fill the two fields from the emptied settings.
            if (fLoading) return;
            fSettings.CertificateFile = edSSL_SCERT->text().toStdString();
            fSettings.RootCertificateFile = edSSL_ROOTCERT->text().toStdString();
            fSettings.KeyFile = edSSL_RSAKEY->text().toStdString();
            UpdateControls();
        });
    HLConnect(btnTestConnection, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        std::string message;
        // Tests the connection held in memory, so a connection just chosen in the assistant can be
        // tried before it is saved.
        const THLConnectionTestResult result = HLTestDatabaseConnection(fSettings.ConnectionParams, message);
        // Restored before the message boxes, which would otherwise appear under the wait cursor.
        QApplication::restoreOverrideCursor();
        if (result == hlctConnected)
            HLShowInfoMessageOnForm(this, message, "Verbindungstest", std::string(), "icoOK");
        else if (result == hlctIntegratedLogin)
            HLShowWarningMessageOnForm(this, message, "Verbindungstest");
        else
            HLShowErrorMessageOnForm(this, message, "Verbindungstest");
    });
    HLConnect(btnAssistant, &QPushButton::clicked, this, [this] {
        // The assistant works on a copy, so cancelling it leaves the settings as they were. An
        // accepted connection reaches the ini file only with the next Save.
        std::string params = fSettings.ConnectionParams;
        if (ConnectionAssistant(this, fIniFileName, params)) {
            fSettings.ConnectionParams = params;
            UpdateControls();
        }
    });
    // The handlers are already connected at this point, which is why Load needs fLoading.
    Load();
}

// Takes the member pointer by reference in order to fill it. The returned box is the parent of
// both the edit and its browse button, and UpdateControls relies on that to enable or disable the
// pair through parentWidget().
QWidget* TfrmConfigWebserver::FileEdit(QLineEdit*& edit) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    edit = new TqdElidedLineEdit; // a long path is cut with "..." while not edited and shown whole as the hint
    auto* browse = new QToolButton;
    browse->setText("...");
    row->addWidget(edit, 1);
    row->addWidget(browse);
    // A plain pointer to the new edit, captured by value, so the handler does not depend on the
    // reference parameter.
    QLineEdit* target = edit;
    HLConnect(browse, &QToolButton::clicked, this, [this, target] {
        // The variable is input and output: it starts as the program folder and holds the chosen
        // file when the dialog returns true.
        std::string file = ExtractFilePath(GetProgramFileName());
        if (ShowFileDialog("",
                           "Alle Dateien (*.*) (*);;Zertifikate (*.crt *.cer *.cert *.pem);;Schlüssel (*.pem *.key)",
                           file, this, false))
            target->setText(QString::fromStdString(file));
    });
    return box;
}

// Reads the ini file into fSettings and shows it. Anything in fSettings that was not saved is
// replaced.
void TfrmConfigWebserver::Load() {
    fSettings = HLLoadConfigWebserver(fIniFileName, ExtractFilePath(GetProgramFileName()), LocalAddresses());
    // Keeps the SSL handlers quiet until all fields are set; they would write half-filled widgets
    // back into fSettings.
    fLoading = true;
    cbWebserverIP->clear();
    for (const std::string& item : fSettings.IPItems) cbWebserverIP->addItem(QString::fromStdString(item));
    // Must follow the filling of the list: an index is valid only for existing entries, and adding
    // the first entry to an empty combo box selects it.
    cbWebserverIP->setCurrentIndex(fSettings.IPIndex);
    edWebserverPort->setText(QString::fromStdString(fSettings.PortText));
    edWebServerLoginname->setText(QString::fromStdString(fSettings.LoginName));
    ShowPassword(edWebServerPassword, fSettings.LoginPassword);
    chkbxWebserverLoginActive->setChecked(fSettings.LoginActive);
    edProxyServer->setText(QString::fromStdString(fSettings.ProxyServer));
    edProxyPort->setText(QString::fromStdString(fSettings.ProxyPortText));
    edProxyUsername->setText(QString::fromStdString(fSettings.ProxyUsername));
    ShowPassword(edProxyPassword, fSettings.ProxyPassword);
    chkbxProxyActive->setChecked(fSettings.ProxyActive);
    chkbxDisableFirewallcheck->setChecked(fSettings.DisableFirewallCheck);
    chkbxUseLogging->setChecked(fSettings.Logging);
    chkbxUseSSL->setChecked(fSettings.UseSSL);
    cbEncoding->setCurrentIndex(fSettings.EncodingIndex);
    edSSL_SCERT->setText(QString::fromStdString(fSettings.CertificateFile));
    edSSL_ROOTCERT->setText(QString::fromStdString(fSettings.RootCertificateFile));
    edSSL_RSAKEY->setText(QString::fromStdString(fSettings.KeyFile));
    ShowPassword(edSSL_Password, fSettings.KeyPassword);
    QString ips;
    for (const std::string& line : fSettings.ValidIPLines) ips += QString::fromStdString(line) + "\n";
    memValidIPs->setPlainText(ips);
    // Reset before UpdateControls, which now does once what the silenced handlers skipped.
    fLoading = false;
    UpdateControls();
}

// Copies the widgets into fSettings without checking or writing anything. ConnectionParams is left
// alone, because its widget holds only the masked text, and passwords are taken only where
// something was typed.
void TfrmConfigWebserver::TakeControls() {
    fSettings.IPIndex = cbWebserverIP->currentIndex();
    fSettings.PortText = edWebserverPort->text().toStdString();
    fSettings.LoginName = edWebServerLoginname->text().toStdString();
    TakePassword(edWebServerPassword, fSettings.LoginPassword);
    fSettings.LoginActive = chkbxWebserverLoginActive->isChecked();
    fSettings.ProxyServer = edProxyServer->text().toStdString();
    fSettings.ProxyPortText = edProxyPort->text().toStdString();
    fSettings.ProxyUsername = edProxyUsername->text().toStdString();
    TakePassword(edProxyPassword, fSettings.ProxyPassword);
    fSettings.ProxyActive = chkbxProxyActive->isChecked();
    fSettings.DisableFirewallCheck = chkbxDisableFirewallcheck->isChecked();
    fSettings.Logging = chkbxUseLogging->isChecked();
    fSettings.ControlProgram = InControlProgram();
    fSettings.UseSSL = chkbxUseSSL->isChecked();
    fSettings.EncodingIndex = cbEncoding->currentIndex();
    fSettings.CertificateFile = edSSL_SCERT->text().toStdString();
    fSettings.RootCertificateFile = edSSL_ROOTCERT->text().toStdString();
    fSettings.KeyFile = edSSL_RSAKEY->text().toStdString();
    TakePassword(edSSL_Password, fSettings.KeyPassword);
    // Cleared first, since the loop appends and this method runs on each save and each server
    // test.
    fSettings.ValidIPLines.clear();
    // Splitting keeps empty parts: "a\nb\n" gives "a", "b" and an empty line, and an empty field
    // gives one empty line rather than none.
    for (const QString& line : memValidIPs->toPlainText().split('\n'))
        fSettings.ValidIPLines.push_back(line.toStdString());
}

// Returns true only when the file was written. After a failure fSettings already holds the typed
// values, but the fields still show them too, so the user can correct and save again.
bool TfrmConfigWebserver::Save() {
    TakeControls();
    int port = 0;
    std::string error;
    // Checked before writing, so an unusable port leaves the ini file untouched.
    if (!HLParseServerPort(fSettings.PortText, port, error)) {
        HLShowErrorMessageOnForm(this, error, kHLConfigWebserverCaption);
        edWebserverPort->setFocus();
        return false;
    }
    // A failed write arrives as an exception; it is turned into a message here so that it does not
    // escape into Qt's event handling.
    try {
        HLSaveConfigWebserver(fIniFileName, fSettings);
    } catch (const std::exception& e) {
        HLShowErrorMessageOnForm(this, HLConfigSaveFailedText(e.what()), kHLConfigWebserverCaption);
        return false;
    }
    // The dialog stays open when StartService saves, so the typed passwords are removed from the
    // fields here. Left in place, the next TakeControls would take them as new ones again.
    ShowPassword(edWebServerPassword, fSettings.LoginPassword);
    ShowPassword(edProxyPassword, fSettings.ProxyPassword);
    ShowPassword(edSSL_Password, fSettings.KeyPassword);
    return true;
}

// HLConfigWebserverControls decides and this method only applies the result to the widgets. It
// works on fSettings rather than on the fields, so text typed in a field without a handler, such
// as the port, counts only after TakeControls.
void TfrmConfigWebserver::UpdateControls() {
    fSettings.ControlProgram = InControlProgram();
    const THLConfigWebserverControls c = HLConfigWebserverControls(fSettings, fIPDisplay);
    lbIP->setText(QString::fromStdString(c.IPLabel));
    lbWarningSSL->setVisible(c.WarningSSLVisible);
    // The three file fields are switched through their boxes, which includes the browse buttons;
    // the password field has no box and is switched itself. The casts give the list one common
    // element type.
    for (QWidget* w : {static_cast<QWidget*>(edSSL_SCERT->parentWidget()), edSSL_ROOTCERT->parentWidget(),
                       edSSL_RSAKEY->parentWidget(), static_cast<QWidget*>(edSSL_Password)})
        w->setEnabled(c.SSLFilesEnabled);
    btnTestConnection->setEnabled(c.TestConnectionEnabled);
    lbWarningLoginNeeded->setVisible(c.WarningLoginNeededVisible);
    // Without a program name in the status there is no service to stop.
    btnStopService->setEnabled(!wsi.Exename.empty());
    const auto mark = [](QLineEdit* edit, bool missing) { edit->setStyleSheet(missing ? "color: red;" : ""); };
    mark(edSSL_SCERT, c.CertificateMissing);
    // An empty root certificate field is not marked; only a path that was entered and is reported
    // missing turns red.
    mark(edSSL_ROOTCERT, c.RootCertificateMissing && !edSSL_ROOTCERT->text().isEmpty());
    mark(edSSL_RSAKEY, c.KeyMissing);
    memCS->setPlainText(QString::fromStdString(c.MaskedConnection));
}

// Saves, checks that a database connection is configured, starts the service and reads its status
// again. It ends silently without a service, and also after a failed Save, which has shown its own
// message.
void TfrmConfigWebserver::StartService() {
    if (!fService || !Save()) return;
    // Looks into the ini file instead of fSettings, so it judges what was really saved. A missing
    // entry reads as an empty text, and one made of blanks counts as empty as well.
    if (Trim(IniReadVariant(fIniFileName, "General", "ConnectionParams", Variant(std::string())).AsString()).empty()) {
        HLShowErrorMessageOnForm(this,
                                 "Bitte konfigurieren Sie erst eine Verbindung zur Datenbank bevor Sie den "
                                 "Zodazuravidienst starten.",
                                 "Datenbankverbindung");
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool started = fService->Start();
    QApplication::restoreOverrideCursor();
    // The status is read again only after a successful start; after a failure wsi keeps its
    // previous content.
    if (started)
        wsi = fService->ReadStatus();
    else
        HLShowErrorMessageOnForm(
            this,
            "Das starten des Dienstes ist fehlgeschlagen.\r\rEvtl. haben Sie noch keine Datenbankverbindung "
            "eingerichtet oder Sie besitzen keine Rechte um einen Windowsdienst zu steuern.\r\rBitte richten Sie "
            "eine korrekte Datenbankverbindung ein und/oder starten Sie das Programm erneut als Administrator.",
            "Dienst nicht gestartet");
    UpdateControls();
}

// Unlike StartService this saves nothing, and it reads the status after a failure too, so that the
// stop button matches the service's reported state.
void TfrmConfigWebserver::StopService() {
    if (!fService) return;
    if (!fService->Stop())
        HLShowErrorMessageOnForm(this,
                                 "Das stoppen des Zodazuravidienstes ist fehlgeschlagen. Evtl. besitzen Sie keine "
                                 "Administratorrechte um Systemdienste zu steuern.",
                                 "Adminrechte benötigt");
    wsi = fService->ReadStatus();
    UpdateControls();
}

std::string TfrmConfigWebserver::DebugLogFile() const {
    // The log lies next to the service program and shares its name: horasyncsvc.exe gives
    // horasyncsvc.log. Without a known service program the fixed name in this program's own folder
    // is used.
    if (!wsi.Exename.empty()) return ChangeFileExt(wsi.Exename, ".log");
    return AddTrailingBackslash(ExtractFilePath(GetProgramFileName())) + "horasyncsvc.log";
}

// In the control program the address comes from the last status read, so it can be empty or stay
// unchanged until the service is started or stopped from here. Otherwise it is this computer's own
// address.
std::string TfrmConfigWebserver::ServerAddress() const {
    return InControlProgram() ? wsi.IP : GetLocalIPAddress();
}

// Searches the router, then adds or deletes the mapping, and returns whether that worked. The hint
// must contain exactly one %d for the port. The result message is left to the caller, because the
// wait cursor and hint window are gone only when this returns.
bool TfrmConfigWebserver::RouterAction(const char* hint, int port, bool open) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TqdHintwindow* window = ShowHintWindow(Format(hint, static_cast<std::int64_t>(port)), -1, hsInformation, -1, this);
    std::vector<std::string> lines;
    THLUPnPService service;
    const bool found = HLFindWANIPService(*Finder, lines, service);
    bool ok = false;
    if (open)
        ok = HLUpnpAddPortMapping(found ? &service : nullptr, port, ServerAddress(), lines);
    else
        ok = HLUpnpDeletePortMapping(found ? &service : nullptr, port);
    // The list shows the lines of the latest action only.
    lbDebug->clear();
    for (const std::string& line : lines) lbDebug->addItem(QString::fromStdString(line));
    FreeHintWindow(window, false);
    QApplication::restoreOverrideCursor();
    return ok;
}

// Checks the address and both ports, asks for the address to use, and then tests with the values
// now in the dialog. Nothing is written to the ini file by this method.
void TfrmConfigWebserver::TestServerConnection() {
    std::string address = ServerAddress();
    if (address.empty()) {
        HLShowErrorMessageOnForm(this,
                                 HLServerConnectionFailedText("Bitte starten Sie erst den Zodazuravi-Dienst, bevor Sie "
                                                              "eine Verbindungsprüfung durchführen."),
                                 "Verbindungstest");
        return;
    }
    // the ports typed are read as the save reads them, never as another port
    int port = 0, proxyPort = 0;
    std::string error;
    const std::string proxyText = Trim(edProxyPort->text().toStdString());
    // An empty proxy port and "0" both mean that none is given: they skip the check and proxyPort
    // stays 0. " 8080 " is trimmed to "8080" and has to pass the same check as the server port.
    const bool proxyPortTyped = !proxyText.empty() && proxyText != "0";
    if (!HLParseServerPort(edWebserverPort->text().toStdString(), port, error)) {
        HLShowErrorMessageOnForm(this, error, "Verbindungstest");
        edWebserverPort->setFocus();
        return;
    }
    if (proxyPortTyped && !HLParseServerPort(proxyText, proxyPort, error)) {
        HLShowErrorMessageOnForm(this, "Proxy: " + error, "Verbindungstest");
        edProxyPort->setFocus();
        return;
    }
    // The address is offered for editing and comes back through the same variable, so another one
    // than the server's own can be tested. Cancelling ends here, before TakeControls changes
    // fSettings.
    if (!HLShowInputDialogOnForm(this, "Verbindungstest", "Zodazuravi-IP", address, false, 0)) return;
    TakeControls();
    // A typed password wins over the stored one, so a new password can be tried before saving.
    // With an empty field the stored one is decrypted, and with neither the test gets an empty
    // text.
    const auto password = [](QLineEdit* edit, const THLPasswordField& field) {
        if (!edit->text().isEmpty()) return edit->text().toStdString();
        return field.Stored() ? HLDecryptPassword(field.Scrambled) : std::string();
    };
    THLServerConnectionTest t;
    t.Address = address;
    // Uses the parsed numbers; fSettings holds the ports only as text.
    t.Port = port;
    t.UseSSL = fSettings.UseSSL;
    t.Encoding = fSettings.EncodingIndex;
    t.IniFileName = fIniFileName;
    t.LoginName = fSettings.LoginName;
    t.LoginPassword = password(edWebServerPassword, fSettings.LoginPassword);
    t.LoginActive = fSettings.LoginActive;
    t.ProxyActive = fSettings.ProxyActive;
    t.ProxyServer = fSettings.ProxyServer;
    t.ProxyPort = proxyPort;
    t.ProxyUsername = fSettings.ProxyUsername;
    t.ProxyPassword = password(edProxyPassword, fSettings.ProxyPassword);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TqdHintwindow* hint = ShowHintWindow("Stelle Verbindung zum Zodazuravi her ...\r", -1, hsInformation, -1, this);
    std::string message;
    const bool ok = HLTestServerConnection(t, message);
    // Hint window and wait cursor go away before the result message opens.
    FreeHintWindow(hint, false);
    QApplication::restoreOverrideCursor();
    if (ok)
        HLShowInfoMessageOnForm(this, message, "Verbindungstest");
    else
        HLShowErrorMessageOnForm(this, message, "Verbindungstest");
}

// Asks before opening the port, since this makes the server reachable from the internet. The port
// in the field is used, whether saved or not.
void TfrmConfigWebserver::OpenRouterPort() {
    int port = 0;
    std::string error;
    if (!HLParseServerPort(edWebserverPort->text().toStdString(), port, error)) {
        HLShowErrorMessageOnForm(this, error, kHLConfigWebserverCaption);
        return;
    }
    const std::string address = ServerAddress();
    const int answer = HLShowButtonsDialog(
        Format("Wollen Sie jetzt den Zodazuravi (%s) auf dem Router über UPnP im Internet freigeben?", address) +
            "\r\n\r\n" +
            "Damit die Portfreigabe am Router automatisch konfiguriert werden kann muss am Router die "
            "UPnP-Unterstützung zugelassen werden.",
        "UPnP-Portfreigabe", "icoInfo", {Format("Port %d freigeben", static_cast<std::int64_t>(port)), "Abbrechen"}, 0,
        "", 0, false, "", this);
    // The answer is the index of the button: 0 is the release button and 1 is "Abbrechen". Any
    // other value than 0 leaves the router unchanged.
    if (answer != 0) return;
    if (RouterAction("Suche UPnP-Router um Port %d für den Internetzugriff zu öffnen.\r\rBitte warten ...", port, true))
        HLShowInfoMessageOnForm(
            this, Format("Port %d wurde erfolgreich für IP %s geöffnet.", static_cast<std::int64_t>(port), address),
            "Portfreigabe");
    else
        HLShowErrorMessageOnForm(this,
                                 Format("Port %d konnte nicht geöffnet werden.\r\rBitte stellen Sie sicher, dass das "
                                        "UPnP-Verfahren am Router aktiviert ist.",
                                        static_cast<std::int64_t>(port)),
                                 "Portfreigabe");
}

// Works without a question and on the port in the field at the time of the click. If 8080 was
// opened and the field now says 8081, the request is for 8081.
void TfrmConfigWebserver::CloseRouterPort() {
    int port = 0;
    std::string error;
    if (!HLParseServerPort(edWebserverPort->text().toStdString(), port, error)) {
        HLShowErrorMessageOnForm(this, error, kHLConfigWebserverCaption);
        return;
    }
    if (RouterAction("Suche UPnP-Router um Port %d für den Internetzugriff zu schließen.\r\rBitte warten ...", port,
                     false))
        HLShowInfoMessageOnForm(this, Format("Port %d wurde erfolgreich geschlossen.", static_cast<std::int64_t>(port)),
                                "Portfreigabe");
    else
        HLShowErrorMessageOnForm(
            this, Format("Port %d konnte nicht geschlossen werden.", static_cast<std::int64_t>(port)), "Portfreigabe");
}

// Runs the dialog modally and returns true only when it was closed by a successful save. False
// does not mean that the ini file is unchanged, because StartService may have saved before the
// user cancelled.
bool ShowConfigWebserver(QWidget* owner, const std::string& iniFileName, const std::string& ipDisplay,
                         std::optional<THLConfigWebserverService> service) {
    TfrmConfigWebserver dialog(iniFileName, ipDisplay, owner, std::move(service));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace hl
