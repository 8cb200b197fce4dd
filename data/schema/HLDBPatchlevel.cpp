// The patch-level engine: the system and patchlog tables, the frame of one level and the run over all levels.
#include "data/schema/HLDBPatchlevel.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsLog.h"
#include "core/HLFuncsStartup.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsIni.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdFuncsSystem.h"
#include "core/qdFuncsVersion.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreEngine.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "data/schema/FormPatchlevelProgress.h"
#include "data/schema/HLDBColumnTypes.h"
#include "data/schema/HLDBPatchlevel75_82.h"
#include "data/schema/HLDBPatchlevel83.h"
#include "data/schema/HLDBPatchlevel84_86.h"
#include "data/schema/HLDBPatchlevel87_88.h"
#include "data/schema/HLDBPatchlevel89_90.h"
#include "data/schema/HLDBPatchlevel91_93.h"
#include "data/schema/HLDBRights.h"
#include "data/schema/HLDBSchemaBase.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

namespace hl {

namespace {

// Raises a database to the newest schema level the program knows. HLDBApplyPatchLevels takes the
// schema lock, sees that the system table, its row and the patch log exist, and passes on to
// RunLevels, which builds the base schema for a new database and then runs the steps in ascending
// order. HLDBRunPatchLevel frames a single level: it records success in the system table and
// either outcome in the patch log. Finishing work follows and is marked in the system row's
// settings, so that a run cut off before it is completed at a later start. The installed hooks
// share gHooksLock.
std::mutex gHooksLock;
THLDBPatchLoginDialog gLoginDialog;
std::function<void(const std::string&)> gHelpOpener;
std::function<int()> gLanguageID;

// Hands out a copy so that the hook is called after the lock is released. A dialog can stay open
// for long, and a hook that installs another one while the mutex was held would block itself, as
// std::mutex cannot be taken twice by one thread.
template <class T> T CopyHook(const T& hook) {
    std::lock_guard lock(gHooksLock);
    return hook;
}

std::string Cut(const std::string& text, std::size_t length) {
    return Utf8Length(text) <= static_cast<int>(length) ? text : Utf8Copy(text, 1, static_cast<int>(length));
}

// Puts the line break between the entries and none at the end: "a" and "b" give "a\r\nb", an empty
// list gives an empty text.
std::string JoinLines(const THLDBLogList& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

// A column written with " NULL" after its type; Firebird knows no such constraint (a column without it is
// nullable anyway).
std::string NullWord(THLDBKind kind) {
    return kind == hldbFirebird ? std::string() : std::string(" NULL");
}

// The first sentence of the rights and the upgrade dialogs.
std::string UpgradeSentence(THLADConnection* connection, int level) {
    const THLDBKind kind = connection->GetDatabaseType();
    // Only Access and SQLite databases are named in the sentence, by their file. For the other
    // kinds the placeholder is filled with blank lines alone.
    const std::string database = (kind == hldbMSAccess || kind == hldbSQLite)
                                     ? Format("\r\r\"%s\"\r\r", connection->GetDatabaseFilename())
                                     : std::string("\r\r");
    return Format("Um diese Programmversion des Horalog verwenden zu können, muss die Datenbank%s von Patchlevel %d "
                  "auf Patchlevel %d\r\raktualisiert werden.",
                  database, level, HLDBTargetPatchlevel());
}

// Goes into the DBLanguageID of a newly made system row. Without an installed reader the value is
// 7.
int LanguageID() {
    const auto reader = CopyHook(gLanguageID);
    return reader ? reader() : 7;
}

// The refused rights test: true to go on, false to end the run.
bool AskForRights(THLADConnection* connection, int level, THLDialogOwner owner) {
    // The test runs anew before each round, so the loop ends by itself once a new login brings the
    // rights. After the help page, or a login dialog that was cancelled, the question simply comes
    // again.
    while (!CheckDDLRights(connection, hlddlCreateTable, false, true)) {
        const std::string text = UpgradeSentence(connection, level) + "\r\r" +
                                 "Sie haben jedoch nicht die notwendigen Datenbankzugangsrechte um die "
                                 "Aktualisierung durchzuführen.\r\rBitte wenden Sie sich an Ihren Administrator.";
        const int answer = HLShowButtonsDialog(text, "Datenbankstruktur aktualisieren", "icoDBPatch",
                                               {"Erneuter Datenbanklogin mit höheren Rechten", "Trotzdem fortfahren",
                                                "Weiterführende Informationen anzeigen", "Beenden"},
                                               0, std::string(), 0, false, std::string(), owner);
        // The answer is the button's place in the list above, counted from 0: log in anew, go on
        // anyway, show help, end. Reordering the captions means reordering these branches as well.
        if (answer == 0) {
            const auto dialog = CopyHook(gLoginDialog);
            // Without a login dialog (servers, tests) nobody can log in anew: asking again would never end.
            if (!dialog) return false;
            std::string user = connection->GetUsername(), password = connection->GetPassword();
            if (dialog(owner, user, password)) {
                // The same connection object is closed and opened again under the new name, so the
                // pointers held by the callers stay valid. When Open raises, the exception leaves
                // this function and HLDBApplyPatchLevels shows it and ends the run.
                connection->Close();
                connection->SetUsername(user);
                connection->SetPassword(password);
                connection->Open();
            }
        } else if (answer == 1) {
            return true;
        } else if (answer == 2) {
            if (const auto opener = CopyHook(gHelpOpener)) opener("hladmin_givedbrights.htm");
        } else if (answer == 3) {
            return false;
        }
    }
    return true;
}

} // namespace

// --- steps and frame ------------------------------------------------------------------------------------------
std::span<const THLDBPatchLevelStep> HLDBPatchLevelSteps() {
    // Each row gives the first and last level a step covers and the function that runs it; {77,
    // 81} raises five levels in one step. The rows must ascend, because RunLevels takes them in
    // order and HLDBTargetPatchlevel reads the last one. A new level goes at the end, and
    // HLDBProgramPatchlevel has to rise with it: HLDBNeedsPatchlevel refuses every level once the
    // stored one has reached that constant.
    static constexpr THLDBPatchLevelStep kSteps[] = {
        // an existing database from level 74 on: the oldest levels (a new one gets level 82 from the base schema)
        {75, 76, &HLDBPatchLevel75},
        {77, 81, &HLDBPatchLevel77},
        {82, 82, &HLDBPatchLevel82},
        // every database
        {83, 83, &HLDBPatchLevel83Step},
        {84, 84, &HLDBPatchLevel84},
        {85, 85, &HLDBPatchLevel85},
        {86, 86, &HLDBPatchLevel86},
        {87, 87, &HLDBPatchLevel87},
        {88, 88, &HLDBPatchLevel88},
        {89, 89, &HLDBPatchLevel89},
        {90, 90, &HLDBPatchLevel90},
        {91, 91, &HLDBPatchLevel91},
        {92, 92, &HLDBPatchLevel92},
        {93, 93, &HLDBPatchLevel93},
    };
    return kSteps;
}

int HLDBTargetPatchlevel() {
    const auto steps = HLDBPatchLevelSteps();
    return steps.empty() ? HLDBBaseSchemaPatchlevel : steps.back().LastLevel;
}

// Keeps two rules. Up to the base level one failure spoils the result for good, whatever
// fIgnoreErrors says. Above it, without fIgnoreErrors, the outcome is the same; with it, only the
// latest statement counts: failure then success gives true, success then failure gives false. The
// return value is the statement's own success and not the level's, so a caller can react to the
// single statement.
bool THLDBPatchLevelResult::Count(bool success) {
    if (fLevel <= HLDBBaseSchemaPatchlevel)
        fOk = fOk && success;
    else
        fOk = success && (fOk || fIgnoreErrors);
    return success;
}

bool HLDBPatchExecSql(THLADConnection* connection, const std::string& sql, bool showErrors, THLDBLogList* errors,
                      const THLDBParams& params) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    // PostgreSQL refuses every further statement of a transaction after one has failed. The
    // statement therefore gets a nested transaction, whose rollback takes back this statement
    // alone and leaves the level's earlier work usable. Outside a transaction, and on the other
    // kinds, it runs directly.
    const bool savepoint = c != nullptr && c->InTransaction() && c->GetDatabaseType() == hldbPostgreSQL;
    if (!savepoint) return HLDBExecSql(c, sql, params, showErrors, errors);
    c->StartTransaction();
    bool ran = false;
    // The nested transaction has to be closed on every way out, also when the statement raises;
    // otherwise the Commit or Rollback of the surrounding level would meet the wrong nesting
    // depth.
    try {
        ran = HLDBExecSql(c, sql, params, showErrors, errors);
    } catch (...) {
        c->Rollback();
        throw;
    }
    if (ran)
        c->Commit();
    else
        c->Rollback();
    return ran;
}

bool HLDBRunPatchLevel(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors,
                       const THLDBPatchLevelFrame& frame, const std::function<void(THLDBPatchLevelResult&)>& body) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    THLDBPatchLevelResult result(frame.Level, frame.IgnoreErrors);
    // A level that is not needed counts as a success, so that the run goes on to the next. A
    // cancelled progress display ends here too and also returns true; RunLevels learns of it only
    // by comparing the stored level with the target.
    if (frame.CheckNeeded && !HLDBNeedsPatchlevel(c, progress, frame.Level)) return true;
    if (frame.Level >= 87 && MSSQLCheckSystemTableRowSize(c, true)) return false;
    // Levels above the base level get the progress frame, and so does a lower one when it is run
    // without the check. The start and both kinds of finish depend on this one flag, which keeps
    // them paired.
    const bool framed = frame.Level >= HLDBBaseSchemaPatchlevel + 1 || !frame.CheckNeeded;
    if (framed) PatchlevelProgressStart(c, frame.Level, frame.Steps, &errors);
    try {
        body(result);
    } catch (const std::exception& e) {
        // The message joins the list before the level is recorded, so that the patch log row
        // contains it. The frame is closed as failed first, for the same reason as in the ordinary
        // failure below, and the exception then goes on to the caller.
        errors.push_back(std::string("FEHLER: ") + e.what());
        if (framed) PatchlevelProgressFinish(c, frame.Level, false, &errors);
        HLDBSetPatchlevel(c, frame.Level, false, errors, false);
        throw;
    }
    // On success the level is recorded while the frame is still open, and the frame is closed
    // afterwards; on failure the order is the reverse.
    if (result.Ok()) {
        HLDBSetPatchlevel(c, frame.Level, true, errors, false);
        if (framed) PatchlevelProgressFinish(c, frame.Level, true, &errors);
    } else {
        // the rollback first, so that the patchlog row of the failed level stays
        if (framed) PatchlevelProgressFinish(c, frame.Level, false, &errors);
        HLDBSetPatchlevel(c, frame.Level, false, errors, false);
    }
    return result.Ok();
}

