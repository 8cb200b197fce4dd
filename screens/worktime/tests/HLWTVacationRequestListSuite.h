#pragma once
// The vacation request list on a database: the rows the acting user may see (own, all, supervised), the texts of a
// row, no rows of inactive employees, the name search bound, the grouping by state and the delete that asks and
// leaves an approved request. One test file per kind instantiates the suite.
#include "screens/worktime/HLWTVacationRequestList.h"
#include "screens/worktime/HLWTVacationRequestStates.h"

#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"
#include "core/HLRunTime.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktimemaster/tests/HLWTMasterListFixture.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "ui/lists/HLFuncsTreeList.h"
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

class WTVacationRequestListDB : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kMe = Id(1), kAnna = Id(2), kBert = Id(3), kGone = Id(4), kDep = Id(50);
    const std::string kMine = Id(61), kAnnas = Id(62), kBerts = Id(63), kGones = Id(64);

    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        const auto user = [&](const std::string& nr, const char* first, const char* last, int active) {
            InsertRow(C(), "users",
                      {V("user_nr", nr), V("firstname", first), V("lastname", last), I("active", active)});
        };
        user(kMe, "Maria", "Meier", 1);
        user(kAnna, "Anna", "Berg", 1);
        user(kBert, "Bert", "O'Neil", 1);
        user(kGone, "Gerd", "Alt", 0);
        InsertRow(C(), "departments", {V("department_nr", kDep), V("departmentname", "Lager"), I("active", 1)});
        const auto request = [&](const std::string& nr, const std::string& who, int state, TDateTime begin,
                                 TDateTime end, double days, const std::string& supervisor, const char* comment) {
            InsertRow(C(), "vacationrequests",
                      {V("vacationrequest_nr", nr), V("user_nr", who), V("department_nr", kDep),
                       I("approvementstate", state), D("date_begin", begin), D("date_end", end), N("daysneeded", days),
                       V("supervisor_nr", supervisor), V("comment", comment),
                       D("date_created", EncodeDate(2026, 3, 2))});
        };
        request(kMine, kMe, wtasRequested, EncodeDate(2026, 5, 4), EncodeDate(2026, 5, 6), 3, kAnna, "Sommer");
        request(kAnnas, kAnna, wtasApproved, EncodeDate(2026, 6, 1), EncodeDate(2026, 6, 2), 1.5, kBert, "");
        request(kBerts, kBert, wtasRequested, EncodeDate(2026, 7, 1), 0, 2, kMe, "");
        request(kGones, kGone, wtasRequested, EncodeDate(2026, 7, 1), 0, 1, kMe, "");
        Commit();
        C()->HLUserNr = kMe;
        fUser.UserNr = kMe;
        const THLWTListDescriptor d = WTVacationRequestListDescriptor();
        for (const std::string& r : {d.RightView, d.RightCreate, d.RightEdit, d.RightDelete}) fUser.Rights.insert(r);
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    using TList = TWTTestList<THLWTVacationRequestList, THLWTVacationRequestCommands>;
    std::unique_ptr<TList> List(TqdHLVisibilityMode mode) {
        auto l = std::make_unique<TList>();
        l->Definition.DisplayDataWithoutMaster = true;
        l->Definition.Visibility.Mode = mode;
        l->Definition.Acting = &fUser;
        l->Attach(*C(), "{4C0B8F38-5D0E-4E55-9C61-2B1B7F5C3A10}", "vacationrequest_nr",
                  [this](TqdHLListCore& core, THLWTVacationRequestList& list) {
                      return std::make_unique<THLWTVacationRequestCommands>(core, list, fUser, *C());
                  });
        return l;
    }
    std::vector<std::string> Keys(const TList& l) const {
        std::vector<std::string> out;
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
        fUser.Rights.erase(hlrights::SeeVacationRequestsOfCompany);
        fUser.Rights.erase(hlrights::SupervisorSeesVacationRequestsOfStaff);
        if (!c.Right.empty()) fUser.Rights.insert(c.Right);
        auto l = List(c.Mode);
        ASSERT_TRUE(l->Core.Read());
        for (const std::string& s : fDialogs->Shown) ADD_FAILURE() << s;
        std::vector<std::string> want = c.Keys;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(Keys(*l), want) << "mode " << c.Mode << " right " << c.Right;
    }
}

