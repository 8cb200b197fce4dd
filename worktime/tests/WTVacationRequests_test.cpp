// labels: sqlite
// Vacation requests on SQLite: the states, the list of open requests, and approving, rejecting, feedback, resetting,
// checking and deleting with their absence blocks, daily totals, vacation account and notices.
#include "data/schema/HLDBOpenFixups.h"
#include "data/schema/HLDBPatchlevel83.h"
#include "worktime/WTAbsences.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTVacationAccounts.h"
#include "worktime/WTVacationRequests.h"
#include "worktime/tests/WTTotalsFixture.h"

namespace hl::test::wttotals {

namespace {

// Records the notices in the order they were asked for.
class TRecordingNotifier : public TWTVacationRequestNotifier {
public:
    // Each override appends a fixed word with a trailing blank to Calls and ignores its arguments,
    // so a test can compare the whole sequence of notices with one string. Who gets a notice is
    // not recorded, only its kind and its place in the order.
    void AskSupervisorsToCheckVacationRequest(THLADConnection&, const THLUserContext&, const std::string&) override {
        Calls += "ask ";
    }
    void NotifyVacationRequestUser(THLADConnection&, const THLUserContext&, const std::string&,
                                   bool notifyRequested) override {
        // The plus sign records notifyRequested, the only argument that reaches Calls. Resetting
        // is expected to give "user+ ", while approving, rejecting and feedback give "user ".
        Calls += notifyRequested ? "user+ " : "user ";
    }
    void NotifyVacationRequestSubstitute(THLADConnection&, const THLUserContext&, const std::string&) override {
        Calls += "substitute ";
    }
    void NotifyVacationRequestConfiguredUser(THLADConnection&, const THLUserContext&, const std::string&) override {
        Calls += "configured ";
    }
    void NotifyVacationRequestWorkgroupHeads(THLADConnection&, const THLUserContext&, const std::string&) override {
        Calls += "heads ";
    }
    void NotifyVacationRequestSupervisors(THLADConnection&, const THLUserContext&, const std::string&) override {
        Calls += "supervisors ";
    }
    // Grows until a test clears it. The tests clear it right before the action they look at,
    // otherwise the notices of the preparing steps would stand in front of the expected text.
    std::string Calls;
};

// The range from this Thursday to the following Tuesday covers six calendar days. With the full
// holiday on the 13th and the weekend of the 14th and 15th left out, the 12th, 16th and 17th
// remain as days that can get an absence.
const TDateTime kThursday = EncodeDate(2026, 2, 12); // Friday 13 is a full holiday, Monday 16 a half one
const TDateTime kTuesday = EncodeDate(2026, 2, 17);
// The added 0.5 is half a day, thus noon. This is the moment handed to approving, rejecting and
// checking, and it lies after the requested range.
const TDateTime kMoment = EncodeDate(2026, 4, 14) + 0.5;

} // namespace

// Adds to the totals fixture what a request needs: absence types, a vacation account in days and a
// notifier that can be read back. The helpers read the tables directly, so the tests see what was
// stored and not what an object in memory holds.
class WTVacationRequests : public WTTotals {
protected:
    void SetUp() override {
        WTTotals::SetUp();
        // The return of a skip or a fatal failure in the base method leaves only that method.
        // Without this check the code below would go on with a database that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        InsertAbsenceTypes();
        // The columns of the check come with the fix-ups the server makes when it opens the database.
        THLDBLogList errors;
        ASSERT_TRUE(HLDBApplyOpenFixups(*C(), errors));
        // The account starts with 10 days of entitlement and 10 days left for 2026, the year of
        // the requested range. The expected values of DaysLeft are counted from this 10.
        Insert("vacationaccounts", {V("vacationaccount_nr", kAccount), V("user_nr", kUser), I("year", 2026),
                                    I("accounttype", wtvaDays), N("daysentitlement", 10), N("daysleft", 10)});
        fNotifier = std::make_shared<TRecordingNotifier>();
        // The notifier is set through a free function and not handed to the calls under test, so
        // it has to be taken out again in TearDown.
        WTSetVacationRequestNotifier(fNotifier);
    }
    void TearDown() override {
        // Done before the base method takes its part down, so that no later test reports its
        // notices to the recorder of this one.
        WTSetVacationRequestNotifier(nullptr);
        WTTotals::TearDown();
    }
    // Inserts the row directly, without the code under test, so a test can also start from a state
    // such as wtasApproved that has no absence days. The returned number serves as the key of the
    // request and, once it is approved, of its absence block.
    std::string Request(const std::string& type, TDateTime begin, TDateTime end, bool halfday = false,
                        int state = wtasRequested, const std::string& user = kUser) {
        const std::string nr = CreateGUIDString();
        std::vector<TValue> v = {V("vacationrequest_nr", nr),         V("user_nr", user),
                                 V("absencetype_nr", type),           D("date_begin", begin),
                                 I("halfday_begin", halfday ? 1 : 0), I("approvementstate", state)};
        // An end of 0 leaves date_end out of the insert, which gives a request with no end.
        if (end > 0) v.push_back(D("date_end", end));
        Insert("vacationrequests", v);
        return nr;
    }
    // The live absence days of the block as "dd:type" with U, u (half day) or K.
    std::string Days(const std::string& block) {
        // Rows with storniert set are left out, and the order by date makes the result comparable
        // as one string. A full vacation day on the 12th followed by a half one on the 16th gives
        // "12:U 16:u ", with a blank after the last entry too.
        auto q = HLDBOpenSql(C(),
                             "select itemdate, absencetype_nr from absencedays where absenceblock_nr = :nr and "
                             "storniert is null order by itemdate",
                             P(block), true);
        std::string s;
        for (q->First(); !q->Eof(); q->Next()) {
            const std::string type = q->FieldByName("absencetype_nr").AsString();
            s += FormatDateTime("dd", q->FieldByName("itemdate").AsDateTime()) + ":" +
                 (type == kVacation       ? "U"
                  : type == kVacationHalf ? "u"
                  : type == kSick         ? "K"
                                          : "?") +
                 " ";
        }
        return s;
    }
    int State(const std::string& nr) {
        return Count("select approvementstate from vacationrequests where vacationrequest_nr = :nr", P(nr));
    }
    // Reads the stored column, so a change of the account counts only once it has been written to
    // the database.
    double DaysLeft() { return Hours("vacationaccounts", "vacationaccount_nr", kAccount, "daysleft"); }
    const std::string kAccount = Id(901);
    std::shared_ptr<TRecordingNotifier> fNotifier;
};

// The states are written as plain numbers to pin the values kept in approvementstate. The numbers
// 6 and -1 lie just outside the range 0 to 5 and must give an empty text and the picture index -1.
TEST(WTVacationRequestStates, TextsAndPictures) {
    const struct {
        int State;
        const char* Text;
        int Image;
    } cases[] = {
        {0, "Beantragt", 265}, {1, "Genehmigt", 261}, {2, "Abgelehnt", 290}, {3, "Rücksprache erforderlich", 36},
        {4, "Storniert", 1},   {5, "Geprüft", 262},   {6, "", -1},           {-1, "", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(WTVacationrequestGetApprovementstatename(c.State), c.Text) << c.State;
        EXPECT_EQ(GetVacationRequestStateImageIndex(c.State), c.Image) << c.State;
    }
}

TEST_P(WTVacationRequests, ApprovingWritesTheWorkDaysOfTheRange) {
    // Left follows from the days: vacation takes 1 + 0.5 + 1 = 2.5 of 10 and leaves 7.5, with the
    // half day coming from the half holiday on the 16th. With a half first day it is 0.5 + 0.5 + 1
    // = 2, which leaves 8. Sickness takes nothing from the account and is written as whole days
    // even though the request asks for a half first day.
    const struct {
        const char* Name;
        std::string Type;
        bool Halfday;
        const char* Days;
        double Left;
    } cases[] = {
        {"vacation", kVacation, false, "12:U 16:u 17:U ", 7.5},
        {"half first day", kVacation, true, "12:u 16:u 17:U ", 8},
        {"sickness", kSick, true, "12:K 16:K 17:K ", 10},
    };
    for (const auto& c : cases) {
        // The count of live days further down runs over the whole table, so each case starts with
        // an empty one.
        Exec("delete from absencedays");
        const std::string nr = Request(c.Type, kThursday, kTuesday, c.Halfday);
        fNotifier->Calls.clear();
        ASSERT_TRUE(ApproveVacationRequest(A(), fActing, nullptr, nr, kMoment)) << c.Name;
        EXPECT_EQ(State(nr), wtasApproved);
        EXPECT_EQ(Text("select approvedby_nr from vacationrequests where vacationrequest_nr = :nr", P(nr)),
                  kSupervisor);
        // The number of the request is also the number of the absence block, which is why nr finds
        // the days and the block.
        EXPECT_EQ(Days(nr), c.Days) << c.Name;
        EXPECT_EQ(Count("select count(*) from absenceblocks where absenceblock_nr = :nr", P(nr)), 1) << c.Name;
        EXPECT_DOUBLE_EQ(DaysLeft(), c.Left) << c.Name;
        EXPECT_EQ(fNotifier->Calls, "ask user substitute configured heads supervisors ") << c.Name;
        // A second approval leaves one block and one set of days.
        ASSERT_TRUE(ApproveVacationRequest(A(), fActing, nullptr, nr, kMoment));
        EXPECT_EQ(Days(nr), c.Days) << c.Name;
        EXPECT_EQ(Count("select count(*) from absenceblocks where absenceblock_nr = :nr", P(nr)), 1) << c.Name;
        // Counted without the block number, so days that a second approval wrote under another
        // block would be noticed as well.
        EXPECT_EQ(Count("select count(*) from absencedays where storniert is null"), 3) << c.Name;
        // Takes the days back so that the account stands at 10 again for the next case.
        ASSERT_TRUE(ResetVacationRequest(A(), fActing, nullptr, nr));
    }
    // A number that no request has must make the call return false before any notice goes out.
    fNotifier->Calls.clear();
    EXPECT_FALSE(ApproveVacationRequest(A(), fActing, nullptr, Id(777), kMoment));
    EXPECT_EQ(fNotifier->Calls, "");
}

// One request passes through all the steps in turn: approved, feedback, rejected, approved, reset,
// checked, approved, deleted. Each step starts from what the one before left behind, so the order
// of the blocks cannot be changed freely.
TEST_P(WTVacationRequests, RejectingResettingAndDeletingRemoveTheDays) {
    const std::string nr = Request(kVacation, kThursday, kTuesday);
    ASSERT_TRUE(ApproveVacationRequest(A(), fActing, nullptr, nr, kMoment));
    ASSERT_DOUBLE_EQ(DaysLeft(), 7.5);

    fNotifier->Calls.clear();
    // The single quotes would end an SQL text literal early, and the umlaut depends on the
    // encoding. Both must come back unchanged from the column.
    ASSERT_TRUE(SetVacationRequestFeedbackRequired(A(), fActing, nr, "Bitte 'Dienstag' klären"));
    EXPECT_EQ(State(nr), wtasFeedbackRequired);
    EXPECT_EQ(Days(nr), "12:U 16:u 17:U ") << "feedback keeps the days";
    EXPECT_EQ(Text("select rejectedcomment from vacationrequests where vacationrequest_nr = :nr", P(nr)),
              "Bitte 'Dienstag' klären");
    EXPECT_EQ(fNotifier->Calls, "user ");

    fNotifier->Calls.clear();
    ASSERT_TRUE(RejectVacationRequest(A(), fActing, nullptr, nr, "zu viele", kMoment));
    EXPECT_EQ(State(nr), wtasRejected);
    EXPECT_EQ(Days(nr), "");
    // There is no condition on storniert here, so the row of the block itself must be gone and not
    // merely be marked.
    EXPECT_EQ(Count("select count(*) from absenceblocks"), 0);
    EXPECT_DOUBLE_EQ(DaysLeft(), 10);
    // Both types are needed, because the half holiday on the 16th was written with the half-day
    // type. P binds the first one as :nr, and the second is added as :half.
    THLDBParams types = P(kVacation);
    types.Add("half", Variant(kVacationHalf));
    EXPECT_EQ(Count("select count(*) from worktimetotals where storniert is null and (absencetype_nr = :nr or "
                    "absencetype_nr = :half)",
                    types),
              0)
        << "the work days' totals are recomputed without the absence";
    EXPECT_EQ(fNotifier->Calls, "user substitute ");

    // A rejected request can be approved again, which gives the reset below days to remove.
    ASSERT_TRUE(ApproveVacationRequest(A(), fActing, nullptr, nr, kMoment));
    fNotifier->Calls.clear();
    ASSERT_TRUE(ResetVacationRequest(A(), fActing, nullptr, nr));
    EXPECT_EQ(State(nr), wtasRequested);
    EXPECT_EQ(Days(nr), "");
    // The earlier rejection stored "zu viele". After the new approval and the reset nothing of it
    // may remain.
    EXPECT_EQ(Text("select rejectedcomment from vacationrequests where vacationrequest_nr = :nr", P(nr)), "");
    EXPECT_DOUBLE_EQ(DaysLeft(), 10);
    EXPECT_EQ(fNotifier->Calls, "user+ substitute configured ");

    ASSERT_TRUE(CheckVacationRequest(A(), fActing, nullptr, nr, kMoment));
    EXPECT_EQ(State(nr), wtasChecked);
    EXPECT_EQ(Text("select checkedby_nr from vacationrequests where vacationrequest_nr = :nr", P(nr)), kSupervisor);

    ASSERT_TRUE(ApproveVacationRequest(A(), fActing, nullptr, nr, kMoment));
    ASSERT_TRUE(DeleteVacationRequest(A(), fActing, nullptr, nr));
    EXPECT_EQ(Days(nr), "");
    EXPECT_DOUBLE_EQ(DaysLeft(), 10);
    EXPECT_EQ(Count("select count(*) from vacationrequests where storniert is null"), 0);
    // The first number is well formed but belongs to no request, the second is empty. All five
    // actions must answer both with false.
    for (const std::string& missing : {Id(777), std::string()}) {
        EXPECT_FALSE(RejectVacationRequest(A(), fActing, nullptr, missing, "", kMoment));
        EXPECT_FALSE(ResetVacationRequest(A(), fActing, nullptr, missing));
        EXPECT_FALSE(SetVacationRequestFeedbackRequired(A(), fActing, missing, ""));
        EXPECT_FALSE(CheckVacationRequest(A(), fActing, nullptr, missing, kMoment));
        EXPECT_FALSE(DeleteVacationRequest(A(), fActing, nullptr, missing));
    }
}

// Three requests are planted: an open one in May, an approved one in June and one of the second
// user that begins in July and has no end.
TEST_P(WTVacationRequests, TheListHoldsTheRequestsNotApproved) {
    const std::string open = Request(kVacation, EncodeDate(2026, 5, 4), EncodeDate(2026, 5, 8));
    Request(kVacation, EncodeDate(2026, 6, 1), EncodeDate(2026, 6, 5), false, wtasApproved);
    const std::string noEnd = Request(kVacation, EncodeDate(2026, 7, 1), 0, false, wtasRequested, kUser2);
    TWTVacationRequests list;
    // An empty user and dates of 0 set no limit, so only the state decides what is read.
    ASSERT_TRUE(list.ReadFromDatabase(A(), "", 0, 0));
    ASSERT_EQ(list.vacationrequests.size(), 2u) << "approved requests are not read";
    EXPECT_EQ(list.vacationrequests[0]->vacationrequest_nr, open);
    // The part after the semicolon is no user number and drops out, while the valid part still
    // limits the list to the second user.
    ASSERT_TRUE(list.ReadFromDatabase(A(), kUser2 + ";not a key", 0, 0));
    ASSERT_EQ(list.vacationrequests.size(), 1u);
    EXPECT_EQ(list.vacationrequests[0]->vacationrequest_nr, noEnd);
    // The request without an end starts on 1 July, after this range, so only the one from 4 to 8
    // May is left.
    ASSERT_TRUE(list.ReadFromDatabase(A(), "", EncodeDate(2026, 5, 1), EncodeDate(2026, 5, 31)));
    ASSERT_EQ(list.vacationrequests.size(), 1u);

    // This list is never read. The lookups get the connection and must work without a
    // ReadFromDatabase before them.
    TWTVacationRequests all;
    // 8 May + 0.9 is late in the evening of the last day and thus greater than the stored end. The
    // request must still be found, since its last day counts as a whole.
    EXPECT_EQ(all.GetVacationrequestNrForUserAndDate(A(), kUser, EncodeDate(2026, 5, 8) + 0.9), open);
    EXPECT_FALSE(all.HasVacationRequest(A(), kUser, EncodeDate(2026, 5, 9)));
    EXPECT_TRUE(all.HasVacationRequest(A(), kUser2, EncodeDate(2030, 1, 1))) << "no end: every date from the begin";
    EXPECT_FALSE(all.HasVacationRequest(A(), kUser2, EncodeDate(2026, 6, 30)));
    EXPECT_EQ(all.FindVacationRequestByNr(A(), noEnd)->user_nr, kUser2);
    EXPECT_EQ(all.FindVacationRequestByNr(A(), Id(777)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTVacationRequests, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
