#include "data/HLFuncsDBCoreStartup.h"

#include "core/HLFuncsIni.h"
#include "core/HLFuncsLog.h"
#include "core/HLFuncsLogin.h"
#include "core/HLFuncsStartup.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsIni.h"
#include "core/qdFuncsRegistry.h"
#include "core/qdFuncsSystem.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdStringHelpers.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "data/HLFuncsDBCorePrepare.h"
#include "data/HLFuncsDBCoreQuery.h"

#include <initializer_list>
#include <memory>

namespace hl {

std::atomic<int> HLDBConfigNumber{-1};

namespace {

// The folder and the name joined by one delimiter; empty when the folder is not known.
std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return {};
    return RemoveTrailingBackslash(folder) + PathDelim + name;
}

std::string FirstExisting(std::initializer_list<std::string> candidates) {
    for (const std::string& file : candidates)
        if (!file.empty() && FileExists(file)) return file;
    return {};
}

std::string ProgramFolder() {
    return ExtractFileDir(GetProgramFileName());
}

std::string ResolveIniFile(const std::string& passed) {
    if (!passed.empty()) return passed;
    const std::string global = HLIniFileName();
    return global.empty() ? HLGetIniFileName("", false) : global;
}

// The running program is the named one (file name without extension, any letter case).
bool IsProgram(const char* name) {
    return SameText(ChangeFileExt(ExtractFileName(GetProgramFileName()), ""), name);
}

std::string IniText(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& fallback = std::string()) {
    return IniReadVariant(file, section, key, fallback).AsString();
}
int IniInt(const std::string& file, const std::string& section, const std::string& key, int fallback) {
    return static_cast<int>(IniReadVariant(file, section, key, fallback).AsInteger());
}
bool IniBool(const std::string& file, const std::string& section, const std::string& key) {
    return IniReadVariant(file, section, key, false).AsBoolean();
}
std::string IniPassword(const std::string& file, const std::string& section) {
    return HLDBDecodePassword(IniText(file, section, "Password"));
}

// --- the older single-database layout -------------------------------------------------------------------

std::string SearchAccessFile() {
    const std::string documents = JoinPath(GetMyDocumentsDir(), "Horalog");
    const std::string local = JoinPath(GetLocalAppDataDir(), "Horalog");
    const std::string roaming = JoinPath(GetAppDataDir(), "Horalog");
    const std::string program = ProgramFolder();
    return FirstExisting({JoinPath(documents, HLDBLegacyAccessFileName), JoinPath(documents, HLDBAccessFileName),
                          JoinPath(local, HLDBLegacyAccessFileName), JoinPath(local, HLDBAccessFileName),
                          JoinPath(roaming, HLDBAccessFileName),
                          JoinPath(JoinPath(program, "Datenbank"), HLDBLegacyAccessFileName),
                          JoinPath(JoinPath(program, "Datenbank"), HLDBAccessFileName),
                          JoinPath(JoinPath(program, "Database"), HLDBAccessFileName),
                          JoinPath(program, HLDBLegacyAccessFileName), JoinPath(program, HLDBAccessFileName)});
}

std::string SearchSQLiteFile() {
    return FirstExisting({JoinPath(JoinPath(GetMyDocumentsDir(), "Horalog"), HLDBSQLiteFileName),
                          JoinPath(JoinPath(GetLocalAppDataDir(), "Horalog"), HLDBSQLiteFileName),
                          JoinPath(JoinPath(GetAppDataDir(), "Horalog"), HLDBSQLiteFileName),
                          JoinPath(JoinPath(ProgramFolder(), "Database"), HLDBSQLiteFileName),
                          JoinPath(ProgramFolder(), HLDBSQLiteFileName)});
}

std::string OlderLayoutParams(const std::string& file) {
    int kind = IniInt(file, "Allgemein", "Databasetype", 0);
    kind = IniInt(file, "General", "Databasetype", kind);
    switch (kind) {
    case hldbMSAccess: {
        std::string database = IniText(file, "Allgemein", "Datenbank", SearchAccessFile());
        database = IniText(file, "General", "Database", database);
        const std::string user = IniText(file, "Access", "Username", "Admin");
        const std::string password = IniPassword(file, "Access");
        if (database.empty()) return {};
        return HLDBParamsMSAccess(database, user, password, "MS-Access");
    }
    case hldbMSSQL: {
        const std::string s = "SQL-Server";
        return HLDBParamsMSSQL(IniText(file, s, "servername", GetComputer()), IniText(file, s, "databasename", "HL"),
                               IniText(file, s, "Username", "sa"), IniPassword(file, s),
                               IniBool(file, s, "SecuritySQL"), IniBool(file, s, "Encrypt"), IniBool(file, s, "MARS"),
                               IniInt(file, s, "Protocol", 0), "MS-SQL", false, "");
    }
    case hldbMySQL: {
        const std::string s = "MySQL-Server";
        return HLDBParamsMySQL(IniText(file, s, "servername", GetComputer()), IniText(file, s, "databasename", "HL"),
                               IniText(file, s, "Username", "hluser"), IniPassword(file, s), 3306,
                               IniInt(file, s, "KeepConnection", -1) != 0, IniBool(file, s, "UseSSL"),
                               UpperCase(IniText(file, s, "CharacterSet")) == "UTF8", "MySQL",
                               IniText(file, s, "VendorLib", HLDBFindMySQLClientLibrary()), false, true);
    }
    case hldbSQLite: {
        std::string database = IniText(file, "General", "Database", SearchSQLiteFile());
        const std::string user = IniText(file, "SQLite", "Username", "Admin");
        const std::string password = IniPassword(file, "SQLite");
        if (database.empty()) return {};
        return HLDBParamsSQLite(database, user, password, "SQLite", false);
    }
    case hldbOracle: {
        const std::string s = "Oracle";
        return HLDBParamsOracle(IniText(file, s, "servername"), IniText(file, s, "databasename", "HL"),
                                IniText(file, s, "Username", "system"), IniPassword(file, s), "Oracle");
    }
    case hldbFirebird: {
        const std::string s = "Firebird";
        return HLDBParamsFirebird(IniText(file, s, "servername", GetComputer()), IniText(file, s, "databasename", "HL"),
                                  IniText(file, s, "Username", "hluser"), IniPassword(file, s),
                                  IniBool(file, s, "SecuritySQL"), 3050, "Firebird", false, false);
    }
    case hldbPostgreSQL: {
        const std::string s = "PostgreSQL";
        return HLDBParamsPostgreSQL(IniText(file, s, "servername", GetComputer()),
                                    IniText(file, s, "databasename", "HL"), IniText(file, s, "Username", "hluser"),
                                    IniPassword(file, s), 5432, "PostgreSQL", true);
    }
    default:
        return {};
    }
}

// --- the connection ------------------------------------------------------------------------------------

bool OpenConnectionDialog(THLDBInteraction& ui, const std::string& file, std::string& params) {
    return ui.ShowDBConnectionConfig(nullptr, file, params, true, "", 0, true, true, "");
}

// Keep-connection unless the text's "KeepConnection" is 0; automatic reconnect when it is off.
void ApplyKeepConnection(THLADConnection& connection) {
    connection.KeepConnection = connection.ParamValue("KeepConnection") != "0";
    if (!connection.KeepConnection) connection.AutoReconnect = true;
}

bool FirstParameterAsksToCreate() {
    const std::vector<std::string> parameters = GetProgramParameters();
    return !parameters.empty() && LowerCase(parameters.front()).find("/create") != std::string::npos;
}

const char* const kConnectFailedCaption = "Fehler beim Verbinden zur Datenbank.";

} // namespace

