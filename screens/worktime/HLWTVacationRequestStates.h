#pragma once
// The decisions on a vacation request in its dialog, headless: which decision buttons are shown and enabled for the
// logged-in user (separation of duties: nobody decides on his own request, nobody is his own supervisor, and only a
// supervisor named on the request decides, with the right of the decision), what each decision changes in the
// request, and the step of the work-time model that saving runs for the saved state, which writes the request's
// notices. The state values are TWTVacationRequestApprovementstate.
#include "core/HLDateTime.h"
#include "worktime/WTVacationRequests.h"

#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;
class TSysConfiguration;

enum THLWTVacationDecision : std::uint8_t { hlvdApprove, hlvdReject, hlvdFeedback, hlvdRetract, hlvdCheck };

struct THLWTVacationButton {
    bool Visible = false, Enabled = false;
    bool operator==(const THLWTVacationButton&) const = default;
};
struct THLWTVacationButtons {
    THLWTVacationButton Approve, Reject, Feedback, Retract, Check;
    bool operator==(const THLWTVacationButtons&) const = default;
};

// The decision buttons of the request for the user (the state shown, saved or not).
THLWTVacationButtons HLWTVacationDecisionButtons(const TWTVacationRequest& request, const THLUserContext& me);
// Whether the user may take the decision on the request now (the button is shown and enabled).
bool HLWTVacationMayDecide(THLWTVacationDecision decision, const TWTVacationRequest& request, const THLUserContext& me);
// The supervisor entry is valid: set, and not the requester himself.
bool HLWTVacationSupervisorValid(const TWTVacationRequest& request);

// Takes the decision into the request as the dialog does (today for the dates, me as the person, the remark);
// false and nothing changed when the user may not take it.
bool HLWTVacationApplyDecision(THLWTVacationDecision decision, TWTVacationRequest& request, const THLUserContext& me,
                               TDateTime today, const std::string& remark = std::string());

// The steps of the model that saving runs: none when neither the state nor the supervisors changed and the request
// was saved before.
// A decision taken back (approved or rejected to requested) first removes what the decision wrote.
enum THLWTVacationSaveStep : std::uint8_t {
    hlvsNone,
    hlvsRequested,
    hlvsRetract,
    hlvsApprove,
    hlvsReject,
    hlvsFeedback,
    hlvsCheck
};
THLWTVacationSaveStep HLWTVacationSaveStep(const TWTVacationRequest& edited, const TWTVacationRequest& unmodified);
// Runs the step through the work-time model: approval and rejection and the way back to requested write and remove
// the absence days and tell the people concerned; a new request tells its supervisors, substitute and leaders. The
// result of the model's operation (true for no step).
bool HLWTVacationRunSaveStep(THLADConnection& connection, const THLUserContext& acting, const TSysConfiguration& sys,
                             THLWTVacationSaveStep step, const TWTVacationRequest& saved);

} // namespace hl
