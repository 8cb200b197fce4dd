// labels: sqlite
// The work-time routes through the router: the stamp log answers reads only, stamps, daily totals and absences of a
// closed month are neither written nor deleted, and the rows a request inserts or updates name the request's user in
// their stamps.
#include "rest/server/HLRESTRoute.h"

#include "core/HLJSONWriter.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "model/HLLoginTokens.h"
#include "rest/server/tests/HLRESTHandlerTestScope.h"

#include "model/tests/HLObjectsPairTestHelpers.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hl {
namespace {

using test::patchlevel::Id;

// kUser owns the rows that SetUp inserts, kRequestUser sends the requests. With one number for
// both, a write that stamped the row's owner instead of the sender would pass unnoticed.
const std::string kUser = Id(1);
const std::string kRequestUser = Id(3);
const std::string kLog = Id(10);
const std::string kLockedStamp = Id(11);
const std::string kLockedTotal = Id(12);
const std::string kOpenStamp = Id(13);
const std::string kRequest = Id(14);
const std::string kLockedAbsence = Id(15);
const std::string kLockedBlock = Id(16);
const std::string kOpenBlock = Id(17);
// 16 and 17 March 2026: the first day lies in a submitted month-total request, the second does not.
constexpr TDateTime kLockedDay = 46097;
// Both days lie in March 2026, the month of the request row, so the month alone closes nothing
// here: the day after the locked one has to stay writable.
constexpr TDateTime kOpenDay = 46098;
const std::string kClosed = "Der Tag \"16.03.2026\" wurde für Mitarbeiter \"Muster\" bereits abgeschlossen.";

using test::ErrorEnvelope;

class RESTWorktime : public test::pairs::PairDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside SetUpAtProgramLevel leaves that function but not this
        // one, so it is asked for here before rows are inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        test::RegisterRESTObjectsOnce();
        fHandlers = std::make_unique<test::RESTHandlerScope>(fParams, 0);
        fRequestUser.UserNr = kRequestUser;
        test::TDataBuilder data(C());
        data.User().Key(kUser).LastName("Muster").Insert();
        data.Row("monthtotalrequests", "monthtotalrequest_nr")
            .Key(kRequest)
            .Set({{"user_nr", kUser}, {"year", 2026}, {"month", 3}, {"approvalstate", 1}})
            .Insert();
        // This total ties kLockedDay to the request and is the one row here that names it. Stamps,
        // absence days and blocks carry no such link, so their refusal has to come from the
        // employee and the day.
        data.Row("worktimetotals", "worktimetotal_nr")
            .Key(kLockedTotal)
            .Set({{"user_nr", kUser},
                  {"fromtime", Variant::FromDateTime(kLockedDay)},
                  {"monthtotalrequest_nr", kRequest}})
            .Insert();
        data.Row("absencedays", "absenceday_nr")
            .Key(kLockedAbsence)
            .Set({{"user_nr", kUser}, {"itemdate", Variant::FromDateTime(kLockedDay)}, {"hours", 8}})
            .Insert();
        // Each block ends two days after its start: the locked one runs from 46096 to 46098 with
        // the closed day 46097 in its middle, the open one from 46098 to 46100.
        for (const auto& [key, from] : {std::pair{kLockedBlock, kLockedDay - 1}, std::pair{kOpenBlock, kOpenDay}})
            data.Row("absenceblocks", "absenceblock_nr")
                .Key(key)
                .Set({{"user_nr", kUser},
                      {"date_from", Variant::FromDateTime(from)},
                      {"date_till", Variant::FromDateTime(from + 2)},
                      {"comment", "alt"}})
                .Insert();
        // Half a day added is noon, while the total above starts at midnight, so the lock has to
        // be found by the day and not by an equal time value.
        Stamp(kLockedStamp, kLockedDay + 0.5);
        Stamp(kOpenStamp, kOpenDay + 0.5);
        data.Row("worktimestampslog", "worktimestampslog_nr")
            .Key(kLog)
            .Set({{"worktimestamp_nr", kOpenStamp}, {"user_nr", kUser}, {"changemode", 1}})
            .Insert();
        Commit();
    }
    void TearDown() override {
        // Switched off here as well, so that a test which ends early does not leave the names
        // anonymous for the next one.
        HLSetAnonymousNames(false);
        fHandlers.reset();
        PairDatabase::TearDown();
    }

    void Stamp(const std::string& id, TDateTime time) {
        test::TDataBuilder(C())
            .Row("worktimestamps", "worktimestamp_nr")
            .Key(id)
            .Set({{"user_nr", kUser}, {"stamptime", Variant::FromDateTime(time)}, {"stamptype", 0}, {"comment", "alt"}})
            .Insert();
    }

    // Sends one request, marked as authenticated without a login, through path decoding and the
    // router. A refusal such as 405 or 409 comes back in the reply; Failed is expected to stay
    // false for it too.
    THLRESTReply Route(THLRESTMethod method, const std::string& path, const THLHTTPParams& fields = {}) {
        THLRESTRequest request;
        request.Method = method;
        request.ClientAddress = "192.0.2.1";
        request.Authenticated = true;
        HLRESTDecodePath(path, request, HLRESTEncoding());
        request.Fields = fields;
        THLRESTReply reply;
        // The context is built anew for each call, so a test changes the sender by assigning
        // fRequestUser between two calls.
        const THLRESTRouteResult r = HLRESTRoute(request, reply, fTokens, *fHandlers->NewContext(fRequestUser));
        EXPECT_FALSE(r.Failed) << r.Message;
        return reply;
    }

    // The rows of the three work-time tables, as one text, to show that a refused request changed nothing.
    std::string Snapshot() {
        // Each statement sorts by its primary key; otherwise equal rows could come back in another
        // order and the comparison would fail with nothing changed.
        std::string all;
        for (const char* sql :
             {"select worktimestamp_nr, stamptime, comment, storniert from worktimestamps order by "
              "worktimestamp_nr",
              "select worktimetotal_nr, fromtime, comment, storniert from worktimetotals order by "
              "worktimetotal_nr",
              "select worktimestampslog_nr, changemode, worktimestamp_nr from worktimestampslog order by "
              "worktimestampslog_nr",
              "select absenceday_nr, itemdate, hours from absencedays order by absenceday_nr",
              "select absenceblock_nr, date_from, date_till, comment, storniert from absenceblocks order by "
              "absenceblock_nr"}) {
            auto q = HLDBOpenSql(C(), sql, THLDBParams(), true);
            for (; !q->Eof(); q->Next()) {
                // The bar keeps neighbouring columns apart: "1" and "23" must not read the same as
                // "12" and "3".
                for (int i = 0; i < q->FieldCount(); ++i) all += q->Fields(i).AsString() + "|";
                all += "\n";
            }
        }
        return all;
    }

    THLUserContext fRequestUser;
    THLLoginTokenTable fTokens;
    std::unique_ptr<test::RESTHandlerScope> fHandlers;
};

