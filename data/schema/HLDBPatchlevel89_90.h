#pragma once
// Upgrade levels 89 and 90.
//
// Level 89: the application log (applications, groups, entries, users), user photos in their own table (the
// photos of the old users column are carried over before it is dropped), REST access keys and their request log,
// user settings in their own table, and the stored login passwords turned into bcrypt hashes.
//
// Level 90: on MySQL/MariaDB a character-set change of three tables and shorter user-defined fields 6 to 10,
// cash-discount, bank and e-invoice columns, the activity of users, task-only projects, the e-mail tables made
// anew (rows that fit the new form are kept), and rights derived from project, employee and visibility rights.
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBPatchlevelOps.h"

#include <span>
#include <string>
#include <string_view>

namespace hl {

inline constexpr int HLDBPatchLevel89Steps = 8;
inline constexpr int HLDBPatchLevel90Steps = 7;

// The level steps: each returns its level's result, or true when the level is not due.
bool HLDBPatchLevel89(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors);
bool HLDBPatchLevel90(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors);

// Gives a user group one right: "INSERT INTO usergrouprights (UserGroupRight_Nr,UserGroup_nr,Right_Nr,LastChange)
// values(...,:utcnow)" with a new identifier, every value bound; no error dialog, no error list. True when the
// statement succeeded. None: the global connection.
bool AddUsergroupRight(THLADConnection* connection, const std::string& usergroupNr, const std::string& rightNr);

// --- the data of the levels --------------------------------------------------------------------------------------
// The eight tables of level 89 in the order of creation: applogapps, applog, apploggroups, applogusers, userphotos,
// restapikeys, restapilog, usersettings.
std::span<const THLDBTableDef> HLDBPatchLevel89Tables();
// The five e-mail tables of level 90 with their indexes, in the order they are made anew.
std::span<const THLDBTableDef> HLDBPatchLevel90EmailTables();
// A derived right of level 90: a group holding any of Sources is given each of Targets (once per source row).
struct THLDBDerivedRightsDef {
    std::span<const std::string_view> Sources;
    std::span<const std::string_view> Targets;
};
// The seven source rights, in the order of the level's query.
std::span<const std::string_view> HLDBPatchLevel90SourceRights();
// The lines of the derived rights, in the order they are applied to each source row.
std::span<const THLDBDerivedRightsDef> HLDBPatchLevel90DerivedRights();

} // namespace hl
