/*
 * Drives the employment dialog, the copy to other users and the employment list against seeded
 * rows, with a fixed clock and queued answers in place of the user. SetUp fixes the clock first,
 * commits the basic rows, starts the program, logs in and only then installs the dialogs. A test
 * queues its answers before the call that asks and compares the recorded question, the returned
 * result and the stored rows. fUser carries the acting user's rights into dialogs and lists and is
 * filled again whenever the rights change.
 */
#pragma once
// The employment dialog's save on a database at the program's level: a new employment with its overtime account,
// starting balance and vacation account, and the question that closes only the earlier open employments; the
// retroactive change of an employment that daily totals rest on, saved as it is or made into a copy that begins at
// the chosen date while the old one ends the day before; the copy to users without an employment. The clock is fixed on
// 15 March 2026. One test file per kind instantiates the suite.
#include "screens/worktimemaster/HLWTEmploymentCommands.h"
#include "screens/worktimemaster/HLWTEmploymentEdit.h"
#include "screens/worktimemaster/HLWTEmploymentList.h"
#include "screens/worktimemaster/tests/HLWTMasterListFixture.h"

#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreSQL.h"

#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"
#include "tests/support/HLTestWorkgroupMode.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/tests/WTTestRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hl::test::wtmaster {

using patchlevel::Id;
using namespace hl::test::wtrows;

// Holds what the tests have in common: the acting user, Anna as the employee, two work models and
// a calendar. Employments are left to the tests, because the questions asked depend on which ones
// exist.
class WTEmploymentsDB : public patchlevel::PatchlevelDatabase {
protected:
    // Two work models are needed so that a test can change an employment from one to the other and
    // back.
    const std::string kMe = Id(1), kAnna = Id(101), kWeek = Id(311), kWeek2 = Id(312), kCalendar = Id(401);
    const std::string kOld = Id(601), kLater = Id(602), kCurrent = Id(603);

    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        // Comes before the rows, the program start and the login, so that code reading this clock
        // sees the same day from the beginning. That day sets the boundary between past and later
        // employments and the year of the vacation account.
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(EncodeDateTime(2026, 3, 15, 12, 0, 0)));
        InsertRow(C(), "users", {V("user_nr", kAnna), V("shortcut", "AB"), V("lastname", "Berger"), I("active", 1)});
        InsertRow(C(), "users", {V("user_nr", kMe), V("lastname", "Test"), I("active", 1)});
        // The key also serves as the name, since the tests tell the models apart by key alone.
        for (const std::string& w : {kWeek, kWeek2})
            InsertRow(C(), "workmodelweeks", {V("workmodelweek_nr", w), V("weekmodelname", w), I("active", 1)});
        InsertRow(C(), "holidaycalendars",
                  {V("holidaycalendar_nr", kCalendar), V("calendarname", "Bayern"), I("active", 1)});
        Commit();
        C()->HLUserNr = kMe;
        fStart = std::make_unique<TProgramStart>(*C());
        LogIn({WTEmploymentRights().View, WTEmploymentRights().Create, WTEmploymentRights().Edit});
        // The queue is shared with the global dialog setting: tests fill Answers and read Shown
        // through this pointer while the program's code asks through the other.
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
        WTCreateCaches();
    }
    // The dialog setting is global and would outlive the fixture, so it is cleared here. The
    // program start is released while the clock is still fixed, and the base class comes last.
    // After a skipped set-up the pointers are empty and resetting them does nothing.
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        WTCreateCaches();
        fStart.reset();
        fClock.reset();
        PatchlevelDatabase::TearDown();
    }
    // I log in to the started program, my own rights group holding exactly the rights given.
    void LogIn(const std::vector<std::string>& rights) {
        // Writes the rights first and then fetches the user from the started program, so fUser
        // holds the new ones. It does not commit; a test that needs the rights committed does so
        // itself.
        SetOwnRights(C(), kMe, rights);
        fUser = fStart->Context(kMe).User.Context();
    }
    // Adds a committed employment for Anna. An end of 0 means open. Site and department get the
    // empty key, which puts the row into the group without a department, and the 28 vacation days
    // differ from the 30 the dialog presets.
    void Employment(const std::string& nr, TDateTime start, TDateTime end) {
        InsertRow(C(), "employments",
                  {V("employment_nr", nr), V("user_nr", kAnna), D("date_start", start), D("date_end", end),
                   V("workmodelweek_nr", kWeek), V("holidaycalendar_nr", kCalendar), N("vacationdaysentitlement", 28),
                   V("companysite_nr", kWTEmptyKey), V("department_nr", kWTEmptyKey)});
        Commit();
    }
    // An open employment gives 0, while a failed query or a missing row gives -1, so a lost row
    // can't pass for an open one.
    TDateTime End(const std::string& nr) {
        THLDBQueryPtr q = HLDBOpenSql(C(), "select date_end from employments where employment_nr = :n",
                                      THLDBParams::Texts({{"n", nr}}), true);
        return q && !q->Eof() ? q->FieldByName("date_end").AsDateTime() : -1;
    }
    std::unique_ptr<ScopedFixedClock> fClock;
    std::shared_ptr<TQueuedDialogs> fDialogs;
    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fUser;
};

