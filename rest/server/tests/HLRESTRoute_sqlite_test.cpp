// labels: sqlite
// The router between the decoded request and the handlers: which handler a path reaches, the refusals of unknown
// objects and bad identifiers, and every failure of a handler answered as the 400 "Server-Exception: " envelope.
// Requests start from the path as the server decodes it.
#include "rest/server/HLRESTRoute.h"

#include "core/HLJSONParse.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLLoginTokens.h"
#include "rest/server/tests/HLRESTHandlerTestScope.h"

#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hl {
namespace {

using test::patchlevel::Id;

using test::ErrorEnvelope;

// Sends requests through the router as the server would and checks the answers. Each path is
// decoded into a request, routed with a login token table and a handler context, and judged by the
// reply and by the result, whose Failed flag and Message tell a handler's failure from an ordinary
// refusal. Setup commits two clients, Alpha and Beta, which the tests read back. The handler scope
// has to exist before a request is routed through the Route helper; the unreachable-database test
// builds its own context instead.
class RESTRoute : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A fatal failure or a skip inside the called setup only leaves that function, so it is
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        test::RegisterRESTObjectsOnce();
        fHandlers = std::make_unique<test::RESTHandlerScope>(fParams, 0);
        test::TDataBuilder(C()).Client().Key(Id(1)).Name("Alpha").Number(1).Insert();
        test::TDataBuilder(C()).Client().Key(Id(2)).Name("Beta").Number(2).Insert();
        // The clients are inserted on the fixture's connection; a request running on another
        // connection would not see them before this commit.
        Commit();
    }
    void TearDown() override {
        // Released before the base fixture, whose parameters it was built from. After an early
        // return from SetUp the pointer is still null and the reset does nothing.
        fHandlers.reset();
        PatchlevelDatabase::TearDown();
    }

    static THLDBParams Param(const char* name, const std::string& value) {
        THLDBParams p;
        p.Add(name, Variant(value));
        return p;
    }

    // Runs one request from path text to reply. Method, address and the authenticated flag are set
    // by hand, and the decoder gets the same request to fill from the path. A caller that needs
    // Failed or Message passes result; the others leave it null.
    THLRESTReply Route(THLRESTMethod method, const std::string& path, THLRESTRouteResult* result = nullptr) {
        THLRESTRequest request;
        request.Method = method;
        request.ClientAddress = "192.0.2.1";
        request.Authenticated = true;
        HLRESTDecodePath(path, request, HLRESTEncoding());
        THLRESTReply reply;
        const THLRESTRouteResult r = HLRESTRoute(request, reply, fTokens, *fHandlers->NewContext());
        if (result) *result = r;
        return reply;
    }

    THLLoginTokenTable fTokens;
    std::unique_ptr<test::RESTHandlerScope> fHandlers;
};

