#pragma once
// The work-time settings dialog's save on a database at the program's level: the settings reach the system
// parameters only with the right, the approval question comes only with a changed switch and open month-closing
// requests, and its answer cancels them or keeps them. One test file per kind instantiates the suite.
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktimemaster/HLWTConfigDialog.h"

#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtmaster {

using patchlevel::Id;

class WTConfigDB : public patchlevel::PatchlevelDatabase {
public:
    THLUserContext fUser;

protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams p;
        p.Add("nr", Variant(Id(71)));
        p.Add("u", Variant(Id(21)));
        Exec("insert into monthtotalrequests (monthtotalrequest_nr, user_nr, {id year}, {id month}, lastchange) values "
             "(:nr, :u, 2026, 5, :utcnow)",
             p);
        TDataBuilder(C()).User().Key(Id(21)).LastName("Ich").Set({{"active", 1}}).Insert();
        Commit();
        C()->HLUserNr = Id(21);
        // the program starts on the database; I am the one who logs in and opens the dialog
        fStart = std::make_unique<TProgramStart>(*C());
        LogIn(true);
    }
    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // I log in to the program, my own rights group holding the right to the work-time system settings or not.
    void LogIn(bool right) {
        SetOwnRights(C(), Id(21),
                     right ? std::vector<std::string>{hlrights::WorktimeSystemSettings} : std::vector<std::string>{});
        Commit();
        fUser = fStart->Context(Id(21)).User.Context();
    }
    std::unique_ptr<TProgramStart> fStart;
    int OpenRequests() {
        return Count("select count(*) from monthtotalrequests where date_accounted is null and storniert is null");
    }
};

TEST_P(WTConfigDB, SaveWritesTheSettingsWithTheRight) {
    if (IsSkipped()) GTEST_SKIP();
    for (const bool right : {false, true}) {
        LogIn(right);
        THLWTConfigDialog dialog(*C(), fUser, *SysConfiguration);
        ASSERT_TRUE(dialog.Load());
        EXPECT_EQ(dialog.Enabling().System, right);
        dialog.Current.ManualEntryRangeActive = true;
        dialog.Current.ManualEntryRangeDays = right ? 21 : 5;
        dialog.Current.VacationAccounttype = wtvaHours;
        EXPECT_EQ(dialog.Save(false), right);
        TSysConfiguration again;
        ASSERT_TRUE(again.ReadConfig(true, C()));
        EXPECT_EQ(again.WTManualEntryRangeActive, right) << right;
        EXPECT_EQ(again.WTManualEntryRangeDays, right ? 21U : 7U) << right;
        EXPECT_EQ(again.WTVacationAccounttype, right ? wtvaHours : wtvaDays) << right;
    }
}

TEST_P(WTConfigDB, TheApprovalQuestionComesWithOpenRequests) {
    if (IsSkipped()) GTEST_SKIP();
    const struct {
        const char* Name;
        bool Change, SettingsShown;
        int Answer;
        bool Asked;
        int OpenAfter;
    } cases[] = {
        {"nothing changed", false, true, HLDialogIdYes, false, 1},
        {"changed, page hidden", true, false, HLDialogIdYes, false, 1},
        {"changed, No keeps the requests", true, true, HLDialogIdNo, true, 1},
        {"changed, Yes cancels them", true, true, HLDialogIdYes, true, 0},
        {"changed, none open any more", true, true, HLDialogIdYes, false, 0},
    };
    for (const auto& c : cases) {
        TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
        dialogs->Answer = c.Answer;
        THLWTConfigDialog dialog(*C(), fUser, *SysConfiguration);
        ASSERT_TRUE(dialog.Load());
        dialog.SettingsShown = c.SettingsShown;
        if (c.Change) dialog.Current.UseApprovementWorkflow = !dialog.Loaded.UseApprovementWorkflow;
        EXPECT_TRUE(dialog.Save(false)) << c.Name;
        EXPECT_EQ(dialogs->WasShown(kWTConfigApprovalCaption, kWTConfigApprovalQuestion), c.Asked) << c.Name;
        EXPECT_EQ(OpenRequests(), c.OpenAfter) << c.Name;
    }
}

} // namespace hl::test::wtmaster
