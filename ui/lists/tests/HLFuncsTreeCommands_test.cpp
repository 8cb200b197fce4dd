// The configuration commands 200 to 216 and the visibility commands 300 to 307 of the list core, the menus built
// from the commands table and the keys.
#include "ui/lists/HLFuncsTreeList.h"

#include "ui/lists/tests/HLFuncsTreeListTestSupport.h"

#include "core/HLFuncsIni.h"
#include "core/qdFuncsIni.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

namespace hl::test::lists {

namespace {

// Fixture around one list kept over an in-memory settings store. The signals and the print handler
// append to fAfter and fEvents, so a test runs a command and compares the whole vectors, which
// also catches an event too many.
class TreeCommands : public ::testing::Test {
protected:
    // TogglesAndEvents calls this again for each of its cases, so it has to empty the store and
    // both recorders and replace the list; otherwise results of the case before would count for
    // the next one.
    void SetUp() override {
        fStore.Clear();
        fAfter.clear();
        fEvents.clear();
        fList = MakeList(fStore);
        // The captions are not among what these flags switch on: MainCaptions is still false after
        // Initialize with an empty store. That is why the captions toggle is expected to give true
        // and the other toolbar toggles false.
        fList->Toolbars = {true, true, true, true, true};
        fList->HelpPage = "list.htm";
        fList->Options.Include(hlopShowButtonHelp);
        fList->Options.Include(hlopShowFilterVisibility);
        fList->Subscriptions += fList->ConfigCommandDone.Connect(
            [this](int command, const std::string&, const std::string&) { fAfter.push_back(command); });
        fList->Subscriptions += fList->DropDownRequested.Connect(
            [this](int command) { fEvents.push_back("dropdown " + std::to_string(command)); });
        fList->Subscriptions += fList->LegendRequested.Connect([this] { fEvents.push_back("legend"); });
        fList->Subscriptions += fList->OpenInWindowRequested.Connect([this] { fEvents.push_back("window"); });
        fList->Subscriptions +=
            fList->HelpRequested.Connect([this](const std::string& page) { fEvents.push_back("help " + page); });
        // Records the configuration that is active while printing, not the one asked for, so a
        // test can see which view the list was in at that moment.
        fList->Def.OnPrint = [this](const std::string&, bool) {
            fEvents.push_back("print " + std::to_string(fList->ActiveConfigId()));
            return true;
        };
        // Comes last because stored settings replace what was set before: a list with all five
        // flags true still ends with FilterVisible false when the store says so.
        fList->Initialize();
    }
    // The settings section of the list, named by its GUID. The key "Col0" in it serves the tests
    // as the sign that settings were written.
    std::string Base() const { return std::string("TreeOptions_") + kGuid; }

