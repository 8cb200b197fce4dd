#pragma once
// The employment list through its widget on a database at the program's level: the master user's employments under
// their department group, the department column hidden, the context menu's copy and close, and the close from that
// menu with its date. One test file per kind instantiates the suite.
#include "screens/worktimemaster/widgets/qdWTTreeEmployments.h"

#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktimemaster/HLWTEmploymentEdit.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/tests/WTTestRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace hl::test::wtmaster {

using patchlevel::Id;
using namespace hl::test::wtrows;

class WTEmploymentsWidget : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kMe = Id(1), kAnna = Id(101), kOpen = Id(601), kEnded = Id(602);
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(EncodeDateTime(2026, 3, 15, 12, 0, 0)));
        InsertRow(C(), "users", {V("user_nr", kAnna), V("shortcut", "AB"), V("lastname", "Berger"), I("active", 1)});
        for (const auto& [nr, start, end] : {std::tuple{kOpen, EncodeDate(2025, 1, 1), TDateTime(0)},
                                             std::tuple{kEnded, EncodeDate(2020, 1, 1), EncodeDate(2024, 12, 31)}})
            InsertRow(C(), "employments",
                      {V("employment_nr", nr), V("user_nr", kAnna), D("date_start", start), D("date_end", end),
                       V("companysite_nr", kWTEmptyKey), V("department_nr", kWTEmptyKey)});
        Commit();
        C()->HLUserNr = kMe;
        fUser.UserNr = kMe;
        fUser.Rights = {WTEmploymentRights().View, WTEmploymentRights().Create, WTEmploymentRights().Edit};
        HLSetDialogInteraction(fDialogs);
        WTCreateCaches();
    }
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        fClock.reset();
        PatchlevelDatabase::TearDown();
    }
    static const THLMenuItem* Item(const THLMenuItems& items, int command) {
        const auto it = std::find_if(items.begin(), items.end(), [command](const THLMenuItem& i) {
            return i.Command == command && !i.IsSeparator();
        });
        return it == items.end() ? nullptr : &*it;
    }
    QApplication& fApp = HLTestApplication();
    std::unique_ptr<ScopedFixedClock> fClock;
    std::shared_ptr<TQueuedDialogs> fDialogs = std::make_shared<TQueuedDialogs>();
    THLUserContext fUser;
};

TEST_P(WTEmploymentsWidget, TheListAndItsClose) {
    if (IsSkipped()) GTEST_SKIP();
    fUser.Rights.insert(HLWTEmploymentsVisibilityRights().All);
    TqdWTTreeEmployments list(*C(), fUser);
    list.Core().SetVisibilitymode(hlvmAll);
    list.SetMasterUser_nr(kAnna);
    ASSERT_TRUE(list.Read(kEnded));
    EXPECT_EQ(list.Commands().RecordCount(), 2);
    EXPECT_FALSE(list.Core().Columns()[wtemcDepartment].Visible);
    THLMenuItems menu = list.Core().BuildContextMenu();
    ASSERT_NE(Item(menu, pmcemCloseEmployment), nullptr);
    EXPECT_EQ(Item(menu, pmcemCloseEmployment)->Caption, "Beschäftigung abschließen ...");
    EXPECT_FALSE(Item(menu, pmcemCloseEmployment)->Enabled) << "already ended";
    ASSERT_NE(Item(menu, pmcemCopyEmployment), nullptr);
    EXPECT_TRUE(Item(menu, pmcemCopyEmployment)->Enabled);
    ASSERT_TRUE(list.Read(kOpen));
    menu = list.Core().BuildContextMenu();
    ASSERT_TRUE(Item(menu, pmcemCloseEmployment)->Enabled);
    list.Commands().InputCloseDate = [](TDateTime& date) {
        date = EncodeDate(2026, 4, 30);
        return true;
    };
    list.Commands().ExecutePopupmenuCommand(Item(menu, pmcemCloseEmployment)->Command);
    EXPECT_EQ(HLDBOpenSQLFieldValue(C(), "select date_end from employments where employment_nr = :n",
                                    THLDBParams::Texts({{"n", kOpen}}), std::string(), TDateTime(0), false),
              EncodeDate(2026, 4, 30));
    EXPECT_FALSE(Item(list.Core().BuildContextMenu(), pmcemCloseEmployment)->Enabled);
}

} // namespace hl::test::wtmaster
