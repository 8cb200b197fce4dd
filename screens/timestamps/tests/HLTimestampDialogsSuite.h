/*
 * Runs the dialogs' presenters without windows against a seeded database and checks both what they
 * show and what they store. A fixture seeds users, a client and projects, logs a user in and
 * builds the environment the presenters work with. A test then inserts entries by plain SQL, fills
 * a presenter's inputs, calls its recalculation and save, and reads the rows back. Scripted
 * dialogs, recorded change notices and the clock are shared through the fixture, so answers must
 * be queued before the call that asks for them. A second fixture built on the first does the same
 * for adding time afterwards.
 */
#pragma once
// The rules of the time-entry, split and add-afterwards dialogs on a database at the program's level: what the
// dialogs lock and show for an entry, the checks of saving in their order, the adjoining entries, the split and the
// entries added afterwards. The clock is fixed on 20 March 2024, 12:00; the dialogs' questions are answered by a
// script. One test file per kind instantiates the suite.
#include "screens/timestamps/HLTimeAdd.h"
#include "screens/timestamps/HLTimeEdit.h"
#include "screens/timestamps/HLTimestampSplit.h"
#include "screens/timestamps/HLTimestampsViewer.h"

#include "core/HLClock.h"
#include "core/HLFuncsDurationTexts.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::timestampdialogs {

using patchlevel::Id;

// Holds what the tests share: the program start, the login, the dialogs' script, the clock and the
// recorded notices. GoogleTest builds a new object for each test and parameter, so changed rights
// or queued answers do not pass from one test to the next through these fields.
class TimestampDialogsDB : public patchlevel::PatchlevelDatabase {
protected:
    // Stored as the booking archive of an entry that has none, since the column then holds the
    // empty GUID and not null.
    const std::string kEmpty{HLEmptyGuid};
    const std::string kMe = Id(1), kOther = Id(2), kClient = Id(5);
    // projects: open and billable, closed (state 3), internal only (account mode 0), no time account
    const std::string kOpen = Id(21), kClosed = Id(22), kInternal = Id(23), kNoAccount = Id(24);

