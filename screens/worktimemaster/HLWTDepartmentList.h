#pragma once
// The department list (TqdWTTreeDepartments) on the list core: the departments with their supervisors, site,
// comment and number of current employees, grouped under their company site ("Ohne Standort" for none) and on
// request with their current employees beneath them; the query with bound values, the refresh of one department
// (moved to its new site group, emptied groups removed), the cell texts and looks, and the soft delete.
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/worktimemaster/HLWTOrgLists.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <memory>
#include <string>

namespace hl {

enum TqdWTTreeDepartmentsOptionExt : std::uint8_t { wtoedpShowGroupBy, wtoedpShowUsers };
using TqdWTTreeDepartmentsOptionsExt = THLEnumSet<TqdWTTreeDepartmentsOptionExt, 2>;
enum TqdWTTreeDepartmentsGroupBy : std::uint8_t { wtgbdpNone, wtgbdpCompanysite };
enum TqdWTTreeDepartmentsColumn : std::uint8_t {
    wtdpcDepartmentname,
    wtdpcSupervisor,
    wtdpcActive,
    wtdpcDate,
    wtdpcCompanysite,
    wtdpcComment,
    wtdpcUsercount,
};
using TqdWTTreeDepartmentsColumns = THLEnumSet<TqdWTTreeDepartmentsColumn, 7>;
enum TWTDepartmentNodeType : std::uint8_t { ntdpDepartment, ntdpCompanysite, ntdpMasterGroup, ntdpUser };

// The text of the group of departments and workplaces without a site.
inline constexpr const char* kWTWithoutSite = "Ohne Standort";

struct TWTDepartmentNodeRec {
    TWTDepartmentNodeType Nodetype = ntdpDepartment;
    std::string groupby, groupbytext;
    std::string department_nr, departmentname, companysite_nr, sitename;
    std::string supervisor_nr, supervisor2_nr, supervisorname;
    std::string comment;
    bool active = false;
    TDateTime date_opened = 0, date_closed = 0;
    int usercount = 0;
    std::string user_nr, username;
};

TWTDepartmentNodeRec* HLDepartmentRecOf(THLTreeNode* node);
const TWTDepartmentNodeRec* HLDepartmentRecOf(const THLTreeNode* node);

class THLWTDepartmentsList : public THLWTOrgListDefinition {
public:
    // The core must live as long as the list; its connection is the list's.
    explicit THLWTDepartmentsList(TqdHLListCore& core, std::shared_ptr<const THLDesktopContext> context = {});

    TqdWTTreeDepartmentsOptionsExt OptionsExt{wtoedpShowGroupBy};
    TqdWTTreeDepartmentsColumns ColumnsAvailable = TqdWTTreeDepartmentsColumns::FromBits(0x3F);
    TqdWTTreeDepartmentsGroupBy GroupBy = wtgbdpCompanysite;
    std::string MasterCompanysite_nr, FilterDepartmentname, FilterCompanysitename, FilterCompanysite_Nr;
    bool DisplayDataWithoutMaster = false;
    // The day whose employments count (empty: today by the program's clock).
    std::function<TDateTime()> Today = [] { return Date(); };

    // The list query (with a number: of that one department).
    THLListSQL BuildSQL(const std::string& department_nr) const;
    std::string GetSQLSortOrder() const;
    // "Standort" when grouped by site.
    std::string GroupByText() const { return GroupBy == wtgbdpCompanysite ? "Standort" : ""; }
    bool Grouped() const { return GroupBy == wtgbdpCompanysite; }

    // Rows carrying a department key (departments and their employee rows).
    int Count() const;
    const TWTDepartmentNodeRec* SelectedData() const;
    std::string SelectedDepartment_Nr() const;
    std::string SelectedCompanysite_Nr() const;
    std::string SelectedUser_Nr() const;
    // The keys of the selected department rows in tree order, joined by ";", and their number.
    std::string SelectedListDepartment_Nr() const;
    int SelectedDepartmentsCount() const;
    const THLTreeNode* FindByNr(const std::string& department_nr) const;
    const THLTreeNode* FindUserByNr(const std::string& user_nr) const;
    void SetSelectedDepartment_Nr(const std::string& department_nr);

    // Reads the one department again: added, updated (moved to its site group, its employees anew) or removed
    // when it no longer matches; its node (null when removed or failed).
    const THLTreeNode* AddDepartmentEntry(const std::string& department_nr, bool ReSort, bool ClearSelection,
                                          bool SelectItem);
    // The department's row leaves the tree (emptied groups with it); true when there was one.
    bool DeleteNodeByNr(const std::string& department_nr);
    // The soft delete of the department; false (shown) when the statement fails.
    bool DeleteByNrInDB(const std::string& department_nr);

    bool HasRight(const std::string& right) const;
    THLADConnection* C() const;

    // --- the definition ---------------------------------------------------------------------------------------
    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore&) override { return BuildSQL(std::string()); }
    bool Read(TqdHLListCore& core, const std::string& guid) override;
    void BeginRows(TqdHLListCore& core) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& core) override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    bool HasFilter() const override { return !FilterDepartmentname.empty() || !FilterCompanysitename.empty(); }
    // Group and employee rows show their text over the whole row.
    bool SpansRow(const THLTreeNode& node) const override;
    // Whose list it is: the context it was given.
    const THLDesktopContext* ListContext() const override { return fContext.get(); }

private:
    TDateTime TodayDate() const;
    // The group row of the site (made when missing, at the end of the top level); null without grouping.
    THLTreeNode* GroupRow(THLTreeNodes& nodes, const std::string& companysite_nr, const std::string& sitename);
    void Fill(THLTreeNode& node, THLDataSet& row);
    void AddEmployees(THLTreeNode& department);
    void SetTexts(THLTreeNode& node) const;
    std::shared_ptr<const THLDesktopContext> fContext;
};

// The tree as text, one row a line indented by two blanks a level: the kind's letter (D department, S site group,
// U employee), the first column's text and the static text.
std::string HLWTDepartmentsTreeDump(const THLTreeNodes& nodes);

} // namespace hl
