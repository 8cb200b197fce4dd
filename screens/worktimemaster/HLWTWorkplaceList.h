#pragma once
// The workplace list (TqdWTTreeWorkplaces) on the list core with the work-time list kit: the workplaces flat or
// grouped under their site ("< ohne Standort >") or department ("< ohne Abteilung >"), the query with bound
// values, the cell texts and looks, and the soft delete.
#include "screens/worktime/HLWTList.h"
#include "screens/worktimemaster/HLWTOrgLists.h"

#include <string>

namespace hl {

class THLUserContext;

enum TqdWTTreeWorkplacesPopupmenuCommand : std::uint8_t {
    pmcwpNew,
    pmcwpEdit,
    pmcwpDelete,
    pmcwpPrint,
    pmcwpRefresh,
    pmcwpExportToExcel,
    pmcwpExpandAll,
    pmcwpCollapseAll,
    pmcwpOptionsOpenPopupMenu,
    pmcwpGroupByOpenPopupmenu,
    pmcwpGroupByNone,
    pmcwpGroupByCompanysite,
    pmcwpGroupByDepartment,
};
enum TqdWTTreeWorkplacesGroupBy : std::uint8_t { wtgbwpNone, wtgbwpCompanysite, wtgbwpDepartment };
enum TWTWorkplaceNodeType : std::uint8_t { ntwpWorkplace = 1, ntwpCompanysite, ntwpDepartment };

struct TWTWorkplaceNodeRec {
    TWTWorkplaceNodeType Nodetype = ntwpWorkplace;
    std::string groupby, groupbytext;
    std::string workplace_nr, workplacename, department_nr, departmentname, companysite_nr, sitename, comment;
    bool active = false;
    TDateTime date_opened = 0, date_closed = 0;
};
const TWTWorkplaceNodeRec* HLWorkplaceRecOf(const THLTreeNode* node);

THLWTListDescriptor HLWTWorkplacesDescriptor();

class THLWTWorkplacesList : public THLWTOrgListDefinition {
public:
    explicit THLWTWorkplacesList(TqdHLListCore& core);
    const THLWTListKit* Kit = nullptr;
    std::string MasterCompanysite_nr, MasterDepartment_nr;
    std::string FilterWorkplacename, FilterDepartmentname, FilterCompanysitename, FilterCompanysite_Nr;

    int GroupBy() const { return Kit ? Kit->GroupBy : wtgbwpNone; }
    THLListSQL BuildSQL(const std::string& workplace_nr) const;
    std::string GetSQLSortOrder() const;
    std::string SelectedWorkplace_Nr() const;
    bool DeleteByNrInDB(const std::string& workplace_nr);

    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore&) override { return BuildSQL(std::string()); }
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& core) override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    bool HasFilter() const override { return !FilterDepartmentname.empty() || !FilterCompanysitename.empty(); }
};

struct THLWTWorkplacesListKit {
    THLWTWorkplacesListKit(TqdHLListCore& core, const THLUserContext& user);
    THLWTWorkplacesList List;
    THLWTListKit Kit;
};

// The tree as text: the kind's letter (W workplace, S site group, D department group), the first text and the
// static text, indented by two blanks a level.
std::string HLWTWorkplacesTreeDump(const THLTreeNodes& nodes);

} // namespace hl
