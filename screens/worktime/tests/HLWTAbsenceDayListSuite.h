/*
 * Runs the absence list and its commands against a test database. SetUp stores eight days, most of
 * them standing for one reason to appear in a read or to be left out, fixes today's date and logs
 * the acting user in with a set of rights. A test then builds a list with List(), reads it, and
 * compares sorted keys, live rows in the table or dialog texts. Data changed by direct SQL is
 * committed before the list is expected to see it. Answers to dialogs are laid out in advance, and
 * announced deletions collect in fBroadcast.
 */
#pragma once
// The absence day list on a database: the rows a read brings for masters, date filters, absence types, category
// and name search (every value bound; cancelled days and inactive employees never), the days without employment,
// the delete that asks (one day by its date and type, several by their number with group rows counted) and
// cancels the days through the model, and the commands' dialogs and user parameters. One test file per kind
// instantiates the suite.
#include "screens/worktime/HLWTAbsenceDayList.h"

#include "data/HLDBRightNames.h"
#include "screens/worktimemaster/tests/HLWTMasterListFixture.h"
#include "tests/support/HLTestUserRights.h"
#include "worktime/tests/WTTotalsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtabsencedaysdb {

using namespace hl::test::wttotals;
using hl::test::wtmaster::TWTTestList;

class WTAbsenceDayListDB : public WTTotals {
protected:
    // The block number is given to 30 January alone. The other days carry kEmpty, which the edit
    // command relies on to tell a day with a block from one without.
    const std::string kGone = Id(104), kQuote = Id(105), kBlock = Id(801);
    // Anna's days around the end of January, one day of the second employee, one without employment, a cancelled
    // day, one of an inactive employee and one of the employee with the quote in the name.
    const std::string kJan30 = Id(811), kJan31 = Id(812), kFeb1 = Id(813), kOther = Id(814), kNoJob = Id(815),
                      kCancelled = Id(816), kInactive = Id(817), kQuoted = Id(818);

