/*
 * Builds a throwaway SQLite or PostgreSQL database, fills it with predictable rows and removes it
 * at the end. The constructor creates the database, brings it to the program's schema level and
 * then fills it; Connect hands out further connections to it, and the destructor deletes it.
 * Identifiers, names and dates are computed from a row's number, so the load runs can address any
 * row without looking it up. A change to these formulas or to the fill therefore also changes what
 * the measured requests find.
 */
#include "bench/load/HLLoadFixture.h"

#include "bench/HLBenchConnection.h"
#include "core/HLFuncsPassword.h"
#include "core/qdHLDialogsExtHeadless.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/schema/HLDBPatchlevel.h"
#include "model/HLFuncsAssignments.h"
#include "worktime/records/WTDefaultData.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <random>
#include <stdexcept>

namespace hl::loadbench {

namespace {

// The tag tells the tables apart and the number the rows: tag 0x1A and number 255 give
// {0000001A-0000-4000-8000-0000000000FF}. The text is 38 characters long and fits the buffer with
// its end mark.
std::string PatternId(unsigned tag, int n) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-0000-4000-8000-%012X}", tag, static_cast<unsigned>(n));
    return text;
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The secondary indexes of the table as (name, creating statement); the key's own index is not among them.
std::vector<std::pair<std::string, std::string>> SecondaryIndexes(THLADConnection& c, const std::string& table) {
    THLADQuery q(&c);
    if (c.GetDatabaseType() == hldbSQLite) {
        // SQLite keeps no statement for the indexes it makes itself for keys and unique columns.
        // They cannot be dropped, so the null check leaves them out.
        q.SQL = "select name, sql from sqlite_master where type = 'index' and sql is not null and tbl_name = :t";
    } else {
        // An index behind a constraint bears the constraint's name and cannot be dropped by
        // itself, so those names are excluded. The aliases give both databases the same two
        // columns for the loop below.
        q.SQL = "select indexname as name, indexdef as sql from pg_indexes where schemaname = current_schema() and "
                "tablename = :t and indexname not in (select conname from pg_constraint)";
    }
    q.Params.Add("t", Variant(table));
    q.Open();
    // Copied out in full and the query closed, so that no open cursor is left on the catalogue
    // when the caller drops the indexes.
    std::vector<std::pair<std::string, std::string>> indexes;
    for (q.First(); !q.Eof(); q.Next())
        indexes.emplace_back(q.FieldByName("name").AsString(), q.FieldByName("sql").AsString());
    q.Close();
    return indexes;
}

// Multi-row inserts with bound values, a few hundred values to a statement, all rows in one transaction.
void InsertRows(THLADConnection& c, const std::string& table, const std::vector<std::string>& columns, int rows,
                const std::function<void(int, std::vector<Variant>&)>& row) {
    // Fewer values a statement cost more statements (and on a server more round trips); more cost more in the
    // binding of the named parameters, whose lookup grows with their count. Measured best: about 30 values on
    // SQLite, about 130 on PostgreSQL.
    const int valuesPerStatement = c.GetDatabaseType() == hldbSQLite ? 33 : 132;
    // Whole rows only, and at least one: eight columns give 4 rows a statement on SQLite and 16 on
    // PostgreSQL, eleven columns give 3 and 12.
    const int perStatement = std::max<int>(1, valuesPerStatement / static_cast<int>(columns.size()));
    const auto t0 = std::chrono::steady_clock::now();
    std::string head = "insert into " + table + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) head += (i ? ", " : "") + columns[i];
    head += ") values ";
    // The rows go in without the secondary indexes, which are made again afterwards: that is several times faster
    // than keeping a dozen indexes up to date row by row.
    const auto indexes = SecondaryIndexes(c, table);
    // Dropping the indexes, the rows and making the indexes again share one transaction. Both
    // databases can roll back such schema changes, so a failure leaves the table with its indexes
    // as before.
    c.StartTransaction();
    try {
        for (const auto& index : indexes) c.ExecuteDirect("drop index " + index.first);
        std::vector<Variant> values;
        for (int first = 0; first < rows; first += perStatement) {
            // The last statement may be shorter: 10 rows at 4 a statement go in as 4, 4 and 2.
            const int count = std::min(perStatement, rows - first);
            values.clear();
            std::string sql = head;
            // Numbered through all rows of the statement and from 1 again in the next: two rows of
            // two columns give (:param1,:param2),(:param3,:param4).
            int n = 0;
            for (int r = 0; r < count; ++r) {
                sql += r ? ",(" : "(";
                for (std::size_t k = 0; k < columns.size(); ++k)
                    sql += (k ? ",:param" : ":param") + std::to_string(++n);
                sql += ')';
                // The callback appends the row's values in the order of the columns. Only their
                // number is checked below, so the order is the caller's duty.
                row(first + r, values);
            }
            if (values.size() != static_cast<std::size_t>(n))
                throw std::runtime_error("the rows of " + table + " do not match their columns");
            THLADQuery q(&c);
            q.SQL = sql;
            q.Params = THLDBParams::Numbered(values);
            q.ExecSQL();
        }
        for (const auto& index : indexes) c.ExecuteDirect(index.second);
        c.Commit();
        std::printf("loadbench:   %-8s %7d rows in %.1f s\n", table.c_str(), rows, Since(t0));
        std::fflush(stdout);
    } catch (...) {
        c.Rollback();
        throw;
    }
}

} // namespace

