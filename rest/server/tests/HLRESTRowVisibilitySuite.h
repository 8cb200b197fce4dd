// The rows of other users on the object routes for a login token of a user who is not an administrator: a table
// of routes, each with a row of the token's user and one of a colleague. With the rights of the desktop's actions
// but none that opens other users' rows, the token sees, changes and deletes only its own rows and creates none
// for the colleague; the route's right to see all rows, an administrator and the server's own credential see both;
// with workgroups in use the right to see the workgroups' rows opens the rows of a colleague of the same workgroup
// and no other. The actions themselves need the rights the desktop asks for them, and a record kind is read with
// the right that opens it.
#include "core/HLAnswerBudget.h"
#include "core/HLClock.h"
#include "core/HLFuncsPassword.h"
#include "core/HLJSONParse.h"
#include "core/HLJSONWriter.h"
#include "core/HLRunTime.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLObjectDB.h"
#include "model/HLObjectMapping.h"
#include "rest/server/HLRESTServerSide.h"
#include "rest/server/HLRESTServerSideHandlers.h"
#include "rest/server/tests/HLRESTHandlerTestScope.h"

#include "model/tests/HLObjectsPairTestHelpers.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestUserRights.h"
#include "tests/support/HLTestWorkgroupMode.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace hl::test::rowvisibility {

using test::patchlevel::Id;

const std::string kProject = Id(1);
const std::string kMe = Id(2);
const std::string kColleague = Id(3);
const std::string kStranger = Id(4);
const std::string kWorkgroup = Id(5);

// The rights of the desktop's actions and views, without those that open the rows of other users.
THLRightSet ActionRights() {
    THLRightSet rights;
    for (const THLNamedRight& r : HLNamedRights)
        if (!r.Name.starts_with("See") && r.Name.find("Sees") == std::string_view::npos &&
            r.Name != "ClientsVisibleWithoutProject")
            rights.insert(std::string(r.RightNr));
    return rights;
}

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
        {"task",
         "user_nr",
         {{"project_nr", kProject}, {"subject", "Angebot"}},
         "subject",
         "geaendert",
         SeeTodosOfCompany,
         SeeTodosOfAssignedWorkgroups},
        {"note",
         "creator_nr",
         {{"project_nr", kProject}, {"subject", "Gespraech"}},
         "subject",
         "geaendert",
         SeeNotesOfCompany,
         SeeNotesOfAssignedWorkgroups},
        {"history",
         "user_nr",
         {{"project_nr", kProject}, {"itemdate", "45000"}, {"text", "Termin"}},
         "text",
         "geaendert",
         SeeHistoryOfCompany,
         SeeHistoryOfAssignedWorkgroups},
        {"projectitem",
         "user_nr",
         {{"project_nr", kProject}, {"projectitemname", "Material"}},
         "projectitemname",
         "geaendert",
         SeeProjectItemsOfCompany,
         SeeProjectItemsOfAssignedWorkgroups},
        {"messaging", "user_nr", {{"messagetype", "1"}, {"parameter", "an"}}, "parameter", "geaendert", "", ""},
        {"reminder",
         "user_nr",
         {{"tablename", "projects"}, {"object_nr", kProject}},
         "comment",
         "geaendert",
         SeeRemindersOfCompany,
         SeeRemindersOfAssignedWorkgroups},
    };
}

class RowVisibility : public test::pairs::PairDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        test::RegisterRESTObjectsOnce();
        fStart = std::make_unique<test::TProgramStart>(*C());
        fHandlers = std::make_unique<test::RESTHandlerScope>(fParams, 0);
        // a user with the administrator flag in no group
        TDataBuilder(C()).User().Key(kAdmin).LastName("Admin").Set({{"admin", 1}, {"active", 1}}).Insert();
        fAdmin = LoginUser(*C(), kAdmin);
        Seed("project", kProject, {{"projectname", "Hauptprojekt"}});
        Seed("user", kMe, {{"lastname", "Ich"}});
        Seed("user", kColleague, {{"lastname", "Kollegin"}});
        Seed("user", kStranger, {{"lastname", "Fremd"}});
        const THLRightSet actions = ActionRights();
        GrantRights(C(), kMe, std::vector<std::string>(actions.begin(), actions.end()));
        fMe = Me();
    }

    void TearDown() override {
        fHandlers.reset();
        fStart.reset();
        test::pairs::PairDatabase::TearDown();
    }

    // A row of the route written by its twin on the fixture's connection in the administrator's name, before any
    // request.
    void Seed(const std::string& route, const std::string& id, const THLHTTPParams& fields) {
        test::SeedRecord(C(), fAdmin, route, id, fields);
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

    // The report or the command route for the user with the parameter text.
    THLRESTReply Handler(const THLUserContext& user, bool token, const std::string& route, const std::string& params) {
        THLRESTRequest request;
        request.Method = THLRESTMethod::Get;
        request.Object = route;
        request.TokenLogin = token;
        request.Authenticated = true;
        THLRESTReply reply;
        const std::unique_ptr<THLADConnection> connection = OpenOwn();
        THLRequestContext context(user, *connection, HLRESTEncoding());
        if (route == "report")
            THLRESTServerSideReport::RESTProcessRequest(request, reply, params, context);
        else
            THLRESTServerSideCommand::RESTProcessRequest(request, reply, params, context);
        return reply;
    }

    // I, read while my rights group gives me the rights of the desktop's actions without those taken and with
    // those given; the group gives me the actions' rights again afterwards (a context keeps what was read).
    THLUserContext Me(const std::vector<std::string>& with = {}, const std::vector<std::string>& without = {}) {
        const THLRightSet actions = ActionRights();
        THLRightSet held = actions;
        for (const std::string& right : without) held.erase(right);
        held.insert(with.begin(), with.end());
        std::vector<std::string> added, taken;
        for (const std::string& right : held)
            if (!actions.count(right)) added.push_back(right);
        for (const std::string& right : actions)
            if (!held.count(right)) taken.push_back(right);
        GrantRights(C(), kMe, added);
        WithdrawRights(C(), kMe, taken);
        THLUserContext me = LoginUser(*C(), kMe);
        WithdrawRights(C(), kMe, added);
        GrantRights(C(), kMe, taken);
        return me;
    }

    // I at the highest security level, as the user dialog writes it, with the rights given besides; my row keeps its
    // level afterwards.
    THLUserContext AtHighestLevel(const std::vector<std::string>& with = {}) {
        THLDBParams me;
        me.Add("u", Variant(kMe));
        const int level = HLDBOpenSQLFieldValue(C(), "select securitylevel from users where user_nr = :u", me, "", 0);
        me.Add("l", Variant(5));
        Exec("update users set securitylevel = :l where user_nr = :u", me);
        const THLUserContext high = Me(with);
        me.Add("l", Variant(level));
        Exec("update users set securitylevel = :l where user_nr = :u", me);
        return high;
    }

    // I without the rights named and without every right that grants one of them (as "Kunde anlegen" grants "Kunde
    // bearbeiten"), so that I hold none of them by the rules; with the rights given besides.
    THLUserContext Without(std::initializer_list<const char*> rights, const std::vector<std::string>& with = {}) {
        std::vector<std::string> taken;
        const THLUserContext none; // the rules asked of a single right
        for (const char* right : rights) {
            if (!*right) continue;
            taken.push_back(right);
            for (const std::string& held : ActionRights()) {
                THLUserContext only = none;
                only.Rights.insert(held);
                if (HLUserHasRightByRules(only, right) && !HLUserHasRightByRules(none, right)) taken.push_back(held);
            }
        }
        return Me(with, taken);
    }

    std::set<std::string> Listed(const THLUserContext& user, bool token, const TRouteCase& c) {
        return Listed(user, token, c.Route);
    }
    std::set<std::string> Listed(const THLUserContext& user, bool token, const std::string& route) {
        const THLRESTReply reply = Request(user, token, THLRESTMethod::Get, route, "*");
        EXPECT_EQ(reply.ResponseNo, 200) << route << " " << reply.ContentText;
        std::set<std::string> keys;
        boost::json::value value;
        if (!HLParseJSON(reply.ContentText, value) || !value.is_array()) {
            ADD_FAILURE() << route << ": " << reply.ContentText;
            return keys;
        }
        const std::string key(HLRegisteredPair(route)->KeyColumn);
        for (const boost::json::value& item : value.as_array())
            for (const auto& member : item.as_object())
                if (SameText(std::string(member.key()), key)) keys.insert(std::string(member.value().as_string()));
        return keys;
    }

    static bool Lists(const std::string& route) { return !HLRegisteredPair(route)->ListOrder.empty(); }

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

    // The workgroups module as the settings dialog writes it and the database's workgroup mode, which the program
    // reads when its connection opens; false where the kind has no such mode (SQLite).
    bool Workgroups(THLWorkgroupMode mode) {
        const bool active = mode != hlwmOff;
        fStart->WriteSystemSettings([active](TSysConfiguration& s) { s.ModuleActiveWorkgroups = active; });
        return test::WriteWorkgroupMode(*C(), mode);
    }

    std::unique_ptr<test::TProgramStart> fStart;
    const std::string kAdmin = Id(9);
    THLUserContext fAdmin, fMe;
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
        // (A route whose records have no list order lists nothing.)
        const auto listed = [&c](std::set<std::string> ids) { return Lists(c.Route) ? ids : std::set<std::string>{}; };

        EXPECT_EQ(Listed(fMe, true, c), listed({mine}));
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

        // Who keeps every row: the server's own credential, and an administrator's token where the rights open
        // them (by the rule he holds every right); the routes without rights keep each user's own rows, his too.
        EXPECT_EQ(Listed(fAdmin, true, c), c.AllRight.empty() ? listed({}) : listed({mine, theirs}));
        EXPECT_EQ(Listed(fMe, false, c), listed({mine, theirs}));
        // (A record without a deletion stamp is not deleted by the route.)
        EXPECT_EQ(Request(fMe, true, THLRESTMethod::Delete, c.Route, mine).ResponseNo,
                  HLRegisteredPair(c.Route)->SoftDelete ? 200 : 409);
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
        const THLUserContext all = Me({c.AllRight});
        EXPECT_EQ(Listed(all, true, c), (std::set<std::string>{mine, theirs}));
        EXPECT_EQ(Request(all, true, THLRESTMethod::Get, c.Route, theirs).ResponseNo, 200);
        // Another route's right opens nothing here.
        const THLUserContext other =
            Me({c.Route == "timestamp" ? hlrights::SeeAbsencesOfCompany : hlrights::SeeTimesOfCompany});
        EXPECT_EQ(Listed(other, true, c), std::set<std::string>{mine});
    }
}

