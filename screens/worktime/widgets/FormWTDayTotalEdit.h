#pragma once
// The daily total dialog "Tagessumme" (rules in screens/worktime/HLWTDayTotalEdit.h): the employee and the day with
// its times and hours shown, the absence type and, for short work, its hours, the weekly model shown, and the
// comment; the warning of a day whose month closing has started; a second tab with the day's clock-stamp pairs.
#ifndef Q_MOC_RUN
#include "core/HLHook.h"
#include "screens/worktime/HLWTDayTotalEdit.h"
#endif
#include "screens/worktime/widgets/qdWTDialog.h"

#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace hl {

class THLPickUser;
struct THLDesktopContext;
class TqdHLDateTimeEdit;
class TqdHLEditDuration;
class TqdWTPairsTree;

class TfrmWorktimetotalEditWT : public TfrmWTRecordDialog {
    Q_OBJECT
public:
    // The employee picker and the clock stamps' list act in the opener's context narrowed to the user and the
    // connection.
    TfrmWorktimetotalEditWT(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                            std::shared_ptr<const THLDesktopContext> opener = nullptr);
    ~TfrmWorktimetotalEditWT() override;

    THLWTDayTotalDialog& Presenter() { return fPresenter; }
    void DisplayData() override;
    void GetData() override;
    void Displaystatus() override;
    bool SaveData() override;

    QTabWidget* pc;
    QWidget *tsData, *tsTimestamps, *paData, *paUser, *paDetail, *paAbsence, *paShortworkHours, *paWorkmodel;
    THLPickUser* cbUser;
    QToolButton* btnEditUser;
    TqdHLDateTimeEdit *edDate, *edFromtime, *edTilltime;
    QLineEdit* edWeekday;
    TqdHLEditDuration *edtotalhours, *edTargetHours, *edOvertimeHours, *edBreakHours, *edShortworkHours;
    QComboBox *cbAbsencetype, *cbWorkmodel;
    QPlainTextEdit* edRichViewText;
    QCheckBox* chkbxAddTextphrase;
    QLabel* lbMessageIsAccounted;
    TqdWTPairsTree* vtvWorktimestamps = nullptr; // made when its tab is first shown

    // Opens the employee (the employee dialog lives in the users area; by default wtdaydialogs::EmployeeOpener):
    // none while the context's services have no employee dialog.
    std::optional<THLHook<void(const std::string& user_nr)>> UserOpener;

private:
    void ShowStamps();
    THLWTDayTotalDialog fPresenter;
    std::shared_ptr<const THLDesktopContext> fContext;
};

// Opens the daily total of the key: false without the view right, for an empty key and for a day that cannot be
// read; else whether it was saved (also when saved without closing and then cancelled).
bool ShowWorktimetotalEdit(QWidget* owner, const std::string& worktimetotal_nr, THLADConnection* connection,
                           const THLUserContext* user, std::shared_ptr<const THLDesktopContext> opener = nullptr);

class THLWTListKit;
// The daily totals list's edit opens this dialog for the focused day; its new opens the full-day entry for the
// focused row's employee and day (else the logged-in user and today).
void HLWTDayTotalsConnectDialogs(THLWTListKit& kit, QWidget* owner, THLADConnection& connection,
                                 const THLUserContext& user);

} // namespace hl
