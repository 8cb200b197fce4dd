/*
 * Runs the work-time lookups and operations against real rows and checks what they return and what
 * they store. The fixture seeds a small linked set of master data, fixes the clock and renews the
 * global lists and caches around a test; the tests then work through the connection from A().
 * Lists are handed out as shared snapshots, so a row changed by SQL shows in them only after a
 * re-read, and an employment shows it only once the employments are linked again. Tests that
 * replace the dialogs, the employment editor or the picture list put them back themselves, since
 * the set-up and tear-down here renew only caches and clock.
 */
#pragma once
// The work-time master data on a real database (SQLite in a temporary folder, or the test servers of the other kinds,
// each test in a database of its own, the work-time tables as the upgrade levels create them): the employment-at-date
// queries, the lists as read on first use with their links, the re-reads, the name caches, sites and departments,
// the holiday generation, the card-reader queue, the name checks, the absence-type cache and the employment
// operations. The clock is fixed on 15 March 2026.
#include "core/HLClock.h"
#include "core/qdFuncsGUID.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestUserRights.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDB.h"
#include "worktime/WTFuncsUserLookups.h"
#include "worktime/tests/WTTestRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace hl::test::wtmaster {

using namespace hl::test::patchlevel;

// The hundreds digit groups the numbers by kind of row. Tests take further numbers for their own
// rows, so a new constant must not collide with one used inline, such as Id(210), Id(510) or
// Id(620).
const std::string kUser = Id(101), kUser2 = Id(102), kUser3 = Id(103), kUser4 = Id(104);
const std::string kBreakRule = Id(201), kOvertimeRule = Id(202);
const std::string kDayModel = Id(301), kWeekModel = Id(302);
// Three calendars for three routes: the employment names the first, the site names the second, and
// the third is named by neither, so only a read of all calendars can find it.
const std::string kCalendar = Id(401), kSiteCalendar = Id(402), kLonelyCalendar = Id(403);
const std::string kTplCorpus = Id(411), kTplEasterMonday = Id(412), kTplOneOff2027 = Id(413);
const std::string kSite = Id(501), kDepartment = Id(502), kLonelySite = Id(503);
const std::string kEmployment = Id(601);
// Stands for "nothing chosen" in a reference column. It is a well-formed GUID, so the code under
// test has to treat it as empty explicitly: as a day model it gives a null link, as a user it
// finds no employment.
const std::string kEmpty = "{11111111-1111-1111-1111-111111111111}";

using namespace hl::test::wtrows;

// The lists under test are globals that outlive a single test, while the database belongs to one
// test. The fixture therefore renews them on both sides of the test, so that no snapshot from one
// database answers a lookup meant for another.
class WTMasterData : public PatchlevelDatabase {
protected:
    // The database comes first. If the base skips or fails, the method returns before the clock is
    // fixed, and TearDown still works because resetting an empty unique_ptr does nothing.
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(EncodeDateTime(2026, 3, 15, 12, 0, 0)));
        WTCreateCaches();
    }
    void TearDown() override {
        // Also brings back lists that a test has released with Free(), which would otherwise make
        // the re-reads of the next test return false.
        WTCreateCaches();
        fClock.reset();
        PatchlevelDatabase::TearDown();
    }
    THLADConnection& A() { return *C(); }

    void Insert(const std::string& table, const std::vector<TValue>& values) { InsertRow(C(), table, values); }
    // The statement must contain the parameter :nr, the only one that is bound. Lists already read
    // do not notice the change until they are re-read.
    void Update(const std::string& sql, const std::string& nr) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        Exec(sql, p);
    }

    // The master data of one user: a break-time and an overtime rule, a day model of 8 hours Monday to Friday, a
    // calendar with Thursday 4 June (every year) and Easter Monday of 2026, a site with a department and the
    // user's open employment from 1 January 2026.
    void InsertUserWorld() {
        // Rule 1 asks for 30 minutes of break once more than 6 hours are worked; exactly 6 hours
        // need none.
        Insert("breaktimerules", {V("breaktimerule_nr", kBreakRule), V("breakrulename", "Deutschland"),
                                  N("rule1_workhours", 6), I("rule1_breakminutes", 30), I("active", 1)});
        Insert("overtimerules", {V("overtimerule_nr", kOvertimeRule), V("rulename", "Zuschläge"), I("active", 1),
                                 I("factor_sunday", 50)});
        // The core time from 09:00 to 15:00 is what the CheckTimeRange expectations are built
        // around.
        Insert("workmodeldays",
               {V("workmodelday_nr", kDayModel), V("daymodelname", "Normaltag"), V("daymodelshortcut", "N"),
                N("hoursday", 8), I("active", 1), D("coretime_from", EncodeTime(9, 0, 0, 0)),
                D("coretime_till", EncodeTime(15, 0, 0, 0)), D("date_created", EncodeDate(2026, 1, 1))});
        // Saturday and Sunday hold kEmpty instead of a day model, so their links stay null and
        // they do not count as workdays. The five weekday columns are appended by name below and
        // share one day model.
        std::vector<TValue> week = {V("workmodelweek_nr", kWeekModel),
                                    V("weekmodelname", "Vollzeit"),
                                    N("hoursweek", 40),
                                    I("active", 1),
                                    I("hoursmode", 0),
                                    V("breaktimerule_nr", kBreakRule),
                                    V("overtimerule_nr", kOvertimeRule),
                                    V("workmodelday6_nr", kEmpty),
                                    V("workmodelday7_nr", kEmpty)};
        for (int d = 1; d <= 5; ++d) week.push_back(V("workmodelday" + std::to_string(d) + "_nr", kDayModel));
        Insert("workmodelweeks", week);
        // A template date in 1900 recurs every year: with type 0 it gives 4 June 2026 when read
        // for 2026.
        Insert("holidaytemplates", {V("holidaytemplate_nr", kTplCorpus), V("holidayname", "Testfeiertag"),
                                    D("date_holiday", EncodeDate(1900, 6, 4)), I("holidaytype", 0)});
        // No date is stored, since type 13 is computed from Easter: Easter Sunday 2026 is 5 April,
        // so this gives 6 April 2026.
        Insert("holidaytemplates",
               {V("holidaytemplate_nr", kTplEasterMonday), V("holidayname", "Ostermontag"), I("holidaytype", 13)});
        // A date after 1900 counts once. Read for 2026 this template still yields 8 May 2027, so
        // it fills a place in the calendar without making any day of 2026 a holiday.
        Insert("holidaytemplates", {V("holidaytemplate_nr", kTplOneOff2027), V("holidayname", "Jubiläum"),
                                    D("date_holiday", EncodeDate(2027, 5, 8)), I("holidaytype", 1)});
        Insert("holidaycalendars", {V("holidaycalendar_nr", kCalendar), V("calendarname", "Test"), I("active", 1)});
        Insert("holidaycalendars",
               {V("holidaycalendar_nr", kSiteCalendar), V("calendarname", "Standort"), I("active", 1)});
        Insert("holidaycalendars",
               {V("holidaycalendar_nr", kLonelyCalendar), V("calendarname", "Allein"), I("active", 1)});
        // The one-off of 2027 gets a row for 2026 as well. That is why the calendar holds three
        // days, and why generating 2027 from the rows of 2026 can pick it up.
        for (const std::string& tpl : {kTplCorpus, kTplEasterMonday, kTplOneOff2027})
            InsertHoliday(kCalendar, tpl, 2026);
        // The site has a different calendar from the employment below, so a test can tell which of
        // the two a lookup has used.
        Insert("companysites", {V("companysite_nr", kSite), V("sitename", "Zentrale"), I("active", 1),
                                V("holidaycalendar_nr", kSiteCalendar)});
        Insert("companysites", {V("companysite_nr", kLonelySite), V("sitename", "Außenstelle"), I("active", 1)});
        Insert("departments", {V("department_nr", kDepartment), V("departmentname", "Buchhaltung"),
                               V("companysite_nr", kSite), I("active", 1)});
        // Without date_end the employment is open, so it covers the fixed today and every later
        // date the tests ask for.
        Insert("employments",
               {V("employment_nr", kEmployment), V("user_nr", kUser), D("date_start", EncodeDate(2026, 1, 1)),
                V("workmodelweek_nr", kWeekModel), V("holidaycalendar_nr", kCalendar), V("companysite_nr", kSite),
                V("department_nr", kDepartment), V("supervisor_nr", kUser4)});
    }
    // Each call adds a row under a new key and does not look for an existing one, so calling it
    // twice for the same template and year leaves two rows.
    void InsertHoliday(const std::string& calendar, const std::string& tpl, int year) {
        Insert("holidays", {V("holiday_nr", CreateGUIDString()), V("holidaycalendar_nr", calendar),
                            V("holidaytemplate_nr", tpl), I("year", year)});
    }
    // Cancelled rows are left out, because deleting in these tables means setting storniert while
    // the row stays.
    int HolidayRows(const std::string& calendar, int year) {
        THLDBParams p;
        p.Add("cal", Variant(calendar));
        p.Add("y", Variant(static_cast<std::int64_t>(year)));
        return Count("select count(*) from holidays where storniert is null and holidaycalendar_nr = :cal and "
                     "{id year} = :y",
                     p);
    }

    std::unique_ptr<ScopedFixedClock> fClock;
};

