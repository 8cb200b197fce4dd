/*
 * Runs the objects against a real test database and compares their answers with hand-computed
 * numbers. The base fixture's SetUp() commits a small stock of users, clients, projects and one
 * task; a test adds time entries on top, usually fixes the clock at kNow, calls an object on the
 * connection C() and checks its fields, its JSON or the rows left behind. The expected sums depend
 * on that stock and on AddBookedEntries(), so a changed entry there shifts the numbers in several
 * tests. Commands extends the fixture with a started program and a request, which the commands
 * that start and stop entries act in.
 */
#pragma once
// The REST-side objects on a new database: the login with its password forms and the token table, the computed
// user status with its running entry and minute totals, the report rows with their filters and paging, and the
// result codes of the commands with the recount of project and task totals.
#include "model/HLLoginTokens.h"
#include "model/HLObjectDB.h"
#include "model/HLObjectMapping.h"
#include "model/HLObjectReport.h"
#include "model/HLObjectUserStatus.h"

#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsRequestContext.h"

#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace hl::test::report {

using patchlevel::Id;
using patchlevel::KindName;

const std::string kUser = Id(1), kOtherUser = Id(2), kInactive = Id(3), kCancelled = Id(4), kLegacy = Id(5),
                  kNoPassword = Id(6);
const std::string kClient = Id(10), kOtherClient = Id(11);
// kMain is the parent of kSub and kNotCounted, while kMain and kOtherMain are entered as their own
// parent. That self-reference is how a main project looks in these rows.
const std::string kMain = Id(20), kSub = Id(21), kNotCounted = Id(22), kOtherMain = Id(23);
const std::string kType = Id(30);
const std::string kTask = Id(40);
const std::string kRunning = Id(50);
// ReadFromDB() has to treat this id like an empty string, that is, as no user at all.
const std::string kEmpty = GetSpecialGUID(1);

// Wednesday, 6 May 2026, 01:00 local time: the running entry started the evening before.
const TDateTime kNow = EncodeDateTime(2026, 5, 6, 1, 0, 0);
// The year is fixed to the one of kNow, so the day, week and month borders in the tests stay
// aligned with it.
inline TDateTime At(int month, int day, int hour, int minute) {
    return EncodeDateTime(2026, month, day, hour, minute, 0);
}

