/*
 * Runs the overtime and vacation account lists, their commands and the account dialog against a
 * database, and compares tree dumps, command states, dialog texts and row counts. The base fixture
 * inserts users, employments, accounts and bookings, commits them and logs in through a start-up
 * object; the vacation fixture adds its own accounts on top. A test logs in with the rights it
 * needs before it builds a list, because the login replaces the user and the context that the list
 * is given. Callbacks into the host are replaced by lambdas that record their arguments.
 */
#pragma once
// The overtime-account list on a database at the program's level: the accounts by visibility mode and rights
// (own, all, the supervisor's employees by employment or department), grouped by user, and the hint of the last
// bookings. One test file per kind instantiates the suite.
#include "data/HLDBRightNames.h"
#include "screens/worktime/HLWTOvertimeList.h"
#include "screens/worktimemaster/HLWTOvertimeAccountCommands.h"
#include "screens/worktimemaster/HLWTOvertimeAccountEdit.h"
#include "screens/worktimemaster/HLWTOvertimeAccountList.h"
#include "screens/worktimemaster/HLWTVacationAccountList.h"

#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtmaster {

using patchlevel::Id;

// Adler (21, the logged-in user), Brandt (22, Adler supervises his employment), Conrad (23, in a department Adler
// supervises), Dorn (24); each with one account, Brandt's with two bookings.
class WTOvertimeAccountsDB : public patchlevel::PatchlevelDatabase {
public:
    // Handed to the lists and kits along with fContext. LogIn sets both together, so that they
    // describe the same user with the same rights.
    THLUserContext fUser;
    // the context the program makes for me at login, on its start-up step on the test database
    std::shared_ptr<const THLDesktopContext> fContext;
    // The kit structs further down are not derived from the fixture and get at the connection
    // through this public method.
    THLADConnection* Connection() { return C(); }
    // A fixed day keeps the expectations independent of the clock: 2026 is the current year and
    // 2025 the last one. It is static so that its address can be assigned to a list's Today.
    static TDateTime Today() { return EncodeDate(2026, 6, 15); }

protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure in the call above only returns from that call, so the set-up
        // has to stop here itself. Otherwise it would insert rows into a database that was not
        // brought up.
        if (IsSkipped() || HasFatalFailure()) return;
        const auto params = [](std::initializer_list<std::pair<const char*, std::string>> v) {
            THLDBParams p;
            for (const auto& [n, s] : v) p.Add(n, Variant(s));
            return p;
        };
        // The last name fills the shortcut as well, since :l is bound once and used twice. The
        // lists show neither field alone but the shortened form, for example "A. Adler".
        for (const auto& [n, first, last] :
             {std::tuple{21, "Anna", "Adler"}, {22, "Bert", "Brandt"}, {23, "Carl", "Conrad"}, {24, "Dora", "Dorn"}})
            Exec("insert into users (user_nr, shortcut, firstname, lastname, active) values (:nr, :l, :f, :l, 1)",
                 params({{"nr", Id(n)}, {"f", first}, {"l", last}}));
        Exec("insert into departments (department_nr, departmentname, companysite_nr, supervisor_nr, active) values "
             "(:d, 'Lager', :emptyguid, :me, 1)",
             params({{"d", Id(11)}, {"me", Id(21)}}));
        // The two ways to be supervised by user 21: employment 31 names 21 directly, employment 32
        // gets there through department 11. Employment 33 has the empty GUID in both columns, so
        // user 24 must stay out of the supervisor view. User 21 has no employment at all.
        const struct {
            int Nr, User;
            std::string Supervisor, Department;
        } employments[] = {{31, 22, Id(21), std::string(HLEmptyGuid)},
                           {32, 23, std::string(HLEmptyGuid), Id(11)},
                           {33, 24, std::string(HLEmptyGuid), std::string(HLEmptyGuid)}};
        for (const auto& e : employments) {
            THLDBParams p = params({{"nr", Id(e.Nr)}, {"u", Id(e.User)}, {"s", e.Supervisor}, {"d", e.Department}});
            p.SetDateTime("start", EncodeDate(2026, 1, 1));
            Exec("insert into employments (employment_nr, user_nr, supervisor_nr, department_nr, date_start) values "
                 "(:nr, :u, :s, :d, :start)",
                 p);
        }
        // The tests rely on two formulas here. The account key is 40 plus the user number, so user
        // 22 owns account 62, and the balance is 1.5 times the user number, so that account starts
        // with 33 hours.
        for (int u : {21, 22, 23, 24}) {
            THLDBParams p = params({{"nr", Id(40 + u)}, {"u", Id(u)}});
            p.Add("h", Variant(1.5 * u));
            Exec("insert into overtimeaccounts (overtimeaccount_nr, user_nr, accounttype, totalhours) values (:nr, "
                 ":u, 0, :h)",
                 p);
        }
        // Both bookings belong to account 62 and add up to 2.00 - 1.25 = 0.75 hours. That differs
        // from the stored 33 hours, which lets a test tell a recalculated balance from the stored
        // one. Booking 51 has a period from 1 to 2 June; booking 52 gets 0 for both dates, and the
        // hint shows no range for it.
        for (const auto& [n, hours, day] : {std::tuple{51, 2.0, 3}, {52, -1.25, 9}}) {
            THLDBParams p = params({{"nr", Id(n)}, {"a", Id(62)}});
            p.Add("h", Variant(hours));
            p.SetDateTime("c", EncodeDate(2026, 6, day));
            p.SetDateTime("b", n == 51 ? EncodeDate(2026, 6, 1) : 0);
            p.SetDateTime("e", n == 51 ? EncodeDate(2026, 6, 2) : 0);
            Exec("insert into overtimes (overtime_nr, overtimeaccount_nr, totalhours, date_created, date_begin, "
                 "date_end, manualentry) values (:nr, :a, :h, :c, :b, :e, 1)",
                 p);
        }
        Commit();
        C()->HLUserNr = Id(21);
        // Has to exist before LogIn runs, because LogIn asks it for the context. The inserted rows
        // are committed by then.
        fStart = std::make_unique<TProgramStart>(*C());
        LogIn({});
    }
    void TearDown() override {
        // The context came from fStart, and fStart was built on the connection, so they are
        // released in that order before the base class takes the database down.
        fContext.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // I log in, my own rights group holding the rights given: my row and my groups' rights, asked by the rules.
    void LogIn(const std::vector<std::string>& rights) {
        // The rights are stored and committed first and the context is requested afterwards, so
        // that it is made from the new rights. A test may call this several times; each call
        // replaces both members, and lists for the new rights have to be built after it.
        LoginWithOwnRights(*C(), Id(21), rights);
        Commit();
        fContext = fStart->ContextPtr(Id(21));
        fUser = fContext->User.Context();
    }

private:
    std::unique_ptr<TProgramStart> fStart;
};

