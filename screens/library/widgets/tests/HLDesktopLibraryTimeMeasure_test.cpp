// labels: ui sqlite
// The time measurement of the time-entry and project lists in windows made by the library, driven as a user drives
// them on a database where an entry runs: the start/stop menu of the project dialog's "Zeiten" starts the row's
// project, stops the running entry and discards, rebooks and shortens it; "Abschließen" ends another user's running
// entry after the question at the end the user enters; the comment menu's "Textbausteine > Suchen" takes the phrase
// the user picks. The project list offers "Stopp" on the running project and stops it, and its corrections of the
// running entry ask what they need.
#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"

#include "model/HLFuncsTimeMeasure.h"
#include "screens/history/widgets/FormQDHLPickerTextphrase.h"
#include "screens/projects/HLProjectsCommands.h"
#include "screens/timestamps/HLTimestampsCells.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::library {
namespace {

class ListTimeMeasure : public ProjectDialogLists {
protected:
    // A running entry of the user on the main project, started half an hour ago (an entry under a minute goes at its
    // stop).
    void RunningEntry(const std::string& user, const std::string& nr) {
        THLDBParams p =
            THLDBParams::Texts({{"nr", nr}, {"user", user}, {"main", Id(21)}, {"none", std::string(HLEmptyGuid)}});
        p.SetDateTime("from", Now() - 30.0 / 1440);
        p.SetDateTime("day", Date());
        Exec("insert into times (times_nr, user_nr, project_nr, todo_nr, fromtime, itemdate, minutesneeded, state, "
             "lastchange) values (:nr, :user, :main, :none, :from, :day, 0, 0, :now)",
             p);
        Commit();
    }
    bool Booked(const std::string& nr) {
        return Rows("select count(*) from times where times_nr = :nr and tilltime is not null and minutesneeded >= "
                    "29 and storniert is null",
                    nr) == 1;
    }
    bool Cancelled(const std::string& nr) {
        return Rows("select count(*) from times where times_nr = :nr and storniert is not null", nr) == 1;
    }
    // The texts of the start/stop menu of the row, as the click on its start/stop cell opens it.
    static std::unique_ptr<QMenu> StartStopMenu(TqdHLCustomTree& tree, const std::string& key) {
        const THLTreeNode* node = tree.List().Nodes().Find(key);
        if (!node || !FocusRow(tree, key)) return nullptr;
        const std::optional<THLMenuItems> items = tree.List().CellClickMenu(*node, tscActions);
        return items ? std::unique_ptr<QMenu>(tree.BuildMenu(*items, nullptr)) : nullptr;
    }
    static QString First(QMenu* menu) {
        return menu && !menu->actions().isEmpty() ? menu->actions().front()->text() : QString();
    }
    static void Accept(QWidget& modal) { qobject_cast<QDialog*>(&modal)->accept(); }
};

// The start/stop menu of the entries in the project dialog's "Zeiten": each entry reaches the time measurement of
// the desktop, asks what the Part says and leaves the row's menu as what runs then.
TEST_P(ListTimeMeasure, TheTimeEntryListsStartStopMenuReachesTheTimeMeasurement) {
    EntryToday();
    const std::string running = Id(93);
    const struct {
        const char* Entry;
        bool Runs;                                // an entry runs before
        std::vector<std::string> Asks;            // the modal windows (their classes)
        std::vector<TModalScript::TStep> Answers; // their answers (none: cancelled)
        bool Stopped, Discarded;                  // what became of the running entry
    } cases[] = {
        {"Zeitstempel stoppen", true, {}, {}, true, false},
        {"Zeitstempel verwerfen", true, {}, {}, false, true},
        {"Zeitstempel umbuchen", true, {"hl::TfrmHLPickerProject"}, {}, false, false},
        {"Zeitstempel kürzen", true, {"hl::TFrmHLBaseInputDialog"}, {&ListTimeMeasure::Accept}, true, false},
        {"Zeitstempel splitten", true, {"hl::TfrmTimestampSplit"}, {}, false, false},
        {"Projekt fortsetzen", false, {}, {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Entry);
        Exec("delete from times where times_nr = :nr or tilltime is null", THLDBParams::Texts({{"nr", running}}));
        Commit();
        if (c.Runs) RunningEntry(fMe.UserNr, running);
        const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
        ASSERT_TRUE(form);
        TqdHLCustomTree* tree = TabList(*form, form->tsTimes, c.Runs ? running : Id(91));
        ASSERT_NE(tree, nullptr);
        std::unique_ptr<QMenu> menu = StartStopMenu(*tree, c.Runs ? running : Id(91));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(First(menu.get()).toStdString(), c.Runs ? "Zeitstempel stoppen" : "Projekt fortsetzen");
        QAction* entry = MenuAction(*menu, QString::fromUtf8(c.Entry));
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->isEnabled());
        fDialogs->Shown.clear();
        {
            TModalScript modals;
            for (const TModalScript::TStep& step : c.Answers) modals.Steps.push_back(step);
            entry->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(modals.Classes(), c.Asks);
        }
        if (!c.Runs) {
            const std::string started = GetRunningTimesNr(*C(), fMe.UserNr);
            ASSERT_FALSE(started.empty()) << "the row's project runs";
            EXPECT_EQ(GetRunningProjectNr(*C(), fMe.UserNr), Id(21));
            for (int i = 0; i < 200 && !tree->List().Nodes().Find(started); ++i) QTest::qWait(10);
            std::unique_ptr<QMenu> after = StartStopMenu(*tree, started);
            EXPECT_EQ(First(after.get()).toStdString(), "Zeitstempel stoppen") << "the new entry's row runs";
            continue;
        }
        EXPECT_EQ(Booked(running), c.Stopped);
        EXPECT_EQ(Cancelled(running), c.Discarded);
        EXPECT_EQ(fDialogs->WasShown("Zeitstempel löschen", "Wollen Sie wirklich den aktuellen Zeitstempel verwerfen?"),
                  c.Discarded);
        EXPECT_EQ(GetRunningTimesNr(*C(), fMe.UserNr).empty(), c.Stopped || c.Discarded);
        if (c.Stopped) {
            std::unique_ptr<QMenu> after = StartStopMenu(*tree, running);
            EXPECT_EQ(First(after.get()).toStdString(), "Projekt fortsetzen") << "nothing runs any more";
        }
    }
}

// With a stop project set, "Zeitstempel verwerfen" ends as any stop does: the discarded entry is cancelled and the
// stop project starts; discarding the stop project's own entry (after its question) leaves nothing running.
TEST_P(ListTimeMeasure, DiscardingTheRunningEntryStartsTheStopProject) {
    EntryToday();
    Exec("insert into userprojects (userproject_nr, user_nr, project_nr, lastchange) values (:nr, :user, :stop, :now)",
         THLDBParams::Texts({{"nr", Id(32)}, {"user", fMe.UserNr}, {"stop", Id(22)}}));
    const struct {
        std::string StopProject;
        std::string After; // what runs after the discard
        bool AsksForTheStopProject;
    } cases[] = {
        {Id(22), Id(22), false}, {Id(21), std::string(), true}, // the running entry is the stop project's
    };
    const std::string running = Id(93);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.StopProject);
        WriteSettings([&](TConfiguration& s) { s.ActionStartProjectOnStop = c.StopProject; });
        Exec("delete from times where times_nr = :nr or tilltime is null", THLDBParams::Texts({{"nr", running}}));
        Commit();
        RunningEntry(fMe.UserNr, running);
        const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
        ASSERT_TRUE(form);
        TqdHLCustomTree* tree = TabList(*form, form->tsTimes, running);
        ASSERT_NE(tree, nullptr);
        std::unique_ptr<QMenu> menu = StartStopMenu(*tree, running);
        ASSERT_NE(menu, nullptr);
        QAction* discard = MenuAction(*menu, QString::fromUtf8("Zeitstempel verwerfen"));
        ASSERT_NE(discard, nullptr);
        fDialogs->Shown.clear();
        discard->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(
            fDialogs->WasShown("Zeitstempel löschen", "Wollen Sie wirklich den aktuellen Zeitstempel verwerfen?"));
        EXPECT_EQ(
            fDialogs->WasShown("Stoppprojekt anhalten", "Sind Sie sicher das Sie das Stoppprojekt anhalten wollen?"),
            c.AsksForTheStopProject);
        EXPECT_TRUE(Cancelled(running));
        EXPECT_EQ(GetRunningProjectNr(*C(), fMe.UserNr), c.After);
    }
}

