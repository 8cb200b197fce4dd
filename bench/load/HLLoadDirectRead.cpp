/*
 * Measures how fast single rows can be read by key straight from the database. Each thread keeps
 * one connection and one query object for the whole run and only binds a new key for every read.
 * The threads wait for a common start, collect their latencies privately and merge them under a
 * mutex at the end, from which the main thread works out the rate and percentiles.
 */
#include "bench/load/HLLoadDirectRead.h"

#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace hl::loadbench {

// Any table but "clients" is read as the time entries, and the table must have at least one row.
// An error in any thread makes the call throw after all threads have ended.
THLLoadFigures HLLoadDirectReads(const THLLoadFixture& fixture, const std::string& table, int threads, double seconds) {
    const bool clients = table == "clients";
    const std::string key = clients ? "client_nr" : "times_nr";
    const int rows = clients ? fixture.Size().Clients : fixture.Size().TimeEntries;
    const std::string sql = "select * from " + table + " where " + key + " = :" + key;

    std::vector<std::unique_ptr<THLADConnection>> connections;
    for (int i = 0; i < threads; ++i) connections.push_back(fixture.Connect());

    std::atomic<bool> go{false};
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::vector<double> latencies;
    std::string failure;
    long long done = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t * 7919 + 17));
            std::uniform_int_distribution<int> row(0, rows - 1);
            std::vector<double> mine;
            mine.reserve(1 << 16);
            // Made once per thread before the start signal, so building the query is not part of a
            // read's time.
            THLADQuery q(connections[static_cast<std::size_t>(t)].get());
            q.SQL = sql;
            while (!go.load()) std::this_thread::yield();
            try {
                while (!stop.load(std::memory_order_relaxed)) {
                    // Drawn before the clock is read, so the latency holds the binding, the
                    // opening, the check and the closing, but not the random number.
                    const int n = row(random);
                    const auto start = std::chrono::steady_clock::now();
                    // The query is used again, so the key of the last read has to go before the
                    // new one is added.
                    q.Params.Clear();
                    q.Params.Add(key, Variant(clients ? THLLoadFixture::ClientId(n) : THLLoadFixture::TimeEntryId(n)));
                    q.Open();
                    if (q.IsEmpty())
                        throw std::runtime_error("row " + std::to_string(n) + " of " + table + " not found");
                    // Closed inside the measured time, and needed before the next pass opens the
                    // query again.
                    q.Close();
                    mine.push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                }
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> guard(lock);
                // The first error wins; later ones are dropped. The latencies gathered before it
                // are still merged, but the throw after the join discards them.
                if (failure.empty()) failure = e.what();
            }
            std::lock_guard<std::mutex> guard(lock);
            done += static_cast<long long>(mine.size());
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    const auto start = std::chrono::steady_clock::now();
    go = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    // After the join no worker touches the shared figures any more, so they are read below without
    // the lock.
    for (std::thread& w : workers) w.join();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (auto& c : connections) c->Close();
    if (!failure.empty()) throw std::runtime_error("direct reads of " + table + ": " + failure);

    THLLoadFigures f;
    f.Requests = done;
    f.Seconds = elapsed;
    f.RequestsPerSecond = elapsed > 0 ? static_cast<double>(done) / elapsed : 0;
    if (!latencies.empty()) {
        const auto at = [&](double q) {
            // With 1000 latencies the median is index 500 and the 99th percentile index 990 in
            // sorted order; nth_element puts only that one element in place, which is cheaper than
            // a full sort.
            const std::size_t k = std::min(latencies.size() - 1, static_cast<std::size_t>(q * latencies.size()));
            std::nth_element(latencies.begin(), latencies.begin() + static_cast<std::ptrdiff_t>(k), latencies.end());
            return latencies[k];
        };
        f.P50Ms = at(0.50);
        f.P99Ms = at(0.99);
    }
    f.Valid = true;
    return f;
}

} // namespace hl::loadbench
