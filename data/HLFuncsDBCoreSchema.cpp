#include "data/HLFuncsDBCoreSchema.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsStartup.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreEngine.h"
#include "data/HLFuncsDBCoreMacros.h"

#include <mutex>

namespace hl {
namespace {

const char* const kDBErrorCaption = "Datenbankfehler";

std::mutex& PasswordMutex() {
    static std::mutex m;
    return m;
}
std::string& PasswordValue() {
    static std::string value = HLDBAdminInitialPasswordDefault;
    return value;
}

void AddNote(THLDBLogList* log, const std::string& note) {
    if (log) log->push_back(note);
}

// Runs a statement quietly with the error list; true when it ran.
bool RunLogged(THLADConnection* c, const std::string& sql, THLDBLogList* log) {
    return HLDBExecSql(c, sql, false, log);
}

// After a table or a column went: the statements the sessions keep prepared and the key columns they keep are
// read anew.
void ForgetKeptSchema() {
    dbengine::HLDBForgetKeptStatements();
}

// Whether any row holds a value in the column (names as the schema operations write them).
bool ColumnHoldsValues(THLADConnection* c, const std::string& table, const std::string& field) {
    const std::string t = LowerCase(table);
    const std::string f = c->GetDatabaseType() == hldbFirebird ? "{id " + LowerCase(field) + "}" : LowerCase(field);
    return HLDBOpenSqlCheckCount(c, "select count(*) from {id " + t + "} where " + f + " is not null", false);
}

// Whether the MySQL/MariaDB column has that type already ("varchar(40)" as the catalogue writes it).
bool MySQLColumnHasType(THLADConnection* c, const std::string& table, const std::string& field,
                        const std::string& columnType) {
    THLDBParams p;
    p.Add("t", Variant(LowerCase(table)));
    p.Add("c", Variant(LowerCase(field)));
    // the catalogue writes the national character types without their "n"
    std::string type = LowerCase(StringReplaceAll(columnType, " ", ""));
    if (type.starts_with("nvarchar(")) type.erase(0, 1);
    p.Add("type", Variant(type));
    return HLDBOpenSqlCheckCount(c,
                                 "select count(*) from information_schema.columns where table_schema = database() "
                                 "and lower(table_name) = :t and lower(column_name) = :c and "
                                 "replace(lower(column_type), ' ', '') = :type",
                                 p, false);
}

// Whether the catalogue query of the connection's kind counts a row: PostgreSQL's or MySQL/MariaDB's; the other
// kinds are not looked up (false).
bool CatalogueCounts(THLADConnection* connection, const char* postgres, const char* mysql, const THLDBParams& params) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (!c) return false;
    const THLDBKind kind = c->GetDatabaseType();
    if (kind != hldbPostgreSQL && kind != hldbMySQL) return false;
    return HLDBOpenSqlCheckCount(c, kind == hldbPostgreSQL ? postgres : mysql, params, false);
}

} // namespace

std::string HLDBAdminInitialPassword() {
    std::lock_guard<std::mutex> lock(PasswordMutex());
    return PasswordValue();
}

void HLSetDBAdminInitialPassword(const std::string& password) {
    std::lock_guard<std::mutex> lock(PasswordMutex());
    PasswordValue() = password;
}

bool PatchDBAddField(THLADConnection* connection, const std::string& table, const std::string& field,
                     const std::string& columnType, const std::string& defaultValue, bool notNull, bool index,
                     THLDBLogList* log, bool showErrors) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    const THLDBKind kind = c ? c->GetDatabaseType() : hldbUnknown;
    const TPatchDBAddFieldSQL sql = PatchDBAddFieldSQL(kind, table, field, columnType, defaultValue, notNull, index);
    if (!c) return false;
    bool result = false;
    try {
        if (c->Probe(sql.Probe, true)) {
            // The column is there: a run cut off after it added it may have left its index or its values missing
            // (where the index can be looked up; the other kinds keep what they have).
            result = true;
            const bool lookUp = kind == hldbPostgreSQL || kind == hldbMySQL;
            if (!sql.Index.empty() && lookUp && !PatchDBIndexExists(c, sql.IndexName))
                result = RunLogged(c, sql.Index, log);
            if (!sql.Fill.empty()) HLDBExecSql(c, sql.Fill, true, static_cast<THLDBLogList*>(nullptr));
            return result;
        }
        if (RunLogged(c, sql.Add, log)) {
            result = true;
            if (!sql.Index.empty()) result = HLDBExecSql(c, sql.Index, true, log);
            if (!sql.Update.empty()) HLDBExecSql(c, sql.Update, true, static_cast<THLDBLogList*>(nullptr));
        }
    } catch (const std::exception&) {
        if (showErrors)
            HLShowErrorMessage("Fehler bei Datenbankpatch für Tabelle \"" + LowerCase(table) + "\" Feld \"" +
                                   LowerCase(field) + "\"",
                               kDBErrorCaption);
    }
    return result;
}

