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

// Two users work in one program, each saving in a dialog of his own: the settings reach the system parameters by
// the rights of the dialog's user, whatever the other one may.
TEST_P(WTConfigDB, SaveWritesTheSettingsByTheRightsOfTheDialogsUser) {
    if (IsSkipped()) GTEST_SKIP();
    TDataBuilder(C()).User().Key(Id(22)).LastName("Du").Set({{"active", 1}}).Insert();
    SetOwnRights(C(), Id(22), {});
    Commit();
    const THLUserContext other = fStart->Context(Id(22)).User.Context();
    LogIn(true);
    const struct {
        const char* Name;
        const THLUserContext& User;
        unsigned Days;
        bool Written;
        unsigned StoredDays; // what the system parameters hold after the save
    } cases[] = {
        {"he without the right", other, 5, false, 7},
        {"I with the right", fUser, 21, true, 21},
        {"he again, after my save", other, 9, false, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THLWTConfigDialog dialog(*C(), c.User, *SysConfiguration);
        ASSERT_TRUE(dialog.Load());
        EXPECT_EQ(dialog.Enabling().System, c.Written);
        dialog.Current.ManualEntryRangeActive = true;
        dialog.Current.ManualEntryRangeDays = c.Days;
        dialog.Current.VacationAccounttype = wtvaHours;
        EXPECT_EQ(dialog.Save(false), c.Written);
        TSysConfiguration again;
        ASSERT_TRUE(again.ReadConfig(true, C()));
        EXPECT_EQ(again.WTManualEntryRangeActive, c.StoredDays != 7);
        EXPECT_EQ(again.WTManualEntryRangeDays, c.StoredDays);
        EXPECT_EQ(again.WTVacationAccounttype, c.StoredDays != 7 ? wtvaHours : wtvaDays);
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
