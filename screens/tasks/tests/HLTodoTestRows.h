#pragma once
// Hand-made rows of a task list for the tests without a database.
#include "screens/tasks/HLTodoRows.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/qdListViewNodeRecords.h"

#include <string>
#include <utility>

namespace hl::test {

// A row under the parent carrying the record; a task row is keyed by its task.
inline THLTreeNode* AddTodoRow(THLTreeNode& parent, TTodoRec rec, bool selected = false) {
    THLTreeNode* node = parent.Add({}, rec.Nodetype == nttdTodo ? rec.todo_nr : std::string());
    node->Kind = rec.Nodetype;
    node->Selected = selected;
    node->Record = std::move(rec);
    return node;
}

inline TTodoRec TodoTask(const std::string& nr, const std::string& subject = std::string(), int number = 0) {
    TTodoRec rec;
    rec.Nodetype = nttdTodo;
    rec.todo_nr = nr;
    rec.subject = subject;
    rec.todonumber = number;
    return rec;
}

} // namespace hl::test
