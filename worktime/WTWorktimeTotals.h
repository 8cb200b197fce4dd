#pragma once
// The daily totals of one user (or several) over a date range, read with the approval columns of their month-total
// request: every day classified (work day, vacation, sickness, holiday ...) with its absence hours and running sums;
// the period totals by day kind; the month-total request workflow (confirm, approve, reject, take back, cancel the
// open ones) with its error gate; accounting a month into the overtime account and undoing a closing.
//
// Design
// - A list is a plain object of the main thread. Every operation takes the connection, and the writing ones the
//   acting user (stamped through the ":hluser_nr" macro of the connection for the time of the operation) and the
//   system settings that shape the workflow.
// - An operation answers true only when it changed what it is meant to change: a state set on a request that does
//   not exist, or a confirmation taken back that is not there, answers false.
// - Every confirmation, approval, rejection, accounting and undo runs in one transaction of the connection: a
//   failure rolls back the request, its booking and the linked days together.
// - Questions and messages go through the interaction interface (core/qdHLDialogsExt.h).
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "worktime/WTFuncsWarnings.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLDBParams;
class THLUserContext;
class TSysConfiguration;
struct TWTEmployment;
struct TWTWorkmodelweek;
struct TWTHolidayCalendar;

// Selects days by the state of their month-total request.
enum TWTWorktimetotalReadFilter : std::uint8_t {
    wtwtrfNotConfirmed,
    wtwtrfNotApproved,
    wtwtrfNotAccounted,
    wtwtrfNotRejected,
    wtwtrfIsConfirmed,
    wtwtrfIsApproved,
    wtwtrfIsAccounted,
    wtwtrfIsRejected
};

// A set of read filters: member n is bit n; the empty set reads every day.
class TWTWorktimetotalReadFilters {
public:
    constexpr TWTWorktimetotalReadFilters() = default;
    constexpr TWTWorktimetotalReadFilters(std::initializer_list<TWTWorktimetotalReadFilter> members) {
        for (TWTWorktimetotalReadFilter m : members) Include(m);
    }
    static constexpr TWTWorktimetotalReadFilters FromBits(std::uint8_t bits) {
        TWTWorktimetotalReadFilters s;
        s.fBits = bits;
        return s;
    }
    constexpr void Include(TWTWorktimetotalReadFilter m) { fBits |= static_cast<std::uint8_t>(1u << m); }
    constexpr bool Contains(TWTWorktimetotalReadFilter m) const { return ((fBits >> m) & 1u) != 0; }
    constexpr std::uint8_t Bits() const { return fBits; }

private:
    std::uint8_t fBits = 0;
};

// One day.
struct TWTWorktimeTotal {
    std::string worktimetotal_nr;
    std::string user_nr;
    TDateTime itemdate = 0; // the date part of fromtime
    TDateTime fromtime = 0, tilltime = 0;
    double actualhours = 0, targethours = 0, overtimehours = 0, breakhours = 0, shortworkhours = 0;
    int timestampcount = 0;
    std::string absencetype_nr, workmodelweek_nr, comment, warningtags;
    std::string warningstext;
    TWTWarningTypes warnings;
    TDateTime date_ignore_errors = 0;
    std::string ignoredby_nr;
    bool hasmanualentries = false;
    bool hasnoemployment = false;
    double vacationhours = 0, sickhours = 0, specialvacationhours = 0, otherabsenceshours = 0, compensatedhours = 0,
           actualtotalhours = 0, surchargehours = 0, parentalleavehours = 0, motherprotectionhours = 0;
    bool IsWorkday = false, IsVacation = false, IsVacationHalfday = false, IsSpecialVacation = false, IsSickday = false,
         IsSickdayNoDoc = false, IsShortworkday = false, IsHoliday = false, IsHolidayHalfday = false,
         IsOtherabsence = false, IsCompensated = false, IsParentalleave = false, IsMotherProtection = false;
    std::string monthtotalrequest_nr, overtime_nr;
    int mtr_year = 0, mtr_month = 0; // left 0 by the read
    TDateTime mtr_date_confirmedbyuser = 0, mtr_date_approvedbysupervisor = 0, mtr_date_accounted = 0,
              mtr_date_rejected = 0;
    std::string mtr_confirmedbyuser_nr, mtr_approvedbysupervisor_nr, mtr_accountedby_nr, mtr_rejectedby_nr;
    // Left empty by the read.
    std::shared_ptr<const TWTWorkmodelweek> workmodelweek;
    std::shared_ptr<const TWTHolidayCalendar> holidaycalendar;
};

// The sums of one user over a month or a date range (see CalculateDateRangeTotal).
struct TWTMonthTotal {
    std::string user_nr;
    TDateTime date_start = 0, date_end = 0;
    int year = 0, month = 0;
    double actualhours = 0, targethours = 0, overtimehours = 0, shortworkhours = 0, sickhours = 0, vacationhours = 0,
           specialvacationhours = 0, otherabsenceshours = 0, holydayhours = 0, actualtotalhours = 0,
           compensatedhours = 0, overtimehoursadded = 0, surchargehours = 0, parentalleavehours = 0,
           motherprotectionhours = 0; // holydayhours and overtimehoursadded are never filled
};