    void SetUp() override {
        WTTotals::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so without this
        // return the inserts below would run on a database that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // The absence types have to exist first, because the days below refer to them by number.
        InsertAbsenceTypes();
        for (const auto& [user, name] : {std::pair{kGone, "Alt"}, std::pair{kQuote, "O'Neil"}})
            Insert("users", {V("user_nr", user), V("shortcut", name), V("firstname", "Olaf"), V("lastname", name),
                             I("accessmode", 0)});
        // Sets everybody active, the users of the base fixture included, and only then takes one
        // out. In the reverse order the inactive employee would become active again.
        Exec("update users set active = 1");
        THLDBParams gone = P(kGone);
        Exec("update users set active = 0 where user_nr = :nr", gone);
        // Every day counts eight hours, the half day too; what makes a day a half one here is its
        // absence type.
        const auto day = [&](const std::string& nr, const std::string& user, TDateTime date, const std::string& type,
                             const std::string& block) {
            Insert("absencedays", {V("absenceday_nr", nr), V("user_nr", user), V("absenceblock_nr", block),
                                   V("absencetype_nr", type), D("itemdate", date), N("hours", 8)});
        };
        day(kJan30, kUser, EncodeDate(2026, 1, 30), kVacation, kBlock);
        day(kJan31, kUser, EncodeDate(2026, 1, 31), kVacationHalf, kEmpty);
        day(kFeb1, kUser, EncodeDate(2026, 2, 1), kSick, kEmpty);
        day(kOther, kUser2, EncodeDate(2026, 1, 15), kSick, kEmpty);
        day(kNoJob, kNoEmployment, EncodeDate(2026, 1, 20), kVacation, kEmpty);
        day(kCancelled, kUser, EncodeDate(2026, 1, 5), kVacation, kEmpty);
        day(kInactive, kGone, EncodeDate(2026, 1, 6), kVacation, kEmpty);
        day(kQuoted, kQuote, EncodeDate(2026, 1, 7), kVacation, kEmpty);
        // Cancelling sets a timestamp and keeps the row, which is why Live looks for a null
        // storniert and not just for the number.
        Exec("update absencedays set storniert = :now where absenceday_nr = :nr", P(kCancelled));
        // The helpers may or may not have left a transaction open, and committing without one is
        // avoided.
        if (C()->InTransaction()) C()->Commit();
        // The date filters count from this day, so it is fixed: this month means January 2026 and
        // last month December 2025. The last day of a month also puts 1 February just outside the
        // current one.
        SetToday(2026, 1, 31);
        ActWith({hlrights::ViewAbsences, hlrights::NewAbsence, hlrights::EditAbsences, hlrights::DeleteAbsences});
    }
    // The acting supervisor's own rights group holds exactly these rights; he acts as his next login reads him.
    void ActWith(const std::vector<std::string>& rights) {
        SetOwnRights(C(), kSupervisor, rights);
        Commit();
        fActing = LoginUser(*C(), kSupervisor);
    }
    using TList = TWTTestList<THLWTAbsenceDayList, THLWTAbsenceDayCommands>;
    // Gives each caller its own list, so filters, grouping and selection do not carry over from
    // one case to the next.
    std::unique_ptr<TList> List() {
        auto l = std::make_unique<TList>();
        // This order is the index used with Value on a day's row: 0 is the date, 1 the absence
        // name, 2 the employee and 3 the half-day mark. Inserting a column in between shifts the
        // expectations.
        l->Definition.ColumnsAvailable = {hlalcDate, hlalcAbsencename, hlalcUsername, hlalcHalfDay};
        l->Attach(*C(), "{6F2D1C3B-8E47-4A5D-9B21-3C4E5F607182}", "absenceday_nr",
                  [this](TqdHLListCore& core, THLWTAbsenceDayList& list) {
                      return std::make_unique<THLWTAbsenceDayCommands>(core, list, fActing, *C());
                  });
        // Keeps only deletions of absences. Other announcements are dropped, so a test can compare
        // the whole vector.
        l->Commands->Broadcast = [this](THLItemType type, THLItemChangedState state, const std::string& nr) {
            if (type == hlitAbsence && state == hlicsDelete) fBroadcast.push_back(nr);
        };
        return l;
    }
    // Leaves group rows out and sorts the keys, so a comparison depends neither on grouping nor on
    // the list's order. The expected keys must be sorted in the same way.
    static std::vector<std::string> Keys(const TList& l) {
        std::vector<std::string> out;
        for (const THLTreeNode* node : l.Core.Nodes().All())
            if (node->Kind == ntablAbsence && !node->Key.empty()) out.push_back(node->Key);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Needs at least one node and no null among them, so each key has to be in the tree already.
    // The first node also gets the focus.
    static void Select(TList& l, const std::vector<const THLTreeNode*>& nodes) {
        l.Core.ClearSelection(true);
        for (const THLTreeNode* node : nodes) l.Core.SetNodeState(*node, true, node == nodes.front());
        l.Core.SetFocusedKey(nodes.front()->Key);
    }
    // 1 while the day stands, 0 once it has been cancelled, which allows a test to add up several
    // days.
    int Live(const std::string& nr) {
        return Count("select count(*) from absencedays where storniert is null and absenceday_nr = :nr", P(nr));
    }
    std::vector<std::string> fBroadcast;
};

TEST_P(WTAbsenceDayListDB, ReadsTheRowsItIsAskedFor) {
    if (IsSkipped()) GTEST_SKIP();
    // One row of the table holds the settings of a read and the days it must bring; What names the
    // case in a failure message.
    struct TCase {
        const char* What;
        std::string Master;
        bool WithoutMaster;
        TqdHLTreeFilterDate Filter;
        std::string Types;
        TWTAbsencetypeCategory Category;
        std::string Name;
        std::vector<std::string> Keys;
    };
    // The cancelled day and the inactive employee's day are expected in none of the cases. In the
    // second case the middle entry would bring everybody's days if it became part of the
    // statement's text, so four keys show that it was passed over. In the month case 1 February is
    // missing because today is 31 January.
    const std::vector<TCase> cases = {
        {"one master", kUser, false, hlfdDateAll, "", wtatcNone, "", {kJan30, kJan31, kFeb1}},
        {"masters, a quote skipped",
         kUser + ";x' or '1'='1;" + kUser2,
         false,
         hlfdDateAll,
         "",
         wtatcNone,
         "",
         {kJan30, kJan31, kFeb1, kOther}},
        {"no master", "", true, hlfdDateAll, "", wtatcNone, "", {kJan30, kJan31, kFeb1, kOther, kNoJob, kQuoted}},
        {"no master, not allowed", "", false, hlfdDateAll, "", wtatcNone, "", {}},
        {"this month on 31 January", kUser, false, hlfdDateThisMonth, "", wtatcNone, "", {kJan30, kJan31}},
        {"vacation types", kUser, false, hlfdDateAll, kVacation + ";" + kVacationHalf, wtatcNone, "", {kJan30, kJan31}},
        {"sickness", "", true, hlfdDateAll, "", wtatcSick, "", {kFeb1, kOther}},
        {"a quote in the search", "", true, hlfdDateAll, "", wtatcNone, "o'ne", {kQuoted}},
    };
    // Adds the company-wide right, since otherwise the cases without a master would show the
    // acting user's own days only, as the next test checks.
    ActWith({hlrights::ViewAbsences, hlrights::NewAbsence, hlrights::EditAbsences, hlrights::DeleteAbsences,
             hlrights::SeeAbsencesOfCompany});
    for (const TCase& c : cases) {
        // Emptied for each case, so that a message recorded below belongs to the case being run.
        fDialogs->Shown.clear();
        auto l = List();
        l->Core.SetVisibilitymode(hlvmAll);
        l->Definition.MasterUser_nr = c.Master;
        l->Definition.DisplayDataWithoutMaster = c.WithoutMaster;
        l->Definition.SetFilterDate(c.Filter);
        l->Definition.FilterAbsencetype_Nr = c.Types;
        l->Definition.FilterAbsencetypeCategory = c.Category;
        l->Definition.FilterUsername = c.Name;
        // Read reports whether any rows came, so the case that is not allowed to run without a
        // master expects false.
        EXPECT_EQ(l->Core.Read(), !c.Keys.empty()) << c.What;
        // No dialog is expected in any case. Each one shown becomes a failure with its text, which
        // tells more than a wrong count.
        for (const std::string& s : fDialogs->Shown) ADD_FAILURE() << c.What << ": " << s;
        std::vector<std::string> want = c.Keys;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(Keys(*l), want) << c.What;
    }
    // The texts of a row; a day without employment shows so.
    auto l = List();
    l->Core.SetVisibilitymode(hlvmAll);
    l->Definition.DisplayDataWithoutMaster = true;
    ASSERT_TRUE(l->Core.Read());
    const THLTreeNode& half = *l->Core.Nodes().Find(kJan31);
    EXPECT_EQ(half.Value(0), "Sa. 31.01.2026");
    EXPECT_EQ(half.Value(1), "Urlaub halber Tag");
    EXPECT_EQ(half.Value(3), "J");
    EXPECT_FALSE(l->Definition.Rec(half)->hasnoemployment);
    const THLTreeNode& nojob = *l->Core.Nodes().Find(kNoJob);
    EXPECT_TRUE(l->Definition.Rec(nojob)->hasnoemployment);
    const std::string hint = *l->Definition.Hint(l->Core, nojob, 1);
    // Compares what follows the first line break and leaves the first line open. Without a line
    // break npos + 1 wraps to 0, and the whole hint is compared.
    EXPECT_EQ(hint.substr(hint.find('\n') + 1), "Keine Beschäftigung vorhanden");
    // Sorting by the employee column orders by last name.
    l->Core.SetSort(vtcUsername, 0);
    ASSERT_TRUE(l->Core.Read());
    EXPECT_EQ(l->Core.Nodes().Root().Children.front()->Key, kOther) << "Beispiel before Muster";
}

TEST_P(WTAbsenceDayListDB, WithoutMasterOnlyTheVisibleEmployeesShow) {
    if (IsSkipped()) GTEST_SKIP();
    // A day of the acting user; the second employee is the acting user's staff.
    const std::string kMine = Id(819);
    // The acting user needs a day of his own here: it tells a list narrowed to himself from an
    // empty one.
    Insert("absencedays", {V("absenceday_nr", kMine), V("user_nr", kSupervisor), V("absenceblock_nr", kEmpty),
                           V("absencetype_nr", kVacation), D("itemdate", EncodeDate(2026, 1, 9)), N("hours", 8)});
    THLDBParams staff;
    staff.Add("boss", Variant(kSupervisor));
    staff.Add("nr", Variant(kUser2));
    // Makes the second employee the acting user's staff, so that the mode for employees in one's
    // charge has exactly one day to find, kOther.
    Exec("update employments set supervisor_nr = :boss where user_nr = :nr", staff);
    if (C()->InTransaction()) C()->Commit();
    const std::vector<std::string> everybody = {kJan30, kJan31, kFeb1, kOther, kNoJob, kQuoted, kMine};
    struct TCase {
        TqdHLVisibilityMode Mode;
        std::string Right;
        std::string Master;
        std::vector<std::string> Keys;
    };
    // A mode and a right work together. The mode for all falls back to the user's own day without
    // a right to see more, and the mode for own days stays narrow even with the company right. The
    // staff mode shows kOther without the user's own day, but falls back to that day when its
    // right is missing.
    const std::vector<TCase> cases = {
        {hlvmOwn, std::string(), std::string(), {kMine}},
        {hlvmAll, std::string(), std::string(), {kMine}},
        {hlvmOwn, hlrights::SeeAbsencesOfCompany, std::string(), {kMine}},
        {hlvmAll, hlrights::SeeAbsencesOfCompany, std::string(), everybody},
        {hlvmAll, hlrights::SeeAbsencesOfWorkgroups, std::string(), everybody},
        {hlvmInChargeOfEmployee, hlrights::SupervisorSeesAbsencesOfStaff, std::string(), {kOther}},
        {hlvmInChargeOfEmployee, std::string(), std::string(), {kMine}},
        // A master employee is shown whatever the visibility.
        {hlvmOwn, std::string(), kUser, {kJan30, kJan31, kFeb1}},
    };
    for (const TCase& c : cases) {
        // The rights change before List() is called, so each case logs in again and builds its
        // list for that user. ViewAbsences is kept throughout, so the second right is what makes
        // the difference.
        ActWith(c.Right.empty() ? std::vector<std::string>{hlrights::ViewAbsences}
                                : std::vector<std::string>{hlrights::ViewAbsences, c.Right});
        auto l = List();
        l->Core.SetVisibilitymode(c.Mode);
        l->Definition.DisplayDataWithoutMaster = true;
        l->Definition.MasterUser_nr = c.Master;
        // Every case expects at least one day, so the read must succeed each time.
        EXPECT_TRUE(l->Core.Read());
        std::vector<std::string> want = c.Keys;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(Keys(*l), want) << "mode " << c.Mode << " right " << c.Right << " master " << c.Master;
    }
    // A change of an invisible employee's day does not bring it in.
    ActWith({hlrights::ViewAbsences});
    auto l = List();
    l->Definition.DisplayDataWithoutMaster = true;
    ASSERT_TRUE(l->Core.Read());
    THLItemChangedState state = hlicsUpdateAndSelect;
    // The announced day belongs to the user's staff, but the right to see staff is missing now.
    // Even a state that asks for the day to be selected must not add it.
    l->Commands->ItemChanged(hlitAbsence, state, kOther, std::string(), nullptr);
    EXPECT_EQ(Keys(*l), std::vector<std::string>{kMine});
}

TEST_P(WTAbsenceDayListDB, AChangeReadsThatOneDayAgain) {
    if (IsSkipped()) GTEST_SKIP();
    auto l = List();
    l->Definition.MasterUser_nr = kUser;
    // Set before the read, so that the first tree is already grouped by absence type and a day can
    // later be seen moving between groups.
    l->Commands->GroupBy = hlgbalAbsencetype;
    ASSERT_TRUE(l->Core.Read(kFeb1));
    // A dash stands for a day that is not in the tree, so a missing row shows up as a failed
    // comparison and not as a null access.
    const auto groupOf = [&](const std::string& key) {
        const THLTreeNode* node = l->Core.Nodes().Find(key);
        return node && node->Parent ? node->Parent->Value(0) : std::string("-");
    };
    ASSERT_EQ(groupOf(kJan30), "Urlaub");
    // Changed behind the list: 30 January becomes a sick day, 31 January is cancelled, a new day comes, and a day
    // nobody announces.
    const std::string kNew = Id(820), kSilent = Id(821);
    for (const auto& [nr, date] :
         {std::pair{kNew, EncodeDate(2026, 1, 28)}, std::pair{kSilent, EncodeDate(2026, 1, 27)}})
        Insert("absencedays", {V("absenceday_nr", nr), V("user_nr", kUser), V("absenceblock_nr", kEmpty),
                               V("absencetype_nr", kVacation), D("itemdate", date), N("hours", 8)});
    THLDBParams sick;
    sick.Add("type", Variant(kSick));
    sick.Add("nr", Variant(kJan30));
    // Written straight to the table and not through the commands, so the list still shows the old
    // state until ItemChanged is called.
    Exec("update absencedays set absencetype_nr = :type where absenceday_nr = :nr", sick);
    Exec("update absencedays set storniert = :now where absenceday_nr = :nr", P(kJan31));
    if (C()->InTransaction()) C()->Commit();

    // Selected holds the keys expected after the step. The steps run on one list and build on each
    // other, so their order is part of the test.
    struct TCase {
        THLItemChangedState State;
        std::string Key;
        std::vector<std::string> Selected;
    };
    // The starting point of the trace: with 1 February selected, the first state must keep it, the
    // plain re-read of the cancelled day must leave nothing selected, and the last state must
    // select the new day.
    Select(*l, {l->Core.Nodes().Find(kFeb1)});
    const std::vector<TCase> cases = {
        {hlicsUpdateAndKeepSelection, kJan30, {kFeb1}},
        {hlicsRereadItem, kJan31, {}},
        {hlicsUpdateAndSelect, kNew, {kNew}},
    };
    for (const TCase& c : cases) {
        THLItemChangedState state = c.State;
        l->Commands->ItemChanged(hlitAbsence, state, c.Key, std::string(), nullptr);
        std::vector<std::string> selected;
        // Group rows are not filtered out here, so a group that became selected by mistake would
        // add its key and fail the comparison.
        for (const THLTreeNode* node : l->Core.Nodes().All())
            if (node->Selected) selected.push_back(node->Key);
        EXPECT_EQ(selected, c.Selected) << "state " << c.State;
    }
    EXPECT_EQ(groupOf(kJan30), "Krank") << "moved to its new group";
    EXPECT_EQ(l->Core.Nodes().Find(kJan31), nullptr) << "a cancelled day goes";
    EXPECT_EQ(groupOf(kNew), "Urlaub");
    // This day was committed together with the others but never announced. If it were in the tree,
    // the list would have read everything again instead of one day.
    EXPECT_EQ(l->Core.Nodes().Find(kSilent), nullptr) << "no whole re-read";
    // The tree began with three groups: vacation, half-day vacation and sickness. The only half
    // day was cancelled, which leaves two.
    ASSERT_EQ(l->Core.Nodes().Root().Children.size(), 2u) << "the half-day group left empty is gone";
    const THLTreeNode& vacation = *l->Core.Nodes().Find(kNew)->Parent;
    // 30 January has left the group and 28 January has joined it, so the count beside the caption
    // must have followed both changes.
    EXPECT_EQ(vacation.StaticTexts[0], "(1)");
}

TEST_P(WTAbsenceDayListDB, DeleteAsksAndCancelsTheSelectedDays) {
    if (IsSkipped()) GTEST_SKIP();
    auto l = List();
    l->Definition.MasterUser_nr = kUser;
    ASSERT_TRUE(l->Core.Read());
    Select(*l, {l->Core.Nodes().Find(kJan30)});
    fDialogs->Shown.clear();
    // The answer is in place before the command runs, because the dialog takes it from there.
    // After No the command returns false and the day stays live.
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(l->Commands->DeleteSelected(true));
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0],
              "Abwesenheit löschen|Wollen Sie die Abwesenheit\r\n\r\n\"30.01.2026 Urlaub\"\r\n\r\nwirklich löschen?");
    EXPECT_EQ(Live(kJan30), 1);

    Select(*l, {l->Core.Nodes().Find(kJan30), l->Core.Nodes().Find(kJan31)});
    // Two keys and one separator between them: keys of 38 characters would give 77.
    EXPECT_EQ(l->Commands->SelectedListAbsenceday_Nr().size(), 2 * kJan30.size() + 1);
    fDialogs->Shown.clear();
    fDialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(l->Commands->DeleteSelected(true));
    EXPECT_EQ(fDialogs->Shown[0], "Abwesenheit löschen|Wollen Sie die 2 Abwesenheiten wirklich löschen?");
    EXPECT_EQ(Live(kJan30) + Live(kJan31), 0);
    EXPECT_EQ(Keys(*l), std::vector<std::string>{kFeb1});
    // Exactly the two cancelled days, each announced once. The delete answered with No is part of
    // the comparison too, since it must not have announced anything.
    EXPECT_EQ(fBroadcast, (std::vector<std::string>{kJan30, kJan31}));

    // A group row in the selection is counted, not deleted; the last day leaves an empty list.
    l->Commands->GroupBy = hlgbalUser;
    ASSERT_TRUE(l->Core.Read());
    ASSERT_EQ(l->Core.Nodes().Root().Children.size(), 1u);
    EXPECT_EQ(l->Core.Nodes().Root().Children.front()->Value(0), "Erika Muster");
    // Selects the one remaining day together with its group row. The question therefore speaks of
    // two absences although a single day can be cancelled.
    Select(*l, {l->Core.Nodes().Find(kFeb1), l->Core.Nodes().Root().Children.front().get()});
    fDialogs->Shown.clear();
    fDialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(l->Commands->DeleteSelected(true));
    EXPECT_EQ(fDialogs->Shown[0], "Abwesenheit löschen|Wollen Sie die 2 Abwesenheiten wirklich löschen?");
    EXPECT_EQ(Live(kFeb1), 0);
    // The group row has to go with its last day, or the tree would not be empty.
    EXPECT_TRUE(l->Core.Nodes().Empty());
}

