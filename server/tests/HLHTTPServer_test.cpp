// labels: http
// The HTTP(S) transport driven over loopback: a real server on port 0, libcurl and raw sockets as clients, and a
// certificate made at test time for HTTPS.
#include "server/HLHTTPServer.h"

#include "core/HLException.h"
#include "model/HLObjectMapping.h"

#include "server/tests/HLTestCertificates.h"
#include "tests/support/HLTestHttpClient.h"
#include "tests/support/HLTestLoopback.h"
#include "tests/support/HLTestRawSocket.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hl {
namespace {

namespace fs = std::filesystem;

// --- what the handler saw --------------------------------------------------------------------------------------

class TRecorder {
public:
    // Runs on the server's threads while the test thread reads, hence the lock. The request is
    // stored as a copy, so a test can look at it after the handler has returned.
    void Add(const THLHTTPRequest& request) {
        std::lock_guard lock(FLock);
        FRequests.push_back(request);
    }
    // Returns a copy made under the lock, so callers can loop over it while further requests
    // arrive. Since it is a temporary, a caller that takes back() of it must keep the element by
    // value, not by reference.
    std::vector<THLHTTPRequest> Requests() const {
        std::lock_guard lock(FLock);
        return FRequests;
    }
    // Takes no lock itself: Requests() locks FLock, which is not recursive, so locking it here as
    // well would block the thread for good.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const THLHTTPRequest& request : Requests()) paths.push_back(request.Path);
        return paths;
    }

private:
    mutable std::mutex FLock;
    std::vector<THLHTTPRequest> FRequests;
};

// --- a libcurl client ------------------------------------------------------------------------------------------

using TCall = test::THttpCall;
using TClientReply = test::THttpReply;

// One handle for the calls of a test, 30 seconds for each.
class TClient : public test::THttpClient {
public:
    TClient() : THttpClient(30) {}
};

// --- raw sockets -----------------------------------------------------------------------------------------------

using TSocket = test::TRawSocket;

// The extra lines must each bring their own "\r\n", since the blank line that ends the header
// follows them directly. Request("/a", "Connection: close\r\n") ends in "Host: test\r\nConnection:
// close\r\n\r\n"; without its line end the header would stay unfinished.
std::string Request(const std::string& path, const std::string& extra = {}) {
    return "GET " + path + " HTTP/1.1\r\nHost: test\r\n" + extra + "\r\n";
}

// --- certificates ----------------------------------------------------------------------------------------------

class TTempFolder {
public:
    TTempFolder() {
        // mkdtemp writes the name it chose over the six X in place, so the pattern has to be a
        // writable string of its own.
        std::string pattern = (fs::temp_directory_path() / "hlhttp-XXXXXX").string();
        FPath = mkdtemp(pattern.data());
    }
    // The overload with an error code is used because a destructor must not throw; a folder that
    // cannot be removed is left behind silently.
    ~TTempFolder() {
        std::error_code ec;
        fs::remove_all(FPath, ec);
    }
    fs::path operator/(const std::string& name) const { return FPath / name; }

private:
    fs::path FPath;
};

// --- the fixture -----------------------------------------------------------------------------------------------

class HTTPServerTest : public ::testing::Test {
protected:
    // Binds port 0, so the system picks a free port and tests can run side by side; Start() tells
    // which one it was. The hooks are set here, before any test starts the server, and share their
    // lists with the test thread under FailureLock.
    HTTPServerTest() {
        Server.Options.Bindings = {{"127.0.0.1", 0}};
        Server.Handler = [this](const THLHTTPRequest& request, THLHTTPReply& reply) {
            // Recorded before Answer runs, so a request is listed even when Answer throws, sleeps
            // or delays its reply. Tests that wait for Recorder to fill rely on this to know that
            // the handler was reached.
            Recorder.Add(request);
            if (Answer)
                Answer(request, reply);
            else
                reply.Body = "ok";
        };
        Server.OnException = [this](const std::string& text) {
            std::lock_guard lock(FailureLock);
            Failures.push_back(text);
        };
        Server.OnConnect = [this](const std::string& address) {
            std::lock_guard lock(FailureLock);
            Connects.push_back(address);
        };
    }

    // Options, Answer and the further hooks are set before this call in every test, as the
    // server's threads use them from then on. The result is the port the system chose for the
    // first binding.
    std::uint16_t Start() {
        Server.Start();
        return Server.BoundPorts().at(0);
    }
    // Asks for the bound port at each call, so it works only while the server runs: after Stop()
    // the list of ports is empty and at(0) throws. A test that needs the URL after a stop builds
    // it beforehand.
    std::string Url(const std::string& target) const {
        return "http://127.0.0.1:" + std::to_string(Server.BoundPorts().at(0)) + target;
    }

    THLHTTPServer Server;
    TRecorder Recorder;
    // Optional: while it is empty the handler answers "ok". It is called on the server's threads
    // without a lock, so whatever a test's lambda shares with the test needs its own ordering or
    // lock.
    std::function<void(const THLHTTPRequest&, THLHTTPReply&)> Answer;
    // Guards Failures and Connects. Both hooks wait for it on the server's side, so a test must
    // not hold it while it waits for a reply on a new connection.
    std::mutex FailureLock;
    std::vector<std::string> Failures;
    std::vector<std::string> Connects;
};

// --- requests --------------------------------------------------------------------------------------------------

TEST_F(HTTPServerTest, QueryAndFormParamsReachTheHandlerDecoded) {
    struct TCase {
        const char* Name;
        std::string Method;
        std::string Target;
        std::optional<std::string> Body;
        std::string ContentType;
        std::string Path;
        std::map<std::string, std::string> Params;
    };
    // The first case holds most of the rules: of "a=1" and "a=2" the first value stays, "&=skip"
    // is dropped for its empty name, and "flag" without "=" gets an empty value. "+" means a blank
    // in the query but stays a plus in the path. In the second case the form's "A=3" does not
    // replace the query's "a=1", because names are compared without regard to case.
    const std::vector<TCase> cases = {
        {"query",
         "GET",
         "/api/caf%C3%A9/x+y%2Fz?a=1&b=hello+world&c=%C3%BC%26&flag&=skip&a=2",
         std::nullopt,
         "",
         "/api/café/x+y/z",
         {{"a", "1"}, {"b", "hello world"}, {"c", "ü&"}, {"flag", ""}}},
        {"form merged after the query",
         "POST",
         "/form?a=1",
         "b=2&A=3&d=x+y%21",
         "application/x-www-form-urlencoded",
         "/form",
         {{"a", "1"}, {"b", "2"}, {"d", "x y!"}}},
        {"form type with a charset",
         "PUT",
         "/f",
         "k=v",
         "Application/X-WWW-Form-Urlencoded; charset=UTF-8",
         "/f",
         {{"k", "v"}}},
        {"other body types are no params", "POST", "/j?q=1", "x=1", "application/json", "/j", {{"q", "1"}}},
    };
    Start();
    TClient client;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The recorder keeps the requests of all cases, so each case checks that exactly one was
        // added before it looks at the last.
        const std::size_t before = Recorder.Requests().size();
        TCall call{c.Method, Url(c.Target), c.Body, {}, {}};
        if (!c.ContentType.empty()) call.Headers.push_back("Content-Type: " + c.ContentType);
        const TClientReply reply = client.Perform(call);
        ASSERT_EQ(reply.Code, CURLE_OK);
        EXPECT_EQ(reply.Status, 200);
        ASSERT_EQ(Recorder.Requests().size(), before + 1);
        const THLHTTPRequest request = Recorder.Requests().back();
        EXPECT_EQ(request.Method, c.Method);
        EXPECT_EQ(request.Target, c.Target);
        EXPECT_EQ(request.Path, c.Path);
        const std::size_t question = c.Target.find('?');
        // Query is the text after the first "?" as it was sent, still encoded: for "/j?q=1" it is
        // "q=1", and without a "?" it is empty.
        EXPECT_EQ(request.Query, question == std::string::npos ? "" : c.Target.substr(question + 1));
        EXPECT_EQ(request.Body, c.Body.value_or(""));
        // Copied into a plain map, whose comparison heeds case, so the names must also have the
        // expected spelling: "a" from the query, not the "A" of the form.
        const std::map<std::string, std::string> params(request.Params.begin(), request.Params.end());
        EXPECT_EQ(params, c.Params);
        for (const auto& [name, value] : c.Params) {
            // Looking up "FLAG" for "flag" shows that the request's own container finds names in
            // any case, which the copy above cannot show.
            std::string upper = name;
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](unsigned char ch) { return std::toupper(ch); });
            EXPECT_EQ(request.Params.count(upper), 1u) << upper;
        }
        EXPECT_EQ(request.ClientAddress, "127.0.0.1");
        EXPECT_EQ(request.LocalAddress, "127.0.0.1");
        EXPECT_FALSE(request.Secure);
    }
}

