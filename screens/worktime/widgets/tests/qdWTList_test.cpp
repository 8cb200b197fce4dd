// The work-time list kit through the list widget: the toolbar from the descriptor, the Delete key with its
// question, Ctrl+P printing (not in a read-only list), the grouping menu's caption.
#include "screens/worktime/widgets/qdWTList.h"

#include "funcs/HLFuncsUserContext.h"
#include "screens/worktime/tests/HLWTListSample.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestListWidget.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QAction>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace hl::test::wtlist {
namespace {

class WTListWidget : public ::testing::Test {
protected:
    void SetUp() override {
        HLTestApplication();
        fUser.UserNr = "{U}";
        fUser.SetRights({kView, kCreate, kEdit, kDelete});
        fList = std::make_unique<TqdWTList>("TqdWTSampleTree", "{7A1B2C3D-0000-0000-0000-000000000002}", "Einträge");
        fList->Core().Services.VisibilityFacts = [] { return THLVisibilityFacts{}; };
        fList->Core().KeyField = "nr";
        fKit = std::make_unique<THLWTListKit>(fList->Core(), Sample(), fUser);
        fDefinition.Kit = fKit.get();
        fKit->Broadcast = [](THLItemType, THLItemChangedState, const std::string&) {};
        fKit->DeleteInDB = [this](const std::string& key) {
            Deleted.push_back(key);
            return true;
        };
        fKit->PrintList = [this](bool) { return ++Printed > 0; };
        fList->Attach(fDefinition, *fKit);
        fList->Tree().Initialize(0);
        THLMemTable table;
        FillRows(table, kRows);
        fList->Tree().ChangeRows([&] { fList->Core().ReadRows(table, "{2}"); });
        fList->resize(600, 300);
        fList->show();
    }
    void TearDown() override {
        fList.reset();
        fKit.reset();
    }
    QAction* Button(int command) { return HLFindToolbutton(fList->Tree().Toolbar(), command); }

    TInstalledDialogs<TQueuedDialogs> fDialogs;
    THLUserContext fUser;
    TSampleDefinition fDefinition;
    std::unique_ptr<TqdWTList> fList;
    std::unique_ptr<THLWTListKit> fKit;
    std::vector<std::string> Deleted;
    int Printed = 0;
};

TEST_F(WTListWidget, ToolbarDeleteKeyAndPrint) {
    ASSERT_NE(Button(cNew), nullptr);
    ASSERT_NE(Button(cDelete), nullptr);
    EXPECT_TRUE(Button(cDelete)->isEnabled());
    EXPECT_EQ(Button(cDelete)->text(), QString::fromUtf8("Löschen"));
    TqdHLTreeView& view = *fList->Tree().View();
    view.setFocus();
    fDialogs->Answers = {HLDialogIdYes};
    HLTestKey(view, Qt::Key_Delete);
    EXPECT_EQ(Deleted, (std::vector<std::string>{"{2}"}));
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_EQ(fDialogs->Shown.back(),
              "Überstundeneintrag löschen|Wollen Sie den Überstundeneintrag\r\n\r\n\"zwei\"\r\n\r\nwirklich löschen?");
    EXPECT_EQ(fList->Core().Nodes().Find("{2}"), nullptr);
    HLTestKey(view, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(Printed, 1);
    // A read-only list prints from its button, not from the key.
    fList->Core().ReadOnly = true;
    fList->Tree().ShowState();
    HLTestKey(view, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(Printed, 1);
    QAction* print = Button(cPrint);
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->isEnabled());
    print->trigger();
    EXPECT_EQ(Printed, 2);
}

TEST_F(WTListWidget, GroupingCommandRegroupsAndCaptions) {
    fList->Tree().ExecuteCommand(cGroupYear);
    THLMemTable table;
    FillRows(table, kRows);
    fList->Tree().ChangeRows([&] { fList->Core().ReadRows(table); });
    fList->Tree().ShowState();
    EXPECT_EQ(fList->Tree().Model().rowCount(), 2);
    QAction* group = HLFindToolbutton(fList->Tree().Toolbar(), cGroupMenu);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->text(), "G:Jahr");
}

} // namespace
} // namespace hl::test::wtlist
