#pragma once
// The employment dialog "Beschäftigung" without widgets: the record with the employment rights, a new employment
// prepared for a user, the required start, work model and holiday calendar, and the save: a change of the work
// model, the holiday calendar or a past start of an employment that daily totals already rest on offers a copy
// (the old employment then ends the day before the copy begins, and only once the copy exists); a new employment
// gets the user's overtime account (with the starting balance) and the vacation account of its first year, and
// offers to close the user's other open employments that began before it.
#include "screens/worktime/HLWTDialog.h"
#include "worktime/records/WTObjectsMaster.h"

#include <functional>
#include <string>

namespace hl {

const TWTDialogRights& WTEmploymentRights();

class THLWTEmploymentEdit : public THLWTRecordDialog<TWTObjectEmploymentDB> {
public:
    THLWTEmploymentEdit(THLADConnection& connection, const THLUserContext& user);

    // A new employment of the user: full-time, 30 days a year (and in the first year), the given model and calendar.
    void Prepare(const std::string& key, const std::string& user_nr, TDateTime start, TDateTime end,
                 const std::string& workmodelweek_nr, const std::string& holidaycalendar_nr);
    bool Load(const std::string& key) override;

    bool StartValid() const { return Data().date_start != 0; }
    bool ModelValid() const;
    bool CalendarValid() const;
    bool Required() const { return StartValid() && ModelValid() && CalendarValid(); }
    // The days of the user with daily totals in the employment's period as read.
    int TotalDaysInPeriod() const;

    // The warnings beside the fields: a new employment that begins before this year; for a saved one (not a copy
    // being prepared) a start other than the one read, and a model or a calendar other than the one read while
    // the employment has begun.
    bool BeginInPast() const;
    bool BeginChanged() const;
    bool WorkmodelChanged() const;
    bool HolidayCalendarChanged() const;
    // An employment that has ended (its end date lies before today): only its end date is edited.
    bool Ended() const;
    // The user's overtime account (type 0), made when missing; empty when it cannot be made.
    std::string OvertimeAccount();
    // The user's vacation account of this year, made with the entitlement and the days left when missing; empty
    // when there is none.
    std::string VacationAccountOfThisYear(float entitlement, float daysleft);

    // The start of the copy (Cancel: false), the overtime hours booked on a new account, the account type of new
    // vacation accounts (the system setting: 0 hours, 1 days).
    std::function<bool(TDateTime& start)> InputDate = [](TDateTime&) { return false; }; // the window's input
    double OvertimeStartHours = 0;
    int VacationAccounttype = 1;
    // The record shown is a copy not yet saved.
    bool CopyPrepared = false;

private:
    bool Guard();
    void AfterWrite();
    TWTEmploymentData fRead; // as read
    bool fWritingNew = false;
};

} // namespace hl
