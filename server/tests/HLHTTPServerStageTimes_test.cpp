// labels: http
// test program of its own (its stage times are on for the whole process)
// The stage times of the transport: the time from a connection's acceptance to its first request, a request's wait
// before the server reads it, and a reply's send and the write's wait, as the load benchmark reads them.
#include "server/HLHTTPServer.h"

#include "core/HLStageTimes.h"

#include "tests/support/HLTestRawSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace hl {
namespace {

namespace fs = std::filesystem;

std::string Request(const std::string& path) {
    return "GET " + path + " HTTP/1.1\r\nHost: test\r\n\r\n";
}

std::uint64_t Entries(const THLStageSums& sums, THLStage stage) {
    std::uint64_t entries = 0;
    for (const std::uint64_t n : sums.Histogram[static_cast<int>(stage)]) entries += n;
    return entries;
}

std::uint64_t Milliseconds(const THLStageSums& sums, THLStage stage) {
    return sums.Nanoseconds[static_cast<int>(stage)] / 1'000'000;
}

// A client that waits before its first request, sends a request while the one before is still in its handler, and
// reads a reply larger than the socket takes only later: each of these waits shows in the stage that holds it.
TEST(HTTPServerStageTimes, TheTimeAroundTheHandlerIsHeldByItsStages) {
    // More than the sockets of this computer take while the client does not read.
    constexpr std::size_t kLarge = 32u * 1024 * 1024;
    const fs::path file = fs::temp_directory_path() / ("hlstages-" + std::to_string(::getpid()));
    fs::remove(file);
    ::setenv("HL_STAGE_TIMES", file.c_str(), 1);
    HLStageTimesOpenFromEnvironment();
    ASSERT_TRUE(HLStageTimesOn());
    THLStageTimesReader reader(file.string());

    THLHTTPServer server;
    server.Options.Bindings = {{"127.0.0.1", 0}};
    server.Options.Threads = 1;
    server.Handler = [](const THLHTTPRequest& request, THLHTTPReply& reply) {
        if (request.Path == "/slow") std::this_thread::sleep_for(std::chrono::milliseconds(300));
        reply.Body = request.Path == "/big" ? std::string(kLarge, 'b') : request.Path;
    };
    server.Start();
    const std::uint16_t port = server.BoundPorts().at(0);
    const THLStageSums before = reader.Read();
    {
        test::TRawSocket socket(port);
        ASSERT_TRUE(socket.Connected());
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        socket.Send(Request("/first"));
        ASSERT_NE(socket.ReadReply().find("/first"), std::string::npos);
        socket.Send(Request("/slow"));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        socket.Send(Request("/behind"));
        ASSERT_NE(socket.ReadReply().find("/slow"), std::string::npos);
        ASSERT_NE(socket.ReadReply().find("/behind"), std::string::npos);
        socket.Send(Request("/big"));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ASSERT_EQ(socket.ReadReply().size() > kLarge, true);
    }
    {
        test::TRawSocket second(port);
        second.Send(Request("/second"));
        ASSERT_NE(second.ReadReply().find("/second"), std::string::npos);
    }
    server.Stop();
    const THLStageSums added = HLStageDifference(reader.Read(), before);

    constexpr std::uint64_t kReplies = 5;
    EXPECT_EQ(Entries(added, THLStage::Request), kReplies);
    // One acceptance per connection; the first waited for its client's 200 ms (less what its acceptance took).
    EXPECT_EQ(added.Count[static_cast<int>(THLStage::Accept)], 2u);
    EXPECT_GE(Milliseconds(added, THLStage::Accept), 100u);
    // "/behind" lay in the socket while "/slow" was in its handler: about 200 ms; the others were read at once. (The
    // system may stamp the first bytes of a connection only a moment after it was asked to.)
    EXPECT_GE(added.Count[static_cast<int>(THLStage::Wait)], 1u);
    EXPECT_LE(added.Count[static_cast<int>(THLStage::Wait)], kReplies);
    EXPECT_GE(Milliseconds(added, THLStage::Wait), 150u);
    EXPECT_LT(Milliseconds(added, THLStage::Wait), 10'000u);
    // Every reply is sent at once as far as the socket takes it; only the large one waited for its client.
    EXPECT_EQ(added.Count[static_cast<int>(THLStage::Send)], kReplies);
    EXPECT_EQ(Entries(added, THLStage::WriteWait), kReplies);
    EXPECT_EQ(added.Histogram[static_cast<int>(THLStage::WriteWait)][0], kReplies - 1);
    // The client slept 200 ms before it read; the server began writing some time into that sleep (later on a loaded
    // machine), so its wait is part of it.
    EXPECT_GE(Milliseconds(added, THLStage::WriteWait), 50u);
    EXPECT_GE(Milliseconds(added, THLStage::Write), Milliseconds(added, THLStage::WriteWait));
    fs::remove(file);
}

} // namespace
} // namespace hl