TEST_P(RowVisibility, WithWorkgroupsTheWorkgroupRightOpensTheRowsOfTheSameWorkgroup) {
    if (!Workgroups(hlwmMultiWorkgroup)) GTEST_SKIP() << "SQLite has no workgroup modes: the case runs on PostgreSQL";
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
        const THLUserContext member = Me({c.WorkgroupRight});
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
        {"task", "project_nr", hlrights::ProjectLeaderSeesTodosOfStaff},
        {"note", "project_nr", hlrights::ProjectLeaderSeesNotesOfStaff},
        {"history", "project_nr", hlrights::ProjectLeaderSeesHistoryOfStaff},
        {"projectitem", "project_nr", hlrights::ProjectLeaderSeesProjectItemsOfStaff},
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
        const THLUserContext lead = Me({leader.Right});
        EXPECT_EQ(Listed(lead, true, c), (std::set<std::string>{mine, led}));
        EXPECT_EQ(Request(lead, true, THLRESTMethod::Get, c.Route, led).ResponseNo, 200);
        EXPECT_EQ(Request(lead, true, THLRESTMethod::Delete, c.Route, other).ResponseNo, 403);
        EXPECT_EQ(Listed(fMe, true, c), std::set<std::string>{mine});
    }
}

// The security level: a token whose user's level is below a project's or a client's neither sees nor writes the
// project, the client, their contacts, invoices, quotes and items, the users' and the workgroups' assignments to
// the project, its progress, the client's categories, the documents' links to them and the rows of the token's own
// user on them, nor a document above its level, nor the token's own reminders on any of these (the table name in any
// letter case); a user of that level sees them all. A token's reminder names a table of those records (trimmed, in
// any letter case) and a record there that it sees: one on a hidden record is refused as one on a record that is not
// there, and one on any other table name too.
TEST_P(RowVisibility, TheSecurityLevelHidesProjectsClientsAndTheRowsOnThem) {
    const std::string client = Id(20), secretClient = Id(21), secret = Id(22), ofSecretClient = Id(23);
    Seed("client", client, {{"clientname", "Offen"}});
    Seed("client", secretClient, {{"clientname", "Geheimkunde"}, {"securitylevel", "3"}});
    Seed("project", secret, {{"projectname", "Geheimprojekt"}, {"securitylevel", "3"}});
    Seed("project", ofSecretClient, {{"projectname", "Beim Geheimkunden"}, {"client_nr", secretClient}});
    Seed("invoice", Id(24), {{"project_nr", kProject}, {"invoicename", "Offen"}});
    Seed("invoice", Id(25), {{"project_nr", secret}, {"invoicename", "Geheim"}});
    Seed("quote", Id(26), {{"project_nr", kProject}, {"quotename", "Offen"}});
    Seed("quote", Id(27), {{"client_nr", secretClient}, {"quotename", "Geheim"}});
    const std::string document = Id(28), secretDocument = Id(29);
    Seed("document", document, {{"title", "Offen"}});
    Seed("document", secretDocument, {{"title", "Geheim"}, {"securitylevel", "3"}});
    Seed("workgroup", kWorkgroup, {{"groupname", "Team"}});
    Seed("task", Id(31), {{"project_nr", kProject}, {"subject", "Offen"}});
    Seed("task", Id(32), {{"project_nr", secret}, {"subject", "Geheim"}});
    Seed("invoicereminder", Id(33), {{"invoice_nr", Id(24)}});
    Seed("invoicereminder", Id(34), {{"invoice_nr", Id(25)}});
    const auto reminder = [](const std::string& table, const std::string& record) {
        return THLHTTPParams{{"user_nr", kMe}, {"tablename", table}, {"object_nr", record}};
    };
    // A route, the fields of a row that the level shows and of one it hides, a field a write changes, and the fields
    // a token's write sends for a row that is not to be (none: those of the hidden row).
    const struct {
        std::string Route;
        THLHTTPParams Shown, Hidden;
        std::string ChangeField;
        THLHTTPParams Written = {};
    } cases[] = {
        {"project", {{"projectname", "P"}}, {{"projectname", "P"}, {"securitylevel", "4"}}, "projectname"},
        {"project", {{"projectname", "P"}}, {{"projectname", "P"}, {"parent_project_nr", secret}}, "projectname"},
        {"client", {{"clientname", "C"}}, {{"clientname", "C"}, {"securitylevel", "5"}}, "clientname"},
        {"contact", {{"client_nr", client}, {"name", "K"}}, {{"client_nr", secretClient}, {"name", "K"}}, "name"},
        {"invoice", {{"project_nr", kProject}}, {{"project_nr", ofSecretClient}}, "invoicename"},
        {"quote", {{"project_nr", kProject}}, {{"project_nr", secret}}, "quotename"},
        {"invoiceitem", {{"invoice_nr", Id(24)}}, {{"invoice_nr", Id(25)}}, "itemtext"},
        {"quoteitem", {{"quote_nr", Id(26)}}, {{"quote_nr", Id(27)}}, "itemtext"},
        {"userproject",
         {{"project_nr", kProject}, {"user_nr", kMe}},
         {{"project_nr", secret}, {"user_nr", kMe}},
         "Progress"},
        {"task", {{"project_nr", kProject}, {"user_nr", kMe}}, {{"project_nr", secret}, {"user_nr", kMe}}, "subject"},
        {"note", {{"project_nr", kProject}}, {{"client_nr", secretClient}}, "subject"},
        {"history", {{"project_nr", kProject}, {"user_nr", kMe}}, {{"project_nr", secret}, {"user_nr", kMe}}, "text"},
        {"projectitem",
         {{"project_nr", kProject}, {"user_nr", kMe}},
         {{"project_nr", ofSecretClient}, {"user_nr", kMe}},
         "projectitemname"},
        {"timestamp",
         {{"project_nr", kProject}, {"user_nr", kMe}, {"FromTime", "45000.375"}, {"TillTime", "45000.5"}},
         {{"project_nr", secret}, {"user_nr", kMe}, {"FromTime", "45000.375"}, {"TillTime", "45000.5"}},
         "comment"},
        {"ctilog", {{"Project_Nr", kProject}}, {{"Project_Nr", ofSecretClient}}, "comment"},
        {"workgroupproject",
         {{"workgroup_nr", kWorkgroup}, {"project_nr", kProject}},
         {{"workgroup_nr", kWorkgroup}, {"project_nr", ofSecretClient}},
         "workgroup_nr"},
        {"projectprogress",
         {{"project_nr", kProject}, {"user_nr", kMe}},
         {{"project_nr", secret}, {"user_nr", kMe}},
         "progress"},
        {"clientclientcategory",
         {{"client_nr", client}, {"clientcategory_nr", Id(30)}},
         {{"client_nr", secretClient}, {"clientcategory_nr", Id(30)}},
         "clientcategory_nr"},
        {"documentproject",
         {{"document_nr", document}, {"project_nr", kProject}},
         {{"document_nr", document}, {"project_nr", secret}},
         "todo_nr"},
        {"documentproject",
         {{"document_nr", document}, {"client_nr", client}},
         {{"document_nr", document}, {"client_nr", secretClient}},
         "todo_nr"},
        {"documentproject",
         {{"document_nr", document}, {"project_nr", kProject}},
         {{"document_nr", secretDocument}, {"project_nr", kProject}},
         "todo_nr"},
        {"document", {{"title", "D"}}, {{"title", "D"}, {"securitylevel", "4"}}, "title"},
        {"reminder", reminder("projects", kProject), reminder("projects", secret), "comment"},
        {"reminder", reminder("clients", client), reminder("Clients", secretClient), "comment"},
        {"reminder", reminder("todo", Id(31)), reminder("todo", Id(32)), "comment"},
        {"reminder", reminder("invoicereminders", Id(33)), reminder("invoicereminders", Id(34)), "comment"},
        {"reminder", reminder("documents", document), reminder("documents", secretDocument), "comment"},
        {"reminder", reminder("projects", kProject), reminder("projects", secret), "comment",
         reminder(" projects", secret)},
        {"reminder", reminder("projects", kProject), reminder("projects", secret), "comment",
         reminder("PROJECTS ", secret)},
        {"reminder", reminder("projects", kProject), reminder("projects", secret), "comment",
         reminder("{id projects}", secret)},
        {"reminder", reminder("projects", kProject), reminder("projects", secret), "comment",
         reminder("project", secret)},
        {"reminder", reminder("projects", kProject), reminder("projects", secret), "comment",
         reminder("projects", Id(99))},
        {"reminder", reminder("todo", Id(31)), reminder("todo", Id(32)), "comment", reminder("users", kColleague)},
    };
    const THLUserContext high = AtHighestLevel();
    int base = 100;
    for (const auto& c : cases) {
        std::string trace = c.Route;
        for (const auto& [field, value] : c.Hidden) trace += " " + field + "=" + value;
        if (!c.Written.empty()) trace += "; written:";
        for (const auto& [field, value] : c.Written) trace += " " + field + "=" + value;
        SCOPED_TRACE(trace);
        const std::string shown = Id(base + 1), hidden = Id(base + 2), fresh = Id(base + 3);
        base += 100;
        // The rows of the routes of users' rows are the token's user's.
        TRouteCase route;
        route.Route = c.Route;
        for (const TRouteCase& owned : Cases())
            if (owned.Route == c.Route) route.Owner = owned.Owner;
        for (const auto& [id, fields] : {std::pair{shown, c.Shown}, {hidden, c.Hidden}}) {
            route.Seed = fields;
            if (route.Owner.empty())
                Seed(c.Route, id, fields);
            else
                SeedRow(route, id, kMe);
        }
        const size_t lists = Lists(c.Route) ? 1 : 0;
        const std::set<std::string> listed = Listed(fMe, true, c.Route);
        EXPECT_EQ(listed.count(shown), lists);
        EXPECT_EQ(listed.count(hidden), 0u);
        EXPECT_EQ(Request(fMe, true, THLRESTMethod::Get, c.Route, hidden).ResponseNo, 404);
        EXPECT_EQ(Request(fMe, true, THLRESTMethod::Post, c.Route, hidden, {{c.ChangeField, "7"}}).ResponseNo, 403);
        EXPECT_EQ(Request(fMe, true, THLRESTMethod::Delete, c.Route, hidden).ResponseNo, 403);
        EXPECT_EQ(Live(route, hidden), 1);
        // Nor is a row made for a hidden project or client, or moved there.
        const THLHTTPParams& written = c.Written.empty() ? c.Hidden : c.Written;
        EXPECT_EQ(Request(fMe, true, THLRESTMethod::Put, c.Route, fresh, written).ContentText,
                  test::ErrorEnvelope(403, "Not allowed for this user"));
        EXPECT_EQ(Live(route, fresh), 0);
        EXPECT_EQ(Request(fMe, true, THLRESTMethod::Post, c.Route, shown, written).ResponseNo, 403);
        EXPECT_EQ(Listed(fMe, true, c.Route).count(shown), lists);
        EXPECT_EQ(Request(fMe, true, THLRESTMethod::Get, c.Route, shown).ResponseNo, 200);

        const std::set<std::string> all = Listed(high, true, c.Route);
        EXPECT_EQ(all.count(shown) + all.count(hidden), 2 * lists);
        EXPECT_EQ(Request(high, true, THLRESTMethod::Get, c.Route, hidden).ResponseNo, 200);
    }
    // A reminder's table name is stored as the desktop writes it.
    const std::string fresh = Id(base + 1);
    EXPECT_EQ(Request(fMe, true, THLRESTMethod::Put, "reminder", fresh, reminder(" Projects ", kProject)).ResponseNo,
              201);
    EXPECT_EQ(Column("reminders", "reminder_nr", "tablename", fresh), "projects");
}

