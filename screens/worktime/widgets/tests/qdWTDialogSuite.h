/*
 * Drives a small dialog through real widgets and checks both what the widgets show and what
 * reaches the table. The dialog holds no record of its own: it copies between its inputs and the
 * record in the core, which belongs to the fixture and must outlive each dialog built on it. The
 * fixture's login replaces that core, so a test that changes rights logs in again first and only
 * then creates its dialog. Messages go to a queue installed for the whole program, which TearDown
 * takes out again.
 */
#pragma once
// The record dialog base of the work-time areas through its widgets, with a small day-model dialog (name and
// active): typing marks the caption, enables Save and turns "Schließen" into "Abbruch"; a name that exists keeps
// the dialog open with the focus in the name; Save-without-closing and Save and New; the inputs without the edit
// right. The program starts on the test database and the user logs in from his row and his own rights group. One
// test file per kind instantiates the suite.
#include "data/HLDBRightNames.h"
#include "screens/worktime/widgets/qdWTDialog.h"

#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "worktime/WTWorkmodels.h"
#include "worktime/records/WTObjectsMaster.h"
#include "worktime/tests/WTTestRows.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>

namespace hl::test::wtdialog {

using patchlevel::Id;
using namespace hl::test::wtrows;

// SetUp grants all three rights; a test that needs fewer withdraws them and logs in again.
inline const TWTDialogRights kWidgetRights{hlrights::ViewWorkmodels, hlrights::NewWorkmodel, hlrights::EditWorkmodel};

class TDayDialog : public TfrmWTRecordDialog {
public:
    // fDay keeps the core with its record type, through which DisplayData and GetData reach the
    // day model's fields.
    TDayDialog(THLWTRecordDialog<TWTObjectWorkmodelDayDB>& core) : TfrmWTRecordDialog(nullptr, core), fDay(core) {
        auto* layout = new QVBoxLayout(paMain);
        edName = new QLineEdit(paMain);
        chkbxActive = new QCheckBox("Aktiv", paMain);
        layout->addWidget(edName);
        layout->addWidget(chkbxActive);
        // The tests expect the focus in this input for a new record and after a name that is
        // already taken.
        NameField = edName;
        // Comes last, when both inputs are already children of paMain.
        WatchInputs(paMain);
    }
    void DisplayData() override {
        edName->setText(QString::fromStdString(fDay.Data().daymodelname));
        chkbxActive->setChecked(fDay.Data().active);
    }
    // The reverse of DisplayData. Both must cover the same fields, or an edit would be shown but
    // not stored.
    void GetData() override {
        fDay.Data().daymodelname = edName->text().toStdString();
        fDay.Data().active = chkbxActive->isChecked();
    }
    // Only the name counts: the first test changes the checkbox alone and finds Save still
    // disabled.
    bool RequiredPresent() const override { return !edName->text().isEmpty(); }
    QLineEdit* edName;
    QCheckBox* chkbxActive;

private:
    THLWTRecordDialog<TWTObjectWorkmodelDayDB>& fDay;
};

class WTDialogWidget : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kMe = Id(1), kNormal = Id(301);
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        // Serves twice: as the name that collides in the first test and as the record opened in
        // the second.
        InsertRow(C(), "workmodeldays",
                  {V("workmodelday_nr", kNormal), V("daymodelname", "Normaltag"), V("daymodelshortcut", "N"),
                   I("active", 1), N("hoursday", 8)});
        TDataBuilder(C()).User().Key(kMe).LastName("Test").Set({{"active", 1}}).Insert();
        SetOwnRights(C(), kMe, {kWidgetRights.View, kWidgetRights.Create, kWidgetRights.Edit});
        Commit();
        C()->HLUserNr = kMe;
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
        // Must exist before LogIn, which takes the user's context from it.
        fStart = std::make_unique<TProgramStart>(*C());
        LogIn();
    }
    void TearDown() override {
        // The core works on the connection and the start's context, so it goes first and the
        // database last.
        fCore.reset();
        fStart.reset();
        // The setting is global; without this the next test would still meet this fixture's queue.
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    // He logs in as his rows now say, and the dialog's core is made anew for him.
    void LogIn() {
        // Rights a test has just changed are committed before the context is taken.
        Commit();
        // The old core was built with fUser, so it is dropped before fUser is replaced.
        fCore.reset();
        fUser = fStart->Context(kMe).User.Context();
        fCore = std::make_unique<THLWTRecordDialog<TWTObjectWorkmodelDayDB>>(*C(), fUser, kWidgetRights,
                                                                             hlitWorkmodelDay, "Tagesmodell");
        // The steps look up fCore when they run, so they read the record as it is at that moment.
        fCore->Steps.Name = [this] { return fCore->Data().daymodelname; };
        fCore->Steps.NameExists = [this](const std::string& name, const std::string& key) {
            return WTDaymodelNameExists(*C(), name, key);
        };
        fCore->Steps.NameExistsText = "Ein Tagesmodell mit dem Namen \"%s\" existiert bereits.";
    }
    // Initialized with the fixture object, thus before SetUp and before any widget, which Qt
    // requires.
    QApplication& fApp = HLTestApplication();
    std::shared_ptr<TQueuedDialogs> fDialogs;
    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fUser;
    std::unique_ptr<THLWTRecordDialog<TWTObjectWorkmodelDayDB>> fCore;
};

