/*
 * Runs the vacation request list against a real database, as value-parameterized tests. The
 * fixture seeds four employees with one request each, logs in as one of them and builds lists that
 * share its user context and its queue of dialog answers. A test grants the rights it needs,
 * creates a list, reads it or runs a menu command, and then compares row keys, texts, groups, menu
 * states or database fields. Rows changed by direct SQL are committed first and reach the list
 * only through a new read or an ItemChanged call.
 */
#pragma once
// The vacation request list on a database: the rows the acting user may see (own, all, supervised), the texts of a
// row, no rows of inactive employees, the name search bound, the grouping by state and the delete that asks and
// leaves an approved request. One test file per kind instantiates the suite.
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "screens/worktime/HLWTVacationRequestList.h"
#include "screens/worktime/HLWTVacationRequestPrint.h"
#include "screens/worktime/HLWTVacationRequestStates.h"

#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"
#include "core/HLRunTime.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/engine/HLRPDataset.h"
#include "screens/worktimemaster/tests/HLWTMasterListFixture.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/lists/HLFuncsTreeSettings.h"
#include "worktime/WTVacationRequests.h"
#include "worktime/tests/WTTestRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtvacationlistdb {

using patchlevel::Id;
using namespace hl::test::wtrows;
using hl::test::wtmaster::TWTTestList;

// Shared data for all tests here. The acting user is kMe; the requests are spread so that own,
// supervised and company-wide views each give a different set of rows.
class WTVacationRequestListDB : public patchlevel::PatchlevelDatabase {
protected:
    // kGone is the inactive employee. The request kGones is in no expected result, so a list that
    // lets it through breaks the key and count checks.
    const std::string kMe = Id(1), kAnna = Id(2), kBert = Id(3), kGone = Id(4), kDep = Id(50);
    const std::string kMine = Id(61), kAnnas = Id(62), kBerts = Id(63), kGones = Id(64);

