#pragma once
// The server decides on the settings stored in its database: the service program started on a database of its own
// (nothing installed by the test), a login token of a user who is not an administrator and holds his rights through
// his user group, and the system settings written into the system row the way the settings dialog writes them,
// once before the start and once while the server runs. The edit and back-dating limits and the workgroup rules of
// the lists follow the stored settings, so do the assignments of a new project to its person in charge and the
// creator's workgroup, and a row changed beside the server applies within the server's check interval. A user with
// the administrator flag holds every right by the rights rule, and passes the back-dating limits and no other record
// lock, in the records' writes and in the stop of his running time entry.
#include "core/HLURLCodec.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "tests/HLServerServiceProgram.h"
#include "tests/HLServerStatementsSuite.h"
#include "tests/support/HLTestDataBuilder.h"

#include <functional>
#include <string>

namespace hl::test::serversettings {

using namespace test::load;

inline const std::string kMe = "{1A2B3C4D-0001-4000-8000-00000000A001}";
inline const std::string kColleague = "{1A2B3C4D-0002-4000-8000-00000000A002}";
inline const std::string kGroup = "{1A2B3C4D-0003-4000-8000-00000000A003}";
inline const std::string kWorkgroup = "{1A2B3C4D-0004-4000-8000-00000000A004}";
inline const std::string kOld = "{1A2B3C4D-0005-4000-8000-00000000A005}";
inline const std::string kTheirs = "{1A2B3C4D-0006-4000-8000-00000000A006}";
inline const std::string kAdministrator = "{1A2B3C4D-0007-4000-8000-00000000A007}";
inline const std::string kArchived = "{1A2B3C4D-0008-4000-8000-00000000A008}";
inline const std::string kWorkgroupProject = "{1A2B3C4D-0009-4000-8000-00000000A009}";
inline const std::string kTheirDocument = "{1A2B3C4D-000A-4000-8000-00000000A00A}";
inline const std::string kTheirCall = "{1A2B3C4D-000B-4000-8000-00000000A00B}";
inline const std::string kMyRunning = "{1A2B3C4D-000C-4000-8000-00000000A00C}";
inline const std::string kAdministratorsRunning = "{1A2B3C4D-000D-4000-8000-00000000A00D}";
inline const std::string kAdministratorLogin = "anna";
inline const std::string kLogin = "erika";
inline const std::string kLoginPassword = "Sommer-2026";

// The system settings as the settings dialog changes them: read from the row, changed, written back.
inline void WriteSystemSettings(const std::string& params, const std::function<void(TSysConfiguration&)>& change) {
    const std::unique_ptr<THLADConnection> connection = TKindConnection::Open(params);
    TSysConfiguration settings;
    ASSERT_TRUE(settings.ReadConfig(true, connection.get()));
    change(settings);
    ASSERT_TRUE(settings.WriteConfig(true, connection.get()));
}

// A user who may add, change and delete his time entries, see those, the documents and the calls of his workgroups
// and create projects, with the workgroup as his main one; a colleague in his workgroup on the same project; a user
// with the administrator flag in no group; an entry of his 40 days old, one of the colleague's of yesterday and one
// of last week in a booking archive; a document and a call of the colleague on a project of the workgroup that the
// user is not assigned to; a running entry of the user and one of the administrator in a booking archive, both
// started 20 days ago.
inline void SeedUsers(const std::string& params, THLWorkgroupMode storedMode) {
    const std::unique_ptr<THLADConnection> connection = TKindConnection::Open(params);
    TDataBuilder data(connection.get());
    data.User()
        .Key(kMe)
        .Shortcut(kLogin)
        .LastName("Muster")
        .Set({{"password", Variant(HLHashPassword(kLoginPassword, kMe))},
              {"active", Variant(1)},
              {"mainworkgroup_nr", Variant(kWorkgroup)}})
        .Insert();
    data.User()
        .Key(kAdministrator)
        .Shortcut(kAdministratorLogin)
        .LastName("Admin")
        .Set({{"password", Variant(HLHashPassword(kLoginPassword, kAdministrator))}, {"active", Variant(1)}})
        .Insert();
    THLDBParams administrator;
    administrator.Add("user", Variant(kAdministrator));
    ASSERT_TRUE(
        HLDBExecSql(connection.get(), "update users set {id admin} = 1 where user_nr = :user", administrator, false));
    data.User()
        .Key(kColleague)
        .Shortcut("karl")
        .LastName("Kollege")
        .Set({{"active", Variant(1)}, {"mainworkgroup_nr", Variant(kWorkgroup)}})
        .Insert();
    TAnyRow(connection.get(), "usergroups", "usergroup_nr").Key(kGroup).Set("groupname", Variant("Team")).Insert();
    TAnyRow(connection.get(), "userusergroups", "userusergroup_nr")
        .Set({{"usergroup_nr", Variant(kGroup)}, {"user_nr", Variant(kMe)}})
        .Insert();
    for (const char* right : {hlrights::AddTimestamps, hlrights::EditTimestamps, hlrights::DeleteTimestamps,
                              hlrights::SeeTimesOfAssignedWorkgroups, hlrights::CreateMainProject,
                              hlrights::SeeDocumentsOfAssignedWorkgroups, hlrights::SeeCallsOfAssignedWorkgroups,
                              hlrights::ViewDocuments, hlrights::ViewCalls, hlrights::StartProjects})
        TAnyRow(connection.get(), "usergrouprights", "usergroupright_nr")
            .Set({{"usergroup_nr", Variant(kGroup)}, {"right_nr", Variant(std::string(right))}})
            .Insert();
    data.Project().Key(kProject).Name("Hauptprojekt").Main().Set("created_workgroup_nr", Variant(kWorkgroup)).Insert();
    for (const std::string& user : {kMe, kColleague}) {
        data.UserProject(user, kProject).Insert();
        data.WorkgroupUser(kWorkgroup, user).Insert();
    }
    data.Workgroup().Key(kWorkgroup).Name("Team").Insert();
    TAnyRow(connection.get(), "workgroupprojects", "workgroupproject_nr")
        .Set({{"workgroup_nr", Variant(kWorkgroup)}, {"project_nr", Variant(kProject)}})
        .Insert();
    // an hour from 9:00 on the day so many days back
    const auto entry = [&](const std::string& key, const std::string& user, int daysBack) {
        const TDateTime from = Date() - daysBack + 9.0 / 24;
        return data.TimeEntry(user, kProject).Key(key).Day(DateOf(from)).From(from).Till(from + 1.0 / 24).Minutes(60);
    };
    entry(kOld, kMe, 40).Insert();
    entry(kTheirs, kColleague, 1).Insert();
    entry(kArchived, kMe, 7).Set("bookingarchive_nr", Variant(CreateGUIDString())).Insert();
    data.Project()
        .Key(kWorkgroupProject)
        .Name("Projekt der Gruppe")
        .Main()
        .Set("created_workgroup_nr", Variant(kWorkgroup))
        .Insert();
    data.Document()
        .Key(kTheirDocument)
        .Set({{"title", Variant("Protokoll")}, {"creator_nr", Variant(kColleague)}})
        .Insert();
    data.DocumentLink(kTheirDocument).Set("project_nr", Variant(kWorkgroupProject)).Insert();
    TAnyRow(connection.get(), "ctilog", "ctilog_nr")
        .Key(kTheirCall)
        .Set({{"phonenumber", Variant("0301234")},
              {"creator_nr", Variant(kColleague)},
              {"project_nr", Variant(kWorkgroupProject)}})
        .Insert();
    const auto running = [&](const std::string& key, const std::string& user) {
        const TDateTime from = Date() - 20 + 9.0 / 24;
        return data.TimeEntry(user, kProject).Key(key).Day(DateOf(from)).From(from).Null("tilltime");
    };
    running(kMyRunning, kMe).Insert();
    running(kAdministratorsRunning, kAdministrator).Set("bookingarchive_nr", Variant(CreateGUIDString())).Insert();
    THLDBParams mode;
    mode.Add("mode", Variant(static_cast<int>(storedMode)));
    ASSERT_TRUE(HLDBExecSql(connection.get(), "update {id system} set workgroupmode = :mode", mode, false));
}

// A request of the token and its answer's status, with the keys of the entries it listed.
struct TAnswerOf {
    long Status = 0;
    std::string Body;
};

inline std::string EntryFields(TDateTime from) {
    return "project_nr=" + FormValue(kProject) + "&user_nr=" + FormValue(kMe) + "&FromTime=" + std::to_string(from) +
           "&TillTime=" + std::to_string(from + 1.0 / 24) + "&comment=neu";
}

// What a request decided: its status, and for a list whether the colleague's entry was in it.
struct TDecisionCase {
    const char* Name;
    std::function<TAnswerOf(statements::TTokenClient&)> Request;
    long Limited, Unlimited;
};

inline std::vector<TDecisionCase> LimitCases() {
    return {
        {"an entry 40 days old changed",
         [](statements::TTokenClient& c) {
             const THttpReply r = c.Send("POST", "/timestamp/" + PathId(kOld), "comment=geaendert");
             return TAnswerOf{r.Status, r.Body};
         },
         409, 200},
        {"an entry 30 days back created",
         [](statements::TTokenClient& c) {
             const THttpReply r =
                 c.Send("PUT", "/timestamp/" + PathId(CreateGUIDString()), EntryFields(Date() - 30 + 9.0 / 24));
             return TAnswerOf{r.Status, r.Body};
         },
         409, 201},
        {"an entry of yesterday created",
         [](statements::TTokenClient& c) {
             const THttpReply r =
                 c.Send("PUT", "/timestamp/" + PathId(CreateGUIDString()), EntryFields(Date() - 1 + 14.0 / 24));
             return TAnswerOf{r.Status, r.Body};
         },
         201, 201},
        {"an entry 40 days old deleted",
         [](statements::TTokenClient& c) {
             const THttpReply r = c.Send("DELETE", "/timestamp/" + PathId(kOld));
             return TAnswerOf{r.Status, r.Body};
         },
         409, 200},
    };
}

// Whether the token's list of the route holds the row of the key.
inline bool Lists(statements::TTokenClient& client, const std::string& route, const std::string& key,
                  const std::string& filter = std::string()) {
    const THttpReply r = client.Send("GET", "/" + route + "/*" + (filter.empty() ? "" : "/" + URLEncode(filter)));
    EXPECT_EQ(r.Status, 200) << r.Body;
    return r.Body.find(PathId(key)) != std::string::npos || r.Body.find(key) != std::string::npos;
}
// Whether the token's list of time entries holds the colleague's entry.
inline bool ListsTheColleaguesEntry(statements::TTokenClient& client) {
    return Lists(client, "timestamp", kTheirs, R"({"sqlfilter":"user_nr = ')" + kColleague + R"('"})");
}
// What the token sees of the colleague's rows of his workgroup: the entry, the document and the call.
struct TSeen {
    bool Entry = false, Document = false, Call = false;
};
inline TSeen TheColleaguesRows(statements::TTokenClient& client) {
    return {ListsTheColleaguesEntry(client), Lists(client, "document", kTheirDocument),
            Lists(client, "ctilog", kTheirCall)};
}

// The stop of the user's running entry by the command route: its status and answer.
inline TAnswerOf StopOf(statements::TTokenClient& client, const std::string& user) {
    const THttpReply r =
        client.Send("GET", "/command/" + URLEncode(R"({"command":{"commandtype":2,"user_nr":")" + user + R"("}})"));
    return {r.Status, r.Body};
}
// Whether the running entry of the key has ended.
inline bool Ended(const std::string& params, const std::string& key) {
    const std::unique_ptr<THLADConnection> connection = TKindConnection::Open(params);
    THLDBParams p;
    p.Add("key", Variant(key));
    return HLDBOpenSQLFieldValue(connection.get(),
                                 "select count(*) from times where times_nr = :key and tilltime is not null", p,
                                 std::string(), 0, false) == 1;
}

// How many rows of the table name the project together with the key in the column.
inline int RowsOfProject(const std::string& params, const char* table, const char* column, const std::string& key,
                         const std::string& project) {
    const std::unique_ptr<THLADConnection> connection = TKindConnection::Open(params);
    THLDBParams p;
    p.Add("key", Variant(key));
    p.Add("project", Variant(project));
    return HLDBOpenSQLFieldValue(connection.get(),
                                 std::string("select count(*) from ") + table + " where " + column +
                                     " = :key and project_nr = :project and storniert is null",
                                 p, std::string(), 0, false);
}

// A main project created by the token with the user in charge (201): whether it was assigned to him, and through his
// main workgroup (whose users a new project is assigned to) to his colleague.
struct TAssigned {
    bool InCharge = false, Workgroup = false;
};
inline TAssigned ANewProjectsAssignments(statements::TTokenClient& client, const std::string& params) {
    const std::string project = CreateGUIDString();
    const THttpReply r =
        client.Send("PUT", "/project/" + PathId(project), "projectname=Neu&incharge_nr=" + FormValue(kMe));
    EXPECT_EQ(r.Status, 201) << r.Body;
    return {RowsOfProject(params, "userprojects", "user_nr", kMe, project) == 1,
            RowsOfProject(params, "userprojects", "user_nr", kColleague, project) == 1};
}

// A user with the administrator flag passes the back-dating limits of project times; an archived entry keeps
// everything but its comment, and is not deleted, for him too. His running entry in a booking archive is not
// stopped; once out of the archive it is, 20 days back under the limit of 14.
inline void TheAdministratorPassesTheLimitsButNotTheArchive(statements::TTokenClient& administrator,
                                                            const std::string& params) {
    const struct {
        const char* Name;
        const char* Method;
        std::string Entry, Fields;
        long Status;
    } cases[] = {
        {"an entry 40 days old changed", "POST", kOld, "comment=vom%20Admin", 200},
        {"an archived entry's comment changed", "POST", kArchived, "comment=vom%20Admin", 200},
        {"an archived entry moved", "POST", kArchived, "FromTime=" + std::to_string(Date() - 7 + 10.0 / 24), 409},
        {"an archived entry deleted", "DELETE", kArchived, "", 409},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const THttpReply r = administrator.Send(c.Method, "/timestamp/" + PathId(c.Entry), c.Fields);
        EXPECT_EQ(r.Status, c.Status) << r.Body;
        if (c.Status == 409) {
            EXPECT_NE(r.Body.find("Buchungsarchiv"), std::string::npos) << r.Body;
        }
    }
    {
        SCOPED_TRACE("his running entry in a booking archive stopped");
        const TAnswerOf stop = StopOf(administrator, kAdministrator);
        EXPECT_NE(stop.Body.find("Buchungsarchiv"), std::string::npos) << stop.Status << " " << stop.Body;
        EXPECT_FALSE(Ended(params, kAdministratorsRunning));
    }
    {
        const std::unique_ptr<THLADConnection> connection = TKindConnection::Open(params);
        THLDBParams p;
        p.Add("key", Variant(kAdministratorsRunning));
        ASSERT_TRUE(
            HLDBExecSql(connection.get(), "update times set bookingarchive_nr = null where times_nr = :key", p, false));
    }
    {
        SCOPED_TRACE("his running entry of 20 days stopped");
        const TAnswerOf stop = StopOf(administrator, kAdministrator);
        EXPECT_NE(stop.Body.find("Project stop Ok"), std::string::npos) << stop.Status << " " << stop.Body;
        EXPECT_TRUE(Ended(params, kAdministratorsRunning));
    }
}

// The administrator flag's rights by the rule: every row of the colleague's, a user group written; no user record
// read carries its password hash.
inline void TheAdministratorHoldsEveryRight(statements::TTokenClient& administrator) {
    const TSeen seen = TheColleaguesRows(administrator);
    EXPECT_TRUE(seen.Entry && seen.Document && seen.Call);
    const THttpReply user = administrator.Send("GET", "/user/" + PathId(kMe));
    EXPECT_EQ(user.Status, 200) << user.Body;
    EXPECT_EQ(user.Body.find(HLHashPassword(kLoginPassword, kMe)), std::string::npos) << user.Body;
    const THttpReply group = administrator.Send("PUT", "/usergroup/" + PathId(CreateGUIDString()), "groupname=Neu");
    EXPECT_EQ(group.Status, 201) << group.Body;
}

// The service program on the database of the parameter text (at the program's level), in the folder.
inline void TheServerFollowsItsStoredSettings(const std::string& params, const std::string& folder, THLDBKind kind) {
    SeedUsers(params, hlwmSingleworkgroup);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    WriteSystemSettings(params, [](TSysConfiguration& s) {
        s.EditTimesRangeActive = s.ManualEntryRangeActive = true;
        s.EditTimesRange = s.ManualEntryRange = 14;
        s.ModuleActiveWorkgroups = true;
        s.AssignNewWorkgroupProjectToUsers = true;
    });
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const int port = FreePort();
    statements::WriteTokenSettings(folder + "/horasync.ini", params, port);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    TServiceProgram service(folder);
    ASSERT_TRUE(service.StartServing(base)) << service.Output();
    statements::TTokenClient client(base);
    client.Login(kLogin, kLoginPassword);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // the limits of 14 days and the workgroups of the stored settings (no workgroup mode on SQLite)
    for (const TDecisionCase& c : LimitCases()) {
        if (std::string(c.Name).find("deleted") != std::string::npos) continue; // the entry is changed below first
        SCOPED_TRACE(c.Name);
        const TAnswerOf answer = c.Request(client);
        EXPECT_EQ(answer.Status, c.Limited) << answer.Body;
        if (c.Limited == 409) {
            EXPECT_NE(answer.Body.find("nur 14 Tage r"), std::string::npos) << answer.Body;
        }
    }
    {
        SCOPED_TRACE("an entry 40 days old deleted");
        const TAnswerOf answer = LimitCases().back().Request(client);
        EXPECT_EQ(answer.Status, 409) << answer.Body;
    }
    {
        // the workgroup's rows of the colleague through the rights of the workgroups (no workgroup mode on SQLite)
        const TSeen seen = TheColleaguesRows(client);
        EXPECT_EQ(seen.Entry, kind != hldbSQLite);
        EXPECT_EQ(seen.Document, kind != hldbSQLite);
        EXPECT_EQ(seen.Call, kind != hldbSQLite);
    }
    {
        SCOPED_TRACE("the user's running entry of 20 days stopped");
        const TAnswerOf stop = StopOf(client, kMe);
        EXPECT_EQ(stop.Status, 409) << stop.Body;
        EXPECT_NE(stop.Body.find("nur 14 Tage r"), std::string::npos) << stop.Body;
        EXPECT_FALSE(Ended(params, kMyRunning));
    }
    {
        // assignments are on by default; the creator's workgroup's users only where workgroups apply (not on SQLite)
        const TAssigned assigned = ANewProjectsAssignments(client, params);
        EXPECT_TRUE(assigned.InCharge);
        EXPECT_EQ(assigned.Workgroup, kind != hldbSQLite);
    }
    {
        statements::TTokenClient administrator(base);
        administrator.Login(kAdministratorLogin, kLoginPassword);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        TheAdministratorPassesTheLimitsButNotTheArchive(administrator, params);
        TheAdministratorHoldsEveryRight(administrator);
    }

    // the settings dialog of another program switches the limits and the workgroups off: the server compares the
    // row's stamp once per check interval, and every request after the first one that follows decides on it
    WriteSystemSettings(params, [](TSysConfiguration& s) {
        s.EditTimesRangeActive = s.ManualEntryRangeActive = false;
        s.ModuleActiveWorkgroups = false;
        s.UseProjectAssignments = false;
    });
    int asked = 0;
    const auto changeOfTheOldEntry = [&] {
        ++asked;
        return LimitCases().front().Request(client).Status;
    };
    ASSERT_TRUE(Eventually([&] { return changeOfTheOldEntry() != 409; }, 10)) << "the limits stay in force";
    std::cout << "requests until the changed settings applied: " << asked << std::endl;
    EXPECT_EQ(changeOfTheOldEntry(), 200);
    {
        const TAssigned assigned = ANewProjectsAssignments(client, params);
        EXPECT_FALSE(assigned.InCharge || assigned.Workgroup) << "project assignments switched off";
    }
    for (const TDecisionCase& c : LimitCases()) {
        SCOPED_TRACE(std::string("without limits: ") + c.Name);
        const TAnswerOf answer = c.Request(client);
        EXPECT_EQ(answer.Status, c.Unlimited) << answer.Body;
    }
    {
        const TSeen seen = TheColleaguesRows(client);
        EXPECT_FALSE(seen.Entry || seen.Document || seen.Call) << "the workgroups switched off";
    }
    {
        SCOPED_TRACE("the user's running entry of 20 days stopped without limits");
        const TAnswerOf stop = StopOf(client, kMe);
        EXPECT_NE(stop.Body.find("Project stop Ok"), std::string::npos) << stop.Status << " " << stop.Body;
        EXPECT_TRUE(Ended(params, kMyRunning));
    }
    {
        const std::unique_ptr<THLADConnection> connection = TKindConnection::Open(params);
        EXPECT_EQ(HLDBOpenSQLFieldValue(
                      connection.get(),
                      "select count(*) from times where times_nr = '" + kOld + "' and storniert is null", 0, false),
                  0)
            << "the old entry is deleted once the limits are off";
    }
    EXPECT_EQ(service.Stop(), 0) << service.Output();
}

} // namespace hl::test::serversettings
