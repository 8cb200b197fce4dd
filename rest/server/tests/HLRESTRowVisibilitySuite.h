// The rows of other users on the object routes for a login token of a user who is not an administrator: a table
// of routes, each with a row of the token's user and one of a colleague. Without rights the token sees, changes
// and deletes only its own rows and creates none for the colleague; the route's right to see all rows, an
// administrator and the server's own credential see both; with workgroups in use the right to see the
// workgroups' rows opens the rows of a colleague of the same workgroup and no other.
#include "core/HLJSONWriter.h"
#include "core/HLRunTime.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLJSONParse.h"
#include "model/HLObjectDB.h"
#include "rest/server/HLRESTServerSide.h"
#include "rest/server/tests/HLRESTHandlerTestScope.h"

#include "model/tests/HLObjectsPairTestHelpers.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hl::test::rowvisibility {

using test::patchlevel::Id;

const std::string kProject = Id(1);
const std::string kMe = Id(2);
const std::string kColleague = Id(3);
const std::string kStranger = Id(4);
const std::string kWorkgroup = Id(5);

// A route, the member that names whose row it is, what a row holds besides it, a field a write changes, and the
// right that shows the rows of every user.
struct TRouteCase {
    std::string Route, Owner;
    THLHTTPParams Seed;
    std::string ChangeField, ChangeValue;
    std::string AllRight, WorkgroupRight;
};

std::vector<TRouteCase> Cases() {
    using namespace hlrights;
    return {
        {"timestamp",
         "user_nr",
         {{"project_nr", kProject}, {"FromTime", "45000.375"}, {"TillTime", "45000.5"}},
         "comment",
         "geaendert",
         SeeTimesOfCompany,
         SeeTimesOfAssignedWorkgroups},
        {"absenceday",
         "user_nr",
         {{"itemdate", "45000"}, {"absencetype_nr", Id(7)}},
         "absencetype_nr",
         Id(8),
         SeeAbsencesOfCompany,
         SeeAbsencesOfWorkgroups},
        {"absenceblock",
         "user_nr",
         {{"date_from", "45000"}, {"date_till", "45001"}},
         "comment",
         "geaendert",
         SeeAbsencesOfCompany,
         SeeAbsencesOfWorkgroups},
        {"worktimestamp",
         "user_nr",
         {{"stamptime", "45000.5"}, {"stamptype", "1"}},
         "comment",
         "geaendert",
         SeeWorktimeOfCompany,
         SeeWorktimeOfWorkgroups},
        {"worktimetotal",
         "user_nr",
         {{"fromtime", "45000"}},
         "comment",
         "geaendert",
         SeeDayTotalsOfCompany,
         SeeDayTotalsOfWorkgroups},
        {"employment",
         "user_nr",
         {{"date_start", "45000"}},
         "comment",
         "geaendert",
         SeeEmploymentsOfCompany,
         SeeEmploymentsOfWorkgroups},
        {"vacationaccount",
         "user_nr",
         {{"year", "2026"}},
         "year",
         "2027",
         SeeVacationaccountsOfCompany,
         SeeVacationaccountsOfWorkgroups},
        {"overtimeaccount",
         "user_nr",
         {{"accounttype", "0"}},
         "accounttype",
         "1",
         SeeOvertimeaccountsOfCompany,
         SeeOvertimeaccountsOfWorkgroups},
        {"document",
         "creator_nr",
         {{"title", "Gehaltsliste"}},
         "title",
         "geaendert",
         SeeDocumentsOfCompany,
         SeeDocumentsOfAssignedWorkgroups},
        {"ctilog",
         "creator_nr",
         {{"phonenumber", "0301234"}},
         "comment",
         "geaendert",
         SeeCallsOfCompany,
         SeeCallsOfAssignedWorkgroups},
        {"userphoto",
         "user_nr",
         {{"lastchange", "45000.5"}},
         "lastchange",
         "45123.25",
         SeeUsersOfCompany,
         SeeUsersOfAssignedWorkgroups},
        {"applog", "user_nr", {{"applogapp_nr", Id(6)}, {"starttime", "45000.5"}}, "endtime", "45000.75", "", ""},
    };
}

