#pragma once
// The time-entry list that screens place: its new and edit actions open the add-afterwards and time-entry dialogs,
// its commands the reminder, project-item, project, task, invoice, client and user dialogs, and the entries of the
// system user move to a real user. The dialogs are reached through the members of THLTimestampsExtDialogs, which
// the desktop fills; a member it does not fill answers "cancelled", the records' dialogs open through the program's
// openers by record type.
#include "core/HLDateTime.h"
#include "screens/timestamps/HLTimestampsCommands.h"

#include <functional>
#include <string>

namespace hl {

// What the add-afterwards dialog starts with.
struct THLTimestampsNewPresets {
    std::string Client_Nr, Project_Nr, Todo_Nr, User_Nr;
    TDateTime Date = 0;
};
// The presets of a new entry: the filters and masters, replaced by the focused row's user, task, project and day
// while the list is the screen's active control.
THLTimestampsNewPresets HLTimestampsNewPresets(const TqdHLTreeTimestampsBase& list, const TTimestampRec* focused,
                                               bool listActive, const std::string& loggedInUser, TDateTime today);

// What the project-item dialog starts with when it bills the list's open times.
struct THLTimestampsProjectitemPresets {
    std::string Project_Nr, Client_Nr, User_Nr;
    TDateTime From = 0, Till = 0, ItemDate = 0;
};

// The record's dialog through the program's openers (the broadcast "open the edit dialog" of its type); false for
// an empty key.
bool HLTimestampsOpenRecord(THLItemType type, const std::string& key);

struct THLTimestampsExtDialogs {
    std::function<bool(const THLTimestampsNewPresets&)> ShowTimeAdd = [](const THLTimestampsNewPresets&) {
        return false;
    };
    std::function<bool(const std::string& times_nr)> ShowTimeEdit = [](const std::string&) { return false; };
    std::function<void(const std::string& objectText, const std::string& key, const std::string& table)> ReminderAdd =
        [](const std::string&, const std::string&, const std::string&) {};
    std::function<bool(const THLTimestampsProjectitemPresets&)> ProjectitemNew =
        [](const THLTimestampsProjectitemPresets&) { return false; };
    std::function<bool(const std::string& key)> EditProject = [](const std::string& key) {
        return HLTimestampsOpenRecord(hlitProject, key);
    };
    std::function<bool(const std::string& key)> EditTodo = [](const std::string& key) {
        return HLTimestampsOpenRecord(hlitTodo, key);
    };
    std::function<bool(const std::string& key)> EditProjectitem = [](const std::string& key) {
        return HLTimestampsOpenRecord(hlitProjectItem, key);
    };
    std::function<bool(const std::string& key)> EditClient = [](const std::string& key) {
        return HLTimestampsOpenRecord(hlitClient, key);
    };
    std::function<bool(const std::string& key)> EditUser = [](const std::string& key) {
        return HLTimestampsOpenRecord(hlitUser, key);
    };
    // The invoice's dialog, once the invoices area installed it.
    std::function<bool(const std::string& key)> EditInvoice = [](const std::string&) { return false; };
    // The user picker with its caption and prompt: true with a chosen key.
    std::function<bool(const std::string& caption, const std::string& prompt, std::string& user_nr)> PickUser =
        [](const std::string&, const std::string&, std::string&) { return false; };
    // Whether the list is the screen's active control; the widget answers by its focus.
    std::function<bool()> ListActive = [] { return false; };
    std::function<TDateTime()> Today = [] { return Date(); }; // the clock
};

// Binds the extended behaviour to the commands of one list: the class name, the dialogs of the new and edit actions
// (a window that shows other dialogs replaces the actions after binding), and the commands carried out after the
// list's own handling. The commands, the list, the core and the connection must outlive it.
class TqdHLTreeTimestampsExt {
public:
    TqdHLTreeTimestampsExt(TqdHLTreeTimestampsCommands& commands, TqdHLTreeTimestampsBase& list, TqdHLListCore& core,
                           THLADConnection* connection = nullptr);
    THLTimestampsExtDialogs Dialogs;
    // The list the behaviour is bound to (its environment carries the window's context).
    TqdHLTreeTimestampsBase& List() const { return fList; }

    bool ExecuteActionNew(std::string& guid_nr);
    bool ExecuteActionEdit(std::string guid_nr);
    // The list's command handling, then the extended commands; true when the extended part asked to read again.
    bool ExecutePopupmenuCommand(int pmcmd, std::string guid_nr, const std::string& data = std::string());
    // The commands 55, 96, 99 and 101-106 alone (after the list's handling); true when they changed something.
    bool ExecuteExtendedCommand(int pmcmd, std::string guid_nr);
    // Moves every undeleted entry of the system user to a user picked after a note of their count.
    bool MoveSystemUserEntries();

private:
    TqdHLTreeTimestampsCommands& fCommands;
    TqdHLTreeTimestampsBase& fList;
    TqdHLListCore& fCore;
    THLADConnection* fConnection;
    bool fNewResult = false;
};

} // namespace hl
