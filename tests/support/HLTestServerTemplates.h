#pragma once
// Template databases on the PostgreSQL and MariaDB test servers (see HLTestTemplateDatabase.h for the files of
// SQLite and Firebird). PostgreSQL copies a database whole (CREATE DATABASE ... TEMPLATE); MariaDB has no such
// command, so its copy is made table by table inside the server: each table's own definition (SHOW CREATE TABLE,
// with its keys, foreign keys and next AUTO_INCREMENT value) and then its rows. The schema makes no views,
// triggers or routines, so the tables are the whole database. A MariaDB template counts as whole once its comment
// says so (set after the last table). Every name that goes into SQL text here is made by the tests themselves and
// checked by PlainSqlName first.
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLTestTemplateDatabase.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace hl::test {

// A name fit for SQL text as it is: letters, digits and "_" only, not empty.
inline bool PlainSqlName(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// A name checked by PlainSqlName; anything else stops the caller.
inline const std::string& CheckedSqlName(const std::string& name) {
    if (!PlainSqlName(name)) throw std::runtime_error("not a plain SQL name: " + name);
    return name;
}

// The beginning of the server template names of one suite of the running test program: "hltpl_<kind>_<hash>_".
inline std::string ServerTemplatePrefix(const std::string& kind, const std::string& suite) {
    return "hltpl_" + kind + "_" + StableNameHash(TestProgramFolder().string() + "\n" + suite) + "_";
}

// The names of the first column of a query's rows (bound parameters in `params`).
inline std::vector<std::string> ServerNames(THLADConnection& admin, const std::string& sql, const THLDBParams& params) {
    std::vector<std::string> names;
    THLDBQueryPtr q = HLDBOpenSql(&admin, sql, params, false);
    if (q)
        for (q->First(); !q->Eof(); q->Next()) names.push_back(q->Fields(0).AsString());
    return names;
}

// The databases of the server named by `sql` (one parameter :p, the prefix) that start with `prefix` other than
// `own`: the templates of earlier builds.
inline std::vector<std::string> OtherServerTemplates(THLADConnection& admin, const std::string& sql,
                                                     const std::string& prefix, const std::string& own) {
    THLDBParams params;
    params.Add("p", Variant(prefix + "%"));
    std::vector<std::string> others;
    for (const std::string& name : ServerNames(admin, sql, params))
        if (name.rfind(prefix, 0) == 0 && name != own && PlainSqlName(name)) others.push_back(name);
    return others;
}

// --- PostgreSQL --------------------------------------------------------------------------------------------

inline bool PgDatabaseExists(THLADConnection& admin, const std::string& name) {
    THLDBParams params;
    params.Add("n", Variant(name));
    return !ServerNames(admin, "select datname from pg_database where datname = :n", params).empty();
}

// Drops a database, ending the sessions still connected to it.
inline void PgDropDatabase(THLADConnection& admin, const std::string& name) {
    admin.ExecuteDirect("drop database if exists " + CheckedSqlName(name) + " with (force)");
}

// Keeps a copy of `source` (no session connected to it) as the template `name` and drops the templates of
// earlier builds. A copy is made whole or not at all.
inline void PgStoreTemplate(THLADConnection& admin, const std::string& source, const std::string& name,
                            const std::string& prefix) {
    admin.ExecuteDirect("create database " + CheckedSqlName(name) + " template " + CheckedSqlName(source));
    for (const std::string& other :
         OtherServerTemplates(admin, "select datname from pg_database where datname like :p", prefix, name))
        PgDropDatabase(admin, other);
}

// --- MariaDB -----------------------------------------------------------------------------------------------

constexpr const char* kMySQLTemplateWhole = "hl test template, whole";

inline bool MySQLTemplateWhole(THLADConnection& admin, const std::string& name) {
    THLDBParams params;
    params.Add("n", Variant(name));
    params.Add("c", Variant(std::string(kMySQLTemplateWhole)));
    return !ServerNames(admin,
                        "select schema_name from information_schema.schemata where schema_name = :n and "
                        "schema_comment = :c",
                        params)
                .empty();
}

// The tables of database `from` with their rows into the empty database `to`.
inline void MySQLCopyTables(THLADConnection& admin, const std::string& from, const std::string& to) {
    THLDBParams params;
    params.Add("d", Variant(from));
    const std::vector<std::string> tables =
        ServerNames(admin,
                    "select table_name from information_schema.tables where table_schema = :d and "
                    "table_type = 'BASE TABLE' order by table_name",
                    params);
    admin.ExecuteDirect("set foreign_key_checks = 0");
    admin.ExecuteDirect("use " + CheckedSqlName(to));
    for (const std::string& table : tables) {
        const std::string source = CheckedSqlName(from) + "." + CheckedSqlName(table);
        THLDBQueryPtr q = HLDBOpenSql(&admin, "show create table " + source, THLDBParams(), false);
        if (!q || q->Eof()) throw std::runtime_error("no definition of " + source);
        admin.ExecuteDirect(q->Fields(1).AsString());
        admin.ExecuteDirect("insert into " + to + "." + table + " select * from " + source);
    }
    admin.ExecuteDirect("set foreign_key_checks = 1");
}

inline void MySQLCreateDatabase(THLADConnection& admin, const std::string& name) {
    admin.ExecuteDirect("create database " + CheckedSqlName(name) + " character set utf8mb4");
}

inline void MySQLDropDatabase(THLADConnection& admin, const std::string& name) {
    admin.ExecuteDirect("drop database if exists " + CheckedSqlName(name));
}

// Keeps a copy of database `source` as the template `name` (marked whole at the end) and drops the templates of
// earlier builds.
inline void MySQLStoreTemplate(THLADConnection& admin, const std::string& source, const std::string& name,
                               const std::string& prefix) {
    MySQLDropDatabase(admin, name);
    MySQLCreateDatabase(admin, name);
    MySQLCopyTables(admin, source, name);
    admin.ExecuteDirect("alter database " + name + " comment '" + kMySQLTemplateWhole + "'");
    for (const std::string& other : OtherServerTemplates(
             admin, "select schema_name from information_schema.schemata where schema_name like :p", prefix, name))
        MySQLDropDatabase(admin, other);
}

} // namespace hl::test