    void SetUp() override {
        SetUpAtProgramLevel();
        // A fatal failure or skip in the called setup only leaves that function, so it has to be
        // checked here before anything is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        const auto user = [&](const std::string& nr, const char* first, const char* last, int active) {
            InsertRow(C(), "users",
                      {V("user_nr", nr), V("firstname", first), V("lastname", last), I("active", active)});
        };
        user(kMe, "Maria", "Meier", 1);
        user(kAnna, "Anna", "Berg", 1);
        // The apostrophe is deliberate: it would end a string literal if the name search were
        // pasted into the SQL text, and it has to survive in captions and questions.
        user(kBert, "Bert", "O'Neil", 1);
        user(kGone, "Gerd", "Alt", 0);
        InsertRow(C(), "departments", {V("department_nr", kDep), V("departmentname", "Lager"), I("active", 1)});
        // An end of 0 stands for a request without an end date. The creation date is the same for
        // all, so it cannot tell rows apart.
        const auto request = [&](const std::string& nr, const std::string& who, int state, TDateTime begin,
                                 TDateTime end, double days, const std::string& supervisor, const char* comment) {
            InsertRow(C(), "vacationrequests",
                      {V("vacationrequest_nr", nr), V("user_nr", who), V("department_nr", kDep),
                       I("approvementstate", state), D("date_begin", begin), D("date_end", end), N("daysneeded", days),
                       V("supervisor_nr", supervisor), V("comment", comment),
                       D("date_created", EncodeDate(2026, 3, 2))});
        };
        // Mine names Anna as supervisor, Anna's names Bert, Bert's and Gerd's name me. So
        // supervised mode would find two requests if inactive employees were not left out, and the
        // decision test has one request that is mine to decide and one that is not.
        request(kMine, kMe, wtasRequested, EncodeDate(2026, 5, 4), EncodeDate(2026, 5, 6), 3, kAnna, "Sommer");
        request(kAnnas, kAnna, wtasApproved, EncodeDate(2026, 6, 1), EncodeDate(2026, 6, 2), 1.5, kBert, "");
        request(kBerts, kBert, wtasRequested, EncodeDate(2026, 7, 1), 0, 2, kMe, "");
        request(kGones, kGone, wtasRequested, EncodeDate(2026, 7, 1), 0, 1, kMe, "");
        Commit();
        C()->HLUserNr = kMe;
        const THLWTListDescriptor d = WTVacationRequestListDescriptor();
        // Only the list's own four rights are given here. The rights to see or approve the
        // requests of others are missing on purpose; each test adds those it needs.
        fUser = LoginWithOwnRights(*C(), kMe, {d.RightView, d.RightCreate, d.RightEdit, d.RightDelete});
        // Kept by the fixture as well as handed to the dialog layer, so tests can queue Answers
        // and read what was Shown.
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override {
        // The dialog interaction is set program-wide. Without this reset it would keep answering
        // in later tests from this test's queue.
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    using TList = TWTTestList<THLWTVacationRequestList, THLWTVacationRequestCommands>;
    // Creates a list for one visibility mode and attaches its commands. Definition.Acting points
    // to fUser and the factory captures the fixture, so rights granted later take effect in the
    // same context, and the list must not outlive the test. Hooks such as Username are set by the
    // tests before they read.
    std::unique_ptr<TList> List(TqdHLVisibilityMode mode) {
        auto l = std::make_unique<TList>();
        // There is no master list here to choose an employee in; without this flag the list would
        // depend on one.
        l->Definition.DisplayDataWithoutMaster = true;
        l->Definition.Visibility.Mode = mode;
        l->Definition.Acting = &fUser;
        l->Attach(*C(), "{4C0B8F38-5D0E-4E55-9C61-2B1B7F5C3A10}", "vacationrequest_nr",
                  [this](TqdHLListCore& core, THLWTVacationRequestList& list) {
                      return std::make_unique<THLWTVacationRequestCommands>(core, list, fUser, *C());
                  });
        return l;
    }
    // Collects the keys of all request rows at any depth, so the result is the same with and
    // without grouping. Group nodes are passed over by their kind, but their children are still
    // visited. The keys are sorted, so callers compare sets and have to sort their expectation
    // too.
    std::vector<std::string> Keys(const TList& l) const {
        std::vector<std::string> out;
        // A std::function and not auto, because the lambda calls itself by name.
        const std::function<void(const THLTreeNode&)> walk = [&](const THLTreeNode& n) {
            for (const auto& c : n.Children) {
                if (!c->Key.empty() && c->Kind == ntvrVacationRequest) out.push_back(c->Key);
                walk(*c);
            }
        };
        walk(l.Core.Nodes().Root());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::shared_ptr<TQueuedDialogs> fDialogs;
    THLUserContext fUser;
};

// Shows that mode and right work together: the mode asks for rows, the right allows them. hlvmAll
// without the company right falls back to the user's own request, and the supervised mode leaves
// the own request out.
TEST_P(WTVacationRequestListDB, RowsOfTheVisibleEmployeesOnly) {
    if (IsSkipped()) GTEST_SKIP();
    struct TCase {
        TqdHLVisibilityMode Mode;
        std::string Right;
        std::vector<std::string> Keys;
    };
    const std::vector<TCase> cases = {
        {hlvmOwn, std::string(), {kMine}},
        {hlvmAll, std::string(), {kMine}},
        {hlvmAll, hlrights::SeeVacationRequestsOfCompany, {kMine, kAnnas, kBerts}},
        {hlvmInChargeOfEmployee, hlrights::SupervisorSeesVacationRequestsOfStaff, {kBerts}},
    };
    for (const TCase& c : cases) {
        // Both rights are withdrawn before each case, so the one granted in an earlier case cannot
        // widen the next result.
        WithdrawAndLogIn(*C(), fUser,
                         {hlrights::SeeVacationRequestsOfCompany, hlrights::SupervisorSeesVacationRequestsOfStaff});
        if (!c.Right.empty()) GrantAndLogIn(*C(), fUser, {c.Right});
        auto l = List(c.Mode);
        ASSERT_TRUE(l->Core.Read());
        // A message box during reading would otherwise go unnoticed, so every text shown becomes a
        // failure.
        for (const std::string& s : fDialogs->Shown) ADD_FAILURE() << s;
        std::vector<std::string> want = c.Keys;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(Keys(*l), want) << "mode " << c.Mode << " right " << c.Right;
    }
}

// Follows one list through several states: texts and cell styles first, then the name filter, then
// grouping. The filter is cleared before grouping, as the group counts need all three visible
// requests.
TEST_P(WTVacationRequestListDB, RowTextsSearchAndGroups) {
    if (IsSkipped()) GTEST_SKIP();
    GrantAndLogIn(*C(), fUser, {hlrights::SeeVacationRequestsOfCompany});
    auto l = List(hlvmAll);
    // Replaces the name lookup with fixed full names; the same hook fills the employee and the
    // supervisor column.
    l->Definition.Username = [this](const std::string& nr, const std::string&) {
        return nr == kMe ? "Maria Meier" : nr == kAnna ? "Anna Berg" : nr == kBert ? "Bert O'Neil" : "";
    };
    ASSERT_TRUE(l->Core.Read());
    // Formats with the program's current settings, so the expectation holds for any date format.
    // The decimal separator below is taken from there for the same reason.
    const auto day = [](int m, int d) {
        return FormatDateTime(FormatSettings().ShortDateFormat, EncodeDate(2026, m, d));
    };
    // A reference into the tree. It is used only up to the next Read, which may rebuild the nodes.
    const THLTreeNode& mine = *l->Core.Nodes().Find(kMine);
    // Empty columns hold a single blank, not an empty string. Anything that asks whether a cell
    // has content must treat the blank as nothing, as the corner mark does further down.
    EXPECT_EQ(mine.Values,
              (std::vector<std::string>{"Maria Meier", "Beantragt", day(3, 2), day(5, 4) + " - " + day(5, 6),
                                        "3" + std::string(1, FormatSettings().DecimalSeparator) + "00", " ",
                                        "Anna Berg", " ", " ", " ", " ", "Sommer"}));
    EXPECT_EQ(l->Core.Nodes().Find(kBerts)->Value(3), day(7, 1)) << "no end: the begin only";
    EXPECT_EQ(*l->Definition.Hint(l->Core, mine, 0), "Sommer");
    // The comment's corner mark in the first column only while the comment column is hidden, never for blanks.
    const auto marked = [&](const std::string& key) {
        const auto style = l->Definition.CellStyle(l->Core, *l->Core.Nodes().Find(key), 0);
        return style && style->CornerMark;
    };
    EXPECT_FALSE(marked(kMine));
    // Column positions in the core are one above the wtvrc constants here, hence the + 1; without
    // it the neighbouring column would be hidden.
    l->Core.SetColumnVisible(wtvrcComment + 1, false);
    EXPECT_TRUE(marked(kMine));
    EXPECT_FALSE(marked(kBerts)) << "no comment";
    l->Core.SetColumnVisible(wtvrcComment + 1, true);
    // The state's picture from the button pictures, in the state column.
    const auto state = l->Definition.CellStyle(l->Core, mine, 1);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->ImageList, hlciButtons);
    EXPECT_EQ(state->ImageIndex, 265);
    // 1.5 and 3 days are more than one day apart; the comparison cuts towards zero.
    EXPECT_NE(l->Definition.CompareNodes(mine, *l->Core.Nodes().Find(kAnnas), 4), 0);
    // 2 and 1.5 days differ by 0.5, which is cut to 0, so the rows count as equal. 3 and 1.5
    // differ by 1.5, which is cut to 1 and still orders them.
    EXPECT_EQ(l->Definition.CompareNodes(*l->Core.Nodes().Find(kBerts), *l->Core.Nodes().Find(kAnnas), 4), 0);

    // The search text is bound: a quote finds the name with the quote.
    l->Definition.FilterUsername = "o'ne";
    // The lower-case fragment finds "O'Neil", so the search ignores case and matches inside the
    // name.
    ASSERT_TRUE(l->Core.Read());
    EXPECT_EQ(Keys(*l), std::vector<std::string>{kBerts});

    l->Definition.FilterUsername.clear();
    l->Commands->GroupBy = wtgbvrApprovementstate;
    ASSERT_TRUE(l->Core.Read());
    std::vector<std::string> groups;
    // A group node keeps its caption in the first column and the number of its rows as a static
    // text, for example "Beantragt" and "(2)". A count of 3 there would mean that the inactive
    // employee's request was counted.
    for (const auto& n : l->Core.Nodes().Root().Children) groups.push_back(n->Value(0) + n->StaticTexts.at(0));
    std::sort(groups.begin(), groups.end());
    EXPECT_EQ(groups, (std::vector<std::string>{"Beantragt(2)", "Genehmigt(1)"}));
}

// Goes through the three outcomes of a deletion: refused because of the state, declined by the
// user, carried out. The return value is true only for the last.
TEST_P(WTVacationRequestListDB, DeleteAsksAndKeepsApprovedRequests) {
    if (IsSkipped()) GTEST_SKIP();
    GrantAndLogIn(*C(), fUser, {hlrights::SeeVacationRequestsOfCompany});
    auto l = List(hlvmAll);
    ASSERT_TRUE(l->Core.Read());
    // Deletion works on the selection, so the row is selected alone and focused as well; a row
    // left selected from the step before would otherwise be included.
    const auto pick = [&](const std::string& key) {
        l->Core.ClearSelection(true);
        l->Core.SetNodeState(*l->Core.Nodes().Find(key), true, true);
        l->Core.SetFocusedKey(key);
    };
    pick(kAnnas);
    // Yes is queued although the deletion must fail: if the list merely asked, this answer would
    // let the approved request go.
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_FALSE(l->Commands->DeleteSelected(true)) << "an approved request stays";
    EXPECT_NE(l->Core.Nodes().Find(kAnnas), nullptr);

    pick(kMine);
    // Drops whatever the refused deletion displayed, so the count of one below covers only the
    // question for this request.
    fDialogs->Shown.clear();
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(l->Commands->DeleteSelected(true));
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    const auto day = [](int m, int d) {
        return FormatDateTime(FormatSettings().ShortDateFormat, EncodeDate(2026, m, d));
    };
    // Caption and text are recorded as one string, joined by a bar. The question shortens the
    // first name to its initial and gives the period in the short date format.
    EXPECT_EQ(fDialogs->Shown[0], "Urlaubsantrag löschen|Wollen Sie den Urlaubsantrag\r\n\r\n\"M. Meier vom " +
                                      day(5, 4) + "-" + day(5, 6) + "\"\r\n\r\nwirklich löschen?");
    EXPECT_NE(l->Core.Nodes().Find(kMine), nullptr);

    fDialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(l->Commands->DeleteSelected(true));
    EXPECT_EQ(l->Core.Nodes().Find(kMine), nullptr);
    // Counts only rows whose storniert is null, so the check holds whether the row is removed or
    // just marked. The -1 passed along differs from the expected 0, so it cannot pass for a
    // correct count.
    THLDBParams p;
    p.Add("nr", Variant(kMine));
    EXPECT_EQ(HLDBOpenSQLFieldValue(C(),
                                    "select count(*) from vacationrequests where vacationrequest_nr = :nr and "
                                    "storniert is null",
                                    p, std::string(), -1, false),
              0);
}

// Needs more data than the fixture has: a site, a department in it for Bert's request, and a main
// workgroup for me. Each grouping then has one group with a proper name and two requests left in
// another, except by user, where each request stands alone.
TEST_P(WTVacationRequestListDB, GroupsByDepartmentSiteAndMainWorkgroup) {
    if (IsSkipped()) GTEST_SKIP();
    const std::string kSite = Id(70), kOffice = Id(51), kTeam = Id(80);
    InsertRow(C(), "companysites", {V("companysite_nr", kSite), V("sitename", "Nord")});
    InsertRow(C(), "departments",
              {V("department_nr", kOffice), V("departmentname", "Büro"), V("companysite_nr", kSite), I("active", 1)});
    THLDBParams p;
    p.Add("dep", Variant(kOffice));
    p.Add("nr", Variant(kBerts));
    Exec("update vacationrequests set department_nr = :dep where vacationrequest_nr = :nr", p);
    THLDBParams w;
    w.Add("wg", Variant(kTeam));
    w.Add("nr", Variant(kMe));
    Exec("update users set mainworkgroup_nr = :wg where user_nr = :nr", w);
    Commit();
    GrantAndLogIn(*C(), fUser, {hlrights::SeeVacationRequestsOfCompany});
    auto l = List(hlvmAll);
    // The name comes from this hook alone; no workgroup row is inserted for kTeam. An employee
    // without a main workgroup ends up in the "< ohne Arbeitsgruppe >" group.
    l->Definition.Workgroupname = [&](const THLUserContext&, const std::string& nr, THLADConnection*) {
        return nr == kTeam ? "Team A" : "";
    };
    // Names the department only. The site prefix in "Nord » Büro" is added by the grouping, and
    // "Lager", which has no site, stands without one.
    l->Definition.Departmentname = [&](const std::string& nr) { return nr == kOffice ? "Büro" : "Lager"; };
    const auto groups = [&] {
        std::vector<std::string> out;
        for (const auto& n : l->Core.Nodes().Root().Children) out.push_back(n->Value(0) + n->StaticText(0));
        std::sort(out.begin(), out.end());
        return out;
    };
    // Only main work groups have a group picture, a button picture in the first column.
    const struct {
        int Command;
        std::vector<std::string> Groups;
        int Picture;
    } cases[] = {
        {pmcvrGroupByDepartment, {"Lager(2)", "Nord » Büro(1)"}, -1},
        {pmcvrGroupByCompanysite, {"< ohne Standort >(2)", "Nord(1)"}, -1},
        {pmcvrGroupByMainWorkgroup, {"< ohne Arbeitsgruppe >(2)", "Team A(1)"}, 0},
        {pmcvrGroupByUser, {"A. Berg(1)", "B. O'Neil(1)", "M. Meier(1)"}, -1},
    };
    for (const auto& c : cases) {
        // The command changes the grouping and refreshes the rows itself, so no Read follows. All
        // cases run on the same list, which also shows that groups of the previous mode do not
        // stay behind.
        l->Core.ExecuteCommand(c.Command);
        for (const std::string& shown : fDialogs->Shown) ADD_FAILURE() << shown;
        EXPECT_EQ(groups(), c.Groups) << c.Command;
        for (const auto& group : l->Core.Nodes().Root().Children) {
            const auto style = l->Definition.CellStyle(l->Core, *group, 0);
            ASSERT_TRUE(style);
            EXPECT_EQ(style->ImageIndex, c.Picture) << c.Command;
            EXPECT_EQ(style->ImageList, c.Picture >= 0 ? hlciButtons : hlciNone) << c.Command;
            // A column without a picture may have no style at all or a style with hlciNone; both
            // are accepted.
            const auto other = l->Definition.CellStyle(l->Core, *group, 2);
            EXPECT_EQ(other ? other->ImageList : hlciNone, hlciNone) << c.Command;
        }
    }
    // Depends on the last case in the table, grouping by user. Reordering the cases changes this
    // text.
    EXPECT_EQ(l->Commands->GroupByText(), "Mitarbeiter");
    EXPECT_EQ(THLWTVacationRequestList::Rec(*l->Core.Nodes().Find(kBerts))->departmentname, "Büro");
    // The main workgroup is offered only with workgroups in use.
    const auto offered = [&] {
        // Asks for the menu anew on each call, so the flag set below shows up without rebuilding
        // the list.
        std::vector<std::string> out;
        for (const THLMenuItem& item : l->Commands->GroupByMenu()) out.push_back(item.Caption);
        return out;
    };
    EXPECT_EQ(offered(),
              (std::vector<std::string>{"&Keine", "-", "Mitarbeiter", "Status", "-", "Standort", "Abteilung"}));
    l->Definition.Visibility.WorkgroupsActive = true;
    // The entry goes in after "Mitarbeiter", at index 3, and pushes "Status" down by one.
    EXPECT_EQ(offered()[3], "Hauptarbeitsgruppe");
}

// The filter looks at the begin date alone. With the clock on 20 May, the request from 31 May to 2
// June belongs to this month, while the one from 30 April to 3 May does not, although it reaches
// into May.
TEST_P(WTVacationRequestListDB, ThisMonthListsRequestsByTheirFirstDay) {
    if (IsSkipped()) GTEST_SKIP();
    // Has to live until the end of the test, because the command works out "this month" from the
    // current time when it runs.
    const ScopedFixedClock clock(LocalDateTimeToTimePoint(EncodeDate(2026, 5, 20) + EncodeTime(9, 0, 0, 0)));
    const std::string kLast = Id(65), kBefore = Id(66);
    for (const auto& [nr, begin, end] : {std::tuple{kLast, EncodeDate(2026, 5, 31), EncodeDate(2026, 6, 2)},
                                         std::tuple{kBefore, EncodeDate(2026, 4, 30), EncodeDate(2026, 5, 3)}})
        InsertRow(C(), "vacationrequests",
                  {V("vacationrequest_nr", nr), V("user_nr", kMe), V("department_nr", kDep),
                   I("approvementstate", wtasRequested), D("date_begin", begin), D("date_end", end), N("daysneeded", 2),
                   D("date_created", EncodeDate(2026, 3, 2))});
    Commit();
    // Both added requests belong to kMe, so own mode lists them together with kMine without any
    // further right: three rows before filtering.
    auto l = List(hlvmOwn);
    ASSERT_TRUE(l->Core.Read());
    EXPECT_EQ(Keys(*l).size(), 3u);
    EXPECT_FALSE(l->Definition.HasFilter());
    l->Core.ExecuteCommand(pmcvrFilterDateThisMonth);
    std::vector<std::string> want = {kMine, kLast};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Keys(*l), want);
    EXPECT_TRUE(l->Definition.HasFilter());
    // The chosen filter is also written to the settings under the section of this tree's GUID. -1
    // is the fallback if nothing was stored, so a missing entry fails.
    EXPECT_EQ(l->Store.ReadInteger(HLTreeBaseSection(l->Core.TreeGUID()), "FilterDate", -1), hlfdDateThisMonth);
    l->Core.ExecuteCommand(pmcvrFilterDateAll);
    EXPECT_EQ(Keys(*l).size(), 3u);
}

