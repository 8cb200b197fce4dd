#pragma once
// How every list draws its cells beyond Qt's own item drawing, from the cell style of the model
// (TqdHLTreeModel::CellStyleRole): the small font, the gradient and the marks under the text, the progress bar,
// the static text drawn small and grey after the text, the wrapped text, the pictures under the mouse and of a
// selected row, the drop-down arrow of the focused row and the corner mark of a cell with a comment; the row
// heights (21 pixels, or the style's). Cells without a style are drawn as Qt draws them. A column whose header is a
// picture without a caption shows its cells' pictures without their texts (the text stays the cell's value: its
// hint, its sort key, what is copied).
// The editor of a cell that the list edits in place is Qt's line editor.
#include "ui/lists/HLFuncsTreeCellStyle.h"

#include <QStyledItemDelegate>

class QAbstractItemView;
class QPainter;

namespace hl {

class TqdHLTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // F2, and Enter in a line editor, end the edit with the key consumed.
    bool eventFilter(QObject* editor, QEvent* event) override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The progress bar in the cell shrunk by 1: a white box with a dark grey border, inside it (shrunk by 1 again) the
// bar from the left over percent (0..100) of the width, in a gradient from top to bottom from the colour lightened
// (its HLS lightness raised by 50 of 240) to that tone at 90 % of its lightness. Nothing for a percentage of 0.
void HLPaintProgressBar(QPainter& painter, const QRect& cell, int percent, TColor color);
// The small arrow of a cell that offers choices, at the right edge of the cell.
void HLPaintCellDropDown(QPainter& painter, const QRect& cell, const QColor& color);
// The height of a row whose cell text wraps at the width: its lines and 5 pixels, 17 when that is below 12.
int HLWrappedRowHeight(const QFont& font, const QString& text, int width);
// The font one step smaller (at least 6 points).
QFont HLSmallListFont(QFont font);

// A plain list or tree (a QTreeWidget, a QListWidget) with the rows of the program's lists: at least their default
// height and the font's height with a margin.
void HLUseListRowHeight(QAbstractItemView* view);

} // namespace hl
