#pragma once
// The daily totals list on the list core: the 21 columns, the read through the list's own rules (the daily totals
// read with its missing days), the rows of the model as nodes (group rows, day rows, the total row) with their
// texts, small texts, images, hints, tints and fonts, and the order of the header's sort.
#include "screens/worktime/HLWTDayTotalsCells.h"
#include "screens/worktime/HLWTDayTotalsRead.h"
#include "screens/worktime/HLWTList.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <string>
#include <vector>

namespace hl {

// What the work-time list kit needs of the daily totals: the item type, the names, the rights, the numbers of the
// standard commands and the groupings of the "Gruppierung" menu.
THLWTListDescriptor HLWTDayTotalsDescriptor();

class THLWTDayTotalsListBinding;
// Connects the kit's delete to the list: the day's text in the question, and the deletion through the work-time
// model, refused for a day of a closed month and for another user's day without the right for others' work time.
void HLWTDayTotalsConnectKit(THLWTListKit& kit, THLWTDayTotalsListBinding& binding, THLADConnection& connection,
                             const THLUserContext& acting);

class THLWTDayTotalsListBinding : public IHLListDefinition {
public:
    // The node kinds: the record's node type plus this.
    static constexpr int KindBase = 10;

    THLWTDayTotalsReadArgs Args;
    THLWTDayTotals Model;
    std::string LastSQL; // of the last read; empty: never read
    TqdWTTreeWorktimeTotalsColumns Available = kWTDayTotalsDefaultColumns;
    bool Workflow = false;
    bool MayEditAbsence = false;

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    // Both read with the filter's workgroup switches taken from the list's context.
    bool Read(TqdHLListCore& list, const std::string& guid) override;
    // Shows the model as it is (a read, a fixture).
    bool Show(TqdHLListCore& list, const std::string& guid = std::string());

    void BeginRows(TqdHLListCore& list) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& list, THLDataSet& row) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& list) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    bool HasFilter() const override;

    // The record of a node (null for none).
    static const TWorktimetotalRec* RecordOf(const THLTreeNode& node);

private:
    THLWTDayTotalsCellContext CellContext(const TqdHLListCore& list) const;
    // The filter's workgroup switches from the system settings of the list's context (off without settings).
    void TakeWorkgroupSwitches(const TqdHLListCore& list);
    std::vector<const TWorktimetotalRec*> fOrder;
    const TWorktimetotalRec* fRow = nullptr;
    THLTreeNode* fGroup = nullptr;
};

} // namespace hl