    // The order matters. The rows are committed before the program start is built on the
    // connection, and LogIn needs that start, the user's row and an existing context. The
    // environment is made last, from the context that was filled by the login.
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside the base call ends that call alone, so it must be asked
        // here before any row is written.
        if (IsSkipped() || HasFatalFailure()) return;
        // The same text goes into shortcut and firstname, so a message naming "anna" does not tell
        // which of the two it used. The 8 hours a day are the measure by which the add dialog
        // decides whether to split a duration.
        for (const auto& [nr, shortcut] : {std::pair{kMe, "anna"}, std::pair{kOther, "bert"}})
            Exec("insert into users (user_nr, shortcut, firstname, billingunit, priceperbillingunit, hoursday, active) "
                 "values (:nr, :s, :s, 60, 80, 8, 1)",
                 P({{"nr", nr}, {"s", shortcut}}));
        Exec("insert into clients (client_nr, clientname) values (:nr, 'Kunde')", P({{"nr", kClient}}));
        const struct {
            std::string Nr;
            const char* Name;
            int State, Accountmode, TimeAccount;
        } projects[] = {{kOpen, "Neubau", 0, 2, 1},
                        {kClosed, "Altbau", 3, 2, 1},
                        {kInternal, "Intern", 0, 0, 1},
                        {kNoAccount, "Ohne Konto", 0, 2, 0}};
        for (const auto& p : projects) {
            // P takes strings only, so the numbers are added one by one as variants.
            THLDBParams params = P({{"nr", p.Nr}, {"name", p.Name}, {"client", kClient}});
            params.Add("state", Variant(p.State));
            params.Add("am", Variant(p.Accountmode));
            params.Add("ta", Variant(p.TimeAccount));
            // Each project is its own parent. The price source 0 with 15 minutes at 20 is the rate
            // that the price test of the time-entry dialog calculates with.
            Exec("insert into projects (project_nr, parent_project_nr, projectname, client_nr, state, accountmode, "
                 "timeaccount, getpricefrom, billingunit, priceperbillingunit) "
                 "values (:nr, :nr, :name, :client, :state, :am, :ta, 0, 15, 20)",
                 params);
        }
        Exec("update users set securitylevel = 3 where user_nr = :nr", P({{"nr", kMe}}));
        Commit();
        fStart = std::make_unique<TProgramStart>(*C());
        fDialogs = std::make_shared<TQueuedDialogs>();
        // the dialogs' questions and notices still reach the process's dialogs
        HLSetDialogInteraction(fDialogs);
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(EncodeDateTime(2024, 3, 20, 12, 0, 0)));
        // This is the usual login of the tests: entries may be seen, edited and added, but not
        // those of other users, and the user is no administrator. Grant, Withdraw and
        // Administrator start from what was last logged in.
        LogIn({{hlrights::ViewTimestamps, hlrights::EditTimestamps, hlrights::AddTimestamps,
                hlrights::ChangeAccountState, hlrights::PricesVisible}});
        // The environment is built on the shared context. LogIn overwrites that context's content
        // and keeps the object, so a presenter that is already open sees rights granted later.
        fEnv = HLTimestampDialogEnvOf(fContext);
        // The fixed zone keeps the stored zone names and the time-zone messages independent of the
        // machine the tests run on.
        fEnv.LocalTimeZoneName = [] { return std::string("Europe/Berlin"); };
        // The handler captures this, so TearDown has to take it away before the fixture is
        // destroyed. The last argument of the notice is not recorded.
        HLSetItemChangedHandler(
            [this](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
                fBroadcasts.push_back({type, state, nr});
            });
    }

    // The process-wide handlers go first, as one of them points into this fixture, and the
    // database goes last, because the program start was built on its connection. GoogleTest also
    // calls this after a skipped or failed SetUp; resetting the pointers that were never filled
    // does nothing.
    void TearDown() override {
        HLSetItemChangedHandler({});
        HLSetDialogInteraction(nullptr);
        fClock.reset();
        fContext.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

    // The system settings as the settings dialog writes them; the program reads them again.
    void System(const std::function<void(TSysConfiguration&)>& change) { fStart->WriteSystemSettings(change); }

    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }

    // An entry of the user on the project from start to end (end 0: running).
    struct TEntryRow {
        // The number becomes the entry's key through Id. A blank user, project or archive is
        // replaced in Insert by the logged-in user, the open project and no archive, which lets
        // the case tables name only what differs.
        int N = 60;
        std::string User, Project;
        TDateTime From = 0, Till = 0;
        int Pause = 0, State = 0;
        std::string Archive;
        int Fullmode = 0;
        TDateTime TillBeforeRounding = 0;
        std::string Timezone;
        int Bias = 0;
    };
    static TEntryRow EntryRow(int n, const std::string& user, const std::string& project, TDateTime from,
                              TDateTime till, int pause = 0, int state = 0, const std::string& archive = std::string(),
                              int fullmode = 0, TDateTime tillBeforeRounding = 0,
                              const std::string& timezone = std::string(), int bias = 0) {
        TEntryRow e;
        e.N = n;
        e.User = user;
        e.Project = project;
        e.From = from;
        e.Till = till;
        e.Pause = pause;
        e.State = state;
        e.Archive = archive;
        e.Fullmode = fullmode;
        e.TillBeforeRounding = tillBeforeRounding;
        e.Timezone = timezone;
        e.Bias = bias;
        return e;
    }
    // Writes the row past the program's own saving, so the project's minutesneeded is not raised
    // by it. The totals that tests read later therefore hold only the changes made by a save or a
    // split. Returns the key of the new entry.
    std::string Insert(const TEntryRow& e) {
        THLDBParams p = P({{"nr", Id(e.N)},
                           {"u", e.User.empty() ? kMe : e.User},
                           {"p", e.Project.empty() ? kOpen : e.Project},
                           {"ba", e.Archive.empty() ? kEmpty : e.Archive},
                           {"tz", e.Timezone}});
        p.SetDateTime("from", e.From);
        // The day of an entry is that of its start, also when it ends after midnight.
        p.SetDateTime("day", DateOf(e.From));
        // A running entry is one whose end is null; a date of 0 must not reach the column.
        if (e.Till > 0)
            p.SetDateTime("till", e.Till);
        else
            p.Add("till", Variant());
        if (e.TillBeforeRounding > 0)
            p.SetDateTime("tbr", e.TillBeforeRounding);
        else
            p.Add("tbr", Variant());
        p.Add("pause", Variant(e.Pause));
        // The stored minutes are net of the break: 08:00 to 12:00 with a break of 30 gives 210. A
        // running entry stores 0.
        p.Add("mn", Variant(e.Till > 0 ? HLGetDurationMinutes(e.Pause, e.From, e.Till) : 0));
        p.Add("s", Variant(e.State));
        p.Add("fm", Variant(e.Fullmode));
        p.Add("bias", Variant(e.Bias));
        Exec("insert into times (times_nr, user_nr, project_nr, todo_nr, fromtime, tilltime, itemdate, minutespause, "
             "minutesneeded, state, bookingarchive_nr, fulltimestampmode, tilltimebeforerounding, timezonename, "
             "timezonebias, manualentry, comment, location) values (:nr, :u, :p, :emptyguid, :from, :till, :day, "
             ":pause, :mn, :s, :ba, :fm, :tbr, :tz, :bias, 0, 'Aufmaß', '')",
             p);
        Commit();
        return Id(e.N);
    }
    static TDateTime At(int day, int hour, int minute = 0) { return EncodeDateTime(2024, 3, day, hour, minute, 0); }

    // A time-entry dialog on the entry, shown (loaded and displayed).
    std::unique_ptr<THLTimeEditPresenter> Open(const std::string& timesNr) {
        // GoogleTest's ASSERT macros need a function returning void, so a failed load is reported
        // here and the test still goes on with the dialog.
        auto d = std::make_unique<THLTimeEditPresenter>(fEnv);
        EXPECT_TRUE(d->Load(timesNr));
        d->Display();
        return d;
    }
    // The column's name is joined into the text because a name cannot be bound as a parameter. A
    // null comes back as 0, the same value that stands for a missing end in TEntryRow.
    TDateTime Column(const std::string& nr, const char* column) {
        THLADQuery q(C());
        q.SQL = std::string("select ") + column + " from times where times_nr = :t";
        q.Params = P({{"t", nr}});
        q.Open();
        return q.Fields(0).IsNull() ? 0 : q.Fields(0).AsDateTime();
    }
    int IntColumn(const std::string& nr, const char* column) {
        return Count(std::string("select ") + column + " from times where times_nr = :t", P({{"t", nr}}));
    }

    struct TBroadcast {
        THLItemType Type;
        THLItemChangedState State;
        std::string Nr;
    };
    // What my row and my own rights group hold when I log in.
    struct TMyLogin {
        THLRightSet Granted; // the rights of my group
        bool Admin = false;  // the administrator flag of my row
    };
    // I log in with what the user and group rights dialogs wrote: my row and the rights of my group, which the
    // dialogs ask by the rules.
    void LogIn(const TMyLogin& me) {
        // The rights and the administrator flag are written and committed first, because the
        // context is then built anew from the database. It is assigned into the existing object: a
        // new pointer would leave the environment and the open presenters with the old rights. The
        // login is remembered last as the base for the next change.
        SetOwnRights(C(), kMe, std::vector<std::string>(me.Granted.begin(), me.Granted.end()));
        THLDBParams p = P({{"u", kMe}});
        p.Add("a", Variant(me.Admin ? 1 : 0));
        Exec("update users set {id admin} = :a where user_nr = :u", p);
        Commit();
        *fContext = fStart->Context(kMe);
        fLogin = me;
    }
    // Logs in again with everything held so far and one right more. An open dialog need not be
    // loaded again: its next status or check already works with the new right.
    void Grant(const std::string& right) {
        TMyLogin me = fLogin;
        me.Granted.insert(right);
        LogIn(me);
    }
    void Withdraw(const std::string& right) {
        TMyLogin me = fLogin;
        me.Granted.erase(right);
        LogIn(me);
    }
    // Changes the flag alone and keeps the rights, so a test can switch it on for one save and off
    // again.
    void Administrator(bool admin) {
        TMyLogin me = fLogin;
        me.Admin = admin;
        LogIn(me);
    }

    // The program started on the database; the dialogs' context is that of the user logged in there.
    std::unique_ptr<TProgramStart> fStart;
    // Exists from construction on, because LogIn writes through it and does not create it.
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    TMyLogin fLogin;
    std::shared_ptr<TQueuedDialogs> fDialogs;
    // Held by a pointer so that a test can replace the clock midway and let time pass.
    std::unique_ptr<ScopedFixedClock> fClock;
    THLTimestampDialogEnv fEnv;
    std::vector<TBroadcast> fBroadcasts;
};

// --- time-entry dialog ----------------------------------------------------------------------------------------