TEST_P(WTOvertimeAccountsDB, AccountsByVisibility) {
    if (IsSkipped()) GTEST_SKIP();
    const THLVisibilityRights r = HLWTOvertimeaccountsVisibilityRights();
    // In the dump, A marks an account and U a user row with the number of its accounts. The first
    // case asks for hlvmAll without holding any right and still gets only the user's own account,
    // so the rights limit the mode. The second holds the right to all and gets only the own
    // account, because the mode asks for no more. The supervisor case leaves out the own account
    // too.
    const struct {
        const char* Name;
        THLRightSet Rights;
        TqdHLVisibilityMode Mode;
        int GroupBy;
        const char* Expected;
    } cases[] = {
        {"no right: own", {}, hlvmAll, wtgbotaNone, "A A. Adler\n"},
        {"own mode", {r.All}, hlvmOwn, wtgbotaNone, "A A. Adler\n"},
        {"all", {r.All}, hlvmAll, wtgbotaNone, "A A. Adler\nA B. Brandt\nA C. Conrad\nA D. Dorn\n"},
        {"supervisor", {r.InChargeOfEmployee}, hlvmInChargeOfEmployee, wtgbotaNone, "A B. Brandt\nA C. Conrad\n"},
        {"by user",
         {r.All},
         hlvmAll,
         wtgbotaUser,
         "U A. Adler (1)\n  A A. Adler\nU B. Brandt (1)\n  A B. Brandt\nU C. Conrad (1)\n  A C. Conrad\nU D. Dorn "
         "(1)\n  A D. Dorn\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        LogIn({c.Rights.begin(), c.Rights.end()});
        // Core and list are made anew in each round, so that no nodes, mode or grouping of the
        // previous case can reach the next one.
        TqdHLListCore core;
        THLWTOvertimeaccountsList list(core, fUser);
        list.Today = &WTOvertimeAccountsDB::Today;
        list.GroupBy = c.GroupBy;
        core.Connection = C();
        core.Context = fContext;
        core.Initialize();
        core.SetVisibilitymode(c.Mode);
        // A database error would be shown as a dialog. Recording the dialogs around the read
        // reports such an error as its own failure, instead of leaving only a wrong dump to go by.
        TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
        core.Read();
        EXPECT_TRUE(dialogs->Shown.empty()) << "no database error";
        EXPECT_EQ(HLWTOvertimeaccountsTreeDump(core.Nodes()), c.Expected);
    }
}

TEST_P(WTOvertimeAccountsDB, CellsAndTheHintOfTheLastBookings) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({HLWTOvertimeaccountsVisibilityRights().All});
    TqdHLListCore core;
    THLWTOvertimeaccountsList list(core, fUser);
    core.Connection = C();
    core.Context = fContext;
    core.Initialize();
    core.SetVisibilitymode(hlvmAll);
    // Narrows the list to one user although the mode is hlvmAll, so account 62 is looked up among
    // that user's accounts.
    list.MasterUser_nr = Id(22);
    core.Read();
    const THLTreeNode* node = core.Nodes().Find(Id(62));
    ASSERT_TRUE(node);
    // The cell shows the balance stored with the account, 1.5 * 22 = 33, and not the sum of its
    // bookings, which would be 0,75 h.
    EXPECT_EQ(node->Value(1), "33,00 h");
    // The newest booking comes first: 52 was created on 9 June, 51 on 3 June. The period follows
    // the hours only where the booking has one.
    EXPECT_EQ(list.BookingsHint(Id(62)), "Letzte Buchungen:\r\n09.06.2026: -1,25 h\r\n03.06.2026: 2,00 h 01.06.2026 - "
                                         "02.06.2026");
    // An account without bookings gives an empty hint, without the heading line.
    EXPECT_EQ(list.BookingsHint(Id(61)), "");
}