class ReportObjects : public patchlevel::PatchlevelDatabase {
protected:
    // A skip or a fatal failure inside SetUpAtProgramLevel() leaves just that function, not this
    // one. Without the check after it, the inserts would go on against a database that was not set
    // up.
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        // LoginAndUserStatusAreRegistered creates its objects by name and relies on this call
        // having run before.
        HLRegisterLoginObjects();
        // The user's id goes into the hash as well as the password, so the same password "geheim"
        // is hashed separately per user and a hash cannot be copied from one row to another.
        AddUser(kUser, "anna", HLHashPasswordBCrypt("geheim", kUser), 1, false, "Anna", "Alt");
        AddUser(kOtherUser, "bert", HLHashPasswordBCrypt("geheim", kOtherUser), 1, false, "Bert", "Bau");
        AddUser(kInactive, "carl", HLHashPasswordBCrypt("geheim", kInactive), 0, false, "Carl", "Cap");
        AddUser(kCancelled, "dora", HLHashPasswordBCrypt("geheim", kCancelled), 1, true, "Dora", "Dach");
        AddUser(kLegacy, "emil", HLHashPasswordLegacy("alt", kLegacy), 1, false, "Emil", "Eck");
        // An empty password is hashed like a real one here. It lets the login test tell "the
        // password is empty and matches" from "an empty password was typed for anna", which must
        // fail.
        AddUser(kNoPassword, "fritz", HLHashPasswordBCrypt("", kNoPassword), 1, false, "Fritz", "Fink");
        Data().Client().Key(kClient).Name("Mueller").Number(7).Insert();
        Data().Client().Key(kOtherClient).Name("Other").Number(0).Insert();
        Data().ProjectType().Key(kType).Name("Bau").Set("icon", 5).Insert();
        // The last two values are the account mode and the estimated minutes. The number is empty
        // for Haus and "P-1" for Dach, so that the display name is tested both with and without a
        // bracketed project number.
        AddProject(kMain, kMain, kClient, "Haus", "", 1, 600);
        AddProject(kSub, kMain, kClient, "Dach", "P-1", 1, 120);
        AddProject(kNotCounted, kMain, kClient, "Intern", "", 0, 0);
        AddProject(kOtherMain, kOtherMain, kOtherClient, "Garten", "", 1, 0);
        Data()
            .Task(kSub)
            .Key(kTask)
            .User(kUser)
            .Text("Ziegel")
            .Set({{"minutesestimated", 90}, {"minutesneeded", 30}})
            .Insert();
        // Committed so that the stock survives a later rollback in a test and can be seen from a
        // second connection, as WithoutAConnectionEveryCallMakesItsOwn needs it.
        Commit();
    }

    static THLDBParams P(const std::vector<std::pair<std::string, std::string>>& values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }

    TDataBuilder Data() { return TDataBuilder(C()); }

    // A cancelled user gets a date in storniert, ten days before kNow, and otherwise the column
    // stays null. The active flag is set independently, so dora is active and still has to be
    // refused.
    void AddUser(const std::string& nr, const std::string& shortcut, const std::string& password, int active,
                 bool cancelled, const std::string& firstname, const std::string& lastname) {
        Data()
            .User()
            .Key(nr)
            .Shortcut(shortcut)
            .Set({{"password", password}, {"active", active}})
            .Set("storniert", cancelled ? Variant::FromDateTime(kNow - 10) : Variant())
            .FirstName(firstname)
            .LastName(lastname)
            .Set("persnr", 1)
            .Insert();
    }

    // Pass the project's own id as parent to make it a main project. The needed minutes start at
    // 0, so any other value found later was written by the code under test.
    void AddProject(const std::string& nr, const std::string& parent, const std::string& client,
                    const std::string& name, const std::string& number, int accountmode, int estimated) {
        Data()
            .Project(client)
            .Key(nr)
            .Parent(parent)
            .Name(name)
            .Number(number)
            .Set({{"accountmode", accountmode}, {"minutesestimated", estimated}, {"minutesneeded", 0}})
            .Type(kType)
            .Insert();
    }

    // A finished entry (till = from + minutes), or the running entry when minutes is negative.
    void AddTime(const std::string& nr, const std::string& user, const std::string& project, TDateTime from,
                 int minutes, bool cancelled = false, const std::string& todo = std::string(), int pause = 0) {
        // The divisor must be 1440.0, the minutes of a day as a floating-point number: 20 / 1440
        // in integers would be 0 and the entry would end where it began. For a running entry
        // tilltime stays null and the minutes are stored as 0. The pause is stored beside the
        // minutes and is not taken off them.
        Data()
            .TimeEntry(user, project)
            .Key(nr)
            .Set("todo_nr", todo.empty() ? Variant() : Variant(todo))
            .From(from)
            .Set("tilltime", minutes < 0 ? Variant() : Variant::FromDateTime(from + minutes / 1440.0))
            .Minutes(minutes < 0 ? 0 : minutes)
            .Set("minutespause", pause)
            .Set("storniert", cancelled ? Variant::FromDateTime(kNow) : Variant())
            .Insert();
    }

    // The booked entries of the status and report tests.
    void AddBookedEntries() {
        // Each entry sits on one side of a border: day, week, month, account mode, deletion, user
        // or client. The minutes differ from entry to entry, so a wrong sum usually shows which
        // one was wrongly counted or left out.
        AddTime(Id(101), kUser, kSub, At(5, 6, 0, 5), 20);         // today
        AddTime(Id(102), kUser, kSub, At(5, 4, 9, 0), 60);         // Monday: this week
        AddTime(Id(103), kUser, kMain, At(5, 3, 9, 0), 45);        // Sunday: last week, this month
        AddTime(Id(104), kUser, kSub, At(5, 1, 9, 0), 15);         // first day of the month
        AddTime(Id(105), kUser, kSub, At(6, 1, 9, 0), 100);        // first day of the next month
        AddTime(Id(106), kUser, kNotCounted, At(5, 6, 0, 10), 50); // account mode 0
        AddTime(Id(107), kUser, kSub, At(5, 6, 0, 20), 70, true);  // deleted
        AddTime(Id(108), kOtherUser, kSub, At(5, 6, 0, 5), 80);    // another user
        AddTime(Id(109), kUser, kOtherMain, At(5, 5, 23, 0), 25);  // yesterday, another client
        Commit();
    }

    // The clock stays fixed as long as the returned pointer lives. Keep it in a variable, since an
    // ignored result would be destroyed at the end of the statement.
    std::unique_ptr<ScopedFixedClock> FixClock(TDateTime local) {
        return std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(local));
    }

    // Text that is not valid JSON makes the parser throw, which fails the test. The empty string
    // some report methods return is such a text and must be compared directly instead.
    static boost::json::array Rows(const std::string& json) { return boost::json::parse(json).as_array(); }
};

// --- login -------------------------------------------------------------------------------------------------------

TEST_P(ReportObjects, LoginIssuesTokensOnlyForMatchingActiveUsers) {
    auto clock = FixClock(kNow);
    // Result 0 goes with a user id and 7 with an empty one. The quote and comma cases show that
    // such characters are removed before the lookup: "an'na" is found as anna, while a name made
    // of nothing else matches nobody. "Geheim" fails because the case of the password counts.
    struct TCase {
        const char* Name;
        std::string Login, Password;
        int Result;
        std::string User;
    } cases[] = {
        {"bcrypt hash", "anna", "geheim", 0, kUser},
        {"quote dropped from the name", "an'na", "geheim", 0, kUser},
        {"older digest form", "emil", "alt", 0, kLegacy},
        {"empty password checked like any other", "fritz", "", 0, kNoPassword},
        {"wrong password", "anna", "Geheim", 7, ""},
        {"empty password", "anna", "", 7, ""},
        {"inactive user", "carl", "geheim", 7, ""},
        {"deleted user", "dora", "geheim", 7, ""},
        {"unknown name", "zora", "geheim", 7, ""},
        {"name of forbidden characters only", "'\",", "geheim", 7, ""},
    };
    THLLoginTokenTable table;
    // Counts the successful logins so far. After a refused login the table must still hold exactly
    // this many tokens, after an accepted one exactly one more.
    std::size_t issued = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THLObjectLoginDB login(C());
        EXPECT_EQ(login.CheckUserLogin(c.Login, c.Password), c.User);
        ASSERT_EQ(login.GetToken(c.Login, c.Password, &table, "chk", "192.0.2.7"), c.Result);
        if (c.Result != 0) {
            EXPECT_EQ(table.Count(), issued) << "nothing stored";
            continue;
        }
        ++issued;
        const THLLoginTokenData& d = login.fields;
        EXPECT_EQ(d.user_nr, c.User);
        EXPECT_TRUE(HLIsStrictGUID(d.logintoken_nr));
        EXPECT_EQ(d.database_nr, Text("select database_nr from {id system}"));
        EXPECT_EQ(d.ip, "192.0.2.7");
        // Dates count in days, so 1e-6 allows for roughly 0.09 seconds of rounding. The next check
        // shows the lifetime of a token, one full day.
        EXPECT_NEAR(d.logindate, kNow, 1e-6);
        EXPECT_NEAR(d.validtill - d.logindate, 1.0, 1e-9);
        ASSERT_EQ(table.Count(), issued);
        const auto row = table.Find(d.logintoken_nr);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->user_nr, c.User);
        EXPECT_EQ(row->validtill, d.validtill);
        // The login name is not kept in the table's row; the user is identified there by user_nr.
        EXPECT_TRUE(row->loginname.empty());
        EXPECT_EQ(login.CheckToken(d.logintoken_nr, "", &table), 0);
    }
}