    DialogsScope fDialogs;
    // Declared before fList so that it is destroyed after it; members go in reverse order and the
    // list is made over this store.
    TqdMemIniFile fStore;
    std::unique_ptr<TTestList> fList;
    std::vector<int> fAfter;
    std::vector<std::string> fEvents;
};

} // namespace

// The commands that flip a toolbar or field, and the events of the others; each ends with the after event and the
// stored settings.
TEST_F(TreeCommands, TogglesAndEvents) {
    // A null Changed or Event means that this side is not checked for the row. The data "x" is no
    // column number: the command hides nothing, all 4 columns stay visible, and it still has to
    // end with the after event and stored settings.
    const struct {
        int Command;
        const char* Data;
        std::function<bool(const TqdHLListCore&)> Changed;
        const char* Event;
    } cases[] = {
        {hlcmdViews, "", nullptr, "dropdown 200"},
        {hlcmdVisibility, "", nullptr, "dropdown 300"},
        {hlcmdShowLegend, "", nullptr, "legend"},
        {hlcmdOpenInWindow, "", nullptr, "window"},
        {hlcmdHelp, "", nullptr, "help list.htm"},
        {hlcmdPrintView, "-1", nullptr, "print 0"},
        {hlcmdToggleCaptions, "", [](const TqdHLListCore& l) { return l.Toolbars.MainCaptions; }, nullptr},
        {hlcmdToggleFilterToolbar, "", [](const TqdHLListCore& l) { return !l.Toolbars.FilterVisible; }, nullptr},
        {hlcmdToggleQuickEntry, "", [](const TqdHLListCore& l) { return !l.Toolbars.QuickEntryVisible; }, nullptr},
        {hlcmdToggleViewsToolbar, "", [](const TqdHLListCore& l) { return !l.Toolbars.ViewsVisible; }, nullptr},
        {hlcmdToggleSearchField, "", [](const TqdHLListCore& l) { return !l.Toolbars.SearchFieldVisible; }, nullptr},
        {hlcmdToggleColumn, "2", [](const TqdHLListCore& l) { return !l.Columns()[2].Visible; }, nullptr},
        {hlcmdToggleColumn, "x", [](const TqdHLListCore& l) { return HLVisibleColumnsCount(l.Columns()) == 4; },
         nullptr},
    };
    for (const auto& c : cases) {
        // A fresh store for each row, so that "Col0" can only come from the command under test,
        // and a fresh list, so that toggles do not add up.
        SetUp();
        fList->ExecuteCommand(c.Command, c.Data);
        SCOPED_TRACE(c.Command);
        EXPECT_EQ(fAfter, std::vector<int>{c.Command});
        if (c.Changed) {
            EXPECT_TRUE(c.Changed(*fList));
        }
        if (c.Event) {
            EXPECT_EQ(fEvents, std::vector<std::string>{c.Event});
        }
        EXPECT_TRUE(fStore.ValueExists(Base(), "Col0")) << "settings written";
    }
    // The toggles survive a restart.
    SetUp();
    fList->ExecuteCommand(hlcmdToggleFilterToolbar);
    fList->ExecuteCommand(hlcmdToggleCaptions);
    // The first list is still alive here, so the second one sees only what the commands themselves
    // wrote, not something saved on closing.
    auto again = MakeList(fStore);
    again->Toolbars = {true, true, true, true, true};
    again->Initialize();
    EXPECT_FALSE(again->Toolbars.FilterVisible);
    EXPECT_TRUE(again->Toolbars.MainCaptions);
    EXPECT_TRUE(again->Toolbars.FilterCaptions) << "the filter toolbar follows the main toolbar";
}

// A handler that cancels stops the command before anything happens.
TEST_F(TreeCommands, CancelledCommand) {
    // The flag is passed by reference and read after the handlers have run; both texts come by
    // reference too.
    fList->Subscriptions +=
        fList->ConfigCommandStarting.Connect([](int, std::string&, std::string&, bool& canceled) { canceled = true; });
    fList->ExecuteCommand(hlcmdToggleCaptions);
    EXPECT_FALSE(fList->Toolbars.MainCaptions);
    EXPECT_TRUE(fAfter.empty());
    // Also shows that Initialize alone does not write "Col0", which the check for written settings
    // in TogglesAndEvents relies on.
    EXPECT_FALSE(fStore.ValueExists(Base(), "Col0"));
}

// Saving, switching, printing, deleting and resetting views.
TEST_F(TreeCommands, ViewCommands) {
    std::string preset;
    // Stands in for the input of the name: it keeps the proposed name for the check below and
    // returns the name to save under.
    fList->Services.InputViewName = [&](const std::string& p) -> std::optional<std::string> {
        preset = p;
        return std::string("Nach Ort [alle]");
    };
    // Makes the view to be saved differ from configuration 0, so that the visibility of column 0
    // later tells which of the two is loaded.
    fList->SetColumnVisible(0, false);
    fList->ExecuteCommand(hlcmdSaveViewAs);
    EXPECT_EQ(preset, "Neue Ansicht");
    EXPECT_EQ(fDialogs.Dialogs->Captions, std::vector<std::string>{"Programmhinweis"});
    ASSERT_EQ(fList->GetConfigCount(), 1);
    EXPECT_EQ(fList->ActiveConfigId(), 1);
    // One button for one saved view: configuration 0 gets none. The caption leaves out the part of
    // the name in square brackets.
    const THLMenuItems bar = fList->BuildViewsToolbar();
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].Caption, "Nach Ort");
    EXPECT_TRUE(bar[0].Checked);

    fList->SetColumnVisible(0, true);
    fList->Close();
    fList->ExecuteCommand(hlcmdSwitchView, "0");
    EXPECT_EQ(fList->ActiveConfigId(), 0);
    // Unlike "-1", which prints the list as it stands, a view number switches to that view and
    // needs a read before printing. The read fails here, so OnPrint is not called, yet the list
    // must still return to configuration 0. PrintSavedView covers the case with rows.
    fList->ExecuteCommand(hlcmdPrintView, "1");
    EXPECT_TRUE(fEvents.empty()) << "a list that cannot read prints nothing";
    EXPECT_EQ(fList->ActiveConfigId(), 0) << "back in configuration 0 after printing a view";
    EXPECT_TRUE(fList->Columns()[0].Visible);

    // Yes is the answer the test dialogs give to a question, so the same delete command is run
    // once refused and once confirmed.
    fDialogs.Dialogs->Yes = false;
    fList->ExecuteCommand(hlcmdDeleteView, "1", "Nach Ort [alle]");
    EXPECT_EQ(fList->GetConfigCount(), 1) << "answered No";
    fDialogs.Dialogs->Yes = true;
    fList->ExecuteCommand(hlcmdDeleteView, "1", "Nach Ort [alle]");
    EXPECT_EQ(fList->GetConfigCount(), 0);

    // Gives the reset something to undo; without a hidden column the check below would hold even
    // if the command did nothing.
    fList->SetColumnVisible(1, false);
    fList->Close();
    fList->ExecuteCommand(hlcmdResetSettings);
    EXPECT_TRUE(fList->Columns()[1].Visible) << "the declared columns again";
}