namespace ota = hlrights;

// A list with its commands, set up as far as the first read, which is left to the test so that it
// can set the master user or the grouping before. Kit is built on Core, so Core must stay declared
// before it. Core is given the address of Store, so an object of this type must not be copied or
// moved.
struct TOvertimeaccountsKitList {
    TqdHLListCore Core;
    TqdMemIniFile Store;
    THLWTOvertimeaccountsListKit Kit;
    explicit TOvertimeaccountsKitList(WTOvertimeAccountsDB& t) : Kit(Core, t.fUser) {
        Store.WriteString("General", "Started", "1");
        Core.Store = &Store;
        Core.Connection = t.Connection();
        Core.Context = t.fContext;
        Core.Initialize();
        Core.SetVisibilitymode(hlvmAll);
    }
};

// The bare list in the tests above reads accounts without a master user; the list inside the kit
// stays empty until a master user is set or the kit is told to do without one.
TEST_P(WTOvertimeAccountsDB, WithoutMasterUserTheListIsEmptyAndNewDisabled) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({HLWTOvertimeaccountsVisibilityRights().All, ota::ViewOvertimeaccount, ota::NewOvertimeaccount});
    TOvertimeaccountsKitList t(*this);
    t.Core.Read();
    EXPECT_EQ(HLWTOvertimeaccountsTreeDump(t.Core.Nodes()), "");
    // The right to create accounts is held here, so the command is disabled for lack of a master
    // user alone. It becomes enabled below once user 22 is set.
    EXPECT_FALSE(t.Kit.Kit.CheckEnabled(pmcotaNew));
    t.Kit.List.MasterUser_nr = Id(22);
    t.Core.Read();
    EXPECT_EQ(HLWTOvertimeaccountsTreeDump(t.Core.Nodes()), "A B. Brandt\n");
    EXPECT_TRUE(t.Kit.Kit.CheckEnabled(pmcotaNew));
    // Showing data without a master: every account the visibility allows.
    t.Kit.List.MasterUser_nr.clear();
    // This switch sits on the commands object while the master user sits on the list. Both decide
    // what the next Read fetches, so a change to either shows only after reading again.
    t.Kit.Kit.DisplayDataWithoutMaster = true;
    t.Core.Read();
    EXPECT_EQ(HLWTOvertimeaccountsTreeDump(t.Core.Nodes()), "A A. Adler\nA B. Brandt\nA C. Conrad\nA D. Dorn\n");
}

