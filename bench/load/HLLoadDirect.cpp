/*
 * Times database work done without the REST layer, as figures to set beside the load generator's
 * runs. The three public functions pick the statement and hand one operation to Measure, which
 * repeats it on several threads until the time is over. Every thread has its own connection and
 * latency list; the lists, the count and the first error message are merged under one mutex. An
 * operation reports trouble by throwing, which turns the whole run into an exception instead of a
 * figure.
 */
#include "bench/load/HLLoadDirect.h"

#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/HLObjectsClients.h"
#include "model/HLObjectsTimestamps.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace hl::loadbench {

namespace {

// One operation of a thread: its connection, the thread's number, the operation's number and the thread's random
// numbers.
using TOperation = std::function<void(THLADConnection&, int, long long, std::mt19937&)>;

// Runs the operation on every thread until the seconds are over: the count, the rate and the latencies.
THLLoadFigures Measure(const THLLoadFixture& fixture, int threads, double seconds, const TOperation& operation,
                       const std::string& what) {
    // All connections are opened before the clock starts, so the cost of connecting is in neither
    // the rate nor the latencies.
    std::vector<std::unique_ptr<THLADConnection>> connections;
    for (int i = 0; i < threads; ++i) connections.push_back(fixture.Connect());

    // The workers spin on this flag until the main thread has taken its starting values, so no
    // operation runs before the measured span.
    std::atomic<bool> go{false};
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::vector<double> latencies;
    std::string failure;
    long long done = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // The seed depends on the thread number alone (17 for thread 0, 7936 for thread 1), so
            // threads draw different rows while a repeated run draws the same ones.
            std::mt19937 random(static_cast<unsigned>(t * 7919 + 17));
            std::vector<double> mine;
            // Room for 65536 latencies up front, so the list seldom has to grow during the run.
            mine.reserve(1 << 16);
            THLADConnection& c = *connections[static_cast<std::size_t>(t)];
            while (!go.load()) std::this_thread::yield();
            try {
                // The stop flag is looked at between operations only: one that has begun is
                // finished and counted. n starts at 0 in every thread, so it is unique only
                // together with t.
                for (long long n = 0; !stop.load(std::memory_order_relaxed); ++n) {
                    const auto start = std::chrono::steady_clock::now();
                    operation(c, t, n, random);
                    mine.push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                }
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> guard(lock);
                // Only the first message is kept. The failed thread ends here, while the others go
                // on until the time is over.
                if (failure.empty()) failure = e.what();
            }
            std::lock_guard<std::mutex> guard(lock);
            done += static_cast<long long>(mine.size());
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    // read while the connections' server processes are there
    const THLLoadProcessUse databaseBefore = HLLoadDatabaseUse(fixture.Kind());
    const auto start = std::chrono::steady_clock::now();
    go = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (std::thread& w : workers) w.join();
    // Taken after the join, so the span includes the operations still running at the stop, which
    // are in the count as well.
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The second reading comes before the connections are closed, for the same reason as the
    // first.
    const THLLoadProcessUse databaseUse = HLLoadProcessUseSince(HLLoadDatabaseUse(fixture.Kind()), databaseBefore);
    for (auto& c : connections) c->Close();
    if (!failure.empty()) throw std::runtime_error(what + ": " + failure);

    THLLoadFigures f;
    f.Requests = done;
    f.Seconds = elapsed;
    f.RequestsPerSecond = elapsed > 0 ? static_cast<double>(done) / elapsed : 0;
    if (!latencies.empty()) {
        const auto at = [&](double q) {
            // The rank is cut to a whole number: of 200 latencies, 0.50 takes index 100 and 0.99
            // index 198. nth_element reorders the list, which does no harm as each call selects
            // anew.
            const std::size_t k = std::min(latencies.size() - 1, static_cast<std::size_t>(q * latencies.size()));
            std::nth_element(latencies.begin(), latencies.begin() + static_cast<std::ptrdiff_t>(k), latencies.end());
            return latencies[k];
        };
        f.P50Ms = at(0.50);
        f.P99Ms = at(0.99);
    }
    f.Valid = true;
    f.DatabaseUse = databaseUse;
    return f;
}

} // namespace

// Any table name but "clients" is treated as the time entries. The fixture must hold at least one
// row of the table, as the row number is drawn from 0 to rows - 1.
THLLoadFigures HLLoadDirectReads(const THLLoadFixture& fixture, const std::string& table, int threads, double seconds) {
    const bool clients = table == "clients";
    const std::string key = clients ? "client_nr" : "times_nr";
    const int rows = clients ? fixture.Size().Clients : fixture.Size().TimeEntries;
    // The key column also names the parameter: "select * from clients where client_nr =
    // :client_nr".
    const std::string sql = "select * from " + table + " where " + key + " = :" + key;
    // The operation holds references to the locals above; they stay alive because Measure joins
    // its threads before it returns.
    return Measure(
        fixture, threads, seconds,
        [&](THLADConnection& c, int, long long, std::mt19937& random) {
            const int n = std::uniform_int_distribution<int>(0, rows - 1)(random);
            THLADQuery q(&c);
            q.SQL = sql;
            q.Params.Add(key, Variant(clients ? THLLoadFixture::ClientId(n) : THLLoadFixture::TimeEntryId(n)));
            q.Open();
            // The fixture has made every number below rows, so a missing row means a wrong
            // database or key and must not count as a fast read.
            if (q.IsEmpty()) throw std::runtime_error("row " + std::to_string(n) + " not found");
            q.Close();
        },
        "direct reads of " + table);
}

