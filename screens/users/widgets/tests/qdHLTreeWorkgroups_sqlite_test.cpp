// labels: sqlite ui
// The workgroup list's wiring: its toolbar buttons shown and enabled by the focused row, the Delete key taking a
// member out after the question, the context menu of a workgroup row, and a box ticked in the view without the
// assignment right going back; the reminder of the workgroup and user lists, which their context's services give.
#include "screens/users/widgets/qdHLTreeWorkgroups.h"

#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/users/tests/HLUsersTestDatabase.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::users {
namespace {

using patchlevel::Id;

// Fixture with two users, two workgroups and three memberships, and a logged-in context that the
// lists under test share. The texts checked in the tests use the last names, Adler for user 1 and
// Brandt for user 2.
class WorkgroupsWidget : public UsersDatabase {
protected:
    // Anna (1) in Nord, Bert (2) in Nord and Sued.
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        // Cancels the workgroups the database already has, so the trees and dumps in the tests
        // contain Nord and Sued only.
        Exec("update workgroups set storniert = :now", {});
        // The same text goes into shortcut and last name, since :s appears twice in the statement.
        for (const auto& [n, last] : {std::pair{1, "Adler"}, {2, "Brandt"}})
            Row("insert into users (user_nr, shortcut, lastname, active) values (:nr, :s, :s, 1)",
                {{"nr", Id(n)}, {"s", last}});
        for (const auto& [n, name] : {std::pair{8, "Nord"}, {9, "Sued"}})
            Row("insert into workgroups (workgroup_nr, groupname, isdefault) values (:nr, :g, 0)",
                {{"nr", Id(n)}, {"g", name}});
        // The first number is the key of the membership row, and the tree finds a member row by
        // it: Id(42) is Brandt in Nord, Id(43) the same user in Sued.
        for (const auto& [n, wg, user] : {std::tuple{41, 8, 1}, {42, 8, 2}, {43, 9, 2}})
            Row("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:nr, :wg, :u)",
                {{"nr", Id(n)}, {"wg", Id(wg)}, {"u", Id(user)}});
        // Anna's own rights group
        GrantRights(C(), Id(1), {hlrights::workgroups::SeeAllWorkgroups, hlrights::workgroups::EditWorkgroup});
        // the program starts on the database, in the multi-workgroup mode where the kind has it; she logs in
        InstallSystem();
        WriteWorkgroups(hlwmMultiWorkgroup);
        LogInTo(*fContext, Id(1));
    }
    // Builds a list that is read and shown. The callback runs before Initialize, so options set in
    // it are already there when the columns, toolbar and rows are made.
    std::unique_ptr<TqdHLTreeWorkgroups> List(const std::function<void(TqdHLListCore&, THLWorkgroupsList&)>& set) {
        auto list = std::make_unique<TqdHLTreeWorkgroups>(fContext);
        list->Core().Connection = C();
        set(list->Core(), list->List());
        list->Tree().Initialize();
        // Set before Read, so the first read already covers all workgroups and not just those of
        // the default mode.
        list->Core().SetVisibilitymode(hlvmAll);
        list->Tree().Read();
        list->resize(600, 300);
        list->show();
        return list;
    }
    // Finds a button by its exact caption, mnemonic signs included, and returns null if there is
    // none. The pointer is good only until the toolbar is next rebuilt.
    static QAction* Button(TqdHLCustomTree& tree, const QString& text) {
        for (QAction* a : tree.Toolbar()->actions())
            if (a->text() == text) return a;
        return nullptr;
    }
    // Moves the focus through the view's current index, as a click or an arrow key would, so that
    // whatever reacts to a focus change runs too.
    static void Focus(TqdHLTreeWorkgroups& list, const std::string& key) {
        TqdHLCustomTree& tree = list.Tree();
        tree.View()->setCurrentIndex(tree.Model().IndexOf(list.Core().Nodes().Find(key)));
    }
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
};

