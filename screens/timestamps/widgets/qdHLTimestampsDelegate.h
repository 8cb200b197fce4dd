#pragma once
// How a time-entry list draws its cells: the cell text in the row's font and, behind it, the static text (the
// sums of a group row, the entry's extras) in the normal font and a muted colour, other cells as every list draws
// them (qdHLTreeDelegate.h). The texts are the model's: the cell's value and the static text of its cell style.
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
