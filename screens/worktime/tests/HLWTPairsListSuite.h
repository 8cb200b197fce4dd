/*
 * Drives the list core, its binding and its commands against rows written straight into the
 * database, and checks tree, dialogs, broadcasts and stored rows. SetUp fixes the clock, inserts
 * two employees, logs one of them in and wires core, binding and commands together. A test then
 * inserts stamps, sets the filter on the binding and calls Read on the core before it looks at
 * nodes or runs a command. Dialog answers are queued beforehand in fDialogs, and changes reported
 * by the program gather in fChanges. The clock, the dialog interaction and the change handler are
 * set for the whole process, so TearDown has to take them back.
 */
#pragma once
// The clock-stamp pairs list on a real database (each test in a database of its own): the pairs the model reads
// for one or two employees, grouped, summed and closed by the total row; deleting pairs with the question and the
// broadcasts; the come and go times edited in place with their checks; a closed month read-only. The clock stands
// at Thursday 19 March 2026, 10:15.
#include "core/HLClock.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "screens/worktime/HLWTPairsList.h"
#include "screens/worktime/HLWTPairsListCommands.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/tests/WTTestRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtpairsdb {

using namespace hl::test::patchlevel;
using namespace hl::test::wtrows;

const std::string kUser = Id(101), kUser2 = Id(102);
const std::string kEmpty = "{11111111-1111-1111-1111-111111111111}";
const TDateTime kToday = EncodeDate(2026, 3, 19), kMonday = EncodeDate(2026, 3, 16);

// A TDateTime counts days, so a time is added as a fraction: 10:15 is 10.25 / 24, about 0.427 of a
// day.
inline TDateTime At(TDateTime day, int h, int n) {
    return day + EncodeTime(h, n, 0, 0);
}

