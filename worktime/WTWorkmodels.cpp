/*
 * Loads the day and week models of working time and checks clock times against their core, frame
 * and fixed-break rules. Day models are read first; the week models then resolve their seven day
 * keys into shared pointers to them. A check starts at the week model, which decides whether the
 * rule applies at all, picks the day model by the weekday of the given time and lets it compare
 * times of day cut to whole minutes. The lists are snapshots: the database operations at the end
 * do not change lists already loaded.
 */
#include "worktime/WTWorkmodels.h"

#include "core/HLFuncsPassword.h"
#include "core/datefuncCalendar.h"
#include "worktime/WTFuncsDB.h"

#include <cmath>

namespace hl {

namespace wttime {
namespace {
// TDateTime counts in days, so a millisecond is about 0.0000000116. Smaller differences are
// rounding noise of the double.
constexpr double kMilliSecond = 1.0 / MSecsPerDay;
// Treats values less than a millisecond apart as equal. That makes it unfit as a sort order: 0 and
// 0.6 ms are equal, 0.6 and 1.2 ms too, but 0 and 1.2 ms are not.
int Compare(double a, double b) {
    if (std::fabs(a - b) < kMilliSecond) return 0;
    return a < b ? -1 : 1;
}
} // namespace
// The date is dropped: 08:00 on Monday equals 08:00 on Tuesday. There is no wrap at midnight, so
// 23:59 is later than 00:00.
int CompareTimeOfDay(TDateTime a, TDateTime b) {
    return Compare(TimeOf(a), TimeOf(b));
}
// Compares date and time, so 08:00 on Monday is before 08:00 on Tuesday.
int CompareDateTime(TDateTime a, TDateTime b) {
    return Compare(a, b);
}
} // namespace wttime

namespace {
// The time of day with seconds and milliseconds dropped; 0 stands for "not given".
TDateTime Reduced(TDateTime value) {
    // Rounding to milliseconds comes before the cut to minutes; without it 08:30, stored a hair
    // too low as a double, would become 08:29. Example: 08:30:45 is 30645000 ms, or 510.75
    // minutes, cut to 510 and returned as 510/1440.
    const double ms = std::round(TimeOf(value) * MSecsPerDay);
    const double minutes = std::floor(ms / 60000.0);
    // A time less than half a millisecond before midnight rounds up to 1440 minutes, which is no
    // time of day any more and becomes 0.
    return minutes >= MinsPerDay ? 0 : minutes / MinsPerDay;
}

// The time of day inside [from, till] (times of day to the millisecond; till before from runs over midnight).
bool InBreak(TDateTime time, TDateTime from, TDateTime till) {
    using wttime::CompareTimeOfDay;
    // Both bounds belong to the break: with 12:00 to 12:30, a time of exactly 12:30 is inside.
    if (CompareTimeOfDay(from, till) <= 0)
        return CompareTimeOfDay(time, from) >= 0 && CompareTimeOfDay(time, till) <= 0;
    // Over midnight one of the two conditions is enough: with 23:30 to 00:15, 23:45 passes the
    // first and 00:10 the second, while 12:00 passes neither.
    return CompareTimeOfDay(time, from) >= 0 || CompareTimeOfDay(time, till) <= 0;
}
} // namespace

// --- day model -------------------------------------------------------------------------------------------------
bool TWTWorkmodelday::IsWorkday() const {
    // Decided by the key alone; a day model with 0 target hours counts as a workday here, unlike
    // in DaysPerWeek.
    return HLCheckGuidNotEmpty(workmodelday_nr);
}

// The times must enclose the core time. With a core of 09:00 to 15:00, 08:45 to 16:00 passes and
// 09:15 to 16:00 fails. When only one time is given, only its side is judged: 08:45 alone passes.
bool TWTWorkmodelday::CheckCoreTime(TDateTime fromtime, TDateTime tilltime) const {
    const TDateTime f = Reduced(fromtime), t = Reduced(tilltime);
    // A core bound of 0 is not set. Once the matching time is given the check passes right here,
    // without a look at the other side.
    if (coretime_from == 0 && f != 0) return true;
    if (coretime_till == 0 && t != 0) return true;
    if (f == 0) return t >= coretime_till;
    if (t == 0) return f <= coretime_from;
    return f <= coretime_from && t >= coretime_till;
}

// The reverse of the core time: the times must lie inside the frame. With 06:00 to 20:00, a start
// at 05:59 fails, while an end at 20:00:40 counts as 20:00 because the seconds are cut.
bool TWTWorkmodelday::CheckFrameTime(TDateTime fromtime, TDateTime tilltime) const {
    const TDateTime f = Reduced(fromtime), t = Reduced(tilltime);
    if (frametime_from == 0 && f != 0) return true;
    if (frametime_till == 0 && t != 0) return true;
    if (f == 0) return t <= frametime_till;
    if (t == 0) return f >= frametime_from;
    return f >= frametime_from && t <= frametime_till;
}

// Only the two end points are tested, not the span between them: with a break from 12:00 to 12:30,
// 08:00 to 17:00 passes although it contains the break, and a start at 12:10 fails.
bool TWTWorkmodelday::CheckBreakTime(TDateTime fromtime, TDateTime tilltime) const {
    const TDateTime f = Reduced(fromtime), t = Reduced(tilltime);
    const std::array<std::array<TDateTime, 2>, 3> breaks = {{{fixedbreak1_from, fixedbreak1_till},
                                                             {fixedbreak2_from, fixedbreak2_till},
                                                             {fixedbreak3_from, fixedbreak3_till}}};
    for (const auto& [from, till] : breaks) {
        // A slot without a begin is unused; the remaining slots are still tested.
        if (from <= 0) continue;
        if (InBreak(f, from, till) || (t != 0 && InBreak(t, from, till))) return false;
    }
    return true;
}

// --- week model ------------------------------------------------------------------------------------------------
const std::string& TWTWorkmodelweek::DayNr(int weekday) const {
    // The method returns a reference, so the empty answer must outlive the call; a local string
    // would leave it dangling.
    static const std::string kNone;
    switch (weekday) {
    case 1:
        return workmodelday1_nr;
    case 2:
        return workmodelday2_nr;
    case 3:
        return workmodelday3_nr;
    case 4:
        return workmodelday4_nr;
    case 5:
        return workmodelday5_nr;
    case 6:
        return workmodelday6_nr;
    case 7:
        return workmodelday7_nr;
    default:
        return kNone;
    }
}

// Takes 1 to 7. Null means either another number or a day whose key found no active day model when
// the week was loaded.
std::shared_ptr<const TWTWorkmodelday> TWTWorkmodelweek::FindDayByDayOfWeek(int weekday) const {
    switch (weekday) {
    case 1:
        return workmodelday1;
    case 2:
        return workmodelday2;
    case 3:
        return workmodelday3;
    case 4:
        return workmodelday4;
    case 5:
        return workmodelday5;
    case 6:
        return workmodelday6;
    case 7:
        return workmodelday7;
    default:
        return nullptr;
    }
}

std::shared_ptr<const TWTWorkmodelday> TWTWorkmodelweek::FindDay(TDateTime itemdate) const {
    // ISO weekdays run from Monday as 1 to Sunday as 7, so workmodelday1 is Monday's model.
    return FindDayByDayOfWeek(GetISODayOfWeek(itemdate));
}

int TWTWorkmodelweek::DaysPerWeek() const {
    int n = 0;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        const auto day = FindDayByDayOfWeek(weekday);
        // The key and the resolved model are both required, since a key can point to a day model
        // that was not loaded. Monday to Friday with 8 hours and a Saturday model with 0 hours
        // give 5.
        if (HLCheckGuidNotEmpty(DayNr(weekday)) && day && day->hoursday > 0) ++n;
    }
    return n;
}

