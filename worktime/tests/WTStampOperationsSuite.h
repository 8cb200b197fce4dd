/*
 * Runs the functions on clock stamps against real tables and checks the rows they leave behind.
 * The fixture builds a small world of work models, a holiday and employments. Stamps enter it
 * either as bare rows through Stamp or on the full path through Add and the WT functions, which
 * pair, log, recompute the day and announce the change. Results are read back with SQL helpers,
 * and the tests share a fixed clock, the work-time caches and the list of announced changes. A
 * test that alters a work model has to re-read the caches before the change shows. The tests are
 * parameterised but get no values here, so the one source file that includes this header has to
 * instantiate the suite.
 */
#pragma once
// Clock stamps and daily totals on a real database (SQLite in a temporary folder, or the PostgreSQL test server,
// each test in a database of its own): reading the stamps of a user, the employment pre-check, inserting with
// automatic pairing, cancelling, moving and the month lock, pairs and breaks, the daily-total writer, the
// recalculations, ignored errors, the stamp log and attendance made from time entries. The clock stands at
// Thursday 19 March 2026, 10:15; the user works Monday to Friday, 8 hours, with a 30-minute break after 6 hours.
#include "core/HLClock.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/schema/HLDBPatchlevel91_93.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestUserRights.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTDayTotals.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTWorktimestampEdits.h"
#include "worktime/WTWorktimestampQueries.h"
#include "worktime/WTWorktimestamps.h"
#include "worktime/tests/WTTestRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace hl::test::wtstamps {

using namespace hl::test::patchlevel;
using namespace hl::test::wtrows;

// kUser and kUser2 are fully set up. The next three each lack one thing, no employment, no
// calendar or no week model, so that WTCheckEmployment has a user for each of these codes. kActing
// is the one who makes the changes.
const std::string kUser = Id(101), kUser2 = Id(102), kNoEmployment = Id(103), kNoCalendar = Id(104), kNoWeek = Id(105),
                  kActing = Id(199);
const std::string kBreakRule = Id(201), kDayModel = Id(301), kWeekModel = Id(302), kCalendar = Id(401);
const std::string kTplHoliday = Id(411);
const std::string kPauseProject = Id(701);
// Key columns hold this value for "no key", for instance in a stamp without a pair or a weekday
// without a day model.
const std::string kEmpty = "{11111111-1111-1111-1111-111111111111}";
// TDateTime counts days, so adding 1 gives the next day; kMonday + 3 is Thursday 19 March, the day
// of the fixed clock.
const TDateTime kMonday = EncodeDate(2026, 3, 16), kTuesday = kMonday + 1, kToday = kMonday + 3;

// Adds the time as a fraction of a day, so 12:00 adds 0.5. The day must be a whole date, or its
// own time would be added in.
inline TDateTime At(TDateTime day, int h, int n, int s = 0) {
    return day + EncodeTime(h, n, s, 0);
}

// One announcement as the item-changed handler received it; the handler's fourth argument is not
// kept.
struct TChange {
    THLItemType Type;
    THLItemChangedState State;
    std::string Nr;
};

