/*
 * Builds the text of schema-changing statements for each database kind and runs none of it. Names
 * and column types are checked first and refused by exception, so no statement text is handed out
 * for a bad one. Operations of several steps return a struct of statements, which the caller runs
 * in the order the change needs; a member left empty means that the kind or the arguments need no
 * such step. Nothing is kept between calls, so a result depends on the arguments alone.
 */
#include "data/HLFuncsDBCoreSchemaSQL.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreMacros.h"

namespace hl {
namespace {

// Plain ASCII ranges, independent of the locale: an umlaut is no letter here and makes a name
// invalid.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Table and column names as they are written into the statements: lower case, checked first.
std::string CheckedLower(std::string_view name, std::string_view what) {
    // The check has to come before the name reaches any text, since some statements carry it
    // unquoted or inside apostrophes.
    HLDBCheckSchemaIdentifier(name, what);
    return LowerCase(name);
}

// " NOT NULL" or " NULL", then " DEFAULT <default>". Firebird knows no explicit NULL and wants the default
// before NOT NULL: " DEFAULT <default>", then " NOT NULL".
std::string NullPart(THLDBKind kind, bool notNull, std::string_view defaultValue) {
    // The default is written as given, so a text value must arrive with its apostrophes. For NOT
    // NULL and "0" the result is " NOT NULL DEFAULT 0", on Firebird " DEFAULT 0 NOT NULL".
    const std::string def = defaultValue.empty() ? std::string() : " DEFAULT " + std::string(defaultValue);
    if (kind == hldbFirebird) return def + (notNull ? " NOT NULL" : "");
    return (notNull ? " NOT NULL" : " NULL") + def;
}

// "ALTER TABLE {id <table>} DROP COLUMN <column>"; Firebird writes "DROP <column>".
std::string DropColumn(THLDBKind kind, std::string_view table, std::string_view column) {
    // The column must arrive quoted for the kind already; only the table gets its {id } wrapper
    // here.
    return Format(kind == hldbFirebird ? "ALTER TABLE {id %s} DROP %s" : "ALTER TABLE {id %s} DROP COLUMN %s", table,
                  column);
}

std::string WithoutCommas(std::string_view fields) {
    return StringReplaceAll(fields, ",", "");
}

// "{id a},{id b}" for the fields "a,b".
std::string EscapedFieldList(std::string_view fields) {
    std::string out;
    std::size_t start = 0;
    // For "a,b" start runs 0, 2, 4 and the loop ends behind the length 3. An empty part would come
    // out as "{id }"; the primary key builder rules that out by checking the list beforehand.
    while (start <= fields.size()) {
        std::size_t comma = fields.find(',', start);
        if (comma == std::string_view::npos) comma = fields.size();
        if (!out.empty()) out += ",";
        out += Format("{id %s}", fields.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

std::string TableEscape(std::string_view table) {
    return Format("{id %s}", table);
}

} // namespace

// Accepts 1 to 128 characters, with a letter or underscore first and digits from the second on:
// "_a2" passes, "2a" does not. The test for empty comes first because name[0] is read right after
// it.
bool HLDBIsSchemaIdentifier(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    if (!IsLetter(name[0]) && name[0] != '_') return false;
    for (char c : name)
        if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
    return true;
}

void HLDBCheckSchemaIdentifier(std::string_view name, std::string_view what) {
    if (!HLDBIsSchemaIdentifier(name))
        throw EHLInvalidIdentifier(Format("Ungültiger SQL-Bezeichner für %s: \"%s\"", what, name));
}

// Parts are taken exactly as they stand between the commas, so "a,b" passes, while "a, b" fails on
// the blank, and "a,,b", "a," and an empty list fail on an empty part. The message quotes the
// whole list.
void HLDBCheckSchemaIdentifierList(std::string_view names, std::string_view what) {
    std::size_t start = 0;
    while (true) {
        std::size_t comma = names.find(',', start);
        std::string_view part = names.substr(start, comma == std::string_view::npos ? names.npos : comma - start);
        if (!HLDBIsSchemaIdentifier(part))
            throw EHLInvalidIdentifier(Format("Ungültiger SQL-Bezeichner für %s: \"%s\"", what, names));
        // The loop is left only after the last part has been tested, which is how a trailing comma
        // gets noticed.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}

// Checks the characters only, not whether the database knows the type: "decimal(10,2)" passes,
// while an apostrophe, a semicolon or a leading digit is refused.
void HLDBCheckSchemaColumnType(std::string_view columnType) {
    bool ok = !columnType.empty() && IsLetter(columnType[0]);
    for (char c : columnType)
        if (!IsLetter(c) && !IsDigit(c) && c != '_' && c != ' ' && c != '(' && c != ')' && c != ',') ok = false;
    if (!ok) throw EHLInvalidIdentifier(Format("Ungültiger Spaltentyp: \"%s\"", columnType));
}

std::string HLDBSchemaIntegerType(THLDBKind kind) {
    switch (kind) {
    case hldbMSAccess:
    case hldbMSSQL:
    case hldbSQLite:
    case hldbFirebird:
        return "INTEGER";
    case hldbMySQL:
        return "INT(10)";
    case hldbOracle:
        return "NUMBER(19)";
    case hldbPostgreSQL:
        return "INT";
    // An unknown kind gives an empty type. It matches no column type in PatchDBChangeFieldTypeSQL,
    // because empty types have been refused there.
    default:
        return std::string();
    }
}

TPatchDBAddFieldSQL PatchDBAddFieldSQL(THLDBKind kind, std::string_view table, std::string_view field,
                                       std::string_view columnType, std::string_view defaultValue, bool notNull,
                                       bool index) {
    const std::string t = CheckedLower(table, "Tabelle");
    const std::string f = CheckedLower(field, "Feld");
    HLDBCheckSchemaColumnType(columnType);
    // SQLite gets both names bare. With users, level, integer, default 0 and NOT NULL, Add reads
    // "ALTER TABLE users ADD level integer NOT NULL DEFAULT 0".
    const std::string T = kind == hldbSQLite ? t : TableEscape(t);
    const std::string F = kind == hldbSQLite ? f : SQLQuoteIdentifierForKind(f, kind);
    std::string def(defaultValue);
    // The empty identifier is a text value and gets its apostrophes here; other defaults are the
    // caller's to quote.
    if (def == HLEmptyGuid) def = "'" + def + "'";
    TPatchDBAddFieldSQL sql;
    // The condition holds for no row, so the probe reads no data and merely shows whether the
    // column can be selected.
    sql.Probe = Format("select %s from %s where 1 = 0", F, T);
    sql.Add = Format("ALTER TABLE %s ADD %s %s", T, F, LowerCase(columnType)) + NullPart(kind, notNull, def);
    if (index) sql.Index = Format("CREATE INDEX %s ON %s (%s)", t + f + "Index", T, F);
    // Kept in lower case because PatchDBIndexExists compares lower-case names; the statement
    // itself writes "Index" with a capital.
    if (index) sql.IndexName = LowerCase(t + f + "Index");
    if (!def.empty()) sql.Update = Format("UPDATE %s SET %s = %s", T, F, def);
    // Update sets all rows and belongs to a column just added. Fill is for a column found already
    // present: it touches only rows without a value, so that entered data survives a repeated run.
    if (!def.empty()) sql.Fill = sql.Update + Format(" WHERE %s IS NULL", F);
    return sql;
}

TPatchDBDropFieldSQL PatchDBDropFieldSQL(THLDBKind kind, std::string_view table, std::string_view field) {
    const std::string t = CheckedLower(table, "Tabelle");
    const std::string f = CheckedLower(field, "Feld");
    TPatchDBDropFieldSQL sql;
    // SQL Server refuses to drop a column that still has a default constraint, so the caller reads
    // the constraint names with this query and drops them first. The names stand inside
    // apostrophes, which the identifier check keeps out of them.
    if (kind == hldbMSSQL)
        sql.ConstraintQuery =
            Format("SELECT name FROM sysobjects so JOIN sysconstraints sc ON so.id = sc.constid WHERE "
                   "object_name(so.parent_obj) = '%s' AND so.xtype = 'D' AND sc.colid = (SELECT colid FROM "
                   "syscolumns WHERE id = object_id('dbo.%s') AND name = '%s')",
                   t, t, f);
    sql.Drop = DropColumn(kind, t, SQLQuoteIdentifierForKind(f, kind));
    return sql;
}

std::string PatchDBDropConstraintSQL(std::string_view table, std::string_view constraintName) {
    const std::string t = CheckedLower(table, "Tabelle");
    // The constraint name is read from the catalogue and has not passed the identifier check, so
    // it is quoted and its quotation marks are doubled: a"b is written as "a""b".
    return Format("alter table {id %s} drop constraint ", t) + "\"" + StringReplaceAll(constraintName, "\"", "\"\"") +
           "\"";
}

TPatchDBChangeFieldTypeSQL PatchDBChangeFieldTypeSQL(THLDBKind kind, std::string_view table, std::string_view field,
                                                     std::string_view columnType, std::string_view defaultValue,
                                                     bool notNull) {
    const std::string t = CheckedLower(table, "Tabelle");
    const std::string f = CheckedLower(field, "Feld");
    HLDBCheckSchemaColumnType(columnType);
    const std::string F = SQLQuoteIdentifierForKind(f, kind);
    // PatchDBChangeFieldType forms the same name, field plus underscore, to find the remains of an
    // interrupted run; both places must change together.
    const std::string tmp = SQLQuoteIdentifierForKind(f + "_", kind);
    TPatchDBChangeFieldTypeSQL sql;
    sql.DropTemp = DropColumn(kind, t, tmp);
    // The temporary column has the new type already, so the values are converted on the way into
    // it, while the old column still exists. It allows NULL and has no default, so existing rows
    // do not stand in the way of adding it.
    sql.AddTemp = Format("ALTER TABLE {id %s} ADD %s %s", t, tmp, columnType) + NullPart(kind, false, "");
    sql.CopyToTemp = Format("UPDATE {id %s} SET %s = %s", t, tmp, F);
    sql.DropField = PatchDBDropFieldSQL(kind, t, f);
    sql.AddField = Format("ALTER TABLE {id %s} ADD %s %s", t, F, columnType) + NullPart(kind, notNull, defaultValue);
    // Must run before DropTemp: once the old column is gone, the temporary one holds the only copy
    // of the values.
    sql.CopyBack = Format("UPDATE {id %s} SET %s = %s", t, F, tmp);
    // The type has to be the kind's own spelling: on MySQL "INT(10)" brings the statement, "INT"
    // leaves it empty and the caller skips it.
    if (SameText(columnType, HLDBSchemaIntegerType(kind)))
        sql.IntegerFix = Format("UPDATE {id %s} SET %s = 1 where %s = -1", t, F, F);
    // Changes the column in place; the caller uses it when the column has the wanted type already
    // and only the default or NOT NULL is to be set.
    if (kind == hldbMySQL)
        sql.Modify =
            Format("ALTER TABLE {id %s} MODIFY %s %s", t, F, columnType) + NullPart(kind, notNull, defaultValue);
    return sql;
}

TPatchDBRenameFieldSQL PatchDBRenameFieldSQL(THLDBKind kind, std::string_view table, std::string_view oldField,
                                             std::string_view newField, std::string_view columnType,
                                             std::string_view defaultValue, bool notNull) {
    const std::string t = CheckedLower(table, "Tabelle");
    const std::string o = CheckedLower(oldField, "Feld");
    const std::string n = CheckedLower(newField, "Feld");
    HLDBCheckSchemaColumnType(columnType);
    TPatchDBRenameFieldSQL sql;
    switch (kind) {
    case hldbMSSQL:
        sql.Supported = true;
        // The new name goes in without table or quotes, because sp_rename takes it literally and
        // quotes would become part of the name.
        sql.Rename = Format("sp_rename '%s.%s','%s' ", t, o, n);
        break;
    case hldbMSAccess:
    case hldbMySQL:
    case hldbFirebird:
    // The braces limit the scope of N; without them the jump to the default label would cross its
    // initialisation and not compile.
    case hldbPostgreSQL: {
        sql.Supported = true;
        const std::string N = SQLQuoteIdentifierForKind(n, kind);
        sql.AddNew = Format("ALTER TABLE {id %s} ADD %s %s", t, N, columnType) + NullPart(kind, notNull, defaultValue);
        // Has to run between AddNew and DropOld, as the values exist only in the old column until
        // then.
        sql.Copy = Format("UPDATE {id %s} SET %s = %s", t, N, SQLQuoteIdentifierForKind(o, kind));
        sql.DropOld = PatchDBDropFieldSQL(kind, t, o);
        break;
    }
    // Nothing is filled in for the remaining kinds; the caller tests Supported before it uses any
    // statement.
    default:
        break;
    }
    return sql;
}

std::string PatchDBAddForeignKeySQL(THLDBKind kind, std::string_view table, std::string_view referencedTable,
                                    std::string_view keyField) {
    HLDBCheckSchemaIdentifier(table, "Tabelle");
    HLDBCheckSchemaIdentifier(referencedTable, "Tabelle");
    HLDBCheckSchemaIdentifier(keyField, "Feld");
    // An empty text means there is nothing to do, and PatchDBAddForeignKey reports it as success.
    // The key field has the same name in both tables.
    if (kind == hldbMSAccess || kind == hldbSQLite) return std::string();
    return Format("ALTER TABLE {id %s} ADD FOREIGN KEY ({id %s}) REFERENCES {id %s}({id %s})", table, keyField,
                  referencedTable, keyField);
}

std::string PatchDBAddPrimaryKeySQL(THLDBKind kind, std::string_view table, std::string_view fields) {
    HLDBCheckSchemaIdentifier(table, "Tabelle");
    HLDBCheckSchemaIdentifierList(fields, "Felder");
    switch (kind) {
    case hldbSQLite:
        // Unlike with the foreign key, PatchDBAddPrimaryKey reports this empty text as a failure.
        return std::string();
    case hldbMSSQL:
        return Format("ALTER TABLE {id %s} ADD CONSTRAINT pk_%s PRIMARY KEY (%s)", table, table,
                      EscapedFieldList(fields));
    case hldbMySQL:
    case hldbFirebird:
    case hldbPostgreSQL:
        return Format("ALTER TABLE {id %s} ADD PRIMARY KEY (%s)", table, EscapedFieldList(fields));
    default:
        // Makes the key through a unique index. Table t with "a,b" gives "CREATE UNIQUE INDEX
        // tab_PKIndex ON {id t} ({id a},{id b}) WITH PRIMARY".
        return Format("CREATE UNIQUE INDEX %s%sIndex ON {id %s} (%s) WITH PRIMARY", table,
                      WithoutCommas(fields) + "_PK", table, EscapedFieldList(fields));
    }
}

std::string PatchDBCreateIndexSQL(std::string_view table, std::string_view fields) {
    HLDBCheckSchemaIdentifier(table, "Tabelle");
    HLDBCheckSchemaIdentifierList(fields, "Felder");
    // PatchDBCreateIndex builds this index name a second time to look for an existing index, so
    // the two must stay in step: users with "a,b" gives usersabIndex.
    return Format("CREATE INDEX %s%sIndex ON {id %s} (%s)", table, WithoutCommas(fields), table, fields);
}

std::string PatchDBDropTableSQL(std::string_view table) {
    HLDBCheckSchemaIdentifier(table, "Tabelle");
    // There is no test for existence in the statement, so it fails when the table is missing.
    return Format("DROP TABLE {id %s}", table);
}

// The names are not checked here; PatchDBChangeFieldType has built its statements, and so checked
// them, before it asks for the note.
std::string PatchDBSQLiteChangeFieldTypeNote(std::string_view table, std::string_view field) {
    return "PatchDBChangeFieldType: Operation is not supported in SQLite.\r\r" +
           Format("Tablename: %s\rFieldname: %s\r", table, field);
}

std::string PatchDBSQLiteRenameFieldNote(std::string_view table, std::string_view field) {
    return "PatchDBRenameField: Operation is not supported in SQLite.\r\r" +
           Format("Tablename: %s\rFieldname: %s\r", table, field);
}

std::string PatchDBSQLiteDropFieldNote(std::string_view table, std::string_view field) {
    return "Patch Database: DROPCOLUMN-Operation is not supported in SQLite.\r\r" +
           Format("Tablename: %s\rFieldname: %s\r", table, field);
}

} // namespace hl
