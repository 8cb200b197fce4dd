// The rules of the daily totals list that need no database: grouping, periods, order, the derived fields of a
// day, group rows, the status filter, sums and counters, and the cell texts, hints, tints and fonts.
#include "screens/worktime/HLWTDayTotalsCells.h"
#include "screens/worktime/HLWTDayTotalsList.h"

#include "core/HLClock.h"
#include "core/datefuncCalendar.h"
#include "worktime/records/WTTypes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace hl {
namespace {

// Checks the list's rules on days made by hand, from the grouping and the period through deriving,
// grouping and summing to the text, hint and look of a cell. Day builds a record and derives its
// display fields at once; tests that change a record afterwards derive it again where they depend
// on those fields. Lists are filled with AddDay, closed with AddFooter and then summed. The
// current day is passed in as a fixed date, so the special treatment of today can be tested on any
// date.
const std::string kU1 = "{00000000-0000-0000-0000-000000000001}", kU2 = "{00000000-0000-0000-0000-000000000002}";
// Stands for "not set" though it is no empty string: as the request it makes a group read "< Offen
// >", and as the user, with the name cleared, "< ohne Mitarbeiter >".
const std::string kEmpty = "{11111111-1111-1111-1111-111111111111}";
const std::string kVacation = "{00000000-0000-0000-0000-0000000000A1}",
                  kSick = "{00000000-0000-0000-0000-0000000000A2}";
const std::string kReq = "{00000000-0000-0000-0000-0000000000B1}";
// The tests count back from here: kToday - 1 is Tuesday, 14 April, and kToday - 5 Friday, 10
// April.
const TDateTime kToday = EncodeDate(2026, 4, 15); // a Wednesday

// Unlike a lookup that always answers, this one returns an empty text or no category for unknown
// keys, so the tests can tell a missing name from a found one.
class TFakeLookups final : public IHLWTDayTotalsLookups {
public:
    std::string Username(const std::string& nr) const override {
        return nr == kU1 ? "Erika Muster" : nr == kU2 ? "Max Beispiel" : "";
    }
    std::string AbsencetypeName(const std::string& nr) const override {
        return nr == kVacation ? "Urlaub" : nr == kSick ? "Krank" : "";
    }
    int AbsencetypeCategory(const std::string& nr) const override {
        return nr == kVacation ? wtatcVacation : nr == kSick ? wtatcSick : wtatcNone;
    }
    std::string WorkmodelName(const std::string& nr) const override { return nr.empty() ? "" : "Vollzeit"; }
    // Employment begins with 2026, which makes a day in December 2025 one without employment.
    bool HasEmployment(const std::string&, TDateTime day) const override { return day >= EncodeDate(2026, 1, 1); }
    std::string HolidayName(const std::string&, TDateTime day) const override {
        // Compared for equality, so the day has to arrive without its time; a start of 08:00 on
        // Easter Monday would not match.
        return day == EncodeDate(2026, 4, 6) ? "Ostermontag" : "";
    }
};
const TFakeLookups kLookups;

// Actual hours and overtime are given separately and need not agree with the target of 8, so a
// test can set the one value it is about. The defaults are a day from 08:00 to 16:00 without
// warnings.
TWorktimetotalRec Day(const std::string& user, TDateTime day, double actual, double overtime, const char* tags = "",
                      int fromHour = 8, int tillHour = 16) {
    TWorktimetotalRec r;
    // The key is made of user and date, so two records for the same user and day would share it. A
    // copy keeps its key even when its user is changed, which the test of rereading a day uses.
    r.worktimetotal_nr = user + std::to_string(static_cast<int>(day));
    r.user_nr = user;
    r.fromtime = day + fromHour / 24.0;
    // An hour of 0 leaves the end at 0, meaning not stamped out, and not midnight of that day.
    r.tilltime = tillHour > 0 ? day + tillHour / 24.0 : 0;
    r.actualhours = actual;
    r.targethours = 8;
    r.overtimehours = overtime;
    r.breakhours = 0.5;
    r.warningtags = tags;
    // Any text that is not empty will do: the lookup then answers "Vollzeit".
    r.workmodelweek_nr = "x";
    r.monthtotalrequest_nr = kEmpty;
    // One begin and one end; the counter test sets this to 0 to get an empty day.
    r.timestampcount = 2;
    // Runs last because it reads the fields above. Whoever changes one of them later has to call
    // it again.
    HLWTDayTotalsDerive(r, kLookups, kToday);
    return r;
}

// With two users chosen, a grouping by month gives way to one by user, while the grouping by
// closing request stays. With a single user a grouping by user would hold one group and becomes
// none. Without chosen users the stored grouping stands.
TEST(WTDayTotals, EffectiveGroupingFollowsTheMasterUsers) {
    const struct {
        TqdWTTreeWorktimeTotalsGroupBy Stored;
        std::string Users;
        TqdWTTreeWorktimeTotalsGroupBy Expected;
    } cases[] = {
        {wtgbwttMonth, kU1 + ";" + kU2, wtgbwttUser},
        {wtgbwttMonthtotalRequest, kU1 + ";" + kU2, wtgbwttMonthtotalRequest},
        {wtgbwttUser, kU1, wtgbwttNone},
        {wtgbwttWeek, kU1, wtgbwttWeek},
        {wtgbwttUser, "", wtgbwttUser},
        {wtgbwttWorkgroup, "", wtgbwttWorkgroup},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HLWTDayTotalsEffectiveGroupBy(c.Stored, c.Users), c.Expected) << int(c.Stored) << " " << c.Users;
}

// Month 0 is taken as January, and the year view ignores the month. A week that starts on Sunday
// begins one day before the Monday week of the same number: 28 instead of 29 December 2025. Week
// 53 of 2020 runs into January 2021.
TEST(WTDayTotals, PeriodOfEachViewMode) {
    const struct {
        TqdWTTreeWorktimeTotalsViewMode Mode;
        int Year, Month, Week;
        bool Sunday;
        TDateTime From, Till;
    } cases[] = {
        {wtvmMonth, 2026, 2, 1, false, EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28)},
        {wtvmMonth, 2024, 0, 1, false, EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31)},
        {wtvmYear, 2025, 7, 1, false, EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31)},
        // 1 January 2026 is a Thursday: week 1 starts on the Monday of the year before.
        {wtvmWeek, 2026, 1, 1, false, EncodeDate(2025, 12, 29), EncodeDate(2026, 1, 4)},
        {wtvmWeek, 2026, 1, 1, true, EncodeDate(2025, 12, 28), EncodeDate(2026, 1, 3)},
        {wtvmWeek, 2020, 1, 53, false, EncodeDate(2020, 12, 28), EncodeDate(2021, 1, 3)},
    };
    for (const auto& c : cases) {
        THLWTDayTotalsFilter f;
        f.ViewMode = c.Mode;
        f.FilterYear = c.Year;
        f.FilterMonth = c.Month;
        f.FilterWeek = c.Week;
        f.WeekStartsSunday = c.Sunday;
        // Starting values that no case expects, so an output left unwritten fails the comparison.
        TDateTime from = -1, till = -1;
        HLWTDayTotalsPeriod(f, from, till);
        EXPECT_EQ(from, c.From) << int(c.Mode) << " " << c.Year << "/" << c.Month << "/" << c.Week;
        EXPECT_EQ(till, c.Till) << int(c.Mode) << " " << c.Year << "/" << c.Month << "/" << c.Week;
    }
    // Without a date filter the view of all days has no limits, and both ends come back as 0.
    THLWTDayTotalsFilter all;
    all.ViewMode = wtvmAll;
    TDateTime from = -1, till = -1;
    HLWTDayTotalsPeriod(all, from, till);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(till, 0);
    all.FilterDate = hlfdDateUserdefined;
    // The times of day are cut off at both ends: noon on 3 March and 06:00 on 9 March become the
    // plain dates.
    all.FilterDateFrom = EncodeDate(2026, 3, 3) + 0.5;
    all.FilterDateTill = EncodeDate(2026, 3, 9) + 0.25;
    HLWTDayTotalsPeriod(all, from, till);
    EXPECT_EQ(from, EncodeDate(2026, 3, 3));
    EXPECT_EQ(till, EncodeDate(2026, 3, 9));
}