class WTStampOperations : public PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // After a skip or a fatal failure in the base class there may be no database to fill, so
        // nothing more is set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // Fixed before login and rows, so that today, and with it past and future, does not depend
        // on the day the tests run.
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(At(kToday, 10, 15)));
        // The call takes no connection: the caches belong to the process, not to one test's
        // database. Building them anew keeps the rows of an earlier test out.
        WTCreateCaches();
        // the acting user logs in from his row and his own rights group
        fActing = LoginWithOwnRights(A(), kActing, {hlrights::WorktimeFromTimeEntries});
        // the projects the time entries are booked on
        for (const std::string& project : {kPauseProject, Id(702)})
            Insert("projects",
                   {V("project_nr", project), V("parent_project_nr", project), V("projectname", "Projekt")});
        Commit();
        // Installed before InsertWorld, yet the list is still empty when a test begins, because
        // plain row inserts announce nothing. Tests can therefore count from index 0.
        HLSetItemChangedHandler(
            [this](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
                fChanges.push_back({type, state, nr});
            });
        InsertWorld();
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture and would outlive it, so it is removed
        // first.
        HLSetItemChangedHandler(nullptr);
        WTCreateCaches();
        fClock.reset();
        PatchlevelDatabase::TearDown();
    }
    THLADConnection& A() { return *C(); }
    void Insert(const std::string& table, const std::vector<TValue>& values) { InsertRow(C(), table, values); }

    void InsertUser(const std::string& user, const char* shortcut) {
        Insert("users", {V("user_nr", user), V("shortcut", shortcut), V("firstname", "Erika"), V("lastname", shortcut),
                         I("accessmode", 0)});
    }
    void InsertWorld() {
        // The rule takes 30 minutes off once more than 6 hours are worked: 08:00 to 16:00 gives
        // 7.5 hours, while 08:00 to 12:00 stays at 4.
        Insert("breaktimerules",
               {V("breaktimerule_nr", kBreakRule), V("breakrulename", "Deutschland"), N("rule1_workhours", 6),
                I("rule1_breakminutes", 30), N("maximumworkhoursday", 10), I("breakrulemode", 2), I("active", 1)});
        Insert("workmodeldays", {V("workmodelday_nr", kDayModel), V("daymodelname", "Normaltag"), N("hoursday", 8),
                                 I("active", 1), D("date_created", EncodeDate(2026, 1, 1))});
        // Days 6 and 7 have no day model, so Saturday and Sunday are no work days and stamps on
        // them are refused.
        std::vector<TValue> week = {V("workmodelweek_nr", kWeekModel),
                                    V("weekmodelname", "Vollzeit"),
                                    N("hoursweek", 40),
                                    I("active", 1),
                                    I("hoursmode", 0),
                                    V("breaktimerule_nr", kBreakRule),
                                    V("workmodelday6_nr", kEmpty),
                                    V("workmodelday7_nr", kEmpty)};
        // The columns for Monday to Friday, workmodelday1_nr to workmodelday5_nr, share one day
        // model of 8 hours.
        for (int d = 1; d <= 5; ++d) week.push_back(V("workmodelday" + std::to_string(d) + "_nr", kDayModel));
        Insert("workmodelweeks", week);
        // The template carries just day and month, with 1900 as the year. The holidays row for
        // 2026 below makes it Friday 13 March 2026.
        Insert("holidaytemplates", {V("holidaytemplate_nr", kTplHoliday), V("holidayname", "Testfeiertag"),
                                    D("date_holiday", EncodeDate(1900, 3, 13)), I("holidaytype", 0)});
        Insert("holidaycalendars", {V("holidaycalendar_nr", kCalendar), V("calendarname", "Test"), I("active", 1)});
        Insert("holidays", {V("holiday_nr", CreateGUIDString()), V("holidaycalendar_nr", kCalendar),
                            V("holidaytemplate_nr", kTplHoliday), I("year", 2026)});
        // Employments begin on 1 March 2026 and have no end. kNoEmployment is missing from the
        // list on purpose; kNoCalendar and kNoWeek get the empty key in one column.
        for (const auto& [user, calendar, week_nr] :
             {std::tuple{kUser, kCalendar, kWeekModel}, std::tuple{kUser2, kCalendar, kWeekModel},
              std::tuple{kNoCalendar, kEmpty, kWeekModel}, std::tuple{kNoWeek, kCalendar, kEmpty}})
            Insert("employments",
                   {V("employment_nr", CreateGUIDString()), V("user_nr", user), D("date_start", EncodeDate(2026, 3, 1)),
                    V("workmodelweek_nr", week_nr), V("holidaycalendar_nr", calendar)});
        InsertUser(kUser, "EM");
        InsertUser(kUser2, "MM");
    }

    // Inserts a stamp row directly.
    std::string Stamp(const std::string& user, TDateTime time, TWTStampType type, TWTStampMode mode = wtsmWorktime,
                      const std::string& pair = "") {
        // The row goes in without pairing, log entry, daily total or month lock. A test that needs
        // a total has to start the calculation itself, and a stamp can be placed where the WT
        // functions would refuse it.
        const std::string nr = CreateGUIDString();
        Insert("worktimestamps",
               {V("worktimestamp_nr", nr), V("user_nr", user), D("stamptime", time), I("stamptype", type),
                I("stampmode", mode), V("worktimestamp_pair_nr", pair.empty() ? kEmpty : pair)});
        return nr;
    }
    std::string Add(TWTStampType type, TDateTime time, TWTStampMode mode = wtsmWorktime,
                    const std::string& user = kUser) {
        // Stays empty when no stamp was written. That covers a refusal as well as an Out that
        // cancels the In of the same minute, so an empty result alone does not tell the two apart.
        std::string nr;
        WTAddWorktimestamp(A(), fActing, user, type, "", time, mode, wtsdPC, "", true, true, false, true, "", nr);
        return nr;
    }
    THLDBParams P(const std::string& nr) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return p;
    }
    std::string StampPair(const std::string& nr) {
        // An In that opens a pair holds its own key, the Out that closes it holds the key of the
        // In, and an unpaired stamp holds kEmpty.
        return Text("select worktimestamp_pair_nr from worktimestamps where worktimestamp_nr = :nr", P(nr));
    }
    bool Cancelled(const std::string& nr) {
        // A cancelled stamp keeps its row with storniert set. An unknown key gives false too, so
        // the key has to come from a successful insert.
        return Count("select count(*) from worktimestamps where worktimestamp_nr = :nr and storniert is not null",
                     P(nr)) == 1;
    }
    int LiveStamps(const std::string& user = kUser) {
        return Count("select count(*) from worktimestamps where storniert is null and user_nr = :nr", P(user));
    }
    // The user's live daily total of the day: key, actual hours, timestampcount, warningtags.
    struct TTotal {
        std::string nr;
        double actual = 0, target = 0, breakhours = 0;
        int count = 0;
        std::string tags, absence;
    };
    TTotal Total(TDateTime day, const std::string& user = kUser) {
        TTotal t;
        // Without a live total the key stays empty and the figures stay 0. A test that expects 0
        // hours should therefore look at the key or the tags as well.
        WTFindDayTotalNr(A(), user, t.nr, day);
        if (t.nr.empty()) return t;
        auto q = HLDBOpenSql(C(), "select * from worktimetotals where worktimetotal_nr = :nr", P(t.nr), true);
        t.actual = q->FieldByName("actualhours").AsFloat();
        t.target = q->FieldByName("targethours").AsFloat();
        t.breakhours = q->FieldByName("breakhours").AsFloat();
        t.count = q->FieldByName("timestampcount").AsInteger();
        t.tags = q->FieldByName("warningtags").AsString();
        t.absence = q->FieldByName("absencetype_nr").AsString();
        return t;
    }
    // Closes March by hand. What locks the day is Monday's total pointing to the month's request,
    // so both rows are needed. Stamps that shall exist on the locked day have to go in through
    // Stamp.
    void LockMonday() {
        const std::string request = Id(801);
        Insert("monthtotalrequests", {V("monthtotalrequest_nr", request), V("user_nr", kUser), I("year", 2026),
                                      I("month", 3), I("approvalstate", 1)});
        Insert("worktimetotals", {V("worktimetotal_nr", Id(802)), V("user_nr", kUser), D("fromtime", kMonday),
                                  V("monthtotalrequest_nr", request)});
    }

    THLUserContext fActing;
    std::vector<TChange> fChanges;
    std::unique_ptr<ScopedFixedClock> fClock;
};

TEST_P(WTStampOperations, ReadingCutsToTheMinuteAndSkipsCancelledAndOtherDays) {
    // The 45 seconds are cut on reading. That makes the first pair 08:00 to 12:00, 240 whole
    // minutes.
    Stamp(kUser, At(kMonday, 8, 0, 45), wtstIn);
    Stamp(kUser, At(kMonday, 12, 0), wtstOut);
    Stamp(kUser, At(kMonday, 12, 0), wtstIn);
    const std::string cancelled = Stamp(kUser, At(kMonday, 13, 0), wtstOut);
    Exec("update worktimestamps set storniert = {dt 2026-03-17 00:00:00} where worktimestamp_nr = :nr", P(cancelled));
    // Midnight of Tuesday is the first moment outside Monday and must not be read with it.
    Stamp(kUser, kTuesday, wtstOut);
    Stamp(kUser2, At(kMonday, 9, 0), wtstIn);
    TWTWorktimestamps list;
    // The times of day in the range are ignored: 15:00 to 09:00 on one date still reads the whole
    // Monday, and date_start is its midnight.
    ASSERT_TRUE(list.ReadFromDatabase(A(), fActing, kUser, At(kMonday, 15, 0), At(kMonday, 9, 0)));
    ASSERT_EQ(list.Worktimestamps.size(), 3u);
    EXPECT_DOUBLE_EQ(list.Worktimestamps[0]->stamptime, At(kMonday, 8, 0));
    EXPECT_EQ(list.Worktimestamps[1]->stamptype, wtstOut) << "Out before In at the same moment";
    EXPECT_FALSE(list.Worktimestamps[0]->hasnoemployment);
    EXPECT_DOUBLE_EQ(list.date_start, kMonday);
    // The second pair is the In at 12:00, left open because the Out at 13:00 is cancelled.
    EXPECT_EQ(list.WorktimestampPairs.size(), 2u);
    EXPECT_EQ(list.WorktimestampPairs[0]->minutes, 240);

    THLUserContext user2;
    user2.UserNr = kUser2;
    ASSERT_TRUE(list.ReadFromDatabase(A(), user2, "", kMonday, kMonday));
    EXPECT_EQ(list.user_nr, kUser2) << "an empty user reads the acting user's stamps";
    EXPECT_EQ(list.Worktimestamps.size(), 1u);
}