bool PatchDBFieldExists(THLADConnection* connection, const std::string& table, const std::string& field) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    const THLDBKind kind = c ? c->GetDatabaseType() : hldbUnknown;
    const TPatchDBAddFieldSQL sql = PatchDBAddFieldSQL(kind, table, field, "integer", std::string(), false, false);
    return c && c->Probe(sql.Probe, true);
}

bool PatchDBChangeFieldType(THLADConnection* connection, const std::string& table, const std::string& field,
                            const std::string& columnType, const std::string& defaultValue, bool notNull,
                            THLDBLogList* log) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    const THLDBKind kind = c ? c->GetDatabaseType() : hldbUnknown;
    const TPatchDBChangeFieldTypeSQL sql =
        PatchDBChangeFieldTypeSQL(kind, table, field, columnType, defaultValue, notNull);
    if (!c) return false;
    if (kind == hldbSQLite) {
        AddNote(log, PatchDBSQLiteChangeFieldTypeNote(LowerCase(table), LowerCase(field)));
        return true;
    }
    const std::string temp = LowerCase(field) + "_";
    if (kind == hldbMySQL && !c->FieldExists(table, temp) && MySQLColumnHasType(c, table, field, columnType)) {
        // the type it has already (a run that was cut off later in its level): MySQL/MariaDB would keep every
        // dropped column's room in the row until the table is rebuilt, so that changes done again can fill it up.
        // A default or NOT NULL that the change gives the column is given in place.
        if ((!defaultValue.empty() || notNull) && !RunLogged(c, sql.Modify, log)) return false;
        return sql.IntegerFix.empty() || RunLogged(c, sql.IntegerFix, log);
    }
    if (c->FieldExists(table, temp)) {
        // An earlier run was cut off. Once it had dropped the column (or made it anew, still empty), the values are
        // only in the temporary column: the change goes on from there. Else the temporary column is a partial copy.
        const bool hasField = c->FieldExists(table, field);
        if (!hasField || (!ColumnHoldsValues(c, table, field) && ColumnHoldsValues(c, table, temp))) {
            bool ok = hasField || HLDBExecSql(c, sql.AddField, true, log);
            if (ok) ok = RunLogged(c, sql.CopyBack, log);
            if (ok) {
                c->Probe(sql.DropTemp, false);
                if (!sql.IntegerFix.empty()) ok = RunLogged(c, sql.IntegerFix, log);
            }
            return ok;
        }
    }
    c->Probe(sql.DropTemp, false); // a temporary column left over by an earlier run
    bool ok = HLDBExecSql(c, sql.AddTemp, false, static_cast<THLDBLogList*>(nullptr));
    if (ok) ok = RunLogged(c, sql.CopyToTemp, log);
    if (ok) ok = PatchDBDropField(c, table, field, log);
    if (ok) ok = HLDBExecSql(c, sql.AddField, true, log);
    if (ok) ok = RunLogged(c, sql.CopyBack, log);
    if (ok) {
        c->Probe(sql.DropTemp, false);
        if (!sql.IntegerFix.empty()) ok = RunLogged(c, sql.IntegerFix, log);
    }
    return ok;
}

