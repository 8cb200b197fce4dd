// labels: ui sqlite
// The time-entry dialogs on a new SQLite database: the time-entry dialog shows the entry, enables saving only
// after a change, saves the typed break and the comment, and refuses to open without the right to see time
// entries; the split dialog splits at the chosen percentage and keeps its choices in the user parameters. The
// program starts on the database and Anna logs in: her rights come from her group, the settings from their rows.
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "screens/timestamps/widgets/FormTimeAdd.h"
#include "screens/timestamps/widgets/FormTimeEdit.h"
#include "screens/timestamps/widgets/FormTimestampSplit.h"
#include "screens/timestamps/widgets/FormTimestamps.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLItemChangedForms.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTypedTexts.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsCurrency.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRDocumentPrint.h"
#include "screens/timestamps/HLTimestampsCommands.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestListWidget.h"
#include "tests/support/HLTestModals.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestTaskDialogs.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/qdEditRules.h"
#include "ui/qdFuncsQt.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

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
        Exec("insert into users (user_nr, shortcut, firstname, active) values (:u, 'anna', 'Anna', 1)", p);
        Exec("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, timeaccount) "
             "values (:p, :p, 'Neubau', 0, 2, 1)",
             p);
        InsertEntry(60, EncodeDateTime(2024, 3, 4, 8, 0, 0), 120, "Aufmaß");
        fStart = std::make_unique<TProgramStart>(*C());
        GrantRights(C(), Id(1), {hlrights::ViewTimestamps, hlrights::EditTimestamps});
        fDialogs = std::make_shared<TQueuedDialogs>();
        // the questions of the add dialog, the viewer's join and the split still reach the process's dialogs
        HLSetDialogInteraction(fDialogs);
        LogIn();
        fEnv.Context = fContext;
        fEnv.Connection = C();
        fEnv.Sys = SysConfiguration;
        fEnv.Settings = Configuration;
    }
    // Anna logs in (again): her rights from her group and her settings as the program reads them, in the dialogs'
    // context.
    void LogIn() { *fContext = fStart->Context(Id(1)); }
    // Rights given to her group, in force from her next login.
    void Grant(const std::vector<std::string>& rights) {
        GrantRights(C(), Id(1), rights);
        LogIn();
    }
    // A switch of the system settings or of her own, as the settings dialogs write them.
    void WriteSystem(const std::function<void(TSysConfiguration&)>& change) { fStart->WriteSystemSettings(change); }
    void WriteOwn(const std::function<void(TConfiguration&)>& change) { fStart->WriteUserSettings(Id(1), change); }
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
        HLSetDialogInteraction(nullptr);
        fContext.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // A second project with a task of the same name beside a task of the first project.
    void AddTwoProjectsWithTasks() {
        THLDBParams p;
        p.Add("p", Variant(Id(21)));
        p.Add("q", Variant(Id(22)));
        p.Add("a", Variant(Id(71)));
        p.Add("b", Variant(Id(72)));
        Exec("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, timeaccount) "
             "values (:q, :q, 'Altbau', 0, 2, 1)",
             p);
        Exec("insert into todo (todo_nr, project_nr, text, todonumber, istemplate) values (:a, :p, 'Dach decken', 1, "
             "0), (:b, :q, 'Dach decken', 2, 0)",
             p);
        Commit();
    }
    // The viewer on the project's entries of March 2024.
    static void OpenMarch(TfrmTimestamps& form) {
        THLTimestampsViewerArgs a;
        a.ProjectNr = Id(21);
        a.DateFrom = EncodeDate(2024, 3, 1);
        a.DateTill = EncodeDate(2024, 3, 31);
        form.Open(a);
    }
    THLTimeAddEnv AddEnv() {
        THLTimeAddEnv env;
        static_cast<THLTimestampDialogEnv&>(env) = fEnv;
        env.DailyHours = [](const THLTimeAddEnv&) { return 8.0; };
        env.RunningProject = [](const THLTimeAddEnv&) { return std::string(); };
        env.CanViewOthersTimestamps = [](const THLTimeAddEnv&) { return false; };
        return env;
    }
    // Add-afterwards shown on the project for 4 March from 13:00, with the right to add.
    std::unique_ptr<TfrmTimeAdd> ShowAddOnMarch4() {
        WriteSystem([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
        Grant({hlrights::AddTimestamps});
        auto form = std::make_unique<TfrmTimeAdd>(nullptr, AddEnv());
        if (!form->Presenter().Preset("", Id(21), "", "", EncodeDate(2024, 3, 4), EncodeDateTime(2024, 3, 4, 13, 0, 0),
                                      0, ""))
            return nullptr;
        form->Presenter().Show();
        form->ShowValues();
        form->show();
        // A login shows the entries of this month in the list; Anna picks "< Alles >" in its date filter.
        PickInList(form->vtvTimes->List(), pmctsFilterDateAll);
        return form;
    }
    // A command of a dialog's list picked from its menu, the list read again.
    static void PickInList(TqdHLListCore& core, int command) {
        ASSERT_TRUE(HLTestWaitFor([&core] { return !core.IsFetching(); }));
        core.ExecuteCommand(command);
        ASSERT_TRUE(HLTestWaitFor([&core] { return !core.IsFetching(); }));
    }
    std::unique_ptr<TProgramStart> fStart;
    // The dialogs' context: Anna's login in the program.
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    const THLUserContext& fMe = fContext->User.Context();
    std::shared_ptr<TQueuedDialogs> fDialogs;
    THLTimestampDialogEnv fEnv;
};

TEST_P(TimeEditForm, EditsAndSaves) {
    if (IsSkipped()) GTEST_SKIP();
    Grant({hlrights::ViewProject});
    {
        std::unique_ptr<TfrmTimeEdit> alone(HLBuildTimeEdit(nullptr, Id(60), fEnv));
        ASSERT_TRUE(alone);
        alone->show();
        EXPECT_FALSE(alone->btnEditProject->isEnabled()) << "no project dialog is installed";
    }
    // the project dialog is the projects area's, a service of the context
    std::string opened;
    fContext->Services->EditRecord = [&opened](QWidget*, const std::shared_ptr<const THLDesktopContext>&,
                                               THLItemType type, const std::string& key) {
        opened = (type == hlitProject ? "projects " : "other ") + key;
        return false;
    };
    std::unique_ptr<TfrmTimeEdit> form(HLBuildTimeEdit(nullptr, Id(60), fEnv));
    ASSERT_TRUE(form);
    form->show();
    ASSERT_TRUE(form->btnEditProject->isEnabled());
    form->btnEditProject->click();
    EXPECT_EQ(opened, "projects " + Id(21)) << "the project dialog of the program";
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

// Ctrl+Enter saves from the duration field too, as from every other field: the field takes the text typed into it
// first, then the dialog saves, and the entry is stored with it.
TEST_P(TimeEditForm, CtrlEnterSavesWhatIsTypedInTheBreak) {
    if (IsSkipped()) GTEST_SKIP();
    std::unique_ptr<TfrmTimeEdit> form(HLBuildTimeEdit(nullptr, Id(60), fEnv));
    ASSERT_TRUE(form);
    form->show();
    QWidget* field = form->edMinutesPause->lineEdit();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, "30");
    QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Count("select minutespause from times"), 30);
    EXPECT_EQ(Count("select minutesneeded from times"), 90);
}

