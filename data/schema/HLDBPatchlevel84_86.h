#pragma once
// Upgrade levels 84 to 86.
//   84: workgroups as an organisation unit (leaders and deputies, the default workgroup "Standard", the main
//       workgroup of users, the creating workgroup of projects and clients), `LastChangeBy_Nr` on twelve tables,
//       project plan units and project groups.
//   85: quotes, quote items and payment reminders of invoices with the columns invoices, invoice items and the
//       system row need for them, and the default document folders.
//   86: wider text columns, the telephony columns and the call log `ctilog` (made anew; the rows of an older call
//       log are carried over where their columns fit the new form), and the visibility rights that complete the
//       visibility rights a user group holds.
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBPatchlevel83.h"
#include "data/schema/HLDBPatchlevelOps.h"

#include <span>
#include <string_view>

namespace hl {

// The level steps: each returns its level's result, or true when the database did not need the level.
bool HLDBPatchLevel84(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors);
bool HLDBPatchLevel85(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors);
bool HLDBPatchLevel86(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors);

inline constexpr int HLDBPatchLevel84Steps = 12;
inline constexpr int HLDBPatchLevel85Steps = 11;
inline constexpr int HLDBPatchLevel86Steps = 11;

// The default workgroup every user, project and client without one is given at level 84.
inline constexpr std::string_view HLDBDefaultWorkgroupNr = "{6854596C-2562-4AA2-8963-009806F8CA5E}";
inline constexpr std::string_view HLDBDefaultWorkgroupName = "Standard";

// --- the data of the levels ----------------------------------------------------------------------------------------
// The tables each level creates, in the order of creation.
std::span<const THLDBTableDef> HLDBPatchLevel84Tables(); // projectplanunits, projectgroups, projectgroupprojects
std::span<const THLDBTableDef> HLDBPatchLevel85Tables(); // quotes, quoteitems, invoicereminders
const THLDBTableDef& HLDBPatchLevel86CtilogTable();
// The rights level 86 derives from rights a group holds (one line per right given).
std::span<const THLDBDerivedRightDef> HLDBPatchLevel86DerivedRights();

} // namespace hl
