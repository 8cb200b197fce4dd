#pragma once
// The task list's commands that write tasks and packages or reach the other areas, as a window carries them out:
// delete the selection, complete the selection or the running task, read again, collapse and expand, duplicate,
// write an e-mail to the project's or client's main contact, see and add attachments and notes, the task packages
// (rename, delete, new with the selection packed into it) and the export to Excel.
#include "screens/tasks/HLTodoListCommands.h"
#include "screens/tasks/widgets/FormTodoEdit.h"

#include <string>

class QWidget;

namespace hl {

// The mail address that writes to the recipient with the subject ("mailto:" with both percent-encoded).
std::string HLTodoMailtoAddress(const std::string& recipient, const std::string& subject);
// The subject of a mail about the task: the project number in brackets before the task's subject, the subject
// alone without a project number.
std::string HLTodoMailSubject(const std::string& projectnumber, const std::string& subject);

// Puts the bodies in front of the commands connected before; the dialogs and questions over owner.
void HLTodoConnectActions(THLTodoListCommands& commands, THLTodoListBinding& binding, TqdHLListCore& core,
                          TqdHLTreeTodoBase& list, QWidget* owner, THLTodoDialogEnv env);

} // namespace hl
