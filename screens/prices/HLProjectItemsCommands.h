#pragma once
// The commands of the project items list in the list's commands table (toolbars, context menu and keys): new
// (alone or several from the catalogue), edit, delete with its question, print, refresh, collapse and expand,
// duplicate under a new name, the marks as invoiced or open with their questions, opening the row's client,
// project or user, the grouping, the status, date, category and currency filters. The windows behind them (the
// project item dialog, the catalogue selection, the client, project and user dialogs) are the host's (services).
#include "core/HLDateTime.h"
#include "core/HLEvent.h"
#include "core/HLHook.h"
#include "screens/prices/HLTreeProjectItems.h"
#include "ui/lists/HLFuncsTreeCommands.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hl {

// The command identifiers (the toolbar buttons' and menu items' tags).
enum TqdHLTreeProjectItemsPopupmenuCommand : int {
    pmcpiNewOpenPopupmenu = 0,
    pmcpiNew = 1,
    pmcpiNewFromCatalog = 2,
    pmcpiNewFromDateRange = 3,
    pmcpiNewFromOpenTimes = 4,
    pmcpiEdit = 5,
    pmcpiDelete = 6,
    pmcpiPrint = 7,
    pmcpiRefresh = 8,
    pmcpiCollapseAll = 9,
    pmcpiExpandAll = 10,
    pmcpiReminderAdd = 11,
    pmcpiInvoice = 12,
    pmcpiDuplicate = 13,
    pmcpiMerge = 14,
    pmcpiShowIncludedTimesOpenTimes = 15,
    pmcpiMarkAsAccounted = 16,
    pmcpiMarkAsNotAccounted = 17,
    pmcpiExportToExcel = 18,
    pmcpiShowTimesToggle = 19,
    pmcpiSetOpenTimesSumUpMode = 20,
    pmcpiToggleOpenTimesSumUpByUser = 21,
    pmcpiOpenTimesSumUpModePopupmenu = 22,
    pmcpiOpenCLient = 23,
    pmcpiOpenProject = 24,
    pmcpiOpenUser = 25,
    pmcpiShowChartTime = 26,
    pmcpiShowChartMoney = 27,
    pmcpiShowChartOff = 28,
    pmcpiShowChartLegendToogle = 29,
    pmcpiShowChart3DToogle = 30,
    pmcpiShowChartOpenPopupmenu = 31,
    pmcpiOptionsOpenPopupmenu = 32,
    pmcpiOptionsShowItemsWithNoUserToggle = 33,
    pmcpiOptionsShowClientNumbersToggle = 34,
    pmcpiOptionsShowProjectNumbersToggle = 35,
    pmcpiGroupByCategoryOn = 36,
    pmcpiGroupByCategoryOff = 37,
    pmcpiCategoryOpenPopupMenu = 38,
    pmcpiFilterCategory = 39,
    pmcpiGroupByOpenPopupmenu = 40,
    pmcpiGroupByNone = 41,
    pmcpiGroupByProject = 42,
    pmcpiGroupByUser = 45,
    pmcpiGroupByMonth = 46,
    pmcpiGroupByClient = 47,
    pmcpiGroupByCurrency = 48,
    pmcpiGroupByUserDef = 49,
    pmcpiFilterDateOpenPopupmenu = 50,
    pmcpiFilterDateAll = 51,
    pmcpiFilterDateLastYear = 59,
    pmcpiFilterBookingArchiveOpenPopupMenu = 61,
    pmcpiFilterBookingArchive = 62,
    pmcpiFilterCurrencyOpenPopupmenu = 63,
    pmcpiFilterCurrency = 64,
    pmcpiFilterStatusOpenPopupmenu = 65,
    pmcpiFilterStatusShowAll = 66,
    pmcpiFilterStatusNotAccountable = 69,
};