TEST_F(HTTPServerTest, EveryMethodReachesTheHandlerByName) {
    // The method is sent back in a header as well as in the body, since a HEAD reply has no body
    // to check.
    Answer = [](const THLHTTPRequest& request, THLHTTPReply& reply) {
        reply.Headers.push_back({"X-Method", request.Method});
        reply.Body = "method " + request.Method;
    };
    Start();
    TClient client;
    for (const std::string method : {"GET", "POST", "PUT", "DELETE", "OPTIONS", "PATCH", "HEAD"}) {
        SCOPED_TRACE(method);
        const TClientReply reply = client.Perform({method, Url("/m"), std::nullopt, {"X-Custom: Wert"}, {}});
        ASSERT_EQ(reply.Code, CURLE_OK);
        EXPECT_EQ(reply.Status, 200);
        EXPECT_EQ(reply.Header("X-Method"), method);
        const std::string body = "method " + method;
        // HEAD gets the length of the body it does not get.
        EXPECT_EQ(reply.Header("Content-Length"), std::to_string(body.size()));
        EXPECT_EQ(reply.Body, method == "HEAD" ? "" : body);
        const THLHTTPRequest request = Recorder.Requests().back();
        // Sent as "X-Custom" and looked up in lower case: header names are found in any case. A
        // missing header reads as an empty string, the same as an empty one, so only HasHeader
        // tells the two apart.
        EXPECT_EQ(request.Header("x-custom"), "Wert");
        EXPECT_TRUE(request.HasHeader("HOST"));
        EXPECT_EQ(request.Header("X-Missing"), "");
    }
}

TEST_F(HTTPServerTest, BasicAuthorizationIsDecoded) {
    struct TCase {
        const char* Name;
        std::string Authorization;
        std::string Username;
        std::string Password;
    };
    // The decoded text is split at its first colon: "user:pa:ss" gives the user "user" and the
    // password "pa:ss". Credentials that cannot be decoded or split, and other schemes, leave both
    // fields empty; the request still reaches the handler, which has to decide what that means.
    const std::vector<TCase> cases = {
        {"none", "", "", ""},
        {"user and password", "Basic " + HLBase64Encode("admin:geheim"), "admin", "geheim"},
        {"scheme in any case, colon in the password", "basic " + HLBase64Encode("user:pa:ss"), "user", "pa:ss"},
        {"UTF-8 name, empty password", "Basic " + HLBase64Encode("jürgen:"), "jürgen", ""},
        {"no Base64", "Basic !!!", "", ""},
        {"no colon", "Basic " + HLBase64Encode("nocolon"), "", ""},
        {"other scheme", "Bearer " + HLBase64Encode("a:b"), "", ""},
    };
    Start();
    TClient client;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCall call{"GET", Url("/auth"), std::nullopt, {}, {}};
        if (!c.Authorization.empty()) call.Headers.push_back("Authorization: " + c.Authorization);
        ASSERT_EQ(client.Perform(call).Code, CURLE_OK);
        // The handler recorded the request before its reply was sent, so once Perform has returned
        // the last entry is this case's.
        const THLHTTPRequest request = Recorder.Requests().back();
        EXPECT_EQ(request.AuthUsername, c.Username);
        EXPECT_EQ(request.AuthPassword, c.Password);
    }
}

// --- replies ---------------------------------------------------------------------------------------------------

TEST_F(HTTPServerTest, RepliesCarryStatusReasonHeadersAndChallenge) {
    struct TCase {
        const char* Name;
        THLHTTPReply Reply;
        std::string StatusLine;
        std::map<std::string, std::string> Headers; // "" = the header is absent
    };
    const std::string utf8 = "Grüße, 5 € und 😀";
    const auto make = [](int status, std::string body, std::string reason, std::string realm) {
        THLHTTPReply reply;
        reply.Status = status;
        reply.Body = std::move(body);
        reply.Reason = std::move(reason);
        reply.Realm = std::move(realm);
        return reply;
    };
    THLHTTPReply json = make(200, "{\"text\":\"" + utf8 + "\"}", "", "");
    json.ContentType = "application/json; charset=utf-8";
    // The value tries to start a header line of its own. The line break is taken out and the rest
    // stays in the value, "aX-Evil: 1", so no header "X-Evil" arises.
    json.Headers = {{"Access-Control-Allow-Origin", "*"}, {"X-Injected", "a\r\nX-Evil: 1"}};
    // An empty reason takes the usual text of the status, so 401 becomes "Unauthorized", and a
    // given one replaces it. The realm turns into a challenge only together with 401. Lengths are
    // bytes: "login failed" counts 12, while the umlauts, the euro sign and the emoji of the JSON
    // body count more than one each.
    const std::vector<TCase> cases = {
        {"401 with realm",
         make(401, "login failed", "", "Horalog Login"),
         "HTTP/1.1 401 Unauthorized",
         {{"WWW-Authenticate", "Basic realm=\"Horalog Login\""}, {"Content-Length", "12"}}},
        {"realm without 401", make(200, "fine", "", "Horalog Login"), "HTTP/1.1 200 OK", {{"WWW-Authenticate", ""}}},
        {"own reason text",
         make(404, "The document requested is not available.", "Document not found", ""),
         "HTTP/1.1 404 Document not found",
         {{"Content-Length", "40"}, {"Content-Type", "text/html; charset=utf-8"}}},
        {"UTF-8 body counted in bytes",
         json,
         "HTTP/1.1 200 OK",
         {{"Content-Length", std::to_string(json.Body.size())},
          {"Content-Type", "application/json; charset=utf-8"},
          {"Access-Control-Allow-Origin", "*"},
          {"X-Injected", "aX-Evil: 1"},
          {"X-Evil", ""}}},
        {"no content", make(204, "", "", ""), "HTTP/1.1 204 No Content", {{"Content-Type", ""}}},
    };
    std::size_t index = 0;
    // The lambda reads index by reference. The test moves it on only after the reply has been
    // read, so the handler finds the case that is being checked.
    Answer = [&](const THLHTTPRequest&, THLHTTPReply& reply) { reply = cases[index].Reply; };
    Start();
    TClient client;
    for (index = 0; index < cases.size(); ++index) {
        const TCase& c = cases[index];
        SCOPED_TRACE(c.Name);
        const TClientReply reply = client.Perform({"GET", Url("/r"), std::nullopt, {}, {}});
        ASSERT_EQ(reply.Code, CURLE_OK);
        EXPECT_EQ(reply.StatusLine, c.StatusLine);
        EXPECT_EQ(reply.Body, c.Reply.Body);
        for (const auto& [name, value] : c.Headers) EXPECT_EQ(reply.Header(name), value) << name;
    }
}

