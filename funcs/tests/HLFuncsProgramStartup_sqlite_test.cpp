// labels: sqlite startup
// The programs' start-up step, in a test program of its own (it runs once per process): the settings objects made,
// and when the program's connection opens the system settings, the settings shared by all users and the caches
// read from the database; a changed system row read again, whoever wrote it.
#include "funcs/HLFuncsProgramStartup.h"

#include "core/HLClock.h"
#include "core/datefuncZone.h"

#include "data/HLConfigGlobal.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsTables.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace hl {
namespace {

class ProgramStartup : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fSavedParams = adcMain->ParamsText();
    }
    void TearDown() override {
        adcMain->Close();
        adcMain->SetParamsText(fSavedParams);
        HLDBSetMainConnectedHook(nullptr);
        HLConfigFinalize();
        test::patchlevel::PatchlevelDatabase::TearDown();
    }
    // The system settings as a settings dialog writes them: its own copy read, changed and written back.
    void WriteSettings(const std::function<void(TSysConfiguration&)>& change) {
        TSysConfiguration dialog;
        ASSERT_TRUE(dialog.ReadConfig(true, C()));
        change(dialog);
        ASSERT_TRUE(dialog.WriteConfig(true, C()));
    }
    std::string fSavedParams;
};

TEST_P(ProgramStartup, TheConnectionReadsTheSettingsAndCachesAndAChangedRowIsReadAgain) {
    const std::string contact = "{00000000-0000-0000-0000-0000000000C1}";
    WriteSettings([](TSysConfiguration& s) {
        s.salutation = "Hallo %%firstname%%";
        s.ModuleActivePricetables = true;
        s.company_name = "Muster GmbH";
    });
    test::TAnyRow(C(), "projectstates", "projectstate_nr")
        .Set({{"projectstate_id", Variant(100)},
              {"projectstatename", Variant("Wartet auf Kunde")},
              {"Active", Variant(1)}})
        .Insert();
    test::TDataBuilder(C()).Contact("").Key(contact).Set("firstname", Variant("Erika")).Name("Muster").Insert();
    Commit();

    HLInitProgramStartupState();
    ASSERT_NE(SysConfiguration, nullptr);
    ASSERT_NE(Configuration, nullptr);
    adcMain->Close();
    adcMain->SetParamsText(fParams);
    adcMain->Open();
    ASSERT_TRUE(adcMain->Connected());

    // what the program decides on is what the database holds
    EXPECT_EQ(HLSysConfigurationValue(&TSysConfiguration::company_name), "Muster GmbH");
    EXPECT_EQ(HLGetContactSalutation(contact, SysConfiguration, adcMain), "Hallo Erika");
    THLProjectstateRec state;
    ASSERT_TRUE(HLProjectstateCache().Find(100, state));
    EXPECT_EQ(state.projectstatename, "Wartet auf Kunde");
    // the windows' context carries the program's settings
    const THLDesktopContext context = HLDesktopContextOfProgram(THLUserContext(), nullptr);
    EXPECT_EQ(context.Settings.System, SysConfiguration);
    EXPECT_EQ(context.Settings.User, Configuration);
    EXPECT_TRUE(context.Modules.Pricetables);

    // a settings dialog writes its own copy: the program's settings follow at once
    WriteSettings([](TSysConfiguration& s) { s.company_name = "Beispiel AG"; });
    EXPECT_EQ(HLSysConfigurationValue(&TSysConfiguration::company_name), "Beispiel AG");
    HLProgramSettingsCurrent(*adcMain); // the row's new stamp taken
    EXPECT_FALSE(HLProgramSettingsCurrent(*adcMain)) << "nothing changed since";

    // another program changed the row: read again when asked, once
    const auto writeSalutation = [this](const std::string& salutation, double hoursOn) {
        TSysConfiguration other;
        ASSERT_TRUE(other.ReadConfig(true, C()));
        other.sysparams.WriteUserParam("Config", "salutation", Variant(salutation));
        THLDBParams p;
        p.Add("s", Variant(other.sysparams.Text()), TFieldType::ftMemo);
        p.SetDateTime("t", NowUTC() + hoursOn / 24);
        ASSERT_TRUE(HLDBExecSql(C(), "update {id system} set settings = :s, lastchange = :t", p, false));
        Commit();
    };
    writeSalutation("Guten Tag %%lastname%%", 1);
    EXPECT_TRUE(HLProgramSettingsCurrent(*adcMain));
    EXPECT_EQ(HLGetContactSalutation(contact, SysConfiguration, adcMain), "Guten Tag Muster");
    EXPECT_FALSE(HLProgramSettingsCurrent(*adcMain));

    // the server's check before its requests: one comparison per interval of the program's clock, and one at once
    // after a statement of the program itself may have written the row
    const ScopedFixedClock clock(Clock::NowPoint());
    HLProgramSettingsMayHaveChanged();
    EXPECT_FALSE(HLProgramSettingsCurrentWithinInterval(*adcMain)) << "compared, nothing changed";
    writeSalutation("Moin %%lastname%%", 2);
    Clock::Advance(kHLSettingsCheckInterval - std::chrono::milliseconds(1));
    EXPECT_FALSE(HLProgramSettingsCurrentWithinInterval(*adcMain)) << "not compared within the interval";
    EXPECT_EQ(HLGetContactSalutation(contact, SysConfiguration, adcMain), "Guten Tag Muster");
    Clock::Advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(HLProgramSettingsCurrentWithinInterval(*adcMain));
    EXPECT_EQ(HLGetContactSalutation(contact, SysConfiguration, adcMain), "Moin Muster");
    writeSalutation("Servus %%lastname%%", 3);
    EXPECT_FALSE(HLProgramSettingsCurrentWithinInterval(*adcMain));
    HLProgramSettingsMayHaveChanged();
    EXPECT_TRUE(HLProgramSettingsCurrentWithinInterval(*adcMain));
    EXPECT_EQ(HLGetContactSalutation(contact, SysConfiguration, adcMain), "Servus Muster");
    Clock::SetFixed(Clock::NowPoint() - std::chrono::hours(1));
    writeSalutation("Hallo %%lastname%%", 5);
    EXPECT_TRUE(HLProgramSettingsCurrentWithinInterval(*adcMain)) << "a clock set back compares at once";
    EXPECT_EQ(HLGetContactSalutation(contact, SysConfiguration, adcMain), "Hallo Muster");
}

