#pragma once
// The department list's commands: the commands table of its toolbar (new, delete, edit, print, refresh, expand,
// collapse, grouping, options), the context menu, the rules that enable each command, and what each one does
// (the department, site and user dialogs through the window's services; the delete loop with its question; the
// employee rows and the grouping switched and kept in the user parameters).
#include "screens/worktimemaster/HLWTDepartmentList.h"
#include "screens/worktimemaster/HLWTOrgLists.h"

#include <functional>
#include <string>

namespace hl {

enum TqdWTTreeDepartmentsPopupmenuCommand : std::uint8_t {
    pmcdpNew,
    pmcdpEdit,
    pmcdpDelete,
    pmcdpPrint,
    pmcdpRefresh,
    pmcdpExportToExcel,
    pmcdpExpandAll,
    pmcdpCollapseAll,
    pmcdpAddUser,
    pmcdpRemoveUser,
    pmcdpOptionsOpenPopupMenu,
    pmcdpOptionsShowUsers,
    pmcdpGroupByOpenPopupmenu,
    pmcdpGroupByNone,
    pmcdpGroupByCompanysite,
};

// What the commands need of the window.
struct THLWTDepartmentsCommandServices {
    // The department dialog: a new department at the site (its number, empty when cancelled) or the department
    // (true when saved); the site dialog of a group row; the user dialog of an employee row.
    // The window gives them; by default they are cancelled.
    std::function<std::string(const std::string& companysite_nr)> New = [](const std::string&) {
        return std::string();
    };
    std::function<bool(const std::string& department_nr)> Edit = [](const std::string&) { return false; };
    std::function<bool(const std::string& companysite_nr)> EditCompanysite = [](const std::string&) { return false; };
    std::function<bool(const std::string& user_nr)> EditUser = [](const std::string&) { return false; };
};

class THLWTDepartmentsCommands : public IHLListCommandHandler {
public:
    THLWTDepartmentsCommands(TqdHLListCore& core, THLWTDepartmentsList& list,
                             THLWTDepartmentsCommandServices services = {});
    void SetServices(THLWTDepartmentsCommandServices services) { fServices = std::move(services); }

    THLListCommands Table();
    bool CheckEnabled(TqdWTTreeDepartmentsPopupmenuCommand command, const std::string& key = "") const;
    bool CheckVisible(TqdWTTreeDepartmentsPopupmenuCommand command) const;
    void ExecutePopupmenuCommand(TqdWTTreeDepartmentsPopupmenuCommand command, const std::string& key = "");
    bool DeleteSelected(bool ask);
    // The grouping and the employee option from the user parameters, and back.
    void ReadUserparams();
    void WriteUserparams();

    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool HasAction(THLListAction) const override { return true; }
    bool ExecuteAction(THLListAction action, const std::string& key) override;

    // The answer to the department broadcast.
    THLWTItemChangedReceiver& Receiver() { return fReceiver; }

private:
    bool Has(const char* right) const { return fList.HasRight(right); }
    bool Writes() const { return !fCore.ReadOnly; }
    bool ActionNew();
    bool ActionEdit(const std::string& key);
    THLMenuItems GroupByItems() const;
    TqdHLListCore& fCore;
    THLWTDepartmentsList& fList;
    THLWTDepartmentsCommandServices fServices;
    THLWTItemChangedReceiver fReceiver;
    std::vector<THLConnection> fConnections;
};

} // namespace hl
