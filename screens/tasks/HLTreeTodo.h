#pragma once
// The task list on the list core: its header (the columns shown by the available columns and rights), the query,
// the rows through the tree builder with the totals and the cell texts of every node after a read, the refresh of
// one task in place, the answer to the change broadcast and the node order. What a window needs beyond the core;
// the widget is the generic list widget.
#include "core/HLEvent.h"
#include "model/HLItemChanged.h"
#include "screens/tasks/HLTodoBulk.h"
#include "screens/tasks/HLTodoCells.h"
#include "screens/tasks/HLTodoRows.h"
#include "screens/tasks/HLTreeTodoRead.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hl {

// The header columns in index order (THLTodoColumnIndex), the start/stop column moved to its display place.
void HLTodoDeclareColumns(const TqdHLTreeTodoBase& list, THLTreeColumns& columns, int dpi = 96);

// The texts of a node's columns: the cell text, and the static text behind it after two blanks.
void HLTodoFillNodeTexts(const TqdHLTreeTodoBase& list, const THLTodoCellContext& ctx, THLTreeNode& node);

// What a task list does on a change broadcast.
enum THLTodoItemChangeKind : std::uint8_t {
    hltdcIgnore,
    hltdcRemoveProjectNodes, // every task of the project
    hltdcReread,             // the whole list
    hltdcGoto,               // clear the selection, select the task
    hltdcRemoveNode,         // the task's node
    hltdcDisplayStatus,
    hltdcUserdefCaptions, // the captions of the user-field columns
    hltdcRefreshTodo,     // AddTodoEntry with the flags below
};
struct THLTodoItemChangeAction {
    THLTodoItemChangeKind Kind = hltdcIgnore;
    bool ReSort = false, ClearSel = false, SelectItem = false;
    friend bool operator==(const THLTodoItemChangeAction&, const THLTodoItemChangeAction&) = default;
};
// Nothing unless the list is visible and initialised, the change is not handled yet and is not about the pool.
THLTodoItemChangeAction HLTodoItemChangeAction(bool visible, bool initialized, THLItemType type,
                                               THLItemChangedState state, const std::string& guid_nr);

// The task list's definition on the core. The model and the services must live as long as the core.
class THLTodoListBinding : public IHLListDefinition {
public:
    THLTodoListBinding(TqdHLListCore& core, TqdHLTreeTodoBase& list, THLTodoRowServices services = {},
                       THLTodoCellContext ctx = {});
    const TqdHLTreeTodoBase& List() const { return fList; }
    // Reads one task again: its row replaces its old one in its group (a new group or category row when there is
    // none, old ones left empty go), the totals follow; a task the query no longer returns loses its row. The
    // task's node, or null.
    const THLTreeNode* AddTodoEntry(const std::string& todo_nr, bool ReSort = true, bool ClearSel = false,
                                    bool SelectItem = false);
    // A column switched in the column chooser (seen at the status refresh that follows it): the text column reads
    // again (the statement reads the text only while it shows), the start/stop column refreshes the status, any
    // other column recalculates the group sums and the footer.
    void ColumnSwitched(int column);
    // Clears the selection and selects and focuses the task, its groups expanded; false when it is not listed.
    bool SelectTodo_Nr(const std::string& todo_nr);
    // Takes every task row of the project out of the tree (the database stays), the last one first, then the totals
    // and the footer; true when one was there.
    bool DeleteNodeByProjectNr(const std::string& project_nr);
    // Answers a change broadcast (HLTodoItemChangeAction).
    void ItemChanged(THLItemType type, THLItemChangedState state, const std::string& guid_nr, bool visible = true);
    // Gives every selected task the value: the selection is walked first, then every task is written in one
    // transaction (a failure rolls them all back and says so). One task's change is broadcast and its row updated
    // in place; with more the broadcasts are held and the list is read once. A state from 3 to 10 or 100 to 104
    // asks its comment through AskStateComment first (false: nothing changes); all done tasks share one done time.
    // False when nothing was written.
    bool SetForSelectedItems(THLTodoBulkField field, THLTodoBulkValue value);
    // The comment of a state, proposed from the first selected task; false cancels. By default none is asked.
    std::function<bool(int state, std::string& comment)> AskStateComment = [](int, std::string&) { return true; };
    // Deletes the selected tasks (the task alone when none is selected) after the question (with ask), in one
    // transaction through the task rule (its own time-entry question included); every list is told and the rows
    // go; the row after the last one deleted is focused and selected, else the tree's last row. False when the
    // task has no row, on No, or when the last deletion did not run.
    bool DeleteByNr(const std::string& todo_nr, bool ask);