// The day-kind flags and absence hours of a day from its absence type, its employment's week model and calendar
// (a day without employment: none of them). Fills the Is* flags, hasnoemployment, the absence hours,
// actualtotalhours and adjusts actualhours for a half-day vacation. Pure.
void WTClassifyWorktimeTotal(TWTWorktimeTotal& day, const TWTEmployment* employment);

// The SELECT of a read (before the user condition): the exact statement with ":date_start" and ":date_end" bound
// (the day after the end day) and the filter conditions in their fixed order.
std::string WTWorktimetotalsReadSQL(TWTWorktimetotalReadFilters readfilter);
// The SQL text of a read of the users (semicolon-separated; parts that are no valid GUID are skipped, none left:
// all users), their values added to params as ":user0", ":user1" ...
std::string WTWorktimetotalsReadUserSQL(const std::string& sql, const std::string& user_nr, THLDBParams& params);

class TWTWorktimeTotals {
public:
    TWTWorktimeTotals() = default;
    explicit TWTWorktimeTotals(std::string auser_nr) : user_nr(std::move(auser_nr)) {}

    // --- reading ---------------------------------------------------------------------------------------------
    // False and nothing changed when a date is neither 0 nor on or after 1 January 2000. Otherwise replaces the
    // days, the range and the sums; the read of a query error is raised (the list is then empty).
    bool ReadFromDatabase(THLADConnection& adc, const std::string& auser_nr, TDateTime adate_start, TDateTime adate_end,
                          TWTWorktimetotalReadFilters readfilter);
    bool ReadFromDatabase(THLADConnection& adc, const std::string& auser_nr, int ayear,
                          TWTWorktimetotalReadFilters readfilter);
    bool ReadFromDatabase(THLADConnection& adc, const std::string& auser_nr, int ayear, int amonth,
                          TWTWorktimetotalReadFilters readfilter);
    TWTWorktimeTotal* FindByDate(const std::string& auser_nr, TDateTime itemdate) const;
    TWTWorktimeTotal* FindByNr(const std::string& worktimetotal_nr) const;
    // Days with an error not ignored; days with at least one warning.
    int ErrorCount() const;
    int WarningCount() const;
    // Marks the errors of the read days that are not ignored yet as ignored; the number of days marked. The days in
    // the list keep their values until the next read.
    int IgnoreAllErrors(THLADConnection& adc, const THLUserContext& acting);

    // --- period totals ---------------------------------------------------------------------------------------
    // From the listed days only (no database): every day of the range for each user of auser_nr (semicolons),
    // without days of no employment or of a week model the cache does not know. Always true. A null monthtotal
    // computes into a temporary one.
    bool CalculateDateRangeTotal(TWTMonthTotal* monthtotal, const std::string& auser_nr, TDateTime adate_start,
                                 TDateTime adate_end) const;
    bool CalculateMonthTotal(TWTMonthTotal* monthtotal, const std::string& auser_nr, int ayear, int amonth) const;
    // Replaces MonthTotals by the twelve months of the year; true when one was appended.
    bool CalculateYearTotal(const std::string& auser_nr, int ayear);
    // There is no year-end closing: false.
    bool YearEndClosingCalculate(const std::string& auser_nr, int ayear);

    // --- month-total requests --------------------------------------------------------------------------------
    std::string MonthtotalRequestGet_Nr(THLADConnection& adc, const std::string& auser_nr, int ayear, int amonth);
    // The new request's key; empty for an empty user, when the user has an active request of the month already or
    // when the insert failed.
    std::string MonthtotalRequestCreate(THLADConnection& adc, const THLUserContext& acting, const std::string& auser_nr,
                                        int ayear, int amonth, double actualhours, double targethours,
                                        double overtimehours, double breakhours, double shortworkhours,
                                        double vacationhours, double sickhours);
    bool MonthtotalRequestConfirmTimesByUser(THLADConnection& adc, const THLUserContext& acting,
                                             const TSysConfiguration& sys, THLDialogOwner parentform,
                                             const std::string& auser_nr, int ayear, int amonth, bool ask);
    bool MonthtotalRequestApproveTimesBySupervisor(THLADConnection& adc, const THLUserContext& acting,
                                                   const TSysConfiguration& sys, THLDialogOwner parentform,
                                                   const std::string& auser_nr, int ayear, int amonth, bool ask);
    bool MonthtotalRequestReject(THLADConnection& adc, const THLUserContext& acting, const std::string& auser_nr,
                                 int ayear, int amonth, const std::string& rejectioncomment);
    bool MonthtotalRequestRevokeConfirmation(THLADConnection& adc, const THLUserContext& acting,
                                             const std::string& monthtotalrequest_nr);
    bool MonthtotalRequestRevokeApproval(THLADConnection& adc, const THLUserContext& acting,
                                         const std::string& monthtotalrequest_nr);
    // Undoing a closed month is MonthEndClosingDelete: false.
    bool MonthtotalRequestDelete(const std::string& auser_nr, int ayear, int amonth);
    // The error gate over the days in the list.
    bool MonthTotalRequestCheckIfNoErrors(THLADConnection& adc, const THLUserContext& acting,
                                          const TSysConfiguration& sys, int ayear, int amonth);