TEST_P(WTStampOperations, CheckEmploymentCodes) {
    // The code 1 means that stamping is possible. 0 stands for no user, 3 for no employment on
    // that date, 4 for no week model, 5 for a day without work and 6 for no holiday calendar.
    const struct {
        std::string user;
        TDateTime date;
        int code;
    } cases[] = {
        {"", kMonday, 0},
        {kEmpty, kMonday, 0},
        {kUser, kMonday, 1},
        {kNoEmployment, kMonday, 3},
        {kNoWeek, kMonday, 4},
        {kUser, kMonday + 5, 5},
        {kNoCalendar, kMonday, 6},
        {kUser, 0, 1},
        {kUser, EncodeDate(2026, 2, 28), 3},
    };
    for (const auto& c : cases) EXPECT_EQ(WTCheckEmployment(A(), fActing, c.user, false, c.date), c.code) << c.user;
    fDialogs->Shown.clear();
    // With the flag set the refusal is also shown to the user. kMonday + 6 is the Sunday.
    EXPECT_EQ(WTCheckEmployment(A(), fActing, kUser, true, kMonday + 6), 5);
    ASSERT_EQ(fDialogs->Shown.size(), 1u) << fDialogs->Shown[0].Caption << fDialogs->Shown[0].Text;
    EXPECT_NE(fDialogs->Shown[0].Text.find("ist kein Arbeitstag"), std::string::npos) << fDialogs->Shown[0].Text;
}

TEST_P(WTStampOperations, InsertPairsAutomaticallyLogsRecomputesAndAnnounces) {
    const std::string in = Add(wtstIn, At(kMonday, 8, 0));
    ASSERT_FALSE(in.empty());
    EXPECT_EQ(StampPair(in), in) << "an In opens a pair of its own key";
    const std::string out = Add(wtstOut, At(kMonday, 12, 0));
    EXPECT_EQ(StampPair(out), in);
    // The changemode of the log is 0 for a new stamp, 1 for a changed one and 2 for a cancelled
    // one.
    EXPECT_EQ(Count("select count(*) from worktimestampslog where changemode = 0 and creator_nr = :nr", P(kActing)), 2);
    const TTotal total = Total(kMonday);
    ASSERT_FALSE(total.nr.empty());
    EXPECT_NEAR(total.actual, 4, 1e-5);
    // timestampcount counts pairs, not stamps: the two stamps of this morning are 1.
    EXPECT_EQ(total.count, 1);
    ASSERT_GE(fChanges.size(), 3u);
    // The daily total is announced before the stamp, and the user's info after it. This order
    // holds for the first Add, whose In is already enough to create a total.
    EXPECT_EQ(fChanges[0].Type, hlitWorktimetotal);
    EXPECT_EQ(fChanges[1].Type, hlitWorktimestamp);
    EXPECT_EQ(fChanges[1].State, hlicsNew);
    EXPECT_EQ(fChanges[1].Nr, in);
    EXPECT_EQ(fChanges[2].Type, hlitUserInfo);

    const std::string first = Add(wtstOut, At(kTuesday, 7, 0));
    EXPECT_EQ(StampPair(first), kEmpty) << "an Out with no In before it";
    const std::string in1 = Add(wtstIn, At(kTuesday, 8, 0));
    const std::string in2 = Add(wtstIn, At(kTuesday, 9, 0));
    // Two comings are open at 08:00 and 09:00. The going joins the later one, and the earlier
    // keeps its own key and stays open.
    const std::string out2 = Add(wtstOut, At(kTuesday, 12, 0));
    EXPECT_EQ(StampPair(out2), in2);
    EXPECT_EQ(StampPair(in1), in1);

    EXPECT_TRUE(Add(wtstIn, At(kMonday + 5, 8, 0)).empty()) << "Saturday has no day model";
    // Without a date the value has the day part 0 and names no day a stamp could belong to.
    EXPECT_TRUE(Add(wtstIn, EncodeTime(8, 0, 0)).empty()) << "a bare time of day";
}

TEST_P(WTStampOperations, AnOutInTheSameMinuteCancelsTheIn) {
    const std::string in = Add(wtstIn, At(kMonday, 8, 0));
    // 08:00:30 falls into the minute of the In. No Out is stored; the In is cancelled and logged
    // with changemode 2.
    EXPECT_TRUE(Add(wtstOut, At(kMonday, 8, 0, 30)).empty());
    EXPECT_TRUE(Cancelled(in));
    EXPECT_EQ(LiveStamps(), 0);
    EXPECT_EQ(Count("select count(*) from worktimestampslog where changemode = 2 and worktimestamp_nr = :nr", P(in)),
              1);
}

