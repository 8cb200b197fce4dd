// The pick lists of states and types: their order, the active states only, the user states with a cache.
#include "funcs/HLFuncsPickLists.h"

#include "core/HLFuncsEnumTexts.h"
#include "funcs/HLFuncsCaches.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Reduces a pick list to its Object numbers, so that one comparison covers both which entries are
// offered and their order. The tests build the lists with the state caches freed and then filled,
// and check captions and images separately on single entries.
std::vector<int> Objects(const std::vector<THLPickItem>& items) {
    std::vector<int> out;
    for (const THLPickItem& item : items) out.push_back(item.Object);
    return out;
}

class PickLists : public ::testing::Test {
protected:
    // The caches outlive the test object, so they are freed here to keep one test's states out of
    // the next.
    void TearDown() override {
        HLProjectstateCache().Free();
        HLTaskstateCache().Free();
    }
};

TEST_F(PickLists, StatesByCache) {
    const struct {
        const char* name;
        bool caches;
        std::vector<int> tasks, projectFilter;
    } rows[] = {
        {"no caches: every built-in state",
         false,
         {6, 0, 1, 11, 2, 3, 4, 5, 7, 8, 9, 10},
         {10, 0, 1, 2, 3, 4, 5, 6, 11}},
        {"caches: the active cached states", true, {100}, {10, 100, 11}},
    };
    // The row with caches must stay last: the checks after the loop use the states it leaves
    // behind.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HLProjectstateCache().Free();
        HLTaskstateCache().Free();
        if (row.caches) {
            HLProjectstateCache().Create();
            HLTaskstateCache().Create();
            THLProjectstateRec p;
            p.projectstatename = "Wartet";
            p.Active = true;
            // A copy that differs only in Active, so 101 missing from the expected {10, 100, 11}
            // comes from that flag. The entries 10 and 11 frame the list with or without caches.
            THLProjectstateRec old = p;
            old.Active = false;
            HLProjectstateCache().Replace({{100, p}, {101, old}});
            THLTaskstateRec t;
            t.taskstatename = "Beim Kunden";
            t.Active = true;
            HLTaskstateCache().Replace({{100, t}});
        }
        EXPECT_EQ(Objects(HLTaskstateItems()), row.tasks);
        EXPECT_EQ(Objects(HLProjectStatusFilterItems()), row.projectFilter);
    }
    const std::vector<THLPickItem> tasks = HLTaskstateItems();
    // at(0) throws on an empty list instead of reading past its end.
    EXPECT_EQ(tasks.at(0), (THLPickItem{"Beim Kunden", HLGetTaskstateImageIndex(100), 100}));
    const std::vector<THLPickItem> filter = HLProjectStatusFilterItems();
    EXPECT_EQ(filter.front().Caption, "< Alle >");
    EXPECT_EQ(filter.back().Caption, "Archiviert");
}

TEST_F(PickLists, QuoteStatesAndDocumentTypes) {
    const std::vector<THLPickItem> quotes = HLQuotestateItems();
    EXPECT_EQ(Objects(quotes), (std::vector<int>{4, 0, 1, 2, 3}));
    EXPECT_EQ(quotes[0].Caption, "In Bearbeitung");
    EXPECT_EQ(quotes[1].Caption, "Angeboten");
    // Each set bit selects the type with its position as number: 0b10000101 has bits 0, 2 and 7
    // set, giving {0, 2, 7}.
    EXPECT_EQ(Objects(HLDocumenttypeItems(0b10000101)), (std::vector<int>{0, 2, 7}));
    for (const THLPickItem& item : HLDocumenttypeItems(0xFF)) {
        EXPECT_EQ(item.ImageIndex, -1);
        EXPECT_EQ(item.Caption, HLGetDocumenttypetext(item.Object));
    }
    EXPECT_TRUE(HLDocumenttypeItems(0).empty());
}

} // namespace
} // namespace hl