TEST_P(WTAbsenceDayListDB, ADayThatCannotBeCancelledStaysWhileTheOthersGo) {
    if (IsSkipped()) GTEST_SKIP();
    auto l = List();
    l->Definition.MasterUser_nr = kUser;
    ASSERT_TRUE(l->Core.Read());
    // The hook is dereferenced in the next step, so the test stops here if it is not set.
    ASSERT_TRUE(l->Commands->DeleteInDB);
    // A copy of the original hook, taken before it is replaced. The replacement captures this copy
    // by value; calling through DeleteInDB itself would make it call itself without end.
    const THLHook<bool(const std::string&)> cancel = *l->Commands->DeleteInDB;
    l->Commands->DeleteInDB = [cancel, locked = kJan31](const std::string& key) {
        return key != locked && cancel(key);
    };
    Select(*l, {l->Core.Nodes().Find(kJan30), l->Core.Nodes().Find(kJan31)});
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_TRUE(l->Commands->DeleteSelected(true)) << "one day was cancelled, though the last one was not";
    // The table and the tree must agree afterwards: the refused day is still live and still has
    // its row.
    EXPECT_EQ(Live(kJan30), 0);
    EXPECT_EQ(Live(kJan31), 1);
    EXPECT_NE(l->Core.Nodes().Find(kJan31), nullptr);
}