// A typed value that the entry cannot hold is refused through the window: a negative break, a break longer than the
// span, an end time that names no time of day and an emptied end date of a finished entry; the stored row stays as
// it was (break 0, 120 minutes, an end). An end time typed and left by Tab keeps the text as typed, key for key.
TEST_P(TimeEditForm, ValuesTheEntryCannotHoldAreRefusedAndNothingIsStored) {
    if (IsSkipped()) GTEST_SKIP();
    enum TField { kBreak, kEndDate, kEndTime };
    const struct {
        const char* What;
        const char* Typed;
        TField Field;
    } cases[] = {
        {"negative break", "-30", kBreak},
        {"break longer than the span", "3:00", kBreak},
        {"no break", "abc", kBreak},
        {"emptied end date", "", kEndDate},
        {"an hour and a letter", "15a", kEndTime},
        {"a digit and a letter", "1a", kEndTime},
        {"letters around the separator", "ab:cd", kEndTime},
        {"no such time of day", "25:70", kEndTime},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        fDialogs->Shown.clear();
        std::unique_ptr<TfrmTimeEdit> form(HLBuildTimeEdit(nullptr, Id(60), fEnv));
        ASSERT_TRUE(form);
        form->show();
        QApplication::setActiveWindow(form.get());
        QWidget* field = c.Field == kBreak     ? form->edMinutesPause->lineEdit()
                         : c.Field == kEndDate ? static_cast<QWidget*>(form->edDateTill)
                                               : form->edTimeTill;
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (c.Field == kEndDate)
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, c.Typed);
        if (c.Field == kEndTime) {
            QTest::keyClick(field, Qt::Key_Tab);
            EXPECT_EQ(form->edTimeTill->text().toStdString(), c.Typed) << "the text is kept as typed";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
            const std::string answer = HLNotATimeMessage(c.Typed);
            EXPECT_TRUE(std::any_of(fDialogs->Shown.begin(), fDialogs->Shown.end(), [&](const std::string& s) {
                return s.ends_with(answer);
            })) << answer;
            EXPECT_EQ(form->edTimeTill->text().toStdString(), c.Typed) << "the text is kept after the refusal";
            EXPECT_TRUE(form->isVisible());
        } else {
            QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
        }
        if (form->isVisible()) form->btnOk->click();
        EXPECT_NE(form->result(), QDialog::Accepted);
        EXPECT_EQ(Count("select minutespause from times"), 0);
        EXPECT_EQ(Count("select minutesneeded from times"), 120);
        EXPECT_EQ(Count("select count(*) from times where tilltime is null"), 0);
        EXPECT_NEAR(StrToDateTime(Text("select tilltime from times")), EncodeDateTime(2024, 3, 4, 10, 0, 0), 1e-7);
        form->reject();
    }
}

// Esc in the comment keeps the dialog and the typed text, as in every other field; "Abbruch" still cancels.
TEST_P(TimeEditForm, EscInTheCommentKeepsTheText) {
    if (IsSkipped()) GTEST_SKIP();
    std::unique_ptr<TfrmTimeEdit> form(HLBuildTimeEdit(nullptr, Id(60), fEnv));
    ASSERT_TRUE(form);
    form->show();
    EXPECT_FALSE(form->btnSaveAndNew->isVisible()) << "reached by Shift+Enter only";
    form->edRichViewText->setFocus();
    form->edRichViewText->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->edRichViewText, " Nachtrag");
    const QString typed = form->edRichViewText->toPlainText();
    ASSERT_TRUE(typed.endsWith(" Nachtrag"));
    QTest::keyClick(form->edRichViewText, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->edRichViewText->toPlainText(), typed);
    EXPECT_TRUE(form->btnOk->isEnabled()) << "the typed comment is still a change to save";
    form->btnCancel->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

