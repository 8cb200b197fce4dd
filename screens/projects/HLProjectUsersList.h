#pragma once
// The project users list on the list core: its columns by rights and modules, the query of HLProjectUsers.h with
// the core's sorting and visibility, assignment rows under project group rows when grouped (the group rows keep
// their expansion by the project's name), the cell texts and colours, the in-place edits of the estimate and the
// progress, and its commands (assign through the user picker, open a user, remove with the questions, a new task
// or a time entry added afterwards for the selected users, the price group of the selected assignments, grouping,
// expanding) as the core's commands table with the context menu and the price-group cell menu.
#include "core/HLDateTime.h"
#include "core/HLEvent.h"
#include "core/HLIncludesEnums.h"
#include "screens/projects/HLProjectUsers.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

enum TqdHLTreeUserProjectsPopupmenuCommand {
    pmcupNew,
    pmcupEdit,
    pmcupDelete,
    pmcupPrint,
    pmcupExpandAll,
    pmcupCollapseAll,
    pmcupManualEntry,
    pmcupNewTodo,
    pmcupAddPlanUnit,
    pmcupToggleShowPlanUnits,
    pmcupSetMainWorkgroup,
    pmcupSetPricegroup,
    pmcupGroupByOpenPopupmenu,
    pmcupGroupByNone,
    pmcupGroupByProject
};
// The node kinds are THLUserProjectNodeType: an assignment row, a project's group row.

// What the list needs beside the core: the user, the settings and the windows its commands open.
struct THLProjectUsersListEnv {
    THLADConnection* Connection = nullptr;
    const THLUserContext* User = nullptr;
    const TSysConfiguration* Sys = nullptr;
    bool WorkgroupsActive = false;   // workgroups in use (the main-workgroup column, the visibility)
    bool WorkgroupsModule = false;   // the workgroups module (the picker's filter)
    bool PricetablesAllowed = false; // the price-group column and menu
    bool TodoModule = false;         // "Neue Aufgabe"
    bool Anonymise = false;          // users anonymised: the list is read only
    THLDialogOwner Owner = nullptr;
    // The user picker (several users; the project's users left out, only those of HLProjectUsersPickerFilter) with
    // its caption and prompt: the picked numbers, none when cancelled. The dialogs are the project dialog's; until it
    // gives them nobody is picked and nothing changes.
    std::function<std::vector<std::string>(const std::string& projectNr, const std::string& caption,
                                           const std::string& prompt)>
        PickUsers =
            [](const std::string&, const std::string&, const std::string&) { return std::vector<std::string>(); };
    // The user dialog; true when the user changed.
    std::function<bool(const std::string& userNr)> EditUser = [](const std::string&) { return false; };
    // A new task of the project for the users; true when one was made.
    std::function<bool(const std::string& projectNr, const std::vector<std::string>& userNrs)> NewTodo =
        [](const std::string&, const std::vector<std::string>&) { return false; };
    // The add-afterwards dialog for the project, the day and the users; true when it reports a change.
    std::function<bool(const std::string& projectNr, TDateTime day, const std::vector<std::string>& userNrs)> AddTime =
        [](const std::string&, TDateTime, const std::vector<std::string>&) { return false; };
    // The users whose assignment a removal ended (after the list was read again).
    THLEvent<void(const std::vector<std::string>& userNrs)> Removed;
    std::function<TDateTime()> Today = [] { return Date(); }; // the clock's
};

// The users the assignment picker offers with workgroups (the workgroups module on): in multi-workgroup mode the
// members of the project's workgroups, in single-workgroup mode the users whose main workgroup made the project;
// empty (all users) without the module or without a workgroup mode. The condition of the user picker's statement, which
// binds the project it leaves out as
// ":excludeproject".
std::string HLProjectUsersPickerFilter(bool workgroupsModule, THLWorkgroupMode mode);

class THLProjectUsersList : public IHLListDefinition {
public:
    // The core must live as long as the list; the list becomes the core's definition and fills its commands.
    THLProjectUsersList(TqdHLListCore& core, THLProjectUsersListEnv env);
    ~THLProjectUsersList() override;
    THLProjectUsersList(const THLProjectUsersList&) = delete;
    THLProjectUsersList& operator=(const THLProjectUsersList&) = delete;

    // The filters (ProjectNr: the project whose assignments are shown; GroupBy, State); the sorting and the
    // visibility mode are the core's.
    THLProjectUsersQuery Filter;
    bool MultiSelect = true;
    bool NotifyUserWhenAssigned = false;
    const THLProjectUsersListEnv& Env() const { return fEnv; }

    // --- rows ---------------------------------------------------------------------------------------------------
    // The record of the first assignment row of the user; null when none.
    const THLUserProjectRow* FindByNr(const std::string& userNr) const;
    const THLUserProjectRow* SelectedData() const;
    // The focused row's user followed by those of the other selected assignment rows, joined by ";".
    std::string SelectedUser_Nr() const;
    bool SetSelectedUser_Nr(const std::string& userNr);
    int SelectedUsersCount() const;
    // Assignment rows whose user is no built-in administrator.
    int Count() const;
    // The column of the cell the user is on (the estimate and the progress are edited there).
    void SetCurrentColumn(int column) { fCurrentColumn = column; }
    // The message of the last refused edit (empty when none).
    const std::string& InputMessage() const { return fInputMessage; }

    // --- commands -----------------------------------------------------------------------------------------------
    bool CheckEnabled(TqdHLTreeUserProjectsPopupmenuCommand command, const std::string& userNr = std::string()) const;
    bool CommandVisible(TqdHLTreeUserProjectsPopupmenuCommand command) const;
    // Runs the command for the user (empty: the first selected one) with the item's data text.
    void ExecutePopupmenuCommand(TqdHLTreeUserProjectsPopupmenuCommand command, const std::string& userNr = "",
                                 const std::string& data = "");
    // Assigns the users the picker gives (to the main project too for a sub-project); true when any was assigned.
    bool ExecuteActionNew();
    // The removal questions once, then every selected row; the rows removed leave the list.
    int DeleteSelected();
    // The price group of every selected assignment row; the rows whose update worked show it.
    int SetPricegroupOfSelected(const std::string& pricegroupNr);
    THLMenuItems BuildGroupByMenu() const;
    // The project's price groups, the focused row's checked (disabled for one row).
    THLMenuItems BuildPricegroupMenu() const;

    // --- the definition ---------------------------------------------------------------------------------------
    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& core) override;
    void BeginRows(TqdHLListCore& core) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& core) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    bool SpansRow(const THLTreeNode& node) const override { return node.Kind == ntupProject; }
    bool HasFilter() const override;
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool HasAction(THLListAction) const override { return true; }
    bool ExecuteAction(THLListAction action, const std::string& userNr) override;
    int EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const override;
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override;
    bool CanDrag(const TqdHLListCore&, const THLTreeNode& node) const override { return node.Kind == ntupUserProject; }

private:
    THLListCommands Table();
    bool Right(const char* right) const;
    bool Writes() const;
    std::vector<std::string> SelectedNumbers() const;
    void FillTexts(THLTreeNode& node) const;
    void Reread(const std::string& userNr = std::string());
    TqdHLListCore& fCore;
    THLProjectUsersListEnv fEnv;
    std::string fGroup;
    THLTreeNode* fGroupNode = nullptr;
    bool fRestored = false; // the stored expansion is restored after the first read
    int fCurrentColumn = -1;
    std::string fInputMessage;
    THLConnections fEvents;
};

} // namespace hl