// Two different questions are asked of a token. IsValid() compares its end with the given time,
// while CheckToken() reports 0 as long as the token is in the table, expired or not. The removal
// happens inside a later GetToken().
TEST_P(ReportObjects, LoginTokensExpireAndAreRemovedByLaterLogins) {
    THLLoginTokenTable table;
    std::string first;
    {
        auto clock = FixClock(kNow);
        THLObjectLoginDB login(C());
        ASSERT_EQ(login.GetToken("anna", "geheim", &table, "", "::1"), 0);
        first = login.fields.logintoken_nr;
        EXPECT_TRUE(table.IsValid(first, Now()));
    }
    {
        // One and a half days later the one-day token has been expired for half a day. The first
        // scope has ended by then, so its fixed clock is gone before this one is set.
        auto clock = FixClock(kNow + 1.5);
        EXPECT_FALSE(table.IsValid(first, Now())) << "the server refuses it after one day";
        THLObjectLoginDB check(C());
        EXPECT_EQ(check.CheckToken(first, "", &table), 0) << "still in the table until removed";
        THLObjectLoginDB again(C());
        ASSERT_EQ(again.GetToken("anna", "geheim", &table, "", "::1"), 0);
        EXPECT_NE(again.fields.logintoken_nr, first);
        EXPECT_EQ(table.Count(), 1u) << "the expired token went with the new login";
        // Result 5 stands for a token that is not in the table, both when checking and when
        // removing it. A second removal of the same token therefore gives 5 instead of 0.
        EXPECT_EQ(check.CheckToken(first, "", &table), 5);
        EXPECT_EQ(check.RemoveToken(again.fields.logintoken_nr, &table), 0);
        EXPECT_EQ(check.RemoveToken(again.fields.logintoken_nr, &table), 5);
    }
}

// The password is right in all three calls, so the result depends on the surroundings alone.
// Without a table the login succeeds and fills the fields; with a table it needs a database
// number, and both a null number and a missing system row lead to 7 with no token stored.
TEST_P(ReportObjects, LoginWithoutTableOrDatabaseNumber) {
    THLObjectLoginDB login(C());
    EXPECT_EQ(login.GetToken("anna", "geheim", nullptr, "", ""), 0) << "checked, nothing stored";
    EXPECT_EQ(login.fields.user_nr, kUser);
    Exec("update {id system} set database_nr = null");
    Commit();
    THLLoginTokenTable table;
    EXPECT_EQ(login.GetToken("anna", "geheim", &table, "", ""), 7);
    EXPECT_EQ(table.Count(), 0u);
    Exec("delete from {id system}");
    Commit();
    EXPECT_EQ(login.GetToken("anna", "geheim", &table, "", ""), 7);
}

TEST_P(ReportObjects, LoginAndUserStatusAreRegistered) {
    for (const char* name : {"login", "userstatus"}) {
        std::unique_ptr<THLObject> object = HLCreateObject(name, C());
        // Must be an ASSERT, because the following lines dereference the object.
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->Objectname(), name);
        EXPECT_EQ(object->adc, C());
    }
}

TEST_P(ReportObjects, WithoutAConnectionEveryCallMakesItsOwn) {
    if (fKind != hldbSQLite) GTEST_SKIP() << "the handler connections of this kind do not see the test's own schema";
    AddBookedEntries();
    // The connections the objects make come from the program's pooled definition.
    const std::string savedDef = HLDBPooledDefName;
    const std::string name = RandomTestName("hlpool_");
    HLDBAddPooledConnectionDef(name, fParams);
    // This name is global to the program, so it is put back at the end of the test. The checks in
    // between are EXPECT and not ASSERT, because a failed ASSERT would return before the restoring
    // lines and leave later tests with this definition.
    HLDBPooledDefName = name;
    auto clock = FixClock(kNow);
    THLLoginTokenTable table;
    THLObjectLoginDB login;
    EXPECT_EQ(login.GetToken("anna", "geheim", &table, "", ""), 0);
    THLObjectUserStatusDB status;
    EXPECT_EQ(status.ReadFromDB(kUser), 0);
    EXPECT_EQ(status.fields.UserMinutesNeededToday, 20);
    THLObjectReportDB report;
    EXPECT_EQ(Rows(report.listUserTotals(kOtherClient, "", 0, 0)).size(), 1u);
    THLObjectCommandDB command;
    EXPECT_EQ(command.RecalcProjectTotals(kOtherMain), 0);
    HLDBPooledDefName = savedDef;
    HLDBRemovePooledConnectionDef(name);
    // Read through the test's own connection, which shows that the command committed its work on
    // the connection it made. The 25 minutes are the single entry booked on kOtherMain.
    EXPECT_EQ(Count("select minutesneeded from projects where project_nr = :n", P({{"n", kOtherMain}})), 25);
}

