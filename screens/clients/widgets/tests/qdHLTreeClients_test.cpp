// labels: ui
// The client list widget: the rows of the list through the item model, sorted by the client name at first, and the
// broadcast heard only while the widget is shown.
#include "screens/clients/widgets/qdHLTreeClients.h"

#include "data/HLFuncsDBCoreMemTable.h"
#include "tests/support/HLTestQt.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

std::string Nr(int n) {
    return "{00000000-0000-4000-8000-0000000000" + std::to_string(10 + n) + "}";
}

TEST(TreeClientsWidget, RowsSortAndBroadcast) {
    test::HLTestApplication();
    THLClientsEnvironment env;
    env.Context = std::make_shared<THLDesktopContext>();
    TqdHLTreeClients widget(env);
    TqdMemIniFile store;
    widget.Core().SetTreeGUID("{3B7E9D21-64A8-4F0C-9E15-C2A7D84B6F30}");
    widget.Core().Store = &store;
    widget.Clients().SetGroupBy(hlgbclAlphabet);
    THLMemTable rows;
    using namespace readtypes;
    rows.AddFieldDef("client_nr", S);
    rows.AddFieldDef("clientname", S);
    rows.AddFieldDef("clientid", I);
    rows.AddFieldDef("active", I);
    rows.CreateDataSet();
    for (const auto& [n, name] : {std::pair{1, "Zeta"}, std::pair{2, "Beta"}, std::pair{3, "Bach"}}) {
        rows.Insert();
        rows.FieldByName("client_nr").SetValue(Variant(Nr(n)));
        rows.FieldByName("clientname").SetValue(Variant(std::string(name)));
        rows.FieldByName("clientid").SetValue(Variant(n));
        rows.FieldByName("active").SetValue(Variant(1));
        rows.Post();
    }
    widget.Tree().Initialize(0);
    EXPECT_EQ(widget.Core().Header().SortColumn, hlclClientname);
    widget.Tree().Model().Change([&] { widget.Core().ReadRows(rows); });
    EXPECT_EQ(HLClientsTreeDump(widget.Core().Nodes()), "G B\n  C Bach [3]\n  C Beta [2]\nG Z\n  C Zeta [1]\n");
    EXPECT_EQ(widget.Tree().Model().rowCount(QModelIndex()), 2);
    // Hidden: the broadcast does not select; shown: it does.
    THLItemChangedState state = hlicsGoto;
    widget.Receiver().ItemChanged(hlitClient, state, Nr(2), "", nullptr);
    EXPECT_EQ(widget.Binding().SelectedClient_Nr(widget.Core()), "");
    widget.show();
    widget.Receiver().ItemChanged(hlitClient, state, Nr(2), "", nullptr);
    EXPECT_EQ(widget.Binding().SelectedClient_Nr(widget.Core()), Nr(2));
    // A check mark through the model makes the client one of the list's checked clients.
    const QModelIndex group0 = widget.Tree().Model().index(0, 0, QModelIndex());
    const QModelIndex bach = widget.Tree().Model().index(0, 0, group0);
    ASSERT_TRUE(widget.Tree().Model().setData(bach, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(widget.Clients().FilterGUIDS, std::vector<std::string>{Nr(3)});
    ASSERT_TRUE(widget.Tree().Model().setData(bach, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_TRUE(widget.Clients().FilterGUIDS.empty());
    // A group row cannot be renamed; a client row without the right to edit neither.
    const THLTreeNode& group = *widget.Core().Nodes().Root().Children.front();
    EXPECT_EQ(widget.Core().EditColumn(group), -1);
    EXPECT_EQ(widget.Core().EditColumn(*group.Children.front()), -1);
}

} // namespace
} // namespace hl
