#pragma once
// The user list's commands: the table the toolbars and menus are built from (captions, pictures, hints, the rules
// that enable and show each one), the context menu with the cell menus of the main workgroup, and what each command
// does: the actions handed to the window, deactivation, the remote commands through the internal messaging, the
// login lock, the stored settings of other users, the main workgroup and price group of the selected users, the
// grouping and the expansion.
#include "core/HLHook.h"
#include "core/qdFuncsShell.h"
#include "exchange/HLFuncsExport.h"
#include "screens/users/HLTreeUsers.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class TSysConfiguration;
struct THLOpsContext;

// What the commands need beside the list: the window's actions and the system settings.
struct THLUsersCommandServices {
    const TSysConfiguration* Sys = nullptr; // null: the list context's
    // The window's work behind the commands, given by the list's widget from its context: each command is offered
    // exactly while its hook is given.
    // The new and edit actions (the user dialog); the number of the new user or empty.
    std::optional<THLHook<std::string()>> New;
    std::optional<THLHook<void(const std::string& user_nr)>> Edit;
    std::optional<THLHook<void(const std::string& user_nr)>> Print;
    // The two date-time inputs of the login lock ("Von", "Bis"); none when cancelled.
    std::optional<THLHook<std::optional<TDateTime>(const std::string& prompt, TDateTime value)>> InputDateTime;
    // The reminder dialog creating a reminder for the record of the table with the text.
    std::optional<THLHook<void(const std::string& table, const std::string& key, const std::string& text)>> Reminder;
    // The network account dialog in its multiple mode: one "login|full name" line per ticked account; false when
    // cancelled.
    std::optional<THLHook<bool(std::vector<std::string>& lines)>> SelectNetworkUsers;
    // The commands the desktop runs with its own dialogs and stores: the stored settings of other users (reset,
    // clipboard, copy, edit, the don't-show and window settings) and the built-in administrator's password reset;
    // the user's number and display name. True when the list is to be read again.
    std::optional<THLHook<bool(TqdHLTreeUsersPopupmenuCommand, const std::string& user_nr, const std::string& name)>>
        Desktop;
    // The export options dialog of the workbook (false: cancelled; empty: accepted) and the opening of the file
    // written (by default the desktop's program for it, ShellOpen).
    std::optional<THLHook<bool(THLExportOptions& options)>> ExportOptions;
    std::function<void(const std::string& file)> OpenFile = [](const std::string& file) { ShellOpen(file); };
};

// The commands and their numbers (TqdHLTreeUsersPopupmenuCommand).
class THLUsersCommands : public IHLListCommandHandler {
public:
    THLUsersCommands(TqdHLListCore& core, THLUsersListBinding& binding, THLUsersCommandServices services = {});
    // The commands table of the core (toolbar order from the left as the main toolbar reads).
    THLListCommands Table();
    void SetServices(THLUsersCommandServices services) { fServices = std::move(services); }
    const THLUsersCommandServices& Services() const { return fServices; }
    // Whether the window installed the work behind the command (the user dialog, the printout, the export's
    // options, the reminder, the date inputs of the login lock, the network accounts, the administrator's settings
    // commands); a command without it is disabled in the toolbar, the menus and the keys.
    bool Installed(TqdHLTreeUsersPopupmenuCommand command) const;
    // Runs the command for the number (empty: the first selected user) with the item's data text.
    std::string ExecutePopupmenuCommand(TqdHLTreeUsersPopupmenuCommand command, const std::string& guid_nr,
                                        const std::string& sdata);
    // The main workgroup or price group of every selected user row; the rows whose update worked take the new
    // values. The number of rows changed.
    int SetMainWorkgroupForSelected(const std::string& workgroup_nr);
    int SetPricegroupForSelected(const std::string& pricegroup_nr);

    // The grouping and administrator menus.
    THLMenuItems BuildPopupMenuGroupBy() const;
    THLMenuItems BuildPopupMenuAdmin() const;
    // The main-workgroup items of the cell menu: one per workgroup, the focused user's checked.
    THLMenuItems BuildPopupMenuSetMainWorkgroup(const std::string& workgroup_nr) const;
    // The active price groups of the system's price table, the user's own ticked.
    THLMenuItems BuildPopupMenuSetPricegroup(const std::string& pricegroup_nr) const;

    // --- the list's commands handler --------------------------------------------------------------------------
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool HasAction(THLListAction) const override { return true; }
    bool ExecuteAction(THLListAction action, const std::string& guid_nr) override;
    bool DoubleClick(const THLTreeNode& node) override;
    // User rows are dragged (onto workgroups, user groups and projects, which read the selection).
    bool CanDrag(const TqdHLListCore& core, const THLTreeNode& node) const override;

private:
    bool Enabled(TqdHLTreeUsersPopupmenuCommand command) const {
        return Installed(command) && fBinding.CheckEnabled(command);
    }
    THLMenuItem Item(const std::string& caption, TqdHLTreeUsersPopupmenuCommand command, int image = -1,
                     bool visible = true) const;
    void Deactivate(const std::string& user_nr);
    void SendToUsers(std::uint8_t code, bool all, const std::string& user_nr);
    void UpdateLock();
    bool AddNetworkUsers();
    const TSysConfiguration& Sys() const;
    TqdHLListCore& fCore;
    THLUsersListBinding& fBinding;
    TqdHLTreeUsersBase& fList;
    THLUsersCommandServices fServices;
};

// Creates a user for each "login|full name" line (login in upper case, first name and last name the first two
// words of the full name) in the workgroup (empty: the default workgroup) and the default user group; a login that
// an active user has already is reported and skipped. The number of users created.
int HLUsersCreateFromNetworkAccounts(const THLOpsContext& ctx, const std::vector<std::string>& lines,
                                     const std::string& workgroup_nr);

// The remote command codes of the internal messaging.
inline constexpr std::uint8_t kHLUsersMsgTerminate = 1, kHLUsersMsgLogout = 3, kHLUsersMsgUpdateLock = 6;

} // namespace hl