std::string HLDBFindDemoDatabase(const std::string& referenceFile) {
    std::string registryFolder;
    try {
        registryFolder = ReadRegistryValue("setup", "databasepath", "").AsString();
    } catch (const std::exception&) {
        registryFolder.clear();
    }
    const std::string referenceFolder = referenceFile.empty() ? std::string() : ExtractFileDir(referenceFile);
    for (const char* name : {HLDBDemoAccessFileName, HLDBDemoSQLiteFileName}) {
        const std::string found =
            FirstExisting({JoinPath(referenceFolder, name), JoinPath(JoinPath(GetMyDocumentsDir(), "Horalog"), name),
                           JoinPath(JoinPath(GetLocalAppDataDir(), "Horalog"), name),
                           JoinPath(JoinPath(ProgramFolder(), "Database"), name), JoinPath(registryFolder, name)});
        if (!found.empty()) return found;
    }
    return {};
}

std::string HLDBGetConnectionParams(const std::string& iniFileName, bool demo, bool reconnect, bool showProgress,
                                    bool silent, bool acceptEmpty, bool ctrl, int configNumber) {
    HLLog(Format("HLDBGetConnectionParams - %s", "START"), HLLogModeBlockStart);
    const auto finish = [](const std::string& text) {
        HLLog(Format("HLDBGetConnectionParams - %s", "END"), HLLogModeBlockEnd);
        return text;
    };
    const std::string file = ResolveIniFile(iniFileName);
    const std::shared_ptr<THLDBInteraction> ui = HLDBInteraction();
    THLADConnection* const main = adcMain;
    std::string result;
    bool statusShown = false;
    try {
        if (reconnect && main) {
            main->Close();
            main->SetParamsText("");
        }

        if (HLU3Mode) {
            if (demo) {
                std::string database = JoinPath(JoinPath(HLU3AppDataPath, "Database"), HLDBDemoAccessFileName);
                result = HLDBParamsMSAccess(database, "admin", "", "U3 Demo-DB");
            } else {
                const std::string user = IniText(file, "Access", "Username", "Admin");
                const std::string password = IniPassword(file, "Access");
                std::string database =
                    FirstExisting({JoinPath(JoinPath(HLU3AppDataPath, "Datenbank"), HLDBLegacyAccessFileName),
                                   JoinPath(JoinPath(HLU3AppDataPath, "Database"), HLDBAccessFileName),
                                   JoinPath(JoinPath(HLU3DeviceExecPath, "Datenbank"), HLDBLegacyAccessFileName),
                                   JoinPath(JoinPath(HLU3DeviceExecPath, "Database"), HLDBAccessFileName)});
                if (!database.empty()) result = HLDBParamsMSAccess(database, user, password, "U3");
            }
        } else if (HLPortableMode) {
            if (demo) {
                std::string database = JoinPath(JoinPath(HLDataPath, "Database"), HLDBDemoAccessFileName);
                result = HLDBParamsMSAccess(database, "admin", "", "PortableApps");
            } else {
                const std::string user = IniText(file, "SQLite", "Username", "Admin");
                const std::string password = IniPassword(file, "SQLite");
                std::string database = JoinPath(JoinPath(HLDataPath, "Database"), HLDBSQLiteFileName);
                if (!database.empty() && FileExists(database))
                    result = HLDBParamsSQLite(database, user, password, "PortableApps", false);
            }
        } else if (demo) {
            std::string database = HLDBFindDemoDatabase(main ? main->DatabaseFilename() : std::string());
            if (!database.empty()) {
                if (LowerCase(ExtractFileName(database)).ends_with(".sqlite")) {
                    result = HLDBParamsSQLite(database, "admin", "", "Demo-DB", false);
                } else {
                    result = HLDBParamsMSAccess(database, "admin", "", "Demo-DB");
                }
            }
        } else if (!IniBool(file, "DBConfigSettings", "Active") && FileExists(file)) {
            // The older layout, converted once into configuration 0.
            result = OlderLayoutParams(file);
            if (HLDBWriteConfig(nullptr, file, result, 0, true, false, false, "", ""))
                OpenConnectionDialog(*ui, file, result);
        } else {
            const int number = configNumber >= 0 ? configNumber : IniInt(file, "DBConfigSettings", "Default", 0);
            result = HLDBReadConfig(file, number);
            if (!result.empty()) {
                HLDBConfigNumber = number;
                const std::string section = "DBConfig" + IntToStr(number);
                if (IniInt(file, section, "Ask", 0) == 1) {
                    if (!OpenConnectionDialog(*ui, file, result)) {
                        ui->TerminateApplication();
                        return finish(result);
                    }
                    IniWriteVariant(file, section, "Ask", 0);
                }
            }
        }

        if (main && (reconnect || !main->Connected())) {
            main->Close();
            main->SetParamsText(result);
            main->DriverName = HLDBGetDriverID(result);
        }

        // The connection dialog at start.
        const bool ctrlHeld = ctrl && !HLU3Mode && !HLPortableMode && ui->IsCtrlAloneDown();
        if (ctrlHeld || (result.empty() && !FirstParameterAsksToCreate() && !acceptEmpty)) {
            result.clear();
            if (OpenConnectionDialog(*ui, file, result)) {
                if (main) {
                    main->Close();
                    main->SetParamsText(result);
                    main->DriverName = HLDBGetDriverID(result);
                    main->SetParamValue("LoginTimeout", "10");
                    ApplyKeepConnection(*main);
                    main->Open();
                    if (main->Connected() &&
                        HLShowQuestion(Format("Wollen Sie die Verbindungsdaten speichern?"
                                              "\r\r"
                                              "(%s)",
                                              file),
                                       "Datenbankverbindung geändert") &&
                        !HLDBWriteConfig(nullptr, file, main->ParamsText(), 0, true, false, false, "Standard Datenbank",
                                         "")) {
                        ui->TerminateApplication();
                        return finish(result);
                    }
                }
            } else {
                result.clear();
            }
        }

        if (reconnect && main) {
            if (!main->ParamsText().empty()) {
                HLLog(Format("Connecting - In progress - %s", HLMaskPasswordInConnectionString(main->ParamsText())));
                main->AutoReconnect = false;
                main->DriverName = main->GetDriverID();
                main->SetParamValue("LoginTimeout", "10");
                ApplyKeepConnection(*main);
                ShowSplashStatus("Verbinde mit Datenbank " + main->ParamValue("ConnectionTitle"));
                if (showProgress) {
                    ui->ShowConnectingStatus(HLProgramTitle,
                                             "Verbinde mit Datenbank " + main->ParamValue("ConnectionTitle"), 10000);
                    statusShown = true;
                }
                main->Close();
                main->Open();
                if (main->Connected()) HLLog("Connecting - OK");
                if (statusShown) {
                    ui->HideConnectingStatus();
                    statusShown = false;
                }
            } else if (!IsProgram("hladmin") && !IsProgram("hlupdater")) {
                if (!silent)
                    HLShowInfoMessage("Sie haben noch keine Datenbankverbindung definiert.\r\n\r\nDas Programm wird "
                                      "nun beendet.",
                                      "Datenbankverbindung", "", "icoDBConnect");
                if (!IsLibraryModule()) ui->TerminateApplication();
                return finish(result);
            }
        }
    } catch (const std::exception& e) {
        if (statusShown) ui->HideConnectingStatus();
        const std::string failure = e.what();
        const std::string errorText = HLDBConnectionErrorText(failure, main ? main->ParamsText() : std::string());
        HLLog(Format("EXCEPTION - %s", errorText));
        if (main && main->GetDatabaseType() == hldbMySQL &&
            failure.find("waiting for initial communication packet") != std::string::npos) {
            main->ConnectionLost = true;
            main->SetReconnectActive(true);
            THLDBReconnectRequest request;
            request.Text = failure;
            request.Title = "Datenbankverbindung unterbrochen";
            request.ServerIP = main->ReconnectServerIP;
            request.ParentForm = main->ReconnectParentForm;
            request.Reconnect = false;
            if (!dbdetail::OfferReconnect(request)) {
                HLLog(Format("HLDBGetConnectionParams - %s", "END"), HLLogModeBlockEnd);
                throw;
            }
        }
        if (!silent) {
            if (!IsLibraryModule()) ui->BringApplicationToFront();
            HLDBShowConnectFailure(errorText);
        }
    }

    if (main && !main->ParamsText().empty()) HLDBDatabaseType = main->GetDatabaseType();
    return finish(result);
}