class WTPairsList : public PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside SetUpAtProgramLevel only leaves that function, so SetUp
        // has to ask for itself. Without this, the lines below would go on without a database made
        // ready.
        if (IsSkipped() || HasFatalFailure()) return;
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(At(kToday, 10, 15)));
        WTCreateCaches();
        // Both employees share the first name, so only the last name tells them apart in the
        // expected texts.
        for (const auto& [user, name] : {std::pair{kUser, "EM"}, std::pair{kUser2, "MM"}}) {
            InsertRow(C(), "users",
                      {V("user_nr", user), V("shortcut", name), V("firstname", "Erika"), V("lastname", name),
                       I("accessmode", 0)});
            // Employed since 1 January 2026 with no end date written, which covers all days the
            // tests stamp on.
            InsertRow(C(), "employments",
                      {V("employment_nr", CreateGUIDString()), V("user_nr", user),
                       D("date_start", EncodeDate(2026, 1, 1)), V("workmodelweek_nr", kEmpty),
                       V("holidaycalendar_nr", kEmpty)});
        }
        // Only kUser gets rights, as only she logs in. EditWorktimeOfOthers is what lets her
        // change pairs of kUser2, until a test takes it away.
        GrantRights(C(), kUser,
                    {hlrights::ViewWorktime, hlrights::AddWorktime, hlrights::EditWorktime, hlrights::DeleteWorktime,
                     hlrights::EditWorktimeOfOthers});
        Commit();
        // One line per broadcast, "type/state/nr", so that a test can count exact matches; the
        // last argument is dropped. The handler captures this fixture and must not outlive it.
        HLSetItemChangedHandler(
            [this](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
                fChanges.push_back(std::to_string(type) + "/" + std::to_string(state) + "/" + nr);
            });
        HLSetDialogInteraction(fDialogs);
        fStore.SetText("[Start]\nx=1\n");
        fCore.Store = &fStore;
        fCore.SetTreeGUID("{23C57578-2893-44E3-AD0A-49AAC11CF774}");
        fCore.SetDefinition(&fBinding);
        // the program starts on the database and Erika logs in; the list's context gives the ranges for changes
        // from its settings
        fStart = std::make_unique<test::TProgramStart>(*C());
        // Needs fStart, which hands out the context, and comes before the commands are constructed
        // with fActing.
        LogIn();
        // Display names come from here and not from the users rows. Whoever is not kUser is called
        // "Erika MM".
        fBinding.Username = [](const THLUserContext&, const std::string& user, THLADConnection*) {
            return user == kUser ? "Erika EM" : "Erika MM";
        };
        fCommands = std::make_unique<THLWTPairsListCommands>(fCore, fBinding, fActing, *C());
        fCommands->Register();
        fCore.Initialize();
        // The default view is one employee from Monday to today. The last day counts in full: a
        // stamp at 08:00 on the 19th is still found although kToday itself is midnight.
        fBinding.Filter.MasterUser_Nr = kUser;
        fBinding.Filter.FilterDateFrom = kMonday;
        fBinding.Filter.FilterDateTill = kToday;
    }
    // Runs after a skipped SetUp too, when the pointers may still be null; reset copes with that.
    // The commands, constructed from core, binding and connection, go first, then the program
    // start, and the database goes last.
    void TearDown() override {
        fCommands.reset();
        fStart.reset();
        HLSetDialogInteraction(nullptr);
        HLSetItemChangedHandler(nullptr);
        WTCreateCaches();
        fClock.reset();
        PatchlevelDatabase::TearDown();
    }
    // Inserts one stamp and returns its new number. All stamps carry the same
    // worktimestamp_pair_nr, so that column can't tell which two belong together; user, time, type
    // and mode are what differs between them.
    std::string Stamp(const std::string& user, TDateTime time, TWTStampType type, TWTStampMode mode = wtsmWorktime,
                      const std::string& comment = "") {
        const std::string nr = CreateGUIDString();
        InsertRow(C(), "worktimestamps",
                  {V("worktimestamp_nr", nr), V("user_nr", user), D("stamptime", time), I("stamptype", type),
                   I("stampmode", mode), V("worktimestamp_pair_nr", kEmpty), V("comment", comment)});
        return nr;
    }
    // Erika logs in again as her rows now say: the commands' acting user and the list's context.
    void LogIn() {
        fActing = LoginUser(*C(), kUser);
        fCore.Context = fStart->ContextPtr(kUser);
    }
    // The given rights take the place of the earlier ones. The new login is needed for the acting
    // user and the context to follow the changed rows.
    void LogInWith(const std::vector<std::string>& rights) {
        SetOwnRights(C(), kUser, rights);
        Commit();
        LogIn();
    }
    // Binds :nr for Count and Exec. A statement with more placeholders adds them to the returned
    // object, as the one setting storniert does with :now.
    THLDBParams P(const std::string& nr) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return p;
    }
    // Deleting a stamp keeps its row and fills storniert, so the row is looked for and not its
    // absence. An unknown number gives a count of 0 and thus false.
    bool Cancelled(const std::string& nr) {
        return Count("select count(*) from worktimestamps where worktimestamp_nr = :nr and storniert is not null",
                     P(nr)) == 1;
    }
    // The rows as "first text|Von|Bis|Dauer" in tree order, group rows prefixed by "G ".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const THLTreeNode* node : fCore.Nodes().All()) {
            const TWorktimestampPairRec* r = THLWTPairsListBinding::Rec(*node);
            // The total row gets the prefix as well, since only real pairs go without it. Empty
            // cells hold a blank, so the total reads "G Gesamt:| | |10:15".
            std::string text = r->Nodetype == ntwtspWorktimestamp ? "" : "G ";
            text += node->Value(0) + "|" + node->Value(1) + "|" + node->Value(2) + "|" + node->Value(3);
            rows.push_back(text);
        }
        return rows;
    }
    // Finds a pair by its come time, nullptr if there is none. Times are floating-point sums,
    // hence the tolerance: 1e-6 of a day is under a tenth of a second, far less than the minute
    // between two stamps. An edit that moves the come time also changes what to search for.
    const THLTreeNode* PairAt(TDateTime from) const {
        for (const THLTreeNode* node : fCore.Nodes().All())
            if (const TWorktimestampPairRec* r = THLWTPairsListBinding::Rec(*node);
                r->Nodetype == ntwtspWorktimestamp && std::abs(r->fromtime - from) < 1e-6)
                return node;
        return nullptr;
    }
    // Makes the node the only selected one and the focused one. It dereferences the node, so the
    // pair must exist.
    void Focus(const THLTreeNode* node) {
        fCore.ClearSelection(true);
        fCore.SetNodeState(*node, true, true);
        fCore.SetFocusedKey(node->Key);
    }

    THLUserContext fActing;
    std::unique_ptr<test::TProgramStart> fStart;
    // Collects from SetUp on; a test that counts broadcasts clears it right before the step it
    // watches.
    std::vector<std::string> fChanges;
    std::unique_ptr<ScopedFixedClock> fClock;
    std::shared_ptr<TQueuedDialogs> fDialogs = std::make_shared<TQueuedDialogs>();
    // Declared before fCore, which keeps a pointer to it, so that it is destroyed after the core.
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    THLWTPairsListBinding fBinding;
    std::unique_ptr<THLWTPairsListCommands> fCommands;
};

