// labels: sqlite ui
// The client list widget read from the database: root lines only while the clients stand under group rows.
#include "screens/clients/widgets/qdHLTreeClients.h"

#include "data/HLDBRightNames.h"
#include "screens/clients/tests/HLClientsFixture.h"
#include "tests/support/HLTestQt.h"

#include <gtest/gtest.h>

#include <QTreeView>

namespace hl::test::clients {
namespace {

// Reads the client list from a real SQLite database through the shared client fixture. One widget
// is regrouped and read again several times, and after each read the view's root decoration is
// compared with the grouping just set.
class TreeClientsWidgetDB : public ClientsDB {};

TEST_P(TreeClientsWidgetDB, RootLinesOnlyUnderGroups) {
    if (IsSkipped()) GTEST_SKIP();
    HLTestApplication();
    LogIn({hlrights::SeeClientsOfCompany});
    THLClientsEnvironment env;
    env.Context = fContext;
    TqdHLTreeClients widget(env);
    TqdMemIniFile store;
    widget.Core().SetTreeGUID("{3B7E9D21-64A8-4F0C-9E15-C2A7D84B6F30}");
    widget.Core().Store = &store;
    widget.Core().Connection = C();
    widget.Tree().Initialize(0);
    // The ungrouped case stands between two grouped ones, so the decoration has to go off after
    // the first read and come back with the third; setting it once would not pass.
    for (const TqdHLTreeClientsGroupBy group : {hlgbclAlphabet, hlgbclNone, hlgbclSecuritylevel}) {
        SCOPED_TRACE(group);
        widget.Clients().SetGroupBy(group);
        ASSERT_TRUE(widget.Core().Read());
        // Without rows the decoration would say nothing about the list, so an empty read ends the
        // test.
        ASSERT_GT(widget.Tree().Model().rowCount(QModelIndex()), 0);
        EXPECT_EQ(widget.Tree().View()->rootIsDecorated(), group != hlgbclNone);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TreeClientsWidgetDB, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl::test::clients