// The hours that one vacation day is worth. A fixed value wins when it is active and above 0;
// otherwise the weekly hours are spread over the days with target hours: 38.5 hours on 5 days give
// 7.7.
long double TWTWorkmodelweek::VacationdayHours() const {
    if (vacationvalueactive && vacationvalue > 0) return vacationvalue;
    const int days = DaysPerWeek();
    // A week without such days gives 0, which avoids the division by zero.
    return days > 0 ? hoursweek / days : 0;
}

namespace {
// The day model of the first given time's date, else null.
std::shared_ptr<const TWTWorkmodelday> DayOfTimes(const TWTWorkmodelweek& week, TDateTime fromtime,
                                                  TDateTime tilltime) {
    // The start decides, so a shift from Monday 22:00 to Tuesday 06:00 is judged by Monday's
    // model. The times must therefore carry their date and not just the time of day.
    if (fromtime > 0) return week.FindDay(fromtime);
    if (tilltime > 0) return week.FindDay(tilltime);
    return nullptr;
}
} // namespace

bool TWTWorkmodelweek::CheckCoreTimeOk(TDateTime fromtime, TDateTime tilltime) const {
    // True also stands for "rule does not apply": the switch is off, or the hours are not counted
    // per day.
    if (!coretimeactive || hoursmode != wthmDayTotal) return true;
    const auto day = DayOfTimes(*this, fromtime, tilltime);
    // Once the rule applies, a weekday without a day model fails the check.
    return day && day->CheckCoreTime(fromtime, tilltime);
}