TEST_P(TimestampDialogsDB, TimeEditLocksAndMessages) {
    if (IsSkipped()) GTEST_SKIP();
    const struct {
        const char* Name;
        TEntryRow Entry;
        std::function<void(TMyLogin&, TSysConfiguration&)> Set;
        // The values in the table are positional, so a flag added or moved here shifts the meaning
        // of every row below.
        bool Start, End, Pause, Project, Location, CommentReadOnly, AccountState;
        std::string MessageEditTimes, MessageProject;
    } cases[] = {
        {"an open entry of today", EntryRow(60, "", "", At(20, 9), At(20, 10)), nullptr, true, true, true, true, true,
         false, true, "", ""},
        {"running: the start with the right to add afterwards, the break with the right to edit",
         EntryRow(60, "", "", At(20, 9), 0), nullptr, true, false, true, false, true, false, false, "", ""},
        {"running without the right to add afterwards", EntryRow(60, "", "", At(20, 9), 0),
         [](TMyLogin& me, TSysConfiguration&) { me.Granted.erase(hlrights::AddTimestamps); }, false, false, true, false,
         true, false, false, "", ""},
        {"ten days back with a limit of 7: comment and location stay", EntryRow(60, "", "", At(10, 9), At(10, 10)),
         [](TMyLogin&, TSysConfiguration& sys) {
             sys.EditTimesRangeActive = true;
             sys.EditTimesRange = 7;
         },
         false, false, false, false, true, false, false, "Zeiten können nur 7 Tage rückwirkend bearbeitet werden.", ""},
        {"with the add-afterwards limit of 5 also active the message names 5",
         EntryRow(60, "", "", At(10, 9), At(10, 10)),
         [](TMyLogin&, TSysConfiguration& sys) {
             // Both limits are exceeded by an entry ten days old, and the message names the
             // smaller one.
             sys.EditTimesRangeActive = sys.ManualEntryRangeActive = true;
             sys.EditTimesRange = 7;
             sys.ManualEntryRange = 5;
         },
         false, false, false, false, true, false, false, "Zeiten können nur 5 Tage rückwirkend bearbeitet werden.", ""},
        {"an inactive range is not named", EntryRow(60, "", "", At(10, 9), At(10, 10)),
         [](TMyLogin&, TSysConfiguration& sys) {
             // The range of 2 is the smallest number but its flag is off; the expected 7 shows
             // that the flag is asked before the number.
             sys.EditTimesRangeActive = true;
             sys.EditTimesRange = 7;
             sys.ManualEntryRange = 2;
         },
         false, false, false, false, true, false, false, "Zeiten können nur 7 Tage rückwirkend bearbeitet werden.", ""},
        {"an administrator is not locked by the age", EntryRow(60, "", "", At(10, 9), At(10, 10)),
         [](TMyLogin& me, TSysConfiguration& sys) {
             sys.EditTimesRangeActive = true;
             sys.EditTimesRange = 7;
             me.Admin = true;
         },
         true, true, true, true, true, false, true, "", ""},
        {"a closed project locks everything", EntryRow(60, "", kClosed, At(20, 9), At(20, 10)), nullptr, false, false,
         false, false, false, true, false, "",
         "Der Status dieses Projekts ist \"Abgeschlossen\". Der Zeitstempel kann daher nicht geändert werden."},
        {"billed: only the accounting state, the comment not for users",
         EntryRow(60, "", "", At(20, 9), At(20, 10), 0, 2), nullptr, false, false, false, false, false, true, true, "",
         ""},
        {"billed: an administrator may change the comment", EntryRow(60, "", "", At(20, 9), At(20, 10), 0, 2),
         [](TMyLogin& me, TSysConfiguration&) { me.Admin = true; }, false, false, false, false, false, false, true, "",
         ""},
        {"comment-only right: locked like an old entry", EntryRow(60, "", "", At(20, 9), At(20, 10)),
         [](TMyLogin& me, TSysConfiguration&) {
             // (the right to add entries afterwards grants the right to edit them)
             me.Granted.erase(hlrights::EditTimestamps);
             me.Granted.erase(hlrights::AddTimestamps);
             me.Granted.insert(hlrights::EditTimestampCommentOnly);
         },
         false, false, false, false, true, false, false, "", ""},
    };
    // Copied before the loop because LogIn overwrites fLogin. Starting from fLogin inside the loop
    // would carry a right taken away in one case into the following ones.
    const TMyLogin usual = fLogin;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TEntryRow& e = c.Entry;
        // The cases all use the key 60, so the row of the case before has to go first.
        Exec("delete from times");
        Commit();
        const std::string nr = Insert(e);
        TMyLogin me = usual;
        // The flags are reset for each case while the ranges keep their last numbers, so a range
        // without its flag may be left over here. Set changes the settings and the login in one
        // call, which is why LogIn can follow only after this.
        System([&](TSysConfiguration& sys) {
            sys.EditTimesRangeActive = sys.ManualEntryRangeActive = false;
            if (c.Set) c.Set(me, sys);
        });
        LogIn(me);
        auto d = Open(nr);
        const THLTimeEditStatus s = d->Status();
        EXPECT_EQ(s.StartEnabled, c.Start);
        EXPECT_EQ(s.EndEnabled, c.End);
        EXPECT_EQ(s.PauseEnabled, c.Pause);
        EXPECT_EQ(s.ProjectEnabled, c.Project);
        EXPECT_EQ(s.LocationEnabled, c.Location);
        EXPECT_EQ(s.CommentReadOnly, c.CommentReadOnly);
        EXPECT_EQ(s.AccountStateEnabled, c.AccountState);
        EXPECT_EQ(s.MessageEditTimes, c.MessageEditTimes);
        EXPECT_EQ(s.MessageProjectInactive, c.MessageProject);
        EXPECT_FALSE(s.SaveEnabled) << "nothing changed yet";
        // The time-entry dialog counts nothing for a running entry, unlike the split dialog, which
        // calculates up to the clock.
        if (e.Till <= 0) {
            EXPECT_EQ(d->Inputs.Total, 0);
        }
    }
}

TEST_P(TimestampDialogsDB, TimeEditChoosingAClosedProject) {
    if (IsSkipped()) GTEST_SKIP();
    auto d = Open(Insert(EntryRow(60, "", "", At(20, 9), At(20, 10))));
    // Inputs are plain fields, so the test calls the check itself after choosing the project. The
    // message speaks of the time after saving, because the entry is still stored on the open
    // project; an entry already on a closed one gets the other text.
    d->Inputs.ProjectNr = kClosed;
    d->CheckProjectActive(kClosed);
    const THLTimeEditStatus s = d->Status();
    EXPECT_EQ(s.MessageProjectInactive, "Der Status dieses Projekts ist \"Abgeschlossen\". Der Zeitstempel kann nach "
                                        "dem Speichern nicht mehr geändert werden.");
    EXPECT_FALSE(s.SaveEnabled);
    EXPECT_TRUE(s.ProjectEnabled && s.TodoEnabled) << "another project can be chosen";
    // The closed choice locks the times but not the project and the task, which leaves a way back;
    // choosing the open project again lifts the lock without a new load.
    EXPECT_FALSE(s.StartEnabled);
    d->Inputs.ProjectNr = kOpen;
    d->CheckProjectActive(kOpen);
    EXPECT_EQ(d->Status().MessageProjectInactive, "") << "back on the entry's open project";
    EXPECT_TRUE(d->Status().StartEnabled);
}