TEST_P(WTOvertimeAccountsDB, CommandsByRightsAndTheirActions) {
    if (IsSkipped()) GTEST_SKIP();
    // The view right alone is enough for the edit command to be visible. Accounting the open times
    // takes both the right and the month-end closing: the last case holds the right but has the
    // closing off, and the command stays hidden.
    const struct {
        const char* Name;
        THLRightSet Rights;
        bool Closing;
        bool AddVisible, OpenTimesVisible, EditVisible, DeleteVisible;
    } cases[] = {
        {"view only", {ota::ViewOvertimeaccount}, true, false, false, true, false},
        {"bookings and closing",
         {ota::ViewOvertimeaccount, hlrights::AddOvertimes, hlrights::MonthEndAccountTimes, ota::DeleteOvertimeaccount},
         true,
         true,
         true,
         true,
         true},
        {"closing off", {hlrights::MonthEndAccountTimes}, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> rights(c.Rights.begin(), c.Rights.end());
        // Added in each case, so the cases differ only in the rights of the table and the closing
        // switch.
        rights.push_back(HLWTOvertimeaccountsVisibilityRights().All);
        LogIn(rights);
        TOvertimeaccountsKitList t(*this);
        t.Kit.Kit.MonthEndClosingOn = [&] { return c.Closing; };
        // The button is switched on in every case, yet the last one expects edit to be invisible:
        // the button setting cannot replace the view right.
        t.Core.VisibleButtons[pmcotaEdit] = true;
        EXPECT_EQ(t.Kit.Kit.CheckVisible(pmcotaAddOvertime), c.AddVisible);
        EXPECT_EQ(t.Kit.Kit.CheckVisible(pmcotaAccountOpenTimes), c.OpenTimesVisible);
        EXPECT_EQ(t.Kit.Kit.CheckVisible(pmcotaEdit), c.EditVisible);
        EXPECT_EQ(t.Kit.Kit.CheckVisible(pmcotaDelete), c.DeleteVisible);
    }
    // Booking onto the focused account and accounting the master user's open overtime through the host.
    LogIn({HLWTOvertimeaccountsVisibilityRights().All, hlrights::AddOvertimes});
    TOvertimeaccountsKitList t(*this);
    t.Kit.List.MasterUser_nr = Id(22);
    EXPECT_FALSE(t.Kit.Kit.CheckEnabled(pmcotaAddOvertime)) << "nothing focused";
    t.Core.Read();
    std::string booked, accounted;
    // The comma expression stores the user it was called with and then returns false, as a host
    // would that accounted nothing.
    t.Kit.Kit.AccountOpenTimes = [&](const std::string& u) { return accounted = u, false; };
    t.Core.SetFocusedKey(Id(62));
    EXPECT_FALSE(t.Kit.Kit.CheckEnabled(pmcotaAddOvertime)) << "no booking dialog installed on the context";
    // Focusing an account was not enough; the command becomes enabled once the context offers this
    // service. The lambda also checks that the list's connection and the logged-in user are passed
    // on, and it returns true after noting the account.
    fContext->Services->NewOvertimeBooking = [&](QWidget*, const std::string& a, THLADConnection* connection,
                                                 const THLUserContext& user) {
        EXPECT_EQ(connection, t.Core.Connection);
        EXPECT_EQ(user.UserNr, fUser.UserNr);
        return booked = a, true;
    };
    EXPECT_TRUE(t.Kit.Kit.CheckEnabled(pmcotaAddOvertime));
    t.Kit.Kit.ExecutePopupmenuCommand(pmcotaAddOvertime);
    // The lambda refers to locals of this test, while the context belongs to the fixture and
    // outlives them. It is removed before those locals go out of scope.
    fContext->Services->NewOvertimeBooking.reset();
    t.Kit.Kit.ExecutePopupmenuCommand(pmcotaAccountOpenTimes);
    // The two commands work on different things: the booking goes to the focused account 62, the
    // accounting of open times to the master user 22.
    EXPECT_EQ(booked, Id(62));
    EXPECT_EQ(accounted, Id(22));
}

TEST_P(WTOvertimeAccountsDB, DeleteAsksAndSkipsUserRows) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    LogIn({HLWTOvertimeaccountsVisibilityRights().All, ota::DeleteOvertimeaccount});
    TOvertimeaccountsKitList t(*this);
    t.Kit.Kit.DisplayDataWithoutMaster = true;
    // Grouping puts user rows at the top level with the accounts below them, which is what makes a
    // user row available for the selection further down.
    t.Kit.Kit.GroupBy = wtgbotaUser;
    t.Core.Read();
    t.Core.SetFocusedKey(Id(61));
    dialogs->Answer = HLDialogIdNo;
    // Declining makes the call return false. With a single account, the question names its user;
    // with several, it gives their number instead.
    EXPECT_FALSE(t.Kit.Kit.DeleteSelected(true));
    EXPECT_TRUE(dialogs->WasShown("Überstundenkonto löschen",
                                  "Wollen Sie das Überstundenkonto\r\n\r\n\"A. Adler\"\r\n\r\nwirklich löschen?"));
    // Selects accounts 61 and 62. The third top-level row, the one of user 23, is selected in
    // addition: it is not counted in the question, and its account is not deleted along with it.
    for (const std::string& key : {Id(61), Id(62)}) t.Core.SetNodeState(*t.Core.Nodes().Find(key), true, false);
    t.Core.SetNodeState(*t.Core.Nodes().Root().Children[2], true, false); // a user row
    dialogs->Answer = HLDialogIdYes;
    EXPECT_TRUE(t.Kit.Kit.DeleteSelected(true));
    EXPECT_TRUE(dialogs->WasShown("Überstundenkonto löschen", "Wollen Sie die 2 Überstundenkonten wirklich löschen?"));
    // The user rows of the two deleted accounts are gone as well, so no empty group is left
    // behind.
    EXPECT_EQ(HLWTOvertimeaccountsTreeDump(t.Core.Nodes()),
              "U C. Conrad (1)\n  A C. Conrad\nU D. Dorn (1)\n  A D. Dorn\n");
    // Deleting marks a row in storniert and keeps it in the table, so the count has to filter on
    // that column: 4 accounts less 2.
    EXPECT_EQ(Count("select count(*) from overtimeaccounts where storniert is null"), 2);
}