// --- user status ---------------------------------------------------------------------------------------------

TEST_P(ReportObjects, UserStatusOfARunningEntryWithItsTotals) {
    AddBookedEntries();
    // Started at 22:30 with a pause of 10 minutes and still open at 01:00: 150 - 10 = 140 minutes
    // for the entry itself. Those 140 minutes appear in none of the totals checked below.
    AddTime(kRunning, kUser, kSub, At(5, 5, 22, 30), -1, false, kTask, 10);
    Commit();
    auto clock = FixClock(kNow);
    THLObjectUserStatusDB status(C());
    ASSERT_EQ(status.ReadFromDB(kUser), 0);
    const THLUserStatusData& d = status.fields;
    // The user asked for is not copied into the record. The field stays empty, and the JSON text
    // checked at the end carries it as an empty string.
    EXPECT_EQ(d.user_nr, "");
    EXPECT_EQ(d.activetimes_nr, kRunning);
    EXPECT_EQ(d.activeproject_nr, kSub);
    EXPECT_EQ(d.activetodo_nr, kTask);
    // The bytes C2 BB are the UTF-8 form of the separator ». The literal is fine as written
    // because a blank follows the escape; a hexadecimal digit directly after it would be read as
    // part of the escape.
    EXPECT_EQ(d.activeprojectname, "[7] Mueller \xC2\xBB Haus \xC2\xBB [P-1] Dach");
    EXPECT_EQ(d.activetodosubject, "Ziegel");
    EXPECT_EQ(d.activeprojecticon, 5);
    EXPECT_EQ(d.activeprojectaccountmode, 1);
    EXPECT_DOUBLE_EQ(d.activetimestampstart, At(5, 5, 22, 30));
    EXPECT_NEAR(d.activetimestampend, kNow, 1e-6);
    EXPECT_NEAR(d._lastread, kNow, 1e-6);
    EXPECT_EQ(d.activetimestamppause, 10);
    // Today is 20; the week adds 60 and 25 to make 105; the month adds 45 and 15 to make 165. The
    // project has 20 + 60 + 15 + 100 = 195 of this user without a date limit, and the main project
    // adds its own 45 for 240. The 50 of account mode 0, the deleted 70 and the other user's 80
    // are in none of them. No booked entry names the task, so its 30 come from the task row.
    struct TCase {
        const char* Name;
        std::int32_t Actual, Expected;
    } cases[] = {
        {"activetimestamptotal", d.activetimestamptotal, 140},
        {"UserMinutesNeededToday", d.UserMinutesNeededToday, 20},
        {"UserMinutesNeededWeek", d.UserMinutesNeededWeek, 105},
        {"UserMinutesNeededMonth", d.UserMinutesNeededMonth, 165},
        {"ProjectMinutesNeededDay", d.ProjectMinutesNeededDay, 20},
        {"ProjectMinutesNeededTotal", d.ProjectMinutesNeededTotal, 195},
        {"MainProjectMinutesNeededtotal", d.MainProjectMinutesNeededtotal, 240},
        {"TodoMinutesNeededTotal", d.TodoMinutesNeededTotal, 30},
        {"MinutesEstimatedProject", d.MinutesEstimatedProject, 120},
        {"MinutesEstimatedMainProject", d.MinutesEstimatedMainProject, 600},
        {"MinutesEstimatedTodo", d.MinutesEstimatedTodo, 90},
    };
    for (const TCase& c : cases) EXPECT_EQ(c.Actual, c.Expected) << c.Name;
    EXPECT_EQ(d.TotalMoneyActiveProject, 0);
    EXPECT_EQ(d.TotalMoneyActiveMainProject, 0);
    EXPECT_NE(status.ToJSONString().find("\"user_nr\":\"\""), std::string::npos) << status.ToJSONString();
}

// With the entry on the main project itself the project total is 45, the minutes booked directly
// there; those of the sub-projects are not mixed in.
TEST_P(ReportObjects, UserStatusOnAMainProjectAndWithoutRunningEntry) {
    AddBookedEntries();
    AddTime(kRunning, kUser, kMain, At(5, 6, 0, 50), -1);
    Commit();
    auto clock = FixClock(kNow);
    THLObjectUserStatusDB status(C());
    ASSERT_EQ(status.ReadFromDB(kUser), 0);
    EXPECT_EQ(status.fields.activeprojectname, "[7] Mueller \xC2\xBB Haus") << "the main project's name once";
    EXPECT_EQ(status.fields.activetodo_nr, "");
    EXPECT_EQ(status.fields.activetodosubject, "");
    EXPECT_EQ(status.fields.activetimestamptotal, 10);
    EXPECT_EQ(status.fields.ProjectMinutesNeededTotal, 45);

    // A user without a running entry still gets his own totals, here 80 for today. What depends on
    // an active project stays empty or 0.
    THLObjectUserStatusDB idle(C());
    ASSERT_EQ(idle.ReadFromDB(kOtherUser), 0);
    EXPECT_EQ(idle.fields.activetimes_nr, "");
    EXPECT_EQ(idle.fields.activeprojectname, "");
    EXPECT_EQ(idle.fields.activetimestamptotal, 0);
    EXPECT_EQ(idle.fields.UserMinutesNeededToday, 80);
    EXPECT_EQ(idle.fields.ProjectMinutesNeededTotal, 0);
}

