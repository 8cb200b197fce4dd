// labels: sqlite
// Saving the decisions of the vacation request dialog on SQLite: approving writes the absence days and the notices
// through the work-time model, taking the approval back removes the days and asks again, rejecting tells the
// requester; the requester's own decision is refused before anything is written.
#include "data/HLDBRightNames.h"
#include "screens/worktime/HLWTVacationRequestStates.h"

#include "data/schema/HLDBOpenFixups.h"
#include "data/schema/HLDBPatchlevel83.h"
#include "screens/worktime/tests/HLWTVacationTestNotices.h"
#include "worktime/WTVacationAccounts.h"
#include "worktime/tests/WTTotalsFixture.h"

namespace hl::test::wttotals {

// Fixture with one open request and a ten-day vacation account for kUser. Each test takes its
// decisions through Decide and then checks three things: the state of the row, the number of live
// absence days and the recorded notices.
class WTVacationRequestSave : public WTTotals {
protected:
    void SetUp() override {
        WTTotals::SetUp();
        // A skip or a fatal failure in the base SetUp ends just that function, so it has to be
        // asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        InsertAbsenceTypes();
        THLDBLogList errors;
        ASSERT_TRUE(HLDBApplyOpenFixups(*C(), errors));
        Insert("vacationaccounts", {V("vacationaccount_nr", Id(901)), V("user_nr", kUser), I("year", 2026),
                                    I("accounttype", wtvaDays), N("daysentitlement", 10), N("daysleft", 10)});
        fNotices = std::make_shared<TWTRecordedNotices>();
        WTSetVacationRequestNotifier(fNotices);
        // the program starts; the supervisor named in the request logs in with the rights to decide
        StartProgram();
        fActing = LogInWith(kSupervisor, kDecide);
        fNr = CreateGUIDString();
        // The range covers 4, 5 and 6 May, which is where the expected three absence days come
        // from. The lastchange date marks the request as saved; with 0 no decision would be open.
        Insert("vacationrequests", {V("vacationrequest_nr", fNr), V("user_nr", kUser), V("absencetype_nr", kVacation),
                                    D("date_begin", EncodeDate(2026, 5, 4)), D("date_end", EncodeDate(2026, 5, 6)),
                                    I("approvementstate", wtasRequested), V("supervisor_nr", kSupervisor),
                                    D("lastchange", EncodeDate(2026, 4, 1))});
    }
    void TearDown() override {
        // The notifier is registered through a free function and not through the fixture, so it is
        // taken out here, or later code could still report into this test's recorder.
        WTSetVacationRequestNotifier(nullptr);
        WTTotals::TearDown();
    }
    // Counts the whole table, not just this request's days, so any absence day added to the
    // fixture would shift the expected numbers.
    int LiveDays() { return Count("select count(*) from absencedays where storniert is null"); }
    // Takes the decision as the dialog does and saves it; the model writes the row's state.
    bool Decide(THLWTVacationDecision decision, const THLUserContext& me, const std::string& remark = "") {
        // Read anew for each decision, so a chain such as approve, retract, reject starts each
        // time from what the last save wrote.
        const std::optional<TWTVacationRequest> stored = WTReadVacationRequest(A(), fNr);
        if (!stored) return false;
        // The edited copy is kept apart from the stored one because the save step is found by
        // comparing the two.
        TWTVacationRequest edited = *stored;
        // A refused decision ends here, before the save step can write days or send notices.
        if (!HLWTVacationApplyDecision(decision, edited, me, Date(), remark)) return false;
        return HLWTVacationRunSaveStep(A(), me, Sys(), HLWTVacationSaveStep(edited, *stored), edited);
    }
    const std::vector<std::string> kDecide = {hlrights::EditVacationRequest, hlrights::ApproveVacationRequest};
    std::shared_ptr<TWTRecordedNotices> fNotices;
    std::string fNr;
};

TEST_P(WTVacationRequestSave, ApproveRetractAndRejectRunThroughTheModel) {
    ASSERT_TRUE(Decide(hlvdApprove, fActing));
    EXPECT_EQ(WTReadVacationRequest(A(), fNr)->approvementstate, wtasApproved);
    EXPECT_EQ(LiveDays(), 3);
    // Looks just for the requester's notice, while the check after the retraction compares the
    // whole sequence.
    EXPECT_NE(fNotices->Calls.find("user"), std::string::npos) << fNotices->Calls;

    fNotices->Calls.clear();
    ASSERT_TRUE(Decide(hlvdRetract, fActing));
    EXPECT_EQ(WTReadVacationRequest(A(), fNr)->approvementstate, wtasRequested);
    EXPECT_EQ(LiveDays(), 0) << "taking the approval back removes its days";
    EXPECT_EQ(fNotices->Calls, "user substitute configured ");

    fNotices->Calls.clear();
    // Approving again after a retraction must give three days once more, not six.
    ASSERT_TRUE(Decide(hlvdApprove, fActing));
    ASSERT_EQ(LiveDays(), 3);
    // An approved request offers no rejection, so the approval has to be taken back first.
    ASSERT_TRUE(Decide(hlvdRetract, fActing));
    ASSERT_TRUE(Decide(hlvdReject, fActing, "Engpass"));
    const std::optional<TWTVacationRequest> rejected = WTReadVacationRequest(A(), fNr);
    EXPECT_EQ(rejected->approvementstate, wtasRejected);
    EXPECT_EQ(rejected->rejectedcomment, "Engpass");
    EXPECT_EQ(LiveDays(), 0);
}

TEST_P(WTVacationRequestSave, TheRequesterAndOthersNotNamedWriteNothing) {
    const THLUserContext requester = LogInWith(kUser, kDecide);
    THLDBParams p;
    p.Add("u", Variant(kUser));
    p.Add("nr", Variant(fNr));
    // With the requester named as second supervisor and holding both rights, the refusal can come
    // from nothing but the request being his own.
    Exec("update vacationrequests set supervisor2_nr = :u where vacationrequest_nr = :nr", p);
    EXPECT_FALSE(Decide(hlvdApprove, requester));
    // This user has the same rights but stands in neither supervisor field.
    const THLUserContext other = LogInWith(kUser2, kDecide);
    EXPECT_FALSE(Decide(hlvdApprove, other));
    EXPECT_EQ(WTReadVacationRequest(A(), fNr)->approvementstate, wtasRequested);
    EXPECT_EQ(LiveDays(), 0);
    EXPECT_EQ(fNotices->Calls, "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTVacationRequestSave, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
