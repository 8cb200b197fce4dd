/*
 * The edit object and the list of day models are tested against the same four seeded rows, which
 * are chosen to collide: two share a name, a third differs from it only in case, and one has a
 * core time without a start. Queued answers replace the dialogs, and the texts shown are recorded
 * for comparison. A handler collects the change messages a save sends out, and a counter shows
 * that the step after the save ran. Both the dialogs and the handler are installed globally, so
 * the fixture has to remove them after each test.
 */
#pragma once
// The day models on a database at the program's level: the dialog's record (target hours from the frame time,
// the required fields, the name check, the question for a day model that daily totals rest on) and the list (its
// texts, the duplicate marks and hint, the filters, the soft delete). One test file per kind instantiates the
// suite.
#include "data/HLDBRightNames.h"
#include "screens/worktimemaster/HLWTWorkmodelDayEdit.h"
#include "screens/worktimemaster/HLWTWorkmodelDayList.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsMemIni.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktimemaster/tests/HLWTMasterListFixture.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "worktime/WTWorkmodels.h"
#include "worktime/tests/WTTestRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtmaster {

using patchlevel::Id;
using namespace hl::test::wtrows;

class WTWorkmodelDaysDB : public patchlevel::PatchlevelDatabase {
protected:
    // kTwin and kOld exist for the name rules: kTwin repeats the name of kNormal, kOld has it in
    // lower case.
    const std::string kMe = Id(1), kNormal = Id(301), kLate = Id(302), kTwin = Id(303), kOld = Id(304);
    // kEmpty is what a week model stores for a weekday without a day model.
    const std::string kWeek = Id(311), kUser = Id(321), kEmpty = "{11111111-1111-1111-1111-111111111111}";

    static TDateTime T(int h, int m) { return EncodeTime(h, m, 0, 0); }
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        // Inserts one day model. The frame time is 06:00 to 20:00 for every row, so differences in
        // the list come from the other values alone. A time of 0 stands for a core time that is
        // not set.
        const auto day = [&](const std::string& nr, const char* name, const char* shortcut, int active, double hours,
                             double flexi, TDateTime coreFrom, TDateTime coreTill) {
            InsertRow(C(), "workmodeldays",
                      {V("workmodelday_nr", nr), V("daymodelname", name), V("daymodelshortcut", shortcut),
                       I("active", active), N("hoursday", hours), N("flexibreakhours", flexi),
                       D("coretime_from", coreFrom), D("coretime_till", coreTill), D("frametime_from", T(6, 0)),
                       D("frametime_till", T(20, 0))});
        };
        day(kNormal, "Normaltag", "N", 1, 8, 0.5, T(7, 0), T(16, 0));
        day(kLate, "Spätdienst", "S", 1, 7.5, 0, 0, T(16, 0));
        // The only inactive row, which the active and inactive filters need. It counts as a
        // duplicate all the same.
        day(kTwin, "Normaltag", "N2", 0, 0, 0, 0, 0);
        // Target hours of -1 are shown as a blank, unlike the 0 of the twin, which is shown as "0
        // h".
        day(kOld, "normaltag", "n", 1, -1, 0, 0, 0);
        Commit();
        C()->HLUserNr = kMe;
        fUser = LoginWithOwnRights(
            *C(), kMe,
            {kWTWorkmodelRights.View, kWTWorkmodelRights.Create, kWTWorkmodelRights.Edit, hlrights::DeleteWorkmodels});
        // The fixture keeps its own pointer to the dialogs it installs, so tests can queue answers
        // and read the shown texts while the code under test uses the same object.
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
        // Turns a message into "type/state/key" so that a test can compare the whole vector,
        // including the number of messages. The handler captures this fixture.
        HLSetItemChangedHandler(
            [this](THLItemType t, THLItemChangedState s, const std::string& nr, const std::string&) {
                Sent.push_back(std::to_string(t) + "/" + std::to_string(s) + "/" + nr);
            });
    }
    // The handler points to this fixture and must be gone before the object is destroyed. The base
    // class is torn down last.
    void TearDown() override {
        HLSetItemChangedHandler(nullptr);
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    // Creates an edit object whose step after the save only counts. CachesRead thus tells whether
    // and how often a save got that far.
    std::unique_ptr<THLWTWorkmodelDayEdit> Edit() {
        auto e = std::make_unique<THLWTWorkmodelDayEdit>(*C(), fUser);
        e->Steps.AfterSave = [this] { ++CachesRead; };
        return e;
    }
    using TList = TWTTestList<THLWTWorkmodelDayList, THLWTWorkmodelDayCommands>;
    // The commands are created by a callback because they need the core and the definition that
    // belong to the list being attached. They work with the fixture's login.
    std::unique_ptr<TList> List() {
        auto l = std::make_unique<TList>();
        l->Attach(*C(), kWTWorkmodelDaysTreeGUID, "workmodelday_nr", [this](TqdHLListCore& core, auto& definition) {
            return std::make_unique<THLWTWorkmodelDayCommands>(core, definition, fUser, *C());
        });
        return l;
    }
    // Returns one column of the top-level rows in the order of the list, so a comparison also
    // checks the sorting.
    static std::vector<std::string> Rows(const TList& l, int column) {
        std::vector<std::string> rows;
        for (const auto& n : l.Core.Nodes().Root().Children) rows.push_back(n->Value(column));
        return rows;
    }
    std::shared_ptr<TQueuedDialogs> fDialogs;
    THLUserContext fUser;
    std::vector<std::string> Sent;
    int CachesRead = 0;
};

