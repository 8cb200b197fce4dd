// The month-total request workflow: looking up and creating a request, its states, confirmation, approval,
// rejection, taking them back, cancelling the open requests, the month-end check and the error gate.
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTDayTotals.h"
#include "worktime/WTFuncsDB.h"
#include "worktime/WTFuncsDateRules.h"
#include "worktime/WTWorktimeTotals.h"
#include "worktime/WTWorktimeTotalsInternal.h"

namespace hl {

namespace wtmtr {

// The keys must stay spelled like the placeholders in the SQL of this unit.
// MonthtotalRequestCreate extends the returned set with its own values, so a key added here would
// also reach its insert.
THLDBParams MonthParams(const std::string& user_nr, int year, int month) {
    THLDBParams p;
    p.Add("user_nr", Variant(user_nr));
    p.Add("year", Variant(static_cast<std::int64_t>(year)));
    p.Add("month", Variant(static_cast<std::int64_t>(month)));
    return p;
}

// Day 1 is only a filler, since the format shows month and year alone and the first exists in
// every month. The month has to be 1 to 12; WTIsMonthEndReached checks that range before it calls
// this.
std::string MonthText(int year, int month) {
    return FormatDateTime("mmmm yyyy", EncodeDate(year, month, 1));
}

std::string UserName(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr) {
    return HLGetUsername(acting, user_nr, false, false, true, &adc);
}

// Opens no user scope and no transaction of its own. Callers set up a TActingUserScope first,
// because the column fragments stamp :hluser_nr. Within a transaction they treat a result of 0 as
// a reason to roll back.
std::int64_t SetStateRows(THLADConnection& adc, const std::string& monthtotalrequest_nr, int state) {
    const std::string columns = WTMonthtotalRequestStateColumns(state);
    // An empty key is the normal result of a failed lookup or creation, so it ends here as 0 rows
    // instead of reaching the database. wtwtasUnknown does not count as an unknown state: it has
    // columns of its own, which reset the request.
    if (HLCheckGuidEmpty(monthtotalrequest_nr) || columns.empty()) return 0;
    THLDBParams p;
    p.Add("state", Variant(static_cast<std::int64_t>(state)));
    p.Add("nr", Variant(monthtotalrequest_nr));
    // Only the fixed fragment from WTMonthtotalRequestStateColumns is joined into the SQL text;
    // key and state travel as parameters. Cancelled requests are left out by the condition on
    // storniert, so their state can no longer change.
    return wtdb::ExecRows(adc,
                          "update monthtotalrequests set approvalstate = :state, lastchange = :utcnow, " + columns +
                              " where monthtotalrequest_nr = :nr and storniert is null",
                          p);
}

} // namespace wtmtr

using namespace wtmtr;

// Returns the assignments that belong to a state, without leading or trailing comma, because
// SetStateRows puts them between "lastchange = :utcnow, " and the where clause. An empty string
// marks a state without a case, which callers must not build into a statement.
std::string WTMonthtotalRequestStateColumns(int state) {
    switch (state) {
    case wtwtasUnknown:
        // Going back to the start state wipes all four pairs of user and date, so no trace of an
        // earlier confirmation, approval, accounting or rejection remains in these columns.
        return "accountedby_nr = null, date_accounted = null, confirmedbyuser_nr = null, date_confirmedbyuser = "
               "null, approvedbysupervisor_nr = null, date_approvedbysupervisor = null, rejectedby_nr = null, "
               "date_rejected = null";
    case wtwtasConfirmed:
        return "confirmedbyuser_nr = :hluser_nr, date_confirmedbyuser = :now";
    case wtwtasApproved:
        // An approval also clears the rejection pair, so that a request rejected earlier does not
        // show as rejected and approved at once. The confirmation pair stays as it was.
        return "approvedbysupervisor_nr = :hluser_nr, date_approvedbysupervisor = :now, rejectedby_nr = null, "
               "date_rejected = null";
    case wtwtasAccounted:
        return "accountedby_nr = :hluser_nr, date_accounted = :now";
    case wtwtasRejected:
        return "rejectedby_nr = :hluser_nr, date_rejected = :now";
    default:
        return std::string();
    }
}

// The stand-alone form of SetStateRows: it sets the acting user for the duration of the call and
// turns the rollback exception into a plain false. False therefore means either that no active
// request matched or that the database failed.
bool WTMonthtotalRequestSetState(THLADConnection& adc, const THLUserContext& acting,
                                 const std::string& monthtotalrequest_nr, int state) {
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    try {
        return SetStateRows(adc, monthtotalrequest_nr, state) > 0;
    } catch (const wtdb::TRollback&) {
        return false;
    }
}

// A month is complete from the first day of the following month on. March 2026 gives 1 April 2026
// as the limit, so 31 March still yields false and 1 April yields true. Years before 2000 and
// months outside 1 to 12 yield false without a message, even with showmessage set.
bool WTIsMonthEndReached(int year, int month, bool showmessage) {
    if (year < 2000 || month <= 0 || month > 12) return false;
    // December has to roll over into the next year: 12/2026 gives 1 January 2027, where month + 1
    // would ask for a month 13.
    const TDateTime nextMonth = month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1);
    if (Date() >= nextMonth) return true;
    if (showmessage)
        HLShowInfoMessage("Das Monatsende des abzuschließenden Monats " + MonthText(year, month) +
                              " ist noch nicht erreicht.",
                          "Monatsende noch nicht erreicht");
    return false;
}