std::string THLLoadFixture::ClientId(int n) {
    return PatternId(kClientTag, n);
}
std::string THLLoadFixture::ContactId(int n) {
    return PatternId(kContactTag, n);
}
std::string THLLoadFixture::ProjectId(int n) {
    return PatternId(kProjectTag, n);
}
std::string THLLoadFixture::TimeEntryId(int n) {
    return PatternId(kTimeEntryTag, n);
}
std::string THLLoadFixture::UserId(int n) {
    return PatternId(kUserTag, n);
}
// Counts from 1 while the row number counts from 0: user 0 is bench01.
std::string THLLoadFixture::UserName(int n) {
    char text[32];
    std::snprintf(text, sizeof text, "bench%02d", n + 1);
    return text;
}

// The number of days on which every project has an entry: 1050 entries for 100 projects give 10,
// and the 50 entries of the begun eleventh day are left out. Never below 1, so a random day can
// always be drawn.
int THLLoadFixture::Days() const {
    return std::max(1, fSize.TimeEntries / std::max(1, fSize.Projects));
}

// The list covers the last fifth of the days, at least one: of 100 days it starts at day 80, of 3
// days at day 2. With one entry per project and day, its length is the number of days covered.
int THLLoadFixture::EntryListFromDay() const {
    return Days() - std::max(1, Days() / 5);
}

const char* THLLoadFixture::KindName() const {
    return fKind == hldbSQLite ? "sqlite" : "postgresql";
}

