// The work-time list kit on a small sample list: grouping, the standard commands' rules, the context menu, the
// delete loop with its question and broadcast, the answers to the broadcast and the grouping in the user
// parameters.
#include "screens/worktime/HLWTList.h"

#include "screens/worktime/tests/HLWTListSample.h"

#include "core/qdFuncsMemIni.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLTestDialogs.h"
#include "ui/lists/HLFuncsTreeSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hl::test::wtlist {
namespace {

class WTListKit : public ::testing::Test {
protected:
    void SetUp() override {
        HLSetDialogInteraction(fDialogs);
        fStore.SetText("[Start]\nx=1\n");
        fCore.Store = &fStore;
        fCore.Services.VisibilityFacts = [] { return THLVisibilityFacts{}; };
        fCore.SetTreeGUID("{7A1B2C3D-0000-0000-0000-000000000001}");
        fCore.KeyField = "nr";
        fCore.SetDefinition(&fDefinition);
        fUser.UserNr = "{U}";
        fUser.SetRights({kView, kCreate, kEdit, kDelete});
    }
    void TearDown() override { HLSetDialogInteraction(nullptr); }

    THLWTListKit& MakeKit() {
        fKit = std::make_unique<THLWTListKit>(fCore, Sample(), fUser);
        fDefinition.Kit = fKit.get();
        fKit->Broadcast = [this](THLItemType type, THLItemChangedState state, const std::string& key) {
            Sent.push_back(std::to_string(type) + "/" + std::to_string(state) + "/" + key);
        };
        fKit->DeleteInDB = [this](const std::string& key) {
            if (key == Refused) return false;
            Deleted.push_back(key);
            return true;
        };
        fKit->Register();
        fCore.Initialize();
        return *fKit;
    }
    void Read(const std::vector<TRow>& rows, const std::string& focus = std::string()) {
        THLMemTable table;
        FillRows(table, rows);
        ASSERT_TRUE(fCore.ReadRows(table, focus));
    }
    void Select(const std::vector<std::string>& keys) {
        fCore.ClearSelection(true);
        for (const std::string& key : keys) fCore.SetNodeState(*fCore.Nodes().Find(key), true, key == keys.back());
        fCore.SetFocusedKey(keys.back());
    }
    std::vector<std::string> TopTexts() const {
        std::vector<std::string> texts;
        for (const auto& n : fCore.Nodes().Root().Children)
            texts.push_back(n->Value(0) + "(" + std::to_string(n->Children.size()) + ")");
        return texts;
    }

