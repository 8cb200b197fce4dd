// labels: sqlite
// The time-entry list commands: what each command changes and whether it reads the list again, the data texts of
// the filter commands, and CheckEnabled and CheckVisible over rights, rows, selection and options, in the list of a
// user logged in to the program on SQLite.
#include "screens/timestamps/tests/HLTimestampsCommandsTestSupport.h"

#include <gtest/gtest.h>

namespace hl::test::timestamps {

// GoogleTest builds a new object for each test, so grouping, filters, Facts and ReadOnly set in
// one test do not reach the next. DateFilters and ExtendedCommandsOnlyWriteParameters count Reads
// without clearing it first, so SetUp must leave it empty.
class TimestampsCommands : public TProgramCommandsList {};

TEST_P(TimestampsCommands, GroupingAndViewCommandsReadAgain) {
    // Each row pairs a command with the grouping it must leave in List.GroupBy; a new grouping
    // command needs its row here.
    const struct {
        int Command;
        TqdHLTreeTimestampsGroupBy GroupBy;
    } cases[] = {{pmctsGroupByNone, hlgbtsNone},
                 {pmctsGroupByComment, hlgbtsComment},
                 {pmctsGroupByProject, hlgbtsProject},
                 {pmctsGroupByParentProject, hlgbtsParentProject},
                 {pmctsGroupByDate, hlgbtsDate},
                 {pmctsGroupByWeek, hlgbtsWeek},
                 {pmctsGroupByMonth, hlgbtsMonth},
                 {pmctsGroupByYear, hlgbtsYear},
                 {pmctsGroupByTodo, hlgbtsTodo},
                 {pmctsGroupByLocation, hlgbtsLocation},
                 {pmctsGroupByActivity, hlgbtsActivity},
                 {pmctsGroupByPricegroup, hlgbtsPricegroup},
                 {pmctsGroupByProjecttype, hlgbtsProjecttype},
                 {pmctsGroupByInvoiceItem, hlgbtsInvoiceitem},
                 {pmctsGroupByProjectItem, hlgbtsProjectitem},
                 {pmctsGroupByClient, hlgbtsClient},
                 {pmctsGroupByTimestampState, hlgbtsTimestampState}};
    for (const auto& c : cases) {
        // Reads refers to the list in Services and grows over the whole test, so it is emptied per
        // case; the size of 1 then belongs to this command alone.
        Reads.clear();
        Commands.ExecutePopupmenuCommand(c.Command);
        EXPECT_EQ(List.GroupBy, c.GroupBy) << c.Command;
        EXPECT_EQ(Reads.size(), 1U) << c.Command;
    }
    // Grouping by user is a flag of its own beside GroupBy, with one command to set it and another
    // to clear it.
    Commands.ExecutePopupmenuCommand(pmctsGroupByUser);
    EXPECT_TRUE(List.GroupByUser);
    Commands.ExecutePopupmenuCommand(pmctsGroupByUserOff);
    EXPECT_FALSE(List.GroupByUser);
    // Run twice because one command serves both directions: the first call gives rtsmTimestamp,
    // the second returns to rtsmNone.
    Commands.ExecutePopupmenuCommand(pmctsRoundModeToggle);
    EXPECT_EQ(List.RoundMode, rtsmTimestamp);
    Commands.ExecutePopupmenuCommand(pmctsRoundModeToggle);
    EXPECT_EQ(List.RoundMode, rtsmNone);
    Commands.ExecutePopupmenuCommand(pmctsShowDateOnlyOn);
    EXPECT_TRUE(List.OptionsExt.Contains(hltsShowDateOnly));
    Commands.ExecutePopupmenuCommand(pmctsMultilineOn);
    EXPECT_TRUE(List.OptionsExt.Contains(hltsMultiline));
    Commands.ExecutePopupmenuCommand(pmctsOptionsShowProjectNumbersToggle);
    EXPECT_TRUE(List.OptionsExt.Contains(hltsOptionShowProjectNumbers));
}

TEST_P(TimestampsCommands, FilterDataTexts) {
    // The data names one key that the command switches in a list separated by semicolons: a key
    // not yet in it is appended, one already in it is taken out, and empty data clears the whole
    // filter.
    const struct {
        int Command;
        std::string Before, Data, After;
    } types[] = {
        {pmctsFilterProjecttype, "", "{B}", "{B}"},
        {pmctsFilterProjecttype, "{A}", "{B}", "{A};{B}"},
        {pmctsFilterProjecttype, "{A};{B}", "{B}", "{A};"}, // the separator in front stays
        {pmctsFilterProjecttype, "{A};{B}", "", ""},
    };
    for (const auto& c : types) {
        // The filter is written directly before each case, so no row depends on the result of the
        // one before.
        List.FilterProjecttype_Nr = c.Before;
        Commands.ExecutePopupmenuCommand(c.Command, c.Data);
        EXPECT_EQ(List.FilterProjecttype_Nr, c.After) << c.Before << " + " << c.Data;
    }
    const std::string archive = Nr(77);
    // A number as data selects the mode and leaves no key, while a key is stored with the mode
    // hlfbaAll. Data that is neither, such as "x", ends like empty data: hlfbaAll and no key.
    const struct {
        std::string Data;
        TFilterBookingArchive Mode;
        std::string Key;
    } archives[] = {{"2", static_cast<TFilterBookingArchive>(2), ""},
                    {archive, hlfbaAll, archive},
                    {"", hlfbaAll, ""},
                    {"x", hlfbaAll, ""}};
    for (const auto& c : archives) {
        // An old key is put in first, so an empty key afterwards proves that the command cleared
        // it. The mode is not preset: the second row starts from the mode 2 that the first one
        // left.
        List.FilterBookingArchive_Nr = Nr(5);
        Commands.ExecutePopupmenuCommand(pmctsFilterBookingArchive, c.Data);
        EXPECT_EQ(List.FilterBookingArchive, c.Mode) << c.Data;
        EXPECT_EQ(List.FilterBookingArchive_Nr, c.Key) << c.Data;
    }
    // Text that is not a number counts as 0 and does not keep the earlier value: after "3" the
    // filter holds 3, and "drei" then sets it to 0.
    for (const auto& [data, value] : {std::pair{"3", 3}, std::pair{"drei", 0}, std::pair{"", 0}}) {
        Commands.ExecutePopupmenuCommand(pmctsFilterAccountmode, data);
        EXPECT_EQ(List.FilterAccountMode, value) << data;
    }
    // The limit takes negative numbers as they are, so -1 stays -1, while "viele" becomes 0.
    for (const auto& [data, value] : {std::pair{"500", 500}, std::pair{"-1", -1}, std::pair{"viele", 0}}) {
        Commands.ExecutePopupmenuCommand(pmctsFilterSetRecordLimit, data);
        EXPECT_EQ(List.LimitRecordCount, value) << data;
    }
}

TEST_P(TimestampsCommands, DateFilters) {
    int changed = 0;
    // Counts the notices of all four commands in this test, whether or not they read or change the
    // range.
    Commands.Events.OnFilterDateChanged = [&] { ++changed; };
    Commands.ExecutePopupmenuCommand(pmctsFilterDateLastYear);
    EXPECT_EQ(List.FilterDate(), hlfdDateLastYear);
    EXPECT_EQ(Reads.size(), 1U);
    // The user-defined choice keeps the range and does not read.
    List.FilterDateFrom = 100;
    // The values 100 and 200 stand for a range already in the list; choosing the user-defined
    // filter must not overwrite it.
    List.FilterDateTill = 200;
    Commands.ExecutePopupmenuCommand(pmctsFilterDateUserdefined);
    EXPECT_EQ(List.FilterDate(), hlfdDateUserdefined);
    EXPECT_EQ(List.FilterDateFrom, 100);
    EXPECT_EQ(Reads.size(), 1U);
    // The dialog reads also when cancelled.
    Services.Cancel = true;
    Commands.ExecutePopupmenuCommand(pmctsFilterDateUserdefinedDialog);
    EXPECT_EQ(Reads.size(), 2U);
    EXPECT_EQ(List.FilterDateFrom, 100);
    Services.Cancel = false;
    // Drops the calls made so far, so the comparison below sees only the dialog that is accepted.
    // Reads is not cleared and keeps counting.
    Services.Calls.clear();
    Services.From = 300;
    Services.Till = 400;
    Commands.ExecutePopupmenuCommand(pmctsFilterDateUserdefinedDialog);
    // The recorded call joins the caption and the labels of the two date fields with a bar.
    EXPECT_EQ(Services.CallsOf("InputDateRange"), std::vector<std::string>{"Datumsbereich eingeben|Von|bis"});
    EXPECT_EQ(List.FilterDateFrom, 300);
    EXPECT_EQ(List.FilterDateTill, 400);
    // One notice for last year, one for the user-defined choice and one for each of the two
    // dialogs, so the cancelled dialog raises the event too.
    EXPECT_EQ(changed, 4);
}

TEST_P(TimestampsCommands, ChartWithoutGroupingInforms) {
    List.GroupBy = hlgbtsNone;
    Commands.ExecutePopupmenuCommand(pmctsShowChartTime);
    // The chart mode is set even though there is no grouping to draw; the message only informs and
    // does not undo the command.
    EXPECT_EQ(List.ChartMode, hlcmShowTimes);
    ASSERT_EQ(Dialogs->Shown.size(), 1U);
    EXPECT_NE(Dialogs->Shown[0].find("Bitte wählen Sie erst eine Gruppierung"), std::string::npos);
    Commands.ExecutePopupmenuCommand(pmctsShowChartOff);
    EXPECT_EQ(List.ChartMode, hlcmNone);
    // Still the one message from before: switching the chart off asks for no grouping.
    EXPECT_EQ(Dialogs->Shown.size(), 1U);
}

TEST_P(TimestampsCommands, ExtendedCommandsOnlyWriteParameters) {
    int after = 0;
    // The after-event is the only trace these commands leave here, so its count shows that each of
    // them ran through to the end.
    Commands.Events.OnAfterExecuteCommand = [&](int, const std::string&) { ++after; };
    for (int c : {pmctsReminderAdd, pmctsOptionsShowRowTotalToggle, pmctsFilterVisibilityOpenPopupmenu, pmctsInvoice,
                  pmctsMoveToOtherUser, pmctsEditProject, pmctsEditTodo, pmctsEditProjectitem, pmctsEditInvoiceitem,
                  pmctsEditClient, pmctsEditUser})
        Commands.ExecutePopupmenuCommand(c);
    EXPECT_TRUE(Reads.empty());
    // One event for each of the 11 commands in the loop above; the count has to follow when the
    // loop changes.
    EXPECT_EQ(after, 11);
    // A cancel before the command: no effect and no after-event.
    Commands.Events.OnBeforeExecuteCommand = [](int, std::string&, bool& canceled) { canceled = true; };
    Commands.ExecutePopupmenuCommand(pmctsGroupByDate);
    EXPECT_NE(List.GroupBy, hlgbtsDate);
    // Still 11, so the cancelled command raised no after-event.
    EXPECT_EQ(after, 11);
    // Nothing while the list reads.
    Commands.Events.OnBeforeExecuteCommand = nullptr;
    // The cancelling handler was removed just before, so only IsReading can stop the command now.
    List.IsReading = true;
    Commands.ExecutePopupmenuCommand(pmctsGroupByDate);
    EXPECT_NE(List.GroupBy, hlgbtsDate);
    EXPECT_FALSE(Commands.CheckEnabled(pmctsRefresh));
}

TEST_P(TimestampsCommands, StateQuestionNamesTheSelectedEntries) {
    GrantAnna({hlrights::ChangeAccountState});
    // Position 1 is the second button, No. Without this entry TAnswerDialogs would take the first
    // button and confirm the change.
    Dialogs->Answers["Zeitstempelstatus ändern"] = 1;
    Commands.ExecutePopupmenuCommand(pmctsSetStateDontAccount);
    ASSERT_EQ(Dialogs->Shown.size(), 1U);
    // Nothing is selected, so the question counts 0 entries; it is asked all the same. The new
    // state appears by its display text between the line breaks.
    EXPECT_EQ(Dialogs->Shown[0], "Zeitstempelstatus ändern|Wollen Sie wirklich den Status der 0 gewählten Zeitstempel "
                                 "auf\r\n\r\n\"Nicht verrechnen\"\r\n\r\nsetzen?");
}

TEST_P(TimestampsCommands, CheckEnabled) {
    THLTreeNode* own = Add({.N = 1});
    // Belongs to Bert while Anna is logged in, which makes it the entry of another user for the
    // rights checked below.
    THLTreeNode* other = Add({.N = 2, .User = Nr(2)});
    // An end time of 0 marks the entry as still running; its other fields keep the defaults of
    // TEntry.
    THLTreeNode* running = Add({.N = 3, .Till = 0});
    // Replaces selection and focus before each question, because CheckEnabled takes no row and
    // judges the state of the list.
    const auto enabled = [&](int command, std::initializer_list<const THLTreeNode*> selected,
                             const THLTreeNode* focused) {
        Select(selected, focused);
        return Commands.CheckEnabled(command);
    };
    const std::string editOthers = hlrights::EditTimestampsOfOthers;
    // Extra names the rights beyond the four that HoldRights gives, and Admin sets the flag in
    // Anna's row. An empty Class means the plain list, where new and edit are refused even to an
    // administrator.
    const struct {
        const char* Name;
        int Command;
        std::vector<std::string> Extra;
        bool Admin;
        std::string Class;
        int Focus; // 0 own, 1 other, 2 running
        int Selected;
        bool Enabled;
    } cases[] = {
        {"new on the plain list", pmctsNew, {}, true, "TqdHLTreeTimestamps", 0, 1, false},
        {"new on the extended list", pmctsNew, {}, false, "TqdHLTreeTimestampsExt", 0, 1, true},
        {"new with two selected", pmctsNew, {}, false, "TqdHLTreeTimestampsExt", 0, 2, false},
        {"edit own", pmctsEdit, {}, false, "TqdHLTreeTimestampsExt", 0, 1, true},
        {"edit other's", pmctsEdit, {}, false, "TqdHLTreeTimestampsExt", 1, 1, false},
        {"edit other's with the right", pmctsEdit, {editOthers}, false, "TqdHLTreeTimestampsExt", 1, 1, true},
        {"edit other's as administrator", pmctsEdit, {}, true, "TqdHLTreeTimestampsExt", 1, 1, true},
        {"edit on the plain list", pmctsEdit, {}, true, "TqdHLTreeTimestamps", 0, 1, false},
        {"delete own", pmctsDelete, {}, false, "", 0, 1, true},
        {"delete running", pmctsDelete, {}, false, "", 2, 1, false},
        {"delete other's", pmctsDelete, {}, false, "", 1, 1, false},
        {"delete other's with the right", pmctsDelete, {hlrights::DeleteTimestampsOfOthers}, false, "", 1, 1, true},
        {"state without the right", pmctsSetStateIsAccounted, {}, false, "", 0, 1, false},
        {"state with the right", pmctsSetStateIsAccounted, {hlrights::ChangeAccountState}, false, "", 0, 1, true},
        {"split one", pmctsTimestampSplit, {}, false, "", 0, 1, true},
        {"split two", pmctsTimestampSplit, {}, false, "", 0, 2, false},
        {"join one", pmctsTimestampJoin, {}, false, "", 0, 1, false},
        {"join two", pmctsTimestampJoin, {}, false, "", 0, 2, true},
        {"join with a running one", pmctsTimestampJoin, {}, false, "", 0, 3, false},
        {"end without the right", pmctsTimestampEnd, {}, false, "", 2, 1, false},
        {"end with the right", pmctsTimestampEnd, {editOthers}, false, "", 2, 1, true},
        {"duplicate", pmctsDuplicate, {}, false, "", 0, 1, true},
        {"edit user", pmctsEditUser, {}, false, "", 0, 1, true},
    };
    THLTreeNode* focusOf[] = {own, other, running};
    for (const auto& c : cases) {
        // Writes the rights and logs Anna in again for each case, since the commands ask the user
        // in the list's context.
        HoldRights(c.Extra, c.Admin);
        Commands.ClassName = c.Class.empty() ? "TqdHLTreeTimestamps" : c.Class;
        Commands.DisplayDataWithoutMaster = true;
        THLTreeNode* focused = focusOf[c.Focus];
        // The focused entry comes first, so the selection always includes it. With focus 0 the
        // order is own, other, running: "join two" takes own and other, and "join with a running
        // one" adds the third. With focus 2 the running entry would be in the pool twice, so those
        // cases select only one.
        const std::vector<THLTreeNode*> pool{focused, focused == own ? other : own, running};
        bool result = false;
        // Select takes an initializer list, whose length is fixed in the source, so each count has
        // its own line.
        if (c.Selected == 1) result = enabled(c.Command, {pool[0]}, focused);
        if (c.Selected == 2) result = enabled(c.Command, {pool[0], pool[1]}, focused);
        if (c.Selected == 3) result = enabled(c.Command, {pool[0], pool[1], pool[2]}, focused);
        EXPECT_EQ(result, c.Enabled) << c.Name;
    }
    // Read-only lists offer no changes.
    Core.ReadOnly = true;
    // The table allowed both commands for this same entry with the four base rights, which Anna
    // holds again since the last case; only ReadOnly can cause the refusal.
    EXPECT_FALSE(enabled(pmctsDuplicate, {own}, own));
    EXPECT_FALSE(enabled(pmctsTimestampSplit, {own}, own));
}

TEST_P(TimestampsCommands, CheckVisible) {
    // Without a loaded right set (her groups give her none) the new button depends only on read-only.
    HoldExactly({});
    EXPECT_TRUE(Commands.CheckVisible(pmctsNew));
    Core.ReadOnly = true;
    EXPECT_FALSE(Commands.CheckVisible(pmctsNew));
    Core.ReadOnly = false;
    // Once a right set is loaded, the new button needs the right to add entries, which is left out
    // here.
    HoldExactly({hlrights::ViewTimestamps});
    EXPECT_FALSE(Commands.CheckVisible(pmctsNew));
    EXPECT_TRUE(Commands.CheckVisible(pmctsPrint));
    Core.Options.Include(hlopActionDisabledPrint);
    EXPECT_FALSE(Commands.CheckVisible(pmctsPrint));

    List.GroupBy = hlgbtsNone;
    List.GroupByUser = false;
    EXPECT_FALSE(Commands.CheckVisible(pmctsCollapseAll));
    // Grouping by user alone is enough to offer expanding and collapsing, even with GroupBy at
    // none.
    List.GroupByUser = true;
    EXPECT_TRUE(Commands.CheckVisible(pmctsExpandAll));

    List.OptionsExt.Exclude(hltsShowFilterDate);
    EXPECT_FALSE(Commands.CheckVisible(pmctsFilterDateOpenPopupmenu));
    List.OptionsExt.Include(hltsShowFilterDate);
    EXPECT_TRUE(Commands.CheckVisible(pmctsFilterDateOpenPopupmenu));
    // A filter on one booking archive hides the date menu although its option is still on.
    List.FilterBookingArchive_Nr = Nr(9);
    EXPECT_FALSE(Commands.CheckVisible(pmctsFilterDateOpenPopupmenu));

    GrantAnna({hlrights::ExportData});
    EXPECT_TRUE(Commands.CheckVisible(pmctsExportToExcel));
    // The right to export stays granted, so the button now disappears because of Excel alone.
    Commands.Facts.UseExcel = false;
    EXPECT_FALSE(Commands.CheckVisible(pmctsExportToExcel));
    EXPECT_FALSE(Commands.CheckVisible(pmctsShowChartOpenPopupmenu));
    Commands.Facts.ChartAttached = true;
    EXPECT_TRUE(Commands.CheckVisible(pmctsShowChartOpenPopupmenu));
    // The button configuration of the user hides a button as well.
    Core.VisibleButtons[pmctsFilterRecordLimitOpenPopupMenu] = false;
    EXPECT_FALSE(Commands.CheckVisible(pmctsFilterRecordLimitOpenPopupMenu));
}

TEST_P(TimestampsCommands, StartCommands) {
    THLTreeNode* entry = Add({.N = 1});
    // Select also focuses the first row given, so the commands find both a selected and a focused
    // entry.
    Select({entry});
    List.OptionsExt.Include(hltsStartStopViaProjectmanager);
    Commands.ExecutePopupmenuCommand(pmctsStartProjectRetroactively);
    // With the option on, the start is only broadcast. The key is that of the entry's project,
    // Nr(21) by the default of TEntry, not the entry's own Nr(1).
    EXPECT_EQ(Broadcasts, std::vector<std::string>{std::to_string(hlitStartProjectRetroactively) + "/" +
                                                   std::to_string(hlicsNone) + "/" + Nr(21)});
    List.OptionsExt.Exclude(hltsStartStopViaProjectmanager);
    // The text the scripted memo dialog returns; it must arrive as the comment in the StartProject
    // call below.
    Services.Text = "Nachgefragt";
    Commands.ExecutePopupmenuCommand(pmctsStartProjectWithComment);
    EXPECT_EQ(Services.CallsOf("InputMemo"), std::vector<std::string>{"Projekt mit Kommentar starten|Kommentar|"
                                                                      "Memo_TqdHLTreeTimestampsBase_Comment|"});
    EXPECT_EQ(Services.CallsOf("StartProject"), std::vector<std::string>{Nr(21) + "||Nachgefragt|0"});
    // Running: stop offered, start not.
    GrantAnna({hlrights::StartProjects});
    EXPECT_TRUE(Commands.CheckEnabled(pmctsStartProject));
    // The running project is the one of the selected entry, which turns start off and stop on.
    Commands.Facts.RunningProject_Nr = Nr(21);
    EXPECT_FALSE(Commands.CheckEnabled(pmctsStartProject));
    EXPECT_TRUE(Commands.CheckEnabled(pmctsStopProject));
    // The built-in administrator may not stop a project, although the running project and the
    // rights are unchanged.
    Commands.Facts.BuiltInAdmin = true;
    EXPECT_FALSE(Commands.CheckEnabled(pmctsStopProject));
}

TEST_P(TimestampsCommands, NodeHelpers) {
    // The group holds entry 1 of project Nr(21) and entry 2 of Nr(22); the second group, lone,
    // holds only entry 3 of Nr(21).
    THLTreeNode* group = Add({}, nullptr, nttsProjekt);
    THLTreeNode* a = Add({.N = 1}, group);
    Add({.N = 2, .Project = Nr(22)}, group);
    THLTreeNode* lone = Add({}, nullptr, nttsProjekt);
    Add({.N = 3}, lone);
    Select({group, a});
    // The group row is selected too but is no time entry, so 1 entry stands against 2 selected
    // rows.
    EXPECT_EQ(Rows.SelectedTimestampsCount(), 1);
    EXPECT_EQ(Rows.SelectedCount(), 2);
    EXPECT_EQ(Rows.FindByNr(Nr(2))->Key, Nr(2));
    // Group rows have an empty times_nr, yet an empty key must not find one of them.
    EXPECT_EQ(Rows.FindByNr(""), nullptr);
    // Removes entries 1 and 3 from their different groups in one call. The records of both group
    // rows carry Nr(21) as well, but the first group stays because entry 2 is still under it.
    EXPECT_TRUE(Rows.DeleteNodeByProjectNr(Nr(21)));
    EXPECT_EQ(Rows.FindByNr(Nr(1)), nullptr);
    EXPECT_EQ(Rows.FindByNr(Nr(3)), nullptr);
    ASSERT_EQ(Core.Nodes().Root().Children.size(), 1U); // the emptied group went with its last entry
    EXPECT_FALSE(Rows.DeleteNodeByProjectNr(Nr(99)));
    EXPECT_TRUE(Rows.DeleteNodeByNr(Nr(2)));
    // Entry 2 was the last one, so its group went with it and the tree is empty.
    EXPECT_TRUE(Core.Nodes().Empty());
    EXPECT_FALSE(Rows.DeleteNodeByNr(Nr(2)));
}

// The suite runs on SQLite only; ProgramKindName turns the database kind into the suffix of the
// test name.
INSTANTIATE_TEST_SUITE_P(Kinds, TimestampsCommands, ::testing::Values(hldbSQLite), ProgramKindName);

// Needs neither list nor database, since the function is static, and so stands outside the
// fixture.
TEST(TimestampsCommandsMap, SearchAddress) {
    // Spaces become %20 and the comma %2C; the ö is encoded as its two UTF-8 bytes, C3 and B6.
    EXPECT_EQ(THLTimestampsOutputCommands::MapSearchURL("Am Markt 1, Köln"),
              "https://www.openstreetmap.org/search?q=Am%20Markt%201%2C%20K%C3%B6ln");
}

} // namespace hl::test::timestamps
