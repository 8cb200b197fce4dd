// labels: sqlite
// The month-total request workflow on SQLite: the state changes with their column parts, confirming, approving,
// rejecting, taking back, cancelling the open requests, and the error gate answered from a script.
#include "data/HLDBRightNames.h"
#include "worktime/tests/WTTotalsFixture.h"

namespace hl::test::wttotals {

namespace {

// The first working day of the month; the tests add whole days to it.
const TDateTime kMarch2 = EncodeDate(2026, 3, 2);
// Columns() compares for equality with this value, so it must match the time the fixture's clock
// gives, to the minute.
const TDateTime kNow = At(EncodeDate(2026, 4, 15), 10);
// The date that Request() writes into its columns, which lets Columns() tell an untouched date
// from a renewed one.
const TDateTime kOld = EncodeDate(2026, 4, 1);

} // namespace

// Drives a month's request through its states, 0 open, 1 confirmed, 2 approved, 3 accounted and 4
// rejected, and checks the row and the linked days after each step. fEmployee confirms and
// fActing, the supervisor, approves or rejects; both are logged in during SetUp, and a test that
// changes rights has to log in again.
class WTMonthtotalRequests : public WTTotals {
protected:
    void SetUp() override {
        WTTotals::SetUp();
        // A skip or a fatal failure in the base only ends the base method, so it must be checked
        // here before the program is started on a missing database.
        if (IsSkipped() || HasFatalFailure()) return;
        // the program starts; the employee and the approving supervisor log in from their rows and groups
        StartProgram();
        fEmployee = LogIn(kUser);
        // The supervisor starts with the right to approve only. The tests add further rights where
        // the outcome depends on them.
        fActing = LogInWith(kSupervisor, {hlrights::MonthEndApproveTimes});
    }
    // The actor and date columns of a request as letters: "-" null, "o" the old value, "A" the acting user or now.
    std::string Columns(const std::string& nr) {
        // Letters come in pairs, actor then date, for confirmed, approved, accounted and rejected.
        // "ooAAoo--" means the approval is new, the rejection is cleared and the rest is
        // untouched.
        auto q = HLDBOpenSql(C(), "select * from monthtotalrequests where monthtotalrequest_nr = :nr", P(nr), true);
        std::string s;
        for (const char* c :
             {"confirmedbyuser_nr", "date_confirmedbyuser", "approvedbysupervisor_nr", "date_approvedbysupervisor",
              "accountedby_nr", "date_accounted", "rejectedby_nr", "date_rejected"}) {
            // Any value that is none of the known ones becomes a question mark, which matches no
            // expected string. An actor holding the empty guid shows as "e", apart from null.
            const THLDBField& f = q->FieldByName(c);
            if (f.IsNull())
                s += '-';
            else if (std::string(c).rfind("date_", 0) == 0)
                s += f.AsDateTime() == kNow ? 'A' : f.AsDateTime() == kOld ? 'o' : '?';
            else
                s += f.AsString() == kSupervisor ? 'A'
                     : f.AsString() == kUser2    ? 'o'
                     : f.AsString() == kEmpty    ? 'e'
                                                 : '?';
        }
        return s;
    }
    // Fills all eight columns, so a state change shows both what it sets and what it leaves alone.
    // The actor is kUser2, who is neither the employee nor the acting supervisor.
    std::string FullRequest() {
        const std::string nr = Request(kUser, 2026, 3, 2, true, true, true, true);
        // The update has no condition and reaches every row of the table, not just the new one.
        Exec("update monthtotalrequests set confirmedbyuser_nr = :nr, approvedbysupervisor_nr = :nr, accountedby_nr "
             "= :nr, rejectedby_nr = :nr",
             P(kUser2));
        return nr;
    }
    // Needs an existing request: std::stoi throws on the empty text of a missing row or a null
    // state.
    int State(const std::string& nr) { return std::stoi(RequestColumn(nr, "approvalstate")); }
    // Two days of March with a stamp each.
    void March() {
        // Together 16.5 worked and 16 target hours, so the dialogs show 16:30, 16:00 and 0:30. The
        // second day has negative overtime, which makes the sum differ from either day.
        fDay1 = Day(kUser, kMarch2, 9, 8, 1);
        fDay2 = Day(kUser, kMarch2 + 1, 7.5, 8, -0.5);
        fStamp1 = StampOf(kUser, fDay1, At(kMarch2, 8));
        fStamp2 = StampOf(kUser, fDay2, At(kMarch2 + 1, 8));
    }
    // Filled by March() and empty until then.
    std::string fDay1, fDay2, fStamp1, fStamp2;
};

// Compares the SQL part of each state as text and then its effect on a full request. Approving is
// the only step that also clears the rejection; state 0 clears everything.
TEST_P(WTMonthtotalRequests, EachStateSetsItsColumns) {
    const struct {
        int State;
        const char* Part;
        const char* Columns;
    } cases[] = {
        {0,
         "accountedby_nr = null, date_accounted = null, confirmedbyuser_nr = null, date_confirmedbyuser = null, "
         "approvedbysupervisor_nr = null, date_approvedbysupervisor = null, rejectedby_nr = null, date_rejected = "
         "null",
         "--------"},
        {1, "confirmedbyuser_nr = :hluser_nr, date_confirmedbyuser = :now", "AAoooooo"},
        {2,
         "approvedbysupervisor_nr = :hluser_nr, date_approvedbysupervisor = :now, rejectedby_nr = null, "
         "date_rejected = null",
         "ooAAoo--"},
        {3, "accountedby_nr = :hluser_nr, date_accounted = :now", "ooooAAoo"},
        {4, "rejectedby_nr = :hluser_nr, date_rejected = :now", "ooooooAA"},
    };
    // Kept to show that the connection's user number is restored after the state changes.
    const std::string before = C()->HLUserNr;
    for (const auto& c : cases) {
        EXPECT_EQ(WTMonthtotalRequestStateColumns(c.State), c.Part);
        // A new full request for each state, so that no column carries over from the case before.
        const std::string nr = FullRequest();
        ASSERT_TRUE(WTMonthtotalRequestSetState(A(), fActing, nr, c.State)) << c.State;
        EXPECT_EQ(Columns(nr), c.Columns) << c.State;
        EXPECT_EQ(State(nr), c.State);
        // Removes the request so that the next case does not create a second one for the same
        // month.
        Exec("delete from monthtotalrequests where monthtotalrequest_nr = :nr", P(nr));
    }
    EXPECT_EQ(C()->HLUserNr, before) << "the acting user is the macro's value only for the operation";
    const std::string cancelled = FullRequest();
    // A cancelled request can no longer change its state, even though its row still exists.
    Exec("update monthtotalrequests set storniert = :now where monthtotalrequest_nr = :nr", P(cancelled));
    // In order: a cancelled request, an unknown number, an empty string, the empty guid, and a
    // valid request with a state that does not exist.
    for (const auto& [nr, state] : {std::pair{cancelled, 1}, std::pair{Id(888), 1}, std::pair{std::string(), 1},
                                    std::pair{kEmpty, 1}, std::pair{FullRequest(), 5}})
        EXPECT_FALSE(WTMonthtotalRequestSetState(A(), fActing, nr, state)) << nr << " " << state;
    EXPECT_EQ(WTMonthtotalRequestStateColumns(5), "");
}

// Confirming is possible from the first day after the month. It creates the request with the
// month's sums and links days and stamps to it.
TEST_P(WTMonthtotalRequests, ConfirmingWaitsForTheMonthEndAndLinksTheDays) {
    March();
    SetToday(2026, 3, 31);
    TWTWorktimeTotals list;
    // The call fails on the date before it asks or stores anything, so one message is all that is
    // shown.
    EXPECT_FALSE(list.MonthtotalRequestConfirmTimesByUser(A(), fEmployee, Sys(), nullptr, kUser, 2026, 3, false));
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0], "Monatsende noch nicht erreicht|Das Monatsende des abzuschließenden Monats März 2026 "
                                  "ist noch nicht erreicht.");
    EXPECT_EQ(LiveRequests(kUser), 0);

    // The earliest day on which March can be confirmed.
    SetToday(2026, 4, 1);
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(list.MonthtotalRequestConfirmTimesByUser(A(), fEmployee, Sys(), nullptr, kUser, 2026, 3, true));
    ASSERT_EQ(fDialogs->Shown.size(), 2u);
    // Target is 8 + 8 hours and worked time 9 + 7.5, shown as hours and minutes: 16.5 becomes
    // 16:30.
    EXPECT_EQ(fDialogs->Shown[1],
              "Zeiten bestätigen - März 2026|Hiermit bestätigen Sie die Gültigkeit und Vollständigkeit der von Ihnen "
              "erfassten Zeiten.\r\nBestätigte Zeiten können nicht mehr geändert werden.\r\n\r\nSoll: 16:00 "
              "Stunden\r\nIst: 16:30 Stunden\r\n+/-: 0:30 Stunden\r\n\r\nWollen Sie die 2 Tage für \"Erika Muster\" "
              "bestätigen?");
    EXPECT_EQ(LiveRequests(kUser), 0) << "No stores nothing";

    // Without asking, the confirmation goes straight through; the No left in the answers is not
    // used.
    ASSERT_TRUE(list.MonthtotalRequestConfirmTimesByUser(A(), fEmployee, Sys(), nullptr, kUser, 2026, 3, false));
    const std::string nr = list.MonthtotalRequestGet_Nr(A(), kUser, 2026, 3);
    ASSERT_FALSE(nr.empty());
    EXPECT_EQ(State(nr), wtwtasConfirmed);
    EXPECT_EQ(RequestColumn(nr, "confirmedbyuser_nr"), kUser);
    // The sums are stored in the request itself, here the 16 target hours of both days.
    EXPECT_DOUBLE_EQ(Hours("monthtotalrequests", "monthtotalrequest_nr", nr, "targethours"), 16);
    for (const std::string& day : {fDay1, fDay2}) EXPECT_EQ(DayRequest(day), nr);
    for (const std::string& stamp : {fStamp1, fStamp2}) EXPECT_EQ(StampRequest(stamp), nr);

    // A second confirmation renews the confirmer and links a day added since, without a second request.
    const std::string late = Day(kUser, kMarch2 + 2, 8, 8, 0);
    // Done by the supervisor this time, so the renewed confirmer can be told from the first one.
    ASSERT_TRUE(list.MonthtotalRequestConfirmTimesByUser(A(), fActing, Sys(), nullptr, kUser, 2026, 3, false));
    EXPECT_EQ(LiveRequests(kUser), 1);
    EXPECT_EQ(RequestColumn(nr, "confirmedbyuser_nr"), kSupervisor);
    EXPECT_EQ(DayRequest(late), nr);
    // The list keeps the days of its last reading, which is how the test sees what was selected.
    EXPECT_EQ(list.Worktimetotals.size(), 1u) << "only the day not confirmed yet was read";
}