TEST_P(RESTWorktime, TheStampLogAnswersReadsOnly) {
    const THLRESTReply read = Route(THLRESTMethod::Get, "worktimestampslog/" + kLog);
    EXPECT_EQ(read.ResponseNo, 200);
    EXPECT_NE(read.ContentText.find("\"changemode\":1"), std::string::npos) << read.ContentText;

    struct Case {
        THLRESTMethod Method;
        std::string Id;
        std::string Text;
    };
    // Id(98) and Id(99) have no row. On the stamp route a POST to an unknown number inserts one,
    // so here it must be refused as well, with the text that belongs to the method and not to the
    // state of the row.
    const Case cases[] = {
        {THLRESTMethod::Post, kLog, "Update not supported"},   {THLRESTMethod::Post, Id(99), "Update not supported"},
        {THLRESTMethod::Put, "*", "Create not supported"},     {THLRESTMethod::Put, Id(98), "Create not supported"},
        {THLRESTMethod::Delete, kLog, "Delete not supported"},
    };
    const std::string before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id + " " + c.Text);
        // The fields name the stamp of the closed day, yet 405 is expected and not 409: the method
        // is refused whatever the fields hold.
        const THLRESTReply reply =
            Route(c.Method, "worktimestampslog/" + c.Id, {{"changemode", "2"}, {"worktimestamp_nr", kLockedStamp}});
        EXPECT_EQ(reply.ResponseNo, 405);
        EXPECT_EQ(reply.ContentText, ErrorEnvelope(405, c.Text));
    }
    EXPECT_EQ(Snapshot(), before);
}