TEST_P(WTWorkmodelDaysDB, TargetHoursFromTheFrameTime) {
    if (IsSkipped()) GTEST_SKIP();
    const struct {
        TDateTime From, Till;
        float Hours;
    } cases[] = {{T(8, 0), T(16, 30), 8.5f}, {T(22, 0), T(6, 0), 8}, {T(9, 0), T(9, 0), 0}};
    for (const auto& c : cases) {
        auto e = Edit();
        e->New(std::string());
        e->Data().frametime_from = c.From;
        e->Data().frametime_till = c.Till;
        e->CalcTargetHours();
        EXPECT_FLOAT_EQ(e->Data().hoursday, c.Hours) << c.From;
    }
}

TEST_P(WTWorkmodelDaysDB, TheDialogsRecordAndSave) {
    if (IsSkipped()) GTEST_SKIP();
    auto e = Edit();
    e->New(std::string());
    EXPECT_TRUE(e->Data().active) << "a new day model is active";
    EXPECT_FALSE(e->Required());
    e->Data().daymodelname = "Frühdienst";
    EXPECT_FALSE(e->Required()) << "the short name is required";
    e->Data().daymodelshortcut = "F";
    // Required and HoursValid are separate checks: with 0 hours the record is complete but its
    // hours are not valid, and the save below still succeeds.
    EXPECT_TRUE(e->Required()) << "0 target hours may be saved";
    EXPECT_FALSE(e->HoursValid());
    ASSERT_TRUE(e->Save());
    EXPECT_EQ(CachesRead, 1);
    // Comparing the whole vector proves that the save sent exactly one message, with the key of
    // the new record.
    EXPECT_EQ(Sent, (std::vector<std::string>{std::to_string(hlitWorkmodelDay) + "/" +
                                              std::to_string(hlicsUpdateAndKeepSelection) + "/" + e->Key()}));
    EXPECT_EQ(Count("select count(*) from workmodeldays where daymodelname = 'Frühdienst' and active = 1"), 1);

    auto rename = Edit();
    ASSERT_TRUE(rename->Load(kLate));
    rename->Data().daymodelname = "Normaltag";
    EXPECT_FALSE(rename->Save());
    // One dialog in total, so the successful save above did not ask anything. Title and text are
    // recorded with a bar between them.
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0],
              "Name bereits vorhanden|Ein Tagesmodell mit dem Namen \"Normaltag\" existiert bereits.");
}