bool PatchDBRenameField(THLADConnection* connection, const std::string& table, const std::string& oldField,
                        const std::string& newField, const std::string& columnType, const std::string& defaultValue,
                        bool notNull, THLDBLogList* log) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    const THLDBKind kind = c ? c->GetDatabaseType() : hldbUnknown;
    const TPatchDBRenameFieldSQL sql =
        PatchDBRenameFieldSQL(kind, table, oldField, newField, columnType, defaultValue, notNull);
    if (!c) return false;
    if (kind == hldbSQLite) {
        AddNote(log, PatchDBSQLiteRenameFieldNote(LowerCase(table), LowerCase(oldField)));
        return true;
    }
    if (!sql.Supported) return false;
    if (kind == hldbMSSQL) {
        const bool renamed = HLDBExecSql(c, sql.Rename, false, static_cast<THLDBLogList*>(nullptr));
        ForgetKeptSchema();
        return renamed;
    }
    // an earlier run that was cut off may have added the new column, or finished all but the report
    const bool hasNew = c->FieldExists(table, newField);
    if (hasNew && !c->FieldExists(table, oldField)) return true;
    bool ok = hasNew || RunLogged(c, sql.AddNew, log);
    if (ok) ok = RunLogged(c, sql.Copy, log);
    if (ok) ok = PatchDBDropField(c, table, oldField, log);
    return ok;
}

bool PatchDBDropField(THLADConnection* connection, const std::string& table, const std::string& field,
                      THLDBLogList* log) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    const THLDBKind kind = c ? c->GetDatabaseType() : hldbUnknown;
    const TPatchDBDropFieldSQL sql = PatchDBDropFieldSQL(kind, table, field);
    if (!c) return false;
    if (kind == hldbSQLite) {
        AddNote(log, PatchDBSQLiteDropFieldNote(LowerCase(table), LowerCase(field)));
        return true;
    }
    if (!c->FieldExists(table, field)) return true; // gone already (an earlier run that was cut off)
    if (!sql.ConstraintQuery.empty()) {
        try {
            std::vector<std::string> names;
            THLDBQueryPtr q = HLDBOpenSql(c, sql.ConstraintQuery, false);
            for (q->First(); !q->Eof(); q->Next()) names.push_back(q->Fields(0).AsString());
            for (const std::string& name : names) RunLogged(c, PatchDBDropConstraintSQL(table, name), log);
        } catch (const std::exception&) {
            // the column is dropped all the same; a remaining constraint makes that fail and is logged there
        }
    }
    const bool dropped = RunLogged(c, sql.Drop, log);
    ForgetKeptSchema();
    return dropped;
}

bool PatchDBAddForeignKey(THLADConnection* connection, const std::string& table, const std::string& referencedTable,
                          const std::string& keyField, THLDBLogList* log) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    const THLDBKind kind = c ? c->GetDatabaseType() : hldbUnknown;
    const std::string sql = PatchDBAddForeignKeySQL(kind, table, referencedTable, keyField);
    if (!c) return false;
    if (sql.empty()) return true;
    return RunLogged(c, sql, log);
}

bool PatchDBAddPrimaryKey(THLADConnection* connection, const std::string& table, const std::string& fields,
                          THLDBLogList* log) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    const THLDBKind kind = c ? c->GetDatabaseType() : hldbUnknown;
    const std::string sql = PatchDBAddPrimaryKeySQL(kind, table, fields);
    if (!c || sql.empty()) return false;
    try {
        return RunLogged(c, sql, log);
    } catch (const std::exception&) {
        return false;
    }
}

bool PatchDBIndexExists(THLADConnection* connection, const std::string& index) {
    THLDBParams p;
    p.Add("name", Variant(LowerCase(index)));
    return CatalogueCounts(connection,
                           "select count(*) from pg_indexes where schemaname = current_schema() and lower(indexname) = "
                           ":name",
                           "select count(*) from information_schema.statistics where table_schema = database() and "
                           "lower(index_name) = :name",
                           p);
}