// An approver needs a confirmed month, unless they also hold the right to confirm; then a single
// call does both steps.
TEST_P(WTMonthtotalRequests, ApprovingAnUnconfirmedMonthConfirmsItWithTheRight) {
    March();
    TWTWorktimeTotals list;
    // The supervisor has the right to approve but not to confirm, so the unconfirmed days are not
    // offered and no request is made.
    EXPECT_FALSE(list.MonthtotalRequestApproveTimesBySupervisor(A(), fActing, Sys(), nullptr, kUser, 2026, 3, false));
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0], "Zeiten noch nicht bestätigt|Es wurden keine Zeiten für den Zeitraum gefunden die "
                                  "genehmigt werden können. Ggf. müssen diese erst bestätigt werden.");
    EXPECT_EQ(LiveRequests(kUser), 0);

    GrantRights(C(), kSupervisor, {hlrights::MonthEndConfirmOwnTimes});
    // The rights belong to the logged-in user object, so the new right counts only after another
    // login.
    fActing = LogIn(kSupervisor);
    fDialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(list.MonthtotalRequestApproveTimesBySupervisor(A(), fActing, Sys(), nullptr, kUser, 2026, 3, true));
    // The second entry overall. One question covers both steps; there is no separate one for the
    // confirmation.
    EXPECT_EQ(fDialogs->Shown[1], "Zeiten genehmigen - März 2026|Zeiten für Mitarbeiter \"Erika Muster\" für März "
                                  "2026 genehmigen?\r\n\r\nSoll: 16:00 Stunden\r\nIst: 16:30 Stunden\r\n+/-: 0:30 "
                                  "Stunden\r\n\r\nWollen Sie die 2 Tage genehmigen?");
    const std::string nr = list.MonthtotalRequestGet_Nr(A(), kUser, 2026, 3);
    EXPECT_EQ(State(nr), wtwtasApproved);
    // Confirmation and approval both carry the supervisor and the current time, though the times
    // are the employee's.
    EXPECT_EQ(Columns(nr), "AAAA----");
    for (const std::string& day : {fDay1, fDay2}) EXPECT_EQ(DayRequest(day), nr);
    EXPECT_EQ(StampRequest(fStamp2), nr);
}