// Both existing employments are open, one starting before and one after the new start on 1 April
// 2026, so the test can tell a closing limited to earlier ones from one that hits every open row.
TEST_P(WTEmploymentsDB, ANewEmploymentWithItsAccounts) {
    if (IsSkipped()) GTEST_SKIP();
    Employment(kOld, EncodeDate(2020, 1, 1), 0);
    Employment(kLater, EncodeDate(2027, 1, 1), 0);
    THLWTEmploymentEdit e(*C(), fUser);
    // The empty key makes this a new employment, and the end of 0 leaves it open.
    e.Prepare(std::string(), kAnna, EncodeDate(2026, 4, 1), 0, "", kCalendar);
    EXPECT_FALSE(e.Required()) << "no work model";
    e.Data().workmodelweek_nr = kWeek;
    ASSERT_TRUE(e.Required());
    // The preset comes from preparing the dialog, not from Anna's other employments, which have
    // 28.
    EXPECT_EQ(e.Data().vacationdaysentitlement, 30);
    // Set apart from the yearly 30 days so that the account check below can tell the two: the
    // vacation account of 2026 must hold 21.
    e.Data().vacationdaysentitlementfirstyear = 21;
    e.OvertimeStartHours = 5;
    // One answer for one question. It has to be queued before Save, which asks while it runs.
    fDialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(e.Save());
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0],
              "Zurückliegende Beschäftigungen abschließen|Es gibt noch 1 offene Beschäftigungen für "
              "diesen Mitarbeiter.\r\n\r\nWollen Sie diese abschließen?")
        << "the later one is not counted";
    // The old employment ends the day before the new one begins: 1 April less one day is 31 March.
    EXPECT_EQ(End(kOld), EncodeDate(2026, 3, 31));
    EXPECT_EQ(End(kLater), 0) << "an employment that begins later keeps its open end";
    const THLDBParams anna = THLDBParams::Texts({{"u", kAnna}});
    EXPECT_EQ(Count("select count(*) from overtimeaccounts where user_nr = :u and storniert is null", anna), 1);
    // The starting balance is a row in overtimes that is reached through Anna's account, so the
    // join also proves that the 5 hours were booked on the right account.
    EXPECT_EQ(Count("select count(*) from overtimes o, overtimeaccounts a where a.user_nr = :u and "
                    "o.overtimeaccount_nr = a.overtimeaccount_nr and o.totalhours = 5",
                    anna),
              1);
    EXPECT_EQ(Count("select count(*) from vacationaccounts where user_nr = :u and {id year} = 2026 and "
                    "storniert is null and daysentitlement = 21",
                    anna),
              1);
}

