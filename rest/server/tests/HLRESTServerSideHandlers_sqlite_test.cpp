// labels: sqlite
// The login, system, report and command routes on an SQLite file of the full schema. The handlers open their own
// connections from the connection parameters, which point at the fixture's database for each test.
#include "rest/server/HLRESTServerSideHandlers.h"

#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "core/HLException.h"
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "model/HLObjectMapping.h"

#include "rest/server/tests/HLRESTHandlerTestScope.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace hl {
namespace {

namespace json = boost::json;
using test::P;
using test::patchlevel::Id;

const std::string kUser = Id(1), kOtherUser = Id(2);
const std::string kClient = Id(10), kOtherClient = Id(11);
const std::string kMain = Id(20), kSub = Id(21), kOtherMain = Id(22);
const std::string kType = Id(30);
const std::string kTask = Id(40);

const TDateTime kNow = EncodeDateTime(2026, 5, 6, 10, 0, 0);

std::string Enc(const std::string& text) {
    return EncodeRESTParameters(text, HLRESTEncoding());
}

std::string JSONText(const json::value& value) {
    return json::serialize(value);
}

// The envelopes as a client expects them, built member by member.
std::string OkEnvelope(const std::string& text) {
    return JSONText(
        json::object{{"errorcode", 0}, {"errortext", ""}, {"statuscode", 200}, {"statustext", text}, {"return", ""}});
}
std::string ErrorEnvelope(int status, const std::string& text) {
    return JSONText(json::object{
        {"errorcode", status}, {"errortext", text}, {"statuscode", 0}, {"statustext", ""}, {"return", ""}});
}

THLRESTRequest Request(THLRESTMethod method, bool authenticated = true) {
    THLRESTRequest request;
    request.Method = method;
    request.ClientAddress = "192.0.2.7";
    request.Authenticated = authenticated;
    return request;
}

// A reply the handler left alone, so that the server's fallback answers.
void ExpectUntouched(const THLRESTReply& reply) {
    EXPECT_EQ(reply.ResponseNo, 200);
    EXPECT_EQ(reply.ContentType, "");
    EXPECT_EQ(reply.ContentText, "");
}

void ExpectEnvelope(const THLRESTReply& reply, int status, const std::string& envelope) {
    EXPECT_EQ(reply.ResponseNo, status);
    EXPECT_EQ(reply.ContentText, envelope);
}

// The answer a request expects: an envelope with its status, or (status 0) a reply left empty.
struct TAnswer {
    int Status = 0;
    std::string Envelope;
};
TAnswer Ok(const std::string& text) {
    return {200, OkEnvelope(text)};
}
TAnswer Refused(const std::string& text) {
    return {409, ErrorEnvelope(409, text)};
}
const TAnswer kFallback;

void ExpectAnswer(const THLRESTReply& reply, const TAnswer& answer) {
    if (answer.Status == 0)
        ExpectUntouched(reply);
    else
        ExpectEnvelope(reply, answer.Status, answer.Envelope);
}

class HandlerRoutes : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fHandlers = std::make_unique<test::RESTHandlerScope>(fParams, 1);