// The direction, 0 for ascending and 1 for descending, applies to the start time alone; the group
// expressions in front of it stay ascending. A grouping by week, for instance, lists its weeks
// upwards and the days within each downwards. Workgroup adds no expression of its own. The
// trailing blank belongs to the text.
TEST(WTDayTotals, SortOrderByGrouping) {
    const struct {
        TqdWTTreeWorktimeTotalsGroupBy By;
        int Direction;
        const char* Order;
    } cases[] = {
        {wtgbwttUser, 0, "wtt.user_nr, wtt.fromtime asc "},
        {wtgbwttWeek, 1, "{fn YEAR(wtt.fromtime)}, {fn WEEK(wtt.fromtime)}, wtt.fromtime desc "},
        {wtgbwttMonth, 0, "{fn YEAR(wtt.fromtime)}, {fn MONTH(wtt.fromtime)}, wtt.fromtime asc "},
        {wtgbwttYear, 0, "{fn YEAR(wtt.fromtime)}, wtt.fromtime asc "},
        {wtgbwttMonthtotalRequest, 0, "wtt.monthtotalrequest_nr,wtt.user_nr, wtt.fromtime asc "},
        {wtgbwttNone, 1, "wtt.fromtime desc "},
        {wtgbwttWorkgroup, 0, "wtt.fromtime asc "},
    };
    for (const auto& c : cases) EXPECT_EQ(HLWTDayTotalsSortOrder(c.By, c.Direction), c.Order) << int(c.By);
}