TEST_P(WTStampOperations, ABreakUnpairsTheStampThatHeldTheTakenPairKey) {
    const std::string in = Add(wtstIn, At(kMonday, 8, 0));
    const std::string out = Add(wtstOut, At(kMonday, 16, 0));
    ASSERT_EQ(StampPair(out), in);
    // The break cuts the pair with four stamps: Out/work and In/pause at 12:00, Out/pause and
    // In/work at 12:30. Together with the two before that makes 6.
    ASSERT_TRUE(WTAddBreak(A(), fActing, kUser, wtsdPC, false, kMonday, EncodeTime(12, 0, 0), EncodeTime(12, 30, 0)));
    EXPECT_EQ(LiveStamps(), 6);
    // The new Out at 12:00 took over the key of the 08:00 coming. The Out at 16:00 must give it
    // up, or two goings would claim one coming.
    EXPECT_EQ(StampPair(out), kEmpty);
    TWTWorktimestamps list;
    ASSERT_TRUE(list.ReadFromDatabase(A(), fActing, kUser, kMonday, kMonday));
    ASSERT_EQ(list.WorktimestampPairs.size(), 3u);
    EXPECT_DOUBLE_EQ(list.WorktimestampPairs[0]->tilltime, At(kMonday, 12, 0));
    EXPECT_EQ(list.WorktimestampPairs[1]->stampmode, wtsmPause);
    // Though the stored key of the last Out is empty, reading still closes the third pair with it,
    // from 12:30 to 16:00.
    EXPECT_DOUBLE_EQ(list.WorktimestampPairs[2]->tilltime, At(kMonday, 16, 0));
    const TTotal total = Total(kMonday);
    // 8 hours less the stamped half hour. The rule's 30 minutes are met by this break and are not
    // taken off a second time.
    EXPECT_NEAR(total.actual, 7.5, 1e-5);
    EXPECT_NEAR(total.breakhours, 0.5, 1e-5);
    EXPECT_FALSE(WTAddBreak(A(), fActing, kUser, wtsdPC, false, kMonday, EncodeTime(12, 10, 0), EncodeTime(12, 20, 0)))
        << "a break that overlaps one";
}

TEST_P(WTStampOperations, TheMonthLockRefusesEveryStampWrite) {
    const std::string in = Stamp(kUser, At(kMonday, 8, 0), wtstIn);
    LockMonday();
    fDialogs->Shown.clear();
    EXPECT_FALSE(WTCancelWorktimestamp(A(), fActing, in, true));
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0].Caption, "Löschen nicht möglich");
    EXPECT_NE(fDialogs->Shown[0].Text.find("bereits abgeschlossen"), std::string::npos);
    EXPECT_FALSE(Cancelled(in));
    EXPECT_TRUE(Add(wtstOut, At(kMonday, 12, 0)).empty());
    EXPECT_FALSE(WTChangeWorktimestampTime(A(), fActing, in, true, At(kMonday, 9, 0)));
    // Tuesday's stamp goes in as a bare row. Moving it to Monday is refused because of the day it
    // would reach, not the day it leaves.
    const std::string tuesday = Stamp(kUser, At(kTuesday, 8, 0), wtstIn);
    EXPECT_FALSE(WTChangeWorktimestampTime(A(), fActing, tuesday, true, At(kMonday, 9, 0))) << "into a locked day";
    EXPECT_FALSE(WTSetWorktimestampComment(A(), fActing, in, "x", true));
    EXPECT_FALSE(WTCancelDayTotal(A(), fActing, Id(802)));
    std::string nr;
    // The key comes back empty, so a caller must not take the call as proof that a total exists.
    WTCalculateDayTotal(A(), fActing, kUser, false, nr, kMonday);
    EXPECT_TRUE(nr.empty()) << "a locked day is not recomputed";
    // Monday's and Tuesday's comings, both untouched: the refused calls neither added nor
    // cancelled a stamp.
    EXPECT_EQ(LiveStamps(), 2);
}

TEST_P(WTStampOperations, MovingAStampRecomputesTheDayItLeftAndTheDayItReached) {
    ASSERT_TRUE(WTAddWorktimestampPair(A(), fActing, kUser, "", wtsmWorktime, kMonday, EncodeTime(8, 0, 0),
                                       EncodeTime(16, 0, 0), 0, 0, wtsdPC, ""));
    EXPECT_NEAR(Total(kMonday).actual, 7.5, 1e-5);
    // The pair above holds the single In in the table, so the type is enough to find it.
    const std::string in = Text("select worktimestamp_nr from worktimestamps where stamptype = 0");
    ASSERT_TRUE(WTChangeWorktimestampTime(A(), fActing, in, true, At(kTuesday, 8, 0)));
    const TTotal monday = Total(kMonday), tuesday = Total(kTuesday);
    // Monday keeps a lone Out at 16:00. Without a coming it gives no hours and no pair, so the day
    // counts as not stamped.
    EXPECT_NEAR(monday.actual, 0, 1e-5);
    EXPECT_EQ(monday.count, 0);
    EXPECT_EQ(monday.tags, "16") << "not stamped at all";
    // The moved In is alone on Tuesday and counts as one open pair.
    EXPECT_EQ(tuesday.count, 1);
    EXPECT_EQ(tuesday.tags, "15") << "not stamped out";
    // Moving a stamp marks it as a manual entry, while setting a comment or a workplace does not.
    EXPECT_EQ(Count("select count(*) from worktimestamps where worktimestamp_nr = :nr and ismanualentry = 1", P(in)),
              1);
    EXPECT_EQ(Count("select count(*) from worktimestampslog where changemode = 1"), 1);
}

TEST_P(WTStampOperations, APairOverMidnightIsSplitAndBothDaysAreComputed) {
    // An end earlier than the start means the next day. The two zeros after the times stand for no
    // break.
    ASSERT_TRUE(WTAddWorktimestampPair(A(), fActing, kUser, "", wtsmWorktime, kMonday, EncodeTime(22, 0, 0),
                                       EncodeTime(6, 0, 0), 0, 0, wtsdPC, ""));
    TWTWorktimestamps list;
    ASSERT_TRUE(list.ReadFromDatabase(A(), fActing, kUser, kMonday, kTuesday));
    // The stamps are 22:00 and 23:59:59 on Monday, then 00:00 and 06:00 on Tuesday, so that each
    // day has a complete pair of its own.
    ASSERT_EQ(list.Worktimestamps.size(), 4u);
    EXPECT_NEAR(list.Worktimestamps[1]->stamptime, kMonday + EncodeTime(23, 59, 59), 1e-9)
        << "the stored end of the first day keeps its seconds";
    EXPECT_DOUBLE_EQ(list.Worktimestamps[2]->stamptime, kTuesday);
    EXPECT_DOUBLE_EQ(list.Worktimestamps[3]->stamptime, At(kTuesday, 6, 0));
    ASSERT_EQ(list.WorktimestampPairs.size(), 2u);
    // The first day ends at 23:59:59, which stands for midnight: 22:00 to 06:00 loses no minute.
    EXPECT_NEAR(Total(kMonday).actual, 2, 1e-5);
    EXPECT_NEAR(Total(kTuesday).actual, 6, 1e-5);
    EXPECT_EQ(Total(kTuesday).count, 1);
}

