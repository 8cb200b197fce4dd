// labels: sqlite
// The generic object handler on a database of the full schema: lists with and without filter, reads, creates by
// PUT and by POST of an unknown identifier, updates, deletes, the key of the path against a key among the fields,
// and the answers of the routes that do not store or do not list. Every request runs on the handler's own
// connection, made from the connection parameters of the fixture's database.
#include "rest/server/HLRESTServerSide.h"

#include "core/HLException.h"
#include "core/HLJSONParse.h"
#include "core/qdFuncsGUID.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectDB.h"
#include "model/HLObjectMapping.h"
#include "rest/server/tests/HLRESTHandlerTestScope.h"

#include "model/tests/HLObjectsPairTestHelpers.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hl {
namespace {

using test::pairs::StoredJSON;
using test::patchlevel::Id;

// SetUp stores a row for each of these three keys, because the route cases use them as project_nr
// and user_nr. Their numbers 1 to 3 stay clear of the route bases, the lowest of which is 100.
const std::string kProject = Id(1);
const std::string kUser = Id(2);
const std::string kOtherUser = Id(3);

// A field as text: texts as they are, ordinals as their number, date-times and other floating values as their
// JSON number.
std::string ValueOf(const THLObject& o, std::string_view name) {
    // Expected values in the cases must be written in this text form. A boolean counts as an
    // ordinal, so "active" sent as "false" is expected as "0" and "hasvat" sent as "TRUE" as "1".
    // Whatever is neither text nor ordinal falls through to FloatOf and gets a decimal point, as
    // in "2.5".
    const THLFieldDef& f = test::pairs::FieldOf(o, name);
    if (f.Kind == THLFieldKind::Text) return f.TextOf(o.DataFields());
    if (f.IsOrdinal()) return std::to_string(f.OrdinalOf(o.DataFields()));
    return HLJSONNumber(f.FloatOf(o.DataFields()));
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes beyond ASCII. The text is passed by value, so the caller's string
// stays as it was.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The answers are compared as whole strings, so the order of the members and the lack of blanks
// matter here. The text goes in unescaped: a caller whose message holds quotes must pass them
// already escaped for JSON.
std::string ErrorEnvelope(int status, const std::string& text) {
    return "{\"errorcode\":" + std::to_string(status) + ",\"errortext\":\"" + text +
           "\",\"statuscode\":0,\"statustext\":\"\",\"return\":\"\"}";
}

// The counterpart of ErrorEnvelope: errorcode stays 0 and the status moves to statuscode.
// Creations pass the key of the new record as the value, while the expected answers to updates and
// deletes leave "return" empty.
std::string SuccessEnvelope(int status, const std::string& text, const std::string& value = std::string()) {
    return "{\"errorcode\":0,\"errortext\":\"\",\"statuscode\":" + std::to_string(status) + ",\"statustext\":\"" +
           text + "\",\"return\":\"" + value + "\"}";
}

// A field sent with a request and the value it has in the stored record; an empty Sent marks a value the write
// derives itself.
struct TSent {
    // Sent and Stored differ where the server converts, as with "45000,375" becoming "45000.375".
    // An entry with an empty Sent is left out of the request by Fields but still checked by
    // ExpectStored.
    std::string Name, Sent, Stored;
};

// One case describes one route. Route serves both as the object name of a request and as the name
// given to HLCreateObject, while Table and Key go into the SQL that checks the rows directly.
struct TRouteCase {
    std::string Route, Table, Key;
    // The tests use fixed offsets: 1 to 3 for the rows of SeedCase, 10 and 20 for named creates,
    // 30 to 32 for creates that must be refused and 99 for a row that never exists. The bases lie
    // 100 apart, so a new case needs a hundred of its own.
    int Base; // the route's rows are Id(Base + n)
    // The field that tells the seeded rows apart, and its values in the first and in the second row.
    std::string NameField, Alpha, Beta;
    THLHTTPParams Seed;        // what every seeded row holds besides its name field
    std::vector<TSent> Create; // a complete new record
    std::vector<TSent> Change; // a change of an existing record (a lastchange among them)
};

std::vector<TRouteCase> RouteCases() {
    return {
        {"client",
         "clients",
         "client_nr",
         100,
         "clientname",
         "Alpha",
         "Beta",
         {{"vatid", "SEED"}, {"info", "vorher"}},
         {{"clientname", "Müller & Söhne", "Müller & Söhne"},
          {"vatid", "DE123", "DE123"},
          {"info", "Zeile 1", "Zeile 1"},
          {"active", "false", "0"},
          {"hasvat", "TRUE", "1"},
          {"securitylevel", "abc", "0"},
          {"relationstatedate", "2,5", "2.5"},
          {"clientid", "42", "42"}},
         {{"info", "geändert", "geändert"}, {"lastchange", "45123.25", "45123.25"}}},
        {"project",
         "projects",
         "project_nr",
         200,
         "projectname",
         "Alpha",
         "Beta",
         {{"description", "vorher"}},
         {{"projectname", "Neubau", "Neubau"},
          {"projectnumber", "P-17", "P-17"},
          {"description", "Rohbau", "Rohbau"},
          {"priority", "3", "3"},
          {"teamproject", "TRUE", "1"},
          {"datebegin", "45001,25", "45001.25"}},
         {{"priority", "7", "7"}, {"lastchange", "45123.25", "45123.25"}}},
        {"timestamp",
         "times",
         "times_nr",
         300,
         "comment",
         "Alpha",
         "Beta",
         {{"project_nr", kProject}, {"user_nr", kUser}, {"FromTime", "45000.375"}, {"TillTime", "45000.5"}},
         {{"project_nr", kProject, kProject},
          {"user_nr", kUser, kUser},
          {"FromTime", "45000,375", "45000.375"},
          {"TillTime", "45000.5", "45000.5"},
          {"minutesneeded", "", "180"},
          {"comment", "Planung", "Planung"},
          {"location", "Büro", "Büro"},
          {"manualentry", "TRUE", "1"}},
         {{"location", "Baustelle", "Baustelle"}, {"lastchange", "45123.25", "45123.25"}}},
        {"user",
         "users",
         "user_nr",
         400,
         "lastname",
         "Alpha",
         "Beta",
         {{"firstname", "Eva"}, {"email", "vorher@example.org"}},
         {{"firstname", "Mia", "Mia"},
          {"lastname", "Meier", "Meier"},
          {"loginname", "mm", "mm"},
          {"email", "mia@example.org", "mia@example.org"},
          {"persnr", "17", "17"},
          {"costcenter", "KST1", "KST1"},
          {"active", "false", "0"},
          {"changepwonlogin", "TRUE", "1"},
          {"lastlogin", "2,5", "2.5"}},
         {{"email", "neu@example.org", "neu@example.org"}, {"lastchange", "45123.25", "45123.25"}}},
        {"userproject",
         "userprojects",
         "userproject_nr",
         500,
         "user_nr",
         kUser,
         kOtherUser,
         {{"project_nr", kProject}, {"MinutesNeeded", "5"}},
         {{"project_nr", kProject, kProject},
          {"user_nr", kOtherUser, kOtherUser},
          {"MinutesNeeded", "30", "30"},
          {"Progress", "abc", "0"},
          {"TimeActivated", "2,5", "2.5"}},
         {{"MinutesNeeded", "45", "45"}, {"lastchange", "45123.25", "45123.25"}}},
        {"worktimestamp",
         "worktimestamps",
         "worktimestamp_nr",
         600,
         "comment",
         "Alpha",
         "Beta",
         {{"user_nr", kUser}, {"stamptime", "45000.5"}},
         {{"user_nr", kUser, kUser},
          {"stamptime", "45000,5", "45000.5"},
          {"stamptype", "1", "1"},
          {"comment", "Kommen", "Kommen"},
          {"ismanualentry", "TRUE", "1"},
          {"workplace_nr", Id(9), Id(9)}},
         {{"stampdevice", "2", "2"}, {"lastchange", "45123.25", "45123.25"}}},
    };
}

// Skipping entries with an empty Sent means the field is missing from the request, which is not
// the same as sending it empty. Only so can a case expect a value that the write works out itself,
// such as minutesneeded.
THLHTTPParams Fields(const std::vector<TSent>& sent) {
    THLHTTPParams fields;
    for (const TSent& s : sent)
        if (!s.Sent.empty()) fields[s.Name] = s.Sent;
    return fields;
}

// Seeds and checks go through the fixture's connection, requests through a context of the handler
// scope. An expectation therefore sees what a request really left in the database, not the state
// of an object the handler still holds.
class ObjectRoutes : public test::pairs::PairDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure in the called setup only returns from that function, so it has
        // to be asked for here. Without this check the seeds would run on a database that may not
        // be there.
        if (IsSkipped() || HasFatalFailure()) return;
        test::RegisterRESTObjectsOnce();
        // The second argument is the REST parameter encoding. The ordinary tests run with 0; the
        // key test opens further scopes with 1 and 2.
        fHandlers = std::make_unique<test::RESTHandlerScope>(fParams, 0);
        // The user must be set before the first Seed, since seeds and deletions are written in the
        // name of fMe.
        fMe.UserNr = kUser;
        Seed("project", kProject, {{"projectname", "Hauptprojekt"}});
        Seed("user", kUser, {{"lastname", "Ich"}});
        Seed("user", kOtherUser, {{"lastname", "Andere"}});
    }

