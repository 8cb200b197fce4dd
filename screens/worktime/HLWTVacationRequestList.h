#pragma once
// The vacation request list without widgets: one row per live request of an active employee (its employee, state,
// creation date, range, needed days, department, supervisors, substitute, decision dates and comment), grouped by
// employee or by state, limited to master employees, a date range on the first day, a name search and the
// visibility rights of the acting user (all bound). Its commands are the work-time list kit's; the delete removes
// the requests through the model, never an approved one.
#include "screens/worktime/HLWTList.h"
#include "ui/lists/HLFuncsTreeDefinition.h"

#include <set>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

enum TqdWTTreeVacationRequestsPopupmenuCommand : int {
    pmcvrNew,
    pmcvrEdit,
    pmcvrDelete,
    pmcvrPrint,
    pmcvrRefresh,
    pmcvrExportToExcel,
    pmcvrExpandAll,
    pmcvrCollapseAll,
    pmcvrGroupByOpenPopupmenu,
    pmcvrGroupByNone,
    pmcvrGroupByUser,
    pmcvrGroupByApprovementstate
};
enum TqdWTTreeVacationRequestsGroupBy : int {
    wtgbvrNone,
    wtgbvrUser,
    wtgbvrDepartment,
    wtgbvrCompanysite,
    wtgbvrMainWorkgroup,
    wtgbvrApprovementstate
};
enum TqdWTTreeVacationRequestsColumn : int {
    wtvrcUsername,
    wtvrcApprovementstate,
    wtvrcDateCreated,
    wtvrcDateBeginEnd,
    wtvrcDays,
    wtvrcDepartment,
    wtvrcSupervisor,
    wtvrcSubstitute,
    wtvrcApproved,
    wtvrcRejected,
    wtvrcComment,
    wtvrcChecked
};
// Node kinds: a request, an employee group, a state group.
inline constexpr int ntvrVacationRequest = 0, ntvrUser = 1, ntvrApprovementstate = 5;

struct TVacationrequestRec {
    int Nodetype = ntvrVacationRequest;
    std::string groupby, groupbytext, nodecomment;
    std::string vacationrequest_nr, user_nr, department_nr, supervisor_nr, supervisor2_nr, substitute_nr;
    std::string absencetype_nr, username, supervisorname, substitutename, departmentname, creator_nr;
    std::string approvedby_nr, rejectedby_nr, rejectedcomment;
    int approvementstate = 0;
    TDateTime date_begin = 0, date_end = 0, date_created = 0, date_approved = 0, date_rejected = 0;
    double daystotal = 0, daysneeded = 0;
};

// What the visibility of the reading needs.
struct THLWTVacationRequestsVisibility {
    TqdHLVisibilityMode Mode = hlvmOwn;
    bool WorkgroupsActive = false, MultiWorkgroups = false;
};

class THLWTVacationRequestList : public IHLListDefinition {
public:
    // ";"-separated employee keys (parts that are no keys are skipped); empty: no master.
    std::string MasterUser_nr, MasterWorkgroup_Nr;
    TDateTime FilterDateFrom = 0, FilterDateTill = 0;
    std::string FilterUsername;
    std::set<int> ColumnsAvailable;
    bool DisplayDataWithoutMaster = false;
    THLWTVacationRequestsVisibility Visibility;
    const THLUserContext* Acting = nullptr;
    // Display names by key (none: the query's name for the employee, the key for the others).
    std::function<std::string(const std::string& user_nr)> Username;
    const THLWTListKit* Kit = nullptr;
    int GroupBy() const { return Kit ? Kit->GroupBy : wtgbvrNone; }

    THLWTVacationRequestList();
    static const TVacationrequestRec* Rec(const THLTreeNode& node);
    bool MasterSet() const;

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    bool Read(TqdHLListCore& list, const std::string& guid) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& list, THLDataSet& row) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& list) override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    bool HasFilter() const override { return FilterDateFrom > 0 || FilterDateTill > 0; }
};

// The statement of the requests for the acting user; every value bound.
THLListSQL HLWTVacationRequestsBuildSQL(const THLWTVacationRequestList& list, THLDBKind kind, int sortColumn,
                                        int sortDirection, int groupBy);

THLWTListDescriptor WTVacationRequestListDescriptor();

class THLWTVacationRequestCommands : public THLWTListKit {
public:
    THLWTVacationRequestCommands(TqdHLListCore& core, THLWTVacationRequestList& list, const THLUserContext& user,
                                 THLADConnection& connection);
    const THLWTVacationRequestList& List() const { return fList; }

private:
    THLWTVacationRequestList& fList;
};

} // namespace hl
