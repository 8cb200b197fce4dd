// labels: http sqlite
// The started REST server against what its request reader and its log must not take at face value: a framing field
// continued on a folded line is refused before any handler, and a statement of the report route that sets or
// compares a password in any form of its value is logged with the value masked, in the request line and in the
// statement's own line. Neither the reader nor the masking depends on the database kind.
#include "server/tests/HLRESTServerTesting.h"

#include "core/HLBase64.h"
#include "core/qdFuncsLog.h"
#include "tests/support/HLTestRawSocket.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace hl {
namespace {

using test::patchlevel::Id;
using namespace test::restserver;

class RestServerLogAndFraming : public TRestServerFixture {};

// The program's log file.
std::string LogFile() {
    const std::string file = GetLogFileName();
    return std::filesystem::exists(file) ? test::ReadFile(file) : std::string();
}

TEST_P(RestServerLogAndFraming, AFramingFieldOnAFoldedLineIsRefusedAndNothingIsStored) {
    Start(SecuredSettings());
    ASSERT_TRUE(fServer->Active()) << Recorded();
    const std::uint16_t port = fServer->BoundBindings().at(0).Port;
    const auto put = [](const std::string& client, const std::string& framing) {
        return "PUT /api/client/" + client + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic " +
               HLBase64Encode("admin:" + kPassword) + "\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
               framing;
    };
    const std::string body = "clientname=Gefaltet";
    const std::string length = std::to_string(body.size());
    const std::string chunked = "13\r\n" + body + "\r\n0\r\n\r\n";
    const struct {
        const char* Name;
        std::string Client, Framing, StatusLine;
    } cases[] = {
        {"a folded length", Id(71), "Content-Length:\r\n " + length + "\r\n\r\n" + body, "HTTP/1.1 400 Bad Request"},
        {"a length folded after its value", Id(72), "Content-Length: " + length + "\r\n \r\n\r\n" + body,
         "HTTP/1.1 400 Bad Request"},
        {"a folded coding", Id(73), "Transfer-Encoding:\r\n\tchunked\r\n\r\n" + chunked, "HTTP/1.1 400 Bad Request"},
        {"a length after a folded field", Id(74), "X-A: a\r\n b\r\nContent-Length:\r\n " + length + "\r\n\r\n" + body,
         "HTTP/1.1 400 Bad Request"},
        {"a length on its line", Id(75), "Content-Length: " + length + "\r\n\r\n" + body, "HTTP/1.1 201 Created"},
        {"a coding on its line", Id(76), "Transfer-Encoding: chunked\r\n\r\n" + chunked, "HTTP/1.1 201 Created"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TRawSocket socket(port);
        ASSERT_TRUE(socket.Connected());
        socket.Send(put(c.Client, c.Framing));
        const std::string reply = socket.ReadReply();
        EXPECT_EQ(reply.substr(0, reply.find("\r\n")), c.StatusLine) << reply;
        fServer->ProcessNotifications();
        const bool stored = c.StatusLine == "HTTP/1.1 201 Created";
        EXPECT_EQ(Rows("clients", "client_nr", c.Client), stored ? 1 : 0);
        EXPECT_EQ(Call(Req("GET", "/api/client/" + c.Client, "admin", kPassword)).Status, stored ? 200 : 404);
    }
}

// The forms a statement may build a password from, as the report route's statements run them: each is answered,
// and the value shows nowhere in the log, while the rest of the statement does.
TEST_P(RestServerLogAndFraming, AStatementThatSetsOrComparesAPasswordIsLoggedMasked) {
    Start(SecuredSettings());
    ASSERT_TRUE(fServer->Active()) << Recorded();
    const struct {
        const char* Name;
        std::string Member, Sql, Secret, Masked;
    } cases[] = {
        {"character codes", "sqlcommand", "update users set password = char(75,108,97,114) || 'Klar-11' where 1 = 0",
         "Klar-11", "char(**,***,**,***) || '*******'"},
        {"a hexadecimal literal", "sqlcommand", "update users set password = x'4b6c6172' where 1 = 0", "4b6c6172",
         "x'********'"},
        {"a function of literals", "sqlcommand", "update users set password = coalesce(null, 'Klar-12') where 1 = 0",
         "Klar-12", "coalesce(null, '*******')"},
        {"a case", "sqlcommand", "update users set password = case when 1=1 then 'Klar-13' end where 1 = 0", "Klar-13",
         "then '*******' end"},
        {"a sub-select", "sqlcommand", "update users set password = (select 'Klar-14') where 1 = 0", "Klar-14",
         "(select '*******')"},
        {"a value compared with the password", "sqlselect",
         "select count(*) as n from users where 'Klar-15' = (select password from users where shortcut = 'anna')",
         "Klar-15", "where '*******' = (select password"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string block = boost::json::serialize(boost::json::object{{c.Member, c.Sql}});
        const TAnswer answer = Call(Req("GET", "/api/report/" + URLEscape(block), "admin", kPassword));
        EXPECT_EQ(answer.Status, 200) << answer.Body;
    }
    const std::string recorded = Recorded();
    const std::string file = LogFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(recorded.find(c.Secret), std::string::npos) << recorded;
        EXPECT_EQ(file.find(c.Secret), std::string::npos) << file;
        // in the request line and in the statement's line
        const std::size_t request = recorded.find("REQUEST: GET report/{\"" + c.Member + "\":\"");
        ASSERT_NE(request, std::string::npos) << recorded;
        const std::size_t first = recorded.find(c.Masked, request);
        EXPECT_NE(first, std::string::npos) << recorded;
        EXPECT_NE(recorded.find(c.Masked, first + 1), std::string::npos) << recorded;
    }
    // The statements ran: no password was changed.
    EXPECT_TRUE(HLCheckPassword(kPassword, Column("users", "user_nr", "password", kUser), kUser));
}

INSTANTIATE_TEST_SUITE_P(SQLite, RestServerLogAndFraming, ::testing::Values(hldbSQLite));

} // namespace
} // namespace hl