// Both forms of "no user" give 0, the same as a successful read. A caller can tell the difference
// by _lastread, which stays 0 because the record is not touched.
TEST_P(ReportObjects, UserStatusOfNoUserLeavesTheRecordAlone) {
    for (const std::string& nr : {std::string(), kEmpty}) {
        THLObjectUserStatusDB status(C());
        status.fields.activeprojectname = "as before";
        EXPECT_EQ(status.ReadFromDB(nr), 0);
        EXPECT_EQ(status.fields.activeprojectname, "as before");
        EXPECT_EQ(status.fields._lastread, 0);
    }
}

TEST_P(ReportObjects, UserStatusOfAProjectWithoutProjectTypeRow) {
    AddProject(Id(24), Id(24), kClient, "Lose", "", 1, 33);
    // AddProject() always sets a type, so it has to be taken away afterwards. The project's name
    // and its estimate of 33 then stay unread, while the project id, which the time entry carries,
    // and the totals computed from the entries are still there.
    Exec("update projects set projecttype_nr = null where project_nr = :p", P({{"p", Id(24)}}));
    AddTime(Id(110), kUser, Id(24), At(5, 6, 0, 1), 5);
    AddTime(kRunning, kUser, Id(24), At(5, 6, 0, 30), -1);
    Commit();
    auto clock = FixClock(kNow);
    THLObjectUserStatusDB status(C());
    ASSERT_EQ(status.ReadFromDB(kUser), 0);
    EXPECT_EQ(status.fields.activeproject_nr, Id(24));
    EXPECT_EQ(status.fields.activeprojectname, "");
    EXPECT_EQ(status.fields.MinutesEstimatedProject, 0);
    EXPECT_EQ(status.fields.ProjectMinutesNeededDay, 5) << "the totals are still computed";
    EXPECT_EQ(status.fields.MainProjectMinutesNeededtotal, 0) << "no main project known";
}

// --- reports ---------------------------------------------------------------------------------------------------

