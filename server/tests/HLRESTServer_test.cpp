// labels: http sqlite
// The REST server driven over loopback: a real server on port 0 with its settings in horasync.ini beside a fake
// program file, an SQLite database at the program's level, libcurl as the client. Requests from other client
// addresses are handed to DoCommand directly, because every real connection of a test comes from loopback.
#include "server/HLRESTServer.h"

#include "core/HLClock.h"
#include "core/HLCurl.h"
#include "core/HLException.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsStartup.h"
#include "core/HLJSONParse.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsLog.h"
#include "core/qdFuncsSystem.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/schema/HLDBPatchlevel.h"
#include "platform/HLFolders.h"
#include "rest/server/tests/HLRESTHandlerTestScope.h"

#include "data/HLDBRightNames.h"
#include "model/tests/HLObjectsPairTestHelpers.h"
#include "server/tests/HLRESTServerTesting.h"
#include "server/tests/HLTestCertificates.h"
#include "tests/support/HLTestDataBuilder.h"

#include <boost/json.hpp>
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace hl {
namespace {

using test::patchlevel::Id;
using namespace test::restserver;

// --- a fake public address-echo service ---------------------------------------------------------------------------

class TFakeEcho {
public:
    // Port 0 lets the system pick a free port, which Url reads back after Start. The handler runs
    // on the server's side, apart from the test, so the request count, the held flag and the
    // answer are touched under fLock. The wait gives the lock up, which lets Answer, Hold and
    // Requests go on while a request is being held.
    TFakeEcho() {
        fServer.Options.Bindings = {{"127.0.0.1", 0}};
        fServer.Handler = [this](const THLHTTPRequest&, THLHTTPReply& reply) {
            std::unique_lock lock(fLock);
            // The request is counted and announced before the wait, so WaitForRequests also sees a
            // request that is still held. Counting after the wait would leave a test that holds
            // the service waiting for a number that cannot come.
            ++fRequests;
            fChanged.notify_all();
            fChanged.wait(lock, [this] { return !fHeld; });
            reply.Status = fStatus;
            reply.ContentType = "text/html";
            reply.Body = fBody;
        };
        fServer.Start();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(fServer.BoundPorts().at(0)) + "/"; }
    // The handler copies the status and the body after its wait, so a request that is held while
    // this runs is answered with the new values.
    void Answer(int status, const std::string& body) {
        std::lock_guard lock(fLock);
        fStatus = status;
        fBody = body;
    }
    // Releasing has to notify, because a held handler looks at fHeld again only when it is woken.
    // With true the wake-up changes nothing for a waiting handler: it finds fHeld set and waits
    // on.
    void Hold(bool held) {
        std::lock_guard lock(fLock);
        fHeld = held;
        fChanged.notify_all();
    }
    int Requests() {
        std::lock_guard lock(fLock);
        return fRequests;
    }
    // Waits until the service has seen `count` requests (false when that takes longer than a minute).
    bool WaitForRequests(int count) {
        // The count runs from construction and is not reset, so a caller passes a total: 2 waits
        // for the second request of the object's life. The predicate is tested before the first
        // wait, so a request that came earlier is not missed.
        std::unique_lock lock(fLock);
        return fChanged.wait_for(lock, std::chrono::seconds(60), [&] { return fRequests >= count; });
    }

private:
    std::mutex fLock;
    std::condition_variable fChanged;
    int fRequests = 0;
    int fStatus = 200;
    bool fHeld = false;
    std::string fBody = "<html><body>Current IP Address: 203.0.113.9</body></html>";
    // Declared last and therefore destroyed first, while the lock, the condition variable and the
    // answer that its handler uses still exist.
    THLHTTPServer fServer;
};

// Waits until the condition holds (false when that takes longer than a minute).
template <class TCondition> bool Eventually(TCondition condition) {
    // 6000 rounds of 10 ms make the minute; the time the condition itself takes comes on top. The
    // check after the loop covers a change during the last sleep.
    for (int i = 0; i < 6000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

// --- the fixture ----------------------------------------------------------------------------------------------------

class RestServer : public TRestServerFixture {};

// --- the pipeline
// -----------------------------------------------------------------------------------------------------

TEST_P(RestServer, AnswersEveryCaseOfThePipeline) {
    // The ping and time cases compare a full timestamp with its offset. On 6 May Berlin keeps
    // summer time, so 10:00 local is written with +02:00 whatever zone the machine has.
    test::ScopedTimeZone zone("Europe/Berlin");
    THLRestServer& server = Start(SecuredSettings());
    server.OnUpload = [](THLRestServer&, const THLHTTPRequest& request, const std::string& id,
                         const std::string& params, THLRESTReply& reply, THLRequestContext&) {
        if (request.Method == "PUT") throw Exception("Datei kaputt");
        SetRestResponse(reply, 200, "Upload " + id + " " + params);
    };
    ScopedFixedClock clock(LocalDateTimeToTimePoint(EncodeDateTime(2026, 5, 6, 10, 0, 0)));
    // One request and what is expected of it. An empty ContentType or Header means that this part
    // is not compared, whereas an empty Body is compared and demands an empty answer, as in the
    // options case.
    struct TCase {
        const char* Name;
        TCall Call;
        long Status;
        std::string Body; // exact; a body starting with "^" is a regular expression
        std::string ContentType;
        std::string Header, HeaderValue;
        // The expected rise of the server's ErrorCount, not its total. Refused logins and the 404
        // and 405 answers here leave it at 0; the two cases that end in a Server-Exception text
        // raise it by 1.
        int Errors = 0; // failures counted
        // The constructor supplies the defaults, so most rows can stop after the content type. A
        // row that expects an error but no header has to fill both header places with empty
        // strings to reach the last argument.
        TCase(const char* name, TCall call, long status, std::string body, std::string contentType,
              std::string header = std::string(), std::string headerValue = std::string(), int errors = 0)
            : Name(name), Call(std::move(call)), Status(status), Body(std::move(body)),
              ContentType(std::move(contentType)), Header(std::move(header)), HeaderValue(std::move(headerValue)),
              Errors(errors) {}
    };
    const std::string a = "admin";
    const std::string json = "application/json";
    const std::vector<TCase> cases = {
        {"prefix missing", Req("GET", "/echo", a, kPassword), 404, kNotAvailable, "text/html; charset=utf-8"},
        {"prefix in another case", Req("GET", "/API/echo", a, kPassword), 404, kNotAvailable, ""},
        {"wrong password", Req("GET", "/api/echo", a, "falsch"), 401, kLoginFailed, json, "WWW-Authenticate",
         "Basic realm=\"Horalog Login\""},
        {"wrong user", Req("GET", "/api/echo", "Admin", kPassword), 401, kLoginFailed, json},
        {"no credentials", Req("GET", "/api/echo"), 401, kLoginFailed, json},
        {"empty object", Req("GET", "/api/", a, kPassword), 200, OkEnvelope(""), json},
        {"echo", Req("GET", "/api/echo", a, kPassword), 200, OkEnvelope("echo"), json},
        {"options", Req("OPTIONS", "/api/client/*", a, kPassword), 200, "", "", "Access-Control-Allow-Origin", "*"},
        {"other method", Req("PATCH", "/api/client/*", a, kPassword), 405, ErrorEnvelope(405, "Command not supported"),
         json},
        {"ping", Req("GET", "/api/ping", a, kPassword), 200, OkEnvelope("Ping: 2026-05-06T10:00:00+02:00"), json},
        {"time", Req("GET", "/api/time", a, kPassword), 200, OkEnvelope("2026-05-06T10:00:00+02:00"), json},
        {"bad identifier", Req("GET", "/api/client/xyz", a, kPassword), 404, ErrorEnvelope(404, "Invalid ObjectID"),
         json},
        {"bad identifier, delete", Req("DELETE", "/api/task/12", a, kPassword), 404,
         ErrorEnvelope(404, "Invalid ObjectID"), json},
        {"unknown object", Req("GET", "/api/nosuch/*", a, kPassword), 400,
         ErrorEnvelope(400, "Object \\\"nosuch\\\" not supported"), json},
        {"favicon", Req("GET", "/api/favicon.ico", a, kPassword), 400,
         ErrorEnvelope(400, "Object \\\"favicon.ico\\\" not supported"), json},
        {"backup", Req("GET", "/api/backup", a, kPassword), 404, kNotAvailable, ""},
        {"exception", Req("PUT", "/api/upload", a, kPassword), 400,
         ErrorEnvelope(400, "Server-Exception: Datei kaputt"), json, "", "", 1},
        {"handler failure", Req("GET", "/api/login/%22text%22", a, kPassword), 400,
         ErrorEnvelope(400, "Server-Exception: The parameter text is not a JSON object"), json, "", "", 1},
        {"upload", Req("POST", "/api/upload/*/%5B1%5D", a, kPassword), 200, OkEnvelope("Upload * [1]"), json},
        {"upload, a block that is no JSON", Req("POST", "/api/upload/*/abc", a, kPassword), 400,
         ErrorEnvelope(400, "The parameter block cannot be decoded"), json},
        {"upload by its header", Req("POST", "/api/echo", a, kPassword, {"filename: a.txt"}, "x"), 200,
         OkEnvelope("Upload * "), json},
        {"client list", Req("GET", "/api/client/*", a, kPassword), 200, "^\\[.*\\]$", json},
        {"system record", Req("GET", "/api/system", a, kPassword), 200,
         "^\\{\"system_nr\":.*\"RESTAPILevel\":12,.*\\}$", json},
        {"status page", Req("GET", "/api/status", a, kPassword), 200,
         "^<html>.*<title>HLZodaZuravi Status Page</title>.*", "text/html; charset=utf-8"},
    };
    for (const TCase& c : cases) {
        // Taken anew for each case, so the comparison below concerns this request alone and does
        // not depend on the order of the rows.
        const int errorsBefore = server.ErrorCount();
        const TAnswer answer = Call(c.Call);
        ASSERT_EQ(answer.Code, CURLE_OK) << c.Name;
        EXPECT_EQ(answer.Status, c.Status) << c.Name;
        // front() needs a non-empty string, hence the test for empty first. Patterns are for
        // answers whose content depends on the database or the machine; the other bodies are
        // compared byte for byte.
        if (!c.Body.empty() && c.Body.front() == '^')
            EXPECT_TRUE(std::regex_search(answer.Body, std::regex(c.Body))) << c.Name << ": " << answer.Body;
        else
            EXPECT_EQ(answer.Body, c.Body) << c.Name;
        if (!c.ContentType.empty()) {
            EXPECT_EQ(answer.Header("Content-Type"), c.ContentType) << c.Name;
        }
        // Checked for every case, errors and the empty options answer included: the header has to
        // give the number of bytes that arrived.
        EXPECT_EQ(answer.Header("Content-Length"), std::to_string(answer.Body.size())) << c.Name;
        if (!c.Header.empty()) {
            EXPECT_EQ(answer.Header(c.Header), c.HeaderValue) << c.Name;
        }
        EXPECT_EQ(server.ErrorCount() - errorsBefore, c.Errors) << c.Name;
    }
    // Requests without the prefix are not counted; every other one is.
    EXPECT_EQ(server.CommandCount(), static_cast<int>(cases.size()) - 2);
    // LogCount compares whole lines, so "admin" and "Admin" are told apart, and the request
    // without credentials adds to neither.
    EXPECT_EQ(LogCount("Login failed: admin"), 1);
    EXPECT_EQ(LogCount("Login failed: Admin"), 1);
    EXPECT_EQ(LogCount("Server-Exception: Datei kaputt"), 1);
    EXPECT_EQ(LogCount("Server-Exception: The parameter text is not a JSON object"), 1);
    EXPECT_EQ(LogCount("OBJECT: favicon.ico"), 0) << "no request block for favicon.ico";
    EXPECT_EQ(LogCount("OBJECT: nosuch"), 1);
    // The right password went over the wire with nearly every request and the wrong one with one
    // of them; neither may turn up in a log line or in a notification.
    EXPECT_EQ(Recorded().find(kPassword), std::string::npos) << Recorded();
    EXPECT_EQ(Recorded().find("falsch"), std::string::npos) << Recorded();
}

TEST_P(RestServer, WritesTheRequestAndResponseBlocksOfALoggedRequest) {
    THLRestServer& server = Start(SecuredSettings());
    // The token is sent as a query parameter, because the log has two places where it could show:
    // the LOGINTOKEN line and the parameter block. No client 42 exists, so the answer is a 404
    // whose text is known exactly.
    const TAnswer answer = Call(Req("GET", "/api/client/00000000000000000000000000000042?LoginToken=abc&x=1", "admin",
                                    kPassword, {"Accept: text/plain", "User-Agent: probe"}));
    EXPECT_EQ(answer.Status, 404);
    // The lines in the order they are logged. The request line has lost the prefix api and the
    // query, the 32 hex digits come back as a GUID with braces and hyphens, and the token is
    // masked in both places. The duration line that follows differs from run to run and is
    // therefore not in the list.
    const std::vector<std::string> expected = {
        ">---------<",
        "REQUEST: GET client/00000000000000000000000000000042",
        ">---------<",
        "FROM IP: 127.0.0.1",
        "ACCEPT: text/plain",
        "ACCEPT ENCODING: ",
        "USERAGENT: probe",
        "LOGINTOKEN: ***",
        "[PARAMS START]\r\nLoginToken=***\r\nx=1\r\n[PARAMS END]",
        "OBJECT: client",
        "OBJECTID: {00000000-0000-0000-0000-000000000042}",
        ">---------<",
        "[RESPONSE START]\r\nStatus = 404 : " + ErrorEnvelope(404, "ObjectID not found") + "\r\n[RESPONSE END]",
        "",
    };
    // Starting the server has already logged lines of its own, so the comparison begins at the
    // first separator and not at the front of fLog.
    const auto first = std::find(fLog.begin(), fLog.end(), ">---------<");
    ASSERT_NE(first, fLog.end());
    ASSERT_GE(static_cast<std::size_t>(fLog.end() - first), expected.size());
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(expected.size())), expected);
    EXPECT_TRUE(std::regex_match(*(first + static_cast<std::ptrdiff_t>(expected.size())),
                                 std::regex("Processing time: [0-9]+,[0-9]{2} Milliseconds")));
    // Events are recorded as "type url params" for the command and "status text" for the response.
    // The parameters are joined by a line break, and the token is masked here just as in the log.
    EXPECT_EQ(fEvents.at(0), "GET client/00000000000000000000000000000042 LoginToken=***\r\nx=1");
    EXPECT_EQ(fEvents.at(1), "404 " + ErrorEnvelope(404, "ObjectID not found"));

    // A filter on PUT leaves the blocks of a GET out; logging off silences everything.
    fLog.clear();
    // From here the request blocks are written for PUT requests, so the GET that follows must
    // leave no OBJECT line.
    server.SetFilterRequest(hlfrPUT);
    Call(Req("GET", "/api/echo", "admin", kPassword));
    EXPECT_EQ(LogCount("OBJECT: echo"), 0);
    server.SetUseLogging(false);
    fLog.clear();
    fEvents.clear();
    // A PUT passes the filter set above, so the silence can come only from logging being switched
    // off. Both lists were emptied just before, which makes any new entry show.
    Call(Req("PUT", "/api/echo", "admin", kPassword));
    EXPECT_TRUE(fLog.empty());
    EXPECT_TRUE(fEvents.empty());
}

// Opening the database adds the columns that no schema level holds but the server's work-time rules write.
TEST_P(RestServer, OpeningTheDatabaseAddsTheColumnsNoLevelHolds) {
    // Looked up before the server starts: the fixture's schema is at the program's level and still
    // lacks the column. Without this check the test would also pass if a schema level had brought
    // the column along.
    EXPECT_FALSE(C()->FieldExists("vacationrequests", "checkedby_nr"));
    Start(SecuredSettings());
    for (const char* column : {"checkedby_nr", "date_checked"})
        EXPECT_TRUE(C()->FieldExists("vacationrequests", column)) << column;
    // The added columns do not count as a level of their own: the server still reports the
    // program's patch level.
    EXPECT_EQ(fServer->PatchlevelDatabase(), HLDBProgramPatchlevel);
}

TEST_P(RestServer, CreatesAClientByPutAndReadsItBack) {
    Start(SecuredSettings());
    // The PUT names the record by 32 plain hex digits, while the answer and the later GET use
    // Id(77), so both spellings have to lead to the same client.
    const std::string id = Id(77);
    const std::string hex = "00000000000000000000000000000077";
    // Only the value is escaped. The & inside the name would otherwise end the field after "Müller
    // ", while the bare & behind it separates clientname from vatid.
    const TAnswer put = Call(Req("PUT", "/api/client/" + hex, "admin", kPassword, {},
                                 "clientname=" + URLEscape("Müller & Söhne") + "&vatid=DE123"));
    EXPECT_EQ(put.Status, 201) << put.Body;
    EXPECT_EQ(put.Body,
              "{\"errorcode\":0,\"errortext\":\"\",\"statuscode\":201,\"statustext\":\"Create Ok\",\"return\":\"" + id +
                  "\"}");
    // Read over the fixture's own connection, so the name is seen as stored in the database before
    // the REST answer is looked at.
    EXPECT_EQ(Column("clients", "client_nr", "clientname", id), "Müller & Söhne");

    const TAnswer read = Call(Req("GET", "/api/client/" + id, "admin", kPassword));
    ASSERT_EQ(read.Status, 200);
    boost::json::value record;
    ASSERT_TRUE(HLParseJSON(read.Body, record)) << read.Body;
    EXPECT_EQ(record.at("client_nr").as_string(), id);
    EXPECT_EQ(record.at("clientname").as_string(), "Müller & Söhne") << "UTF-8 as sent, nothing replaced";
    // The length counts bytes and not characters: "Müller & Söhne" has 14 characters but takes 16
    // bytes in UTF-8, as ü and ö take two each.
    EXPECT_EQ(read.Header("Content-Length"), std::to_string(read.Body.size()));
}

// The server keeps its file in write-ahead mode, and a desktop program's connection to the same file (the fixture's
// own, open before the server started) reads and writes beside it, each seeing what the other committed; a
// connection opened read-only reads too.
TEST_P(RestServer, KeepsItsSQLiteFileInWriteAheadModeBesideTheDesktopPrograms) {
    Start(SecuredSettings());
    EXPECT_EQ(LogCount("SQLite journal: wal"), 1) << Recorded();
    const std::string count = "select count(*) from {id clients}";
    // The starting count, since the database may already hold clients. The server's PUT makes it
    // before + 1 and the desktop's insert before + 2.
    const int before = HLDBOpenSQLFieldValue(C(), count, 0, false);
    // Asked over the connection that was open before the server started: write-ahead mode belongs
    // to the database file, so this connection reports it too.
    EXPECT_EQ(LowerCase(HLDBOpenSQLFieldValue(C(), "PRAGMA journal_mode", "", false)), "wal");

    const TAnswer put =
        Call(Req("PUT", "/api/client/00000000000000000000000000000078", "admin", kPassword, {}, "clientname=Server"));
    EXPECT_EQ(put.Status, 201) << put.Body;
    // The fixture's connection sees the row that the server committed over its own connection,
    // without being opened again.
    EXPECT_EQ(HLDBOpenSQLFieldValue(C(), count, 0, false), before + 1);
    EXPECT_EQ(Column("clients", "client_nr", "clientname", Id(78)), "Server");

    // The opposite direction: the desktop side writes while the server runs. The server's
    // connection can see the row only once it is committed, so Commit has to come before the GET.
    C()->StartTransaction();
    test::TDataBuilder(C()).Client().Key(Id(79)).Set("clientname", "Desktop").Insert();
    Commit();
    const TAnswer read = Call(Req("GET", "/api/client/" + Id(79), "admin", kPassword));
    EXPECT_EQ(read.Status, 200) << read.Body;
    EXPECT_NE(read.Body.find("\"clientname\":\"Desktop\""), std::string::npos) << read.Body;

    // A third connection, opened while the other two are still open. It has to find both new rows,
    // the one written by the server and the one written by the desktop side.
    THLADConnection readOnly;
    readOnly.SetParamsText("DriverID=SQLite\r\nDatabase=" + (*fDir / "test.sqlite") + "\r\nOpenMode=ReadOnly\r\n");
    readOnly.Open();
    EXPECT_EQ(HLDBOpenSQLFieldValue(&readOnly, count, 0, false), before + 2);
}

TEST_P(RestServer, ServesHTTPSWithTheCertificateOfItsSettings) {
    // The server's certificate signed by a test authority, and a second authority no certificate here comes from.
    test::TTestAuthority authority;
    // The client is later told to trust this one alone, which makes the check of the server's
    // certificate fail for want of a known issuer.
    test::TTestAuthority stranger("HL-Other-CA");
    const std::string trusted = *fDir / "ca.pem";
    const std::string untrusted = *fDir / "other-ca.pem";
    authority.WriteCertificate(trusted);
    stranger.WriteCertificate(untrusted);
    const std::string clientId = Id(78);
    // Inserted and committed once, before the loop: both servers started below read this record
    // from the same database.
    test::TDataBuilder(C()).Client().Key(clientId).Name("Über TLS").Insert();
    Commit();

    // The way a certificate is named in the settings. A bare name is looked for beside the
    // program, in bin, and an absolute path is taken as it stands; the two rows cover one of each,
    // together with a key without and with a pass phrase.
    struct TCase {
        const char* Name;
        std::string CertificateFile, KeyFile; // as the settings name them
        std::string PassPhrase;               // of the key, empty for a plain key
    };
    const std::vector<TCase> cases = {
        {"plain key beside the program", "server.pem", "server.key", ""},
        {"encrypted key by full paths", *fDir / "tls.pem", *fDir / "tls.key", "Schlüssel 1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Turns the name in the settings into the place where the test must write the file, so
        // "server.pem" goes to bin/server.pem and a full path stays as it is.
        const auto located = [&](const std::string& name) {
            return std::filesystem::path(name).is_absolute() ? name : *fDir / ("bin/" + name);
        };
        authority.Issue("hlserver", "IP:127.0.0.1,DNS:localhost", located(c.CertificateFile), located(c.KeyFile),
                        c.PassPhrase);
        // The settings hold the pass phrase encrypted, not as plain text. For a plain key the
        // PASSWORD line is left out altogether.
        const std::string certificate =
            "[Certificate]\r\nSCERT=" + c.CertificateFile + "\r\nRSAKEY=" + c.KeyFile + "\r\n" +
            (c.PassPhrase.empty() ? "" : "PASSWORD=" + HLEncryptPassword(c.PassPhrase) + "\r\n");
        // In the second round Start builds the new server before the old one in fServer is
        // destroyed. Port 0 keeps the two from competing for a port.
        THLRestServer& server = Start(SecuredSettings() + "UseSSL=1\r\n", certificate);
        ASSERT_TRUE(server.Active()) << Recorded();
        EXPECT_TRUE(server.UseSSL());
        EXPECT_EQ(server.SSLPassword(), c.PassPhrase);
        const std::string port = std::to_string(server.BoundBindings().at(0).Port);
        // Base() gives an http address, so the https one is put together here, with the port the
        // system chose.
        const std::string secure = "https://127.0.0.1:" + port;

        TCall echo = Req("GET", "/api/echo", "admin", kPassword);
        // Without its own root certificate the client has no reason to accept a certificate from
        // the test authority.
        echo.RootCertificate = trusted;
        const TAnswer served = Perform(secure, echo);
        ASSERT_EQ(served.Code, CURLE_OK) << curl_easy_strerror(served.Code);
        EXPECT_EQ(served.Status, 200);
        EXPECT_EQ(served.Body, OkEnvelope("echo"));

        TCall read = Req("GET", "/api/client/" + clientId, "admin", kPassword);
        read.RootCertificate = trusted;
        const TAnswer record = Perform(secure, read);
        ASSERT_EQ(record.Status, 200) << record.Body;
        boost::json::value fields;
        ASSERT_TRUE(HLParseJSON(record.Body, fields)) << record.Body;
        EXPECT_EQ(fields.at("client_nr").as_string(), clientId);
        EXPECT_EQ(fields.at("clientname").as_string(), "Über TLS");

        // Plain HTTP to the TLS port is not served, nor is a client that does not trust the authority.
        const TAnswer plain = Perform("http://127.0.0.1:" + port, echo);
        // The request is the same as the one served above except for the scheme, so the failure
        // comes from speaking plain HTTP to a TLS port.
        EXPECT_NE(plain.Code, CURLE_OK);
        EXPECT_NE(plain.Status, 200);
        TCall doubting = echo;
        doubting.RootCertificate = untrusted;
        const TAnswer refused = Perform(secure, doubting);
        EXPECT_EQ(refused.Code, CURLE_PEER_FAILED_VERIFICATION) << curl_easy_strerror(refused.Code);
        // The handshake ended before any HTTP was exchanged, so there is no status to report.
        EXPECT_EQ(refused.Status, 0);

        // The refusals left the server serving.
        EXPECT_EQ(Perform(secure, echo).Status, 200);
        // Perform does not run the notification queue as Call does. Without this line the pass
        // phrase would be looked for in a record that lacks the lines of these requests.
        server.ProcessNotifications();
        if (!c.PassPhrase.empty()) {
            EXPECT_EQ(Recorded().find(c.PassPhrase), std::string::npos) << "no pass phrase in the log";
        }
    }
}

TEST_P(RestServer, LoginTokensOpenTheRequestsOfTheirUser) {
    // Her group lets her make clients.
    test::SeedRecord(C(), HLContextUser(nullptr), "usergroup", Id(70), {{"groupname", "Vertrieb"}});
    // The right reaches the user through two rows: this one gives group 70 the right to make
    // clients, the next one puts Anna into group 70. The PUT further down relies on both.
    Insert("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) values (:nr, :groupnr, :rightnr)",
           {{"nr", Id(71)}, {"groupnr", Id(70)}, {"rightnr", hlrights::NewClient}});
    Insert("insert into userusergroups (userusergroup_nr, usergroup_nr, user_nr) values (:nr, :groupnr, :usernr)",
           {{"nr", Id(72)}, {"groupnr", Id(70)}, {"usernr", kUser}});
    // The server reads over connections of its own, so the group, the right and the membership
    // must be committed before it starts.
    Commit();
    THLRestServer& server = Start("LoginActive=0\r\nUseLoginToken=1\r\n");
    // With the clock standing still, the token's age changes only through the Advance near the end
    // of the test.
    ScopedFixedClock clock(LocalDateTimeToTimePoint(EncodeDateTime(2026, 5, 6, 10, 0, 0)));
    const TAnswer missing = Call(Req("GET", "/echo"));
    EXPECT_EQ(missing.Status, 400);
    EXPECT_EQ(missing.Body, ErrorEnvelope(400, "No login token"));

    // The login block travels in the path, so it is escaped as a whole below. The request carries
    // no token and is answered all the same, while the echo just before was refused for lacking
    // one.
    const std::string login = R"({"login":{"commandtype":40,"username":"anna","password":")" + kPassword + R"("}})";
    const TAnswer issued = Call(Req("GET", "/login/" + URLEscape(login)));
    ASSERT_EQ(issued.Status, 200) << issued.Body;
    boost::json::value record;
    ASSERT_TRUE(HLParseJSON(issued.Body, record)) << issued.Body;
    const std::string token(record.at("logintoken_nr").as_string());
    // An ASSERT, because the rest of the test is built on this token.
    ASSERT_TRUE(HLIsStrictGUID(token));
    EXPECT_TRUE(server.IsLoginTokenValid(token));

    // The ways in which a client may hand over its token. In the last row two Authorization
    // headers arrive, and the bearer token has to be found although a basic one comes first.
    const struct {
        const char* Name;
        TCall Call;
    } carriers[] = {
        {"header", Req("GET", "/echo", "", "", {"LoginToken: " + token})},
        {"parameter", Req("GET", "/echo?LoginToken=" + URLEscape(token))},
        {"bearer", Req("GET", "/echo", "", "", {"Authorization: Bearer " + token})},
        {"bearer beside basic credentials",
         Req("GET", "/echo", "", "", {"Authorization: Basic YW5uYTp4", "Authorization: Bearer " + token})},
    };
    for (const auto& c : carriers) {
        const TAnswer echo = Call(c.Call);
        EXPECT_EQ(echo.Status, 200) << c.Name;
        EXPECT_EQ(echo.Body, OkEnvelope("echo")) << c.Name;
    }
    // The handlers act for the token's user: a new client names her as its creator.
    const TAnswer put = Call(Req("PUT", "/client/" + Id(78), "", "", {"LoginToken: " + token}, "clientname=Neu"));
    EXPECT_EQ(put.Status, 201) << put.Body;
    EXPECT_EQ(Column("clients", "client_nr", "creator_nr", Id(78)), kUser);

    // Taken while the token is still valid and after it has travelled in headers and in the query,
    // so every one of these carriers is covered by the search.
    const std::string recorded = Recorded();
    EXPECT_EQ(recorded.find(token), std::string::npos) << "a valid token in the log:\n" << recorded;
    EXPECT_EQ(recorded.find(kPassword), std::string::npos) << recorded;
    // The whole line must match: had the login block with the password been appended to the
    // request line, the count would be 0. It is 1 because the second login comes later.
    EXPECT_EQ(LogCount("REQUEST: GET login"), 1);

    // A day later the token is no longer valid; a login needs none.
    Clock::Advance(std::chrono::hours(25));
    // The clock moved 25 hours, past the day a token lasts. The refusal quotes the first four
    // characters of the token and then dots, so the user can recognise it while the log does not
    // hold it in full.
    const TAnswer expired = Call(Req("GET", "/echo", "", "", {"LoginToken: " + token}));
    EXPECT_EQ(expired.Status, 400);
    EXPECT_EQ(expired.Body, ErrorEnvelope(400, "Wrong login token: " + token.substr(0, 4) + "..."));
    EXPECT_EQ(Recorded().find(token), std::string::npos) << "a token that is no longer valid in the log";
    const TAnswer again = Call(Req("GET", "/login/" + URLEscape(login)));
    EXPECT_EQ(again.Status, 200) << again.Body;
}

// A task write adds the note of a new assignee by the settings of the token's own user, whoever else the server
// served before: Anna keeps the note on, Bert switched it off, each in his settings dialog. When Bert switches it on
// again, his next write a moment later follows.
TEST_P(RestServer, ATaskWriteNotesTheNewAssigneeByItsOwnUsersSettings) {
    // The time stands still between the writes, and the tasks below are stamped a day earlier, so
    // each POST is later than the last change of its row.
    ScopedFixedClock clock(LocalDateTimeToTimePoint(EncodeDateTime(2026, 5, 6, 10, 0, 0)));
    const std::string bert = Id(2);
    test::TDataBuilder rows(C());
    rows.User()
        .Key(bert)
        .Shortcut("bert")
        .Set({{"password", HLHashPasswordBCrypt(kPassword, bert)}, {"active", 1}})
        .FirstName("Bert")
        .LastName("Test")
        .Set("persnr", 2)
        .Insert();
    // Both users go into one group and get the same rights through it. What differs between them
    // is the note setting alone, so a difference in the result cannot come from a missing right.
    const std::string group = rows.Row("usergroups", "usergroup_nr").Set("groupname", "Aufgaben").Insert();
    for (const std::string& user : {kUser, bert})
        rows.Row("userusergroups", "userusergroup_nr").Set("usergroup_nr", group).Set("user_nr", user).Insert();
    for (const char* right : {hlrights::ViewTodos, hlrights::EditTodos, hlrights::EditOthersTodos,
                              hlrights::SeeTodosOfCompany, hlrights::SeePoolTodos, hlrights::SendTodoToOtherUser})
        rows.Row("usergrouprights", "usergroupright_nr").Set("usergroup_nr", group).Set("right_nr", right).Insert();
    const std::string project = rows.Project().Set("projectname", "Aufgaben").Insert();
    // Reads the user's settings, changes the one field and writes them back, as the dialog would;
    // Anna ends with the note on and Bert with it off. It is done and committed before the server
    // starts.
    for (const auto& [user, note] : {std::pair{kUser, true}, std::pair{bert, false}}) {
        TConfiguration dialog;
        ASSERT_TRUE(dialog.ReadConfig(user, C()));
        dialog.TodoAddNoteOnStateChange = note;
        ASSERT_TRUE(dialog.WriteConfig(user, C()));
    }
    Commit();
    THLRestServer& server = Start("LoginActive=0\r\nUseLoginToken=1\r\n");
    // Logs in over the wire and returns the token, or an empty string when the answer is no JSON
    // object. It uses EXPECT because a fatal ASSERT can stand only in a function that returns
    // nothing.
    const auto tokenOf = [&](const std::string& login) {
        const std::string body =
            R"({"login":{"commandtype":40,"username":")" + login + R"(","password":")" + kPassword + R"("}})";
        const TAnswer issued = Call(Req("GET", "/login/" + URLEscape(body)));
        boost::json::value record;
        EXPECT_TRUE(HLParseJSON(issued.Body, record)) << issued.Body;
        return record.is_object() ? std::string(record.at("logintoken_nr").as_string()) : std::string();
    };
    const std::string annasToken = tokenOf("anna"), bertsToken = tokenOf("bert");
    // Every request of a token acts in its user's own settings, as his desktop does.
    std::vector<std::string> settingsSeen;
    // The hook writes down which settings the request context carries; a missing settings object
    // is recorded as "none" instead of being read. Call waits for each answer, so the entries come
    // in the order of the requests.
    server.OnUpload = [&](THLRestServer&, const THLHTTPRequest&, const std::string&, const std::string&,
                          THLRESTReply& reply, THLRequestContext& context) {
        const TConfiguration* own = context.User().UserSettings;
        settingsSeen.push_back(!own ? "none" : own->TodoAddNoteOnStateChange ? "note" : "no note");
        SetRestResponse(reply, 200, "ok");
    };
    // Anna's second turn after Bert's matters: settings left over from the request before would
    // give "no note" in the third place.
    for (const std::string& token : {annasToken, bertsToken, annasToken})
        EXPECT_EQ(Call(Req("POST", "/upload/*/%5B1%5D", "", "", {"LoginToken: " + token})).Status, 200);
    EXPECT_EQ(settingsSeen, (std::vector<std::string>{"note", "no note", "note"}));

    // Token refers to one of the two strings above, which outlive the table. An empty Note means
    // that no note row at all may exist for the task.
    const struct {
        const char* Name;
        const std::string& Token;
        std::string Task, Assignee, Note; // the note expected, empty: none
        bool BertSwitchesItOn = false;    // in his settings dialog, a moment before
    } cases[] = {
        {"Anna gives a task to Bert", annasToken, Id(80), bert, "Bearbeiter geändert auf Bert Test"},
        {"Bert gives a task to Anna", bertsToken, Id(81), kUser, ""},
        {"Anna gives a task to the pool", annasToken, Id(82), std::string(HLEmptyGuid),
         "Bearbeiter geändert auf Aufgabenpool"},
        {"Bert gives a task to the pool", bertsToken, Id(83), std::string(HLEmptyGuid), ""},
        {"Bert, the note switched on, gives a task to the pool", bertsToken, Id(84), std::string(HLEmptyGuid),
         "Bearbeiter geändert auf Aufgabenpool", true},
    };
    for (const auto& c : cases) {
        // Bert keeps the token he already has, so the new setting has to be picked up without
        // another login. The clock moves two seconds on between the change in the dialog and the
        // request.
        if (c.BertSwitchesItOn) {
            TConfiguration dialog;
            ASSERT_TRUE(dialog.ReadConfig(bert, C()));
            dialog.TodoAddNoteOnStateChange = true;
            ASSERT_TRUE(dialog.WriteConfig(bert, C()));
            Clock::Advance(std::chrono::seconds(2));
        }
        // The task starts with a user other than the one the POST will set: Bert for task 81,
        // which goes to Anna, and Anna for the others, which go to Bert or to the pool. Each
        // request is therefore a real change of assignee.
        rows.Task(project)
            .Key(c.Task)
            .Set("text", c.Name)
            .User(c.Task == Id(81) ? bert : kUser)
            .LastChange(EncodeDateTime(2026, 5, 5, 9, 0, 0))
            .Insert();
        Commit();
        const TAnswer post = Call(
            Req("POST", "/task/" + c.Task, "", "", {"LoginToken: " + c.Token}, "user_nr=" + URLEscape(c.Assignee)));
        EXPECT_EQ(post.Status, 200) << c.Name << ": " << post.Body;
        EXPECT_EQ(Column("todo", "todo_nr", "user_nr", c.Task), c.Assignee) << c.Name;
        // Compares the number of notes first, so a second note or an unwanted one fails as well:
        // tasks 81 and 83 must have none, the others exactly one, whose subject is then checked.
        EXPECT_EQ(Rows("notes", "todo_nr", c.Task), c.Note.empty() ? 0 : 1) << c.Name;
        if (!c.Note.empty()) {
            EXPECT_EQ(Count("select count(*) from notes where todo_nr = :t and subject = :s",
                            THLDBParams::Texts({{"t", c.Task}, {"s", c.Note}})),
                      1)
                << c.Name;
        }
    }
}

TEST_P(RestServer, NoLogLineOrNotificationHoldsAPasswordAHashOrAValidToken) {
    // Both protections are on, so the requests below carry the server's credential and a user
    // token together, and each of the two could leak into the log.
    Start(SecuredSettings() + "UseLoginToken=1\r\n");
    const std::string hash = Column("users", "user_nr", "password", kUser);
    // Needed for the search at the end: an empty string is found in any text at position 0, so an
    // empty hash would be reported as logged.
    ASSERT_FALSE(hash.empty());
    const std::string login = R"({"login":{"commandtype":40,"username":"anna","password":")" + kPassword + R"("}})";
    const TAnswer issued = Call(Req("GET", "/api/login/" + URLEscape(login), "admin", kPassword));
    ASSERT_EQ(issued.Status, 200) << issued.Body;
    boost::json::value record;
    ASSERT_TRUE(HLParseJSON(issued.Body, record)) << issued.Body;
    const std::string token(record.at("logintoken_nr").as_string());

    const std::string block = R"({"sqlfilter":{"shortcut":"anna"},"password":"Klartext1"})";
    // A Status of 0 means that the answer's status is not compared. Those rows are here for what
    // gets logged about a password in the parameter block or in a form field, whether or not the
    // request succeeds.
    const struct {
        const char* Name;
        TCall Call;
        long Status;
    } calls[] = {
        {"the user record", Req("GET", "/api/user/" + kUser, "admin", kPassword, {"LoginToken: " + token}), 200},
        {"the user list", Req("GET", "/api/user/*?LoginToken=" + URLEscape(token), "admin", kPassword), 200},
        {"a block with a password",
         Req("GET", "/api/user/*/" + URLEscape(block), "admin", kPassword, {"Authorization: Bearer " + token}), 0},
        {"a form field with a password",
         Req("POST", "/api/user/" + kUser, "admin", kPassword, {"LoginToken: " + token}, "password=Klartext2"), 0},
    };
    for (const auto& c : calls) {
        const TAnswer answer = Call(c.Call);
        if (c.Status) {
            EXPECT_EQ(answer.Status, c.Status) << c.Name << ": " << answer.Body;
        }
    }
    // Collected after all the calls, so it holds the requests, the logged answers with the user
    // records, and the login that issued the token.
    const std::string recorded = Recorded();
    // The token's user is no administrator: the user records she reads carry no password at all.
    EXPECT_NE(recorded.find("\"password\":\"\""), std::string::npos) << recorded;
    // The stored hash, the token in its three carriers, the login password and the two plain texts
    // from the calls: each is searched for by itself, so a failure names the one that got through.
    for (const std::string& secret : {hash, token, kPassword, std::string("Klartext1"), std::string("Klartext2")})
        EXPECT_EQ(recorded.find(secret), std::string::npos) << secret << " in the log:\n" << recorded;
}
TEST_P(RestServer, CountsConcurrentRequestsExactly) {
    THLRestServer& server = Start(SecuredSettings());
    // 8 threads with 20 requests each give 160, the number that the counters and the log are
    // compared with below.
    constexpr int kThreads = 8, kRequests = 20;
    std::vector<std::thread> threads;
    std::mutex lock;
    std::vector<std::string> bodies;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kRequests; ++i) {
                // Perform and not Call: Call would run the notification queue in each thread, and
                // the hooks would then append to fLog and fEvents, which no lock guards. The
                // bodies are collected under a lock of their own for the same reason.
                const TAnswer answer = Perform(Base(), Req("GET", "/api/echo", "admin", kPassword));
                std::lock_guard guard(lock);
                bodies.push_back(answer.Body);
            }
        });
    // Only after the join are the answers complete and the vector free to be read without the
    // lock. The queue is then run once, in the test's own thread.
    for (std::thread& thread : threads) thread.join();
    server.ProcessNotifications();
    const int total = kThreads * kRequests;
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), OkEnvelope("echo")), total);
    EXPECT_EQ(server.CommandCount(), total);
    EXPECT_EQ(server.ErrorCount(), 0);
    // Each request counts with its path and not with its headers: "/api/echo" has 9 bytes, so 160
    // requests make 1440. On the sending side it is the body that counts, 79 bytes for the echo
    // envelope and 12640 in all.
    EXPECT_EQ(server.BytesReceived(), total * static_cast<int>(std::string("/api/echo").size()));
    EXPECT_EQ(server.BytesSent(), total * static_cast<int>(OkEnvelope("echo").size()));
    EXPECT_GT(server.DateTimeLastCommand(), 0);
    EXPECT_EQ(LogCount("OBJECT: echo"), total);
}