        AddUser(kUser, "anna", "Anna");
        AddUser(kOtherUser, "bert", "Bert");
        Data().Client().Key(kClient).Name("Mueller").Number(7).Insert();
        Data().Client().Key(kOtherClient).Name("Other").Number(8).Insert();
        Data().ProjectType().Key(kType).Name("Bau").Set("icon", 5).Insert();
        AddProject(kMain, kMain, kClient, "Haus");
        AddProject(kSub, kMain, kClient, "Dach");
        AddProject(kOtherMain, kOtherMain, kOtherClient, "Garten");
        Data().Task(kSub).Key(kTask).User(kUser).Text("Ziegel").Set("minutesneeded", 1).Insert();
        // Anna on the sub-project: 20 entries of 1 to 20 minutes on 2 May, the last one on the task.
        for (int i = 1; i <= 20; ++i)
            AddTime(Id(100 + i), kUser, kSub, EncodeDateTime(2026, 5, 2, 8, i, 0), i, i == 20 ? kTask : "");
        // Bert on the main project on 4 May, on the other client's project on 6 May.
        AddTime(Id(201), kOtherUser, kMain, EncodeDateTime(2026, 5, 4, 8, 0, 0), 30);
        AddTime(Id(202), kOtherUser, kMain, EncodeDateTime(2026, 5, 4, 9, 0, 0), 12);
        AddTime(Id(203), kOtherUser, kOtherMain, EncodeDateTime(2026, 5, 6, 8, 0, 0), 25);
        Commit();
    }

    void TearDown() override {
        fHandlers.reset();
        PatchlevelDatabase::TearDown();
    }

    void AddUser(const std::string& nr, const std::string& shortcut, const std::string& firstname) {
        Data()
            .User()
            .Key(nr)
            .Shortcut(shortcut)
            .Set({{"password", HLHashPasswordBCrypt("geheim", nr)}, {"active", 1}})
            .FirstName(firstname)
            .LastName("Test")
            .Set("persnr", 1)
            .Insert();
    }

    void AddProject(const std::string& nr, const std::string& parent, const std::string& client,
                    const std::string& name) {
        Data()
            .Project(client)
            .Key(nr)
            .Parent(parent)
            .Name(name)
            .Set({{"accountmode", 1}, {"minutesneeded", 0}})
            .Type(kType)
            .Insert();
    }
    test::TDataBuilder Data() { return test::TDataBuilder(C()); }

    void AddTime(const std::string& nr, const std::string& user, const std::string& project, TDateTime from,
                 int minutes, const std::string& todo = std::string()) {
        Data()
            .TimeEntry(user, project)
            .Key(nr)
            .Set("todo_nr", todo.empty() ? Variant() : Variant(todo))
            .From(from)
            .Till(from + minutes / 1440.0)
            .Minutes(minutes)
            .Set("minutespause", 0)
            .Insert();
    }

    int Minutes(const char* sql, const std::string& nr) { return Count(sql, P({{"n", nr}})); }

    std::unique_ptr<ScopedFixedClock> FixClock(TDateTime local) {
        return std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(local));
    }

    THLLoginTokenTable fTokens;
    std::unique_ptr<test::RESTHandlerScope> fHandlers;
};

std::string LoginParams(json::object login) {
    return JSONText(json::object{{"login", std::move(login)}});
}

// --- login -------------------------------------------------------------------------------------------------------

TEST_P(HandlerRoutes, LoginIssuesChecksAndRemovesATokenOnce) {
    auto clock = FixClock(kNow);
    THLRESTReply issued;
    THLRESTServerSideLogin::RESTProcessRequest(
        Request(THLRESTMethod::Get), issued, fTokens,
        LoginParams({{"commandtype", 40}, {"username", Enc("anna")}, {"password", Enc("geheim")}, {"chk", Enc("x")}}),
        *fHandlers->NewContext());
    ASSERT_EQ(issued.ResponseNo, 200) << issued.ContentText;
    EXPECT_EQ(issued.ContentType, "application/json");
    THLObjectLoginDB token;
    ASSERT_EQ(token.FromJSONString(issued.ContentText), 0) << issued.ContentText;
    const THLLoginTokenData& d = token.fields;
    EXPECT_TRUE(HLIsStrictGUID(d.logintoken_nr));
    EXPECT_EQ(d.user_nr, kUser);
    EXPECT_EQ(d.database_nr, Text("select database_nr from {id system}"));
    EXPECT_EQ(d.ip, "192.0.2.7");
    EXPECT_NEAR(d.logindate, kNow, 1e-6);
    EXPECT_NEAR(d.validtill, d.logindate + 1, 1e-9);
    EXPECT_EQ(issued.ContentText, token.ToJSONString()) << "the six fields of the token record";
    const auto row = fTokens.Find(d.logintoken_nr);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->user_nr, kUser);

    struct TStep {
        int Command;
        TAnswer Answer;
    } steps[] = {
        {41, Ok("Login: CheckToken Ok")},
        {42, Ok("Login: RemoveToken Ok")},
        {41, Refused("Login: CheckToken error")},
        {42, Refused("Login: RemoveToken error")},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.Command);
        THLRESTReply reply;
        THLRESTServerSideLogin::RESTProcessRequest(
            Request(THLRESTMethod::Get), reply, fTokens,
            LoginParams({{"commandtype", s.Command}, {"logintoken_nr", Enc(d.logintoken_nr)}}),
            *fHandlers->NewContext());
        ExpectAnswer(reply, s.Answer);
    }
    EXPECT_EQ(fTokens.Count(), 0u);
}

