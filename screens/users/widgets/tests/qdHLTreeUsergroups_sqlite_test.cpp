// labels: sqlite ui
// The rights-group list's wiring: a right's box ticked in the view grants it, the built-in group's rights cannot be
// ticked off, and Enter on a group asks for its new name.
#include "screens/users/widgets/qdHLTreeUsergroups.h"

#include "data/HLFuncsDBCoreSQL.h"
#include "screens/users/tests/HLUsersTestDatabase.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QTest>

#include <gtest/gtest.h>

namespace hl::test::users {
namespace {

using patchlevel::Id;

class UsergroupsWidget : public UsersDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams p;
        p.Add("g", Variant(Id(10)));
        ASSERT_TRUE(
            HLDBExecSql(C(), "insert into usergroups (usergroup_nr, groupname) values (:g, 'Vertrieb')", p, true));
        fContext->User.Context().UserNr = Id(1);
        fContext->User.Context().Rights = {hlrights::EditUsergroup, hlrights::ViewUsers, hlrights::ExportData};
    }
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
    list.List().Rights = [] {
        return std::vector<THLListedRight>{{hlrights::ExportData, "Daten exportieren", "", 1},
                                           {hlrights::ViewUsers, "Mitarbeiter anzeigen", "", 1}};
    };
    list.Tree().Initialize();
    list.Tree().Read();
    list.resize(600, 400);
    list.show();
    TqdHLTreeModel& model = list.Tree().Model();
    const QModelIndex view = model.IndexOf(list.Core().Nodes().Find(Id(10) + hlrights::ViewUsers));
    ASSERT_TRUE(model.flags(view) & Qt::ItemIsUserCheckable);
    model.setData(view, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(Granted(hlrights::ViewUsers), 1);
    const QModelIndex category = model.IndexOf(list.Core().Nodes().Find(Id(10) + "1"));
    EXPECT_EQ(model.data(category, Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
    model.setData(category, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(Granted(hlrights::ExportData), 1);
    EXPECT_EQ(model.data(category, Qt::CheckStateRole).toInt(), Qt::Checked);

    // The built-in group's rights are ticked and cannot be changed in the view.
    const QModelIndex builtIn =
        model.IndexOf(list.Core().Nodes().Find(std::string(kHLUsergroupAllRights) + hlrights::ViewUsers));
    EXPECT_FALSE(model.flags(builtIn) & Qt::ItemIsUserCheckable);

    // Enter on a group asks for the new name.
    dialogs->ScriptInput = true;
    dialogs->InputText = "Außendienst";
    list.Tree().View()->setCurrentIndex(model.IndexOf(list.Core().Nodes().Find(Id(10))));
    QTest::keyClick(list.Tree().View(), Qt::Key_Return);
    ASSERT_FALSE(dialogs->Shown.empty());
    EXPECT_EQ(dialogs->Shown.back(), "Rechtegruppe umbenennen|Gruppenname|Vertrieb|250");
    THLDBParams p;
    p.Add("g", Variant(Id(10)));
    EXPECT_EQ(Count("select count(*) from usergroups where usergroup_nr = :g and groupname = 'Außendienst'", p), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UsergroupsWidget, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl::test::users
