/*
 * Stores two day models, fills a new week model in the dialog, switches its hours mode to month
 * and back, saves, and checks the stored row by SQL. The fixture's key constants tie the inserted
 * rows, the combo boxes and the final query together. The tests are parameterised but not
 * instantiated here, so an including file has to name the database kinds.
 */
#pragma once
// The week-model dialog through its widgets on a database at the program's level: the day models of the weekdays
// give the working days and week hours; the month mode hides the week fields, disables the day models and needs
// month hours and a vacation value for Save; a weekday left without a day model is stored as the empty key. One
// test file per kind instantiates the suite.
#include "screens/worktimemaster/widgets/FormWTWorkmodelWeekEdit.h"

#include "funcs/HLFuncsUserContext.h"
#include "screens/worktimemaster/HLWTWorkmodelDayEdit.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "worktime/tests/WTTestRows.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>

namespace hl::test::wtmaster {

using patchlevel::Id;
using namespace hl::test::wtrows;

class WTWorkmodelWeeksWidget : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kMe = Id(1), kEight = Id(301), kFour = Id(302);
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure in a called function returns only from that function; without
        // this check the inserts would still run on an unprepared database.
        if (IsSkipped() || HasFatalFailure()) return;
        InsertRow(C(), "workmodeldays",
                  {V("workmodelday_nr", kEight), V("daymodelname", "Acht"), V("daymodelshortcut", "A"), I("active", 1),
                   N("hoursday", 8)});
        InsertRow(C(), "workmodeldays",
                  {V("workmodelday_nr", kFour), V("daymodelname", "Vier"), V("daymodelshortcut", "V"), I("active", 1),
                   N("hoursday", 4)});
        Commit();
        C()->HLUserNr = kMe;
        fUser.UserNr = kMe;
        fUser.Rights = {kWTWorkmodelRights.View, kWTWorkmodelRights.Create, kWTWorkmodelRights.Edit};
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override {
        // Takes back what SetUp installed, so this fixture's queue does not stay in place for
        // later tests.
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    // Qt needs the application object before the first widget; as a member it exists before a test
    // body builds its dialog.
    QApplication& fApp = HLTestApplication();
    std::shared_ptr<TQueuedDialogs> fDialogs = std::make_shared<TQueuedDialogs>();
    THLUserContext fUser;
};

TEST_P(WTWorkmodelWeeksWidget, TotalsModesAndTheEmptyWeekday) {
    if (IsSkipped()) GTEST_SKIP();
    TfrmWorkmodelWeekEditWT form(nullptr, *C(), fUser);
    std::string key;
    form.OpenNew(key);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Wochenmodell");
    EXPECT_TRUE(form.chkbxFlextimeActive->isChecked());
    // Five days of eight hours and a sixth of four: 5 * 8 + 4 = 44 hours on 6 days. Index 6 stays
    // unset.
    for (int i = 0; i < 5; ++i) form.cbWorkmodelday[i]->SetGUID_Nr(kEight);
    form.cbWorkmodelday[5]->SetGUID_Nr(kFour);
    // Called by hand, so the checks do not depend on whether SetGUID_Nr signals a change.
    form.Displaystatus();
    EXPECT_DOUBLE_EQ(form.edHoursWeek->value(), 44);
    EXPECT_EQ(form.edDaysPerWeek->text(), "6");
    EXPECT_TRUE(form.btnOpenDaymodel[0]->isEnabled());
    EXPECT_FALSE(form.btnOpenDaymodel[6]->isEnabled()) << "Sunday has no day model";
    EXPECT_FALSE(form.btnOk->isEnabled()) << "name and short name";
    QTest::keyClicks(form.edWeekmodelname, "Sechs Tage");
    QTest::keyClicks(form.edShortcut, "6T");
    EXPECT_TRUE(form.btnOk->isEnabled());

    form.cbHoursMode->setCurrentIndex(1);
    EXPECT_FALSE(form.edHoursWeek->isVisibleTo(&form));
    EXPECT_TRUE(form.edHoursMonth->isVisibleTo(&form));
    EXPECT_FALSE(form.gbDaymodels->isEnabled());
    // Both names are still filled in, so only the missing month values can disable the button
    // here.
    EXPECT_FALSE(form.btnOk->isEnabled()) << "month hours and vacation value";
    form.edHoursMonth->setValue(160);
    form.edVacationValue->setValue(8);
    EXPECT_TRUE(form.btnOk->isEnabled());
    // Saving happens in week mode again, so the stored week hours must still be the 44 from before
    // the switch.
    form.cbHoursMode->setCurrentIndex(0);
    form.btnOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    THLDBParams p = THLDBParams::Texts({{"w", key}, {"e", kWTEmptyKey}, {"a", kEight}});
    EXPECT_EQ(Count("select count(*) from workmodelweeks where workmodelweek_nr = :w and workmodelday7_nr = :e and "
                    "workmodelday1_nr = :a and hoursweek = 44",
                    p),
              1);
}

} // namespace hl::test::wtmaster