// A request whose work takes long (a long statement; here an upload hook that waits) holds up no other request:
// with one event loop, an echo on a new connection is answered while it runs.
TEST_P(RestServer, ALongRequestDoesNotHoldTheOthers) {
    THLRestServer& server = Start(SecuredSettings());
    // Start has already set the server running with its usual options, so it is stopped here,
    // given a single thread and the hook, and started again below.
    server.SetActive(false);
    server.Listener().Options.Threads = 1;
    // Atomic because the hook sets them on a thread of the server while the test reads them on its
    // own.
    std::atomic<bool> running{false}, done{false};
    server.OnUpload = [&](THLRestServer&, const THLHTTPRequest&, const std::string&, const std::string&,
                          THLRESTReply& reply, THLRequestContext&) {
        running = true;
        // Three seconds leave a wide gap to the one second allowed for the echo, so a slow machine
        // does not look like a blocked server.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        reply.ResponseNo = 200;
        done = true;
    };
    server.SetActive(true);
    std::thread upload([&] { Perform(Base(), Req("PUT", "/api/upload", "admin", kPassword, {}, "x")); });
    // Waits up to about five seconds for the hook to begin. An echo sent earlier might be answered
    // before the long request had even arrived and would then show nothing.
    for (int i = 0; i < 5000 && !running; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(running);
    const TAnswer echo = Perform(Base(), Req("GET", "/api/echo", "admin", kPassword));
    // Read after the echo's answer has come: still false means that the upload was at work all the
    // while.
    EXPECT_FALSE(done) << "the echo waited for the long request";
    EXPECT_EQ(echo.Status, 200) << echo.Body;
    EXPECT_LT(echo.Seconds, 1.0);
    // The hook writes to the local flags, and a thread must be joined before its object is
    // destroyed, so the test waits for the upload to end.
    upload.join();
    server.ProcessNotifications();
}

// --- addresses and protection -------------------------------------------------------------------------------------

TEST_P(RestServer, AdmitsClientsByTheAddressList) {
    THLRestServer& server = Start(SecuredSettings(), "[ValidIPs]\r\nIP1=192.168.1.*\r\nIP2=\r\nIP3=10.1.?.7\r\n");
    // The empty entry IP2 is left out and does not end the list: IP3 behind it is still read.
    EXPECT_EQ(server.ValidIPs(), (std::vector<std::string>{"192.168.1.*", "10.1.?.7"}));
    const struct {
        std::string Client;
        bool Admitted;
    } cases[] = {
        {"192.168.1.20", true}, {"10.0.0.5", false},  {"127.0.0.1", true},     {"localhost", true},
        {"10.1.3.7", true},     {"10.1.33.7", false}, {"192.168.10.1", false},
    };
    for (const auto& c : cases) {
        // The count before this client, because admitted clients raise it by one and refused ones
        // must leave it unchanged, whatever the rows before did.
        const int counted = server.CommandCount();
        const THLHTTPReply reply = Direct(c.Client, "/api/echo");
        if (c.Admitted) {
            EXPECT_EQ(reply.Status, 200) << c.Client;
            EXPECT_EQ(reply.Body, OkEnvelope("echo")) << c.Client;
            EXPECT_EQ(server.CommandCount(), counted + 1) << c.Client;
        } else {
            EXPECT_EQ(reply.Status, 401) << c.Client;
            EXPECT_EQ(reply.Body, "IP-Check failed for " + c.Client) << c.Client;
            EXPECT_EQ(reply.Realm, "IP-Security-Check") << c.Client;
            EXPECT_EQ(reply.ContentType, "") << c.Client << ": no JSON content type";
            EXPECT_EQ(server.CommandCount(), counted) << c.Client << ": a refused client is not counted";
            EXPECT_EQ(LogCount("IP-Check failed for " + c.Client), 1) << c.Client;
        }
    }
}

TEST_P(RestServer, WithoutAPasswordServesLoopbackClientsOnly) {
    const std::string protectedText = "Kein Kennwort gesetzt: Der Server beantwortet nur Anfragen vom lokalen Rechner. "
                                      "Bitte in den Servereinstellungen ein Kennwort festlegen.";
    // Protected says whether the server should restrict itself to loopback. Having the login
    // switched on is not enough, as the second row shows; it takes a password that is set.
    const struct {
        const char* Name;
        std::string Connection;
        bool Protected;
    } settings[] = {
        {"login off", "LoginActive=0\r\n", true},
        {"login on, no password", "LoginActive=1\r\n", true},
        {"password set", "LoginActive=1\r\nLoginPassword=" + HLEncryptPassword(kPassword) + "\r\n", false},
        // The built-in administrator still has its initial password: tokens do not protect the server yet.
        {"token required", "LoginActive=0\r\nUseLoginToken=1\r\n", true},
    };
    for (const auto& s : settings) {
        // Each round starts a new server that logs the warning anew, and the count below expects
        // at most one.
        fLog.clear();
        THLRestServer& server = Start(s.Connection);
        EXPECT_EQ(server.ProtectedMode(), s.Protected) << s.Name;
        EXPECT_EQ(LogCount("Kein Kennwort gesetzt: Der Server beantwortet nur Anfragen vom lokalen Rechner (127.0.0.1, "
                           "::1)."),
                  s.Protected ? 1 : 0)
            << s.Name;
        // Taken from the server so that the requests carry the credential it expects, the empty
        // password included. A refusal can then not be put down to a wrong login.
        const std::string password = server.LoginPassword();
        for (const std::string loopback : {"127.0.0.1", "::1"}) {
            const THLHTTPReply reply = Direct(loopback, "/echo", "admin", password);
            // Only the text is compared here, because a loopback client can still be refused for
            // another reason: in the token row its request carries no token.
            EXPECT_NE(reply.Body, protectedText) << s.Name << " " << loopback;
        }
        const THLHTTPReply remote = Direct("192.0.2.7", "/echo", "admin", password);
        if (s.Protected) {
            EXPECT_EQ(remote.Status, 401) << s.Name;
            EXPECT_EQ(remote.Body, protectedText) << s.Name;
        } else {
            EXPECT_NE(remote.Body, protectedText) << s.Name;
        }
        // Over the wire from loopback, basic authentication still applies when it is on.
        const TAnswer wire = Call(Req("GET", "/echo", "admin", password));
        // The token row gets 400 since the request has no token; the other rows get 200. Name is
        // turned into a string first, as comparing it with the literal directly would compare two
        // pointers.
        EXPECT_EQ(wire.Status, std::string(s.Name) == "token required" ? 400 : 200) << s.Name << " " << wire.Body;
    }
}

// --- lifecycle and database -----------------------------------------------------------------------------------------

TEST_P(RestServer, StartsWithTheDatabaseAndLogsItsBindings) {
    bool connected = false;
    WriteSettings("LoginActive=1\r\nLoginPassword=" + HLEncryptPassword(kPassword) + "\r\n");
    // Not made through Start, which would activate the server before this test could attach its
    // own hooks to the connect, the update check and the pending notifications.
    THLRestServer server;
    server.OnLog = [this](const THLRestServerNotify&, const std::string& text) { fLog.push_back(text); };
    server.OnAfterDBConnect = [&](THLRestServer&) { connected = true; };
    int updateChecks = 0;
    server.OnStartUpdateCheck = [&](THLRestServer&, THLADConnection& connection) {
        ++updateChecks;
        EXPECT_EQ(&connection, server.Connection());
    };
    // the start time stands as soon as the listeners are up, before a request can come in: whatever the server
    // reports while it announces its bindings already carries it
    std::vector<TDateTime> startedWhileListening;
    // Called while SetActive is still at work. It notes the start time whenever something is
    // reported and the server already counts as active, so a time set too late would be caught as
    // a differing value.
    server.OnNotificationsPending = [&] {
        if (server.Active()) startedWhileListening.push_back(server.DateTimeStarted());
    };
    EXPECT_FALSE(server.Active());
    // No database is connected yet, which is reported as -1; the type of the fixture's database
    // appears after the start.
    EXPECT_EQ(server.GetDatabaseType(), -1);
    server.SetActive(true);
    server.ProcessNotifications();
    ASSERT_TRUE(server.Active());
    // With an empty list the loop below would compare nothing and pass.
    ASSERT_FALSE(startedWhileListening.empty());
    for (const TDateTime started : startedWhileListening) EXPECT_EQ(started, server.DateTimeStarted());
    // The hook appends to startedWhileListening, which is declared after the server and so is
    // destroyed before it. It is removed once its entries have been compared.
    server.OnNotificationsPending = nullptr;
    EXPECT_TRUE(connected);
    EXPECT_EQ(server.GetDatabaseType(), static_cast<int>(hldbSQLite));
    EXPECT_GT(server.PatchlevelDatabase(), 0);
    EXPECT_EQ(server.REST_API_LEVEL(), 12);
    EXPECT_GT(server.DateTimeStarted(), 0);
    const std::uint16_t port = server.BoundBindings().at(0).Port;
    // The binding line gives the port the system chose, while the online line below repeats the
    // configured port 0.
    EXPECT_EQ(LogCount("Netzwerkkarte wird angebunden - IP: 127.0.0.1 Port: " + std::to_string(port)), 1);
    // rfind with position 0 tests whether the line begins with the text, so whatever follows it in
    // the line does not matter.
    const auto online = std::find_if(
        fLog.begin(), fLog.end(), [](const std::string& l) { return l.rfind("HLZodaZuravi online (Port 0)", 0) == 0; });
    EXPECT_NE(online, fLog.end());
    EXPECT_EQ(Recorded().find(kPassword), std::string::npos);

    server.SetActive(false);
    server.ProcessNotifications();
    EXPECT_FALSE(server.Active());
    // Stopping sets the start time back to 0, but the database connection stays, so the type is
    // still known.
    EXPECT_EQ(server.DateTimeStarted(), 0);
    EXPECT_EQ(server.GetDatabaseType(), static_cast<int>(hldbSQLite)) << "stopping keeps the connection";
    server.SetActive(true);
    EXPECT_TRUE(server.Active());
    // The server has been started twice by now, and the counter must still be 1.
    EXPECT_EQ(updateChecks, 1) << "the update check starts once per server";
    EXPECT_NE(std::find_if(fLog.begin(), fLog.end(),
                           [](const std::string& l) { return l.rfind("HLZodaZuravi offline (Port 0)", 0) == 0; }),
              fLog.end());
}

TEST_P(RestServer, ListensOnEveryLocalAddressWithoutAnAddressSetting) {
    // Has to be set before Start, because WriteSettings reads it to leave the IP line out of the
    // file.
    fEveryAddress = true;
    THLRestServer& server = Start(SecuredSettings());
    ASSERT_TRUE(server.Active());
    const std::vector<THLHTTPBinding> bound = server.BoundBindings();
    ASSERT_EQ(bound.size(), server.Bindings().size());
    std::string joined;
    std::uint16_t loopbackPort = 0;
    // With port 0 each binding may get a port of its own. The loop therefore keeps the port of the
    // loopback binding apart, and compares every log line with the address and port of its own
    // binding.
    for (const THLHTTPBinding& binding : bound) {
        joined += (joined.empty() ? "" : ", ") + binding.Address;
        if (binding.Address == "127.0.0.1") loopbackPort = binding.Port;
        EXPECT_EQ(LogCount("Netzwerkkarte wird angebunden - IP: " + binding.Address +
                           " Port: " + std::to_string(binding.Port)),
                  1)
            << binding.Address;
    }
    ASSERT_NE(loopbackPort, 0) << "loopback is among the bindings: " << joined;
    // Several addresses are shown as "Auto (first, second)" in the order of the bindings; a single
    // one stands without the word and the brackets.
    EXPECT_EQ(server.GetIPTextForDisplay(), bound.size() > 1 ? "Auto (" + joined + ")" : joined);
    // The address is put together here because Base() takes the port of the first binding, which
    // need not be the loopback one.
    const TAnswer echo =
        Perform("http://127.0.0.1:" + std::to_string(loopbackPort), Req("GET", "/api/echo", "admin", kPassword));
    EXPECT_EQ(echo.Body, OkEnvelope("echo"));
}

TEST_P(RestServer, ReadsItsSettingsAgainAndPoolsTheDesktopConnection) {
    THLRestServer& server = Start(SecuredSettings());
    EXPECT_FALSE(server.Pooled());
    // The starting point: without a Pooled line there is no pooled definition, so the one found
    // further down comes from reading the settings again.
    EXPECT_FALSE(HLDBHasPooledConnectionDef(HLDBServerPooledDefName));
    // The server is stopped while its settings change. ReadSettings then connects the database
    // again by itself, before the next start, as the checks below expect.
    server.SetActive(false);
    WriteSettings(SecuredSettings() + "Pooled=1\r\n");
    ASSERT_TRUE(server.ReadSettings());
    EXPECT_TRUE(server.Pooled());
    ASSERT_NE(server.Connection(), nullptr);
    EXPECT_TRUE(server.Connection()->Connected()) << "reconnected with the new settings";
    EXPECT_TRUE(HLDBHasPooledConnectionDef(HLDBServerPooledDefName));
    // This name is held outside the server and is changed by it; the fixture saved the old value
    // and puts it back in TearDown.
    EXPECT_EQ(HLDBPooledDefName, HLDBServerPooledDefName);
    server.SetActive(true);
    const TAnswer answer = Call(Req("GET", "/api/client/*", "admin", kPassword));
    EXPECT_EQ(answer.Status, 200) << answer.Body;
}

TEST_P(RestServer, CapsTheLogFileAsItsSettingsSay) {
    // Without the line the default holds; 2 gives 2 << 20, that is 2097152 bytes; 0 is passed on
    // as 0 and not replaced by the default.
    const struct {
        const char* Line;
        std::uint64_t Bytes;
    } cases[] = {{"", kLogFileDefaultMaxBytes}, {"MaxLogSizeMB=2\r\n", 2u << 20}, {"MaxLogSizeMB=0\r\n", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        test::WriteFile(Ini(), std::string("[General]\r\nLogging=1\r\n") + c.Line);
        // Constructing the server is enough to read the file and set the limit; it is not started.
        const THLRestServer server;
        EXPECT_EQ(LogFileMaxBytes(), c.Bytes);
    }
    // The limit outlives the server that set it, so the 0 of the last case would otherwise stay in
    // force for the tests that follow.
    SetLogFileLimit(kLogFileDefaultMaxBytes);
}

TEST_P(RestServer, AFailedStartLeavesTheServerStopped) {
    TFakeEcho taken; // holds a port
    // Url() ends with a slash, which is still in this string: "49152/", say. The cases cut the
    // last character off to get the bare number.
    const std::string port = taken.Url().substr(std::string("http://127.0.0.1:").size());
    const std::string database = "[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\nTitle=T\r\nDatabasetype=3\r\n"
                                 "Databasename=" +
                                 (*fDir / "test.sqlite") + "\r\n";
    // Error is the beginning of the expected message, because what follows may depend on the
    // system. The last two rows have a working database, so the start gets as far as the listener
    // before it fails.
    const struct {
        const char* Name;
        std::string Settings;
        std::string Error;
    } cases[] = {
        {"no configuration", "[Connection]\r\nIP=127.0.0.1\r\nPort=0\r\n",
         "DATABASE CONNECTION FAILED: NO CONNECTION STRING"},
        {"unreachable file",
         "[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\nTitle=T\r\nDatabasetype=3\r\nDatabasename=" +
             (*fDir / "missing/dir/x.sqlite") + "\r\n[Connection]\r\nIP=127.0.0.1\r\nPort=0\r\n",
         "CONNECTION FAILED: "},
        {"port in use", database + "[Connection]\r\nIP=127.0.0.1\r\nPort=" + port.substr(0, port.size() - 1) + "\r\n",
         "Could not bind to 127.0.0.1 port " + port.substr(0, port.size() - 1)},
        {"certificate missing",
         database + "[Connection]\r\nIP=127.0.0.1\r\nPort=0\r\nUseSSL=1\r\n[Certificate]\r\nSCERT=missing.pem\r\n",
         "Could not load the certificate file \"" + (*fDir / "bin/missing.pem") + "\""},
    };
    for (const auto& c : cases) {
        test::WriteFile(Ini(), "[General]\r\nLogging=1\r\n" + c.Settings);
        fLog.clear();
        THLRestServer server;
        server.OnLog = [this](const THLRestServerNotify&, const std::string& text) { fLog.push_back(text); };
        // The failure reaches the caller as an exception. Should SetActive return instead,
        // ADD_FAILURE records it and the loop still goes on to the next case.
        try {
            server.SetActive(true);
            ADD_FAILURE() << c.Name << ": no failure";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.Error, 0), 0u) << c.Name << ": " << e.what();
        }
        // Run after the failure, so that the lines queued up to then are in fLog before it is
        // searched for an online message.
        server.ProcessNotifications();
        EXPECT_FALSE(server.Active()) << c.Name;
        for (const std::string& line : fLog) EXPECT_EQ(line.find("online"), std::string::npos) << c.Name;
    }
}

