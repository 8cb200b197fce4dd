// test program of its own: a test checks the name of the program it runs in
#include "core/qdFuncsNet.h"

#include "core/HLException.h"
#include "platform/HLServiceManager.h"
#include "tests/support/HLTestSupport.h"

#include <arpa/inet.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace hl;
using hl::test::ReadFile;
using hl::test::TempDir;
namespace fs = std::filesystem;

namespace {

// A tiny HTTP server on 127.0.0.1 that answers one request per connection from a table of paths.
class TinyHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool withLength = true;
    };
    explicit TinyHttpServer(std::map<std::string, Reply> replies) : fReplies(std::move(replies)) {
        fListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(fListen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fListen, 8);
        socklen_t length = sizeof address;
        ::getsockname(fListen, reinterpret_cast<sockaddr*>(&address), &length);
        fPort = ntohs(address.sin_port);
        fThread = std::thread([this] { Serve(); });
    }
    ~TinyHttpServer() {
        fStop = true;
        fThread.join();
        ::close(fListen);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(fPort) + path; }
    std::vector<std::string> Requests() {
        std::lock_guard lock(fLock);
        return fRequests;
    }

private:
    void Serve() {
        while (!fStop) {
            pollfd p{fListen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept(fListen, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            {
                std::lock_guard lock(fLock);
                fRequests.push_back(request);
            }
            const std::size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            auto it = fReplies.find(path);
            Reply reply = it == fReplies.end() ? Reply{404, "nicht da", true} : it->second;
            std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nConnection: close\r\n";
            if (reply.withLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
            const std::string all = head + "\r\n" + reply.body;
            std::size_t sent = 0;
            while (sent < all.size()) {
                const ssize_t n = ::send(client, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(client);
        }
    }
    std::map<std::string, Reply> fReplies;
    int fListen = -1;
    int fPort = 0;
    std::atomic<bool> fStop{false};
    std::thread fThread;
    std::mutex fLock;
    std::vector<std::string> fRequests;
};

// A port on loopback that nobody listens on.
int ClosedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

class RecordingProgress : public IHLDownloadProgress {
public:
    std::string caption, text, firstText2, text2;
    std::int64_t max = -1, position = 0;
    int cancelAfterPositions = -1;
    int positions = 0;
    void SetCaption(const std::string& c) override { caption = c; }
    void SetText(const std::string& t) override { text = t; }
    void SetText2(const std::string& t) override {
        if (firstText2.empty()) firstText2 = t;
        text2 = t;
    }
    void SetMax(std::int64_t m) override { max = m; }
    void SetPosition(std::int64_t p) override {
        position = p;
        ++positions;
    }
    bool Canceled() override { return cancelAfterPositions >= 0 && positions >= cancelAfterPositions; }
};

} // namespace

TEST(qdFuncsNet, DownloadFile) {
    std::string big(300000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 251);
    TinyHttpServer server({{"/setup.bin", {200, big, true}},
                           {"/ohne-laenge", {200, "abc", false}},
                           {"/leer", {200, "", true}},
                           {"/kaputt", {500, "Serverfehler", true}}});
    TempDir tmp("qdnet");
    struct Row {
        const char* name;
        std::string url;
        bool result;
        std::string content; // of the target afterwards
        bool exists;
        std::int64_t max;
    } rows[] = {
        {"whole file with length", server.Url("/setup.bin"), true, big, true, 300000},
        {"without length", server.Url("/ohne-laenge"), true, "abc", true, 0},
        {"empty body", server.Url("/leer"), true, "", true, 0},
        {"missing on the server", server.Url("/nichts"), false, "alt", true, -1},
        {"server error", server.Url("/kaputt"), false, "alt", true, -1},
        {"nobody listening", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", false, "alt", true, -1},
        {"scheme not allowed", "file:///etc/hostname", false, "alt", true, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const fs::path target = tmp / "ziel.bin";
        std::ofstream(target) << "alt";
        RecordingProgress progress;
        EXPECT_EQ(DownloadFile(r.url, target.string(), "", &progress), r.result);
        EXPECT_EQ(fs::exists(target), r.exists);
        EXPECT_EQ(ReadFile(target), r.content);
        EXPECT_EQ(progress.caption, "Dateidownload");
        EXPECT_EQ(progress.firstText2, "Stelle Verbindung her ...");
        EXPECT_EQ(progress.text2.rfind(r.content.empty() || !r.result ? "Stelle" : "Übertrage Daten ", 0), 0u);
        EXPECT_EQ(progress.text, "Verbindung wird geschlossen ...");
        EXPECT_EQ(progress.max, r.max);
        if (r.result) {
            EXPECT_EQ(progress.position, static_cast<std::int64_t>(r.content.size()));
        }
    }

    RecordingProgress progress;
    const fs::path target = tmp / "setup.bin";
    EXPECT_TRUE(DownloadFile(server.Url("/setup.bin"), target.string(), "Update", &progress));
    EXPECT_EQ(progress.caption, "Update");
    EXPECT_EQ(progress.text2, "Übertrage Daten 293,0 KB / 293,0 KB");
    EXPECT_TRUE(DownloadFile(server.Url("/setup.bin"), tmp / "ohne.bin"));
    EXPECT_EQ(ReadFile(tmp / "ohne.bin"), big);
    const std::vector<std::string> requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(requests.back().find("Cache-Control: no-cache"), std::string::npos);
    EXPECT_NE(requests.back().find("User-Agent: core_qdFuncsNet_test"), std::string::npos);
}

TEST(qdFuncsNet, DownloadCancelledLeavesThePartReceived) {
    TinyHttpServer server({{"/gross", {200, std::string(2000000, 'g'), true}}});
    TempDir tmp("qdnet");
    const fs::path target = tmp / "teil.bin";
    RecordingProgress progress;
    progress.cancelAfterPositions = 1;
    EXPECT_FALSE(DownloadFile(server.Url("/gross"), target.string(), "", &progress));
    ASSERT_TRUE(fs::exists(target));
    EXPECT_GT(fs::file_size(target), 0u);
    EXPECT_LT(fs::file_size(target), 2000000u);
    EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(target)), progress.position);
}

TEST(qdFuncsNet, HttpGetText) {
    TinyHttpServer server({{"/seite", {200, "Grüße\r\nzwei", true}}, {"/fehler", {500, "kaputt", true}}});
    struct Row {
        std::string url;
        bool result;
        std::string text;
    } rows[] = {
        {server.Url("/seite"), true, "Grüße\r\nzwei"},
        {server.Url("/fehler"), true, "kaputt"}, // the status is not examined
        {server.Url("/fehlt"), true, "nicht da"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", false, ""},
        {"", false, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.url);
        std::string text = "vorher";
        EXPECT_EQ(HttpGetText(r.url, text), r.result);
        EXPECT_EQ(text, r.text);
    }
    EXPECT_NE(server.Requests().front().find("User-Agent: InetURL:/1.0"), std::string::npos);
}

TEST(qdFuncsNet, ServiceStartWithTheServiceManager) {
    using S = THLServiceState;
    struct Row {
        const char* name;
        std::deque<S> states, afterStart;
        std::string startError;
        int timeout;
        bool result;
        bool raises;
        std::vector<std::string> calls;
    } rows[] = {
        {"already running", {S::Running}, {}, "", 10, true, false, {"query svc"}},
        {"starts",
         {S::Stopped},
         {S::StartPending, S::StartPending, S::Running},
         "",
         10,
         true,
         false,
         {"query svc", "start svc", "query svc", "query svc", "query svc"}},
        {"stops again while starting",
         {S::Stopped},
         {S::StartPending, S::Stopped},
         "",
         10,
         false,
         false,
         {"query svc", "start svc", "query svc", "query svc"}},
        {"longer than the time-out",
         {S::Stopped},
         {S::StartPending},
         "",
         0,
         false,
         false,
         {"query svc", "start svc", "query svc"}},
        {"start refused", {S::Stopped}, {}, "Access denied", 10, false, true, {"query svc", "start svc"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        THLFakeServiceManager fake;
        auto& service = fake.FServices["svc"];
        service.States = r.states;
        service.AfterStart = r.afterStart;
        service.StartError = r.startError;
        THLScopedServiceManager scope(fake);
        if (r.raises) {
            try {
                ServiceStart("", "svc", r.timeout);
                ADD_FAILURE() << "no exception";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), r.startError);
            }
        } else {
            EXPECT_EQ(ServiceStart("", "svc", r.timeout), r.result);
        }
        EXPECT_EQ(fake.FCalls, r.calls);
    }
    THLFakeServiceManager fake;
    THLScopedServiceManager scope(fake);
    EXPECT_THROW(ServiceStart("", "unbekannt", 5), Exception);
    EXPECT_THROW(ServiceStart("anderer-rechner.example", "svc", 5), Exception);
    EXPECT_TRUE(fake.FCalls == std::vector<std::string>{"query unbekannt"});
}

TEST(qdFuncsNet, ServiceStopWithTheServiceManager) {
    using S = THLServiceState;
    struct Row {
        const char* name;
        std::deque<S> states, afterStop;
        bool queryFails;
        int maxWaitMs;
        bool result;
        std::size_t stops;
    } rows[] = {
        {"stops", {S::Running}, {S::StopPending, S::StopPending, S::Stopped}, false, 60000, true, 1},
        {"already stopped", {S::Stopped}, {}, false, 60000, true, 0},
        {"keeps stopping past the limit", {S::Running}, {S::StopPending}, false, 0, false, 1},
        {"query fails", {S::Running}, {}, true, 60000, false, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        THLFakeServiceManager fake;
        auto& service = fake.FServices["svc"];
        service.States = r.states;
        service.AfterStop = r.afterStop;
        service.QueryFails = r.queryFails;
        THLScopedServiceManager scope(fake);
        EXPECT_EQ(ServiceStop("", "svc", r.maxWaitMs), r.result);
        EXPECT_EQ(std::count(fake.FCalls.begin(), fake.FCalls.end(), "stop svc"), static_cast<long>(r.stops));
    }
    THLFakeServiceManager fake;
    THLScopedServiceManager scope(fake);
    EXPECT_FALSE(ServiceStop("", "unbekannt"));
    EXPECT_FALSE(ServiceStop("", "bad name;reboot"));
    EXPECT_FALSE(ServiceStop("anderer-rechner.example", "svc"));
}

namespace {
// A folder test that hangs until released, like a share of a server that does not answer.
class HangingDirThread : public TNetDirThread {
public:
    explicit HangingDirThread(std::shared_future<void> release, std::atomic<int>& freed)
        : fRelease(std::move(release)), fFreed(freed) {}
    ~HangingDirThread() override { ++fFreed; }

protected:
    void Execute() override { fRelease.wait(); }

private:
    std::shared_future<void> fRelease;
    std::atomic<int>& fFreed;
};
} // namespace

TEST(qdFuncsNet, NetDirectoryExists) {
    TempDir tmp("qdnet");
    std::ofstream(tmp / "datei") << "x";
    fs::create_directory_symlink(tmp.Path(), tmp / "verweis");
    struct Row {
        std::string folder;
        int timeout;
        bool result;
    } rows[] = {
        {tmp.Path(), 2000, true},
        {tmp / "verweis", 2000, true},
        {tmp / "datei", 2000, false},
        {tmp / "fehlt", 2000, false},
        {"", 2000, false},
        {tmp.Path(), 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.folder);
        EXPECT_EQ(NetDirectoryExists(r.folder, r.timeout), r.result);
    }
    // An error of the folder test reaches the caller with its class and message.
    const std::string tooLong = "/" + std::string(300, 'n');
    EXPECT_THROW(NetDirectoryExists(tooLong, 2000), std::filesystem::filesystem_error);
    auto thread = TNetDirThread::Create();
    EXPECT_THROW(thread->TestForDir(tooLong, 2000), std::filesystem::filesystem_error);
    EXPECT_FALSE(thread->FErr.empty());
}

TEST(qdFuncsNet, FolderTestThatDoesNotAnswerTimesOut) {
    std::promise<void> release;
    std::atomic<int> freed{0};
    auto thread = std::make_shared<HangingDirThread>(release.get_future().share(), freed);
    EXPECT_EQ(thread->TestForDir("//server/freigabe", 50), trTimeout);
    thread.reset(); // the caller stops waiting; the test thread keeps the object
    EXPECT_EQ(freed.load(), 0);
    release.set_value();
    while (freed.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(freed.load(), 1);
}
