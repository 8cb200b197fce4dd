#pragma once
// Choosing and opening the program's database connection: which configuration a program works with (U3
// device, portable installation, demo database, the older single-database layout of the settings file, the
// numbered configurations with the mark that asks at start, the connection dialog at start), the parameter
// text it gives, and HLDBConnect, which opens a connection with a parameter text.
//
// Main thread only: these operations show dialogs (through the message dialogs and THLDBInteraction), read
// the keyboard state and change the global connection. The REST server calls HLDBGetConnectionParams with
// the silent and accept-empty flags before it listens, so that no dialog stops it.
#include "data/HLFuncsDBKind.h"

#include <atomic>
#include <string>

namespace hl {

class THLADConnection;
class THLADQuery;

// The number of the configuration last read by HLDBGetConnectionParams; -1 until one was read.
extern std::atomic<int> HLDBConfigNumber;

// The file names of the demo databases and the default file names of the databases.
inline constexpr const char* HLDBDemoAccessFileName = "hl_demo.mdb";
inline constexpr const char* HLDBDemoSQLiteFileName = "hl_demo.sqlite";
inline constexpr const char* HLDBAccessFileName = "hl.mdb";
inline constexpr const char* HLDBSQLiteFileName = "hl.sqlite";
// The Access database file name of the earlier product generation, still searched for.
inline constexpr const char* HLDBLegacyAccessFileName = "horalog.mdb";

// The parameter text of the program's database (see the file comment).
// iniFileName: the settings file (empty: HLIniFileName, else HLGetIniFileName("", false)).
// demo: the demo database of the mode; reconnect: close and clear the global connection first, then put the
// text into it and open it; showProgress: show "Verbinde mit Datenbank" while it opens; silent: no message
// about a missing or failing connection; acceptEmpty: an empty result does not open the connection dialog;
// ctrl: holding Ctrl alone opens the connection dialog; configNumber: the configuration (-1: the default one).
std::string HLDBGetConnectionParams(const std::string& iniFileName, bool demo, bool reconnect, bool showProgress,
                                    bool silent, bool acceptEmpty, bool ctrl, int configNumber = -1);

// The first existing demo database ("hl_demo.mdb", then "hl_demo.sqlite") in the folder of the reference file,
// documents + "Horalog", local application data + "Horalog", the program folder's "Database" and the folder
// of the per-user setting "databasepath" of section "setup"; empty when there is none.
std::string HLDBFindDemoDatabase(const std::string& referenceFile);

// Lets THLADConnection::ReadSettings take the configuration of a settings file from HLDBGetConnectionParams
// (not silent, accept-empty). The program's start-up calls it once.
void HLDBInstallConnectionParamsHook();

// Opens the connection (none: the global connection) with the parameter text; a given user replaces the
// text's user and password. Connection failures are shown ("Fehler beim Verbinden zur Datenbank.") and give
// false; true when the connection is open afterwards. checkKeys runs the missing-primary-key warning.
bool HLDBConnect(const std::string& params, THLADConnection* connection = nullptr, const std::string& user = "",
                 const std::string& password = "", bool checkKeys = false);
// HLDBConnect that shows no failure: its text is given back (empty when it connected or nothing is to be said), for
// a caller that shows it through HLDBShowConnectFailure once its own wait cursor is gone.
bool HLDBConnectKeepingFailure(const std::string& params, THLADConnection* connection, std::string& failure);
void HLDBShowConnectFailure(const std::string& failure);

// The kind of the connection's parameter text (none: the global connection; 255 when there is none).
THLDBKind HLDBGetDatabaseType(THLADConnection* connection = nullptr);
// The kind of the query's connection, or of the global connection when the query has none.
THLDBKind HLDBGetQueryDatabaseType(const THLADQuery& query);
// The kind of the dataset's connection; 255 when it has none.
THLDBKind HLDBGetDatasetDatabaseType(const THLADQuery& dataset);

} // namespace hl
