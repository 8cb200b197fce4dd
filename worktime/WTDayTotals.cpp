// The daily total on the database: the employment pre-check, gathering a day's input, the writer, the lookups, the
// recalculations and the ignored-errors mark.
#include "worktime/WTDayTotals.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDB.h"
#include "worktime/WTFuncsUserLookups.h"

#include <cmath>

namespace hl {

namespace {

std::string UserName(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr) {
    return HLGetUsername(acting, user_nr, false, false, true, &adc);
}

// The computed value is single precision, so the stored one is narrowed to float before comparing;
// otherwise a value such as 7.7 would differ merely by its width. The tolerance of 0.00001 hours
// is far below one minute (about 0.0167 hours), so a change of a minute is still noticed.
bool SameHours(double stored, float computed) {
    return std::fabs(static_cast<double>(static_cast<float>(stored)) - static_cast<double>(computed)) < 1e-5;
}

bool SameMoment(TDateTime stored, TDateTime computed) {
    return wttime::CompareDateTime(stored, computed) == 0;
}

} // namespace

// Returns 1 when a total can be calculated, otherwise the code of the first check that fails: 0 no
// user, 3 no employment, 6 no holiday calendar, 4 no work model, 5 no working day. Failures are
// not all 0, so callers must compare with 1, as WTCalculateDayTotal does. ShowMessages affects
// only the dialogs, not the result.
int WTCheckEmployment(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr, bool ShowMessages,
                      TDateTime itemdate) {
    if (HLCheckGuidEmpty(user_nr)) return 0;
    // An itemdate of 0 stands for today. The time of day is cut off because employment and work
    // model are looked up by day.
    const TDateTime date = DateOf(itemdate == 0 ? Now() : itemdate);
    const auto employment = WTFindEmploymentByUserNr(adc, user_nr, date);
    if (!employment) {
        if (ShowMessages)
            HLShowInfoMessage("Sie müssen für den Mitarbeiter \"" + UserName(adc, acting, user_nr) +
                                  "\" erst eine Beschäftigung anlegen.\r\n\r\nBitte navigieren Sie zu den "
                                  "Mitarbeiterdaten -> Reiter Arbeitszeiterfassung",
                              "Keine Beschäftigung gefunden");
        return 3;
    }
    // Tested before the work model, so an employment that lacks both is reported as 6, not 4.
    if (HLCheckGuidEmpty(employment->holidaycalendar_nr)) {
        if (ShowMessages)
            HLShowInfoMessage("Sie haben noch keinen Feiertagskalender für die Beschäftigung des Mitarbeiters \"" +
                                  UserName(adc, acting, user_nr) + "\" hinterlegt.",
                              "Kein Feiertagskalender");
        return 6;
    }
    const auto& week = employment->workmodelweek;
    if (!week) {
        if (ShowMessages)
            HLShowInfoMessage("Sie müssen der Mitarbeiterbeschäftigung für Mitarbeiter \"" +
                                  UserName(adc, acting, user_nr) + "\" erst ein Arbeitsmodell zuordnen.",
                              "Kein Arbeitsmodell");
        return 4;
    }
    // Only the wthmDayTotal mode requires the weekday to be in the model; in other modes a day
    // without an entry passes.
    if (week->hoursmode == wthmDayTotal && !week->FindDay(date)) {
        if (ShowMessages)
            HLShowInfoMessage("Der Wochentag " + FormatDateTime("ddd.", date) + ", " + DateToStr(date) +
                                  " ist kein Arbeitstag für den Mitarbeiter \"" + UserName(adc, acting, user_nr) +
                                  "\".",
                              "Kein Arbeitstag");
        return 5;
    }
    return 1;
}

// True when the day's total belongs to a month request with an approvalstate above 0;
// WTCalculateDayTotal then leaves the day alone. A total with a null or empty request key does not
// count, nor does one whose request still has state 0.
bool WTIsDayInMonthtotalRequest(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    return HLDBOpenSqlCheckCount(
        &adc,
        "select count(*) from worktimetotals wtt, monthtotalrequests mtr where wtt.user_nr = :user_nr and "
        "wtt.fromtime >= :day and wtt.fromtime < :nextday and wtt.storniert is null and not "
        "(wtt.monthtotalrequest_nr is null or wtt.monthtotalrequest_nr = :emptyguid) and "
        "wtt.monthtotalrequest_nr = mtr.monthtotalrequest_nr and mtr.approvalstate > 0",
        wtdb::DayParams(user_nr, itemdate), true);
}

// Searches fromtime from the start of the day up to, but not including, the next day, because
// fromtime can carry a time of day. The key comes back empty when the day has no live total.
void WTFindDayTotalNr(THLADConnection& adc, const std::string& user_nr, std::string& worktimetotal_nr,
                      TDateTime itemdate) {
    worktimetotal_nr = HLDBOpenSQLFieldValue(&adc,
                                             "select worktimetotal_nr from worktimetotals where user_nr = :user_nr "
                                             "and fromtime >= :day and fromtime < :nextday and storniert is null",
                                             wtdb::DayParams(user_nr, itemdate), std::string(), std::string(), true);
}

// Inserts the day's total or updates the existing one. worktimetotal_nr is filled when the row was
// inserted, updated or found unchanged; it stays empty on missing input or a failed statement.
// v.fromtime must lie on v.itemdate, since the row is found again through fromtime.
void WTWriteDayTotal(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                     const TWTDayTotalValues& v, std::string& worktimetotal_nr) {
    worktimetotal_nr.clear();
    if (user_nr.empty() || v.itemdate == 0) return;
    // Empty keys are stored as the empty GUID. The comparison further down uses the same replaced
    // values, so a day without an absence does not look changed each time.
    const std::string absence = v.absencetype_nr.empty() ? std::string(HLEmptyGuid) : v.absencetype_nr;
    const std::string week = v.workmodelweek_nr.empty() ? std::string(HLEmptyGuid) : v.workmodelweek_nr;
    std::string tags;
    WTWarningsToTags(v.warnings, tags);
    std::string existing;
    WTFindDayTotalNr(adc, user_nr, existing, v.itemdate);

    THLDBParams p;
    p.SetDateTime("fromtime", v.fromtime);
    p.SetDateTime("tilltime", v.tilltime);
    // One table serves both for binding the parameters and for comparing with the stored row, so
    // each name must be column and parameter alike. A new hours column needs an entry here and a
    // place in the insert and in the update.
    const std::pair<const char*, float> hours[] = {
        {"actualhours", v.actualhours}, {"targethours", v.targethours},       {"overtimehours", v.overtimehours},
        {"breakhours", v.breakhours},   {"shortworkhours", v.shortworkhours}, {"vacationhours", v.vacationhours},
        {"sickhours", v.sickhours},     {"surchargehours", v.surchargehours}};
    for (const auto& [name, value] : hours) p.Add(name, Variant(static_cast<double>(value)));
    p.Add("timestampcount", Variant(static_cast<std::int64_t>(v.timestampcount)));
    p.Add("hasmanualentries", Variant(static_cast<std::int64_t>(v.hasmanualentries ? 1 : 0)));
    p.Add("absencetype_nr", Variant(absence));
    p.Add("workmodelweek_nr", Variant(week));
    p.Add("warningtags", Variant(tags));
    p.Add("acting", Variant(wtdb::ActingNr(acting.UserNr)));
    // On an update an empty comment means "keep the stored one": the column is left out of the
    // statement and of the comparison. An insert has no earlier text to keep and writes an empty
    // comment instead.
    const std::string commentSet = v.comment.empty() ? std::string() : ", comment = :comment";
    if (!v.comment.empty()) p.Add("comment", Variant(v.comment));

    if (existing.empty()) {
        const std::string nr = CreateGUIDString();
        p.Add("nr", Variant(nr));
        p.Add("user_nr", Variant(user_nr));
        if (v.comment.empty()) p.Add("comment", Variant(std::string()));
        // The new key is handed to the caller only after the insert has succeeded.
        if (HLDBExecSql(&adc,
                        "insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, tilltime, actualhours, "
                        "targethours, overtimehours, breakhours, shortworkhours, vacationhours, sickhours, "
                        "surchargehours, timestampcount, hasmanualentries, absencetype_nr, workmodelweek_nr, "
                        "warningtags, comment, monthtotalrequest_nr, date_created, creator_nr, lastchange, "
                        "lastchangeby_nr) values (:nr, :user_nr, :fromtime, :tilltime, :actualhours, :targethours, "
                        ":overtimehours, :breakhours, :shortworkhours, :vacationhours, :sickhours, :surchargehours, "
                        ":timestampcount, :hasmanualentries, :absencetype_nr, :workmodelweek_nr, :warningtags, "
                        ":comment, :emptyguid, :now, :acting, :utcnow, :acting)",
                        p, true))
            worktimetotal_nr = nr;
        return;
    }

    // An unchanged row is not written.
    THLDBParams key;
    key.Add("nr", Variant(existing));
    auto q = HLDBOpenSql(&adc, "select * from worktimetotals where worktimetotal_nr = :nr", key, true);
    // The row can have vanished since its key was looked up; the result then stays empty.
    if (q->Eof()) return;
    using namespace wtdb;
    // Compares against exactly what the update would write. Skipping an equal row also keeps its
    // lastchange and lastchangeby_nr, so a recalculation without effect does not show up as a
    // change.
    bool same = SameMoment(DateTimeOf(*q, "fromtime"), v.fromtime) &&
                SameMoment(DateTimeOf(*q, "tilltime"), v.tilltime) &&
                IntegerOf(*q, "timestampcount") == v.timestampcount &&
                IntegerOf(*q, "hasmanualentries") == (v.hasmanualentries ? 1 : 0) &&
                TextOf(*q, "absencetype_nr") == absence && TextOf(*q, "workmodelweek_nr") == week &&
                TextOf(*q, "warningtags") == tags && (v.comment.empty() || TextOf(*q, "comment") == v.comment);
    for (const auto& [name, value] : hours) same = same && SameHours(FloatOf(*q, name), value);
    // Releases the query on the row before the update of the same row runs on this connection.
    q.reset();
    if (!same) {
        p.Add("nr", Variant(existing));
        if (!HLDBExecSql(&adc,
                         "update worktimetotals set fromtime = :fromtime, tilltime = :tilltime, actualhours = "
                         ":actualhours, targethours = :targethours, overtimehours = :overtimehours, breakhours = "
                         ":breakhours, shortworkhours = :shortworkhours, vacationhours = :vacationhours, sickhours = "
                         ":sickhours, surchargehours = :surchargehours, timestampcount = :timestampcount, "
                         "hasmanualentries = :hasmanualentries, absencetype_nr = :absencetype_nr, workmodelweek_nr = "
                         ":workmodelweek_nr, warningtags = :warningtags" +
                             commentSet +
                             ", lastchange = :utcnow, lastchangeby_nr = :acting where worktimetotal_nr = :nr",
                         p, true))
            return;
    }
    // Reached for an unchanged row too, so callers can take a filled key as "this day has a
    // total".
    worktimetotal_nr = existing;
}

// Gathers everything the calculation needs for one day, lets WTComputeDayTotal work on that input
// and passes the result to WTWriteDayTotal. Each early return leaves an existing total as it is
// and worktimetotal_nr empty.
void WTCalculateDayTotal(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                         bool ShowMessages, std::string& worktimetotal_nr, TDateTime itemdate) {
    worktimetotal_nr.clear();
    if (HLCheckGuidEmpty(user_nr) || itemdate == 0) return;
    const TDateTime date = DateOf(itemdate);
    if (WTCheckEmployment(adc, acting, user_nr, ShowMessages, date) != 1) return;
    // Days in such a month request must keep their figures, so this check precedes any
    // calculation.
    if (WTIsDayInMonthtotalRequest(adc, user_nr, date)) return;
    const auto employments = WTEmploymentsRead(adc);
    const auto employment = WTFindEmploymentByUserNr(adc, user_nr, date);
    if (!employments || !employment) return;
    // The first and the last day of the employment both count, and a date of 0 leaves that end
    // open. With a start on 10 March, 9 March is skipped and 10 March is calculated.
    if (employment->date_start > 0 && DateOf(employment->date_start) > date) return;
    if (employment->date_end > 0 && DateOf(employment->date_end) < date) return;
    if (!employment->workmodelweek) return;
    const auto week = employment->workmodelweek;
    if (week->hoursmode == wthmDayTotal && !week->FindDay(date)) return;

    TWTDayTotalInput in;
    in.date = date;
    in.today = DateOf(Now());
    in.employment = employment;
    in.week = week;
    in.ShowMessages = ShowMessages;
    in.isworkday = employments->IsWorkday(user_nr, date);
    if (employment->holidaycalendar) {
        in.isholiday = employment->holidaycalendar->IsHoliday(date);
        // Half a holiday is asked for only on a holiday, so ishalfholiday is never set without
        // isholiday.
        in.ishalfholiday = in.isholiday && employment->holidaycalendar->IsHalfday(date);
    }
    try {
        TWTWorktimestamps stamps(user_nr);
        // Start and end are the same date, so only this day's stamps are requested. The pairs are
        // copied into the input, which therefore does not depend on the lifetime of stamps.
        if (stamps.ReadFromDatabase(adc, acting, user_nr, date, date))
            for (const auto& pair : stamps.WorktimestampPairs) in.pairs.push_back(*pair);
    } catch (const std::exception&) {
        HLShowErrorMessage("Fehler beim Einlesen der Zeitstempel", "Fehler");
        in.pairs.clear();
    }
    THLDBParams ap;
    ap.Add("user_nr", Variant(user_nr));
    ap.SetDateTime("day", date);
    in.absencetype_nr = HLDBOpenSQLFieldValue(&adc,
                                              "select absencetype_nr from absencedays where user_nr = :user_nr and "
                                              "itemdate = :day and storniert is null",
                                              ap, std::string(), std::string(), true);
    // Brings the empty GUID and an empty result to the same form, so the lookups below answer with
    // their defaults for a day without an absence. WTWriteDayTotal turns the empty key back into
    // the empty GUID.
    if (HLCheckGuidEmpty(in.absencetype_nr)) in.absencetype_nr.clear();
    // Category and half-day flag come from the absence-type cache; if that is not filled, the
    // absence enters the calculation as wtatcNone and as a full day.
    in.absencecategory = GetAbsencetypeCategory(in.absencetype_nr);
    in.absencehalfday = IsAbsencetypeHalfday(in.absencetype_nr);

    const TWTDayTotalResult r = WTComputeDayTotal(in);
    if (ShowMessages)
        for (const TWTDayTotalMessage& m : r.messages) HLShowErrorMessage(m.Text, m.Caption);
    // The calculation itself decides whether the day gets a total; without write an earlier row is
    // neither changed nor removed.
    if (!r.write) return;
    // The comment is not set here, so WTWriteDayTotal preserves the text already stored with the
    // day.
    TWTDayTotalValues v;
    v.warnings = r.warnings;
    v.workmodelweek_nr = week->workmodelweek_nr;
    v.itemdate = date;
    v.fromtime = r.fromtime;
    v.tilltime = r.tilltime;
    v.actualhours = r.actual;
    v.targethours = r.target;
    v.overtimehours = r.overtime;
    v.breakhours = r.breakhours;
    v.shortworkhours = r.shortwork;
    v.vacationhours = r.vacation;
    v.sickhours = r.sick;
    v.surchargehours = r.surcharge;
    v.absencetype_nr = r.absencetype_nr;
    v.timestampcount = r.paircount;
    v.hasmanualentries = r.hasmanual;
    WTWriteDayTotal(adc, acting, user_nr, v, worktimetotal_nr);
}

// Calculates each day of the range in turn, without dialogs. With both dates 0 the range starts at
// the current employment's start, or failing that at the user's earliest time stamp, and ends
// today. With only datetill at 0 it also ends today: from 3 March, called on 5 March, three days
// are calculated.
bool WTRecalculateDayTotals(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                            TDateTime datefrom, TDateTime datetill) {
    const TDateTime today = DateOf(Now());
    if (datefrom == 0 && datetill == 0) {
        const auto employment = WTFindEmploymentByUserNr(adc, user_nr, today);
        if (employment && employment->date_start > 0) {
            datefrom = employment->date_start;
        } else {
            THLDBParams p;
            p.Add("user_nr", Variant(user_nr));
            datefrom = HLDBOpenSQLFieldValue(
                &adc, "select min(stamptime) from worktimestamps where storniert is null and user_nr = :user_nr", p,
                std::string(), TDateTime(0), true);
            // A user without any time stamp yields 0 here; the range then shrinks to today.
            if (datefrom <= 0) datefrom = today;
        }
        datetill = today;
    } else if (datetill == 0) {
        datetill = today;
    }
    // Days in the future are never calculated. When the range begins after today, the loop does
    // not run and the result is false.
    const TDateTime from = DateOf(datefrom), till = std::min(DateOf(datetill), today);
    return wtdb::InTransaction(adc, [&] {
        bool result = false;
        for (TDateTime day = from; day <= till; day += 1) {
            std::string nr;
            WTCalculateDayTotal(adc, acting, user_nr, false, nr, day);
            result = !nr.empty();
        }
        return result;
    });
}

// The confirmation can be switched off with Ask for calls without a user at the screen. Both dates
// are passed on unchanged, so 0 and 0 give each user an individual range.
bool WTRecalculateAllDayTotals(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner parentform, bool Ask,
                               TDateTime datefrom, TDateTime datetill) {
    if (Ask && !HLShowQuestionOnForm(parentform,
                                     "Wollen Sie jetzt alle bereits erfassten Tagessummen für alle Mitarbeiter neu "
                                     "berechnen?\r\n(Kann länger dauern!)",
                                     "Tagessummen neu berechnen", "{D86E192D-2335-419C-B0E5-7AA77ABF6EB5}"))
        return false;
    // Must come before the loop, because the calculation of each day relies on cached data such as
    // the absence types.
    WTReadAllFromDatabase(true, false, adc);
    THLDBParams p;
    p.Add("a", Variant(std::int64_t{2}));
    p.Add("b", Variant(std::int64_t{0}));
    // The keys are collected first and the query is closed at the end of the block, so it is not
    // open during the long run of calculations and writes.
    std::vector<std::string> users;
    {
        auto q = HLDBOpenSql(&adc,
                             "select user_nr from users where storniert is null and (accessmode = :a or "
                             "accessmode = :b)",
                             p, true);
        for (q->First(); !q->Eof(); q->Next()) users.push_back(wtdb::TextOf(*q, "user_nr"));
    }
    // WTRecalculateDayTotals opens its own InTransaction inside this one, so that helper has to
    // cope with nesting.
    return wtdb::InTransaction(adc, [&] {
        bool result = false;
        for (const std::string& user : users) result = WTRecalculateDayTotals(adc, acting, user, datefrom, datetill);
        return result;
    });
}

// Recalculates only those days of the month that are holidays in the user's calendar. Years before
// 2020 and months outside 1 to 12 are refused before any dates are built from them.
bool RecalculateHolidayTotalsOfMonth(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                                     int year, int month) {
    if (year <= 2019 || month <= 0 || month > 12) return false;
    const TDateTime first = EncodeDate(year, month, 1);
    // The last day comes from the length of the month, so February 2024 runs from the 1st to the
    // 29th.
    const TDateTime last = EncodeDate(year, month, CivilDaysInMonth(year, month));
    // The calendar is determined once, for the first of the month, and then used for the whole
    // month.
    const std::string calendar_nr = ResolveHolidayCalendarNrOfUser(adc, user_nr, first);
    if (calendar_nr.empty()) return false;
    // A local calendar with only its key set is enough for reading the days, and the days come
    // straight from the database.
    TWTHolidayCalendar calendar;
    calendar.holidaycalendar_nr = calendar_nr;
    calendar.ReadDaysFromDatabase(adc);
    return wtdb::InTransaction(adc, [&] {
        bool result = false;
        for (const TWTHoliday& h : calendar.Days) {
            const TDateTime day = DateOf(h.date_holiday);
            // The calendar's days are not limited to the month; both ends of the month are
            // included.
            if (day < first || day > last) continue;
            std::string nr;
            WTCalculateDayTotal(adc, acting, user_nr, false, nr, day);
            // True means that a holiday of the month was processed, even if its calculation wrote
            // no total.
            result = true;
        }
        return result;
    });
}

// Marks the total with the moment and the user and leaves the warning tags in place. The update in
// WTWriteDayTotal does not name these two columns, so the mark outlives a recalculation.
bool WTIgnoreDayTotalErrors(THLADConnection& adc, const THLUserContext& acting, const std::string& worktimetotal_nr) {
    THLDBParams p;
    p.Add("nr", Variant(worktimetotal_nr));
    p.Add("acting", Variant(wtdb::ActingNr(acting.UserNr)));
    return wtdb::ExecChanged(adc,
                             "update worktimetotals set date_ignore_errors = :now, ignoredby_nr = :acting, lastchange "
                             "= :utcnow where worktimetotal_nr = :nr",
                             p);
}

// Clears date and user together, as WTIgnoreDayTotalErrors sets them together. The acting user is
// not recorded.
bool WTUnignoreDayTotalErrors(THLADConnection& adc, const THLUserContext& /*acting*/,
                              const std::string& worktimetotal_nr) {
    return wtdb::ExecChanged(adc,
                             "update worktimetotals set date_ignore_errors = null, ignoredby_nr = null, lastchange = "
                             ":utcnow where worktimetotal_nr = :nr",
                             wtdb::Params({{"nr", worktimetotal_nr}}));
}

} // namespace hl