// Monday gives 4:00 + 4:00 = 8:00, the pause of 0:30 adding nothing. Wednesday's open pair adds
// nothing either, and today's runs from 08:00 to the clock's 10:15, which is 2:15. The total is 8
// + 2.25 = 10.25 hours.
TEST_P(WTPairsList, ReadsGroupsAndSums) {
    if (IsSkipped()) return;
    Stamp(kUser, At(kMonday, 8, 0), wtstIn);
    Stamp(kUser, At(kMonday, 12, 0), wtstOut);
    // The same minute ends the work and starts the pause, so the mode has to keep the two pairs
    // apart.
    Stamp(kUser, At(kMonday, 12, 0), wtstIn, wtsmPause);
    Stamp(kUser, At(kMonday, 12, 30), wtstOut, wtsmPause);
    Stamp(kUser, At(kMonday, 12, 30), wtstIn);
    Stamp(kUser, At(kMonday, 16, 30), wtstOut);
    Stamp(kUser, At(kToday - 1, 9, 0), wtstIn); // left open
    Stamp(kUser, At(kToday, 8, 0), wtstIn);     // running
    Stamp(kUser2, At(kMonday, 7, 0), wtstIn);
    Stamp(kUser2, At(kMonday, 9, 0), wtstOut);
    fCommands->GroupBy = wtgbwtspDay;
    ASSERT_TRUE(fCore.Read());
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "G Mo, 16.03.2026| | |8:00", "16.03.2026|08:00|12:00|4:00", "16.03.2026|12:00|12:30|0:30",
                          "16.03.2026|12:30|16:30|4:00", "G Mi, 18.03.2026| | | ", "18.03.2026|09:00|Fehlt| ",
                          "G Do, 19.03.2026| | |2:15", "19.03.2026|08:00|10:15|2:15", "G Gesamt:| | |10:15"}));
    EXPECT_DOUBLE_EQ(fBinding.TotalDuration(), 10.25);
    // Two employees: by employee, whatever the grouping says.
    fBinding.Filter.MasterUser_Nr = kUser + ";" + kUser2;
    ASSERT_TRUE(fCore.Read());
    std::vector<std::string> groups;
    for (const auto& top : fCore.Nodes().Root().Children) groups.push_back(top->Value(0));
    EXPECT_EQ(groups, (std::vector<std::string>{"Erika EM", "Erika MM", "Gesamt:"}));
    // The 10.25 hours of kUser plus 07:00 to 09:00 of kUser2.
    EXPECT_DOUBLE_EQ(fBinding.TotalDuration(), 12.25);
    // "Alle anzeigen": no date bounds.
    fBinding.Filter.MasterUser_Nr = kUser2;
    fBinding.Filter.FilterDateFrom = fBinding.Filter.FilterDateTill = 0;
    ASSERT_TRUE(fCore.Read());
    EXPECT_EQ(fCore.Nodes().Root().Children.size(), 2u) << "the pair and the total row";
    // A text filter that matches nothing: no rows, no total row.
    fBinding.Filter.FilterText = "nichts";
    ASSERT_TRUE(fCore.Read());
    EXPECT_TRUE(fCore.Nodes().Empty());
}