// --- the system and patchlog tables -------------------------------------------------------------------------
int HLDBGetPatchlevel(THLADConnection* connection, int def) {
    // Reads the first row in descending order, so with several system rows the highest level
    // counts. The caller's default comes back when there is no value, which lets
    // HLDBApplyPatchLevels use -1 to tell "no level" from level 0.
    const Variant v = HLDBOpenSQLFieldValueVariant(
        HLDBConnectionOrMain(connection), "select patchlevel from {id system} order by patchlevel desc", Variant());
    return v.IsNull() ? def : static_cast<int>(v.AsInteger());
}

int HLDBStoredPatchlevel(THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    // Probes first, so that a database without a system table gives 0 instead of an error from the
    // query.
    if (!c->Probe("select patchlevel from {id system} where 1 = 0")) return 0;
    return HLDBGetPatchlevel(c, 0);
}

std::string HLDBCreateTableSystemBuildSQL(THLDBKind kind, const std::string& prefix) {
    HLLog(Format("HLDBCreateTableSystemBuildSQL: adt = %d.", static_cast<int>(kind)));
    // Has to come first: the DBType texts used below are shared variables that this call sets for
    // the database kind. The column list holds pointers to them, read when the statement is put
    // together.
    HLDBSetColumnTypes(kind);
    struct TColumn {
        const char* Name;
        const std::string* Type;
        int Length;
        const char* Default;
    };
    const TColumn columns[] = {
        {"database_nr", &DBTypeGUID, 0, nullptr},        {"patchlevel", &DBTypeInteger, 0, "0"},
        {"usepassword", &DBTypeInteger, 0, "0"},         {"isdemodb", &DBTypeInteger, 0, "0"},
        {"settings", &DBTypeMemo, 0, nullptr},           {"serverip", &DBTypeString, 40, nullptr},
        {"lastchange", &DBTypeDateTime, 0, nullptr},     {"lastbackup", &DBTypeDateTime, 0, nullptr},
        {"datainfoext", &DBTypeBlob, 0, nullptr},        {"userfields", &DBTypeMemo, 0, nullptr},
        {"invoice_next_number", &DBTypeInteger, 0, "1"}, {"DBLanguageID", &DBTypeInteger, 0, nullptr},
        {"logbookmode", &DBTypeInteger, 0, "1"},         {"messagingactive", &DBTypeInteger, 0, "0"},
        {"messaginginterval", &DBTypeInteger, 0, "5"},
    };
    std::string sql = "create table {id " + prefix + "system} " + "( system_nr " + DBTypeGUID + " PRIMARY KEY";
    // Length and default are added only where given: serverip becomes the string type followed by
    // "(40)", patchlevel the integer type followed by " default 0", and settings just its type.
    for (const TColumn& col : columns) {
        sql += ", ";
        sql += col.Name;
        sql += " " + *col.Type;
        if (col.Length > 0) sql += "(" + IntToStr(col.Length) + ")";
        if (col.Default) sql += std::string(" default ") + col.Default;
    }
    return sql + ")";
}

