// labels: sqlite ui
// The wiring of the work-time master lists through their widgets: the Delete key deleting a department after the
// question, a double click on an absence type's colour cell opening the colour dialog, a refused cell edit showing
// its message under the list and the changed list reading the cache again when it closes, and a new stamp card
// opening its number cell.
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "screens/worktime/HLWTAbsenceEdit.h"
#include "screens/worktimemaster/HLWTOrgDialogs.h"
#include "screens/worktimemaster/widgets/FormWTOrgEdit.h"
#include "screens/worktimemaster/widgets/FormWTOvertimeAccountEdit.h"
#include "screens/worktimemaster/widgets/FormWTVacationAccountEdit.h"
#include "screens/worktimemaster/widgets/qdWTTreeAbsencetypes.h"
#include "screens/worktimemaster/widgets/qdWTTreeOrgLists.h"
#include "screens/worktimemaster/widgets/qdWTTreeStampcards.h"
#include "screens/worktimemaster/widgets/qdWTTreeVacationaccounts.h"

#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/lists/HLFuncsTreeVisibility.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace hl::test::wtmaster {
namespace {

using patchlevel::Id;

// Stores one department and one absence type and logs user 1 in. A test that needs another user or
// other rights calls LogIn again, which replaces fContext, so widgets are to be built from the
// context of the last login.
class WTMasterWidgets : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // Leaves before the inserts when the database could not be prepared, since a skip or fatal
        // failure in the call above does not end this method by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        // One parameter set serves both inserts, although each names only one of the two keys.
        THLDBParams p;
        p.Add("d", Variant(Id(11)));
        p.Add("a", Variant(Id(5)));
        Exec("insert into departments (department_nr, departmentname, companysite_nr, active) values (:d, 'Lager', "
             ":emptyguid, 1)",
             p);
        // The colour 255 is the value the colour test later expects to be handed to its chooser.
        Exec("insert into absencetypes (absencetype_nr, absencetypename, shortcut, color, active, halfday, category) "
             "values (:a, 'Schulung', 'S', 255, 1, 0, 4)",
             p);
        Commit();
        fStart = std::make_unique<TProgramStart>(*C());
        // the user of the lists logs in from his own rights group
        LogIn(Id(1), {hlrights::ViewDepartment, hlrights::DeleteDepartment, hlrights::EditAbsencetype,
                      hlrights::ViewAbsencetypes, hlrights::NewStampcard, hlrights::EditStampcard});
    }
    void TearDown() override {
        // Released in reverse order of creation: the context was obtained from fStart, and fStart
        // was built on the connection that belongs to the base class.
        fContext.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // The user logs in as the program reads him, his own rights group holding exactly the rights given; the lists
    // and dialogs act in the context the program makes for him.
    void LogIn(const std::string& userNr, const std::vector<std::string>& rights) {
        // The rights are stored and committed before the context is requested, because the widgets
        // get their user from that context. A reference taken earlier through
        // fContext->User.Context() belongs to the old context and may no longer be valid, so take
        // it after the login.
        LoginWithOwnRights(*C(), userNr, rights);
        Commit();
        fContext = fStart->ContextPtr(userNr);
    }
    // Makes the row with this key current, so that a key press or command acts on it. The key is
    // looked up among the nodes already read, so Read has to come first.
    template <class TList> void Show(TList& list, const std::string& key) {
        list.resize(700, 300);
        list.show();
        list.Tree().View()->setCurrentIndex(list.Tree().Model().IndexOf(list.Core().Nodes().Find(key)));
    }
    // Initialised with the fixture, because no widget may be created before the application object
    // exists.
    QApplication& fApp = HLTestApplication();
    // LogIn dereferences it, so it has to be made before the first login.
    std::unique_ptr<TProgramStart> fStart;
    std::shared_ptr<const THLDesktopContext> fContext;
};

