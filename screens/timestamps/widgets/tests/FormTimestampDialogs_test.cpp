// labels: ui sqlite
// The time-entry dialogs on a new SQLite database: the time-entry dialog shows the entry, enables saving only
// after a change, saves the typed break and the comment, and refuses to open without the right to see time
// entries; the split dialog splits at the chosen percentage and keeps its choices in the user parameters.
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "screens/timestamps/widgets/FormTimeAdd.h"
#include "screens/timestamps/widgets/FormTimeEdit.h"
#include "screens/timestamps/widgets/FormTimestampSplit.h"
#include "screens/timestamps/widgets/FormTimestamps.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLItemChangedForms.h"

#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/qdHLEditDuration.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace hl::test::timeeditform {

using patchlevel::Id;

class TimeEditForm : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams p;
        p.Add("u", Variant(Id(1)));
        p.Add("p", Variant(Id(21)));
        Exec("insert into users (user_nr, shortcut, firstname) values (:u, 'anna', 'Anna')", p);
        Exec("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, timeaccount) "
             "values (:p, :p, 'Neubau', 0, 2, 1)",
             p);
        InsertEntry(60, EncodeDateTime(2024, 3, 4, 8, 0, 0), 120, "Aufmaß");
        fMe.UserNr = Id(1);
        fMe.Rights = {tsrights::View, tsrights::Edit};
        fScope = std::make_unique<THLUserContextScope>(fMe);
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
        fEnv.Connection = C();
        fEnv.Sys = &fSys;
        fEnv.Settings = &fSettings;
    }
    // An entry of Anna on the project, committed.
    void InsertEntry(int n, TDateTime from, int minutes, const std::string& comment) {
        THLDBParams p;
        p.Add("u", Variant(Id(1)));
        p.Add("p", Variant(Id(21)));
        p.Add("t", Variant(Id(n)));
        p.SetDateTime("from", from);
        p.SetDateTime("till", from + minutes / 1440.0);
        p.Add("m", Variant(minutes));
        p.Add("c", Variant(comment));
        Exec("insert into times (times_nr, user_nr, project_nr, todo_nr, fromtime, tilltime, itemdate, minutespause, "
             "minutesneeded, state, comment) values (:t, :u, :p, :emptyguid, :from, :till, :from, 0, :m, 0, :c)",
             p);
        Commit();
    }
    void TearDown() override {
        fScope.reset();
        PatchlevelDatabase::TearDown();
    }
    THLUserContext fMe;
    std::unique_ptr<THLUserContextScope> fScope;
    std::shared_ptr<TQueuedDialogs> fDialogs;
    TSysConfiguration fSys;
    TConfiguration fSettings;
    THLTimestampDialogEnv fEnv;
};

TEST_P(TimeEditForm, EditsAndSaves) {
    if (IsSkipped()) GTEST_SKIP();
    fMe.Rights.insert(tsdialogrights::ViewProject);
    std::unique_ptr<TfrmTimeEdit> form(HLBuildTimeEdit(nullptr, Id(60), fEnv));
    ASSERT_TRUE(form);
    std::string opened;
    form->OnEditProject = [&opened](QWidget*, const std::string& key) { opened = key; };
    form->show();
    ASSERT_TRUE(form->btnEditProject->isEnabled());
    form->btnEditProject->click();
    EXPECT_EQ(opened, Id(21)) << "the project dialog of the program";
    EXPECT_EQ(form->edTotal->MinutesTotal(), 120);
    EXPECT_FALSE(form->btnOk->isEnabled()) << "unchanged";
    EXPECT_EQ(form->btnCancel->text(), QString::fromUtf8("Schließen"));
    EXPECT_EQ(form->edRichViewText->toPlainText(), QString::fromUtf8("Aufmaß"));

    form->edMinutesPause->SetMinutesTotal(30);
    form->edRichViewText->setPlainText("Aufmaß Dach");
    EXPECT_EQ(form->edTotal->MinutesTotal(), 90);
    EXPECT_TRUE(form->btnOk->isEnabled());
    EXPECT_EQ(form->btnCancel->text(), "Abbruch");
    form->btnOk->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(Count("select minutespause from times where times_nr = :t",
                    [this] {
                        THLDBParams p;
                        p.Add("t", Variant(Id(60)));
                        return p;
                    }()),
              30);
    EXPECT_EQ(Text("select comment from times"), "Aufmaß Dach");
    EXPECT_EQ(Count("select minutesneeded from times"), 90);
}