// A document hangs on its projects and clients by its links, as the document list shows a row per link: it is hidden
// while each of its live links is on a hidden project or client, and shown with one link that is not, or with none.
TEST_P(RowVisibility, ADocumentIsHiddenWhileEachOfItsLinksIsOnAHiddenProjectOrClient) {
    const std::string secret = Id(21), secretClient = Id(22);
    Seed("project", secret, {{"projectname", "Geheimprojekt"}, {"securitylevel", "3"}});
    Seed("client", secretClient, {{"clientname", "Geheimkunde"}, {"securitylevel", "3"}});
    TRouteCase document;
    for (const TRouteCase& c : Cases())
        if (c.Route == "document") document = c;
    const std::string onSecret = Id(101), ofSecretClient = Id(102), onBoth = Id(103), unlinked = Id(104),
                      cancelled = Id(105);
    const struct {
        std::string Document;
        THLHTTPParams Link;
    } links[] = {
        {onSecret, {{"project_nr", secret}}},  {ofSecretClient, {{"client_nr", secretClient}}},
        {onBoth, {{"project_nr", secret}}},    {onBoth, {{"project_nr", kProject}}},
        {cancelled, {{"project_nr", secret}}},
    };
    for (const std::string& id : {onSecret, ofSecretClient, onBoth, unlinked, cancelled}) SeedRow(document, id, kMe);
    int link = 200;
    for (const auto& l : links) {
        THLHTTPParams fields = l.Link;
        fields["document_nr"] = l.Document;
        Seed("documentproject", Id(++link), fields);
    }
    // The link of the last document is deleted.
    EXPECT_EQ(Request(fAdmin, true, THLRESTMethod::Delete, "documentproject", Id(link)).ResponseNo, 200);

    EXPECT_EQ(Listed(fMe, true, "document"), (std::set<std::string>{onBoth, unlinked, cancelled}));
    for (const std::string& hidden : {onSecret, ofSecretClient}) {
        EXPECT_EQ(Request(fMe, true, THLRESTMethod::Get, "document", hidden).ResponseNo, 404);
        EXPECT_EQ(Request(fMe, true, THLRESTMethod::Post, "document", hidden, {{"title", "geaendert"}}).ResponseNo,
                  403);
        EXPECT_EQ(Request(fMe, true, THLRESTMethod::Delete, "document", hidden).ResponseNo, 403);
    }
    EXPECT_EQ(Request(fMe, true, THLRESTMethod::Get, "document", onBoth).ResponseNo, 200);
    const THLUserContext high = AtHighestLevel();
    EXPECT_EQ(Listed(high, true, "document"),
              (std::set<std::string>{onSecret, ofSecretClient, onBoth, unlinked, cancelled}));
}

// The users route keeps the rights of the users list, as the photos do: without rights the token's own user only.
TEST_P(RowVisibility, TheUsersRouteShowsTheUsersOfTheUsersList) {
    EXPECT_EQ(Listed(fMe, true, "user"), std::set<std::string>{kMe});
    EXPECT_EQ(Request(fMe, true, THLRESTMethod::Get, "user", kColleague).ResponseNo, 404);
    EXPECT_EQ(Request(fMe, true, THLRESTMethod::Get, "user", kMe).ResponseNo, 200);
    const THLUserContext all = Me({hlrights::SeeUsersOfCompany});
    for (const std::set<std::string>& listed : {Listed(all, true, "user"), Listed(fMe, false, "user")})
        for (const std::string& id : {kMe, kColleague, kStranger}) EXPECT_EQ(listed.count(id), 1u) << id;
}

// The pool of tasks (the tasks of nobody) is open to the pool right, as in the task list; the colleague's tasks
// stay hidden.
TEST_P(RowVisibility, ThePoolRightOpensTheTasksOfNobody) {
    TRouteCase task;
    for (const TRouteCase& c : Cases())
        if (c.Route == "task") task = c;
    const std::string pool = Id(101), none = Id(102), theirs = Id(103);
    SeedRow(task, pool, std::string(HLEmptyGuid));
    SeedRow(task, theirs, kColleague);
    Seed("task", none, {{"project_nr", kProject}, {"subject", "Offen"}});
    Exec("update todo set user_nr = null where todo_nr = :nr", [&] {
        THLDBParams p;
        p.Add("nr", Variant(none));
        return p;
    }());
    EXPECT_EQ(Listed(fMe, true, task), std::set<std::string>{});
    const THLUserContext pooled = Me({hlrights::SeePoolTodos});
    EXPECT_EQ(Listed(pooled, true, task), (std::set<std::string>{pool, none}));
    EXPECT_EQ(Request(pooled, true, THLRESTMethod::Get, "task", theirs).ResponseNo, 404);
}

// The time totals and the start, stop and pause commands of a token: only for users whose times it sees.
TEST_P(RowVisibility, ReportsAndCommandsTakeOnlyUsersWhoseTimesTheTokenSees) {
    const std::string client = Id(20);
    Seed("client", client, {{"clientname", "Kunde"}});
    THLDBParams p;
    p.Add("client", Variant(client));
    p.Add("nr", Variant(kProject));
    Exec("update projects set client_nr = :client, parent_project_nr = project_nr where project_nr = :nr", p);
    for (const auto& [id, owner] : {std::pair{Id(31), kMe}, {Id(32), kColleague}})
        Seed("timestamp", id,
             {{"user_nr", owner}, {"project_nr", kProject}, {"FromTime", "45000.375"}, {"TillTime", "45000.5"}});
    const auto param = [](const std::string& text) { return EncodeRESTParameters(text, HLRESTEncoding()); };
    const auto report = [&](int type, const std::string& user) {
        return "{\"report\":{\"reporttype\":" + std::to_string(type) +
               (user.empty() ? std::string() : ",\"user_nr\":\"" + param(user) + "\"") + "}}";
    };
    const auto command = [&](int type, const std::string& user) {
        return "{\"command\":{\"commandtype\":" + std::to_string(type) + ",\"user_nr\":\"" + param(user) +
               "\",\"project_nr\":\"" + param(kProject) + "\"}}";
    };
    const std::string refused = test::ErrorEnvelope(403, "Not allowed for this user");
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Handler(fMe, true, "report", report(type, kColleague)).ContentText, refused);
    }
    // The own totals only, the colleague's named or not.
    for (const std::string& named : {std::string(), kMe}) {
        const std::string own = Handler(fMe, true, "report", report(1, named)).ContentText;
        EXPECT_NE(own.find(kMe), std::string::npos) << own;
        EXPECT_EQ(own.find(kColleague), std::string::npos) << own;
    }
    const THLUserContext all = Me({hlrights::SeeTimesOfCompany});
    const std::string both = Handler(all, true, "report", report(1, kColleague)).ContentText;
    EXPECT_NE(both.find(kColleague), std::string::npos) << both;
    const std::string server = Handler(fMe, false, "report", report(1, "")).ContentText;
    EXPECT_NE(server.find(kColleague), std::string::npos) << server;

    const int entries = Count("select count(*) from times", THLDBParams());
    for (int type : {1, 2, 3}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Handler(fMe, true, "command", command(type, kColleague)).ContentText, refused);
        EXPECT_EQ(Handler(fMe, true, "command", command(type, std::string())).ContentText, refused);
    }
    // Nor is a project started that the token's security level does not reach.
    const std::string secret = Id(21);
    Seed("project", secret, {{"projectname", "Geheim"}, {"securitylevel", "3"}});
    const std::string start =
        "{\"command\":{\"commandtype\":1,\"user_nr\":\"" + param(kMe) + "\",\"project_nr\":\"" + param(secret) + "\"}}";
    EXPECT_EQ(Handler(fMe, true, "command", start).ContentText, refused);
    EXPECT_EQ(Count("select count(*) from times", THLDBParams()), entries);
    EXPECT_NE(Handler(fMe, true, "command", command(2, kMe)).ContentText, refused);
    // Starting, stopping and pausing need the desktop's rights to start projects or tasks.
    for (int type : {1, 2, 3}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Handler(Without({hlrights::StartProjects, hlrights::StartTodos}), true, "command", command(type, kMe))
                      .ContentText,
                  refused);
    }
    EXPECT_EQ(Handler(Without({hlrights::StartProjects}), true, "command", command(1, kMe)).ContentText, refused);
    EXPECT_NE(Handler(Without({hlrights::StartProjects}), true, "command", command(2, kMe)).ContentText, refused);
    EXPECT_NE(Handler(all, true, "command", command(2, kColleague)).ContentText, refused);
}

