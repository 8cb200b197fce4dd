// labels: sqlite
// The work-time list kit on the overtime bookings list as the programs open it: grouping, the standard commands'
// rules by the rights of the user's groups, the context menu, the delete loop with its question and broadcast, the
// answers to the broadcast and the grouping in the user parameters.
#include "screens/worktime/HLWTList.h"

#include "screens/worktime/tests/HLWTOvertimeListProgram.h"

#include "core/qdFuncsMemIni.h"
#include "tests/support/HLTestDialogs.h"
#include "ui/lists/HLFuncsTreeSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtlist {
namespace {

class WTListKit : public WTOvertimeProgram {
protected:
    void TearDown() override {
        fList.reset();
        WTOvertimeProgram::TearDown();
    }
    THLWTOvertimeCommands& Open(const std::string& account) {
        fList = OpenList(account);
        return *fList->Commands;
    }
    void Read(const std::string& focus = std::string()) { ASSERT_TRUE(fList->Core.Read(focus)); }
    void Select(const std::vector<std::string>& keys) {
        TqdHLListCore& core = fList->Core;
        core.ClearSelection(true);
        for (const std::string& key : keys) core.SetNodeState(*core.Nodes().Find(key), true, key == keys.back());
        core.SetFocusedKey(keys.back());
    }
    // The top-level rows: a group with the number of its bookings, a booking by its comment.
    std::vector<std::string> TopTexts() const {
        std::vector<std::string> texts;
        for (const auto& n : fList->Core.Nodes().Root().Children)
            texts.push_back(n->Kind == ntotOvertime ? n->Value(wtotcComment)
                                                    : n->Value(0) + "(" + std::to_string(n->Children.size()) + ")");
        return texts;
    }
    int Live(const std::string& nr) {
        return Count("select count(*) from overtimes where storniert is null and overtime_nr = :nr", P(nr));
    }
    std::string Deleted(const std::string& nr) const { return std::to_string(hlicsDelete) + "/" + nr; }
    std::string Updated(const std::string& nr) const { return std::to_string(hlicsUpdateAndKeepSelection) + "/" + nr; }

