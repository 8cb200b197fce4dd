#include "funcs/HLFuncsBackup.h"

#include "core/HLFuncsIni.h"
#include "core/HLFuncsLog.h"
#include "core/HLFuncsProgramValues.h"
#include "core/HLFuncsStartup.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsSystem.h"
#include "core/qdFuncsText.h"
#include "core/qdHLProgress.h"
#include "data/HLConfigStore.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "platform/HLFolders.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <thread>

namespace hl {

namespace {

constexpr const char* kCaption = "Datensicherung";
constexpr const char* kSuccessGuid = "{2300BDC5-D2DF-4631-B4B5-C07710FCF011}";
// The database file of the older product generation, searched first in U3 mode.
constexpr const char* kLegacyU3File = "Datenbank/horalog.mdb";

// The progress window of the steps; none when the backup runs silently.
class TBackupSteps {
public:
    TBackupSteps(THLDialogOwner owner, bool silent) {
        if (silent) return;
        fWindow = CreateProgressWindow(owner, kCaption, 4);
        fWindow->SetWidth(400);
        fWindow->SetCancelButtonVisible(false);
        fWindow->Show();
    }
    void Step(const std::string& text, const std::string& detail = std::string()) {
        if (!fWindow) return;
        fWindow->SetText1(text);
        fWindow->SetText2(detail);
        fWindow->NextStep();
        fWindow->ProcessMessages();
    }

private:
    std::unique_ptr<TQDHLProgress> fWindow;
};

void PauseIf(bool pause) {
    if (pause) std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

// The database file in U3 mode: the first of the candidates that exists, else the last one.
std::string U3DatabaseFile() {
    const std::string candidates[] = {
        AddTrailingBackslash(HLU3AppDataPath) + kLegacyU3File,
        AddTrailingBackslash(HLU3DeviceExecPath) + kLegacyU3File,
        AddTrailingBackslash(HLU3AppDataPath) + "Database/hl.mdb",
        AddTrailingBackslash(HLU3DeviceExecPath) + "Database/hl.mdb",
    };
    for (const std::string& candidate : candidates)
        if (FileExists(candidate)) return candidate;
    return candidates[3];
}

std::string ResultText(const std::string& databaseFile, const std::string& backupFile, bool succeeded) {
    return Format("Die Datensicherung von \r\n\r\n\"%s\"\r\n\r\nnach\r\n\r\n\"%s\"\r\n\r\nwar %s.", databaseFile,
                  backupFile, succeeded ? std::string("erfolgreich") : std::string("NICHT erfolgreich"));
}

} // namespace

std::string HLGetBackupFolder(int folderKind, const std::string& folder) {
    std::string result = folder;
    if (folderKind == 0)
        result = AddTrailingBackslash(HLFolders().Documents()) + "Backup Horalog";
    else if (folderKind == 2)
        result = AddTrailingBackslash(HLU3DeviceDocumentPath) + "Horalog/Backup";
    if (result.empty())
        result = HLReadIniValue("Configuration", "Backuppath", Variant(HLConfigProgramFolder() + "Database/Backup"))
                     .AsString();
    return AddTrailingBackslash(result);
}

std::string HLBackupFileName(const std::string& databaseFile, const std::string& folder, TDateTime when) {
    return AddTrailingBackslash(folder) + ChangeFileExt(ExtractFileName(databaseFile), "") + "_" +
           FormatDateTime("yyyymmdd_hh-nn", when) + ".mdb";
}

bool HLBackupDatabase(THLDialogOwner owner, const std::string& databaseFile, bool showSuccess,
                      const std::string& folder, int folderKind, const std::string& computerList, bool pause,
                      bool silent, THLADConnection* connection) {
    THLADConnection* const c = HLDBConnectionOrMain(connection);
    if (!c) {
        HLWriteLogLine("Database backup: no copy made, there is no database connection");
        return false;
    }
    const THLDBKind kind = c->GetDatabaseType();
    if (kind != hldbMSAccess) {
        HLWriteLogLine("Database backup: no copy made, only an Access database file is backed up, this database is " +
                       HLDBGetDatabaseTypeName(kind));
        return false;
    }
    std::string file = databaseFile.empty() ? c->ParamValue("Database") : databaseFile;
    if ((HLU3Mode || HLPortableMode) && !computerList.empty() && !HLIsInList(computerList, GetComputer())) {
        HLWriteLogLine("Database backup: no copy made, this computer is not in the backup computer list");
        return false;
    }
    const std::string target = HLGetBackupFolder(folderKind, folder);
    if (HLU3Mode)
        file = U3DatabaseFile();
    else if (HLPortableMode)
        file = AddTrailingBackslash(HLDataPath) + "Database/hl.mdb";
    if (file.empty()) {
        HLWriteLogLine("Database backup: no copy made, no database file name found");
        if (!silent) HLShowErrorMessageOnForm(owner, "Kein Datenbankname gefunden", kCaption);
        return false;
    }

    bool result = false;
    const std::string backupFile = HLBackupFileName(file, target, Now());
    try {
        TBackupSteps steps(owner, silent);
        std::error_code ignored;
        std::filesystem::create_directories(target, ignored);
        // There is no Jet engine on this platform: the file is copied as it is, without compacting it first.
        steps.Step("Schliesse Datenbankverbindung", file);
        c->Close();
        PauseIf(pause);
        steps.Step("Kopiere Datenbankdatei", backupFile);
        TFileError error;
        result = CopyFileWithProgress(file, backupFile, false, error);
        if (!result) {
            HLWriteLogLine("Database backup: the copy failed: " + GetFileErrorText(error));
            if (!silent) HLShowErrorMessageOnForm(owner, ResultText(file, backupFile, false), kCaption);
        }
        steps.Step("Öffne Datenbankverbindung");
        try {
            c->Open();
        } catch (const std::exception& e) {
            HLWriteLogLine(std::string("Database backup: reopening the connection failed: ") + e.what());
            if (!silent) HLShowErrorMessageOnForm(owner, e.what(), kCaption);
        }
        if (result && c->Connected()) HLDBExecSql(c, "update {id system} set lastbackup = :now", !silent);
        steps.Step("Fertig");
    } catch (const std::exception& e) {
        HLWriteLogLine(std::string("Database backup: ") + e.what());
        if (!silent) HLShowErrorMessageOnForm(owner, e.what(), kCaption);
    }
    if (result && showSuccess && !silent)
        HLShowInfoMessageOnForm(owner, ResultText(file, backupFile, true), kCaption, kSuccessGuid, "icoOK");
    return result;
}

} // namespace hl