THLLoadFixture::THLLoadFixture(THLDBKind kind, const std::string& folder, const THLLoadFixtureSize& size)
    : fKind(kind), fSize(size) {
    // A static initializer runs once per process, however many fixtures are made. It has to come
    // before the patch levels are applied, which is when the schema hooks are wanted.
    static const bool hooks = [] {
        HLSetDialogInteraction(std::make_shared<THLHeadlessDialogInteraction>());
        HLModelInstallSchemaHooks();
        WTInstallSchemaHooks();
        return true;
    }();
    (void)hooks;
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<THLADConnection> c;
    if (kind == hldbSQLite) {
        fFile = (std::filesystem::path(folder) / "loadbench.sqlite").string();
        // A file left from an earlier run would bring its old rows along, and the same identifiers
        // would then collide. It is no error if there is none.
        std::filesystem::remove(fFile);
        std::string file = fFile;
        fConnectParams = HLDBParamsSQLite(file, "", "", "", true);
        // Set again, so that whatever the first call does to its argument does not reach the
        // second.
        file = fFile;
        fServerParams = HLDBParamsSQLite(file, "", "", "horasync", false);
    } else if (kind == hldbPostgreSQL) {
        if (HLBenchEnv("HL_TEST_PG_HOST").empty()) throw std::runtime_error("HL_TEST_PG_* are not set");
        std::mt19937_64 random{std::random_device{}()};
        char name[32];
        // The random suffix keeps runs on the same server apart. The name has only lower-case
        // letters, digits and underscores, so it needs no quotes in the statements.
        std::snprintf(name, sizeof name, "hlloadbench_%08x", static_cast<unsigned>(random()));
        fPgDatabase = name;
        // Made by the privileged role and owned by the test user, whom the server connects as.
        auto admin = HLBenchOpen(HLBenchPgAdminParams());
        // PostgreSQL refuses to create a database inside a transaction, so this is run without
        // starting one.
        admin->ExecuteDirect("create database " + fPgDatabase + " owner \"" + HLBenchEnv("HL_TEST_PG_USER") + "\"");
        admin->Close();
        fConnectParams = HLBenchPgParams(fPgDatabase, "");
        fServerParams = HLBenchPgParams(fPgDatabase, "horasync");
    } else {
        throw std::runtime_error("the load benchmark runs on SQLite and PostgreSQL only");
    }
    c = HLBenchOpen(fConnectParams);
    // Creates the tables in the empty database; Fill needs them, so failure ends the construction.
    if (!HLDBApplyPatchLevels(c.get(), nullptr, false, nullptr, true, false))
        throw std::runtime_error(std::string("the new ") + KindName() + " database did not reach the program's level");
    fCreateSeconds = Since(start);
    const auto fillStart = std::chrono::steady_clock::now();
    // SQLite: a page cache that holds the filled tables, and the statement journals in memory.
    if (kind == hldbSQLite) {
        c->ExecuteDirect("pragma cache_size = -524288");
        c->ExecuteDirect("pragma temp_store = memory");
    } else {
        // The rows name only rows made before them: the foreign-key checks of the fill may be left out (which
        // needs a superuser, as the test server's user is; without it they run).
        try {
            // Holds for this session only; connections opened later check their foreign keys as
            // usual.
            c->ExecuteDirect("set session_replication_role = replica");
        } catch (const std::exception&) {
        }
    }
    Fill(*c);
    // Gives the planner statistics on the new rows before anything is measured. Its time is part
    // of the fill seconds.
    if (kind == hldbPostgreSQL) c->ExecuteDirect("analyze");
    c->Close();
    fFillSeconds = Since(fillStart);
}

// No exception may leave a destructor, so a failed drop is only reported, with the name needed to
// remove the database by hand.
THLLoadFixture::~THLLoadFixture() {
    try {
        if (!fPgDatabase.empty()) {
            auto admin = HLBenchOpen(HLBenchPgAdminParams());
            // Without force the drop would fail while any connection to the database is still
            // open.
            admin->ExecuteDirect("drop database if exists " + fPgDatabase + " with (force)");
            admin->Close();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "loadbench: the database %s was not removed: %s\n", fPgDatabase.c_str(), e.what());
    }
    std::error_code ec;
    if (!fFile.empty()) {
        // SQLite may leave a write-ahead log, its shared memory or a journal beside the file. The
        // error code keeps a missing one from throwing.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(fFile + suffix, ec);
    }
}

// Opens a new connection on every call, and the caller owns it; this is how each load thread gets
// its own.
std::unique_ptr<THLADConnection> THLLoadFixture::Connect() const {
    return HLBenchOpen(fConnectParams);
}

