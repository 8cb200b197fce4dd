/*
 * Runs bad requests as tables of cases against a started server and compares status, body and
 * content type with what is expected. A test calls StartWith first, which starts the server for
 * one parameter encoding and stores the row counts and the seeded record as a baseline. It then
 * builds its rows and passes them to Check, which sends them in order and compares the database
 * with that baseline after each answer. Blocks are built after StartWith, because Block asks
 * HLRESTEncoding() at the moment of the call. The request over the size limit bypasses Check and
 * goes out on a raw socket.
 */
#pragma once
// The REST server driven over loopback with requests that are broken, hostile or too large: each gets its answer,
// and afterwards the database is as it was (the rows of the clients and users tables and a seeded client's record).
#include "server/tests/HLRESTServerTesting.h"

#include "core/HLClock.h"
#include "core/HLJSONParse.h"
#include "model/HLObjectMapping.h"
#include "tests/support/HLTestDataBuilder.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

namespace hl::restbadinput {

using namespace test::restserver;

const std::string kSeeded = Id(90);
const std::string kJSON = "application/json";

// The text as it stands inside a JSON string (quotes and backslashes escaped).
std::string Quoted(const std::string& text) {
    // Serializing adds the outer quotes as well, so the first and last character are cut off
    // again: {"x":1} has 7 characters, serializes to 11 and leaves the 9 of {\"x\":1}. The
    // expected error texts need this form because they repeat the block inside a JSON string.
    const std::string serialized = boost::json::serialize(boost::json::value(text));
    return serialized.substr(1, serialized.size() - 2);
}

// The text as the server's parameter encoding carries it in a path, URL-escaped.
std::string Block(const std::string& text) {
    // The URL escape comes last, so that characters of the encoded text that mean something in a
    // URL do not split or end the path.
    return URLEscape(EncodeRESTParameters(text, HLRESTEncoding()));
}

// A list parameter block holding the filter.
std::string FilterBlock(const std::string& filter) {
    // Going through a JSON object escapes quotes and backslashes in the filter. The block stays
    // well-formed, and a refusal is about the filter and not about broken JSON.
    boost::json::object block;
    block["sqlfilter"] = filter;
    return Block(boost::json::serialize(block));
}

// Sends the bytes on a connection of its own and returns everything the server writes until it closes the
// connection or a header block is complete.
std::string RawExchange(std::uint16_t port, const std::string& bytes) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0) return "no socket";
    // Limits each recv to 60 seconds. A silent server then makes recv return -1, which ends the
    // loop below instead of hanging the test.
    timeval guard{60, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string received;
    // A failed connect or a short send skips the reading and returns an empty string, which the
    // caller sees as a wrong answer. MSG_NOSIGNAL turns a connection the server has already closed
    // into an error return; without it SIGPIPE could end the test process.
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
        char buffer[4096];
        // Searches all that was received so far, since the blank line after the headers may be
        // split between two reads. Part of the body may follow it in the result.
        while (received.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            received.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(socket);
    return received;
}

// Fixture that holds one committed client and the baseline that the bad requests must leave as it
// is.
class RestServerBadInput : public TRestServerFixture {
protected:
    void SetUp() override {
        TRestServerFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        test::TDataBuilder(C()).Client().Key(kSeeded).Name("Seeded GmbH").Set("vatid", "DE1").Insert();
        // Committed so that connections other than this one can see the row.
        Commit();
    }

    // Starts the server (login on, no prefix) with the parameter encoding and notes the database as it is.
    void StartWith(int encoding) {
        fEncoding = encoding;
        Start("LoginActive=1\r\nLoginUsername=admin\r\nLoginPassword=" + HLEncryptPassword(kPassword) + "\r\n");
        ASSERT_TRUE(fServer->Active()) << Recorded();
        // Taken anew at every start, so a test that loops over encodings compares each round with
        // a record read in that round's encoding.
        fClients = Rows();
        fUsers = Count("select count(*) from users");
        fRecord = Record();
        ASSERT_GE(fClients, 1);
        // Without this an error answer could become the baseline and later equal errors would pass
        // as "unchanged". The name is looked for in encoded form, as the server's answer carries
        // it.
        ASSERT_NE(fRecord.find(EncodeRESTParameters("Seeded GmbH", HLRESTEncoding())), std::string::npos) << fRecord;
    }

    int Rows() { return Count("select count(*) from clients"); }

    // The seeded client as the server answers it, without the time of its reading.
    std::string Record() {
        // Read through the server and not by SQL, so each comparison also shows that the server
        // still answers a good request after the bad one. A body that is no JSON object is
        // returned as it is and shows up in the failure message.
        const std::string body = Call(Req("GET", "/client/" + kSeeded, "admin", kPassword)).Body;
        boost::json::value record;
        if (!HLParseJSON(body, record) || !record.is_object()) return body;
        record.as_object().erase("_lastread");
        return boost::json::serialize(record);
    }

    // The database as noted at the start.
    void ExpectUnchanged(const std::string& name) {
        EXPECT_EQ(Rows(), fClients) << name;
        EXPECT_EQ(Count("select count(*) from users"), fUsers) << name;
        EXPECT_EQ(Record(), fRecord) << name;
    }

    struct TCase {
        std::string Name;
        TCall Call;
        long Status;
        std::string Body; // exact; empty: status only; starting with "^": a regular expression
    };

    void Check(const std::vector<TCase>& cases) {
        for (const TCase& c : cases) {
            const TAnswer answer = Call(c.Call);
            // Without a transport answer the status and body mean nothing, so the rest of the
            // table is not run.
            ASSERT_EQ(answer.Code, CURLE_OK) << c.Name << ": " << curl_easy_strerror(answer.Code);
            EXPECT_EQ(answer.Status, c.Status) << c.Name << ": " << answer.Body.substr(0, 300);
            // regex_search accepts a match of the beginning alone; a pattern that has to cover the
            // whole body ends with "$".
            if (!c.Body.empty() && c.Body.front() == '^') {
                EXPECT_TRUE(std::regex_search(answer.Body, std::regex(c.Body)))
                    << c.Name << ": " << answer.Body.substr(0, 300);
            } else if (!c.Body.empty()) {
                EXPECT_EQ(answer.Body, c.Body) << c.Name;
            }
            if (!c.Body.empty()) {
                EXPECT_EQ(answer.Header("Content-Type"), kJSON) << c.Name;
            }
            // Checked after each row, so a change is reported under the name of the request that
            // made it.
            ExpectUnchanged(c.Name);
        }
    }

    TCall Get(const std::string& path) { return Req("GET", path, "admin", kPassword); }

    int fClients = 0;
    int fUsers = 0;
    std::string fRecord;
};

TEST_P(RestServerBadInput, AnswersMalformedPaths) {
    StartWith(0);
    // The error text repeats the name, and Check compares it in full: all 10000 characters must
    // come back.
    const std::string longName(10000, 'a');
    Check({
        {"only slashes", Get("//"), 200, OkEnvelope("")},
        {"empty identifier", Get("/client//"), 200, "^\\[.*\\]$"},
        {"empty block", Get("/client/*/"), 200, "^\\[.*\\]$"},
        {"NUL byte", Get("/%00"), 400, ErrorEnvelope(400, "Object \\\"\\u0000\\\" not supported")},
        {"broken escape", Get("/client/%ZZ"), 404, ErrorEnvelope(404, "Invalid ObjectID")},
        {"long path", Get("/" + longName), 400, ErrorEnvelope(400, "Object \\\"" + longName + "\\\" not supported")},
    });
}

TEST_P(RestServerBadInput, AnswersBrokenParameterBlocksInEveryEncoding) {
    for (const int encoding : {0, 1, 2}) {
        SCOPED_TRACE("encoding " + std::to_string(encoding));
        StartWith(encoding);
        // The plain list of this encoding, the reference for the rows whose block the list route
        // ignores.
        const std::string list = Call(Get("/client/*")).Body;
        const std::string notAnObject = "Server-Exception: The parameter text is not a JSON object";
        std::vector<TCase> cases;
        // Two texts that break off before their closing braces and one with single quotes, which
        // JSON does not allow.
        for (const std::string broken : {"{\"report\":", "{\"command\":{\"commandtype\":1", "{'a':1}"}) {
            const std::string invalid = "Server-Exception: Not a valid JSON-Object: " + Quoted(broken);
            cases.push_back({"report " + broken, Get("/report/" + Block(broken)), 400, ErrorEnvelope(400, invalid)});
            cases.push_back({"command " + broken, Get("/command/" + Block(broken)), 400, ErrorEnvelope(400, invalid)});
            // The login route answers unparsable text with 409 and its own message, while valid
            // JSON that is no object gets the same 400 as the other two routes.
            cases.push_back(
                {"login " + broken, Get("/login/" + Block(broken)), 409, ErrorEnvelope(409, HLLoginTextGetTokenError)});
            cases.push_back({"list " + broken, Get("/client/*/" + Block(broken)), 400,
                             ErrorEnvelope(400, "The parameter block cannot be decoded")});
        }
        for (const std::string other : {"[1,2]", "\"text\"", "42", "true"}) {
            cases.push_back({"report " + other, Get("/report/" + Block(other)), 400, ErrorEnvelope(400, notAnObject)});
            cases.push_back(
                {"command " + other, Get("/command/" + Block(other)), 400, ErrorEnvelope(400, notAnObject)});
            cases.push_back({"login " + other, Get("/login/" + Block(other)), 400, ErrorEnvelope(400, notAnObject)});
            // Valid JSON that is no object does not make the list fail: the answer equals the list
            // without a block.
            cases.push_back({"list " + other, Get("/client/*/" + Block(other)), 200, list});
        }
        // Members of the wrong kind.
        const auto member = [](const char* name) {
            return "Server-Exception: The member \\\"" + std::string(name) + "\\\" is not a JSON object";
        };
        cases.push_back(
            {"report member", Get("/report/" + Block("{\"report\":[1]}")), 400, ErrorEnvelope(400, member("report"))});
        cases.push_back({"command member", Get("/command/" + Block("{\"command\":\"x\"}")), 400,
                         ErrorEnvelope(400, member("command"))});
        cases.push_back(
            {"login member", Get("/login/" + Block("{\"login\":7}")), 400, ErrorEnvelope(400, member("login"))});
        // The block itself is a valid object here, so the answer is the 409 for an unknown
        // command, not the 400 for a wrong kind.
        cases.push_back({"command without its member", Get("/command/" + Block("{\"x\":1}")), 409,
                         ErrorEnvelope(409, "Unknown command: " + Quoted("{\"x\":1}"))});
        Check(cases);
    }
}

TEST_P(RestServerBadInput, RefusesInvalidIdentifiers) {
    StartWith(0);
    std::vector<TCase> cases;
    for (const std::string id : {"xyz", "12", "{not-a-guid}", "0000000000000000000000000000009",
                                 "000000000000000000000000000000900", "' or 1=1 --", "*;drop table clients"}) {
        for (const char* method : {"GET", "POST", "DELETE"}) {
            // Escaped so that spaces, quotes and the semicolon arrive as part of the identifier.
            // The last one starts with the list's "*" and must still not be taken for a list.
            TCall call = Req(method, "/client/" + URLEscape(id), "admin", kPassword);
            // Gives the POST a field to store: if the identifier were accepted by mistake, there
            // would be something to write.
            if (std::string(method) == "POST") call.Body = "clientname=Overwritten";
            cases.push_back({std::string(method) + " " + id, call, 404, ErrorEnvelope(404, "Invalid ObjectID")});
        }
    }
    Check(cases);
}

// A write whose body is no form is refused: it would store an empty record (a new one) or change nothing.
TEST_P(RestServerBadInput, RefusesAWriteWhoseBodyIsNoForm) {
    StartWith(0);
    const std::string refusal =
        ErrorEnvelope(400, "The body is not a form: send the fields as application/x-www-form-urlencoded");
    std::vector<TCase> cases;
    // The text/plain body has the shape of a form and is refused all the same, so the declared
    // type decides.
    for (const char* method : {"PUT", "POST"})
        for (const auto& [type, body] :
             {std::pair<std::string, std::string>{"application/json", R"({"clientname":"J"})"},
              {"text/plain", "clientname=Overwritten"},
              {"multipart/form-data; boundary=x", "--x\r\n\r\nclientname=J\r\n--x--"}}) {
            // PUT aims at a key other than the seeded one, where a wrongly stored record would
            // raise the row count; POST aims at the seeded client, where it would show in the
            // record.
            const std::string id = std::string(method) == "PUT" ? Id(77) : kSeeded;
            cases.push_back({std::string(method) + " " + type,
                             Req(method, "/client/" + id, "admin", kPassword, {"Content-Type: " + type}, body), 400,
                             refusal});
        }
    Check(cases);
}

TEST_P(RestServerBadInput, RefusesListFiltersThatCarrySQL) {
    for (const int encoding : {0, 2}) {
        SCOPED_TRACE("encoding " + std::to_string(encoding));
        StartWith(encoding);
        std::vector<TCase> cases;
        // A second statement, a comment that cuts off the rest, a subquery on another table, and a
        // quote that closes a string early.
        for (const std::string filter : {"1=1; drop table clients", "clientname = '' or 1=1 --",
                                         "clientname in (select shortcut from users)", "x' or 'a'='a"}) {
            // The pattern ends after the common beginning of the message, so the text that follows
            // may differ from filter to filter.
            cases.push_back({filter, Get("/client/*/" + FilterBlock(filter)), 400,
                             "^\\{\"errorcode\":400,\"errortext\":\"Server-Exception: List filter refused"});
        }
        Check(cases);
        // Asked by SQL, independent of the server's answers: the table still exists and the row
        // has its name.
        EXPECT_EQ(Count("select count(*) from clients where clientname = 'Seeded GmbH'"), 1);
    }
}

// An upload the route cannot read is refused with what it lacks and stores no document; the same file with its
// parameters is stored.
TEST_P(RestServerBadInput, RefusesAnUploadWithoutItsParameters) {
    StartWith(0);
    const auto upload = [](const std::string& path, const std::vector<std::string>& headers, const std::string& body) {
        std::vector<std::string> all = headers;
        all.push_back("Content-Type: application/octet-stream");
        return Req("PUT", path, "admin", kPassword, all, body);
    };
    const std::string params = "{\"params\":{\"filename\":\"f.txt\",\"client_nr\":\"" + kSeeded + "\"}}";
    const std::string noBlock = ErrorEnvelope(400, "UploadReport: parameter block missing or not a JSON object");
    const std::string noParams = ErrorEnvelope(400, "UploadReport: params missing or not a JSON object");
    // Documents are not part of the baseline that Check compares, so this test counts them itself.
    const int documents = Count("select count(*) from documents");
    Check({
        {"a block without params", upload("/upload/*/" + Block("{\"filename\":\"f.txt\"}"), {}, "Inhalt"), 400,
         noParams},
        {"params that are no object", upload("/upload/*/" + Block("{\"params\":[\"f.txt\"]}"), {}, "Inhalt"), 400,
         noParams},
        {"a block that is no object", upload("/upload/*/" + Block("[\"f.txt\"]"), {}, "Inhalt"), 400, noBlock},
        {"a named file without a block", upload("/client/" + kSeeded, {"filename: f.txt"}, "Inhalt"), 400, noBlock},
        {"a file without content", upload("/upload/*/" + Block(params), {}, ""), 400,
         ErrorEnvelope(400, "UploadReport: file content missing")},
    });
    EXPECT_EQ(Count("select count(*) from documents"), documents);
    // The counterpart to the refusals: the block that failed with an empty body succeeds with
    // content. Check fits here too, as the stored document touches neither the counted tables nor
    // the client's record.
    Check({{"the file with its parameters", upload("/upload/*/" + Block(params), {}, "Inhalt"), 200,
            OkEnvelope("UploadReport Ok")}});
    EXPECT_EQ(Count("select count(*) from documents"), documents + 1);
}

TEST_P(RestServerBadInput, RefusesABodyOverTheLimit) {
    StartWith(0);
    // The raw request needs the port the server is bound to, since it does not go through Call.
    const std::uint16_t port = fServer->BoundBindings().at(0).Port;
    // The declared length is over the transport's limit: the answer comes before any of the body is sent.
    const std::string request = "PUT /client/" + kSeeded + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic " +
                                HLBase64Encode("admin:" + kPassword) +
                                "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                std::to_string(200ull * 1024u * 1024u) + "\r\n\r\nclientname=Overwritten";
    // The header declares 209715200 bytes but 22 follow. A server that waited for the rest would
    // send nothing, and the exchange would end at the receive timeout with an empty answer.
    const std::string answer = RawExchange(port, request);
    // rfind from position 0 tests for a prefix, so the reason phrase after 413 is left open.
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer;
    fServer->ProcessNotifications();
    ExpectUnchanged("body over the limit");
}

} // namespace hl::restbadinput
