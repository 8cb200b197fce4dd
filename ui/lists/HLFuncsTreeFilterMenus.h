#pragma once
// Filter menus of the lists that offer the rows of a database table: every entry carries the command and, as its
// data, the row's key. The rows are read through the list's connection the caller gives; without one, or after a
// failed read, only the fixed entries are offered.
#include "core/HLFuncsTimeFormats.h"
#include "ui/lists/HLFuncsTreeCommands.h"

#include <string>

namespace hl {

class THLADConnection;

// "Alle Anzeigen", a separator and one check entry per active project type that a project uses, by name, with the
// type's project image when it has one; an entry is ticked when its key occurs in the filter (keys joined by ";").
THLMenuItems HLListProjecttypeFilterMenu(THLADConnection* connection, int command, const std::string& filter);

// Radio entries: "Alle anzeigen" (no data), the fixed and the open entries (data "1" and "2"), then the stored
// archives that hold entries, newest first, as "name (from-till)" with their key; with a workgroup only those of
// that workgroup or of none. The archives that hold project items instead of time entries with projectItems.
THLMenuItems HLListBookingArchiveFilterMenu(THLADConnection* connection, int command, int mode,
                                            const std::string& archiveNr, const std::string& workgroupNr,
                                            bool projectItems = false);

// The picture of a date filter's button: 16 without filter, 109 for today, this week, this month and this year, 123
// for the other ranges.
int HLFilterDateImage(TqdHLTreeFilterDate filter);

} // namespace hl