    std::unique_ptr<TList> fList;
};

TEST(WTListTexts, DeleteQuestionAndCut) {
    const THLWTListDescriptor d = WTOvertimeListDescriptor();
    EXPECT_EQ(HLWTDeleteQuestion(d, {"01.03.2026 Anna"}),
              "Wollen Sie den Überstundeneintrag\r\n\r\n\"01.03.2026 Anna\"\r\n\r\nwirklich löschen?");
    EXPECT_EQ(HLWTDeleteQuestion(d, {"a", "b", "c"}), "Wollen Sie die 3 Überstundeneinträge wirklich löschen?");
    const struct {
        std::string In;
        std::size_t Max;
        std::string Out;
    } cuts[] = {{"kurz", 80, "kurz"},
                {std::string(80, 'x'), 80, std::string(80, 'x')},
                {std::string(81, 'x'), 80, std::string(77, 'x') + "..."},
                {"Müllerstraße", 8, "Mülle..."}};
    for (const auto& c : cuts) EXPECT_EQ(HLWTCutText(c.In, c.Max), c.Out) << c.In;
}

// The buttons offered and their rules by the rights of the user's group and read-only; a right withheld goes with
// every right that grants it.
TEST_P(WTListKit, CommandRulesByRightsAndReadOnly) {
    if (IsSkipped()) GTEST_SKIP();
    const std::vector<std::string> none;
    const struct {
        const char* What;
        std::vector<std::string> Withheld;
        bool ReadOnly;
        std::vector<int> Available;
        bool NewEnabled, EditEnabled, DeleteEnabled, PrintEnabled;
    } cases[] = {
        {"every right",
         none,
         false,
         {pmcotRefresh, pmcotNew, pmcotEdit, pmcotDelete, pmcotPrint, pmcotExpandAll, pmcotCollapseAll,
          pmcotGroupByOpenPopupmenu},
         true,
         true,
         true,
         true},
        {"the view right alone",
         {hlrights::AddOvertimes, hlrights::EditOvertimes, hlrights::DeleteOvertimes},
         false,
         {pmcotRefresh, pmcotPrint, pmcotExpandAll, pmcotCollapseAll, pmcotGroupByOpenPopupmenu},
         false,
         true,
         false,
         true},
        {"read-only",
         none,
         true,
         {pmcotRefresh, pmcotPrint, pmcotExpandAll, pmcotCollapseAll, pmcotGroupByOpenPopupmenu},
         false,
         false,
         false,
         true},
        {"no right",
         kOvertimeRights,
         false,
         {pmcotRefresh, pmcotExpandAll, pmcotCollapseAll, pmcotGroupByOpenPopupmenu},
         false,
         false,
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        SetOwnRights(C(), kSupervisor, kOvertimeRights);
        LogInWithout(c.Withheld);
        fList = OpenList(kAccount);
        fList->Core.ReadOnly = c.ReadOnly;
        THLWTOvertimeCommands& kit = *fList->Commands;
        kit.Register();
        Read(kTwo);
        Select({kTwo});
        EXPECT_EQ(kit.AvailableCommands(), c.Available);
        EXPECT_EQ(kit.CheckEnabled(pmcotNew), c.NewEnabled);
        EXPECT_EQ(kit.CheckEnabled(pmcotEdit), c.EditEnabled);
        EXPECT_EQ(kit.CheckEnabled(pmcotDelete), c.DeleteEnabled);
        EXPECT_EQ(kit.CheckEnabled(pmcotPrint), c.PrintEnabled);
        // Edit starts hidden on the toolbar, every other offered button shown.
        for (int id : c.Available) EXPECT_EQ(fList->Core.VisibleButtons[id], id != pmcotEdit) << id;
    }
}

// The main toolbar shows New first and the collapse button last; the new button's hint follows the article.
TEST_P(WTListKit, ToolbarOrderAndNewHint) {
    if (IsSkipped()) GTEST_SKIP();
    Open(kAccount);
    std::vector<int> main;
    for (const THLListCommand& c : fList->Core.Commands)
        if (c.Places == hlcpMainToolbar && c.Style != hlcsSeparator) main.push_back(c.Id);
    ASSERT_GE(main.size(), 4u);
    EXPECT_EQ(std::vector<int>(main.begin(), main.begin() + 4),
              (std::vector<int>{pmcotNew, pmcotDelete, pmcotEdit, pmcotPrint}));
    EXPECT_EQ(main.back(), pmcotCollapseAll);
    EXPECT_EQ(fList->Core.FindCommand(pmcotNew)->Hint, "Neuen Überstundeneintrag anlegen");
    const struct {
        const char* Article;
        const char* Adjective;
    } cases[] = {{"den", "Neuen"}, {"die", "Neue"}, {"das", "Neues"}, {"", "Neuen"}};
    for (const auto& c : cases) EXPECT_EQ(HLWTNewAdjective(c.Article), c.Adjective) << c.Article;
}

// New needs the master account unless the list shows data without one.
TEST_P(WTListKit, NewNeedsTheMaster) {
    if (IsSkipped()) GTEST_SKIP();
    THLWTOvertimeCommands& kit = Open(std::string());
    EXPECT_FALSE(kit.CheckEnabled(pmcotNew));
    fList->Definition.DisplayDataWithoutMaster = true;
    EXPECT_TRUE(kit.CheckEnabled(pmcotNew));
    fList->Definition.DisplayDataWithoutMaster = false;
    fList->Definition.MasterOvertimeaccount_Nr = kAccount;
    EXPECT_TRUE(kit.CheckEnabled(pmcotNew));
}

TEST_P(WTListKit, GroupingBuildsGroupsAndIsStored) {
    if (IsSkipped()) GTEST_SKIP();
    THLWTOvertimeCommands& kit = Open(kAccount);
    Read();
    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"eins", "zwei", "drei"}));
    EXPECT_EQ(kit.GroupByText(), "");
    kit.ExecutePopupmenuCommand(pmcotGroupByYear);
    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"2025(2)", "2026(1)"})) << "read again";
    EXPECT_EQ(kit.GroupByText(), "Jahr");
    const THLListCommand* button = fList->Core.FindCommand(pmcotGroupByOpenPopupmenu);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(fList->Core, *button), "G:Jahr");
    // Two top-level nodes are fewer than three: every group is open.
    EXPECT_TRUE(fList->Core.Nodes().Root().Children[0]->Expanded);
    // With a master account the employee grouping is not offered.
    const THLMenuItems menu = kit.GroupByMenu();
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].Caption, "&Keine");
    EXPECT_TRUE(menu[1].IsSeparator());
    EXPECT_EQ(menu[2].Caption, "Jahr");
    EXPECT_TRUE(menu[2].Checked);
    // Stored, and a stored value beyond the groupings clamped.
    TqdMemIniFile& store = fList->Store;
    const std::string section = HLTreeBaseSection(fList->Core.TreeGUID());
    EXPECT_EQ(store.ReadInteger(section, "GroupBy", -1), wtgbotYear);
    store.WriteString(section, "GroupBy", "9");
    kit.GroupBy = wtgbotNone;
    fList->Core.ReadUserparams(0);
    EXPECT_EQ(kit.GroupBy, wtgbotYear);
}