// Follows one request from confirmed to rejected, approved, and back by two steps to state 0. The
// request and its links to the days stay the same throughout.
TEST_P(WTMonthtotalRequests, RejectingAndTakingBack) {
    March();
    TWTWorktimeTotals list;
    // Rejecting works on an existing request and does not create one.
    EXPECT_FALSE(list.MonthtotalRequestReject(A(), fActing, kUser, 2026, 3, "ohne Antrag")) << "no request";
    ASSERT_TRUE(list.MonthtotalRequestConfirmTimesByUser(A(), fEmployee, Sys(), nullptr, kUser, 2026, 3, false));
    const std::string nr = list.MonthtotalRequestGet_Nr(A(), kUser, 2026, 3);
    // Quotes of both kinds and a semicolon must come back unchanged, which fails if the text is
    // put into the statement unescaped.
    const std::string comment = "Bitte 'Montag' prüfen; \"danke\"";
    ASSERT_TRUE(list.MonthtotalRequestReject(A(), fActing, kUser, 2026, 3, comment));
    EXPECT_EQ(State(nr), wtwtasRejected);
    EXPECT_EQ(RequestColumn(nr, "rejectioncomment"), comment);
    EXPECT_EQ(RequestColumn(nr, "rejectedby_nr"), kSupervisor);
    // A rejected month can be approved directly, without a new confirmation.
    ASSERT_TRUE(list.MonthtotalRequestApproveTimesBySupervisor(A(), fActing, Sys(), nullptr, kUser, 2026, 3, false));
    EXPECT_EQ(State(nr), wtwtasApproved);
    EXPECT_EQ(RequestColumn(nr, "rejectedby_nr"), "");
    EXPECT_EQ(RequestColumn(nr, "date_rejected"), "");
    EXPECT_EQ(RequestColumn(nr, "rejectioncomment"), comment) << "the reason stays";

    // Goes back one step, from approved to confirmed; the confirmation itself is kept.
    ASSERT_TRUE(list.MonthtotalRequestRevokeApproval(A(), fActing, nr));
    EXPECT_EQ(State(nr), wtwtasConfirmed);
    // Taking back writes the empty guid as the actor and null as the date. Approving, in contrast,
    // sets the actor of the rejection to null, which reads as an empty string above.
    EXPECT_EQ(RequestColumn(nr, "approvedbysupervisor_nr"), kEmpty);
    EXPECT_EQ(RequestColumn(nr, "date_approvedbysupervisor"), "");
    // The second step back. It comes after the approval is gone, so the state falls from 1 to 0.
    ASSERT_TRUE(list.MonthtotalRequestRevokeConfirmation(A(), fEmployee, nr));
    EXPECT_EQ(State(nr), wtwtasUnknown);
    EXPECT_EQ(RequestColumn(nr, "confirmedbyuser_nr"), kEmpty);
    EXPECT_EQ(RequestColumn(nr, "date_confirmedbyuser"), "");
    EXPECT_EQ(DayRequest(fDay1), nr) << "the days stay linked";
    // No number, the empty guid and an unknown number are all refused by both methods.
    for (const std::string& missing : {std::string(), kEmpty, Id(888)}) {
        EXPECT_FALSE(list.MonthtotalRequestRevokeConfirmation(A(), fEmployee, missing)) << missing;
        EXPECT_FALSE(list.MonthtotalRequestRevokeApproval(A(), fActing, missing)) << missing;
    }
    EXPECT_FALSE(list.MonthtotalRequestDelete(kUser, 2026, 3));
    EXPECT_EQ(LiveRequests(kUser), 1);
}