TEST_P(WTOvertimeAccountsDB, DialogRefusesASecondAccountOfTheTypeAndRecalculates) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    LogIn({ota::ViewOvertimeaccount, ota::NewOvertimeaccount, ota::EditOvertimeaccount, hlrights::EditUsers});
    THLWTOvertimeaccountDialog dialog(*C(), fUser);
    // The refusal text quotes the user's full name, which the dialog gets from this callback, so
    // it has to be set before Save.
    dialog.UserName = [](const std::string&) { return std::string("Bert Brandt"); };
    const std::string key = CreateGUIDString();
    // Type 0 for user 22, who already owns account 62 of that type. The form still allows saving;
    // only Save itself finds the duplicate.
    dialog.NewAccount(key, Id(22), 0);
    const TWTOvertimeaccountClosing closing{true, true, false};
    TWTOvertimeaccountView v = dialog.View(closing);
    EXPECT_TRUE(v.DetailEnabled && v.UserEnabled && v.EditUserVisible && v.BalanceVisible && v.AccountOpenTimesVisible);
    EXPECT_TRUE(v.Status.SaveEnabled);
    EXPECT_FALSE(dialog.Save());
    EXPECT_TRUE(dialogs->WasShown("Hinweis", "Es besteht bereits ein Überstundenkonto vom Typ \"Überstunden\" für den "
                                             "Mitarbeiter \"Bert Brandt\"."));
    // The refused account was not written: still one account for each of the four users.
    EXPECT_EQ(Count("select count(*) from overtimeaccounts where storniert is null"), 4);
    // Another type is saved.
    dialog.Data().accounttype = wtotGleitzeit;
    // The same dialog object is used again after the refusal. Only the type was changed, so the
    // key and the user from NewAccount still apply.
    EXPECT_TRUE(dialog.Save());
    EXPECT_EQ(Count("select count(*) from overtimeaccounts where storniert is null"), 5);
    // An existing account: its own fields read-only, the balance recalculated from the bookings after the question.
    ASSERT_TRUE(dialog.Load(Id(62)));
    v = dialog.View(TWTOvertimeaccountClosing{});
    // The flags are joined with || inside EXPECT_FALSE, so one flag that is still on fails the
    // check. The new account above uses && for the opposite reason.
    EXPECT_FALSE(v.DetailEnabled || v.UserEnabled || v.EditUserVisible || v.BalanceVisible ||
                 v.AccountOpenTimesVisible);
    EXPECT_FLOAT_EQ(dialog.Data().totalhours, 33.0f);
    dialogs->Answer = HLDialogIdNo;
    // Declining returns false; the balance is taken from the bookings only after a yes.
    EXPECT_FALSE(dialog.Recalculate());
    dialogs->Answer = HLDialogIdYes;
    EXPECT_TRUE(dialog.Recalculate());
    EXPECT_TRUE(dialogs->WasShown("Summe neu berechnen",
                                  "Wollen Sie die Überstundensumme des Kontos jetzt aus den Einzelbuchungen neu "
                                  "berechnen?"));
    // 2.00 - 1.25 = 0.75 hours from bookings 51 and 52, in place of the stored 33.
    EXPECT_FLOAT_EQ(dialog.Data().totalhours, 0.75f);
    EXPECT_TRUE(dialog.Changed()) << "the recalculated balance counts against the state as opened";
    // An account of a type the box does not offer cannot be saved.
    dialog.Data().accounttype = static_cast<TWTOvertimeAccounttype>(3);
    // The cast forces a value outside the offered types. The record counts as changed at this
    // point, and saving must be off nevertheless.
    EXPECT_FALSE(dialog.View(closing).Status.SaveEnabled);
}