TEST_P(WTVacationRequestListDB, RowTextsSearchAndGroups) {
    if (IsSkipped()) GTEST_SKIP();
    fUser.Rights.insert(hlrights::SeeVacationRequestsOfCompany);
    auto l = List(hlvmAll);
    l->Definition.Username = [this](const std::string& nr) {
        return nr == kMe ? "Maria Meier" : nr == kAnna ? "Anna Berg" : nr == kBert ? "Bert O'Neil" : "";
    };
    ASSERT_TRUE(l->Core.Read());
    const auto day = [](int m, int d) {
        return FormatDateTime(FormatSettings().ShortDateFormat, EncodeDate(2026, m, d));
    };
    const THLTreeNode& mine = *l->Core.Nodes().Find(kMine);
    EXPECT_EQ(mine.Values,
              (std::vector<std::string>{"Maria Meier", "Beantragt", day(3, 2), day(5, 4) + " - " + day(5, 6), "3.00",
                                        " ", "Anna Berg", " ", " ", " ", " ", "Sommer"}));
    EXPECT_EQ(l->Core.Nodes().Find(kBerts)->Value(3), day(7, 1)) << "no end: the begin only";
    EXPECT_EQ(*l->Definition.Hint(l->Core, mine, 0), "Sommer");
    // 1.5 and 3 days are more than one day apart; the comparison cuts towards zero.
    EXPECT_NE(l->Definition.CompareNodes(mine, *l->Core.Nodes().Find(kAnnas), 4), 0);
    EXPECT_EQ(l->Definition.CompareNodes(*l->Core.Nodes().Find(kBerts), *l->Core.Nodes().Find(kAnnas), 4), 0);

    // The search text is bound: a quote finds the name with the quote.
    l->Definition.FilterUsername = "o'ne";
    ASSERT_TRUE(l->Core.Read());
    EXPECT_EQ(Keys(*l), std::vector<std::string>{kBerts});

    l->Definition.FilterUsername.clear();
    l->Commands->GroupBy = wtgbvrApprovementstate;
    ASSERT_TRUE(l->Core.Read());
    std::vector<std::string> groups;
    for (const auto& n : l->Core.Nodes().Root().Children) groups.push_back(n->Value(0) + n->StaticTexts.at(0));
    std::sort(groups.begin(), groups.end());
    EXPECT_EQ(groups, (std::vector<std::string>{"Beantragt(2)", "Genehmigt(1)"}));
}

TEST_P(WTVacationRequestListDB, DeleteAsksAndKeepsApprovedRequests) {
    if (IsSkipped()) GTEST_SKIP();
    fUser.Rights.insert(hlrights::SeeVacationRequestsOfCompany);
    auto l = List(hlvmAll);
    ASSERT_TRUE(l->Core.Read());
    const auto pick = [&](const std::string& key) {
        l->Core.ClearSelection(true);
        l->Core.SetNodeState(*l->Core.Nodes().Find(key), true, true);
        l->Core.SetFocusedKey(key);
    };
    pick(kAnnas);
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_FALSE(l->Commands->DeleteSelected(true)) << "an approved request stays";
    EXPECT_NE(l->Core.Nodes().Find(kAnnas), nullptr);

    pick(kMine);
    fDialogs->Shown.clear();
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(l->Commands->DeleteSelected(true));
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    const auto day = [](int m, int d) {
        return FormatDateTime(FormatSettings().ShortDateFormat, EncodeDate(2026, m, d));
    };
    EXPECT_EQ(fDialogs->Shown[0], "Urlaubsantrag löschen|Wollen Sie den Urlaubsantrag\r\n\r\n\"M. Meier vom " +
                                      day(5, 4) + "-" + day(5, 6) + "\"\r\n\r\nwirklich löschen?");
    EXPECT_NE(l->Core.Nodes().Find(kMine), nullptr);

    fDialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(l->Commands->DeleteSelected(true));
    EXPECT_EQ(l->Core.Nodes().Find(kMine), nullptr);
    THLDBParams p;
    p.Add("nr", Variant(kMine));
    EXPECT_EQ(HLDBOpenSQLFieldValue(C(),
                                    "select count(*) from vacationrequests where vacationrequest_nr = :nr and "
                                    "storniert is null",
                                    p, std::string(), -1, false),
              0);
}

} // namespace hl::test::wtvacationlistdb
