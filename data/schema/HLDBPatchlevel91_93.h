#pragma once
// Upgrade levels 91 to 93, the tables of the work-time model and of stamp cards and card readers.
//
// Level 91: the work-time tables (employments, company sites, departments, workplaces, clock stamps and their
//           change log, daily and monthly totals, overtime and vacation accounts and requests, absences and
//           absence types, holiday calendars, holidays and holiday templates, week and day work models, overtime
//           and break-time rules) with their placeholder rows, a few invoicing and user columns, and the default
//           master data of the work-time model (written by the work-time layer through HLDBWorktimeDefaultsHook).
// Level 92: the users' access mode, and the work-time defaults once more.
// Level 93: half-day and second-supervisor columns of the vacation data, the card number of users, and the tables
//           of stamp cards and card readers.
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBSchemaBase.h"

#include <span>
#include <string_view>

namespace hl {

inline constexpr int HLDBPatchLevel91Steps = 9;
inline constexpr int HLDBPatchLevel92Steps = 3;
inline constexpr int HLDBPatchLevel93Steps = 5;

// The level steps: each returns its level's result, or true when the level is not due.
bool HLDBPatchLevel91(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors);
bool HLDBPatchLevel92(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors);
bool HLDBPatchLevel93(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors);

// The absence type whose category level 93 sets back to 0.
inline constexpr std::string_view HLDBPatchLevel93AbsenceTypeNr = "{1F9C83B6-EFDB-4EB1-AE98-75DE08AAFE0C}";

// --- the data of the levels --------------------------------------------------------------------------------------
// The 23 work-time tables of level 91 in the order of creation, each with the single-column indexes made after it
// (by PatchDBCreateIndex: "<table><column>Index"; the index of holidays.year names the column without escape).
std::span<const THLDBTableDef> HLDBPatchLevel91Tables();
// The tables of level 91 that get a placeholder row of the empty identifier: companysites, departments, workplaces,
// monthtotalrequests.
std::span<const std::string_view> HLDBPatchLevel91PlaceholderTables();
// The five tables of level 93 in the order of creation: stampcards, stampcardusers, cardreaders, cardreaderlog,
// cardreadercommands.
std::span<const THLDBTableDef> HLDBPatchLevel93Tables();

} // namespace hl
