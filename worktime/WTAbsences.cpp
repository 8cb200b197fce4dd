// Absence blocks and absence days.
#include "worktime/WTAbsences.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigTypes.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTDayTotals.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDB.h"
#include "worktime/WTVacationAccounts.h"

#include <set>
#include <utility>

namespace hl {

namespace {

// Keeps one live row per user and day in absencedays, where a row is live while storniert is null,
// and carries each change on to the daily totals and, for vacation, to the yearly account. The
// writers set the acting user on the connection, change rows inside a transaction and then
// recalculate, because the totals are derived from the changed rows. A helper that finds no row to
// change raises TRollback, which undoes the whole transaction and makes the public function report
// failure. Setting a vacation day of the current year also passes a check of the remaining
// vacation first.
std::string LiveDayNr(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    return HLDBOpenSQLFieldValue(&adc,
                                 "select absenceday_nr from absencedays where user_nr = :user_nr and itemdate = :day "
                                 "and storniert is null",
                                 wtdb::DayParams(user_nr, itemdate), std::string(), std::string(), true);
}

// Soft-deletes an absence day; raises wtdb::TRollback when no row changed.
void CancelDay(THLADConnection& adc, const std::string& absenceday_nr) {
    wtdb::ExecOneOrMore(adc,
                        "update absencedays set storniert = :now, lastchange = :utcnow, storniertvon_nr = :hluser_nr "
                        "where absenceday_nr = :nr",
                        wtdb::Params({{"nr", absenceday_nr}}));
}

// The key of the stored total is dropped here; callers that need to know whether one was stored
// use RecalcDayOfAbsenceDay.
void RecalcDay(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr, TDateTime itemdate) {
    std::string nr;
    WTCalculateDayTotal(adc, acting, user_nr, true, nr, DateOf(itemdate));
}

// Makes the holidays of the date's year (and the next) of the user's calendar when it has none yet.
void GenerateMissingHolidays(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    if (!WTHolidayCalendarsRead(adc)) return;
    const auto employment = WTFindEmploymentByUserNr(adc, user_nr, itemdate);
    if (!employment || !employment->holidaycalendar) return;
    const int year = YearOfDate(itemdate);
    // A calendar that already has the year is left alone, so repeated calls for the same year
    // generate nothing.
    if (employment->holidaycalendar->HasYear(year)) return;
    const std::string& calendar = employment->holidaycalendar->holidaycalendar_nr;
    // The following year is attempted only after the first succeeded, and the cached calendars are
    // reread once both are there.
    if (GenerateHolidaysOfYear(adc, calendar, year) && GenerateHolidaysOfYear(adc, calendar, year + 1))
        WTRereadHolidayCalendars(true, false, adc);
}

// Empty when the user has enough vacation left for the type at the date, else the message (text, caption).
std::pair<std::string, std::string> VacationRefusal(THLADConnection& adc, const std::string& user_nr,
                                                    const std::string& absencetype_nr, TDateTime itemdate) {
    const int year = YearOfDate(itemdate);
    // The share of a day that the type uses up; it is also the factor for the hours below.
    const float needed = GetAbsencetypeHalfday(absencetype_nr) ? 0.5f : 1.0f;
    const int type = GetVacationAccountType(adc, user_nr, year);
    const std::string first = "Sie haben nicht mehr genug freien Urlaub übrig um ";
    if (type == wtvaDays) {
        if (HasEnoughVacationDays(adc, user_nr, year, false, needed)) return {};
        return {first + Format("%.1f", static_cast<double>(needed)) + " zu nehmen.\r\n\r\nVorhandener Urlaub" +
                    Format(": %.1f", static_cast<double>(GetVacationLeft(adc, user_nr, year, false))),
                "Keine Urlaubstage mehr"};
    }
    if (type == wtvaHours) {
        // Stays 0 when there is no employment, no week model or no model day for the date.
        // Otherwise it is the model's hours times the share: an 8 hour day taken as a half day
        // needs 4.0 hours.
        double hours = 0;
        const auto employment = WTFindEmploymentByUserNr(adc, user_nr, itemdate);
        if (employment && employment->workmodelweek)
            if (const auto day = employment->workmodelweek->FindDay(itemdate))
                hours = static_cast<double>(day->hoursday) * needed;
        if (HasEnoughVacationHours(adc, user_nr, year, false, static_cast<float>(hours))) return {};
        return {first + Format("%.1f", hours) + " Stunden zu nehmen.\r\n\r\nVorhandener Urlaub" +
                    Format(": %.1f ", static_cast<double>(GetVacationLeft(adc, user_nr, year, false))) + "Stunden",
                "Keine Urlaubsstunden mehr"};
    }
    // Any other account type has no limit, so nothing is refused.
    return {};
}

} // namespace

std::string InsertAbsenceBlock(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                               const std::string& absencetype_nr, const std::string& absenceblock_nr,
                               TDateTime date_from, TDateTime date_till, bool halfday_begin) {
    const std::string nr = absenceblock_nr.empty() ? CreateGUIDString() : absenceblock_nr;
    if (user_nr.empty()) return std::string();
    // The statement uses :hluser_nr, which is not among the parameters filled in here. The scope
    // names the acting user for the connection and must stay alive until the statement has run.
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    THLDBParams p = wtdb::Params({{"nr", nr},
                                  {"user_nr", user_nr},
                                  {"type", absencetype_nr.empty() ? std::string(HLEmptyGuid) : absencetype_nr}});
    p.SetDateTime("date_from", date_from);
    p.SetDateTime("date_till", date_till);
    // The flag is stored as the number 1 or 0.
    p.Add("halfday", Variant(std::int64_t{halfday_begin ? 1 : 0}));
    // Writes the block row alone; the single days are entered separately through
    // SetAbsenceForDateRange.
    if (!HLDBExecSql(&adc,
                     "insert into absenceblocks (absenceblock_nr, user_nr, date_from, date_till, absencetype_nr, "
                     "lastchange, date_created, creator_nr, halfday_begin ) values(:nr, :user_nr, :date_from, "
                     ":date_till, :type, :utcnow, :now, :hluser_nr, :halfday)",
                     p, true))
        return std::string();
    return nr;
}

bool DeleteAbsenceDaysOfBlock(THLADConnection& adc, const THLUserContext& acting, const std::string& absenceblock_nr) {
    if (absenceblock_nr.empty()) return false;
    const THLDBParams key = wtdb::Params({{"nr", absenceblock_nr}});
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    return wtdb::InTransactionOrFalse(adc, [&] {
        // Users and dates must be collected before the delete, since afterwards no row tells which
        // totals to recompute. The set keeps each pair once.
        std::set<std::pair<std::string, TDateTime>> days;
        {
            // The inner braces end the query before the delete runs on the same connection.
            auto q =
                HLDBOpenSql(&adc, "select user_nr, itemdate from absencedays where absenceblock_nr = :nr ", key, true);
            for (q->First(); !q->Eof(); q->Next())
                days.emplace(wtdb::TextOf(*q, "user_nr"), DateOf(wtdb::DateTimeOf(*q, "itemdate")));
        }
        wtdb::ExecRows(adc, "delete from absencedays where absenceblock_nr = :nr ", key);
        // Several days mostly share a year, so each account is recalculated once: a block from 30
        // December to 2 January gives four totals but two years.
        std::set<std::pair<std::string, int>> years;
        for (const auto& [user, day] : days) {
            RecalcDay(adc, acting, user, day);
            years.emplace(user, YearOfDate(day));
        }
        // Runs after all daily totals of the block have been recomputed.
        for (const auto& [user, year] : years) RecalcVacationAccountOfYear(adc, user, year);
        return true;
    });
}

bool DeleteAbsenceBlock(THLADConnection& adc, const THLUserContext& acting, const std::string& absenceblock_nr) {
    const THLDBParams key = wtdb::Params({{"nr", absenceblock_nr}});
    return wtdb::InTransactionOrFalse(adc, [&] {
        // No row with this key raises TRollback, so an unknown block ends in false before its days
        // are touched.
        wtdb::ExecOneOrMore(adc, "delete from absenceblocks where absenceblock_nr = :nr", key);
        // The inner function reports failure as false, not as an exception. It is turned into a
        // rollback here so that the block row deleted above comes back too.
        if (!DeleteAbsenceDaysOfBlock(adc, acting, absenceblock_nr)) throw wtdb::TRollback();
        return true;
    });
}

std::string SetAbsenceForDateRange(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                                   const std::string& absencetype_nr, const std::string& absenceblock_nr,
                                   TDateTime itemdate) {
    if (user_nr.empty()) return std::string();
    const TDateTime day = DateOf(itemdate);
    const std::string type = absencetype_nr.empty() ? std::string(HLEmptyGuid) : absencetype_nr;
    const std::string block = absenceblock_nr.empty() ? std::string(HLEmptyGuid) : absenceblock_nr;
    // An empty type was replaced by HLEmptyGuid above, so a caller can ask for clearing with
    // either of them.
    const bool clear = type == HLEmptyGuid;
    const bool vacation = IsAbsencetypeVacation(type);
    // Done before the transaction begins, so that a refusal further down does not take the new
    // holidays back.
    GenerateMissingHolidays(adc, user_nr, day);
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    // Both live outside the lambda because a refusal leaves it by exception, and the message and
    // the result are needed afterwards.
    std::pair<std::string, std::string> refusal;
    std::string result;
    wtdb::InTransactionOrFalse(adc, [&] {
        // Only vacation in the current calendar year is checked against the balance; for other
        // years the day is stored without this check.
        if (vacation && YearOfDate(day) == YearOfDate(Date())) {
            const std::string old =
                HLDBOpenSQLFieldValue(&adc,
                                      "select absencetype_nr from absencedays where user_nr = "
                                      ":user_nr and itemdate = :day and storniert is null",
                                      wtdb::DayParams(user_nr, day), std::string(), std::string(), true);
            // A vacation day being replaced is released first so that it does not count against
            // itself. If it used up the last day, changing it to a half day needs 0.5 while 1.0
            // has become free again.
            if (IsAbsencetypeVacation(old)) {
                CancelDay(adc, LiveDayNr(adc, user_nr, day));
                RecalcDay(adc, acting, user_nr, day);
            }
            refusal = VacationRefusal(adc, user_nr, type, day);
            // Refused: the released day comes back with the rollback.
            if (!refusal.first.empty()) throw wtdb::TRollback();
        }
        // Looked up after the release: a vacation day cancelled above is no longer live, so the
        // new type gets a new row and key instead of an update.
        std::string nr = LiveDayNr(adc, user_nr, day);
        // Nothing to clear: the result stays empty and no total is recalculated.
        if (nr.empty() && clear) return false;
        if (nr.empty()) {
            nr = CreateGUIDString();
            THLDBParams p = wtdb::Params({{"nr", nr}, {"user_nr", user_nr}, {"type", type}, {"block", block}});
            p.SetDateTime("day", day);
            wtdb::ExecOneOrMore(adc,
                                "insert into absencedays (absenceday_nr, user_nr, itemdate, absencetype_nr, "
                                "lastchange, date_created, creator_nr, lastchangeby_nr, absenceblock_nr) values(:nr, "
                                ":user_nr, :day, :type, :utcnow, :now, :hluser_nr, :hluser_nr, :block)",
                                p);
        } else if (!clear) {
            // Changing the type keeps the row's key and its absenceblock_nr; the block passed in
            // is used only for a new row.
            wtdb::ExecOneOrMore(adc,
                                "update absencedays set absencetype_nr = :type, lastchange = :utcnow, lastchangeby_nr "
                                "= :hluser_nr where absenceday_nr = :nr",
                                wtdb::Params({{"type", type}, {"nr", nr}}));
        } else {
            CancelDay(adc, nr);
        }
        THLDBParams t = wtdb::Params({{"type", type}, {"user_nr", user_nr}});
        t.SetDateTime("day", day);
        // TDateTime counts in days, so + 1 is the next midnight. The half-open range finds totals
        // at any time of the day without touching the next one.
        t.SetDateTime("nextday", day + 1);
        wtdb::ExecRows(adc,
                       "update worktimetotals set absencetype_nr = :type, lastchange = :utcnow, lastchangeby_nr = "
                       ":hluser_nr where fromtime >= :day and fromtime < :nextday and user_nr = :user_nr",
                       t);
        // Comes after the writes to the day and its totals row, since it calculates from what is
        // stored.
        RecalcDay(adc, acting, user_nr, day);
        if (vacation) RecalcVacationAccountOfYear(adc, user_nr, YearOfDate(day));
        // Set as the last step, so any rollback before it leaves the returned key empty.
        result = nr;
        return true;
    });
    // Shown only after the transaction has ended, so that no transaction stays open while the user
    // reads the message.
    if (!refusal.first.empty()) HLShowInfoMessage(refusal.first, refusal.second, std::string(), "icoInfo");
    return result;
}

bool CancelAbsenceDay(THLADConnection& adc, const THLUserContext& acting, const std::string& absenceday_nr) {
    if (absenceday_nr.empty()) return false;
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    return wtdb::InTransactionOrFalse(adc, [&] {
        // The test for storniert makes a second cancel match no row, which rolls back and returns
        // false instead of overwriting the first time stamp and user.
        wtdb::ExecOneOrMore(adc,
                            "update absencedays set storniert = :now, lastchange = :utcnow, storniertvon_nr = "
                            ":hluser_nr where absenceday_nr = :nr and storniert is null",
                            wtdb::Params({{"nr", absenceday_nr}}));
        // The row still exists after the soft delete, so its user and date can be read from it.
        // The outcome of the recalculation does not affect the return value.
        RecalcDayOfAbsenceDay(adc, acting, absenceday_nr);
        return true;
    });
}

bool RecalcDayOfAbsenceDay(THLADConnection& adc, const THLUserContext& acting, const std::string& absenceday_nr) {
    if (absenceday_nr.empty()) return false;
    std::string user_nr;
    TDateTime itemdate = 0;
    {
        // Has no test for storniert on purpose of use: CancelAbsenceDay calls this for a day it
        // has just cancelled.
        auto q = HLDBOpenSql(&adc, "select user_nr, itemdate from absencedays where absenceday_nr = :nr ",
                             wtdb::Params({{"nr", absenceday_nr}}), true);
        q->First();
        if (q->Eof()) return false;
        user_nr = wtdb::TextOf(*q, "user_nr");
        itemdate = wtdb::DateTimeOf(*q, "itemdate");
    }
    std::string nr;
    WTCalculateDayTotal(adc, acting, user_nr, true, nr, DateOf(itemdate));
    // The calculation hands back the key of the total through nr; an empty one means that none was
    // stored.
    return !nr.empty();
}

std::string GetAbsencetypeNrOfDay(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    if (itemdate == 0 || user_nr.empty()) return std::string();
    return HLDBOpenSQLFieldValue(&adc,
                                 "select absencetype_nr from absencedays where storniert is null and user_nr = "
                                 ":user_nr and itemdate = :day ",
                                 wtdb::DayParams(user_nr, itemdate), std::string(), std::string(), true);
}

bool IsFullVacationDay(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    // Cancelled days do not count, because the lookup reads only live rows.
    return IsAbsencetypeVacationFullday(GetAbsencetypeNrOfDay(adc, user_nr, itemdate));
}

} // namespace hl
