#pragma once
// The overtime-account dialog (TfrmOvertimeaccountEditWT) without widgets: the account of one user and type, new
// from its caller or loaded; an existing account's own fields stay read-only (its balance follows the bookings,
// the recalculation and the month closing). The save refuses a second live account of the user's type; the
// recalculation stores the sum of the bookings; "Noch offen" is the overtime not yet accounted, less the monthly
// hours of a week model that counts monthly totals.
#include "funcs/HLFuncsDisplayNames.h"
#include "screens/worktime/HLWTDialog.h"
#include "worktime/records/WTObjectsStamps.h"

#include <functional>
#include <string>

namespace hl {

class TSysConfiguration;

TWTDialogRights HLWTOvertimeaccountDialogRights();

// The settings of the month closing the dialog follows.
struct TWTOvertimeaccountClosing {
    bool ClosingOn = false;           // the month-end closing mode is not off
    bool UserCanAccountOwn = false;   // users account their own times
    bool ApprovementWorkflow = false; // times are approved before they are accounted
};
// The month-closing settings of the system settings; all off without them.
TWTOvertimeaccountClosing HLWTOvertimeaccountClosingOf(const TSysConfiguration* sys);

// What the dialog shows beyond the kit's status.
struct TWTOvertimeaccountView {
    TWTDialogStatus Status;
    bool DetailEnabled = false;   // the dates and the balance
    bool UserEnabled = false;     // the user picker
    bool EditUserVisible = false; // "Mitarbeiter öffnen"
    bool BalanceVisible = false;  // the balance, "Noch offen" and the recalculation
    bool AccountOpenTimesVisible = false;
    bool UserValid = false, TypeValid = false; // the validation colours
    bool operator==(const TWTOvertimeaccountView&) const = default;
};

class THLWTOvertimeaccountDialog : public THLWTRecordDialog<TWTObjectOvertimeaccountDB> {
public:
    THLWTOvertimeaccountDialog(THLADConnection& connection, const THLUserContext& user);
    // Its hooks act on this dialog.
    THLWTOvertimeaccountDialog(const THLWTOvertimeaccountDialog&) = delete;
    THLWTOvertimeaccountDialog& operator=(const THLWTOvertimeaccountDialog&) = delete;

    // A new account of the user and type with the key (a new one when empty).
    void NewAccount(const std::string& key, const std::string& user_nr, int accounttype);
    TWTOvertimeaccountView View(const TWTOvertimeaccountClosing& closing) const;
    // The key of another live account of the record's user and type, empty when there is none.
    std::string OtherAccountOfType() const;
    // After the question "Summe neu berechnen" the account is saved, its balance recalculated from its bookings and
    // read again (the state as opened stays the reference of the changes). False when declined or failed.
    bool Recalculate();
    // The record read again from the database after its bookings changed (the state as opened stays).
    bool Reread();
    // The overtime not accounted yet (less the monthly hours of a monthly-total week model) and with the balance.
    double OpenHours() const;
    static std::string HoursText(double hours); // "%.2fh"

    // The user's display name in the messages (by default HLGetUsername for the dialog's user).
    std::function<std::string(const std::string& user_nr)> UserName = [this](const std::string& user_nr) {
        return HLGetUsername(User(), user_nr);
    };
};

} // namespace hl