// The four users cover a closed period, an open end, a cancelled row and a row with neither start
// nor end, which matches any date.
TEST_P(WTMasterData, TheEmploymentAtADate) {
    Insert("employments",
           {V("employment_nr", Id(1)), V("user_nr", kUser), D("date_start", EncodeDate(2025, 1, 1)),
            D("date_end", EncodeDate(2025, 12, 31)), V("supervisor_nr", kUser4), V("holidaycalendar_nr", kCalendar)});
    Insert("employments", {V("employment_nr", Id(2)), V("user_nr", kUser2), D("date_start", EncodeDate(2026, 1, 1))});
    Insert("employments", {V("employment_nr", Id(3)), V("user_nr", kUser3), D("storniert", EncodeDate(2026, 1, 1))});
    Insert("employments", {V("employment_nr", Id(4)), V("user_nr", kUser4)});
    struct Case {
        std::string user;
        TDateTime date;
        std::string expected;
    };
    // An end date is stored as midnight, so the lookup compares it with the date less one day to
    // cover the whole last day. For 2 January 2026 that is 1 January, later than the end of 31
    // December, and nothing is found; for 1 January it is 31 December itself, and the employment
    // still matches. The start has no such slack: 23:00 on the evening before finds nothing.
    const Case cases[] = {
        {kUser, EncodeDate(2025, 6, 1), Id(1)},
        {kUser, EncodeDate(2026, 1, 1), Id(1)}, // ended 31 Dec 2025 00:00, not before one day before
        {kUser, EncodeDate(2026, 1, 2), ""},
        {kUser2, EncodeDateTime(2025, 12, 31, 23, 0, 0), ""},
        {kUser2, EncodeDate(2026, 1, 1), Id(2)},
        {kUser2, EncodeDate(2040, 1, 1), Id(2)},
        {kUser3, EncodeDate(2026, 1, 1), ""},
        {kUser4, EncodeDate(1990, 1, 1), Id(4)},
        {"", EncodeDate(2026, 1, 1), ""},
        {kEmpty, EncodeDate(2026, 1, 1), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetEmploymentNrAtDate(A(), c.user, c.date), c.expected) << c.user << " " << c.date;
    EXPECT_EQ(GetSupervisorNrAtDate(A(), kUser, EncodeDate(2025, 6, 1)), kUser4);
    // Text that is not a GUID gives an empty result, just like a user without an employment, and
    // raises no error.
    EXPECT_EQ(GetSupervisorNrAtDate(A(), "kein GUID", EncodeDate(2025, 6, 1)), "");
    EXPECT_EQ(GetEmploymentHolidayCalendarNr(A(), kUser, EncodeDate(2025, 6, 1)), kCalendar);
    EXPECT_EQ(GetEmploymentHolidayCalendarNr(A(), kUser, EncodeDate(2027, 6, 1)), "");
}

// The third row already has an end, so it is neither counted nor changed by the closing calls.
TEST_P(WTMasterData, OpenEmploymentsAreCountedAndClosed) {
    Insert("employments", {V("employment_nr", Id(1)), V("user_nr", kUser), D("date_start", EncodeDate(2025, 1, 1))});
    Insert("employments", {V("employment_nr", Id(2)), V("user_nr", kUser), D("date_start", EncodeDate(2026, 1, 1))});
    Insert("employments", {V("employment_nr", Id(3)), V("user_nr", kUser), D("date_start", EncodeDate(2020, 1, 1)),
                           D("date_end", EncodeDate(2020, 12, 31))});
    EXPECT_EQ(CountOpenEmployments(A(), kUser, ""), 2);
    // The last argument names an employment to leave out, which lets a caller ask for the other
    // open ones while editing this one.
    EXPECT_EQ(CountOpenEmployments(A(), kUser, Id(2)), 1);
    EXPECT_EQ(CountOpenEmployments(A(), "", ""), 0);
    EXPECT_FALSE(CloseOpenEmployments(A(), "", "", EncodeDate(2025, 12, 31)));
    // Closes the open employments of the user except Id(2), so only Id(1) gets the end date.
    EXPECT_TRUE(CloseOpenEmployments(A(), kUser, Id(2), EncodeDate(2025, 12, 31)));
    EXPECT_EQ(CountOpenEmployments(A(), kUser, ""), 1);
    // The date is 2 January on purpose: on 1 January the employment that ended on 31 December
    // would still match as well.
    EXPECT_EQ(GetEmploymentNrAtDate(A(), kUser, EncodeDate(2026, 1, 2)), Id(2));

    // the end is written by the user who closes it
    const THLUserContext acting = LoginWithOwnRights(A(), kUser4, {});
    EXPECT_FALSE(CloseEmployment(A(), acting, Id(1), EncodeDate(2027, 1, 1))) << "ends already";
    EXPECT_TRUE(CloseEmployment(A(), acting, Id(2), EncodeDate(2026, 6, 30)));
    EXPECT_EQ(CountOpenEmployments(A(), kUser, ""), 0);
    EXPECT_FALSE(CloseEmployment(A(), acting, Id(999), EncodeDate(2026, 6, 30)));
    // Reads the user back from the row, to show that the number comes from the acting context and
    // not from the owner of the employment, who is kUser.
    THLDBParams p;
    p.Add("nr", Variant(Id(2)));
    EXPECT_EQ(Text("select lastchangeby_nr from employments where employment_nr = :nr", p), kUser4);
}

TEST_P(WTMasterData, CopiesOfEmployments) {
    Insert("employments", {V("employment_nr", Id(1)), V("user_nr", kUser), D("date_start", EncodeDate(2025, 1, 1)),
                           V("positionname", "Buchhalterin"), V("workmodelweek_nr", kWeekModel)});
    // the copy is made by the user who copies it
    const THLUserContext acting = LoginWithOwnRights(A(), kUser4, {});
    // Starts with a value that is not empty, so the check below proves that a refused copy clears
    // the output number.
    std::string nr = "x";
    CopyEmployment(A(), acting, Id(1), kUser, nr, 0, 0);
    EXPECT_EQ(nr, "") << "an open employment is not copied to its own user with an open start";
    CopyEmployment(A(), acting, Id(999), kUser2, nr, 0, 0);
    EXPECT_EQ(nr, "");
    // Another user and a start date make the copy valid. The end stays 0, which leaves the copy
    // open.
    CopyEmployment(A(), acting, Id(1), kUser2, nr, EncodeDate(2026, 4, 1), 0);
    ASSERT_TRUE(IsValidGUID(nr));
    EXPECT_EQ(GetEmploymentNrAtDate(A(), kUser2, EncodeDate(2026, 4, 1)), nr);
    THLDBParams p;
    p.Add("nr", Variant(nr));
    EXPECT_EQ(Text("select positionname from employments where employment_nr = :nr", p), "Buchhalterin");
    EXPECT_EQ(Text("select workmodelweek_nr from employments where employment_nr = :nr", p), kWeekModel);
    // The creator is the user who copies. Only the content of the employment, such as position and
    // week model, is taken over from the source.
    EXPECT_EQ(Text("select creator_nr from employments where employment_nr = :nr", p), kUser4);
    EXPECT_EQ(Text("select lastchangeby_nr from employments where employment_nr = :nr", p), kUser4);
}

// Nothing is read beforehand: this one lookup has to load the employments together with the
// models, rules, calendars and sites they point to, and to set the links between them.
TEST_P(WTMasterData, TheFirstLookupReadsTheChainAndLinksIt) {
    InsertUserWorld();
    const auto e = WTFindEmploymentByUserNr(A(), kUser, EncodeDate(2026, 6, 1));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->workmodelweek, nullptr);
    EXPECT_EQ(e->workmodelweek->weekmodelname, "Vollzeit");
    ASSERT_NE(e->workmodelweek->workmodelday1, nullptr);
    EXPECT_EQ(e->workmodelweek->workmodelday1->hoursday, 8);
    EXPECT_EQ(e->workmodelweek->workmodelday6, nullptr);
    ASSERT_NE(e->workmodelweek->breaktimerule, nullptr);
    EXPECT_EQ(e->workmodelweek->breaktimerule->rule1_breakminutes, 30);
    ASSERT_NE(e->workmodelweek->overtimerule, nullptr);
    EXPECT_EQ(e->workmodelweek->overtimerule->factor_sunday, 50);
    ASSERT_NE(e->holidaycalendar, nullptr);
    // Counts the rows of the calendar, not the holidays of 2026: the one-off of 2027 is among the
    // three.
    EXPECT_EQ(e->holidaycalendar->Days.size(), 3u);
    ASSERT_NE(e->companysite, nullptr);
    EXPECT_EQ(e->companysite->sitename, "Zentrale");
    ASSERT_NE(e->department, nullptr);
    EXPECT_EQ(e->department->departmentname, "Buchhaltung");

    const auto list = WTEmploymentsRead(A());
    // Monday 1 June to Sunday 7 June 2026 has five days with a day model; Thursday 4 June is a
    // holiday, which leaves 4.
    EXPECT_EQ(list->GetNumberOfWorkDaysInRange(kUser, EncodeDate(2026, 6, 1), EncodeDate(2026, 6, 7)), 4.0f);
    EXPECT_TRUE(IsHolidayForUser(A(), kUser, EncodeDate(2026, 6, 4)));
    EXPECT_TRUE(IsHolidayForUser(A(), kUser, EncodeDate(2026, 4, 6)));
    EXPECT_EQ(GetHolidayNameForUser(A(), kUser, EncodeDate(2026, 4, 6)), "Ostermontag");
    // The one-off template has the same day and month but belongs to 2027, so 8 May 2026 is an
    // ordinary day.
    EXPECT_FALSE(IsHolidayForUser(A(), kUser, EncodeDate(2026, 5, 8)));
    EXPECT_FALSE(IsHolidayHalfdayForUser(A(), kUser, EncodeDate(2026, 6, 4)));
    EXPECT_EQ(GetDayModelShortcut(A(), kUser, EncodeDate(2026, 6, 1)), "N");
    EXPECT_TRUE(IsWorkdayByWorkmodel(A(), kUser, EncodeDate(2026, 6, 1)));
    EXPECT_FALSE(IsWorkdayByWorkmodel(A(), kUser, EncodeDate(2026, 6, 7)));
    EXPECT_EQ(GetHoursModeOfUser(A(), kUser, EncodeDate(2026, 6, 1)), wthmDayTotal);
    // A user without an employment gets the month total as the default, while the stored hoursmode
    // 0 of the first user means the day total.
    EXPECT_EQ(GetHoursModeOfUser(A(), kUser2, EncodeDate(2026, 6, 1)), wthmMonthTotal);
    EXPECT_FALSE(IsFixBreakMode(A(), THLUserContext(), kUser, EncodeDate(2026, 6, 1)));
    const THLUserContext acting = LoginWithOwnRights(A(), kUser, {});
    // The employment holds a link to the week model read earlier, so the new break mode takes
    // effect only after the re-read, which has to include the employments to renew that link.
    Update("update workmodelweeks set breakmode = 2 where workmodelweek_nr = :nr", kWeekModel);
    WTReadAllFromDatabase(true, false, A());
    // An empty user and a zero date are replaced by the acting user and the current day. The fixed
    // clock gives 15 March 2026, which lies inside the employment that began on 1 January.
    EXPECT_TRUE(IsFixBreakMode(A(), acting, "", 0)) << "the acting user today";
    // 09:30 to 14:00 starts after the core time has begun and stops before it ends, and both marks
    // are returned. The next range, 08:30 to 16:00, covers 09:00 to 15:00 completely and returns
    // an empty text.
    EXPECT_EQ(CheckTimeRange(A(), kUser, EncodeDateTime(2026, 6, 1, 9, 30, 0), EncodeDateTime(2026, 6, 1, 14, 0, 0)),
              "KZ, GZ");
    EXPECT_EQ(CheckTimeRange(A(), kUser, EncodeDateTime(2026, 6, 1, 8, 30, 0), EncodeDateTime(2026, 6, 1, 16, 0, 0)),
              "");
    EXPECT_EQ(CheckTimeRange(A(), kUser2, EncodeDateTime(2026, 6, 1, 9, 30, 0), 0), "");
}