TEST_P(WTWorkmodelDaysDB, TheQuestionForADayModelInUse) {
    if (IsSkipped()) GTEST_SKIP();
    std::vector<TValue> week = {V("workmodelweek_nr", kWeek), V("weekmodelname", "Woche"), I("active", 1)};
    // Only Monday uses the late shift. The other six weekdays hold the empty key.
    for (int d = 1; d <= 7; ++d) week.push_back(V("workmodelday" + std::to_string(d) + "_nr", d == 1 ? kLate : kEmpty));
    InsertRow(C(), "workmodelweeks", week);
    // One total falls on Monday, 2 March 2026, and one on Tuesday, although the late shift belongs
    // to Monday only.
    for (int i = 0; i < 2; ++i)
        InsertRow(C(), "worktimetotals",
                  {V("worktimetotal_nr", Id(330 + i)), V("user_nr", kUser), V("workmodelweek_nr", kWeek),
                   D("fromtime", EncodeDate(2026, 3, 2 + i))});
    Commit();
    // Both totals count, the Tuesday one too: they are found through the week model that contains
    // the day model, not by weekday. The dialog text below depends on this number.
    ASSERT_EQ(CountTotalsOfDayModel(*C(), kLate), 2);
    auto e = Edit();
    ASSERT_TRUE(e->Load(kLate));
    bool recalculated = false;
    e->Steps.UsedChanged = [&] { recalculated = true; };
    // The hours change from 7.5 to 6. The save has to differ from the stored record in order to
    // raise the question.
    e->Data().hoursday = 6;
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(e->Save());
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    // Compares only up to the first line break, that is, the title and the first sentence with the
    // count.
    EXPECT_EQ(fDialogs->Shown[0].substr(0, fDialogs->Shown[0].find('\r')),
              "Tagesmodell wird bereits verwendet|Dieses Tagesmodell wurde bereits 2 mal zum Stempeln verwendet.");
    // The same edit object is saved again with its changed hours, as the refusal did not discard
    // them. This time the step for a used day model must run.
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_TRUE(e->Save());
    EXPECT_TRUE(recalculated);
}

TEST_P(WTWorkmodelDaysDB, TheListsTextsAndMarks) {
    if (IsSkipped()) GTEST_SKIP();
    auto l = List();
    ASSERT_TRUE(l->Core.Read());
    // The order ignores case, as "normaltag" stands with the others before "Spätdienst". The
    // duplicate marks below do respect case.
    EXPECT_EQ(Rows(*l, wmdcName), (std::vector<std::string>{"Normaltag", "Normaltag", "normaltag", "Spätdienst"}));
    const struct {
        std::string Key;
        std::string Hours, Core, Flex, Flexi;
        bool Duplicate;
    } cases[] = {{kNormal, "8 h", "07:00-16:00", "07:00-16:00", "30 min", true},
                 {kLate, "7,500 h", " ", " ", " ", false},
                 {kTwin, "0 h", " ", " ", " ", true},
                 {kOld, " ", " ", " ", " ", false}};
    for (const auto& c : cases) {
        const THLTreeNode* n = l->Core.Nodes().Find(c.Key);
        ASSERT_NE(n, nullptr) << c.Key;
        EXPECT_EQ(n->Value(wmdcHoursDay), c.Hours) << c.Key;
        EXPECT_EQ(n->Value(wmdcCoreTime), c.Core) << c.Key;
        EXPECT_EQ(n->Value(wmdcFlexTime), c.Flex) << c.Key;
        EXPECT_EQ(n->Value(wmdcFlexiBreakhours), c.Flexi) << c.Key;
        EXPECT_EQ(n->Value(wmdcFrameTime), "06:00-20:00");
        // A cell has a style only if its row is a duplicate, so the presence of the optional value
        // is the mark. The inactive twin is marked as well, and it makes the active row a
        // duplicate.
        EXPECT_EQ(l->Definition.CellStyle(l->Core, *n, 1).has_value(), c.Duplicate) << c.Key;
        const std::string hint = *l->Definition.Hint(l->Core, *n, 0);
        // The normal hint is the text of column 0. For a duplicate the sentence about the name is
        // appended after a blank line.
        EXPECT_EQ(hint, c.Duplicate
                            ? n->Value(0) + "\r\n\r\nDas Tagesmodell mit der Bezeichnung \"Normaltag\" ist mehrfach "
                                            "vorhanden."
                            : n->Value(0));
    }
    const THLCellStyle tint = *l->Definition.CellStyle(l->Core, *l->Core.Nodes().Find(kNormal), 0);
    EXPECT_EQ(tint.Background, 0x0000FFu);
    EXPECT_EQ(tint.BackgroundOpacity, 45);
    // The columns from the first break on exist in the list but are not offered, while those
    // before it are.
    for (int c = 0; c <= wmdcBreak3; ++c) EXPECT_EQ(l->Definition.ColumnListed(l->Core, c), c < wmdcBreak1) << c;
}

