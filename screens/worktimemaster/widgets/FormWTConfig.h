#pragma once
// The work-time settings dialog "Konfiguration Arbeitszeiterfassung" (rules in
// screens/worktimemaster/HLWTConfigDialog.h): ten tabs, nine with the master-data lists (each read whenever its
// tab is shown) and "Systemeinstellungen" with the work-time system settings; "&Speichern" stores them, "Abbruch"
// leaves them. The view settings (page, selected week model and weekday, day-model panel, size) are kept on close.
#ifndef Q_MOC_RUN
#include "screens/worktimemaster/HLWTConfigDialog.h"
#include "ui/lists/HLFuncsTreeSignal.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace hl {

struct THLDesktopContext;
class THLPickUser;
class TqdWTTreeAbsencetypes;
class TqdWTTreeCompanysites;
class TqdWTTreeDepartments;
class TqdWTTreeHolidayCalendars;
class TqdWTTreeRules;
class TqdWTTreeStampcards;
class TqdWTTreeWorkmodelDays;
class TqdWTTreeWorkmodelWeeks;
class TqdWTTreeWorkplaces;

class TfrmWTConfig : public TfrmHLBase {
    Q_OBJECT
public:
    // page: the tab to show first (-1: the one used last). The lists, their dialogs and the pickers act in the
    // opener's context narrowed to the user and the connection. sys is the dialog's own copy of the system settings,
    // read from the connection when the dialog loads and written back there on save.
    TfrmWTConfig(QWidget* owner, THLADConnection& connection, const THLUserContext& user, TSysConfiguration& sys,
                 int page, std::shared_ptr<const THLDesktopContext> opener = nullptr);
    ~TfrmWTConfig() override;

    THLWTConfigDialog& Presenter() { return fPresenter; }
    // The program's help: the manual's page of the shown tab; the help buttons only while it is offered.
    std::function<void(const std::string& topic)> OnHelp = HLOpenManualPage;

    QTabWidget* pcSystem;
    TqdWTTreeWorkmodelWeeks* vtvWorkmodels;
    TqdWTTreeWorkmodelDays* vtvWorkmodelsDay;
    QWidget* paDaymodels;
    QToolButton* btnDaymodelsCollapse;
    QSplitter* spDaymodels;
    TqdWTTreeHolidayCalendars* vtvHolidays;
    QLabel* lbMessageHolidays;
    TqdWTTreeRules *vtvBreaktimerules, *vtvOvertimerules;
    TqdWTTreeAbsencetypes* vtvAbsencetypes;
    TqdWTTreeCompanysites* vtvCompanysites;
    TqdWTTreeDepartments* vtvDepartments;
    TqdWTTreeWorkplaces* vtvWorkplaces;
    TqdWTTreeStampcards* vtvStampcards;

    QWidget *fpSystem, *paManualEntryRange, *paEditTimesRange, *paMonthEndClosingOptions, *paApproveTimes,
        *paVacationRequestNotify, *paFinalApprover;
    QRadioButton *rbManualEntryRangeInactive, *rbManualEntryRangeActive, *rbEditTimesRangeInactive,
        *rbEditTimesRangeActive, *rbMonthEndClosingOff, *rbMonthEndClosingManual, *rbMonthEndClosingAuto,
        *rbVacationRequestOff, *rbVacationRequestOn, *rbVacationHours, *rbVacationDays;
    QSpinBox *edManualEntryRangeDays, *edEditTimesRangeDays;
    QCheckBox *chkbxAccountOnlyWhenNoErrors, *chkbxUseApprovementWorkflow, *chkbxUserCanAccountOwnTimes,
        *chkbxUserMustConfirmTimes, *chkbxSupervisorMustApproveTimes, *chkbxVRNotifyByEmail,
        *chkbxVRNotifyWorkgroupInCharge, *chkbxVRNotifyDepartmentInCharge, *chkbxVacationRequestUseFinalApprover;
    THLPickUser *cbVacationRequestNotify, *cbVacationRequestFinalApprover;
    QPushButton *btnHelp, *btnOk, *btnCancel, *btnHelpMonthEnd;

    // The loading the first timer tick after showing does (tabs by right, settings, start page, its lists).
    void LoadSettings();
    // Reads the lists of the page (the week list before the day list on the first page).
    void ReadPageLists(int page);
    void UpdateControlStates();
    // "&Speichern": stores the settings page, reads the caches again, asks about open approvals, closes with OK.
    void SaveAndClose();
    bool DaymodelsCollapsed() const;
    void SetDaymodelsCollapsed(bool collapsed);
    void StoreViewSettings();
    // The help of the active page.
    void ShowHelp();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* BuildListPage(QWidget* list, const char* hint);
    QWidget* BuildSettingsPage(const std::shared_ptr<const THLDesktopContext>& context);
    void SettingsToControls(const TWTConfigSettings& s);
    TWTConfigSettings ControlsToSettings() const;
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    THLWTConfigDialog fPresenter;
    int fRequestedPage;
    THLConnection fHolidaysRead;
    bool fInitialised = false, fLoaded = false, fViewStored = false;
};

// Opens the dialog modally (with the configuration right); true when closed by "&Speichern". Pages: 0 work models,
// 1 holidays, 5 company sites, 6 departments, 8 stamp cards; -1 the last used.
bool ShowWTConfig(QWidget* owner, int page, THLADConnection* connection, const THLUserContext* user,
                  std::shared_ptr<const THLDesktopContext> opener = nullptr);
// Whether the dialog opens for the user: he has the configuration right. The dialog loads and saves the system
// settings of the connection it is opened on.
bool HLWTConfigMayOpen(const THLUserContext& user);

} // namespace hl
