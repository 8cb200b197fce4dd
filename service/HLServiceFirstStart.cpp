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

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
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

namespace {

// The name a first start makes its database under until the schema is complete; only then it gets its own name, so
// that a start killed on the way leaves no database under that name.
std::string MakingName(const std::string& database) {
    return database + ".making";
}

// Removes what a killed first start left under the making name (the file and SQLite's journal files).
void RemoveLeftOver(const std::string& making) {
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) std::filesystem::remove(making + suffix, ec);
}

// The database made under the making name and given its own name once it is at the program's level. A first start
// of another program in the same folder waits for this one (a lock on the file being made). False when it could
// not be made; the reason is in the log.
bool MakeDatabase(const std::string& database) {
    const std::string making = MakingName(database);
    for (;;) {
        const int fd = ::open(making.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            HLWriteLogLine("The database file " + making + " could not be opened: " + std::strerror(errno));
            return false;
        }
        // held until the file has its own name: closing the descriptor earlier would also drop SQLite's own locks
        // of the file in this process
        if (::flock(fd, LOCK_EX) != 0) {
            ::close(fd);
            return false;
        }
        std::error_code ec;
        struct stat held {};
        struct stat named {};
        const bool same = ::fstat(fd, &held) == 0 && ::stat(making.c_str(), &named) == 0 &&
                          held.st_dev == named.st_dev && held.st_ino == named.st_ino;
        if (!same || std::filesystem::exists(database, ec)) {
            // another first start finished (and renamed the file) while this one waited
            ::close(fd);
            if (std::filesystem::exists(database, ec)) return true;
            continue;
        }
        // a file left by a start that was killed begins again from nothing
        RemoveLeftOver(making);
        bool made = ::ftruncate(fd, 0) == 0 && CreateSQLiteDatabase(nullptr, making, std::string(), std::string());
        if (made) {
            made = ::fsync(fd) == 0 && ::rename(making.c_str(), database.c_str()) == 0;
            if (!made) HLWriteLogLine("The database file " + making + " could not be renamed: " + std::strerror(errno));
            const int folder = ::open(std::filesystem::path(database).parent_path().c_str(), O_RDONLY | O_CLOEXEC);
            if (folder >= 0) {
                ::fsync(folder);
                ::close(folder);
            }
        }
        if (!made) {
            RemoveLeftOver(making);
            std::filesystem::remove(making, ec);
        }
        ::close(fd);
        return made;
    }
}

// The settings file's name while a first start writes it: the file gets its own name only when it is whole, so that
// a start killed on the way leaves nothing the next start would take.
std::string WritingName(const std::string& ini) {
    return ini + ".making";
}

// Whether the settings file names a database: one without (a first start cut off while writing it, by an older
// version) is an unfinished first start.
bool HasConnection(const std::string& ini) {
    return !HLDBGetConnectionParams(ini, false, false, false, true, true, false, -1).empty();
}

// The file's content and its folder's entry on the disk.
bool Synced(const std::string& file) {
    bool synced = true;
    for (const std::string& path : {file, std::filesystem::path(file).parent_path().string()}) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        synced = ::fsync(fd) == 0 && synced;
        ::close(fd);
    }
    return synced;
}

// The whole settings file of a first start, written under its writing name and then renamed into place. The keys an
// unfinished file holds already stay as they are. False when it could not be written; the reason is in report.
bool WriteSettingsFile(const std::string& ini, const std::string& database, bool unfinished, std::string& report) {
    const std::string writing = WritingName(ini);
    std::error_code ec;
    std::filesystem::remove(writing, ec);
    try {
        if (unfinished) std::filesystem::copy_file(ini, writing, std::filesystem::copy_options::overwrite_existing);
        std::string file = database;
        const std::string params = HLDBParamsSQLite(file, std::string(), std::string(), "horasync", false);
        if (!HLDBWriteConfig(nullptr, writing, params, 0, true, false, false, "horasync")) {
            report = "the settings file " + ini + " could not be written; the reason is in " + GetLogFileName();
            std::filesystem::remove(writing, ec);
            return false;
        }
        HLServiceWriteFirstStartSettings(writing);
        // the server's settings that an unfinished file holds already stay (it stays in place until the rename)
        const std::string missing = "\x01";
        for (const char* key : {"Port", "LoginActive", "LoginUsername", "Encoding"}) {
            const std::string value =
                unfinished ? IniReadVariant(ini, "Connection", key, Variant(missing)).AsString() : missing;
            if (value != missing) IniWriteVariant(writing, "Connection", key, Variant(value));
        }
        if (!Synced(writing) || ::rename(writing.c_str(), ini.c_str()) != 0 || !Synced(ini)) {
            report = "the settings file " + ini + " could not be put in place: " + std::strerror(errno);
            std::filesystem::remove(writing, ec);
            return false;
        }
    } catch (const std::exception& e) {
        std::filesystem::remove(writing, ec);
        report = "the settings file " + ini + " could not be written: " + e.what();
        return false;
    }
    return true;
}

} // namespace

bool HLServiceFirstStart(const std::string& programFolder, std::string& report) {
    report.clear();
    const std::string folder = AddTrailingBackslash(programFolder);
    const std::string ini = folder + "horasync.ini";
    std::error_code ec;
    const bool unfinished = std::filesystem::exists(ini, ec);
    if (unfinished && HasConnection(ini)) return true;

    const std::string database = folder + kHLFirstStartDatabaseName;
    // a database already there (a first start that ended before it wrote the settings file, one of an older version,
    // or one put there) is taken: the schema step that follows raises it without a question, as it raises the
    // database of a database server
    const bool existed = std::filesystem::exists(database, ec);
    if (!existed && !MakeDatabase(database)) {
        report = "the database " + database + " could not be created; the reason is in " + GetLogFileName();
        return false;
    }
    if (!WriteSettingsFile(ini, database, unfinished, report)) return false;
    report = std::string(existed ? "took the database " : "created the database ") + database +
             (unfinished ? " and completed the settings file " : " and wrote the settings file ") + ini;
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
        // nothing is changed, unless a first start cut off after its last level left the schema unfinished
        try {
            HLDBFinishSchemaWhereUnfinished(&connection);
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
