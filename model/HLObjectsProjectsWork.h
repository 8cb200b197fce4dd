#pragma once
// Helpers of the work-side record pairs (model/HLObjectsProjects.h), for their sources only: the writing user, the
// switches of the system settings, the one transaction of a write and its side-effect statements.
#include "core/HLDateTime.h"
#include "data/HLFuncsDBCoreTypes.h"

#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;
class TSysConfiguration;

namespace projectwork {

// The acting user, or the empty identifier when nobody is logged in.
std::string Writer(const THLUserContext& acting);
// `UseProjectAssignments` / `AssignNewWorkgroupProjectToUsers` of the settings the write acts in (the acting user's
// context's); their defaults (on / off) where it carries none.
bool UseProjectAssignments(const TSysConfiguration* settings);
bool AssignNewWorkgroupProjectToUsers(const TSysConfiguration* settings);

// Runs the work in one transaction on the connection (its own savepoint inside a running transaction): committed
// when the work answers true, rolled back when it answers false or raises (the exception passes on).
bool InTransaction(THLADConnection* connection, const std::function<bool()>& work);

// A side-effect statement of a write inside its own savepoint, so that its failure (reported through the
// database-error dialog when showErrors) leaves the rest of the write's transaction usable. True when it ran.
bool SideEffect(THLADConnection* connection, const std::string& sql, const THLDBParams& params, bool showErrors = true);

// Parameters from name/value pairs; date-times through THLDBParams::SetDateTime.
THLDBParams Params(std::initializer_list<std::pair<const char*, std::string>> texts);

} // namespace projectwork
} // namespace hl
