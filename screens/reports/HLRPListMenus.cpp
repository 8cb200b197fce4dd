/*
 * Builds the commands, context menu entries and filter menus that the report lists share, and
 * carries out their new-entry and print actions. Commands hold callbacks that read the list's
 * facts or its desktop context when they are called, so they follow later changes; in return, the
 * objects they refer to must outlive them. The new-entry rules build on one another: visible is
 * part of enabled, and enabled is tested again before the action runs. The filter menus write each
 * value as text into the entry's data and tick the entry that matches the current filter.
 */
#include "screens/reports/HLRPListMenus.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserFields.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <algorithm>
#include <map>
#include <shared_mutex>
#include <utility>

namespace hl {

// The ids are looked up in the core at each call, so commands may be added to it after the
// separator is made. An unknown id counts as hidden, and an empty list keeps the separator hidden.
THLListCommand HLReportListSeparatorFor(std::vector<int> commands, std::uint8_t places) {
    THLListCommand separator = HLCommandSeparator(places);
    separator.Visible = [commands = std::move(commands)](const TqdHLListCore& core) {
        return std::any_of(commands.begin(), commands.end(), [&core](int id) {
            const THLListCommand* c = core.FindCommand(id);
            return c && core.CommandVisible(*c);
        });
    };
    return separator;
}

THLReportListNewPresets HLReportListNewPresets(const THLReportListNewFacts& facts, bool listActive, TDateTime today) {
    THLReportListNewPresets p;
    p.Client_Nr = facts.MasterClient_Nr;
    p.Project_Nr = facts.MasterProject_Nr;
    // The master project goes first; the focused row fills in only when there is none and the list
    // is active.
    if (p.Project_Nr.empty() && listActive) p.Project_Nr = facts.FocusedProject_Nr;
    p.Date = today;
    // The dialog takes one user: the first of a filter on several.
    const std::vector<std::string> users = HLSQLGuidList(facts.FilterUser_Nr);
    // The focused row's user is applied last and so outranks both others. With a filter on users A
    // and B and C logged in, A is preset; if the list is active on a row of user D, D replaces A.
    p.User_Nr = users.empty() ? facts.LoggedInUser_Nr : users.front();
    if (listActive && !facts.FocusedUser_Nr.empty()) p.User_Nr = facts.FocusedUser_Nr;
    return p;
}

bool HLReportListNewVisible(const TqdHLListCore& core, const THLReportListNewFacts& facts) {
    return !core.HasOption(hlopActionDisabledNew) && !core.ReadOnly && facts.Right;
}

bool HLReportListNewEnabled(const TqdHLListCore& core, const THLReportListNewFacts& facts,
                            const THLReportListNewEntry& entry) {
    // Starts from the visibility rule, so a hidden action can't run by another route either.
    if (!HLReportListNewVisible(core, facts) || !entry.ControlEnabled()) return false;
    // One of these is enough: a focused project, a master project, at least one master client, or
    // a list that shows rows without a master. The focused project counts here even while the list
    // is not active.
    return HLCheckGuidNotEmpty(facts.FocusedProject_Nr) || HLCheckGuidNotEmpty(facts.MasterProject_Nr) ||
           !HLSQLGuidList(facts.MasterClient_Nr).empty() || facts.DisplayDataWithoutMaster;
}

bool HLReportListExecuteActionNew(TqdHLListCore& core, const THLReportListNewFacts& facts,
                                  const THLReportListNewEntry& entry) {
    // Tested again here because the action can be called directly, without the button's own
    // Enabled check.
    if (!HLReportListNewEnabled(core, facts, entry)) return false;
    // The event may fill in the row to select. The dialog path leaves it empty, and Read then gets
    // an empty row.
    std::string row;
    bool success = false;
    // An assigned event replaces the dialog completely and must set success itself, or the list is
    // not read again.
    if (entry.OnActionNewClicked) {
        entry.OnActionNewClicked(row, success);
    } else {
        const bool active = entry.ListActive();
        success = entry.ShowTimeAdd(HLReportListNewPresets(facts, active, entry.Today()));
    }
    // The new entries change the sums: the rows are read again.
    if (success) core.Read(row);
    return success;
}

// facts is copied into each callback, but entry is held by reference. Calling facts() every time
// keeps the button in step with the focused row and the filters.
THLListCommand HLReportListNewCommand(std::function<THLReportListNewFacts()> facts,
                                      const THLReportListNewEntry& entry) {
    THLListCommand c;
    // The context menu entry in HLReportListAddNewEntryItem names the same id 0; change both
    // together.
    c.Id = 0;
    c.Text = "Nachtrag";
    c.ImageIndex = 0;
    c.Hint = "Zeitstempel nachtragen";
    c.Visible = [facts](const TqdHLListCore& owner) { return HLReportListNewVisible(owner, facts()); };
    c.Enabled = [facts, &entry](const TqdHLListCore& owner) { return HLReportListNewEnabled(owner, facts(), entry); };
    c.Run = [facts, &entry](TqdHLListCore& owner, const THLListCommand&, const std::string&) {
        HLReportListExecuteActionNew(owner, facts(), entry);
    };
    return c;
}

void HLReportListAddNewEntryItem(THLMenuItems& items, const TqdHLListCore& core, const THLReportListNewFacts& facts) {
    // Tests the right and the read-only state, but not hlopActionDisabledNew, which the button's
    // rule does ask.
    if (core.ReadOnly || !facts.Right) return;
    items.push_back(core.CommandMenuItem("Nachtrag\tIns", 0, 0));
    items.push_back(HLMenuSeparator());
}

bool HLReportListInvoiceableClient(const std::string& client_nr) {
    // The empty test comes first; a real key is then compared with special GUID 1, which stands
    // for "no client".
    return HLCheckGuidNotEmpty(client_nr) && client_nr != GetSpecialGUID(1);
}

namespace {

// The common base of the open and invoice commands, which add their own Installed and Run.
THLListCommand MenuOnlyCommand(int id, const char* text, int image) {
    THLListCommand c;
    c.Id = id;
    c.Text = text;
    c.ImageIndex = image;
    c.Places = hlcpNone; // the list's own context menu offers it
    c.Configurable = false;
    return c;
}

} // namespace

// The address of the caller's shared_ptr is kept, not a copy of it. The context argument must
// therefore be a variable that outlives the command, never a temporary. The table pointer is kept
// as it is too, so pass a string literal.
THLListCommand HLReportListOpenCommand(int id, const char* text, int image, const char* table,
                                       const std::shared_ptr<const THLDesktopContext>& context,
                                       std::function<std::string(const TqdHLListCore&)> key) {
    THLListCommand c = MenuOnlyCommand(id, text, image);
    // The context is read when the menu opens: the window may set it after the list was made.
    const std::shared_ptr<const THLDesktopContext>* owner = &context;
    // Each link is tested before the next is followed: the context, its services, then the opener
    // itself.
    c.Installed = [owner](const TqdHLListCore&) {
        return *owner && (*owner)->Services && (*owner)->Services->OpenRecord.has_value();
    };
    // The same chain is tested again, since the context may have changed since Installed was
    // asked. An empty key opens nothing.
    c.Run = [owner, table, key = std::move(key)](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        const std::string nr = key(core);
        if (!nr.empty() && *owner && (*owner)->Services && (*owner)->Services->OpenRecord)
            (*(*owner)->Services->OpenRecord)(table, nr);
    };
    return c;
}

THLListCommand
HLReportListInvoiceCommand(int id, const char* text, const std::shared_ptr<const THLDesktopContext>& context,
                           std::function<std::pair<std::string, std::string>(const TqdHLListCore&)> row) {
    // Keeps the address of the context variable just as HLReportListOpenCommand does, with the
    // same demand on its lifetime.
    THLListCommand c = MenuOnlyCommand(id, text, 19);
    // The context is read when the menu opens: the window may set it after the list was made.
    const std::shared_ptr<const THLDesktopContext>* owner = &context;
    c.Installed = [owner](const TqdHLListCore&) {
        return *owner && (*owner)->Services && (*owner)->Services->NewInvoice.has_value();
    };
    c.Run = [owner, row = std::move(row)](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        // The client comes first in the pair and the project second. Only the client is tested; an
        // empty project is passed on to the service.
        const auto [client, project] = row(core);
        if (HLReportListInvoiceableClient(client) && *owner && (*owner)->Services && (*owner)->Services->NewInvoice)
            (*(*owner)->Services->NewInvoice)(client, project);
    };
    return c;
}

std::array<std::string, 10> HLReportListProjectUserFields() {
    std::array<std::string, 10> captions;
    std::string text;
    // Must come before the list is fetched below, so that the definitions are loaded by then. The
    // text it fills is not used here.
    HLLoadUserDefFieldsProjects(text);
    // Holding the shared_ptr keeps the definitions alive while the loop reads them through the raw
    // pointer.
    const std::shared_ptr<const THLUserDefFieldList> fields = HLUserDefFieldsList("userfields_projects");
    // Without definitions all ten captions stay empty.
    if (!fields) return captions;
    // Fields count from 1 and the array from 0, so field 10 lands at index 9. A hidden field
    // leaves its place empty instead of moving the later ones up.
    for (int n = 1; n <= 10; ++n) {
        std::string caption;
        bool visible = true;
        HLGetUserDefFieldname(fields.get(), n, caption, visible);
        if (visible) captions[static_cast<std::size_t>(n - 1)] = caption;
    }
    return captions;
}

bool HLReportListUseExcel(const TConfiguration* configuration) {
    return configuration && configuration->UseExcel;
}

THLWorkgroupMode HLReportListWorkgroupMode(const TSysConfiguration* sys) {
    if (!sys) return hlwmOff;
    // WorkgroupMode is read under the shared lock and returned by value, so the caller needs no
    // lock for the result.
    std::shared_lock lock(sys->Guard());
    return sys->WorkgroupMode;
}

bool HLReportListPrintKeyApplies(const TqdHLListCore& core, int printCommand) {
    // An id the core doesn't know gives null, and the key then doesn't apply.
    const THLListCommand* c = core.FindCommand(printCommand);
    return !core.ReadOnly && c && core.CommandEnabled(*c);
}

bool HLReportListPrintKey(TqdHLListCore& core, int printCommand) {
    // False tells the caller that the key was not used, so it can be handled elsewhere.
    if (!HLReportListPrintKeyApplies(core, printCommand)) return false;
    core.ExecuteCommand(printCommand);
    return true;
}

void HLReportListAddCollapseItems(THLMenuItems& items, const TqdHLListCore& core, int collapse, int expand) {
    // The entries come as a pair: with only the collapse button on the toolbar, both are still
    // added. They are left out when both buttons show or when there is nothing to expand.
    if (!HLHasExpandableNodes(core.Nodes()) || (core.CommandOnToolbar(collapse) && core.CommandOnToolbar(expand)))
        return;
    items.push_back(HLMenuSeparator());
    items.push_back(core.CommandMenuItem("Alles zuklappen", collapse, 66));
    items.push_back(core.CommandMenuItem("Alles aufklappen", expand, 67));
}

// view is handed to the two entries and doesn't decide whether they are added, so four items are
// appended either way.
void HLReportListAddExportPrintItems(THLMenuItems& items, const TqdHLListCore& core, int exportCommand,
                                     int printCommand, bool view) {
    items.push_back(HLMenuSeparator());
    items.push_back(core.CommandMenuItem("Export nach Excel", exportCommand, 70, view));
    items.push_back(HLMenuSeparator());
    items.push_back(core.CommandMenuItem("Liste &drucken\t\tCtrl+P", printCommand, 3, view));
}

THLMenuItems HLReportListAccountModeMenu(int current, int command) {
    // The texts may hold an ampersand, which a menu would take for its hot-key marker.
    const auto item = [current, command](const std::string& caption, int value) {
        return HLMenuItem(caption, command, std::to_string(value), current == value, 1);
    };
    const auto text = [](int value) { return StringReplaceAll(HLGetFilterAccountmodeText(value), "&", "&&"); };
    return {item("Alle anzeigen", 0), HLMenuSeparator(), item(text(1), 1), item(text(2), 2),
            item(text(3), 3),         HLMenuSeparator(), item(text(4), 4)};
}

THLMenuItems HLReportListTimestampStateMenu(int current, int command) {
    THLMenuItems items{HLMenuItem("Alle anzeigen", command, "0", current == 0, 1), HLMenuSeparator()};
    // The value counts up with the texts, so their order fixes the data: the first gets 1 and
    // "bereits verrechnete" gets 3. Reordering the texts would change what each entry filters.
    int value = 0;
    for (const char* text : {"nicht zu verrechnende", "noch nicht verrechnete", "bereits verrechnete"}) {
        ++value;
        items.push_back(
            HLMenuItem(std::string("Nur \"") + text + "\"", command, std::to_string(value), current == value, 1));
    }
    return items;
}

THLMenuItems HLReportListProjectStateMenu(const TFilterProjectStates& current, int command) {
    bool any = false;
    // Looks for the first state in the set and stops there; an empty set means no filter.
    for (int s = 0; s < TFilterProjectStates::CapacityCount && !any; ++s) any = current.Contains(s);
    THLMenuItems items{HLMenuItem(HLGetProjectStatusFilterText(10), command, "10", !any || current.Contains(10)),
                       HLMenuSeparator()};
    // Leaves out a state that is not active, even if the current filter holds it. No radio group
    // is given, so several states can be ticked at once.
    const auto add = [&](int state) {
        if (HLIsProjectstateActive(state))
            items.push_back(HLMenuItem(HLGetProjectStatusFilterText(state), command, std::to_string(state),
                                       current.Contains(state)));
    };
    // This is the order on screen, not the numeric one: 4 stands before 3 and 6 before 5.
    for (int state : {0, 1, 2, 4, 3, 6, 5}) add(state);
    // The user-defined states are 100 to 109. One with a text is enough to bring in the separator
    // and the second loop.
    bool userStates = false;
    for (int state = 100; state < 110 && !userStates; ++state) userStates = !HLGetProjectstateText(state).empty();
    if (userStates) {
        items.push_back(HLMenuSeparator());
        for (int state = 100; state < 110; ++state) add(state);
    }
    items.push_back(HLMenuSeparator());
    add(11);
    return items;
}

int HLReportListProjectStateImage(const TFilterProjectStates& current) {
    int count = 0;
    // Counts the states instead of testing for one, because the image for state 0 needs it to be
    // alone: {0} gives 110, {0, 2} gives 124 and an empty set 35.
    for (int s = 0; s < TFilterProjectStates::CapacityCount; ++s) count += current.Contains(s) ? 1 : 0;
    if (count == 0) return 35;
    return count == 1 && current.Contains(0) ? 110 : 124;
}

THLMenuItems HLReportListCurrencyMenu(THLADConnection* connection, int current, int command,
                                      const THLCurrencySources& sources) {
    THLMenuItems items{HLMenuItem("Alle Anzeigen", command, "", current == 0, 1), HLMenuSeparator()};
    std::vector<std::string> sqls;
    // The order of the sources matters: the map below keeps the first id of a symbol, so one from
    // the clients goes before one from the price tables or the archive.
    if (sources.Clients)
        sqls.push_back("select currency_lcid from clients where storniert is null and currency_lcid > 0 and "
                       "pricetable_id_nr <> :emptyguid group by currency_lcid");
    if (sources.Pricetables)
        sqls.push_back("select currency_lcid from pricetables where storniert is null and currency_lcid > 0 group by "
                       "currency_lcid");
    if (sources.BookingArchive)
        sqls.push_back(
            "select ba_currency_lcid_extern as currency_lcid from times where storniert is null and "
            "bookingarchive_nr <> :emptyguid and ba_currency_lcid_extern > 0 group by ba_currency_lcid_extern");
    std::map<std::string, int> bySymbol; // the first id of a symbol wins
    for (const std::string& sql : sqls) {
        // The try is inside the loop, so a source that fails doesn't stop the next ones, and the
        // ids it had already delivered stay.
        try {
            THLADQuery q(connection);
            q.SQL = sql;
            q.Open();
            for (; !q.Eof(); q.Next()) {
                const int lcid = q.Fields(0).AsInteger();
                // emplace leaves an existing symbol alone. Two ids with the same symbol thus give
                // one entry, which carries the id read first.
                bySymbol.emplace(HLGetCurrency(lcid), lcid);
            }
        } catch (const std::exception&) {
            // a source that cannot be read offers nothing
        }
    }
    // The map runs through its keys in order, which sorts the entries by symbol.
    for (const auto& [symbol, lcid] : bySymbol)
        items.push_back(HLMenuItem(symbol, command, std::to_string(lcid), lcid == current, 1));
    return items;
}

void HLReportListAddRoundItem(THLMenuItems& currencies, bool rounded, int none, int timestamp) {
    currencies.push_back(HLMenuSeparator());
    // The command depends on the state, so that a click switches it over: ticked, the entry
    // carries none; unticked, timestamp.
    currencies.push_back(HLMenuItem("Runden", rounded ? none : timestamp, "", rounded));
}

THLMenuItem HLReportListSubmenu(const std::string& caption, int image, THLMenuItems entries) {
    // A submenu gets -1 in place of a command id; its entries carry their own commands.
    THLMenuItem item = HLMenuItem(caption, -1, "", false, 0, image);
    item.Items = std::move(entries);
    return item;
}

} // namespace hl