TEST_P(WTMasterWidgets, DeleteKeyDeletesTheDepartment) {
    if (IsSkipped() || HasFatalFailure()) return;
    // Declared before the list and therefore destroyed after it, so the installed dialogs exist as
    // long as the list does.
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TqdWTTreeDepartments list(fContext);
    // No master is set on this list, so the flag has to be on before Read for the department to
    // appear.
    list.List().DisplayDataWithoutMaster = true;
    ASSERT_TRUE(list.Read(*C()));
    Show(list, Id(11));
    // The answer must be queued first: keyClick delivers the event synchronously, and the question
    // is asked before it returns.
    dialogs->Answers = {HLDialogIdYes};
    QTest::keyClick(list.Tree().View(), Qt::Key_Delete);
    // An ASSERT rather than an EXPECT, because the next check reads element 0. Each entry holds
    // title and text joined by a bar.
    ASSERT_EQ(dialogs->Shown.size(), 1U);
    EXPECT_EQ(dialogs->Shown[0],
              "Abteilung löschen|Wollen Sie die Abteilung\r\n\r\n\"Lager\"\r\n\r\nwirklich löschen?");
    EXPECT_EQ(list.List().FindByNr(Id(11)), nullptr);
}

TEST_P(WTMasterWidgets, DepartmentDialogListsItsEmployees) {
    if (IsSkipped() || HasFatalFailure()) return;
    // Users 21 and 22 are employed in department 11, which the dialog opens; user 23 in department
    // 12 is the counterexample that must not be listed.
    for (const auto& [user, last, employment, department] :
         {std::tuple{21, "Adler", 31, 11}, {22, "Brandt", 32, 11}, {23, "Conrad", 33, 12}}) {
        THLDBParams p;
        p.Add("u", Variant(Id(user)));
        p.Add("l", Variant(std::string(last)));
        p.Add("e", Variant(Id(employment)));
        p.Add("d", Variant(Id(department)));
        Exec("insert into users (user_nr, shortcut, firstname, lastname, active) values (:u, :l, 'X', :l, 1)", p);
        Exec("insert into employments (employment_nr, user_nr, department_nr) values (:e, :u, :d)", p);
    }
    Commit();
    // the user sees every user: his group gives him the user list's right to all of them
    GrantRights(C(), Id(1), {HLVisibilityRightsOfObjectType(hlotUser).All});
    Commit();
    // The context made in SetUp is older than the grant above, so a new one is fetched for the
    // dialog.
    fContext = fStart->ContextPtr(Id(1));
    const std::shared_ptr<const THLDesktopContext>& context = fContext;
    // The form works on this core by reference. Declared first, the core is destroyed after the
    // form.
    auto core = HLWTDepartmentDialogCore(*C(), fContext->User.Context());
    TfrmDepartmentEditWT form(nullptr, *core, context);
    // Set before OpenEdit, because opening the department already reads the employee list.
    form.vtvUsers->Core().SetVisibilitymode(hlvmAll);
    ASSERT_TRUE(form.OpenEdit(Id(11))) << "the employee list is read with the department (it recursed before)";
    form.show();
    EXPECT_GT(form.vtvUsers->Core().Columns().size(), 0U);
    std::vector<std::string> keys;
    // Only the top level is collected, so the comparison would also fail if the employees were
    // placed under group nodes.
    for (const auto& node : form.vtvUsers->Core().Nodes().Root().Children) keys.push_back(node->Key);
    // Sorted because the test is about which users are listed, not about their order.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{Id(21), Id(22)}));
    // A list read before its columns exist shows its rows without spanning them (this recursed before).
    THLUsersEnvironment env;
    env.Context = context;
    TqdHLTreeUsers bare(env);
    bare.Core().Connection = C();
    bare.Core().SetVisibilitymode(hlvmAll);
    bare.show();
    // Read is called directly on the tree of a list that no form has set up. The two checks after
    // it belong together: rows have arrived while there are still no columns.
    bare.Tree().Read();
    EXPECT_TRUE(bare.Core().Columns().empty());
    EXPECT_FALSE(bare.Core().Nodes().Root().Children.empty());
}

