#include "screens/timestamps/widgets/qdHLTimestampsDelegate.h"

#include <QTreeView>

namespace hl {

void TqdHLTimestampsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    // Everything the cell style of the list's definition says (HLTimestampCellStyle) is drawn by the list delegate:
    // the cell text in the row's font and the static text behind it, the marks, the pictures and arrows.
    TqdHLTreeDelegate::paint(painter, option, index);
}

void HLTimestampsInstallDelegate(TqdHLCustomTree& tree) {
    tree.View()->setItemDelegate(new TqdHLTimestampsDelegate(tree.View()));
    // Group rows are higher than entries, and a wrapped comment makes its row as high as its lines.
    tree.View()->setUniformRowHeights(false);
    // The pictures of the start/stop column follow the mouse.
    tree.View()->viewport()->setAttribute(Qt::WA_Hover);
}

} // namespace hl