// --- public address
// ---------------------------------------------------------------------------------------------------

TEST_P(RestServer, LooksUpThePublicAddressAtStartAndForgetsItAtStop) {
    TFakeEcho echo;
    THLRestServer& server = Start(SecuredSettings() + "ExternalIPService=" + echo.Url() + "\r\n");
    // The address is not there when Start returns but arrives after the lookup, hence the polling
    // instead of a direct comparison.
    ASSERT_TRUE(Eventually([&] { return !server.ExternalIP().empty(); }));
    EXPECT_EQ(server.ExternalIP(), "203.0.113.9");
    EXPECT_EQ(server.LastExternalIPCheckDate(), Date());
    EXPECT_EQ(server.GetIPTextForDisplay(), "127.0.0.1 (Extern: 203.0.113.9)");
    server.SetActive(false);
    EXPECT_EQ(server.ExternalIP(), "");
    EXPECT_EQ(server.GetIPTextForDisplay(), "127.0.0.1");

    // One lookup at a time: a start while one is waiting for its answer starts no second one.
    echo.Hold(true);
    server.SetActive(true);
    // The total is 2: one lookup from the first start and one from this restart. The second counts
    // although its answer is still held back.
    ASSERT_TRUE(echo.WaitForRequests(2));
    server.GetExternalIPThread();
    echo.Hold(false);
    ASSERT_TRUE(Eventually([&] { return !server.ExternalIP().empty(); }));
    server.SetActive(false);
    // Had the extra call made a request of its own, the service would have counted 3.
    EXPECT_EQ(echo.Requests(), 2);
}