// The context menu of a user who may change the bookings, and of one who may only see them (his next login).
TEST_P(WTListKit, ContextMenuFollowsRights) {
    if (IsSkipped()) GTEST_SKIP();
    const auto captions = [this] {
        fList->Core.Read(kOne);
        Select({kOne});
        std::vector<std::string> out;
        for (const THLMenuItem& item : fList->Core.BuildContextMenu())
            if (item.Visible) out.push_back(item.Caption);
        return out;
    };
    Open(kAccount);
    EXPECT_EQ(captions(), (std::vector<std::string>{"&Bearbeiten", "-", "&Neuen Überstundeneintrag", "&Löschen", "-",
                                                    "Liste &drucken\t\tStrg+P"}));
    LogInWithout({hlrights::AddOvertimes, hlrights::EditOvertimes, hlrights::DeleteOvertimes});
    Open(kAccount);
    EXPECT_EQ(captions(), (std::vector<std::string>{"&Öffnen", "-", "Liste &drucken\t\tStrg+P"}));
}

// One or several bookings: the question, the bookings cancelled, the removed group and the broadcasts; a booking
// that can no longer be cancelled (someone else cancelled it since the read) keeps its row; No cancels nothing.
TEST_P(WTListKit, DeleteLoop) {
    if (IsSkipped()) GTEST_SKIP();
    THLWTOvertimeCommands& kit = Open(kAccount);
    kit.ExecutePopupmenuCommand(pmcotGroupByYear);
    Select({kThree});
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(kit.DeleteSelected(true));
    EXPECT_EQ(Live(kThree), 1);
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_TRUE(kit.DeleteSelected(true));
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_EQ(fDialogs->Shown.back(), "Überstundeneintrag löschen|Wollen Sie den Überstundeneintrag\r\n\r\n\"" +
                                          FormatDateTime(FormatSettings().ShortDateFormat, EncodeDate(2026, 2, 2)) +
                                          "-" +
                                          FormatDateTime(FormatSettings().ShortDateFormat, EncodeDate(2026, 2, 2)) +
                                          " E. Muster\"\r\n\r\nwirklich löschen?");
    EXPECT_EQ(Live(kThree), 0);
    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"2025(2)"}));
    EXPECT_EQ(Sent, (std::vector<std::string>{Updated(kThree), Deleted(kThree)}));
    Sent.clear();
    Exec("update overtimes set storniert = date_created where overtime_nr = :nr", P(kOne));
    Commit();
    Select({kOne, kTwo});
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_TRUE(kit.DeleteSelected(true));
    EXPECT_EQ(fDialogs->Shown.back(),
              "Überstundeneintrag löschen|Wollen Sie die 2 Überstundeneinträge wirklich löschen?");
    EXPECT_EQ(Live(kTwo), 0);
    EXPECT_EQ(Sent, (std::vector<std::string>{Updated(kTwo), Deleted(kTwo)}));
    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"2025(1)"}));
    EXPECT_NE(fList->Core.Nodes().Find(kOne), nullptr);
}

// The broadcast of the list's own type: delete, goto; other types and its own sending pass by.
TEST_P(WTListKit, BroadcastAnswers) {
    if (IsSkipped()) GTEST_SKIP();
    THLWTOvertimeCommands& kit = Open(kAccount);
    Read();
    THLItemChangedState state = hlicsDelete;
    kit.ItemChanged(hlitWorktimestamp, state, kOne, "", nullptr);
    EXPECT_NE(fList->Core.Nodes().Find(kOne), nullptr);
    kit.ItemChanged(hlitOvertime, state, kOne, "", &kit);
    EXPECT_NE(fList->Core.Nodes().Find(kOne), nullptr);
    kit.ItemChanged(hlitOvertime, state, kOne, "", nullptr);
    EXPECT_EQ(fList->Core.Nodes().Find(kOne), nullptr);
    state = hlicsGoto;
    kit.ItemChanged(hlitOvertime, state, kThree, "", nullptr);
    EXPECT_EQ(fList->Core.FocusedKey(), kThree);
    EXPECT_TRUE(fList->Core.Nodes().Find(kThree)->Selected);
}

TEST_P(WTListKit, EscapeStopsTheReadEveryHundredRows) {
    if (IsSkipped()) GTEST_SKIP();
    for (int i = 0; i < 247; ++i) Booking(CreateGUIDString(), "x", EncodeDate(2026, 3, 2));
    Commit();
    THLWTOvertimeCommands& kit = Open(kAccount);
    int asked = 0;
    kit.EscapePressed = [&] { return ++asked == 2; };
    fList->Core.Read();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(kit.RecordCount(), 200) << "the rows read so far stay";
    kit.EscapePressed = [] { return false; };
    Read();
    EXPECT_EQ(kit.RecordCount(), 250);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTListKit, ::testing::Values(hldbSQLite), KindLabel);

} // namespace
} // namespace hl::test::wtlist