class RowVisibility : public test::pairs::PairDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        test::RegisterRESTObjectsOnce();
        fHandlers = std::make_unique<test::RESTHandlerScope>(fParams, 0);
        fSavedSettings = SysConfiguration;
        SysConfiguration = &fSettings;
        fAdmin.UserNr = Id(9);
        fAdmin.Admin = true;
        fScope = std::make_unique<THLUserContextScope>(fAdmin);
        Seed("project", kProject, {{"projectname", "Hauptprojekt"}});
        Seed("user", kMe, {{"lastname", "Ich"}});
        Seed("user", kColleague, {{"lastname", "Kollegin"}});
        Seed("user", kStranger, {{"lastname", "Fremd"}});
        fMe.UserNr = kMe;
    }

    void TearDown() override {
        if (fSavedSettings || SysConfiguration == &fSettings) SysConfiguration = fSavedSettings;
        fScope.reset();
        fHandlers.reset();
        test::pairs::PairDatabase::TearDown();
    }

    // A row of the route written by its twin on the fixture's connection, before any request.
    void Seed(const std::string& route, const std::string& id, const THLHTTPParams& fields) {
        test::SeedRecord(C(), route, id, fields);
    }

    // The owner is written by the statement: some twins stamp their creator themselves.
    void SeedRow(const TRouteCase& c, const std::string& id, const std::string& owner) {
        THLHTTPParams fields = c.Seed;
        fields[c.Owner] = owner;
        Seed(c.Route, id, fields);
        const THLPairDef* pair = HLRegisteredPair(c.Route);
        ASSERT_NE(pair, nullptr) << c.Route;
        THLDBParams p;
        p.Add("owner", Variant(owner));
        p.Add("nr", Variant(id));
        Exec("update " + std::string(pair->Table) + " set " + c.Owner + " = :owner where " +
                 std::string(pair->KeyColumn) + " = :nr",
             p);
    }

    THLRESTReply Request(const THLUserContext& user, bool token, THLRESTMethod method, const std::string& route,
                         const std::string& id, const THLHTTPParams& fields = {},
                         const std::string& filter = std::string()) {
        THLRESTRequest request;
        request.Method = method;
        request.Object = route;
        request.ID = id;
        request.Filter = filter;
        request.Fields = fields;
        request.TokenLogin = token;
        THLRESTReply reply;
        // Each request on a connection of its own, as the server gives it (on PostgreSQL in the test's schema).
        const std::unique_ptr<THLADConnection> connection = OpenOwn();
        THLRequestContext context(user, *connection, HLRESTEncoding());
        THLRESTServerSide::RESTProcessRequest(route, id, request, reply, filter, context);
        return reply;
    }

    std::set<std::string> Listed(const THLUserContext& user, bool token, const TRouteCase& c) {
        const THLRESTReply reply = Request(user, token, THLRESTMethod::Get, c.Route, "*");
        EXPECT_EQ(reply.ResponseNo, 200) << c.Route << " " << reply.ContentText;
        std::set<std::string> keys;
        boost::json::value value;
        if (!HLParseJSON(reply.ContentText, value) || !value.is_array()) {
            ADD_FAILURE() << c.Route << ": " << reply.ContentText;
            return keys;
        }
        const std::string key(HLRegisteredPair(c.Route)->KeyColumn);
        for (const boost::json::value& item : value.as_array())
            for (const auto& member : item.as_object())
                if (SameText(std::string(member.key()), key)) keys.insert(std::string(member.value().as_string()));
        return keys;
    }

    int Live(const TRouteCase& c, const std::string& id) {
        const THLPairDef* pair = HLRegisteredPair(c.Route);
        return Rows(std::string(pair->Table), std::string(pair->KeyColumn), id,
                    pair->SoftDelete ? " and storniert is null" : "");
    }

    // The field as the route's twin reads it: texts as they are, numbers and date-times as their JSON number.
    std::string Value(const TRouteCase& c, const std::string& id, const std::string& field = std::string()) {
        std::unique_ptr<THLObject> twin = HLCreateObject(c.Route, C());
        if (twin->ReadFromDB(id) != 0) return "<none>";
        const THLFieldDef& f = test::pairs::FieldOf(*twin, field.empty() ? c.ChangeField : field);
        if (f.Kind == THLFieldKind::Text) return f.TextOf(twin->DataFields());
        if (f.IsOrdinal()) return std::to_string(f.OrdinalOf(twin->DataFields()));
        return HLJSONNumber(f.FloatOf(twin->DataFields()));
    }

    void Workgroups(THLWorkgroupMode mode) {
        fSettings.ModuleActiveWorkgroups = mode != hlwmOff;
        fSettings.WorkgroupMode = mode;
    }

    TSysConfiguration fSettings;
    TSysConfiguration* fSavedSettings = nullptr;
    THLUserContext fAdmin, fMe;
    std::unique_ptr<THLUserContextScope> fScope;
    std::unique_ptr<test::RESTHandlerScope> fHandlers;
};

