#pragma once
// The vacation-account dialog "Urlaubskonto" (rules in screens/worktimemaster/HLWTVacationAccountEdit.h): user,
// year, account type with the year change, the period and closing date, the days or the hours as a sum
// (entitlement plus last year's rest minus taken gives the rest) with the recalculation, and the special days with
// their add button. The entry pair opens it from the vacation-account list.
#ifndef Q_MOC_RUN
#include "screens/worktimemaster/HLWTVacationAccountEdit.h"
#endif
#include "screens/worktime/widgets/qdWTDialog.h"

#include <string>

class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

namespace hl {

class THLPickDate;
class THLPickUser;
class TqdWTTreeVacationaccounts;

class TfrmWTVacationaccountEdit : public TfrmWTRecordDialog {
    Q_OBJECT
public:
    // The employee picker acts in the opener's context narrowed to the user and the connection.
    TfrmWTVacationaccountEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                              std::shared_ptr<const THLDesktopContext> opener = nullptr);
    THLWTVacationaccountDialog& Account() { return fAccount; }
    TDateTime Today = 0; // 0: the clock's today (the year-change window)

    THLPickUser* cbUser;
    QPushButton *btnEditUser, *btnYearChange, *btnRecalcDays, *btnRecalcHours, *btnAddSpecial;
    QSpinBox* edYear;
    QComboBox* cbAccounttype;
    THLPickDate *edDateBegin, *edDateEnd, *edDateClosed;
    QDoubleSpinBox *edDaysEntitlement, *edDaysLastYear, *edDaysTaken, *edDaysLeft;
    QDoubleSpinBox *edHoursEntitlement, *edHoursLastYear, *edHoursTaken, *edHoursLeft;
    QDoubleSpinBox* edVacationSpecial;
    QWidget *paUser, *paTop, *paDates, *paValuesDays, *paValuesHours, *paBonus;

    void DisplayData() override;
    void GetData() override;
    void Displaystatus() override;
    bool RequiredPresent() const override;
    void ShowValidation() override;

private:
    TWTVacationaccountView View() const;
    THLWTVacationaccountDialog fAccount;
};

// sys: the system settings whose account type the year change takes (none: days).
bool ShowWTVacationaccountEdit(QWidget* owner, const std::string& key, THLADConnection* connection,
                               const THLUserContext* user, const TSysConfiguration* sys = nullptr,
                               std::shared_ptr<const THLDesktopContext> opener = nullptr);
// The new key is handed back at once (also when the dialog is cancelled).
bool ShowWTVacationaccountNew(QWidget* owner, std::string& key, const std::string& user_nr, int year,
                              TWTVacationaccountType type, double daysentitlement, double daysleft, double dayslastyear,
                              THLADConnection* connection, const THLUserContext* user,
                              const TSysConfiguration* sys = nullptr,
                              std::shared_ptr<const THLDesktopContext> opener = nullptr);
// The list's new and edit commands open the dialog (a new account of the master user for the current year); the
// year-end closing opens the next year's account. "Urlaub eintragen" stays the host's (AddVacation of the kit).
void ConnectWTVacationaccountsListDialogs(TqdWTTreeVacationaccounts& list);

} // namespace hl