// Open means neither accounted nor cancelled, over all users and months. A request that is
// confirmed or approved but not yet accounted still counts.
bool WTHasOpenMonthtotalRequests(THLADConnection& adc) {
    return HLDBOpenSqlCheckCount(
        &adc, "select count(*) as anzahl from monthtotalrequests where date_accounted is null and storniert is null",
        THLDBParams(), true);
}

// Works on the open requests of all users, not just those of the acting one. Accounted requests
// are not cancelled and keep their days and time stamps linked.
bool WTCancelOpenMonthtotalRequests(THLADConnection& adc, const THLUserContext& acting) {
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    const THLDBParams none;
    return wtdb::InTransactionOrFalse(adc, [&] {
        // This has to run before the two updates below: their subquery lists the requests that are
        // still active, so it is this cancellation that makes the linked days and time stamps fall
        // out of that list and lose their link.
        wtdb::ExecOneOrMore(adc,
                            "update monthtotalrequests set storniert = :now where date_accounted is null and "
                            "storniert is null",
                            none);
        wtdb::ExecRows(adc,
                       "update worktimetotals set monthtotalrequest_nr = :emptyguid, lastchange = :utcnow where "
                       "monthtotalrequest_nr not in (select monthtotalrequest_nr from monthtotalrequests where "
                       "storniert is null)",
                       none);
        wtdb::ExecRows(adc,
                       "update worktimestamps set monthtotalrequest_nr = :emptyguid, lastchange = :utcnow where "
                       "monthtotalrequest_nr not in (select monthtotalrequest_nr from monthtotalrequests where "
                       "storniert is null)",
                       none);
        return true;
    });
}

// Cancelled requests are passed over, so a month whose request was cancelled can get a new one.
// Callers test the result with HLCheckGuidEmpty to tell whether a request exists.
std::string TWTWorktimeTotals::MonthtotalRequestGet_Nr(THLADConnection& adc, const std::string& auser_nr, int ayear,
                                                       int amonth) {
    return HLDBOpenSQLFieldValue(&adc,
                                 "select monthtotalrequest_nr from monthtotalrequests where storniert is null and "
                                 "user_nr = :user_nr and {id year} = :year and {id month} = :month ",
                                 MonthParams(auser_nr, ayear, amonth), std::string(), std::string(), true);
}