bool TWTWorkmodelweek::CheckFrameTimeOk(TDateTime fromtime, TDateTime tilltime) const {
    if (!frametimeactive || hoursmode != wthmDayTotal) return true;
    const auto day = DayOfTimes(*this, fromtime, tilltime);
    return day && day->CheckFrameTime(fromtime, tilltime);
}

bool TWTWorkmodelweek::CheckFlexTimeOK(TDateTime fromtime, TDateTime tilltime) const {
    // With neither time given there is nothing to judge, and the answer is true before a day model
    // is looked for.
    if (!flextimeactive || (fromtime <= 0 && tilltime <= 0) || hoursmode != wthmDayTotal) return true;
    const auto day = DayOfTimes(*this, fromtime, tilltime);
    return day && day->CheckFlexTime(fromtime, tilltime);
}

bool TWTWorkmodelweek::CheckBreakTimeOk(TDateTime fromtime, TDateTime tilltime) const {
    // Only the mode with fixed breaks has times to compare with; the other break modes pass.
    if (breakmode != wtbmFixBreak || (fromtime <= 0 && tilltime <= 0) || hoursmode != wthmDayTotal) return true;
    const auto day = DayOfTimes(*this, fromtime, tilltime);
    return day && day->CheckBreakTime(fromtime, tilltime);
}

// --- lists -----------------------------------------------------------------------------------------------------
TWTWorkmodeldays TWTWorkmodeldays::ReadFromDatabase(THLADConnection& adc) {
    using namespace wtdb;
    TWTWorkmodeldays list;
    // Inactive and cancelled day models are not loaded, so a week model that still names one gets
    // a null pointer for that day.
    THLDBQueryPtr q = HLDBOpenSql(
        &adc, "select * from workmodeldays  where storniert is null and active = 1  order by date_created", true);
    for (q->First(); !q->Eof(); q->Next()) {
        // Shared, because several weekdays and several week models can point to the same day
        // model.
        auto d = std::make_shared<TWTWorkmodelday>();
        d->workmodelday_nr = TextOf(*q, "workmodelday_nr");
        d->daymodelname = TextOf(*q, "daymodelname");
        d->daymodelshortcut = TextOf(*q, "daymodelshortcut");
        d->active = FlagOf(*q, "active");
        d->hoursday = FloatOf(*q, "hoursday");
        // The column is called shortworkhoursday, the field shortworkhours.
        d->shortworkhours = FloatOf(*q, "shortworkhoursday");
        d->flexibreakhours = FloatOf(*q, "flexibreakhours");
        d->coretime_from = DateTimeOf(*q, "coretime_from");
        d->coretime_till = DateTimeOf(*q, "coretime_till");
        d->frametime_from = DateTimeOf(*q, "frametime_from");
        d->frametime_till = DateTimeOf(*q, "frametime_till");
        d->fixedbreak1_from = DateTimeOf(*q, "fixedbreak1_from");
        d->fixedbreak1_till = DateTimeOf(*q, "fixedbreak1_till");
        d->fixedbreak1_type = static_cast<TWTBreaktype>(IntegerOf(*q, "fixedbreak1_type"));
        d->fixedbreak1_hours = FloatOf(*q, "fixedbreak1_hours");
        d->fixedbreak2_from = DateTimeOf(*q, "fixedbreak2_from");
        d->fixedbreak2_till = DateTimeOf(*q, "fixedbreak2_till");
        d->fixedbreak2_type = static_cast<TWTBreaktype>(IntegerOf(*q, "fixedbreak2_type"));
        d->fixedbreak2_hours = FloatOf(*q, "fixedbreak2_hours");
        d->fixedbreak3_from = DateTimeOf(*q, "fixedbreak3_from");
        d->fixedbreak3_till = DateTimeOf(*q, "fixedbreak3_till");
        d->fixedbreak3_type = static_cast<TWTBreaktype>(IntegerOf(*q, "fixedbreak3_type"));
        d->fixedbreak3_hours = FloatOf(*q, "fixedbreak3_hours");
        list.Workmodeldays.push_back(std::move(d));
    }
    return list;
}

