/*
 * Holds the logic of the work-time configuration window apart from its widgets: which pages a user
 * sees and which one opens first, which inputs are enabled, and how settings and view state are
 * loaded and stored. The dialog keeps two copies of the settings, Loaded as the last known state
 * and Current as the edited one. Save compares them, copies Current into the shared system
 * configuration, writes that to the database and then deals with the follow-up work on caches and
 * open approval requests.
 */
#include "screens/worktimemaster/HLWTConfigDialog.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsRights.h"
#include "screens/worktimemaster/HLWTHolidayCalendarTree.h"
#include "screens/worktimemaster/HLWTRuleLists.h"
#include "screens/worktimemaster/HLWTWorkmodelDayEdit.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTWorktimeTotals.h"

#include <algorithm>
#include <mutex>

namespace hl {

namespace {

struct TPage {
    const char* Caption;
    const char* Help;
};
// Indexed directly by page number, so the entries must stand in the order of the wtcp constants.
// The array size rejects surplus entries but not missing ones: a missing entry would leave null
// pointers, from which no std::string may be built.
constexpr TPage kPages[wtcpCount] = {
    {"Arbeitszeitmodelle", "wtconfig.htm"},     {"Feiertage", "holidays.htm"},
    {"Pausenregelungen", "breaktimerules.htm"}, {"Überstundenregelungen", "overtimerules.htm"},
    {"Abwesenheitsarten", "absencetypes.htm"},  {"Standorte", "companysites.htm"},
    {"Abteilungen", "departments.htm"},         {"Arbeitsplätze", "workplaces.htm"},
    {"Stempelkarten", "stampcards.htm"},        {"Systemeinstellungen", "wtsettings.htm"}};

bool InRange(int page) {
    return page >= 0 && page < wtcpCount;
}

} // namespace

std::string WTConfigPageCaption(int page) {
    return InRange(page) ? kPages[page].Caption : "";
}

std::string WTConfigHelpTopic(int page) {
    return InRange(page) ? kPages[page].Help : "";
}

// An empty result means that no right is needed. Absence types and system settings have no case
// and end there, as does any number that is not a page.
std::string WTConfigPageRight(int page) {
    switch (page) {
    case wtcpWorkmodels:
        return kWTWorkmodelRights.View;
    case wtcpHolidays:
        return hlrights::ViewHolidays;
    case wtcpBreaktimerules:
        return WTBreaktimeRuleListKind().RightView;
    case wtcpOvertimerules:
        return WTOvertimeRuleListKind().RightView;
    case wtcpCompanysites:
        return hlrights::ViewCompanysite;
    case wtcpDepartments:
        return hlrights::ViewDepartment;
    case wtcpWorkplaces:
        return hlrights::ViewWorkplace;
    case wtcpStampcards:
        return hlrights::ViewStampcards;
    default:
        return "";
    }
}

bool WTConfigPageShown(const THLUserContext& user, int page) {
    // Checked before the right, because an unknown page also yields an empty right and would
    // otherwise count as open to everyone.
    if (!InRange(page)) return false;
    const std::string right = WTConfigPageRight(page);
    return right.empty() || HLUserHasRight(user, right);
}

// A request of -1 means "open the stored page". If the chosen page is hidden, the first shown one
// is taken: with requested -1, stored 3 and shown {false, true, true, false} the result is 1. A
// hidden requested page does not fall back to the stored one. With nothing shown, the system
// settings page is returned.
int WTConfigStartPage(int requested, int stored, const std::vector<bool>& shown) {
    const auto isShown = [&](int page) { return page >= 0 && page < static_cast<int>(shown.size()) && shown[page]; };
    const int page = requested == -1 ? stored : requested;
    if (isShown(page)) return page;
    for (int p = 0; p < static_cast<int>(shown.size()); ++p)
        if (shown[p]) return p;
    return wtcpGlobalSettings;
}

std::string WTConfigHolidayMessage(int filterYear, int currentYear) {
    // A year below 1 counts as no year filter and gives no message. With filter 2023 in 2024 the
    // message names 2024, the current year.
    if (filterYear < 1 || filterYear == currentYear) return "";
    return "Sie haben nicht das aktuelle Jahr (" + std::to_string(currentYear) + ") ausgewählt";
}

TWTConfigSettings WTConfigSettingsOf(const TSysConfiguration& sys) {
    TWTConfigSettings s;
    s.ManualEntryRangeActive = sys.WTManualEntryRangeActive;
    s.ManualEntryRangeDays = sys.WTManualEntryRangeDays;
    s.EditTimesRangeActive = sys.WTEditTimesRangeActive;
    s.EditTimesRangeDays = sys.WTEditTimesRangeDays;
    s.MonthEndClosingMode = sys.WTMonthEndClosingMode;
    s.AccountOnlyWhenNoErrors = sys.WTAccountOnlyWhenNoErrors;
    s.UseApprovementWorkflow = sys.WTUseApprovementWorkflow;
    s.UserCanAccountOwnTimes = sys.WTUserCanAccountOwnTimes;
    s.UserHasToConfirmTimes = sys.WTUserHasToConfirmTimes;
    s.SupervisorHasToApproveTimes = sys.WTSupervisorHasToApproveTimes;
    s.VacationRequestActive = sys.WTVacationRequestActive;
    s.VacationRequestNotify_nr = sys.WTVacationRequestNotify_nr;
    s.VacationRequestNotifySendEmail = sys.WTVacationRequestNotifySendEmail;
    s.VacationRequestNotifyWorkgroupInChargeOf = sys.WTVacationRequestNotifyWorkgroupInChargeOf;
    s.VacationRequestNotifyDepartmentInChargeOf = sys.WTVacationRequestNotifyDepartmentInChargeOf;
    // The approval type becomes a yes/no here: everything except wtvratCheckApprove reads as
    // false, and WTConfigSettingsInto writes false back as wtvratApprove.
    s.VacationRequestUseFinalApprover = sys.WTVacationRequestApprovementtype == wtvratCheckApprove;
    s.VacationRequestFinalApprover_nr = sys.WTVacationRequestFinalApprover_nr;
    s.VacationAccounttype = sys.WTVacationAccounttype;
    return s;
}

// The reverse of WTConfigSettingsOf; a new setting has to be added to both, or it is lost on one
// of the two ways. Fields of the configuration that the dialog does not handle keep their values.
void WTConfigSettingsInto(const TWTConfigSettings& s, TSysConfiguration& sys) {
    sys.WTManualEntryRangeActive = s.ManualEntryRangeActive;
    // Ranges are capped at one year: 400 days become 365, while 30 stay 30.
    sys.WTManualEntryRangeDays = std::min(s.ManualEntryRangeDays, 365U);
    sys.WTEditTimesRangeActive = s.EditTimesRangeActive;
    sys.WTEditTimesRangeDays = std::min(s.EditTimesRangeDays, 365U);
    sys.WTMonthEndClosingMode = s.MonthEndClosingMode;
    sys.WTAccountOnlyWhenNoErrors = s.AccountOnlyWhenNoErrors;
    sys.WTUseApprovementWorkflow = s.UseApprovementWorkflow;
    sys.WTUserCanAccountOwnTimes = s.UserCanAccountOwnTimes;
    sys.WTUserHasToConfirmTimes = s.UserHasToConfirmTimes;
    sys.WTSupervisorHasToApproveTimes = s.SupervisorHasToApproveTimes;
    sys.WTVacationRequestActive = s.VacationRequestActive;
    sys.WTVacationRequestNotify_nr = s.VacationRequestNotify_nr;
    sys.WTVacationRequestNotifySendEmail = s.VacationRequestNotifySendEmail;
    sys.WTVacationRequestNotifyWorkgroupInChargeOf = s.VacationRequestNotifyWorkgroupInChargeOf;
    sys.WTVacationRequestNotifyDepartmentInChargeOf = s.VacationRequestNotifyDepartmentInChargeOf;
    sys.WTVacationRequestApprovementtype = s.VacationRequestUseFinalApprover ? wtvratCheckApprove : wtvratApprove;
    sys.WTVacationRequestFinalApprover_nr = s.VacationRequestFinalApprover_nr;
    sys.WTVacationAccounttype = s.VacationAccounttype;
}

// Compares just the four switches that govern confirming, approving and accounting times. Save
// uses the result to decide whether open requests need a question; vacation settings do not count.
bool WTConfigApprovalChanged(const TWTConfigSettings& a, const TWTConfigSettings& b) {
    return a.UseApprovementWorkflow != b.UseApprovementWorkflow || a.UserHasToConfirmTimes != b.UserHasToConfirmTimes ||
           a.SupervisorHasToApproveTimes != b.SupervisorHasToApproveTimes ||
           a.UserCanAccountOwnTimes != b.UserCanAccountOwnTimes;
}

TWTConfigEnabling WTConfigEnabling(const TWTConfigSettings& s, bool settingsRight) {
    TWTConfigEnabling e;
    e.ManualEntryRange = s.ManualEntryRangeActive;
    e.EditTimesRange = s.EditTimesRangeActive;
    e.MonthEndClosingOptions = s.MonthEndClosingMode == wtmecmManual;
    // Needs both conditions: with the workflow on but a closing mode other than manual, the
    // approval inputs stay disabled.
    e.ApproveTimes = s.UseApprovementWorkflow && s.MonthEndClosingMode == wtmecmManual;
    e.VacationRequestNotify = s.VacationRequestActive;
    e.FinalApprover = s.VacationRequestUseFinalApprover;
    e.System = settingsRight;
    return e;
}

// The defaults stand for "nothing stored": size 0 makes WTConfigClampedSize use the design size,
// and weekday -1 is no selection. The parameter names must match those in
// WTConfigWriteViewSettings exactly, otherwise a stored value is not found again.
TWTConfigViewSettings WTConfigReadViewSettings() {
    const std::string s = kWTConfigSection;
    TWTConfigViewSettings v;
    v.FormWidth = HLReadUserParam(s, "FormWidth", Variant(0)).AsInteger();
    v.FormHeight = HLReadUserParam(s, "FormHeight", Variant(0)).AsInteger();
    v.SelectedWorkmodelweek_Nr =
        HLReadUserParam(s, "vtvWorkmodels.SelectedWorkmodelweek_Nr", Variant(std::string())).AsString();
    v.SelectedWeekDay = HLReadUserParam(s, "vtvWorkmodels.SelectedWeekDay", Variant(-1)).AsInteger();
    v.DaymodelsCollapsed = HLReadUserParam(s, "paDaymodels.Collaps", Variant(false)).AsBoolean();
    v.ActivePageIndex = HLReadUserParam(s, "pcActivePageIndexpcSystem", Variant(0)).AsInteger();
    return v;
}

void WTConfigWriteViewSettings(const TWTConfigViewSettings& v) {
    const std::string s = kWTConfigSection;
    HLWriteUserParam(s, "FormWidth", Variant(v.FormWidth));
    HLWriteUserParam(s, "FormHeight", Variant(v.FormHeight));
    HLWriteUserParam(s, "vtvWorkmodels.SelectedWorkmodelweek_Nr", Variant(v.SelectedWorkmodelweek_Nr));
    HLWriteUserParam(s, "vtvWorkmodels.SelectedWeekDay", Variant(v.SelectedWeekDay));
    HLWriteUserParam(s, "paDaymodels.Collaps", Variant(v.DaymodelsCollapsed));
    HLWriteUserParam(s, "pcActivePageIndexpcSystem", Variant(v.ActivePageIndex));
}

// A stored size of 0 or less falls back to the design size, and the work area then limits either
// one. Stored 0, design 900 and work area 800 give 800; a work area of 0 means no limit, so stored
// 1200 stays 1200.
int WTConfigClampedSize(int stored, int design, int workArea) {
    const int size = stored > 0 ? stored : design;
    return workArea > 0 ? std::min(size, workArea) : size;
}

// Takes the settings as they stand in memory; reading the database is left to Load. Connection,
// user and configuration are kept by reference and must outlive the dialog.
THLWTConfigDialog::THLWTConfigDialog(THLADConnection& connection, const THLUserContext& user, TSysConfiguration& sys)
    : fConnection(connection), fUser(user), fSys(sys) {
    Loaded = Current = WTConfigSettingsOf(fSys);
}

bool THLWTConfigDialog::Load() {
    const bool ok = fSys.ReadConfig(true, &fConnection);
    // Both copies are replaced even when the read fails, so unsaved edits in Current are gone
    // after any Load.
    Loaded = Current = WTConfigSettingsOf(fSys);
    return ok;
}

bool THLWTConfigDialog::SettingsRight() const {
    return HLUserHasRight(fUser, hlrights::WorktimeSystemSettings);
}

bool THLWTConfigDialog::Save(bool holidaysChanged) {
    // Must be worked out before Loaded is set to Current at the end, after which the two no longer
    // differ. Without the settings page shown, or without its right, no approval question arises.
    const bool approvalChanged = SettingsShown && SettingsRight() && WTConfigApprovalChanged(Loaded, Current);
    {
        // The guard covers only the copy into the shared configuration. The block ends before the
        // database write, the reload and the question, so the lock is not held while the user
        // decides.
        std::unique_lock lock(fSys.Guard());
        WTConfigSettingsInto(Current, fSys);
    }
    // the gates follow the dialog's user, the one logged in where it was opened
    const bool written = fSys.WriteConfig(false, &fConnection,
                                          [this](const std::string& right) { return HLUserHasRight(fUser, right); });
    // The work-time lists in memory decide for the program's database: they follow a save there; a save on another
    // database leaves them, and with them the decisions of every window on the program's database, as they are.
    if (HLConfigIsProgramDatabase(fConnection)) WTReadAllFromDatabase(true, holidaysChanged, fConnection);
    // The conditions run from cheap to costly: the database is asked only after an approval switch
    // changed, and the user only if open requests exist. Any answer but yes leaves the requests
    // open.
    if (approvalChanged && WTHasOpenMonthtotalRequests(fConnection) &&
        HLShowQuestionOnForm(Owner, kWTConfigApprovalQuestion, kWTConfigApprovalCaption, std::string(), 0,
                             "icoQuestion"))
        WTCancelOpenMonthtotalRequests(fConnection, fUser);
    // After a failed write Loaded keeps its old state, so the next Save still recognises the
    // approval change.
    if (written) Loaded = Current;
    return written;
}

} // namespace hl
