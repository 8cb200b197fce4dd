#pragma once
// The service program's first start on an empty database of a database server, or in an empty program folder with
// its own SQLite database, killed with SIGKILL at a spread of moments of its schema step (measured against a clean
// first start), then started again: the next start serves, and the database is the one a clean first start makes
// (its tables, columns, indexes, foreign keys, the rows of every table, the rights of each group, the patch log and
// the administrator). On SQLite the servers serve on the first start's own port.
#include "core/qdFuncsIni.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "platform/HLSharedMemory.h"
#include "service/HLServiceFirstStart.h"
#include "service/HLServiceStatusBlock.h"
#include "tests/HLServerSetupSuite.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

namespace hl::test::serversetup {

class ServerSchemaKill : public ServerSetup {
protected:
    using TCatalogue = std::map<std::string, long long>;

    void SetUp() override {
        if (GetParam() != hldbSQLite) {
            ServerSetup::SetUp();
            return;
        }
        UseOwnServiceStatusBlock();
        if (PortInUse(kHLFirstStartPort)) GTEST_SKIP() << "the first start's port is in use on this machine";
        std::error_code ec;
        std::filesystem::create_hard_link(HL_HORASYNCSVC_PATH, fFolder.Path() + "/horasyncsvc", ec);
        if (ec) std::filesystem::copy_file(HL_HORASYNCSVC_PATH, fFolder.Path() + "/horasyncsvc", ec);
        ASSERT_FALSE(ec);
    }

    std::string Database() const { return fFolder.Path() + "/" + kHLFirstStartDatabaseName; }
    // The server's address: on SQLite the first start makes the settings file (and its port).
    std::string Base() {
        if (GetParam() == hldbSQLite) return "http://127.0.0.1:" + std::to_string(kHLFirstStartPort);
        return SetDatabase();
    }

    // What a start leaves in the database.
    TCatalogue Catalogue() { return GetParam() == hldbSQLite ? SQLiteCatalogue() : ServerCatalogue(); }

    // An entry per row of the query: its first field after the prefix, its second as the value (else 1); a table not
    // made yet gives no entries.
    static void Rows(THLADConnection* c, const std::string& sql, const std::string& prefix, TCatalogue& catalogue) {
        try {
            THLDBQueryPtr q = HLDBOpenSql(c, sql, false);
            for (q->First(); !q->Eof(); q->Next())
                catalogue[prefix + q->Fields(0).AsString()] = q->FieldCount() > 1 ? q->Fields(1).AsInteger() : 1;
        } catch (const std::exception&) {
        }
    }

    // The rows each start writes, by table, and the patch log and administrator.
    static void AddRows(THLADConnection* c, const std::vector<std::string>& tables, TCatalogue& catalogue) {
        const auto rows = [&](const std::string& sql, const std::string& prefix) { Rows(c, sql, prefix, catalogue); };
        for (const std::string& table : tables)
            catalogue["rows of " + table] =
                HLDBOpenSQLFieldValue(c, "select count(*) from {id " + table + "}", -1, false);
        rows("select usergroup_nr, count(*) from usergrouprights group by usergroup_nr", "grants of ");
        rows("select itemname, count(*) from catalogitems where itemname is not null group by itemname",
             "catalog item ");
        rows("select cast(NewPatchlevel as char(8)), count(*) from patchlog where successfull = 1 group by "
             "NewPatchlevel",
             "patch log row of level ");
        rows(std::string("select 'HLADMIN', count(*) from users where storniert is null and user_nr = '") +
                 HLDBAdminUserNr + "'",
             "administrator ");
    }

    // The program folder's SQLite database (none: only the level -1), read without creating it.
    TCatalogue SQLiteCatalogue() {
        TCatalogue catalogue;
        catalogue["level"] = -1;
        std::error_code ec;
        if (!std::filesystem::exists(Database(), ec)) return catalogue;
        THLADConnection connection;
        connection.SetParamsText("DriverID=SQLite\r\nDatabase=" + Database() + "\r\n");
        connection.SetCheckCreateRightsAfterConnect(false);
        connection.Open();
        THLADConnection* c = &connection;
        try {
            catalogue["level"] = HLDBStoredPatchlevel(c);
        } catch (const std::exception&) {
        }
        std::vector<std::string> tables;
        THLDBQueryPtr q = HLDBOpenSql(
            c, "select lower(name) from sqlite_master where type = 'table' and name not like 'sqlite%'", false);
        for (q->First(); !q->Eof(); q->Next()) tables.push_back(q->Fields(0).AsString());
        for (const std::string& table : tables) {
            catalogue["columns of " + table] =
                HLDBOpenSQLFieldValue(c, "select count(*) from pragma_table_info('" + table + "')", -1, false);
            catalogue["foreign keys of " + table] =
                HLDBOpenSQLFieldValue(c, "select count(*) from pragma_foreign_key_list('" + table + "')", -1, false);
        }
        THLDBQueryPtr indexes = HLDBOpenSql(
            c, "select lower(tbl_name) || '.' || lower(name) from sqlite_master where type = 'index'", false);
        for (indexes->First(); !indexes->Eof(); indexes->Next())
            catalogue["index " + indexes->Fields(0).AsString()] = 1;
        AddRows(c, tables, catalogue);
        return catalogue;
    }

