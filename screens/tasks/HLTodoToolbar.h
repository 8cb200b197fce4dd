#pragma once
// The task list's toolbar on the list core's commands table: its buttons in the order they stand, with captions,
// hints and pictures, the filter buttons on the filter bar, the named separators shown with their buttons; and the
// state a refresh brings to the buttons (captions and pictures that follow the filters and the grouping, the pool
// and preview buttons held down, the New button's kind), to the columns (alignment, fixed widths) and to the tree
// (buttons and root lines only with something to expand).
#include "screens/tasks/HLTreeTodoBase.h"
#include "ui/lists/HLFuncsTreeColumns.h"
#include "ui/lists/HLFuncsTreeCommands.h"
#include "ui/lists/HLFuncsTreeNodes.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

// A command's rule as the list answers it (CheckEnabled, CheckVisible).
using THLTodoCommandCheck = std::function<bool(int command)>;

// The toolbar's buttons and separators, left to right; filter buttons carry hlcpFilterToolbar when filterBar is
// set. A separator's Hint holds its name ("sepFilter", ...); it is visible when one of its buttons is.
THLListCommands HLTodoToolbarCommands(const TqdHLTreeTodoBase& list, bool filterBar, THLTodoCommandCheck enabled,
                                      THLTodoCommandCheck visible);
// The commands behind a named separator.
std::vector<int> HLTodoSeparatorCommands(const std::string& name);

// The captions, hints, pictures, kinds and down states that follow the list's filters, grouping and options.
void HLTodoButtonFaces(const TqdHLTreeTodoBase& list, THLListCommands& commands);

// Status, progress, priority and start/stop centred; the number right-aligned at 60 pixels; status, priority and
// start/stop at 24; the first visible column left-aligned and, for the number, the status or the priority, wider
// (60 or 110 for the number, 44 or 74 for the others, the second when grouped). Fixed widths are minimum, maximum
// and width at once.
void HLTodoColumnLayout(THLTreeColumns& columns, bool grouped, int dpi = 96);

// Tree buttons and root lines only when some top-level row has children.
bool HLTodoShowTreeButtons(const THLTreeNodes& nodes);

} // namespace hl