// After the refused requests, three for the open day have to pass, which shows that the lock does
// not simply refuse everything.
TEST_P(RESTWorktime, ClosedMonthsRefuseWritesOfStampsTotalsAndAbsences) {
    struct Case {
        std::string Name;
        THLRESTMethod Method;
        std::string Path;
        THLHTTPParams Fields;
    };
    const std::string locked = HLJSONNumber(kLockedDay + 0.25);
    // Both the stored and the posted day count: a stamp at 46097.5 may not leave for 46098.25, nor
    // one at 46098.5 come in at 46097.25. For blocks the whole span counts: the open block pulled
    // back to 46094 still ends at 46100 and so covers 46097, and the new one from 46087 to 46107
    // touches that day with neither end.
    const Case cases[] = {
        {"stamp changed", THLRESTMethod::Post, "worktimestamp/" + kLockedStamp, {{"comment", "neu"}}},
        {"stamp moved out of the day",
         THLRESTMethod::Post,
         "worktimestamp/" + kLockedStamp,
         {{"stamptime", HLJSONNumber(kOpenDay + 0.25)}}},
        {"stamp moved into the day", THLRESTMethod::Post, "worktimestamp/" + kOpenStamp, {{"stamptime", locked}}},
        {"stamp posted new",
         THLRESTMethod::Post,
         "worktimestamp/" + Id(20),
         {{"user_nr", kUser}, {"stamptime", locked}}},
        {"stamp put", THLRESTMethod::Put, "worktimestamp/*", {{"user_nr", kUser}, {"stamptime", locked}}},
        {"stamp deleted", THLRESTMethod::Delete, "worktimestamp/" + kLockedStamp, {}},
        {"total changed", THLRESTMethod::Post, "worktimetotal/" + kLockedTotal, {{"comment", "neu"}}},
        {"total put", THLRESTMethod::Put, "worktimetotal/*", {{"user_nr", kUser}, {"fromtime", locked}}},
        {"total deleted", THLRESTMethod::Delete, "worktimetotal/" + kLockedTotal, {}},
        {"absence day changed", THLRESTMethod::Post, "absenceday/" + kLockedAbsence, {{"hours", "4"}}},
        {"absence day put", THLRESTMethod::Put, "absenceday/*", {{"user_nr", kUser}, {"itemdate", locked}}},
        {"absence day deleted", THLRESTMethod::Delete, "absenceday/" + kLockedAbsence, {}},
        {"absence block over the day changed",
         THLRESTMethod::Post,
         "absenceblock/" + kLockedBlock,
         {{"comment", "neu"}}},
        {"absence block moved over the day",
         THLRESTMethod::Post,
         "absenceblock/" + kOpenBlock,
         {{"date_from", HLJSONNumber(kLockedDay - 3)}}},
        {"absence block put over the day",
         THLRESTMethod::Put,
         "absenceblock/*",
         {{"user_nr", kUser},
          {"date_from", HLJSONNumber(kLockedDay - 10)},
          {"date_till", HLJSONNumber(kLockedDay + 10)}}},
        {"absence block over the day deleted", THLRESTMethod::Delete, "absenceblock/" + kLockedBlock, {}},
    };
    const std::string before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const THLRESTReply reply = Route(c.Method, c.Path, c.Fields);
        EXPECT_EQ(reply.ResponseNo, 409);
        // One text fits all cases because it names the closed day, not the posted date or the
        // start of a block.
        EXPECT_EQ(reply.ContentText, ErrorEnvelope(409, kClosed));
    }
    EXPECT_EQ(Snapshot(), before);

    // A day outside the request stays open.
    const THLRESTReply open = Route(THLRESTMethod::Post, "worktimestamp/" + kOpenStamp, {{"comment", "neu"}});
    EXPECT_EQ(open.ResponseNo, 200) << open.ContentText;
    EXPECT_EQ(Column("worktimestamps", "worktimestamp_nr", "comment", kOpenStamp), "neu");
    const THLRESTReply block = Route(THLRESTMethod::Post, "absenceblock/" + kOpenBlock, {{"comment", "neu"}});
    EXPECT_EQ(block.ResponseNo, 200) << block.ContentText;
    // Starts on the day right after the closed one and ends at 46128: a span that merely borders
    // on a closed day is free.
    const THLRESTReply after =
        Route(THLRESTMethod::Put, "absenceblock/*",
              {{"user_nr", kUser}, {"date_from", HLJSONNumber(kOpenDay)}, {"date_till", HLJSONNumber(kOpenDay + 30)}});
    EXPECT_EQ(after.ResponseNo, 201) << after.ContentText;
}

