// Accounting a month (the month-end closing) into the overtime account, the period dialog and the batch run over
// months, the test for unaccounted days, and undoing a closing.
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTDayTotals.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDB.h"
#include "worktime/WTFuncsDateRules.h"
#include "worktime/WTOvertimeAccounts.h"
#include "worktime/WTWorktimeTotals.h"
#include "worktime/WTWorktimeTotalsInternal.h"

namespace hl {

using namespace wtmtr;

namespace {

// Both messages shown after the rollback share this caption, whether the account or the employment
// was lacking.
const char* const kClosingCaption = "Monatsabschluss nicht möglich";

// Days already accounted are never read again, which keeps a month from being booked twice.
// Confirmation and approval are demanded only while the workflow is on and the closing mode is not
// wtmecmAuto; otherwise unconfirmed days are closed too. With both settings on, a day must be not
// accounted, confirmed and approved at once.
TWTWorktimetotalReadFilters AccountingFilter(const TSysConfiguration& sys) {
    TWTWorktimetotalReadFilters filter{wtwtrfNotAccounted};
    if (sys.WTUseApprovementWorkflow && sys.WTMonthEndClosingMode != wtmecmAuto) {
        if (sys.WTUserHasToConfirmTimes) filter.Include(wtwtrfIsConfirmed);
        if (sys.WTSupervisorHasToApproveTimes) filter.Include(wtwtrfIsApproved);
    }
    return filter;
}

// Why a month could not be booked, shown after the rollback.
enum class TStop { None, NoAccount, NoEmployment };

} // namespace

// Runs in two halves. Up to the error gate nothing is booked and aborted stays true, so a false
// means that the month was not attempted. After it, one transaction finds or creates the account,
// books the hours, finds or creates the request, marks it accounted and links the days; a false
// then means that this transaction was undone. The list's days and sums are replaced by the read
// and feed the question, the gate and the total.
bool TWTWorktimeTotals::MonthtotalRequestAccountTimes(THLADConnection& adc, const THLUserContext& acting,
                                                      const TSysConfiguration& sys, THLDialogOwner parentform,
                                                      const std::string& auser_nr, int ayear, int amonth, bool& aborted,
                                                      bool ask) {
    aborted = true;
    if (!WTIsMonthEndReached(ayear, amonth, true)) return false;
    // Has to come before the read, so that the list and its sums already hold the recalculated
    // holiday days. It stands outside the transaction below, so declining the question does not
    // take it back.
    RecalculateHolidayTotalsOfMonth(adc, acting, auser_nr, ayear, amonth);
    // A month without matching days stops here with aborted still true and without a message.
    if (!ReadFromDatabase(adc, auser_nr, ayear, amonth, AccountingFilter(sys)) || Worktimetotals.empty()) return false;
    const std::string month = MonthText(ayear, amonth);
    if (ask) {
        const std::string days = std::to_string(Worktimetotals.size());
        // Zero or negative overtime gets the short question, as there is nothing to credit. The
        // hours named are the sum of the read, before the deductions of the overtime rule further
        // down.
        const std::string question = fovertimehours <= 0
                                         ? "Wollen Sie die " + days + " Tage jetzt abschließen?"
                                         : "Wollen Sie die " + days + " Tage jetzt abschließen und die " +
                                               WTFormatHours(wtddmTime, true, false, fovertimehours, 4) +
                                               " Stunden dem Überstundenkonto gutschreiben?";
        if (!HLShowQuestionOnForm(parentform,
                                  "Monatsabschluss für \"" + UserName(adc, acting, auser_nr) + "\" für " + month +
                                      " berechnen?\r\n\r\n" + SummaryLines(false) + "\r\n\r\n" + question,
                                  "Monatsabschluss durchführen - " + month))
            return false;
    }
    // Checks the days in the list, so it depends on the read above having loaded this very month.
    if (!MonthTotalRequestCheckIfNoErrors(adc, acting, sys, ayear, amonth)) return false;
    // From here a failure counts as a booking failure of this month alone, and
    // WTMonthEndClosingRun goes on with the next month instead of breaking off.
    aborted = false;
    TWTMonthTotal total;
    CalculateMonthTotal(&total, auser_nr, ayear, amonth);

    const TDateTime first = EncodeDate(ayear, amonth, 1);
    // The last day at midnight, for example 29 February for February 2024. Both dates bound the
    // booking and serve as the two days on which an employment is looked up.
    const TDateTime last = EncodeDate(ayear, amonth, CivilDaysInMonth(ayear, amonth));
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    // Lives outside the lambda so that the reason survives the rollback. The messages wait until
    // the transaction has ended, so no dialog holds it open.
    TStop stop = TStop::None;
    const bool done = wtdb::InTransactionOrFalse(adc, [&] {
        std::string account = WTGetOvertimeAccountNr(adc, auser_nr, wtotOvertime);
        // Created inside the transaction: an account made here disappears again when a later step
        // rolls back.
        if (account.empty()) account = WTCreateOvertimeAccount(adc, auser_nr, wtotOvertime);
        if (account.empty()) {
            stop = TStop::NoAccount;
            throw wtdb::TRollback();
        }
        double hours = total.overtimehours;
        auto employment = WTFindEmploymentByUserNr(adc, auser_nr, first);
        // The second lookup catches someone who joined during the month: with a start on the 10th,
        // the first day finds no employment but the last day does. When the first day finds one,
        // its week model decides for the whole month.
        if (!employment) employment = WTFindEmploymentByUserNr(adc, auser_nr, last);
        if (!employment || !employment->workmodelweek) {
            stop = TStop::NoEmployment;
            throw wtdb::TRollback();
        }
        std::string comment;
        // Without an overtime rule the hours are booked as they are. The deduction comes before
        // the cap: 25 hours with 10 compensated leave 15, and a monthly cut at 12 then books 12
        // with a comment naming 15.00, 12.00 and 3.00. Swapping the steps would give 2 hours.
        if (const auto& rule = employment->workmodelweek->overtimerule) {
            const double compensated = static_cast<double>(rule->compensatedhoursmonth);
            const double cut = static_cast<double>(rule->cuthours);
            // Stops at zero, so 8 hours with 10 compensated become 0 and not -2. Negative hours
            // skip both the deduction and the cap and reach the account in full.
            if (compensated > 0 && hours > 0) hours = std::max(0.0, hours - compensated);
            if (cut > 0 && hours > 0 && rule->cuthoursmode == wtcmMonthly && hours > cut) {
                comment = Format("Die tatsächlichen Überstunden von %.2f wurden bei %.2f um %.2f gekappt.", hours, cut,
                                 hours - cut);
                hours = cut;
            }
        }
        std::string booking;
        // A month that comes out at exactly 0 gets no booking but is still closed; a negative one
        // is booked and lowers the account.
        if (hours != 0) {
            booking = WTInsertOvertimeBooking(adc, acting, account, comment, first, last, hours);
            if (booking.empty()) throw wtdb::TRollback();
        }
        // In a workflow the request usually exists from the confirmation. Only a request created
        // here takes the hours after deduction and cap, next to the unreduced sums of the read.
        std::string request = MonthtotalRequestGet_Nr(adc, auser_nr, ayear, amonth);
        if (HLCheckGuidEmpty(request))
            request = MonthtotalRequestCreate(adc, acting, auser_nr, ayear, amonth, factualhours, ftargethours, hours,
                                              fbreakhours, fshortworkhours, fvacationhours, fsickhours);
        if (HLCheckGuidEmpty(request)) throw wtdb::TRollback();
        if (!booking.empty())
            wtdb::ExecOneOrMore(adc,
                                "update monthtotalrequests set overtime_nr = :overtime_nr, lastchange = :utcnow where "
                                "monthtotalrequest_nr = :nr and storniert is null",
                                wtdb::Params({{"overtime_nr", booking}, {"nr", request}}));
        // No row changed means that the request is not active any more; the booking made above
        // must then go as well.
        if (SetStateRows(adc, request, wtwtasAccounted) <= 0) throw wtdb::TRollback();
        LinkDays(adc, request);
        return true;
    });
    if (stop == TStop::NoAccount)
        HLShowInfoMessageOnForm(parentform,
                                "Für den Mitarbeiter \"" + UserName(adc, acting, auser_nr) +
                                    "\" konnte kein Überstundenkonto angelegt werden. Der Monat " + month +
                                    " wurde nicht abgeschlossen.",
                                kClosingCaption);
    else if (stop == TStop::NoEmployment)
        HLShowInfoMessageOnForm(parentform,
                                "Der Mitarbeiter \"" + UserName(adc, acting, auser_nr) + "\" hat im Monat " + month +
                                    " keine Beschäftigung mit einem Arbeitsmodell. Der Monat wurde nicht "
                                    "abgeschlossen.",
                                kClosingCaption);
    return done;
}

bool TWTWorktimeTotals::MonthtotalRequestAccountTimes(THLADConnection& adc, const THLUserContext& acting,
                                                      const TSysConfiguration& sys, THLDialogOwner parentform,
                                                      const std::string& auser_nr, int ayear, int amonth, bool ask) {
    // Drops the distinction: a caller of this overload cannot tell a month that was not attempted
    // from one that was rolled back.
    bool aborted = false;
    return MonthtotalRequestAccountTimes(adc, acting, sys, parentform, auser_nr, ayear, amonth, aborted, ask);
}

// Undoes a closing from the request's key alone, without the days in the list. The request is
// cancelled, its days and stamps are freed for a new closing, and the account is summed again
// without the booking.
bool TWTWorktimeTotals::MonthEndClosingDelete(THLADConnection& adc, const THLUserContext& acting,
                                              const std::string& monthtotalrequest_nr) {
    if (HLCheckGuidEmpty(monthtotalrequest_nr)) return false;
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    const THLDBParams key = wtdb::Params({{"nr", monthtotalrequest_nr}});
    return wtdb::InTransactionOrFalse(adc, [&] {
        // Has to be read before the request is cancelled, as the query sees live requests only and
        // would find no booking afterwards.
        const std::string booking = HLDBOpenSQLFieldValue(
            &adc, "select overtime_nr from monthtotalrequests where storniert is null and monthtotalrequest_nr = :nr ",
            key, std::string(), std::string(), true);
        // The one update that must hit a row: a missing or already cancelled request ends the undo
        // here with false. The updates of days, stamps and booking may hit none.
        wtdb::ExecOneOrMore(adc,
                            "update monthtotalrequests set storniert = :now where monthtotalrequest_nr = :nr and "
                            "storniert is null",
                            key);
        wtdb::ExecRows(adc,
                       "update worktimetotals set monthtotalrequest_nr = :emptyguid, overtime_nr = null where "
                       "monthtotalrequest_nr = :nr and storniert is null",
                       key);
        wtdb::ExecRows(adc,
                       "update worktimestamps set monthtotalrequest_nr = :emptyguid, overtime_nr = null where "
                       "monthtotalrequest_nr = :nr and storniert is null",
                       key);
        // A month closed with 0 hours has no booking, so no account needs a new total.
        if (HLCheckGuidNotEmpty(booking)) {
            const THLDBParams b = wtdb::Params({{"nr", booking}});
            // Read before the booking is cancelled, for the same reason as above. If the booking
            // was cancelled beforehand, the account stays empty and the recalculation is skipped.
            const std::string account = HLDBOpenSQLFieldValue(
                &adc, "select overtimeaccount_nr from overtimes where storniert is null and overtime_nr = :nr ", b,
                std::string(), std::string(), true);
            // A booking cancelled already (the undo started from cancelling it) is no failure.
            wtdb::ExecRows(adc, "update overtimes set storniert = :now where overtime_nr = :nr and storniert is null",
                           b);
            // Runs after the cancellation so that the total no longer contains the booking. If it
            // fails, the freed days and the cancelled request are restored too.
            if (!account.empty() && !RecalcOvertimeAccountTotal(adc, account)) throw wtdb::TRollback();
        }
        return true;
    });
}

bool WTDeleteMonthEndClosing(THLADConnection& adc, const THLUserContext& acting,
                             const std::string& monthtotalrequest_nr) {
    TWTWorktimeTotals list;
    return list.MonthEndClosingDelete(adc, acting, monthtotalrequest_nr);
}

bool WTHasUnaccountedDays(THLADConnection& adc, const std::string& user_nr, int year, int month) {
    if (year < 2000 || month < 0 || month > 12) return false;
    const TDateTime first = EncodeDate(year, month == 0 ? 1 : month, 1);
    // The range is half open: December 2024 runs from 1 December 2024 to before 1 January 2025. A
    // day starting at 22:00 on the 31st is thus still included, which a comparison with the last
    // day at midnight would miss.
    const TDateTime next = month == 0 || month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1);
    THLDBParams p;
    p.Add("user_nr", Variant(user_nr));
    p.SetDateTime("first", first);
    p.SetDateTime("next", next);
    // A day counts through the request it is linked to: a request row must carry its key and have
    // no accounting date.
    return HLDBOpenSqlCheckCount(&adc,
                                 "SELECT count(*) FROM worktimetotals wtt, monthtotalrequests mtr WHERE wtt.storniert "
                                 "is null and wtt.user_nr = :user_nr  and wtt.fromtime >= :first and wtt.fromtime < "
                                 ":next  and mtr.monthtotalrequest_nr = wtt.monthtotalrequest_nr  and "
                                 "mtr.date_accounted is null",
                                 p, true);
}

