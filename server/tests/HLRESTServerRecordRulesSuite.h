#pragma once
// The REST server against login tokens of users who are no administrators and hold their rights through their user
// groups, over HTTP: the command route starts time only where the desktop's start does, the archive members are
// written only with their rights, a move of a project inside one chain shows no other leader's rows, and without the
// right to see prices the money members read blank and filter nothing, as a document's password never reads for a
// token. On every engine: one test file per kind, written by hl_add_tests.
#include "server/tests/HLRESTServerTesting.h"

#include "core/HLCurrency.h"
#include "core/HLJSONParse.h"
#include "core/HLJSONWriter.h"
#include "core/HLRunTime.h"
#include "core/HLVariant.h"
#include "core/qdFuncsGUID.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "tests/support/HLTestDataBuilder.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace hl::restrecordrules {

using test::patchlevel::Id;
using namespace test::restserver;

const std::string kLoginPassword = "Zeit-2027";
// An employee, one with the rights that open the locks besides (a member of the employee's group too), another user
// whose rows they do not see, and a user with the administrator flag.
const std::string kEmp = Id(11), kEmpR = Id(12), kOther = Id(13), kChef = Id(14);

// The project, invoice and document routes' rows.
const std::string kClosed = Id(21), kInactive = Id(22), kArchived = Id(23), kOpen = Id(24), kLed = Id(25);
const std::string kEntry = Id(31);
// A booking archive.
const std::string kArchive = Id(39);
const std::string kInvoice = Id(41), kInvoiceItem = Id(42), kQuote = Id(43), kDocument = Id(44);

const std::string kNotAllowed = "Not allowed for this user";

class RestServerRecordRules : public TRestServerFixture {
protected:
    void SetUp() override {
        TRestServerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        using namespace hlrights;
        test::TDataBuilder data(C());
        data.UserWithRights(kEmp, "emp",
                            {StartProjects, ViewProject, EditProject, AddTimestamps, EditTimestamps, DeleteTimestamps,
                             ViewTimestamps, ProjectLeaderSeesTimesOfStaff, ViewInvoices, EditInvoice, ViewQuotes,
                             EditQuote, ViewDocuments, SeeDocumentsOfCompany});
        data.UserWithRights(
            kEmpR, "empr",
            {TimestampsOnClosedProject, ArchiveProjects, PricesVisible, AssignProjectLeader, NewDocument});
        data.Row("userusergroups", "userusergroup_nr")
            .Set("usergroup_nr",
                 Text("select usergroup_nr from userusergroups where user_nr = :u", THLDBParams::Texts({{"u", kEmp}})))
            .Set("user_nr", kEmpR)
            .Insert();
        data.UserWithRights(kOther, "other", {});
        data.UserWithRights(kChef, "chef", {}, true);
        for (const std::string& user : {kEmp, kEmpR, kChef})
            Exec("update users set password = :p where user_nr = :u",
                 THLDBParams::Texts({{"p", HLHashPasswordBCrypt(kLoginPassword, user)}, {"u", user}}));

        Project(kClosed, "Abgeschlossen").Set("state", 3).Insert();
        Project(kInactive, "Inaktiv").Set("state", 4).Insert();
        Project(kArchived, "Archiviert").Date("archived", Now() - 30).Insert();
        Project(kOpen, "Offen").Insert();
        Project(kLed, "Geleitet", kEmp).Insert();
        for (const std::string& user : {kEmp, kEmpR, kChef})
            for (const std::string& project : {kClosed, kInactive, kArchived, kOpen, kLed})
                data.UserProject(user, project).Insert();
        Entry(kEntry, kEmp, kOpen);

        const auto money = [](int units) { return Variant(Currency::FromInt(units)); };
        data.Invoice()
            .Key(kInvoice)
            .Name("R-1")
            .Set({{"project_nr", kOpen},
                  {"vat", money(190)},
                  {"vatpercentage", 19.0},
                  {"discountpercentage", 12.5},
                  {"payment_received", money(500)},
                  {"total", money(1000)}})
            .Insert();
        data.Row("invoiceitems", "invoiceitem_nr")
            .Key(kInvoiceItem)
            .Set({{"invoice_nr", kInvoice}, {"itemtext", "Zeile"}, {"vat", money(190)}, {"price", money(1000)}})
            .Insert();
        data.Quote().Key(kQuote).Name("A-1").Set({{"project_nr", kOpen}, {"vat", money(95)}}).Insert();
        data.Document()
            .Key(kDocument)
            .Set({{"title", "Vertrag"}, {"password", "DocGeheim-D2"}, {"creator_nr", kOther}})
            .Insert();
        Commit();
    }