TEST_P(WTWorkmodelDaysDB, TheFilters) {
    if (IsSkipped()) GTEST_SKIP();
    const struct {
        int Command;
        std::string Name, Key;
        std::vector<std::string> Rows;
    } cases[] = {
        {pmcwmdFilterShowAll, "", "", {"N", "N2", "n", "S"}},
        {pmcwmdFilterActiveOnly, "", "", {"N", "n", "S"}},
        {pmcwmdFilterInactiveOnly, "", "", {"N2"}},
        {pmcwmdFilterShowAll, "TAG", "", {"N", "N2", "n"}},
        {pmcwmdFilterShowAll, "' or 1=1 --", "", {}},
        {pmcwmdFilterShowAll, "", kLate, {"S"}},
        {pmcwmdFilterShowAll, "", "kein Schlüssel", {"N", "N2", "n", "S"}},
    };
    for (const auto& c : cases) {
        // A new list for every case, so that no filter setting carries over. The name and key are
        // set first because the command reads the list with them.
        auto l = List();
        l->Definition.FilterDaymodelname = c.Name;
        l->Definition.FilterWorkmodelday_Nr = c.Key;
        l->Commands->ExecutePopupmenuCommand(c.Command);
        std::vector<std::string> rows = Rows(*l, wmdcShortcut);
        // Both sides are sorted, since only the set of rows matters here and the order is covered
        // by the previous test.
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> expected = c.Rows;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rows, expected) << c.Command << " " << c.Name << " " << c.Key;
    }
    auto l = List();
    l->Commands->ExecutePopupmenuCommand(pmcwmdFilterActiveOnly);
    EXPECT_EQ(l->Definition.Filter.StateText(), "Nur Aktive");
    EXPECT_EQ(l->Definition.Filter.Image(), 124);
    // The chosen state is written to the list's store, from where a later list can take it.
    EXPECT_NE(l->Store.Text().find("FilterState=1"), std::string::npos) << "kept for the next time";
}

TEST_P(WTWorkmodelDaysDB, TheSoftDelete) {
    if (IsSkipped()) GTEST_SKIP();
    auto l = List();
    // Reading with a key puts the focus on that row, and the delete command works on it.
    ASSERT_TRUE(l->Core.Read(kLate));
    fDialogs->Answers = {HLDialogIdYes};
    l->Commands->ExecutePopupmenuCommand(pmcwmdDelete);
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0],
              "Tagesmodell löschen|Wollen Sie das Tagesmodell\r\n\r\n\"Spätdienst\"\r\n\r\nwirklich löschen?");
    EXPECT_EQ(l->Core.Nodes().Find(kLate), nullptr);
    // The row stays in the table with its name. Only storniert and the user who deleted it are
    // filled in, while the list no longer shows it.
    EXPECT_EQ(Count("select count(*) from workmodeldays where workmodelday_nr = :n and storniert is not null and "
                    "storniertvon_nr = :u and daymodelname = 'Spätdienst'",
                    THLDBParams::Texts({{"n", kLate}, {"u", kMe}})),
              1);
}

} // namespace hl::test::wtmaster
