// labels: sqlite
// The daily total dialog: minutes of the duration edits, the state of its controls, and the save on SQLite (the row,
// the absence of the day through the model, a day of a started month closing never written).
#include "data/HLDBRightNames.h"
#include "screens/worktime/HLWTDayTotalEdit.h"

#include "worktime/tests/WTTotalsFixture.h"

namespace hl::test::wttotals {

TEST(WTDayTotalEditState, MinutesOfTheDurationEdits) {
    EXPECT_EQ(HLWTDayTotalMinutes(7.999), 479);
    EXPECT_EQ(HLWTDayTotalMinutes(8), 480);
    EXPECT_DOUBLE_EQ(HLWTDayTotalHours(479), 479 / 60.0);
}

// The editor's and the reader's rights come from their groups as their logins read them.
class WTDayTotalEditDB : public WTTotals {
protected:
    void SetUp() override {
        WTTotals::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fEmployee = LogInWith(kUser, {hlrights::EditDayTotals, hlrights::EditAbsences});
    }
};

TEST_P(WTDayTotalEditDB, TheControlsFollowTheDayAndTheRights) {
    const THLUserContext& me = fEmployee;
    TWTWorktimetotalData t;
    t.fromtime = EncodeDate(2026, 3, 2) + 0.3;
    t.workmodelweek_nr = kWeekModel;
    t.absencetype_nr = kShortwork;
    THLWTDayTotalEditState s = HLWTDayTotalEditStatus(t, true, false, me);
    EXPECT_TRUE(s.SaveEnabled);
    EXPECT_TRUE(s.ShortworkEnabled);
    EXPECT_TRUE(s.AbsenceEnabled);
    EXPECT_EQ(s.Caption, "Tagessumme (*)");
    EXPECT_EQ(s.CancelCaption, "Abbruch");
    t.absencetype_nr = "{66E368F4-416A-4996-86DA-DBF5831E71AB}"; // the holiday type
    s = HLWTDayTotalEditStatus(t, false, false, me);
    EXPECT_FALSE(s.AbsenceEnabled);
    EXPECT_FALSE(s.ShortworkEnabled);
    EXPECT_FALSE(s.SaveEnabled);
    EXPECT_EQ(s.CancelCaption, "Schließen");
    s = HLWTDayTotalEditStatus(t, true, true, me);
    EXPECT_TRUE(s.ShowBlocked);
    EXPECT_FALSE(s.DataEnabled);
    EXPECT_FALSE(s.SaveEnabled);
    t.workmodelweek_nr = kEmpty;
    EXPECT_FALSE(HLWTDayTotalEditStatus(t, true, false, me).SaveEnabled);
    // A reader of the day totals who may edit absences but not the day totals.
    GrantRights(C(), kUser2, {hlrights::ViewDayTotals, hlrights::EditAbsences, hlrights::EditDayTotals});
    WithdrawRightsByRules(C(), kUser2, {hlrights::EditDayTotals});
    const THLUserContext reader = LogIn(kUser2);
    t.workmodelweek_nr = kWeekModel;
    t.absencetype_nr = kShortwork;
    s = HLWTDayTotalEditStatus(t, true, false, reader);
    EXPECT_FALSE(s.DetailEnabled);
    EXPECT_FALSE(s.ShortworkEnabled);
    EXPECT_FALSE(s.AbsenceEnabled);
    EXPECT_EQ(s.Caption, "Tagessumme") << "no marker without the edit right";
}

TEST_P(WTDayTotalEditDB, SavingWritesTheRowAndTheAbsenceAndABlockedDayStays) {
    InsertAbsenceTypes();
    const std::string nr = Day(kUser, EncodeDate(2026, 3, 2), 8, 8, 0);
    TWTObjectWorktimetotalDB total(&A());
    ASSERT_EQ(total.ReadFromDB(nr), 0);
    total.fields.comment = "Arzt O'Brien";
    total.fields.absencetype_nr = kSick;
    ASSERT_TRUE(HLWTDayTotalSave(A(), fEmployee, total));
    EXPECT_EQ(Text("select comment from worktimetotals where worktimetotal_nr = :nr", P(nr)), "Arzt O'Brien");
    THLDBParams p;
    p.Add("t", Variant(kSick));
    EXPECT_EQ(Count("select count(*) from absencedays where storniert is null and absencetype_nr = :t", p), 1);

    const std::string request = Request(kUser, 2026, 3, 1, true, false, false, false);
    const std::string locked = Day(kUser, EncodeDate(2026, 3, 3), 8, 8, 0, kEmpty, "", request);
    EXPECT_TRUE(HLWTDayTotalIsBlocked(A(), request));
    EXPECT_FALSE(HLWTDayTotalIsBlocked(A(), kEmpty)) << "the placeholder request is cancelled";
    TWTObjectWorktimetotalDB closed(&A());
    ASSERT_EQ(closed.ReadFromDB(locked), 0);
    closed.fields.comment = "geändert";
    EXPECT_FALSE(HLWTDayTotalSave(A(), fEmployee, closed));
    EXPECT_EQ(Text("select comment from worktimetotals where worktimetotal_nr = :nr", P(locked)), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTDayTotalEditDB, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