bool PatchDBForeignKeyExists(THLADConnection* connection, const std::string& table, const std::string& field,
                             const std::string& referencedTable) {
    THLDBParams p;
    p.Add("t", Variant(LowerCase(table)));
    p.Add("c", Variant(LowerCase(field)));
    p.Add("r", Variant(LowerCase(referencedTable)));
    return CatalogueCounts(
        connection,
        "select count(*) from pg_constraint k join pg_class t on t.oid = k.conrelid join pg_namespace n on n.oid = "
        "t.relnamespace join pg_class r on r.oid = k.confrelid join pg_attribute a on a.attrelid = k.conrelid and "
        "a.attnum = any(k.conkey) where k.contype = 'f' and n.nspname = current_schema() and lower(t.relname) = :t and "
        "lower(a.attname) = :c and lower(r.relname) = :r",
        "select count(*) from information_schema.key_column_usage where table_schema = database() and "
        "lower(table_name) = :t and lower(column_name) = :c and lower(referenced_table_name) = :r",
        p);
}

bool PatchDBCreateIndex(THLADConnection* connection, const std::string& table, const std::string& fields,
                        THLDBLogList* log) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    const std::string sql = PatchDBCreateIndexSQL(table, fields);
    // an index an earlier run made before it was cut off is kept
    std::string name = table + fields + "Index";
    std::erase(name, ',');
    return c && (PatchDBIndexExists(c, name) || RunLogged(c, sql, log));
}

bool PatchDBDropTable(THLADConnection* connection, const std::string& table, bool showErrors) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    const std::string sql = PatchDBDropTableSQL(table);
    const bool dropped = c && HLDBExecSql(c, sql, showErrors, static_cast<THLDBLogList*>(nullptr));
    ForgetKeptSchema();
    return dropped;
}

bool MSSQLCheckSystemTableRowSize(THLADConnection* connection, bool warn) {
    if (HLU3Mode || HLPortableMode) return false;
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (!c || c->GetDatabaseType() != hldbMSSQL) return false;
    const std::string drop = "alter table {id system} drop column _tempcol";
    c->Probe(drop, false);
    bool tooLong = false;
    try {
        HLDBExecute("alter table {id system} add _tempcol int", c);
    } catch (const EHLDBEngineError& e) {
        tooLong = Pos("8060", e.what()) > 0;
    }
    c->Probe(drop, false);
    if (warn && tooLong)
        HLShowErrorMessage(std::string("Die Tabelle \"SYSTEM\" hat eine Zeilenlänge von mehr als 8060 Zeichen.\r\r"
                                       "Bitte kontaktieren Sie unseren Support unter ") +
                               HLDBSupportMailAddress + ".",
                           "Problem in Datenbankstruktur erkannt");
    return tooLong;
}

bool HLDBEnsureAdminUser(THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (!c) return false;
    const std::string nr = HLDBAdminUserNr;
    if (HLDBOpenSqlCheckCount(c, Format("select count(*) as anzahl from users where user_nr = '%s' ", nr), false))
        return false;
    HLDBExecSql(c,
                Format("update users set storniert = :now, lastchange = :utcnow where user_nr <> '%s' and shortcut = "
                       "'%s' and storniert is null ",
                       nr, HLDBAdminShortcut),
                false, static_cast<THLDBLogList*>(nullptr));
    // The hash is bound as a parameter rather than written into the text.
    const std::string insert =
        "INSERT INTO users (user_nr,active,{id admin},lastchange,shortcut,lastname," +
        SQLQuoteIdentifierForKind("password", c->GetDatabaseType()) +
        Format(") VALUES('%s',1,1,:utcnow,'%s','%s',:param1) ", nr, HLDBAdminShortcut, HLDBAdminLastname);
    const std::string hash = HLHashPassword(HLDBAdminInitialPassword(), nr);
    return HLDBExecSql(c, insert, THLDBParams::Numbered({Variant(hash)}), false);
}

bool HLDBEnsureEmptyUser(THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (!c) return false;
    THLDBQueryPtr q = HLDBOpenSql(c, Format("select * from users where user_nr = '%s'", HLEmptyGuid), true);
    if (!q->IsEmpty()) return false;
    q->Append();
    q->FieldByName("user_nr").SetAsString(std::string(HLEmptyGuid));
    q->FieldByName("admin").SetAsInteger(0);
    q->FieldByName("active").SetAsInteger(0);
    q->FieldByName("storniert").SetAsDateTime(Now());
    q->FieldByName("lastchange").SetAsDateTime(NowUTC());
    q->Post();
    return true;
}

} // namespace hl