// Visibility and enabling are separate rules. Being named as supervisor of someone's request makes
// the commands visible; the state of the request and whose it is decide which of them can be used.
TEST_P(WTVacationRequestListDB, DecisionsOnlyForTheNamedSupervisor) {
    if (IsSkipped()) GTEST_SKIP();
    GrantAndLogIn(*C(), fUser, {hlrights::SeeVacationRequestsOfCompany, hlrights::ApproveVacationRequest});
    auto l = List(hlvmAll);
    l->Definition.Username = [this](const std::string& nr, const std::string&) {
        return nr == kMe ? "Maria Meier" : nr == kAnna ? "Anna Berg" : nr == kBert ? "Bert O'Neil" : "";
    };
    ASSERT_TRUE(l->Core.Read());
    const auto focus = [&](const std::string& key) {
        l->Core.ClearSelection(true);
        l->Core.SetNodeState(*l->Core.Nodes().Find(key), true, true);
        l->Core.SetFocusedKey(key);
    };
    // Packs both answers into two characters: "VE" is visible and enabled, "V-" visible but
    // greyed, "-E" enabled but hidden.
    const auto rule = [&](int command) {
        return std::string(l->Commands->CheckVisible(command) ? "V" : "-") +
               (l->Commands->CheckEnabled(command) ? "E" : "-");
    };
    const auto rules = [&] {
        std::string out;
        // The order of the commands fixes the order of the pairs in every expected string below:
        // approve, reject, feedback, retract, check.
        for (int c : {pmcvrApprove, pmcvrReject, pmcvrFeedbackrequired, pmcvrRetract, pmcvrCheck}) out += rule(c) + " ";
        return out;
    };
    // Bert's request names me as supervisor; mine names Anna; Anna's (approved) names Bert.
    focus(kBerts);
    // On an open request there is nothing to take back yet, so retract is shown but disabled.
    EXPECT_EQ(rules(), "VE VE VE V- -E ") << "checking is enabled as approving, shown only when checking is used";
    focus(kMine);
    EXPECT_EQ(rules(), "-- -- -- -- -- ");
    THLDBParams p;
    p.Add("me", Variant(kMe));
    p.Add("nr", Variant(kAnnas));
    Exec("update vacationrequests set supervisor2_nr = :me where vacationrequest_nr = :nr", p);
    Commit();
    // The row was changed behind the list's back, so it has to be read again before the rules can
    // see the second supervisor.
    ASSERT_TRUE(l->Core.Read(kAnnas));
    focus(kAnnas);
    EXPECT_EQ(rules(), "V- V- V- VE -- ") << "the second supervisor retracts an approved request";

    // Approving asks, then writes through the model; No changes nothing.
    focus(kBerts);
    // Reads the state from the database and not from the list, so the checks prove what was
    // written. The list's own record is compared separately after approving.
    const auto state = [&](const std::string& nr) {
        THLDBParams q;
        q.Add("nr", Variant(nr));
        return HLDBOpenSQLFieldValue(C(),
                                     "select approvementstate from vacationrequests where vacationrequest_nr = :nr", q,
                                     std::string(), -1, false);
    };
    fDialogs->Answers = {HLDialogIdNo};
    l->Core.ExecuteCommand(pmcvrApprove);
    EXPECT_EQ(fDialogs->Shown.back(),
              "Urlaubsantrag genehmigen|Wollen Sie den Urlaubsantrag von \"Bert O'Neil\" genehmigen?");
    EXPECT_EQ(state(kBerts), wtasRequested);
    // A new answer is queued before each command that asks. Running the same command again after
    // No also shows that declining left the request open for approval.
    fDialogs->Answers = {HLDialogIdYes};
    l->Core.ExecuteCommand(pmcvrApprove);
    EXPECT_EQ(state(kBerts), wtasApproved);
    EXPECT_EQ(THLWTVacationRequestList::Rec(*l->Core.Nodes().Find(kBerts))->approvementstate, wtasApproved);
    // Retract asks with the state in the caption; a rejection takes the remark.
    focus(kBerts);
    fDialogs->Answers = {HLDialogIdYes};
    l->Core.ExecuteCommand(pmcvrRetract);
    EXPECT_EQ(fDialogs->Shown.back(),
              "'Genehmigt' Zurücknehmen|Wollen Sie den Antragsstatus \"Genehmigt\" zurücknehmen?");
    EXPECT_EQ(state(kBerts), wtasRequested);
    focus(kBerts);
    // Stands in for the remark dialog; returning true means confirmed. The remark is filled in
    // only for the expected caption, so the check of rejectedcomment fails as well if the dialog
    // were opened with another title.
    l->Commands->Services.InputRemark = [](const std::string& caption, std::string& remark) {
        remark = caption == "Urlaubsantrag ablehnen" ? "Zu viele im Urlaub" : "";
        return true;
    };
    l->Core.ExecuteCommand(pmcvrReject);
    EXPECT_EQ(state(kBerts), wtasRejected);
    THLDBParams q;
    q.Add("nr", Variant(kBerts));
    EXPECT_EQ(HLDBOpenSQLFieldValue(C(), "select rejectedcomment from vacationrequests where vacationrequest_nr = :nr",
                                    q, std::string(), std::string(), false),
              "Zu viele im Urlaub");
    // Nobody decides a request of their own, even when named.
    p.Add("mine", Variant(kMine));
    // p still holds :me from the supervisor2 update above; only :mine is new.
    Exec("update vacationrequests set supervisor_nr = :me where vacationrequest_nr = :mine", p);
    Commit();
    ASSERT_TRUE(l->Core.Read(kMine));
    focus(kMine);
    // Being named makes the four commands visible, but none is enabled since the request is the
    // acting user's own.
    EXPECT_EQ(rules(), "V- V- V- V- -- ");
}

