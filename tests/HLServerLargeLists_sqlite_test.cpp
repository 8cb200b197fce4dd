// labels: http sqlite statusblock soak
// Many clients ask the service program for the same large list at once (64 lists of about 55 MB each, of many rows or
// of rows larger than a list may hold before it asks the budget for more): each answer is whole or refused as busy,
// one at least is served, and the program's memory stays within twice its answer budget above what it held after one
// such list.
#include "core/HLAnswerBudget.h"
#include "tests/HLServerServiceProgram.h"
#include "tests/HLServerStatementsSuite.h"

#include <thread>
#include <vector>

namespace hl {
namespace {

using namespace test::load;

// The history list of rows rows of rowText bytes each, asked for by 64 clients at once.
void ManyAtOnce(const int kRows, const std::size_t kRowText) {
    const test::TempDir dir("hllargelists");
    const std::string params = NewSQLiteDatabase(dir / "data.sqlite");
    ASSERT_FALSE(::testing::Test::HasFailure());
    test::statements::InsertAdministrator(params);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    {
        const std::unique_ptr<THLADConnection> connection = test::TKindConnection::Open(params);
        for (int i = 0; i < kRows; ++i) {
            THLDBParams p;
            p.Add("nr", Variant(CreateGUIDString()));
            p.Add("user", Variant(test::statements::kAdmin));
            p.Add("text", Variant(std::string(kRowText, static_cast<char>('a' + i % 26))));
            ASSERT_TRUE(HLDBExecSql(connection.get(),
                                    "insert into history (history_nr, user_nr, text) values (:nr, :user, :text)", p,
                                    false));
        }
    }
    const int port = FreePort();
    test::statements::WriteTokenSettings(dir.Path() + "/horasync.ini", params, port);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    TServiceProgram service(dir.Path());
    ASSERT_TRUE(service.StartServing(base)) << service.Output();
    test::statements::TTokenClient admin(base);
    admin.Login();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // one list first, so that what a program keeps after its first large answer counts as before
    ASSERT_EQ(admin.Send("GET", "/history/*").Status, 200);
    const std::size_t before = service.PeakMemory();

    constexpr int kClients = 64;
    std::vector<long> statuses(kClients, 0);
    std::vector<std::size_t> sizes(kClients, 0);
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back([&, i] {
            test::statements::TTokenClient client(base, admin.Token());
            const TReply reply = client.Send("GET", "/history/*");
            statuses[i] = reply.Status;
            sizes[i] = reply.Body.size();
        });
    for (std::thread& client : clients) client.join();
    const std::size_t peak = service.PeakMemory();
    int served = 0, busy = 0;
    for (int i = 0; i < kClients; ++i) {
        if (statuses[i] == 200) {
            ++served;
            EXPECT_GT(sizes[i], kRows * kRowText) << "a whole answer";
        }
        busy += statuses[i] == 503;
    }
    EXPECT_GE(served, 1) << "the oldest of one address's answers is served";
    EXPECT_EQ(served + busy, kClients);
    const std::size_t budget = THLAnswerBudget::kDefaultLimit;
    std::cout << "64 large lists of " << kRows << " rows: " << served << " served, " << busy << " busy; peak memory "
              << (peak >> 20) << " MiB, " << (before >> 20) << " MiB before (budget " << (budget >> 20) << " MiB)"
              << std::endl;
    EXPECT_LE(peak - before, 2 * budget) << "peak " << (peak >> 20) << " MiB, before " << (before >> 20) << " MiB";
    EXPECT_EQ(service.Stop(), 0) << service.Output();
}

TEST(ServerLargeLists, ManyAtOnceStayWithinTwiceTheAnswerBudget) {
    ManyAtOnce(550, std::size_t(100) << 10);
}

TEST(ServerLargeLists, RowsLargerThanTheFreeAllowanceStayWithinTwiceTheAnswerBudget) {
    ManyAtOnce(18, std::size_t(3) << 20);
}

} // namespace
} // namespace hl
