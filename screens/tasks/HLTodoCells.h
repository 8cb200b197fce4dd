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
#include <vector>

namespace hl {

// What the cells need beside the list and the row.
struct THLTodoCellContext {
    int FirstVisibleColumn = vtcCategory;
    std::function<bool(int column)> ColumnVisible = [](int) { return true; }; // the list gives its header's
    std::function<int(int column)> ColumnWidth = [](int) { return 100; };     // the list gives its header's
    std::string LoggedInUser;
    std::string RunningTodo_Nr; // the logged-in user's running task; empty when none runs
    bool Selected = false;      // the row is selected
    bool Focused = false;       // the row is the focused one
    bool ReadOnly = false;      // the list is read only: no drop-down marks
    bool RunningPaused = false; // the running task's entry is paused
    bool BlinkOn = false;       // the blink setting is on and the half second shows the blink picture
    bool ShowHints = false;     // the user setting "TodoShowHintsInTree"
    // Starting or stopping is enabled for the row; by default never (the task list gives the rule of its list).
    std::function<bool(const TTodoRec& rec)> CanStartStop = [](const TTodoRec&) { return false; };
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
// The fills of a cell over its font: the row colour, the colours of project and client rows, the due colours of
// due-date rows, the category colour box, the running task's gradient, the progress bar, the due mark of the due
// date, the corner mark of a description and the drop-down mark of the focused row.
void HLTodoCellBackground(const TqdHLTreeTodoBase& list, const THLTodoCellContext& ctx, const TTodoRec& rec, int column,
                          THLCellStyle& style);
// The picture of a cell: the priority, the state (the running task's, blinking), the start/stop picture, the
// node's own picture and the group rows' pictures.
void HLTodoCellImage(const TqdHLTreeTodoBase& list, const THLTodoCellContext& ctx, const TTodoRec& rec, int column,
                     THLCellStyle& style);
// The font, fills and picture of a cell together.
THLCellStyle HLTodoCellStyle(const TqdHLTreeTodoBase& list, const THLTodoCellContext& ctx, const TTodoRec& rec,
                             int column);
// The colour lightened by luminance steps on the 0..240 scale of hue, luminance and saturation.
TColor HLTodoAdjustLuma(TColor color, int steps);

// The statements of the notes and the attachments hints of a task (its last 20), the task bound.
THLListSQL HLTodoNotesHintSQL(const std::string& todo_nr, THLDBKind kind);
THLListSQL HLTodoAttachmentsHintSQL(const std::string& todo_nr, THLDBKind kind);
// The lines of a hint statement's rows, read by the caller: the notes (date and time, subject, creator) and the
// attachments (date and time, title).
struct THLTodoHintLine {
    TDateTime Date = 0;
    std::string Text, Creator; // Creator: notes only
};
std::string HLTodoHintLines(const std::vector<THLTodoHintLine>& lines, bool notes);
// The hint of a task cell; empty with hints off and on other rows. The notes and attachments hints come from the
// readers (called only for a task with notes or attachments).
std::string HLTodoHint(const TqdHLTreeTodoBase& list, const THLTodoCellContext& ctx, const TTodoRec& rec, int column,
                       const std::function<std::string()>& notesHint = nullptr,
                       const std::function<std::string()>& attachmentsHint = nullptr);
// The height of a row: 21, or for a multi-line row the measured heights of its text and subject cells plus 5.
int HLTodoRowHeight(bool multiLine, bool textVisible, bool subjectVisible, int textHeight, int subjectHeight);

// The order of two task rows by a column, ascending; equal rows by priority, then by state.
int HLTodoCompare(const TTodoRec& a, const TTodoRec& b, int column);
// The node order of the list for HLSortNodes with that direction: the footer last and state 0 after the others
// in both directions.
THLNodeCompare HLTodoNodeCompare(int direction);

} // namespace hl