TEST_P(TimestampDialogsDB, TimeEditSaveChecks) {
    if (IsSkipped()) GTEST_SKIP();
    // A break longer than the range is refused with the range's duration; exactly as long is taken.
    {
        // The entry spans 60 minutes, so a break of 90 leaves -30. The message names the 60 of the
        // range and not the net value, and the refused save leaves the stored break at 0. The same
        // dialog can then be corrected: a break of 60 is allowed and stores 0 net minutes.
        auto d = Open(Insert(EntryRow(60, "", "", At(20, 10), At(20, 11))));
        d->Inputs.Pause = 90;
        d->RecalcTotal();
        EXPECT_EQ(d->Inputs.Total, -30);
        EXPECT_TRUE(d->Status().TotalRed);
        EXPECT_FALSE(d->Save());
        ASSERT_EQ(fDialogs->Shown.size(), 1U);
        EXPECT_EQ(fDialogs->Shown[0], "Nachtrag nicht möglich|Die Pause darf nicht länger als der eingegebene "
                                      "Zeitraum von " +
                                          HLMinutesToDurationText(60, false, false) + " sein.");
        EXPECT_EQ(IntColumn(Id(60), "minutespause"), 0);
        d->Inputs.Pause = 60;
        d->RecalcTotal();
        EXPECT_TRUE(d->Status().SaveEnabled);
        EXPECT_TRUE(d->Save());
        EXPECT_EQ(IntColumn(Id(60), "minutespause"), 60);
        EXPECT_EQ(IntColumn(Id(60), "minutesneeded"), 0);
    }
    // A project that is no time account is refused before anything else.
    fDialogs->Shown.clear();
    {
        // This entry also has a break longer than its range. Just one message appears and it is
        // the one about the account, which shows that the project is checked before the break.
        auto d = Open(Insert(EntryRow(61, "", kNoAccount, At(19, 10), At(19, 11))));
        d->Inputs.Pause = 90;
        EXPECT_FALSE(d->Save());
        ASSERT_EQ(fDialogs->Shown.size(), 1U);
        EXPECT_EQ(fDialogs->Shown[0].substr(0, 14), "Kein Zeitkonto");
        EXPECT_EQ(fDialogs->Icons[0], "icoShield");
    }
    // A project without account mode stores "Nicht verrechnen" whatever was chosen.
    {
        // The entries of this test lie on different days, so none touches another and saving does
        // not meet a neighbour. State 0 is what the entry already holds, the comment is the real
        // change, and the stored state still becomes 1.
        auto d = Open(Insert(EntryRow(62, "", kInternal, At(18, 10), At(18, 11))));
        d->Inputs.AccountState = 0;
        d->Inputs.Comment = "neu";
        EXPECT_TRUE(d->Save());
        EXPECT_EQ(IntColumn(Id(62), "state"), 1);
    }
    // A booking-archive entry is refused silently for users.
    fDialogs->Shown.clear();
    {
        // No archive row with this key is inserted; the key on the entry is enough to lock it. The
        // user learns the reason from the status message, while the refused save itself opens no
        // dialog.
        auto d = Open(Insert(EntryRow(63, "", "", At(17, 10), At(17, 11), 0, 0, Id(90))));
        EXPECT_TRUE(d->Status().MessageBookingArchive.find("Buchungsarchiv") != std::string::npos);
        d->Inputs.Comment = "neu";
        EXPECT_FALSE(d->Save());
        EXPECT_TRUE(fDialogs->Shown.empty());
    }
}

TEST_P(TimestampDialogsDB, TimeEditRoundedEntryBecomesManual) {
    if (IsSkipped()) GTEST_SKIP();
    // The entry was rounded from 09:52 to 10:00. Once its end is changed by hand to 10:30, saving
    // marks it as manual and clears the rounding mode, as the end no longer comes from the
    // rounding.
    auto d = Open(Insert(EntryRow(60, "", "", At(20, 9), At(20, 10), 0, 0, "", 4, At(20, 9, 52))));
    EXPECT_TRUE(d->Status().FulltimestampVisible);
    d->Inputs.TimeTill = EncodeTime(10, 30, 0);
    d->RecalcTotal();
    EXPECT_EQ(d->Inputs.Total, 90);
    ASSERT_TRUE(d->Save());
    EXPECT_EQ(IntColumn(Id(60), "manualentry"), 1);
    EXPECT_EQ(IntColumn(Id(60), "fulltimestampmode"), 0);
    EXPECT_EQ(IntColumn(Id(60), "minutesneeded"), 90);
}

TEST_P(TimestampDialogsDB, TimeEditAdjustsTheNeighbours) {
    if (IsSkipped()) GTEST_SKIP();
    // The three entries touch at 09:00 and 10:00. Moving the middle one to 09:15 and 10:30
    // stretches the first to 08:00 to 09:15, which is 75 minutes, and shortens the last to 10:30
    // to 11:00, which is 30. The project does not matter for being a neighbour, but the user does.
    const std::string before = Insert(EntryRow(60, "", "", At(20, 8), At(20, 9)));
    const std::string after = Insert(EntryRow(62, "", kInternal, At(20, 10), At(20, 11))); // on another project
    const std::string other = Insert(EntryRow(63, kOther, "", At(20, 7), At(20, 9)));      // another user's entry stays
    auto d = Open(Insert(EntryRow(61, "", "", At(20, 9), At(20, 10))));
    d->Inputs.TimeFrom = EncodeTime(9, 15, 0);
    d->Inputs.TimeTill = EncodeTime(10, 30, 0);
    d->RecalcTotal();
    // Queued before saving, since the question is asked inside Save. One answer serves both
    // neighbours.
    fDialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(d->Save());
    ASSERT_EQ(fDialogs->Shown.size(), 1U);
    EXPECT_EQ(fDialogs->Shown[0], "Lückenlose Erfassung|Angrenzende Zeitstempel ebenfalls anpassen?");
    EXPECT_DOUBLE_EQ(Column(before, "tilltime"), At(20, 9, 15));
    EXPECT_EQ(IntColumn(before, "minutesneeded"), 75);
    EXPECT_DOUBLE_EQ(Column(after, "fromtime"), At(20, 10, 30));
    EXPECT_EQ(IntColumn(after, "minutesneeded"), 30);
    EXPECT_DOUBLE_EQ(Column(other, "tilltime"), At(20, 9));
    EXPECT_EQ(d->AdjustedPredecessor, before);
    for (const std::string& nr : {before, after, Id(61)})
        EXPECT_EQ(Text("select lastchangeby_nr from times where times_nr = :t", P({{"t", nr}})), kMe)
            << "the entry and its neighbours are stamped with the user who saved them";
    // the projects' totals follow every change: +15 (before) and +15 (the entry) here, -30 (after) there
    EXPECT_EQ(Count("select minutesneeded from projects where project_nr = :p", P({{"p", kOpen}})), 30);
    // The total is negative because Insert did not book the entry's 60 minutes; the column holds
    // only the change from 60 to 30.
    EXPECT_EQ(Count("select minutesneeded from projects where project_nr = :p", P({{"p", kInternal}})), -30);
    // Saving sends several notices, so the test looks for the neighbour's among them and does not
    // depend on their order.
    bool announced = false;
    for (const TBroadcast& b : fBroadcasts)
        announced |= b.Type == hlitTimestamp && b.State == hlicsUpdateAndKeepSelection && b.Nr == after;
    EXPECT_TRUE(announced);
}

TEST_P(TimestampDialogsDB, TimeEditLeavesUnsoundNeighbours) {
    if (IsSkipped()) GTEST_SKIP();
    // The predecessor is archived; the successor would end before it starts.
    const std::string before = Insert(EntryRow(60, "", "", At(20, 8), At(20, 9), 0, 0, Id(90)));
    const std::string after = Insert(EntryRow(62, "", "", At(20, 10), At(20, 10, 20)));
    auto d = Open(Insert(EntryRow(61, "", "", At(20, 9), At(20, 10))));
    d->Inputs.TimeFrom = EncodeTime(9, 15, 0);
    d->Inputs.TimeTill = EncodeTime(10, 30, 0);
    d->RecalcTotal();
    fDialogs->Answers = {HLDialogIdYes};
    // Neighbours that cannot be moved do not stop the save of the entry itself; they keep their
    // times.
    ASSERT_TRUE(d->Save());
    EXPECT_DOUBLE_EQ(Column(before, "tilltime"), At(20, 9));
    EXPECT_DOUBLE_EQ(Column(after, "fromtime"), At(20, 10));
    // The three texts are the question and one notice for each neighbour. The notice at index 1
    // names 10:00, so the successor is dealt with before the predecessor.
    ASSERT_EQ(fDialogs->Shown.size(), 3U);
    EXPECT_EQ(fDialogs->Shown[1],
              "Lückenlose Erfassung|Der angrenzende Zeitstempel vom 20.03.2024 10:00 kann nicht angepasst werden.");
}