TEST_P(RESTRoute, RefusalsOfTheRouter) {
    const std::string guid = Id(1);
    struct Case {
        THLRESTMethod Method;
        std::string Path;
        int Status;
        std::string Envelope;
    };
    // The order of the checks shows in the "foo" rows: for GET, POST and DELETE a malformed
    // identifier is refused before the object name is looked at, so "foo/xyz" gives 404, while
    // "foo/" with a well-formed key gives 400 for the unknown object. PUT skips the identifier
    // check and gets the 400 at once. Object names are case-sensitive: "Client" is refused where
    // "client" is served.
    const Case cases[] = {
        {THLRESTMethod::Get, "favicon.ico", 400, ErrorEnvelope(400, "Object \"favicon.ico\" not supported")},
        {THLRESTMethod::Get, "Client/*", 400, ErrorEnvelope(400, "Object \"Client\" not supported")},
        {THLRESTMethod::Get, "client/xyz", 404, ErrorEnvelope(404, "Invalid ObjectID")},
        {THLRESTMethod::Post, "client/xyz", 404, ErrorEnvelope(404, "Invalid ObjectID")},
        {THLRESTMethod::Delete, "client/{1234}", 404, ErrorEnvelope(404, "Invalid ObjectID")},
        {THLRESTMethod::Get, "foo/xyz", 404, ErrorEnvelope(404, "Invalid ObjectID")},
        {THLRESTMethod::Post, "foo/xyz", 404, ErrorEnvelope(404, "Invalid ObjectID")},
        {THLRESTMethod::Delete, "foo/12", 404, ErrorEnvelope(404, "Invalid ObjectID")},
        {THLRESTMethod::Put, "foo/xyz", 400, ErrorEnvelope(400, "Object \"foo\" not supported")},
        {THLRESTMethod::Get, "foo/" + Id(1), 400, ErrorEnvelope(400, "Object \"foo\" not supported")},
        {THLRESTMethod::Get, "client/" + Id(99), 404, ErrorEnvelope(404, "ObjectID not found")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        THLRESTRouteResult result;
        const THLRESTReply reply = Route(c.Method, c.Path, &result);
        // A refusal is a regular answer of the router; Failed is kept for handlers that fail.
        EXPECT_FALSE(result.Failed);
        EXPECT_EQ(reply.ResponseNo, c.Status);
        EXPECT_EQ(reply.ContentText, c.Envelope);
    }
    // PUT is not refused for its identifier: it reaches the handler.
    const THLRESTReply put = Route(THLRESTMethod::Put, "client/xyz");
    EXPECT_EQ(put.ContentText.find("Invalid ObjectID"), std::string::npos) << put.ContentText;
}

TEST_P(RESTRoute, PathsReachTheirHandlers) {
    // The object route with an identifier in its short form and a list filter in the parameter block.
    const std::string shortId = Id(2).substr(1, 36);
    // The short form leaves out the key's first character and takes the next 36, the length of a
    // GUID without braces.
    THLRESTReply read = Route(THLRESTMethod::Get, "client/" + shortId);
    EXPECT_EQ(read.ResponseNo, 200);
    EXPECT_NE(read.ContentText.find("\"clientname\":\"Beta\""), std::string::npos) << read.ContentText;

    THLRESTReply list = Route(THLRESTMethod::Get, "client/*/{\"sqlfilter\":\"clientname like 'A%'\"}");
    boost::json::value rows;
    ASSERT_TRUE(HLParseJSON(list.ContentText, rows)) << list.ContentText;
    ASSERT_TRUE(rows.is_array());
    // Two clients are stored and only Alpha matches 'A%', so a single row proves that the filter
    // was applied.
    ASSERT_EQ(rows.as_array().size(), 1u);
    EXPECT_EQ(rows.as_array()[0].as_object().at("clientname").as_string(), "Alpha");

    // The four handler routes, whatever identifier the path holds.
    THLRESTReply system = Route(THLRESTMethod::Get, "system/" + Id(5));
    EXPECT_EQ(system.ResponseNo, 200);
    EXPECT_NE(system.ContentText.find("\"RESTAPILevel\":12"), std::string::npos);
    THLRESTReply login = Route(THLRESTMethod::Get, "login/" + Id(5) + "/{}");
    // The error text comes from the login handler itself, which shows that the path arrived there
    // and was not refused for its key.
    EXPECT_EQ(login.ContentText, ErrorEnvelope(409, "Login: GetToken error"));
    THLRESTReply command = Route(THLRESTMethod::Get, "command/{\"x\":1}");
    // With no identifier segment, the text after "command/" is itself the parameter block, and the
    // handler echoes it whole.
    EXPECT_EQ(command.ContentText, ErrorEnvelope(409, "Unknown command: {\"x\":1}"));
    THLRESTReply report = Route(THLRESTMethod::Get, "report/{\"sqlselect\":\"select clientname from clients order by "
                                                    "clientname\"}");
    EXPECT_EQ(report.ResponseNo, 200);
    EXPECT_NE(report.ContentText.find("Beta"), std::string::npos) << report.ContentText;
}

TEST_P(RESTRoute, FailuresOfHandlersBecomeTheExceptionAnswer) {
    struct Case {
        std::string Path;
        std::string MessageStart;
    };
    const Case cases[] = {
        {"client/*/{\"sqlfilter\":\"clientname = 'A'; delete from clients\"}", ""},
        {"client/*/{\"sqlfilter\":\"clientname in (select clientname from clients)\"}", ""},
        {"client/*/{\"sqlfilter\":\"nosuchcolumn = 1\"}", ""},
        {"report/*/not json", "Not a valid JSON-Object: not json"},
        {"command/*/[1,2]", ""},
        {"login/*/{\"login\":7}", ""},
    };
    // Counted before the loop because the first filter carries a delete statement; had it run, the
    // count at the end would be lower.
    const int clients = Count("select count(*) from clients", {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        THLRESTRouteResult result;
        const THLRESTReply reply = Route(THLRESTMethod::Get, c.Path, &result);
        ASSERT_TRUE(result.Failed);
        EXPECT_FALSE(result.Message.empty());
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. An empty MessageStart matches any message, and for those rows the check above that
        // the message is not empty still counts.
        EXPECT_EQ(result.Message.rfind(c.MessageStart, 0), 0u) << result.Message;
        EXPECT_EQ(reply.ResponseNo, 400);
        EXPECT_EQ(reply.ContentText, ErrorEnvelope(400, "Server-Exception: " + result.Message));
    }
    EXPECT_EQ(Count("select count(*) from clients", {}), clients) << "no refused filter ran";
}

// A database that cannot be reached is not named to the client (its address stays in the message for the log).
TEST_P(RESTRoute, ADatabaseThatCannotBeReachedIsNotNamed) {
    struct Case {
        const char* Name;
        std::string Params;
        std::string Named;
    };
    // SQLite creates a missing file but not a missing directory, so a path below "missing" cannot
    // be opened. Its empty Named is found in any message, which leaves the reply as the real check
    // for that row.
    const Case cases[] = {
        {"PostgreSQL", HLDBParamsPostgreSQL("127.0.0.1", "HL", "u", "pw", 1, "T", true) + "LoginTimeout=2\r\n",
         "127.0.0.1"},
        {"SQLite", "DriverID=SQLite\r\nDatabase=" + (*fDir / "missing/x.sqlite") + "\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        THLRESTRequest request;
        request.Method = THLRESTMethod::Get;
        request.Authenticated = true;
        HLRESTDecodePath("client/*", request, HLRESTEncoding());
        // The context is built from the case's own connection parameters, since the Route helper
        // would use the fixture's working database.
        THLRequestContext context(HLContextUser(nullptr), c.Params, HLRESTEncoding());
        THLRESTReply reply;
        const THLRESTRouteResult result = HLRESTRoute(request, reply, fTokens, context);
        ASSERT_TRUE(result.Failed);
        EXPECT_NE(result.Message.find(c.Named), std::string::npos) << result.Message;
        EXPECT_EQ(reply.ResponseNo, 400);
        // Unlike the other failures, the reply does not repeat result.Message but carries a fixed
        // text, the same for both kinds of database.
        EXPECT_EQ(reply.ContentText, ErrorEnvelope(400, "Server-Exception: The database cannot be reached"));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RESTRoute, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             // The kind's name becomes part of the test name, where GoogleTest
                             // accepts only letters, digits and underscores.
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace
} // namespace hl