// An active request is unique per user and month. Creating a second one gives an empty number and
// leaves the first untouched.
TEST_P(WTMonthtotalRequests, CreatingLooksForAnActiveRequestFirst) {
    TWTWorktimeTotals list;
    // The figures differ so that mixed-up columns show: -8 must arrive in overtimehours and the
    // last one, 16, in sickhours.
    const std::string nr = list.MonthtotalRequestCreate(A(), fActing, kUser, 2026, 3, 160, 168, -8, 10, 0, 8, 16);
    ASSERT_FALSE(nr.empty());
    EXPECT_EQ(list.MonthtotalRequestGet_Nr(A(), kUser, 2026, 3), nr);
    EXPECT_DOUBLE_EQ(Hours("monthtotalrequests", "monthtotalrequest_nr", nr, "overtimehours"), -8);
    EXPECT_DOUBLE_EQ(Hours("monthtotalrequests", "monthtotalrequest_nr", nr, "sickhours"), 16);
    EXPECT_EQ(RequestColumn(nr, "approvalstate"), "0");
    // Refused because March already has a request; the two calls after it are refused for the
    // missing user.
    EXPECT_EQ(list.MonthtotalRequestCreate(A(), fActing, kUser, 2026, 3, 1, 1, 1, 1, 1, 1, 1), "");
    EXPECT_EQ(list.MonthtotalRequestCreate(A(), fActing, "", 2026, 3, 1, 1, 1, 1, 1, 1, 1), "");
    EXPECT_EQ(list.MonthtotalRequestCreate(A(), fActing, kEmpty, 2026, 3, 1, 1, 1, 1, 1, 1, 1), "");
    // Another month of the same user is free, which makes two live requests in the end.
    EXPECT_FALSE(list.MonthtotalRequestCreate(A(), fActing, kUser, 2026, 4, 1, 1, 1, 1, 1, 1, 1).empty());
    EXPECT_EQ(LiveRequests(kUser), 2);
    EXPECT_EQ(list.MonthtotalRequestGet_Nr(A(), kUser2, 2026, 3), "");
}