// The views menu lists the saved views as radio items and under "Löschen"; with a visible views toolbar only
// under "Löschen".
TEST_F(TreeCommands, ViewsMenu) {
    fList->SaveView("Erste");
    fList->SaveView("Zweite");
    fList->ReInitialize(0);
    // Searches the top level only and returns a pointer into the menu passed in. Assigning a new
    // menu makes earlier results invalid, so every item is looked up again after that. The cast
    // gives both returns the same type, which the lambda needs.
    auto caption = [](const THLMenuItems& items, const std::string& text) {
        for (const THLMenuItem& i : items)
            if (i.Caption == text) return &i;
        return static_cast<const THLMenuItem*>(nullptr);
    };
    THLMenuItems menu = fList->BuildViewsMenu();
    EXPECT_EQ(menu.front().Caption, "In eigenem Fenster öffnen");
    const THLMenuItem* remove = caption(menu, "Löschen");
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->Enabled);
    ASSERT_EQ(remove->Items.size(), 2u);
    EXPECT_EQ(remove->Items[1].Caption, "2. Zweite");
    EXPECT_EQ(remove->Items[1].Command, hlcmdDeleteView);
    EXPECT_EQ(caption(menu, "1. Erste"), nullptr) << "the views toolbar shows them";
    fList->Toolbars.ViewsVisible = false;
    menu = fList->BuildViewsMenu();
    const THLMenuItem* first = caption(menu, "1. Erste");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Group, 1);
    // String1 holds the view's number as text, the form in which the switch, print and delete
    // commands take their data.
    EXPECT_EQ(first->String1, "1");
    const THLMenuItem* toolbar = caption(menu, "Knopfleiste");
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->Items.front().Caption, "Alle Knöpfe einblenden");
}

// Visibility commands set the mode, read and fire the event; the button shows 232 only for all.
TEST_F(TreeCommands, VisibilityCommands) {
    int changed = 0;
    fList->Subscriptions += fList->VisibilityChanged.Connect([&] { ++changed; });
    const struct {
        int Command;
        TqdHLVisibilityMode Mode;
        int Image;
    } cases[] = {
        {hlcmdVisibilityOwn, hlvmOwn, 233},
        {hlcmdVisibilityAll, hlvmAll, 232},
        {hlcmdVisibilityWorkgroup, hlvmAll, 232}, // workgroups are not active
        {hlcmdVisibilityInChargeOfProject, hlvmInChargeOfProject, 233},
        {hlcmdVisibilityInChargeOfWorkgroup, hlvmInChargeOfWorkgroup, 233},
        {hlcmdVisibilityInChargeOfEmployee, hlvmInChargeOfEmployee, 233},
    };
    int n = 0;
    for (const auto& c : cases) {
        fList->ExecuteCommand(c.Command);
        EXPECT_EQ(fList->Visibilitymode(), c.Mode) << c.Command;
        EXPECT_EQ(fList->Display().VisibilityImage, c.Image);
        // The event comes once per command, even if the mode stays the same: the third row asks
        // for the workgroup, the mode remains hlvmAll from the second row, and the count still
        // goes from 2 to 3.
        EXPECT_EQ(changed, ++n);
    }
    auto again = MakeList(fStore);
    // This list does not go through SetUp, so the option is included by hand before Initialize
    // reads the stored mode.
    again->Options.Include(hlopShowFilterVisibility);
    again->Initialize();
    EXPECT_EQ(again->Visibilitymode(), hlvmInChargeOfEmployee) << "stored";
}