    // A project with a time account, led by the leader (none: by nobody).
    test::TProjectRow Project(const std::string& key, const std::string& name,
                              const std::string& leader = std::string()) {
        test::TProjectRow project = test::TDataBuilder(C()).Project();
        project.Key(key).Name(name).Set("timeaccount", 1);
        if (!leader.empty()) project.Set("user_nr", leader);
        return project;
    }

    // A finished time entry of the user on the project, in the morning of the day (today).
    void Entry(const std::string& id, const std::string& user, const std::string& project, TDateTime day = Date()) {
        test::TDataBuilder(C())
            .TimeEntry(user, project)
            .Key(id)
            .Day(day)
            .From(day + 0.375)
            .Till(day + 0.5)
            .Minutes(180)
            .Insert();
    }

    // The user's running entry, as if started that many minutes ago.
    void RunningSince(const std::string& user, int minutes) {
        THLDBParams p = THLDBParams::Texts({{"u", user}});
        p.SetDateTime("f", Now() - minutes / 1440.0);
        Exec("update times set fromtime = :f where user_nr = :u and tilltime is null", p);
        Commit();
    }

    // The tokens of the employee, of the one with the lock-opening rights, and of the administrator.
    void StartWithTokens() {
        Start(kTokenSettings);
        ASSERT_TRUE(fServer->Active()) << Recorded();
        fEmp = Token("emp", kLoginPassword);
        fEmpR = Token("empr", kLoginPassword);
        fChef = Token("chef", kLoginPassword);
        ASSERT_FALSE(fEmp.empty() || fEmpR.empty() || fChef.empty()) << Recorded();
    }

    // The command route's block for the user (and the project).
    static std::string Command(int type, const std::string& user, const std::string& project = std::string()) {
        boost::json::object command{{"commandtype", type}, {"user_nr", user}, {"comment", "gemessen"}};
        if (!project.empty()) command["project_nr"] = project;
        return "/command/" + URLEscape(boost::json::serialize(boost::json::object{{"command", command}}));
    }

    // A list of the route with the filter.
    static std::string Filtered(const std::string& route, const std::string& filter) {
        return "/" + route + "/*/" + URLEscape(boost::json::serialize(boost::json::object{{"sqlfilter", filter}}));
    }

    // The keys of the rows of a list as the token reads it (in upper case).
    std::set<std::string> Listed(const std::string& token, const std::string& route, const std::string& key) {
        return Keys(WithToken(token, "GET", "/" + route + "/*"), key);
    }
    static std::set<std::string> Keys(const TAnswer& list, const std::string& key) {
        EXPECT_EQ(list.Status, 200) << list.Body;
        std::set<std::string> keys;
        boost::json::value value;
        if (!HLParseJSON(list.Body, value) || !value.is_array()) return keys;
        for (const boost::json::value& row : value.as_array())
            if (const boost::json::value* nr = row.as_object().if_contains(key))
                keys.insert(UpperCase(ExpandGUID(std::string(nr->as_string()))));
        return keys;
    }

    // The member of the record as the token reads it (JSON text).
    std::string Read(const std::string& token, const std::string& route, const std::string& id,
                     const std::string& member) {
        return test::MemberOfFirst(WithToken(token, "GET", "/" + route + "/" + id).Body, member);
    }

    std::string fEmp, fEmpR, fChef;
};