// The running month cannot be closed, so "Aktuell" means the month before today and "Vormonat" the
// one before that. On 15 March 2024 the captions name February 2024, January 2024, 2024 and 2023;
// choices 5 offers the first and the third of them.
std::vector<TWTMonthEndClosingChoice> WTMonthEndClosingChoices(int choices) {
    const TDateTime today = Date();
    const TDateTime oneBack = SubtractMonths(1, today), twoBack = SubtractMonths(2, today),
                    yearBack = SubtractMonths(12, today);
    const int year = YearOfDate(today);
    std::vector<TWTMonthEndClosingChoice> list;
    const auto add = [&](int bit, std::string caption, int y, int m) {
        if (choices & bit) list.push_back({std::move(caption), y, m});
    };
    add(1, "Aktuell (" + FormatDateTime("mmmm yyyy", oneBack) + ")", YearOfDate(oneBack), MonthOfDate(oneBack));
    add(2, "Vormonat (" + FormatDateTime("mmmm yyyy", twoBack) + ")", YearOfDate(twoBack), MonthOfDate(twoBack));
    add(4, "Aktuelles Jahr (" + FormatDateTime("yyyy", today) + ")", year, 0);
    add(8, "Vorjahr (" + FormatDateTime("yyyy", yearBack) + ")", year - 1, 0);
    // Year 0 makes WTMonthEndClosingRun take the previous and the current year, not the whole
    // past.
    add(16, "Alles", 0, 0);
    return list;
}

