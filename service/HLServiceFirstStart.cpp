#include "service/HLServiceFirstStart.h"

#include "core/qdFuncsIni.h"
#include "core/qdFuncsLog.h"
#include "core/qdFuncsText.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/schema/HLDBCreateDatabase.h"

#include <exception>
#include <filesystem>

namespace hl {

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
        IniWriteVariant(ini, "Connection", "Port", Variant(kHLFirstStartPort));
        IniWriteVariant(ini, "Connection", "LoginActive", Variant(1));
        IniWriteVariant(ini, "Connection", "LoginUsername", Variant(std::string(kHLFirstStartLoginName)));
        // parameters as they are, so that any HTTP client can send them
        IniWriteVariant(ini, "Connection", "Encoding", Variant(0));
    } catch (const std::exception& e) {
        std::filesystem::remove(ini, ec);
        report = "the settings file " + ini + " could not be written: " + e.what();
        return false;
    }
    report =
        (existed ? "raised the database " : "created the database ") + database + " and wrote the settings file " + ini;
    return true;
}

} // namespace hl