TEST_P(TimestampDialogsDB, TimeEditPriceAndTimezone) {
    if (IsSkipped()) GTEST_SKIP();
    // The offset shown comes from the stored 60 minutes and not from the zone's name, hence +01:00
    // beside New York.
    auto d = Open(Insert(EntryRow(60, "", "", At(20, 9), At(20, 9, 50), 0, 0, "", 0, 0, "America/New_York", 60)));
    const THLTimeEditPrice p = d->RecalcPrice();
    EXPECT_EQ(p.BillingUnit, 15);
    EXPECT_EQ(p.Price, Currency::FromDouble(50.0 / 15 * 20)) << "no rounding without the project's rule";
    EXPECT_EQ(p.BillingUnitText(), "15min");
    EXPECT_EQ(d->Status().MessageTimezone, "Zeitzone: America/New_York (+01:00)");
    d->Inputs.AccountState = 1;
    // State 1 means not to be billed, so the price drops to zero and its field is hidden.
    EXPECT_EQ(d->RecalcPrice().Price, Currency());
    EXPECT_FALSE(d->Status().PriceVisible);
}

TEST_P(TimestampDialogsDB, TimeEditSaveAndNew) {
    if (IsSkipped()) GTEST_SKIP();
    auto d = Open(Insert(EntryRow(60, "", "", At(20, 9), At(20, 10))));
    // Turns the dialog to a fresh entry: a new key and no date, but the project is kept. Saving
    // must then add a row, so the count at the end is 2 and the first entry is not overwritten.
    d->NewData();
    EXPECT_NE(d->Record().times_nr, Id(60));
    EXPECT_EQ(d->Inputs.ProjectNr, kOpen);
    EXPECT_EQ(d->Inputs.DateFrom, 0);
    EXPECT_FALSE(d->Status().SaveEnabled) << "until a start date is entered";
    d->Inputs.DateFrom = d->Inputs.DateTill = EncodeDate(2024, 3, 20);
    d->Inputs.TimeFrom = EncodeTime(13, 0, 0);
    d->Inputs.TimeTill = EncodeTime(14, 0, 0);
    d->RecalcTotal();
    EXPECT_TRUE(d->Status().SaveEnabled);
    ASSERT_TRUE(d->Save());
    EXPECT_EQ(Count("select count(*) from times where storniert is null"), 2);
}

// --- split dialog ----------------------------------------------------------------------------------------------

TEST_P(TimestampDialogsDB, SplitAFinishedEntry) {
    if (IsSkipped()) GTEST_SKIP();
    // The range is 240 minutes with a break of 30, so 210 net. Half of the range puts the cut at
    // 10:00 and the break is shared 15 to 15, which leaves 120 - 15 = 105 minutes on each side.
    const std::string nr = Insert(EntryRow(60, "", "", At(20, 8), At(20, 12), 30));
    THLTimestampSplitPresenter d(fEnv);
    ASSERT_TRUE(d.Load(nr));
    EXPECT_TRUE(d.MaySplit());
    d.Show();
    EXPECT_EQ(d.Inputs.Mode, hlsmTime) << "no user parameters: split at the start";
    // Without a split point inside the entry there is nothing to save yet; CalcSplit turns the
    // inputs into the result that opens the button.
    EXPECT_FALSE(d.Status().OkEnabled);
    d.Inputs.Mode = hlsmPercentage;
    d.Inputs.Percentage = 50;
    d.Inputs.Account2 = false;
    d.CalcSplit();
    ASSERT_TRUE(d.Status().OkEnabled);
    ASSERT_TRUE(d.Save());
    ASSERT_FALSE(d.NewTimesNr.empty());
    EXPECT_DOUBLE_EQ(Column(nr, "tilltime"), At(20, 10));
    EXPECT_EQ(IntColumn(nr, "minutesneeded"), 105);
    EXPECT_EQ(IntColumn(nr, "minutespause"), 15);
    EXPECT_EQ(IntColumn(nr, "state"), 0);
    EXPECT_DOUBLE_EQ(Column(d.NewTimesNr, "fromtime"), At(20, 10));
    EXPECT_DOUBLE_EQ(Column(d.NewTimesNr, "tilltime"), At(20, 12));
    EXPECT_EQ(IntColumn(d.NewTimesNr, "minutesneeded"), 105);
    EXPECT_EQ(IntColumn(d.NewTimesNr, "state"), 1) << "its box unchecked";
    EXPECT_EQ(Text("select comment from times where times_nr = :t", P({{"t", d.NewTimesNr}})), "Aufmaß");
    EXPECT_EQ(Text("select project_nr from times where times_nr = :t", P({{"t", d.NewTimesNr}})), kOpen);
    // The total starts at 0 here because Insert books nothing. Both parts together still make 210
    // minutes, so the split may not change it.
    EXPECT_EQ(Count("select minutesneeded from projects where project_nr = :p", P({{"p", kOpen}})), 0)
        << "a finished entry's minutes were booked before and keep their sum";
}

TEST_P(TimestampDialogsDB, SplitARunningEntry) {
    if (IsSkipped()) GTEST_SKIP();
    const std::string nr = Insert(EntryRow(60, "", "", At(20, 9), 0));
    THLTimestampSplitPresenter d(fEnv);
    ASSERT_TRUE(d.Load(nr));
    d.Show();
    d.Inputs.SplitTime = At(20, 11);
    d.CalcSplit();
    EXPECT_EQ(d.Result.Total2, 60) << "up to the clock's 12:00";
    EXPECT_EQ(d.Status().EndHint, "12:00");
    EXPECT_FALSE(d.ClockMoved());
    // The old clock is destroyed before the new one is built. Assigning directly would build the
    // new clock first and destroy the old one after it, so the old destructor would run while the
    // new clock is in force.
    fClock.reset();
    fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(At(20, 12, 30)));
    // The clock went from 12:00 to 12:30 after the last calculation, so the shown second part of
    // 60 minutes is out of date. A new CalcSplit brings it to 90.
    EXPECT_TRUE(d.ClockMoved());
    d.CalcSplit();
    EXPECT_EQ(d.Result.Total2, 90);
    ASSERT_TRUE(d.Save());
    EXPECT_DOUBLE_EQ(Column(nr, "tilltime"), At(20, 11));
    EXPECT_EQ(IntColumn(nr, "minutesneeded"), 120);
    EXPECT_EQ(Count("select count(*) from times where tilltime is null and times_nr = :t", P({{"t", d.NewTimesNr}})), 1)
        << "the second part runs on";
    // The first part was closed, so the split must leave exactly one running entry.
    EXPECT_EQ(Count("select count(*) from times where tilltime is null"), 1);
    // A running entry has no minutes booked, so closing its first part books the whole 09:00 to
    // 11:00, unlike the split of a finished entry.
    EXPECT_EQ(Count("select minutesneeded from projects where project_nr = :p", P({{"p", kOpen}})), 120)
        << "the closed first part is booked on the project";
}