    void TearDown() override {
        // The handlers were built on the parameters of the fixture's database, so they are
        // released before the base class takes that database down. If SetUp returned early the
        // pointer is still null and the reset does nothing.
        fHandlers.reset();
        test::pairs::PairDatabase::TearDown();
    }

    // A row of the route written by its twin on the fixture's connection in my name, before any request.
    void Seed(const std::string& route, const std::string& id, const THLHTTPParams& fields) {
        test::SeedRecord(C(), fMe, route, id, fields);
    }

    // Three rows of the case: Alpha (Id(Base+1)), Beta (Id(Base+2)) and a deleted Alpha (Id(Base+3)).
    void SeedCase(const TRouteCase& c) {
        // The same field set is reused for all three rows and only the name field changes. The
        // deleted row carries the Alpha name too, so a filter on Alpha that overlooked the
        // deletion would find two rows instead of one.
        THLHTTPParams fields = c.Seed;
        fields[c.NameField] = c.Alpha;
        Seed(c.Route, Id(c.Base + 1), fields);
        Seed(c.Route, Id(c.Base + 3), fields);
        fields[c.NameField] = c.Beta;
        Seed(c.Route, Id(c.Base + 2), fields);
        // The third row is deleted through the object itself under fMe's request, so it stays in
        // the table with its deletion mark. Tests read it back later to prove that refused writes
        // left it alone.
        THLUserRequest mine(fMe, *C());
        std::unique_ptr<THLObject> twin = HLCreateObject(c.Route, mine);
        ASSERT_TRUE(twin->DeleteFromDB(Id(c.Base + 3), C())) << c.Route;
    }

