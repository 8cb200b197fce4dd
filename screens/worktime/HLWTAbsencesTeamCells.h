#pragma once
// The team absence calendar's columns and cells: the captions of the day columns and which are hidden, the texts of
// the name, sum and day cells (absence codes, "[UA]" requests, "F" holidays, hours worked), the background tints
// that form the legend, the fonts, the hints and the order of the rows. Pure functions of the rows.
#include "screens/worktime/HLWTAbsencesTeam.h"
#include "ui/lists/HLFuncsTreeCellStyle.h"
#include "worktime/WTAbsencetypes.h"

#include <functional>
#include <string>

namespace hl {

// What the cells need beside the rows.
struct THLWTAbsenceCellContext {
    const THLWTAbsencesTeamFilter* Filter = nullptr;
    bool VacationRequestsActive = false;
    TDateTime Today = 0;
    // The employee's actual hours of the day's total (0: none; the list reads the totals of its rows' days).
    std::function<double(const std::string& user_nr, TDateTime day)> ActualHours = [](const std::string&, TDateTime) {
        return 0.0;
    };
    // An absence type's colour (the cache's by default).
    std::function<TColor(const std::string& absencetype_nr)> TypeColor = [](const std::string& absencetype_nr) {
        return static_cast<TColor>(GetAbsencetypeColor(absencetype_nr));
    };
};

// The day column's caption ("dd.mm.", "ddd\rdd.", "ddd. dd.mm.") and whether it is hidden; the first day column is 0.
std::string HLWTAbsenceDayCaption(const THLWTAbsencesTeamFilter& filter, int day);
bool HLWTAbsenceDayHidden(const THLWTAbsencesTeamFilter& filter, int day);
// The text of column c of the row (0 name, 1 vacation days, 2 sick days, 3.. day slots); never empty.
std::string HLWTAbsenceCellText(const TAbsenceTeamRec& row, int column, const THLWTAbsenceCellContext& context);
// The background tints and fonts of the cell.
THLCellStyle HLWTAbsenceCellStyle(const TAbsenceTeamRec& row, int column, const THLWTAbsenceCellContext& context);
// The hint of the cell (lines separated by an empty line; at most 1000 characters).
std::string HLWTAbsenceCellHint(const TAbsenceTeamRec& row, int column, const THLWTAbsenceCellContext& context);
// The order of two rows by the column (-1, 0, 1).
int HLWTAbsenceCompare(const TAbsenceTeamRec& a, const TAbsenceTeamRec& b, int column);

} // namespace hl