// "Abschließen" on Bert's running entry asks whether to end it and then for the end ("Endzeit ändern", preset with
// now): confirmed it ends the entry there; cancelled the entry runs on.
TEST_P(ListTimeMeasure, AnotherUsersRunningEntryEndsAtTheEndTheUserEnters) {
    EntryToday();
    const std::string berts = Id(94);
    const struct {
        const char* Name;
        bool Confirm;
    } cases[] = {{"confirmed", true}, {"cancelled", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec("delete from times where times_nr = :nr", THLDBParams::Texts({{"nr", berts}}));
        RunningEntry(Id(2), berts);
        const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
        ASSERT_TRUE(form);
        TqdHLCustomTree* tree = TabList(*form, form->tsTimes, berts);
        ASSERT_NE(tree, nullptr);
        fDialogs->Shown.clear();
        TModalScript modals;
        if (c.Confirm) modals.Steps.push_back(&ListTimeMeasure::Accept);
        ASSERT_TRUE(Click(*tree, QString::fromUtf8("Abschließen"))) << "missing or disabled";
        EXPECT_TRUE(fDialogs->WasShown("Fremden Zeitstempel abschließen",
                                       "Wollen Sie wirklich den laufenden Zeitstempel des Mitarbeiters \"Bert "
                                       "Krämer\" abschließen?"))
            << ::testing::PrintToString(fDialogs->Captions());
        ASSERT_EQ(modals.Opened.size(), 1u);
        EXPECT_NE(modals.Opened.front().find("|Endzeit ändern"), std::string::npos) << modals.Opened.front();
        EXPECT_EQ(Booked(berts), c.Confirm);
        EXPECT_EQ(GetRunningTimesNr(*C(), Id(2)).empty(), c.Confirm);
    }
}

// "Textbausteine > Suchen" of the comment menu opens the picker of the comments' phrases; the phrase picked becomes
// the entry's comment.
TEST_P(ListTimeMeasure, TheCommentMenuTakesThePhraseFromThePicker) {
    EntryToday();
    Exec("insert into textphrases (textphrase_nr, textphrase, shortcut, groupid, isglobal, active, creator_nr) values "
         "(:nr, 'Dachrinne montiert', '', 3, 1, 1, :anna)",
         THLDBParams::Texts({{"nr", Id(160)}, {"anna", Id(1)}}));
    Commit();
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    TqdHLCustomTree* tree = TabList(*form, form->tsTimes, Id(91));
    ASSERT_NE(tree, nullptr);
    std::unique_ptr<QMenu> menu(tree->BuildMenu(tree->List().BuildContextMenu(tscComment), nullptr));
    QAction* search = MenuAction(*menu, "Suchen");
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->isEnabled());
    TModalScript modals;
    modals.Steps.push_back([](QWidget& modal) {
        auto* picker = qobject_cast<TFrmQDHLPickerTextphrase*>(&modal);
        if (!picker) return TModalScript::Reject(modal);
        picker->edSearch->setText("Dachrinne");
        picker->accept();
    });
    search->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(modals.Classes(), std::vector<std::string>{"hl::TFrmQDHLPickerTextphrase"});
    EXPECT_EQ(Rows("select count(*) from times where times_nr = :nr and comment = 'Dachrinne montiert'", Id(91)), 1);
}