// Cancels every request that is not accounted and frees its days and stamps, while the accounted
// month keeps its links.
TEST_P(WTMonthtotalRequests, CancellingTheOpenRequestsKeepsTheAccountedOnes) {
    // The row with the empty guid is always in the table. If it were counted, there would seem to
    // be an open request even here.
    EXPECT_FALSE(WTHasOpenMonthtotalRequests(A())) << "the placeholder row is cancelled";
    EXPECT_FALSE(WTCancelOpenMonthtotalRequests(A(), fActing)) << "nothing to cancel";
    const std::string open = Request(kUser, 2026, 3, 1, true, false, false, false);
    const std::string closed = Request(kUser, 2026, 2, 3, true, true, true, false);
    const std::string openDay = Day(kUser, kMarch2, 8, 8, 0, kEmpty, "", open);
    const std::string closedDay = Day(kUser, EncodeDate(2026, 2, 2), 8, 8, 0, kEmpty, "", closed);
    const std::string openStamp = StampOf(kUser, openDay, At(kMarch2, 8));
    // StampOf does not link the stamp to the request, so this is done by hand. The table holds
    // just this one stamp.
    Exec("update worktimestamps set monthtotalrequest_nr = :nr", P(open));
    EXPECT_TRUE(WTHasOpenMonthtotalRequests(A()));
    ASSERT_TRUE(WTCancelOpenMonthtotalRequests(A(), fActing));
    EXPECT_FALSE(WTHasOpenMonthtotalRequests(A()));
    // Only the accounted February request is left.
    EXPECT_EQ(LiveRequests(kUser), 1);
    EXPECT_EQ(DayRequest(openDay), kEmpty);
    EXPECT_EQ(StampRequest(openStamp), kEmpty);
    EXPECT_EQ(DayRequest(closedDay), closed);
}