// The bytes of a reply as they leave: the status line, Content-Type, the handler's lines in its order without
// their surrounding blanks and without those the transport writes itself, the challenge, the connection's
// keep-alive and the length last.
TEST_F(HTTPServerTest, RepliesAreWrittenInTheirOrderByteForByte) {
    struct TCase {
        const char* Name;
        std::string Request;
        THLHTTPReply Reply;
        std::string Expected;
    };
    const auto make = [](int status, std::string body) {
        THLHTTPReply reply;
        reply.Status = status;
        reply.Body = std::move(body);
        return reply;
    };
    THLHTTPReply lines = make(200, "{}");
    lines.ContentType = " application/json ";
    // The transport writes length, connection and transfer coding itself, so these three lines of
    // the handler are dropped, whatever the case of their names. A "connection: close" given here
    // therefore does not close anything; that is what the Close field is for.
    lines.Headers = {{"X-B", " 1\t"},
                     {"Content-Length", "99"},
                     {"connection", "close"},
                     {"Transfer-Encoding", "chunked"},
                     {"X-A", "2"}};
    THLHTTPReply challenge = make(401, "no");
    challenge.Realm = "Horalog Login";
    // The line break is taken out of the reason, which leaves "Who are you" on one status line.
    challenge.Reason = "Who\r\n are you";
    challenge.Close = true;
    // An empty body gets a length of 0 but no Content-Type; 204 gets neither, and its body is
    // dropped. A status that is no valid HTTP code, such as 42, goes out as 500. The reply repeats
    // the protocol version of the request, and a plain HTTP/1.0 connection ends without a
    // Connection line.
    const std::vector<TCase> cases = {
        {"plain", Request("/a"), make(200, "ok"),
         "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: 2\r\n\r\nok"},
        {"handler's lines", Request("/a"), lines,
         "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nX-B: 1\r\nX-A: 2\r\nContent-Length: 2\r\n\r\n{}"},
        {"challenge, own reason, closing", Request("/a"), challenge,
         "HTTP/1.1 401 Who are you\r\nContent-Type: text/html; charset=utf-8\r\nWWW-Authenticate: Basic "
         "realm=\"Horalog Login\"\r\nConnection: close\r\nContent-Length: 2\r\n\r\nno"},
        {"HTTP/1.0 kept alive", "GET /a HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", make(200, ""),
         "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 0\r\n\r\n"},
        {"HTTP/1.0", "GET /a HTTP/1.0\r\n\r\n", make(404, "x"),
         "HTTP/1.0 404 Not Found\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: 1\r\n\r\nx"},
        {"no content", Request("/a"), make(204, "dropped"), "HTTP/1.1 204 No Content\r\n\r\n"},
        {"status out of range", Request("/a"), make(42, ""),
         "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n"},
    };
    std::size_t index = 0;
    Answer = [&](const THLHTTPRequest&, THLHTTPReply& reply) { reply = cases[index].Reply; };
    const std::uint16_t port = Start();
    for (index = 0; index < cases.size(); ++index) {
        const TCase& c = cases[index];
        SCOPED_TRACE(c.Name);
        // A raw socket for each case, because a client library would hide the order and the blanks
        // of the lines, and because some of the cases end their connection.
        TSocket socket(port);
        ASSERT_TRUE(socket.Connected());
        socket.Send(c.Request);
        EXPECT_EQ(socket.ReadReply(), c.Expected);
    }
}

TEST_F(HTTPServerTest, AHandlerThatThrowsIsAnswered500) {
    Answer = [](const THLHTTPRequest& request, THLHTTPReply& reply) {
        // Set before the exception is raised, to show that a half-made reply is discarded instead
        // of being sent with the 500.
        reply.Body = "half done";
        if (request.Path == "/throw") throw Exception("database gone");
    };
    Start();
    TClient client;
    const TClientReply failed = client.Perform({"GET", Url("/throw"), std::nullopt, {}, {}});
    ASSERT_EQ(failed.Code, CURLE_OK);
    EXPECT_EQ(failed.Status, 500);
    EXPECT_EQ(failed.Body.find("half done"), std::string::npos);
    {
        // The block gives the lock back before the next request: should the client have to connect
        // anew, OnConnect would wait for it and the reply would not come.
        std::lock_guard lock(FailureLock);
        EXPECT_EQ(Failures, std::vector<std::string>{"database gone"});
    }
    // The connection goes on serving.
    const TClientReply next = client.Perform({"GET", Url("/fine"), std::nullopt, {}, {}});
    EXPECT_EQ(next.Status, 200);
    EXPECT_EQ(next.Body, "half done");
}

// --- connections -----------------------------------------------------------------------------------------------

TEST_F(HTTPServerTest, KeepAliveServesSeveralRequestsOnOneConnection) {
    Start();
    TClient client;
    for (const char* target : {"/one", "/two", "/three"})
        ASSERT_EQ(client.Perform({"GET", Url(target), std::nullopt, {}, {}}).Status, 200);
    const std::vector<THLHTTPRequest> requests = Recorder.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Without this check three ports that were never filled in would be equal as well, and the
    // comparisons below would prove nothing.
    EXPECT_NE(requests[0].ClientPort, 0);
    EXPECT_EQ(requests[1].ClientPort, requests[0].ClientPort);
    EXPECT_EQ(requests[2].ClientPort, requests[0].ClientPort);
    std::lock_guard lock(FailureLock);
    // One entry for three requests: the hook fires once for a connection, not for each request.
    EXPECT_EQ(Connects, std::vector<std::string>{"127.0.0.1"});
}

// Requests that arrive together in one send, and a header that arrives in pieces with its body after it, are each
// answered once, in order, with their own path and body.
TEST_F(HTTPServerTest, RequestsSentTogetherOrInPiecesAreAnsweredInOrder) {
    Answer = [](const THLHTTPRequest& request, THLHTTPReply& reply) { reply.Body = request.Path + ":" + request.Body; };
    const std::uint16_t port = Start();
    TSocket socket(port);
    // All three requests go out in a single send, so what follows the first one has to be kept for
    // the next. The length of 3 marks where "abc" ends.
    socket.Send(Request("/one") + Request("/two") +
                "POST /three HTTP/1.1\r\nHost: test\r\nContent-Type: text/plain\r\nContent-Length: 3\r\n\r\nabc");
    for (const char* body : {"/one:", "/two:", "/three:abc"}) {
        const std::string reply = socket.ReadReply();
        EXPECT_EQ(reply.substr(0, reply.find("\r\n")), "HTTP/1.1 200 OK");
        EXPECT_EQ(reply.substr(reply.find("\r\n\r\n") + 4), body);
    }
    // The cuts fall inside the path, inside a header name, before the blank line and before the
    // body, so the parser must be able to resume at each of them. The GET has a body of two bytes,
    // which is read by its Content-Length like any other.
    const std::string pieces[] = {"GET /fo", "ur HTTP/1.1\r\nHo", "st: test\r\nContent-Length: 2\r\n", "\r\n", "xy"};
    for (const std::string& piece : pieces) {
        socket.Send(piece);
        // The pause gives the server time to read each piece by itself; without it the system
        // could hand over several of them at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string reply = socket.ReadReply();
    EXPECT_EQ(reply.substr(reply.find("\r\n\r\n") + 4), "/four:xy");
    EXPECT_EQ(Recorder.Paths(), (std::vector<std::string>{"/one", "/two", "/three", "/four"}));
    std::lock_guard lock(FailureLock);
    EXPECT_TRUE(Failures.empty());
}

TEST_F(HTTPServerTest, RepliesLargerThanTheSocketTakesArriveWholeAndInOrder) {
    // Pipelined requests whose replies (several megabytes each) the socket cannot take at once while the client
    // does not read yet: what the first send leaves is written later, and the next reply follows it.
    Server.Options.Threads = 1;
    Answer = [](const THLHTTPRequest& request, THLHTTPReply& reply) {
        const std::size_t size = request.Path == "/big" ? 6u * 1024 * 1024 : 3;
        reply.Body.resize(size);
        // Each byte depends on its position and on the size of the body, so a lost, doubled or
        // mixed-up block shows. For the small body the values 3, 10 and 17 give "dkr"; the large
        // one, whose size leaves 2 when divided by 26, begins with "cj".
        for (std::size_t i = 0; i < size; ++i) reply.Body[i] = static_cast<char>('a' + (i * 7 + size) % 26);
    };
    const std::uint16_t port = Start();
    TSocket socket(port);
    ASSERT_TRUE(socket.Connected());
    socket.Send(Request("/big") + Request("/small") + Request("/big"));
    // Nothing is read during this pause, so the socket fills up and the server is left with a rest
    // to write later.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (const std::size_t size : {6u * 1024 * 1024, 3u, 6u * 1024 * 1024}) {
        const std::string reply = socket.ReadReply();
        const std::size_t bodyAt = reply.find("\r\n\r\n");
        ASSERT_NE(bodyAt, std::string::npos) << reply.substr(0, 200);
        EXPECT_NE(reply.find(" 200 "), std::string::npos) << reply.substr(0, 200);
        const std::string body = reply.substr(bodyAt + 4);
        ASSERT_EQ(body.size(), size);
        std::size_t wrong = 0;
        // The differing bytes are counted and checked once, as a check for each byte could print
        // millions of failures.
        for (std::size_t i = 0; i < size; ++i) wrong += body[i] != static_cast<char>('a' + (i * 7 + size) % 26);
        EXPECT_EQ(wrong, 0u) << "bytes out of place in a reply of " << size;
    }
    std::lock_guard lock(FailureLock);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Failures.empty()) << Failures.front();
}