// The project list made as the program makes it knows the project that runs: "Stopp" is offered there and stops it,
// "Start" comes back; the running entry's corrections ask what they need.
TEST_P(ListTimeMeasure, TheProjectListStopsAndCorrectsTheRunningEntry) {
    const std::string running = Id(93);
    RunningEntry(fMe.UserNr, running);
    const auto list = ProjectList(fContext, C(), Id(21), [](TqdHLProjectsList& l) {
        TqdHLTreeProjectsOptionsExt options = l.List().OptionsExt();
        options.Include(hlpoCanStartStopProject);
        l.List().SetOptionsExt(options);
    });
    TqdHLCustomTree& tree = *list->Tree();
    ASSERT_TRUE(FocusRow(tree, Id(21)));
    const auto enabled = [&tree](const char* text) {
        std::unique_ptr<QMenu> menu(tree.BuildMenu(tree.List().BuildContextMenu(-1), nullptr));
        QAction* action = MenuAction(*menu, text);
        return action && action->isEnabled();
    };
    EXPECT_TRUE(enabled("Stopp"));
    EXPECT_FALSE(enabled("Start"));
    ASSERT_TRUE(Click(tree, "Stopp"));
    EXPECT_TRUE(Booked(running));
    EXPECT_TRUE(enabled("Start")) << "nothing runs any more";
    EXPECT_FALSE(enabled("Stopp"));

    const struct {
        int Command;
        std::vector<std::string> Asks;
        bool Discarded;
    } cases[] = {
        {pmcprCancelTimestamp, {}, true},
        {pmcprMoveTimestamp, {"hl::TfrmHLPickerProject"}, false},
        {pmcprShortenTimestamp, {"hl::TFrmHLBaseInputDialog"}, false},
        {pmcprSplittTimestamp, {"hl::TfrmTimestampSplit"}, false},
    };
    const std::string again = Id(95);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        Exec("delete from times where times_nr = :nr", THLDBParams::Texts({{"nr", again}}));
        Commit();
        RunningEntry(fMe.UserNr, again);
        ASSERT_TRUE(FocusRow(tree, Id(21)));
        fDialogs->Shown.clear();
        TModalScript modals; // each cancelled
        list->Commands().ExecutePopupmenuCommand(c.Command);
        QCoreApplication::processEvents();
        EXPECT_EQ(modals.Classes(), c.Asks);
        EXPECT_EQ(Cancelled(again), c.Discarded);
        EXPECT_EQ(GetRunningTimesNr(*C(), fMe.UserNr).empty(), c.Discarded);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ListTimeMeasure, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