struct THLProjectItemsServices {
    // The list gives its user's rights; until then no right is held.
    std::function<bool(const std::string& right)> HasRight = [](const std::string&) { return false; };
    // The project item dialog: an item (nr set) or a new one for the project, client and user (nr receives its
    // number); true on OK. The list's widget shows the dialog; until then nothing is saved.
    std::function<bool(std::string& nr, const std::string& project, const std::string& client, const std::string& user)>
        EditItem = [](std::string&, const std::string&, const std::string&, const std::string&) { return false; };
    // The catalogue templates chosen for new items (several); none when cancelled (and until the list's widget shows
    // the selection).
    std::function<std::optional<std::vector<std::string>>()> SelectCatalogItems = [] {
        return std::optional<std::vector<std::string>>();
    };
    // The project of new items when the list gives none ("Projekt für Zuordnung wählen"), with the user and client
    // chosen beside it; false when cancelled. Until the list's widget shows the picker: no new items without a
    // project.
    std::function<bool(std::string& project, std::string& user, std::string& client)> PickProject =
        [](std::string&, std::string&, std::string&) { return false; };
    // The name of a copy, preset with the name followed by " - Kopie"; none when cancelled (and until the list's
    // widget asks).
    std::function<std::optional<std::string>(const std::string& preset)> InputName = [](const std::string&) {
        return std::optional<std::string>();
    };
    // The printed list; none: no print command.
    std::optional<THLHook<void(TqdHLListCore&)>> Print;
    // The client, project and user dialogs of the row; none: the commands are not offered.
    std::optional<THLHook<void(const std::string&nr)>> OpenClient, OpenProject, OpenUser;
    std::function<TDateTime()> Today = [] { return ::hl::Now(); };

    // A new item over a date range (a billing-period item): its project, client and user and the range; nr
    // receives its number; true on OK. Until the list's widget shows the dialog the command does nothing.
    std::function<bool(std::string& nr, const std::string& project, const std::string& client, const std::string& user,
                       TDateTime from, TDateTime till)>
        NewItemFromRange = [](std::string&, const std::string&, const std::string&, const std::string&, TDateTime,
                              TDateTime) { return false; };
    // The time entries of an open-time row: its client, project and range (the list's widget shows them).
    std::function<void(const std::string& client, const std::string& project, TDateTime from, TDateTime till)>
        ShowTimes = [](const std::string&, const std::string&, TDateTime, TDateTime) {};
    // A reminder on the item: its name, its number and the table ("projectitems"). None: not offered.
    std::optional<THLHook<void(const std::string& text, const std::string& key, const std::string& table)>> ReminderAdd;
    // A new invoice of the client and project that takes the open items; nr receives its number; true on OK. None:
    // not offered.
    std::optional<THLHook<bool(std::string& nr, const std::string& client, const std::string& project)>> NewInvoice;
    // The modules and the workbook setting the commands depend on.
    bool ClientsModule = true, TodosModule = true, RemindersModule = true, InvoiceModule = true,
         BookingArchiveModule = true, PricetablesAllowed = false;
    // The list as a workbook, opened afterwards; none: no export. With the workbook setting of the user (UseExcel).
    std::optional<THLHook<bool(TqdHLListCore&)>> Export;
    bool UseExcel = false;
    // After a chart command (the window shows the chart again).
    THLEvent<void()> ChartChanged;
    // After the list chose its own date range (with its from and till dates) or status filter from its menu, before
    // it reads: the window's filter fields show the list's choice.
    THLEvent<void()> FilterDateChanged, FilterStatusChanged;
};

// The focused row: by its key, else (a row without key, as the group and open-time rows) the row the widget marks
// focused; null without focus.
const THLTreeNode* HLProjectItemsFocusedNode(const TqdHLListCore& core);
// A menu item of the list's drop-downs: a radio item of the group (above 0; checked is the default), its value.
THLMenuItem HLProjectItemsMenuItem(int command, const std::string& caption, const std::string& data, bool checked,
                                   int group);
// The commands of the times not yet booked, the invoice, the reminder, the chart, the options and the booking
// archive, inserted in front of the collapse command (toolbar commands) or appended.
void HLProjectItemsAddMoreCommands(THLListCommands& commands, THLProjectItemsBinding& binding,
                                   const THLProjectItemsServices& services);

// The question before a delete (or a mark): one item by its name and project, several by their number.
std::string HLProjectItemsQuestion(const std::vector<const TProjectItemRec*>& items, const std::string& what);

// The commands; the binding and the services outlive the table.
THLListCommands HLProjectItemsCommands(THLProjectItemsBinding& binding, const THLProjectItemsServices& services);

// New items from the catalogue templates for the project and user (none: the empty identifier), dated today;
// their numbers (empty when the project takes no new items).
std::vector<std::string> HLProjectItemsNewFromCatalog(TqdHLListCore& list, const THLUserContext& user,
                                                      const std::string& project, const std::string& userNr,
                                                      const std::vector<std::string>& templates, TDateTime today);

} // namespace hl