TEST_P(RestServer, KeepsTheAddressEmptyWhenTheEchoFails) {
    TFakeEcho echo;
    WriteSettings(SecuredSettings() + "ExternalIPService=" + echo.Url() + "\r\n");
    // The server is not started here: the test calls GetExternalIP itself, and the result is there
    // when the call returns.
    THLRestServer server;
    const struct {
        const char* Name;
        int Status;
        std::string Body;
        std::string Address;
        bool Dated;
    } cases[] = {
        {"error status", 500, "203.0.113.9", "", false},
        {"no dotted quad", 200, "<html>unknown</html>", "", true},
        {"first dotted quad", 200, "<p>\r\nIP: 198.51.100.4 via 10.0.0.1</p>", "198.51.100.4", true},
    };
    // The rows run on one server, and their order counts: the failing one comes first, when no
    // earlier lookup can have left a date.
    for (const auto& c : cases) {
        echo.Answer(c.Status, c.Body);
        server.GetExternalIP();
        EXPECT_EQ(server.ExternalIP(), c.Address) << c.Name;
        EXPECT_EQ(server.LastExternalIPCheckDate(), c.Dated ? Date() : 0) << c.Name;
    }
}

// The TEST_P tests run once for each value given here, so in this suite the fixture works on
// SQLite.
INSTANTIATE_TEST_SUITE_P(SQLite, RestServer, ::testing::Values(hldbSQLite));

