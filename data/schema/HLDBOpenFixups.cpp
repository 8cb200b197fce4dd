#include "data/schema/HLDBOpenFixups.h"

#include "data/HLFuncsDBCoreConnection.h"
#include "data/schema/HLDBListIndexes.h"
#include "data/schema/HLDBPatchlevelOps.h"
#include "data/schema/HLDBSchemaBaseData.h"

#include <exception>
#include <string>
#include <utility>

namespace hl {

namespace {

// Who checked a vacation request and when (written by CheckVacationRequest); nullable. Add leaves a column that is
// there as it is.
constexpr THLDBAddColumnDef kVacationRequestCheckColumns[] = {
    {"vacationrequests", "checkedby_nr", THLDBColumnRole::crGUID, 0, {}},
    {"vacationrequests", "date_checked", THLDBColumnRole::crDateTime, 0, {}},
};

bool AddVacationRequestCheckColumns(THLADConnection& connection, THLDBLogList& errors) {
    if (!connection.FieldExists("vacationrequests", "vacationrequest_nr")) return true;
    THLDBPatchLevelResult result(HLDBTargetPatchlevel(), false);
    const THLDBPatchLevelOps ops(&connection, errors, result);
    bool ok = true;
    for (const THLDBAddColumnDef& column : kVacationRequestCheckColumns) ok = ops.Add(column, false, false) && ok;
    return ok;
}

// The project types a workgroup sees, beside its projects (workgroupprojects) and in the same form: written by
// the assignments of project types to workgroups and read by the workgroup list. Made once the workgroups' project
// links exist; a table that is there is kept as it is.
constexpr THLDBColumnDef kWorkgroupprojecttypesColumns[] = {
    schemadata::Key("workgroupprojecttype_nr"),
    schemadata::Col("workgroup_nr", THLDBColumnRole::crGUID),
    schemadata::Col("projecttype_nr", THLDBColumnRole::crGUID),
    schemadata::Col("creator_nr", THLDBColumnRole::crGUID),
    schemadata::Col("date_created", THLDBColumnRole::crDateTime),
    schemadata::Col("storniert", THLDBColumnRole::crDateTime),
    schemadata::Col("lastchange", THLDBColumnRole::crDateTime),
};
constexpr std::string_view kWorkgroupprojecttypesIndexes[] = {"workgroup_nr", "projecttype_nr"};
constexpr THLDBTableDef kWorkgroupprojecttypes{
    "workgroupprojecttypes", kWorkgroupprojecttypesColumns, kWorkgroupprojecttypesIndexes, {}, false};

bool CreateWorkgroupProjecttypes(THLADConnection& connection, THLDBLogList& errors) {
    if (!connection.FieldExists("workgroupprojects", "workgroupproject_nr") ||
        connection.FieldExists("workgroupprojecttypes", "workgroupprojecttype_nr"))
        return true;
    THLDBPatchLevelResult result(HLDBTargetPatchlevel(), false);
    const THLDBPatchLevelOps ops(&connection, errors, result);
    if (!ops.CreateTable(kWorkgroupprojecttypes, false)) return false;
    bool ok = true;
    for (const std::string& index : HLDBCreateIndexesSQL(kWorkgroupprojecttypes)) ok = ops.Listed(index) && ok;
    return ok;
}

// Installed at program start (main thread).
THLDBWorktimeOpenFixupFunc gWorktimeOpenFixup;

bool AddWorktimeDefaults(THLADConnection& connection, THLDBLogList& errors) {
    if (!gWorktimeOpenFixup || !connection.FieldExists("holidays", "holiday_nr")) return true;
    return gWorktimeOpenFixup(connection, errors);
}

constexpr THLDBOpenFixup kOpenFixups[] = {
    {"vacation request check columns", AddVacationRequestCheckColumns},
    {"workgroup project types", CreateWorkgroupProjecttypes},
    {"list indexes", HLDBCreateListIndexes},
    {"work-time default additions", AddWorktimeDefaults},
};

} // namespace

void HLDBSetWorktimeOpenFixup(THLDBWorktimeOpenFixupFunc func) {
    gWorktimeOpenFixup = std::move(func);
}

std::span<const THLDBOpenFixup> HLDBOpenFixups() {
    return kOpenFixups;
}

bool HLDBApplyOpenFixups(THLADConnection& connection, THLDBLogList& errors) {
    bool ok = true;
    for (const THLDBOpenFixup& fixup : kOpenFixups) {
        bool held = false;
        try {
            held = fixup.Apply(connection, errors);
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
        if (!held) errors.push_back("Database fix-up failed: " + std::string(fixup.Name));
        ok = ok && held;
    }
    return ok;
}

} // namespace hl