    THLRESTReply Request(THLRESTMethod method, const std::string& route, const std::string& id,
                         const THLHTTPParams& fields = {}, const std::string& filter = std::string()) {
        // Route, identifier and filter are handed over twice, in the request and as arguments, and
        // must agree. "*" as the identifier means that the path names no record. Each call gets a
        // new context from the handler scope, so nothing carries over from one request to the next
        // except what is in the database.
        THLRESTRequest request;
        request.Method = method;
        request.Object = route;
        request.ID = id;
        request.Filter = filter;
        request.Fields = fields;
        THLRESTReply reply;
        THLRESTServerSide::RESTProcessRequest(route, id, request, reply, filter, *fHandlers->NewContext(fMe));
        return reply;
    }

    // The record of the identifier as the fixture's connection reads it (null when there is none).
    std::unique_ptr<THLObject> Stored(const std::string& route, const std::string& id) {
        // ReadFromDB answers 0 when it has found the row. Deleted rows are found as well; the
        // tests on Base + 3 rely on this when they use the result without a null check.
        std::unique_ptr<THLObject> twin = HLCreateObject(route, C());
        if (twin->ReadFromDB(id) != 0) return nullptr;
        return twin;
    }

    // Only the fields named in the list are compared, so the record may hold others with any
    // value. The helper returns void because gtest's ASSERT macros need that.
    void ExpectStored(const TRouteCase& c, const std::string& id, const std::vector<TSent>& sent) {
        std::unique_ptr<THLObject> stored = Stored(c.Route, id);
        ASSERT_NE(stored, nullptr) << c.Route << " " << id;
        for (const TSent& s : sent) EXPECT_EQ(ValueOf(*stored, s.Name), s.Stored) << c.Route << "." << s.Name;
    }

    // The key members of the elements of a list answer.
    static std::set<std::string> Keys(const std::string& json, const std::string& key) {
        // The value starts as JSON null, so text that yields no array ends in the branch below
        // with a recorded failure and an empty set. ASSERT macros cannot be used here, as the
        // function returns a value.
        boost::json::value value;
        EXPECT_TRUE(HLParseJSON(json, value)) << json;
        std::set<std::string> keys;
        if (!value.is_array()) {
            ADD_FAILURE() << "no array: " << json;
            return keys;
        }
        // An element without the key member makes at() throw, which gtest reports as a failure of
        // the test. Duplicates collapse in the set, so the callers' counts can only be 0 or 1.
        for (const boost::json::value& item : value.as_array())
            keys.insert(std::string(item.as_object().at(key).as_string()));
        return keys;
    }

    THLUserContext fMe;
    std::unique_ptr<test::RESTHandlerScope> fHandlers;
};

// The unfiltered list is checked for single keys rather than for its exact content, because the
// tables may hold further rows: SetUp alone puts a project and two users there.
TEST_P(ObjectRoutes, ListsLiveRowsAndNarrowsThemByTheFilter) {
    for (const TRouteCase& c : RouteCases()) {
        SeedCase(c);
        const THLRESTReply all = Request(THLRESTMethod::Get, c.Route, "*");
        EXPECT_EQ(all.ResponseNo, 200) << c.Route;
        EXPECT_EQ(all.ContentType, "application/json") << c.Route;
        const std::set<std::string> keys = Keys(all.ContentText, c.Key);
        EXPECT_EQ(keys.count(Id(c.Base + 1)), 1u) << c.Route;
        EXPECT_EQ(keys.count(Id(c.Base + 2)), 1u) << c.Route;
        EXPECT_EQ(keys.count(Id(c.Base + 3)), 0u) << c.Route << ": a deleted row is listed";

        // For the client route this gives clientname = 'Alpha'. For userproject the name field is
        // a key, so the filter compares user_nr with kUser.
        const std::string filter = c.NameField + " = '" + c.Alpha + "'";
        const THLRESTReply filtered = Request(THLRESTMethod::Get, c.Route, "*", {}, filter);
        EXPECT_EQ(filtered.ResponseNo, 200) << c.Route;
        std::unique_ptr<THLObject> alpha = Stored(c.Route, Id(c.Base + 1));
        ASSERT_NE(alpha, nullptr) << c.Route;
        // The expected array holds exactly one object, built from the stored Alpha row with the
        // encoding the server uses. As the deleted row matches the filter too, this equality
        // proves the filter, the exclusion of deleted rows and the choice of fields in one step.
        EXPECT_EQ(filtered.ContentText,
                  "[" + RttiListFieldsToJSON(alpha->DataTypeInfo(), alpha->DataFields(), HLRESTEncoding()) + "]")
            << c.Route << ": only the list fields of the live matching row";
    }
}

