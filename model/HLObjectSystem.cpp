/*
 * Builds a snapshot of the server, its database and its option switches by merging three sources:
 * the system row, the system settings and the running program. ReadFromDB opens the row first and
 * then uses that row's connection to reload the settings and count the users. CopySettings comes
 * last, under a shared lock, because one of its values depends on the user count. The field table
 * lists the members that the generic record code works on, and the registration at the end makes
 * the object available under its name.
 */
#include "model/HLObjectSystem.h"

#include "core/datefuncZone.h"
#include "core/qdFuncsVersion.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreHandler.h"
#include "data/HLFuncsDBCoreStartup.h"
#include "model/HLObjectDB.h"
#include "model/HLRowValues.h"

#include <memory>
#include <mutex>
#include <shared_mutex>

namespace hl {

namespace {

using rowvalues::IntegerOf;
using rowvalues::TextOf;

using S = THLSystemData;
const THLFieldDef kSystemFields[] = {
    HL_FIELD(S, system_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(S, database_nr),
    HL_FIELD(S, patchleveldb),
    HL_FIELD(S, patchlevelapplication),
    HL_FIELD(S, currentusercount),
    HL_FIELD(S, version),
    HL_FIELD(S, databasetype),
    HL_FIELD(S, databasename),
    HL_FIELD(S, isdemodb),
    HL_FIELD(S, dblanguageid),
    HL_FIELD(S, messagingactive),
    HL_FIELD(S, messaginginterval),
    HL_FIELD(S, globalusersettings),
    HL_FIELD(S, invoice_next_number),
    HL_FIELD(S, timezonebias),
    HL_FIELD(S, timezonename),
    HL_DATETIME(S, currentservertime),
    HL_FIELD(S, RESTAPILevel),
    HL_FIELD(S, hlapienabled),
    HL_FIELD(S, workgroupmode),
    HL_FIELD(S, pricetable_id_nr),
    HL_FIELD(S, ModuleActiveClients),
    HL_FIELD(S, ModuleActiveTodo),
    HL_FIELD(S, ModuleActiveDMS),
    HL_FIELD(S, ModuleActiveProjectItems),
    HL_FIELD(S, ModuleActivePricetables),
    HL_FIELD(S, ModuleActiveWorkgroups),
    HL_FIELD(S, ModuleActiveHistory),
    HL_FIELD(S, ModuleActiveNotes),
    HL_FIELD(S, ModuleActiveReminders),
    HL_FIELD(S, ModuleActiveBookingArchive),
    HL_FIELD(S, SyncClients),
    HL_FIELD(S, SyncProjects),
    HL_FIELD(S, SyncTodos),
    HL_FIELD(S, SyncTimes),
    HL_FIELD(S, UseUserrights),
    HL_FIELD(S, UseDeleteCode),
    HL_FIELD(S, UseClients),
    HL_FIELD(S, UseSubProjects),
    HL_FIELD(S, UseTodos),
    HL_FIELD(S, UsePhotoUpload),
    HL_FIELD(S, PhotoUploadImageResolution),
    HL_FIELD(S, TimeFormat),
    HL_FIELD(S, UseLocation),
    HL_FIELD(S, AllowTimestampAdd),
    HL_FIELD(S, AllowTimestampEdit),
    HL_FIELD(S, UseProjectassignments),
    HL_DATETIME(S, _lastread),
};

// The kinds this record names: 0 to 6; any other driver -1.
int DatabaseTypeNumber(THLDBKind kind) {
    // Relies on the declaration order of THLDBKind: a kind added after hldbPostgreSQL is reported
    // as -1, while one inserted before it would shift the numbers that clients receive.
    return kind <= hldbPostgreSQL ? static_cast<int>(kind) : -1;
}

// A booking range in days, -1 when it is not restricted.
int RangeDays(bool active, unsigned days) {
    // Zero days is a real limit and differs from no limit: (true, 0) gives 0, (false, 14) gives
    // -1.
    return active ? static_cast<int>(days) : -1;
}

// The values that come from the system settings; the caller holds the settings' lock.
void CopySettings(const TSysConfiguration& cfg, THLSystemData& d) {
    d.pricetable_id_nr = cfg.pricetable_id_nr;
    d.ModuleActiveClients = cfg.ModuleActiveClients;
    d.ModuleActiveTodo = cfg.ModuleActiveTodo;
    d.ModuleActiveDMS = cfg.ModuleActiveDMS;
    d.ModuleActiveProjectItems = cfg.ModuleActiveProjectItems;
    d.ModuleActivePricetables = cfg.ModuleActivePricetables;
    d.ModuleActiveWorkgroups = cfg.ModuleActiveWorkgroups;
    d.ModuleActiveHistory = cfg.ModuleActiveHistory;
    d.ModuleActiveNotes = cfg.ModuleActiveNotes;
    d.ModuleActiveReminders = cfg.ModuleActiveReminders;
    d.ModuleActiveBookingArchive = cfg.ModuleActiveBookingArchive;
    d.SyncClients = cfg.AndroidSyncClients;
    d.SyncProjects = cfg.AndroidSyncProjects;
    d.SyncTodos = cfg.AndroidSyncTodos;
    d.SyncTimes = cfg.AndroidSyncTimes;
    d.UseUserrights = cfg.AndroidUseUserrights;
    d.UseDeleteCode = cfg.AndroidUseDeleteCode;
    d.UseClients = cfg.AndroidUseClients;
    d.UseSubProjects = cfg.AndroidUseSubProjects;
    d.UseTodos = cfg.AndroidUseTodos;
    d.UsePhotoUpload = cfg.AndroidUsePhotoUpload;
    d.PhotoUploadImageResolution = cfg.AndroidPhotoUploadImageResolution;
    d.TimeFormat = cfg.AndroidTimeFormat;
    d.UseLocation = cfg.AndroidUseLocation;
    d.AllowTimestampAdd = RangeDays(cfg.ManualEntryRangeActive, cfg.ManualEntryRange);
    d.AllowTimestampEdit = RangeDays(cfg.EditTimesRangeActive, cfg.EditTimesRange);
    // Needs currentusercount to be filled already. With exactly one counted user the result is
    // true whatever the setting says; with two or more, or none, the setting decides.
    d.UseProjectassignments = d.currentusercount == 1 || cfg.UseProjectAssignments;
}

} // namespace

const THLRecordType& THLSystemData::TypeInfo() {
    // Built on the first call and shared afterwards; initialisation of a local static is
    // thread-safe in C++.
    static const THLRecordType type = HLMakeRecordType<THLSystemData>("THLSystemData", kSystemFields);
    return type;
}

THLObjectSystem::THLObjectSystem(THLADConnection* connection) : THLRecordObject(connection) {
    fields.SyncClients = fields.SyncProjects = fields.SyncTodos = fields.SyncTimes = -1;
    fields.AllowTimestampAdd = fields.AllowTimestampEdit = -1;
}

int THLObjectSystemDB::ReadFromDB(const std::string& /*uuid*/) {
    // Resetting before the query means that a return of 5 leaves no values from an earlier read in
    // the record.
    DataTypeInfo().Reset(DataFields());
    THLSystemData& d = fields;
    THLDBQueryPtr row = HLDBOpenSqlNewConnection("select * from {id system}", true, HLDBConnectionOrMain(adc));
    if (!row || !row->Active() || row->IsEmpty()) return 5;
    row->First();
    // The connection is taken from the open row, so `row` has to stay alive until the last
    // statement that uses `c`.
    THLADConnection* c = row->Connection();

    // The settings of this database, reloaded into the process-wide object (a private one when the program has
    // none); its values are copied under its lock below.
    std::unique_ptr<TSysConfiguration> own;
    TSysConfiguration* cfg = SysConfiguration;
    if (!cfg) {
        own = std::make_unique<TSysConfiguration>();
        cfg = own.get();
    }
    // Must run before the shared lock below is taken: the reload locks the same settings
    // exclusively, so calling it with the shared lock held would block the thread on itself.
    cfg->ReadConfig(true, c);

    d.databasetype = DatabaseTypeNumber(HLDBGetDatabaseType(nullptr));
    d.patchlevelapplication = HLSystemPatchlevelApplication;
    d.system_nr = TextOf(*row, "system_nr");
    d.database_nr = TextOf(*row, "database_nr");
    // Only a stored 1 counts as true; any other number, such as 2, gives false.
    d.isdemodb = IntegerOf(*row, "isdemodb") == 1;
    d.messagingactive = IntegerOf(*row, "messagingactive") == 1;
    d.messaginginterval = IntegerOf(*row, "messaginginterval");
    d.invoice_next_number = IntegerOf(*row, "invoice_next_number");
    d.patchleveldb = IntegerOf(*row, "patchlevel");
    d.workgroupmode = IntegerOf(*row, "workgroupmode");

    THLDBParams admin;
    admin.Add("admin", Variant(std::string("HLADMIN")));
    // In SQL a comparison with NULL is not true, so `shortcut <> :admin` alone would drop users
    // without a shortcut; the `IS null` branch keeps them in the count. Rows with `storniert` set
    // are left out.
    d.currentusercount = HLDBOpenSQLFieldValue(c,
                                               "select count(*) as anzahl from users where (shortcut <> :admin OR "
                                               "shortcut IS null) and storniert is null",
                                               admin, "anzahl", 0, true);

    d.version = GetFileVersionString(std::string(), false, false);
    d.timezonebias = static_cast<float>(GetDaylightUTCOffsetHours());
    d.timezonename = GetLocalTimeZoneName();
    // This time is UTC, whereas `_lastread` below is local time, so the two cannot be compared
    // directly.
    d.currentservertime = NowUTC();
    d.RESTAPILevel = HLSystemRESTAPILevel;
    d.dblanguageid = IntegerOf(*row, "dblanguageid");
    d.databasename = TextOf(*row, "databasename");
    {
        // Held only while the values are copied, which keeps queries and other slow work out of
        // the locked section.
        std::shared_lock lock(cfg->Guard());
        CopySettings(*cfg, d);
    }
    d._lastread = Now();
    return 0;
}

void HLRegisterSystemObject() {
    // The factory creates the ReadFromDB-capable class, a new object owned by the caller on each
    // call.
    HLRegisterObject("system",
                     [](THLADConnection* connection) { return std::make_unique<THLObjectSystemDB>(connection); });
}

} // namespace hl