TEST_P(WTDialogWidget, TheStateFollowsTheEdits) {
    if (IsSkipped()) GTEST_SKIP();
    TDayDialog form(*fCore);
    std::string key;
    form.OpenNew(key);
    ASSERT_FALSE(key.empty());
    form.show();
    EXPECT_EQ(form.focusWidget(), form.edName) << "a new record";
    EXPECT_EQ(form.windowTitle(), "Tagesmodell");
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), "Schließen");
    // Toggled and not set to a fixed value, so it is a change whatever state a new record starts
    // with.
    form.chkbxActive->setChecked(!form.chkbxActive->isChecked());
    EXPECT_EQ(form.windowTitle(), "Tagesmodell (*)");
    EXPECT_FALSE(form.btnOk->isEnabled()) << "the name is required";
    EXPECT_EQ(form.btnCancel->text(), "Abbruch");
    QTest::keyClicks(form.edName, "Normaltag");
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_TRUE(form.btnSave->isEnabled());

    // Takes the focus out of the name first; otherwise the check below would hold even if the
    // dialog never moved it.
    form.chkbxActive->setFocus();
    form.btnOk->click();
    EXPECT_TRUE(form.isVisible()) << "a name that exists";
    EXPECT_EQ(form.focusWidget(), form.edName);
    ASSERT_EQ(fDialogs->Shown.size(), 1u);

    form.edName->setText("Frühdienst");
    form.btnSave->click();
    EXPECT_TRUE(form.isVisible()) << "saved without closing";
    EXPECT_EQ(form.windowTitle(), "Tagesmodell");
    EXPECT_EQ(form.edName->text(), "Frühdienst") << "read again";
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), "Schließen");
    EXPECT_FALSE(fCore->IsNew());

    // Renames the row just saved and adds none, which is why the count below is 2 and not 3.
    form.edName->setText("Spätdienst");
    form.btnSaveAndNew->click();
    EXPECT_TRUE(fCore->IsNew());
    EXPECT_NE(fCore->Key(), key);
    EXPECT_TRUE(form.edName->text().isEmpty());
    EXPECT_EQ(form.focusWidget(), form.edName);
    // The new, still empty record is not counted either: it has no row before it is saved.
    EXPECT_EQ(Count("select count(*) from workmodeldays where storniert is null"), 2) << "Normaltag, Spätdienst";
    form.reject();
    EXPECT_TRUE(fCore->AnySaved) << "its entry answers true after Cancel";
}

TEST_P(WTDialogWidget, WithoutTheEditRightTheInputsAreDisabled) {
    if (IsSkipped()) GTEST_SKIP();
    // Withdrawing alone does not reach the existing core; the login after it builds one with the
    // reduced rights.
    WithdrawRightsByRules(C(), kMe, {kWidgetRights.Edit});
    LogIn();
    TDayDialog form(*fCore);
    ASSERT_TRUE(form.OpenEdit(kNormal));
    form.show();
    EXPECT_EQ(form.edName->text(), "Normaltag");
    EXPECT_FALSE(form.edName->isEnabled());
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_TRUE(form.btnCancel->isEnabled());
    // No row has this key, so opening must fail.
    EXPECT_FALSE(TDayDialog(*fCore).OpenEdit(Id(399)));
}

} // namespace hl::test::wtdialog
