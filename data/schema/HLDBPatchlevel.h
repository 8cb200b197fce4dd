#pragma once
// The patch-level engine. The database carries its schema version, the patch level, in table `system`;
// HLDBApplyPatchLevels brings a database to the program's level: it creates `system` and `patchlog` when they
// are missing, gives an empty database the base schema of level 82 in one level and then runs every later level
// the engine has, each one step with its failure rule and one `patchlog` row. It refuses databases at levels 1 to
// 73, checks that the login may change the schema and asks before it changes an existing database.
//
// The table of level steps (HLDBPatchLevelSteps) runs levels 75 to 82 for an existing database and 83 to 93 for
// every database.
//
// Main thread only, one run at a time: the column-type variables and the patch-level window are process-wide.
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace hl {

class THLADConnection;

// The program's schema level, named in the refusal of old databases.
inline constexpr int HLDBProgramPatchlevel = 93;
// The lowest level that can be upgraded; 1 to 73 are refused, 0 (or none) means a new, empty database.
inline constexpr int HLDBLowestUpgradablePatchlevel = 74;
// The level of the base schema of a new database.
inline constexpr int HLDBBaseSchemaPatchlevel = 82;

// The general progress display a caller may hand to the run (the patch-level window alone shows progress when
// none is given).
class THLDBProgress {
public:
    virtual ~THLDBProgress() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual void Step() = 0;
    virtual bool Cancelled() const = 0;
};

// --- the level steps ------------------------------------------------------------------------------------------------
// One upgrade step: runs its level(s) in the frame below; true when it succeeded or did not need to run.
using THLDBPatchLevelFunc = bool (*)(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors,
                                     bool ignoreErrors);
struct THLDBPatchLevelStep {
    int FirstLevel = 0; // a step may run several consecutive levels
    int LastLevel = 0;
    THLDBPatchLevelFunc Run = nullptr;
};
// The upgrade steps from level 75 to the program's level, in ascending order.
std::span<const THLDBPatchLevelStep> HLDBPatchLevelSteps();
// The level the engine raises a database to: the last step's level, else the base schema's level.
int HLDBTargetPatchlevel();

// The result R of one level and its counting rule: levels up to 82 keep R and every counted success; from 83 on a
// counted statement sets R to its success and (R or ignore errors).
class THLDBPatchLevelResult {
public:
    THLDBPatchLevelResult(int level, bool ignoreErrors) : fLevel(level), fIgnoreErrors(ignoreErrors) {}
    // Counts one statement's success; returns it.
    bool Count(bool success);
    bool Ok() const { return fOk; }
    // Sets R directly (the rule letters of HLDBPatchlevelRules.h).
    void Set(bool ok) { fOk = ok; }
    // Statements marked "only while R or ignore errors".
    bool MayContinue() const { return fOk || fIgnoreErrors; }
    int Level() const { return fLevel; }
    bool IgnoreErrors() const { return fIgnoreErrors; }

private:
    int fLevel;
    bool fIgnoreErrors;
    bool fOk = true;
};

// How one level runs in its frame.
struct THLDBPatchLevelFrame {
    int Level = 0;
    int Steps = 0;
    bool IgnoreErrors = false;
    // Gate by HLDBNeedsPatchlevel (the base schema runs without it: it runs only on a new database).
    bool CheckNeeded = true;
};
// The frame of every level: the gate (false: the level returns true and changes nothing), the MS SQL Server row
// check from level 87 on, PatchlevelProgressStart (possibly a transaction), the body, then the close: a level that
// succeeded records its level and its patchlog row and commits; a failed level rolls back first and then writes its
// patchlog row (successfull 0 with the errors), so that the row outlives the rollback. An exception from the body
// rolls back, writes the failed row and is passed on.
bool HLDBRunPatchLevel(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors,
                       const THLDBPatchLevelFrame& frame, const std::function<void(THLDBPatchLevelResult&)>& body);

// Runs a statement of a level: HLDBExecSql with the error list, and on PostgreSQL inside a transaction within a
// savepoint, so that a failed statement leaves the level's transaction usable. True when it ran.
bool HLDBPatchExecSql(THLADConnection* connection, const std::string& sql, bool showErrors, THLDBLogList* errors,
                      const THLDBParams& params = THLDBParams());

// True when the table is there with every column of its definition (one probe; a surrounding transaction survives
// a failure).
struct THLDBTableDef;
bool HLDBTableComplete(THLADConnection* connection, const THLDBTableDef& table);

// --- the lock of the schema step ----------------------------------------------------------------------------------
// The database-wide lock held while a program reads and raises the level: on PostgreSQL a session advisory lock
// (keyed by the database and the schema the tables are in), on MySQL/MariaDB a named lock (GET_LOCK, keyed by the
// database). A second program that starts the step waits here until the first is done and then finds the level
// reached. The server drops the lock with the session, also when the program is killed. Other kinds take none
// (SQLite's own file lock orders two writers; Firebird and MS SQL Server are raised by one program at a time).
// The lock may be taken again on the same connection (it is counted). Raises when the lock query fails. A stop
// asked for (HLDBRequestSchemaStop) ends the wait without the lock (Stopped).
class THLDBSchemaLock {
public:
    explicit THLDBSchemaLock(THLADConnection* connection);
    ~THLDBSchemaLock();
    THLDBSchemaLock(const THLDBSchemaLock&) = delete;
    THLDBSchemaLock& operator=(const THLDBSchemaLock&) = delete;
    // The wait for the lock ended by a stop: the lock is not held.
    bool Stopped() const { return fStopped; }

private:
    THLADConnection* fConnection = nullptr;
    std::string fRelease;
    bool fStopped = false;
};

// A stop of the program asked for while the schema step runs (a SIGTERM): the wait for the schema lock ends, and a
// run stops after the level it is at (the database stays at the last level recorded). Safe from any thread.
void HLDBRequestSchemaStop();
bool HLDBSchemaStopRequested();

// The finishing steps of the schema, run after a run that raised the database, and at a start at the program's
// level only while the database does not carry the mark of a finished schema (a start cut off after its last
// level): the index and the row of the stored level in the patch log when they are missing, the administrator, the
// empty user, and no right granted twice to a group. Each is done only where it is missing; a failed statement is
// shown as the levels' statements are. The last step marks the schema finished at the stored level, so that a later
// start at that level changes nothing (an administrator removed by hand stays removed).
void HLDBFinishSchema(THLADConnection* connection);
// Whether the finishing steps ran to their end at the stored level (the mark in the system row's settings).
bool HLDBSchemaFinished(THLADConnection* connection);
// The finishing steps when the database at the program's level does not carry the mark; true when they ran.
bool HLDBFinishSchemaWhereUnfinished(THLADConnection* connection);

// --- the engine -------------------------------------------------------------------------------------------------
// Brings the database to HLDBTargetPatchlevel; true when it is there at the end. None: the global connection.
// Holds THLDBSchemaLock for the whole run. A level's steps may run again after a run that was cut off in the
// middle of the level: tables and columns are made when missing, and a level is recorded only once its tables
// and columns are there.
// The question before an upgrade is asked only with askBeforeUpgrade and not silent; ignoreErrors lets a level go
// on after a failed statement (also set by the program ini's General/IgnoreDatabasePatchErrors).
bool HLDBApplyPatchLevels(THLADConnection* connection, THLDBProgress* progress, bool askBeforeUpgrade,
                          THLDialogOwner parentForm, bool silent, bool ignoreErrors);
// The hook the updater calls after a successful run; it does nothing.
void HLDBAfterPatchLevels(THLADConnection* connection);

// The highest stored level ("select patchlevel from {id system} order by patchlevel desc"); the default when there
// is no row or the value is null. A failing query raises (no dialog).
int HLDBGetPatchlevel(THLADConnection* connection, int def);
// The stored level as HLDBGetPatchlevel gives it, 0 when the database has no system table to read it from (a new,
// empty database).
int HLDBStoredPatchlevel(THLADConnection* connection);
// "create table {id <prefix>system} ( system_nr ..." for the kind; logs "HLDBCreateTableSystemBuildSQL: adt = %d."
// and sets the column-type variables of the kind.
std::string HLDBCreateTableSystemBuildSQL(THLDBKind kind, const std::string& prefix);
// The create statement of `patchlog` for the kind, with the current column-type variables (Firebird: without the
// word NULL, which is no column constraint there).
std::string HLDBCreateTablePatchlogSQL(THLDBKind kind);
inline constexpr const char* HLDBCreatePatchlogIndexSQL = "CREATE INDEX PatchlogIndex ON patchlog (date_created)";

// The gate of every level: false without progress object and window, when the stored level is at the program's
// level or above, or when the user cancelled; otherwise shows the level and is true when the stored level is below
// it.
bool HLDBNeedsPatchlevel(THLADConnection* connection, THLDBProgress*& progress, int level);
// The close of every level: with success "update {id system} set patchlevel = N where patchlevel < N" (without
// the condition when allRows); the log line "Updated Database Patchlevel from %d to %d." and one patchlog row.
void HLDBSetPatchlevel(THLADConnection* connection, int level, bool success, const THLDBLogList& errors, bool allRows);

// The level of the base schema: every table of level 82 with its indexes and foreign keys, the default rows, the
// placeholder rows of the empty identifier and the rights catalogue, in the frame of level 82 (one transaction
// where the kind allows; on Firebird the tables are committed before the rows are written). True when every table
// was created.
bool HLDBCreateBaseSchema(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors);

// --- the rights test --------------------------------------------------------------------------------------------
enum THLDDLRightsTest : std::uint8_t {
    hlddlCreateDatabase = 1,
    hlddlCreateTable = 2,
    hlddlAlterPatchlog = 4,
};
// Whether the login may change the schema: the asked tests (a set of THLDDLRightsTest bits) all pass and the
// login is in db_owner on MS SQL Server. True at once in portable mode.
bool CheckDDLRights(THLADConnection* connection, std::uint8_t tests, bool skipAlterTest, bool waitCursor);
// Installs CheckDDLRights (create-table test only) as the connection's rights test after connecting.
void HLDBInstallCheckDDLRightsHook();

// --- what the higher layers add -------------------------------------------------------------------------------
// The recount of every project's minute totals after a successful level 83 (RecalcAllProjectTotals of the
// domain model, on the level's connection and progress display); the number of totals that changed. Without it
// (a program that never installed it) the recount is left out.
using THLDBRecalcAllProjectTotalsFunc = std::function<int(THLADConnection* connection, THLDBProgress* progress)>;
void HLDBSetRecalcAllProjectTotals(THLDBRecalcAllProjectTotalsFunc func);
// The default master data of the work-time model written by the level that creates its tables (91) and again by
// level 92; the writer decides which data each level gets. Without it the levels write none.
using THLDBWorktimeDefaultsFunc = std::function<void(THLADConnection* connection, int level)>;
void HLDBSetWorktimeDefaults(THLDBWorktimeDefaultsFunc func);
// The installed hooks (empty functions when none is installed).
THLDBRecalcAllProjectTotalsFunc HLDBRecalcAllProjectTotalsHook();
THLDBWorktimeDefaultsFunc HLDBWorktimeDefaultsHook();

// --- what the desktop adds -------------------------------------------------------------------------------------
// The database login dialog of the refused rights test: filled with the connection's user name and password;
// true when the user confirmed a new login (the connection is then opened again with it). Without it (servers,
// tests) the answer "Erneuter Datenbanklogin mit höheren Rechten" ends the run like "Beenden".
using THLDBPatchLoginDialog = std::function<bool(THLDialogOwner owner, std::string& user, std::string& password)>;
void HLDBSetPatchLoginDialog(THLDBPatchLoginDialog dialog);
// Opens the help page of the refused rights test ("hladmin_givedbrights.htm"); without it nothing is opened.
void HLDBSetPatchHelpOpener(std::function<void(const std::string& page)> opener);
// The locale identifier written to a new system row (the user-interface language in use; 7 by default, the
// program's built-in language).
void HLDBSetPatchLanguageID(std::function<int()> reader);

} // namespace hl