// Each write needs the right the desktop asks for that action on the record kind: without it the token is refused
// and nothing changes; with it the write is done.
TEST_P(RowVisibility, EachWriteNeedsTheRightTheDesktopAsksForIt) {
    using namespace hlrights;
    Seed("invoice", Id(60), {{"project_nr", kProject}});
    const std::string_view put = "PUT", post = "POST", del = "DELETE";
    const struct {
        std::string Route;
        THLHTTPParams Seed;
        std::string_view Verb;
        std::string ChangeField;
        std::initializer_list<const char*> Rights;
    } cases[] = {
        {"client", {{"clientname", "Kunde"}}, put, "clientname", {NewClient}},
        {"client", {{"clientname", "Kunde"}}, post, "clientname", {EditClient}},
        {"client", {{"clientname", "Kunde"}}, del, "", {DeleteClient}},
        {"project", {{"projectname", "P"}}, put, "projectname", {CreateProject, CreateMainProject, CreateSubProject}},
        {"project", {{"projectname", "P"}}, post, "projectname", {EditProject}},
        {"project", {{"projectname", "P"}}, del, "", {DeleteProject}},
        {"invoice", {{"project_nr", kProject}}, put, "invoicename", {NewInvoice}},
        {"invoice", {{"project_nr", kProject}}, post, "invoicename", {EditInvoice}},
        {"invoice", {{"project_nr", kProject}}, del, "", {DeleteInvoice}},
        {"invoiceitem", {{"invoice_nr", Id(60)}, {"itemtext", "Zeile"}}, post, "itemtext", {EditInvoice}},
        {"catalogitem", {{"itemname", "Beratung"}}, post, "itemname", {EditCatalogItems}},
        {"catalogitem", {{"itemname", "Beratung"}}, del, "", {DeleteCatalogItems}},
        {"pricegroup", {{"pricegroupname", "A"}}, post, "pricegroupname", {EditPricetables}},
        {"pricegroup", {{"pricegroupname", "A"}}, put, "pricegroupname", {NewPricetables}},
        {"workmodelweek", {{"weekmodelname", "W"}}, post, "weekmodelname", {EditWorkmodel}},
        {"holidaycalendar", {{"calendarname", "K"}}, post, "calendarname", {EditHoliday}},
        {"workgroup", {{"groupname", "Team"}}, post, "groupname", {EditWorkgroup}},
        {"documentfolder", {{"foldername", "Ordner"}}, put, "foldername", {NewDocumentFolder}},
        {"documentfolder", {{"foldername", "Ordner"}}, del, "", {DeleteDocumentFolder}},
        {"userproject", {{"project_nr", kProject}, {"user_nr", kMe}}, put, "Progress", {AssignProjectToUser}},
        {"userproject", {{"project_nr", kProject}, {"user_nr", kMe}}, del, "", {AssignProjectToUser}},
        {"timestamp",
         {{"project_nr", kProject}, {"user_nr", kMe}, {"FromTime", "45000.375"}, {"TillTime", "45000.5"}},
         post,
         "comment",
         {EditTimestamps}},
        {"timestamp",
         {{"project_nr", kProject}, {"user_nr", kMe}, {"FromTime", "45000.375"}, {"TillTime", "45000.5"}},
         del,
         "",
         {DeleteTimestamps}},
        {"task", {{"project_nr", kProject}, {"user_nr", kMe}, {"subject", "A"}}, post, "subject", {EditTodos}},
        {"task", {{"project_nr", kProject}, {"user_nr", kMe}, {"subject", "A"}}, put, "subject", {NewTodo}},
        {"projecttype", {{"typename", "Typ"}}, post, "description", {EditSystemConfiguration}},
        {"absencetype", {}, post, "absencetypename", {EditAbsencetype}},
        {"projectprogress", {{"project_nr", kProject}, {"user_nr", kMe}}, post, "progress", {ChangeProjectProgress}},
    };
    int base = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Route + " " + std::string(c.Verb));
        const std::string id = Id(base + 1);
        base += 100;
        TRouteCase route;
        route.Route = c.Route;
        route.ChangeField = c.ChangeField;
        const THLPairDef* pair = HLRegisteredPair(c.Route);
        ASSERT_NE(pair, nullptr);
        const THLRESTMethod method = c.Verb == put    ? THLRESTMethod::Put
                                     : c.Verb == post ? THLRESTMethod::Post
                                                      : THLRESTMethod::Delete;
        if (method != THLRESTMethod::Put) Seed(c.Route, id, c.Seed);
        THLHTTPParams fields = method == THLRESTMethod::Put ? c.Seed : THLHTTPParams();
        if (!c.ChangeField.empty()) fields[c.ChangeField] = "7";
        const std::string before = c.ChangeField.empty() || method == THLRESTMethod::Put ? "" : Value(route, id);

        const THLRESTReply refused = Request(Without(c.Rights), true, method, c.Route, id, fields);
        EXPECT_EQ(refused.ContentText, test::ErrorEnvelope(403, "Not allowed for this user"));
        if (method == THLRESTMethod::Put)
            EXPECT_EQ(Live(route, id), 0);
        else if (method == THLRESTMethod::Delete)
            EXPECT_EQ(Live(route, id), 1);
        else
            EXPECT_EQ(Value(route, id), before);

        const THLRESTReply done = Request(fMe, true, method, c.Route, id, fields);
        if (method == THLRESTMethod::Put) {
            EXPECT_EQ(done.ResponseNo, 201) << done.ContentText;
            EXPECT_EQ(Live(route, id), 1);
        } else if (method == THLRESTMethod::Delete) {
            EXPECT_EQ(done.ResponseNo, pair->SoftDelete ? 200 : 409) << done.ContentText;
            EXPECT_EQ(Live(route, id), pair->SoftDelete ? 0 : 1);
        } else {
            EXPECT_EQ(done.ResponseNo, 200) << done.ContentText;
            EXPECT_EQ(Value(route, id), "7");
        }
        // The server's own credential keeps its power.
        if (method == THLRESTMethod::Post) {
            EXPECT_EQ(Request(Without(c.Rights), false, method, c.Route, id, {{c.ChangeField, "8"}}).ResponseNo, 200);
        }
    }
}

// The rows of other users that a token sees are changed, deleted or made only with the rights "of others".
TEST_P(RowVisibility, TheRowsOfOthersNeedTheRightsOfOthers) {
    using namespace hlrights;
    const struct {
        std::string Route;
        THLRESTMethod Method;
        const char *Others, *See;
    } cases[] = {
        {"timestamp", THLRESTMethod::Post, EditTimestampsOfOthers, SeeTimesOfCompany},
        {"timestamp", THLRESTMethod::Delete, DeleteTimestampsOfOthers, SeeTimesOfCompany},
        {"task", THLRESTMethod::Post, EditOthersTodos, SeeTodosOfCompany},
        {"task", THLRESTMethod::Delete, DeleteOthersTodos, SeeTodosOfCompany},
        {"history", THLRESTMethod::Post, EditHistoryOfOthers, SeeHistoryOfCompany},
        {"projectitem", THLRESTMethod::Delete, DeleteOtherUsersProjectItems, SeeProjectItemsOfCompany},
        {"worktimestamp", THLRESTMethod::Post, EditWorktimeOfOthers, SeeWorktimeOfCompany},
        {"worktimestamp", THLRESTMethod::Put, AddWorktimeForOthers, SeeWorktimeOfCompany},
        {"absenceday", THLRESTMethod::Put, AddAbsencesForOthers, SeeAbsencesOfCompany},
    };
    int base = 100;
    for (const auto& o : cases) {
        TRouteCase c;
        for (const TRouteCase& each : Cases())
            if (each.Route == o.Route) c = each;
        SCOPED_TRACE(c.Route + " " + std::to_string(static_cast<int>(o.Method)));
        const std::string theirs = Id(base + 1);
        base += 100;
        THLHTTPParams fields = {{c.ChangeField, c.ChangeValue}};
        if (o.Method == THLRESTMethod::Put) {
            fields = c.Seed;
            fields[c.Owner] = kColleague;
        } else
            SeedRow(c, theirs, kColleague);
        const std::string before = o.Method == THLRESTMethod::Put ? "" : Value(c, theirs);
        THLUserContext seeing = Without({o.Others}, {o.See});
        EXPECT_EQ(Request(seeing, true, o.Method, c.Route, theirs, fields).ResponseNo, 403);
        if (o.Method == THLRESTMethod::Put)
            EXPECT_EQ(Live(c, theirs), 0);
        else {
            EXPECT_EQ(Live(c, theirs), 1);
            EXPECT_EQ(Value(c, theirs), before);
        }
        seeing = Without({o.Others}, {o.See, o.Others});
        const THLRESTReply done = Request(seeing, true, o.Method, c.Route, theirs, fields);
        EXPECT_EQ(done.ResponseNo, o.Method == THLRESTMethod::Put ? 201 : 200) << done.ContentText;
    }
}

// No write widens what the token sees: assigning its user to a project, linking a document it does not see to a
// project of its own and naming its user a project's leader each need their right.
TEST_P(RowVisibility, NoWriteWidensWhatTheTokenSees) {
    const std::string theirDocument = Id(101), myDocument = Id(102), otherProject = Id(103);
    Seed("project", otherProject, {{"projectname", "Fremd"}});
    Seed("userproject", Id(104), {{"project_nr", kProject}, {"user_nr", kMe}});
    TRouteCase document;
    for (const TRouteCase& c : Cases())
        if (c.Route == "document") document = c;
    SeedRow(document, theirDocument, kColleague);
    SeedRow(document, myDocument, kMe);
    Seed("documentproject", Id(105), {{"document_nr", theirDocument}, {"project_nr", otherProject}});
    ASSERT_EQ(Request(fMe, true, THLRESTMethod::Get, "document", theirDocument).ResponseNo, 404);

    // The assignment to the project that the colleague's document is on.
    const THLHTTPParams assignment = {{"project_nr", otherProject}, {"user_nr", kMe}};
    EXPECT_EQ(
        Request(Without({hlrights::AssignProjectToUser}), true, THLRESTMethod::Put, "userproject", Id(106), assignment)
            .ResponseNo,
        403);
    EXPECT_EQ(Count("select count(*) from userprojects where userproject_nr = '" + Id(106) + "'", THLDBParams()), 0);
    // A link of the colleague's document to the project the token's user is assigned to, made or moved there.
    const THLHTTPParams link = {{"document_nr", theirDocument}, {"project_nr", kProject}};
    EXPECT_EQ(Request(fMe, true, THLRESTMethod::Put, "documentproject", Id(107), link).ResponseNo, 403);
    EXPECT_EQ(
        Request(fMe, true, THLRESTMethod::Post, "documentproject", Id(105), {{"project_nr", kProject}}).ResponseNo,
        403);
    EXPECT_EQ(Request(fMe, true, THLRESTMethod::Get, "document", theirDocument).ResponseNo, 404);
    // Its own document it links.
    EXPECT_EQ(Request(fMe, true, THLRESTMethod::Put, "documentproject", Id(108),
                      {{"document_nr", myDocument}, {"project_nr", kProject}})
                  .ResponseNo,
              201);
    // Nor may its own document's link be turned into one of the colleague's document.
    EXPECT_EQ(Request(fMe, true, THLRESTMethod::Post, "documentproject", Id(108), {{"document_nr", theirDocument}})
                  .ResponseNo,
              403);

    // The project's leaders.
    const auto leader = [&](const std::string& project) {
        return Column("projects", "project_nr", "user_nr", project) + "/" +
               Column("projects", "project_nr", "secondincharge_nr", project);
    };
    const std::string leaders = leader(kProject);
    const THLUserContext noLeaders = Without({hlrights::AssignProjectLeader});
    for (const char* member : {"incharge_nr", "secondincharge_nr"}) {
        SCOPED_TRACE(member);
        EXPECT_EQ(Request(noLeaders, true, THLRESTMethod::Post, "project", kProject, {{member, kMe}}).ResponseNo, 403);
        EXPECT_EQ(leader(kProject), leaders);
        // A new project may name its maker, no one else.
        EXPECT_EQ(Request(noLeaders, true, THLRESTMethod::Put, "project", Id(110),
                          {{"projectname", "Neu"}, {member, kColleague}})
                      .ResponseNo,
                  403);
    }
    EXPECT_EQ(
        Request(noLeaders, true, THLRESTMethod::Post, "project", kProject, {{"projectname", "Umbenannt"}}).ResponseNo,
        200);
    EXPECT_EQ(
        Request(noLeaders, true, THLRESTMethod::Put, "project", Id(111), {{"projectname", "Neu"}, {"incharge_nr", kMe}})
            .ResponseNo,
        201);
    EXPECT_EQ(Request(fMe, true, THLRESTMethod::Post, "project", kProject, {{"incharge_nr", kMe}}).ResponseNo, 200);
    EXPECT_EQ(Column("projects", "project_nr", "user_nr", kProject), kMe);
    // Progress is reported in the token's own name only.
    EXPECT_EQ(Request(fMe, true, THLRESTMethod::Put, "projectprogress", Id(112),
                      {{"project_nr", kProject}, {"user_nr", kColleague}})
                  .ResponseNo,
              403);
    EXPECT_EQ(
        Request(fMe, true, THLRESTMethod::Put, "projectprogress", Id(113), {{"project_nr", kProject}, {"user_nr", kMe}})
            .ResponseNo,
        201);
}