TEST_P(WTMasterWidgets, AbsencetypeColourAndMessages) {
    if (IsSkipped() || HasFatalFailure()) return;
    TqdWTTreeAbsencetypes list(fContext->User.Context());
    // Replaced by a rule that protects nothing, so the edits below cannot be turned down for that
    // reason.
    list.List().IsProtected = [](const std::string&) { return false; };
    ASSERT_TRUE(list.Read(*C()));
    Show(list, Id(5));
    // Starts at a value other than the stored colour, so a 255 afterwards proves that the chooser
    // ran and was given the colour of the row.
    std::uint32_t asked = 0;
    // Stands in for the colour dialog: it notes the current colour and returns 65280 at once. The
    // path is stored 255, asked 255, then 65280 in the record of the node.
    list.Kit().ChooseColor = [&asked](std::uint32_t current) {
        asked = current;
        return std::optional<std::uint32_t>(65280);
    };
    const QModelIndex colour = list.Tree().Model().IndexOf(list.Core().Nodes().Find(Id(5)), 3);
    ASSERT_TRUE(colour.isValid());
    // The signal is emitted directly, so the test does not depend on where the cell lies on the
    // screen.
    emit list.Tree().View()->doubleClicked(colour);
    EXPECT_EQ(asked, 255u);
    EXPECT_EQ(HLAbsencetypeRecOf(list.Core().Nodes().Find(Id(5)))->color, 65280u);
    // A refused name shows its message under the list.
    EXPECT_FALSE(list.Core().SetCellText(*list.Core().Nodes().Find(Id(5)), 0, " "));
    EXPECT_TRUE(list.lbInputMessage->isVisible());
    EXPECT_EQ(list.lbInputMessage->text().toStdString(), "Bitte geben Sie eine Bezeichnung ein.");
    EXPECT_TRUE(list.Kit().IsModified);
    // Hiding the list is enough to count as closing it: the modified flag is true before and false
    // after, while the widget still exists.
    list.hide();
    EXPECT_FALSE(list.Kit().IsModified) << "the cache was read again";
}

TEST_P(WTMasterWidgets, NewStampcardOpensItsNumber) {
    if (IsSkipped() || HasFatalFailure()) return;
    TqdWTTreeStampcards list(fContext->User.Context());
    ASSERT_TRUE(list.Read(*C()));
    list.resize(700, 300);
    list.show();
    list.Kit().ExecutePopupmenuCommand(pmcscNew);
    const QModelIndex current = list.Tree().View()->currentIndex();
    // No stamp card was inserted beforehand, so the single child is the one the command has just
    // made.
    EXPECT_EQ(list.Core().Nodes().Root().Children.size(), 1u);
    EXPECT_EQ(current.column(), 1);
    // Qt's item views make their cell editors children of the viewport, so a visible child widget
    // there means that a cell is open for editing. findChild returns null when there is none,
    // hence the test of the pointer first.
    const auto* editor = list.Tree().View()->viewport()->findChild<QWidget*>();
    EXPECT_TRUE(editor && editor->isVisible()) << "the number cell is being edited";
}