// A re-read builds new objects and swaps them in; it does not touch the ones already handed out.
// An employment therefore shows the old model until it is re-read itself, and a holder of the old
// employment keeps the old chain for as long as it holds the pointer.
TEST_P(WTMasterData, ReReadsKeepEveryHeldLinkValidAndRelinkInOrder) {
    InsertUserWorld();
    const auto before = WTFindEmploymentByUserNr(A(), kUser, EncodeDate(2026, 6, 1));
    ASSERT_NE(before, nullptr);
    ASSERT_NE(before->workmodelweek, nullptr);
    Update("update workmodelweeks set weekmodelname = 'Vollzeit neu' where workmodelweek_nr = :nr", kWeekModel);
    Update("update workmodeldays set hoursday = 7 where workmodelday_nr = :nr", kDayModel);

    // The first argument is reademployments. With false the week model list is new while the
    // employments still point to the previous one, as the two names below show.
    EXPECT_TRUE(WTReadAllFromDatabase(false, false, A()));
    EXPECT_EQ(GetWorkmodelWeekName(kWeekModel, true), "Vollzeit neu");
    const auto kept = WTFindEmploymentByUserNr(A(), kUser, EncodeDate(2026, 6, 1));
    EXPECT_EQ(kept, before) << "without reademployments the employments stay as they were";
    EXPECT_EQ(kept->workmodelweek->weekmodelname, "Vollzeit") << "the old week model stays alive with its holder";
    EXPECT_EQ(kept->workmodelweek->workmodelday1->hoursday, 8);

    EXPECT_TRUE(WTReadAllFromDatabase(true, false, A()));
    const auto relinked = WTFindEmploymentByUserNr(A(), kUser, EncodeDate(2026, 6, 1));
    EXPECT_EQ(relinked->workmodelweek->weekmodelname, "Vollzeit neu");
    EXPECT_EQ(relinked->workmodelweek->workmodelday1->hoursday, 7);
    EXPECT_EQ(before->workmodelweek->weekmodelname, "Vollzeit") << "a snapshot once taken never changes";

    Update("update workmodelweeks set active = 0 where workmodelweek_nr = :nr", kWeekModel);
    // With true the employments are linked again after the week models, so the missing model shows
    // up at once as a null link.
    EXPECT_TRUE(WTRereadWorkmodelWeeks(true, A()));
    EXPECT_EQ(WTFindEmploymentByUserNr(A(), kUser, EncodeDate(2026, 6, 1))->workmodelweek, nullptr)
        << "an inactive week model is read but not found";
    // The flag chooses between a placeholder and an empty text for a number that is not found. An
    // empty number gives an empty text even with the flag set.
    EXPECT_EQ(GetWorkmodelWeekName(kWeekModel, true), "[unbekannt]");
    EXPECT_EQ(GetWorkmodelWeekName(kWeekModel, false), "");
    EXPECT_EQ(GetWorkmodelWeekName("", true), "");

    // Once the list is released there is nothing to read into, and both the single and the
    // complete re-read report false.
    gWTWorkmodelweeks.Free();
    EXPECT_FALSE(WTRereadWorkmodelWeeks(true, A()));
    EXPECT_FALSE(WTReadAllFromDatabase(true, false, A()));
}

