#pragma once
// How every list draws its cells beyond Qt's own item drawing, from the cell style of the model
// (TqdHLTreeModel::CellStyleRole): the small font, the progress bar under the cell's text, the static text drawn
// small and grey after the text, and the corner mark of a cell with a comment. Cells without a style are drawn as
// Qt draws them. The editor of a cell that the list edits in place is Qt's line editor.
#include "ui/lists/HLFuncsTreeCellStyle.h"

#include <QStyledItemDelegate>

class QPainter;

namespace hl {

class TqdHLTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // F2, and Enter in a line editor, end the edit with the key consumed.
    bool eventFilter(QObject* editor, QEvent* event) override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The progress bar in the cell shrunk by 1: a white box with a dark grey border, inside it (shrunk by 1 again) the
// bar from the left over percent (0..100) of the width, in a gradient from top to bottom from the colour lightened
// (its HLS lightness raised by 50 of 240) to that tone at 90 % of its lightness. Nothing for a percentage of 0.
void HLPaintProgressBar(QPainter& painter, const QRect& cell, int percent, TColor color);
// The font one step smaller (at least 6 points).
QFont HLSmallListFont(QFont font);

} // namespace hl
