// The notices about vacation requests.
#include "worktime/WTVacationRequestNotices.h"

#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLMessaging.h"
#include "model/HLFuncsTaskHistory.h"
#include "worktime/WTFuncsDB.h"

#include <mutex>
#include <vector>

namespace hl {

namespace {

// Guards gQueue, so that a callback can be set on one thread while a notice on another thread
// reads it.
std::mutex gQueueLock;
TWTQueueEmailToUser gQueue;

// Hands out a copy taken under the lock, so the callback itself runs after the lock is released. A
// callback that ends up in WTSetQueueEmailToUser therefore can't block on gQueueLock, which a
// thread must not lock twice.
TWTQueueEmailToUser Queue() {
    std::lock_guard guard(gQueueLock);
    return gQueue;
}

std::string Name(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr) {
    return HLGetUsername(acting, user_nr, false, false, true, &adc);
}

// The end date is appended only when one is set; a request that begins and ends on the same day
// still shows the date twice, as "<name> vom <begin>-<end>".
std::string RequestText(THLADConnection& adc, const THLUserContext& acting, const TWTVacationRequest& r) {
    std::string text = Name(adc, acting, r.user_nr) + " vom " + DateToStr(r.date_begin);
    if (r.date_end > 0) text += "-" + DateToStr(r.date_end);
    return text;
}

// The comment is added in brackets only for a rejected request or one that needs feedback, and
// only when it isn't empty; in the other states withComment has no effect.
std::string StateText(const TWTVacationRequest& r, bool withComment) {
    std::string text = WTVacationrequestGetApprovementstatename(r.approvementstate);
    if (withComment && (r.approvementstate == wtasRejected || r.approvementstate == wtasFeedbackRequired) &&
        !r.rejectedcomment.empty())
        text += " (" + r.rejectedcomment + ")";
    return text;
}

// One kind of notice: its command, reminder text (empty: none), title, first line and whether the approval line
// belongs to it.
struct TNotice {
    // NotifyVacationRequestUser sets the fields by name and relies on this default. The other
    // notices are filled by position, so a changed field order would swap their texts without a
    // compile error.
    std::uint8_t Command = WTMessageVacationRequest;
    std::string Reminder;
    std::string Title;
    std::string FirstLine;
    // This alone doesn't print the line: Tell also requires the approved state. That is why
    // notices which also go out for requested requests can set it.
    bool ApprovalLine = false;
};

// Tells each recipient in turn; true when one was told.
bool Tell(THLADConnection& adc, const THLUserContext& acting, const TSysConfiguration& sys, const TWTVacationRequest& r,
          const TNotice& notice, const std::vector<std::string>& recipients) {
    // Built once for the whole list, so every recipient reads the user's name as the acting user
    // sees it, not as the recipient would.
    const std::string requestText = RequestText(adc, acting, r);
    const std::string subject = "REVID - " + notice.Title;
    std::string body = "Dies ist eine automatische Mitteilung aus dem REVID-System.\r\r" + notice.FirstLine + "\r\r" +
                       requestText + "\rStatus: " + StateText(r, true);
    if (notice.ApprovalLine && r.approvementstate == wtasApproved)
        body += "\rGenehmigt von: " + Name(adc, acting, r.approvedby_nr) + " am " + DateToStr(r.date_approved);
    // Null when the setting is off or no callback is set; reminders and messages go out
    // regardless. Fetched once, so a callback replaced during the loop doesn't split one notice
    // between two queues.
    const TWTQueueEmailToUser queue = sys.WTVacationRequestNotifySendEmail ? Queue() : nullptr;
    // the reminders are made by the settings the notices decide by
    THLUserContext reminding = acting;
    // Only the copy points to sys, so the caller's context keeps its own settings. The pointer
    // stays valid because sys outlives this call.
    reminding.Settings = &sys;
    bool told = false;
    for (const std::string& recipient : recipients) {
        // Empty keys are normal here, for example a request without a second supervisor. They
        // don't count as told: a list of two empty keys gives false.
        if (recipient.empty()) continue;
        if (!notice.Reminder.empty())
            CreateReminder(reminding, "vacationrequests", r.vacationrequest_nr, requestText, r.date_created, 0,
                           notice.Reminder, recipient, 0, adc);
        std::string messaging_nr;
        HLMSGSendMessage(notice.Command, recipient, r.vacationrequest_nr, std::string(), 0, std::string(), adc,
                         messaging_nr);
        if (queue) queue(recipient, subject, body);
        // Set without looking at the outcome of the calls above, so true means that a recipient
        // was handled, not that the message arrived.
        told = true;
    }
    return told;
}

// The title of the notices to the workgroup heads and the supervisors.
TNotice InChargeNotice(const TWTVacationRequest& r) {
    // The callers let only requested and approved requests through, so the second title is in
    // effect the one for an approved request. The empty reminder text keeps Tell from creating
    // reminders for these recipients.
    return {WTMessageVacationRequest, std::string(),
            r.approvementstate == wtasRequested ? "Ein Urlaubsantrag wurde erstellt"
                                                : "Ein Urlaubsantrag wurde geändert",
            "Es wurde ein Urlaubsantrag erstellt/geändert.", true};
}

// The common gate for the notices to workgroup heads, supervisors and the substitute; in any other
// state they are not told.
bool RequestedOrApproved(const TWTVacationRequest& r) {
    return r.approvementstate == wtasRequested || r.approvementstate == wtasApproved;
}

// The two columns of every row, in row order.
std::vector<std::string> Pairs(THLADConnection& adc, const std::string& sql, const THLDBParams& p, const char* first,
                               const char* second, const char* secondFlag = nullptr) {
    // Flattens the rows into one recipient list. With a flag column the second value counts only
    // where the flag is set: a row (A, B) with the flag off gives just A. Empty values stay in the
    // list, since Tell skips them, and nothing removes duplicates: A in two rows appears twice.
    std::vector<std::string> list;
    auto q = HLDBOpenSql(&adc, sql, p, true);
    for (q->First(); !q->Eof(); q->Next()) {
        list.push_back(wtdb::TextOf(*q, first));
        if (!secondFlag || wtdb::FlagOf(*q, secondFlag)) list.push_back(wtdb::TextOf(*q, second));
    }
    return list;
}

} // namespace

// An empty callback switches the e-mails off for later notices; a Tell already past its Queue()
// call goes on with its copy.
void WTSetQueueEmailToUser(TWTQueueEmailToUser queue) {
    std::lock_guard guard(gQueueLock);
    gQueue = std::move(queue);
}

std::string GetVacationRequestText(THLADConnection& adc, const THLUserContext& acting,
                                   const std::string& vacationrequest_nr) {
    // An empty key gives the same empty text as a request that isn't found, but without a query.
    if (vacationrequest_nr.empty()) return std::string();
    const auto r = WTReadVacationRequest(adc, vacationrequest_nr);
    return r ? RequestText(adc, acting, *r) : std::string();
}

std::string GetVacationRequestStateText(THLADConnection& adc, const std::string& vacationrequest_nr, bool withComment) {
    const auto r = WTReadVacationRequest(adc, vacationrequest_nr);
    return r ? StateText(*r, withComment) : std::string();
}

bool NotifyVacationRequestUser(THLADConnection& adc, const THLUserContext& acting, const TSysConfiguration& sys,
                               const std::string& vacationrequest_nr, bool notifyRequested) {
    // The notice is made from the request as read by its key, not from values of the caller, so a
    // new state must be stored before this is called.
    const auto r = WTReadVacationRequest(adc, vacationrequest_nr);
    if (!r) return false;
    TNotice n;
    switch (r->approvementstate) {
    case wtasRequested:
    case wtasCanceled:
        // notifyRequested matters only for the requested state; a canceled request is always told
        // to its user.
        if (r->approvementstate == wtasRequested && !notifyRequested) return false;
        n.Title = "Urlaubsantrag verworfen";
        n.FirstLine = "Ihr Urlaubsantrag wurde verworfen.";
        break;
    case wtasApproved:
        n.Title = "Urlaubsantrag genehmigt";
        n.FirstLine = "Ihr Urlaubsantrag wurde genehmigt.";
        n.ApprovalLine = true;
        break;
    case wtasRejected:
        n.Title = "Urlaubsantrag abgelehnt";
        n.FirstLine = "Ihr Urlaubsantrag wurde abgelehnt.";
        break;
    case wtasFeedbackRequired:
        n.Title = "Rücksprache zu Antrag";
        n.FirstLine = "Ihr Urlaubsantrag benötigt noch eine Rücksprache.";
        break;
    default:
        return false;
    }
    return Tell(adc, acting, sys, *r, n, {r->user_nr});
}

bool NotifyVacationRequestConfiguredUser(THLADConnection& adc, const THLUserContext& acting,
                                         const TSysConfiguration& sys, const std::string& vacationrequest_nr) {
    // Checked first, so that without a configured user the request isn't even read.
    if (sys.WTVacationRequestNotify_nr.empty()) return false;
    const auto r = WTReadVacationRequest(adc, vacationrequest_nr);
    if (!r || r->approvementstate != wtasApproved) return false;
    return Tell(adc, acting, sys, *r,
                {WTMessageVacationRequest, "Ein Urlaubsantrag wurde genehmigt", "Ein Urlaubsantrag wurde genehmigt",
                 "Es wurde ein Urlaubsantrag genehmigt.", true},
                {sys.WTVacationRequestNotify_nr});
}

bool NotifyVacationRequestWorkgroupHeads(THLADConnection& adc, const THLUserContext& acting,
                                         const TSysConfiguration& sys, const std::string& vacationrequest_nr) {
    if (!sys.WTVacationRequestNotifyWorkgroupInChargeOf) return false;
    const auto r = WTReadVacationRequest(adc, vacationrequest_nr);
    if (!r || !RequestedOrApproved(*r)) return false;
    // Covers each workgroup the requester belongs to, with both group and membership having
    // storniert null. A member of two groups can yield up to four entries, the second head of a
    // group only while secondinchargeactive is set.
    const auto heads =
        Pairs(adc,
              "select * from workgroups where storniert is null and workgroup_nr in (select "
              "workgroup_nr from workgroupusers where user_nr = :nr and storniert is null)",
              wtdb::Params({{"nr", r->user_nr}}), "incharge_nr", "secondincharge_nr", "secondinchargeactive");
    return Tell(adc, acting, sys, *r, InChargeNotice(*r), heads);
}

bool NotifyVacationRequestSupervisors(THLADConnection& adc, const THLUserContext& acting, const TSysConfiguration& sys,
                                      const std::string& vacationrequest_nr) {
    if (!sys.WTVacationRequestNotifyDepartmentInChargeOf) return false;
    const auto r = WTReadVacationRequest(adc, vacationrequest_nr);
    if (!r || !RequestedOrApproved(*r)) return false;
    const THLDBParams p = wtdb::Params({{"nr", r->user_nr}});
    // Decides the source of the recipients: supervisors entered at the requester's employments
    // take precedence, and the departments are asked only when this check finds none. The two
    // lists are never merged. Employments whose date_end lies before :today don't count.
    const bool byEmployment = HLDBOpenSqlCheckCount(
        &adc,
        "select count(*) from employments where (supervisor_nr is not null or supervisor2_nr is not null) and "
        "user_nr = :nr and storniert is null and (date_end IS null OR date_end >= :today)",
        p, true);
    const auto supervisors =
        byEmployment
            ? Pairs(adc,
                    "select supervisor_nr, supervisor2_nr from employments where storniert is null and supervisor_nr "
                    "is not null and user_nr = :nr and (date_end IS null OR date_end >= :today)",
                    p, "supervisor_nr", "supervisor2_nr")
            : Pairs(adc,
                    "select dep.supervisor_nr, dep.supervisor2_nr from departments dep  where dep.storniert is null "
                    "and dep.active = 1 and dep.supervisor_nr is not null  and dep.department_nr in (select "
                    "department_nr from employments where storniert is null and user_nr = :nr and (date_end IS null "
                    "OR date_end >= :today))  order by dep.departmentname",
                    p, "supervisor_nr", "supervisor2_nr");
    return Tell(adc, acting, sys, *r, InChargeNotice(*r), supervisors);
}

bool NotifyVacationRequestSubstitute(THLADConnection& adc, const THLUserContext& acting, const TSysConfiguration& sys,
                                     const std::string& vacationrequest_nr) {
    const auto r = WTReadVacationRequest(adc, vacationrequest_nr);
    // Without a substitute there is nobody to tell, so the function ends before any text is built.
    if (!r || r->substitute_nr.empty() || !RequestedOrApproved(*r)) return false;
    return Tell(adc, acting, sys, *r,
                {WTMessageVacationRequest, std::string(), "Urlaubsvertretung",
                 "Sie wurden als Urlaubsvertretung eingeplant.", true},
                {r->substitute_nr});
}

bool AskSupervisorsToCheckVacationRequest(THLADConnection& adc, const THLUserContext& acting,
                                          const TSysConfiguration& sys, const std::string& vacationrequest_nr) {
    const auto r = WTReadVacationRequest(adc, vacationrequest_nr);
    // Only an undecided request is put to the supervisors; once it is approved, rejected or
    // canceled, nobody is asked to check it.
    if (!r || r->approvementstate != wtasRequested) return false;
    // The recipients are the supervisors stored in the request itself, not those looked up by
    // NotifyVacationRequestSupervisors, and the setting which gates that notice isn't consulted
    // here. The separate command sets this message apart from the plain notices.
    return Tell(adc, acting, sys, *r,
                {WTMessageVacationRequestCheck, "Urlaubsantrag prüfen", "Urlaubsantrag genehmigen",
                 "Bitte prüfen Sie diesen Urlaubsantrag.", false},
                {r->supervisor_nr, r->supervisor2_nr});
}

// The methods of this class pass fSys to the free functions of the same name, so their callers
// need no configuration. The bool result is dropped: a caller can't tell whether anybody was told.
void TWTVacationRequestNotices::AskSupervisorsToCheckVacationRequest(THLADConnection& adc, const THLUserContext& acting,
                                                                     const std::string& nr) {
    // The hl:: is needed: inside the class the unqualified name finds the method, which hides the
    // free function and doesn't take these arguments.
    hl::AskSupervisorsToCheckVacationRequest(adc, acting, fSys, nr);
}
void TWTVacationRequestNotices::NotifyVacationRequestUser(THLADConnection& adc, const THLUserContext& acting,
                                                          const std::string& nr, bool notifyRequested) {
    hl::NotifyVacationRequestUser(adc, acting, fSys, nr, notifyRequested);
}
void TWTVacationRequestNotices::NotifyVacationRequestSubstitute(THLADConnection& adc, const THLUserContext& acting,
                                                                const std::string& nr) {
    hl::NotifyVacationRequestSubstitute(adc, acting, fSys, nr);
}
void TWTVacationRequestNotices::NotifyVacationRequestConfiguredUser(THLADConnection& adc, const THLUserContext& acting,
                                                                    const std::string& nr) {
    hl::NotifyVacationRequestConfiguredUser(adc, acting, fSys, nr);
}
void TWTVacationRequestNotices::NotifyVacationRequestWorkgroupHeads(THLADConnection& adc, const THLUserContext& acting,
                                                                    const std::string& nr) {
    hl::NotifyVacationRequestWorkgroupHeads(adc, acting, fSys, nr);
}
// Whether the supervisors are told at all is decided by the setting in fSys, inside the free
// function; the caller need not test it.
void TWTVacationRequestNotices::NotifyVacationRequestSupervisors(THLADConnection& adc, const THLUserContext& acting,
                                                                 const std::string& nr) {
    hl::NotifyVacationRequestSupervisors(adc, acting, fSys, nr);
}

} // namespace hl
