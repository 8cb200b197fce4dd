// The writers of the default rows and the two repair steps (main workgroups, duplicate user projects).
#include "data/schema/HLDBDefaultData.h"

#include "core/HLFuncsLog.h"
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBSchemaExec.h"

#include <map>
#include <mutex>
#include <set>

namespace hl {

namespace {

// Copies the view into an owned string, so the bound value does not depend on the lifetime of the
// row text it came from.
Variant Text(std::string_view text) {
    return Variant(std::string(text));
}

// Rows with an identifier, a name and a colour into the named columns.
int WriteColorRows(THLADConnection* connection, std::span<const THLDefaultColorRow> rows, const std::string& sql,
                   bool onlyEmptyRow) {
    // The statement passed in has to name its placeholders :nr, :name and :color exactly, since
    // those are the three bound for each row. The time placeholders :utcnow and :now are not bound
    // here.
    return HLDBWriteDefaultRows(connection, rows, sql, onlyEmptyRow,
                                [](const THLDefaultColorRow& row, THLDBParams& params) {
                                    params.Add("nr", Text(row.Nr));
                                    params.Add("name", Text(row.Name));
                                    params.Add("color", Variant(row.Color));
                                });
}

// Guards gAssignWorkgroupToProject, which registration may replace while a repair on another
// thread is about to read it.
std::mutex gAssignMutex;
// Empty until something registers a function; HLDBSetMainWorkgroups tests for that and then leaves
// out its project step.
THLDBAssignWorkgroupToProjectFunc gAssignWorkgroupToProject;

// Returns a copy taken under the lock, so the caller runs the function with the mutex free.
// std::mutex is not recursive: a call made under the lock would deadlock as soon as the registered
// function registered another one.
THLDBAssignWorkgroupToProjectFunc AssignWorkgroupToProjectFunc() {
    std::lock_guard<std::mutex> lock(gAssignMutex);
    return gAssignWorkgroupToProject;
}

// The state writers share one shape on their own table.
struct StateTable {
    // Binds :id and is asked first, because a state is matched by its number before its
    // identifier.
    const char* selectById;
    // Binds :nr and is asked only when the number was not found; a hit here means the identifier
    // belongs to a state with another number.
    const char* selectByNr;
    // Rewrites the identifier alone, so a renamed or recoloured state keeps the look it was given,
    // and its lastchange stays as it was.
    const char* updateNr;
    // Runs only when neither the number nor the identifier exists. Its placeholders must match the
    // eight names WriteState binds; :utcnow comes on top of them and is not bound there.
    const char* insert;
};

// Both tables give their placeholders the same names although the columns differ
// (projectstatename, taskstatename). That is what lets one WriteState serve them, so a placeholder
// renamed in one statement has to be renamed in the other table and in WriteState too.
constexpr StateTable kProjectstateTable = {
    "select projectstate_id from projectstates where projectstate_id = :id ",
    "select projectstate_id from projectstates where projectstate_nr = :nr",
    "UPDATE projectstates set projectstate_nr = :nr where projectstate_id = :id",
    "INSERT INTO projectstates (projectstate_nr,projectstate_id,projectstatename,comment,readonly,active,icon,orderpos,"
    "lastchange) values(:nr,:id,:name,:comment,:readonly,:active, :icon, :orderpos,:utcnow)",
};
constexpr StateTable kTaskstateTable = {
    "select taskstate_id from taskstates where taskstate_id = :id ",
    "select taskstate_id from taskstates where taskstate_nr = :nr",
    "UPDATE taskstates set taskstate_nr = :nr where taskstate_id = :id",
    "INSERT INTO taskstates (taskstate_nr,taskstate_id,taskstatename,comment,readonly,active,icon,orderpos,"
    "lastchange) values(:nr,:id,:name,:comment,:readonly,:active, :icon, :orderpos,:utcnow)",
};

// Decides between update, nothing and insert. Say the call brings number 5 with identifier B: if
// number 5 is stored with identifier A, the row gets B and keeps the rest; if number 5 is missing
// but B sits on number 9, nothing is written and the result is false; if both are missing, the row
// is inserted.
bool WriteState(const StateTable& table, THLADConnection* connection, const std::string& nr, int id,
                const std::string& name, const std::string& comment, int readonly, int active, int icon, int orderpos) {
    THLDBParams byId;
    byId.Add("id", Variant(id));
    THLDBParams byNr;
    byNr.Add("nr", Variant(nr));
    // A failing existence query shows the error and counts as not found.
    if (HLDBOpenSqlCheck(connection, table.selectById, byId, true)) {
        // A statement that fails here, for instance because a unique key already holds this
        // identifier under another number, gives false and leaves the row as it was.
        THLDBParams params;
        params.Add("nr", Variant(nr));
        params.Add("id", Variant(id));
        return HLDBExecSqlSkipFailure(connection, table.updateNr, params);
    }
    // Without this test the insert could give two states the same identifier wherever the table
    // has no unique key on it.
    if (HLDBOpenSqlCheck(connection, table.selectByNr, byNr, true)) return false;
    THLDBParams params;
    params.Add("nr", Variant(nr));
    params.Add("id", Variant(id));
    params.Add("name", Variant(name));
    params.Add("comment", Variant(comment));
    params.Add("readonly", Variant(readonly));
    params.Add("active", Variant(active));
    params.Add("icon", Variant(icon));
    params.Add("orderpos", Variant(orderpos));
    return HLDBExecSqlSkipFailure(connection, table.insert, params);
}

// Deletes one user-project row by its key; true when a row went.
bool DeleteUserproject(THLADConnection* connection, const std::string& nr) {
    THLDBParams key;
    key.Add("userproject_nr", Variant(nr));
    // Starts at zero, so a call that reports no affected row counts as nothing deleted and the
    // caller's total stays right.
    std::int64_t rows = 0;
    // This call goes past the HLDBExecSql helpers because the number of affected rows is needed,
    // so a missing connection is replaced by the main one explicitly.
    HLDBExecuteParams("delete from userprojects where userproject_nr = :userproject_nr", rows,
                      HLDBConnectionOrMain(connection), key);
    return rows > 0;
}

} // namespace

// --- lookup rows ---------------------------------------------------------------------------------------------------

int HLDBDefaultNotecategories(THLADConnection* connection, bool onlyEmptyRow) {
    // The result counts new rows only. On a table that already holds every default key each insert
    // fails on its key and the result is 0, which is no sign of an error.
    return WriteColorRows(connection, HLDBDefaultNotecategoryRows(),
                          "INSERT INTO notecategory (notecategory_nr,categoryname,lastchange,color) "
                          "values(:nr,:name, :utcnow,:color)",
                          onlyEmptyRow);
}

int HLDBDefaultActivities(THLADConnection* connection, bool onlyEmptyRow) {
    // Activities carry a shortcut besides name and colour, so they need their own binder instead
    // of WriteColorRows.
    return HLDBWriteDefaultRows(connection, HLDBDefaultActivityRows(),
                                "INSERT INTO activities (activity_nr,activityname,Shortcut,lastchange,color) "
                                "values(:nr,:name,:shortcut, :utcnow, :color)",
                                onlyEmptyRow, [](const THLDefaultActivityRow& row, THLDBParams& params) {
                                    params.Add("nr", Text(row.Nr));
                                    params.Add("name", Text(row.Name));
                                    params.Add("shortcut", Text(row.Shortcut));
                                    params.Add("color", Variant(row.Color));
                                });
}

int HLDBDefaultApplogApps(THLADConnection* connection, bool onlyEmptyRow) {
    return WriteColorRows(connection, HLDBDefaultApplogAppRows(),
                          "INSERT INTO applogapps (applogapp_nr,applicationname,lastchange,color) "
                          "values(:nr,:name, :utcnow, :color)",
                          onlyEmptyRow);
}

int HLDBDefaultApplogGroups(THLADConnection* connection, bool onlyEmptyRow) {
    return WriteColorRows(connection, HLDBDefaultApplogGroupRows(),
                          "INSERT INTO apploggroups (apploggroup_nr,groupname,lastchange,color) "
                          "values(:nr,:name, :utcnow, :color)",
                          onlyEmptyRow);
}

int HLDBDefaultItemcategories(THLADConnection* connection, bool onlyEmptyRow) {
    // This lookup table also records its creation date. It takes :now for date_created and :utcnow
    // for lastchange, and the two must not be swapped.
    return WriteColorRows(connection, HLDBDefaultItemcategoryRows(),
                          "INSERT INTO itemcategory (itemcategory_nr,itemcategoryname,date_created,lastchange,color) "
                          "values(:nr,:name,:now, :utcnow,:color)",
                          onlyEmptyRow);
}

bool HLDBDefaultTodocategories(THLADConnection* connection, bool onlyEmptyRow) {
    // The number of stored rows is dropped here: a caller cannot tell from the result whether rows
    // were added or were there before. The active flag is a literal 1 in the statement, so the
    // binder has no part in it.
    WriteColorRows(connection, HLDBDefaultTodocategoryRows(),
                   "INSERT INTO todocategory (todocategory_nr,active,lastchange,categoryname,color) "
                   "VALUES(:nr,1,:utcnow,:name,:color) ",
                   onlyEmptyRow);
    return true;
}

int HLDBDefaultItemunits(THLADConnection* connection, bool onlyEmptyRow) {
    // Item units have no colour column; every unit is stored active through the literal 1.
    return HLDBWriteDefaultRows(connection, HLDBDefaultItemunitRows(),
                                "INSERT INTO itemunits (itemunit_nr,itemunitname,shortcut,active,lastchange) "
                                "values(:nr,:name,:shortcut,1, :utcnow)",
                                onlyEmptyRow, [](const THLDefaultItemunitRow& row, THLDBParams& params) {
                                    params.Add("nr", Text(row.Nr));
                                    params.Add("name", Text(row.Name));
                                    params.Add("shortcut", Text(row.Shortcut));
                                });
}

int HLDBDefaultCatalogitems(THLADConnection* connection, bool onlyPlaceholder, bool onlySystemItems) {
    // Counts successful inserts only, the placeholder included: with onlyPlaceholder the result is
    // 1 when the placeholder was new and 0 when its insert failed, as it does when the key is
    // taken.
    int stored = 0;
    THLDBParams placeholder;
    placeholder.Add("nr", Text(HLEmptyGuid));
    // The soft-deleted placeholder of the empty identifier, without a name.
    if (HLDBExecSqlSkipFailure(connection,
                               "INSERT INTO catalogitems (catalogitem_nr,lastchange,storniert) "
                               "VALUES(:nr,:utcnow,:utcnow) ",
                               placeholder))
        ++stored;
    if (onlyPlaceholder) return stored;
    // Counts the items reached, not those stored. It serves both as the limit for onlySystemItems
    // and as the item number.
    int written = 0;
    for (const THLDefaultCatalogitemRow& item : HLDBDefaultCatalogitemRows()) {
        // The limit works by position, so the system items have to stay the first three rows of
        // the table. The counter is 0, 1 and 2 when they are reached, and the fourth item finds it
        // at 3 and ends the loop.
        if (onlySystemItems && written == 3) break;
        // Raised before the name test and the insert, so a skipped or failing item still uses up
        // its number and the items after it get the same number on every run.
        ++written;
        THLDBParams params;
        // Only the name is bound before the existence query, which needs nothing else; the same
        // parameter set is then filled up for the insert.
        params.Add("name", Text(item.Name));
        // An item without a key of its own is known by its name: one an earlier run stored is not stored twice.
        if (item.Nr.empty() &&
            HLDBOpenSqlCheckCount(connection, "select count(*) from catalogitems where itemname = :name", params, true))
            continue;
        // An item with a fixed key is kept single by that key, since a second insert fails on it.
        // A newly created key can never collide that way, which is why the name test above has to
        // come first.
        params.Add("nr", item.Nr.empty() ? Variant(CreateGUIDString()) : Text(item.Nr));
        params.Add("itemnumber", Variant(written));
        // Bound as an empty string rather than left out, because the statement names the :comment
        // placeholder.
        params.Add("comment", Variant(std::string()));
        params.Add("itemunit_nr", Text(item.ItemunitNr));
        params.Add("itemcategory_nr", Text(item.ItemcategoryNr));
        if (HLDBExecSqlSkipFailure(connection,
                                   "INSERT INTO catalogitems (catalogitem_nr,itemname,itemnumber,comment,vatpercentage,"
                                   "itemunit_nr,itemcategory_nr,accountable,active,price_payable,price_accountable,"
                                   "quantity,lastchange) values(:nr,:name, :itemnumber,:comment,-1,:itemunit_nr,"
                                   ":itemcategory_nr,1,1,0,0,1, :utcnow)",
                                   params))
            ++stored;
    }
    return stored;
}

bool HLDBDefaultDocumentfolders(THLADConnection* connection, bool onlyEmptyRow) {
    // The stored count is kept because the result depends on it.
    const int stored = HLDBWriteDefaultRows(connection, HLDBDefaultDocumentfolderRows(),
                                            "INSERT INTO documentfolders (documentfolder_nr,foldername,lastchange) "
                                            "values(:nr,:name,:utcnow)",
                                            onlyEmptyRow, [](const THLDefaultNamedRow& row, THLDBParams& params) {
                                                params.Add("nr", Text(row.Nr));
                                                params.Add("name", Text(row.Name));
                                            });
    // Full success means that every row was new. With eleven rows of which one exists already, ten
    // are stored and the result is false, so false after a repeated run does not mean that folders
    // are missing.
    return onlyEmptyRow || stored == static_cast<int>(HLDBDefaultDocumentfolderRows().size());
}

bool HLDBDefaultProjecttypes(THLADConnection* connection, bool onlyEmptyRow) {
    // The insert leaves lastchange null; the update below fills it in after the whole set.
    HLDBWriteDefaultRows(connection, HLDBDefaultProjecttypeRows(),
                         "INSERT INTO projecttypes (projecttype_nr,typename,icon) values(:nr,:name,:icon)",
                         onlyEmptyRow, [](const THLDefaultProjecttypeRow& row, THLDBParams& params) {
                             params.Add("nr", Text(row.Nr));
                             params.Add("name", Text(row.Name));
                             params.Add("icon", Variant(row.Icon));
                         });
    // The update touches every project type without a change time, not just the rows of this call.
    // With onlyEmptyRow it does not run, so the empty row keeps its null.
    if (!onlyEmptyRow)
        HLDBExecSql(connection, "update projecttypes set lastchange = :utcnow where lastchange is null", true);
    return true;
}

bool HLDBDefaultReportgroups(THLADConnection* connection) {
    HLDBWriteDefaultRows(connection, HLDBDefaultReportgroupRows(),
                         "INSERT INTO reportgroups (ReportGroup_nr,groupname) values(:nr,:name)", false,
                         [](const THLDefaultNamedRow& row, THLDBParams& params) {
                             params.Add("nr", Text(row.Nr));
                             params.Add("name", Text(row.Name));
                         });
    // Only this update decides the result; inserts that failed because the groups exist do not
    // turn it false. It must follow the inserts, which store no lastchange themselves.
    return HLDBExecSql(connection, "update reportgroups set lastchange = :utcnow where lastchange is null", true);
}

// Works group by group: test for presence, insert if missing, collect the rights, then grant those
// not yet held. Group and grants are separate statements, so a run cut off between them leaves a
// group with part of its rights, and the next run completes it.
bool HLDBDefaultUsergroups(THLADConnection* connection) {
    for (const THLDefaultUsergroupRow& group : HLDBDefaultUsergroupRows()) {
        THLDBParams check;
        // The name tested is TestName, while the insert stores Groupname; the two are separate
        // fields of the row and may differ.
        check.Add("groupname", Text(group.TestName));
        check.Add("usergroup_nr", Text(group.Nr));
        THLDBParams own;
        own.Add("usergroup_nr", Text(group.Nr));
        // A group of its own key that is there already is one an earlier run made before it was cut off: it gets
        // the rights of its list it still lacks. A group of that name with another key is the company's own, and
        // the group of all rights took what the rights table held when it was made.
        const bool there = HLDBOpenSqlCheckCount(connection,
                                                 "select count(*) from usergroups where groupname = :groupname or "
                                                 "UserGroup_Nr = :usergroup_nr",
                                                 check, true);
        // Three cases pass this line: a missing group, which is created, and a group with the
        // fixed key that has a rights list, which is completed. An existing group of all rights
        // and a group that matches by name alone are left untouched.
        if (there && (group.AllRights ||
                      !HLDBOpenSqlCheckCount(
                          connection, "select count(*) from usergroups where UserGroup_Nr = :usergroup_nr", own, true)))
            continue;
        // Stays empty for a new group, so each of its rights is granted. For an existing one it
        // holds the rights found, and only the difference is written.
        std::set<std::string> granted;
        if (there) {
            THLDBQueryPtr rows = HLDBOpenSql(
                connection, "select right_nr from usergrouprights where usergroup_nr = :usergroup_nr", own, true);
            // The query has no further condition, so any row linking the group and a right counts
            // as granted. A right whose row has been removed since is granted again.
            for (rows->First(); !rows->Eof(); rows->Next()) granted.insert(rows->FieldByName("right_nr").AsString());
        }
        THLDBParams params;
        params.Add("usergroup_nr", Text(group.Nr));
        params.Add("groupname", Text(group.Groupname));
        params.Add("description", Text(group.Description));
        params.Add("isdefault", Variant(group.IsDefault));
        if (!there &&
            !HLDBExecSqlSkipFailure(connection,
                                    "INSERT INTO usergroups (UserGroup_nr,groupname,description,IsDefault,LastChange) "
                                    "values(:usergroup_nr,:groupname,:description,:isdefault,:utcnow)",
                                    params))
            break; // a failing group stops the groups after it

        // The rights are gathered into a list first, so both sources, the rights table and the
        // catalogue's marks, share the one grant loop below.
        std::vector<std::string> rights;
        if (group.AllRights) {
            // Reads the table as it stands now, so the rights rows must be written before the
            // groups; rights added later do not reach this group through this function.
            THLDBQueryPtr query =
                HLDBOpenSql(connection, "select right_nr from rights where storniert is null", THLDBParams(), true);
            for (query->First(); !query->Eof(); query->Next()) {
                const std::string nr = query->FieldByName("right_nr").AsString();
                // These two rights are withheld even from the group of all rights and have to be
                // granted by hand.
                if (nr != hlrights::AnonymizeUsers && nr != hlrights::ClientsVisibleWithoutProject)
                    rights.push_back(nr);
            }
        } else {
            for (std::string_view nr : HLDBDefaultUsergroupRights(group)) rights.emplace_back(nr);
        }
        for (const std::string& right : rights) {
            // Each grant gets a new key, so the key cannot stop a second grant of the same right;
            // this test does.
            if (granted.count(right)) continue;
            THLDBParams grant;
            grant.Add("usergroupright_nr", Variant(CreateGUIDString()));
            grant.Add("usergroup_nr", Text(group.Nr));
            grant.Add("right_nr", Variant(right));
            // A failing grant is passed over and the rest go on, unlike a failing group insert,
            // which ends the whole loop.
            HLDBExecSqlSkipFailure(connection,
                                   "INSERT INTO usergrouprights (UserGroupRight_Nr,UserGroup_nr,Right_Nr,LastChange) "
                                   "values(:usergroupright_nr,:usergroup_nr,:right_nr,:utcnow)",
                                   grant);
        }
    }
    return true;
}

// --- states ----------------------------------------------------------------------------------------------------------

bool HLDBWriteProjectstate(THLADConnection* connection, const std::string& nr, int id, const std::string& name,
                           const std::string& comment, int readonly, int active, int icon, int orderpos) {
    return WriteState(kProjectstateTable, connection, nr, id, name, comment, readonly, active, icon, orderpos);
}

bool HLDBWriteTaskstate(THLADConnection* connection, const std::string& nr, int id, const std::string& name,
                        const std::string& comment, int readonly, int icon, int orderpos) {
    // The writer takes no active flag: a new task state is inserted with 1, and an existing one
    // keeps its own flag because the update does not touch it.
    return WriteState(kTaskstateTable, connection, nr, id, name, comment, readonly, 1, icon, orderpos);
}

int HLDBDefaultProjectstates(THLADConnection* connection) {
    // Counts updates as well as inserts. A repeated run that finds every number therefore reports
    // the same total as the first, as long as the updates succeed.
    int written = 0;
    for (const THLDefaultStateRow& state : HLDBDefaultProjectstateRows())
        if (HLDBWriteProjectstate(connection, std::string(state.Nr), state.Id, std::string(state.Name), std::string(),
                                  state.ReadOnly, state.Active, state.Icon, state.OrderPos))
            ++written;
    return written;
}

int HLDBDefaultTaskstates(THLADConnection* connection) {
    int written = 0;
    // Passes everything but the Active field, for which HLDBWriteTaskstate has no parameter.
    for (const THLDefaultStateRow& state : HLDBDefaultTaskstateRows())
        if (HLDBWriteTaskstate(connection, std::string(state.Nr), state.Id, std::string(state.Name), std::string(),
                               state.ReadOnly, state.Icon, state.OrderPos))
            ++written;
    return written;
}

// --- repairs ---------------------------------------------------------------------------------------------------------

void HLDBSetAssignWorkgroupToProject(THLDBAssignWorkgroupToProjectFunc func) {
    std::lock_guard<std::mutex> lock(gAssignMutex);
    // Takes effect at the next HLDBSetMainWorkgroups; a run that has already fetched its copy
    // finishes with the old function. Setting an empty function switches the project step off
    // again.
    gAssignWorkgroupToProject = std::move(func);
}

bool HLDBSetMainWorkgroups(THLADConnection* connection) {
    // 1. Users without a main workgroup get their first active membership.
    {
        THLDBParams empty;
        // A missing main workgroup is stored either as null or as the empty identifier, so the
        // query has to ask for both.
        empty.Add("empty_nr", Text(HLEmptyGuid));
        THLDBQueryPtr users = HLDBOpenSql(connection,
                                          "select user_nr from users where storniert is null and "
                                          "(mainworkgroup_nr is null or mainworkgroup_nr = :empty_nr)",
                                          empty, true);
        for (users->First(); !users->Eof(); users->Next()) {
            const std::string userNr = users->FieldByName("user_nr").AsString();
            THLDBParams user;
            user.Add("user_nr", Variant(userNr));
            // The query sets no order, so with several memberships the database decides which
            // comes first. The empty default stands for no active membership.
            const std::string workgroupNr = HLDBOpenSQLFieldValue(
                connection, "select workgroup_nr from workgroupusers where storniert is null and user_nr = :user_nr",
                user, "workgroup_nr", std::string());
            // A user without an active membership is left as found and is looked at again on the
            // next run.
            if (workgroupNr.empty()) continue;
            THLDBParams update;
            update.Add("mainworkgroup_nr", Variant(workgroupNr));
            update.Add("user_nr", Variant(userNr));
            HLDBExecSql(connection,
                        "UPDATE users set mainworkgroup_nr = :mainworkgroup_nr,lastchange = :utcnow "
                        "where user_nr = :user_nr ",
                        update, true);
        }
    }

    // 2. Every workgroup without a project gets the team projects of its members.
    const THLDBAssignWorkgroupToProjectFunc assign = AssignWorkgroupToProjectFunc();
    // The users' main workgroups are already stored at this point and remain so; the result is
    // still true, and only the log tells that the second step did not run.
    if (!assign) {
        HLLog("HLDBSetMainWorkgroups: no workgroup assignment registered, workgroup projects left alone");
        return true;
    }
    // The workgroups are read into a list so that their query has gone out of scope before the
    // inner queries and the registered function use the connection. Members and projects below are
    // handled the same way.
    std::vector<std::string> workgroups;
    {
        THLDBQueryPtr query = HLDBOpenSql(
            connection, "select wg.workgroup_nr from workgroups wg where wg.storniert is null ", THLDBParams(), true);
        for (query->First(); !query->Eof(); query->Next())
            workgroups.push_back(query->FieldByName("workgroup_nr").AsString());
    }
    for (const std::string& workgroupNr : workgroups) {
        THLDBParams wg;
        wg.Add("workgroup_nr", Variant(workgroupNr));
        // One active project is enough to leave the workgroup alone, even if its members have
        // other team projects. Soft-deleted links do not count, so a workgroup whose links were
        // all removed is filled again.
        if (HLDBOpenSqlCheckCount(connection,
                                  "select count(*) from workgroupprojects where storniert is null and "
                                  "workgroup_nr = :workgroup_nr",
                                  wg, true))
            continue;
        std::vector<std::string> members;
        {
            THLDBQueryPtr query = HLDBOpenSql(connection,
                                              "select wgu.user_nr from workgroupusers wgu where wgu.storniert is null "
                                              "and wgu.workgroup_nr = :workgroup_nr ",
                                              wg, true);
            for (query->First(); !query->Eof(); query->Next())
                members.push_back(query->FieldByName("user_nr").AsString());
        }
        for (const std::string& userNr : members) {
            THLDBParams user;
            user.Add("user_nr", Variant(userNr));
            std::vector<std::string> projects;
            {
                // Only team projects qualify, and both the project and the user's assignment to it
                // must be active.
                THLDBQueryPtr query = HLDBOpenSql(connection,
                                                  "select up.project_nr from userprojects up, projects p where "
                                                  "p.project_nr = up.project_nr and p.teamproject = 1 and "
                                                  "up.user_nr = :user_nr and p.storniert is null and "
                                                  "up.storniert is null",
                                                  user, true);
                for (query->First(); !query->Eof(); query->Next())
                    projects.push_back(query->FieldByName("project_nr").AsString());
            }
            // Called once for each member and project: two members sharing a project lead to two
            // calls with the same pair. The result is not looked at, so a failing link does not
            // hold up the others.
            for (const std::string& projectNr : projects) assign(projectNr, workgroupNr, connection);
        }
    }
    return true;
}

// The three steps run in this order on the stored rows: each reads the table anew and sees only
// what the step before left. Every deletion is counted once, when its row really went.
int HLDBRemoveDuplicateUserprojects(THLADConnection* connection) {
    int deleted = 0;
    // 1. The assignments of the empty user.
    {
        THLDBQueryPtr query = HLDBOpenSql(connection,
                                          "SELECT userproject_nr,project_nr,user_nr from userprojects where user_nr = "
                                          ":emptyguid order by project_nr, user_nr, lastchange desc",
                                          THLDBParams(), true);
        for (query->First(); !query->Eof(); query->Next())
            if (DeleteUserproject(connection, query->FieldByName("userproject_nr").AsString())) ++deleted;
    }
    // 2. Of each project and user the newest row stays, soft-deleted or not; a row without a change time is the
    // oldest on every database kind (some sort nulls first when descending).
    {
        // Sorting by project and user puts duplicates next to each other, with the newest first,
        // so one pass with one remembered row is enough. Rows changed in March, in January and
        // never come in that order: March stays, the other two go.
        THLDBQueryPtr query = HLDBOpenSql(connection,
                                          "SELECT userproject_nr,project_nr,user_nr from userprojects order by "
                                          "project_nr, user_nr, case when lastchange is null then 1 else 0 end, "
                                          "lastchange desc",
                                          THLDBParams(), true);
        // Tells the first row apart from a match with the strings below, which start out empty.
        bool remembered = false;
        std::string keptNr, keptProject, keptUser;
        for (query->First(); !query->Eof(); query->Next()) {
            const std::string nr = query->FieldByName("userproject_nr").AsString();
            const std::string project = query->FieldByName("project_nr").AsString();
            const std::string user = query->FieldByName("user_nr").AsString();
            // The comparison of keys keeps the remembered row from being deleted should its key
            // turn up again, since the deletion goes by key alone.
            if (remembered && project == keptProject && user == keptUser && nr != keptNr) {
                if (DeleteUserproject(connection, nr)) ++deleted;
                // The remembered row is not replaced here, so a third or fourth duplicate is still
                // measured against the newest one.
                continue;
            }
            // A new pair of project and user begins, and its first row is the one that stays.
            remembered = true;
            keptNr = nr;
            keptProject = project;
            keptUser = user;
        }
    }
    // 3. The rows of users that do not exist.
    {
        THLDBQueryPtr query =
            HLDBOpenSql(connection, "SELECT userproject_nr,project_nr,user_nr from userprojects", THLDBParams(), true);
        // Remembers the answer for each user, so a user with fifty assignments costs one query on
        // users, not fifty.
        std::map<std::string, bool> userExists;
        for (query->First(); !query->Eof(); query->Next()) {
            const std::string user = query->FieldByName("user_nr").AsString();
            auto it = userExists.find(user);
            if (it == userExists.end()) {
                THLDBParams params;
                params.Add("user_nr", Variant(user));
                // The count does not ask whether the user is soft-deleted, so such a user still
                // exists here and keeps the assignments.
                it = userExists
                         .emplace(user, HLDBOpenSqlCheckCount(connection,
                                                              "select count(*) from users where user_nr = :user_nr",
                                                              params, true))
                         .first;
            }
            if (!it->second && DeleteUserproject(connection, query->FieldByName("userproject_nr").AsString()))
                ++deleted;
        }
    }
    return deleted;
}

} // namespace hl
