#pragma once
// The team absence calendar on the list core: the name, sum and day columns of the view, one node per employee row
// with its cell texts, tints and hints, and the read of the absence days through the rows of HLWTAbsencesTeam.h.
#include "screens/worktime/HLWTAbsencesTeam.h"
#include "screens/worktime/HLWTAbsencesTeamCells.h"
#include "ui/lists/HLFuncsTreeList.h"

namespace hl {

class THLWTAbsencesTeamListBinding : public IHLListDefinition {
public:
    THLWTAbsencesTeamRows Rows;
    THLWTAbsenceCellContext Context;
    THLWTAbsencesVisibility Visibility;
    // Where the read runs; both must outlive the reads.
    THLADConnection* Connection = nullptr;
    const THLUserContext* Acting = nullptr;

    THLWTAbsencesTeamListBinding();
    // The row of a node (none for other nodes).
    const TAbsenceTeamRec* RowOf(const THLTreeNode& node) const;
    // Puts the rows into the list as a read does (fixtures and the gallery).
    bool ShowRows(TqdHLListCore& list, const std::string& guid);

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    bool Read(TqdHLListCore& list, const std::string& guid) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    bool HasFilter() const override { return !Rows.Filter.FilterAbsencetype_Nr.empty(); }

private:
    // With vacation requests active and shown: the requests covering the work days of the master employees.
    void ReadVacationRequests();
};

} // namespace hl
