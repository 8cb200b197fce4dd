// labels: sqlite
// The vacation-request notices on SQLite: recipients, message commands, reminders, queued e-mails and the texts.
#include "data/schema/HLDBPatchlevel83.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLMessaging.h"
#include "tests/support/HLTestDesktopContext.h"
#include "worktime/WTVacationRequestNotices.h"
#include "worktime/tests/WTTotalsFixture.h"

namespace hl::test::wttotals {

namespace {

// Checks who is told about a vacation request, by which message command, reminder or e-mail, and
// in what words. A test writes a request for the one employee, switches on the settings it needs
// and calls a notice function as a given acting user; messages and reminders are then read from
// the database and e-mails from a list the fixture collects. Settings have to be written before
// the call that depends on them, and earlier messages or e-mails are cleared where a later check
// looks at the new ones alone.
const std::string kHead = Id(601), kSecondHead = Id(602), kSubstitute = Id(603), kConfigured = Id(604),
                  kRequestSupervisor = Id(605);

// An e-mail caught by the fixture's queue function instead of being passed on.
struct TMail {
    std::string User, Subject, Body;
};

} // namespace

class WTVacationRequestNotices : public WTTotals {
protected:
    // The order counts: the base writes the world first, the additional users follow, and the
    // program starts on the finished database. A skipped or failed base set-up ends here, before
    // anything touches the connection.
    void SetUp() override {
        WTTotals::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const auto& [user, name] :
             {std::pair{kHead, "Leitung"}, std::pair{kSecondHead, "Zweite"}, std::pair{kSubstitute, "Vertretung"},
              std::pair{kConfigured, "Personal"}, std::pair{kRequestSupervisor, "Vorgesetzt"}})
            Insert("users", {V("user_nr", user), V("shortcut", name), V("firstname", "Erika"), V("lastname", name),
                             I("accessmode", 0)});
        C()->HLUserNr = kSupervisor;
        // A global switch, so TearDown has to set it back or it would stay on for later tests.
        InternalMessagingAvailable = true;
        // the program starts on the database; its settings dialog switched the reminders on
        fStart = std::make_unique<TProgramStart>(*C());
        // Only the reminders are switched on; the e-mail and recipient settings keep their
        // defaults until a test writes them.
        fStart->WriteSystemSettings([](TSysConfiguration& s) { s.ModuleActiveReminders = true; });
        // the supervisor decides, logged in to the program
        fActing = fStart->Context(kSupervisor).User.Context();
        // The function captures this and would outlive the fixture if TearDown did not remove it.
        // Returning true reports the e-mail as queued.
        WTSetQueueEmailToUser([this](const std::string& user, const std::string& subject, const std::string& body) {
            fMails.push_back({user, subject, body});
            return true;
        });
    }
    // Runs even when SetUp stopped early, when fStart may still be null, which reset() allows.
    // Anonymous names are switched off here rather than in the test, so a failed assertion cannot
    // leave them on. The program start was built on the base's connection and therefore goes
    // before the base tears down.
    void TearDown() override {
        HLSetAnonymousNames(false);
        WTSetQueueEmailToUser(nullptr);
        fStart.reset();
        InternalMessagingAvailable = false;
        WTTotals::TearDown();
    }
    // Hides the base's Request for month totals. Approver, approval date, supervisor and
    // substitute are stored whatever the state, so a notice without an approver line shows that
    // the state decided it, not a missing value. An end of 0 leaves date_end unset, and an empty
    // comment leaves its column out.
    std::string Request(int state, const std::string& comment = "", TDateTime end = EncodeDate(2026, 5, 8)) {
        const std::string nr = CreateGUIDString();
        std::vector<TValue> v = {V("vacationrequest_nr", nr),
                                 V("user_nr", kUser),
                                 D("date_begin", EncodeDate(2026, 5, 4)),
                                 I("approvementstate", state),
                                 V("substitute_nr", kSubstitute),
                                 V("supervisor_nr", kRequestSupervisor),
                                 V("approvedby_nr", kSupervisor),
                                 D("date_approved", EncodeDate(2026, 4, 14)),
                                 D("date_created", EncodeDate(2026, 4, 1))};
        if (end > 0) v.push_back(D("date_end", end));
        if (!comment.empty()) v.push_back(V("rejectedcomment", comment));
        Insert("vacationrequests", v);
        return nr;
    }
    // The messages written, as "<command>:<recipient's last name>".
    std::string Messages() {
        auto q = HLDBOpenSql(C(),
                             "select m.command, u.lastname from messaging m, users u where u.user_nr = m.user_nr "
                             "order by m.date_created, m.messaging_nr",
                             THLDBParams(), true);
        std::vector<std::string> list;
        for (q->First(); !q->Eof(); q->Next())
            list.push_back(q->FieldByName("command").AsString() + ":" + q->FieldByName("lastname").AsString());
        // Sorted as text, so the expected strings do not depend on creation times or on generated
        // numbers. Duplicates stay, and every entry ends with a space, the last one too.
        std::sort(list.begin(), list.end());
        std::string s;
        for (const std::string& m : list) s += m + " ";
        return s;
    }
    // The user belongs to two groups with the same head and the same second in charge, who is
    // active in only one of them. Telling the heads therefore yields two messages for the head and
    // one for the second.
    void Workgroups() {
        for (const auto& [group, head, second, active] :
             {std::tuple{Id(701), kHead, kSecondHead, 0}, std::tuple{Id(702), kHead, kSecondHead, 1}}) {
            Insert("workgroups", {V("workgroup_nr", group), V("groupname", "Gruppe"), V("incharge_nr", head),
                                  V("secondincharge_nr", second), I("secondinchargeactive", active)});
            Insert("workgroupusers",
                   {V("workgroupuser_nr", CreateGUIDString()), V("workgroup_nr", group), V("user_nr", kUser)});
        }
    }
    // The system settings the program read.
    static const TSysConfiguration& Sys() { return *SysConfiguration; }