TEST_P(TimeEditForm, OpensOnlyWithTheRightAndAKnownEntry) {
    if (IsSkipped()) GTEST_SKIP();
    SetOwnRights(C(), Id(1), {});
    LogIn();
    EXPECT_FALSE(ShowTimeEdit(nullptr, Id(60), "", acpNone, true, fEnv));
    Grant({hlrights::ViewTimestamps, hlrights::EditTimestamps});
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
    WriteSystem([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
    Grant({hlrights::AddTimestamps});
    TfrmTimeAdd form(nullptr, AddEnv());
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
    // a complete entry not saved: closing asks; Esc or the close box on the question answers Cancel and the dialog
    // stays open with the entry; "Nein" closes without saving
    form.edTotalHoursEntry->SetMinutesTotal(30);
    form.Displaystatus();
    {
        TQtTaskDialogs questions(fDialogs);
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(escape ? "Escape" : "close box");
            QString asked;
            questions.AnswerNext([&](TqdTaskDialogForm& question) {
                asked = question.ContentLabel()->text();
                if (escape)
                    QTest::keyClick(&question, Qt::Key_Escape);
                else
                    question.close();
            });
            QTest::keyClick(&form, Qt::Key_Escape);
            EXPECT_EQ(asked, "Wollen Sie den aktuellen Nachtrag noch speichern?");
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.edTotalHoursEntry->MinutesTotal(), 30);
        }
    }
    EXPECT_EQ(Count("select count(*) from times"), 2) << "nothing saved by the question";
    fDialogs->Answers = {HLDialogIdNo};
    form.btnCancel->click();
    ASSERT_EQ(fDialogs->Shown.size(), 1U);
    EXPECT_EQ(fDialogs->Shown[0], "Änderungen speichern|Wollen Sie den aktuellen Nachtrag noch speichern?");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Count("select count(*) from times"), 2);
}

// The task picker of the time-entry dialog keeps to the entry's project: a typed name finds the project's task
// alone, another project clears it, and a task of another project brings its project.
TEST_P(TimeEditForm, TheTaskKeepsToTheProject) {
    if (IsSkipped()) GTEST_SKIP();
    AddTwoProjectsWithTasks();
    std::unique_ptr<TfrmTimeEdit> form(HLBuildTimeEdit(nullptr, Id(60), fEnv));
    ASSERT_TRUE(form);
    form->show();
    EXPECT_EQ(form->cbProject->text(), "Neubau");
    EXPECT_EQ(form->cbTodo->todo_nr(), HLEmptyGuid) << "no task: the empty key is kept";
    EXPECT_FALSE(form->btnOk->isEnabled()) << "showing the entry changes nothing";
    int dialogs = 0; // a search that finds more than one task opens the dialog
    form->cbTodo->SelectionDialog = [&dialogs](const std::string&, const std::string&) {
        ++dialogs;
        return std::optional<std::string>();
    };
    form->cbTodo->setFocus();
    QTest::keyClicks(form->cbTodo, "dach");
    QTest::keyClick(form->cbTodo, Qt::Key_Return);
    EXPECT_EQ(form->cbTodo->todo_nr(), Id(71)) << "the one task of the project, not the other project's";
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(form->btnOk->isEnabled());
    form->cbProject->Setproject_nr(Id(22));
    EXPECT_EQ(form->cbTodo->todo_nr(), "") << "a task of the old project goes";
    EXPECT_EQ(form->cbTodo->project_nr, Id(22));
    form->cbProject->Setproject_nr(Id(21));
    form->cbTodo->Settodo_nr(Id(72)); // as dropped or chosen in a dialog of every task
    EXPECT_EQ(form->cbProject->project_nr(), Id(22)) << "the task's project comes with it";
    EXPECT_EQ(form->cbTodo->todo_nr(), Id(72));
    form->btnOk->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(Text("select project_nr from times"), Id(22));
    EXPECT_EQ(Text("select todo_nr from times"), Id(72));
}