// The desktop's member rules and record locks hold for a token's writes: without the right that opens it, each
// write is refused with the desktop's message and nothing is stored; with it (where one opens it) it is done.
TEST_P(RowVisibility, TheDesktopsRecordLocksAndMemberRightsHoldForWrites) {
    using namespace hlrights;
    fStart->WriteSystemSettings([](TSysConfiguration& s) {
        s.EditTimesRangeActive = true;
        s.EditTimesRange = 7;
    });
    const std::string closed = Id(21), theirs = Id(22), open = Id(31), billed = Id(32), archived = Id(33), old = Id(34),
                      billedToo = Id(35), onClosed = Id(36), leaderless = Id(23), task = Id(41), invoice = Id(51),
                      invoiceItem = Id(52), quote = Id(53), quoteItem = Id(54);
    Seed("project", closed, {{"projectname", "Abgeschlossen"}, {"state", "3"}});
    Seed("project", theirs, {{"projectname", "Fremd"}, {"incharge_nr", kColleague}});
    const std::string yesterday = HLJSONNumber(Date() - 1 + 0.375), end = HLJSONNumber(Date() - 1 + 0.5);
    const auto entry = [&](const std::string& id, THLHTTPParams more, const std::string& from) {
        THLHTTPParams fields = {{"project_nr", kProject}, {"user_nr", kMe}, {"FromTime", from}, {"TillTime", from}};
        fields.merge(more);
        Seed("timestamp", id, fields);
    };
    entry(open, {}, yesterday);
    entry(billed, {{"state", "2"}}, yesterday);
    entry(billedToo, {{"state", "2"}}, yesterday);
    entry(archived, {{"bookingarchive_nr", Id(39)}}, yesterday);
    entry(old, {}, HLJSONNumber(Date() - 30 + 0.375));
    Seed("timestamp", onClosed,
         {{"project_nr", closed}, {"user_nr", kMe}, {"FromTime", yesterday}, {"TillTime", yesterday}});
    const std::string reopened = Id(24);
    Seed("project", reopened, {{"projectname", "Offen"}});
    Seed("project", leaderless, {{"projectname", "Ohne Leiter"}});
    THLDBParams nobody;
    nobody.Add("p", Variant(leaderless));
    Exec("update projects set user_nr = null, secondincharge_nr = null where project_nr = :p", nobody);
    Seed("task", task, {{"project_nr", kProject}, {"user_nr", kMe}, {"subject", "Angebot"}});
    Seed("invoice", invoice, {{"project_nr", kProject}, {"invoicename", "R"}, {"isreadonly", "1"}});
    Seed("invoiceitem", invoiceItem, {{"invoice_nr", invoice}, {"itemtext", "Zeile"}});
    Seed("quote", quote, {{"project_nr", kProject}, {"quotename", "A"}, {"isreadonly", "1"}});
    Seed("quoteitem", quoteItem, {{"quote_nr", quote}, {"itemtext", "Zeile"}});

    const std::string tooOld = "Zeiten können nur 7 Tage rückwirkend bearbeitet werden.",
                      billedText = "Dieser Zeitstempel wurde bereits abgerechnet und kann nicht mehr geändert werden.",
                      closedText = "Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind.",
                      invoiceText = "Rechnung ist schreibgeschützt", quoteText = "Angebot ist Schreibgeschützt";
    const THLRESTMethod put = THLRESTMethod::Put, post = THLRESTMethod::Post, del = THLRESTMethod::Delete;
    const struct {
        std::string Route;
        THLRESTMethod Method;
        std::string Id;
        THLHTTPParams Fields;
        const char* Opens; // the right that allows the write, or null where none does
        int Status;
        std::string Text, Field; // the message, and the field that stays as it was (empty: the row's presence)
    } cases[] = {
        {"timestamp", post, billed, {{"TillTime", end}}, ChangeAccountState, 409, billedText, "TillTime"},
        // the comment of a billed entry is an administrator's, with the right to change the billing state too
        {"timestamp", post, billed, {{"comment", "x"}}, nullptr, 409, billedText, "comment"},
        {"timestamp",
         post,
         onClosed,
         {{"comment", "x"}},
         nullptr,
         409,
         "Der Status dieses Projekts ist \"Abgeschlossen\". Der Zeitstempel kann daher nicht geändert werden.",
         "comment"},
        {"timestamp", post, billedToo, {{"state", "0"}}, ChangeAccountState, 409, billedText, "state"},
        {"timestamp", del, billed, {}, ChangeAccountState, 409, billedText, ""},
        {"timestamp",
         post,
         open,
         {{"state", "2"}},
         ChangeAccountState,
         403,
         "Sie haben nicht das Recht den Abrechnungsstatus von Zeitstempeln zu ändern.",
         "state"},
        {"timestamp",
         post,
         archived,
         {{"comment", "x"}},
         nullptr,
         409,
         "Dieser Zeitstempel wurde bereits in einem Buchungsarchiv festgeschrieben und kann nicht mehr geändert "
         "werden.",
         "comment"},
        {"timestamp",
         del,
         archived,
         {},
         nullptr,
         409,
         "Zeitstempel im Buchungsarchiv können nicht gelöscht werden.",
         ""},
        {"timestamp", post, old, {{"comment", "x"}}, nullptr, 409, tooOld, "comment"},
        {"timestamp", del, old, {}, nullptr, 409, tooOld, ""},
        {"timestamp", post, open, {{"FromTime", HLJSONNumber(Date() - 20 + 0.375)}}, nullptr, 409, tooOld, "FromTime"},
        {"timestamp",
         put,
         Id(61),
         {{"project_nr", closed}, {"user_nr", kMe}, {"FromTime", yesterday}, {"TillTime", end}},
         TimestampsOnClosedProject,
         409,
         closedText,
         ""},
        {"timestamp", post, open, {{"project_nr", closed}}, TimestampsOnClosedProject, 409, closedText, "project_nr"},
        {"project",
         post,
         kProject,
         {{"state", "3"}},
         ChangeProjectState,
         403,
         "Sie haben nicht das Recht den Status eines Projekts zu ändern.",
         "state"},
        {"project",
         del,
         theirs,
         {},
         DeleteProjectsOfOthers,
         403,
         "Sie haben nicht das Recht Projekte anderer Projektleiter zu löschen.",
         ""},
        {"project",
         del,
         leaderless,
         {},
         DeleteProjectsOfOthers,
         403,
         "Sie haben nicht das Recht Projekte anderer Projektleiter zu löschen.",
         ""},
        {"task",
         post,
         task,
         {{"user_nr", kColleague}},
         SendTodoToOtherUser,
         403,
         "Sie haben nicht das Recht Aufgaben an andere Mitarbeiter zu senden.",
         "user_nr"},
        {"task",
         put,
         Id(62),
         {{"project_nr", kProject}, {"user_nr", kColleague}, {"subject", "B"}},
         SendTodoToOtherUser,
         403,
         "Sie haben nicht das Recht Aufgaben an andere Mitarbeiter zu senden.",
         ""},
        {"invoice", post, invoice, {{"invoicename", "S"}}, nullptr, 409, invoiceText, "invoicename"},
        {"invoice", del, invoice, {}, nullptr, 409, invoiceText, ""},
        {"invoiceitem", post, invoiceItem, {{"itemtext", "S"}}, nullptr, 409, invoiceText, "itemtext"},
        {"invoiceitem", put, Id(63), {{"invoice_nr", invoice}, {"itemtext", "N"}}, nullptr, 409, invoiceText, ""},
        {"quote", post, quote, {{"quotename", "S"}}, nullptr, 409, quoteText, "quotename"},
        {"quoteitem", post, quoteItem, {{"itemtext", "S"}}, nullptr, 409, quoteText, "itemtext"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Route + " " + std::to_string(static_cast<int>(c.Method)) + " " + c.Id + " " +
                     (c.Fields.empty() ? "" : c.Fields.begin()->first));
        TRouteCase route;
        route.Route = c.Route;
        const auto stored = [&] {
            return c.Field.empty() ? std::to_string(Live(route, c.Id)) : Value(route, c.Id, c.Field);
        };
        const std::string before = stored();
        // The colleague's tasks are seen, so that only the member rule decides.
        THLUserContext user = Without({c.Opens ? c.Opens : ""}, {SeeTodosOfCompany});
        const THLRESTReply refused = Request(user, true, c.Method, c.Route, c.Id, c.Fields);
        EXPECT_EQ(refused.ContentText, test::ErrorEnvelope(c.Status, c.Text));
        EXPECT_EQ(stored(), before);
        // The server's own credential is not bound by them.
        if (!c.Opens) continue;
        user = Without({c.Opens}, {SeeTodosOfCompany, c.Opens});
        const THLRESTReply done = Request(user, true, c.Method, c.Route, c.Id, c.Fields);
        if (c.Route == "timestamp" && c.Method != del && std::string(c.Opens) == ChangeAccountState) {
            // The billed entry's lock opens; a change of the state then needs nothing more.
            EXPECT_EQ(done.ResponseNo, 200) << done.ContentText;
            continue;
        }
        EXPECT_EQ(done.ResponseNo, c.Method == put ? 201 : 200) << done.ContentText;
        EXPECT_NE(stored(), before);
    }
    // The server's own credential is not bound by the locks.
    EXPECT_EQ(
        Request(Without({ChangeAccountState}), false, post, "invoice", invoice, {{"invoicename", "T"}}).ResponseNo,
        200);
    // An entry of a closed project may be moved to an open one, as the desktop's dialog lets its project be chosen.
    EXPECT_EQ(Request(fMe, true, post, "timestamp", onClosed, {{"project_nr", reopened}}).ResponseNo, 200);
    EXPECT_EQ(Column("times", "times_nr", "project_nr", onClosed), reopened);
}

// A leader who moves another's project under one of his own would see its rows: the move needs the right to name
// project leaders; one that leaves the leaders over the project as they were does not.
TEST_P(RowVisibility, AMoveUnderAnotherProjectKeepsTheLeadersOverIt) {
    const std::string mine = Id(21), neutral = Id(22), entry = Id(31);
    Seed("project", mine, {{"projectname", "Mein Dach"}, {"incharge_nr", kMe}});
    Seed("project", neutral, {{"projectname", "Ohne Leiter"}});
    Exec("update projects set user_nr = null, secondincharge_nr = null where project_nr = '" + neutral + "'",
         THLDBParams());
    Exec("update projects set user_nr = '" + kColleague + "' where project_nr = '" + kProject + "'", THLDBParams());
    TRouteCase times;
    for (const TRouteCase& c : Cases())
        if (c.Route == "timestamp") times = c;
    SeedRow(times, entry, kColleague);
    THLUserContext lead = Without({hlrights::AssignProjectLeader}, {hlrights::ProjectLeaderSeesTimesOfStaff});
    ASSERT_EQ(Request(lead, true, THLRESTMethod::Get, "timestamp", entry).ResponseNo, 404);

    EXPECT_EQ(Request(lead, true, THLRESTMethod::Post, "project", kProject, {{"parent_project_nr", mine}}).ContentText,
              test::ErrorEnvelope(403, "Not allowed for this user"));
    EXPECT_EQ(Column("projects", "project_nr", "parent_project_nr", kProject).find(mine), std::string::npos);
    EXPECT_EQ(Request(lead, true, THLRESTMethod::Get, "timestamp", entry).ResponseNo, 404);
    EXPECT_EQ(Listed(lead, true, "timestamp").count(entry), 0u);
    // Under a project without leaders nothing changes for anyone.
    EXPECT_EQ(
        Request(lead, true, THLRESTMethod::Post, "project", kProject, {{"parent_project_nr", neutral}}).ResponseNo,
        200);
    // With the right the move is done, and the leader sees the rows as the right lets him.
    lead = Without({hlrights::AssignProjectLeader},
                   {hlrights::ProjectLeaderSeesTimesOfStaff, hlrights::AssignProjectLeader});
    EXPECT_EQ(Request(lead, true, THLRESTMethod::Post, "project", kProject, {{"parent_project_nr", mine}}).ResponseNo,
              200);
    EXPECT_EQ(Request(lead, true, THLRESTMethod::Get, "timestamp", entry).ResponseNo, 200);
}