TEST_P(TimestampDialogsDB, SplitOnlyOwnEntriesWithoutTheRight) {
    if (IsSkipped()) GTEST_SKIP();
    THLTimestampSplitPresenter d(fEnv);
    // No entry with this key exists, so loading fails. Another user's entry does load, and the
    // refusal comes from MaySplit.
    EXPECT_FALSE(d.Load(Id(69)));
    ASSERT_TRUE(d.Load(Insert(EntryRow(60, kOther, "", At(20, 8), At(20, 12)))));
    EXPECT_FALSE(d.MaySplit());
    // The presenter is not loaded again; it asks the shared context anew and finds the right.
    Grant(hlrights::EditTimestampsOfOthers);
    EXPECT_TRUE(d.MaySplit());
}

// --- viewer ------------------------------------------------------------------------------------------------------

TEST_P(TimestampDialogsDB, ViewerRangesAndHeaders) {
    if (IsSkipped()) GTEST_SKIP();
    const std::string invoice = Id(31);
    Exec("insert into invoices (invoice_nr, client_nr) values (:i, :c)", P({{"i", invoice}, {"c", kClient}}));
    // Two items overlap and together cover 1 to 31 March. The third spans February to April but is
    // marked as deleted, so it would widen the range if it were counted. Its days in the tuple are
    // not used, as its dates are set apart below.
    for (const auto& [n, from, till] : {std::tuple{32, 1, 15}, std::tuple{33, 10, 31}, std::tuple{34, 1, 1}}) {
        THLDBParams p = P({{"nr", Id(n)}, {"i", invoice}});
        p.SetDateTime("f", n == 34 ? EncodeDate(2024, 2, 1) : EncodeDateTime(2024, 3, from, 10, 0, 0));
        p.SetDateTime("t", n == 34 ? EncodeDate(2024, 4, 30) : EncodeDateTime(2024, 3, till, 10, 0, 0));
        Exec(std::string("insert into invoiceitems (invoiceitem_nr, invoice_nr, daterange_from, daterange_till, "
                         "storniert) values (:nr, :i, :f, :t, ") +
                 (n == 34 ? ":now" : "null") + ")",
             p);
    }
    Commit();
    THLTimestampsViewerPresenter v(fEnv);
    THLTimestampsViewerArgs a;
    a.InvoiceNr = invoice;
    v.Open(a);
    // The items start and end at 10:00, yet the viewer's range holds plain dates without that
    // time.
    EXPECT_EQ(v.Args.DateFrom, EncodeDate(2024, 3, 1)) << "the deleted item does not count";
    EXPECT_EQ(v.Args.DateTill, EncodeDate(2024, 3, 31));
    EXPECT_EQ(v.Args.ClientNr, kClient) << "the invoice's client";
    EXPECT_TRUE(v.InvoicePanelVisible);
    EXPECT_EQ(v.HeaderText, "Hier sehen Sie alle in der Rechnung enthaltenen Zeitstempel.");
    // The same list and viewer serve all three openings, so each ApplyTo also has to replace the
    // date filter left by the one before.
    TqdHLTreeTimestampsBase list;
    v.ApplyTo(list);
    EXPECT_EQ(list.FilterDate(), hlfdDateThisMonth) << "1 to 31 March is this month on 20 March";
    EXPECT_EQ(list.FilterInvoice_Nr, invoice);
    EXPECT_EQ(list.MasterClient_Nr, kClient);

    // a task only: today, the task panel with the module and the right
    System([](TSysConfiguration& s) { s.ModuleActiveTodo = true; });
    Grant(hlrights::ViewTodos);
    THLTimestampsViewerArgs task;
    // No task row is inserted; the key alone is enough to open the viewer. With no range given,
    // the fixed clock's day becomes both ends.
    task.TodoNr = Id(41);
    v.Open(task);
    EXPECT_EQ(v.Args.DateFrom, EncodeDate(2024, 3, 20));
    EXPECT_EQ(v.Args.DateTill, EncodeDate(2024, 3, 20));
    EXPECT_TRUE(v.TodoPanelVisible);
    EXPECT_FALSE(v.InvoicePanelVisible);
    EXPECT_FALSE(v.ProjectPanelVisible);
    EXPECT_EQ(v.HeaderText, "Hier sehen Sie alle in der Aufgabe enthaltenen Zeitstempel.");
    v.ApplyTo(list);
    EXPECT_EQ(list.FilterDate(), hlfdDateToday);

    // a project: its client; without the invoice module no date and client panel
    THLTimestampsViewerArgs project;
    project.ProjectNr = kOpen;
    // 4 to 8 March matches none of the named ranges the filter knows, so it is applied as a
    // user-defined one with its own end date.
    project.DateFrom = EncodeDate(2024, 3, 4);
    project.DateTill = EncodeDate(2024, 3, 8);
    v.Open(project);
    EXPECT_EQ(v.Args.ClientNr, kClient);
    EXPECT_FALSE(v.InvoicePanelVisible);
    EXPECT_EQ(v.Args.DateFrom, EncodeDate(2024, 3, 4)) << "the caller's range";
    v.ApplyTo(list);
    EXPECT_EQ(list.FilterDate(), hlfdDateUserdefined);
    EXPECT_EQ(list.FilterDateTill, EncodeDate(2024, 3, 8));
    EXPECT_EQ(v.HeaderText, "Hier sehen Sie alle in dem Projekt enthaltenen Zeitstempel.");
    System([](TSysConfiguration& s) { s.ModuleActiveInvoice = true; });
    Grant(hlrights::ViewInvoices);
    // The panel flags are fields filled by Open, so the viewer is opened again after the module
    // and the right were added.
    v.Open(project);
    EXPECT_TRUE(v.InvoicePanelVisible);
}

// --- adding time afterwards -----------------------------------------------------------------------------------

class TimeAddDB : public TimestampDialogsDB {
protected:
    // The add dialog's surroundings as its window makes them: the hours of my row and my running entry read by the
    // dialog itself.
    THLTimeAddEnv AddEnv() const {
        // Built on the same shared context as fEnv, with its fixed zone copied over; otherwise the
        // machine's zone would be stored in the entries added here.
        THLTimeAddEnv env = HLTimeAddEnvOf(fContext);
        env.LocalTimeZoneName = fEnv.LocalTimeZoneName;
        return env;
    }
    // A dialog for the logged-in user on the open project, on 20 March; his row gives him 8 hours a day.
    std::unique_ptr<THLTimeAddPresenter> Add(THLTimeAddArt art, const std::string& project = std::string()) {
        auto d = std::make_unique<THLTimeAddPresenter>(AddEnv());
        // The zeros mean that no times are given. The last key ends up in the new entry's
        // ctilog_nr.
        EXPECT_TRUE(d->Preset("", project.empty() ? kOpen : project, "", "", EncodeDate(2024, 3, 20), 0, 0, Id(77)));
        d->ReadSettings(false);
        d->Show();
        // Set last, because Preset may choose the mode itself, as it does when it is given a start
        // and an end.
        d->Inputs.Art = art;
        return d;
    }
    struct TRow {
        TDateTime From, Till;
        int Minutes, Pause, State;
    };
    // Reads every row of the table in the order of the starts, so the index follows the days of a
    // split. A test that counts rows must first clear what earlier blocks left.
    std::vector<TRow> Rows() {
        std::vector<TRow> rows;
        THLADQuery q(C());
        q.SQL = "select fromtime, tilltime, minutesneeded, minutespause, state from times order by fromtime";
        q.Open();
        for (; !q.Eof(); q.Next())
            rows.push_back({q.Fields(0).AsDateTime(), q.Fields(1).AsDateTime(),
                            static_cast<int>(q.Fields(2).AsInteger()), static_cast<int>(q.Fields(3).AsInteger()),
                            static_cast<int>(q.Fields(4).AsInteger())});
        return rows;
    }
};

