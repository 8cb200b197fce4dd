// The daily-totals list: reading the days with their request columns, classifying them, the counts of errors and
// warnings, ignoring the errors, and the period totals by day kind.
#include "worktime/WTWorktimeTotals.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTDayTotals.h"
#include "worktime/WTEmployments.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDB.h"

#include <algorithm>

namespace hl {

namespace {

// The first day on which a read may start or end (a date of 0 is allowed too).
const TDateTime kFirstReadDate = EncodeDate(2000, 1, 1);

// Pairs one read filter with the SQL text that it adds. Each text begins with " and " because it
// is appended to a WHERE clause that already holds conditions.
struct TFilterCondition {
    TWTWorktimetotalReadFilter Filter;
    const char* Condition;
};
// In the order the conditions are added.
constexpr TFilterCondition kFilterConditions[] = {
    {wtwtrfIsAccounted, " and mtr.date_accounted is not null "},
    {wtwtrfIsApproved, " and mtr.date_approvedbysupervisor is not null "},
    {wtwtrfIsConfirmed, " and mtr.date_confirmedbyuser is not null "},
    {wtwtrfIsRejected, " and mtr.date_rejected is not null "},
    {wtwtrfNotAccounted, " and mtr.date_accounted is null "},
    {wtwtrfNotApproved, " and mtr.date_approvedbysupervisor is null "},
    {wtwtrfNotConfirmed, " and mtr.date_confirmedbyuser is null "},
    {wtwtrfNotRejected, " and mtr.date_rejected is null "},
};

// The keys are compared character for character, so the braces and the upper-case letters are part
// of the match.
constexpr std::string_view kSpecialVacationTypes[] = {
    "{21C18076-BB3F-4D5F-9383-53165466D42D}", "{F47F226C-E252-4E88-9C41-0E3D1B6EB36A}",
    "{16736561-3BFB-4099-A7CE-A55D8390BCE5}", "{32F250D4-8FC3-428E-806C-21C46468A274}",
    "{5CBAF024-981B-4042-BED0-71FDAF0DE65A}"};
constexpr std::string_view kSickChildNr = "{76450E68-266C-417D-A5FF-647B1569C136}";
constexpr std::string_view kSickNr = "{D90A7B19-FD16-4941-8288-0D52EA1CA149}";
constexpr std::string_view kSickHalfNr = "{3A53D27B-E83C-48EA-A66C-9EC888B13695}";
constexpr std::string_view kParentalLeaveNr = "{CB8E0726-7A4E-446B-8107-3648BBEC64A2}";
constexpr std::string_view kMotherProtectionNr = "{B02CF56E-11B4-4502-A115-C939A5318C13}";

bool IsOneOf(const std::string& nr, std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), nr) != keys.end();
}