// Goes through both answers on one employment. With No the change is written into it; with Yes the
// first Save only prepares a copy and returns false, and a second Save writes it.
TEST_P(WTEmploymentsDB, ARetroactiveChangeSavedOrCopied) {
    if (IsSkipped()) GTEST_SKIP();
    Employment(kCurrent, EncodeDate(2025, 1, 1), 0);
    // Gives Anna totals on 2, 3 and 4 March 2026, inside the employment that has run since 2025.
    // These are the 3 days the dialog counts and names in its question.
    for (int d = 0; d < 3; ++d)
        InsertRow(C(), "worktimetotals",
                  {V("worktimetotal_nr", Id(700 + d)), V("user_nr", kAnna), D("fromtime", EncodeDate(2026, 3, 2 + d))});
    Commit();
    const struct {
        int Answer;
        bool Saved, Copy;
    } cases[] = {{HLDialogIdNo, true, false}, {HLDialogIdYes, false, true}};
    // The pass with No must come first: it leaves the employment open and unsplit, while the pass
    // with Yes ends it on 31 March.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer);
        // Cleared in each pass, so the check for exactly one question covers this pass only.
        fDialogs->Shown.clear();
        fDialogs->Answers = {c.Answer};
        THLWTEmploymentEdit e(*C(), fUser);
        ASSERT_TRUE(e.Load(kCurrent));
        EXPECT_EQ(e.TotalDaysInPeriod(), 3);
        // Switches to whichever model is not stored. The first pass saves kWeek2, so a fixed value
        // would be no change in the second pass and the question would not come.
        e.Data().workmodelweek_nr = e.Data().workmodelweek_nr == kWeek ? kWeek2 : kWeek;
        const std::string model = e.Data().workmodelweek_nr;
        // Stands in for the date input: it puts the start of the copy into its argument, and true
        // means the date was accepted.
        e.InputDate = [](TDateTime& start) {
            start = EncodeDate(2026, 4, 1);
            return true;
        };
        EXPECT_EQ(e.Save(), c.Saved);
        ASSERT_EQ(fDialogs->Shown.size(), 1u);
        // Compares only up to the first line break, which covers the caption, the reason and the
        // number of days.
        EXPECT_EQ(fDialogs->Shown[0].substr(0, fDialogs->Shown[0].find('\r')),
                  "Beschäftigung kopieren|Sie haben das Arbeitszeitmodell der Beschäftigung geändert aber an bereits 3 "
                  "Tagen Zeiten im Zeitraum der Beschäftigung erfasst.");
        EXPECT_EQ(e.CopyPrepared, c.Copy);
        if (!c.Copy) continue;
        EXPECT_NE(e.Key(), kCurrent);
        // Read from the database before the second Save, so the old employment is already ended
        // while the copy is still waiting in the dialog.
        EXPECT_EQ(End(kCurrent), EncodeDate(2026, 3, 31)) << "the old one ends the day before";
        EXPECT_EQ(e.Data().date_start, EncodeDate(2026, 4, 1));
        EXPECT_EQ(e.Data().workmodelweek_nr, model) << "the dialog's values in the copy";
        fDialogs->Answers = {HLDialogIdNo};
        ASSERT_TRUE(e.Save()) << "the copy saved with a further click";
        // The dialog carries the new key by now; the row found under it, with the chosen model,
        // shows that the copy was written.
        THLDBParams p = THLDBParams::Texts({{"n", e.Key()}, {"w", model}});
        EXPECT_EQ(Count("select count(*) from employments where employment_nr = :n and workmodelweek_nr = :w", p), 1);
    }
}

