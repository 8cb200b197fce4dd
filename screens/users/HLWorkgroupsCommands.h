#pragma once
// The workgroup list's commands: the commands table of its toolbar, the context menu, the rules that enable each
// command, and what each one does (new, edit, delete through the window's dialogs; members and project types taken
// out after a question; the default workgroup, the description, the main workgroup of the master user or project),
// the check boxes that make the master user a member or assign the master project (the right tested before each
// write, the box put back when refused) and the drops of users, project types and member rows onto workgroups.
#include "core/HLEvent.h"
#include "core/HLHook.h"
#include "screens/projects/HLTreeProjecttypes.h"
#include "screens/users/HLGroupListCommands.h"
#include "screens/users/HLTreeUsers.h"
#include "screens/users/HLTreeWorkgroups.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hl {

// The numbers of a ";"-joined list, blanks trimmed, empty items left out.
std::vector<std::string> HLUsersSplitNumbers(std::string text);

enum TqdHLTreeWorkgroupsPopupmenuCommand : std::uint8_t {
    pmcwgNew,
    pmcwgEdit,
    pmcwgDelete,
    pmcwgPrint,
    pmcwgEditUser,
    pmcwgExpandAll,
    pmcwgCollapseAll,
    pmcwgReminderAdd,
    pmcwgAddUser,
    pmcwgRemoveUser,
    pmcwgAddProjecttype,
    pmcwgRemoveProjecttype,
    pmcwgSetDefault,
    pmcwgChangeDescription,
    pmcwgSetMainWorkgroupUser,
    pmcwgSetMainWorkgroupProject,
};

// The class names of the lists whose rows drop onto workgroups.
inline constexpr const char* kHLUsersListClass = "TqdHLTreeUsers";
inline constexpr const char* kHLWorkgroupsListClass = "TqdHLTreeWorkgroups";

// What the commands need of the window.
struct THLWorkgroupsCommandServices {
    // The dialogs, given by the list's widget or the window that places the list: each command is offered exactly
    // while its hook is given.
    // The workgroup dialog: a new workgroup (its number, empty when cancelled) or the workgroup (true when saved).
    std::optional<THLHook<std::string()>> New;
    std::optional<THLHook<bool(const std::string& workgroup_nr)>> Edit;
    // The user dialog of a member.
    std::optional<THLHook<void(const std::string& user_nr)>> EditUser;
    // The user picker ("Mitarbeiter auswählen"): the chosen users.
    std::optional<THLHook<std::vector<std::string>()>> PickUsers;
    // The reminder dialog for the object: its text, number and table.
    std::optional<THLHook<void(const std::string& text, const std::string& nr, const std::string& table)>> Reminder;
    // The master project's name as the question names it (path with client and numbers) and the master user's; by
    // default the question names none (the dialogs that place the list as their master's give theirs).
    std::function<std::string()> MasterProjectName = [] { return std::string(); };
    std::function<std::string()> MasterUserName = [] { return std::string(); };
    // The selection of the user list the dragged rows come from (";"-joined numbers); by default the user list a
    // drag began in last. Dragged project types are the selection of their project-type list
    // (HLSelectedProjecttype_Nr).
    std::function<std::string()> DraggedUsers = &HLUsersDraggedSelection;
    // A command ran (the host reacts: the user dialog takes the main workgroup).
    THLEvent<void(TqdHLTreeWorkgroupsPopupmenuCommand, const std::string& workgroup_nr)> AfterCommand;
};

class THLWorkgroupsCommands : public THLGroupListCommands {
public:
    // Core and list must outlive the commands; the check boxes are watched from construction on.
    THLWorkgroupsCommands(TqdHLListCore& core, THLWorkgroupsList& list, THLWorkgroupsCommandServices services = {});
    void SetServices(THLWorkgroupsCommandServices services) { fServices = std::move(services); }
    // The services as they stand, for a window to fill its own beside the dialogs the desktop installed.
    THLWorkgroupsCommandServices& Services() { return fServices; }
    // Whether the work behind the command is there (the dialogs of new, edit, the member's user dialog, the
    // reminder, the user picker); a command without it is disabled in the toolbar and the menu, whatever its rule
    // (CheckEnabled) says.
    bool Installed(TqdHLTreeWorkgroupsPopupmenuCommand command) const;

    THLListCommands Table() override;
    // Whether the command may run for the workgroup (empty: the focused one).
    bool CheckEnabled(TqdHLTreeWorkgroupsPopupmenuCommand command, const std::string& guid_nr = "") const;
    // Runs the command (empty number: the focused workgroup); the result text is the data passed through.
    std::string ExecutePopupmenuCommand(TqdHLTreeWorkgroupsPopupmenuCommand command, const std::string& guid_nr,
                                        const std::string& sdata = std::string());
    // Deletes the workgroup after the questions (with ask) and removes its row; false when there is no such row,
    // the list shows no members, a question was answered No or the deletion failed.
    bool DeleteByNr(const std::string& workgroup_nr, bool ask);

    // --- the list's commands handler --------------------------------------------------------------------------
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool HasAction(THLListAction) const override { return true; }
    bool ExecuteAction(THLListAction action, const std::string& guid_nr) override;
    bool DoubleClick(const THLTreeNode& node) override;
    bool CanDrag(const TqdHLListCore& core, const THLTreeNode& node) const override;
    bool CanDrop(const TqdHLListCore& core, const std::string& source, const THLTreeNode& target) const override;
    bool Drop(const std::string& source, const THLTreeNode& target) override;

private:
    const THLTreeNode* Focused() const;
    const TWorkgroupRec* FocusedRec() const { return HLWorkgroupRecOf(Focused()); }
    bool Writes() const;
    bool Has(const char* right) const override { return fList.HasRight(right); }
    const THLTreeNode* WorkgroupRow(const std::string& workgroup_nr) const;
    // The workgroup row a drop lands on (a project-type row: its workgroup).
    const THLTreeNode* DropTarget(const THLTreeNode& target) const;
    // The project types of the drop under way: the selection of the project-type list they come from, else the
    // dragged rows' numbers.
    std::vector<std::string> DraggedProjecttypes() const;
    bool RemoveUser();
    bool RemoveProjecttype();
    // A member or project-type row goes; its workgroup's count follows.
    void RemoveChildRow(const THLTreeNode& node);
    bool SetDefault(const std::string& workgroup_nr);
    bool ChangeDescription(const std::string& workgroup_nr);
    bool SetMainWorkgroupUser();
    bool SetMainWorkgroupProject();
    bool EditAction(const std::string& guid_nr);
    void AddMember(const std::string& user_nr, const std::string& workgroup_nr);
    // The boxes' states after a read or a change; a box that differs was changed by the user.
    void TakeCheckStates();
    void BoxesChanged();
    THLWorkgroupsList& fList;
    THLWorkgroupsCommandServices fServices;
    std::vector<THLConnection> fConnections;
};

} // namespace hl