TEST_P(WTPairsList, DeletesBothStampsAndBroadcastsOnce) {
    if (IsSkipped()) return;
    const std::string in1 = Stamp(kUser, At(kMonday, 8, 0), wtstIn), out1 = Stamp(kUser, At(kMonday, 12, 0), wtstOut);
    const std::string in2 = Stamp(kUser, At(kToday - 1, 9, 0), wtstIn);
    ASSERT_TRUE(fCore.Read());
    Focus(PairAt(At(kToday - 1, 9, 0)));
    fDialogs->Answers = {HLDialogIdNo};
    // Answered with No, the deletion reports false and must leave the stamp alone. An open pair is
    // named with "Jetzt" in place of a go time.
    EXPECT_FALSE(fCommands->DeleteSelected(true));
    EXPECT_EQ(fDialogs->Shown.back(),
              "Arbeitszeitstempel löschen|Wollen Sie den Arbeitszeitstempel\r\n\r\n\"18.03.2026 "
              "09:00 - Jetzt\"\r\n\r\ndes Mitarbeiters\r\n\r\n\"Erika EM\"\r\n\r\nwirklich "
              "löschen?");
    EXPECT_FALSE(Cancelled(in2));
    // Adds Monday's pair to the selection instead of replacing it; with two pairs selected the
    // question gives their number.
    fCore.SetNodeState(*PairAt(At(kMonday, 8, 0)), true, false);
    fDialogs->Answers = {HLDialogIdYes};
    fChanges.clear();
    EXPECT_TRUE(fCommands->DeleteSelected(true));
    EXPECT_NE(std::find(fDialogs->Shown.begin(), fDialogs->Shown.end(),
                        "Arbeitszeitstempel löschen|Wollen Sie die 2 Arbeitszeitstempel wirklich löschen?"),
              fDialogs->Shown.end());
    for (const std::string& nr : {in1, out1, in2}) EXPECT_TRUE(Cancelled(nr)) << nr;
    // Two pairs are three stamps, since the open pair has no go stamp. Each must be reported
    // exactly once: a missing report and a doubled one both fail.
    for (const std::string& nr : {in1, out1, in2})
        EXPECT_EQ(std::count(fChanges.begin(), fChanges.end(),
                             std::to_string(hlitWorktimestamp) + "/" + std::to_string(hlicsDelete) + "/" + nr),
                  1)
            << nr;
    // No Read in between: the deletion itself has to bring the tree up to date, and with the last
    // pair the total row goes too.
    EXPECT_TRUE(fCore.Nodes().Empty());
}

TEST_P(WTPairsList, PairWhoseGoStampCannotGoKeepsItsComeStamp) {
    if (IsSkipped()) return;
    const std::string in = Stamp(kUser, At(kMonday, 8, 0), wtstIn), out = Stamp(kUser, At(kMonday, 12, 0), wtstOut);
    ASSERT_TRUE(fCore.Read());
    Focus(PairAt(At(kMonday, 8, 0)));
    // The go stamp went elsewhere meanwhile: its deletion changes no row.
    THLDBParams gone = P(out);
    gone.Add("now", Variant::FromDateTime(At(kToday, 10, 0)), TFieldType::ftDateTime);
    // Done after Read, so the list still shows the pair with both stamps while the go stamp is
    // already cancelled in the database.
    Exec("update worktimestamps set storniert = :now where worktimestamp_nr = :nr", gone);
    // The second answer is for the message that follows the confirmed question when the deletion
    // fails.
    fDialogs->Answers = {HLDialogIdYes, HLDialogIdOK};
    EXPECT_FALSE(fCommands->DeleteSelected(true));
    // Cancelling the come stamp alone would tear the pair apart, so a failure on one stamp has to
    // leave the other as it was.
    EXPECT_FALSE(Cancelled(in));
}