TEST_P(WTStampOperations, APairThatCannotBeEnteredWhollyLeavesNothingBehind) {
    // Friday 13 March to Saturday: the Saturday half is refused (no day model), so the Friday half goes too.
    EXPECT_FALSE(WTAddWorktimestampPair(A(), fActing, kUser, "", wtsmWorktime, EncodeDate(2026, 3, 13),
                                        EncodeTime(22, 0, 0), EncodeTime(6, 0, 0), 0, 0, wtsdPC, ""));
    EXPECT_EQ(LiveStamps(), 0);
    // The log is empty as well: the entries for the Friday half were undone together with its
    // stamps.
    EXPECT_EQ(Count("select count(*) from worktimestampslog"), 0);
}

TEST_P(WTStampOperations, CommentAndWorkplaceAreBoundAndLeaveTheManualFlag) {
    const std::string in = Stamp(kUser, At(kMonday, 8, 0), wtstIn);
    ASSERT_TRUE(WTSetWorktimestampComment(A(), fActing, in, "it's \"late\"; --", true));
    ASSERT_TRUE(WTSetWorktimestampWorkplace(A(), fActing, in, Id(601), false));
    EXPECT_EQ(Text("select comment from worktimestamps where worktimestamp_nr = :nr", P(in)), "it's \"late\"; --");
    EXPECT_EQ(Text("select workplace_nr from worktimestamps where worktimestamp_nr = :nr", P(in)), Id(601));
    EXPECT_EQ(Text("select lastchangeby_nr from worktimestamps where worktimestamp_nr = :nr", P(in)), kActing);
    EXPECT_EQ(Count("select count(*) from worktimestamps where ismanualentry = 0"), 1);
    EXPECT_FALSE(WTSetWorktimestampComment(A(), fActing, Id(998), "x", false)) << "no such stamp";
    // Two writes succeed but one announcement arrives: the last argument was true for the comment
    // and false for the workplace.
    ASSERT_EQ(fChanges.size(), 1u);
    EXPECT_EQ(fChanges[0].State, hlicsUpdateAndKeepSelection);
}

TEST_P(WTStampOperations, APairWithABreak) {
    // The 9 hours from 08:00 to 17:00 less the hour of break give 8. Work, break and work are
    // three pairs, hence six stamps and a count of 3.
    ASSERT_TRUE(WTAddWorktimestampPair(A(), fActing, kUser, "", wtsmWorktime, kMonday, EncodeTime(8, 0, 0),
                                       EncodeTime(17, 0, 0), EncodeTime(12, 0, 0), EncodeTime(13, 0, 0), wtsdPC,
                                       "Nachtrag"));
    EXPECT_EQ(LiveStamps(), 6);
    const TTotal total = Total(kMonday);
    EXPECT_NEAR(total.actual, 8, 1e-5);
    EXPECT_NEAR(total.breakhours, 1, 1e-5);
    EXPECT_EQ(total.count, 3);
}

TEST_P(WTStampOperations, TheWriterKeepsOtherColumnsAndWritesNothingUnchanged) {
    Stamp(kUser, At(kMonday, 8, 0), wtstIn);
    const std::string out = Stamp(kUser, At(kMonday, 12, 0), wtstOut);
    std::string nr;
    WTCalculateDayTotal(A(), fActing, kUser, false, nr, kMonday);
    ASSERT_FALSE(nr.empty());
    // Comment and overtime_nr are not results of the calculation and must survive it. The old
    // lastchange serves as a trace: it stays at 2000 as long as nobody writes the row.
    Exec("update worktimetotals set comment = 'Notiz', lastchange = {dt 2000-01-01 00:00:00}, overtime_nr = :nr",
         P(Id(990)));
    ASSERT_TRUE(WTIgnoreDayTotalErrors(A(), fActing, nr));
    // Ignoring the errors wrote the row, so the old date has to be set again before the unchanged
    // recalculation is tried.
    Exec("update worktimetotals set lastchange = {dt 2000-01-01 00:00:00}");
    std::string again;
    WTCalculateDayTotal(A(), fActing, kUser, false, again, kMonday);
    EXPECT_EQ(again, nr);
    EXPECT_EQ(Count("select count(*) from worktimetotals where lastchange < {dt 2001-01-01 00:00:00}"), 1)
        << "an unchanged total is not written";
    Exec("update worktimestamps set stamptime = :t where worktimestamp_nr = :nr", [&] {
        THLDBParams p = P(out);
        p.SetDateTime("t", At(kMonday, 14, 0));
        return p;
    }());
    WTCalculateDayTotal(A(), fActing, kUser, false, again, kMonday);
    EXPECT_EQ(again, nr);
    // 08:00 to 14:00 is exactly 6 hours, which does not yet bring the rule's break.
    EXPECT_NEAR(Total(kMonday).actual, 6, 1e-5);
    // The changed total goes into the same row. The note, the booking key and the ignore mark are
    // still there, while lastchange is new.
    EXPECT_EQ(Count("select count(*) from worktimetotals where comment = 'Notiz' and overtime_nr = :nr and "
                    "date_ignore_errors is not null and ignoredby_nr = :nr2 and lastchange > {dt 2001-01-01 00:00:00}",
                    [&] {
                        THLDBParams p = P(Id(990));
                        p.Add("nr2", Variant(kActing));
                        return p;
                    }()),
              1);
    ASSERT_TRUE(WTUnignoreDayTotalErrors(A(), fActing, nr));
    EXPECT_EQ(Count("select count(*) from worktimetotals where date_ignore_errors is null and ignoredby_nr is null"),
              1);
    EXPECT_FALSE(WTIgnoreDayTotalErrors(A(), fActing, Id(999))) << "no such total";
}