    std::shared_ptr<TQueuedDialogs> fDialogs = std::make_shared<TQueuedDialogs>();
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    TSampleDefinition fDefinition;
    THLUserContext fUser;
    std::unique_ptr<THLWTListKit> fKit;
    std::vector<std::string> Sent, Deleted;
    std::string Refused;
};

TEST(WTListTexts, DeleteQuestionAndCut) {
    const THLWTListDescriptor d = Sample();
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

// The buttons offered and their rules by rights and read-only.
TEST_F(WTListKit, CommandRulesByRightsAndReadOnly) {
    const struct {
        std::set<std::string> Rights;
        bool ReadOnly;
        std::vector<int> Available;
        bool NewEnabled, EditEnabled, DeleteEnabled, PrintEnabled;
    } cases[] = {
        {{kView, kCreate, kEdit, kDelete},
         false,
         {cRefresh, cNew, cEdit, cDelete, cPrint, cExpand, cCollapse, cGroupMenu},
         true,
         true,
         true,
         true},
        {{kView}, false, {cRefresh, cPrint, cExpand, cCollapse, cGroupMenu}, false, true, false, true},
        {{kView, kCreate, kEdit, kDelete},
         true,
         {cRefresh, cPrint, cExpand, cCollapse, cGroupMenu},
         false,
         false,
         false,
         true},
        {{}, false, {cRefresh, cExpand, cCollapse, cGroupMenu}, false, false, false, false},
    };
    for (const auto& c : cases) {
        fUser.SetRights(THLRightSet(c.Rights.begin(), c.Rights.end()));
        fCore.ReadOnly = c.ReadOnly;
        THLWTListKit& kit = MakeKit();
        Read(kRows, "{2}");
        Select({"{2}"});
        EXPECT_EQ(kit.AvailableCommands(), c.Available) << c.Rights.size() << c.ReadOnly;
        EXPECT_EQ(kit.CheckEnabled(cNew), c.NewEnabled);
        EXPECT_EQ(kit.CheckEnabled(cEdit), c.EditEnabled);
        EXPECT_EQ(kit.CheckEnabled(cDelete), c.DeleteEnabled);
        EXPECT_EQ(kit.CheckEnabled(cPrint), c.PrintEnabled);
        // Edit starts hidden on the toolbar, every other offered button shown.
        for (int id : c.Available) EXPECT_EQ(fCore.VisibleButtons[id], id != cEdit) << id;
    }
}

// The main toolbar shows New first and the collapse button last; the new button's hint follows the article.
TEST_F(WTListKit, ToolbarOrderAndNewHint) {
    fUser.SetRights({kView, kCreate, kEdit, kDelete});
    THLWTListKit& kit = MakeKit();
    std::vector<int> main;
    for (const THLListCommand& c : fCore.Commands)
        if (c.Places == hlcpMainToolbar && c.Style != hlcsSeparator) main.push_back(c.Id);
    ASSERT_GE(main.size(), 4u);
    EXPECT_EQ(std::vector<int>(main.begin(), main.begin() + 4), (std::vector<int>{cNew, cDelete, cEdit, cPrint}));
    EXPECT_EQ(main.back(), cCollapse);
    EXPECT_EQ(fCore.FindCommand(cNew)->Hint, "Neuen Überstundeneintrag anlegen");
    (void)kit;
    const struct {
        const char* Article;
        const char* Adjective;
    } cases[] = {{"den", "Neuen"}, {"die", "Neue"}, {"das", "Neues"}, {"", "Neuen"}};
    for (const auto& c : cases) EXPECT_EQ(HLWTNewAdjective(c.Article), c.Adjective) << c.Article;
}

// New needs the master unless the list shows data without one.
TEST_F(WTListKit, NewNeedsTheMaster) {
    THLWTListKit& kit = MakeKit();
    bool master = false;
    kit.MasterSet = [&] { return master; };
    EXPECT_FALSE(kit.CheckEnabled(cNew));
    kit.DisplayDataWithoutMaster = true;
    EXPECT_TRUE(kit.CheckEnabled(cNew));
    kit.DisplayDataWithoutMaster = false;
    master = true;
    EXPECT_TRUE(kit.CheckEnabled(cNew));
}

TEST_F(WTListKit, GroupingBuildsGroupsAndIsStored) {
    THLWTListKit& kit = MakeKit();
    Read(kRows);
    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"drei(0)", "eins(0)", "zwei(0)"}));
    EXPECT_EQ(kit.GroupByText(), "");
    kit.ExecutePopupmenuCommand(cGroupYear);
    Read(kRows);
    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"2025(2)", "2026(1)"}));
    EXPECT_EQ(kit.GroupByText(), "Jahr");
    EXPECT_EQ(fCore.FindCommand(cGroupMenu)->Caption(fCore), "G:Jahr");
    // Two top-level nodes are fewer than three: every group is open.
    EXPECT_TRUE(fCore.Nodes().Root().Children[0]->Expanded);
    const THLMenuItems menu = kit.GroupByMenu();
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].Caption, "&Keine");
    EXPECT_TRUE(menu[1].IsSeparator());
    EXPECT_TRUE(menu[2].Checked);
    // Stored, and a stored value beyond the groupings clamped.
    const std::string section = HLTreeBaseSection(fCore.TreeGUID());
    EXPECT_EQ(fStore.ReadInteger(section, "GroupBy", -1), 1);
    fStore.WriteString(section, "GroupBy", "9");
    fCore.ReadUserparams(0);
    EXPECT_EQ(kit.GroupBy, 1);
}

