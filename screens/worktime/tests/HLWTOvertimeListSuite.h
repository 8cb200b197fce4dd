/*
 * The fixture fills a database with one fixed set of bookings, and the tests open lists or the
 * booking dialog over it and compare rows, sums and texts with values worked out from that set. A
 * list pairs a core, which reads and holds the nodes, with a definition, which carries the master
 * and the filters, and with the commands, which group, filter and delete. Settings made directly
 * on the definition or the commands take effect at the next Read, while the menu commands read by
 * themselves. Questions go to a queue of dialogs shared by the fixture and the code under test, so
 * a test sets its answers before the call and looks at what was shown afterwards.
 */
#pragma once
// The overtime bookings list on a database: the rows of a master account with their texts, the groups by employee
// and by year with their sums, no rows without a master, the text filters bound, and the delete through the model
// that cancels the booking and recomputes the account. One test file per kind instantiates the suite.
#include "screens/worktime/HLWTOvertimeEdit.h"
#include "screens/worktime/HLWTOvertimeList.h"

#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktimemaster/tests/HLWTMasterListFixture.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "worktime/tests/WTTestRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtovertimedb {

using patchlevel::Id;
using namespace hl::test::wtrows;
using hl::test::wtmaster::TWTTestList;

// The expected counts and sums below all come from the bookings inserted here, so a changed hour,
// date or account shifts the results of several tests at once.
class WTOvertimeListDB : public patchlevel::PatchlevelDatabase {
protected:
    // The user who logs in (kMe) is not the employee whose bookings are listed (kAnna). Both
    // accounts belong to her, so a list by account and a list by user give different rows.
    const std::string kMe = Id(1), kAnna = Id(2), kAccount = Id(11), kOther = Id(12);
    // The first three are the live bookings of kAccount. kCancelled lies on the same account but
    // is cancelled, and kOthers lies on kOther.
    const std::string kClosing = Id(21), kManual = Id(22), kNoDate = Id(23), kCancelled = Id(24), kOthers = Id(25);

    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure in the base call ends that function alone, so without this
        // return the inserts would run on a database that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        InsertRow(C(), "users", {V("user_nr", kAnna), V("firstname", "Anna"), V("lastname", "Berg")});
        // The balance starts at 0 although the bookings below add up to 3.5 hours. A right balance
        // later can thus come from a recomputation alone, not from adding or subtracting one
        // booking.
        InsertRow(C(), "overtimeaccounts",
                  {V("overtimeaccount_nr", kAccount), V("user_nr", kAnna), I("accounttype", 1), N("totalhours", 0)});
        InsertRow(C(), "overtimeaccounts",
                  {V("overtimeaccount_nr", kOther), V("user_nr", kAnna), I("accounttype", 0), N("totalhours", 0)});
        // All bookings share the creation date 2 March 2026, which the created column is compared
        // with. A begin and end of 0 mean a booking without dates.
        const auto booking = [&](const std::string& nr, const std::string& account, double hours, TDateTime begin,
                                 TDateTime end, int manual, const char* comment) {
            InsertRow(C(), "overtimes",
                      {V("overtime_nr", nr), V("overtimeaccount_nr", account), N("totalhours", hours),
                       D("date_begin", begin), D("date_end", end), I("manualentry", manual), V("comment", comment),
                       D("date_created", EncodeDate(2026, 3, 2))});
        };
        // Live hours of kAccount: 2.5 + 2.0 - 1.0 = 3.5. The 7.0 of the other account and the 9.0
        // of the cancelled booking would show in a sum that wrongly took them in.
        booking(kClosing, kAccount, 2.5, EncodeDate(2025, 2, 1), EncodeDate(2025, 2, 28), 0, "Monatsabschluss");
        booking(kManual, kAccount, 2.0, EncodeDate(2026, 1, 5), EncodeDate(2026, 1, 5), 1, "Nachtrag Inventur");
        booking(kNoDate, kAccount, -1.0, 0, 0, 1, "");
        booking(kOthers, kOther, 7.0, EncodeDate(2026, 1, 6), EncodeDate(2026, 1, 6), 1, "anderes Konto");
        booking(kCancelled, kAccount, 9.0, EncodeDate(2026, 1, 7), EncodeDate(2026, 1, 7), 1, "storniert");
        THLDBParams cancelled;
        cancelled.Add("nr", Variant(kCancelled));
        // A booking counts as cancelled once storniert is not null. The creation date serves as
        // the value because it is filled in for all the bookings.
        Exec("update overtimes set storniert = date_created where overtime_nr = :nr", cancelled);
        Commit();
        C()->HLUserNr = kMe;
        const THLWTListDescriptor d = WTOvertimeListDescriptor();
        // All four rights are granted here; BookingDialogRules logs in again with fewer, case by
        // case.
        fUser = LoginWithOwnRights(*C(), kMe, {d.RightView, d.RightCreate, d.RightEdit, d.RightDelete});
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override {
        // The dialog handler is global, so it is taken back before the fixture goes; otherwise
        // later tests would still ask this test's queue.
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    using TList = TWTTestList<THLWTOvertimeList, THLWTOvertimeCommands>;
    // An empty account opens the list without a master. The factory captures the fixture and uses
    // its login, so a test that wants other rights must set fUser before it calls this.
    std::unique_ptr<TList> List(const std::string& account) {
        auto l = std::make_unique<TList>();
        l->Definition.MasterOvertimeaccount_Nr = account;
        for (int c = wtotcDatecreated; c <= wtotcComment; ++c) l->Definition.ColumnsAvailable.insert(c);
        l->Attach(*C(), "{77D9A857-A037-4114-9D81-6D87686C0B8C}", "overtime_nr",
                  [this](TqdHLListCore& core, THLWTOvertimeList& list) {
                      return std::make_unique<THLWTOvertimeCommands>(core, list, fUser, *C());
                  });
        return l;
    }
    // For a group, column 0 holds its caption and column 1 the sum of its hours, so the year 2025
    // with one booking of 2.5 hours reads "2025|2,50".
    std::vector<std::string> TopTexts(const TList& l) const {
        std::vector<std::string> out;
        for (const auto& n : l.Core.Nodes().Root().Children) out.push_back(n->Value(0) + "|" + n->Value(1));
        return out;
    }
    std::shared_ptr<TQueuedDialogs> fDialogs;
    THLUserContext fUser;
};

TEST_P(WTOvertimeListDB, RowsOfTheMasterAccount) {
    if (IsSkipped()) GTEST_SKIP();
    auto l = List(kAccount);
    // The result is kept so that messages shown during a failed read are reported first; asserting
    // at once would end the test without them.
    const bool read = l->Core.Read();
    for (const std::string& s : fDialogs->Shown) ADD_FAILURE() << s;
    ASSERT_TRUE(read);
    EXPECT_EQ(l->Commands->RecordCount(), 3) << "the cancelled booking and the other account stay out";
    const std::string created = FormatDateTime(FormatSettings().ShortDateFormat, EncodeDate(2026, 3, 2));
    const THLTreeNode& closing = *l->Core.Nodes().Find(kClosing);
    // The values stand in column order from 0 to 6, from the period to the comment. The "N"
    // belongs to manualentry 0; the manual booking below has "J".
    EXPECT_EQ(closing.Values,
              (std::vector<std::string>{HLWTOvertimeDateRangeText(EncodeDate(2025, 2, 1), EncodeDate(2025, 2, 28)),
                                        "2,50", "N", "Gleitzeit", "A. Berg", created, "Monatsabschluss"}));
    const THLTreeNode& none = *l->Core.Nodes().Find(kNoDate);
    EXPECT_EQ(none.Value(0), "< ohne Datum >");
    EXPECT_EQ(none.Value(2), "J");
    // TColor keeps red in its lowest byte, so 0x0000FF is pure red and not blue.
    EXPECT_EQ(l->Definition.CellStyle(l->Core, none, 0)->FontColor, TColor(0x0000FF)) << "no date: red";
    // A booking with a comment is marked in its period and comment cells only.
    for (int column = 0; column < 7; ++column) {
        const auto style = l->Definition.CellStyle(l->Core, closing, column);
        // A cell without a style counts as unmarked, so columns 1 to 5 may give no style or one
        // without the corner mark.
        EXPECT_EQ(style.has_value() && style->CornerMark, column == 0 || column == 6) << column;
        EXPECT_TRUE(!style || style->FontColor == kHLCellNoColor) << column;
    }
    EXPECT_EQ(*l->Definition.Hint(l->Core, closing, 0), "Monatsabschluss");
    // 2.5 and 2.0 hours are less than an hour apart: equal by hours.
    EXPECT_EQ(l->Definition.CompareNodes(closing, *l->Core.Nodes().Find(kManual), 1), 0);
    // By period the same two rows do differ, February 2025 against January 2026, so the tolerance
    // belongs to the hours column.
    EXPECT_NE(l->Definition.CompareNodes(closing, *l->Core.Nodes().Find(kManual), 0), 0);
}

TEST_P(WTOvertimeListDB, NoMasterNoRows) {
    if (IsSkipped()) GTEST_SKIP();
    auto l = List(std::string());
    // Without a master the read reports false and leaves the list empty, and New is off because
    // there is no account to book on.
    EXPECT_FALSE(l->Core.Read());
    EXPECT_TRUE(l->Core.Nodes().Empty());
    EXPECT_FALSE(l->Commands->CheckEnabled(pmcotNew));
    l->Definition.DisplayDataWithoutMaster = true;
    EXPECT_TRUE(l->Core.Read());
    // The three live bookings of kAccount and the one of kOther; the cancelled one stays out here
    // too.
    EXPECT_EQ(l->Commands->RecordCount(), 4);
}

TEST_P(WTOvertimeListDB, GroupsAndSums) {
    if (IsSkipped()) GTEST_SKIP();
    auto l = List(kAccount);
    // With a master the employee grouping is not offered.
    std::vector<std::string> offered;
    for (const THLMenuItem& item : l->Commands->GroupByMenu())
        if (!item.IsSeparator()) offered.push_back(item.Caption);
    EXPECT_EQ(offered, (std::vector<std::string>{"&Keine", "Jahr"}));
    l->Commands->ExecutePopupmenuCommand(pmcotGroupByYear);
    // The grouping command has already read the list, so this is a second read. It must build the
    // groups afresh: nodes or sums left from the first would double the hours.
    ASSERT_TRUE(l->Core.Read());
    // The booking without dates groups under its begin's year with the caption "< ohne Datum >".
    EXPECT_EQ(TopTexts(*l), (std::vector<std::string>{"< ohne Datum >|-1,00", "2025|2,50", "2026|2,00"}));
    // The static text beside the caption counts the group's bookings. Child 1 is 2025, as the
    // group without a date sorts first.
    EXPECT_EQ(l->Core.Nodes().Root().Children[1]->StaticText(0), "(1)");
    // With the user as master in place of the account, both of Anna's accounts count: 2.5 + 2.0 -
    // 1.0 + 7.0 = 10.5.
    l->Definition.MasterOvertimeaccount_Nr.clear();
    l->Definition.MasterUser_nr = kAnna;
    // Setting the field does not read the list as the menu command does, so the Read below is
    // needed.
    l->Commands->GroupBy = wtgbotUser;
    ASSERT_TRUE(l->Core.Read());
    EXPECT_EQ(TopTexts(*l), (std::vector<std::string>{"A. Berg|10,50"}));
}

TEST_P(WTOvertimeListDB, DateFilterMenuLimitsByBeginAndIsKept) {
    if (IsSkipped()) GTEST_SKIP();
    // The filters are relative to today. With the clock at 20 January 2026, this month is January
    // 2026, last month December 2025 and last year 2025.
    const ScopedFixedClock clock(LocalDateTimeToTimePoint(EncodeDate(2026, 1, 20) + EncodeTime(9, 0, 0, 0)));
    TList l;
    l.Definition.MasterOvertimeaccount_Nr = kAccount;
    l.Attach(*C(), "{77D9A857-A037-4114-9D81-6D87686C0B8C}", "overtime_nr",
             [this](TqdHLListCore& core, THLWTOvertimeList& list) {
                 auto commands = std::make_unique<THLWTOvertimeCommands>(core, list, fUser, *C());
                 // Set inside the factory, so the date filter is already on when Attach receives
                 // the commands.
                 commands->ShowDateFilter = true;
                 return commands;
             });
    ASSERT_TRUE(l.Core.Read());
    const THLListCommand* button = l.Core.FindCommand(pmcotFilterDateOpenPopupmenu);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(l.Core.CommandVisible(*button));
    EXPECT_EQ(button->Image(l.Core, *button), 16);
    std::vector<std::string> items;
    for (const THLMenuItem& item : button->Menu(l.Core))
        if (!item.IsSeparator()) items.push_back(item.Caption);
    EXPECT_EQ(items, (std::vector<std::string>{"Datumsfilter", "Alle anzeigen", "Dieser Monat", "Letzter Monat",
                                               "Dieses Jahr", "Letztes Jahr"}));
    int changed = 0;
    // Called once per filter command, also when the filter leaves no rows, hence four calls for
    // the four cases.
    l.Commands->FilterDateChanged = [&] { ++changed; };
    // This month finds the manual booking of 5 January, last year the closing booking of February
    // 2025, last month nothing. The undated booking fits none of the three and returns with "all".
    // A filter replaces the one before: this month and last year combined would give 0 rows, not
    // 1.
    const struct {
        int Command;
        int Rows, Image;
    } cases[] = {{pmcotFilterDateThisMonth, 1, 109},
                 {pmcotFilterDateLastYear, 1, 123},
                 {pmcotFilterDateLastMonth, 0, 123},
                 {pmcotFilterDateAll, 3, 16}};
    for (const auto& c : cases) {
        l.Core.ExecuteCommand(c.Command);
        EXPECT_EQ(l.Commands->RecordCount(), c.Rows) << c.Command;
        EXPECT_EQ(button->Image(l.Core, *button), c.Image) << c.Command;
    }
    EXPECT_EQ(changed, 4);
    // The filter is a user parameter: a second list on the same store starts with it.
    l.Core.ExecuteCommand(pmcotFilterDateThisMonth);
    // Put together by hand instead of through Attach, so that the store is filled before
    // Initialize reads the user parameters.
    TList second;
    second.Definition.MasterOvertimeaccount_Nr = kAccount;
    // Copies the text of the first store; the two lists share its content at this moment, not the
    // store object.
    second.Store.SetText(l.Store.Text());
    second.Core.Store = &second.Store;
    // Must be the GUID of the first list, as the stored parameters lie in a section made from it.
    second.Core.SetTreeGUID("{77D9A857-A037-4114-9D81-6D87686C0B8C}");
    second.Core.KeyField = "overtime_nr";
    second.Core.Connection = C();
    second.Core.SetDefinition(&second.Definition);
    second.Commands = std::make_unique<THLWTOvertimeCommands>(second.Core, second.Definition, fUser, *C());
    second.Commands->Register();
    second.Core.Initialize();
    // Checked before any read or command, so the value can only have come from the store.
    EXPECT_EQ(second.Commands->FilterDate, hlfdDateThisMonth);
    ASSERT_TRUE(second.Core.Read());
    EXPECT_EQ(second.Commands->RecordCount(), 1);
}

TEST_P(WTOvertimeListDB, AChangedBookingMovesToItsYear) {
    if (IsSkipped()) GTEST_SKIP();
    auto l = List(kAccount);
    // The command groups and reads in one step, so the nodes can be compared without a Read.
    l->Commands->ExecutePopupmenuCommand(pmcotGroupByYear);
    ASSERT_EQ(TopTexts(*l), (std::vector<std::string>{"< ohne Datum >|-1,00", "2025|2,50", "2026|2,00"}));
    THLDBParams p;
    p.Add("nr", Variant(kManual));
    p.Add("day", Variant::FromDateTime(EncodeDate(2025, 3, 3)), TFieldType::ftDateTime);
    // Moves the manual booking from 2026 to 2025 by plain SQL. The list learns nothing of it until
    // the message below.
    Exec("update overtimes set date_begin = :day, date_end = :day where overtime_nr = :nr", p);
    Commit();
    THLItemChangedState state = hlicsUpdateAndKeepSelection;
    // A null sender stands for a change made elsewhere; a message with the list's own commands as
    // sender would be passed over.
    l->Commands->ItemChanged(hlitOvertime, state, kManual, std::string(), nullptr);
    // 2025 now holds 2.5 + 2.0 = 4.5 hours. The 2026 group lost its last booking and must vanish
    // rather than stay with a sum of 0.
    EXPECT_EQ(TopTexts(*l), (std::vector<std::string>{"< ohne Datum >|-1,00", "2025|4,50"}))
        << "the emptied year goes, the sums follow";
}

TEST_P(WTOvertimeListDB, TextFiltersAreValues) {
    if (IsSkipped()) GTEST_SKIP();
    auto l = List(kAccount);
    // The filters find parts of a text regardless of case, and the name filter looks at first and
    // last name. The two entries with quotes are compared as plain text and match nothing; as part
    // of the statement they would change its condition.
    const struct {
        const char* Comment;
        const char* Name;
        int Rows;
    } cases[] = {{"inventur", "", 1}, {"", "BERG", 3}, {"", "anna", 3}, {"' or ''='", "", 0}, {"", "x' or 1=1", 0}};
    for (const auto& c : cases) {
        l->Definition.FilterComment = c.Comment;
        l->Definition.FilterUsername = c.Name;
        l->Core.Read();
        EXPECT_EQ(l->Commands->RecordCount(), c.Rows) << c.Comment << c.Name;
    }
}

TEST_P(WTOvertimeListDB, DeleteCancelsAndRecomputesTheAccount) {
    if (IsSkipped()) GTEST_SKIP();
    auto l = List(kAccount);
    ASSERT_TRUE(l->Core.Read(kManual));
    // Leaves exactly one booking selected, since the question names a single booking but only
    // counts several.
    l->Core.ClearSelection(true);
    l->Core.SetNodeState(*l->Core.Nodes().Find(kManual), true, true);
    l->Core.SetFocusedKey(kManual);
    fDialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(l->Commands->DeleteSelected(true));
    // One dialog means that the question was asked and no error message followed it.
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    const std::string day = FormatDateTime(FormatSettings().ShortDateFormat, EncodeDate(2026, 1, 5));
    EXPECT_EQ(fDialogs->Shown[0], "Überstundeneintrag löschen|Wollen Sie den Überstundeneintrag\r\n\r\n\"" + day + "-" +
                                      day + " A. Berg\"\r\n\r\nwirklich löschen?");
    EXPECT_EQ(l->Core.Nodes().Find(kManual), nullptr);
    THLDBParams p;
    p.Add("nr", Variant(kManual));
    // Deleting keeps the row and fills storniert, so the live rows are counted. The fallback of -1
    // cannot be mistaken for the expected 0.
    EXPECT_EQ(HLDBOpenSQLFieldValue(C(), "select count(*) from overtimes where overtime_nr = :nr and storniert is null",
                                    p, std::string(), -1, false),
              0);
    p.Clear();
    p.Add("nr", Variant(kAccount));
    // 2.5 - 1.0 = 1.5 from the two bookings left. Taking 2.0 off the stored 0 would give -2.0, so
    // this shows that the balance is summed anew.
    EXPECT_NEAR(HLDBOpenSQLFieldValue(C(), "select totalhours from overtimeaccounts where overtimeaccount_nr = :nr", p,
                                      std::string(), 0.0, false),
                1.5, 1e-6);
}

// The controls' rules by booking kind and rights: a closing booking keeps all but its comment, a manual one its
// hours, a new one is open; without the edit right nothing but a new booking's comment is open.
TEST_P(WTOvertimeListDB, BookingDialogRules) {
    if (IsSkipped()) GTEST_SKIP();
    const THLWTListDescriptor d = WTOvertimeListDescriptor();
    const struct {
        const char* Name;
        std::string Key; // empty: a new booking
        std::vector<std::string> Rights;
        bool Hours, Period, CommentReadOnly;
    } cases[] = {
        {"closing", kClosing, {d.RightView, d.RightEdit}, false, false, false},
        {"manual", kManual, {d.RightView, d.RightEdit}, false, true, false},
        {"no dates", kNoDate, {d.RightView, d.RightEdit}, false, true, false},
        {"new", "", {d.RightCreate, d.RightEdit}, true, true, false},
        {"view only", kManual, {d.RightView}, false, false, true},
        {"create only", "", {d.RightCreate}, false, false, false},
    };
    for (const auto& c : cases) {
        // The login is renewed before the dialog is built, because the dialog receives its user in
        // the constructor.
        fUser = LoginWithOwnRights(*C(), kMe, c.Rights);
        THLWTOvertimeEdit dialog(*C(), fUser);
        dialog.Overtimeaccount_nr = kAccount;
        if (c.Key.empty())
            dialog.NewBooking(std::string());
        else
            ASSERT_TRUE(dialog.LoadBooking(c.Key)) << c.Name;
        // The state is worked out from the data and rights at the time of the call, so it is
        // fetched after the booking is loaded or begun.
        const TWTOvertimeEditState s = dialog.State();
        EXPECT_EQ(s.HoursEnabled, c.Hours) << c.Name;
        EXPECT_EQ(s.PeriodEnabled, c.Period) << c.Name;
        EXPECT_EQ(s.CommentReadOnly, c.CommentReadOnly) << c.Name;
        // Nothing has been edited yet: OK stays off and the other button closes instead of
        // cancelling, whatever the rights are.
        EXPECT_FALSE(s.OkEnabled) << c.Name << ": unchanged";
        EXPECT_EQ(s.CancelCaption, "Schließen") << c.Name;
        EXPECT_EQ(s.Caption, c.Key.empty() ? "Überstunden hinzufügen" : "Überstunden") << c.Name;
    }
}

// A new booking needs hours and a period whose begin is not after its end; its save recomputes the account.
TEST_P(WTOvertimeListDB, NewBookingChecksAndSave) {
    if (IsSkipped()) GTEST_SKIP();
    THLWTOvertimeEdit dialog(*C(), fUser);
    dialog.Overtimeaccount_nr = kAccount;
    // Must be set before NewBooking, which takes it over into the new booking's comment.
    dialog.PresetComment = "Sonderschicht";
    dialog.NewBooking(std::string());
    EXPECT_EQ(dialog.Data().comment, "Sonderschicht");
    EXPECT_TRUE(dialog.Data().manualentry);
    const TDateTime day = EncodeDate(2026, 2, 3);
    // A begin after its end marks the end, not the begin. A missing end marks no field but still
    // keeps OK off. In the last case the begin's time (0.4 of a day) lies after the end's (0.2),
    // yet it is valid because whole days are compared.
    const struct {
        double Hours;
        TDateTime Begin, End;
        bool HoursBad, BeginBad, EndBad, Ok;
    } cases[] = {
        {0, day, day, true, false, false, false},
        {3, 0, 0, false, true, false, false},
        {3, day + 1, day, false, false, true, false},
        {3, day, 0, false, false, false, false},
        {3, day + 0.4, day + 0.2, false, false, false, true},
    };
    for (const auto& c : cases) {
        dialog.Data().totalhours = static_cast<float>(c.Hours);
        dialog.Data().date_begin = c.Begin;
        dialog.Data().date_end = c.End;
        const TWTOvertimeEditState s = dialog.State();
        EXPECT_EQ(s.HoursInvalid, c.HoursBad) << c.Hours << " " << c.Begin << " " << c.End;
        EXPECT_EQ(s.BeginInvalid, c.BeginBad) << c.Begin;
        EXPECT_EQ(s.EndInvalid, c.EndBad) << c.End;
        EXPECT_EQ(s.OkEnabled, c.Ok) << c.Hours << " " << c.Begin << " " << c.End;
    }
    EXPECT_EQ(dialog.State().Caption, "Überstunden hinzufügen (*)");
    EXPECT_EQ(dialog.State().CancelCaption, "Abbruch");
    // Saves the data left by the last case, so the valid case must stay at the end of the table.
    ASSERT_TRUE(dialog.Save());
    THLDBParams p;
    p.Add("nr", Variant(kAccount));
    EXPECT_NEAR(HLDBOpenSQLFieldValue(C(), "select totalhours from overtimeaccounts where overtimeaccount_nr = :nr", p,
                                      std::string(), 0.0, false),
                2.5 + 2.0 - 1.0 + 3.0, 1e-6);
    // Saving makes the current data the unchanged state again, which switches OK off until the
    // next edit.
    EXPECT_FALSE(dialog.State().OkEnabled) << "saved: unchanged";
    // Two comments are joined by a line break. A first one of blanks counts as empty and leaves no
    // leading break, and an empty second one adds nothing.
    EXPECT_EQ(HLWTOvertimeComment("alt", "neu"), "alt\r\nneu");
    EXPECT_EQ(HLWTOvertimeComment(" ", "neu"), "neu");
    EXPECT_EQ(HLWTOvertimeComment("alt", ""), "alt");
}

} // namespace hl::test::wtovertimedb