TEST(WTDayTotals, DerivedFieldsOfADay) {
    // 6 h actual from 08:00 to 15:00 without break: 1 h absent.
    TWorktimetotalRec d = Day(kU1, EncodeDate(2026, 4, 13), 6, -2, "", 8, 15);
    // Day has set a break of half an hour and derived with it, so the fields have to be derived
    // once more.
    d.breakhours = 0;
    HLWTDayTotalsDerive(d, kLookups, kToday);
    // From 08:00 to 15:00 are 7 h present; less 6 h of work and no break, 1 h of absence remains.
    EXPECT_DOUBLE_EQ(d.presencehours, 7);
    EXPECT_DOUBLE_EQ(d.absencehours, 1);
    EXPECT_EQ(d.username, "Erika Muster");
    EXPECT_EQ(d.workmodelname, "Vollzeit");
    EXPECT_FALSE(d.isweekend);
    // Without till time: no presence, no absence.
    TWorktimetotalRec open = Day(kU1, EncodeDate(2026, 4, 13), 6, 0, "", 8, 0);
    EXPECT_EQ(open.presencehours, 0);
    EXPECT_EQ(open.absencehours, 0);
    // Today's day still runs: "not stamped out" is no error there.
    TWorktimetotalRec today = Day(kU1, kToday, 3, 0, "15");
    EXPECT_TRUE(today.warnings.Empty());
    EXPECT_FALSE(today.HasErrors());
    // The same tag one day earlier is an error: what decides is the date compared with the current
    // day passed in.
    TWorktimetotalRec yesterday = Day(kU1, kToday - 1, 3, 0, "15");
    EXPECT_TRUE(yesterday.HasErrors());
    EXPECT_EQ(yesterday.nodeimageindex, WTImageIndexError);
    // The holiday, the half holiday and the missing employment go into the display comment and the image.
    TWorktimetotalRec holiday = Day(kU1, EncodeDate(2026, 4, 6), 0, 0, "14");
    holiday.comment = "frei";
    // Deriving again must build the display comment anew from the comment. Day has already derived
    // this record once, so appending to the former result would name the holiday twice.
    HLWTDayTotalsDerive(holiday, kLookups, kToday);
    EXPECT_TRUE(holiday.isholiday);
    EXPECT_FALSE(holiday.isholidayhalfday);
    EXPECT_EQ(holiday.nodecomment, "frei\r\nOstermontag");
    EXPECT_EQ(holiday.nodeimageindex, 209);
    TWorktimetotalRec old = Day(kU1, EncodeDate(2025, 12, 27), 0, 0, "");
    EXPECT_TRUE(old.hasnoemployment);
    EXPECT_TRUE(old.isweekend);
    // Without a comment of the day the remark stands alone, with no line break in front.
    EXPECT_EQ(old.nodecomment, "Keine Beschäftigung vorhanden");
    // Which image wins when several could apply: the absence type comes before the error of tag
    // 15, and a warning before the information of tag 19. A day with no tags has the information
    // image too.
    const struct {
        std::string Absence;
        const char* Tags;
        int Image;
    } images[] = {{kVacation, "15", 344},
                  {kSick, "", 343},
                  {kEmpty, "19", WTImageIndexInfo},
                  {kEmpty, "0;19", WTImageIndexWarning},
                  {kEmpty, "", WTImageIndexInfo}};
    for (const auto& c : images) {
        TWorktimetotalRec r = Day(kU1, EncodeDate(2026, 4, 14), 8, 0, c.Tags);
        r.absencetype_nr = c.Absence;
        HLWTDayTotalsDerive(r, kLookups, kToday);
        EXPECT_EQ(r.nodeimageindex, c.Image) << c.Tags;
    }
}

