#pragma once
// The team absence calendar's commands on the work-time list kit: the toolbar (options, absence filter, today, the
// type that clicks set, the edit mode, export), the new drop-down, the context menu of the focused day, the rules
// by rights, the cell toggle that sets or removes an absence, the type set for the same day of several employees
// with one question per type overwritten, the vacation-request decisions of the day, and the export of the
// employee rows. The dialogs of other areas are the host's (Services). Plain C++.
#include "core/HLHook.h"
#include "screens/worktime/HLWTAbsencesTeamList.h"
#include "screens/worktime/HLWTList.h"
#include "worktime/WTAbsencetypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLMemTable;
class TSysConfiguration;
class THLExportOptions;

enum TqdWTTreeAbsencesTeamPopupmenuCommand : int {
    pmcabtNewBlock,
    pmcabtEditBlock,
    pmcabtDeleteBlock,
    pmcabtNewOpenPopupmenu,
    pmcabtNewTimestamp,
    pmcabtNewVacationrequest,
    pmcabtNewSickNote,
    pmcabtNewVacationblock,
    pmcabtEdit,
    pmcabtPrint,
    pmcabtRefresh,
    pmcabtExportToExcel,
    pmcabtOpenUser,
    pmcabtOpenVacationAccount,
    pmcabtVacationrequestApprove,
    pmcabtVacationrequestReject,
    pmcabtVacationrequestFeedbackRequired,
    pmcabtVacationrequestRetract,
    pmcabtVacationrequestOpen,
    pmcabtGotoToday,
    pmcabtOptionsOpenPopupmenu,
    pmcabtOptionsShowPersNumbersToggle,
    pmcabtOptionsShowWeekendsToggle,
    pmcabtOptionsShowHoursToggle,
    pmcabtOptionsShowVacationRequestsToggle,
    pmcabtEditModeToggle,
    pmcabtEditModeSwitchOn,
    pmcabtEditModeSwitchOff,
    pmcabtSetAbsencetypeOpenPopupmenu,
    pmcabtSetAbsencetype,
    pmcabtSetChosenAbsencetypeOpenPopupmenu,
    pmcabtSetChosenAbsencetype,
    pmcabtFilterAbsencetypeOpenPopupmenu,
    pmcabtSetFilterAbsencetype,
    pmcabtFilterHoliday,
    pmcabtFilterSick,
};

enum TWTEditMode : std::uint8_t { wtemOff, wtemOn };

// The dialogs the calendar opens; by default they do nothing (false). The employee's and the vacation account's
// dialogs live in other areas: their commands are offered only where they are given.
struct THLWTAbsencesTeamServices {
    std::function<bool(const std::string& absenceblock_nr)> EditBlock = [](const std::string&) { return false; };
    std::function<bool(std::string& absenceblock_nr, const std::string& user_nr, TDateTime from,
                       const std::string& absencetype_nr)>
        NewBlock = [](std::string&, const std::string&, TDateTime, const std::string&) { return false; };
    std::function<bool(const std::string& user_nr, TDateTime day)> NewFullDay = [](const std::string&, TDateTime) {
        return false;
    };
    std::function<bool(const std::string& user_nr, TDateTime day)> NewVacationRequest = [](const std::string&,
                                                                                           TDateTime) { return false; };
    std::function<bool(const std::string& vacationrequest_nr)> OpenVacationRequest = [](const std::string&) {
        return false;
    };
    std::optional<THLHook<void(const std::string& user_nr)>> OpenUser;
    std::optional<THLHook<bool(const std::string& vacationaccount_nr)>> OpenVacationAccount;
    // The remark of a rejection or a feedback request (caption, prompt "Bemerkung:"); false when cancelled.
    std::function<bool(const std::string& caption, std::string& remark)> InputRemark =
        [](const std::string&, std::string&) { return false; };
    // The Excel export of the employee rows (HLWTAbsencesTeamExportOptions' columns); true when written.
    std::function<bool(THLMemTable& rows)> ExportToExcel = [](THLMemTable&) { return false; };
};

THLWTListDescriptor HLWTAbsencesTeamDescriptor();
// The export's columns: "USERNAME" ("Mitarbeiter") and "absencename" ("Bezeichnung").
THLExportOptions HLWTAbsencesTeamExportOptions(const std::string& treeGuid);
// One record per employee row: user_nr, username (the first master employee's name for a row without one),
// persnr, absencename (the row's absences of the period as "type: n Tage" texts).
std::unique_ptr<THLMemTable> HLWTAbsencesTeamExportTable(const THLWTAbsencesTeamRows& rows,
                                                         const std::function<std::string(const std::string&)>& name);

class THLWTAbsencesTeamKit : public THLWTListKit {
public:
    // The core, binding, user and connection must outlive the kit. The Excel setting and whether vacation requests
    // are in use come from the settings of the core's context (set it before).
    THLWTAbsencesTeamKit(TqdHLListCore& core, THLWTAbsencesTeamListBinding& binding, const THLUserContext& user,
                         THLADConnection& connection);

    THLWTAbsencesTeamServices Services;
    TWTEditMode EditMode = wtemOff;
    std::string ChosenAbsencetype_Nr = std::string(WTAbsencetypeUrlaubNr); // a click sets a vacation day at first
    bool UseExcel = false, ShowButtonToday = true, VacationRequestsActive = true;
    const TSysConfiguration* Sys = nullptr; // the range for changes (null: the list context's, else the defaults)
    // The focused day column (the widget keeps it); -1: none.
    int FocusedColumn = -1;

    std::vector<int> AvailableCommands() const override;
    bool CheckEnabled(int command) const override;
    bool CheckVisible(int command) const override;

    // The focused employee row and its day slot (none outside the day columns).
    const TAbsenceTeamRec* FocusedRow() const;
    TAbsenceDayRec* FocusedSlot();
    const TAbsenceDayRec* FocusedSlot() const;
    // Sets or removes the absence of the employee's slot (column - 3); true when the slot changed.
    bool ToggleCell(const std::string& user_nr, int slot);
    // Sets the type (the empty key removes) on the focused day of every selected employee; true when the last
    // write gave an absence day.
    bool SetTypeForSelected(const std::string& absencetype_nr);
    // The absence-type menu for the command with the current key ticked.
    THLMenuItems AbsencetypeMenu(int command, const std::string& current) const;

protected:
    void AddCommands(THLListCommands& table) override;
    bool Execute(int command, const std::string& data) override;
    THLMenuItems DropDownMenu(int command) const override;
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    void ReadUserparams(TqdMemIniFile& store, const std::string& section) override;
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) override;

private:
    bool VacationDecision(int command);
    void GotoToday();
    TDateTime SlotDate() const;
    THLWTAbsencesTeamListBinding& fBinding;
    THLADConnection& fConnection;
};

} // namespace hl
