#pragma once
// The outputs of a task list: the table of its listed or selected tasks (the source of the printed list and of
// the workbook export) with the order it is read in, the export statement of the CSV and XML files, the columns
// the workbook export offers, and the export itself in the three file kinds. Plain C++.
#include "data/HLFuncsDBCoreMemTable.h"
#include "data/HLFuncsDBCoreTypes.h"
#include "exchange/HLFuncsExport.h"
#include "screens/tasks/HLTreeTodoBase.h"
#include "ui/lists/HLFuncsTreeNodes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// The order the task table is read in: the index name and its ";"-separated fields, the descending field (empty
// when none).
struct THLTodoPrintIndex {
    std::string Name, Fields, DescFields;
    friend bool operator==(const THLTodoPrintIndex&, const THLTodoPrintIndex&) = default;
};
THLTodoPrintIndex HLTodoPrintIndex(const TqdHLTreeTodoBase& list, int sortColumn, bool descending);

// The tasks the outputs take: the selected task rows when two or more are selected, else every task row.
std::vector<const THLTreeNode*> HLTodoOutputTasks(const THLTreeNodes& nodes);
// The table of those tasks in tree order; under a category row of the category grouping a task takes that row's
// category.
std::unique_ptr<THLMemTable> HLTodoTaskDataset(const TqdHLTreeTodoBase& list, const THLTreeNodes& nodes);

// What decides the offered columns and names beside the list's rights and modules.
struct THLTodoExportContext {
    bool MultiUser = true;           // the multi-user setting
    bool AnonymousUsernames = false; // the user-name anonymisation
    std::string TreeGuid;            // the settings key of the export options
    std::string Folder;              // where the workbook goes; empty: the desktop folder
    // The export options dialog: false when cancelled; by default the options are taken as they are.
    std::function<bool(THLExportOptions&)> ShowOptions = [](THLExportOptions&) { return true; };
};
// The statement of the CSV and XML exports (tasks with a category, a project and a client only).
std::string HLTodoExportSQL(const TqdHLTreeTodoBase& list, const THLTodoExportContext& context, THLDBKind kind);
void HLTodoExportColumns(const TqdHLTreeTodoBase& list, const THLTodoExportContext& context, THLExportOptions& options);
// Exports the tasks: false before the list was read (queried), without tasks, when cancelled, for the clipboard,
// or when the file could not be written; fileName then holds the file.
bool HLTodoExportToFile(const TqdHLTreeTodoBase& list, const THLTreeNodes& nodes, bool queried, THLExportmode mode,
                        THLADConnection& connection, const THLTodoExportContext& context, std::string& fileName,
                        bool exportGuids = false);

} // namespace hl