TEST_P(RowVisibility, ATokenWithoutRightsReadsAndWritesOnlyItsOwnRows) {
    int base = 100;
    for (const TRouteCase& c : Cases()) {
        SCOPED_TRACE(c.Route);
        const std::string mine = Id(base + 1), theirs = Id(base + 2), fresh = Id(base + 3);
        base += 100;
        SeedRow(c, mine, kMe);
        SeedRow(c, theirs, kColleague);
        const std::string before = Value(c, theirs);

        EXPECT_EQ(Listed(fMe, true, c), std::set<std::string>{mine});
        EXPECT_EQ(Request(fMe, true, THLRESTMethod::Get, c.Route, mine).ResponseNo, 200);
        const THLRESTReply read = Request(fMe, true, THLRESTMethod::Get, c.Route, theirs);
        EXPECT_EQ(read.ResponseNo, 404);
        EXPECT_EQ(read.ContentText, test::ErrorEnvelope(404, "ObjectID not found"));
        // A filter that names the colleague's row finds nothing either.
        const THLRESTReply filtered =
            Request(fMe, true, THLRESTMethod::Get, c.Route, "*", {},
                    std::string(HLRegisteredPair(c.Route)->KeyColumn) + " = '" + theirs + "'");
        EXPECT_EQ(filtered.ContentText, "[]");

        const THLRESTReply post =
            Request(fMe, true, THLRESTMethod::Post, c.Route, theirs, {{c.ChangeField, c.ChangeValue}});
        EXPECT_EQ(post.ResponseNo, 403);
        EXPECT_EQ(post.ContentText, test::ErrorEnvelope(403, "Not allowed for this user"));
        EXPECT_EQ(Value(c, theirs), before);
        const THLRESTReply del = Request(fMe, true, THLRESTMethod::Delete, c.Route, theirs);
        EXPECT_EQ(del.ResponseNo, 403);
        EXPECT_EQ(Live(c, theirs), 1);

        // A row of its own may not be handed to another user, nor one made for him.
        THLHTTPParams handOver = {{c.Owner, kStranger}};
        if (c.Owner == "user_nr") {
            const THLRESTReply handed = Request(fMe, true, THLRESTMethod::Post, c.Route, mine, handOver);
            // (A record whose own rules refuse the change answers them first.)
            EXPECT_TRUE(handed.ResponseNo == 403 || handed.ContentText == test::ErrorEnvelope(409, "Update Error"))
                << handed.ContentText;
            EXPECT_EQ(Value(c, mine, c.Owner), kMe);
            THLHTTPParams made = c.Seed;
            made[c.Owner] = kStranger;
            EXPECT_EQ(Request(fMe, true, THLRESTMethod::Put, c.Route, fresh, made).ResponseNo, 403);
            EXPECT_EQ(Live(c, fresh), 0);
        }

        const THLRESTReply own =
            Request(fMe, true, THLRESTMethod::Post, c.Route, mine, {{c.ChangeField, c.ChangeValue}});
        EXPECT_EQ(own.ResponseNo, 200) << own.ContentText;
        EXPECT_EQ(Value(c, mine), c.ChangeValue);

        // Who keeps every row: an administrator's token and the server's own credential.
        EXPECT_EQ(Listed(fAdmin, true, c), (std::set<std::string>{mine, theirs}));
        EXPECT_EQ(Listed(fMe, false, c), (std::set<std::string>{mine, theirs}));
        EXPECT_EQ(Request(fMe, true, THLRESTMethod::Delete, c.Route, mine).ResponseNo, 200);
    }
}

