// The computation of one day's total from its gathered input (no database, no dialogs).
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/datefuncCalendar.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTDayTotals.h"

#include <cmath>

namespace hl {

namespace {

// A moment with a time of day after 00:00.
bool HasTime(TDateTime value) {
    // An unset moment (0) and a date at exactly 00:00 both fail, so the midnight placeholder that
    // WTComputeDayTotal puts into firstfrom does not count as a real start.
    return value > 0 && wttime::CompareTimeOfDay(value, 0) != 0;
}

// A time of day inside a surcharge window, both ends included; a window whose start is later than its end runs
// over midnight.
bool InWindow(TDateTime t, TDateTime from, TDateTime till) {
    // With a window from 22:00 to 06:00, 23:30 passes the first test and 05:00 the second, while
    // 12:00 fails both.
    if (wttime::CompareTimeOfDay(from, till) > 0)
        return wttime::CompareTimeOfDay(from, t) <= 0 || wttime::CompareTimeOfDay(t, till) <= 0;
    return wttime::CompareTimeOfDay(from, t) <= 0 && wttime::CompareTimeOfDay(t, till) <= 0;
}

// A start of 00:00 stands for "no window", so a window that begins exactly at midnight is skipped.
bool WindowSet(TDateTime from) {
    return wttime::CompareTimeOfDay(from, 0) != 0;
}

// Minutes times a percentage, halves to the even neighbour.
int Percent(int minutes, int factor) {
    // The product is formed as double so that no fraction is cut off before rounding: 10 minutes
    // at 25 give 2.5 and become 2, 30 minutes at 25 give 7.5 and become 8.
    return static_cast<int>(std::nearbyint(static_cast<double>(minutes) * factor / 100.0));
}

bool Is(const std::string& key, std::string_view builtin) {
    return key == builtin;
}

} // namespace

// The order of the stages matters: stamps become minutes, then breaks, short-time work, absence
// and holiday adjust actual and target, and overtime is taken from the outcome. The warnings come
// last because they read the final absence key and the moments found on the way.
TWTDayTotalResult WTComputeDayTotal(const TWTDayTotalInput& in) {
    TWTDayTotalResult r;
    const TWTWorkmodelweek& week = *in.week;
    const TDateTime date = DateOf(in.date);
    const bool monthmode = week.hoursmode == wthmMonthTotal;
    // In month mode there is no day model, so everything below that reads day must accept null;
    // the target then starts at 0.
    const auto day = monthmode ? nullptr : week.FindDay(date);
    const TWTOvertimeRule* overtimerule = week.overtimerule.get();
    const TWTBreaktimeRule* breakrule = week.breaktimerule.get();
    const float daytarget = day ? static_cast<float>(day->hoursday) : 0.0f;
    const float dayshortwork = day ? static_cast<float>(day->shortworkhours) : 0.0f;
    // Without a day model the week's daily hours stand in. A half holiday halves this value (8
    // becomes 4), but not daytarget.
    long double dayhours = day ? day->hoursday : week.HoursDay();
    if (in.ishalfholiday) dayhours /= 2;
    float target = daytarget;
    const bool dayIsWorkday = day && day->IsWorkday();
    // A missing day model passes here like a work day, whereas dayIsWorkday demands a model that
    // says so.
    const bool workdayOrNone = !day || dayIsWorkday;
    const int weekday = DayOfWeek(date); // 1 Sunday .. 7 Saturday
    const bool saturday = weekday == 7, sunday = weekday == 1;
    const bool fullholiday = in.isholiday && !in.ishalfholiday;

    // Time ranges.
    TDateTime firstfrom = 0, lasttill = 0;
    TWTTimeRanges ranges;
    for (const TWTWorktimestampPair& p : in.pairs) {
        ++r.paircount;
        if (p.hasmanualentries) r.hasmanual = true;
        // Unset starts are skipped so that a 0 cannot win the minimum. The start keeps its seconds
        // here, while the ranges below are cut to the minute.
        if (p.fromtime > 0) firstfrom = firstfrom == 0 ? p.fromtime : std::min(firstfrom, p.fromtime);
        // The first day of a period over midnight counts up to midnight.
        const TDateTime till = WTIsDayEndStamp(p.tilltime) ? DateOf(p.tilltime) + 1 : TruncToMinute(p.tilltime);
        // A running stamp gets the end 0, which the evaluation below reads as open and counts with
        // no minutes.
        ranges.emplace_back(TruncToMinute(p.fromtime), p.iscurrenttimestamp ? 0 : till, p.stampmode, p.isvirtual_from,
                            p.isvirtual_till, p.iscurrenttimestamp);
    }
    week.CutOutFixedBreaks(ranges);
    // The surcharge test below wants both ends of a range inside the window, so ranges must be
    // split at its borders first. Work from 18:00 to 22:00 with a window starting at 20:00 would
    // otherwise earn nothing, as its start lies outside.
    week.SplitTimestampsForExtraCharge(ranges);

    // Range evaluation.
    bool openpair = false;
    int workminutes = 0, breakminutes = 0, surchargeminutes = 0;
    // On a holiday, Saturday or Sunday with its own factor, the time-window surcharges are left
    // out so that they do not add to the day surcharge further down.
    const bool nightLeftToDay = overtimerule && ((in.isholiday && overtimerule->factor_holiday > 0) ||
                                                 (saturday && overtimerule->factor_saturday > 0) ||
                                                 (sunday && overtimerule->factor_sunday > 0));
    for (const TWTTimeRange& range : ranges) {
        if (range.fromtime > 0 && range.tilltime == 0) openpair = true;
        // A range whose end lies before its start counts as 0 instead of reducing the sums.
        const int minutes =
            range.tilltime == 0 ? 0 : std::max(0, HLGetDurationMinutes(0, range.fromtime, range.tilltime));
        if (range.stampmode == wtsmWorktime || range.stampmode == wtsmDienstgang) {
            // Surcharge minutes come on top of the work minutes: 60 minutes at a factor of 50 add
            // 30 here and still count as 60 worked. If both windows match, the first one wins.
            if (overtimerule && overtimerule->active && minutes > 0 && !nightLeftToDay) {
                const TWTOvertimeRule& o = *overtimerule;
                if (WindowSet(o.extracharge50_from) &&
                    InWindow(range.fromtime, o.extracharge50_from, o.extracharge50_till) &&
                    InWindow(range.tilltime, o.extracharge50_from, o.extracharge50_till)) {
                    surchargeminutes += Percent(minutes, o.factor_extracharge50);
                    r.warnings.Include(wtwtExtraChargeLate);
                } else if (WindowSet(o.extracharge100_from) &&
                           InWindow(range.fromtime, o.extracharge100_from, o.extracharge100_till) &&
                           InWindow(range.tilltime, o.extracharge100_from, o.extracharge100_till)) {
                    surchargeminutes += Percent(minutes, o.factor_extracharge100);
                    r.warnings.Include(wtwtExtraChargeLate);
                }
            }
            workminutes += minutes;
        } else if (range.stampmode == wtsmPause) {
            if (breakrule) {
                // With a minimum of 15, a pause of 10 minutes ends up here. The mode books it as
                // work or as break; under any other mode its minutes count nowhere.
                if (breakrule->active && minutes > 0 && breakrule->minimumbreakminutes > 0 &&
                    minutes < breakrule->minimumbreakminutes) {
                    if (breakrule->minimumbreakshowhint) r.warnings.Include(wtwtBreakTimeBelowMinimumUnit);
                    if (breakrule->minimumbreakmode == wtmbmWorktime)
                        workminutes += minutes;
                    else if (breakrule->minimumbreakmode == wtmbmBreaktime)
                        breakminutes += minutes;
                    continue; // no end moment taken from a pause below the minimum unit
                }
                if (!breakrule->active && in.ShowMessages)
                    r.messages.push_back(
                        {"Die verwendete Pausenregelung wurde deaktiviert.", "Ungültige Pausenregelung"});
            }
            breakminutes += minutes;
        }
        // Ends that are virtual or belong to a running stamp are left out, so lasttill stays 0
        // until there is a real end. The warnings below rely on that.
        if (range.tilltime > 0 && !range.isvirtual_till && !range.iscurrenttimestamp)
            lasttill = std::max(lasttill, range.tilltime);
    }

    // Hours.
    float actual = static_cast<float>(workminutes) / 60.0f;
    // Minutes are summed as integers and converted once, which keeps rounding errors of single
    // ranges out of the hours.
    float breakhours = static_cast<float>(breakminutes) / 60.0f;
    float surcharge = static_cast<float>(surchargeminutes) / 60.0f;
    // An open pair of today is no error at this point, since the user may still be at work.
    if (openpair && date < in.today && r.paircount > 0 && dayIsWorkday) r.warnings.Include(wtwtNotStampedOut);
    if (day && actual == 0 && dayIsWorkday && firstfrom == 0) firstfrom = date;

    // Statutory breaks.
    if (actual > 0 && workdayOrNone && breakrule) {
        const float longest = week.GetLongestUninterruptedRange(ranges, actual);
        const float required = static_cast<float>(week.CalculateBreakHours(actual, breakhours, longest));
        if (breakrule->breakrulemode == wtbrmWarning) {
            if (breakhours < required) r.warnings.Include(wtwtBreakTimeToLow);
        } else if (breakrule->breakrulemode == wtbrmAuto) {
            // Time moves between work and break while their sum stays the same: 9 hours worked
            // with 0.25 break and 0.75 required become 8.5 and 0.75.
            actual = actual + breakhours - required;
            breakhours = required;
        }
    }
    // Keeps the hours really worked before any credit is added. The vacation, holiday and
    // maximum-hours warnings must test this value, because actual soon contains credited hours
    // too.
    const float worked = actual;

    // Short-time work.
    float shortwork = 0;
    if (dayIsWorkday) {
        // Short-time hours are credited like work: 4 hours worked plus 4 short-time hours meet a
        // target of 8.
        shortwork = week.shortworkactive && dayshortwork > 0 ? dayshortwork : 0.0f;
        actual += shortwork;
    }

    // Absence.
    float vacation = 0, sick = 0;
    std::string absence = HLCheckGuidEmpty(in.absencetype_nr) ? std::string() : in.absencetype_nr;
    const float dh = static_cast<float>(dayhours);
    if (!absence.empty()) {
        // Any absence replaces the model's target by the day's hours, which a half holiday has
        // already halved.
        target = dh;
        const bool sickType = in.absencecategory == wtatcSick;
        if (in.absencecategory == wtatcVacation) {
            // The missing day model is part of the condition because the other branch dereferences
            // day. This value comes from the model directly and is not halved on a half holiday.
            const float vd = (week.vacationvalueactive && week.vacationvalue > 0) || !day
                                 ? static_cast<float>(week.vacationvalue)
                                 : static_cast<float>(day->hoursday);
            if (in.absencehalfday) {
                vacation = vd / 2;
                actual += vd / 2;
            } else {
                vacation = vd;
                // If work on vacation is allowed, the vacation value is added to the hours worked;
                // otherwise it replaces them, and work done that day only leads to a warning.
                if (week.canworkonvacation) {
                    actual += vd;
                } else {
                    if (worked > 0) r.warnings.Include(wtwtWorksOnVacation);
                    actual = vd;
                }
            }
        } else if (Is(absence, WTAbsencetypeDienstreiseNr) || Is(absence, WTAbsencetypeDienstgangNr) ||
                   Is(absence, WTAbsencetypeFortbildungNr)) {
            // Stamped hours take precedence; the day's hours are credited just when there are
            // none.
            if (dh > 0 && !(actual > 0)) actual = dh;
        } else if (IsAbsencetypeZeitausgleich(absence)) {
            // With actual at 0 and the target at the day's hours, the day costs overtime: 8 hours
            // give -8.
            actual = 0;
        } else if (sickType) {
            if (!fullholiday) {
                if (in.absencehalfday || in.ishalfholiday)
                    actual += dh / 2;
                else
                    actual = dh;
            }
        } else if (IsAbsencetypeShortwork(absence) && dayIsWorkday) {
            // The other short-time type takes half a day. On a half holiday dh is that half
            // already (8 became 4), so it is not divided again.
            if (absence == WTAbsencetypeKurzarbeitNr)
                shortwork = dh;
            else
                shortwork = in.ishalfholiday ? dh : dh / 2;
            actual += shortwork;
        } else if (IsAbsencetypeVerfuegungstag(absence)) {
            actual += dh;
        } else if (!fullholiday && !IsAbsencetypeHoliday(absence)) {
            // Holiday types get no credit here; the holiday block below deals with them through
            // the target.
            actual += in.absencehalfday ? dh / 2 : dh;
        }
        if (sickType && !fullholiday) sick = in.absencehalfday || in.ishalfholiday ? dh / 2 : dh;
        if (firstfrom == 0) firstfrom = date;
    }

    // Holidays.
    const bool holiday = in.isholiday || IsAbsencetypeAnyHoliday(absence);
    if (holiday) {
        if (in.ishalfholiday) {
            target = dh;
        } else {
            // With the target at 0, hours worked on a full holiday become overtime in full, and
            // the day uses up neither vacation nor sick hours.
            target = 0;
            vacation = 0;
            sick = 0;
            if (!week.canworkonholidays && worked > 0) r.warnings.Include(wtwtWorksOnHoliday);
        }
        if (firstfrom == 0) firstfrom = date;
        // An absence already entered keeps its key. Filling in the holiday key also makes the
        // absence non-empty, which switches off the missing-stamp and time-frame warnings below.
        if (absence.empty())
            absence = std::string(in.ishalfholiday ? WTAbsencetypeFeiertagHalfNr : WTAbsencetypeFeiertagNr);
    }

    // Overtime and day surcharges.
    float overtime = actual - target;
    if (overtimerule && actual > 0) {
        const TWTOvertimeRule& o = *overtimerule;
        if (o.active) {
            // Factors are not added up: the first positive one counts, so a holiday on a Sunday
            // takes the holiday factor if work on holidays is allowed.
            float factor = 0;
            if (week.canworkonholidays && holiday && o.factor_holiday > 0)
                factor = static_cast<float>(o.factor_holiday);
            else if (saturday && o.factor_saturday > 0)
                factor = static_cast<float>(o.factor_saturday);
            else if (sunday && o.factor_sunday > 0)
                factor = static_cast<float>(o.factor_sunday);
            if (factor > 0) {
                // The base is the overtime, not the hours worked: 2 hours of overtime at a factor
                // of 50 add 1 hour.
                surcharge += factor / 100.0f * overtime;
                r.warnings.Include(wtwtExtraChargeHolidayWeekend);
            }
        } else if (in.ShowMessages) {
            r.messages.push_back(
                {"Die verwendete Überstundenregelung wurde deaktiviert.", "Ungültige Überstundenregelung"});
        }
    }
    // Overtime includes the surcharge from here on, so whoever reads both result fields must not
    // add them together again.
    overtime += surcharge;
    if (firstfrom == 0) firstfrom = date;

    // Warnings.
    if (holiday) r.warnings.Include(in.ishalfholiday ? wtwtHolidayHalfday : wtwtHoliday);
    if (!in.isworkday && r.paircount > 0) r.warnings.Include(wtwtNotAWorkDay);
    if (breakrule && worked > breakrule->maximumworkhoursday) r.warnings.Include(wtwtMaximumworkHoursExceeded);
    if (in.isworkday && Is(absence, WTAbsencetypeKrankOhneAUNr)) r.warnings.Include(wtwtSickWithoutDoctor);
    if (in.isworkday && Is(absence, WTAbsencetypeKrankAULaterNr)) r.warnings.Include(wtwtSickDoctorLater);
    // A real start without a real end means a missing stamp-out. A day without stamps has just the
    // midnight placeholder, fails HasTime and falls through to the second test.
    if (in.isworkday && absence.empty() && HasTime(firstfrom) && lasttill == 0)
        r.warnings.Include(wtwtNotStampedOut);
    else if (in.isworkday && r.paircount == 0 && absence.empty() && target > 0 && !monthmode)
        r.warnings.Include(wtwtNotStampedAtAll);
    if (absence.empty() && !r.warnings.Contains(wtwtNotStampedAtAll) && !monthmode) {
        if (HasTime(firstfrom) && week.coretimeactive && !week.CheckCoreTimeFromOk(firstfrom))
            r.warnings.Include(wtwtCoreTimeStart);
        // The end of core time is checked once the day is over, because a later stamp may still
        // follow today.
        if (lasttill > 0 && DateOf(lasttill) < in.today && week.coretimeactive && !week.CheckCoreTimeTillOk(lasttill))
            r.warnings.Include(wtwtCoreTimeEnd);
        if (HasTime(firstfrom) && week.frametimeactive && !week.CheckFrameTimeFromOk(firstfrom))
            r.warnings.Include(wtwtFrameTimeStart);
        if (HasTime(lasttill) && week.frametimeactive && !week.CheckFrameTimeTillOk(lasttill))
            r.warnings.Include(wtwtFrameTimeEnd);
        if (day && week.breakmode == wtbmFlexiBreak && day->flexibreakhours > 0 && breakhours > day->flexibreakhours)
            r.warnings.Include(wtwtBreakTimeMaximumDurationExeeded);
        if (HasTime(lasttill) && !week.CheckBreakTimeOk(firstfrom, lasttill))
            r.warnings.Include(wtwtBreakTimeMaximumDurationExeeded);
        // The side not under test is passed as 0, so start and end each raise their own warning.
        if (HasTime(firstfrom) && week.flextimeactive && !week.CheckFlexTimeOK(firstfrom, 0))
            r.warnings.Include(wtwtFlexTimeStart);
        if (HasTime(lasttill) && week.flextimeactive && !week.CheckFlexTimeOK(0, lasttill))
            r.warnings.Include(wtwtFlexTimeEnd);
    }

    // Writing.
    if (monthmode) target = 0;
    // A day whose model is no work day is not written, even with hours on it. Month mode passes
    // regardless of hours, as it has no day model.
    r.write = workdayOrNone && (target > 0 || actual > 0 || !absence.empty() || monthmode);
    // The start is placed on the computed date, with 00:00 if there was no stamp; the end keeps
    // its own date and stays 0 when no real end exists.
    r.fromtime = date + TimeOf(firstfrom);
    r.tilltime = lasttill;
    r.actual = actual;
    r.target = target;
    r.overtime = overtime;
    r.breakhours = breakhours;
    r.shortwork = shortwork;
    r.vacation = vacation;
    r.sick = sick;
    r.surcharge = surcharge;
    r.absencetype_nr = absence;
    return r;
}

} // namespace hl