// The shared pointer keeps the day model alive even after the list is gone.
std::shared_ptr<const TWTWorkmodelday> TWTWorkmodeldays::FindDayByNr(const std::string& workmodelday_nr) const {
    for (const auto& d : Workmodeldays)
        if (d->workmodelday_nr == workmodelday_nr && d->active) return d;
    return nullptr;
}

// 0 stands for an unknown key as well as for a model without target hours; use FindDayByNr where
// the difference matters.
long double TWTWorkmodeldays::GetHoursDayByNr(const std::string& workmodelday_nr) const {
    const auto d = FindDayByNr(workmodelday_nr);
    return d ? d->hoursday : 0;
}

// The day models, overtime rules and break-time rules must be loaded beforehand, as the keys are
// resolved here once and not looked up later.
TWTWorkmodelweeks TWTWorkmodelweeks::ReadFromDatabase(THLADConnection& adc, const TWTWorkmodeldays& days,
                                                      const TWTOvertimeRules& overtimerules,
                                                      const TWTBreaktimerules& breaktimerules) {
    using namespace wtdb;
    TWTWorkmodelweeks list;
    // Unlike the day models, inactive week models are loaded too; FindWorkmodelWeekByNr passes
    // over them, but code that walks the list itself must look at the active flag.
    THLDBQueryPtr q = HLDBOpenSql(&adc,
                                  "select *  from workmodelweeks where storniert is null and workmodelweek_nr <> "
                                  ":EmptyGuid order by weekmodelname",
                                  true);
    for (q->First(); !q->Eof(); q->Next()) {
        auto w = std::make_shared<TWTWorkmodelweek>();
        w->workmodelweek_nr = TextOf(*q, "workmodelweek_nr");
        w->weekmodelname = TextOf(*q, "weekmodelname");
        w->weekmodelshortcut = TextOf(*q, "weekmodelshortcut");
        w->hoursmode = static_cast<TWTHoursMode>(IntegerOf(*q, "hoursmode"));
        w->hoursweek = FloatOf(*q, "hoursweek");
        w->hoursmonth = FloatOf(*q, "hoursmonth");
        w->flextimeactive = FlagOf(*q, "flextimeactive");
        w->frametimeactive = FlagOf(*q, "frametimeactive");
        w->coretimeactive = FlagOf(*q, "coretimeactive");
        w->shortworkactive = FlagOf(*q, "shortworkactive");
        w->canworkonholidays = FlagOf(*q, "canworkonholidays");
        w->canworkonvacation = FlagOf(*q, "canworkonvacation");
        w->breakmode = static_cast<TWTBreakMode>(IntegerOf(*q, "breakmode"));
        w->roundmode = static_cast<TWTRoundMode>(IntegerOf(*q, "roundmode"));
        w->vacationvalueactive = FlagOf(*q, "vacationvalueactive");
        w->vacationvalue = FloatOf(*q, "vacationvalue");
        w->workmodelday1_nr = TextOf(*q, "workmodelday1_nr");
        w->workmodelday2_nr = TextOf(*q, "workmodelday2_nr");
        w->workmodelday3_nr = TextOf(*q, "workmodelday3_nr");
        w->workmodelday4_nr = TextOf(*q, "workmodelday4_nr");
        w->workmodelday5_nr = TextOf(*q, "workmodelday5_nr");
        w->workmodelday6_nr = TextOf(*q, "workmodelday6_nr");
        w->workmodelday7_nr = TextOf(*q, "workmodelday7_nr");
        w->overtimerule_nr = TextOf(*q, "overtimerule_nr");
        w->breaktimerule_nr = TextOf(*q, "breaktimerule_nr");
        w->active = FlagOf(*q, "active");
        w->comment = TextOf(*q, "comment");
        // AssignDaymodels
        w->workmodelday1 = days.FindDayByNr(w->workmodelday1_nr);
        w->workmodelday2 = days.FindDayByNr(w->workmodelday2_nr);
        w->workmodelday3 = days.FindDayByNr(w->workmodelday3_nr);
        w->workmodelday4 = days.FindDayByNr(w->workmodelday4_nr);
        w->workmodelday5 = days.FindDayByNr(w->workmodelday5_nr);
        w->workmodelday6 = days.FindDayByNr(w->workmodelday6_nr);
        w->workmodelday7 = days.FindDayByNr(w->workmodelday7_nr);
        w->overtimerule = overtimerules.FindByNr(w->overtimerule_nr);
        w->breaktimerule = breaktimerules.FindByNr(w->breaktimerule_nr);
        list.Workmodelweeks.push_back(std::move(w));
    }
    return list;
}

