#pragma once
// What a request costs the database: the statements the REST server sends for a record read, a list and a create,
// counted by the database core while one request runs. The user is an administrator logged in with a token, as the
// load benchmark's user is. The expected counts stand in one table per kind; a change that adds a statement to one
// of these requests fails here and updates the table on purpose.
#include "core/HLURLCodec.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreStatementCount.h"
#include "tests/HLServerLoadSuite.h"

#include <cstdint>

namespace hl::test::statements {

using namespace test::load;

inline const std::string kLoginName = "counted";
inline const std::string kLoginPassword = "geheim-123";
inline const std::string kAdmin = "{7F2E513C-BD40-4E9F-A081-2C3D4E5F6071}";
inline const std::string kClient = "{8A3F624D-CE51-4FA0-B192-3D4E5F607182}";

// The statements one request of each case sends, per kind: the table to update when a change adds or saves one.
// A record read and a list send their select alone: the change stamp of the system row is compared by one request
// per check interval of all (the fewest of a few runs is counted), the user's context is kept from a request a
// moment ago, and the time entries written before change no user or right. A create writes in one transaction the
// booked minutes of the user's assignment to the project (the server's settings, here the defaults, use project
// assignments) and of the project, then the row: its insert is itself the check that the identifier is neither taken
// nor cancelled, and the stored row is not read back (the key columns of the table are kept by the session).
struct TStatementCase {
    const char* Name;
    std::uint64_t SQLite;
    std::uint64_t PostgreSQL;
};

inline constexpr TStatementCase kStatementCases[] = {
    // case                SQLite  PostgreSQL
    {"get client", 1, 1},
    {"list clients", 1, 1},
    {"create time entry", 5, 5},
};

// horasync.ini as the benchmark's service program has it: loopback, no basic login, login tokens, unencoded
// parameters, pooled request connections, no request log; on the port given (0: the system chooses).
inline void WriteTokenSettings(const std::string& ini, const std::string& params, int port = 0) {
    ASSERT_TRUE(HLDBWriteConfig(nullptr, ini, params, 0, true, false, false, "Test"));
    WriteFile(ini, ReadFile(ini) + "[General]\r\nLogging=0\r\n[Connection]\r\nIP=127.0.0.1\r\nPort=" +
                       std::to_string(port) + "\r\nLoginActive=0\r\nUseLoginToken=1\r\nEncoding=0\r\nPooled=1\r\n");
}

// A keep-alive client with the login token of a user (the administrator of these cases unless named).
class TTokenClient : public THttpClient {
public:
    explicit TTokenClient(std::string base, std::string token = std::string())
        : THttpClient(60), fBase(std::move(base)), fToken(std::move(token)) {}

    void Login(const std::string& name = kLoginName, const std::string& password = kLoginPassword) {
        const TReply reply = Send("GET", "/login/" + URLEncode(R"({"login":{"commandtype":40,"username":")" + name +
                                                               R"(","password":")" + password + R"("}})"));
        boost::json::value json;
        const boost::json::object* record = ParseObject(reply.Body, json);
        ASSERT_TRUE(reply.Status == 200 && record) << reply.Status << " " << reply.Body;
        fToken = TextOf(*record, "logintoken_nr");
        ASSERT_FALSE(fToken.empty()) << reply.Body;
    }

    TReply Send(const std::string& method, const std::string& path, const std::string& body = std::string()) {
        THttpCall call;
        call.Method = method;
        call.Url = fBase + path;
        if (method == "PUT" || method == "POST") {
            call.Body = body;
            call.Headers.push_back("Content-Type: application/x-www-form-urlencoded");
        }
        if (!fToken.empty()) call.Headers.push_back("LoginToken: " + fToken);
        return Perform(call);
    }

    const std::string& Token() const { return fToken; }

private:
    std::string fBase;
    std::string fToken;
};

// One request of a case; its path and body may differ per run (a create makes a new record each time).
struct TCountedRequest {
    std::string Method;
    std::function<std::string(int run)> Path;
    std::function<std::string(int run)> Body;
    long Status = 200;
};