TEST_P(ObjectRoutes, ReadsARecordAndAnswers404ForAnUnknownOne) {
    for (const TRouteCase& c : RouteCases()) {
        SeedCase(c);
        const THLRESTReply read = Request(THLRESTMethod::Get, c.Route, Id(c.Base + 2));
        EXPECT_EQ(read.ResponseNo, 200) << c.Route;
        EXPECT_EQ(read.ContentType, "application/json") << c.Route;
        std::unique_ptr<THLObject> expected = Stored(c.Route, Id(c.Base + 2));
        ASSERT_NE(expected, nullptr);
        // The answer is loaded into an object without a connection, so everything in it must come
        // from the JSON. Comparing both records through StoredJSON makes the test independent of
        // how the answer itself is laid out.
        std::unique_ptr<THLObject> answered = HLCreateObject(c.Route, nullptr);
        ASSERT_EQ(answered->FromJSONString(read.ContentText), 0) << read.ContentText;
        EXPECT_EQ(StoredJSON(*answered), StoredJSON(*expected)) << c.Route;
        // The comparison above would also hold if both records were wrong in the same way; the
        // seeded literal rules that out.
        EXPECT_EQ(ValueOf(*answered, c.NameField), c.Beta) << c.Route;

        const THLRESTReply unknown = Request(THLRESTMethod::Get, c.Route, Id(c.Base + 99));
        EXPECT_EQ(unknown.ResponseNo, 404) << c.Route;
        EXPECT_EQ(unknown.ContentText, ErrorEnvelope(404, "ObjectID not found")) << c.Route;
    }
}

TEST_P(ObjectRoutes, PutCreatesAWholeRecordAndNeverOverwrites) {
    for (const TRouteCase& c : RouteCases()) {
        SeedCase(c);
        // Without an identifier in the path the insert draws one.
        const THLRESTReply drawn = Request(THLRESTMethod::Put, c.Route, "*", Fields(c.Create));
        EXPECT_EQ(drawn.ResponseNo, 201) << c.Route << " " << drawn.ContentText;
        // The drawn key is not known beforehand. It is taken from the answer, checked to be a
        // strict GUID and then put into the expected envelope, so that the rest of the answer can
        // still be compared exactly.
        THLAPIRESTResponse envelope;
        ASSERT_TRUE(RestResponseFromJSON(drawn.ContentText, envelope));
        ASSERT_TRUE(HLIsStrictGUID(envelope.return_)) << c.Route << " " << drawn.ContentText;
        EXPECT_EQ(drawn.ContentText, SuccessEnvelope(201, "Create Ok", envelope.return_));
        ExpectStored(c, envelope.return_, c.Create);
        // A login name is one live user's: the drawn user goes before the next one takes it.
        if (c.Route == "user") {
            EXPECT_EQ(Request(THLRESTMethod::Delete, c.Route, envelope.return_).ResponseNo, 200);
        }

        // The path's identifier becomes the key.
        const std::string named = Id(c.Base + 10);
        const THLRESTReply put = Request(THLRESTMethod::Put, c.Route, named, Fields(c.Create));
        EXPECT_EQ(put.ContentText, SuccessEnvelope(201, "Create Ok", named)) << c.Route;
        ExpectStored(c, named, c.Create);

        // An identifier that names a row, live or deleted, is no create; a deleted one answers that it was deleted.
        struct TExisting {
            std::string Id;
            long Status;
            std::string Envelope;
        };
        // Both identifiers exist but get different answers: 400 for the live row and 409 for the
        // deleted one. Comparing the record before and after shows that neither was overwritten by
        // the complete record sent along.
        for (const TExisting& existing : {TExisting{Id(c.Base + 1), 400, ErrorEnvelope(400, "Create Error")},
                                          TExisting{Id(c.Base + 3), 409, ErrorEnvelope(409, "ObjectID was deleted")}}) {
            const std::string before = StoredJSON(*Stored(c.Route, existing.Id));
            const THLRESTReply refused = Request(THLRESTMethod::Put, c.Route, existing.Id, Fields(c.Create));
            EXPECT_EQ(refused.ResponseNo, existing.Status) << c.Route;
            EXPECT_EQ(refused.ContentText, existing.Envelope) << c.Route;
            EXPECT_EQ(StoredJSON(*Stored(c.Route, existing.Id)), before) << c.Route;
        }
    }
}

