#pragma once
// The day models through their widgets on a database at the program's level: the dialog shows a flexible break
// of 0.75 hours as 45 minutes and stores 20 minutes as a third of an hour, computes the target hours from the
// frame time with its button, keeps Save off without a short name, and passes the hidden fixed breaks through;
// the list's toolbar filter and its Delete key. One test file per kind instantiates the suite.
#include "data/HLDBRightNames.h"
#include "screens/worktimemaster/widgets/FormWTWorkmodelDayEdit.h"
#include "screens/worktimemaster/widgets/qdWTTreeWorkmodelDays.h"

#include "core/HLDateTime.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestListWidget.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "worktime/tests/WTTestRows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>

namespace hl::test::wtmaster {

using patchlevel::Id;
using namespace hl::test::wtrows;

class WTWorkmodelDaysWidget : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kMe = Id(1), kLate = Id(302), kOff = Id(303);
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        InsertRow(C(), "workmodeldays",
                  {V("workmodelday_nr", kLate), V("daymodelname", "Spätdienst"), V("daymodelshortcut", "S"),
                   I("active", 1), N("hoursday", 7.5), N("flexibreakhours", 0.75),
                   D("fixedbreak1_from", EncodeTime(12, 0, 0, 0)), D("fixedbreak1_till", EncodeTime(12, 30, 0, 0)),
                   N("fixedbreak1_hours", 0.5)});
        InsertRow(C(), "workmodeldays",
                  {V("workmodelday_nr", kOff), V("daymodelname", "Ruhetag"), V("daymodelshortcut", "R"), I("active", 0),
                   N("hoursday", 0)});
        Commit();
        C()->HLUserNr = kMe;
        fUser.UserNr = kMe;
        fUser.Rights = {kWTWorkmodelRights.View, kWTWorkmodelRights.Create, kWTWorkmodelRights.Edit,
                        hlrights::DeleteWorkmodels};
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    QApplication& fApp = HLTestApplication();
    std::shared_ptr<TQueuedDialogs> fDialogs = std::make_shared<TQueuedDialogs>();
    THLUserContext fUser;
};

TEST_P(WTWorkmodelDaysWidget, TheDialogsFields) {
    if (IsSkipped()) GTEST_SKIP();
    TfrmWorkmodelDayEditWT form(nullptr, *C(), fUser);
    ASSERT_TRUE(form.OpenEdit(kLate));
    form.Presenter().Steps.AfterSave = [] {};
    form.show();
    EXPECT_EQ(form.windowTitle(), "Tagesmodell");
    EXPECT_EQ(form.edFlexibreakhours->MinutesTotal(), 45);
    // the unit's label stands beside the field, which shows the bare number
    EXPECT_EQ(form.edFlexibreakhours->currentText(), "45") << "beside \"Minuten\"";
    EXPECT_EQ(form.edShortworkHours->currentText(), "0,00") << "beside \"Stunden\"";
    EXPECT_EQ(form.edHoursDay->text(), "7,5") << "no trailing zeros after the first decimal";
    EXPECT_FALSE(form.btnOk->isEnabled()) << "showing changes nothing";
    EXPECT_FALSE(form.btnSaveAndNew->isVisible());

    form.edFlexibreakhours->SetMinutesTotal(20);
    form.edFrameTimeFrom->SetTimeValue(EncodeTime(8, 0, 0, 0));
    form.edFrameTimeTill->SetTimeValue(EncodeTime(16, 30, 0, 0));
    form.Displaystatus();
    ASSERT_TRUE(form.btnCalcTargetHours->isEnabled());
    form.btnCalcTargetHours->click();
    EXPECT_DOUBLE_EQ(form.edHoursDay->value(), 8.5);
    EXPECT_EQ(form.edHoursDay->text(), "8,5");
    form.edHoursDay->setValue(7.125);
    EXPECT_EQ(form.edHoursDay->text(), "7,125");
    form.edHoursDay->setValue(8);
    EXPECT_EQ(form.edHoursDay->text(), "8,0");
    form.edHoursDay->setValue(8.5);
    EXPECT_EQ(form.windowTitle(), "Tagesmodell (*)");
    EXPECT_EQ(form.btnCancel->text(), "Abbruch");
    form.edShortcut->clear();
    EXPECT_FALSE(form.btnOk->isEnabled()) << "the short name is required";
    QTest::keyClicks(form.edShortcut, "SD");
    ASSERT_TRUE(form.btnOk->isEnabled());
    form.btnOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);

    THLWTWorkmodelDayEdit read(*C(), fUser);
    ASSERT_TRUE(read.Load(kLate));
    EXPECT_FLOAT_EQ(read.Data().flexibreakhours, 1.0f / 3);
    EXPECT_FLOAT_EQ(read.Data().hoursday, 8.5f);
    EXPECT_EQ(read.Data().daymodelshortcut, "SD");
    EXPECT_DOUBLE_EQ(read.Data().fixedbreak1_from, EncodeTime(12, 0, 0, 0)) << "the hidden breaks pass through";
    EXPECT_FLOAT_EQ(read.Data().fixedbreak1_hours, 0.5f);
}

