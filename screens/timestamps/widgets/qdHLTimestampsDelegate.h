#pragma once
// How a time-entry list draws its cells: the cell text in the row's font and, behind it, the static text (the
// sums of a group row, the entry's extras) in the normal font and a muted colour, other cells as every list draws
// them (qdHLTreeDelegate.h); a row whose only text is in the first column (the group rows) spans the whole row, so
// that its text is not cut at the first column's edge.
#include "screens/timestamps/HLTimestampsCells.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeDelegate.h"

namespace hl {

class TqdHLTimestampsDelegate : public TqdHLTreeDelegate {
    Q_OBJECT
public:
    TqdHLTimestampsDelegate(TqdHLTreeModel& model, const TqdHLTreeTimestampsBase& list,
                            THLTimestampCellContext ctx = {}, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TqdHLTreeModel& fModel;
    const TqdHLTreeTimestampsBase& fList;
    THLTimestampCellContext fCtx;
};

// Whether the node's row spans all columns: it has a text in its first column and none in the others.
bool HLTimestampsRowSpans(const THLTreeNode& node);
// The delegate on the list's view, and the spanning rows set again after every change of the rows.
void HLTimestampsInstallDelegate(TqdHLCustomTree& tree, const TqdHLTreeTimestampsBase& list,
                                 THLTimestampCellContext ctx = {});

} // namespace hl
