#pragma once
// The employment dialog "Beschäftigung" (rules in screens/worktimemaster/HLWTEmploymentEdit.h): the user (fixed),
// start and end, type, position, the vacation entitlements, site and department, two supervisors, the work model
// and the holiday calendar, the handicapped switch and the comment; the start of a copy is asked with a date input.
// The model and calendar of a saved employment are remembered as the defaults of the next new one.
#ifndef Q_MOC_RUN
#include "screens/worktimemaster/HLWTEmploymentEdit.h"
#endif
#include "screens/worktime/widgets/qdWTDialog.h"

#include <string>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace hl {

class TqdHLDateTimeEdit;
class TqdHLSQLComboBoxCustom;
class TSysConfiguration;

class TfrmWTEmploymentEdit : public TfrmWTRecordDialog {
    Q_OBJECT
public:
    // The text phrases and the dialogs opened from here act in the opener's context narrowed to the user and the
    // connection.
    TfrmWTEmploymentEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                         std::shared_ptr<const THLDesktopContext> opener = nullptr);
    ~TfrmWTEmploymentEdit() override;
    THLWTEmploymentEdit& Presenter() { return fPresenter; }
    // The system settings the account dialogs opened from here and the new vacation accounts follow (none: their
    // defaults); set through SetSystemSettings.
    const TSysConfiguration* Sys = nullptr;
    void SetSystemSettings(const TSysConfiguration* sys);
    // A new employment of the user (the key given back), with the remembered model and calendar.
    void OpenNewFor(std::string& key, const std::string& user_nr, TDateTime start = 0, TDateTime end = 0);
    void DisplayData() override;
    void GetData() override;
    bool RequiredPresent() const override { return fPresenter.Required(); }
    void ShowValidation() override;
    bool SaveData() override;

    QLineEdit *edUser, *edPosition;
    TqdHLDateTimeEdit *edDateFrom, *edDateTill;
    QComboBox* cbEmploymenttype;
    QDoubleSpinBox *edVacationEntitlement, *edVacationEntitlementFirstYear, *edOvertimeStart;
    TqdHLSQLComboBoxCustom *cbCompanysite, *cbDepartment, *cbSupervisor, *cbSupervisor2, *cbWorkmodel,
        *cbHolidayCalendar;
    QCheckBox* chkbxHandicapped;
    QPlainTextEdit* memComment;
    QCheckBox* chkbxAddTextphrase; // "Als Textbaustein aufnehmen": the comment becomes a phrase on saving
    QWidget *paFirstYear, *paOvertimeStart;
    // "Mitarbeiter öffnen", the two accounts, the pro-rata first year, and the settings beside the selectors.
    QToolButton *btnEditUser, *btnSettingsCompanysite, *btnSettingsDepartment, *btnSettingsWorkmodel,
        *btnSettingsHolidayCalendar;
    QPushButton *btnOpenVacationAccount, *btnOpenOvertimeAccount, *btnCalcVacationFirstYear;
    QLabel *lbMessageBeginInPast, *lbMessageBeginChanged, *lbMessageWorktimeModelChanged,
        *lbMessageHolidayCalendarChanged;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The department list limited to the chosen site (all departments without one).
    void RestrictDepartments();
    void OpenSettings(TqdHLSQLComboBoxCustom* combo, int page);
    void OpenWorkmodel();
    void OpenVacationAccount();
    void OpenOvertimeAccount();
    void CalcVacationFirstYear();
    bool MaySetUp() const;
    THLWTEmploymentEdit fPresenter;
    std::shared_ptr<const THLDesktopContext> fContext;
};

// sys: the system settings of the dialog (Sys).
bool ShowWTEmploymentEdit(QWidget* owner, const std::string& key, THLADConnection* connection,
                          const THLUserContext* user, const TSysConfiguration* sys = nullptr,
                          std::shared_ptr<const THLDesktopContext> opener = nullptr);
// A new employment of the user: false without the create right; the new key is given back before it shows.
bool ShowWTEmploymentNew(QWidget* owner, std::string& key, const std::string& user_nr, THLADConnection* connection,
                         const THLUserContext* user, const TSysConfiguration* sys = nullptr,
                         std::shared_ptr<const THLDesktopContext> opener = nullptr);

} // namespace hl
