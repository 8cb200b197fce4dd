/*
 * Drives the form by key and mouse and checks the outcome both in its widgets and by SQL on the
 * same connection. Each test starts from one seeded account of 240 hours for 2026 and fixes the
 * form's date before a record is loaded. The first test edits the seeded row, the second creates
 * another account under its own key.
 */
#pragma once
// The vacation-account dialog through its widget on a database at the program's level: the days or the hours
// panel by the account's type, the type chosen in the box written at once, the locked fields of an existing
// account, the caption with the year, and the save from the OK button. One test file per kind instantiates the
// suite.
#include "screens/worktimemaster/widgets/FormWTVacationAccountEdit.h"

#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestQt.h"
#include "worktime/WTFuncsCaches.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace hl::test::wtmaster {

using patchlevel::Id;

class WTVacationAccountWidget : public patchlevel::PatchlevelDatabase {
protected:
    THLUserContext fUser;
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside the helper only leaves the helper, so it has to be
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        HLTestApplication();
        THLDBParams p;
        p.Add("nr", Variant(Id(81)));
        p.Add("u", Variant(Id(21)));
        Exec("insert into users (user_nr, shortcut, firstname, lastname, active) values (:u, 'AA', 'Anna', 'Adler', 1)",
             p);
        Exec("insert into vacationaccounts (vacationaccount_nr, user_nr, {id year}, accounttype, hoursentitlement, "
             "hoursleft) values (:nr, :u, 2026, 0, 240, 240)",
             p);
        Commit();
        // Connection and user context name the same user, who also owns the seeded account.
        C()->HLUserNr = Id(21);
        fUser.UserNr = Id(21);
        namespace r = hlrights;
        fUser.Rights = {r::ViewVacationaccount, r::NewVacationaccount, r::EditVacationaccount};
        WTCreateCaches();
    }
    std::string StoredType() {
        THLDBParams p;
        p.Add("k", Variant(Id(81)));
        return HLDBOpenSQLFieldValueNE(C(), "select accounttype from vacationaccounts where vacationaccount_nr = :k", p,
                                       "accounttype", std::string("<none>"));
    }
};

TEST_P(WTVacationAccountWidget, PanelsByTypeAndTheTypeWrittenAtOnce) {
    if (IsSkipped()) GTEST_SKIP();
    TfrmWTVacationaccountEdit form(nullptr, *C(), fUser);
    // A fixed date keeps the check of the year-change button independent of the day the test runs.
    form.Today = EncodeDate(2026, 6, 1);
    ASSERT_TRUE(form.OpenEdit(Id(81)));
    form.show();
    EXPECT_EQ(form.windowTitle(), "Urlaubskonto 2026");
    EXPECT_TRUE(form.paValuesHours->isVisible());
    EXPECT_FALSE(form.paValuesDays->isVisible());
    EXPECT_DOUBLE_EQ(form.edHoursEntitlement->value(), 240);
    EXPECT_FALSE(form.edYear->isEnabled()) << "an existing account keeps its year";
    EXPECT_FALSE(form.btnYearChange->isVisible()) << "June is outside the year-change window";
    EXPECT_TRUE(form.cbAccounttype->isEnabled());
    // One step down moves the box from the seeded type 0, hours, to type 1, days.
    form.cbAccounttype->setFocus();
    QTest::keyClick(form.cbAccounttype, Qt::Key_Down);
    EXPECT_EQ(StoredType(), "1") << "the chosen type is written before OK";
    EXPECT_TRUE(form.paValuesDays->isVisible());
    EXPECT_FALSE(form.paValuesHours->isVisible());
    EXPECT_FALSE(form.btnOk->isEnabled()) << "nothing left to save";
}

TEST_P(WTVacationAccountWidget, NewAccountEditableAndSavedByOk) {
    if (IsSkipped()) GTEST_SKIP();
    TfrmWTVacationaccountEdit form(nullptr, *C(), fUser);
    form.Today = EncodeDate(2026, 12, 10);
    // This only fills the record, so ShowRecord has to follow before the widgets are checked.
    form.Account().NewAccount(Id(90), Id(21), 2027, wtvaDays, 30, 30, 0);
    form.ShowRecord();
    form.show();
    EXPECT_TRUE(form.edYear->isEnabled());
    EXPECT_TRUE(form.paValuesDays->isVisible());
    // The hours follow from the days even while the days panel is shown: 30 * 8 = 240.
    EXPECT_DOUBLE_EQ(form.edHoursEntitlement->value(), 240) << "30 days of 8 hours";
    // Changing 30 to 28 marks the record as modified, which the "(*)" in the caption shows.
    form.edDaysEntitlement->setValue(28);
    EXPECT_EQ(form.windowTitle(), "Urlaubskonto 2027 (*)");
    ASSERT_TRUE(form.btnOk->isEnabled());
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    THLDBParams p;
    p.Add("k", Variant(Id(90)));
    // The fallback 0 makes the check fail when no count is read.
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(C(), "select count(*) as n from vacationaccounts where vacationaccount_nr = :k",
                                      p, "n", 0),
              1);
}

} // namespace hl::test::wtmaster
