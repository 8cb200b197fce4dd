#pragma once
// The call log on the list core: its columns, the statement of the filter, the rows under group rows in the
// statement's order, the cell texts, the group rows' call counts and duration sums and the comment as a call's hint.
#include "screens/telephony/HLCTILog.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

// The look of a cell of the call log. A group's colour (its client's or project's) tints the first visible cell,
// a group without client is navy and the group's sums are the small secondary text after its caption; while the
// chart shows, "Dauer" is tinted. A null group means a call row.
THLCellStyle HLCTILogCellStyle(const THLCTILogRow& row, const THLCTILogGroup* group, THLCTILogGroupBy groupBy,
                               int column, bool firstVisible, bool chartShown);

class THLCTILogListBinding : public IHLListDefinition {
public:
    // The node kinds of the list.
    static constexpr int KindGroup = 1, KindCall = 2;

    // What limits the list; its order is the header's sort.
    THLCTILogFilter Filter;
    // Whether the chart beside the list shows (it tints "Dauer"); by default it does not.
    std::function<bool()> ChartShown = [] { return false; };
    // The groups of the last read with their calls and sums.
    const std::vector<THLCTILogGroup>& Groups() const { return fGroups; }

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    void BeginRows(TqdHLListCore& list) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& list, THLDataSet& row) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& list) override;
    // The statement's order builds the groups: the loaded rows keep it, and a new sort order reads again.
    int CompareNodes(const THLTreeNode&, const THLTreeNode&, int) const override { return 0; }
    bool SortReads() const override { return true; }
    bool SpansRow(const THLTreeNode& node) const override { return node.Kind == KindGroup; }
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;

    // Reads one call again: it joins the group of its group value (a new group at the end when none has it), leaves
    // a former group (which goes when empty), or goes when the statement no longer gives it; the groups' sums follow.
    // False when the statement fails.
    bool ReadCall(TqdHLListCore& list, THLADConnection& connection, const std::string& ctilogNr);

private:
    // The groups of the calls in the tree's order, and the group rows' captions with their sums.
    void SumGroups(TqdHLListCore& list);
    THLTreeNode* AddGroup(THLTreeNodes& nodes, const THLCTILogRow& first) const;
    void FillCall(const TqdHLListCore& list, THLTreeNode& node, const THLCTILogRow& row) const;
    std::vector<THLCTILogRow> fRows;
    std::vector<THLCTILogGroup> fGroups;
    std::string fGroupKey;
    THLTreeNode* fGroup = nullptr;
    THLCTILogRow fRow;
    bool fRestored = false; // the stored expansion is restored after the first read
};

} // namespace hl