    TCatalogue ServerCatalogue() {
        const std::unique_ptr<THLADConnection> c = AsRole();
        const bool pg = GetParam() == hldbPostgreSQL;
        const std::string schema = pg ? "current_schema()" : "database()";
        TCatalogue catalogue;
        try {
            catalogue["level"] = HLDBStoredPatchlevel(c.get());
        } catch (const std::exception&) {
            catalogue["level"] = -1;
        }
        const auto rows = [&](const std::string& sql, const std::string& prefix) {
            Rows(c.get(), sql, prefix, catalogue);
        };
        rows("select lower(table_name), count(*) from information_schema.columns where table_schema = " + schema +
                 " group by lower(table_name)",
             "columns of ");
        if (pg)
            rows("select lower(tablename) || '.' || lower(indexname) from pg_indexes where schemaname = "
                 "current_schema()",
                 "index ");
        else
            rows("select distinct concat(lower(table_name), '.', lower(index_name)) from "
                 "information_schema.statistics where table_schema = database()",
                 "index ");
        if (pg)
            rows("select lower(t.relname) || '.' || lower(a.attname), count(*) from pg_constraint k join pg_class t on "
                 "t.oid = k.conrelid join pg_namespace n on n.oid = t.relnamespace join pg_attribute a on a.attrelid = "
                 "k.conrelid and a.attnum = any(k.conkey) where k.contype = 'f' and n.nspname = current_schema() group "
                 "by 1",
                 "foreign keys of ");
        else
            rows("select concat(lower(table_name), '.', lower(column_name)), count(*) from "
                 "information_schema.key_column_usage where table_schema = database() and referenced_table_name is not "
                 "null group by 1",
                 "foreign keys of ");
        std::vector<std::string> tables;
        {
            THLDBQueryPtr q =
                HLDBOpenSql(c.get(),
                            "select lower(table_name) from information_schema.tables where table_type = 'BASE TABLE' "
                            "and table_schema = " +
                                schema,
                            false);
            for (q->First(); !q->Eof(); q->Next()) tables.push_back(q->Fields(0).AsString());
        }
        AddRows(c.get(), tables, catalogue);
        return catalogue;
    }

    // The entries in which the catalogue differs from a clean start's, as " <entry>: <clean> <next>" (none: -).
    static std::string Differences(const TCatalogue& clean, const TCatalogue& next) {
        std::string text;
        const auto value = [](const TCatalogue& catalogue, const std::string& entry) {
            const auto it = catalogue.find(entry);
            return it == catalogue.end() ? std::string("-") : std::to_string(it->second);
        };
        std::set<std::string> entries;
        for (const TCatalogue* catalogue : {&clean, &next})
            for (const auto& entry : *catalogue) entries.insert(entry.first);
        for (const std::string& entry : entries)
            if (value(clean, entry) != value(next, entry))
                text += " " + entry + ": " + value(clean, entry) + " " + value(next, entry);
        return text;
    }

    // Every table dropped: the database is empty again (on SQLite: the program folder without the settings file and
    // any database file).
    void Empty() {
        if (GetParam() == hldbSQLite) {
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(fFolder.Path(), ec)) {
                const std::string name = entry.path().filename().string();
                if (name.starts_with("horasync.ini") || name.starts_with(kHLFirstStartDatabaseName))
                    std::filesystem::remove(entry.path(), ec);
            }
            return;
        }
        const std::unique_ptr<THLADConnection> c = AsRole();
        const bool pg = GetParam() == hldbPostgreSQL;
        std::vector<std::string> tables;
        THLDBQueryPtr q =
            HLDBOpenSql(c.get(),
                        std::string("select table_name from information_schema.tables where table_schema = ") +
                            (pg ? "current_schema()" : "database()"),
                        false);
        for (q->First(); !q->Eof(); q->Next()) tables.push_back(q->Fields(0).AsString());
        if (!pg) HLDBExecSql(c.get(), "SET FOREIGN_KEY_CHECKS = 0", false);
        for (const std::string& table : tables)
            ASSERT_TRUE(HLDBExecSql(c.get(), "drop table {id " + table + "}" + (pg ? " cascade" : ""), false)) << table;
    }