// Checks that a reader sees either the old list or the new one, but never one whose links are
// still being set.
TEST_P(WTMasterData, ReadersOnOtherThreadsKeepWholeSnapshotsWhileTheListsAreReRead) {
    InsertUserWorld();
    // Fills the lists before the reader starts; an empty list would count as broken in the loop
    // below.
    ASSERT_NE(WTFindEmploymentByUserNr(A(), kUser, EncodeDate(2026, 6, 1)), nullptr);
    std::atomic<bool> done{false};
    std::atomic<int> reads{0}, broken{0};
    std::thread reader([&] {
        while (!done.load()) {
            // The reader works on the snapshot alone and never uses the connection, which stays
            // with the main thread. Holding the pointer keeps the list alive even if a re-read
            // replaces it in the meantime.
            const auto list = gWTEmployments.Snapshot();
            const auto e = list ? list->FindEmploymentByUserNr(kUser, EncodeDate(2026, 6, 1)) : nullptr;
            // A null link, a wrong hour value or an incomplete calendar would mean that a list was
            // published before it was finished.
            if (!e || !e->workmodelweek || !e->workmodelweek->workmodelday1 ||
                e->workmodelweek->workmodelday1->hoursday != 8 || !e->holidaycalendar ||
                e->holidaycalendar->Days.size() != 3)
                ++broken;
            ++reads;
        }
    });
    // EXPECT rather than ASSERT, because leaving the test here would destroy a thread that has not
    // been joined and end the program. The wait that follows makes sure that at least one read
    // took place, so zero broken reads means something.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(WTReadAllFromDatabase(true, i % 2 == 0, A()));
    while (reads.load() == 0) std::this_thread::yield();
    done = true;
    // The thread refers to the local counters, so it must end before they are checked and go out
    // of scope.
    reader.join();
    EXPECT_EQ(broken.load(), 0);
}

