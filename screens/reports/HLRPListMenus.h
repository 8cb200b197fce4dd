#pragma once
// What the sums and the analytics list share: parts of their context menus and toolbars, and what they take from
// the settings.
#include "core/HLDateTime.h"
#include "core/HLEvent.h"
#include "core/HLIncludesEnums.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hl {

class TConfiguration;
class TSysConfiguration;
struct THLDesktopContext;

// A separator of the commands table shown exactly while the toolbar button of one of the commands is (by the
// command's own rules and the user's choice of buttons).
THLListCommand HLReportListSeparatorFor(std::vector<int> commands, std::uint8_t places);

// --- the new-entry action ("Nachtrag") of both lists ------------------------------------------------------------
// What the add-afterwards dialog starts with (no task).
struct THLReportListNewPresets {
    std::string Client_Nr, Project_Nr, User_Nr;
    TDateTime Date = 0;
};
// What the action opens and asks of the window around the list; until the window answers, the list is not active
// and enabled, and the dialog answers "cancelled".
struct THLReportListNewEntry {
    // The add-afterwards dialog with its presets; true when it reports success (the list is read again).
    std::function<bool(const THLReportListNewPresets&)> ShowTimeAdd = [](const THLReportListNewPresets&) {
        return false;
    };
    std::function<bool()> ListActive = [] { return false; };    // the list is its window's active control
    std::function<bool()> ControlEnabled = [] { return true; }; // the list and all its parents are enabled
    std::function<TDateTime()> Today = [] { return Date(); };   // the clock's day
    // The list's event: decides instead of the dialog (the row to select afterwards, success) when assigned.
    THLEvent<void(std::string& row, bool& success)> OnActionNewClicked;
};
// What the action's rules read of the list.
struct THLReportListNewFacts {
    bool Right = false; // "Zeitstempel nachtragen"
    bool DisplayDataWithoutMaster = true;
    std::string MasterClient_Nr, MasterProject_Nr, FilterUser_Nr, LoggedInUser_Nr;
    std::string FocusedProject_Nr, FocusedUser_Nr; // of the focused row; empty without one
};
// The presets: the master client; the master project, else the focused row's project while the list is the active
// control; today; the user filter's first user, else the logged-in user, replaced by the focused row's user while
// the list is the active control.
THLReportListNewPresets HLReportListNewPresets(const THLReportListNewFacts& facts, bool listActive, TDateTime today);
// The button shows without the option that disables the new action, on a writable list, with the right.
bool HLReportListNewVisible(const TqdHLListCore& core, const THLReportListNewFacts& facts);
// The action runs when the button would show and, without a focused row of a project and without a master client
// or project, when the list shows rows without a master; never while the list's control is disabled.
bool HLReportListNewEnabled(const TqdHLListCore& core, const THLReportListNewFacts& facts,
                            const THLReportListNewEntry& entry);
// The action while enabled: the event, else the dialog; after success the list is read again. The result.
bool HLReportListExecuteActionNew(TqdHLListCore& core, const THLReportListNewFacts& facts,
                                  const THLReportListNewEntry& entry);
// The toolbar button (command 0, the main toolbar) of the action (the Insert key is the definition's New action);
// facts reads the list when asked. The entry must live as long as the core.
THLListCommand HLReportListNewCommand(std::function<THLReportListNewFacts()> facts, const THLReportListNewEntry& entry);
// The context menu's first entry "Nachtrag" with its separator, while the user may add time and the list is
// writable.
void HLReportListAddNewEntryItem(THLMenuItems& items, const TqdHLListCore& core, const THLReportListNewFacts& facts);

// --- the windows of other areas both lists open for the focused row --------------------------------------------
// A row's client an invoice may be written for: set, and not the reserved "no client".
bool HLReportListInvoiceableClient(const std::string& client_nr);
// A command of the context menu only that opens the dialog of the focused row's record (its table: "clients",
// "projects", "todo" or "users"; key gives the row's key, empty: nothing opens) through the record opener of the
// list's context. Disabled while the context has none.
THLListCommand HLReportListOpenCommand(int id, const char* text, int image, const char* table,
                                       const std::shared_ptr<const THLDesktopContext>& context,
                                       std::function<std::string(const TqdHLListCore&)> key);
// A command of the context menu only that writes a new invoice for the focused row's client and project (given by
// row; an empty client: nothing happens) through the new-invoice service of the list's context. Disabled while the
// context has none.
THLListCommand HLReportListInvoiceCommand(int id, const char* text,
                                          const std::shared_ptr<const THLDesktopContext>& context,
                                          std::function<std::pair<std::string, std::string>(const TqdHLListCore&)> row);

// --- the print key (Ctrl+P) of both lists ----------------------------------------------------------------------
// The key prints only on a writable list while the print command is enabled (a read-only list prints from its
// button and menu only).
bool HLReportListPrintKeyApplies(const TqdHLListCore& core, int printCommand);
// Runs the print command when the key applies; true then (the key is consumed).
bool HLReportListPrintKey(TqdHLListCore& core, int printCommand);

// The captions of the project user fields 1 to 10 from their definitions, loaded now while the global connection
// is connected; empty for a field without a definition and for a hidden one (neither is offered for grouping).
std::array<std::string, 10> HLReportListProjectUserFields();

// What the lists take from the settings: the user setting that offers the Excel export (off without settings) and
// the system's workgroup mode (off without system settings). The module switches are the desktop context's.
bool HLReportListUseExcel(const TConfiguration* configuration);
THLWorkgroupMode HLReportListWorkgroupMode(const TSysConfiguration* sys);

// A separator, "Alles zuklappen" and "Alles aufklappen" while the list has expandable nodes and one of the two
// toolbar buttons is not shown.
void HLReportListAddCollapseItems(THLMenuItems& items, const TqdHLListCore& core, int collapse, int expand);
// A separator and the export, a separator and the print entry, both shown only when view is true.
void HLReportListAddExportPrintItems(THLMenuItems& items, const TqdHLListCore& core, int exportCommand,
                                     int printCommand, bool view);
// The account-mode and time-entry state filter menus: radio entries of the command with the value as their data,
// the current value ticked.
THLMenuItems HLReportListAccountModeMenu(int current, int command);
THLMenuItems HLReportListTimestampStateMenu(int current, int command);
// The project-state filter: "< Alle >" (ticked when the set is empty or holds it), the built-in states, the
// user-defined ones when there are any and "Archiviert", each only while active, as check entries of the command
// with the state as their data.
THLMenuItems HLReportListProjectStateMenu(const TFilterProjectStates& current, int command);
// The project-state button's image: 35 without a filter, 110 when it is exactly the active state, else 124.
int HLReportListProjectStateImage(const TFilterProjectStates& current);
// The currency filter: "Alle Anzeigen" and one radio entry per currency symbol the clients (with a price table),
// the price tables and the archived entries use (each source only with its module), sorted by symbol, the current
// id ticked.
struct THLCurrencySources {
    bool Clients = true, Pricetables = false, BookingArchive = false;
};
THLMenuItems HLReportListCurrencyMenu(THLADConnection* connection, int current, int command,
                                      const THLCurrencySources& sources);
// The check entry "Runden" after a separator at the end of the currency submenu: ticked while entries are rounded,
// its command then the one that stops rounding (none), else the one that rounds (timestamp).
void HLReportListAddRoundItem(THLMenuItems& currencies, bool rounded, int none, int timestamp);
// A submenu entry of the given entries.
THLMenuItem HLReportListSubmenu(const std::string& caption, int image, THLMenuItems entries);

} // namespace hl