// The statements the database core sent while one request ran: the fewest of a few runs, after a few runs first, so
// that what the server and its sessions keep after a first use (prepared statements, the user's context) is in place
// as under load, and a kept context that grew old on a slow machine between two requests does not count.
inline std::uint64_t StatementsOf(TTokenClient& client, const TCountedRequest& request, TInProcessServer& server) {
    constexpr int kWarmUps = 3;
    constexpr int kCounted = 3;
    std::uint64_t fewest = ~std::uint64_t{0};
    for (int run = 0; run < kWarmUps + kCounted; ++run) {
        const std::string path = request.Path(run);
        const std::string body = request.Body ? request.Body(run) : std::string();
        const std::uint64_t before = HLDBStatementCount();
        const TReply reply = client.Send(request.Method, path, body);
        const std::uint64_t counted = HLDBStatementCount() - before;
        server.Pump();
        EXPECT_EQ(reply.Status, request.Status) << request.Method << " " << path << ": " << reply.Body;
        if (run >= kWarmUps) fewest = std::min(fewest, counted);
    }
    return fewest;
}

// The administrator of these cases (kLoginName, kLoginPassword) in the database of the parameter text.
inline void InsertAdministrator(const std::string& params) {
    const std::unique_ptr<THLADConnection> connection = TKindConnection::Open(params);
    ASSERT_TRUE(HLDBExecSql(
        "insert into users (user_nr, lastname, firstname, shortcut, password, admin, active) values "
        "(:param1, 'Counted', 'Carla', :param2, :param3, 1, 1)",
        {Variant(kAdmin), Variant(kLoginName), Variant(HLHashPassword(kLoginPassword, kAdmin))}, connection.get()));
}

// The cases on a database at the program's level: a server in this process on it (in <folder>/bin), the
// administrator, a project and three clients, then each request counted against the table.
inline void CountAndCheck(const std::string& params, const std::string& folder, THLDBKind kind) {
    TInProcessServer server(folder);
    WriteTokenSettings(server.ProgramFolder() + "/horasync.ini", params);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    InsertAdministrator(params);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    server.Start();
    TTokenClient client(server.Base());
    client.Login();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_EQ(client.Send("PUT", "/project/" + PathId(kProject), "projectname=Counted").Status, 201);
    for (int i = 0; i < 3; ++i) {
        const std::string key = i == 0 ? kClient : CreateGUIDString();
        ASSERT_EQ(client.Send("PUT", "/client/" + PathId(key), "clientname=Counted%20" + std::to_string(i)).Status,
                  201);
    }
    server.Pump();

    const std::map<std::string, TCountedRequest> requests = {
        {"get client", {"GET", [](int) { return "/client/" + PathId(kClient); }, nullptr, 200}},
        {"list clients",
         {"GET", [](int) { return "/client/*/" + URLEncode(R"({"sqlfilter":"clientname like 'Counted%'"})"); }, nullptr,
          200}},
        {"create time entry",
         {"PUT", [](int) { return "/timestamp/" + PathId(CreateGUIDString()); },
          [](int run) {
              const double from = 45000 + run;
              return "project_nr=" + FormValue(kProject) + "&user_nr=" + FormValue(kAdmin) +
                     "&FromTime=" + std::to_string(from) + "&TillTime=" + std::to_string(from + 0.0625) +
                     "&comment=counted";
          },
          201}},
    };
    for (const TStatementCase& c : kStatementCases) {
        SCOPED_TRACE(c.Name);
        const std::uint64_t counted = StatementsOf(client, requests.at(c.Name), server);
        EXPECT_EQ(counted, kind == hldbPostgreSQL ? c.PostgreSQL : c.SQLite)
            << c.Name << ": " << counted << " statements per request";
        std::cout << "statements per request, " << c.Name << ": " << counted << std::endl;
    }
}

} // namespace hl::test::statements