// The target hours typed key by key into the shown dialog, left by Tab and saved by Ctrl+Enter, then read back from
// the row: a number of hours the day holds is stored as typed; a text that does not read, a negative, more than a
// day's hours or one with a unit is answered with the text kept, the dialog stays open and the stored target stays.
TEST_P(WTWorkmodelDaysWidget, TheTargetHoursAreStoredAsTypedOrRefusedWithTheTextKept) {
    if (IsSkipped()) GTEST_SKIP();
    const struct {
        const char* Typed;
        double Stored; // < 0: refused
    } cases[] = {{"7,25", 7.25}, {"8", 8}, {"12.5", -1}, {"-5", -1}, {"25", -1}, {"8 h", -1}, {"abc", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        fDialogs->Shown.clear();
        THLWTWorkmodelDayEdit stored(*C(), fUser);
        ASSERT_TRUE(stored.Load(kLate));
        const float before = stored.Data().hoursday;
        TfrmWorkmodelDayEditWT form(nullptr, *C(), fUser);
        ASSERT_TRUE(form.OpenEdit(kLate));
        form.Presenter().Steps.AfterSave = [] {};
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QLineEdit* edit = form.edHoursDay->findChild<QLineEdit*>();
        form.edHoursDay->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), c.Typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        THLWTWorkmodelDayEdit read(*C(), fUser);
        ASSERT_TRUE(read.Load(kLate));
        if (c.Stored >= 0) {
            EXPECT_FALSE(form.isVisible());
            EXPECT_FLOAT_EQ(read.Data().hoursday, static_cast<float>(c.Stored));
            continue;
        }
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(edit->text().toStdString(), c.Typed);
        ASSERT_FALSE(fDialogs->Shown.empty());
        EXPECT_NE(fDialogs->Shown.front().find("ist keine gültige Zahl."), std::string::npos)
            << fDialogs->Shown.front();
        EXPECT_FLOAT_EQ(read.Data().hoursday, before);
    }
}

TEST_P(WTWorkmodelDaysWidget, TheListsFilterAndDelete) {
    if (IsSkipped()) GTEST_SKIP();
    TqdWTTreeWorkmodelDays list(*C(), fUser);
    list.resize(800, 300);
    list.show();
    ASSERT_TRUE(list.Read(kOff));
    EXPECT_EQ(list.Core().Nodes().Root().Children.size(), 2u);
    list.Commands().ExecutePopupmenuCommand(pmcwmdFilterActiveOnly);
    ASSERT_EQ(list.Core().Nodes().Root().Children.size(), 1u);
    EXPECT_EQ(list.Core().Nodes().Root().Children[0]->Key, kLate);
    ASSERT_TRUE(list.Read(kLate));
    EXPECT_EQ(list.Core().Nodes().Root().Children.size(), 1u) << "the filter stays";

    TqdHLTreeView& view = *list.Tree().View();
    view.setFocus();
    fDialogs->Answers = {HLDialogIdYes};
    HLTestKey(view, Qt::Key_Delete);
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0],
              "Tagesmodell löschen|Wollen Sie das Tagesmodell\r\n\r\n\"Spätdienst\"\r\n\r\nwirklich löschen?");
    EXPECT_TRUE(list.Core().Nodes().Empty());
    EXPECT_EQ(Count("select count(*) from workmodeldays where storniert is null"), 1);
}

} // namespace hl::test::wtmaster