// Uses the DBType texts as they stand and does not set them itself. HLDBSetColumnTypes must have
// run for the same kind before; HLDBApplyPatchLevels does so at its start.
std::string HLDBCreateTablePatchlogSQL(THLDBKind kind) {
    const std::string null = NullWord(kind);
    return "create table patchlog ( patchlog_nr " + DBTypeGUID + " PRIMARY KEY, date_created " + DBTypeDateTime +
           ", username " + DBTypeString + "(20)" + null + ", oldpatchlevel " + DBTypeInteger + ", newpatchlevel " +
           DBTypeInteger + ", appname " + DBTypeString + "(80)" + null + ", appversion " + DBTypeString + "(20)" +
           null + ", successfull " + DBTypeSmallInt + ", errors " + DBTypeMemo + null + ")";
}

bool HLDBNeedsPatchlevel(THLADConnection* connection, THLDBProgress*& progress, int level) {
    // Without a progress object and without a progress window no level is ever reported as needed.
    // RunLevels therefore opens the window before it starts the steps.
    if (!progress && !PatchlevelProgressWindow()) return false;
    const int stored = HLDBGetPatchlevel(connection, 0);
    if (stored >= HLDBProgramPatchlevel) return false;
    bool cancelled = false;
    if (progress) {
        progress->SetText(Format("Patchlevel %d / %d.\r\rBitte warten ...\r", stored + 1, HLDBProgramPatchlevel));
        progress->Step();
        cancelled = progress->Cancelled();
    } else {
        PatchlevelProgressShowLevel(stored + 1);
        PatchlevelProgressStep();
        cancelled = PatchlevelProgressCancelled();
    }
    // With level 84 stored, 85 is needed and 84 is not. The call is more than a question: it also
    // moves the progress display on by a step, so it should be made once per level.
    return !cancelled && stored < level;
}

