// labels: unit
// The request path as the handlers receive it: object, identifier, parameter block and list filter, under each
// parameter encoding; and the method names.
#include "model/HLObjectMapping.h"
#include "rest/server/HLRESTRequest.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

// The encoding is a setting shared by the tests, so a change must not outlive the test that made
// it. Restoring it in the destructor also covers a test that a failed ASSERT leaves early.
class RESTEncodingScope {
public:
    // The initializer reads the old value before the body sets the new one. Reading it in the body
    // after the call would save the new value and restore nothing.
    explicit RESTEncodingScope(int encoding) : fSaved(HLRESTEncoding()) { HLSetRESTEncoding(encoding); }
    ~RESTEncodingScope() { HLSetRESTEncoding(fSaved); }

private:
    int fSaved;
};

// The form expected for an identifier however it was sent: the rows leave out braces or dashes or
// use lower case, and all of them must arrive like this.
const std::string kGuid = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";

TEST(HLRESTDecodePath, SplitsObjectIdentifierAndBlock) {
    RESTEncodingScope plain(0);
    struct Case {
        const char* path;
        const char* object;
        std::string id;
        const char* params;
        const char* filter;
    };
    // Without a second part the identifier is "*". A second part that is no GUID serves as
    // identifier and block at once, so "client/xyz" gives "xyz" for both, while a GUID leaves the
    // block empty. The slash in 'A/B' does not split the block. The filter comes from the member
    // sqlfilter if that is a text: the number 7 gives none.
    const Case cases[] = {
        {"", "", "*", "", ""},
        {"client", "client", "*", "", ""},
        {"client/", "client", "*", "", ""},
        {"client/*", "client", "*", "*", ""}, // "*" is no GUID: it is also taken as the block
        {"client/{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", "client", kGuid, "", ""},
        {"client/0A1B2C3D4E5F60718293A4B5C6D7E8F9", "client", kGuid, "", ""},
        {"client/0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9", "client", kGuid, "", ""},
        // Identifiers come in the system's own form whatever the letter case sent.
        {"client/0a1b2c3d4e5f60718293a4b5c6d7e8f9", "client", kGuid, "", ""},
        {"client/{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}", "client", kGuid, "", ""},
        {"client/xyz", "client", "xyz", "xyz", ""},
        {"client/*/{\"sqlfilter\":\"clientname = 'A/B'\"}", "client", "*", "{\"sqlfilter\":\"clientname = 'A/B'\"}",
         "clientname = 'A/B'"},
        {"report/{\"sqlselect\":\"select 1\"}", "report", "{\"sqlselect\":\"select 1\"}",
         "{\"sqlselect\":\"select 1\"}", ""},
        {"client/*/{\"sqlfilter\":7}", "client", "*", "{\"sqlfilter\":7}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        THLRESTRequest r;
        HLRESTDecodePath(c.path, r, HLRESTEncoding());
        EXPECT_EQ(r.Object, c.object);
        EXPECT_EQ(r.ID, c.id);
        EXPECT_EQ(r.Params, c.params);
        EXPECT_EQ(r.Filter, c.filter);
    }
}

TEST(HLRESTDecodePath, DecodesTheBlockWithTheConfiguredEncoding) {
    const std::string json = "{\"sqlfilter\":\"name like '%\xC3\xA4%'\"}";
    for (int encoding : {1, 2}) {
        SCOPED_TRACE(encoding);
        // Lives for one pass of the loop, so the earlier encoding is back before the next one is
        // set.
        RESTEncodingScope scope(encoding);
        const std::string block = EncodeRESTParameters(json, HLRESTEncoding());
        THLRESTRequest inThird, inSecond;
        HLRESTDecodePath("client/*/" + block, inThird, HLRESTEncoding());
        EXPECT_EQ(inThird.Params, json);
        EXPECT_EQ(inThird.Filter, "name like '%\xC3\xA4%'");
        // In the next call the block stands directly after the object, where this test covers just
        // a block without a slash. A slash would change what is being tested, so the test stops
        // instead.
        ASSERT_EQ(block.find('/'), std::string::npos);
        HLRESTDecodePath("report/" + block, inSecond, HLRESTEncoding());
        EXPECT_EQ(inSecond.Params, json);
    }
    // Standard Base64 holds "/": the whole rest of the path is the block.
    RESTEncodingScope base64(2);
    // Three bytes of 0xFF are 24 set bits, four groups of value 63, and standard Base64 writes 63
    // as "/". The block therefore begins with "////".
    const std::string withSlash = HLBase64Encode("\xFF\xFF\xFF{}");
    // Without a slash in the block the check below would pass without testing anything.
    ASSERT_NE(withSlash.find('/'), std::string::npos);
    THLRESTRequest r;
    HLRESTDecodePath("client/*/" + withSlash, r, HLRESTEncoding());
    EXPECT_EQ(r.Params, "\xFF\xFF\xFF{}");
}

// A block that decodes but is no JSON text would read as no filter; it does not decode. So does a lone surrogate.
TEST(HLRESTDecodePath, ABlockThatIsNoJSONDoesNotDecode) {
    struct Case {
        const char* Block;
        bool Undecodable;
    };
    const Case cases[] = {
        {R"({"sqlfilter":"clientname = 'zzz'"})", false},
        {R"([1,2])", false},
        {R"({"sqlfilter":"clientname = 'zzz\ud800'"})", true},
        {R"({"sqlfilter":"clientid = 999","x":"\ud800"})", true},
        {R"({"sqlfilter":"clientid = 999")", true},
        {"!!{not encoded}!!", true},
    };
    for (int encoding : {0, 1, 2}) {
        RESTEncodingScope scope(encoding);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(encoding) + " " + c.Block);
            THLRESTRequest r;
            // The block is encoded correctly each time and decoded with the same encoding, so a
            // refusal comes from its content and not from a mismatch of encodings.
            HLRESTDecodePath("client/*/" + EncodeRESTParameters(c.Block, encoding), r, encoding);
            EXPECT_EQ(r.BlockUndecodable, c.Undecodable);
        }
    }
}

// The loop leaves out Unknown, which has a name to print but stands for names that are not
// recognised. Names are matched in their exact letter case, so "get" is not Get.
TEST(HLRESTMethod, NamesRoundTrip) {
    for (THLRESTMethod m : {THLRESTMethod::Head, THLRESTMethod::Get, THLRESTMethod::Post, THLRESTMethod::Delete,
                            THLRESTMethod::Put, THLRESTMethod::Trace, THLRESTMethod::Options})
        EXPECT_EQ(HLRESTMethodFromName(HLRESTMethodName(m)), m);
    // The name is a C string, so its characters have to be compared; EXPECT_EQ would compare the
    // pointers.
    EXPECT_STREQ(HLRESTMethodName(THLRESTMethod::Unknown), "UNKNOWN");
    EXPECT_EQ(HLRESTMethodFromName("get"), THLRESTMethod::Unknown);
    EXPECT_EQ(HLRESTMethodFromName("PATCH"), THLRESTMethod::Unknown);
}

} // namespace
} // namespace hl