TEST_P(WTMasterData, ListsAreReadWhenEmptyAndOnlyThen) {
    InsertUserWorld();
    // Taking a snapshot does not trigger a read; only the find functions fill an empty list.
    EXPECT_EQ(gWTBreaktimerules.Snapshot()->breaktimerules.size(), 0u) << "nothing is read at start";
    EXPECT_NE(WTFindBreaktimeRuleByNr(A(), kBreakRule), nullptr);
    // Inserted after the list was filled, so the next lookup misses it until the explicit re-read.
    Insert("breaktimerules", {V("breaktimerule_nr", Id(210)), V("breakrulename", "Österreich"), I("active", 0)});
    EXPECT_EQ(WTFindBreaktimeRuleByNr(A(), Id(210)), nullptr) << "a miss does not read again";
    EXPECT_TRUE(WTRereadBreaktimeRules(A()));
    const auto inactive = WTFindBreaktimeRuleByNr(A(), Id(210));
    ASSERT_NE(inactive, nullptr);
    // Inactive break rules stay findable, unlike inactive week models, so the caller has to look
    // at the active flag.
    EXPECT_FALSE(inactive->active);
    EXPECT_EQ(gWTBreaktimerules.Snapshot()->breaktimerules.front()->breakrulename, "Deutschland") << "by name";
    EXPECT_NE(WTFindOvertimeRuleByNr(A(), kOvertimeRule), nullptr);

    // Values as stored: thresholds as floating-point hours, surcharge windows as times of day.
    EXPECT_EQ(WTFindBreaktimeRuleByNr(A(), kBreakRule)->GetBreakDurationMinutesByHours(361.0f / 60.0f), 30);
    // The threshold must be exceeded: 361 minutes are just over 6 hours and cost 30 minutes of
    // break, exactly 6 hours cost none.
    EXPECT_EQ(WTFindBreaktimeRuleByNr(A(), kBreakRule)->GetBreakDurationMinutesByHours(6.0f), 0);
    // The date 1899-12-30 is day zero of the date type, so only the time of day carries meaning.
    // The window from 22:00 to 06:00 runs over midnight, which is why its end is smaller than its
    // start.
    Update("update overtimerules set extracharge50_from = {dt 1899-12-30 22:00:00}, extracharge50_till = {dt "
           "1899-12-30 06:00:00} where overtimerule_nr = :nr",
           kOvertimeRule);
    Insert("overtimerules", {V("overtimerule_nr", Id(221)), V("rulename", "Aus"), I("active", 0)});
    EXPECT_TRUE(WTRereadOvertimeRules(A()));
    const auto inactiveRule = WTFindOvertimeRuleByNr(A(), Id(221));
    ASSERT_NE(inactiveRule, nullptr) << "inactive rules are read and found";
    EXPECT_FALSE(inactiveRule->active);
    const auto rule = WTFindOvertimeRuleByNr(A(), kOvertimeRule);
    EXPECT_EQ(TimeOf(rule->extracharge50_from), EncodeTime(22, 0, 0, 0));
    EXPECT_EQ(TimeOf(rule->extracharge50_till), EncodeTime(6, 0, 0, 0));
}

// The first read loads only calendars that employments use. A number not found there leads to a
// read of all calendars, which then replaces the short list: it grows from 1 to 3.
TEST_P(WTMasterData, CalendarsOfNoEmploymentAreFoundByAReReadOnAMiss) {
    InsertUserWorld();
    const auto list = WTHolidayCalendarsRead(A());
    ASSERT_EQ(list->HolidayCalendars.size(), 1u) << "only the calendars that employments name";
    EXPECT_EQ(GetHolidayCalendarName(A(), kLonelyCalendar), "Allein");
    EXPECT_EQ(gWTHolidayCalendars.Snapshot()->HolidayCalendars.size(), 3u);
    // A number that does not exist stays null even after the complete read.
    EXPECT_EQ(WTFindCalendarByNr(A(), Id(499)), nullptr);
    // The day is compared exactly, so noon on the holiday finds nothing. Callers must pass a date
    // without a time.
    EXPECT_FALSE(WTFindHolidayDay(A(), kCalendar, EncodeDateTime(2026, 6, 4, 12, 0, 0)).has_value());
    EXPECT_TRUE(WTFindHolidayDay(A(), kCalendar, EncodeDate(2026, 6, 4)).has_value());
}

TEST_P(WTMasterData, SitesAndDepartmentsThroughTheirSite) {
    InsertUserWorld();
    Insert("departments", {V("department_nr", Id(510)), V("departmentname", "Gelöscht"), V("companysite_nr", kSite),
                           I("active", 1), D("storniert", EncodeDate(2026, 1, 1))});
    // This employment names the cancelled department, so the null result below comes from the
    // cancellation and not from the department being unused.
    Insert("employments", {V("employment_nr", Id(610)), V("user_nr", kUser2), V("companysite_nr", kSite),
                           V("department_nr", Id(510))});
    EXPECT_NE(WTFindCompanysiteByNr(A(), kSite), nullptr);
    EXPECT_EQ(WTFindCompanysiteByNr(A(), kLonelySite), nullptr) << "no employment names it";
    EXPECT_NE(WTFindDepartmentByNr(A(), kSite, kDepartment), nullptr);
    EXPECT_EQ(WTFindDepartmentByNr(A(), kSite, Id(510)), nullptr) << "cancelled";
    EXPECT_EQ(WTFindDepartmentByNr(A(), kLonelySite, kDepartment), nullptr) << "only through its own site";
    // Passing true reads the sites whether or not an employment names them, so the lonely site is
    // included and the count is 2.
    const TWTCompanysites all = TWTCompanysites::ReadFromDatabase(true, A());
    EXPECT_EQ(all.Companysites.size(), 2u);
    Update("update companysites set active = 0 where companysite_nr = :nr", kSite);
    // The department itself is still active, but it is reached only through its site, so it
    // disappears together with the site.
    const TWTCompanysites none = TWTCompanysites::ReadFromDatabase(false, A());
    EXPECT_EQ(none.FindDepartmentByNr(kSite, kDepartment), nullptr) << "the site is not active";
}

// Unlike the lists, these caches do not fill themselves on the first lookup. Until a refill has
// run, and again after Free(), every name asked for here comes back empty.
TEST_P(WTMasterData, NameCaches) {
    InsertUserWorld();
    Insert("companysites", {V("companysite_nr", Id(520)), V("sitename", "Inaktiv"), I("active", 0)});
    Insert("workplaces", {V("workplace_nr", Id(530)), V("workplacename", "Pforte"), I("active", 1)});
    EXPECT_EQ(WTGetCompanysiteName(kSite), "") << "before the first refill";
    EXPECT_TRUE(WTReadCompanysitesCache(A()));
    EXPECT_TRUE(WTReadDepartmentsCache(A()));
    EXPECT_TRUE(WTReadWorkplacesCache(A()));
    EXPECT_EQ(WTGetCompanysiteName(kSite), "Zentrale");
    EXPECT_EQ(WTGetCompanysiteName(Id(520)), "");
    EXPECT_EQ(WTGetCompanysiteName(""), "");
    EXPECT_EQ(WTGetDepartmentName(kDepartment), "Buchhaltung");
    EXPECT_EQ(WTGetWorkplaceName(Id(530)), "Pforte");
    gWTWorkplaceCache.Free();
    EXPECT_FALSE(WTReadWorkplacesCache(A()));
    EXPECT_EQ(WTGetWorkplaceName(Id(530)), "");
}