// Ben has no employment and Cara has one, so only Ben may be offered as a target for the copy of
// Anna's.
TEST_P(WTEmploymentsDB, CopiesToUsersWithoutAnEmployment) {
    if (IsSkipped()) GTEST_SKIP();
    Employment(kCurrent, EncodeDate(2025, 1, 1), 0);
    const std::string kBen = Id(102), kCara = Id(103);
    InsertRow(C(), "users", {V("user_nr", kBen), V("shortcut", "BC"), V("lastname", "Conrad"), I("active", 1)});
    InsertRow(C(), "users", {V("user_nr", kCara), V("shortcut", "CD"), V("lastname", "Dorn"), I("active", 1)});
    InsertRow(C(), "employments",
              {V("employment_nr", Id(604)), V("user_nr", kCara), D("date_start", EncodeDate(2024, 1, 1))});
    Commit();
    const THLListSQL sql = WTUsersWithoutEmploymentSQL(kAnna);
    std::vector<std::string> offered;
    // A query that fails to open leaves the vector empty, and the check for Ben then fails.
    for (THLDBQueryPtr q = HLDBOpenSql(C(), sql.SQL, sql.Params, true); q && !q->Eof(); q->Next())
        offered.push_back(q->FieldByName("user_nr").AsString());
    // Comparing the number with 1 also catches a user who is offered twice.
    EXPECT_EQ(std::count(offered.begin(), offered.end(), kBen), 1);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), kCara), 0) << "has an employment";
    EXPECT_EQ(std::count(offered.begin(), offered.end(), kAnna), 0) << "the employment's own user";
    fDialogs->Answers = {HLDialogIdNo};
    // The result is the number of copies made: 0 after No and 1 after Yes for the same single
    // target.
    EXPECT_EQ(WTCopyEmploymentToUsers(*C(), fUser, nullptr, kCurrent, {kBen}), 0);
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_EQ(WTCopyEmploymentToUsers(*C(), fUser, nullptr, kCurrent, {kBen}), 1);
    // The question of the refused call is still recorded, so the last entry is the one that was
    // answered with Yes.
    EXPECT_EQ(fDialogs->Shown.back(),
              "Beschäftigung kopieren|Wollen Sie die Beschäftigung zu den gewählten 1 Mitarbeitern kopieren?");
    EXPECT_EQ(Count("select count(*) from employments where user_nr = :u and storniert is null and "
                    "workmodelweek_nr = :w",
                    THLDBParams::Texts({{"u", kBen}, {"w", kWeek}})),
              1);
    // Ben's row must name the acting user as its creator, not Anna, whose employment was the
    // source.
    EXPECT_EQ(Count("select count(*) from employments where user_nr = :u and creator_nr = :me",
                    THLDBParams::Texts({{"u", kBen}, {"me", kMe}})),
              1)
        << "the copy is made by the list's user";
}

// The old employment covers the whole of 2025 but began in 2020, and the current one began in
// 2026, so a filter by start gives other rows than a filter by period would.
TEST_P(WTEmploymentsDB, TheListFiltersByStartAndClosesWithADate) {
    if (IsSkipped()) GTEST_SKIP();
    Employment(kOld, EncodeDate(2020, 1, 1), EncodeDate(2025, 12, 31));
    Employment(kCurrent, EncodeDate(2026, 1, 1), 0);
    using TList = TWTTestList<THLWTEmploymentList, THLWTEmploymentCommands>;
    TList l(*C());
    l.Definition.MasterUser_nr = kAnna;
    // The commands are made by a function because they need the core and the definition, which
    // belong to the list and are handed in here.
    l.Attach(*C(), kWTEmploymentsTreeGUID, "employment_nr", [this](TqdHLListCore& core, THLWTEmploymentList& d) {
        return std::make_unique<THLWTEmploymentCommands>(core, d, fUser, *C());
    });
    GrantRights(C(), kMe, {HLWTEmploymentsVisibilityRights().All});
    // fUser was filled at the login in SetUp, before this right was granted, so it is fetched
    // again.
    fUser = fStart->Context(kMe).User.Context();
    l.Core.SetVisibilitymode(hlvmAll);
    ASSERT_TRUE(l.Core.Read());
    EXPECT_FALSE(l.Core.Columns()[wtemcDepartment].Visible);
    // The list is grouped by department, so the column is hidden and not listed either; the group
    // row above the employments shows the value instead.
    EXPECT_FALSE(l.Definition.ColumnListed(l.Core, wtemcDepartment));
    ASSERT_NE(l.Core.Nodes().Find(kOld), nullptr);
    EXPECT_EQ(l.Core.Nodes().Find(kOld)->Parent->Value(0), "< ohne Abteilung >") << "grouped by department";
    EXPECT_EQ(l.Core.Nodes().Find(kOld)->Parent->StaticTexts, std::vector<std::string>{"(2)"});
    // With the clock in 2026, this year finds the employment begun on 1 January 2026 and last year
    // finds none, though the old one was running then. The filter for all dates comes last,
    // because the steps below need both rows.
    const struct {
        int Command;
        std::vector<std::string> Rows;
    } filters[] = {
        {pmcemFilterDateThisYear, {kCurrent}}, {pmcemFilterDateLastYear, {}}, {pmcemFilterDateAll, {kOld, kCurrent}}};
    for (const auto& f : filters) {
        l.Commands->ExecutePopupmenuCommand(f.Command);
        EXPECT_EQ(l.Commands->RecordCount(), static_cast<int>(f.Rows.size())) << f.Command;
        for (const std::string& key : f.Rows) EXPECT_NE(l.Core.Nodes().Find(key), nullptr) << f.Command;
    }
    EXPECT_EQ(l.Definition.FilterDate, hlfdDateAll);
    TDateTime asked = 0;
    // Stands in for the date input: it keeps the preset for the check below and answers with 30
    // June 2026.
    l.Commands->InputCloseDate = [&asked](TDateTime& date) {
        asked = date;
        date = EncodeDate(2026, 6, 30);
        return true;
    };
    // Reading with a key puts that row in focus, and the command's enabled state goes by it: off
    // for the ended employment, on for the open one.
    ASSERT_TRUE(l.Core.Read(kOld));
    EXPECT_FALSE(l.Commands->CheckEnabled(pmcemCloseEmployment)) << "already ended";
    ASSERT_TRUE(l.Core.Read(kCurrent));
    ASSERT_TRUE(l.Commands->CheckEnabled(pmcemCloseEmployment));
    l.Commands->ExecutePopupmenuCommand(pmcemCloseEmployment);
    EXPECT_EQ(asked, EncodeDate(2026, 3, 15)) << "today preset";
    EXPECT_EQ(End(kCurrent), EncodeDate(2026, 6, 30));
    // 30 June lies after the fixed day, so an end date in the future is enough to turn the command
    // off.
    EXPECT_FALSE(l.Commands->CheckEnabled(pmcemCloseEmployment)) << "read again, now ended";
}

