// labels: sqlite
// The application-usage log on an SQLite database at the program's level, with a fixed clock: too short
// intervals, the recording modes, registering programs and users, the minimum duration and a user switched off.
#include "model/HLApplogger.h"

#include "core/HLClock.h"
#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsTaskHistory.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace hl {
namespace {

// Written by concatenation into the SQL of the counts below, so it has to stay a fixed literal
// without quotes.
constexpr char kUser[] = "{A0000000-0000-0000-0000-0000000000AA}";

// Each test gets a new database file in its own temporary folder, an open connection and an
// initialized log. The log holds only pointers to fConnection and fUser, so a test changes what it
// sees by changing those objects or by pointing fLog.User elsewhere.
class Applog : public ::testing::Test {
protected:
    // The order matters: fStart needs the open connection, Mode writes through fStart, and the
    // user's row has to exist before Context(kUser) is asked for it.
    void SetUp() override {
        std::string database = fDir / "applog.sqlite";
        ASSERT_TRUE(CreateSQLiteDatabase(nullptr, database, std::string(), std::string()));
        fConnection.SetParamsText(HLDBParamsSQLite(database, "", "", "Test", false));
        fConnection.Open();
        fLog.Connection = &fConnection;
        // fUser is still empty here. The last line of SetUp fills the same object in place, so the
        // pointer needs no second assignment.
        fLog.User = &fUser;
        fLog.Initialize();
        fStart = std::make_unique<test::TProgramStart>(fConnection);
        Mode(hlalmAll);
        test::TDataBuilder(&fConnection).UserWithRights(kUser, "anna", {});
        fUser = fStart->Context(kUser).User.Context();
    }
    // Members are destroyed in reverse order of declaration, which would take the fixed clock and
    // fUser away before fStart. Resetting it here ends it while everything else still exists.
    void TearDown() override { fStart.reset(); }
    // The recording mode as the settings dialog writes it.
    void Mode(THLApplogMode mode) {
        // Tests call this between two entries and expect the next AddEntry to follow the new mode
        // without another Initialize.
        fStart->WriteSystemSettings([mode](TSysConfiguration& s) { s.applog_mode = mode; });
    }
    // An interval of the given seconds, ending now.
    bool Add(const std::string& process, double seconds) {
        // Times are counted in days, hence the division: 42 seconds are 42 / 86400, about 0.000486
        // of a day. The fixed clock keeps the length independent of how long the test itself
        // takes.
        return fLog.AddEntry(process, process + " App", "", "", "", Now() - seconds / 86400.0);
    }
    // Returns the first column of the first row as a number, so it also reads single values such
    // as "select seconds from applog".
    int Count(const std::string& sql) {
        THLDBQueryPtr q = HLDBOpenSql(&fConnection, sql, THLDBParams(), false);
        return q->Fields(0).AsInteger();
    }
    // ASSERT_TRUE returns from this helper only. The calling test goes on, with the failure
    // recorded.
    void Exec(const std::string& sql) { ASSERT_TRUE(HLDBExecSql(&fConnection, sql, false)) << sql; }

