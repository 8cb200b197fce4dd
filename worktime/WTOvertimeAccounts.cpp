// Overtime accounts and bookings.
#include "worktime/WTOvertimeAccounts.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTFuncsDB.h"
#include "worktime/WTWorktimeTotals.h"

namespace hl {

namespace {

// The names must match the placeholders :user_nr and :accounttype, because the account lookup, the
// insert and the query for the hours are all filled from here.
THLDBParams AccountParams(const std::string& user_nr, int accounttype) {
    THLDBParams p;
    p.Add("user_nr", Variant(user_nr));
    p.Add("accounttype", Variant(static_cast<std::int64_t>(accounttype)));
    return p;
}

// An account with storniert set is cancelled and does not count, so a user can get a new account
// of the same type after the old one was cancelled.
const char* const kActiveAccountSQL = "select overtimeaccount_nr from overtimeaccounts where storniert is null and "
                                      "user_nr = :user_nr and accounttype = :accounttype ";

} // namespace

// Returns the new key only when a row was really inserted. An account that already exists gives
// the empty text, not its key; callers that want the existing one use WTGetOvertimeAccountNr.
std::string WTCreateOvertimeAccount(THLADConnection& adc, const std::string& user_nr, int accounttype) {
    const std::string nr = CreateGUIDString();
    if (HLCheckGuidEmpty(user_nr)) return std::string();
    THLDBParams p = AccountParams(user_nr, accounttype);
    std::string existing;
    try {
        existing = HLDBOpenSQLFieldValueNE(&adc, kActiveAccountSQL, p, std::string(), std::string());
    } catch (const std::exception&) {
        existing.clear();
    }
    if (!existing.empty()) return std::string();
    p.Add("nr", Variant(nr));
    if (!HLDBExecSql(&adc,
                     "insert into overtimeaccounts (overtimeaccount_nr, user_nr, accounttype, lastchange, "
                     "date_created ) values(:nr, :user_nr, :accounttype, :utcnow, :now)",
                     p, true))
        return std::string();
    return nr;
}

std::string WTGetOvertimeAccountNr(THLADConnection& adc, const std::string& user_nr, int accounttype) {
    if (HLCheckGuidEmpty(user_nr)) return std::string();
    return HLDBOpenSQLFieldValue(&adc, kActiveAccountSQL, AccountParams(user_nr, accounttype), std::string(),
                                 std::string(), true);
}

bool WTIsUserOvertimeAccount(THLADConnection& adc, const std::string& user_nr, int accounttype,
                             const std::string& overtimeaccount_nr) {
    const std::string active = WTGetOvertimeAccountNr(adc, user_nr, accounttype);
    // Without the check for empty, a user who has no account would match an empty
    // overtimeaccount_nr.
    return !active.empty() && active == overtimeaccount_nr;
}

// Reads the total stored in the account row and does not add up bookings. It is therefore only as
// current as the last booking or RecalcOvertimeAccountTotal left it.
float WTGetOvertimeAccountTotalHours(THLADConnection& adc, const std::string& user_nr, int accounttype) {
    if (HLCheckGuidEmpty(user_nr)) return 0;
    return HLDBOpenSQLFieldValue(&adc,
                                 "select totalhours from overtimeaccounts where storniert is null and user_nr = "
                                 ":user_nr and accounttype = :accounttype",
                                 AccountParams(user_nr, accounttype), std::string(), 0.0f, true);
}

// Rebuilds the stored total from the bookings that are not cancelled and overwrites the old value.
// With bookings of 8 and -3 hours and a cancelled one of 2, the total becomes 5, whatever stood
// there before.
bool RecalcOvertimeAccountTotal(THLADConnection& adc, const std::string& overtimeaccount_nr) {
    if (HLCheckGuidEmpty(overtimeaccount_nr)) return false;
    THLDBParams p = wtdb::Params({{"nr", overtimeaccount_nr}});
    // summed at the column's precision: the total of 1,2 and 0,1 hours is 1,3, not a single-precision neighbour
    const double sum = HLDBOpenSQLFieldValue(
        &adc, "select sum(totalhours) from overtimes where storniert is null and overtimeaccount_nr = :nr ", p,
        std::string(), 0.0, true);
    p.Add("sum", Variant(sum));
    return wtdb::ExecChanged(adc,
                             "update overtimeaccounts set totalhours = :sum, date_lastbooked = :now, lastchange = "
                             ":utcnow where overtimeaccount_nr = :nr ",
                             p);
}

// Writes the booking, its optional comment and the new account total in one transaction, so the
// total cannot move without its booking. Zero hours are refused, but negative ones are accepted
// and lower the total: 10 hours and a booking of -2.5 leave 7.5.
std::string WTInsertOvertimeBooking(THLADConnection& adc, const THLUserContext& acting,
                                    const std::string& overtimeaccount_nr, const std::string& comment,
                                    TDateTime date_begin, TDateTime date_end, double hours) {
    const std::string nr = CreateGUIDString();
    if (hours == 0 || HLCheckGuidEmpty(overtimeaccount_nr)) return std::string();
    // Opened before the transaction and kept until the method returns, because the insert names
    // :hluser_nr as creator and this method does not bind that value itself.
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    THLDBParams p = wtdb::Params({{"account", overtimeaccount_nr}, {"nr", nr}});
    // The time of day is cut off, so a booking covers whole days.
    p.SetDateTime("date_begin", DateOf(date_begin));
    p.SetDateTime("date_end", DateOf(date_end));
    p.Add("hours", Variant(hours));
    const bool done = wtdb::InTransactionOrFalse(adc, [&] {
        wtdb::ExecOneOrMore(adc,
                            "insert into overtimes (overtimeaccount_nr, overtime_nr, date_begin, date_end, totalhours, "
                            "lastchange, date_created, creator_nr ) values(:account, :nr, :date_begin, :date_end, "
                            ":hours, :utcnow, :now, :hluser_nr)",
                            p);
        // The comment is set by a separate update that finds the row by its new key, so it has to
        // follow the insert. If it fails, the whole booking is given up instead of being stored
        // without its comment.
        if (!comment.empty() && !HLDBSetFieldValue("overtimes", "comment", "overtime_nr = :nr", comment, false, false,
                                                   true, wtdb::Params({{"nr", nr}}), &adc))
            throw wtdb::TRollback();
        // Adds to the stored total inside the database instead of summing all bookings again, as
        // the cancellation does.
        wtdb::ExecOneOrMore(adc,
                            "update overtimeaccounts set totalhours = totalhours + :hours, date_lastbooked = :now, "
                            "lastchange = :utcnow where overtimeaccount_nr = :account",
                            p);
        return true;
    });
    // The key was created before the transaction, so it is handed out only when the booking
    // exists.
    return done ? nr : std::string();
}

std::string WTInsertOvertimeBooking(THLADConnection& adc, const THLUserContext& acting,
                                    const std::string& overtimeaccount_nr, TDateTime date_begin, TDateTime date_end,
                                    double hours) {
    return WTInsertOvertimeBooking(adc, acting, overtimeaccount_nr, std::string(), date_begin, date_end, hours);
}

// Cancels the booking, removes the month-end closing that refers to it and recalculates the
// account, all in one transaction: when a later step fails, the booking stays uncancelled. The
// steps depend on their order, since the recalculation must already see the booking as cancelled.
bool WTCancelOvertimeBooking(THLADConnection& adc, const THLUserContext& acting, const std::string& overtime_nr) {
    if (HLCheckGuidEmpty(overtime_nr)) return false;
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    const THLDBParams key = wtdb::Params({{"nr", overtime_nr}});
    return wtdb::InTransactionOrFalse(adc, [&] {
        // The condition on storniert keeps the first cancellation's time and user from being
        // overwritten by a second call.
        wtdb::ExecOneOrMore(adc,
                            "update overtimes set storniert = :now, lastchange = :utcnow, storniertvon_nr = "
                            ":hluser_nr where overtime_nr = :nr and storniert is null",
                            key);
        const std::string request = HLDBOpenSQLFieldValue(
            &adc, "select monthtotalrequest_nr from monthtotalrequests where storniert is null and overtime_nr = :nr ",
            key, std::string(), std::string(), true);
        if (HLCheckGuidNotEmpty(request) && !WTDeleteMonthEndClosing(adc, acting, request)) throw wtdb::TRollback();
        // Has no condition on storniert, unlike the other reads: the booking was cancelled just
        // above and would no longer be found.
        const std::string account =
            HLDBOpenSQLFieldValue(&adc, "select overtimeaccount_nr from overtimes where overtime_nr = :nr ", key,
                                  std::string(), std::string(), true);
        // Cancelling 3 hours of an account with bookings of 5 and 3 leaves a total of 5. A booking
        // without an account skips this step and is still cancelled.
        if (!account.empty() && !RecalcOvertimeAccountTotal(adc, account)) throw wtdb::TRollback();
        return true;
    });
}

// Loads the daily totals not yet accounted, from date 0 up to yesterday, and lets the list add up
// their overtime; the current day is left out. A failed read and an empty list both give 0.
double WTGetOpenOvertimeHours(THLADConnection& adc, const std::string& user_nr) {
    TWTWorktimeTotals list;
    if (list.ReadFromDatabase(adc, user_nr, TDateTime(0), Date() - 1, {wtwtrfNotAccounted}) &&
        !list.Worktimetotals.empty())
        return list.overtimehours();
    return 0;
}

// Sums in the database, and only over daily totals that are linked to a month request without an
// accounting date; days without a request drop out through the join.
double WTGetOpenOvertimeHoursOfMonth(THLADConnection& adc, const std::string& user_nr, int year, int month) {
    if (HLCheckGuidEmpty(user_nr)) return 0;
    std::string sql = "select sum(wtt.overtimehours) from worktimetotals wtt, monthtotalrequests mtr where "
                      "wtt.monthtotalrequest_nr = mtr.monthtotalrequest_nr and wtt.storniert is null and wtt.user_nr "
                      "= :user_nr and mtr.date_accounted is null and wtt.fromtime < :date";
    THLDBParams p = wtdb::Params({{"user_nr", user_nr}});
    // A year or month out of range is no error: with month 0 or 13 the limit is left out and the
    // sum runs over all months.
    if (year > 0 && month > 0 && month <= 12) {
        sql = SQLAddWhere(sql, "(wtt.fromtime >= :first and wtt.tilltime < :next) and wtt.fromtime is not null and "
                               "wtt.tilltime is not null ");
        p.SetDateTime("first", EncodeDate(year, month, 1));
        // The end is the first day of the following month and is itself excluded. December needs
        // its own case, as month + 1 would be 13: for December 2024 the limits are 1 December 2024
        // and 1 January 2025.
        p.SetDateTime("next", month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1));
    }
    return HLDBOpenSQLFieldValue(&adc, sql, p, std::string(), 0.0f, true);
}

} // namespace hl