// An update has to set lastchangeby_nr, an insert creator_nr as well, both to the sender, although
// the rows belong to kUser and the inserts post his number as user_nr.
TEST_P(RESTWorktime, WritesNameTheRequestsUser) {
    const THLRESTReply update = Route(THLRESTMethod::Post, "worktimestamp/" + kOpenStamp, {{"comment", "neu"}});
    ASSERT_EQ(update.ResponseNo, 200) << update.ContentText;
    EXPECT_EQ(Column("worktimestamps", "worktimestamp_nr", "lastchangeby_nr", kOpenStamp), kRequestUser);

    const std::string open = HLJSONNumber(kOpenDay + 0.75);
    const std::string created = Id(30);
    // Id(30) has no row yet, so this POST inserts one under the number from the path, and the test
    // can read it back without parsing the reply.
    const THLRESTReply put =
        Route(THLRESTMethod::Post, "worktimestamp/" + created, {{"user_nr", kUser}, {"stamptime", open}});
    ASSERT_EQ(put.ResponseNo, 201) << put.ContentText;
    EXPECT_EQ(Column("worktimestamps", "worktimestamp_nr", "creator_nr", created), kRequestUser);
    EXPECT_EQ(Column("worktimestamps", "worktimestamp_nr", "lastchangeby_nr", created), kRequestUser);

    const THLRESTReply total =
        Route(THLRESTMethod::Post, "worktimetotal/" + Id(31), {{"user_nr", kUser}, {"fromtime", open}});
    ASSERT_EQ(total.ResponseNo, 201) << total.ContentText;
    EXPECT_EQ(Column("worktimetotals", "worktimetotal_nr", "creator_nr", Id(31)), kRequestUser);
}

// The same locked stamp is posted to by its owner and by another user: the owner reads the real
// name, the other the anonymous word.
TEST_P(RESTWorktime, UnderAnonymousNamesTheRefusalSparesTheTokensUserAlone) {
    HLSetAnonymousNames(true);
    const THLUserContext muster = test::LoginUser(*C(), kUser);
    // A copy, because the loop overwrites fRequestUser and the cases hold references: a reference
    // to the member would give the second case the first one's user.
    const THLUserContext requestUser = fRequestUser;
    struct Case {
        std::string Name;
        const THLUserContext& Request;
        bool OwnName;
    };
    const Case cases[] = {
        {"his own day", muster, true},
        {"another's day", requestUser, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fRequestUser = c.Request;
        const THLRESTReply reply = Route(THLRESTMethod::Post, "worktimestamp/" + kLockedStamp, {{"comment", "neu"}});
        EXPECT_EQ(reply.ResponseNo, 409);
        if (c.OwnName) {
            EXPECT_EQ(reply.ContentText, ErrorEnvelope(409, kClosed));
        } else {
            // Quotes inside the JSON text carry a backslash, hence the escaped one in the search.
            // What follows the word and its space is left open.
            EXPECT_NE(reply.ContentText.find("Mitarbeiter \\\"" + std::string(HLAnonymousWord) + " "),
                      std::string::npos)
                << reply.ContentText;
        }
    }
    fRequestUser = requestUser;
}

INSTANTIATE_TEST_SUITE_P(Kinds, RESTWorktime, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace
} // namespace hl