    // Separate from the base's fProgram, which stays null here: contexts come from
    // fStart->Context(), not from LogIn().
    std::unique_ptr<TProgramStart> fStart;
    // Grows with every e-mail queued in a test; tests clear it before a call whose e-mails they
    // look up by position or number.
    std::vector<TMail> fMails;
};

TEST_P(WTVacationRequestNotices, TextsOfARequestAndItsState) {
    const std::string rejected = Request(wtasRejected, "zu viele (Mai)");
    // The approved request carries a comment too, to show that the state text adds it for a
    // rejection and not here.
    const std::string approved = Request(wtasApproved, "alt");
    // Without an end date the text stops after the first day instead of showing a range.
    const std::string open = Request(wtasRequested, "", 0);
    EXPECT_EQ(GetVacationRequestText(A(), fActing, rejected), "Erika Muster vom 04.05.2026-08.05.2026");
    EXPECT_EQ(GetVacationRequestText(A(), fActing, open), "Erika Muster vom 04.05.2026");
    EXPECT_EQ(GetVacationRequestText(A(), fActing, ""), "");
    EXPECT_EQ(GetVacationRequestStateText(A(), rejected, true), "Abgelehnt (zu viele (Mai))");
    EXPECT_EQ(GetVacationRequestStateText(A(), rejected, false), "Abgelehnt");
    EXPECT_EQ(GetVacationRequestStateText(A(), approved, true), "Genehmigt");
}

TEST_P(WTVacationRequestNotices, UnderAnonymousNamesTheTextsSpareTheActingUserAlone) {
    // The approver's name is checked in the e-mail body, so e-mails have to be switched on for
    // this test.
    fStart->WriteSystemSettings([&](TSysConfiguration& s) { s.WTVacationRequestNotifySendEmail = true; });
    HLSetAnonymousNames(true);
    const THLUserContext employee = fStart->Context(kUser).User.Context();
    const THLUserContext supervisor = fActing;
    const THLUserContext other = OtherAdministrator();
    const std::string anonymous = std::string(HLAnonymousWord) + " ";
    struct Case {
        std::string Name;
        // A reference, so the contexts above have to live as long as the table of cases.
        const THLUserContext& Acting;
        std::string Requester; // the request's user as named in its text ("": anonymous)
        std::string Approver;  // the approver as named in the notice ("": anonymous)
    };
    // A name appears only where that person is the one acting. The same request thus shows the
    // requester in the first case, the approver in the second and nobody in the third.
    const Case cases[] = {
        {"the requester acts", employee, "Erika Muster", ""},
        {"the supervisor acts", supervisor, "", "Erika Chef"},
        {"a third acts", other, "", ""},
    };
    const std::string nr = Request(wtasApproved);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string text = GetVacationRequestText(A(), c.Acting, nr);
        if (c.Requester.empty()) {
            // A search backwards from position 0 can match only at the start, so this tests that
            // the text begins with the anonymous word and a space; what follows is left open.
            EXPECT_EQ(text.rfind(anonymous, 0), 0u) << text;
        } else {
            EXPECT_EQ(text, c.Requester + " vom 04.05.2026-08.05.2026");
        }
        fMails.clear();
        ASSERT_TRUE(NotifyVacationRequestUser(A(), c.Acting, Sys(), nr, false));
        ASSERT_EQ(fMails.size(), 1u);
        const std::string& body = fMails[0].Body;
        const std::size_t approver = body.find("Genehmigt von: ");
        ASSERT_NE(approver, std::string::npos) << body;
        // 15 is the length of the label just found. Only as many characters as the expected name
        // has are compared, because further text may follow.
        EXPECT_EQ(body.substr(approver + 15, (c.Approver.empty() ? anonymous : c.Approver).size()),
                  c.Approver.empty() ? anonymous : c.Approver)
            << body;
    }
}

