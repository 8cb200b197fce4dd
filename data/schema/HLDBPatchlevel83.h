#pragma once
// Upgrade level 83: primary keys for the main tables, the placeholder rows of the empty identifier, the default task
// categories of a database without any, about fifty new columns, the four link tables made anew (rows that fit
// the new form are kept), the rights derived from rights a group holds, and the rights catalogue.
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBPatchlevelOps.h"

#include <span>
#include <string_view>

namespace hl {

// The level step: returns the level's result, or true when the database is already at 83 or above.
bool HLDBPatchLevel83(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors);
// The same in the step form of the engine (level 83 knows no ignoreErrors).
bool HLDBPatchLevel83Step(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors,
                          bool ignoreErrors);

inline constexpr int HLDBPatchLevel83Steps = 31;

// --- the data of the level ---------------------------------------------------------------------------------------
// The primary keys, in the order they are added: table and key column.
struct THLDBPrimaryKeyDef {
    std::string_view Table;
    std::string_view Key;
};
std::span<const THLDBPrimaryKeyDef> HLDBPatchLevel83PrimaryKeys();
// The four link tables made anew, in order.
std::span<const THLDBTableDef> HLDBPatchLevel83LinkTables();
std::span<const THLDBDerivedRightDef> HLDBPatchLevel83DerivedRights();

} // namespace hl