// Inside one chain too: the leader's project over one without a leader over another's project; moved up under the
// leader's own, the other's project would show its rows to him (the lists take the leaders of a project and of its
// direct parent), however many levels lie between.
TEST_P(RowVisibility, AMoveUpInsideOneChainKeepsTheLeadersOverIt) {
    const std::string top = Id(21), middle = Id(22), deep = Id(23), deeper = Id(24), entry = Id(31);
    Seed("project", top, {{"projectname", "Dach"}, {"incharge_nr", kMe}});
    Seed("project", middle, {{"projectname", "Mitte"}, {"parent_project_nr", top}});
    Seed("project", deeper, {{"projectname", "Tiefer"}, {"parent_project_nr", middle}});
    Seed("project", deep, {{"projectname", "Tief"}, {"parent_project_nr", deeper}, {"incharge_nr", kColleague}});
    THLDBParams none;
    Exec("update projects set user_nr = null, secondincharge_nr = null where project_nr in ('" + middle + "', '" +
             deeper + "')",
         none);
    Exec("update projects set secondincharge_nr = null where project_nr = '" + deep + "'", none);
    TRouteCase times;
    for (const TRouteCase& c : Cases())
        if (c.Route == "timestamp") times = c;
    THLHTTPParams fields = times.Seed;
    fields["project_nr"] = deep;
    fields["user_nr"] = kColleague;
    Seed("timestamp", entry, fields);
    Exec("update times set user_nr = '" + kColleague + "' where times_nr = '" + entry + "'", none);
    THLUserContext lead = Without({hlrights::AssignProjectLeader}, {hlrights::ProjectLeaderSeesTimesOfStaff});
    ASSERT_EQ(Request(lead, true, THLRESTMethod::Get, "timestamp", entry).ResponseNo, 404);
    for (const std::string& parent : {top, middle}) {
        SCOPED_TRACE(parent);
        const THLRESTReply moved =
            Request(lead, true, THLRESTMethod::Post, "project", deep, {{"parent_project_nr", parent}});
        if (parent == top)
            EXPECT_EQ(moved.ContentText, test::ErrorEnvelope(403, "Not allowed for this user"));
        else
            EXPECT_EQ(moved.ResponseNo, 200) << moved.ContentText; // a leaderless parent for a leaderless one
        EXPECT_EQ(Request(lead, true, THLRESTMethod::Get, "timestamp", entry).ResponseNo, 404);
    }
    EXPECT_EQ(Column("projects", "project_nr", "parent_project_nr", deep), middle);
}

// The link rows of a document show with the document; a document with several links is opened by a link that the
// rights and the security level both let through, not by one link for each.
TEST_P(RowVisibility, ADocumentsLinksShowWithItAndOneLinkMustOpenIt) {
    const std::string secretLed = Id(21), visible = Id(22), led = Id(23);
    Seed("project", secretLed, {{"projectname", "Geheim"}, {"securitylevel", "3"}, {"incharge_nr", kMe}});
    Seed("project", visible, {{"projectname", "Sichtbar"}});
    Seed("project", led, {{"projectname", "Geleitet"}, {"incharge_nr", kMe}});
    TRouteCase document;
    for (const TRouteCase& c : Cases())
        if (c.Route == "document") document = c;
    const std::string both = Id(101), onVisible = Id(102), onLed = Id(103);
    for (const std::string& id : {both, onVisible, onLed}) SeedRow(document, id, kColleague);
    const std::string linkSecret = Id(201), linkVisible = Id(202), linkOnVisible = Id(203), linkOnLed = Id(204);
    Seed("documentproject", linkSecret, {{"document_nr", both}, {"project_nr", secretLed}});
    Seed("documentproject", linkVisible, {{"document_nr", both}, {"project_nr", visible}});
    Seed("documentproject", linkOnVisible, {{"document_nr", onVisible}, {"project_nr", visible}});
    Seed("documentproject", linkOnLed, {{"document_nr", onLed}, {"project_nr", led}});
    const THLUserContext lead = Me({hlrights::ProjectLeaderSeesDocuments});

    EXPECT_EQ(Listed(lead, true, "document"), std::set<std::string>{onLed});
    for (const std::string& hidden : {both, onVisible})
        EXPECT_EQ(Request(lead, true, THLRESTMethod::Get, "document", hidden).ResponseNo, 404) << hidden;
    for (const std::string& hidden : {linkSecret, linkVisible, linkOnVisible})
        EXPECT_EQ(Request(lead, true, THLRESTMethod::Get, "documentproject", hidden).ContentText,
                  test::ErrorEnvelope(404, "ObjectID not found"))
            << hidden;
    EXPECT_EQ(Request(lead, true, THLRESTMethod::Get, "documentproject", linkOnLed).ResponseNo, 200);
    const THLUserContext high = AtHighestLevel({hlrights::ProjectLeaderSeesDocuments});
    EXPECT_EQ(Listed(high, true, "document"), (std::set<std::string>{both, onLed}));
}

// A user's photo is his own to change; those of the users the token sees need the right to edit users.
TEST_P(RowVisibility, OtherUsersPhotosNeedTheRightToEditUsers) {
    TRouteCase photo;
    for (const TRouteCase& c : Cases())
        if (c.Route == "userphoto") photo = c;
    const std::string mine = Id(101), theirs = Id(102);
    SeedRow(photo, mine, kMe);
    SeedRow(photo, theirs, kColleague);
    THLUserContext viewer = Without({hlrights::EditUsers}, {hlrights::SeeUsersOfCompany});
    const THLHTTPParams change = {{photo.ChangeField, photo.ChangeValue}};
    EXPECT_EQ(Request(viewer, true, THLRESTMethod::Get, "userphoto", theirs).ResponseNo, 200);
    EXPECT_EQ(Request(viewer, true, THLRESTMethod::Post, "userphoto", theirs, change).ResponseNo, 403);
    EXPECT_EQ(Request(viewer, true, THLRESTMethod::Put, "userphoto", Id(103), {{"user_nr", kColleague}}).ResponseNo,
              403);
    EXPECT_EQ(Request(viewer, true, THLRESTMethod::Delete, "userphoto", theirs).ResponseNo, 403);
    EXPECT_EQ(Live(photo, theirs), 1);
    EXPECT_NE(Value(photo, theirs), photo.ChangeValue);
    EXPECT_EQ(Live(photo, Id(103)), 0);
    EXPECT_EQ(Request(viewer, true, THLRESTMethod::Post, "userphoto", mine, change).ResponseNo, 200);
    viewer = Without({hlrights::EditUsers}, {hlrights::SeeUsersOfCompany, hlrights::EditUsers});
    EXPECT_EQ(Request(viewer, true, THLRESTMethod::Post, "userphoto", theirs, change).ResponseNo, 200);
    EXPECT_EQ(Value(photo, theirs), photo.ChangeValue);
}

// Without the right to add stamps, a token stamps as a punch clock does: at the server's present time only.
TEST_P(RowVisibility, AStampWithoutTheRightToAddStampsIsTakenAtThePresentTime) {
    const ScopedFixedClock fixed(Clock::NowPoint());
    const THLUserContext clock = Without({hlrights::AddWorktime});
    const TDateTime now = Now();
    const std::string refused = test::ErrorEnvelope(
        403, "Ohne das Recht Arbeitszeitstempel nachzutragen wird ein Arbeitszeitstempel nur zur aktuellen Uhrzeit "
             "erfasst.");
    const struct {
        TDateTime At;
        THLRESTMethod Method;
        bool Taken;
    } cases[] = {
        {now - 2.0 / 24, THLRESTMethod::Put, false},
        {now - 60, THLRESTMethod::Put, false},
        {now + 31, THLRESTMethod::Put, false},
        {now + 2.0 / 24, THLRESTMethod::Post, false},
        {now - 1.0 / (24 * 60), THLRESTMethod::Put, true},
        {now, THLRESTMethod::Post, true},
    };
    int base = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(HLJSONNumber(c.At - now));
        const std::string id = Id(++base);
        const THLHTTPParams fields = {{"user_nr", kMe}, {"stamptime", HLJSONNumber(c.At)}, {"stamptype", "1"}};
        const THLRESTReply reply = Request(clock, true, c.Method, "worktimestamp", id, fields);
        TRouteCase stamp;
        stamp.Route = "worktimestamp";
        if (c.Taken) {
            EXPECT_EQ(reply.ResponseNo, 201) << reply.ContentText;
            EXPECT_EQ(Live(stamp, id), 1);
            continue;
        }
        EXPECT_EQ(reply.ContentText, refused);
        EXPECT_EQ(Live(stamp, id), 0);
        // With the right the stamp is taken at the time sent.
        EXPECT_EQ(Request(fMe, true, c.Method, "worktimestamp", id, fields).ResponseNo, 201);
    }
}

// A record kind whose view right the token lacks is not there for it: an empty list and 404, its own rows too.
TEST_P(RowVisibility, ARecordKindIsReadWithItsViewRight) {
    using namespace hlrights;
    Seed("invoice", Id(60), {{"project_nr", kProject}});
    Seed("client", Id(61), {{"clientname", "Kunde"}});
    const struct {
        std::string Route;
        THLHTTPParams Seed;
        const char* Right;
    } cases[] = {
        {"invoice", {{"project_nr", kProject}}, ViewInvoices},
        {"invoiceitem", {{"invoice_nr", Id(60)}, {"itemtext", "Zeile"}}, ViewInvoices},
        {"quote", {{"project_nr", kProject}}, ViewQuotes},
        {"task", {}, ViewTodos},
        {"note", {}, ViewNotes},
        {"history", {}, ViewHistory},
        {"document", {}, ViewDocuments},
        {"projectitem", {}, ViewProjectItems},
        {"ctilog", {}, ViewCalls},
        {"employment", {}, ViewEmployments},
        {"catalogitem", {{"itemname", "Beratung"}}, ViewCatalogItems},
        {"pricegroup", {{"pricegroupname", "A"}}, ViewPricetables},
        {"contact", {{"client_nr", Id(61)}, {"name", "K"}}, ViewContacts},
    };
    int base = 100;
    for (const auto& v : cases) {
        SCOPED_TRACE(v.Route);
        const std::string id = Id(base + 1);
        base += 100;
        TRouteCase c;
        c.Route = v.Route;
        for (const TRouteCase& each : Cases())
            if (each.Route == v.Route) c = each;
        if (c.Owner.empty()) {
            Seed(v.Route, id, v.Seed);
        } else
            SeedRow(c, id, kMe);
        EXPECT_EQ(Listed(fMe, true, v.Route).count(id), Lists(v.Route) ? 1u : 0u);
        EXPECT_EQ(Request(fMe, true, THLRESTMethod::Get, v.Route, id).ResponseNo, 200);
        const THLUserContext without = Without({v.Right});
        EXPECT_EQ(Request(without, true, THLRESTMethod::Get, v.Route, "*").ContentText, "[]");
        const THLRESTReply read = Request(without, true, THLRESTMethod::Get, v.Route, id);
        EXPECT_EQ(read.ContentText, test::ErrorEnvelope(404, "ObjectID not found"));
    }
}