// --- settings without a database -------------------------------------------------------------------------------------

class RestServerSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // Creates the folder but no settings file: each test writes its own, and the test of the
        // defaults relies on there being none.
        std::filesystem::create_directories(fDir / "bin");
        fFolders.FTemp = fDir / "tmp";
        fFolders.FProgramFile = fDir / "bin/horasync";
        fScoped = std::make_unique<THLScopedFolders>(fFolders);
    }
    std::string Ini() const { return fDir / "bin/horasync.ini"; }

    // Declared first and destroyed last, so the folder is still there while the members below are
    // taken down. In the same way fScoped goes before fFolders, which it was made from.
    test::TempDir fDir{"hlrestserver"};
    THLFakeFolders fFolders;
    std::unique_ptr<THLScopedFolders> fScoped;
};

TEST_F(RestServerSettings, ReadsTheSettingsFile) {
    test::WriteFile(Ini(), "[Connection]\r\nPrefix=api\r\nPort=8123\r\nIP=127.0.0.1\r\nLoginUsername=chef\r\n"
                           "LoginPassword=" +
                               HLEncryptPassword("geheim") +
                               "\r\nLoginActive=0\r\nUseLoginToken=1\r\nEncoding=2\r\nUseSSL=1\r\n"
                               "[Certificate]\r\nSCERT=server.pem\r\nRSAKEY=/etc/keys/server.key\r\nROOTCERT=\r\n"
                               "PASSWORD=" +
                               HLEncryptPassword("zertifikat") + "\r\n[General]\r\nLogging=1\r\n");
    // Remembered before the server is built, to show that Encoding=2 in its file does not reach
    // the program's own setting.
    const int programEncoding = HLRESTEncoding();
    THLRestServer server;
    EXPECT_EQ(server.IniFileName(), Ini());
    // The prefix is written as "api" and kept with a slash on either side, the form in which it
    // begins a request path.
    EXPECT_EQ(server.DocumentPrefix(), "/api/");
    EXPECT_EQ(server.DefaultPort(), 8123u);
    ASSERT_EQ(server.Bindings().size(), 1u);
    EXPECT_EQ(server.Bindings()[0].Address, "127.0.0.1");
    EXPECT_EQ(server.Bindings()[0].Port, 8123);
    EXPECT_EQ(server.IP(), "127.0.0.1");
    EXPECT_EQ(server.GetIPTextForDisplay(), "127.0.0.1");
    EXPECT_EQ(server.LoginName(), "chef");
    EXPECT_EQ(server.LoginPassword(), "geheim");
    EXPECT_FALSE(server.UseLogin());
    EXPECT_TRUE(server.UseLoginTokenRequired());
    EXPECT_EQ(server.Encoding(), hlemWebcompatible);
    EXPECT_EQ(HLRESTEncoding(), programEncoding) << "the server's encoding is its requests', not the program's";
    EXPECT_TRUE(server.UseSSL());
    EXPECT_TRUE(server.UseLogging());
    // A bare name is completed with the program's folder and a full path is kept. The empty
    // ROOTCERT stays empty and does not turn into the folder itself.
    EXPECT_EQ(server.CertificateFile(), fDir / "bin/server.pem");
    EXPECT_EQ(server.KeyFile(), "/etc/keys/server.key");
    EXPECT_EQ(server.RootCertificateFile(), "");
    EXPECT_EQ(server.SSLPassword(), "zertifikat");
    EXPECT_EQ(server.CompressionLevel(), 0);
    HLSetRESTEncoding(1);
}