// Vacation accounts: Brandt's hours account of 2025 (closed) and days account of 2026, Conrad's days account of
// 2026.
class WTVacationAccountsDB : public WTOvertimeAccountsDB {
protected:
    void SetUp() override {
        WTOvertimeAccountsDB::SetUp();
        // When the base set-up skips or fails, it merely returns to this method, so the state has
        // to be checked again before more rows are inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        // Type 0 counts in hours and type 1 in days. User 22 has one of each, for different years,
        // and user 23 a single one.
        const struct {
            int Nr, User, Year, Type;
            double Taken, Left, Entitlement, LastYear, Special;
            bool Closed;
        } accounts[] = {{71, 22, 2025, 0, 40, 8.5, 48, 0, 0, true},
                        {72, 22, 2026, 1, 3, 27, 30, 1, 2, false},
                        {73, 23, 2026, 1, 0, 30, 30, 0, 0, false}};
        for (const auto& a : accounts) {
            THLDBParams p;
            p.Add("nr", Variant(Id(a.Nr)));
            p.Add("u", Variant(Id(a.User)));
            p.Add("y", Variant(a.Year));
            p.Add("t", Variant(a.Type));
            p.Add("tk", Variant(a.Taken));
            p.Add("lf", Variant(a.Left));
            p.Add("en", Variant(a.Entitlement));
            p.Add("ly", Variant(a.LastYear));
            p.Add("sp", Variant(a.Special));
            p.SetDateTime("b", EncodeDate(a.Year, 1, 1));
            p.SetDateTime("e", EncodeDate(a.Year, 12, 31));
            // A closed account gets 2 January of the following year, so account 71 was closed on
            // 02.01.2026; the open ones get 0.
            p.SetDateTime("c", a.Closed ? EncodeDate(a.Year + 1, 1, 2) : 0);
            // The type decides which set of columns is filled. Type 1 writes daystaken, daysleft,
            // daysentitlement and dayslastyear, type 0 the four columns beginning with hours. The
            // special bonus has one column in days for both types.
            const char* unit = a.Type == 0 ? "hours" : "days";
            Exec(
                std::string("insert into vacationaccounts (vacationaccount_nr, user_nr, year, accounttype, date_begin, "
                            "date_end, date_closed, bonusdaysspecial, ") +
                    unit + "taken, " + unit + "left, " + unit + "entitlement, " + unit +
                    "lastyear) values (:nr, :u, :y, :t, :b, :e, :c, :sp, :tk, :lf, :en, :ly)",
                p);
        }
        // The base set-up committed before these accounts were inserted, so they need a commit of
        // their own.
        Commit();
    }
};

// The vacation counterpart of the kit list above, with the same rule on the order of its members.
// It takes the base fixture, which is enough for the connection, user and context.
struct TVacationaccountsKitList {
    TqdHLListCore Core;
    TqdMemIniFile Store;
    THLWTVacationaccountsListKit Kit;
    explicit TVacationaccountsKitList(WTOvertimeAccountsDB& t) : Kit(Core, t.fUser) {
        Store.WriteString("General", "Started", "1");
        Core.Store = &Store;
        Core.Connection = t.Connection();
        Core.Context = t.fContext;
        Core.Initialize();
        Core.SetVisibilitymode(hlvmAll);
        // The fixed day decides which account belongs to the current year and which to the last;
        // the name is quoted in the messages of the year-end closing.
        Kit.List.Today = &WTOvertimeAccountsDB::Today;
        Kit.Kit.UserName = [](const std::string&) { return std::string("Bert Brandt"); };
    }
};