TEST_P(WTPairsList, MainToolbarInTheListsOrder) {
    if (IsSkipped()) return;
    fCommands->ListOptions.ShowButtonToday = true;
    fCommands->UseExcel = true;
    GrantRights(C(), kUser, {hlrights::ExportData});
    Commit();
    LogIn();
    // Registers a second time, now with the options and the export right in place. The expected
    // list holds each command once, so the second call must not add to the first.
    fCommands->Register();
    std::vector<int> shown;
    for (const THLListCommand& c : fCore.Commands)
        if (c.Places == hlcpMainToolbar && c.Style != hlcsSeparator) shown.push_back(c.Id);
    // Left to right: new, new break, delete, edit, print, refresh, export, today, expand, collapse, options.
    EXPECT_EQ(shown, (std::vector<int>{pmcwtspNew, pmcwtspNewBreak, pmcwtspDelete, pmcwtspEdit, pmcwtspPrint,
                                       pmcwtspRefresh, pmcwtspExportToExcel, pmcwtspGotoToday, pmcwtspExpandAll,
                                       pmcwtspCollapseAll, pmcwtspOptionsOpenPopupmenu}));
}

TEST_P(WTPairsList, InPlaceEditChecksAndWrites) {
    if (IsSkipped()) return;
    const std::string in = Stamp(kUser, At(kMonday, 8, 0), wtstIn);
    Stamp(kUser, At(kMonday, 12, 0), wtstOut);
    Stamp(kUser, At(kMonday, 13, 0), wtstIn);
    Stamp(kUser, At(kMonday, 15, 0), wtstOut);
    ASSERT_TRUE(fCore.Read());
    // Checked once before the loop, which dereferences the result of PairAt.
    const THLTreeNode* first = PairAt(At(kMonday, 8, 0));
    ASSERT_NE(first, nullptr);
    const struct {
        int Column;
        std::string Text, Message;
    } refused[] = {
        {wtwtspFromTime, "25:00", "\"25:00\" ist keine gültige Uhrzeit!"},
        {wtwtspFromTime, "12:30", "Von-Zeit (12:30) darf nicht größer als Bis-Zeit (12:00) sein."},
        {wtwtspTillTime, "07:00", "Bis-Zeit (07:00) darf nicht kleiner als Von-Zeit (08:00) sein."},
        {wtwtspTillTime, "13:30", "Der Zeitstempel würde sich mit einer anderen Stempelung überschneiden."},
    };
    // The four texts fail in turn: 25:00 is no time, 12:30 lies after the go time 12:00, 07:00
    // before the come time 08:00, and 13:30 runs into the pair from 13:00 to 15:00. Finding the
    // pair at 08:00 in each round also shows that the refused come times were not taken over.
    for (const auto& c : refused) {
        fCommands->SetPairCellText(*PairAt(At(kMonday, 8, 0)), c.Column, c.Text);
        EXPECT_EQ(fCommands->InputMessage(), c.Message) << c.Text;
    }
    EXPECT_DOUBLE_EQ(PairAt(At(kMonday, 8, 0)) != nullptr, true) << "nothing written";
    // The line break at the end, as an edit field may deliver it, must not spoil the time.
    EXPECT_TRUE(fCommands->SetPairCellText(*PairAt(At(kMonday, 8, 0)), wtwtspFromTime, "07:30\r\n"));
    EXPECT_EQ(fCommands->InputMessage(), "");
    EXPECT_NE(PairAt(At(kMonday, 7, 30)), nullptr);
    // The same row is changed, not replaced by a new one, and is marked as entered by hand.
    EXPECT_EQ(Count("select count(*) from worktimestamps where worktimestamp_nr = :nr and ismanualentry = 1", P(in)),
              1);
    // Today's running pair: no go time in place. A go time more than 5 minutes ahead is refused, within them taken.
    Stamp(kUser, At(kToday, 7, 0), wtstIn);
    Stamp(kUser, At(kToday, 8, 0), wtstOut);
    Stamp(kUser, At(kToday, 9, 0), wtstIn);
    ASSERT_TRUE(fCore.Read());
    ASSERT_NE(PairAt(At(kToday, 9, 0)), nullptr);
    EXPECT_FALSE(fCore.CellEditable(*PairAt(At(kToday, 9, 0)), wtwtspTillTime));
    // 10:21 is 6 minutes past the clock's 10:15. It would also overlap the pair running since
    // 09:00, yet the message about the future is the one to appear.
    fCommands->SetPairCellText(*PairAt(At(kToday, 7, 0)), wtwtspTillTime, "10:21");
    EXPECT_EQ(fCommands->InputMessage(), "Sie können keine Stempelung für die Zukunft eintragen.");
    // In the past and one minute before the next come time, so neither check objects.
    fCommands->SetPairCellText(*PairAt(At(kToday, 7, 0)), wtwtspTillTime, "08:59");
    EXPECT_EQ(fCommands->InputMessage(), "");
}