TEST_F(RestServerSettings, DefaultsWithoutASettingsFile) {
    THLRestServer server;
    EXPECT_EQ(server.DocumentPrefix(), "");
    EXPECT_EQ(server.DefaultPort(), 8090u);
    EXPECT_EQ(server.LoginName(), "admin");
    EXPECT_EQ(server.LoginPassword(), "");
    EXPECT_TRUE(server.UseLogin());
    EXPECT_FALSE(server.UseLoginTokenRequired());
    EXPECT_FALSE(server.UseLogging());
    EXPECT_FALSE(server.UseSSL());
    EXPECT_EQ(server.Encoding(), hlemStandard);
    // Follows from two of the defaults above: the login is on, but there is no password, so only
    // loopback clients are served.
    EXPECT_TRUE(server.ProtectedMode());
    EXPECT_TRUE(server.ValidIPs().empty());
    // Every local address, loopback among them, on the default port.
    std::vector<std::string> addresses;
    // Collects the addresses in the order of the bindings, since the display text checked below
    // lists them in that order.
    for (const THLHTTPBinding& binding : server.Bindings()) {
        EXPECT_EQ(binding.Port, 8090);
        addresses.push_back(binding.Address);
    }
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), "127.0.0.1"), addresses.end());
    std::string joined;
    for (const std::string& address : addresses) joined += (joined.empty() ? "" : ", ") + address;
    EXPECT_EQ(server.GetIPTextForDisplay(), addresses.size() > 1 ? "Auto (" + joined + ")" : joined);
    // The published address is the machine's first address other than loopback, which is served as well.
    const std::string machine = GetLocalIPAddress();
    // When the machine's own address is loopback there is no better one to publish, and the first
    // binding is expected instead.
    EXPECT_EQ(server.IP(), machine == "127.0.0.1" ? addresses.front() : machine);
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), server.IP()), addresses.end());
}