// The command route's start refuses for a token what the desktop's start refuses, with its message, and books
// nothing: a closed or inactive project without the right to book on closed projects, an archived one for everyone.
// The object route refuses an entry on the same closed projects. With the right, the start and the stop book the time
// there.
TEST_P(RestServerRecordRules, TheCommandRouteStartsTimeOnlyWhereTheDesktopsStartDoes) {
    StartWithTokens();
    const std::string wrongState =
        "Sie können nur Projekte aktivieren die sich im Status \"Läuft\" oder \"Pause\" befinden.";
    const std::string archived = "Das Projekt \"" + HLGetProjectname(kArchived, true, true, C()) +
                                 "\" wurde bereits archiviert und kann nicht mehr gestartet werden.";
    const struct {
        const char* Name;
        std::string Project, Refusal;
        bool OpensWithRight;
    } cases[] = {
        {"closed", kClosed, wrongState, true},
        {"inactive", kInactive, wrongState, true},
        {"archived", kArchived, archived, false},
    };
    const auto booked = [&](const std::string& project) {
        return Count("select count(*) from times where project_nr = :p", THLDBParams::Texts({{"p", project}}));
    };
    int made = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TAnswer refused = WithToken(fEmp, "GET", Command(1, kEmp, c.Project));
        EXPECT_EQ(refused.Status, 409);
        EXPECT_EQ(refused.Body, test::ErrorEnvelope(409, c.Refusal));
        EXPECT_EQ(booked(c.Project), 0);
        EXPECT_EQ(Count("select count(*) from times where tilltime is null"), 0);
        // nothing runs that a stop could book
        WithToken(fEmp, "GET", Command(2, kEmp));
        EXPECT_EQ(booked(c.Project), 0);
        if (c.Refusal == wrongState) {
            const TAnswer put =
                WithToken(fEmp, "PUT", "/timestamp/" + Id(++made),
                          "project_nr=" + URLEscape(c.Project) + "&user_nr=" + URLEscape(kEmp) +
                              "&FromTime=" + HLJSONNumber(Now() - 0.01) + "&TillTime=" + HLJSONNumber(Now()));
            EXPECT_EQ(put.Body,
                      test::ErrorEnvelope(
                          409, "Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind."));
            EXPECT_EQ(booked(c.Project), 0);
        }
        // With the right to book on closed projects (from the second group), and with the administrator flag.
        for (const auto& [token, user] : {std::pair{fEmpR, kEmpR}, {fChef, kChef}}) {
            const TAnswer start = WithToken(token, "GET", Command(1, user, c.Project));
            if (!c.OpensWithRight) {
                EXPECT_EQ(start.Body, test::ErrorEnvelope(409, c.Refusal));
                continue;
            }
            EXPECT_EQ(start.Body, OkEnvelope("Project start Ok"));
            RunningSince(user, 10);
            EXPECT_EQ(WithToken(token, "GET", Command(2, user)).Body, OkEnvelope("Project stop Ok"));
        }
        EXPECT_EQ(Count("select count(*) from times where project_nr = :p and tilltime is not null and "
                        "minutesneeded >= 10",
                        THLDBParams::Texts({{"p", c.Project}})),
                  c.OpensWithRight ? 2 : 0);
        EXPECT_EQ(Listed(fEmp, "timestamp", "project_nr").count(UpperCase(c.Project)), 0u);
        EXPECT_EQ(Listed(fEmpR, "timestamp", "project_nr").count(UpperCase(c.Project)), c.OpensWithRight ? 1u : 0u);
    }
    // On an open project the employee's start and stop book as before.
    EXPECT_EQ(WithToken(fEmp, "GET", Command(1, kEmp, kOpen)).Body, OkEnvelope("Project start Ok"));
    RunningSince(kEmp, 10);
    EXPECT_EQ(WithToken(fEmp, "GET", Command(2, kEmp)).Body, OkEnvelope("Project stop Ok"));
    EXPECT_EQ(booked(kOpen), 2);
}

