#pragma once
// The commands of the sums list behind its menus (sum-up mode, grouping, options, chart, rounding and the
// filters) and the menus that offer them, as data: each menu item carries its command and the value it passes.
// A command stores the list's settings and reads the list again where the rows change.
#include "screens/reports/HLRPSumsList.h"

namespace hl {

// Sets the list's state for a menu command and the value it carries; true when the rows must be read again.
// Unknown commands and values that are no number (0) change nothing or give 0, as the menus expect.
bool HLSumsListApplyCommand(TqdHLTreeReporting& list, int command, const std::string& data);

// The commands 8 to 90 as entries of the core's commands table (on no toolbar: the menus run them).
THLListCommands HLSumsListMenuCommands(TqdHLTreeReporting& list);

THLMenuItems HLSumsListSumUpMenu(const TqdHLTreeReporting& list, const THLSumsListMenuFacts& facts);
THLMenuItems HLSumsListGroupByMenu(const TqdHLTreeReporting& list, const THLSumsListMenuFacts& facts);
THLMenuItems HLSumsListOptionsMenu(const TqdHLTreeReporting& list, const THLSumsListMenuFacts& facts);
THLMenuItems HLSumsListChartMenu(const TqdHLTreeReporting& list);
THLMenuItems HLSumsListDateFilterMenu(const TqdHLTreeReporting& list);

// The currency and booking-archive filter menus over the rows of the core's connection.
THLMenuItems HLSumsListCurrencyMenu(const TqdHLTreeReporting& list, const TqdHLListCore& core);
THLMenuItems HLSumsListBookingArchiveMenu(const TqdHLTreeReporting& list, const TqdHLListCore& core);

// The drop-down button of a menu command (7 chart, 26 grouping, 43 options, 50 sum-up, 68 date, 79 currency,
// 81 project state, 83 project type, 85 account mode, 87 time-entry state, 89 booking archive) as an entry of the
// core's commands table: its caption, picture and bar, the menu it opens (headed by its title while the toolbar shows
// no captions) and the filter options that show it. A click on the button opens the menu.
THLListCommand HLSumsListDropDownCommand(const TqdHLTreeReporting& list, int command);

// The commands of the focused row, on the context menu only: the client, project, user and task dialogs through
// the record opener of the list's context, and the new invoice of the row's client or project.
THLListCommands HLSumsListRowCommands(const TqdHLTreeReporting& list);

// The command the edit action (Enter, a double click) runs on a row of the kind in the sum-up mode: the client of a
// client row, the project of a project or main-project row, the task of a task row and the user of a user row (a
// summed row counts as the kind it is summed by); -1 for any other row.
int HLSumsListEditCommand(int nodetype, TqdHLTreeReportingSumUpMode sumUpMode);

// The context menu: "Nachtrag", the focused row's open items, collapse and expand while their buttons are not
// shown, the row's invoice, the menus of the filter buttons when the list has no toolbar, the export and the print.
THLMenuItems HLSumsListContextMenu(const TqdHLTreeReporting& list, const TqdHLListCore& core);

// --- the new-entry action ("Nachtrag") ---------------------------------------------------------------------------
// The focused row's record; null without one.
const TReportItemRec* HLSumsListFocused(const TqdHLListCore& core);
// What the new-entry rules read of the list and its focused row.
THLReportListNewFacts HLSumsListNewFacts(const TqdHLTreeReporting& list, const TqdHLListCore& core);

} // namespace hl
