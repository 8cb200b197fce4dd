// labels: ui sqlite
// The team absence calendar through its widget on SQLite (clock at 15.04.2026): the space key sets the chosen type
// on a day cell and removes it again, a click sets it only in the edit mode, a type set for the same day of two
// employees asks once per type it overwrites, a closed month keeps its days, the context menu of a day with a
// block and of a holiday, going to today, and the export rows.
#include "screens/worktime/widgets/qdWTAbsencesTeamTree.h"

#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "exchange/HLFuncsExport.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "worktime/WTAbsences.h"
#include "worktime/tests/WTTotalsFixture.h"

#include <QAction>
#include <QTest>
#include <QToolBar>

#include <utility>

namespace hl::test::wttotals {

// Opens the team calendar for two employees, with the supervisor acting in each test. Three
// columns stand before the days, so day d is in column 3 + d - 1, for example the 10th in column
// 12; column 2 holds the number of sick days.
class WTAbsencesTeamWidget : public WTTotals {
protected:
    void SetUp() override {
        WTTotals::SetUp();
        // Without this check a skipped or failed base SetUp would still go on to the inserts and
        // the login.
        if (IsSkipped() || HasFatalFailure()) return;
        InsertAbsenceTypes();
        // The rows are committed before the login reads them. The commit after the login keeps the
        // rights written for it.
        if (C()->InTransaction()) C()->Commit();
        // the acting supervisor logs in from his row and his own rights group
        fActing = LoginWithOwnRights(*C(), kSupervisor,
                                     {hlrights::ViewAbsences, hlrights::NewAbsence, hlrights::EditAbsences,
                                      hlrights::DeleteAbsences, hlrights::SeeAbsencesOfCompany});
        Commit();
    }
    // Returns the calendar already read and visible for one month. Month, employees and visibility
    // are set before the read, and a change made afterwards shows only after another Read.
    std::unique_ptr<TqdWTAbsencesTeamTree> Open(int year, int month) {
        auto tree = std::make_unique<TqdWTAbsencesTeamTree>();
        THLWTAbsencesTeamListBinding& b = tree->Binding();
        b.Visibility.Mode = hlvmAll;
        b.Rows.Filter.FilterYear = year;
        b.Rows.Filter.FilterMonth = month;
        // Several employees are given as one string, with their keys separated by a semicolon.
        b.Rows.Filter.MasterUser_Nr = kUser + ";" + kUser2;
        THLWTAbsencesTeamKit& kit = tree->Connect(fActing, A());
        // The kit comes from Connect, so this cannot be set earlier. It keeps a pointer to the
        // fixture's settings, which outlive the tree because each test owns its tree locally.
        kit.Sys = &fSys;
        tree->Read(A());
        tree->show();
        return tree;
    }
    // Focuses the employee's day cell.
    void Focus(TqdWTAbsencesTeamTree& tree, const std::string& user, int day) {
        // The row is found by the employee's key and not by a fixed position. If no row has the
        // key, the current cell stays where it was.
        QTreeView* view = tree.Tree().View();
        const THLTreeNodes& nodes = tree.Core().Nodes();
        for (int r = 0; r < static_cast<int>(nodes.Root().Children.size()); ++r)
            if (nodes.Root().Children[static_cast<std::size_t>(r)]->Key == user)
                view->setCurrentIndex(view->model()->index(r, 3 + day - 1));
        view->setFocus();
    }
    // Counts the employee's days of one type that are not cancelled, from midnight up to but not
    // including the next midnight. An itemdate with a time of day is therefore still found.
    int Live(const std::string& user, TDateTime day, const std::string& type) {
        THLDBParams p = P(user);
        p.SetDateTime("d", day);
        p.SetDateTime("e", day + 1);
        p.Add("t", Variant(type));
        return Count("select count(*) from absencedays where storniert is null and user_nr = :nr and itemdate >= :d "
                     "and itemdate < :e and absencetype_nr = :t",
                     p);
    }
    // Created with the fixture, ahead of SetUp, since a widget needs the application object.
    QApplication& fApp = HLTestApplication();
};

TEST_P(WTAbsencesTeamWidget, SpaceAndClicksToggleTheChosenType) {
    auto tree = Open(2026, 3);
    THLWTAbsencesTeamKit& kit = *tree->Kit();
    // Only chooses the type. Nothing is set until the space key or a click is used on a cell.
    kit.ExecutePopupmenuCommand(pmcabtSetChosenAbsencetype, kSick);
    const TDateTime monday = EncodeDate(2026, 3, 2);
    Focus(*tree, kUser, 2);
    QTest::keyClick(tree->Tree().View(), Qt::Key_Space);
    EXPECT_EQ(Live(kUser, monday, kSick), 1) << "set by the space key";
    EXPECT_EQ(tree->Core().Nodes().Find(kUser)->Value(2), "1") << "the row's sick days";
    // The same key on the same cell now finds the chosen type there and removes it instead of
    // setting it.
    QTest::keyClick(tree->Tree().View(), Qt::Key_Space);
    EXPECT_EQ(Live(kUser, monday, kSick), 0) << "removed again";

    QTreeView* view = tree->Tree().View();
    // The cell of 3 March in the first row, column 5. Whose row that is depends on the order of
    // the list, so the checks take the employee from the first node.
    const QRect cell = view->visualRect(view->model()->index(0, 3 + 3 - 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(Live(tree->Core().Nodes().Root().Children[0]->Key, monday + 1, kSick), 0) << "no edit mode";
    // The same cell is clicked again after this, so the edit mode is the only difference between
    // the two clicks.
    kit.ExecutePopupmenuCommand(pmcabtEditModeToggle);
    EXPECT_EQ(kit.EditMode, wtemOn);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(Live(tree->Core().Nodes().Root().Children[0]->Key, monday + 1, kSick), 1) << "set by the click";

    // This request and the day attached to it close March for the second employee only. The space
    // key must then leave the cell alone and show a message.
    const std::string request = Request(kUser2, 2026, 3, 1, true, false, false, false);
    Day(kUser2, EncodeDate(2026, 3, 4), 8, 8, 0, kEmpty, "", request);
    Focus(*tree, kUser2, 4);
    QTest::keyClick(tree->Tree().View(), Qt::Key_Space);
    EXPECT_EQ(Live(kUser2, EncodeDate(2026, 3, 4), kSick), 0) << "a closed month keeps its days";
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_NE(fDialogs->Shown.back().find("bereits abgeschlossen"), std::string::npos) << fDialogs->Shown.back();
}

TEST_P(WTAbsencesTeamWidget, ATypeForTwoEmployeesAsksOncePerType) {
    const TDateTime day = EncodeDate(2025, 3, 3);
    // Both employees get a vacation on the same Monday, so setting the sick type has two days to
    // overwrite.
    for (const std::string& user : {kUser, kUser2})
        ASSERT_FALSE(SetAbsenceForDateRange(A(), fActing, user, kVacation, std::string(), day).empty());
    auto tree = Open(2025, 3);
    THLWTAbsencesTeamKit& kit = *tree->Kit();
    Focus(*tree, kUser, 3);
    // The command works on the selected rows, here both employees, at the day focused before. The
    // cast is needed because the tree hands its nodes out as const.
    for (const THLTreeNode* node : tree->Core().Nodes().All()) const_cast<THLTreeNode*>(node)->Selected = true;
    fDialogs->Answers = {HLDialogIdYes};
    // Takes the type directly, without the chosen type that the space key and clicks use.
    kit.ExecutePopupmenuCommand(pmcabtSetAbsencetype, kSick);
    EXPECT_EQ(Live(kUser, day, kSick), 1);
    EXPECT_EQ(Live(kUser2, day, kSick), 1);
    int questions = 0;
    // Counts by title, so that other messages do not disturb the result.
    for (const std::string& shown : fDialogs->Shown)
        if (shown.find("Abwesenheit überschreiben") != std::string::npos) ++questions;
    EXPECT_EQ(questions, 1) << "the second employee's vacation is overwritten without asking again";
    EXPECT_EQ(tree->Core().Nodes().Find(kUser)->Value(2), "1") << "read again: the row's sick days";
}

// The read brings the employee's worked hours of the days without absence and his vacation requests on their work
// days ("[UA]", half a day at a half-day begin), and marks today.
TEST_P(WTAbsencesTeamWidget, TheReadShowsWorkedHoursAndVacationRequests) {
    Day(kUser, EncodeDate(2026, 3, 3), 7.5, 8, -0.5);
    Insert("vacationrequests",
           {V("vacationrequest_nr", CreateGUIDString()), V("user_nr", kUser), D("date_begin", EncodeDate(2026, 3, 5)),
            D("date_end", EncodeDate(2026, 3, 6)), I("halfday_begin", 1), I("approvementstate", 0)});
    if (C()->InTransaction()) C()->Commit();
    auto tree = Open(2026, 3);
    // Open has already read the month without the requests, so they appear only with the second
    // Read.
    tree->Binding().Context.VacationRequestsActive = true; // the system's vacation requests on
    ASSERT_TRUE(tree->Read(A()));
    const THLTreeNode& row = *tree->Core().Nodes().Find(kUser);
    const auto day = [&](int d) { return row.Value(static_cast<std::size_t>(3 + d - 1)); };
    // Formatted with the same function as the expectation, so the decimal separator of the system
    // does not matter.
    EXPECT_EQ(day(3), FormatFloat("0.00", 7.5)) << "the worked hours of the day";
    // 5 March must carry the request mark with something added for the half day, while 6 March, a
    // full day, shows exactly "[UA]".
    EXPECT_NE(day(5).find("UA]"), std::string::npos) << day(5);
    EXPECT_NE(day(5), "[UA]") << "the request begins with half a day";
    EXPECT_EQ(day(6), "[UA]");
    EXPECT_EQ(tree->Binding().Context.Today, Date());
}

// A click sets a vacation day until another type is chosen; the toolbar's "Neue Abwesenheit" is the one drop-down; the
// options and the filter are stored under the list's keys.
TEST_P(WTAbsencesTeamWidget, VacationAtFirstOneNewButtonAndTheStoredKeys) {
    auto tree = Open(2026, 3);
    THLWTAbsencesTeamKit& kit = *tree->Kit();
    EXPECT_EQ(kit.ChosenAbsencetype_Nr, kVacation);
    int news = 0;
    // Hidden actions with the same caption are not counted, since only what the user sees matters.
    for (QAction* a : tree->Tree().Toolbar()->actions())
        if (a->isVisible() && a->text().remove('&') == "Neue Abwesenheit") ++news;
    EXPECT_EQ(news, 1);
    kit.ExecutePopupmenuCommand(pmcabtOptionsShowPersNumbersToggle);
    kit.ExecutePopupmenuCommand(pmcabtSetFilterAbsencetype, kSick);
    TqdMemIniFile store;
    store.WriteString("Config", "Started", "1");
    // The tree writes into a local store for this one call. Its own store is put back before the
    // ASSERT, which can leave the test early; otherwise the tree would be left with a pointer to a
    // store destroyed before it.
    TqdMemIniFile* const own = std::exchange(tree->Core().Store, &store);
    const bool written = tree->Core().WriteUserparams("", 0);
    tree->Core().Store = own;
    ASSERT_TRUE(written);
    const std::string section = tree->Core().Section();
    EXPECT_EQ(store.ReadString(section, "ShowPersnumber", ""), "1");
    EXPECT_EQ(store.ReadString(section, "FilterAbsencetype", ""), kSick);
}

TEST_P(WTAbsencesTeamWidget, MenusTodayAndExport) {
    const TDateTime day = EncodeDate(2026, 3, 10);
    InsertAbsenceBlock(A(), fActing, kUser, kSick, std::string(), day, day, false);
    // The employee has just this one block, so its key can be read by the user alone. The day is
    // then set with that key, which ties it to the block.
    const std::string block = Text("select absenceblock_nr from absenceblocks where user_nr = :nr", P(kUser));
    ASSERT_FALSE(SetAbsenceForDateRange(A(), fActing, kUser, kSick, block, day).empty());
    auto tree = Open(2026, 3);
    THLWTAbsencesTeamKit& kit = *tree->Kit();
    Focus(*tree, kUser, 10);
    const auto captions = [&](int column) {
        std::vector<std::string> out;
        for (const THLMenuItem& i : tree->Core().BuildContextMenu(column))
            if (!i.IsSeparator()) out.push_back(i.Caption + (i.Enabled ? "" : " (aus)"));
        return out;
    };
    const std::vector<std::string> withBlock = captions(3 + 10 - 1);
    EXPECT_NE(std::find(withBlock.begin(), withBlock.end(), "&Bearbeiten"), withBlock.end());
    EXPECT_NE(std::find(withBlock.begin(), withBlock.end(), "&Löschen"), withBlock.end());
    // The focus moves before the menu is built again. 11 March has no block, so it can be given an
    // absence but offers no enabled entry for editing one.
    Focus(*tree, kUser, 11);
    const std::vector<std::string> plain = captions(3 + 11 - 1);
    EXPECT_EQ(std::find(plain.begin(), plain.end(), "&Bearbeiten"), plain.end()) << "no block on that day";
    EXPECT_NE(std::find(plain.begin(), plain.end(), "Abwesenheit setzen"), plain.end());

    const std::unique_ptr<THLMemTable> rows =
        HLWTAbsencesTeamExportTable(tree->Binding().Rows, [](const std::string&) { return std::string("x"); });
    ASSERT_EQ(rows->RecordCount(), 2);
    rows->First();
    // Without this flag the loop would pass silently if the employee's row were missing.
    bool found = false;
    for (; !rows->Eof(); rows->Next())
        if (rows->FieldByName("user_nr").AsString() == kUser) {
            found = true;
            EXPECT_EQ(rows->FieldByName("absencename").AsString(), "Krank: 1 Tage");
        }
    EXPECT_TRUE(found);
    EXPECT_EQ(HLWTAbsencesTeamExportOptions("{G}").Columns.size(), 2u);

    kit.ExecutePopupmenuCommand(pmcabtGotoToday);
    // The calendar was opened on March, so going to today also has to change the month. With the
    // clock at 15 April the focus lands in column 17.
    EXPECT_EQ(tree->Binding().Rows.Filter.FilterMonth, 4);
    EXPECT_EQ(kit.FocusedColumn, 3 + 15 - 1) << "15 April";
    // The slot may be null. The 0 then makes the comparison fail instead of crashing the test.
    EXPECT_EQ(kit.FocusedSlot() ? kit.FocusedSlot()->itemdate : 0, EncodeDate(2026, 4, 15));

    kit.ExecutePopupmenuCommand(pmcabtOptionsShowWeekendsToggle);
    EXPECT_TRUE(tree->Binding().Rows.Filter.ShowWeekends);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTAbsencesTeamWidget, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
