// labels: sqlite
// Transactions of several connections on one SQLite file that each read and then write: every one of them
// completes (they wait for each other instead of one failing with "database is locked"), and a file opened read-only
// still starts and ends transactions.
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"

#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace hl::test {
namespace {

class ConcurrentWritesSqliteTest : public ::testing::Test {
protected:
    ConcurrentWritesSqliteTest() {
        THLADConnection setup;
        setup.SetParamsText(Params("ReadWrite"));
        setup.Open();
        setup.ExecuteDirect("create table counters (nr integer primary key, seen integer)");
    }

    std::string Params(const std::string& openMode) const {
        return "DriverID=SQLite\r\nDatabase=" + (fDir / "concurrent.sqlite") + "\r\nOpenMode=" + openMode + "\r\n";
    }

    static int Count(THLADConnection& connection) {
        THLADQuery q(&connection);
        q.SQL = "select count(*) from counters";
        q.Open();
        return q.Fields(0).AsInteger();
    }

    TempDir fDir{"hlconcurrent"};
};

TEST_F(ConcurrentWritesSqliteTest, ReadThenWriteTransactionsOfManyConnectionsAllCommit) {
    constexpr int kThreads = 6;
    constexpr int kRounds = 30;
    std::atomic<int> committed{0};
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            try {
                THLADConnection connection;
                connection.SetParamsText(Params("ReadWrite"));
                connection.Open();
                for (int round = 0; round < kRounds; ++round) {
                    connection.StartTransaction();
                    const int seen = Count(connection);
                    THLDBParams params;
                    params.Add("seen", Variant(seen));
                    connection.ExecuteDirect("insert into counters (seen) values (:seen)", params);
                    connection.Commit();
                    ++committed;
                }
            } catch (const std::exception& e) {
                failures[t] = e.what();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], "") << "thread " << t;
    EXPECT_EQ(committed.load(), kThreads * kRounds);

    // Each transaction saw every row committed before it and none of the others: the counts are 0, 1, 2, ...
    THLADConnection check;
    check.SetParamsText(Params("ReadWrite"));
    check.Open();
    THLADQuery q(&check);
    q.SQL = "select count(*), count(distinct seen), min(seen), max(seen) from counters";
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), kThreads * kRounds);
    EXPECT_EQ(q.Fields(1).AsInteger(), kThreads * kRounds);
    EXPECT_EQ(q.Fields(2).AsInteger(), 0);
    EXPECT_EQ(q.Fields(3).AsInteger(), kThreads * kRounds - 1);
}

TEST_F(ConcurrentWritesSqliteTest, ReadOnlyFileStartsAndEndsTransactions) {
    THLADConnection connection;
    connection.SetParamsText(Params("ReadOnly"));
    connection.Open();
    connection.StartTransaction();
    EXPECT_EQ(Count(connection), 0);
    connection.Commit();
    connection.StartTransaction();
    EXPECT_EQ(Count(connection), 0);
    connection.Rollback();
    EXPECT_EQ(connection.TransactionDepth(), 0);
}

} // namespace
} // namespace hl::test
