#pragma once
// The absence day list without widgets: one row per live absence day of an active employee (date, absence type,
// employee, half-day flag), grouped under employee or absence-type nodes, limited to master employees, a date range
// (named date filters, or week, month or year of the view mode), absence types, an absence category and a name
// search, every value bound. New and edited absences go through the absence dialog of their block (hooks the host
// fills); deleting a row cancels that one absence day through the work-time model and recomputes its day total.
#include "core/HLEvent.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLHook.h"
#include "screens/worktime/HLWTAbsencesTeam.h"
#include "screens/worktime/HLWTList.h"
#include "ui/lists/HLFuncsTreeDefinition.h"
#include "worktime/records/WTTypes.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;

enum TqdWTTreeAbsencesListPopupmenuCommand : int {
    pmcalNew,
    pmcalEdit,
    pmcalDelete,
    pmcalPrint,
    pmcalRefresh,
    pmcalExportToExcel,
    pmcalExpandAll,
    pmcalCollapseAll,
    pmcalOptionsOpenPopupMenu,
    pmcalFilterDateOpenPopupmenu,
    pmcalFilterDateAll,
    pmcalFilterDateToday,
    pmcalFilterDateYesterday,
    pmcalFilterDateThisWeek,
    pmcalFilterDateLastWeek,
    pmcalFilterDateThisMonth,
    pmcalFilterDateLastMonth,
    pmcalFilterDateThisYear,
    pmcalFilterDateLastYear,
    pmcalFilterDateUserdefined,
    pmcalGroupByOpenPopupmenu,
    pmcalGroupByNone,
    pmcalGroupByUser,
    pmcalGroupByAbsencetype
};
enum TqdHLTreeAbsencesListViewMode : int { hlablvmWeek, hlablvmMonth, hlablvmYear };
enum TqdWTTreeAbsencesListGroupBy : int { hlgbalNone, hlgbalUser, hlgbalAbsencetype };
enum TqdWTTreeAbsencesListOptionExt : int { hloealShowGroupBy, hloealShowDateFilter, hloealShowDateFilterUserdefined };
// The columns the list may show (hlalcHours has no column).
enum TqdWTTreeAbsencesListColumn : int { hlalcDate, hlalcAbsencename, hlalcUsername, hlalcHours, hlalcHalfDay };
// The header's column indexes.
enum THLWTAbsenceDayListColumnIndex : int { vtcDate, vtcAbsencename, vtcUsername, vtcHalfDay };
// Node kinds.
enum TWTAbsenceListNodeType : int { ntablAbsence, ntablMasterGroup, ntablUser, ntablAbsencetype };

// The absence types of vacation (Urlaub, Todesfall, Umzug, Hochzeit, Geburt, Sonderurlaub, Unbezahlter Urlaub,
// Urlaub ½): the vacation account's filter, which prints as "Urlaubsliste".
inline constexpr const char* kWTVacationAbsencetypeKeys =
    "{3BA9E55A-04F6-41FC-9304-6EFBD6362904};{21C18076-BB3F-4D5F-9383-53165466D42D};{F47F226C-E252-4E88-9C41-"
    "0E3D1B6EB36A};{16736561-3BFB-4099-A7CE-A55D8390BCE5};{32F250D4-8FC3-428E-806C-21C46468A274};{5CBAF024-981B-"
    "4042-BED0-71FDAF0DE65A};{1F9C83B6-EFDB-4EB1-AE98-75DE08AAFE0C};{811B6F7B-0F61-46D5-BD37-0757B074158D}";

struct TAbsenceRec {
    int Nodetype = ntablAbsence;
    std::string groupby, groupbytext;
    std::string Absenceday_Nr, absenceblock_nr, absencetype_nr;
    TDateTime itemdate = 0;
    double hours = 0;
    std::string absencetext;
    bool isabsencehalfday = false, isholidayhalfday = false, hasnoemployment = false;
    std::string user_nr, username;
};

// Whether the employee has an employment on the day among the employments of the connection (none: true).
bool HLWTAbsenceDayEmployed(THLADConnection* connection, const std::string& user_nr, TDateTime day);
// The employee's cached display name in the acting user's context (no key: empty).
std::string HLWTAbsenceDayUsername(const THLUserContext* acting, const std::string& user_nr,
                                   THLADConnection* connection);
// The names of the employees of keys separated by ";" in the acting user's context (no acting user: empty).
std::string HLWTAbsenceMasterNames(const THLUserContext* acting, const std::string& user_nrs,
                                   THLADConnection* connection);

class THLWTAbsenceDayList : public IHLListDefinition {
public:
    // One employee key, or several separated by ";" (parts that are no keys are skipped).
    std::string MasterUser_nr;
    bool IgnoreUserMaster = false; // the list ignores its user master (hlimUser)
    bool DisplayDataWithoutMaster = false;
    std::string FilterUsername;
    // Absence type keys separated by ";"; wtatcNone: every category.
    std::string FilterAbsencetype_Nr;
    TWTAbsencetypeCategory FilterAbsencetypeCategory = wtatcNone;
    std::set<int> ColumnsAvailable = {hlalcDate, hlalcAbsencename};
    std::set<int> OptionsExt = {hloealShowGroupBy};
    const THLUserContext* Acting = nullptr;
    // Whose absences the list shows without master employees (the mode is the list core's at each read; the
    // commands take the workgroup settings of the system).
    THLWTAbsencesVisibility Visibility;
    // The employee's display name of a row (empty: the query's name), the names of the master employees a print
    // shows in its header, and whether the employee is employed on the day (by the employments of the list's
    // connection; without one, taken as employed).
    THLHook<std::string(const THLUserContext* acting, const std::string& user_nr, THLADConnection* connection)>
        Username = HLWTAbsenceDayUsername;
    THLHook<std::string(const THLUserContext* acting, const std::string& user_nrs, THLADConnection* connection)>
        MasterNames = HLWTAbsenceMasterNames;
    std::function<bool(THLADConnection* connection, const std::string& user_nr, TDateTime day)> HasEmployment =
        HLWTAbsenceDayEmployed;
    const THLWTListKit* Kit = nullptr;
    int GroupBy() const { return Kit ? Kit->GroupBy : hlgbalNone; }