TEST_P(ObjectRoutes, PostOfAnUnknownIdentifierCreatesItUnderThatIdentifier) {
    for (const TRouteCase& c : RouteCases()) {
        // No rows of the case are seeded, so the identifier is certain to be unknown. The count
        // going up by exactly one shows that the create left a single row, and the answer is the
        // same 201 that a PUT gets.
        const std::string id = Id(c.Base + 20);
        const int before = Count("select count(*) from " + c.Table);
        const THLRESTReply created = Request(THLRESTMethod::Post, c.Route, id, Fields(c.Create));
        EXPECT_EQ(created.ResponseNo, 201) << c.Route;
        EXPECT_EQ(created.ContentText, SuccessEnvelope(201, "Create Ok", id)) << c.Route;
        EXPECT_EQ(Count("select count(*) from " + c.Table), before + 1) << c.Route;
        ExpectStored(c, id, c.Create);
    }
}

TEST_P(ObjectRoutes, PostWritesOnlyTheSentFieldsAndKeepsASentChangeTime) {
    for (const TRouteCase& c : RouteCases()) {
        SeedCase(c);
        const std::string id = Id(c.Base + 1);
        // The expected record is worked out in memory: the row is read before the request and the
        // same fields are applied to it. It must be read first, or the later comparison would only
        // set the updated row against itself.
        std::unique_ptr<THLObject> expected = Stored(c.Route, id);
        ASSERT_NE(expected, nullptr);
        expected->FromHTTPParameters(Fields(c.Change));
        const THLRESTReply updated = Request(THLRESTMethod::Post, c.Route, id, Fields(c.Change));
        EXPECT_EQ(updated.ResponseNo, 200) << c.Route;
        EXPECT_EQ(updated.ContentText, SuccessEnvelope(200, "Update Ok")) << c.Route;
        // This checks the changed fields against literals, among them lastchange, which must stay
        // 45123.25 and not be replaced by the time of the write. The comparison of the whole
        // record then covers the fields that were not sent.
        ExpectStored(c, id, c.Change);
        EXPECT_EQ(StoredJSON(*Stored(c.Route, id)), StoredJSON(*expected)) << c.Route << ": other fields changed";
        // The Beta row stands for the rest of the table: an update reaching beyond its identifier
        // would show here.
        EXPECT_EQ(ValueOf(*Stored(c.Route, Id(c.Base + 2)), c.NameField), c.Beta) << c.Route;
    }
}

// A deleted row takes no write: POST answers 409 and neither changes nor revives it.
TEST_P(ObjectRoutes, PostToADeletedRowChangesNothing) {
    for (const TRouteCase& c : RouteCases()) {
        SeedCase(c);
        const std::string id = Id(c.Base + 3);
        const std::string before = StoredJSON(*Stored(c.Route, id));
        const THLRESTReply refused = Request(THLRESTMethod::Post, c.Route, id, Fields(c.Change));
        EXPECT_EQ(refused.ResponseNo, 409) << c.Route;
        EXPECT_EQ(refused.ContentText, ErrorEnvelope(409, "ObjectID was deleted")) << c.Route;
        EXPECT_EQ(StoredJSON(*Stored(c.Route, id)), before) << c.Route;
        // A value in storniert marks a row as deleted. The row must still be there and still carry
        // the mark, so the POST has neither removed nor revived it.
        EXPECT_EQ(Rows(c.Table, c.Key, id, " and storniert is not null"), 1) << c.Route;
    }
}

TEST_P(ObjectRoutes, DeletesALiveRowOnce) {
    for (const TRouteCase& c : RouteCases()) {
        SeedCase(c);
        const std::string id = Id(c.Base + 2);
        const THLRESTReply deleted = Request(THLRESTMethod::Delete, c.Route, id);
        EXPECT_EQ(deleted.ResponseNo, 200) << c.Route;
        EXPECT_EQ(deleted.ContentText, SuccessEnvelope(200, "Delete Ok")) << c.Route;
        // Deleting only sets the mark: the row is still counted with storniert filled, while its
        // neighbour Alpha must still be without one.
        EXPECT_EQ(Rows(c.Table, c.Key, id, " and storniert is not null"), 1) << c.Route;
        EXPECT_EQ(Rows(c.Table, c.Key, Id(c.Base + 1), " and storniert is null"), 1) << c.Route;
        // Three ways of naming no live row get the same refusal: the row deleted a moment ago, the
        // one deleted by SeedCase and a path without an identifier.
        for (const std::string& again : {id, Id(c.Base + 3), std::string("*")}) {
            const THLRESTReply refused = Request(THLRESTMethod::Delete, c.Route, again);
            EXPECT_EQ(refused.ResponseNo, 409) << c.Route << " " << again;
            EXPECT_EQ(refused.ContentText, ErrorEnvelope(409, "Delete Error")) << c.Route;
        }
    }
}

