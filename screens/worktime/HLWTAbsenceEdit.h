#pragma once
// The absence dialog "Abwesenheit", headless: an absence block of an employee (a type over a range of days, a
// comment, a substitute) under edit on the work-time dialog kit; the state the dialog shows (caption by the type,
// the employee's choice by the rights, the valid fields, the message of the employment, the range for entries
// afterwards and the vacation left, the counted days and the vacation left after the block) and the save that
// writes the block and then one absence day for every work day of the range through the work-time model.
#include "screens/worktime/HLWTDialog.h"
#include "worktime/records/WTObjectsStamps.h"

#include <string>

namespace hl {

class TSysConfiguration;

struct THLWTAbsenceEditState {
    std::string Caption;
    bool DetailEnabled = false, UserEnabled = false, EditUserEnabled = false;
    bool UserValid = false, FromValid = false, TillValid = false, TypeValid = false;
    std::string Message; // empty: none
    bool HalfdayVisible = false, LeftVisible = false;
    std::string DaysCaption; // "Kranktage", "Urlaub" or "Arbeitstage"
    std::string DaysText, LeftText;
    bool OkEnabled = false;
    std::string CancelCaption;
};

// The work days of the employee from the start to the end date (full holidays skipped, half ones counted half),
// half a day less with halfdayBegin unless the start is a half-day holiday; 0 without a valid range.
float HLWTAbsenceDaysInRange(THLADConnection& connection, const std::string& user_nr, TDateTime from, TDateTime till,
                             bool halfdayBegin);

// The last type chosen ("frmAbsenceEditWT", "cbAbsencetype"), vacation by default.
std::string HLWTAbsenceLastType();
void HLWTSetAbsenceLastType(const std::string& absencetype_nr);

class THLWTAbsenceEdit : public THLWTRecordDialog<TWTObjectAbsenceblockDB> {
public:
    THLWTAbsenceEdit(THLADConnection& connection, const THLUserContext& user);
    // A new block of the employee (the logged-in user when empty) from the start to the end date, of the type (the
    // last type chosen when empty).
    void NewBlock(const std::string& key, const std::string& user_nr, TDateTime from, TDateTime till,
                  const std::string& absencetype_nr);
    // The state for the values in the record (Data()) and the half-day box; the counted days go into the record.
    THLWTAbsenceEditState State(bool halfdayBegin);
    // The counted work days of the range (0 without a valid range).
    float CountDays(bool halfdayBegin) const;
    // The settings of the ranges for changes and entries afterwards (null: the defaults).
    const TSysConfiguration* Sys = nullptr;

private:
    void WriteDays();
};

TWTDialogRights WTAbsenceEditRights();

} // namespace hl