// Creates at most one active request per user and month and returns its key. An empty string comes
// back for an empty user, a month outside 1 to 12, an active request that already exists, or a
// failed insert. An existing key is not handed back, so callers look it up with
// MonthtotalRequestGet_Nr first.
std::string TWTWorktimeTotals::MonthtotalRequestCreate(THLADConnection& adc, const THLUserContext& acting,
                                                       const std::string& auser_nr, int ayear, int amonth,
                                                       double actualhours, double targethours, double overtimehours,
                                                       double breakhours, double shortworkhours, double vacationhours,
                                                       double sickhours) {
    const std::string nr = CreateGUIDString();
    // The month is checked before anything is encoded from it, since both period dates below are
    // built from year and month.
    if (HLCheckGuidEmpty(auser_nr) || amonth < 1 || amonth > 12) return std::string();
    THLDBParams p = MonthParams(auser_nr, ayear, amonth);
    std::string existing;
    try {
        existing = HLDBOpenSQLFieldValueNE(&adc,
                                           "select monthtotalrequest_nr from monthtotalrequests where storniert is "
                                           "null and user_nr = :user_nr and {id year} = :year and {id month} = :month",
                                           p, std::string(), std::string());
    } catch (const std::exception&) {
        existing.clear();
    }
    if (!existing.empty()) return std::string();
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    // The set already holds user, year and month from the lookup above; only the values missing
    // for the insert are added.
    p.Add("nr", Variant(nr));
    p.SetDateTime("date_begin", EncodeDate(ayear, amonth, 1));
    // The period ends on the last day of the month itself, not on the first of the next: February
    // 2028 runs from the 1st to the 29th.
    p.SetDateTime("date_end", EncodeDate(ayear, amonth, CivilDaysInMonth(ayear, amonth)));
    // A new row starts without any confirmation. MonthtotalRequestConfirmTimesByUser moves it on
    // to wtwtasConfirmed in a second step of the same transaction.
    p.Add("approvalstate", Variant(std::int64_t{wtwtasUnknown}));
    // Each name serves as parameter name and must match a placeholder of the insert below.
    const std::pair<const char*, double> hours[] = {
        {"actualhours", actualhours}, {"targethours", targethours},       {"overtimehours", overtimehours},
        {"breakhours", breakhours},   {"shortworkhours", shortworkhours}, {"vacationhours", vacationhours},
        {"sickhours", sickhours}};
    for (const auto& [name, value] : hours) p.Add(name, Variant(value));
    if (!HLDBExecSql(&adc,
                     "insert into monthtotalrequests (monthtotalrequest_nr, user_nr, {id year},{id month}, "
                     "date_begin, date_end, approvalstate, actualhours, targethours, overtimehours, breakhours, "
                     "shortworkhours, vacationhours, sickhours, lastchange, date_created ) values(:nr, :user_nr, "
                     ":year, :month, :date_begin, :date_end, :approvalstate, :actualhours, :targethours, "
                     ":overtimehours, :breakhours, :shortworkhours, :vacationhours, :sickhours, :utcnow, :now)",
                     p, true))
        return std::string();
    return nr;
}

// Ties the loaded days and their time stamps to a request. It relies on a preceding
// ReadFromDatabase for the list and on the caller's transaction, so that state change and links
// take effect together.
void TWTWorktimeTotals::LinkDays(THLADConnection& adc, const std::string& monthtotalrequest_nr) {
    for (const auto& d : Worktimetotals) {
        const THLDBParams p = wtdb::Params({{"request", monthtotalrequest_nr}, {"nr", d->worktimetotal_nr}});
        // Only days without a request are taken, so a day that belongs to another request keeps
        // it. The time stamps follow only if the day itself was changed. Running this again for
        // the same request, as approval does after confirmation, therefore changes nothing for
        // days already linked.
        if (wtdb::ExecRows(adc,
                           "update worktimetotals set monthtotalrequest_nr = :request, lastchange = :utcnow where "
                           "monthtotalrequest_nr = :emptyguid and worktimetotal_nr = :nr and storniert is null",
                           p) > 0)
            wtdb::ExecRows(adc,
                           "update worktimestamps set monthtotalrequest_nr = :request, lastchange = :utcnow where "
                           "monthtotalrequest_nr = :emptyguid and worktimetotal_nr = :nr and storniert is null",
                           p);
    }
}