TEST_P(ObjectRoutes, AKeyFieldNamingAnotherRowIsRefused) {
    for (const TRouteCase& c : RouteCases()) {
        SeedCase(c);
        // The quotes are escaped twice, once for C++ and once for JSON, since ErrorEnvelope
        // inserts the text as it is. The answer for clients thus contains \"client_nr\" with its
        // backslashes.
        const std::string expected = ErrorEnvelope(400, "Key field \\\"" + c.Key + "\\\" does not match the ObjectID");
        const std::string alpha = Id(c.Base + 1);
        const std::string beta = Id(c.Base + 2);
        const std::string alphaBefore = StoredJSON(*Stored(c.Route, alpha));
        const std::string betaBefore = StoredJSON(*Stored(c.Route, beta));
        const int rows = Count("select count(*) from " + c.Table);
        struct Case {
            THLRESTMethod Method;
            std::string Path, SentKey;
        };
        // The third case names two identifiers that both do not exist, so the mismatch alone is
        // enough for a refusal. The last one shows that an empty key field counts as a mismatch
        // and not as a missing field.
        const std::vector<Case> cases = {
            {THLRESTMethod::Post, alpha, beta},           // an update aimed at another row
            {THLRESTMethod::Post, Id(c.Base + 30), beta}, // a create aimed at an existing row
            {THLRESTMethod::Put, Id(c.Base + 31), Id(c.Base + 32)},
            {THLRESTMethod::Post, alpha, ""},
        };
        for (const Case& k : cases) {
            THLHTTPParams fields = Fields(c.Change);
            fields[Upper(c.Key)] = k.SentKey; // the name compares without regard to case
            const THLRESTReply refused = Request(k.Method, c.Route, k.Path, fields);
            EXPECT_EQ(refused.ResponseNo, 400) << c.Route << " " << k.Path;
            EXPECT_EQ(refused.ContentText, expected) << c.Route;
        }
        // Checked once after all the cases: neither the row of the path nor the row of the sent
        // key has changed, and no refused create has added one.
        EXPECT_EQ(StoredJSON(*Stored(c.Route, alpha)), alphaBefore) << c.Route;
        EXPECT_EQ(StoredJSON(*Stored(c.Route, beta)), betaBefore) << c.Route;
        EXPECT_EQ(Count("select count(*) from " + c.Table), rows) << c.Route;

        // The same identifier in its short form and in lower case is no conflict.
        THLHTTPParams fields = Fields(c.Change);
        fields[c.Key] = Lower(CompressGUID(alpha));
        const THLRESTReply same = Request(THLRESTMethod::Post, c.Route, alpha, fields);
        EXPECT_EQ(same.ContentText, SuccessEnvelope(200, "Update Ok")) << c.Route;
        EXPECT_EQ(Rows(c.Table, c.Key, alpha), 1) << c.Route;

        // The key travels in the REST parameter encoding like every text field.
        for (int encoding : {1, 2}) {
            // The scope has to be alive while the key is encoded and the request runs, because
            // HLRESTEncoding() is asked inside the call and must give the encoding of this pass.
            // It ends with each pass, before the next encoding is set up.
            test::RESTHandlerScope encoded(fParams, encoding);
            const THLRESTReply sent =
                Request(THLRESTMethod::Post, c.Route, alpha, {{c.Key, EncodeRESTParameters(alpha, HLRESTEncoding())}});
            EXPECT_EQ(sent.ContentText, SuccessEnvelope(200, "Update Ok")) << c.Route << " encoding " << encoding;
        }
    }
}

// The vacation account's insert stores the employee only; its write refuses a year before 2021. A create whose
// record cannot be written as a whole leaves no row behind.
TEST_P(ObjectRoutes, ACreateThatCannotBeWrittenWhollyLeavesNoRow) {
    struct Case {
        std::string Year;
        int Status;
        int Rows;
    };
    // The accepted year is the counter-check: the same fields with 2024 must be stored, so the
    // refusal of 2000 can only come from the year.
    const std::vector<Case> cases = {{"2000", 400, 0}, {"2024", 201, 1}};
    for (const Case& k : cases) {
        for (THLRESTMethod method : {THLRESTMethod::Put, THLRESTMethod::Post}) {
            // Method and year both enter the number, so the four runs never meet: 2900 and 2901
            // for the year 2000, 2924 and 2925 for 2024. A shared identifier would turn a later
            // POST into an update.
            const std::string id = Id(900 + (method == THLRESTMethod::Put ? 0 : 1) + std::stoi(k.Year));
            const THLRESTReply reply = Request(method, "vacationaccount", id,
                                               {{"user_nr", kUser}, {"year", k.Year}, {"daysentitlement", "30"}});
            EXPECT_EQ(reply.ResponseNo, k.Status) << k.Year << " " << reply.ContentText;
            EXPECT_EQ(Rows("vacationaccounts", "vacationaccount_nr", id), k.Rows) << k.Year;
            if (k.Rows == 1) {
                EXPECT_EQ(ValueOf(*Stored("vacationaccount", id), "daysentitlement"), "30");
            }
        }
    }
    EXPECT_EQ(Request(THLRESTMethod::Put, "vacationaccount", Id(901), {{"year", "2000"}}).ContentText,
              ErrorEnvelope(400, "Create Error"));
}