TEST_P(WTVacationAccountsDB, RowsInHoursOrDays) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({HLWTVacationaccountsVisibilityRights().All, hlrights::ViewVacationaccount});
    // The "*" exists only in this table: the loop turns it into an empty master user together with
    // DisplayDataWithoutMaster. An open account has no closing date in its dump, so its row is one
    // field shorter than that of 2025. The last three amounts are in days even for the account
    // kept in hours.
    const struct {
        const char* Name;
        std::string Master;
        int GroupBy;
        const char* Expected;
    } cases[] = {
        {"no master", "", wtgbvaNone, ""},
        {"master", Id(22), wtgbvaNone,
         "A B. Brandt|2025|Stunden|01.01.2025|31.12.2025|02.01.2026|40,00 h|8,50 h|48,00 h|0,00 h|0,00 Tg.|0,00 Tg.|"
         "0,00 Tg.\n"
         "A B. Brandt|2026|Tage|01.01.2026|31.12.2026|3,00 Tg.|27,00 Tg.|30,00 Tg.|1,00 Tg.|2,00 Tg.|0,00 Tg.|0,00 "
         "Tg.\n"},
        {"all by user", "*", wtgbvaUser,
         "U B. Brandt (2)\n  A B. Brandt|2025|Stunden|01.01.2025|31.12.2025|02.01.2026|40,00 h|8,50 h|48,00 h|0,00 "
         "h|0,00 Tg.|0,00 Tg.|0,00 Tg.\n  A B. Brandt|2026|Tage|01.01.2026|31.12.2026|3,00 Tg.|27,00 Tg.|30,00 "
         "Tg.|1,00 Tg.|2,00 Tg.|0,00 Tg.|0,00 Tg.\nU C. Conrad (1)\n  A C. Conrad|2026|Tage|01.01.2026|31.12.2026|0,00 "
         "Tg.|30,00 Tg.|30,00 Tg.|0,00 Tg.|0,00 Tg.|0,00 Tg.|0,00 Tg.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TVacationaccountsKitList t(*this);
        t.Kit.Kit.GroupBy = c.GroupBy;
        t.Kit.Kit.DisplayDataWithoutMaster = c.Master == "*";
        t.Kit.List.MasterUser_nr = c.Master == "*" ? "" : c.Master;
        t.Core.Read();
        EXPECT_EQ(HLWTVacationaccountsTreeDump(t.Core.Nodes()), c.Expected);
    }
}

TEST_P(WTVacationAccountsDB, DeleteQuestionAndYearEndClosing) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    LogIn({HLWTVacationaccountsVisibilityRights().All, hlrights::DeleteVacationaccount});
    TVacationaccountsKitList t(*this);
    t.Kit.List.MasterUser_nr = Id(22);
    t.Core.Read();
    t.Core.SetFocusedKey(Id(72));
    dialogs->Answer = HLDialogIdNo;
    EXPECT_FALSE(t.Kit.Kit.DeleteSelected(true));
    // A user can have an account for each year, so the question adds the year to the name.
    EXPECT_TRUE(dialogs->WasShown("Urlaubskonto löschen",
                                  "Wollen Sie das Urlaubskonto\r\n\r\n\"B. Brandt 2026\"\r\n\r\nwirklich löschen?"));
    // The year-end closing: 2025 is closed already; 2026 is open and 2027 is opened after the question.
    int opened = 0;
    // The host is given the year to be opened, not the one to be closed: finalizing 2026 passes
    // 2027.
    t.Kit.Kit.CloseVacationYear = [&](const std::string&, int year) { return opened = year, true; };
    // No question is asked when the year has no open account. The user only gets a message, and
    // the host is not called.
    EXPECT_FALSE(t.Kit.Kit.FinalizeVacationYear(Id(22), 2025, true));
    EXPECT_TRUE(dialogs->WasShown("Urlaubsjahresabschluss",
                                  "Es existiert kein offenes Urlaubskonto 2025 für Mitarbeiter \"Bert Brandt\"."));
    EXPECT_FALSE(t.Kit.Kit.FinalizeVacationYear(Id(22), 2026, true)) << "declined";
    EXPECT_TRUE(dialogs->WasShown("Urlaubsjahresabschluss",
                                  "Wollen sie wirklich für Mitarbeiter \"Bert Brandt\" das "
                                  "Urlaubskonto 2026 abschließen und das Jahr 2027 eröffnen?"));
    // Neither the year already closed nor the declined question reached the host.
    EXPECT_EQ(opened, 0);
    dialogs->Answer = HLDialogIdYes;
    EXPECT_TRUE(t.Kit.Kit.FinalizeVacationYear(Id(22), 2026, true));
    EXPECT_EQ(opened, 2027);
    // The current year (2026 in the test) opened again: the 2025 account is closed.
    EXPECT_FALSE(t.Kit.Kit.FinalizeVacationYear(Id(22), 0, false));
    // Deleting the account.
    EXPECT_TRUE(t.Kit.Kit.DeleteSelected(false));
    // Three vacation accounts less the focused one of 2026; the deleted row stays in the table,
    // marked in storniert.
    EXPECT_EQ(Count("select count(*) from vacationaccounts where storniert is null"), 2);
}