TEST_P(WTStampOperations, TheWriterSetsACommentOnlyWhenOneIsGiven) {
    TWTDayTotalValues v;
    // A time within the day is enough: the writer finds the total by its day, so the second call
    // below updates the row of the first.
    v.itemdate = At(kTuesday, 9, 0);
    v.fromtime = At(kTuesday, 9, 0);
    v.actualhours = 1;
    v.comment = "Korrektur";
    v.warnings.Include(wtwtHoliday);
    std::string nr;
    WTWriteDayTotal(A(), fActing, kUser, v, nr);
    ASSERT_FALSE(nr.empty());
    // An empty comment means "leave the stored one", not "clear it". The hours of the same call
    // are written all the same.
    v.comment.clear();
    v.actualhours = 2;
    std::string again;
    WTWriteDayTotal(A(), fActing, kUser, v, again);
    EXPECT_EQ(again, nr);
    const TTotal t = Total(kTuesday);
    EXPECT_NEAR(t.actual, 2, 1e-6);
    EXPECT_EQ(t.tags, "14");
    EXPECT_EQ(t.absence, kEmpty);
    EXPECT_EQ(Text("select comment from worktimetotals where worktimetotal_nr = :nr", P(nr)), "Korrektur");
    // The key still holds the total from before. It is emptied, so a failed call cannot pass for a
    // success with the old key.
    WTWriteDayTotal(A(), fActing, "", v, again);
    EXPECT_TRUE(again.empty()) << "no user";
}

TEST_P(WTStampOperations, RangeAndAllUserRecalculation) {
    // The range runs to Friday 20 March, one day past the fixed today. It is cut there and the
    // call still succeeds.
    EXPECT_TRUE(WTRecalculateDayTotals(A(), fActing, kUser, kMonday, kMonday + 4));
    // A 0 as the end of the range sets no limit, which is how a total for Friday would be noticed.
    EXPECT_EQ(WTCountDayTotals(A(), kUser, kMonday, 0), 4) << "Monday to today, not the future Friday";
    EXPECT_EQ(WTCountDayTotals(A(), kUser, kMonday, kTuesday), 2);
    EXPECT_EQ(Total(kMonday).tags, "16");
    EXPECT_FALSE(WTRecalculateDayTotals(A(), fActing, kUser, kMonday + 4, kMonday + 6)) << "wholly in the future";
    EXPECT_TRUE(WTRecalculateAllDayTotals(A(), fActing, nullptr, false, 0, 0));
    // From the employment's start (Sunday 1 March) to today: 14 work days (the holiday on 13 March too).
    EXPECT_EQ(WTCountDayTotals(A(), kUser, 0, 0), 14);
    EXPECT_EQ(WTCountDayTotals(A(), kUser2, 0, 0), 14);
}

TEST_P(WTStampOperations, HolidaysOfAMonth) {
    // Month 0 does not exist, and April lies wholly after the fixed 19 March; neither has totals
    // to compute.
    EXPECT_FALSE(RecalculateHolidayTotalsOfMonth(A(), fActing, kUser, 2026, 0));
    EXPECT_FALSE(RecalculateHolidayTotalsOfMonth(A(), fActing, kUser, 2026, 4));
    EXPECT_TRUE(RecalculateHolidayTotalsOfMonth(A(), fActing, kUser, 2026, 3));
    const TTotal friday = Total(EncodeDate(2026, 3, 13));
    EXPECT_EQ(friday.absence, std::string(WTAbsencetypeFeiertagNr));
    // The holiday has no target hours, so a day off on it does not leave 8 hours missing.
    EXPECT_NEAR(friday.target, 0, 1e-6);
}

TEST_P(WTStampOperations, TheStampLog) {
    const std::string in = Add(wtstIn, At(kMonday, 8, 0));
    // The old clock has to end first. A direct assignment would build the new one before
    // destroying the old one, whose end would then fall after the new time was set.
    fClock.reset();
    fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(At(kToday, 11, 0)));
    ASSERT_TRUE(WTCancelWorktimestamp(A(), fActing, in, true));
    // Ordered by changemode, the insertion (0) comes first and the cancellation (2) last.
    auto q = HLDBOpenSql(C(), "select * from worktimestampslog where worktimestamp_nr = :nr order by changemode", P(in),
                         true);
    ASSERT_EQ(q->RecordCount(), 2);
    q->Last();
    EXPECT_EQ(q->FieldByName("changemode").AsInteger(), 2);
    // The log keeps two times: the moment the stamp stands for, Monday 08:00, and the moment of
    // logging, Thursday 11:00.
    EXPECT_DOUBLE_EQ(q->FieldByName("stamptime").AsDateTime(), At(kMonday, 8, 0));
    EXPECT_NEAR(q->FieldByName("date_created").AsDateTime(), At(kToday, 11, 0), 1e-6) << "the time of logging";
    EXPECT_EQ(q->FieldByName("user_nr").AsString(), kUser);
    EXPECT_EQ(q->FieldByName("creator_nr").AsString(), kActing);
    // Filled beforehand to show that a refused log entry empties the key rather than leaving it as
    // it was.
    std::string log = "x";
    WTLogWorktimestampChange(A(), fActing, "", 0, log);
    EXPECT_TRUE(log.empty());
    WTLogWorktimestampChange(A(), fActing, Id(998), 0, log);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(fChanges.back().State, hlicsDelete);
}

TEST_P(WTStampOperations, CancellingADayTotalCancelsItsStamps) {
    Add(wtstIn, At(kMonday, 8, 0));
    Add(wtstOut, At(kMonday, 12, 0));
    const std::string nr = Total(kMonday).nr;
    ASSERT_TRUE(WTCancelDayTotal(A(), fActing, nr));
    EXPECT_EQ(LiveStamps(), 0);
    // The cancelled total is replaced at once. The day is a past work day without stamps now, so
    // the new row has its own key and the warning for that.
    const TTotal fresh = Total(kMonday);
    EXPECT_NE(fresh.nr, nr);
    EXPECT_EQ(fresh.tags, "16");
}

