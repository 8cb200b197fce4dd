#pragma once
// The daily total dialog "Tagessumme", headless: the hours as whole minutes of its duration edits, the block of a
// day whose month closing has started, the state of its controls, and the save: the row through its record twin,
// then the day's absence and its total through the work-time model and the announcement to the open lists. A
// blocked day is never written.
#include "core/HLDateTime.h"
#include "worktime/records/WTObjectsStamps.h"

#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// Hours as the duration edits hold them (truncated minutes) and back.
int HLWTDayTotalMinutes(double hours);
double HLWTDayTotalHours(int minutes);
// The day's month-closing request has an approval state above 0 (confirmed, approved, accounted, rejected); a
// cancelled or unknown request blocks nothing.
bool HLWTDayTotalIsBlocked(THLADConnection& connection, const std::string& monthtotalrequest_nr);

struct THLWTDayTotalEditState {
    bool DetailEnabled = false, ShortworkEnabled = false, AbsenceEnabled = false, DataEnabled = false;
    bool ShowBlocked = false, SaveEnabled = false;
    std::string Caption, CancelCaption;
};
THLWTDayTotalEditState HLWTDayTotalEditStatus(const TWTWorktimetotalData& edited, bool changed, bool blocked,
                                              const THLUserContext& me);

// Writes the edited total; false (nothing written) when the day is blocked or the row cannot be written.
bool HLWTDayTotalSave(THLADConnection& connection, const THLUserContext& acting, TWTObjectWorktimetotalDB& total);

} // namespace hl
