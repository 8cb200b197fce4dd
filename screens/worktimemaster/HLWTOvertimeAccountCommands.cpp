/*
 * Joins the overtime-account list to the shared list kit. The descriptor supplies texts, rights
 * and command numbers, the kit class adds booking and accounting to the inherited commands, and
 * the list kit at the end builds list and kit together and sets the hooks for master check and
 * deletion. A command passes CheckVisible and CheckEnabled before it is offered; Execute then runs
 * the host's dialog or hook and rereads the list if that reports success.
 */
#include "screens/worktimemaster/HLWTOvertimeAccountCommands.h"

#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/worktime/HLWTOvertimeList.h"
#include "screens/worktimemaster/HLWTOvertimeAccountEdit.h"

#include <algorithm>

namespace hl {

namespace rights = hlrights;

THLWTListDescriptor HLWTOvertimeaccountsDescriptor() {
    THLWTListDescriptor d;
    d.ItemType = hlitOvertimeaccount;
    d.ObjectName = "Überstundenkonto";
    d.Article = "das";
    d.ObjectNamePlural = "Überstundenkonten";
    d.NewMenuCaption = "&Neues Überstundenkonto";
    d.NewHint = "Neues Überstundenkonto anlegen";
    d.RightView = rights::ViewOvertimeaccount;
    d.RightCreate = rights::NewOvertimeaccount;
    d.RightEdit = rights::EditOvertimeaccount;
    d.RightDelete = rights::DeleteOvertimeaccount;
    // The ids are matched by position, so the order here must stay even if the enum is rearranged.
    // An unused slot holds -1, because 0 is already a real command (pmcotaNew).
    d.Ids = {pmcotaNew,       pmcotaEdit,        pmcotaDelete,
             pmcotaPrint,     pmcotaRefresh,     -1,
             pmcotaExpandAll, pmcotaCollapseAll, pmcotaGroupByOpenPopupmenu};
    d.Groupings = {{pmcotaGroupByNone, wtgbotaNone, "&Keine"},
                   {pmcotaGroupByUser, wtgbotaUser, "Mitarbeiter", HLWTGroupingAlwaysOffered, true}};
    d.RecordKinds = {ntotaOvertimeaccount};
    d.PrintViewsMenu = true;
    d.ExpandAllBelow = 3;
    return d;
}

THLWTOvertimeaccountsKit::THLWTOvertimeaccountsKit(TqdHLListCore& core, THLWTOvertimeaccountsList& list,
                                                   const THLUserContext& user)
    : THLWTListKit(core, HLWTOvertimeaccountsDescriptor(), user), fList(list) {}

// Without system settings the closing counts as off, as HLWTOvertimeaccountClosingOf returns its
// defaults for null.
bool THLWTOvertimeaccountsKit::ClosingOnInSettings() const {
    return HLWTOvertimeaccountClosingOf(SystemSettings()).ClosingOn;
}

// Goes through the replaceable hook, so a host's own answer takes precedence over the system
// setting.
bool THLWTOvertimeaccountsKit::ClosingOn() const {
    return MonthEndClosingOn();
}

std::vector<int> THLWTOvertimeaccountsKit::AvailableCommands() const {
    std::vector<int> set = THLWTListKit::AvailableCommands();
    if (!fCore.ReadOnly && Right(hlrights::AddOvertimes)) set.push_back(pmcotaAddOvertime);
    // Added without a test; the right and the closing mode are tested in CheckVisible.
    set.push_back(pmcotaAccountOpenTimes);
    return set;
}

void THLWTOvertimeaccountsKit::AddCommands(THLListCommands& table) {
    table.push_back(HLCommandSeparator());
    AddCommand(table, pmcotaAddOvertime, "Aufbuchen", "Überstunden auf/abbuchen", 0, hlcpMainToolbar);
    AddCommand(table, pmcotaAccountOpenTimes, "Abrechnen", "Offene Überstunden abrechnen", 185, hlcpMainToolbar);
}

namespace {
// The booking dialog installed on the list's context; null without one.
const auto* Booking(const TqdHLListCore& core) {
    // The result points into the context's services, so fetch it again for each use instead of
    // storing it.
    const THLDesktopServices* services = HLContextServices(core.UsedContext());
    return services && services->NewOvertimeBooking ? &*services->NewOvertimeBooking : nullptr;
}
} // namespace

bool THLWTOvertimeaccountsKit::CheckEnabled(int command) const {
    if (command == pmcotaAddOvertime) return FocusedRecord() != nullptr && Booking(fCore);
    if (command == pmcotaAccountOpenTimes) return true;
    return THLWTListKit::CheckEnabled(command);
}

bool THLWTOvertimeaccountsKit::CheckVisible(int command) const {
    bool visible = true;
    // Each branch decides by rights and list state first; commands not named here are left
    // entirely to the base kit.
    if (command == pmcotaAddOvertime)
        visible = Right(hlrights::AddOvertimes);
    else if (command == pmcotaAccountOpenTimes)
        visible = Right(hlrights::MonthEndAccountTimes) && ClosingOn();
    else if (command == pmcotaEdit)
        visible = (Right(Descriptor.RightView) || Right(Descriptor.RightEdit)) &&
                  !fCore.HasOption(hlopActionDisabledEdit) && !fCore.ReadOnly;
    else
        return THLWTListKit::CheckVisible(command);
    // The toolbar choice can hide a permitted command but cannot bring back one refused above.
    return visible && fCore.ToolbarChoiceShows(command);
}

bool THLWTOvertimeaccountsKit::Execute(int command, const std::string& key) {
    if (command == pmcotaAddOvertime) {
        const std::string account = KeyOr(key);
        // CheckEnabled has to come first: it proves that Booking is not null before the pointer is
        // dereferenced. The list is read again only if the dialog returns true.
        if (CheckEnabled(command) && !account.empty() &&
            (*Booking(fCore))(static_cast<QWidget*>(Owner), account, fCore.Connection, fList.User()))
            fCore.Read(account);
        // True means the command was handled, even if the booking was declined; false is left for
        // commands unknown here.
        return true;
    }
    if (command == pmcotaAccountOpenTimes) {
        // The default hook returns false, so nothing is accounted or reread until the host sets
        // its own.
        if (AccountOpenTimes(fList.MasterUser_nr)) fCore.Read(KeyOr(std::string()));
        return true;
    }
    return false;
}

THLWTOvertimeaccountsListKit::THLWTOvertimeaccountsListKit(TqdHLListCore& core, const THLUserContext& user)
    : List(core, user), Kit(core, List, user) {
    // List is declared before Kit and therefore exists when Kit takes its reference; the way back
    // from list to kit can be set only now.
    List.Kit = &Kit;
    core.SetDefinition(&List);
    core.SetTreeGUID("{3DC7F55D-DE0A-4B6F-9D4F-6ADFF1611CCB}");
    // The hook keeps this pointer, so the object must stay at its address while the kit can call
    // it.
    Kit.MasterSet = [this] { return IsValidGUID(List.MasterUser_nr); };
    // Deleting marks the row as cancelled and keeps it in the table. The test for storniert being
    // null preserves the time and user of the first cancellation if the command runs twice.
    Kit.DeleteInDB = [&core](const std::string& nr) {
        THLDBParams p;
        p.Add("ota", Variant(nr));
        return HLDBExecSql(core.Connection,
                           "update overtimeaccounts set storniert = :now , LastChange = :utcnow  , storniertvon_nr = "
                           ":hluser_nr where Overtimeaccount_Nr = :ota and storniert is null",
                           p, true);
    };
    Kit.DeleteEntryText = [](const THLTreeNode& node) {
        const TOvertimeaccountRec* r = HLOvertimeaccountRecOf(&node);
        return r ? r->username : std::string();
    };
    Kit.Register();
}

} // namespace hl
