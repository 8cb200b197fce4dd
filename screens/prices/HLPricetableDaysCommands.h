#pragma once
// The commands of the day entry list in the list's commands table (toolbar, context menu and keys): the edit of the
// focused entry, a new entry, the delete of the focused one after the question, and the status filter. Opening the
// focused cell's editor and the printed list are the window's.
#include "screens/prices/HLPricesCommandsShared.h"
#include "screens/prices/HLTreePricetableDays.h"
#include "ui/lists/HLFuncsTreeCommands.h"

#include <functional>
#include <string>

namespace hl {

// The command identifiers (the toolbar buttons' and menu items' tags).
enum THLPricetableDaysPopupmenuCommand : int {
    pmcptdNew = 0,
    pmcptdEdit = 1,
    pmcptdDelete = 2,
    pmcptdPrint = 3,
    pmcptdFilterStatusOpenPopupmenu = 4,
    pmcptdFilterStatusShowAll = 5,
    pmcptdFilterStatusActiveOnly = 6,
    pmcptdFilterStatusInactiveOnly = 7,
};

// The question before a delete: "Wollen Sie den Tagesfaktor\r\n\r\n\"%s\"\r\n\r\nwirklich löschen?".
std::string HLPricetableDayDeleteQuestion(const std::string& dayText);

// The commands; the binding outlives the table. New and delete show only while the list is not read-only and are
// enabled with their right (delete with a focused entry); the status filter items are checked by the filter.
// With a print, the print command ("ansehen", at least one entry) runs it. "Bearbeiten", in the context menu only,
// runs edit on the focused entry (enabled with "anlegen" or "bearbeiten"); without edit it is greyed.
THLListCommands HLPricetableDaysCommands(THLPricetableDaysBinding& binding, THLPricetableDaysRights rights,
                                         std::function<void(TqdHLListCore&)> print = {},
                                         std::function<void(TqdHLListCore&)> edit = {});

} // namespace hl