TEST_F(HTTPServerTest, ADelayedReplyDoesNotHoldItsThread) {
    // One event loop: while the first reply waits, the loop serves the second connection.
    Server.Options.Threads = 1;
    Answer = [](const THLHTTPRequest& request, THLHTTPReply& reply) {
        reply.Body = request.Path;
        // The handler only names the delay and returns at once; holding the reply back is up to
        // the server. Sleeping here would test something else, namely a handler that occupies its
        // thread.
        if (request.Path == "/slow") reply.Delay = std::chrono::seconds(5);
    };
    const std::uint16_t port = Start();
    // Both connections are open before the slow request is sent, so the fast one does not depend
    // on a new connection being accepted in the meantime.
    test::TRawSocket slow(port), fast(port);
    ASSERT_TRUE(slow.Connected() && fast.Connected());
    slow.Send("GET /slow HTTP/1.1\r\nHost: x\r\n\r\n");
    // the slow request reached the handler before the fast one is sent
    for (int i = 0; i < 2000 && Recorder.Requests().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    fast.Send("GET /fast HTTP/1.1\r\nHost: x\r\n\r\n");
    const std::string fastReply = fast.ReadReply();
    EXPECT_NE(fastReply.find("/fast"), std::string::npos) << fastReply;
    // Checked right after the fast reply, long before the five seconds are over. Without it the
    // test would also pass if the server had ignored the delay.
    EXPECT_FALSE(slow.HasPending()) << "the delayed reply is still held back";
    const std::string slowReply = slow.ReadReply();
    EXPECT_NE(slowReply.find("/slow"), std::string::npos) << slowReply;
}

TEST_F(HTTPServerTest, ConnectionsCloseWhenTheRequestOrReplySaysSo) {
    struct TCase {
        const char* Name;
        std::string Request;
        bool CloseReply;
        bool Closed;
    };
    // HTTP/1.0 closes unless the client asks for keep-alive, HTTP/1.1 stays open unless one of the
    // two sides asks to close. The last case sends the same request as a kept connection would;
    // only the reply's Close makes the difference.
    const std::vector<TCase> cases = {
        {"HTTP/1.0", "GET /a HTTP/1.0\r\n\r\n", false, true},
        {"HTTP/1.0 with keep-alive", "GET /a HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", false, false},
        {"Connection: close", Request("/a", "Connection: close\r\n"), false, true},
        {"the reply closes", Request("/a"), true, true},
    };
    bool closeReply = false;
    Answer = [&](const THLHTTPRequest&, THLHTTPReply& reply) {
        reply.Body = "x";
        reply.Close = closeReply;
    };
    const std::uint16_t port = Start();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set before the request is sent, as the handler reads it when it fills the reply.
        closeReply = c.CloseReply;
        TSocket socket(port);
        ASSERT_TRUE(socket.Connected());
        socket.Send(c.Request);
        const std::string reply = socket.ReadReply();
        EXPECT_NE(reply.find(" 200 "), std::string::npos) << reply;
        if (c.Closed) {
            EXPECT_TRUE(socket.ReadsEndOfStream());
        } else {
            // A second answer on the same socket proves that the connection is still open; merely
            // seeing no end of stream could also mean that the close has not arrived yet.
            socket.Send(c.Request);
            EXPECT_NE(socket.ReadReply().find(" 200 "), std::string::npos);
        }
    }
}

TEST_F(HTTPServerTest, IdleAndSlowConnectionsAreCut) {
    struct TCase {
        const char* Name;
        std::string Sent;
        bool Answered;
    };
    const std::vector<TCase> cases = {
        {"nothing sent", "", false},
        {"idle after a request", Request("/idle"), true},
        {"request header never completed", "GET /slow HTTP/1.1\r\nHost: test\r\n", false},
        {"body never completed", "POST /slow HTTP/1.1\r\nHost: test\r\nContent-Length: 10\r\n\r\nabc", false},
    };
    // The two limits cover different waits: the idle timeout a connection with no request begun,
    // the read timeout a request that has begun and is not complete. Both are short here, so all
    // the cases end quickly.
    Server.Options.IdleTimeout = std::chrono::milliseconds(50);
    Server.Options.ReadTimeout = std::chrono::milliseconds(50);
    const std::uint16_t port = Start();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSocket socket(port);
        ASSERT_TRUE(socket.Connected());
        if (!c.Sent.empty()) socket.Send(c.Sent);
        if (c.Answered) {
            EXPECT_NE(socket.ReadReply().find(" 200 "), std::string::npos);
        }
        EXPECT_TRUE(socket.ReadsEndOfStream());
    }
    // The unfinished requests are cut without reaching the handler; only the complete one is
    // recorded.
    EXPECT_EQ(Recorder.Paths(), std::vector<std::string>{"/idle"});
}

// The header has a deadline of its own, shorter than the whole request's: a client that trickles its header is cut
// after it, one that sends its header at once may take the read timeout for its body.
TEST_F(HTTPServerTest, TheRequestHeaderHasADeadlineOfItsOwn) {
    struct TCase {
        const char* Name;
        std::string Header;
        std::string Rest; // sent after the header deadline has passed
        bool Answered;
    };
    const std::vector<TCase> cases = {
        {"header never completed", "GET /slow HTTP/1.1\r\nHost: test\r\n", "\r\n", false},
        {"body after the header deadline", "POST /body HTTP/1.1\r\nHost: test\r\nContent-Length: 3\r\n\r\n", "abc",
         true},
    };
    // The pause below is twice this deadline and far below the read timeout, so a connection that
    // is cut was cut by the header deadline, and the body sent after 600 ms is still in time.
    Server.Options.HeaderTimeout = std::chrono::milliseconds(300);
    Server.Options.ReadTimeout = std::chrono::seconds(30);
    const std::uint16_t port = Start();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSocket socket(port);
        ASSERT_TRUE(socket.Connected());
        const auto started = std::chrono::steady_clock::now();
        socket.Send(c.Header);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        if (c.Answered) {
            socket.Send(c.Rest);
            EXPECT_NE(socket.ReadReply().find(" 200 "), std::string::npos);
        } else {
            EXPECT_TRUE(socket.ReadsEndOfStream());
            // Far less than the 30 seconds of the read timeout: a server without a header deadline
            // would end the connection too, but only then.
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        }
    }
    EXPECT_EQ(Recorder.Paths(), std::vector<std::string>{"/body"});
}

