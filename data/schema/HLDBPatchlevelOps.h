#pragma once
// What the upgrade levels 75 to 93 share: the counting rules of a level's operations and the operations
// themselves, bound to one level's connection, error list and result.
//
// The counting rules, one letter each, on the level's result R ("Continue" is R or ignore errors):
//   G  runs only while Continue;  R := result (false when skipped)
//   A  always runs;               R := result and Continue
//   S  always runs;               R := result and R
//   H  runs only while Continue;  R := result and R (false when skipped)
//   R  runs only while R is set;  R := result (false when skipped)
//   N  always runs;               R unchanged
//   T  always runs, every error swallowed; R unchanged
//
// Every value a level writes is a bound parameter (":name" in the statement); the statement texts themselves are
// fixed in the code.
#include "core/HLFuncsPassword.h"
#include "core/HLVariant.h"
#include "data/HLFuncsDBCoreTypes.h"
#include "data/HLFuncsDBKind.h"
#include "data/schema/HLDBColumnTypes.h"
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBSchemaBase.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hl {

enum class THLDBPatchRule : char { G = 'G', A = 'A', S = 'S', H = 'H', R = 'R', N = 'N', T = 'T' };

// Runs one operation by its rule and applies the rule to the level's result; returns whether the operation ran and
// succeeded.
bool HLDBPatchRun(THLDBPatchLevelResult& result, THLDBPatchRule rule, const std::function<bool()>& operation);

// One column a level adds (PatchDBAddField): its type role, a string's length and a default ("" none; the empty
// identifier is given as itself and quoted by PatchDBAddField; other defaults are SQL literals).
struct THLDBAddColumnDef {
    std::string_view Table;
    std::string_view Column;
    THLDBColumnRole Role;
    int Length = 0;
    std::string_view Default;
};

// A derived right: a group holding Source is given Target.
struct THLDBDerivedRightDef {
    std::string_view Source;
    std::string_view Target;
};

// The rows of a table that a level drops and makes anew, read before the drop: column name (lower case) to value.
using THLDBKeptRow = std::map<std::string, Variant>;
using THLDBKeptRows = std::vector<THLDBKeptRow>;

// The operations of one running level.
class THLDBPatchLevelOps {
public:
    THLDBPatchLevelOps(THLADConnection* connection, THLDBLogList& errors, THLDBPatchLevelResult& result);

    THLADConnection* Connection() const { return fConnection; }
    THLDBKind Kind() const { return fKind; }
    THLDBLogList& Errors() const { return fErrors; }
    THLDBPatchLevelResult& Result() const { return fResult; }
    // ContinueAfterError: R or ignore errors.
    bool ContinueAfterError() const { return fResult.MayContinue(); }

    // One operation under its rule (HLDBPatchRun on this level's result).
    bool Run(THLDBPatchRule rule, const std::function<bool()>& operation) const;

    // The column type of the kind for a role ("VARCHAR(40)" for a string of 40 on most kinds).
    std::string Type(THLDBColumnRole role, int length = 0) const;

    // --- columns (PatchDBAddField and its kin; their errors go to the error list) ---
    // Adds the column when missing; with a default every existing row gets it; indexed: "<table><column>Index".
    // showErrors: the database-patch error dialog on failure.
    bool Add(const THLDBAddColumnDef& column, bool indexed = false, bool showErrors = true) const;
    // Each column in turn under the rule.
    void AddAll(std::span<const THLDBAddColumnDef> columns, THLDBPatchRule rule, bool indexed = false) const;
    // Adds the column only when THLADConnection::FieldExists says it is missing; true when it is there afterwards.
    bool AddIfMissing(const THLDBAddColumnDef& column) const;
    // PatchDBRenameField (SQLite: only a note, true).
    bool Rename(std::string_view table, std::string_view oldColumn, std::string_view newColumn, THLDBColumnRole role,
                int length = 0) const;
    // PatchDBChangeFieldType (SQLite: only a note, true).
    bool Retype(std::string_view table, std::string_view column, THLDBColumnRole role, int length = 0,
                std::string_view defaultValue = {}) const;
    // PatchDBDropField (SQLite: only a note, true).
    bool DropColumn(std::string_view table, std::string_view column) const;

    // --- tables and indexes ---
    // The create statement of the definition through HLDBExecSql: errors listed, the dialog when showErrors. A table
    // that is there already with every column (an earlier run of the level was cut off) is kept: true.
    bool CreateTable(const THLDBTableDef& table, bool showErrors = true) const;
    // The definition's single-column indexes, each under the rule.
    void CreateIndexes(const THLDBTableDef& table, THLDBPatchRule rule) const;
    // PatchDBCreateIndex: "CREATE INDEX <table><fields without commas>Index ON {id <table>} (<fields>)".
    bool CreateIndex(std::string_view table, std::string_view fields) const;
    // An index statement of the level's own, "CREATE INDEX <name> ON ...": an index of that name that an earlier run
    // made before it was cut off is kept (where it can be looked up, PatchDBIndexExists); else the statement runs,
    // errors listed and, with loud, the database-error message.
    bool IndexStatement(std::string_view sql, bool loud = true) const;
    // PatchDBCreatePrimaryKey without error list.
    bool PrimaryKey(std::string_view table, std::string_view key) const;
    // "drop table <name> " with no message and no error list.
    bool DropTableQuiet(std::string_view table) const;
    // Every row of the table (none when it does not exist; a read error goes to the error list and keeps none).
    THLDBKeptRows ReadRowsToKeep(std::string_view table) const;
    // Writes kept rows into the table's new form: the columns whose names the new form has (any case), texts cut to
    // the new length, a row without key given a new one. Errors listed (and shown with showErrors); true when every
    // row was written. On Firebird the new table is committed first.
    bool WriteKeptRows(const THLDBTableDef& table, const THLDBKeptRows& rows, bool showErrors) const;
    // The derived rights: for every group right that is not cancelled, each line whose Source it is gives its Target
    // to the row's group ("INSERT INTO usergrouprights ..." without message; no test whether the group holds it).
    void DeriveRights(std::span<const THLDBDerivedRightDef> lines) const;

    // --- statements ---
    // Without message and error list.
    bool Quiet(const std::string& sql, const THLDBParams& params = THLDBParams()) const;
    // Errors listed, no message.
    bool Listed(const std::string& sql, const THLDBParams& params = THLDBParams()) const;
    // Errors listed and the database-error message.
    bool Loud(const std::string& sql, const THLDBParams& params = THLDBParams()) const;
    // The rights catalogue (HLUpdateUserrights).
    bool Rights() const;

    // Named parameters in one expression: P({{"nr", Variant(x)}, ...}).
    static THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values);

    // The tables this level made (CreateTable) and the columns it added (Add) and did not drop again, each missing
    // one listed as an error; true when all are there. The level is recorded only then.
    bool VerifyMade() const;

private:
    void ForgetColumn(std::string_view table, std::string_view column) const;

    THLADConnection* fConnection;
    THLDBLogList& fErrors;
    THLDBPatchLevelResult& fResult;
    THLDBKind fKind;
    const THLDBColumnTypes& fTypes;
    mutable std::vector<const THLDBTableDef*> fMadeTables;
    mutable std::vector<std::pair<std::string, std::string>> fAddedColumns;
};

// Runs the body as level `level` in the frame of HLDBRunPatchLevel with the given step count.
bool HLDBRunPatchLevelOps(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, int level,
                          int steps, bool ignoreErrors, const std::function<void(THLDBPatchLevelOps&)>& body);

} // namespace hl
