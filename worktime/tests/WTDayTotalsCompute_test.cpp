// The computation of a daily total from its gathered input: target, actual and overtime hours, breaks, surcharges,
// absences, holidays, the warnings and the write condition. Week of Monday 16 March 2026; today is Thursday 19.
#include "core/HLFuncsPassword.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTDayTotals.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {
namespace {

// Feeds hand-built stamps, models and flags through WTComputeDayTotal and compares hours, warnings
// and the write flag with worked values. A case changes a fresh TWorld, whose Compute then packs
// the models into the week and runs the computation, so changes have to come before that call. The
// expected numbers hang together: overtime is actual plus surcharge minus target, and credited
// absence hours are part of actual. Dates are fixed and today is passed in as input, so the setup
// does not depend on the system clock.
const TDateTime kMonday = EncodeDate(2026, 3, 16);
const TDateTime kSaturday = kMonday + 5;
const TDateTime kToday = kMonday + 3;
const std::string kVacationType = "{00000000-0000-0000-0000-000000000901}";
const std::string kSickType = "{00000000-0000-0000-0000-000000000902}";

// A TDateTime counts days, with the time of day as the fraction, so a plain sum works: 12:00 on
// kMonday is kMonday + 0.5.
TDateTime At(TDateTime day, int h, int n) {
    return day + EncodeTime(h, n, 0, 0);
}

// With current set, the end is marked as virtual, meaning it is no real stamp. An open pair of a
// past day is built differently: till is 0 and current stays false.
TWTWorktimestampPair Pair(TDateTime from, TDateTime till, TWTStampMode mode = wtsmWorktime, bool current = false) {
    TWTWorktimestampPair p;
    p.fromtime = from;
    p.tilltime = till;
    p.stampmode = mode;
    p.iscurrenttimestamp = current;
    p.isvirtual_till = current;
    return p;
}

// A world to vary per case: an 8-hour day model Monday to Friday, a break rule (30 minutes after 6 hours, auto
// mode), an overtime rule, the week in day-total mode.
struct TWorld {
    TWTWorkmodelday day;
    TWTBreaktimeRule breakrule;
    TWTOvertimeRule overtimerule;
    TWTWorkmodelweek week;
    // The overtime rule is off by default, so a surcharge case has to set withOvertimeRule as well
    // as the factors; setting the factors alone would change nothing.
    bool withBreakRule = true, withOvertimeRule = false;
    TWTDayTotalInput in;