// The add-afterwards dialog: a task preset brings its project; a new client clears project and task; the task
// picker offers the picked project's tasks.
TEST_P(TimeEditForm, AddAfterwardsTaskAndProjectGoTogether) {
    if (IsSkipped()) GTEST_SKIP();
    WriteSystem([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
    Grant({hlrights::AddTimestamps});
    AddTwoProjectsWithTasks();
    TfrmTimeAdd form(nullptr, AddEnv());
    ASSERT_TRUE(form.Presenter().Preset("", "", Id(72), "", EncodeDate(2024, 3, 5), 0, 0, ""));
    form.Presenter().Show();
    form.ShowValues();
    form.show();
    EXPECT_EQ(form.cbProject->project_nr(), Id(22)) << "the task's project";
    EXPECT_EQ(form.cbTodo->todo_nr(), Id(72));
    EXPECT_EQ(form.cbTodo->project_nr, Id(22));
    form.cbProject->Setproject_nr(Id(21));
    EXPECT_EQ(form.cbTodo->todo_nr(), "");
    int dialogs = 0;
    form.cbTodo->SelectionDialog = [&dialogs](const std::string&, const std::string&) {
        ++dialogs;
        return std::optional<std::string>();
    };
    form.cbTodo->setFocus();
    QTest::keyClicks(form.cbTodo, "dach");
    QTest::keyClick(form.cbTodo, Qt::Key_Return);
    EXPECT_EQ(form.cbTodo->todo_nr(), Id(71));
    EXPECT_EQ(dialogs, 0);
    form.cbClient->Setclient_nr(Id(5));
    EXPECT_EQ(form.cbProject->project_nr(), "") << "a new client clears the project";
    EXPECT_EQ(form.cbTodo->todo_nr(), "") << "and the task";
    EXPECT_EQ(form.cbProject->client_nr(), Id(5)) << "the projects of the client are offered";
    form.cbProject->Setproject_nr(Id(21));
    ASSERT_FALSE(form.paClient->isVisibleTo(&form)) << "the client filter is off";
    QApplication::setActiveWindow(&form);
    form.cbProject->setFocus();
    EXPECT_EQ(form.cbProject->client_nr(), "") << "entering the project picker: no client filter while hidden";
    EXPECT_EQ(form.cbProject->project_nr(), Id(21));
}

// After each save the list of add-afterwards takes the new entries one by one, into their day groups with the sums
// and the footer a full read would give, and is not read again.
TEST_P(TimeEditForm, AddAfterwardsPutsTheNewEntriesIntoTheList) {
    if (IsSkipped()) GTEST_SKIP();
    std::unique_ptr<TfrmTimeAdd> opened = ShowAddOnMarch4();
    ASSERT_TRUE(opened);
    TfrmTimeAdd& form = *opened;
    TqdHLListCore& core = form.vtvTimes->List();
    form.TimesList().GroupBy = hlgbtsDate;
    // The rows are fetched on a worker thread: the sums are there once they are in.
    ASSERT_TRUE(form.vtvTimes->Read());
    ASSERT_TRUE(HLTestWaitFor([&core] { return !core.IsFetching(); }));
    int reads = 0;
    const THLConnection counted = core.ReadProgress.Connect([&reads](int, int, bool&, TqdHLReadProgress state) {
        if (state == rpStart) ++reads;
    });
    // each entry's group sum and the footer's, as the list holds them
    const auto sums = [&core] {
        std::map<std::string, int> found;
        for (const THLTreeNode* n : core.Nodes().All()) {
            const TTimestampRec* rec = HLTimestampRecOf(n);
            if (rec && rec->nodetype == nttsTimestamp)
                found[rec->times_nr] = HLTimestampRecOf(n->Parent)->MinutesNeeded;
            if (n->Kind == nttsTimestampTotal) found["footer"] = rec->MinutesNeeded;
        }
        return found;
    };
    ASSERT_EQ(sums(), (std::map<std::string, int>{{Id(60), 120}, {"footer", 120}}));

    std::vector<std::string> written;
    form.rbStunden->setChecked(true);
    for (const auto& [day, minutes] : {std::pair{4, 60}, std::pair{5, 30}}) {
        form.edItemDate->SetDatetime(EncodeDate(2024, 3, day));
        form.edTotalHoursEntry->SetMinutesTotal(minutes);
        form.Displaystatus();
        ASSERT_TRUE(form.btnSave->isEnabled()) << day;
        form.btnSave->click();
        ASSERT_EQ(form.Presenter().Written.size(), 1U) << day;
        written.push_back(form.Presenter().Written.front());
    }
    EXPECT_EQ(reads, 0) << "no full read after saving";
    const std::map<std::string, int> expected{
        {Id(60), 180}, {written[0], 180}, {written[1], 30}, {"footer", 210}}; // day 4 gained an hour, day 5 is new
    EXPECT_EQ(sums(), expected);
    EXPECT_EQ(core.FocusedKey(), written[1]) << "the last entry written is focused";
    ASSERT_TRUE(form.vtvTimes->Read());
    ASSERT_TRUE(HLTestWaitFor([&core] { return !core.IsFetching(); }));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(sums(), expected) << "as a full read has them";
}

TEST_P(TimeEditForm, ViewerShowsTheRangeOfTheEntriesRead) {
    if (IsSkipped()) GTEST_SKIP();
    Grant({hlrights::SeeTimesOfCompany});
    TfrmTimestamps form(nullptr, fEnv);
    OpenMarch(form);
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
    EXPECT_NE(form.vtvTimes->List().Nodes().Find(Id(61)), nullptr);
    EXPECT_EQ(form.edDaterange_end->DateValue(), EncodeDate(2024, 3, 6)) << "the range follows";
    THLDBParams p;
    p.Add("t", Variant(Id(61)));
    Exec("update times set storniert = :now where times_nr = :t", p);
    Commit();
    HLItemChanged(hlitTimestamp, hlicsRereadList);
    EXPECT_TRUE(form.vtvTimes->List().IsFetching());
    ASSERT_TRUE(HLTestWaitFor([&] { return !form.vtvTimes->List().IsFetching(); }));
    EXPECT_EQ(form.vtvTimes->List().Nodes().Find(Id(61)), nullptr);
    EXPECT_NE(form.vtvTimes->List().Nodes().Find(Id(60)), nullptr);
    HLSetItemChangedForms(nullptr);
}

// A re-read keeps the scroll position: on the worker thread it is restored when the rows are in, as on this
// thread at once.
TEST_P(TimeEditForm, ViewerKeepsTheScrollPositionOverARead) {
    if (IsSkipped()) GTEST_SKIP();
    Grant({hlrights::SeeTimesOfCompany});
    for (int n = 0; n < 60; ++n) InsertEntry(100 + n, EncodeDateTime(2024, 3, 1 + n % 28, 8, 0, 0), 30, "Aufmaß");
    TfrmTimestamps form(nullptr, fEnv);
    OpenMarch(form);
    form.show();
    TqdHLListCore& core = form.vtvTimes->List();
    // a login shows the list ungrouped; Anna groups it by project
    PickInList(core, pmctsGroupByProject);
    QTreeView* view = form.vtvTimes->View();
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 20) << "the rows do not fit";
    // The first entry focused: the read scrolls it into view before the position is restored.
    view->setCurrentIndex(view->model()->index(0, 0, view->model()->index(0, 0)));
    ASSERT_FALSE(core.FocusedKey().empty());
    const int offset = bar->maximum() / 2;
    for (const bool worker : {true, false}) {
        SCOPED_TRACE(worker ? "on the worker thread" : "on this thread");
        core.IsThread = worker;
        bar->setValue(offset);
        ASSERT_TRUE(form.vtvTimes->Read());
        EXPECT_EQ(core.IsFetching(), worker);
        ASSERT_TRUE(HLTestWaitFor([&core] { return !core.IsFetching(); }));
        EXPECT_EQ(bar->value(), offset);
    }
}

// The focus is on the control or on a field inside it.
bool FocusIn(const QWidget* control) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

// Alt and each underlined letter move the focus to the field of its label.
void ExpectMnemonics(QWidget& form, const std::vector<std::pair<Qt::Key, QWidget*>>& cases) {
    QApplication::setActiveWindow(&form);
    for (const auto& [key, control] : cases) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        ASSERT_TRUE(control->isVisible());
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &form, key, Qt::AltModifier);
        EXPECT_TRUE(FocusIn(control));
    }
}