TEST_P(TimeEditForm, EscInTheCommentCancels) {
    if (IsSkipped()) GTEST_SKIP();
    std::unique_ptr<TfrmTimeEdit> form(HLBuildTimeEdit(nullptr, Id(60), fEnv));
    ASSERT_TRUE(form);
    form->show();
    EXPECT_FALSE(form->btnSaveAndNew->isVisible()) << "reached by Shift+Enter only";
    form->edRichViewText->setFocus();
    QTest::keyClick(form->edRichViewText, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

TEST_P(TimeEditForm, OpensOnlyWithTheRightAndAKnownEntry) {
    if (IsSkipped()) GTEST_SKIP();
    fEnv.HasRight = [](const std::string&) { return false; };
    EXPECT_FALSE(ShowTimeEdit(nullptr, Id(60), "", acpNone, true, fEnv));
    fEnv.HasRight = nullptr;
    EXPECT_FALSE(ShowTimeEdit(nullptr, "", "", acpNone, true, fEnv));
    EXPECT_FALSE(ShowTimeEdit(nullptr, Id(61), "", acpNone, true, fEnv)) << "unknown entry: no dialog";
    EXPECT_EQ(HLBuildTimeEdit(nullptr, Id(61), fEnv), nullptr);
}

TEST_P(TimeEditForm, SplitsAtAPercentage) {
    if (IsSkipped()) GTEST_SKIP();
    TqdMemIniFile params;
    SetHLUserParamStore(&params);
    SetHLUserParamUserNumberSource([this] { return fMe.UserNr; });
    {
        TfrmTimestampSplit form(nullptr, fEnv);
        ASSERT_TRUE(form.Presenter().Load(Id(60)));
        form.ShowEntry();
        EXPECT_FALSE(form.btnOk->isEnabled()) << "split at the start";
        form.rbModePercentage->setChecked(true);
        EXPECT_TRUE(form.btnOk->isEnabled());
        form.btnOk->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        ASSERT_FALSE(form.Presenter().NewTimesNr.empty());
    }
    EXPECT_EQ(Count("select count(*) from times"), 2);
    EXPECT_EQ(Count("select sum(minutesneeded) from times"), 120);
    EXPECT_EQ(params.ReadUserParam("frmTimestampSplit", "rgmode", Variant(0)).AsInteger(), 2);
    {
        TfrmTimestampSplit form(nullptr, fEnv);
        ASSERT_TRUE(form.Presenter().Load(Id(60)));
        form.ShowEntry();
        EXPECT_TRUE(form.rbModePercentage->isChecked()) << "the mode kept";
    }
    SetHLUserParamUserNumberSource({});
    SetHLUserParamStore(nullptr);
}

TEST_P(TimeEditForm, AddsAfterwardsAndAsksBeforeClosingWithAnEntryPending) {
    if (IsSkipped()) GTEST_SKIP();
    fSys.UseProjectAssignments = false;
    fMe.Rights.insert(tsrights::New);
    THLTimeAddEnv env;
    static_cast<THLTimestampDialogEnv&>(env) = fEnv;
    env.DailyHours = [] { return 8.0; };
    env.RunningProject = [] { return std::string(); };
    env.CanViewOthersTimestamps = [] { return false; };
    TfrmTimeAdd form(nullptr, env);
    ASSERT_TRUE(form.Presenter().Preset("", Id(21), "", "", EncodeDate(2024, 3, 5), EncodeDateTime(2024, 3, 5, 9, 0, 0),
                                        0, ""));
    form.Presenter().Show();
    form.ShowValues();
    form.show();
    form.rbStunden->setChecked(true);
    EXPECT_FALSE(form.btnSave->isEnabled()) << "no hours yet";
    form.edTotalHoursEntry->SetMinutesTotal(90);
    form.Displaystatus();
    ASSERT_TRUE(form.btnSave->isEnabled());
    form.btnSave->click();
    EXPECT_EQ(Count("select count(*) from times where minutesneeded = 90"), 1);
    EXPECT_EQ(form.edTotalHoursEntry->MinutesTotal(), 0) << "cleared for the next entry";
    EXPECT_EQ(form.edTimeFrom->text(), "10:30");
    EXPECT_TRUE(form.isVisible());
    // a complete entry not saved: closing asks, "Nein" closes without saving
    form.edTotalHoursEntry->SetMinutesTotal(30);
    form.Displaystatus();
    fDialogs->Answers = {HLDialogIdNo};
    form.btnCancel->click();
    ASSERT_EQ(fDialogs->Shown.size(), 1U);
    EXPECT_EQ(fDialogs->Shown[0], "Änderungen speichern|Wollen Sie den aktuellen Nachtrag noch speichern?");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Count("select count(*) from times"), 2);
}

TEST_P(TimeEditForm, ViewerShowsTheRangeOfTheEntriesRead) {
    if (IsSkipped()) GTEST_SKIP();
    fMe.Rights.insert(tsrights::VisibleAll);
    TfrmTimestamps form(nullptr, fEnv);
    THLTimestampsViewerArgs a;
    a.ProjectNr = Id(21);
    a.DateFrom = EncodeDate(2024, 3, 1);
    a.DateTill = EncodeDate(2024, 3, 31);
    form.Open(a);
    // The rows are fetched on a worker thread; the list is disabled until they are in.
    EXPECT_TRUE(form.vtvTimes->List().IsFetching());
    EXPECT_FALSE(form.vtvTimes->isEnabled());
    ASSERT_TRUE(HLTestWaitFor([&] { return !form.vtvTimes->List().IsFetching(); }));
    EXPECT_TRUE(form.vtvTimes->isEnabled());
    EXPECT_EQ(form.windowTitle(), "Zeitstempel");
    EXPECT_TRUE(form.paProject->isVisibleTo(&form));
    EXPECT_FALSE(form.paInvoice->isVisibleTo(&form));
    EXPECT_EQ(form.edDaterange_start->DateValue(), EncodeDate(2024, 3, 4)) << "the first start read";
    EXPECT_EQ(form.edDaterange_end->DateValue(), EncodeDate(2024, 3, 4));
    form.show();
    form.btnOk->click(); // "Drucken" does not close
    EXPECT_TRUE(form.isVisible());

    // A change made elsewhere reaches the shown list through the broadcast over the windows: a new entry is read
    // into the list at once, a re-read of the list fetches the rows on the worker again.
    HLInstallItemChangedForms();
    InsertEntry(61, EncodeDateTime(2024, 3, 6, 8, 0, 0), 60, "Abnahme");
    HLItemChanged(hlitTimestamp, hlicsNew, Id(61));
    EXPECT_NE(form.vtvTimes->List().Nodes.Find(Id(61)), nullptr);
    EXPECT_EQ(form.edDaterange_end->DateValue(), EncodeDate(2024, 3, 6)) << "the range follows";
    THLDBParams p;
    p.Add("t", Variant(Id(61)));
    Exec("update times set storniert = :now where times_nr = :t", p);
    Commit();
    HLItemChanged(hlitTimestamp, hlicsRereadList);
    EXPECT_TRUE(form.vtvTimes->List().IsFetching());
    ASSERT_TRUE(HLTestWaitFor([&] { return !form.vtvTimes->List().IsFetching(); }));
    EXPECT_EQ(form.vtvTimes->List().Nodes.Find(Id(61)), nullptr);
    EXPECT_NE(form.vtvTimes->List().Nodes.Find(Id(60)), nullptr);
    HLSetItemChangedForms(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TimeEditForm, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timeeditform