TEST_P(WTMasterWidgets, OvertimeAccountDialogShowsTheAccountAndItsBookings) {
    if (IsSkipped() || HasFatalFailure()) return;
    THLDBParams p;
    p.Add("a", Variant(Id(7)));
    p.Add("u", Variant(Id(1)));
    Exec("insert into overtimeaccounts (overtimeaccount_nr, user_nr, accounttype, totalhours) values (:a, :u, 0, 1.5)",
         p);
    Commit();
    LogIn(Id(1), {hlrights::ViewOvertimeaccount, hlrights::EditOvertimeaccount, hlrights::EditUsers});
    // Taken after the login above, since LogIn replaces the context this reference points into.
    const THLUserContext& user = fContext->User.Context();
    std::string shownAccount;
    int reads = 0;
    // Keeps the callback the dialog passes to the booking list, so the test can later play the
    // part of a booking that changed the account.
    std::function<void()> changed;
    fContext->Services->OvertimeBookingList = [&](QWidget* parent, std::function<std::string()> account,
                                                  std::function<void()> onChanged) {
        changed = std::move(onChanged);
        return THLEmbeddedList{new QLabel(parent), [&reads, &shownAccount, account] {
                                   ++reads;
                                   shownAccount = account();
                               }};
    };
    {
        TfrmOvertimeaccountEditWT dialog(nullptr, *C(), user, fContext);
        dialog.Closing = TWTOvertimeaccountClosing{};
        ASSERT_TRUE(dialog.OpenEdit(Id(7)));
        dialog.show();
        EXPECT_EQ(shownAccount, Id(7));
        EXPECT_EQ(dialog.edTotalhours->MinutesTotal(), 90) << "1.5 hours";
        EXPECT_FALSE(dialog.paUser->isEnabled());
        EXPECT_FALSE(dialog.paDetail->isEnabled());
        EXPECT_FALSE(dialog.btnEditUser->isVisible()) << "the picker is disabled";
        EXPECT_FALSE(dialog.paHoursMonth->isVisible()) << "month closing off";
        EXPECT_FALSE(dialog.btnAccountOpenTimes->isVisible());
        // A booking changed the account: it is read again and shown.
        Exec("update overtimeaccounts set totalhours = 2 where overtimeaccount_nr = :a", p);
        // The new hours are written past the dialog, which learns of them only through the
        // changed() call below.
        Commit();
        // Compared relatively, because how often the list was read while opening is not what is
        // tested.
        const int before = reads;
        changed();
        // 2 hours * 60 = 120 minutes, up from the 90 shown at first.
        EXPECT_EQ(dialog.edTotalhours->MinutesTotal(), 120);
        EXPECT_GT(reads, before);
        EXPECT_TRUE(dialog.btnOk->isEnabled()) << "the re-read values count against the state as opened";
    }
    // The dialog has gone with its block. The service entry must go too, because it holds
    // references to the local variables of this test.
    fContext->Services->OvertimeBookingList.reset();
}

TEST_P(WTMasterWidgets, VacationAccountDeleteKeyAsksWithNameAndYear) {
    if (IsSkipped() || HasFatalFailure()) return;
    THLDBParams p;
    p.Add("a", Variant(Id(8)));
    p.Add("u", Variant(Id(9)));
    p.SetDateTime("b", EncodeDate(2026, 1, 1));
    // User 9 has to be stored before the login below can be made for that number.
    Exec("insert into users (user_nr, shortcut, firstname, lastname, active) values (:u, 'BB', 'Bert', 'Brandt', 1)",
         p);
    Exec("insert into vacationaccounts (vacationaccount_nr, user_nr, year, accounttype, date_begin) values (:a, :u, "
         "2026, 1, :b)",
         p);
    Commit();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    // the owner of the accounts logs in from his own rights group
    LogIn(Id(9),
          {hlrights::ViewVacationaccount, hlrights::DeleteVacationaccount, HLWTVacationaccountsVisibilityRights().All});
    const THLUserContext& user = fContext->User.Context();
    TqdWTTreeVacationaccounts list(user);
    // Limits the list to the accounts of user 9, so it has to be set before Read.
    list.Kit().List.MasterUser_nr = Id(9);
    ASSERT_TRUE(list.Read(*C()));
    Show(list, Id(8));
    dialogs->Answers = {HLDialogIdNo};
    QTest::keyClick(list.Tree().View(), Qt::Key_Delete);
    ASSERT_EQ(dialogs->Shown.size(), 1U);
    // The question names the owner by the initial of the first name, the last name and the year of
    // the account.
    EXPECT_EQ(dialogs->Shown[0],
              "Urlaubskonto löschen|Wollen Sie das Urlaubskonto\r\n\r\n\"B. Brandt 2026\"\r\n\r\nwirklich löschen?");
    EXPECT_NE(list.Core().Nodes().Find(Id(8)), nullptr) << "declined";
}

