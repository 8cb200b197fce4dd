// labels: ui sqlite
// The clock-stamp pair dialog through its widgets on SQLite (clock at 15.04.2026 10:00): a go time typed and saved
// with Ctrl+Enter (the stamp and the day's total written), go before come refused while typing, an overlap and a
// future time refused with their messages, a day moved (both stamps entered afterwards, two log rows, the old day
// recomputed), a go time closing a pair without a go stamp, the comment alone without the rights, a closed month,
// a vacation day, and the entry's refusals; the pairs list's edit opens it. The users log in with the rights of
// their groups and the dialog opens in the context of the one acting, with the system settings the program read.
#include "screens/worktime/widgets/FormWTPairEdit.h"

#include "data/HLDBRightNames.h"
#include "screens/worktime/widgets/qdWTPairsTree.h"
#include "screens/worktime/widgets/tests/FormWTProgramFixture.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace hl::test::wttotals {

// Writes stamps straight into the table, loads them into the dialog under the current login and,
// after the edits are changed, compares the stored rows with what was typed. SetUp() logs in with
// all three rights, and tests that need fewer narrow them before Open(), because the form takes
// context and acting user when it is built. As the stamps bypass the program, they bring no day
// total with them; a test that needs one beforehand calls Day().
class WTPairDialogWidget : public WTProgramDialogs {
protected:
    void SetUp() override {
        WTProgramDialogs::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        StartProgram();
        LogIn(kSupervisor, kAllRights);
    }
    // Tests take these away one or two at a time: the edit right and the right to others' times
    // lock the fields, the entry right closes the way into the dialog.
    const std::vector<std::string> kAllRights = {hlrights::AddWorktime, hlrights::EditWorktime,
                                                 hlrights::DeleteWorktimeOfOthers};
    // A pair of the user: its come and (for a go time) go stamp keys.
    std::pair<std::string, std::string> Pair(const std::string& user, TDateTime come, TDateTime go) {
        // A go time of 0 means a pair still open: no second row is written and the returned go key
        // is an empty string.
        const std::string in = CreateGUIDString(), out = go != 0 ? CreateGUIDString() : std::string();
        // Both rows carry the come stamp's key as their pair number, which is how they belong
        // together; type 0 is come and 1 is go. They are stored with ismanualentry 0, so a 1 found
        // later was set by a save.
        const auto stamp = [&](const std::string& nr, TDateTime time, int type) {
            Insert("worktimestamps",
                   {V("worktimestamp_nr", nr), V("user_nr", user), D("stamptime", time), I("stamptype", type),
                    I("stampmode", 0), I("stampdevice", 0), I("ismanualentry", 0), V("worktimestamp_pair_nr", in),
                    V("workplace_nr", kEmpty), V("monthtotalrequest_nr", kEmpty)});
        };
        stamp(in, come, 0);
        if (go != 0) stamp(out, go, 1);
        return {in, out};
    }
    // The value counts days, so the 1e-7 that the tests allow is less than a hundredth of a
    // second.
    double StampTime(const std::string& nr) {
        return HLDBOpenSQLFieldValue(C(), "select stamptime from worktimestamps where worktimestamp_nr = :nr", P(nr),
                                     std::string(), 0.0, true);
    }
    // Loads a pair of kUser whoever is logged in, so the login made before this call decides
    // whether it is the user's own or another employee's. The last login counts, not the one from
    // SetUp().
    std::unique_ptr<TfrmWorktimestampEditPair> Open(const std::pair<std::string, std::string>& pair) {
        auto form = std::make_unique<TfrmWorktimestampEditPair>(nullptr, A(), Acting(), Sys(), Context());
        form->LoadPair(kUser, pair.first, pair.second, 0);
        form->show();
        return form;
    }
    QApplication& fApp = HLTestApplication();
    const TDateTime kMonday = EncodeDate(2026, 3, 2);
};

