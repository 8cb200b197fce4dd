#pragma once
// What the commands of the daily totals list do, over the work-time model: recalculating days, weeks, months and
// years, setting absence types on the selected days, ignoring errors, deleting days, the month-closing steps and
// their withdrawals, and the filter, view, grouping and period commands. Questions go through the interaction
// interface; every write is the model's. Days of a closed month are left alone by every writing command but the
// month-closing steps, which the rules give only to their rights.
#include "core/HLHook.h"
#include "screens/worktime/HLWTDayTotalsCommands.h"
#include "screens/worktime/HLWTDayTotalsRead.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class TConfiguration;
class THLADConnection;
class TSysConfiguration;

class THLWTDayTotalsActions {
public:
    THLWTDayTotalsActions(THLADConnection& connection, const THLUserContext& acting, const TSysConfiguration& sys,
                          THLWTDayTotalsReadArgs& args, THLWTDayTotals& list)
        : fConnection(connection), fActing(acting), fSys(sys), fArgs(args), fList(list) {}

    // What the host fills: the input of a time range (the break entered afterwards, "Anfang" and "Ende") and of a
    // moment (the clock stamp entered afterwards), cancelled by default; the employee dialog (none: the command is
    // not offered).
    std::function<bool(const std::string& caption, TDateTime& from, TDateTime& till)> InputTimeRange =
        [](const std::string&, TDateTime&, TDateTime&) { return false; };
    std::function<bool(const std::string& caption, const std::string& label, TDateTime& moment)> InputDateTime =
        [](const std::string&, const std::string&, TDateTime&) { return false; };
    std::optional<THLHook<void(const std::string& user_nr)>> OpenUser;
    // The range of "Freie Eingabe" in the date filter (preset with the filter's range); false when cancelled.
    std::optional<THLHook<bool(TDateTime& from, TDateTime& till)>> InputDateRange;
    // The logged-in user's settings (the project started on a pause); none: no pause project.
    const TConfiguration* UserSettings = nullptr;

    // The focused row's key and the selected day rows' keys (the focused one when none is selected).
    std::string FocusedNr;
    std::vector<std::string> SelectedNrs;

    // Runs the command with the menu item's data text; true when the list is to be read again (the caller reads,
    // keeping the focused key).
    bool Execute(int command, const std::string& data = std::string());

    bool Recalculate(int command);
    bool SetAbsencetypeForSelection(const std::string& absencetype_nr);
    void SetIgnoreErrorForSelection(bool ignore);
    // A working day (08:00-17:00, break 12:00-12:30) on every selected day without hours; true when one was written.
    bool FillEmptyDays();
    // Asks, then makes working days from the project times of the list's user and period (the focused row's user
    // and day where those are empty) and adds the breaks of the pause project; true when days were written.
    bool ImportProjecttimes();
    // Asks (when asked) and cancels the selected days in one transaction; false when nothing was deleted.
    bool DeleteSelected(bool ask);

private:
    const TWorktimetotalRec* Focused() const;
    std::vector<const TWorktimetotalRec*> Selected() const;
    // The user and the day of a month-closing command.
    void ClosingUserAndDay(std::string& user_nr, TDateTime& day) const;
    bool MayEditDayTotals() const;

    THLADConnection& fConnection;
    const THLUserContext& fActing;
    const TSysConfiguration& fSys;
    THLWTDayTotalsReadArgs& fArgs;
    THLWTDayTotals& fList;
};

} // namespace hl