TEST_P(WorkgroupsWidget, ButtonsFollowTheFocusedRowAndDeleteTakesAMemberOut) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    {
        // without the user picker the desktop installs, adding members is disabled
        auto bare = List([](TqdHLListCore&, THLWorkgroupsList& l) { l.OptionsExt = {hloewgShowUsers}; });
        Focus(*bare, Id(8));
        QAction* a = Button(bare->Tree(), "Mitarb. zu Gruppe hinzuf.");
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->isEnabled());
    }
    // This installation is global to the process and not tied to a list, which is why it has to be
    // taken back at the end of the test.
    HLInstallUsersListDialogs(THLUserEditEnvironment{});
    // The destructor also runs when an ASSERT leaves the test early. Being declared before the
    // list, the guard is destroyed after it, so the dialogs stay installed as long as the list
    // lives.
    struct TTakeBack {
        ~TTakeBack() { HLInstallUsersListDialogs(std::nullopt); }
    } takeBack;
    auto list = List([](TqdHLListCore&, THLWorkgroupsList& l) { l.OptionsExt = {hloewgShowUsers}; });
    TqdHLCustomTree& tree = list->Tree();
    // The toolbar is built anew with each state shown: the buttons are looked up each time.
    const auto remove = [&tree] { return Button(tree, "Mitarb. aus Gruppe entf."); };
    const auto add = [&tree] { return Button(tree, "Mitarb. zu Gruppe hinzuf."); };
    // Both lookups are dereferenced without a further check below, so the test stops here if a
    // button is missing.
    ASSERT_TRUE(remove() && add());
    EXPECT_TRUE(remove()->isVisible());
    ASSERT_NE(Button(tree, "Neu"), nullptr);
    EXPECT_FALSE(Button(tree, "Neu")->isVisible()); // no create right

    Focus(*list, Id(8));
    // On a workgroup row there is no member to take out, but one can be added; on the member row
    // 42 the removal becomes available.
    EXPECT_FALSE(remove()->isEnabled());
    EXPECT_TRUE(add()->isEnabled());
    Focus(*list, Id(42));
    EXPECT_TRUE(remove()->isEnabled());

    // The right is given while the list is already open. The removal by key below must work with
    // it without the list being built again.
    GrantTo(*fContext, {hlrights::workgroups::DeleteWorkgroup});
    dialogs->Answers = {HLDialogIdYes};
    QTest::keyClick(tree.View(), Qt::Key_Delete);
    // Exactly one question is expected, and the size has to be checked before the first entry is
    // read.
    ASSERT_EQ(dialogs->Shown.size(), 1U);
    EXPECT_EQ(dialogs->Shown[0], "Mitarbeiter löschen|Mitarbeiter \"Brandt\" wirklich aus der Arbeitsgruppe "
                                 "entfernen?");
    EXPECT_EQ(list->Core().Nodes().Find(Id(42)), nullptr);
    // Only membership 42 is gone. Brandt stays in Sued through row 43, which shows that the user
    // and the other memberships are untouched.
    EXPECT_EQ(HLWorkgroupsTreeDump(list->Core().Nodes()), "W Nord / 1\n  U Adler\nW Sued / 1\n  U Brandt\n");

    // The context menu of a workgroup row.
    Focus(*list, Id(9));
    // The menu is built without a parent, so no Qt object deletes it and the unique_ptr has to own
    // it.
    std::unique_ptr<QMenu> menu(tree.BuildMenu(list->Core().BuildContextMenu(), nullptr));
    QStringList captions;
    // Separators and hidden entries are skipped; the comparison then fixes the captions and their
    // order.
    for (const QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible()) captions << a->text();
    EXPECT_EQ(
        captions.join('|').toStdString(),
        "Bearbeiten|&Löschen|Beschreibung ändern|Als Standard-Arbeitsgruppe für neue Mitarbeiter festlegen|Mitarbeiter "
        "zu Arbeitsgruppe hinzufügen|Mitarbeiter aus Arbeitsgruppe entfernen|Alles zuklappen|Alles aufklappen");
}