    // --- the date range --------------------------------------------------------------------------------------------
    TqdHLTreeFilterDate FilterDate() const { return fFilterDate; }
    TDateTime FilterDateFrom() const { return fFrom; }
    TDateTime FilterDateTill() const { return fTill; }
    TqdHLTreeAbsencesListViewMode ViewMode = hlablvmMonth;
    unsigned FilterYear() const { return fYear; }
    unsigned FilterMonth() const { return fMonth; }
    unsigned FilterWeek() const { return fWeek; }
    // A named filter takes its range; the user-defined one keeps the range.
    void SetFilterDate(TqdHLTreeFilterDate filter);
    void SetFilterDateRange(TDateTime from, TDateTime till);
    // The year sets the range of the view mode (week, month or year); month and week do so in their mode only.
    void SetFilterYear(unsigned year);
    void SetFilterMonth(unsigned month);
    void SetFilterWeek(unsigned week);
    std::string FilterDateText() const;

    static const TAbsenceRec* Rec(const THLTreeNode& node);
    // MasterUser_nr begins with a key (or the list shows data without master).
    bool MasterSet() const;

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    // The statement of the list limited to one absence day.
    THLListSQL BuildSQLOf(const TqdHLListCore& list, const std::string& absenceday_nr);
    bool Read(TqdHLListCore& list, const std::string& guid) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& list, THLDataSet& row) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& list) override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    bool HasFilter() const override { return fFrom > 0 || fTill > 0 || fFilterDate != hlfdDateAll; }

private:
    TqdHLTreeFilterDate fFilterDate = hlfdDateAll;
    TDateTime fFrom = 0, fTill = 0;
    unsigned fYear = 0, fMonth = 0, fWeek = 0;
    void RangeOfViewMode();
};

// The statement of the absence days; every value bound (the key of a single row when given). Without master
// employees the list's visibility limits the rows to what the acting user may see (no acting user: nothing).
THLListSQL HLWTAbsenceDaysBuildSQL(const THLWTAbsenceDayList& list, THLDBKind kind, int sortColumn, int sortDirection,
                                   int groupBy, const std::string& key = std::string());
// The order: the group field, then the sort column's field with the direction.
std::string HLWTAbsenceDaysSortOrder(int sortColumn, int sortDirection, int groupBy);

THLWTListDescriptor WTAbsenceDayListDescriptor();

class THLWTAbsenceDayCommands : public THLWTListKit {
public:
    // The core, list, acting user and connection must outlive the commands.
    THLWTAbsenceDayCommands(TqdHLListCore& core, THLWTAbsenceDayList& list, const THLUserContext& user,
                            THLADConnection& connection);
    const THLWTAbsenceDayList& List() const { return fList; }

    // The absence dialog of a new block (employee, absence type) and of a block; true when saved. The new key is
    // handed back. The window gives them; cancelled by default.
    std::function<bool(std::string& key, const std::string& user_nr, const std::string& absencetype_nr)> NewBlock =
        [](std::string&, const std::string&, const std::string&) { return false; };
    std::function<bool(const std::string& absenceblock_nr)> EditBlock = [](const std::string&) { return false; };
    // The date filter changed through a command.
    THLEvent<void()> OnFilterDateChanged;

    std::vector<int> AvailableCommands() const override;
    bool CheckEnabled(int command) const override;
    bool CheckVisible(int command) const override;
    // The question (one row: its date and absence type; else the number of selected nodes, groups too), then every
    // selected absence day cancelled; a row whose cancel fails stays. False when nothing was cancelled.
    bool DeleteSelected(bool ask) override;
    // The keys of the selected absence rows joined by ";".
    std::string SelectedListAbsenceday_Nr() const;
    THLMenuItems DateFilterMenu() const;
    // A change of an absence day: a re-read, a goto, a deletion and the state as the kit answers them; any other
    // change reads that one day again (re-sorted; the selection cleared unless it is to be kept, the day selected
    // only when asked for).
    void ItemChanged(THLItemType type, THLItemChangedState& state, const std::string& nr, const std::string& data,
                     const THLItemChangedReceiver* self) override;
    // Reads one absence day again into its place, the list re-sorted (removed when it is gone); then the selection
    // cleared and the day selected as asked. False when the read failed.
    bool AddAbsenceEntry(const std::string& key, bool clearSel, bool selectItem);

protected:
    void AddCommands(THLListCommands& table) override;
    bool Execute(int command, const std::string& data) override;
    THLMenuItems DropDownMenu(int command) const override;
    void ReadUserparams(TqdMemIniFile& store, const std::string& section) override;
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) override;
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool ColumnCanHide(const TqdHLListCore&, int column) const override {
        return column != vtcDate && column != vtcAbsencename;
    }

private:
    THLWTAbsenceDayList& fList;
    THLADConnection& fConnection;
};

} // namespace hl