// The sums are those held by this object, so the month must have been read before. Confirmation
// passes false for blankforzero and approval passes true, so the two dialogs can show zero hours
// differently.
std::string TWTWorktimeTotals::SummaryLines(bool blankforzero) const {
    const auto line = [&](const char* label, double hours) {
        return std::string(label) + ": " + WTFormatHours(wtddmTime, true, blankforzero, hours, 4) + " Stunden";
    };
    return line("Soll", ftargethours) + "\r\n" + line("Ist", factualhours) + "\r\n" + line("+/-", fovertimehours);
}

// Decides whether a month with faulty days may be closed. Errors are counted over the totals held
// by this object, so it must run after ReadFromDatabase. Without errors it returns true and shows
// nothing.
bool TWTWorktimeTotals::MonthTotalRequestCheckIfNoErrors(THLADConnection& adc, const THLUserContext& acting,
                                                         const TSysConfiguration& sys, int ayear, int amonth) {
    const std::string period = "Zeitraum: " + MonthText(ayear, amonth);
    const int errors = ErrorCount();
    const std::string caption = "Fehler in den Tagessummen";
    const std::string count =
        "Es sind noch " + std::to_string(errors) + " Fehler in den abzuschließenden Tagessummen enthalten.";
    // With the setting off, errors are only a warning and the user's answer decides. With it on,
    // the single way past them is the right IgnoreDayTotalErrors together with the first button
    // below.
    if (!sys.WTAccountOnlyWhenNoErrors) {
        if (errors <= 0) return true;
        return HLShowQuestion(count + "\r\n\r\n" + period + "\r\n\r\nWollen Sie den Abschluss trotzdem durchführen?",
                              caption);
    }
    if (errors <= 0) return true;
    const std::string text = count + " Bitte beheben Sie diese vor dem Abschließen.\r\n\r\n" + period;
    if (!HLUserHasRightByRules(acting, hlrights::IgnoreDayTotalErrors)) {
        HLShowInfoMessage(text, caption);
        return false;
    }
    const int button = HLShowButtonsDialog(
        text, caption, "icoQuestion",
        {"Alle Fehler automatisch auf Ignorieren setzen", "Fehler von Hand beheben/ignorieren", "&Abbrechen"});
    // The result is the position in the button list: 0 is the automatic ignoring. Fixing by hand
    // and cancelling both end the closing here.
    if (button != 0) return false;
    const int ignored = IgnoreAllErrors(adc, acting);
    HLShowInfoMessage("Es wurden " + std::to_string(ignored) + " fehlerhafte Tagessummen ignoriert.", caption);
    return true;
}

