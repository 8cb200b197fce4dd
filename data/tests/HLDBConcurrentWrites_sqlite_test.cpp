// labels: sqlite
// Writers of several connections on one SQLite file: transactions that each read and then write all complete
// (they wait for each other instead of one failing with "database is locked"), as do many single writes and
// transactions at once; however a write ends, the next writer gets in; and a file opened read-only still starts
// and ends transactions.
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"

#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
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

    // Runs the work on a connection of its own in each of the threads at once; none of them fails.
    void ExpectAllSucceed(int threadCount, const std::function<void(THLADConnection&)>& work) const {
        std::vector<std::string> failures(threadCount);
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([&, t] {
                try {
                    THLADConnection connection;
                    connection.SetParamsText(Params("ReadWrite"));
                    connection.Open();
                    work(connection);
                } catch (const std::exception& e) {
                    failures[t] = e.what();
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        for (int t = 0; t < threadCount; ++t) EXPECT_EQ(failures[t], "") << "thread " << t;
    }

    TempDir fDir{"hlconcurrent"};
};

TEST_F(ConcurrentWritesSqliteTest, ReadThenWriteTransactionsOfManyConnectionsAllCommit) {
    constexpr int kThreads = 6;
    constexpr int kRounds = 30;
    std::atomic<int> committed{0};
    ExpectAllSucceed(kThreads, [&](THLADConnection& connection) {
        for (int round = 0; round < kRounds; ++round) {
            connection.StartTransaction();
            const int seen = Count(connection);
            THLDBParams params;
            params.Add("seen", Variant(seen));
            connection.ExecuteDirect("insert into counters (seen) values (:seen)", params);
            connection.Commit();
            ++committed;
        }
    });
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

// Writes outside transactions and transactions of many connections at once: every write lands.
TEST_F(ConcurrentWritesSqliteTest, SingleWritesAndTransactionsOfManyConnectionsAllLand) {
    constexpr int kThreads = 24;
    constexpr int kRounds = 10;
    ExpectAllSucceed(kThreads, [&](THLADConnection& connection) {
        for (int round = 0; round < kRounds; ++round) {
            if (round % 2 == 0) connection.StartTransaction();
            connection.ExecuteDirect("insert into counters (seen) values (1)");
            if (round % 2 == 0) connection.Commit();
        }
    });
    THLADConnection check;
    check.SetParamsText(Params("ReadWrite"));
    check.Open();
    EXPECT_EQ(Count(check), kThreads * kRounds);
}

// However a write ends - refused, rolled back, its connection closed in the middle of a transaction - the next
// writer on another connection is not kept waiting by it (it would fail with "database is locked").
TEST_F(ConcurrentWritesSqliteTest, EveryEndOfAWriteLetsTheNextWriterIn) {
    struct TCase {
        const char* Name;
        void (*Write)(THLADConnection&);
    };
    const TCase cases[] = {
        {"refused single write",
         [](THLADConnection& c) { EXPECT_ANY_THROW(c.ExecuteDirect("insert into counters (nr) values (1)")); }},
        {"rolled back",
         [](THLADConnection& c) {
             c.StartTransaction();
             c.ExecuteDirect("insert into counters (seen) values (2)");
             c.Rollback();
         }},
        {"refused write inside a transaction, rolled back",
         [](THLADConnection& c) {
             c.StartTransaction();
             EXPECT_ANY_THROW(c.ExecuteDirect("insert into counters (nr) values (1)"));
             c.Rollback();
         }},
        {"closed inside a transaction",
         [](THLADConnection& c) {
             c.StartTransaction();
             c.ExecuteDirect("insert into counters (seen) values (3)");
             c.Close();
         }},
    };
    THLADConnection other;
    other.SetParamsText(Params("ReadWrite"));
    other.Open();
    other.ExecuteDirect("insert into counters (nr, seen) values (1, 0)");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THLADConnection writer;
        writer.SetParamsText(Params("ReadWrite"));
        writer.Open();
        c.Write(writer);
        EXPECT_NO_THROW(other.ExecuteDirect("update counters set seen = seen + 1 where nr = 1"));
    }
    EXPECT_EQ(Count(other), 1);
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