// The tables are filled in the order of their references: users and clients first, then contacts
// and projects, then the time entries that name projects and users. With another order the
// foreign-key checks would fail where they are active.
void THLLoadFixture::Fill(THLADConnection& c) {
    // Thirty days before the first entry, so that clients and projects are older than the work
    // booked on them.
    const double created = FirstDay() - 30;
    const Variant createdAt = Variant::FromDateTime(created);

    // The users' password hashes are the slow part: made on several threads.
    std::vector<std::future<std::string>> hashes;
    // The async policy starts every hash at once instead of waiting for get. The identifier goes
    // into the hash, so one result cannot serve all users.
    for (int i = 0; i < fSize.Users; ++i)
        hashes.push_back(std::async(std::launch::async, [i] { return HLHashPassword(UserPassword(), UserId(i)); }));
    std::vector<std::string> hashed;
    // Collected in starting order, whichever is ready first, so hashed[i] belongs to user i.
    for (auto& h : hashes) hashed.push_back(h.get());
    InsertRows(c, "users", {"user_nr", "lastname", "firstname", "shortcut", "password", "email", "admin", "active"},
               fSize.Users, [&](int i, std::vector<Variant>& v) {
                   v.insert(v.end(), {Variant(UserId(i)), Variant("Benchmark"), Variant(UserName(i)),
                                      Variant(UserName(i)), Variant(hashed[static_cast<std::size_t>(i)]),
                                      Variant(UserName(i) + "@example.com"), Variant(1), Variant(1)});
               });

    InsertRows(c, "clients",
               {"client_nr", "clientname", "clientid", "info", "active", "keywords", "date_created", "lastchange"},
               fSize.Clients, [&](int i, std::vector<Variant>& v) {
                   char name[32];
                   // The five digits with leading zeros matter: the client lists search by the
                   // first three and expect a hundred names behind each prefix.
                   std::snprintf(name, sizeof name, "Client %05d", i);
                   v.insert(v.end(), {Variant(ClientId(i)), Variant(name), Variant(i + 1),
                                      Variant("Customer since 2020, billed monthly"), Variant(1), Variant("bench load"),
                                      createdAt, createdAt});
               });

    // Exactly one contact per client, with the same number, hence the client count as the number
    // of rows.
    InsertRows(c, "contacts",
               {"contact_nr", "client_nr", "contacttype", "name", "phone1", "email1", "address1", "zip", "city",
                "active", "date_created", "lastchange"},
               fSize.Clients, [&](int i, std::vector<Variant>& v) {
                   char name[32];
                   std::snprintf(name, sizeof name, "Contact %05d", i);
                   v.insert(v.end(),
                            {Variant(ContactId(i)), Variant(ClientId(i)), Variant(0), Variant(name),
                             Variant("+49 30 1234567"), Variant("contact@example.com"), Variant("Hauptstrasse 1"),
                             Variant("10115"), Variant("Berlin"), Variant(1), createdAt, createdAt});
               });

    InsertRows(c, "projects", {"project_nr", "client_nr", "projectname", "startdate", "lastchange"}, fSize.Projects,
               [&](int i, std::vector<Variant>& v) {
                   char name[32];
                   std::snprintf(name, sizeof name, "Project %04d", i);
                   // Projects go round the clients in turn: with 100 clients, project 250 belongs
                   // to client 50. The lower bound of 1 avoids a division by zero.
                   v.insert(v.end(), {Variant(ProjectId(i)), Variant(ClientId(i % std::max(1, fSize.Clients))),
                                      Variant(name), createdAt, createdAt});
               });

    // Entry n: project n mod the project count, user n mod the user count, on day n / the project count; half an
    // hour between 8:00 and 12:00.
    InsertRows(c, "times",
               {"times_nr", "project_nr", "user_nr", "itemdate", "fromtime", "tilltime", "minutesneeded", "comment",
                "creator_nr", "lastchange", "lastchangeby_nr"},
               fSize.TimeEntries, [&](int i, std::vector<Variant>& v) {
                   // A division of whole numbers, so the day has no time part. With 100 projects
                   // and 10 users, entry 1234 falls on day 12 for project 34 and user 4.
                   const double day = FirstDay() + i / std::max(1, fSize.Projects);
                   // The start moves through eight half hours: entry 1234 has remainder 2 and runs
                   // from 9:00 to 9:30, and remainder 7 gives 11:30 to 12:00.
                   const double from = day + (8 + (i % 8) * 0.5) / 24.0;
                   const std::string user = UserId(i % std::max(1, fSize.Users));
                   v.insert(v.end(), {Variant(TimeEntryId(i)), Variant(ProjectId(i % std::max(1, fSize.Projects))),
                                      Variant(user), Variant::FromDateTime(day), Variant::FromDateTime(from),
                                      Variant::FromDateTime(from + 0.5 / 24.0), Variant(30),
                                      Variant("Implementation and review"), Variant(user),
                                      Variant::FromDateTime(day + 0.5), Variant(user)});
               });
}

} // namespace hl::loadbench