TEST_P(TimeEditForm, TimeEditLabelsPriceRowAndLocationButtons) {
    if (IsSkipped()) GTEST_SKIP();
    WriteOwn([](TConfiguration& s) { s.UseLocations = true; });
    std::unique_ptr<TfrmTimeEdit> form(HLBuildTimeEdit(nullptr, Id(60), fEnv));
    ASSERT_TRUE(form);
    form->show();
    ExpectMnemonics(*form, {{Qt::Key_B, form->edDateFrom},
                            {Qt::Key_E, form->edDateTill},
                            {Qt::Key_U, form->edMinutesPause},
                            {Qt::Key_O, form->cbLocation},
                            {Qt::Key_K, form->edRichViewText},
                            {Qt::Key_P, form->cbProject}});
    form->edMinutesPause->SetMinutesTotal(15);
    EXPECT_EQ(form->edMinutesPause->currentText(), "15 min.") << "the break in the short form";
    // The price row names its currency, the project's.
    const QString currency = HLQ(HLCurrencyLabelText(HLGetProjectCurrency(Id(21), SysConfiguration, C())));
    ASSERT_FALSE(currency.isEmpty());
    ASSERT_TRUE(HLTestWaitFor([&] { return form->lbCurrencyPrice->text() == currency; }, 5000));
    EXPECT_EQ(form->lbCurrencyPricePerBillingunit->text(), currency);
    // The two buttons beside the location differ in face and name.
    EXPECT_EQ(form->btnEditLocations->text(), "...");
    EXPECT_EQ(form->btnShowOnMap->text(), "Karte");
    EXPECT_EQ(form->btnEditLocations->accessibleName(), "Orte bearbeiten");
    EXPECT_EQ(form->btnShowOnMap->accessibleName(), "Auf Karte anzeigen");
}

// The keys of add-afterwards: Ctrl+Left/Right step the day from the time and duration fields but not from the
// comment, the labels move the focus, Ctrl+S saves and the entry appears in the dialog's list, newest first.
TEST_P(TimeEditForm, AddAfterwardsKeysAndTheSavedEntryInTheList) {
    if (IsSkipped()) GTEST_SKIP();
    WriteOwn([](TConfiguration& s) { s.UseLocations = true; });
    std::unique_ptr<TfrmTimeAdd> opened = ShowAddOnMarch4();
    ASSERT_TRUE(opened);
    TfrmTimeAdd& form = *opened;
    QApplication::setActiveWindow(&form);
    struct TCase {
        QWidget* Field;
        Qt::Key Key;
        TDateTime Day;
    };
    const TCase cases[] = {
        {form.edTimeFrom, Qt::Key_Right, EncodeDate(2024, 3, 5)},
        {form.edTimeTill, Qt::Key_Right, EncodeDate(2024, 3, 6)},
        {form.edMinutesPause, Qt::Key_Left, EncodeDate(2024, 3, 5)},
        {form.edRichViewText, Qt::Key_Left, EncodeDate(2024, 3, 5)}, // the comment keeps its word steps
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Field->metaObject()->className());
        c.Field->setFocus();
        QTest::keyClick(QApplication::focusWidget(), c.Key, Qt::ControlModifier);
        EXPECT_EQ(form.edItemDate->DateValue(), c.Day);
    }
    ExpectMnemonics(form, {{Qt::Key_P, form.cbProject},
                           {Qt::Key_D, form.edItemDate},
                           {Qt::Key_V, form.edTimeFrom},
                           {Qt::Key_B, form.edTimeTill},
                           {Qt::Key_U, form.edMinutesPause},
                           {Qt::Key_O, form.cbLocation},
                           {Qt::Key_K, form.edRichViewText}});

    TqdHLListCore& core = form.vtvTimes->List();
    ASSERT_TRUE(HLTestWaitFor([&core] { return !core.IsFetching(); }));
    ASSERT_NE(core.Nodes().Find(Id(60)), nullptr);
    form.edTimeFrom->SetDatetime(EncodeDateTime(2024, 3, 5, 9, 0, 0));
    form.edTimeTill->SetDatetime(EncodeDateTime(2024, 3, 5, 10, 30, 0));
    form.edTimeTill->setFocus();
    ASSERT_TRUE(form.btnSave->isEnabled());
    QTest::keyClick(form.edTimeTill, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(form.Presenter().Written.size(), 1U);
    const std::string written = form.Presenter().Written.front();
    EXPECT_EQ(Count("select count(*) from times"), 2);
    // In the list and on its first row: the newest entry first.
    ASSERT_NE(core.Nodes().Find(written), nullptr);
    const TqdHLTreeModel& model = form.vtvTimes->Model();
    ASSERT_GE(model.rowCount(), 2);
    ASSERT_TRUE(model.Node(model.index(0, 0)));
    EXPECT_EQ(model.Node(model.index(0, 0))->Key, written);
    EXPECT_EQ(model.Node(model.index(1, 0))->Key, Id(60));
    // The list has its commands: the context menu and no new entry of its own.
    const THLMenuItems menu = core.BuildContextMenu(tscDate);
    const auto shown = [&menu](int command) {
        return std::any_of(menu.begin(), menu.end(),
                           [command](const THLMenuItem& i) { return i.Command == command && i.Visible; });
    };
    EXPECT_TRUE(shown(pmctsPrint));
    EXPECT_FALSE(shown(pmctsNew));
}

// The list of add-afterwards opens the focused entry in the time-entry dialog over the list, as every time-entry list
// of a window does.
TEST_P(TimeEditForm, AddAfterwardsListOpensTheEntryInTheTimeEntryDialog) {
    if (IsSkipped()) GTEST_SKIP();
    Grant({hlrights::ViewTimestamps, hlrights::EditTimestamps});
    std::unique_ptr<TfrmTimeAdd> opened = ShowAddOnMarch4();
    ASSERT_TRUE(opened);
    TqdHLCustomTree& tree = *opened->vtvTimes;
    TqdHLListCore& core = tree.List();
    ASSERT_TRUE(HLTestWaitFor([&core] { return !core.IsFetching(); }));
    const THLTreeNode* entry = core.Nodes().Find(Id(60));
    ASSERT_NE(entry, nullptr);
    tree.View()->setCurrentIndex(tree.Model().IndexOf(entry));
    TModalScript modals;
    core.ExecuteCommand(pmctsEdit);
    EXPECT_EQ(modals.Classes(), std::vector<std::string>{"hl::TfrmTimeEdit"});
}