TEST_P(HandlerRoutes, LoginCheckRefusesATokenPastItsValidity) {
    std::string token;
    {
        auto clock = FixClock(kNow);
        const auto context = fHandlers->NewContext();
        THLObjectLoginDB login;
        login.SetContext(*context);
        ASSERT_EQ(login.GetToken("anna", "geheim", &fTokens, "", ""), 0);
        token = login.fields.logintoken_nr;
    }
    struct TCase {
        double Later;
        TAnswer Answer;
    } cases[] = {
        {0.5, Ok("Login: CheckToken Ok")},
        {1.5, Refused("Login: CheckToken error")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Later);
        auto clock = FixClock(kNow + c.Later);
        THLRESTReply reply;
        THLRESTServerSideLogin::RESTProcessRequest(Request(THLRESTMethod::Get), reply, fTokens,
                                                   LoginParams({{"commandtype", 41}, {"logintoken_nr", Enc(token)}}),
                                                   *fHandlers->NewContext());
        ExpectAnswer(reply, c.Answer);
    }
}

TEST_P(HandlerRoutes, LoginRefusalsAndRequestsLeftToTheFallback) {
    const TAnswer refused = Refused("Login: GetToken error");
    auto issue = [](int command, const std::string& name, const std::string& password) {
        return LoginParams({{"commandtype", command}, {"username", name}, {"password", Enc(password)}});
    };
    const THLRESTMethod get = THLRESTMethod::Get;
    struct TCase {
        const char* Name;
        THLRESTMethod Method;
        std::string Params;
        TAnswer Answer;
    } cases[] = {
        {"wrong password", get, issue(40, Enc("anna"), "Geheim"), refused},
        {"unknown user", get, issue(40, Enc("zora"), "geheim"), refused},
        {"name not encoded", get, issue(40, "anna", "geheim"), refused},
        {"no JSON", get, "commandtype=40", refused},
        {"no member login", get, R"({"Login":{"commandtype":40}})", refused},
        {"unknown token", get, LoginParams({{"commandtype", 41}, {"logintoken_nr", Enc(CreateGUIDString())}}),
         Refused("Login: CheckToken error")},
        {"POST", THLRESTMethod::Post, issue(40, Enc("anna"), "geheim"), kFallback},
        {"command 43", get, issue(43, Enc("anna"), "geheim"), kFallback},
        {"no command", get, LoginParams({{"username", Enc("anna")}, {"password", Enc("geheim")}}), kFallback},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THLRESTReply reply;
        THLRESTServerSideLogin::RESTProcessRequest(Request(c.Method), reply, fTokens, c.Params,
                                                   *fHandlers->NewContext());
        ExpectAnswer(reply, c.Answer);
    }
    EXPECT_EQ(fTokens.Count(), 0u) << "no token issued";
}

// --- system ------------------------------------------------------------------------------------------------------