// A project's archive is set or lifted only with the right to archive projects; its other members are written as
// before. No token puts an entry into a booking archive or sets what an archive froze: the members are dropped from
// the write, the rest is taken, and the entry stays the user's to change.
TEST_P(RestServerRecordRules, ArchivesAreWrittenOnlyWithTheirRights) {
    StartWithTokens();
    const std::string refused = test::ErrorEnvelope(403, "Sie haben nicht das Recht Projekte zu archivieren.");
    const struct {
        const char* Name;
        std::string Project, Archived;
    } cases[] = {{"archived now", kLed, HLJSONNumber(Now())}, {"archive lifted", kArchived, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string before = Read(fEmp, "project", c.Project, "archived");
        const TAnswer answer = WithToken(fEmp, "POST", "/project/" + c.Project, "archived=" + c.Archived);
        EXPECT_EQ(answer.Status, 403);
        EXPECT_EQ(answer.Body, refused);
        EXPECT_EQ(Read(fEmp, "project", c.Project, "archived"), before);
        EXPECT_EQ(WithToken(fEmpR, "POST", "/project/" + c.Project, "archived=" + c.Archived).Status, 200);
        EXPECT_NE(Read(fEmp, "project", c.Project, "archived"), before);
    }
    EXPECT_EQ(WithToken(fEmp, "POST", "/project/" + kLed, "projectname=Umbenannt").Status, 200);
    EXPECT_EQ(Read(fEmp, "project", kLed, "projectname"), "\"Umbenannt\"");

    int made = 60;
    for (const auto& [name, token, user] : {std::tuple{"employee", fEmp, kEmp},
                                            {"with the rights", fEmpR, kEmpR},
                                            {"administrator flag", fChef, kChef}}) {
        SCOPED_TRACE(name);
        const std::string entry = Id(++made);
        Entry(entry, user, kOpen);
        Commit();
        const TAnswer written =
            WithToken(token, "POST", "/timestamp/" + entry,
                      "BookingArchive_Nr=" + URLEscape(kArchive) + "&ba_totalprice_extern=99&comment=genommen");
        EXPECT_EQ(written.Status, 200) << written.Body;
        EXPECT_EQ(Read(token, "timestamp", entry, "comment"), "\"genommen\"");
        const std::string archive = Read(token, "timestamp", entry, "bookingarchive_nr");
        EXPECT_TRUE(archive == "\"\"" || HLCheckGuidEmpty(archive.substr(1, archive.size() - 2))) << archive;
        EXPECT_TRUE(HLCheckGuidEmpty(Column("times", "times_nr", "bookingarchive_nr", entry)));
        EXPECT_EQ(Read(token, "timestamp", entry, "ba_totalprice_extern"), "0");
        EXPECT_EQ(WithToken(token, "POST", "/timestamp/" + entry, "comment=wieder").Status, 200);
        EXPECT_EQ(Read(token, "timestamp", entry, "comment"), "\"wieder\"");
        // nor does a new entry come into an archive
        const std::string fresh = Id(++made);
        const TAnswer put = WithToken(token, "PUT", "/timestamp/" + fresh,
                                      "project_nr=" + URLEscape(kOpen) + "&user_nr=" + URLEscape(user) + "&FromTime=" +
                                          HLJSONNumber(Now() - 0.01) + "&TillTime=" + HLJSONNumber(Now()) +
                                          "&bookingarchive_nr=" + URLEscape(kArchive));
        EXPECT_EQ(put.Status, 201) << put.Body;
        EXPECT_TRUE(HLCheckGuidEmpty(Column("times", "times_nr", "bookingarchive_nr", fresh)));
    }
    EXPECT_EQ(Count("select count(*) from times where bookingarchive_nr is not null and bookingarchive_nr <> ''"), 0);
}

// The lists show a project's rows to the leaders of the project and of its direct parent. A move inside the leader's
// own chain, from under a project without a leader to directly under his, would show him another leader's entries:
// without the right to name project leaders it is refused, at any depth, and the entries stay hidden; a move between
// projects without leaders is done. With the right, the move is done and the entries show, as the right lets them.
TEST_P(RestServerRecordRules, AMoveUpInsideOneChainShowsNoOtherLeadersRows) {
    // Two chains: leader > no leader > no leader > another's project with his entry; the first led by the employee,
    // the second by the one with the right to name leaders.
    struct TChain {
        std::string Top, Middle, Lower, Deep, Entry;
    };
    const TChain chains[] = {{Id(51), Id(52), Id(53), Id(54), Id(55)}, {Id(56), Id(57), Id(58), Id(59), Id(60)}};
    for (const auto& [chain, leader] : {std::pair{chains[0], kEmp}, {chains[1], kEmpR}}) {
        Project(chain.Top, "Dach", leader).Insert();
        Project(chain.Middle, "Mitte").Parent(chain.Top).Insert();
        Project(chain.Lower, "Unten").Parent(chain.Middle).Insert();
        Project(chain.Deep, "Tief", kOther).Parent(chain.Lower).Insert();
        Entry(chain.Entry, kOther, chain.Deep);
    }
    Commit();
    StartWithTokens();
    const auto hidden = [&](const std::string& token, const std::string& entry) {
        EXPECT_EQ(WithToken(token, "GET", "/timestamp/" + entry).Status, 404);
        EXPECT_EQ(Listed(token, "timestamp", "times_nr").count(UpperCase(entry)), 0u);
    };
    const TChain& mine = chains[0];
    hidden(fEmp, mine.Entry);
    const auto move = [&](const std::string& token, const std::string& project, const std::string& parent) {
        return WithToken(token, "POST", "/project/" + project, "parent_project_nr=" + URLEscape(parent));
    };
    // one level up, between projects without leaders
    EXPECT_EQ(move(fEmp, mine.Deep, mine.Middle).Status, 200);
    hidden(fEmp, mine.Entry);
    // directly under the leader's own, from one level below and from two
    for (const std::string& from : {mine.Middle, mine.Lower}) {
        SCOPED_TRACE(from);
        Exec("update projects set parent_project_nr = :p where project_nr = :d",
             THLDBParams::Texts({{"p", from}, {"d", mine.Deep}}));
        Commit();
        const TAnswer refused = move(fEmp, mine.Deep, mine.Top);
        EXPECT_EQ(refused.Status, 403);
        EXPECT_EQ(refused.Body, test::ErrorEnvelope(403, kNotAllowed));
        EXPECT_TRUE(SameText(Column("projects", "project_nr", "parent_project_nr", mine.Deep), from));
        hidden(fEmp, mine.Entry);
    }
    // With the right to name project leaders.
    const TChain& theirs = chains[1];
    hidden(fEmpR, theirs.Entry);
    EXPECT_EQ(move(fEmpR, theirs.Deep, theirs.Top).Status, 200);
    EXPECT_EQ(WithToken(fEmpR, "GET", "/timestamp/" + theirs.Entry).Status, 200);
    EXPECT_EQ(Listed(fEmpR, "timestamp", "times_nr").count(UpperCase(theirs.Entry)), 1u);
}

// The rows a token sees follow his rights and his security level as they are written through the server, from the
// next request on: an entry of another user shows with the right to see the times of the company, a project above
// his level with the level raised, and neither after they are taken back.
TEST_P(RestServerRecordRules, TheRowsATokenSeesFollowRightsAndLevelWrittenThroughTheServer) {
    const std::string high = Id(61), othersEntry = Id(62), granted = Id(63);
    Project(high, "Vertraulich").Set("securitylevel", 2).Insert();
    Entry(othersEntry, kOther, kOpen);
    Commit();
    StartWithTokens();
    const std::string group =
        Text("select usergroup_nr from userusergroups where user_nr = :u", THLDBParams::Texts({{"u", kEmp}}));
    const struct {
        const char* Write;
        std::string Method, Path, Fields;
        long Entry, Project;
    } steps[] = {
        {"nothing yet", "", "", "", 404, 404},
        {"the level raised", "POST", "/user/" + kEmp, "securitylevel=2", 404, 200},
        {"the right given", "PUT", "/usergroupright/" + granted,
         "usergroup_nr=" + URLEscape(group) + "&right_nr=" + URLEscape(hlrights::SeeTimesOfCompany), 200, 200},
        {"the right taken", "DELETE", "/usergroupright/" + granted, "", 404, 200},
        {"the level lowered", "POST", "/user/" + kEmp, "securitylevel=0", 404, 404},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Write);
        if (!step.Method.empty()) {
            const TAnswer written = WithToken(fChef, step.Method, step.Path, step.Fields);
            EXPECT_LT(written.Status, 300) << written.Body;
        }
        // twice: the second read is answered as the first
        for (int read = 0; read < 2; ++read) {
            EXPECT_EQ(WithToken(fEmp, "GET", "/timestamp/" + othersEntry).Status, step.Entry);
            EXPECT_EQ(WithToken(fEmp, "GET", "/project/" + high).Status, step.Project);
        }
    }
}

