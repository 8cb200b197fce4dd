// The project list's answer to the item-changed broadcast per item type and change state.
#include "screens/projects/HLProjectsItemChanged.h"

#include <gtest/gtest.h>

namespace hl {

// Feeds fixed combinations into HLProjectsItemChangeAction, which takes five plain values, so the
// decision is tested without a list on screen or a broadcast being sent. The action comes back as
// a value and is compared as a whole with the expected one. A default action A{} is the answer
// wherever the list has nothing to do.
TEST(ProjectsItemChanged, ActionTable) {
    using A = THLProjectsItemChangeAction;
    // The first four rows each differ from "new project selected" in one input, so their A{} can
    // come from that input alone; "client without number" pairs with "client changed" in the same
    // way. A state may also mean different things per type: hlicsOpenDialogEdit refreshes a
    // project but gives A{} for a client. Members left out of a braced action keep their defaults.
    const struct {
        const char* Name;
        bool Visible, Initialized;
        THLItemType Type;
        THLItemChangedState State;
        bool HasNumber;
        A Expected;
    } cases[] = {
        {"hidden list", false, true, hlitProject, hlicsNew, true, A{}},
        {"not initialised", true, false, hlitProject, hlicsNew, true, A{}},
        {"handled", true, true, hlitProject, hlicsHandled, true, A{}},
        {"other item type", true, true, hlitTimestamp, hlicsNew, true, A{}},
        {"new project selected", true, true, hlitProject, hlicsNew, true, A{hlpcRefreshProject, true, true, true}},
        {"selection kept", true, true, hlitProject, hlicsUpdateAndKeepSelection, true,
         A{hlpcRefreshProject, true, false, false}},
        {"update and select", true, true, hlitProject, hlicsUpdateAndSelect, true,
         A{hlpcRefreshProject, true, true, true}},
        {"project edit dialog", true, true, hlitProject, hlicsOpenDialogEdit, true,
         A{hlpcRefreshProject, true, true, false}},
        {"whole list", true, true, hlitProject, hlicsRereadList, true, A{hlpcReread}},
        {"go to project", true, true, hlitProject, hlicsGoto, true, A{hlpcGoto}},
        {"project deleted", true, true, hlitProject, hlicsDelete, true, A{hlpcRemoveNode}},
        {"status", true, true, hlitProject, hlicsDisplayStatus, true, A{hlpcDisplayStatus}},
        {"user fields", true, true, hlitProject, hlicsUpdateColumnHeaderUserdefs, true, A{hlpcUpdateUserdefs}},
        {"client changed", true, true, hlitClient, hlicsRereadItem, true, A{hlpcRefreshClient, true, true, false}},
        {"client without number", true, true, hlitClient, hlicsRereadItem, false, A{}},
        {"client edit dialog", true, true, hlitClient, hlicsOpenDialogEdit, true, A{}},
        {"client deleted", true, true, hlitClient, hlicsDelete, true, A{hlpcRemoveNode}},
        {"go to client", true, true, hlitClient, hlicsGoto, true, A{hlpcGoto}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HLProjectsItemChangeAction(c.Visible, c.Initialized, c.Type, c.State, c.HasNumber), c.Expected)
            << c.Name;
}

} // namespace hl
