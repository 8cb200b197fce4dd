#pragma once
// Reading one entry again into a time-entry list read earlier, on a database at the program's level: the changed
// row, its group sums and the footer, an entry moving into a new group, a new entry, a deleted entry, and the
// broadcast answers and the commands that refresh through it. One test file per kind instantiates the suite.
#include "screens/timestamps/tests/HLTreeTimestampsRefreshFixture.h"

namespace hl::test::timestamps {

TEST_P(TimestampsRefreshDB, ReadsOneEntryAgainIntoItsGroup) {
    if (IsSkipped()) GTEST_SKIP();
    const std::vector<std::string> before = {"Kunde » Alpha  (1:30h)", "  " + E(71), "  " + E(72),
                                             "Kunde » Beta  (0:45h)",  "  " + E(73), "Gesamt:"};
    ASSERT_EQ(Outline(), before);
    const struct {
        const char* Name;
        std::function<void()> Change;
        int Key;
        bool Listed; // the entry has a node afterwards
        std::vector<std::string> Expected;
        int TotalMinutes;
    } cases[] = {
        {"changed minutes: the row, its group and the footer",
         [&] {
             Exec("update times set minutesneeded = 90 where times_nr = :nr", P({{"nr", E(72)}}));
         },
         72,
         true,
         {"Kunde » Alpha  (2:30h)", "  " + E(71), "  " + E(72), "Kunde » Beta  (0:45h)", "  " + E(73), "Gesamt:"},
         195},
        {"moved to a project without entries: a new group, the emptied one goes",
         [&] {
             Exec("update times set project_nr = :p where times_nr = :nr", P({{"p", kGamma}, {"nr", E(73)}}));
         },
         73,
         true,
         {"Kunde » Alpha  (1:30h)", "  " + E(71), "  " + E(72), "Kunde » Gamma  (0:45h)", "  " + E(73), "Gesamt:"},
         135},
        {"moved into an existing group",
         [&] {
             Exec("update times set project_nr = :p where times_nr = :nr", P({{"p", kAlpha}, {"nr", E(73)}}));
         },
         73,
         true,
         {"Kunde » Alpha  (2:15h)", "  " + E(71), "  " + E(72), "  " + E(73), "Gesamt:"},
         135},
        {"a new entry in a new group",
         [&] { Insert(74, kGamma, 7, 15); },
         74,
         true,
         {"Kunde » Alpha  (1:30h)", "  " + E(71), "  " + E(72), "Kunde » Beta  (0:45h)", "  " + E(73),
          "Kunde » Gamma  (0:15h)", "  " + E(74), "Gesamt:"},
         150},
        {"deleted: the node and its emptied group go",
         [&] {
             Exec("update times set storniert = :now where times_nr = :nr", P({{"nr", E(73)}}));
         },
         73,
         false,
         {"Kunde » Alpha  (1:30h)", "  " + E(71), "  " + E(72), "Gesamt:"},
         90},
        {"unknown key: nothing changes", [] {}, 99, false, before, 135},
    };
    // The rows change one by one, never as a new tree.
    int resets = 0;
    THLConnection counting = fCore.RowsResetting.Connect([&resets] { ++resets; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(c.Change());
        resets = 0;
        const THLTreeNode* node = fBinding->AddTimeStamp(E(c.Key));
        EXPECT_EQ(resets, 0);
        EXPECT_EQ(node != nullptr, c.Listed);
        if (node) {
            EXPECT_EQ(HLTimestampRecOf(node)->times_nr, E(c.Key));
        }
        EXPECT_EQ(Outline(), c.Expected);
        EXPECT_EQ(fBinding->Totals.MinutesNeeded, c.TotalMinutes);
        // The same rows as a full read gives.
        ASSERT_TRUE(fCore.Read());
        EXPECT_EQ(Outline(), c.Expected);
        // Back to the three entries for the next case.
        Exec("delete from times where times_nr = :nr", P({{"nr", E(74)}}));
        Exec("update times set minutesneeded = 30, storniert = null where times_nr = :nr", P({{"nr", E(72)}}));
        Exec("update times set project_nr = :p, storniert = null where times_nr = :nr",
             P({{"p", kBeta}, {"nr", E(73)}}));
        ASSERT_TRUE(fCore.Read());
        ASSERT_EQ(Outline(), before);
    }
}

TEST_P(TimestampsRefreshDB, LastEntryTakesTheFooterWith) {
    if (IsSkipped()) GTEST_SKIP();
    Exec("update times set storniert = :now");
    for (int n : {71, 72}) EXPECT_EQ(fBinding->AddTimeStamp(E(n)), nullptr);
    EXPECT_EQ(Outline(), (std::vector<std::string>{"Kunde » Beta  (0:45h)", "  " + E(73), "Gesamt:"}));
    EXPECT_EQ(fBinding->AddTimeStamp(E(73)), nullptr);
    EXPECT_TRUE(fCore.Nodes().Empty());
}

// The broadcast answers and the commands' refresh go through the single-entry read.
TEST_P(TimestampsRefreshDB, BroadcastsAndCommandsRefreshTheEntry) {
    if (IsSkipped()) GTEST_SKIP();
    TqdHLTreeTimestampsCommands commands(fCore, fList, C());
    int changes = 0;
    HLTimestampsConnectRefresh(commands, *fBinding, [&changes](const std::function<void()>& change) {
        ++changes;
        change();
    });
    ASSERT_TRUE(commands.Area.AddTimeStamp.has_value());
    Exec("update times set minutesneeded = 90 where times_nr = :nr", P({{"nr", E(72)}}));
    fBinding->SelectTimes_Nr(E(71));
    (*commands.Area.AddTimeStamp)(E(72));
    EXPECT_EQ(Outline()[0], "Kunde » Alpha  (2:30h)");
    EXPECT_TRUE(fCore.Nodes().Find(E(71))->Selected) << "the commands keep the selection";
    EXPECT_EQ(changes, 1) << "inside the widget's change";

    // Not visible: nothing.
    Insert(74, kGamma, 7, 15);
    HLTimestampsAnswerItemChanged(fCore, *fBinding, commands, false, hlitTimestamp, hlicsNew, E(74));
    EXPECT_EQ(fCore.Nodes().Find(E(74)), nullptr);
    // A new entry is listed and selected alone; the commands' totals follow.
    HLTimestampsAnswerItemChanged(fCore, *fBinding, commands, true, hlitTimestamp, hlicsNew, E(74));
    ASSERT_NE(fCore.Nodes().Find(E(74)), nullptr);
    EXPECT_TRUE(fCore.Nodes().Find(E(74))->Selected);
    EXPECT_FALSE(fCore.Nodes().Find(E(71))->Selected);
    EXPECT_EQ(fCore.FocusedKey(), E(74));
    EXPECT_EQ(commands.Context().Totals.MinutesNeeded, 210);
    // An update keeping the selection.
    Exec("update times set minutesneeded = 20 where times_nr = :nr", P({{"nr", E(74)}}));
    fBinding->SelectTimes_Nr(E(71));
    HLTimestampsAnswerItemChanged(fCore, *fBinding, commands, true, hlitTimestamp, hlicsUpdateAndKeepSelection, E(74));
    EXPECT_TRUE(fCore.Nodes().Find(E(71))->Selected);
    EXPECT_EQ(commands.Context().Totals.MinutesNeeded, 215);
    // Deleting removes the node without a read; the project's deletion every entry of it.
    HLTimestampsAnswerItemChanged(fCore, *fBinding, commands, true, hlitTimestamp, hlicsDelete, E(74));
    EXPECT_EQ(fCore.Nodes().Find(E(74)), nullptr);
    HLTimestampsAnswerItemChanged(fCore, *fBinding, commands, true, hlitProject, hlicsDelete, kAlpha);
    EXPECT_EQ(Outline(), (std::vector<std::string>{"Kunde » Beta  (0:45h)", "  " + E(73), "Gesamt:"}));
    // Goto selects the entry.
    HLTimestampsAnswerItemChanged(fCore, *fBinding, commands, true, hlitTimestamp, hlicsGoto, E(73));
    EXPECT_EQ(fCore.FocusedKey(), E(73));
}

// With user rows: a new user's entry gets its user row and group; an entry moves into the group of its own user.
TEST_P(TimestampsRefreshDB, EntriesFindTheirUsersRows) {
    if (IsSkipped()) GTEST_SKIP();
    fList.GroupByUser = true;
    ASSERT_TRUE(fCore.Read());
    const std::string kU2 = patchlevel::Id(2);
    Exec("insert into users (user_nr, shortcut, firstname) values (:nr, 'bert', 'bert')", P({{"nr", kU2}}));
    Insert(75, kAlpha, 7, 20);
    Exec("update times set user_nr = :u where times_nr = :nr", P({{"u", kU2}, {"nr", E(75)}}));
    ASSERT_NE(fBinding->AddTimeStamp(E(75)), nullptr);
    Exec("update times set project_nr = :p where times_nr = :nr", P({{"p", kBeta}, {"nr", E(72)}}));
    ASSERT_NE(fBinding->AddTimeStamp(E(72)), nullptr);
    const std::vector<std::string> expected = {"anna  (2:15h)", "  Kunde » Alpha  (1:00h)",
                                               "    " + E(71),  "  Kunde » Beta  (1:15h)",
                                               "    " + E(72),  "    " + E(73),
                                               "bert  (0:20h)", "  Kunde » Alpha  (0:20h)",
                                               "    " + E(75),  "Gesamt:"};
    EXPECT_EQ(Outline(), expected);
    ASSERT_TRUE(fCore.Read());
    EXPECT_EQ(Outline(), expected);
}

// A window's read: the master rule, a read running, the expansion kept, the booking archives and the slow-read
// notice on an injected clock.
TEST_P(TimestampsRefreshDB, WindowReadRules) {
    if (IsSkipped()) GTEST_SKIP();
    auto dialogs = std::make_shared<TAnswerDialogs>();
    HLSetDialogInteraction(dialogs);
    THLTimestampsReadContext ctx;
    EXPECT_FALSE(HLTimestampsRead(fCore, fList, ctx)) << "no master";
    EXPECT_TRUE(fCore.Nodes().Empty());
    fList.MasterClient_Nr = kClient;
    {
        // Asked again while a read of the list runs (its rows being taken): refused.
        bool reading = false, during = true;
        const THLConnection nested = fCore.RowsReplaced.Connect([&] {
            reading = fCore.IsReading();
            during = HLTimestampsRead(fCore, fList, ctx);
        });
        fCore.ReadNow();
        EXPECT_TRUE(reading);
        EXPECT_FALSE(during) << "a read runs";
    }
    ASSERT_TRUE(HLTimestampsRead(fCore, fList, ctx));
    EXPECT_EQ(Outline().size(), 6U);
    EXPECT_FALSE(ctx.IsBookingArchiveAvailable);

    // Beta collapsed stays collapsed over a re-read, Alpha stays open; an archive of another workgroup counts only
    // without the single-workgroup mode.
    const auto group = [&](const char* name) {
        for (const auto& n : fCore.Nodes().Root().Children)
            if (n->Value(tscDate).find(name) != std::string::npos) return n.get();
        return static_cast<const THLTreeNode*>(nullptr);
    };
    ASSERT_NE(group("Beta"), nullptr);
    fCore.SetNodeExpanded(*group("Beta"), false);
    Exec("insert into bookingarchives (bookingarchive_nr, workgroup_nr) values (:nr, :w)",
         P({{"nr", E(90)}, {"w", E(91)}}));
    Exec("update users set mainworkgroup_nr = :w where user_nr = :nr", P({{"w", E(92)}, {"nr", kU1}}));
    Commit();
    LogIn();
    ctx.WorkgroupMode = hlwmSingleworkgroup;
    ASSERT_TRUE(HLTimestampsRead(fCore, fList, ctx));
    EXPECT_TRUE(group("Alpha")->Expanded);
    EXPECT_FALSE(group("Beta")->Expanded);
    EXPECT_FALSE(ctx.IsBookingArchiveAvailable);
    ctx.WorkgroupMode = hlwmMultiWorkgroup;

    // 65 seconds on the clock: the notice with the rows and the seconds.
    TDateTime clock = EncodeDateTime(2024, 3, 4, 12, 0, 0);
    ctx.Now = [&clock] {
        const TDateTime t = clock;
        clock += 65.0 / 86400.0;
        return t;
    };
    ASSERT_TRUE(HLTimestampsRead(fCore, fList, ctx));
    EXPECT_TRUE(ctx.IsBookingArchiveAvailable);
    ASSERT_EQ(dialogs->Count("Leistungsprüfung"), 1);
    EXPECT_NE(dialogs->Shown.back().find("Einlesen der 6 Zeiten vergleichsweise langsam war. (65 Sek.)"),
              std::string::npos);
    // Not shown: no notice.
    ctx.Visible = false;
    ASSERT_TRUE(HLTimestampsRead(fCore, fList, ctx));
    EXPECT_EQ(dialogs->Count("Leistungsprüfung"), 1);
    HLSetDialogInteraction(nullptr);
}

// A window's read with the rows fetched on a worker thread: the tree, its expansion and its totals as a read on the
// main thread gives them, the booking archives counted and the slow-read notice on the injected clock.
TEST_P(TimestampsRefreshDB, BackgroundReadGivesTheSameList) {
    if (IsSkipped()) GTEST_SKIP();
    auto dialogs = std::make_shared<TAnswerDialogs>();
    HLSetDialogInteraction(dialogs);
    fList.MasterClient_Nr = kClient;
    Exec("insert into bookingarchives (bookingarchive_nr) values (:nr)", P({{"nr", E(90)}}));
    THLTimestampsReadContext ctx;
    ASSERT_TRUE(HLTimestampsRead(fCore, fList, ctx));
    fCore.SetNodeExpanded(*fCore.Nodes().Root().Children.at(1), false); // Beta collapsed
    ASSERT_TRUE(HLTimestampsRead(fCore, fList, ctx));
    const std::vector<std::string> outline = Outline();
    const std::vector<bool> expansion = Expansion();
    const int minutes = fBinding->Totals.MinutesNeeded;
    const std::string focused = fCore.FocusedKey();
    ASSERT_EQ(outline.size(), 6U);
    ASSERT_FALSE(expansion[3]) << "Beta stays collapsed";

    TMainQueue queue;
    ReadOnWorker(queue);
    TDateTime clock = EncodeDateTime(2024, 3, 4, 12, 0, 0);
    ctx.Now = [&clock] {
        const TDateTime t = clock;
        clock += 65.0 / 86400.0;
        return t;
    };
    ctx.IsBookingArchiveAvailable = false;
    std::vector<bool> done;
    ASSERT_TRUE(HLTimestampsReadThread(fCore, fList, ctx, "", [&](bool ok) { done.push_back(ok); }));
    EXPECT_TRUE(fCore.IsFetching());
    EXPECT_TRUE(fList.IsReading);
    EXPECT_EQ(dialogs->Count("Leistungsprüfung"), 0) << "nothing before the rows are in";
    ASSERT_TRUE(queue.RunUntil([&] { return !done.empty(); }));
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_EQ(Outline(), outline);
    EXPECT_EQ(Expansion(), expansion);
    EXPECT_EQ(fBinding->Totals.MinutesNeeded, minutes);
    EXPECT_EQ(fCore.FocusedKey(), focused);
    EXPECT_FALSE(fList.IsReading);
    EXPECT_TRUE(ctx.IsBookingArchiveAvailable);
    ASSERT_EQ(dialogs->Count("Leistungsprüfung"), 1);
    EXPECT_NE(dialogs->Shown.back().find("(65 Sek.)"), std::string::npos);
    HLSetDialogInteraction(nullptr);
}

// A newer read supersedes the one fetching; a failing fetch is shown and keeps the rows (one footer); a change
// broadcast while rows are fetched asks a newer read, as those rows may predate it.
TEST_P(TimestampsRefreshDB, BackgroundReadSupersededFailingAndBroadcast) {
    if (IsSkipped()) GTEST_SKIP();
    auto dialogs = std::make_shared<TAnswerDialogs>();
    HLSetDialogInteraction(dialogs);
    fList.MasterClient_Nr = kClient; // the group rows without the client's name
    TMainQueue queue;
    ReadOnWorker(queue);
    fBinding->ReadContext.DisplayDataWithoutMaster = true;
    fBinding->ReadLikeWindow();

    int first = 0, second = 0;
    ASSERT_TRUE(HLTimestampsReadThread(fCore, fList, fBinding->ReadContext, "", [&](bool) { ++first; }));
    fList.MasterProject_Nr = kAlpha;
    ASSERT_TRUE(HLTimestampsReadThread(fCore, fList, fBinding->ReadContext, "", [&](bool) { ++second; }))
        << "a read fetching is superseded, not refused";
    ASSERT_TRUE(queue.RunUntil([&] { return second > 0; }));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(Outline(), (std::vector<std::string>{"Alpha  (1:30h)", "  " + E(71), "  " + E(72), "Gesamt:"}));
    fList.MasterProject_Nr.clear();

    // The worker cannot connect: the error is shown, the rows stay with their one footer.
    const std::vector<std::string> alpha = Outline();
    fCore.Services.ThreadConnection = [](const THLWorkerConnectionSpec&) -> std::unique_ptr<THLADConnection> {
        throw Exception("Verbindung verweigert");
    };
    std::vector<bool> done;
    ASSERT_TRUE(HLTimestampsReadThread(fCore, fList, fBinding->ReadContext, "", [&](bool ok) { done.push_back(ok); }));
    ASSERT_TRUE(queue.RunUntil([&] { return !done.empty(); }));
    EXPECT_EQ(done, std::vector<bool>{false});
    EXPECT_EQ(Outline(), alpha);
    EXPECT_EQ(dialogs->Count("Datenbankfehler"), 1);
    EXPECT_FALSE(fList.IsReading);
    fCore.Services.ThreadConnection = [this](const THLWorkerConnectionSpec&) { return OpenOwn(); };

    // A broadcast of a new entry while the rows are fetched: the list is read again, with the entry.
    THLTimestampsItemChangedReceiver receiver(fCore, *fBinding);
    ASSERT_TRUE(fCore.Read()) << "through the window's read, on the worker";
    ASSERT_TRUE(fCore.IsFetching());
    Insert(74, kGamma, 7, 15);
    Commit();
    THLItemChangedState state = hlicsNew;
    receiver.ItemChanged(hlitTimestamp, state, E(74), "", nullptr);
    ASSERT_TRUE(queue.RunUntil([&] { return !fCore.IsFetching(); }));
    EXPECT_EQ(Outline(), (std::vector<std::string>{"Alpha  (1:30h)", "  " + E(71), "  " + E(72), "Beta  (0:45h)",
                                                   "  " + E(73), "Gamma  (0:15h)", "  " + E(74), "Gesamt:"}));
    HLSetDialogInteraction(nullptr);
}

// The commands' sums, chart and status follow the rows of every finished read: after F5 on this thread, and on a
// worker thread only when the rows are in, then as a read on this thread gives them; a superseded read adds no
// step of its own.
TEST_P(TimestampsRefreshDB, CommandsFollowTheFinishedRead) {
    if (IsSkipped()) GTEST_SKIP();
    TqdHLTreeTimestampsCommands commands(fCore, fList, C());
    struct TStatus {
        int Minutes;
        std::size_t Rows;
        bool PrintEnabled;
        bool operator==(const TStatus&) const = default;
    };
    std::vector<TStatus> status;
    int charts = 0;
    commands.Services.Window.DisplayStatus = [&] {
        status.push_back(
            {commands.Context().Totals.MinutesNeeded, fCore.Nodes().All().size(), commands.CheckEnabled(pmctsPrint)});
    };
    commands.Area.CalcChart = [&] { ++charts; };
    fList.ChartMode = hlcmShowTimes;
    fList.MasterClient_Nr = kClient;
    fBinding->ReadLikeWindow(false);

    // F5 on this thread: the totals of the changed rows.
    Exec("update times set minutesneeded = 90 where times_nr = :nr", P({{"nr", E(72)}}));
    ASSERT_TRUE(fCore.Read());
    const TStatus current{195, 6U, true};
    EXPECT_EQ(commands.Context().Totals.MinutesNeeded, 195);
    EXPECT_EQ(status, std::vector<TStatus>{current});
    EXPECT_EQ(charts, 1);

    // The refresh command with the rows fetched on a worker thread: nothing before the rows, then once.
    TMainQueue queue;
    ReadOnWorker(queue);
    fBinding->ReadLikeWindow(true);
    Insert(74, kGamma, 7, 15);
    Commit();
    status.clear();
    charts = 0;
    commands.ExecutePopupmenuCommand(pmctsRefresh);
    ASSERT_TRUE(fCore.IsFetching());
    EXPECT_TRUE(status.empty()) << "no status before the rows are in";
    EXPECT_EQ(commands.Context().Totals.MinutesNeeded, 195);
    ASSERT_TRUE(queue.RunUntil([&] { return !fCore.IsFetching(); }));
    const TStatus fetched{210, 8U, true};
    EXPECT_EQ(status, std::vector<TStatus>{fetched});
    EXPECT_EQ(charts, 1);
    const THLTimestampTotals background = commands.Context().Totals;
    const std::vector<std::string> outline = Outline();
    // The same as a read on this thread.
    fBinding->ReadLikeWindow(false);
    ASSERT_TRUE(fCore.Read());
    EXPECT_EQ(Outline(), outline);
    EXPECT_EQ(commands.Context().Totals.MinutesNeeded, background.MinutesNeeded);
    EXPECT_EQ(commands.Context().Totals.PriceIntern, background.PriceIntern);
    EXPECT_EQ(status.back(), fetched);

    // A read superseded by a newer one on the worker, or by one on this thread: only the last read's step.
    fBinding->ReadLikeWindow(true);
    const struct {
        const char* Name;
        std::function<void()> Newer;
    } newer[] = {
        {"on the worker", [&] { ASSERT_TRUE(fCore.Read()); }},
        {"on this thread", [&] { ASSERT_TRUE(HLTimestampsRead(fCore, fList, fBinding->ReadContext)); }},
    };
    for (const auto& c : newer) {
        SCOPED_TRACE(c.Name);
        fList.MasterProject_Nr.clear();
        status.clear();
        charts = 0;
        ASSERT_TRUE(fCore.Read());
        ASSERT_TRUE(fCore.IsFetching());
        fList.MasterProject_Nr = kAlpha;
        ASSERT_NO_FATAL_FAILURE(c.Newer());
        ASSERT_TRUE(queue.RunUntil([&] { return !fCore.IsFetching(); }));
        queue.RunPending();
        const TStatus alpha{150, 4U, true}; // Alpha's group, its two entries and the footer
        EXPECT_EQ(status, std::vector<TStatus>{alpha});
        EXPECT_EQ(charts, 1);
        EXPECT_EQ(commands.Context().Totals.MinutesNeeded, 150);
    }
}

// The broadcast reaches a list of a window through the walk: a change elsewhere refreshes the entry's row, a
// deletion removes it, without commands of the list; not while the list is hidden.
TEST_P(TimestampsRefreshDB, BroadcastRefreshesTheList) {
    if (IsSkipped()) GTEST_SKIP();
    THLTimestampsItemChangedReceiver receiver(fCore, *fBinding);
    bool visible = true;
    receiver.IsVisible = [&visible] { return visible; };
    int wrapped = 0;
    receiver.Wrap = [&wrapped](const std::function<void()>& change) {
        ++wrapped;
        change();
    };
    class TOneList : public IHLItemChangedForms {
    public:
        explicit TOneList(THLItemChangedReceiver* r) : fReceiver(r) {}
        int FormCount() const override { return 1; }
        int ComponentCount(int) const override { return 1; }
        THLItemChangedReceiver* ReceiverAt(int, int) const override { return fReceiver; }

    private:
        THLItemChangedReceiver* fReceiver;
    };
    HLSetItemChangedForms(std::make_shared<TOneList>(&receiver));
    Exec("update times set minutesneeded = 90 where times_nr = :nr", P({{"nr", E(72)}}));
    HLItemChanged(hlitTimestamp, hlicsUpdateAndSelect, E(72));
    EXPECT_EQ(Outline()[0], "Kunde » Alpha  (2:30h)");
    EXPECT_EQ(fCore.FocusedKey(), E(72));
    EXPECT_EQ(wrapped, 1) << "inside the widget's change";
    Exec("update times set storniert = :now where times_nr = :nr", P({{"nr", E(73)}}));
    visible = false;
    HLItemChanged(hlitTimestamp, hlicsDelete, E(73));
    EXPECT_NE(fCore.Nodes().Find(E(73)), nullptr) << "a hidden list waits";
    visible = true;
    HLItemChanged(hlitTimestamp, hlicsDelete, E(73));
    EXPECT_EQ(Outline(), (std::vector<std::string>{"Kunde » Alpha  (2:30h)", "  " + E(71), "  " + E(72), "Gesamt:"}));
    Insert(74, kGamma, 7, 15);
    HLItemChanged(hlitTimestamp, hlicsRereadList);
    EXPECT_NE(fCore.Nodes().Find(E(74)), nullptr);
    HLSetItemChangedForms(nullptr);

    // With the list's commands a deletion is a row operation (the views keep their selection): one removal, no
    // change of the whole rows.
    TqdHLTreeTimestampsCommands commands(fCore, fList, C());
    THLTimestampsItemChangedReceiver withCommands(fCore, *fBinding, &commands);
    withCommands.Wrap = [&wrapped](const std::function<void()>& change) {
        ++wrapped;
        change();
    };
    wrapped = 0;
    int removed = 0;
    const THLConnection counted = fCore.RowsRemoved.Connect([&removed] { ++removed; });
    THLItemChangedState deleted = hlicsDelete;
    withCommands.ItemChanged(hlitTimestamp, deleted, E(72), "", nullptr);
    EXPECT_EQ(fCore.Nodes().Find(E(72)), nullptr);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(wrapped, 0);
}

} // namespace hl::test::timestamps