// A number past a 32-bit field's range reads as 0, never as its low bits: 4294969320 is 2024 plus 2^32, and a
// vacation account with year 0 is refused as a whole.
TEST_P(ObjectRoutes, ANumberPastAFieldsRangeIsNotWrapped) {
    for (THLRESTMethod method : {THLRESTMethod::Put, THLRESTMethod::Post}) {
        // If the number were wrapped to 2024, the create would succeed as it does in the test
        // before, so the refusal and the missing row reveal it.
        const std::string id = Id(method == THLRESTMethod::Put ? 950 : 951);
        const THLRESTReply reply = Request(method, "vacationaccount", id,
                                           {{"user_nr", kUser}, {"year", "4294969320"}, {"daysentitlement", "30"}});
        EXPECT_EQ(reply.ContentText, ErrorEnvelope(400, "Create Error"));
        EXPECT_EQ(Rows("vacationaccounts", "vacationaccount_nr", id), 0);
    }
}

// A number past a 1-byte enumeration field's width is refused, never stored as its low bits (300 would be 44, -1 would
// be 255): a create is answered as a refused create, an update of the stored record as a refused update, and the
// stored record keeps its value. A number the field can hold is taken.
TEST_P(ObjectRoutes, ANumberPastAnEnumerationsWidthIsRefused) {
    // 256 is the telling value here: its low byte is 0, which the field accepts further down, so a
    // wrapped value would pass as valid.
    for (const std::string sent : {"300", "256", "-1"}) {
        SCOPED_TRACE(sent);
        for (THLRESTMethod method : {THLRESTMethod::Put, THLRESTMethod::Post}) {
            const std::string id = Id(method == THLRESTMethod::Put ? 960 : 961);
            const THLRESTReply reply =
                Request(method, "vacationaccount", id, {{"user_nr", kUser}, {"year", "2024"}, {"accounttype", sent}});
            EXPECT_EQ(reply.ContentText, ErrorEnvelope(400, "Create Error"));
            EXPECT_EQ(Rows("vacationaccounts", "vacationaccount_nr", id), 0);
        }
    }
    const std::string id = Id(962);
    // The updates below need this row, so the test stops if the create fails.
    ASSERT_EQ(Request(THLRESTMethod::Post, "vacationaccount", id,
                      {{"user_nr", kUser}, {"year", "2024"}, {"accounttype", "1"}})
                  .ResponseNo,
              201);
    // 257 has the low byte 1, the very value already stored, so accounttype alone could not tell a
    // wrapped write from a refused one. The daysentitlement sent with it settles this: it must not
    // arrive either, as the update is refused as a whole.
    EXPECT_EQ(Request(THLRESTMethod::Post, "vacationaccount", id, {{"accounttype", "257"}, {"daysentitlement", "9"}})
                  .ContentText,
              ErrorEnvelope(409, "Update Error"));
    EXPECT_EQ(ValueOf(*Stored("vacationaccount", id), "accounttype"), "1");
    EXPECT_NE(ValueOf(*Stored("vacationaccount", id), "daysentitlement"), "9");
    EXPECT_EQ(Request(THLRESTMethod::Post, "vacationaccount", id, {{"accounttype", "0"}}).ResponseNo, 200);
    EXPECT_EQ(ValueOf(*Stored("vacationaccount", id), "accounttype"), "0");
}

TEST_P(ObjectRoutes, ARefusedFilterFailsTheList) {
    // The first case is the client route, whose table and columns the filters below name.
    SeedCase(RouteCases().front());
    // The filters try a second statement, a subselect, a function call, an unknown column and a
    // trailing comment. Each must raise an exception out of the request instead of giving an
    // envelope or a list.
    for (const std::string filter :
         {"clientname = 'x'; delete from clients", "client_nr in (select client_nr from clients)",
          "upper(clientname) = 'X'", "nosuchcolumn = 1", "clientname = 'x' -- comment"}) {
        EXPECT_THROW(Request(THLRESTMethod::Get, "client", "*", {}, filter), Exception) << filter;
    }
    // Exactly one live Alpha is left, so the delete behind the semicolon has not run. The second
    // Alpha row does not count, as SeedCase has deleted it.
    EXPECT_EQ(Count("select count(*) from clients where storniert is null and clientname = 'Alpha'"), 1);
}