TEST_P(WTPairsList, ClosedMonthAndRightsKeepCellsReadOnly) {
    if (IsSkipped()) return;
    Stamp(kUser, At(kMonday, 8, 0), wtstIn);
    Stamp(kUser, At(kMonday, 12, 0), wtstOut);
    Stamp(kUser2, At(kMonday, 8, 0), wtstIn);
    Stamp(kUser2, At(kMonday, 12, 0), wtstOut);
    fBinding.Filter.MasterUser_Nr = kUser + ";" + kUser2;
    ASSERT_TRUE(fCore.Read());
    // Answers for the employee's first pair. It also gives false when there is no such pair, so
    // the two true results below are needed to give the later false ones a meaning.
    const auto editable = [&](const std::string& user) {
        for (const THLTreeNode* node : fCore.Nodes().All())
            if (const TWorktimestampPairRec* r = THLWTPairsListBinding::Rec(*node);
                r->Nodetype == ntwtspWorktimestamp && r->user_nr == user)
                return fCore.CellEditable(*node, wtwtspFromTime);
        return false;
    };
    EXPECT_TRUE(editable(kUser));
    EXPECT_TRUE(editable(kUser2));
    // Leaves out EditWorktimeOfOthers. There is no new Read, so the answer has to follow the
    // rights at the time of asking and not those at reading.
    LogInWith({hlrights::ViewWorktime, hlrights::EditWorktime});
    EXPECT_TRUE(editable(kUser));
    EXPECT_FALSE(editable(kUser2)) << "another employee's pair needs the right to change it";
    const std::string request = Id(801);
    // The month is closed by two rows together: a request for March 2026 and a day's total of the
    // same employee that points to it.
    InsertRow(C(), "monthtotalrequests",
              {V("monthtotalrequest_nr", request), V("user_nr", kUser), I("year", 2026), I("month", 3),
               I("approvalstate", 1)});
    InsertRow(C(), "worktimetotals",
              {V("worktimetotal_nr", Id(802)), V("user_nr", kUser), D("fromtime", kMonday),
               V("monthtotalrequest_nr", request)});
    EXPECT_FALSE(editable(kUser)) << "a closed month";
}

} // namespace hl::test::wtpairsdb
