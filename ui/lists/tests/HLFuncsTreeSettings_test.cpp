// The stored view settings of a list: the "Col" keys, the older keys and their conversion, the availability of
// columns, an empty store, the expansion state, the toolbar buttons and the saved views.
#include "ui/lists/HLFuncsTreeSettings.h"

#include "ui/lists/tests/HLFuncsTreeListTestSupport.h"

#include <utility>

#include <gtest/gtest.h>

namespace hl::test::lists {

namespace {

const std::string kSection = std::string("TreeOptions_") + kGuid;

struct ColCase {
    const char* Value;
    int Dpi;
    bool Visible;
    int Width;
    std::vector<int> Order; // column indexes left to right
};

} // namespace

// A "Col" value hides, widens (scaled above 120 dpi only) and moves a draggable column.
TEST(TreeSettings, ColumnKeys) {
    const ColCase cases[] = {
        {"0;120", 96, false, 120, {0, 1, 2, 3}},  {"0;120", 120, false, 120, {0, 1, 2, 3}},
        {"0;120", 144, false, 180, {0, 1, 2, 3}}, {"1;80;0", 96, true, 80, {2, 0, 1, 3}},
        {" 1 ; 90 ", 96, true, 90, {0, 1, 2, 3}}, {"x;y", 96, true, 120, {0, 1, 2, 3}}, // not numbers: the defaults
    };
    for (const ColCase& c : cases) {
        TqdMemIniFile store;
        store.WriteString(kSection, "Col2", c.Value);
        THLTreeColumns columns;
        TqdHLListCore dummy;
        DeclareFourColumns(dummy, columns);
        THLHeaderState header;
        HLReadHeaderState(store, kSection, columns, header, {}, true, c.Dpi);
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(columns[2].Visible, c.Visible);
        EXPECT_EQ(columns[2].Width, c.Width);
        EXPECT_EQ(HLColumnsInHeaderOrder(columns), c.Order);
    }
}

// "Col3=0;120" hides column 3 of a list, and a "Col" position does not move a column that cannot be dragged.
TEST(TreeSettings, ListReadsColumns) {
    TqdMemIniFile store;
    store.WriteString(kSection, "Col3", "0;120;0");
    store.WriteString(kSection, "Col1", "1;60;3");
    auto list = MakeList(store);
    list->Initialize();
    EXPECT_FALSE(list->Columns()[3].Visible);
    EXPECT_EQ(list->Columns()[3].Width, 120);
    EXPECT_EQ(HLColumnsInHeaderOrder(list->Columns()), (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(HLVisibleColumnsCount(list->Columns()), 3);
}

// The list's default sort direction holds until the stored settings give one.
TEST(TreeSettings, DefaultSortDirectionUntilStored) {
    for (const auto& [stored, expected] : {std::pair{"", 1}, std::pair{"0", 0}, std::pair{"1", 1}}) {
        SCOPED_TRACE(stored);
        TqdMemIniFile store;
        if (*stored) store.WriteString(kSection, "SortDirection", stored);
        auto list = MakeList(store);
        list->SortDirectionDefault = 1;
        list->Initialize();
        EXPECT_EQ(list->Header().SortDirection, expected);
    }
}

// A column the availability refuses stays hidden whatever its key says; the column menu offers it disabled.
TEST(TreeSettings, AvailableColumns) {
    TqdMemIniFile store;
    store.WriteString(kSection, "Col1", "1;60");
    store.WriteString(kSection, "ColVisible2", "1");
    auto list = MakeList(store);
    list->SetAvailableColumns({{0, true}, {1, false}, {2, false}, {3, true}});
    list->Initialize();
    EXPECT_TRUE(list->Columns()[0].Visible);
    EXPECT_FALSE(list->Columns()[1].Visible);
    EXPECT_FALSE(list->Columns()[2].Visible);
    list->SetColumnVisible(1, true);
    EXPECT_FALSE(list->Columns()[1].Visible);
    const THLMenuItems menu = list->BuildViewsMenu();
    ASSERT_EQ(menu[0].Items.size(), 4u);
    EXPECT_FALSE(menu[0].Items[1].Enabled);
    EXPECT_TRUE(menu[0].Items[3].Enabled);
}

// The older keys are read where "Col" is missing; the first write converts every list section of the user.
TEST(TreeSettings, LegacyKeysReadAndConverted) {
    TqdMemIniFile store;
    for (const std::string& section : {kSection, std::string("TreeOptions_{other}")}) {
        for (int i = 0; i < 4; ++i) {
            store.WriteString(section, "ColWidth" + std::to_string(i), std::to_string(50 + i));
            store.WriteString(section, "ColVisible" + std::to_string(i), i == 1 ? "0" : "1");
            store.WriteString(section, "ColPos" + std::to_string(i), std::to_string(i < 3 ? 2 - i : 3));
        }
    }
    auto list = MakeList(store);
    list->Initialize();
    EXPECT_EQ(list->Columns()[0].Width, 50);
    EXPECT_FALSE(list->Columns()[1].Visible);
    EXPECT_EQ(HLColumnsInHeaderOrder(list->Columns()), (std::vector<int>{2, 1, 0, 3})) << "column 3 is not draggable";
    list->Close();
    EXPECT_FALSE(store.ValueExists(kSection, "ColWidth0"));
    EXPECT_FALSE(store.ValueExists("TreeOptions_{other}", "ColWidth0"));
    EXPECT_EQ(store.ReadString("TreeOptions_{other}", "Col1", ""), "0;51;1");
    EXPECT_EQ(store.ReadString(kSection, "Col1", ""), "0;51;1");
    EXPECT_EQ(store.ReadString(kSection, "Col3", ""), "1;53") << "no position for a column that cannot be dragged";
}

// Without any user parameters the list keeps its declared columns and writes nothing; without a tree GUID too.
TEST(TreeSettings, EmptyStoreOrNoGuid) {
    TqdMemIniFile store;
    TTestList list;
    list.SetTreeGUID(kGuid);
    list.Store = &store;
    list.Def.OnDeclareColumns = DeclareFourColumns;
    list.Initialize();
    EXPECT_EQ(HLVisibleColumnsCount(list.Columns()), 4);
    EXPECT_FALSE(list.WriteUserparams("", 0));
    list.Close();
    EXPECT_TRUE(store.Text().empty());

    store.WriteString("Config", "x", "1");
    list.SetTreeGUID("");
    EXPECT_FALSE(list.ReadUserparams(0));
    EXPECT_FALSE(list.WriteUserparams("", 0));
    list.SetTreeGUID(" ");
    EXPECT_EQ(list.TreeGUID().size(), 38u) << "a fresh GUID";
}

// Expansion keys as hex text, and texts that are no hex.
TEST(TreeSettings, ExpandState) {
    const std::vector<std::string> keys = {"{A}", "Gruppe 2"};
    const std::string hex = HLEncodeExpandState(keys);
    EXPECT_EQ(hex.substr(0, 10), "7B417D0D0A");
    std::vector<std::string> back;
    ASSERT_TRUE(HLDecodeExpandState(hex, back));
    EXPECT_EQ(back, keys);
    ASSERT_TRUE(HLDecodeExpandState(hex + "0D0A", back)) << "a text ending with a line break";
    EXPECT_EQ(back, keys);
    for (const char* bad : {"7G", "123", "zz"}) {
        EXPECT_FALSE(HLDecodeExpandState(bad, back)) << bad;
        EXPECT_TRUE(back.empty());
    }
}

// Grouped nodes: an empty expansion leaves the stored state; the expanded groups are written hex-encoded.
TEST(TreeSettings, ExpandStateWrittenOnlyWhenSomethingIsExpanded) {
    TqdMemIniFile store;
    auto list = MakeList(store);
    list->Initialize();
    const THLTreeNode* group = list->InsertNode(list->Nodes().Root(), {"Gruppe"});
    list->InsertNode(*group, {"a"}, "{1}");
    store.WriteString(kSection, "ExpandState", "41");
    list->Close();
    EXPECT_EQ(store.ReadString(kSection, "ExpandState", ""), "41");
    list->SetNodeExpanded(*group, true);
    list->Close();
    EXPECT_EQ(store.ReadString(kSection, "ExpandState", ""), HLEncodeExpandState({"Gruppe"}));
}

// Collapsing by hand keeps the stored expansion; FullCollapse clears it; FullExpand stores every group.
TEST(TreeSettings, FullExpandAndCollapse) {
    TqdMemIniFile store;
    auto list = MakeList(store);
    list->Initialize();
    const THLTreeNode* group = list->InsertNode(list->Nodes().Root(), {"Gruppe"});
    list->InsertNode(*group, {"a"}, "{1}");
    list->FullExpand();
    EXPECT_EQ(store.ReadString(kSection, "ExpandState", ""), HLEncodeExpandState({"Gruppe"}));
    list->SetNodeExpanded(*group, false);
    list->Close();
    EXPECT_EQ(store.ReadString(kSection, "ExpandState", ""), HLEncodeExpandState({"Gruppe"}));
    list->RestoreExpansionState();
    EXPECT_TRUE(group->Expanded);
    list->FullCollapse();
    EXPECT_FALSE(group->Expanded);
    EXPECT_TRUE(store.ValueExists(kSection, "ExpandState"));
    EXPECT_EQ(store.ReadString(kSection, "ExpandState", "x"), "");
}

// A list without blinking icons is polled every second and never asked; with them every half second while some
// blink.
TEST(TreeSettings, BlinkingIconSteps) {
    TqdMemIniFile store;
    auto list = MakeList(store);
    int asked = 0;
    bool blinking = true;
    list->Def.OnHasBlinkingItems = [&] { return ++asked, blinking; };
    EXPECT_EQ(list->CheckItemsStep(), 1000) << "not initialised";
    list->Initialize();
    EXPECT_EQ(list->CheckItemsStep(), 500);
    blinking = false;
    EXPECT_EQ(list->CheckItemsStep(), 1000);
    EXPECT_EQ(asked, 2);
    list->Options.Exclude(hlopCanBlinkIcon);
    EXPECT_EQ(list->CheckItemsStep(), 1000);
    EXPECT_EQ(asked, 2);
}

// The buttons the user hid are kept in "ToolbarButtons" and hidden again at the next start.
TEST(TreeSettings, ToolbarButtonsKept) {
    TqdMemIniFile store;
    {
        auto list = MakeList(store);
        THLListCommand c;
        c.Id = 1;
        c.Text = "Neu";
        list->Commands.push_back(c);
        c.Id = 2;
        c.Text = "Löschen";
        list->Commands.push_back(c);
        list->Initialize();
        list->ExecuteCommand(hlcmdToggleButton, "2");
        EXPECT_FALSE(list->IsToolbarButtonVisible(2));
        list->Close();
    }
    EXPECT_EQ(store.ReadString(std::string("TreeOptions_") + kGuid, "ToolbarButtons", ""), "2");
    auto again = MakeList(store);
    THLListCommand c;
    c.Id = 2;
    again->Commands.push_back(c);
    again->Initialize();
    EXPECT_FALSE(again->IsToolbarButtonVisible(2));
    EXPECT_TRUE(again->IsToolbarButtonVisible(hlcmdViews));
    EXPECT_TRUE(again->IsToolbarButtonVisible(-1)) << "separators";
    EXPECT_FALSE(again->IsToolbarButtonVisible(99)) << "an id without entry";
    again->ExecuteCommand(hlcmdShowAllButtons);
    EXPECT_TRUE(again->IsToolbarButtonVisible(2));
}

// Ten saved views; an eleventh name is refused, a name in other letter case overwrites its view; a view keeps its
// own columns and sorting while the toolbar keys are shared.
TEST(TreeSettings, SavedViews) {
    TqdMemIniFile store;
    auto list = MakeList(store);
    list->Initialize();
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(list->SaveView("Ansicht " + std::to_string(i)), i);
    EXPECT_EQ(list->GetConfigCount(), 10);
    EXPECT_EQ(list->SaveView("Elfte"), -1);
    EXPECT_EQ(list->GetConfigCount(), 10);
    list->SetColumnVisible(1, false);
    list->SetSort(2, list->Header().SortDirection);
    EXPECT_EQ(list->SaveView("ANSICHT 3"), 3);
    EXPECT_EQ(HLTreeViewName(store, kGuid, 3), "ANSICHT 3");
    EXPECT_EQ(list->GetConfigCount(), 10);

    list->SetColumnVisible(1, true);
    list->SetSort(0, list->Header().SortDirection);
    list->Toolbars.MainCaptions = true;
    list->Close();
    list->ReInitialize(0);
    EXPECT_TRUE(list->Columns()[1].Visible) << "the list's own settings";
    list->ExecuteCommand(hlcmdSwitchView, "3", "ANSICHT 3");
    EXPECT_FALSE(list->Columns()[1].Visible);
    EXPECT_EQ(list->Header().SortColumn, 2);
    EXPECT_EQ(list->ActiveConfigId(), 3);
    EXPECT_EQ(list->ActiveConfigName(), "ANSICHT 3");
    EXPECT_TRUE(list->Toolbars.MainCaptions);
    EXPECT_FALSE(store.ValueExists(HLTreeConfigSection(kGuid, 3), "ToolbarShowCaptions"));
}

} // namespace hl::test::lists

namespace hl::test::lists {

namespace {

// The four columns, "Nummer" forbidden to the user, "Kunde" fixed and "Stichworte" left out of the chooser; a click
// on "Feld 1" acts where its menu offers something.
class TDeclaredList : public TTestList {
public:
    class TClicks : public TFunctionDefinition {
    public:
        std::optional<THLMenuItems> CellClickMenu(const TqdHLListCore&, const THLTreeNode& node,
                                                  int column) const override {
            if (column != 3) return std::nullopt;
            THLMenuItem item = HLMenuItem("Öffnen", 7);
            item.Enabled = node.Key == "open";
            return THLMenuItems{item};
        }
    };
    TDeclaredList() {
        SetDefinition(&Clicks);
        Clicks.OnDeclareColumns = [](const TqdHLListCore& core, THLTreeColumns& columns) {
            DeclareFourColumns(core, columns);
            columns[0].Fixed = true;
            columns[1].Forbid();
            columns[2].Listed = false;
            columns[3].ClickActs = true;
        };
    }
    TClicks Clicks;
};

} // namespace

// A column the declaration forbids stays hidden whatever a stored layout, the chooser or a switch asks, and its
// cells stay blank; a fixed column stays shown; the hand shows where an acting column's click menu offers an item.
TEST(TreeSettings, DeclaredColumns) {
    TqdMemIniFile store;
    store.WriteString(kSection, "Col0", "0;60");
    store.WriteString(kSection, "Col1", "1;60");
    TDeclaredList list;
    list.SetTreeGUID(kGuid);
    list.Store = &store;
    list.Services.VisibilityFacts = [](const THLDesktopContext*, THLADConnection*) {
        THLVisibilityFacts f;
        f.User = THLDesktopUser(THLUserContext(), [](const std::string&) { return true; });
        return f;
    };
    list.Initialize();
    EXPECT_TRUE(list.Columns()[0].Visible) << "a fixed column is not hidden by an old layout";
    EXPECT_FALSE(list.Columns()[1].Visible) << "an old layout does not bring a forbidden column back";
    EXPECT_EQ(list.AvailableColumns(), (THLAvailableColumns{{0, true}, {1, false}, {2, true}, {3, true}}));
    list.SetColumnVisible(1, true);
    list.SetColumnVisible(0, false);
    EXPECT_FALSE(list.Columns()[1].Visible);
    EXPECT_TRUE(list.Columns()[0].Visible);
    const THLMenuItems menu = list.BuildViewsMenu();
    std::vector<std::string> offered;
    for (const THLMenuItem& item : menu[0].Items) offered.push_back(item.Caption + (item.Enabled ? "" : " (fest)"));
    EXPECT_EQ(offered, (std::vector<std::string>{"Kunde (fest)", "Feld 1"}));

    const THLTreeNode* open = list.InsertNode(list.Nodes().Root(), {"Meyer", "4711", "Holz", "x"}, "open");
    const THLTreeNode* closed = list.InsertNode(list.Nodes().Root(), {"Kunz", "4712", "Stein", "y"}, "closed");
    EXPECT_EQ(open->Values, (std::vector<std::string>{"Meyer", "", "Holz", "x"}));
    list.ChangeNode(*closed, [](THLTreeNode& n) { n.Values[1] = "4713"; });
    EXPECT_EQ(closed->Value(1), "");
    EXPECT_TRUE(list.CellHandCursor(*open, 3));
    EXPECT_FALSE(list.CellHandCursor(*closed, 3)) << "nothing to do: no hand";
    EXPECT_FALSE(list.CellHandCursor(*open, 2));
}

} // namespace hl::test::lists
