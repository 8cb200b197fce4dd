#pragma once
// The employment list "Beschäftigungen" without widgets: the employments of the master user (or all, without a
// master when allowed), grouped by user, site, department (the default) or main workgroup, filtered by position,
// user name, the users' keys and a date range on the start date; every value bound. The department column is
// never shown (the department is the grouping). Its own commands: the copy to users without an employment and
// the close of an open employment with a date; the rest is the work-time list kit's.
#include "core/HLDateTime.h"
#include "core/HLEvent.h"
#include "core/HLIncludesEnums.h"
#include "data/HLConfigSys.h"
#include "screens/worktime/HLWTList.h"
#include "ui/lists/HLFuncsTreeDefinition.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

enum TqdWTTreeEmploymentsPopupmenuCommand : int {
    pmcemNew,
    pmcemEdit,
    pmcemDelete,
    pmcemPrint,
    pmcemRefresh,
    pmcemExportToExcel,
    pmcemExpandAll,
    pmcemCollapseAll,
    pmcemCopyEmployment,
    pmcemCloseEmployment,
    pmcemOptionsOpenPopupMenu,
    pmcemFilterDateOpenPopupmenu,
    pmcemFilterDateAll,
    pmcemFilterDateToday,
    pmcemFilterDateYesterday,
    pmcemFilterDateThisWeek,
    pmcemFilterDateLastWeek,
    pmcemFilterDateThisMonth,
    pmcemFilterDateLastMonth,
    pmcemFilterDateThisYear,
    pmcemFilterDateLastYear,
    pmcemFilterDateUserdefined,
    pmcemGroupByOpenPopupmenu,
    pmcemGroupByNone,
    pmcemGroupByUser,
    pmcemGroupByCompanysite,
    pmcemGroupByDepartment,
    pmcemGroupByMainWorkgroup
};

enum TqdWTTreeEmploymentsGroupBy : int {
    wtgbemNone,
    wtgbemUser,
    wtgbemDepartment,
    wtgbemCompanysite,
    wtgbemMainWorkgroup
};

enum TqdWTTreeEmploymentsColumn : int {
    wtemcUsername,
    wtemcDate,
    wtemcType,
    wtemcPosition,
    wtemcVacationEntitlement,
    wtemcWorkmodelWeek,
    wtemcHolidayCalendar,
    wtemcDepartment,
    wtemcSupervisor,
    wtemcComment
};

enum TWTEmploymentNodeType : int { ntemEmployment = 1, ntemUser, ntemCompanysite, ntemDepartment, ntemMainworkgroup };

inline constexpr const char* kWTEmploymentsTreeGUID = "{1CE802F5-2A42-439D-B440-6590FE0A2F04}";

struct TEmploymentRec {
    std::string employment_nr, user_nr, username, lastname, firstname, positionname, comment;
    TDateTime date_start = 0, date_end = 0;
    // The user's vacation left in the current year and the balance of the user's overtime account, for the hosts
    // (no column shows them); filled after a read when the list is asked to.
    float vacationleft = 0, overtimehours = 0;
};

class THLWTEmploymentList : public IHLListDefinition {
public:
    explicit THLWTEmploymentList(THLADConnection& connection) : fConnection(connection) {}
    std::string MasterUser_nr;
    bool DisplayDataWithoutMaster = false;
    std::string FilterUsername, FilterPosition, FilterUser_Nr; // the keys ";"-separated
    TqdHLTreeFilterDate FilterDate = hlfdDateAll;
    TDateTime FilterDateFrom = 0, FilterDateTill = 0; // kept for the user-defined filter
    int GroupBy = wtgbemDepartment;                   // without commands
    const THLWTListKit* Kit = nullptr;                // its grouping when set
    // The account values of the rows (both on by default).
    bool ShowColumnVacationLeft = true, ShowColumnOvertime = true;
    // The visibility of the rows by the list's visibility mode and the user's rights (none without a user).
    const THLUserContext* User = nullptr;
    std::string FilterWorkgroup_Nr;
    std::function<TDateTime()> Today = [] { return Date(); }; // the date of the supervisor condition
    bool MasterSet() const;
    // Sets the filter and, but for the user-defined one, its range.
    void SetFilterDate(TqdHLTreeFilterDate filter);

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& list, THLDataSet& row) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    // The department column hidden whatever the layout says; the group counts.
    void EndRows(TqdHLListCore& list) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    bool ColumnListed(const TqdHLListCore&, int column) const override { return column != wtemcDepartment; }
    bool HasFilter() const override;
    static const TEmploymentRec* Rec(const THLTreeNode& node);
    // Active on the day: begun and not ended before it.
    static bool Active(const TEmploymentRec& rec, TDateTime day);

private:
    // The cached name, else the stored one; "[unbekannt]" for an unknown key.
    std::string WeekModelName(const std::string& key) const;
    THLADConnection& fConnection;
};

THLWTListDescriptor WTEmploymentsDescriptor();
// The visibility rights of the employment list: all users, the workgroups, the workgroup leader's users, the
// supervisor's employees.
THLVisibilityRights HLWTEmploymentsVisibilityRights();

class THLWTEmploymentCommands : public THLWTListKit {
public:
    THLWTEmploymentCommands(TqdHLListCore& core, THLWTEmploymentList& list, const THLUserContext& user,
                            THLADConnection& connection);
    // The end date of "Beschäftigung abschließen" (preset today); false when cancelled. The window's input and
    // picker; cancelled by default.
    std::function<bool(TDateTime& date)> InputCloseDate = [](TDateTime&) { return false; };
    // The users chosen for the copy among those the statement lists; empty when cancelled.
    std::function<std::vector<std::string>(const THLListSQL& users)> PickUsers = [](const THLListSQL&) {
        return std::vector<std::string>();
    };
    // After a date-filter command.
    THLEvent<void()> OnFilterDateChanged;
    bool CheckEnabled(int command) const override;
    bool CheckVisible(int command) const override;

protected:
    void AddCommands(THLListCommands& table) override;
    bool Execute(int command, const std::string& data) override;
    THLMenuItems DropDownMenu(int command) const override;
    void AddContextItems(THLMenuItems& items) const override;
    void ReadUserparams(TqdMemIniFile& store, const std::string& section) override;
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) override;

private:
    const TEmploymentRec* FocusedEmployment() const;
    THLWTEmploymentList& fList;
    THLADConnection& fConnection;
};

} // namespace hl
