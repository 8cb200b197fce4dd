#include "funcs/HLFuncsProgramStartup.h"

#include "core/HLClock.h"
#include "core/HLFuncsLog.h"
#include "core/HLFuncsUserParams.h"
#include "data/HLConfigGlobal.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsManualURLs.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

namespace hl {

namespace {

struct TReader {
    std::string Table, Column;
    std::function<void(THLADConnection&)> Read;
};

std::mutex gReadersLock;

// The change stamp of the system row whose settings were read last (its column "lastchange"; -1: none read).
std::mutex gStampLock;
TDateTime gReadStamp = -1;

TDateTime SystemRowStamp(THLADConnection& connection) {
    THLDBQueryPtr q = HLDBOpenSql(&connection, HLDBSystemValueSQL("lastchange", true), THLDBParams(), false);
    if (!q || q->IsEmpty()) return 0;
    q->First();
    const THLDBField& stamp = q->Fields(0);
    return stamp.IsNull() ? 0 : stamp.AsDateTime();
}

bool LoadSystemSettings(THLADConnection& connection) {
    std::lock_guard lock(gStampLock);
    if (!HLConfigLoadSystemSettings(connection)) return false;
    try {
        gReadStamp = SystemRowStamp(connection);
    } catch (const std::exception&) {
        gReadStamp = -1;
    }
    return true;
}

// When HLProgramSettingsCurrentWithinInterval compares the stamp next (milliseconds of the program's clock; 0: at
// once).
std::atomic<std::int64_t> gStampCheckDue{0};

std::int64_t ClockMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::NowPoint().time_since_epoch()).count();
}

std::vector<TReader>& Readers() {
    static std::vector<TReader> readers;
    return readers;
}

// The reader when its table exists (a database below the schema has none); a failure is logged.
void ReadIfThere(THLADConnection& connection, const std::string& table, const std::string& column,
                 const std::function<void(THLADConnection&)>& read) {
    try {
        if (!connection.FieldExists(table, column)) return;
        read(connection);
    } catch (const std::exception& e) {
        HLWriteLogLine("Reading " + table + " after connecting failed: " + e.what());
    }
}

} // namespace

THLStartupInputs HLProgramStartupInputs(THLStartupInputs inputs) {
    inputs.ManualURL = [] { return HLGetManualURL(); };
    return inputs;
}

void HLInitProgramStartupState(THLStartupInputs inputs) {
    HLInitStartupState(HLProgramStartupInputs(std::move(inputs)));
    HLInstallPerUserStores();
    HLConfigInitialize();
    HLCreateLookupCaches();
    HLDBSetMainConnectedHook(&HLProgramDatabaseOpened);
}

void HLProgramDatabaseOpened(THLADConnection& connection) {
    if (!LoadSystemSettings(connection)) return;
    ReadIfThere(connection, "projectstates", "projectstate_id",
                [](THLADConnection& c) { HLLoadProjectstateCache(&c); });
    ReadIfThere(connection, "taskstates", "taskstate_id", [](THLADConnection& c) { HLLoadTaskstateCache(&c); });
    ReadIfThere(connection, "activities", "activity_nr", [](THLADConnection& c) { HLLoadActivityCache(&c); });
    ReadIfThere(connection, "workgroups", "workgroup_nr", [](THLADConnection& c) { HLLoadWorkgroupCache(&c); });
    std::vector<TReader> readers;
    {
        std::lock_guard lock(gReadersLock);
        readers = Readers();
    }
    for (const TReader& reader : readers) ReadIfThere(connection, reader.Table, reader.Column, reader.Read);
}

bool HLProgramSettingsCurrent(THLADConnection& connection) {
    TDateTime stamp = 0;
    try {
        stamp = SystemRowStamp(connection);
    } catch (const std::exception&) {
        return false;
    }
    {
        std::lock_guard lock(gStampLock);
        if (stamp == gReadStamp) return false;
    }
    return LoadSystemSettings(connection);
}

bool HLProgramSettingsCurrentWithinInterval(THLADConnection& connection) {
    // a writer's notice (PostgreSQL) makes the comparison due at once
    try {
        if (connection.SettingsNoticed()) HLProgramSettingsMayHaveChanged();
    } catch (const std::exception&) {
        // the interval stays the rule where the session cannot listen
    }
    const std::int64_t now = ClockMilliseconds();
    std::int64_t due = gStampCheckDue.load(std::memory_order_relaxed);
    // a clock set back by more than an interval makes the check due as well
    if (now < due && due - now <= kHLSettingsCheckInterval.count()) return false;
    // one request compares the stamp; the others that find it due at the same moment go on without it
    if (!gStampCheckDue.compare_exchange_strong(due, now + kHLSettingsCheckInterval.count(), std::memory_order_relaxed))
        return false;
    return HLProgramSettingsCurrent(connection);
}

void HLProgramSettingsMayHaveChanged() {
    gStampCheckDue.store(0, std::memory_order_relaxed);
}

bool HLProgramUserLoggedIn(const std::string& userNr, THLADConnection& connection) {
    if (!Configuration || userNr.empty() || !connection.Connected()) return false;
    // The windows keep their parameters in his store once his own were read; until then (and when they could not
    // be read) nobody is logged in for them, so that the defaults never replace what he stored.
    SetHLUserParamUserNumberSource({});
    try {
        // the switches that need a right follow his rights, read as his login reads them
        THLUserContext user;
        HLLoadUserContext(user, userNr, connection); // no row: no rights
        user.Settings = SysConfiguration;
        const auto holds = [&user](const std::string& right) { return HLUserHasRightByRules(user, right); };
        if (!Configuration->ReadConfig(userNr, &connection, holds)) return false;
    } catch (const std::exception& e) {
        HLWriteLogLine("The settings of the user could not be read: " + std::string(e.what()));
        return false;
    }
    SetHLUserParamUserNumberSource([userNr] { return userNr; });
    return true;
}

void HLAddDatabaseOpenedReader(std::string table, std::string column, std::function<void(THLADConnection&)> reader) {
    std::lock_guard lock(gReadersLock);
    for (const TReader& known : Readers())
        if (known.Table == table) return;
    Readers().push_back({std::move(table), std::move(column), std::move(reader)});
}

} // namespace hl
