// labels: sqlite ui
// The rights-group list's wiring: a right's box ticked in the view grants it, the built-in group's rights cannot be
// ticked off, and Enter on a group asks for its new name; the display filter's menu on the toolbar; the member
// buttons remove a focused member.
#include "screens/users/widgets/qdHLTreeUsergroups.h"

#include "data/HLFuncsDBCoreSQL.h"
#include "screens/users/tests/HLUsersTestDatabase.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace hl::test::users {
namespace {

using patchlevel::Id;

// Fixture with the rights group Vertrieb, key Id(10), and an acting user who exists only in the
// context, not as a row in users. The context holds EditUsergroup because the tests change rights
// and members through the list.
class UsergroupsWidget : public UsersDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside the called function ends only that function, so SetUp has
        // to look for it before it uses the connection.
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams p;
        p.Add("g", Variant(Id(10)));
        ASSERT_TRUE(
            HLDBExecSql(C(), "insert into usergroups (usergroup_nr, groupname) values (:g, 'Vertrieb')", p, true));
        fContext->User.Context().UserNr = Id(1);
        fContext->User.Context().Rights = {hlrights::EditUsergroup, hlrights::ViewUsers, hlrights::ExportData};
    }
    // Counts the active rows of one right for Vertrieb. A row with storniert set is left out, so 1
    // means granted exactly once, and a second row for the same right would fail the check as
    // well.
    int Granted(const char* right) {
        THLDBParams p;
        p.Add("g", Variant(Id(10)));
        p.Add("r", Variant(std::string(right)));
        return Count("select count(*) from usergrouprights where usergroup_nr = :g and right_nr = :r and storniert is "
                     "null",
                     p);
    }
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
};