// With the strict setting errors block the closing, unless the user has the right to ignore them
// and chooses to. Without it a plain question decides, whatever the rights. No errors means no
// dialog in either mode.
TEST_P(WTMonthtotalRequests, TheErrorGateFollowsTheSettingAndTheRight) {
    const struct {
        const char* Name;
        // Right matters only in the strict mode: the blocked case answers Yes as well and is still
        // refused.
        bool OnlyWithoutErrors, Right;
        // How many of the three days carry an error tag. With 2, the first two have one and the
        // third has none.
        int Errors;
        int Answer;
        bool Expected;
        // The complete list of dialogs in order, so an additional one fails the case too.
        std::vector<std::string> Shown;
        // Days marked as ignored in the database. Only the choice to ignore all writes the mark;
        // going on after the plain question leaves the days as they are.
        int Ignored;
    } cases[] = {
        {"blocked",
         true,
         false,
         2,
         HLDialogIdYes,
         false,
         {"Fehler in den Tagessummen|Es sind noch 2 Fehler in den abzuschließenden Tagessummen enthalten. Bitte "
          "beheben Sie diese vor dem Abschließen.\r\n\r\nZeitraum: März 2026"},
         0},
        {"ignore all",
         true,
         true,
         2,
         HLDialogIdYes,
         true,
         {"Fehler in den Tagessummen|Es sind noch 2 Fehler in den abzuschließenden Tagessummen enthalten. Bitte "
          "beheben Sie diese vor dem Abschließen.\r\n\r\nZeitraum: März 2026",
          "Fehler in den Tagessummen|Es wurden 2 fehlerhafte Tagessummen ignoriert."},
         2},
        {"by hand",
         true,
         true,
         2,
         HLDialogIdNo,
         false,
         {"Fehler in den Tagessummen|Es sind noch 2 Fehler in den abzuschließenden Tagessummen enthalten. Bitte "
          "beheben Sie diese vor dem Abschließen.\r\n\r\nZeitraum: März 2026"},
         0},
        {"no errors", true, false, 0, HLDialogIdNo, true, {}, 0},
        {"ask yes",
         false,
         false,
         2,
         HLDialogIdYes,
         true,
         {"Fehler in den Tagessummen|Es sind noch 2 Fehler in den abzuschließenden Tagessummen "
          "enthalten.\r\n\r\nZeitraum: März 2026\r\n\r\nWollen Sie den Abschluss trotzdem durchführen?"},
         0},
        {"ask no",
         false,
         false,
         2,
         HLDialogIdNo,
         false,
         {"Fehler in den Tagessummen|Es sind noch 2 Fehler in den abzuschließenden Tagessummen "
          "enthalten.\r\n\r\nZeitraum: März 2026\r\n\r\nWollen Sie den Abschluss trotzdem durchführen?"},
         0},
        {"off without errors", false, false, 0, HLDialogIdNo, true, {}, 0},
    };
    for (const auto& c : cases) {
        // Clears the days with their tags and ignore marks, which would otherwise add to the
        // counts of the next case.
        Exec("delete from worktimetotals");
        for (int i = 0; i < 3; ++i) Day(kUser, kMarch2 + i, 8, 8, 0, kEmpty, i < c.Errors ? "15" : "");
        fProgram->WriteSystemSettings(
            [&c](TSysConfiguration& s) { s.WTAccountOnlyWhenNoErrors = c.OnlyWithoutErrors; });
        // A right granted in one case stays in the database, so the others must withdraw it
        // explicitly.
        if (c.Right)
            GrantRights(C(), kSupervisor, {hlrights::IgnoreDayTotalErrors});
        else
            WithdrawRightsByRules(C(), kSupervisor, {hlrights::IgnoreDayTotalErrors});
        // Must follow the change of rights, since fActing would otherwise keep those of the case
        // before.
        fActing = LogIn(kSupervisor);
        fDialogs->Shown.clear();
        fDialogs->Answers = {c.Answer};
        fDialogs->ByCustomButton = c.OnlyWithoutErrors;
        TWTWorktimeTotals list;
        // The check works on the days already in the list, so they have to be read first.
        ASSERT_TRUE(list.ReadFromDatabase(A(), kUser, 2026, 3, {}));
        EXPECT_EQ(list.MonthTotalRequestCheckIfNoErrors(A(), fActing, Sys(), 2026, 3), c.Expected) << c.Name;
        EXPECT_EQ(fDialogs->Shown, c.Shown) << c.Name;
        EXPECT_EQ(Count("select count(*) from worktimetotals where date_ignore_errors is not null"), c.Ignored)
            << c.Name;
    }
}

// Runs on SQLite only, as the file's label says; the label and the kind given here belong
// together.
INSTANTIATE_TEST_SUITE_P(Kinds, WTMonthtotalRequests, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