// The times of add-afterwards as a user types them: an empty end that gets the focus starts at the start time,
// Enter in the start, the end or the retroactive end saves what is typed (and nothing while there is nothing to
// save), and a start typed after the end brings the end along instead of making an overnight entry.
TEST_P(TimeEditForm, AddAfterwardsTimesAsTyped) {
    if (IsSkipped()) GTEST_SKIP();
    std::unique_ptr<TfrmTimeAdd> opened = ShowAddOnMarch4();
    ASSERT_TRUE(opened);
    TfrmTimeAdd& form = *opened;
    QApplication::setActiveWindow(&form);
    const auto type = [](TqdHLDateTimeEdit* field, const char* text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    };
    const auto saved = [this] { return Count("select count(*) from times"); };
    ASSERT_EQ(form.edTimeFrom->text(), "13:00");
    ASSERT_EQ(form.edTimeTill->text(), "");
    form.edTimeTill->setFocus();
    EXPECT_EQ(form.edTimeTill->text(), "13:00") << "the empty end takes the start";
    EXPECT_FALSE(form.btnSave->isEnabled()) << "no time yet";
    QTest::keyClick(form.edTimeTill, Qt::Key_Return);
    EXPECT_EQ(saved(), 1) << "nothing to save";

    struct TCase {
        const char* Name;
        TqdHLDateTimeEdit* Field; // Enter in it
        const char *From, *Till;  // typed first (null: as it is)
        int Minutes;              // of the entry saved
    };
    const TCase cases[] = {
        {"Enter in the end", form.edTimeTill, nullptr, "1430", 90},  // 13:00-14:30
        {"Enter in the start", form.edTimeFrom, "1500", "1600", 60}, // the end typed before the start
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const int before = saved();
        if (c.Till) type(form.edTimeTill, c.Till);
        if (c.From) type(form.edTimeFrom, c.From);
        c.Field->setFocus();
        QTest::keyClick(c.Field, Qt::Key_Return);
        ASSERT_EQ(saved(), before + 1);
        ASSERT_EQ(form.Presenter().Written.size(), 1U);
        THLDBParams p;
        p.Add("t", Variant(form.Presenter().Written.front()));
        EXPECT_EQ(Count("select minutesneeded from times where times_nr = :t", p), c.Minutes);
        EXPECT_TRUE(form.isVisible()) << "ready for the next entry";
    }

    // from/till 08:00-09:00, the start corrected to 10:00 and left: the end reads 10:00, nothing to save
    type(form.edTimeFrom, "0800");
    type(form.edTimeTill, "0900");
    ASSERT_TRUE(form.btnSave->isEnabled());
    type(form.edTimeFrom, "1000");
    EXPECT_EQ(form.edTimeTill->text(), "09:00") << "not while the start is typed";
    form.edMinutesPause->setFocus();
    EXPECT_EQ(form.edTimeTill->text(), "10:00");
    EXPECT_EQ(form.edTotalHours->MinutesTotal(), 0);
    EXPECT_FALSE(form.btnSave->isEnabled());
    // an end typed before the start stays: a night's work
    type(form.edTimeFrom, "2200");
    type(form.edTimeTill, "0200");
    form.edMinutesPause->setFocus();
    EXPECT_EQ(form.edTimeTill->text(), "02:00");
    EXPECT_EQ(form.edTotalHours->MinutesTotal(), 240);

    // "Rückwirkend": Enter in its end saves the hours back from it
    const int before = saved();
    form.rbRueckwirkend->setChecked(true);
    form.edTotalHoursEntryRetro->SetMinutesTotal(60);
    type(form.edTimeTillRetro, "1800");
    QTest::keyClick(form.edTimeTillRetro, Qt::Key_Return);
    ASSERT_EQ(saved(), before + 1);
    ASSERT_EQ(form.Presenter().Written.size(), 1U);
    THLDBParams p;
    p.Add("t", Variant(form.Presenter().Written.front()));
    EXPECT_EQ(Count("select minutesneeded from times where times_nr = :t", p), 60);
    EXPECT_EQ(FormatDateTime("hh:nn", StrToDateTime(Text("select fromtime from times where times_nr = :t", p))),
              "17:00");
}