// The order of the calls matters, since each generated year is a source for the next: 2027 copies
// the rows of 2026, and 2028 copies those just made for 2027.
TEST_P(WTMasterData, HolidaysOfAYearAreGeneratedFromTheYearBefore) {
    InsertUserWorld();
    EXPECT_FALSE(GenerateHolidaysOfYear(A(), kCalendar, 2019));
    EXPECT_FALSE(GenerateHolidaysOfYear(A(), kEmpty, 2027));
    EXPECT_FALSE(GenerateHolidaysOfYear(A(), kCalendar, 2026)) << "the year has rows";
    EXPECT_FALSE(GenerateHolidaysOfYear(A(), kSiteCalendar, 2026)) << "the current year has no rows to copy";
    // All three templates fall in 2027: the recurring one, the computed Easter Monday and the
    // one-off dated 8 May 2027.
    EXPECT_TRUE(GenerateHolidaysOfYear(A(), kCalendar, 2027));
    EXPECT_EQ(HolidayRows(kCalendar, 2027), 3) << "the recurring ones and the one-off of 2027";
    // The three rows of 2027 are the source, but the one-off still gives a date in 2027, so only
    // two rows are written for 2028.
    EXPECT_TRUE(GenerateHolidaysOfYear(A(), kCalendar, 2028));
    EXPECT_EQ(HolidayRows(kCalendar, 2028), 2) << "the one-off of 2027 is skipped";
    // The source is 2026 with its three rows; the one-off does not fall in 2025 and is left out,
    // which gives 2.
    EXPECT_TRUE(GenerateHolidaysOfYear(A(), kCalendar, 2025)) << "a past year reads the current year";
    EXPECT_EQ(HolidayRows(kCalendar, 2025), 2);
    EXPECT_TRUE(HolidaysOfYearExist(A(), kCalendar, 2025));
    EXPECT_FALSE(HolidaysOfYearExist(A(), kCalendar, 2019));
    EXPECT_FALSE(HolidaysOfYearExist(A(), "", 2026));
}

// One call fills at most one year: the given year if it has no rows, otherwise the one after it.
// Repeated calls move forward only when the caller passes a later year.
TEST_P(WTMasterData, HolidaysForTheComingYearsOneYearPerCall) {
    InsertUserWorld();
    GenerateHolidaysForUser(A(), kUser, EncodeDate(2026, 6, 1));
    EXPECT_EQ(HolidayRows(kCalendar, 2027), 3) << "2026 has rows, so 2027 is generated";
    const auto calendar = WTFindCalendarByNr(A(), kCalendar);
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->HasYear(2027)) << "the calendars were re-read";
    EXPECT_TRUE(WTFindEmploymentByUserNr(A(), kUser, EncodeDate(2026, 6, 1))->holidaycalendar->HasYear(2027))
        << "and the employments with them";
    GenerateHolidaysForYears(A(), kCalendar, 2026);
    EXPECT_EQ(HolidayRows(kCalendar, 2028), 0) << "both 2026 and 2027 exist: nothing";
    // 2027 has rows by now, so the call goes on to 2028 and copies the two templates that fall in
    // it.
    GenerateHolidaysForYears(A(), kCalendar, 2027);
    EXPECT_EQ(HolidayRows(kCalendar, 2028), 2);
    // Has no expectation of its own: the call only has to return without an exception.
    GenerateHolidaysForYears(A(), "kein GUID", 2027);
}

// The calendar of the employment comes first. Only without one does the search go on to the site,
// directly or through the department.
TEST_P(WTMasterData, TheCalendarOfAUserThroughDepartmentAndSite) {
    InsertUserWorld();
    EXPECT_EQ(ResolveHolidayCalendarNrOfUser(A(), kUser, EncodeDate(2026, 6, 1)), kCalendar);
    // Names only a department, so the calendar comes from the site that the department belongs to.
    Insert("employments", {V("employment_nr", Id(620)), V("user_nr", kUser2), V("department_nr", kDepartment)});
    EXPECT_EQ(ResolveHolidayCalendarNrOfUser(A(), kUser2, EncodeDate(2026, 6, 1)), kSiteCalendar);
    // This site has no calendar either, so the search ends with an empty number, the same result
    // as for a user without an employment.
    Insert("employments", {V("employment_nr", Id(621)), V("user_nr", kUser3), V("companysite_nr", kLonelySite)});
    EXPECT_EQ(ResolveHolidayCalendarNrOfUser(A(), kUser3, EncodeDate(2026, 6, 1)), "");
    EXPECT_EQ(ResolveHolidayCalendarNrOfUser(A(), kUser4, EncodeDate(2026, 6, 1)), "");
}

// The reader with id 1 is inserted second and the one with the lowest id is inactive, so neither
// the insertion order nor the id alone can give the right answer.
TEST_P(WTMasterData, CardReaderCommands) {
    Insert("cardreaders", {V("cardreader_nr", Id(701)), I("id", 2), I("active", 1)});
    Insert("cardreaders", {V("cardreader_nr", Id(702)), I("id", 1), I("active", 1)});
    Insert("cardreaders", {V("cardreader_nr", Id(703)), I("id", 0), I("active", 0)});
    EXPECT_TRUE(WTCardreaderUploadUsers(A(), 0));
    // The upload goes to the active reader with the smallest id, here 1.
    EXPECT_EQ(Text("select cardreader_nr from cardreadercommands where commandnumber = 9"), Id(702));
    // A date of 0 is stored as null, while an empty parameter is stored as an empty text.
    EXPECT_EQ(Count("select count(*) from cardreadercommands where date_tobeexecuted is null"), 1);
    EXPECT_EQ(Count("select count(*) from cardreadercommands where commandparameter = ''"), 1);
    // The pending command sits at reader 702, yet it also blocks the same command for 701.
    EXPECT_FALSE(WTAddCardreaderCommand(A(), Id(701), 9, 0, "", 0)) << "a command 9 is pending";
    // The text contains a quote and must come back unchanged, which shows that it reaches the
    // database as a value and not as part of the statement.
    EXPECT_TRUE(WTAddCardreaderCommand(A(), Id(701), 4, EncodeDateTime(2026, 3, 16, 6, 0, 0), "x'; drop table x", 2));
    EXPECT_EQ(Text("select commandparameter from cardreadercommands where commandnumber = 4"), "x'; drop table x");
    EXPECT_EQ(Text("select cardreader_nr from cardreadercommands where commandnumber = 4"), Id(701));
    EXPECT_FALSE(WTAddCardreaderCommand(A(), Id(703), 5, 0, "", 0)) << "an inactive reader";
    EXPECT_FALSE(WTAddCardreaderCommand(A(), Id(799), 5, 0, "", 0));
}

// The last argument is the number of the record being edited, whose own name does not count as
// taken. An empty number stands for a new record, so nothing is left out.
TEST_P(WTMasterData, NamesOfLiveRowsAreTaken) {
    InsertUserWorld();
    Insert("overtimerules",
           {V("overtimerule_nr", Id(220)), V("rulename", "Alt"), D("storniert", EncodeDate(2026, 1, 1))});
    Insert("workplaces", {V("workplace_nr", Id(530)), V("workplacename", "Pforte"), I("active", 1)});
    EXPECT_FALSE(WTBreakruleNameExists(A(), "Deutschland", kBreakRule));
    EXPECT_TRUE(WTBreakruleNameExists(A(), "Deutschland", Id(299)));
    EXPECT_TRUE(WTBreakruleNameExists(A(), "Deutschland", ""));
    EXPECT_FALSE(WTOvertimeruleNameExists(A(), "Alt", "")) << "only a cancelled rule has it";
    EXPECT_TRUE(WTOvertimeruleNameExists(A(), "Zuschläge", Id(299)));
    EXPECT_TRUE(WTWorkplaceNameExists(A(), "Pforte", ""));
    EXPECT_TRUE(WTDaymodelNameExists(A(), "Normaltag", ""));
    EXPECT_FALSE(WTDaymodelNameExists(A(), "Normaltag", kDayModel));
    EXPECT_TRUE(WTWeekmodelNameExists(A(), "Vollzeit", Id(399)));
    // The quotes are compared as part of the name. Were they read as SQL, the condition would hold
    // for every row and the result would be true.
    EXPECT_FALSE(WTWeekmodelNameExists(A(), "x' or '1'='1", Id(399)));
}

