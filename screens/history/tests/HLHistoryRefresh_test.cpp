// The history list's answers to the item-changed broadcast and the pace of its read's progress.
#include "screens/history/HLHistoryRefresh.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(HistoryItemChange, EachStateHasItsAnswer) {
    // Expected holds the action and, for adding an entry, two flags; empty braces mean that the
    // list does nothing. Visible and Initialized default to true, so the last two rows, which set
    // one of them to false, show that a hidden or uninitialized list ignores even a deletion.
    struct Case {
        THLItemType Type;
        THLItemChangedState State;
        THLHistoryItemChangeAction Expected;
        bool Visible = true, Initialized = true;
    };
    const Case cases[] = {
        {hlitHistory, hlicsRereadList, {hlhcReread}},
        {hlitHistory, hlicsGoto, {hlhcGoto}},
        {hlitHistory, hlicsDelete, {hlhcRemoveEntry}},
        {hlitHistory, hlicsDisplayStatus, {hlhcDisplayStatus}},
        {hlitHistory, hlicsUpdateAndKeepSelection, {hlhcAddHistoryEntry, false, false}},
        {hlitHistory, hlicsUpdateAndSelect, {hlhcAddHistoryEntry, true, true}},
        {hlitHistory, hlicsNew, {hlhcAddHistoryEntry, true, false}},
        {hlitHistory, hlicsRereadItem, {hlhcAddHistoryEntry, true, false}},
        {hlitHistory, hlicsHandled, {}},
        {hlitProject, hlicsDelete, {hlhcRemoveProject}},
        {hlitProject, hlicsRereadList, {}},
        {hlitClient, hlicsDelete, {}},
        {hlitHistory, hlicsDelete, {}, false, true},
        {hlitHistory, hlicsDelete, {}, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HLHistoryItemChangeAction(c.Visible, c.Initialized, c.Type, c.State), c.Expected)
            << static_cast<int>(c.Type) << " " << static_cast<int>(c.State);
}

TEST(HistoryItemChange, ProgressEveryTenRowsBelowAThousand) {
    // With 999 rows position 10 is due and 15 is not. From 1000 rows on, 10 is no longer due; 100
    // is and 250 is not, which fits a step of 100.
    const struct {
        int Position, Count;
        bool Due;
    } cases[] = {{10, 999, true}, {15, 999, false}, {10, 1000, false}, {100, 5000, true}, {250, 5000, false}};
    for (const auto& c : cases) EXPECT_EQ(HLHistoryProgressDue(c.Position, c.Count), c.Due) << c.Position;
}

} // namespace
} // namespace hl