// Checks and dialogs come first and the transaction last, so a refusal on the way leaves no
// request behind. The order matters: month end, holiday recalculation, reading, question, error
// gate, then writing.
bool TWTWorktimeTotals::MonthtotalRequestConfirmTimesByUser(THLADConnection& adc, const THLUserContext& acting,
                                                            const TSysConfiguration& sys, THLDialogOwner parentform,
                                                            const std::string& auser_nr, int ayear, int amonth,
                                                            bool ask) {
    if (!WTIsMonthEndReached(ayear, amonth, true)) return false;
    // Has to come before the read, so that the sums shown in the question and stored in a new
    // request include the recalculated holidays.
    RecalculateHolidayTotalsOfMonth(adc, acting, auser_nr, ayear, amonth);
    if (!ReadFromDatabase(adc, auser_nr, ayear, amonth, {wtwtrfNotConfirmed})) return false;
    // Approval calls this with ask = false, as its own question has already been answered by then.
    // The month-end check and the error gate still apply in that case.
    if (ask && !HLShowQuestionOnForm(
                   parentform,
                   "Hiermit bestätigen Sie die Gültigkeit und Vollständigkeit der von Ihnen erfassten "
                   "Zeiten.\r\nBestätigte Zeiten können nicht mehr geändert werden.\r\n\r\n" +
                       SummaryLines(false) + "\r\n\r\nWollen Sie die " + std::to_string(Worktimetotals.size()) +
                       " Tage für \"" + UserName(adc, acting, auser_nr) + "\" bestätigen?",
                   "Zeiten bestätigen - " + MonthText(ayear, amonth)))
        return false;
    if (!MonthTotalRequestCheckIfNoErrors(adc, acting, sys, ayear, amonth)) return false;
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    return wtdb::InTransactionOrFalse(adc, [&] {
        std::string request = MonthtotalRequestGet_Nr(adc, auser_nr, ayear, amonth);
        // An active request of the month is reused, for instance one whose confirmation was
        // revoked. Its stored hours are not rewritten; the current sums go only into a newly
        // created request.
        if (HLCheckGuidEmpty(request))
            request = MonthtotalRequestCreate(adc, acting, auser_nr, ayear, amonth, factualhours, ftargethours,
                                              fovertimehours, fbreakhours, fshortworkhours, fvacationhours, fsickhours);
        // Also catches a failed creation: the empty key makes SetStateRows return 0, and the
        // rollback keeps the days from being linked to nothing.
        if (SetStateRows(adc, request, wtwtasConfirmed) <= 0) throw wtdb::TRollback();
        LinkDays(adc, request);
        return true;
    });
}

// Approves the month's request and, if there is none yet, confirms it first when the acting user
// has the right for that. Without request and right, nothing is written and a hint tells the user
// that confirmation may have to come first.
bool TWTWorktimeTotals::MonthtotalRequestApproveTimesBySupervisor(THLADConnection& adc, const THLUserContext& acting,
                                                                  const TSysConfiguration& sys,
                                                                  THLDialogOwner parentform,
                                                                  const std::string& auser_nr, int ayear, int amonth,
                                                                  bool ask) {
    if (!WTIsMonthEndReached(ayear, amonth, true)) return false;
    if (!ReadFromDatabase(adc, auser_nr, ayear, amonth, {wtwtrfNotApproved})) return false;
    if (ask && !HLShowQuestionOnForm(parentform,
                                     "Zeiten für Mitarbeiter \"" + UserName(adc, acting, auser_nr) + "\" für " +
                                         MonthText(ayear, amonth) + " genehmigen?\r\n\r\n" + SummaryLines(true) +
                                         "\r\n\r\nWollen Sie die " + std::to_string(Worktimetotals.size()) +
                                         " Tage genehmigen?",
                                     "Zeiten genehmigen - " + MonthText(ayear, amonth)))
        return false;
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    // Carries this one case out of the lambda, so that its message appears after the transaction
    // has ended and is not shown for other failures.
    bool norequest = false;
    const bool done = wtdb::InTransactionOrFalse(adc, [&] {
        std::string request = MonthtotalRequestGet_Nr(adc, auser_nr, ayear, amonth);
        if (HLCheckGuidEmpty(request) && HLUserHasRightByRules(acting, hlrights::MonthEndConfirmOwnTimes)) {
            // Runs inside the transaction already begun here, so a failed confirmation also
            // abandons the approval. It calls ReadFromDatabase on this same object with
            // wtwtrfNotConfirmed, so LinkDays below works on the list as that call left it.
            if (!MonthtotalRequestConfirmTimesByUser(adc, acting, sys, parentform, auser_nr, ayear, amonth, false))
                throw wtdb::TRollback();
            // The confirmation returns only true or false, so the key of the request it used has
            // to be looked up again.
            request = MonthtotalRequestGet_Nr(adc, auser_nr, ayear, amonth);
        }
        if (HLCheckGuidEmpty(request)) {
            norequest = true;
            return false;
        }
        if (SetStateRows(adc, request, wtwtasApproved) <= 0) throw wtdb::TRollback();
        LinkDays(adc, request);
        return true;
    });
    if (norequest)
        HLShowInfoMessageOnForm(parentform,
                                "Es wurden keine Zeiten für den Zeitraum gefunden die genehmigt werden können. Ggf. "
                                "müssen diese erst bestätigt werden.",
                                "Zeiten noch nicht bestätigt", std::string(), "icoInfo");
    return done;
}