void HLDBInstallConnectionParamsHook() {
    HLDBSetConnectionParamsHook([](const std::string& iniFileName) {
        return HLDBGetConnectionParams(iniFileName, false, false, false, false, true, false, -1);
    });
}

// --- HLDBConnect ------------------------------------------------------------------------------------------

namespace {

// HLDBConnect without its message: a failure's text is kept in failure, shown by the caller.
bool ConnectKeepingFailure(const std::string& params, THLADConnection* connection, const std::string& user,
                           const std::string& password, bool checkKeys, std::string& failure) {
    failure.clear();
    THLADConnection* const c = HLDBConnectionOrMain(connection);
    if (!c) return false;
    const std::shared_ptr<THLDBInteraction> ui = HLDBInteraction();
    const bool shift = ui->IsShiftDown();
    c->SetShowEnvironmentReportWhenConnecting(shift);
    ui->SetWaitCursor(true);
    try {
        c->Close();
        c->SetParamsText(params);
        const int loginTimeout = static_cast<int>(HLReadIniValue("Database", "LoginTimeOut", 10).AsInteger());
        if (loginTimeout > 0) c->SetParamValue("LoginTimeout", IntToStr(loginTimeout));
        const int readWriteTimeout = static_cast<int>(HLReadIniValue("Database", "ReadWriteTimeOut", 0).AsInteger());
        if (readWriteTimeout > 0) {
            c->SetParamValue("ReadTimeout", IntToStr(readWriteTimeout));
            c->SetParamValue("WriteTimeout", IntToStr(readWriteTimeout));
        }
        if (!user.empty()) {
            c->SetParamValue("User_Name", user);
            c->SetParamValue("Password", password);
        }
        c->DriverName = c->GetDriverID();
        c->AutoReconnect = false;
        ApplyKeepConnection(*c);
        if (c == adcMain) HLDBDatabaseType = c->GetDatabaseType();
        c->Open();
        if (checkKeys) HLDBCheckPrimaryKeys();
    } catch (const std::exception& e) {
        if (!c->Connected()) failure = HLDBConnectionErrorText(e.what(), c->ParamsText());
    }
    const bool open = c->Connected();
    if (open) c->AutoReconnect = true;
    ui->SetWaitCursor(false);
    if (shift) c->ShowEnvironmentReport(false);
    return open;
}

} // namespace