// Without openers of the host, "Abrechnen" runs the month closing as the list's user on the list's connection (no
// program user or connection here) with the settings of the list's context and asks for the period; dismissed,
// nothing is closed.
TEST_P(WTMasterWidgets, OvertimeAccountListClosesTheMonthByDefault) {
    if (IsSkipped() || HasFatalFailure()) return;
    // Written before the login, so that the context made there comes after the setting. The
    // visibility check of the command below is made under this manual mode.
    fStart->WriteSystemSettings([](TSysConfiguration& s) { s.WTMonthEndClosingMode = wtmecmManual; });
    LogIn(Id(1), {hlrights::ViewOvertimeaccount, hlrights::MonthEndAccountTimes});
    const THLUserContext& user = fContext->User.Context();
    {
        TInstalledDialogs<TQueuedDialogs> dialogs;
        TqdWTTreeOvertimeaccounts list(user);
        // This test never calls Read, through which the other lists are given their connection, so
        // connection and context are assigned directly.
        list.Core().Connection = C();
        list.Core().Context = fContext;
        ConnectWTOvertimeaccountsListDialogs(list);
        list.Kit().List.MasterUser_nr = Id(1);
        ASSERT_TRUE(list.Kit().Kit.CheckVisible(pmcotaAccountOpenTimes));
        dialogs->Answers = {-1};
        list.Kit().Kit.ExecutePopupmenuCommand(pmcotaAccountOpenTimes);
        // Exactly one dialog: a further question after the dismissal would raise the count.
        ASSERT_EQ(dialogs->Shown.size(), 1U);
        EXPECT_EQ(dialogs->Shown[0], "Monat abschließen|Wählen Sie den Zeitraum den Sie abschließen möchten.");
    }
}

// "Urlaub eintragen" opens the absence dialog for a new vacation block of the master user.
TEST_P(WTMasterWidgets, VacationAccountListEntersVacation) {
    if (IsSkipped() || HasFatalFailure()) return;
    THLDBParams p;
    p.Add("a", Variant(Id(8)));
    p.Add("u", Variant(Id(9)));
    p.SetDateTime("b", EncodeDate(2026, 1, 1));
    Exec("insert into users (user_nr, shortcut, firstname, lastname, active) values (:u, 'BB', 'Bert', 'Brandt', 1)",
         p);
    Exec("insert into vacationaccounts (vacationaccount_nr, user_nr, year, accounttype, date_begin) values (:a, :u, "
         "2026, 1, :b)",
         p);
    Commit();
    LogIn(Id(9), {hlrights::ViewVacationaccount, hlrights::NewAbsence, WTAbsenceEditRights().Create});
    const THLUserContext& user = fContext->User.Context();
    // Installed for the whole test and declared before the list, so it is still there when the
    // list is destroyed.
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    TqdWTTreeVacationaccounts list(user);
    ConnectWTVacationaccountsListDialogs(list);
    list.Kit().List.MasterUser_nr = Id(9);
    ASSERT_TRUE(list.Read(*C()));
    Show(list, Id(8));
    ASSERT_TRUE(list.Kit().Kit.CheckEnabled(pmcvaVacationAdd));
    // Declared before the timer whose callback refers to it, so it outlives the timer.
    std::string shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        // Early timer ticks may find no modal widget; the cast then gives null and the tick does
        // nothing.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = dialog->objectName().toStdString();
            dialog->reject();
        }
    });
    // The command below blocks in the event loop of the modal dialog, so the dialog has to be
    // closed from within that loop. An interval of 0 fires on every pass; without the timer the
    // test would hang.
    closer.start(0);
    list.Kit().Kit.ExecutePopupmenuCommand(pmcvaVacationAdd);
    // The text stays empty when no dialog opened, so this check also covers that case.
    EXPECT_EQ(shown, "frmAbsenceEditWT");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTMasterWidgets, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             // The name of the kind becomes the suffix of the test names, where
                             // GoogleTest accepts only letters, digits and underscores.
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl::test::wtmaster
