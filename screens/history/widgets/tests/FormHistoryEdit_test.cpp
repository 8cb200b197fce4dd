// labels: ui sqlite
// The history entry dialog on a new SQLite database: a typed text enables saving, OK writes the entry in whole
// minutes and the open history list shows it through the change broadcast; "Keine Uhrzeit erfassen" turns the time
// off; a colleague's entry is read-only; the list's "Neu" opens the dialog with the focused row's presets. The note
// dialog of a task shows the task only, offers the client's contacts and saves with the task's client and project.
#include "screens/history/widgets/FormHistoryEdit.h"
#include "screens/history/widgets/FormNoteEdit.h"
#include "screens/history/widgets/qdHLHistoryList.h"

#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLItemChangedForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace hl::test::historyedit {

using patchlevel::Id;

namespace {

// Gives each test a fresh database with Anna (1), Ben (2), client 5, project 21 and two entries of
// 2 March 2026, 09:30: 61 is Anna's and 62 is Ben's. The tests rely on these numbers, on the equal
// time and on Anna being logged in.
class HistoryEditForm : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        // A skip or fatal failure in the called function ends only that function, so SetUp has to
        // ask before it uses the database.
        if (IsSkipped() || HasFatalFailure()) return;
        // One set of parameters serves all the inserts; each statement names just those it needs,
        // and h1 and h2 join it before the entries are written.
        THLDBParams p;
        p.Add("me", Variant(Id(1)));
        p.Add("other", Variant(Id(2)));
        p.Add("p", Variant(Id(21)));
        p.Add("c", Variant(Id(5)));
        p.Add("type", Variant(std::string(HLEmptyGuid)));
        p.Add("d", Variant::FromDateTime(EncodeDateTime(2026, 3, 2, 9, 30, 0)), TFieldType::ftDateTime);
        Exec("insert into clients (client_nr, clientname, active) values (:c, 'Berger', 1)", p);
        Exec("insert into users (user_nr, shortcut, firstname, active) values (:me, 'anna', 'Anna', 1)", p);
        Exec("insert into users (user_nr, shortcut, firstname, active) values (:other, 'ben', 'Ben', 1)", p);
        Exec("insert into projects (project_nr, parent_project_nr, client_nr, projectname, projecttype_nr) values (:p, "
             ":p, :c, 'Rohbau', :type)",
             p);
        p.Add("h1", Variant(Id(61)));
        p.Add("h2", Variant(Id(62)));
        Exec("insert into history (history_nr, user_nr, project_nr, itemdate, text) values (:h1, :me, :p, :d, 'Kran "
             "aufgestellt')",
             p);
        Exec("insert into history (history_nr, user_nr, project_nr, itemdate, text) values (:h2, :other, :p, :d, "
             "'Bodenplatte')",
             p);
        // LogIn reads the user through fStart, so this comes after the users are inserted and
        // before the login.
        fStart = std::make_unique<TProgramStart>(*C());
        LogIn({hlrights::NewHistory, hlrights::EditHistory, hlrights::ViewHistory});
        Commit();
    }
    // Goes backwards through the set-up: the change broadcast is cut off first, then the program
    // start goes, which was built on the connection, and the database last.
    void TearDown() override {
        HLSetItemChangedForms(nullptr);
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // Anna logs in, her own rights group holding exactly the rights given.
    void LogIn(const std::vector<std::string>& rights) {
        // The rights are stored first, because the context fetched next is to carry them.
        // Assigning to fMe changes it in place, so a list or form that refers to it sees the new
        // user data too.
        SetOwnRights(C(), Id(1), rights);
        fMe = fStart->Context(Id(1)).User.Context();
    }
    // The context an opener gives the windows: the program's, in which the user logged in.
    std::shared_ptr<const THLDesktopContext> Opener(const THLUserContext& user) {
        return fStart->ContextPtr(user.UserNr);
    }
    // Opens the dialog on the given entry, or on a new one for project 21 if nr is empty. The
    // clock stands at 10:15:42, with seconds so that a test can see them cut off. Open is checked
    // with EXPECT_TRUE because the ASSERT macros cannot be used in a function that returns a
    // value.
    std::unique_ptr<TFrmHistoryEdit> Form(const std::string& nr) {
        auto form = std::make_unique<TFrmHistoryEdit>(
            nullptr, *C(), fMe, Opener(fMe), [] { return EncodeDateTime(2026, 3, 2, 10, 15, 42); }, &fStore);
        THLHistoryEditArgs args;
        args.History_Nr = nr;
        args.Project_Nr = Id(21);
        EXPECT_TRUE(form->Open(args));
        form->show();
        return form;
    }
    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fMe;
    // Shared by the lists and forms of one test, and new for the next test.
    TqdMemIniFile fStore;
};

} // namespace