bool HLDBConnect(const std::string& params, THLADConnection* connection, const std::string& user,
                 const std::string& password, bool checkKeys) {
    std::string failure;
    const bool open = ConnectKeepingFailure(params, connection, user, password, checkKeys, failure);
    // the message comes with the normal cursor back
    if (!failure.empty()) HLDBShowConnectFailure(failure);
    return open;
}

bool HLDBConnectKeepingFailure(const std::string& params, THLADConnection* connection, std::string& failure) {
    return ConnectKeepingFailure(params, connection, "", "", false, failure);
}

void HLDBShowConnectFailure(const std::string& failure) {
    HLShowInfoMessage(failure, kConnectFailedCaption, "", "icoDBConnect");
}

THLDBKind HLDBGetDatabaseType(THLADConnection* connection) {
    const THLADConnection* c = HLDBConnectionOrMain(connection);
    return c ? c->GetDatabaseType() : hldbUnknown;
}

THLDBKind HLDBGetQueryDatabaseType(const THLADQuery& query) {
    return HLDBGetDatabaseType(query.Connection());
}

THLDBKind HLDBGetDatasetDatabaseType(const THLADQuery& dataset) {
    return dataset.Connection() ? dataset.Connection()->GetDatabaseType() : hldbUnknown;
}

} // namespace hl
