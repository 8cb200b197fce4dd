#pragma once
// The rights-group list's commands: the commands table of its toolbar, the context menu, the rules that enable
// each command, and what each one does (new, rename, copy, delete, the default group, the description, the
// display, category and group filters, a member added through the user picker or removed, a list of rights granted,
// the focused right revoked, the rights table written anew), the check boxes that grant and revoke rights (a category's
// box passes its state to its rights; a refused change goes back) and users of the users list dropped onto a group.
#include "core/HLEvent.h"
#include "screens/users/HLGroupListCommands.h"
#include "screens/users/HLTreeUsergroups.h"
#include "screens/users/HLTreeUsers.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hl {

enum TqdHLTreeUsergroupsPopupmenuCommand : std::uint8_t {
    pmcugNew,
    pmcugEdit,
    pmcugDelete,
    pmcugPrint,
    pmcugExpandAll,
    pmcugCollapseAll,
    pmcugReminderAdd,
    pmcugFilterOpenPopupmenu,
    pmcugFilterShowAll,
    pmcugFilterAssignedRightsOnly,
    pmcugFilterUnassignedRightsOnly,
    pmcugFilterAndroidOnly,
    pmcugFilterVisibilityRightsOnly,
    pmcugFilterWebOnly,
    pmcugFilterWorktimeOnly,
    pmcugFilterProjecttimeOnly,
    pmcugFilterCategoryOpenPopupmenu,
    pmcugFilterCategoryAll,
    pmcugFilterCategorySet,
    pmcugFilterUsergroupOpenPopupmenu,
    pmcugFilterUsergroupAll,
    pmcugFilterUsergroupSet,
    pmcugSelectAllRights,
    pmcugUnselectAllRights,
    pmcugAddRight,
    pmcugRemoveRight,
    pmcugAddUser,
    pmcugRemoveUser,
    pmcugDuplicate,
    pmcugSetDefault,
    pmcugChangeDescription,
    pmcugRecreateRights,
};

// What the commands need of the window.
struct THLUsergroupsCommandServices {
    // The user picker ("Mitarbeiter auswählen"): the chosen users; by default none is chosen.
    std::function<std::vector<std::string>()> PickUsers = [] { return std::vector<std::string>(); };
    // The reminder dialog for the object: its text, number and table; by default none is made.
    std::function<void(const std::string& text, const std::string& nr, const std::string& table)> Reminder =
        [](const std::string&, const std::string&, const std::string&) {};
    // The selection of the users list the dragged rows come from (";"-joined numbers); by default the user list a
    // drag began in last.
    std::function<std::string()> DraggedUsers = &HLUsersDraggedSelection;
    // The user dialog for a member (true when it was saved); by default none is shown.
    std::function<bool(const std::string& user_nr)> EditUser = [](const std::string&) { return false; };
};

class THLUsergroupsCommands : public THLGroupListCommands {
public:
    // Core and list must outlive the commands; the check boxes are watched from construction on.
    THLUsergroupsCommands(TqdHLListCore& core, THLUsergroupsList& list,
                          std::shared_ptr<const THLDesktopContext> context, THLUsergroupsCommandServices services = {});
    void SetServices(THLUsergroupsCommandServices services) { fServices = std::move(services); }
    // After a membership box of the master user changed (the window shows the user's rights anew).
    THLEvent<void()> AfterMembershipChanged;

    THLListCommands Table() override;
    bool CheckEnabled(TqdHLTreeUsergroupsPopupmenuCommand command, const std::string& guid_nr = "") const;
    // Runs the command (empty number: the focused group); the result is the data passed through, empty when a
    // command was refused.
    std::string ExecutePopupmenuCommand(TqdHLTreeUsergroupsPopupmenuCommand command, const std::string& guid_nr,
                                        const std::string& sdata = std::string());
    // The focused row's group (empty for none).
    std::string SelectedUsergroup_Nr() const;
    // The group filter's menu: all groups, then one item per group.
    THLMenuItems BuildPopupMenuUsergroups() const;
    // The display filter's menu (the filter states) and the category filter's menu (categories 1 and 3 to 19 by
    // name).
    THLMenuItems BuildPopupMenuFilterState() const;
    THLMenuItems BuildPopupMenuCategories() const;

    // --- the list's commands handler --------------------------------------------------------------------------
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool HasAction(THLListAction) const override { return true; }
    bool ExecuteAction(THLListAction action, const std::string& guid_nr) override;
    bool CanDrag(const TqdHLListCore& core, const THLTreeNode& node) const override;
    bool CanDrop(const TqdHLListCore& core, const std::string& source, const THLTreeNode& target) const override;
    bool Drop(const std::string& source, const THLTreeNode& target) override;

private:
    const THLTreeNode* Focused() const;
    const TUsergroupRec* FocusedRec() const;
    bool Has(const char* right) const override;
    bool Writes() const { return !fCore.ReadOnly; }
    THLADConnection* C() const;
    const THLUserContext& Acting() const;
    bool Rename(const std::string& usergroup_nr);
    bool DeleteGroup(const std::string& usergroup_nr);
    bool SetDefault(const std::string& usergroup_nr);
    bool ChangeDescription(const std::string& usergroup_nr);
    bool RemoveRight();
    bool RemoveMember();
    void GrantRights(const std::string& rights);
    // The boxes' states after a read or a change; a box that differs was changed by the user.
    void TakeCheckStates();
    void BoxesChanged();
    // The master user's membership boxes: each changed group row adds or ends the membership; refused (no edit
    // right, read-only) or failed, the box goes back.
    void MembershipBoxesChanged();
    // Grants or revokes the right row's right; false (the box put back) when refused or failed.
    bool ApplyRight(const THLTreeNode& node, bool granted);
    void Recount();
    THLUsergroupsList& fList;
    std::shared_ptr<const THLDesktopContext> fContext;
    THLUsergroupsCommandServices fServices;
    std::vector<THLConnection> fConnections;
    bool fApplying = false;
};

} // namespace hl
