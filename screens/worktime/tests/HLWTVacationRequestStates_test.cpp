// The decisions on a vacation request as a table: the buttons by state, rights and who the user is (separation of
// duties), what each decision writes into the request, and the step that saving runs.
#include "data/HLDBRightNames.h"
#include "screens/worktime/HLWTVacationRequestStates.h"

#include "funcs/HLFuncsUserContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

// One key for each role: the requester, the two named supervisors, and somebody the request does
// not name.
const std::string kRequester = "{00000000-0000-0000-0000-000000000001}",
                  kBoss = "{00000000-0000-0000-0000-000000000002}", kBoss2 = "{00000000-0000-0000-0000-000000000003}",
                  kOther = "{00000000-0000-0000-0000-000000000004}";
// A fixed day keeps the expected dates independent of the clock.
const TDateTime kToday = EncodeDate(2026, 4, 15);

// Builds a request naming both supervisors, so a test changes just the field it is about.
TWTVacationRequest Request(TWTVacationRequestApprovementstate state, bool saved = true) {
    TWTVacationRequest r;
    r.vacationrequest_nr = "{00000000-0000-0000-0000-0000000000F1}";
    r.user_nr = kRequester;
    r.supervisor_nr = kBoss;
    r.supervisor2_nr = kBoss2;
    r.approvementstate = state;
    // A lastchange of 0 stands for a request that was never saved: its decision buttons stay
    // disabled, and saving it picks the step hlvsRequested.
    r.lastchange = saved ? kToday - 1 : 0;
    return r;
}

// The user gets exactly the rights listed, so a missing right in a table row is really missing.
THLUserContext User(const std::string& nr, std::vector<const char*> rights) {
    THLUserContext u;
    u.UserNr = nr;
    THLRightSet set;
    for (const char* r : rights) set.insert(r);
    u.SetRights(set);
    return u;
}

TEST(WTVacationRequestStates, WhoMayDecideOnWhichState) {
    const std::vector<const char*> approver = {hlrights::EditVacationRequest, hlrights::ApproveVacationRequest};
    const std::vector<const char*> checker = {hlrights::EditVacationRequest, hlrights::CheckVacationRequest};
    // Expected "AEFR": approve, reject, feedback, retract enabled (1) or not (0).
    const struct {
        const char* Name;
        TWTVacationRequestApprovementstate State;
        std::string Me;
        std::vector<const char*> Rights;
        bool Saved;
        const char* Enabled;
    } cases[] = {
        {"first supervisor, requested", wtasRequested, kBoss, approver, true, "1110"},
        {"second supervisor, requested", wtasRequested, kBoss2, approver, true, "1100"},
        {"not named", wtasRequested, kOther, approver, true, "0000"},
        {"never saved", wtasRequested, kBoss, approver, false, "0000"},
        {"checker named", wtasRequested, kBoss, checker, true, "0100"},
        {"without edit right", wtasRequested, kBoss, {hlrights::ApproveVacationRequest}, true, "0000"},
        {"feedback asked", wtasFeedbackRequired, kBoss, approver, true, "1100"},
        {"checked", wtasChecked, kBoss2, approver, true, "1100"},
        {"approved: only retract", wtasApproved, kBoss, approver, true, "0001"},
        {"rejected: retract by the second", wtasRejected, kBoss2, approver, true, "0001"},
        {"approved, not named: no retract", wtasApproved, kOther, approver, true, "0000"},
        {"cancelled", wtasCanceled, kBoss, approver, true, "0000"},
    };
    // Neighbouring rows show what one change does. The first supervisor gets "1110" and the second
    // "1100", so feedback is not open to the second. A checker in the first supervisor's place
    // gets "0100": he may reject but not approve.
    for (const auto& c : cases) {
        const THLWTVacationButtons b = HLWTVacationDecisionButtons(Request(c.State, c.Saved), User(c.Me, c.Rights));
        // Joining the four flags into one string lets a failure show them all at once; the order
        // here must match the letters "AEFR".
        const std::string got = std::string(b.Approve.Enabled ? "1" : "0") + (b.Reject.Enabled ? "1" : "0") +
                                (b.Feedback.Enabled ? "1" : "0") + (b.Retract.Enabled ? "1" : "0");
        EXPECT_EQ(got, c.Enabled) << c.Name;
        // The check button stays hidden in every row, even for the user who holds the check right.
        EXPECT_FALSE(b.Check.Visible) << c.Name;
    }
    // Visibility by state: decided requests show only the way back; a cancelled one shows the disabled buttons.
    const THLUserContext boss = User(kBoss, approver);
    // Visible and Enabled are separate answers. The cancelled request gives "0000" in the table,
    // yet its approve and feedback buttons are still shown.
    EXPECT_FALSE(HLWTVacationDecisionButtons(Request(wtasApproved), boss).Approve.Visible);
    EXPECT_TRUE(HLWTVacationDecisionButtons(Request(wtasApproved), boss).Retract.Visible);
    EXPECT_TRUE(HLWTVacationDecisionButtons(Request(wtasCanceled), boss).Approve.Visible);
    EXPECT_TRUE(HLWTVacationDecisionButtons(Request(wtasCanceled), boss).Feedback.Visible);
}