// Without the right to see prices, price members are blank in what the token reads and kept by what it writes;
// its own user record keeps its billing and staff members whatever it sends.
TEST_P(RowVisibility, PricesAreBlankWithoutTheRightToSeeThem) {
    const std::string invoice = Id(101);
    Seed("invoice", invoice, {{"project_nr", kProject}, {"invoicename", "R"}, {"total", "1234"}});
    TRouteCase c;
    c.Route = "invoice";
    const auto total = [](const std::string& json) { return MemberOfFirst(json, "total"); };
    const THLUserContext blind = Without({hlrights::PricesVisible});
    EXPECT_EQ(total(Request(blind, true, THLRESTMethod::Get, "invoice", invoice).ContentText), "0");
    EXPECT_EQ(total(Request(blind, true, THLRESTMethod::Get, "invoice", "*").ContentText), "0");
    EXPECT_EQ(Request(blind, true, THLRESTMethod::Post, "invoice", invoice, {{"total", "0"}, {"invoicename", "S"}})
                  .ResponseNo,
              200);
    EXPECT_EQ(Value(c, invoice, "total"), "1234");
    EXPECT_EQ(Value(c, invoice, "invoicename"), "S");
    EXPECT_EQ(total(Request(fMe, true, THLRESTMethod::Get, "invoice", invoice).ContentText), "1234");

    TRouteCase user;
    user.Route = "user";
    const char* const staff[] = {"priceperbillingunit", "priceperbillingunitinternal", "hoursday", "persnr",
                                 "pricegroup_nr"};
    std::vector<std::string> before;
    for (const char* member : staff) before.push_back(Value(user, kMe, member));
    const THLRESTReply own = Request(fMe, true, THLRESTMethod::Post, "user", kMe,
                                     {{"priceperbillingunit", "999"},
                                      {"priceperbillingunitinternal", "998"},
                                      {"hoursday", "1"},
                                      {"persnr", "P-1"},
                                      {"pricegroup_nr", Id(7)},
                                      {"email", "ich@example.org"}});
    EXPECT_EQ(own.ResponseNo, 200) << own.ContentText;
    EXPECT_EQ(Value(user, kMe, "email"), "ich@example.org");
    for (std::size_t i = 0; i < std::size(staff); ++i) EXPECT_EQ(Value(user, kMe, staff[i]), before[i]) << staff[i];
}

// A member that reads blank is no filter either: a token without the right to see prices cannot bisect a price by
// list filters, nor any token a password hash; the filter is refused naming the member.
TEST_P(RowVisibility, AListFilterNamesNoMemberThatReadsBlank) {
    Seed("invoice", Id(101), {{"project_nr", kProject}, {"total", "1000"}});
    const struct {
        std::string Route, Filter, Member;
        bool WithPrices; // refused also with the right to see prices
    } cases[] = {
        {"invoice", "total > 500", "total", false},
        {"project", "priceperbillingunit > 100", "priceperbillingunit", false},
        {"project", "projectname = 'P' and flatrateprice > 9000", "flatrateprice", false},
        {"projectitem", "price_payable < 1", "price_payable", false},
        {"user", "(PRICEPERBILLINGUNIT > 90)", "priceperbillingunit", false},
        {"user", "password like '$2a$%'", "password", true},
    };
    const THLUserContext blind = Without({hlrights::PricesVisible});
    const auto refusal = [&](const THLUserContext& user, bool token, const std::string& route,
                             const std::string& filter) {
        try {
            const THLRESTReply reply = Request(user, token, THLRESTMethod::Get, route, "*", {}, filter);
            return std::to_string(reply.ResponseNo);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Route + ": " + c.Filter);
        const std::string named = "the member \"" + c.Member + "\" reads blank";
        EXPECT_NE(refusal(blind, true, c.Route, c.Filter).find(named), std::string::npos);
        const std::string seeing = refusal(fMe, true, c.Route, c.Filter);
        EXPECT_EQ(seeing.find(named) != std::string::npos, c.WithPrices) << seeing;
        EXPECT_EQ(refusal(blind, false, c.Route, c.Filter), "200");
    }
    EXPECT_EQ(refusal(blind, true, "invoice", "invoicename <> 'x'"), "200");
}

// The status of another user is there only where his times are, and tells nothing of a project the token does not
// see.
TEST_P(RowVisibility, AUsersStatusShowsOnlyWhatTheTokenSees) {
    const std::string secret = Id(21);
    Seed("project", secret, {{"projectname", "Geheimprojekt"}, {"securitylevel", "3"}});
    Seed("timestamp", Id(31), {{"user_nr", kColleague}, {"project_nr", secret}, {"FromTime", "45000.375"}});
    Exec("update times set tilltime = null", THLDBParams());
    EXPECT_EQ(Request(fMe, true, THLRESTMethod::Get, "userstatus", kColleague).ContentText,
              test::ErrorEnvelope(404, "ObjectID not found"));
    EXPECT_EQ(Request(fMe, true, THLRESTMethod::Get, "userstatus", kMe).ResponseNo, 200);
    THLUserContext all = Me({hlrights::SeeTimesOfCompany});
    const THLRESTReply seen = Request(all, true, THLRESTMethod::Get, "userstatus", kColleague);
    EXPECT_EQ(seen.ResponseNo, 200);
    EXPECT_EQ(seen.ContentText.find(secret), std::string::npos) << seen.ContentText;
    EXPECT_EQ(seen.ContentText.find(Id(31)), std::string::npos) << seen.ContentText;
    all = AtHighestLevel({hlrights::SeeTimesOfCompany});
    const THLRESTReply high = Request(all, true, THLRESTMethod::Get, "userstatus", kColleague);
    EXPECT_NE(high.ContentText.find(secret), std::string::npos) << high.ContentText;
    EXPECT_NE(Request(fMe, false, THLRESTMethod::Get, "userstatus", kColleague).ContentText.find(secret),
              std::string::npos);
}

// A list answer stops at the size of the largest body, with a refusal that says how to ask for less; the rows
// below it are listed.
TEST_P(RowVisibility, AListLargerThanTheLargestBodyIsRefused) {
    TRouteCase history;
    for (const TRouteCase& c : Cases())
        if (c.Route == "history") history = c;
    const std::string text(36 * 1024 * 1024, 'x');
    for (const std::string& id : {Id(101), Id(102)}) {
        SeedRow(history, id, kMe);
        THLDBParams p;
        p.Add("text", Variant(text));
        p.Add("nr", Variant(id));
        Exec("update history set text = :text where history_nr = :nr", p);
        if (id == Id(101)) {
            EXPECT_EQ(Listed(fMe, true, history), std::set<std::string>{id});
        }
    }
    try {
        const THLRESTReply reply = Request(fMe, true, THLRESTMethod::Get, "history", "*");
        ADD_FAILURE() << "answered " << reply.ResponseNo << " with " << reply.ContentText.size() << " bytes";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("larger than 64 MiB"), std::string::npos) << e.what();
    }
}

// Large lists share one budget of answer bytes: a list that finds no room in it is answered 503 and another that
// finds room is served; the budget's bytes come back with the answers.
TEST_P(RowVisibility, LargeListsShareTheServersAnswerBudget) {
    TRouteCase history;
    for (const TRouteCase& c : Cases())
        if (c.Route == "history") history = c;
    for (const std::string& id : {Id(101), Id(102)}) {
        SeedRow(history, id, kMe);
        THLDBParams p;
        p.Add("text", Variant(std::string(2 << 20, 'x')));
        p.Add("nr", Variant(id));
        Exec("update history set text = :text where history_nr = :nr", p);
    }
    THLAnswerBudget& budget = THLAnswerBudget::Server();
    const std::size_t limit = budget.Limit();
    budget.SetLimit(std::size_t(16) << 20, std::chrono::milliseconds(0));
    {
        // Another answer that began first holds most of the budget.
        THLAnswerBudget::THold other(budget);
        ASSERT_TRUE(other.Grow(std::size_t(12) << 20));
        const THLRESTReply refused = Request(fMe, true, THLRESTMethod::Get, "history", "*");
        EXPECT_EQ(refused.ResponseNo, 503);
        EXPECT_NE(refused.ContentText.find("busy with other large answers"), std::string::npos);
        EXPECT_EQ(budget.InUse(), std::size_t(12) << 20);
    }
    EXPECT_EQ(Listed(fMe, true, history), (std::set<std::string>{Id(101), Id(102)}));
    EXPECT_EQ(budget.InUse(), 0u);
    budget.SetLimit(limit, THLAnswerBudget::kDefaultWait);
}

// The reply envelope of a success with its text.
inline std::string OkEnvelope(const std::string& text) {
    return "{\"errorcode\":0,\"errortext\":\"\",\"statuscode\":200,\"statustext\":" + HLJSONQuote(text) +
           ",\"return\":\"\"}";
}

