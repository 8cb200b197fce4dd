#pragma once
// The daily totals list's own commands on the work-time list kit: the month-closing buttons, the period buttons
// and the view-mode, status-filter and options menus on the toolbar; the recalculations, "Fehler ignorieren",
// "Abwesenheit setzen" and the withdrawals of a month closing in the context menu. The rules are those of the
// command rules (HLWTDayTotalsCommands.h) over the list's state; the commands run through THLWTDayTotalsActions,
// and the list is read again when they changed something.
#include "core/HLHook.h"
#include "screens/worktime/HLWTDayTotalsActions.h"
#include "screens/worktime/HLWTDayTotalsBinding.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLWTDayTotalsKit : public THLWTListKit {
public:
    // The core, binding, user, connection and settings must outlive the kit. The month-closing switches come from
    // the system settings given, the Excel setting and the pause project's settings from the user settings of the
    // core's context (set it before), the fixed breaks from the user's work model of today; the binding's workflow
    // columns and absence rights are set from the same.
    THLWTDayTotalsKit(TqdHLListCore& core, THLWTDayTotalsListBinding& binding, const THLUserContext& user,
                      THLADConnection& connection, const TSysConfiguration& sys);

    // The month-closing settings and the user's Excel setting (filled at construction).
    bool Workflow = false, ConfirmRequired = false, ApproveRequired = false, OwnClosing = false, UseExcel = false;
    TWTMonthEndClosingMode ClosingMode = wtmecmOff;
    bool OwnWeekUsesFixedBreaks = false;

    // The workbook export of the listed (or selected) days; true when written. Not given: the command is disabled.
    std::optional<THLHook<bool()>> ExportToExcel;
    const THLWTDayTotalsListBinding& Binding() const { return fBinding; }
    // The commands' inputs and dialogs the host fills.
    THLWTDayTotalsActions& Actions() { return fActions; }
    const TqdHLListCore& ListCore() const { return fCore; }

    THLWTDayTotalsFacts Facts() const;
    std::vector<int> AvailableCommands() const override;
    bool CheckEnabled(int command) const override;
    bool CheckVisible(int command) const override;

protected:
    void AddCommands(THLListCommands& table) override;
    bool Execute(int command, const std::string& data) override;
    THLMenuItems DropDownMenu(int command) const override;
    void AddContextItems(THLMenuItems& items) const override;
    // Over the absence column of a day the user may set the absence of, the menu holds the absence types alone.
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    void AddCommandsBeforeNew(THLListCommands& table) override;
    // The filter text, status, view mode, the options and the period kept with the grouping.
    void ReadUserparams(TqdMemIniFile& store, const std::string& section) override;
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) override;

private:
    THLMenuItems AbsenceItems() const;
    // "Heute": the period of today in the view mode, read again; today's day row selected, else the latest one.
    void GotoToday();
    THLWTDayTotalsListBinding& fBinding;
    THLADConnection& fConnection;
    THLWTDayTotalsActions fActions;
};

} // namespace hl
