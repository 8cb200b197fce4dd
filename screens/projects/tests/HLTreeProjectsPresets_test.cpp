// The five preset views of the project list: stored once through the list core's views, in their order, each with
// its columns, filters, grouping and sorting; a user with a saved view gets none.
#include "screens/projects/HLTreeProjects.h"

#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/lists/HLFuncsTreeSettings.h"
#include "ui/lists/HLFuncsTreeVisibility.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

// Key of the list's stored settings. The core gets it through SetTreeGUID and the test builds
// section names from it, so both have to use the same one.
constexpr const char* kGuid = "{6A1F0C3E-5B2D-4E7A-9C11-0D2E3F405162}";

// The order of the members matters: the core holds pointers to the store and the binding, and the
// binding refers to the list. Being declared last, the core is destroyed first, while those still
// exist.
struct Fixture {
    TqdMemIniFile store;
    std::shared_ptr<THLDesktopContext> context = std::make_shared<THLDesktopContext>();
    std::unique_ptr<TqdHLTreeProjectsBase> list;
    std::unique_ptr<THLProjectsListBinding> binding;
    TqdHLListCore core;
    Fixture() {
        store.WriteString("Config", "Started", "1");
        context->User.Context().UserNr = "{5D1C9A40-0000-4000-8000-000000000001}";
        context->User.Context().Rights = {hlrights::ViewTeamTotals, hlrights::TimeSumsVisible, hlrights::ViewEstimates};
        THLProjectsEnvironment env;
        env.Context = context;
        list = std::make_unique<TqdHLTreeProjectsBase>(env);
        binding = std::make_unique<THLProjectsListBinding>(*list);
        core.SetTreeGUID(kGuid);
        core.Store = &store;
        core.Options.Include(hlopCreatePresetConfigs);
        // Replaces the lookup of the user's visibility facts by a user for whom each right asked
        // about is granted, so that no connection is needed.
        core.Services.VisibilityFacts = [](const THLDesktopContext*, THLADConnection*) {
            THLVisibilityFacts f;
            f.User = THLDesktopUser(THLUserContext(), [](const std::string&) { return true; });
            return f;
        };
        core.SetDefinition(binding.get());
        core.Initialize();
    }
};

} // namespace

TEST(ProjectsPresets, CreatedOnceInOrder) {
    Fixture f;
    // The return value is the number of views made in this call, which is why the second call at
    // the end of the test has to give 0 while the count of stored views stays 5.
    EXPECT_EQ(f.list->CreatePresetConfigs(f.core, f.store), 5);
    const std::vector<THLTreeViewSlot> views = f.core.Views();
    const std::vector<std::string> names = {"Kritische Projekte [Zeitverbrauch]",
                                            "Kommender Projektbeginn [Startdatum]", "Kommendes Projektende [Enddatum]",
                                            "Projekte mit hoher Priorität [Priorität]", "Abgerechnete Projekte"};
    ASSERT_EQ(views.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(views[i].Name, names[i]);
    // What each view stores: status bits, grouping, priority bits.
    const struct {
        // Bits as the list stores them: 3 is states 0 and 1, 0x3FF << 8 is bits 8 to 17, the
        // states 100 to 109, together 261891. 32 is state 5, and 7 takes the three priorities 0 to
        // 2.
        std::int64_t Status, GroupBy, Priority;
    } stored[] = {{3 + (0x3FF << 8), hlgbprNone, 0},
                  {3 + (0x3FF << 8), hlgbprStartDate, 0},
                  {3 + (0x3FF << 8), hlgbprEndDate, 0},
                  {3 + (0x3FF << 8), hlgbprPriority, 7},
                  {32, hlgbprStatus, 0}};
    for (std::size_t i = 0; i < views.size(); ++i) {
        const std::string section = HLTreeConfigSection(kGuid, views[i].Slot);
        // The default of -1 tells a value that was not written from a stored 0, which is a legal
        // grouping and priority set.
        EXPECT_EQ(f.store.ReadInteger(section, "FilterStatus", -1), stored[i].Status) << names[i];
        EXPECT_EQ(f.store.ReadInteger(section, "GroupBy", -1), stored[i].GroupBy) << names[i];
        EXPECT_EQ(f.store.ReadInteger(section, "FilterPriority", -1), stored[i].Priority) << names[i];
    }
    // The working state afterwards, and no second set of views.
    EXPECT_EQ(f.list->FilterStatus, TFilterProjectStates{kHLProjectStateAll});
    EXPECT_EQ(f.list->GroupBy(), hlgbprNone);
    EXPECT_TRUE(f.list->FilterPriority.Empty());
    EXPECT_EQ(f.list->CreatePresetConfigs(f.core, f.store), 0);
    EXPECT_EQ(f.core.GetConfigCount(), 5);
}

TEST(ProjectsPresets, NoneWithoutTheOption) {
    Fixture f;
    // Taken out after Initialize and still effective, so the option is looked at when the views
    // are to be created.
    f.core.Options.Exclude(hlopCreatePresetConfigs);
    EXPECT_EQ(f.list->CreatePresetConfigs(f.core, f.store), 0);
    EXPECT_EQ(f.core.GetConfigCount(), 0);
}

} // namespace hl