TEST_P(WTPairDialogWidget, AGoTimeTypedAndSaved) {
    const auto pair = Pair(kUser, At(kMonday, 8), At(kMonday, 16));
    auto form = Open(pair);
    EXPECT_EQ(form->windowTitle(), "Ändern Kommt/Geht");
    EXPECT_EQ(form->edWorkhours->MinutesTotal(), 480);
    EXPECT_EQ(form->lbmsginfo->text().left(24), "Montag, 02.03.2026 Soll:");
    EXPECT_TRUE(form->lbmsgError->isHidden()) << form->lbmsgError->text().toStdString();
    EXPECT_TRUE(form->btnOk->isEnabled()) << "an unchanged pair can be saved";
    form->edStamptimeTill->SetTimeValue(EncodeTime(16, 30, 0, 0));
    EXPECT_EQ(form->windowTitle(), "Ändern Kommt/Geht (*)");
    // 8:00 to 16:30 without a break is 510 minutes, the 8.5 hours expected in the day's total
    // below.
    EXPECT_EQ(form->edWorkhours->MinutesTotal(), 510);
    form->edRichViewText->setFocus();
    QTest::keyClicks(form->edRichViewText, "Kunde O'Neill");
    QTest::keyClick(form.get(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible()) << "saved and closed";
    // The new time belongs to the go stamp, while the comment is looked up on the come stamp.
    EXPECT_NEAR(StampTime(pair.second), At(kMonday, 16, 30), 1e-7);
    EXPECT_EQ(Text("select comment from worktimestamps where worktimestamp_nr = :nr", P(pair.first)), "Kunde O'Neill");
    EXPECT_FALSE(form->Presenter().Worktimetotal_nr.empty());
    // No Day() call came before, so the presenter's key for this total was supplied by the save.
    EXPECT_NEAR(Hours("worktimetotals", "worktimetotal_nr", form->Presenter().Worktimetotal_nr, "actualhours"), 8.5,
                0.01);
}

// Ctrl+Enter in the go time takes the typed time first and saves the pair with it.
TEST_P(WTPairDialogWidget, CtrlEnterInTheGoTimeSavesTheTypedTime) {
    const auto pair = Pair(kUser, At(kMonday, 8), At(kMonday, 16));
    auto form = Open(pair);
    TqdHLDateTimeEdit* go = form->edStamptimeTill;
    go->setFocus();
    go->selectAll();
    // After selectAll() the two digits replace the whole 16:00 and the field completes them to
    // 17:00. This is asserted because the check on the saved time means nothing without it.
    QTest::keyClicks(go, "17");
    ASSERT_EQ(go->text(), "17:00");
    // Sent to the field itself and not to the form as in the test above, so the key has to pass
    // through the edit before it saves.
    QTest::keyClick(go, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible()) << "saved and closed";
    EXPECT_NEAR(StampTime(pair.second), At(kMonday, 17), 1e-7);
}

// What typing shows: go before or at come, the future, and the keys that move the day.
TEST_P(WTPairDialogWidget, RefusedTimes) {
    const TDateTime today = EncodeDate(2026, 4, 15);
    // The obstacle: a second pair of the same day from 13:00 to 17:00, which the edited pair from
    // 8:00 to 12:00 does not touch yet.
    const auto other = Pair(kUser, At(kMonday, 13), At(kMonday, 17));
    const auto pair = Pair(kUser, At(kMonday, 8), At(kMonday, 12));
    auto form = Open(pair);
    // 7:30 lies before the come time and 8:00 equals it; a pair of no length is refused like a
    // reversed one.
    for (int h : {7, 8}) {
        form->edStamptimeTill->SetTimeValue(EncodeTime(h, h == 7 ? 30 : 0, 0, 0));
        EXPECT_FALSE(form->btnOk->isEnabled()) << h;
    }
    form->edStamptimeTill->SetTimeValue(EncodeTime(12, 0, 0, 0));
    form->edStamptimeFrom->SetTimeValue(EncodeTime(14, 0, 0, 0));
    form->edStamptimeTill->SetTimeValue(EncodeTime(15, 0, 0, 0));
    // 14:00 to 15:00 lies inside the other pair, yet OK stays enabled: the overlap is looked for
    // only when saving.
    ASSERT_TRUE(form->btnOk->isEnabled());
    form->btnOk->click();
    EXPECT_TRUE(form->isVisible());
    // back() is the newest message. The list is not emptied between the steps, but the three texts
    // expected in this test differ, so an older one cannot pass for a newer one.
    EXPECT_EQ(fDialogs->Shown.back(),
              "Überschneidung|Der Anfang würde sich mit einer anderen Stempelung überschneiden.");
    EXPECT_NEAR(StampTime(pair.first), At(kMonday, 8), 1e-7) << "nothing written";
    form->edStamptimeFrom->SetTimeValue(EncodeTime(8, 0, 0, 0));
    // Now the come time is free again and only the go time, 13:30, falls into the other pair, so
    // the message has to name the end.
    form->edStamptimeTill->SetTimeValue(EncodeTime(13, 30, 0, 0));
    form->btnOk->click();
    EXPECT_EQ(fDialogs->Shown.back(), "Überschneidung|Das Ende würde sich mit einer anderen Stempelung überschneiden.");

    const auto now = Pair(kUser, At(today, 8), At(today, 9));
    auto present = Open(now);
    // With the clock at 10:00 this is ten minutes ahead. The stored 9:00 must survive the refusal
    // before 10:04 is tried in the same form.
    present->edStamptimeTill->SetTimeValue(EncodeTime(10, 10, 0, 0));
    present->btnOk->click();
    EXPECT_EQ(fDialogs->Shown.back(), "Eingabeprüfung|Sie können keine Stempelung für die Zukunft eintragen.");
    EXPECT_NEAR(StampTime(now.second), At(today, 9), 1e-7);
    present->edStamptimeTill->SetTimeValue(EncodeTime(10, 4, 0, 0));
    present->btnOk->click();
    EXPECT_FALSE(present->isVisible()) << "four minutes ahead are accepted";
    EXPECT_NEAR(StampTime(now.second), At(today, 10, 4), 1e-7);
    (void)other;
}

TEST_P(WTPairDialogWidget, AMovedDayIsAnEntryAfterwards) {
    const auto pair = Pair(kUser, At(kMonday, 8), At(kMonday, 12));
    // Gives the day a total for the save to correct: 4 hours worked against a target of 8, so -4.
    const std::string before = Day(kUser, kMonday, 4, 8, -4);
    auto form = Open(pair);
    form->edStamptimeFrom->setFocus();
    QTest::keyClick(form.get(), Qt::Key_Right, Qt::ControlModifier);
    // A TDateTime counts days, so adding 1 is the next day; the times of day, 8:00 and 12:00, must
    // stay as they were.
    EXPECT_EQ(form->Input().date, kMonday + 1);
    form->btnOk->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_NEAR(StampTime(pair.first), At(kMonday + 1, 8), 1e-7);
    EXPECT_NEAR(StampTime(pair.second), At(kMonday + 1, 12), 1e-7);
    // Pair() stored both stamps with 0, so these two were marked by the move.
    EXPECT_EQ(Count("select count(*) from worktimestamps where ismanualentry = 1", THLDBParams()), 2);
    EXPECT_EQ(Count("select count(*) from worktimestampslog where changemode = 1", THLDBParams()), 2);
    // Looks for the old total by its key and passes whether the row was cancelled or set to no
    // hours.
    EXPECT_EQ(Count("select count(*) from worktimetotals where worktimetotal_nr = :nr and storniert is null and "
                    "actualhours > 0",
                    P(before)),
              0)
        << "the day the pair left keeps no hours";
}

TEST_P(WTPairDialogWidget, AGoTimeClosesAPairWithoutGoStamp) {
    const auto pair = Pair(kUser, At(kMonday, 8), 0);
    auto form = Open(pair);
    // A missing go stamp must appear as an empty field, not as midnight.
    EXPECT_TRUE(form->edStamptimeTill->text().isEmpty());
    form->edStamptimeTill->SetTimeValue(EncodeTime(11, 0, 0, 0));
    form->btnOk->click();
    EXPECT_FALSE(form->isVisible());
    THLDBParams p;
    p.Add("nr", Variant(pair.first));
    // The new go stamp's key is not known here, so it is found by the pair number it shares with
    // the come stamp.
    EXPECT_EQ(Count("select count(*) from worktimestamps where storniert is null and stamptype = 1 and "
                    "worktimestamp_pair_nr = :nr",
                    p),
              1);
}

// The rights, a closed month and an absence that forbids entering times.
TEST_P(WTPairDialogWidget, LockedPairs) {
    const auto mine = Pair(kUser, At(kMonday, 8), At(kMonday, 12));
    // The pair belongs to the user who logs in, so the missing right to others' times is not what
    // locks it.
    LogIn(kUser, kAllRights);
    LogInWithout({hlrights::EditWorktime, hlrights::DeleteWorktimeOfOthers});
    auto form = Open(mine);
    EXPECT_FALSE(form->paDetail->isEnabled()) << "without the edit right";
    EXPECT_FALSE(form->paUser->isEnabled());
    ASSERT_TRUE(form->edRichViewText->isEnabled());
    form->edRichViewText->setPlainText("nur Kommentar");
    // The times are locked but the comment is not, so OK must still save the text alone.
    form->btnOk->click();
    EXPECT_EQ(Text("select comment from worktimestamps where worktimestamp_nr = :nr", P(mine.first)), "nur Kommentar");

    // The edit right is not among those taken away this time; the times are locked because the
    // pair is another employee's.
    LogInAgain(kSupervisor);
    LogInWithout({hlrights::DeleteWorktimeOfOthers});
    const auto others = Pair(kUser, At(kMonday + 1, 8), At(kMonday + 1, 12));
    auto other = Open(others);
    EXPECT_FALSE(other->paDetail->isEnabled()) << "another employee's pair";
    EXPECT_FALSE(other->paUser->isEnabled());

    // With every right restored, the lock that follows can only come from the month.
    LogIn(kSupervisor, kAllRights);
    const std::string request = Request(kUser, 2026, 3, 1, false, true, false, false);
    // Ties the day to the request through its key, so the request has to exist first. The pair is
    // opened afterwards, because the lock is read when the dialog loads.
    Day(kUser, EncodeDate(2026, 3, 3), 8, 8, 0, kEmpty, "", request);
    auto closed = Open(Pair(kUser, At(EncodeDate(2026, 3, 3), 8), At(EncodeDate(2026, 3, 3), 12)));
    EXPECT_TRUE(closed->lbMessageIsAccounted->isVisible());
    EXPECT_FALSE(closed->edDate->isEnabled());
    EXPECT_FALSE(closed->btnDateNext->isEnabled());
    EXPECT_FALSE(closed->paWorkplace->isEnabled());
    EXPECT_FALSE(closed->btnOk->isEnabled());

    // The absence types go in before the day that refers to one of them, as the message below
    // names the type.
    InsertAbsenceTypes();
    Day(kUser, EncodeDate(2026, 3, 4), 0, 8, 0, kVacation);
    auto vacation = Open(Pair(kUser, At(EncodeDate(2026, 3, 4), 8), At(EncodeDate(2026, 3, 4), 12)));
    EXPECT_EQ(vacation->lbmsgError->text(), "Mittwoch, 04.03.2026 Abwesenheit bereits erfasst: URLAUB");
    // Unlike an overlap, the absence disables OK as soon as the pair is loaded, without an attempt
    // to save.
    EXPECT_FALSE(vacation->btnOk->isEnabled());
}

TEST_P(WTPairDialogWidget, TheEntryRefusesAndTheListOpensIt) {
    const auto pair = Pair(kUser, At(kMonday, 8), At(kMonday, 12));
    LogIn(kUser2, kAllRights);
    LogInWithout({hlrights::AddWorktime});
    EXPECT_FALSE(
        ShowWorktimestampEditPair(nullptr, kUser, pair.first, pair.second, kMonday, &A(), &Acting(), &Sys(), Context()))
        << "without the entry right";
    LogInAgain(kSupervisor);
    // The rights suffice again and the go key is a real one, so the come key is what is refused:
    // first as an empty string, then as kEmpty, the value Pair() stores for a missing workplace.
    EXPECT_FALSE(ShowWorktimestampEditPair(nullptr, kUser, std::string(), pair.second, kMonday, &A(), &Acting(), &Sys(),
                                           Context()));
    EXPECT_FALSE(
        ShowWorktimestampEditPair(nullptr, kUser, kEmpty, pair.second, kMonday, &A(), &Acting(), &Sys(), Context()));

    TqdWTPairsTree tree;
    tree.Core().Context = Context();
    // The tree's core and its binding each hold their own connection pointer, so both are set, and
    // before Connect() hands out the commands.
    tree.Core().Connection = &A();
    tree.Binding().Connection = &A();
    tree.Binding().Acting = &Acting();
    THLWTPairsListCommands& commands = tree.Connect(Acting(), A());
    ASSERT_TRUE(commands.Services.EditPair && commands.Services.NewFullDay);
    QString shown;
    // Must be queued before EditPair(), which returns only when the modal dialog closes; the timer
    // runs inside that dialog, keeps its day line and cancels it.
    QTimer::singleShot(0, [&] {
        if (auto* form = qobject_cast<TfrmWorktimestampEditPair*>(QApplication::activeModalWidget())) {
            shown = form->lbmsginfo->text();
            form->btnCancel->click();
        }
    });
    // Only the fields that identify the pair are filled: the user, both stamp keys and the day.
    // The day line read from the dialog shows that they arrived.
    TWorktimestampPairRec rec;
    rec.user_nr = kUser;
    rec.worktimestamp_from_Nr = pair.first;
    rec.worktimestamp_till_Nr = pair.second;
    rec.itemdate = kMonday;
    EXPECT_FALSE(commands.Services.EditPair(rec)) << "cancelled";
    EXPECT_EQ(shown.left(18), "Montag, 02.03.2026");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTPairDialogWidget, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