    // --- copying and moving the selected tasks ----------------------------------------------------------------------
    // A move walks the selected task rows (a copy too), all written in one transaction and committed with the tasks
    // handled; more than ten tasks report to MoveProgress before each one (false cancels the rest), then to
    // MoveProgressDone once however the walk ends, and are read once afterwards; fewer are read again one by one,
    // the last one moved selected. The result is the last handled task's (false when none, or when the argument a
    // move needs is empty). The desktop's progress window fills both (HLTodoConnectMoveProgress); without it the walk
    // goes on unreported.
    std::function<bool(const std::string& text, int i, int n)> MoveProgress = [](const std::string&, int, int) {
        return true;
    };
    THLEvent<void()> MoveProgressDone;
    // Tasks of another user only.
    bool MoveSelectedNodesToAnotherUser(const std::string& user_nr);
    // Without a user the tasks move to the project (which must take tasks) with their links and time entries;
    // with one they are given to that user and keep their project.
    bool MoveSelectedNodesToAnotherProject(const std::string& project_nr, const std::string& user_nr);
    bool MoveSelectedNodesToAnotherPriority(int priority);
    bool MoveSelectedNodesToAnotherTaskstate(int state);
    bool MoveSelectedNodesToAnotherTaskstateComment(const std::string& comment);
    bool MoveSelectedNodesToAnotherTodogroup(const std::string& todogroup_nr);
    // The category, and what the group row above the target category row stands for (user, project, priority,
    // state, state comment); a task is moved when every step was written. True unless the category is empty.
    bool MoveSelectedNodesToAnotherCategory(const std::string& todocategory_nr, const TTodoRec* parent);
    // The due date ("ToBeDoneTill") or the start date ("tobedonefrom"); false for any other field.
    bool MoveSelectedNodesToAnotherDate(TDateTime date, const std::string& field);
    // Copies into the project (for the user) without a read: the copies belong elsewhere.
    bool CopySelectedNodesToAnotherProject(const std::string& project_nr, const std::string& user_nr);
    // Copies as templates into the task package (none when empty).
    bool CopySelectedNodesToTemplates(const std::string& todogroup_nr);
    // Copies templates into the project: a selected package row first asks for the package's templates; every new
    // task is announced.
    bool CopySelectedTemplateNodesToProject(const std::string& project_nr, const std::string& user_nr);

    // The list's state after a change (toolbar, buttons), as the core shows it.
    void DisplayStatus() { fCore.DisplayStatus(); }
    // What every read of the list (HLTodoRead) needs of its window.
    THLTodoReadContext ReadContext;
    // The minute totals of the last read or refresh.
    int TotalMinutesNeeded = 0, TotalMinutesEstimated = 0;
    THLTodoCellContext& CellContext() { return fCtx; }
    // Marks the running task (empty: none runs) in the cell context: every row's texts follow at once.
    void SetRunningTodo(const std::string& todo_nr);

    // --- the definition ---------------------------------------------------------------------------------------
    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& core) override;
    void BeginRows(TqdHLListCore& core) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& core) override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    bool HasBlinkingItems() const override;
    // A task row shows a check box unless the list is read-only.
    bool HasCheckBox(const TqdHLListCore& core, const THLTreeNode& node) const override;
    // The box of a task the user is assigned to or created: ticked, the task is completed through the completion
    // dialog (it leaves the list under the open, due and testing filters, its parent row too when left empty);
    // unticked, the task is reopened after the question, its user told. Otherwise, or when cancelled or failed, the
    // box goes back.
    bool UserChecked(TqdHLListCore& core, const THLTreeNode& node, TqdHLCheckState state) override;
    // The hints of the task rows (HLTodoHint), the notes and attachments read from the list's connection.
    std::optional<std::string> Hint(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    // The statement's order builds the groups: a new sort order reads again.
    bool SortReads() const override { return true; }
    // The list's own read rules (HLTodoRead with ReadContext).
    bool Read(TqdHLListCore& core, const std::string& todo_nr) override {
        return HLTodoRead(core, fList, ReadContext, todo_nr);
    }
    // Whose list it is: the list's environment's context.
    const THLDesktopContext* ListContext() const override { return fList.Env.Context.get(); }
    // Group and category rows span the row; tasks and the footer keep their columns.
    bool SpansRow(const THLTreeNode& node) const override;
    bool HasFilter() const override { return fList.HasFilter(); }
    std::string FilterTextSimple() const override { return fList.FilterTextSimple(); }

private:
    THLTodoCellContext LookContext(const TqdHLListCore& core) const;
    // The totals and the texts of every row.
    void Finish(THLTreeNodes& nodes);
    // The footer row after the last top-level row while a task and a minute column show.
    void PlaceFooterRow(THLTreeNodes& nodes);
    // The move skeleton: the operation per task row gives whether it counts as changed, or nothing when the task
    // was not handled.
    bool MoveSelected(const std::string& text, const std::function<std::optional<bool>(const TTodoRec&)>& move);
    // The copies' walk: the operation per task row; false cancels.
    void CopySelected(const std::string& text, const std::function<void(const TTodoRec&)>& copy);
    TqdHLListCore& fCore;
    TqdHLTreeTodoBase& fList;
    THLTodoRowServices fServices;
    THLTodoCellContext fCtx;
    bool fRunningPaused = false; // the running task's entry, at the last read or change of the running task
    void ReadRunningPaused();
    std::unique_ptr<THLTodosTreeBuilder> fBuilder;
    // The columns shown at the last read or status refresh.
    std::vector<bool> fShownColumns;
    void TakeShownColumns();
    THLConnection fDisplayChanged;
};

} // namespace hl