TEST_P(RowVisibility, TheRightToSeeAllRowsOpensThemAsInTheLists) {
    int base = 100;
    for (const TRouteCase& c : Cases()) {
        if (c.AllRight.empty()) continue;
        SCOPED_TRACE(c.Route);
        const std::string mine = Id(base + 1), theirs = Id(base + 2);
        base += 100;
        SeedRow(c, mine, kMe);
        SeedRow(c, theirs, kColleague);
        THLUserContext all = fMe;
        all.Rights.insert(c.AllRight);
        EXPECT_EQ(Listed(all, true, c), (std::set<std::string>{mine, theirs}));
        EXPECT_EQ(Request(all, true, THLRESTMethod::Get, c.Route, theirs).ResponseNo, 200);
        // Another route's right opens nothing here.
        THLUserContext other = fMe;
        other.Rights.insert(c.Route == "timestamp" ? hlrights::SeeAbsencesOfCompany : hlrights::SeeTimesOfCompany);
        EXPECT_EQ(Listed(other, true, c), std::set<std::string>{mine});
    }
}

TEST_P(RowVisibility, WithWorkgroupsTheWorkgroupRightOpensTheRowsOfTheSameWorkgroup) {
    Workgroups(hlwmMultiWorkgroup);
    Seed("workgroup", kWorkgroup, {{"groupname", "Team"}});
    Seed("workgroupuser", Id(11), {{"workgroup_nr", kWorkgroup}, {"user_nr", kMe}});
    Seed("workgroupuser", Id(12), {{"workgroup_nr", kWorkgroup}, {"user_nr", kColleague}});
    Seed("workgroupproject", Id(13), {{"workgroup_nr", kWorkgroup}, {"project_nr", kProject}});
    int base = 100;
    for (const TRouteCase& c : Cases()) {
        if (c.WorkgroupRight.empty() || c.Owner != "user_nr") continue;
        SCOPED_TRACE(c.Route);
        const std::string mine = Id(base + 1), colleague = Id(base + 2), stranger = Id(base + 3);
        base += 100;
        SeedRow(c, mine, kMe);
        SeedRow(c, colleague, kColleague);
        SeedRow(c, stranger, kStranger);
        THLUserContext member = fMe;
        member.Rights.insert(c.WorkgroupRight);
        EXPECT_EQ(Listed(member, true, c), (std::set<std::string>{mine, colleague}));
        EXPECT_EQ(
            Request(member, true, THLRESTMethod::Post, c.Route, stranger, {{c.ChangeField, c.ChangeValue}}).ResponseNo,
            403);
        EXPECT_EQ(Listed(fMe, true, c), std::set<std::string>{mine});
    }
}

// The leader of a project sees the rows of his project's staff on it, with the lists' leader right, and no row of
// another project.
TEST_P(RowVisibility, AProjectLeaderSeesTheRowsOfHisProjects) {
    const std::string otherProject = Id(6);
    Seed("project", otherProject, {{"projectname", "Fremdprojekt"}});
    THLDBParams p;
    p.Add("me", Variant(kMe));
    p.Add("nr", Variant(kProject));
    Exec("update projects set user_nr = :me where project_nr = :nr", p);
    const struct {
        std::string Route, ProjectField, Right;
    } cases[] = {
        {"timestamp", "project_nr", hlrights::ProjectLeaderSeesTimesOfStaff},
        {"ctilog", "Project_Nr", hlrights::ProjectLeaderSeesCallsOfStaff},
    };
    int base = 100;
    for (const auto& leader : cases) {
        SCOPED_TRACE(leader.Route);
        TRouteCase c;
        for (const TRouteCase& each : Cases())
            if (each.Route == leader.Route) c = each;
        const std::string mine = Id(base + 1), led = Id(base + 2), other = Id(base + 3);
        base += 100;
        c.Seed[leader.ProjectField] = kProject;
        SeedRow(c, mine, kMe);
        SeedRow(c, led, kColleague);
        c.Seed[leader.ProjectField] = otherProject;
        SeedRow(c, other, kColleague);
        THLUserContext lead = fMe;
        lead.Rights.insert(leader.Right);
        EXPECT_EQ(Listed(lead, true, c), (std::set<std::string>{mine, led}));
        EXPECT_EQ(Request(lead, true, THLRESTMethod::Get, c.Route, led).ResponseNo, 200);
        EXPECT_EQ(Request(lead, true, THLRESTMethod::Delete, c.Route, other).ResponseNo, 403);
        EXPECT_EQ(Listed(fMe, true, c), std::set<std::string>{mine});
    }
}

} // namespace hl::test::rowvisibility
