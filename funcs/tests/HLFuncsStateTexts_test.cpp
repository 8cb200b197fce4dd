// The state, filter, text-phrase group and description type texts and the project status filter.
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsStateTexts.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Fills the state caches for a test and empties them again.
class StateTexts : public ::testing::Test {
protected:
    // Refilled before each test, as the caches are shared by the whole program: project state 100
    // is active, 101 inactive, task state 100 active.
    void SetUp() override {
        HLProjectstateCache().Create();
        HLTaskstateCache().Create();
        THLProjectstateRec p;
        p.projectstatename = "Wartet auf Freigabe";
        p.Active = true;
        THLProjectstateRec inactive = p;
        inactive.projectstatename = "Alt";
        inactive.Active = false;
        HLProjectstateCache().Replace({{100, p}, {101, inactive}});
        THLTaskstateRec t;
        t.taskstatename = "Beim Kunden";
        t.Active = true;
        HLTaskstateCache().Replace({{100, t}});
    }
    // Create, not Free, leaves both caches existing and empty, even after a test that freed one of
    // them.
    void TearDown() override {
        HLProjectstateCache().Create();
        HLTaskstateCache().Create();
    }
};

TEST_F(StateTexts, TaskAndProjectStatesByNumber) {
    // Number 0 has a text only in the filter or when the second argument asks for it, and 30
    // exists only as a filter entry. 100 comes from the cache, and 12, neither built in nor
    // cached, gives an empty text instead of an error.
    const struct {
        int State;
        const char* Task;
        const char* TaskWithZero;
        const char* TaskFilter;
    } tasks[] = {{0, "", "Nicht begonnen", "Nicht begonnen"},
                 {5, "Zurückgewiesen", "Zurückgewiesen", "Zurückgewiesen"},
                 {11, "Kann begonnen werden", "Kann begonnen werden", "Kann begonnen werden"},
                 {20, "Läuft", "Läuft", "Läuft"},
                 {30, "", "", "Alle Anzeigen"},
                 {100, "Beim Kunden", "Beim Kunden", "Beim Kunden"},
                 {12, "", "", ""}};
    for (const auto& c : tasks) {
        SCOPED_TRACE(c.State);
        EXPECT_EQ(HLGetTaskstateText(c.State), c.Task);
        EXPECT_EQ(HLGetTaskstateText(c.State, true), c.TaskWithZero);
        EXPECT_EQ(HLGetTaskstateFilterText(c.State), c.TaskFilter);
    }
    // 0, 10 and 11 are choices of the filter, so the plain state text stays empty for them.
    const struct {
        int State;
        const char* Project;
        const char* Filter;
    } projects[] = {{0, "", "Aktiv"},
                    {5, "Abgerechnet", "Abgerechnet"},
                    {6, "Freigegeben", "Freigegeben"},
                    {10, "", "< Alle >"},
                    {11, "", "Archiviert"},
                    {100, "Wartet auf Freigabe", "Wartet auf Freigabe"},
                    {109, "", ""}};
    for (const auto& c : projects) {
        SCOPED_TRACE(c.State);
        EXPECT_EQ(HLGetProjectstateText(c.State), c.Project);
        EXPECT_EQ(HLGetProjectStatusFilterText(c.State), c.Filter);
    }
    EXPECT_EQ(HLGetProjectstateText(0, true), "Aktiv");
}

// While the cache exists, a state without an entry counts as inactive. After Free the check has
// nothing to go by and answers true, which is why 101 changes from false to true.
TEST_F(StateTexts, ActiveStatesFollowTheCacheOnlyWhileItExists) {
    EXPECT_TRUE(HLIsProjectstateActive(100));
    EXPECT_FALSE(HLIsProjectstateActive(101));
    EXPECT_FALSE(HLIsProjectstateActive(1)) << "a built-in state is not cached";
    HLProjectstateCache().Free();
    EXPECT_TRUE(HLIsProjectstateActive(101));
    // The task cache was not freed, so it still decides: 100 is cached as active, 2 has no entry.
    EXPECT_TRUE(HLIsTaskstateActive(100));
    EXPECT_FALSE(HLIsTaskstateActive(2));
}

TEST(StateTextsPlain, GroupsAndDescriptionTypes) {
    EXPECT_EQ(HLGetTextphraseGroupText(0), "< Allgemein >");
    // 136 modulo 128 is 8, the group of invoices.
    EXPECT_EQ(HLGetTextphraseGroupText(128 + 8), "Rechnung") << "taken modulo 128";
    // The overload with an output string writes only for a known group. 16 is one past the last
    // group, so the caller's text must survive.
    std::string kept = "bleibt";
    HLGetTextphraseGroupText(16, kept);
    EXPECT_EQ(kept, "bleibt");
    const std::vector<std::string> groups = HLTextphraseGroupsToList();
    // Fatal on a mismatch, because the next line reads index 15.
    ASSERT_EQ(groups.size(), 16u);
    EXPECT_EQ(groups[15], "Angebotspostenkommentar");
    // A type without a text gives a single space, not an empty string. Type 0 has its text only
    // when WithZero is set.
    const struct {
        int Type;
        bool WithZero;
        const char* Long;
        const char* Short;
    } types[] = {{0, true, "Text, Formatierung & Bilder", "Bilder"},
                 {0, false, " ", " "},
                 {1, true, " ", " "},
                 {2, false, "Text", "Text"},
                 {3, false, "Text & Formatierung", "Formatierung"}};
    for (const auto& c : types) {
        EXPECT_EQ(HLGetDescriptionTypeText(c.Type, c.WithZero), c.Long);
        EXPECT_EQ(HLGetDescriptionTypeShortText(c.Type, c.WithZero), c.Short);
    }
}

TEST(StateTextsPlain, TheProjectStatusFilterSet) {
    using F = THLProjectStatusFilter;
    // 10 clears the set, and 11 never shares it with another state: choosing 11 drops {1, 2}, and
    // choosing 3 drops the 11. Choosing a member again removes it, and a number out of range
    // leaves the set as it was.
    const struct {
        const char* Name;
        F Before;
        int State;
        F After;
    } cases[] = {
        {"a state joins", {}, 1, {1}},
        {"a state leaves", {1, 2}, 2, {1}},
        {"all empties", {1, 2}, 10, {}},
        {"archived stands alone", {1, 2}, 11, {11}},
        {"another state drops archived", {11}, 3, {3}},
        {"archived toggled off", {11}, 11, {}},
        {"out of range is ignored", {1}, 112, {1}},
    };
    for (const auto& c : cases) EXPECT_EQ(HLToggleProjectStatusFilter(c.Before, c.State), c.After) << c.Name;
}

} // namespace
} // namespace hl