    // --- accounting ------------------------------------------------------------------------------------------
    // Accounts the user's month; aborted stays true unless the month total was computed. Answers false when it
    // stops before that, and also when the user has no overtime account or no employment with a week model at the
    // month (then nothing is booked or marked, and a message says why).
    bool MonthtotalRequestAccountTimes(THLADConnection& adc, const THLUserContext& acting, const TSysConfiguration& sys,
                                       THLDialogOwner parentform, const std::string& auser_nr, int ayear, int amonth,
                                       bool& aborted, bool ask);
    bool MonthtotalRequestAccountTimes(THLADConnection& adc, const THLUserContext& acting, const TSysConfiguration& sys,
                                       THLDialogOwner parentform, const std::string& auser_nr, int ayear, int amonth,
                                       bool ask);
    // Cancels the request, frees its days and stamps and cancels its booking; false for an empty key or when the
    // request is not there.
    bool MonthEndClosingDelete(THLADConnection& adc, const THLUserContext& acting,
                               const std::string& monthtotalrequest_nr);

    // --- the sums and the range of the last read ---------------------------------------------------------------
    double targethours() const { return ftargethours; }
    double actualhours() const { return factualhours; }
    double overtimehours() const { return fovertimehours; }
    double shortworkhours() const { return fshortworkhours; }
    double vacationhours() const { return fvacationhours; }
    double sickhours() const { return fsickhours; }
    double breakhours() const { return fbreakhours; }
    double surchargehours() const { return fsurchargehours; }
    TDateTime Mindate() const { return FMindate; }
    TDateTime Maxdate() const { return FMaxdate; }

    std::vector<std::unique_ptr<TWTWorktimeTotal>> Worktimetotals;
    std::vector<std::unique_ptr<TWTMonthTotal>> MonthTotals;
    std::string user_nr;
    TDateTime date_start = 0, date_end = 0;

private:
    // Links the list's unlinked days and their stamps to the request (no-ops for days linked already).
    void LinkDays(THLADConnection& adc, const std::string& monthtotalrequest_nr);
    // The three summary lines of the questions.
    std::string SummaryLines(bool blankforzero) const;

    TDateTime FMindate = 0, FMaxdate = 0;
    double fovertimehours = 0, factualhours = 0, ftargethours = 0, fvacationhours = 0, fsickhours = 0,
           fshortworkhours = 0, fbreakhours = 0, fsurchargehours = 0;
};

// --- routines ----------------------------------------------------------------------------------------------------
// The column part of each state in the state change; empty for a value above 4.
std::string WTMonthtotalRequestStateColumns(int state);
// Sets the state of an active request; false for an empty key, an unknown state, a failed statement or no row.
bool WTMonthtotalRequestSetState(THLADConnection& adc, const THLUserContext& acting,
                                 const std::string& monthtotalrequest_nr, int state);
// True when the month's last moment lies before today; otherwise false, with the information message when asked.
bool WTIsMonthEndReached(int year, int month, bool showmessage);
bool WTHasOpenMonthtotalRequests(THLADConnection& adc);
// Cancels every request that is not accounted and unlinks its days and stamps, in one transaction.
bool WTCancelOpenMonthtotalRequests(THLADConnection& adc, const THLUserContext& acting);
// Whether the user has live days in the month (month 0: the year) that are not accounted.
bool WTHasUnaccountedDays(THLADConnection& adc, const std::string& user_nr, int year, int month);
// The buttons of the period dialog for the bits of choices (1 current, 2 previous month, 4 current year, 8 previous
// year, 16 everything), "&Abbrechen" last, and the year and month each of them runs.
struct TWTMonthEndClosingChoice {
    std::string Caption;
    int Year = 0, Month = 0;
};
std::vector<TWTMonthEndClosingChoice> WTMonthEndClosingChoices(int choices);
bool WTMonthEndClosingDialog(THLADConnection& adc, const THLUserContext& acting, const TSysConfiguration& sys,
                             THLDialogOwner parentform, const std::string& user_nr, int choices);
// Accounts every closable month of the range (year 0: the previous and the current year; month 0: every month).
bool WTMonthEndClosingRun(THLADConnection& adc, const THLUserContext& acting, const TSysConfiguration& sys,
                          THLDialogOwner parentform, const std::string& user_nr, int year, int month);
bool WTDeleteMonthEndClosing(THLADConnection& adc, const THLUserContext& acting,
                             const std::string& monthtotalrequest_nr);

} // namespace hl