TEST_P(ObjectRoutes, PostWithoutAnIdentifierWritesNothing) {
    for (const TRouteCase& c : RouteCases()) {
        const int rows = Count("select count(*) from " + c.Table);
        // The fields would make a complete record, as the PUT test shows with the same list. Only
        // the missing identifier differs: PUT draws one, while POST answers with empty content and
        // adds no row.
        const THLRESTReply reply = Request(THLRESTMethod::Post, c.Route, "*", Fields(c.Create));
        EXPECT_TRUE(reply.ContentText.empty()) << c.Route << " " << reply.ContentText;
        EXPECT_EQ(Count("select count(*) from " + c.Table), rows) << c.Route;
    }
}

TEST_P(ObjectRoutes, TheComputedUserStatusOnlyReads) {
    struct Case {
        THLRESTMethod Method;
        std::string Id;
        int Status;
        std::string Content;
    };
    const std::vector<Case> cases = {
        {THLRESTMethod::Post, kUser, 405, ErrorEnvelope(405, "Update not supported")},
        {THLRESTMethod::Delete, kUser, 409, ErrorEnvelope(409, "Delete Error")},
        {THLRESTMethod::Put, "*", 400, ErrorEnvelope(400, "Create Error")},
        {THLRESTMethod::Get, "*", 200, "[]"},
    };
    // The status route is addressed with the key of a user, so a write that got through could hit
    // the users table. The number of live users before and after shows that the delete in
    // particular did not reach it.
    const int users = Count("select count(*) from users where storniert is null");
    for (const Case& k : cases) {
        const THLRESTReply reply = Request(k.Method, "userstatus", k.Id, {{"user_nr", kUser}});
        EXPECT_EQ(reply.ResponseNo, k.Status) << static_cast<int>(k.Method);
        EXPECT_EQ(reply.ContentText, k.Content) << static_cast<int>(k.Method);
    }
    EXPECT_EQ(Count("select count(*) from users where storniert is null"), users);
    // Reading by the user's key is the one request that yields content. Only its being a JSON
    // object is checked, not the computed values.
    const THLRESTReply read = Request(THLRESTMethod::Get, "userstatus", kUser);
    EXPECT_EQ(read.ResponseNo, 200);
    boost::json::value status;
    ASSERT_TRUE(HLParseJSON(read.ContentText, status)) << read.ContentText;
    EXPECT_TRUE(status.is_object());
}

TEST_P(ObjectRoutes, ARouteWithoutAListAnswersAnEmptyArray) {
    Seed("catalogitem", Id(700), {{"itemname", "Schraube"}});
    // Makes sure that a live row exists, so the empty array below cannot simply come from an empty
    // table.
    ASSERT_GT(Count("select count(*) from catalogitems where storniert is null"), 0);
    for (const std::string filter : {"", "itemname = 'Schraube'"}) {
        const THLRESTReply reply = Request(THLRESTMethod::Get, "catalogitem", "*", {}, filter);
        EXPECT_EQ(reply.ResponseNo, 200);
        EXPECT_EQ(reply.ContentText, "[]") << filter;
    }
    // The same row can be read by its identifier, so the route does serve stored records and only
    // its list stays empty.
    const THLRESTReply read = Request(THLRESTMethod::Get, "catalogitem", Id(700));
    EXPECT_NE(read.ContentText.find("\"Schraube\""), std::string::npos) << read.ContentText;
}

TEST_P(ObjectRoutes, TheDayWorkModelRouteReadsDayModels) {
    Seed("workmodelday", Id(800), {{"daymodelname", "Frühschicht"}, {"hoursday", "8"}});
    const THLRESTReply read = Request(THLRESTMethod::Get, "workmodelday", Id(800));
    EXPECT_EQ(read.ResponseNo, 200);
    std::unique_ptr<THLObject> day = HLCreateObject("workmodelday", nullptr);
    ASSERT_EQ(day->FromJSONString(read.ContentText), 0) << read.ContentText;
    EXPECT_EQ(ValueOf(*day, "workmodelday_nr"), Id(800));
    EXPECT_EQ(ValueOf(*day, "daymodelname"), "Frühschicht");
    // The identifier of the day model is unknown to the week route, which shows that the two
    // routes do not read the same records.
    const THLRESTReply week = Request(THLRESTMethod::Get, "workmodelweek", Id(800));
    EXPECT_EQ(week.ContentText, ErrorEnvelope(404, "ObjectID not found"));
}

TEST_P(ObjectRoutes, OtherMethodsAnswerNothing) {
    for (THLRESTMethod method : {THLRESTMethod::Head, THLRESTMethod::Options, THLRESTMethod::Trace}) {
        const THLRESTReply reply = Request(method, "client", "*");
        EXPECT_TRUE(reply.ContentText.empty()) << static_cast<int>(method);
    }
}

// gtest runs each TEST_P once per value listed here, so another database kind would be added to
// Values. The lambda names the runs after the kind; gtest requires such names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, ObjectRoutes, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace
} // namespace hl
