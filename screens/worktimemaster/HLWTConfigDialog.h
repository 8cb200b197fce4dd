#pragma once
// The work-time settings dialog "Konfiguration Arbeitszeiterfassung" without widgets: its ten pages (nine with the
// master-data lists, the last with the work-time system settings), the right that shows each tab, the page shown
// first, the help topic of each page, the hint above the holiday list, the settings of the last page with the rules
// that enable their panels, the view settings kept per user, and the save: the settings written, the work-time
// caches read again and, when an approval setting changed while month-closing requests are open, the question
// whether to cancel them.
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLConfigTypes.h"

#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;
class TSysConfiguration;

enum TWTConfigPage : int {
    wtcpWorkmodels,
    wtcpHolidays,
    wtcpBreaktimerules,
    wtcpOvertimerules,
    wtcpAbsencetypes,
    wtcpCompanysites,
    wtcpDepartments,
    wtcpWorkplaces,
    wtcpStampcards,
    wtcpGlobalSettings,
    wtcpCount
};

inline constexpr const char* kWTConfigCaption = "Konfiguration Arbeitszeiterfassung";
inline constexpr const char* kWTConfigSection = "frmWTConfig";

// The tab caption ("Arbeitszeitmodelle" ... "Systemeinstellungen"); empty outside the pages.
std::string WTConfigPageCaption(int page);
// The help topic of the page ("wtconfig.htm" ... "wtsettings.htm"); empty outside the pages.
std::string WTConfigHelpTopic(int page);
// The right whose holder sees the tab; empty: the tab is always shown.
std::string WTConfigPageRight(int page);
bool WTConfigPageShown(const THLUserContext& user, int page);
// The page to open: the requested one (-1: the stored one), else the first page shown.
int WTConfigStartPage(int requested, int stored, const std::vector<bool>& shown);
// The hint of the holiday page: empty for no year (below 1) or the current year, else "Sie haben nicht das
// aktuelle Jahr (<current>) ausgewählt".
std::string WTConfigHolidayMessage(int filterYear, int currentYear);

// The values of the system-settings page.
struct TWTConfigSettings {
    bool ManualEntryRangeActive = false;
    unsigned ManualEntryRangeDays = 7;
    bool EditTimesRangeActive = false;
    unsigned EditTimesRangeDays = 7;
    TWTMonthEndClosingMode MonthEndClosingMode = wtmecmAuto;
    bool AccountOnlyWhenNoErrors = true, UseApprovementWorkflow = false, UserCanAccountOwnTimes = true,
         UserHasToConfirmTimes = true, SupervisorHasToApproveTimes = true;
    bool VacationRequestActive = true;
    std::string VacationRequestNotify_nr;
    bool VacationRequestNotifySendEmail = false, VacationRequestNotifyWorkgroupInChargeOf = false,
         VacationRequestNotifyDepartmentInChargeOf = false;
    bool VacationRequestUseFinalApprover = false;
    std::string VacationRequestFinalApprover_nr;
    TWTVacationaccountType VacationAccounttype = wtvaDays;
    bool operator==(const TWTConfigSettings&) const = default;
};
TWTConfigSettings WTConfigSettingsOf(const TSysConfiguration& sys);
// The values into the configuration (day counts limited to 0..365).
void WTConfigSettingsInto(const TWTConfigSettings& settings, TSysConfiguration& sys);
// True when one of the four approval switches differs.
bool WTConfigApprovalChanged(const TWTConfigSettings& loaded, const TWTConfigSettings& current);

// Which panels of the settings page are enabled.
struct TWTConfigEnabling {
    bool ManualEntryRange = false, EditTimesRange = false, MonthEndClosingOptions = false, ApproveTimes = false,
         VacationRequestNotify = false, FinalApprover = false;
    bool System = false; // the whole page (the work-time settings right)
    bool operator==(const TWTConfigEnabling&) const = default;
};
TWTConfigEnabling WTConfigEnabling(const TWTConfigSettings& settings, bool settingsRight);

// What the dialog keeps per user in section "frmWTConfig".
struct TWTConfigViewSettings {
    int FormWidth = 0, FormHeight = 0; // 0: the design size
    std::string SelectedWorkmodelweek_Nr;
    int SelectedWeekDay = -1;
    bool DaymodelsCollapsed = false;
    int ActivePageIndex = 0;
};
TWTConfigViewSettings WTConfigReadViewSettings();
void WTConfigWriteViewSettings(const TWTConfigViewSettings& view);
// The stored size limited to the work area (a missing or zero value: the design size).
int WTConfigClampedSize(int stored, int design, int workArea);

// The dialog's settings page and its save.
class THLWTConfigDialog {
public:
    THLWTConfigDialog(THLADConnection& connection, const THLUserContext& user, TSysConfiguration& sys);
    THLDialogOwner Owner = nullptr;
    TWTConfigSettings Loaded, Current;
    bool SettingsShown = true; // the settings tab is visible

    // Reads the system parameters from the database into the settings; false without a system row.
    bool Load();
    bool SettingsRight() const;
    TWTConfigEnabling Enabling() const { return WTConfigEnabling(Current, SettingsRight()); }
    // Writes the settings (the "ConfigWT" section with the right), reads the work-time caches again (the holiday
    // calendars in full when holidaysChanged) and, when an approval switch changed on an enabled page while
    // month-closing requests are open, asks whether to cancel them. False when the settings were not written.
    bool Save(bool holidaysChanged);

private:
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    TSysConfiguration& fSys;
};

inline constexpr const char* kWTConfigApprovalQuestion =
    "Sie haben eine Einstellung zum Genehmigungsprozess geändert.\r\n\r\nUm eine einwandfreie Funktion zu "
    "gewährleisten, sollten Sie nun alle offenen Genehmigungsprozesse löschen.\r\n\r\nWollen Sie jetzt alle "
    "offenen Genehmigungsprozesse löschen?";
inline constexpr const char* kWTConfigApprovalCaption = "Genehmigungseinstellung geändert";

} // namespace hl