    // Declared first and so destroyed last: the folder with the database file outlives the
    // connection that has it open.
    test::TempDir fDir{"hlapplog"};
    THLADConnection fConnection;
    THLApplog fLog;
    std::unique_ptr<test::TProgramStart> fStart;
    THLUserContext fUser;
    // Set up with the members, before SetUp runs, so the rows written there already carry the
    // fixed time.
    ScopedFixedClock fClock{std::chrono::system_clock::now()};
};

TEST_F(Applog, ShortIntervalsAndEmptyProcessesWriteNothingButCloseTheInterval) {
    // True does not mean that a row was written, only that the interval is dealt with; the counts
    // below tell the difference. The second entry is long enough at 60 s and is dropped for its
    // empty process name alone.
    EXPECT_TRUE(Add("editor", 1.9));
    EXPECT_TRUE(Add("", 60));
    EXPECT_EQ(Count("select count(*) from applog"), 0);
    EXPECT_EQ(Count("select count(*) from applogapps where processname = 'editor'"), 0);
}

TEST_F(Applog, AnUnregisteredProgramIsRegisteredWithItsUserAndInterval) {
    ASSERT_TRUE(Add("editor", 42));
    // All conditions are in one query, so a result of 1 means that a single row meets them
    // together. The count by name further down would also find a second row that fails some of
    // them.
    EXPECT_EQ(Count("select count(*) from applogapps where processname = 'editor' and active = 1 and "
                    "apploggroup_nr = '{11111111-1111-1111-1111-111111111111}' and color >= 100"),
              1);
    EXPECT_EQ(Count("select count(*) from applogusers where user_nr = '" + std::string(kUser) + "'"), 1);
    EXPECT_EQ(Count("select seconds from applog where user_nr = '" + std::string(kUser) + "'"), 42);
    EXPECT_EQ(Count("select count(*) from applog where project_nr = '{11111111-1111-1111-1111-111111111111}'"), 1);
    ASSERT_TRUE(Add("editor", 10)); // the second interval: no second registration
    EXPECT_EQ(Count("select count(*) from applogapps where processname = 'editor'"), 1);
    EXPECT_EQ(Count("select count(*) from applogusers where user_nr = '" + std::string(kUser) + "'"), 1);
    EXPECT_EQ(Count("select count(*) from applog"), 2);
}

TEST_F(Applog, TheModesAndSwitchesOfAProgramDecide) {
    Mode(hlalmWhitelistOnly);
    // An unknown program cannot be on the white list: the entry is accepted, but the program is
    // not even registered.
    EXPECT_TRUE(Add("fremd", 60));
    EXPECT_EQ(Count("select count(*) from applogapps where processname = 'fremd'"), 0);
    // Both tuples have to deduce to the same type for the braced list to compile, so the switches
    // and delays are plain ints in each.
    for (const auto& [nr, name, black, white, delay] :
         {std::tuple{"{B0000000-0000-0000-0000-000000000001}", "weiss", 0, 1, 30},
          std::tuple{"{B0000000-0000-0000-0000-000000000002}", "schwarz", 1, 0, 0}})
        test::TDataBuilder(&fConnection)
            .Row("applogapps", "applogapp_nr")
            .Key(nr)
            .Set({{"processname", name},
                  {"active", 1},
                  {"blacklisted", black},
                  {"whitelisted", white},
                  {"delay", delay}})
            .Insert();
    EXPECT_TRUE(Add("weiss", 29)); // below its minimum of 30 s
    // Long enough and without a minimum, so only the missing white-list mark keeps it out.
    EXPECT_TRUE(Add("schwarz", 60));
    EXPECT_EQ(Count("select count(*) from applog"), 0);
    EXPECT_TRUE(Add("weiss", 31));
    EXPECT_EQ(Count("select count(*) from applog"), 1);
    Mode(hlalmNotOnBlacklist);
    // The mode now lets through what is not blacklisted. "schwarz" is, so the count stays at the
    // one row "weiss" left.
    EXPECT_TRUE(Add("schwarz", 60));
    EXPECT_EQ(Count("select count(*) from applog"), 1);
}

TEST_F(Applog, AUserSwitchedOffForAProgramIsNotLogged) {
    test::TDataBuilder data(&fConnection);
    // Insert returns the key of the new row, which the user's row below refers to; the program
    // therefore has to be inserted first.
    const std::string app = data.Row("applogapps", "applogapp_nr")
                                .Key("{B0000000-0000-0000-0000-000000000003}")
                                .Set({{"processname", "spiel"}, {"active", 1}})
                                .Insert();
    data.Row("applogusers", "apploguser_nr")
        .Key("{B1000000-0000-0000-0000-000000000003}")
        .Set({{"applogapp_nr", app}, {"user_nr", kUser}, {"active", 0}})
        .Insert();
    // The mode is still "every program" and the program is active, so the user's own row with
    // active = 0 is what stops the entry.
    EXPECT_TRUE(Add("spiel", 60));
    EXPECT_EQ(Count("select count(*) from applog"), 0);
}

TEST_F(Applog, WithoutALoggedInUserTheRowCarriesTheEmptyIdentifier) {
    // No user is a state the log has to cope with: the interval is still written, but no user is
    // registered for the program.
    fLog.User = nullptr;
    ASSERT_TRUE(Add("editor", 5));
    EXPECT_EQ(Count("select count(*) from applogusers where user_nr = '{11111111-1111-1111-1111-111111111111}'"), 0);
    EXPECT_EQ(Count("select count(*) from applog where user_nr = '{11111111-1111-1111-1111-111111111111}'"), 1);
}

TEST_F(Applog, StartAndStopFollowTheForegroundProgram) {
    fLog.User = nullptr;
    // The test's own process plays the foreground program, since it is certain to be running when
    // the log looks it up.
    const THLApplogWindow self = getpid();
    EXPECT_FALSE(fLog.StopLog(self)); // no interval
    ASSERT_TRUE(fLog.StartLog(self));
    EXPECT_TRUE(fLog.IsLogging());
    EXPECT_FALSE(fLog.StartLog(self)); // already open
    // StopLog returns true here although the interval stays open, so IsLogging has to be asked as
    // well.
    EXPECT_TRUE(fLog.StopLog(self));   // the same program still in front: kept
    EXPECT_TRUE(fLog.IsLogging());
    // Moves the fixed clock instead of waiting, which makes the logged length exactly 5 seconds.
    Clock::Advance(std::chrono::seconds(5));
    EXPECT_TRUE(fLog.StopLog(1)); // another program came to the front
    EXPECT_FALSE(fLog.IsLogging());
    EXPECT_EQ(Count("select seconds from applog"), 5);
    // Part seconds are cut off, not rounded: 3.5 gives 3. An end before the start, here a whole
    // day earlier, gives 0 and no negative length.
    EXPECT_EQ(HLApplogSeconds(10, 10 + 3.5 / 86400), 3);
    EXPECT_EQ(HLApplogSeconds(10, 9), 0);
}

// The recording mode is that of the settings the user acts in: those of another database (read as a server reads
// them there) decide for him whatever the program's say; a user without settings is logged by the default mode
// (every program).
TEST_F(Applog, TheModeIsThatOfTheSettingsTheUserActsIn) {
    THLADConnection other;
    std::string database = fDir / "other.sqlite";
    ASSERT_TRUE(CreateSQLiteDatabase(nullptr, database, std::string(), std::string()));
    other.SetParamsText(HLDBParamsSQLite(database, "", "", "Test", false));
    other.Open();
    // Reads the whole configuration before changing the one field, so that writing it back leaves
    // the other settings as they were.
    const auto otherMode = [&other](THLApplogMode mode) {
        TSysConfiguration dialog;
        ASSERT_TRUE(dialog.ReadConfig(true, &other));
        dialog.applog_mode = mode;
        ASSERT_TRUE(dialog.WriteConfig(true, &other));
    };
    const struct {
        const char* Name;
        THLApplogMode Program, Theirs;
        bool Settings;
        int Logged;
    } cases[] = {
        {"theirs every program, the program's white list only", hlalmWhitelistOnly, hlalmAll, true, 1},
        {"theirs white list only, the program's every program", hlalmAll, hlalmWhitelistOnly, true, 0},
        {"no settings, the program's white list only", hlalmWhitelistOnly, hlalmWhitelistOnly, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Emptied from the log down to the programs, so that "fremd" is unknown again in each case
        // and no row of the case before is counted.
        Exec("delete from applog");
        Exec("delete from applogusers");
        Exec("delete from applogapps");
        Mode(c.Program);
        otherMode(c.Theirs);
        // Read only after otherMode has written, and declared in the loop body so that it outlives
        // AddEntry, which reaches it through user.Settings.
        TSysConfiguration theirs;
        ASSERT_TRUE(theirs.ReadConfig(true, &other));
        // A copy, so the fixture's user keeps his own settings. In the third case the pointer is
        // null and both stored modes say white list only, yet the default mode logs the entry.
        THLUserContext user = fUser;
        user.Settings = c.Settings ? &theirs : nullptr;
        fLog.User = &user;
        EXPECT_TRUE(Add("fremd", 60));
        EXPECT_EQ(Count("select count(*) from applog"), c.Logged);
    }
}

// The desktop's side: the alerts it was asked to show, "text|milliseconds".
class TAlertServices : public THLTaskServices {
public:
    // Joins text and duration into one string, so a test can check the beginning for the message
    // and the end for the milliseconds.
    void ShowDesktopAlert(const std::string& text, int, int ms) override {
        Alerts.push_back(text + "|" + std::to_string(ms));
    }
    std::vector<std::string> Alerts;
};

// Made as the program makes it, the log writes an interval with the project, task and time entry the user is timing
// now, and shows on the desktop the alerts the user's settings ask for.
TEST_F(Applog, AnIntervalCarriesTheRunningEntryAndShowsTheAlertsAsked) {
    const std::string project = "{B2000000-0000-0000-0000-000000000001}",
                      todo = "{B2000000-0000-0000-0000-000000000002}", times = "{B2000000-0000-0000-0000-000000000003}";
    THLDBParams p = THLDBParams::Texts({{"t", times}, {"u", kUser}, {"p", project}, {"td", todo}});
    // Bound as a date, not as text: one hour before now (1.0 / 24 of a day). The insert names no
    // end time, which leaves the entry running.
    p.SetDateTime("from", Now() - 1.0 / 24);
    ASSERT_TRUE(HLDBExecSql(&fConnection,
                            "insert into times (times_nr, user_nr, project_nr, todo_nr, fromtime) values (:t, :u, :p, "
                            ":td, :from)",
                            p, false));
    const auto services = std::make_shared<TAlertServices>();
    HLSetTaskServices(services);
    // the user's hints as his settings dialog writes them, read when he logs in
    fStart->WriteUserSettings(kUser, [](TConfiguration& c) {
        c.ApplogShowHintNewApp = true;
        c.ApplogShowHintRecognizedApp = true;
    });
    ASSERT_TRUE(HLProgramUserLoggedIn(kUser, fConnection));
    THLApplog log; // the hooks as made
    log.Connection = &fConnection;
    log.User = &fUser;
    log.Initialize();
    // The result is kept and the services are taken back before it is asserted: a failing
    // ASSERT_TRUE leaves the test at once and would leave the global services set for the next
    // one.
    const bool written = log.AddEntry("editor", "editor App", "", "", "", Now() - 42 / 86400.0);
    HLSetTaskServices(nullptr);
    ASSERT_TRUE(written);
    EXPECT_EQ(Count("select count(*) from applog where project_nr = '" + project + "' and todo_nr = '" + todo +
                    "' and times_nr = '" + times + "'"),
              1);
    ASSERT_EQ(services->Alerts.size(), 2u) << ::testing::PrintToString(services->Alerts);
    // rfind with position 0 can match only at the very beginning, so a result of 0 means "starts
    // with". The new program is announced before the switch to it.
    EXPECT_EQ(services->Alerts[0].rfind("Anwendungsprotokoll - Neues Programm erkannt:", 0), 0u);
    EXPECT_EQ(services->Alerts[1].rfind("Anwendungsprotokoll - Umschaltung erkannt:\r\n", 0), 0u);
    for (const std::string& alert : services->Alerts) EXPECT_TRUE(alert.ends_with("|5000")) << alert;
}

} // namespace
} // namespace hl
