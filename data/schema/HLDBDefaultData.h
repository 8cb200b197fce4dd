#pragma once
// The default rows of a new database: note categories, activities, application-log applications and groups,
// project and task states, item categories and units, task categories, catalogue items, document folders,
// project types, report groups and the four default user groups with their rights. The rows carry fixed
// identifiers that other code tests, so they are data here, given exactly; the same writers fill the tables
// that an upgrade level introduces on an existing database. Beside them two repair steps: the main workgroups
// of users and the clean-up of duplicate user-project rows.
//
// Every writer first writes the row of the empty identifier (the entry that records point to when nothing is
// chosen), then the named defaults; an insert that fails (in practice: the identifier exists already) is
// skipped silently, so the writers add what is missing and never change an existing row. Names are the German
// interface texts. Every value is a bound parameter; `lastchange` gets ":utcnow", `date_created` ":now".
//
// The tables are pure data and may be read from any thread; the writers run on the connection given (none:
// the global connection) and belong to the thread that owns it.
#include "data/schema/HLDBRights.h"
#include "data/schema/HLDBSchemaExec.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

class THLADConnection;

// Windows colour value meaning "no colour" (hexadecimal 1FFFFFFF).
inline constexpr int HLNoColor = 536870911;

// --- the rows -------------------------------------------------------------------------------------------------------
// A lookup row with a name and a colour (note categories, application-log applications and groups, item and
// task categories).
struct THLDefaultColorRow {
    std::string_view Nr;
    std::string_view Name;
    int Color = HLNoColor;
};
struct THLDefaultActivityRow {
    std::string_view Nr;
    std::string_view Name;
    std::string_view Shortcut;
    int Color = HLNoColor;
};
// A project or task state (`comment` is empty on every row).
struct THLDefaultStateRow {
    int Id = 0; // `projectstate_id` / `taskstate_id`
    std::string_view Nr;
    std::string_view Name;
    int ReadOnly = 0;
    int Active = 1;
    int Icon = 0;
    int OrderPos = 0;
};
struct THLDefaultItemunitRow {
    std::string_view Nr;
    std::string_view Name;
    std::string_view Shortcut;
};
// A catalogue item; an empty Nr gets a new identifier at every call.
struct THLDefaultCatalogitemRow {
    std::string_view Nr;
    std::string_view Name;
    std::string_view ItemunitNr;
    std::string_view ItemcategoryNr;
};
// A row with a name only (document folders, report groups).
struct THLDefaultNamedRow {
    std::string_view Nr;
    std::string_view Name;
};
struct THLDefaultProjecttypeRow {
    std::string_view Nr;
    std::string_view Name;
    int Icon = 0; // index into the project-type image list
};
// A default user group. It is written only when no group carries TestName as its name or Nr as its key. With
// AllRights it gets every right of table `rights` that is not soft-deleted except the two excluded rights;
// otherwise the catalogue's rights that carry RightsMark.
struct THLDefaultUsergroupRow {
    std::string_view Nr;
    std::string_view Groupname;
    std::string_view Description;
    int IsDefault = 0;
    std::string_view TestName;
    bool AllRights = false;
    THLRightMark RightsMark = hlrmManagement;
};

// The tables, in the order in which the writers store them (the empty identifier first where there is one).
std::span<const THLDefaultColorRow> HLDBDefaultNotecategoryRows();
std::span<const THLDefaultActivityRow> HLDBDefaultActivityRows();
std::span<const THLDefaultColorRow> HLDBDefaultApplogAppRows();
std::span<const THLDefaultColorRow> HLDBDefaultApplogGroupRows();
std::span<const THLDefaultStateRow> HLDBDefaultProjectstateRows();
std::span<const THLDefaultStateRow> HLDBDefaultTaskstateRows();
std::span<const THLDefaultColorRow> HLDBDefaultItemcategoryRows();
std::span<const THLDefaultColorRow> HLDBDefaultTodocategoryRows();
std::span<const THLDefaultItemunitRow> HLDBDefaultItemunitRows();
// Without the soft-deleted placeholder of the empty identifier that the writer stores first.
std::span<const THLDefaultCatalogitemRow> HLDBDefaultCatalogitemRows();
std::span<const THLDefaultNamedRow> HLDBDefaultDocumentfolderRows();
std::span<const THLDefaultProjecttypeRow> HLDBDefaultProjecttypeRows();
// No row of the empty identifier.
std::span<const THLDefaultNamedRow> HLDBDefaultReportgroupRows();
std::span<const THLDefaultUsergroupRow> HLDBDefaultUsergroupRows();
// The rights a default group of the catalogue's marks receives (empty for "Alle Rechte", whose rights come from
// table `rights`).
std::vector<std::string_view> HLDBDefaultUsergroupRights(const THLDefaultUsergroupRow& group);