// Splits at each semicolon and keeps empty parts and duplicates: "a;b" gives "a" and "b", "a;"
// gives "a" and an empty part, and an empty text gives one empty part. The loop runs while start
// is at most the size, which is what yields the part after a trailing semicolon.
std::vector<std::string> SplitUsers(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t at = text.find(';', start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

double HoursOf(THLADQuery& row, const char* name) {
    return wtdb::FloatOf(row, name);
}

} // namespace

// Sets the day's kind flags from its absence type, the employment and the holiday calendar, then
// derives the hours of each kind from the target hours. Needs a freshly read day: most flags are
// only ever switched on here, and a half vacation day lowers actualhours, so a second run would
// subtract again. The employment may be null; the day then gets neither the workday flag nor a
// calendar holiday.
void WTClassifyWorktimeTotal(TWTWorktimeTotal& d, const TWTEmployment* employment) {
    // Set from the hours alone, so this flag can stand beside any absence flag found below.
    d.IsShortworkday = d.shortworkhours > 0;
    d.hasnoemployment = employment == nullptr;
    const std::string& a = d.absencetype_nr;
    // The first matching type ends the chain. These two types set both sick flags, so their hours
    // reach sickhours, which looks at IsSickday only.
    if (a == WTAbsencetypeKrankOhneAUNr || a == WTAbsencetypeKrankAULaterNr) {
        d.IsSickdayNoDoc = true;
        d.IsSickday = true;
    } else if (IsOneOf(a, {kSickNr, kSickChildNr, kSickHalfNr})) {
        d.IsSickday = true;
    } else if (a == WTAbsencetypeUrlaubNr) {
        d.IsVacation = true;
    } else if (a == WTAbsencetypeUrlaubHalfNr) {
        d.IsVacationHalfday = true;
    } else if (std::find(std::begin(kSpecialVacationTypes), std::end(kSpecialVacationTypes), a) !=
               std::end(kSpecialVacationTypes)) {
        d.IsSpecialVacation = true;
    } else if (IsAbsencetypeShortwork(a)) {
        d.IsShortworkday = true;
    } else if (IsAbsencetypeZeitausgleich(a)) {
        d.IsCompensated = true;
    } else if (a == kParentalLeaveNr) {
        d.IsParentalleave = true;
    } else if (a == kMotherProtectionNr) {
        d.IsMotherProtection = true;
    } else if (IsAbsencetypeAnyHoliday(a)) {
        // A holiday known from the absence type alone; the calendar lookup below can add the flag
        // independently.
        d.IsHoliday = true;
    } else if (HLCheckGuidNotEmpty(a)) {
        // Catches each non-empty identifier that no branch above recognised. Only a day without an
        // absence type goes on to the workday test.
        d.IsOtherabsence = true;
    } else if (employment && employment->workmodelweek) {
        // The weekday's day model decides, not its hours: a linked model with 0 target hours still
        // makes a workday.
        const auto day = employment->workmodelweek->FindDay(d.itemdate);
        d.IsWorkday = day && day->IsWorkday();
    }
    // Stands outside the chain, so a holiday is added to whatever was found above: a vacation day
    // or a workday can be a holiday too.
    if (employment && employment->holidaycalendar && employment->holidaycalendar->IsHoliday(d.itemdate)) {
        d.IsHoliday = true;
        d.IsHolidayHalfday = employment->holidaycalendar->IsHalfday(d.itemdate);
    }
    // A half vacation day takes half the target, or the whole target on a half holiday. The share
    // is taken out of actualhours because the total below adds both. With 8 target and 8 actual
    // hours, vacation becomes 4 and actual 4, and the total stays 8.
    if (d.IsVacationHalfday) {
        d.vacationhours = d.IsHolidayHalfday ? d.targethours : d.targethours / 2;
        d.actualhours -= d.vacationhours;
    } else {
        d.vacationhours = d.IsVacation ? d.targethours : 0;
    }
    // Gives the full target hours for a set flag and 0 otherwise, so kinds that do not apply are
    // cleared. The flags passed below come from one if-chain, so on a fresh day at most one of
    // them is set.
    const auto byFlag = [&](bool flag) { return flag ? d.targethours : 0.0; };
    d.sickhours = byFlag(d.IsSickday);
    d.specialvacationhours = byFlag(d.IsSpecialVacation);
    d.parentalleavehours = byFlag(d.IsParentalleave);
    d.motherprotectionhours = byFlag(d.IsMotherProtection);
    d.otherabsenceshours = byFlag(d.IsOtherabsence);
    d.compensatedhours = byFlag(d.IsCompensated);
    // Compensated hours are derived above but are not part of this sum.
    d.actualtotalhours = d.actualhours + d.shortworkhours + d.vacationhours + d.sickhours + d.otherabsenceshours +
                         d.specialvacationhours + d.parentalleavehours + d.motherprotectionhours;
}

// The statement expects the parameters date_start (included) and date_end (excluded). The join on
// the month request drops days that have none, and the order is by user, then by start.
std::string WTWorktimetotalsReadSQL(TWTWorktimetotalReadFilters readfilter) {
    std::string sql =
        "SELECT wtt.*, mtr.year as mtr_year, mtr.month as mtr_month, mtr.approvalstate as mtr_approvalstate, "
        "mtr.confirmedbyuser_nr as mtr_confirmedbyuser_nr, mtr.date_confirmedbyuser as mtr_date_confirmedbyuser, "
        "mtr.approvedbysupervisor_nr as mtr_approvedbysupervisor_nr, mtr.date_approvedbysupervisor as "
        "mtr_date_approvedbysupervisor, mtr.accountedby_nr as mtr_accountedby_nr, mtr.date_accounted as "
        "mtr_date_accounted, mtr.date_rejected as mtr_date_rejected, mtr.rejectedby_nr as mtr_rejectedby_nr, "
        "mtr.rejectioncomment as mtr_rejectioncomment  FROM worktimetotals wtt, monthtotalrequests mtr  WHERE "
        "wtt.storniert is null  and mtr.monthtotalrequest_nr = wtt.monthtotalrequest_nr  and wtt.fromtime >= "
        ":date_start and wtt.fromtime < :date_end ";
    // The conditions are joined by "and", so asking for a filter together with its opposite, such
    // as accounted and not accounted, finds no rows.
    for (const TFilterCondition& f : kFilterConditions)
        if (readfilter.Contains(f.Filter)) sql += f.Condition;
    return sql + " ORDER BY wtt.user_nr, wtt.fromtime";
}

// Adds the user restriction and puts its values into params, so it has to run before the query is
// opened. No condition leaves the statement as it is. The statement already ends in ORDER BY, so
// the condition cannot simply be appended.
std::string WTWorktimetotalsReadUserSQL(const std::string& sql, const std::string& user_nr, THLDBParams& params) {
    const std::string condition = wtdb::UserListCondition("wtt.user_nr", user_nr, params);
    return condition.empty() ? sql : SQLAddWhere(sql, condition);
}

// Replaces the list and its sums with the days of the range, both dates included. A date that is
// not allowed returns false before anything is changed, so the earlier list and sums stay.
bool TWTWorktimeTotals::ReadFromDatabase(THLADConnection& adc, const std::string& auser_nr, TDateTime adate_start,
                                         TDateTime adate_end, TWTWorktimetotalReadFilters readfilter) {
    const auto allowed = [](TDateTime d) { return d == 0 || d >= kFirstReadDate; };
    if (!allowed(adate_start) || !allowed(adate_end)) return false;
    user_nr = auser_nr;
    date_start = DateOf(adate_start);
    date_end = DateOf(adate_end);
    // A 0 here means that no day has been read yet; the loop below relies on it for the minimum.
    FMindate = FMaxdate = 0;
    fovertimehours = factualhours = ftargethours = fvacationhours = fsickhours = fshortworkhours = fbreakhours =
        fsurchargehours = 0;
    Worktimetotals.clear();

    THLDBParams params;
    params.SetDateTime("date_start", DateOf(adate_start));
    // The query compares with "less than", so the end is moved to the next midnight. A range
    // ending on 31 January reads up to, but not including, 1 February 00:00, which keeps days that
    // start late on the 31st.
    params.SetDateTime("date_end", DateOf(adate_end) + 1);
    const std::string sql = WTWorktimetotalsReadUserSQL(WTWorktimetotalsReadSQL(readfilter), user_nr, params);
    // Read once before the loop; each row then looks up its own employment by user and day.
    const auto employments = WTEmploymentsRead(adc);
    auto q = HLDBOpenSql(&adc, sql, params, true);
    using namespace wtdb;
    for (q->First(); !q->Eof(); q->Next()) {
        auto d = std::make_unique<TWTWorktimeTotal>();
        d->worktimetotal_nr = TextOf(*q, "worktimetotal_nr");
        d->user_nr = TextOf(*q, "user_nr");
        d->fromtime = DateTimeOf(*q, "fromtime");
        d->tilltime = DateTimeOf(*q, "tilltime");
        // The day belongs to the date of its start, even when it ends after midnight. FindByDate
        // compares with this value, which has no time part.
        d->itemdate = DateOf(d->fromtime);
        d->actualhours = HoursOf(*q, "actualhours");
        d->targethours = HoursOf(*q, "targethours");
        d->overtimehours = HoursOf(*q, "overtimehours");
        d->breakhours = HoursOf(*q, "breakhours");
        d->shortworkhours = HoursOf(*q, "shortworkhours");
        d->surchargehours = HoursOf(*q, "surchargehours");
        d->timestampcount = IntegerOf(*q, "timestampcount");
        d->absencetype_nr = TextOf(*q, "absencetype_nr");
        d->workmodelweek_nr = TextOf(*q, "workmodelweek_nr");
        d->comment = TextOf(*q, "comment");
        d->warningtags = TextOf(*q, "warningtags");
        d->warnings = WTTagsToWarnings(d->warningtags);
        WTGetWarningsText(d->warnings, d->warningstext);
        d->date_ignore_errors = DateTimeOf(*q, "date_ignore_errors");
        d->ignoredby_nr = TextOf(*q, "ignoredby_nr");
        d->hasmanualentries = FlagOf(*q, "hasmanualentries");
        d->monthtotalrequest_nr = TextOf(*q, "monthtotalrequest_nr");
        d->overtime_nr = TextOf(*q, "overtime_nr");
        d->mtr_date_confirmedbyuser = DateTimeOf(*q, "mtr_date_confirmedbyuser");
        d->mtr_confirmedbyuser_nr = TextOf(*q, "mtr_confirmedbyuser_nr");
        d->mtr_date_approvedbysupervisor = DateTimeOf(*q, "mtr_date_approvedbysupervisor");
        d->mtr_approvedbysupervisor_nr = TextOf(*q, "mtr_approvedbysupervisor_nr");
        d->mtr_date_accounted = DateTimeOf(*q, "mtr_date_accounted");
        d->mtr_accountedby_nr = TextOf(*q, "mtr_accountedby_nr");
        d->mtr_date_rejected = DateTimeOf(*q, "mtr_date_rejected");
        d->mtr_rejectedby_nr = TextOf(*q, "mtr_rejectedby_nr");
        // Without an employment list, or without a match for this user and day, the pointer is
        // null and the day is marked as having no employment.
        const auto employment = employments ? employments->FindEmploymentByUserNr(d->user_nr, d->itemdate) : nullptr;
        // Has to come before the sums: it fills the vacation and sick hours and can lower
        // actualhours.
        WTClassifyWorktimeTotal(*d, employment.get());
        // The minimum needs a start value, since the initial 0 would otherwise win against each
        // date; the maximum does not.
        FMindate = FMindate <= 0 ? d->itemdate : std::min(FMindate, d->itemdate);
        FMaxdate = std::max(FMaxdate, d->itemdate);
        ftargethours += d->targethours;
        factualhours += d->actualhours;
        fovertimehours += d->overtimehours;
        fshortworkhours += d->shortworkhours;
        fvacationhours += d->vacationhours;
        fsickhours += d->sickhours;
        fbreakhours += d->breakhours;
        fsurchargehours += d->surchargehours;
        Worktimetotals.push_back(std::move(d));
    }
    return true;
}

bool TWTWorktimeTotals::ReadFromDatabase(THLADConnection& adc, const std::string& auser_nr, int ayear,
                                         TWTWorktimetotalReadFilters readfilter) {
    // 31 December is included, because the range overload itself moves the end to the next
    // midnight.
    return ReadFromDatabase(adc, auser_nr, EncodeDate(ayear, 1, 1), EncodeDate(ayear, 12, 31), readfilter);
}

bool TWTWorktimeTotals::ReadFromDatabase(THLADConnection& adc, const std::string& auser_nr, int ayear, int amonth,
                                         TWTWorktimetotalReadFilters readfilter) {
    // Checked first, because the number of days is worked out from the month.
    if (amonth < 1 || amonth > 12) return false;
    return ReadFromDatabase(adc, auser_nr, EncodeDate(ayear, amonth, 1),
                            EncodeDate(ayear, amonth, CivilDaysInMonth(ayear, amonth)), readfilter);
}

// Takes one user key, not a list, and a date without time of day, as both are compared for
// equality. The pointer belongs to the list and is valid until the next read clears it.
TWTWorktimeTotal* TWTWorktimeTotals::FindByDate(const std::string& auser_nr, TDateTime itemdate) const {
    if (itemdate == 0) return nullptr;
    for (const auto& d : Worktimetotals)
        if (d->itemdate == itemdate && d->user_nr == auser_nr) return d.get();
    return nullptr;
}

// An empty key finds nothing, even if a row was read without one. The list keeps ownership of the
// result.
TWTWorktimeTotal* TWTWorktimeTotals::FindByNr(const std::string& worktimetotal_nr) const {
    if (worktimetotal_nr.empty()) return nullptr;
    for (const auto& d : Worktimetotals)
        if (d->worktimetotal_nr == worktimetotal_nr) return d.get();
    return nullptr;
}

// Counts days, not single errors: a day with several errors counts once, and a day whose errors
// are ignored does not count.
int TWTWorktimeTotals::ErrorCount() const {
    return static_cast<int>(std::count_if(Worktimetotals.begin(), Worktimetotals.end(), [](const auto& d) {
        return WTWarningsContainError(d->warnings) && d->date_ignore_errors == 0;
    }));
}

// Unlike the error count, this one pays no regard to date_ignore_errors. A day with both an error
// and a warning is counted in both.
int TWTWorktimeTotals::WarningCount() const {
    return static_cast<int>(std::count_if(Worktimetotals.begin(), Worktimetotals.end(),
                                          [](const auto& d) { return WTWarningsContainWarning(d->warnings); }));
}

// Handles the open errors of the whole list in one transaction and counts the days for which the
// call succeeded; a day that returns false does not stop the rest. The entries held here are not
// updated, so ErrorCount changes only after another read.
int TWTWorktimeTotals::IgnoreAllErrors(THLADConnection& adc, const THLUserContext& acting) {
    return wtdb::InTransaction(adc, [&] {
        int count = 0;
        for (const auto& d : Worktimetotals)
            if (WTWarningsContainError(d->warnings) && d->date_ignore_errors == 0 &&
                WTIgnoreDayTotalErrors(adc, acting, d->worktimetotal_nr))
                ++count;
        return count;
    });
}

// --- period totals -----------------------------------------------------------------------------------------------

bool TWTWorktimeTotals::CalculateDateRangeTotal(TWTMonthTotal* monthtotal, const std::string& auser_nr,
                                                TDateTime adate_start, TDateTime adate_end) const {
    // Without a target the result goes into a temporary and is dropped.
    TWTMonthTotal temporary;
    TWTMonthTotal& t = monthtotal ? *monthtotal : temporary;
    // Year and month survive the reset because CalculateMonthTotal sets them before it calls this
    // method.
    const int year = t.year, month = t.month;
    t = TWTMonthTotal();
    t.year = year;
    t.month = month;
    t.user_nr = auser_nr;
    t.date_start = adate_start;
    t.date_end = adate_end;
    // An empty user text leaves all sums at 0 and still returns true; it does not mean all users.
    if (!auser_nr.empty()) {
        for (const std::string& user : SplitUsers(auser_nr)) {
            // Walks the calendar days, both ends included, and uses only days already in the list,
            // so the period must have been read before. A day that is not there adds nothing.
            for (TDateTime day = DateOf(adate_start); day <= DateOf(adate_end); day += 1) {
                const TWTWorktimeTotal* d = FindByDate(user, day);
                if (!d || d->hasnoemployment) continue;
                std::shared_ptr<const TWTWorkmodelweek> week;
                // A day whose week model cannot be found is left out entirely, its target hours
                // included.
                if (!FindWorkmodelWeek(d->workmodelweek_nr, week) || !week) continue;
                // These three sums take each remaining day, whatever its kind; the chain below
                // then books the day under one kind only.
                t.targethours += d->targethours;
                t.overtimehours += d->overtimehours;
                t.surchargehours += d->surchargehours;
                const std::string& a = d->absencetype_nr;
                // The order decides when several flags are set. A sick day with 8 target hours and
                // 2 short-work hours adds 8 to the sick hours and nothing to the short-work hours.
                if (d->IsSpecialVacation) {
                    t.specialvacationhours += d->targethours;
                } else if (d->IsSickday || d->IsSickdayNoDoc) {
                    t.sickhours += d->targethours;
                } else if (d->IsShortworkday) {
                    // The short-work hours are taken out of the actual hours: 8 actual with 3
                    // short-work hours book 3 and 5, together 8.
                    t.shortworkhours += d->shortworkhours;
                    if (d->actualhours > 0) t.actualhours += d->actualhours - d->shortworkhours;
                } else if (d->IsCompensated) {
                    t.compensatedhours += d->targethours;
                } else if (d->IsParentalleave) {
                    t.parentalleavehours += d->targethours;
                } else if (d->IsMotherProtection) {
                    t.motherprotectionhours += d->targethours;
                } else if (IsOneOf(a, {WTAbsencetypeDienstreiseNr, WTAbsencetypeDienstgangNr,
                                       WTAbsencetypeFortbildungNr})) {
                    // These types count the actual hours up to the target: with a target of 8, 9.5
                    // actual hours add 8 and 6 add 6. They must be tested before the general
                    // absence branch, which would book the full target.
                    if (d->targethours > 0) t.otherabsenceshours += std::min(d->targethours, d->actualhours);
                } else if (d->IsVacation) {
                    t.vacationhours += d->vacationhours;
                    // Work on a full vacation day shows as overtime: 8 vacation hours and 2
                    // overtime hours add 8 to vacation and 2 to actual.
                    if (d->overtimehours > 0) t.actualhours += d->overtimehours;
                } else if (d->IsVacationHalfday) {
                    // The actual hours were already reduced by the vacation share during
                    // classification, so both can be added without counting it twice.
                    t.vacationhours += d->vacationhours;
                    if (d->actualhours > 0) t.actualhours += d->actualhours;
                } else if (HLCheckGuidNotEmpty(a) && !d->IsHoliday) {
                    t.otherabsenceshours += d->targethours;
                    if (d->actualhours > 0) t.actualhours += d->actualhours - d->targethours;
                } else if (d->IsWorkday || d->IsHoliday) {
                    t.actualhours += d->actualhours;
                }
            }
        }
    }
    // Compensated, overtime and surcharge hours are kept as separate sums and do not enter this
    // total.
    t.actualtotalhours = t.actualhours + t.vacationhours + t.specialvacationhours + t.sickhours + t.shortworkhours +
                         t.otherabsenceshours + t.motherprotectionhours + t.parentalleavehours;
    return true;
}

// Returns false for a month outside 1 to 12 and then leaves the given total untouched.
bool TWTWorktimeTotals::CalculateMonthTotal(TWTMonthTotal* monthtotal, const std::string& auser_nr, int ayear,
                                            int amonth) const {
    if (amonth < 1 || amonth > 12) return false;
    TWTMonthTotal temporary;
    TWTMonthTotal& t = monthtotal ? *monthtotal : temporary;
    t.year = ayear;
    t.month = amonth;
    return CalculateDateRangeTotal(&t, auser_nr, EncodeDate(ayear, amonth, 1),
                                   EncodeDate(ayear, amonth, CivilDaysInMonth(ayear, amonth)));
}

// Works on the days already read and does not query. The old month totals are destroyed first, so
// pointers to them become invalid. Months 1 to 12 all succeed, so the list ends with twelve
// entries in calendar order; a month without days holds zeros.
bool TWTWorktimeTotals::CalculateYearTotal(const std::string& auser_nr, int ayear) {
    MonthTotals.clear();
    for (int month = 1; month <= 12; ++month) {
        auto t = std::make_unique<TWTMonthTotal>();
        if (CalculateMonthTotal(t.get(), auser_nr, ayear, month)) MonthTotals.push_back(std::move(t));
    }
    return !MonthTotals.empty();
}

bool TWTWorktimeTotals::YearEndClosingCalculate(const std::string& /*auser_nr*/, int /*ayear*/) {
    return false;
}

} // namespace hl