// A day is hidden unless it has a warning of the wanted class. In these cases 16 is an error, 0 a
// warning and 13 a hint, while 14 belongs to none of them, so even the filter for all three
// classes hides it.
TEST(WTDayTotals, StatusFilterHidesByWarningClass) {
    const struct {
        const char* Tags;
        TqdWTTreeWorktimeTotalsFilterStatus Status;
        bool Hidden;
    } cases[] = {
        {"14", wtfswttErrors, true},   {"14", wtfswttHintsWarningsErrors, true},
        {"16", wtfswttErrors, false},  {"16", wtfswttWarnings, true},
        {"0", wtfswttWarnings, false}, {"0", wtfswttHints, true},
        {"13", wtfswttHints, false},   {"13", wtfswttHintsWarningsErrors, false},
        {"", wtfswttAll, false},       {"", wtfswttHintsWarningsErrors, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HLWTDayTotalsHiddenByStatus(Day(kU1, kToday - 3, 8, 0, c.Tags), c.Status), c.Hidden)
            << c.Tags << " " << int(c.Status);
    // Today's day with only "not stamped out" is no error day.
    EXPECT_TRUE(HLWTDayTotalsHiddenByStatus(Day(kU1, kToday, 8, 0, "15"), wtfswttErrors));
}

// A group row is made from one of its days: the key decides which group a day belongs to, the
// caption is what the list shows. The month key puts the year first and the month in two digits,
// so that "202512" sorts before "202601" as text.
TEST(WTDayTotals, GroupRowsByGrouping) {
    TWorktimetotalRec d = Day(kU1, EncodeDate(2026, 1, 1), 8, 0);
    d.username = "Erika Muster";
    const struct {
        TqdWTTreeWorktimeTotalsGroupBy By;
        TWTWorktimetotalNodeType Kind;
        const char* Key;
        const char* Caption;
        int Image;
    } cases[] = {
        {wtgbwttUser, ntwttUser, "Erika Muster", "Erika Muster", 28},
        // The Monday of that week lies in 2025.
        {wtgbwttWeek, ntwttMasterGroup, "1/2025", "KW 1/2025", -1},
        {wtgbwttMonth, ntwttMasterGroup, "202601", "Januar 2026", -1},
        {wtgbwttYear, ntwttMasterGroup, "2026", "2026", -1},
    };
    for (const auto& c : cases) {
        const TWorktimetotalRec g = HLWTDayTotalsGroupRow(d, c.By, kLookups);
        EXPECT_EQ(g.Nodetype, c.Kind) << c.Key;
        EXPECT_EQ(g.groupby, c.Key);
        EXPECT_EQ(g.groupbytext, c.Caption);
        EXPECT_EQ(g.nodeimageindex, c.Image) << c.Key;
    }
    TWorktimetotalRec noUser = d;
    // Both are needed for the case without a user, since the name filled in by deriving would
    // otherwise remain.
    noUser.user_nr = kEmpty;
    noUser.username.clear();
    EXPECT_EQ(HLWTDayTotalsGroupKey(noUser, wtgbwttUser), "< ohne Mitarbeiter >");
    EXPECT_EQ(HLWTDayTotalsGroupRow(noUser, wtgbwttUser, kLookups).nodeimageindex, 100);
    // Month-closing requests: the open placeholder and a rejected request.
    EXPECT_EQ(HLWTDayTotalsGroupRow(d, wtgbwttMonthtotalRequest, kLookups).groupbytext, "< Offen > / Erika Muster");
    TWorktimetotalRec r = d;
    r.monthtotalrequest_nr = kReq;
    r.mtr_year = 2026;
    // The caption takes month and year from the request, not from the day: the day lies in
    // January, the text reads "03/2026".
    r.mtr_month = 3;
    r.mtr_approvalstate = wtwtasRejected;
    const TWorktimetotalRec g = HLWTDayTotalsGroupRow(r, wtgbwttMonthtotalRequest, kLookups);
    EXPECT_EQ(g.Nodetype, ntwttMonthtotalRequest);
    // The key joins request and user, so two users under the same request get a group each.
    EXPECT_EQ(g.groupby, kReq + " " + kU1);
    EXPECT_EQ(g.groupbytext, "03/2026: Erika Muster / Abgelehnt");
    EXPECT_EQ(g.nodeimageindex, 28);
}

TEST(WTDayTotals, SumsLeaveTodaysOvertimeOutAndGroupsFollowSingleRereads) {
    THLWTDayTotals list;
    list.Effective = wtgbwttUser;
    TWorktimetotalRec yesterday = Day(kU1, kToday - 1, 9, 1);
    // Its hours count in the sums but its overtime does not, as the day is still running. For the
    // first user that gives 9 + 9.5 = 18.5 h of work and an overtime of 1, not 2.5.
    TWorktimetotalRec today = Day(kU1, kToday, 9.5, 1.5);
    TWorktimetotalRec other = Day(kU2, kToday - 1, 7, -1);
    for (const auto* d : {&yesterday, &today, &other}) list.AddDay(*d, kLookups);
    // The total row comes after the days, and the sums are filled in by the call that follows it.
    list.AddFooter();
    list.RecalcGroupSum(kToday);
    ASSERT_EQ(list.Groups.size(), 2u);
    EXPECT_DOUBLE_EQ(list.Groups[0].Row.overtimehours, 1);
    EXPECT_DOUBLE_EQ(list.Groups[0].Row.actualhours, 18.5);
    EXPECT_EQ(list.Groups[0].Row.totalcount, 2);
    // +1 of the first user and -1 of the second; today's 1.5 stays out here as well.
    EXPECT_DOUBLE_EQ(list.Footer.overtimehours, 0);
    EXPECT_DOUBLE_EQ(list.Footer.actualhours, 25.5);
    EXPECT_EQ(list.Footer.totalcount, 3);
    // The days carry the caption of their group, not just the group row.
    EXPECT_EQ(list.Groups[0].Days[0].groupbytext, "Erika Muster");

    // A day read again for another user moves there; the emptied group goes.
    TWorktimetotalRec moved = other;
    moved.user_nr = kU1;
    HLWTDayTotalsDerive(moved, kLookups, kToday);
    list.PutDay(moved, kLookups);
    // The sums are brought up to date by this call, so it follows the change of the rows.
    list.RecalcGroupSum(kToday);
    ASSERT_EQ(list.Groups.size(), 1u);
    EXPECT_EQ(list.Groups[0].Days.size(), 3u);
    EXPECT_EQ(list.Footer.totalcount, 3);
    // The result tells whether a row was found, so the second call with the same key returns
    // false.
    EXPECT_TRUE(list.RemoveDay(today.worktimetotal_nr));
    EXPECT_FALSE(list.RemoveDay(today.worktimetotal_nr));
    EXPECT_EQ(list.Count(), 2);
    // Two days of this user now share the date, the original one and the one moved over; either
    // satisfies the check.
    EXPECT_EQ(list.FindByUserAndDate(kU1, kToday - 1)->user_nr, kU1);
    // Today's row has just been removed, which leaves the day before as the latest.
    EXPECT_EQ(list.FindLatest()->itemdate, kToday - 1);
    // An unknown key gives a null pointer, so callers have to test the result before using it.
    EXPECT_EQ(list.FindByNr("{x}"), nullptr);
}

TEST(WTDayTotals, CountersOfTheCommandRules) {
    THLWTDayTotals list;
    // open own, confirmed own, approved other, accounted other, rejected own
    const TDateTime d = kToday - 10;
    TWorktimetotalRec open = Day(kU1, d, 8, 0, "16"), confirmed = Day(kU1, d + 1, 8, 0, "0"),
                      approved = Day(kU2, d + 2, 8, 0), accounted = Day(kU2, d + 3, 8, 0),
                      rejected = Day(kU1, d + 4, 8, 0, "16;0");
    // The closing steps are told apart by their dates: a date that is set means the step is done.
    // The later steps include the earlier ones here, so the accounted day has all three.
    confirmed.mtr_date_confirmedbyuser = d;
    approved.mtr_date_confirmedbyuser = approved.mtr_date_approvedbysupervisor = d;
    accounted.mtr_date_confirmedbyuser = accounted.mtr_date_approvedbysupervisor = accounted.mtr_date_accounted = d;
    rejected.mtr_date_rejected = d;
    // This day has an error and a warning, yet the counts below include neither, as its errors are
    // ignored.
    rejected.date_ignore_errors = d;
    // No stamps makes this the one empty day, even though it has 8 actual hours.
    accounted.timestampcount = 0;
    for (const auto* r : {&open, &confirmed, &approved, &accounted, &rejected}) list.AddDay(*r, kLookups);
    THLUserContext me;
    me.UserNr = kU1;
    // Of the own days just the open one waits: one is confirmed, and the rejected one is not
    // counted.
    EXPECT_EQ(list.CountTimesToConfirm(me), 1);
    me.Admin = true;
    EXPECT_EQ(list.CountTimesToConfirm(me), 1 + 0); // the others are all past the first step
    // Which step a day waits for depends on the steps in use. With the workflow off, the three
    // days not yet approved can be approved and the four not accounted can be accounted. With
    // confirmation but no approval, the confirmed and the approved day can be accounted, which
    // makes 2. With approval in use just the approved one can, and without confirmation 3 days can
    // be approved again.
    const struct {
        bool Workflow, Confirm, Approve;
        int ToApprove, ToAccount;
    } cases[] = {
        {false, false, false, 3, 4},
        {true, true, false, 1, 2},
        {true, true, true, 1, 1},
        {true, false, true, 3, 1},
    };
    for (const auto& c : cases) {
        const THLWTDayTotalsWorkflow w{c.Workflow, c.Confirm, c.Approve};
        EXPECT_EQ(list.CountTimesToApprove(w), c.ToApprove) << c.Workflow << c.Confirm << c.Approve;
        EXPECT_EQ(list.CountTimesToAccount(w), c.ToAccount) << c.Workflow << c.Confirm << c.Approve;
    }
    EXPECT_EQ(list.CountEmptyDays(), 1);
    EXPECT_EQ(list.ErrorCount(kToday), 1); // the ignored one does not count
    EXPECT_EQ(list.WarningCount(), 1);
}

// --- display --------------------------------------------------------------------------------------------------

TEST(WTDayTotalsCells, HoursInBothModes) {
    // Decimal texts have at least two digits and at most the given number: with four allowed, 7.5
    // gives "7,50" and 7.125 gives "7,125". The number of digits does not matter in h:mm, and -0.5
    // keeps its sign although the hour part is 0. Zero gives a single blank, not an empty text.
    const struct {
        double Hours;
        bool Decimal;
        int Digits;
        const char* Text;
    } cases[] = {
        {7.5, true, 4, "7,50"},    {7.125, true, 4, "7,125"}, {7.3333, true, 4, "7,3333"},
        {7.3333, true, 2, "7,33"}, {8, true, 2, "8,00"},      {0, true, 4, " "},
        {-0.5, false, 4, "-0:30"}, {1, false, 2, "1:00"},     {0, false, 2, " "},
    };
    for (const auto& c : cases) EXPECT_EQ(HLWTDayTotalsHours(c.Hours, c.Decimal, c.Digits), c.Text) << c.Hours;
}

TEST(WTDayTotalsCells, TextsOfDayGroupAndTotalRows) {
    TWorktimetotalRec d = Day(kU1, kToday - 1, 6, -0.5, "", 8, 15);
    d.breakhours = 0;
    d.hasmanualentries = true;
    HLWTDayTotalsDerive(d, kLookups, kToday);
    // In order: h:mm instead of decimal, the current day, the first visible column and the
    // lookups.
    THLWTDayTotalsCellContext ctx{false, kToday, 0, &kLookups};
    // The break column shows the absence in brackets when no break was taken: 7 h present less 6 h
    // of work is "[1:00]". Values of zero and missing texts show as a blank.
    const struct {
        int Column;
        const char* Text;
    } dayCases[] = {
        {wtdtcWeekday, "Di."},   {wtdtcDate, "14.04.2026"}, {wtdtcFrom, "08:00"},    {wtdtcTill, "15:00"},
        {wtdtcBreak, "[1:00]"},  {wtdtcActual, "6:00"},     {wtdtcTarget, "8:00"},   {wtdtcOvertime, "-0:30"},
        {wtdtcSurcharge, " "},   {wtdtcVacation, " "},      {wtdtcAbsencetype, " "}, {wtdtcApprovalstate, "Offen"},
        {wtdtcConfirmedBy, " "},
    };
    for (const auto& c : dayCases) EXPECT_EQ(HLWTDayTotalsCellText(d, c.Column, ctx), c.Text) << c.Column;
    // The mark for manual entries is a separate text beside the weekday, so the cell's own text
    // stays "Di.".
    EXPECT_EQ(HLWTDayTotalsStaticText(d, wtdtcWeekday, ctx), "(N)");

    // Today's overtime is not shown; a day without stamps shows no times; an absence day from 00:00 no begin.
    TWorktimetotalRec today = Day(kU1, kToday, 3, 1.5);
    EXPECT_EQ(HLWTDayTotalsCellText(today, wtdtcOvertime, ctx), " ");
    TWorktimetotalRec midnight = Day(kU1, kToday - 2, 0, 0, "", 0, 0);
    EXPECT_EQ(HLWTDayTotalsCellText(midnight, wtdtcFrom, ctx), " ");
    EXPECT_EQ(HLWTDayTotalsCellText(midnight, wtdtcTill, ctx), " ");
    // Starts at 00:00 and ends at 08:00, so unlike the day before it has an end; its begin is left
    // out because of the absence.
    TWorktimetotalRec vacation = Day(kU1, kToday - 2, 0, 0, "", 0, 8);
    vacation.absencetype_nr = kVacation;
    vacation.vacationhours = 8;
    HLWTDayTotalsDerive(vacation, kLookups, kToday);
    EXPECT_EQ(HLWTDayTotalsCellText(vacation, wtdtcFrom, ctx), " ");
    EXPECT_EQ(HLWTDayTotalsCellText(vacation, wtdtcAbsencetype, ctx), "Urlaub");
    EXPECT_EQ(HLWTDayTotalsCellText(vacation, wtdtcVacation, ctx), "8:00");

    // Decimal: 4 digits on the day row, 2 on its group and the total row.
    THLWTDayTotals list;
    list.Effective = wtgbwttUser;
    // A third of an hour with four digits shows the difference: "7,3333" on the day, "7,33" on its
    // group.
    TWorktimetotalRec third = Day(kU1, kToday - 3, 7.3333, 1);
    list.AddDay(third, kLookups);
    list.AddFooter();
    list.RecalcGroupSum(kToday);
    THLWTDayTotalsCellContext dec{true, kToday, 0, &kLookups};
    EXPECT_EQ(HLWTDayTotalsCellText(third, wtdtcActual, dec), "7,3333");
    const TWorktimetotalRec& group = list.Groups[0].Row;
    EXPECT_EQ(HLWTDayTotalsCellText(group, wtdtcActual, dec), "7,33");
    // Overtime has a plus sign when it is positive.
    EXPECT_EQ(HLWTDayTotalsCellText(group, wtdtcOvertime, dec), "+1,00");
    EXPECT_EQ(HLWTDayTotalsCellText(group, wtdtcWeekday, dec), "Erika Muster");
    EXPECT_EQ(HLWTDayTotalsCellText(group, wtdtcDate, dec), "");
    EXPECT_EQ(HLWTDayTotalsCellText(group, wtdtcApprovalstate, dec), "Offen");
    // The number of days in the group, apart from the caption.
    EXPECT_EQ(HLWTDayTotalsStaticText(group, wtdtcWeekday, dec), "/ 1");
    EXPECT_EQ(HLWTDayTotalsCellText(list.Footer, wtdtcWeekday, dec), "Gesamt:");
    EXPECT_EQ(HLWTDayTotalsCellText(list.Footer, wtdtcShortwork, dec), " ");
    EXPECT_EQ(HLWTDayTotalsCellText(list.Footer, wtdtcApprovalstate, dec), " ");
    // With "WT" hidden, "Datum" is the first visible column and stays empty on group rows.
    THLWTDayTotalsCellContext second{true, kToday, wtdtcDate, &kLookups};
    // The group's caption goes to the first visible column: to the weekday in the context before,
    // where the date cell was empty, and to the date in this one.
    EXPECT_EQ(HLWTDayTotalsCellText(group, wtdtcDate, second), "Erika Muster");
}

TEST(WTDayTotalsCells, HintBlocksInOrderAndCut) {
    // Sets each field that adds a block, to fix the order: the missing break, the comment,
    // confirmation, rejection with its reason, ignored errors and last the stamp pairs. Blocks are
    // separated by an empty line; the reason follows its rejection on the next line.
    TWorktimetotalRec d = Day(kU1, kToday - 1, 6, 0, "16;19", 8, 15);
    d.breakhours = 0;
    d.comment = "Arzt";
    d.surchargehours = 0.5;
    d.mtr_date_confirmedbyuser = EncodeDate(2026, 4, 1);
    d.mtr_confirmedbyuser_nr = kU1;
    d.mtr_date_rejected = EncodeDate(2026, 4, 2);
    d.mtr_rejectedby_nr = kU2;
    d.mtr_rejectioncomment = "fehlt";
    d.date_ignore_errors = EncodeDate(2026, 4, 3);
    d.ignoredby_nr = kU2;
    HLWTDayTotalsDerive(d, kLookups, kToday);
    THLWTDayTotalsCellContext ctx{false, kToday, 0, &kLookups};
    // The stamp pairs come through a function the hint can call, not as a field of the day.
    const auto pairs = [] { return std::string("08:00 - 15:00"); };
    EXPECT_EQ(HLWTDayTotalsHint(d, wtdtcBreak, ctx, pairs),
              "Der Mitarbeiter hat keine Pause gemacht, war aber 1:00 Stunden abwesend.\r\n\r\nKommentar: "
              "Arzt\r\n\r\nBestätigt: 01.04.2026 von Erika Muster.\r\n\r\nAbgelehnt: 02.04.2026 von Max "
              "Beispiel.\r\nAblehnungsgrund: fehlt\r\n\r\nFehler ignoriert: 03.04.2026 von Max "
              "Beispiel.\r\n\r\n08:00 - 15:00");
    // The wording is fetched from the warning types, so the test checks the place of the text and
    // not its words. The surcharge follows as its own block, 0.5 h as "+0:30".
    std::string late;
    WTGetWarningTypeText(wtwtExtraChargeLate, late);
    const std::string overtime = HLWTDayTotalsHint(d, wtdtcOvertime, ctx, pairs);
    EXPECT_NE(overtime.find(late + "\r\n\r\nZuschläge: +0:30"), std::string::npos) << overtime;
    EXPECT_EQ(overtime.find("08:00 - 15:00"), std::string::npos); // no pairs over the sums
    d.comment = std::string(1200, 'x');
    HLWTDayTotalsDerive(d, kLookups, kToday);
    const std::string cut = HLWTDayTotalsHint(d, wtdtcComment, ctx, pairs);
    // 997 characters of the text and three dots make the limit of exactly 1000.
    EXPECT_EQ(cut.size(), 1000u);
    EXPECT_EQ(cut.substr(997), "...");
}

// The look is returned as plain values, so no drawing is needed to check it. The context is shared
// and changed step by step, so the order of the blocks matters: the options are put back after the
// first one, while focus and rights stay set to the end.
TEST(WTDayTotalsCells, TintsAndFontsAsData) {
    THLWTDayTotalsLookContext ctx;
    ctx.Today = kToday;
    // An accounted day with errors: the error tint, then the closed tint.
    TWorktimetotalRec closed = Day(kU1, kToday - 5, 8, 0, "16");
    closed.mtr_date_accounted = kToday - 1;
    THLWTDayTotalsLook look = HLWTDayTotalsLook(closed, wtdtcActual, ctx);
    // Asserted because the next lines read both entries. Their order is part of the result.
    ASSERT_EQ(look.Tints.size(), 2u);
    EXPECT_EQ(look.Tints[0].first, kWTTintError);
    EXPECT_EQ(look.Tints[1].first, kWTTintHoliday);
    // Clears one bit and leaves the other options on, so the error tint goes and the closed one
    // stays.
    ctx.Options &= ~HLWTOption(wtoewttColorizeErrors);
    EXPECT_EQ(HLWTDayTotalsLook(closed, wtdtcActual, ctx).Tints.size(), 1u);
    ctx.Options = kWTDayTotalsDefaultOptions;
    // Confirmed and rejected: the rejected tint wins; the state column is bold.
    TWorktimetotalRec rejected = Day(kU1, kToday - 5, 8, 0);
    rejected.mtr_date_confirmedbyuser = rejected.mtr_date_rejected = kToday - 2;
    rejected.mtr_approvalstate = wtwtasRejected;
    look = HLWTDayTotalsLook(rejected, wtdtcApprovalstate, ctx);
    // The list is compared as a whole: the day is confirmed as well, but no second tint may appear
    // beside the rejected one.
    EXPECT_EQ(look.Tints, (std::vector<std::pair<TColor, int>>{{kWTTintWarning, 45}}));
    EXPECT_TRUE(look.Bold);
    // Negative overtime yesterday: red sums; the same on today's row: nothing red; plus: green.
    TWorktimetotalRec minus = Day(kU1, kToday - 1, 7.5, -0.5);
    for (int c : {wtdtcActual, wtdtcTarget, wtdtcOvertime, wtdtcShortwork})
        EXPECT_EQ(HLWTDayTotalsLook(minus, c, ctx).FontColor, kWTFontRed) << c;
    // The break is not one of the sums, so negative overtime leaves its colour alone.
    EXPECT_EQ(HLWTDayTotalsLook(minus, wtdtcBreak, ctx).FontColor, kHLCellNoColor);
    TWorktimetotalRec todayMinus = Day(kU1, kToday, 7.5, -0.5);
    EXPECT_EQ(HLWTDayTotalsLook(todayMinus, wtdtcActual, ctx).FontColor, kHLCellNoColor);
    // Today's row is bold even in the columns where its colour stays neutral.
    EXPECT_TRUE(HLWTDayTotalsLook(todayMinus, wtdtcActual, ctx).Bold);
    EXPECT_EQ(HLWTDayTotalsLook(Day(kU1, kToday - 1, 9, 1), wtdtcOvertime, ctx).FontColor, kWTFontGreen);
    // No break but absent: grey with a corner mark; a holiday is tinted green; no employment is grey on silver.
    TWorktimetotalRec absent = Day(kU1, kToday - 1, 6, 0, "", 8, 15);
    // Needed for the absence to show: the half hour set by Day would count as a break taken.
    absent.breakhours = 0;
    HLWTDayTotalsDerive(absent, kLookups, kToday);
    look = HLWTDayTotalsLook(absent, wtdtcBreak, ctx);
    EXPECT_EQ(look.FontColor, kWTFontGrey);
    EXPECT_TRUE(look.CornerMark);
    EXPECT_EQ(HLWTDayTotalsLook(Day(kU1, EncodeDate(2026, 4, 6), 0, 0, "14"), wtdtcDate, ctx).Tints,
              (std::vector<std::pair<TColor, int>>{{kWTTintHoliday, 45}}));
    look = HLWTDayTotalsLook(Day(kU1, EncodeDate(2025, 12, 27), 0, 0), wtdtcWeekday, ctx);
    EXPECT_EQ(look.Tints, (std::vector<std::pair<TColor, int>>{{kWTTintNoEmployment, 20}}));
    EXPECT_EQ(look.FontColor, kWTFontGrey);
    EXPECT_TRUE(look.Bold); // a Saturday
    // Ignored errors are struck out in "Hinweise"; the absence arrow needs focus, rights and no holiday type.
    TWorktimetotalRec ignored = Day(kU1, kToday - 1, 8, 0, "16");
    ignored.date_ignore_errors = kToday;
    EXPECT_TRUE(HLWTDayTotalsLook(ignored, wtdtcWarnings, ctx).StrikeOut);
    // The three conditions are added one after another: focus alone shows no arrow, focus with the
    // right does, and the holiday type takes it away again.
    ctx.Focused = true;
    EXPECT_FALSE(HLWTDayTotalsLook(ignored, wtdtcAbsencetype, ctx).DropDown);
    ctx.MayEditAbsence = true;
    EXPECT_TRUE(HLWTDayTotalsLook(ignored, wtdtcAbsencetype, ctx).DropDown);
    ctx.AbsenceIsHoliday = true;
    EXPECT_FALSE(HLWTDayTotalsLook(ignored, wtdtcAbsencetype, ctx).DropDown);
    // The total row is bold and underlined over the hours; the group rows grey over the hours, navy elsewhere.
    TWorktimetotalRec footer;
    footer.Nodetype = ntwttFooter;
    EXPECT_TRUE(HLWTDayTotalsLook(footer, wtdtcActual, ctx).Underline);
    EXPECT_FALSE(HLWTDayTotalsLook(footer, wtdtcComment, ctx).Underline);
    TWorktimetotalRec group;
    group.Nodetype = ntwttUser;
    EXPECT_EQ(HLWTDayTotalsLook(group, wtdtcActual, ctx).FontColor, kWTFontGrey);
    EXPECT_EQ(HLWTDayTotalsLook(group, wtdtcWeekday, ctx).FontColor, kWTFontNavy);
}

TEST(WTDayTotalsCells, TheTotalRowStaysLastAndColumnsFollowTheWorkflow) {
    TWorktimetotalRec a = Day(kU1, kToday - 2, 8, 0), b = Day(kU1, kToday - 1, 8, 0), footer;
    // The other day keeps the half hour from Day and sorts before this one.
    a.breakhours = 1;
    footer.Nodetype = ntwttFooter;
    EXPECT_LT(HLWTDayTotalsCompare(b, a, wtdtcBreak, false), 0);
    // The total row's own break is not compared; by its value of 0 it would come first.
    EXPECT_GT(HLWTDayTotalsCompare(footer, a, wtdtcBreak, false), 0);
    // The last argument says that the view turns the result round, so the sign is reversed here to
    // keep the total row at the end.
    EXPECT_LT(HLWTDayTotalsCompare(footer, a, wtdtcBreak, true), 0); // reversed by the view: still last
    EXPECT_LT(HLWTDayTotalsCompare(a, b, wtdtcComment, false), 0);   // equal texts: by from time
    EXPECT_TRUE(HLWTDayTotalsColumnVisible(wtdtcApprovalstate, kWTDayTotalsDefaultColumns, false));
    // The workflow does not bring in a column that is missing from the chosen set.
    EXPECT_FALSE(HLWTDayTotalsColumnVisible(wtdtcUsername, kWTDayTotalsDefaultColumns, true));
    // Sets the lowest 21 bits, so that the workflow alone can decide about a column below.
    const TqdWTTreeWorktimeTotalsColumns all = 0x1FFFFF;
    // "Confirmed by" needs both its place in the set and the workflow, while "accounted by"
    // appears without the workflow too.
    EXPECT_FALSE(HLWTDayTotalsColumnVisible(wtdtcConfirmedBy, all, false));
    EXPECT_TRUE(HLWTDayTotalsColumnVisible(wtdtcConfirmedBy, all, true));
    EXPECT_TRUE(HLWTDayTotalsColumnVisible(wtdtcAccountedBy, all, false));
    EXPECT_STREQ(HLWTDayTotalsColumn(wtdtcShortwork).Caption, "Kurzarbeit");
}

} // namespace
} // namespace hl
