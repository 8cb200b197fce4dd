/*
 * Works out what a user may do with a vacation request, writes a decision into the record and runs
 * the model step that belongs to the saved state. The buttons are the single source of permission:
 * applying a decision asks HLWTVacationMayDecide, which reads the computed button. A decision
 * changes the record in memory only. On saving, HLWTVacationSaveStep compares the edited record
 * with its unmodified copy, so the caller must keep that copy, and HLWTVacationRunSaveStep carries
 * out the chosen step.
 */
#include "screens/worktime/HLWTVacationRequestStates.h"
#include "funcs/HLFuncsRights.h"

#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "worktime/WTVacationRequestNotices.h"
#include "worktime/WTWorktimestampEdits.h"

namespace hl {

namespace {

// Gathers the facts about one user and one request once, so that the button rules below read as
// plain conditions. Named accepts either supervisor, First only the first one.
struct TWho {
    bool Named, Own, Saved, Edit, Approve, CheckRight, First;
    int State;
    // The user number is tested for being empty before it is compared; otherwise a user without a
    // number would match a request whose second supervisor is empty. A lastchange of 0 marks a
    // request that has not been saved yet.
    TWho(const TWTVacationRequest& r, const THLUserContext& me)
        : Named(!me.UserNr.empty() && (r.supervisor_nr == me.UserNr || r.supervisor2_nr == me.UserNr)),
          Own(!me.UserNr.empty() && r.user_nr == me.UserNr), Saved(r.lastchange != 0),
          Edit(HLUserHasRightByRules(me, hlrights::EditVacationRequest)),
          Approve(HLUserHasRightByRules(me, hlrights::ApproveVacationRequest)),
          CheckRight(HLUserHasRightByRules(me, hlrights::CheckVacationRequest)),
          First(!me.UserNr.empty() && r.supervisor_nr == me.UserNr), State(r.approvementstate) {}
    // A decision is taken by a named supervisor on a saved request of someone else, with the edit right.
    bool MayDecide() const { return Named && !Own && Saved && Edit; }
};

} // namespace

THLWTVacationButtons HLWTVacationDecisionButtons(const TWTVacationRequest& request, const THLUserContext& me) {
    const TWho w(request, me);
    const int s = w.State;
    // The states in which a decision is still due. A cancelled request is not among them, so its
    // Approve button can be shown but stays disabled.
    const bool open = s == wtasRequested || s == wtasFeedbackRequired || s == wtasChecked;
    THLWTVacationButtons b;
    // In each pair the first value is Visible and the second Enabled. Visibility does not ask
    // whether the user is named on the request, so someone with the approve right who is not its
    // supervisor sees a disabled button.
    b.Approve = {s != wtasApproved && s != wtasRejected && w.Approve, open && w.Approve && w.MayDecide()};
    // Shown without any right, but enabled for holders of either the approve or the check right.
    b.Reject = {s != wtasApproved && s != wtasRejected, open && (w.Approve || w.CheckRight) && w.MayDecide()};
    // Narrower than approving: only the first supervisor can ask back, and only while the state is
    // requested. A second supervisor with the same rights can approve that request but not send it
    // back.
    b.Feedback = {s == wtasRequested || s == wtasCanceled || s == wtasChecked,
                  s == wtasRequested && w.Approve && w.First && w.MayDecide()};
    const bool decided = s == wtasApproved || s == wtasRejected;
    // Once a request is approved or rejected, this is the one button that can still be shown.
    b.Retract = {decided && w.Approve, decided && w.Approve && w.MayDecide()};
    b.Check = {false, false};
    return b;
}

// Judges the state the record has now. After an approval has been applied, a second approval is
// refused on the same record, while taking it back is possible.
bool HLWTVacationMayDecide(THLWTVacationDecision decision, const TWTVacationRequest& request,
                           const THLUserContext& me) {
    const THLWTVacationButtons b = HLWTVacationDecisionButtons(request, me);
    const THLWTVacationButton& button = decision == hlvdApprove    ? b.Approve
                                        : decision == hlvdReject   ? b.Reject
                                        : decision == hlvdFeedback ? b.Feedback
                                        : decision == hlvdRetract  ? b.Retract
                                                                   : b.Check;
    return button.Visible && button.Enabled;
}

// The second supervisor may be left empty, but the requester may not be entered there either.
bool HLWTVacationSupervisorValid(const TWTVacationRequest& request) {
    return HLCheckGuidNotEmpty(request.supervisor_nr) && request.supervisor_nr != request.user_nr &&
           request.supervisor2_nr != request.user_nr;
}

bool HLWTVacationApplyDecision(THLWTVacationDecision decision, TWTVacationRequest& r, const THLUserContext& me,
                               TDateTime today, const std::string& remark) {
    // The check comes before the first assignment, so a refusal leaves the record as it was.
    if (!HLWTVacationMayDecide(decision, r, me)) return false;
    switch (decision) {
    case hlvdApprove:
        r.approvementstate = wtasApproved;
        r.approvedby_nr = me.UserNr;
        r.date_approved = today;
        r.date_rejected = 0;
        r.rejectedcomment.clear();
        break;
    case hlvdReject:
        r.approvementstate = wtasRejected;
        r.approvedby_nr.clear();
        r.rejectedby_nr = me.UserNr;
        r.date_approved = 0;
        r.date_rejected = today;
        r.rejectedcomment = remark;
        break;
    case hlvdFeedback:
        r.approvementstate = wtasFeedbackRequired;
        // Here the field names the person who asked back. The approval date stays 0, so a filled
        // approvedby_nr alone does not mean an approval.
        r.approvedby_nr = me.UserNr;
        r.date_approved = r.date_rejected = 0;
        // The question shares the field with the reason for a rejection; HLWTVacationRunSaveStep
        // passes it on from there.
        r.rejectedcomment = remark;
        break;
    case hlvdRetract:
        r.approvementstate = wtasRequested;
        r.approvedby_nr.clear();
        r.date_approved = r.date_rejected = 0;
        r.rejectedcomment.clear();
        break;
    default:
        return false;
    }
    return true;
}

// The step follows the edited state, not the kind of change. If only the supervisor of an approved
// request changes, the result is hlvsApprove again.
THLWTVacationSaveStep HLWTVacationSaveStep(const TWTVacationRequest& edited, const TWTVacationRequest& unmodified) {
    const bool notify = edited.supervisor_nr != unmodified.supervisor_nr ||
                        edited.supervisor2_nr != unmodified.supervisor2_nr ||
                        edited.approvementstate != unmodified.approvementstate || unmodified.lastchange == 0;
    if (!notify) return hlvsNone;
    switch (edited.approvementstate) {
    case wtasRequested:
        // Only a saved decision that goes back to requested is a retraction. A new request, or one
        // returning from feedback, gives hlvsRequested.
        return unmodified.lastchange != 0 &&
                       (unmodified.approvementstate == wtasApproved || unmodified.approvementstate == wtasRejected)
                   ? hlvsRetract
                   : hlvsRequested;
    case wtasApproved:
        return hlvsApprove;
    case wtasRejected:
        return hlvsReject;
    case wtasFeedbackRequired:
        return hlvsFeedback;
    case wtasChecked:
        return hlvsCheck;
    default:
        return hlvsNone;
    }
}

bool HLWTVacationRunSaveStep(THLADConnection& connection, const THLUserContext& acting, const TSysConfiguration& sys,
                             THLWTVacationSaveStep step, const TWTVacationRequest& saved) {
    const std::string& nr = saved.vacationrequest_nr;
    // Stays true for hlvsRequested, since the results of the notices are not looked at.
    bool ok = true;
    switch (step) {
    case hlvsNone:
        return true;
    case hlvsRetract:
        // The model removes the days an approval wrote and tells the people concerned.
        ok = ResetVacationRequest(connection, acting, nullptr, nr);
        WTItemChanged(hlitVacationRequest, hlicsUpdateAndKeepSelection, nr);
        break;
    case hlvsRequested:
        AskSupervisorsToCheckVacationRequest(connection, acting, sys, nr);
        NotifyVacationRequestSubstitute(connection, acting, sys, nr);
        NotifyVacationRequestConfiguredUser(connection, acting, sys, nr);
        NotifyVacationRequestWorkgroupHeads(connection, acting, sys, nr);
        NotifyVacationRequestSupervisors(connection, acting, sys, nr);
        WTItemChanged(hlitVacationRequest, hlicsUpdateAndKeepSelection, nr);
        break;
    case hlvsApprove:
        ok = ApproveVacationRequest(connection, acting, nullptr, nr, saved.date_approved);
        break;
    case hlvsReject:
        // The model's rejection removes what an earlier approval wrote and tells the requester.
        ok = RejectVacationRequest(connection, acting, nullptr, nr, saved.rejectedcomment, saved.date_rejected);
        break;
    case hlvsFeedback:
        ok = SetVacationRequestFeedbackRequired(connection, acting, nr, saved.rejectedcomment);
        break;
    case hlvsCheck:
        ok = CheckVacationRequest(connection, acting, nullptr, nr, Now());
        break;
    }
    // Reached by every step except hlvsNone, and also when the model's operation returned false.
    WTItemChanged(hlitAbsence, hlicsUpdateAndKeepSelection, nr);
    return ok;
}

} // namespace hl
