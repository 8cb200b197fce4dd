#pragma once
// How a time-entry list draws its cells: as every list draws them (qdHLTreeDelegate.h), from the cell styles of
// the list's definition (HLTimestampCellStyle): fonts and colours, the running gradient, the seam marks, the
// drop-down arrows, corner marks and the pictures of the running entry and of the start/stop column.
#include "screens/timestamps/HLTimestampsCells.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeDelegate.h"

namespace hl {

class TqdHLTimestampsDelegate : public TqdHLTreeDelegate {
    Q_OBJECT
public:
    explicit TqdHLTimestampsDelegate(QObject* parent = nullptr) : TqdHLTreeDelegate(parent) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The delegate on the list's view (the list's definition says which rows span).
void HLTimestampsInstallDelegate(TqdHLCustomTree& tree);

} // namespace hl