// Every route that books time or writes a time entry asks what the object route asks: the command route's start
// refuses the projects the desktop's start refuses, with its message, and inserts nothing; its stop and pause leave
// a running entry that the record locks keep as it is; the object route refuses the same projects.
TEST_P(RowVisibility, EveryRouteThatBooksTimeAsksTheObjectRoutesRules) {
    using namespace hlrights;
    const std::string closed = Id(21), inactive = Id(22), archived = Id(23), billed = Id(24), noAccount = Id(25),
                      open = Id(26);
    Seed("project", closed, {{"projectname", "Abgeschlossen"}, {"state", "3"}});
    Seed("project", inactive, {{"projectname", "Inaktiv"}, {"state", "4"}});
    Seed("project", archived, {{"projectname", "Archiviert"}, {"archived", "45000"}});
    Seed("project", billed, {{"projectname", "Abgerechnet"}, {"state", "5"}});
    Seed("project", noAccount, {{"projectname", "Ohne Konto"}});
    Seed("project", open, {{"projectname", "Offen"}});
    Exec("update projects set timeaccount = 0 where project_nr = '" + noAccount + "'", THLDBParams());
    // The user is assigned to each, so that only the project decides.
    int assignment = 50;
    for (const std::string& project : {closed, inactive, archived, billed, noAccount, open})
        Seed("userproject", Id(++assignment), {{"user_nr", kMe}, {"project_nr", project}});
    const auto param = [](const std::string& text) { return EncodeRESTParameters(text, HLRESTEncoding()); };
    const auto command = [&](int type, const std::string& project) {
        return "{\"command\":{\"commandtype\":" + std::to_string(type) + ",\"user_nr\":\"" + param(kMe) +
               "\",\"project_nr\":\"" + param(project) + "\"}}";
    };
    const auto name = [&](const std::string& project) { return HLGetProjectname(project, true, true, C()); };
    const std::string wrongState =
        "Sie können nur Projekte aktivieren die sich im Status \"Läuft\" oder \"Pause\" befinden.";
    const struct {
        std::string Project;
        std::string Text;
        bool OpensWithRight; // TimestampsOnClosedProject lets the start go on
    } starts[] = {
        {closed, wrongState, true},
        {inactive, wrongState, true},
        {archived,
         "Das Projekt \"" + name(archived) + "\" wurde bereits archiviert und kann nicht mehr gestartet werden.",
         false},
        {billed, "Das Projekt \"" + name(billed) + "\" wurde bereits abgerechnet und kann nicht mehr gestartet werden.",
         false},
        {noAccount, "Das Projekt \"" + name(noAccount) + "\" wurde nicht als Zeitkonto freigeschaltet", false},
    };
    const THLUserContext plain = Without({TimestampsOnClosedProject});
    const auto entries = [&] { return Count("select count(*) from times", THLDBParams()); };
    for (const auto& c : starts) {
        SCOPED_TRACE(c.Project);
        const int before = entries();
        EXPECT_EQ(Handler(plain, true, "command", command(1, c.Project)).ContentText, test::ErrorEnvelope(409, c.Text));
        EXPECT_EQ(entries(), before);
        // The object route refuses an entry on the same projects (those the state closes, without the right).
        const THLRESTReply put = Request(plain, true, THLRESTMethod::Put, "timestamp", Id(200 + before),
                                         {{"project_nr", c.Project},
                                          {"user_nr", kMe},
                                          {"FromTime", HLJSONNumber(Now())},
                                          {"TillTime", HLJSONNumber(Now())}});
        if (c.Text == wrongState) {
            EXPECT_EQ(put.ResponseNo, 409) << put.ContentText;
        }
        const THLRESTReply withRight = Handler(fMe, true, "command", command(1, c.Project));
        if (c.OpensWithRight) {
            EXPECT_EQ(withRight.ContentText, OkEnvelope("Project start Ok"));
            EXPECT_EQ(Handler(fMe, true, "command", command(2, c.Project)).ContentText, OkEnvelope("Project stop Ok"));
        } else {
            EXPECT_EQ(withRight.ContentText, test::ErrorEnvelope(409, c.Text));
        }
        // A token of a user with the administrator flag meets the same project checks.
        THLUserContext administrator = fMe;
        administrator.Admin = true;
        const THLRESTReply admin = Handler(administrator, true, "command", command(1, c.Project));
        if (c.OpensWithRight) {
            EXPECT_EQ(admin.ContentText, OkEnvelope("Project start Ok"));
            EXPECT_EQ(Handler(administrator, true, "command", command(2, c.Project)).ContentText,
                      OkEnvelope("Project stop Ok"));
        } else {
            EXPECT_EQ(admin.ContentText, test::ErrorEnvelope(409, c.Text));
        }
        // The server's own credential is not bound by them.
        EXPECT_EQ(Handler(plain, false, "command", command(1, c.Project)).ContentText, OkEnvelope("Project start Ok"));
        EXPECT_EQ(Handler(plain, false, "command", command(2, c.Project)).ContentText, OkEnvelope("Project stop Ok"));
    }

    // A running entry that the locks keep is neither stopped nor paused, nor stopped by the next start.
    ASSERT_EQ(Handler(plain, true, "command", command(1, open)).ContentText, OkEnvelope("Project start Ok"));
    Exec("update times set bookingarchive_nr = '" + Id(39) + "' where tilltime is null", THLDBParams());
    const std::string frozen =
        "Dieser Zeitstempel wurde bereits in einem Buchungsarchiv festgeschrieben und kann nicht mehr geändert werden.";
    for (int type : {1, 2, 3}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Handler(fMe, true, "command", command(type, open)).ContentText, test::ErrorEnvelope(409, frozen));
        EXPECT_EQ(Count("select count(*) from times where tilltime is null", THLDBParams()), 1);
    }
    Exec("update times set bookingarchive_nr = null, state = 2 where tilltime is null", THLDBParams());
    EXPECT_EQ(
        Handler(Without({ChangeAccountState}), true, "command", command(2, open)).ContentText,
        test::ErrorEnvelope(409, "Dieser Zeitstempel wurde bereits abgerechnet und kann nicht mehr geändert werden."));
    EXPECT_EQ(Handler(fMe, true, "command", command(2, open)).ContentText, OkEnvelope("Project stop Ok"));
    EXPECT_EQ(Count("select count(*) from times where tilltime is null", THLDBParams()), 0);
}

// The members that only the desktop's own operations write: the archive flag of a project needs the right to archive
// projects, and no restricted write puts an entry into a booking archive or changes what an archive froze.
TEST_P(RowVisibility, ArchivesAreWrittenOnlyWithTheirRights) {
    using namespace hlrights;
    const std::string archivedProject = Id(21), entry = Id(31);
    Seed("project", archivedProject, {{"projectname", "Archiviert"}, {"archived", "45000"}});
    Seed("timestamp", entry,
         {{"project_nr", kProject},
          {"user_nr", kMe},
          {"FromTime", HLJSONNumber(Date() + 0.375)},
          {"TillTime", HLJSONNumber(Date() + 0.5)}});
    TRouteCase project, times;
    project.Route = "project";
    times.Route = "timestamp";
    const THLUserContext plain = Without({ArchiveProjects});
    const std::string refused = test::ErrorEnvelope(403, "Sie haben nicht das Recht Projekte zu archivieren.");
    const struct { std::string Id, Archived; } cases[] = {{kProject, HLJSONNumber(Now())}, {archivedProject, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        const std::string before = Value(project, c.Id, "archived");
        EXPECT_EQ(Request(plain, true, THLRESTMethod::Post, "project", c.Id, {{"archived", c.Archived}}).ContentText,
                  refused);
        EXPECT_EQ(Value(project, c.Id, "archived"), before);
        EXPECT_EQ(Request(fMe, true, THLRESTMethod::Post, "project", c.Id, {{"archived", c.Archived}}).ResponseNo, 200);
        EXPECT_NE(Value(project, c.Id, "archived"), before);
    }
    // Other members of an archived project are changed as before.
    EXPECT_EQ(Request(plain, true, THLRESTMethod::Post, "project", kProject, {{"projectname", "Umbenannt"}}).ResponseNo,
              200);

    for (const THLUserContext& user : {plain, fMe}) {
        const THLRESTReply reply =
            Request(user, true, THLRESTMethod::Post, "timestamp", entry,
                    {{"BookingArchive_Nr", Id(39)}, {"ba_totalprice_extern", "99"}, {"comment", "taken"}});
        EXPECT_EQ(reply.ResponseNo, 200) << reply.ContentText;
        EXPECT_EQ(Value(times, entry, "comment"), "taken");
        EXPECT_TRUE(HLCheckGuidEmpty(Value(times, entry, "bookingarchive_nr")))
            << Value(times, entry, "bookingarchive_nr");
        EXPECT_EQ(Value(times, entry, "ba_totalprice_extern"), "0");
        // The entry stays the user's to change.
        EXPECT_EQ(Request(user, true, THLRESTMethod::Post, "timestamp", entry, {{"comment", "again"}}).ResponseNo, 200);
    }
    EXPECT_EQ(Request(fMe, false, THLRESTMethod::Post, "timestamp", entry, {{"bookingarchive_nr", Id(39)}}).ResponseNo,
              200);
    EXPECT_EQ(Value(times, entry, "bookingarchive_nr"), Id(39));
}

// Without the right to see prices every money member reads blank, is not taken from a write and is no filter: the
// members of the money type as the desktop's money columns show them (VAT, payments, totals, fees), and the prices
// of other types. A document's password is neither read nor filtered by any restricted token.
TEST_P(RowVisibility, MoneyMembersAndDocumentPasswordsStayBlank) {
    const std::string invoice = Id(101), item = Id(102), quote = Id(103), document = Id(104);
    Seed("invoice", invoice,
         {{"project_nr", kProject},
          {"invoicename", "R"},
          {"vat", "190"},
          {"vatpercentage", "19"},
          {"payment_received", "500"},
          {"total", "1000"}});
    Seed("invoiceitem", item, {{"invoice_nr", invoice}, {"itemtext", "Zeile"}, {"vat", "190"}, {"price", "1000"}});
    Seed("quote", quote, {{"project_nr", kProject}, {"quotename", "A"}, {"vat", "95"}});
    Seed("document", document, {{"title", "Vertrag"}, {"password", "DocGeheim"}, {"creator_nr", kMe}});
    const auto member = MemberOfFirst;
    const THLUserContext blind = Without({hlrights::PricesVisible}, {hlrights::SeeDocumentsOfCompany});
    const THLUserContext seeing = Me({hlrights::SeeDocumentsOfCompany});
    const struct {
        std::string Route, Id, Member, Stored;
    } cases[] = {
        {"invoice", invoice, "vat", "190"},
        {"invoice", invoice, "payment_received", "500"},
        {"invoiceitem", item, "vat", "190"},
        {"quote", quote, "vat", "95"},
        {"document", document, "password", "\"DocGeheim\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Route + "." + c.Member);
        const bool password = c.Member == "password";
        const std::string blank = password ? "\"\"" : "0";
        EXPECT_EQ(member(Request(blind, true, THLRESTMethod::Get, c.Route, c.Id).ContentText, c.Member), blank);
        if (Lists(c.Route)) {
            // (A member that the list form leaves out is not there at all.)
            const std::string listed =
                member(Request(blind, true, THLRESTMethod::Get, c.Route, "*").ContentText, c.Member);
            EXPECT_TRUE(listed == blank || listed == "<none>") << listed;
        }
        // With the right to see prices the amounts read as stored; a password never does for a token.
        EXPECT_EQ(member(Request(seeing, true, THLRESTMethod::Get, c.Route, c.Id).ContentText, c.Member),
                  password ? blank : c.Stored);
        EXPECT_EQ(member(Request(blind, false, THLRESTMethod::Get, c.Route, c.Id).ContentText, c.Member), c.Stored);
        if (Lists(c.Route)) {
            std::string refusal;
            try {
                refusal = Request(blind, true, THLRESTMethod::Get, c.Route, "*", {}, c.Member + " > '0'").ContentText;
            } catch (const std::exception& e) {
                refusal = e.what();
            }
            EXPECT_NE(refusal.find("the member \"" + c.Member + "\" reads blank"), std::string::npos) << refusal;
        }
        if (password) continue;
        TRouteCase route;
        route.Route = c.Route;
        EXPECT_EQ(Request(blind, true, THLRESTMethod::Post, c.Route, c.Id, {{c.Member, "1"}}).ResponseNo, 200);
        EXPECT_EQ(Value(route, c.Id, c.Member), c.Stored);
    }
}

} // namespace hl::test::rowvisibility