TEST_P(WTEmploymentsDB, TheRowsFollowTheVisibilityAndCarryTheAccounts) {
    if (IsSkipped()) GTEST_SKIP();
    const std::string kBen = Id(102);
    InsertRow(C(), "users", {V("user_nr", kBen), V("shortcut", "BC"), V("lastname", "Conrad"), I("active", 1)});
    // Anna's supervisor today is the acting user; Ben's employment names no supervisor.
    InsertRow(C(), "employments",
              {V("employment_nr", kCurrent), V("user_nr", kAnna), D("date_start", EncodeDate(2026, 1, 1)),
               V("supervisor_nr", kMe), V("workmodelweek_nr", kWeek), V("companysite_nr", kWTEmptyKey),
               V("department_nr", kWTEmptyKey)});
    InsertRow(C(), "employments",
              {V("employment_nr", Id(604)), V("user_nr", kBen), D("date_start", EncodeDate(2025, 1, 1)),
               V("workmodelweek_nr", kWeek), V("companysite_nr", kWTEmptyKey), V("department_nr", kWTEmptyKey)});
    InsertRow(C(), "overtimeaccounts",
              {V("overtimeaccount_nr", Id(801)), V("user_nr", kAnna), I("accounttype", 0), N("totalhours", 12.5)});
    InsertRow(C(), "vacationaccounts",
              {V("vacationaccount_nr", Id(802)), V("user_nr", kAnna), I("year", 2026), I("accounttype", 1),
               N("daysleft", 7.5)});
    Commit();
    using TList = TWTTestList<THLWTEmploymentList, THLWTEmploymentCommands>;
    TList l(*C());
    // No master user is set here, because the rows of Anna and Ben must be able to appear side by
    // side.
    l.Definition.DisplayDataWithoutMaster = true;
    l.Attach(*C(), kWTEmploymentsTreeGUID, "employment_nr", [this](TqdHLListCore& core, THLWTEmploymentList& d) {
        return std::make_unique<THLWTEmploymentCommands>(core, d, fUser, *C());
    });
    const THLVisibilityRights r = HLWTEmploymentsVisibilityRights();
    // The acting user has no employment, so a mode that shows only the user's own rows shows none.
    // In the fourth case Anna appears because her employment names the acting user as supervisor,
    // and Ben's does not.
    const struct {
        TqdHLVisibilityMode Mode;
        std::string Right;
        bool Anna, Ben;
    } cases[] = {
        {hlvmOwn, r.All, false, false},                              // only the acting user's own
        {hlvmAll, r.All, true, true},                                //
        {hlvmAll, std::string(), false, false},                      // no visibility right: own
        {hlvmInChargeOfEmployee, r.InChargeOfEmployee, true, false}, // the supervisor's employees of today
        {hlvmAll, r.InChargeOfEmployee, true, true},                 // any visibility right opens every mode but own
    };
    // One list serves all cases: a new login, the mode and a Read must be enough to change what it
    // shows, with nothing left over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Mode) + " " + c.Right);
        std::vector<std::string> rights = {WTEmploymentRights().View};
        if (!c.Right.empty()) rights.push_back(c.Right);
        LogIn(rights);
        l.Core.SetVisibilitymode(c.Mode);
        l.Core.Read();
        EXPECT_EQ(l.Core.Nodes().Find(kCurrent) != nullptr, c.Anna);
        EXPECT_EQ(l.Core.Nodes().Find(Id(604)) != nullptr, c.Ben);
    }
    {
        // With workgroups in the system settings of the list's context the workgroup mode shows the users of the
        // acting user's workgroups: none here. The workgroup conditions below the lists follow the program's module
        // switch, so the program's settings are the list's: the module on, in the database's multi-workgroup mode
        // (on the kinds that have one).
        fStart->WriteSystemSettings([](TSysConfiguration& s) { s.ModuleActiveWorkgroups = true; });
        // The check is left out where this mode can't be written. The block uses a second list so
        // that the first one keeps its rows.
        if (WriteWorkgroupMode(*C(), hlwmMultiWorkgroup)) {
            TList w(*C());
            w.Definition.DisplayDataWithoutMaster = true;
            w.Attach(*C(), kWTEmploymentsTreeGUID, "employment_nr",
                     [this](TqdHLListCore& core, THLWTEmploymentList& d) {
                         return std::make_unique<THLWTEmploymentCommands>(core, d, fUser, *C());
                     });
            // Replaces the lookup of the visibility facts with a fixed answer that reports
            // workgroups as active, whatever context and connection are passed.
            w.Core.Services.VisibilityFacts = [](const THLDesktopContext*, THLADConnection*) {
                THLVisibilityFacts facts;
                facts.WorkgroupsActive = true;
                return facts;
            };
            LogIn({WTEmploymentRights().View, r.Workgroup});
            Commit();
            // Taken after the login and its commit, so the context carries the workgroup right;
            // set earlier, it would belong to the login before.
            w.Core.Context = fStart->ContextPtr(kMe); // as the program makes it at my login
            w.Core.SetVisibilitymode(hlvmWorkgroup);
            w.Core.Read();
            EXPECT_EQ(w.Commands->RecordCount(), 0);
        }
    }
    // These rows are left from the last case of the table above, which shows both Anna and Ben.
    // Another case at its end could leave one of them out, and the check below would stop the
    // test.
    const THLTreeNode* anna = l.Core.Nodes().Find(kCurrent);
    const THLTreeNode* ben = l.Core.Nodes().Find(Id(604));
    ASSERT_TRUE(anna && ben);
    // The account is for 2026, the year of the fixed clock, so its 7.5 days appear in Anna's row.
    EXPECT_FLOAT_EQ(THLWTEmploymentList::Rec(*anna)->vacationleft, 7.5f) << "days left of this year's account";
    EXPECT_FLOAT_EQ(THLWTEmploymentList::Rec(*anna)->overtimehours, 12.5f);
    EXPECT_FLOAT_EQ(THLWTEmploymentList::Rec(*ben)->overtimehours, 0.0f) << "no account";
}

} // namespace hl::test::wtmaster
