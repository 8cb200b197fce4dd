#pragma once
// The company-site list (TqdWTTreeCompanysites) on the list core with the work-time list kit: one row per site with
// name, active flag, period and holiday calendar; the query with bound values, the cell texts, the soft delete.
#include "screens/worktime/HLWTList.h"
#include "screens/worktimemaster/HLWTOrgLists.h"

#include <memory>
#include <string>

namespace hl {

class THLUserContext;

enum TqdWTTreeCompanysitesPopupmenuCommand : std::uint8_t {
    pmccsNew,
    pmccsEdit,
    pmccsDelete,
    pmccsPrint,
    pmccsRefresh,
    pmccsExportToExcel,
    pmccsOptionsOpenPopupMenu,
};
enum TWTCompanysiteNodeType : std::uint8_t { ntcsCompanysite = 1 };

struct TWTCompanysiteNodeRec {
    std::string companysite_nr, sitename, holidaycalendar_nr, holidaycalendarname;
    std::string supervisor_nr, supervisor2_nr, supervisorname;
    bool active = false;
    TDateTime date_opened = 0, date_closed = 0;
};
const TWTCompanysiteNodeRec* HLCompanysiteRecOf(const THLTreeNode* node);

// The kit's descriptor of the site list.
THLWTListDescriptor HLWTCompanysitesDescriptor();

class THLWTCompanysitesList : public THLWTOrgListDefinition {
public:
    explicit THLWTCompanysitesList(TqdHLListCore& core);
    std::string FilterSitename;

    THLListSQL BuildSQL(const std::string& companysite_nr) const;
    std::string GetSQLSortOrder() const;
    std::string SelectedCompanysite_Nr() const;
    // The soft delete of the site (its departments stay); false (shown) when the statement fails.
    bool DeleteByNrInDB(const std::string& companysite_nr);

    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore&) override { return BuildSQL(std::string()); }
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    bool HasFilter() const override { return !FilterSitename.empty(); }
};

// The list with its kit: the descriptor's commands, the delete in the database, the expansion after a read.
struct THLWTCompanysitesListKit {
    THLWTCompanysitesListKit(TqdHLListCore& core, const THLUserContext& user);
    THLWTCompanysitesList List;
    THLWTListKit Kit;
};

} // namespace hl