// A handler that takes long holds no other connection: on the one event loop a new connection and a kept-alive one
// are answered while it runs.
TEST_F(HTTPServerTest, ALongHandlerDoesNotHoldTheOtherConnections) {
    Server.Options.Threads = 1;
    // Set by the handler and read by the test on another thread, hence atomic. It tells that the
    // handler is running, which the mere sending of the request does not.
    std::atomic<bool> slowRunning{false};
    Answer = [&](const THLHTTPRequest& request, THLHTTPReply& reply) {
        reply.Body = request.Path;
        if (request.Path != "/slow") return;
        slowRunning = true;
        std::this_thread::sleep_for(std::chrono::seconds(3));
    };
    const std::uint16_t port = Start();
    // This connection is served once before the long handler starts, so the test covers a
    // connection already known to the loop as well as a fresh one.
    TSocket kept(port);
    kept.Send(Request("/before"));
    ASSERT_NE(kept.ReadReply().find("/before"), std::string::npos);
    TSocket slow(port);
    slow.Send(Request("/slow"));
    // Polls for two seconds or a little more, so that a handler that is never reached ends in a
    // failed check instead of a hang.
    for (int i = 0; i < 2000 && !slowRunning; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(slowRunning);

    const auto started = std::chrono::steady_clock::now();
    TSocket fresh(port);
    fresh.Send(Request("/echo"));
    EXPECT_NE(fresh.ReadReply().find("/echo"), std::string::npos);
    kept.Send(Request("/again"));
    EXPECT_NE(kept.ReadReply().find("/again"), std::string::npos);
    // The handler sleeps for three seconds. Had one of the two requests waited for it, the time
    // would be well above this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_FALSE(slow.HasPending()) << "the long handler is still running";
    EXPECT_NE(slow.ReadReply().find("/slow"), std::string::npos);
}

// A loop gets a second thread only for a connection that waits while its every thread is in a handler: a
// connection alone on its loop keeps the loop's one thread after a long handler, instead of its requests passing
// from the thread that waited for them to another one.
TEST_F(HTTPServerTest, AConnectionAloneOnItsLoopKeepsItsThreadAfterALongHandler) {
    Server.Options.Threads = 2;
    std::mutex lock;
    std::vector<std::thread::id> threads;
    Answer = [&](const THLHTTPRequest& request, THLHTTPReply& reply) {
        reply.Body = request.Path;
        // Requests of the first connection are not noted, so the list holds only the threads that
        // served the connection under test.
        if (request.Path == "/listeners") return;
        {
            std::lock_guard guard(lock);
            threads.push_back(std::this_thread::get_id());
        }
        if (request.Path == "/slow") std::this_thread::sleep_for(std::chrono::milliseconds(200));
    };
    const std::uint16_t port = Start();
    // The first connection goes to the loop of the listeners, the second to the other loop.
    TSocket listeners(port);
    // The reply is awaited before the second connection is opened, so the first has been accepted
    // and the order in which they are given to the loops is fixed.
    listeners.Send(Request("/listeners"));
    ASSERT_NE(listeners.ReadReply().find("/listeners"), std::string::npos);
    TSocket alone(port);
    for (const char* path : {"/before", "/slow"}) {
        alone.Send(Request(path));
        ASSERT_NE(alone.ReadReply().find(path), std::string::npos);
    }
    // Thirty further requests, since a change of thread would not have to show in the first one
    // after the long handler.
    for (int i = 0; i < 30; ++i) {
        alone.Send(Request("/after"));
        ASSERT_NE(alone.ReadReply().find("/after"), std::string::npos);
    }
    std::lock_guard guard(lock);
    // 32 entries are the two of "/before" and "/slow" and the thirty of "/after". The count is
    // checked first, because front() below needs at least one entry.
    ASSERT_EQ(threads.size(), 32u);
    EXPECT_EQ(std::count(threads.begin(), threads.end(), threads.front()), 32) << "requests ran on other threads";
}

// An address holds only a few connections without credentials: a further one is closed at once, while its
// authenticated connections, the loopback and the other addresses are served; a connection that authenticates
// makes room.
TEST_F(HTTPServerTest, ConnectionsWithoutCredentialsAreCappedPerAddress) {
    Server.Options.MaxUnauthenticatedPerAddress = 2;
    Answer = [](const THLHTTPRequest& request, THLHTTPReply& reply) {
        reply.Body = request.Path;
        // The server learns only from this field whether a connection has authenticated, so a
        // header is enough here and no real login is needed.
        reply.Authenticated = request.Header("X-Test-Auth") == "yes";
    };
    const std::uint16_t port = Start();
    const std::string authenticated = "X-Test-Auth: yes\r\n";
    // Waits for the reply, so when it returns the server has taken in the connection and the
    // result of its request. The checks below depend on that order.
    const auto answered = [](TSocket& socket, const std::string& request) {
        socket.Send(request);
        return socket.ReadReply().find(" 200 ") != std::string::npos;
    };
    TSocket first(port, "127.0.0.2"), second(port, "127.0.0.2");
    ASSERT_TRUE(first.Connected() && second.Connected());
    EXPECT_TRUE(answered(first, Request("/first")));
    EXPECT_TRUE(answered(second, Request("/second")));

    TSocket third(port, "127.0.0.2");
    ASSERT_TRUE(third.Connected());
    // Two connections of this address are open without credentials, which is the cap, so the third
    // is accepted by the system and then closed without an answer.
    EXPECT_TRUE(third.ReadsEndOfStream()) << "a third connection without credentials";
    TSocket other(port, "127.0.0.3"), local(port);
    EXPECT_TRUE(answered(other, Request("/other")));
    EXPECT_TRUE(answered(local, Request("/local")));

    // The first authenticates: its place is free, and it is served on.
    EXPECT_TRUE(answered(first, Request("/login", authenticated)));
    TSocket fourth(port, "127.0.0.2");
    EXPECT_TRUE(answered(fourth, Request("/fourth")));
    // Sent without the header: a connection that has authenticated once is served on, even though
    // its address has again reached the cap with the second and the fourth.
    EXPECT_TRUE(answered(first, Request("/first-again")));
    TSocket fifth(port, "127.0.0.2");
    EXPECT_TRUE(fifth.ReadsEndOfStream()) << "second and fourth hold the places again";
}

// Any IPv6 host may use many addresses of its network: the cap counts them by their /64.
TEST(HTTPServerAddressGroups, IPv6ClientsCountByTheirNetwork) {
    // The first four groups of an IPv6 address make its network: "fd00:1:0:0:ffff:1:2:3" keeps
    // "fd00:1:0:0", written "fd00:1::/64", and so falls together with "fd00:1::1". The networks
    // ending in "1:2" and "1:3" stay apart. IPv4 addresses and texts that are no address are their
    // own group.
    const struct {
        const char* Address;
        const char* Group;
    } cases[] = {
        {"192.0.2.7", "192.0.2.7"},
        {"fd00:1::1", "fd00:1::/64"},
        {"fd00:1::10", "fd00:1::/64"},
        {"fd00:1:0:0:ffff:1:2:3", "fd00:1::/64"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"not an address", "not an address"},
    };
    for (const auto& c : cases) EXPECT_EQ(HLClientAddressGroup(c.Address), c.Group) << c.Address;
}

// A request that the check refuses is answered at once, before its small body is read: a client that withholds
// the body does not hold the connection until the read deadline, and a client that waits for "100-continue"
// gets the refusal. A body sent after the refusal keeps the connection usable.
TEST_F(HTTPServerTest, ARefusedRequestIsAnsweredBeforeItsBody) {
    // So long that no deadline can help: a server that waited for the missing body would hang here
    // instead of passing by chance.
    Server.Options.ReadTimeout = std::chrono::hours(1);
    // Gets the request with its header only. True lets the request go on to its body and the
    // handler; false sends the reply filled in here, and the handler is not called.
    Server.CheckBeforeBody = [](const THLHTTPRequest& header, THLHTTPReply& reply) {
        if (header.Header("X-Test-Auth") == "yes") return true;
        reply.Status = 401;
        reply.Body = "refused";
        return false;
    };
    const std::uint16_t port = Start();
    TSocket withheld(port);
    ASSERT_TRUE(withheld.Connected());
    withheld.Send("PUT /put HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\n");
    const std::string refusal = withheld.ReadReply();
    EXPECT_NE(refusal.find(" 401 "), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("refused"), std::string::npos) << refusal;
    // The ten bytes that the refused request had announced. The server has to read and drop them,
    // otherwise they would be taken for the beginning of the next request, "0123456789GET /next".
    withheld.Send("0123456789");
    withheld.Send(Request("/next", "X-Test-Auth: yes\r\n"));
    const std::string next = withheld.ReadReply();
    EXPECT_NE(next.find(" 200 "), std::string::npos) << next;
    EXPECT_EQ(Recorder.Paths(), std::vector<std::string>{"/next"});

    TSocket waiting(port);
    waiting.Send("PUT /put HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\nExpect: 100-continue\r\n\r\n");
    const std::string answer = waiting.ReadReply();
    EXPECT_NE(answer.find(" 401 "), std::string::npos) << answer;
    // An interim "100 Continue" would ask the client for a body that is not wanted; the final
    // status has to come in its place.
    EXPECT_EQ(answer.find("100 Continue"), std::string::npos) << answer;
    // A client that waited may leave its body out after a refusal. The server cannot tell whether
    // the next bytes would be that body or a new request, so this connection is closed while the
    // one above stays open.
    EXPECT_TRUE(waiting.ReadsEndOfStream());
}

// A reply held back (a failed login's) does not keep the server's stop waiting: its connection is closed and the
// reply dropped.
TEST_F(HTTPServerTest, StopDoesNotWaitForHeldReplies) {
    Server.Options.IdleTimeout = std::chrono::hours(1);
    Answer = [](const THLHTTPRequest&, THLHTTPReply& reply) {
        reply.Status = 401;
        // Longer than the 20 seconds the test allows for the stop, so a stop that waited for the
        // replies would be noticed.
        reply.Delay = std::chrono::seconds(40);
    };
    const std::uint16_t port = Start();
    std::vector<std::unique_ptr<TSocket>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<TSocket>(port));
        held.back()->Send(Request("/login"));
    }
    // All four requests must have reached the handler first; otherwise the stop could meet
    // connections whose reply is not held yet, and the test would show nothing.
    for (int i = 0; i < 5000 && Recorder.Requests().size() < held.size(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(Recorder.Requests().size(), held.size());
    // A guard against a hanging test only: the stop itself waits for nothing.
    auto stopped = std::async(std::launch::async, [this] { Server.Stop(); });
    EXPECT_EQ(stopped.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "the stop waits";
    stopped.wait();
    for (const auto& socket : held) EXPECT_TRUE(socket->ReadsEndOfStream());
}

TEST(HTTPServerDescriptors, TheConnectionCapFitsTheDescriptorLimit) {
    struct TCase {
        std::size_t Configured, Descriptors, Expected;
    };
    // Part of the descriptors is kept back for other uses: 1024 leave 768 connections and 100
    // leave 50. A configured cap below that stays as it is, such as 500, and the result is at
    // least 1 even for a configured 0.
    const TCase cases[] = {
        {20000, 1024, 768}, {20000, 32768, 20000}, {500, 1024, 500}, {20000, 100, 50}, {0, 1024, 1},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(HLConnectionsWithinDescriptors(c.Configured, c.Descriptors), c.Expected)
            << c.Configured << " / " << c.Descriptors;

    // The limits belong to the whole process, so they are kept here and set again at the end for
    // the tests that follow.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    if (saved.rlim_max < 64) GTEST_SKIP() << "the hard limit is too low to lower the soft one";
    rlimit lowered = saved;
    // Only the soft limit is lowered. The hard one stays, since a process without privileges
    // cannot raise it again once it is lowered.
    lowered.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    const std::size_t raised = HLRaiseDescriptorLimit();
    rlimit now{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &now), 0);
    EXPECT_EQ(now.rlim_cur, saved.rlim_max);
    // SIZE_MAX stands for "no limit", which the system writes as RLIM_INFINITY, so it is
    // translated before the comparison.
    EXPECT_EQ(raised == SIZE_MAX ? RLIM_INFINITY : static_cast<rlim_t>(raised), saved.rlim_max);
    setrlimit(RLIMIT_NOFILE, &saved);
}

TEST_F(HTTPServerTest, MalformedRequestsAreAnsweredAndClosed) {
    struct TCase {
        const char* Name;
        std::string Sent;
        std::string StatusLine;
        // Whether OnException gets a text. Requests that break the syntax or the framing rules are
        // reported once each; those that are only too large, answered with 431 or 413, are not.
        bool Reported;
    };
    const std::vector<TCase> cases = {
        {"no HTTP", "GARBAGE\r\n\r\n", "HTTP/1.1 400 Bad Request", true},
        {"bad header line", "GET / HTTP/1.1\r\nno colon here\r\n\r\n", "HTTP/1.1 400 Bad Request", true},
        {"header too large", Request("/big", "X-Big: " + std::string(3000, 'b') + "\r\n"),
         "HTTP/1.1 431 Request Header Fields Too Large", false},
        {"declared body too large", "POST /x HTTP/1.1\r\nHost: t\r\nContent-Length: 99999\r\n\r\n",
         "HTTP/1.1 413 Payload Too Large", false},
        // Framing that a proxy in front could read otherwise.
        {"coding after chunked", "POST /x HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked, identity\r\n\r\n0\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"unknown coding", "POST /x HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: xchunked\r\n\r\n0\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"coding before chunked", "POST /x HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"two Host fields", "GET / HTTP/1.1\r\nHost: t\r\nHost: u\r\n\r\n", "HTTP/1.1 400 Bad Request", true},
        {"no Host in HTTP/1.1", "GET / HTTP/1.1\r\nAccept: */*\r\n\r\n", "HTTP/1.1 400 Bad Request", true},
        {"length with a leading zero", "POST /x HTTP/1.1\r\nHost: t\r\nContent-Length: 05\r\n\r\nabcde",
         "HTTP/1.1 400 Bad Request", true},
        {"length as a list", "POST /x HTTP/1.1\r\nHost: t\r\nContent-Length: 5,5\r\n\r\nabcde",
         "HTTP/1.1 400 Bad Request", true},
        {"two equal lengths", "POST /x HTTP/1.1\r\nHost: t\r\nContent-Length: 5\r\nContent-Length: 5\r\n\r\nabcde",
         "HTTP/1.1 400 Bad Request", true},
        {"a signed length", "POST /x HTTP/1.1\r\nHost: t\r\nContent-Length: +5\r\n\r\nabcde",
         "HTTP/1.1 400 Bad Request", true},
        // A framing field continued on a folded line, which a proxy may not unfold.
        {"a folded coding", "POST /x HTTP/1.1\r\nHost: t\r\nTransfer-Encoding:\r\n chunked\r\n\r\n0\r\n\r\n",
         "HTTP/1.1 400 Bad Request", true},
        {"a folded length", "POST /x HTTP/1.1\r\nHost: t\r\nContent-Length:\r\n\t5\r\n\r\nabcde",
         "HTTP/1.1 400 Bad Request", true},
        {"a length after a folded field",
         "POST /x HTTP/1.1\r\nHost: t\r\nX-A: a\r\n b\r\nContent-Length:\r\n 5\r\n\r\nabcde",
         "HTTP/1.1 400 Bad Request", true},
    };
    // Small limits, so short texts exceed them: the header of 3000 letters passes 2048, and the
    // announced 99999 bytes pass 1000. That body is never sent, so its 413 has to come from the
    // announced length alone.
    Server.Options.MaxHeaderSize = 2048;
    Server.Options.MaxBodySize = 1000;
    const std::uint16_t port = Start();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            // The lock is given back before the socket connects. OnConnect takes the same one, so
            // holding it through the case would block the server and the test would wait for its
            // reply.
            std::lock_guard lock(FailureLock);
            Failures.clear();
        }
        TSocket socket(port);
        socket.Send(c.Sent);
        const std::string reply = socket.ReadReply();
        EXPECT_EQ(reply.substr(0, reply.find("\r\n")), c.StatusLine);
        EXPECT_TRUE(socket.ReadsEndOfStream());
        std::lock_guard lock(FailureLock);
        EXPECT_EQ(Failures.size(), c.Reported ? 1u : 0u);
    }
    // None of the requests gets as far as the handler: the transport answers them all itself.
    EXPECT_TRUE(Recorder.Requests().empty());
}

TEST_F(HTTPServerTest, ABodyOverTheLimitIsRefusedWith413) {
    struct TCase {
        const char* Name;
        std::size_t Size;
        std::vector<std::string> Headers;
        long Status;
    };
    // The limit is inclusive: 4000 bytes pass and 4001 do not. The empty "Expect:" makes libcurl
    // leave that header out, so the body is sent without waiting for consent. A chunked body
    // announces no length, so its excess shows only while it is being read.
    const std::vector<TCase> cases = {
        {"at the limit", 4000, {}, 200},
        {"over the limit", 4001, {}, 413},
        {"over the limit, client waits for 100-continue", 5000, {"Expect: 100-continue"}, 413},
        {"under the limit after 100-continue", 3000, {"Expect: 100-continue"}, 200},
        {"over the limit without Expect", 6000, {"Expect:"}, 413},
        {"chunked over the limit", 4500, {"Transfer-Encoding: chunked"}, 413},
    };
    Server.Options.MaxBodySize = 4000;
    Start();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::size_t before = Recorder.Requests().size();
        // A new client for each case, so that a connection closed after a refusal does not play
        // into the next one.
        TClient client;
        const TClientReply reply = client.Perform({"POST", Url("/upload"), std::string(c.Size, 'x'), c.Headers, {}});
        ASSERT_EQ(reply.Code, CURLE_OK);
        EXPECT_EQ(reply.Status, c.Status);
        // A refused upload adds nothing to the recorder, so the handler is not called with a
        // shortened body.
        EXPECT_EQ(Recorder.Requests().size(), before + (c.Status == 200 ? 1 : 0));
        if (c.Status == 200) {
            EXPECT_EQ(Recorder.Requests().back().Body.size(), c.Size);
        }
    }
}