// Fixed identifiers that other code tests.
inline constexpr std::string_view HLItemcategorySystemNr = "{EE77ABA0-8BB7-4167-BC0A-4A40C84FCE4A}";
inline constexpr std::string_view HLUsergroupAllRightsNr = "{D57E371C-56A4-4EA4-8C6F-069A0C94F217}";
inline constexpr std::string_view HLUsergroupEmployeeNr = "{2EF2AAD0-0D90-4011-BC50-6E4FDDC95F6D}";

// --- the writers -----------------------------------------------------------------------------------------------------
// The row writers return the number of rows they stored unless said otherwise. With onlyEmptyRow they stop after
// the row of the empty identifier.
int HLDBDefaultNotecategories(THLADConnection* connection, bool onlyEmptyRow = false);
int HLDBDefaultActivities(THLADConnection* connection, bool onlyEmptyRow = false);
int HLDBDefaultApplogApps(THLADConnection* connection, bool onlyEmptyRow = false);
int HLDBDefaultApplogGroups(THLADConnection* connection, bool onlyEmptyRow = false);
int HLDBDefaultItemcategories(THLADConnection* connection, bool onlyEmptyRow = false);
int HLDBDefaultItemunits(THLADConnection* connection, bool onlyEmptyRow = false);
// True.
bool HLDBDefaultTodocategories(THLADConnection* connection, bool onlyEmptyRow = false);
// The soft-deleted placeholder first; with onlyPlaceholder it stops there, with onlySystemItems after the first
// three items. `itemnumber` is the number of rows this call has stored so far. The last six items get a new
// identifier at every call, so every call that is not stopped adds them again.
int HLDBDefaultCatalogitems(THLADConnection* connection, bool onlyPlaceholder = false, bool onlySystemItems = false);
// True with onlyEmptyRow, else true only when all eleven rows were stored.
bool HLDBDefaultDocumentfolders(THLADConnection* connection, bool onlyEmptyRow = false);
// After the full set a missing `lastchange` is stamped (with the error dialog). True.
bool HLDBDefaultProjecttypes(THLADConnection* connection, bool onlyEmptyRow = false);
// The seven groups, then a missing `lastchange` is stamped (with the error dialog), whose success is the result.
bool HLDBDefaultReportgroups(THLADConnection* connection);
// The four groups in table order: a group that exists already (by test name or key) lets the next one go on; a
// group whose insert fails stops the groups after it. True.
bool HLDBDefaultUsergroups(THLADConnection* connection);

// One fixed state: a state of that number gets the fixed identifier (and keeps its name, flags, icon and order);
// an identifier that exists under another number writes nothing (false); else the row is inserted. True when the
// statement that ran succeeded.
bool HLDBWriteProjectstate(THLADConnection* connection, const std::string& nr, int id, const std::string& name,
                           const std::string& comment, int readonly, int active, int icon, int orderpos);
bool HLDBWriteTaskstate(THLADConnection* connection, const std::string& nr, int id, const std::string& name,
                        const std::string& comment, int readonly, int icon, int orderpos);
// The 17 states each; the number of states written.
int HLDBDefaultProjectstates(THLADConnection* connection);
int HLDBDefaultTaskstates(THLADConnection* connection);

// --- repairs -------------------------------------------------------------------------------------------------------
// Links a workgroup to a project (the project and workgroup assignments of the domain model register it); the
// schema layer calls it without message and without assigning the workgroup's users. Returns whether the link
// statement ran.
using THLDBAssignWorkgroupToProjectFunc =
    std::function<bool(const std::string& projectNr, const std::string& workgroupNr, THLADConnection* connection)>;
void HLDBSetAssignWorkgroupToProject(THLDBAssignWorkgroupToProjectFunc func);

// Users without a main workgroup get their first active membership as main workgroup; every workgroup without a
// project is assigned the team projects of its members. True.
bool HLDBSetMainWorkgroups(THLADConnection* connection);
// Deletes the assignments of the empty user, every user-project row but the newest of each project and user,
// and the rows of users that do not exist. Returns the number of deleted rows.
int HLDBRemoveDuplicateUserprojects(THLADConnection* connection);

// The common shape of the default-row writers: one insert per row in table order, its values bound by `bind`; a
// failing insert (above all an existing key) is skipped. With onlyFirstRow only the first row (the empty
// identifier's). Returns the number of rows stored.
template <class Row, class Bind>
int HLDBWriteDefaultRows(THLADConnection* connection, std::span<const Row> rows, const std::string& sql,
                         bool onlyFirstRow, Bind bind) {
    int stored = 0;
    for (const Row& row : rows) {
        THLDBParams params;
        bind(row, params);
        if (HLDBExecSqlSkipFailure(connection, sql, params)) ++stored;
        if (onlyFirstRow) break;
    }
    return stored;
}

} // namespace hl
