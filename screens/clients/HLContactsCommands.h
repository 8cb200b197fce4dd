#pragma once
// The commands of the contact list: its commands table (toolbar, drop-down menus and keys), the rules that enable
// and show each command, the context menu with the focused contact's number, address and web site in its captions,
// the list's actions (new, edit, delete, print) and what each command does. Deleting and moving the selected
// contacts write every row in one transaction; the rows go and the deletions are broadcast afterwards.
#include "screens/clients/HLContactListKind.h"
#include "screens/clients/HLContactsExport.h"
#include "screens/clients/HLTreeContacts.h"
#include "ui/lists/HLFuncsTreeCommands.h"
#include "ui/lists/HLFuncsTreeDefinition.h"

#include <functional>
#include <optional>
#include <string>

namespace hl {

// The command identifiers (the toolbar buttons' and menu items' tags).
enum TqdHLTreeContactListPopupmenuCommand : int {
    pmcctNewOpenPopupemnu,
    pmcctNewForNewClient,
    pmcctNewForExistingClient,
    pmcctEdit,
    pmcctDelete,
    pmcctPrint,
    pmcctRefresh,
    pmcctCollapseAll,
    pmcctExpandAll,
    pmcctReminderAdd,
    pmcctExportToExcel,
    pmcctOpenClient,
    pmcctOpenContact,
    pmcctCallPhone,
    pmcctSendEmail,
    pmcctAddressToClipboard,
    pmcctSendLetter,
    pmcctOpenWebsite,
    pmcctCopyContact,
    pmcctShowInMap,
    pmcctQuickstartProject,
    pmcctEmailVerteiler,
    pmcctDuplicateCriteriasOpenPopupmenu,
    pmcctDuplicateCriteriaClient,
    pmcctDuplicateCriteriaName,
    pmcctDuplicateCriteriaPhone,
    pmcctDuplicateCriteriaEmail,
    pmcctDuplicateCriteriaAddress,
    pmcctOptionsOpenPopupMenu,
    pmcctOptionsSetShowAllClients,
    pmcctOptionsSetShowOnlyClientsWithOwnProjects,
    pmcctOptionsSetShowOnlyClientsWithProjects,
    pmcctGroupByOpenPopupmenu,
    pmcctGroupByNone,
    pmcctGroupByClient,
    pmcctGroupByCity,
    pmcctGroupByCountry,
    pmcctGroupByUserdef,
    pmcctGroupByDuplicates,
    pmcctFilterStatusOpenPopupmenu,
    pmcctFilterStatusShowAll,
};

// What the commands reach beyond the list; an absent member does nothing (and its command stays disabled where a
// window is needed).
struct THLContactsCommandServices {
    // The contact dialog: a new contact of the client (contact empty; the new contact's number back, empty when
    // cancelled), or the contact (its own number back when saved).
    std::optional<THLHook<std::string(const std::string& contact_nr, const std::string& client_nr)>> EditContact;
    std::optional<THLHook<void(const std::string& client_nr)>> EditClient;
    // The reminder dialog for the contact with the object text (first and last name).
    std::optional<THLHook<void(const std::string& contact_nr, const std::string& objecttext)>> AddReminder;
    // Dials the number for the client and contact.
    THLContactDial Dial;
    // Puts a text on the clipboard; by default the desktop's.
    THLHook<void(const std::string&)> CopyToClipboard = HLCopyTextToClipboard;
    // Opens mailto:, a web site, the map search or a written file; by default the desktop's program for it.
    THLHook<bool(const std::string& target)> Open = [](const std::string& target) { return ShellOpen(target); };
    // The list printed (preview first when asked); false when nothing printed.
    std::optional<THLHook<bool(bool preview)>> Print;
    THLContactsExportContext Export;
    std::string MapSearchUrl = "https://www.openstreetmap.org/search"; // the public map search ("q" added)
    bool UseExcel = true;          // the user setting: the workbook export is offered
    bool ModuleReminders = true;   // the reminders module is on
    bool DataWithoutMaster = true; // the list shows contacts without a master client
};

class THLContactListCommands : public IHLListCommandHandler {
public:
    // The model, the binding and the core must outlive the commands object.
    THLContactListCommands(TqdHLTreeContactListBase& list, THLContactListBinding& binding, TqdHLListCore& core,
                           THLContactsCommandServices services);
    // Fills the core's commands table (the edit button hidden until the user shows it), answers its context menu,
    // actions and print, moves dropped contacts, and reads and writes the list's own user parameters with the
    // core's.
    void Install();

    THLListCommands Table() const;
    // The enabled rule of the command for the focused contact.
    bool CheckEnabled(int command) const;
    // The drop-down menus of the criteria (22), options (28), grouping (32) and status filter (39) buttons.
    THLMenuItems DropDownMenu(int command) const;
    // Runs the command (ExecutePopupmenuCommand): then the user parameters are written and the list is read again
    // where the command changes what it shows.
    void Execute(int command, const std::string& data = std::string());

    // Deletes the selected contacts (the focused one without a selection) after the question; the rows go, each
    // deletion is broadcast and the row after the last one is focused. True when deleted.
    bool DeleteSelected(bool ask);

    // --- IHLListCommandHandler --------------------------------------------------------------------------------
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool HasAction(THLListAction action) const override;
    bool ExecuteAction(THLListAction action, const std::string& contact_nr) override;
    bool Print(const std::string& contact_nr, bool preview) override;
    bool DoubleClick(const THLTreeNode& node) override;
    // Dragging and dropping rows: the binding's rules.
    bool CanDrag(const TqdHLListCore& core, const THLTreeNode& node) const override {
        return fBinding.CanDrag(core, node);
    }
    bool CanDrop(const TqdHLListCore& core, const std::string& source, const THLTreeNode& target) const override {
        return fBinding.CanDrop(core, source, target);
    }
    bool Drop(const std::string& source, const THLTreeNode& target) override { return fBinding.Drop(source, target); }

private:
    bool Right(const char* right) const { return fList.HasRight(right); }
    bool Option(TqdHLTreeOption option) const { return fCore.HasOption(option); }
    const TContactListRec* Focused() const { return fBinding.SelectedData(fCore); }
    const TContactListRec* FocusedContact() const;
    std::string OneLineAddress() const;
    // The focused contact's ways of reaching it (none on a group row or without a focused row).
    std::optional<THLContactReach> Reach() const;
    THLContactReachEdges ReachEdges() const {
        return {fServices.Dial, fServices.CopyToClipboard, fServices.Open, fServices.MapSearchUrl};
    }
    bool RunCommand(int command, const std::string& data); // true: the list is read again

    TqdHLTreeContactListBase& fList;
    THLContactListBinding& fBinding;
    TqdHLListCore& fCore;
    THLContactsCommandServices fServices;
    THLConnection fHandler, fRead, fWrite;
};

} // namespace hl
