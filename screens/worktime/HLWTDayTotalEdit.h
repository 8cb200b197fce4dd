#pragma once
// The daily total dialog "Tagessumme", headless: the hours as whole minutes of its duration edits, the block of a
// day whose month closing has started, the state of its controls, and the save: the row through its record twin,
// then the day's absence and its total through the work-time model and the announcement to the open lists. A
// blocked day is never written.
#include "core/HLDateTime.h"
#include "data/HLDBRightNames.h"
#include "screens/worktime/HLWTDialog.h"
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

// Writes the edited total, then the day's absence and its total; false (nothing written) when the day is blocked
// or the row cannot be written.
bool HLWTDayTotalWrite(THLADConnection& connection, const THLUserContext& acting, TWTObjectWorktimetotalDB& total);
// The write and the announcement to the open work-time lists.
bool HLWTDayTotalSave(THLADConnection& connection, const THLUserContext& acting, TWTObjectWorktimetotalDB& total);

// Opening needs the view right; the comment may be saved by everyone who may open the day, the other values need
// the edit right (the state above).
inline const TWTDialogRights kWTDayTotalRights{hlrights::ViewDayTotals, std::string(), hlrights::ViewDayTotals};

// The record under edit of the dialog: the save writes through HLWTDayTotalWrite and announces a changed clock
// stamp (the lists of stamps and totals both follow it).
class THLWTDayTotalDialog : public THLWTRecordDialog<TWTObjectWorktimetotalDB> {
public:
    THLWTDayTotalDialog(THLADConnection& connection, const THLUserContext& user);
    // Read with the record: the day's month closing has started.
    bool Blocked() const { return fBlocked; }
    bool Load(const std::string& key) override;
    THLWTDayTotalEditState State() const { return HLWTDayTotalEditStatus(Data(), Changed(), fBlocked, User()); }

protected:
    bool Write() override;

private:
    bool fBlocked = false;
};

} // namespace hl