namespace {

// The patch log's row of a level (from oldLevel to level); a failure is shown, not raised.
void WritePatchlogRow(THLADConnection* c, int oldLevel, int level, bool success, const THLDBLogList& errors) {
    try {
        std::string columns, values;
        THLDBParams params;
        // Extends the column list, the list of placeholders and the parameters together, so the
        // three cannot drift apart. The first two calls lead to "patchlog_nr,username" and
        // ":nr,:username", with the date column in between.
        auto add = [&](const std::string& column, const std::string& param, const Variant& value) {
            columns += (columns.empty() ? "" : ",") + column;
            values += (values.empty() ? ":" : ",:") + param;
            params.Add(param, value);
        };
        // The patch log of an older database may lack patchlog_nr or errors, and its date column
        // may be called datum. The statement is built from what the table has, since one unknown
        // column would make the whole insert fail.
        if (c->FieldExists("patchlog", "patchlog_nr")) add("patchlog_nr", "nr", Variant(CreateGUIDString()));
        const std::string dateColumn = c->FieldExists("patchlog", "date_created") ? "date_created" : "datum";
        columns += (columns.empty() ? "" : ",") + dateColumn;
        values += (values.empty() ? ":" : ",:") + std::string("created");
        params.SetDateTime("created", Now());
        add("username", "username", Variant(Cut(GetWindowsUserName(), 20)));
        add("OldPatchlevel", "oldlevel", Variant(oldLevel));
        add("NewPatchlevel", "newlevel", Variant(level));
        add("Appname", "appname", Variant(Cut(std::filesystem::path(GetProgramFileName()).filename().string(), 20)));
        add("AppVersion", "appversion", Variant(Cut(GetProgramVersionText(false, true, false), 20)));
        add("successfull", "successfull", Variant(success ? 1 : 0));
        if (!errors.empty() && c->FieldExists("patchlog", "errors"))
            add("errors", "errors", Variant(JoinLines(errors)));
        std::int64_t rows = 0;
        HLDBExecuteParams("insert into patchlog (" + columns + ") values (" + values + ")", rows, c, params);
    } catch (const std::exception& e) {
        // Ends here on purpose for the caller: a missing log row does not turn a level that was
        // reached into a failed one. HLDBFinishSchema writes the row of the stored level later if
        // it is absent.
        HLShowErrorMessage(e.what());
    }
}

} // namespace

// With success false the stored level stays as it is and only a patch log row is written. No row
// is written either when the update itself fails or the row-size check stops it.
void HLDBSetPatchlevel(THLADConnection* connection, int level, bool success, const THLDBLogList& errors, bool allRows) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    const int oldLevel = HLDBGetPatchlevel(c, 0);
    bool done = true;
    if (MSSQLCheckSystemTableRowSize(c, true)) {
        done = false;
    } else if (success) {
        std::string sql = Format("update {id system} set patchlevel = %d ", level);
        // Without allRows only rows below the level are raised, so recording a level can never
        // lower a row that is already higher: level 87 leaves a row at 88 alone.
        if (!allRows) sql += Format(" where patchlevel < %d", level);
        done = HLDBPatchExecSql(c, sql, true, nullptr);
    }
    if (done) {
        HLLog(Format("Updated Database Patchlevel from %d to %d.", oldLevel, level));
        WritePatchlogRow(c, oldLevel, level, success, errors);
    }
    c->RereadPatchlevel();
}

