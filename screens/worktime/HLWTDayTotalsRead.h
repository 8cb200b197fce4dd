#pragma once
// Reading the daily totals list from the database: the whole list of a filter (with the total row, the sums and
// the days that were never computed computed now), and one daily total read again into a loaded list.
#include "funcs/HLFuncsUserLookups.h"
#include "screens/worktime/HLWTDayTotalsList.h"

#include <functional>
#include <string>

namespace hl {

class THLADConnection;

struct THLWTDayTotalsReadArgs {
    THLWTDayTotalsFilter Filter;
    const THLUserContext* User = nullptr; // the logged-in user
    const IHLWTDayTotalsLookups* Lookups = nullptr;
    // Whether the user logs in never (the list then computes his missing days as for the user himself): by default
    // his login mode "Keine Anmeldung", read on the list's connection; null: no.
    std::function<bool(THLADConnection& connection, const std::string& user_nr)> IsNoLoginUser = HLUserLoginDisabled;
    bool ShowDataWithoutMaster = true; // a missing master user still reads
};

// Replaces the rows; false (rows left) when nobody is logged in, false and emptied when the first master user is no
// identifier and data without master is not shown. The period used is written back into the filter. A failing
// statement is raised.
bool HLWTDayTotalsRead(THLADConnection& connection, THLWTDayTotalsReadArgs& args, THLWTDayTotals& list,
                       std::string* lastSQL = nullptr);
// Reads the one daily total again: it is put into its group or, when the filter no longer gives it, removed; the
// sums follow. True when the statement ran.
bool HLWTDayTotalsReread(THLADConnection& connection, const THLWTDayTotalsReadArgs& args, THLWTDayTotals& list,
                         const std::string& worktimetotal_nr);

} // namespace hl
