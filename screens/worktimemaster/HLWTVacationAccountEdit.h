#pragma once
// The vacation-account dialog (TfrmWTVacationaccountEdit) without widgets: one account of a user and year in hours
// or days, new from its caller or loaded. An existing or closed account keeps its user, year, dates and computed
// values read-only; the account type, the entitlements, last year's rest and the bonus days stay editable. A
// change of the type writes the account at once and recalculates it; the recalculation asks first; the bonus days
// grow by a number asked for; the year change closes this year and opens the next year's account.
#include "screens/worktime/HLWTDialog.h"
#include "worktime/records/WTObjectsStamps.h"

#include <functional>
#include <string>

namespace hl {

class TSysConfiguration;

TWTDialogRights HLWTVacationaccountDialogRights();

// What the dialog shows beyond the kit's status.
struct TWTVacationaccountView {
    TWTDialogStatus Status;
    std::string Caption;            // "Urlaubskonto <year>" with the modified marker
    bool DetailEnabled = false;     // the detail panel (the edit right)
    bool IdentityEnabled = false;   // user, year, type box, year change, dates, taken and rest
    bool TypeEnabled = false;       // the account-type panel
    bool HoursPanel = false;        // the hours values (else the days values)
    bool AdminFields = false;       // special days and closing date typed in
    bool EditUserVisible = false;   // "Mitarbeiter öffnen"
    bool YearChangeVisible = false; // "&Jahreswechsel" (December of the year, January after it)
    bool YearChangeEnabled = false;
    bool UserValid = false, TypeValid = false;
    bool operator==(const TWTVacationaccountView&) const = default;
};

class THLWTVacationaccountDialog : public THLWTRecordDialog<TWTObjectVacationaccountDB> {
public:
    THLWTVacationaccountDialog(THLADConnection& connection, const THLUserContext& user);

    // A new account with the key and the caller's values; the hour values are the day values times the hours of a
    // vacation day.
    void NewAccount(const std::string& key, const std::string& user_nr, int year, TWTVacationaccountType type,
                    double daysentitlement, double daysleft, double dayslastyear);
    // The hours of a vacation day: those of the week model of the holder's employment today, else 8.
    double HoursPerVacationDay() const;
    // Whether the holder has an account for the next year (false before the first account year).
    bool ExistsAccountForNextYear() const;
    TWTVacationaccountView View(TDateTime today) const;

    // The type chosen in the box: the account saved and recalculated at once (when the type panel is enabled).
    bool ChangeType(TWTVacationaccountType type);
    // After the question "Summe neu berechnen": saved, taken and left recalculated, read again. False when declined
    // or failed.
    bool Recalculate(bool ask = true);
    // The sum of the days and the added number, not below 0.
    static double AddDays(double current, int added);
    // The year change for the next year; the dialog then shows the account handed back. False when nothing changed.
    bool ChangeYear();
    // The year change of the work-time model (the holder, the next year, the configured type); the key of the new
    // account comes back (ConfirmVacationYearChange on the dialog's connection unless replaced).
    // The configured type: the account type of the system settings the opener gives (days without them).
    TWTVacationaccountType SystemType = wtvaDays;
    std::function<bool(const std::string& user_nr, int year, std::string& key)> YearChange =
        [this](const std::string& user_nr, int year, std::string& key) {
            return ConfirmYearChange(user_nr, year, key);
        };

private:
    bool ConfirmYearChange(const std::string& user_nr, int year, std::string& key);
};

// The account type of the system settings; days without them.
TWTVacationaccountType HLWTVacationaccountTypeOf(const TSysConfiguration* sys);

inline constexpr const char* kWTVacationRecalcQuestion =
    "Wollen Sie die Guthabensumme des Kontos jetzt aus den Einzelbuchungen neu berechnen?";

} // namespace hl