// Follows one new entry from typing through the database to a list that was open before. The list
// is read before the entry exists, so the row can reach it only after the save.
TEST_P(HistoryEditForm, TypedTextSavesAndTheListFollows) {
    if (IsSkipped()) GTEST_SKIP();
    TqdHLHistoryList list(fMe, *C());
    list.Context = Opener(fMe);
    list.Core().Store = &fStore;
    list.Tree().Initialize(0);
    ASSERT_TRUE(list.Read());
    list.show();
    // Needed for the last checks: it installs the broadcast by which the open list hears of the
    // saved entry; TearDown removes it.
    HLInstallItemChangedForms();
    auto form = Form(std::string());
    EXPECT_FALSE(form->btnOk->isEnabled()) << "no text yet";
    EXPECT_EQ(form->btnCancel->text().toStdString(), "Abbruch") << "a new entry is a change";
    QTest::keyClicks(form->edRichViewText, "Dach gedeckt");
    ASSERT_TRUE(form->btnOk->isEnabled());
    // Taken before the click: the record has its number already, and with it the test finds the
    // row in the table and in the list.
    const std::string nr = form->Presenter().Record().history_nr;
    QTest::mouseClick(form->btnOk, Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    THLADQuery q(C());
    q.SQL = "select itemdate, text from history where history_nr = :nr";
    q.Params.Add("nr", Variant(nr));
    q.Open();
    ASSERT_FALSE(q.Eof());
    // Date values count in days, so 1e-6 is about 0.09 seconds. The clock's 42 seconds would be
    // off by about 0.0005 and fail the check.
    EXPECT_NEAR(q.Fields(0).AsDateTime(), EncodeDateTime(2026, 3, 2, 10, 15, 0), 1e-6) << "whole minutes";
    EXPECT_EQ(q.Fields(1).AsString(), "Dach gedeckt");
    const THLTreeNode* row = list.Core().Nodes().Find(nr);
    ASSERT_NE(row, nullptr) << "the broadcast brought the entry into the list";
    // Entry 61 has the same day and the same project, so in the grouped list both must hang under
    // one parent row.
    EXPECT_EQ(row->Parent, list.Core().Nodes().Find(Id(61))->Parent) << "under the day's project row";
}

// Covers the switch for entries without a time, the read-only view of a colleague's entry and the
// refusal for a user without rights.
TEST_P(HistoryEditForm, NoTimeAndOthersEntries) {
    if (IsSkipped()) GTEST_SKIP();
    {
        // This form is dropped at the end of the block without OK, so entry 61 still holds 09:30
        // in the database. The check after the block therefore shows a remembered choice and not a
        // saved midnight.
        auto form = Form(Id(61));
        EXPECT_EQ(form->edTime->text().toStdString(), "09:30");
        QTest::mouseClick(form->chkbxNoTime, Qt::LeftButton);
        EXPECT_FALSE(form->edTime->isEnabled());
        EXPECT_TRUE(form->btnOk->isEnabled()) << "midnight is a change";
        // With the time off, 09:30 becomes 00:00 and the value equals the bare date.
        EXPECT_EQ(form->Presenter().ItemDate(), EncodeDate(2026, 3, 2));
    }
    EXPECT_TRUE(Form(Id(61))->chkbxNoTime->isChecked()) << "the choice is offered again";
    auto other = Form(Id(62));
    EXPECT_FALSE(other->edRichViewText->isEnabled()) << "a colleague's entry";
    EXPECT_FALSE(other->btnOk->isEnabled());
    EXPECT_TRUE(other->btnCancel->isEnabled());
    // A default user context holds no rights; the call must return false by itself, as nobody is
    // there to answer a dialog.
    THLUserContext none;
    THLHistoryEditArgs args;
    THLHistoryDialogEnv env;
    env.Connection = C();
    env.User = &none;
    EXPECT_FALSE(ShowHistoryEdit(nullptr, args, env)) << "without a right nothing opens";
}

// The list acts as the user of the context its owner sets: its visibility modes are his (his right to see the
// company's entries), and "Alle" shows his colleague's entry too.
TEST_P(HistoryEditForm, TheListActsAsItsContextsUser) {
    if (IsSkipped()) GTEST_SKIP();
    // Replaces the rights from SetUp: the right to the company's history is added, those to create
    // and edit entries are gone. It comes before the list is built and its context fetched.
    LogIn({hlrights::ViewHistory, hlrights::SeeHistoryOfCompany});
    const THLUserContext& me = fMe;
    TqdHLHistoryList list(me, *C());
    list.Context = Opener(me);
    list.Core().Store = &fStore;
    list.Definition().Filter.FilterState = hlfshAll;
    list.Tree().Initialize(0);
    // Set after Initialize and before Read, so that the read already runs in this mode; together
    // with the filter state it lets Ben's entry in.
    list.Core().SetVisibilitymode(hlvmAll);
    ASSERT_TRUE(list.Read());
    const THLVisibilityFacts facts = list.Core().Facts();
    EXPECT_EQ(facts.User.UserNr(), Id(1)) << "the context's user, not the program's nobody";
    EXPECT_TRUE(facts.Holds(hlrights::SeeHistoryOfCompany));
    EXPECT_NE(list.Core().Nodes().Find(Id(61)), nullptr) << "his own entry";
    EXPECT_NE(list.Core().Nodes().Find(Id(62)), nullptr) << "his colleague's entry";
}

// Runs the command "Neu" through the tree, as the toolbar would, and answers the modal dialog from
// a timer.
TEST_P(HistoryEditForm, TheListsNewOpensTheDialog) {
    if (IsSkipped()) GTEST_SKIP();
    TqdHLHistoryList list(fMe, *C());
    list.Context = Opener(fMe);
    list.Core().Store = &fStore;
    list.Tree().Initialize(0);
    // Reading with a key puts the focus on entry 61, from which the new entry takes its presets.
    ASSERT_TRUE(list.Read(Id(61)));
    list.show();
    std::string project;
    TDateTime date = 0;
    // ExecuteCommand returns only after the modal dialog is closed, so the answer has to be
    // scheduled before it. The timer fires inside the dialog's own event loop, reads the presets
    // while the form still exists and clicks OK. If no dialog is open, project stays empty and the
    // check below fails.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TFrmHistoryEdit*>(QApplication::activeModalWidget());
        if (!form) return;
        project = form->Presenter().Project_Nr;
        date = form->Presenter().Date;
        form->edRichViewText->setPlainText(QString::fromUtf8("Gerüst gestellt"));
        form->btnOk->click();
    });
    list.Tree().ExecuteCommand(pmchNew);
    EXPECT_EQ(project, Id(21)) << "the focused row's project";
    EXPECT_EQ(date, EncodeDate(2026, 3, 2));
    // The focus has moved from entry 61 to the new one, whose number the EditEntry service handed
    // back to the command.
    const THLTreeNode* focused = list.Core().Nodes().Find(list.Core().FocusedKey());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->Value(0), "09:30 - Gerüst gestellt")
        << "the list read again on the new entry (with its time of day: the settings' default)";
}

