#pragma once
// The printouts of one task and one note through the print dialog (printer, preview, file, e-mail).
#include "screens/tasks/widgets/FormTodoEdit.h"

#include <string>

class QWidget;

namespace hl {

// False for an empty or missing record, or when nothing was output.
bool PrintTodo(QWidget* owner, const std::string& todo_nr, const THLTodoDialogEnv& env);
bool PrintNote(QWidget* owner, const std::string& note_nr, const THLTodoDialogEnv& env);

} // namespace hl