std::shared_ptr<const TWTWorkmodelweek>
TWTWorkmodelweeks::FindWorkmodelWeekByNr(const std::string& workmodelweek_nr) const {
    for (const auto& w : Workmodelweeks)
        if (w->workmodelweek_nr == workmodelweek_nr && w->active) return w;
    return nullptr;
}

// Null has two meanings: no active week model with that key, or no day model on that weekday.
std::shared_ptr<const TWTWorkmodelday> TWTWorkmodelweeks::FindDay(const std::string& workmodelweek_nr,
                                                                  TDateTime itemdate) const {
    const auto w = FindWorkmodelWeekByNr(workmodelweek_nr);
    return w ? w->FindDay(itemdate) : nullptr;
}

// --- database operations ---------------------------------------------------------------------------------------
bool SetWeekModelDay(THLADConnection& adc, const std::string& workmodelweek_nr, const std::string& workmodelday_nr,
                     int dayindex) {
    // The index counts from 0 while the weekdays above count from 1: index 0 is Monday and 6 is
    // Sunday.
    if (workmodelweek_nr.empty() || dayindex < 0 || dayindex > 6) return false;
    // A column name cannot be bound as a parameter, so it is put together as text; the range check
    // above limits it to the seven existing columns. Index 2 gives workmodelday3_nr.
    const std::string column = "workmodelday" + std::to_string(dayindex + 1) + "_nr";
    // An empty key takes the day model off that weekday by storing the empty GUID, which
    // DaysPerWeek does not count.
    const std::string day = workmodelday_nr.empty() ? std::string(HLEmptyGuid) : workmodelday_nr;
    return HLDBExecSql(&adc,
                       "update workmodelweeks set " + column +
                           " = :day,LastChange = :utcnow, LastChangeBy_Nr = :hluser_nr   where workmodelweek_nr = "
                           ":week ",
                       wtdb::Params({{"day", day}, {"week", workmodelweek_nr}}), true);
}

int CountTotalsOfWeekModel(THLADConnection& adc, const std::string& workmodelweek_nr) {
    return wtdb::CountOf(adc,
                         "select count(*) as anzahl from worktimetotals where storniert is null and "
                         "workmodelweek_nr = :week ",
                         wtdb::Params({{"week", workmodelweek_nr}}));
}

// Totals name only their week model, so the day model is found through the seven day columns of
// that week. A total counts once even if the day model is used from Monday to Friday, and it
// counts whatever weekday it belongs to. Cancelled week models are left out together with their
// totals.
int CountTotalsOfDayModel(THLADConnection& adc, const std::string& workmodelday_nr) {
    return wtdb::CountOf(adc,
                         "select count(*) as anzahl from worktimetotals wtt, workmodelweeks wmw where wtt.storniert "
                         "is null and wmw.storniert is null  and wtt.workmodelweek_nr = wmw.workmodelweek_nr and  ( "
                         "wmw.workmodelday1_nr = :day  or wmw.workmodelday2_nr = :day  or wmw.workmodelday3_nr = "
                         ":day  or wmw.workmodelday4_nr = :day  or wmw.workmodelday5_nr = :day  or "
                         "wmw.workmodelday6_nr = :day  or wmw.workmodelday7_nr = :day  ) ",
                         wtdb::Params({{"day", workmodelday_nr}}));
}

bool WTDaymodelNameExists(THLADConnection& adc, const std::string& daymodelname, const std::string& workmodelday_nr) {
    return wtdb::NameExists(adc, "workmodeldays", "workmodelday_nr", "daymodelname", daymodelname, workmodelday_nr);
}

bool WTWeekmodelNameExists(THLADConnection& adc, const std::string& weekmodelname,
                           const std::string& workmodelweek_nr) {
    return wtdb::NameExists(adc, "workmodelweeks", "workmodelweek_nr", "weekmodelname", weekmodelname,
                            workmodelweek_nr);
}

} // namespace hl
