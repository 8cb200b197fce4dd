// The answers of a time-entry list to the item-changed broadcast.
#include "screens/timestamps/HLTimestampsItemChanged.h"

#include <gtest/gtest.h>

namespace hl {

// Pins the decision from visibility, initialization, item type and state to the list's action,
// with no list or database involved. A list that is hidden or not initialized ignores even a
// reread. For projects a delete removes nodes while a new one is ignored, and a deleted client
// changes nothing.
TEST(TimestampsItemChanged, Table) {
    const struct {
        bool Visible, Initialized;
        THLItemType Type;
        THLItemChangedState State;
        // Compared as a whole: a row that names only the kind leaves the other members at their
        // defaults, so a flag set by mistake fails too.
        THLTimestampsItemChangeAction Action;
    } cases[] = {
        {true, true, hlitProject, hlicsDelete, {hltcRemoveProjectNodes}},
        {true, true, hlitProject, hlicsNew, {hltcIgnore}},
        {true, true, hlitTimestamp, hlicsRereadList, {hltcReread}},
        {true, true, hlitTimestamp, hlicsGoto, {hltcGoto}},
        {true, true, hlitTimestamp, hlicsDelete, {hltcRemoveNode}},
        {true, true, hlitTimestamp, hlicsDisplayStatus, {hltcDisplayStatus}},
        {true, true, hlitTimestamp, hlicsNew, {hltcRefreshEntry, true, true, true}},
        {true, true, hlitTimestamp, hlicsUpdateAndSelect, {hltcRefreshEntry, true, true, true}},
        {true, true, hlitTimestamp, hlicsUpdateAndKeepSelection, {hltcRefreshEntry, true, false, false}},
        {true, true, hlitTimestamp, hlicsRereadItem, {hltcRefreshEntry, true, true, false}},
        {true, true, hlitTimestamp, hlicsHandled, {hltcIgnore}},
        {false, true, hlitTimestamp, hlicsRereadList, {hltcIgnore}},
        {true, false, hlitTimestamp, hlicsRereadList, {hltcIgnore}},
        {true, true, hlitClient, hlicsDelete, {hltcIgnore}},
    };
    // The type and state are printed as numbers to identify the failing row.
    for (const auto& c : cases)
        EXPECT_EQ(HLTimestampsItemChangeAction(c.Visible, c.Initialized, c.Type, c.State), c.Action)
            << int(c.Type) << "/" << int(c.State) << " visible " << c.Visible << " initialized " << c.Initialized;
}

} // namespace hl