// The task is stored without a client, so the client 5 expected in the saved note comes by way of
// project 21. The contact belongs to that client and is the only one in the table.
TEST_P(HistoryEditForm, TheNoteOfATask) {
    if (IsSkipped()) GTEST_SKIP();
    THLDBParams p;
    p.Add("t", Variant(Id(71)));
    p.Add("p", Variant(Id(21)));
    p.Add("c", Variant(Id(5)));
    p.Add("k", Variant(Id(31)));
    p.Add("me", Variant(Id(1)));
    Exec("insert into todo (todo_nr, project_nr, user_nr, text) values (:t, :p, :me, 'Dach')", p);
    Exec("insert into contacts (contact_nr, client_nr, name, firstname, description) values (:k, :c, 'Berger', "
         "'Klaus', 'Bauherr')",
         p);
    // Leaves out the right to create notes, on which the button for saving and starting another
    // note depends.
    LogIn({hlrights::ViewNotes, hlrights::ViewTodos});
    Commit();
    const std::shared_ptr<const THLDesktopContext> opener = Opener(fMe);
    TfrmNoteEdit form(nullptr, *C(), fMe, opener, [] { return EncodeDateTime(2026, 3, 2, 10, 0, 0); });
    THLNoteEditArgs args;
    args.AddForObject = hlobjTodo;
    args.Todo_Nr = Id(71);
    ASSERT_TRUE(form.Open(args));
    form.show();
    EXPECT_TRUE(form.paTodo->isVisible());
    EXPECT_FALSE(form.paProject->isVisible());
    EXPECT_FALSE(form.paClient->isVisible());
    EXPECT_FALSE(form.btnSaveAndNew->isVisible()) << "without the right to create notes";
    EXPECT_EQ(form.cbContactname->count(), 1) << "the contacts of the task's client";
    EXPECT_FALSE(form.btnOk->isEnabled());
    // Three blanks fill the field but must not count as a subject, so the print button stays off;
    // the field is cleared before the real subject is typed.
    QTest::keyClicks(form.edSubject, "   ");
    EXPECT_FALSE(form.btnPrint->isEnabled()) << "blanks are no subject";
    form.edSubject->clear();
    QTest::keyClicks(form.edSubject, "Anruf");
    EXPECT_FALSE(form.btnPrint->isEnabled()) << "the printout is the desktop library's service, not installed";
    // Services hangs on the context as a pointer, so a function can be set although the context is
    // const. The form already exists and is not told of it.
    opener->Services->PrintNote = [](QWidget*, const std::string&) {};
    QTest::keyClick(form.edSubject, Qt::Key_End);
    // The further letter makes the form look at its buttons again, now with the print service
    // present. It also turns "Anruf" into the "Anrufe" expected from the database.
    QTest::keyClicks(form.edSubject, "e");
    EXPECT_TRUE(form.btnPrint->isEnabled());
    ASSERT_TRUE(form.btnOk->isEnabled());
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    THLADQuery q(C());
    q.SQL = "select client_nr, project_nr, subject from notes where note_nr = :nr";
    // The arguments were opened without a note number; by now the form has put in the number of
    // the saved note.
    q.Params.Add("nr", Variant(args.Note_Nr));
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Fields(0).AsString(), Id(5));
    EXPECT_EQ(q.Fields(1).AsString(), Id(21));
    EXPECT_EQ(q.Fields(2).AsString(), "Anrufe");
}

// The fixture takes the kind of database as its parameter; only SQLite is listed, and the name
// function puts SQLITE at the end of the test names.
INSTANTIATE_TEST_SUITE_P(Kinds, HistoryEditForm, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace hl::test::historyedit
