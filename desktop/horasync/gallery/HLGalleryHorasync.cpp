// The gallery's pages of the desktop server: the main status window with fixed figures, the settings dialog on
// a settings file of fixed content, and the about dialog with an update on offer.
#include "core/HLDateTime.h"
#include "core/qdFuncsFiles.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "desktop/horasync/FormAboutWebserver.h"
#include "desktop/horasync/FormConfigWebserver.h"
#include "desktop/horasync/FormHLDBConnectionConfig.h"
#include "desktop/horasync/FormMainHorasync.h"
#include "desktop/horasync/qdHLTreeSyncClients.h"
#include "gallery/HLGallery.h"
#include "ui/dialogs/FormHLDBLogin.h"
#include "ui/dialogs/FormHLDBReconnect.h"
#include "ui/dialogs/FormPatchlevelProgressQt.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <fstream>

namespace hl {

namespace {

// Only the input is fixed: the record still passes through HLBuildMainStatusView and
// ShowStatusView. The window has no parent, so whoever asked for the page must dispose of it.
QWidget* MainWindow(bool active) {
    auto* window = new TFrmMainHorasync(nullptr);
    THLWebserverInfo info;
    info.Version = "1.0.0.1";
    info.Exename = "/opt/horasync/horasync";
    info.DatabaseInifile = "/opt/horasync/horasync.ini";
    info.Database = "DriverID=SQLite\r\nDatabase=/opt/horasync/horasync.sqlite\r\nPassword=*****";
    info.Port = 8090;
    info.PatchlevelApplication = 93;
    info.REST_API_LEVEL = 12;
    info.Options = kHLWebserverOptionLogin | kHLWebserverOptionLogging;
    info.CommandCount = 12345;
    info.ErrorCount = active ? 2 : 0;
    // Byte counts, written as whole mebibytes: 3 * 1024 * 1024 = 3145728.
    info.BytesReceived = 3 * 1024 * 1024;
    info.BytesSent = 9 * 1024 * 1024;
    // Dates count in days and the fraction is the time of day: 0.375 * 24 = 9, so 09:00. Below,
    // 0.5 is 12:00 and 0.25 is 06:00.
    info.DateTimeStarted = EncodeDate(2026, 3, 1) + 0.375;
    info.DateTimeLastCommand = EncodeDate(2026, 3, 3) + 0.5;
    info.DateTimeLastError = EncodeDate(2026, 3, 2) + 0.25;
    THLMainStatusInputs inputs;
    inputs.Active = active;
    inputs.IPText = "Auto (192.168.1.20, 127.0.0.1)";
    // A fixed "now" keeps anything reckoned from it the same on every run. It equals the time of
    // the last command and lies 2 days and 3 hours after the start.
    inputs.Now = EncodeDate(2026, 3, 3) + 0.5;
    inputs.ProgramFileDate = EncodeDate(2026, 2, 20) + 0.6;
    inputs.ZoneText = "Europe/Berlin CET";
    window->ShowStatusView(HLBuildMainStatusView(info, inputs));
    // The last command is filled in for the stopped window too; the log lines and the logging
    // check box are set only for the running one.
    window->edLastCommand->setText("GET");
    window->edLastCommandUrl->setText("/client/4f2a9c1e7b3d4e5f8a6b0c1d2e3f4a5b");
    window->memLastCommandParams->setPlainText("clientname=Muster GmbH");
    if (active) {
        window->chkbxLoggingActive->setChecked(true);
        window->UpdateButtons();
        for (const char* line : {"HLZodaZuravi online (Port 8090) (Timezone \"Europe/Berlin CET\")",
                                 "GET /client/4f2a9c1e7b3d4e5f8a6b0c1d2e3f4a5b", "Disconnected from 127.0.0.1"})
            window->MyOnLog(line);
    }
    return window;
}

// A settings file of fixed content in the gallery's temporary folder; the certificate files lie in the program folder
// of an installation (without them the dialog would name the gallery's own folder).
std::string GallerySettingsFile() {
    // Every call uses the same path and overwrites the file, so each settings page starts from
    // this content even if an earlier dialog wrote to it.
    const std::string file = QDir::tempPath().toStdString() + "/hl_gallery_horasync.ini";
    // The stream is a temporary that closes at the end of this statement, so the file is
    // completely written before its path is returned.
    std::ofstream(file) << "[Connection]\nPort=8090\nLoginUsername=admin\nLoginActive=1\nUseSSL=0\nEncoding=1\n"
                           "[Certificate]\nSCERT=/opt/horasync/hlsync_certificate.crt\n"
                           "RSAKEY=/opt/horasync/hlsync_privatekey.pem\n"
                           "[ValidIPs]\nIP1=192.168.1.*\nIP2=10.0.0.5\n";
    return file;
}

// The sync-client list with two clients, the first with two runs.
QWidget* SyncClients() {
    // Without the example database the page still gets a widget, a label with the reason, instead
    // of a null pointer.
    THLADConnection* database = HLGalleryMemoryPagesDatabase();
    if (!database) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    auto* list = new TqdHLTreeSyncClients(database);
    // The option and the login context are set before Fill, so the list is built with both already
    // in place.
    list->List()->ShowSyncRuns = true;
    // Anna logged in with her rights group: the sync clients and the users they belong to
    list->Context = HLGalleryLogIn(
        *database, kHLGalleryAnna,
        {hlrights::NewSyncClient, hlrights::DeleteSyncClient, hlrights::EditSyncClient, hlrights::EditUsers});
    TSyncClientRec anna;
    anna.SyncClient_Nr = "{4F2A9C1E-7B3D-4E5F-8A6B-0C1D2E3F4A5B}";
    anna.Firstname = "Anna";
    anna.Lastname = "Arndt";
    anna.Shortcut = "anna";
    anna.Email = "anna@example.org";
    anna.Persnr = 7;
    anna.ActivationCode = "48213";
    anna.LastSyncDate = EncodeDate(2026, 3, 2) + 0.4;
    TSyncClientRec run;
    run.Kind = 2;
    run.AppName = "Horalog Mobile";
    run.AppVersion = "2.1";
    run.TimeStart = EncodeDate(2026, 3, 2) + 0.4;
    // A day has 1440 minutes, so this adds 12 minutes: the run lasts from 09:36 (0.4 of a day) to
    // 09:48. The 12.0 matters, as the integer division 12 / 1440 would give 0.
    run.TimeEnd = run.TimeStart + 12.0 / 1440;
    run.RecordsSent = 12;
    run.RecordsReceived = 40;
    anna.Runs.push_back(run);
    // The first run was copied into the list, so the record is used again. The second run keeps
    // the kind, the program and the counts 12 and 40; it differs in its start at 14:24, its end
    // and its errors.
    run.TimeStart = EncodeDate(2026, 3, 1) + 0.6;
    // Zero stands for no end time, which gives the picture a run that has errors and was not
    // completed.
    run.TimeEnd = 0;
    run.Errors = 2;
    anna.Runs.push_back(run);
    TSyncClientRec ben;
    ben.SyncClient_Nr = "{7E1D2C3B-4A59-4687-9A0B-1C2D3E4F5A6B}";
    ben.Firstname = "Ben";
    ben.Lastname = "Brandt";
    ben.Shortcut = "ben";
    ben.Persnr = 8;
    // Ben is the contrast to Anna: inactive, with no runs and no last synchronisation set.
    ben.IsActive = false;
    list->Fill({anna, ben});
    // Must follow Fill, since only then are there entries to expand; otherwise Anna's runs could
    // stay folded away.
    list->ExecutePopupmenuCommand(pmcscExpandAll);
    return list;
}

// The update check of the pictures: a newer version on offer.
class TGalleryUpdateCheck final : public THLUpdateCheck {
public:
    // The callback runs before Check returns and on the caller's thread, whereas
    // THLExchangeUpdateCheck queues it for later. So the result is there without waiting for an
    // event loop, and no request is sent.
    bool Check(const THLUpdateCheckRequest&, std::function<void(const THLUpdateResult&)> done) override {
        THLUpdateResult result;
        result.UpdateAvailable = true;
        result.Version = "1.1.0";
        // One above the patch level 93 that the main window's page shows, so the offer looks newer
        // there too.
        result.Patchlevel = 94;
        result.Date = EncodeDate(2026, 4, 1);
        result.InfoLink = "https://www.horalog.de/neu";
        done(result);
        return true;
    }
};

// The system page's facts of an installation on a fixed computer, the same on every machine the gallery runs on.
THLSystemFacts GallerySystemFacts() {
    // Handed to the about dialog as a function in place of facts read from the computer. The
    // values agree with one another: the next check is 7 days after the last, and program file and
    // version match those of the main window's page.
    THLSystemFacts f;
    f.ApplicationTitle = kHLHorasyncTitle;
    f.ProgramVersion = "1.0.0.1";
    f.ProgramFile = "/opt/horasync/horasync";
    f.LastUpdateCheck = EncodeDate(2026, 3, 16);
    f.NextUpdateCheck = EncodeDate(2026, 3, 23);
    f.UpdateCheckActive = true;
    f.OperatingSystem = "Linux 6.1.0-18-amd64 x86_64";
    f.Language = "Deutsch (Deutschland)";
    f.LanguageId = 1031;
    f.UserName = "anna";
    f.ElevationState = 0;
    f.ProgramFolderWritable = false;
    return f;
}

// Each entry holds a name, a size and a function that builds the widget. Building the list
// therefore creates no window, and work such as writing the settings file happens only when that
// page's function is called.
std::vector<THLGalleryEntry> HorasyncEntries() {
    return {
        {"horasync_main", QSize(900, 700), [] { return MainWindow(true); }},
        {"horasync_main_stopped", QSize(900, 560), [] { return MainWindow(false); }},
        {"horasync_config", QSize(),
         [] { return new TfrmConfigWebserver(GallerySettingsFile(), "Auto (192.168.1.20)"); }},
        {"horasyncctl_config", QSize(),
         [] {
             const THLConfigWebserverService service{.ReadStatus =
                                                         [] {
                                                             THLWebserverInfo info;
                                                             info.IP = "192.168.1.20";
                                                             info.Exename = "/opt/horasync/horasyncsvc";
                                                             return info;
                                                         },
                                                     .Start = [] { return true; },
                                                     .Stop = [] { return true; }};
             return new TfrmConfigWebserver(GallerySettingsFile(), "192.168.1.20", nullptr, service);
         }},
        {"horasyncctl_config_mssql", QSize(),
         [] {
             // an MS SQL connection with the Windows login, chosen through the assistant
             const THLConfigWebserverService service{.ReadStatus = [] { return THLWebserverInfo(); },
                                                     .Start = [] { return true; },
                                                     .Stop = [] { return true; }};
             auto* dialog = new TfrmConfigWebserver(GallerySettingsFile(), "192.168.1.20", nullptr, service);
             // The hook has to be set before the click below. It answers in place of the assistant
             // with a finished connection text and true, so no second window waits for input.
             dialog->ConnectionAssistant = [](QWidget*, const std::string&, std::string& params) {
                 params = "DriverID=MSSQL\r\nServer=sql01\r\nDatabase=horalog\r\nOSAuthent=Yes\r\n";
                 return true;
             };
             // click() runs the connected slots before it returns, so the connection text has been
             // handed over by the time the page is changed.
             dialog->btnAssistant->click();
             // Tab indexes start at 0, so this shows the second page.
             dialog->pages->setCurrentIndex(1);
             return dialog;
         }},
        {"horasync_config_ips", QSize(),
         [] {
             auto* dialog = new TfrmConfigWebserver(GallerySettingsFile(), "Auto (192.168.1.20)");
             dialog->pages->setCurrentIndex(2);
             return dialog;
         }},
        {"horasync_about", QSize(),
         [] {
             // Installed before the dialog is built, so that the dialog finds this check and not
             // one that asks the network. Nothing here puts the earlier check back, so it also
             // remains for pages built afterwards.
             HLSetUpdateCheck(std::make_shared<TGalleryUpdateCheck>());
             return new TfrmAboutWebserver(nullptr, GallerySystemFacts);
         }},
        {"horasync_dbconnection", QSize(),
         [] {
             return new TfrmDBConnectionConfig(std::string(),
                                               "DriverID=PG\r\nServer=db.example.org\r\nDatabase=horalog\r\n"
                                               "User_Name=hl\r\nPassword=geheim\r\nPort=5432\r\n",
                                               true, 0);
         }},
        {"horasync_dbconnection_mssql", QSize(),
         [] {
             // The doubled backslash is C++ escaping; the dialog receives SRV\SQLEXPRESS, a server
             // with an instance name.
             return new TfrmDBConnectionConfig(std::string(),
                                               "DriverID=MSSQL\r\nServer=SRV\\SQLEXPRESS\r\nDatabase=HL\r\n"
                                               "User_Name=sa\r\nProtocol=1\r\n",
                                               true, 0);
         }},
        {"horasync_dbreconnect", QSize(),
         [] {
             // Static because the window outlives this function: a local connection would be
             // destroyed on return while the window may still use it. It is never opened here.
             static THLADConnection connection;
             auto* window = new TfrmHLDBReconnect(connection, "db.example.org", false, "Verbindung unterbrochen");
             return window;
         }},
        {"horasync_patchlevel", QSize(),
         [] {
             // Shows an update frozen halfway, with texts and bar set by hand and no update
             // running: level 90 on the way from 88 to 93, and the lower bar at 5 of 12 steps,
             // about 42 percent.
             auto* window = new TfrmPatchlevelProgress;
             window->setWindowTitle("System-Update");
             window->lbText1->setText("Die Durchführung des Updates kann - je nach Größe der Datenbank bzw. der "
                                      "Geschwindigkeit Ihres Computers - einige Zeit in Anspruch nehmen.");
             window->lbTitle->setText("Durchführung System-Update (von Patchlevel 88 auf 93)");
             window->lbPatchlevelInProgress->setText("In Bearbeitung: PL 90");
             // Set explicitly so that the label appears with the window even if the form starts
             // with it hidden; the same goes for the progress bar below.
             window->lbPatchlevelInProgress->setVisible(true);
             window->pbProgressSub->setVisible(true);
             window->pbProgressSub->setRange(0, 12);
             window->pbProgressSub->setValue(5);
             window->lbProgresstext->setText("Aktualisiere Struktur");
             window->lbProgresstext->setStyleSheet("color: rgb(0, 0, 128);");
             return window;
         }},
        {"horasync_dblogin", QSize(), [] { return new TfrmHLDBLogin("sa", std::string()); }},
        {"horasync_syncclients", QSize(1100, 360), [] { return SyncClients(); }},
        {"horasync_about_system", QSize(),
         [] {
             auto* dialog = new TfrmAboutWebserver(nullptr, GallerySystemFacts);
             // Called by hand so that the system page has its facts before it is brought to the
             // front for the picture.
             dialog->FillSystemInfo();
             dialog->pages->setCurrentWidget(dialog->tsSystem);
             return dialog;
         }},
    };
}

// Nothing else refers to this object: constructing it at program start is what hands the pages
// over. It receives the address of HorasyncEntries, not a finished list.
const THLGalleryPages pages(&HorasyncEntries, kHLGalleryDay2026);

} // namespace

} // namespace hl