THLLoadFigures HLLoadDirectLists(const THLLoadFixture& fixture, const std::string& table, int threads, double seconds) {
    const bool clients = table == "clients";
    const THLPairDef& pair = clients ? THLObjectClientDB::Pair() : THLObjectTimestampDB::Pair();
    const std::string list = clients ? THLObjectClientDB::SQLList() : THLObjectTimestampDB::SQLList();
    const std::string condition = clients ? "clientname LIKE :name" : "project_nr = :project AND itemdate >= :day";
    const std::string sql = SQLAddWhere(SQLSetOrderBy(list, std::string(pair.ListOrder)), condition);
    // A group is the hundred clients that share the first three of five digits: 2000 clients give
    // groups 0 to 19. Below 100 clients the division gives 0 and is raised to one group.
    const int groups = clients ? std::max(1, fixture.Size().Clients / 100) : fixture.Size().Projects;
    const double fromDay = THLLoadFixture::FirstDay() + fixture.EntryListFromDay();
    return Measure(
        fixture, threads, seconds,
        [&](THLADConnection& c, int, long long, std::mt19937& random) {
            const int n = std::uniform_int_distribution<int>(0, groups - 1)(random);
            THLADQuery q(&c);
            q.ReadOnce = true;
            q.SQL = sql;
            if (clients) {
                char name[32];
                // The doubled percent sign leaves one in the text, the wildcard of LIKE: group 7
                // becomes "Client 007%" and finds Client 00700 to Client 00799.
                std::snprintf(name, sizeof name, "Client %03d%%", n);
                q.Params.Add("name", Variant(std::string(name)));
            } else {
                q.Params.Add("project", Variant(THLLoadFixture::ProjectId(n)));
                q.Params.SetDateTime("day", fromDay);
            }
            q.Open();
            std::size_t size = 0;
            int rows = 0;
            // Every value is turned into text, so the time covers reading the columns and not just
            // running the statement; the summed size is used in the check below.
            for (q.First(); !q.Eof(); q.Next(), ++rows)
                for (int i = 0; i < q.FieldCount(); ++i) size += q.Fields(i).AsString().size();
            if (rows == 0 || size == 0) throw std::runtime_error("list " + std::to_string(n) + " is empty");
            q.Close();
        },
        "direct lists of " + table);
}

// Each operation books half an hour for a random user, project and day of the fixture. The new
// rows stay in the database, so the table grows during the run.
THLLoadFigures HLLoadDirectCreates(const THLLoadFixture& fixture, int run, int threads, double seconds) {
    const THLLoadFixtureSize size = fixture.Size();
    const int days = fixture.Days();
    return Measure(
        fixture, threads, seconds,
        [&](THLADConnection& c, int thread, long long n, std::mt19937& random) {
            char id[48];
            // Run, thread and operation number together make the key unique: run 3, thread 2,
            // operation 5 gives {7E000003-0002-4000-8000-000000000005}. A run number must fit six
            // hex digits to keep this form.
            std::snprintf(id, sizeof id, "{7E%06X-%04X-4000-8000-%012llX}", static_cast<unsigned>(run),
                          static_cast<unsigned>(thread), n);
            const std::string user =
                THLLoadFixture::UserId(std::uniform_int_distribution<int>(0, size.Users - 1)(random));
            const double day = THLLoadFixture::FirstDay() + std::uniform_int_distribution<int>(0, days - 1)(random);
            // 14:00 to 14:30, clear of the fixture's own entries, which end by 12:00.
            const double from = day + 14.0 / 24.0;
            const std::string project =
                THLLoadFixture::ProjectId(std::uniform_int_distribution<int>(0, size.Projects - 1)(random));
            // The statements of the server's create: the project's total of minutes, then the row.
            THLADQuery total(&c);
            // coalesce lets a project without a total start at 0. No value is given here for
            // :utcnow and :hluser_nr; the user is set on the connection before the statement runs.
            total.SQL = "update projects set minutesneeded = coalesce(minutesneeded, 0) + :minutes, lastchange = "
                        ":utcnow, LastChangeBy_Nr = :hluser_nr where project_nr = :project_nr";
            // Must agree with the literal 30 in the insert and with the half hour between fromtime
            // and tilltime.
            total.Params.Add("minutes", Variant(30));
            total.Params.Add("project_nr", Variant(project));
            THLADQuery q(&c);
            // :user_nr stands three times, so one value fills the user, the creator and the last
            // changer.
            q.SQL = "insert into times (times_nr, project_nr, user_nr, itemdate, fromtime, tilltime, minutesneeded, "
                    "comment, creator_nr, lastchange, lastchangeby_nr) values (:times_nr, :project_nr, :user_nr, "
                    ":itemdate, :fromtime, :tilltime, 30, :comment, :user_nr, :lastchange, :user_nr)";
            q.Params.Add("times_nr", Variant(std::string(id)));
            q.Params.Add("project_nr", Variant(project));
            q.Params.Add("user_nr", Variant(user));
            q.Params.SetDateTime("itemdate", day);
            q.Params.SetDateTime("fromtime", from);
            q.Params.SetDateTime("tilltime", from + 0.5 / 24.0);
            q.Params.Add("comment", Variant("direct create"));
            q.Params.SetDateTime("lastchange", day + 0.5);
            c.HLUserNr = user;
            // Both statements succeed or neither does, so the total never counts an entry that is
            // not there. On PostgreSQL the update locks the project's row until the commit, so
            // threads that draw the same project wait for each other.
            c.StartTransaction();
            try {
                total.ExecSQL();
                q.ExecSQL();
                c.Commit();
            } catch (...) {
                // Rolled back first and then passed on, so that Measure records the failure.
                c.Rollback();
                throw;
            }
        },
        "direct creates of time entries");
}

} // namespace hl::loadbench
