#pragma once
// The user list on the list core: its header, the query with the core's columns, sorting and visibility, the rows
// through the tree builder with the group counts and the cell texts after a read, the refresh of one user in place,
// the removal of a row, the accessors of the selection and the counts, and the state the command rules need.
#include "screens/users/HLTreeUsersBase.h"
#include "screens/users/HLUsersDelete.h"
#include "screens/users/HLUsersRows.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <memory>
#include <string>

namespace hl {

class THLUsersListBinding : public IHLListDefinition {
public:
    // The model and the core must live as long as the binding.
    THLUsersListBinding(TqdHLListCore& core, TqdHLTreeUsersBase& list, THLUsersRowServices services = {});

    TqdHLTreeUsersBase& List() { return fList; }
    // Takes the core's header state (visible columns, sorting) and visibility mode for the next query.
    void TakeCoreState();
    // Reads one user again: the row is updated and moved under its group (a new group row when there is none, the
    // old one left empty goes); a user the query no longer returns loses its row. The user's node, or null.
    const THLTreeNode* AddUserEntry(const std::string& user_nr, bool ReSort = true, bool ClearSel = false);
    // Deletes the user with the deletion's dialogs (HLDeleteUserAsk); a deleted user's row leaves the list, the focus
    // moving to the next row. Nothing for a number that is not listed (several numbers are never deleted this way).
    bool DeleteByNr(const std::string& user_nr, bool ask = true);
    THLUserDeleteServices DeleteServices;
    // Removes the user's row without touching the database; the counts follow. False when not listed.
    bool DeleteNodeByNr(const std::string& user_nr);

    // --- accessors ------------------------------------------------------------------------------------------------
    // The focused row's user; with multi-selection followed by the other selected user rows, joined by ";".
    std::string SelectedUser_Nr() const;
    // Focuses and selects the row of the first number of a ";"-list; false when it is not listed.
    bool SetSelectedUser_Nr(const std::string& user_nr);
    const TUserRec* SelectedData() const;
    // The active user rows' numbers in tree order joined by ";"; the checked users (FilterGUIDS) joined by ";".
    std::string AllUsersListUser_Nr() const;
    std::string CheckedListUser_Nr() const;
    // User rows with a number, built-in administrators not counted; the same, active ones.
    int Count() const;
    int ActiveUserCount() const;
    int SelectedUsersCount() const;
    const std::string& ApplicationVersionMax() const { return fVersionMax; }
    // The rows' state for the command rules of the command's user (empty: the first selected one).
    THLUsersSelection Selection(const std::string& guid_nr = std::string()) const;
    bool CheckEnabled(TqdHLTreeUsersPopupmenuCommand command, const std::string& guid_nr = std::string()) const {
        return fList.CheckEnabled(command, Selection(guid_nr));
    }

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
    std::optional<std::string> Hint(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    // The statement's order builds the groups: a new sort order reads again.
    bool SortReads() const override { return true; }
    bool SpansRow(const THLTreeNode& node) const override;
    bool HasFilter() const override { return fList.HasFilter(); }
    // Delete (with the right and the rules of the command) deletes the selected user.
    bool HasAction(THLListAction action) const override { return action == THLListAction::Delete; }
    bool ExecuteAction(THLListAction action, const std::string& guid_nr) override;

private:
    THLUsersCellContext CellContext() const;
    void Finish(THLTreeNodes& nodes);
    TqdHLListCore& fCore;
    TqdHLTreeUsersBase& fList;
    THLUsersRowServices fServices;
    std::string fVersionMax;
    std::unique_ptr<THLUsersTreeBuilder> fBuilder;
    THLTreeNode fScratch;
    THLConnections fEvents;
};

// The user list a drag began in last: its widget names it when its rows are pressed and takes it back when it goes
// (null: none).
void HLUsersSetDragSource(const THLUsersListBinding* binding);
const THLUsersListBinding* HLUsersDragSource();
// The selection of that list (";"-joined numbers, empty without one): the users dragged onto workgroups, user groups
// and projects.
std::string HLUsersDraggedSelection();

} // namespace hl