TEST_P(TimeAddDB, FromTillOverMidnight) {
    if (IsSkipped()) GTEST_SKIP();
    // The seed assigns no user to a project, so with assignments in use the save would be refused.
    System([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
    auto d = Add(hltaFromTill);
    d->SetDate(EncodeDate(2024, 3, 10));
    d->Inputs.TimeFrom = EncodeTime(22, 0, 0);
    // An end earlier than the start is taken as the next day: 22:00 on the 10th to 02:00 on the
    // 11th is 240 minutes, less the break of 30 makes 210.
    d->Inputs.TimeTill = EncodeTime(2, 0, 0);
    // The flag tells that an end was entered; the time alone cannot, since 0 is also midnight.
    d->Inputs.HasTimeTill = true;
    d->Inputs.MinutesPause = 30;
    EXPECT_EQ(d->Status().TotalMinutes, 210);
    ASSERT_TRUE(d->Save());
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_DOUBLE_EQ(rows[0].From, At(10, 22));
    EXPECT_DOUBLE_EQ(rows[0].Till, At(11, 2));
    EXPECT_EQ(rows[0].Minutes, 210);
    EXPECT_EQ(rows[0].State, 0);
    EXPECT_EQ(Text("select ctilog_nr from times"), Id(77));
    EXPECT_EQ(Count("select manualentry from times"), 1);
    EXPECT_EQ(Text("select timezonename from times"), "Europe/Berlin");
    EXPECT_EQ(Text("select lastchangeby_nr from times"), kMe) << "stamped with the user who added it";
    EXPECT_NEAR(d->Inputs.TimeFrom, EncodeTime(2, 0, 0), 1e-9) << "the next entry starts at the end";
    EXPECT_FALSE(d->Inputs.HasTimeTill);
}

TEST_P(TimeAddDB, HoursAndTheSplitOverWorkdays) {
    if (IsSkipped()) GTEST_SKIP();
    System([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
    {
        auto d = Add(hltaHours);
        d->Inputs.TimeFrom = EncodeTime(8, 0, 0);
        // Exactly the 8 hours of the user's row is still one day, so no question comes. After
        // saving, the next start is 16:00 and the duration is empty again.
        d->Inputs.HoursEntry = 480;
        ASSERT_TRUE(d->Save());
        EXPECT_TRUE(fDialogs->Shown.empty()) << "8 hours are one day's work";
        EXPECT_NEAR(d->Inputs.TimeFrom, EncodeTime(16, 0, 0), 1e-9);
        EXPECT_EQ(d->Inputs.HoursEntry, 0);
        EXPECT_EQ(d->ListCaption().substr(0, 24), "Bereits erfasste Zeiten:");
        d->Inputs.AllProjects = false;
        EXPECT_NE(d->ListCaption().find("Neubau"), std::string::npos) << d->ListCaption();
    }
    Exec("delete from times");
    Commit();
    {
        auto d = Add(hltaHours);
        d->Inputs.TimeFrom = EncodeTime(8, 0, 0);
        // 570 minutes are 9.5 hours, more than one day of 8 and less than two, so the question
        // speaks of 2 work days. Cancelling writes nothing.
        d->Inputs.HoursEntry = 570;
        fDialogs->Answers = {HLDialogIdFirstCustom + 4}; // "Abbrechen"
        EXPECT_FALSE(d->Save());
        ASSERT_EQ(fDialogs->Shown.size(), 1U);
        EXPECT_EQ(fDialogs->Shown[0],
                  "Arbeitszeit aufteilen|Wie wollen Sie die 9,50 Stunden auf 2 Arbeitstage (a 8,0 Stunden) aufteilen?");
        EXPECT_TRUE(Rows().empty());
        EXPECT_EQ(d->Inputs.HoursEntry, 570) << "the input is kept";
    }
    {
        // 20 hours with an hour's break from Friday 08:00, Monday to Friday: every net minute is kept
        auto d = Add(hltaHours);
        // The 22nd is a Friday. The first answer leaves out the week-end, so the parts fall on the
        // 22nd, 25th and 26th.
        d->SetDate(EncodeDate(2024, 3, 22));
        d->Inputs.TimeFrom = EncodeTime(8, 0, 0);
        d->Inputs.HoursEntry = 1200;
        d->Inputs.PauseEntry = 60;
        fDialogs->Answers = {HLDialogIdFirstCustom};
        ASSERT_TRUE(d->Save());
        const auto rows = Rows();
        ASSERT_EQ(rows.size(), 3U);
        // The break of 60 is shared as 20 a day. A full day runs from 08:00 for 480 + 20 minutes
        // to 16:20, and the remaining 240 + 20 minutes end at 12:20.
        const TDateTime till[] = {At(22, 16, 20), At(25, 16, 20), At(26, 12, 20)};
        const int minutes[] = {480, 480, 240};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(rows[i].Till, till[i], 1e-6) << i;
            EXPECT_EQ(rows[i].Minutes, minutes[i]) << i;
            EXPECT_EQ(rows[i].Pause, 20) << i;
        }
        EXPECT_EQ(d->Written.size(), 3U);
        EXPECT_NEAR(d->Inputs.TimeFrom, EncodeTime(8, 0, 0), 1e-9) << "more than a day's work: next start 08:00";
    }
    Exec("delete from times");
    Commit();
    {
        auto d = Add(hltaHours);
        d->Inputs.TimeFrom = EncodeTime(8, 0, 0);
        // 25 hours left in one piece pass the question but fail the check on 24 hours a day, hence
        // two dialogs and no row.
        d->Inputs.HoursEntry = 1500;
        // The two questions of the blocks above are still recorded and would spoil the count.
        fDialogs->Shown.clear();
        fDialogs->Answers = {HLDialogIdFirstCustom + 3}; // "Nicht aufteilen"
        EXPECT_FALSE(d->Save());
        ASSERT_EQ(fDialogs->Shown.size(), 2U);
        EXPECT_EQ(fDialogs->Shown[1],
                  "Eingabeprüfung|Es können nur Zeitstempel kleiner 24 Stunden pro Tag erfasst werden.");
        EXPECT_TRUE(Rows().empty());
    }
}

TEST_P(TimeAddDB, SaveChecks) {
    if (IsSkipped()) GTEST_SKIP();
    // Fills an entry that is valid in itself, so a refusal comes from the rule under test. The
    // tests below read the last dialog, because the record is not cleared between the blocks.
    const auto fill = [](THLTimeAddPresenter& d, TDateTime date) {
        d.SetDate(date);
        d.Inputs.TimeFrom = EncodeTime(8, 0, 0);
        d.Inputs.HoursEntry = 60;
    };
    // assignments in use and none for the user
    {
        auto d = Add(hltaHours);
        fill(*d, EncodeDate(2024, 3, 20));
        // The reason is already shown in the status before the user tries to save.
        EXPECT_EQ(d->Status().MessageProject,
                  "Sie können nur Zeiten für Projekte erfassen die dem Mitarbeiter \"anna\" zugeordnet wurden.");
        EXPECT_FALSE(d->Save());
        EXPECT_EQ(fDialogs->Shown.back().substr(0, 9), "Nachtrag|");
    }
    System([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
    {
        auto d = Add(hltaHours, kNoAccount);
        fill(*d, EncodeDate(2024, 3, 20));
        EXPECT_EQ(d->Status().MessageProject, "Das Projekt wurde nicht als Zeitkonto freigeschaltet");
        EXPECT_FALSE(d->Save());
        EXPECT_EQ(fDialogs->Shown.back().substr(0, 15), "Kein Zeitkonto|");
    }
    {
        auto d = Add(hltaHours);
        fill(*d, EncodeDate(2024, 3, 20));
        d->Inputs.UserNr = kOther;
        EXPECT_FALSE(d->Save());
        EXPECT_EQ(fDialogs->Shown.back(),
                  "Rechtesystem|Sie haben nicht das Recht Zeiten für andere Mitarbeiter zu erfassen.");
    }
    System([](TSysConfiguration& s) {
        s.ManualEntryRangeActive = true;
        s.ManualEntryRange = 30;
    });
    {
        auto d = Add(hltaHours);
        // February 2024 has 29 days, so it is 11 + 20 = 31 days to 20 March, one more than
        // allowed. The same open dialog then saves for an administrator, and the flag is taken
        // back for the next block.
        fill(*d, EncodeDate(2024, 2, 18)); // 31 days back
        EXPECT_FALSE(d->Save());
        EXPECT_EQ(fDialogs->Shown.back(),
                  "Nachtrag nicht möglich|Nachträge sind nur bis zu 30 Tage rückwirkend erlaubt.");
        Administrator(true);
        EXPECT_TRUE(d->Save());
        Administrator(false);
    }
    {
        // billable, but the project books only internally
        auto d = Add(hltaHours, kInternal);
        fill(*d, EncodeDate(2024, 3, 20));
        // The choice is overruled by the project's account mode 0: the entry is stored with state
        // 1.
        d->Inputs.Billable = true;
        ASSERT_TRUE(d->Save());
        EXPECT_EQ(Count("select state from times where project_nr = :p", P({{"p", kInternal}})), 1);
    }
    EXPECT_TRUE(Count("select count(*) from times where project_nr = :p", P({{"p", kNoAccount}})) == 0);
}

TEST_P(TimeAddDB, StatusOfTheModes) {
    if (IsSkipped()) GTEST_SKIP();
    System([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
    auto d = Add(hltaHours);
    d->Inputs.TimeFrom = EncodeTime(8, 0, 0);
    d->Inputs.HoursEntry = 90;
    // The hours are net, so the break is added to find the end: 08:00 + 90 + 15 minutes is 09:45.
    d->Inputs.PauseEntry = 15;
    THLTimeAddStatus s = d->Status();
    EXPECT_NEAR(s.ComputedEnd, EncodeTime(9, 45, 0), 1e-9);
    EXPECT_TRUE(s.SaveEnabled);
    EXPECT_FALSE(s.EndEnabled);
    EXPECT_TRUE(s.HoursVisible);
    d->Inputs.Art = hltaRetro;
    d->Inputs.TimeTillRetro = EncodeTime(17, 5, 0);
    d->Inputs.HasTimeTillRetro = true;
    // This mode counts back from the end: 17:05 less 120 minutes is 15:05. The break of 15 entered
    // for the other mode is not included.
    d->Inputs.HoursRetro = 120;
    s = d->Status();
    EXPECT_NEAR(s.ComputedStart, EncodeTime(15, 5, 0), 1e-9);
    EXPECT_FALSE(s.StartVisible);
    EXPECT_TRUE(s.SaveEnabled);
    d->Inputs.ProjectNr.clear();
    d->ProjectChanged();
    EXPECT_FALSE(d->Status().SaveEnabled);
    EXPECT_TRUE(d->Status().ProjectInvalid);
    // a project priced by a price table needs a price group, which only a holder of the price-table right sees
    // and chooses
    Exec("update projects set getpricefrom = 4 where project_nr = :p", P({{"p", kOpen}}));
    Commit();
    System([](TSysConfiguration& sys) { sys.ModuleActivePricetables = true; });
    auto t = Add(hltaHours);
    // Called by hand, as the project's price source is already set in the database when this new
    // dialog opens.
    t->ProjectChanged();
    t->Inputs.TimeFrom = EncodeTime(8, 0, 0);
    t->Inputs.HoursEntry = 60;
    s = t->Status();
    EXPECT_FALSE(s.PricegroupVisible) << "without the price-table right";
    // The missing price group does not block a user who cannot see the field. Once the right is
    // granted, the same open dialog shows the field, marks it and refuses to save until a group is
    // chosen.
    EXPECT_TRUE(s.SaveEnabled);
    Grant(hlrights::ViewPricetables);
    s = t->Status();
    EXPECT_TRUE(s.PricegroupVisible);
    EXPECT_TRUE(s.PricegroupLabelError);
    EXPECT_FALSE(s.SaveEnabled);
}

TEST_P(TimeAddDB, Presets) {
    if (IsSkipped()) GTEST_SKIP();
    Insert(EntryRow(70, "", kInternal, At(20, 9), 0)); // my running entry
    const THLTimeAddEnv env = AddEnv();
    THLTimeAddPresenter own(env);
    // With neither project nor user given, the project comes from the user's running entry.
    ASSERT_TRUE(own.Preset("", "", "", "", EncodeDate(2024, 3, 20), 0, 0, ""));
    EXPECT_EQ(own.Inputs.ProjectNr, kInternal) << "the running project";
    THLTimeAddPresenter other(env);
    Grant(hlrights::EditTimestampsOfOthers);
    // For another user the running project of the logged-in one is not taken over. The given start
    // and end switch the dialog to the mode with both times and fill the end.
    ASSERT_TRUE(other.Preset("", "", "", kOther, EncodeDate(2024, 3, 20), At(20, 10), At(20, 10, 20), Id(77)));
    EXPECT_EQ(other.Inputs.ProjectNr, "");
    EXPECT_EQ(other.Inputs.UserNr, kOther);
    EXPECT_EQ(other.Inputs.Art, hltaFromTill);
    EXPECT_TRUE(other.Inputs.HasTimeTill);
    Withdraw(hlrights::AddTimestamps);
    THLTimeAddPresenter refused(env);
    // The right to add entries is asked in Preset, so the dialog is refused before it is shown.
    EXPECT_FALSE(refused.Preset("", "", "", "", 0, 0, 0, ""));
}

} // namespace hl::test::timestampdialogs