// What add-afterwards stores of the times typed key by key and saved by Ctrl+Enter: a range longer than a day's
// work asks whether to spread it over work days, and stores as answered (not spread: one entry with the typed end,
// also over midnight; spread: the range's minutes over the work days from its date; cancelled: nothing, the dialog
// stays open); hours beyond a week are refused with the text kept and nothing stored.
TEST_P(TimeEditForm, AddAfterwardsStoresTheTypedTimesOrRefusesThem) {
    if (IsSkipped()) GTEST_SKIP();
    constexpr int kNotAsked = -1, kMonToFri = 0, kNoSplit = 3, kCancel = 4; // the buttons of the split question
    struct TCase {
        const char* Name;
        THLTimeAddArt Art;
        const char *From, *Till;          // typed into the start and the end (null: as they are)
        const char* Hours;                // typed into the hours of the mode (null: none)
        int Split;                        // the button answering "Arbeitszeit aufteilen"
        const char* Question;             // its text (with Split asked)
        const char* Answer;               // part of the refusal shown (null: none)
        std::vector<std::string> Entries; // the entries stored, "from-till"
        int Minutes;                      // their minutes
    };
    const TCase cases[] = {
        {"an end before the start: the next morning, not spread",
         hltaFromTill,
         "1230",
         "0815",
         nullptr,
         kNoSplit,
         "Wie wollen Sie die 19,75 Stunden auf 3 Arbeitstage (a 8,0 Stunden) aufteilen?",
         nullptr,
         {"04.03.2024 12:30-05.03.2024 08:15"},
         1185},
        {"longer than a day's work, not spread",
         hltaFromTill,
         "1100",
         "2330",
         nullptr,
         kNoSplit,
         "Wie wollen Sie die 12,50 Stunden auf 2 Arbeitstage (a 8,0 Stunden) aufteilen?",
         nullptr,
         {"04.03.2024 11:00-04.03.2024 23:30"},
         750},
        {"over the night, spread Monday to Friday",
         hltaFromTill,
         "1230",
         "0815",
         nullptr,
         kMonToFri,
         nullptr,
         nullptr,
         {"04.03.2024 12:30-04.03.2024 20:30", "05.03.2024 12:30-05.03.2024 20:30",
          "06.03.2024 12:30-06.03.2024 16:15"},
         1185},
        {"longer than a day's work, cancelled",
         hltaFromTill,
         "1100",
         "2330",
         nullptr,
         kCancel,
         nullptr,
         nullptr,
         {},
         0},
        {"hours",
         hltaHours,
         nullptr,
         nullptr,
         "2:30",
         kNotAsked,
         nullptr,
         nullptr,
         {"04.03.2024 13:00-04.03.2024 15:30"},
         150},
        {"hours beyond a week", hltaHours, nullptr, nullptr, "1.200,50", kNotAsked, nullptr, "ist zu lang", {}, 0},
        {"hours back beyond a week", hltaRetro, nullptr, nullptr, "168:01", kNotAsked, nullptr, "ist zu lang", {}, 0},
    };
    const auto asked = [this] {
        return std::any_of(fDialogs->Shown.begin(), fDialogs->Shown.end(),
                           [](const std::string& s) { return s.starts_with("Arbeitszeit aufteilen|"); });
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THLDBParams p;
        p.Add("t", Variant(Id(60)));
        Exec("delete from times where times_nr <> :t", p);
        Commit();
        fDialogs->Shown.clear();
        fDialogs->Answers.clear();
        if (c.Split != kNotAsked) fDialogs->Answers = {HLDialogIdFirstCustom + c.Split};
        std::unique_ptr<TfrmTimeAdd> opened = ShowAddOnMarch4();
        ASSERT_TRUE(opened);
        TfrmTimeAdd& form = *opened;
        QApplication::setActiveWindow(&form);
        (c.Art == hltaHours   ? form.rbStunden
         : c.Art == hltaRetro ? form.rbRueckwirkend
                              : form.rbVonBis)
            ->setChecked(true);
        const auto type = [](QLineEdit* field, const char* text) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Tab);
        };
        if (c.From) type(form.edTimeFrom, c.From);
        if (c.Till) type(form.edTimeTill, c.Till);
        TqdHLEditDuration* hours = c.Art == hltaRetro ? form.edTotalHoursEntryRetro : form.edTotalHoursEntry;
        if (c.Hours) type(hours->lineEdit(), c.Hours);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(asked(), c.Split != kNotAsked);
        if (c.Question) {
            EXPECT_NE(std::find(fDialogs->Shown.begin(), fDialogs->Shown.end(),
                                std::string("Arbeitszeit aufteilen|") + c.Question),
                      fDialogs->Shown.end());
        }
        if (c.Answer) {
            EXPECT_EQ(hours->currentText().toStdString(), c.Hours) << "the text is kept";
            EXPECT_TRUE(std::any_of(fDialogs->Shown.begin(), fDialogs->Shown.end(),
                                    [&](const std::string& s) { return s.find(c.Answer) != std::string::npos; }));
        }
        EXPECT_EQ(form.isVisible(), c.Entries.empty()) << "closed once saved, else open with the inputs";
        EXPECT_EQ(Count("select count(*) from times"), 1 + static_cast<int>(c.Entries.size()));
        std::vector<std::string> entries;
        int minutes = 0;
        for (const std::string& key : form.Presenter().Written) {
            THLDBParams e;
            e.Add("k", Variant(key));
            const auto at = [&](const char* column) {
                return FormatDateTime("dd.mm.yyyy hh:nn", StrToDateTime(Text(std::string("select ") + column +
                                                                                 " from times "
                                                                                 "where times_nr = :k",
                                                                             e)));
            };
            entries.push_back(at("fromtime") + "-" + at("tilltime"));
            minutes += Count("select minutesneeded from times where times_nr = :k", e);
        }
        EXPECT_EQ(entries, c.Entries);
        EXPECT_EQ(minutes, c.Minutes);
    }
}

// Opened again by a user who last worked in "Rückwirkend": as when the mode is chosen, its end is now, so two hours
// typed give the start and can be saved.
TEST_P(TimeEditForm, AddAfterwardsReopenedInRetroactiveMode) {
    if (IsSkipped()) GTEST_SKIP();
    TqdMemIniFile params;
    SetHLUserParamStore(&params);
    SetHLUserParamUserNumberSource([this] { return fMe.UserNr; });
    params.WriteUserParam("frmTimeAdd", "Erfassungsart", Variant(2));
    WriteSystem([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
    Grant({hlrights::AddTimestamps});
    const auto minute = [] { return QString::fromStdString(FormatDateTime("hh:nn", HLTruncSeconds(Now()))); };
    const QString earliest = minute();
    QString end, start, latest;
    bool retro = false, saveEnabled = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TfrmTimeAdd*>(w); form && form->isVisible()) {
                retro = form->rbRueckwirkend->isChecked();
                end = form->edTimeTillRetro->text();
                latest = minute();
                form->edTotalHoursEntryRetro->SetMinutesTotal(120);
                start = form->edTimeFromRetro->text();
                saveEnabled = form->btnSave->isEnabled();
                fDialogs->Answers = {HLDialogIdNo};
                form->btnCancel->click();
            }
    });
    EXPECT_TRUE(ShowTimeAdd(nullptr, "", Id(21), "", "", EncodeDate(2024, 3, 4), 0, 0, "", AddEnv()));
    EXPECT_TRUE(retro);
    EXPECT_TRUE(end == earliest || end == latest) << end.toStdString();
    const TDateTime endTime = StrToTime(end.toStdString());
    EXPECT_EQ(start.toStdString(), FormatDateTime("hh:nn", endTime - 2.0 / 24 + (endTime < 2.0 / 24 ? 1 : 0)));
    EXPECT_TRUE(saveEnabled);
    EXPECT_EQ(Count("select count(*) from times"), 1) << "closed without saving";
    SetHLUserParamUserNumberSource({});
    SetHLUserParamStore(nullptr);
}