TEST(WTVacationRequestStates, NobodyDecidesOnHisOwnRequest) {
    // The requester named himself supervisor: not valid, and no decision is his even with every right.
    TWTVacationRequest own = Request(wtasRequested);
    // Replaces the first supervisor alone; kBoss2 stays as the second, and the request is invalid
    // all the same.
    own.supervisor_nr = kRequester;
    EXPECT_FALSE(HLWTVacationSupervisorValid(own));
    const THLUserContext me = User(
        kRequester, {hlrights::EditVacationRequest, hlrights::ApproveVacationRequest, hlrights::CheckVacationRequest});
    // The number in the message tells which of the four decisions was wrongly allowed.
    for (THLWTVacationDecision d : {hlvdApprove, hlvdReject, hlvdFeedback, hlvdRetract})
        EXPECT_FALSE(HLWTVacationMayDecide(d, own, me)) << int(d);
    // Retracting belongs to a decided request, so the refusal in the loop above could also come
    // from the state. On an approved copy the state allows it, which leaves ownership as the
    // reason.
    TWTVacationRequest approvedOwn = own;
    approvedOwn.approvementstate = wtasApproved;
    EXPECT_FALSE(HLWTVacationMayDecide(hlvdRetract, approvedOwn, me));
    EXPECT_FALSE(HLWTVacationApplyDecision(hlvdApprove, own, me, kToday));
    // A refused decision must leave the request it was given as it was.
    EXPECT_EQ(own.approvementstate, wtasRequested);
    EXPECT_TRUE(HLWTVacationSupervisorValid(Request(wtasRequested)));
    TWTVacationRequest none = Request(wtasRequested);
    // A supervisor key that is filled in can still be invalid.
    none.supervisor_nr = "{11111111-1111-1111-1111-111111111111}";
    EXPECT_FALSE(HLWTVacationSupervisorValid(none));
}

TEST(WTVacationRequestStates, DecisionsWriteTheirFieldsAndSavingPicksTheStep) {
    const THLUserContext boss = User(kBoss, {hlrights::EditVacationRequest, hlrights::ApproveVacationRequest});
    TWTVacationRequest r = Request(wtasRequested);
    // Copied before the decision is applied, because the save step depends on how the edited
    // request differs from the stored one.
    const TWTVacationRequest stored = r;
    ASSERT_TRUE(HLWTVacationApplyDecision(hlvdApprove, r, boss, kToday));
    EXPECT_EQ(r.approvementstate, wtasApproved);
    EXPECT_EQ(r.approvedby_nr, kBoss);
    // The date comes from the day passed in, so the caller decides what counts as today.
    EXPECT_EQ(r.date_approved, kToday);
    EXPECT_EQ(HLWTVacationSaveStep(r, stored), hlvsApprove);

    TWTVacationRequest rejected = Request(wtasRequested);
    ASSERT_TRUE(HLWTVacationApplyDecision(hlvdReject, rejected, boss, kToday, "Engpass"));
    EXPECT_EQ(rejected.rejectedby_nr, kBoss);
    EXPECT_EQ(rejected.rejectedcomment, "Engpass");
    EXPECT_EQ(rejected.date_rejected, kToday);
    // A rejection fills its own fields and leaves the approver empty.
    EXPECT_TRUE(rejected.approvedby_nr.empty());
    EXPECT_EQ(HLWTVacationSaveStep(rejected, stored), hlvsReject);

    TWTVacationRequest feedback = Request(wtasRequested);
    ASSERT_TRUE(HLWTVacationApplyDecision(hlvdFeedback, feedback, boss, kToday, "Wer vertritt?"));
    EXPECT_EQ(feedback.approvementstate, wtasFeedbackRequired);
    EXPECT_EQ(HLWTVacationSaveStep(feedback, stored), hlvsFeedback);

    // Taking back an approval: the step removes the days first.
    TWTVacationRequest approved = Request(wtasApproved);
    // Set to 13 April so that the reset to 0, which stands for no date, can be seen below.
    approved.date_approved = kToday - 2;
    const TWTVacationRequest storedApproved = approved;
    ASSERT_TRUE(HLWTVacationApplyDecision(hlvdRetract, approved, boss, kToday));
    EXPECT_EQ(approved.approvementstate, wtasRequested);
    EXPECT_EQ(approved.date_approved, 0);
    // The stored row makes the difference: the edited state is wtasRequested here as in the case
    // of new dates below, but against an approved row it means a retraction and not hlvsNone.
    EXPECT_EQ(HLWTVacationSaveStep(approved, storedApproved), hlvsRetract);

    // New dates only: no step; a new request or new supervisors: the notices of a request.
    TWTVacationRequest dates = stored;
    dates.date_begin = kToday + 10;
    EXPECT_EQ(HLWTVacationSaveStep(dates, stored), hlvsNone);
    TWTVacationRequest fresh = Request(wtasRequested, false);
    // Passing the same request twice rules out any difference between the two, so the step follows
    // from the request being unsaved.
    EXPECT_EQ(HLWTVacationSaveStep(fresh, fresh), hlvsRequested);
    TWTVacationRequest other = stored;
    // A change of the second supervisor alone is enough to send the notices again.
    other.supervisor2_nr = kOther;
    EXPECT_EQ(HLWTVacationSaveStep(other, stored), hlvsRequested);
}

} // namespace
} // namespace hl