TEST_P(WTVacationRequestNotices, TheUserIsToldOfEachDecision) {
    fStart->WriteSystemSettings([&](TSysConfiguration& s) { s.WTVacationRequestNotifySendEmail = true; });
    const struct {
        int State;
        bool Requested;
        const char* Subject;
        const char* FirstLine;
        // The flag passed as Requested turns an open request from no notice at all into one about
        // its being discarded. It does not do so for a checked request, which stays without notice
        // even with the flag.
        bool Told;
    } cases[] = {
        {wtasRequested, false, "", "", false},
        {wtasRequested, true, "REVID - Urlaubsantrag verworfen", "Ihr Urlaubsantrag wurde verworfen.", true},
        {wtasCanceled, false, "REVID - Urlaubsantrag verworfen", "Ihr Urlaubsantrag wurde verworfen.", true},
        {wtasApproved, false, "REVID - Urlaubsantrag genehmigt", "Ihr Urlaubsantrag wurde genehmigt.", true},
        {wtasRejected, false, "REVID - Urlaubsantrag abgelehnt", "Ihr Urlaubsantrag wurde abgelehnt.", true},
        {wtasFeedbackRequired, false, "REVID - Rücksprache zu Antrag",
         "Ihr Urlaubsantrag benötigt noch eine Rücksprache.", true},
        {wtasChecked, true, "", "", false},
    };
    for (const auto& c : cases) {
        fMails.clear();
        const std::string nr = Request(c.State);
        EXPECT_EQ(NotifyVacationRequestUser(A(), fActing, Sys(), nr, c.Requested), c.Told) << c.State;
        // The number of e-mails is checked for the silent cases as well, before the loop skips
        // their texts.
        ASSERT_EQ(fMails.size(), c.Told ? 1u : 0u) << c.State;
        if (!c.Told) continue;
        EXPECT_EQ(fMails[0].User, kUser);
        EXPECT_EQ(fMails[0].Subject, c.Subject);
        std::string body =
            std::string("Dies ist eine automatische Mitteilung aus dem REVID-System.\r\r") + c.FirstLine +
            "\r\rErika Muster vom 04.05.2026-08.05.2026\rStatus: " + WTVacationrequestGetApprovementstatename(c.State);
        // Only the approval names the approver, though every request written here has one stored.
        if (c.State == wtasApproved) body += "\rGenehmigt von: Erika Chef am 14.04.2026";
        EXPECT_EQ(fMails[0].Body, body) << c.State;
    }
    // Five of the seven cases tell the user, and each of those leaves one message with command 26.
    EXPECT_EQ(Count("select count(*) from messaging where command = 26 and user_nr = :nr", P(kUser)), 5);
    EXPECT_FALSE(NotifyVacationRequestUser(A(), fActing, Sys(), Id(777), true));
}