TEST_P(ReportObjects, UserTotalsByFilter) {
    AddBookedEntries();
    THLObjectReportDB report(C());
    using TRow = std::tuple<std::string, std::string, int>; // first name, project, minutes
    struct TCase {
        const char* Name;
        std::string Client, Parent;
        // A date of 0 sets no limit on that side. Till includes its whole day: with 5 May as the
        // end, the entry of 23:00 that day still counts. With 6 May, Dach has 20 + 60 + 15 = 95,
        // as the 100 minutes of 1 June fall out. Unlike the user status, the report also lists
        // projects of account mode 0.
        TDateTime From, Till;
        std::vector<TRow> Rows; // sorted
    } cases[] = {
        {"all",
         "",
         "",
         0,
         0,
         {{"Anna", "Dach", 195},
          {"Anna", "Garten", 25},
          {"Anna", "Haus", 45},
          {"Anna", "Intern", 50},
          {"Bert", "Dach", 80}}},
        {"client", kOtherClient, "", 0, 0, {{"Anna", "Garten", 25}}},
        {"main project", "", kOtherMain, 0, 0, {{"Anna", "Garten", 25}}},
        {"from Monday till Tuesday",
         "",
         "",
         EncodeDate(2026, 5, 4),
         EncodeDate(2026, 5, 5),
         {{"Anna", "Dach", 60}, {"Anna", "Garten", 25}}},
        {"till the day, the whole day",
         "",
         "",
         0,
         EncodeDate(2026, 5, 6),
         {{"Anna", "Dach", 95},
          {"Anna", "Garten", 25},
          {"Anna", "Haus", 45},
          {"Anna", "Intern", 50},
          {"Bert", "Dach", 80}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const boost::json::array rows = Rows(report.listUserTotals(c.Client, c.Parent, c.From, c.Till));
        std::vector<TRow> got;
        std::vector<std::string> users;
        for (const auto& value : rows) {
            const boost::json::object& row = value.as_object();
            for (const char* member : {"minutesneeded", "user_nr", "firstname", "lastname", "persnr", "project_nr",
                                       "projectname", "parentprojectname", "clientname"})
                EXPECT_TRUE(row.contains(member)) << member;
            // Text values arrive encoded for the REST transfer and must be decoded before
            // comparing. The minutes go through to_number because the databases may deliver a sum
            // as an integer or as a floating-point number.
            got.emplace_back(DecodeRESTParameters(row.at("firstname").as_string(), HLRESTEncoding()),
                             DecodeRESTParameters(row.at("projectname").as_string(), HLRESTEncoding()),
                             static_cast<int>(row.at("minutesneeded").to_number<double>()));
            users.push_back(std::get<0>(got.back()));
        }
        // The order has to be checked on the users as they came, before the rows are sorted for
        // the comparison. The order of projects within one user is left open.
        EXPECT_TRUE(std::is_sorted(users.begin(), users.end())) << "ordered by the user's name";
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.Rows) << boost::json::serialize(rows);
    }
}

TEST_P(ReportObjects, SelectRowsWithPagingAndDateMacros) {
    // The minutes 1 to 20 serve as row numbers: together with the "order by" of the statement they
    // show directly which rows a page holds.
    for (int i = 1; i <= 20; ++i) AddTime(Id(200 + i), kOtherUser, kOtherMain, At(5, 2, 8, 0), i);
    Commit();
    THLObjectReportDB report(C());
    const std::string sql =
        "select minutesneeded from times where user_nr = '" + kOtherUser + "' order by minutesneeded";
    struct TCase {
        // FirstRec is the number of rows to skip, so 10 and 5 give the rows 11 to 15, and 18 and 5
        // give the two that are left. With FirstRec 0 the count has no effect and all 20 rows come
        // back.
        int FirstRec, RecCount;
        std::vector<int> Minutes;
    } cases[] = {
        {10, 5, {11, 12, 13, 14, 15}},
        {18, 5, {19, 20}},
        {0, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    };
    for (const TCase& c : cases) {
        const boost::json::array rows = Rows(report.listSQLSELECT(sql, c.FirstRec, c.RecCount));
        std::vector<int> got;
        for (const auto& row : rows) got.push_back(static_cast<int>(row.at("minutesneeded").to_number<double>()));
        EXPECT_EQ(got, c.Minutes) << c.FirstRec;
    }
    auto clock = FixClock(kNow);
    // The three macros are written in different letter cases and are all replaced. The entries of
    // 2 May lie before each of them, so the count is 20.
    const boost::json::array today = Rows(report.listSQLSELECT(
        "select count(*) as n from times where fromtime < :TODAY and fromtime < :Now and fromtime < :utcnow", 0, 0));
    ASSERT_EQ(today.size(), 1u);
    EXPECT_EQ(today[0].at("n").to_number<double>(), 20);
    EXPECT_THROW(report.listSQLSELECT("select nothing from nowhere", 0, 0), std::exception);
}

// Rows that would make an answer larger than the largest body: a clear error, no answer of any size.
TEST_P(ReportObjects, AStatementsAnswerIsBoundedInSize) {
    THLObjectReportDB report(C());
    // three rows of a value of that many bytes
    const auto rows = [this](int bytes) {
        const std::string n = std::to_string(bytes);
        return fKind == hldbSQLite ? "with recursive r(i) as (select 1 union all select i + 1 from r where i < 3) "
                                     "select printf('%.*c', " +
                                         n + ", 'x') as s from r"
                                   : "select repeat('x', " + n + ") as s from generate_series(1, 3)";
    };
    try {
        // The limit of 64 MiB is 67,108,864 bytes. Two rows of 30,000,000 bytes still fit and the
        // third passes it, so this fails only if the size is added up over the rows and not
        // checked row by row.
        report.listSQLSELECT(rows(30000000), 0, 0);
        ADD_FAILURE() << "an answer of 90 MB was built";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("The answer of the statement is larger than 64 MiB"), std::string::npos)
            << e.what();
    }
    // 30 MB of values are still answered
    EXPECT_EQ(Rows(report.listSQLSELECT(rows(10000000), 0, 0)).size(), 3u);
}

TEST_P(ReportObjects, ExecuteStatementsAndEmptyReports) {
    THLObjectReportDB report(C());
    EXPECT_TRUE(report.executeSQL("update users set lastchange = :UTCNOW where user_nr = '" + kUser + "'"));
    Commit();
    EXPECT_EQ(Count("select count(*) from users where lastchange is not null and user_nr = :u", P({{"u", kUser}})), 1);
    // A failing statement gives false here, whereas listSQLSELECT() throws.
    EXPECT_FALSE(report.executeSQL("update nowhere set nothing = 1"));
    // PostgreSQL refuses further statements in a transaction after an error until it is rolled
    // back. The update before was already committed and is not lost.
    if (C()->InTransaction()) C()->Rollback();
    // These three reports answer with an empty string, not with an empty JSON array.
    EXPECT_EQ(report.getProjectTotal(kClient, kSub, kUser, 1, 2), "");
    EXPECT_EQ(report.getUserTotal(kUser, 1, 2), "");
    EXPECT_EQ(report.listProjectTotals(kClient, kMain, kUser, 1, 2), "");
}

// --- commands --------------------------------------------------------------------------------------------------

TEST_P(ReportObjects, CommandResultCodes) {
    THLObjectCommandDB command(C());
    // A valid id with something appended, to show that the whole text is checked and not just its
    // beginning.
    const std::string bad = kUser + ";x";
    const struct {
        const char* Name;
        std::function<int()> Run;
        int Result;
    } cases[] = {
        {"start, user invalid", [&] { return command.StartProject(bad, kSub, ""); }, 4},
        {"start, project invalid", [&] { return command.StartProject(kUser, "", ""); }, 4},
        {"stop, user invalid", [&] { return command.StopRunningProject("", ""); }, 4},
        {"pause, user invalid", [&] { return command.PauseRunningProject("x"); }, 4},
        {"recount project invalid", [&] { return command.RecalcProjectTotals(bad); }, 4},
        {"recount task invalid", [&] { return command.RecalcTaskTotals(""); }, 4},
        {"recount task", [&] { return command.RecalcTaskTotals(kTask); }, 0},
        {"stop without a running entry", [&] { return command.StopRunningProject(kOtherUser, "x"); }, 0},
    };
    // Taken before the commands run. Invalid ids must give 4 without leaving a row, and stopping
    // when nothing runs is no error but gives 0.
    const int entries = Count("select count(*) from times");
    for (const auto& c : cases) EXPECT_EQ(c.Run(), c.Result) << c.Name;
    EXPECT_EQ(Count("select count(*) from times"), entries) << "nothing written";
}

// The running entry of a user as the commands start, stop and pause it.
class Commands : public ReportObjects {
protected:
    // The column name goes into the statement as text, since a parameter cannot stand for a
    // column; the user id is a real parameter. Without a running entry the result is an empty
    // string, which the tests use to check that nothing runs.
    std::string Running(const std::string& column, const std::string& user = kUser) {
        return Text("select " + column + " from times where user_nr = :u and tilltime is null and storniert is null",
                    P({{"u", user}}));
    }
    int Minutes(const std::string& table, const std::string& key, const std::string& nr) {
        return Count("select minutesneeded from " + table + " where " + key + " = :n", P({{"n", nr}}));
    }
    std::string Active(const std::string& user = kUser) {
        return Text("select activeproject_nr from users where user_nr = :u", P({{"u", user}}));
    }
    // The program started with project assignments as given, and the user logged in there; the commands then act
    // in a request of his on the program's settings, as the server makes it.
    void StartProgram(bool assignments) {
        fStart = std::make_unique<TProgramStart>(*C());
        fStart->WriteSystemSettings([assignments](TSysConfiguration& s) { s.UseProjectAssignments = assignments; });
        fUser = fStart->Context(kUser).User.Context();
        fRequest = std::make_unique<THLRequestContext>(fUser, *C(), 1);
    }
    // The request goes first because it was built on the started program's user, and both go
    // before the base class takes its own set-up down. Left to the destructors, they would be
    // released only after that.
    void TearDown() override {
        fRequest.reset();
        fStart.reset();
        ReportObjects::TearDown();
    }
    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fUser;
    std::unique_ptr<THLRequestContext> fRequest;
};

TEST_P(Commands, StartStopAndPauseTheRunningEntry) {
    ScopedFixedClock clock(LocalDateTimeToTimePoint(kNow));
    StartProgram(false);
    THLObjectCommandDB command(*fRequest);
    ASSERT_EQ(command.StartProject(kUser, kSub, "Beginn"), 0);
    EXPECT_EQ(Running("project_nr"), kSub);
    EXPECT_EQ(Running("comment"), "Beginn");
    EXPECT_EQ(Running("creator_nr"), kUser);
    EXPECT_EQ(Active(), kSub);
    const std::string first = Running("times_nr");

    // A start with a running entry books that one first.
    Clock::Advance(std::chrono::minutes(25));
    // The 25 minutes are booked on the old entry and on its project before the new entry opens.
    // The project recorded with the user changes along with it.
    ASSERT_EQ(command.StartProject(kUser, kMain, ""), 0);
    EXPECT_EQ(Running("project_nr"), kMain);
    EXPECT_EQ(Count("select minutesneeded from times where times_nr = :t", P({{"t", first}})), 25);
    EXPECT_EQ(Minutes("projects", "project_nr", kSub), 25);
    EXPECT_EQ(Active(), kMain);

    Clock::Advance(std::chrono::minutes(10));
    ASSERT_EQ(command.StopRunningProject(kUser, "Ende"), 0);
    EXPECT_EQ(Running("times_nr"), "");
    // kMain shows 10 and not 35: stopping an entry adds to the entry's own project, and the 25
    // minutes of its sub-project are not carried upward. RecalcProjectTotals() is what brings
    // those together.
    EXPECT_EQ(Minutes("projects", "project_nr", kMain), 10);
    EXPECT_EQ(Text("select comment from times where project_nr = :p and minutesneeded = 10", P({{"p", kMain}})),
              "Ende");
    EXPECT_EQ(Active(), "");

    // A pause within the minute of the start removes the entry instead of booking nothing.
    const int entries = Count("select count(*) from times");
    // The clock does not move between these two calls, so the entry would have 0 minutes. The
    // number of rows is therefore the same as before, and the total of kSub stays at 25.
    ASSERT_EQ(command.StartProject(kUser, kSub, ""), 0);
    ASSERT_EQ(command.PauseRunningProject(kUser), 0);
    EXPECT_EQ(Count("select count(*) from times"), entries);
    EXPECT_EQ(Minutes("projects", "project_nr", kSub), 25);
}

TEST_P(Commands, WithProjectAssignmentsOnlyAnAssignedUserStarts) {
    ScopedFixedClock clock(LocalDateTimeToTimePoint(kNow));
    StartProgram(true);
    // The assignment begins with 5 minutes that no time entry explains. This shows below that
    // stopping adds to the stored value, 5 + 7 = 12; a recount would give 7.
    Data().UserProject(kUser, kSub).Key(Id(300)).Set("minutesneeded", 5).Insert();
    THLObjectCommandDB command(*fRequest);
    ASSERT_EQ(command.StartProject(kUser, kSub, ""), 0);
    EXPECT_NE(Text("select timeactivated from userprojects where userproject_nr = :k", P({{"k", Id(300)}})), "");

    // Not assigned to the main project: refused, and the running entry stays stopped.
    Clock::Advance(std::chrono::minutes(7));
    // The running entry is booked before the assignment is checked. A refused start with result 1
    // therefore still ends the work on kSub and clears its activation time.
    EXPECT_EQ(command.StartProject(kUser, kMain, ""), 1);
    EXPECT_EQ(Running("times_nr"), "");
    EXPECT_EQ(Minutes("userprojects", "userproject_nr", Id(300)), 12);
    EXPECT_EQ(Text("select timeactivated from userprojects where userproject_nr = :k", P({{"k", Id(300)}})), "");
}

// Whether a user must be assigned to start a project is the switch of the settings the command acts in: those its
// request carries (a host's own, read from the database before the program's were written otherwise), else the
// switch's default (on); the program's settings never decide.
TEST_P(Commands, TheAssignmentSwitchIsThatOfTheCommandsSettings) {
    ScopedFixedClock clock(LocalDateTimeToTimePoint(kNow));
    const struct {
        const char* Name;
        bool Program, Theirs;
        bool Settings;
        int Result;
    } cases[] = {
        {"theirs off, the program's on", true, false, true, 0},
        {"theirs on, the program's off", false, true, true, 1},
        {"no settings, the program's off", false, false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A successful start leaves a running entry behind, so the entries are cleared to give
        // every case the same beginning.
        Exec("delete from times");
        StartProgram(c.Theirs);
        TSysConfiguration theirs;
        // The order makes the two settings differ: the case's own are written and read into this
        // object first, then the program's overwrite them in the database and in SysConfiguration.
        // Reading later would give the program's switch in both places.
        ASSERT_TRUE(theirs.ReadConfig(true, C()));
        fStart->WriteSystemSettings([&c](TSysConfiguration& s) { s.UseProjectAssignments = c.Program; });
        ASSERT_EQ(SysConfiguration->UseProjectAssignments, c.Program);
        // The request is given a pointer to the local object, so it must be released before that
        // object goes out of scope at the end of the loop body. With a null pointer the switch
        // falls back to its default, on, and the unassigned user gets result 1.
        fRequest->SetSettings(c.Settings ? &theirs : nullptr);
        THLObjectCommandDB command(*fRequest);
        EXPECT_EQ(command.StartProject(kUser, kMain, ""), c.Result);
        EXPECT_EQ(Running("project_nr"), c.Result == 0 ? kMain : "");
        fRequest.reset();
        fStart.reset();
    }
}

TEST_P(ReportObjects, RecountOfASubProjectAlsoRecountsItsMainProject) {
    AddBookedEntries();
    AddTime(Id(111), kOtherUser, kMain, At(5, 2, 8, 0), 7);
    // Obviously wrong totals are planted so that a recount can be told from an untouched row:
    // kOtherMain must keep its 999, the others must be replaced and not added to.
    Exec("update projects set minutesneeded = 999");
    Exec("update todo set minutesneeded = 1");
    Data().UserProject(kUser, kSub).Key(Id(300)).Set("minutesneeded", 5).Insert();
    Data().UserProject(kOtherUser, kMain).Key(Id(301)).Null("minutesneeded").Insert();
    AddTime(Id(112), kUser, kSub, At(5, 2, 10, 0), 12, false, kTask);
    Commit();
    THLObjectCommandDB command(C());
    ASSERT_EQ(command.RecalcProjectTotals(kSub), 0);
    Commit();
    // Counts through the test's connection after the recount. Main project: 45 + 7 of its own, 287
    // of kSub and 50 of kNotCounted make 389. Assignments count their own user alone: 287 - 80 =
    // 207 for kUser on kSub, and 7 + 80 = 87 for kOtherUser on kMain, where the sub-project's
    // minutes are included and the stored null is replaced.
    auto minutes = [&](const std::string& sql, const std::string& nr) { return Count(sql, P({{"n", nr}})); };
    const char* project = "select minutesneeded from projects where project_nr = :n";
    const char* assignment = "select minutesneeded from userprojects where userproject_nr = :n";
    struct TCase {
        const char* Name;
        int Actual, Expected;
    } cases[] = {
        // Sub-project: 20 + 60 + 15 + 100 + 12 (kUser), 80 (kOtherUser), the deleted 70 left out.
        {"sub-project", minutes(project, kSub), 287},
        // Main project: its own 45 + 7 and everything of its sub-projects (account mode 0 too: 50).
        {"main project", minutes(project, kMain), 389},
        {"other main project untouched", minutes(project, kOtherMain), 999},
        {"assignment to the sub-project", minutes(assignment, Id(300)), 207},
        {"assignment to the main project", minutes(assignment, Id(301)), 87},
    };
    for (const TCase& c : cases) EXPECT_EQ(c.Actual, c.Expected) << c.Name;

    // A single entry names the task, the one of 12 minutes, so the planted 1 becomes 12.
    ASSERT_EQ(command.RecalcTaskTotals(kTask), 0);
    Commit();
    EXPECT_EQ(Count("select minutesneeded from todo where todo_nr = :n", P({{"n", kTask}})), 12);
}

TEST_P(ReportObjects, RecountEndsOnACircleOfParents) {
    // kSub already has kMain as its parent; this makes kMain point back to kSub. Following the
    // parents would then never reach a main project, so the recount must stop by itself, and it
    // still has to give kSub its 12 minutes.
    Exec("update projects set parent_project_nr = :b where project_nr = :a", P({{"a", kMain}, {"b", kSub}}));
    AddTime(Id(113), kUser, kSub, At(5, 2, 10, 0), 12);
    Commit();
    THLObjectCommandDB command(C());
    EXPECT_EQ(command.RecalcProjectTotals(kSub), 0);
    Commit();
    EXPECT_EQ(Count("select minutesneeded from projects where project_nr = :n", P({{"n", kSub}})), 12);
}

} // namespace hl::test::report