TEST_F(HTTPServerTest, NewConnectionsWaitWhileTheCapIsReached) {
    Server.Options.MaxConnections = 1;
    const std::uint16_t port = Start();
    TSocket first(port);
    first.Send(Request("/first-1"));
    ASSERT_NE(first.ReadReply().find(" 200 "), std::string::npos);
    EXPECT_EQ(Server.ConnectionCount(), 1u);

    // The second client gets through the listen queue but is not accepted while the first is open.
    TSocket second(port);
    ASSERT_TRUE(second.Connected());
    second.Send(Request("/second"));
    // Round trips on the first connection give a listener that wrongly accepted the second time to serve it.
    std::vector<std::string> expected = {"/first-1"};
    // Nineteen more round trips. Each one awaits its reply, so the server had as many chances to
    // serve the second connection, whose request has been waiting since before.
    for (int i = 2; i <= 20; ++i) {
        expected.push_back("/first-" + std::to_string(i));
        first.Send(Request(expected.back()));
        ASSERT_NE(first.ReadReply().find(" 200 "), std::string::npos);
    }
    EXPECT_EQ(Server.ConnectionCount(), 1u);
    EXPECT_EQ(Recorder.Paths(), expected);

    // Frees the only place. The second client's request was sent long ago and lies in its socket,
    // so it is answered without being sent again.
    first.Close();
    EXPECT_NE(second.ReadReply().find(" 200 "), std::string::npos);
    expected.push_back("/second");
    EXPECT_EQ(Recorder.Paths(), expected);
}

