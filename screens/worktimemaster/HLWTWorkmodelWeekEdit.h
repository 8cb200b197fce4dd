#pragma once
// The week-model dialog "Wochenmodell" without widgets: the record with the work-model rights, a day model per
// weekday (none stored as the empty key), the working days and week hours from the day models' target hours, the
// hours mode with its required fields and the save (a name that another live week model has blocks it; a changed
// week model that daily totals already rest on asks first and, on Yes, has the totals recalculated).
#include "screens/worktime/HLWTDialog.h"
#include "worktime/WTWorkmodels.h"
#include "worktime/records/WTObjectsMaster.h"

#include <string>

namespace hl {

class THLWTWorkmodelWeekEdit : public THLWTRecordDialog<TWTObjectWorkmodelWeekDB> {
public:
    THLWTWorkmodelWeekEdit(THLADConnection& connection, const THLUserContext& user);

    // The day models' target hours (read when the dialog opens and again after a day model changed).
    void ReadDayModels();
    // The day model of weekday 1 (Monday) .. 7 (Sunday); an empty key stores the empty key.
    const std::string& Day(int weekday) const;
    void SetDay(int weekday, const std::string& key);
    // A weekday holds a day model (a key other than the empty one).
    bool HasDay(int weekday) const;

    bool WeekMode() const { return Data().hoursmode == wthmDayTotal; }
    // Monday to Friday count with any day model, Saturday and Sunday only with one of more than 0 hours; and
    // the week hours (the sum, 2 decimals) into the record.
    int DaysPerWeek() const;
    void CalculateWeekTotals();

    bool NameValid() const { return !Data().weekmodelname.empty(); }
    bool ShortcutValid() const { return !Data().weekmodelshortcut.empty(); }
    bool MonthHoursValid() const { return Data().hoursmonth > 0; }
    bool VacationValueValid() const { return WeekMode() || Data().vacationvalue > 0; }
    // Name and short name; in month mode the month hours and the vacation value above 0.
    bool Required() const;

private:
    TWTWorkmodeldays fDays;
};

} // namespace hl
