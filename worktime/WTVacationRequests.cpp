// Vacation requests: states, the list of open requests and the transitions.
#include "worktime/WTVacationRequests.h"

#include "core/HLFuncsPassword.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsTaskHistory.h"
#include "model/HLItemChanged.h"
#include "worktime/WTAbsences.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTDayTotals.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDB.h"
#include "worktime/WTFuncsUserLookups.h"
#include "worktime/WTVacationAccounts.h"
#include "worktime/WTWorktimestampEdits.h"

#include <mutex>
#include <optional>

namespace hl {

namespace {

// The position in kStates is the number of the state, so an entry may not be moved or dropped
// without changing the stored meaning: state 2 gives "Abgelehnt" and picture 290.
struct TStateText {
    const char* Name;
    int ImageIndex;
};
// The pictures by their meaning in the button table: a rejected request the rejection, one to be talked over the
// question (numbers 263 and 264 there are "Wird verwendet" and "Nicht verwendet").
constexpr TStateText kStates[] = {{"Beantragt", 265}, {"Genehmigt", 261},
                                  {"Abgelehnt", 290}, {"Rücksprache erforderlich", 36},
                                  {"Storniert", 1},   {"Geprüft", 262}};

// Guards the pointer gNotifier only, not the notices that run through it.
std::mutex gNotifierLock;
std::shared_ptr<TWTVacationRequestNotifier> gNotifier;

// Hands out a copy of the pointer, taken under the lock. The caller's copy keeps the notifier
// alive while its notices run, even if another one is installed meanwhile, and the lock is already
// free by then.
std::shared_ptr<TWTVacationRequestNotifier> Notifier() {
    std::lock_guard guard(gNotifierLock);
    return gNotifier;
}

// Copies the current row, so the query must stand on one. The fields marked "not read" in the
// struct keep their defaults, and checkedby_nr and date_checked, which a check writes, have no
// field at all.
TWTVacationRequest RequestOf(THLADQuery& q) {
    using namespace wtdb;
    TWTVacationRequest r;
    r.vacationrequest_nr = TextOf(q, "vacationrequest_nr");
    // The number is taken over without a range check; the two text and picture lookups cope with
    // values outside 0 to 5.
    r.approvementstate = static_cast<TWTVacationRequestApprovementstate>(IntegerOf(q, "approvementstate"));
    r.user_nr = TextOf(q, "user_nr");
    r.department_nr = TextOf(q, "department_nr");
    r.supervisor_nr = TextOf(q, "supervisor_nr");
    r.supervisor2_nr = TextOf(q, "supervisor2_nr");
    r.substitute_nr = TextOf(q, "substitute_nr");
    r.absencetype_nr = TextOf(q, "absencetype_nr");
    r.comment = TextOf(q, "comment");
    r.date_begin = DateTimeOf(q, "date_begin");
    r.date_end = DateTimeOf(q, "date_end");
    r.daystotal = static_cast<float>(FloatOf(q, "daystotal"));
    r.daysneeded = static_cast<float>(FloatOf(q, "daysneeded"));
    r.halfday_begin = FlagOf(q, "halfday_begin");
    r.approvedby_nr = TextOf(q, "approvedby_nr");
    r.date_approved = DateTimeOf(q, "date_approved");
    r.rejectedby_nr = TextOf(q, "rejectedby_nr");
    r.date_rejected = DateTimeOf(q, "date_rejected");
    r.rejectedcomment = TextOf(q, "rejectedcomment");
    r.date_created = DateTimeOf(q, "date_created");
    r.creator_nr = TextOf(q, "creator_nr");
    r.lastchange = DateTimeOf(q, "lastchange");
    r.lastchangeby_nr = TextOf(q, "lastchangeby_nr");
    return r;
}

// The state update of a transition: raises wtdb::TRollback when it changed no row.
void UpdateState(THLADConnection& adc, const std::string& sql, const std::string& nr, int state, TDateTime moment,
                 bool withMoment) {
    THLDBParams p = wtdb::Params({{"nr", nr}});
    p.Add("state", Variant(static_cast<std::int64_t>(state)));
    // Bound only for statements that name :moment. Feedback and reset pass 0 and false, so their 0
    // is never stored as a date.
    if (withMoment) p.SetDateTime("moment", moment);
    wtdb::ExecOneOrMore(adc, sql, p);
}

// Feedback and rejection share the column rejectedcomment. An empty comment writes nothing, so an
// earlier text stays until a later comment replaces it or ResetVacationRequest sets the column to
// null.
void StoreComment(THLADConnection& adc, const std::string& nr, const std::string& comment) {
    if (comment.empty()) return;
    HLDBSetFieldValue("vacationrequests", "rejectedcomment", "vacationrequest_nr = :nr ", comment, false, true, true,
                      wtdb::Params({{"nr", nr}}), &adc);
}

// The work days of the request's range get their daily totals recomputed (without messages).
void RecalcRange(THLADConnection& adc, const THLUserContext& acting, const TWTVacationRequest& r) {
    const auto employments = WTEmploymentsRead(adc);
    // Without employments no workday can be told, so no total is recomputed; the caller's
    // transaction goes on.
    if (!employments) return;
    // The hours mode is read once, for the first day, and applied to the whole range.
    const bool monthTotal = GetHoursModeOfUser(adc, r.user_nr, r.date_begin) == wthmMonthTotal;
    // DateOf drops the time of day on both bounds, so the last day is included whatever its time:
    // from the 3rd 12:00 to the 5th 00:00 gives the 3rd, 4th and 5th.
    for (TDateTime day = DateOf(r.date_begin); day <= DateOf(r.date_end); day += 1) {
        if (!employments->IsWorkday(r.user_nr, day)) continue;
        // With a monthly total the target hours of a single day do not decide, so there each
        // workday is recomputed; otherwise a day with 0 hours is skipped.
        if (!monthTotal && employments->HoursDay(r.user_nr, day) <= 0) continue;
        std::string nr;
        WTCalculateDayTotal(adc, acting, r.user_nr, false, nr, day);
    }
}

} // namespace

std::string WTVacationrequestGetApprovementstatename(int state) {
    // The 6 is the number of entries in kStates, here and in the picture lookup below; both must
    // change when a state is added.
    return state >= 0 && state < 6 ? kStates[state].Name : std::string();
}

int GetVacationRequestStateImageIndex(int state) {
    // State 3 gives 36, while -1 and 6 both give -1.
    return state >= 0 && state < 6 ? kStates[state].ImageIndex : -1;
}

// Reads through the caller's connection, so inside a transition it already sees the update that is
// not yet committed. The result is a copy and does not follow later changes of the row.
std::optional<TWTVacationRequest> WTReadVacationRequest(THLADConnection& adc, const std::string& vacationrequest_nr) {
    auto q = HLDBOpenSql(&adc, "select * from vacationrequests where vacationrequest_nr = :nr",
                         wtdb::Params({{"nr", vacationrequest_nr}}), true);
    q->First();
    if (q->Eof()) return std::nullopt;
    return RequestOf(*q);
}

void WTSetVacationRequestNotifier(std::shared_ptr<TWTVacationRequestNotifier> notifier) {
    std::lock_guard guard(gNotifierLock);
    // A previous notifier that nobody else holds is destroyed in this statement, with the lock
    // still held. Its destructor must therefore not call Notifier() or this function, as the mutex
    // is not recursive.
    gNotifier = std::move(notifier);
}

// --- the list ------------------------------------------------------------------------------------------------------

bool TWTVacationRequests::ReadFromDatabase(THLADConnection& adc, const std::string& auser_nr, TDateTime adate_begin,
                                           TDateTime adate_end) {
    // Destroys the requests read before, so pointers from the Find methods end here. As it happens
    // ahead of the query, a raised database failure leaves the list empty.
    vacationrequests.clear();
    // Only approved and cancelled requests are left out; rejected ones and those waiting for
    // feedback stay in the list.
    std::string sql = "select *  from vacationrequests where storniert is null and approvementstate <> :approved "
                      "order by user_nr, date_begin";
    THLDBParams p;
    p.Add("approved", Variant(std::int64_t{wtasApproved}));
    if (adate_begin > 0) {
        // The statement already ends with its "order by", so further conditions go in through
        // SQLAddWhere and cannot simply be appended.
        sql = SQLAddWhere(sql, "date_begin >= :date_begin and date_end < :date_end");
        p.SetDateTime("date_begin", DateOf(adate_begin));
        // One day is added and the comparison is "<", so an end at any time of the last day still
        // counts: for the 20th the bound is the 21st 00:00. Together with the first condition this
        // picks requests that lie wholly inside the range.
        p.SetDateTime("date_end", DateOf(adate_end) + 1);
    }
    const std::string users = wtdb::UserListCondition("user_nr", auser_nr, p);
    if (!users.empty()) sql = SQLAddWhere(sql, users);
    auto q = HLDBOpenSql(&adc, sql, p, true);
    for (q->First(); !q->Eof(); q->Next())
        vacationrequests.push_back(std::make_unique<TWTVacationRequest>(RequestOf(*q)));
    return true;
}

// The list keeps ownership; the pointer holds until the next ReadFromDatabase. A list that was
// filled for certain users or a range is searched as it is, so a request outside that selection
// gives null.
TWTVacationRequest* TWTVacationRequests::FindVacationRequestByNr(THLADConnection& adc,
                                                                 const std::string& vacationrequest_nr) {
    // Emptiness is the only sign of "not read yet", so when there are no open requests each call
    // queries the database again.
    if (vacationrequests.empty()) ReadFromDatabase(adc, "", 0, 0);
    for (const auto& r : vacationrequests)
        if (r->vacationrequest_nr == vacationrequest_nr) return r.get();
    return nullptr;
}

// The first match in list order wins. ReadFromDatabase sorts by user and begin, so of two
// overlapping requests the one that begins earlier is returned.
TWTVacationRequest* TWTVacationRequests::FindVacationRequestByUserNr(THLADConnection& adc, const std::string& user_nr,
                                                                     TDateTime itemdate) {
    if (vacationrequests.empty()) ReadFromDatabase(adc, "", 0, 0);
    for (const auto& r : vacationrequests) {
        if (r->user_nr != user_nr) continue;
        if (r->date_begin > 0 && r->date_end > 0) {
            // Whole days are compared: a request ending on the 5th at 00:00 still covers the 5th
            // at 17:00.
            if (DateOf(itemdate) >= DateOf(r->date_begin) && DateOf(itemdate) <= DateOf(r->date_end)) return r.get();
        } else if (r->date_begin == 0 && r->date_end == 0) {
            return r.get();
        } else if (r->date_begin > 0 && r->date_end == 0) {
            // Here the moment counts and not the day: with a begin on the 5th at 12:00, the 5th at
            // 08:00 is not covered. A request with only an end falls through all three branches
            // and never matches.
            if (itemdate >= r->date_begin) return r.get();
        }
    }
    return nullptr;
}

bool TWTVacationRequests::HasVacationRequest(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    return FindVacationRequestByUserNr(adc, user_nr, itemdate) != nullptr;
}

std::string TWTVacationRequests::GetVacationrequestNrForUserAndDate(THLADConnection& adc, const std::string& user_nr,
                                                                    TDateTime itemdate) {
    const TWTVacationRequest* r = FindVacationRequestByUserNr(adc, user_nr, itemdate);
    return r ? r->vacationrequest_nr : std::string();
}

// --- transitions ---------------------------------------------------------------------------------------------------

bool ApproveVacationRequest(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner owner,
                            const std::string& vacationrequest_nr, TDateTime moment) {
    // The scope lives until the function returns, so it covers the notices after the commit as
    // well as the statements in the transaction.
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    // Set inside the transaction and read after it: reminders and notices need a request that
    // could be read back.
    bool found = false;
    const bool done = wtdb::InTransactionOrFalse(adc, [&] {
        // Comes first because it raises the rollback when no row changed, before any block or day
        // is touched.
        UpdateState(adc,
                    "update vacationrequests set approvementstate = :state, approvedby_nr = :hluser_nr, "
                    "date_approved = :moment,lastchange = :utcnow, lastchangeby_nr = :hluser_nr where "
                    "vacationrequest_nr = :nr",
                    vacationrequest_nr, wtasApproved, moment, true);
        const auto r = WTReadVacationRequest(adc, vacationrequest_nr);
        if (!r) return true;
        found = true;
        // The old block goes before the new one is written, so approving the same request again
        // replaces its days and does not add a second set.
        DeleteAbsenceBlock(adc, acting, vacationrequest_nr);
        if (InsertAbsenceBlock(adc, acting, r->user_nr, r->absencetype_nr, vacationrequest_nr, r->date_begin,
                               r->date_end, r->halfday_begin)
                .empty())
            throw wtdb::TRollback();
        const auto employments = WTEmploymentsRead(adc);
        const bool monthTotal = GetHoursModeOfUser(adc, r->user_nr, r->date_begin) == wthmMonthTotal;
        const bool vacation = IsAbsencetypeVacation(r->absencetype_nr);
        for (TDateTime day = DateOf(r->date_begin); employments && day <= DateOf(r->date_end); day += 1) {
            if (employments->IsHolidayFullday(r->user_nr, day)) continue;
            if (!employments->IsWorkday(r->user_nr, day)) continue;
            if (!monthTotal && employments->HoursDay(r->user_nr, day) <= 0) continue;
            std::string type = r->absencetype_nr;
            // Example for a vacation from the 23rd to the 27th with a half first day, where the
            // 24th is a half-day and the 25th and 26th are full-day holidays: the 23rd and 24th
            // get the half-day type, the 25th and 26th were skipped above, and the 27th keeps the
            // request's own type. Other absence types are never halved.
            if (vacation &&
                ((day == DateOf(r->date_begin) && r->halfday_begin) || employments->IsHolidayHalfday(r->user_nr, day)))
                type = std::string(WTAbsencetypeUrlaubHalfNr);
            SetAbsenceForDateRange(adc, acting, r->user_nr, type, vacationrequest_nr, day);
        }
        return true;
    });
    if (!done || !found) return done;
    // Runs only after the commit, so a rolled-back approval leaves the reminders open.
    SetRemindersDone(owner, vacationrequest_nr, std::string(), true, adc);
    if (const auto n = Notifier()) {
        n->AskSupervisorsToCheckVacationRequest(adc, acting, vacationrequest_nr);
        n->NotifyVacationRequestUser(adc, acting, vacationrequest_nr, false);
        n->NotifyVacationRequestSubstitute(adc, acting, vacationrequest_nr);
        n->NotifyVacationRequestConfiguredUser(adc, acting, vacationrequest_nr);
        n->NotifyVacationRequestWorkgroupHeads(adc, acting, vacationrequest_nr);
        n->NotifyVacationRequestSupervisors(adc, acting, vacationrequest_nr);
    }
    return true;
}

// Shares the frame of an approval: state first, effects in the same transaction, then reminders
// and notices. Only the user and the substitute are told here.
bool RejectVacationRequest(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner owner,
                           const std::string& vacationrequest_nr, const std::string& comment, TDateTime moment) {
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    bool found = false;
    const bool done = wtdb::InTransactionOrFalse(adc, [&] {
        UpdateState(adc,
                    "update vacationrequests set approvementstate = :state, rejectedby_nr = :hluser_nr, "
                    "date_rejected = :moment,lastchange = :utcnow, lastchangeby_nr = :hluser_nr where "
                    "vacationrequest_nr = :nr",
                    vacationrequest_nr, wtasRejected, moment, true);
        // Stored in the transaction, so the notices sent later find the comment together with the
        // new state.
        StoreComment(adc, vacationrequest_nr, comment);
        const auto r = WTReadVacationRequest(adc, vacationrequest_nr);
        if (!r) return true;
        found = true;
        DeleteAbsenceBlock(adc, acting, vacationrequest_nr);
        // Must follow the removal of the block, since the totals are to be computed from days that
        // no longer carry the absence; the vacation account comes after them.
        RecalcRange(adc, acting, *r);
        RecalcVacationAccountOfYear(adc, r->user_nr, YearOfDate(r->date_begin));
        return true;
    });
    if (!done || !found) return done;
    SetRemindersDone(owner, vacationrequest_nr, std::string(), true, adc);
    if (const auto n = Notifier()) {
        n->NotifyVacationRequestUser(adc, acting, vacationrequest_nr, false);
        n->NotifyVacationRequestSubstitute(adc, acting, vacationrequest_nr);
    }
    // Announced after the commit, so whoever reads the request again on this signal gets the
    // rejected state.
    WTItemChanged(hlitVacationRequest, hlicsUpdateAndKeepSelection, vacationrequest_nr);
    return true;
}

// Changes the state and the comment only: absence block, daily totals, vacation account and
// reminders are left as they are, and just the user is told.
bool SetVacationRequestFeedbackRequired(THLADConnection& adc, const THLUserContext& acting,
                                        const std::string& vacationrequest_nr, const std::string& comment) {
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    const bool done = wtdb::InTransactionOrFalse(adc, [&] {
        UpdateState(adc,
                    "update vacationrequests set approvementstate = :state, lastchange = :utcnow, lastchangeby_nr = "
                    ":hluser_nr where vacationrequest_nr = :nr",
                    vacationrequest_nr, wtasFeedbackRequired, 0, false);
        StoreComment(adc, vacationrequest_nr, comment);
        return true;
    });
    if (done)
        if (const auto n = Notifier()) n->NotifyVacationRequestUser(adc, acting, vacationrequest_nr, false);
    return done;
}

// Takes back the effects of an approval or rejection. The comment is cleared along with both
// dates, so the next notice cannot show the text of the earlier decision.
bool ResetVacationRequest(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner owner,
                          const std::string& vacationrequest_nr) {
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    const bool done = wtdb::InTransactionOrFalse(adc, [&] {
        UpdateState(adc,
                    "update vacationrequests set approvementstate = :state, date_approved = null, date_rejected = "
                    "null, rejectedcomment = null, lastchange = :utcnow, lastchangeby_nr = :hluser_nr where "
                    "vacationrequest_nr = :nr",
                    vacationrequest_nr, wtasRequested, 0, false);
        DeleteAbsenceBlock(adc, acting, vacationrequest_nr);
        // Needs the dates of the request, hence the read; it follows the removal of the block so
        // that the totals are computed without the absence.
        if (const auto r = WTReadVacationRequest(adc, vacationrequest_nr)) RecalcRange(adc, acting, *r);
        return true;
    });
    if (!done) return false;
    SetRemindersDone(owner, vacationrequest_nr, std::string(), true, adc);
    if (const auto n = Notifier()) {
        // The one transition here that passes true for notifyRequested, as its new state is
        // "requested" again.
        n->NotifyVacationRequestUser(adc, acting, vacationrequest_nr, true);
        n->NotifyVacationRequestSubstitute(adc, acting, vacationrequest_nr);
        n->NotifyVacationRequestConfiguredUser(adc, acting, vacationrequest_nr);
    }
    return true;
}

// The owner is not used because a check closes no reminders. It sends no notices either and leaves
// block and totals alone; only the change of the item is announced.
bool CheckVacationRequest(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner /*owner*/,
                          const std::string& vacationrequest_nr, TDateTime moment) {
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    const bool done = wtdb::InTransactionOrFalse(adc, [&] {
        UpdateState(adc,
                    "update vacationrequests set approvementstate = :state, checkedby_nr = :hluser_nr, date_checked "
                    "= :moment,lastchange = :utcnow, lastchangeby_nr = :hluser_nr where vacationrequest_nr = :nr",
                    vacationrequest_nr, wtasChecked, moment, true);
        return true;
    });
    if (done && WTReadVacationRequest(adc, vacationrequest_nr))
        WTItemChanged(hlitVacationRequest, hlicsUpdateAndKeepSelection, vacationrequest_nr);
    return done;
}

// The row stays, marked by storniert, and its approval state is not changed. WTReadVacationRequest
// still finds it, while ReadFromDatabase leaves it out.
bool DeleteVacationRequest(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner sender,
                           const std::string& vacationrequest_nr) {
    wtdb::TActingUserScope scope(adc, acting.UserNr);
    const bool done = wtdb::InTransactionOrFalse(adc, [&] {
        // Does not go through UpdateState, which would bind a :state that this statement does not
        // have. The rule is the same: no changed row, no deletion.
        wtdb::ExecOneOrMore(adc,
                            "update vacationrequests set storniert = :now, lastchange = :utcnow, storniertvon_nr = "
                            ":hluser_nr where vacationrequest_nr = :nr",
                            wtdb::Params({{"nr", vacationrequest_nr}}));
        DeleteAbsenceBlock(adc, acting, vacationrequest_nr);
        return true;
    });
    // The reminder is cancelled only once the deletion is committed; no notice is sent.
    if (done) CancelReminder(sender, vacationrequest_nr, std::string(), false, adc);
    return done;
}

} // namespace hl