TEST_P(HandlerRoutes, SystemRecordOnGetOnly) {
    auto clock = FixClock(kNow);
    THLRESTReply reply;
    THLRESTServerSideSystem::RESTProcessRequest(Request(THLRESTMethod::Get), reply, "ignored",
                                                *fHandlers->NewContext());
    ASSERT_EQ(reply.ResponseNo, 200) << reply.ContentText;
    EXPECT_EQ(reply.ContentType, "application/json");
    const json::value record = json::parse(reply.ContentText);
    EXPECT_EQ(record.at("RESTAPILevel").to_number<int>(), 12);
    THLObjectSystemDB read;
    ASSERT_EQ(read.FromJSONString(reply.ContentText), 0);
    EXPECT_EQ(read.fields.database_nr, Text("select database_nr from {id system}"));
    THLObjectSystemDB expected(C());
    ASSERT_EQ(expected.ReadFromDB(""), 0);
    EXPECT_EQ(reply.ContentText, expected.ToJSONString());

    for (THLRESTMethod method : {THLRESTMethod::Post, THLRESTMethod::Put, THLRESTMethod::Delete}) {
        SCOPED_TRACE(static_cast<int>(method));
        THLRESTReply refused;
        THLRESTServerSideSystem::RESTProcessRequest(Request(method), refused, "", *fHandlers->NewContext());
        ExpectEnvelope(refused, 400,
                       R"({"errorcode":400,"errortext":"Error","statuscode":0,"statustext":"","return":""})");
    }
}

TEST_P(HandlerRoutes, SystemWithoutItsRowIsNotFound) {
    Exec("delete from {id system}");
    Commit();
    THLRESTReply reply;
    THLRESTServerSideSystem::RESTProcessRequest(Request(THLRESTMethod::Get), reply, "", *fHandlers->NewContext());
    ExpectAnswer(reply, {404, ErrorEnvelope(404, "ObjectID not found")});
}

// --- report ------------------------------------------------------------------------------------------------------

using TTotal = std::tuple<std::string, std::string, int>; // first name, project, minutes

std::vector<int> SelectedMinutes(const std::string& content) {
    std::vector<int> minutes;
    const json::value rows = json::parse(content);
    for (const json::value& row : rows.as_array()) minutes.push_back(row.at("minutesneeded").to_number<int>());
    return minutes;
}

std::vector<TTotal> Totals(const std::string& content) {
    std::vector<TTotal> totals;
    const json::value rows = json::parse(content);
    for (const json::value& row : rows.as_array())
        totals.emplace_back(DecodeRESTParameters(row.at("firstname").as_string(), HLRESTEncoding()),
                            DecodeRESTParameters(row.at("projectname").as_string(), HLRESTEncoding()),
                            static_cast<int>(row.at("minutesneeded").to_number<double>()));
    std::sort(totals.begin(), totals.end());
    return totals;
}

std::vector<int> Range(int from, int till) {
    std::vector<int> v;
    for (int i = from; i <= till; ++i) v.push_back(i);
    return v;
}

