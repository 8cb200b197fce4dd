#pragma once
// Rows of a task list dropped onto the rows of other lists, apart from the task list's headers (their names clash
// with those of other areas in the windows that join them). Plain C++.
#include "ui/lists/HLFuncsTreeDrag.h"

#include <string>

namespace hl {

// Tasks dragged out of a task list of the program (the drag's source) onto a project's or user's row of another
// list: templates (the source shows templates) copied into the project for the user, other tasks copied with Ctrl
// held, else moved. False when nothing was dropped or the rows come from elsewhere.
bool HLTodoDropOnProject(const THLListDrag& drag, const std::string& project_nr, const std::string& user_nr, bool ctrl);

} // namespace hl