// Without the right to see prices every money member reads blank, in the record and in the list, is no filter and is
// not taken from a write: an invoice's VAT, payments and discount, its items' and a quote's VAT. A document's password
// reads blank and filters nothing for every token, also with the right to see prices.
TEST_P(RestServerRecordRules, MoneyMembersAndDocumentPasswordsStayBlank) {
    StartWithTokens();
    const struct {
        std::string Route, Id, Member, Stored, Table, Key;
        bool Lists;
    } cases[] = {
        {"invoice", kInvoice, "vat", "190", "invoices", "invoice_nr", true},
        {"invoice", kInvoice, "payment_received", "500", "invoices", "invoice_nr", true},
        {"invoice", kInvoice, "discountpercentage", "1.25E1", "invoices", "invoice_nr", true},
        {"invoiceitem", kInvoiceItem, "vat", "190", "invoiceitems", "invoiceitem_nr", false},
        {"quote", kQuote, "vat", "95", "quotes", "quote_nr", true},
        {"document", kDocument, "password", "\"DocGeheim-D2\"", "documents", "document_nr", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Route + "." + c.Member);
        const bool password = c.Member == "password";
        const std::string blank = password ? "\"\"" : "0";
        EXPECT_EQ(Read(fEmp, c.Route, c.Id, c.Member), blank);
        EXPECT_EQ(Read(fEmpR, c.Route, c.Id, c.Member), password ? blank : c.Stored);
        EXPECT_EQ(Read(fChef, c.Route, c.Id, c.Member), password ? blank : c.Stored);
        if (c.Lists) {
            const std::string listed = test::MemberOfFirst(WithToken(fEmp, "GET", "/" + c.Route + "/*").Body, c.Member);
            EXPECT_TRUE(listed == blank || listed == "<none>") << listed;
            const std::string filter = c.Member + (password ? " like 'Doc%'" : " > 1");
            for (const std::string& token : password ? std::vector{fEmp, fEmpR} : std::vector{fEmp}) {
                const TAnswer refused = WithToken(token, "GET", Filtered(c.Route, filter));
                EXPECT_EQ(refused.Status, 400) << refused.Body;
                EXPECT_NE(refused.Body.find("the member \\\"" + c.Member + "\\\" reads blank"), std::string::npos)
                    << refused.Body;
            }
            if (!password) {
                // where the member reads, it filters
                EXPECT_EQ(Keys(WithToken(fEmpR, "GET", Filtered(c.Route, filter)), c.Key).count(UpperCase(c.Id)), 1u);
            }
        }
        if (password) continue;
        const std::string stored = Column(c.Table, c.Key, c.Member, c.Id);
        const TAnswer written = WithToken(fEmp, "POST", "/" + c.Route + "/" + c.Id, c.Member + "=1");
        EXPECT_EQ(written.Status, 200) << written.Body;
        EXPECT_EQ(Column(c.Table, c.Key, c.Member, c.Id), stored);
        EXPECT_EQ(Read(fEmpR, c.Route, c.Id, c.Member), c.Stored);
    }
}