TEST_P(HandlerRoutes, ReportSelectsPagesAndRunsStatements) {
    const std::string select = "select minutesneeded from times where user_nr = '" + kUser + "' order by minutesneeded";
    auto params = [&](json::object extra) {
        extra["sqlselect"] = select;
        return JSONText(extra);
    };
    const THLRESTMethod get = THLRESTMethod::Get, post = THLRESTMethod::Post;
    const std::string deleteAll = JSONText(json::object{{"sqlcommand", "delete from times"}});
    const std::string update =
        JSONText(json::object{{"sqlcommand", "update times set minutespause = 0 where user_nr = '" + kUser + "'"}});
    const std::string rejected = JSONText(json::object{{"sqlcommand", "update nowhere set nothing = 1"}});
    const TAnswer rows{200, ""}; // the rows, not an envelope
    struct TCase {
        const char* Name;
        THLRESTMethod Method;
        bool Authenticated;
        std::string Params;
        TAnswer Answer;
        std::vector<int> Rows; // the minutes of the rows answered
    } cases[] = {
        {"all rows", get, true, params({}), rows, Range(1, 20)},
        {"rows 11 to 15", get, true, params({{"firstrec", 10}, {"reccount", 5}}), rows, Range(11, 15)},
        {"paging as texts", get, true, params({{"firstrec", "10"}, {"reccount", "5"}}), rows, Range(11, 15)},
        {"last page", get, true, params({{"firstrec", 18}, {"reccount", 5}}), rows, Range(19, 20)},
        {"paging names in another case", get, true, params({{"FirstRec", 10}, {"RECCOUNT", 5}}), rows, Range(1, 20)},
        {"paging not a number", get, true, params({{"firstrec", "ten"}, {"reccount", 5}}), rows, Range(1, 20)},
        {"select wins over the statement", get, true, params({{"sqlcommand", "delete from times"}}), rows,
         Range(1, 20)},
        {"statement", get, true, update, Ok("ExecuteSQL Ok"), {}},
        {"rejected statement", get, true, rejected, Refused("ExecuteSQL error"), {}},
        {"select, not authenticated", get, false, params({}), kFallback, {}},
        {"statement, not authenticated", get, false, deleteAll, kFallback, {}},
        {"POST", post, true, params({}), kFallback, {}},
        {"POST of a statement", post, true, deleteAll, kFallback, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THLRESTReply reply;
        THLRESTServerSideReport::RESTProcessRequest(Request(c.Method, c.Authenticated), reply, c.Params,
                                                    *fHandlers->NewContext());
        if (c.Rows.empty()) {
            ExpectAnswer(reply, c.Answer);
            continue;
        }
        ASSERT_EQ(reply.ResponseNo, 200) << reply.ContentText;
        EXPECT_EQ(reply.ContentType, "application/json");
        EXPECT_EQ(SelectedMinutes(reply.ContentText), c.Rows) << reply.ContentText;
    }
    EXPECT_EQ(Count("select count(*) from times"), 23) << "no delete ran";
}

TEST_P(HandlerRoutes, ReportOfMinutesPerUserAndProject) {
    auto report = [](json::object members) { return JSONText(json::object{{"report", std::move(members)}}); };
    const std::vector<TTotal> all = {{"Anna", "Dach", 210}, {"Bert", "Garten", 25}, {"Bert", "Haus", 42}};
    struct TCase {
        const char* Name;
        std::string Params;
        bool Answered;
        std::vector<TTotal> Totals;
    } cases[] = {
        {"everything", report({{"reporttype", 1}}), true, all},
        {"client", report({{"reporttype", 1}, {"client_nr", Enc(kOtherClient)}}), true, {{"Bert", "Garten", 25}}},
        {"sub-projects of the main project",
         report({{"reporttype", 1}, {"project_nr", Enc(kMain)}}),
         true,
         {{"Anna", "Dach", 210}, {"Bert", "Haus", 42}}},
        {"days",
         report({{"reporttype", 1}, {"datefrom", EncodeDate(2026, 5, 3)}, {"datetill", EncodeDate(2026, 5, 4)}}),
         true,
         {{"Bert", "Haus", 42}}},
        {"last day included",
         report({{"reporttype", 1}, {"datefrom", 0}, {"datetill", EncodeDate(2026, 5, 2)}}),
         true,
         {{"Anna", "Dach", 210}}},
        {"nothing matches", report({{"reporttype", 1}, {"client_nr", Enc(Id(99))}}), true, {}},
        {"project totals", report({{"reporttype", 2}, {"user_nr", Enc(kUser)}}), false, {}},
        {"type 3", report({{"reporttype", 3}}), false, {}},
        {"empty report", report({}), false, {}},
        {"empty object", "{}", false, {}},
        {"member name in another case", JSONText(json::object{{"Report", json::object{{"reporttype", 1}}}}), false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THLRESTReply reply;
        THLRESTServerSideReport::RESTProcessRequest(Request(THLRESTMethod::Get, false), reply, c.Params,
                                                    *fHandlers->NewContext());
        if (!c.Answered) {
            ExpectUntouched(reply);
            continue;
        }
        ASSERT_EQ(reply.ResponseNo, 200);
        EXPECT_EQ(reply.ContentType, "application/json");
        EXPECT_EQ(Totals(reply.ContentText), c.Totals) << reply.ContentText;
    }
}

// --- command -----------------------------------------------------------------------------------------------------

// The commands run in order on one clock minute: a start writes the user's running entry, a stop or pause within
// the same minute removes it again, so the booked totals stay those of the seeded entries.
TEST_P(HandlerRoutes, CommandsAnswerWithTheirTexts) {
    const auto clock = FixClock(EncodeDateTime(2026, 5, 6, 9, 0, 0));
    const auto running = [this] {
        return Text("select project_nr from times where user_nr = :n and tilltime is null and storniert is null",
                    P({{"n", kUser}}));
    };
    // project assignments are on by default: the user is assigned to the projects he starts
    for (const std::string& project : {kSub, kMain}) Data().UserProject(kUser, project).Insert();
    const int entries = Count("select count(*) from times");

    auto command = [](json::object members) { return JSONText(json::object{{"command", std::move(members)}}); };
    const std::string dashed = kSub.substr(1, 36);
    struct TCase {
        const char* Name;
        std::string Params;
        TAnswer Answer;
        std::string Running; // the project of the user's running entry afterwards
        THLRESTMethod Method = THLRESTMethod::Get;
    } cases[] = {
        // clang-format off
        {"start",
         command({{"commandtype", 1}, {"user_nr", Enc(kUser)}, {"project_nr", Enc(kSub)}, {"comment", Enc("Beginn")},
                  {"client_nr", Enc(kClient)}}),
         Ok("Project start Ok"), kSub},
        {"start again on another project", command({{"commandtype", 1}, {"user_nr", Enc(kUser)}, {"project_nr", Enc(kMain)}}),
         Ok("Project start Ok"), kMain},
        {"start with short identifiers",
         command({{"commandtype", 1}, {"user_nr", Enc(CompressGUID(kUser))}, {"project_nr", Enc(dashed)}}),
         Ok("Project start Ok"), kSub},
        {"start of no project", command({{"commandtype", 1}, {"user_nr", Enc(kUser)}}),
         Refused("Project start error"), kSub},
        {"stop of an invalid user", command({{"commandtype", 2}, {"user_nr", Enc("x")}}),
         Refused("Project stop error"), kSub},
        {"stop", command({{"commandtype", 2}, {"user_nr", Enc(kUser)}, {"comment", Enc("Ende")}}),
         Ok("Project stop Ok"), ""},
        {"stop without a running entry", command({{"commandtype", 2}, {"user_nr", Enc(kUser)}}),
         Ok("Project stop Ok"), ""},
        {"start before the pause", command({{"commandtype", 1}, {"user_nr", Enc(kUser)}, {"project_nr", Enc(kSub)}}),
         Ok("Project start Ok"), kSub},
        {"pause", command({{"commandtype", 3}, {"user_nr", Enc(kUser)}, {"comment", Enc("ignored")}}),
         Ok("Project pause Ok"), ""},
        {"pause of no user", command({{"commandtype", 3}}), Refused("Project pause error"), ""},
        {"recount project",
         command({{"commandtype", 4}, {"project_nr", Enc(CompressGUID(kSub))}, {"todo_nr", Enc("x")}}),
         Ok("Recalc Project Totals Ok"), ""},
        {"recount project invalid", command({{"commandtype", 4}, {"todo_nr", Enc(kTask)}}),
         Refused("Recalc Project Totals error"), ""},
        {"recount task", command({{"commandtype", 24}, {"todo_nr", Enc(kTask)}, {"project_nr", Enc("x")}}),
         Ok("Recalc Task Totals Ok"), ""},
        {"recount task invalid", command({{"commandtype", 24}, {"project_nr", Enc(kSub)}}),
         Refused("Recalc Task Totals error"), ""},
        {"no member command", R"({"Command":{"commandtype":2}})",
         Refused(R"(Unknown command: {"Command":{"commandtype":2}})"), ""},
        {"command 5", command({{"commandtype", 5}, {"user_nr", Enc(kUser)}}), kFallback, ""},
        {"no command type", command({{"user_nr", Enc(kUser)}}), kFallback, ""},
        {"POST", command({{"commandtype", 2}, {"user_nr", Enc(kUser)}}), kFallback, "", THLRESTMethod::Post},
        // clang-format on
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THLRESTReply reply;
        THLRESTServerSideCommand::RESTProcessRequest(Request(c.Method), reply, c.Params, *fHandlers->NewContext());
        ExpectAnswer(reply, c.Answer);
        EXPECT_EQ(running(), c.Running);
    }
    EXPECT_EQ(Count("select count(*) from times"), entries) << "every entry of this minute removed by its stop";
    EXPECT_EQ(Text("select activeproject_nr from users where user_nr = :n", P({{"n", kUser}})), "");
    const char* project = "select minutesneeded from projects where project_nr = :n";
    EXPECT_EQ(Minutes(project, kSub), 210);
    EXPECT_EQ(Minutes(project, kMain), 252) << "its main project recounted with it";
    EXPECT_EQ(Minutes(project, kOtherMain), 0);
    EXPECT_EQ(Minutes("select minutesneeded from todo where todo_nr = :n", kTask), 20);
}

// --- failures that leave the handlers ----------------------------------------------------------------------------

TEST_P(HandlerRoutes, TypeFailuresLeaveTheHandlers) {
    using THandler = std::function<void(const std::string&)>;
    THLRESTReply reply;
    const THandler login = [&](const std::string& p) {
        THLRESTServerSideLogin::RESTProcessRequest(Request(THLRESTMethod::Get), reply, fTokens, p,
                                                   *fHandlers->NewContext());
    };
    const THandler report = [&](const std::string& p) {
        THLRESTServerSideReport::RESTProcessRequest(Request(THLRESTMethod::Get), reply, p, *fHandlers->NewContext());
    };
    const THandler command = [&](const std::string& p) {
        THLRESTServerSideCommand::RESTProcessRequest(Request(THLRESTMethod::Get), reply, p, *fHandlers->NewContext());
    };
    struct TCase {
        const char* Name;
        THandler Handler;
        std::string Params, Message;
    } cases[] = {
        {"report, no JSON", report, "sqlselect=1", "Not a valid JSON-Object: sqlselect=1"},
        {"report, empty text", report, "", "Not a valid JSON-Object: "},
        {"command, no JSON", command, "{\"command\":", "Not a valid JSON-Object: {\"command\":"},
        {"report, an array", report, "[1]", "The parameter text is not a JSON object"},
        {"command, a number", command, "7", "The parameter text is not a JSON object"},
        {"login, a text", login, "\"login\"", "The parameter text is not a JSON object"},
        {"report member not an object", report, R"({"report":1})", "The member \"report\" is not a JSON object"},
        {"command member not an object", command, R"({"command":[]})", "The member \"command\" is not a JSON object"},
        {"login member not an object", login, R"({"login":"40"})", "The member \"login\" is not a JSON object"},
        {"report type as text", report, R"({"report":{"reporttype":"1"}})",
         "The member \"reporttype\" is not a number"},
        {"first day as text", report, R"({"report":{"reporttype":1,"datefrom":"2026-05-01"}})",
         "The member \"datefrom\" is not a number"},
        {"last day as text", report, R"({"report":{"reporttype":1,"datetill":"x"}})",
         "The member \"datetill\" is not a number"},
        {"command type as text", command, R"({"command":{"commandtype":"2"}})",
         "The member \"commandtype\" is not a number"},
        {"command type with a fraction", command, R"({"command":{"commandtype":2.5}})",
         "The member \"commandtype\" is not an integer"},
        {"login command type as text", login, R"({"login":{"commandtype":"40"}})",
         "The member \"commandtype\" is not a number"},
        {"identifier as number", command, R"({"command":{"commandtype":2,"user_nr":5}})",
         "The member \"user_nr\" is not a text"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        reply = THLRESTReply();
        try {
            c.Handler(c.Params);
            ADD_FAILURE() << "no failure";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
        ExpectUntouched(reply);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HandlerRoutes, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {
                             return std::string(test::patchlevel::KindName(kind.param));
                         });

} // namespace
} // namespace hl
