// labels: unit
// The REST reply envelope: the writers' statuses and member order, reading it back, and the client's failures.
#include "rest/server/HLRESTResponse.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace hl {
namespace {

TEST(RESTResponse, WritersGiveTheStatusAndTheEnvelope) {
    struct Case {
        const char* name;
        // Chooses the writer and with it the pair of members that is filled. An error sets
        // errorcode and errortext and leaves statuscode 0 and statustext empty; a success does the
        // reverse.
        bool error;
        int status;
        std::string text, returned;
        std::string json;
    };
    const std::vector<Case> cases = {
        {"delete", false, 200, "Delete Ok", "",
         R"({"errorcode":0,"errortext":"","statuscode":200,"statustext":"Delete Ok","return":""})"},
        {"create", false, 201, "Create Ok", "{0D1E2F30-0000-4000-8000-000000000001}",
         R"({"errorcode":0,"errortext":"","statuscode":201,"statustext":"Create Ok",)"
         R"("return":"{0D1E2F30-0000-4000-8000-000000000001}"})"},
        {"not found", true, 404, "ObjectID not found", "",
         R"({"errorcode":404,"errortext":"ObjectID not found","statuscode":0,"statustext":"","return":""})"},
        {"text outside ASCII and quotes", true, 400, "Spalte \"größe\" fehlt", "",
         R"({"errorcode":400,"errortext":"Spalte \"gr\u00f6\u00dfe\" fehlt","statuscode":0,"statustext":"","return":""})"},
    };
    for (const Case& c : cases) {
        THLRESTReply reply;
        // The reply starts with a wrong status and an old text, so a writer that fails to replace
        // either of them is noticed.
        reply.ResponseNo = 500;
        reply.ContentText = "vorher";
        if (c.error)
            SetRestError(reply, c.status, c.text);
        else
            SetRestResponse(reply, c.status, c.text, c.returned);
        EXPECT_EQ(reply.ResponseNo, c.status) << c.name;
        EXPECT_EQ(reply.ContentText, c.json) << c.name;

        THLAPIRESTResponse back;
        // Reading the written text back must undo the escapes and give the original text. If it
        // cannot be read, the comparisons below have nothing to work on, so the test stops.
        ASSERT_TRUE(RestResponseFromJSON(reply.ContentText, back)) << c.name;
        EXPECT_EQ(back.errorcode, c.error ? c.status : 0) << c.name;
        EXPECT_EQ(back.errortext, c.error ? c.text : "") << c.name;
        EXPECT_EQ(back.statuscode, c.error ? 0 : c.status) << c.name;
        EXPECT_EQ(back.statustext, c.error ? "" : c.text) << c.name;
        EXPECT_EQ(back.return_, c.returned) << c.name;
    }
    THLRESTReply reply;
    SetRestJSONContent(reply, "[]");
    EXPECT_EQ(reply.ContentType, "application/json");
    EXPECT_EQ(reply.ContentText, "[]");
}

// One response object goes through both kinds of failure, so each call has to replace what the one
// before it left.
TEST(RESTResponse, TheClientsViewOfFailures) {
    THLAPIRESTResponse r;
    // A leftover from an earlier reply, which the HTTP error must clear.
    r.statustext = "alt";
    const std::string body = RestErrorJSON(404, "ObjectID not found");
    RestResponseFromHTTPError(404, body, r);
    EXPECT_EQ(r.errorcode, 404);
    EXPECT_EQ(r.errortext, body) << "the whole envelope text the server sent";
    EXPECT_EQ(r.statustext, "");
    RestResponseFromException(std::runtime_error("Connection refused"), r);
    // An exception brings no HTTP status, so the code is a fixed 5, and the 404 from before must
    // be gone.
    EXPECT_EQ(r.errorcode, 5);
    EXPECT_EQ(r.errortext, "Connection refused");

    THLAPIRESTResponse kept;
    // This value has to survive both reads below: the first text is no JSON and the second does
    // not name the member.
    kept.statustext = "bleibt";
    EXPECT_FALSE(RestResponseFromJSON("kein JSON", kept));
    // A member of the wrong kind does not make the read fail: "x" is passed over, errorcode keeps
    // its 0, and statuscode is still taken from the same text.
    EXPECT_TRUE(RestResponseFromJSON(R"({"errorcode":"x","statuscode":7})", kept));
    EXPECT_EQ(kept.errorcode, 0) << "a member of another kind leaves the field";
    EXPECT_EQ(kept.statuscode, 7);
    EXPECT_EQ(kept.statustext, "bleibt") << "a missing member leaves the field";
}

} // namespace
} // namespace hl