TEST_P(WTVacationRequestNotices, HeadsSupervisorsSubstituteAndTheConfiguredUser) {
    Workgroups();
    // The head of both groups also becomes the employment's supervisor, so one person is reached
    // by two routes. The parameter nr holds the supervisor here, not the employee.
    THLDBParams supervisor = P(kHead);
    supervisor.Add("user", Variant(kUser));
    Exec("update employments set supervisor_nr = :nr where user_nr = :user", supervisor);
    const std::string approved = Request(wtasApproved);
    // Off: nobody but the substitute.
    EXPECT_FALSE(NotifyVacationRequestWorkgroupHeads(A(), fActing, Sys(), approved));
    EXPECT_FALSE(NotifyVacationRequestSupervisors(A(), fActing, Sys(), approved));
    EXPECT_FALSE(NotifyVacationRequestConfiguredUser(A(), fActing, Sys(), approved));
    // The substitute is told without any recipient setting, as long as the request names one.
    EXPECT_TRUE(NotifyVacationRequestSubstitute(A(), fActing, Sys(), approved));
    EXPECT_EQ(Messages(), "26:Vertretung ");
    EXPECT_TRUE(fMails.empty()) << "no e-mail without the setting";
    // Emptied so that the next list holds only what the calls after the change of settings write.
    Exec("delete from messaging");

    fStart->WriteSystemSettings([&](TSysConfiguration& s) {
        s.WTVacationRequestNotifyWorkgroupInChargeOf = true;
        s.WTVacationRequestNotifyDepartmentInChargeOf = true;
        s.WTVacationRequestNotify_nr = kConfigured;
        s.WTVacationRequestNotifySendEmail = true;
    });
    EXPECT_TRUE(NotifyVacationRequestWorkgroupHeads(A(), fActing, Sys(), approved));
    EXPECT_TRUE(NotifyVacationRequestSupervisors(A(), fActing, Sys(), approved));
    EXPECT_TRUE(NotifyVacationRequestConfiguredUser(A(), fActing, Sys(), approved));
    // The head appears once for each group and once as supervisor, the second in charge only for
    // the group where that role is active, and the configured user once. Recipients are not merged
    // across groups or calls.
    EXPECT_EQ(Messages(), "26:Leitung 26:Leitung 26:Leitung 26:Personal 26:Zweite ")
        << "the head of two groups who is also the supervisor is told three times";
    ASSERT_FALSE(fMails.empty());
    // The first e-mail comes from the call for the workgroup heads. An approved request is
    // announced as changed, an open one further down as created.
    EXPECT_EQ(fMails[0].Subject, "REVID - Ein Urlaubsantrag wurde geändert");
    EXPECT_NE(fMails[0].Body.find("\rGenehmigt von: Erika Chef am 14.04.2026"), std::string::npos);
    EXPECT_EQ(Count("select count(*) from reminders where user_nr = :nr", P(kConfigured)), 1);

    fMails.clear();
    const std::string open = Request(wtasRequested);
    EXPECT_TRUE(NotifyVacationRequestWorkgroupHeads(A(), fActing, Sys(), open));
    EXPECT_EQ(fMails[0].Subject, "REVID - Ein Urlaubsantrag wurde erstellt");
    EXPECT_EQ(fMails[0].Body.find("Genehmigt von"), std::string::npos);
    EXPECT_FALSE(NotifyVacationRequestConfiguredUser(A(), fActing, Sys(), open)) << "only approvals";
    // A rejection is not passed on to the heads even with their setting on.
    EXPECT_FALSE(NotifyVacationRequestWorkgroupHeads(A(), fActing, Sys(), Request(wtasRejected)));
}

TEST_P(WTVacationRequestNotices, SupervisorsOfTheRequestAreAskedToCheck) {
    const std::string open = Request(wtasRequested);
    // The one asked is the supervisor stored in the request, with command 27 instead of 26 and a
    // reminder beside the message. None of the recipient settings is on here.
    ASSERT_TRUE(AskSupervisorsToCheckVacationRequest(A(), fActing, Sys(), open));
    EXPECT_EQ(Messages(), "27:Vorgesetzt ");
    EXPECT_EQ(Text("select comment from reminders where user_nr = :nr", P(kRequestSupervisor)), "Urlaubsantrag prüfen");
    Exec("delete from messaging");
    Exec("delete from reminders");
    // Only an open request is put up for checking. With both tables emptied first, the empty
    // results below show that an approved one writes neither message nor reminder.
    EXPECT_FALSE(AskSupervisorsToCheckVacationRequest(A(), fActing, Sys(), Request(wtasApproved)));
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Count("select count(*) from reminders"), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTVacationRequestNotices, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