// Covers changes made by someone else: the database row changes first, then ItemChanged carries
// only the key, and the list has to fetch the row and move, regroup or drop it without a full Read
// by the test.
TEST_P(WTVacationRequestListDB, ChangeElsewhereMovesTheOneRow) {
    if (IsSkipped()) GTEST_SKIP();
    GrantAndLogIn(*C(), fUser, {hlrights::SeeVacationRequestsOfCompany});
    auto l = List(hlvmAll);
    l->Core.ExecuteCommand(pmcvrGroupByApprovementstate);
    const auto groups = [&] {
        std::vector<std::string> out;
        for (const auto& n : l->Core.Nodes().Root().Children) out.push_back(n->Value(0) + n->StaticText(0));
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(groups(), (std::vector<std::string>{"Beantragt(2)", "Genehmigt(1)"}));
    // Imitates another workplace: direct SQL, commit, then the notification. The commit has to
    // come first, so that the list finds the new state when it looks the row up.
    const auto approveElsewhere = [&](const std::string& nr) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        Exec("update vacationrequests set approvementstate = 1 where vacationrequest_nr = :nr", p);
        Commit();
        THLItemChangedState state = hlicsUpdateAndKeepSelection;
        l->Commands->ItemChanged(hlitVacationRequest, state, nr, std::string(), nullptr);
    };
    // Bert's request moves from one group to the other, and both counts follow: 2 and 1 become 1
    // and 2.
    approveElsewhere(kBerts);
    EXPECT_EQ(groups(), (std::vector<std::string>{"Beantragt(1)", "Genehmigt(2)"}));
    approveElsewhere(kMine);
    EXPECT_EQ(groups(), (std::vector<std::string>{"Genehmigt(3)"})) << "the emptied group goes";
    // A request no longer listed loses its row.
    THLDBParams gone;
    gone.Add("nr", Variant(kMine));
    gone.Add("now", Variant::FromDateTime(EncodeDate(2026, 3, 3)), TFieldType::ftDateTime);
    Exec("update vacationrequests set storniert = :now where vacationrequest_nr = :nr", gone);
    Commit();
    // Even a notification that asks for the row to be selected must not bring it back; the row
    // goes and the count falls from 3 to 2.
    THLItemChangedState state = hlicsUpdateAndSelect;
    l->Commands->ItemChanged(hlitVacationRequest, state, kMine, std::string(), nullptr);
    EXPECT_EQ(l->Core.Nodes().Find(kMine), nullptr);
    EXPECT_EQ(groups(), (std::vector<std::string>{"Genehmigt(2)"}));
}