// The viewer's list has its commands and group rows with their sums; "Drucken" prints the list and stays open.
TEST_P(TimeEditForm, ViewerPrintsAndHasTheListCommands) {
    if (IsSkipped()) GTEST_SKIP();
    struct TOutputs : THLDocumentPrintOutputs {
        int Printed = 0;
        bool ReportOptions(THLReportOptions&, const THLDesktopContext*) override { return true; }
        bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo&) override {
            Printed += pages.Pages.empty() ? 0 : 1;
            return true;
        }
    } outputs;
    fEnv.Context = fStart->ContextPtr(Id(1), {.Outputs = &outputs});
    TfrmTimestamps form(nullptr, fEnv);
    OpenMarch(form);
    form.show();
    TqdHLListCore& core = form.vtvTimes->List();
    PickInList(core, pmctsGroupByProject); // a login shows the list ungrouped
    const TqdHLTreeModel& model = form.vtvTimes->Model();
    ASSERT_GE(model.rowCount(), 1);
    EXPECT_TRUE(form.vtvTimes->View()->isFirstColumnSpanned(0, QModelIndex())) << "the project's group row";
    EXPECT_NE(model.Node(model.index(0, 0))->Value(tscDate).find("(2:00h)"), std::string::npos)
        << model.Node(model.index(0, 0))->Value(tscDate);
    EXPECT_NE(HLFindToolbutton(form.vtvTimes->Toolbar(), pmctsPrint), nullptr);
    EXPECT_FALSE(core.BuildContextMenu(tscDate).empty());
    form.btnOk->click();
    EXPECT_EQ(outputs.Printed, 1);
    EXPECT_TRUE(form.isVisible());
}

// "Zusammenfassen" in the viewer's list joins the entries the user selected and nothing else: with the focus left on
// an entry the user clicked out of the selection again, that entry keeps its hour and comment, and one of the
// selected entries takes the joined time.
TEST_P(TimeEditForm, ViewerJoinsOnlyTheSelectedEntries) {
    if (IsSkipped()) GTEST_SKIP();
    Grant({hlrights::SeeTimesOfCompany});
    InsertEntry(61, EncodeDateTime(2024, 3, 4, 12, 0, 0), 60, "Dach");
    InsertEntry(62, EncodeDateTime(2024, 3, 4, 13, 0, 0), 60, "Latten");
    InsertEntry(63, EncodeDateTime(2024, 3, 4, 16, 0, 0), 60, "Gutachten");
    TfrmTimestamps form(nullptr, fEnv);
    OpenMarch(form);
    form.resize(900, 500);
    form.show();
    TqdHLListCore& core = form.vtvTimes->List();
    ASSERT_TRUE(HLTestWaitFor([&core] { return !core.IsFetching(); }));
    TqdHLTreeView& view = *form.vtvTimes->View();
    const auto click = [&](int n, Qt::KeyboardModifiers modifiers) {
        const THLTreeNode* node = core.Nodes().Find(Id(n));
        ASSERT_NE(node, nullptr) << n;
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers,
                          HLTestCellCentre(view, form.vtvTimes->Model().IndexOf(node, tscComment)));
    };
    click(61, Qt::NoModifier);
    click(62, Qt::ControlModifier);
    click(63, Qt::ControlModifier);
    click(63, Qt::ControlModifier); // out of the selection again, still focused
    ASSERT_EQ(core.FocusedKey(), Id(63));
    const auto field = [this](const char* name, int n) {
        THLDBParams p;
        p.Add("t", Variant(Id(n)));
        return Text("select " + std::string(name) + " from times where times_nr = :t", p);
    };
    const std::string before = field("fromtime", 63) + field("tilltime", 63);
    std::unique_ptr<QMenu> menu(form.vtvTimes->BuildMenu(core.BuildContextMenu(tscDate), nullptr));
    QAction* join = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith("Zusammenfassen")) join = a;
    ASSERT_TRUE(join && join->isEnabled());
    fDialogs->Answers = {HLDialogIdYes};
    join->trigger();
    ASSERT_EQ(fDialogs->Shown.size(), 1U);
    EXPECT_NE(fDialogs->Shown[0].find("2 gewählten Zeitstempel von\r\n\r\n12:00 bis 14:00"), std::string::npos)
        << fDialogs->Shown[0];
    // the entry left out of the selection is as it was, in the database and in the list
    EXPECT_EQ(field("fromtime", 63) + field("tilltime", 63), before);
    EXPECT_EQ(field("comment", 63), "Gutachten");
    EXPECT_EQ(field("minutesneeded", 63), "60");
    EXPECT_EQ(field("storniert", 63), "");
    ASSERT_TRUE(HLTestWaitFor([&core] { return !core.IsFetching(); }));
    EXPECT_NE(core.Nodes().Find(Id(63)), nullptr);
    // the first selected entry took the joined time, the second is gone
    EXPECT_EQ(field("minutesneeded", 61), "120");
    EXPECT_EQ(field("comment", 61), "Dach\r\nLatten");
    EXPECT_EQ(field("storniert", 61), "");
    EXPECT_NE(field("storniert", 62), "");
    EXPECT_EQ(Count("select count(*) from times where storniert is null"), 3);
    EXPECT_EQ(Count("select sum(minutesneeded) from times where storniert is null"), 120 + 120 + 60);
    ASSERT_NE(core.Nodes().Find(Id(61)), nullptr);
    EXPECT_EQ(core.Nodes().Find(Id(62)), nullptr);
    EXPECT_EQ(HLTimestampRecOf(core.Nodes().Find(Id(61)))->MinutesNeeded, 120);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TimeEditForm, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timeeditform
