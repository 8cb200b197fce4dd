// labels: sqlite
// The toolbar, drop-down menus and context menu of the time-entry list of a user logged in to the program on SQLite:
// which menu the column under the mouse gets, which items the main menu holds for a row, the filter submenus of
// hidden buttons, the recent locations, the comment menu's clipboard item and the toolbar's buttons in their order.
#include "screens/timestamps/HLTimestampsCells.h"
#include "screens/timestamps/tests/HLTimestampsCommandsTestSupport.h"

#include <gtest/gtest.h>

namespace hl::test::timestamps {

namespace {

const THLMenuItem* Find(const THLMenuItems& items, const std::string& caption) {
    for (const THLMenuItem& i : items) {
        if (i.Caption == caption) return &i;
        if (const THLMenuItem* sub = Find(i.Items, caption)) return sub;
    }
    return nullptr;
}

std::vector<std::string> Captions(const THLMenuItems& items) {
    std::vector<std::string> captions;
    for (const THLMenuItem& i : items)
        if (i.Visible) captions.push_back(i.Caption);
    return captions;
}

} // namespace

class TimestampsMenus : public TProgramCommandsList {
protected:
    void SetUp() override {
        TProgramCommandsList::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Core.Store = &Store;
        GrantAnna({hlrights::ChangeAccountState});
        Entry = Add({.N = 1, .Comment = "Alt"});
        Select({Entry});
    }
    THLMenuItems Menu(int column) {
        THLMenuItems items = Menus.BuildPopupmenu(column);
        HLPopupmenuStripDuplicateSeperators(items);
        return items;
    }
    TqdMemIniFile Store;
    THLTreeNode* Entry = nullptr;
};

TEST_P(TimestampsMenus, TheColumnChoosesTheMenu) {
    EXPECT_EQ(Menu(tscComment).front().Caption, "Kommentar ersetzen");
    EXPECT_EQ(Menu(tscLocation).front().Caption, "Ort ändern");
    EXPECT_EQ(Menu(tscState).size(), 3U);
    // An archived entry: the comment cell opens the main menu.
    Rec(Entry).bookingarchive_nr = Nr(90);
    const THLMenuItems main = Menu(tscComment);
    EXPECT_EQ(Find(main, "Kommentar ersetzen"), nullptr);
    EXPECT_NE(Find(main, "Liste &drucken"), nullptr);
}

TEST_P(TimestampsMenus, ClosedProjectKeepsTheStateItems) {
    Rec(Entry).projectstate = 3;
    const THLMenuItems state = Menu(tscState);
    ASSERT_EQ(state.size(), 3U);
    EXPECT_EQ(state[1].Caption, "&Verrechnen");
    EXPECT_TRUE(state[1].Checked);
    EXPECT_TRUE(state[1].Default);
    const THLMenuItems main = Menu(tscDate);
    EXPECT_EQ(Find(main, "&Nachtrag"), nullptr);
    EXPECT_EQ(Find(main, "&Löschen"), nullptr);
    Rec(Entry).projectstate = 0;
    EXPECT_NE(Find(Menu(tscDate), "&Löschen"), nullptr);
}

TEST_P(TimestampsMenus, RecentLocations) {
    std::vector<std::string> stored;
    for (int i = 1; i <= 30; ++i) stored.push_back("Ort " + std::to_string(i));
    stored.push_back(std::string(70, 'x'));
    Store.WriteSectionValuesListUserParam("MRULocations", stored, 100);
    const THLMenuItems items = Menu(tscLocation);
    ASSERT_EQ(items.size(), 23U); // "Ort ändern", a separator and 21 numbered items
    EXPECT_EQ(items[2].Caption, "1. Ort 1");
    EXPECT_EQ(items[2].Command, pmctsSetLocationDirect);
    EXPECT_EQ(items[22].Caption, "21. Ort 21");
    // A chosen location goes to the top.
    Edit.AddRecentLocation("Ort 5");
    EXPECT_EQ(Edit.RecentLocations().front(), "Ort 5");
    EXPECT_EQ(Edit.RecentLocations().size(), 31U);
}

TEST_P(TimestampsMenus, FilterSubmenusOfHiddenButtons) {
    // A visible grouping button: no grouping submenu.
    Core.Toolbars.HasMain = true;
    EXPECT_EQ(Find(Menu(tscDate), "Gruppierung"), nullptr);
    // Without a toolbar every filter submenu but the booking archive, whatever the options.
    Core.Toolbars.HasMain = false;
    List.OptionsExt.Exclude(hltsShowFilterAccountMode);
    List.OptionsExt.Exclude(hltsShowFilterDate);
    const THLMenuItems items = Menu(tscDate);
    for (const char* caption : {"Gruppierung", "&Zeitst.status", "Filter auf Abrechnungsmodus", "Datumsfilter",
                                "Sichtbarkeit", "Filter auf Projekttyp"})
        EXPECT_NE(Find(items, caption), nullptr) << caption;
    EXPECT_EQ(Find(items, "Filter auf Buchungsarchiv"), nullptr);
}

TEST_P(TimestampsMenus, CommentMenuClipboard) {
    const std::string forty(40, 'a');
    const struct {
        std::string Clipboard, Caption;
    } cases[] = {
        {forty, "Aus Zwischenablage: \"" + forty + "\""},
        {forty + "b", "Aus Zwischenablage: \"" + forty + "...\""},
        {"  Zeile\r\nzwei  ", "Aus Zwischenablage: \"Zeile  zwei\""},
        {" \r\n", ""},
    };
    for (const auto& c : cases) {
        Services.Clipboard = c.Clipboard;
        const THLMenuItems items = Menus.CommentMenu();
        const THLMenuItem* clip = nullptr;
        for (const THLMenuItem& i : items)
            if (i.Caption.rfind("Aus Zwischenablage", 0) == 0) clip = &i;
        if (c.Caption.empty()) {
            EXPECT_EQ(clip, nullptr);
            continue;
        }
        ASSERT_NE(clip, nullptr) << c.Clipboard;
        EXPECT_EQ(clip->Caption, c.Caption);
    }
    // The free text opens the input with the current comment; a text from there is set without the question.
    Services.Text = "Neu";
    Services.Clipboard.clear();
    const THLMenuItems items = Menus.CommentMenu();
    EXPECT_EQ(items[2].Caption, "Freien Text eingeben");
    EXPECT_EQ(Captions(items).size(), 3U);
    EXPECT_FALSE(items[0].Enabled);
    Menus.CommentMenuClick(items[2]);
    EXPECT_EQ(Services.CallsOf("InputMemo"),
              std::vector<std::string>{"Kommentar eingeben|Text|Memo_TqdHLTreeTimestamps_Comment|Alt"});
}

TEST_P(TimestampsMenus, GroupingItems) {
    List.GroupByUser = true;
    List.GroupBy = hlgbtsDate;
    const THLMenuItems items = Menus.GroupingItems();
    EXPECT_EQ(items.back().Caption, "Bearbeiter");
    EXPECT_EQ(items.back().Command, pmctsGroupByUserOff);
    EXPECT_TRUE(Find(items, "Tag")->Checked);
    EXPECT_EQ(Find(items, "Projekt"), nullptr); // without the right to see projects
    List.GroupByUser = false;
    EXPECT_EQ(Menus.GroupingItems().back().Command, pmctsGroupByUserOn);
    List.FilterAccountMode = static_cast<TFilterAccountmodes>(4);
    const THLMenuItems modes = Menus.AccountModeItems();
    EXPECT_EQ(modes.back().Caption, "Nur interne Kalkulation / Verrechnen");
    EXPECT_TRUE(modes.back().Checked);
    EXPECT_EQ(modes.back().String1, "4");
    List.LimitRecordCount = 0;
    EXPECT_TRUE(Menus.RecordLimitItems().front().Checked);
    EXPECT_EQ(Menus.RecordLimitItems().front().String1, "-1");
}

TEST_P(TimestampsMenus, ToolbarFromTheCommandsTable) {
    Core.Toolbars.HasMain = true;
    Core.Toolbars.HasFilter = false;
    Commands.RegisterCommands();
    std::vector<int> buttons;
    for (const THLListCommand& c : Core.AllCommands())
        if (c.Style != hlcsSeparator && (c.Places & (hlcpMainToolbar | hlcpFilterToolbar))) buttons.push_back(c.Id);
    const std::vector<int> expected{
        hlcmdViews, hlcmdVisibility, 47, 51, 90, 89, 45, 49, 88, 79, 53, 54, 96, 78, 94, 95, 63, 4, 3, 1, 2,
        0,          hlcmdHelp};
    EXPECT_EQ(buttons, expected);
    // A drop-down button's menu with its title while the toolbar shows no captions.
    const THLListCommand* grouping = Core.FindCommand(pmctsGroupByOpenPopupmenu);
    ASSERT_TRUE(grouping);
    const THLMenuItems menu = grouping->Menu(Core);
    EXPECT_EQ(menu[0].Caption, "Gruppierung");
    EXPECT_FALSE(menu[0].Enabled);
    EXPECT_TRUE(menu[1].IsSeparator());
    // Every command of the menus runs through the table.
    Core.ExecuteCommand(pmctsGroupByWeek);
    EXPECT_EQ(List.GroupBy, hlgbtsWeek);
    Core.ExecuteCommand(pmctsFilterSetRecordLimit, "50");
    EXPECT_EQ(List.LimitRecordCount, 50);
    // The base's keys reach the standard actions.
    std::vector<std::string> edited;
    Commands.ClassName = "TqdHLTreeTimestampsExt";
    Commands.Events.OnActionEditClicked = [&](std::string& guid, bool&) { edited.push_back(guid); };
    EXPECT_FALSE(Core.HandleKey(hlkEnter, false, false, false));
    EXPECT_EQ(edited, std::vector<std::string>{Nr(1)});
    // The round button shows its state.
    const THLListCommand* round = Core.FindCommand(pmctsRoundModeToggle);
    ASSERT_TRUE(round && round->Checked);
    EXPECT_FALSE(round->Checked(Core));
    Core.ExecuteCommand(pmctsRoundModeToggle);
    EXPECT_TRUE(round->Checked(Core));
}

TEST_P(TimestampsMenus, ColumnChooser) {
    EXPECT_FALSE(Menus.ColumnOffered(tscPriceExtern));
    EXPECT_FALSE(Menus.ColumnOffered(tscActions));
    EXPECT_TRUE(Menus.ColumnOffered(tscComment));
    GrantAnna({hlrights::PricesVisible});
    EXPECT_TRUE(Menus.ColumnOffered(tscPriceExtern));
    List.OptionsExt.Include(hltsCanStartStopProject);
    GrantAnna({hlrights::StartTodos});
    EXPECT_TRUE(Menus.ColumnOffered(tscActions));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TimestampsMenus, ::testing::Values(hldbSQLite), ProgramKindName);

} // namespace hl::test::timestamps
