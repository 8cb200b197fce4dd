#pragma once
// The overtime booking dialog without widgets: a booking of an account under edit on the work-time dialog kit, the
// controls' rules (a booking of the month closing keeps all but its comment, a manual one its hours, a new one is
// open), the error marks and the OK rule, the caller's comment put below the stored one, and the save that
// recomputes the account's total and announces the account and the daily totals.
#include "screens/worktime/HLWTDialog.h"
#include "worktime/records/WTObjectsStamps.h"

#include <string>

namespace hl {

// What the dialog shows besides the kit's status.
struct TWTOvertimeEditState {
    std::string Caption;
    bool HoursEnabled = false, PeriodEnabled = false, CommentReadOnly = false;
    bool HoursInvalid = false, BeginInvalid = false, EndInvalid = false;
    bool OkEnabled = false;
    std::string CancelCaption;
    bool operator==(const TWTOvertimeEditState&) const = default;
};

// The stored comment, then a line break and the caller's comment; either alone when the other is blank.
std::string HLWTOvertimeComment(const std::string& stored, const std::string& preset);

class THLWTOvertimeEdit : public THLWTRecordDialog<TWTObjectOvertimeDB> {
public:
    THLWTOvertimeEdit(THLADConnection& connection, const THLUserContext& user);
    // The account a new booking goes to, and the caller's comment shown below the stored one.
    std::string Overtimeaccount_nr, PresetComment;
    // A new manual booking of the account with the key (a new one when empty).
    void NewBooking(const std::string& key);
    // The state for the values in the controls (they are in Data()).
    TWTOvertimeEditState State() const;
    // The begin and end as read (the period may be set when either was empty).
    TDateTime ReadBegin = 0, ReadEnd = 0;
    bool Load(const std::string& key) override;
    void New(const std::string& key) override;
    bool LoadBooking(const std::string& key) { return Load(key); }
};

// The rights of the two entries.
TWTDialogRights WTOvertimeEditRights();

} // namespace hl