    TWorld() {
        day.workmodelday_nr = "{00000000-0000-0000-0000-000000000301}";
        day.hoursday = 8;
        day.active = true;
        // A new break rule starts out inactive, so it has to be switched on here for the statutory
        // break cases to work.
        breakrule.active = true;
        breakrule.rule1_workhours = 6;
        breakrule.rule1_breakminutes = 30;
        breakrule.maximumworkhoursday = 10;
        breakrule.breakrulemode = wtbrmAuto;
        overtimerule.active = true;
        week.workmodelweek_nr = "{00000000-0000-0000-0000-000000000302}";
        week.hoursweek = 40;
        week.active = true;
        // The default day lies three days before today, so a case about the running day has to
        // move the date itself.
        in.date = kMonday;
        in.today = kToday;
        in.isworkday = true;
    }
    // Copies the members into new shared objects on each call. Changes made to day, breakrule or
    // overtimerule afterwards do not reach a result already computed.
    TWTDayTotalResult Compute() {
        auto d = std::make_shared<const TWTWorkmodelday>(day);
        // Monday to Friday share one day model; the weekend gets none, which is why the Saturday
        // case has a target of 0.
        week.workmodelday1 = week.workmodelday2 = week.workmodelday3 = week.workmodelday4 = week.workmodelday5 = d;
        // The keys are set along with the pointers so that both name the same model; a case that
        // changes the day's key thus changes it in all five places.
        week.workmodelday1_nr = week.workmodelday2_nr = week.workmodelday3_nr = week.workmodelday4_nr =
            week.workmodelday5_nr = day.workmodelday_nr;
        // Switched off means a null pointer, a week without the rule. That differs from a rule
        // that is present but inactive, which the last test uses to get messages.
        week.breaktimerule = withBreakRule ? std::make_shared<const TWTBreaktimeRule>(breakrule) : nullptr;
        week.overtimerule = withOvertimeRule ? std::make_shared<const TWTOvertimeRule>(overtimerule) : nullptr;
        in.week = std::make_shared<const TWTWorkmodelweek>(week);
        return WTComputeDayTotal(in);
    }
};

struct TComputeCase {
    const char* name;
    std::function<void(TWorld&)> setup;
    bool write;
    // The rows fill these by position, and a swapped pair would still compile. The first row reads
    // actual 0, target 8, overtime -8, then zeros for break, surcharge, vacation and sick.
    float actual, target, overtime, breakhours, surcharge, vacation, sick;
    std::vector<TWTWarningType> warnings;
};

TEST(WTDayTotalsCompute, Cases) {
    const TComputeCase cases[] = {
        {"no stamps on a work day", [](TWorld&) {}, true, 0, 8, -8, 0, 0, 0, 0, {wtwtNotStampedAtAll}},
        {"a day model that is no work day is not written",
         [](TWorld& w) {
             // The totals are computed all the same, 4 - 8 = -4; the day model's key shows in the
             // write flag. A result can therefore hold plausible hours that are not to be stored.
             w.day.workmodelday_nr = std::string(HLEmptyGuid);
             w.in.pairs = {Pair(At(kMonday, 8, 0), At(kMonday, 12, 0))};
         },
         false,
         4,
         8,
         -4,
         0,
         0,
         0,
         0,
         {}},
        {"open pair today counts nothing",
         [](TWorld& w) {
             // Date equals today here, and the pair's end is virtual. Its two hours from 8:00 to
             // 10:00 stay out of actual, and the missing end is reported as a warning.
             w.in.date = kToday;
             w.in.pairs = {Pair(At(kToday, 8, 0), At(kToday, 10, 0), wtsmWorktime, true)};
         },
         true,
         0,
         8,
         -8,
         0,
         0,
         0,
         0,
         {wtwtNotStampedOut}},
        {"open pair on a past day",
         [](TWorld& w) { w.in.pairs = {Pair(At(kMonday, 8, 0), 0)}; },
         true,
         0,
         8,
         -8,
         0,
         0,
         0,
         0,
         {wtwtNotStampedOut}},
        {"statutory break added in auto mode",
         [](TWorld& w) {
             // Work is 4:00 + 4:10 = 8:10 and the pause 0:20. The rule asks for 0:30, so the
             // missing 0:10 is taken off the work: actual 8, break 0.5, overtime 0.
             w.in.pairs = {Pair(At(kMonday, 8, 0), At(kMonday, 12, 0)),
                           Pair(At(kMonday, 12, 0), At(kMonday, 12, 20), wtsmPause),
                           Pair(At(kMonday, 12, 20), At(kMonday, 16, 30))};
         },
         true,
         8.0f,
         8,
         0,
         0.5f,
         0,
         0,
         0,
         {}},
        {"statutory break only warned",
         [](TWorld& w) {
             // In warning mode nothing is deducted: the 8 hours without a pause stay 8 and the
             // break stays 0, while the shortfall appears as a warning.
             w.breakrule.breakrulemode = wtbrmWarning;
             w.in.pairs = {Pair(At(kMonday, 8, 0), At(kMonday, 16, 0))};
         },
         true,
         8,
         8,
         0,
         0,
         0,
         0,
         0,
         {wtwtBreakTimeToLow}},
        {"pause below the minimum unit counts as work",
         [](TWorld& w) {
             // A pause of 10 minutes is below the 15-minute unit and is added to the work: 60 + 10
             // = 70 minutes, with no break hours left over.
             w.breakrule.minimumbreakminutes = 15;
             w.breakrule.minimumbreakmode = wtmbmWorktime;
             // A threshold of 0 switches the tier off, so the outcome rests on the minimum unit
             // alone.
             w.breakrule.rule1_workhours = 0;
             w.in.pairs = {Pair(At(kMonday, 8, 0), At(kMonday, 9, 0)),
                           Pair(At(kMonday, 9, 0), At(kMonday, 9, 10), wtsmPause)};
         },
         true,
         70.0f / 60,
         8,
         70.0f / 60 - 8,
         0,
         0,
         0,
         0,
         {}},
        {"the same with the hint",
         [](TWorld& w) {
             w.breakrule.minimumbreakminutes = 15;
             w.breakrule.minimumbreakmode = wtmbmWorktime;
             // Changes no hours against the case before; it adds the warning about the short
             // pause.
             w.breakrule.minimumbreakshowhint = true;
             w.breakrule.rule1_workhours = 0;
             w.in.pairs = {Pair(At(kMonday, 8, 0), At(kMonday, 9, 0)),
                           Pair(At(kMonday, 9, 0), At(kMonday, 9, 10), wtsmPause)};
         },
         true,
         70.0f / 60,
         8,
         70.0f / 60 - 8,
         0,
         0,
         0,
         0,
         {wtwtBreakTimeBelowMinimumUnit}},
        {"night surcharge",
         [](TWorld& w) {
             w.withOvertimeRule = true;
             // The window runs over midnight, from 20:00 to 6:00, and holds the whole hour from
             // 22:00. At 25 percent that gives 0.25, so overtime is 1 + 0.25 - 8 = -6.75 while
             // actual stays 1.
             w.overtimerule.extracharge50_from = EncodeTime(20, 0, 0);
             w.overtimerule.extracharge50_till = EncodeTime(6, 0, 0);
             w.overtimerule.factor_extracharge50 = 25;
             w.in.pairs = {Pair(At(kMonday, 22, 0), At(kMonday, 23, 0))};
         },
         true,
         1,
         8,
         -7 + 0.25f,
         0,
         0.25f,
         0,
         0,
         {wtwtExtraChargeLate}},
        {"a window starting at 00:00 is never applied",
         [](TWorld& w) {
             w.withOvertimeRule = true;
             w.overtimerule.extracharge50_from = 0;
             w.overtimerule.extracharge50_till = EncodeTime(6, 0, 0);
             w.overtimerule.factor_extracharge50 = 25;
             w.in.pairs = {Pair(At(kMonday, 1, 0), At(kMonday, 2, 0))};
         },
         true,
         1,
         8,
         -7,
         0,
         0,
         0,
         0,
         {}},
        {"Saturday: the day surcharge instead of the night one",
         [](TWorld& w) {
             w.withOvertimeRule = true;
             w.overtimerule.extracharge50_from = EncodeTime(20, 0, 0);
             w.overtimerule.extracharge50_till = EncodeTime(6, 0, 0);
             w.overtimerule.factor_extracharge50 = 25;
             // The hour also lies in the night window, but the surcharges do not add up: 50
             // percent gives 0.5 and the 25 percent are left out. Overtime is 1 + 0.5 - 0 = 1.5.
             w.overtimerule.factor_saturday = 50;
             w.week.hoursmode = wthmMonthTotal;
             w.in.date = kSaturday;
             w.in.isworkday = false;
             w.in.pairs = {Pair(At(kSaturday, 22, 0), At(kSaturday, 23, 0))};
         },
         true,
         1,
         0,
         1.5f,
         0,
         0.5f,
         0,
         0,
         {wtwtExtraChargeHolidayWeekend, wtwtNotAWorkDay}},
        {"full-day vacation drops the worked hours",
         [](TWorld& w) {
             // The absence credits the full target of 8 hours and the 2 stamped hours are dropped,
             // so overtime is 0; a warning tells that work was stamped.
             w.in.absencetype_nr = kVacationType;
             w.in.absencecategory = wtatcVacation;
             w.in.pairs = {Pair(At(kMonday, 8, 0), At(kMonday, 10, 0))};
         },
         true,
         8,
         8,
         0,
         0,
         0,
         8,
         0,
         {wtwtWorksOnVacation}},
        {"full-day vacation adds to the worked hours when allowed",
         [](TWorld& w) {
             // Now the stamped hours count on top of the credit, 2 + 8 = 10, which leaves 2 hours
             // of overtime and drops the warning.
             w.week.canworkonvacation = true;
             w.in.absencetype_nr = kVacationType;
             w.in.absencecategory = wtatcVacation;
             w.in.pairs = {Pair(At(kMonday, 8, 0), At(kMonday, 10, 0))};
         },
         true,
         10,
         8,
         2,
         0,
         0,
         8,
         0,
         {}},
        {"sick on a half holiday",
         [](TWorld& w) {
             // A half holiday carries both flags: ishalfholiday narrows isholiday instead of
             // replacing it. The target falls from 8 to 4.
             w.in.isholiday = w.in.ishalfholiday = true;
             w.in.absencetype_nr = kSickType;
             w.in.absencecategory = wtatcSick;
         },
         true,
         2,
         4,
         -2,
         0,
         0,
         0,
         2,
         {wtwtHolidayHalfday}},
        {"work on a full holiday",
         [](TWorld& w) {
             // A full holiday brings the target down to 0, so the 3 worked hours are overtime in
             // full.
             w.in.isholiday = true;
             w.in.isworkday = false;
             w.withOvertimeRule = true;
             w.overtimerule.factor_holiday = 100;
             w.in.pairs = {Pair(At(kMonday, 8, 0), At(kMonday, 11, 0))};
         },
         true,
         3,
         0,
         3,
         0,
         0,
         0,
         0,
         {wtwtWorksOnHoliday, wtwtHoliday, wtwtNotAWorkDay}},
        {"month-total mode writes every day without time warnings",
         [](TWorld& w) {
             // The day's target is 0 in this mode although the model says 8 hours. The core time
             // is missed at both ends, yet no warning is expected; the next case has the same
             // stamps in day-total mode.
             w.week.hoursmode = wthmMonthTotal;
             w.week.coretimeactive = true;
             w.day.coretime_from = EncodeTime(9, 0, 0);
             w.day.coretime_till = EncodeTime(15, 0, 0);
             w.in.pairs = {Pair(At(kMonday, 10, 0), At(kMonday, 12, 0))};
         },
         true,
         2,
         0,
         2,
         0,
         0,
         0,
         0,
         {}},
        {"core time missed in day-total mode",
         [](TWorld& w) {
             // Work from 10:00 to 12:00 starts after 9:00 and ends before 15:00, so both core time
             // warnings are due. Overtime is 2 - 8 = -6.
             w.week.coretimeactive = true;
             w.day.coretime_from = EncodeTime(9, 0, 0);
             w.day.coretime_till = EncodeTime(15, 0, 0);
             w.in.pairs = {Pair(At(kMonday, 10, 0), At(kMonday, 12, 0))};
         },
         true,
         2,
         8,
         -6,
         0,
         0,
         0,
         0,
         {wtwtCoreTimeStart, wtwtCoreTimeEnd}},
    };
    for (const TComputeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps one setup from leaking into the next.
        TWorld w;
        c.setup(w);
        const TWTDayTotalResult r = w.Compute();
        EXPECT_EQ(r.write, c.write);
        // The results are not compared exactly because values such as 70 / 60 have no exact
        // floating-point form.
        EXPECT_NEAR(r.actual, c.actual, 1e-4);
        EXPECT_NEAR(r.target, c.target, 1e-4);
        EXPECT_NEAR(r.overtime, c.overtime, 1e-4);
        EXPECT_NEAR(r.breakhours, c.breakhours, 1e-4);
        EXPECT_NEAR(r.surcharge, c.surcharge, 1e-4);
        EXPECT_NEAR(r.vacation, c.vacation, 1e-4);
        EXPECT_NEAR(r.sick, c.sick, 1e-4);
        TWTWarningTypes expected;
        for (TWTWarningType t : c.warnings) expected.Include(t);
        // Comparing the bits makes the order of the listed warnings irrelevant, and a warning too
        // many fails just like a missing one.
        EXPECT_EQ(r.warnings.Bits(), expected.Bits());
    }
}

TEST(WTDayTotalsCompute, NoStampsGivesTheDateAndNoEnd) {
    TWorld w;
    const TWTDayTotalResult r = w.Compute();
    // Without stamps the start falls back to the bare date while the end stays 0, so a filled
    // fromtime is no proof of a stamp; paircount is.
    EXPECT_DOUBLE_EQ(r.fromtime, kMonday);
    EXPECT_EQ(r.tilltime, 0);
    EXPECT_EQ(r.paircount, 0);
    EXPECT_TRUE(r.absencetype_nr.empty());
}

TEST(WTDayTotalsCompute, HolidayBecomesTheAbsenceAndInactiveRulesAreReported) {
    TWorld w;
    w.in.isholiday = true;
    w.in.isworkday = false;
    w.in.ShowMessages = true;
    // The rule stays attached to the week but is inactive, which is reported as a message, given
    // that ShowMessages is set.
    w.breakrule.active = false;
    w.withOvertimeRule = true;
    w.overtimerule.active = false;
    w.in.pairs = {Pair(At(kMonday, 8, 0), At(kMonday, 9, 0)), Pair(At(kMonday, 9, 0), At(kMonday, 9, 30), wtsmPause)};
    const TWTDayTotalResult r = w.Compute();
    // The input named no absence; the full holiday supplied this key.
    EXPECT_EQ(r.absencetype_nr, std::string(WTAbsencetypeFeiertagNr));
    // ASSERT stops the test here on a wrong count, since the next lines index into the vector.
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[0].Caption, "Ungültige Pausenregelung");
    EXPECT_EQ(r.messages[1].Caption, "Ungültige Überstundenregelung");
    // The pause is the last pair, so its end closes the day, and it counts in paircount too.
    EXPECT_DOUBLE_EQ(r.tilltime, At(kMonday, 9, 30));
    EXPECT_EQ(r.paircount, 2);
}

} // namespace
} // namespace hl