TEST_P(WTStampOperations, StampsAndBreaksFromTimeEntries) {
    // Start and end share one day here, so the entry past midnight has to be inserted on its own
    // below.
    const auto entry = [&](TDateTime day, int fh, int fn, int th, int tn, const std::string& project) {
        Insert("times", {V("times_nr", CreateGUIDString()), V("user_nr", kUser), D("itemdate", day),
                         D("fromtime", At(day, fh, fn)), D("tilltime", At(day, th, tn)), V("project_nr", project)});
    };
    entry(kMonday, 8, 0, 12, 0, Id(702));
    entry(kMonday, 12, 0, 12, 30, kPauseProject);
    entry(kMonday, 13, 0, 17, 30, Id(702));
    entry(kTuesday, 22, 0, 23, 0, Id(702));
    Insert("times", {V("times_nr", CreateGUIDString()), V("user_nr", kUser), D("itemdate", kToday),
                     D("fromtime", At(kToday, 22, 0)), D("tilltime", At(kToday + 1, 1, 0)), V("project_nr", Id(702))});
    THLUserContext noRight;
    noRight.UserNr = kActing;
    EXPECT_EQ(WTCreateStampsFromTimeEntries(A(), noRight, kUser, kMonday, kToday), 0);
    // The result counts days, not stamps or entries.
    EXPECT_EQ(WTCreateStampsFromTimeEntries(A(), fActing, kUser, kMonday, kToday), 2)
        << "Monday and Tuesday; the entry past midnight is not selected";
    EXPECT_EQ(WTCreateStampsFromTimeEntries(A(), fActing, kUser, kMonday, kToday), 0) << "days with stamps stay";
    TWTWorktimestamps list;
    ASSERT_TRUE(list.ReadFromDatabase(A(), fActing, kUser, kMonday, kMonday));
    // The day becomes one pair from the first start to the last end. The pause entry and the gap
    // from 12:30 to 13:00 are left inside it.
    ASSERT_EQ(list.WorktimestampPairs.size(), 1u);
    EXPECT_DOUBLE_EQ(list.WorktimestampPairs[0]->fromtime, At(kMonday, 8, 0));
    EXPECT_DOUBLE_EQ(list.WorktimestampPairs[0]->tilltime, At(kMonday, 17, 30));
    EXPECT_EQ(WTCreateBreaksFromTimeEntries(A(), fActing, kUser, "", kMonday, kToday), 0) << "no pause project";
    // The entry on the pause project, 12:00 to 12:30, now cuts Monday's pair. This needs the
    // attendance from the step before.
    EXPECT_EQ(WTCreateBreaksFromTimeEntries(A(), fActing, kUser, kPauseProject, kMonday, kToday), 1);
    EXPECT_EQ(WTCreateBreaksFromTimeEntries(A(), fActing, kUser, kPauseProject, kMonday, kToday), 0)
        << "the break exists";
    EXPECT_NEAR(Total(kMonday).breakhours, 0.5, 1e-5);
    EXPECT_TRUE(WTHasWorktimestamps(A(), fActing, kUser, kMonday, kMonday));
    // The entry past midnight was today's only one and gave no stamps.
    EXPECT_FALSE(WTHasWorktimestamps(A(), fActing, kUser, kToday, kToday));
    EXPECT_TRUE(
        WTIsUserPresentInTimeRange(A(), fActing, kUser, true, kMonday, EncodeTime(9, 0, 0), EncodeTime(11, 0, 0)));
    // 11:00 to 13:00 runs into the break at 12:00. Presence has to cover the whole range, as 09:00
    // to 11:00 does.
    EXPECT_FALSE(
        WTIsUserPresentInTimeRange(A(), fActing, kUser, true, kMonday, EncodeTime(11, 0, 0), EncodeTime(13, 0, 0)));
}

TEST_P(WTStampOperations, ProjectDaysImportedAndPauseProjectBreaksAdded) {
    const auto entry = [&](TDateTime day, int fh, int th, const std::string& project) {
        Insert("times", {V("times_nr", CreateGUIDString()), V("user_nr", kUser), D("itemdate", day),
                         D("fromtime", At(day, fh, 0)), D("tilltime", At(day, th, 0)), V("project_nr", project)});
    };
    entry(kMonday, 8, 12, Id(702));
    entry(kMonday, 12, 13, kPauseProject);
    entry(kMonday, 13, 16, Id(702));
    entry(kTuesday, 9, 11, Id(702));
    // Tuesday is stamped before the import, so its time entry from 09:00 to 11:00 must not touch
    // the day.
    Stamp(kUser, At(kTuesday, 7, 0), wtstIn);
    Stamp(kUser, At(kTuesday, 15, 0), wtstOut);
    THLUserContext noRight;
    noRight.UserNr = kActing;
    EXPECT_EQ(WTImportProjecttimeDays(A(), noRight, kUser, kMonday, kToday), 0);
    EXPECT_EQ(WTImportProjecttimeDays(A(), fActing, kUser, kMonday, kToday), 1) << "Tuesday has work time already";
    EXPECT_NEAR(Total(kMonday).actual, 7.5, 1e-5) << "08:00-16:00 less the rule's break";
    TConfiguration settings;
    // The pause project comes from the settings. While it is empty no entry can be recognised as a
    // break.
    EXPECT_EQ(WTImportPauseProjectBreaks(A(), fActing, settings, kUser, kMonday, kToday), 0) << "no pause project";
    settings.ActionStartProjectOnPause = kPauseProject;
    EXPECT_EQ(WTImportPauseProjectBreaks(A(), noRight, settings, kUser, kMonday, kToday), 0);
    EXPECT_EQ(WTImportPauseProjectBreaks(A(), fActing, settings, kUser, kMonday, kToday), 1);
    EXPECT_NEAR(Total(kMonday).breakhours, 1.0, 1e-5);
    // The imported hour from 12:00 to 13:00 takes the place of the rule's half hour: 8 - 1 = 7,
    // not 6.5.
    EXPECT_NEAR(Total(kMonday).actual, 7.0, 1e-5);
    EXPECT_EQ(LiveStamps(), 8) << "Tuesday's two, Monday's pair and the four of its break";
}