bool WTMonthEndClosingDialog(THLADConnection& adc, const THLUserContext& acting, const TSysConfiguration& sys,
                             THLDialogOwner parentform, const std::string& user_nr, int choices) {
    const std::vector<TWTMonthEndClosingChoice> list = WTMonthEndClosingChoices(choices);
    std::vector<std::string> buttons;
    for (const TWTMonthEndClosingChoice& c : list) buttons.push_back(c.Caption);
    buttons.push_back("&Abbrechen");
    const int pressed = HLShowButtonsDialogIcon("Wählen Sie den Zeitraum den Sie abschließen möchten.",
                                                "Monat abschließen", THLTaskDialogIcon::Question, buttons, 0,
                                                std::string(), 0, false, std::string(), nullptr, parentform);
    // Buttons and list share their order, so the index fits both. "&Abbrechen" sits at list.size()
    // and falls out here together with a negative result.
    if (pressed < 0 || pressed >= static_cast<int>(list.size())) return false;
    const TWTMonthEndClosingChoice& c = list[static_cast<std::size_t>(pressed)];
    return WTMonthEndClosingRun(adc, acting, sys, parentform, user_nr, c.Year, c.Month);
}

// Closes month by month, oldest first, each in its own transaction, so months closed earlier stay
// closed when a later one fails. True needs at least one accounted month and a successful
// recalculation at the end.
bool WTMonthEndClosingRun(THLADConnection& adc, const THLUserContext& acting, const TSysConfiguration& sys,
                          THLDialogOwner parentform, const std::string& user_nr, int year, int month) {
    const TDateTime today = Date();
    const TDateTime latestStart = SubtractMonths(1, today);
    std::vector<int> years;
    if (year > 0)
        years.push_back(year);
    else
        years = {YearOfDate(today) - 1, YearOfDate(today)};
    // Only a single chosen month asks the question and reports that no open times were found; a
    // run over several months does neither.
    const bool single = year > 0 && month > 0;
    TWTWorktimeTotals list;
    bool accounted = false;
    for (const int y : years) {
        for (int m = month > 0 ? month : 1; m <= (month > 0 ? month : 12); ++m) {
            // Skips the running and future months before WTIsMonthEndReached could show its
            // message for each of them. On 15 March the limit is 15 February: 1 February passes, 1
            // March does not.
            if (EncodeDate(y, m, 1) > latestStart) continue;
            if (!WTIsMonthEndReached(y, m, true)) continue;
            if (WTHasUnaccountedDays(adc, user_nr, y, m)) {
                bool aborted = false;
                const bool done =
                    list.MonthtotalRequestAccountTimes(adc, acting, sys, parentform, user_nr, y, m, aborted, single);
                // Leaves the loop over the months only; with two years in the range, the next year
                // is still run.
                if (aborted) break;
                // A month rolled back for want of an account or employment does not end the run,
                // nor does it erase an earlier success.
                accounted = accounted || done;
            } else if (single) {
                HLShowInfoMessageOnForm(parentform,
                                        "Es konnten keine noch nicht abgeschlossenen Zeiten für den Monat " +
                                            MonthText(y, m) + " gefunden werden.",
                                        "Keine Zeiten vorhanden", "{B807AAB1-9BA5-42B8-9540-13B8424A4822}", "icoInfo");
            }
        }
    }
    if (!accounted) return false;
    // One recalculation covers all months of the run. The account exists by now, as an accounted
    // month has found or created it.
    return RecalcOvertimeAccountTotal(adc, WTGetOvertimeAccountNr(adc, user_nr, wtotOvertime));
}

} // namespace hl
