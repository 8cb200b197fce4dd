#include "data/schema/HLDBOpenFixups.h"

#include "data/HLFuncsDBCoreConnection.h"
#include "data/schema/HLDBListIndexes.h"
#include "data/schema/HLDBPatchlevelOps.h"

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

// Installed at program start (main thread).
THLDBWorktimeOpenFixupFunc gWorktimeOpenFixup;

bool AddWorktimeDefaults(THLADConnection& connection, THLDBLogList& errors) {
    if (!gWorktimeOpenFixup || !connection.FieldExists("holidays", "holiday_nr")) return true;
    return gWorktimeOpenFixup(connection, errors);
}

constexpr THLDBOpenFixup kOpenFixups[] = {
    {"vacation request check columns", AddVacationRequestCheckColumns},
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