TEST_P(WTStampOperations, UnfinishedPairsAreOfferedAndClosed) {
    THLUserContext user;
    user.UserNr = kUser;
    Stamp(kUser, At(kMonday, 8, 0), wtstIn);
    Stamp(kUser, At(kToday, 8, 0), wtstIn);
    // The first answer lies before the coming at 08:00 and must be turned down; the second closes
    // the pair.
    std::vector<TDateTime> answers = {At(kMonday, 7, 0), At(kMonday, 16, 0)};
    std::vector<std::string> infos;
    const TWTInputDateTimeFunc input = [&](const std::string& caption, const std::string&, const std::string& info,
                                           TDateTime& value) {
        EXPECT_EQ(caption, "Endzeit ändern");
        infos.push_back(info);
        // With no answer left the function acts like a cancelled dialog. Otherwise one question
        // too many would read from an empty vector.
        if (answers.empty()) return false;
        value = answers.front();
        answers.erase(answers.begin());
        return true;
    };
    EXPECT_FALSE(WTCheckUnfinishedWorktimestamps(A(), user, nullptr, false, 7, false, input)) << "module off";
    EXPECT_TRUE(WTCheckUnfinishedWorktimestamps(A(), user, nullptr, true, 7, false, input));
    EXPECT_EQ(infos.size(), 2u) << "a value before the come time asks again; today's pair is not offered";
    bool sawError = false;
    // Searched by caption, because other dialogs may have been shown as well.
    for (const TShownDialog& d : fDialogs->Shown) sawError = sawError || d.Caption == "Eingabeprüfung";
    EXPECT_TRUE(sawError);
    EXPECT_EQ(Count("select count(*) from worktimestamps where stamptype = 1 and ismanualentry = 1"), 1);
    EXPECT_NEAR(Total(kMonday).actual, 7.5, 1e-5);
    // Today's open pair is still there but is not offered, so there is nothing to ask.
    EXPECT_FALSE(WTCheckUnfinishedWorktimestamps(A(), user, nullptr, true, 7, false, input)) << "nothing left";
}

TEST_P(WTStampOperations, FlexibleBreakShortfallAndFixedBreaksWrittenAsStamps) {
    Exec("update workmodelweeks set breakmode = 1");
    // 0.75 hours are 45 minutes of break the user owes within the day at times of his choice.
    Exec("update workmodeldays set flexibreakhours = 0.75");
    // The work models are used from the caches. Without this call the updates above would stay
    // unseen.
    ASSERT_TRUE(WTReadAllFromDatabase(true, true, A()));
    Stamp(kUser, At(kMonday, 8, 0), wtstIn);
    Stamp(kUser, At(kMonday, 12, 0), wtstIn, wtsmPause);
    const std::string pauseOut = Stamp(kUser, At(kMonday, 12, 30), wtstOut, wtsmPause);
    Stamp(kUser, At(kMonday, 17, 0), wtstOut);
    TWTWorktimestamps list;
    ASSERT_TRUE(list.ReadFromDatabase(A(), fActing, kUser, kMonday, kMonday));
    // Owed minus taken: 45 - 30 = 15 minutes. With the break lengthened to 13:00 below it is 45 -
    // 60 = -15, so a negative value is a surplus.
    EXPECT_EQ(list.CheckMissingFlexibreakMinutesForDay(A(), kMonday), 15);
    THLDBParams p = P(pauseOut);
    p.SetDateTime("t", At(kMonday, 13, 0));
    Exec("update worktimestamps set stamptime = :t where worktimestamp_nr = :nr", p);
    ASSERT_TRUE(list.RereadFromDatabase(A(), fActing));
    EXPECT_EQ(list.CheckMissingFlexibreakMinutesForDay(A(), kMonday), -15);

    Exec("update workmodelweeks set breakmode = 2");
    THLDBParams times;
    // Fixed breaks are stored as bare times of day, without a date, as they hold for whichever day
    // uses the model.
    times.SetDateTime("f", EncodeTime(12, 0, 0));
    times.SetDateTime("t", EncodeTime(12, 30, 0));
    Exec("update workmodeldays set fixedbreak1_from = :f, fixedbreak1_till = :t", times);
    ASSERT_TRUE(WTReadAllFromDatabase(true, true, A()));
    EXPECT_EQ(list.CheckMissingFlexibreakMinutesForDay(A(), kMonday), 0) << "not in flexible-break mode";
    Stamp(kUser, At(kTuesday, 8, 0), wtstIn);
    Stamp(kUser, At(kTuesday, 17, 0), wtstOut);
    // True does not mean that stamps were written. The 6 are Monday's four and Tuesday's two.
    EXPECT_TRUE(WTWriteVirtualBreaksForUsers(A(), fActing, kUser, kTuesday, kTuesday));
    EXPECT_EQ(LiveStamps(), 6) << "a read adds no fixed breaks, so nothing is written";
    ASSERT_TRUE(list.ReadFromDatabase(A(), fActing, kUser, kTuesday, kTuesday));
    // Changes the list in memory alone: 08:00 to 17:00 becomes work, break and work. The break's
    // ends are marked virtual, and that mark is what the following call writes out as stamps.
    list.AddFixedBreaksForDay(A(), kTuesday);
    ASSERT_EQ(list.WorktimestampPairs.size(), 3u);
    EXPECT_TRUE(list.WorktimestampPairs[1]->isvirtual_from);
    WTWriteVirtualBreaksToDatabase(A(), fActing, list, "");
    EXPECT_EQ(LiveStamps(), 10);
    EXPECT_NEAR(Total(kTuesday).breakhours, 0.5, 1e-5);
    // 9 hours less the half hour now stamped.
    EXPECT_NEAR(Total(kTuesday).actual, 8.5, 1e-5);

    // The week model's fixed breaks written for a range: only days with stamps, a break already there stays alone.
    const TDateTime kWednesday = kMonday + 2;
    Stamp(kUser, At(kWednesday, 7, 0), wtstIn);
    Stamp(kUser, At(kWednesday, 9, 0), wtstOut);
    // The break from 12:00 to 12:30 falls into this second pair; the gap from 09:00 to 11:00 does
    // not replace it.
    Stamp(kUser, At(kWednesday, 11, 0), wtstIn);
    Stamp(kUser, At(kWednesday, 16, 0), wtstOut);
    const int before = LiveStamps();
    EXPECT_EQ(WTWriteFixedBreaks(A(), fActing, kUser, kTuesday, kWednesday), 1) << "Tuesday's break exists";
    // One break adds four stamps. Tuesday gets none, which is why the result above is 1 for a
    // range of two days.
    EXPECT_EQ(LiveStamps(), before + 4);
    EXPECT_NEAR(Total(kWednesday).breakhours, 0.5, 1e-5);
    EXPECT_EQ(WTWriteFixedBreaks(A(), fActing, kUser, kWednesday, kWednesday), 0) << "written once";
    // Mode 0 turns the fixed breaks off although their times are still in the day model, so the
    // mode decides and not the times.
    Exec("update workmodelweeks set breakmode = 0");
    ASSERT_TRUE(WTReadAllFromDatabase(true, true, A()));
    EXPECT_EQ(WTWriteFixedBreaks(A(), fActing, kUser, kMonday, kWednesday), 0) << "the week model has no fixed breaks";
}

} // namespace hl::test::wtstamps