// Rejects an existing request and creates none: without one the key is empty, SetStateRows returns
// 0 and the whole step is rolled back. Days and time stamps keep their link to the rejected
// request.
bool TWTWorktimeTotals::MonthtotalRequestReject(THLADConnection& adc, const THLUserContext& acting,
                                                const std::string& auser_nr, int ayear, int amonth,
                                                const std::string& rejectioncomment) {
    if (!ReadFromDatabase(adc, auser_nr, ayear, amonth, {wtwtrfNotConfirmed})) return false;
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    return wtdb::InTransactionOrFalse(adc, [&] {
        const std::string request = MonthtotalRequestGet_Nr(adc, auser_nr, ayear, amonth);
        if (SetStateRows(adc, request, wtwtasRejected) <= 0) throw wtdb::TRollback();
        // The comment needs a statement of its own, because the columns for wtwtasRejected cover
        // only user and date. The shared transaction keeps state and comment together.
        wtdb::ExecOneOrMore(adc,
                            "update monthtotalrequests set rejectioncomment = :comment where monthtotalrequest_nr = "
                            ":nr and storniert is null",
                            wtdb::Params({{"comment", rejectioncomment}, {"nr", request}}));
        return true;
    });
}

// Takes the request back to wtwtasUnknown with a narrower column list than
// WTMonthtotalRequestStateColumns has for that state: only confirmation and rejection are cleared.
// The days stay linked, and a later confirmation finds the same request again.
bool TWTWorktimeTotals::MonthtotalRequestRevokeConfirmation(THLADConnection& adc, const THLUserContext& acting,
                                                            const std::string& monthtotalrequest_nr) {
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    THLDBParams p;
    p.Add("state", Variant(std::int64_t{wtwtasUnknown}));
    p.Add("nr", Variant(monthtotalrequest_nr));
    return wtdb::ExecChanged(adc,
                             "update monthtotalrequests set approvalstate = :state, confirmedbyuser_nr = :emptyguid, "
                             "date_confirmedbyuser = null, rejectedby_nr = null, date_rejected = null, lastchange = "
                             ":utcnow where monthtotalrequest_nr = :nr and storniert is null",
                             p);
}

// Goes back one step, to wtwtasConfirmed, and not to the start. The confirmation columns are left
// alone, so it stays visible who confirmed the month and when, and the request can be approved
// again without a new confirmation.
bool TWTWorktimeTotals::MonthtotalRequestRevokeApproval(THLADConnection& adc, const THLUserContext& acting,
                                                        const std::string& monthtotalrequest_nr) {
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    THLDBParams p;
    p.Add("state", Variant(std::int64_t{wtwtasConfirmed}));
    p.Add("nr", Variant(monthtotalrequest_nr));
    return wtdb::ExecChanged(adc,
                             "update monthtotalrequests set approvalstate = :state, approvedbysupervisor_nr = "
                             ":emptyguid, date_approvedbysupervisor = null, lastchange = :utcnow where "
                             "monthtotalrequest_nr = :nr and storniert is null",
                             p);
}

bool TWTWorktimeTotals::MonthtotalRequestDelete(const std::string& /*auser_nr*/, int /*ayear*/, int /*amonth*/) {
    return false;
}

} // namespace hl
