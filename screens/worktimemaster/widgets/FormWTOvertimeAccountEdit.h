#pragma once
// The overtime-account dialog and list as window controls: the dialog shows the account's user, type, dates,
// balance, the open overtime and the total, the recalculation and the month closing, and below the account's
// bookings (the bookings list of the records area, or the host's factory); the list widget opens the dialog.
#ifndef Q_MOC_RUN
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/worktimemaster/HLWTOvertimeAccountCommands.h"
#include "screens/worktimemaster/HLWTOvertimeAccountEdit.h"
#endif
#include "screens/worktime/widgets/qdWTDialog.h"
#include "screens/worktime/widgets/qdWTList.h"

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hl {

class THLPickDate;
class THLPickUser;
class TqdHLEditDuration;

class TfrmOvertimeaccountEditWT : public TfrmWTRecordDialog {
    Q_OBJECT
public:
    // The employee picker and the bookings list act in the opener's context narrowed to the user and the
    // connection.
    TfrmOvertimeaccountEditWT(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                              std::shared_ptr<const THLDesktopContext> opener = nullptr);
    THLWTOvertimeaccountDialog& Account() { return fAccount; }
    // The month-closing settings (all off; the openers set those of the system settings they are given).
    TWTOvertimeaccountClosing Closing;

    THLPickUser* cbUser;
    QPushButton* btnEditUser;
    QComboBox* cbAccounttype;
    TqdHLEditDuration* edTotalhours;
    THLPickDate *edDateLastbooked, *edDateClosed;
    QLineEdit *edTotalhoursNotAccounted, *edTotalhoursComplete;
    QPushButton *btnRecalc, *btnAccountOpenTimes;
    QWidget *paUser, *paDetail, *paHoursMonth, *paTotalhoursNotAccounted;
    // The bookings list of the account: the context's OvertimeBookingList where installed, else the records area's
    // own list.
    THLEmbeddedList vtvOvertimes;

    void DisplayData() override;
    void GetData() override;
    void Displaystatus() override;
    bool RequiredPresent() const override;
    void ShowValidation() override;
    // The question, the save, the recalculation and the account shown again.
    void Recalculate();
    // The account read again and shown (after its bookings changed or its months were accounted).
    void Reread();

private:
    THLWTOvertimeaccountDialog fAccount;
};

// sys: the system settings the dialog's month closing follows (none: off).
bool ShowWTOvertimeaccountEdit(QWidget* owner, const std::string& key, THLADConnection* connection,
                               const THLUserContext* user, const TSysConfiguration* sys = nullptr,
                               std::shared_ptr<const THLDesktopContext> opener = nullptr);
bool ShowWTOvertimeaccountNew(QWidget* owner, std::string& key, const std::string& user_nr, int accounttype,
                              THLADConnection* connection, const THLUserContext* user,
                              const TSysConfiguration* sys = nullptr,
                              std::shared_ptr<const THLDesktopContext> opener = nullptr);

class TqdWTTreeOvertimeaccounts : public TqdWTList {
    Q_OBJECT
public:
    explicit TqdWTTreeOvertimeaccounts(const THLUserContext& user, QWidget* parent = nullptr);
    THLWTOvertimeaccountsListKit& Kit() { return fKit; }

private:
    THLWTOvertimeaccountsListKit fKit;
};

// New opens the dialog for the master user's overtime account, Edit the account; "Aufbuchen" goes to the list
// context's NewOvertimeBooking (disabled while it is not installed), "Abrechnen" to the host's opener.
void ConnectWTOvertimeaccountsListDialogs(TqdWTTreeOvertimeaccounts& list);

} // namespace hl