// Command 213 writes the captions of the columns whose titles are missing into the program settings file; a title
// changed there names the column of every list of the class from then on.
TEST_F(TreeCommands, ColumnTitlesInTheSettingsFile) {
    TempDir dir("hllists");
    const std::string file = (std::filesystem::path(dir.Path()) / "Horalog.ini").string();
    // The settings file name is shared by the whole program and is put back at the end of the
    // test. Use EXPECT checks in between: a failing ASSERT would return early and leave later
    // tests with the temporary file.
    const std::string before = HLIniFileName();
    SetHLIniFileName(file);
    fList->ClassName = "TqdHLTreeClients";
    // Written before the command runs, so column 1 already has a title and column 0 has none. The
    // section is named by the class, the key by the column's index.
    IniWriteVariant(file, "Columnheaders_TqdHLTreeClients", "Col_1", Variant("Kd.-Nr."));
    fList->ExecuteCommand(hlcmdWriteColumnTitles);
    EXPECT_EQ(IniReadVariant(file, "Columnheaders_TqdHLTreeClients", "Col_0", Variant("")).AsString(), "Kunde");
    EXPECT_EQ(IniReadVariant(file, "Columnheaders_TqdHLTreeClients", "Col_1", Variant("")).AsString(), "Kd.-Nr.")
        << "a title already there stays";
    EXPECT_EQ(fDialogs.Dialogs->Captions, std::vector<std::string>{"Spaltenüberschriften in Inidatei schreiben"});
    IniWriteVariant(file, "Columnheaders_TqdHLTreeClients", "Col_0", Variant("Mandant"));
    // The changed title is taken up when the list is initialized again. "Mandant" in place of the
    // declared "Kunde" shows that the file wins over the declaration.
    fList->ReInitialize(0);
    EXPECT_EQ(fList->Columns()[0].Caption, "Mandant");
    EXPECT_EQ(fList->Columns()[1].Caption, "Kd.-Nr.");
    SetHLIniFileName(before);
}

// Delete, F5 and Insert without modifiers; Enter edits unless disabled or read-only.
TEST_F(TreeCommands, Keys) {
    std::vector<std::string> actions;
    // The comma operator lets a one-line handler record its name and still return true.
    fList->Def.OnActionDelete = [&](const std::string&) { return actions.push_back("delete"), true; };
    fList->Def.OnActionNew = [&](const std::string&) { return actions.push_back("new"), true; };
    fList->Def.OnActionEdit = [&](const std::string&) { return actions.push_back("edit"), true; };
    // Building the SQL is the trace a read leaves here; the empty statement is enough, as no rows
    // are needed.
    fList->Def.OnBuildSQL = [&](const TqdHLListCore&) {
        actions.push_back("read");
        return THLListSQL{};
    };
    // The three flags are modifier keys. Of the nine key presses below only four act: Delete,
    // Insert, Enter and F5 without a modifier and before the options and ReadOnly are set.
    fList->HandleKey(hlkDelete, true, false, false);
    fList->HandleKey(hlkDelete, false, false, false);
    fList->HandleKey(hlkInsert, false, false, false);
    fList->HandleKey(hlkEnter, false, true, false);
    fList->HandleKey(hlkEnter, false, false, false);
    fList->HandleKey(hlkF5, false, false, false);
    fList->Options.Include(hlopDisableRefreshWithF5);
    fList->Options.Include(hlopActionDisabledDelete);
    fList->HandleKey(hlkF5, false, false, false);
    fList->HandleKey(hlkDelete, false, false, false);
    fList->ReadOnly = true;
    fList->HandleKey(hlkEnter, false, false, false);
    EXPECT_EQ(actions, (std::vector<std::string>{"delete", "new", "edit", "read"}));
}

// The keys of the commands table as the German interface names them.
TEST(ShortcutText, GermanKeyNames) {
    // Each part between plus signs is translated on its own, and parts without a German name stay,
    // such as T and F2. In "Ctrl++" the last plus is the key itself and must not be taken for a
    // separator.
    const struct {
        const char* Keys;
        const char* Text;
    } cases[] = {{"Ctrl+T", "Strg+T"},
                 {"Del", "Entf"},
                 {"Ins", "Einfg"},
                 {"Ctrl+Shift+Del", "Strg+Umschalt+Entf"},
                 {"Ctrl+Return", "Strg+Eingabe"},
                 {"Space", "Leertaste"},
                 {"Ctrl++", "Strg++"},
                 {"F2", "F2"}};
    for (const auto& c : cases) EXPECT_EQ(HLShortcutText(c.Keys), c.Text) << c.Keys;
}

