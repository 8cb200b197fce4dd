#pragma once
// Filter menus of the lists that offer the rows of a database table: every entry carries the command and, as its
// data, the row's key. The rows are read through the list's connection the caller gives; without one, or after a
// failed read, only the fixed entries are offered.
#include "core/HLFuncsTimeFormats.h"
#include "ui/lists/HLFuncsTreeCommands.h"

#include <iterator>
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

// The date filters of the lists' "Datumsfilter" menu in their order. A list numbers their commands one after the
// other from its command of "Alle anzeigen" (first).
struct THLDateFilterChoice {
    TqdHLTreeFilterDate Filter;
    const char* Caption;
};
inline constexpr THLDateFilterChoice kHLDateFilterChoices[] = {
    {hlfdDateAll, "Alle anzeigen"},         {hlfdDateToday, "Heute"},           {hlfdDateYesterday, "Gestern"},
    {hlfdDateThisWeek, "Diese Woche"},      {hlfdDateLastWeek, "Letzte Woche"}, {hlfdDateThisMonth, "Dieser Monat"},
    {hlfdDateLastMonth, "Letzter Monat"},   {hlfdDateThisYear, "Dieses Jahr"},  {hlfdDateLastYear, "Letztes Jahr"},
    {hlfdDateUserdefined, "Freie Eingabe"},
};
inline constexpr int kHLDateFilterCommandCount = static_cast<int>(std::size(kHLDateFilterChoices));
// Whether the command is one of the date filters numbered from first.
inline bool HLIsDateFilterCommand(int first, int command) {
    return command >= first && command < first + kHLDateFilterCommandCount;
}
// The filter of a date-filter command numbered from first; hlfdDateAll for another command.
TqdHLTreeFilterDate HLDateFilterOfCommand(int first, int command);
// The "Datumsfilter" menu: its title unless the toolbar shows captions, the radio entries (group 3) with the
// current one ticked, separators before "Heute", "Dieses Jahr" and "Freie Eingabe"; "Freie Eingabe" only with
// userdefined.
THLMenuItems HLDateFilterMenu(int first, TqdHLTreeFilterDate current, bool captions, bool userdefined = true);

} // namespace hl