TEST_F(WTListKit, ContextMenuFollowsRights) {
    THLWTListKit& kit = MakeKit();
    Read(kRows, "{1}");
    Select({"{1}"});
    const auto captions = [&] {
        std::vector<std::string> out;
        for (const THLMenuItem& item : fCore.BuildContextMenu())
            if (item.Visible) out.push_back(item.Caption);
        return out;
    };
    EXPECT_EQ(captions(), (std::vector<std::string>{"&Bearbeiten", "-", "&Neuen Überstundeneintrag", "&Löschen", "-",
                                                    "Liste &drucken\t\tStrg+P"}));
    fUser.SetRights({kView});
    EXPECT_EQ(captions(), (std::vector<std::string>{"&Öffnen", "-", "Liste &drucken\t\tStrg+P"}));
    (void)kit;
}

// One or several records: the question, the deletions, the removed group and the broadcasts; a refused deletion
// keeps its row; No deletes nothing.
TEST_F(WTListKit, DeleteLoop) {
    THLWTListKit& kit = MakeKit();
    kit.GroupBy = 1;
    Read(kRows);
    Select({"{3}"});
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(kit.DeleteSelected(true));
    EXPECT_TRUE(Deleted.empty());
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_TRUE(kit.DeleteSelected(true));
    EXPECT_EQ(fDialogs->Shown.back(),
              "Überstundeneintrag löschen|Wollen Sie den Überstundeneintrag\r\n\r\n\"drei\"\r\n\r\nwirklich löschen?");
    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"2025(2)"}));
    EXPECT_EQ(Sent,
              (std::vector<std::string>{std::to_string(hlitOvertime) + "/" + std::to_string(hlicsDelete) + "/{3}"}));
    Refused = "{1}";
    Select({"{1}", "{2}"});
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_TRUE(kit.DeleteSelected(true));
    EXPECT_EQ(fDialogs->Shown.back(),
              "Überstundeneintrag löschen|Wollen Sie die 2 Überstundeneinträge wirklich löschen?");
    EXPECT_EQ(Deleted, (std::vector<std::string>{"{3}", "{2}"}));
    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"2025(1)"}));
}

// The broadcast of the list's own type: delete, goto; other types and its own sending pass by.
TEST_F(WTListKit, BroadcastAnswers) {
    THLWTListKit& kit = MakeKit();
    Read(kRows);
    THLItemChangedState state = hlicsDelete;
    kit.ItemChanged(hlitWorktimestamp, state, "{1}", "", nullptr);
    EXPECT_NE(fCore.Nodes().Find("{1}"), nullptr);
    kit.ItemChanged(hlitOvertime, state, "{1}", "", &kit);
    EXPECT_NE(fCore.Nodes().Find("{1}"), nullptr);
    kit.ItemChanged(hlitOvertime, state, "{1}", "", nullptr);
    EXPECT_EQ(fCore.Nodes().Find("{1}"), nullptr);
    state = hlicsGoto;
    kit.ItemChanged(hlitOvertime, state, "{3}", "", nullptr);
    EXPECT_EQ(fCore.FocusedKey(), "{3}");
    EXPECT_TRUE(fCore.Nodes().Find("{3}")->Selected);
}

TEST_F(WTListKit, EscapeStopsTheReadEveryHundredRows) {
    MakeKit();
    std::vector<std::string> keys;
    for (int i = 0; i < 250; ++i) keys.push_back("{" + std::to_string(i) + "}");
    std::vector<TRow> rows;
    for (const std::string& key : keys) rows.push_back({key.c_str(), "x", "2026"});
    int asked = 0;
    fKit->EscapePressed = [&] { return ++asked == 2; };
    Read(rows);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(fKit->RecordCount(), 200) << "the rows read so far stay";
    fKit->EscapePressed = [] { return false; };
    Read(rows);
    EXPECT_EQ(fKit->RecordCount(), 250);
}

} // namespace
} // namespace hl::test::wtlist
