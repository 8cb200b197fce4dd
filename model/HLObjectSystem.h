#pragma once
// The system record: what a REST client learns about the server and its database (identifiers, schema levels,
// program version, database kind, time zone), the module switches and the options that mobile clients apply. It is
// computed on every read from the one row of the system table, the system settings and the running program, and it
// is never written back.
//
// Reading it reloads the process-wide system settings from the database; the reload takes the settings' lock
// exclusively and the read copies the values under the same lock, so no thread sees a half-reloaded state.
#include "core/HLDateTime.h"
#include "model/HLObject.h"

#include <cstdint>
#include <string>

namespace hl {

class THLADConnection;

// The schema level this program works with, and the level of the REST interface it serves.
inline constexpr int HLSystemPatchlevelApplication = 93;
inline constexpr int HLSystemRESTAPILevel = 12;

struct THLSystemData {
    std::string system_nr;
    std::string database_nr;
    std::int32_t patchleveldb = 0;
    std::int32_t patchlevelapplication = 0;
    std::int32_t currentusercount = 0;
    std::string version;
    std::int32_t databasetype = 0;
    std::string databasename;
    bool isdemodb = false;
    std::int32_t dblanguageid = 0;
    bool messagingactive = false;
    std::int32_t messaginginterval = 0;
    std::string globalusersettings;
    std::int32_t invoice_next_number = 0;
    float timezonebias = 0;
    std::string timezonename;
    TDateTime currentservertime = 0;
    std::int32_t RESTAPILevel = 0;
    bool hlapienabled = false;
    std::int32_t workgroupmode = 0;
    std::string pricetable_id_nr;
    bool ModuleActiveClients = false;
    bool ModuleActiveTodo = false;
    bool ModuleActiveDMS = false;
    bool ModuleActiveProjectItems = false;
    bool ModuleActivePricetables = false;
    bool ModuleActiveWorkgroups = false;
    bool ModuleActiveHistory = false;
    bool ModuleActiveNotes = false;
    bool ModuleActiveReminders = false;
    bool ModuleActiveBookingArchive = false;
    std::int32_t SyncClients = 0;
    std::int32_t SyncProjects = 0;
    std::int32_t SyncTodos = 0;
    std::int32_t SyncTimes = 0;
    std::int32_t UseUserrights = 0;
    std::int32_t UseDeleteCode = 0;
    std::int32_t UseClients = 0;
    std::int32_t UseSubProjects = 0;
    std::int32_t UseTodos = 0;
    std::int32_t UsePhotoUpload = 0;
    std::int32_t PhotoUploadImageResolution = 0;
    std::int32_t TimeFormat = 0;
    std::int32_t UseLocation = 0;
    std::int32_t AllowTimestampAdd = 0;
    std::int32_t AllowTimestampEdit = 0;
    bool UseProjectassignments = false;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
};

// A new object holds -1 in the sync counts and the booking ranges (unrestricted) and 0 elsewhere; Clear zero-fills.
class THLObjectSystem : public THLRecordObject<THLSystemData> {
public:
    explicit THLObjectSystem(THLADConnection* connection = nullptr);
    std::string Objectname() const override { return "system"; }
};

class THLObjectSystemDB : public THLObjectSystem {
public:
    using THLObjectSystem::THLObjectSystem;
    // The identifier is ignored (there is one system row): 0 when the row was read, 5 when the system table has no
    // row or its query does not open. Runs on `adc` (none: the global connection).
    int ReadFromDB(const std::string& uuid) override;
};

// Registers the object "system".
void HLRegisterSystemObject();

} // namespace hl
