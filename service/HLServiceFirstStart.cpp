#include "service/HLServiceFirstStart.h"

#include "core/HLFuncsLog.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsIni.h"
#include "core/qdFuncsLog.h"
#include "core/qdFuncsText.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreStartup.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "data/schema/HLDBPatchlevel.h"

#include <cstdint>
#include <exception>
#include <filesystem>

namespace hl {

void HLServiceWriteFirstStartSettings(const std::string& iniFile) {
    IniWriteVariant(iniFile, "Connection", "Port", Variant(kHLFirstStartPort));
    IniWriteVariant(iniFile, "Connection", "LoginActive", Variant(1));
    IniWriteVariant(iniFile, "Connection", "LoginUsername", Variant(std::string(kHLFirstStartLoginName)));
    // parameters as they are, so that any HTTP client can send them
    IniWriteVariant(iniFile, "Connection", "Encoding", Variant(0));
}

bool HLServiceFirstStart(const std::string& programFolder, std::string& report) {
    report.clear();
    const std::string folder = AddTrailingBackslash(programFolder);
    const std::string ini = folder + "horasync.ini";
    std::error_code ec;
    if (std::filesystem::exists(ini, ec)) return true;

    std::string database = folder + kHLFirstStartDatabaseName;
    const bool existed = std::filesystem::exists(database, ec);
    if (!CreateSQLiteDatabase(nullptr, database, std::string(), std::string())) {
        // a file this run created but could not raise is left to nobody
        if (!existed) std::filesystem::remove(database, ec);
        report = "the database " + database + " could not be created; the reason is in " + GetLogFileName();
        return false;
    }
    try {
        const std::string params = HLDBParamsSQLite(database, std::string(), std::string(), "horasync", false);
        if (!HLDBWriteConfig(nullptr, ini, params, 0, true, false, false, "horasync")) {
            report = "the settings file " + ini + " could not be written; the reason is in " + GetLogFileName();
            std::filesystem::remove(ini, ec);
            return false;
        }
        HLServiceWriteFirstStartSettings(ini);
    } catch (const std::exception& e) {
        std::filesystem::remove(ini, ec);
        report = "the settings file " + ini + " could not be written: " + e.what();
        return false;
    }
    report =
        (existed ? "raised the database " : "created the database ") + database + " and wrote the settings file " + ini;
    return true;
}

bool HLServiceRaiseDatabase(const std::string& iniFile, std::string& report) {
    report.clear();
    const std::string params = HLDBGetConnectionParams(iniFile, false, false, false, true, true, false, -1);
    // no connection, or one that does not open: the server's start says so, as it does at every start
    if (params.empty()) return true;
    THLADConnection connection;
    connection.SetParamsText(params);
    try {
        connection.Open();
    } catch (const std::exception& e) {
        HLWriteLogLine(std::string("Schema check skipped: ") + e.what());
        return true;
    }
    if (!connection.Connected()) return true;
    // a second program raising the same database waits here and then finds the level reached
    const THLDBSchemaLock schemaLock(&connection);
    if (schemaLock.Stopped()) {
        report = "stopped as asked while waiting for another program's schema step; the database was not changed";
        return false;
    }
    const int before = HLDBStoredPatchlevel(&connection);
    if (before > HLDBProgramPatchlevel) {
        report = Format("the database is at schema level %d, above the level %d of this program: it was made or "
                        "raised by a newer version. Install that version (or a newer one) of the server; the database "
                        "was not changed",
                        static_cast<std::int64_t>(before), static_cast<std::int64_t>(HLDBProgramPatchlevel));
        return false;
    }
    const int target = HLDBTargetPatchlevel();
    if (before >= target) {
        // what a first start cut off after its last level left undone
        try {
            HLDBFinishSchema(&connection);
        } catch (const std::exception& e) {
            report = std::string("the schema's finishing steps failed: ") + e.what();
            return false;
        }
        return true;
    }
    // tables of level 0: a first start that was cut off; the run completes what it left
    const bool halfMade = before == 0 && connection.Probe("select * from users where 1 = 0");
    if (halfMade)
        HLWriteLogLine("The database holds a half-made schema at level 0 (a first start that did not finish); "
                       "the schema step completes it.");
    bool raised = false;
    try {
        raised = HLDBApplyPatchLevels(&connection, nullptr, false, nullptr, true, false);
    } catch (const std::exception& e) {
        HLWriteLogLine(std::string("Exception: ") + e.what());
    }
    const int after = HLDBStoredPatchlevel(&connection);
    if (HLDBSchemaStopRequested() && after != target) {
        report = Format("stopped as asked at schema level %d (the next start goes on from there)",
                        static_cast<std::int64_t>(after));
        return false;
    }
    if (!raised || after != target) {
        report = Format("the database could not be brought from schema level %d to %d (it stays at level %d); the "
                        "reason is in ",
                        static_cast<std::int64_t>(before), static_cast<std::int64_t>(target),
                        static_cast<std::int64_t>(after)) +
                 GetLogFileName();
        return false;
    }
    if (halfMade)
        report = Format("found a half-made schema at level 0 (a first start that did not finish) and completed it up "
                        "to level %d",
                        static_cast<std::int64_t>(target));
    else
        report = before == 0 ? Format("created the schema of the database, level by level up to level %d",
                                      static_cast<std::int64_t>(target))
                             : Format("raised the database from schema level %d to %d",
                                      static_cast<std::int64_t>(before), static_cast<std::int64_t>(target));
    return true;
}

} // namespace hl