// --- the rights test ---------------------------------------------------------------------------------------------
bool CheckDDLRights(THLADConnection* connection, std::uint8_t tests, bool skipAlterTest, bool) {
    // Finds out the rights by trying: it makes small test objects and removes them, instead of
    // reading the server's tables of rights. In portable mode nothing is tried and the answer is
    // yes.
    if (HLPortableMode) return true;
    THLADConnection* c = HLDBConnectionOrMain(connection);
    const THLDBKind kind = c->GetDatabaseType();
    const std::string prefix = kind == hldbMSSQL ? "[dbo]." : "";
    const std::string database = prefix + "_tempdatabase";
    // Firebird takes no name that starts with "_" unless it is quoted
    const bool quote = kind == hldbFirebird;
    const std::string table = quote ? "{id _temptable}" : prefix + "_temptable";
    const std::string column = quote ? "{id _tempcol}" : "_tempcol";
    THLDBLogList* none = nullptr;
    bool result = true;
    if (tests & hlddlCreateDatabase) {
        // The drop beforehand clears a test database left by an interrupted earlier test, which
        // would make the create fail and look like a missing right. It normally finds nothing, so
        // its failure is neither shown nor collected.
        HLDBPatchExecSql(c, "DROP DATABASE {id " + database + "}", false, none);
        result = HLDBPatchExecSql(c, "CREATE DATABASE {id " + database + "}", false, none);
        if (result) HLDBPatchExecSql(c, "DROP DATABASE {id " + database + "}", false, none);
    }
    bool tableDone = false;
    if ((tests & hlddlCreateTable) && result) {
        HLDBPatchExecSql(c, std::string("drop table ") + (kind == hldbSQLite ? " IF EXISTS " : "") + table, false,
                         none);
        result = HLDBPatchExecSql(c, "create table " + table + " (feld1 varchar(1))", false, none);
        HLDBPatchExecSql(c, "drop table " + table, false, none);
        tableDone = result;
    }
    // The alter test runs only after the table test was asked for and passed; with
    // hlddlAlterPatchlog alone nothing is altered. Its outcome then replaces the result. SQLite is
    // left out, and so is a caller that sets skipAlterTest.
    if (tableDone && !skipAlterTest && kind != hldbSQLite && (tests & hlddlAlterPatchlog)) {
        HLDBPatchExecSql(c, "alter table patchlog drop column " + column, false, none);
        result = HLDBPatchExecSql(c, "alter table patchlog add " + column + " varchar(1)", false, none);
        HLDBPatchExecSql(c, "alter table patchlog drop column " + column, false, none);
    }
    return result && c->MSSQLIsDBOwner();
}

void HLDBInstallCheckDDLRightsHook() {
    HLDBSetCheckDDLRightsHook([](THLADConnection& c) { return CheckDDLRights(&c, hlddlCreateTable, false, true); });
}

void HLDBSetPatchLoginDialog(THLDBPatchLoginDialog dialog) {
    std::lock_guard lock(gHooksLock);
    gLoginDialog = std::move(dialog);
}
void HLDBSetPatchHelpOpener(std::function<void(const std::string&)> opener) {
    std::lock_guard lock(gHooksLock);
    gHelpOpener = std::move(opener);
}
void HLDBSetPatchLanguageID(std::function<int()> reader) {
    std::lock_guard lock(gHooksLock);
    gLanguageID = std::move(reader);
}

void HLDBAfterPatchLevels(THLADConnection*) {}

// Has the database resolve every column name while "where 1 = 0" keeps it from returning rows, so
// the test costs little even on a large table. One missing column makes the probe fail. A
// definition without columns asks only whether the table is there.
bool HLDBTableComplete(THLADConnection* connection, const THLDBTableDef& table) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    const THLDBKind kind = c->GetDatabaseType();
    std::string columns;
    for (const THLDBColumnDef& column : table.Columns) {
        const std::string name(column.Name);
        columns += (columns.empty() ? "" : ", ") + (column.IsEscapedOn(kind) ? "{id " + name + "}" : name);
    }
    if (columns.empty()) columns = "*";
    return c->Probe("select " + columns + " from " + std::string(table.Name) + " where 1 = 0");
}

// --- the lock of the schema step ------------------------------------------------------------------------------
namespace {
// The first key of the advisory lock on PostgreSQL: the schema step's own class of locks.
constexpr const char* kPgSchemaLockClass = "748201";
// Database and schema name together form the key, so programs working in different schemas do not
// wait for each other. The coalesce is needed because current_schema() can be null, and one null
// part would make the whole text null.
constexpr const char* kPgSchemaLockKey = "hashtext(current_database() || '.' || coalesce(current_schema(), ''))";
// MySQL's named locks hold for the whole server, so the database name has to be part of the name.
// The hash keeps the length fixed: 9 characters of prefix and 40 of sha1 make 49, within MySQL's
// limit of 64 however long the database name is.
constexpr const char* kMySQLSchemaLockName = "concat('hlschema.', sha1(database()))";
std::atomic<bool> gSchemaStop{false};
} // namespace

// May be called from another thread, as the flag is atomic. Nothing sets it back, so every later
// run in the same process stops as well: while waiting for the lock, or after the first step that
// does not reach the target.
void HLDBRequestSchemaStop() {
    gSchemaStop = true;
}

bool HLDBSchemaStopRequested() {
    return gSchemaStop.load();
}