TEST_P(WTMasterData, WeekModelDaysAndTheTotalsResting) {
    InsertUserWorld();
    // The day index counts from 0, so 5 addresses the column workmodelday6_nr. An empty day model
    // is kept as kEmpty, not as an empty text.
    EXPECT_TRUE(SetWeekModelDay(A(), kWeekModel, "", 5));
    EXPECT_EQ(Text("select workmodelday6_nr from workmodelweeks where workmodelweek_nr = :nr",
                   hl::wtdb::Params({{"nr", kWeekModel}})),
              kEmpty);
    EXPECT_TRUE(SetWeekModelDay(A(), kWeekModel, kDayModel, 6));
    // The index runs from 0 to 6; 7 is refused, and so is an empty week model.
    EXPECT_FALSE(SetWeekModelDay(A(), kWeekModel, kDayModel, 7));
    EXPECT_FALSE(SetWeekModelDay(A(), "", kDayModel, 0));
    Insert("worktimetotals", {V("worktimetotal_nr", Id(801)), V("user_nr", kUser), V("workmodelweek_nr", kWeekModel)});
    EXPECT_EQ(CountTotalsOfWeekModel(A(), kWeekModel), 1);
    // A total names only its week model, so the count for a day model goes through the week models
    // that contain it. The day model stands in several columns of that week, but the total counts
    // once.
    EXPECT_EQ(CountTotalsOfDayModel(A(), kDayModel), 1);
    EXPECT_EQ(CountTotalsOfDayModel(A(), Id(399)), 0);
}

// Answers each question by its caption: "&Ja" unless the caption is listed for "&Nein".
class TAnsweringDialogs : public TRecordingDialogs {
public:
    // Holds the dialogs' main instructions, compared as whole texts. Tests replace the list
    // between calls to change the answers.
    std::vector<std::string> No;
    // Records the dialog first, then looks for the wanted caption among the custom buttons and
    // after them among the common ones, and returns that button's id. The main instruction is what
    // the tests later read as the caption.
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        Shown.push_back({dialog.Instruction, dialog.Content});
        const bool no = std::find(No.begin(), No.end(), dialog.Instruction) != No.end();
        for (const auto* row : {&dialog.CustomButtons, &dialog.CommonButtons})
            for (const TqdTaskDialogButton& b : *row)
                if (b.Caption == (no ? "&Nein" : "&Ja")) return b.Id;
        // Reached by a dialog without a Yes or No button, such as a plain message; the headless
        // default then supplies the answer.
        return THLHeadlessDialogInteraction::ExecuteTaskDialog(dialog);
    }
};

// Refusing the first question stops everything, while refusing the question about an account keeps
// only that account. The employment began on 1 January and is open, so it counts as current on the
// fixed date.
TEST_P(WTMasterData, CancellingTheCurrentEmploymentAsksFirstAndOffersTheAccounts) {
    InsertUserWorld();
    Insert("users", {V("user_nr", kUser), V("firstname", "Erika"), V("lastname", "Muster")});
    Insert("overtimeaccounts", {V("overtimeaccount_nr", Id(950)), V("user_nr", kUser)});
    Insert("vacationaccounts", {V("vacationaccount_nr", Id(951)), V("user_nr", kUser), I("year", 2026)});
    auto dialogs = std::make_shared<TAnsweringDialogs>();
    HLSetDialogInteraction(dialogs);
    const auto live = [this](const char* table) {
        return Count(std::string("select count(*) from ") + table + " where storniert is null");
    };

    const THLUserContext acting = LoginWithOwnRights(A(), kUser4, {hlrights::DeleteEmployments});
    dialogs->No = {"Aktive Beschäftigung löschen"};
    EXPECT_FALSE(CancelEmployment(A(), acting, nullptr, kEmployment));
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_NE(dialogs->Shown[0].Text.find("Beschäftigung des Mitarbeiters \"Erika Muster\" zu löschen"),
              std::string::npos)
        << dialogs->Shown[0].Text;
    EXPECT_EQ(live("employments"), 1);

    dialogs->Shown.clear();
    dialogs->No = {"Überstundenkonto löschen"};
    // The first question is now answered with Yes. Three dialogs follow, for the employment, the
    // overtime account and the vacation account, and the result is true although one account is
    // kept.
    EXPECT_TRUE(CancelEmployment(A(), acting, nullptr, kEmployment));
    EXPECT_EQ(dialogs->Shown.size(), 3u);
    EXPECT_EQ(live("employments"), 0);
    EXPECT_EQ(live("overtimeaccounts"), 1);
    EXPECT_EQ(live("vacationaccounts"), 0);
    // The dialog handler is global, so the one of the fixture is put back.
    HLSetDialogInteraction(fDialogs);
}