// --- bindings and lifecycle ------------------------------------------------------------------------------------

// Every address a host name resolves to, as the client sees it ("::1", "127.0.0.1"), each once.
std::vector<std::string> AddressesOf(const std::string& name) {
    addrinfo hints{};
    // Without a socket type getaddrinfo would list each address once for every type. The family is
    // left open, so IPv4 and IPv6 addresses both come back.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    // A name that cannot be resolved gives an empty list; the test using it checks for that, since
    // otherwise its "localhost" case would have no client and pass without a check.
    if (getaddrinfo(name.c_str(), nullptr, &hints, &list) != 0) return {};
    std::vector<std::string> addresses;
    for (addrinfo* entry = list; entry; entry = entry->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        // The address bytes lie at different places in the two structures, so the family decides
        // which one the entry is read as.
        const void* raw = entry->ai_family == AF_INET6
                              ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(entry->ai_addr)->sin6_addr)
                              : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr);
        if (inet_ntop(entry->ai_family, raw, text, sizeof text) &&
            std::find(addresses.begin(), addresses.end(), text) == addresses.end())
            addresses.emplace_back(text);
    }
    // The texts are copies, so the system's list can be released before they are returned.
    freeaddrinfo(list);
    return addresses;
}

TEST_F(HTTPServerTest, BindingsServeTheirAddresses) {
    struct TCase {
        std::string Address;
        std::vector<std::string> Clients; // the addresses a client reaches the binding on
    };
    // A name serves every address it resolves to: a Debian /etc/hosts lists "localhost" as 127.0.0.1 and ::1.
    const std::vector<std::string> localhost = AddressesOf("localhost");
    ASSERT_FALSE(localhost.empty());
    const std::vector<TCase> cases = {
        {"", {"127.0.0.1"}}, {"0.0.0.0", {"127.0.0.1"}}, {"127.0.0.1", {"127.0.0.1"}},
        {"::", {"::1"}},     {"::1", {"::1"}},           {"localhost", localhost},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Address);
        THLHTTPServer server(
            [](const THLHTTPRequest& request, THLHTTPReply& reply) { reply.Body = request.ClientAddress; });
        server.Options.Bindings = {{c.Address, 0}};
        server.Start();
        ASSERT_TRUE(server.Active());
        // One entry for each configured binding, even when its name resolves to several addresses.
        // The port was chosen by the system, yet all these addresses must share it, because the
        // clients below use this one port for each of them.
        ASSERT_EQ(server.BoundBindings().size(), 1u);
        EXPECT_EQ(server.BoundBindings()[0].Address, c.Address);
        const std::uint16_t port = server.BoundPorts().at(0);
        EXPECT_NE(port, 0);
        for (const std::string& address : c.Clients) {
            SCOPED_TRACE(address);
            // A URL needs brackets around an IPv6 address, as in "[::1]", to keep its colons apart
            // from the one before the port.
            const std::string host = address.find(':') == std::string::npos ? address : "[" + address + "]";
            TClient client;
            const TClientReply reply =
                client.Perform({"GET", "http://" + host + ":" + std::to_string(port) + "/", std::nullopt, {}, {}});
            ASSERT_EQ(reply.Code, CURLE_OK);
            EXPECT_EQ(reply.Body, address);
        }
    }
}

TEST_F(HTTPServerTest, ABindingThatFailsRaisesAndLeavesNothingListening) {
    const std::uint16_t taken = Start();
    const auto free = static_cast<std::uint16_t>(test::FreePort());
    THLHTTPServer second([](const THLHTTPRequest&, THLHTTPReply&) {});
    // The free port comes first, so it can already be bound when the second binding fails. That is
    // the state Start has to undo.
    second.Options.Bindings = {{"127.0.0.1", free}, {"127.0.0.1", taken}};
    try {
        second.Start();
        // Reached only if Start returns. FAIL records the failure and leaves the test; it throws
        // no exception that the handler below could catch.
        FAIL() << "Start did not raise";
    } catch (const Exception& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("127.0.0.1"), std::string::npos) << text;
        EXPECT_NE(text.find(std::to_string(taken)), std::string::npos) << text;
    }
    EXPECT_FALSE(second.Active());
    EXPECT_TRUE(second.BoundPorts().empty());
    TSocket probe(free);
    // The port of the first binding refuses connections, so its listener was closed again and not
    // only forgotten.
    EXPECT_FALSE(probe.Connected());
    // The first server is untouched.
    TClient client;
    EXPECT_EQ(client.Perform({"GET", Url("/still"), std::nullopt, {}, {}}).Status, 200);
}

TEST_F(HTTPServerTest, StopClosesOpenConnectionsAndJoins) {
    // No timeout ends the connections here: only Stop does.
    Server.Options.IdleTimeout = std::chrono::hours(1);
    Server.Options.ReadTimeout = std::chrono::hours(1);
    Start();
    // Kept for the request after the stop, when Url() could no longer find a bound port.
    const std::string url = Url("/open");
    TClient client;
    ASSERT_EQ(client.Perform({"GET", url, std::nullopt, {}, {}}).Status, 200);
    TSocket idle(Server.BoundPorts().at(0));
    // The header stays unfinished, so Stop meets a connection in the middle of a request as well
    // as the client's idle one.
    idle.Send("GET /unfinished HTTP/1.1\r\n");
    EXPECT_TRUE(Server.Active());

    Server.Stop();
    EXPECT_FALSE(Server.Active());
    EXPECT_EQ(Server.ConnectionCount(), 0u);
    EXPECT_TRUE(Server.BoundPorts().empty());
    EXPECT_TRUE(idle.ReadsEndOfStream());
    EXPECT_NE(client.Perform({"GET", url, std::nullopt, {}, {}}).Code, CURLE_OK);
    // Stopping a server that is already stopped does nothing; the HTTPS tests rely on this when
    // they stop before their first start.
    Server.Stop();

    // A stopped server starts again.
    Start();
    // The URL is built anew, as port 0 may lead to another port than before.
    EXPECT_EQ(client.Perform({"GET", Url("/again"), std::nullopt, {}, {}}).Status, 200);
}

// --- TLS -------------------------------------------------------------------------------------------------------

class HTTPSServerTest : public HTTPServerTest {
protected:
    // The first password encrypts the key file, the second is the one the server is given, so a
    // test can make them differ. The files are written under the same names each time and the
    // options are read at the start, so it is called while the server is stopped and before
    // Start().
    void UseCertificate(const std::string& password, const std::string& configured) {
        test::MakeSelfSignedCertificate((Folder / "server.crt").string(), (Folder / "server.key").string(), password);
        Server.Options.TLS.Enabled = true;
        Server.Options.TLS.CertificateFile = (Folder / "server.crt").string();
        Server.Options.TLS.KeyFile = (Folder / "server.key").string();
        Server.Options.TLS.KeyPassword = configured;
    }
    std::string SecureUrl(const std::string& target) const {
        return "https://127.0.0.1:" + std::to_string(Server.BoundPorts().at(0)) + target;
    }

    TTempFolder Folder;
};

TEST_F(HTTPSServerTest, ServesHTTPSWithTheCertificate) {
    struct TCase {
        const char* Name;
        std::string Password;
    };
    for (const TCase& c : std::vector<TCase>{{"plain key", ""}, {"encrypted key", "s3cret"}}) {
        SCOPED_TRACE(c.Name);
        // The second turn writes a new certificate and key, so the server of the first has to be
        // stopped before its options change.
        Server.Stop();
        UseCertificate(c.Password, c.Password);
        Start();
        TClient client;
        // The certificate is self-signed and thus its own root; given as the trusted one, it lets
        // libcurl check the server as it would any other.
        const std::string ca = (Folder / "server.crt").string();
        const std::size_t before = Recorder.Requests().size();
        for (const char* target : {"/secure?a=1", "/again"}) {
            // No Content-Type is given: libcurl sends such a body as a form by itself, which is
            // why "k" is expected among the parameters below.
            const TClientReply reply = client.Perform({"POST", SecureUrl(target), std::string("k=v"), {}, ca});
            ASSERT_EQ(reply.Code, CURLE_OK) << curl_easy_strerror(reply.Code);
            EXPECT_EQ(reply.Status, 200);
            EXPECT_EQ(reply.Body, "ok");
        }
        const std::vector<THLHTTPRequest> requests = Recorder.Requests();
        ASSERT_EQ(requests.size(), before + 2);
        EXPECT_TRUE(requests[before].Secure);
        EXPECT_EQ(requests[before].Params.at("a"), "1");
        EXPECT_EQ(requests[before].Params.at("k"), "v");
        // Both requests went over one TLS connection.
        EXPECT_EQ(requests[before + 1].ClientPort, requests[before].ClientPort);
    }
}