    // A start that serves, stopped with SIGTERM; false when it did not serve.
    bool StartAndStop(const std::string& base, std::string& output) {
        TProgram service(fFolder.Path(), "horasyncsvc", {});
        const bool served = service.Started() &&
                            Eventually([&] { return service.Ended() || Call("GET", base + "/echo").Status == 200; }) &&
                            !service.Ended();
        service.Terminate();
        const TRun run = service.Wait();
        output = run.Out + run.Err;
        if (!served || run.Exit != 0) { // the reason the program names is in its log
            std::ifstream log(fFolder.Path() + "/horasyncsvc.log");
            output += std::string(std::istreambuf_iterator<char>(log), {});
        }
        return served && run.Exit == 0;
    }
};

TEST_P(ServerSchemaKill, AFirstStartKilledAtAnyMomentIsCompletedByTheNextStart) {
    // Some 50 s a server kind of real starts and kills: a run of the load and fault tests (make soak) only.
    if (!std::getenv("HL_SOAK_SECONDS")) GTEST_SKIP() << "the kill run is part of make soak (HL_SOAK_SECONDS)";
    const std::string base = Base();
    std::string output;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(StartAndStop(base, output)) << output;
    const auto clean = std::chrono::steady_clock::now() - started;
    const TCatalogue reference = Catalogue();
    ASSERT_EQ(reference.at("level"), HLDBProgramPatchlevel);
    ASSERT_EQ(reference.at("administrator HLADMIN"), 1);

    // The schema step takes the first half or so of a clean start; the rest is the server's own start.
    for (const double share :
         {0.01, 0.02, 0.04, 0.06, 0.08, 0.1, 0.13, 0.16, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.6, 0.75}) {
        const auto delay = std::chrono::duration_cast<std::chrono::milliseconds>(clean * share);
        SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " ms");
        Empty();
        {
            TProgram killed(fFolder.Path(), "horasyncsvc", {});
            ASSERT_TRUE(killed.Started());
            std::this_thread::sleep_for(delay);
        } // SIGKILL
        HLSharedMemory().Remove(HLServiceStatusBlockName());
        const TCatalogue killedAt = Catalogue();
        std::error_code ec;
        const bool making = GetParam() == hldbSQLite && std::filesystem::exists(Database() + ".making", ec);
        std::cout << "killed after " << delay.count() << " ms, at level " << killedAt.at("level") << " with "
                  << killedAt.size() << " catalogue entries" << (making ? ", a database file still being made" : "")
                  << std::endl;
        ASSERT_TRUE(StartAndStop(base, output)) << output;
        const TCatalogue next = Catalogue();
        EXPECT_EQ(Differences(reference, next), "")
            << "killed at level " << killedAt.at("level") << "; the next start said: " << output;
    }
    if (GetParam() != hldbSQLite) return;
    // Killed while the settings file is written: as soon as its temporary or its own name appears, and a moment
    // after. The next start serves with the whole file (its parameters without encoding) and a clean database.
    const std::string ini = fFolder.Path() + "/horasync.ini";
    for (const auto& [name, after] :
         {std::pair{ini + ".making", 0}, std::pair{ini + ".making", 1}, std::pair{ini, 0}, std::pair{ini, 1}}) {
        SCOPED_TRACE("killed " + std::to_string(after) + " ms after " + name + " appeared");
        Empty();
        {
            TProgram killed(fFolder.Path(), "horasyncsvc", {});
            ASSERT_TRUE(killed.Started());
            std::error_code ec;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!std::filesystem::exists(name, ec) && !killed.Ended() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            std::this_thread::sleep_for(std::chrono::milliseconds(after));
        } // SIGKILL
        HLSharedMemory().Remove(HLServiceStatusBlockName());
        ASSERT_TRUE(StartAndStop(base, output)) << output;
        EXPECT_EQ(Differences(reference, Catalogue()), "") << "the next start said: " << output;
        EXPECT_EQ(IniReadVariant(ini, "Connection", "Encoding", Variant(-1)).AsInteger(), 0);
    }
}

} // namespace hl::test::serversetup