TEST_P(WorkgroupsWidget, ATickWithoutTheRightGoesBack) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    // With a master user the boxes stand for that user's memberships. User 1 is only in Nord, so
    // the box of Sued starts unticked.
    auto list = List([](TqdHLListCore& c, THLWorkgroupsList& l) {
        c.Options.Include(hlopCheckboxSupport);
        l.MasterUser_Nr = Id(1);
    });
    TqdHLTreeModel& model = list->Tree().Model();
    const QModelIndex sued = model.IndexOf(list->Core().Nodes().Find(Id(9)));
    // The box can be ticked even without the right: the refusal comes with the tick, as a message,
    // and not through a disabled box.
    ASSERT_TRUE(model.flags(sued) & Qt::ItemIsUserCheckable);
    model.setData(sued, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(model.data(sued, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(
        dialogs->WasShown("Rechtesystem", "Sie haben nicht das Recht Mitarbeiter zu Arbeitsgruppen zuzuordnen."));

    GrantTo(*fContext, {hlrights::AssignUsersToWorkgroups});
    // The same model index is used again. It is not a persistent index, so this relies on the
    // refused tick leaving the rows in place.
    model.setData(sued, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(model.data(sued, Qt::CheckStateRole).toInt(), Qt::Checked);
    // The fixture has no membership of user 1 in Sued, so the count of 1 can come only from the
    // second tick, and the refused one wrote nothing.
    EXPECT_EQ(Count("select count(*) from workgroupusers where user_nr = :u and workgroup_nr = :wg and storniert is "
                    "null",
                    [] {
                        THLDBParams p;
                        p.Add("u", Variant(Id(1)));
                        p.Add("wg", Variant(Id(9)));
                        return p;
                    }()),
              1);
}

// Users dragged from a user list onto a workgroup become its members when the host names no dragged users: the
// rows pressed last in a user list are the dragged ones.
TEST_P(WorkgroupsWidget, UsersDraggedFromAUserListJoinTheWorkgroup) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    // Given before the lists are made, because dropping users on a workgroup assigns them to it.
    GrantTo(*fContext, {hlrights::AssignUsersToWorkgroups});
    THLUsersEnvironment env;
    env.Context = fContext;
    TqdHLTreeUsers users(env);
    users.Core().Connection = C();
    users.Tree().Initialize();
    users.Tree().Read();
    users.resize(400, 300);
    users.show();
    // The function takes no list as an argument: the selection is kept outside the widgets, and
    // the check makes sure that no earlier press is left in it.
    EXPECT_EQ(HLUsersDraggedSelection(), "") << "nothing pressed yet";
    const THLTreeNode* adler = users.Core().Nodes().Find(Id(1));
    ASSERT_NE(adler, nullptr);
    const QModelIndex index = users.Tree().Model().IndexOf(adler);
    // Item views receive mouse events on their viewport, and visualRect gives the row in viewport
    // coordinates. The list has to be shown and sized first for the row to have a place.
    QTest::mouseClick(users.Tree().View()->viewport(), Qt::LeftButton, {},
                      users.Tree().View()->visualRect(index).center());
    EXPECT_EQ(HLUsersDraggedSelection(), Id(1));

    auto list = List([](TqdHLListCore&, THLWorkgroupsList&) {});
    const THLTreeNode* sued = list->Core().Nodes().Find(Id(9));
    ASSERT_NE(sued, nullptr);
    ASSERT_TRUE(list->Commands().CanDrop(list->Core(), kHLUsersListClass, *sued));
    // The call names only the source list's class and the target row, not the users. They come
    // from the selection that the click above left behind.
    EXPECT_TRUE(list->Commands().Drop(kHLUsersListClass, *sued));
    THLDBParams p;
    p.Add("u", Variant(Id(1)));
    p.Add("w", Variant(Id(9)));
    EXPECT_EQ(Count("select count(*) from workgroupusers where user_nr = :u and workgroup_nr = :w and storniert is "
                    "null",
                    p),
              1);
}

// The lists' reminder commands are offered exactly while the context's services offer a new reminder, which each
// makes for its focused record.
TEST_P(WorkgroupsWidget, TheRemindersAreTheContextsNewReminder) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    HLInstallUsersListDialogs(THLUserEditEnvironment{});
    // the services of the context as it is when the test ends (a new login gives the context new ones)
    struct TTakeBack {
        THLDesktopContext& Context;
        ~TTakeBack() {
            // The callback set below holds a reference to a local vector while the context belongs
            // to the fixture and outlives the test body. The reset keeps it from pointing to a
            // destroyed vector.
            Context.Services->NewReminder.reset();
            HLInstallUsersListDialogs(std::nullopt);
        }
    } takeBack{*fContext};
    // Builds a new user list on each call, because the test compares a list made before the
    // service exists with one made after.
    const auto users = [this] {
        THLUsersEnvironment env;
        env.Context = fContext;
        auto list = std::make_unique<TqdHLTreeUsers>(env);
        list->Core().Connection = C();
        list->Tree().Initialize();
        list->Core().SetVisibilitymode(hlvmAll);
        list->Tree().Read();
        return list;
    };
    const auto none = [](TqdHLListCore&, THLWorkgroupsList&) {};
    EXPECT_FALSE(List(none)->Commands().Installed(pmcwgReminderAdd)) << "no reminder without the service";
    EXPECT_FALSE(users()->Commands().Installed(pmcuReminderAdd)) << "no reminder without the service";

    // Anna needs this right to see other users; without it Bert's row, which the second reminder
    // is made for, might not be listed.
    GrantTo(*fContext, {hlrights::SeeUsersOfCompany});
    std::vector<std::string> made;
    // Records each call as table, key, text and memo joined by bars, with a mark at the end if an
    // owner widget was passed.
    fContext->Services->NewReminder = [&made](QWidget* owner, const std::string& table, const std::string& key,
                                              const std::string& text, const std::string& memo) {
        made.push_back(table + "|" + key + "|" + text + "|" + memo + (owner ? "|over the list" : ""));
        return false;
    };
    auto workgroups = List(none);
    ASSERT_TRUE(workgroups->Commands().Installed(pmcwgReminderAdd));
    workgroups->Commands().ExecutePopupmenuCommand(pmcwgReminderAdd, Id(9));
    auto people = users();
    ASSERT_TRUE(people->Commands().Installed(pmcuReminderAdd));
    ASSERT_NE(people->Core().Nodes().Find(Id(2)), nullptr) << "Bert is listed";
    people->Commands().ExecutePopupmenuCommand(pmcuReminderAdd, Id(2), "");
    ASSERT_EQ(made.size(), 2U) << ::testing::PrintToString(made);
    // The memo is empty, so two bars follow each other between the name Sued and the owner mark.
    EXPECT_EQ(made[0], "workgroups|" + Id(9) + "|Sued||over the list");
    // Only the table and the key are fixed here; the text made for a user is left open.
    EXPECT_TRUE(made[1].starts_with("users|" + Id(2) + "|")) << made[1];
}

INSTANTIATE_TEST_SUITE_P(Kinds, WorkgroupsWidget, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl::test::users
