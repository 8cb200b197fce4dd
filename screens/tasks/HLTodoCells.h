#pragma once
// What the cells of a task list show: the cell texts and the static texts of task, group, category and footer rows,
// the font of each cell (due, running, done, unread and over-estimate marks) and the order of two rows. Plain C++:
// the widget paints the texts.
#include "screens/tasks/HLTreeTodoBase.h"
#include "ui/lists/HLFuncsTreeCellStyle.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/qdListViewNodeRecords.h"

#include <functional>
#include <string>

namespace hl {

// What the cells need beside the list and the row.
struct THLTodoCellContext {
    int FirstVisibleColumn = vtcCategory;
    std::function<bool(int column)> ColumnVisible; // empty: every column
    std::function<int(int column)> ColumnWidth;    // empty: 100 pixels
    std::string LoggedInUser;
    std::string RunningTodo_Nr; // the logged-in user's running task; empty when none runs
    bool Selected = false;      // the row is selected
};

// Colours of the due distances 0, 1 and 2 and of the running task.
inline constexpr TColor kHLTodoDueColors[3] = {0x0000FF, 0xFFA346, 0x64C7FC};
inline constexpr TColor kHLTodoRunningColor = 0x41CE9D;

// The whole days from today to the due date, counting today as 1 (truncated toward zero).
int HLTodoDueDistance(TDateTime duedate, TDateTime today);

// The minutes as the list shows them (the program's time format).
std::string HLTodoMinutesText(int minutes);
// The cell text of any row (a single blank for an empty text).
std::string HLTodoCellText(const TqdHLTreeTodoBase& list, const THLTodoCellContext& ctx, const TTodoRec& rec,
                           int column);
// The static text behind the cell text; empty when none.
std::string HLTodoStaticText(const TqdHLTreeTodoBase& list, const THLTodoCellContext& ctx, const TTodoRec& rec,
                             int column);
// The font of a cell: its colour and style, and those of its static text.
THLCellStyle HLTodoCellFont(const TqdHLTreeTodoBase& list, const THLTodoCellContext& ctx, const TTodoRec& rec,
                            int column);
// The order of two task rows by a column, ascending; equal rows by priority, then by state.
int HLTodoCompare(const TTodoRec& a, const TTodoRec& b, int column);
// The node order of the list for HLSortNodes with that direction: the footer last and state 0 after the others
// in both directions.
THLNodeCompare HLTodoNodeCompare(int direction);

} // namespace hl