// The toolbar and the context menu come from the commands table with its rules.
TEST_F(TreeCommands, CommandsTable) {
    bool selected = false;
    THLListCommand edit;
    edit.Id = 2;
    edit.Text = "Bearbeiten";
    edit.Shortcut = "Return";
    edit.Places = hlcpMainToolbar | hlcpContextMenu;
    // Asked anew at each execution: selected changes below without another ReInitialize, and the
    // second ExecuteCommand(2) runs.
    edit.Enabled = [&](const TqdHLListCore&) { return selected; };
    int runs = 0;
    edit.Run = [&](TqdHLListCore&, const THLListCommand&, const std::string&) { ++runs; };
    // A full copy, so it shares Places, Enabled and Run with edit; apart from the number only
    // Visible differs, and that alone must keep it out of the menu.
    THLListCommand hidden = edit;
    hidden.Id = 3;
    hidden.Visible = [](const TqdHLListCore&) { return false; };
    fList->Commands = {edit, HLCommandSeparator(hlcpContextMenu), HLCommandSeparator(hlcpContextMenu), hidden};
    fList->ReInitialize(0);
    fList->ExecuteCommand(2);
    EXPECT_EQ(runs, 0) << "disabled";
    selected = true;
    fList->ExecuteCommand(2);
    EXPECT_EQ(runs, 1);
    const THLMenuItems menu = fList->BuildContextMenu();
    ASSERT_EQ(menu.size(), 2u) << "doubled separators and hidden items stripped";
    EXPECT_EQ(menu[0].Caption, "Bearbeiten");
    EXPECT_EQ(menu[0].Shortcut, "Return");
    // The table set above holds only the test's own commands; AllCommands puts them between the
    // built-in ones, from hlcmdViews to hlcmdHelp.
    const THLListCommands all = fList->AllCommands();
    EXPECT_EQ(all.front().Id, hlcmdViews);
    EXPECT_EQ(all.back().Id, hlcmdHelp);
    EXPECT_TRUE(fList->CommandVisible(all.back())) << "help shown with a help page";
    // FindCommand finds hidden commands as well; whether one is shown is a separate question.
    EXPECT_FALSE(fList->CommandVisible(*fList->FindCommand(3)));
}

// A command without work of its own: a drop-down button drops its menu down, a button does nothing; the handler's
// work, given with its rules, runs for its commands with their number and the item's text.
TEST_F(TreeCommands, CommandsRunTheirWork) {
    std::vector<std::string> handled;
    THLCommandRules rules;
    // HLListCommand gives this work to each command built with these rules; those built with {}
    // have none.
    rules.Run = [&](TqdHLListCore&, const THLListCommand& command, const std::string& data) {
        handled.push_back(std::to_string(command.Id) + " " + data);
    };
    THLListCommand menu = HLListCommand({}, 1, "Gruppierung", "", 65, hlcpFilterToolbar);
    menu.Style = hlcsDropDown;
    THLListCommand handledMenu = HLListCommand(rules, 4, "Drucken", "", 3, hlcpMainToolbar);
    handledMenu.Style = hlcsDropDown;
    fList->Commands = {menu, HLListCommand({}, 2, "Zu", "", 66, hlcpMainToolbar),
                       HLListCommand(rules, 3, "Neu", "", 0, hlcpMainToolbar), handledMenu};
    fList->ReInitialize(0);
    // Commands 1 and 4 are both drop-downs, but 4 has work of its own, which takes the place of
    // the drop-down event.
    const struct {
        int Command;
        std::vector<std::string> Events, Handled;
    } cases[] = {
        {1, {"dropdown 1"}, {}},
        {2, {}, {}},
        {3, {}, {"3 x"}},
        {4, {}, {"4 x"}},
    };
    for (const auto& c : cases) {
        // Only the recorders are cleared between rows; calling SetUp here would replace the list
        // and lose its commands table.
        fEvents.clear();
        handled.clear();
        fList->ExecuteCommand(c.Command, "x");
        EXPECT_EQ(fEvents, c.Events) << c.Command;
        EXPECT_EQ(handled, c.Handled) << c.Command;
    }
}

} // namespace hl::test::lists
