#pragma once
// The update check: for one program of the product family, the update page on the update host (a setting; HTTPS
// with a checked certificate only) is fetched and its "META HTTP-EQUIV" lines read; the offered version and
// database patch level are compared with the installed ones. The check only reads: it never changes the database
// and never downloads or runs a program. Installing an update is the system's package manager's business on this
// system: the programs show the new version and where to get it.
#include "core/HLDateTime.h"
#include "core/HLEvent.h"

#include <functional>
#include <set>
#include <string>

namespace hl {

class THLADConnection;

enum THLCheckUpdateApplication {
    cuaHoralog,
    cuaHLZodaZuravi,
    cuaHLZodaZuraviService,
    cuaHLAdmin,
    cuaHLAPI,
    cuaHLWEB,
    cuaHoralogBasic,
    cuaHLCardreader,
    cuaHLCardreaderService
};
enum THLCheckUpdateMode { cumDefault, cumBetaOnly, cumMainRevisionOnly };
enum THLUpdateAvailable { uvNone, uvUpdateNoCharge };
enum THLWaitmode { wmNone, wmStart, wmStop };
enum THLUpdateRequirement {
    urWriteToSourcePath,
    urWriteToDestinationPath,
    urModifyDBStruct,
    urInternetConnection,
    urAdminPrivileges,
    urFullAdminPrivileges
};
using THLUpdateRequirements = std::set<THLUpdateRequirement>;
enum THLUpdateAction { uaModifyDatabase, uaUpdateClient, uaUpdateServer };
using THLUpdateActions = std::set<THLUpdateAction>;
enum THLUpdateError {
    ueNone,
    ueAborted,
    ueUnknown,
    ueNoInternet,
    ueUpdateURLNotFound,
    ueInvalidUpdateInfo,
    ueDownloadError,
    ueUnpackError,
    ueDBUpdateError,
    ueFileCopyError,
    ueDecompressError,
    ueSourceFileNotFound,
    ueDestFileNotFound,
    ueSourcePathNotFound,
    ueDestPathNotFound,
    ueSourceFileNotSigned,
    ueNoNewerClientVersionFound,
    ueNoNewerServerVersionFound,
    uePatchlevelHasToBeAtLeastPl82
};

struct THLUpdateInfo {
    std::string appname;
    int oldpl = 0, newpl = 0;
    std::string oldversion, newversion;
    TDateTime olddate = 0, newdate = 0;
    std::string releasenoteslink, downloadlinkclient, downloadlinkserver, downloadlinkhlupdater, infolink;
    bool isbeta = false;
    THLUpdateAvailable UpdateAvailable = uvNone;
};

// The update host: program settings file, section "Update", key "UpdateURL" (the folder of the check pages);
// "https://update.horalog.example/" when not set. The product's download page: key "DownloadURL", default the
// host's "/download".
std::string HLUpdateHostURL();
std::string HLUpdateDownloadPageURL();

// The check page of an application ("check_update_zodazuravi.php"; "_beta" before ".php" in beta mode) and its
// program file on this system (without ".exe"; empty: unchanged).
std::string HLUpdateCheckPage(THLCheckUpdateApplication application, bool beta);
std::string HLUpdateProgramFile(THLCheckUpdateApplication application);

// Reads one line of an update page into the info; false when the line carries no key.
bool HLParseUpdatePageLine(const std::string& line, THLUpdateInfo& info);

class THLUpdater {
public:
    THLUpdater();

    void SetCheckUpdateApplication(THLCheckUpdateApplication application);
    THLCheckUpdateApplication CheckUpdateApplication() const { return fApplication; }
    bool Initialize();
    bool Initialized() const { return fInitialized; }
    void Clear();
    // Always 0; the outcome is in updateinfo, LastError, the requirement sets and UpdateActionsAvailable.
    int CheckUpdate();
    bool CheckRequirements();
    std::string GetErrorText(THLUpdateError error) const;

    THLCheckUpdateMode CheckUpdateMode = cumDefault;
    bool DoNotUseDatabase = false;
    THLADConnection* adc = nullptr; // not owned; none: no patch level is read
    THLUpdateActions UpdateActions, UpdateActionsAvailable;
    std::string SourcePath, DestPath, applicationfilename = "horalog", updateinfourl, updatelog_nr;
    std::string Language = "de"; // "de" asks for the German page, anything else for the English one
    bool ShowWaitCursor = true;
    bool DownloadOfUpdateInfoOK = false;
    THLUpdateRequirements RequirementsNeeded, RequirementsAvailable;
    THLUpdateError LastError = ueNone;
    THLUpdateInfo updateinfo;
    THLEvent<void(THLUpdater&, THLWaitmode)> OnWaiting;

private:
    THLCheckUpdateApplication fApplication = cuaHoralog;
    bool fInitialized = false;
};

// The version line "v%s (PL%d) vom %s". The hint of the server window and of the control program: the error text
// when the check failed, else the new version; the label is visible only for an update found without error.
std::string HLUpdateVersionLine(const std::string& version, int patchlevel, TDateTime date);
std::string HLUpdateHintText(const THLUpdater& updater);
bool HLUpdateHintVisible(const THLUpdater& updater);
// Only http and https links are opened from an update page.
bool HLUpdateLinkMayOpen(const std::string& link);

} // namespace hl