// A user logs in as in the programs: the rights his groups give him (every right but one in the administrators'
// group), his own settings and the system settings as the dialogs stored them.
TEST_P(ProgramStartup, TheLoggedInUserHasTheRightsOfHisGroupsAndHisOwnSettings) {
    const std::string anna = "{00000000-0000-0000-0000-0000000000A1}", chef = "{00000000-0000-0000-0000-0000000000A2}";
    const std::string team = "{00000000-0000-0000-0000-0000000000B1}";
    test::TDataBuilder data(C());
    data.User().Key(anna).Shortcut("anna").LastName("Berger").Set("active", Variant(1)).Insert();
    data.User().Key(chef).Shortcut("chef").LastName("Krämer").Set("active", Variant(1)).Insert();
    test::TAnyRow(C(), "usergroups", "usergroup_nr").Key(team).Set("groupname", Variant("Team")).Insert();
    for (const auto& [group, user] : {std::pair{team, anna}, std::pair{std::string(HLAdministratorsUsergroupNr), chef}})
        test::TAnyRow(C(), "userusergroups", "userusergroup_nr")
            .Set({{"usergroup_nr", Variant(group)}, {"user_nr", Variant(user)}})
            .Insert();
    test::TAnyRow(C(), "usergrouprights", "usergroupright_nr")
        .Set({{"usergroup_nr", Variant(team)}, {"right_nr", Variant(std::string(hlrights::AddTimestamps))}})
        .Insert();
    Commit();
    test::TProgramStart start(*C());
    start.WriteSystemSettings([](TSysConfiguration& s) { s.ModuleActiveTodo = false; });
    start.WriteUserSettings(anna, [](TConfiguration& c) { c.TimesDecimal = true; });

    const THLDesktopContext context = start.Context(anna);
    EXPECT_EQ(context.User.Context().Loginname, "anna");
    EXPECT_TRUE(context.HasRight(hlrights::AddTimestamps));
    EXPECT_FALSE(context.HasRight(hlrights::DeleteTimestamps)) << "a right no group of hers gives";
    EXPECT_FALSE(context.Modules.Todos);
    ASSERT_NE(context.Settings.User, nullptr);
    EXPECT_TRUE(context.Settings.User->TimesDecimal);
    EXPECT_EQ(context.Connections.Main, C());
    // her settings changed by her dialog apply while she is logged in
    start.WriteUserSettings(anna, [](TConfiguration& c) { c.TimesDecimal = false; });
    EXPECT_FALSE(context.Settings.User->TimesDecimal);

    const THLDesktopContext administrator = start.Context(chef);
    EXPECT_TRUE(administrator.HasRight(hlrights::DeleteTimestamps));
    EXPECT_FALSE(administrator.HasRight(hlrights::AnonymizeUsers));
}

// The quick start is his own switch, kept only while he may create projects: by his groups' rights, not by those
// of whoever else the process acts for.
TEST_P(ProgramStartup, TheQuickStartFollowsTheRightsOfTheUserWhoseSettingsAreRead) {
    const std::string team = "{00000000-0000-0000-0000-0000000000B1}";
    const struct {
        const char* Name;
        const char* UserNr;
        const char* Right; // his group's one right (null: he is in no group)
        bool QuickStart;
    } cases[] = {
        {"creates projects", "{00000000-0000-0000-0000-0000000000A1}", hlrights::CreateProject, true},
        {"creates main projects", "{00000000-0000-0000-0000-0000000000A2}", hlrights::CreateMainProject, true},
        {"may not create projects", "{00000000-0000-0000-0000-0000000000A3}", hlrights::AddTimestamps, false},
        {"in no group", "{00000000-0000-0000-0000-0000000000A4}", nullptr, false},
    };
    test::TDataBuilder data(C());
    int n = 0;
    for (const auto& c : cases) {
        const std::string group = team.substr(0, team.size() - 2) + std::to_string(++n) + "}";
        data.User().Key(c.UserNr).Shortcut("user" + std::to_string(n)).Set("active", Variant(1)).Insert();
        if (!c.Right) continue;
        test::TAnyRow(C(), "usergroups", "usergroup_nr").Key(group).Set("groupname", Variant(c.Name)).Insert();
        test::TAnyRow(C(), "userusergroups", "userusergroup_nr")
            .Set({{"usergroup_nr", Variant(group)}, {"user_nr", Variant(std::string(c.UserNr))}})
            .Insert();
        test::TAnyRow(C(), "usergrouprights", "usergroupright_nr")
            .Set({{"usergroup_nr", Variant(group)}, {"right_nr", Variant(std::string(c.Right))}})
            .Insert();
    }
    Commit();
    test::TProgramStart start(*C());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        start.WriteUserSettings(c.UserNr, [](TConfiguration& s) { s.QuickStartActive = true; });
        const THLDesktopContext context = start.Context(c.UserNr);
        ASSERT_NE(context.Settings.User, nullptr);
        EXPECT_EQ(context.Settings.User->QuickStartActive, c.QuickStart);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProgramStartup, ::testing::Values(hldbSQLite));

} // namespace
} // namespace hl
