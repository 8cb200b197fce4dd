#pragma once
// The vacation request list without widgets: one row per live request of an active employee (its employee, state,
// creation date, range, needed days, department, supervisors, substitute, decision dates and comment), grouped by
// employee or by state, limited to master employees, a date range on the first day, a name search and the
// visibility rights of the acting user (all bound). Its commands are the work-time list kit's; the delete removes
// the requests through the model, never an approved one.
#include "core/HLHook.h"
#include "funcs/HLFuncsLookups.h"
#include "screens/worktime/HLWTList.h"
#include "ui/lists/HLFuncsTreeDefinition.h"
#include "worktime/WTFuncsCaches.h"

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
    pmcvrReminderAdd,
    pmcvrApprove,
    pmcvrReject,
    pmcvrFeedbackrequired,
    pmcvrRetract,
    pmcvrCheck,
    pmcvrOpenUser,
    pmcvrOpenVacationAccount,
    pmcvrOptionsOpenPopupMenu,
    pmcvrFilterDateOpenPopupmenu,
    pmcvrFilterDateAll,
    pmcvrFilterDateToday,
    pmcvrFilterDateYesterday,
    pmcvrFilterDateThisWeek,
    pmcvrFilterDateLastWeek,
    pmcvrFilterDateThisMonth,
    pmcvrFilterDateLastMonth,
    pmcvrFilterDateThisYear,
    pmcvrFilterDateLastYear,
    pmcvrFilterDateUserdefined,
    pmcvrGroupByOpenPopupmenu,
    pmcvrGroupByNone,
    pmcvrGroupByUser,
    pmcvrGroupByCompanysite,
    pmcvrGroupByDepartment,
    pmcvrGroupByMainWorkgroup,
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
// Node kinds: a request, the groups by employee, company site, department, main workgroup and state.
inline constexpr int ntvrVacationRequest = 0, ntvrUser = 1, ntvrCompanysite = 2, ntvrDepartment = 3,
                     ntvrMainworkgroup = 4, ntvrApprovementstate = 5;

struct TVacationrequestRec {
    int Nodetype = ntvrVacationRequest;
    std::string groupby, groupbytext, nodecomment;
    std::string vacationrequest_nr, user_nr, department_nr, supervisor_nr, supervisor2_nr, substitute_nr;
    std::string absencetype_nr, username, supervisorname, substitutename, departmentname, creator_nr;
    std::string approvedby_nr, rejectedby_nr, rejectedcomment, checkedby_nr, creatorname;
    std::string companysite_nr, companysitename;
    int approvementstate = 0;
    TDateTime date_begin = 0, date_end = 0, date_created = 0, date_approved = 0, date_rejected = 0, date_checked = 0;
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
    // The display name of a person by key, given the name the caller shows by itself (a row's employee: empty, so
    // the query's name shows; the row's other people: their key; the employee in a decision's question: the cached
    // name); the names of departments and workgroups (the caches; a workgroup's name in the acting user's context on
    // the list's connection).
    THLHook<std::string(const std::string& user_nr, const std::string& own)> Username =
        [](const std::string&, const std::string& own) { return own; };
    std::function<std::string(const std::string& department_nr)> Departmentname = WTGetDepartmentName;
    std::function<std::string(const THLUserContext& acting, const std::string& workgroup_nr,
                              THLADConnection* connection)>
        Workgroupname = HLGetWorkgroupnameCached;
    // The statement of one request (empty: the list's).
    std::string OnlyRequest_nr;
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
    bool HasFilter() const override;
    // The employee's names, " vom ", the begin and, with an end, "-" and the end.
    static std::string ObjectText(const TVacationrequestRec& r);
};

// The statement of the requests for the acting user; every value bound.
THLListSQL HLWTVacationRequestsBuildSQL(const THLWTVacationRequestList& list, THLDBKind kind, int sortColumn,
                                        int sortDirection, int groupBy);

THLWTListDescriptor WTVacationRequestListDescriptor();

// What the host opens for the commands; a command whose other area's dialog is not given is not offered, the others
// do nothing by default.
struct THLWTVacationRequestServices {
    std::optional<THLHook<void(const std::string& user_nr)>> OpenUser;
    std::optional<THLHook<bool(const std::string& vacationaccount_nr)>> OpenVacationAccount;
    std::optional<THLHook<void(const std::string& vacationrequest_nr, const std::string& objecttext)>> AddReminder;
    // The remark of a rejection or a feedback request (caption; true on OK).
    std::function<bool(const std::string& caption, std::string& remark)> InputRemark =
        [](const std::string&, std::string&) { return false; };
    std::function<bool()> ExportToExcel = [] { return false; };
};

class THLWTVacationRequestCommands : public THLWTListKit {
public:
    THLWTVacationRequestCommands(TqdHLListCore& core, THLWTVacationRequestList& list, const THLUserContext& user,
                                 THLADConnection& connection);
    const THLWTVacationRequestList& List() const { return fList; }
    THLWTVacationRequestServices Services;
    bool UseExcel = false;

    std::vector<int> AvailableCommands() const override;
    bool CheckEnabled(int command) const override;
    bool CheckVisible(int command) const override;
    const TVacationrequestRec* FocusedRequest() const;
    // The retract button's hint names the focused request's state ("'Genehmigt' Zurücknehmen"); after every read
    // and, from the widget, on every change of the focused row. The hint it set.
    std::string UpdateRetractHint();
    // Reads the one request again and puts its row where its group is (a new group when needed); removes the row
    // when the request is no longer listed. False when the read failed.
    bool ReadEntry(const std::string& key);

protected:
    void AddCommands(THLListCommands& table) override;
    bool Execute(int command, const std::string& data) override;
    void AddContextItems(THLMenuItems& items) const override;
    void DateRangeChanged() override;
    bool UpdateEntry(const std::string& key) override { return ReadEntry(key); }

private:
    // The focused request names the user as supervisor (or approver).
    bool NamesMe(bool supervisorOnly) const;
    bool Decide(int command);
    THLWTVacationRequestList& fList;
    THLADConnection& fConnection;
};

} // namespace hl
