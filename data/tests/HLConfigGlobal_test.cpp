// The per-user catalogue, the colour helper and the module's start-up and shutdown with the hooks it installs.
#include "core/HLFuncsLog.h"
#include "core/HLFuncsTimeSettings.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLFuncsUserParams.h"
#include "data/HLConfigGlobal.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace hl::test {
namespace {

// The section counts must add up to the total, 198 + 12 + 16 = 226, so adding a key to the
// catalogue means changing two numbers here.
TEST(HLConfigUserCatalogue, HoldsEveryKeyOnceInReadingOrder) {
    const auto& cat = HLUserSettingsCatalog();
    ASSERT_EQ(cat.size(), 226u);
    std::map<std::string, int> perSection;
    std::set<std::string> keys;
    for (const auto& d : cat) {
        ++perSection[d.Section];
        // insert reports false for a key already seen. Upper-casing makes two spellings that
        // differ only in letter case count as the same key.
        EXPECT_TRUE(keys.insert(std::string(d.Section) + "/" + UpperCase(d.Key)).second) << d.Key;
    }
    EXPECT_EQ(perSection["Config"], 198);
    EXPECT_EQ(perSection["Actions"], 12);
    EXPECT_EQ(perSection["ConfigWT"], 16);
    EXPECT_STREQ(cat.front().Key, "TimeformatSetting");
    EXPECT_STREQ(cat.back().Key, "StartPunchClockOnStartupNotAfter");
    // The catalogue spells the section Config, so this finds the entry only if the lookup ignores
    // letter case.
    const auto* d = HLFindSettingDef(cat, "CONFIG", "usethemes");
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->Field, "UseXPThemes");
    EXPECT_EQ(d->Default.AsInteger(), 18);
}

// Each colour byte loses the given amount and stops at zero. With 50 (0x32), 0x99FFFF gives 0x99 -
// 0x32 = 0x67 and 0xFF - 0x32 = 0xCD, while the bytes of 0x102030 are all below 50 and become 0.
TEST(HLConfigUser, DarkenColor) {
    struct TCase {
        TColor In;
        int By;
        TColor Out;
    } cases[] = {{0x99FFFF, 50, 0x67CDCD}, {0x102030, 50, 0}, {0xFFFFFF, 0, 0xFFFFFF}, {0x000080, 50, 0x00004E}};
    for (const auto& c : cases) EXPECT_EQ(HLDarkenColor(c.In, c.By), c.Out) << std::hex << c.In;
}

TEST(HLConfigUser, ConstructorValues) {
    TConfiguration c;
    EXPECT_EQ(c.GUIMode, gmModern);
    EXPECT_TRUE(c.LockWorkstationOnPause);
    EXPECT_TRUE(c.Gesamtliste);
    EXPECT_EQ(c.FavoritenMax, 20);
    EXPECT_EQ(c.TimeWindowFontSize, 11);
    // Constructing a TConfiguration does not make it the parameter store; HLConfigInitialize does
    // that for the global object.
    EXPECT_EQ(HLUserParamStore(), nullptr);
}

TEST(HLConfigUser, ReadConfigForNoUserLeavesTheLogIndent) {
    // With the debug log off the START line indents nothing, so nothing may be taken back either.
    HLLogIndent = 0;
    TConfiguration c;
    EXPECT_FALSE(c.ReadConfig("", nullptr));
    EXPECT_EQ(HLLogIndent.load(), 0);
}

TEST(HLConfigGlobal, StartUpCreatesTheObjectsAndInstallsTheHooks) {
    HLConfigInitialize();
    ASSERT_NE(Configuration, nullptr);
    ASSERT_NE(SysConfiguration, nullptr);
    ASSERT_NE(GlobaluserConfiguration, nullptr);
    EXPECT_EQ(HLUserParamStore(), &Configuration->userparamsini);
    EXPECT_EQ(HLGlobalUserParamStore(), &GlobaluserConfiguration->userparamsini);
    TConfiguration* first = Configuration;
    HLConfigInitialize(); // once only
    EXPECT_EQ(Configuration, first);

    SysConfiguration->BusinessTranslationsClient = btcMandant;
    BusinessTranslationsAvailable = true;
    EXPECT_TRUE(BusinessTranslationsActive());
    BusinessTranslationsAvailable = false;

    HLConfigFinalize();
    EXPECT_EQ(Configuration, nullptr);
    EXPECT_EQ(SysConfiguration, nullptr);
    EXPECT_EQ(GlobaluserConfiguration, nullptr);
    EXPECT_EQ(HLUserParamStore(), nullptr);
    EXPECT_EQ(HLGlobalUserParamStore(), nullptr);
    // The flag is set as before, yet the answer is now false because SysConfiguration is gone.
    // Being global, the flag is put back for later tests.
    BusinessTranslationsAvailable = true;
    EXPECT_FALSE(BusinessTranslationsActive());
    BusinessTranslationsAvailable = false;
    // HLTimeSettings() must still return a usable object after the shutdown.
    EXPECT_FALSE(HLTimeSettings()->TimesDecimal());
}

} // namespace
} // namespace hl::test
