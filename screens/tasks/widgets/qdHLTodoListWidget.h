#pragma once
// The task list on its widget: the keys the list answers on key release (start and stop, in-place editing, read
// marks, preview, ticket system, time entry, duplicate, print, reminder) through the list's rules, and the tree
// buttons shown only with something to expand after every change of the state; Ctrl+C copies the focused task's
// subject.
#include "screens/tasks/HLTodoListCommands.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

class QTextEdit;

namespace hl {

class TqdHLChart;
class TqdHLHostPreviewHandler;

// The commands and the widget must outlive each other's use.
void HLTodoConnectWidget(THLTodoListCommands& commands, TqdHLCustomTree& tree);
// The commands that ask before they write the selected tasks: the done, due and start dates (a date from the
// item's value), the state comment (with the state's recent comments, the new one put on top) and the comment a
// state asks for; and the comment of a start with comment. The binding and the owner must outlive the commands' use.
void HLTodoConnectInputs(THLTodoListCommands& commands, THLTodoListBinding& binding, QWidget* owner);
// The desktop's progress window of moving or copying more than ten tasks ("Fortschritt", with "Abbruch"); the other
// windows are disabled while it shows, and it goes when the run ends.
void HLTodoConnectMoveProgress(THLTodoListBinding& binding);
// The pie chart beside the list: shown unless the chart mode is "none", filled after every read and status refresh.
// The chart must outlive the commands' use (a destroyed chart is forgotten).
void HLTodoConnectChart(THLTodoListCommands& commands, TqdHLListCore& core, const TqdHLTreeTodoBase& list,
                        TqdHLChart* chart);
// The preview editor beside the list: shown while the preview is switched on, with the description of the focused
// task (read when the focus moves and when the preview is switched); empty for other rows. With an e-mail panel a
// task with an attached message file (".msg") shows that file in the panel instead, unless the e-mail preview is
// switched off. The editor and the panel must outlive the commands' use (destroyed ones are forgotten).
void HLTodoConnectPreview(THLTodoListCommands& commands, TqdHLCustomTree& tree, const TqdHLTreeTodoBase& list,
                          QTextEdit* preview, TqdHLHostPreviewHandler* emailPanel = nullptr,
                          bool emailPreviewDisabled = false);
// The widget's state as the core holds it, the tree buttons by the rows.
void HLTodoShowState(TqdHLCustomTree& tree);

} // namespace hl
