#pragma once
// The printouts of one task, one note and the task list through the print dialog (printer, preview, file, e-mail).
#include "screens/tasks/widgets/FormTodoEdit.h"

#include <string>

class QWidget;

namespace hl {

// False for an empty or missing record, or when nothing was output. With the developer switch on, the task may go
// to the rich-text print instead (asked first).
bool PrintTodo(QWidget* owner, const std::string& todo_nr, const THLTodoDialogEnv& env);
// The task as a rich-text document (its text with formatting and pictures) through the print outputs' preview:
// "Aufgabe", the client, project and assignee, the task's number and text, its dates, times, category, priority,
// progress and state, then its description. Always false.
bool PrintTodoRichText(QWidget* owner, const std::string& todo_nr, const THLTodoDialogEnv& env);
bool PrintNote(QWidget* owner, const std::string& note_nr, const THLTodoDialogEnv& env);
// The barcode label of the text ("T " and the task's number) under the title, shown through the print dialog of the
// dialog's context.
bool ShowTodoBarcode(QWidget* owner, const std::string& text, const std::string& title, const THLTodoDialogEnv& env);
// The list as shown, after the report options; false for an empty list or when cancelled.
bool PrintTodoList(QWidget* owner, const TqdHLListCore& core, const TqdHLTreeTodoBase& list,
                   const THLTodoDialogEnv& env);
// The list's print command prints the list; the other commands go on to the handler held before.
void HLTodoConnectListPrint(THLTodoListCommands& commands, const TqdHLListCore& core, const TqdHLTreeTodoBase& list,
                            QWidget* owner, THLTodoDialogEnv env);

} // namespace hl