// Waits until this session alone may change the schema. Without an open connection, and on kinds
// other than PostgreSQL and MySQL, no lock is taken and Stopped stays false, so the run goes on.
// The caller must ask Stopped before it changes anything.
THLDBSchemaLock::THLDBSchemaLock(THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (!c || !c->Connected()) return;
    std::string take;
    switch (c->GetDatabaseType()) {
    case hldbPostgreSQL:
        // The case turns the boolean into 1 or 0, so that the loop below can test the answers of
        // PostgreSQL and MySQL in the same way.
        take = std::string("select case when pg_try_advisory_lock(") + kPgSchemaLockClass + ", " + kPgSchemaLockKey +
               ") then 1 else 0 end";
        fRelease = std::string("select pg_advisory_unlock(") + kPgSchemaLockClass + ", " + kPgSchemaLockKey + ")";
        break;
    case hldbMySQL:
        // waits up to a second itself
        take = std::string("select get_lock(") + kMySQLSchemaLockName + ", 1)";
        fRelease = std::string("select release_lock(") + kMySQLSchemaLockName + ")";
        break;
    default:
        return;
    }
    bool told = false;
    for (;;) {
        if (HLDBSchemaStopRequested()) {
            HLLog("Schema step: stopped while waiting for the schema lock.");
            fStopped = true;
            return;
        }
        // Everything but 1 means "not yet", including a null, which MySQL gives when the attempt
        // itself failed. The loop has no limit of its own; only the lock or a requested stop ends
        // it, or an exception from the query.
        const Variant got = HLDBOpenSQLFieldValueVariant(c, take, Variant());
        if (!got.IsNull() && got.AsInteger() == 1) break;
        if (!told) {
            HLLog("Schema step: another program raises this database; waiting until it is done.");
            told = true;
        }
        // pg_try_advisory_lock answers at once, so without the pause the loop would flood the
        // server; 250 milliseconds make at most four attempts a second. MySQL has already waited
        // inside get_lock.
        if (c->GetDatabaseType() == hldbPostgreSQL) std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    // Set only once the lock is held. The destructor goes by this pointer, so a wait that was
    // stopped does not try to release a lock it never had, although the release text is already
    // filled in.
    fConnection = c;
}

THLDBSchemaLock::~THLDBSchemaLock() {
    if (!fConnection) return;
    try {
        HLDBOpenSQLFieldValueVariant(fConnection, fRelease, Variant());
    } catch (const std::exception& e) {
        // the session ends with the program, and the lock with it
        HLLog(std::string("Schema step: the lock could not be given back: ") + e.what());
    }
}

// --- the finishing steps -------------------------------------------------------------------------------------
namespace {
// Where the system row's settings keep the level at which the finishing steps last ran to their end.
constexpr const char* kFinishedSection = "Database";
// The stored value is a level and not a yes or no. A database marked at 92 and then raised to 93
// thus counts as unfinished again without anybody clearing the mark.
constexpr const char* kFinishedKey = "SchemaFinished";

// The settings of the system row with the highest level, and that row's number (empty: no row).
TqdMemIniFile SystemSettings(THLADConnection* c, std::string& systemNr) {
    // An empty systemNr is the sign for "no system row"; the settings alone cannot show it,
    // because an existing row may have none.
    TqdMemIniFile settings;
    systemNr.clear();
    THLDBQueryPtr q = HLDBOpenSql("select system_nr,settings from {id system} order by patchlevel desc", true, c);
    if (q->IsEmpty()) return settings;
    q->First();
    systemNr = q->FieldByName("system_nr").AsString();
    settings.SetText(q->FieldByName("settings").AsString());
    return settings;
}

// Writes the whole settings text back after changing one entry, so the other settings read a
// moment before are kept. Without a system row nothing is marked.
void MarkSchemaFinished(THLADConnection* c, int level) {
    std::string systemNr;
    TqdMemIniFile settings = SystemSettings(c, systemNr);
    if (systemNr.empty()) return;
    settings.WriteUserParam(kFinishedSection, kFinishedKey, Variant(level));
    THLADQuery u(c);
    u.SQL = "update {id system} set settings = :settings where system_nr = :system_nr";
    u.ParamByName("system_nr").Value = Variant(systemNr);
    THLDBParam& p = u.ParamByName("settings");
    // The type is given explicitly because the settings are a memo column and not a short string.
    p.DataType = TFieldType::ftMemo;
    p.Value = Variant(settings.Text());
    u.ExecSQL();
    if (c->InTransaction()) c->Commit();
}
} // namespace

// Can be repeated after an interruption: the index and the patch log row are made only where they
// are missing. The mark is set as the very last step, so a run cut off anywhere before it is taken
// up again by HLDBFinishSchemaWhereUnfinished.
void HLDBFinishSchema(THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    const THLDBKind kind = c->GetDatabaseType();
    // The patch log's index, when a run was cut off after it made the table (where it can be looked up).
    if (c->FieldExists("patchlog", "date_created")) {
        if (kind == hldbSQLite)
            HLDBExecSql(c, "CREATE INDEX IF NOT EXISTS PatchlogIndex ON patchlog (date_created)", true,
                        static_cast<THLDBLogList*>(nullptr));
        else if ((kind == hldbPostgreSQL || kind == hldbMySQL) && !PatchDBIndexExists(c, "PatchlogIndex"))
            HLDBExecSql(c, HLDBCreatePatchlogIndexSQL, true, static_cast<THLDBLogList*>(nullptr));
    }
    // The row of the stored level, when a run was cut off between recording the level and its row (where the
    // kind commits each statement at once).
    const int level = HLDBGetPatchlevel(c, 0);
    // Looks only for a successful row of the stored level. At level 93 without one, a row from 92
    // to 93 is added. The base level and those below it are not checked.
    if (level > HLDBBaseSchemaPatchlevel) {
        THLDBParams p;
        p.Add("level", Variant(level));
        if (!HLDBOpenSqlCheckCount(c, "select count(*) from patchlog where NewPatchlevel = :level and successfull = 1",
                                   p, true)) {
            HLLog(Format("Schema step: the patch log's row of level %d was missing; written now.", level));
            WritePatchlogRow(c, level - 1, level, true, THLDBLogList());
        }
    }
    HLDBEnsureAdminUser(c);
    HLDBEnsureEmptyUser(c);
    HLDBRemoveDuplicateUsergrouprights(c);
    HLCallPatchlevelStepHook(level, kHLPatchlevelFinishStep);
    MarkSchemaFinished(c, level);
}

// Compares the marked level with the stored one. A missing entry reads as 0, so a database that
// was never marked counts as unfinished from level 1 on, and so does one without a system row.
bool HLDBSchemaFinished(THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    std::string systemNr;
    const TqdMemIniFile settings = SystemSettings(c, systemNr);
    return !systemNr.empty() &&
           settings.ReadUserParam(kFinishedSection, kFinishedKey, Variant(0)).AsInteger() >= HLDBGetPatchlevel(c, 0);
}

// True means that work was done, not that the schema is in order; false means it was finished
// already.
bool HLDBFinishSchemaWhereUnfinished(THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (HLDBSchemaFinished(c)) return false;
    HLLog("Schema step: the schema at the stored level was not finished (a start cut off after its last level); "
          "finishing it now.");
    HLDBFinishSchema(c);
    return true;
}

// --- the run -------------------------------------------------------------------------------------------------
namespace {

// Steps 5 to 16 of the run; true when the database is at the target level.
bool RunLevels(THLADConnection* c, THLDBProgress* progress, bool askBeforeUpgrade, THLDialogOwner owner, bool silent,
               bool ignoreErrors, THLDBLogList& errors, bool success) {
    const int target = HLDBTargetPatchlevel();
    const int level = HLDBGetPatchlevel(c, 0);
    // Level 0 passes, as it stands for a new database. Levels from 1 up to just below the lowest
    // upgradable one are refused before anything is changed.
    if (level >= 1 && level < HLDBLowestUpgradablePatchlevel) {
        HLShowErrorMessageOnForm(
            owner,
            Format("Diese Datenbank ist auf Patchlevel %d. Das Update auf Patchlevel %d (V5.x) ist "
                   "jedoch erst ab Patchlevel %d (V2.x) möglich.",
                   level, HLDBProgramPatchlevel, HLDBLowestUpgradablePatchlevel),
            "Kein Datenbankupdate möglich");
        return false;
    }
    if (level >= target) {
        // nothing is changed, unless a start cut off after its last level left the schema unfinished
        HLDBFinishSchemaWhereUnfinished(c);
        return true;
    }
    bool demo = false;
    // The answer only decides whether the user is asked below, so a system table that cannot give
    // it is treated as an ordinary database and does not end the run.
    try {
        demo = HLDBOpenSQLFieldValueNE(c, "select isdemodb from {id system}", 0) != 0;
    } catch (const std::exception&) {
        demo = false;
    }
    if (MSSQLCheckSystemTableRowSize(c, true)) return false;
    if (!AskForRights(c, level, owner)) return false;
    // Asks only for an existing database with a level: a new one has nothing to lose, and a demo
    // database or a silent run goes ahead unasked. Every answer but the first button ends the run
    // with nothing changed.
    if (askBeforeUpgrade && !silent && level > 0 && !demo) {
        const int answer = HLShowButtonsDialog(
            UpgradeSentence(c, level) + "\r\r" + "Wollen Sie die Datenbankaktualisierung nun durchführen?",
            "Datenbankstruktur aktualisieren", "icoDBPatch", {"&Ja", "&Nein"}, 1, std::string(), 0, false,
            "WARNUNG\rDiese Funktion sollte nur von Administratoren oder dem Horalog-Systembetreuer durchgeführt "
            "werden, da hierbei die Datenbanktabellen unwiderruflich auf die neue Programmversion geändert werden.",
            owner);
        if (answer != 0) return false;
    }
    ShowSplashStatus("Datenbankstruktur aktualisieren ...");
    ShowPatchlevelProgress(owner, level == 0);
    SetPatchlevelProgressOldLevel(level);
    // The setting can only switch the ignoring of errors on. When the caller asked for it already,
    // a false in the ini file does not take it back.
    if (ReadProgramIniValue("General", "IgnoreDatabasePatchErrors", Variant(false)).AsBoolean()) ignoreErrors = true;
    if (level == 0) {
        if (!HLDBCreateBaseSchema(c, progress, errors)) return false;
    }
    for (const THLDBPatchLevelStep& step : HLDBPatchLevelSteps()) {
        // For a new database this leaves out the steps ending at 76, 81 and 82, so the first one
        // run is 83. An existing database goes through all rows, and each level's own check passes
        // over those already reached.
        if (level == 0 && step.LastLevel <= HLDBBaseSchemaPatchlevel) continue; // the base schema is level 82
        const bool ran = step.Run(c, progress, errors, ignoreErrors);
        success = ran && success;
        // a later level builds on this one: it must not record a level above one that failed
        if (!ran && !ignoreErrors) break;
        // a stop asked for meanwhile ends the run at the level reached
        if (HLDBSchemaStopRequested() && step.LastLevel < target) {
            HLLog(Format("Schema step: stopped at level %d as asked.", HLDBGetPatchlevel(c, 0)));
            success = false;
            break;
        }
    }
    PatchlevelProgressSetText("Wird abgeschlossen", HLPatchColorNavy);
    const int finalLevel = HLDBGetPatchlevel(c, 0);
    // The finishing steps need every step to have succeeded, and also the making of the patch log
    // before. When they are left out at the target level, the next run finds the mark missing and
    // makes them up.
    if (success) HLDBFinishSchema(c);
    PatchlevelProgressShowResult(level, finalLevel);
    // The result goes by the stored level and not by success. With ignored errors the two can
    // differ: a run that reached the target returns true although one of its steps failed.
    return finalLevel == target;
}

} // namespace

// Every way out has to pass through finish, which closes the progress window and the log block:
// the early returns call it themselves, the outer catch before it raises again. Ordinary
// exceptions of the levels are shown and give false; those from the preparation before them reach
// the caller.
bool HLDBApplyPatchLevels(THLADConnection* connection, THLDBProgress* progress, bool askBeforeUpgrade,
                          THLDialogOwner parentForm, bool silent, bool ignoreErrors) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    HLLog("HLDBApplyPatchLevels - START", HLLogModeBlockStart);
    THLDBLogList errors;
    bool result = false;
    auto finish = [&] {
        // Statements kept prepared on the server may name what the levels changed.
        dbengine::HLDBForgetKeptStatements();
        ClosePatchlevelProgress(false);
        HLLog("HLDBApplyPatchLevels - END", HLLogModeBlockEnd);
    };
    try {
        // Covers the checks for the system table too, since two programs starting on an empty
        // database could otherwise both try to create it. It is released at the end of the try
        // block, also when an exception leaves it.
        const THLDBSchemaLock schemaLock(c);
        if (schemaLock.Stopped()) {
            finish();
            return false;
        }
        const THLDBKind kind = c->GetDatabaseType();
        HLDBSetColumnTypes(kind);
        bool success = true;
        // 2: the system table
        bool found = false;
        try {
            HLDBGetPatchlevel(c, 0);
            found = c->Probe("select system_nr from {id system} where 1 = 0");
        } catch (const std::exception&) {
            found = false;
        }
        if (!found) {
            // Users other than ADMIN show that this is a database in use whose system table merely
            // cannot be read. Creating a new one would reset it to level 0 and start the base
            // schema over existing data, so the run ends here, as it does without the right to
            // create tables.
            if (HLDBOpenSqlCheckCount(c, "select count(*) as anzahl from users where shortcut <> 'ADMIN'", false) ||
                !CheckDDLRights(c, hlddlCreateTable, false, true)) {
                HLLog("ERROR - HLDBApplyPatchLevels: Systemtable not found but table USERS already contains entries.");
                HLShowErrorMessageOnForm(
                    parentForm,
                    "Datenbank: Systemtabelle (SYSTEM) kann nicht geöffnet werden.\r\n\r\nDas Programm "
                    "wird beendet.",
                    "Systemmeldung");
                finish();
                return false;
            }
            HLLog("HLDBApplyPatchLevels: Systemtable not found. Creating Systemtable.");
            // Removes a system table that exists but could not be read, as the create would fail
            // on it. Usually there is none, so the failure is ignored.
            HLDBExecSql(c, "drop table {id system}", false, static_cast<THLDBLogList*>(nullptr));
            if (!HLDBExecSql(c, HLDBCreateTableSystemBuildSQL(kind, ""), true, static_cast<THLDBLogList*>(nullptr)))
                success = false;
        }
        // 3: the system row
        if (HLDBGetPatchlevel(c, -1) == -1 && !HLDBOpenSqlCheckCount(c, "select count(*) as anzahl from {id system}")) {
            HLLog("HLDBApplyPatchLevels: Creating new SYSTEM-Entry.");
            THLDBParams p;
            p.Add("system_nr", Variant(CreateGUIDString()));
            p.Add("patchlevel", Variant(0));
            p.Add("language", Variant(LanguageID()));
            p.Add("database_nr", Variant(CreateGUIDString()));
            std::int64_t rows = 0;
            HLDBExecuteParams("insert into {id system} (system_nr,patchlevel,DBLanguageID,database_nr,lastchange) "
                              "values(:system_nr,:patchlevel,:language,:database_nr,:utcnow)",
                              rows, c, p);
        }
        // 4: the patch log
        if (!c->Probe("select * from patchlog where 1 = 0")) {
            // Table and index are both attempted before the results are joined. Their errors go
            // into the list shared with the levels and so reach the patch log rows written later.
            // A failure here does not stop the levels but keeps the finishing steps from running.
            const bool table = HLDBExecSql(c, HLDBCreateTablePatchlogSQL(kind), false, &errors);
            const bool index = HLDBExecSql(c, HLDBCreatePatchlogIndexSQL, false, &errors);
            success = table && index;
        }
        try {
            result = RunLevels(c, progress, askBeforeUpgrade, parentForm, silent, ignoreErrors, errors, success);
        } catch (const std::exception& e) {
            HLShowErrorMessageOnForm(parentForm, e.what());
            result = false;
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return result;
}

} // namespace hl