// Every route that writes a row for a token asks the rules of the record's object route: the object route itself, the
// command route's start, stop and pause (a start stops the running entry first), the report route's statements (an
// administrator's only) and the upload (the right to make documents, and only on the projects the user sees). A
// refused write changes nothing.
TEST_P(RestServerRecordRules, EveryRouteThatWritesAsksTheRulesOfItsRecord) {
    const std::string frozen = Id(91), hidden = Id(92);
    test::TDataBuilder(C())
        .TimeEntry(kEmp, kOpen)
        .Key(frozen)
        .Day(Date())
        .From(Now() - 0.01)
        .Set({{"bookingarchive_nr", kArchive}, {"comment", "festgeschrieben"}})
        .Insert();
    Project(hidden, "Geheim").Set("securitylevel", 9).Insert();
    Commit();
    StartWithTokens();
    const std::string archivedText =
        "Dieser Zeitstempel wurde bereits in einem Buchungsarchiv festgeschrieben und kann nicht mehr geändert werden.";
    const auto upload = [](const std::string& project) {
        return "/upload/*/" + URLEscape(boost::json::serialize(boost::json::object{
                                  {"params", boost::json::object{{"filename", "f.txt"}, {"project_nr", project}}}}));
    };
    const std::string statement = "/report/" + URLEscape(boost::json::serialize(boost::json::object{
                                                   {"sqlcommand", "update times set comment = 'ueberschrieben'"}}));
    const std::string entry = "project_nr=" + URLEscape(kClosed) + "&user_nr=" + URLEscape(kEmp) +
                              "&FromTime=" + HLJSONNumber(Now() - 0.02) + "&TillTime=" + HLJSONNumber(Now() - 0.015);
    const struct {
        const char* Name;
        std::string Token, Method, Path, Body;
        long Status;
        std::string Answer;
    } cases[] = {
        {"a new entry on a closed project", fEmp, "PUT", "/timestamp/" + Id(93), entry, 409,
         test::ErrorEnvelope(409, "Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind.")},
        {"the archived entry changed", fEmp, "POST", "/timestamp/" + frozen, "comment=anders", 409,
         test::ErrorEnvelope(409, archivedText)},
        {"the archived entry deleted", fEmp, "DELETE", "/timestamp/" + frozen, "", 409,
         test::ErrorEnvelope(409, "Zeitstempel im Buchungsarchiv können nicht gelöscht werden.")},
        {"a start on a closed project", fEmp, "GET", Command(1, kEmp, kClosed), "", 409,
         test::ErrorEnvelope(
             409, "Sie können nur Projekte aktivieren die sich im Status \"Läuft\" oder \"Pause\" befinden.")},
        {"a start that would stop the archived entry", fEmp, "GET", Command(1, kEmp, kLed), "", 409,
         test::ErrorEnvelope(409, archivedText)},
        {"the archived entry stopped", fEmp, "GET", Command(2, kEmp), "", 409, test::ErrorEnvelope(409, archivedText)},
        {"the archived entry paused", fEmp, "GET", Command(3, kEmp), "", 409, test::ErrorEnvelope(409, archivedText)},
        {"a statement", fEmp, "GET", statement, "", 409, test::ErrorEnvelope(409, "ExecuteSQL error")},
        {"an upload without the right to make documents", fEmp, "PUT", upload(kOpen), "Inhalt", 403,
         test::ErrorEnvelope(403, kNotAllowed)},
        {"an upload onto a project the user does not see", fEmpR, "PUT", upload(hidden), "Inhalt", 404,
         test::ErrorEnvelope(404, "UploadReport: project_nr not found")},
        {"an upload onto a project the user sees", fEmpR, "PUT", upload(kOpen), "Inhalt", 200,
         OkEnvelope("UploadReport Ok")},
    };
    const int documents = Count("select count(*) from documents");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // a file's bytes as they are, the fields of a record as a form
        const std::string type =
            c.Path.starts_with("/upload/") ? "application/octet-stream" : "application/x-www-form-urlencoded";
        const TAnswer answer = Call(Req(c.Method, c.Path, "", "", {"LoginToken: " + c.Token, "Content-Type: " + type},
                                        c.Body.empty() ? std::nullopt : std::optional<std::string>(c.Body)));
        EXPECT_EQ(answer.Status, c.Status) << answer.Body;
        EXPECT_EQ(answer.Body, c.Answer);
    }
    EXPECT_EQ(Read(fEmp, "timestamp", frozen, "comment"), "\"festgeschrieben\"");
    EXPECT_EQ(Count("select count(*) from times where tilltime is null"), 1);
    EXPECT_EQ(Rows("times", "times_nr", Id(93)), 0);
    EXPECT_EQ(Count("select count(*) from times where comment = 'ueberschrieben'"), 0);
    EXPECT_EQ(Count("select count(*) from documents"), documents + 1);
}

