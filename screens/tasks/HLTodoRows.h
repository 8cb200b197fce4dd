#pragma once
// The rows of a task list as a tree: the group rows of the list's grouping (sub-projects below their main project
// when it has tasks too), the category rows below them, the task rows with their records, the overdue counts of
// the groups and the footer row with the minute totals. A read passes the rows sorted by the list's order to one
// builder; the totals and the blink of the running task are computed over the finished tree.
#include "funcs/HLFuncsDisplayNames.h"
#include "screens/tasks/HLTreeTodoBase.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/qdListViewNodeRecords.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace hl {

class THLDataSet;

// The services the rows use: a user's name (none: from the user cache, as the list's user may see him), no running
// task, and the user-field captions, none until the window gives the tasks' definitions.
struct THLTodoRowServices {
    std::function<std::string(const THLUserContext& viewer, const std::string& userNr)> UserName =
        [](const THLUserContext& viewer, const std::string& userNr) { return HLGetUsernameCached(viewer, userNr); };
    // The logged-in user's running task and the start and pause minutes of its running entry (start 0: none).
    std::string RunningTodo_Nr;
    TDateTime RunningStart = 0;
    int RunningPauseMinutes = 0;
    std::function<std::string(int field)> UserFieldCaption = [](int) { return std::string(); }; // field 1-5
};

// The project path of the names given, the empty ones left out: "client » main project » project".
std::string HLTodoProjectPath(std::initializer_list<std::string> parts);

// The record of a node; null for a node without one.
TTodoRec* HLTodoRecOf(THLTreeNode* node);
const TTodoRec* HLTodoRecOf(const THLTreeNode* node);

// The texts of a grouping's row without a date.
inline constexpr const char* kHLTodoPoolGroupText = "Allgemeiner Aufgabenpool";

class THLTodosTreeBuilder {
public:
    THLTodosTreeBuilder(const TqdHLTreeTodoBase& list, THLTreeNodes& nodes, THLTodoRowServices services);

    // Adds the row (the dataset's current row) to the tree and returns the task's node.
    THLTreeNode* AddItem(THLDataSet& row);
    // The same in two steps, for the list core that adds the node itself: the node the row goes under (its group and
    // category rows made as needed), then the task's record into the node added there.
    THLTreeNode* ParentFor(THLDataSet& row);
    void FillTodoNode(THLTreeNode& node);
    // A refresh of one task into a loaded tree: the row's group and category rows are looked up among the loaded
    // ones first (by the group key of another task and the category name).
    bool Single = false;
    // Adds a group or category node under the parent; by default the builder adds it to the tree itself.
    std::function<THLTreeNode*(THLTreeNode& parent)> AddNode = [](THLTreeNode& parent) { return parent.Add({}); };

private:
    std::string GroupKey(const TTodoRec& rec) const;
    THLTreeNode* Child(THLTreeNode& parent);
    void SeekGroup(const TTodoRec& rec);
    THLTreeNode* NewGroup(const TTodoRec& rec, const std::string& key, THLTreeNode& parent);
    void FillTodo(TTodoRec& rec, THLDataSet& row);
    std::string UserName(const std::string& userNr) const;

    const TqdHLTreeTodoBase& fList;
    THLTreeNodes& fNodes;
    THLTodoRowServices fServices;
    THLColumnMap fColumns;
    THLDataSet* fRow = nullptr; // the row being added
    TTodoRec fPending;          // its record until its node is there
    std::string fGroupKey, fCategoryKey;
    THLTreeNode* fGroupNode = nullptr;
    THLTreeNode* fCategoryNode = nullptr;
    THLTreeNode* fParentRootNode = nullptr;
};

// Which minute columns the list has and shows.
struct THLTodoSumColumns {
    bool Exist = true; // both the estimated and the needed column exist
    bool NeededVisible = true, EstimatedVisible = true;
};

// The footer, group and category totals: the footer is removed when neither minute column is visible and added
// (on the top level) when one is and the list has a task; every task adds its minutes to the footer, its parent
// and its parent's parent, and counts in the two. The list's totals take the footer's; false when nothing was
// recalculated (a minute column missing).
bool HLTodoRecalcGroupSum(THLTreeNodes& nodes, const THLTodoSumColumns& columns, int& totalNeeded, int& totalEstimated);

// The blink of the running task: false (rows unchanged) with the blink setting off; otherwise each task row up to
// the first running one takes whether it is the running task, and the answer is whether one was found.
bool HLTodoCheckItems(THLTreeNodes& nodes, bool blinkWhenRunning, const std::string& runningTodo_Nr);

} // namespace hl
