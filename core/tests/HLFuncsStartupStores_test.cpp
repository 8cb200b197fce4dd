/*
 * Checks that installing the per-user stores sends dialog answers and the debug log folder through
 * the registry. The tests run against a fake registry, so what a store writes can be read back
 * with the plain registry functions, and the other way round.
 */
#include "core/HLFuncsStartup.h"
#include "core/qdFuncsLog.h"
#include "core/qdFuncsRegistry.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "platform/HLRegistryStore.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hl {
namespace {

class PerUserStoresTest : public ::testing::Test {
protected:
    void SetUp() override { HLInstallPerUserStores(); }
    // The log reader and the dialog store would outlast this test, so they are cleared before the
    // fake registry goes away.
    void TearDown() override {
        SetLogUserSettingReader(nullptr);
        HLSetDialogSettingsStore(nullptr);
    }
    // Declared before fScope, which refers to it: members are destroyed in reverse order, so the
    // scope ends first.
    THLFakeRegistryStore fRegistry;
    THLScopedRegistryStore fScope{fRegistry};
};

TEST_F(PerUserStoresTest, DialogAnswersLiveInTheRegistry) {
    auto store = HLDialogSettingsStore();
    const std::string guid = "{6E0C9D3A-4B1F-4C55-9B1E-2D7F8A0C1B23}";
    EXPECT_FALSE(store->ReadBool("DontShowGUIDS", guid, false));
    store->WriteBool("DontShowGUIDS", guid, true);
    store->WriteInteger("DontShowButtons", guid, 101);
    // Reading past the store proves that the value lies in the registry and not just in the
    // store's memory.
    EXPECT_TRUE(ReadRegistryValue("DontShowGUIDS", guid, TypedSettingValue(false)).AsBoolean());
    EXPECT_EQ(ReadRegistryValue("DontShowButtons", guid, TypedSettingValue(0)).AsInteger(), 101);
    EXPECT_TRUE(store->ReadBool("DontShowGUIDS", guid, false));
    EXPECT_EQ(store->ReadInteger("DontShowButtons", guid, 0), 101);
    // A value of another type counts as missing.
    WriteRegistryValue("DontShowButtons", "{x}", TypedSettingValue(std::string("abc")));
    EXPECT_EQ(store->ReadInteger("DontShowButtons", "{x}", 7), 7);
}

TEST_F(PerUserStoresTest, DebugLogFolderComesFromTheRegistry) {
    const test::TempDir dir("hllog");
    const std::string& folder = dir.Path();
    WriteRegistryValue("Configuration", "Logfilepath", TypedSettingValue(folder));
    const std::string file = GetLogFileName();
    EXPECT_EQ(std::filesystem::path(file).parent_path(), std::filesystem::path(folder));
}

} // namespace
} // namespace hl