TEST_P(WTMasterData, AUserWithoutEmploymentGetsOneOrTheMessage) {
    Insert("employments", {V("employment_nr", Id(1)), V("user_nr", kUser), D("date_start", EncodeDate(2025, 1, 1))});
    auto dialogs = std::make_shared<TAnsweringDialogs>();
    HLSetDialogInteraction(dialogs);
    // The first flag grants the right to create employments, ask is the last argument of the call,
    // no refuses the question, and editorSaves is what the editor reports back.
    struct Case {
        const char* name;
        std::string user;
        bool right, ask, no, editorSaves;
        bool expected;
        std::vector<std::string> shown; // the captions, in order
        int editorCalls;
    };
    const Case cases[] = {
        {"an open employment since 2025", kUser, true, true, false, true, true, {}, 0},
        {"asked, Yes, stored", kUser2, true, true, false, true, true, {"Beschäftigung notwendig"}, 1},
        {"asked, Yes, cancelled", kUser2, true, true, false, false, false, {"Beschäftigung notwendig"}, 1},
        {"asked, No", kUser2, true, true, true, true, false, {"Beschäftigung notwendig", "Keine Beschäftigung"}, 0},
        {"not asked: the editor at once", kUser2, true, false, false, true, true, {}, 1},
        {"not asked, cancelled", kUser2, true, false, false, false, false, {}, 1},
        {"no right", kUser2, false, true, false, true, false, {"Keine Beschäftigung"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const THLUserContext acting = LoginWithOwnRights(
            A(), kUser4, c.right ? std::vector<std::string>{hlrights::NewEmployment} : std::vector<std::string>{});
        dialogs->Shown.clear();
        dialogs->No = c.no ? std::vector<std::string>{"Beschäftigung notwendig"} : std::vector<std::string>{};
        int calls = 0;
        // The editor only hands back a number and writes no row. kUser2 therefore stays without an
        // employment, and the cases do not depend on their order.
        WTSetEmploymentEditor([&](THLDialogOwner, const std::string& user, std::string& nr) {
            ++calls;
            EXPECT_EQ(user, c.user);
            if (c.editorSaves) nr = Id(700);
            return c.editorSaves;
        });
        EXPECT_EQ(WTCheckUserEmployment(A(), acting, nullptr, c.user, c.ask), c.expected);
        EXPECT_EQ(calls, c.editorCalls);
        std::vector<std::string> shown;
        for (const auto& d : dialogs->Shown) shown.push_back(d.Caption);
        EXPECT_EQ(shown, c.shown);
    }
    // The registered callback refers to variables of the finished loop, so it has to be removed
    // before the next call; the same step sets up the case without an editor.
    WTSetEmploymentEditor(nullptr);
    const THLUserContext acting = LoginWithOwnRights(A(), kUser4, {hlrights::NewEmployment});
    EXPECT_FALSE(WTCheckUserEmployment(A(), acting, nullptr, kUser2, false)) << "no editor registered: cancelled";
    HLSetDialogInteraction(fDialogs);
}

// Vacation is decided by the category in the cache, so it is unknown before the first read. The
// public holiday type is recognised by its fixed number and needs no read.
TEST_P(WTMasterData, AbsenceTypes) {
    const std::string kUrlaub(WTAbsencetypeUrlaubNr), kUrlaubHalf(WTAbsencetypeUrlaubHalfNr);
    const std::string kFeiertag(WTAbsencetypeFeiertagNr), kKug(WTAbsencetypeKurzarbeitNr);
    EXPECT_FALSE(IsAbsencetypeVacation(kUrlaub)) << "before the first read";
    EXPECT_TRUE(IsAbsencetypeHoliday(kFeiertag));
    Insert("absencetypes", {V("absencetype_nr", kUrlaub), V("absencetypename", "Urlaub"), V("shortcut", "U"),
                            I("category", 1), I("color", 255), I("active", 1)});
    Insert("absencetypes", {V("absencetype_nr", kUrlaubHalf), V("absencetypename", "Urlaub ½"), I("category", 1),
                            I("halfday", 1), I("active", 1)});
    // Category 0 shows that short-time work is recognised by its number; the type Id(901) below,
    // with category 6, is not taken for it.
    Insert("absencetypes", {V("absencetype_nr", kKug), V("absencetypename", "Kurzarbeit"), I("category", 0)});
    Insert("absencetypes", {V("absencetype_nr", Id(901)), V("absencetypename", "Eigene KUG"), I("category", 6),
                            I("active", 0), V("shortcut", "EK")});
    Insert("absencetypes", {V("absencetype_nr", Id(902)), V("absencetypename", "Weg"), I("category", 2),
                            D("storniert", EncodeDate(2026, 1, 1))});
    ASSERT_TRUE(ReadAbsencetypes(A()));
    EXPECT_TRUE(IsAbsencetypeVacation(kUrlaub));
    EXPECT_TRUE(IsAbsencetypeVacationFullday(kUrlaub));
    EXPECT_FALSE(IsAbsencetypeVacationFullday(kUrlaubHalf));
    EXPECT_TRUE(IsAbsencetypeHalfday(kUrlaubHalf));
    // Urlaub is one of the types with a fixed number.
    EXPECT_TRUE(IsAbsencetypeProtected(kUrlaub));
    EXPECT_TRUE(IsAbsencetypeShortwork(kKug));
    EXPECT_FALSE(IsAbsencetypeShortwork(Id(901)));
    EXPECT_FALSE(IsAbsencetypeSick(Id(902))) << "cancelled types are not cached";
    EXPECT_EQ(GetAbsencetypeShortcut(kUrlaub), "U");
    EXPECT_EQ(GetAbsencetypeColor(kUrlaub), 255u);
    EXPECT_EQ(GetAbsencetypeName(kEmpty, false), "< Keine >");
    EXPECT_EQ(GetAbsencetypeName(kEmpty, true), "");
    EXPECT_EQ(GetAbsencetypeName(Id(999), false), "");
    TWTAbsencetypeRec rec;
    GetAbsencetypeRec(Id(901), true, rec);
    // A type that is filtered out resets the record, whereas an empty number leaves it untouched,
    // as the marker text a few lines below shows.
    EXPECT_EQ(rec.absencetype_nr, "") << "inactive with onlyActive: the zero record";
    GetAbsencetypeRec(Id(901), false, rec);
    EXPECT_EQ(rec.shortcut, "EK");
    rec.shortcut = "bleibt";
    GetAbsencetypeRec("", false, rec);
    EXPECT_EQ(rec.shortcut, "bleibt");

    // With a picture list: cleared, then one picture per type, a box only for a colour.
    struct TImages : TWTAbsencetypeImageList {
        std::vector<std::pair<std::uint32_t, bool>> Added;
        int Clears = 0;
        void Clear() override {
            ++Clears;
            Added.clear();
        }
        int AddColorBox(std::uint32_t color, bool drawBox) override {
            Added.emplace_back(color, drawBox);
            return static_cast<int>(Added.size()) + 9;
        }
    };
    auto images = std::make_shared<TImages>();
    WTSetAbsencetypeImageList(images);
    Update("update absencetypes set color = 536870911 where absencetype_nr = :nr", kKug);
    ASSERT_TRUE(ReadAbsencetypes(A()));
    // Removed before the checks so that no later read adds pictures; the local pointer keeps the
    // recorded ones.
    WTSetAbsencetypeImageList(nullptr);
    EXPECT_EQ(images->Clears, 1);
    // Five types were inserted and one is cancelled, so 4 pictures are made, the inactive type
    // included.
    ASSERT_EQ(images->Added.size(), 4u);
    gWTAbsencetypeCache.Find(kKug, rec);
    // The stored index less 10 gives the position in Added.
    EXPECT_FALSE(images->Added[static_cast<std::size_t>(rec.colorindex - 10)].second) << "no colour, no box";
    gWTAbsencetypeCache.Find(kUrlaub, rec);
    EXPECT_EQ(images->Added[static_cast<std::size_t>(rec.colorindex - 10)], std::make_pair(255u, true));

    // A database without the half-day column.
    Exec(fKind == hldbFirebird ? "alter table absencetypes drop halfday"
                               : "alter table absencetypes drop column halfday");
    // The read must cope with a table that lacks the column: the half-day flag falls back to
    // false, while the category and the other values are still read.
    ASSERT_TRUE(ReadAbsencetypes(A()));
    EXPECT_FALSE(IsAbsencetypeHalfday(kUrlaubHalf));
    EXPECT_TRUE(IsAbsencetypeVacation(kUrlaubHalf));
}

} // namespace hl::test::wtmaster