TEST_P(UsergroupsWidget, BoxesInTheViewGrantAndEnterRenames) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TqdHLTreeUsergroups list(fContext);
    list.Core().Connection = C();
    list.Core().Options.Include(hlopCheckboxSupport);
    // Replaces the catalogue of rights with two entries, both in category 1. One granted right
    // then leaves the category half ticked, and the second completes it.
    list.List().Rights = [] {
        return std::vector<THLListedRight>{{hlrights::ExportData, "Daten exportieren", "", 1},
                                           {hlrights::ViewUsers, "Mitarbeiter anzeigen", "", 1}};
    };
    // Connection, options and the rights callback are in place before Initialize and Read, so the
    // tree is built with check boxes and these two rights.
    list.Tree().Initialize();
    list.Tree().Read();
    list.resize(600, 400);
    list.show();
    TqdHLTreeModel& model = list.Tree().Model();
    // Tree keys are composed: a right's row is the group's key followed by the right's key, a
    // category row the group's key followed by the category number, here "1".
    const QModelIndex view = model.IndexOf(list.Core().Nodes().Find(Id(10) + hlrights::ViewUsers));
    ASSERT_TRUE(model.flags(view) & Qt::ItemIsUserCheckable);
    // Setting Qt::CheckStateRole on the model is what Qt's delegate does on a click, so this runs
    // the same path as a user's tick.
    model.setData(view, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(Granted(hlrights::ViewUsers), 1);
    const QModelIndex category = model.IndexOf(list.Core().Nodes().Find(Id(10) + "1"));
    // One of the two rights is granted at this point, hence the partial state.
    EXPECT_EQ(model.data(category, Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
    // Ticking the category grants what is still open in it. ExportData was not granted before, so
    // its count goes from 0 to 1.
    model.setData(category, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(Granted(hlrights::ExportData), 1);
    EXPECT_EQ(model.data(category, Qt::CheckStateRole).toInt(), Qt::Checked);

    // The built-in group's rights are ticked and cannot be changed in the view.
    const QModelIndex builtIn =
        model.IndexOf(list.Core().Nodes().Find(std::string(kHLUsergroupAllRights) + hlrights::ViewUsers));
    EXPECT_FALSE(model.flags(builtIn) & Qt::ItemIsUserCheckable);

    // Enter on a group asks for the new name.
    dialogs->ScriptInput = true;
    // The queued dialogs answer the input question with this text in place of a user.
    dialogs->InputText = "Außendienst";
    list.Tree().View()->setCurrentIndex(model.IndexOf(list.Core().Nodes().Find(Id(10))));
    QTest::keyClick(list.Tree().View(), Qt::Key_Return);
    // back() on an empty vector is undefined, so the test must stop here if no dialog came up.
    ASSERT_FALSE(dialogs->Shown.empty());
    // The recorded entry joins the dialog's parts with bars. Vertrieb stands in the third place,
    // so the old name is offered as the starting text.
    EXPECT_EQ(dialogs->Shown.back(), "Rechtegruppe umbenennen|Gruppenname|Vertrieb|250");
    THLDBParams p;
    p.Add("g", Variant(Id(10)));
    EXPECT_EQ(Count("select count(*) from usergroups where usergroup_nr = :g and groupname = 'Außendienst'", p), 1);
}

// The item of a drop-down button's menu with the caption, the menu built as it opens.
QAction* MenuItem(QAction* button, const QString& caption) {
    // Returns null for a missing button, a button without a menu and an unknown caption alike, so
    // callers check the result before they trigger it.
    QMenu* menu = button ? button->menu() : nullptr;
    if (!menu) return nullptr;
    // Emitting the signal by hand fills the menu without opening a popup, which would wait for
    // input.
    emit menu->aboutToShow();
    // text() returns a copy, so taking out the mnemonic sign for the comparison leaves the
    // action's caption as it is.
    for (QAction* a : menu->actions())
        if (a->text().remove('&') == caption) return a;
    return nullptr;
}

TEST_P(UsergroupsWidget, TheDisplayFilterAndTheMemberButtonsOnTheToolbar) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    // One parameter set serves all the statements of this test; each names only the parameters it
    // needs.
    THLDBParams p;
    p.Add("u", Variant(Id(2)));
    p.Add("m", Variant(Id(40)));
    p.Add("g", Variant(Id(10)));
    ASSERT_TRUE(HLDBExecSql(
        C(), "insert into users (user_nr, shortcut, lastname, active) values (:u, 'B', 'Brandt', 1)", p, true));
    ASSERT_TRUE(HLDBExecSql(
        C(), "insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (:m, :u, :g); ", p, true));
    // The row's own key is taken from :u, the same Id(2) that is Brandt's user key. The two sit in
    // different tables and do not clash.
    ASSERT_TRUE(HLDBExecSql(C(),
                            "insert into usergrouprights (usergroupright_nr, right_nr, usergroup_nr) values (:u, "
                            "'" +
                                std::string(hlrights::ExportData) + "', :g)",
                            p, true));
    {
        // The rights: "Nur zugewiesene Rechte" leaves Vertrieb its one right and names the button.
        TqdHLTreeUsergroups list(fContext);
        list.Core().Connection = C();
        list.Core().Options.Include(hlopCheckboxSupport);
        list.List().Rights = [] {
            return std::vector<THLListedRight>{{hlrights::ExportData, "Daten exportieren", "", 1},
                                               {hlrights::ViewUsers, "Mitarbeiter anzeigen", "", 1}};
        };
        // Limits the tree to Vertrieb, so the dump below does not contain the built-in group.
        list.List().FilterGroupname = "Vertrieb";
        list.Tree().Initialize();
        list.Tree().Read();
        list.show();
        QAction* filter = HLFindToolbutton(list.Tree().Toolbar(), pmcugFilterOpenPopupmenu);
        ASSERT_NE(filter, nullptr);
        EXPECT_TRUE(filter->isVisible());
        EXPECT_FALSE(HLFindToolbutton(list.Tree().Toolbar(), pmcugRemoveUser)->isVisible()) << "no member rows";
        QAction* assigned = MenuItem(filter, "Nur zugewiesene Rechte");
        ASSERT_NE(assigned, nullptr);
        assigned->trigger();
        EXPECT_EQ(list.List().FilterState, hlfsugAssignedRightsOnly);
        // The category keeps its [-] although its only visible right is ticked: the hidden
        // ViewUsers is not granted and still counts.
        EXPECT_EQ(HLUsergroupsTreeDump(list.Core().Nodes()),
                  "G Vertrieb (1)\n  C Mitarbeiterverwaltung [-] (1)\n    R Daten exportieren [x]\n")
            << "the category as it was before the filter";
        // The toolbar is built anew.
        filter = HLFindToolbutton(list.Tree().Toolbar(), pmcugFilterOpenPopupmenu);
        ASSERT_NE(filter, nullptr);
        // The button carries the caption of the chosen filter, so an active filter can be seen
        // without opening the menu.
        EXPECT_EQ(filter->text().remove('&').toStdString(), "Nur zugewiesene Rechte");
    }
    // The members: the button removes the focused member after the question.
    TqdHLTreeUsergroups list(fContext);
    list.Core().Connection = C();
    list.List().ShowUsers = true;
    list.List().ShowRights = false;
    list.Tree().Initialize();
    list.Tree().Read();
    list.show();
    EXPECT_FALSE(HLFindToolbutton(list.Tree().Toolbar(), pmcugFilterOpenPopupmenu)->isVisible());
    QAction* remove = HLFindToolbutton(list.Tree().Toolbar(), pmcugRemoveUser);
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->isVisible());
    EXPECT_EQ(remove->toolTip().toStdString(), "Mitarb. aus Gruppe entf.");
    TqdHLTreeModel& model = list.Tree().Model();
    // A member row is found by the key of its userusergroups row, Id(40), not by the user's key
    // Id(2).
    list.Tree().View()->setCurrentIndex(model.IndexOf(list.Core().Nodes().Find(Id(40))));
    dialogs->Answers = {HLDialogIdYes};
    // Checked before the trigger, so that a focus that did not move is not mistaken for a failed
    // removal.
    ASSERT_EQ(list.Core().FocusedKey(), Id(40));
    remove = HLFindToolbutton(list.Tree().Toolbar(), pmcugRemoveUser); // the toolbar built anew
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->isEnabled());
    remove->trigger();
    // The row must be gone from the tree and from the active rows in the database; either one
    // alone would let a half-done removal pass.
    EXPECT_EQ(list.Core().Nodes().Find(Id(40)), nullptr);
    EXPECT_EQ(Count("select count(*) from userusergroups where userusergroup_nr = :m and storniert is null", p), 0);
}

// GoogleTest reports a TEST_P suite that is never instantiated as a failure. The kind's name
// becomes the suffix of the test names and may therefore hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, UsergroupsWidget, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl::test::users
