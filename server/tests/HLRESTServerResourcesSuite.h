#pragma once
// What a client gets from the REST server before it has logged in: the body of a request whose request line and
// header already fail the checks is not read (a large one is answered at once and the connection closed), and a
// connection that sends nothing is closed after the idle time of the listener.
#include "server/tests/HLRESTServerTesting.h"

#include "core/HLAnswerBudget.h"
#include "core/HLBase64.h"
#include "tests/support/HLTestRawSocket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl::restresources {

using namespace test::restserver;

class RestServerResources : public TRestServerFixture {
protected:
    std::uint16_t StartSecured() {
        Start("LoginActive=1\r\nLoginUsername=admin\r\nLoginPassword=" + HLEncryptPassword(kPassword) + "\r\n");
        EXPECT_TRUE(fServer->Active()) << Recorded();
        return fServer->BoundBindings().at(0).Port;
    }
};

std::string Authorization(const std::string& password) {
    return "Authorization: Basic " + HLBase64Encode("admin:" + password) + "\r\n";
}

TEST_P(RestServerResources, TheBodyOfARefusedRequestIsNotRead) {
    struct TCase {
        const char* Name;
        std::string Header;
        // Sent after the reply to the header has been read (a body the server waits for).
        std::string Body;
        std::string StatusLine;
        bool Closed;
    };
    const std::string put = "PUT /client/ HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/json\r\n";
    const std::vector<TCase> cases = {
        {"no credentials, 10 MiB declared", put + "Content-Length: 10485760\r\n\r\n", "", "HTTP/1.1 401 Unauthorized",
         true},
        {"wrong password, 10 MiB declared", put + Authorization("falsch") + "Content-Length: 10485760\r\n\r\n", "",
         "HTTP/1.1 401 Unauthorized", true},
        {"no credentials, just over 64 KiB", put + "Content-Length: 65537\r\n\r\n", "", "HTTP/1.1 401 Unauthorized",
         true},
        {"no credentials, chunked", put + "Transfer-Encoding: chunked\r\n\r\n", "", "HTTP/1.1 401 Unauthorized", true},
        {"no credentials, small body: read and dropped", put + "Content-Length: 2\r\n\r\n{}", "",
         "HTTP/1.1 401 Unauthorized", false},
        {"credentials, the body is read",
         "PUT /echo HTTP/1.1\r\nHost: localhost\r\n" + Authorization(kPassword) + "Content-Length: 100000\r\n\r\n",
         std::string(100000, 'x'), "HTTP/1.1 200 OK", false},
    };
    const std::uint16_t port = StartSecured();
    const int clients = Count("select count(*) from clients");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TRawSocket socket(port);
        ASSERT_TRUE(socket.Connected());
        socket.Send(c.Header);
        if (!c.Body.empty()) socket.Send(c.Body);
        const std::string reply = socket.ReadReply();
        EXPECT_EQ(reply.substr(0, reply.find("\r\n")), c.StatusLine) << reply;
        if (c.Closed) {
            EXPECT_TRUE(socket.ReadsEndOfStream());
        } else {
            // The connection goes on with the next request.
            socket.Send("GET /echo HTTP/1.1\r\nHost: localhost\r\n" + Authorization(kPassword) + "\r\n");
            const std::string next = socket.ReadReply();
            EXPECT_EQ(next.substr(0, next.find("\r\n")), "HTTP/1.1 200 OK") << next;
        }
        fServer->ProcessNotifications();
    }
    EXPECT_EQ(Count("select count(*) from clients"), clients);
}

TEST_P(RestServerResources, AConnectionThatSendsNothingIsClosed) {
    const std::uint16_t port = StartSecured();
    test::TRawSocket silent(port);
    ASSERT_TRUE(silent.Connected());
    // Closed by the server after its idle time of a few seconds, well before the socket's own guard.
    EXPECT_TRUE(silent.ReadsEndOfStream());
}

// A client that does not read its large answer holds it, and no more: its next large list is refused as busy at
// once, while another client's large list is served from the rest of the budget.
TEST_P(RestServerResources, AClientThatDoesNotReadItsLargeAnswerHoldsNoMoreOfTheBudget) {
    for (const std::string& id : {Id(101), Id(102)}) {
        THLDBParams p;
        p.Add("nr", Variant(id));
        p.Add("user", Variant(kUser));
        p.Add("text", Variant(std::string(3 << 20, 'x')));
        Exec("insert into history (history_nr, user_nr, text) values (:nr, :user, :text)", p);
    }
    Commit();
    THLAnswerBudget& budget = THLAnswerBudget::Server();
    const std::size_t limit = budget.Limit();
    budget.SetLimit(std::size_t(40) << 20, std::chrono::milliseconds(0));
    StartSecured();
    {
        // The answer stays in the transport's hands, with its share, while the client does not read it.
        const THLHTTPReply held = Direct("192.0.2.1", "/history/*");
        EXPECT_EQ(held.Status, 200) << held.Body.substr(0, 200);
        EXPECT_GT(budget.InUse(), std::size_t(6) << 20);
        const THLHTTPReply again = Direct("192.0.2.1", "/history/*");
        EXPECT_EQ(again.Status, 503) << again.Body.substr(0, 200);
        const THLHTTPReply other = Direct("192.0.2.2", "/history/*");
        EXPECT_EQ(other.Status, 200) << other.Body.substr(0, 200);
    }
    EXPECT_EQ(budget.InUse(), 0u);
    EXPECT_EQ(Direct("192.0.2.1", "/history/*").Status, 200);
    budget.SetLimit(limit, THLAnswerBudget::kDefaultWait);
}

} // namespace hl::restresources