TEST_P(WTVacationAccountsDB, VacationEntryAndTheYearClosingCommands) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    dialogs->Answer = HLDialogIdYes;
    LogIn({HLWTVacationaccountsVisibilityRights().All, hlrights::ViewVacationaccount, hlrights::NewAbsence});
    TVacationaccountsKitList t(*this);
    THLWTVacationaccountsKit& kit = t.Kit.Kit;
    std::vector<std::string> entered;
    std::vector<int> opened;
    // Both callbacks append instead of overwriting, so the comparisons at the end also show how
    // often each was called.
    kit.AddVacation = [&](const std::string& user) { return entered.push_back(user), true; };
    kit.CloseVacationYear = [&](const std::string&, int year) { return opened.push_back(year), true; };
    t.Kit.List.MasterUser_nr = Id(22);
    t.Core.Read();
    // AddVisible is checked against both visibility and enabling. Closing the focused account is
    // visible in all cases but enabled only for an open one. The command for the current year
    // appears in March 2027, when the open account 2026 has become last year's and none exists for
    // 2027; in June 2026 last year's account is already closed.
    const struct {
        const char* Name;
        int Focused;
        TDateTime Today;
        bool AddVisible, CloseEnabled, LastYearVisible, LastYearEnabled;
    } cases[] = {
        {"the open account of this year", 72, Today(), true, true, false, false},
        {"the closed account of last year", 71, Today(), false, false, false, false},
        {"next March: no account of 2027 yet, 2026 open", 72, EncodeDate(2027, 3, 1), true, true, true, true},
    };
    for (const auto& c : cases) {
        const TDateTime today = c.Today;
        // The lambda holds its own copy of the date, so the list can go on calling it after the
        // loop has ended.
        t.Kit.List.Today = [today] { return today; };
        t.Core.SetFocusedKey(Id(c.Focused));
        EXPECT_EQ(kit.CheckVisible(pmcvaVacationAdd), c.AddVisible) << c.Name;
        EXPECT_EQ(kit.CheckEnabled(pmcvaVacationAdd), c.AddVisible) << c.Name;
        EXPECT_TRUE(kit.CheckVisible(pmcvaFinalizeVacationAccount)) << c.Name;
        EXPECT_EQ(kit.CheckEnabled(pmcvaFinalizeVacationAccount), c.CloseEnabled) << c.Name;
        EXPECT_EQ(kit.CheckVisible(pmcvaFinalizeVacationAccountCurrentYear), c.LastYearVisible) << c.Name;
        EXPECT_EQ(kit.CheckEnabled(pmcvaFinalizeVacationAccountCurrentYear), c.LastYearEnabled) << c.Name;
    }
    // The last case of the loop is still in force: today is March 2027 and account 72 is focused.
    // The command therefore closes 2026 and opens 2027. Another order of the cases would change
    // what is recorded here.
    kit.ExecutePopupmenuCommand(pmcvaFinalizeVacationAccountCurrentYear);
    kit.ExecutePopupmenuCommand(pmcvaVacationAdd);
    t.Kit.List.Today = &WTOvertimeAccountsDB::Today;
    t.Core.SetFocusedKey(Id(72));
    // Back in June 2026, the focused account 72 can be closed again, because the host lambda only
    // recorded the first closing and left the account open. This gives the second 2027.
    kit.ExecutePopupmenuCommand(pmcvaFinalizeVacationAccount);
    t.Core.SetFocusedKey(Id(71));
    kit.ExecutePopupmenuCommand(pmcvaFinalizeVacationAccount); // closed: nothing
    EXPECT_EQ(opened, (std::vector<int>{2027, 2027}));
    EXPECT_EQ(entered, std::vector<std::string>{Id(22)});
    WithdrawRights(C(), Id(21), {hlrights::NewAbsence});
    fUser = LoginUser(*C(), Id(21));
    EXPECT_FALSE(kit.CheckVisible(pmcvaVacationAdd)) << "without the absence-entry right";
}

} // namespace hl::test::wtmaster
