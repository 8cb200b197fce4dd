#pragma once
// The overtime-account list's commands on the work-time list kit: new, edit, delete, print, expand and collapse,
// the grouping by user, booking hours onto the focused account ("Aufbuchen") and accounting the open overtime
// ("Abrechnen") through the host's dialogs; the list stays empty without a master user unless it may show data
// without one.
#include "screens/worktime/HLWTList.h"
#include "screens/worktimemaster/HLWTOvertimeAccountList.h"

#include <functional>
#include <string>

namespace hl {

enum TqdWTTreeOvertimeaccountsPopupmenuCommand : std::uint8_t {
    pmcotaNew,
    pmcotaEdit,
    pmcotaDelete,
    pmcotaPrint,
    pmcotaRefresh,
    pmcotaExportToExcel,
    pmcotaExpandAll,
    pmcotaCollapseAll,
    pmcotaAddOvertime,
    pmcotaAccountOpenTimes,
    pmcotaOptionsOpenPopupMenu,
    pmcotaGroupByOpenPopupmenu,
    pmcotaGroupByNone,
    pmcotaGroupByUser,
};

THLWTListDescriptor HLWTOvertimeaccountsDescriptor();

class THLWTOvertimeaccountsKit : public THLWTListKit {
public:
    THLWTOvertimeaccountsKit(TqdHLListCore& core, THLWTOvertimeaccountsList& list, const THLUserContext& user);

    // "Aufbuchen" opens the booking dialog the desktop installed on the list's context (THLDesktopServices::
    // NewOvertimeBooking) over the list's owner; without it the command is disabled.
    // The accounting of the user's open overtime (true when accounted) and whether the month closing is on (by
    // default the system setting).
    std::function<bool(const std::string& user_nr)> AccountOpenTimes = [](const std::string&) { return false; };
    std::function<bool()> MonthEndClosingOn = [this] { return ClosingOnInSettings(); };

    std::vector<int> AvailableCommands() const override;
    bool CheckEnabled(int command) const override;
    bool CheckVisible(int command) const override;

protected:
    void AddCommands(THLListCommands& table) override;
    bool Execute(int command, const std::string& key) override;

private:
    bool ClosingOnInSettings() const;
    bool ClosingOn() const;
    THLWTOvertimeaccountsList& fList;
};

struct THLWTOvertimeaccountsListKit {
    THLWTOvertimeaccountsListKit(TqdHLListCore& core, const THLUserContext& user);
    THLWTOvertimeaccountsList List;
    THLWTOvertimeaccountsKit Kit;
};

} // namespace hl
