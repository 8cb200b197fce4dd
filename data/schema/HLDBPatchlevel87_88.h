#pragma once
// Upgrade levels 87 and 88.
//   87: task users, note categories and the link of notes to any record, counters and order of tasks, user title,
//       photo and nickname, currencies, main contacts, user-defined fields 1 to 10 of projects, invoices, quotes
//       and contacts, the deletion stamp `storniertvon_nr` on seventeen tables, project and task states with their
//       default rows, the default note categories, and the contact rights derived from the client rights.
//   88: templates, wider e-mail and right names, the telephony search number of contacts, the main contacts of
//       clients filled in, the user-field definitions moved from the system row into their own table, price tables
//       with price groups, rates and day factors and their defaults, activities, user-defined fields 1 to 5 of
//       project items and tasks, invoice and quote types, approval of project items, booking archives, and the
//       rights derived from the project rights.
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBPatchlevel83.h"
#include "data/schema/HLDBPatchlevelOps.h"

#include <functional>
#include <span>
#include <string_view>

namespace hl {

// The level steps: each returns its level's result, or true when the database did not need the level.
bool HLDBPatchLevel87(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors);
bool HLDBPatchLevel88(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors);

inline constexpr int HLDBPatchLevel87Steps = 32;
inline constexpr int HLDBPatchLevel88Steps = 35;

// The price group that users and user-project assignments without one get at level 88.
inline constexpr std::string_view HLDBDefaultPricegroupNr = "{09A384F6-B273-4D18-A575-C65984B09EB3}";

// --- what the higher layers add -------------------------------------------------------------------------------
// The telephony search numbers of the contacts (`cti_phone` from phone1, phone2 and mobile), written by the
// contact layer; level 88 calls it once the column exists. Without it the column stays empty until the contacts
// are written again.
using THLDBFillContactSearchNumbersFunc = std::function<bool(THLADConnection* connection)>;
void HLDBSetFillContactSearchNumbers(THLDBFillContactSearchNumbersFunc func);
// The default price groups and price tables with their rates and day factors, written by the price layer; level
// 88 calls it after creating the price tables. Without it only the placeholder rows of the empty identifier are
// written.
using THLDBDefaultPricegroupsFunc = std::function<bool(THLADConnection* connection)>;
void HLDBSetDefaultPricegroups(THLDBDefaultPricegroupsFunc func);

// --- the data of the levels ----------------------------------------------------------------------------------------
// The tables each level creates, in the order of creation.
std::span<const THLDBTableDef> HLDBPatchLevel87Tables(); // todousers, notecategory, projectstates, taskstates
// userfields, pricetables, pricegrouprates, pricegroups, pricegroupusers, pricetabledays, activities,
// bookingarchives
std::span<const THLDBTableDef> HLDBPatchLevel88Tables();
// The rights each level derives from rights a group holds (one line per right given).
std::span<const THLDBDerivedRightDef> HLDBPatchLevel87DerivedRights();
std::span<const THLDBDerivedRightDef> HLDBPatchLevel88DerivedRights();
// The system columns that held the user-field definitions before level 88, in the order they are moved; each is
// also the key of its definitions (the text after the first "_" names the table, clients when there is none).
std::span<const std::string_view> HLDBPatchLevel88UserfieldColumns();

} // namespace hl