// Takes the same rows through all ways out of the list: print rows, print table, report and export
// options.
TEST_P(WTVacationRequestListDB, PrintAndExportOfTheListedRequests) {
    if (IsSkipped()) GTEST_SKIP();
    GrantAndLogIn(*C(), fUser, {hlrights::SeeVacationRequestsOfCompany});
    auto l = List(hlvmAll);
    l->Definition.Username = [this](const std::string& nr, const std::string&) {
        return nr == kMe ? "Maria Meier" : nr == kAnna ? "Anna Berg" : nr == kBert ? "Bert O'Neil" : "";
    };
    l->Core.ExecuteCommand(pmcvrGroupByApprovementstate);
    // In the order of the state texts, then as listed.
    std::vector<std::string> states;
    for (const TVacationrequestRec& r : HLWTVacationRequestPrintRows(l->Core, wtgbvrApprovementstate))
        states.push_back(WTVacationrequestGetApprovementstatename(r.approvementstate));
    EXPECT_EQ(states, (std::vector<std::string>{"Beantragt", "Beantragt", "Genehmigt"}));
    // The rows are copied out once and then serve both table and report, so the two are checked on
    // the same data.
    const auto rows = HLWTVacationRequestPrintRows(l->Core, wtgbvrApprovementstate);
    // The list's hook takes two arguments, the print functions hand over just the number. The
    // lambda closes that gap and refers to l, which therefore has to stay alive until the report
    // is built.
    const auto username = [&](const std::string& nr) { return l->Definition.Username(nr, std::string()); };
    std::unique_ptr<THLMemTable> table = HLWTVacationRequestPrintTable(rows, username);
    EXPECT_EQ(table->RecordCount(), 3);
    THLWTVacationRequestPrintArgs args;
    args.GroupBy = wtgbvrApprovementstate;
    // Captions belong to VisibleColumns by position, so both lists need the same length and order.
    // The supervisor column is left out to check that it is not printed.
    args.VisibleColumns = {wtvrcUsername, wtvrcDays, wtvrcComment};
    args.Captions = {"Mitarbeiter", "Tage", "Kommentar"};
    std::unique_ptr<THLReport> report =
        HLWTVacationRequestBuildReport(args, HLWTVacationRequestReportDataset(rows, username), THLFRCreateSettings{});
    ASSERT_TRUE(report);
    const THLRPPrepared pages = report->Prepare();
    const std::string text = pages.PlainText();
    // The days as a number of days under "Tage", not with the unit of hours.
    int days = 0;
    // Counting the cells as well as checking them matters: if the item had another name, the text
    // checks would never run and the test would pass unnoticed.
    for (const THLRPDrawItem& item : pages.Pages.at(0).Items)
        if (item.Name == "memDays") {
            ++days;
            EXPECT_EQ(item.Text.find('h'), std::string::npos) << item.Text;
            EXPECT_NE(item.Text.find(','), std::string::npos) << item.Text;
        }
    EXPECT_EQ(days, 3);
    EXPECT_EQ(test::RenderFaults(pages), std::vector<std::string>{});
    for (const char* expected : {"Urlaubsanträge", "Beantragt", "Genehmigt", "Maria Meier", "Tage", "Sommer"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("Prüfer"), std::string::npos) << "a hidden column is not printed";
    // Without rows there is no report, only a null pointer, so callers have to test the result
    // before preparing it. The name lookup may be null here, as there is no row to look up.
    EXPECT_FALSE(
        HLWTVacationRequestBuildReport(args, HLWTVacationRequestReportDataset({}, nullptr), THLFRCreateSettings{}));
    const THLExportOptions o = HLWTVacationRequestExportOptions("{G}");
    EXPECT_EQ(o.ColumnListByOrder(),
              (std::vector<std::string>{"USERNAME", "DATE_BEGIN", "DATE_END", "APPROVEMENTSTATENAME", "DAYSNEEDED",
                                        "SUPERVISORNAME", "SUBSTITUTENAME", "DEPARTMENTNAME", "DATE_APPROVED",
                                        "DATE_REJECTED", "REJECTEDCOMMENT", "COMMENT"}));
    EXPECT_TRUE(o.Columns.at("DAYSNEEDED")->SumUpInFooter);
    // The begin date is part of the column list but switched off at first, so being listed does
    // not mean being exported.
    EXPECT_FALSE(o.Columns.at("DATE_BEGIN")->Visible);
    EXPECT_EQ(o.exportobject, hleoVacationrequests);
}

} // namespace hl::test::wtvacationlistdb