// The edit and back-dating limits stored in the system row decide a token's writes from the server's start, as
// /system reports them; a statement of the report route that changes the row decides the very next request.
TEST_P(RestServerRecordRules, TheStoredLimitsDecideAndAChangedSystemRowDecidesTheNextRequest) {
    fStart->WriteSystemSettings([](TSysConfiguration& s) {
        s.EditTimesRangeActive = s.ManualEntryRangeActive = true;
        s.EditTimesRange = s.ManualEntryRange = 14;
    });
    const std::string old = Id(81);
    Entry(old, kEmp, kOpen, Date() - 40);
    Commit();
    StartWithTokens();
    const auto back = [&](int made, int days) {
        return WithToken(fEmp, "PUT", "/timestamp/" + Id(made),
                         "project_nr=" + URLEscape(kOpen) + "&user_nr=" + URLEscape(kEmp) + "&FromTime=" +
                             HLJSONNumber(Date() - days + 0.375) + "&TillTime=" + HLJSONNumber(Date() - days + 0.5));
    };
    const std::string tooOld = test::ErrorEnvelope(409, "Zeiten können nur 14 Tage rückwirkend bearbeitet werden.");
    EXPECT_EQ(WithToken(fEmp, "POST", "/timestamp/" + old, "comment=spaet").Body, tooOld);
    EXPECT_EQ(back(82, 30).Body, tooOld);
    EXPECT_EQ(WithToken(fEmp, "DELETE", "/timestamp/" + old).Body, tooOld);
    EXPECT_EQ(back(83, 10).Status, 201);
    EXPECT_EQ(Rows("times", "times_nr", Id(82)), 0);
    EXPECT_EQ(Rows("times", "times_nr", old, " and storniert is null"), 1);
    const TAnswer system = WithToken(fEmp, "GET", "/system");
    EXPECT_EQ(test::MemberOfFirst(system.Body, "AllowTimestampAdd"), "14") << system.Body;
    EXPECT_EQ(test::MemberOfFirst(system.Body, "AllowTimestampEdit"), "14") << system.Body;

    // the administrator's statement switches both limits off
    const std::string statement = boost::json::serialize(boost::json::object{
        {"sqlcommand", "update system set settings = replace(settings, 'RangeActive=1', 'RangeActive=0')"}});
    const TAnswer changed = WithToken(fChef, "GET", "/report/" + URLEscape(statement));
    ASSERT_EQ(changed.Status, 200) << changed.Body;
    EXPECT_EQ(WithToken(fEmp, "POST", "/timestamp/" + old, "comment=spaet").Status, 200);
    EXPECT_EQ(back(84, 30).Status, 201);
    EXPECT_EQ(WithToken(fEmp, "DELETE", "/timestamp/" + old).Status, 200);
    EXPECT_EQ(Rows("times", "times_nr", old, " and storniert is null"), 0);
    // (a limit switched off reads -1)
    EXPECT_EQ(test::MemberOfFirst(WithToken(fEmp, "GET", "/system").Body, "AllowTimestampEdit"), "-1");
}

} // namespace hl::restrecordrules