// A TLS client that sends nothing, or only the beginning of its hello, is held no longer than a request header.
TEST_F(HTTPSServerTest, AnUnfinishedHandshakeIsCutAtTheHeaderDeadline) {
    UseCertificate("", "");
    Server.Options.HeaderTimeout = std::chrono::milliseconds(300);
    Server.Options.ReadTimeout = std::chrono::seconds(30);
    const std::uint16_t port = Start();
    // The first client sends nothing at all; the second sends three bytes, less than the five of a
    // TLS record header, so the server cannot even know how long the record will be.
    for (const std::string& sent : {std::string(), std::string("\x16\x03\x01", 3)}) {
        SCOPED_TRACE(sent.size());
        TSocket socket(port);
        ASSERT_TRUE(socket.Connected());
        const auto started = std::chrono::steady_clock::now();
        if (!sent.empty()) socket.Send(sent);
        EXPECT_TRUE(socket.ReadsEndOfStream());
        // The read timeout of 30 seconds would end the connection much later, so it is the header
        // deadline that holds for the handshake too.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    }
}

TEST_F(HTTPSServerTest, TLSFilesThatDoNotLoadRaise) {
    struct TCase {
        const char* Name;
        std::string Password;
        std::string Configured;
        std::string CertificateFile; // empty = the made one
        std::string Expected;
    };
    // The expected words tell which of the two files the message blames, so that a key that cannot
    // be decrypted is not reported as a bad certificate.
    const std::vector<TCase> cases = {
        {"wrong key password", "s3cret", "wrong", "", "key file"},
        {"missing certificate", "", "", "missing.crt", "certificate file"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        UseCertificate(c.Password, c.Configured);
        // After UseCertificate, which sets the path itself and would overwrite this one.
        if (!c.CertificateFile.empty()) Server.Options.TLS.CertificateFile = (Folder / c.CertificateFile).string();
        try {
            Server.Start();
            FAIL() << "Start did not raise";
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << e.what();
        }
        EXPECT_FALSE(Server.Active());
    }
}

TEST_F(HTTPSServerTest, AClientCertificateIsShownToThePeerHook) {
    UseCertificate("", "");
    // The self-signed certificate serves as client certificate and as the root it is checked against.
    Server.Options.TLS.RootCertificateFile = (Folder / "server.crt").string();
    // The hook runs on a thread of the server, so the list is filled under a lock of its own.
    std::mutex lock;
    std::vector<THLHTTPPeerCertificate> peers;
    Server.OnPeerCertificate = [&](const THLHTTPPeerCertificate& peer) {
        std::lock_guard guard(lock);
        peers.push_back(peer);
    };
    Start();
    const std::string cert = (Folder / "server.crt").string();
    const std::string key = (Folder / "server.key").string();
    struct TCase {
        const char* Name;
        bool WithCertificate;
    };
    // The order matters: without a certificate the list must still be empty, and afterwards it
    // holds exactly one entry. The first case also shows that a client certificate is asked for
    // but not required, as the request is answered 200.
    for (const TCase& c : std::vector<TCase>{{"no client certificate", false}, {"client certificate", true}}) {
        SCOPED_TRACE(c.Name);
        // A new client for each case, since the certificate is shown in the handshake and a
        // connection kept from the first case would not make another.
        TClient client;
        TCall call("GET", SecureUrl("/peer"), std::nullopt, {}, cert);
        if (c.WithCertificate) {
            call.ClientCertificate = cert;
            call.ClientKey = key;
        }
        const TClientReply reply = client.Perform(call);
        ASSERT_EQ(reply.Code, CURLE_OK) << curl_easy_strerror(reply.Code);
        EXPECT_EQ(reply.Status, 200);
        std::lock_guard guard(lock);
        ASSERT_EQ(peers.size(), c.WithCertificate ? 1u : 0u);
    }
    const THLHTTPPeerCertificate& peer = peers.at(0);
    EXPECT_TRUE(peer.Verified);
    EXPECT_EQ(peer.Subject, "/CN=localhost");
    EXPECT_EQ(peer.Issuer, "/CN=localhost");
    // Twenty bytes as two hex digits each, with a colon between them: 40 digits and 19 colons make
    // 59 characters, and the first colon stands at index 2.
    EXPECT_EQ(peer.Fingerprint.size(), 20u * 3u - 1u);
    EXPECT_EQ(peer.Fingerprint[2], ':');
    EXPECT_EQ(peer.ValidFrom.size(), 19u);
    EXPECT_LT(peer.ValidFrom, peer.ValidTo);
}

// Whether a TLS handshake with exactly the given protocol version (and for TLS 1.2 only the given suites)
// succeeds.
bool HandshakeSucceeds(std::uint16_t port, int version, const char* suites = nullptr) {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    // Let the client offer old versions and weak suites at all: the refusal must come from the server.
    SSL_CTX_set_security_level(context, 0);
    // Equal minimum and maximum leave the client a single version, so the server cannot agree on
    // another one and the result speaks for exactly this version.
    SSL_CTX_set_min_proto_version(context, version);
    SSL_CTX_set_max_proto_version(context, version);
    // This list governs TLS 1.2 and older only. The suites of TLS 1.3 are set by another call, so
    // a choice of suites means something only with an older version.
    if (suites) SSL_CTX_set_cipher_list(context, suites);
    // The certificate is not checked, so a refusal cannot come from the client's distrust of a
    // self-signed one.
    SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
    const int handle = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool done = false;
    // A connection that fails also counts as no success. The cases that expect acceptance show
    // that the port can be reached at all.
    if (connect(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        SSL* ssl = SSL_new(context);
        SSL_set_fd(ssl, handle);
        done = SSL_connect(ssl) == 1;
        // A closing notice belongs only to a completed handshake; after a failed one SSL_shutdown
        // must not be called.
        if (done) SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    // SSL_set_fd leaves the socket with its caller, so SSL_free does not close it.
    close(handle);
    SSL_CTX_free(context);
    // A refused handshake leaves entries in the thread's error queue, which could be mistaken for
    // errors of the next TLS call.
    ERR_clear_error();
    return done;
}

TEST_F(HTTPSServerTest, OnlyTLS12AndNewerAreAccepted) {
    UseCertificate("", "");
    const std::uint16_t port = Start();
    struct TCase {
        const char* Name;
        int Version;
        bool Accepted;
    };
    for (const TCase& c : std::vector<TCase>{{"TLS 1.0", TLS1_VERSION, false},
                                             {"TLS 1.1", TLS1_1_VERSION, false},
                                             {"TLS 1.2", TLS1_2_VERSION, true},
                                             {"TLS 1.3", TLS1_3_VERSION, true}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(HandshakeSucceeds(port, c.Version), c.Accepted);
    }
}

TEST_F(HTTPSServerTest, TLS12OnlyWithForwardSecretAEADSuites) {
    UseCertificate("", ""); // an ECDSA key
    const std::uint16_t port = Start();
    // The accepted suites combine an ephemeral key exchange (ECDHE) with an authenticated cipher,
    // GCM or ChaCha20-Poly1305. Those ending in a bare SHA, SHA256 or SHA384 after the key length
    // use CBC with a separate MAC, and "AES128-GCM-SHA256" has no ephemeral exchange.
    struct TCase {
        const char* Suite;
        bool Accepted;
    } cases[] = {
        {"ECDHE-ECDSA-AES128-GCM-SHA256", true}, {"ECDHE-ECDSA-AES256-GCM-SHA384", true},
        {"ECDHE-ECDSA-CHACHA20-POLY1305", true}, {"ECDHE-ECDSA-AES128-SHA", false},
        {"ECDHE-ECDSA-AES256-SHA", false},       {"ECDHE-ECDSA-AES128-SHA256", false},
        {"ECDHE-ECDSA-AES256-SHA384", false},    {"AES128-GCM-SHA256", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Suite);
        // Pinned to TLS 1.2: with TLS 1.3 allowed, the handshake could succeed with a suite that
        // is not in the list.
        EXPECT_EQ(HandshakeSucceeds(port, TLS1_2_VERSION, c.Suite), c.Accepted);
    }
}

} // namespace
} // namespace hl