TEST_F(RestServerSettings, TheServiceProgramNeverPools) {
    // The name decides, without regard to upper and lower case or to the .exe ending, but it has
    // to match as a whole: horasyncsvc2 is no service. Pooled=1 is in the file for every row, so a
    // false comes from the program being the service.
    const struct {
        const char* Program;
        bool Service;
        bool Pooled;
    } cases[] = {
        {"horasync", false, true},
        {"horasyncsvc", true, false},
        {"HoraSyncSvc.exe", true, false},
        {"horasyncsvc2", false, true},
    };
    test::WriteFile(Ini(), "[Connection]\r\nPooled=1\r\n");
    for (const auto& c : cases) {
        // Changed after fScoped was made, and the next server is expected to see the new name.
        // Each round therefore builds its own server.
        fFolders.FProgramFile = fDir / (std::string("bin/") + c.Program);
        THLRestServer server;
        EXPECT_EQ(server.IsWebservice(), c.Service) << c.Program;
        EXPECT_EQ(server.Pooled(), c.Pooled) << c.Program;
    }
}

// Log lines of requests that come faster than the hosting program writes them: the queue keeps a bounded number,
// counts the rest and says so in the log; a run of the queue may be cut short for a stop, and a stop may write
// only the first lines of a backlog.
TEST_F(RestServerSettings, TheNotificationQueueIsBoundedAndCountsWhatItDrops) {
    test::WriteFile(Ini(), "[General]\r\nLogging=1\r\n");
    THLRestServer server;
    std::vector<std::string> written;
    server.OnLog = [&written](const THLRestServerNotify&, const std::string& text) { written.push_back(text); };
    ASSERT_TRUE(server.UseLogging());
    constexpr std::size_t kMost = THLRestServer::kMaxPendingNotifications;
    // Five lines more than the queue holds. The first ones stay and the late ones are dropped, so
    // the last line kept is number kMost - 1.
    for (std::size_t i = 0; i < kMost + 5; ++i) server.Log("line " + std::to_string(i));
    EXPECT_EQ(server.PendingNotifications(), kMost);
    EXPECT_EQ(server.DroppedNotifications(), 5u);
    // The return value counts the queued entries alone. The line about the dropped ones is written
    // in addition, which is why written holds one more.
    EXPECT_EQ(server.ProcessNotifications(), kMost);
    ASSERT_EQ(written.size(), kMost + 1);
    EXPECT_EQ(written.front(), "line 0");
    EXPECT_EQ(written[kMost - 1], "line " + std::to_string(kMost - 1));
    EXPECT_EQ(written.back(), "5 log lines and notifications were dropped: the queue was full");

    // A stop asked for while the queue runs ends the run; the rest waits for the next one.
    written.clear();
    for (int i = 0; i < 1000; ++i) server.Log("more " + std::to_string(i));
    // The stop condition is true from the start, yet the run still writes something before it
    // ends, as the check of the first line shows. SIZE_MAX sets no limit of its own.
    EXPECT_LT(server.ProcessNotifications(SIZE_MAX, [] { return true; }), 1000u);
    EXPECT_GT(server.PendingNotifications(), 0u);
    EXPECT_EQ(written.front(), "more 0");
    // A stop writes the first lines of the backlog only and counts the others.
    const std::size_t left = server.PendingNotifications();
    written.clear();
    EXPECT_EQ(server.ProcessNotifications(10), 10u);
    EXPECT_EQ(server.PendingNotifications(), 0u);
    // Ten lines and the report about the rest. The report counts what was dropped since the last
    // report, 890 in the example, without the five from before.
    ASSERT_EQ(written.size(), 11u);
    EXPECT_EQ(written.back(),
              std::to_string(left - 10) + " log lines and notifications were dropped: the queue was full");
    // This counter, unlike the report, goes on from the start: 5 + 890 makes 895 in the example.
    EXPECT_EQ(server.DroppedNotifications(), 5u + left - 10);
}

TEST(RestServerStatusPage, EscapesWhatItShows) {
    // Both arguments hold characters that mean something in HTML: the first has to come out
    // escaped in the title, the second in the page.
    const std::string page = BuildStatusPage("A <b> & \"c\"", "<script>x</script>");
    EXPECT_NE(page.find("<title>A &lt;b&gt; &amp; &quot;c&quot;</title>"), std::string::npos) << page;
    EXPECT_NE(page.find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos) << page;
    // The escaped form being present does not rule out a raw copy elsewhere in the page, so the
    // tag itself is searched for as well.
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    const char* links[] = {"/", "/client/*", "/project/*", "/user/*", "/ping", "/info"};
    for (const char* link : links)
        EXPECT_NE(page.find(std::string("<a rel=\"nofollow\" href=\"") + link + "\">"), std::string::npos) << link;
    EXPECT_NE(page.find("HLZodaZuravi Remote Panel"), std::string::npos);
    EXPECT_NE(page.find("Kelvane Software"), std::string::npos);
}

} // namespace
} // namespace hl