TEST_P(WTAbsenceDayListDB, CommandsOpenTheBlocksAndKeepTheirSettings) {
    if (IsSkipped()) GTEST_SKIP();
    auto l = List();
    l->Definition.MasterUser_nr = kUser;
    std::vector<std::string> opened;
    // Stands in for the dialog. The key is an output: the command is expected to read the list
    // again and put the focus on the day named here.
    l->Commands->NewBlock = [&](std::string& key, const std::string& user, const std::string& type) {
        opened.push_back("new " + user + " " + type);
        key = kJan31;
        return true;
    };
    l->Commands->EditBlock = [&](const std::string& block) {
        opened.push_back("edit " + block);
        return true;
    };
    // The key passed to Read sets the focus on 30 January, whose employee and type are the ones
    // New is expected to hand to the dialog.
    ASSERT_TRUE(l->Core.Read(kJan30));
    l->Commands->ExecutePopupmenuCommand(pmcalNew);
    EXPECT_EQ(l->Core.FocusedKey(), kJan31) << "read again with the new key";
    Select(*l, {l->Core.Nodes().Find(kJan30)});
    l->Commands->ExecutePopupmenuCommand(pmcalEdit);
    Select(*l, {l->Core.Nodes().Find(kJan31)});
    EXPECT_FALSE(l->Commands->CheckEnabled(pmcalEdit)) << "a day without block";
    // The command is run although it is disabled. That opened holds two entries below shows that
    // it did not reach the dialog.
    l->Commands->ExecutePopupmenuCommand(pmcalEdit);
    EXPECT_EQ(opened, (std::vector<std::string>{"new " + kUser + " " + kVacation, "edit " + kBlock}));

    // Without the add right New is neither offered nor enabled.
    ActWith({hlrights::ViewAbsences});
    // The commands object was built under the earlier rights and is not replaced. Registering
    // again has to drop New from the list's commands, since the user behind it has changed.
    l->Commands->Register();
    EXPECT_FALSE(l->Commands->CheckVisible(pmcalNew));
    EXPECT_FALSE(l->Commands->CheckEnabled(pmcalNew));
    EXPECT_EQ(l->Core.FindCommand(pmcalNew), nullptr);

    // The grouping and the date filter survive in the user parameters.
    l->Commands->ExecutePopupmenuCommand(pmcalGroupByAbsencetype);
    l->Commands->ExecutePopupmenuCommand(pmcalFilterDateLastMonth);
    // Date and name come back when the settings are read; the employee column stays hidden.
    for (const int column : {vtcDate, vtcAbsencename, vtcUsername}) l->Core.SetColumnVisible(column, false);
    // Built by hand and not with List(), because the stored settings have to be in place before
    // Initialize reads them. The tree GUID must be the same as the first list's, as must the
    // available columns, for the settings to fit.
    TList second;
    // Copies the text into a store of its own, so what comes back was really written out by the
    // first list and is not shared with it.
    second.Store.SetText(l->Store.Text());
    second.Core.Store = &second.Store;
    second.Core.SetTreeGUID(l->Core.TreeGUID());
    second.Core.Connection = C();
    second.Definition.ColumnsAvailable = l->Definition.ColumnsAvailable;
    second.Core.SetDefinition(&second.Definition);
    second.Commands = std::make_unique<THLWTAbsenceDayCommands>(second.Core, second.Definition, fActing, *C());
    second.Commands->Register();
    second.Core.Initialize();
    EXPECT_EQ(second.Commands->GroupBy, hlgbalAbsencetype);
    EXPECT_EQ(second.Definition.FilterDate(), hlfdDateLastMonth);
    // The month before January 2026 lies in the previous year, so this also checks the step across
    // the turn of the year.
    EXPECT_EQ(second.Definition.FilterDateFrom(), EncodeDate(2025, 12, 1));
    EXPECT_TRUE(second.Core.Columns()[vtcDate].Visible);
    EXPECT_TRUE(second.Core.Columns()[vtcAbsencename].Visible);
    EXPECT_FALSE(second.Core.Columns()[vtcUsername].Visible);
}

} // namespace hl::test::wtabsencedaysdb
